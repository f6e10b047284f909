// The import screens' material column check, material and unit lookups and distribution panel.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaMaterial() {
  ui::GridBandedTableView* g = cxGrid1DBBandedTableView1;
  // The legacy screen checks the material in its row's field events, and its lookups are the
  // grid's buttons (LigaGrade).
  if (modelo.Politica().legado) return;
  if (ui::GridColumn* c = g->ColumnByFieldName("ProdutoPara")) {
    // The typed code is checked before it reaches the row: every row's material data is read again.
    c->OnValidate = [this](ui::GridColumn*, const std::string& texto, std::string&) {
      modelo.ProdutoParaPropertiesValidate(texto);
    };
    c->OnButtonClick = [this](ui::GridColumn*) {
      if (modelo.RxMemoryData.IsEmpty()) return;
      modelo.MaterialEscolhido(modelo.pesquisaCampo(0));
    };
  }
  if (ui::GridColumn* c = g->ColumnByFieldName("UnidadeMaterial"))
    c->OnButtonClick = [this](ui::GridColumn*) {
      if (modelo.RxMemoryData.IsEmpty()) return;
      modelo.UnidadeMaterialEscolhida(modelo.pesquisaCampo(7));
    };
  modelo.DistribuicaoAlterada = [this] { MostraDistribuicao(); };
  MostraDistribuicao();
}

void TelaImportacaoXml::MostraDistribuicao() {
  if (!cxGrid5) return;
  if (modelo.FiltroDistribuicaoAtivo)
    cxGrid5->SetFilter(
        [this](const ui::GridRecord& r) { return modelo.PassaFiltroDistribuicao(r.Value("ProdutoPara")); });
  else
    cxGrid5->SetFilter(nullptr);
  GBDistribuicao->SetVisible(modelo.GBDistribuicao_Visible);
}

}  // namespace compras
