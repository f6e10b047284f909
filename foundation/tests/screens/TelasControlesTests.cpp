// Screen-control routines: enabling groups of controls (also by tag),
// editable/read-only edits, tool-bar order by tag, focusing a control on a
// hidden tab page, and the exit step before a save.
#include <gtest/gtest.h>

#include <QTableView>
#include <stdexcept>

#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/ScreenTest.h"

using namespace ui;
using ui::testing::FakeField;

namespace {

class TelaTest : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    form = Form::Create<Form>(app.get(), "F_Teste");
    form->SetClientSize(600, 400);
  }
  Form* form = nullptr;
};

// A screen with one of each kind of control, some of them nested.
class PainelCompleto : public TelaTest {
protected:
  void SetUp() override {
    TelaTest::SetUp();
    painel = new Panel(form, "pnlDados");
    edit = new Edit(form, "E_Nome", painel);
    dbedit = new DBEdit(form, "DBE_Codigo", painel);
    dbedit->SetField(std::make_shared<FakeField>("10"));
    memo = new Memo(form, "M_Obs", painel);
    data = new DateEdit(form, "DE_Data", painel);
    valor = new CurrencyEdit(form, "CE_Valor", painel);
    botao = new Button(form, "B_Grava", painel);
    rapido = new SpeedButton(form, "B_Novo", painel);
    check = new CheckBox(form, "CB_Ativo", painel);
    radio = new RadioGroup(form, "RG_Tipo", painel);
    radio->SetItems({"A", "B"});
    combo = new ComboBox(form, "CB_Uf", painel);
    rotulo = new Label(form, "L_Nome", painel);
    paginas = new PageControl(form, "PC_Paginas", painel);
    aba = new TabSheet(form, "TS_Dois", paginas);
    interno = new Panel(form, "pnlInterno", aba);
    editInterno = new Edit(form, "E_Interno", interno);
    botaoInterno = new Button(form, "B_Interno", interno);
  }
  // What the walk changes: read-only for plain edits, enabled for the rest.
  std::vector<bool> Abertos() const {
    return {!edit->ReadOnly(),  !dbedit->ReadOnly(), memo->isEnabled(),  data->isEnabled(),
            valor->isEnabled(), botao->isEnabled(),  rapido->isEnabled(), check->isEnabled(),
            radio->isEnabled(), !editInterno->ReadOnly(), botaoInterno->isEnabled()};
  }
  Panel* painel;
  Edit* edit;
  DBEdit* dbedit;
  Memo* memo;
  DateEdit* data;
  CurrencyEdit* valor;
  Button* botao;
  SpeedButton* rapido;
  CheckBox* check;
  RadioGroup* radio;
  ComboBox* combo;
  Label* rotulo;
  PageControl* paginas;
  TabSheet* aba;
  Panel* interno;
  Edit* editInterno;
  Button* botaoInterno;
};

const std::vector<bool> kTodos(11, true), kNenhum(11, false);

TEST_F(PainelCompleto, HabilitaControlesSwitchesInputControlsAtAnyDepth) {
  HabilitaControles(form, false);
  EXPECT_EQ(Abertos(), kNenhum);
  EXPECT_TRUE(edit->isEnabled()) << "plain edits become read-only, not disabled";
  EXPECT_TRUE(dbedit->isEnabled());
  EXPECT_TRUE(combo->isEnabled()) << "combo boxes are not input controls of this routine";
  EXPECT_TRUE(rotulo->isEnabled());
  EXPECT_TRUE(painel->isEnabled()) << "containers are walked, not disabled";
  EXPECT_TRUE(interno->isEnabled());

  HabilitaControles(painel, true);
  EXPECT_EQ(Abertos(), kTodos);
}

// A grid of the grid kit is an item view; a list box is not a grid.
class GradeTeste : public WidgetControl<QTableView> {
public:
  GradeTeste(Component* owner, std::string_view name, QWidget* parent) : WidgetControl(owner, name, parent) {}
};

TEST_F(PainelCompleto, GridsAreInputControlsListBoxesAreNot) {
  auto* grade = new GradeTeste(form, "Grid1", painel);
  auto* lista = new ListBox(form, "LB_Itens", painel);
  HabilitaControles(form, false);
  EXPECT_FALSE(grade->isEnabled());
  EXPECT_TRUE(lista->isEnabled());
  HabilitaControles(form, true);
  EXPECT_TRUE(grade->isEnabled());
}

