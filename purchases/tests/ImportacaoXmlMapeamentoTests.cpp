// The mapping search of the XML import on both screens: one NF-e (xml/mapeamento, the same three
// items as 4.00 and 3.10) and one CT-e 3.00 of supplier 10, mapped with the pairs learned for
// category 1 (purchases) and 6340 (freight) or with the automatic entry-tax rules.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "NotaEntradaFixture.h"
#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::mapeamento {
namespace {

using Geracao = compras::ImportacaoXml::Geracao;

class ImportacaoXmlMapeamentoTest : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " FRETE, INFORMAR_QTDE_AUX_MOV_ESTOQUE) VALUES (6340, 'Frete sobre compras', 1, 0, 1, 0),"
        " (6341, 'Compra sem regras', 1, 0, 0, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SITUACAO,"
        " ID_CLASSIFICACAO_FISCAL) VALUES (6341, 'CAIXA DE PAPELAO 30 KG', 'UN', 'D', 71),"
        " (6342, 'FITA ADESIVA 48 MM', 'UN', 'D', 72), (6343, 'FRETE SOBRE COMPRAS', 'UN', 'D', 73)");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE'),"
        " ('RL', 'ROLO')");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 6341, 'UN', 1), (2, 6342, 'UN', 1), (3, 6342, 'RL', 50), (4, 6343, 'UN', 1)");
    // CX-30 learned as written; FT-48 as the digits the save used to keep.
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 10, 6341, 'CX-30'), (2, 10, 6342, '48')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1, 1, '5101', '1101'),"
        " (2, 1, '5102', '1102'), (3, 6340, '5353', '1353')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE,"
        " CODIGO_ST_PARA) VALUES (1, 1, '000', '090'), (2, 6340, '00', '020')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (1, 1, '050', '00'), (2, 1, '049', '02'),"
        " (3, 1, '000', 'XX'), (4, 6340, '049', '03'), (5, 6340, '053', '03')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (1, 1, '01', '50'), (2, 1, '02', '51')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO,"
        " ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_COFINS_CUMULATIVO) VALUES"
        " ('50', 'Crédito vinculado à receita tributada', 1.65, 0.65, 7.6, 3), ('51', 'Crédito não tributado', NULL,"
        " NULL, NULL, NULL)");
    // A CT-e keeps its ICMS rate only under a taxed situation.
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)"
        " VALUES ('020', 'Com redução de base de cálculo', 1), ('090', 'Outras', 3)");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,"
        " CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES"
        " (1, 6340, 'FRETE', 6343, 'UN', '090', 12, '03', 0, '50', 1.65, 7.6),"
        " (2, 6340, 'PEDAGIO', 6343, 'UN', '090', 0, '03', 0, '70', 0, 0)");
  }

  // The earlier entries of FT-48's material (6342) from which the IPI situation is taken.
  void ItensAnteriores() {
    struct {
      int seq, fornecedor;
      const char* entrada;
      const char* ipi;
    } notas[] = {{6345, 10, "2026-10-01", "99"}, {6346, 10, "2026-12-01", "49"}, {6347, 10, nullptr, "98"},
                 {6348, 11, "2026-12-20", "97"}};
    for (const auto& n : notas) {
      Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO,"
          " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, DATA_ENTRADA) VALUES (:s, 1, :s, 'F', 1, :f,"
          " TO_DATE(:d, 'YYYY-MM-DD'))",
          {{"s", n.seq}, {"f", n.fornecedor}, {"d", n.entrada ? db::Value(n.entrada) : db::Value()}});
      Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
          " CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_IPI) VALUES (:s, :s, 6342, '1102', :i)",
          {{"s", n.seq}, {"i", n.ipi}});
    }
  }

  // The rules of category 1 and 6340, MS to MS, in force since 2026.
  void Regras() {
    for (int c : {1, 6340}) {
      Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
          " UF_ORIGEM, UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA,"
          " ALIQUOTA_REDUCAO, FORMATO_ICMS_ST_RETIDO) VALUES (:c, :c, 'MS', 'MS', TO_DATE('2026-01-01', 'YYYY-MM-DD'),"
          " :cfop, '020', 12, 10, 2)",
          {{"c", c}, {"cfop", c == 1 ? "1102" : "1353"}});
      Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
          " DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (:c, :c, TO_DATE('2026-01-01', 'YYYY-MM-DD'),"
          " '03', 0)",
          {{"c", c}});
      Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS,"
          " SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS)"
          " VALUES (:c, :c, TO_DATE('2026-01-01', 'YYYY-MM-DD'), '50', 1.65, 7.6)",
          {{"c", c}});
    }
  }

  static std::string Arquivo(const std::string& nome) {
    std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/mapeamento/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The document bound as the opener binds it and the screen's values as the load and the category
  // step leave them; somenteItem1 keeps the NF-e's first item only.
  std::unique_ptr<compras::ImportacaoXml> Novo(Geracao g, const std::string& nome, int categoria,
                                               bool automatico = false, bool somenteItem1 = false,
                                               const std::function<void(std::string&)>& ajusta = {}) {
    std::string xml = Arquivo(nome);
    EXPECT_FALSE(xml.empty()) << nome;
    if (somenteItem1) xml.erase(xml.find("<det nItem=\"2\""), xml.find("<total>") - xml.find("<det nItem=\"2\""));
    if (ajusta) ajusta(xml);
    auto m = std::make_unique<compras::ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->nEspecie = nome.rfind("cte", 0) == 0 ? "CTE" : "NFE";
    m->CarregaXML(xml);
    m->ExecutaWS(m->nEspecie);
    m->TipoDocumentoXML = m->nEspecie == "NFE" ? "NFe" : "CTe";
    m->UF = "MS";
    m->UfEmpresa = "MS";
    m->IdEntidade = 100;
    m->L_Remetente = "Agropecuária Boa Vista";
    m->EnquadramentoFornecedorDescricao = "Nulo";
    m->edt_Data = "05/01/2027";
    m->edt_CategoriaEntrada = categoria;
    m->vImpostoEntradaAutomatico = automatico;
    AbreCategoria(*m, categoria);
    return m;
  }

  static std::string T(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }
  static std::string N(db::Field& f) {
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    return f.IsNull() ? "-" : db::FormatFloat("0.00", f.AsFloat(), ponto);
  }
  // "ProdutoDe ProdutoPara CfopDe>CfopPara IcmsDe>IcmsPara IpiDe>IpiPara CofinsDe>CofinsPara" per row.
  static std::vector<std::string> Codigos(compras::ImportacaoXml& m) {
    std::vector<std::string> r;
    db::MemTable& t = m.RxMemoryData;
    for (t.First(); !t.Eof(); t.Next()) {
      const auto f = [&](const char* n) { return T(t.FieldByName(n)); };
      r.push_back(f("ProdutoDe") + " " + f("ProdutoPara") + " " + f("CfopDe") + ">" + f("CfopPara") + " " +
                  f("IcmsDe") + ">" + f("IcmsPara") + " " + f("IpiDe") + ">" + f("IpiPara") + " " + f("CofinsDe") +
                  ">" + f("CofinsPara"));
    }
    return r;
  }
  static db::MemTable& Linha(compras::ImportacaoXml& m, int i) {
    m.RxMemoryData.First();
    for (int k = 0; k < i; ++k) m.RxMemoryData.Next();
    return m.RxMemoryData;
  }
};

