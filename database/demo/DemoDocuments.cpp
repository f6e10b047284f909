// Electronic documents and the taxpayer-registry cache.
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedDocuments(db::Connection& c, const std::string& user) {
  (void)c;
  (void)user;
}

}  // namespace database::demo
