/*
 * Runs small forms through the fixture's application and checks ownership, failure handling, modal
 * display and keyboard focus from the outside. Most tests build one sample screen with
 * Form::Create, hang lambdas on its events and read back what those lambdas recorded. The
 * fixture's dialogs object plays the user of a modal form, and its messages object stands for
 * message boxes, so scripts and expected boxes are registered before the call that triggers them.
 * Tests about real clicks or Tab moves show the window first and wait for it to be exposed or
 * active, because focus events depend on that.
 */
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "platform/ui/ModalRunner.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

// A small screen in the shape of the system's base forms: a tool bar with
// OK and exit, two edits and a memo, Esc on a pop-up menu, Enter advancing.
class TF_Sample : public Form {
public:
  // The first constructor argument of each part is its owner, which frees it and finds it by name;
  // the optional third one is the parent it sits in. Panel_ToolBar must therefore exist before
  // ToolBar1, and ToolBar1 before its two buttons.
  explicit TF_Sample(Component* owner) : Form(owner, "F_Sample") {
    SetCaption("Amostra");
    SetClientSize(400, 200);
    Panel_ToolBar = new Panel(this, "Panel_ToolBar");
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetAlign(Align::Top);
    ToolBar1 = new ToolBar(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->SetAlign(Align::Client);
    B_OK = new SpeedButton(this, "B_OK", ToolBar1);
    B_OK->SetCaption("&OK");
    B_Sair = new SpeedButton(this, "B_Sair", ToolBar1);
    B_Sair->SetCaption("&Sair");
    B_Sair->OnClick = Handler(this, &TF_Sample::B_SairClick);
    Edit1 = new Edit(this, "Edit1");
    Edit1->SetBounds(10, 50, 100, 21);
    Edit2 = new Edit(this, "Edit2");
    Edit2->SetBounds(10, 80, 100, 21);
    Memo1 = new Memo(this, "Memo1");
    Memo1->SetBounds(10, 110, 200, 60);
    PopupMenu3 = new PopupMenu(this, "PopupMenu3");
    Sair1 = new MenuItem(this, "Sair1");
    Sair1->SetCaption("&Sair");
    Sair1->SetShortCut("Esc");
    // Goes through the button instead of calling Close(), so Esc runs whatever handler B_Sair
    // holds at that moment; EscRunsWhateverBSairDoesNow depends on this.
    Sair1->OnClick = [this](Component*) { B_Sair->Click(); };
    PopupMenu3->Add(Sair1);
    SetPopupMenu(PopupMenu3);
    // With preview on, the form's OnKeyPress sees a character before the focused control does,
    // which is what lets FormKeyPress take Enter away from an edit.
    SetKeyPreview(true);
    OnKeyPress = KeyHandler(this, &TF_Sample::FormKeyPress);
  }

  void B_SairClick(Component*) { Close(); }
  // Enter arrives as character 13. Any other character, and Enter while the memo is active,
  // returns with key untouched and so goes on to the control.
  void FormKeyPress(Component*, char16_t& key) {
    if (key != 13) return;
    if (dynamic_cast<Memo*>(ActiveControl())) return;  // new line in the memo
    // Zeroing the reference swallows the character, so the edit being left does not also receive
    // the Enter.
    key = 0;
    SelectNext();
  }

  // Plain pointers without a destructor: the form owns the parts and frees them, and a test may
  // delete one early because the owner then drops it from its list.
  Panel* Panel_ToolBar;
  ToolBar* ToolBar1;
  SpeedButton* B_OK;
  SpeedButton* B_Sair;
  Edit* Edit1;
  Edit* Edit2;
  Memo* Memo1;
  PopupMenu* PopupMenu3;
  MenuItem* Sair1;
};

using Components = UiTest;

TEST_F(Components, NamesAreFoundIgnoringCaseAndMustBeUnique) {
  auto* f = Form::Create<TF_Sample>(app.get());
  EXPECT_EQ(f->FindComponent("edit1"), f->Edit1);
  EXPECT_EQ(f->Find<SpeedButton>("B_SAIR"), f->B_Sair);
  EXPECT_EQ(f->FindComponent("Nada"), nullptr);
  // "EDIT1" collides with the existing "Edit1" because the uniqueness check ignores case just as
  // the lookup does. The exception leaves the constructor, so no second component remains.
  EXPECT_THROW(new Edit(f, "EDIT1"), std::invalid_argument);
  EXPECT_EQ(f->ClassName(), "TF_Sample");
  EXPECT_EQ(app->FindComponent("F_Sample"), f);
}

TEST_F(Components, AFixedBorderFormTakesTheClientSizeCodeSetsWhileShown) {
  auto* f = Form::Create<TF_Sample>(app.get());
  f->SetBorderStyle(BorderStyle::Dialog);
  f->Show();
  f->SetClientSize(400, 120);
  EXPECT_EQ(f->ClientHeight(), 120);
  // Qt holds a window at one size when its minimum and maximum are equal. SetClientSize has to
  // move both limits: with the old ones still in force, neither the shrink to 120 nor the growth
  // to 260 would take effect.
  EXPECT_EQ(f->minimumSize(), f->maximumSize());  // still fixed for the user
  f->SetClientSize(400, 260);
  EXPECT_EQ(f->ClientHeight(), 260);
  f->Close();
}

// Names must be unique within one owner, yet a screen may be opened twice. The second instance
// gets a suffix instead of the exception a duplicate edit name causes.
TEST_F(Components, TheSameScreenTwiceGetsNumberedNames) {
  auto* a = Form::Create<TF_Sample>(app.get());
  auto* b = Form::Create<TF_Sample>(app.get());
  EXPECT_EQ(a->Name(), "F_Sample");
  EXPECT_EQ(b->Name(), "F_Sample_1");
}

TEST_F(Components, OwnerFreesWhatItOwnsAndForgetsWhatIsFreedFirst) {
  auto* f = Form::Create<TF_Sample>(app.get());
  auto* owned = Form::Create<TF_Sample>(f);  // a screen owned by a screen
  int destroyed = 0;
  owned->OnDestroy = [&](Component*) { ++destroyed; };
  // A QPointer turns null when its widget is destroyed, so it can be checked after Free(f), when
  // reading f->Edit2 itself would touch freed memory.
  QPointer<QWidget> edit = f->Edit2;
  int before = f->ComponentCount();
  // Freed ahead of its owner on purpose: the count drops by one and the name is gone, so Free(f)
  // later does not delete Edit1 a second time.
  delete f->Edit1;
  EXPECT_EQ(f->ComponentCount(), before - 1);
  EXPECT_EQ(f->FindComponent("Edit1"), nullptr);
  Free(f);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(edit.isNull());
  // Zero covers both screens: the inner one belonged to f and went with it, which its single
  // OnDestroy call above confirms.
  EXPECT_EQ(app->ComponentCount(), 0);
}

TEST_F(Components, ApplicationFreesItsFormsWithTheirDestroyEvent) {
  auto* f = Form::Create<TF_Sample>(app.get());
  bool destroyed = false;
  f->OnDestroy = [&](Component* s) {
    destroyed = true;
    // The whole screen is still there when OnDestroy runs.
    EXPECT_EQ(static_cast<TF_Sample*>(s)->Edit1->Name(), "Edit1");
  };
  // Destroys the application inside the test, so destroyed and the lambda's other captures are
  // still alive when OnDestroy fires.
  app.reset();
  EXPECT_TRUE(destroyed);
}

TEST_F(Components, CreateRunsOnCreateAfterTheScreenIsBuilt) {
  struct TF_Created : TF_Sample {
    explicit TF_Created(Component* o) : TF_Sample(o) {
      // Assigned in the constructor but run by Form::Create once construction is complete. An
      // event fired from the base Form constructor would find neither this handler nor Edit1.
      OnCreate = [this](Component*) { Edit1->SetText("criado"); };
    }
  };
  auto* f = Form::Create<TF_Created>(app.get());
  EXPECT_EQ(f->Edit1->Text(), "criado");
}

TEST_F(Components, AFailingOnCreateFreesTheFormAndReachesTheCaller) {
  struct TF_Broken : TF_Sample {
    explicit TF_Broken(Component* o) : TF_Sample(o) {
      OnCreate = [](Component*) { throw std::runtime_error("falhou"); };
    }
  };
  // The exception reaches the caller of Create, who gets no pointer to clean up with. Create must
  // free the half-opened form itself, hence the component count of zero below.
  EXPECT_THROW(Form::Create<TF_Broken>(app.get()), std::runtime_error);
  EXPECT_EQ(app->ComponentCount(), 0);
}

// ------------------------------------------------------------ dispatcher

using Dispatcher = UiTest;

TEST_F(Dispatcher, SilentAbortShowsNothingAndOtherFailuresReachTheHandler) {
  auto* f = Form::Create<TF_Sample>(app.get());
  std::vector<std::string> handled;
  Component* from = nullptr;
  app->SetOnException([&](Component* s, const std::exception& e) {
    handled.push_back(e.what());
    from = s;
  });
  bool after = false;
  f->B_OK->OnClick = [&](Component*) {
    // Abort() leaves the handler by throwing, so the next line is skipped; the dispatcher swallows
    // that exception without calling the application's handler.
    Abort();
    after = true;
  };
  f->B_OK->Click();
  EXPECT_FALSE(after);
  EXPECT_TRUE(handled.empty());

  f->B_OK->OnClick = [](Component*) { throw std::runtime_error("ORA-20001: recusado"); };
  // Click() above calls the component directly, while click() is Qt's own slot and emits the
  // signal. Both routes must end in the same dispatcher, with the button reported as the sender.
  f->B_OK->click();  // as the user: through Qt's signal
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0], "ORA-20001: recusado");
  EXPECT_EQ(from, f->B_OK);
}

