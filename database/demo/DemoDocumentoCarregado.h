// The demo document manager's store (talvo-fake-edoc --banco): a processed NF-e or CT-e a clerk
// loads by hand ("Fazer carga do XML manualmente") becomes one of the company's received documents
// (TALVO_FIS.MDE_CONSULTARETORNO, its XML in MDE_XMLNFE), as the platform's distribution brings
// them, so the intake page lists it at once.
#pragma once

#include <string>

namespace db {
class Connection;
}

namespace database {

// Stores the document for the company of CNPJ cnpjEmpresa (digits) and returns its access key; a
// second load of one key renews its XML. Raises, writing nothing, when the text is no processed
// NF-e or CT-e (key and authority's protocol), no company has the CNPJ, or an NF-e is addressed
// to another CNPJ or to a CPF.
std::string ArmazenaDocumentoCarregado(db::Connection& conn, const std::string& cnpjEmpresa, const std::string& xml);

}  // namespace database
