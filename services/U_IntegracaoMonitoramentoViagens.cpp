/*
 * Builds the window that sends, resolves or cancels the trip of one load list with the monitoring
 * service chosen by the company's layout ("P", "T", "X" or "A"). A click resets the failure
 * record, then the operation checks the load list, logs in where it needs to and runs that
 * layout's steps. This code's own requests pass through Executa, which keeps the last reply body
 * for error lines. Steps share vErro, vStatusCode, vMsgRetorno and the record set by Falha; when
 * one throws, the button's catch turns that record into a log line and an INTEGRACAO_LOG row.
 */
#include "services/U_IntegracaoMonitoramentoViagens.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/BaseFormParts.h"
#include "foundation/CamposJson.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "services/RavexCadastros.h"
#include "services/RavexViagem.h"
#include "services/RavexRoteirizador.h"
#include "services/Webhooks_API_Conn.h"

namespace {

using Json = nlohmann::ordered_json;
using ravex::Linha;

constexpr int kPreto = kCorMonitoramentoPreto;
constexpr int kVermelho = kCorMonitoramentoVermelho;
constexpr int kVerde = kCorMonitoramentoVerde;
constexpr int kDestaque = kCorMonitoramentoDestaque;

const char* const kLoginNaoParametrizado = "Atenção, recurso login não parametrizado no Console de Integração";
const char* const kApiNaoParametrizada =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento";

// Trims spaces, tabs and line ends from both ends; a text made up of nothing else comes back
// empty, so callers can test parameters with empty().
std::string Apara(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Raises ASCII letters and leaves other bytes as they are, so accented UTF-8 letters pass
// unchanged. Column lookups and the comparison of resource names with the UPPER(...) of the query
// rest on it, so both sides should stay plain ASCII.
std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}


// Writes a whole number kept in a double without decimals or exponent: 1234567 gives "1234567",
// where a default stream format could switch to exponent form. A null column read through Numero
// arrives as 0 and comes out as "0", not as an empty text.
std::string Inteiro(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.0f", v);
  return b;
}

// The first n characters of a UTF-8 text.
std::string Primeiros(const std::string& s, size_t n) {
  size_t caracteres = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the count goes up at lead bytes
    // and the cut falls just before one. With "ação" and n = 2 the loop stops at byte 3, where "ã"
    // starts, and returns "aç", which is three bytes long.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (caracteres == n) return s.substr(0, i);
      ++caracteres;
    }
  }
  return s;
}


// The rows of a query, columns by their upper-case names, and a column's text.
constexpr auto Linhas = &ravex::Consulta;
constexpr auto Campo = &ravex::Texto;

// A missing column and a null both give 0. Where an empty value has to stay apart from zero, the
// caller tests the text first, as CorpoViagemTrafegus does for viag_pgpg_codigo.
double Numero(const Linha& l, const char* nome) {
  const auto it = l.find(Maiusculas(nome));
  return it == l.end() || it->second.IsNull() ? 0 : it->second.AsFloat();
}

// A number as the wire wants it: "." as decimal separator, no grouping.
std::string NumeroPonto(double v, const char* mascara = "0.00") {
  // The separators live in a local settings object, so the wire format does not depend on the
  // user's regional settings and does not change them either. With the default mask 1234.5 becomes
  // "1234.50".
  db::FormatSettings fs;
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = '\0';
  return db::FormatFloat(mascara, v, fs);
}

// The value of the token member of a reply, blanked: what the log keeps.
std::string SemToken(const std::string& resposta, const char* membro) {
  // The false argument makes the parser return a discarded value instead of throwing. A reply that
  // is not a JSON object, or has no such member, goes back unchanged, so an error page still
  // reaches the log in full.
  Json j = Json::parse(resposta, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains(membro)) return resposta;
  j[membro] = "";
  return j.dump();
}

// ISO 8601 with milliseconds and the workstation's offset.
std::string IsoLocal(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char base[40], zona[8];
  std::strftime(base, sizeof base, "%Y-%m-%dT%H:%M:%S", &local);
  std::strftime(zona, sizeof zona, "%z", &local);
  std::string z = zona;
  // strftime's %z gives the offset without a colon, such as "-0300"; the colon goes in at position
  // 3 to make "-03:00". Eight in the morning at that offset ends as "T08:00:00.000-03:00", the
  // milliseconds being a fixed ".000".
  if (z.size() == 5) z.insert(3, ":");
  return std::string(base) + ".000" + z;
}

// "dd/mm/yyyy hh:mm:ss" (or without the time) read as local time; false when it is not such a text.
bool LeDataHora(const std::string& texto, std::time_t& t) {
  std::tm tm{};
  int d = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
  const int lidos = std::sscanf(Apara(texto).c_str(), "%d/%d/%d %d:%d:%d", &d, &m, &a, &h, &mi, &s);
  // Three fields are a date alone and six a full date and time; other counts are refused.
  // "10/05/2024 08:30" yields five fields and so returns false, which Autenticacao treats as no
  // usable token date.
  if (lidos != 3 && lidos != 6) return false;
  tm.tm_mday = d;
  tm.tm_mon = m - 1;
  tm.tm_year = a - 1900;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // With -1 mktime decides by itself whether daylight saving applies on that date. Leaving the
  // zero of the initialiser would shift summer times by an hour where the zone uses it.
  tm.tm_isdst = -1;
  t = std::mktime(&tm);
  return t != static_cast<std::time_t>(-1);
}

// A number of the database's text (the platform's reader); 0 when it is none.
double LeNumero(const std::string& texto) {
  // Text that is empty or not numeric counts as 0, so an id read from an empty column turns into 0
  // in an update's key or in a URL.
  double v = 0;
  return db::TryStrToFloat(Apara(texto), v) ? v : 0;
}

// Translates the vehicle's TIPO_RODADO into the code sent as tipo_veiculo, for instance "00" to
// "1" and "02" to "7". A value outside the table gives an empty text, and the vehicle is still
// sent with that empty member.
const char* TipoVeiculo(const std::string& rodado) {
  static const std::pair<const char*, const char*> kTipos[] = {{"00", "1"}, {"03", "2"}, {"01", "3"},
                                                                {"04", "5"}, {"05", "6"}, {"02", "7"}};
  for (const auto& [de, para] : kTipos)
    if (rodado == de) return para;
  return "";
}

// An error with a user message (TrataStatusHttp, a registry check that raises).
class ErroMonitoramento : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace

// sessao may be null: Sessao() then falls back to the library module's database. The constructor
// lays out controls and reads deployment settings but runs no query; layout, API id and load list
// data are loaded in FormShow, once the caller has had the chance to set vCodigoEmpresa and
// vSequencialRomaneio.
TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(ui::Component* owner, db::Connection* sessao)
    : Form(owner, "F_IntegracaoMonitoramentoViagens"), sessao_(sessao) {
  SetCaption("Integração Monioramento de Viagem");
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::DesktopCenter);
  ApplyClassicFont(*this);
  SetClientSize(809, 468);
  SetColor(Qt::white);
  caFile = sys::DeploymentSetting("caMonitoramento");
  codigoAppTrafegus = sys::DeploymentSetting("appTrafegus");
  // The clock is a replaceable function. Log stamps, the age of the token and the trip's forecast
  // times are read through it, so new code that needs the current time should call agora() too.
  agora = [] { return std::time(nullptr); };

  pnlCabecalho = new ui::Panel(this, "pnlCabecalho");
  pnlCabecalho->SetBounds(0, 0, 809, 56);
  // Makes one header label; valor marks those that hold data, shown bold and navy, against the
  // plain captions. The data labels start empty and are filled by CarregaDadosRomaneio.
  const auto rotulo = [&](const char* nome, const char* texto, int x, int y, int largura, bool valor) {
    auto* l = new ui::Label(this, nome, pnlCabecalho);
    l->SetCaption(texto);
    l->SetBounds(x, y, largura, 16);
    if (valor) {
      l->SetFontBold(true);
      l->SetFontColor(QColor(0, 0, 128));
    }
    return l;
  };
  lblRomaneio = rotulo("lblRomaneio", "Romaneio:", 8, 8, 70, false);
  sequencial_romaneio = rotulo("sequencial_romaneio", "", 84, 8, 120, true);
  lblTransportador = rotulo("lblTransportador", "Transportador:", 8, 30, 80, false);
  id_entidade_motorista = rotulo("id_entidade_motorista", "", 94, 30, 70, true);
  nome = rotulo("nome", "", 170, 30, 380, true);
  lblPlaca = rotulo("lblPlaca", "Placa:", 580, 30, 40, false);
  placa_veiculo = rotulo("placa_veiculo", "", 624, 30, 120, true);

  gbProgresso = new ui::GroupBox(this, "gbProgresso");
  gbProgresso->SetCaption(" Progresso ");
  gbProgresso->SetBounds(4, 58, 801, 350);
  memoRetorno = new ui::RichLog(this, "memoRetorno", gbProgresso);
  memoRetorno->SetBounds(8, 18, 785, 324);
  memoRetorno->setFrameShape(QFrame::NoFrame);
  memoRetorno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmRequest = new ui::Memo(this, "mmRequest", gbProgresso);
  mmRequest->SetBounds(8, 300, 785, 40);
  mmRequest->SetVisible(false);

  pnlOperacoes = new ui::Panel(this, "pnlOperacoes");
  pnlOperacoes->SetBounds(0, 412, 809, 56);
  auto* titulo = new ui::Label(this, "lblOperacoes", pnlOperacoes);
  titulo->SetCaption("Operações");
  titulo->SetBounds(8, 2, 120, 14);
  // Makes one operation button and ties its click to a method of this form. visivel sets the
  // starting state: the first three show for every layout, and FormShow brings out four more when
  // the layout is "X".
  const auto botao = [&](const char* nomeBotao, const char* texto, int x, bool visivel, void (TF_IntegracaoMonitoramentoViagens::*h)(ui::Component*)) {
    auto* b = new ui::Button(this, nomeBotao, pnlOperacoes);
    b->SetCaption(texto);
    b->SetBounds(x, 20, 75, 28);
    b->SetVisible(visivel);
    b->OnClick = ui::Handler(this, h);
    return b;
  };
  using F = TF_IntegracaoMonitoramentoViagens;
  btn_Envia = botao("btn_Envia", "Envia", 4, true, &F::btn_EnviaClick);
  btnCorrige = botao("btnCorrige", "Resolve", 81, true, &F::btnCorrigeClick);
  btnCancela = botao("btnCancela", "Cancela", 158, true, &F::btnCancelaClick);
  btnEnviaCarga = botao("btnEnviaCarga", "Envia Carga", 235, false, &F::btnEnviaCargaClick);
  btnEnviaPedidos = botao("btnEnviaPedidos", "Envia Pedidos", 312, false, &F::btnEnviaPedidosClick);
  btnProcessaRetorno = botao("btnProcessaRetorno", "Processa Retorno", 389, false, &F::btnProcessaRetornoClick);
  btnCancelaRota = botao("btnCancelaRota", "Cancelar Rotas", 466, false, &F::btnCancelaRotaClick);
  // The three Apisul buttons stay hidden, but they are not idle: OperacaoEnvia, OperacaoResolve
  // and OperacaoCancela call Click() on them for layout "A", so removing a button or its handler
  // would break that path.
  btnApisulEnvia = botao("btnApisulEnvia", "Envia Apisul", 543, false, &F::btnApisulEnviaClick);
  btnApisulCancela = botao("btnApisulCancela", "Cancela Apisul", 620, false, &F::btnApisulCancelaClick);
  btnApisulBusca = botao("btnApisulBusca", "Busca Apisul", 697, false, &F::btnApisulBuscaClick);

  OnShow = ui::Handler(this, &F::FormShow);
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() = default;

// Queries and updates in this form go through here, so the fallback to the library module's
// session is decided in one place. Nothing in this form commits; what it writes belongs to the
// transaction state of that session.
db::Connection& TF_IntegracaoMonitoramentoViagens::Sessao() {
  return sessao_ ? *sessao_ : DataModule_Library->Database1.Session();
}

std::string TF_IntegracaoMonitoramentoViagens::Romaneio() const { return Inteiro(vSequencialRomaneio); }

// The layout of this text is a contract with two readers: the TO_DATE mask 'DD/MM/YYYY HH24:MI:SS'
// in GravaLogIntegracao, and LeDataHora, which reads the stored pointer back to date the token.
// Change the three together.
std::string TF_IntegracaoMonitoramentoViagens::AgoraTexto() const {
  const std::time_t t = agora();
  std::tm local{};
  localtime_r(&t, &local);
  char b[32];
  std::strftime(b, sizeof b, "%d/%m/%Y %H:%M:%S", &local);
  return b;
}

