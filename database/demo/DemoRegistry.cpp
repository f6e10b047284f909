// Entities, their roles, postal codes and the registry's configuration.
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedRegistry(db::Connection& c, const std::string& user) {
  (void)c;
  (void)user;
}

}  // namespace database::demo
