// The point-of-sale emission modes through the document-manager service, the
// same on both managers: the service check, the NFC-e and NF-e mode settings
// and switches, the NF-e status, the terminals' emission type and its log,
// the coupon sent as NF-e and the technical-note dates of coupons and manifests.
#include <QString>

#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_MDFeTx2.h"
#include "edoc/U_eDoc_NFeTx2Partes.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// Rule line written to the log before the start and after the end of an NF-e send.
const std::string kTraco(40, '-');

// Goes through QString so that accented UTF-8 letters change case as well; a byte-wise toupper
// would leave them as they are.
std::string Maiusc(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

void Informa(const std::string& t) { ui::MessageDlg(t, ui::mtInformation, ui::mbOK); }
void MostraErro(const std::string& t) { ui::MessageDlg(t, ui::mtError, ui::mbOK); }

// Date returned for a manifest that is not found. Day and month are both 01, so the text reads the
// same in either order.
db::TDateTime DataBase2021() { return db::StrToDateTime("01/01/2021"); }

}  // namespace

// --- A. service check and settings ------------------------------------------------------------------

bool TF_eDoc_Frame::verificarManagerAtivoNFCe() {
  // The service counts as active when the reply to a plain mode request is not classed as an
  // error. No setting is changed by this request, since no mode is passed.
  return !net::RespostaDeErro(ConexaoManager().Consulta("/ManagerAPIWeb/nfce/modo"));
}

std::string TF_eDoc_Frame::ConsultaFormaEmissaoNFCE() {
  return ConexaoManager().Consulta("/ManagerAPIWeb/nfce/modo", "GetConfig=1");
}
std::string TF_eDoc_Frame::ConsultaFormaEmissaoNFE() {
  return ConexaoManager().Consulta("/ManagerAPIWeb/nfe/modo", "GetConfig=1");
}

// --- B. switching modes ---------------------------------------------------------------------------

void TF_eDoc_Frame::SetarModoManagerNFCe(const std::string& codigo) {
  // Maps the form code to the value the service takes: "1" stays "1", "5" becomes "FSDA" and "9"
  // becomes "10". Any other code gives an empty string, which is still sent.
  const std::string modo = codigo == "1" ? "1" : codigo == "5" ? "FSDA" : codigo == "9" ? "10" : "";
  try {
    // Exceptions stop here and become a message box, so the caller gets no sign that the switch
    // failed.
    ConexaoManager().Consulta("/ManagerAPIWeb/nfce/modo", "modo=" + net::CodificaValorManager(modo));
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo!\r") + e.what());
  }
}

void TF_eDoc_Frame::AlterarModoNFeParametros(const std::string& modo) {
  // An empty mode leaves the service untouched and shows no message.
  if (modo.empty()) return;
  try {
    // Only the exact spelling "FS-DA" is rewritten, to "FSDA"; any other text goes out as given.
    // The messages below keep the caller's spelling, so the user still reads "FS-DA".
    ConexaoManager().Consulta("/ManagerAPIWeb/nfe/modo",
                              "Modo=" + net::CodificaValorManager(modo == "FS-DA" ? "FSDA" : modo));
    // The comparison ignores case, so "Normal" gets the plain message and any other mode the
    // contingency one.
    Informa(Maiusc(modo) != "NORMAL" ? "Modo de Emissão alterado com sucesso para Contingência " + modo + "\r"
                                     : "Modo de Emissão alterado com sucesso para " + modo);
  } catch (const std::exception& e) {
    MostraErro(std::string("Problemas ao alterar Modo!\r") + e.what());
  }
}

// --- C. NF-e status -------------------------------------------------------------------------------

