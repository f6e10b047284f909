#pragma once
// The Lusterna animal transit guide on the dialog's Lusterna block: 10 items from line 14, a rule,
// up to three observation pieces of 119.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoLusterna(void* formulario);
