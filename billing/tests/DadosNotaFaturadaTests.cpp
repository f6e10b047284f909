// The item and observation data sets of the issued-invoice form that single
// layouts read: each opened on one small invoice, the columns the layouts read
// compared row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "billing/tests/FaturamentoTeste.h"

namespace fat {
namespace {

// Fixture that seeds one invoice, key 1001, with two items, six discounts and every source of
// printed notes, then creates the form whose data sets the tests open. Tests alter the seeded rows
// with Sql and read the result through Linhas, which runs the query afresh on each call. The
// number 1001 is at once the invoice key, the order key and the code of product 1, so in the
// expected rows it is the product code.
class DadosNotaFaturada : public FaturamentoTeste {
protected:
  void SetUp() override {
    // The base must run first: company 1 and product 1 are only updated below, never inserted, so
    // their rows have to exist already. Code 1001 and the name "Carcaça bovina" in the expected
    // rows come from there.
    FaturamentoTeste::SetUp();
    // A client of Amazonas with a valid SUFRAMA registration; a category that checks it.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, SUFRAMA, DATA_VALIDADE_SUFRAMA, "
        "REGIME_RICMS_DECRETO_49113) VALUES (200, 'Mercado Manaus', 'AM', 'S123', :v, 0)",
        {{"v", hoje + 30}});
    Sql("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, VALIDA_SUFRAMA) "
        "VALUES (1, 'Venda', 1)");
    // The region codes join a state to the ICMS rules. AM shares region 3 with the only rule
    // inserted below, while SC, in region 5, matches none.
    Sql("INSERT INTO TALVO_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('AM', 3)");
    Sql("INSERT INTO TALVO_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SC', 5)");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'Caixa')");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')");
    Sql("UPDATE TALVO_FIS.EMPRESA SET OBSERVACAO_LOCAL_ENTREGA = 'Entrega agendada' WHERE CODIGO_EMPRESA = 1");
    // Two ICMS groups: G7 with a rule for the category in Amazonas's region, G8 under the decree regime.
    Sql("INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO, OBSERVACAO, REGIME_RICMS_DECRETO_49113) "
        "VALUES (7, 'G7', 'ICMS diferido', 0)");
    // G8 gets no row in ITEM_GRUPO_ICMS, so its note can appear only through the decree regime or
    // in a data set that applies no such filter, as Q_Item_Nota_QZD shows.
    Sql("INSERT INTO TALVO_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO, OBSERVACAO, REGIME_RICMS_DECRETO_49113) "
        "VALUES (8, 'G8', 'Regime do decreto 49113', 1)");
    // Margin 40 and internal rate 18 feed the substitution value of Q_Item_Nota_QZD. Item 11 has a
    // total of 40 there: 40 x 1.40 = 56, 18% of it is 10.08, less the item's own 12% of 40 = 4.80,
    // leaves 5.28.
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_REGIAO_UF, MARGEM_VALOR_AGREGADO, ALIQUOTA_ICMS_INTERNA) VALUES (1, 7, 1, 3, 40, 18)");
    // Product 1 (by unit, in boxes) is of G8; product 2 (by weight) of G7, with early PIS/COFINS and ST retention.
    Sql("UPDATE TALVO_VEN.PRODUTO SET UNIDADE_MEDIDA = 'CX', SEQUENCIAL_GRUPO_ICMS = 8, LINHA = 'Bovinos' "
        "WHERE SEQUENCIAL_PRODUTO = 1");
    // The three names differ on purpose of comparison: the expected rows show which column a data
    // set has read, "Picanha fat" for billing and "Rump cap" for export.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, "
        "DESCRICAO_EXPORTACAO, UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, LINHA, SUBSTITUICAO_PIS_COFINS, "
        "SUBSTITUICAO_RETENCAO) VALUES (2, '2002', 'Picanha', 'Picanha fat', 'Rump cap', 'KG', 7, 'Bovinos', 1, 1)");
    // The load list with its seal; the order with a delivery place.
    Romaneio r;
    // Key 10 ties the load list to both the order and the invoice; its seal number comes back in
    // the row of kind 3.
    r.seq = 10;
    r.lacre = "123";
    Cria(r);
    Sql("INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, "
        "BAIRRO, CIDADE, CEP, UF) VALUES (5, 200, 'Armazém Norte', 'Rua A', '10', 'Centro', 'Manaus', '69000-000', 'AM')");
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, "
        "SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_LOCAL_ENTREGA, CODIGO_REPRESENTANTE) "
        "VALUES (1001, 1, 1001, 200, 'F', 10, 1, 5, 33)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
        "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, "
        "ORIGEM, OBSERVACAO) VALUES (1001, 1, 101, '1', 'NF', :d, 200, 10, 1001, 1, 'G', 'A', 'Entregar pela manhã')",
        {{"d", hoje}});
    // Item 11: 10.5 kg of product 2 at 20 less 10%, ST situation; item 12: 3 boxes of product 1 at 5.
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, BASE_ICMS_SUBSTITUICAO, VALOR_ICMS_SUBSTITUICAO) "
        "VALUES (11, 1001, 2, 2, 'P', 2, 10.5, 20, 10, '010', 12, 30, 3.6)");
    // PESO and DESCONTO are left out here, so they are null unless the table has defaults. The
    // typed rows still give weight 0 and total 3 x 5 = 15, not a "-".
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA) "
        "VALUES (12, 1001, 1, 1, 'U', 3, 5, '000')");
    // The boxes weighed for item 11.
    for (int i = 1; i <= 2; ++i)
      Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, PESO, DISTRIBUIDO, "
          "ID_ITEM_SAIDA_PRODUTO) VALUES (:i, 1001, 2, 5, 1, 11)",
          {{"i", i}});
    // Percentage and value are stored separately, and the data sets are expected to return the
    // stored value. ICMS dispensado shows it: 0 percent with a value of 3, which could not be
    // worked out from the percentage.
    const struct {
      int id;
      const char* tipo;
      const char* descricao;
      double percentual, valor;
    } descontos[] = {{1, "PR", "Promocional", 5, 10},     {2, "ES", "Especial", 2, 4},
                     {3, "SF", "Suframa", 7, 14.7},       {4, "IC", "ICMS dispensado", 0, 3},
                     {5, "SP", "PIS Suframa", 1.65, 3.47}, {6, "SC", "COFINS Suframa", 7.6, 15.96}};
    for (const auto& d : descontos)
      Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO_DESCONTO, "
          "DESCRICAO, PERCENTUAL, VALOR) VALUES (:i, 1001, :t, :d, :p, :v)",
          {{"i", d.id}, {"t", d.tipo}, {"d", d.descricao}, {"p", d.percentual}, {"v", d.valor}});
    // Created last, when all the rows are in place. The pointer is owned by the fixture and
    // released in TearDown.
    l = ui::Form::Create<TF_Nota_Faturada>(app.get());
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp fails, so the form may not exist yet. It is freed
    // before the base tears down, since it was created on the base's app.
    if (l) ui::Free(l);
    l = nullptr;
    FaturamentoTeste::TearDown();
  }

  // The rows of a data set opened for the invoice, each as its columns joined by "|".
  std::vector<std::string> Linhas(db::Query& q, const std::string& parametro, const std::vector<std::string>& colunas) {
    // Closing first lets the new parameter value and any rows changed since the last read take
    // effect. Invoice 1001 is fixed here; only the parameter's name varies, SEQUENCIAL_NOTA_SAIDA
    // for the typed sets and SEQ_NOTA for the others.
    q.Close();
    q.ParamByName(parametro).SetAsFloat(1001);
    q.Open();
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
      std::string linha;
      for (const std::string& c : colunas) {
        const db::Field& f = q.FieldByName(c);
        // A null prints as "-", which keeps it apart from a zero or an empty text in the
        // comparisons.
        linha += (linha.empty() ? "" : "|") +
                 (f.IsNull() ? std::string("-")
                  : f.Value().IsNumber() ? Numero(f.AsFloat())
                                         : f.AsString());
      }
      linhas.push_back(linha);
    }
    q.Close();
    return linhas;
  }

  // %g keeps six significant digits and drops trailing zeros, so 15.0 reads "15" and 14.70 reads
  // "14.7". Expected rows must be written in that form.
  static std::string Numero(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%g", v);
    return s;
  }

  TF_Nota_Faturada* l = nullptr;
};

