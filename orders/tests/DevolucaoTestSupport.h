#pragma once
// A screen test over an empty company for the returns of goods: the session
// logged in as a clerk, the shared data module on it, small helpers to write
// and read rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/tests/LinhasSql.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScreenTest.h"

namespace devolucao_teste {

class TelaDevolucao : public ui::testing::ScreenTest {
public:
  void Sql(const std::string& s) { session_->Execute(s); }

protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    previousApp_ = Application;
    Application = app.get();
    session_->CreateUser("DEVOLVE", "pw");
    session_->Login("DEVOLVE", "pw");
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO TALVO')");
    Sql("INSERT INTO TALVO.EMPRESA_USUARIO VALUES ('DEVOLVE', 1)");  // a clerk of company 1
  }
  void TearDown() override {
    ScreenTest::TearDown();
    Application = previousApp_;
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  std::string Linhas(const std::string& sql) { return pedido_teste::LinhasSql(*session_, sql); }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;

private:
  TDataModule_Library* previous_ = nullptr;
  ui::Application* previousApp_ = nullptr;
};

}  // namespace devolucao_teste
