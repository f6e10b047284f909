#pragma once
// The demo company for tests: built once per build of the database library (and demo
// login name, supervisor or not, certificate), then copied for every test that asks for
// it, each copy with the passwords it was asked for.
#include <memory>
#include <string>

#include "database/demo/DemoBuilder.h"

namespace database {

// Writes at `path` a demo database as BuildDemoDatabase makes it (the file and its
// sequence store), copied from a template built at the first call of the whole test
// run. The templates live in a folder beside the database library
// ("test-cache/demo", see database/TestCache.h); programs side by side share
// them under a file lock. Raises as BuildDemoDatabase does when `path` exists.
void CopyDemoDatabase(const std::string& path, const DemoCredentials& credentials);

// On the server back-end (TALVO_PG): a fresh database with the demo company, copied from a
// template database made once per cluster, with logins of its own; the connection is the
// administrator's on it.
std::unique_ptr<db::Connection> NewServerDemoDatabase(const DemoCredentials& credentials);

}  // namespace database
