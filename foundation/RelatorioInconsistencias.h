#pragma once
// The printed list of accounting inconsistencies ("Relação Inconsistências
// Contabilização") that the inconsistency screen's print button sends to the
// printer: company and period on top, a line per inconsistency with its full
// error text, the issue date and the page number at the foot.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/report/Modelo.h"

// The design; `empresa` and `periodo` are the texts of the two header labels.
// The rows come from the source "principal" with the columns CODIGO_EMPRESA,
// ESPECIE, DATA, CHAVE, DOCUMENTO and DESCRICAO_ERRO.
report::Modelo ModeloInconsistenciasContabeis(const std::string& empresa, const std::string& periodo);

// Prints the dataset's rows straight to the system printer (no preview).
void ImprimeInconsistenciasContabeis(db::DataSet& Q_Inconsistencia, const std::string& empresa,
                                     const std::string& periodo);
