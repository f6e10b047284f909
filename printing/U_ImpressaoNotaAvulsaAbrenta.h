#pragma once
// Stand-alone invoices of the Abrenta firm on forms of 66 x 166 whose item
// lines continue on further pages: the firm's own form (company 6 hands the
// whole selection to its chemicals company's form), the chemicals form and
// the Abrentix plant's form. Each asks the stand-alone screen's print dialog
// first; a page that continues closes with "A TRANSPORTAR", its totals and
// carrier boxes filled with asterisks and the number at its foot, the next
// one opens with the header and "DE TRANSPORTE"; the lower blocks print on
// the invoice's last page. The stored number prints; the write-back runs
// once the job went out.

void ImprimeNotaAvulsaAbrenta(void* dono, void* impressora);
// Reached only through ImprimeNotaAvulsaAbrenta (company 6).
void ImprimeNotaAvulsaAbrentaQuimica(void* dono, void* impressora);
void ImprimeNotaAvulsaAbrentix(void* dono, void* impressora);

// Registers the Abrenta and Abrentix layouts under their routine names.
void RegistraLayoutsNotaAvulsaAbrenta();
