// The native manager's CT-e: each CT-e converted, signed and sent by the CT-e
// engine in process, one at a time; the query, the cancellation event, the
// export of the stored XML and the mail of the DACTE and XML through it.
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/U_eDoc_CTeEnvio.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// QString does the upper-casing, so accented UTF-8 letters are converted too, where a byte-by-byte
// toupper would leave them as they are.
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

std::string Numero(const db::Field& f) { return db::FormatNumber(f.AsFloat()); }

// Gives the whole file as bytes. A missing file gives empty text and no exception, because exists
// gets an error_code in place of throwing; binary mode keeps the signed XML free of line-end
// translation.
std::string LeArquivo(const std::filesystem::path& arquivo) {
  std::error_code ec;
  if (!std::filesystem::exists(arquivo, ec)) return {};
  std::ifstream in(arquivo, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Holds the step that turns a TCTe into its tx2 lines. The static is built on the first call and
// handed out by reference, so assigning to the returned object replaces the step for the sends
// that follow; by default it runs MontaTx2CTe.
MontagemTextoCTe& MontaTextoCTeEnvio() {
  static MontagemTextoCTe montagem = [](TCTe& cte, const LogCTe& log) { MontaTx2CTe(cte, log); };
  return montagem;
}

// Reads the reply twice: LeRetornoEnvio takes it as a whole, then the text from "<protCTe" on is
// searched for the document's own status. With 104 outside and 100 inside protCTe, situacao ends
// as 100. Without a protCTe, or with one that has no cStat, the first reading stands.
TRetornoManager LeRetornoEnvioCTe(const std::string& resposta) {
  TRetornoManager lido = LeRetornoEnvio(resposta);
  const size_t p = resposta.find("<protCTe");
  if (p != std::string::npos) {
    // Cutting the text here keeps the search from stopping at a cStat or xMotivo that comes before
    // the protocol.
    const std::string protocolo = resposta.substr(p);
    const std::string cStat = TextoEntreMarcadores(protocolo, "<cStat", "</cStat");
    if (!cStat.empty()) {
      lido.situacao = cStat;
      lido.descricaoSituacao = TextoEntreMarcadores(protocolo, "<xMotivo", "</xMotivo");
    }
  }
  return lido;
}

// Sets the entry screen up from the engine's state. The mode list is built before an item is
// selected, and the first item is selected again after the status query, whatever viagem says. The
// contingency group follows the engine's mode, not the combo.
void TF_eDoc_Nativo::PreparaEntradaCTe(bool viagem) {
  MontaModosCTe();
  if (viagem) comboModo->SetItemIndex(0);
  ConsultaStatusCTe();
  comboModo->SetItemIndex(0);
  GroupBoxMotivoContingencia->SetVisible(spdCTe->modoOperacao() != fiscal::CTe::moNormal);
  lblAmbiente->SetCaption(spdCTe->Ambiente() == 1 ? "Produção" : "Homologação");
}

// Sends the selected CT-e one by one in the order OrdemGradeCTe gives: validate, mark as in
// processing, build the text, convert, sign, send, then store and show the result. The e-mails
// wait until the whole selection has gone through.
void TF_eDoc_Nativo::EnviarLoteCTe(db::Query& selecao) {
  const LogCTe log = [this](const std::string& t, int cor) { exibirLog(t, cor); };
  for (const double id : OrdemGradeCTe(selecao)) {
    // The ids come from a list, not from walking the dataset, so the cursor has to be put on the
    // row before its number and key are read.
    selecao.Locate("ID_CTE", db::Value(id));
    const std::string numero = Numero(selecao.FieldByName("NUMERO_DOCUMENTO"));
    const std::string chave = selecao.FieldByName("CHAVE_ACESSO").AsString();
    // The format line must open the text; the CT-e's own lines are appended after it once they are
    // built.
    std::vector<std::string> texto{"Formato=tx2"};
    TCTe cte;
    cte.id_cte = static_cast<int>(id);
    cte.chave_acesso = chave;
    // A CT-e that fails validation is skipped before it is marked as in processing, so its
    // situation is not touched by this loop.
    if (!ValidaCamposCTe(chave, cte.id_cte, log)) continue;
    AtualizaFormaEmissaoCTe(cte);
    // Marked ahead of the text and the send. If one of the next steps throws, the mark has already
    // been made, and resolverCTe is the method that settles a CT-e from its key.
    setarSituacaoCTeProcessamento(id);
    MontaTextoCTeEnvio()(cte, log);
    texto.insert(texto.end(), cte.CTe.begin(), cte.CTe.end());
    exibirLog("CTe " + numero + " enviado a SEFAZ.", clLogPreto);
    exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", clLogPreto);
    // Read from the inside out: tx2 text to XML, XML to signed XML, signed XML to the synchronous
    // send. These calls and validaException stand outside the try, so an exception from them
    // leaves the method and the CT-e after this one are not sent.
    const std::string resposta = spdCTe->EnviarCTSincrono(spdCTe->AssinarCT(spdCTe->GerarXMLporTX2(TextoTx2(texto))));
    validaException(resposta);
    TRetornoManager lido = LeRetornoEnvioCTe(resposta);
    // A reply without a key is taken as the answer for the CT-e just sent. The key test below
    // therefore fails just when the reply names a different key, and then no XML is stored for
    // this id.
    if (lido.chaveAcesso.empty()) lido.chaveAcesso = chave;
    // From here on a failure is told and the next CT-e goes.
    try {
      if (lido.chaveAcesso == chave) {
        const std::string xml =
            LeArquivo(std::filesystem::path(spdCTe->DiretorioXmlTomadorServico()) / (chave + "-cte.xml"));
        gravarXmlCTe(xml, id);
      }
      // cte.descricaoFormaEmissao carries the emission form into the evaluation, so the same cte
      // object has to live from the text building to this point.
      const TRetornoManager r = AvaliaRetornoCTe(lido, id, cte.descricaoFormaEmissao);
      processarRetornoCTe(r, false);
      exibirResultadoCTe(r);
      exibirLog("", clLogPreto);
    } catch (const ui::EAbort&) {
      // A user abort is passed on and ends the batch, unlike the other exceptions, which are
      // logged.
      throw;
    } catch (const std::exception& e) {
      exibirLog(e.what(), clLogVermelho);
    }
  }
  if (verificaSelecaoReenviarEmailCTe(selecao, true)) gerenciaReenvioEmailsCte(selecao, true);
}

// Asks the engine for one key and completes the answer with id_cte. When LeRetornoConsulta cannot
// parse the reply, status, protocol and reason are picked from the raw text by their tags; a reply
// without cStat leaves lido empty apart from the key.
TRetornoManager TF_eDoc_Nativo::consultarCTe(const std::string& chave, double id_cte) {
  const std::string resposta = spdCTe->ConsultarCT(chave);
  TRetornoManager lido;
  try {
    lido = LeRetornoConsulta(resposta);
  } catch (const std::exception&) {
    if (resposta.find("cStat") != std::string::npos) {
      lido.situacao = TextoEntreMarcadores(resposta, "<cStat", "</cStat");
      lido.protocolo = TextoEntreMarcadores(resposta, "<nProt", "</nProt");
      lido.descricaoSituacao = TextoEntreMarcadores(resposta, "<xMotivo", "</xMotivo");
    }
  }
  if (lido.chaveAcesso.empty()) lido.chaveAcesso = chave;
  TRetornoManager r;
  // The completion step is the one the NF-e methods use. It reads lido and fills r, so the two are
  // separate objects.
  CompletaRetornoNFe(lido, r, id_cte);
  return r;
}

// Settles a CT-e by querying its key. A situation that is empty, P, REGISTRADA, ENVIADA or
// REJEITADA is evaluated again with the current emission form; another one is applied as the query
// gave it. Failures are logged and not passed on, except a user abort.
void TF_eDoc_Nativo::resolverCTe(double id_cte, const std::string& chave) {
  try {
    exibirLog("Consultando CTe ...", clLogPreto);
    TRetornoManager r = consultarCTe(chave, id_cte);
    const std::string s = r.situacao;
    if (s != "P" && s != "REGISTRADA" && s != "ENVIADA" && s != "REJEITADA" && !s.empty()) {
      // The standard text fills in just when the query brought no description, so SEFAZ's own
      // reason is kept.
      if (r.descricaoRetorno.empty()) r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
    } else {
      exibirLog("Setando parâmetros ...", clLogPreto);
      exibirLog("Resolvendo CTe...", clLogPreto);
      TFormaEmissao forma;
      LeFormaEmissaoCTe(forma);
      TRetornoManager lido = r;
      // AvaliaRetornoCTe is fed as in EnviarLoteCTe, where situacao holds the cStat and not the
      // internal situation. Since r.situacao already holds something like "P", the code and its
      // description are moved back into the raw fields: "P" with codigoRetorno "100" goes in as
      // "100".
      lido.situacao = r.codigoRetorno;
      lido.descricaoSituacao = r.descricaoRetorno;
      r = AvaliaRetornoCTe(lido, id_cte, forma.descricao);
    }
    exibirLog("Processando retorno...", clLogPreto);
    processarRetornoCTe(r, true);
    exibirResultadoCTe(r);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    exibirLog(e.what(), clLogVermelho);
  }
}

// Switches the engine's emission mode by name. The name is upper-cased first, so "svc-sp" matches
// "SVC-SP", while the message shows it as it was passed.
void TF_eDoc_Nativo::alterarModoCTe(const std::string& modo) {
  try {
    const std::string m = Maiusculas(modo);
    if (m == "NORMAL") {
      spdCTe->setModoOperacao(fiscal::CTe::moNormal);
      // Normal emission has no contingency reason, so the one chosen before is cleared.
      ComboBoxMotivoContingencia->SetItemIndex(-1);
    } else if (m == "FS-DA") {
      spdCTe->setModoOperacao(fiscal::CTe::moFSDA);
    } else if (m == "SVC-SP") {
      spdCTe->setModoOperacao(fiscal::CTe::moSVCSP);
    } else if (m == "SVC-RS") {
      spdCTe->setModoOperacao(fiscal::CTe::moSVCRS);
    } else if (m == "EPEC") {
      spdCTe->setModoOperacao(fiscal::CTe::moEPEC);
    } else if (m == "NFF") {
      spdCTe->setModoOperacao(fiscal::CTe::moNFF);
    }
    // The mode is read back from the engine, so the reason group and the message follow what is in
    // force there and not the requested name.
    const bool normal = spdCTe->modoOperacao() == fiscal::CTe::moNormal;
    GroupBoxMotivoContingencia->SetVisible(!normal);
    if (normal)
      ui::MessageDlg("Modo de Emissão alterado com sucesso para Normal", ui::mtInformation, ui::mbOK);
    else
      ui::MessageDlg("Modo de Emissão alterado com sucesso para Contingência " + modo + "\r" +
                         "Informe o Motivo da Contingência.",
                     ui::mtInformation, ui::mbOK);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       e.what(),
                   ui::mtError, ui::mbOK);
  }
}

// Sends the cancellation event and, if it is registered, records it in the CTE row.
// Q_CancelamentoCTe must be open on the CT-e being cancelled, and the justification comes from the
// cancellation dialog. Exceptions go to the caller.
void TF_eDoc_Nativo::EventoCancelamentoCTe(double id_cte) {
  db::Database& banco = DataModule_Library->Database1;
  exibirLog("Carregando dados Cancelamento...", clLogPreto);
  exibirLog("Recebendo Retorno...", clLogPreto);
  const std::string chave = Q_CancelamentoCTe.FieldByName("CHAVE_ACESSO").AsString();
  const std::string justificativa = Cancelamento().justificativa;
  const std::string resposta = spdCTe->CancelarCTEvento(
      chave, Q_CancelamentoCTe.FieldByName("NUMERO_PROTOCOLO").AsString(), "1",
      FormataDataHoraXml(Q_CancelamentoCTe.FieldByName("FUSO_HORARIO").AsString(), DataHoraServidor()), justificativa);
  const TRetornoManager r = LeRetornoEvento(resposta);
  // validaRetornoCancelamentoCTe: only a registered event cancels.
  if (r.situacao != "101" && r.situacao != "135") throw std::runtime_error(r.descricaoSituacao);
  // The date travels as text and must have the form DD/MM/YYYY HH24:MI:SS. An empty one is bound
  // as null, for which TO_DATE gives null. USER is the database session's user.
  banco.Session().ExecuteWith(
      "UPDATE TALVO_FIS.CTE SET NUMERO_PROTOCOLO_CANCELAMENTO = :protocolo, JUSTIFICATIVA_CANCELAMENTO = :justificativa, "
      "USUARIO_CANCELAMENTO = USER, DATA_CANCELAMENTO = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), SITUACAO = 'C' "
      "WHERE ID_CTE = :id",
      db::Params{{"protocolo", db::Value(r.protocoloCancelamento)},
                 {"justificativa", db::Value(justificativa)},
                 {"data", r.dataCancelamento.empty() ? db::Value() : db::Value(r.dataCancelamento)},
                 {"id", db::Value(id_cte)}});
  exibirLog("", clLogVerde);
  exibirLog(r.descricaoSituacao, clLogVerde);
  // SEFAZ has already registered the event, so the UPDATE is committed before the situation step
  // below; a failure there does not roll it back.
  banco.Commit();
  setarSituacaoCTeCancelado(chave, "N", r.dataCancelamento, resposta, id_cte);
}

// Writes the stored XML to <pasta>/<chave>.xml from the row selecao stands on. The slash is added
// here, so pasta comes without one.
void TF_eDoc_Nativo::exportarXmlCTe(const std::string& chave, const std::string& pasta, db::Query& selecao) {
  exibirLog("Recuperando XML", clLogPreto);
  try {
    const std::string xml = selecao.FieldByName("ARQUIVO_CTE").AsString();
    validaException(xml);
    if (xml.empty()) throw std::runtime_error("O XML do CTe " + Numero(selecao.FieldByName("NUMERO_DOCUMENTO")) +
                                              " não está gravado.");
    GravaArquivoTexto(pasta + "/" + chave + ".xml", xml);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(std::string("Problemas ao exportar XML!\r") + e.what(), ui::mtError, ui::mbOK);
    HabilitaBotoes(true, true);
    // The user has seen the message, but the exception still goes up so that the caller does not
    // go on as if the file existed.
    throw std::runtime_error(std::string("Problemas ao exportar XML!\r") + e.what());
  }
}

// Mails the CT-e of the selection in one of two ways. After a send (true), rows whose SITUACAO is
// not A are skipped and the mailing logs little; on a resend (false), the rows go through whatever
// their situation, with progress and errors logged. The cursor ends on the first row.
void TF_eDoc_Nativo::gerenciaReenvioEmailsCte(db::Query& selecao, bool aposAutorizacao) {
  // Re-read: the situations of a send just made.
  selecao.Close();
  selecao.Open();
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    if (aposAutorizacao && selecao.FieldByName("SITUACAO").AsString() != "A") continue;
    enviarEmailCTe(selecao.FieldByName("CHAVE_ACESSO").AsString(), Numero(selecao.FieldByName("NUMERO_DOCUMENTO")),
                   static_cast<int>(selecao.FieldByName("CODIGO_EMPRESA").AsInteger()),
                   selecao.FieldByName("ARQUIVO_CTE").AsString(), selecao.FieldByName("ID_ENTIDADE_EMAIL").AsFloat(),
                   selecao.FieldByName("NOME_EMAIL").AsString(), !aposAutorizacao);
  }
  selecao.First();
}

