// The cost distribution of an import's direct-application items: the default rows of the saves (from
// the orders' requests or a direct order's cost lines, of an unattended CT-e, of a freight category),
// their rounding to the even cent, the attempt that removes an earlier attempt's rows, the account,
// cost-object and value checks of each screen, the filters, the save's copy and its sums in cents;
// and the screen's buttons, lookups and focus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "NotaEntradaFixture.h"
#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/tests/DemoCompras.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace nota_entrada_teste {
namespace {

using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

constexpr const char* kContaNaoExiste = "Conta Contábil não existe!";
constexpr const char* kObjetoNaoExiste = "Objeto de Custo não existe!";
constexpr const char* kInformeValor = "É necessário informar o Valor! ";

// Material 901 (a service applied directly) and 902 (a box to stock); accounts 701 to 703 of company 1
// and 704 of company 3, of which company 1 is a branch; cost objects 801 and 802. Orders of supplier 10:
// 2026/20 (from requests: items of 100 and 200 to 701/801 and 702), 2026/21 (direct: one item whose
// cost lines of 10 and 20 go to 701/801 and 702), 2026/22 (three equal requests to 701, 702 and 703)
// and 2026/23 (two equal requests to 701 and 702).
class ImportacaoXmlDistribuicao : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO, CODIGO_EMPRESA) VALUES"
        " (601, 'Central', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (90, 'Embalagens')");
    Sql("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (90, 1, 'Caixas', 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, SITUACAO, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO,"
        " APLICACAO_DIRETA, CODIGO_FAMILIA, CODIGO_GRUPO) VALUES (901, 'Manutenção de esteira', 'D', 'UN', 601, 1,"
        " NULL, NULL), (902, 'Caixa de papelão', 'D', 'UN', 601, 0, 90, 1)");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (1, 901, 'UN', 1), (2, 902, 'UN', 1)");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (701, 'Manutenção predial', 1),"
        " (702, 'Manutenção de máquinas', 1), (703, 'Embalagens', 1)");
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, CODIGO_EMPRESA) VALUES"
        " (1701, '701', 'Manutenção predial (contábil)', 1), (1702, '702', 'Manutenção de máquinas', 1),"
        " (1703, '703', 'Embalagens', 1), (1704, '704', 'Despesas da matriz', 3), (1705, '705', 'De outra', 2),"
        " (1710, '710', 'Estoque de embalagens', 1)");
    Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (3, 1)");
    Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (801, 'Abate', 1),"
        " (802, 'Desossa', 1)");
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_ORDEM_COMPRA,"
        " ANO_ORDEM_COMPRA, DIRETA) VALUES (1, 1, 10, 20, 2026, 0), (2, 1, 10, 21, 2026, 1), (3, 1, 10, 22, 2026, 0),"
        " (4, 1, 10, 23, 2026, 0)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " VALOR_TOTAL) VALUES (31, 20, 2026, 901, 100), (32, 20, 2026, 901, 200), (41, 21, 2026, 901, 30),"
        " (51, 22, 2026, 901, 100), (52, 22, 2026, 901, 100), (53, 22, 2026, 901, 100), (61, 23, 2026, 901, 50),"
        " (62, 23, 2026, 901, 50)");
    Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (31, 2, 31, 901, 701, 801), (32, 2, 32, 901, 702, NULL),"
        " (51, 2, 51, 901, 701, NULL), (52, 2, 52, 901, 702, NULL), (53, 2, 53, 901, 703, NULL),"
        " (61, 2, 61, 901, 701, NULL), (62, 2, 62, 901, 702, NULL)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 41, 701, 801, 10), (2, 41, 702, NULL, 20)");
  }

  std::unique_ptr<ImportacaoXml> Modelo(G g) {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->codFornec = 10;
    m->nNF = "123";
    return m;
  }

  // An item of the material with its value (gross and net); the material set last, as the mapping does.
  static void Item(ImportacaoXml& m, int id, const std::string& material, double valor) {
    db::MemTable& t = m.RxMemoryData;
    t.Append();
    t.FieldByName("id_item").SetAsInteger(id);
    t.FieldByName("UnidadeMedida").SetAsString("UN");
    t.FieldByName("ProdutoQtde").SetAsFloat(1);
    t.FieldByName("ProdutoValor").SetAsFloat(valor);
    t.FieldByName("ProdutoValorLiquido").SetAsFloat(valor);
    t.FieldByName("ProdutoPara").SetAsString(material);
    t.Post();
  }

  static void Linha(ImportacaoXml& m, const std::string& material, double conta, double valor) {
    db::MemTable& d = m.RxMDistribuicaoCusto;
    d.Append();
    d.FieldByName("ProdutoPara").SetAsString(material);
    if (conta > 0) d.FieldByName("CodigoContaContabil").SetAsFloat(conta);
    d.FieldByName("Valor").SetAsFloat(valor);
    d.Post();
  }

  // The category the save reads (its freight fields), as the category step leaves q_CategoriaEntrada.
  void Categoria(ImportacaoXml& m, const std::string& empenho, const std::string& objeto, int docReferenciado) {
    Sql("DELETE FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 90");
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, FRETE,"
        " EMPENHO_FRETE, OBJETO_CUSTO_FRETE, OBTER_CONTA_DOC_REFERENCIADO) VALUES (90, 'Frete sobre compras', 1, 1, " +
        empenho + ", " + objeto + ", " + std::to_string(docReferenciado) + ")");
    db::Query& q = m.q_CategoriaEntrada;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(
        "SELECT NVL(FRETE, 0) FRETE, EMPENHO_FRETE, OBJETO_CUSTO_FRETE,"
        "       NVL(OBTER_CONTA_DOC_REFERENCIADO, 0) OBTER_CONTA_DOC_REFERENCIADO"
        "  FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 90");
    q.Open();
  }

  // "item material account/cost object=value;" of every row, unfiltered.
  static std::string Linhas(db::MemTable& d) {
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    std::string s;
    for (d.First(); !d.Eof(); d.Next())
      s += d.FieldByName("id_item").AsString() + " " + d.FieldByName("ProdutoPara").AsString() + " " +
           (d.FieldByName("CodigoContaContabil").IsNull()
                ? std::string("-")
                : db::FormatFloat("0", d.FieldByName("CodigoContaContabil").AsFloat())) +
           "/" + d.FieldByName("CodigoObjetoCusto").AsString() + "=" +
           db::FormatFloat("0.00", d.FieldByName("Valor").AsFloat(), ponto) + ";";
    return s;
  }
};

