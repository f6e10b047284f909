// What the legacy screen's save writes for costing, payment and record besides its items: the cost
// split of a direct-application item over the chosen orders, the orders delivered, the payable
// titles by due date with their approval, the related documents, the received XML whole and the
// average-cost refresh after the commit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormulariosGravados.h"
#include "ImportacaoXmlBaseFixture.h"
#include "NotaEntradaFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace nota_entrada_teste::custos_v1 {
namespace {

using compras::ImportacaoXml;

constexpr double kNota = 6395;

class ImportacaoXmlV1AprendizadoCustos : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 7)");
    Insere({.seq = static_cast<int>(kNota), .numero = 8120});
    // Orders 2026/6350 (by requests) and 2026/6351 (direct, with its own cost lines) of material 901;
    // 2026/6352 holds only another material.
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SITUACAO,"
        " NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, DIRETA) VALUES (900, 1, 10, 'A', 6350, 2026, 0),"
        " (901, 1, 10, 'A', 6351, 2026, 1), (902, 1, 10, 'A', 6352, 2026, 0)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, CODIGO_MATERIAL,"
        " VALOR_TOTAL) VALUES (31, 6350, 2026, 901, 200), (32, 6350, 2026, 901, 100), (33, 6350, 2026, 901, 100),"
        " (41, 6351, 2026, 901, 999), (51, 6352, 2026, 902, 50)");
    Sql("INSERT INTO TALVO_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, TIPO, ID_ITEM_COMPRA, CODIGO_MATERIAL,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (31, 2, 31, 901, 701, 10), (32, 2, 32, 901, 701, 10),"
        " (33, 2, 33, 901, NULL, 20)");
    Sql("INSERT INTO TALVO_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO,"
        " CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 41, 702, NULL, 10), (2, 41, 703, 30, 30)");
  }

  std::unique_ptr<ImportacaoXml> Modelo() {
    auto m = std::make_unique<ImportacaoXml>(ImportacaoXml::Geracao::V1, module_.Database1);
    m->CodigoEmpresa = 1;
    m->NumeroNota = "8120";
    m->codFornec = 10;
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    return m;
  }

  // The merged item being written.
  static void Item(ImportacaoXml& m, const char* material, int direta, double valor, double desconto = 0,
                   double despesas = 0, double frete = 0) {
    db::MemTable& t = m.RxMemoryDataAux;
    t.EmptyTable();
    t.Append();
    t.FieldByName("ProdutoPara").SetAsString(material);
    t.FieldByName("AplicacaoDireta").SetAsInteger(direta);
    t.FieldByName("CodigoAlmoxarifado").SetAsFloat(30);
    t.FieldByName("ProdutoValor").SetAsFloat(valor);
    t.FieldByName("DescontoItem").SetAsFloat(desconto);
    t.FieldByName("DespesasAcessorias").SetAsFloat(despesas);
    t.FieldByName("ValorFrete").SetAsFloat(frete);
    t.Post();
  }

  // "material warehouse commitment cost-object value;" of the invoice's cost rows by cost object.
  std::string Custos() {
    std::string s;
    auto st = session->Prepare(
        "SELECT CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR"
        " FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n"
        " ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO");
    st.BindAll({{"n", kNota}});
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    while (st.Step()) {
      for (int i = 0; i < 4; ++i) s += (st.Column(i).IsNull() ? std::string("-") : st.Column(i).AsString()) + " ";
      s += db::FormatFloat("0.00", st.Column(4).AsFloat(), ponto) + ";";
    }
    return s;
  }

  static void Titulo(ImportacaoXml& m, double fornecedor, double vencimento, double valor, int aprovado = 0) {
    nota_entrada_teste::PoeTitulo(m, fornecedor, vencimento, valor, aprovado);
  }

  // "number value due-day approval local-company;" of the invoice's titles in the order written.
  std::string Titulos() {
    std::string s;
    auto st = session->Prepare(
        "SELECT NUMERO_TITULO, VALOR, DATA_VENCIMENTO, SITUACAO_APROVACAO, CODIGO_EMPRESA_LOCAL, DATA_EMISSAO"
        " FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY SEQUENCIAL_TITULO_PAGAR");
    st.BindAll({{"n", kNota}});
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    while (st.Step()) {
      EXPECT_EQ(st.Column(5).AsFloat(), hoje) << "issued on the entry date";
      s += st.Column(0).AsString() + " " + db::FormatFloat("0.00", st.Column(1).AsFloat(), ponto) + " " +
           db::FormatDateTime("dd", st.Column(2).AsFloat()) + " " + st.Column(3).AsString() + " " +
           st.Column(4).AsString() + ";";
    }
    return s;
  }
  int64_t ModoReplicacao() { return session->PackageState("REPLICATION_MODE").AsInteger(); }
};