// The order of these names is the order of the fields in the expected strings. TIPO comes first,
// so a row's kind can be read from its start.
const std::vector<std::string> kTipados = {"TIPO", "CODIGO_PRODUTO", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA",
                                           "PESO_LIQUIDO", "TOTAL_ITEM", "OBSERVACAO_CORPO", "DESCONTO_SUFRAMA"};

TEST_F(DadosNotaFaturada, TypedItemRowsCarryDiscountsDeliveryPlaceAndSuframaNotes) {
  // Item 11 totals 10.5 x 20 less 10% = 189, so the typed sets charge by weight where the item is
  // sold by weight. Product 1 comes first although its item has the higher key, 12.
  const std::vector<std::string> comuns = {
      "1|1001|Carcaça bovina|CX|0|15|-|0",
      "1|2002|Picanha fat|KG|10.5|189|-|0",
  };
  // The seal row leaves OBSERVACAO_CORPO null, while the delivery rows below repeat their
  // description in it.
  const std::string lacre = "3|-|NUMERO DO LACRE..........: 123|-|0|0|-|0";
  const std::string entrega = "7|-|Entrega agendada|-|0|0|Entrega agendada|0";
  const std::string local =
      "8|-|Local de Entrega: Armazém Norte Endereco: Rua A, 10|-|0|0|Local de Entrega: Armazém Norte Endereco: Rua A, "
      "10|0";
  const std::string bairro =
      "9|-|Bairro: Centro Cidade: Manaus Cep: 69000-000 UF: AM|-|0|0|Bairro: Centro Cidade: Manaus Cep: 69000-000 UF: "
      "AM|0";
  const struct {
    // A pointer to member lets the table name a data set without an instance; l->*c.q then picks
    // it from the current test's form.
    db::Query TF_Nota_Faturada::*q;
    std::vector<std::string> depois;  // the rows after the products
  } casos[] = {
      {&TF_Nota_Faturada::Q_Item_Nota_Frig,
       {"2|-|DESCONTO PROMOCIONAL.....:    5.00%|-|0|-10|-|0", lacre, entrega, local, bairro,
        "10|-|Desconto Referente ICMS Suframa|-|0|0|Desconto Referente ICMS Suframa|14.7",
        "11|-|ICMS DISPENSADO|-|0|0|ICMS DISPENSADO|3",
        "12|-|Desconto Referente PIS Suframa: 1,65%|-|0|0|Desconto Referente PIS Suframa: 1,65%|3.47",
        "13|-|Desconto Referente Cofins Suframa: 7,60%|-|0|0|Desconto Referente Cofins Suframa: 7,60%|15.96"}},
      {&TF_Nota_Faturada::Q_Item_Nota_Geral,
       {"2|-|DESCONTO PROMOCIONAL.....:    5.00%|-|0|-10|-|0", "2|-|DESCONTO CONCEDIDO.......:    0.00%|-|0|-3|-|0",
        "2|-|DESCONTO CONCEDIDO.......:    1.65%|-|0|-3.47|-|0", "2|-|DESCONTO CONCEDIDO.......:    7.60%|-|0|-15.96|-|0",
        lacre, entrega, local, bairro,
        "10|-|Desconto de 7,00% (Art. 84 do anexo I do RICMS)|-|0|0|Desconto de 7,00% (Art. 84 do anexo I do "
        "RICMS)|14.7",
        "11|-|Cod. Suframa: S123|-|0|0|Cod. Suframa: S123|0"}},
  };
  for (const auto& c : casos) {
    db::Query& q = l->*c.q;
    SCOPED_TRACE(q.Name);
    std::vector<std::string> esperado = comuns;
    esperado.insert(esperado.end(), c.depois.begin(), c.depois.end());
    std::vector<std::string> linhas = Linhas(q, "SEQUENCIAL_NOTA_SAIDA", kTipados);
    // Rows of one kind come in no fixed order.
    std::sort(linhas.begin() + 2, linhas.end());
    std::sort(esperado.begin() + 2, esperado.end());
    EXPECT_EQ(linhas, esperado);
  }
  // Marvosa's rows are the general ones.
  EXPECT_EQ(Linhas(l->Q_Item_Nota_Marvosa, "SEQUENCIAL_NOTA_SAIDA", kTipados).size(), 12u);
}

