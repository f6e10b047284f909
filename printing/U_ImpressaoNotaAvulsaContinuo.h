#pragma once
// Stand-alone invoices on the continuous forms of Vessaro, its Talpeda and
// Morvilo plants, and the Fenzolas Colvarim plant (88 x 165 at eight lines
// an inch, through the print service): every body line (item, description
// piece, body and ICMS notes, freight text) finds a place, a full page closes
// with "A TRANSPORTAR" and asterisks in its boxes, the next one repeats the
// header and opens with "DE TRANSPORTE"; the totals and lower blocks print on
// the invoice's last page. The Vessaro layouts hand a selection whose highest
// company is 4 or 5 to the Selbra and Dunqui forms.

void ImprimeNotaAvulsaVessaroContinuo(void* dono, void* impressora);
void ImprimeNotaAvulsaVessaroTalpeda(void* dono, void* impressora);
void ImprimeNotaAvulsaVessaroMorvilo(void* dono, void* impressora);
void ImprimeNotaAvulsaFenzolasColvarim(void* dono, void* impressora);

// Registers the four layouts under their routine names.
void RegistraLayoutsNotaAvulsaContinuo();