// The split follows the groups of the chosen orders: by request (cost objects 10 with 300, 20 with
// 100 of the order items) or, for a direct order, by its own cost lines; each of the four products
// to cents before they are added; a commitment missing is 0, a cost object missing empty.
TEST_F(ImportacaoXmlV1AprendizadoCustos, ADirectApplicationItemIsSplitByTheChosenOrders) {
  struct Caso {
    const char* nome;
    std::vector<std::string> memo;
    int ordemDireta;
    double valor, desconto, despesas, frete;
    const char* custos;
  } casos[] = {
      {"value 200 by requests", {"2026/6350"}, 0, 200, 0, 0, 0, "901 30 0 20 50.00;901 30 701 10 150.00;"},
      // 0.75 and 0.25 of 100.01, 0.01, 0 and 10: 75.01 - 0.01 + 7.50 and 25.00 - 0.00 + 2.50.
      {"each product rounded", {"2026/6350"}, 0, 100.01, 0.01, 0, 10, "901 30 0 20 27.50;901 30 701 10 82.50;"},
      {"a direct order's cost lines", {"2026/6351"}, 1, 80, 0, 4, 0, "901 30 702 - 21.00;901 30 703 30 63.00;"},
      {"the material on none of the orders", {"2026/6352"}, 0, 200, 0, 0, 0, ""},
      {"no order chosen", {}, 0, 200, 0, 0, 0, ""},
      {"a memo line naming no order", {"2026/6350' OR '1'='1"}, 0, 200, 0, 0, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
    auto m = Modelo();
    m->Memo_OrdemCompra = c.memo;
    m->ordemCompraDireta = c.ordemDireta;
    Item(*m, "901", 1, c.valor, c.desconto, c.despesas, c.frete);
    m->InsereCustoItemV1(kNota);
    EXPECT_EQ(Custos(), c.custos);
  }
  // An item of stock application has no split.
  Sql("DELETE FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
  auto m = Modelo();
  m->Memo_OrdemCompra = {"2026/6350"};
  Item(*m, "901", 0, 200);
  m->InsereCustoItemV1(kNota);
  EXPECT_EQ(Custos(), "");
}

// The chosen orders are linked to the invoice and written off at the entry.
TEST_F(ImportacaoXmlV1AprendizadoCustos, TheChosenOrdersAreLinkedAndDelivered) {
  auto m = Modelo();
  m->Memo_OrdemCompra = {"2026/6350", "2026/6351"};
  m->InsereOrdensEntreguesV1(kNota);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 6395"
                  " AND ID_ORDEM_COMPRA IN (900, 901)"),
            2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA WHERE SITUACAO = 'E'"), 2);
}

// Titles due on the 20th, the 10th and the 15th are written by due date as -1, -2, -3; the local
// company is the company's payables parameter without a user's row; the approved one ends 'A' and
// the replication mode is off again.
TEST_F(ImportacaoXmlV1AprendizadoCustos, TitlesAreNumberedByDueDateAndApproved) {
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (6, 'Filial Seis')");
  Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 6)");
  const db::DateParts d = db::DecodeDateTime(hoje);
  const auto dia = [&](int n) { return db::EncodeDate(d.year + 1, d.month, n); };
  auto m = Modelo();
  Titulo(*m, 10, dia(20), 1000);
  Titulo(*m, 10, dia(10), 2164.004, 1);
  Titulo(*m, 10, dia(15), 2164);
  m->InsereTitulosV1(kNota);
  EXPECT_EQ(Titulos(), "8120-1 2164.00 10 A 6;8120-2 2164.00 15 N 6;8120-3 1000.00 20 N 6;");
  EXPECT_EQ(ModoReplicacao(), 0);
}

