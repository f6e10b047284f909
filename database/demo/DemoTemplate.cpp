#include "database/demo/DemoTemplate.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "database/Schema.h"
#include "database/TestCache.h"

namespace database {

namespace fs = std::filesystem;

namespace {

// The files of one embedded database: the file itself and its sequence store.
constexpr const char* kParts[] = {"", "-seq"};
// The template's main file in its folder.
constexpr const char* kTemplateFile = "demo.db";

void RemoveParts(const std::string& base) {
  std::error_code ec;
  for (const char* p : kParts)
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(base + p + side, ec);
}

std::string CredentialsKey(const DemoCredentials& c) {
  return c.user + '\n' + c.password + '\n' + c.rolePassword + '\n' + c.supervisorPassword + '\n' + c.certificado + '\n';
}

// What an embedded template's data depends on: the demo login's name, whether there is a
// supervisor, the certificate the settings name. Its secrets are set in each copy, so every
// set of passwords shares one template.
std::string TemplateKey(const DemoCredentials& c) {
  return c.user + '\n' + (c.supervisorPassword.empty() ? "-" : "supervisor") + '\n' + c.certificado + '\n';
}

DemoCredentials TemplateCredentials(const DemoCredentials& c) {
  DemoCredentials t = c;
  t.password = "modelo-login";
  t.rolePassword = "modelo-papel";
  if (!t.supervisorPassword.empty()) t.supervisorPassword = "modelo-supervisor";
  return t;
}

// The copy's own secrets: the demo login's and the supervisor's passwords, the application
// roles' secret (BuildDemoDatabase gives TALVO_USER and TALVO_ADMIN the same one).
void SetSecrets(const std::string& path, const DemoCredentials& c) {
  auto db = db::Connection::OpenFile(path);
  db->StartTransaction();
  db->SetPassword(c.user, c.password);
  db->SetRolePassword("TALVO_USER", c.rolePassword);
  db->SetRolePassword("TALVO_ADMIN", c.rolePassword);
  if (!c.supervisorPassword.empty()) db->SetPassword("SUPERVISOR", c.supervisorPassword);
  db->Commit();
}

}  // namespace

std::unique_ptr<db::Connection> NewServerDemoDatabase(const DemoCredentials& credentials) {
  // A template of the day it is taken on: the demo's rows of "today" are its making's.
  const std::string key =
      testcache::Hash(testcache::BuildKey() + "|" + testcache::Day() + "|" + CredentialsKey(credentials));
  return NewServerTestDatabaseFrom("demo", key, [&](db::Connection& c) { SeedDemoServerDatabase(c, credentials); });
}

void CopyDemoDatabase(const std::string& path, const DemoCredentials& credentials) {
  if (fs::exists(path)) throw std::runtime_error("the file already exists: " + path);
  const fs::path folder = testcache::Folder("demo");
  if (credentials.password.empty() || credentials.rolePassword.empty())
    throw std::runtime_error("the demo database needs a login password and a role password");
  // The name tells the build, the day it was made on (its rows of "today" are that day's) and
  // what the data depends on apart.
  const std::string buildKey = testcache::BuildKey();
  std::string day = testcache::Day();
  {
    // Templates of an older build of the library, or of a day before yesterday, are of no use
    // any more (yesterday's may still be copied by a test that started before midnight, and a
    // later day's is being made by one that started after it while this one started before).
    // A lock file goes only with its day: one removed while held would let two makers in.
    testcache::FileLock lock((folder / "lock").string());
    const std::string yesterday = testcache::DayBefore(), prefix = buildKey + "-";
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name == "lock") continue;
      const bool thisBuild = name.rfind(prefix, 0) == 0;
      if (!thisBuild || name.compare(prefix.size(), yesterday.size(), yesterday) < 0) fs::remove_all(entry.path());
    }
  }
  for (;;) {
    const std::string stem = buildKey + "-" + day + "-" + testcache::Hash(TemplateKey(credentials));
    // The template is a folder of its files, put in place whole by one rename: it is there with
    // all its files, or not at all, whoever else is making one.
    const fs::path made = folder / stem;
    // One lock per template: tests of other credentials do not wait for this one's making.
    testcache::FileLock lock((folder / (stem + ".lock")).string());
    if (!fs::exists(made / kTemplateFile)) {
      // Made in a folder of this maker's own, which no other process writes or removes.
      std::string building = (folder / (stem + ".building-XXXXXX")).string();
      if (!::mkdtemp(building.data())) throw std::runtime_error("cannot make a folder in " + folder.string());
      try {
        // Closes the file when done: nothing left in a journal.
        BuildDemoDatabase((fs::path(building) / kTemplateFile).string(), TemplateCredentials(credentials));
      } catch (...) {
        std::error_code ec;
        fs::remove_all(building, ec);
        throw;
      }
      // Made across midnight, its "today" may be either day's: made again under the new day.
      if (const std::string after = testcache::Day(); after != day) {
        fs::remove_all(building);
        day = after;
        continue;
      }
      // A folder already there (another maker's, as good as this one) is not replaced.
      std::error_code ec;
      fs::rename(building, made, ec);
      if (ec) fs::remove_all(building);
      if (!fs::exists(made / kTemplateFile))
        throw std::runtime_error("the demo template could not be put in place: " + made.string());
    }
    const std::string from = (made / kTemplateFile).string();
    try {
      for (const char* p : kParts)
        if (fs::exists(from + p)) fs::copy_file(from + p, path + p);
    } catch (...) {
      RemoveParts(path);
      throw;
    }
    break;
  }
  // Each test writes its own copy, with its own secrets.
  try {
    for (const char* p : kParts)
      if (fs::exists(path + p))
        fs::permissions(path + p, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    SetSecrets(path, credentials);
  } catch (...) {
    RemoveParts(path);
    throw;
  }
}

}  // namespace database
