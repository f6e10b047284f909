#include "foundation/U_TALVO_Fiscal.h"
#include "foundation/U_TALVO.h"

#include <cmath>
#include <vector>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Texto.h"
#include "foundation/U_Utilitarios.h"

namespace {

constexpr int kParaguai = 5860;  // central bank's country table

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

double R2(double v) { return ArredondaDecimais(2, v); }

// The item's share of the invoice discount and of its expenses, by proportion.
double ParteDesconto(double valor, double total, double desconto) { return R2(valor * 100 / total * desconto / 100); }
double ParteDespesas(double valor, double total, double despesas) { return R2(despesas * (valor * 100 / total) / 100); }

bool MesmaMoeda(const db::Value& a, const db::Value& b) {
  if (a.IsNull() || b.IsNull()) return false;
  const std::string ta = RetiraEspacos(a.AsString()), tb = RetiraEspacos(b.AsString());
  const double na = TextoParaValor(ta, NAN), nb = TextoParaValor(tb, NAN);
  if (!std::isnan(na) && !std::isnan(nb)) return na == nb;
  return ta == tb;
}

}  // namespace

void RateiaDescontoDespesasItem(double& descontoItem, double& despesasItem, double notaEntrada, double itemEntrada,
                                double despesasNota, double descontoNota, double valorBrutoItem, double totalNota,
                                double* itemDesatualizado) {
  if (itemDesatualizado) *itemDesatualizado = 0;
  if (!(descontoNota > 0 || despesasNota > 0) || totalNota == 0) return;

  struct Item {
    double chave, valor, desconto, despesas;
  };
  std::vector<Item> outros;
  db::Statement q = Sessao().Prepare(
      "select sequencial_item_entrada, NVL(valor_total, 0) valor_total, "
      "       NVL(desconto_nota, 0) desconto_nota, NVL(despesas_acessorias, 0) despesas_acessorias "
      "  from talvo_mat.item_entrada "
      " where sequencial_nota_entrada = :sequencial_nota_entrada "
      "   and sequencial_item_entrada <> :sequencial_item_entrada");
  q.BindAll({{"sequencial_nota_entrada", notaEntrada}, {"sequencial_item_entrada", itemEntrada}});
  while (q.Step()) outros.push_back({q.Column(0).AsFloat(), q.Column(1).AsFloat(), q.Column(2).AsFloat(),
                                     q.Column(3).AsFloat()});

  // The remainder exists only once the items make up the whole invoice.
  double soma = valorBrutoItem;
  for (const Item& i : outros) soma += i.valor;
  if (std::fabs(soma - totalNota) >= 0.005) return;

  // Greatest value, ties to the smallest key; this item with its current gross.
  Item maior{itemEntrada, valorBrutoItem, 0, 0};
  for (const Item& i : outros)
    if (i.valor > maior.valor || (i.valor == maior.valor && i.chave < maior.chave)) maior = i;

  // The largest item's shares: the invoice figures minus everybody else's rounded shares.
  double descontoMaior = 0, despesasMaior = 0;
  if (descontoNota > 0) {
    double outrasPartes = maior.chave == itemEntrada ? 0 : ParteDesconto(valorBrutoItem, totalNota, descontoNota);
    for (const Item& i : outros)
      if (i.chave != maior.chave) outrasPartes += ParteDesconto(i.valor, totalNota, descontoNota);
    descontoMaior = R2(descontoNota - outrasPartes);
  }
  if (despesasNota > 0) {
    double outrasPartes = maior.chave == itemEntrada ? 0 : ParteDespesas(valorBrutoItem, totalNota, despesasNota);
    for (const Item& i : outros)
      if (i.chave != maior.chave) outrasPartes += ParteDespesas(i.valor, totalNota, despesasNota);
    despesasMaior = R2(despesasNota - outrasPartes);
  }

  if (maior.chave == itemEntrada) {
    if (descontoNota > 0) descontoItem = descontoMaior;
    if (despesasNota > 0) despesasItem = despesasMaior;
    return;
  }
  // This item completed the invoice but another one is the largest: tell the
  // caller when that item's stored shares lack the remainder.
  const bool desatualizado = (descontoNota > 0 && std::fabs(maior.desconto - descontoMaior) >= 0.005) ||
                             (despesasNota > 0 && std::fabs(maior.despesas - despesasMaior) >= 0.005);
  if (desatualizado && itemDesatualizado) *itemDesatualizado = maior.chave;
}

