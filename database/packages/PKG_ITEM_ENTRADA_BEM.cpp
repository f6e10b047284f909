// The fixed assets a purchase item creates and their CIAP instalments:
// - TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(item, quantidade): the item's series and plate
//   rows (TALVO_MAT.ITEM_ENTRADA_BEM), one per unit; rows past the quantity go from the end, typed
//   series and plates of the others stay.
// - EXCLUIR_BEM(item): removes the item's assets (TALVO_FIS.BEM) and unlinks its series rows.
// - INCLUIR_BEM(27 arguments, the item screen's order): one asset per unit with the data given.
// - ATUALIZAR_BEM_ITEM(item): run when the item row is written; an item of a category that registers
//   assets (acquisition "A" or transfer "T") gets its series rows and assets from its asset columns,
//   and every asset of the item takes the item's later changes; the assets keep their rows when the
//   units change (units gone leave from the highest code) or the codes follow a new initial code.
// Codes: the assets of an item take consecutive codes from its initial code. The code is settled
// with TALVO_FIS.BEM locked in the caller's transaction (the item's save), so two items saved at
// once never take the same codes: a typed code whose range another item's assets already use in the
// company, or no code, gives the company's highest code + 1; the item row keeps the first code taken.
// - TALVO_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(item, parcelas, credito, valor_parcela):
//   the item's instalments (TALVO_MAT.ITEM_ENTRADA_BEM_CIAP) replaced: each the instalment value cut
//   to cents (the credit / count without one), the remainder on the last, so they add up to the credit;
//   dated monthly from the invoice's entry month.
// None commits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }
int64_t Centavos(const db::Value& v) { return v.IsNull() ? 0 : std::llround(v.AsFloat() * 100.0); }
int64_t Unidades(const db::Value& v) { return v.IsNull() ? 0 : std::max<int64_t>(0, std::llround(v.AsFloat())); }

// What every asset of an item carries, in TALVO_FIS.BEM's columns.
struct DadosBem {
  db::Value descricao, complemento, categoria, marca, modelo, numeroSerie, valorAquisicao, baseDepreciacao,
      vidaUtil, taxaDepreciacao, depreciacaoAcumulada, objetoCusto, local, responsavel, observacaoLocal, baseCiap,
      creditaPis, aliquotaPis, creditaCofins, aliquotaCofins, parcelasCiap, originalCiap;
};

db::Params Parametros(const DadosBem& d) {
  return {{"descricao", d.descricao},
          {"complemento", d.complemento},
          {"categoria", d.categoria},
          {"marca", d.marca},
          {"modelo", d.modelo},
          {"serie", d.numeroSerie},
          {"aquisicao", d.valorAquisicao},
          {"base", d.baseDepreciacao},
          {"vida", d.vidaUtil},
          {"taxa", d.taxaDepreciacao},
          {"acumulada", d.depreciacaoAcumulada},
          {"objeto", d.objetoCusto},
          {"local", d.local},
          {"responsavel", d.responsavel},
          {"observacao", d.observacaoLocal},
          {"ciap", d.baseCiap},
          {"credita_pis", d.creditaPis},
          {"aliquota_pis", d.aliquotaPis},
          {"credita_cofins", d.creditaCofins},
          {"aliquota_cofins", d.aliquotaCofins},
          {"parcelas", d.parcelasCiap},
          {"original", d.originalCiap}};
}

void GeraSeriesPlacas(db::Connection& c, const db::Value& item, int64_t quantidade) {
  std::vector<db::Value> ids;
  auto st = c.Prepare("SELECT ID_ITEM_ENTRADA_BEM FROM TALVO_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i"
                      " ORDER BY ID_ITEM_ENTRADA_BEM");
  st.BindAll({{"i", item}});
  while (st.Step()) ids.push_back(st.Column(0));
  for (int64_t n = static_cast<int64_t>(ids.size()); n < quantidade; ++n)
    c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA) VALUES (:id, :i)",
                  {{"id", db::Value(c.NextVal("TALVO_MAT.SQ_ITEM_ENTRADA_BEM"))}, {"i", item}});
  for (size_t n = static_cast<size_t>(quantidade); n < ids.size(); ++n)
    c.ExecuteWith("DELETE FROM TALVO_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = :id", {{"id", ids[n]}});
}

void ExcluiBens(db::Connection& c, const db::Value& item) {
  c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA_BEM SET ID_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = :i", {{"i", item}});
  c.ExecuteWith("DELETE FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i", {{"i", item}});
}

