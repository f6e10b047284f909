// Load lists, orders, invoices and the billing-date control.
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedBilling(db::Connection& c, const std::string& user) {
  (void)c;
  (void)user;
}

}  // namespace database::demo