// The supplier's side and the learned material on both screens: a code with letters as written, an
// old row of its digits, a code never learned; texts as the document has them.
TEST_F(ImportacaoXmlMapeamentoTest, ItensComParesAprendidosNasDuasGeracoes) {
  ItensAnteriores();
  for (Geracao g : {Geracao::V3, Geracao::V2}) {
    const bool v3 = g == Geracao::V3;
    SCOPED_TRACE(v3 ? "4.00" : "3.10");
    auto m = Novo(g, v3 ? "nfe400.xml" : "nfe310.xml", 1);
    m->buscaDeParaCategoria();
    db::MemTable& t = m->RxMemoryData;
    ASSERT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(m->old_Categoria, v3 ? 1 : 0);  // the 3.10 exit handler stores it itself
    EXPECT_EQ(m->calcula_qtd, 0);
    struct {
      const char *de, *para, *descricao, *unidade, *qtde, *valor, *liquido, *cfop;
      int item, classificacao;
    } esperado[] = {
        {"CX-30", "6341", "Caixa de papelão ondulado 30 kg", "UN", "10.00", "10.00", "10.00", "1101", 1, 71},
        {"FT-48", "6342", "Fita adesiva 48 mm x 100 m", "RL", "4.00", "100.00", "100.00", "1102", 2, 72},
        {"FITA-ÇÃO", "-", "Fita de vedação térmica com descrição be", "PÇ", "2.00", "15.00", "15.00", "1102", 3, 0},
    };
    int i = 0;
    for (const auto& e : esperado) {
      Linha(*m, i++);
      EXPECT_EQ(T(t.FieldByName("ProdutoDe")), e.de);
      EXPECT_EQ(T(t.FieldByName("ProdutoPara")), e.para) << e.de;
      EXPECT_EQ(T(t.FieldByName("ProdutoDescricao")), e.descricao);
      EXPECT_EQ(T(t.FieldByName("UnidadeMedida")), e.unidade);
      EXPECT_EQ(N(t.FieldByName("ProdutoQtde")), e.qtde);
      EXPECT_EQ(N(t.FieldByName("ProdutoValor")), e.valor);
      EXPECT_EQ(T(t.FieldByName("CfopPara")), e.cfop);
      EXPECT_EQ(t.FieldByName("id_item").AsInteger(), e.item);
      // CX-30's IPI joins its net value on 4.00 (below).
      if (e.item != 1) {
        EXPECT_EQ(N(t.FieldByName("ProdutoValorLiquido")), e.liquido);
      }
    }
    EXPECT_EQ(m->IdClassificacaoFiscal, 0);  // the last item's
    // 3.10: the item's order number joins the order list.
    EXPECT_EQ(m->RxMemoryOrdemCompra.RecordCount(), v3 ? 0 : 1);
    if (!v3) {
      EXPECT_EQ(m->RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").AsString(), "6340");
    }
    // Without an IPI group: FT-48 takes the latest earlier entry of its material, supplier and entry
    // CFOP on 4.00 (the learned "049" pair on 3.10); the unknown code the "049" pair.
    Linha(*m, 1);
    EXPECT_EQ(T(t.FieldByName("IpiPara")), v3 ? "49" : "02");
    Linha(*m, 2);
    EXPECT_EQ(T(t.FieldByName("IpiPara")), "02");
    EXPECT_FALSE(m->btnVisualizaRegrasImpostos_Visible);
    // A 4.00 document is read without adding anything to it.
    if (v3) {
      EXPECT_EQ(m->XMLDocument1->Get_XML().find("<vFrete"), std::string::npos);
    }
  }
}

// The tax codes the readers give: IPI "50" and none, PIS and COFINS of their own codes, the default
// rates of the PARA on a base of 0 (1.65 % of the net value, half to even) and the net value with IPI.
TEST_F(ImportacaoXmlMapeamentoTest, ImpostosComParesAprendidos) {
  ItensAnteriores();
  for (Geracao g : {Geracao::V3, Geracao::V2}) {
    const bool v3 = g == Geracao::V3;
    SCOPED_TRACE(v3 ? "4.00" : "3.10");
    auto m = Novo(g, v3 ? "nfe400.xml" : "nfe310.xml", 1);
    m->buscaDeParaCategoria();
    // The PIS/COFINS DE column and its pair are of the COFINS code (FT-48: PIS 01, COFINS 02).
    EXPECT_EQ(Codigos(*m), (std::vector<std::string>{
                               "CX-30 6341 5101>1101 000>090 50>00 01>50",
                               std::string("FT-48 6342 5102>1102 000>090 ->") + (v3 ? "49" : "02") + " 02>51",
                               "FITA-ÇÃO - 5102>1102 000>090 ->02 04>-",
                           }));
    db::MemTable& t = Linha(*m, 0);
    const auto n = [&](const char* c) { return N(t.FieldByName(c)); };
    // 10.00 - 1.00 + 1.00; 4.00 adds the IPI of 0.50 to the net value, the PIS base stays the
    // COFINS base.
    EXPECT_EQ(n("ValorIPI"), "0.50");
    EXPECT_EQ(n("ProdutoValorLiquido"), v3 ? "10.50" : "10.00");
    if (v3) {
      EXPECT_EQ(n("AliquotaPis"), "1.65");
      EXPECT_EQ(n("BaseCalculoPIS"), "10.00");
      EXPECT_EQ(n("ValorPIS"), "0.16");  // 0.165 of the net value before the IPI, half to even
      EXPECT_EQ(n("AliquotaCofins"), "7.60");
      EXPECT_EQ(n("BaseCalculoCofins"), "10.00");
      EXPECT_EQ(n("ValorCofins"), "0.76");
      EXPECT_TRUE(m->permiteAlterarAliqPISCOFINS);
    } else {
      EXPECT_EQ(n("AliquotaPis"), "0.00");
      EXPECT_EQ(n("ValorPIS"), "0.00");
      EXPECT_FALSE(m->permiteAlterarAliqPISCOFINS);
    }
    EXPECT_EQ(n("AliquotaIcms"), "12.00");
    EXPECT_EQ(n("ValorIcms"), "1.20");
    EXPECT_EQ(n("AliquotaIPI"), "5.00");
  }
}

// The CT-e: 4.00 one "FRETE" row with its parameter (material, description, no supplier unit at the
// end, the parameter's situations with the learned ICMS pair first) or without (no material, IPI
// "053" in the working value, no PIS/COFINS); 3.10 one row per component.
TEST_F(ImportacaoXmlMapeamentoTest, CteComESemParametro) {
  {
    auto m = Novo(Geracao::V3, "cte300.xml", 6340);
    m->buscaDeParaCategoria();
    ASSERT_EQ(m->RxMemoryData.RecordCount(), 1);
    db::MemTable& t = Linha(*m, 0);
    EXPECT_EQ(Codigos(*m), (std::vector<std::string>{"- 6343 5353>1353 00>020 ->03 ->50"}));
    EXPECT_EQ(T(t.FieldByName("ProdutoDescricao")), "FRETE");
    EXPECT_EQ(T(t.FieldByName("DescricaoProdutoPara")), "FRETE");
    EXPECT_EQ(N(t.FieldByName("ProdutoQtde")), "1.00");
    EXPECT_EQ(N(t.FieldByName("ProdutoValor")), "180.00");
    EXPECT_EQ(N(t.FieldByName("ProdutoValorLiquido")), "180.00");
    EXPECT_EQ(T(t.FieldByName("UnidadeMedida")), "-");
    EXPECT_EQ(N(t.FieldByName("AliquotaPis")), "1.65");
    EXPECT_EQ(N(t.FieldByName("AliquotaIcms")), "12.00");
    EXPECT_EQ(N(t.FieldByName("ValorFrete")), "0.00");
    EXPECT_EQ(m->IdClassificacaoFiscal, 73);
  }
  {
    auto m = Novo(Geracao::V3, "cte300.xml", 1);  // no parameter for category 1
    m->buscaDeParaCategoria();
    db::MemTable& t = Linha(*m, 0);
    EXPECT_EQ(T(t.FieldByName("ProdutoPara")), "-");
    EXPECT_EQ(T(t.FieldByName("CfopPara")), "-");  // an empty text is kept as null
    EXPECT_EQ(T(t.FieldByName("IpiDe")), "-");
    EXPECT_EQ(T(t.FieldByName("IpiPara")), "02");  // the empty IPI code's pair, "049"
    EXPECT_EQ(m->CstIPI, "053");
    EXPECT_EQ(m->AliquotaIPI, "0");
    for (const char* c : {"AliquotaPis", "ValorPIS", "AliquotaCofins", "ValorCofins", "AliquotaIPI"})
      EXPECT_EQ(N(t.FieldByName(c)), "0.00") << c;
    EXPECT_EQ(T(t.FieldByName("CofinsPara")), "-");
    EXPECT_EQ(m->IdClassificacaoFiscal, 0);
  }
  {
    auto m = Novo(Geracao::V2, "cte300.xml", 6340);
    m->buscaDeParaCategoria();
    ASSERT_EQ(m->RxMemoryData.RecordCount(), 2);
    db::MemTable& t = Linha(*m, 0);
    EXPECT_EQ(T(t.FieldByName("ProdutoDescricao")), "Frete peso");
    EXPECT_EQ(N(t.FieldByName("ProdutoValor")), "150.00");
    EXPECT_EQ(t.FieldByName("id_item").AsInteger(), 0);
    EXPECT_EQ(T(t.FieldByName("ProdutoPara")), "-");
    EXPECT_EQ(T(t.FieldByName("IpiPara")), "03");  // "049"
    Linha(*m, 1);
    EXPECT_EQ(T(t.FieldByName("ProdutoDescricao")), "Pedagio");  // its parameter is PEDAGIO
    EXPECT_EQ(N(t.FieldByName("ProdutoValor")), "30.00");
    EXPECT_EQ(t.FieldByName("id_item").AsInteger(), 1);
    EXPECT_EQ(T(t.FieldByName("ProdutoPara")), "6343");
    EXPECT_EQ(T(t.FieldByName("CofinsPara")), "70");
  }
  {
    // 3.10 without parameters: the second component shows the IPI code the first one left ("053").
    auto m = Novo(Geracao::V2, "cte300.xml", 1);
    m->buscaDeParaCategoria();
    ASSERT_EQ(m->RxMemoryData.RecordCount(), 2);
    EXPECT_EQ(T(Linha(*m, 0).FieldByName("IpiDe")), "-");
    EXPECT_EQ(T(Linha(*m, 1).FieldByName("IpiDe")), "053");
  }
}

// The 4.00 screen's single CT-e row is worth the service's total (vTPrest), not what the carrier
// receives (vRec): here 180,00 of service of which 162,00 is received.
TEST_F(ImportacaoXmlMapeamentoTest, CteRowTakesTheServicesTotalNotTheAmountReceived) {
  auto m = Novo(Geracao::V3, "cte300.xml", 6340, false, false, [](std::string& xml) {
    const std::string de = "<vRec>180.00</vRec>";
    ASSERT_NE(xml.find(de), std::string::npos);
    xml.replace(xml.find(de), de.size(), "<vRec>162.00</vRec>");
  });
  m->buscaDeParaCategoria();
  ASSERT_EQ(m->RxMemoryData.RecordCount(), 1);
  db::MemTable& t = Linha(*m, 0);
  EXPECT_EQ(N(t.FieldByName("ProdutoValor")), "180.00");
  EXPECT_EQ(N(t.FieldByName("ProdutoValorLiquido")), "180.00");
}

// An item whose ST was retained before is marked "ICMS Retido por ST" (format 1) only when the
// document gives a retained value: none, or the text "0", leaves the format empty.
TEST_F(ImportacaoXmlMapeamentoTest, RetainedStMarksTheFormatOnlyWithAValue) {
  const struct {
    const char* valor;  // nullptr: no vICMSSTRet in the group
    bool formato;
  } casos[] = {{"6.15", true}, {"0", false}, {nullptr, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.valor ? k.valor : "none");
    auto m = Novo(Geracao::V3, "nfe400.xml", 1, false, true, [&](std::string& xml) {
      const size_t de = xml.find("<ICMS>"), ate = xml.find("</ICMS>", de);
      ASSERT_NE(de, std::string::npos);
      ASSERT_NE(ate, std::string::npos);
      xml.replace(de, ate - de, std::string("<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>95.00</vBCSTRet>") +
                                    (k.valor ? std::string("<vICMSSTRet>") + k.valor + "</vICMSSTRet>" : "") +
                                    "</ICMSSN500>");
    });
    m->buscaDeParaCategoria();
    ASSERT_EQ(m->RxMemoryData.RecordCount(), 1);
    db::MemTable& t = Linha(*m, 0);
    EXPECT_EQ(N(t.FieldByName("BASE_CALCULO_ICMS_ST_RETIDO")), "95.00");
    if (k.formato)
      EXPECT_EQ(t.FieldByName("FORMATO_ICMS_ST_RETIDO").AsInteger(), 1);
    else
      EXPECT_TRUE(t.FieldByName("FORMATO_ICMS_ST_RETIDO").IsNull());
  }
}

// Two suppliers of one CNPJ: the 3.10 screen's lookup refuses on every database.
TEST_F(ImportacaoXmlMapeamentoTest, CnpjDeDoisFornecedoresRecusadoNa310) {
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO) VALUES"
      " (13, 100, '04252011000110', 'Agropecuária Boa Vista filial', 'MS', 'A')");
  auto m = Novo(Geracao::V2, "nfe310.xml", 1);
  EXPECT_THROW(m->buscaDeParaCategoria(), std::runtime_error);
  auto v3 = Novo(Geracao::V3, "nfe400.xml", 1);
  v3->buscaDeParaCategoria();
  EXPECT_EQ(v3->RxMemoryData.RecordCount(), 3);
}

