#pragma once
// TF_Print_Form: the classic parameter dialog of a report. Its preview and
// print buttons are guarded: while a report started by either of them runs,
// another click on them does nothing.
#include "foundation/C_Global_Form.h"
#include "platform/ui/Dialogs.h"

class TF_Print_Form : public TF_Global_Form {
public:
  explicit TF_Print_Form(ui::Component* owner, std::string_view name = "F_Print_Form");

  // Takes the click handlers the descendant gave B_Visualiza and B_Imprime
  // and puts the guarded ones in their place.
  void FormCreate(ui::Component* sender);
  // Enables both buttons by the permission hook (which grants printing).
  void FormShow(ui::Component* sender);
  void FormKeyPress(ui::Component* sender, char16_t& key);
  void B_VisualizaClick(ui::Component*) {}
  void B_ImprimeClick(ui::Component*) {}
  void B_ConfiguraClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);

  ui::SpeedButton* B_Visualiza;
  ui::SpeedButton* B_Imprime;
  ui::ToolSeparator* ToolButton1;
  ui::SpeedButton* B_Sair;
  ui::PrintDialog* PrintDialog1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Visualiza1;
  ui::MenuItem* Imprime1;
  ui::MenuItem* N1;
  ui::MenuItem* Sair1;

  // A preview or print started by the buttons is running.
  bool Ocupado() const { return BotaoClicado; }

private:
  void CliqueProtegido(ui::Component* sender, const ui::NotifyEvent& filho);

  bool BotaoClicado = false;
  ui::NotifyEvent EventoVisualizaFilho;
  ui::NotifyEvent EventoImprimeFilho;
};

// The guard both print-form families share: clear the active control (an
// edit posts its text), ignore the click silently while `ocupado`, else run
// the descendant's handler with `ocupado` set, cleared also on failure.
void ExecutaCliqueProtegido(ui::Form& form, bool& ocupado, ui::Component* sender, const ui::NotifyEvent& filho);
