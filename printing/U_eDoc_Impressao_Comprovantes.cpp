/*
 * Builds a small dialog with two tick boxes, both ticked at the start, and turns a click on either
 * print button into an answer for the caller. Both buttons go through Escolhe, which records in
 * vVisualiza whether a preview was asked for and then ends the dialog with mrOk; the tick boxes
 * hold the rest of the answer.
 */
#include "printing/U_eDoc_Impressao_Comprovantes.h"

#include "platform/ui/Messages.h"

using F = TF_eDoc_Impressao_Comprovantes;

F::TF_eDoc_Impressao_Comprovantes(ui::Component* owner) : TF_Print_Form5(owner, "F_eDoc_Impressao_Comprovantes") {
  SetCaption("Impressão Comprovantes");
  SetClientSize(300, 120);
  B_Imprime->SetCaption("Im&prime");
  B_Exportar->SetVisible(false);
  B_Envia->SetVisible(false);
  cbxComprovanteEntrega = new ui::CheckBox(this, "cbxComprovanteEntrega", this);
  cbxComprovanteEntrega->SetCaption("Comprovante de Entrega");
  cbxComprovanteEntrega->SetChecked(true);
  cbxComprovanteEntrega->SetBounds(24, 52, 250, 20);
  cbxRelacaoCanhotos = new ui::CheckBox(this, "cbxRelacaoCanhotos", this);
  cbxRelacaoCanhotos->SetCaption("Relação de Canhotos");
  cbxRelacaoCanhotos->SetChecked(true);
  cbxRelacaoCanhotos->SetBounds(24, 80, 250, 20);
  B_Visualiza->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  B_Imprime->OnClick = ui::Handler(this, &F::B_ImprimeClick);
  OnShow = [this](ui::Component* s) {
    TF_Print_Form5::FormShow(s);
    FormShow(s);
  };
}

// Closing the dialog any other way than by a print button answers cancel.
void F::FormShow(ui::Component*) { vVisualiza = false; }

void F::Escolhe(bool visualiza) {
  // With both boxes empty the abort leaves before vVisualiza and the modal result are set, so the
  // dialog stays open for another choice.
  if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
    ui::MessageDlg("Não foi selecionado uma opção para impressão!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  vVisualiza = visualiza;
  SetModalResult(ui::mrOk);
}

void F::B_VisualizaClick(ui::Component*) { Escolhe(true); }
void F::B_ImprimeClick(ui::Component*) { Escolhe(false); }
