// The import screens' view of the entry-tax rules applied to the current item.
#include "purchases/U_ImportacaoXmlTela.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

namespace compras {

void TelaImportacaoXml::btnVisualizaRegrasImpostosClick(ui::Component*) {
  db::MemTable& itens = modelo.RxMemoryData;
  if (!itens.Active() || itens.IsEmpty()) return;  // no item row
  CriaRegrasImpostoEntrada(this)->ChamaTela(itens.FieldByName("id_parametro_imp_ent_ICMS").AsFloat(),
                                            itens.FieldByName("id_parametro_imp_ent_IPI").AsFloat(),
                                            itens.FieldByName("id_parametro_imp_ent_PISCOFINS").AsFloat());
}

// The shared view is there from the screen's creation on, as on the purchase-invoice item screen.
void TelaImportacaoXml::LigaRegras() {
  CriaRegrasImpostoEntrada(this);
  btnVisualizaRegrasImpostos->OnClick = ui::Handler(this, &TelaImportacaoXml::btnVisualizaRegrasImpostosClick);
}

}  // namespace compras
