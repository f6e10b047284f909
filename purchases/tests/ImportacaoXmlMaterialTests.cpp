// An import item's material data: the material change (name, units, factor and quantities), the
// warehouse and direct application from orders, requests or the material, the re-check of every
// row, the unit checks, the quantity the NF-e 3.10 save takes and the order split of a direct
// application, on both screens' models; and the screen's material column and distribution group.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "NotaEntradaFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

constexpr const char* kNaoExiste = "Material não existe ou está bloqueado!";

// Materials 501 (box, UN, converts CX at 2.5), 502 (tape, RL, its warehouse another company's),
// 503 (blocked), 504 (a service bought for direct application), 506 (in an inactive warehouse);
// orders 2026/10 (from requests, supplier 10) and 2026/11 (a direct order).
class ImportacaoXmlMaterial : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade'),"
        " ('CX', 'Caixa'), ('RL', 'Rolo'), ('KG', 'Quilo')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (599, 'Desativado', 0, 1), (600, 'Comum', 1, NULL), (601, 'Central', 1, 1), (602, 'Manutenção', 1, 1),"
        " (603, 'Da filial', 1, 2)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO,"
        " APLICACAO_DIRETA) VALUES (501, 'Caixa de papelão', 'D', 'UN', 601, 0), (502, 'Fita adesiva', 'D', 'RL', 603, 0),"
        " (503, 'Cola bloqueada', 'B', 'UN', 601, 0), (504, 'Manutenção de esteira', 'D', 'UN', 602, 1),"
        " (506, 'Lona antiga', 'D', 'UN', 599, 0)");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 501, 'UN', 1), (2, 501, 'CX', 2.5), (3, 502, 'RL', 1), (4, 503, 'UN', 1),"
        " (5, 504, 'UN', 1), (6, 506, 'UN', 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (599, 502), (600, 502),"
        " (602, 502), (603, 502)");
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_ORDEM_COMPRA,"
        " ANO_ORDEM_COMPRA, DIRETA, NUMERO_PROCESSO, ANO_PROCESSO) VALUES (1, 1, 10, 10, 2026, 0, 77, 2026),"
        " (2, 1, 10, 11, 2026, 1, NULL, NULL)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " VALOR_TOTAL, TIPO_APLICACAO) VALUES (1, 10, 2026, 501, 50, NULL), (2, 10, 2026, 501, 50, NULL), (11, 10, 2026, 504, 100, NULL),"
        " (12, 10, 2026, 504, 100, NULL), (13, 10, 2026, 504, 100, NULL), (21, 11, 2026, 501, 50, 'A'),"
        " (22, 11, 2026, 502, 50, 'E'), (23, 11, 2026, 506, 50, 'A')");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (701, 'Manutenção predial', 1),"
        " (702, 'Manutenção de máquinas', 1), (703, 'Embalagens', 1)");
    // The same numbers in the chart of accounts of company 1: the distribution takes only those.
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA) VALUES"
        " (1701, '701', 'Manutenção predial', 1), (1702, '702', 'Manutenção de máquinas', 1),"
        " (1703, '703', 'Embalagens', 1)");
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (801, 'Abate', 1),"
        " (802, 'Desossa', 1)");
    // Requests 1 and 2 (type 2, the process of order 2026/10, one account and cost object) are for the
    // box; 11 to 13 share the service.
    Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_ALMOXARIFADO, NUMERO_PROCESSO, ANO_PROCESSO) VALUES"
        " (1, 2, 1, 501, 703, 801, 602, 77, 2026), (2, 2, 2, 501, 703, 801, 602, 77, 2026), (11, 1, 11, 504, 701, 801, NULL, 77, 2026),"
        " (12, 1, 12, 504, 702, NULL, NULL, 77, 2026), (13, 1, 13, 504, 703, 802, NULL, 77, 2026)");
  }

  std::unique_ptr<ImportacaoXml> Modelo(G g) {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->codFornec = 10;
    m->nNF = "123";
    return m;
  }

  // A document item appended (not yet mapped); the material, when given, set last, as the mapping does.
  static void Item(ImportacaoXml& m, int id, const std::string& unidade, double qtde, const std::string& material = "") {
    db::MemTable& t = m.RxMemoryData;
    t.Append();
    t.FieldByName("id_item").SetAsInteger(id);
    t.FieldByName("UnidadeMedida").SetAsString(unidade);
    t.FieldByName("ProdutoQtde").SetAsFloat(qtde);
    t.FieldByName("ProdutoValor").SetAsFloat(100);
    if (!material.empty()) t.FieldByName("ProdutoPara").SetAsString(material);
    t.Post();
  }

  static void Ordens(ImportacaoXml& m, std::initializer_list<int> numeros) {
    for (int n : numeros) {
      m.RxMemoryOrdemCompra.Append();
      m.RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(std::to_string(n));
      if (m.GeracaoTela() == G::V3) m.RxMemoryOrdemCompra.FieldByName("ANO_ORDEM_COMPRA").SetAsFloat(2026);
      m.RxMemoryOrdemCompra.Post();
    }
    if (m.GeracaoTela() == G::V2) {
      m.RxMemoryOrdemCompra.EmptyTable();
      for (int n : numeros) m.Memo_OrdemCompra.push_back("2026/" + std::to_string(n));
    }
  }

  static std::string Numero(db::Field& f, const char* mascara = "0.#####") {
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    return f.IsNull() ? "-" : db::FormatFloat(mascara, f.AsFloat(), ponto);
  }
  static std::string Texto(db::DataSet& t, const char* campo) { return t.FieldByName(campo).AsString(); }
};

