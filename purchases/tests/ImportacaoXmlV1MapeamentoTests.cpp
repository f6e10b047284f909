// The legacy import screen's item mapping and grid checks: the supplier's NF-e 2.00 (xml/v1/nfe200.xml,
// RAC-01 learned as material 7001, RAC-02 not) and the carrier's CT-e 1.04 (xml/v1/cte104.xml) mapped
// with the pairs of category 1 (purchases) and 6340 (freight); the material routine with and without
// purchase orders; the converted quantity; the CFOP and tax-code checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "NotaEntradaFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::mapeamento_v1 {
namespace {

using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;
using Esperado = std::vector<std::pair<const char*, const char*>>;

constexpr const char* kNaoExiste = "Material não existe ou está bloqueado!";

// Supplier 10 (MS, the NF-e's emitter) sells to company 1 (MS). Materials 7001 (SC, converts SC at
// 40, warehouse 30 of company 1), 7002 (freight, direct application), 7003 (blocked), 7004 (its
// warehouse 31 is company 2's; stocked in 31 and in 32 of no company). Orders 2026/10 (from a type-2
// request of 7001 for warehouse 33) and 2026/11 (a direct order of 7001, applied).
class ImportacaoXmlV1Mapeamento : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO)"
        " VALUES (6340, 'Frete sobre compras', 1, 0), (7, 'Compra com par errado', 1, 0)");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Central', 1, 1), (31, 'Da filial', 1, 2), (32, 'Comum', 1, NULL), (33, 'Manutenção', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO,"
        " APLICACAO_DIRETA) VALUES (7001, 'Ração 40 kg', 'D', 'SC', 30, 0), (7002, 'Frete sobre compras', 'D', 'UN', 30, 1),"
        " (7003, 'Ração bloqueada', 'B', 'SC', 30, 0), (7004, 'Sal mineral', 'D', 'KG', 31, 0)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (31, 7004), (32, 7004)");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 7001, 'SC', 40), (2, 7002, 'UN', 1), (3, 7004, 'KG', 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 10, 7001, 'RAC-01')");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO,"
        " CST_PADRAO_IPI) VALUES ('1101', 'Compra para industrialização', 'DE', 'E', NULL),"
        " ('1102', 'Compra para comercialização', 'DE', 'E', '03'), ('2101', 'Compra de outro estado', 'FE', 'E', NULL),"
        " ('5101', 'Venda de produção', 'DE', 'S', NULL)");
    Sql("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1, 1, '5101', '1101'), (2, 7, '5101', '1101')");
    // Category 7 maps ICMS 000 to a code the firm's table lacks.
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE,"
        " CODIGO_ST_PARA) VALUES (1, 1, '000', '000'), (2, 1, '020', '020'), (3, 7, '000', '999')");
    // "000" answers a wrong code: an item without IPI group is keyed "049".
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (1, 1, '050', '00'), (2, 1, '049', '03'),"
        " (3, 1, '000', 'XX'), (4, 6340, '053', '03')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (1, 1, '01', '50'), (2, 1, '02', '51'),"
        " (3, 1, '07', '70')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)"
        " VALUES ('000', 'Tributada integralmente', 1), ('020', 'Com redução de base', 1), ('090', 'Outras', 3)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO)"
        " VALUES ('00', 'Entrada com crédito', 'E', 1), ('03', 'Entrada não tributada', 'E', 2),"
        " ('XX', 'Chave errada', 'E', 2), ('50', 'Saída tributada', 'S', 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'Crédito vinculado', 'E', 1), ('51', 'Crédito não tributado', 'E', 1),"
        " ('70', 'Aquisição sem crédito', 'E', 2), ('01', 'Saída tributável', 'S', 1)");
    // The freight parameter learned in upper case; the document names the component "Frete Peso".
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,"
        " CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES"
        " (1, 6340, 'FRETE PESO', 7002, 'UN', '090', 12, '03', 0, '50', 1.65, 7.6)");
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_ORDEM_COMPRA,"
        " ANO_ORDEM_COMPRA, DIRETA, NUMERO_PROCESSO, ANO_PROCESSO) VALUES (1, 1, 10, 10, 2026, 0, 77, 2026),"
        " (2, 1, 10, 11, 2026, 1, NULL, NULL)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " VALOR_TOTAL, TIPO_APLICACAO) VALUES (1, 10, 2026, 7001, 50, NULL), (21, 11, 2026, 7001, 50, 'A')");
    Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, NUMERO_PROCESSO, ANO_PROCESSO) VALUES (1, 2, 1, 7001, 33, 77, 2026)");
  }

  // The document bound as the opener binds it, after the load (checks on), the category applied.
  std::unique_ptr<ImportacaoXml> Documento(const std::string& especie, const std::string& xml, double categoria) {
    auto m = std::make_unique<ImportacaoXml>(G::V1, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = especie;
    m->CarregaXML(xml);
    m->ExecutaWS(especie);
    m->TipoDocumentoXML = especie == "NFE" ? "NFe" : "CTe";
    m->edt_CategoriaEntrada = categoria;
    m->FSeqCategoriaEntrada = db::Value(categoria);
    m->Confere = true;
    return m;
  }
  // A legacy model with one empty row, checks on, of that emitter.
  std::unique_ptr<ImportacaoXml> Linha(const std::string& cnpj = "04252011000110", const std::string& tipo = "NFe") {
    auto m = std::make_unique<ImportacaoXml>(G::V1, module_.Database1);
    m->CodigoEmpresa = 1;
    m->CNPJEmitente = cnpj;
    m->TipoDocumentoXML = tipo;
    m->Confere = true;
    m->RxMemoryData.Append();
    m->RxMemoryData.FieldByName("ProdutoDe").SetAsString("RAC-01");
    m->RxMemoryData.Post();
    return m;
  }

  // A field as the checks compare it: texts as they are, numbers with a point, "-" for an empty number.
  static std::string Texto(db::Field& f) {
    if (f.DataType() == db::FieldType::String) return f.AsString();
    if (f.IsNull()) return "-";
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    return db::FormatFloat("0.####", f.AsFloat(), ponto);
  }
  static void Confere(ImportacaoXml& m, int linha, const Esperado& esperado) {
    SCOPED_TRACE("row " + std::to_string(linha));
    m.RxMemoryData.SetRecNo(linha);
    for (const auto& [campo, valor] : esperado) EXPECT_EQ(Texto(m.RxMemoryData.FieldByName(campo)), valor) << campo;
  }
  // The value typed into the current row: false when its check refused it (the row is given up).
  static bool Escreve(ImportacaoXml& m, const char* campo, const std::string& valor) {
    db::MemTable& t = m.RxMemoryData;
    if (t.State() == db::DataSetState::Browse) t.Edit();
    try {
      t.FieldByName(campo).SetAsString(valor);
    } catch (const ui::EAbort&) {
      t.Cancel();
      return false;
    }
    if (t.State() != db::DataSetState::Browse) t.Post();
    return true;
  }
};

