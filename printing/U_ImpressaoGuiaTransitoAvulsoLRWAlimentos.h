#pragma once
// The LRWAlimentos animal transit guide: 12 items from line 12 and its closing block (the same on
// the edible and inedible forms); the consignee is cut to 34 characters.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoLRWAlimentos(void* formulario);
