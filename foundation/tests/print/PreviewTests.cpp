// The report preview: page buttons, the page edit and its keys, zoom, the
// print button, and a picture of the window for review.
#include <gtest/gtest.h>

#include <QImage>

#include "foundation/C_Print_Form5.h"
#include "foundation/U_Listagem5.h"
#include "foundation/U_Preview.h"
#include "foundation/tests/print/PrintTestSupport.h"
#include "platform/report/FonteDataSet.h"
#include "platform/ui/Screenshot.h"

namespace printtest {
namespace {

class PreviewTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    PreencheClientes(clientes, 6);
    rel.modelo = ModeloSimples(100);  // two rows a page: three pages
    rel.dados.Tabela("principal", fonte);
    form = ui::Form::Create<TF_Print_Form5>(app.get());
  }
  void TearDown() override {
    ui::Free(form);
    ScreenTest::TearDown();
  }
  db::MemTable clientes;
  report::FonteDataSet fonte{clientes};
  report::Relatorio rel;
  TF_Print_Form5* form = nullptr;
};

TEST_F(PreviewTest, PageButtonsAndThePageEditMoveThroughThePages) {
  int vezes = 0;
  dialogs->On("TF_Preview", [&](ui::Form& f) {
    ++vezes;
    auto& p = dynamic_cast<TF_Preview&>(f);
    EXPECT_EQ(p.Caption(), "Visualização");
    EXPECT_EQ(p.L_Status->Caption(), "Página 1 de 3");
    EXPECT_EQ(p.NumEdit1->Value(), 1);
    EXPECT_EQ(p.DezeziComboBox1->Text(), "Largura da Página");
    EXPECT_FALSE(p.Executado());

    struct Passo {
      ui::SpeedButton* botao;
      int pagina;
    };
    for (const Passo& passo : std::vector<Passo>{{p.SpeedButton6, 3}, {p.SpeedButton4, 2}, {p.SpeedButton3, 1},
                                                 {p.SpeedButton4, 1}, {p.SpeedButton5, 2}}) {
      passo.botao->Click();
      EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), passo.pagina) << passo.botao->Name();
      EXPECT_EQ(p.NumEdit1->Value(), passo.pagina);
      EXPECT_EQ(p.L_Status->Caption(), "Página " + std::to_string(passo.pagina) + " de 3");
    }

    p.Irparapgina1->Click();
    EXPECT_EQ(p.ActiveControl(), p.NumEdit1);
    EXPECT_TRUE(p.Executado());
    p.NumEdit1->setText(QStringLiteral("3"));
    p.SendKey(Qt::Key_Return);
    EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
    p.NumEdit1->setText(QStringLiteral("9"));  // past the end: the last page
    p.SendKey(Qt::Key_Return);
    EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
    p.SendKey(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 1);
    p.SendKey(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
    return ui::mrCancel;
  });
  form->Preview(form, rel);
  EXPECT_EQ(vezes, 1);
}

TEST_F(PreviewTest, PageKeysScrollThenTurnThePageAndTheLastPageStays) {
  dialogs->On("TF_Preview", [&](ui::Form& f) -> int {
    auto& p = dynamic_cast<TF_Preview&>(f);
    p.SetActiveControl(p.NumEdit1);
    EXPECT_FALSE(p.ppViewer1->NaBase()) << "a page at its width is taller than the window";
    int teclas = 0;
    while (p.ppViewer1->AbsolutePageNo() == 1 && teclas < 200) {
      p.SendKey(Qt::Key_PageDown);
      ++teclas;
    }
    EXPECT_GT(teclas, 1);  // it scrolled before it turned
    EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 2);
    EXPECT_TRUE(p.ppViewer1->NoTopo());
    p.SendKey(Qt::Key_PageUp);  // at the top: the prior page, at its bottom
    EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 1);
    EXPECT_TRUE(p.ppViewer1->NaBase());
    p.SendKey(Qt::Key_Home);
    EXPECT_TRUE(p.ppViewer1->NoTopo());
    p.SendKey(Qt::Key_Down);
    EXPECT_FALSE(p.ppViewer1->NoTopo());

    p.SendKey(Qt::Key_End, Qt::ControlModifier);
    p.SendKey(Qt::Key_End);
    EXPECT_TRUE(p.ppViewer1->NaBase());
    p.SendKey(Qt::Key_PageDown);
    EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
    EXPECT_TRUE(p.ppViewer1->NaBase());
    return ui::mrCancel;
  });
  form->Preview(form, rel);
}

