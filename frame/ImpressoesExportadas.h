#pragma once
// billingpatch's table of print exports (ImpressoesExportadas.cpp), which the
// plug-in registers with its screens when it is loaded.
#include <cstddef>

#include "foundation/LayoutsImpressao.h"

const ExportacaoImpressao* TabelaImpressoesExportadas(std::size_t& quantidade);