TEST_F(ImportacaoXmlMaterial, AMaterialGivesItsNameUnitsFactorAndQuantitiesAtThreeDecimalsHalfToEven) {
  const struct Caso {
    const char* nome;
    G g;
    const char* unidadeXml;
    const char* unidade, *fator, *compra, *convertida;
  } casos[] = {
      // 2.5 × 10.0005 = 25.00125: three decimals.
      {"NF-e 4.00: the XML unit upper-cased is a conversion unit", G::V3, "cx", "CX", "2.5", "10.0005", "25.001"},
      // The unit as written converts nothing: the material's own, factor 1, and 10.0005 goes to the even 10.000.
      {"NF-e 3.10: the XML unit as written", G::V2, "cx", "UN", "1", "10.0005", "10"},
      {"NF-e 3.10 with the unit in capitals", G::V2, "CX", "CX", "2.5", "10.0005", "25.001"},
      {"a unit the material does not convert", G::V3, "KG", "UN", "1", "10.0005", "10"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto m = Modelo(c.g);
    Item(*m, 1, c.unidadeXml, 10.0005, "501");
    db::MemTable& t = m->RxMemoryData;
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(Texto(t, "DescricaoProdutoPara"), "Caixa de papelão");
    EXPECT_EQ(Texto(t, "UnidadeEstoque"), "UN");
    EXPECT_EQ(Texto(t, "UnidadeMaterial"), c.unidade);
    EXPECT_EQ(Numero(t.FieldByName("FatorConversao")), c.fator);
    EXPECT_EQ(Numero(t.FieldByName("QuantidadeCompra")), c.compra);
    EXPECT_EQ(Numero(t.FieldByName("QuantidadeConvertida")), c.convertida);
  }
  // A factor typed in the column recomputes both quantities.
  auto m = Modelo(G::V3);
  Item(*m, 1, "UN", 4, "501");
  m->RxMemoryData.Edit();
  m->RxMemoryData.FieldByName("FatorConversao").SetAsFloat(0.3335);
  EXPECT_EQ(m->RxMemoryData.State(), db::DataSetState::Browse);
  EXPECT_EQ(Numero(m->RxMemoryData.FieldByName("QuantidadeConvertida")), "1.334");
}

TEST_F(ImportacaoXmlMaterial, AnUnknownOrBlockedMaterialIsClearedRaisingOnTheNfe400ScreenAndTellingOnTheOther) {
  for (const char* material : {"503", "999"}) {
    SCOPED_TRACE(material);
    auto v3 = Modelo(G::V3);
    try {
      Item(*v3, 1, "UN", 1, material);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), kNaoExiste);
    }
    EXPECT_EQ(Texto(v3->RxMemoryData, "ProdutoPara"), "");
    EXPECT_EQ(Texto(v3->RxMemoryData, "DescricaoProdutoPara"), "");

    auto v2 = Modelo(G::V2);
    messages->ExpectBox(std::string("123 - ") + kNaoExiste, "Material");
    Item(*v2, 1, "UN", 1, material);
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(v2->RxMemoryData.RecordCount(), 1);
    EXPECT_EQ(Texto(v2->RxMemoryData, "ProdutoPara"), "");
  }
  // A code that is no number never reaches the NF-e 4.00 row.
  auto v3 = Modelo(G::V3);
  Item(*v3, 1, "UN", 1);
  v3->RxMemoryData.Edit();
  EXPECT_THROW(v3->RxMemoryData.FieldByName("ProdutoPara").SetAsString("CX-30"), db::ConversionError);
  EXPECT_EQ(Texto(v3->RxMemoryData, "ProdutoPara"), "");
}

