// The purchase invoice's validation: the divergences VALIDAR_NOTA writes against the
// linked orders, the physical receipt and the required payables, what a second run keeps,
// and the physical-receipt comparison PPL_DIVERGENCIA_NOTA gives per material.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"

namespace {

// An invoice 10 of company 1, number 500 series 1, with material 7 (boxes weighed in kilos)
// bought on order 3/2026: 100 kg in 10 boxes at 12,50.
std::unique_ptr<db::Connection> Base() {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
             "OBRIGATORIO_TITULO_PAGAR) VALUES (1, 'Compra', 0), (2, 'Compra com título', 1)");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, SITUACAO) VALUES (10, 1, 500, '1', 1, 'A')");
  c->Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (7, 'Costela bovina')");
  c->Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
             "VALUES (70, '070', 'Costela bovina cx', 7)");
  c->Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE, QUANTIDADE_UND, CODIGO_UNIDADE_MEDIDA, VALOR_UNITARIO) VALUES (101, 10, 7, 100, 10, 'KG', 12.5)");
  c->Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM_COMPRA, "
             "ANO_ORDEM_COMPRA) VALUES (30, 1, 3, 2026)");
  c->Execute("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, "
             "CODIGO_MATERIAL, APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO) "
             "VALUES (300, 3, 2026, 7, 1, 150, 50, 12.5)");
  c->Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, "
             "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 30, 10)");
  return c;
}

// A reception of the invoice by its number: the boxes and kilos counted.
void Recepcao(db::Connection& c, double caixas, double quilos) {
  c.Execute("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, NUMERO_NOTA_ENTRADA, SERIE) "
            "VALUES (40, 1, 500, '1')");
  db::Params p{{"q", caixas}, {"p", quilos}};
  c.Execute("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (41, 40, 70, :q, :p)",
            p);
}

using Divergencia = std::tuple<std::string, std::string, std::string>;  // TIPO, TIPO_DIVERGENCIA, SITUACAO

std::set<Divergencia> Divergencias(db::Connection& c) {
  std::set<Divergencia> d;
  auto st = c.Prepare("SELECT TIPO, TIPO_DIVERGENCIA, SITUACAO FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA "
                      "WHERE SEQUENCIAL_NOTA_ENTRADA = 10");
  while (st.Step()) d.insert({st.Column(0).AsString(), st.Column(1).AsString(), st.Column(2).AsString()});
  return d;
}

void Validar(db::Connection& c) {
  db::Params p{{"SEQUENCIAL_NOTA", 10}};
  c.Execute("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;", p);
}

}  // namespace

