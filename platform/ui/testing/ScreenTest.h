#pragma once
// GoogleTest fixture for tests of screens: each test gets its own
// application object, a scripted message service and a scripted modal
// runner; a message the script expected but that never came fails the test.
// Also: CapturedFailures (collect script failures instead of failing) and
// FakeField (a field in memory for data-aware controls).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace ui::testing {

class ScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    messages = std::make_shared<ScriptedMessages>();
    dialogs = std::make_shared<ScriptedDialogs>();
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

  std::shared_ptr<ScriptedMessages> messages;
  std::shared_ptr<ScriptedDialogs> dialogs;
  std::shared_ptr<ui::MessageService> prevMessages;
  std::shared_ptr<ui::ModalRunner> prevDialogs;
  std::unique_ptr<ui::Application> app;
};

// Collects what the failure reporter receives instead of failing the test
// (for tests of the scripts themselves).
class CapturedFailures {
public:
  CapturedFailures() {
    SetFailureReporter([this](const std::string& m) { failures.push_back(m); });
  }
  ~CapturedFailures() {
    SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
  }
  std::vector<std::string> failures;
};

// A field in memory, standing in for a dataset field.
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

}  // namespace ui::testing
