#pragma once
// TF_eDoc_Impressao_Comprovantes ("Impressão Comprovantes"): the document
// managers' choice of which receipts of the selected documents to print, and
// whether to see them on screen first. It prints nothing itself: on OK the
// manager prints what was ticked.
#include "foundation/C_Print_Form5.h"
#include "platform/ui/Controls.h"

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
public:
  explicit TF_eDoc_Impressao_Comprovantes(ui::Component* owner);

  void FormShow(ui::Component* sender);
  void B_VisualizaClick(ui::Component* sender);
  void B_ImprimeClick(ui::Component* sender);

  ui::CheckBox* cbxComprovanteEntrega;
  ui::CheckBox* cbxRelacaoCanhotos;
  bool vVisualiza = false;  // the clerk chose to see the receipts on screen

private:
  void Escolhe(bool visualiza);
};
