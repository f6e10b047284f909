// The preview window, the report object's outputs (preview, printer, PDF)
// and reports fed from the database.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "platform/report/FonteConsulta.h"
#include "platform/report/JanelaPreview.h"
#include "platform/report/Listagem.h"
#include "platform/report/Pintura.h"
#include "platform/report/Relatorio.h"
#include "platform/report/tests/Exemplo.h"
#include "platform/report/tests/PdfInfo.h"

namespace report {
namespace {

class Janela : public ::testing::Test {
protected:
  void SetUp() override { report_exemplo::GaranteApp(); }
  void TearDown() override {
    DefineExibicaoPreview({});
    DefineImpressao({});
  }
};

TEST_F(Janela, PreviewNavigatesZoomsAndPrintsThroughTheReport) {
  report_exemplo::Pedidos dados(3, 2, 4);
  Relatorio r(Modelo::DeJson(report_exemplo::kModeloPedidos));
  dados.Liga(r.dados);
  r.Impressora = "Balcao";
  int impressos = 0;
  DefineImpressao([&](const Documento& d, const std::string& impressora, int copias) {
    ++impressos;
    EXPECT_EQ(d.QtePaginas(), 3);
    EXPECT_EQ(impressora, "Balcao");
    EXPECT_EQ(copias, 1);
  });
  int exibida = 0;
  DefineExibicaoPreview([&](JanelaPreview& j) {
    ++exibida;
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Visualização"));
    EXPECT_EQ(j.Status()->text(), QString::fromUtf8("Página 1 de 3"));
    EXPECT_EQ(j.ComboZoom()->currentText(), QString::fromUtf8("Largura da Página"));
    j.MostraPagina(5);
    EXPECT_EQ(j.PaginaMostrada(), 2);
    EXPECT_EQ(j.NumeroPagina()->value(), 3);
    j.MostraPagina(-1);
    EXPECT_EQ(j.PaginaMostrada(), 0);
    j.EscolheZoom(2);  // "Tamanho Normal"
    EXPECT_DOUBLE_EQ(j.FatorZoom(), 1.0);
    j.EscolheZoom(5);  // "50%"
    EXPECT_DOUBLE_EQ(j.FatorZoom(), 0.5);
    j.BotaoImprimir()->click();
    EXPECT_EQ(impressos, 1);

    j.EscolheZoom(0);
    j.MostraPagina(1);
    j.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(report_exemplo::GravaParaRevisao(j.grab().toImage(), "report-preview.png"));
    j.close();
  });
  r.Visualiza();
  EXPECT_EQ(exibida, 1);
  EXPECT_TRUE(report_exemplo::GravaParaRevisao(ImagemDaPagina(r.Paginas(), 0, 110), "report-page.png"));
}

TEST_F(Janela, AnEmptyReportShowsAWindowWithoutPagesAndPrintsNothing) {
  report_exemplo::Pedidos dados(0, 0, 0);
  Relatorio r(Modelo::DeJson(report_exemplo::kModeloPedidos));
  r.modelo.imprimeSeVazio = false;
  dados.Liga(r.dados);
  bool impresso = false;
  DefineImpressao([&](const Documento&, const std::string&, int) { impresso = true; });
  DefineExibicaoPreview([&](JanelaPreview& j) {
    j.MostraPagina(3);
    EXPECT_EQ(j.PaginaMostrada(), 0);
    EXPECT_EQ(j.Status()->text(), QString());
    j.BotaoImprimir()->click();
  });
  r.Visualiza();
  r.Imprime();
  EXPECT_FALSE(impresso);
}

TEST_F(Janela, PrintingToAMissingPrinterIsRefused) {
  report_exemplo::Pedidos dados(1, 1, 1);
  Relatorio r(Modelo::DeJson(report_exemplo::kModeloPedidos));
  dados.Liga(r.dados);
  r.Impressora = "Nao-Existe-Esta-Impressora";
  try {
    r.Imprime();
    ADD_FAILURE() << "printed to a printer that does not exist";
  } catch (const ErroRelatorio& e) {
    EXPECT_STREQ(e.what(), "Impressora \"Nao-Existe-Esta-Impressora\" não encontrada.");
  }
}

TEST_F(Janela, ExportToPdfWritesThePages) {
  report_exemplo::Pedidos dados(2, 1, 1);
  Relatorio r(Modelo::DeJson(report_exemplo::kModeloPedidos));
  dados.Liga(r.dados);
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("r.pdf"));
  r.ExportaPdf(arquivo.toStdString());
  EXPECT_EQ(report_exemplo::PaginasContagem(arquivo), 2);
}

TEST_F(Janela, ListingFedFromAnSqlQueryKeepsKindsAndBindsValues) {
  auto c = db::Connection::Create(":memory:");
  c->Execute("CREATE TABLE \"TALVO_VEN.CLIENTE\" (CODIGO INTEGER, NOME VARCHAR2(60), DESDE DATE, LIMITE NUMBER)");
  c->Execute("INSERT INTO \"TALVO_VEN.CLIENTE\" VALUES (1, 'ACOUGUE SAO JOSE', 46000, 1500.5)");
  c->Execute("INSERT INTO \"TALVO_VEN.CLIENTE\" VALUES (2, 'MERCADO CENTRAL', 46100, 98000)");
  c->Execute("INSERT INTO \"TALVO_VEN.CLIENTE\" VALUES (3, 'X''; DROP TABLE', 46100, 1)");
  FonteConsulta q(*c, "SELECT codigo, nome, desde, limite FROM \"TALVO_VEN.CLIENTE\" WHERE codigo <= :ate ORDER BY codigo",
                  {{"ate", db::Value(2)}});
  ASSERT_EQ(q.Campos().size(), 4u);
  EXPECT_EQ(q.Campos()[0].nome, "CODIGO");
  EXPECT_EQ(q.Campos()[0].tipo, TipoCampo::Inteiro);
  EXPECT_EQ(q.Campos()[1].tipo, TipoCampo::Texto);
  EXPECT_EQ(q.Campos()[2].tipo, TipoCampo::Data);
  EXPECT_EQ(q.Campos()[3].tipo, TipoCampo::Numero);

  const Listagem l = MontaListagem("Listagem Clientes", {{"Código", 60, Alinhamento::Direita, "CODIGO"},
                                                         {"Nome", 250, Alinhamento::Esquerda, "NOME"},
                                                         {"Cliente desde", 90, Alinhamento::Esquerda, "DESDE"},
                                                         {"Limite", 100, Alinhamento::Direita, "LIMITE"}});
  Dados d;
  d.Tabela("principal", q);
  for (int vez = 0; vez < 2; ++vez) {  // a second run reads the query again from the start
    const Documento doc = Gera(l.modelo, d);
    ASSERT_EQ(doc.QtePaginas(), 1);
    EXPECT_TRUE(doc.PaginaContem(0, "MERCADO CENTRAL"));
    EXPECT_TRUE(doc.PaginaContem(0, "09/12/2025"));
    EXPECT_TRUE(doc.PaginaContem(0, "1500,5"));
    EXPECT_FALSE(doc.PaginaContem(0, "DROP"));
  }
}

TEST_F(Janela, DesignsKeptInTheDatabaseRunAsWritten) {
  auto c = db::Connection::Create(":memory:");
  c->Execute("CREATE TABLE TALVO.MODELO_RELATORIO (NOME VARCHAR2(60), MODELO CLOB)");
  db::Params p{{"nome", db::Value("PEDIDOS_CLIENTE")}, {"modelo", db::Value(report_exemplo::kModeloPedidos)}};
  c->Execute("INSERT INTO TALVO.MODELO_RELATORIO (NOME, MODELO) VALUES (:nome, :modelo)", p);
  FonteConsulta q(*c, "SELECT MODELO FROM TALVO.MODELO_RELATORIO WHERE NOME = :nome",
                  {{"nome", db::Value("PEDIDOS_CLIENTE")}});
  ASSERT_TRUE(q.Proxima());
  EXPECT_EQ(q.Campos()[0].tipo, TipoCampo::Memo);
  Relatorio r(Modelo::DeJson(q.Valor(0).AsString()));
  report_exemplo::Pedidos dados(2, 1, 2);
  dados.Liga(r.dados);
  EXPECT_EQ(r.Prepara().QtePaginas(), 2);
  EXPECT_TRUE(r.Paginas().PaginaContem(1, "CLIENTE 2 CARNES LTDA"));
}

TEST_F(Janela, TheAfterPrintStepRunsOnlyOncePagesWentToThePrinter) {
  report_exemplo::Pedidos dados(2, 1, 1);
  Relatorio r(Modelo::DeJson(report_exemplo::kModeloPedidos));
  dados.Liga(r.dados);
  int depois = 0;
  r.AposImprimir = [&] { ++depois; };
  bool falha = false;
  DefineImpressao([&](const Documento&, const std::string&, int) {
    if (falha) throw ErroRelatorio("Impressora desligada.");
  });

  // Looked at, not printed; written to a file: nothing went to the printer.
  DefineExibicaoPreview([](JanelaPreview&) {});
  r.Visualiza();
  QTemporaryDir dir;
  r.ExportaPdf(dir.filePath(QStringLiteral("r.pdf")).toStdString());
  EXPECT_EQ(depois, 0);

  DefineExibicaoPreview([](JanelaPreview& j) { j.BotaoImprimir()->click(); });
  r.Visualiza();
  EXPECT_EQ(depois, 1) << "the preview's print button";
  r.Imprime();
  EXPECT_EQ(depois, 2);

  falha = true;
  EXPECT_THROW(r.Imprime(), ErroRelatorio);
  EXPECT_EQ(depois, 2) << "a print that failed";
}

}  // namespace
}  // namespace report
