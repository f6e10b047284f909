#pragma once
// The item row of the import saves (U_ImportacaoXmlGravacaoItens.cpp), shared by the three screens.
#include <string>

namespace compras {

// The insert of one TALVO_MAT.ITEM_ENTRADA row, one parameter per column, named as its column:
// v3 the 4.00 screen's column set; otherwise the 3.10 one, which the legacy screen writes too.
std::string InsereItemEntradaSql(bool v3);

}  // namespace compras
