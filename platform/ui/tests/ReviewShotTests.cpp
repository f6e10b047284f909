// Renders a screen in the shape of the base forms (white tool-bar frame,
// flat bold navy buttons, fields, page control, status bar) for review; the
// picture lands in the test's screenshots folder.
#include <QFile>
#include <QImage>
#include <QTabBar>

#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

class TF_Review : public Form {
public:
  explicit TF_Review(Component* owner) : Form(owner, "F_Review") {
    SetCaption("Cadastro de Exemplo");
    SetClientSize(520, 300);
    auto* panel = new Panel(this, "Panel_ToolBar");
    panel->SetBevelOuter(BevelKind::None);
    panel->SetColor(Qt::white);
    panel->SetHeight(37);
    panel->SetAlign(Align::Top);
    auto* strip = new Panel(this, "Panel_TopToolBar", panel);
    strip->SetBevelOuter(BevelKind::None);
    strip->SetHeight(5);
    strip->SetAlign(Align::Top);
    auto* bevel = new Bevel(this, "Bevel_Panel", panel);
    bevel->SetShape(Bevel::Shape::BottomLine);
    bevel->SetHeight(2);
    bevel->SetAlign(Align::Bottom);
    bar = new ToolBar(this, "ToolBar1", panel);
    bar->SetColor(Qt::white);
    bar->SetAlign(Align::Client);
    for (auto [name, caption, hint] : {std::tuple{"B_Novo", "&Novo", "Cria um novo registro"},
                                       std::tuple{"B_Grava", "&Grava", "Grava e fecha a tela"},
                                       std::tuple{"B_Sair", "&Sair", "Fechar a tela"}}) {
      auto* b = new SpeedButton(this, name, bar);
      b->SetCaption(caption);
      b->SetHint(hint);
    }
    auto* pc = new PageControl(this, "PageControl1");
    pc->SetAlign(Align::Client);
    auto* geral = new TabSheet(this, "TS_Geral", pc);
    geral->SetCaption("Geral");
    new TabSheet(this, "TS_Itens", pc);
    Find<TabSheet>("TS_Itens")->SetCaption("Itens");
    auto* l1 = new Label(this, "Label1", geral);
    l1->SetCaption("Cliente");
    l1->SetBounds(10, 12, 60, 16);
    auto* e1 = new DBEdit(this, "DBEdit1", geral);
    e1->SetBounds(80, 10, 200, 21);
    e1->SetField(std::make_shared<FakeField>("FRIGORÍFICO EXEMPLO LTDA"));
    auto* l2 = new Label(this, "Label2", geral);
    l2->SetCaption("Valor");
    l2->SetBounds(10, 42, 60, 16);
    auto* v = new CurrencyEdit(this, "E_Valor", geral);
    v->SetBounds(80, 40, 100, 21);
    v->SetValue(15234.5);
    auto* d = new DateEdit(this, "E_Data", geral);
    d->SetBounds(190, 40, 110, 21);
    d->SetDate(db::EncodeDate(2026, 12, 17));
    auto* ro = new DBEdit(this, "DBEdit2", geral);
    ro->SetBounds(80, 70, 200, 21);
    auto f = std::make_shared<FakeField>("somente leitura");
    f->readOnly = true;
    ro->SetField(f);
    auto* rg = new RadioGroup(this, "RG_Tipo", geral);
    rg->SetCaption("Tipo");
    rg->SetItems({"Física", "Jurídica"});
    rg->SetItemIndex(1);
    rg->SetBounds(300, 5, 180, 70);
    auto* cb = new CheckBox(this, "CB_Ativo", geral);
    cb->SetCaption("Ativo");
    cb->SetBounds(300, 85, 100, 20);
    cb->SetChecked(true);
    auto* status = new StatusBar(this, "StatusBar1");
    status->SetPanels({200, 100});
    status->SetPanelText(0, "Usuário: TALVO");
    status->SetPanelText(1, "Empresa: 1");
  }
  ToolBar* bar;
};

TEST_F(UiTest, ToolBarFrameScreenRendersForReview) {
  auto* f = app->CreateForm<TF_Review>();
  std::string path = SaveReviewShot(f, "TF_Review");
  ASSERT_FALSE(path.empty());
  QImage img(QString::fromStdString(path));
  ASSERT_FALSE(img.isNull());
  // The buttons stand side by side from the left of the bar.
  auto* novo = f->Find<SpeedButton>("B_Novo");
  auto* grava = f->Find<SpeedButton>("B_Grava");
  EXPECT_EQ(novo->Left(), 0);
  EXPECT_EQ(grava->Left(), novo->Width());
  EXPECT_TRUE(novo->font().bold());
  EXPECT_EQ(novo->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
}

// A form never shown, pictured once per page: each picture's tab bar is as wide
// as the one tab it shows, whatever tab an earlier picture showed, also on a
// page control inside a page that was hidden before.
TEST_F(UiTest, APictureShowsTheWholeCaptionOfTheTabItShows) {
  auto* f = app->CreateForm<TF_Review>();
  auto* pc = f->Find<PageControl>("PageControl1");
  auto* itens = f->Find<TabSheet>("TS_Itens");
  auto* interno = new PageControl(f, "PageControl2", itens);
  interno->SetBounds(4, 4, 480, 200);
  interno->setUsesScrollButtons(false);
  auto* credito = new TabSheet(f, "TS_Credito", interno);
  credito->SetCaption("Crédito");
  auto* tributo = new TabSheet(f, "TS_Tributo", interno);
  tributo->SetCaption("Tributo");
  f->Find<TabSheet>("TS_Geral")->SetCaption("Itaú");
  itens->SetCaption("Banco do Brasil - Tributos e Impostos");
  for (TabSheet* t : {f->Find<TabSheet>("TS_Geral"), itens, f->Find<TabSheet>("TS_Geral"), itens}) {
    for (int i = 0; i < pc->PageCount(); ++i) pc->Page(i)->SetTabVisible(pc->Page(i) == t);
    pc->SetActivePage(t);
    if (t == itens) {
      credito->SetTabVisible(false);
      interno->SetActivePage(tributo);
      // Renamed, then shown again as it was: the caption must still count.
      tributo->SetCaption(tributo->Caption() + " e Impostos");
      tributo->SetTabVisible(true);
    }
    ASSERT_FALSE(GrabImage(f).isNull());
    for (PageControl* p : {pc, interno}) {
      if (p == interno && t != itens) continue;
      TabSheet* a = p->ActivePage();
      EXPECT_EQ(p->tabBar()->width(), p->tabBar()->sizeHint().width()) << a->Caption();
      EXPECT_GE(p->tabBar()->width(), p->tabBar()->tabRect(a->PageIndex()).right()) << a->Caption();
    }
  }
}

}  // namespace
}  // namespace uitest
