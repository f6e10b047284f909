// "&DANFE" and "&Imprimir Divergencias" on the import screens.
#include <string>

#include "foundation/U_TALVO_Arquivos.h"
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::LigaComandos() {
  btnPreview->OnClick = [this](ui::Component* s) { btnPreviewClick(s); };
  // The tool bar's "&Imprimir Divergencias" stays hidden; its click previews the day's divergences.
  B_Novo->OnClick = [this](ui::Component*) { modelo.ImprimeDivergencias(); };
}

void TelaImportacaoXml::btnPreviewClick(ui::Component*) {
  // Only a PDF that arrived now is opened; a failed download or shell passes without a message.
  const std::string arquivo = modelo.BaixaDanfe();
  if (!arquivo.empty()) AbreArquivo(arquivo);
}

}  // namespace compras
