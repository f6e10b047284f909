// The legacy screen's save: supplier codes, conversions and DE-PARA pairs learned; the cost split
// of direct-application items; purchase-order links; payable titles. What the legacy save does as
// the newer screens do goes through their routines; only its own cost split is written here.
#include <string>
#include <vector>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }

// The material of a grid code; 0 when the text is no number.
double Material(const db::Field& f) {
  if (f.IsNull()) return 0;
  if (f.IsNumeric()) return f.AsFloat();
  double v = 0;
  return db::TryStrToFloat(Apara(f.AsString()), v) ? v : 0;
}

const char* const kSqlInsereCustoItem =
    "INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL,"
    " CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)"
    " VALUES (:id, :material, :almoxarifado, :nota, :objeto, :empenho, :valor)";

}  // namespace

void ImportacaoXml::AprendeMaterialFornecedorV1() {
  // A return invoice is issued by a client: its codes belong to no supplier of the firm.
  const bool devolucao = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                         q_CategoriaEntrada.FindField("DEVOLUCAO") &&
                         q_CategoriaEntrada.FieldByName("DEVOLUCAO").AsInteger() == 1;
  if (devolucao) return;
  AprendeMaterialFornecedor();
}

void ImportacaoXml::AprendeConversoesEParesV1() { AprendeConversoesEPares(); }

void ImportacaoXml::InsereCustoItemV1(double notaEntrada) {
  db::MemTable& item = RxMemoryDataAux;
  if (item.IsEmpty() || item.FieldByName("AplicacaoDireta").AsInteger() != 1) return;
  const double material = Material(item.FieldByName("ProdutoPara"));
  AbreRateioCusto(material, ordemCompraDireta == 1);
  struct Grupo {
    db::Value empenho, objeto;
    double valor;
  };
  std::vector<Grupo> grupos;
  double total = 0;
  for (Q_RateioCusto.First(); !Q_RateioCusto.Eof(); Q_RateioCusto.Next()) {
    const double v = Numero(Q_RateioCusto.FieldByName("VALOR_TOTAL"));
    grupos.push_back({Q_RateioCusto.FieldByName("CODIGO_EMPENHO").Value(),
                      Q_RateioCusto.FieldByName("CODIGO_OBJETO_CUSTO").Value(), v});
    total += v;
  }
  Q_RateioCusto.Close();
  // Orders whose items carry no amount give no share to split by.
  if (total == 0) return;
  const auto r = [](double v) { return ArredondaDecimais(2, v); };
  const double valor = Numero(item.FieldByName("ProdutoValor"));
  const double desconto = Numero(item.FieldByName("DescontoItem"));
  const double despesas = Numero(item.FieldByName("DespesasAcessorias"));
  const double frete = Numero(item.FieldByName("ValorFrete"));
  db::Connection& c = *Base().Handle();
  for (const Grupo& g : grupos) {
    const double rateio = g.valor / total;
    // Each term to cents before the sum, so the rows add up as the clerk's own split would.
    const double custo = r(r(rateio * valor) - r(rateio * desconto) + r(rateio * despesas) + r(rateio * frete));
    const bool semObjeto = g.objeto.IsNull() || g.objeto.AsFloat() == 0;
    c.ExecuteWith(kSqlInsereCustoItem,
                  {{"id", db::Value(ProximaSequencia("TALVO_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                   {"material", db::Value(material)},
                   {"almoxarifado", item.FieldByName("CodigoAlmoxarifado").Value()},
                   {"nota", db::Value(notaEntrada)},
                   {"objeto", semObjeto ? db::Value() : g.objeto},
                   {"empenho", g.empenho.IsNull() ? db::Value(0.0) : g.empenho},
                   {"valor", db::Value(custo)}});
  }
}

void ImportacaoXml::InsereOrdensEntreguesV1(double notaEntrada) { InsereOrdensEntregues(notaEntrada); }

void ImportacaoXml::InsereTitulosV1(double notaEntrada) { InsereTitulos(notaEntrada); }

}  // namespace compras
