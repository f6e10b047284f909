// An item row's material data: name and units, conversion factor and quantities, warehouse and
// direct application, and the cost split of a direct application over the purchase orders.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::verificaOrdemCompraDireta() {}                                           // esboço
void ImportacaoXml::rxmDataProdutoChange() {}                                                // esboço
void ImportacaoXml::revalidaMateriais() {}                                                   // esboço
void ImportacaoXml::AtualizaFatorConversao(const std::string&, const std::string&) {}        // esboço
void ImportacaoXml::geraRateioOrdemCompra(double) {}                                         // esboço
void ImportacaoXml::validaUnidadeMedida(const std::string&) {}                               // esboço
double ImportacaoXml::retornaQtd(double, double, double qtdeConvertida, const std::string&) {  // esboço
  return qtdeConvertida;
}
void ImportacaoXml::MaterialEscolhido(const std::string&) {}              // esboço
void ImportacaoXml::ProdutoParaPropertiesValidate(const std::string&) {}  // esboço
void ImportacaoXml::RxMemoryDataAfterScroll() {}                          // esboço
void ImportacaoXml::LigaEventosMaterial() {}                              // esboço

}  // namespace compras
