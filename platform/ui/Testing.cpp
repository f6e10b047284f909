#include "platform/ui/Testing.h"

#include <QCoreApplication>
#include <cstdio>

#include "platform/ui/Events.h"
#include "platform/ui/Form.h"

namespace ui::testing {

namespace {
FailureReporter& Reporter() {
  static FailureReporter r;
  return r;
}
int failures = 0;
}  // namespace

void SetFailureReporter(FailureReporter r) { Reporter() = std::move(r); }

void ReportFailure(const std::string& message) {
  ++failures;
  if (Reporter()) Reporter()(message);
  else std::fprintf(stderr, "UI script failure: %s\n", message.c_str());
}

int ReportedFailures() { return failures; }

std::string KindName(MessageKind k) {
  switch (k) {
    case MessageKind::ShowMessage: return "ShowMessage";
    case MessageKind::MessageDlg: return "MessageDlg";
    case MessageKind::MessageBox: return "MessageBox";
    case MessageKind::InputBox: return "InputBox";
    case MessageKind::InputQuery: return "InputQuery";
  }
  return "?";
}

std::string TypeName(MsgDlgType t) {
  switch (t) {
    case mtWarning: return "mtWarning";
    case mtError: return "mtError";
    case mtInformation: return "mtInformation";
    case mtConfirmation: return "mtConfirmation";
    case mtCustom: return "mtCustom";
  }
  return "?";
}

std::string ButtonsText(MsgDlgButtons b) {
  static const std::pair<MsgDlgBtn, const char*> names[] = {
      {mbYes, "mbYes"},     {mbNo, "mbNo"},         {mbOK, "mbOK"},       {mbCancel, "mbCancel"},
      {mbAbort, "mbAbort"}, {mbRetry, "mbRetry"},   {mbIgnore, "mbIgnore"}, {mbAll, "mbAll"},
      {mbNoToAll, "mbNoToAll"}, {mbYesToAll, "mbYesToAll"}, {mbHelp, "mbHelp"}, {mbClose, "mbClose"}};
  std::string out;
  for (auto& [bit, name] : names)
    if (b & bit) out += (out.empty() ? "" : ",") + std::string(name);
  return "[" + out + "]";
}

std::string ShownMessage::Describe() const {
  std::string d = KindName(kind) + " \"" + text + "\"";
  if (!caption.empty()) d += " caption \"" + caption + "\"";
  if (kind == MessageKind::MessageDlg) d += " " + TypeName(type) + " " + ButtonsText(buttons);
  if (kind == MessageKind::MessageBox) d += " " + ButtonsText(buttons);
  return d;
}

ScriptedMessages& ScriptedMessages::Expect(Expectation e) {
  script_.push_back(std::move(e));
  return *this;
}

ScriptedMessages& ScriptedMessages::ExpectShowMessage(const std::string& text) {
  return Expect({MessageKind::ShowMessage, text, std::nullopt, std::nullopt, std::nullopt, mrOk, {}});
}

ScriptedMessages& ScriptedMessages::ExpectDlg(const std::string& text, MsgDlgType type,
                                              MsgDlgButtons buttons, int answer) {
  return Expect({MessageKind::MessageDlg, text, std::nullopt, type, buttons, answer, {}});
}

ScriptedMessages& ScriptedMessages::ExpectBox(const std::string& text, const std::string& caption,
                                              int answer) {
  return Expect({MessageKind::MessageBox, text, caption, std::nullopt, std::nullopt, answer, {}});
}

ScriptedMessages& ScriptedMessages::ExpectInput(const std::string& caption, const std::string& prompt,
                                                const std::string& typed, bool ok) {
  Expectation e{MessageKind::InputBox, prompt, caption, std::nullopt, std::nullopt,
                ok ? mrOk : mrCancel, typed};
  return Expect(std::move(e));
}

MessageReply ScriptedMessages::Show(const MessageRequest& r) {
  ShownMessage shown{r.kind, r.caption, r.text, r.type, r.buttons, r.flags, mrCancel, {}};
  auto unexpected = [&](const std::string& why) {
    ReportFailure("Unexpected message: " + shown.Describe() + why);
    // Cancel-like answers keep the code under test from going further.
    MessageReply reply;
    if (r.kind == MessageKind::MessageBox) {
      reply.result = (r.buttons & mbCancel) ? IDCANCEL : (r.buttons & mbNo) ? IDNO : IDOK;
    } else if (r.kind == MessageKind::MessageDlg) {
      reply.result = (r.buttons & mbCancel) ? mrCancel : (r.buttons & mbNo) ? mrNo : mrOk;
    } else {
      reply.result = r.kind == MessageKind::ShowMessage ? mrOk : mrCancel;
      reply.value = r.value;
    }
    shown.answer = reply.result;
    shown_.push_back(shown);
    return reply;
  };
  if (script_.empty()) return unexpected(" (the script expected nothing more)");
  const Expectation& e = script_.front();
  bool inputKinds = (e.kind == MessageKind::InputBox || e.kind == MessageKind::InputQuery) &&
                    (r.kind == MessageKind::InputBox || r.kind == MessageKind::InputQuery);
  std::string why;
  if (e.kind != r.kind && !inputKinds) why = " (expected " + KindName(e.kind) + ")";
  else if (e.text != r.text) why = " (expected text \"" + e.text + "\")";
  else if (e.caption && *e.caption != r.caption) why = " (expected caption \"" + *e.caption + "\")";
  else if (e.type && *e.type != r.type) why = " (expected " + TypeName(*e.type) + ")";
  else if (e.buttons && *e.buttons != r.buttons) why = " (expected " + ButtonsText(*e.buttons) + ")";
  if (!why.empty()) {
    script_.pop_front();
    return unexpected(why);
  }
  MessageReply reply;
  reply.result = e.answer;
  reply.value = e.value;
  shown.answer = e.answer;
  shown.value = e.value;
  shown_.push_back(shown);
  script_.pop_front();
  return reply;
}

void ScriptedMessages::VerifyDone() {
  for (const Expectation& e : script_)
    ReportFailure("Expected message not shown: " + KindName(e.kind) + " \"" + e.text + "\"");
  script_.clear();
}

ScriptedDialogs& ScriptedDialogs::On(const std::string& className, Handler h) {
  handlers_[className] = std::move(h);
  return *this;
}

void ScriptedDialogs::Remove(const std::string& className) { handlers_.erase(className); }

int ScriptedDialogs::Count(const std::string& className) const {
  int n = 0;
  for (const auto& d : shown_)
    if (d.className == className) ++n;
  return n;
}

int ScriptedDialogs::Run(Form& form) {
  std::string cls = form.ClassName();
  auto it = handlers_.find(cls);
  if (it == handlers_.end()) {
    ReportFailure("Unexpected dialog: " + cls + " \"" + form.Caption() + "\"");
    shown_.push_back({cls, form.Caption(), mrCancel});
    return mrCancel;
  }
  Handler handler = it->second;
  form.PrepareShow();
  form.DoShowing();
  form.show();
  form.DoActivate();
  struct Hide {
    Form& f;
    ~Hide() { f.hide(); }
  } hide{form};
  for (int round = 0;; ++round) {
    int r;
    {
      // The handler plays the user: its clicks are events from the loop.
      OutermostScope scope;
      try {
        r = handler(form);
      } catch (const EAbort&) {
        // A step of the script was refused without a word: the steps after it never ran, and the
        // abort would end the caller's click as quietly. A script that means a failure throws one.
        ReportFailure("Dialog " + cls + ": its script handler ended with a silent abort");
        throw;
      }
    }
    if (r != mrNone) form.SetModalResult(r);
    if (form.GetModalResult() == mrNone) {
      ReportFailure("Dialog " + cls + " left open by its script handler");
      form.SetModalResult(mrCancel);
    }
    if (form.CloseModal()) break;
    if (round >= 20) {
      ReportFailure("Dialog " + cls + " refuses to close");
      break;
    }
  }
  shown_.push_back({cls, form.Caption(), form.GetModalResult()});
  return form.GetModalResult();
}

}  // namespace ui::testing