// Where the warehouse and the direct application come from: A the direct order's items, B the
// requests behind the listed orders, C the material in a warehouse of the company, D the first
// warehouse of the company (or of none) that stocks it; A and C read other tables per routine.
TEST_F(ImportacaoXmlMaterial, WarehouseAndDirectApplicationFollowOrdersRequestsOrTheMaterial) {
  const struct Caso {
    const char* nome;
    G g;
    bool revalida;  // through revalidaMateriais instead of the material change
    std::initializer_list<int> ordens;
    const char* material;
    int direta, almoxarifado, ordemDireta;
  } casos[] = {
      {"A: item applied directly", G::V3, false, {11}, "501", 1, 601, 1},
      {"A: item to stock, warehouse of another company", G::V3, false, {11}, "502", 0, 0, 1},
      {"A, re-check on 4.00: the order's company counts", G::V3, true, {11}, "502", 0, 603, 1},
      {"A, change on 4.00: an inactive warehouse still counts", G::V3, false, {11}, "506", 1, 599, 1},
      {"A, change on 3.10: only active warehouses", G::V2, false, {11}, "506", 0, 0, 1},
      {"A, re-check on 4.00: only active warehouses", G::V3, true, {11}, "506", 0, 0, 1},
      {"A, re-check on 3.10: an inactive warehouse still counts", G::V2, true, {11}, "506", 1, 599, 1},
      {"B: a request of type 2 with its warehouse", G::V3, false, {10}, "501", 1, 602, 0},
      {"B: a request of another type", G::V2, false, {10}, "504", 0, 602, 0},
      {"B: not on the listed orders, the material's own", G::V3, false, {10}, "502", 0, 603, 0},
      {"C: the material's warehouse is the company's", G::V3, false, {}, "504", 1, 602, 0},
      {"D: the lowest active warehouse of the company or of none", G::V2, false, {}, "502", 0, 600, 0},
      {"D on a re-check", G::V3, true, {}, "502", 0, 600, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto m = Modelo(c.g);
    Ordens(*m, c.ordens);
    Item(*m, 1, "UN", 1, c.revalida ? "" : c.material);
    db::MemTable& t = m->RxMemoryData;
    if (c.revalida) {
      // The row took its material before the orders were listed.
      const auto memo = m->Memo_OrdemCompra;
      m->Memo_OrdemCompra.clear();
      t.Edit();
      t.FieldByName("ProdutoPara").SetAsString(c.material);
      m->Memo_OrdemCompra = memo;
      m->revalidaMateriais();
    }
    EXPECT_EQ(m->ordemCompraDireta, c.ordemDireta);
    EXPECT_EQ(t.FieldByName("AplicacaoDireta").AsInteger(), c.direta);
    EXPECT_EQ(t.FieldByName("CodigoAlmoxarifado").AsInteger(), c.almoxarifado);
  }
}

// A lookup's material of no direct application of its own is applied directly when a request of
// type 2 behind a listed order of this supplier asks for it; its split follows (two order items of
// one account and cost object make one row) and the group shows.
TEST_F(ImportacaoXmlMaterial, ALookedUpMaterialIsAppliedDirectlyByARequestOfTypeTwoOfTheSupplier) {
  for (double fornecedor : {10.0, 11.0}) {
    SCOPED_TRACE(fornecedor);
    auto m = Modelo(G::V3);
    m->codFornec = fornecedor;
    int avisos = 0;
    m->DistribuicaoAlterada = [&] { ++avisos; };
    Ordens(*m, {10});
    Item(*m, 7, "UN", 1);
    m->MaterialEscolhido("501");
    db::MemTable& t = m->RxMemoryData;
    EXPECT_EQ(t.State(), db::DataSetState::Edit);  // the lookup leaves the row in edit
    const bool direta = fornecedor == 10;
    EXPECT_EQ(t.FieldByName("AplicacaoDireta").AsInteger(), direta ? 1 : 0);
    EXPECT_EQ(m->GBDistribuicao_Visible, direta);
    EXPECT_GT(avisos, 0);
    db::MemTable& d = m->RxMDistribuicaoCusto;
    ASSERT_EQ(d.RecordCount(), direta ? 1 : 0);
    if (!direta) continue;
    EXPECT_TRUE(m->FiltroDistribuicaoAtivo);
    EXPECT_EQ(m->FiltroDistribuicaoMaterial, 501);
    d.First();
    EXPECT_EQ(Texto(d, "ProdutoPara"), "501");
    EXPECT_EQ(d.FieldByName("id_item").AsInteger(), 7);
    EXPECT_EQ(d.FieldByName("CodigoAlmoxarifado").AsInteger(), 602);
    EXPECT_EQ(d.FieldByName("CodigoContaContabil").AsInteger(), 703);
    EXPECT_EQ(Texto(d, "ContaContabil"), "Embalagens");
    EXPECT_EQ(Texto(d, "CodigoObjetoCusto"), "801");
    EXPECT_EQ(Numero(d.FieldByName("Valor"), "0.00"), "100.00");
  }
}

// Three groups of a third each: every term rounded to cents before the sum, so the rows add up to a
// cent less than the item; the NF-e 3.10 screen leaves out IPI and withheld ST. A material's split
// is made once.
TEST_F(ImportacaoXmlMaterial, TheSplitOfThreeGroupsRoundsEachTermAndIsMadeOnce) {
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "NF-e 4.00" : "NF-e 3.10");
    auto m = Modelo(g);
    Ordens(*m, {10});
    db::MemTable& t = m->RxMemoryData;
    Item(*m, 3, "UN", 1);
    t.Edit();
    t.FieldByName("DescontoItem").SetAsFloat(1);
    t.FieldByName("DespesasAcessorias").SetAsFloat(2);
    t.FieldByName("ValorFrete").SetAsFloat(4);
    t.FieldByName("ValorIPI").SetAsFloat(10);
    if (g == G::V3) t.FieldByName("VALOR_ICMS_ST_RETIDO").SetAsFloat(1);
    t.Post();
    m->MaterialEscolhido("504");
    t.Post();
    db::MemTable& d = m->RxMDistribuicaoCusto;
    const auto linhas = [&] {
      std::string s;
      for (d.First(); !d.Eof(); d.Next())
        s += Numero(d.FieldByName("CodigoContaContabil")) + "/" + Texto(d, "CodigoObjetoCusto") + "/" +
             Texto(d, "ObjetoCusto") + "=" + Numero(d.FieldByName("Valor"), "0.00") + " ";
      return s;
    };
    // 33.33 - 0.33 + 0.67 + 1.33 (+ 3.33 + 0.33): 38.66 × 3 = 115.98 against 116; 35.00 × 3 = 105.
    const std::string v = g == G::V3 ? "38.66" : "35.00";
    const std::string esperado = "701/801/Abate=" + v + " 702//=" + v + " 703/802/Desossa=" + v + " ";
    EXPECT_EQ(linhas(), esperado);
    EXPECT_FALSE(m->Q_RateioCusto.Active());
    m->geraRateioOrdemCompra(504);
    m->revalidaMateriais();
    EXPECT_EQ(linhas(), esperado);
  }
}

