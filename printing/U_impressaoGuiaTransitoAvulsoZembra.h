#pragma once
// The Zembra animal transit guide on the dialog's Zembra block: 12 items from line 12 (under
// METODO_C from line 11 and five columns further left), a rule, up to three observation pieces of
// 126.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoZembra(void* formulario);
