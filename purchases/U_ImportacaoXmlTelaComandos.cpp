// "&DANFE" and "&Imprimir Divergencias" on the import screens.
#include "foundation/U_TALVO_Telas.h"
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaComandos() {  // esboço
  btnPreview->OnClick = [this](ui::Component* s) { btnPreviewClick(s); };
}

void TelaImportacaoXml::btnPreviewClick(ui::Component*) { FuncaoNaoDisponivel("&DANFE"); }  // esboço

}  // namespace compras