// The series rows point at the item's assets, in code order; an asset without a series of its
// own takes the row's.
void LigaSeriesPlacas(db::Connection& c, const db::Value& item) {
  std::vector<db::Value> bens, series;
  auto b = c.Prepare("SELECT ID_BEM FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i ORDER BY CODIGO_BEM, ID_BEM");
  b.BindAll({{"i", item}});
  while (b.Step()) bens.push_back(b.Column(0));
  auto s = c.Prepare("SELECT ID_ITEM_ENTRADA_BEM FROM TALVO_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i"
                     " ORDER BY ID_ITEM_ENTRADA_BEM");
  s.BindAll({{"i", item}});
  while (s.Step()) series.push_back(s.Column(0));
  for (size_t n = 0; n < series.size(); ++n) {
    const db::Value bem = n < bens.size() ? bens[n] : db::Value();
    c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA_BEM SET ID_BEM = :b WHERE ID_ITEM_ENTRADA_BEM = :id",
                  {{"b", bem}, {"id", series[n]}});
    if (!bem.IsNull())
      c.ExecuteWith("UPDATE TALVO_FIS.BEM SET NUMERO_SERIE = NVL((SELECT S.NUMERO_SERIE FROM TALVO_MAT.ITEM_ENTRADA_BEM S"
                    " WHERE S.ID_ITEM_ENTRADA_BEM = :id), NUMERO_SERIE) WHERE ID_BEM = :b",
                    {{"b", bem}, {"id", series[n]}});
  }
}

// The first code of `quantidade` consecutive codes for the item's assets in the company (the caller
// holds the asset table's lock): the code asked for when no other item's asset holds one of its range,
// else the company's highest + 1.
int64_t PrimeiroCodigo(db::Connection& c, const db::Value& empresa, const db::Value& item, const db::Value& pedido,
                       int64_t quantidade) {
  const int64_t codigo = pedido.IsNull() ? 0 : std::llround(pedido.AsFloat());
  if (codigo > 0) {
    const db::Value ocupados = c.QueryValue(
        "SELECT COUNT(1) FROM TALVO_FIS.BEM WHERE CODIGO_EMPRESA = :e AND CODIGO_BEM BETWEEN :de AND :ate"
        " AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :i",
        {{"e", empresa}, {"de", db::Value(codigo)}, {"ate", db::Value(codigo + quantidade - 1)}, {"i", item}});
    if (ocupados.AsInteger() == 0) return codigo;
  }
  return c.QueryValue("SELECT NVL(MAX(CODIGO_BEM), 0) + 1 FROM TALVO_FIS.BEM WHERE CODIGO_EMPRESA = :e"
                      " AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :i",
                      {{"e", empresa}, {"i", item}})
      .AsInteger();
}

// The next asset id of the sequence that no asset holds (assets registered by hand or imported
// carry ids of their own).
db::Value ProximoIdBem(db::Connection& c) {
  for (;;) {
    const db::Value id(c.NextVal("TALVO_FIS.SQ_BEM"));
    if (c.QueryValue("SELECT COUNT(1) FROM TALVO_FIS.BEM WHERE ID_BEM = :b", {{"b", id}}).AsInteger() == 0) return id;
  }
}

// The asset table locked before any of its rows is written, so a second desk waits here instead
// of deadlocking on the codes.
void Trava(db::Connection& c) { c.Execute("LOCK TABLE TALVO_FIS.BEM IN EXCLUSIVE MODE"); }

