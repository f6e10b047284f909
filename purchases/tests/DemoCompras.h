#pragma once
// A purchase test on a copy of the embedded demo of its own: the copy opened as the demo user in
// company 1 and attached to the library's data module; everything is taken away afterwards. On the
// server back-end these tests are skipped (the demo file is the embedded back-end's).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"

namespace compras_teste {

class DemoCompras : public ui::testing::ScreenTest {
protected:
  DemoCompras(std::string pasta, std::string senha, std::string senhaPapel)
      : nomePasta_(std::move(pasta)), senha_(std::move(senha)), senhaPapel_(std::move(senhaPapel)) {}
  void SetUp() override {
    if (database::TestsOnServer()) GTEST_SKIP() << "the demo file is the embedded back-end's";
    ScreenTest::SetUp();
    pasta_ = std::filesystem::temp_directory_path() / (nomePasta_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(pasta_);
    std::filesystem::create_directories(pasta_);
    database::CopyDemoDatabase((pasta_ / "demo.db").string(), {"DEMO", senha_, senhaPapel_});
    session_ = db::Connection::OpenFile((pasta_ / "demo.db").string());
    session_->Login("DEMO", senha_);
    session_->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    anterior_ = DataModule_Library;
    DataModule_Library = &modulo_;
    modulo_.Database1.AttachHandle(session_.get());
  }
  void TearDown() override {
    if (database::TestsOnServer()) return;
    ScreenTest::TearDown();
    modulo_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    session_.reset();
    std::filesystem::remove_all(pasta_);
  }

  std::filesystem::path pasta_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library modulo_;
  TDataModule_Library* anterior_ = nullptr;

private:
  const std::string nomePasta_, senha_, senhaPapel_;
};

}  // namespace compras_teste
