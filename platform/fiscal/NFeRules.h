#pragma once
#include <libxml/tree.h>

#include <functional>
#include <string>

namespace fiscal {

// The authority's validation rules that a converted note can break by its own numbers,
// checked before the note is signed so that it is never sent to be rejected:
//   531/532/533/534 ICMS base, ICMS, ST base and ST totals against the items,
//   564 vProd against the goods counted in the total (indTot 1, not under ISSQN),
//   535/536/537/604/601/538 freight, insurance, discount, other, II and IPI totals,
//   610 vNF against the values it is made of,
//   528 an item's ICMS against its base times its rate (tolerance R$ 0.01),
//   897 a numeric code equal to the note's number,
//   719 an NF-e (model 55) whose recipient has no CNPJ, CPF or foreign id.
// Sums are compared to the cent, as the authority does. `where` describes a node for
// the message (the text's key and line). Throws FiscalError with the authority's code
// and text and the values that disagree.
void checkAuthorityRules(xmlNode* infNFe, const std::function<std::string(xmlNode*)>& where);

}  // namespace fiscal
