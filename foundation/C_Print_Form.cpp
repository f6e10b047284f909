#include "foundation/C_Print_Form.h"

#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"

void ExecutaCliqueProtegido(ui::Form& form, bool& ocupado, ui::Component* sender, const ui::NotifyEvent& filho) {
  form.SetActiveControl(nullptr);
  if (ocupado) ui::Abort();
  ocupado = true;
  try {
    if (filho) filho(sender);
  } catch (...) {
    ocupado = false;
    throw;
  }
  ocupado = false;
}

TF_Print_Form::TF_Print_Form(ui::Component* owner, std::string_view name) : TF_Global_Form(owner, name) {
  SetCaption("Relatorio");
  SetBorderStyle(ui::BorderStyle::Single);
  SetBorderIcons(ui::biSystemMenu);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);

  B_Visualiza = AddToolButton(*this, ToolBar1, "B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo");
  B_Imprime = AddToolButton(*this, ToolBar1, "B_Imprime", "&Imprime", "Imprime o relatório");
  ToolButton1 = AddToolDivider(*this, ToolBar1, "ToolButton1");
  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Fecha a tela");
  PrintDialog1 = new ui::PrintDialog(this, "PrintDialog1");
  PrintDialog1->AllowPageNumbers = true;

  // The menu's items are wired by the screens that use them.
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Visualiza1 = AddMenuItem(*this, PopupMenu1, "Visualiza1", "&Visualiza", "Ctrl+L");
  Imprime1 = AddMenuItem(*this, PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P");
  N1 = AddMenuItem(*this, PopupMenu1, "N1", "-");
  Sair1 = AddMenuItem(*this, PopupMenu1, "Sair1", "&Sair", "Esc");
  SetPopupMenu(PopupMenu1);

  B_Visualiza->OnClick = ui::Handler(this, &TF_Print_Form::B_VisualizaClick);
  B_Imprime->OnClick = ui::Handler(this, &TF_Print_Form::B_ImprimeClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Print_Form::B_SairClick);
  OnCreate = ui::Handler(this, &TF_Print_Form::FormCreate);
  OnShow = ui::Handler(this, &TF_Print_Form::FormShow);
  OnKeyPress = ui::KeyHandler(this, &TF_Print_Form::FormKeyPress);
}

void TF_Print_Form::FormCreate(ui::Component*) {
  ui::Application::ProcessMessages();
  EventoVisualizaFilho = B_Visualiza->OnClick;
  EventoImprimeFilho = B_Imprime->OnClick;
  B_Visualiza->OnClick = [this](ui::Component* s) { CliqueProtegido(s, EventoVisualizaFilho); };
  B_Imprime->OnClick = [this](ui::Component* s) { CliqueProtegido(s, EventoImprimeFilho); };
  BotaoClicado = false;
}

void TF_Print_Form::CliqueProtegido(ui::Component* sender, const ui::NotifyEvent& filho) {
  ExecutaCliqueProtegido(*this, BotaoClicado, sender, filho);
}

void TF_Print_Form::FormShow(ui::Component*) {
  B_Imprime->SetEnabled(PermiteAcaoSemRestricao("print", Name()));
  B_Visualiza->SetEnabled(PermiteAcaoSemRestricao("print", Name()));
}

void TF_Print_Form::FormKeyPress(ui::Component*, char16_t& key) {
  HandleEnterKey(*this, key, EnterRule::MemoAdvances);
}

void TF_Print_Form::B_ConfiguraClick(ui::Component*) { PrintDialog1->Execute(); }

void TF_Print_Form::B_SairClick(ui::Component*) { Close(); }
