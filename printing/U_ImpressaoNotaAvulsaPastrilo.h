#pragma once
// Pastrilo's stand-alone invoice form and the forms of its plants Vorsina
// (company 3: goods and services on one form, a withholding summary) and
// Grumeda (company 7: the plain form, its header and time on every page).
// The item lines continue on further pages with "A TRANSPORTAR" /
// "DE TRANSPORTE", the boxes of a page that continues filled with asterisks.
// An invoice not yet printed takes the company's next number (Pastrilo only
// under form control), passing over one ending in 000000; number, titles
// and printed mark are written back once the job went out.

// Highest company of the selection 3 or 7: the whole selection goes to
// Vorsina's or Grumeda's form; any other prints on Pastrilo's.
void ImprimeNotaAvulsaPastrilo(void* dono, void* impressora);
void ImprimeNotaAvulsaVorsina(void* dono, void* impressora);
void ImprimeNotaAvulsaGrumeda(void* dono, void* impressora);

// Registers Pastrilo's layout under its routine name (the plants' forms
// have no export of their own).
void RegistraLayoutsNotaAvulsaPastrilo();
