#pragma once
// The duplicates (trade bills) of Dranvik, Ostreva and Gualtero, written as
// a printer file: one block of 36 lines a title, condensed print switched on
// at each block and off after the last, in the printer's code page (850),
// written to "Dup.txt" in the temporary folder and sent to the printer
// unchanged (platform/print/EnvioBruto.h) through the issued-invoice form's
// duplicate printer (RDPrintDup: its queue, or its port without the print
// service). Each export receives the address of F_Nota_Faturada and prints
// the invoices under scratch key 1 (every selected invoice, whatever the
// company's branch).
//
// Dranvik and Ostreva mark a printed title "I" (from "G") once the file went
// out, all in one short transaction; a file that could not be written or
// sent marks nothing.
#include <string>
#include <vector>

class TF_Nota_Faturada;

// The 36-line block of one duplicate of the current row of the form's
// Q_Impressao_Duplicata (the amount in words filled on the form first).
std::vector<std::string> BlocoDuplicataDranvik(TF_Nota_Faturada& f);
// The printer file of blocks: ESC SI on each block's first line, ESC DC2 on
// one more line after the last, CR LF line ends, code page 850.
std::string ArquivoDuplicatas(const std::vector<std::vector<std::string>>& blocos);

// Registers the three layouts under their routine names (billingpatch calls it).
void RegistraLayoutsDuplicataArquivo();