// The invoice is dated hoje, so a registration that ended at hoje - 1 has expired by one day. Kind
// 10 then disappears from both sets, and so does kind 11 of Q_Item_Nota_Geral, which holds the
// SUFRAMA code; kind 11 of Q_Item_Nota_Frig is the dispensed ICMS and stays.
TEST_F(DadosNotaFaturada, SuframaRowsNeedARegistrationValidOnTheInvoiceDateAndForeignClientsGetTheExportName) {
  Sql("UPDATE TALVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = :d, UF = 'EX' WHERE CODIGO_CLIENTE = 200",
      {{"d", hoje - 1}});
  std::vector<int> tipos;
  for (const std::string& linha : Linhas(l->Q_Item_Nota_Frig, "SEQUENCIAL_NOTA_SAIDA", {"TIPO"}))
    tipos.push_back(std::stoi(linha));
  // The dispensed ICMS and the PIS and COFINS notes do not hang on the registration.
  EXPECT_EQ(tipos, (std::vector<int>{1, 1, 2, 3, 7, 8, 9, 11, 12, 13}));
  // Index 1 is product 2, the second product row.
  EXPECT_EQ(Linhas(l->Q_Item_Nota_Geral, "SEQUENCIAL_NOTA_SAIDA", {"DESCRICAO"})[1], "Rump cap");
  EXPECT_EQ(Linhas(l->Q_Item_Nota_Geral, "SEQUENCIAL_NOTA_SAIDA", {"TIPO"}).back(), "9");
}

