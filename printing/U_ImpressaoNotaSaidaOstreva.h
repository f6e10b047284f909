#pragma once
// The Ostreva outgoing invoice: one page of 72 x 170 at 20 cpi per invoice,
// the whole selection (scratch key 0) in one job after the form's print
// dialog, with the NCM column, the IPI columns by company parameter, the
// promotional-discount subtotal, the tax summary by nature of operation or
// the transport-service ICMS block, and the order line. Takes the export's
// argument, the address of the caller's issued-invoice form variable.

void ImprimeNotaSaidaOstreva(void* formulario);

// Registers the layout under its routine name.
void RegistraLayoutNotaSaidaOstreva();

namespace nota_saida {
// The item lines the form holds (lines 28 to 40); an invoice with more is refused.
constexpr int kItensOstreva = 13;
}  // namespace nota_saida
