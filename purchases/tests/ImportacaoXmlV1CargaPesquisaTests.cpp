// The legacy screen's code lookups (kinds 0 to 7): for each kind the rows and columns the dialog
// offers, the column its search starts on and the code that comes back; the screen's values that a
// list depends on are planted with quotes or SQL so that they would change the statement were they
// written into it; kinds outside 0..7 open no dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "purchases/U_ImportacaoXml.h"

namespace {

using compras::ImportacaoXml;
using nota_entrada_teste::ImportacaoXmlBase;

class ImportacaoXmlV1CargaPesquisa : public ImportacaoXmlBase {
public:
  void Dados() override {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS'),"
        " (2, 'Talvo Filial Cuiabá', 'MT')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'D''Ávila Rações', '04.252.011/0001-10', 1), (101, 'Transportes Pantanal', '33444555000199', 1)");
    // The CFOP list compares the state of the supplier registered with the emitter's CNPJ as its CGC.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, UF, CGC) VALUES"
        " (10, 100, 'D''Ávila Rações', 'MS', '04.252.011/0001-10'), (11, 101, 'Transportes Pantanal', 'MT',"
        " '33444555000199')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES"
        " (7, 'Ração 40kg', 'D', 1, 1), (8, 'Sal mineral', 'D', 1, 2), (9, 'Bloqueado', 'B', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL)"
        " VALUES (1, 12, 2013, 8), (2, 13, 2013, 7), (3, 13, 2013, 9)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('1101', 'Compra para industrialização', 'DE', 'E'), ('1102', 'Compra para comercialização', 'DE', 'E'),"
        " ('2101', 'Compra de outro estado', 'FE', 'E'), ('3101', 'Compra do exterior', 'EI', 'E'),"
        " ('5101', 'Venda de produção', 'DE', 'S')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES"
        " ('10', 'Tributada com ST'), ('00', 'Tributada integralmente')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) VALUES"
        " ('00', 'Entrada com crédito', 'E'), ('49', 'Outras entradas', 'E'), ('50', 'Saída tributada', 'S')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO) VALUES"
        " ('50', 'Com crédito', 'E'), ('01', 'Tributável', 'S'), ('70', 'Sem crédito', 'E')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Central', 1, 1), (502, 'Sem estoque', 1, 1), (503, 'Da filial', 1, 2)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (501, 7), (503, 7), (502, 8)");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilo'),"
        " ('SC', 'Saco'), ('UN', 'Unidade')");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO)"
        " VALUES (1, 7, 'SC'), (2, 8, 'KG')");
  }

  // A legacy model of an NF-e of the supplier's CNPJ with one item line of that material and CFOP.
  void Modelo(ImportacaoXml& m, const std::string& material, const std::string& cfop) {
    m.CodigoEmpresa = 1;
    m.codigo_fornecedor = 10;
    m.CNPJEmitente = "04252011000110";
    m.TipoDocumentoXML = "NFe";
    db::MemTable& t = m.RxMemoryData;
    // The line as the mapping left it, without the material's own checks.
    db::Field& produto = t.FieldByName("ProdutoPara");
    const auto troca = produto.OnChange;
    const auto valida = produto.OnValidate;
    produto.OnChange = nullptr;
    produto.OnValidate = nullptr;
    t.EmptyTable();
    t.Append();
    t.FieldByName("ProdutoDe").SetAsString("RAC-01");
    t.FieldByName("CfopDe").SetAsString(cfop);
    produto.SetAsString(material);
    t.Post();
    produto.OnChange = troca;
    produto.OnValidate = valida;
  }

  // The kind's lookup on the model: the rows offered (first column), the titles and the column the
  // search starts on are kept; the row whose first column is `escolha` is picked (none: cancelled).
  std::string Pesquisa(ImportacaoXml& m, int tipo, const std::string& escolha) {
    linhas.clear();
    titulos.clear();
    campoInicial.clear();
    nota_entrada_teste::RespondePesquisa5(*dialogs, escolha, titulos, linhas, campoInicial);
    return m.pesquisaCodigo(tipo);
  }

  std::string linhas, titulos, campoInicial;
};

