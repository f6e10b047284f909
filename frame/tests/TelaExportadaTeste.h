#pragma once
// Fixture of the form-export tests: a test database attached to the library's
// data module, scripted messages and modal dialogs; the library's application
// object and its screens are freed after each test.
#include <gtest/gtest.h>

#include <memory>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "frame/Frame.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/QtTestEnvironment.h"

class TelaExportadaTeste : public ::testing::Test {
protected:
  void SetUp() override {
    session = database::NewTestDatabase();
    previous = DataModule_Library;
    DataModule_Library = &module;
    module.Database1.AttachHandle(session.get());
    messages = std::make_shared<ui::testing::ScriptedMessages>();
    previousMessages = ui::SetMessageService(messages);
    dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
    previousRunner = ui::SetModalRunner(dialogs);
  }
  void TearDown() override {
    frame::LiberaAplicacao();
    messages->VerifyDone();
    ui::SetMessageService(previousMessages);
    ui::SetModalRunner(previousRunner);
    module.Database1.DetachHandle();
    DataModule_Library = previous;
  }
  // Logs in as a new user working for company 1 (with the given line of business).
  void EntraNaEmpresa(const char* usuario, const char* ramo) {
    session->CreateUser(usuario, "pw");
    session->Login(usuario, "pw");
    session->ExecuteWith("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) "
                         "VALUES (1, 'Frigorífico Serra Azul', :r)",
                         {{"r", ramo}});
    session->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }

  std::unique_ptr<db::Connection> session;
  TDataModule_Library module;
  TDataModule_Library* previous = nullptr;
  std::shared_ptr<ui::testing::ScriptedMessages> messages;
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogs;
  std::shared_ptr<ui::MessageService> previousMessages;
  std::shared_ptr<ui::ModalRunner> previousRunner;
};
