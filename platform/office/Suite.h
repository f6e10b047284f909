#pragma once
// The office suite of the workstation, LibreOffice, driven as a process in
// headless mode (conversions to PDF and from old formats), and the printer
// queue of the print service (CUPS) that a print run waits on between
// documents. The outside calls go through replaceable functions, so tests
// record them instead of starting programs.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/office/Pdf.h"  // ErroArquivo

namespace office {

// Runs a program with its arguments, waits for it and answers its exit code
// (-1 when it did not end in time or crashed, kProgramaNaoIniciado when it
// could not be started at all).
using ExecutorProcesso = std::function<int(const std::string& programa, const std::vector<std::string>& argumentos)>;
inline constexpr int kProgramaNaoIniciado = -2;
// Installs the runner (empty: the real one); returns the one it replaces.
ExecutorProcesso DefineExecutorProcesso(ExecutorProcesso executor);

// The LibreOffice program of the workstation ("soffice" or "libreoffice" on
// the search path), empty when none is installed. Replaceable for tests.
using LocalizadorOffice = std::function<std::string()>;
LocalizadorOffice DefineLocalizadorOffice(LocalizadorOffice localizador);
std::string ProgramaOffice();

// "OPENOFFICE" when LibreOffice is present, else "NENHUM".
std::string DetectaOffice();

// The suite was found but could not be started (a conversion's ErroArquivo).
class ErroInicioOffice : public ErroArquivo {
public:
  using ErroArquivo::ErroArquivo;
};

// Converts `arquivo` into `pastaSaida` in the given format ("pdf", "odt",
// "docx") with LibreOffice in headless mode; answers the new file's path.
// No suite, a failed conversion or no file written raise ErroArquivo; a suite
// that would not start raises ErroInicioOffice.
std::string ConverteDocumento(const std::string& arquivo, const std::string& formato, const std::string& pastaSaida);

// Sends a PDF to the named printer (empty: the default one) with that many
// copies (at least one) through the print service's "lp".
void ImprimePdf(const std::string& pdf, const std::string& impressora, int copias);

// The jobs not yet finished in the printer's queue (empty name: the default
// printer); a printer the service does not know counts as an empty queue.
using ContadorFila = std::function<int(const std::string& impressora)>;
ContadorFila DefineContadorFila(ContadorFila contador);
int ContaTrabalhosImpressao(const std::string& impressora);

// The pause between two looks at the queue (tests make it return at once
// while counting the time).
using Pausa = std::function<void(std::chrono::milliseconds)>;
Pausa DefinePausa(Pausa pausa);

// Waits `passo`, then in steps of `passo` while the queue holds a job, at
// most `limite` in all: false when the queue had not emptied by then.
bool EsperaFilaVazia(const std::string& impressora, std::chrono::milliseconds limite,
                     std::chrono::milliseconds passo = std::chrono::milliseconds(500));

}  // namespace office
