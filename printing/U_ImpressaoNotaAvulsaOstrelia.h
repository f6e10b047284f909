#pragma once
// Ostrelia's stand-alone invoices: 66 lines of 160 columns at six an inch in
// 20 characters an inch, after the stand-alone screen's print dialog and the
// printer's set-up. The body note travels with the item lines, line by line;
// an invoice too long for its form continues on further pages with the
// carried value, the footer on every page; then the ICMS notes, totals,
// carrier, volumes, the ICMS breakdown with its heading, the additional
// notes and the classification list. The invoice's stored number prints, and
// the invoice is written back once the job went out.

void ImprimeNotaAvulsaOstrelia(void* dono, void* impressora);

// Registers the layout under its routine name.
void RegistraLayoutsNotaAvulsaOstrelia();