// An approval the database refuses fails the step and leaves the replication mode off.
TEST_F(ImportacaoXmlV1AprendizadoCustos, TheReplicationModeIsOffAfterAFailingApproval) {
  Sql("CREATE TRIGGER TALVO_FIN.TG_TESTE_APROVACAO BEFORE UPDATE OF SITUACAO_APROVACAO ON TALVO_FIN.TITULO_PAGAR"
      " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20031, 'aprovação bloqueada'); END;");
  auto m = Modelo();
  Titulo(*m, 10, hoje + 10, 100, 1);
  module_.Database1.StartTransaction();
  EXPECT_THROW(m->InsereTitulosV1(kNota), db::DbError);
  EXPECT_EQ(ModoReplicacao(), 0);
  module_.Database1.Rollback();
  EXPECT_EQ(Titulos(), "");
}

// A title of a supplier whose entity is inactive: the error box, then the save stops.
TEST_F(ImportacaoXmlV1AprendizadoCustos, AnInactiveSupplierStopsTheTitlesWithTheBox) {
  auto m = Modelo();
  Titulo(*m, 10, hoje + 5, 50);
  Titulo(*m, 11, hoje + 10, 50);
  messages->ExpectDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                      ui::mtError, ui::mbOK);
  module_.Database1.StartTransaction();
  EXPECT_THROW(m->InsereTitulosV1(kNota), ui::EAbort);
  messages->VerifyDone();
  module_.Database1.Rollback();
  EXPECT_EQ(Titulos(), "");
}

// Related documents of a category that relates them: a key the system does not know is only
// informed; producer invoices are searched with the value unless it is "0".
TEST_F(ImportacaoXmlV1AprendizadoCustos, RelatedDocumentsAreWrittenByWhatWasFound) {
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA,"
      " RELACIONAR_DOCUMENTOS) VALUES (71, 'Frete relacionado', 1, 1), (72, 'Frete sem relação', 1, 0)");
  Sql("INSERT INTO TALVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA, SERIE, ESPECIE,"
      " DATA_EMISSAO, VALOR_TOTAL) VALUES (81, 1234, '1', 'NFP', :d, 150), (82, 1240, '1', 'NFP', :d, 90)",
      {db::Param{"d", db::Value(hoje - 5), true}});
  const std::string emissao = db::FormatDateTime("dd/mm/yyyy", hoje - 5);
  const auto documentos = [&](double categoria) {
    auto m = Modelo();
    m->q_CategoriaEntrada.SQL().SetText(
        "SELECT SEQUENCIAL_CATEGORIA_ENTRADA, RELACIONAR_DOCUMENTOS FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c");
    m->q_CategoriaEntrada.ParamByName("c").SetAsFloat(categoria);
    m->q_CategoriaEntrada.Open();
    struct {
      const char *chave, *mod;
      double nota;
      const char* valor;
    } linhas[] = {{"50260399888777000166550010000099991000099990", "55", 9999, ""},
                  {"", "04", 1234, "150.00"},
                  {"", "4", 1234, "150.01"},
                  {"", "01", 1240, "0"}};
    db::MemTable& d = m->RxMemoryDocRelacionados;
    for (const auto& l : linhas) {
      d.Append();
      d.FieldByName("chaveacesso").SetAsString(l.chave);
      d.FieldByName("Mod").SetAsString(l.mod);
      d.FieldByName("Nota").SetAsFloat(l.nota);
      d.FieldByName("serie").SetAsString("1");
      d.FieldByName("especie").SetAsString("NFP");
      d.FieldByName("DataEmissao").SetAsString(emissao);
      d.FieldByName("Valor").SetAsString(l.valor);
      d.Post();
    }
    m->gravaDocumentosRelacionados(kNota);
  };
  const auto linhas = [&] {
    std::string s;
    auto st = session->Prepare(
        "SELECT TIPO, MODELO, CHAVE_ACESSO, ID_NOTA_FISCAL_PRODUTOR, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO"
        " FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS");
    st.BindAll({{"n", kNota}});
    while (st.Step()) {
      for (int i = 0; i < 7; ++i) {
        const db::Value v = st.Column(i);
        s += (i ? " " : "") + (v.IsNull() ? std::string("-")
                               : i == 6   ? db::FormatDateTime("dd/mm/yyyy", v.AsFloat())
                               : i == 3 || i == 4 ? db::FormatFloat("0", v.AsFloat())
                                          : v.AsString());
      }
      s += ";";
    }
    return s;
  };
  documentos(72);
  EXPECT_EQ(linhas(), "");
  documentos(71);
  EXPECT_EQ(linhas(), "I - - - - - -;R NFP - 81 - - -;I NFP - - 1234 1 " + emissao + ";R NF - 82 - - -;");
}

