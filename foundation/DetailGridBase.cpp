#include "foundation/DetailGridBase.h"

#include <QGuiApplication>
#include <utility>

#include "foundation/DireitosTela.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/ui/Menus.h"

TDetailGridBase::TDetailGridBase(ui::Component* owner, std::string_view name, Familia familia)
    : Form(owner, name), familia_(familia) {
  const bool cinco = familia == Familia::Cinco;
  SetCaption(kCaptionPadrao);
  SetBorderStyle(cinco ? ui::BorderStyle::Single : ui::BorderStyle::Sizeable);
  SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);
  ApplyClassicFont(*this);
  SetClientSize(480, 320);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Novo1 = AddMenuItem(*this, PopupMenu1, "Novo1", "&Novo", "Ins");
  Grava1 = AddMenuItem(*this, PopupMenu1, "Grava1", "&Grava", "Ctrl+S");
  Sair1 = AddMenuItem(*this, PopupMenu1, "Sair1", "&Sair", "Esc");
  N1 = AddMenuItem(*this, PopupMenu1, "N1", "-");
  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Adiciona1 = AddMenuItem(*this, PopupMenu2, "Adiciona1", "&Adiciona", "Ins");
  Modifica1 = AddMenuItem(*this, PopupMenu2, "Modifica1", "&Modifica", cinco ? "Enter" : "Alt+Enter");
  Exclui1 = AddMenuItem(*this, PopupMenu2, "Exclui1", "&Exclui", "Ctrl+Del");
  SetPopupMenu(PopupMenu1);

  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  B_Novo = AddToolButton(*this, ToolBar1, "B_Novo", "&Novo",
                         cinco ? "Gravar e inserir um registro" : "Grava e insere um novo registro", cinco);
  B_Grava = AddToolButton(*this, ToolBar1, "B_Grava", "&Grava", cinco ? "Gravar e fechar a tela" : "Grava e fecha a tela",
                          cinco);
  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", cinco ? "Fechar a janela" : "Fechar a tela", cinco);

  B_Sair->OnClick = ui::Handler(this, &TDetailGridBase::B_SairClick);
  Sair1->OnClick = ui::Handler(this, &TDetailGridBase::Sair1Click);
  Grava1->OnClick = ui::Handler(this, &TDetailGridBase::Grava1Click);
  Novo1->OnClick = ui::Handler(this, &TDetailGridBase::Novo1Click);
  OnKeyPress = ui::KeyHandler(this, &TDetailGridBase::FormKeyPress);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  OnActivate = ui::Handler(this, &TDetailGridBase::FormActivate);
}

void TDetailGridBase::LeDireitos() {
  const DireitosTela d = LeDireitosTela();
  NO_Insert = d.NO_Insert;
  NO_Update = d.NO_Update;
  NO_Delete = d.NO_Delete;
}

void TDetailGridBase::DesfazSomenteLeitura() {
  for (int i = 0; i < SavedObjectsCount; ++i) {
    TSavedObject& s = SavedObjects[static_cast<size_t>(i)];
    if (i == 0) {
      if (s.OnShow) OnShow = std::move(s.OnShow);
    } else if (s.SavedClass == "TSpeedButton") {
      static_cast<ui::SpeedButton*>(s.SavedObject)->SetEnabled(s.Enabled);
    } else if (s.SavedClass == "TMenuItem") {
      static_cast<ui::MenuItem*>(s.SavedObject)->Enabled = s.Enabled;
    } else if (s.SavedClass == "TDBGrid") {
      static_cast<ui::DBGrid*>(s.SavedObject)->SetReadOnly(s.ReadOnly);
    }
    s = TSavedObject();
  }
  SavedObjectsCount = 0;
}

void TDetailGridBase::NovoRegistro(db::Query& MTable) {
  if (familia_ == Familia::Cinco) MainTable = &MTable;
  LeDireitos();
  DesfazSomenteLeitura();
  MainTable = &MTable;
  SaveObjectsNow = false;
  ChamaNovo();
  // The new record as the screen filled it, its show included: its defaults are none of the
  // clerk's changes.
  GuardaAbertura();
  auto mostra = OnShow;
  OnShow = [this, mostra](ui::Component* s) {
    if (mostra) mostra(s);
    GuardaAbertura();
  };
  struct Restaura {
    TDetailGridBase& f;
    decltype(TDetailGridBase::OnShow) mostra;
    ~Restaura() {
      f.OnShow = std::move(mostra);
      f.abertura_ = {};
    }
  } restaura{*this, mostra};
  ShowModal();
  if (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert)
    MainTable->Cancel();
}

