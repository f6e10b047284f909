#pragma once
// The print dispatch: how every screen of the library prints a document that
// exists in one layout per customer firm. The screen names where the layout's
// name is kept (a configuration column, a bank's row), the document kind and
// its arguments; the dispatch reads the name, finds the print export of this
// library under exactly that name (letter case kept; blanks around a
// configuration column's name ignored, a bank's name taken as stored) and of
// that kind, and calls it. A layout that cannot be called ends
// in the kind's message; whatever a layout raises passes on unchanged.
//
// It lives here, below billing and printing, so billing's screens reach it
// while the layouts of printing/ draw on billing's forms.
#include <functional>
#include <stdexcept>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/Value.h"

// A configured print export that cannot be called: no name, no export of this
// library under it, an export of another kind, or no layout behind it yet.
class ErroCarregandoDll : public std::runtime_error {
public:
  ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

// How a kind tells the clerk that its layout could not be called: an error
// dialog with OK, or, with a caption, a message box with the warning icon.
struct FalhaDespacho {
  std::string texto;
  std::string titulo;
};

// The kinds' messages.
extern const FalhaDespacho kFalhaNotas;       // "&Nota Fiscal"
extern const FalhaDespacho kFalhaDuplicatas;  // "&Duplicata"
extern const FalhaDespacho kFalhaBoletos;     // the bank-slip layouts of a bank

// Calls the export named `nome` with the kind's arguments (the second only for
// two-argument kinds); raises ErroCarregandoDll when it cannot be called. A
// bank's slips (BoletosBanco) may also be a customer's slip layout
// (BoletoCliente): both take the titles query and the printer object.
void ChamaExportacaoImpressao(const std::string& nome, TipoImpressao tipo, void* primeiro, void* segundo = nullptr);

// Reads the name from `origem` and calls the export; a failure of the read
// itself passes on. On ErroCarregandoDll shows `falha` and answers false;
// true when the layout ran to its end.
bool DespachaImpressao(const std::function<db::Value()>& origem, TipoImpressao tipo, void* primeiro, void* segundo,
                       const FalhaDespacho& falha);
inline bool DespachaImpressao(const std::function<db::Value()>& origem, TipoImpressao tipo, void* argumento,
                              const FalhaDespacho& falha) {
  return DespachaImpressao(origem, tipo, argumento, nullptr, falha);
}