TEST_F(PainelCompleto, HabilitaControlesPorTagRestoresExactlyWhatWasOpen) {
  botao->SetEnabled(false);      // disabled before: stays disabled
  editInterno->SetReadOnly(true);  // read-only before: stays read-only
  rapido->Tag = 3;

  HabilitaControlesPorTag(form, false, 7);
  EXPECT_EQ(Abertos(), kNenhum);
  EXPECT_EQ(rapido->Tag, 7) << "an open control is marked with the tag";
  EXPECT_EQ(botao->Tag, 0) << "a closed one is not";

  HabilitaControlesPorTag(form, true, 8);
  EXPECT_EQ(Abertos(), kNenhum) << "another tag opens nothing";

  HabilitaControlesPorTag(form, true, 7);
  std::vector<bool> esperado = kTodos;
  esperado[5] = false;  // botao
  esperado[9] = false;  // editInterno
  EXPECT_EQ(Abertos(), esperado);
}

TEST_F(PainelCompleto, HabilitaControlesPorTagKeepsADataEditOpenWhoseFieldWasClosed) {
  // Read-only only because its dataset is closed: the screen had not locked it.
  auto campo = std::make_shared<FakeField>("1");
  campo->active = false;
  dbedit->SetField(campo);
  ASSERT_TRUE(dbedit->ReadOnly());
  HabilitaControlesPorTag(painel, false, 99);
  campo->active = true;
  HabilitaControlesPorTag(painel, true, 99);
  campo->Scroll("1");
  EXPECT_FALSE(dbedit->ReadOnly());
}

TEST_F(PainelCompleto, TornaEditaveisByFlag) {
  struct Caso {
    int flag;
    bool editavel, botoes;
  } casos[] = {{0, false, false}, {1, true, true}, {2, true, false}, {1, true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.flag);
    TornaEditaveis(form, c.flag);
    for (Control* e : std::vector<Control*>{edit, dbedit, memo, data, editInterno}) {
      SCOPED_TRACE(e->Name());
      EXPECT_EQ(ControleSomenteLeitura(e), !c.editavel);
      EXPECT_TRUE(e->Enabled()) << "read-only, not disabled";
      EXPECT_EQ(e->Widget()->palette().color(QPalette::Active, QPalette::Base),
                c.editavel ? QColor(Qt::white) : ReadOnlyColor());
    }
    EXPECT_EQ(edit->TabStop(), c.editavel);
    EXPECT_TRUE(memo->TabStop()) << "a read-only memo can still be scrolled";
    for (Control* b : std::vector<Control*>{botao, rapido, check, radio, botaoInterno})
      EXPECT_EQ(b->Enabled(), c.botoes) << b->Name();
    EXPECT_FALSE(valor->ReadOnly()) << "a currency edit is not one of the edit classes handled";
  }
}

TEST_F(TelaTest, TornaEditaveisReachesTheOnlyEditOfAPanel) {
  auto* painel = new Panel(form, "pnlAdiantamento");
  auto* e = new DBEdit(form, "DBE_Adiantamento", painel);
  e->SetField(std::make_shared<FakeField>("5"));
  TornaEditaveis(form, 0);
  EXPECT_TRUE(e->ReadOnly());
}

TEST_F(TelaTest, TornaEditavelEnablesADisabledEditButLeavesEnabledAloneWhenLocking) {
  auto* e = new DBEdit(form, "DBE_Adiantamento");
  e->SetField(std::make_shared<FakeField>("5"));
  e->SetEnabled(false);
  TornaEditavelControle(e, false);
  EXPECT_FALSE(e->Enabled());
  EXPECT_TRUE(e->ReadOnly());
  TornaEditavelControle(e, true);
  EXPECT_TRUE(e->Enabled());
  EXPECT_FALSE(e->ReadOnly());
  EXPECT_TRUE(e->TabStop());
}

