// The service manager's MDF-e road: the lot posted to the document-manager
// service and its keys queried, the resolve and discard, the cancellation,
// closing events, the e-mail per party, the XML export and the
// DAMDFE files the service prints.
#include <QString>

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_MDFeTx2.h"
#include "edoc/U_eDoc_MDFe_Sql.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Both field lists end in "chave=", so the access key must be appended directly. The order of the
// fields matters too: `chave` stands second, which is where EnviarLoteMDFe looks for it.
constexpr const char* kCamposLote =
    "Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
    "dtEncerramento,nprotenc,nlote&Filtro=chave=";
constexpr const char* kCamposChave =
    "limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,"
    "nprotcanc,dtencerramento,nprotenc&Filtro=chave=";

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// ASCII letters upper-cased, the others as they are.
std::string MaiusculasAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::vector<std::string> LinhasNaoVazias(const std::string& texto) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  // The `<=` lets the last piece through even without a line break after it. When no break is
  // left, `fim` is the text's size and the next start lies beyond it, which ends the loop.
  while (inicio <= texto.size()) {
    size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) fim = texto.size();
    const std::string linha = texto.substr(inicio, fim - inicio);
    // "a\r\nb" is cut at both characters, and the empty piece between them is dropped here. Lines
    // that are kept are not trimmed.
    if (!Apara(linha).empty()) linhas.push_back(linha);
    inicio = fim + 1;
  }
  return linhas;
}

// Counts fields from zero: with "|", index 1 of "a|b|c" is "b". A line with too few fields gives
// empty text, and the last field runs to the end of the line.
std::string Campo(const std::string& linha, const std::string& delimitador, size_t indice) {
  size_t inicio = 0;
  for (size_t i = 0; i < indice; ++i) {
    const size_t p = linha.find(delimitador, inicio);
    if (p == std::string::npos) return {};
    inicio = p + delimitador.size();
  }
  const size_t fim = linha.find(delimitador, inicio);
  return linha.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

std::string Primeiros1800(const std::string& s) { return Apara(s.substr(0, 1800)); }

// Leaves `q` open for the caller, which reads the situation, key and event fields from it
// directly.
void AbreEvento(db::Query& q, int id_mdfe) {
  q.SetDatabase(&DataModule_Library->Database1);
  q.SQL().SetText(edoc_sql::kEventoMDFe);
  q.ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
  q.Open();
}

std::string NumeroMDFe(int id_mdfe) {
  const db::Value v = DataModule_Library->Database1.Session().QueryValue(
      "SELECT NUMERO_MDFE FROM TALVO_FIS.MDFE WHERE ID_MDFE = :id", {{"id", id_mdfe}});
  // A null number becomes empty text, so it cannot be mistaken for manifest 0.
  return v.IsNull() ? std::string() : db::FormatNumber(v.AsFloat());
}

}  // namespace

// --- send --------------------------------------------------------------------------------------------

