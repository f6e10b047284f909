#pragma once
// A fresh database on the library's data module, with messages scripted, for
// the tests of the manager factory and the service routines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"

namespace edoc::test {

class BaseEdocTeste : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
  }
  void TearDown() override {
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& s, const db::Params& p = {}) {
    db::Params copia = p;
    session_->Execute(s, copia);
  }
  db::Value Valor(const std::string& s, const db::Params& p = {}) { return session_->QueryValue(s, p); }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
};

}  // namespace edoc::test