// --- Opening ------------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component*) {
  const std::vector<Linha> p = Linhas(Sessao(),
                                      "SELECT LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS,"
                                      " ID_API_RAVEX, ID_API_APISUL FROM TALVO_VEN.PARAMETROS"
                                      " WHERE CODIGO_EMPRESA = :codigo_empresa",
                                      {{"codigo_empresa", vCodigoEmpresa}});
  // A company without a parameter row gets an empty layout. The window still opens and shows the
  // load list, but no operation branch matches an empty layout.
  vLayout = p.empty() ? std::string() : Apara(Campo(p[0], "LAYOUT_INTEGRACAO"));
  static const struct {
    const char* layout;
    const char* coluna;
    const char* titulo;
  } kLayouts[] = {{"P", "ID_API_CARGA_PATHFIND", "Integração Monioramento de Viagem - PathFind"},
                  {"T", "ID_API_CARGA_TRAFEGUS", "Integração Monioramento de Viagem - Trafegus"},
                  {"X", "ID_API_RAVEX", "Integração Monioramento de Viagem - Ravex"},
                  {"A", "ID_API_APISUL", "Integração Monioramento de Viagem - ApisulLog"}};
  for (const auto& l : kLayouts) {
    // p[0] is read just after a match, and a match needs a layout text that came from a row, so an
    // empty result does not reach it. The column beside the layout supplies vIdApi, the API under
    // which resources are then looked up.
    if (vLayout != l.layout) continue;
    vIdApi = Numero(p[0], l.coluna);
    SetCaption(l.titulo);
  }
  // Ravex also registers the vehicle and plans routes: those buttons are shown, wide enough for their captions.
  if (vLayout == "X") {
    // Buttons are laid edge to edge with a gap of 2, so their positions follow from the widths:
    // 235, then 235 + 90 + 2 = 327, then 425, then 539. A wider caption needs a change in its
    // width alone.
    int x = 235;
    for (const auto& [b, largura] : {std::pair{btnEnviaCarga, 90}, std::pair{btnEnviaPedidos, 96},
                                     std::pair{btnProcessaRetorno, 112}, std::pair{btnCancelaRota, 100}}) {
      b->SetBounds(x, 20, largura, 28);
      b->SetVisible(true);
      x += largura + 2;
    }
  }
  // Comes last because the driver shown depends on vLayout: CODIGO_MOTORISTA for "P", the entity
  // id for the others.
  CarregaDadosRomaneio();
}

namespace {

// The load list with its orders (one row per order), its vehicle (required) and its driver.
// Documents go to the service as digits: the register keeps them masked.
const char* const kSqlRomaneio =
    "SELECT R.SEQUENCIAL_ROMANEIO, REPLACE(R.PLACA_VEICULO, ' ', '') PLACA_VEICULO, EQ.TIPO_RODADO,"
    " R.CODIGO_VEICULO, TALVO.SO_NUMERO(EM.CPF_CNPJ) CPF_CNPJ_MOTORISTA, COALESCE(F.NOME, R.MOTORISTA_NOME) NOME,"
    " F.ID_ENTIDADE ID_ENTIDADE_MOTORISTA, R.CODIGO_MOTORISTA, COALESCE(R.ID_VIAGEM_TRAFEGUS, '0') ID_VIAGEM_TRAFEGUS,"
    " R.POLYLINE_ROTEIRIZADOR, P.SEQUENCIAL_PEDIDO, COALESCE(P.ROTA_MONITORAMENTO_ID, 0) ROTA_MONITORAMENTO_ID,"
    " CASE WHEN P.ROTA_MONITORAMENTO_ID IS NULL THEN 1 ELSE 0 END ROTA_MONITORAMENTO_PENDENTE"
    " FROM TALVO_VEN.ROMANEIO R JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
    " LEFT JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"
    " LEFT JOIN TALVO_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = F.ID_ENTIDADE"
    " LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
    " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.CODIGO_EMPRESA = :codigo_empresa"
    " ORDER BY P.SEQUENCIAL_PEDIDO";

// The load list's carrier, driver and first delivery assistant.
const char* const kSqlAjudante =
    "SELECT TALVO.SO_NUMERO(EA.CPF_CNPJ) CPF_CNPJ_ENTREGADOR, COALESCE(FA.NOME, R.ENTREGADOR_NOME) ENTREGADOR_NOME,"
    " FA.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR,"
    " CASE WHEN R.CODIGO_ENTREGADOR IS NULL AND R.CODIGO_ENTREGADOR2 IS NULL THEN 0 ELSE 1 END POSSUI_ENTREGADOR"
    " FROM TALVO_VEN.ROMANEIO R LEFT JOIN TALVO_RH.FUNCIONARIO FA ON FA.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR"
    " LEFT JOIN TALVO_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = FA.ID_ENTIDADE"
    " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.CODIGO_EMPRESA = :codigo_empresa";

// The trip of a load list that has outgoing invoices and is not cancelled.
const char* const kSqlInserirViagem =
    "SELECT R.SEQUENCIAL_ROMANEIO VIAG_CODIGO_EXTERNO,"
    " CASE WHEN EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N2 JOIN TALVO_FIN.CLIENTE C2"
    " ON C2.CODIGO_CLIENTE = N2.CODIGO_CLIENTE JOIN TALVO_FIS.EMPRESA E2 ON E2.CODIGO_EMPRESA = N2.CODIGO_EMPRESA"
    " WHERE N2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND COALESCE(N2.SITUACAO, ' ') <> 'C'"
    " AND COALESCE(N2.UF, C2.UF) <> E2.UF) THEN '2' ELSE '1' END VIAG_TTRA_CODIGO,"
    " PR.CODIGO_PGR_PADRAO VIAG_PGPG_CODIGO, TALVO.SO_NUMERO(T.CGC) DOCUMENTO_TRANSPORTADOR, T.RAZAO_SOCIAL,"
    " (SELECT ROUND(SUM(N3.VALOR_TOTAL), 2) FROM TALVO_MAT.NOTA_SAIDA N3"
    " WHERE N3.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND COALESCE(N3.SITUACAO, ' ') <> 'C') VIAG_VALOR_CARGA"
    " FROM TALVO_VEN.ROMANEIO R JOIN TALVO_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
    " LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
    " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND R.CODIGO_EMPRESA = :codigo_empresa"
    " AND COALESCE(R.SITUACAO, ' ') <> 'C' AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N"
    " WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND COALESCE(N.SITUACAO, ' ') <> 'C')";

// The delivery places of the load list: the order's shipment client (else its
// client), the address of its delivery place when it has one; places abroad left out.
std::string SqlLocaisEntrega(bool primeiro) {
  // Builds two variants of one query. Without primeiro it gives one row per client and address,
  // ordered by lowest loading order, with the number joined to the street; with primeiro it gives
  // the first of those rows and leaves the street without its number. Grouping joins orders for
  // the same place, so two orders for one address make one stop.
  const std::string rua =
      "REPLACE(REPLACE(REPLACE(TRIM(COALESCE(LE.ENDERECO, C.ENDERECO)), 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O')";
  const std::string numero = "TRIM(COALESCE(LE.NUMERO, C.NUMERO))";
  return "SELECT C.CODIGO_CLIENTE,"
         " SUBSTR(REPLACE(REPLACE(REPLACE(COALESCE(C.NOME_FANTAZIA, C.RAZAO_SOCIAL), 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O'),"
         " 1, 30) NOME_FANTASIA, " +
         (primeiro ? rua
                   : "CASE WHEN LENGTH(" + rua + " || ',' || " + numero + ") > 50 THEN SUBSTR(" + rua +
                         ", 1, 49 - LENGTH(" + numero + ")) || ',' || " + numero + " ELSE " + rua + " || ',' || " +
                         numero + " END") +
         " ENDERECO, " + numero +
         " NUMERO, SUBSTR(COALESCE(LE.BAIRRO, C.BAIRRO), 1, 30) BAIRRO,"
         " COALESCE(LE.UF, C.UF) ESTADO, REPLACE(REPLACE(REPLACE(COALESCE(LE.CEP, C.CEP), '-', ''), '.', ''), ' ', '') CEP,"
         " SUBSTR(COALESCE(LE.LATITUDE, C.LATITUDE), 1, 10) LATITUDE,"
         " SUBSTR(COALESCE(LE.LONGITUDE, C.LONGITUDE), 1, 10) LONGITUDE,"
         " CI.CODIGO_MUNICIPIO_IBGE, MIN(P.ORDEM_CARREGAMENTO) ORDEM"
         " FROM TALVO_VEN.PEDIDO P"
         " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = COALESCE(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)"
         " LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"
         " LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = COALESCE(LE.CODIGO_CIDADE, C.CODIGO_CIDADE)"
         " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND P.CODIGO_EMPRESA = :codigo_empresa"
         " AND COALESCE(LE.UF, C.UF, ' ') <> 'EX'"
         " GROUP BY C.CODIGO_CLIENTE, C.NOME_FANTAZIA, C.RAZAO_SOCIAL, LE.ENDERECO, C.ENDERECO, LE.NUMERO, C.NUMERO,"
         " LE.BAIRRO, C.BAIRRO, LE.UF, C.UF, LE.CEP, C.CEP, LE.LATITUDE, C.LATITUDE, LE.LONGITUDE, C.LONGITUDE,"
         " CI.CODIGO_MUNICIPIO_IBGE"
         " ORDER BY MIN(P.ORDEM_CARREGAMENTO), C.CODIGO_CLIENTE" +
         std::string(primeiro ? " LIMIT 1" : "");
}

// Authorised CT-e carrying invoices of the load list (of one client, or the first by loading order).
std::string SqlConhecimentos(bool primeiro) {
  // The client filter repeats the COALESCE of the delivery-place query, whose CODIGO_CLIENTE is
  // passed in here; if the two rules differed, a stop would lose its CT-e. With primeiro the
  // :codigo_cliente marker is not in the text, so the caller binds the load list alone. D.NUMERO
  // is text, hence the cast of the invoice number.
  return "SELECT CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO_SERVICO_TOTAL, CT.ID_CTE, MIN(P.ORDEM_CARREGAMENTO) ORDEM"
         " FROM TALVO_FIS.CTE CT JOIN TALVO_FIS.CTE_DOCUMENTO D ON D.ID_CTE = CT.ID_CTE"
         " JOIN TALVO_MAT.NOTA_SAIDA N ON N.CODIGO_EMPRESA = CT.CODIGO_EMPRESA AND D.NUMERO = CAST(N.NOTA_SAIDA AS VARCHAR(20))"
         " JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
         " WHERE CT.SITUACAO = 'A' AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio" +
         std::string(primeiro ? "" : " AND COALESCE(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE) = :codigo_cliente") +
         " GROUP BY CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO_SERVICO_TOTAL, CT.ID_CTE"
         " ORDER BY MIN(P.ORDEM_CARREGAMENTO), CT.ID_CTE" +
         std::string(primeiro ? " LIMIT 1" : "");
}

// Limits the invoices of a CT-e to those of this load list, since one CT-e can also carry others.
// The order is a left join: an invoice without an order still appears, with its order number sent
// as "0".
const char* const kSqlNFeConhecimento =
    "SELECT N.NOTA_SAIDA VNFI_NUMERO, P.NUMERO_PEDIDO VNFI_PEDIDO, N.VALOR_TOTAL VNFI_VALOR"
    " FROM TALVO_FIS.CTE CT JOIN TALVO_FIS.CTE_DOCUMENTO D ON D.ID_CTE = CT.ID_CTE"
    " JOIN TALVO_MAT.NOTA_SAIDA N ON N.CODIGO_EMPRESA = CT.CODIGO_EMPRESA AND D.NUMERO = CAST(N.NOTA_SAIDA AS VARCHAR(20))"
    " LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
    " WHERE CT.ID_CTE = :id_cte AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio ORDER BY N.NOTA_SAIDA";

}  // namespace

// The query returns one row per order, with the load list's own columns repeated, so the first row
// is enough for the header. Its join to the vehicle is required: a load list without a registered
// vehicle gives no row and the labels stay blank.
void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio() {
  const std::vector<Linha> r =
      Linhas(Sessao(), kSqlRomaneio,
             {{"codigo_empresa", vCodigoEmpresa}, {"sequencial_romaneio", static_cast<int64_t>(vSequencialRomaneio)}});
  if (r.empty()) return;
  sequencial_romaneio->SetCaption(Inteiro(Numero(r[0], "SEQUENCIAL_ROMANEIO")));
  id_entidade_motorista->SetCaption(Campo(r[0], vLayout == "P" ? "CODIGO_MOTORISTA" : "ID_ENTIDADE_MOTORISTA"));
  nome->SetCaption(Campo(r[0], "NOME"));
  placa_veiculo->SetCaption(Campo(r[0], "PLACA_VEICULO"));
}

