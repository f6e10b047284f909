#pragma once
// The KXTBeef animal transit guide: the inedible form (9 items from line 15) or, with the dialog's
// layout_comestivel set, the edible one (12 items from line 16), each with its own closing block.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoKXTBeef(void* formulario);
