#pragma once
// The stand-alone service invoice of the Fenzolas plant (64 x 165): the host
// calls its export with its service-invoice screen (TelaNotaServicoAvulsa.h)
// and its printer object; one job for all the screen's invoices, the header
// repeated on every page, and each printed invoice's electronic document
// marked authorised ("A"). Nothing is numbered.

void ImprimeNotaSaidaAvulsaServicoFenzolas(void* tela, void* impressora);

// Registers the layout under its routine name for the plug-in's print export.
void RegistraLayoutNotaServicoFenzolas();
