// The save's items on both import screens: the item lines grouped into the invoice's items, and the
// item rows with the IPI, ICMS, ICMS-ST and PIS/COFINS credits and bases, read back from the table.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"

namespace {

using nota_entrada_teste::ImportacaoXmlBase;
using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;
using Campos = nota_entrada_teste::CamposItem;

// Both screens share this text, but the tests expect it differently: the 4.00 save throws it as it
// stands, while the 3.10 save shows it in a box behind the document number, as "6385 - Atenção!
// ...". The comparison is exact, so the \r\n and the punctuation must match the production string.
constexpr const char* kSemQuantidade =
    "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
    "esteja preenchida! Por Favor Verifique os itens!";

// Fixture for the two steps that turn mapped lines into rows. Linha appends lines to RxMemoryData,
// AgrupaItens groups them into RxMemoryDataAux, and InsereItens writes that table to ITEM_ENTRADA,
// from where Itens reads them back. The steps must run in that order, because InsereItens works on
// the grouped table and not on the lines. Tests that check only the grouping stop after
// AgrupaItens and read RxMemoryDataAux directly.
class ImportacaoXmlGravacaoItens : public ImportacaoXmlBase {
public:
  // Materials 500 (IPI highlighted in the ICMS base), 501 and 502 kept in warehouse 30; the firm's
  // situations: IPI 000 taxed, 003 and 04 (kept with two characters) not; ICMS 000 taxed, 010 taxed with ST, 040 not; PIS/COFINS 50
  // taxed, 73 taxed at rate zero, 70 not; CFOP 1101 gives credit types 101/102 and base 01.
  void Dados() {
    // CX is left out on purpose: the last test relies on it being unknown to get the unit refused,
    // and the two-unit test inserts it for itself. Adding it here would break both.
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE'),"
        " ('KG', 'QUILO')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
        " DESTACA_IPI_BASE_CALCULO_ICMS) VALUES (500, 'Caixa', 'UN', 1), (501, 'Filme', 'KG', 0),"
        " (502, 'Frete', 'UN', 0)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Embalagens', 'M', 1, 1), (31, 'Manutenção', 'M', 1, 1)");
    // Warehouse 31 is allowed for material 500 only. The pair 501 in 31 has to stay absent, since
    // the refused-warehouse test depends on it, while the grouping test needs 500 to be valid in
    // both warehouses.
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 500, 1),"
        " (30, 501, 1), (30, 502, 1), (31, 500, 1)");
    // The mixed lengths are part of the data. A line with "03" must find '003' and a line with
    // "04" must find '04', so the lookup has to cope with both forms. '99' is absent because one
    // case checks what an unregistered situation does.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, CODIGO_TIPO_TRIBUTACAO) VALUES"
        " ('000', 1), ('003', 2), ('04', 2)");
    // A case maps its line to "10" and expects the ST credit of '010', so these three-character
    // codes must also be found from the two-character form.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA) VALUES ('000', 1, 0), ('010', 1, 1), ('040', 2, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO,"
        " TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 1, 0), ('73', 1, 1), ('70', 2, 0)");
    // 1102 exists as a CFOP but gets no credit type or base below, which is how a case gets null
    // credit columns without using an invalid CFOP.
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES ('1101', 'Compra'),"
        " ('1102', 'Compra p/ comercialização')");
    // '102' goes in before '101' so that taking the first row inserted would give the wrong
    // answer; the tests expect the smallest code, 101.
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES"
        " ('1101', '102'), ('1101', '101')");
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES"
        " ('1101', '01')");
  }

  // An import after its mapping; the category's return and complement flags as given.
  std::unique_ptr<ImportacaoXml> Modelo(G g, const std::string& tipo = "NFe", int devolucao = 0,
                                        int complemento = 0) {
    // Builds the import as it stands once the clerk has mapped the lines, without loading any XML.
    // Everything that the grouping and the writing read from the header has to be set here by
    // hand.
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->TipoDocumentoXML = tipo;
    m->nEspecie = tipo == "NFe" ? "NFE" : "CTE";
    // Shows up again as the "6385 - " prefix of the 3.10 box about missing quantities.
    m->nNF = "6385";
    // Kept as text, as the field holds it. The lines are worth 100.00 by default, so a base of
    // 1500 in a stored row can only have come from this total, which is what the CT-e test looks
    // for.
    m->ValorTotal = "1500.00";
    // The category is held twice, as the edit's number and as the stored key, and both are set to
    // the same value. The CT-e test finds it again as the category of the learned parameters.
    m->edt_CategoriaEntrada = 13385;
    m->FSeqCategoriaEntrada = db::Value(13385.0);
    // The test of each screen's row sets this back to 0, because there the 3.10 quantity has to go
    // through retornaQtd.
    m->calcula_qtd = 1;
    // Replaces the category query with a single constant row, so a test can choose the two flags
    // without inserting a category. The query must be open before AgrupaItens runs, as these flags
    // decide whether an item without quantity is accepted.
    m->q_CategoriaEntrada.SQL().SetText("SELECT " + std::to_string(devolucao) + " DEVOLUCAO, " +
                                        std::to_string(complemento) + " NOTA_COMPLEMENTO FROM DUAL");
    m->q_CategoriaEntrada.Open();
    return m;
  }

  // One item line, the grid's own field handlers out of the way: material 500 in warehouse 30,
  // unit UN, CFOP 1101, taxed situations, then the given fields.
  static void Linha(ImportacaoXml& m, const Campos& campos) {
    db::MemTable& t = m.RxMemoryData;
    // Holds a pointer to each field with copies of its two handlers, so that they can be put back
    // once the line is posted.
    std::vector<std::pair<db::Field*, std::pair<std::function<void(db::Field&)>, std::function<void(db::Field&)>>>>
        guardados;
    for (int i = 0; i < t.FieldCount(); ++i) {
      db::Field& f = t.Fields(i);
      guardados.push_back({&f, {f.OnChange, f.OnValidate}});
      // With the handlers in place, setting one field could run code that validates it or fills in
      // others, and the line would no longer hold exactly what the test gave.
      f.OnChange = nullptr;
      f.OnValidate = nullptr;
    }
    // The defaults make a complete line: 10 units worth 100.00, a warehouse allowed for the
    // material, and situations that are taxed for IPI, ICMS and PIS/COFINS. A test therefore names
    // only the fields that its case is about.
    Campos todos{{"ProdutoPara", db::Value("500")}, {"DescricaoProdutoPara", db::Value("Caixa")},
                 {"CodigoAlmoxarifado", db::Value(30.0)}, {"UnidadeMaterial", db::Value("UN")},
                 {"UnidadeEstoque", db::Value("UN")}, {"CfopPara", db::Value("1101")},
                 {"IcmsPara", db::Value("000")}, {"IpiPara", db::Value("000")},
                 {"CofinsPara", db::Value("50")}, {"ProdutoQtde", db::Value(10.0)},
                 {"QuantidadeConvertida", db::Value(10.0)}, {"ProdutoValor", db::Value(100.0)}};
    // A given field replaces the default of the same name. Passing an empty db::Value() sets the
    // field to null, which is how a line loses its converted quantity while ProdutoQtde stays 10.
    for (const auto& [k, v] : campos) todos[k] = v;
    t.Append();
    for (const auto& [k, v] : todos) t.FieldByName(k).SetValue(v);
    t.Post();
    // The handlers go back only after Post, so neither the values nor the posting of the line
    // trigger them, and the import then runs with its usual events.
    for (auto& [f, eventos] : guardados) {
      f->OnChange = eventos.first;
      f->OnValidate = eventos.second;
    }
  }

  // The item rows written, by item key, with the columns asked.
  std::vector<Campos> Itens(const std::vector<std::string>& colunas) {
    // Ordering by the item key gives the rows in the order in which they were written, so itens[0]
    // is the first grouped item.
    return nota_entrada_teste::ItensGravados(module_.Database1, colunas, "SEQUENCIAL_ITEM_ENTRADA");
  }
  // Turns null into -1 so that one table of doubles can also express "this column must be null".
  // This works because no expected value here is really -1. Asking for a column that was not
  // selected throws from at().
  static double N(const Campos& c, const std::string& n) { return c.at(n).IsNull() ? -1 : c.at(n).AsFloat(); }

};

