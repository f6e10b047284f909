// The print dialogs: guarded preview and print buttons, the spreadsheet and
// PDF exports of TF_Print_Form5 and the export dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "foundation/C_Print_Form.h"
#include "foundation/C_Print_Form5.h"
#include "foundation/U_RelatorioExportar.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/tests/print/PrintTestSupport.h"
#include "platform/office/Pdf.h"
#include "platform/report/FonteDataSet.h"

namespace printtest {
namespace {

// A report screen of each family whose preview button runs `relatorio`.
template <class Base>
class TF_RelatorioTeste : public Base {
public:
  explicit TF_RelatorioTeste(ui::Component* owner) : Base(owner, "F_RelatorioTeste") {
    this->B_Visualiza->OnClick = [this](ui::Component*) { relatorio(); };
    this->B_Imprime->OnClick = [this](ui::Component*) { relatorio(); };
  }
  std::function<void()> relatorio;
};

template <class Base>
class BotoesProtegidos : public ScreenTest {};
using Familias = ::testing::Types<TF_Print_Form, TF_Print_Form5>;
TYPED_TEST_SUITE(BotoesProtegidos, Familias);

TYPED_TEST(BotoesProtegidos, ASecondClickWhileAReportRunsIsIgnoredAndAFailureFreesTheButtons) {
  auto* f = ui::Form::Create<TF_RelatorioTeste<TypeParam>>(this->app.get());
  auto* nome = new ui::Edit(f, "E_Nome");
  f->SetActiveControl(nome);
  int execucoes = 0;
  f->relatorio = [&] {
    ++execucoes;
    EXPECT_EQ(f->ActiveControl(), nullptr);  // the edit gave up its text first
    EXPECT_TRUE(f->Ocupado());
    // The user clicks again, on either button, while the preview is open.
    static_cast<QToolButton*>(f->B_Visualiza)->click();
    static_cast<QToolButton*>(f->B_Imprime)->click();
  };
  static_cast<QToolButton*>(f->B_Visualiza)->click();
  EXPECT_EQ(execucoes, 1);
  EXPECT_FALSE(f->Ocupado());

  // A report that fails goes to the error handler and leaves the buttons free.
  std::vector<std::string> erros;
  this->app->SetOnException([&](ui::Component*, const std::exception& e) { erros.push_back(e.what()); });
  f->relatorio = [&] { ++execucoes; throw std::runtime_error("sem impressora"); };
  static_cast<QToolButton*>(f->B_Imprime)->click();
  EXPECT_EQ(erros, std::vector<std::string>{"sem impressora"});
  EXPECT_FALSE(f->Ocupado());
  f->relatorio = [&] { ++execucoes; };
  static_cast<QToolButton*>(f->B_Visualiza)->click();
  EXPECT_EQ(execucoes, 3);
  ui::Free(f);
}

class Exportacao : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    PreencheClientes(clientes);
    InterfaceArquivos i;
    i.desktop = [this](const std::string& verbo, const std::string& arquivo) {
      abertos.push_back(verbo + " " + arquivo);
      return desktopFunciona;
    };
    anterior = DefineInterfaceArquivos(i);
    form = ui::Form::Create<TF_Print_Form5>(app.get());
  }
  void TearDown() override {
    ui::Free(form);
    DefineInterfaceArquivos(anterior);
    ScreenTest::TearDown();
  }
  std::string Caminho(const char* nome) const { return dir.filePath(QString::fromUtf8(nome)).toStdString(); }
  static bool TemUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

  QTemporaryDir dir;
  db::MemTable clientes;
  TF_Print_Form5* form = nullptr;
  InterfaceArquivos anterior;
  std::vector<std::string> abertos;
  bool desktopFunciona = true;
};

const char* const kConcluida = "Exportação concluída! \r\nDeseja visualizar a planilha?";
const char* const kConcluidaTitulo = ".:: Processo Concluído ::.";

