#pragma once
// The Quendar stand-alone invoice, written as a printer file: "Nota.txt" in
// the current folder, recreated each run, in the ANSI code page (Windows-1252)
// with CR LF line ends and the form's ESC/P sequences, 36-line pages of a
// continuous form (no form feed) with the carried total. Only the first
// invoice of the selection prints. The file's bytes go raw to the printer
// (the deployment setting "portaNotaQuendar", "LPT1" by default; a queue
// name after "fila:") before the invoice is written back; a failed send
// leaves it unmarked.
#include <string>

namespace db {
class Query;
}

// The file's bytes for the invoice on the header row: its pages, item area
// and lower block (the rows of its item query, parameter SEQ_NOTA).
std::string ArquivoNotaQuendar(db::Query& nota, db::Query& itens);

void ImprimeNotaAvulsaQuendar(void* dono, void* impressora);

void RegistraLayoutNotaAvulsaQuendar();
