#pragma once
// Ostreva's stand-alone invoice form: the stand-alone screen's print dialog
// first, the preview on, and the page the printer carries (from the
// stand-alone screen, its form's 72 x 170 at six lines an inch, 20 cpi).
// Under form control off an invoice not yet printed takes the company's next
// number, held under the sequence lock until it is stored with the
// write-back once the job went out. Items run on further pages: 14 on the
// first, 13 after the carried line, with "A TRANSPORTAR" / "DE TRANSPORTE",
// the boxes filled with asterisks and the number at the foot; the item line
// shows IPI or not by the company's IMPRIME_IPI_NOTA; a freight service
// prints its ICMS block in place of the tax summary.

void ImprimeNotaAvulsaOstreva(void* dono, void* impressora);

// Registers the layout under its routine name.
void RegistraLayoutNotaAvulsaOstreva();