// Mails one CT-e, as XML and PDF, to the taker's addresses, one message per address. Errors end
// here: the remaining addresses of this CT-e are dropped, but the caller's loop goes on to the
// next one.
void TF_eDoc_Nativo::enviarEmailCTe(const std::string& chave, const std::string& numero, int empresa,
                                    const std::string& xml, double idEntidade, const std::string& nome,
                                    bool reenvio) {
  try {
    const std::string assunto = "Envio de Conhecimento Transporte Eletrônico CT-e: " + numero;
    const std::string mensagem = "Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico";
    if (reenvio) {
      exibirLog("Configurando envio de email...", clLogPreto);
      exibirLog("Carregando parâmetros...", clLogPreto);
    }
    // The addresses first: a taker without one gets no DACTE made for nothing.
    const std::vector<std::string> emails = EmailsTomadorCTe(idEntidade);
    if (emails.empty()) {
      if (reenvio)
        exibirLog("Não existe email cadastrado para destinatário: " + nome + ", cte :" + numero, clLogVermelho);
      return;
    }
    const std::string temp = GetNomeDiretorioTemp();
    // The names are joined straight to the folder, so GetNomeDiretorioTemp has to end in a
    // separator. The key in the name keeps the files of two CT-e apart.
    const std::string arquivoXml = temp + chave + ".xml", pdf = temp + chave + ".pdf";
    GravaArquivoTexto(arquivoXml, xml);
    spdCTe->ExportarDACTEParaPDF(xml, "", pdf);
    db::Query p(&DataModule_Library->Database1);
    p.SQL().SetText(
        "SELECT SERVIDOR_SMTP, PORTA_SMTP, EMAIL_REMETENTE, USUARIO_AUT_SMTP, SENHA_EMAIL FROM TALVO_NFE.PARAMETROS "
        "WHERE CODIGO_EMPRESA = :empresa");
    p.ParamByName("empresa").SetAsInteger(empresa);
    p.Open();
    for (const std::string& email : emails) {
      if (reenvio) exibirLog("Enviando email...", clLogPreto);
      // This is the engine's own settings object, shared between sends. The fields and both copy
      // lists are set again for each address so that nothing is left from the message before.
      fiscal::NFeEmailSettings& m = spdCTe->EmailSettings;
      m.ServidorSmtp = p.FieldByName("SERVIDOR_SMTP").AsString();
      m.Porta = static_cast<int>(p.FieldByName("PORTA_SMTP").AsInteger());
      m.EmailRemetente = p.FieldByName("EMAIL_REMETENTE").AsString();
      m.Usuario = p.FieldByName("USUARIO_AUT_SMTP").AsString();
      m.Senha = p.FieldByName("SENHA_EMAIL").AsString();
      m.EmailDestinatario = email;
      m.CC.clear();
      m.CCo.clear();
      m.Assunto = assunto;
      m.Mensagem = mensagem;
      const std::string resposta = spdCTe->EnviarConhecimentoTomadorAnexos(arquivoXml, pdf);
      exibirLog(reenvio ? "Recuperando retorno..." : "", clLogPreto);
      validaException(resposta);
      if (reenvio) exibirLog(resposta + "! CTe: " + numero + " ! Destinatário :" + nome, clLogVerde);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    HabilitaBotoes(true, false);
    if (reenvio) exibirLog(e.what(), clLogVermelho);
  }
}
