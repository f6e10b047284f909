#pragma once
// Stand-alone invoices of the Calvestra firm on its form of 66 x 140: the
// titles two to a line above the items, the ICMS notes of the client's state
// among the item lines in compressed print, "A TRANSPORTAR" / "DE TRANSPORTE"
// with the running value of the products when the lines continue, the form's
// number at the head and the foot of every page. Each printed invoice is
// marked printed (series "U" with the form control on) once the job went out.

void ImprimeNotaAvulsaCalvestra(void* dono, void* impressora);

// Registers the layout under its routine name.
void RegistraLayoutNotaAvulsaCalvestra();
