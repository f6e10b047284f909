#pragma once
// The Calvestre return form (66 x 140 at 12 cpi): the returns in entry-number
// order, item rows each followed by its ICMS-group note over continued pages
// (18 lines on the first page, 17 after the carried total), the return's
// observation on three lines, the returned invoices' volumes and up to four
// of them listed, and the return marked printed once the job went out.
// The form prints the entry invoice's stored number.

void ImprimeNotaDevolucaoCalvestre(void* dono, void* impressora);

// Registers it under its routine name for the plug-in's export.
void RegistraLayoutNotaDevolucaoCalvestre();
