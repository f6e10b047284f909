#pragma once
// The outgoing invoices of the firms Kalumbo and Bralmira, each printing the
// whole selection in one job: Kalumbo (66 x 96, print dialog first) and
// KalumboNorte (66 x 166, set-up dialog) one page per invoice with a receipt
// stub; Bralmira and BralmiraNovo (68 lines, columns up to 137) over the key
// list of the selection, 20 item lines on a page and 19 on each continued
// one. Each main routine takes the export's argument, the address of the
// caller's issued-invoice form variable.
#include <string>
#include <vector>

void ImprimeNotaSaidaKalumbo(void* formulario);
void ImprimeNotaSaidaKalumboNorte(void* formulario);
void ImprimeNotaSaidaBralmira(void* formulario);
void ImprimeNotaSaidaBralmiraNovo(void* formulario);

// Registers the four layouts under their routine names.
void RegistraLayoutsNotaSaidaKalumboBralmira();

namespace nota_saida {
// The text in lines of at most `largura` characters, broken only at blanks
// and tabs; a longer word, or a passage between quotes, stays whole.
std::vector<std::string> QuebraLinhas(const std::string& texto, int largura);
// The key list of the selection ("12,15,40") as numbers; anything else in it
// is refused with an error.
std::vector<long long> ChavesDaLista(const std::string& lista);
}  // namespace nota_saida
