#pragma once
// The Zapella goods-and-services form (88 x 166, eight lines an inch, 12 cpi,
// preview): the stand-alone screen's print dialog first, products on lines
// 26 to 37, services from line 42, each block with its carried total on
// further pages; the ICMS notes and the tax observations of the invoice's
// natures under the carrier. The invoice's stored number prints; the
// write-back marks it printed and renames its titles, and leaves the
// company's sequence alone.
void ImprimeNotaAvulsaZapella(void* dono, void* impressora);

void RegistraLayoutNotaAvulsaZapella();