// One asset per unit from the initial code; the item row keeps the code the first one took.
void CriaBens(db::Connection& c, const db::Value& item, int64_t quantidade, const DadosBem& d,
              const db::Value& codigoInicial) {
  if (quantidade <= 0) return;
  const db::Value empresa = c.QueryValue(
      "SELECT N.CODIGO_EMPRESA FROM TALVO_MAT.ITEM_ENTRADA I JOIN TALVO_MAT.NOTA_ENTRADA N"
      " ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE I.SEQUENCIAL_ITEM_ENTRADA = :i",
      {{"i", item}});
  if (empresa.IsNull()) db::RaiseApplicationError(20001, "Item da nota de entrada " + item.AsString() + " não encontrado.");
  Trava(c);
  ExcluiBens(c, item);
  const int64_t primeiro = PrimeiroCodigo(c, empresa, item, codigoInicial, quantidade);
  for (int64_t n = 0; n < quantidade; ++n) {
    db::Params p = Parametros(d);
    p.push_back({"id", ProximoIdBem(c)});
    p.push_back({"codigo", db::Value(primeiro + n)});
    p.push_back({"empresa", empresa});
    p.push_back({"item", item});
    c.ExecuteWith(
        "INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA, DESCRICAO, COMPLEMENTO,"
        " ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, NUMERO_SERIE, VALOR_AQUISICAO, VALOR_BASE_DEPRECIACAO, VIDA_UTIL,"
        " TAXA_DEPRECIACAO, VALOR_DEPRECIACAO_ACUMULADA, CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL, OBSERVACAO_LOCAL,"
        " VALOR_BASE_CIAP, CREDITA_PIS, ALIQUOTA_PIS, CREDITA_COFINS, ALIQUOTA_COFINS, NUMERO_PARCELA_CIAP,"
        " VALOR_ORIGINAL_CIAP) VALUES (:id, :codigo, :empresa, :item, :descricao, :complemento, :categoria, :marca,"
        " :modelo, :serie, :aquisicao, :base, :vida, :taxa, :acumulada, :objeto, :local, :responsavel, :observacao,"
        " :ciap, NVL(:credita_pis, 0), :aliquota_pis, NVL(:credita_cofins, 0), :aliquota_cofins, :parcelas, :original)",
        p);
  }
  c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_BEM_INICIAL = :c WHERE SEQUENCIAL_ITEM_ENTRADA = :i",
                {{"c", db::Value(primeiro)}, {"i", item}});
  LigaSeriesPlacas(c, item);
}

void AjustaBens(db::Connection& c, const db::Value& item, int64_t existentes, int64_t quantidade,
                const db::Value& codigoInicial, const db::Value& menor) {
  const db::Value empresa = c.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i",
                                         {{"i", item}});
  std::vector<db::Value> ids;
  auto st = c.Prepare("SELECT ID_BEM FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i ORDER BY CODIGO_BEM, ID_BEM");
  st.BindAll({{"i", item}});
  while (st.Step()) ids.push_back(st.Column(0));
  for (int64_t n = existentes; n > quantidade; --n) {
    c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA_BEM SET ID_BEM = NULL WHERE ID_BEM = :b", {{"b", ids[n - 1]}});
    c.ExecuteWith("DELETE FROM TALVO_FIS.BEM WHERE ID_BEM = :b", {{"b", ids[n - 1]}});
    ids.pop_back();
  }
  for (int64_t n = existentes; n < quantidade; ++n) {
    const db::Value id = ProximoIdBem(c);
    // A provisional code past every code of the company; the renumbering below settles it.
    const db::Value provisorio = c.QueryValue("SELECT NVL(MAX(CODIGO_BEM), 0) + 1 FROM TALVO_FIS.BEM WHERE CODIGO_EMPRESA = :e",
                                              {{"e", empresa}});
    c.ExecuteWith("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA)"
                  " VALUES (:id, :c, :e, :i)",
                  {{"id", id}, {"c", provisorio}, {"e", empresa}, {"i", item}});
    ids.push_back(id);
  }
  const db::Value pedido = codigoInicial.IsNull() ? menor : codigoInicial;
  const int64_t primeiro = PrimeiroCodigo(c, empresa, item, pedido, quantidade);
  // Moved out of the way first, so no code is held twice while they are renumbered.
  const int64_t fora =
      c.QueryValue("SELECT NVL(MAX(CODIGO_BEM), 0) + 1 FROM TALVO_FIS.BEM WHERE CODIGO_EMPRESA = :e", {{"e", empresa}})
          .AsInteger() + primeiro + quantidade;
  for (size_t n = 0; n < ids.size(); ++n)
    c.ExecuteWith("UPDATE TALVO_FIS.BEM SET CODIGO_BEM = :c WHERE ID_BEM = :b",
                  {{"c", db::Value(fora + static_cast<int64_t>(n))}, {"b", ids[n]}});
  for (size_t n = 0; n < ids.size(); ++n)
    c.ExecuteWith("UPDATE TALVO_FIS.BEM SET CODIGO_BEM = :c WHERE ID_BEM = :b",
                  {{"c", db::Value(primeiro + static_cast<int64_t>(n))}, {"b", ids[n]}});
  c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_BEM_INICIAL = :c WHERE SEQUENCIAL_ITEM_ENTRADA = :i",
                {{"c", db::Value(primeiro)}, {"i", item}});
}