// Obligatory above the order or beyond the tolerance, warnings below the order or within it.
TEST(NotaEntradaValidacao, DivergencesByOrderReceiptAndPayables) {
  struct Caso {
    const char* nome;
    std::function<void(db::Connection&)> prepara;
    std::set<Divergencia> esperadas;
  };
  const std::vector<Caso> casos = {
      {"as ordered, nothing received", [](db::Connection&) {}, {}},
      {"above the pending quantity",
       [](db::Connection& c) { c.Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE = 100.0001"); },
       {{"O", "QT", "P"}}},
      {"below the pending quantity and price",
       [](db::Connection& c) {
         c.Execute("UPDATE TALVO_MAT.ITEM_COMPRA SET QUANTIDADE = 160");
         c.Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 12.49");
       },
       {{"A", "QT", "P"}, {"A", "PR", "P"}}},
      {"above the order's price",
       [](db::Connection& c) { c.Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 12.51"); },
       {{"O", "PR", "P"}}},
      {"an unapproved order item does not count",
       [](db::Connection& c) {
         c.Execute("UPDATE TALVO_MAT.ITEM_COMPRA SET APROVADO = 0");
         c.Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 99");
       },
       {}},
      {"a required payable missing",
       [](db::Connection& c) { c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 2"); },
       {{"O", "FI", "P"}}},
      {"a required payable present",
       [](db::Connection& c) {
         c.Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 2");
         c.Execute("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                   "SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (1, 1, '500/1', 10, 1250)");
       },
       {}},
      {"received in full", [](db::Connection& c) { Recepcao(c, 10, 100); }, {}},
      {"weight within the tolerance",
       [](db::Connection& c) {
         c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LIMITE_QUEBRA_PESO) VALUES (1, 0.5)");
         Recepcao(c, 10, 99.5);
       },
       {{"A", "RF", "P"}}},
      {"weight beyond the tolerance",
       [](db::Connection& c) {
         c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LIMITE_QUEBRA_PESO) VALUES (1, 0.5)");
         Recepcao(c, 10, 99.4);
       },
       {{"O", "RF", "P"}}},
      {"a box missing, made good by a manual adjustment",
       [](db::Connection& c) {
         Recepcao(c, 9, 90);
         c.Execute("INSERT INTO TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, "
                   "CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 10, 7, 10)");
       },
       {{"O", "RF", "P"}}},  // the kilos are adjusted, the box is still missing
  };
  for (const Caso& k : casos) {
    auto c = Base();
    k.prepara(*c);
    Validar(*c);
    EXPECT_EQ(Divergencias(*c), k.esperadas) << k.nome;
  }
}

// The header's totals against its items, to the cent. Two items: 600 of goods with ICMS 108, ST 18,
// IPI 30 and freight 12, and 380 after a discount of 20 with ICMS 72, IPI 20 and freight 8. A header
// that agrees: products 1000, discount 20, expenses 5, freight 20, IPI 50, ST 18, ICMS 180, total
// 1000 - 20 + 5 + 20 + 50 + 18 = 1073.
TEST(NotaEntradaValidacao, TheHeaderTotalsMustEqualTheItemsToTheCent) {
  const char* const kAgrees =
      "UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, VALOR_SERVICO = NULL, DESCONTOS = 20,"
      " DESPESAS_ACESSORIAS = 5, FRETE = 20, VALOR_IPI = 50, SUBSTITUICAO_ICMS = 18, VALOR_ICMS = 180,"
      " VALOR_TOTAL = 1073, SEQUENCIAL_CATEGORIA_ENTRADA = 1";
  struct Caso {
    const char* nome;
    const char* muda;  // nullptr: the header as it agrees
    const char* descricao;  // nullptr: nothing found
    const char* valores;    // VALOR_A/VALOR_B
  };
  const Caso casos[] = {
      {"agrees", nullptr, nullptr, nullptr},
      {"products one cent over", "TOTAL_PRODUTOS = 1000.01", "Valor dos produtos da nota diferente da soma dos itens",
       "1000,01/1000,00"},
      {"products in goods and services", "TOTAL_PRODUTOS = 900, VALOR_SERVICO = 100", nullptr, nullptr},
      {"ICMS one cent under", "VALOR_ICMS = 179.99", "Valor do ICMS da nota diferente da soma dos itens",
       "179,99/180,00"},
      {"no ICMS stated (a typed header)", "VALOR_ICMS = NULL", nullptr, nullptr},
      {"ST left from a deleted item", "SUBSTITUICAO_ICMS = 36", "Valor do ICMS ST da nota diferente da soma dos itens",
       "36,00/18,00"},
      {"IPI missing", "VALOR_IPI = NULL", "Valor do IPI da nota diferente da soma dos itens", "0,00/50,00"},
      {"freight over", "FRETE = 30", "Valor do frete da nota diferente da soma dos itens", "30,00/20,00"},
      {"total one cent over", "VALOR_TOTAL = 1073.01", "Valor total da nota diferente do calculado pelos itens",
       "1073,01/1073,00"},
      {"a discount the total does not take", "DESCONTOS = 0", "Valor total da nota diferente do calculado pelos itens",
       "1073,00/1093,00"},
      {"an import under CAT 108 keeps its typed total", "VALOR_TOTAL = 1250, SEQUENCIAL_CATEGORIA_ENTRADA = 3", nullptr,
       nullptr},
  };
  auto c = Base();
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, IMPORTACAO, "
             "PORTARIA_CAT108_2013) VALUES (3, 'Importação', 1, 1)");
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 600, VALOR_ICMS_NFE = 108, VALOR_ICMS_ST = 18,"
             " VALOR_IPI = 30, VALOR_FRETE = 12");
  c->Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE, VALOR_UNITARIO, VALOR_MERCADORIA, VALOR_DESCONTO_ITEM, VALOR_ICMS_NFE, VALOR_IPI, "
             "VALOR_FRETE) VALUES (102, 10, 8, 40, 9.5, 380, 20, 72, 20, 8)");
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    c->Execute(kAgrees);
    if (k.muda) c->Execute(std::string("UPDATE TALVO_MAT.NOTA_ENTRADA SET ") + k.muda);
    Validar(*c);
    auto st = c->Prepare("SELECT TIPO, DESCRICAO, VALOR_A || '/' || VALOR_B FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA "
                         "WHERE SEQUENCIAL_NOTA_ENTRADA = 10 AND TIPO_DIVERGENCIA = 'VL'");
    std::vector<std::string> achadas;
    while (st.Step())
      achadas.push_back(st.Column(0).AsString() + " " + st.Column(1).AsString() + " " + st.Column(2).AsString());
    std::vector<std::string> esperadas;
    if (k.descricao) esperadas.push_back(std::string("O ") + k.descricao + " " + k.valores);
    EXPECT_EQ(achadas, esperadas);
    // Nothing else is found: the order's quantity and price agree.
    EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE TIPO_DIVERGENCIA <> 'VL'")
                  .AsInteger(),
              0);
  }
  // A header typed at 1 500 over items of 1 000 names both the products and the total.
  c->Execute(kAgrees);
  c->Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1500, VALOR_TOTAL = 1573");
  Validar(*c);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE TIPO = 'O'"
                          " AND TIPO_DIVERGENCIA = 'VL' AND SITUACAO = 'P'")
                .AsInteger(),
            2);
  // An invoice without items (a freight bill) is not compared.
  c->Execute("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
  Validar(*c);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA").AsInteger(), 0);
}

