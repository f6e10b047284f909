#pragma once
// A fresh database per test with the library's data module on it, as after DBSync.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"

class TestSession : public ::testing::Test {
protected:
  void SetUp() override {
    session = database::NewTestDatabase();
    session->Trace = [this](std::string_view sql) { sent.emplace_back(sql); };
    previous_ = DataModule_Library;
    DataModule_Library = &module;
    module.Database1.AttachHandle(session.get());
  }
  void TearDown() override {
    module.Database1.DetachHandle();
    DataModule_Library = previous_;
    session->Trace = nullptr;
  }
  int64_t Count(const std::string& sql) { return session->QueryValue(sql).AsInteger(); }
  void Sql(const std::string& sql, db::Params p = {}) { session->Execute(sql, p); }

  std::unique_ptr<db::Connection> session;
  TDataModule_Library module;
  std::vector<std::string> sent;  // the SQL the code sent, in order
  std::unique_ptr<db::Connection>& session_ = session;

private:
  TDataModule_Library* previous_ = nullptr;
};

using BaseDadosTeste = TestSession;