// Reads one column from the row of the lowest order number. With no row it returns false and
// leaves valor untouched; the callers here ignore the result and rely on having passed an empty
// string.
bool TF_IntegracaoMonitoramentoViagens::PrimeiroRomaneio(const char* coluna, std::string& valor) {
  const std::vector<Linha> r =
      Linhas(Sessao(), kSqlRomaneio,
             {{"codigo_empresa", vCodigoEmpresa}, {"sequencial_romaneio", static_cast<int64_t>(vSequencialRomaneio)}});
  if (r.empty()) return false;
  valor = Campo(r[0], coluna);
  return true;
}

// --- Progress lines and the integration log ------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::exibirLog(const std::string& texto, int cor) {
  // An outside log receiver gets the line first. When it answers true the line counts as shown,
  // and the form's own log is left alone.
  if (LogGerenciadorEdocMonitoramento() && LogGerenciadorEdocMonitoramento()(texto, cor)) return;
  QColor c;
  // kDestaque is tested before decoding because it stands for a fixed blue here. Other values
  // carry red in the low byte, green in the next and blue in the third, the Windows order, so 255
  // is pure red.
  if (cor == kDestaque) c = QColor(0, 120, 215);
  else c = QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
  memoRetorno->AddLine(texto, c, cor != 0);
  // Requests block this thread, so pending events are handled here; without that, the progress
  // lines would appear together once the operation had finished.
  QCoreApplication::processEvents();
}

// Joins an API with one of its named resources and returns both as one set; on duplicate names the
// lowest resource id wins. With no match the result keeps its initial values and existe tells the
// caller. nome_recurso comes in upper case, which is why callers compare it with
// Maiusculas(ARecurso).
TParametrosIntegracao TF_IntegracaoMonitoramentoViagens::ParametrosIntegracao(double AIdAPI,
                                                                              const std::string& ARecurso) {
  TParametrosIntegracao p;
  const std::vector<Linha> r = Linhas(
      Sessao(),
      "SELECT A.ID_INTEGRACAO_API, A.NOME, A.DOMINIO, A.USUARIO, A.SENHA, A.TOKEN, UPPER(R.NOME_RECURSO) NOME_RECURSO,"
      " A.URL, R.STORED_PROCEDURE, R.ID_INTEGRACAO_RECURSO, R.PONTEIRO_INTEGRACAO"
      " FROM TALVO_MAT.INTEGRACAO_API A JOIN TALVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API"
      " WHERE A.ID_INTEGRACAO_API = :id_integracao_api AND UPPER(R.NOME_RECURSO) = UPPER(:nome_recurso)"
      " ORDER BY R.ID_INTEGRACAO_RECURSO",
      {{"id_integracao_api", static_cast<int64_t>(AIdAPI)}, {"nome_recurso", ARecurso}});
  if (r.empty()) return p;
  const Linha& l = r[0];
  p.existe = true;
  p.id_integracao_api = Numero(l, "ID_INTEGRACAO_API");
  p.integracao = Campo(l, "NOME");
  p.operador = Apara(Campo(l, "DOMINIO"));
  p.usuario = Apara(Campo(l, "USUARIO"));
  // The password rests scrambled; a damaged one counts as missing.
  if (!RestauraSenhaIntegracao(Campo(l, "SENHA"), p.senha)) p.senha.clear();
  p.token = Apara(Campo(l, "TOKEN"));
  p.nome_recurso = Campo(l, "NOME_RECURSO");
  std::string url = Campo(l, "URL");
  // Drops one closing slash, because the path is appended as it stands: "base/" with "/login"
  // becomes "base/login" and not "base//login". The path therefore has to bring its own leading
  // slash.
  if (!url.empty() && url.back() == '/') url.pop_back();
  p.url = url;
  p.caminho = Campo(l, "STORED_PROCEDURE");
  p.recurso = url + p.caminho;
  p.id_integracao_recurso = Numero(l, "ID_INTEGRACAO_RECURSO");
  p.dataInicial = Campo(l, "PONTEIRO_INTEGRACAO");
  // Remembers the last resource that was found, under which TrataErroBotao files an error when
  // told not to use vRecurso. GravaLogIntegracao comes through here as well, so writing a log row
  // also moves this value.
  recursoAberto_ = ARecurso;
  return p;
}

// Writes one row of the integration log and moves the resource's pointer. status here is the
// outcome to record and may differ from the HTTP status: callers pass 999 for a reply that arrived
// but refused the record, so that the row stays open.
void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(const std::string& recurso, int kind,
                                                           const std::string& identificador,
                                                           const std::string& jsonRetorno,
                                                           const std::string& jsonEnvio, const std::string& chave,
                                                           long status, double idApi) {
  static const char* const kPalavras[] = {"INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"};
  std::string ident = identificador;
  // Kinds 0 to 4 add a word to the identifier: kind 2 turns "BuscarMotorista Romaneio: 15" into
  // "BuscarMotorista Romaneio: 15 CONSULTA". Another kind leaves the identifier alone.
  if (kind >= 0 && kind <= 4) ident = ident.empty() ? kPalavras[kind] : ident + " " + kPalavras[kind];
  const char* situacao = "ERRO DESCONHECIDO";
  // The ranges leave gaps on purpose of the initial text: 0, the 1xx codes and 415 to 499 match
  // none of them and are filed as "ERRO DESCONHECIDO".
  if (status >= 200 && status <= 299) situacao = "Integração Concluida";
  else if (status >= 300 && status <= 414) situacao = "Integração Pendente (Cliente)";
  else if (status >= 500 && status <= 511) situacao = "Integração Pendente (Servidor)";
  else if (status == 999) situacao = "Integração Pendente (Falha)";
  const TParametrosIntegracao p = ParametrosIntegracao(idApi, recurso);
  // The row needs the id of a registered resource, so a name unknown to this API writes nothing
  // and raises nothing. A caller that passes a step's name has to use one that is also registered
  // as a resource.
  if (!p.existe) return;
  // Cuts by characters and not by bytes, so an accented letter at the limit is kept or dropped
  // whole.
  const std::string retorno = Primeiros(jsonRetorno, 2000);
  // Layout "T" files the short result kept in vMsgRetorno, which is why its steps set "Sucesso" or
  // "Falha" before they call this method. Other layouts file the reply itself.
  const std::string mensagem = vLayout == "T" ? vMsgRetorno : retorno;
  db::Connection& c = Sessao();
  const int64_t id = c.NextVal("TALVO_MAT.SQ_INTEGRACAO_LOG");
  c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,"
                " IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO,"
                " DATA_CRIACAO_LOG) VALUES (:id, :recurso, TO_DATE(:agora, 'DD/MM/YYYY HH24:MI:SS'), :ident, :chave,"
                " :situacao, :envio, :retorno, :mensagem, :resolve, TO_DATE(:agora, 'DD/MM/YYYY HH24:MI:SS'))",
                {{"id", id},
                 {"recurso", static_cast<int64_t>(p.id_integracao_recurso)},
                 {"agora", AgoraTexto()},
                 {"ident", ident},
                 {"chave", chave},
                 {"situacao", situacao},
                 {"envio", jsonEnvio},
                 {"retorno", retorno},
                 {"mensagem", mensagem},
                 {"resolve", status >= 200 && status <= 299 ? 0 : 1}});
  // Moves the resource's pointer to now, except for "obterRotas", whose pointer is left as it is.
  // For the login resource this text is what dates the token.
  if (recurso != "obterRotas")
    c.ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :agora"
                  " WHERE ID_INTEGRACAO_RECURSO = :recurso",
                  {{"agora", AgoraTexto()}, {"recurso", static_cast<int64_t>(p.id_integracao_recurso)}});
}

// Turns a 4xx status into an error with advice for the user. Executa hands such replies back
// without raising, so lookups call this right after the request; 5xx replies have already been
// thrown by then and other codes pass through.
void TF_IntegracaoMonitoramentoViagens::TrataStatusHttp(long status) {
  if (status < 400 || status > 499) return;
  if (status == 400 || status == 404) throw ErroMonitoramento("Falha de Comunicação, verifique a URL no Cadastro de API");
  if (status == 401) throw ErroMonitoramento("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
  if (status == 403) throw ErroMonitoramento("Falha de Comunicação, verifique as regras de Acesso a Internet");
  throw ErroMonitoramento("Falha de Comunicação");
}

// Replaces whatever went wrong in drawing the number by a message that names the sequence, so the
// database's own text is not passed on.
double TF_IntegracaoMonitoramentoViagens::Sequence(const std::string& ANome_Sequence) {
  const std::string nomeSeq = Apara(ANome_Sequence);
  try {
    return static_cast<double>(Sessao().NextVal(nomeSeq));
  } catch (const std::exception&) {
    throw std::runtime_error("Sequence " + nomeSeq + " não existe!");
  }
}

// Fills the record that TrataErroBotao later reads; it neither shows nor throws anything. The last
// call wins, so a step that records a failure and then lets an outer step catch it may see its
// record replaced.
void TF_IntegracaoMonitoramentoViagens::Falha(long status, const std::string& recurso, const std::string& envio,
                                              const std::string& identificador) {
  vStatusCode = status;
  vRecurso = recurso;
  vJsonEnvio = envio;
  vIdentificador = identificador;
}

// --- Authentication and the request pattern ------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Executando Autenticação", kPreto);
  const TParametrosIntegracao p = ParametrosIntegracao(AIdAPI, ARecurso);
  if (p.usuario.empty() || p.senha.empty()) {
    Falha(999, "Authenticate", "", "Autenticação Pendente");
    exibirLog(kLoginNaoParametrizado, kVermelho);
    vErro = true;
  }
  // Runs even if the check above has failed. A resource that is not registered comes back with
  // empty fields and fails both checks, so the user reads both lines before the abort below.
  if (p.nome_recurso != Maiusculas(ARecurso)) {
    Falha(999, "Authenticate", "", "Recurso Pendente");
    exibirLog("Atenção, recurso " + ARecurso + " não parametrizado na API " + Inteiro(AIdAPI) +
                  ", verifique no console de Integração.",
              kVermelho);
    vErro = true;
  }
  if (vErro) ui::Abort();
  if (vLayout == "T") {
    // Basic authentication needs no login request: user and password are held here and go with
    // each later request of layout "T".
    autenticador_ = Autenticador::Basico;
    authUsuario_ = p.usuario;
    authSenha_ = p.senha;
    return true;
  }
  if (vLayout == "A") {
    // Layout "A" sends nothing from here either. The resource found is kept for OperacaoApisul,
    // which takes token, URL and API id from it, so this has to run before the Apisul button is
    // clicked.
    integracaoApisul_ = p;
    return true;
  }
  // Bearer token: the stored one while it lives (120 minutes from the login resource's pointer).
  std::time_t ponteiro = 0;
  // The pointer is the time at which the token was logged. With 10/05/2024 08:00:00 the stored
  // token serves up to and including 10:00:00; one second later, or with a pointer that cannot be
  // read, a new one is requested.
  if (!p.token.empty() && LeDataHora(p.dataInicial, ponteiro) && agora() <= ponteiro + 120 * 60) {
    accessToken = p.token;
    autenticador_ = Autenticador::Portador;
    return true;
  }
  // Two bodies are built side by side: corpo goes to the service, corpoLog is the same text with
  // the password left blank. The log and the failure record get corpoLog, and a new login format
  // must keep the pair.
  std::string corpo, corpoLog, contentType, membro;
  if (vLayout == "X") {
    // User and password are encoded because a "&" or "=" inside them would otherwise end the form
    // field early.
    const std::string u = net::EncodeQueryValue(p.usuario);
    corpo = "password=" + net::EncodeQueryValue(p.senha) + "&username=" + u + "&grant_type=password";
    corpoLog = "password=&username=" + u + "&grant_type=password";
    contentType = "application/x-www-form-urlencoded";
    membro = "access_token";
  } else {
    Json j;
    j["operationCode"] = p.operador;
    j["userCode"] = p.usuario;
    j["uuid"] = p.senha;
    corpo = j.dump();
    j["uuid"] = "";
    corpoLog = j.dump();
    contentType = "application/json";
    membro = "token";
  }
  // Cleared before the login, or Executa would add the header with the expired token of an earlier
  // operation.
  autenticador_ = Autenticador::Nenhum;
  Resposta r;
  std::string token;
  try {
    // A 4xx reply does not throw; it simply lacks the token member and falls into the same failure
    // path as a thrown error. Parsing without exceptions lets an HTML reply end there too.
    r = Executa("POST", p.recurso, corpo, contentType);
    const Json j = Json::parse(r.texto, nullptr, false);
    if (!j.is_discarded() && j.is_object() && j.contains(membro) && j[membro].is_string())
      token = j[membro].get<std::string>();
  } catch (const net::HttpError& e) {
    // A 5xx reply fails the renewal; its status goes to the failure record.
    r.status = e.status();
    token.clear();
  } catch (const std::exception&) {
    token.clear();
  }
  // After a 5xx reply r.texto is empty because Executa threw, but the body was kept in
  // ultimaResposta_ beforehand. The token is blanked in the copy, so it does not reach the log.
  const std::string respostaLog = SemToken(r.texto.empty() ? ultimaResposta_ : r.texto, membro.c_str());
  if (token.empty()) {
    Falha(r.status, "Authenticate", corpoLog, "Validação Token Pendente");
    exibirLog("Erro ao executar " + respostaLog, kVermelho);
    vErro = true;
    // Logged as 999 whatever the HTTP status was, so a 200 reply without a token is still filed as
    // a pending failure.
    GravaLogIntegracao(ARecurso, 0, "Atualização Token Falha", respostaLog, corpoLog, Romaneio(), 999, AIdAPI);
    return false;
  }
  accessToken = token;
  Sessao().ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = :token WHERE ID_INTEGRACAO_API = :id",
                       {{"token", token}, {"id", static_cast<int64_t>(p.id_integracao_api)}});
  // Besides the log row, this call moves the login resource's pointer to now, and the 120 minutes
  // of the token just stored are counted from there.
  GravaLogIntegracao(ARecurso, 0, "Atualização Token", respostaLog, corpoLog, Romaneio(), r.status, AIdAPI);
  autenticador_ = Autenticador::Portador;
  return true;
}