TEST_F(PreviewTest, ZoomEntriesAndThePrintButton) {
  std::vector<int> impressos;
  auto anterior = report::DefineImpressao(
      [&](const report::Documento& d, const std::string&, int) { impressos.push_back(d.QtePaginas()); });
  dialogs->On("TF_Preview", [&](ui::Form& f) {
    auto& p = dynamic_cast<TF_Preview&>(f);
    struct Caso {
      int entrada;
      TppViewer::Zoom zoom;
      double dpi;  // 0: fits the window
    };
    for (const Caso& c : std::vector<Caso>{{2, TppViewer::Zoom::Percentage, 96},
                                           {5, TppViewer::Zoom::Percentage, 48},
                                           {8, TppViewer::Zoom::Percentage, 144},
                                           {1, TppViewer::Zoom::WholePage, 0},
                                           {0, TppViewer::Zoom::PageWidth, 0}}) {
      p.DezeziComboBox1->SetItemIndex(c.entrada);
      p.DezeziComboBox1Change(p.DezeziComboBox1);
      EXPECT_EQ(p.ppViewer1->ZoomSetting(), c.zoom) << c.entrada;
      if (c.dpi > 0) {
        EXPECT_DOUBLE_EQ(p.ppViewer1->Escala(), c.dpi) << c.entrada;
      }
      EXPECT_EQ(p.ActiveControl(), p.NumEdit1);
    }
    p.DezeziComboBox1->SetItemIndex(1);
    p.DezeziComboBox1Change(p.DezeziComboBox1);
    const double inteira = p.ppViewer1->Escala();
    p.DezeziComboBox1->SetItemIndex(0);
    p.DezeziComboBox1Change(p.DezeziComboBox1);
    EXPECT_GT(p.ppViewer1->Escala(), inteira);  // a page's width is less than its height

    p.Imprime1->Click();
    return ui::mrCancel;
  });
  form->Preview(form, rel);
  report::DefineImpressao(anterior);
  EXPECT_EQ(impressos, std::vector<int>{3});
}

TEST_F(PreviewTest, AReportThatCannotBeLaidOutReachesTheCallerAndTheWindowGoes) {
  rel.modelo.detalhe.elementos.at(0).campo = "SEM_CAMPO";
  const int antes = app->ComponentCount();
  EXPECT_THROW(form->Preview(form, rel), report::ErroRelatorio);
  EXPECT_EQ(app->ComponentCount(), antes);
  EXPECT_EQ(dialogs->Count("TF_Preview"), 0);
}

TEST_F(PreviewTest, WindowPictureForReview) {
  db::MemTable muitos;
  PreencheClientes(muitos, 40);
  GradeFalsa g(&muitos);
  g.Coluna("Código", "CODIGO", 60).Coluna("Razão social", "NOME", 260).Coluna("Limite de crédito", "LIMITE", 120);
  g.Coluna("Cadastro", "CADASTRO", 90).Coluna("CNPJ", "CNPJ", 130);
  auto anteriorLogo = DefineFonteLogotipo([] {
    auto logo = std::make_unique<QImage>(140, 48, QImage::Format_RGB32);
    logo->fill(QColor(0x8B, 0x1A, 0x1A));
    return logo;
  });
  TF_Listagem5 listagem(nullptr);
  listagem.CriaRelatorio(&g);
  listagem.QRLabel1.Caption = "Listagem Clientes";
  listagem.Relatorio.dados.momento = db::EncodeDate(2026, 3, 20) + 0.4;
  const int paginas = listagem.Prepara().QtePaginas();
  DefineFonteLogotipo(anteriorLogo);
  ASSERT_EQ(paginas, 1);
  dialogs->On("TF_Preview", [&](ui::Form& f) {
    auto& p = dynamic_cast<TF_Preview&>(f);
    p.resize(1000, 740);
    ui::Application::ProcessMessages();
    if (QWidget* w = p.focusWidget()) w->clearFocus();
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_Preview.png"
                                 : ui::ReviewShotPath("TF_Preview");
    EXPECT_TRUE(ui::GrabToPng(&p, path));
    const QImage shot(QString::fromStdString(path));
    EXPECT_FALSE(shot.isNull());
    return ui::mrCancel;
  });
  form->Preview(form, listagem.Relatorio);
}

}  // namespace
}  // namespace printtest
