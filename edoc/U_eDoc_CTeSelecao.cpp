// Ticking on the CT-e and trip grids: the ticked CT-e become the selection, and the kind of
// the last one decides the actions (a paper freight bill "CT" only prints; a CT-e issued by
// another system may still be cancelled).
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"

void TF_eDoc_Frame::SelecaoCTeAlterada(ui::GridTableView* grade) {
  // The tick is still being edited: posted first, so the grid's rows read it.
  if (db::DataSet* lista = grade->DataSet(); lista && lista->State() != db::DataSetState::Browse) lista->Post();
  LimpaClausulaIn(1);
  SelecionaGrade(grade, "ID_CTE", false);
  Q_CTeSelecionado.Close();
  Q_CTeSelecionado.Open();
  Q_CTeSelecionado.Last();
  const bool vazia = Q_CTeSelecionado.IsEmpty();
  const std::string especie = vazia ? std::string() : Q_CTeSelecionado.FieldByName("ESPECIE").AsString();
  if (especie == "CTe") {
    HabilitaBotoes(true, true);
  } else if (especie == "CT") {
    btnImprime->SetEnabled(true);
    btnPreview->SetEnabled(true);
    for (ui::Button* b : {btnEnvia, btnResolve, btnCancela, btnEncerra, btnReenvia, btnExporta, btnInutiliza,
                          btnDocumentos, BtnCertificados})
      b->SetEnabled(false);
    btnTermoCompromisso->SetVisible(false);
  } else {
    HabilitaBotoes(false, false);
  }
  if (!vazia && Q_CTeSelecionado.FieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA").AsInteger() == 1)
    btnCancela->SetEnabled(true);
}