// Opens the resource of one step and aborts at the first thing missing. passo and envio go into
// the failure record, so the log row made by the button names the step that stopped and what it
// was about to send.
TParametrosIntegracao TF_IntegracaoMonitoramentoViagens::RecursoDoPasso(double AIdAPI, const std::string& ARecurso,
                                                                        const std::string& passo,
                                                                        const std::string& envio) {
  const TParametrosIntegracao p = ParametrosIntegracao(AIdAPI, ARecurso);
  if (p.usuario.empty() || p.senha.empty()) {
    Falha(999, passo, envio, "Autenticação Pendente");
    exibirLog(kLoginNaoParametrizado, kVermelho);
    ui::Abort();
  }
  if (p.nome_recurso != Maiusculas(ARecurso)) {
    Falha(999, passo, envio, "Recurso Pendente");
    exibirLog("Atenção, recurso " + ARecurso + " não parametrizado na API " + Inteiro(AIdAPI) +
                  ", verifique no console de Integração.",
              kVermelho);
    ui::Abort();
  }
  return p;
}

TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::Executa(const std::string& metodo,
                                                                                      const std::string& url,
                                                                                      const std::string& corpo,
                                                                                      const std::string& contentType) {
  // Emptied before the request, so that a failure without a reply leaves it empty; error lines use
  // that to fall back on the exception's own text instead of showing the reply of an earlier call.
  ultimaResposta_.clear();
  net::HttpRequest req;
  req.method = metodo;
  req.url = url;
  req.body = corpo;
  req.headers.push_back({"Content-Type", contentType});
  if (vLayout == "T" && !codigoAppTrafegus.empty()) req.headers.push_back({"X-App-Trafegus", codigoAppTrafegus});
  // The kind of authentication comes from the last Autenticacao call, so a request made before it
  // would go out with whatever that member still holds.
  if (autenticador_ == Autenticador::Basico) {
    req.user = authUsuario_;
    req.password = authSenha_;
  } else if (autenticador_ == Autenticador::Portador) {
    req.headers.push_back({"Authorization", "Bearer " + accessToken});
  }
  req.caFile = caFile;
  req.totalTimeoutMs = 30000;
  req.followRedirects = true;
  // Sending does not raise on error codes; the rule is applied below, after the body has been
  // kept. Callers therefore see 4xx as an ordinary reply whose status they must check, and 500 or
  // above as net::HttpError.
  req.raiseOnHttpError = false;
  const net::HttpResponse r = net::Send(req);
  ultimaResposta_ = r.body;
  if (r.status >= 500) throw net::HttpError(r.statusLine.empty() ? "Erro do servidor" : r.statusLine, r.status, r.body);
  return {r.status, r.body};
}

// Hands status and text back through its parameters also when the reply is an error, because the
// caller's catch block cannot see a Resposta declared inside its try. If no HTTP reply came, both
// keep what the caller put there, 0 and an empty text.
TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::Busca(const std::string& url, long& status,
                                                                                   std::string& texto) {
  Resposta r;
  try {
    r = Executa("GET", url, "{}");
  } catch (const net::HttpError& e) {
    status = e.status();
    texto = ultimaResposta_.empty() ? e.what() : ultimaResposta_;
    throw;
  }
  status = r.status;
  texto = r.texto;
  return r;
}

// --- Validation and the operations -----------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(double, const std::string& AIntegracao) {
  const db::Params chave = {{"codigo_empresa", vCodigoEmpresa},
                            {"sequencial_romaneio", static_cast<int64_t>(vSequencialRomaneio)}};
  const std::vector<Linha> st = Linhas(Sessao(),
                                       "SELECT COALESCE(STATUS_MONITORAMENTO, '0') STATUS_MONITORAMENTO"
                                       " FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
                                       chave);
  // A load list that is not found and one with a null status both count as "0", not sent yet.
  const std::string status = st.empty() ? "0" : Apara(Campo(st[0], "STATUS_MONITORAMENTO"));
  // Kept for OperacaoResolve and OperacaoCancela, which choose their step by the same status that
  // was validated here and do not read it again.
  statusValidado_ = status;
  const std::vector<Linha> par = Linhas(Sessao(),
                                        "SELECT ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO,"
                                        " ID_API_RAVEX FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa",
                                        chave);
  const auto nulo = [&](const char* coluna) { return par.empty() || Campo(par[0], coluna).empty(); };
  bool ok = true;
  const auto falha = [&](const std::string& linha, const std::string& recurso, const std::string& identificador) {
    exibirLog(linha, kVermelho);
    Falha(999, recurso, "", identificador);
    vErro = true;
    ok = false;
  };
  // The action is recognised by the text LimpaRegistro stored, so renaming a button's action there
  // without changing it here would switch its rules off silently.
  const bool envia = actionButton == "Envia", resolve = actionButton == "Resolve", cancela = actionButton == "Cancela";
  const std::string rom = Romaneio();
  const bool P = AIntegracao == "P", T = AIntegracao == "T";
  if (P) {
    if (nulo("ID_API_CARGA_PATHFIND")) falha(kApiNaoParametrizada, "Parametrização", "API não encontrada");
    else {
      double n = 0;
      // For "P" status 3 means released, and a release is what gets undone, so cancelling needs
      // exactly that state. The status is compared as a number, so "03" would count as well.
      if (cancela && !(db::TryStrToFloat(status, n) && n == 3))
        falha("Atenção viagem não liberada!", "Validação Romaneio ", "Viagem não liberada");
    }
  }
  if (AIntegracao == "X" && nulo("ID_API_RAVEX")) falha(kApiNaoParametrizada, "Parametrização", "API não encontrada");
  if (T) {
    if (nulo("ID_API_CARGA_TRAFEGUS")) falha(kApiNaoParametrizada, "Parametrização", "API não encontrada");
    else if (nulo("CODIGO_PGR_PADRAO"))
      falha("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
            "Parâmetros Comerciais, aba Sistema Monitoramento",
            "Parametrização", "Código PGR Padrão não encontrada");
    if (status == "1" && envia) falha("Atenção Viagem Agendada, utilize a opção resolve!", "Validação Romaneio Trafegus", rom);
    if (status == "3" && cancela) falha("Atenção, Viagem Cancelada", "Validação Romaneio Trafegus", rom);
  }
  // The status numbers are shared but do not mean the same: 3 is a released trip for "P" and a
  // cancelled one for "T", hence the two texts. Both refuse a second send at 2 and a resolve at 0.
  if (P || T) {
    const std::string recurso = P ? "Validação Romaneio Pathfind" : "Validação Romaneio Trafegus";
    if (status == "0" && resolve) falha("Atenção, viagem não enviada, utilize o botão Envia", recurso, rom);
    if (status == "3" && (envia || resolve)) falha(P ? "Viagem Liberada" : "Atenção Viagem Cancelada", recurso, rom);
    if (status == "2" && envia)
      falha(P ? "Viagem em Liberação, utilize a opção Resolve" : "Atenção Viagem Enviada!", recurso, rom);
  }
  // Runs when nothing failed before. Every order needs a route id, and the lowest order number
  // without one is named; after that one order with a point of interest is enough, since
  // ConfirmarCarregamento sends the list of those it finds.
  if (P && ok) {
    const std::vector<Linha> semRota = Linhas(
        Sessao(),
        "SELECT P.SEQUENCIAL_PEDIDO, P.ROTA_MONITORAMENTO_ID FROM TALVO_VEN.PEDIDO P"
        " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND P.ROTA_MONITORAMENTO_ID IS NULL"
        " ORDER BY P.SEQUENCIAL_PEDIDO",
        chave);
    if (!semRota.empty()) {
      falha("Atenção, pedido " + Inteiro(Numero(semRota[0], "SEQUENCIAL_PEDIDO")) +
                " não possui id de monitoramento informado ",
            "Validação Romaneio", "Pedido sem id de monitoramento");
    } else {
      const std::vector<Linha> pois = Linhas(Sessao(),
                                             "SELECT DISTINCT P.ROTA_MONITORAMENTO_POI, P.ROTA_MONITORAMENTO_ID"
                                             " FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"
                                             " AND P.ROTA_MONITORAMENTO_POI IS NOT NULL",
                                             chave);
      if (pois.empty())
        falha("Atenção, pedido  não possui poi de monitoramento informado ", "Validação Romaneio",
              "Pedido sem poi de monitoramento");
    }
  }
  return ok;
}

// Runs the whole send for a layout. The return value is an empty text in every case; the result
// shows in vErro, in the load list's status and, for "T", in vViagemFaturada.
std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const std::string& AIntegracao) {
  vErro = false;
  vViagemFaturada = false;
  if (AIntegracao == "A") {
    if (!FabricaMonitoramentoApisulForm()) {
      exibirLog(TextoFuncaoNaoDisponivel("Integração ApisulLog"), kVermelho);
      return {};
    }
    // Login comes first because the click below ends in OperacaoApisul, which reads the resource
    // kept by this call.
    if (!Autenticacao(AIdAPI, "SMP")) return {};
    btnApisulEnvia->Click();
    return {};
  }
  if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
  if (!Autenticacao(AIdAPI, "Authenticate")) return {};
  if (AIntegracao == "P") {
    exibirLog("Integração Monitoramento de Viagens..", kPreto);
    // ConfirmarCarregamento returns true or leaves by an abort, so the release is requested just
    // for a confirmed loading, with the status already at "1".
    if (ConfirmarCarregamento(AIdAPI, "confirmarCarregamento")) LiberarViagem(AIdAPI, "consultarliberacaoViagem");
  } else if (AIntegracao == "T") {
    // The trip body names vehicle, driver and carrier by plate and document, so these are looked
    // up, and registered if unknown, before the trip is sent. A step returns true even when the
    // service refused a registration; vErro is what stops the chain, so it has to be tested along
    // with the result.
    if (!BuscarVeiculoTrafegus(AIdAPI, "BuscarVeiculo")) return {};
    if (!vErro && !BuscarMotorista(AIdAPI, "BuscarMotorista")) return {};
    if (!vErro) {
      const std::vector<Linha> a = Linhas(Sessao(), kSqlAjudante,
                                          {{"codigo_empresa", vCodigoEmpresa},
                                           {"sequencial_romaneio", static_cast<int64_t>(vSequencialRomaneio)}});
      // The helper step runs just for load lists that name a delivery assistant; without one the
      // chain goes straight to the carrier.
      if (!a.empty() && Numero(a[0], "POSSUI_ENTREGADOR") == 1 && !BuscarAjudante(AIdAPI, "BuscarAjudante")) return {};
    }
    if (!vErro && !BuscarTransportador(AIdAPI, "BuscarTransportador")) return {};
    if (!vErro && !InserirViagem(AIdAPI, "InserirViagem")) return {};
    if (!vErro) AtualizarViagem(AIdAPI, "AtualizarViagem");
  } else if (AIntegracao == "X") {
    ravex::EnviaViagemFaturada(*this, AIdAPI);
  }
  return {};
}

