// The import screens' "% Redução" column check (the model decides; a refusal sends the clerk to the
// ICMS PARA column, whose situation is what forbids the reduction). The rate columns a situation
// opens or closes reach the grid through the model's column notice (MostraGrade).
#include "purchases/U_ImportacaoXmlTela.h"

#include <string>

namespace compras {

void TelaImportacaoXml::LigaSituacoes() {
  ui::GridColumn* reducao = cxGrid1DBBandedTableView1->ColumnByFieldName("ReducaoIcms");
  if (!reducao) return;  // the NF-e 3.10 screen has no such column
  // A refusal asks the model for the ICMS PARA column's focus; the grid applies it at once.
  reducao->OnValidate = [this](ui::GridColumn*, const std::string& texto, std::string&) {
    modelo.ReducaoIcmsValidate(texto);
  };
}

}  // namespace compras
