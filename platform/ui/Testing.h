#pragma once
// Test doubles of the message service and the modal runner. Both answer
// from a script, record what was shown, and report a failure (through the
// failure reporter, which the test environment points at the test
// framework) on any message or dialog the script did not expect.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"

namespace ui {
class Form;
}

namespace ui::testing {

using FailureReporter = std::function<void(const std::string& message)>;
// Process-wide; by default failures are written to stderr and counted.
void SetFailureReporter(FailureReporter r);
void ReportFailure(const std::string& message);
int ReportedFailures();

std::string KindName(MessageKind k);
std::string TypeName(MsgDlgType t);
std::string ButtonsText(MsgDlgButtons b);

struct ShownMessage {
  MessageKind kind;
  std::string caption;
  std::string text;
  MsgDlgType type;
  MsgDlgButtons buttons;
  unsigned flags;
  int answer;
  std::string value;  // what the script typed into an input box
  std::string Describe() const;
};

class ScriptedMessages : public MessageService {
public:
  struct Expectation {
    MessageKind kind{};
    std::string text{};
    std::optional<std::string> caption{};
    std::optional<MsgDlgType> type{};
    std::optional<MsgDlgButtons> buttons{};
    int answer = mrOk;
    std::string value{};
  };

  // Expectations are met in order. Answers default to OK (IDOK).
  ScriptedMessages& Expect(Expectation e);
  ScriptedMessages& ExpectShowMessage(const std::string& text);
  ScriptedMessages& ExpectDlg(const std::string& text, MsgDlgType type, MsgDlgButtons buttons,
                              int answer = mrOk);
  ScriptedMessages& ExpectBox(const std::string& text, const std::string& caption, int answer = IDOK);
  // typed: the text the user types; ok false: the user cancels.
  ScriptedMessages& ExpectInput(const std::string& caption, const std::string& prompt,
                                const std::string& typed, bool ok = true);

  MessageReply Show(const MessageRequest& r) override;

  const std::vector<ShownMessage>& Shown() const { return shown_; }
  size_t Pending() const { return script_.size(); }
  // Reports every expectation not met; clears them.
  void VerifyDone();

private:
  std::deque<Expectation> script_;
  std::vector<ShownMessage> shown_;
};

// Plays the user in modal forms: a handler per form class acts on the form
// (fills fields, clicks buttons) and returns the modal result. The form is
// shown offscreen while the handler runs; its close steps run afterwards.
// A silent abort that escapes a handler fails the test: the steps after it
// never ran (a step that is meant to be refused is wrapped in EXPECT_THROW).
class ScriptedDialogs : public ModalRunner {
public:
  using Handler = std::function<int(Form&)>;
  ScriptedDialogs& On(const std::string& className, Handler h);
  void Remove(const std::string& className);

  int Run(Form& form) override;

  struct ShownDialog {
    std::string className;
    std::string caption;
    int result;
  };
  const std::vector<ShownDialog>& Shown() const { return shown_; }
  int Count(const std::string& className) const;

private:
  std::map<std::string, Handler> handlers_;
  std::vector<ShownDialog> shown_;
};

}  // namespace ui::testing
