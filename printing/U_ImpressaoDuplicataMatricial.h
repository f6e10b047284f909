#pragma once
// The duplicates of Bralmira and Pastrilo on the issued-invoice form's
// dot-matrix printer (RDPrintDup: 36 lines of 80 columns): one job a title,
// each after its own printer set-up; a cancelled set-up prints nothing for
// that title. Each export receives the address of F_Nota_Faturada.
// Bralmira prints the open titles under scratch key 2 (the duplicate button
// lists them) and marks a title "I" (from "G") once its job went out;
// Pastrilo prints the titles of the invoices under key 1, an amount without
// index rate at factor 1, and marks nothing.
#include <string>

// The client's document number masked by person kind ("J": 00.000.000/0000-00,
// else 000.000.000-00); a number without digits stays as it is.
std::string MascaraDocumentoDuplicata(const std::string& tipoPessoa, const std::string& documento);

// Registers the two layouts under their routine names (billingpatch calls it).
void RegistraLayoutsDuplicataMatricial();