TEST_F(TelaTest, TabSkipsReadOnlyEditsButReachesReadOnlyMemos) {
  auto* primeiro = new Edit(form, "E_Primeiro");
  auto* travado = new Edit(form, "E_Travado");
  auto* memo = new Memo(form, "M_Obs");
  primeiro->SetBounds(10, 10, 100, 22);
  travado->SetBounds(10, 40, 100, 22);
  memo->SetBounds(10, 70, 200, 60);
  TornaEditavel(travado, 0);
  TornaEditavel(memo, 0);
  form->Show();
  primeiro->SetFocus();
  form->SelectNext();
  EXPECT_EQ(form->ActiveControl(), memo);
}

TEST_F(TelaTest, ReadOnlyComboKeepsItsChoice) {
  auto campo = std::make_shared<FakeField>("SP");
  auto* combo = new DBComboBox(form, "DBCB_Uf");
  combo->SetStyle(ComboStyle::DropDownList);
  combo->SetItems({"PR", "RS", "SP"});
  combo->SetField(campo);
  form->Show();
  combo->SetFocus();
  ASSERT_EQ(combo->ItemIndex(), 2);

  TornaEditavelControle(combo, false);
  EXPECT_TRUE(ControleSomenteLeitura(combo));
  EXPECT_FALSE(combo->TabStop());
  form->SendKey(Qt::Key_Up);
  form->SendKey(Qt::Key_P, Qt::NoModifier, "P");
  EXPECT_EQ(combo->ItemIndex(), 2);

  TornaEditavelControle(combo, true);
  EXPECT_FALSE(ControleSomenteLeitura(combo));
  form->SendKey(Qt::Key_Up);
  EXPECT_EQ(combo->ItemIndex(), 1);
}

TEST_F(TelaTest, ReadOnlyTypedComboTakesNoText) {
  auto campo = std::make_shared<FakeField>("SP");
  auto* combo = new DBComboBox(form, "DBCB_Uf");
  combo->SetItems({"PR", "RS", "SP"});
  combo->SetField(campo);
  form->Show();
  combo->SetFocus();
  TornaEditavelControle(combo, false);
  form->SendKey(Qt::Key_X, Qt::NoModifier, "X");
  EXPECT_EQ(combo->Text(), "SP");
  TornaEditavelControle(combo, true);
  form->SendKey(Qt::Key_X, Qt::NoModifier, "X");
  EXPECT_NE(combo->Text(), "SP");
}

TEST_F(TelaTest, OrganizaBotoesPorTagOrdersByTag) {
  auto* barra = new ToolBar(form, "ToolBar1");
  barra->SetBounds(0, 0, 600, 30);
  auto* b0 = new SpeedButton(form, "B_Zero", barra);
  auto* b2 = new SpeedButton(form, "B_Dois", barra);
  auto* b1 = new SpeedButton(form, "B_Um", barra);
  auto* oculto = new SpeedButton(form, "B_Oculto", barra);
  auto* fora = new SpeedButton(form, "B_Fora", barra);
  for (SpeedButton* b : {b0, b2, b1, oculto, fora}) b->SetWidth(50);
  b0->Tag = 0;
  b2->Tag = 2;
  b1->Tag = 1;
  oculto->Tag = 3;
  oculto->SetVisible(false);
  fora->Tag = 40;

  OrganizaBotoesPorTag(barra);
  EXPECT_EQ(b0->Left(), 0);
  EXPECT_EQ(b1->Left(), 50);
  EXPECT_EQ(b2->Left(), 100);
  EXPECT_LT(b1->Left(), b2->Left());
}

TEST_F(TelaTest, FocaControleOpensTheTabPagesThatHoldIt) {
  auto* externo = new PageControl(form, "PC_Externo");
  externo->SetBounds(0, 0, 500, 300);
  auto* e1 = new TabSheet(form, "TS_E1", externo);
  auto* e2 = new TabSheet(form, "TS_E2", externo);
  new Edit(form, "E_Primeira", e1);
  auto* interno = new PageControl(form, "PC_Interno", e2);
  auto* i1 = new TabSheet(form, "TS_I1", interno);
  auto* i2 = new TabSheet(form, "TS_I2", interno);
  new Edit(form, "E_Outra", i1);
  auto* painel = new Panel(form, "pnl", i2);
  auto* alvo = new Edit(form, "E_Alvo", painel);
  form->Show();
  externo->SetActivePage(e1);
  interno->SetActivePage(i1);

  FocaControle(alvo);
  EXPECT_EQ(externo->ActivePage(), e2);
  EXPECT_EQ(interno->ActivePage(), i2);
  EXPECT_EQ(form->ActiveControl(), alvo);
}

