// The legacy screen's whole save of the supplier's NF-e 2.00 (xml/v1/nfe200.xml) tied to a purchase
// order: the direct-application item's cost rows split by the order's requests, the order delivered,
// the duplicates written as titles by due date, the supplier's codes and the category's pairs
// learned, all in the save's one transaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "NotaEntradaFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::gravacao_aprendizado_v1 {
namespace {

using compras::ImportacaoXml;

// The test body never calls Dados, so the base fixture runs it before the test. The rows are
// chosen so that both items of the document can be mapped without a clerk, and so that exactly one
// of them, material 21, needs a cost split.
class ImportacaoXmlV1AprendizadoGravacao : public ImportacaoXmlBase {
public:
  // Takes the first value of the query as a double, so a COUNT(*) compares directly with a whole
  // number.
  double Conta(const std::string& sql) { return session->QueryValue(sql).AsFloat(); }

  // Company 1; supplier 10 of the document's CNPJ; material 20 (stock) and 21 (direct application)
  // kept in warehouse 30; category 8 with the pairs that map the document; order 2026/6350 of
  // material 21 by two requests, cost objects 10 (300.00) and 20 (100.00).
  void Dados() override {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS')");
    // ATIVA must be 1: the title step stops the whole save with an error box when the supplier's
    // entity is inactive.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'Racoes Pantanal', '04252011000110', 1)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, '04252011000110', 'Racoes Pantanal', 'MS')");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Racoes', 'M', 1, 1)");
    // APLICACAO_DIRETA is what separates the two: 21 gets cost rows and brings up the second
    // message box, while 20 gets neither.
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, SITUACAO, CODIGO_UNIDADE_MEDIDA,"
        " CODIGO_ALMOXARIFADO, APLICACAO_DIRETA) VALUES (20, 'Racao inicial', 'Racao inicial', 'D', 'KG', 30, 0),"
        " (21, 'Racao final', 'Racao final', 'D', 'KG', 30, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1), (30, 21, 1)");
    Sql("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (155, '55', 'NF-e')");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 7)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES"
        " ('050', 1, 'E'), ('053', 2, 'E')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA) VALUES ('000', 1, 0), ('020', 1, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO,"
        " TRIBUTADO_ALIQUOTA_ZERO, OPERACAO) VALUES ('50', 1, 0, 'E'), ('70', 2, 0, 'E')");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
        " VALUES ('1101', 'Compra', 'DE', 'E')");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " NOTA_COMPLEMENTO) VALUES (8, 'Compra de insumos', 1, 0, 0)");
    // Neither conversion is a default unit, so the learning step of the save may overwrite these
    // factors with those of the grid rows.
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (1, 20, 'SC', 40, 0), (2, 21, 'SC', 25, 0)");
    // RAC-02 was stored by its digits by an earlier import: the save writes the document's code.
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 10, 20, 'RAC-01'), (2, 10, 21, '02')");
    // Without a pair for the document's 5101 the grid would be left with no CFOP of entry; the
    // PARA code 1101 is the one inserted in NATUREZA_OPERACAO above.
    Sql("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1, 8, '5101', '1101')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE,"
        " CODIGO_ST_PARA) VALUES (1, 8, '000', '000'), (2, 8, '020', '020')");
    // An item without an IPI group is looked up under '049', so the second pair is the one that
    // serves such an item.
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (1, 8, '050', '050'), (2, 8, '049', '053')");
    // The DE side is the COFINS code. For RAC-01 the grid shows the PIS code 01, yet the pair is
    // found under 02; a pair stored under 01 would not be found.
    Sql("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (1, 8, '02', '50'), (2, 8, '07', '70')");
    // DIRETA 0 means the split follows the purchase requests; a direct order would be split by its
    // own ITEM_COMPRA_CUSTO lines instead.
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SITUACAO,"
        " NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, DIRETA) VALUES (900, 1, 10, 'A', 6350, 2026, 0)");
    // The item totals are the weights of the split: 300 and 100 of 400 give shares of 0.75 and
    // 0.25.
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " VALOR_TOTAL) VALUES (31, 6350, 2026, 21, 300), (32, 6350, 2026, 21, 100)");
    // Both requests share commitment 701 but differ in cost object. Rows are grouped by the two
    // together, so these stay two groups; with the same cost object they would merge into one cost
    // row.
    Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_ALMOXARIFADO) VALUES (31, 2, 31, 21, 701, 10, 30),"
        " (32, 2, 32, 21, 701, 20, 30)");
  }

  // The qualified call is needed because this member hides the namespace function of the same
  // name.
  void EsperaCaixa(const std::string& texto, const std::string& titulo) {
    nota_entrada_teste::EsperaCaixa(*messages, texto, titulo);
  }
};