TStatusNFCe TF_eDoc_Frame::ConsultarStatusNFe(ui::RichLog* mmFita) {
  // Asks for the status, fills the record and logs the raw reply. When VerificaCertificadoVencido
  // returns true, checking and parsing are skipped and the record goes back with its initial
  // values, but the reply is still logged. An exception from the check or the parser skips the log
  // line.
  try {
    const std::string retorno = ConexaoManager().Consulta("/ManagerAPIWeb/nfe/status");
    TStatusNFCe status;
    if (!VerificaCertificadoVencido(retorno)) {
      // Runs before the parser, so a reply that raises here never reaches the status record.
      ConexaoManager().IdHTTP1.ValidaExcecao(retorno);
      ::ValidarStatusNFeParametros(retorno, status);
    }
    RegistrarLogNFCe("   " + retorno, mmFita, 0);
    return status;
  } catch (const ui::EAbort&) {
    // EAbort passes through with its type intact, so callers can still tell it from a failure.
    // Other exceptions are reduced below to a runtime_error that keeps only their text.
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

std::string TF_eDoc_Frame::ConsultarStatusNFeParametros() {
  // Same request as ConsultarStatusNFe, but it hands back the raw reply and writes no log. An
  // empty string means VerificaCertificadoVencido returned true, so callers must be ready for it.
  try {
    const std::string retorno = ConexaoManager().Consulta("/ManagerAPIWeb/nfe/status");
    if (VerificaCertificadoVencido(retorno)) return {};
    ConexaoManager().IdHTTP1.ValidaExcecao(retorno);
    return retorno;
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

// --- D. the terminals' emission type and its log ---------------------------------------------------

void TF_eDoc_Frame::AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao,
                                             double Codigo_Empresa, const std::string& Motivo_Contingencia,
                                             db::TDateTime Data_Contingencia) {
  // One block updates every active terminal of the company and commits by itself, which also ends
  // any transaction already open on this session. A date of 0 or less is bound as null and so
  // clears CONTINGENCIA_DATA. The "nn" in the format is minutes, matching MI in the SQL mask.
  BancoConexao(TipoConexao).Session().ExecuteWith(
      "BEGIN UPDATE TALVO_PDV.PDV SET TIPO_EMISSAO = :tipo, CONTINGENCIA_DATA = TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), "
      "CONTINGENCIA_MOTIVO = :motivo "
      "WHERE CODIGO_EMPRESA = :empresa AND ATIVO = 1; COMMIT; END;",
      {{"tipo", db::Value(TipoEmissao)},
       {"data", Data_Contingencia > 0 ? db::Value(db::FormatDateTime("dd/mm/yyyy hh:nn:ss", Data_Contingencia))
                                      : db::Value()},
       {"motivo", db::Value(Motivo_Contingencia)},
       {"empresa", db::Value(Codigo_Empresa)}});
}

void TF_eDoc_Frame::InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario,
                                          double CodigoEmpresa, const std::string& Motivo, const std::string& Usuario,
                                          const std::string& ContingenciaForma, TTipoConexao TipoConexao) {
  // Writes one log row for each active ONLINE terminal of the company, not just the one that made
  // the change. The row's date is the terminal's stored CONTINGENCIA_DATA, so that column must be
  // up to date before this runs; when it is null, SYSDATE is used.
  db::Database& banco = BancoConexao(TipoConexao);
  db::Connection& c = banco.Session();
  db::Query terminais(&banco);
  terminais.SQL().SetText(
      "SELECT SEQUENCIAL_PDV, CONTINGENCIA_DATA FROM TALVO_PDV.PDV WHERE CODIGO_EMPRESA = :empresa AND ATIVO = 1 "
      "AND MODO_INTEGRACAO = 'ONLINE' ORDER BY SEQUENCIAL_PDV");
  terminais.ParamByName("empresa").SetAsFloat(CodigoEmpresa);
  terminais.Open();
  const bool emTransacao = banco.InTransaction();
  // A transaction is opened only if the caller has none. Commit and rollback below follow the same
  // flag, so a caller's own transaction is left for the caller to finish.
  if (!emTransacao) banco.StartTransaction();
  try {
    for (terminais.First(); !terminais.Eof(); terminais.Next()) {
      const double terminal = terminais.FieldByName("SEQUENCIAL_PDV").AsFloat();
      // The terminal that made the change gets the bare reason; the others get a text naming that
      // terminal.
      std::string texto = terminal == SequencialPDV ? Motivo
                                          : "Tipo Emissão Alterado pelo PDV:  " + db::FormatNumber(SequencialPDV) +
                                                " Motivo: " + Motivo;
      const QString q = QString::fromStdString(texto);
      // The limit is counted in QString characters, so an accented letter counts once and is never
      // split. With a one-character terminal number the added text takes 43 characters, so a
      // 250-character reason makes 293 and is cut to 256, keeping 213 of the reason.
      if (q.size() > 256) texto = q.left(256).toStdString();
      c.ExecuteWith(
          "INSERT INTO TALVO_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO, "
          "TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA) VALUES (TALVO_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL, "
          ":pdv, NVL(:data, SYSDATE), :motivo, :tipo, :usuario, :id_usuario, :forma)",
          {{"pdv", db::Value(terminal)},
           {"data", terminais.FieldByName("CONTINGENCIA_DATA").Value()},
           {"motivo", db::Value(texto)},
           {"tipo", db::Value(TipoEmissao)},
           {"usuario", db::Value(Usuario)},
           {"id_usuario", db::Value(IdUsuario)},
           {"forma", db::Value(ContingenciaForma)}});
    }
    if (!emTransacao) banco.Commit();
  } catch (...) {
    // InTransaction is checked again because the transaction may already have ended when the
    // exception arrives. The rethrow lets the caller know that the log was not written.
    if (!emTransacao && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// --- F. the coupon sent as NF-e -------------------------------------------------------------------

TRetornoManager TF_eDoc_Frame::EnviarNFeCupom(double idCupom, ui::RichLog* mmFita, const TFormaEmissao& FormaEmissao,
                                              TTipoEnvioNFCe TipoEnvio) {
  // Filled only when an exception is caught, and then only with its text. The outcome of a
  // completed send is found in the coupon's situation and in the log.
  TRetornoManager resultado;
  TConexaoManagerEdoc& conexao = ConexaoManager();
  const auto log = [&](const std::string& t) { RegistrarLogNFCe(t, mmFita, idCupom); };
  const auto cor = [&](const std::string& t, int c) { RegistrarLogNFCeCor("   " + t, mmFita, idCupom, c); };
  RichProgresso->Clear();
  try {
    // Checked before the lot number is drawn and the coupon is marked, so a refusal here leaves
    // both alone. The exception lands in the handler at the end, which logs it in red.
    if (NumeracaoAutomaticaManager(conexao, "NFE") == "1")
      throw std::runtime_error(
          "Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r      automática ativa no "
          "ManagerEdoc.");
    // These two header lines must come before the coupon's own lines, which are appended once
    // MontaTx2NFCe has built them.
    std::vector<std::string> lista{"Formato=tx2", "NumLote=" + db::FloatToStr(GerarNFCeNumeroLote(TeNFE))};
    log(kTraco);
    log("Início do Envio da NFe a SEFAZ");
    log(" ");
    // Marked "P" before the text is built; the situation is applied again once the service's
    // answer is known.
    SetaSituacaoCupom(idCupom, "P");
    TNFCe cupom;
    cupom.id_NFCe = idCupom;
    cupom.TipoEnvio = TipoEnvio;
    OpcoesTx2NFCe opcoes;
    opcoes.pdv = &BancoPDV();
    opcoes.ambiente = lblAmbiente->Caption();
    // The callback holds references to locals of this method, so it must not be kept beyond this
    // call.
    opcoes.logVermelho = [&](const std::string& l) { cor(l, clLogVermelho); };
    MontaTx2NFCe(cupom, opcoes);
    lista.insert(lista.end(), cupom.NFCe.begin(), cupom.NFCe.end());
    std::string texto;
    // CRLF goes between lines only, with none before the first or after the last: "Formato=tx2",
    // CRLF, "NumLote=...", and so on.
    for (const std::string& l : lista) texto += (texto.empty() ? "" : "\r\n") + l;
    try {
      BancoPDV().Session().ExecuteWith("UPDATE TALVO_PDV.CUPOM SET TXT2 = :txt WHERE ID_CUPOM = :id",
                                       {{"txt", db::Value(texto)}, {"id", db::Value(idCupom)}});
    } catch (const std::exception&) {
      // The stored text never fails the send.
    }
    log("   Enviando arquivo...");
    log("   Aguardando retorno da SEFAZ...");
    // This reply does not decide the outcome; it is only added to the text checked when the coupon
    // is not authorized. The situation comes from the separate query below.
    const std::string envio = conexao.Envia("/ManagerAPIWeb/nfe/envia", net::CorpoCampos({{"arquivo", texto, true}}));
    const db::Value chaveCupom = BancoPDV().Session().QueryValue(
        "SELECT CHAVE_ACESSO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id", {{"id", db::Value(idCupom)}});
    // The key is read from the coupon after the send and filters the query. A null key becomes
    // empty text.
    const std::string chave = chaveCupom.IsNull() ? std::string() : chaveCupom.AsString();
    // The fields asked in the order the record reader takes them.
    const std::string consulta = conexao.Consulta(
        "/ManagerAPIWeb/nfe/consulta",
        "&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,"
        "nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=chave=" +
            chave + "&Ordem=handle%20desc");
    log("   Processando retorno da SEFAZ...");
    const TRetornoManager r = InterpretaRetornoNFCe(consulta, FormaEmissao.descricao, TeNFE, idCupom);
    GravarXMLRetornoSefaz(r.xmlDestinatario, consulta, idCupom, &BancoPDV().Session());
    // XML and situation are stored before the check on the next line, so an exception there does
    // not lose what the service answered.
    AplicaSituacaoCupom(r, idCupom, mmFita, TeNFE);
    if (r.situacao != "A") conexao.IdHTTP1.ValidaExcecao(r.descricaoRetorno + envio);
    if (r.situacao == "A") {
      cor("Autorizado o uso da NFe", clLogVerde);
      // Authorized coupons print whatever the emission form.
      ImprimirNFe_NFCeManagerEdoc(db::FloatToStr(idCupom), r.chaveAcesso, TeNFE, "I");
    } else if (FormaEmissao.codigo != 1 &&
               (r.situacao == "R" || r.situacao == "ENVIADA" || r.situacao == "REGISTRADA")) {
      cor(r.descricaoRetorno, clLogVerde);
      // Any form other than 1 also prints for "R", "ENVIADA" or "REGISTRADA". For example, code 5
      // with "R" prints, while code 1 with "R" only logs the description in red. The coupon's
      // stored key stands in when the reply has none.
      ImprimirNFe_NFCeManagerEdoc(db::FloatToStr(idCupom), r.chaveAcesso.empty() ? chave : r.chaveAcesso, TeNFE, "I");
    } else {
      cor(r.descricaoRetorno, clLogVermelho);
    }
  } catch (const ui::EAbort&) {
    // The text's own refusal is in the log already.
  } catch (const std::exception& e) {
    cor(e.what(), clLogVermelho);
    resultado.descricaoRetorno = e.what();
  }
  // Both handlers fall through to here, so the closing lines are also logged after a refusal or a
  // failure.
  log(" ");
  log("Término do Envio da NFe a SEFAZ");
  log(kTraco);
  return resultado;
}

// --- G. technical-note dates --------------------------------------------------------------------

db::TDateTime TF_eDoc_Frame::DataVigenciaNotaTecnicaPDV(const std::string& codigo, int empresa,
                                                        const std::string& modelo, double versao,
                                                        const std::string& ambiente) {
  // The leading :: is needed because this method's own name hides the free function that does the
  // lookup.
  const std::optional<db::TDateTime> d =
      ::DataVigenciaNotaTecnicaPDV(codigo, empresa, modelo, versao, ambiente, &BancoPDV());
  // Callers receive 0 when no date is found.
  return d ? *d : 0;
}

std::string TF_eDoc_Frame::AmbienteNotaTecnica() {
  const std::string legenda = lblAmbiente->Caption();
  // The screen label wins; the service is asked only when it is empty, which saves a request.
  if (!legenda.empty()) return legenda;
  const std::string retorno = ConexaoManager().Consulta("/ManagerAPIWeb/nfce/status");
  ConexaoManager().IdHTTP1.ValidaExcecao(retorno);
  TStatusNFCe status;
  ::ValidarStatusNFeParametros(retorno, status);
  return status.Ambiente;
}

db::TDateTime TF_eDoc_Frame::DataVigenciaNotaTecnicaMDFe(const std::string& codigo, double versao, double manifesto) {
  // The manifest number loses any fraction here.
  const EmpresaModeloDoMDFe m = EmpresaModeloMDFe(static_cast<int>(manifesto));
  // An unknown manifest gets 01/01/2021 without the environment being looked up. This differs from
  // a known manifest with no date on record, which gives 0 at the end.
  if (!m.existe) return DataBase2021();
  const std::string texto = AmbienteNotaTecnica();
  // Only the first character is passed on, and "P" is assumed when no environment text is
  // available.
  const std::string ambiente = texto.empty() ? "P" : texto.substr(0, 1);
  const std::optional<db::TDateTime> d = DataVigenciaNotaTecnica(codigo, m.modelo, ambiente, versao, m.empresa);
  return d ? *d : 0;
}

bool TF_eDoc_Frame::NotaTecnicaVigente(const std::string& codigo, double versao, double manifesto) {
  // The date found for the manifest is judged by the free function of the same name, so its two
  // fallback values, 01/01/2021 and 0, go through the same test.
  return ::NotaTecnicaVigente(DataVigenciaNotaTecnicaMDFe(codigo, versao, manifesto));
}

bool TF_eDoc_Frame::NotaTecnica2021001Vigente(double manifesto) {
  // Fixes the note code and version, so callers supply only the manifest.
  return NotaTecnicaVigente("2021.001", 1.01, manifesto);
}
