#pragma once
// The Ostrelia return form (66 x 96 at 20 cpi, six lines an inch): the return
// screen's print dialog first, no Setup. The item area holds 17 lines from
// line 19; a page that continues closes with "A TRANSPORTAR" on line 36, the
// authorisation text, its boxes filled with asterisks and its page line
// ("Folha 01 / 02 - Continua..."), and the next page repeats the header and
// opens with "DE TRANSPORTE" (a carry of nothing waits for the first row that
// brings a value). The page count comes from a dry run of the same
// composition, so every label agrees with the pages printed. The carrier's
// number is masked by the kind of its registry entity, and the client, the
// invoice total and the number stand at the foot of every page.

void ImprimeNotaDevolucaoOstrelia(void* dono, void* impressora);

// Registers the Ostrelia return layout under its routine name.
void RegistraLayoutNotaDevolucaoOstrelia();