TEST_F(ImportacaoXmlV1Mapeamento, NFeItemsMappedByTheLearnedPairs) {
  // The description keeps its accents as written.
  std::string xml = DocumentoXml("v1/nfe200.xml");
  xml.replace(xml.find("RACAO BOA VISTA 40KG"), 20, "RAÇÃO BOA VISTA 40KG");
  auto m = Documento("NFE", xml, 1);
  m->GValorIPI = "83.00";
  m->buscaDeParaCategoriaV1();
  ASSERT_EQ(m->RxMemoryData.RecordCount(), 2);
  EXPECT_EQ(m->RxMemoryData.State(), db::DataSetState::Browse);
  // RAC-01: the learned material with its warehouse and factor; PIS 01 shown, COFINS 02's pair.
  Confere(*m, 1,
          {{"ProdutoDe", "RAC-01"}, {"ProdutoDescricao", "RAÇÃO BOA VISTA 40KG"}, {"ProdutoQtde", "100"},
           {"UnidadeMedida", "SC"}, {"ProdutoUnitario", "41.5"}, {"ProdutoValor", "4150"}, {"ProdutoPara", "7001"},
           {"DescricaoProdutoPara", "Ração 40 kg"}, {"UnidadeMaterial", "SC"}, {"FatorConversao", "40"},
           {"QuantidadeConvertida", "4000"}, {"CodigoAlmoxarifado", "30"}, {"AplicacaoDireta", "0"},
           {"CfopDe", "5101"}, {"CfopPara", "1101"}, {"IcmsDe", "000"}, {"IcmsPara", "000"},
           {"AliquotaIcms", "17"}, {"BaseCalculoIcms", "4195"}, {"ValorIcms", "713.15"}, {"AliquotaIcmsST", "0"},
           {"BaseCalculoIcmsST", "-"}, {"ValorIcmsST", "-"}, {"IpiDe", "50"}, {"IpiPara", "00"},
           {"AliquotaIPI", "2"}, {"BaseCalculoIPI", "4150"}, {"ValorIPI", "83"}, {"CofinsDe", "01"},
           {"CofinsPara", "51"}, {"AliquotaPis", "1.65"}, {"BaseCalculoPIS", "4150"}, {"ValorPIS", "68.48"},
           {"AliquotaCofins", "7.6"}, {"BaseCalculoCofins", "4150"}, {"ValorCofins", "315.4"},
           {"ValorFrete", "50"}, {"DescontoItem", "10"}, {"DespesasAcessorias", "5"}, {"ReducaoIcms", "-"}});
  // RAC-02: no supplier-material row, no IPI group (looked up as "049"), a reduced base not reduced;
  // the rates a new row starts with stay where the document has none.
  Confere(*m, 2,
          {{"ProdutoDe", "RAC-02"}, {"ProdutoPara", ""}, {"DescricaoProdutoPara", ""}, {"UnidadeMaterial", ""},
           {"CodigoAlmoxarifado", "-"}, {"AplicacaoDireta", "-"}, {"FatorConversao", "-"},
           {"QuantidadeConvertida", "-"}, {"CfopPara", "1101"}, {"IcmsDe", "020"}, {"IcmsPara", "020"},
           {"AliquotaIcms", "12"}, {"BaseCalculoIcms", "945"}, {"ReducaoIcms", "-"}, {"IpiDe", ""},
           {"IpiPara", "03"}, {"AliquotaIPI", "0"}, {"ValorIPI", "-"}, {"CofinsDe", "07"}, {"CofinsPara", "70"},
           {"AliquotaPis", "0"}, {"ValorPIS", "-"}, {"ValorFrete", "-"}, {"DescontoItem", "-"}});
  EXPECT_EQ(m->GValorIPI, "83.00");  // the invoice's IPI total is the header's, not the items'
}

