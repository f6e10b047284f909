// Grids of the grid kit as listings and as spreadsheet rows: visible columns
// only, the rows the view holds in its order, values by the field's kind.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include "foundation/FonteGrade.h"
#include "foundation/U_Listagem5.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/tests/print/PrintTestSupport.h"

namespace printtest {
namespace {

class GradeTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    PreencheClientes(clientes, 4);
    fonte.SetDataSet(&clientes);
    form = ui::Form::Create<ui::Form>(app.get(), "F_Lista");
    view = new ui::GridTableView(form, "cxGrid1DBTableView1");
    view->SetDataSource(&fonte);
    for (const char* campo : {"CODIGO", "NOME", "LIMITE", "CADASTRO", "CNPJ"})
      new ui::GridColumn(form, std::string("col") + campo, view, campo);
    form->Find<ui::GridColumn>("colCNPJ")->SetVisible(false);
    form->Find<ui::GridColumn>("colNOME")->SetCaption("Cliente");
    form->Find<ui::GridColumn>("colNOME")->SetWidth(260);
  }
  void TearDown() override {
    ui::Free(form);
    ScreenTest::TearDown();
  }
  db::MemTable clientes;
  db::DataSource fonte;
  ui::Form* form = nullptr;
  ui::GridTableView* view = nullptr;
};

TEST_F(GradeTest, TheViewsRowsInItsOrderWithVisibleColumnsAndKinds) {
  view->Column(0)->SetSortOrder(ui::SortOrder::Descending);
  view->SetFilter([](const ui::GridRecord& r) { return r.Value("CODIGO").AsInteger() != 2; });
  FonteGrade f(*view);
  ASSERT_EQ(f.Campos().size(), 4u);
  EXPECT_EQ(f.Campos()[1].Rotulo(), "Cliente");
  EXPECT_EQ(f.Campos()[2].tipo, report::TipoCampo::Numero);
  EXPECT_EQ(f.Campos()[3].tipo, report::TipoCampo::Data);
  std::vector<int64_t> codigos;
  f.Reinicia();
  while (f.Proxima()) codigos.push_back(f.Valor(0).AsInteger());
  EXPECT_EQ(codigos, (std::vector<int64_t>{4, 3, 1}));
  EXPECT_EQ(clientes.FieldByName("CODIGO").AsInteger(), 1);  // the cursor did not move
}

TEST_F(GradeTest, AGridExportsToTheSheetTheUserChooses) {
  if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) GTEST_SKIP() << "unzip is not installed";
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("grade.xlsx"));
  std::vector<std::string> mensagens;
  InterfaceArquivos i;
  i.escolheArquivo = [&] { return arquivo.toStdString(); };
  i.mensagem = [&](InterfaceArquivos::Tipo, const std::string& t) { mensagens.push_back(t); };
  auto anterior = DefineInterfaceArquivos(i);
  ExportaGridExcel(*view);
  DefineInterfaceArquivos(anterior);
  EXPECT_EQ(mensagens, std::vector<std::string>{"Exportação do grid concluída."});
  const auto c = CelulasXlsx(arquivo);
  EXPECT_EQ(c.at(QStringLiteral("B1")).valor, QStringLiteral("Cliente"));
  EXPECT_EQ(c.count(QStringLiteral("E1")), 0u);  // the hidden column stays out
  EXPECT_EQ(c.at(QStringLiteral("C2")).valor, QStringLiteral("1000.5"));
  EXPECT_EQ(FormatosXlsx(arquivo).at(static_cast<size_t>(c.at(QStringLiteral("D2")).estilo.toInt())),
            QStringLiteral("dd/mm/yyyy"));
}

TEST_F(GradeTest, AListingOfAWideGridTurnsLandscape) {
  for (int i = 0; i < 4; ++i) view->Column(i)->SetWidth(220);
  TF_Listagem5 l(nullptr);
  l.CriaRelatorio(view);
  l.QRLabel1.Caption = "Listagem Clientes";
  const report::Documento& d = l.Prepara();
  ASSERT_EQ(d.QtePaginas(), 1);
  EXPECT_TRUE(d.paisagem);
  EXPECT_TRUE(d.PaginaContem(0, "Cliente"));
  EXPECT_FALSE(d.PaginaContem(0, "01234567000191"));
  // A table view's text column is right-aligned; a data grid's is not.
  EXPECT_EQ(l.Relatorio.modelo.detalhe.elementos.at(1).alinhamento, report::Alinhamento::Direita);
  auto* grade = new ui::DBGrid(form, "DBGrid1");
  grade->SetDataSource(&fonte);
  new ui::GridColumn(form, "gNOME", grade, "NOME");
  TF_Listagem5 l2(nullptr);
  l2.CriaRelatorio(grade);
  EXPECT_EQ(l2.Relatorio.modelo.detalhe.elementos.at(0).alinhamento, report::Alinhamento::Esquerda);
}

TEST_F(GradeTest, TheBrowseScreensPrintButtonOnAGridPreviewsItsListing) {
  int previews = 0;
  auto anterior = report::DefineExibicaoPreview([&](report::JanelaPreview&) { ++previews; });
  ExibeListagem5(view, "Clientes");
  ExibeListagem5(static_cast<const ui::GridView*>(nullptr), "Clientes");
  report::DefineExibicaoPreview(anterior);
  EXPECT_EQ(previews, 1);
}

}  // namespace
}  // namespace printtest
