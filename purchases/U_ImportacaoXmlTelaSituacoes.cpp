// The import screens' side of the fiscal checks: the rate columns shown again after a situation
// change, and the "% Redução" column check (the model decides; a refusal sends the clerk to the ICMS
// PARA column, whose situation is what forbids the reduction).
#include "purchases/U_ImportacaoXmlTela.h"

#include <algorithm>
#include <map>
#include <string>

namespace compras {

namespace {
bool MesmasColunas(const std::map<std::string, ImportacaoXml::EstadoColuna>& a,
                   const std::map<std::string, ImportacaoXml::EstadoColuna>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
           return x.first == y.first && x.second.Visible == y.second.Visible && x.second.ReadOnly == y.second.ReadOnly;
         });
}
}  // namespace

void TelaImportacaoXml::LigaSituacoes() {
  // A situation written to a row decides which rate columns the clerk may edit: the grid shows it at once.
  for (const char* campo : {"IcmsPara", "IpiPara", "CofinsPara"}) {
    db::Field& f = modelo.RxMemoryData.FieldByName(campo);
    f.OnChange = [this, doModelo = f.OnChange](db::Field& campoAlterado) {
      const auto antes = modelo.ColunasItens;
      if (doModelo) doModelo(campoAlterado);
      // The mapping writes every row: the grid is set again only when a column changed.
      if (!MesmasColunas(modelo.ColunasItens, antes)) MostraGrade();
    };
  }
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
