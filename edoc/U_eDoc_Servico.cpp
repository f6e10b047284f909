/*
 * Prepares the connection to the e-Doc manager service from a company's parameter row, splits the
 * service's delimited answers and runs database checks for the service screen. A connection must
 * be configured before it is queried: the row is read, turned into parameters and handed to its
 * HTTP client, which later requests go through. Statements run on the shared library database
 * unless a point-of-sale database is passed in. Failures are reported in different ways: the
 * billing date check aborts, the configuration shows a dialog and returns false, the certificate
 * check shows a dialog and returns a blank notice, and the log entry drops them.
 */
#include "edoc/U_eDoc_Servico.h"

#include <QString>

#include <cstdlib>

#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

namespace {

// This is the application's shared connection, not one of its own, so the statements here run
// within whatever transaction is already open on it.
db::Database& Base() { return DataModule_Library->Database1; }

// QString's trimmed removes line ends and tabs as well as spaces, so an answer made only of a line
// break counts as empty.
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// A time-out setting in seconds; the default when it is absent or not a positive number.
long Segundos(const char* chave, long padrao) {
  // The whole text must be a number: "30" gives 30, while "30s" stops at the "s" and gives the
  // default, as do "0" and "-5". With an empty text strtol is not called and fim stays null, hence
  // the test of fim before it is read.
  const std::string valor = Apara(sys::DeploymentSetting(chave));
  char* fim = nullptr;
  const long n = valor.empty() ? 0 : std::strtol(valor.c_str(), &fim, 10);
  return n > 0 && fim && *fim == '\0' ? n : padrao;
}

// The service's connection columns of a company.
const char* const kSqlConexaoEmpresa =
    "SELECT P.EDOC_HOST, TO_CHAR(P.EDOC_PORTA) EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA,"
    "       P.EDOC_DELIMITADOR, TALVO.SO_NUMERO(E.CGC) CNPJ, E.CIDADE, P.QTD_DIAS_NOTIFICACAO"
    "  FROM TALVO_NFE.PARAMETROS P"
    "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " WHERE P.CODIGO_EMPRESA = :codigo_empresa";

// The point of sale's: any point of sale of the company when it is 0.
const char* const kSqlConexaoPontoVenda =
    "SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, P.EDOC_DELIMITADOR,"
    "       TALVO.SO_NUMERO(E.CNPJ) CNPJ"
    "  FROM TALVO_PDV.PARAMETROS P"
    "  JOIN TALVO_PDV.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    "  JOIN TALVO_PDV.PDV V ON V.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " WHERE P.CODIGO_EMPRESA = :codigo_empresa"
    "   AND (:sequencial_pdv = 0 OR V.SEQUENCIAL_PDV = :sequencial_pdv)"
    " ORDER BY V.SEQUENCIAL_PDV";

// Reads the current row by column name, so both connection statements must return these seven
// names. A column added here has to be added to both.
net::ManagerEdocParametros Valores(const db::Query& q) {
  net::ManagerEdocParametros p;
  p.host = q.FieldByName("EDOC_HOST").AsString();
  p.porta = q.FieldByName("EDOC_PORTA").AsString();
  p.grupo = q.FieldByName("EDOC_GRUPO").AsString();
  p.usuario = q.FieldByName("EDOC_USUARIO").AsString();
  p.senha = q.FieldByName("EDOC_SENHA").AsString();
  p.delimitador = q.FieldByName("EDOC_DELIMITADOR").AsString();
  p.cnpj = q.FieldByName("CNPJ").AsString();
  return p;
}

// Does not return: ui::Abort leaves by exception once the message is closed. The checks below rely
// on this and put no return after a call.
void Erro(const std::string& texto) {
  LibraryApplication().MessageBox(texto, "Gerenciador e-Doc", ui::MB_ICONERROR);
  ui::Abort();
}

}  // namespace

// One text for both ways of configuring, so the client and the dialog name the missing company in
// the same words.
std::string MensagemSemParametrosEdoc(double codigoEmpresa) {
  return "Atenção! Os parâmetros do Manager eDoc da empresa " + db::FloatToStr(codigoEmpresa) +
         " não estão cadastrados!";
}

// The settings are in seconds and the client takes milliseconds: the defaults 10 and 120 become
// 10000 and 120000. They are read only here, so a changed setting reaches connections created
// afterwards.
TConexaoManagerEdoc::TConexaoManagerEdoc() {
  IdHTTP1.TempoConexaoMs = Segundos("TempoConexaoManagerEdoc", 10) * 1000;
  IdHTTP1.TempoTotalMs = Segundos("TempoEsperaManagerEdoc", 120) * 1000;
}

