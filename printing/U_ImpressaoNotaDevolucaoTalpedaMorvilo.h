#pragma once
// The continuous return forms of the Vessaro firm's plants Talpeda and
// Morvilo (88 x 165 at eight lines an inch, 20 cpi, Setup after Abrir, no
// print dialog). Both are heads: a current return of company 4 goes to the
// Selbra form and one of company 5 to the Dunqui form, then a silent abort; a
// company that cannot be read is warned and nothing prints.
//
// The item area (24 lines on Talpeda, 25 on Morvilo, the "DE TRANSPORTE" line
// of a later page included) runs over as many pages as it takes: a page that
// continues closes with "A TRANSPORTAR" and its boxes filled with asterisks,
// the next repeats the header (the number at its top and foot) and opens with
// "DE TRANSPORTE". Rows come in the order of their printed description; every
// line of a text row takes a line of the area; the observation follows the
// last row in lines of 141 characters, and when the two do not fit on the page
// the last row moves to the next one with them.

void ImprimeNotaDevolucaoVessaroTalpeda(void* dono, void* impressora);
void ImprimeNotaDevolucaoVessaroMorvilo(void* dono, void* impressora);

// Registers the Talpeda and Morvilo return layouts under their routine names.
void RegistraLayoutsNotaDevolucaoTalpedaMorvilo();