// The grouped items of both screens: one per material (and remittance invoice on the 4.00 screen).
TEST_F(ImportacaoXmlGravacaoItens, LinesOfOneMaterialBecomeOneItem) {
  // One expected row of RxMemoryDataAux. The list is compared by position, so it also fixes the
  // order of the grouped items.
  struct Item {
    std::string material;
    double quantidade, convertida, valor, unitario;
  };
  struct Caso {
    const char* caso;
    G g;
    std::vector<Campos> linhas;
    std::vector<Item> esperado;
  };
  // AgruparMaterial holds the mark as the text "True", not as a number or a boolean.
  const db::Value sim("True");
  // Unmarked lines add up: 10 + 5 = 15 units for 100 + 50 = 150, so the unit price is 150 / 15 =
  // 10. With a mark, only the marked line counts the units but all values add up: 2 units for 20 +
  // 100 = 120 give 60 each, and 5 units for 150 give 30. With two materials, 500 comes out before
  // 501 although a 501 line was entered first. Remittance invoices 7 and 8 keep equal lines of one
  // material apart.
  const std::vector<Caso> casos = {
      {"10 + 5 unmarked (4.00)", G::V3,
       {{{"ProdutoQtde", db::Value(10.0)}, {"QuantidadeConvertida", db::Value(10.0)}, {"ProdutoValor", db::Value(100.0)}},
        {{"ProdutoQtde", db::Value(5.0)}, {"QuantidadeConvertida", db::Value(5.0)}, {"ProdutoValor", db::Value(50.0)}}},
       {{"500", 15, 15, 150, 10}}},
      {"10 + 5 unmarked (3.10): the stock quantity is 15 too", G::V2,
       {{{"ProdutoQtde", db::Value(10.0)}, {"QuantidadeConvertida", db::Value(10.0)}, {"ProdutoValor", db::Value(100.0)}},
        {{"ProdutoQtde", db::Value(5.0)}, {"QuantidadeConvertida", db::Value(5.0)}, {"ProdutoValor", db::Value(50.0)}}},
       {{"500", 15, 15, 150, 10}}},
      {"a marked line gives the quantity, the values add up", G::V3,
       {{{"ProdutoQtde", db::Value(2.0)}, {"QuantidadeConvertida", db::Value(2.0)}, {"ProdutoValor", db::Value(20.0)},
         {"AgruparMaterial", sim}},
        {{"ProdutoQtde", db::Value(10.0)}, {"QuantidadeConvertida", db::Value(10.0)}, {"ProdutoValor", db::Value(100.0)}}},
       {{"500", 2, 2, 120, 60}}},
      {"marked on the 3.10 screen", G::V2,
       {{{"ProdutoQtde", db::Value(10.0)}, {"ProdutoValor", db::Value(100.0)}},
        {{"ProdutoQtde", db::Value(5.0)}, {"QuantidadeConvertida", db::Value(5.0)}, {"ProdutoValor", db::Value(50.0)},
         {"AgruparMaterial", sim}}},
       {{"500", 5, 5, 150, 30}}},
      {"two materials in any order", G::V3,
       {{{"ProdutoPara", db::Value("501")}, {"ProdutoValor", db::Value(30.0)}},
        {{"ProdutoValor", db::Value(40.0)}},
        {{"ProdutoPara", db::Value("501")}, {"ProdutoValor", db::Value(30.0)}}},
       {{"500", 10, 10, 40, 4}, {"501", 20, 20, 60, 3}}},
      {"two remittance invoices of one material", G::V3,
       {{{"SequencialNotaSaida", db::Value(7.0)}}, {{"SequencialNotaSaida", db::Value(8.0)}}},
       {{"500", 10, 10, 100, 10}, {"500", 10, 10, 100, 10}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // A new import for each case, because the lines and the grouped rows live in its memory tables
    // and would otherwise carry over.
    auto m = Modelo(c.g);
    for (const Campos& l : c.linhas) Linha(*m, l);
    m->AgrupaItens();
    db::MemTable& aux = m->RxMemoryDataAux;
    // Fatal on purpose: with a different number of rows, the walk below would compare the wrong
    // items or read past the end.
    ASSERT_EQ(aux.RecordCount(), static_cast<int>(c.esperado.size()));
    aux.First();
    for (const Item& e : c.esperado) {
      EXPECT_EQ(aux.FieldByName("ProdutoPara").AsString(), e.material);
      EXPECT_DOUBLE_EQ(aux.FieldByName("ProdutoQtde").AsFloat(), e.quantidade);
      EXPECT_DOUBLE_EQ(aux.FieldByName("QuantidadeConvertida").AsFloat(), e.convertida);
      EXPECT_DOUBLE_EQ(aux.FieldByName("ProdutoValor").AsFloat(), e.valor);
      // The unit price is worked out again from the summed value and the resulting quantity, not
      // taken from any line.
      EXPECT_DOUBLE_EQ(aux.FieldByName("ProdutoUnitario").AsFloat(), e.unitario);
      aux.Next();
    }
  }
}

// Marked lines keep the codes they were mapped to: a material of marked lines only is an item with
// its CFOP and tax situations (its closing asks for them), lines of two ICMS situations stay two
// items, and a marked line the clerk left without codes joins the material's item.
TEST_F(ImportacaoXmlGravacaoItens, MarkedLinesKeepTheirCodes) {
  const db::Value sim("True");
  // Leaves the material out, since every case uses the default 500; what separates the items here
  // is their codes.
  struct Item {
    double quantidade, valor;
    std::string cfop, icms;
  };
  struct Caso {
    const char* caso;
    std::vector<Campos> linhas;
    std::vector<Item> esperado;
  };
  // When both lines are marked, their quantities do not add up: 100 and 10 give 10, the second
  // line's, while the values still make 300 + 30 = 330. With ICMS 000 and 090 each line stays an
  // item with its own quantity and value. In the last case the marked line has blank codes, so it
  // gives the quantity 10 and its value, and the codes come from the unmarked line.
  const std::vector<Caso> casos = {
      {"both marked, one situation",
       {{{"ProdutoQtde", db::Value(100.0)}, {"ProdutoValor", db::Value(300.0)}, {"AgruparMaterial", sim}},
        {{"ProdutoQtde", db::Value(10.0)}, {"ProdutoValor", db::Value(30.0)}, {"AgruparMaterial", sim}}},
       {{10, 330, "1101", "000"}}},
      {"both marked, ICMS 000 and 090",
       {{{"ProdutoQtde", db::Value(100.0)}, {"ProdutoValor", db::Value(300.0)}, {"AgruparMaterial", sim}},
        {{"ProdutoQtde", db::Value(10.0)}, {"ProdutoValor", db::Value(30.0)}, {"AgruparMaterial", sim},
         {"IcmsPara", db::Value("090")}}},
       {{100, 300, "1101", "000"}, {10, 30, "1101", "090"}}},
      {"a marked line without codes joins the item",
       {{{"ProdutoQtde", db::Value(100.0)}, {"ProdutoValor", db::Value(300.0)}},
        {{"ProdutoQtde", db::Value(10.0)}, {"ProdutoValor", db::Value(30.0)}, {"AgruparMaterial", sim},
         {"CfopPara", db::Value("")}, {"IcmsPara", db::Value("")}, {"IpiPara", db::Value("")},
         {"CofinsPara", db::Value("")}}},
       {{10, 330, "1101", "000"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(G::V3);
    for (const Campos& l : c.linhas) Linha(*m, l);
    m->AgrupaItens();
    db::MemTable& aux = m->RxMemoryDataAux;
    ASSERT_EQ(aux.RecordCount(), static_cast<int>(c.esperado.size()));
    aux.First();
    for (const Item& e : c.esperado) {
      EXPECT_DOUBLE_EQ(aux.FieldByName("ProdutoQtde").AsFloat(), e.quantidade);
      EXPECT_DOUBLE_EQ(aux.FieldByName("ProdutoValor").AsFloat(), e.valor);
      EXPECT_EQ(aux.FieldByName("CfopPara").AsString(), e.cfop);
      EXPECT_EQ(aux.FieldByName("IcmsPara").AsString(), e.icms);
      // Holds in the last case too, where the marked line's own code is blank: a blank must not
      // overwrite the code the item already has.
      EXPECT_EQ(aux.FieldByName("CofinsPara").AsString(), "50");
      aux.Next();
    }
  }
}

// What the grouped item takes from its lines: sums, the rates its lines agree on (ICMS 12 and 17: none,
// so the summed ICMS is the item's), the last reduction, the last warehouse, the retained ICMS-ST per
// material, the PIS value from its agreed rate when the document has none.
TEST_F(ImportacaoXmlGravacaoItens, GroupedItemTakesSumsAndTheLastLinesValues) {
  auto m = Modelo(G::V3);
  // This line and the next are both of material 500 but differ in reduction, ICMS rate and
  // warehouse, so each check below shows whether a field is summed, taken from the last line or
  // dropped. No line gives ValorPIS.
  Linha(*m, {{"ReducaoIcms", db::Value(20.0)}, {"AliquotaIcms", db::Value(12.0)}, {"ValorIcms", db::Value(12.0)},
             {"BaseCalculoIcms", db::Value(100.0)}, {"BASE_CALCULO_ICMS_ST_RETIDO", db::Value(100.0)},
             {"VALOR_ICMS_ST_RETIDO", db::Value(7.0)}, {"CodigoAlmoxarifado", db::Value(31.0)},
             {"AliquotaPis", db::Value(1.65)}, {"BaseCalculoPIS", db::Value(600.0)}});
  // Leaves the warehouse at the default 30, against 31 on the line before, and gives no
  // VALOR_ICMS_ST_RETIDO.
  Linha(*m, {{"ReducaoIcms", db::Value(30.0)}, {"AliquotaIcms", db::Value(17.0)}, {"ValorIcms", db::Value(0.1)},
             {"BaseCalculoIcms", db::Value(0.2)}, {"BASE_CALCULO_ICMS_ST_RETIDO", db::Value(50.0)},
             {"AliquotaPis", db::Value(1.65)}, {"BaseCalculoPIS", db::Value(400.0)}});
  // A second material with its own retained base, there to show that nothing leaks from one
  // material's sums into the other's.
  Linha(*m, {{"ProdutoPara", db::Value("501")}, {"BASE_CALCULO_ICMS_ST_RETIDO", db::Value(50.0)},
             {"ValorIcmsST", db::Value(9.0)}});
  m->AgrupaItens();
  db::MemTable& aux = m->RxMemoryDataAux;
  ASSERT_EQ(aux.RecordCount(), 2);
  aux.First();
  EXPECT_DOUBLE_EQ(aux.FieldByName("ReducaoIcms").AsFloat(), 30);
  // Rates 12 and 17 disagree, and keeping either one would contradict the summed value. The rate
  // is left null, and the item relies on the 12 + 0.1 = 12.1 checked below.
  EXPECT_TRUE(aux.FieldByName("AliquotaIcms").IsNull());
  EXPECT_DOUBLE_EQ(aux.FieldByName("BaseCalculoIcms").AsFloat(), 100.2);
  EXPECT_DOUBLE_EQ(aux.FieldByName("ValorIcms").AsFloat(), 12.1);
  // 100 + 50 from the two lines of material 500. A sum over the whole document would give 200,
  // because 501 has another 50.
  EXPECT_DOUBLE_EQ(aux.FieldByName("BASE_CALCULO_ICMS_ST_RETIDO").AsFloat(), 150);
  EXPECT_DOUBLE_EQ(aux.FieldByName("VALOR_ICMS_ST_RETIDO").AsFloat(), 7);
  // The second line's warehouse wins over the first line's 31.
  EXPECT_DOUBLE_EQ(aux.FieldByName("CodigoAlmoxarifado").AsFloat(), 30);
  // Both lines agree on 1.65 %, so the rate survives and is applied to the summed base: (600 +
  // 400) * 1.65 / 100 = 16.5.
  EXPECT_DOUBLE_EQ(aux.FieldByName("ValorPIS").AsFloat(), 16.5);
  // Material 500 has no ValorIcmsST on its lines and gets no format, whereas 501, whose line
  // carries 9.00, gets 1 below.
  EXPECT_TRUE(aux.FieldByName("FORMATO_ICMS_ST_RETIDO").IsNull());
  aux.Next();
  EXPECT_DOUBLE_EQ(aux.FieldByName("BASE_CALCULO_ICMS_ST_RETIDO").AsFloat(), 50);
  // Material 500's 7.00 must not reappear here: a material whose lines give no retained value
  // keeps null rather than zero.
  EXPECT_TRUE(aux.FieldByName("VALOR_ICMS_ST_RETIDO").IsNull());
  EXPECT_DOUBLE_EQ(aux.FieldByName("FORMATO_ICMS_ST_RETIDO").AsFloat(), 1);
  // The import remembers the warehouse after the grouping; the 31 of the first line has been
  // replaced by then.
  EXPECT_DOUBLE_EQ(m->UltimoAlmoxarifado, 30);
}

// An item without quantity: refused by the 4.00 save as an error, by the 3.10 save with its box;
// a complement category, and on the 4.00 screen a return, take it.
TEST_F(ImportacaoXmlGravacaoItens, ItemWithoutQuantity) {
  // Only the converted quantity is null and ProdutoQtde is still 10, so it is the converted
  // quantity that the check depends on.
  const Campos semQuantidade{{"QuantidadeConvertida", db::Value()}};
  {
    auto m = Modelo(G::V3);
    Linha(*m, semQuantidade);
    try {
      m->AgrupaItens();
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), kSemQuantidade);
    }
  }
  {
    auto m = Modelo(G::V2);
    Linha(*m, semQuantidade);
    // The expectation must be registered before the call, because the box appears inside
    // AgrupaItens.
    messages->ExpectBox(std::string("6385 - ") + kSemQuantidade, "Informação");
    // The user has already been told by the box, so the save ends with the silent EAbort instead
    // of an error carrying the text again.
    EXPECT_THROW(m->AgrupaItens(), ui::EAbort);
    messages->VerifyDone();
  }
  // Each tuple is the screen, the return flag and the complement flag. The 3.10 screen is tried
  // with the complement flag only, since a return lifts the check on the 4.00 screen alone.
  for (auto [g, devolucao, complemento] : {std::tuple{G::V3, 1, 0}, std::tuple{G::V3, 0, 1}, std::tuple{G::V2, 0, 1}}) {
    auto m = Modelo(g, "NFe", devolucao, complemento);
    Linha(*m, semQuantidade);
    EXPECT_NO_THROW(m->AgrupaItens());
    // The item must also be kept, not merely let through without an error.
    EXPECT_EQ(m->RxMemoryDataAux.RecordCount(), 1);
  }
}

// The credit rules of the 4.00 save, one item per case, read back from ITEM_ENTRADA.
TEST_F(ImportacaoXmlGravacaoItens, CreditsAndBasesOfEachTax) {
  struct Caso {
    const char* caso;
    Campos linha;
    // The keys double as the list of columns to read back, so a column is checked simply by naming
    // it here.
    std::map<std::string, double> esperado;  // -1: null
  };
  // IPI: with no base, the value 100.004 is rounded to 100 and 10 % gives 10, while VALOR_IPI
  // keeps the document's 0. Untaxed IPI still enters the total: 100 + 7.5 = 107.5. ICMS: the
  // missing base is 100 - 5 + 2 + 10 = 107, and the goods are worth 100 - 5 = 95. PIS/COFINS: 1000
  // * 1.65 % = 16.5, and COFINS without a base takes the value 100, giving 7.6. At rate zero the
  // document's own PIS value of 1.65 is dropped, but the base of 100 stays.
  const std::vector<Caso> casos = {
      {"IPI taxed, base 0 on the document: B and its value",
       {{"AliquotaIPI", db::Value(10.0)}, {"ValorIPI", db::Value(0.0)}, {"ProdutoValor", db::Value(100.004)}},
       {{"CREDITA_IPI", 1}, {"ALIQUOTA_IPI_NFE", 10}, {"BASE_CALCULO_IPI", 100}, {"VALOR_IPI_NFE", 10},
        {"VALOR_IPI", 0}, {"IPI", 10}}},
      {"IPI not taxed: no credit, the document's IPI value kept",
       {{"IpiPara", db::Value("03")}, {"AliquotaIPI", db::Value(10.0)}, {"ValorIPI", db::Value(7.5)}},
       {{"CREDITA_IPI", 0}, {"ALIQUOTA_IPI_NFE", 0}, {"BASE_CALCULO_IPI", 0}, {"VALOR_IPI_NFE", 7.5},
        {"VALOR_IPI", 7.5}, {"VALOR_TOTAL", 107.5}}},
      {"IPI situation kept with two characters",
       {{"IpiPara", db::Value("04")}, {"AliquotaIPI", db::Value(10.0)}, {"ValorIPI", db::Value(7.5)}},
       {{"CREDITA_IPI", 0}, {"ALIQUOTA_IPI_NFE", 0}, {"VALOR_IPI_NFE", 7.5}}},
      {"IPI situation not on file counts as taxed",
       {{"IpiPara", db::Value("99")}, {"AliquotaIPI", db::Value(5.0)}, {"BaseCalculoIPI", db::Value(80.0)}},
       {{"CREDITA_IPI", 1}, {"BASE_CALCULO_IPI", 80}, {"VALOR_IPI_NFE", 4}}},
      {"ICMS base 0: value - discount + expenses + freight",
       {{"DescontoItem", db::Value(5.0)}, {"DespesasAcessorias", db::Value(2.0)}, {"ValorFrete", db::Value(10.0)},
        {"AliquotaIcms", db::Value(12.0)}, {"ValorIcms", db::Value(12.84)}},
       {{"BASE_CALCULO_ICMS", 107}, {"CREDITA_ICMS", 1}, {"ICMS", 12}, {"VALOR_ICMS_NFE", 12.84},
        {"CREDITA_ICMS_ST", 0}, {"VALOR_MERCADORIA", 95}, {"VALOR_DESCONTO_ITEM", 5}}},
      {"ICMS with ST credit",
       {{"IcmsPara", db::Value("10")}, {"AliquotaIcms", db::Value(12.0)}, {"BaseCalculoIcms", db::Value(100.0)}},
       {{"CREDITA_ICMS", 1}, {"CREDITA_ICMS_ST", 1}, {"BASE_CALCULO_ICMS", 100}}},
      {"ICMS not taxed",
       {{"IcmsPara", db::Value("040")}, {"AliquotaIcms", db::Value(12.0)}, {"ValorIcms", db::Value(12.0)},
        {"BaseCalculoIcms", db::Value(100.0)}},
       {{"CREDITA_ICMS", 0}, {"ICMS", 0}, {"ALIQUOTA_ICMS_NFE", 0}, {"VALOR_ICMS_NFE", 0}, {"BASE_CALCULO_ICMS", 100}}},
      {"PIS/COFINS taxed: values from the bases",
       {{"AliquotaPis", db::Value(1.65)}, {"AliquotaCofins", db::Value(7.6)}, {"BaseCalculoPIS", db::Value(1000.0)}},
       {{"CREDITA_PIS", 1}, {"CREDITA_COFINS", 1}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_PERCENTUAL_COFINS", 7.6},
        {"BASE_CALCULO_PIS", 1000}, {"BASE_CALCULO_COFINS", 100}, {"VALOR_PIS_NFE", 16.5}, {"VALOR_COFINS_NFE", 7.6}}},
      {"PIS/COFINS taxed at rate zero: nothing",
       {{"CofinsPara", db::Value("73")}, {"AliquotaPis", db::Value(1.65)}, {"AliquotaCofins", db::Value(7.6)},
        {"ValorPIS", db::Value(1.65)}},
       {{"CREDITA_PIS", 0}, {"CREDITA_COFINS", 0}, {"ALIQUOTA_PIS", 0}, {"ALIQUOTA_COFINS", 0},
        {"ALIQUOTA_PERCENTUAL_PIS", 0}, {"VALOR_PIS_NFE", 0}, {"VALOR_COFINS_NFE", 0}, {"BASE_CALCULO_PIS", 100}}},
      {"PIS/COFINS not taxed",
       {{"CofinsPara", db::Value("70")}, {"AliquotaPis", db::Value(1.65)}},
       {{"CREDITA_PIS", 0}, {"ALIQUOTA_PIS", 0}, {"VALOR_PIS_NFE", 0}}},
      {"CFOP credits: the smallest type and base; none for another CFOP",
       {{"CfopPara", db::Value("1102")}},
       {{"CODIGO_TIPO_CREDITO", -1}, {"CODIGO_BASE_CREDITO", -1}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // Itens reads the whole table, so rows left by the previous case would break the check for
    // exactly one row.
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    auto m = Modelo(G::V3);
    Linha(*m, c.linha);
    m->AgrupaItens();
    // 77 stands for the invoice key. The fixture inserts no header row; the number is only stored
    // in the item and read back.
    m->InsereItens(77);
    std::vector<std::string> colunas{"SEQUENCIAL_NOTA_ENTRADA"};
    for (const auto& [k, v] : c.esperado) colunas.push_back(k);
    const auto itens = Itens(colunas);
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(N(itens[0], "SEQUENCIAL_NOTA_ENTRADA"), 77);
    // The tolerance absorbs binary rounding in products such as 1000 * 1.65 / 100, yet is far too
    // small to hide a wrong cent.
    for (const auto& [k, v] : c.esperado) EXPECT_NEAR(N(itens[0], k), v, 1e-9) << k;
  }
  // The same rule seen from the other side: the default CFOP 1101 has credits registered. This is
  // kept out of the table because the codes are text, and read as numbers "01" would lose its
  // zero.
  Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
  auto m = Modelo(G::V3);
  Linha(*m, {});
  m->AgrupaItens();
  m->InsereItens(77);
  const auto comCredito = Itens({"CODIGO_TIPO_CREDITO", "CODIGO_BASE_CREDITO"});
  ASSERT_EQ(comCredito.size(), 1u);
  EXPECT_EQ(comCredito[0].at("CODIGO_TIPO_CREDITO").AsString(), "101");
  EXPECT_EQ(comCredito[0].at("CODIGO_BASE_CREDITO").AsString(), "01");
}

// One material in two units of the document (1000 UN, and 1 CX of 500): one item in the first
// line's unit, 1500 of them at the value of both lines over that count, and the document's own
// PIS, COFINS and IPI of the two lines added up (over the summed base the rate misses a cent).
TEST_F(ImportacaoXmlGravacaoItens, LinesInTwoUnitsOfOneMaterialBecomeOneItemInTheFirstLinesUnit) {
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA')");
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "4.00" : "3.10");
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    auto m = Modelo(g);
    // Both lines share these rates, so the rates survive the grouping and could be applied to the
    // summed bases. That is what makes the choice between recalculating and adding visible.
    const Campos impostos{{"AliquotaPis", db::Value(1.65)}, {"AliquotaCofins", db::Value(7.6)},
                          {"AliquotaIPI", db::Value(0.5)}};
    // First in the table, so its unit, UN, becomes the item's unit.
    Campos un{{"ProdutoQtde", db::Value(1000.0)}, {"UnidadeMedida", db::Value("UN")}, {"FatorConversao", db::Value(1.0)},
              {"QuantidadeConvertida", db::Value(1000.0)}, {"ProdutoValor", db::Value(150.0)},
              {"BaseCalculoPIS", db::Value(150.0)}, {"ValorPIS", db::Value(2.48)},
              {"BaseCalculoCofins", db::Value(150.0)}, {"ValorCofins", db::Value(11.4)},
              {"BaseCalculoIPI", db::Value(150.0)}, {"ValorIPI", db::Value(0.75)}};
    // One box worth 500 units: the count must enter as 500, since adding the 1 as it stands would
    // give 1001.
    Campos cx{{"ProdutoQtde", db::Value(1.0)}, {"UnidadeMedida", db::Value("CX")}, {"UnidadeMaterial", db::Value("CX")},
              {"FatorConversao", db::Value(500.0)}, {"QuantidadeConvertida", db::Value(500.0)},
              {"ProdutoValor", db::Value(75.0)}, {"BaseCalculoPIS", db::Value(75.0)}, {"ValorPIS", db::Value(1.24)},
              {"BaseCalculoCofins", db::Value(75.0)}, {"ValorCofins", db::Value(5.7)},
              {"BaseCalculoIPI", db::Value(75.0)}, {"ValorIPI", db::Value(0.38)}};
    for (const auto& [k, v] : impostos) un[k] = cx[k] = v;
    Linha(*m, un);
    Linha(*m, cx);
    m->AgrupaItens();
    db::MemTable& aux = m->RxMemoryDataAux;
    ASSERT_EQ(aux.RecordCount(), 1);
    aux.First();
    EXPECT_EQ(aux.FieldByName("UnidadeMaterial").AsString(), "UN");
    EXPECT_DOUBLE_EQ(aux.FieldByName("ProdutoQtde").AsFloat(), 1500);
    EXPECT_DOUBLE_EQ(aux.FieldByName("QuantidadeConvertida").AsFloat(), 1500);
    // (150 + 75) / 1500 = 0.15. Dividing by a count that mixes the units would give a price for
    // neither of them.
    EXPECT_DOUBLE_EQ(aux.FieldByName("ProdutoUnitario").AsFloat(), 0.15);
    m->InsereItens(77);
    const auto itens = Itens({"QUANTIDADE", "QUANTIDADE_CONVERSAO", "CODIGO_UNIDADE_MEDIDA", "VALOR_UNITARIO_ITEM",
                              "VALOR_MERCADORIA", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_IPI_NFE"});
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].at("CODIGO_UNIDADE_MEDIDA").AsString(), "UN");
    // PIS tells the two methods apart: the document's values add up to 2.48 + 1.24 = 3.72, while
    // 225 * 1.65 % = 3.7125 would be stored as 3.71. COFINS is 17.10 either way, and IPI is 0.75 +
    // 0.38 = 1.13.
    for (const auto& [coluna, valor] : std::map<std::string, double>{{"QUANTIDADE", 1500}, {"QUANTIDADE_CONVERSAO", 1500},
                                                                     {"VALOR_UNITARIO_ITEM", 0.15}, {"VALOR_MERCADORIA", 225},
                                                                     {"VALOR_PIS_NFE", 3.72}, {"VALOR_COFINS_NFE", 17.1},
                                                                     {"VALOR_IPI_NFE", 1.13}})
      EXPECT_NEAR(N(itens[0], coluna), valor, 1e-9) << coluna;
  }
  // Lines in one unit still add their own count: 10 + 5 of UN.
  auto m = Modelo(G::V3);
  // A factor of 2 on both lines, but one unit. The item keeps the document's count, 10 + 5 = 15,
  // beside the converted 20 + 10 = 30; only lines in different units make ProdutoQtde switch to
  // the converted count.
  Linha(*m, {{"ProdutoQtde", db::Value(10.0)}, {"FatorConversao", db::Value(2.0)}, {"QuantidadeConvertida", db::Value(20.0)}});
  Linha(*m, {{"ProdutoQtde", db::Value(5.0)}, {"FatorConversao", db::Value(2.0)}, {"QuantidadeConvertida", db::Value(10.0)}});
  m->AgrupaItens();
  m->RxMemoryDataAux.First();
  EXPECT_DOUBLE_EQ(m->RxMemoryDataAux.FieldByName("ProdutoQtde").AsFloat(), 15);
  EXPECT_DOUBLE_EQ(m->RxMemoryDataAux.FieldByName("QuantidadeConvertida").AsFloat(), 30);
}

// The columns in which the two screens' item rows differ, and what both carry alike.
TEST_F(ImportacaoXmlGravacaoItens, ItemRowOfEachScreen) {
  const std::vector<std::string> colunas{
      "QUANTIDADE",         "QUANTIDADE_UND",           "QUANTIDADE_CONVERSAO",    "VALOR_TOTAL",
      "VALOR_UNITARIO",     "SITUACAO_TRIBUTARIA_ICMS", "DESTACA_IPI_BASE_CALCULO_ICMS", "SEQUENCIAL_NOTA_SAIDA",
      "QUANTIDADE_CAIXA",   "FORMATO_ICMS_ST_RETIDO",   "LIBERADO_VALOR_ICMS_NFE",  "ID_PARAMETRO_IMP_ENT_ICMS",
      "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL",         "CODIGO_UNIDADE_MEDIDA",   "SITUACAO_TRIBUTARIA_PIS"};
  // The two quantities differ, 4 and 8, so that a swap between the columns shows up in the checks.
  const Campos linha{{"ProdutoQtde", db::Value(4.0)},        {"QuantidadeConvertida", db::Value(8.0)},
                     {"ValorIPI", db::Value(5.0)},           {"SequencialNotaSaida", db::Value(9.0)},
                     {"QtdeCxPc", db::Value(3.0)},           {"ValorIcmsST", db::Value(2.0)},
                     {"id_parametro_imp_ent_ICMS", db::Value(41.0)}};
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "4.00" : "3.10");
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    auto m = Modelo(g);
    // Set for both screens, though only the 4.00 line below carries a remittance invoice that can
    // reach the row.
    m->vRealizaApontamentoRetornoNotaRemessa = 1;
    m->calcula_qtd = 0;  // the 3.10 row's QUANTIDADE_UND through the material's purchase factor
    Campos l = linha;
    // The 3.10 line is built without these two fields, and its row is expected to hold null in
    // both columns.
    if (g == G::V2)
      for (const char* n : {"SequencialNotaSaida", "QtdeCxPc"}) l.erase(n);
    Linha(*m, l);
    m->AgrupaItens();
    m->InsereItens(78);
    const auto itens = Itens(colunas);
    ASSERT_EQ(itens.size(), 1u);
    const Campos& i = itens[0];
    // The columns read the other way round from their names: QUANTIDADE stores the converted
    // quantity, 8, and QUANTIDADE_CONVERSAO the line's own 4. The unit value follows the converted
    // one, 100 / 8 = 12.5.
    EXPECT_EQ(N(i, "QUANTIDADE"), 8);
    EXPECT_EQ(N(i, "QUANTIDADE_CONVERSAO"), 4);
    EXPECT_EQ(N(i, "VALOR_UNITARIO"), 12.5);
    EXPECT_EQ(N(i, "CODIGO_ALMOXARIFADO"), 30);
    EXPECT_EQ(N(i, "CODIGO_MATERIAL"), 500);
    EXPECT_EQ(i.at("CODIGO_UNIDADE_MEDIDA").AsString(), "UN");
    EXPECT_EQ(i.at("SITUACAO_TRIBUTARIA_PIS").AsString(), "50");
    // The ICMS value is marked as released when taxes are not automatic; the automatic test
    // expects 0 in the same column.
    EXPECT_EQ(N(i, "LIBERADO_VALOR_ICMS_NFE"), 1);
    // The line does carry rule 41, yet the row gets null: the rule ids are stored only when
    // vImpostoEntradaAutomatico is on.
    EXPECT_EQ(N(i, "ID_PARAMETRO_IMP_ENT_ICMS"), -1);  // without automatic taxes
    if (g == G::V3) {
      EXPECT_EQ(N(i, "QUANTIDADE_UND"), 8);
      // 100 plus the 5.00 of IPI. The 3.10 row of the same line stores 100, without the IPI.
      EXPECT_EQ(N(i, "VALOR_TOTAL"), 105);
      EXPECT_EQ(N(i, "SITUACAO_TRIBUTARIA_ICMS"), -1);
      // Comes from material 500, registered with the IPI highlighted in the ICMS base. The 3.10
      // row gets 0 for the same material.
      EXPECT_EQ(N(i, "DESTACA_IPI_BASE_CALCULO_ICMS"), 1);
      EXPECT_EQ(N(i, "SEQUENCIAL_NOTA_SAIDA"), 9);
      EXPECT_EQ(N(i, "QUANTIDADE_CAIXA"), 3);
      EXPECT_EQ(N(i, "FORMATO_ICMS_ST_RETIDO"), 1);
      // False even though the default situations credit every tax, so on this screen a credit does
      // not turn the average cost on.
      EXPECT_FALSE(m->geraCustoMedio);
    } else {
      // The expected value comes from the import's own method, so this checks that the row uses it
      // with the material, both quantities and the unit, not that the factor itself is right.
      EXPECT_EQ(N(i, "QUANTIDADE_UND"), m->retornaQtd(500, 4, 8, "UN"));
      EXPECT_EQ(N(i, "VALOR_TOTAL"), 100);
      EXPECT_EQ(i.at("SITUACAO_TRIBUTARIA_ICMS").AsString(), "000");
      EXPECT_EQ(N(i, "DESTACA_IPI_BASE_CALCULO_ICMS"), 0);
      EXPECT_EQ(N(i, "SEQUENCIAL_NOTA_SAIDA"), -1);
      EXPECT_EQ(N(i, "QUANTIDADE_CAIXA"), -1);
      EXPECT_EQ(N(i, "FORMATO_ICMS_ST_RETIDO"), -1);
      EXPECT_TRUE(m->geraCustoMedio);
    }
  }
}

// The 3.10 screen takes the average cost only when some tax is credited.
TEST_F(ImportacaoXmlGravacaoItens, AverageCostOnlyWithACredit) {
  auto m = Modelo(G::V2);
  // One untaxed situation for each tax, so no credit is left. The 3.10 row in the previous test
  // uses the taxed defaults and ends with the flag true.
  Linha(*m, {{"IpiPara", db::Value("003")}, {"IcmsPara", db::Value("040")}, {"CofinsPara", db::Value("70")}});
  m->AgrupaItens();
  m->InsereItens(79);
  EXPECT_FALSE(m->geraCustoMedio);
}

// With automatic entry taxes the item-tax calculator's ICMS base and value are what the row stores,
// with the rules' ids and nothing released.
TEST_F(ImportacaoXmlGravacaoItens, AutomaticTaxesReachTheStoredItem) {
  auto m = Modelo(G::V2);
  // Must be set before AgrupaItens, because the button for viewing the tax rules is already
  // expected to be visible after the grouping.
  m->vImpostoEntradaAutomatico = true;
  // The document's base of 150 and value of 3 are deliberately not what the calculator arrives at,
  // so a row that simply copied them would fail.
  Linha(*m, {{"ProdutoValor", db::Value(200.0)}, {"DescontoItem", db::Value(20.0)},
             {"DespesasAcessorias", db::Value(10.0)}, {"ValorFrete", db::Value(10.0)},
             {"ReducaoIcms", db::Value(50.0)}, {"AliquotaIcms", db::Value(12.0)},
             {"BaseCalculoIcms", db::Value(150.0)}, {"ValorIcms", db::Value(3.0)},
             {"id_parametro_imp_ent_ICMS", db::Value(41.0)}, {"id_parametro_imp_ent_IPI", db::Value(42.0)},
             {"id_parametro_imp_ent_PISCOFINS", db::Value(43.0)}});
  m->AgrupaItens();
  EXPECT_TRUE(m->btnVisualizaRegrasImpostos_Visible);
  m->InsereItens(80);
  const auto itens = Itens({"BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_ISS",
                            "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS"});
  ASSERT_EQ(itens.size(), 1u);
  // (200 + 10 + 10 - 20) less half of it: 100, at 12 %.
  EXPECT_EQ(N(itens[0], "BASE_CALCULO_ICMS"), 100);
  EXPECT_EQ(N(itens[0], "VALOR_ICMS_NFE"), 12);
  // With automatic taxes nothing is released, whereas the manual import stores 1 here.
  EXPECT_EQ(N(itens[0], "LIBERADO_VALOR_ICMS_NFE"), 0);
  EXPECT_EQ(N(itens[0], "LIBERADO_VALOR_ISS"), 0);
  EXPECT_EQ(N(itens[0], "ID_PARAMETRO_IMP_ENT_ICMS"), 41);
  EXPECT_EQ(N(itens[0], "ID_PARAMETRO_IMP_ENT_IPI"), 42);
  EXPECT_EQ(N(itens[0], "ID_PARAMETRO_IMP_ENT_PISCOFINS"), 43);
  // The grouped row also holds the calculated base after the writing, not the document's 150, so
  // anything that reads it later agrees with the table.
  EXPECT_DOUBLE_EQ(m->RxMemoryDataAux.FieldByName("BaseCalculoIcms").AsFloat(), 100);
}

// A CT-e's components take the invoice total as their IPI and ICMS bases, keep their own PIS/COFINS
// bases, and the first teaches the category its import parameters from the row written.
TEST_F(ImportacaoXmlGravacaoItens, CteItemsTakeTheInvoiceTotal) {
  auto m = Modelo(G::V3, "CTe");
  // The line value stays at the default 100, well away from the invoice total of 1500, so the
  // stored bases show which of the two was used.
  const Campos base{{"ProdutoPara", db::Value("501")}, {"ProdutoDescricao", db::Value("PEDAGIO")},
                    {"id_item", db::Value(1.0)}, {"AliquotaIcms", db::Value(7.0)},
                    {"AliquotaIPI", db::Value(0.0)}, {"BaseCalculoPIS", db::Value(0.0)}};
  Linha(*m, base);
  Campos segunda = base;
  segunda["id_item"] = db::Value(2.0);
  // On an NF-e, two rates that disagree leave the item without one. Here the item of material 501
  // must still come out with 7.
  segunda["AliquotaIcms"] = db::Value(4.0);  // a CT-e's rates are its first line's
  Linha(*m, segunda);
  Campos terceira = base;
  terceira["ProdutoPara"] = db::Value("502");
  terceira["ProdutoDescricao"] = db::Value("FRETE PESO");
  terceira["id_item"] = db::Value(3.0);
  terceira["AliquotaIcms"] = db::Value(12.0);
  Linha(*m, terceira);
  m->AgrupaItens();
  m->InsereItens(81);
  const auto itens = Itens({"CODIGO_MATERIAL", "BASE_CALCULO_ICMS", "BASE_CALCULO_IPI", "BASE_CALCULO_PIS", "ICMS"});
  ASSERT_EQ(itens.size(), 2u);
  for (const Campos& i : itens) {
    EXPECT_EQ(N(i, "BASE_CALCULO_ICMS"), 1500);
    EXPECT_EQ(N(i, "BASE_CALCULO_IPI"), 1500);
    // A base given as 0 stays 0 here: neither the item's value nor the invoice total replaces it.
    EXPECT_EQ(N(i, "BASE_CALCULO_PIS"), 0);
  }
  EXPECT_EQ(N(itens[0], "CODIGO_MATERIAL"), 501);
  EXPECT_EQ(N(itens[0], "ICMS"), 7);
  EXPECT_EQ(N(itens[1], "ICMS"), 12);
  db::Query q(&module_.Database1);
  q.SQL().SetText("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA,"
                  " CST_ICMS, ALIQUOTA_ICMS, CST_PIS_COFINS FROM TALVO_MAT.PARAMETRO_IMPORT_XML_CTE");
  q.Open();
  // Two items were written but only one parameter row exists, so the second item, FRETE PESO,
  // taught nothing.
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat(), 13385);
  EXPECT_EQ(q.FieldByName("MATERIAL_DESCRICAO_DE").AsString(), "PEDAGIO");
  EXPECT_EQ(q.FieldByName("CODIGO_MATERIAL").AsFloat(), 501);
  EXPECT_EQ(q.FieldByName("UNIDADE_MEDIDA").AsString(), "UN");
  // Compared as text so that the leading zeros of the situation code count.
  EXPECT_EQ(q.FieldByName("CST_ICMS").AsString(), "000");
  EXPECT_EQ(q.FieldByName("ALIQUOTA_ICMS").AsFloat(), 7);
  EXPECT_EQ(q.FieldByName("CST_PIS_COFINS").AsString(), "50");
}

