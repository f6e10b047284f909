#pragma once
// The Zembra Pomarelo plant's animal transit guide: 12 items from line 11, a rule, up to three
// observation pieces of 126 and its closing block at fixed lines; the company city and name come
// from the dialog's document.
// Printed from the certificate and guide dialog on its open job; the
// argument is the address of the dialog's global variable.
void ImprimeGuiaTransitoAvulsoZembraPomarelo(void* formulario);
