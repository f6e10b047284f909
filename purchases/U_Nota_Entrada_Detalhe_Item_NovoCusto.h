#pragma once
// The values of a purchase-invoice item and the unit value at which its
// material enters stock (the average cost): the item screen's rounding, the
// line's value, total and unit value, an item row's cost and the average over
// the chain of price complements that share one material. The routines act on
// the item row the screen edits (its MainTable) and on the invoice's row.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Value.h"

// The database's ROUND: halves away from zero, decided on the decimal value
// (2 places for money, 4 for quantities).
double Redonda(double valor, int casasDecimais);
// Halves to the even neighbour (0.125 -> 0.12), without asking the database;
// the differential-rate computation rounds with it.
double RedondaValores(double valor, unsigned char casas);
// The "0.00" rounding of the cost figures: formatted with two decimals and read back.
double DuasCasas(double valor);
// The first-version import's share cut to two decimals (never rounded up).
double TruncaDuasCasas(double valor);

// Line value: quantity x unit price rounded, less the item's discount (by
// percentage when one is given). A discount larger than the gross value is
// refused with a warning and zeroed: false then (the screen focuses its edit).
// A gross value of 0 leaves a merchandise value typed directly.
bool Valor_Total_Item(db::DataSet& item);
// VALOR_TOTAL := merchandise + IPI + ICMS-ST.
void Valor_Total(db::DataSet& item);
// The unit price from a typed merchandise value, when no unit price is given;
// a purchase quantity of 0 leaves it empty.
void Valor_Unitario_Item(db::DataSet& item);

// The figures of one item row that make its cost, with its invoice's totals.
struct CustoItemEntrada {
  double quantidadeUnd = 0, valorMercadoria = 0, valorDescontoItem = 0;
  double totalProdutosNota = 0, descontosNota = 0, despesasNota = 0, valorFrete = 0;
  double ipi = 0, valorIpi = 0, icms = 0, reducaoIcms = 0;
  double valorPisNfe = 0, valorCofinsNfe = 0, valorIcmsSt = 0, valorIcmsStRetido = 0, valorDifal = 0;
  bool creditaIpi = false, creditaIcms = false, creditaPis = false, creditaCofins = false;
  bool creditaIcmsSt = false, creditaDifal = false;
};
// Read from a row by column name (the item columns and the invoice's
// TOTAL_PRODUTOS_NOTA, DESCONTOS_NOTA, DESPESAS_ACESSORIAS_NOTA); a column the
// row lacks or holds null counts as 0.
CustoItemEntrada LeCustoItemEntrada(const std::function<db::Value(const std::string&)>& coluna);

// The item's cost: merchandise with its share of the invoice's discount and
// expenses, its freight, IPI, ICMS-ST (withheld ST only without ST) and the
// differential rate when "DIF (+)" is ticked, less the credited taxes. The
// ICMS credit is taken on the reduced base: a base of 0 gives no credit.
double CustoTotalItemEntrada(const CustoItemEntrada& item);
// The first-version import's twin: the value before the item discount and the
// share cut to two decimals (the IPI credit keeps the merchandise value).
double CustoTotalItemDePara(const CustoItemEntrada& item);

// The average cost of the items of one material over a chain of invoices:
// the costs added (rounded at each step) over the stock quantities added (a
// quantity of 0 counts as 1), not rounded.
double CustoMedioCadeia(const std::vector<CustoItemEntrada>& cadeia,
                        double (*custo)(const CustoItemEntrada&) = CustoTotalItemEntrada);
// The first-version import's average over the same chain.
double CalculaValorUnitarioDePara(const std::vector<CustoItemEntrada>& cadeia);

// The item's average-cost unit value VALOR_UNITARIO, when the item row is
// being edited: the invoice's chain is followed to its last complement, then
// back through each origin, adding the cost and quantity of that invoice's
// item of the same material (this invoice's from the edited row). The edited
// row's differential rate is recomputed first (solicitaBoletimOcorrencia as
// for CalculaDiferencialAliquota), so its cost holds the current value. An
// invoice met twice ends the walk. Returns the value before and writes the new one.
struct CustoMedioUnitario {
  double antes = 0, depois = 0;
};
CustoMedioUnitario Valor_Unitario(db::DataSet& item, const db::DataSet& nota, int solicitaBoletimOcorrencia);
