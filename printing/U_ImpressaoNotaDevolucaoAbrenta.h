#pragma once
// The return invoices of the Abrenta firm's plants: its own form (a current
// return of company 6 hands the whole call to its chemicals company's form),
// the chemicals form and the Abrentix form, which numbers the entry invoice
// itself when the form control is off. Each asks the return screen's print
// dialog first. The item area runs over several pages: a page that continues
// closes with "A TRANSPORTAR", its boxes filled with asterisks, its page line
// ("Folha 01 / 02 - Continua...", the count taken from a dry run of the same
// composition) and the number at its foot; the next page opens with the
// header and, once the carried total is above zero, "DE TRANSPORTE". The
// returned invoices' body observations print as rows of 130 characters.

void ImprimeNotaDevolucaoAbrenta(void* dono, void* impressora);
// Reached only through ImprimeNotaDevolucaoAbrenta (company 6).
void ImprimeNotaDevolucaoAbrentaQuimica(void* dono, void* impressora);
void ImprimeNotaDevolucaoAbrentix(void* dono, void* impressora);

// Registers the Abrenta and Abrentix return layouts under their routine names.
void RegistraLayoutsNotaDevolucaoAbrenta();
