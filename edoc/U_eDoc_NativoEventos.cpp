// The native manager's cancellation event and resolve, through the NF-e engine.
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/U_eDocImpressao.h"
#include "edoc/U_eDocNFeCancelamento.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/UtcOffset.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// A file that cannot be opened gives empty text. Binary mode leaves the bytes of the signed XML as
// the engine wrote them.
std::string LeArquivo(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// True for digits alone: "135" passes, "" and "13a" do not. It stands before std::stoi, which
// would throw on text without a leading number.
bool Numerico(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

// The dialog receives a callback that captures this and pointers to two queries of this form, so
// it must not be used after the manager is gone.
TF_eDocCancelamentoComum* TF_eDoc_Nativo::CriaDialogoCancelamento() {
  return new TF_eDocNFeCancelamento(
      this, [this](ui::Component* s) { InformacoesDoCancelamento(s); }, TabSheetRomaneio->TabVisible(),
      &Q_ParametrosVendas, &Q_NFeSelecionada);
}

// Sends the cancellation event, then asks SEFAZ for the note's state and builds the result from
// that query. xml receives the event file the engine left in its folder, or empty text when there
// is none. Nothing is written to the database here. An exception from the event itself goes to the
// caller.
TRetornoManager TF_eDoc_Nativo::EventoCancelamentoNFe(double id_nota, const std::string& chave, std::string& xml) {
  exibirLog("Carregando dados Cancelamento...", clLogPreto);
  exibirLog("Recebendo Retorno...", clLogPreto);
  // The event's time: now on the issuing state's clock, with that state's offset (the machine's own
  // zone, or the server's, is no part of it).
  const std::string fuso = Q_cancelamento.FieldByName("FUSO_HORARIO").AsString();
  std::string ultima = spdNFe->CancelarNFeEvento(chave, Q_cancelamento.FieldByName("NUMERO_PROTOCOLO").AsString(),
                                                 Cancelamento().justificativa,
                                                 FormataDataHoraXml("", db::NowAtOffset(fuso)), 1, fuso, "1");
  TRetornoManager r;
  try {
    const std::string consulta = spdNFe->ConsultarNF(chave);
    // Stored before it is parsed. If the parsing fails, the handler searches this reply; if
    // ConsultarNF itself throws, ultima still holds the event's reply.
    ultima = consulta;
    CompletaRetornoNFe(LeRetornoConsulta(consulta), r, id_nota);
  } catch (const std::exception&) {
    // The last reply read by its markers: the event's own answer when the query failed.
    r = TRetornoManager();
    r.id_documento = id_nota;
    if (ultima.find("135") != std::string::npos) {
      // The search is narrowed to the event because a query reply can also carry the authorisation
      // protocol, with nProt and cStat tags of its own.
      const std::string evento = TextoEntreMarcadores(ultima, "<infEvento", "</infEvento");
      r.protocoloCancelamento = TextoEntreMarcadores(evento, "<nProt", "</nProt");
      const std::string cStat = TextoEntreMarcadores(evento, "<cStat", "</cStat");
      // The code is turned into the internal situation just when it is a number; otherwise
      // situacao stays empty.
      if (Numerico(cStat)) r.situacao = SituacaoPorCStat(std::stoi(cStat));
      r.descricaoSituacao = TextoEntreMarcadores(evento, "<xMotivo", "</xMotivo");
      r.descricaoRetorno = r.descricaoSituacao;
      r.dataCancelamento = FormataDataHoraRetorno(TextoEntreMarcadores(evento, "<dhRegEvento", "</dhRegEvento"));
    }
  }
  const std::string arquivo = spdNFe->GetDiretorioXmlDestinatario() + "/" + chave + "-caneve.xml";
  xml = std::filesystem::exists(arquivo) ? LeArquivo(arquivo) : std::string();
  return r;
}

// Applies a query's answer to the note. An empty situation, P, REGISTRADA, ENVIADA or RECEBIDA is
// adjusted once more first; another one is applied directly. Errors are logged and not passed on,
// so the loops in ResolveNotas go on to their next note.
void TF_eDoc_Nativo::ResolveNFeRetorno(double id_nota, const std::string& chave, TRetornoManager& retorno) {
  try {
    const std::string s = retorno.situacao;
    if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "RECEBIDA") {
      exibirLog("Setando parâmetros ...", clLogPreto);
      exibirLog("Resolvendo NFe...", clLogPreto);
      TRetornoManager ajustado;
      // The adjustment writes to a second object because it reads retorno while it fills the
      // result.
      AjustaRetornoContingencia(id_nota, retorno, ajustado, true, "");
      retorno = ajustado;
    }
    exibirLog("Processando retorno...", clLogPreto);
    // Set after the branch above, since the copy from ajustado replaces the whole object, id and
    // key included.
    retorno.id_documento = id_nota;
    if (retorno.chaveAcesso.empty()) retorno.chaveAcesso = chave;
    // False, as in the individual send: a resolve does not start a further send.
    AplicaSituacaoNFe(retorno, false);
    ExibeRetornoDocumento(retorno, "NFe");
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

// Fills in the stored XML from the engine's folder when the column is null. XML already in the row
// is not overwritten, and without a file the column stays null.
void TF_eDoc_Nativo::RestauraXmlNFe(double id_nota, const std::string& chave) {
  if (!Sessao_ArquivoNFeVazio(id_nota)) return;
  const std::string arquivo = spdNFe->GetDiretorioXmlDestinatario() + "/" + chave + "-nfe.xml";
  if (std::filesystem::exists(arquivo)) GravaXmlNFe(id_nota, LeArquivo(arquivo));
}

// Tells whether the note's row has no XML yet, by reading the single column and testing it for
// null.
bool TF_eDoc_Nativo::Sessao_ArquivoNFeVazio(double id_nota) {
  return DataModule_Library->Database1.Session()
      .QueryValue("SELECT ARQUIVO_NFE FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id_nota}})
      .IsNull();
}

// Settles notes in two ways. If the first one is in processing with a receipt that other notes
// share, the user may settle that whole batch from one receipt query. Otherwise, or if the user
// declines, the selected notes are gone through one at a time by their keys.
void TF_eDoc_Nativo::ResolveNotas(db::DataSet& notas) {
  // A batch left in processing is settled at once from its receipt.
  notas.First();
  // IsEmpty is tested first so that the fields are not read without a row. The first note alone
  // decides whether the batch path is tried.
  if (!notas.IsEmpty() && !notas.FieldByName("NUMERO_RECIBO").AsString().empty() &&
      notas.FieldByName("SITUACAO").AsString() == "P") {
    db::Query lote(&DataModule_Library->Database1);
    lote.SQL().SetText(
        "SELECT (SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL X WHERE X.NUMERO_RECIBO = :P_RECIBO) QTDE_NFE, "
        "NUMERO_RECIBO, CHAVE_ACESSO, ID_NOTA_FISCAL, SITUACAO, ARQUIVO_NFE, NUMERO_DOCUMENTO "
        "FROM TALVO_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO");
    lote.ParamByName("P_RECIBO").SetAsString(notas.FieldByName("NUMERO_RECIBO").AsString());
    lote.Open();
    const int quantidade = lote.IsEmpty() ? 0 : lote.FieldByName("QTDE_NFE").AsInteger();
    // With a single note on the receipt there is no batch to offer, and the query by key below
    // does the same work.
    if (quantidade > 1) {
      const TRetornoRecibo recibo =
          LeRetornoRecibo(spdNFe->ConsultarRecibo(notas.FieldByName("NUMERO_RECIBO").AsString()), quantidade);
      // The question comes after the receipt query: it is asked just when SEFAZ has results for
      // the batch. An answer other than yes falls through to the path by key.
      if (recibo.cStat == "104" &&
          ui::MessageDlg("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?",
                         ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        for (const TRetornoManager& protocolo : recibo.protNFe) {
          // Besides dropping keys that are not in the batch, Locate puts lote on the note whose
          // situation and id are read next.
          if (protocolo.chaveAcesso.empty() || !lote.Locate("CHAVE_ACESSO", db::Value(protocolo.chaveAcesso)))
            continue;
          // Notes of the batch that have left processing are already settled, and this answer must
          // not be applied over them.
          if (lote.FieldByName("SITUACAO").AsString() != "P") continue;
          const double id = lote.FieldByName("ID_NOTA_FISCAL").AsFloat();
          TRetornoManager r;
          CompletaRetornoNFe(protocolo, r, id);
          ResolveNFeRetorno(id, protocolo.chaveAcesso, r);
          RestauraXmlNFe(id, protocolo.chaveAcesso);
        }
        return;
      }
    }
  }
  if (!ValidaResolve(notas)) return;
  for (notas.First(); !notas.Eof(); notas.Next()) {
    const double id = notas.FieldByName("ID_NOTA_FISCAL").AsFloat();
    const std::string chave = notas.FieldByName("CHAVE_ACESSO").AsString();
    if (!chave.empty()) {
      exibirLog("Consultando NFe ...", clLogPreto);
      TRetornoManager r;
      try {
        ConsultaNFeChave(chave, r, id);
      } catch (const std::exception& e) {
        // A failed query skips this note, so nothing is applied without an answer, and the loop
        // goes on with the next one.
        exibirLog(e.what(), clLogVermelho);
        exibirLog("", clLogPreto);
        continue;
      }
      ResolveNFeRetorno(id, chave, r);
      RestauraXmlNFe(id, chave);
    } else {
      exibirLog("Resolvendo NFe...", clLogPreto);
      // A note without a key cannot be looked up at SEFAZ, so it goes back to being typed and no
      // result is applied.
      MarcaNFeDigitacao(id);
      exibirLog("NFe Resolvida!!", clLogPreto);
    }
    exibirLog("", clLogPreto);
  }
}

// The seven arguments go to the engine unchecked and in the same order, after an empty first one.
// Its reply comes back parsed; no table is updated here, and errors go to the caller.
TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const std::string& aAno, const std::string& aCNPJCPF,
                                              const std::string& aModelo, const std::string& aSerie,
                                              const std::string& aNFIni, const std::string& aNFFin,
                                              const std::string& aJustificativa) {
  return LeRetornoInutilizacao(
      spdNFe->InutilizarNF("", aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa));
}

// Mails one note, as XML and PDF, to the recipient's addresses, one message per address. verbose
// turns on the progress and error lines. A failure ends the mailing of this note and is not passed
// on, apart from a user abort.
void TF_eDoc_Nativo::EnviaEmailNFe(const std::string& chave, bool verbose, const std::string& xml, int empresa,
                                   const std::string& nomeDestinatario, const std::string& numero,
                                   double idEntidade) {
  try {
    const std::string temp = GetNomeDiretorioTemp();
    const std::string pdf = temp + chave + ".pdf", arquivoXml = temp + chave + ".xml";
    // Looked up just while the member is empty; the path then stays for later calls, and a
    // template already set is kept.
    if (Caminho_RTM.empty()) Caminho_RTM = edocimpressao::ModeloDanfePadrao(spdNFe->DiretorioTemplates());
    const std::string assunto = "NOTA FISCAL ELETRÔNICA : " + numero;
    const std::string mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
    if (verbose) {
      exibirLog("Configurando envio de email...", clLogPreto);
      exibirLog("Carregando parâmetros...", clLogPreto);
    }
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT DISTINCT E.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, P.SENHA_EMAIL "
        "FROM TALVO_VEN.ENTIDADE_EMAIL E JOIN TALVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = :codigo_empresa "
        "WHERE E.ID_ENTIDADE = :id_entidade AND E.TIPO_MAIL = 'FA' AND E.EMAIL IS NOT NULL ORDER BY E.EMAIL");
    q.ParamByName("codigo_empresa").SetAsInteger(empresa);
    q.ParamByName("id_entidade").SetAsFloat(idEntidade);
    q.Open();
    if (q.IsEmpty()) {
      if (verbose)
        exibirLog("Não  existe email cadastrado para destinatário: " + nomeDestinatario + ", nota :" + numero,
                  clLogVermelho);
      return;
    }
    // Both files are made after the address check, so a note with nobody to receive it costs no
    // PDF.
    GravaArquivoTexto(arquivoXml, xml);
    spdNFe->ExportarDanfe("1", xml, Caminho_RTM, 1, pdf, false);
    for (q.First(); !q.Eof(); q.Next()) {
      if (verbose) exibirLog("Enviando email...", clLogPreto);
      // A reference to the engine's shared settings: the fields are filled again for each row and
      // the copy lists emptied, so nothing carries over from the last message.
      fiscal::NFeEmailSettings& m = spdNFe->EmailSettings;
      m.ServidorSmtp = q.FieldByName("SERVIDOR_SMTP").AsString();
      m.Porta = static_cast<int>(q.FieldByName("PORTA_SMTP").AsInteger());
      m.EmailRemetente = q.FieldByName("EMAIL_REMETENTE").AsString();
      m.Usuario = q.FieldByName("USUARIO_AUT_SMTP").AsString();
      m.Senha = q.FieldByName("SENHA_EMAIL").AsString();
      m.EmailDestinatario = q.FieldByName("EMAIL").AsString();
      m.CC.clear();
      m.CCo.clear();
      m.Assunto = assunto;
      m.Mensagem = mensagem;
      // The PDF goes first and the XML second here; the CT-e mail passes its two files in the
      // opposite order.
      spdNFe->EnviarNotaDestinatarioAnexos(pdf, arquivoXml);
      if (verbose) {
        exibirLog("Recuperando retorno...", clLogPreto);
        exibirLog("! Nota: " + numero + " ! Destinatário :" + nomeDestinatario, clLogVerde);
      }
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    HabilitaBotoes(true, true);
    if (verbose) exibirLog(e.what(), clLogVermelho);
  }
}
