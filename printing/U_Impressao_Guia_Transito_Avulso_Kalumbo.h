#pragma once
// The Kalumbo animal transit guide of the certificate and guide dialog: the
// report's rows by product code, fifteen item lines a page from line 12, the
// observation (126 asterisks, "Obs:" and the memo, in pieces of 126 filled
// with "X") at the foot of every page it fits under and after the last item,
// and the whole closing block (lines 27 to 39) with the page's totals on
// every page. The report's statement is the dialog's again when it returns.
#include <string>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
namespace db {
class Query;
}

void ImprimeGuiaTransitoAvulsoKalumbo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);

// Reopens the query with its rows by product code (rows without a product
// last, then by description), its parameters kept; returns the statement it had.
std::string OrdenaPorProduto(db::Query& q);
