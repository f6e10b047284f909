#pragma once
// The Tarumbo animal transit guide: 16 items from line 14 and its closing block; an invoice
// without registered products is refused before anything prints.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoTarumbo(void* formulario);