TEST_F(ImportacaoXmlDistribuicao, TheOrdersSplitAnItemByTheirGroupsRoundingEachShareToTheEvenCent) {
  const struct Caso {
    const char* nome;
    G g;
    const char* ordem;
    double valor;
    const char* linhas;
  } casos[] = {
      {"requests of 1/3 and 2/3 of 100.00", G::V3, "2026/20", 100, "1 901 701/801=33.33;1 901 702/=66.67;"},
      {"the same on the NF-e 3.10 screen", G::V2, "2026/20", 100, "1 901 701/801=33.33;1 901 702/=66.67;"},
      {"a direct order's cost lines of 1/3 and 2/3", G::V3, "2026/21", 100, "1 901 701/801=33.33;1 901 702/=66.67;"},
      {"half of 0.25 is 0.125: the even 0.12", G::V3, "2026/23", 0.25, "1 901 701/=0.12;1 901 702/=0.12;"},
      {"half of 0.75 is 0.375: the even 0.38", G::V2, "2026/23", 0.75, "1 901 701/=0.38;1 901 702/=0.38;"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto m = Modelo(c.g);
    Item(*m, 1, "901", c.valor);
    Item(*m, 2, "902", 50);  // to stock: no rows
    m->Memo_OrdemCompra = {c.ordem};
    m->FiltroDistribuicaoAtivo = true;
    m->geraDistribuicaoOrdensCompra();
    EXPECT_FALSE(m->FiltroDistribuicaoAtivo);
    EXPECT_EQ(Linhas(m->RxMDistribuicaoCusto), c.linhas);
    // The account's name is the commitment's, the cost object's its own.
    m->RxMDistribuicaoCusto.First();
    EXPECT_EQ(m->RxMDistribuicaoCusto.FieldByName("ContaContabil").AsString(), "Manutenção predial");
  }
  // A distribution that has a row, of any material, takes nothing from the orders; nor do no orders.
  auto m = Modelo(G::V3);
  Item(*m, 1, "901", 100);
  Linha(*m, "902", 0, 0);
  m->Memo_OrdemCompra = {"2026/20"};
  m->geraDistribuicaoOrdensCompra();
  EXPECT_EQ(Linhas(m->RxMDistribuicaoCusto), " 902 -/=0.00;");
  auto semOrdens = Modelo(G::V3);
  Item(*semOrdens, 1, "901", 100);
  semOrdens->Memo_OrdemCompra = {" "};
  semOrdens->geraDistribuicaoOrdensCompra();
  EXPECT_TRUE(semOrdens->RxMDistribuicaoCusto.IsEmpty());
}

TEST_F(ImportacaoXmlDistribuicao, ThreeEqualGroupsAddUpTo9999AndBothScreensRefuseThemAgainst100) {
  auto v3 = Modelo(G::V3);
  Item(*v3, 1, "901", 100);
  v3->Memo_OrdemCompra = {"2026/22"};
  v3->geraDistribuicaoOrdensCompra();
  EXPECT_EQ(Linhas(v3->RxMDistribuicaoCusto), "1 901 701/=33.33;1 901 702/=33.33;1 901 703/=33.33;");
  v3->CopiaDistribuicaoAux();
  try {
    v3->VerificaSomaDistribuicao();
    ADD_FAILURE() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "123 - Valor da Distribuição Financeira 99,99 não confere com os itens da nota. Item:901 = 100,00");
  }

  auto v2 = Modelo(G::V2);
  Item(*v2, 1, "901", 100);
  v2->Memo_OrdemCompra = {"2026/22"};
  v2->geraDistribuicaoOrdensCompra();
  v2->CopiaDistribuicaoAux();
  // Whole units would take 99.99 for 100: the cents do not.
  messages->ExpectDlg("Valor da Distribuição Financeira não confere com os itens da nota. Item:901", ui::mtWarning,
                      ui::mbOK);
  EXPECT_THROW(v2->VerificaSomaDistribuicao(), ui::EAbort);
  EXPECT_EQ(messages->Pending(), 0u);

  // A cent more on the last row and both pass; so does a material to stock without rows.
  for (ImportacaoXml* m : {v3.get(), v2.get()}) {
    Item(*m, 2, "902", 40);
    db::MemTable& d = m->RxMDistribuicaoCusto;
    d.Last();
    d.Edit();
    d.FieldByName("Valor").SetAsFloat(33.34);
    d.Post();
    m->CopiaDistribuicaoAux();
    EXPECT_NO_THROW(m->VerificaSomaDistribuicao());
  }
}