// A second run finds the same divergences once; resolved ones and those an occurrence holds stay,
// and a pending one whose cause is gone goes.
TEST(NotaEntradaValidacao, RewritingKeepsResolvedAndConsoleDivergences) {
  auto c = Base();
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET QUANTIDADE = 120, VALOR_UNITARIO = 13");
  Validar(*c);
  Validar(*c);
  EXPECT_EQ(Divergencias(*c), (std::set<Divergencia>{{"O", "QT", "P"}, {"O", "PR", "P"}}));
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA").AsInteger(), 2);
  EXPECT_EQ(c->QueryValue("SELECT VALOR_A || '/' || VALOR_B FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA "
                          "WHERE TIPO_DIVERGENCIA = 'QT'")
                .AsString(),
            "120/100");

  c->Execute("UPDATE TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R' WHERE TIPO_DIVERGENCIA = 'QT'");
  Validar(*c);
  EXPECT_EQ(Divergencias(*c), (std::set<Divergencia>{{"O", "QT", "R"}, {"O", "PR", "P"}}));

  // The price is put right: its pending divergence goes; one the console took into an occurrence stays.
  const int64_t preco = c->QueryValue("SELECT ID_NOTA_ENTRADA_DIVERGENCIA FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                      "WHERE TIPO_DIVERGENCIA = 'PR'")
                            .AsInteger();
  c->Execute("UPDATE TALVO_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 12.5");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, "
             "SITUACAO) VALUES (1, 10, 'P')");
  db::Params d{{"d", preco}};
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
             "ID_NOTA_ENTRADA_DIVERGENCIA) VALUES (1, 1, :d)",
             d);
  Validar(*c);
  EXPECT_EQ(Divergencias(*c), (std::set<Divergencia>{{"O", "QT", "R"}, {"O", "PR", "P"}}));
  c->Execute("DELETE FROM TALVO_MAT.NOTA_ENTRADA_OCORR_ITEM");
  Validar(*c);
  EXPECT_EQ(Divergencias(*c), (std::set<Divergencia>{{"O", "QT", "R"}}));

  // An invoice not stored yet: nothing to find, nothing written.
  c->Execute("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(999); END;");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA").AsInteger(), 1);
}