TEST_F(Dispatcher, ClickFromInsideAHandlerLetsTheFailureEndTheOuterHandler) {
  auto* f = Form::Create<TF_Sample>(app.get());
  int handled = 0;
  app->SetOnException([&](Component*, const std::exception&) { ++handled; });
  bool rest = false;
  f->B_OK->OnClick = [](Component*) { throw std::runtime_error("interno"); };
  // The nested Click() lets the failure pass through to this outer handler, and only the outermost
  // dispatch reports it. That is why handled ends at 1, not 2, and rest stays false.
  f->B_Sair->OnClick = [&](Component*) {
    static_cast<TF_Sample*>(f)->B_OK->Click();
    rest = true;  // never reached: the inner failure ends this handler too
  };
  f->B_Sair->Click();
  EXPECT_FALSE(rest);
  EXPECT_EQ(handled, 1);
}

TEST_F(Dispatcher, EachApplicationKeepsItsOwnHandler) {
  // A second application in the same process. The form created with it as owner reports to its
  // handler, so the route is chosen by ownership and not by a global current application.
  ui::Application other("Other");
  auto* mine = Form::Create<TF_Sample>(app.get());
  auto* theirs = Form::Create<TF_Sample>(&other);
  std::string got1, got2;
  app->SetOnException([&](Component*, const std::exception& e) { got1 = e.what(); });
  other.SetOnException([&](Component*, const std::exception& e) { got2 = e.what(); });
  mine->B_OK->OnClick = [](Component*) { throw std::runtime_error("um"); };
  theirs->B_OK->OnClick = [](Component*) { throw std::runtime_error("dois"); };
  mine->B_OK->Click();
  theirs->B_OK->Click();
  EXPECT_EQ(got1, "um");
  EXPECT_EQ(got2, "dois");
}