// A material the clerk types or looks up for a line whose document unit it neither has nor converts
// is said at once (the line would enter at a factor of 1); its own unit or a conversion says nothing.
TEST_F(ImportacaoXmlMaterial, AGivenMaterialThatDoesNotConvertTheDocumentsUnitIsSaidAtOnce) {
  const std::string aviso = "A unidade KG do documento não é a do material 501 (UN) e o material não tem conversão"
                            " para ela: a quantidade entraria sem conversão (fator 1). Cadastre a conversão do"
                            " material ou informe outro material.";
  const struct {
    const char* caso;
    const char* unidade;
    bool lookup, avisa;
  } casos[] = {
      {"typed, a unit it does not convert", "KG", false, true},
      {"looked up, a unit it does not convert", "KG", true, true},
      {"its own unit", "UN", false, false},
      {"a unit it converts, in small letters", "cx", true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(G::V3);
    Item(*m, 1, c.unidade, 10);
    if (c.avisa) messages->ExpectBox(aviso, "Atenção");
    if (c.lookup)
      m->MaterialEscolhido("501");
    else
      m->ProdutoParaPropertiesValidate("501");
    EXPECT_EQ(messages->Pending(), 0u);
  }
  // The mapping's own setting of a material says nothing: the document's lines are mapped unattended.
  auto m = Modelo(G::V3);
  Item(*m, 1, "KG", 10, "501");
  EXPECT_EQ(Texto(m->RxMemoryData, "ProdutoPara"), "501");
}

// The re-check of every row: a row without a material is left alone, a blocked one loses its
// material and the pass goes on; unattended, the first blocked material ends it with the error.
TEST_F(ImportacaoXmlMaterial, TheRecheckClearsABlockedMaterialAndGoesOnOrRaisesUnattended) {
  const auto prepara = [&](G g) {
    auto m = Modelo(g);
    Item(*m, 1, "UN", 1, "501");
    Item(*m, 2, "UN", 1, "502");
    Item(*m, 3, "UN", 1);
    Item(*m, 4, "UN", 1, "504");
    return m;
  };
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "NF-e 4.00" : "NF-e 3.10");
    Sql("UPDATE TALVO_MAT.MATERIAL SET SITUACAO = 'D', NOME = 'Fita adesiva' WHERE CODIGO_MATERIAL = 502");
    auto m = prepara(g);
    db::MemTable& t = m->RxMemoryData;
    Sql("UPDATE TALVO_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 502");
    Sql("UPDATE TALVO_MAT.MATERIAL SET NOME = 'Manutenção de esteiras' WHERE CODIGO_MATERIAL = 504");
    // Typed into the row without a material: nothing is re-read.
    t.SetRecNo(3);
    m->ProdutoParaPropertiesValidate("501");
    t.SetRecNo(2);
    EXPECT_EQ(Texto(t, "ProdutoPara"), "502");
    // From the first row: the blocked one is told and cleared, the last one is read again.
    t.SetRecNo(1);
    messages->ExpectBox(g == G::V3 ? std::string(kNaoExiste) : std::string("123 - ") + kNaoExiste, "Material");
    m->ProdutoParaPropertiesValidate("501");
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(t.RecNo(), 1);
    t.SetRecNo(2);
    EXPECT_EQ(Texto(t, "ProdutoPara"), "");
    EXPECT_EQ(Texto(t, "DescricaoProdutoPara"), "");
    t.SetRecNo(4);
    EXPECT_EQ(Texto(t, "DescricaoProdutoPara"), "Manutenção de esteiras");
    Sql("UPDATE TALVO_MAT.MATERIAL SET NOME = 'Manutenção de esteira' WHERE CODIGO_MATERIAL = 504");
  }
  Sql("UPDATE TALVO_MAT.MATERIAL SET SITUACAO = 'D' WHERE CODIGO_MATERIAL = 502");
  auto m = prepara(G::V3);
  Sql("UPDATE TALVO_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 502");
  compras::ContextoImportacaoAutomatica automatica;
  m->RxMemoryData.First();
  try {
    m->revalidaMateriais();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), kNaoExiste);
  }
}

