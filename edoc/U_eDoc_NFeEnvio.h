#pragma once
// What both document managers share to send NF-e besides the screen's own
// steps (U_eDoc_NFeEnvio.cpp): how a note's document text is built, and the
// service's batch line read into a result.
#include <functional>
#include <string>

struct TNFe;
struct TRetornoManager;
struct OpcoesTx2NFe;

// Builds a note's document text for a send: MontaTx2NFe, unless a test puts
// its own texts in.
using MontagemTextoNFe = std::function<void(TNFe&, const OpcoesTx2NFe&)>;
MontagemTextoNFe& MontaTextoNFeEnvio();

// Whether the text ends a complete document (its last line "SALVAR"): a
// build that raised after this failed to store the text, not to build it.
bool TextoNFeCompleto(const TNFe& nfe);

// The situation letter of a service line's state word, given the reason and
// the EPEC flag; the word itself when no rule gives a letter. On the MDF-e
// page a reason about a later date/time also keeps the document in "P".
std::string SituacaoPalavraManager(const std::string& palavra, const std::string& motivo, bool epec,
                                   bool paginaMDFe);