TEST_F(ImportacaoXmlDistribuicao, TheSumOfTheNfe400ScreenTakesEveryItemOfTheMaterialWithItsIcmsSt) {
  auto m = Modelo(G::V3);
  Item(*m, 1, "901", 60);
  Item(*m, 2, "901", 30);
  m->RxMemoryData.Edit();
  m->RxMemoryData.FieldByName("ValorIcmsST").SetAsFloat(10);
  m->RxMemoryData.Post();
  Linha(*m, "901", 701, 99.99);
  m->CopiaDistribuicaoAux();
  EXPECT_THROW(m->VerificaSomaDistribuicao(), std::runtime_error);
  m->RxMDistribuicaoCusto.Edit();
  m->RxMDistribuicaoCusto.FieldByName("Valor").SetAsFloat(100);
  m->RxMDistribuicaoCusto.Post();
  m->CopiaDistribuicaoAux();
  EXPECT_NO_THROW(m->VerificaSomaDistribuicao());
  // A direct-application material without rows fails.
  auto vazio = Modelo(G::V3);
  Item(*vazio, 1, "901", 0.01);
  vazio->CopiaDistribuicaoAux();
  EXPECT_THROW(vazio->VerificaSomaDistribuicao(), std::runtime_error);
}

TEST_F(ImportacaoXmlDistribuicao, AFreightCategoryChargesTheWholeFreightOrTheReferencedInvoicesStockAccounts) {
  // Without EMPENHO_FRETE the row checks account 0: the save stops and no row is left.
  auto m = Modelo(G::V3);
  Item(*m, 1, "901", 100);
  Categoria(*m, "NULL", "NULL", 0);
  try {
    m->geraDistribuicaoFrete();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), kContaNaoExiste);
  }
  EXPECT_TRUE(m->RxMDistribuicaoCusto.IsEmpty());
  EXPECT_EQ(m->RxMDistribuicaoCusto.State(), db::DataSetState::Browse);

  // With it: one row of the net total, the category's cost object, on the first item.
  Item(*m, 2, "902", 0.125);
  Categoria(*m, "703", "802", 0);
  m->geraDistribuicaoFrete();
  EXPECT_EQ(Linhas(m->RxMDistribuicaoCusto), "1 901 703/802=100.12;");
  EXPECT_EQ(m->RxMDistribuicaoCusto.FieldByName("ContaContabil").AsString(), "Embalagens");
  EXPECT_EQ(m->RxMDistribuicaoCusto.FieldByName("ObjetoCusto").AsString(), "Desossa");

  // A CT-e that carried invoice 6400 (three items of a third each): three rows of 33.33 on the
  // stock account of the items' group.
  Insere({.seq = 6400});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 30 WHERE SEQUENCIAL_NOTA_ENTRADA = 6400");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
      " VALOR_TOTAL) VALUES (1, 6400, 902, 10), (2, 6400, 902, 10), (3, 6400, 902, 10)");
  Sql("INSERT INTO TALVO_MAT.GRUPO_CONTA_CONTABIL (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPRESA, CONTA_ESTOQUE)"
      " VALUES (90, 1, 1, 1710)");
  auto cte = Modelo(G::V3);
  Item(*cte, 7, "901", 100);
  Categoria(*cte, "703", "NULL", 1);
  const auto documento = [&](const char* tipo) {
    db::MemTable& d = cte->RxMemoryDocRelacionados;
    d.Append();
    d.FieldByName("tipo_doc").SetAsString(tipo);
    d.FieldByName("sequencial_nota").SetAsFloat(6400);
    d.Post();
  };
  documento("S");  // an outgoing invoice gives nothing
  cte->geraDistribuicaoFrete();
  EXPECT_TRUE(cte->RxMDistribuicaoCusto.IsEmpty());
  documento("E");  // the current (last) related document
  cte->geraDistribuicaoFrete();
  EXPECT_EQ(Linhas(cte->RxMDistribuicaoCusto), "7 901 710/=33.33;7 901 710/=33.33;7 901 710/=33.33;");

  // Not a freight category, or the NF-e 3.10 screen: nothing.
  auto v2 = Modelo(G::V2);
  Item(*v2, 1, "901", 100);
  Categoria(*v2, "703", "NULL", 0);
  v2->geraDistribuicaoFrete();
  EXPECT_TRUE(v2->RxMDistribuicaoCusto.IsEmpty());
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 90");
  auto semFrete = Modelo(G::V3);
  Item(*semFrete, 1, "901", 100);
  semFrete->q_CategoriaEntrada.SQL().Add("SELECT 0 FRETE FROM DUAL");
  semFrete->q_CategoriaEntrada.Open();
  semFrete->geraDistribuicaoFrete();
  EXPECT_TRUE(semFrete->RxMDistribuicaoCusto.IsEmpty());
}

