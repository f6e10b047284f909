#pragma once
// The namespaces of the freight platform's services: the defaults of the
// service framework the platform runs on, one table for every client.
#include <string>

namespace freight::clients {

// Operations, their parameters and results.
inline constexpr const char* kNamespaceServico = "http://tempuri.org/";
// Data contracts: this root, then the code namespace ("SGT.WebService" …).
inline constexpr const char* kRaizContratos = "http://schemas.datacontract.org/2004/07/";
// Arrays of simple values (ArrayOfstring, ArrayOfint, ArrayOfanyType).
inline constexpr const char* kNamespaceArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
// The streamed message body (StreamBody).
inline constexpr const char* kNamespaceMensagem = "http://schemas.microsoft.com/Message";

// The data-contract namespace of a code namespace.
inline std::string NamespaceContrato(const std::string& codigo) { return kRaizContratos + codigo; }

}  // namespace freight::clients