TEST_F(Exportacao, ADatasetGoesToASheetOfDisplayNamesWithDatesAsDateCells) {
  if (!TemUnzip()) GTEST_SKIP() << "unzip is not installed";
  clientes.Next();  // the cursor is not at the first record
  const std::string arquivo = Caminho("clientes.xlsx");
  messages->ExpectBox(kConcluida, kConcluidaTitulo, ui::IDNO);
  form->exportar_excel2(clientes, arquivo);
  EXPECT_TRUE(abertos.empty());
  EXPECT_EQ(clientes.FieldByName("CODIGO").AsInteger(), 2);  // cursor put back

  const QString xlsx = QString::fromStdString(arquivo);
  EXPECT_TRUE(ParteXlsx(xlsx, QStringLiteral("xl/workbook.xml")).contains(QString::fromUtf8("<sheet name=\"Relatório\"")));
  const auto c = CelulasXlsx(xlsx);
  const auto formatos = FormatosXlsx(xlsx);
  auto formato = [&](const char* ref) {
    return formatos.at(static_cast<size_t>(c.at(QString::fromLatin1(ref)).estilo.toInt()));
  };
  const QStringList cabecalho = {QString::fromUtf8("Código"), QString::fromUtf8("Razão social"),
                                 QString::fromUtf8("Limite de crédito"), QStringLiteral("CADASTRO"),
                                 QStringLiteral("CNPJ"), QStringLiteral("VISITA")};
  for (int i = 0; i < cabecalho.size(); ++i)
    EXPECT_EQ(c.at(QChar('A' + i) + QStringLiteral("1")).valor, cabecalho[i]);
  // Three records from the first one, whatever the cursor's position.
  EXPECT_EQ(c.at(QStringLiteral("A2")).valor, QStringLiteral("1"));
  EXPECT_EQ(c.at(QStringLiteral("A4")).valor, QStringLiteral("3"));
  EXPECT_EQ(c.count(QStringLiteral("A5")), 0u);
  EXPECT_EQ(c.at(QStringLiteral("C3")).tipo, QString());  // a number, not "2.001,00"
  EXPECT_EQ(c.at(QStringLiteral("C3")).valor, QStringLiteral("2001"));
  EXPECT_EQ(c.at(QStringLiteral("D2")).tipo, QString());
  EXPECT_EQ(c.at(QStringLiteral("D2")).valor.toDouble(), db::EncodeDate(2026, 3, 1));
  EXPECT_EQ(formato("D2"), QStringLiteral("dd/mm/yyyy"));
  EXPECT_EQ(formato("F2"), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
  EXPECT_EQ(c.at(QStringLiteral("E2")).tipo, QStringLiteral("s"));
  EXPECT_EQ(c.at(QStringLiteral("E2")).valor, QStringLiteral("01234567000191"));
}

TEST_F(Exportacao, YesOpensTheSheetAndWithoutASpreadsheetProgramWarnsAndKeepsIt) {
  const std::string arquivo = Caminho("abre.xlsx");
  messages->ExpectBox(kConcluida, kConcluidaTitulo, ui::IDYES);
  form->exportar_excel2(clientes, arquivo);
  EXPECT_EQ(abertos, std::vector<std::string>{"open " + arquivo});

  desktopFunciona = false;
  messages->ExpectBox(kConcluida, kConcluidaTitulo, ui::IDYES);
  messages->ExpectBox("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                      "Verifique se algum destes softwares estão instalado!",
                      ".:: Advertência ::.");
  form->exportar_excel2(clientes, arquivo);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(arquivo)));
}

TEST_F(Exportacao, AFileThatCannotBeWrittenGivesTheGenerationMessage) {
  messages->ExpectDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                      ui::mtInformation, ui::mbOK);
  form->exportar_excel2(clientes, Caminho("nao/existe/x.xlsx"));
  EXPECT_TRUE(abertos.empty());
}

