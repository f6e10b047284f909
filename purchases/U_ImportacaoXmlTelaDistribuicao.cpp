// The cost distribution on the import screens: its insert and delete buttons, the account and
// cost-object lookups (button and F3), the name columns skipped by the focus.
#include <Qt>

#include <memory>

#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

namespace {

// The columns of the names the lookups give: the focus goes past them.
bool ColunaDeNome(const ui::GridColumn* c) {
  return c && (c->FieldName() == "ContaContabil" || c->FieldName() == "ObjetoCusto");
}

}  // namespace

void TelaImportacaoXml::LigaDistribuicao() {
  if (!cxGrid5) return;  // the legacy screen has no distribution
  ui::GridTableView* g = cxGrid5;
  for (ui::GridColumn* c : g->Columns()) {
    const std::string campo = c->FieldName();
    if (campo != "CodigoContaContabil" && campo != "CodigoObjetoCusto") continue;
    c->HasButton = true;
    c->OnButtonClick = [this, campo](ui::GridColumn*) { modelo.PesquisaColunaDistribuicao(campo); };
  }
  g->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) {
    if (key != Qt::Key_F3 || !c || !c->HasButton || !c->OnButtonClick) return;
    key = 0;
    c->OnButtonClick(c);
  };
  g->FooterSummaries.push_back({"Valor", ui::SummaryKind::Sum, "###,###,###,##0.00", g->ColumnByFieldName("Valor")});
  g->SetShowFooter(true);
  g->SummariesChanged();
  auto anterior = std::make_shared<int>(-1);
  g->OnColExit = [anterior](ui::GridView*, ui::GridColumn* saiu) { *anterior = saiu ? saiu->Index() : -1; };
  g->OnColEnter = [this, anterior](ui::Component*) {
    ui::GridColumn* c = cxGrid5->FocusedColumn();
    if (!ColunaDeNome(c)) return;
    // On in the direction the focus went.
    const int passo = *anterior > c->Index() ? -1 : 1;
    const int alvo = c->Index() + passo;
    if (alvo >= 0 && alvo < cxGrid5->ColumnCount()) cxGrid5->SetFocusedColumnIndex(alvo);
  };

  GBDistribuicao->SetCaption("Distribuição Financeira");
  auto* botoes = new ui::Panel(this, "pnlDistribuicao", GBDistribuicao->Widget());
  botoes->SetAlign(ui::Align::Bottom);
  botoes->SetHeight(30);
  BIncluirDistribuicao = new ui::SpeedButton(this, "BIncluirDistribuicao", botoes->Widget());
  BIncluirDistribuicao->SetCaption("Inclui Distribuição Financeira");
  BIncluirDistribuicao->SetBounds(4, 3, 220, 24);
  BExcluirDistribuicao = new ui::SpeedButton(this, "BExcluirDistribuicao", botoes->Widget());
  BExcluirDistribuicao->SetCaption("Exclui Distribuição Financeira");
  BExcluirDistribuicao->SetBounds(228, 3, 220, 24);
  BIncluirDistribuicao->OnClick = [this](ui::Component* s) { BIncluirDistribuicaoClick(s); };
  BExcluirDistribuicao->OnClick = [this](ui::Component* s) { BExcluirDistribuicaoClick(s); };
}

void TelaImportacaoXml::BIncluirDistribuicaoClick(ui::Component*) {
  if (modelo.RxMemoryData.IsEmpty()) return;
  modelo.IncluiDistribuicao();
  // The clerk goes on with the account (the NF-e 4.00 screen gives the grid the keyboard too).
  if (ui::GridColumn* c = cxGrid5->ColumnByFieldName("CodigoContaContabil")) cxGrid5->SetFocusedColumnIndex(c->Index());
  if (modelo.GeracaoTela() == ImportacaoXml::Geracao::V3 && cxGrid5->CanFocus()) cxGrid5->SetFocus();
}

void TelaImportacaoXml::BExcluirDistribuicaoClick(ui::Component*) { modelo.ExcluiDistribuicao(); }

}  // namespace compras
