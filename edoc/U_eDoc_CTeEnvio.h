#pragma once
// What both managers' CT-e send builds each CT-e's document text with:
// MontaTx2CTe; tests and the benchmark put their own builder in.
#include <functional>

#include "edoc/U_eDoc_CTeTx2.h"

using MontagemTextoCTe = std::function<void(TCTe& cte, const LogCTe& log)>;
MontagemTextoCTe& MontaTextoCTeEnvio();

// The reply of a synchronous CT-e reception read: the document's own protocol
// (cStat, xMotivo, nProt of protCTe) in place of the reception's status when it carries one.
struct TRetornoManager;
TRetornoManager LeRetornoEnvioCTe(const std::string& resposta);