// The exit step of a save: the typed text reaches the field and the exit
// handler runs once; the control has the focus again afterwards.
class SaidaTest : public TelaTest {
protected:
  void SetUp() override {
    TelaTest::SetUp();
    campo = std::make_shared<FakeField>("");
    edicao = new DBEdit(form, "DBE_Peso");
    edicao->SetBounds(10, 10, 100, 22);
    edicao->SetField(campo);
    edicao->OnExit = [this](Component* s) {
      ++saidas;
      remetente = s;
      textoNaSaida = campo->GetText();
    };
    simples = new Edit(form, "E_Simples");
    simples->SetBounds(10, 40, 100, 22);
    simples->OnExit = [this](Component*) { ++saidasSimples; };
    form->Show();
  }
  std::shared_ptr<FakeField> campo;
  DBEdit* edicao;
  Edit* simples;
  int saidas = 0, saidasSimples = 0;
  Component* remetente = nullptr;
  std::string textoNaSaida;
};

TEST_F(SaidaTest, DataEditWritesItsTextAndExitsOnce) {
  for (bool soEdicao : {true, false}) {
    SCOPED_TRACE(soEdicao);
    saidas = 0;
    edicao->SetFocus();
    edicao->setText(soEdicao ? "12,5" : "13");
    edicao->setModified(true);
    ExecutaOnExit(*form, soEdicao);
    EXPECT_EQ(campo->GetText(), soEdicao ? "12,5" : "13");
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(remetente, edicao);
    EXPECT_EQ(textoNaSaida, campo->GetText()) << "the handler sees the field already written";
    EXPECT_EQ(form->ActiveControl(), edicao);
    EXPECT_TRUE(static_cast<bool>(edicao->OnExit)) << "the handler is given back";
  }
}

TEST_F(SaidaTest, OtherActiveControlsByVariant) {
  simples->SetFocus();
  ExecutaOnExit(*form, true);
  EXPECT_EQ(saidasSimples, 0) << "only a data-aware edit is left";
  EXPECT_EQ(form->ActiveControl(), simples);

  ExecutaOnExit(*form, false);
  EXPECT_EQ(saidasSimples, 1) << "any active control is left";
  EXPECT_EQ(form->ActiveControl(), simples);
}

// A data-aware memo the clerk typed in is left too: its text reaches the field before the save.
TEST_F(SaidaTest, ADataMemoWritesItsTextBeforeTheSave) {
  auto observacao = std::make_shared<FakeField>("");
  auto* memo = new DBMemo(form, "DBM_Observacao");
  memo->SetBounds(10, 70, 200, 60);
  memo->SetField(observacao);
  form->Show();
  memo->SetFocus();
  memo->setPlainText(QStringLiteral("Conferido na entrega"));
  ExecutaOnExit(*form, true);
  EXPECT_EQ(observacao->GetText(), "Conferido na entrega");
  EXPECT_EQ(form->ActiveControl(), memo) << "the memo has the focus again";
}

TEST_F(SaidaTest, AFailingExitHandlerStillGetsItsHandlerAndFocusBack) {
  edicao->OnExit = [](Component*) { throw std::runtime_error("Peso inválido"); };
  edicao->SetFocus();
  EXPECT_THROW(ExecutaOnExit(*form), std::runtime_error);
  EXPECT_TRUE(static_cast<bool>(edicao->OnExit));
  EXPECT_EQ(form->ActiveControl(), edicao);
}

}  // namespace

// A function of a later version: one information message naming what the user
// clicked, without the caption's accelerator mark.
TEST_F(TelaTest, FuncaoNaoDisponivelNamesTheCaptionInOneInformationMessage) {
  messages->ExpectDlg("A função \"Faturar\" ainda não está disponível nesta versão do sistema.",
                      ui::mtInformation, ui::mbOK);
  FuncaoNaoDisponivel("&Faturar");
}