TEST_F(ImportacaoXmlDistribuicao, AnUnattendedCteGetsTheFreightPlatformsRowAndASecondAttemptAddsItOnce) {
  auto m = Modelo(G::V3);
  Item(*m, 1, "901", 0.375);
  Item(*m, 2, "902", 10);
  m->MultiCte_CONTA = 702;
  m->MultiCte_OBJETO_CUSTO = 801;
  m->MultiCte_DESCR_CONTA_CONTABIL_MC = "Frete de máquinas";
  m->MultiCte_DESCR_OBJETO_CUSTO_MC = "Abate (plataforma)";
  m->geraDistribuicaoMultiCte();  // interactive: nothing
  EXPECT_TRUE(m->RxMDistribuicaoCusto.IsEmpty());
  Linha(*m, "901", 701, 5);  // the clerk's row stays through every attempt
  Categoria(*m, "703", "NULL", 0);
  compras::ContextoImportacaoAutomatica automatica;
  for (int tentativa = 1; tentativa <= 2; ++tentativa) {
    SCOPED_TRACE(tentativa);
    m->RemoveDistribuicaoPadrao();
    m->geraDistribuicaoOrdensCompra();
    m->geraDistribuicaoMultiCte();
    m->geraDistribuicaoFrete();
    EXPECT_EQ(Linhas(m->RxMDistribuicaoCusto), " 901 701/=5.00;1 901 702/801=0.38;1 901 703/=10.38;");
  }
  m->RxMDistribuicaoCusto.SetRecNo(2);
  EXPECT_EQ(m->RxMDistribuicaoCusto.FieldByName("ContaContabil").AsString(), "Frete de máquinas");
  EXPECT_EQ(m->RxMDistribuicaoCusto.FieldByName("ObjetoCusto").AsString(), "Abate (plataforma)");

  // The orders' rows of a failed attempt go too: the next attempt builds them again, once.
  auto o = Modelo(G::V3);
  Item(*o, 1, "901", 100);
  o->Memo_OrdemCompra = {"2026/20"};
  for (int tentativa = 1; tentativa <= 2; ++tentativa) {
    o->RemoveDistribuicaoPadrao();
    o->geraDistribuicaoOrdensCompra();
    EXPECT_EQ(Linhas(o->RxMDistribuicaoCusto), "1 901 701/801=33.33;1 901 702/=66.67;");
  }
}