TEST_F(Exportacao, TheColumnExportTakesTheFirstColumnsAndAsksBeforeReplacing) {
  if (!TemUnzip()) GTEST_SKIP() << "unzip is not installed";
  const std::string arquivo = Caminho("colunas.xlsx");
  messages->ExpectDlg("Relatório exportado com sucesso", ui::mtInformation, ui::mbOK);
  form->exportar_excel(clientes, arquivo, 2);
  auto c = CelulasXlsx(QString::fromStdString(arquivo));
  EXPECT_EQ(c.at(QStringLiteral("B1")).valor, QString::fromUtf8("Razão social"));
  EXPECT_EQ(c.count(QStringLiteral("C1")), 0u);

  // An existing file: No leaves it as it was; Yes replaces it (0: every column).
  const QByteArray antes = [&] { QFile f(QString::fromStdString(arquivo)); f.open(QIODevice::ReadOnly); return f.readAll(); }();
  const char* pergunta = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
  messages->ExpectDlg(pergunta, ui::mtWarning, ui::mbYesNo, ui::mrNo);
  form->exportar_excel(clientes, arquivo, 0);
  QFile f(QString::fromStdString(arquivo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), antes);
  f.close();
  messages->ExpectDlg(pergunta, ui::mtWarning, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Relatório exportado com sucesso", ui::mtInformation, ui::mbOK);
  form->exportar_excel(clientes, arquivo, 0);
  c = CelulasXlsx(QString::fromStdString(arquivo));
  EXPECT_EQ(c.at(QStringLiteral("F1")).valor, QStringLiteral("VISITA"));
  EXPECT_EQ(c.at(QStringLiteral("E2")).valor, QStringLiteral("01234567000191"));  // leading zero kept
}

TEST_F(Exportacao, TheExportDialogWritesAPdfOrASheetToThePathTyped) {
  report::Relatorio rel(ModeloSimples());
  report::FonteDataSet fonte(clientes);
  rel.dados.Tabela("principal", fonte);

  struct Caso {
    std::string forma, digitado, gravado;
  };
  const std::vector<Caso> casos = {
      {"PDF", Caminho("relatorio"), Caminho("relatorio.pdf")},
      {"PDF", Caminho("outro.PDF"), Caminho("outro.PDF")},
      {"Excel", Caminho("planilha.xlsx"), Caminho("planilha.xlsx")},
  };
  for (const Caso& caso : casos) {
    dialogs->On("TF_RelatorioExportar", [&](ui::Form& d) {
      auto& e = dynamic_cast<TF_RelatorioExportar&>(d);
      EXPECT_EQ(e.cxComboFormaExportar->Text(), "Excel");  // chosen when shown
      EXPECT_FALSE(e.b_imprime->isVisibleTo(&e));
      EXPECT_EQ(e.B_Localiza->Caption(), "&Salvar");
      e.cxComboFormaExportar->SetItemIndex(caso.forma == "PDF" ? 1 : 0);
      e.caminho->SetText(caso.digitado);
      e.B_Localiza->Click();
      return ui::mrOk;
    });
    if (caso.forma == "PDF") messages->ExpectDlg("Relatório exportado com sucesso", ui::mtInformation, ui::mbOK);
    else messages->ExpectBox(kConcluida, kConcluidaTitulo, ui::IDNO);
    form->exportar_relatorio(&clientes, &rel, 0);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(caso.gravado))) << caso.gravado;
  }
  EXPECT_EQ(office::QtePaginasPdf(Caminho("relatorio.pdf")), 1);
  EXPECT_EQ(dialogs->Count("TF_RelatorioExportar"), 3);
}

TEST_F(Exportacao, TheExportDialogAsksForAPathAndTakesTheChosenFile) {
  auto* e = ui::Form::Create<TF_RelatorioExportar>(app.get());
  ASSERT_NE(e->FormaImpressao(), nullptr);
  e->Q_Registro = &clientes;
  messages->ExpectDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", ui::mtInformation,
                      ui::mbOK);
  e->Show();
  e->B_Localiza->Click();
  EXPECT_EQ(e->ActiveControl(), e->caminho);

  // The save dialog: a name typed without extension gets ".xlsx"; Cancel keeps the path.
  auto anteriorDialogo = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    static_cast<ui::SaveDialog&>(d).FileName = Caminho("escolhido");
    return true;
  });
  e->b_arquivo->Click();
  EXPECT_EQ(e->caminho->Text(), Caminho("escolhido.xlsx"));
  ui::DefineExecucaoDialogo([](ui::CommonDialog&) { return false; });
  e->b_arquivo->Click();
  EXPECT_EQ(e->caminho->Text(), Caminho("escolhido.xlsx"));
  ui::DefineExecucaoDialogo(anteriorDialogo);
  e->Close();
  ui::Free(e);
}

TEST_F(Exportacao, PdfExportAsksBeforeReplacingAnExistingFile) {
  report::Relatorio rel(ModeloSimples());
  report::FonteDataSet fonte(clientes);
  rel.dados.Tabela("principal", fonte);
  const std::string arquivo = Caminho("existente.pdf");
  {
    QFile f(QString::fromStdString(arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  const char* pergunta = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
  messages->ExpectDlg(pergunta, ui::mtWarning, ui::mbYesNo, ui::mrNo);
  form->exportar_pdf(rel, arquivo);
  QFile f(QString::fromStdString(arquivo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("antigo"));
  f.close();
  messages->ExpectDlg(pergunta, ui::mtWarning, ui::mbYesNo, ui::mrYes);
  messages->ExpectDlg("Relatório exportado com sucesso", ui::mtInformation, ui::mbOK);
  form->exportar_pdf(rel, arquivo);
  EXPECT_EQ(office::QtePaginasPdf(arquivo), 1);
}

}  // namespace
}  // namespace printtest