TEST_F(ImportacaoXmlMaterial, TheMaterialUnitMustBeOneTheMaterialConvertsOnTheNfe400Screen) {
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "NF-e 4.00" : "NF-e 3.10");
    auto m = Modelo(g);
    Item(*m, 1, "UN", 10, "501");
    db::MemTable& t = m->RxMemoryData;
    if (g == G::V3) {
      messages->ExpectBox("Unidade de Medida não cadastrada para este material!", "Atenção");
      EXPECT_THROW(m->UnidadeMaterialEscolhida("KG"), ui::EAbort);
      EXPECT_EQ(messages->Pending(), 0u);
      EXPECT_EQ(Texto(t, "UnidadeMaterial"), "UN");
      t.Cancel();
    } else {
      m->UnidadeMaterialEscolhida("KG");  // no check there; KG converts nothing: the factor stays
      EXPECT_EQ(Texto(t, "UnidadeMaterial"), "KG");
      EXPECT_EQ(Numero(t.FieldByName("FatorConversao")), "1");
    }
    m->UnidadeMaterialEscolhida("CX");
    EXPECT_EQ(t.State(), db::DataSetState::Browse);
    EXPECT_EQ(Texto(t, "UnidadeMaterial"), "CX");
    EXPECT_EQ(Numero(t.FieldByName("QuantidadeConvertida")), "25");
  }
}