void TDetailGridBase::AlteraRegistro(db::Query& MTable) {
  MainTable = &MTable;
  LeDireitos();
  // A read-only mode of an earlier call ends here too, so that the states
  // it saved are never saved again over themselves.
  DesfazSomenteLeitura();
  SaveObjectsNow = NO_Update;
  Altera();
  GuardaAbertura();
  ShowModal();
  abertura_ = {};
  if (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert)
    MainTable->Cancel();
}

void TDetailGridBase::ConsultaRegistro(db::Query& MTable) {
  MainTable = &MTable;
  ui::SpeedButton* botoes[] = {B_Grava, B_Novo};
  ui::MenuItem* itens[] = {Grava1, Novo1};
  const bool antes[] = {B_Grava->Enabled(), B_Novo->Enabled(), Grava1->Enabled, Novo1->Enabled};
  for (auto* b : botoes) b->SetEnabled(false);
  for (auto* m : itens) m->Enabled = false;
  struct Restaura {
    TDetailGridBase& f;
    ui::SpeedButton** b;
    ui::MenuItem** m;
    const bool* antes;
    ~Restaura() {
      const bool cinco = f.familia_ == Familia::Cinco;
      b[0]->SetEnabled(cinco ? antes[0] : true);
      b[1]->SetEnabled(cinco ? antes[1] : true);
      m[0]->Enabled = cinco ? antes[2] : true;
      m[1]->Enabled = cinco ? antes[3] : true;
    }
  } restaura{*this, botoes, itens, antes};
  ShowModal();
}

void TDetailGridBase::InsereRegistro() { MainTable->Insert(); }

void TDetailGridBase::Altera() { MainTable->Edit(); }

void TDetailGridBase::Cancela() {
  if (MainTable) MainTable->CancelUpdates();
}

void TDetailGridBase::GravaRegistro(bool executaOnExit) {
  if (executaOnExit) ExecutaOnExit(*this, true);
  db::Database* banco = MainTable->GetDatabase();
  // Work the caller left pending in its transaction survives a refused save: only the save is undone.
  const bool propria = !banco->InTransaction();
  if (propria) banco->StartTransaction();
  try {
    db::Connection::StatementScope gravacao(banco->Session());
    MainTable->Post();
    MainTable->ApplyUpdates();
    if (OnCommit) OnCommit(false);
    gravacao.Release();
    if (banco->InTransaction()) banco->Commit();
  } catch (...) {
    if (propria && banco->InTransaction()) banco->Rollback();
    Altera();
    throw;
  }
  MainTable->CommitUpdates();
}

void TDetailGridBase::GravaNaTransacaoDoChamador() {
  ExecutaOnExit(*this, true);
  db::Database* banco = MainTable->GetDatabase();
  try {
    db::Connection::StatementScope gravacao(banco->Session());
    MainTable->Post();
    MainTable->ApplyUpdates();
    gravacao.Release();
  } catch (...) {
    Altera();
    throw;
  }
  MainTable->CommitUpdates();
}

void TDetailGridBase::ExcluiAtual(db::Query& MTable) {
  MainTable = &MTable;
  db::Database* banco = MainTable->GetDatabase();
  const bool propria = !banco->InTransaction();
  if (propria) banco->StartTransaction();
  try {
    db::Connection::StatementScope exclusao(banco->Session());
    MainTable->Delete();
    MainTable->ApplyUpdates();
    if (OnCommit) OnCommit(true);
    exclusao.Release();
    if (banco->InTransaction()) banco->Commit();
  } catch (...) {
    if (propria && banco->InTransaction()) banco->Rollback();
    Cancela();
    throw;
  }
  MainTable->CommitUpdates();
}

void TDetailGridBase::RodaShow() {
  if (OnShow) OnShow(this);
}

void TDetailGridBase::B_SairClick(ui::Component*) { Close(); }
void TDetailGridBase::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TDetailGridBase::Grava1Click(ui::Component*) { B_Grava->Click(); }
void TDetailGridBase::Novo1Click(ui::Component*) { B_Novo->Click(); }

void TDetailGridBase::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::MemoKeepsEnter);
}

