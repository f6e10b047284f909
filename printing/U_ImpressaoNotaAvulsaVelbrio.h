#pragma once
// The Velbrio goods-and-services form (100 x 165, eight lines an inch,
// 20 cpi, preview): the stand-alone screen's print dialog first, products
// from line 30 (ten a page), services from line 52 (five a page) with the
// income-tax withholding line, carried totals on further pages. Also the
// form of company 3 for the Lindavar, Pirelto and Belqui layouts.
void ImprimeNotaAvulsaVelbrio(void* dono, void* impressora);

void RegistraLayoutNotaAvulsaVelbrio();
