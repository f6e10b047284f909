#pragma once
// Every message the screens show goes through one service: ShowMessage,
// MessageDlg, the application's MessageBox and the input boxes. Production
// shows Qt dialogs; tests install a script (ScriptedMessages) that answers
// and records.
#include <memory>
#include <string>

namespace ui {

// Modal results (also the answers of MessageDlg).
enum ModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11
};

// Windows message-box flags and answers.
enum : unsigned {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
  MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40,
  MB_ICONASTERISK = 0x40,
  MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

enum class MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum MsgDlgType;

// A set of buttons: combine with |.
enum MsgDlgBtn : unsigned {
  mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
  mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbNoToAll = 1u << 8,
  mbYesToAll = 1u << 9, mbHelp = 1u << 10, mbClose = 1u << 11
};
using MsgDlgButtons = unsigned;
constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;

enum class MessageKind { ShowMessage, MessageDlg, MessageBox, InputBox, InputQuery };

struct MessageRequest {
  MessageKind kind = MessageKind::ShowMessage;
  std::string caption{};  // MessageBox, input boxes
  std::string text{};     // message, or the prompt of an input box
  MsgDlgType type = mtCustom;     // MessageDlg
  MsgDlgButtons buttons = mbOK;   // MessageDlg; MessageBox: derived from flags
  unsigned flags = 0;             // MessageBox
  std::string value{};              // input boxes: the default text
};

struct MessageReply {
  int result = mrOk;   // modal result (MessageDlg, input boxes) or IDxxx (MessageBox)
  std::string value;   // input boxes: the text typed
};

class MessageService {
public:
  virtual ~MessageService() = default;
  virtual MessageReply Show(const MessageRequest& request) = 0;
};

// The service in use (Qt dialogs unless replaced).
MessageService& Messages();
// Replaces the service; returns the previous one. Null restores the Qt one.
std::shared_ptr<MessageService> SetMessageService(std::shared_ptr<MessageService> s);

// Keeps a service installed for a scope.
class ScopedMessageService {
public:
  explicit ScopedMessageService(std::shared_ptr<MessageService> s)
      : previous_(SetMessageService(std::move(s))) {}
  ~ScopedMessageService() { SetMessageService(previous_); }
  ScopedMessageService(const ScopedMessageService&) = delete;
  ScopedMessageService& operator=(const ScopedMessageService&) = delete;

private:
  std::shared_ptr<MessageService> previous_;
};

void ShowMessage(const std::string& text);
int MessageDlg(const std::string& text, MsgDlgType type, MsgDlgButtons buttons,
               int helpContext = 0);
// The typed text on OK; the default on Cancel.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultValue);
// True on OK, with value replaced by the typed text.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

// The buttons a MessageBox flag word shows.
MsgDlgButtons MessageBoxButtons(unsigned flags);

// A message's text as the dialog shows it: the system's texts break their lines with a carriage
// return ("\r" alone or "\r\n"), as the original platform's dialogs did; Qt's labels would
// drop a lone one, so each becomes a line feed.
std::string MessageDisplayText(const std::string& text);

}  // namespace ui
