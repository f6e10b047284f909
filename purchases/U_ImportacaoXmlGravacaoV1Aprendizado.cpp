// The legacy screen's save: supplier codes, conversions and DE-PARA pairs learned; the cost split
// of direct-application items; purchase-order links; payable titles. What the legacy save does as
// the newer screens do goes through their routines; only its own cost split is written here.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OracleFunctions.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

namespace {

double Numero(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
int64_t Centavos(double v) { return std::llround(db::DecimalRound(v, 2) * 100); }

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

void ImportacaoXml::AprendeConversoesEParesV1() {
  // The mapping put an NF-e item's PIS code under CofinsDe but looked its pair up by the COFINS
  // code: the pair is learned under that code, so the next import finds what the clerk chose. The
  // save may have reordered the rows: each finds its item by product code and value.
  ChavesPisCofinsV1.clear();
  if (TipoDocumentoXML == "NFe" && DocXML200) {
    struct ItemDocumento {
      std::string codigo;
      int64_t centavos;
      std::string cofins;
      bool usado;
    };
    std::vector<ItemDocumento> itens;
    const std::string cst = CstCOFINS, aliquota = AliquotaCOFINS, base = BaseCOFINS, valor = ValorCOFINS;
    auto det = DocXML200->Get_NFe()->Get_InfNFe()->Get_Det();
    for (int i = 0; i < det->Get_Count(); ++i) {
      const xmlbinding::IXMLNodePtr d = det->Get_Item(i);
      const xmlbinding::IXMLNodePtr prod = FilhoExistente(d, "prod");
      const xmlbinding::IXMLNodePtr codigo = FilhoExistente(prod, "cProd"), vProd = FilhoExistente(prod, "vProd");
      double v = 0;
      if (!vProd || !db::TryStrToFloat(vProd->Get_Text(), v)) v = 0;
      retornaCOFINSItem(FilhoExistente(FilhoExistente(d, "imposto"), "COFINS"));
      itens.push_back({codigo ? codigo->Get_Text() : std::string(), Centavos(v), CstCOFINS, false});
    }
    CstCOFINS = cst, AliquotaCOFINS = aliquota, BaseCOFINS = base, ValorCOFINS = valor;
    db::MemTable& t = RxMemoryData;
    const db::Bookmark posicao = t.GetBookmark();
    t.DisableControls();
    for (t.First(); !t.Eof(); t.Next()) {
      const std::string codigo = t.FieldByName("ProdutoDe").AsString();
      const int64_t centavos = Centavos(Numero(t.FieldByName("ProdutoValor")));
      ItemDocumento* achado = nullptr;
      for (ItemDocumento& it : itens)
        if (!it.usado && it.codigo == codigo && it.centavos == centavos) {
          achado = &it;
          break;
        }
      if (!achado)
        for (ItemDocumento& it : itens)
          if (!it.usado && it.codigo == codigo) {
            achado = &it;
            break;
          }
      if (achado) achado->usado = true;
      ChavesPisCofinsV1.push_back(achado ? achado->cofins : std::string());
    }
    t.GotoBookmark(posicao);
    t.EnableControls();
  }
  try {
    AprendeConversoesEPares();
  } catch (...) {
    ChavesPisCofinsV1.clear();
    throw;
  }
  ChavesPisCofinsV1.clear();
}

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