// The two enumerators differ only in letter order: tcBDE reads the company's parameters, anything
// else the point of sale's, and tcDBE alone may use the database passed in pdv. Unlike
// ConfiguraConexaoManager, it shows no message and does not test for null columns.
void TConexaoManagerEdoc::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                                  TOrigemEnvio_Log Origem_Envio_log, db::Database* pdv) {
  FtipoConexao = tipoConexao;
  db::Query q(tipoConexao == TTipoConexao::tcDBE && pdv ? pdv : &Base());
  if (tipoConexao == TTipoConexao::tcBDE) {
    q.SQL().SetText(kSqlConexaoEmpresa);
    q.ParamByName("codigo_empresa").SetAsInteger(empresa);
  } else {
    q.SQL().SetText(kSqlConexaoPontoVenda);
    q.ParamByName("codigo_empresa").SetAsInteger(empresa);
    // The point of sale only filters; the values come from the parameter and company tables. With
    // 5, a company that has parameters but no point of sale 5 gives no row; with 0, having one
    // point of sale is enough.
    q.ParamByName("sequencial_pdv").SetAsFloat(Sequencial_PDV);
  }
  q.Open();
  if (q.IsEmpty()) {
    // Requests must not reach the previous company's service with its credentials.
    IdHTTP1.SemParametros(MensagemSemParametrosEdoc(empresa));
    fOrigemEnvioNota = Origem_Envio_log;
    return;
  }
  IdHTTP1.Configura(Valores(q));
  fOrigemEnvioNota = Origem_Envio_log;
}

// Exceptions derived from std::exception are turned into the error text, so the caller has a
// single result to test: false means the user has already seen the reason under the given title.
bool TConexaoManagerEdoc::ConfiguraConexaoManager(double codigoEmpresa, const std::string& cnpj,
                                                  const std::string& titulo) {
  std::string erro;
  try {
    db::Query q(&Base());
    q.SQL().SetText(kSqlConexaoEmpresa);
    q.ParamByName("codigo_empresa").SetAsFloat(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) {
      IdHTTP1.SemParametros(MensagemSemParametrosEdoc(codigoEmpresa));
      erro = MensagemSemParametrosEdoc(codigoEmpresa);
    } else {
      // The order decides which message appears, because the first null column ends the check:
      // with port and password both null, only the port is reported.
      const std::pair<const char*, const char*> colunas[] = {
          {"EDOC_HOST", net::ManagerEdocClient::kHostNaoConfigurado},
          {"EDOC_PORTA", net::ManagerEdocClient::kPortaNaoConfigurada},
          {"EDOC_GRUPO", net::ManagerEdocClient::kGrupoNaoConfigurado},
          {"EDOC_USUARIO", net::ManagerEdocClient::kUsuarioNaoConfigurado},
          {"EDOC_SENHA", net::ManagerEdocClient::kSenhaNaoConfigurada},
          {"EDOC_DELIMITADOR", net::ManagerEdocClient::kDelimitadorNaoConfigurado}};
      for (const auto& [coluna, mensagem] : colunas)
        if (q.FieldByName(coluna).IsNull()) throw net::ManagerEdocError(mensagem);
      net::ManagerEdocParametros p = Valores(q);
      // A CNPJ given by the caller replaces the company's own; an empty one keeps what the row
      // holds.
      if (!cnpj.empty()) p.cnpj = cnpj;
      IdHTTP1.Configura(p);
    }
  } catch (const std::exception& e) {
    erro = e.what();
  }
  if (erro.empty()) return true;
  LibraryApplication().MessageBox(
      "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r" + erro, titulo,
      ui::MB_ICONERROR);
  return false;
}

// Writes only these three fields, so whatever else the caller has already put in the result is
// kept.
void DivideRetornoProtocolo(const std::string& retorno, TRetornoManager& resultado, const std::string& delimitador) {
  const net::RetornoTriplo t = net::DivideRetornoTriplo(retorno, delimitador);
  resultado.protocolo = t.protocolo;
  resultado.codigoRetorno = t.codigo;
  resultado.descricaoRetorno = t.descricao;
}

// Same three-part split, but the first part goes to protocoloCancelamento and protocolo stays
// unset, so a reader must look in the cancellation field.
TRetornoManager DivideRetornoCancelamento(const std::string& retorno, const std::string& delimitador) {
  const net::RetornoTriplo t = net::DivideRetornoTriplo(retorno, delimitador);
  TRetornoManager r;
  r.protocoloCancelamento = t.protocolo;
  r.codigoRetorno = t.codigo;
  r.descricaoRetorno = t.descricao;
  return r;
}

// --- the service screen's checks ---------------------------------------------------------------

