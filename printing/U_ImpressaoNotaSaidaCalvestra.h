#pragma once
// The Calvestra outgoing invoice: the list kind (U_ImpressaoNotaSaidaLista.h)
// on the form's second printer, a continuous form of 66 x 80 at 17 cpi, the
// whole selection in one job after the printer's set-up; a long body goes on
// over further pages with the carried total ("A TRANSPORTAR" / "DE
// TRANSPORTE"). Takes the export's argument, the address of the caller's
// issued-invoice form variable.

void ImprimeNotaSaidaCalvestra(void* formulario);

// Registers the layout under its routine name.
void RegistraLayoutNotaSaidaCalvestra();
