// The native manager's MDF-e road: every exchange with the tax authority
// through the MDF-e engine in process (spdMDFe): the send of each manifest of
// a lot, the query, the cancellation and closing events, the DAMDFE and its
// e-mail, the emission mode.
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/U_eDoc_MDFeTx2.h"
#include "edoc/U_eDoc_MDFe_Sql.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Binary mode keeps the bytes as they are on disk, with no line-end conversion on Windows. A file
// that cannot be opened gives an empty text, not an error, so the caller tests that the file
// exists first.
std::string LeArquivo(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}


// Going through QString upcases accented UTF-8 letters too, which a byte by byte toupper would
// leave alone: "não" becomes "NÃO".
std::string Maiusc(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

// The manifest's number as the log shows it.
std::string NumeroMDFe(int id_mdfe) {
  // A null number gives an empty text, so the log shows nothing in its place.
  const db::Value v = DataModule_Library->Database1.Session().QueryValue(
      "SELECT NUMERO_MDFE FROM TALVO_FIS.MDFE WHERE ID_MDFE = :id", {{"id", id_mdfe}});
  return v.IsNull() ? std::string() : db::FormatNumber(v.AsFloat());
}

// Opens the manifest's row that the cancellation and the closing both work from: situation, access
// key, protocol and event time. The query belongs to the caller and stays open, because its fields
// are still read when the event is sent.
void AbreEvento(db::Query& q, int id_mdfe) {
  q.SetDatabase(&DataModule_Library->Database1);
  q.SQL().SetText(edoc_sql::kEventoMDFe);
  q.ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
  q.Open();
}

}  // namespace

// The lot number and the emission form are taken once, so the manifests of one call share them,
// yet each is built, signed and sent in its own synchronous exchange. An exception leaves the
// method at once: manifests already handled keep their results, while the later ones are not sent
// and the mailing at the end is not reached.
void TF_eDoc_Nativo::EnviarLoteMDFe(db::Query& selecao) {
  exibirLog("Montando lote de envio MDFe...", clLogPreto);
  const long long lote = ProximoLoteMDFe();
  const TFormaEmissao forma = FormaEmissaoMDFe();
  OpcoesTx2MDFe opcoes;
  opcoes.ambiente = lblAmbiente->Caption();
  opcoes.logVermelho = [this](const std::string& t) { exibirLog(t, clLogVermelho); };
  // The grid's order; a row is sent when its manifest is in the selection (found by its identifier).
  cxGridDBTVMDFe->Flush();
  // The identifiers are copied out before the first send, so the order stays fixed even if the
  // view changes while the loop runs.
  std::vector<int> ordem;
  for (int i = 0; i < cxGridDBTVMDFe->ViewRecordCount(); ++i)
    ordem.push_back(static_cast<int>(cxGridDBTVMDFe->ViewRecord(i).Value("ID_MDFE").AsInteger()));
  for (const int id : ordem) {
    // Locate also moves the selection to the manifest's row, which the number below is read from.
    // With 7, 9 and 12 in the grid and 12 and 7 in the selection, 7 goes first, then 12, and 9 is
    // skipped.
    if (!selecao.Locate("ID_MDFE", db::Value(id))) continue;
    const std::string numero = db::FormatNumber(selecao.FieldByName("NUMERO_MDFE").AsFloat());
    // The format line has to head the text; the manifest's own lines are appended after it once
    // they are built.
    std::vector<std::string> texto{"Formato=tx2"};
    SetarFormaEmissaoMDFe(id, forma);
    SetarSituacaoMDFeProcessamento(id);
    TMDFe mdfe;
    mdfe.id_mdfe = id;
    mdfe.descricaoFormaEmissao = forma.descricao;
    MontaTx2MDFe(mdfe, lote, opcoes);
    texto.insert(texto.end(), mdfe.MDFe.begin(), mdfe.MDFe.end());
    exibirLog("MDFe " + numero + " adicionado ao lote.", clLogPreto);
    exibirLog("Enviando Lote...aguardando retorno da SEFAZ", clLogPreto);
    // The order is fixed: the tx2 text becomes XML, the XML is signed and the signed text is sent.
    // The signature covers the content, so a change to the XML belongs before AssinarMDFe.
    const std::string xml = spdMDFe->ConverterTx2ParaXml(TextoTx2(texto));
    const std::string resposta = spdMDFe->EnviarMDFeSincrono(spdMDFe->AssinarMDFe(xml));
    validaException(resposta);
    TRetornoManager envio = LeRetornoEnvio(resposta);
    // The file name below is built from the access key, so an answer without one falls back on the
    // key held in mdfe.
    if (envio.chaveAcesso.empty()) envio.chaveAcesso = mdfe.chave_acesso;
    const std::string arquivo = spdMDFe->GetDiretorioXmlDestinatario() + "/" + envio.chaveAcesso + "-mdfe.xml";
    // With no file under that name nothing is stored here, and the handling of the answer goes on.
    if (std::filesystem::exists(arquivo)) GravaXmlMDFe(id, LeArquivo(arquivo));
    TRetornoManager resultado;
    CompletaRetornoNFe(envio, resultado, id);
    // Set after CompletaRetornoNFe, so these two values stand whatever that call put in the
    // result.
    resultado.numero_documento = numero;
    resultado.descricaoFormaEmissao = forma.descricao;
    // In contingency an answer that says "registrada" is not the final one, so the result is
    // turned back to "P" before it is applied and shown. The test reads the upper-cased
    // description of the send, so "Registrada" and "REGISTRADA" both match.
    if (forma.descricao == "CONTINGENCIA" && Maiusc(envio.descricaoSituacao).find("REGISTRADA") != std::string::npos) {
      resultado.situacao = "P";
      resultado.codigoRetorno = "999";
      resultado.descricaoSituacao = "Processamento";
      resultado.descricaoRetorno = "MDFe emitido em Contingência";
    }
    AplicaSituacaoMDFe(resultado, false);
    ExibeRetornoMDFe(resultado);
  }
  // The manifests authorised now are mailed, silently.
  selecao.Close();
  // Reopening runs the selection again, so the mailing works on the rows as the sends left them
  // and not as they were before the loop.
  selecao.Open();
  gerenciaReenvioEmailsMDFe(selecao, true);
}

