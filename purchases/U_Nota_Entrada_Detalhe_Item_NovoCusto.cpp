/*
 * Turns the figures of a purchase row into its merchandise value, total, unit price and
 * average-cost unit value. Valor_Unitario ties most of it together: it has the differential rate
 * recomputed, follows the complement links in the database through Vizinho, loads a
 * CustoItemEntrada per invoice that holds the material and hands the list to CustoMedioCadeia,
 * which prices each entry through Custo. Figures are fetched by column name through a callback, so
 * the edited row and a stored row share one reader. The field writers act straight on the row
 * passed in, and the only state kept between calls is the text of the two link queries.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"

#include <QString>
#include <cmath>
#include <set>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/OracleFunctions.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoDifal.h"

namespace {

// Every query here runs on the data module's shared connection, so the data module must exist
// before Valor_Unitario is called.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

double Numero(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// A field the row lacks reads as 0, just like a null one, so callers cannot tell an absent value
// from a typed zero.
double Campo(const db::DataSet& d, const char* nome) {
  const db::Field* f = d.FindField(nome);
  return f && !f->IsNull() ? f->AsFloat() : 0;
}

// One invoice of the chain: key, company, party and whether it is a return's.
struct Elo {
  // The order of these fields matches the select list of kCamposElo, because Vizinho fills the
  // struct by position.
  double nota = 0, empresa = 0, parte = 0, devolucao = 0;
};

// The party is the supplier, or the client for a return's category.
const char* const kCamposElo =
    "select %1.sequencial_nota_entrada, %1.codigo_empresa, "
    "       case when nvl(c.devolucao, 0) = 0 then %1.codigo_fornecedor else %1.codigo_cliente end cod_cli_for, "
    "       nvl(c.devolucao, 0) devolucao "
    "  from talvo_mat.nota_entrada ne, talvo_mat.nota_entrada ne2, talvo_mat.categoria_nota_entrada c "
    " where c.sequencial_categoria_entrada = %1.sequencial_categoria_entrada "
    "   and ne2.nota_complemento = ne.nota_entrada "
    "   and ne2.serie_complemento = ne.serie "
    "   and ((:devolucao = 0 and %1.codigo_fornecedor = :cli_for) "
    "        or (:devolucao <> 0 and %1.codigo_cliente = :cli_for)) "
    "   and %2.sequencial_nota_entrada = :sequencial_nota_entrada "
    "   and %2.codigo_empresa = :empresa "
    " order by %1.sequencial_nota_entrada";

// Marker %1 becomes the alias of the invoice wanted and %2 that of the invoice already known. Each
// marker is replaced until none is left, so an alias must never contain a marker or the loop would
// not end.
std::string SqlElo(const char* outra, const char* dada) {
  std::string s = kCamposElo;
  for (auto [marca, texto] : {std::pair{std::string("%1"), std::string(outra)}, {std::string("%2"), std::string(dada)}})
    for (size_t p; (p = s.find(marca)) != std::string::npos;) s.replace(p, marca.size(), texto);
  return s;
}

// The complement of the invoice (next == true) or the invoice it complements.
bool Vizinho(Elo& elo, bool proxima) {
  // Swapping the aliases turns one join both ways: with ne2 wanted, it finds the invoice whose
  // nota_complemento and serie_complemento name the known one; with ne wanted, it finds the
  // invoice that the known one names. The texts are built on the first call and reused.
  static const std::string complementar = SqlElo("ne2", "ne"), origem = SqlElo("ne", "ne2");
  db::Statement q = Base().Prepare(proxima ? complementar : origem);
  q.BindAll({{"sequencial_nota_entrada", elo.nota},
             {"empresa", elo.empresa},
             {"devolucao", elo.devolucao},
             {"cli_for", elo.parte}});
  // Only the first row counts, which is the lowest sequencial_nota_entrada when several invoices
  // match. Without a match elo keeps its old content, and the caller may go on using it.
  if (!q.Step()) return false;
  // The neighbour's own category decides which party is carried into the next step, since both
  // columns come from its row.
  elo = {Numero(q.Column(0)), Numero(q.Column(1)), Numero(q.Column(2)), Numero(q.Column(3))};
  return true;
}

// The first item of the material on another invoice of the chain, with that invoice's totals.
bool ItemDaNota(double nota, const db::Value& material, CustoItemEntrada& item) {
  // The aliases with the _nota ending are the names LeCustoItemEntrada asks for; renaming one
  // would make that total read as 0 without any error.
  db::Statement q = Base().Prepare(
      "select ie.quantidade_und, ie.valor_mercadoria, ie.valor_desconto_item, ie.valor_frete, ie.ipi, ie.valor_ipi, "
      "       ie.icms, ie.reducao_icms, ie.valor_pis_nfe, ie.valor_cofins_nfe, ie.valor_icms_st, "
      "       ie.valor_icms_st_retido, ie.valor_diferencial_aliquota, ie.credita_ipi, ie.credita_icms, "
      "       ie.credita_pis, ie.credita_cofins, ie.credita_icms_st, ie.credita_diferencial_aliquota, "
      "       ne.total_produtos total_produtos_nota, ne.descontos descontos_nota, "
      "       ne.despesas_acessorias despesas_acessorias_nota "
      "  from talvo_mat.item_entrada ie, talvo_mat.nota_entrada ne "
      " where ne.sequencial_nota_entrada = ie.sequencial_nota_entrada "
      "   and ie.sequencial_nota_entrada = :sequencial_nota_entrada "
      "   and ie.codigo_material = :codigo_material "
      " order by ie.sequencial_item_entrada");
  q.BindAll({{"sequencial_nota_entrada", nota}, {"codigo_material", material}});
  if (!q.Step()) return false;
  // The lookup ignores case because the reader asks in capitals while the query spells its columns
  // in small letters.
  item = LeCustoItemEntrada([&q](const std::string& nome) {
    for (int i = 0; i < q.ColumnCount(); ++i)
      if (QString::fromStdString(q.ColumnName(i)).compare(QString::fromStdString(nome), Qt::CaseInsensitive) == 0)
        return q.Column(i);
    return db::Value();
  });
  return true;
}

// A tax is credited only when its flag is exactly 1; null, 0 or another number means no credit.
bool Um(double v) { return v == 1; }

// The cost of one row, with the value that stands for the merchandise in the
// shares and the ICMS credit, and the share's rounding.
double Custo(const CustoItemEntrada& i, double valor, double (*parte)(double)) {
  // The share is a percentage of the invoice's products: 200 out of 1000 gives 20, so an invoice
  // discount of 50 puts 10 on this row. An invoice total of 0 gives no share, which avoids the
  // division and leaves discount and expenses at 0.
  const double share = i.totalProdutosNota != 0 ? parte(valor * 100 / i.totalProdutosNota) : 0;
  const double desconto = DuasCasas(i.descontosNota * share / 100);
  const double despesas = DuasCasas(i.despesasNota * share / 100);
  const double frete = DuasCasas(i.valorFrete);
  // This credit is worked out from the rate and valorMercadoria, not taken from valorIpi or from
  // the valor argument, so it stays the same for both callers.
  const double creditoIpi = i.creditaIpi ? DuasCasas(i.ipi * i.valorMercadoria / 100) : 0;
  double creditoIcms = 0;
  if (i.creditaIcms) {
    // The row's part of the invoice discount leaves the ICMS base before the reduction applies.
    // With valor 200, discount 10, a reduction of 50 and a rate of 18, the base is 190 - 95 = 95
    // and the credit 17.10.
    const double v = DuasCasas(valor) - desconto;
    const double base = DuasCasas(v - v * DuasCasas(i.reducaoIcms) / 100);
    creditoIcms = DuasCasas(DuasCasas(i.icms) * base / 100);  // a base reduced to 0 credits nothing
  }
  const double creditoPis = i.creditaPis ? DuasCasas(i.valorPisNfe) : 0;
  const double creditoCofins = i.creditaCofins ? DuasCasas(i.valorCofinsNfe) : 0;
  double st = 0, stRetido = 0;
  // One flag lets in both ST figures, and they are added to the cost, unlike the other credita
  // flags for IPI, ICMS, PIS and COFINS, which subtract. The withheld amount counts only when the
  // ordinary one is exactly 0, so the two are never added together.
  if (i.creditaIcmsSt) {
    st = DuasCasas(i.valorIcmsSt);
    if (i.valorIcmsStRetido > 0 && i.valorIcmsSt == 0) stRetido = DuasCasas(i.valorIcmsStRetido);
  }
  const double difal = i.creditaDifal ? DuasCasas(i.valorDifal) : 0;
  // Each part is already at two decimals here; the outer rounding removes the binary residue that
  // adding them leaves.
  return DuasCasas(DuasCasas(valor) + DuasCasas(i.valorIpi) - creditoIpi - creditoIcms - creditoPis - creditoCofins -
                   desconto + despesas + frete + st + stRetido + difal);
}

double SemArredondar(double v) { return v; }

}  // namespace

double Redonda(double valor, int casasDecimais) { return db::DecimalRound(valor, casasDecimais); }

// ArredondaDecimais takes the number of places first, the reverse of this function's own order.
double RedondaValores(double valor, unsigned char casas) { return ArredondaDecimais(casas, valor); }

double DuasCasas(double valor) { return db::DecimalRound(valor, 2); }

double TruncaDuasCasas(double valor) {
  const double inteiro = std::trunc(valor);
  // The whole part is split off so that only the fraction is scaled. The 0.0001 makes up for
  // binary storage: 33.33 - 33 times 100 comes out just under 33 and would otherwise be cut to 32,
  // giving 33.32.
  return inteiro + std::trunc((valor - inteiro) * 100 + 0.0001) / 100;
}

bool Valor_Total_Item(db::DataSet& item) {
  const double bruto = Redonda(Campo(item, "QUANTIDADE_CONVERSAO") * Campo(item, "VALOR_UNITARIO_ITEM"), 2);
  bool aceito = true;
  // The typed amount is checked even when a percentage is present, and it is zeroed before the
  // discount is worked out below, so a refused amount no longer lowers the merchandise value.
  if (Campo(item, "VALOR_DESCONTO_ITEM") > bruto) {
    ui::MessageDlg("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.", ui::mtWarning,
                   ui::mbOK);
    item.FieldByName("VALOR_DESCONTO_ITEM").SetAsFloat(0);
    aceito = false;
  }
  const double percentual = Campo(item, "PERCENTUAL_DESCONTO_ITEM");
  // A percentage takes precedence over the typed amount: 10 units at 5.00 with 10 percent give 50
  // - 5 = 45, whatever VALOR_DESCONTO_ITEM holds. The amount field is not updated from the
  // percentage.
  const double desconto = percentual != 0 ? bruto * percentual / 100 : Campo(item, "VALOR_DESCONTO_ITEM");
  if (bruto != 0) item.FieldByName("VALOR_MERCADORIA").SetAsFloat(bruto - desconto);
  return aceito;
}

void Valor_Total(db::DataSet& item) {
  item.FieldByName("VALOR_TOTAL")
      .SetAsFloat(Campo(item, "VALOR_MERCADORIA") + Campo(item, "VALOR_IPI") + Campo(item, "VALOR_ICMS_ST"));
}

void Valor_Unitario_Item(db::DataSet& item) {
  const double mercadoria = Campo(item, "VALOR_MERCADORIA"), quantidade = Campo(item, "QUANTIDADE_CONVERSAO");
  // Runs only with a positive merchandise value and no positive unit price, so a price already
  // given is never overwritten.
  if (!(mercadoria > 0 && Campo(item, "VALOR_UNITARIO_ITEM") <= 0) || quantidade == 0) return;
  const double percentual = Campo(item, "PERCENTUAL_DESCONTO_ITEM");
  // Undoes the discount of Valor_Total_Item to get back to the gross value. A merchandise value of
  // 90 with 10 percent, or with an amount of 10, gives 100; over a quantity of 4 the unit price is
  // 25.
  const double bruto = percentual <= 0 ? mercadoria + Campo(item, "VALOR_DESCONTO_ITEM")
                                       : mercadoria / ((100 - percentual) / 100);
  item.FieldByName("VALOR_UNITARIO_ITEM").SetAsFloat(bruto / quantidade);
}

// The names asked for here are the contract with the callbacks in ItemDaNota and Valor_Unitario; a
// new figure must be supplied by both or it will count as 0 on one side.
CustoItemEntrada LeCustoItemEntrada(const std::function<db::Value(const std::string&)>& coluna) {
  auto n = [&](const char* nome) { return Numero(coluna(nome)); };
  CustoItemEntrada i;
  i.quantidadeUnd = n("QUANTIDADE_UND");
  i.valorMercadoria = n("VALOR_MERCADORIA");
  i.valorDescontoItem = n("VALOR_DESCONTO_ITEM");
  i.totalProdutosNota = n("TOTAL_PRODUTOS_NOTA");
  i.descontosNota = n("DESCONTOS_NOTA");
  i.despesasNota = n("DESPESAS_ACESSORIAS_NOTA");
  i.valorFrete = n("VALOR_FRETE");
  i.ipi = n("IPI");
  i.valorIpi = n("VALOR_IPI");
  i.icms = n("ICMS");
  i.reducaoIcms = n("REDUCAO_ICMS");
  i.valorPisNfe = n("VALOR_PIS_NFE");
  i.valorCofinsNfe = n("VALOR_COFINS_NFE");
  i.valorIcmsSt = n("VALOR_ICMS_ST");
  i.valorIcmsStRetido = n("VALOR_ICMS_ST_RETIDO");
  i.valorDifal = n("VALOR_DIFERENCIAL_ALIQUOTA");
  i.creditaIpi = Um(n("CREDITA_IPI"));
  i.creditaIcms = Um(n("CREDITA_ICMS"));
  i.creditaPis = Um(n("CREDITA_PIS"));
  i.creditaCofins = Um(n("CREDITA_COFINS"));
  i.creditaIcmsSt = Um(n("CREDITA_ICMS_ST"));
  i.creditaDifal = Um(n("CREDITA_DIFERENCIAL_ALIQUOTA"));
  return i;
}

double CustoTotalItemEntrada(const CustoItemEntrada& item) { return Custo(item, item.valorMercadoria, SemArredondar); }

// Cutting the share can shift cents: 100 out of 300 gives 33.33 instead of 33.333..., so expenses
// of 1000 put 333.30 on the row where CustoTotalItemEntrada puts 333.33.
double CustoTotalItemDePara(const CustoItemEntrada& item) {
  return Custo(item, item.valorMercadoria + item.valorDescontoItem, TruncaDuasCasas);
}

double CustoMedioCadeia(const std::vector<CustoItemEntrada>& cadeia, double (*custo)(const CustoItemEntrada&)) {
  double total = 0, quantidade = 0;
  for (const CustoItemEntrada& i : cadeia) {
    // The running total is rounded at each step so that residue does not build up along the chain.
    total = DuasCasas(total + custo(i));
    quantidade += i.quantidadeUnd;
  }
  // An entry with cost but no quantity raises the average: costs of 100 and 20 over quantities 10
  // and 0 give 12. An empty chain gives 0.
  return total / (quantidade == 0 ? 1 : quantidade);
}

double CalculaValorUnitarioDePara(const std::vector<CustoItemEntrada>& cadeia) {
  return CustoMedioCadeia(cadeia, CustoTotalItemDePara);
}

CustoMedioUnitario Valor_Unitario(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia) {
  CustoMedioUnitario r;
  // Both results start at the current value, so a row that is not being edited reports no change
  // and nothing is written.
  r.antes = r.depois = Campo(item, "VALOR_UNITARIO");
  if (!item.Active() || (item.State() != db::DataSetState::Edit && item.State() != db::DataSetState::Insert))
    return r;
  CalculaDiferencialAliquota(item, nota, solicitaBoletimOcorrencia);

  const double editada = Campo(nota, "SEQUENCIAL_NOTA_ENTRADA");
  // The party is filled in further down, because the category must first tell whether it is the
  // client or the supplier. An invoice number of 0 skips that lookup and counts as no return.
  Elo elo{editada, Campo(nota, "CODIGO_EMPRESA"), 0, 0};
  if (editada != 0)
    elo.devolucao = Numero(BuscaCampo("Talvo_Mat.Categoria_Nota_Entrada", "nvl(Devolucao,0)",
                                      "Sequencial_Categoria_Entrada",
                                      nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()));
  elo.parte = Campo(nota, elo.devolucao != 0 ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");

  // Forward to the last complement; an invoice met again ends the walk.
  std::set<double> vistas{elo.nota};
  // Vizinho overwrites proxima, and elo follows only if that invoice is new. With links A to B and
  // back to A, the walk stops with elo on B.
  for (Elo proxima = elo; Vizinho(proxima, true) && vistas.insert(proxima.nota).second;) elo = proxima;

  // The invoice figures the edited row's cost is read with.
  for (auto [coluna, origem] : {std::pair{"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                                {"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                                {"DESCONTOS_NOTA", "DESCONTOS"},
                                {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                                {"FRETE_NOTA", "FRETE"}})
    if (db::Field* f = item.FindField(coluna)) f->SetValue(nota.FieldByName(origem).Value());
  const db::Value material = item.FieldByName("CODIGO_MATERIAL").Value();

  std::vector<CustoItemEntrada> cadeia;
  // The set is emptied because the way back passes again through invoices met on the way forward.
  vistas.clear();
  do {
    if (!vistas.insert(elo.nota).second) break;
    CustoItemEntrada i;
    if (elo.nota == editada) {
      i = LeCustoItemEntrada([&](const std::string& nome) {
        // The edited invoice is costed from the row on screen, not from the database. Its own
        // column wins; the invoice's row supplies the three totals only when the item lacks such a
        // column.
        if (const db::Field* f = item.FindField(nome)) return f->Value();
        if (nome == "TOTAL_PRODUTOS_NOTA") return nota.FieldByName("TOTAL_PRODUTOS").Value();
        if (nome == "DESCONTOS_NOTA") return nota.FieldByName("DESCONTOS").Value();
        if (nome == "DESPESAS_ACESSORIAS_NOTA") return nota.FieldByName("DESPESAS_ACESSORIAS").Value();
        return db::Value();
      });
      cadeia.push_back(i);
    } else if (ItemDaNota(elo.nota, material, i)) {
      // An invoice without this material adds neither cost nor quantity, yet the walk still goes
      // on to its origin.
      cadeia.push_back(i);
    }
  } while (Vizinho(elo, false));

  item.FieldByName("VALOR_UNITARIO").SetAsFloat(CustoMedioCadeia(cadeia));
  // Read back from the field, so the caller gets what the row now holds.
  r.depois = item.FieldByName("VALOR_UNITARIO").AsFloat();
  return r;
}