// The XML is stored as received, whole (also beyond 5000 characters), inside the save's
// transaction: a rollback leaves nothing.
TEST_F(ImportacaoXmlV1AprendizadoCustos, TheReceivedXmlIsStoredWholeInsideTheTransaction) {
  const std::string nfe = DocumentoXml("v1/nfe200.xml");
  ASSERT_FALSE(nfe.empty());
  ASSERT_LT(nfe.size(), 5000u);
  std::string longo = nfe;
  longo.insert(longo.find("<nfeProc"), "<!-- " + std::string(6000 - nfe.size() - 11, 'x') + " -->\r\n");
  ASSERT_EQ(longo.size(), 6000u);
  for (const std::string& xml : {nfe, longo}) {
    SCOPED_TRACE(xml.size());
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ARQUIVO_XML = NULL");
    auto m = Modelo();
    m->CarregaXML(xml);
    m->nEspecie = "NFE";
    m->ExecutaWS(m->nEspecie);
    module_.Database1.StartTransaction();
    m->gravaArquivoXML(kNota);
    module_.Database1.Rollback();
    EXPECT_TRUE(Valor("SELECT ARQUIVO_XML FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6395").IsNull());
    module_.Database1.StartTransaction();
    m->gravaArquivoXML(kNota);
    module_.Database1.Commit();
    EXPECT_TRUE(Valor("SELECT ARQUIVO_XML FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6395").AsString() ==
                xml);
  }
}

// The average cost is refreshed through the purchase-invoice forms only when an item took a credit.
TEST_F(ImportacaoXmlV1AprendizadoCustos, TheAverageCostIsRefreshedOnlyWhenAnItemTookACredit) {
  FormulariosGravados formularios;
  formularios.telaChamada = true;
  compras::FormulariosNotaEntrada* anteriores = compras::FormulariosNotaEntradaImportacao();
  compras::FormulariosNotaEntradaImportacao() = &formularios;
  for (bool credito : {false, true}) {
    formularios.chamadas.clear();
    auto m = Modelo();
    m->geraCustoMedio = credito;
    m->atualizaDadosCustoMedioUnitario(kNota);
    const std::vector<std::string> esperadas =
        credito ? std::vector<std::string>{"PosicionaLista 6395", "AbreItensNota 6395", "RecalculaCustoMedioItens"}
                : std::vector<std::string>{};
    EXPECT_EQ(formularios.chamadas, esperadas);
  }
  compras::FormulariosNotaEntradaImportacao() = anteriores;
}

}  // namespace
}  // namespace nota_entrada_teste::custos_v1