TEST_F(ImportacaoXmlV1Mapeamento, CTeComponentsWithAndWithoutParameter) {
  auto m = Documento("CTE", DocumentoXml("v1/cte104.xml"), 6340);
  m->buscaDeParaCategoriaV1();
  ASSERT_EQ(m->RxMemoryData.RecordCount(), 2);
  // "Frete Peso" finds the parameter "FRETE PESO": its material, unit, codes and four rates, no tax
  // value of the document; CFOP 5352 has no pair.
  Confere(*m, 1,
          {{"ProdutoDe", ""}, {"ProdutoDescricao", "Frete Peso"}, {"ProdutoQtde", "1"}, {"ProdutoUnitario", "850"},
           {"ProdutoValor", "850"}, {"UnidadeMedida", "UN"}, {"ProdutoPara", "7002"},
           {"DescricaoProdutoPara", "FRETE PESO"}, {"UnidadeMaterial", "UN"}, {"FatorConversao", "1"},
           {"QuantidadeConvertida", "1"}, {"CodigoAlmoxarifado", "30"}, {"AplicacaoDireta", "1"},
           {"CfopDe", "5352"}, {"CfopPara", ""}, {"IcmsDe", "00"}, {"IcmsPara", "090"}, {"AliquotaIcms", "12"},
           {"BaseCalculoIcms", "-"}, {"ValorIcms", "-"}, {"IpiDe", ""}, {"IpiPara", "03"}, {"AliquotaIPI", "0"},
           {"BaseCalculoIPI", "-"}, {"CofinsDe", ""}, {"CofinsPara", "50"}, {"AliquotaPis", "1.65"},
           {"AliquotaCofins", "7.6"}, {"BaseCalculoPIS", "-"}, {"ValorFrete", "-"}, {"DescontoItem", "-"}});
  // "PEDAGIO" has none: IPI 053 with zeros, no PIS/COFINS situation, its share of the document's ICMS
  // by value (150,00 of the service's 1 000,00: base 150,00, ICMS 18,00 of 120,00).
  Confere(*m, 2,
          {{"ProdutoDescricao", "PEDAGIO"}, {"ProdutoQtde", "1"}, {"ProdutoValor", "150"}, {"UnidadeMedida", ""},
           {"ProdutoPara", ""}, {"DescricaoProdutoPara", ""}, {"AplicacaoDireta", "-"}, {"CfopDe", "5352"},
           {"CfopPara", ""}, {"IcmsDe", "00"}, {"IcmsPara", ""}, {"AliquotaIcms", "12"},
           {"BaseCalculoIcms", "150"}, {"ValorIcms", "18"}, {"AliquotaIcmsST", "0"}, {"IpiDe", "053"},
           {"IpiPara", "03"}, {"AliquotaIPI", "0"}, {"BaseCalculoIPI", "0"}, {"ValorIPI", "0"}, {"CofinsDe", ""},
           {"CofinsPara", ""}, {"AliquotaPis", "0"}, {"BaseCalculoPIS", "0"}, {"ValorPIS", "0"},
           {"AliquotaCofins", "0"}, {"BaseCalculoCofins", "0"}, {"ValorCofins", "0"}, {"ValorFrete", "0"},
           {"DescontoItem", "0"}, {"DespesasAcessorias", "0"}});
}