void IncluirBem(db::Connection& c, const std::vector<db::Value>& a) {
  DadosBem d;
  d.descricao = Arg(a, 3);
  d.complemento = Arg(a, 4);
  d.categoria = Arg(a, 5);
  d.marca = Arg(a, 6);
  d.modelo = Arg(a, 7);
  d.valorAquisicao = Arg(a, 8);
  d.baseDepreciacao = Arg(a, 9);
  d.vidaUtil = Arg(a, 10);
  d.taxaDepreciacao = Arg(a, 11);
  d.depreciacaoAcumulada = Arg(a, 12);
  d.objetoCusto = Arg(a, 13);
  d.local = Arg(a, 14);
  d.responsavel = Arg(a, 15);
  d.observacaoLocal = Arg(a, 17);
  d.baseCiap = Arg(a, 19);
  d.creditaPis = Arg(a, 20);
  d.aliquotaPis = Arg(a, 21);
  d.creditaCofins = Arg(a, 22);
  d.aliquotaCofins = Arg(a, 23);
  d.parcelasCiap = Arg(a, 25);
  d.originalCiap = Arg(a, 26);
  const db::Value item = Arg(a, 2);
  GeraSeriesPlacas(c, item, Unidades(Arg(a, 1)));
  CriaBens(c, item, Unidades(Arg(a, 1)), d, Arg(a, 18));
}

const char* const kSqlItemBem =
    "SELECT I.QUANTIDADE_UND, I.CODIGO_BEM_INICIAL, I.DESCRICAO_BEM, I.COMPLEMENTO_BEM, I.ID_CATEGORIA_BEM,"
    "       I.ID_MARCA_BEM, I.ID_MODELO_BEM, I.NUMERO_SERIE_BEM, I.VALOR_UNITARIO_ITEM, I.VALOR_BASE_DEPRECIACAO_BEM,"
    "       I.VIDA_UTIL_BEM, I.TAXA_DEPRECIACAO_BEM, I.VALOR_DEPRECIACAO_ACUMULADA, I.CODIGO_OBJETO_CUSTO_BEM,"
    "       I.ID_LOCAL_BEM, I.RESPONSAVEL_BEM, I.OBSERVACAO_LOCAL_BEM, I.VALOR_BASE_CIAP_BEM, I.CREDITA_PIS,"
    "       I.ALIQUOTA_PERCENTUAL_PIS, I.CREDITA_COFINS, I.ALIQUOTA_PERCENTUAL_COFINS, I.NUMERO_PARCELA_CIAP_BEM,"
    "       I.VALOR_ORIGINAL_CIAP_BEM, NVL(I.GERAR_CIAP_BEM, 0), NVL(C.CONTROLE_PATRIMONIAL, 0),"
    "       C.OPERACAO_CONTROLE_PATRIMONIAL"
    "  FROM TALVO_MAT.ITEM_ENTRADA I"
    "  JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
    "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
    " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :i";