TEST_F(ImportacaoXmlDistribuicao, AccountCostObjectAndValueChecksRaiseOnTheNfe400ScreenAndTellOnTheOther) {
  struct Caso {
    const char* campo;
    const char* valor;
    const char* texto;
  };
  for (const Caso& c : {Caso{"CodigoContaContabil", "705", kContaNaoExiste},  // another company's
                        Caso{"CodigoContaContabil", "999", kContaNaoExiste},
                        Caso{"CodigoObjetoCusto", "999", kObjetoNaoExiste},
                        Caso{"CodigoObjetoCusto", "AB", kObjetoNaoExiste}}) {
    SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
    auto v3 = Modelo(G::V3);
    v3->RxMDistribuicaoCusto.Append();
    try {
      v3->RxMDistribuicaoCusto.FieldByName(c.campo).SetAsString(c.valor);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.texto);
    }
    EXPECT_EQ(v3->RxMDistribuicaoCusto.FieldByName(c.campo).AsString(), c.valor);  // the typed value stays

    auto v2 = Modelo(G::V2);
    v2->RxMDistribuicaoCusto.Append();
    messages->ExpectBox(std::string("123 - ") + c.texto, "Distribuição de Custo");
    EXPECT_THROW(v2->RxMDistribuicaoCusto.FieldByName(c.campo).SetAsString(c.valor), ui::EAbort);
    EXPECT_EQ(messages->Pending(), 0u);
  }
  // The parent company's account is the branch's too; the names come with the codes.
  auto m = Modelo(G::V3);
  db::MemTable& d = m->RxMDistribuicaoCusto;
  d.Append();
  d.FieldByName("CodigoContaContabil").SetAsFloat(704);
  d.FieldByName("CodigoObjetoCusto").SetAsString("802");
  EXPECT_EQ(d.FieldByName("ContaContabil").AsString(), "Despesas da matriz");
  EXPECT_EQ(d.FieldByName("ObjetoCusto").AsString(), "Desossa");

  // An account without a value is not posted; the row stays in edit.
  try {
    d.Post();
    ADD_FAILURE() << "posted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), kInformeValor);
  }
  EXPECT_EQ(d.State(), db::DataSetState::Insert);
  d.FieldByName("Valor").SetAsFloat(1);
  d.Post();
  auto v2 = Modelo(G::V2);
  v2->RxMDistribuicaoCusto.Append();
  v2->RxMDistribuicaoCusto.FieldByName("CodigoContaContabil").SetAsFloat(701);
  messages->ExpectDlg(kInformeValor, ui::mtError, ui::mbOK);
  EXPECT_THROW(v2->RxMDistribuicaoCusto.Post(), ui::EAbort);
  EXPECT_EQ(messages->Pending(), 0u);
  v2->RxMDistribuicaoCusto.Cancel();
  // A row without an account posts at 0 (the clerk's new row).
  Item(*v2, 3, "901", 10);
  v2->IncluiDistribuicao();
  EXPECT_EQ(Linhas(v2->RxMDistribuicaoCusto), "3 901 -/=0.00;");
  v2->ExcluiDistribuicao();
  EXPECT_TRUE(v2->RxMDistribuicaoCusto.IsEmpty());
  v2->ExcluiDistribuicao();  // nothing left to delete
}