// The service's ICMS over components it does not divide evenly (a base reduced to 900,00, ICMS
// 108,00): each takes its share by value in cents, rounded down, and the last what is left, so the
// rows add up to the document's base and ICMS.
TEST_F(ImportacaoXmlV1Mapeamento, TheLastCTeComponentTakesTheIcmsLeft) {
  std::string xml = DocumentoXml("v1/cte104.xml");
  const std::string de = "<Comp><xNome>Frete Peso</xNome><vComp>850.00</vComp></Comp>";
  const auto inicio = xml.find(de);
  ASSERT_NE(inicio, std::string::npos);
  xml.erase(inicio, xml.rfind("</Comp>") + 7 - inicio);
  xml.insert(inicio, "<Comp><xNome>PEDAGIO</xNome><vComp>333.33</vComp></Comp>"
                     "<Comp><xNome>TAXA DE COLETA</xNome><vComp>333.33</vComp></Comp>"
                     "<Comp><xNome>TAXA DE ENTREGA</xNome><vComp>333.34</vComp></Comp>");
  const std::string icms = "<vBC>1000.00</vBC><pICMS>12.00</pICMS><vICMS>120.00</vICMS>";
  ASSERT_NE(xml.find(icms), std::string::npos);
  xml.replace(xml.find(icms), icms.size(), "<vBC>900.00</vBC><pICMS>12.00</pICMS><vICMS>108.00</vICMS>");
  auto m = Documento("CTE", xml, 6340);
  m->buscaDeParaCategoriaV1();
  ASSERT_EQ(m->RxMemoryData.RecordCount(), 3);
  // 900,00 × 333,33 / 1 000,00 = 299,997 and 108,00 × 333,33 / 1 000,00 = 35,99964: 299,99 and
  // 35,99 twice, and 300,02 and 36,02 left for the last.
  Confere(*m, 1, {{"ProdutoDescricao", "PEDAGIO"}, {"BaseCalculoIcms", "299.99"}, {"ValorIcms", "35.99"}});
  Confere(*m, 2, {{"ProdutoDescricao", "TAXA DE COLETA"}, {"BaseCalculoIcms", "299.99"}, {"ValorIcms", "35.99"}});
  Confere(*m, 3, {{"ProdutoDescricao", "TAXA DE ENTREGA"}, {"BaseCalculoIcms", "300.02"}, {"ValorIcms", "36.02"}});
}

TEST_F(ImportacaoXmlV1Mapeamento, CTeWithoutComponentsIsOneFreightRow) {
  std::string xml = DocumentoXml("v1/cte104.xml");
  const auto inicio = xml.find("<Comp>");
  xml.erase(inicio, xml.rfind("</Comp>") + 7 - inicio);
  auto m = Documento("CTE", xml, 6340);
  m->buscaDeParaCategoriaV1();
  ASSERT_EQ(m->RxMemoryData.RecordCount(), 1);
  Confere(*m, 1,
          {{"ProdutoDescricao", "FRETE"}, {"ProdutoQtde", "1"}, {"ProdutoUnitario", "1000"}, {"ProdutoValor", "1000"},
           {"ProdutoPara", ""}, {"IpiDe", "053"}, {"IpiPara", "03"}, {"ValorIcms", "120"}});
}

