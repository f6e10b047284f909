#pragma once
// Delivery receipts of the manager's ticked invoices ("Comprovantes"): the item
// lines of each invoice cut into breaks of a fixed number of lines, every break
// printed twice ("1a. Via", "2a. Via") with the totals on the invoice's last
// break, and the list of the invoices' stubs. The receipt options dialog
// belongs to the printed-documents subsystem: the managers reach it through
// the hook below, which tells that it is not available until it is installed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/Modelo.h"

namespace ui {
class Component;
}

namespace comprovante {

// One break of an invoice's receipt: lines `inicio` to `fim` (from 1) of its
// `quebra`-th part out of `quebraFinal`.
struct Quebra {
  double idNota = 0;
  int quebra = 0, quebraFinal = 0, inicio = 0, fim = 0;
};

// The breaks of invoices with the given line counts, `linhas` lines a break;
// an invoice without lines still gets one (empty) break.
std::vector<Quebra> Quebras(const std::vector<std::pair<double, int>>& linhasPorNota, int linhas);

// The total as the receipt sentence writes it: "999,999.99" with the
// separators swapped ("1.234,50").
std::string ValorRecibo(double valor);
// The same of an amount the database formatted ("1234.50"): no binary rounding on the way.
std::string ValorRecibo(const std::string& decimal);

// What the user chose in the receipt options dialog.
struct Opcoes {
  bool comprovanteEntrega = false;
  bool relacaoCanhotos = false;
  bool visualiza = false;
};
// The dialog, modal; nullopt when the user closed it without printing.
using DialogoFn = std::function<std::optional<Opcoes>(ui::Component* owner)>;
// Installs the dialog (empty: back to "not available"); returns the one it replaces.
DialogoFn DefineDialogo(DialogoFn fn);
std::optional<Opcoes> MostraDialogo(ui::Component* owner);

// The designs of the receipt and of the stub list.
report::Modelo ModeloComprovante();
report::Modelo ModeloCanhotos();

}  // namespace comprovante
