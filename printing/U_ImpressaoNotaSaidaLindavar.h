#pragma once
// The single-page outgoing invoices of 100 x 165 at eight lines an inch,
// each invoice a job of its own over the selection (scratch key 0): the
// Lindavar form, the Pirelto form (the same blocks standing higher) and the
// Belqui form (the load list's driver in the carrier box, no tax summary nor
// classifications). Each main routine takes the export's argument, the
// address of the caller's issued-invoice form variable.

void ImprimeNotaSaidaLindavar(void* formulario);
void ImprimeNotaSaidaPirelto(void* formulario);
void ImprimeNotaSaidaBelqui(void* formulario);

// Registers the three layouts under their routine names.
void RegistraLayoutsNotaSaidaLindavar();
