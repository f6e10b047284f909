#include "foundation/U_TALVO.h"
#include "foundation/tests/TestSession.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace {

// A group box holding a panel with three check boxes.
struct Tela {
  ui::Form* form;
  ui::GroupBox* grupo;
  ui::CheckBox* a;
  ui::CheckBox* b;
  ui::CheckBox* c;
  Tela() {
    form = new ui::Form(nullptr, "F_Preferencias");
    grupo = new ui::GroupBox(form, "GB_Opcoes", form);
    auto* painel = new ui::Panel(form, "Panel1", grupo->Widget());
    a = new ui::CheckBox(form, "CB_A", painel->Widget());
    b = new ui::CheckBox(form, "CB_B", painel->Widget());
    c = new ui::CheckBox(form, "CB_C", grupo->Widget());
  }
  ~Tela() { ui::Free(form); }
};

}  // namespace

class Preferencias : public TestSession {
protected:
  void SetUp() override {
    TestSession::SetUp();
    session->CreateUser("clerk", "pw");
    session->Login("clerk", "pw");
  }
};

TEST_F(Preferencias, ChecksInsideNestedContainersAreStoredAndRestored) {
  Tela t;
  t.a->SetChecked(true);
  t.c->SetChecked(true);
  GravaPreferenciasUsuario("F_Preferencias", t.grupo);
  t.b->SetChecked(true);  // changed once more, then stored again: one row, new value
  GravaPreferenciasUsuario("F_Preferencias", t.grupo);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.PREFERENCIA_USUARIO WHERE USERNAME = 'CLERK'"), 1);

  Tela outra;
  LePreferenciasUsuario("F_Preferencias", outra.grupo);
  EXPECT_TRUE(outra.a->Checked());
  EXPECT_TRUE(outra.b->Checked());
  EXPECT_TRUE(outra.c->Checked());
}

TEST_F(Preferencias, NothingStoredOrUnreadableValuesLeaveBoxesAsTheyAre) {
  Tela t;
  t.b->SetChecked(true);
  LePreferenciasUsuario("F_Nada", t.grupo);
  EXPECT_FALSE(t.a->Checked());
  EXPECT_TRUE(t.b->Checked());
  LeMarcacoesIni(t.grupo, "[CB_A]\r\nChecked=talvez\r\n[cb_b]\r\nChecked=False\r\n");
  EXPECT_FALSE(t.a->Checked()) << "not a Boolean: unchanged";
  EXPECT_FALSE(t.b->Checked());
}

TEST_F(Preferencias, EachUserHasItsOwnRow) {
  Tela t;
  t.a->SetChecked(true);
  GravaPreferenciasUsuario("F_Preferencias", t.grupo);
  session->CreateUser("outro", "pw");
  session->Login("outro", "pw");
  Tela deOutro;
  LePreferenciasUsuario("F_Preferencias", deOutro.grupo);
  EXPECT_FALSE(deOutro.a->Checked());
}
