#pragma once
// The Pelundo animal transit guide: 10 items from line 15 and its closing block; an invoice
// without registered products is refused before anything prints.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoPelundo(void* formulario);
