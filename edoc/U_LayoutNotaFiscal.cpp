/*
 * Builds the invoice layout list with its record dialog, and sets a paper form on the default
 * printer. The list's constructor creates the dialog with the list as its owner. SetCustomForm
 * uses neither the table nor the grid, so a caller can use it without showing the list.
 */
#include "edoc/U_LayoutNotaFiscal.h"

#include "platform/print/FormularioPapel.h"

TF_LayoutNotaFiscal* F_LayoutNotaFiscal = nullptr;

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_LayoutNotaFiscalDetalhe") {
  SetCaption("Layout de Nota Fiscal");
  SetClientSize(420, 140);
  Label1 = new ui::Label(this, "Label1", this, "Descrição", QRect(12, 50, 80, 16));
  edDescricao = new ui::Edit(this, "edDescricao", this);
  edDescricao->SetBounds(12, 68, 390, 22);
  edDescricao->SetCharCase(ui::CharCase::Upper);
  edDescricao->SetMaxLength(40);
}

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(ui::Component* owner) : TF_EntryGrid5(owner, "F_LayoutNotaFiscal") {
  SetCaption("Layouts de Nota Fiscal");
  MainTable.SQL().SetText(
      "SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO FROM TALVO_FIS.LAYOUT_NOTA_FISCAL ORDER BY DESCRICAO");
  cxGridTV = new ui::GridTableView(this, "cxGridTV", this);
  cxGridTV->SetAlign(ui::Align::Client);
  auto* coluna = new ui::GridColumn(this, "cxGridTVDESCRICAO", cxGridTV, "DESCRICAO");
  coluna->SetCaption("Descrição");
  coluna->SetWidth(320);
  cxGridTV->SetDataSource(&DS_MainTable);
  cxGridTV->SetReadOnly(true);
  F_LayoutNotaFiscalDetalhe = new TF_LayoutNotaFiscalDetalhe(this);
}

void TF_LayoutNotaFiscal::SetCustomForm(const std::string& FormName, int Width, int Height) {
  const std::string impressora = print::ImpressoraPadrao()();
  if (impressora.empty()) return;
  // The form is described in tenths of the centimetres received: 18 by 18 becomes 180.0 by 180.0.
  // Multiplying by 10.0 also turns the whole numbers into floating-point ones.
  print::DefineFormulario(impressora, {FormName, Width * 10.0, Height * 10.0});
}