// The order checked is that of ascending item keys, 11, 30, 40, although 40 is inserted before 30.
TEST_F(DadosNotaFaturada, ItemsOfOneProductComeInTheOrderTheyWereWritten) {
  // Two more items of product 2, the later key written first: layouts that carry rows to the next page
  // must see the same order on every back-end.
  for (int id : {40, 30})
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA) "
        "VALUES (:i, 1001, 2, 2, 'P', 1, 1, 20, '000')",
        {{"i", id}});
  for (db::Query* q : {&l->Q_Item_Nota_Frig, &l->Q_Item_Nota_Geral}) {
    std::vector<std::string> itens;
    for (const std::string& linha : Linhas(*q, "SEQUENCIAL_NOTA_SAIDA", {"TIPO", "CODIGO_PRODUTO", "ID_ITEM_SAIDA_PRODUTO"}))
      if (linha.rfind("1|", 0) == 0) itens.push_back(linha);
    // The filter on "1|" includes the separator, so kinds 10 to 13 do not pass as products. The
    // four left are item 12 of product 1, then the three of product 2.
    ASSERT_EQ(itens.size(), 4u);
    EXPECT_EQ(itens[1].substr(itens[1].rfind('|') + 1), "11");
    EXPECT_EQ(itens[2].substr(itens[2].rfind('|') + 1), "30");
    EXPECT_EQ(itens[3].substr(itens[3].rfind('|') + 1), "40");
  }
}

// Rows are compared here in the exact order returned, with no sorting: products, then discounts by
// their text, then notes. Rows that are not items carry 0 as item key. The sets total item 11
// differently: 2 x 20 = 40 in Q_Item_Nota_QZD, 2 x 18 = 36 in Q_Item_Pedido, and 10 x 18 = 180 in
// Q_Item_Nota_Bralmira, whose weight is the two boxes of 5 rather than the item's 10.5. Item 12
// has no boxes, so weight and total are 0 there.
TEST_F(DadosNotaFaturada, SingleLayoutDataSetsGiveItemsDiscountsAndNotes) {
  // The amounts are item 11's substitution base 30 and value 3.6. The padding is part of the text
  // and must match to the space.
  const std::string retencao = "PRODUTO 2002(Picanha fat)                        B.C.S.T.:     30,00    ICMS ST RETIDO:      3,60";
  const struct {
    db::Query TF_Nota_Faturada::*q;
    std::vector<std::string> colunas;
    std::vector<std::string> esperado;
  } casos[] = {
      {&TF_Nota_Faturada::Q_Item_Nota_QZD,
       {"ID_ITEM_SAIDA_PRODUTO", "NOME_PRODUTO", "CODIGO_GRUPO", "VALOR_UNITARIO", "VALOR_TOTAL_PRODUTO",
        "VALOR_SUBSTITUICAO", "OBSERVACAO"},
       {"12|(G8) Carcaça bovina|(G8)|5|15|0|-", "11|(G7) Picanha fat *|(G7)|20|40|5.28|-",
        "0|DESCONTO 7,00 % de ICMS: |-|7|14.7|0|-", "0|DESCONTO ESPECIAL|-|2|4|0|-",
        "0|DESCONTO PROMOCIONAL|-|5|10|0|-", "0|ICMS dispensado|-|0|3|0|-", "0|VALOR COFINS 7,60 %: |-|7.6|15.96|0|-",
        "0|VALOR PIS 1,65 %: |-|1.65|3.47|0|-", "0|-|-|0|0|0|(G7) ICMS diferido",
        "0|-|-|0|0|0|(G8) Regime do decreto 49113"}},
      {&TF_Nota_Faturada::Q_Item_Pedido,
       {"ID_ITEM_SAIDA_PRODUTO", "CODIGO_PRODUTO", "NOME_PRODUTO", "NOME_LINHA", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE",
        "VALOR_UNITARIO", "VALOR_TOTAL_PRODUTO", "OBSERVACAO"},
       {"12|1001|Carcaça bovina|Bovinos|CX|3|5|15|-", "11|2002|Picanha fat|Bovinos|KG|2|20|36|-",
        "0|-|(#) DESCONTO ESPECIAL|-|-|0|2|4|-", "0|-|DESCONTO PROMOCIONAL|-|-|0|5|10|-",
        "0|-|-|-|-|0|0|0|(G7) ICMS diferido", "0|-|-|-|-|0|0|0|Entregar pela manhã", "0|2002|-|-|-|0|0|0|" + retencao}},
      {&TF_Nota_Faturada::Q_Item_Nota_Bralmira,
       {"ID_ITEM_SAIDA_PRODUTO", "CODIGO_PRODUTO", "CODIGO_GRUPO", "NOME_PRODUTO", "VALOR_UNITARIO", "PESO_LIQUIDO",
        "VALOR_TOTAL_PRODUTO", "OBSERVACAO"},
       {"12|1001|(G8)|Carcaça bovina|5|0|0|-", "11|2002|(G7)|Picanha fat|18|10|180|-",
        "0|-|-|DESCONTO ESPECIAL|2|0|4|-", "0|-|-|DESCONTO PROMOCIONAL|5|0|10|-", "0|-|-|-|0|0|0|(G7) ICMS diferido"}},
      {&TF_Nota_Faturada::Q_Obs_Pastri,
       {"OBSERVACAO"},
       {"(G7) ICMS diferido", "Entregar pela manhã", "* Pis e Cofins recolhido antecipado conf. Lei 10.147/00",
        retencao}},
  };
  for (const auto& c : casos) {
    db::Query& q = l->*c.q;
    SCOPED_TRACE(q.Name);
    EXPECT_EQ(Linhas(q, "SEQ_NOTA", c.colunas), c.esperado);
  }
}