void TF_eDoc::EnviarLoteMDFe(db::Query& selecao) {
  // Checked before a lot number is taken or a manifest is touched, so this refusal changes
  // nothing.
  if (Apara(NumeracaoAutomaticaManager(Conexao, "MDFE")) == "1")
    throw std::runtime_error(
        "Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r      automática ativa no "
        "ManagerEdoc.");
  exibirLog("Montando lote de envio MDFe...", clLogPreto);
  // One lot number serves all manifests of the selection.
  const long long lote = ProximoLoteMDFe();
  const TFormaEmissao forma = FormaEmissaoMDFe();
  OpcoesTx2MDFe opcoes;
  // The technical notes are read for the screen's environment, else the service's, else production.
  opcoes.ambiente = AmbienteNotaTecnica();
  if (opcoes.ambiente.empty()) opcoes.ambiente = "P";
  opcoes.logVermelho = [this](const std::string& t) { exibirLog(t, clLogVermelho); };
  // The format line must come first. The lines of each manifest follow it, in the order of the
  // selection.
  std::vector<std::string> texto{"Formato=tx2"};
  std::string ultimo;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    const int id = static_cast<int>(selecao.FieldByName("ID_MDFE").AsInteger());
    ultimo = db::FormatNumber(selecao.FieldByName("NUMERO_MDFE").AsFloat());
    SetarFormaEmissaoMDFe(id, forma);
    SetarSituacaoMDFeProcessamento(id);
    TMDFe mdfe;
    mdfe.id_mdfe = id;
    mdfe.descricaoFormaEmissao = forma.descricao;
    MontaTx2MDFe(mdfe, lote, opcoes);
    texto.insert(texto.end(), mdfe.MDFe.begin(), mdfe.MDFe.end());
    exibirLog("MDFe " + ultimo + " adicionado ao lote.", clLogPreto);
  }
  exibirLog("Enviando Lote...aguardando retorno da SEFAZ", clLogPreto);
  const std::string resposta =
      Conexao.Envia("/ManagerAPIWeb/mdfe/envia", net::CorpoCampos({{"arquivo", TextoTx2(texto), true}}));
  // Logged before the check, so that an error reply is on record as well. `ultimo` is the number
  // of the last manifest added, standing for the whole lot in the log.
  Registra_Log_Retorno("F_eDoc", "insert", "Retorno MDFE - " + ultimo + " - " + Primeiros1800(resposta));
  validaException(resposta);
  // With an empty delimiter the search would match at position 0, each key would come out empty
  // and no line would be processed.
  const std::string delim = Conexao.delimitador().empty() ? std::string("|") : Conexao.delimitador();
  std::string consultas;
  for (std::string linha : LinhasNaoVazias(resposta)) {
    if (!Contem(linha, "999") && !Contem(MaiusculasAscii(linha), "CONTINGÊNCIA")) {
      const size_t p = linha.find(delim);
      // The first field is dropped so that the key leads the line: "x|KEY|y" becomes "KEY|y", and
      // KEY is what stands before the next delimiter.
      linha = p == std::string::npos ? std::string() : linha.substr(p + delim.size());
    }
    const size_t fim = linha.find(delim);
    // What is left has no delimiter to end a key, so there is nothing to query.
    if (fim == std::string::npos) continue;
    const std::string chave = Apara(linha.substr(0, fim));
    if (chave.empty()) continue;
    consultas += Conexao.Consulta("/ManagerAPIWeb/mdfe/consulta", kCamposLote + chave) + "\r\n";
    Registra_Log_Retorno("F_eDoc", "insert", "Consulta MDFE - " + ultimo + " - " + Primeiros1800(consultas));
  }
  for (const std::string& linha : LinhasNaoVazias(consultas)) {
    const std::string chave = Campo(linha, delim, 1);
    // Locate also moves `selecao` to the matching row, and the id and number below are read from
    // there. A key outside the selection is skipped.
    if (chave.empty() || !selecao.Locate("CHAVE_ACESSO", db::Value(chave))) continue;
    const int id = static_cast<int>(selecao.FieldByName("ID_MDFE").AsInteger());
    // Each line has its own try, so a rejected manifest is logged and the rest of the lot is still
    // processed. An EAbort stops them all.
    try {
      validaException(linha);
      TRetornoManager r;
      AjustaRetornoContingencia(id, chave, r, false, forma.descricao, linha);
      // Set from the selection before the result is applied, because storing the XML uses this id,
      // and its error message this number.
      r.id_documento = id;
      r.numero_documento = db::FormatNumber(selecao.FieldByName("NUMERO_MDFE").AsFloat());
      // With false, a "D" keeps its place at the service and is not put back to editing. Only
      // ResolveMDFe asks for that.
      atualizarSituacaoMDFe(r, false);
      ExibeRetornoMDFe(r);
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      try {
        SetarFormaEmissaoMDFe(id, forma);
      } catch (const std::exception&) {
        // The line's own failure is the one to report.
      }
      exibirLog(e.what(), clLogVermelho);
    }
  }
}

// --- results -----------------------------------------------------------------------------------------

void TF_eDoc::gravarXmlMDFe(const TRetornoManager& r) {
  std::string xml = r.xmlDestinatario;
  if (xml.empty()) {
    try {
      xml = Conexao.Consulta("/ManagerAPIWeb/mdfe/consulta",
                             "limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=" + r.chaveAcesso);
    } catch (const std::exception&) {
      // Emptied so that the checks below see a missing XML and return without storing anything.
      xml.clear();
    }
  }
  // An error reply is no XML: nothing is stored and the error is shown.
  if (net::RespostaDeErro(xml)) {
    exibirLog("Problemas ao obter o XML do MDFe " + r.numero_documento + "!\r" +
                  net::MensagemErro(xml, Conexao.delimitador()),
              clLogVermelho);
    return;
  }
  // Blank text is not stored, and an XML saved earlier is not replaced by it.
  if (Apara(xml).empty()) return;
  GravaXmlMDFe(static_cast<int>(r.id_documento), xml);
}

