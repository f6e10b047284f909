// The import screens' item grid: F3 in its editors and its columns as the model leaves them.
#include "purchases/U_ImportacaoXmlTela.h"

namespace compras {

void TelaImportacaoXml::cxGrid1DBBandedTableView1EditKeyDown(int) {}  // esboço
void TelaImportacaoXml::MostraGrade() {}                              // esboço
void TelaImportacaoXml::LigaGrade() {}                                // esboço

}  // namespace compras
