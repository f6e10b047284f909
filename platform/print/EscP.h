#pragma once
// Printer commands for a job, in the Epson ESC/P set the dot-matrix printers
// understand: the stream goes to a printer port or to a command file.
#include <cstdio>
#include <string>

#include "platform/print/Pagina.h"

namespace print {

// The whole job as printer commands (every copy).
std::string ComandosEscP(const Trabalho& t);

// Writes the commands to a file or a printer device. Returns false when the
// progress callback stopped it (a file is then removed). Throws ErroImpressao
// when the destination cannot be opened or written.
bool GravaEscP(const Trabalho& t, const std::string& caminho, const Progresso& progresso = {});

// Opens a print job's destination for writing: a port under /dev as it is (never created, so a
// printer that is not there fails instead of leaving a plain file there), any other path as a new
// file. Throws ErroImpressao naming the destination.
std::FILE* AbreSaidaImpressao(const std::string& caminho);

// The byte a character takes in the printer's multilingual code page (850);
// 0 when the page has none.
unsigned char CodigoPc850(char32_t c);

// A text (UTF-8) in the workstation's ANSI code page (Windows-1252), as the
// printer files of the Windows side were written; a character the page
// lacks becomes "?".
std::string TextoWindows1252(const std::string& utf8);

}  // namespace print
