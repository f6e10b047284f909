#pragma once
// The outgoing invoices of the Abrenta firm on its dot-matrix forms: the
// Abrenta form (66 x 96, one job per invoice on the printer port of the
// invoice's billing type), its chemicals company's form (company 6, after the
// form's print dialog, with the IPI columns and the due dates) and the
// Abrentix plant's form (the printer's set-up for each invoice). The item
// rows run over several sheets: a sheet that continues closes with
// "A TRANSPORTAR", its boxes filled with asterisks and "Folha xx / yy -
// Continua...", the next one opens with "DE TRANSPORTE". Each invoice is
// marked printed with its company's series, and its order gets the print
// date, once its job went out. Each takes the export's argument, the address
// of the caller's issued-invoice form variable.

void ImprimeNotaSaidaAbrenta(void* formulario);
// Reached only through ImprimeNotaSaidaAbrenta, when the selection is company 6's.
void ImprimeNotaSaidaAbrentaQuimica(void* formulario);
void ImprimeNotaSaidaAbrentix(void* formulario);

// Registers the Abrenta and Abrentix layouts under their routine names.
void RegistraLayoutsNotaSaidaAbrenta();
