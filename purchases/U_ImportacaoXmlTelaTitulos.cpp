// The payable titles on the import screens: the insert and delete buttons and the grid's menu, the
// supplier lookup, the colours and edit refusal of advance rows, the related-document marks.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaTitulos() {  // esboço
  sbInserirTitulo->OnClick = [this](ui::Component*) { modelo.RxMTitulos.Append(); };
  sbExcluirTitulo->OnClick = [this](ui::Component*) {
    if (!modelo.RxMTitulos.IsEmpty()) modelo.RxMTitulos.Delete();
  };
  if (ui::GridColumn* c = cxGrid2->ColumnByFieldName("Fornecedor")) {
    c->HasButton = true;
    c->OnButtonClick = [this](ui::GridColumn*) {
      const std::string codigo = modelo.pesquisaCampo(6);
      if (codigo.empty() || modelo.RxMTitulos.IsEmpty()) return;
      if (modelo.RxMTitulos.State() == db::DataSetState::Browse) modelo.RxMTitulos.Edit();
      modelo.RxMTitulos.FieldByName("Fornecedor").SetAsString(codigo);
    };
  }
}

void TelaImportacaoXml::MostraTitulos() {}  // esboço

}  // namespace compras
