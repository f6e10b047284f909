#pragma once
// The Cordeva animal transit guide on the dialog's Cordeva block: 22 items from line 15, "OBS: "
// lines of 150 completed with "*", the rest of the item area crossed out.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoCordeva(void* formulario);
