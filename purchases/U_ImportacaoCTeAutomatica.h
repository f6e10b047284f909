#pragma once
// The unattended CT-e import that the purchase-invoice list's "Multi CTe" page and the freight
// platform's screen drive: the import model of the CT-e's layout loaded, dated, categorised and
// saved without a form; every refusal reaches the caller as its error.
#include <memory>

#include "freight/MultiCTe.h"

namespace db {
class Database;
}

namespace compras {

// The opener the freight module calls (freight::AbreImportacaoNotaEntrada, installed by the billing
// library).
std::unique_ptr<freight::ImportacaoNotaEntrada> AbreImportacaoCTeAutomatica(db::Database& base);

}  // namespace compras