// A category of 0 maps nothing.
TEST_F(ImportacaoXmlMapeamentoTest, CategoriaZeroNaoMapeia) {
  auto m = Novo(Geracao::V3, "nfe400.xml", 0);
  m->buscaDeParaCategoria();
  EXPECT_EQ(m->RxMemoryData.RecordCount(), 0);
  EXPECT_EQ(m->old_Categoria, 0);
}

// Automatic entry taxes: the rules' CFOP, situations and rates, the button shown; the amounts left
// for the grid.
TEST_F(ImportacaoXmlMapeamentoTest, ImpostosDasRegrasAutomaticas) {
  Regras();
  for (Geracao g : {Geracao::V3, Geracao::V2}) {
    const bool v3 = g == Geracao::V3;
    SCOPED_TRACE(v3 ? "4.00" : "3.10");
    auto m = Novo(g, v3 ? "nfe400.xml" : "nfe310.xml", 1, true);
    m->buscaDeParaCategoria();
    ASSERT_EQ(m->RxMemoryData.RecordCount(), 3);
    EXPECT_TRUE(m->btnVisualizaRegrasImpostos_Visible);
    EXPECT_FALSE(m->FechaTela);
    for (int i = 0; i < 3; ++i) {
      db::MemTable& t = Linha(*m, i);
      EXPECT_EQ(T(t.FieldByName("CfopPara")), "1102");
      EXPECT_EQ(T(t.FieldByName("IcmsPara")), "020");
      EXPECT_EQ(T(t.FieldByName("IpiPara")), "03");
      EXPECT_EQ(T(t.FieldByName("CofinsPara")), "50");
      EXPECT_EQ(N(t.FieldByName("AliquotaIcms")), "12.00");
      EXPECT_EQ(N(t.FieldByName("ReducaoIcms")), "10.00");
      EXPECT_EQ(N(t.FieldByName("AliquotaPis")), "1.65");
      EXPECT_EQ(N(t.FieldByName("AliquotaCofins")), "7.60");
      EXPECT_EQ(N(t.FieldByName("ValorPIS")), "-");
      EXPECT_FALSE(t.FieldByName("id_parametro_imp_ent_ICMS").IsNull());
      if (v3) {
        EXPECT_EQ(N(t.FieldByName("FORMATO_ICMS_ST_RETIDO")), "2.00");
      }
    }
    auto cte = Novo(g, "cte300.xml", 6340, true);
    cte->buscaDeParaCategoria();
    db::MemTable& t = Linha(*cte, 0);
    EXPECT_EQ(T(t.FieldByName("CfopPara")), "1353");
    EXPECT_EQ(T(t.FieldByName("ProdutoPara")), v3 ? "6343" : "-");  // 3.10: "Frete peso" has no parameter
    EXPECT_EQ(N(t.FieldByName("ReducaoIcms")), v3 ? "10.00" : "-");
    if (v3) {
      // The rule's rate beside the document's ICMS (vBC 180,00, vICMS 21,60).
      EXPECT_EQ(N(t.FieldByName("AliquotaIcms")), "12.00");
      EXPECT_EQ(N(t.FieldByName("BaseCalculoIcms")), "180.00");
      EXPECT_EQ(N(t.FieldByName("ValorIcms")), "21.60");
    }
  }
}

