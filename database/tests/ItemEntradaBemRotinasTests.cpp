// The assets a purchase item registers and its CIAP instalments, on both back-ends: one asset per
// unit from the initial code, codes settled under the asset table's lock (two desks at once on the
// server), every asset following the item's later changes, and instalments in cents that add up
// to the credit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/tests/OutraMesa.h"

namespace {

// Company 1's acquisition category (operation "A"), invoice 1 entered on 15/03/2026, and item 1
// of 3 units at 1 200.00; company 2 holds asset code 900, company 1 codes 1 to 5 of item 99.
void Prepara(db::Connection& c, const char* operacao = "A") {
  c.ExecuteWith("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO,"
                " CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL) VALUES (1, 'Compra de imobilizado', 1, :o)",
                {{"o", operacao}});
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_ENTRADA,"
            " DATA_ENTRADA) VALUES (1, 1, 1, TO_DATE('15/03/2026', 'DD/MM/YYYY'))");
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE_UND,"
            " VALOR_UNITARIO_ITEM, DESCRICAO_BEM, ID_CATEGORIA_BEM, RESPONSAVEL_BEM) VALUES (1, 1, 3, 1200, 'BALANÇA',"
            " 7, 'Marta Quevedo')");
  c.Execute("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA) VALUES"
            " (90001, 900, 2, NULL), (90002, 1, 1, 99), (90003, 5, 1, 99)");
}

std::string Codigos(db::Connection& c, int item) {
  std::string r;
  auto st = c.Prepare("SELECT CODIGO_BEM FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :i ORDER BY CODIGO_BEM");
  st.BindAll({{"i", item}});
  while (st.Step()) r += (r.empty() ? "" : " ") + st.Column(0).AsString();
  return r;
}

void Atualiza(db::Connection& c, int item) {
  c.ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_BEM_ITEM(:i); END;", {{"i", item}});
}

}  // namespace

// The initial code typed is kept when its whole range is free in the company; a range touching
// another item's asset, or no code, takes the company's highest + 1 (another company's codes do
// not count). The item row keeps the first code taken; series rows point at the assets.
TEST(ItemEntradaBemRotinas, OneAssetPerUnitFromTheInitialCode) {
  const struct {
    const char* nome;
    db::Value pedido;
    const char* codigos;
  } casos[] = {
      {"a free range", db::Value(10), "10 11 12"},
      {"a range holding another item's code 5", db::Value(3), "6 7 8"},
      {"no code", db::Value(), "6 7 8"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    auto c = database::NewTestDatabase();
    Prepara(*c);
    c->ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_BEM_INICIAL = :c", {{"c", k.pedido}});
    Atualiza(*c, 1);
    EXPECT_EQ(Codigos(*c, 1), k.codigos);
    EXPECT_EQ(c->QueryValue("SELECT CODIGO_BEM_INICIAL FROM TALVO_MAT.ITEM_ENTRADA").AsString(),
              std::string(k.codigos).substr(0, std::string(k.codigos).find(' ')));
    EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1"
                            " AND ID_BEM IN (SELECT ID_BEM FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1)")
                  .AsInteger(),
              3);
    EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1"
                            " AND DESCRICAO = 'BALANÇA' AND VALOR_AQUISICAO = 1200 AND RESPONSAVEL = 'Marta Quevedo'")
                  .AsInteger(),
              3);
  }
}

// A later change of the item reaches every one of its assets (not only the first); a series typed
// on a unit stays; more units add assets; a category that registers no assets (a return from
// repair) creates none.
TEST(ItemEntradaBemRotinas, TheItemsChangesReachEveryAsset) {
  auto c = database::NewTestDatabase();
  Prepara(*c);
  Atualiza(*c, 1);
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA_BEM SET NUMERO_SERIE = 'SN-2' WHERE ID_BEM ="
             " (SELECT ID_BEM FROM TALVO_FIS.BEM WHERE CODIGO_BEM = 7 AND CODIGO_EMPRESA = 1)");
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET DESCRICAO_BEM = 'BALANÇA RODOVIÁRIA', VALOR_UNITARIO_ITEM = 1150,"
             " TAXA_DEPRECIACAO_BEM = 12.5, VIDA_UTIL_BEM = 8");
  Atualiza(*c, 1);
  EXPECT_EQ(Codigos(*c, 1), "6 7 8");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1 AND DESCRICAO ="
                          " 'BALANÇA RODOVIÁRIA' AND VALOR_AQUISICAO = 1150 AND TAXA_DEPRECIACAO = 12.5 AND VIDA_UTIL = 8")
                .AsInteger(),
            3);
  EXPECT_EQ(c->QueryValue("SELECT NUMERO_SERIE FROM TALVO_FIS.BEM WHERE CODIGO_BEM = 7 AND CODIGO_EMPRESA = 1").AsString(),
            "SN-2");
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 4");
  Atualiza(*c, 1);
  EXPECT_EQ(Codigos(*c, 1), "6 7 8 9");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = 1").AsInteger(), 4);
  // The assets keep their rows (a cost line or note may point at them): a unit less leaves from
  // the highest code, a new initial code renumbers them.
  const auto id = [&](int codigo) {
    return c->QueryValue("SELECT ID_BEM FROM TALVO_FIS.BEM WHERE CODIGO_EMPRESA = 1 AND CODIGO_BEM = :c", {{"c", codigo}})
        .AsInteger();
  };
  const int64_t primeiro = id(6), segundo = id(7);
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 2");
  Atualiza(*c, 1);
  EXPECT_EQ(Codigos(*c, 1), "6 7");
  EXPECT_EQ(id(6), primeiro);
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET CODIGO_BEM_INICIAL = 7");
  Atualiza(*c, 1);
  EXPECT_EQ(Codigos(*c, 1), "7 8");
  EXPECT_EQ(id(7), primeiro);
  EXPECT_EQ(id(8), segundo);
  EXPECT_EQ(c->QueryValue("SELECT NUMERO_SERIE FROM TALVO_FIS.BEM WHERE ID_BEM = :b", {{"b", segundo}}).AsString(), "SN-2");

  auto r = database::NewTestDatabase();
  Prepara(*r, "R");
  Atualiza(*r, 1);
  EXPECT_EQ(Codigos(*r, 1), "");
}