void TDetailGridBase::FormClose(ui::Component*, ui::CloseAction& action) {
  if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return;
  const auto estado = MainTable->State();
  if (familia_ == Familia::Cinco && (estado == db::DataSetState::Edit || estado == db::DataSetState::Insert)) {
    try {
      ExecutaOnExit(*this, false);
    } catch (...) {
      // the field refused its text: the dialog stays open for correction
      action = ui::CloseAction::None;
      ui::HandleException(this, std::current_exception());
      return;
    }
  }
  if (!AlteradoNoDialogo()) return;
  switch (ui::MessageDlg(TextoDadosAlterados(), ui::mtConfirmation, ui::mbYesNoCancel)) {
    case ui::mrYes:
      try {
        ChamaGrava();
      } catch (...) {
        // The save failed: the dialog stays open with the user's input.
        action = ui::CloseAction::None;
        ui::HandleException(this, std::current_exception());
      }
      break;
    case ui::mrNo:
      Cancela();
      break;
    default:
      action = ui::CloseAction::None;
      break;
  }
}

void TDetailGridBase::GuardaAbertura() {
  abertura_ = {};
  if (!MainTable || !MainTable->Active() ||
      (MainTable->IsEmpty() && MainTable->State() != db::DataSetState::Insert))
    return;
  abertura_.ativa = true;
  abertura_.pendente = MainTable->UpdatesPending();
  for (int i = 0; i < MainTable->FieldCount(); ++i) {
    const db::Field& f = MainTable->Fields(i);
    abertura_.valores.push_back(f.IsBlob() ? std::string() : f.FormatValue(f.Value()));
  }
}

bool TDetailGridBase::AlteradoNoDialogo() const {
  const bool pendente = MainTable->UpdatesPending();
  if (!abertura_.ativa || static_cast<int>(abertura_.valores.size()) != MainTable->FieldCount())
    return pendente || DadosAlterados(MainTable);
  if (pendente && !abertura_.pendente) return true;
  const db::DataSetState estado = MainTable->State();
  if (!pendente && estado != db::DataSetState::Edit && estado != db::DataSetState::Insert) return false;
  if (estado == db::DataSetState::Insert) {
    // A new record: a field the clerk filled or changed since it opened.
    for (int i = 0; i < MainTable->FieldCount(); ++i) {
      const db::Field& f = MainTable->Fields(i);
      if (f.Kind() == db::FieldKind::Calculated) continue;
      if (f.IsBlob() ? f.Modified() : f.FormatValue(f.Value()) != abertura_.valores[i]) return true;
    }
    return false;
  }
  // A field changed here differs both from what is stored (a save in the dialog
  // makes them equal) and from what it held when the dialog opened.
  for (int i = 0; i < MainTable->FieldCount(); ++i) {
    const db::Field& f = MainTable->Fields(i);
    if (f.Kind() == db::FieldKind::Calculated) continue;
    if (f.IsBlob()) {
      if (f.Modified()) return true;
      continue;
    }
    const std::string agora = f.FormatValue(f.Value());
    if (agora != f.FormatValue(f.OldValue()) && agora != abertura_.valores[i]) return true;
  }
  return false;
}

void TDetailGridBase::FormActivate(ui::Component*) {
  if (!SaveObjectsNow) return;
  // Brings the dialog to the front (offscreen there is no front).
  if (QGuiApplication::platformName() != "offscreen") raise();
  activateWindow();
  SavedObjects[0] = TSavedObject();
  SavedObjects[0].SavedObject = this;
  SavedObjects[0].OnShow = std::exchange(OnShow, nullptr);
  SavedObjectsCount = 1;
  for (ui::Component* c : Components()) {
    if (SavedObjectsCount >= static_cast<int>(SavedObjects.size())) break;
    TSavedObject s;
    s.SavedObject = c;
    if (auto* b = dynamic_cast<ui::SpeedButton*>(c)) {
      if (b == B_Sair) continue;
      s.SavedClass = "TSpeedButton";
      s.Enabled = b->Enabled();
      b->SetEnabled(false);
    } else if (auto* m = dynamic_cast<ui::MenuItem*>(c)) {
      if (m == Sair1) continue;
      s.SavedClass = "TMenuItem";
      s.Enabled = m->Enabled;
      m->Enabled = false;
    } else if (auto* g = dynamic_cast<ui::DBGrid*>(c)) {
      s.SavedClass = "TDBGrid";
      s.ReadOnly = g->ReadOnly();
      g->SetReadOnly(true);
    } else {
      continue;
    }
    SavedObjects[static_cast<size_t>(SavedObjectsCount++)] = std::move(s);
  }
  SaveObjectsNow = false;
}
