/*
 * Carries out payment link operations on an order at Cielo Checkout and records their outcome in
 * the database. The public methods all lead to Executa, which reads the order, checks it, builds
 * the address part and the body, makes sure of a token, sends the request and hands the reply to
 * Grava. Refusals and standard exceptions come back as the result text, and "OK" means success.
 * Writes go through the connection object's own database connection, while sessao_, the
 * application's session, serves to create those objects and to check the authorisation's validity.
 */
#include "services/Cielo_API_Checkout.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/OwnConnection.h"
#include "platform/sys/Settings.h"
#include "services/VelmorraCheckout_API_Conn.h"

namespace {

using Json = nlohmann::json;

// A check of the operation failed: its text is the result.
class Recusa : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Blank text returns early: the position would be npos there, and substr would throw.
std::string Apara(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// 360 hours, in days: the validity of a link or an authorisation the reply does not give.
constexpr double kValidadePadrao = 15.0;

}  // namespace

// Filled by LePedido, then read by Executa and Grava. It stands outside the unnamed namespace
// because it is a parameter type of the member Grava.
struct CheckoutPedido {
  db::Value sequencial;
  std::string numero, idLink, orderNumber, cartaoSituacao, api;
  int tipoIntegracao = 0;
  // valorEnviado is the value of the order's latest card history row, valorTotalNota the sum of
  // its receivable titles and valorTotal the amount to pre-authorise, which becomes the price of
  // the link.
  int64_t valorEnviado = 0, valorTotalNota = 0, valorTotal = 0, peso = 0;  // cents, grams
  std::string descricao;
};

namespace {

int64_t Inteiro(const db::Value& v) { return v.IsNull() ? 0 : v.AsInteger(); }

// The order and what its link and payments need, in cents and grams.
bool LePedido(db::Connection& s, const std::string& id, CheckoutPedido& p) {
  {
    // Amounts are multiplied by 100 and rounded in the database, so 12.34 arrives as the whole
    // number 1234 and later comparisons are exact. The left join keeps an order without a charge
    // type, which Executa then refuses for its integration type 0. The sum of the titles has no
    // NVL, so that "no titles" stays different from zero.
    db::Statement st = s.Prepare(
        "SELECT PD.SEQUENCIAL_PEDIDO, PD.NUMERO_PEDIDO, PD.ID_LINK, PD.ORDER_NUMBER_LINK, PD.CARTAO_SITUACAO,"
        " EC.TIPO_INTEGRACAO_API, EC.ID_INTEGRACAO_API,"
        " ROUND(NVL((SELECT H.VALOR FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO H"
        "   WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)"
        "   FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO H2 WHERE H2.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO)), 0) * 100),"
        " (SELECT ROUND(SUM(T.VALOR) * 100) FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN"
        "   (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "     WHERE R.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO)),"
        " ROUND(NVL(TALVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(PD.SEQUENCIAL_PEDIDO), 0) * 100)"
        " FROM TALVO_VEN.PEDIDO PD LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA EC"
        "   ON EC.ID_ESPECIE_COBRANCA = PD.ID_ESPECIE_COBRANCA WHERE PD.SEQUENCIAL_PEDIDO = :p");
    st.Bind("p", db::Value(id));
    if (!st.Step()) return false;
    p.sequencial = st.Column(0);
    p.numero = st.Column(1).IsNull() ? std::string() : std::to_string(st.Column(1).AsInteger());
    p.idLink = Apara(Texto(st.Column(2)));
    p.orderNumber = Apara(Texto(st.Column(3)));
    p.cartaoSituacao = Apara(Texto(st.Column(4)));
    p.tipoIntegracao = static_cast<int>(Inteiro(st.Column(5)));
    p.api = st.Column(6).IsNull() ? std::string() : std::to_string(st.Column(6).AsInteger());
    p.valorEnviado = Inteiro(st.Column(7));
    // An order without titles takes the value sent as its total. The two are then equal, so a
    // capture or cancellation passes the check on the amount and covers the full value.
    p.valorTotalNota = st.Column(8).IsNull() ? p.valorEnviado : st.Column(8).AsInteger();
    p.valorTotal = Inteiro(st.Column(9));
  }
  // Each item: its description, weight (shipped: weighed; units: by the average weight) and value.
  db::Statement it = s.Prepare(
      "SELECT SUBSTR(PR.DESCRICAO, 1, 20),"
      " CASE WHEN NVL(I.QUANTIDADE_PESO, 0) > 0 THEN I.QUANTIDADE_PESO"
      "      WHEN NVL(I.TIPO_UNIDADE_MEDIDA, PR.TIPO_UNIDADE_MEDIDA) = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(I.PESO_MEDIO_ESTOQUE, 0)"
      "      ELSE NVL(I.QUANTIDADE, 0) END,"
      " ROUND(NVL(I.VALOR_TOTAL_PRODUTO, 0), 2)"
      " FROM TALVO_VEN.ITEM_PEDIDO I LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      " WHERE I.SEQUENCIAL_PEDIDO = :p ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
  // The items are looked up by the key just read, not by the caller's text.
  it.Bind("p", p.sequencial);
  double gramas = 0;
  std::string descricao;
  while (it.Step()) {
    std::string nome = Texto(it.Column(0));
    while (nome.size() < 20) nome += ' ';
    const double peso = it.Column(1).IsNull() ? 0 : it.Column(1).AsFloat();
    // Kilograms to grams, 2.5 becoming 2500. The sum stays a fraction until the end and is rounded
    // once, so the rounding of single items does not add up.
    gramas += peso * 1000;
    descricao += nome + " - " + db::FormatFloat("#,##0.000", peso) + "(KG) - R$ " +
                 db::FormatFloat("#,##0.00", it.Column(2).IsNull() ? 0 : it.Column(2).AsFloat()) + "|";
  }
  if (descricao.size() > 512) {
    // The cut at 512 bytes must not split a UTF-8 character. descricao[n] is the first byte to be
    // dropped; while it is a continuation byte, the cut moves back. With a two-byte letter on
    // bytes 511 and 512, n goes to 511 and the whole letter is dropped.
    size_t n = 512;
    while (n > 0 && (static_cast<unsigned char>(descricao[n]) & 0xC0) == 0x80) --n;
    descricao.resize(n);
  }
  p.descricao = descricao;
  p.peso = static_cast<int64_t>(db::DecimalRound(gramas, 0));
  return true;
}

// "123450" and 123450 alike; a member that is missing or not a whole number fails the store.
int64_t Centavos(const Json& j, const char* nome) {
  // contains is false for anything but an object, so a reply that is a list or a plain value ends
  // here as well.
  if (!j.contains(nome)) throw std::runtime_error(std::string("O retorno da API não tem \"") + nome + "\".");
  const Json& v = j.at(nome);
  if (v.is_number_integer()) return v.get<int64_t>();
  // Values that are neither text nor whole numbers are compared through their JSON text: 1234.5
  // and null both fail the conversion below.
  const std::string t = v.is_string() ? Apara(v.get<std::string>()) : v.dump();
  int64_t n = 0;
  const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be consumed: "1234.5" stops at the point and is refused instead of being
  // taken as 1234. A number too large for 64 bits is refused through erro.
  if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
    throw std::runtime_error(std::string("O retorno da API tem \"") + nome + "\" que não é um número inteiro.");
  return n;
}

// A missing member throws, while one that is present but null gives empty text. Numbers come back
// as their JSON text.
std::string Membro(const Json& j, const char* nome) {
  if (!j.is_object() || !j.contains(nome)) throw std::runtime_error(std::string("O retorno da API não tem \"") + nome + "\".");
  const Json& v = j.at(nome);
  return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

// ISO 8601 as written (the zone ignored).
db::Value DataIso(const std::string& texto) {
  db::DateParts d;
  // The count of fields read tells how much of the text was there: 3 for a date alone, 6 with a
  // full time. What follows the seconds is left unread.
  int lidos = std::sscanf(texto.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                          &d.second);
  if (lidos < 3 || !db::IsValidDate(d.year, d.month, d.day))
    throw std::runtime_error("O retorno da API tem a data \"" + texto + "\" fora do formato ISO 8601.");
  // A time that is incomplete is dropped as a whole, so a date with hour and minute alone counts
  // as midnight.
  if (lidos < 6) d.hour = d.minute = d.second = 0;
  return db::Value(db::EncodeDateTime(d));
}

Json Le(const std::string& retorno) {
  if (Apara(retorno).empty()) throw Recusa("Retorno da API vazio. Por favor verifique.");
  // Parsing with exceptions off gives a discarded value on bad text, which is turned into a
  // message of this unit's own.
  Json j = Json::parse(retorno, nullptr, false);
  if (j.is_discarded()) throw std::runtime_error("O retorno da API não é um JSON válido.");
  return j;
}

// Adds one history row on the connection passed in, so it goes into the same Run as the order's
// update. A Null evento means now, and Null centavos stay Null through the division. The value
// matters later: LePedido takes the newest row's VALOR as the amount sent.
void InsereHistorico(db::Connection& c, const db::Value& pedido, const std::string& operacao, const db::Value& evento,
                     const db::Value& vigencia, const db::Value& centavos, int status, const db::Value& bandeira,
                     const db::Value& autorizacao, const db::Value& link) {
  c.ExecuteWith("INSERT INTO TALVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
                " OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO,"
                " LINK_PREAUTORIZACAO) VALUES (TALVO_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :pedido, :operacao,"
                " SYSDATE, NVL(:evento, SYSDATE), :vigencia, :centavos / 100, :status, :bandeira, :autorizacao, :link)",
                {{"pedido", pedido},
                 {"operacao", operacao},
                 {"evento", evento},
                 {"vigencia", vigencia},
                 {"centavos", centavos},
                 {"status", status},
                 {"bandeira", bandeira},
                 {"autorizacao", autorizacao},
                 {"link", link}});
}

}  // namespace

// The session is fetched here and kept as a pointer, so DataModule_Library must be set before an
// object is made, and its session must outlive the object.
TCieloCheckout::TCieloCheckout()
    : caFile(sys::DeploymentSetting("caCheckout")), sessao_(&DataModule_Library->Database1.Session()) {}

// Turns the service's status word, in Portuguese or English, into the number stored in the
// history: "Paid" is raised to "PAID" and gives 2.
int TCieloCheckout::StatusTransacao(const std::string& status) {
  std::string s = status;
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  static const std::pair<const char*, int> kPalavras[] = {
      {"PENDENTE", 1}, {"PENDING", 1},   {"PAGO", 2},     {"PAID", 2},       {"NEGADO", 3},
      {"DENIED", 3},   {"EXPIRADO", 4},  {"EXPIRED", 4},  {"CANCELADO", 5},  {"CANCELED", 5},
      {"ANULADO", 5},  {"VOIDED", 5},    {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7},
      {"AUTHORIZED", 7}, {"CHARGEBACK", 8}};
  for (const auto& [palavra, n] : kPalavras)
    if (s == palavra) return n;
  // An unknown word is no error: with 0 the payment branches of Grava return without writing.
  return 0;
}

// The latest validity among the order's 'A' rows decides, or the delivery date if none of them has
// one. Without such rows both are Null, the comparison is not true and the answer is 0.
bool TCieloCheckout::AutorizacaoVigente(const std::string& AIdPedido) {
  const db::Value v = sessao_->QueryValue(
      "SELECT CASE WHEN NVL(MAX(H.VIGENCIA_AUTORIZACAO), MAX(PD.DATA_ENTREGA)) >= SYSDATE THEN 1 ELSE 0 END"
      " FROM TALVO_VEN.HISTORICO_TRANSACAO_CARTAO H JOIN TALVO_VEN.PEDIDO PD"
      " ON PD.SEQUENCIAL_PEDIDO = H.SEQUENCIAL_PEDIDO WHERE H.SEQUENCIAL_PEDIDO = :p AND H.OPERACAO = 'A'",
      {{"p", AIdPedido}});
  return !v.IsNull() && v.AsInteger() == 1;
}

// The common path of the eight operations. A refusal returns its text before the request is sent;
// AJsonRetorno is handed to the request and then to Grava.
std::string TCieloCheckout::Executa(Operacao op, const std::string& AIdPedido, std::string& AJsonRetorno) {
  // Cleared first, so an early refusal does not leave the reply of an earlier call in the caller's
  // string.
  AJsonRetorno.clear();
  try {
    TVelmorraCheckoutConn conn(*sessao_);
    conn.caFile = caFile;
    // A reference into conn, which therefore has to live until Grava is done.
    db::OwnConnection& propria = conn.Conexao();
    // The pre-authorisation percentage is updated before LePedido runs, because that query asks
    // the same package for the amount that becomes the link's price.
    if (op == Operacao::Criar && !Apara(AIdPedido).empty() && Apara(AIdPedido) != "0")
      propria.Run([&](db::Connection& c) {
        c.ExecuteWith("BEGIN TALVO_VEN.pkg_pedido.atualiza_perc_pre_autorizacao(:p_sequencial_pedido); END;",
                      {{"p_sequencial_pedido", AIdPedido}});
      });
    CheckoutPedido p;
    if (!LePedido(propria.Session(), AIdPedido, p)) return "Pedido não foi encontrado, Verifique.";
    if (p.tipoIntegracao != 1) return "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";

    // Both tables are indexed by the numeric value of op, so their order must follow the
    // enumerators of Operacao. A new operation needs its entry in each.
    static const char* const kRecursos[] = {"CriarLinkPagamento",       "AtualizarLinkPagamento",
                                            "ConsultarLinkPagamento",   "ExcluirLinkPagamento",
                                            "ConsultarPagamentoIDLink", "ConsultarPagamentoCheckoutOrderNumber",
                                            "CapturarTransacao",        "CancelarTransacao"};
    static const char* const kLetras[] = {"I", "U", "G", "D", "G", "G", "U", "U"};
    const int i = static_cast<int>(op);
    const std::string recurso = kRecursos[i];
    // These four operations address the link by its stored id, so an order without one is refused
    // before anything is sent.
    const bool porLink = op == Operacao::Atualizar || op == Operacao::Consultar || op == Operacao::Excluir ||
                         op == Operacao::PagamentoIdLink;
    if (porLink && p.idLink.empty()) return "ID Link Checkout Cielo não localizado, Verifique.";
    if (op == Operacao::PagamentoOrderNumber && p.orderNumber.empty())
      return "Order Number Link não gerado para o pedido, Verifique.";
    if (op == Operacao::Cancelar && p.cartaoSituacao == "C")
      return "A Transação já está cancelado no sistema Cielo, Verifique.";
    std::string parametro = porLink ? p.idLink : std::string();
    // For a link id "abc" the address part becomes "abc/payments".
    if (op == Operacao::PagamentoIdLink) parametro += "/payments";
    if (op == Operacao::PagamentoOrderNumber) parametro = p.orderNumber;
    if (op == Operacao::Capturar || op == Operacao::Cancelar) {
      // The titles may total less than the value sent but not more. With 10000 sent, a total of
      // 10500 is refused, and 9500 goes on with the reduced amount.
      if (p.valorEnviado < p.valorTotalNota)
        return "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.";
      parametro = p.orderNumber + (op == Operacao::Capturar ? "/capture" : "/void");
      // After the check above, different values mean that the total is the smaller one. In the
      // example "?amount=9500" is added; with equal values no amount is given.
      if (p.valorEnviado != p.valorTotalNota) parametro += "?amount=" + std::to_string(p.valorTotalNota);
    }

    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    // Operations other than creating and updating send an empty object. The price and the weight
    // go out as text, in cents and grams.
    if (op == Operacao::Criar || op == Operacao::Atualizar) {
      corpo["Type"] = "Asset";
      corpo["name"] = "Pedido (" + p.numero + ")";
      corpo["description"] = p.descricao;
      if (op == Operacao::Criar) corpo["showDescription"] = "true";
      corpo["price"] = std::to_string(p.valorTotal);
      corpo["weight"] = std::to_string(p.peso);
      corpo["shipping"] = {{"type", "Free"}};
      corpo["SoftDescriptor"] = "Pedido" + p.numero;
    }

    // Starting from "OK" lets a resource that is not enabled skip the request. Grava then gets an
    // empty reply, which Le refuses; a deletion does not read the reply and so has its own check
    // below.
    std::string resultado = "OK";
    const bool enviado = conn.RecursoHabilitado(p.api, recurso);
    if (enviado) {
      // The token is renewed, if need be, before the request that authenticates with it. A failure
      // is thrown as Recusa and returned by the handler at the end.
      ValidaToken(conn, p.api, AIdPedido);
      const std::string servico = conn.RetornaNomeServico(p.api, recurso);
      int status = 0;
      // Only the payment query by link depends on the authorisation's validity; the other
      // operations pass true.
      const bool vigente = op == Operacao::PagamentoIdLink ? AutorizacaoVigente(AIdPedido) : true;
      resultado = conn.RequestJson(p.api, kLetras[i], servico, recurso, AIdPedido, corpo, parametro, status,
                                   AJsonRetorno, kLetras[i], TAutenticacao::OAUTH2, op == Operacao::PagamentoIdLink,
                                   vigente);
    }
    if (resultado != "OK") return resultado;
    if (op == Operacao::Excluir && !enviado)
      // Nothing was deleted at the service: the link stays payable there, so it stays on the order.
      return "A exclusão do link de pagamento não está cadastrada para a API (recurso ExcluirLinkPagamento): o link "
             "continua ativo no Checkout Cielo, Verifique.";
    // Grava gets the order as it was before the request, so the amounts recorded are the ones that
    // were sent.
    Grava(op, p, AJsonRetorno, propria);
    return "OK";
  } catch (const std::exception& e) {
    // The text may come from before the request or from Grava after it, so a result other than
    // "OK" does not by itself say that the service did nothing.
    return e.what();
  }
}

// Returns at once while the stored token's validity lies ahead. Otherwise it asks for a new token
// and stores it with its validity in the row this check reads.
void TCieloCheckout::ValidaToken(TVelmorraCheckoutConn& conn, const std::string& api, const std::string& pedido) {
  const db::Value valido = conn.Conexao().Session().QueryValue(
      "SELECT CASE WHEN VALIDADE_TOKEN IS NOT NULL AND SYSDATE < VALIDADE_TOKEN THEN 1 ELSE 0 END"
      " FROM TALVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :id",
      {{"id", api}});
  // An unknown API gives Null and a token without validity gives 0; both lead to a new token.
  if (!valido.IsNull() && valido.AsInteger() == 1) return;
  try {
    // The token request uses a connection object of its own and BASIC authentication, where the
    // operations use OAUTH2.
    TVelmorraCheckoutConn gera(*sessao_);
    gera.caFile = caFile;
    int status = 0;
    std::string resultado = "OK", retorno;
    if (gera.RecursoHabilitado(api, "Token"))
      resultado = gera.RequestJson(api, "I", gera.RetornaNomeServico(api, "Token"), {}, pedido,
                                   nlohmann::ordered_json::object(), {}, status, retorno, "I", TAutenticacao::BASIC,
                                   false, true);
    // If the Token resource is not enabled, no request is made and status is still 0, so that case
    // fails here as well.
    if (resultado != "OK" || status < 200 || status > 299)
      throw std::runtime_error("Falha ao gerar o Token de Autenticação.");
    const Json j = Json::parse(retorno);
    const std::string token = j.at("access_token").get<std::string>();
    const Json& expira = j.at("expires_in");
    // The lifetime is accepted as a number or as text. 1200 seconds divided by 86400, the seconds
    // of a day, move the validity 20 minutes ahead of the database's clock.
    const int64_t segundos = expira.is_string() ? std::stoll(expira.get<std::string>()) : expira.get<int64_t>();
    conn.Conexao().Run([&](db::Connection& c) {
      c.ExecuteWith("UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = :token, VALIDADE_TOKEN = SYSDATE + :segundos / 86400"
                    " WHERE ID_INTEGRACAO_API = :id",
                    {{"token", token}, {"segundos", segundos}, {"id", api}});
    });
  } catch (const std::exception&) {
    // Whatever went wrong, a missing member of the reply or a database error included, the caller
    // gets this one text.
    throw Recusa("Falha ao gerar novo token.");
  }
}

// Records the outcome of an operation. Where a reply is needed, it is read and checked in full
// before Run is called, so a malformed one throws before anything is written.
void TCieloCheckout::Grava(Operacao op, const CheckoutPedido& p, const std::string& retorno, db::OwnConnection& propria) {
  const db::Value nulo;
  switch (op) {
    case Operacao::Criar:
    case Operacao::Atualizar:
    case Operacao::Consultar: {
      const Json j = Le(retorno);
      const std::string id = Membro(j, "id"), url = Membro(j, "shortUrl");
      const int64_t preco = Centavos(j, "price");
      // A missing, empty or non-text expiry date gets the default of 15 days from now; text that
      // is no valid date throws.
      const db::Value vigencia =
          j.contains("expirationDate") && j["expirationDate"].is_string() && !j["expirationDate"].get<std::string>().empty()
              ? DataIso(j["expirationDate"].get<std::string>())
              : db::Value(db::NowLocal() + kValidadePadrao);
      propria.Run([&](db::Connection& c) {
        // Consulting a link comes through here too, so it also sets the card situation to P, adds
        // a history row and calls the notification routine.
        c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ID_LINK = :id, URL_LINK = :url, SITUACAO = NVL(:situacao, SITUACAO),"
                      " CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :p",
                      {{"id", id}, {"url", url}, {"situacao", "E"}, {"p", p.sequencial}});
        // Status 1 is the number StatusTransacao gives to a pending payment. The 'A' row is what
        // AutorizacaoVigente looks for, and its value is what a capture is later compared with.
        InsereHistorico(c, p.sequencial, "A", nulo, vigencia, db::Value(preco), 1, nulo, nulo, db::Value(url));
        c.ExecuteWith("BEGIN TALVO_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:p); END;", {{"p", p.sequencial}});
      });
      return;
    }
    case Operacao::Excluir:
      propria.Run([&](db::Connection& c) {
        // With ID_LINK empty, later operations by link are refused until a new link is made.
        c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C'"
                      " WHERE SEQUENCIAL_PEDIDO = :p",
                      {{"p", p.sequencial}});
        // The row has no value, so LePedido reads the amount sent as 0 while it is the newest.
        InsereHistorico(c, p.sequencial, "C", nulo, nulo, nulo, 5, nulo, nulo, nulo);
      });
      return;
    case Operacao::PagamentoIdLink: {
      const Json j = Le(retorno);
      if (!j.is_object() || !j.contains("orders") || !j["orders"].is_array())
        throw std::runtime_error("O retorno da API não tem \"orders\".");
      // A link without orders has no payment to record; the operation still ends as "OK".
      if (j["orders"].empty()) return;
      const Json& pedido = j["orders"][0];
      // The order number is optional here: without it the update keeps the one already stored.
      const std::string numero = pedido.contains("orderNumber") ? Membro(pedido, "orderNumber") : std::string();
      // A missing payment becomes an empty object, so the reads below fail with the name of the
      // member they need.
      const Json pagamento = pedido.value("payment", Json::object());
      const db::Value criado = DataIso(Membro(pagamento, "createdDate"));
      const int status = StatusTransacao(Membro(pagamento, "status"));
      const int64_t preco = Centavos(pagamento, "price");
      std::string situacao, cartao, historico;
      // A denied payment gives the order C, the card R and the history C. Expired, cancelled and
      // charged back give C in all three; paid and authorised give A, A and P. Any other status,
      // pending included, returns without writing.
      if (status == 3) situacao = "C", cartao = "R", historico = "C";
      else if (status == 4 || status == 5 || status == 8) situacao = cartao = historico = "C";
      else if (status == 2 || status == 7) situacao = cartao = "A", historico = "P";
      else return;
      propria.Run([&](db::Connection& c) {
        // The order update and the history row have to stay between this call and the disabling
        // one, so that both are written in replication mode.
        c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
        c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:numero, ORDER_NUMBER_LINK),"
                      " SITUACAO = :situacao, CARTAO_SITUACAO = :cartao, DATA_ALTERACAO = SYSDATE"
                      " WHERE SEQUENCIAL_PEDIDO = :p",
                      {{"numero", numero.empty() ? nulo : db::Value(numero)},
                       {"situacao", situacao},
                       {"cartao", cartao},
                       {"p", p.sequencial}});
        InsereHistorico(c, p.sequencial, historico, criado, db::Value(db::NowLocal() + kValidadePadrao),
                        db::Value(preco), status, nulo, nulo, nulo);
        c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
      });
      return;
    }
    case Operacao::PagamentoOrderNumber: {
      const Json j = Le(retorno);
      // Each level is checked before it is indexed, because reading a missing key or element of a
      // constant JSON value is undefined and does not throw.
      if (!j.is_object() || !j.contains("cart") || !j["cart"].contains("items") || !j["cart"]["items"].is_array() ||
          j["cart"]["items"].empty())
        throw std::runtime_error("O retorno da API não tem os itens do carrinho (\"cart\").");
      const Json& item = j["cart"]["items"][0];
      // A missing unit price is recorded as 0; one that is present but not a whole number throws.
      const int64_t preco = item.contains("unitPrice") ? Centavos(item, "unitPrice") : 0;
      const Json pagamento = j.value("payment", Json::object());
      const db::Value criado = DataIso(Membro(pagamento, "createdDate"));
      const db::Value finalizado = DataIso(Membro(pagamento, "finishedDate"));
      const int status = StatusTransacao(Membro(pagamento, "status"));
      const db::Value autorizacao =
          pagamento.contains("authorizationCode") ? db::Value(Membro(pagamento, "authorizationCode")) : nulo;
      const db::Value bandeira = pagamento.contains("brand") ? db::Value(Membro(pagamento, "brand")) : nulo;
      std::string cartao, historico;
      // The mapping differs from the one by link: a paid or authorised payment is recorded as F in
      // the history, and the order's own situation is left alone.
      if (status == 3) cartao = "R", historico = "C";
      else if (status == 4 || status == 5 || status == 8) cartao = historico = "C";
      else if (status == 2 || status == 7) cartao = "A", historico = "F";
      else return;
      propria.Run([&](db::Connection& c) {
        // The order changes only if it has a card situation and that differs from the new one. The
        // history row below is added in either case.
        c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET CARTAO_SITUACAO = :cartao WHERE SEQUENCIAL_PEDIDO = :p"
                      " AND CARTAO_SITUACAO IS NOT NULL AND CARTAO_SITUACAO <> :cartao",
                      {{"cartao", cartao}, {"p", p.sequencial}});
        // The validity counts from the payment's finishing date here, and not from now as in the
        // query by link.
        InsereHistorico(c, p.sequencial, historico, criado, db::Value(finalizado.AsFloat() + kValidadePadrao),
                        db::Value(preco), status, bandeira, autorizacao, nulo);
      });
      return;
    }
    case Operacao::Capturar:
    case Operacao::Cancelar: {
      const Json j = Le(retorno);
      // This reply gives the status as a number and not a word, so Centavos serves as the reader
      // of whole numbers.
      const int64_t status = Centavos(j, "status");
      const bool captura = op == Operacao::Capturar;
      // A capture goes on with status 2 or 7; those listed here are thrown as a refusal before
      // anything is written. A cancellation has no such filter and records any status from 1 to 8.
      if (captura) {
        const char* motivo = status == 1 || status == 6 ? "Transação em processamento"
                             : status == 3              ? "Transação não autorizada"
                             : status == 4              ? "Transação expirada"
                             : status == 5              ? "Transação cancelada pelo logista"
                             : status == 8              ? "Transação cancelada pelo cliente"
                                                        : nullptr;
        if (motivo) throw Recusa(std::string("Erro ao capturar a transação: ") + motivo);
      }
      // A status outside the known range writes nothing, and the operation still returns "OK".
      if (status < 1 || status > 8) return;
      propria.Run([&](db::Connection& c) {
        c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET CARTAO_SITUACAO = :cartao WHERE SEQUENCIAL_PEDIDO = :p",
                      {{"cartao", captura ? "A" : "C"}, {"p", p.sequencial}});
        // The value recorded is the total that was asked for, not a figure from the reply.
        InsereHistorico(c, p.sequencial, captura ? "V" : "C", nulo, nulo, db::Value(p.valorTotalNota),
                        static_cast<int>(status), nulo, nulo, nulo);
      });
      return;
    }
  }
}

// Generates a public method that passes its arguments to Executa with the enumerator named by op.
// The macro is removed again after its last use.
#define TALVO_OPERACAO(nome, op)                                                             \
  std::string TCieloCheckout::nome(const std::string& AIdPedido, std::string& AJsonRetorno) { \
    return Executa(Operacao::op, AIdPedido, AJsonRetorno);                                   \
  }
TALVO_OPERACAO(CriarLinkPagamento, Criar)
TALVO_OPERACAO(AtualizarLinkPagamento, Atualizar)
TALVO_OPERACAO(ConsultarLinkPagamento, Consultar)
TALVO_OPERACAO(ExcluirLinkPagamento, Excluir)
TALVO_OPERACAO(ConsultarPagamentoIDLink, PagamentoIdLink)
TALVO_OPERACAO(ConsultarPagamentoCheckoutOrderNumber, PagamentoOrderNumber)
TALVO_OPERACAO(CapturarTransacao, Capturar)
TALVO_OPERACAO(CancelarTransacao, Cancelar)
#undef TALVO_OPERACAO