// The instalments in cents: 90.00 over 48 gives 47 of 1.87 and 2.11 on the last, dated monthly
// from the entry month; a transfer's 10 instalments of the value given; a count or credit out of
// range refused.
TEST(ItemEntradaBemRotinas, CiapInstalmentsAddUpToTheCredit) {
  auto c = database::NewTestDatabase();
  Prepara(*c);
  const auto gera = [&](int parcelas, double credito, double parcela) {
    c->ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(1, :n, :c, :p); END;",
                   {{"n", parcelas}, {"c", credito}, {"p", parcela}});
  };
  const auto valor = [&](const char* sql) { return c->QueryValue(sql); };
  gera(48, 90.0, 1.875);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP").AsInteger(), 48);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE VALOR = 1.87").AsInteger(), 47);
  EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE NUMERO_PARCELA = 48").AsFloat(), 2.11);
  EXPECT_DOUBLE_EQ(valor("SELECT SUM(VALOR) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP").AsFloat(), 90.0);
  EXPECT_EQ(valor("SELECT TO_CHAR(DATA_PARCELA, 'DD/MM/YYYY') FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP"
                  " WHERE NUMERO_PARCELA = 1").AsString(),
            "01/03/2026");
  EXPECT_EQ(valor("SELECT TO_CHAR(DATA_PARCELA, 'DD/MM/YYYY') FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP"
                  " WHERE NUMERO_PARCELA = 48").AsString(),
            "01/02/2030");
  gera(10, 100.0, 9.5);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP").AsInteger(), 10);
  EXPECT_DOUBLE_EQ(valor("SELECT VALOR FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE NUMERO_PARCELA = 10").AsFloat(), 14.5);
  EXPECT_DOUBLE_EQ(valor("SELECT SUM(VALOR) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP").AsFloat(), 100.0);
  for (auto [n, credito] : {std::pair{0, 10.0}, std::pair{49, 10.0}, std::pair{10, 0.0}}) {
    EXPECT_THROW(gera(n, credito, 0), std::exception) << n << " " << credito;
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP").AsInteger(), 10) << "a refusal keeps them";
}

// Two desks saving asset items at once on the server, as the item's save does: the item written,
// its assets registered, committed. No asset code is given twice.
TEST(ItemEntradaBemRotinas, TwoItemsSavedAtOnceGetDifferentCodes) {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  if (!backend || std::string(backend) != "postgresql") GTEST_SKIP() << "a second session needs the server";
  auto a = database::NewTestDatabase();
  Prepara(*a);
  auto b = db::testing::OutraSessaoNoServidor(*a);
  constexpr int kEach = 15;
  std::string failure[2];
  auto run = [&](int desk, db::Connection& c) {
    try {
      for (int i = 0; i < kEach; ++i) {
        const int item = 100 + desk * 1000 + i;
        c.StartTransaction();
        // Both desks typed the same proposed code.
        c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                      " QUANTIDADE_UND, VALOR_UNITARIO_ITEM, DESCRICAO_BEM, CODIGO_BEM_INICIAL) VALUES (:i, 1, 2, 500,"
                      " 'NOTEBOOK', 6)",
                      {{"i", item}});
        Atualiza(c, item);
        c.Commit();
      }
    } catch (const std::exception& e) {
      failure[desk] = e.what();
      if (c.InTransaction()) c.Rollback();
    }
  };
  std::thread first(run, 0, std::ref(*a)), second(run, 1, std::ref(*b));
  first.join();
  second.join();
  EXPECT_EQ(failure[0], "");
  EXPECT_EQ(failure[1], "");
  EXPECT_EQ(a->QueryValue("SELECT COUNT(*) FROM TALVO_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA >= 100").AsInteger(),
            4 * kEach);
  EXPECT_EQ(a->QueryValue("SELECT COUNT(DISTINCT CODIGO_BEM) FROM TALVO_FIS.BEM WHERE CODIGO_EMPRESA = 1"
                          " AND SEQUENCIAL_ITEM_ENTRADA >= 100")
                .AsInteger(),
            4 * kEach);
}