void CalculaImpostosItemEntrada(double& aliquotaIcms, double& reducaoBase, double& baseIcms, double descontoNota,
                                double valorMercadoria, double totalNota, double despesasNota, double freteItem,
                                double ipiNaBase, int tipoTributacao, int rateiaSobra, double& descontoItem,
                                double& despesasItem, double& valorIcms, int recalculaBase, int calculaValor,
                                double notaEntrada, double itemEntrada, int descontoForaDaBase,
                                int mantemBaseInformada, double diferimento, const db::Value& descontoProprioItem,
                                int modalidadeBase, double valorPauta, double* itemDesatualizado) {
  if (itemDesatualizado) *itemDesatualizado = 0;
  descontoItem = 0;
  despesasItem = 0;
  const double bruto = valorMercadoria + (descontoProprioItem.IsNull() ? 0 : descontoProprioItem.AsFloat());

  // An invoice without a total has nothing to apportion by.
  if (totalNota != 0) {
    if (descontoNota > 0) descontoItem = ParteDesconto(bruto, totalNota, descontoNota);
    if (despesasNota > 0) despesasItem = ParteDespesas(bruto, totalNota, despesasNota);
    if (rateiaSobra == 1)
      RateiaDescontoDespesasItem(descontoItem, despesasItem, notaEntrada, itemEntrada, despesasNota, descontoNota,
                                 bruto, totalNota, itemDesatualizado);
  }

  auto calculaBase = [&](bool exigeBruto) {
    if (!((baseIcms == 0 || recalculaBase == 1) && (!exigeBruto || bruto > 0))) return;
    const double inicio = (modalidadeBase == 1 && valorPauta > 0) ? valorPauta : bruto;
    const double s = inicio + ipiNaBase + despesasItem + freteItem;
    if (descontoForaDaBase != 0) {
      const double reducao = R2(s * reducaoBase / 100);
      baseIcms = R2(s - reducao);
    } else {
      const double reducao = R2(reducaoBase * (s - descontoItem) / 100);
      baseIcms = R2(s - descontoItem - reducao);
    }
  };

  int casas = 2;  // of the ICMS value and of its deferred part
  const bool tributado = tipoTributacao == 1;
  if (!tributado && mantemBaseInformada == 1) {
    valorIcms = R2(baseIcms * aliquotaIcms / 100);
  } else if (!tributado && mantemBaseInformada == 0) {
    aliquotaIcms = 0;
    reducaoBase = 0;
    calculaBase(false);
    if (calculaValor == 1) valorIcms = 0;
    return;
  } else {
    calculaBase(true);
    if (calculaValor != 1) return;
    db::Connection& s = Sessao();
    const db::Value pais = LeConfiguracao("codigo_pais_empresa");
    const db::Value moedaNacional = LeConfiguracao("moeda_nacional");
    if (pais.IsNull() || pais.AsFloat() != kParaguai) {
      valorIcms = R2(baseIcms * aliquotaIcms / 100);
    } else {
      // Paraguay: the tax is inside the price; the national currency has no decimals.
      const db::Value indice =
          s.QueryValue("select codigo_indice from talvo_mat.nota_entrada "
                       " where sequencial_nota_entrada = :sequencial_nota_entrada",
                       {{"sequencial_nota_entrada", notaEntrada}});
      casas = MesmaMoeda(indice, moedaNacional) ? 0 : 2;
      baseIcms = ArredondaDecimais(casas, baseIcms);
      valorIcms = aliquotaIcms == 0
                      ? 0
                      : ArredondaDecimais(casas, baseIcms / ((aliquotaIcms + 100) / aliquotaIcms));
      baseIcms = baseIcms - valorIcms;
    }
  }
  // As the electronic invoice states them: the operation's ICMS, its deferred
  // part and the ICMS due each in cents (1000 at 18 % deferred 33.33 %:
  // 180.00, 59.99 and 120.01), never a value with more decimals.
  if (diferimento != 0) {
    const double operacao = ArredondaDecimais(casas, valorIcms);
    valorIcms = ArredondaDecimais(casas, operacao - ArredondaDecimais(casas, operacao * diferimento / 100));
  }
}

void OperacaoStDief(const std::string& tiposNatureza, db::Value& resultado, double valorImposto,
                    const std::string& naturezaOperacao) {
  resultado = db::Value();
  // "'FE', 'DE'" -> FE, DE, each bound as a parameter.
  std::vector<std::string> tipos;
  DivideLinhas(tiposNatureza, ",", tipos);
  std::string lista;
  db::Params params{{"codigo_natureza_operacao", naturezaOperacao}};
  for (std::string t : tipos) {
    t = RetiraEspacos(t);
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') t = t.substr(1, t.size() - 2);
    if (t.empty()) continue;
    const std::string nome = "tipo" + std::to_string(params.size());
    lista += (lista.empty() ? ":" : ", :") + nome;
    params.push_back({nome, t});
  }
  if (lista.empty()) return;
  const char* coluna = valorImposto == 0 ? "operacao_st_dief_sem" : "operacao_st_dief";
  resultado = Sessao().QueryValue(std::string("select ") + coluna +
                                      "  from talvo_mat.natureza_operacao "
                                      " where codigo_natureza_operacao = :codigo_natureza_operacao "
                                      "   and tipo_natureza in (" + lista + ")",
                                  params);
}
