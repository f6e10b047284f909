// The item grid's column state and the checks of the grid's own fields.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::ColunaVisivel(const std::string& campo, bool visivel) { ColunasItens[campo].Visible = visivel; }

void ImportacaoXml::ColunaSomenteLeitura(const std::string& campo, bool somenteLeitura) {
  ColunasItens[campo].ReadOnly = somenteLeitura;
}

void ImportacaoXml::LigaEventosGrade() {}  // esboço

}  // namespace compras