void validarDataFaturamento(ui::Component* owner, const std::string& dataFaturamento, const std::string& dataSaida,
                            int codigoEmpresa) {
  (void)owner;
  // A normal return means that each check passed, since each failure leaves through Erro. The
  // day's situation is tested before the note's date is compared with it.
  const db::TDateTime faturamento = db::StrToDateTime(dataFaturamento);
  db::Query q(&Base());
  q.SQL().SetText(
      "SELECT SITUACAO FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO"
      " WHERE TRUNC(DATA_FATURAMENTO) = TRUNC(:DATA_FATURAMENTO) AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("DATA_FATURAMENTO").SetAsDateTime(faturamento);
  q.ParamByName("CODIGO_EMPRESA").SetAsInteger(codigoEmpresa);
  q.Open();
  // A day with no row is treated like one with an empty situation or "P": not opened. "F" is
  // refused as closed, and other values go on to the date comparison.
  const std::string situacao = q.IsEmpty() ? std::string() : q.FieldByName("SITUACAO").AsString();
  if (situacao.empty() || situacao == "P")
    Erro("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
  if (situacao == "F") Erro("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
  // The whole part of a TDateTime counts days and the fraction is the time, so the casts compare
  // days only: 45000.25 and 45000.75 both become 45000 and pass. An earlier or a later day is
  // refused, each with its own message.
  const double saida = static_cast<double>(static_cast<long long>(db::StrToDateTime(dataSaida)));
  const double dia = static_cast<double>(static_cast<long long>(faturamento));
  if (saida < dia)
    Erro("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
         "principal! (Data Saída Nota: " + dataSaida + " Data de Faturamento: " + dataFaturamento + ")");
  if (saida > dia) Erro("A Data Movimento " + dataSaida + " maior que a Data do Faturamento " + dataFaturamento);
}

// The connection must already be configured by the caller; the row read here supplies only the
// query's values and the notice period. A far-off expiry returns the date with no warning text.
TAvisoCertificado VerificaVencimentoCertificado(TConexaoManagerEdoc& conexao, const std::string& tipo,
                                                double codigoEmpresa) {
  TAvisoCertificado aviso;
  try {
    db::Query q(&Base());
    q.SQL().SetText(kSqlConexaoEmpresa);
    q.ParamByName("codigo_empresa").SetAsFloat(codigoEmpresa);
    q.Open();
    const db::Field& dias = q.FieldByName("QTD_DIAS_NOTIFICACAO");
    // IsEmpty is tested first, so the field's value is not read when there is no row. A missing
    // row and a null column both give a notice period of 50 days.
    const long long diasNotificacao = q.IsEmpty() || dias.IsNull() ? 50 : dias.AsInteger();
    const std::string grupo = q.IsEmpty() ? "" : q.FieldByName("EDOC_GRUPO").AsString();
    const std::string cnpj = q.IsEmpty() ? "" : q.FieldByName("CNPJ").AsString();
    std::string consulta = "GETVENCIMENTOCERTIFICADO";
    // Only the "nfse" query names the city, encoded because a city name can hold spaces and
    // accents that would break the query text.
    if (tipo == "nfse")
      consulta += "&nomecidade=" + net::CodificaValorManager(q.IsEmpty() ? "" : q.FieldByName("CIDADE").AsString());
    consulta += "&Grupo=" + grupo + "&CNPJ=" + cnpj;
    const std::string retorno = conexao.Consulta("/ManagerAPIWeb/" + tipo + "/modo", consulta);
    // Must come before the text is used, so that an error answer is not taken for an expiry date.
    conexao.IdHTTP1.ValidaExcecao(retorno);
    const std::string vencimento = Apara(retorno);
    if (vencimento.empty()) {
      aviso.aviso = "Data de Validade do Certificado não encontrada!";
      return aviso;
    }
    aviso.dataCertificado = vencimento;
    // Both sides are cut to the day, so a certificate that expires later today gives 0 and not a
    // fraction. Today is taken from the database server, not from the workstation's clock.
    const db::Value restam = Base().Session().QueryValue(
        "SELECT TRUNC(TO_DATE(:VENCIMENTO, 'DD/MM/YYYY HH24:MI:SS')) - TRUNC(SYSDATE) FROM DUAL",
        {{"VENCIMENTO", vencimento}});
    // With a notice period of 50, 49 days left gives the warning and 50 gives none; 0 says it
    // expires today and -1 that it has expired.
    const long long n = restam.IsNull() ? 0 : static_cast<long long>(restam.AsFloat());
    if (n > 0 && n < diasNotificacao)
      aviso.aviso = "Faltam " + std::to_string(n) + " Dia(s) para vencer o Certificado Digital!";
    else if (n == 0)
      aviso.aviso = "O Certificado Digital Vence Hoje!";
    else if (n < 0)
      aviso.aviso = "O Certificado Digital expirou!";
    aviso.vermelho = !aviso.aviso.empty();
  } catch (const std::exception& e) {
    LibraryApplication().MessageBox(
        std::string("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!\r") +
            e.what(),
        "Gerenciador e-Doc", ui::MB_ICONERROR);
    // A blank notice is returned even if the date had already been filled in, so the caller never
    // gets a half-built one after the dialog.
    return {};
  }
  return aviso;
}

// Logging must not stop the work being logged, so any failure is swallowed and the caller cannot
// tell whether the row was written.
void Registra_Log_Retorno(const std::string& form, const std::string& action, const std::string& obs) {
  db::Connection& s = Base().Session();
  // Inside a caller's transaction the row joins it; a failed insert never
  // touches the caller's pending work.
  try {
    db::Connection::StatementScope escopo(s);
    db::Params p{{"form", form}, {"action", action}, {"obs", obs}};
    s.Execute(
        "INSERT INTO TALVO.LOG_TALVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
        " VALUES (USER, SYSDATE, :form, :action, :obs)",
        p);
    // Reached only when the insert succeeded; on an exception the scope is destroyed unreleased
    // before the handler is entered.
    escopo.Release();
  } catch (...) {
  }
}

// Follows the purchase order through its settlements to their slaughter lots; a closing counts
// only if it matches both the lot's date and the lot itself. In SQL a null SITUACAO does not
// satisfy <> 'A', so such a row is not counted. COUNT returns a row even when nothing matches, so
// no empty test is needed.
bool possuiApuracaoAbateFechada(int idOrdemCompra) {
  db::Query q(&Base());
  q.SQL().SetText(
      "SELECT COUNT(SAL.ID_LOTE_ABATE) QTD"
      "  FROM TALVO_PEC.ACERTO A"
      "  JOIN TALVO_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO"
      "  JOIN TALVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE"
      "  JOIN TALVO_PCP.SIGSIF_APURACAO_ABATE SA ON SA.DATA = LA.DATA_ABATE"
      "  JOIN TALVO_PCP.SIGSIF_APURACAO_ABATE_LOTE SAL"
      "    ON SAL.ID_SIGSIF_APURACAO_ABATE = SA.ID_SIGSIF_APURACAO_ABATE AND SAL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE"
      " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA"
      "   AND SA.FECHAMENTO_DATA IS NOT NULL"
      "   AND SA.SITUACAO <> 'A'");
  q.ParamByName("ID_ORDEM_COMPRA").SetAsInteger(idOrdemCompra);
  q.Open();
  return q.FieldByName("QTD").AsInteger() > 0;
}

// The aggregate without GROUP BY returns one row even for a company without parameters, and NVL
// makes its flag 0. Both conditions must hold: flag 1 with 2 guides is true, flag 0 with 2 guides
// or flag 1 with none is false.
bool possuiGuiaRecolhimento(int idOrdemCompra, int codigoEmpresa) {
  db::Query q(&Base());
  q.SQL().SetText(
      "SELECT NVL(MAX(P.INFORMAR_GUIA_RECOLHIMENTO), 0) INFORMA,"
      "       (SELECT COUNT(G.NUMERO_GUIA) FROM TALVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS G"
      "         WHERE G.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA) GUIAS"
      "  FROM TALVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P"
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("ID_ORDEM_COMPRA").SetAsInteger(idOrdemCompra);
  q.ParamByName("CODIGO_EMPRESA").SetAsInteger(codigoEmpresa);
  q.Open();
  return q.FieldByName("INFORMA").AsInteger() == 1 && q.FieldByName("GUIAS").AsInteger() > 0;
}

// If the entry note is linked to several orders the lowest identifier wins: 310 and 295 give 295.
// With no link MIN is null and the result is 0, which callers must read as no order.
int OrdemCompraDaNotaEntrada(int sequencialNota) {
  db::Query q(&Base());
  q.SQL().SetText(
      "SELECT MIN(A.ID_ORDEM_COMPRA_GADO) ORDEM"
      "  FROM TALVO_PEC.ACERTO_NOTA_FISCAL ANF"
      "  JOIN TALVO_PEC.ACERTO A ON A.ID_ACERTO = ANF.ID_ACERTO"
      " WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA");
  q.ParamByName("SEQUENCIAL_NOTA").SetAsInteger(sequencialNota);
  q.Open();
  return q.FieldByName("ORDEM").IsNull() ? 0 : static_cast<int>(q.FieldByName("ORDEM").AsInteger());
}