// Takes an unfinished trip one step further. For "P" status 1 asks for the release and 2 asks
// whether it has been granted; for "T" status 1 makes the inserted trip effective. Other states of
// these layouts, and layout "X", do nothing after the login.
std::string TF_IntegracaoMonitoramentoViagens::OperacaoResolve(double AIdAPI, const std::string& AIntegracao) {
  vErro = false;
  if (AIntegracao == "A") {
    if (!FabricaMonitoramentoApisulForm()) {
      exibirLog(TextoFuncaoNaoDisponivel("Integração ApisulLog"), kVermelho);
      return {};
    }
    if (!Autenticacao(AIdAPI, "SMP")) return {};
    btnApisulBusca->Click();
    return {};
  }
  if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
  if (!Autenticacao(AIdAPI, "Authenticate")) return {};
  const std::string estado = statusValidado_;
  if (AIntegracao == "P") {
    if (estado == "1") LiberarViagem(AIdAPI, "liberarViagem");
    else if (estado == "2") ConsultarLiberacaoViagem(AIdAPI, "consultaliberacaoViagem");
  } else if (AIntegracao == "T") {
    if (estado == "1") AtualizarViagem(AIdAPI, "AtualizarViagem");
  }
  return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoCancela(double AIdAPI, const std::string& AIntegracao) {
  vErro = false;
  if (AIntegracao == "A") {
    if (!FabricaMonitoramentoApisulForm()) {
      exibirLog(TextoFuncaoNaoDisponivel("Integração ApisulLog"), kVermelho);
      return {};
    }
    if (!Autenticacao(AIdAPI, "SMP")) return {};
    btnApisulCancela->Click();
    return {};
  }
  if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
  if (!Autenticacao(AIdAPI, "Authenticate")) return {};
  const std::string estado = statusValidado_;
  // Layout "P" needs no status test here because validation already demanded 3. For "T" a trip in
  // state 1 or 2 is cancelled, while state 0 falls through without a request, there being no trip
  // to cancel.
  if (AIntegracao == "P") ReverterLiberacaoViagem(AIdAPI, "reverterliberacaoViagem");
  else if (AIntegracao == "T" && (estado == "1" || estado == "2")) CancelarViagem(AIdAPI, "cancelarViagem");
  else if (AIntegracao == "X") ravex::cancelarViagemFaturada(*this, AIdAPI, "cancelarViagemFaturada");
  return {};
}

// Offered for layout "X"; another layout returns before validation and login, leaving no line in
// the log.
std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(double AIdAPI, const std::string& AIntegracao) {
  vErro = false;
  if (AIntegracao != "X") return {};
  if (!ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
  if (!Autenticacao(AIdAPI, "Authenticate")) return {};
  ravex::EnviaCarga(*this, AIdAPI);
  return {};
}

// --- Buttons ----------------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::TrataErroBotao(const std::exception& e, bool traduz, bool vermelho,
                                                       bool recursoDoErro, bool traduz404) {
  std::string mensagem = e.what();
  // ui::Abort is recognised by its message. The step has shown its reason before aborting, so with
  // translation on the text is blanked, unless the recorded status has advice of its own: an abort
  // after a 401 still shows the line about credentials.
  const bool abortado = Maiusculas(mensagem) == "OPERATION ABORTED";
  if (traduz) {
    if ((vStatusCode == 404 && traduz404) || vStatusCode == 400) mensagem = "Falha de Comunicação, verifique a URL no Cadastro de API";
    else if (vStatusCode == 403) mensagem = "Falha de Comunicação, verifique as regras de Acesso a Internet";
    else if (vStatusCode == 401) mensagem = "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
    else if (abortado) mensagem.clear();
  }
  vJsonRetorno = mensagem;
  exibirLog(vJsonRetorno, vermelho ? kVermelho : kPreto);
  GravaLogIntegracao(recursoDoErro ? vRecurso : recursoAberto_, 0, vIdentificador, vJsonRetorno, vJsonEnvio, Romaneio(),
                     vStatusCode, vIdApi);
}

namespace {
// What every operation starts from: the failure record of an earlier one is gone.
void LimpaRegistro(TF_IntegracaoMonitoramentoViagens& f, const char* acao) {
  // This text is compared in ValidaParametrizacao, where "Envia", "Resolve" and "Cancela" select
  // rules. The rest of the record is emptied so that an error thrown before the first Falha is not
  // logged with the data of an earlier click.
  f.actionButton = acao;
  f.vRecurso.clear();
  f.vJsonEnvio.clear();
  f.vJsonRetorno.clear();
  f.vIdentificador.clear();
  f.vStatusCode = 0;
  f.vMsgRetorno.clear();
}
}  // namespace

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(ui::Component*) {
  LimpaRegistro(*this, "Envia");
  try {
    OperacaoEnvia(vIdApi, vLayout);
  } catch (const std::exception& e) {
    TrataErroBotao(e, true, true, true);
  }
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(ui::Component*) {
  LimpaRegistro(*this, "Resolve");
  try {
    OperacaoResolve(vIdApi, vLayout);
  } catch (const std::exception& e) {
    // With the three flags off the exception's text is shown as it is, in black, and filed under
    // the last resource opened instead of the step in vRecurso.
    TrataErroBotao(e, false, false, false);
  }
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(ui::Component*) {
  // Asked before anything is touched, so answering no also leaves the failure record of the
  // previous operation in place.
  if (ui::MessageDlg("Atenção! Confirma o cancelamento?!", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  LimpaRegistro(*this, "Cancela");
  try {
    OperacaoCancela(vIdApi, vLayout);
  } catch (const std::exception& e) {
    TrataErroBotao(e, false, false, false);
  }
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(ui::Component*) {
  LimpaRegistro(*this, "Envia Carga");
  try {
    OperacaoEnviaCarga(vIdApi, vLayout);
  } catch (const std::exception& e) {
    // Status 404 is left out of the translation here and keeps the text of the error itself; 400,
    // 401 and 403 still get the general advice.
    TrataErroBotao(e, true, true, false, false);
  }
}

// Hands over to the route planner's helper after the parameter check, which for layout "X" asks
// just for ID_API_RAVEX. The next two operations follow the same pattern with their own helper.
std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(double AIdAPI, const std::string& AIntegracao) {
  vErro = false;
  if (AIntegracao != "X" || !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
  RavexEnviaPedidos(*this);
  return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(double AIdAPI,
                                                                           const std::string& AIntegracao) {
  vErro = false;
  if (AIntegracao != "X" || !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
  RavexProcessaRetorno(*this);
  return {};
}

std::string TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(double AIdAPI,
                                                                                const std::string& AIntegracao) {
  vErro = false;
  if (AIntegracao != "X" || !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
  RavexCancelaRotas(*this);
  return {};
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(ui::Component*) {
  LimpaRegistro(*this, "Envia Pedido");
  try {
    OperacaoEnviaPedido(vIdApi, vLayout);
  } catch (const std::exception& e) {
    TrataErroBotao(e, false, false, false);
  }
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(ui::Component*) {
  LimpaRegistro(*this, "Processa Retorno");
  try {
    OperacaoRoteirizadorRetorno(vIdApi, vLayout);
  } catch (const std::exception& e) {
    TrataErroBotao(e, false, false, false);
  }
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(ui::Component*) {
  LimpaRegistro(*this, "Cancela Rota");
  try {
    OperacaoRoteirizadorCancelaRotas(vIdApi, vLayout);
  } catch (const std::exception& e) {
    TrataErroBotao(e, false, false, false);
  }
}

void TF_IntegracaoMonitoramentoViagens::OperacaoApisul(const char* operacao) {
  if (!FabricaMonitoramentoApisulForm()) {
    exibirLog(TextoFuncaoNaoDisponivel("Integração ApisulLog"), kVermelho);
    return;
  }
  // The Apisul form is created on first use and kept, so later clicks work on the same object. The
  // factory has to be tested first because that module may not be registered.
  if (!apisul_) apisul_ = FabricaMonitoramentoApisulForm()();
  // Carries what the Apisul form needs, so it has no need to know this class. The context is a
  // local and gravaLog holds a reference to it: the callbacks are valid until this method returns
  // and must not be stored for later.
  ContextoApisul c;
  c.banco = &Sessao();
  c.codigoEmpresa = vCodigoEmpresa;
  c.sequencialRomaneio = vSequencialRomaneio;
  c.token = integracaoApisul_.token;
  c.url = integracaoApisul_.recurso;
  c.idIntegracaoApi = integracaoApisul_.id_integracao_api;
  c.nomeRecurso = integracaoApisul_.nome_recurso;
  c.caFile = caFile;
  c.exibirLog = [this](const std::string& t, int cor) { exibirLog(t, cor); };
  c.textoLog = [this] {
    std::string t;
    // Joins the lines of the form's own log with Windows line ends. Lines taken by an outside
    // receiver in exibirLog are not among them.
    for (const std::string& l : memoRetorno->Lines()) t += l + "\r\n";
    return t;
  };
  c.capturaRequisicao = [this](const std::string& r) { mmRequest->SetText(r); };
  c.gravaLog = [this, &c](const std::string& prefixo, long status, const std::string& enviado,
                          const std::string& retorno) {
    // The row is filed under the resource and API that the context holds at the moment of the
    // call, as c is captured by reference.
    GravaLogIntegracao(c.nomeRecurso, 0, prefixo, retorno, enviado, Romaneio(), status, c.idIntegracaoApi);
  };
  const std::string op = operacao;
  if (op == "Envia") apisul_->InsereSMP(c);
  else if (op == "Busca") apisul_->ConsultaSMP(c);
  else apisul_->CancelaSMP(c);
}

void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick(ui::Component*) { OperacaoApisul("Envia"); }
void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick(ui::Component*) { OperacaoApisul("Busca"); }
void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick(ui::Component*) { OperacaoApisul("Cancela"); }

// --- Order checks ------------------------------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::PedidoForaDaEmpresa(int empresa, double pedido) {
  // Selecting the constant 1 makes null mean "no such row". The three order checks share this
  // form, and in each true means that the order has to be refused, with the reason already shown.
  const bool fora = Sessao()
                        .QueryValue("SELECT 1 FROM TALVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = :e AND NUMERO_PEDIDO = :p",
                                    {{"e", empresa}, {"p", static_cast<int64_t>(pedido)}})
                        .IsNull();
  if (fora) exibirLog("Pedido não é da empresa corrente", kVermelho);
  return fora;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoVinculadoRomaneio(int empresa, double pedido) {
  const bool vinculado =
      !Sessao()
           .QueryValue("SELECT 1 FROM TALVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = :e AND NUMERO_PEDIDO = :p"
                       " AND SEQUENCIAL_ROMANEIO IS NOT NULL",
                       {{"e", empresa}, {"p", static_cast<int64_t>(pedido)}})
           .IsNull();
  if (vinculado) exibirLog("Pedido já está vinculado a um romaneio", kVermelho);
  return vinculado;
}

bool TF_IntegracaoMonitoramentoViagens::PedidoCancelado(int empresa, double pedido, double romaneio) {
  const bool cancelado =
      !Sessao()
           .QueryValue("SELECT 1 FROM TALVO_VEN.PEDIDO WHERE CODIGO_EMPRESA = :e AND NUMERO_PEDIDO = :p"
                       " AND SITUACAO IN ('C', 'R')",
                       {{"e", empresa}, {"p", static_cast<int64_t>(pedido)}})
           .IsNull();
  if (cancelado)
    exibirLog("O Pedido " + Inteiro(pedido) + " está cancelado e não será vinculado ao Romaneio " + Inteiro(romaneio),
              kVermelho);
  return cancelado;
}

// --- Pathfind --------------------------------------------------------------------------------------

void TF_IntegracaoMonitoramentoViagens::AtualizaStatus(const std::string& status) {
  // Moves the load list along its states. For "P": "1" loading confirmed, "2" release requested,
  // "3" released, and back to "0" when the release is undone. For "T": "1" inserted (written by
  // InserirViagem along with the trip id), "2" effective, "3" cancelled. ValidaParametrizacao and
  // OperacaoResolve read these values.
  Sessao().ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s WHERE SEQUENCIAL_ROMANEIO = :r",
                       {{"s", status}, {"r", static_cast<int64_t>(vSequencialRomaneio)}});
}

namespace {
std::string RotaUrl(std::string recurso, const std::string& rota) {
  // The registered path holds the marker ":idRoute", so "/routes/:idRoute/release" with route 57
  // becomes "/routes/57/release".
  recurso = ravex::Substitui(recurso, ":idRoute", rota);
  return recurso;
}
std::string StatusDoCorpo(const std::string& texto) {
  const Json j = Json::parse(texto, nullptr, false);
  // A reply without a status is thrown with its whole text as the message, so it takes the
  // caller's failure path. A status that is not a string is returned in its JSON form, a number 5
  // as "5".
  if (j.is_discarded() || !j.is_object() || !j.contains("status")) throw std::runtime_error(texto);
  return j["status"].is_string() ? j["status"].get<std::string>() : j["status"].dump();
}
}  // namespace

bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Enviando Carregamento dos Pedidos", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "confirmarCarregamento");
  const std::vector<Linha> pois = Linhas(Sessao(),
                                         "SELECT DISTINCT P.ROTA_MONITORAMENTO_POI, P.ROTA_MONITORAMENTO_ID"
                                         " FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"
                                         " AND P.ROTA_MONITORAMENTO_POI IS NOT NULL ORDER BY P.ROTA_MONITORAMENTO_POI",
                                         {{"sequencial_romaneio", static_cast<int64_t>(vSequencialRomaneio)}});
  // The body is an array with one route, as in [{"idRoute":"57","pois":["A","B"]}]. The route id
  // is taken from the first row, so the orders of the load list are treated as belonging to one
  // route.
  Json objeto;
  objeto["idRoute"] = pois.empty() ? std::string() : Inteiro(Numero(pois[0], "ROTA_MONITORAMENTO_ID"));
  objeto["pois"] = Json::array();
  for (const Linha& l : pois) objeto["pois"].push_back(Campo(l, "ROTA_MONITORAMENTO_POI"));
  const std::string corpo = Json::array({objeto}).dump();
  Resposta r;
  try {
    r = Executa("POST", p.recurso, corpo);
  } catch (const net::HttpError& e) {
    // Brings a 5xx reply into the same variables as a 4xx one, so one failure path below serves
    // both. Errors of another type go up to the button.
    r.status = e.status();
    r.texto = e.body().empty() ? e.what() : e.body();
  }
  // Status 200 and nothing else confirms the loading. The load list moves to "1" before the log is
  // written, and the caller goes on to request the release.
  if (r.status == 200) {
    vStatusCode = 200;
    AtualizaStatus("1");
    GravaLogIntegracao(ARecurso, 0, "Confirmação de Careregamento Concluído", r.texto, corpo, Romaneio(), 200, AIdAPI);
    exibirLog("Carregamento de Pedidos confirmado", kVerde);
    return true;
  }
  // The record is set before the abort because the log row for this failure is written by the
  // button's catch, out of these values.
  Falha(r.status, "confirmarCarregamento", corpo, "Confirmação de Careregamento Pendente");
  exibirLog("Atenção! Falha na Confirmação do Carregamento de Pedidos - " + r.texto + ", verique no console de integração",
            kVermelho);
  ui::Abort();
}

bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Enviando Liberação de Viagem", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "LiberarViagem");
  std::string rota;
  PrimeiroRomaneio("ROTA_MONITORAMENTO_ID", rota);
  // The route id passes through a number to come out as plain digits. Without a row for the load
  // list the text is empty and the URL carries 0.
  const std::string url = RotaUrl(p.recurso, Inteiro(LeNumero(rota)));
  Resposta r;
  try {
    r = Executa("POST", url, "{}");
  } catch (const net::HttpError& e) {
    r.status = e.status();
    r.texto = e.body().empty() ? e.what() : e.body();
  }
  // The service answers 202 when it has taken the request in, not when the trip is released. So
  // the state becomes "2", and it takes a later Resolve, through ConsultarLiberacaoViagem, to
  // reach "3".
  if (r.status == 202) {
    vStatusCode = 202;
    AtualizaStatus("2");
    exibirLog("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada pelo sistema "
              "de monitoramento",
              kDestaque);
    GravaLogIntegracao(ARecurso, 0, "Liberação de Viagem Concluído", r.texto, url, Romaneio(), 202, AIdAPI);
    return true;
  }
  Falha(r.status, "confirmarCarregamento", "Apenas url: " + url, "Liberação de Viagem Pendente");
  exibirLog("Atenção! Falha na Liberação da Viagem - " + r.texto, kVermelho);
  ui::Abort();
}

bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Consultando Liberação de Viagem", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "ConsultarLiberacaoViagem");
  std::string rota;
  PrimeiroRomaneio("ROTA_MONITORAMENTO_ID", rota);
  const std::string url = RotaUrl(p.recurso, Inteiro(LeNumero(rota)));
  Resposta r;
  try {
    r = Executa("GET", url, "{}");
    // "DONE" is the one answer that releases the trip. Another status just shows that it is
    // pending and changes nothing, so the user can press Resolve again.
    if (StatusDoCorpo(r.texto) == "DONE") {
      vStatusCode = r.status;
      AtualizaStatus("3");
      exibirLog("Processo de Liberação de Viagem Concluído", kVerde);
      GravaLogIntegracao(ARecurso, 0, "Processo de Liberação de Viagem Concluído", r.texto, url, Romaneio(), r.status,
                         AIdAPI);
    } else {
      exibirLog("Processo de Liberação Viagem pendente no Pathfind", kDestaque);
    }
    return true;
  } catch (const std::exception& e) {
    // The catch covers two cases: a failed request, whose status sits in the exception, and a
    // reply that came but had no readable status, where r.status already holds the HTTP code.
    const net::HttpError* h = dynamic_cast<const net::HttpError*>(&e);
    Falha(h ? h->status() : r.status, "confirmarCarregamento", "Apenas url: " + url,
          "Processo de Liberação de Viagem Pendente");
    exibirLog("Atenção! Falha na Liberação da Viagem - " + (ultimaResposta_.empty() ? std::string(e.what()) : ultimaResposta_),
              kVermelho);
  }
  ui::Abort();
}

bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Cancelando Liberação de Viagem", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "ReverterLiberacaoViagem");
  std::string rota;
  PrimeiroRomaneio("ROTA_MONITORAMENTO_ID", rota);
  const std::string url = RotaUrl(p.recurso, Inteiro(LeNumero(rota)));
  Resposta r;
  try {
    r = Executa("POST", url, "{}");
    // "REVERTED" puts the load list back to "0", from which Envia is accepted again. Another
    // answer is shown and leaves the status where it was.
    if (StatusDoCorpo(r.texto) == "REVERTED") {
      vStatusCode = r.status;
      AtualizaStatus("0");
      exibirLog("Liberação de Viagem Cancelada", kVerde);
      GravaLogIntegracao(ARecurso, 0, "Processo de Cancelamento da Liberação de Viagem Concluído", r.texto, url,
                         Romaneio(), r.status, AIdAPI);
    } else {
      exibirLog("statuscode: " + std::to_string(r.status) + " error: " + r.texto, kVermelho);
    }
    return true;
  } catch (const std::exception& e) {
    const net::HttpError* h = dynamic_cast<const net::HttpError*>(&e);
    Falha(h ? h->status() : r.status, "confirmarCarregamento", "Apenas url: " + url,
          "Processo de Cancelamento da Liberação de Viagem Pendente");
    exibirLog("Atenção! Falha no Cancelamento da Liberação da Viagem - " +
                  (ultimaResposta_.empty() ? std::string(e.what()) : ultimaResposta_),
              kVermelho);
    // Returns false and does not abort, so the button's catch does not run: the failure stays on
    // the screen and in the record, without a row in the integration log.
    return false;
  }
}

// --- Trafegus ----------------------------------------------------------------------------------------

namespace {

db::Params ChaveRomaneio(int empresa, double romaneio) {
  return {{"codigo_empresa", empresa}, {"sequencial_romaneio", static_cast<int64_t>(romaneio)}};
}

std::string TextoErro(const std::string& resposta, int forma) {
  // forma selects how the "error" member is read: 0 takes it in whatever JSON form it has, 1
  // accepts it just as an array, and 2 reads it as a field's text. For {"error":["x"]} forms 0 and
  // 1 give ["x"]; for {"error":"x"} form 1 gives an empty text.
  if (forma == 2) return getCamposJsonString(resposta, "error");
  const Json j = Json::parse(resposta, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("error")) return {};
  if (forma == 1 && !j["error"].is_array()) return {};
  return j["error"].dump();
}

// The body of an insert: {"wrapper":[{...}]}, members as JSON strings.
std::string Envoltorio(const char* nome, const std::vector<std::pair<const char*, std::string>>& membros) {
  // The JSON type keeps members in the order they are added, so the pairs arrive in the order the
  // caller lists them.
  Json o = Json::object();
  for (const auto& [m, v] : membros) o[m] = v;
  Json j;
  j[nome] = Json::array({o});
  return j.dump();
}

}  // namespace

TF_IntegracaoMonitoramentoViagens::Resposta TF_IntegracaoMonitoramentoViagens::Envia(
    const std::string& url, const std::string& corpo, const std::string& passo, const std::string& ident,
    const std::string& falha, int indiceErro) {
  // Sends a registration and deals with the 5xx case for its callers: record, red line, abort. A
  // 4xx refusal comes back as a normal reply, and the caller recognises it by the missing code.
  // vMsgRetorno is set before the abort because the button's log row for layout "T" takes its
  // message from there.
  try {
    return Executa("POST", url, corpo);
  } catch (const net::HttpError& e) {
    Falha(e.status(), passo, corpo, ident);
    vMsgRetorno = "Falha";
    exibirLog(falha + TextoErro(ultimaResposta_, indiceErro), kVermelho);
    ui::Abort();
  }
  return {};
}

// Looks the vehicle up by plate, the plate being appended straight to the resource's URL. If
// found, the service's code is stored on the vehicle; if not, the same call goes on to register
// it. Driver, helper and carrier follow this search-then-register pattern.
bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Buscando veículo", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "BuscarVeiculo");
  const std::vector<Linha> rom = Linhas(Sessao(), kSqlRomaneio, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string placa = rom.empty() ? std::string() : Campo(rom[0], "PLACA_VEICULO");
  const std::string veiculo = rom.empty() ? std::string() : Campo(rom[0], "CODIGO_VEICULO");
  const std::string url = p.recurso + placa;
  const std::string ident = "BuscarVeiculo Placa: " + placa;
  long status = 0;
  std::string textoBusca;
  try {
    Resposta r = Busca(url, status, textoBusca);
    // Has to come before the code is read: a 401 reply has no "codigo" either, and without this
    // check it would pass for an unknown vehicle and start a registration.
    TrataStatusHttp(r.status);
    const std::string codigo = getCamposJsonString(r.texto, "codigo");
    if (!codigo.empty()) {
      exibirLog("Veículo encontrado, iniciando atualização do veículo", kVerde);
      vMsgRetorno = "Sucesso";
      GravaLogIntegracao(ARecurso, 2, ident, r.texto, url, Romaneio(), r.status, AIdAPI);
      Sessao().ExecuteWith("UPDATE TALVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :c WHERE CODIGO_EQUIPAMENTO = :v",
                           {{"c", codigo}, {"v", static_cast<int64_t>(LeNumero(veiculo))}});
      return true;
    }
    exibirLog("Veículo não encontrado, iniciando inclusão do veículo", kPreto);
    return EnviarVeiculoTrafegus(AIdAPI, "EnviarVeiculo");
  } catch (const std::exception&) {
    // The registration runs inside this try, so its abort lands here too. A status it has already
    // recorded is kept in preference to that of the search, which had succeeded.
    Falha(vStatusCode ? vStatusCode : status, "BuscarVeiculo", "", ident);
    vMsgRetorno = "Falha";
    exibirLog("Atenção! Falha na Busca de Veículo - " + textoBusca, kVermelho);
    throw;
  }
}

bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Enviando veículo", kPreto);
  const std::vector<Linha> rom = Linhas(Sessao(), kSqlRomaneio, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string placa = rom.empty() ? std::string() : Campo(rom[0], "PLACA_VEICULO");
  const std::string corpo =
      Envoltorio("veiculo", {{"placa", placa}, {"tipo_veiculo", TipoVeiculo(rom.empty() ? "" : Campo(rom[0], "TIPO_RODADO"))}});
  const std::string ident = "EnviarVeiculo Placa: " + placa;
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "BuscarVeiculo", corpo);
  const Resposta r = Envia(p.recurso, corpo, "BuscarVeiculo", ident, "Atenção! Falha no Envio de Veículo - ", 0);
  // The reply to a registration names its code "codigo_veiculo", while the search calls it
  // "codigo"; using the wrong name would make a success look like a refusal.
  const std::string codigo = getCamposJsonString(r.texto, "codigo_veiculo");
  if (!codigo.empty()) {
    Sessao().ExecuteWith("UPDATE TALVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :c WHERE CODIGO_EQUIPAMENTO = :v",
                         {{"c", codigo}, {"v", static_cast<int64_t>(LeNumero(Campo(rom[0], "CODIGO_VEICULO")))}});
    exibirLog("Veículo enviado com sucesso!", kVerde);
    vMsgRetorno = "Sucesso";
    GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, Romaneio(), r.status, AIdAPI);
  } else {
    exibirLog("Falha! " + TextoErro(r.texto, 0), kVermelho);
    vMsgRetorno = "Falha";
    // The method still returns true; vErro is what keeps OperacaoEnvia from going on to the driver
    // and the trip.
    vErro = true;
  }
  return true;
}

bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Buscando motorista", kPreto);
  const TParametrosIntegracao p = ParametrosIntegracao(AIdAPI, ARecurso);
  // Tested ahead of RecursoDoPasso, which for an unregistered resource would stop at the empty
  // user and speak of the login. This way the message names the missing resource.
  if (p.nome_recurso != Maiusculas(ARecurso))
    throw ErroMonitoramento("Atenção, recurso " + ARecurso + " não parametrizado na API " + Inteiro(AIdAPI) +
                            ", verifique no console de Integração.");
  RecursoDoPasso(AIdAPI, ARecurso, "BuscarMotorista");
  const std::vector<Linha> rom = Linhas(Sessao(), kSqlRomaneio, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string cpf = rom.empty() ? std::string() : Campo(rom[0], "CPF_CNPJ_MOTORISTA");
  const std::string entidade = rom.empty() ? std::string() : Campo(rom[0], "ID_ENTIDADE_MOTORISTA");
  const std::string url = p.recurso + cpf;
  const std::string ident = "BuscarMotorista Romaneio: " + Romaneio();
  long status = 0;
  std::string textoBusca;
  try {
    Resposta r = Busca(url, status, textoBusca);
    TrataStatusHttp(r.status);
    const std::string codigo = getCamposJsonString(r.texto, "codigo");
    if (!codigo.empty()) {
      exibirLog("Motorista encontrado, iniciando atualização do motorista", kVerde);
      vMsgRetorno = "Sucesso";
      // The driver's entity id is the key of the log row, not the load list's number, which is in
      // the identifier instead. The plate search files its rows under the load list.
      GravaLogIntegracao(ARecurso, 2, ident, r.texto, url, entidade, r.status, AIdAPI);
      Sessao().ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :c WHERE ID_ENTIDADE = :e",
                           {{"c", codigo}, {"e", static_cast<int64_t>(LeNumero(entidade))}});
    } else {
      exibirLog("Motorista não encontrado, iniciando inclusão do motorista", kPreto);
      EnviarMotorista(AIdAPI, "EnviarMotorista");
    }
    return true;
  } catch (const std::exception&) {
    Falha(status, "BuscarMotorista", "", ident);
    vMsgRetorno = "Falha";
    exibirLog("Atenção! Falha na Busca de Motorista - " + textoBusca, kVermelho);
    throw;
  }
}

bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Enviando Motorista", kPreto);
  const std::vector<Linha> rom = Linhas(Sessao(), kSqlRomaneio, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string entidade = rom.empty() ? std::string() : Campo(rom[0], "ID_ENTIDADE_MOTORISTA");
  const std::string corpo = Envoltorio("motorista", {{"cpf_motorista", rom.empty() ? "" : Campo(rom[0], "CPF_CNPJ_MOTORISTA")},
                                                     {"nome", rom.empty() ? "" : Campo(rom[0], "NOME")}});
  const std::string ident = "EnviarMotorista Romaneio: " + Romaneio();
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "EnviarMotorista", corpo);
  const Resposta r = Envia(p.recurso, corpo, "EnviarMotorista", ident, "Atenção! Falha no Envio do Motorista - ", 1);
  const std::string codigo = getCamposJsonString(r.texto, "codigo_motorista");
  if (!codigo.empty()) {
    Sessao().ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :c WHERE ID_ENTIDADE = :e",
                         {{"c", codigo}, {"e", static_cast<int64_t>(LeNumero(entidade))}});
    exibirLog("Motorista enviado com sucesso!", kVerde);
    vMsgRetorno = "Sucesso";
    GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, entidade, r.status, AIdAPI);
  } else {
    exibirLog("Falha! " + TextoErro(r.texto, 1), kVermelho);
    vMsgRetorno = "Falha";
    vErro = true;
    // A refusal is filed as 999 even if the reply came with status 200, so that the row is marked
    // as still to be resolved.
    GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, entidade, 999, AIdAPI);
  }
  return true;
}

bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Buscando Ajudante", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "BuscarAjudante", "{}");
  const std::vector<Linha> a = Linhas(Sessao(), kSqlAjudante, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string cpf = a.empty() ? std::string() : Campo(a[0], "CPF_CNPJ_ENTREGADOR");
  const std::string entidade = a.empty() ? std::string() : Campo(a[0], "ID_ENTIDADE_ENTREGADOR");
  const std::string url = p.recurso + cpf;
  const std::string ident = "BuscarAjudante Romaneio:" + Romaneio();
  long status = 0;
  std::string textoBusca;
  try {
    Resposta r = Busca(url, status, textoBusca);
    // Logged before the status check, so a lookup answered with 4xx leaves its own row even though
    // the next line throws.
    GravaLogIntegracao(ARecurso, 2, ident, r.texto, url, entidade, r.status, AIdAPI);
    TrataStatusHttp(r.status);
    const std::string codigo = getCamposJsonString(r.texto, "codigo");
    if (!codigo.empty()) {
      exibirLog("Ajudante encontrado, iniciando atualização do ajudante", kPreto);
      // The helper is an employee like the driver, so the code goes into the same column,
      // ID_MOTORISTA_TRAFEGUS, found by entity id.
      Sessao().ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :c WHERE ID_ENTIDADE = :e",
                           {{"c", codigo}, {"e", static_cast<int64_t>(LeNumero(entidade))}});
    } else {
      exibirLog("Ajudante não encontrado, iniciando inclusão do ajudante", kVerde);
      EnviarAjudante(AIdAPI, "EnviarAjudante");
    }
    return true;
  } catch (const std::exception&) {
    Falha(status, "BuscarAjudante", "{}", ident);
    exibirLog("Atenção! Falha na Busca do Ajudante - " + textoBusca, kVermelho);
    throw;
  }
}

bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Enviando ajudante", kPreto);
  const std::vector<Linha> a = Linhas(Sessao(), kSqlAjudante, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string entidade = a.empty() ? std::string() : Campo(a[0], "ID_ENTIDADE_ENTREGADOR");
  const std::string corpo = Envoltorio("ajudante", {{"cpf_ajudante", a.empty() ? "" : Campo(a[0], "CPF_CNPJ_ENTREGADOR")},
                                                    {"nome", a.empty() ? "" : Campo(a[0], "ENTREGADOR_NOME")}});
  const std::string ident = "EnviarAjudante Romaneio: " + Romaneio();
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "EnviarAjudante", corpo);
  const Resposta r = Envia(p.recurso, corpo, "EnviarAjudante", ident, "Atenção! Falha no Envio do Ajudante - ", 2);
  // The reply is logged first with its real status; a reply without a code then gets a second row
  // with 999.
  GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, entidade, r.status, AIdAPI);
  const std::string codigo = getCamposJsonString(r.texto, "codigo_embarcador");
  if (!codigo.empty()) {
    Sessao().ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :c WHERE ID_ENTIDADE = :e",
                         {{"c", codigo}, {"e", static_cast<int64_t>(LeNumero(entidade))}});
    exibirLog("Ajudante enviado com sucesso!", kVerde);
  } else {
    // Unlike vehicle, driver and carrier, a refused helper does not set vErro, so the send goes on
    // to the carrier and the trip.
    exibirLog("Falha! " + TextoErro(r.texto, 2), kVermelho);
    GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, entidade, 999, AIdAPI);
  }
  return true;
}

bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Buscando Transportador", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "BuscarTransportador", "{}");
  // The carrier is read from the trip query, which gives a row just for a load list that is not
  // cancelled and has outgoing invoices that are not cancelled. Otherwise the document is empty
  // and the search URL ends without one.
  const std::vector<Linha> v = Linhas(Sessao(), kSqlInserirViagem, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string documento = v.empty() ? std::string() : Campo(v[0], "DOCUMENTO_TRANSPORTADOR");
  const std::string url = p.recurso + documento;
  const std::string ident = "BuscarTransportador Romaneio: " + Romaneio();
  long status = 0;
  std::string textoBusca;
  try {
    Resposta r = Busca(url, status, textoBusca);
    TrataStatusHttp(r.status);
    // The code is tested but not stored: the trip refers to the carrier by document_transportador,
    // so knowing that it is registered is enough.
    if (!getCamposJsonString(r.texto, "codigo").empty()) {
      exibirLog("Transportador encontrado", kVerde);
      vMsgRetorno = "Sucesso";
      GravaLogIntegracao(ARecurso, 2, ident, r.texto, url, documento, r.status, AIdAPI);
    } else {
      exibirLog("Transportador não encontrado, iniciando inclusão do transportador", kVerde);
      EnviarTransportador(AIdAPI, "EnviarTransportador");
    }
    return true;
  } catch (const std::exception&) {
    Falha(status, "BuscarTransportador", "{}", ident);
    vMsgRetorno = "Falha";
    exibirLog("Atenção! Falha na Busca do Transportador - " + textoBusca, kVermelho);
    throw;
  }
}

bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Enviando Transportador", kPreto);
  const std::vector<Linha> v = Linhas(Sessao(), kSqlInserirViagem, ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio));
  const std::string documento = v.empty() ? std::string() : Campo(v[0], "DOCUMENTO_TRANSPORTADOR");
  const std::string razao = v.empty() ? std::string() : Campo(v[0], "RAZAO_SOCIAL");
  // The carrier is registered as a company, with the corporate name sent both as nome and as
  // razao_social.
  const std::string corpo = Envoltorio("transportador", {{"documento_transportador", documento},
                                                         {"tipo_pessoa", "pjur"},
                                                         {"nome", razao},
                                                         {"razao_social", razao}});
  const std::string ident = "EnviarTransportador Romaneio: " + Romaneio();
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "EnviarTransportador", corpo);
  const Resposta r = Envia(p.recurso, corpo, "EnviarTransportador", ident, "Atenção! Falha no Envio do Transportador - ", 2);
  if (!getCamposJsonString(r.texto, "codigo_transportador").empty()) {
    exibirLog("Transportador enviado com sucesso!", kVerde);
    vMsgRetorno = "Sucesso";
    GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, documento, r.status, AIdAPI);
  } else {
    exibirLog("Falha! " + TextoErro(r.texto, 2), kVermelho);
    vMsgRetorno = "Falha";
    vErro = true;
    GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, documento, 999, AIdAPI);
  }
  return true;
}