// No rule: 4.00 stops at the first item with the prefixed ICMS text; 3.10 warns, shows the prefixed
// error, goes on with every tax and item and asks the screen to close.
TEST_F(ImportacaoXmlMapeamentoTest, RegraNaoEncontrada) {
  Regras();
  const std::string icms =
      "Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: \r Produto: 6341 - Caixa de "
      "papelão ondulado 30 kg\r Categoria: 6341 - Compra sem regras\r UF Origem: MS\r UF Destino: MS\r Natureza: "
      "0\r Enquadramento: Nulo\r Data Entrada: 05/01/2027";
  {
    auto m = Novo(Geracao::V3, "nfe400.xml", 6341, true);
    try {
      m->buscaDeParaCategoria();
      ADD_FAILURE() << "sem erro";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \r" + icms);
    }
    EXPECT_NE(m->RxMemoryData.State(), db::DataSetState::Browse);  // the first row stays open
    EXPECT_EQ(m->calcula_qtd, 1);
  }
  {
    auto m = Novo(Geracao::V2, "nfe310.xml", 6341, true, true);
    const std::string ipi =
        "Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: \r Produto: 6341 - Caixa de "
        "papelão ondulado 30 kg\r Categoria: 6341 - Compra sem regras\r Fornecedor: 100 - Agropecuária Boa Vista\r "
        "Data Entrada: 05/01/2027\rClassificação Fiscal: 71";
    const std::string pis =
        "Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: \r Produto: 6341 - Caixa "
        "de papelão ondulado 30 kg\r Categoria: 6341 - Compra sem regras\r UF Origem: MS\r UF Destino: MS\r "
        "Natureza: 0\r Enquadramento: Nulo";
    messages->ExpectDlg(icms, ui::mtWarning, ui::mbOK)
        .ExpectDlg("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \rOperação cancelada.", ui::mtError,
                   ui::mbOK)
        .ExpectDlg(ipi, ui::mtWarning, ui::mbOK)
        .ExpectDlg("Ocorreu um erro ao buscar as Regras de Impostos de IPI: \rOperação cancelada.", ui::mtError,
                   ui::mbOK)
        .ExpectDlg(pis, ui::mtWarning, ui::mbOK)
        .ExpectDlg("Ocorreu um erro ao buscar as Regras de Impostos de PISCOFINS: \rOperação cancelada.", ui::mtError,
                   ui::mbOK);
    m->buscaDeParaCategoria();
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_TRUE(m->FechaTela);
    EXPECT_EQ(m->RxMemoryData.RecordCount(), 1);
  }
}

}  // namespace
}  // namespace nota_entrada_teste::mapeamento
