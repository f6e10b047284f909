#pragma once
// Bralmira's stand-alone invoices, on its old form and on its new one (the
// same page with the IPI rate and value of each line): 68 lines at eight an
// inch in 17 characters an inch, no dialog. The client's own address, or the
// rural property the stand-alone screen chose for the print; the number drawn
// from the company's sequence when the form control is off (one ending in
// 000000 passed over), stored with the client's state, the renamed titles and
// the sequence once the job went out; the first title in the header; the ICMS
// notes among the item lines; pages continued with the carried value.
#include <string>

void ImprimeNotaAvulsaBralmira(void* dono, void* impressora);
void ImprimeNotaAvulsaBralmiraNovo(void* dono, void* impressora);

// The plant's fiscal checkpoint printed after "CODIGO DO POSTO FISCAL: ": the
// installation's TALVO_POSTO_FISCAL_BRALMIRA (three digits, a hyphen, one digit).
std::string PostoFiscalBralmira();

// Registers both layouts under their routine names.
void RegistraLayoutsNotaAvulsaBralmira();