TEST_F(ImportacaoXmlDistribuicao, FiltersReadCodesAsWholeNumbersAndTheCopyLooksTheCostObjectUpForTheMainRow) {
  auto m = Modelo(G::V3);
  m->FiltroDistribuicaoAtivo = true;
  m->CodigoProdutoAux = 0;
  const struct {
    const char* codigo;
    double material;
    bool passa;
  } casos[] = {{"901", 901, true}, {" 901 ", 901, true}, {"ABC", 0, true}, {"ABC", 901, false}, {"", 0, true},
               {"9.5", 0, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    m->FiltroDistribuicaoMaterial = c.material;
    m->CodigoProdutoAux = c.material;
    EXPECT_EQ(m->PassaFiltroDistribuicao(db::Value(std::string(c.codigo))), c.passa);
    EXPECT_EQ(m->PassaFiltroDistribuicaoAux(db::Value(std::string(c.codigo))), c.passa);
  }
  // The NF-e 3.10 screen's check converts an item's code without the fallback.
  auto v2 = Modelo(G::V2);
  v2->RxMemoryData.FieldByName("ProdutoPara").OnChange = nullptr;  // a code the material change let through
  v2->RxMemoryData.Append();
  v2->RxMemoryData.FieldByName("ProdutoPara").SetAsString("ABC");
  v2->RxMemoryData.FieldByName("AplicacaoDireta").SetAsInteger(1);
  v2->RxMemoryData.Post();
  EXPECT_THROW(v2->RxMemoryDataAfterScroll(), db::ConversionError);  // the filter of the item shown
  v2->CopiaDistribuicaoAux();
  EXPECT_THROW(v2->VerificaSomaDistribuicao(), db::ConversionError);

  // The copy takes every row, filter off; the cost object's name is looked up again for the main row.
  Item(*m, 1, "901", 10);
  Linha(*m, "901", 701, 4);
  Linha(*m, "902", 0, 6);
  db::MemTable& d = m->RxMDistribuicaoCusto;
  d.First();
  d.Edit();
  d.FieldByName("CodigoObjetoCusto").SetAsString("801");
  d.FieldByName("ObjetoCusto").SetAsString("nome antigo");
  d.Post();
  m->FiltroDistribuicaoAtivo = true;
  m->CopiaDistribuicaoAux();
  EXPECT_FALSE(m->FiltroDistribuicaoAtivo);
  EXPECT_EQ(Linhas(m->RxMDistribuicaoCustoAux), " 901 701/801=4.00; 902 -/=6.00;");
  d.First();
  EXPECT_EQ(d.FieldByName("ObjetoCusto").AsString(), "Abate");
  EXPECT_EQ(d.State(), db::DataSetState::Browse);
}

TEST_F(ImportacaoXmlDistribuicao, TheScreensButtonsAddARowForTheItemAndItsLookupsFillAccountAndCostObject) {
  Sql("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')");
  Sql("UPDATE TALVO_GER.EMPENHO SET CODIGO_GRUPO_EMPENHO = 1");
  Sql("UPDATE TALVO_MAT.MATERIAL SET CODIGO_FAMILIA = 90, CODIGO_GRUPO = 1 WHERE CODIGO_MATERIAL = 901");
  Sql("UPDATE TALVO_MAT.GRUPO SET PERMITE_TODAS_CONTAS_CONSUMO = 1");
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME)"
      " SELECT 5, 5, 'Escriturário', USER FROM DUAL");
  Sql("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (801, 5),"
      " (802, 5)");
  auto* tela = ui::Form::Create<compras::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(app.get());
  ImportacaoXml& m = tela->modelo;
  m.CodigoEmpresa = 1;
  m.codFornec = 10;
  m.Memo_OrdemCompra = {"2026/20"};
  Item(m, 1, "902", 50);
  Item(m, 2, "901", 300);
  m.RxMemoryData.Last();
  m.geraDistribuicaoOrdensCompra();
  m.RxMemoryData.First();
  m.RxMemoryData.Last();  // the direct item shown again, its rows filtered
  EXPECT_EQ(tela->BIncluirDistribuicao->Caption(), "Inclui Distribuição Financeira");
  EXPECT_EQ(tela->BExcluirDistribuicao->Caption(), "Exclui Distribuição Financeira");
  EXPECT_TRUE(tela->GBDistribuicao->Visible());
  ui::GridTableView* g = tela->cxGrid5;
  EXPECT_EQ(g->ViewRecordCount(), 2);

  tela->BIncluirDistribuicao->Click();
  EXPECT_EQ(g->ViewRecordCount(), 3);
  EXPECT_EQ(g->FocusedColumn()->FieldName(), "CodigoContaContabil");
  EXPECT_EQ(Linhas(m.RxMDistribuicaoCusto), "2 901 701/801=100.00;2 901 702/=200.00;2 901 -/=0.00;");
  std::string oferecidas;
  const auto escolhe = [&](const std::string& escolha) {
    dialogs->On("TF_PesquisaGlobal5", [&, escolha](ui::Form& f) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      oferecidas.clear();
      std::set<std::string> codigos;  // the lookup gives them in no order
      for (ds->First(); !ds->Eof(); ds->Next()) codigos.insert(ds->Fields(0).AsString());
      for (const std::string& c : codigos) oferecidas += c + ",";
      if (escolha.empty()) return ui::mrCancel;
      EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha)));
      return ui::mrOk;
    });
  };
  escolhe("703");
  g->ColumnByFieldName("CodigoContaContabil")->OnButtonClick(g->ColumnByFieldName("CodigoContaContabil"));
  EXPECT_EQ(oferecidas, "701,702,703,");
  escolhe("802");
  g->ColumnByFieldName("CodigoObjetoCusto")->OnButtonClick(g->ColumnByFieldName("CodigoObjetoCusto"));
  EXPECT_EQ(oferecidas, "801,802,");
  escolhe("");  // a cancelled lookup changes nothing
  g->ColumnByFieldName("CodigoObjetoCusto")->OnButtonClick(g->ColumnByFieldName("CodigoObjetoCusto"));
  m.RxMDistribuicaoCusto.FieldByName("Valor").SetAsFloat(0.5);
  m.RxMDistribuicaoCusto.Post();
  EXPECT_EQ(m.RxMDistribuicaoCusto.FieldByName("ContaContabil").AsString(), "Embalagens");
  EXPECT_EQ(m.RxMDistribuicaoCusto.FieldByName("ObjetoCusto").AsString(), "Desossa");
  EXPECT_EQ(g->FooterTextOfColumn(g->ColumnByFieldName("Valor")), "300,50");

  // The names' columns are passed over by the focus.
  g->SetFocusedColumnIndex(g->ColumnByFieldName("ContaContabil")->Index());
  EXPECT_EQ(g->FocusedColumn()->FieldName(), "CodigoObjetoCusto");
  g->SetFocusedColumnIndex(g->ColumnByFieldName("ObjetoCusto")->Index());
  EXPECT_EQ(g->FocusedColumn()->FieldName(), "Valor");

  tela->BExcluirDistribuicao->Click();
  EXPECT_EQ(g->ViewRecordCount(), 2);
  // On an item to stock the group is hidden.
  m.RxMemoryData.First();
  EXPECT_FALSE(tela->GBDistribuicao->Visible());
  ui::Free(tela);
}

