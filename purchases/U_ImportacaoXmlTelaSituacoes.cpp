// The import screens' "% Redução" column check: the model decides; a refusal sends the clerk to the
// ICMS PARA column, whose situation is what forbids the reduction.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaSituacoes() {
  ui::GridColumn* reducao = cxGrid1DBBandedTableView1->ColumnByFieldName("ReducaoIcms");
  if (!reducao) return;  // the NF-e 3.10 screen has no such column
  reducao->OnValidate = [this](ui::GridColumn*, const std::string& texto, std::string&) {
    try {
      modelo.ReducaoIcmsValidate(texto);
    } catch (...) {
      if (modelo.ColunaItensFocada == "IcmsPara") {
        if (ui::GridColumn* icms = cxGrid1DBBandedTableView1->ColumnByFieldName("IcmsPara"))
          cxGrid1DBBandedTableView1->SetFocusedColumnIndex(icms->Index());
        modelo.ColunaItensFocada.clear();  // done: a later showing of the grid leaves the focus alone
      }
      throw;
    }
  };
}

}  // namespace compras
