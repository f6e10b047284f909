#pragma once
// The outgoing invoices of the firm Vessaro: the single-page layouts Vessaro
// (86 x 160, which hands a selection of its plants Selbra and Dunqui to their
// own layouts), Selbra and Dunqui (96 x 150), and the continuous forms
// Continuo, Talpeda and Morvilo (88 x 165, as many pages as the items need).
// Each main routine takes the export's argument, the address of the caller's
// issued-invoice form variable.

void ImprimeNotaSaidaVessaro(void* formulario);
void ImprimeNotaSaidaVessaroSelbra(void* formulario);
void ImprimeNotaSaidaVessaroDunqui(void* formulario);
void ImprimeNotaSaidaVessaroContinuo(void* formulario);
void ImprimeNotaSaidaVessaroTalpeda(void* formulario);
void ImprimeNotaSaidaVessaroMorvilo(void* formulario);

// The outgoing invoice of the Solamira plant (66 x 160, 13 body lines).
void ImprimeNotaSaidaSolamira(void* formulario);

// Registers the seven layouts under their routine names (the plug-in's print
// exports reach them there).
void RegistraLayoutsNotaSaida();