TEST_F(Dispatcher, WithoutHandlerTheTextIsShownInAMessageBox) {
  app->SetTitle("Talvo");
  auto* f = Form::Create<TF_Sample>(app.get());
  f->B_OK->OnClick = [](Component*) { throw std::runtime_error("Falha geral"); };
  // With no SetOnException, the failure text becomes the box text and the application's title its
  // caption. The expectation must be in place before the click, since the box comes up during it.
  messages->ExpectBox("Falha geral", "Talvo");
  f->B_OK->Click();
  ASSERT_EQ(messages->Shown().size(), 1u);
  EXPECT_EQ(messages->Shown()[0].flags, MB_OK | MB_ICONERROR);
}

TEST_F(Dispatcher, AFailingHandlerShowsItsOwnFailure) {
  auto* f = Form::Create<TF_Sample>(app.get());
  // The handler itself throws, so the text of the new exception is shown and "original" does not
  // appear. No title is set in this test, hence the empty caption.
  app->SetOnException([](Component*, const std::exception&) {
    throw std::runtime_error("banco fora do ar");
  });
  f->B_OK->OnClick = [](Component*) { throw std::runtime_error("original"); };
  messages->ExpectBox("banco fora do ar", "");
  f->B_OK->Click();
}

TEST_F(Dispatcher, TimerTicksRunThroughTheDispatcher) {
  auto* f = Form::Create<TF_Sample>(app.get());
  auto* t = new Timer(f, "Timer1");
  // One minute is far longer than the test lasts, so the ticks counted are the two made by hand
  // with Tick().
  t->SetInterval(60000);
  int ticks = 0;
  std::string failure;
  app->SetOnException([&](Component*, const std::exception& e) { failure = e.what(); });
  t->OnTimer = [&](Component*) {
    // The counter goes up before the throw, so the failing second tick is counted as well and
    // ticks ends at 2.
    if (++ticks == 2) throw std::runtime_error("tick");
  };
  t->Tick();
  t->Tick();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(failure, "tick");
}

