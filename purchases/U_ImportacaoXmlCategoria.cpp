// The entry category of an imported document and the automatic entry-tax switch.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::edt_CategoriaEntradaExit() {}                     // esboço
void ImportacaoXml::HabilitaDesabilitaImpostoEntradaAutomatico() {}   // esboço
void ImportacaoXml::HabilitaDesabilitaColunasImpostoAuto() {}         // esboço
void ImportacaoXml::ExibeColunaNotaRemessa() {}                       // esboço
void ImportacaoXml::LimpaVinculosCategoria() {}                       // esboço
void ImportacaoXml::ConfiguraPaineisCategoria() {}                    // esboço
bool ImportacaoXml::NovaDevolucaoFinanceiraAtiva() { return false; }  // esboço
void ImportacaoXml::MostraPreenchimento() {}                          // esboço
void ImportacaoXml::consolidaOrdensCompra() {}                        // esboço
void ImportacaoXml::geraTitulosAutomaticos() {}                       // esboço
std::string ImportacaoXml::PesquisaCategoria() { return {}; }         // esboço

}  // namespace compras
