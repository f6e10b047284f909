#pragma once
// The Pastrilo return form (66 x 140, six lines an inch, 12 cpi, printed
// directly after the printer's Setup, which a cancel ends): one form per
// return in entry-number order, the address of the rural property of the
// first return's first invoice, item rows with the product's note and lot
// numbers, the ICMS notes and the referred invoices as text rows, pages of
// fifteen item lines (the carried total taking the first one of a later
// page), the return's note, totals, carrier, volumes and the packaging
// declaration. With the form control off a return not yet printed draws its
// number from the company's sequence; every return is marked printed and its
// lots' stock-account entries take its number, once the job went out.
void ImprimeNotaDevolucaoPastrilo(void* dono, void* impressora);

void RegistraLayoutNotaDevolucaoPastrilo();