// ------------------------------------------------------------ modal forms

using ModalForms = UiTest;

TEST_F(ModalForms, TheScriptPlaysTheUserAndItsResultIsReturned) {
  auto* f = Form::Create<TF_Sample>(app.get());
  std::vector<std::string> events;
  f->OnShow = [&](Component*) { events.push_back("show"); };
  f->OnActivate = [&](Component*) { events.push_back("activate"); };
  f->OnClose = [&](Component*, CloseAction&) { events.push_back("close"); };
  f->B_OK->OnClick = [f](Component*) { f->SetModalResult(mrOk); };
  // The script runs in place of the modal event loop, once the form is shown. Its return value
  // becomes the modal result, here the mrOk that the button's handler has just set.
  dialogs->On("TF_Sample", [&](Form& form) {
    EXPECT_TRUE(form.isVisible());
    auto& s = static_cast<TF_Sample&>(form);
    s.Edit1->SetText("digitado");
    s.B_OK->Click();
    return s.GetModalResult();
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(f->Edit1->Text(), "digitado");
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "close"}));
  EXPECT_EQ(dialogs->Count("TF_Sample"), 1);
}

TEST_F(ModalForms, CloseWhileModalGivesCancelAndAFormMayRefuseToClose) {
  auto* f = Form::Create<TF_Sample>(app.get());
  int asked = 0;
  // Counts and decides in one step: the first call gives 1 > 1, false, and the form stays; the
  // second gives 2 > 1, true, and it closes.
  f->OnCloseQuery = [&](Component*, bool& can) { can = ++asked > 1; };
  dialogs->On("TF_Sample", [](Form& form) {
    static_cast<TF_Sample&>(form).B_Sair->Click();  // B_Sair closes
    // mrNone means the script gives no answer of its own. After the refused close the form is
    // still modal, so the script is played again; the second close is accepted and yields
    // mrCancel.
    return mrNone;
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);  // refused once, the user tried again
}

// "Deseja gravar?" answered yes on closing, and the save refused: the refusal is
// shown and the form stays open with what was typed; the next close may go.
TEST_F(ModalForms, AFailingCloseQueryShowsItsFailureAndKeepsTheFormOpen) {
  app->SetTitle("Talvo");
  auto* f = Form::Create<TF_Sample>(app.get());
  int asked = 0;
  // The first call throws and so counts as a refusal. The second leaves the bool as it came in,
  // which allows the close.
  f->OnCloseQuery = [&](Component*, bool&) {
    if (++asked == 1) throw std::runtime_error("O campo \"Razão Social\" precisa ser preenchido.");
  };
  std::string typed;
  int rounds = 0;
  dialogs->On("TF_Sample", [&](Form& form) {
    auto& s = static_cast<TF_Sample&>(form);
    // Round one types the text and round two reads it back, so typed proves that the form kept its
    // content across the failed close.
    if (++rounds == 1) s.Edit1->SetText("digitado");
    else typed = s.Edit1->Text();
    s.B_Sair->Click();
    return mrNone;
  });
  messages->ExpectBox("O campo \"Razão Social\" precisa ser preenchido.", "Talvo");
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(rounds, 2) << "the form came back to the clerk";
  EXPECT_EQ(typed, "digitado");
  messages->VerifyDone();
}

TEST_F(ModalForms, AButtonWithAModalResultEndsTheDialog) {
  auto* f = Form::Create<TF_Sample>(app.get());
  auto* yes = new Button(f, "B_Sim");
  // A button carrying a modal result needs no OnClick: the click alone hands mrYes to the form and
  // ends the dialog, although the script returns mrNone.
  yes->ModalResult = mrYes;
  dialogs->On("TF_Sample", [yes](Form&) {
    yes->click();
    return mrNone;
  });
  EXPECT_EQ(f->ShowModal(), mrYes);
}

TEST_F(ModalForms, AnUnexpectedDialogFailsAndAnswersCancel) {
  auto* f = Form::Create<TF_Sample>(app.get());
  // Collects the failure that an unscripted dialog raises, so that it can be compared here instead
  // of failing this test. It has to exist before ShowModal.
  CapturedFailures captured;
  EXPECT_EQ(f->ShowModal(), mrCancel);
  ASSERT_EQ(captured.failures.size(), 1u);
  EXPECT_EQ(captured.failures[0], "Unexpected dialog: TF_Sample \"Amostra\"");
}

TEST_F(ModalForms, FailureOfOnShowLeavesShowModalAndTheFormHidden) {
  auto* f = Form::Create<TF_Sample>(app.get());
  f->OnShow = [](Component*) { throw std::runtime_error("consulta falhou"); };
  // Registered so that the form counts as expected; the exception must then come from OnShow, and
  // ShowModal must pass it on after undoing the modal state.
  dialogs->On("TF_Sample", [](Form&) { return mrOk; });
  EXPECT_THROW(f->ShowModal(), std::runtime_error);
  EXPECT_FALSE(f->isVisible());
  EXPECT_FALSE(f->Modal());
}

TEST_F(ModalForms, CloseActionFreeReleasesTheFormAfterTheHandler) {
  QPointer<Form> f = Form::Create<TF_Sample>(app.get());
  f->OnClose = [](Component*, CloseAction& a) { a = CloseAction::Free; };
  dialogs->On("TF_Sample", [](Form&) { return mrOk; });
  EXPECT_EQ(f->ShowModal(), mrOk);
  // The release is deferred because ShowModal and the close handler are still running on the form.
  // Deleting it at once would pull the object from under them; ProcessMessages carries the
  // deletion out.
  ASSERT_FALSE(f.isNull());  // still there until pending work runs
  Application::ProcessMessages();
  EXPECT_TRUE(f.isNull());
}

TEST_F(ModalForms, NonModalCloseHidesOrReleases) {
  QPointer<TF_Sample> f = Form::Create<TF_Sample>(app.get());
  f->Show();
  EXPECT_TRUE(f->isVisible());
  // Without an OnClose handler a close just hides the form, so the same object can be shown again
  // below with the freeing action installed.
  f->Close();
  EXPECT_FALSE(f->isVisible());
  f->OnClose = [](Component*, CloseAction& a) { a = CloseAction::Free; };
  f->Show();
  f->B_Sair->Click();
  Application::ProcessMessages();
  EXPECT_TRUE(f.isNull());
}

// A screen a modal one opens without ShowModal (the issued-invoice list from
// billing) comes up above it and takes the clicks, as the modal one would
// refuse them to any other window; shown again with nothing modal up, it is an
// ordinary window.
TEST_F(ModalForms, AWindowShownWhileAModalOneIsUpTakesTheClicksAboveIt) {
  ui::ScopedModalRunner real(nullptr);  // the event loop, not the script
  auto* modal = Form::Create<TF_Sample>(app.get());
  auto* opened = Form::Create<TF_Sample>(app.get());
  int clicks = 0;
  opened->B_OK->OnClick = [&](Component*) { ++clicks; };
  QWidget* topWhileShown = nullptr;
  QWindow* parentWhileShown = nullptr;
  // ShowModal blocks, so the steps are queued first and run from inside its event loop. The locals
  // captured by reference stay valid because ShowModal returns before they go out of scope.
  QTimer::singleShot(0, [&] {
    opened->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
    topWhileShown = QApplication::activeModalWidget();
    parentWhileShown = opened->windowHandle()->transientParent();
    // The click is sent to the window, not to the button, so the button's centre has to be
    // translated into window coordinates.
    QWidget* b = opened->B_OK->Widget();
    // Through the window system, where a blocked window's clicks are dropped.
    QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, {}, b->mapTo(opened, b->rect().center()));
    opened->Close();
    // Ends the real event loop; without it ShowModal would not return and the test would hang.
    modal->SetModalResult(mrOk);
  });
  EXPECT_EQ(modal->ShowModal(), mrOk);
  EXPECT_EQ(clicks, 1) << "the window opened from the modal one takes input";
  EXPECT_EQ(topWhileShown, opened);
  EXPECT_EQ(parentWhileShown, modal->windowHandle()) << "kept above the window that opened it";
  opened->Show();
  // The modality taken on while another modal form was up must not stick to the form, or this
  // later Show would block the other windows.
  EXPECT_EQ(opened->windowModality(), Qt::NonModal);
  opened->Close();
}

