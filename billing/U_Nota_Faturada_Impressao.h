#pragma once
// Printing from the issued-invoice list: the call of the print export a
// configuration column names, and what the invoice printing hands the NF-e
// generator.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"

class TF_Nota_Faturada;

// A configured print export that cannot be called: no name, no export of this
// library under it, an export of another kind, or no layout behind it yet.
// The print commands catch it and tell the user the print was not possible.
class ErroCarregandoDll : public std::runtime_error {
public:
  ErroCarregandoDll() : std::runtime_error("erro tratado") {}
};

// Calls the print export of this library named `nome` (blanks around it are
// ignored) with its one argument, when it is of kind `tipo`; raises
// ErroCarregandoDll otherwise. The layout's own errors pass through.
void ChamaExportacaoImpressao(const std::string& nome, TipoImpressao tipo, void* argumento);

// Readies the form's document without fiscal validity (ppReport_Doc) for its
// preview: reopens its documents (the invoices under scratch key 0 whose
// category makes such a document), loads the company's logo once, reopens
// the titles ("tit") and items ("item") of each document as it is laid out,
// and, once the pages went to the printer, marks those invoices printed.
void PreparaDocumentoSemValidade(TF_Nota_Faturada& f);
