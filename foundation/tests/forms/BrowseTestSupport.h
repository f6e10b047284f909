#pragma once
// A database per test with the data module on it, plus the scripted
// messages and dialogs of the screen tests, for the browse screens and the
// record-edit dialogs.
#include <memory>
#include <string>
#include <vector>

#include "foundation/tests/TestSession.h"
#include "platform/db/Query.h"
#include "platform/ui/testing/ScreenTest.h"

namespace formtest {

class BrowseSession : public TestSession {
protected:
  void SetUp() override {
    TestSession::SetUp();
    messages = std::make_shared<ui::testing::ScriptedMessages>();
    dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
    prevMessages = ui::SetMessageService(messages);
    prevDialogs = ui::SetModalRunner(dialogs);
    app = std::make_unique<ui::Application>();
    app->SetOnException([this](ui::Component*, const std::exception& e) { failures.push_back(e.what()); });
    Sql("CREATE TABLE TALVO.TESTE_CLIENTE (CODIGO NUMBER PRIMARY KEY, NOME VARCHAR2(40), EMPRESA NUMBER, "
        "NASCIMENTO DATE)");
    Cliente(1, "CARLOS", 1);
    Cliente(2, "ANA", 1);
    Cliente(3, "BETO", 1);
    Cliente(4, "' OR 1=1 --", 1);
    Cliente(5, "OUTRA EMPRESA", 2);
    Rights(0, 0, 0);
  }
  void TearDown() override {
    app.reset();
    ui::Application::ProcessMessages();
    messages->VerifyDone();
    ui::SetMessageService(prevMessages);
    ui::SetModalRunner(prevDialogs);
    TestSession::TearDown();
  }
  void Cliente(int codigo, const std::string& nome, int empresa) {
    Sql("INSERT INTO TALVO.TESTE_CLIENTE (CODIGO, NOME, EMPRESA, NASCIMENTO) VALUES (:c, :n, :e, :d)",
        {{"c", codigo}, {"n", nome}, {"e", empresa}, {"d", 45000.0 + codigo}});
  }
  // The rights the host sets for the menu entry (1 = denied).
  void Rights(int noInsert, int noUpdate, int noDelete) {
    session->SetPackageState("NO_INSERT", noInsert);
    session->SetPackageState("NO_UPDATE", noUpdate);
    session->SetPackageState("NO_DELETE", noDelete);
  }
  static std::vector<std::string> Column(db::DataSet& ds, const std::string& field) {
    std::vector<std::string> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(field).AsString());
    return out;
  }

  std::shared_ptr<ui::testing::ScriptedMessages> messages;
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogs;
  std::shared_ptr<ui::MessageService> prevMessages;
  std::shared_ptr<ui::ModalRunner> prevDialogs;
  std::unique_ptr<ui::Application> app;
  std::vector<std::string> failures;  // what reached the application's exception handler
};

}  // namespace formtest
