#pragma once
// The transaction of the import saves (U_ImportacaoXmlGravacao.cpp), shared by the three screens.
#include <functional>

namespace db {
class Connection;
}

namespace compras {

// Runs corpo in a transaction of its own, committed at its end; inside a caller's open transaction
// under a savepoint instead, released at its end (the caller's commit or rollback stays the
// caller's). On any failure, the commit's included, what corpo wrote is undone and the failure goes on.
void GravaEmTransacao(db::Connection& c, const std::function<void()>& corpo);

}  // namespace compras
