#pragma once
// A screen test on the demo company: a copy of the demo database (built once per
// test run) in a temporary folder, or on the server back-end a database of its own
// copied from the demo's template, user DEMO logged in, the library's data module on it and
// the test's application the one screens reach through `Application`.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "database/TestCache.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"

class DemoSessionTest : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("talvo-demo-" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "-" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    database::DemoCredentials cred;
    cred.password = "demo";
    cred.rolePassword = "papel";
    Credenciais(cred);
    // The template is of the day it is taken on: taken again when midnight fell while it was
    // taken (it could be of either day).
    for (;;) {
      const std::string dia = database::testcache::Day();
      if (database::TestsOnServer()) {
        // On the server: a database of this test's own, copied from the demo's template.
        session_ = database::NewServerDemoDatabase(cred);
      } else {
        database::CopyDemoDatabase((dir_ / "demo.db").string(), cred);
        session_ = db::Connection::OpenFile((dir_ / "demo.db").string());
      }
      if (database::testcache::Day() == dia) break;
      session_.reset();
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_);
    }
    // The demo's "today" is the template's day to the test's end, midnight or not.
    database::HoldTestDay(*session_);
    session_->Login("DEMO", "demo");
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    previousApp_ = Application;
    Application = app.get();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    Application = previousApp_;
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
    session_.reset();
    std::filesystem::remove_all(dir_);
  }

  // A suite that needs other demo credentials (a supervisor password) sets them here.
  virtual void Credenciais(database::DemoCredentials&) {}
  db::Value Valor(const std::string& sql) { return session_->QueryValue(sql); }

  std::filesystem::path dir_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;

private:
  TDataModule_Library* previous_ = nullptr;
  ui::Application* previousApp_ = nullptr;
};