// What accounts for the invoice's figures: the reception by its number and the reception of a
// return lot, the re-invoicing order, a live outgoing return (a cancelled one does not count) and
// the stock adjustment; through the SQL of either back-end.
TEST(NotaEntradaValidacao, PhysicalReceiptComparisonPerMaterial) {
  auto c = Base();
  c->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LIMITE_QUEBRA_PESO) VALUES (1, 2)");
  Recepcao(*c, 4, 40);
  c->Execute("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_NOTA_ENTRADA) VALUES (50, 900, 10)");
  c->Execute("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA) VALUES (42, 1)");
  c->Execute("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (43, 42, 70, 2, 20)");
  c->Execute("INSERT INTO TALVO_VEN.LOTE_DEVOLUCAO (ID_LOTE_DEVOLUCAO, ID_BOLETIM_OCORRENCIA_DEV, ID_RECEPCAO_PRODUTO) "
             "VALUES (60, 50, 42)");
  c->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (901, 1)");
  c->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_PESO, CANCELADO) VALUES (1, 901, 70, 2, 20, 0), (2, 901, 70, 5, 50, 1)");
  c->Execute("INSERT INTO TALVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, "
             "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (1, 50, 901)");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) "
             "VALUES (1, 800, 80), (2, 801, 81)");
  c->Execute("INSERT INTO TALVO_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_ENTRADA, "
             "ID_NOTA_DEVOLUCAO) VALUES (1, 10, 1), (2, 10, 2)");
  c->Execute("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (80, 1, 'A'), "
             "(81, 1, 'C')");
  c->Execute("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, CODIGO_PRODUTO, UNIDADE, "
             "QUANTIDADE) VALUES (1, 80, '070', 'KG', 9), (2, 81, '070', 'KG', 30), (3, 80, '070', 'CX', 1)");
  c->Execute("INSERT INTO TALVO_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_AJUSTE, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 10, 7, 10)");

  auto st = c->Prepare("SELECT T.* FROM TABLE(TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:n)) T");
  st.BindAll({{"n", 10}});
  ASSERT_TRUE(st.Step());
  std::vector<double> linha;
  for (int k = 0; k < 16; ++k) linha.push_back(st.Column(k).IsNull() ? -1 : st.Column(k).AsFloat());
  EXPECT_FALSE(st.Step());
  // material, product; note 10 boxes 100 kg; reception 6 / 60; re-invoiced 2 / 20; returned 1 / 9;
  // adjusted 10 kg; 1 box and 1 kg over: 1 % within the 2 %, but a box is missing.
  const std::vector<double> esperada = {7, 70, 10, 100, 6, 60, 2, 20, 1, 9, 10, 1, 1, 1, 2, 1};
  EXPECT_EQ(linha, esperada);

  // The box found: only the kilo is left, within the tolerance.
  c->Execute("UPDATE TALVO_VEN.ITEM_RECEPCAO_PRODUTO SET QUANTIDADE = 5 WHERE ID_ITEM_RECEPCAO_PRODUTO = 41");
  EXPECT_EQ(c->QueryValue("SELECT DIFERENCA_AJUSTE_MANUAL FROM TABLE(TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(10))")
                .AsFloat(),
            0);
  c->Execute("UPDATE TALVO_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 0.5");
  EXPECT_EQ(c->QueryValue("SELECT DIFERENCA_AJUSTE_MANUAL FROM TABLE(TALVO_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(10))")
                .AsFloat(),
            1);
}