// The demo's account 13360 and cost object 13361 are what the lookups offer for the supplier 13320's
// tape (material 13342), and the checks take them.
class DistribuicaoDemo : public compras_teste::DemoCompras {
protected:
  DistribuicaoDemo() : DemoCompras("talvo-distribuicao-demo", "Senha-Distribuicao-3f1", "ROLE3DISTRIB") {}
};

TEST_F(DistribuicaoDemo, TheTapesCostGoesToTheDemoAccountAndCostObject) {
  ImportacaoXml m(G::V3, modulo_.Database1);
  m.CodigoEmpresa = 1;
  m.codFornec = 13320;
  db::MemTable& t = m.RxMemoryData;
  t.Append();
  t.FieldByName("id_item").SetAsInteger(1);
  t.FieldByName("UnidadeMedida").SetAsString("RL");
  t.FieldByName("ProdutoQtde").SetAsFloat(40);
  t.FieldByName("ProdutoPara").SetAsString("13342");
  t.Post();
  m.IncluiDistribuicao();
  std::string oferecidas, escolha;
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
    oferecidas.clear();
    for (ds->First(); !ds->Eof(); ds->Next()) oferecidas += ds->Fields(0).AsString() + ",";
    EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha)));
    return ui::mrOk;
  });
  escolha = "13360";
  m.PesquisaColunaDistribuicao("CodigoContaContabil");
  EXPECT_EQ(oferecidas, "13360,");  // the only consumption account of the tape's group
  escolha = "13361";
  m.PesquisaColunaDistribuicao("CodigoObjetoCusto");
  EXPECT_NE(oferecidas.find("13361,"), std::string::npos) << oferecidas;  // among the user's
  db::MemTable& d = m.RxMDistribuicaoCusto;
  EXPECT_EQ(d.FieldByName("ContaContabil").AsString(), "Material de expedição");
  EXPECT_EQ(d.FieldByName("ObjetoCusto").AsString(), "Expedição");
}

}  // namespace
}  // namespace nota_entrada_teste
