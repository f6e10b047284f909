#pragma once
// Fixture of the billing side dialogs: a test database attached to the shared
// data module, the library's application object, scripted messages and
// dialogs, and the review pictures of docs/screens.
#include <QWidget>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace ladofat {

class LadoFaturamentoTeste : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previousModule_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    previousApp_ = Application;
    Application = app.get();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    Application = previousApp_;
    module_.Database1.DetachHandle();
    DataModule_Library = previousModule_;
  }

  void Sql(const std::string& s) { session_->Execute(s); }
  void Sql(const std::string& s, const db::Params& p) { session_->ExecuteWith(s, p); }
  db::Value Valor(const std::string& s) { return session_->QueryValue(s); }

  // The committed picture is rewritten only on request; a normal run writes
  // beside the test program.
  static std::string Foto(QWidget* w, const std::string& nome) {
    // Grids catch up with their data in the event loop.
    ui::Application::ProcessMessages();
    if (QWidget* foco = w->focusWidget()) foco->clearFocus();
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                 : ui::ReviewShotPath(nome);
    return ui::GrabToPng(w, path) ? path : std::string();
  }

  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previousModule_ = nullptr;
  ui::Application* previousApp_ = nullptr;
};

}  // namespace ladofat
