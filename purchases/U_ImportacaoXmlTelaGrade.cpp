// The import screens' item grid: the lookup buttons of its columns, F3 in its editors and its
// columns as the model leaves them.
#include <Qt>

#include <set>
#include <string>

#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

namespace {
constexpr int kTeclaF3 = 114;  // the key code the screen's handler tests
}

void TelaImportacaoXml::cxGrid1DBBandedTableView1EditKeyDown(int key) {
  if (key != kTeclaF3) return;
  ui::GridColumn* c = cxGrid1DBBandedTableView1->FocusedColumn();
  if (!c || !c->HasButton || !c->OnButtonClick) return;
  // On the legacy screen F3 is also the key of the five PARA code buttons, so a CT-e's codes can be
  // looked up there too.
  if (modelo.Politica().legado && modelo.TipoDocumentoXML == "CTe") {
    static const std::set<std::string> codigos{"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"};
    if (codigos.count(c->FieldName())) c->OnButtonClick(c);
    return;
  }
  // The clerk's lookups of an NF-e only; a CT-e's and the automatic rules' codes come from their setup.
  if (modelo.TipoDocumentoXML != "NFe" || modelo.vImpostoEntradaAutomatico) return;
  c->OnButtonClick(c);
}

void TelaImportacaoXml::MostraGrade() {
  ui::GridBandedTableView* g = cxGrid1DBBandedTableView1;
  for (const auto& [campo, estado] : modelo.ColunasItens) {
    ui::GridColumn* c = g->ColumnByFieldName(campo);
    if (!c) continue;
    if (c->Visible() != estado.Visible) c->SetVisible(estado.Visible);
    if (c->ReadOnly() != estado.ReadOnly) c->SetReadOnly(estado.ReadOnly);
  }
  if (modelo.ColunaItensFocada.empty()) return;
  const std::string campo = modelo.ColunaItensFocada;
  modelo.ColunaItensFocada.clear();  // asked once
  ui::GridColumn* c = g->ColumnByFieldName(campo);
  if (!c || !c->Visible()) return;
  g->SetFocusedColumnIndex(c->Index());
  if (g->CanFocus()) g->SetFocus();
}

void TelaImportacaoXml::LigaGrade() {
  ui::GridBandedTableView* g = cxGrid1DBBandedTableView1;
  for (ui::GridColumn* c : g->Columns()) {
    const std::string campo = c->FieldName();
    if (modelo.TipoPesquisaItem(campo) < 0) continue;
    c->HasButton = true;
    c->OnButtonClick = [this, campo](ui::GridColumn*) { modelo.PesquisaColunaItem(campo); };
  }
  // F3 is the lookup buttons' key: handled here once, so one press opens one lookup.
  g->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn*, int& key, int) {
    if (key != Qt::Key_F3) return;
    key = 0;
    cxGrid1DBBandedTableView1EditKeyDown(kTeclaF3);
  };
  modelo.OnColunasItensAlteradas = [this] { MostraGrade(); };
}

}  // namespace compras