// Gives empty text on failure, so the cancellation can be recorded without its XML. Unlike the
// NF-e counterpart, a text that lacks the closing tag is returned uncut.
std::string TF_eDoc::buscarXmlCancelamentoMDFe(const std::string& chave) {
  try {
    const std::string resposta = Conexao.Consulta(
        "/ManagerAPIWeb/mdfe/consulta", "limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=" + chave);
    validaException(resposta);
    std::string xml = resposta.size() > 9 ? resposta.substr(9) : std::string();
    // Cut after the whole closing tag.
    static const std::string fim = "</procCancMDFe>";
    const size_t p = xml.find(fim);
    if (p != std::string::npos) xml = xml.substr(0, p + fim.size());
    return xml;
  } catch (const std::exception&) {
    return {};
  }
}

void TF_eDoc::descartarMDFe(const std::string& chave) {
  try {
    validaException(Conexao.Envia("/ManagerAPIWeb/mdfe/descarta", net::CorpoCampos({{"chaveNota", chave, true}})));
  } catch (const std::exception& e) {
    // The service's own message is kept after the fixed text, so the cause still reaches the log.
    throw std::runtime_error(std::string("Problemas ao descartar MDFe do Manager e-Doc!") + e.what());
  }
}

// Maps the situation letter to the matching local update. The XML is handled first, whatever the
// situation, and a situation not listed here changes nothing else.
void TF_eDoc::atualizarSituacaoMDFe(const TRetornoManager& r, bool desfazRejeicao) {
  gravarXmlMDFe(r);
  const int id = static_cast<int>(r.id_documento);
  if (r.situacao == "E") {
    SetarSituacaoMDFeEncerrado(r);
  } else if (r.situacao == "A") {
    SetarSituacaoMDFeAutorizado(r);
  } else if (r.situacao == "G") {
    setarSituacaoMDFeDenegado(id);
  } else if (r.situacao == "C") {
    // The cancellation XML is fetched only at this point and may be empty. The manifest is marked
    // as cancelled either way.
    setarSituacaoMDFeCancelado(r.chaveAcesso, buscarXmlCancelamentoMDFe(r.chaveAcesso), id);
  } else if (r.situacao == "P") {
    SetarSituacaoMDFeProcessamento(id);
  } else if (r.situacao == "D" && desfazRejeicao) {
    // The local change comes first, so if the discard throws, the manifest has already been set
    // back to editing.
    setarSituacaoMDFeDigitacao(id);
    descartarMDFe(r.chaveAcesso);
  }
}

// Sets up the connection for the company on screen before asking, so it can be called without
// preparing Conexao.
TRetornoManager TF_eDoc::ConsultaMDFe(const std::string& chave, int id_mdfe) {
  Conexao.ConfiguraConexaoManager(EmpresaTela(), "", "Consulta MDFe");
  const std::string resposta = Conexao.Consulta("/ManagerAPIWeb/mdfe/consulta", kCamposChave + chave);
  validaException(resposta);
  const std::vector<std::string> linhas = LinhasNaoVazias(resposta);
  TRetornoManager r;
  // Only the first line that is not blank is read. An empty reply passes an empty line on, and the
  // two assignments below still fill in key and number.
  LeRetornoLinhaManager(linhas.empty() ? std::string() : linhas.front(), r, id_mdfe);
  // Later steps query the XML by this key, so the requested one is used when the reply brings
  // none.
  if (r.chaveAcesso.empty()) r.chaveAcesso = chave;
  r.numero_documento = NumeroMDFe(id_mdfe);
  return r;
}

// --- resolve -----------------------------------------------------------------------------------------

