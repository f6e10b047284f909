#pragma once
// The company's document-manager settings (TALVO_NFE.PARAMETROS) as the purchase-invoice screens
// read them to reach the service: host, port, group, user, password, delimiter and the company's
// CNPJ (digits only). The client (net::ManagerEdocClient::Configura) checks them and builds the
// address: "http://" before a host without scheme, then ":" and the port.
#include "platform/net/ManagerEdoc.h"

namespace db {
class Database;
}

namespace compras {

// Empty values for a company without settings (the client's check then names what is missing).
net::ManagerEdocParametros LeParametrosEdoc(db::Database& base, double empresa);

}  // namespace compras
