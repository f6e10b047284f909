#pragma once
// The outgoing-invoice layouts of the list kind: they print the invoices of
// the form's key list (`clausula_in`, the keys the print button joined by
// "," for companies that print without the scratch list) through a header
// query of their own, in ascending stored number, and leave the run to the
// layout kit (ExecucaoImpressao.h).
//
// The keys are checked numbers (ChavesDaLista), bound as parameters; a list without any key
// ends before a job opens, the clerk told that the selection holds no invoice
// the layout prints.
#include <string>

class TF_Nota_Faturada;

namespace nota_saida {

// Puts the layout's select text into the form's Q_Imprime_Nota, restricted
// to the listed keys under the table alias and ordered by stored number, and
// opens it on its first row. False (after the message) when the list holds no key.
bool AbreNotasDaLista(TF_Nota_Faturada& f, const std::string& select, const std::string& alias);

// The join of the list kind's header queries from the invoice (alias `nota`) to its order (alias
// `pedido`, TALVO_VEN.PEDIDO) through its load-list items of kind "GE" or "EX" (alias `item`): one row
// per invoice and order however many items it has, so no invoice prints twice in one run; an
// invoice without such an item is not printed.
std::string PedidoPelosItensDoRomaneio(const std::string& nota, const std::string& item, const std::string& pedido);

// The message of an empty list.
extern const char* const kListaSemNotas;

}  // namespace nota_saida