// ------------------------------------------------------------ keys

using Keys = UiTest;

// Tab follows the layout, not the order the screen built its controls in: rows
// from the top, each from the left, into a panel where it stands; labels are passed.
TEST_F(Keys, TabGoesThroughTheControlsAsTheyAreLaidOut) {
  auto* f = Form::Create<Form>(app.get(), "F_Ordem");
  f->SetClientSize(400, 200);
  auto* baixo = new Edit(f, "E_Baixo");
  baixo->SetBounds(10, 120, 80, 22);
  auto* direita = new Edit(f, "E_Direita");
  direita->SetBounds(200, 20, 80, 22);
  auto* painel = new Panel(f, "P_Meio");
  painel->SetBounds(0, 60, 400, 40);
  // Placed inside the panel, so its bounds count from the panel's corner: 60 + 8 puts it 68 down
  // the form, between the top row and E_Baixo at 120.
  auto* noPainel = new Edit(f, "E_NoPainel", painel);
  noPainel->SetBounds(110, 8, 80, 22);
  auto* rotulo = new Label(f, "L_NoPainel", painel);
  rotulo->SetBounds(10, 11, 90, 16);
  auto* esquerda = new Edit(f, "E_Esquerda");
  // Created last and two pixels lower than E_Direita (22 against 20), yet visited first: a small
  // difference in height still makes one row, which is then read from the left.
  esquerda->SetBounds(10, 22, 80, 22);
  f->Show();
  esquerda->SetFocus();
  std::vector<std::string> visited;
  // Five visits for four edits, so the last one shows Tab wrapping round to the first.
  for (int i = 0; i < 5; ++i) {
    visited.push_back(f->focusWidget() ? f->focusWidget()->objectName().toStdString() : "-");
    QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"E_Esquerda", "E_Direita", "E_NoPainel", "E_Baixo", "E_Esquerda"}));
  f->Close();
  Free(f);
}

