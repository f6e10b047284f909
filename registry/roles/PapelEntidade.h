#pragma once
// The role row of an entity (TALVO_VEN.RELACIONAMENTO_ENTIDADE): every role
// form adds it, when it is missing, after it wrote its own role record.
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace registro {
// Inserts the entity's row of the role type when the entity has none (key from
// TALVO_VEN.SQ_RELACIONAMENTO_ENTIDADE); true when a row was inserted.
bool VinculaPapelEntidade(db::Connection& c, const db::Value& idEntidade, const db::Value& idTipoEntidade);

// The ledger account a role form names by its number (CONTA, trimmed): whether it
// exists, its code, whether it is active and whether it has sub-accounts.
struct ContaPapel {
  bool achou = false;
  db::Value codigo;
  bool ativa = false;
  bool possuiFilhos = false;
};
ContaPapel LeContaPapel(db::Connection& c, const std::string& numero);

// Whether a person with this document is a vehicle owner (TALVO_FRO.PROPRIETARIO) and already has a
// staff row of any kind.
bool ProprietarioComRegistro(db::Connection& c, const std::string& cpfCnpj);
}  // namespace registro