TEST_F(ImportacaoXmlMaterial, ValidaUnidadeMedidaRaisesOnTheNfe400ScreenAndTellsOnTheOther) {
  auto v3 = Modelo(G::V3);
  EXPECT_NO_THROW(v3->validaUnidadeMedida("un"));  // upper-cased first
  try {
    v3->validaUnidadeMedida("PC");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unidade de Medida informada não existe! Por Favor verifique!");
  }
  auto v2 = Modelo(G::V2);
  EXPECT_NO_THROW(v2->validaUnidadeMedida("UN"));
  messages->ExpectBox("123 - Unidade de Medida informada não existe! Por Favor verifique!", "Nota Entrada");
  EXPECT_THROW(v2->validaUnidadeMedida("un"), ui::EAbort);
  EXPECT_EQ(messages->Pending(), 0u);
}

TEST_F(ImportacaoXmlMaterial, RetornaQtdTakesTheDatabaseFactorUnroundedUnlessTheCategoryGivesTheQuantity) {
  auto m = Modelo(G::V2);
  m->calcula_qtd = 0;
  EXPECT_DOUBLE_EQ(m->retornaQtd(501, 10.0005, 99, "CX"), 25.00125);
  EXPECT_DOUBLE_EQ(m->retornaQtd(501, 10.0005, 99, "KG"), 10.0005);  // no conversion: factor 1
  m->calcula_qtd = 1;
  EXPECT_DOUBLE_EQ(m->retornaQtd(501, 10.0005, 99, "CX"), 99);
}

// The screen: the typed material is checked before it reaches the row (every row's material read
// again), and the distribution group follows the current item.
TEST_F(ImportacaoXmlMaterial, TheScreensMaterialColumnRechecksTheRowsAndTheDistributionFollowsTheItem) {
  auto* tela = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get());
  ImportacaoXml& m = tela->modelo;
  m.CodigoEmpresa = 1;
  m.codFornec = 10;
  Item(m, 1, "UN", 1, "502");
  Item(m, 2, "UN", 1, "506");
  Item(m, 3, "UN", 1, "504");  // of direct application
  for (const char* material : {"504", "504", "501", "504"}) {
    m.RxMDistribuicaoCusto.Append();
    m.RxMDistribuicaoCusto.FieldByName("ProdutoPara").SetAsString(material);
    m.RxMDistribuicaoCusto.Post();
  }
  m.RxMemoryData.Last();
  EXPECT_TRUE(tela->GBDistribuicao->Visible());
  EXPECT_EQ(tela->cxGrid5->ViewRecordCount(), 3);
  m.RxMemoryData.First();
  EXPECT_FALSE(tela->GBDistribuicao->Visible());

  Sql("UPDATE TALVO_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 506");
  ui::GridBandedTableView* g = tela->cxGrid1DBBandedTableView1;
  messages->ExpectBox(kNaoExiste, "Material");
  g->SetCellText(g->ColumnByFieldName("ProdutoPara"), "504");
  EXPECT_EQ(messages->Pending(), 0u);
  EXPECT_EQ(m.RxMemoryData.RecNo(), 1);
  EXPECT_EQ(Texto(m.RxMemoryData, "ProdutoPara"), "504");
  EXPECT_EQ(Texto(m.RxMemoryData, "DescricaoProdutoPara"), "Manutenção de esteira");
  EXPECT_TRUE(tela->GBDistribuicao->Visible());
  m.RxMemoryData.SetRecNo(2);
  EXPECT_EQ(Texto(m.RxMemoryData, "ProdutoPara"), "");
  ui::Free(tela);
}

}  // namespace
}  // namespace nota_entrada_teste
