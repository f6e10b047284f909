#include "platform/ui/Messages.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/Events.h"

namespace ui {

namespace {

// Qt dialogs, with the Portuguese captions of the design's platform.
class QtMessageService : public MessageService {
public:
  MessageReply Show(const MessageRequest& r) override {
    MessageReply reply;
    QString text = QString::fromStdString(MessageDisplayText(r.text));
    QString caption = QString::fromStdString(r.caption);
    switch (r.kind) {
      case MessageKind::InputBox:
      case MessageKind::InputQuery: {
        bool ok = false;
        QString v = QInputDialog::getText(nullptr, caption, text, QLineEdit::Normal,
                                          QString::fromStdString(r.value), &ok);
        reply.result = ok ? mrOk : mrCancel;
        reply.value = ok ? v.toStdString() : r.value;
        return reply;
      }
      default: break;
    }
    QMessageBox box;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    MsgDlgButtons buttons = r.buttons;
    if (r.kind == MessageKind::ShowMessage) {
      caption = QApplication::applicationDisplayName();
      buttons = mbOK;
    } else if (r.kind == MessageKind::MessageDlg) {
      switch (r.type) {
        case mtWarning: icon = QMessageBox::Warning; caption = "Aviso"; break;
        case mtError: icon = QMessageBox::Critical; caption = "Erro"; break;
        case mtInformation: icon = QMessageBox::Information; caption = "Informação"; break;
        case mtConfirmation: icon = QMessageBox::Question; caption = "Confirmação"; break;
        case mtCustom: caption = QApplication::applicationDisplayName(); break;
      }
    } else {
      switch (r.flags & 0xF0) {
        case MB_ICONERROR: icon = QMessageBox::Critical; break;
        case MB_ICONQUESTION: icon = QMessageBox::Question; break;
        case MB_ICONWARNING: icon = QMessageBox::Warning; break;
        case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
        default: break;
      }
    }
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(icon);
    struct B { MsgDlgBtn b; const char* text; int mr; int id; };
    static const B kButtons[] = {
        {mbYes, "&Sim", mrYes, IDYES},       {mbNo, "&Não", mrNo, IDNO},
        {mbOK, "OK", mrOk, IDOK},            {mbCancel, "Cancelar", mrCancel, IDCANCEL},
        {mbAbort, "&Abortar", mrAbort, IDABORT}, {mbRetry, "&Repetir", mrRetry, IDRETRY},
        {mbIgnore, "&Ignorar", mrIgnore, IDIGNORE}, {mbAll, "&Todos", mrAll, 0},
        {mbNoToAll, "N&ão para todos", mrNoToAll, 0}, {mbYesToAll, "Sim para &todos", mrYesToAll, 0},
        {mbClose, "&Fechar", mrClose, 0}};
    std::vector<std::pair<QAbstractButton*, const B*>> made;
    for (const B& b : kButtons)
      if (buttons & b.b) made.emplace_back(box.addButton(b.text, QMessageBox::ActionRole), &b);
    if (made.empty()) made.emplace_back(box.addButton("OK", QMessageBox::ActionRole), &kButtons[2]);
    unsigned def = (r.flags >> 8) & 0x3;
    if (r.kind == MessageKind::MessageBox && def < made.size())
      box.setDefaultButton(static_cast<QPushButton*>(made[def].first));
    {
      OutermostScope scope;
      box.exec();
    }
    const B* chosen = nullptr;
    for (auto& [btn, b] : made)
      if (box.clickedButton() == btn) chosen = b;
    if (!chosen) {  // closed by the window's button: the cancel-like answer
      bool hasCancel = buttons & mbCancel;
      reply.result = r.kind == MessageKind::MessageBox ? (hasCancel ? IDCANCEL : made[0].second->id)
                                                       : mrCancel;
      return reply;
    }
    reply.result = r.kind == MessageKind::MessageBox ? chosen->id : chosen->mr;
    return reply;
  }
};

std::shared_ptr<MessageService>& Current() {
  static std::shared_ptr<MessageService> current = std::make_shared<QtMessageService>();
  return current;
}

}  // namespace

MessageService& Messages() { return *Current(); }

std::shared_ptr<MessageService> SetMessageService(std::shared_ptr<MessageService> s) {
  auto previous = Current();
  Current() = s ? std::move(s) : std::make_shared<QtMessageService>();
  return previous;
}

MsgDlgButtons MessageBoxButtons(unsigned flags) {
  switch (flags & 0xF) {
    case MB_OKCANCEL: return mbOK | mbCancel;
    case MB_ABORTRETRYIGNORE: return mbAbort | mbRetry | mbIgnore;
    case MB_YESNOCANCEL: return mbYes | mbNo | mbCancel;
    case MB_YESNO: return mbYes | mbNo;
    case MB_RETRYCANCEL: return mbRetry | mbCancel;
    default: return mbOK;
  }
}

void ShowMessage(const std::string& text) {
  MessageRequest r;
  r.kind = MessageKind::ShowMessage;
  r.text = text;
  r.buttons = mbOK;
  Messages().Show(r);
}

std::string MessageDisplayText(const std::string& text) {
  std::string r;
  r.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      r += text[i];
      continue;
    }
    r += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return r;
}

int MessageDlg(const std::string& text, MsgDlgType type, MsgDlgButtons buttons, int) {
  MessageRequest r;
  r.kind = MessageKind::MessageDlg;
  r.text = text;
  r.type = type;
  r.buttons = buttons;
  return Messages().Show(r).result;
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultValue) {
  MessageRequest r;
  r.kind = MessageKind::InputBox;
  r.caption = caption;
  r.text = prompt;
  r.value = defaultValue;
  r.buttons = mbOK | mbCancel;
  MessageReply reply = Messages().Show(r);
  return reply.result == mrOk ? reply.value : defaultValue;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  MessageRequest r;
  r.kind = MessageKind::InputQuery;
  r.caption = caption;
  r.text = prompt;
  r.value = value;
  r.buttons = mbOK | mbCancel;
  MessageReply reply = Messages().Show(r);
  if (reply.result != mrOk) return false;
  value = reply.value;
  return true;
}

}  // namespace ui