// Returns the completed answer and leaves it to the caller to apply: ResolveMDFe applies whatever
// situation comes back, EncerraMDFe records the closing.
TRetornoManager TF_eDoc_Nativo::ConsultaMDFe(const std::string& chave, int id_mdfe) {
  const std::string resposta = spdMDFe->ConsultarMDFe(chave);
  validaException(resposta);
  TRetornoManager lido;
  try {
    lido = LeRetornoConsulta(resposta);
  } catch (const EXmlRetorno&) {
    // An answer that LeRetornoConsulta cannot read is searched as plain text for three tags. In
    // this case situacao holds the status code of the answer, not a word such as "REGISTRADA".
    // Other kinds of exception pass through to the caller.
    lido = TRetornoManager();
    lido.situacao = TextoEntreMarcadores(resposta, "<cStat", "</cStat");
    lido.protocolo = TextoEntreMarcadores(resposta, "<nProt", "</nProt");
    lido.descricaoSituacao = TextoEntreMarcadores(resposta, "<xMotivo", "</xMotivo");
  }
  if (lido.chaveAcesso.empty()) lido.chaveAcesso = chave;
  TRetornoManager resultado;
  CompletaRetornoNFe(lido, resultado, id_mdfe);
  resultado.numero_documento = NumeroMDFe(id_mdfe);
  return resultado;
}

void TF_eDoc_Nativo::ResolveMDFe(int id_mdfe, const std::string& chave) {
  exibirLog("Consultando MDFe ...", clLogPreto);
  TRetornoManager r = ConsultaMDFe(chave, id_mdfe);
  // The situation only decides whether two more progress lines are shown; the answer is applied
  // and displayed in each case.
  const std::string s = r.situacao;
  if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
    exibirLog("Setando parâmetros ...", clLogPreto);
    exibirLog("Resolvendo MDFe...", clLogPreto);
  }
  exibirLog("Processando retorno...", clLogPreto);
  AplicaSituacaoMDFe(r, true);
  ExibeRetornoMDFe(r);
}

