#pragma once
// The Tronvale goods-and-services form (96 x 175, eight lines an inch,
// 20 cpi, preview with its print button): the stand-alone screen's print
// dialog first, then the printer's set-up. Products from line 31 and
// services from 45 on the goods-and-services engine, the invoice's ICMS notes
// passing through the product block a line each, the body note and the ICMS
// notes under the last line, no service totals; every page carries the
// receipt stub.
void ImprimeNotaAvulsaTronvale(void* dono, void* impressora);

void RegistraLayoutNotaAvulsaTronvale();