TEST_F(ImportacaoXmlV1CargaPesquisa, EachKindListsItsRowsWithTheScreensValuesBound) {
  struct Caso {
    const char* nome;
    int tipo;
    std::function<void(ImportacaoXml&)> prepara;
    const char* linhas;   // first column of the rows offered, in order
    const char* titulos;
    const char* campo;    // the column the search starts on
    const char* escolha;  // the row picked (empty: cancelled)
  };
  const auto nada = [](ImportacaoXml&) {};
  const Caso casos[] = {
      {"materials without orders: the free ones by code", 0, nada, "7,8", "Código|Descrição", "Descrição", "8"},
      {"materials of the listed orders first, then every free one; a line that is no order is skipped", 0,
       [](ImportacaoXml& m) { m.Memo_OrdemCompra = {"2013/13", "2013/12') OR ('1'='1"}; }, "7,7,8",
       "Código|Ordem Compra|Descrição", "Ordem Compra", "7"},
      {"CFOP of a supplier in the company's state: the natures inside it", 1, nada, "1101,1102", "Código|Descrição",
       "Descrição", "1102"},
      // The legacy list has no rule by the item's CFOP: an interstate sale still offers the natures of the
      // supplier's state against the company's.
      {"CFOP: the item's CFOP 6101 does not narrow the list", 1,
       [this](ImportacaoXml& m) { Modelo(m, "7", "6101"); }, "1101,1102", "Código|Descrição", "Descrição", "1101"},
      {"CFOP of a supplier of another state: the natures from outside it", 1,
       [](ImportacaoXml& m) { m.CNPJEmitente = "33444555000199"; }, "2101", "Código|Descrição", "Descrição", "2101"},
      {"CFOP: a CNPJ carrying SQL is no supplier's", 1,
       [](ImportacaoXml& m) { m.CNPJEmitente = "04252011000110' OR '1'='1"; }, "2101", "Código|Descrição",
       "Descrição", ""},
      {"ICMS situations", 2, nada, "00,10", "Código|Descrição", "Descrição", "10"},
      {"IPI situations of entries", 3, nada, "00,49", "Código|Descrição", "Descrição", "49"},
      {"PIS/COFINS situations of entries", 4, nada, "50,70", "Código|Descrição", "Descrição", "70"},
      {"warehouses of the company holding the line's material", 5, nada, "501", "Código|Descrição", "Descrição",
       "501"},
      {"warehouses of a line without material: none", 5, [this](ImportacaoXml& m) { Modelo(m, "", "5101"); }, "",
       "Código|Descrição", "Descrição", ""},
      {"warehouses: a material text carrying SQL lists none", 5,
       [this](ImportacaoXml& m) { Modelo(m, "7 OR 1=1", "5101"); }, "", "Código|Descrição", "Descrição", ""},
      {"suppliers", 6, nada, "10,11", "Código|Razão Social", "Razão Social", "11"},
      {"units the line's material converts from", 7, nada, "SC", "Código|Descrição", "Descrição", "SC"},
      {"units of another material", 7, [this](ImportacaoXml& m) { Modelo(m, "8", "5101"); }, "KG",
       "Código|Descrição", "Descrição", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ImportacaoXml m(ImportacaoXml::Geracao::V1, module_.Database1);
    Modelo(m, "7", "5101");
    c.prepara(m);
    EXPECT_EQ(Pesquisa(m, c.tipo, c.escolha), c.escolha);
    EXPECT_EQ(linhas, c.linhas);
    // The server gives the column titles in upper case.
    EXPECT_EQ(Maiusculas(titulos), Maiusculas(c.titulos));
    EXPECT_EQ(Maiusculas(campoInicial), Maiusculas(c.campo));
  }
}

TEST_F(ImportacaoXmlV1CargaPesquisa, KindsOutsideZeroToSevenOpenNoDialog) {
  ImportacaoXml m(ImportacaoXml::Geracao::V1, module_.Database1);
  Modelo(m, "7", "5101");
  for (int tipo : {-1, 8, 9, 10, 11}) {
    SCOPED_TRACE(tipo);
    EXPECT_EQ(m.pesquisaCodigo(tipo), "");
    EXPECT_EQ(dialogs->Count("TF_PesquisaGlobal5"), 0);
  }
}

}  // namespace