// Needs a manifest in situation "A"; otherwise it warns and returns before anything is sent. The
// engine is called first, and the row becomes "C" only after the event is accepted, with the
// commit last.
void TF_eDoc_Nativo::CancelaMDFe(int id_mdfe, const std::string& justificativa) {
  db::Query q;
  AbreEvento(q, id_mdfe);
  if (q.FieldByName("SITUACAO_MDFE").AsString() != "A") {
    ui::MessageDlg("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!", ui::mtWarning,
                   ui::mbOK);
    return;
  }
  SetarSituacaoMDFeProcessamento(id_mdfe);
  exibirLog("Configurando Cancelamento...", clLogPreto);
  db::Database& banco = DataModule_Library->Database1;
  // An open transaction is joined, not nested. The Commit or Rollback below then ends that one
  // too, along with any work the caller had pending in it.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    exibirLog("Carregando dados Cancelamento...", clLogPreto);
    exibirLog("Recebendo Retorno...", clLogPreto);
    const std::string resposta = spdMDFe->CancelarMDFe(
        q.FieldByName("CHAVE_ACESSO").AsString(), q.FieldByName("NUMERO_PROTOCOLO").AsString(), justificativa,
        q.FieldByName("DATA_HORA_EVENTO").AsString(), "1", q.FieldByName("FUSO").AsString());
    // Any other code leaves by exception with the answer's description as its text, so the UPDATE
    // is not reached, and the handler rolls back and passes the message on.
    const TRetornoManager r = LeRetornoEvento(resposta);
    // Only 135 (event registered) cancels the manifest.
    if (Apara(r.situacao) != "135") throw std::runtime_error(r.descricaoSituacao);
    // The cancellation's own protocol is preferred, with the general one as fallback. An answer
    // without a date passes an empty value in place of a text for TO_DATE to convert.
    banco.Session().ExecuteWith(
        "UPDATE TALVO_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :protocolo, JUSTIFICATIVA_CANCELAMENTO = :justificativa, "
        "USUARIO_CANCELAMENTO = TRIM(USER), DATA_CANCELAMENTO = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), "
        "SITUACAO_MDFE = 'C' WHERE ID_MDFE = :id",
        {{"protocolo", r.protocoloCancelamento.empty() ? r.protocolo : r.protocoloCancelamento},
         {"justificativa", justificativa},
         {"data", r.dataCancelamento.empty() ? db::Value() : db::Value(r.dataCancelamento)},
         {"id", id_mdfe}});
    exibirLog("", clLogPreto);
    exibirLog(r.descricaoSituacao, clLogVerde);
    banco.Commit();
  } catch (...) {
    // InTransaction is tested because the exception may arrive when no transaction is open any
    // more. The bare throw hands the caller the original exception.
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// Has the same "A" condition as the cancellation, but does not store the event's answer: it asks
// for the manifest's state afterwards and records the closing from that.
void TF_eDoc_Nativo::EncerraMDFe(int id_mdfe) {
  db::Query q;
  AbreEvento(q, id_mdfe);
  if (q.FieldByName("SITUACAO_MDFE").AsString() != "A") {
    ui::MessageDlg("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!", ui::mtWarning,
                   ui::mbOK);
    return;
  }
  const std::string chave = q.FieldByName("CHAVE_ACESSO").AsString();
  exibirLog("Configurando Encerramento...", clLogPreto);
  db::Database& banco = DataModule_Library->Database1;
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    exibirLog("Carregando dados Encerramento...", clLogPreto);
    exibirLog("Recebendo Retorno...", clLogPreto);
    const std::string resposta = spdMDFe->EncerrarMDFe(
        chave, q.FieldByName("NUMERO_PROTOCOLO").AsString(), q.FieldByName("DATA_HORA_EVENTO").AsString(), "1",
        q.FieldByName("DATA_ENCERRAMENTO_MDFE").AsString(), q.FieldByName("EMITENTE_UF_CODIGO_IBGE").AsString(),
        q.FieldByName("EMITENTE_MUNICIPIO_CODIGO").AsString(), q.FieldByName("FUSO_HORARIO").AsString(), "");
    validaException(resposta);
    exibirLog("Processando retorno...", clLogPreto);
    // Ends the transaction before the follow-up query, so a failure in that query has no event
    // transaction left to undo.
    banco.Commit();
    const TRetornoManager r = ConsultaMDFe(chave, id_mdfe);
    SetarSituacaoMDFeEncerrado(r);
    ExibeRetornoMDFe(r);
  } catch (...) {
    ui::MessageDlg("Ocorreu um erro durante o Encerramento da MDFe.\r"
                   "Verifique a mensagem destacada em vermelho no campo \"Progresso\" !",
                   ui::mtError, ui::mbOK);
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// The PDF is drawn from the XML alone; the first argument is not used.
void TF_eDoc_Nativo::PdfMDFe(const std::string&, const std::string& xml, const std::string& arquivo) {
  spdMDFe->ExportarMDFe(xml, "", arquivo, 1);
}

// Writes the XML and its PDF to the temporary folder under the access key, then sends one message
// per row of the query; no rows means no mail. An error ends the loop, so the remaining recipients
// are not tried, and it is not passed on: it is logged only when verbose is set. An EAbort does go
// on to the caller.
void TF_eDoc_Nativo::EnviaEmailMDFe(const std::string& chave, int id_mdfe, int, const std::string& numero,
                                    const std::string& xml, bool verbose) {
  try {
    const std::string arquivoXml = GetNomeDiretorioTemp() + chave + ".xml";
    const std::string pdf = GetNomeDiretorioTemp() + chave + ".pdf";
    GravaArquivoTexto(arquivoXml, xml);
    spdMDFe->ExportarMDFe(xml, "", pdf, 1);
    if (verbose) {
      exibirLog("Configurando envio de email...", clLogPreto);
      exibirLog("Carregando parâmetros...", clLogPreto);
    }
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(edoc_sql::kMDFeEmail);
    q.ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const std::string email = q.FieldByName("email").AsString();
      if (verbose) exibirLog("Enviando email...", clLogPreto);
      // A reference to the engine's own settings, so the values stay there after the send. That is
      // why both copy lists are emptied for each recipient: none from an earlier message may be
      // carried over.
      fiscal::NFeEmailSettings& m = spdMDFe->EmailSettings;
      m.ServidorSmtp = q.FieldByName("SERVIDOR_SMTP").AsString();
      m.Porta = static_cast<int>(q.FieldByName("PORTA_SMTP").AsInteger());
      m.EmailRemetente = q.FieldByName("EMAIL_REMETENTE").AsString();
      m.Usuario = q.FieldByName("USUARIO_AUT_SMTP").AsString();
      m.Senha = q.FieldByName("SENHA_EMAIL").AsString();
      m.EmailDestinatario = email;
      m.CC.clear();
      m.CCo.clear();
      m.Assunto = "Envio de Manifesto Eletrônico de Documentos Fiscais";
      m.Mensagem = "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais";
      spdMDFe->EnviaEmailXMLMDFe(arquivoXml, pdf, email);
      if (verbose) {
        exibirLog("Recuperando retorno...", clLogPreto);
        exibirLog("! MDFe: " + numero + " ! Destinatário :" + email, clLogVerde);
      }
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    HabilitaBotoes(true, false);
    if (verbose) exibirLog(e.what(), clLogVermelho);
  }
}

// The group's visibility and the final message follow the mode the engine reports after the
// change, not the text received. A text other than the two known ones leaves the mode as it was.
void TF_eDoc_Nativo::AlteraModoMDFe(const std::string& modo) {
  try {
    if (modo == "NORMAL") {
      spdMDFe->setModoOperacao(fiscal::MDFe::moNormal);
      // Normal emission has no contingency reason, so the earlier choice is cleared.
      ComboBoxMotivoContingencia->SetItemIndex(-1);
    } else if (modo == "CONTINGENCIA") {
      spdMDFe->setModoOperacao(fiscal::MDFe::moContingencia);
    }
    GroupBoxMotivoContingencia->SetVisible(spdMDFe->modoOperacao() != fiscal::MDFe::moNormal);
    if (spdMDFe->modoOperacao() != fiscal::MDFe::moNormal)
      ui::MessageDlg("Modo de Emissão alterado com sucesso para Contingência " + modo + "\r" +
                         "Informe o Motivo da Contingência.",
                     ui::mtInformation, ui::mbOK);
    else
      ui::MessageDlg("Modo de Emissão alterado com sucesso para Normal", ui::mtInformation, ui::mbOK);
  } catch (const std::exception& e) {
    // The exception ends here: the user sees its text and the caller gets no sign of the failure.
    ui::MessageDlg(std::string("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       e.what(),
                   ui::mtError, ui::mbOK);
  }
}