// A warehouse the material may not use and an unknown unit stop the writing at that item.
TEST_F(ImportacaoXmlGravacaoItens, RefusedWarehouseOrUnitStopsTheItems) {
  // Names the warehouse and the material, so it also proves that the refusal is about the second
  // line and not the valid first one.
  const std::string almoxarifado =
      "ATENÇÃO: O almoxarifado 31 não está permitido para o material/produto 501!\r\nVerifique no Cadastro de "
      "Materiais, aba Estoque, os almoxarifados permitidos.";
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "4.00" : "3.10");
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    auto m = Modelo(g);
    // A valid line of material 500, which is grouped ahead of 501 and is therefore already written
    // when the second item is refused.
    Linha(*m, {});
    Linha(*m, {{"ProdutoPara", db::Value("501")}, {"CodigoAlmoxarifado", db::Value(31.0)}});
    m->AgrupaItens();
    messages->ExpectDlg(almoxarifado, ui::mtInformation, ui::mbOK);
    EXPECT_THROW(m->InsereItens(82), ui::EAbort);
    messages->VerifyDone();
    EXPECT_EQ(Itens({"CODIGO_MATERIAL"}).size(), 1u);  // the first item, which the save's rollback takes
  }
  Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
  auto m = Modelo(G::V3);
  // The warehouse is valid here, so the only thing that can stop this item is its unit, which has
  // not been registered in this test.
  Linha(*m, {{"UnidadeMaterial", db::Value("CX")}});
  m->AgrupaItens();
  try {
    m->InsereItens(83);
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Unidade de Medida informada não existe! Por Favor verifique!");
  }
  // The unit is checked before the row is inserted, so the refused item itself leaves nothing in
  // the table.
  EXPECT_TRUE(Itens({"CODIGO_MATERIAL"}).empty());
}

}  // namespace