// Gathers the trip document from several queries: the trip's own data, vehicle, driver, origin,
// delivery places with their CT-e and invoices, and destination. Amounts and numbers go as text.
// When the trip query gives no row, the body is {"viagem":[{}]}.
std::string TF_IntegracaoMonitoramentoViagens::CorpoViagemTrafegus() {
  const db::Params chave = ChaveRomaneio(vCodigoEmpresa, vSequencialRomaneio);
  const int64_t romaneio = static_cast<int64_t>(vSequencialRomaneio);
  // Shapes one delivery place; the stops and the destination share it, so a change here reaches
  // both.
  const auto local = [](const Linha& l) {
    Json o;
    o["vloc_descricao"] = Campo(l, "NOME_FANTASIA");
    o["logradouro"] = Campo(l, "ENDERECO");
    o["complemento"] = "";
    o["cep"] = Campo(l, "CEP");
    o["numero"] = Campo(l, "NUMERO");
    o["bairro"] = Campo(l, "BAIRRO");
    o["cida_descricao_ibge"] = Campo(l, "CODIGO_MUNICIPIO_IBGE");
    o["sigla_estado"] = Campo(l, "ESTADO");
    o["pais"] = "";
    o["refe_latitude"] = Campo(l, "LATITUDE");
    o["refe_longitude"] = Campo(l, "LONGITUDE");
    return o;
  };
  // Shapes one CT-e and runs a query of its own for its invoices, limited to this load list. It is
  // called once per CT-e, so the number of queries grows with the documents carried.
  const auto conhecimento = [&](const Linha& c) {
    Json o;
    o["vlco_numero"] = Campo(c, "NUMERO_DOCUMENTO");
    o["vlco_valor"] = NumeroPonto(Numero(c, "VALOR_PRESTACAO_SERVICO_TOTAL"));
    o["notas_fiscais"] = Json::array();
    for (const Linha& n : Linhas(Sessao(), kSqlNFeConhecimento,
                                 {{"id_cte", static_cast<int64_t>(Numero(c, "ID_CTE"))}, {"sequencial_romaneio", romaneio}})) {
      Json nf;
      nf["vnfi_numero"] = Inteiro(Numero(n, "VNFI_NUMERO"));
      nf["vnfi_pedido"] = Inteiro(Numero(n, "VNFI_PEDIDO"));
      nf["vnfi_valor"] = NumeroPonto(Numero(n, "VNFI_VALOR"));
      o["notas_fiscais"].push_back(nf);
    }
    return o;
  };
  Json viagem = Json::object();
  const std::vector<Linha> v = Linhas(Sessao(), kSqlInserirViagem, chave);
  if (!v.empty()) {
    const Linha& l = v[0];
    viagem["viag_codigo_externo"] = Inteiro(Numero(l, "VIAG_CODIGO_EXTERNO"));
    viagem["viag_ttra_codigo"] = Campo(l, "VIAG_TTRA_CODIGO");
    // A missing PGR code goes as an empty text; passing it through Inteiro directly would send
    // "0", as if a code had been given.
    viagem["viag_pgpg_codigo"] = Campo(l, "VIAG_PGPG_CODIGO").empty() ? "" : Inteiro(Numero(l, "VIAG_PGPG_CODIGO"));
    viagem["documento_transportador"] = Campo(l, "DOCUMENTO_TRANSPORTADOR");
    viagem["viag_valor_carga"] = NumeroPonto(Numero(l, "VIAG_VALOR_CARGA"));
    viagem["veiculos"] = Json::array();
    for (const Linha& x : Linhas(Sessao(),
                                 "SELECT EQ.NUMERO_PLACA PLACA FROM TALVO_VEN.ROMANEIO R JOIN TALVO_FRO.EQUIPAMENTO EQ"
                                 " ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
                                 chave))
      viagem["veiculos"].push_back(Json{{"placa", Campo(x, "PLACA")}});
    viagem["motoristas"] = Json::array();
    for (const Linha& x : Linhas(Sessao(),
                                 "SELECT TALVO.SO_NUMERO(EM.CPF_CNPJ) CPF_MOTO FROM TALVO_VEN.ROMANEIO R JOIN TALVO_RH.FUNCIONARIO F"
                                 " ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA JOIN TALVO_VEN.ENTIDADE EM"
                                 " ON EM.ID_ENTIDADE = F.ID_ENTIDADE WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
                                 chave))
      viagem["motoristas"].push_back(Json{{"cpf_moto", Campo(x, "CPF_MOTO")}});
    // One reading of the clock serves both forecasts, which keeps them exactly apart: at 08:00 the
    // start is 08:10 (600 seconds later) and the end is 08:00 on the next day.
    const std::time_t t = agora();
    viagem["viag_previsao_inicio"] = IsoLocal(t + 600);
    viagem["viag_previsao_fim"] = IsoLocal(t + 24 * 3600);
    std::string polyline;
    PrimeiroRomaneio("POLYLINE_ROTEIRIZADOR", polyline);
    viagem["coordenadas"] = polyline;
    // The origin is the company itself. Its coordinates come from a client record with the same
    // tax number, compared by digits so that differing masks still match; MIN reduces several such
    // records to one value each.
    const std::vector<Linha> org = Linhas(
        Sessao(),
        "SELECT E.NOME_FANTASIA, E.ENDERECO, E.CEP, E.NUMERO, E.BAIRRO, E.CIDADE, E.UF,"
        " (SELECT MIN(C.LATITUDE) FROM TALVO_FIN.CLIENTE C WHERE TALVO.SO_NUMERO(C.CGC) = TALVO.SO_NUMERO(E.CGC)) REFE_LATITUDE,"
        " (SELECT MIN(C.LONGITUDE) FROM TALVO_FIN.CLIENTE C WHERE TALVO.SO_NUMERO(C.CGC) = TALVO.SO_NUMERO(E.CGC)) REFE_LONGITUDE"
        " FROM TALVO_VEN.ROMANEIO R JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
        " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
        chave);
    Json origem;
    // A row without columns takes the place of a missing origin or destination, so the object is
    // still written with its full set of members.
    const Linha vazio;
    const Linha& o = org.empty() ? vazio : org[0];
    origem["vloc_descricao"] = Campo(o, "NOME_FANTASIA");
    origem["logradouro"] = Campo(o, "ENDERECO");
    origem["complemento"] = "";
    origem["cep"] = Campo(o, "CEP");
    origem["numero"] = Campo(o, "NUMERO");
    origem["bairro"] = Campo(o, "BAIRRO");
    origem["cida_descricao_ibge"] = Campo(o, "CIDADE");
    origem["sigla_estado"] = Campo(o, "UF");
    origem["pais"] = "";
    origem["refe_latitude"] = Campo(o, "REFE_LATITUDE");
    origem["refe_longitude"] = Campo(o, "REFE_LONGITUDE");
    viagem["origem"] = origem;
    viagem["locais"] = Json::array();
    for (const Linha& e : Linhas(Sessao(), SqlLocaisEntrega(false), chave)) {
      Json l2 = local(e);
      const std::vector<Linha> ctes =
          Linhas(Sessao(), SqlConhecimentos(false),
                 {{"sequencial_romaneio", romaneio}, {"codigo_cliente", static_cast<int64_t>(Numero(e, "CODIGO_CLIENTE"))}});
      // The member is left out altogether for a place without an authorised CT-e, instead of being
      // sent as an empty list.
      if (!ctes.empty()) {
        l2["conhecimentos"] = Json::array();
        for (const Linha& c : ctes) l2["conhecimentos"].push_back(conhecimento(c));
      }
      viagem["locais"].push_back(l2);
    }
    // The destination is the place with the lowest loading order, with street and number apart. It
    // carries at most one CT-e, the first of the load list by the same order, looked up without
    // regard to the client.
    const std::vector<Linha> ultimo = Linhas(Sessao(), SqlLocaisEntrega(true), chave);
    Json destino = ultimo.empty() ? local(vazio) : local(ultimo[0]);
    const std::vector<Linha> cte = Linhas(Sessao(), SqlConhecimentos(true), {{"sequencial_romaneio", romaneio}});
    if (!cte.empty()) destino["conhecimentos"] = Json::array({conhecimento(cte[0])});
    viagem["destino"] = destino;
  }
  Json corpo;
  corpo["viagem"] = Json::array({viagem});
  // dump throws if a text from the database is not valid UTF-8. InserirViagem builds the body
  // before its try, so such an error goes straight to the button and nothing is sent.
  return corpo.dump(2);
}

bool TF_IntegracaoMonitoramentoViagens::InserirViagem(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Enviando Viagem", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "enviarViagem");
  const std::string corpo = CorpoViagemTrafegus();
  const std::string ident = "InserirViagem Romaneio: " + Romaneio();
  Resposta r;
  try {
    r = Executa("POST", p.recurso, corpo);
  } catch (const std::exception& e) {
    // A status of 0 in the record means that no HTTP error reply was involved, for instance a
    // failed connection.
    const net::HttpError* h = dynamic_cast<const net::HttpError*>(&e);
    Falha(h ? h->status() : 0, "enviarViagem", corpo, ident);
    vMsgRetorno = "Falha";
    exibirLog("Atenção! Falha no Envio de Viagem - " + (ultimaResposta_.empty() ? std::string(e.what()) : ultimaResposta_),
              kVermelho);
    throw;
  }
  const std::string viagem = getCamposJsonString(r.texto, "cod_viagem");
  // Success is judged by the trip code in the reply, not by the HTTP status. A 4xx reply does not
  // throw in Executa and arrives here without a code.
  if (!viagem.empty()) {
    vStatusCode = r.status;
    // Status and trip id are written in one statement, so a load list does not stand at "1"
    // without the id that AtualizarViagem and CancelarViagem read back.
    Sessao().ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_VIAGEM_TRAFEGUS = :v"
                         " WHERE SEQUENCIAL_ROMANEIO = :r",
                         {{"v", viagem}, {"r", static_cast<int64_t>(vSequencialRomaneio)}});
    exibirLog("Viagem enviado com sucesso!", kVerde);
    vMsgRetorno = "Sucesso";
    vViagemFaturada = true;
    GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, Romaneio(), r.status, AIdAPI);
    return true;
  }
  // Picks the most telling text available: "mensagem", then "error", then the whole reply, and for
  // an empty reply a sentence with the status. The user thus gets a reason even when the service
  // gives none.
  std::string erro;
  const Json j = Json::parse(r.texto, nullptr, false);
  if (!j.is_discarded() && j.is_object()) {
    if (j.contains("mensagem")) erro = j["mensagem"].dump();
    else if (j.contains("error")) erro = j["error"].dump();
  }
  if (erro.empty()) erro = r.texto.empty() ? "Resposta sem o código da viagem (status " + std::to_string(r.status) + ")" : r.texto;
  exibirLog(erro, kVermelho);
  // Returning true with vErro set keeps OperacaoEnvia from making effective a trip that was not
  // created.
  vErro = true;
  vMsgRetorno = "Falha";
  GravaLogIntegracao(ARecurso, 0, ident, r.texto, corpo, Romaneio(), 999, AIdAPI);
  return true;
}

bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(double AIdAPI, const std::string& ARecurso) {
  exibirLog("Efetivando Viagem", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "efetivarviagem", "{}");
  std::string viagem;
  // Read from the database, where InserirViagem stored it, so this step works the same right after
  // the send and in a later Resolve. A load list without a trip id gives "0".
  PrimeiroRomaneio("ID_VIAGEM_TRAFEGUS", viagem);
  std::string url = p.recurso;
  url = ravex::Substitui(url, ":id_viagem", viagem);
  const std::string corpo = R"({"status_viagem":{"id_novo_status":1}})";
  Resposta r;
  try {
    r = Executa("PUT", url, corpo);
  } catch (const std::exception& e) {
    const net::HttpError* h = dynamic_cast<const net::HttpError*>(&e);
    Falha(h ? h->status() : 0, "efetivarviagem", "{}", "Efetivando viagem Pendente");
    vMsgRetorno = "Falha";
    exibirLog("Atenção! Falha na efetivação da viagem - " + (ultimaResposta_.empty() ? std::string(e.what()) : ultimaResposta_),
              kVermelho);
    ui::Abort();
  }
  // Nothing but 201 counts as accepted. On another reply the load list stays at "1", the state
  // from which Resolve calls this step again, so the trip need not be inserted twice.
  if (r.status == 201) {
    AtualizaStatus("2");
    exibirLog("Viagem Efetivada com sucesso!", kVerde);
    vMsgRetorno = "Sucesso";
  } else {
    exibirLog(r.texto, kVermelho);
    vMsgRetorno = "Falha";
  }
  // Logs both outcomes with the reply's own status; vMsgRetorno, set in the branches above, tells
  // them apart in the message column.
  GravaLogIntegracao(ARecurso, 0, "Efetivando viagem", r.texto, "{}", Romaneio(), r.status, AIdAPI);
  return true;
}

bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(double AIdAPI, const std::string& ARecurso) {
  exibirLog("CancelarViagem", kPreto);
  const TParametrosIntegracao p = RecursoDoPasso(AIdAPI, ARecurso, "CancelarViagem", "{}");
  std::string viagem;
  PrimeiroRomaneio("ID_VIAGEM_TRAFEGUS", viagem);
  std::string url = p.recurso;
  url = ravex::Substitui(url, ":id_viagem", viagem);
  // The same kind of request as in AtualizarViagem, with new status 2 where that one sends 1.
  const std::string corpo = R"({"status_viagem":{"id_novo_status":2}})";
  Resposta r;
  try {
    r = Executa("PUT", url, corpo);
  } catch (const std::exception& e) {
    const net::HttpError* h = dynamic_cast<const net::HttpError*>(&e);
    Falha(h ? h->status() : 0, "CancelarViagem", "{}", "Cancelamento viagem Pendente");
    exibirLog("Atenção! Falha no cancelamento da viagem - " +
                  (ultimaResposta_.empty() ? std::string(e.what()) : ultimaResposta_) + ", verique no console de integração",
              kVermelho);
    // The cancellation gives up without an abort: the load list keeps its status, so Cancela can
    // be tried again, and the button adds no second message.
    return false;
  }
  if (r.status == 201) {
    // For "T" state "3" is final: ValidaParametrizacao refuses Envia, Resolve and Cancela from
    // here on.
    AtualizaStatus("3");
    exibirLog("Viagem Cancelada com sucesso!", kVerde);
    vMsgRetorno = "Sucesso";
    GravaLogIntegracao(ARecurso, 0, "Cancelamento viagem", r.texto, "{}", Romaneio(), r.status, AIdAPI);
  } else {
    exibirLog(r.texto, kVermelho);
  }
  return true;
}