TEST_F(ImportacaoXmlV1Mapeamento, TaxGroupsKeepTheirMeaning) {
  // An exempt item's relieved ICMS is no ICMS of the item; ST retained earlier is ST, its base a base.
  std::string nfe = DocumentoXml("v1/nfe200.xml");
  const auto troca = [](std::string& xml, const std::string& de, const std::string& para) {
    const auto i = xml.find(de);
    ASSERT_NE(i, std::string::npos) << de;
    xml.replace(i, de.size(), para);
  };
  troca(nfe,
        "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>4195.00</vBC><pICMS>17.00</pICMS><vICMS>713.15</vICMS>"
        "</ICMS00>",
        "<ICMS40><orig>0</orig><CST>40</CST><vICMS>50.00</vICMS><motDesICMS>9</motDesICMS></ICMS40>");
  troca(nfe,
        "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>945.00</vBC><pICMS>12.00</pICMS>"
        "<vICMS>113.40</vICMS></ICMS20>",
        "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>900.00</vBCSTRet><vICMSSTRet>153.00</vICMSSTRet>"
        "</ICMSSN500>");
  auto m = Documento("NFE", nfe, 1);
  m->buscaDeParaCategoriaV1();
  ASSERT_EQ(m->RxMemoryData.RecordCount(), 2);
  Confere(*m, 1, {{"IcmsDe", "040"}, {"IcmsPara", ""}, {"ValorIcms", "-"}, {"BaseCalculoIcms", "-"}});
  Confere(*m, 2,
          {{"IcmsDe", "500"}, {"BaseCalculoIcms", "-"}, {"ValorIcms", "-"}, {"BaseCalculoIcmsST", "900"},
           {"ValorIcmsST", "153"}});
  // A CT-e's ICMS90: its reduction and presumed credit are no ST; ICMS45 is exempt with zeros.
  const struct {
    const char* grupo;
    Esperado esperado;
  } ctes[] = {
      {"<ICMS90><CST>90</CST><pRedBC>20.00</pRedBC><vBC>800.00</vBC><pICMS>12.00</pICMS><vICMS>96.00</vICMS>"
       "<vCred>10.00</vCred></ICMS90>",
       {{"IcmsDe", "90"}, {"AliquotaIcms", "12"}, {"BaseCalculoIcms", "120"}, {"ValorIcms", "14.4"},
        {"AliquotaIcmsST", "0"}, {"BaseCalculoIcmsST", "-"}, {"ValorIcmsST", "-"}, {"ReducaoIcms", "-"}}},
      {"<ICMS45><CST>40</CST></ICMS45>",
       {{"IcmsDe", "40"}, {"AliquotaIcms", "0"}, {"BaseCalculoIcms", "0"}, {"ValorIcms", "0"}}},
  };
  for (const auto& c : ctes) {
    SCOPED_TRACE(c.grupo);
    std::string cte = DocumentoXml("v1/cte104.xml");
    troca(cte, "<ICMS00><CST>00</CST><vBC>1000.00</vBC><pICMS>12.00</pICMS><vICMS>120.00</vICMS></ICMS00>", c.grupo);
    auto t = Documento("CTE", cte, 6340);
    t->buscaDeParaCategoriaV1();
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 2);
    Confere(*t, 2, c.esperado);  // PEDAGIO, without parameter, takes its share (15 %) of the document's ICMS
  }
}

TEST_F(ImportacaoXmlV1Mapeamento, AQuantityThatIsNoNumberEndsTheMapping) {
  for (const char* qCom : {"", "cem", "1.2.3"}) {
    SCOPED_TRACE(qCom);
    std::string xml = DocumentoXml("v1/nfe200.xml");
    const std::string de = "<qCom>50.0000</qCom>";  // RAC-02's
    xml.replace(xml.find(de), de.size(), std::string("<qCom>") + qCom + "</qCom>");
    auto m = Documento("NFE", xml, 1);
    EXPECT_THROW(m->buscaDeParaCategoriaV1(), db::ConversionError);
    // RAC-01 was mapped before it.
    m->RxMemoryData.First();
    EXPECT_EQ(m->RxMemoryData.FieldByName("ProdutoDe").AsString(), "RAC-01");
    EXPECT_EQ(m->RxMemoryData.FieldByName("IpiPara").AsString(), "00");
  }
}

