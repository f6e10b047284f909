#pragma once
// The company's document-manager settings as the purchase-invoice screens read them to reach the
// service: XML_HOST, XML_PORTA, XML_GRUPO and XML_USUARIO of TALVO_NFE.PARAMETROS, the password of
// the deployment setting "xmlSenha" (never a column), EDOC_DELIMITADOR and the company's CNPJ
// (digits only). The client (net::ManagerEdocClient::Configura) checks them and builds the
// address: "http://" before a host without scheme, then ":" and the port.
#include <string>

#include "platform/net/ManagerEdoc.h"

namespace db {
class Database;
}

namespace compras {

// The deployment setting that holds the purchase side's password of the service.
inline constexpr const char* kSettingSenhaXml = "xmlSenha";
// That password as set (empty when the site has not set it).
std::string SenhaXml();

// Empty values for a company without settings (the client's check then names what is missing).
net::ManagerEdocParametros LeParametrosEdoc(db::Database& base, double empresa);

}  // namespace compras