void TF_eDoc::ResolveMDFe(int id_mdfe, const std::string& chave) {
  exibirLog("Consultando MDFe ...", clLogPreto);
  TRetornoManager r = ConsultaMDFe(chave, id_mdfe);
  const std::string s = r.situacao;
  // Only these five situations lead to a resolve request. An "A", for instance, is applied as it
  // was queried.
  if (!(s.empty() || s == "P" || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA")) {
    // Settled at the service already: applied without a resolve request.
    if (r.descricaoRetorno.empty()) r.descricaoRetorno = "MDFe Resolvido, faça as correções e transmita novamente";
  } else {
    exibirLog("Setando parâmetros ...", clLogPreto);
    exibirLog("Resolvendo MDFe...", clLogPreto);
    try {
      const std::string resposta =
          Conexao.Envia("/ManagerAPIWeb/mdfe/resolve", net::CorpoCampos({{"chaveNota", chave, true}}));
      // This number only labels the log entry, so a closed or empty Q_MDFe leaves it blank and
      // does not stop the resolve.
      const std::string numero = Q_MDFe.Active() && !Q_MDFe.IsEmpty()
                                     ? db::FormatNumber(Q_MDFe.FieldByName("NUMERO_MDFE").AsFloat())
                                     : std::string();
      Registra_Log_Retorno("F_eDoc", "insert", "Resolve MDFE - " + numero + " - " + Primeiros1800(resposta));
      validaException(resposta);
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      // The manifest is set back to editing before the discard, which can itself throw. If it
      // does, that error takes the place of the original one.
      setarSituacaoMDFeDigitacao(id_mdfe);
      // A manifest the service does not know has nothing to discard.
      if (!Contem(e.what(), "HandleNotFoundException")) descartarMDFe(chave);
      throw;
    }
    r = ConsultaMDFe(chave, id_mdfe);
  }
  exibirLog("Processando retorno...", clLogPreto);
  // With true, a manifest found rejected ("D") returns to editing and is discarded at the service,
  // ready to be corrected and sent again.
  atualizarSituacaoMDFe(r, true);
  ExibeRetornoMDFe(r);
}

// --- cancellation and closing --------------------------------------------------------------------------

void TF_eDoc::CancelaMDFe(int id_mdfe, const std::string& justificativa) {
  db::Query q;
  AbreEvento(q, id_mdfe);
  // The situation is read from the database by AbreEvento and not from the screen. Anything but
  // "A" leaves with a warning, before any request or change.
  if (q.FieldByName("SITUACAO_MDFE").AsString() != "A") {
    ui::MessageDlg("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!", ui::mtWarning,
                   ui::mbOK);
    return;
  }
  SetarSituacaoMDFeProcessamento(id_mdfe);
  exibirLog("Configurando Cancelamento...", clLogPreto);
  db::Database& banco = DataModule_Library->Database1;
  // A transaction that is already open is joined, and the Commit or Rollback below then ends it
  // together with the caller's earlier work.
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    // The body is assembled as one finished line. The time zone is joined directly to the event
    // time, with nothing between them.
    const std::string corpo = "ChaveNota=" + q.FieldByName("CHAVE_ACESSO").AsString() + "&Justificativa=" +
                              justificativa + "&DHEvento=" + q.FieldByName("DATA_HORA_EVENTO").AsString() +
                              q.FieldByName("FUSO_HORARIO").AsString();
    exibirLog("Carregando dados Cancelamento...", clLogPreto);
    exibirLog("Recebendo Retorno...", clLogPreto);
    const std::string resposta = Conexao.Envia("/ManagerAPIWeb/mdfe/cancela", {corpo});
    validaException(resposta);
    const net::RetornoTriplo t = net::DivideRetornoTriplo(resposta, Conexao.delimitador());
    // A reply can pass validaException and still not be a cancellation. Any code other than 135 is
    // turned into an error with the service's description, so the update below does not run.
    if (Apara(t.codigo) != "135") throw std::runtime_error(t.descricao);
    banco.Session().ExecuteWith(
        "UPDATE TALVO_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :protocolo, JUSTIFICATIVA_CANCELAMENTO = :justificativa, "
        "USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO_MDFE = 'C' WHERE ID_MDFE = :id",
        {{"protocolo", t.protocolo}, {"justificativa", justificativa}, {"id", id_mdfe}});
    exibirLog("", clLogPreto);
    exibirLog(t.descricao, clLogVerde);
    banco.Commit();
  } catch (...) {
    // The handler catches everything so that the transaction is not left open, and rethrows so
    // that the caller learns of the failure.
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// Asks the service to close the manifest, then queries it again. What is recorded and shown comes
// from that query and not from the reply to the closing request.
void TF_eDoc::EncerraMDFe(int id_mdfe) {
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
    // The place of closing is taken from the EMITENTE fields, state and municipality code alike.
    // The closing date is a field of its own, apart from the event time.
    const std::string corpo = "ChaveNota=" + chave + "&DHEvento=" + q.FieldByName("DATA_HORA_EVENTO").AsString() +
                              q.FieldByName("FUSO_HORARIO").AsString() +
                              "&NumProtocolo=" + q.FieldByName("NUMERO_PROTOCOLO").AsString() +
                              "&SequenciaEvento=1" + "&DataEncerramento=" +
                              q.FieldByName("DATA_ENCERRAMENTO_MDFE").AsString() + "&CodUfEncerramento=" +
                              q.FieldByName("EMITENTE_UF_CODIGO_IBGE").AsString() + "&CodMunicipioEncerramento=" +
                              q.FieldByName("EMITENTE_MUNICIPIO_CODIGO").AsString();
    exibirLog("Carregando dados Encerramento...", clLogPreto);
    exibirLog("Recebendo Retorno...", clLogPreto);
    const std::string resposta = Conexao.Envia("/ManagerAPIWeb/mdfe/encerra", {corpo});
    validaException(resposta);
    exibirLog(resposta, clLogVermelho);
    exibirLog("Processando retorno...", clLogPreto);
    // Ends the transaction before the second query, so a failure from here on finds this one
    // already committed.
    banco.Commit();
    const TRetornoManager r = ConsultaMDFe(chave, id_mdfe);
    SetarSituacaoMDFeEncerrado(r);
    ExibeRetornoMDFe(r);
  } catch (...) {
    ui::MessageDlg("Ocorreu um erro durante o Encerramento da MDFe.\r"
                   "Verifique a mensagem destacada em vermelho no campo \"Progresso\" !",
                   ui::mtError, ui::mbOK);
    // The check is needed because the error may come after the Commit, when there may be no
    // transaction left to undo.
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// --- e-mail, XML and DAMDFE ----------------------------------------------------------------------------

void TF_eDoc::EnviaEmailMDFe(const std::string& chave, int id_mdfe, int, const std::string& numero,
                             const std::string&, bool) {
  try {
    exibirLog("Configurando envio de email...", clLogPreto);
    exibirLog("Carregando parâmetros...", clLogPreto);
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(edoc_sql::kMDFeEmail);
    q.ParamByName("ID_MDFE").SetAsInteger(id_mdfe);
    q.Open();
    // Each row of the query is one address and gets its own message. A failure ends the loop:
    // messages already sent stay sent, and later rows are not tried. With no rows, nothing is sent
    // or reported.
    for (q.First(); !q.Eof(); q.Next()) {
      const std::string email = q.FieldByName("email").AsString();
      const auto corpo =
          net::CorpoEmpacotado({{"EmailDestinatario", email},
                                {"ChaveNota", chave},
                                {"Assunto", "Envio de Manifesto Eletrônico de Documentos Fiscais"},
                                {"Texto", "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais"},
                                {"AnexaPDF", "1"}});
      exibirLog("Enviando email...", clLogPreto);
      std::string resposta = Conexao.Envia("/ManagerAPIWeb/mdfe/email", corpo);
      exibirLog("Recuperando retorno...", clLogPreto);
      validaException(resposta);
      // Removes each "OK," so that only the message is shown: "OK,sent" becomes "sent". Each pass
      // shortens the text, so the loop ends.
      for (size_t p; (p = resposta.find("OK,")) != std::string::npos;) resposta.erase(p, 3);
      exibirLog(resposta + "! MDFe: " + numero + " ! Destinatário :" + email, clLogVerde);
    }
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    HabilitaBotoes(true, false);
    exibirLog(e.what(), clLogVermelho);
  }
}

std::string TF_eDoc::XmlMDFeExportacao(const std::string& chave, const std::string&) {
  return Conexao.Consulta("/ManagerAPIWeb/mdfe/xml", "ChaveNota=" + chave);
}

void TF_eDoc::PdfMDFe(const std::string& chave, const std::string&, const std::string& arquivo) {
  // With Url=1 the reply is used as the address of the DAMDFE file and not as the file itself.
  const std::string endereco = Conexao.Consulta("/ManagerAPIWeb/mdfe/imprime", "ChaveNota=" + chave + "&Url=1");
  // An error reply must not be taken for an address, so nothing is downloaded then and
  // validaException receives the text. Trimming removes any blanks or line breaks around the
  // address.
  if (!net::RespostaDeErro(endereco)) net::DownloadFile(Apara(endereco), arquivo);
  validaException(endereco);
}
