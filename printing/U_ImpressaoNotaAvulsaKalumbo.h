#pragma once
// Stand-alone invoices on forms whose item lines continue on further pages
// (Kalumbo, Kalumbo Norte, Dranvik): the screen's print dialog first, the
// number drawn from the company's sequence when the form control is off,
// "A TRANSPORTAR" / "DE TRANSPORTE" with the running value of the lines, the
// boxes of a page that continues filled with asterisks, the printed number
// stored with the write-back once the job went out.

void ImprimeNotaAvulsaKalumbo(void* dono, void* impressora);
void ImprimeNotaAvulsaKalumboNorte(void* dono, void* impressora);
void ImprimeNotaAvulsaDranvik(void* dono, void* impressora);

// Registers the three layouts under their routine names.
void RegistraLayoutsNotaAvulsaKalumbo();
