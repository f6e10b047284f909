// The payable titles of an imported invoice: the carrier's automatic instalments rebuilt by the
// category, the manual rows of a CT-e, the supplier of a row, the advance rows and the save's checks.
#include "purchases/U_ImportacaoXml.h"

namespace compras {

void ImportacaoXml::geraTitulosAutomaticos() {}  // esboço

void ImportacaoXml::LigaEventosTitulos() {}  // esboço

void ImportacaoXml::InsereTitulo() {}  // esboço

void ImportacaoXml::ExcluiTitulo() {}  // esboço

void ImportacaoXml::PesquisaFornecedorTitulo() {}  // esboço

bool ImportacaoXml::TituloEditavel() { return true; }  // esboço

void ImportacaoXml::VerificaFornecedorTitulos() {}  // esboço

void ImportacaoXml::VerificaSomaTitulos() {}  // esboço

}  // namespace compras
