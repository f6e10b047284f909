#pragma once
// The shared data module on a fresh test database, for routines that read
// DataModule_Library->Database1; the previous module comes back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"

class BaseDadosTeste : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = database::NewTestDatabase();
    module_ = std::make_unique<TDataModule_Library>();
    anterior_ = DataModule_Library;
    DataModule_Library = module_.get();
    module_->Database1.AttachHandle(session_.get());
  }
  void TearDown() override {
    module_->Database1.DetachHandle();
    DataModule_Library = anterior_;
  }
  void Sql(const std::string& sql, db::Params p = {}) { session_->Execute(sql, p); }

  std::unique_ptr<db::Connection> session_;

private:
  std::unique_ptr<TDataModule_Library> module_;
  TDataModule_Library* anterior_ = nullptr;
};
