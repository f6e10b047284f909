#pragma once
// The schema validator's refusals told in Portuguese: libxml2 writes them in
// English ("Element '{ns}vProd': [facet 'pattern'] The value ... is not accepted
// by the pattern ..."); the clerk reads which field and what is wrong with it,
// and the library's own text stays for the technical information.
#include <string>

namespace fiscal {

// The Portuguese sentence of one libxml2 schema message (no final full stop);
// a message of a kind it does not know names the field and says it does not
// follow the schema.
std::string SchemaMessageInPortuguese(const std::string& libxmlMessage);

}  // namespace fiscal
