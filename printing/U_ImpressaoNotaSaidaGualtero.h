#pragma once
// The Gualtero outgoing invoice: one page of 66 x 166 at 12 cpi per invoice,
// the whole selection (scratch key 0) in one job after the form's print
// dialog, with a receipt stub at the foot. Takes the export's argument, the
// address of the caller's issued-invoice form variable.

void ImprimeNotaSaidaGualtero(void* formulario);

// Registers the layout under its routine name.
void RegistraLayoutNotaSaidaGualtero();