void AtualizarBemItem(db::Connection& c, const db::Value& item) {
  auto st = c.Prepare(kSqlItemBem);
  st.BindAll({{"i", item}});
  if (!st.Step()) return;
  const std::string operacao = st.Column(26).IsNull() ? std::string() : st.Column(26).AsString().substr(0, 1);
  if (st.Column(25).AsInteger() != 1 || (operacao != "A" && operacao != "T")) return;
  Trava(c);
  const int64_t quantidade = Unidades(st.Column(0));
  const db::Value codigoInicial = st.Column(1);
  DadosBem d{st.Column(2),  st.Column(3),  st.Column(4),  st.Column(5),  st.Column(6),  st.Column(7),
             st.Column(8),  st.Column(9),  st.Column(10), st.Column(11), st.Column(12), st.Column(13),
             st.Column(14), st.Column(15), st.Column(16), st.Column(17), st.Column(18), st.Column(19),
             st.Column(20), st.Column(21), st.Column(22), st.Column(23)};
  const bool gerarCiap = st.Column(24).AsInteger() == 1;
  const int64_t existentes =
      c.QueryValue("SELECT COUNT(1) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i", {{"i", item}}).AsInteger();
  // An item with no asset data yet (the clerk has not reached the tab) registers nothing.
  if (existentes == 0 && d.descricao.IsNull() && d.categoria.IsNull() && d.marca.IsNull() && d.modelo.IsNull() &&
      !gerarCiap)
    return;
  GeraSeriesPlacas(c, item, quantidade);
  const db::Value menor =
      c.QueryValue("SELECT MIN(CODIGO_BEM) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i", {{"i", item}});
  if (existentes == 0) {
    CriaBens(c, item, quantidade, d, codigoInicial);
    return;
  }
  // The assets keep their rows (and what points at them): units gone leave from the highest code,
  // new units are added, and the codes follow a new initial code.
  AjustaBens(c, item, existentes, quantidade, codigoInicial, menor);
  // Every asset of the item takes its changes; a cost object placed by the location split stays
  // while the item names none.
  db::Params p = Parametros(d);
  p.push_back({"item", item});
  c.ExecuteWith(
      "UPDATE TALVO_FIS.BEM SET DESCRICAO = :descricao, COMPLEMENTO = :complemento, ID_CATEGORIA = :categoria,"
      " ID_MARCA_BEM = :marca, ID_MODELO_BEM = :modelo, VALOR_AQUISICAO = :aquisicao, VALOR_BASE_DEPRECIACAO = :base,"
      " VALOR_DEPRECIACAO_ACUMULADA = :acumulada, VIDA_UTIL = :vida, TAXA_DEPRECIACAO = :taxa,"
      " CODIGO_OBJETO_CUSTO = NVL(:objeto, CODIGO_OBJETO_CUSTO), ID_LOCAL = :local, RESPONSAVEL = :responsavel,"
      " OBSERVACAO_LOCAL = :observacao, VALOR_BASE_CIAP = :ciap, CREDITA_PIS = NVL(:credita_pis, 0),"
      " ALIQUOTA_PIS = :aliquota_pis, CREDITA_COFINS = NVL(:credita_cofins, 0), ALIQUOTA_COFINS = :aliquota_cofins,"
      " NUMERO_PARCELA_CIAP = :parcelas, VALOR_ORIGINAL_CIAP = :original,"
      " NUMERO_SERIE = NVL(NUMERO_SERIE, :serie) WHERE SEQUENCIAL_ITEM_ENTRADA = :item",
      p);
  LigaSeriesPlacas(c, item);
}

void GerarParcelaItemEntrada(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value item = Arg(a, 0);
  const int64_t parcelas = Unidades(Arg(a, 1));
  const int64_t credito = Centavos(Arg(a, 2));
  if (parcelas < 1 || parcelas > 48)
    db::RaiseApplicationError(20001, "O número de parcelas do CIAP deve estar entre 1 e 48.");
  if (credito <= 0) db::RaiseApplicationError(20001, "O Valor Crédito do CIAP deve ser maior que zero.");
  // The instalment value in whole cents, cut (1.875 is 1.87), so the last one takes the remainder.
  const db::Value dado = Arg(a, 3);
  int64_t parcela = dado.IsNull() ? 0 : static_cast<int64_t>(std::floor(dado.AsFloat() * 100.0 + 1e-6));
  // Without an instalment value, or one the credit cannot hold, the credit is spread evenly.
  if (parcela <= 0 || parcela * (parcelas - 1) >= credito) parcela = credito / parcelas;
  c.ExecuteWith("DELETE FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :i", {{"i", item}});
  for (int64_t n = 1; n <= parcelas; ++n) {
    const int64_t valor = n < parcelas ? parcela : credito - parcela * (parcelas - 1);
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA, NUMERO_PARCELA,"
        " DATA_PARCELA, VALOR) SELECT :id, I.SEQUENCIAL_ITEM_ENTRADA, :n, ADD_MONTHS(TRUNC(N.DATA_ENTRADA, 'MM'), :k), :v"
        "  FROM TALVO_MAT.ITEM_ENTRADA I JOIN TALVO_MAT.NOTA_ENTRADA N"
        "    ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE I.SEQUENCIAL_ITEM_ENTRADA = :i",
        {{"id", db::Value(c.NextVal("TALVO_MAT.SQ_ITEM_ENTRADA_BEM_CIAP"))},
         {"n", db::Value(n)},
         {"k", db::Value(n - 1)},
         {"v", db::Value(static_cast<double>(valor) / 100.0)},
         {"i", item}});
  }
}

db::Value Nada() { return db::Value(); }

}  // namespace

void RegisterPkgItemEntradaBem() {
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        GeraSeriesPlacas(c, Arg(a, 0), Unidades(Arg(a, 1)));
                        LigaSeriesPlacas(c, Arg(a, 0));
                        return Nada();
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        ExcluiBens(c, Arg(a, 0));
                        return Nada();
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        IncluirBem(c, a);
                        return Nada();
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_BEM_ITEM", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        AtualizarBemItem(c, Arg(a, 0));
                        return Nada();
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        GerarParcelaItemEntrada(c, a);
                        return Nada();
                      });
}

}  // namespace database::packages