// A value its exit check refuses, left with Tab: the refusal is shown and the
// clerk stays in that field; the next one is not entered.
TEST_F(Keys, ARefusedExitKeepsTheClerkInTheField) {
  auto* f = Form::Create<TF_Sample>(app.get());
  app->SetTitle("Talvo");
  std::vector<std::string> ev;
  f->Edit1->OnExit = [&](Component*) {
    ev.push_back("exit " + f->Edit1->Text());
    if (f->Edit1->Text() == "99") throw std::runtime_error("Condição de pagamento inválida!");
  };
  f->Edit2->OnEnter = [&](Component*) { ev.push_back("enter Edit2"); };
  f->Show();
  QApplication::setActiveWindow(f);  // the focus moves, and is told, in the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  f->Edit1->SetFocus();
  f->Edit1->SetText("99");
  messages->ExpectBox("Condição de pagamento inválida!", "Talvo");
  QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
  messages->VerifyDone();
  EXPECT_EQ(f->focusWidget(), f->Edit1->Widget());
  EXPECT_EQ(f->ActiveControl(), f->Edit1);
  f->Edit1->SetText("1");
  QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(f->ActiveControl(), f->Edit2);
  // A single "exit 99" shows that putting the focus back does not run the exit step again, and
  // that Edit2 was not entered before the value was accepted.
  EXPECT_EQ(ev, (std::vector<std::string>{"exit 99", "exit 1", "enter Edit2"}));
  f->Close();
}