TEST_F(ImportacaoXmlV1Mapeamento, ARefusedCodeStopsTheMappingAtThatItem) {
  // Category 7 maps RAC-01's ICMS 000 to 999, which the firm's table lacks.
  auto m = Documento("NFE", DocumentoXml("v1/nfe200.xml"), 7);
  messages->ExpectBox("ICMS inválido.", "ICMS");
  EXPECT_THROW(m->buscaDeParaCategoriaV1(), ui::EAbort);
  messages->VerifyDone();
  db::MemTable& t = m->RxMemoryData;
  // The row in progress keeps what came before the refused code and stays in editing; RAC-02 never came.
  EXPECT_NE(t.State(), db::DataSetState::Browse);
  EXPECT_EQ(t.FieldByName("ProdutoDe").AsString(), "RAC-01");
  EXPECT_EQ(t.FieldByName("ProdutoPara").AsString(), "7001");
  EXPECT_EQ(t.FieldByName("CfopPara").AsString(), "1101");
  EXPECT_EQ(t.FieldByName("IcmsPara").AsString(), "");
  EXPECT_TRUE(t.FieldByName("IpiPara").IsNull());
  t.Post();
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(ImportacaoXmlV1Mapeamento, CfopAndTaxCodeChecks) {
  const struct {
    const char* caso;
    const char* cnpj;  // the emitter
    const char* campo;
    const char* valor;
    bool chega;
    const char* mensagem;  // with its title; empty: none
    const char* titulo;
  } casos[] = {
      {"an entry nature within the state", "04252011000110", "CfopPara", "1101", true, "", ""},
      {"an FE nature for a supplier of the company's state", "04252011000110", "CfopPara", "2101", false,
       "CFOP inválido.", "CFOP"},
      {"an exit nature", "04252011000110", "CfopPara", "5101", false, "CFOP inválido.", "CFOP"},
      {"an unregistered CFOP", "04252011000110", "CfopPara", "9999", false, "CFOP inválido.", "CFOP"},
      {"an empty CFOP", "04252011000110", "CfopPara", "", true, "", ""},
      {"an FE nature for a supplier of another state", "60746948000112", "CfopPara", "2101", true, "", ""},
      {"a DE nature for a supplier of another state", "60746948000112", "CfopPara", "1101", false,
       "CFOP inválido.", "CFOP"},
      {"an emitter that is no supplier counts as out of state", "99888777000166", "CfopPara", "2101", true, "", ""},
      {"a registered ICMS", "04252011000110", "IcmsPara", "000", true, "", ""},
      {"an unregistered ICMS", "04252011000110", "IcmsPara", "999", false, "ICMS inválido.", "ICMS"},
      {"an empty ICMS", "04252011000110", "IcmsPara", "", true, "", ""},
      {"an IPI of entries", "04252011000110", "IpiPara", "00", true, "", ""},
      {"an IPI of exits only", "04252011000110", "IpiPara", "50", false, "IPI inválido.", "IPI"},
      {"an empty IPI", "04252011000110", "IpiPara", "", true, "", ""},
      {"a PIS/COFINS of entries", "04252011000110", "CofinsPara", "50", true, "", ""},
      {"a PIS/COFINS of exits only", "04252011000110", "CofinsPara", "01", false, "PIS/Cofins inválido.",
       "PIS/Cofins"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Linha(c.cnpj);
    if (*c.mensagem) messages->ExpectBox(c.mensagem, c.titulo);
    EXPECT_EQ(Escreve(*m, c.campo, c.valor), c.chega);
    messages->VerifyDone();
    EXPECT_EQ(m->RxMemoryData.FieldByName(c.campo).AsString(), c.chega ? c.valor : "");
    // Until the load has finished any code is taken unchecked.
    m->Confere = false;
    EXPECT_TRUE(Escreve(*m, c.campo, "9999"));
  }
}

// A supplier whose CNPJ the register keeps formatted (as the registry's save writes it) is the
// document's emitter all the same: its state decides the CFOP.
TEST_F(ImportacaoXmlV1Mapeamento, TheSupplierOfAFormattedCnpjIsFoundByItsDigits) {
  Sql("UPDATE TALVO_MAT.FORNECEDOR SET CGC = '04.252.011/0001-10' WHERE CODIGO_FORNECEDOR = 10");
  auto m = Linha("04252011000110");
  EXPECT_TRUE(Escreve(*m, "CfopPara", "1101"));
  messages->ExpectBox("CFOP inválido.", "CFOP");
  EXPECT_FALSE(Escreve(*m, "CfopPara", "2101"));
  messages->VerifyDone();
}

TEST_F(ImportacaoXmlV1Mapeamento, NatureDefaultIpiAndUntouchedRates) {
  auto m = Linha();
  ASSERT_TRUE(Escreve(*m, "IpiPara", "00"));
  ASSERT_TRUE(Escreve(*m, "CfopPara", "1102"));
  EXPECT_EQ(m->RxMemoryData.FieldByName("IpiPara").AsString(), "03");
  // A nature without a default keeps the row's IPI code.
  ASSERT_TRUE(Escreve(*m, "CfopPara", "1101"));
  EXPECT_EQ(m->RxMemoryData.FieldByName("IpiPara").AsString(), "03");
  // A CT-e's rates stay as mapped whatever the code's tax type (the newer screens zero them).
  auto cte = Linha("33444555000199", "CTe");
  cte->RxMemoryData.Edit();
  for (const char* n : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
    cte->RxMemoryData.FieldByName(n).SetAsFloat(12);
  cte->RxMemoryData.Post();
  ASSERT_TRUE(Escreve(*cte, "IcmsPara", "090"));
  ASSERT_TRUE(Escreve(*cte, "IpiPara", "03"));
  ASSERT_TRUE(Escreve(*cte, "CofinsPara", "70"));
  for (const char* n : {"AliquotaIcms", "AliquotaIPI", "AliquotaPis", "AliquotaCofins"})
    EXPECT_EQ(cte->RxMemoryData.FieldByName(n).AsFloat(), 12) << n;
  EXPECT_TRUE(cte->ColunasItens.empty());
}

TEST_F(ImportacaoXmlV1Mapeamento, MaterialRoutine) {
  const struct {
    const char* caso;
    const char* material;
    const char* unidade;  // the document's
    std::vector<std::string> ordens;
    bool existe;
    Esperado esperado;
  } casos[] = {
      {"no order: the material's warehouse of the company and its factor", "7001", "SC", {}, true,
       {{"DescricaoProdutoPara", "Ração 40 kg"}, {"UnidadeMaterial", "SC"}, {"CodigoAlmoxarifado", "30"},
        {"AplicacaoDireta", "0"}, {"FatorConversao", "40"}, {"QuantidadeConvertida", "400"}}},
      {"no conversion for the document's unit", "7001", "CX", {}, true,
       {{"UnidadeMaterial", "SC"}, {"FatorConversao", "-"}, {"QuantidadeConvertida", "-"}}},
      {"its warehouse another company's: the lowest stocked one of the company or of none", "7004", "KG", {},
       true, {{"CodigoAlmoxarifado", "32"}, {"AplicacaoDireta", "0"}, {"FatorConversao", "1"}}},
      {"an order from a type-2 request: applied, the request's warehouse", "7001", "SC", {"2026/10"}, true,
       {{"CodigoAlmoxarifado", "33"}, {"AplicacaoDireta", "1"}}},
      {"a material on none of the orders: its own", "7002", "UN", {"2026/10"}, true,
       {{"CodigoAlmoxarifado", "30"}, {"AplicacaoDireta", "1"}}},
      {"a direct order applying the item", "7001", "SC", {"2026/11"}, true,
       {{"CodigoAlmoxarifado", "30"}, {"AplicacaoDireta", "1"}}},
      {"a direct order without the material: both 0", "7004", "KG", {"2026/11"}, true,
       {{"CodigoAlmoxarifado", "0"}, {"AplicacaoDireta", "0"}}},
      {"a blocked material", "7003", "SC", {}, false, {}},
      {"an unknown material", "9999", "SC", {}, false, {}},
      {"a code that is no number", "ABC", "SC", {}, false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Linha();
    m->Memo_OrdemCompra = c.ordens;
    db::MemTable& t = m->RxMemoryData;
    t.Edit();
    t.FieldByName("ProdutoQtde").SetAsFloat(10);
    t.FieldByName("UnidadeMedida").SetAsString(c.unidade);
    t.FieldByName("DescricaoProdutoPara").SetAsString("antiga");
    t.Post();
    if (!c.existe) messages->ExpectBox(kNaoExiste, "Material");
    Escreve(*m, "ProdutoPara", c.material);
    messages->VerifyDone();
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(t.FieldByName("ProdutoPara").AsString(), c.existe ? c.material : "");
    if (!c.existe) { EXPECT_EQ(t.FieldByName("DescricaoProdutoPara").AsString(), ""); }
    Confere(*m, 1, c.esperado);
  }
}

TEST_F(ImportacaoXmlV1Mapeamento, ConvertedQuantityFollowsTheFactor) {
  const struct {
    double fator, quantidade;
    const char* convertida;
  } casos[] = {{0.001, 1234.5678, "1.235"}, {0.5, 1.001, "0.501"}, {40, 100, "4000"}, {2.5, 0, "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.convertida);
    auto m = Linha();
    db::MemTable& t = m->RxMemoryData;
    t.Edit();
    t.FieldByName("ProdutoQtde").SetAsFloat(c.quantidade);
    t.FieldByName("FatorConversao").SetAsFloat(c.fator);
    // The row is posted by the change.
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(Texto(t.FieldByName("QuantidadeConvertida")), c.convertida);
    // Emptying the factor leaves the quantity as it was.
    t.Edit();
    t.FieldByName("FatorConversao").Clear();
    t.Post();
    EXPECT_EQ(Texto(t.FieldByName("QuantidadeConvertida")), c.convertida);
  }
}

TEST_F(ImportacaoXmlV1Mapeamento, UnknownUnitIsRefusedWithoutTheDocumentNumber) {
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('SC', 'Saco')");
  auto m = Linha();
  m->nNF = "1201";
  EXPECT_NO_THROW(m->validaUnidadeMedida("SC"));
  messages->ExpectBox("Unidade de Medida informada não existe! Por Favor verifique!", "Nota Entrada");
  EXPECT_THROW(m->validaUnidadeMedida("XX"), ui::EAbort);
  messages->VerifyDone();
}

TEST_F(ImportacaoXmlV1Mapeamento, EachColumnsLookupWritesItsCode) {
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('SC', 'Saco')");
  Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (30, 7002)");
  int pesquisas = 0;
  const auto responde = [&](const std::string& escolha) {
    dialogs->On("TF_PesquisaGlobal5", [&pesquisas, escolha](ui::Form& f) {
      ++pesquisas;
      if (escolha.empty()) return ui::mrCancel;
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha))) << escolha;
      return ui::mrOk;
    });
  };
  auto m = Linha();
  db::MemTable& t = m->RxMemoryData;
  Escreve(*m, "ProdutoPara", "7001");
  // The material's change posts the row; the warehouse is left in editing; the rest are posted.
  const struct {
    const char* campo;
    const char* escolha;
    db::DataSetState depois;
  } casos[] = {{"CfopPara", "1101", db::DataSetState::Browse},       {"IcmsPara", "000", db::DataSetState::Browse},
               {"IpiPara", "03", db::DataSetState::Browse},          {"CofinsPara", "50", db::DataSetState::Browse},
               {"UnidadeMaterial", "SC", db::DataSetState::Browse},  {"ProdutoPara", "7002", db::DataSetState::Browse},
               {"CodigoAlmoxarifado", "30", db::DataSetState::Edit}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    const std::string antes = t.FieldByName(c.campo).AsString();
    responde("");
    pesquisas = 0;
    EXPECT_TRUE(m->PesquisaColunaItem(c.campo));
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(t.State(), db::DataSetState::Browse);  // cancelled: nothing changes
    EXPECT_EQ(t.FieldByName(c.campo).AsString(), antes);
    responde(c.escolha);
    EXPECT_TRUE(m->PesquisaColunaItem(c.campo));
    EXPECT_EQ(t.FieldByName(c.campo).AsString(), c.escolha);
    EXPECT_EQ(t.State(), c.depois);
  }
  EXPECT_EQ(t.FieldByName("DescricaoProdutoPara").AsString(), "Frete sobre compras");  // the routine ran
  t.Post();
}

TEST_F(ImportacaoXmlV1Mapeamento, LookupKindsOfTheGridColumns) {
  auto m = Linha();
  const std::pair<const char*, int> tipos[] = {
      {"ProdutoPara", 0}, {"CfopPara", 1},           {"IcmsPara", 2},        {"IpiPara", 3},
      {"CofinsPara", 4},  {"CodigoAlmoxarifado", 5}, {"UnidadeMaterial", 7}, {"FatorConversao", -1},
      {"ProdutoDe", -1},  {"NotaRemessa", -1},       {"UnidadeMedida", -1}};
  for (const auto& [campo, tipo] : tipos) EXPECT_EQ(m->TipoPesquisaItem(campo), tipo) << campo;
  // F3 in a column without lookup does nothing.
  EXPECT_FALSE(m->PesquisaColunaItem("FatorConversao"));
}

}  // namespace
}  // namespace nota_entrada_teste::mapeamento_v1
