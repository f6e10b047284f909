#pragma once
// The outgoing invoices of the firm Ostrelia (66 x 160, continuous form): the
// print dialog first, one job per invoice with the stored number, 17 rows on
// the first page and 16 below a carried total, the ICMS summary or, for a
// client abroad, the export contract and the order's observation, and a
// write-back of its own (situation and series, the order's print date).

// Takes the export's argument, the address of the caller's issued-invoice form variable.
void ImprimeNotaSaidaOstrelia(void* formulario);

// Registers the layout under its routine name for the plug-in's print export.
void RegistraLayoutNotaSaidaOstrelia();
