// Order entry.
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedOrders(db::Connection& c, const std::string& user) {
  (void)c;
  (void)user;
}

}  // namespace database::demo
