// The demo database a host test drives, on the back-end the run chose.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoTemplate.h"
#include "host/Startup.h"
#include "platform/db/Connection.h"
#include "platform/db/PgConnection.h"

namespace host_test {

// A copy of the demo for one test: the server's own database, or a file in `pasta` on the embedded
// back-end. Points the host's options at it and returns the test's connection, logged in as the
// demo user.
inline std::unique_ptr<db::Connection> AbreDemoDoTeste(const std::filesystem::path& pasta,
                                                       const database::DemoCredentials& cred, host::Options& opcoes) {
  std::unique_ptr<db::Connection> admin;
  if (database::TestsOnServer()) {
    admin = database::NewServerDemoDatabase(cred);
    opcoes.db = admin->Path();
    // The copy's logins carry its prefix; the application never sees it.
    opcoes.user = admin->Server()->LoginPrefix() + cred.user;
  } else {
    const std::string arquivo = (pasta / "talvo.db").string();
    database::CopyDemoDatabase(arquivo, cred);
    admin = db::Connection::OpenFile(arquivo);
    admin->Login(cred.user, cred.password);
    opcoes.db = arquivo;
  }
  return admin;
}

}  // namespace host_test
