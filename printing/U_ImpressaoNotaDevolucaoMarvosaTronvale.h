#pragma once
// The Marvosa and Tronvale return forms, item rows over continued pages.
//
// Marvosa (72 x 83 at 10 cpi, six lines an inch): the return screen's print
// dialog, then Setup; item rows by product code from line 25, the discount
// rows and a Suframa row after them; 11 rows on the first page and 10 on a
// continued one, under its "DE TRANSPORTE" line, so that "A TRANSPORTAR"
// always stays on line 36, clear of the authorisation text on 37; the page
// line "Folha 01 / 02 - Continua..." on 65 and the receipt line on 69 of
// every page; three returned invoices listed, then the ICMS-group notes of
// the first returned invoice when the ICMS base differs from the products.
//
// Tronvale (96 x 175 at 20 cpi, eight lines an inch, in the preview, after
// Setup): 15 item rows a page from line 32, discount and Suframa rows after
// the products, the page field "01 / 02" on 89 and the number on 90, six
// returned invoices listed.
//
// Both print the entry invoice's stored number and write the return back
// (printed, its number, the sequence raised to it) once the job went out,
// unless the entry invoice is printed or cancelled already.

void ImprimeNotaDevolucaoMarvosa(void* dono, void* impressora);
void ImprimeNotaDevolucaoTronvale(void* dono, void* impressora);

// Registers both under their routine names for the plug-in's exports.
void RegistraLayoutsNotaDevolucaoMarvosaTronvale();
