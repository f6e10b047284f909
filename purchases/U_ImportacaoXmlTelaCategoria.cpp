// The import screens' entry category: its edit, lookup and the groups it shows.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::edt_CategoriaEntradaExit(ui::Component*) {}  // esboço
void TelaImportacaoXml::b_PesquisaClick(ui::Component*) {}           // esboço
void TelaImportacaoXml::edt_DataChange(ui::Component*) {}            // esboço
void TelaImportacaoXml::MostraCategoria() {}                         // esboço
void TelaImportacaoXml::LigaCategoria() {}                           // esboço

}  // namespace compras
