#pragma once
// Shared fixtures of the screen-kit tests: a scripted message service and
// modal runner installed per test, and a fake field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Testing.h"

namespace uitest {

// Each test gets its own script of messages and dialogs; leftovers fail.
class UiTest : public ::testing::Test {
protected:
  void SetUp() override {
    messages = std::make_shared<ui::testing::ScriptedMessages>();
    dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
    prevMessages = ui::SetMessageService(messages);
    prevDialogs = ui::SetModalRunner(dialogs);
    app = std::make_unique<ui::Application>();
  }
  void TearDown() override {
    app.reset();
    ui::Application::ProcessMessages();
    messages->VerifyDone();
    ui::SetMessageService(prevMessages);
    ui::SetModalRunner(prevDialogs);
  }

  std::shared_ptr<ui::testing::ScriptedMessages> messages;
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogs;
  std::shared_ptr<ui::MessageService> prevMessages;
  std::shared_ptr<ui::ModalRunner> prevDialogs;
  std::unique_ptr<ui::Application> app;
};

// Collects what the failure reporter receives instead of failing the test
// (for tests of the scripts themselves).
class CapturedFailures {
public:
  CapturedFailures() {
    ui::testing::SetFailureReporter([this](const std::string& m) { failures.push_back(m); });
  }
  ~CapturedFailures() {
    ui::testing::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
  }
  std::vector<std::string> failures;
};

// A field in memory: what the dataset layer's link will do for real.
class FakeField : public ui::FieldLink {
public:
  explicit FakeField(std::string text = {}) : text_(std::move(text)) {}
  std::string GetText() const override { return text_; }
  void SetText(const std::string& t) override {
    if (refuse) throw std::runtime_error("Valor inválido para o campo");
    text_ = t;
    ++writes;
  }
  bool IsReadOnly() const override { return readOnly; }
  bool IsRequired() const override { return required; }
  bool IsActive() const override { return active; }
  // The record moved: the field shows another value.
  void Scroll(std::string t) {
    text_ = std::move(t);
    NotifyChanged();
  }

  bool readOnly = false, required = false, active = true, refuse = false;
  int writes = 0;

private:
  std::string text_;
};

}  // namespace uitest