// Opened directly rather than through Linhas, so no key is set by the test. The columns are looked
// up while the empty result is open: they must exist even without a row.
TEST_F(DadosNotaFaturada, ThePrescriptionRowsAreReadyWhenTheFormIsCreated) {
  // The layouts find the statement in place; with no emission under key 0 it has no row.
  EXPECT_NE(l->Q_Receituario.SQL().Text().find("/*PRG#4492*/"), std::string::npos);
  l->Q_Receituario.Open();
  EXPECT_TRUE(l->Q_Receituario.IsEmpty());
  for (const char* c : {"NUMERO_RECEITA", "NUMERO_ART", "RAZAO_SOCIAL_CLIENTE", "NOTA_SAIDA", "NOME_PROPRIEDADE",
                        "DESCRICAO_CULTURA", "DIAGNOSTICO", "NOME_COMERCIAL", "AREA", "DOSAGEM_APLICACAO",
                        "TOTAL_ADQUIRIR", "MEDIDA_ADQUIRIR", "NOME_AGRONOMO", "DATA_EMISSAO"})
    EXPECT_NE(l->Q_Receituario.FindField(c), nullptr) << c;
}

TEST_F(DadosNotaFaturada, GroupNotesFollowTheRuralPropertysStateAndTheDecreeRegime) {
  // Delivered to a property in Santa Catarina: G7 has no rule for that region.
  Sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, UF) VALUES (4, 'Fazenda Sul', 'SC')");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
  // The property's state takes the place of the client's AM, so the G7 note that used to lead this
  // set is gone and the invoice's own note comes first.
  EXPECT_EQ(Linhas(l->Q_Obs_Pastri, "SEQ_NOTA", {"OBSERVACAO"}).front(), "Entregar pela manhã");
  EXPECT_EQ(Linhas(l->Q_Item_Pedido, "SEQ_NOTA", {"UF_DESTINO"}).front(), "SC");
  // A client under the decree regime gets the notes of groups under it too.
  Sql("UPDATE TALVO_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = 1 WHERE CODIGO_CLIENTE = 200");
  // The property is still in Santa Catarina here, yet G7 is expected in this set along with G8.
  // Only the last two rows are compared, as the notes follow the items and discounts.
  const std::vector<std::string> linhas = Linhas(l->Q_Item_Nota_Bralmira, "SEQ_NOTA", {"OBSERVACAO"});
  EXPECT_EQ(std::vector<std::string>(linhas.end() - 2, linhas.end()),
            (std::vector<std::string>{"(G7) ICMS diferido", "(G8) Regime do decreto 49113"}));
}

}  // namespace
}  // namespace fat
