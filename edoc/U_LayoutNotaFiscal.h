#pragma once
// TF_LayoutNotaFiscal: the list of the invoice print layouts of
// TALVO_FIS.LAYOUT_NOTA_FISCAL (one report template a layout) with its record
// dialog TF_LayoutNotaFiscalDetalhe. Neither is shown in this system: the
// document managers create the list form, call SetCustomForm("Custom", 18, 18)
// before printing template invoices on paper forms, and free it.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "foundation/C_EntryGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_LayoutNotaFiscalDetalhe(ui::Component* owner);
  ui::Label* Label1;
  ui::Edit* edDescricao;
};

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
public:
  explicit TF_LayoutNotaFiscal(ui::Component* owner);

  ui::GridTableView* cxGridTV;
  TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe;

  // Sets on the default printer the user paper form `FormName` of `Width` by
  // `Height` whole centimetres, replacing a form of that name, as the page of
  // this system's print jobs there; the page is selected by its size. No
  // printer: nothing happens.
  void SetCustomForm(const std::string& FormName, int Width, int Height);
};

extern TF_LayoutNotaFiscal* F_LayoutNotaFiscal;
