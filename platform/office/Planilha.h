#pragma once
// Spreadsheet export of a table (a grid's or a dataset's rows): one sheet,
// a header row of the columns' display names, then a row per record, each
// cell in the kind of its column.
#include <string>

#include "platform/report/FonteDeLinhas.h"

namespace office {

// Writes an XLSX workbook at `caminho` with the rows of `tabela` read from
// its first row: numbers and integers as numbers, dates and date-times as
// date cells ("dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss"), texts as texts, nulls
// and pictures as empty cells. There is no maintained writer of the old
// binary XLS format, so a ".xls" name gets this same XLSX content.
// ErroArquivo (Pdf.h) when the file cannot be written.
void ExportaPlanilha(report::FonteDeLinhas& tabela, const std::string& caminho,
                     const std::string& nomePlanilha = "Relatório");

}  // namespace office
