#pragma once
// User paper forms of the workstation's printers: a named page of a given
// size set on a printer for this system's print jobs. A job printed on that
// printer takes the form's page (QPageSize, selected by its size), and a job
// sent through CUPS the matching custom media ("Custom.180x180mm").
#include <QPageSize>
#include <functional>
#include <optional>
#include <string>

namespace print {

struct FormularioPapel {
  std::string nome;
  double larguraMm = 0, alturaMm = 0;
  // The page, named by the form, of exactly its size.
  QPageSize Pagina() const;
  // The CUPS media option of the size ("Custom.180x180mm").
  std::string MidiaCups() const;
};

// The name of the workstation's default printer; "" when there is none.
// Replaceable (tests put a printer in or take it away).
std::function<std::string()>& ImpressoraPadrao();

// Sets the form on the printer, replacing a form of that printer set before.
void DefineFormulario(const std::string& impressora, const FormularioPapel& formulario);
// The form set on the printer, if any.
std::optional<FormularioPapel> FormularioDe(const std::string& impressora);
// Forgets every form (tests).
void LimpaFormularios();

}  // namespace print