// An exit step that sends the focus to a control of its choosing (a part still
// missing, or back to itself) while the clerk moves on with Tab or a click: the
// focus goes there once the step is over, and the control the move was heading
// for is neither left nor entered; a refusal keeps the clerk in the field.
TEST_F(Keys, AnExitStepThatFocusesAControlSendsTheClerkThereAndNoOtherIsEntered) {
  auto* f = Form::Create<Form>(app.get(), "F_Cabecalho");
  f->SetClientSize(500, 60);
  std::vector<Edit*> e;
  for (int i = 0; i < 4; ++i) {
    e.push_back(new Edit(f, "E" + std::to_string(i)));
    // Four edits in one row at 10, 120, 230 and 340, so Tab from E0 heads for E1, while the click
    // in the table aims at E3.
    e.back()->SetBounds(10 + 110 * i, 20, 100, 22);
  }
  std::vector<std::string> ev;
  Edit* envia = nullptr;
  bool recusa = false;
  for (Edit* x : e) {
    x->OnEnter = [&ev, x](Component*) { ev.push_back("enter " + x->Name()); };
    // envia and recusa are captured by reference, so each case can rearm the same handlers; x is
    // captured by value because it changes with every turn of the loop.
    x->OnExit = [&, x](Component*) {
      ev.push_back("exit " + x->Name());
      if (x != e[0] || !envia) return;
      // The focus is requested before the abort, so a case can do both. The last case expects the
      // request to win over the refusal.
      envia->SetFocus();
      if (recusa) Abort();
    };
  }
  f->Show();
  QApplication::setActiveWindow(f);
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  struct Caso {
    int sends;       // the control E0's exit focuses, -1 none
    bool refuses;
    bool withTab;    // Tab, or a click (SetFocus) on E3
    int lands;
    std::vector<std::string> events;
  } casos[] = {
      {-1, false, true, 1, {"exit E0", "enter E1"}},
      {0, false, true, 0, {"exit E0"}},               // back to itself: stays
      {2, false, true, 2, {"exit E0", "enter E2"}},   // E1 neither left nor entered
      {2, false, false, 2, {"exit E0", "enter E2"}},
      {0, true, true, 0, {"exit E0"}},                // refused: stays
      {2, true, true, 2, {"exit E0", "enter E2"}},    // refused, sent elsewhere: there
  };
  for (const Caso& c : casos) {
    // Focus first, then clear: the events of coming back from the previous case's control are
    // dropped, and the log holds just this case's move.
    e[0]->SetFocus();
    ev.clear();
    envia = c.sends >= 0 ? e[static_cast<size_t>(c.sends)] : nullptr;
    recusa = c.refuses;
    if (c.withTab) QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
    else e[3]->Widget()->setFocus(Qt::MouseFocusReason);
    // Disarmed straight after the move, so a later exit from E0 neither redirects nor refuses.
    envia = nullptr;
    recusa = false;
    const std::string caso = std::to_string(c.sends) + (c.refuses ? " refused" : "") + (c.withTab ? " Tab" : " click");
    // Qt's focus widget and the form's own ActiveControl are kept separately, so both are checked;
    // a redirected move could leave them pointing at different controls.
    EXPECT_EQ(f->focusWidget(), e[static_cast<size_t>(c.lands)]->Widget()) << caso;
    EXPECT_EQ(f->ActiveControl(), e[static_cast<size_t>(c.lands)]) << caso;
    EXPECT_EQ(ev, c.events) << caso;
  }
  f->Close();
  Free(f);
}

