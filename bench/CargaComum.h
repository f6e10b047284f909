#pragma once
// What the load programs share: the clerk who confirms every question, and the values of a
// one-column statement as the run's report prints them.
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace carga {

// Every question answered Yes and every notice OK; each text kept, as the clerk read it, and the
// last error or warning apart: the screen stopped there.
class BalcaoQueConfirma : public ui::MessageService {
public:
  // An error or warning dialog, or a message box with the error or warning icon (the
  // application's error box for an exception is one).
  static bool Falha(const ui::MessageRequest& r) {
    if (r.kind == ui::MessageKind::MessageBox) {
      const unsigned icone = r.flags & 0xF0u;
      return icone == ui::MB_ICONERROR || icone == ui::MB_ICONWARNING;
    }
    return r.type == ui::mtError || r.type == ui::mtWarning;
  }
  std::vector<std::string> textos;
  std::string erro;
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    textos.push_back(r.text);
    if (Falha(r)) erro = r.text;
    ui::MessageReply out;
    out.result = r.kind == ui::MessageKind::MessageBox ? 6 /* IDYES */ : ui::mrYes;
    if (r.buttons == ui::mbOK) out.result = r.kind == ui::MessageKind::MessageBox ? 1 : ui::mrOk;
    return out;
  }
};

// The values of a one-column statement, joined by commas (empty when none).
inline std::string ValoresDaColuna(db::Connection& c, const std::string& sql) {
  db::Database banco;
  banco.AttachHandle(&c);
  db::Query q(&banco);
  q.SQL().SetText(sql);
  q.Open();
  std::string out;
  for (; !q.Eof(); q.Next()) out += (out.empty() ? "" : ", ") + q.Fields(0).AsString();
  q.Close();
  banco.DetachHandle();
  return out;
}

}  // namespace carga
