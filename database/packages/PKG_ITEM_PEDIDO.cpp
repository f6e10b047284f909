// TALVO_VEN.PKG_ITEM_PEDIDO: the value of an order item and the count of an
// order's items waiting for a price release, both used inside the order
// list's SQL.
#include <cmath>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

double Num(const std::vector<db::Value>& a, size_t i) {
  return i < a.size() && !a[i].IsNull() ? a[i].AsFloat() : 0.0;
}
std::string Texto(const std::vector<db::Value>& a, size_t i) {
  return i < a.size() && !a[i].IsNull() ? a[i].AsString() : std::string();
}
std::string Maiusculas(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Half away from zero, on the decimal value the double stands for.
double Arredonda(double v, int casas) {
  const double escala = std::pow(10.0, casas);
  const double r = std::round(db::RoundSignificant(v * escala, 15)) / escala;
  return r == 0.0 ? 0.0 : r;
}

}  // namespace

double ValorItemPedido(const ItemValor& i) {
  const std::string unidade = Maiusculas(!i.unidadePeso.empty() ? i.unidadePeso : i.unidade);
  const bool porUnidade = Maiusculas(i.tipoUnidade) == "U";
  const bool quilo = unidade == "KG";
  const double pesoMedio = i.pesoMedioEstoque != 0 ? i.pesoMedioEstoque : i.pesoLiquido;
  double base;
  if (i.expedido == 1) {
    if (porUnidade && quilo)
      base = i.quantidadePeso != 0 ? i.quantidadePeso : i.quantidade * pesoMedio;
    else if (porUnidade)
      base = i.quantidadeExpedido != 0 ? i.quantidadeExpedido : i.quantidade;
    else
      base = i.quantidadePeso != 0 ? i.quantidadePeso : i.quantidade;
  } else {
    base = porUnidade && quilo ? i.quantidade * pesoMedio : i.quantidade;
  }
  int casas = i.casas;
  // A price table in the foreign currency of a company of country 5860 keeps three.
  if (i.codigoPais == 5860 && !i.codigoIndice.empty() && i.codigoIndice == i.moedaEstrangeira) casas = 3;
  return Arredonda(base * i.valorUnitario, casas);
}

void RegisterPkgItemPedido() {
  // (expedido, tipo_unidade, quantidade_peso, valor_unitario, quantidade_expedido,
  //  quantidade, peso_medio_estoque, unidade_peso_produto, unidade_produto,
  //  peso_liquido_produto, codigo_pais, codigo_indice, moeda_estrangeira, casas)
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        ItemValor i;
                        i.expedido = static_cast<int>(Num(a, 0));
                        i.tipoUnidade = Texto(a, 1);
                        i.quantidadePeso = Num(a, 2);
                        i.valorUnitario = Num(a, 3);
                        i.quantidadeExpedido = Num(a, 4);
                        i.quantidade = Num(a, 5);
                        i.pesoMedioEstoque = Num(a, 6);
                        i.unidadePeso = Texto(a, 7);
                        i.unidade = Texto(a, 8);
                        i.pesoLiquido = Num(a, 9);
                        i.codigoPais = static_cast<int>(Num(a, 10));
                        i.codigoIndice = Texto(a, 11);
                        i.moedaEstrangeira = Texto(a, 12);
                        i.casas = a.size() > 13 && !a[13].IsNull() ? static_cast<int>(a[13].AsFloat()) : 2;
                        return db::Value(ValorItemPedido(i));
                      });
  // (pedido, tabela, empresa, cliente, condicao, emissao, regiao, representante,
  //  especie, secao, quantidade_prevista): items whose price is below their
  //  price table's and have no release yet.
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value(0);
                        db::Value n = c.QueryValue(
                            "SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p "
                            "AND NVL(AGUARDANDO_LIBERACAO, 0) = 1",
                            {{"p", a[0]}});
                        return db::Value(n.IsNull() ? 0 : n.AsInteger());
                      });
}

void RegisterPkgItemPreco() {
  // (tabela, produto, quantidade): the quantity in the table's negotiated
  // unit; a table without a factor for the product counts one for one.
  db::RegisterRoutine("TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        const double q = Num(a, 2);
                        if (a.size() < 2 || a[0].IsNull() || a[1].IsNull()) return db::Value(q);
                        db::Value f = c.QueryValue(
                            "SELECT FATOR FROM TALVO_VEN.ITEM_TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :t "
                            "AND SEQUENCIAL_PRODUTO = :p",
                            {{"t", a[0]}, {"p", a[1]}});
                        const double fator = f.IsNull() || f.AsFloat() == 0 ? 1.0 : f.AsFloat();
                        return db::Value(db::RoundSignificant(q * fator, 15));
                      });
}

void RegisterPkgCliente() {
  // (cliente, empresa): the client's name as the company names its clients
  // (TIPO_NOME_CLIENTE "R" the corporate name, otherwise the trade name,
  // falling back to the other when empty).
  db::RegisterRoutine("TALVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.empty() || a[0].IsNull()) return db::Value();
                        db::Value tipo = a.size() > 1 && !a[1].IsNull()
                                             ? c.QueryValue("SELECT TIPO_NOME_CLIENTE FROM TALVO_VEN.PARAMETROS "
                                                                "WHERE CODIGO_EMPRESA = :e",
                                                                {{"e", a[1]}})
                                             : db::Value();
                        const bool razao = !tipo.IsNull() && tipo.AsString() == "R";
                        return c.QueryValue(razao ? "SELECT NVL(RAZAO_SOCIAL, NOME_FANTAZIA) FROM TALVO_FIN.CLIENTE "
                                                        "WHERE CODIGO_CLIENTE = :c"
                                                      : "SELECT NVL(NOME_FANTAZIA, RAZAO_SOCIAL) FROM TALVO_FIN.CLIENTE "
                                                        "WHERE CODIGO_CLIENTE = :c",
                                                {{"c", a[0]}});
                      });
}

}  // namespace database::packages