TEST_F(ImportacaoXmlV1AprendizadoGravacao, TheSaveSplitsCostsLinksTheOrderAndWritesTitlesByDueDate) {
  ImportacaoXml m(ImportacaoXml::Geracao::V1, module_.Database1);
  m.CodigoEmpresa = 1;
  m.nEspecie = "NFE";
  m.CarregaXML(DocumentoXml("v1/nfe200.xml"));
  m.ExecutaWS("NFE");
  m.CarregaDadosNotaFiscalV1();
  // Each memo line is year/number, matching ANO_ORDEM_COMPRA and NUMERO_ORDEM_COMPRA. With no line
  // here the save would write no cost rows.
  m.Memo_OrdemCompra = {"2026/6350"};
  // The entry date is today while the due dates are in 2013, so titles already past due are
  // written too.
  m.edt_Data = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
  m.edt_CategoriaEntrada = 8;
  // Assigning the category does not run its exit handler, so the test calls it as the screen would
  // when the user leaves the field.
  m.edt_CategoriaEntradaExitV1();
  ASSERT_EQ(m.RxMemoryData.RecordCount(), 2);
  // Asserted because the edit below relies on a first row being there, and the later check on
  // exactly two titles.
  ASSERT_EQ(m.RxMTitulos.RecordCount(), 2);
  // The clerk moves the first duplicate after the second: it becomes the invoice's second title.
  m.RxMTitulos.First();
  m.RxMTitulos.Edit();
  // Only the date changes; the row stays first in the grid. Numbering by grid position would
  // therefore give 1201-1 to 20 November, and the check below would fail.
  m.RxMTitulos.FieldByName("DataVencimento").SetAsDateTime(db::EncodeDate(2013, 11, 20));
  m.RxMTitulos.Post();

  // Both boxes are registered before GravaNota because they come up during that call.
  EsperaCaixa("Dados Importados com sucesso.", "Informação");
  // This box is expected even though the order already supplies the cost split of the direct item.
  EsperaCaixa("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de entrada "
              "deverá ser informado a distribuição de custos do item.",
              "Importação XML");
  m.GravaNota();
  messages->VerifyDone();
  const double nota = m.SequencialNotaEntrada;
  // Stops here if no invoice was numbered, since the queries below would otherwise look for rows
  // of an invoice that does not exist.
  ASSERT_GT(nota, 0);
  // The format "0" puts the double into the SQL text as a plain whole number. The clause already
  // holds WHERE, so further conditions are added with AND.
  const std::string daNota = " WHERE SEQUENCIAL_NOTA_ENTRADA = " + db::FormatFloat("0", nota);

  // RAC-02 (1050.00, direct application) split 3:1 by the order's requests.
  std::vector<std::string> custos;
  {
    // The commitment is the same in both rows, so ordering by cost object alone fixes their
    // sequence.
    auto st = session->Prepare("SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR"
                               " FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA" + daNota + " ORDER BY CODIGO_OBJETO_CUSTO");
    db::FormatSettings ponto;
    // A fixed decimal point keeps the expected text independent of the default format settings.
    ponto.DecimalSeparator = '.';
    while (st.Step())
      custos.push_back(st.Column(0).AsString() + " " + st.Column(1).AsString() + " " + st.Column(2).AsString() + " " +
                       st.Column(3).AsString() + " " + db::FormatFloat("0.00", st.Column(4).AsFloat(), ponto));
  }
  // 1050.00 x 300/400 = 787.50 and 1050.00 x 100/400 = 262.50, which add up to the item's value
  // again.
  EXPECT_EQ(custos, (std::vector<std::string>{"21 30 701 10 787.50", "21 30 701 20 262.50"}));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE" + daNota + " AND ID_ORDEM_COMPRA = 900"), 1);

  // The titles by due date: duplicate 002 (5 Nov) first, the moved 001 (20 Nov) second.
  std::vector<std::string> titulos;
  {
    // Ordered by title number and not by due date, so the result shows which date received which
    // number.
    auto st = session->Prepare("SELECT NUMERO_TITULO, DATA_VENCIMENTO FROM TALVO_FIN.TITULO_PAGAR" + daNota +
                               " ORDER BY NUMERO_TITULO");
    while (st.Step())
      titulos.push_back(st.Column(0).AsString() + " " + db::FormatDateTime("dd/mm/yyyy", st.Column(1).AsFloat()));
  }
  // Each number is the invoice number, 1201, with the position by due date as its suffix.
  EXPECT_EQ(titulos, (std::vector<std::string>{"1201-1 05/11/2013", "1201-2 20/11/2013"}));

  // What the save learned: RAC-02's code as written.
  EXPECT_EQ(session->QueryValue("SELECT CODIGO_MATERIAL_FORNECEDOR FROM TALVO_MAT.MATERIAL_FORNECEDOR"
                                " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = 2")
                .AsString(),
            "RAC-02");
}

}  // namespace
}  // namespace nota_entrada_teste::gravacao_aprendizado_v1