TEST_F(Keys, EnterAdvancesExceptInTheMemo) {
  auto* f = Form::Create<TF_Sample>(app.get());
  f->Show();
  f->Edit1->SetFocus();
  ASSERT_EQ(f->ActiveControl(), f->Edit1);
  f->SendKey(Qt::Key_Return);
  EXPECT_EQ(f->ActiveControl(), f->Edit2);
  f->SendKey(Qt::Key_Return);
  EXPECT_EQ(f->ActiveControl(), f->Memo1);
  f->Memo1->SetText("a");
  // Moves the cursor behind the "a", so the line break lands at the end and the text becomes
  // "a\n".
  f->Memo1->moveCursor(QTextCursor::End);
  f->SendKey(Qt::Key_Return);
  EXPECT_EQ(f->ActiveControl(), f->Memo1);
  EXPECT_EQ(f->Memo1->Text(), "a\n");
  f->Close();
}

TEST_F(Keys, EscRunsWhateverBSairDoesNow) {
  auto* f = Form::Create<TF_Sample>(app.get());
  f->Show();
  f->Edit1->SetFocus();
  int rewired = 0;
  f->B_Sair->OnClick = [&](Component*) { ++rewired; };
  f->SendKey(Qt::Key_Escape);
  EXPECT_EQ(rewired, 1);
  EXPECT_TRUE(f->isVisible());
  // Puts the normal handler back to show the same key closing the form again, with no change to
  // the menu item.
  f->B_Sair->OnClick = Handler(f, &TF_Sample::B_SairClick);
  f->SendKey(Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}

TEST_F(Keys, DisabledMenuItemsAndOtherKeysDoNotTrigger) {
  auto* f = Form::Create<TF_Sample>(app.get());
  f->Show();
  f->Edit1->SetFocus();
  int clicks = 0;
  f->B_Sair->OnClick = [&](Component*) { ++clicks; };
  f->Sair1->Enabled = false;
  f->SendKey(Qt::Key_Escape);
  f->Sair1->Enabled = true;
  // The item is enabled again here, so what stops it is the modifier: a shortcut of plain Esc does
  // not match Shift+Esc.
  f->SendKey(Qt::Key_Escape, Qt::ShiftModifier);
  EXPECT_EQ(clicks, 0);
  f->SendKey(Qt::Key_X);
  EXPECT_EQ(f->Edit1->Text(), "x");
  f->Close();
}

TEST_F(Keys, AltAndTheAcceleratorClickTheButton) {
  auto* f = Form::Create<TF_Sample>(app.get());
  f->Show();
  f->Edit1->SetFocus();
  int ok = 0;
  f->B_OK->OnClick = [&](Component*) { ++ok; };
  // The accelerator is the letter after the ampersand in "&OK", hence Alt+O, and it works while
  // the focus is in an edit.
  f->SendKey(Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(ok, 1);
  f->B_OK->SetVisible(false);  // hidden buttons do not answer
  f->SendKey(Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(ok, 1);
  f->Close();
}

TEST_F(Keys, KeyPreviewMayChangeTheCharacterTheControlGets) {
  auto* f = Form::Create<TF_Sample>(app.get());
  // Replaces the sample's own FormKeyPress, so Enter no longer advances in this test. The
  // character is changed through the reference: 'b' - 'a' is 1, plus 'A' gives 'B'.
  f->OnKeyPress = [](Component*, char16_t& k) {
    if (k >= u'a' && k <= u'z') k = k - u'a' + u'A';
  };
  f->Show();
  f->Edit1->SetFocus();
  f->SendKey(Qt::Key_A);
  f->SendKey(Qt::Key_B);
  EXPECT_EQ(f->Edit1->Text(), "AB");
  f->Close();
}

TEST_F(Keys, LeavingAControlRunsItsExitAndEnteringTheNextItsEnter) {
  auto* f = Form::Create<TF_Sample>(app.get());
  std::vector<std::string> ev;
  f->Edit1->OnExit = [&](Component* s) { ev.push_back("exit " + s->Name()); };
  f->Edit2->OnEnter = [&](Component* s) { ev.push_back("enter " + s->Name()); };
  f->Show();
  f->Edit1->SetFocus();
  f->SendKey(Qt::Key_Return);
  // Clears the active control. Edit2 is left by this too, but it has no OnExit, so the log keeps
  // its two entries, the exit before the enter.
  f->SetActiveControl(nullptr);
  EXPECT_EQ(f->ActiveControl(), nullptr);
  EXPECT_EQ(ev, (std::vector<std::string>{"exit Edit1", "enter Edit2"}));
  f->Close();
}

}  // namespace
}  // namespace uitest
