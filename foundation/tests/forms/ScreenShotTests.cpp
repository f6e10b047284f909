// Renders a screen built on TF_Single_Form5 offscreen and keeps the picture
// in docs/screens for review.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include "foundation/C_Form5.h"
#include "foundation/tests/forms/FormTestSupport.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Screenshot.h"

namespace formtest {
namespace {

class TF_ConferenciaCarga : public TF_Single_Form5 {
public:
  explicit TF_ConferenciaCarga(ui::Component* owner) : TF_Single_Form5(owner, "F_ConferenciaCarga") {
    SetCaption("Conferência de Carga");
    SetClientSize(520, 300);
    B_Confere = AddToolButton(*this, ToolBar1, "B_Confere", "&Conferir", "Confere a carga do romaneio", true);
    PlaceBefore(B_Confere, B_Sair);
    auto* l1 = new ui::Label(this, "Label1");
    l1->SetCaption("Romaneio");
    l1->SetBounds(12, 58, 80, 16);
    E_Romaneio = new ui::DBEdit(this, "E_Romaneio");
    E_Romaneio->SetBounds(100, 56, 100, 21);
    E_Romaneio->SetField(std::make_shared<FakeField>("10452"));
    auto* l2 = new ui::Label(this, "Label2");
    l2->SetCaption("Cliente");
    l2->SetBounds(12, 88, 80, 16);
    E_Cliente = new ui::DBEdit(this, "E_Cliente");
    E_Cliente->SetBounds(100, 86, 300, 21);
    E_Cliente->SetField(std::make_shared<FakeField>("FRIGORÍFICO EXEMPLO LTDA"));
    auto* l3 = new ui::Label(this, "Label3");
    l3->SetCaption("Peso líquido");
    l3->SetBounds(12, 118, 80, 16);
    E_Peso = new ui::NumberEdit(this, "E_Peso");
    E_Peso->SetDecimalPlaces(3);
    E_Peso->SetValue(18250.5);
    E_Peso->SetBounds(100, 116, 120, 21);
    auto* l4 = new ui::Label(this, "Label4");
    l4->SetCaption("Observação");
    l4->SetBounds(12, 148, 80, 16);
    M_Obs = new ui::Memo(this, "M_Obs");
    M_Obs->SetBounds(100, 146, 400, 90);
    M_Obs->SetText("Carga conferida na expedição.\nLacres 0012 e 0013.");
  }
  ui::SpeedButton* B_Confere;
  ui::DBEdit* E_Romaneio;
  ui::DBEdit* E_Cliente;
  ui::NumberEdit* E_Peso;
  ui::Memo* M_Obs;
};

using ScreenShotTest = ScreenTest;

TEST_F(ScreenShotTest, SingleForm5DescendantRendersToDocsScreens) {
  auto* f = ui::Form::Create<TF_ConferenciaCarga>(app.get());
  f->Show();
  ui::Application::ProcessMessages();
  // no blinking text cursor in the picture
  if (QWidget* w = f->focusWidget()) w->clearFocus();
  // The committed picture is rewritten only on request; a normal run leaves the tree clean.
  const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                               ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_Single_Form5.png"
                               : ui::ReviewShotPath("TF_Single_Form5");
  ASSERT_TRUE(ui::GrabToPng(f, path));
  QImage shot(QString::fromStdString(path));
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.width(), f->width() * shot.devicePixelRatio());
  // the tool-bar frame is white above the fields
  EXPECT_EQ(shot.pixelColor(shot.width() - 3, 2), QColor(Qt::white));
  EXPECT_LT(f->B_Confere->Left(), f->B_Sair->Left());
  f->Close();
  ui::Free(f);
}

}  // namespace
}  // namespace formtest
