#pragma once
// The Pastrilo outgoing invoice: the list kind (U_ImpressaoNotaSaidaLista.h)
// on the form's third printer, a continuous form of 66 x 80 at 12 cpi, the
// whole selection in one job after the printer's set-up. Without the form's
// numbers an invoice not yet printed takes the company's next number (one
// ending in 000000 is passed over), written through Q_Atualiza_Nota only
// once the job went out; the titles show their values in reais at the issue
// date's index value. Takes the export's argument, the address of the
// caller's issued-invoice form variable.

void ImprimeNotaSaidaPastrilo(void* formulario);

// Registers the layout under its routine name.
void RegistraLayoutNotaSaidaPastrilo();
