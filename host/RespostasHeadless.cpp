/*
 * Replies at once to whatever a layout would show on a screen, and writes a line with the answer
 * taken to the stream it was given; only the print dialog is accepted without a line. Button
 * answers come from one table pairing each button with its caption and both result codes, whose
 * row order decides which button counts as first. Input boxes use up the supplied answers in
 * order, so the position is kept from one box to the next.
 */
#include "host/RespostasHeadless.h"

#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace host {

namespace {

struct Botao {
  ui::MsgDlgBtn botao;
  const char* legenda;
  int resultado;  // modal result
  int id;         // MessageBox answer
};
// In the order the dialogs show them.
constexpr Botao kBotoes[] = {
    {ui::mbYes, "Sim", ui::mrYes, ui::IDYES},          {ui::mbNo, "Não", ui::mrNo, ui::IDNO},
    {ui::mbOK, "OK", ui::mrOk, ui::IDOK},              {ui::mbCancel, "Cancelar", ui::mrCancel, ui::IDCANCEL},
    {ui::mbAbort, "Abortar", ui::mrAbort, ui::IDABORT}, {ui::mbRetry, "Repetir", ui::mrRetry, ui::IDRETRY},
    {ui::mbIgnore, "Ignorar", ui::mrIgnore, ui::IDIGNORE}, {ui::mbAll, "Todos", ui::mrAll, 0},
    {ui::mbNoToAll, "Não para todos", ui::mrNoToAll, 0}, {ui::mbYesToAll, "Sim para todos", ui::mrYesToAll, 0},
    {ui::mbClose, "Fechar", ui::mrClose, 0}};

// A button that is not in the table is answered with the third row, OK, so that row has to keep
// its place.
const Botao& Achado(ui::MsgDlgBtn b) {
  for (const Botao& x : kBotoes)
    if (x.botao == b) return x;
  return kBotoes[2];
}

}  // namespace

std::pair<int, std::string> RespostaPadrao(const ui::MessageRequest& r) {
  if (r.kind == ui::MessageKind::ShowMessage) return {ui::mrOk, "OK"};
  if (r.kind == ui::MessageKind::MessageBox) {
    // The rows are collected in table order, and the default index below counts through them.
    std::vector<const Botao*> mostrados;
    for (const Botao& b : kBotoes)
      if (ui::MessageBoxButtons(r.flags) & b.botao) mostrados.push_back(&b);
    // Bits 8 and 9 of the flags give the default button counted from 0: with Yes and No shown,
    // 0x100 gives 1, so "Não" and IDNO. An index past the last button falls back to the first.
    const size_t padrao = (r.flags >> 8) & 0x3;
    const Botao& b = padrao < mostrados.size() ? *mostrados[padrao] : *mostrados.front();
    return {b.id, b.legenda};
  }
  const Botao* b = nullptr;
  if (r.buttons & ui::mbOK) b = &Achado(ui::mbOK);
  else if (r.buttons & ui::mbYes) b = &Achado(ui::mbYes);
  else
    for (const Botao& x : kBotoes)
      if (!b && (r.buttons & x.botao)) b = &x;
  // An empty button set still gets an answer, mrOk.
  if (!b) b = &Achado(ui::mbOK);
  return {b->resultado, b->legenda};
}

ui::MessageReply RespostasHeadless::Show(const ui::MessageRequest& r) {
  ui::MessageReply reply;
  if (r.kind == ui::MessageKind::InputBox || r.kind == ui::MessageKind::InputQuery) {
    const std::string pergunta = r.caption + (r.text.empty() ? "" : ": " + r.text);
    reply.result = ui::mrOk;
    // The position moves before it is printed, so the first answer is reported as number 1.
    if (proxima_ < respostas_.size()) {
      reply.value = respostas_[proxima_++];
      saida_ << "talvo-host: " << pergunta << ": \"" << reply.value << "\" (--resposta " << proxima_ << ")\n";
    } else {
      reply.value = r.value;
      saida_ << "talvo-host: " << pergunta << ": \"" << reply.value << "\" (valor padrão: nenhuma --resposta restante)\n";
    }
    // Flushed so the line is already out if the layout fails right after the reply.
    saida_.flush();
    return reply;
  }
  const auto [resultado, legenda] = RespostaPadrao(r);
  reply.result = resultado;
  // One line per box: the text's line breaks (a carriage return, as the texts are written, or a line
  // feed) read as spaces; a bare carriage return would overwrite the line on a terminal.
  std::string texto = ui::MessageDisplayText(r.text);
  for (char& c : texto)
    if (c == '\n') c = ' ';
  saida_ << "talvo-host: mensagem: " << texto << " [" << legenda << "]\n";
  saida_.flush();
  return reply;
}

int JanelasHeadless::Run(ui::Form& form) {
  saida_ << "talvo-host: a janela \"" << form.Caption() << "\" não pode ser mostrada sem tela [Cancelar]\n";
  saida_.flush();
  return ui::mrCancel;
}

bool DialogoSemTela(ui::CommonDialog& dialogo, std::ostream& saida) {
  // A dialog that matches none of the casts below is still reported, without a title, and
  // cancelled.
  if (dynamic_cast<ui::PrintDialog*>(&dialogo)) return true;
  std::string titulo;
  if (auto* d = dynamic_cast<ui::OpenDialog*>(&dialogo)) titulo = d->Title;
  else if (auto* d = dynamic_cast<ui::SaveDialog*>(&dialogo)) titulo = d->Title;
  else if (auto* d = dynamic_cast<ui::FolderDialog*>(&dialogo)) titulo = d->Title;
  saida << "talvo-host: a janela de arquivo" << (titulo.empty() ? "" : " \"" + titulo + "\"")
        << " não pode ser mostrada sem tela [Cancelar]\n";
  saida.flush();
  return false;
}

void JanelasHeadless::Paginas(const std::string& titulo) {
  saida_ << "talvo-host: a janela \"" << titulo << "\" não pode ser mostrada sem tela [Fechar]\n";
  saida_.flush();
}

}  // namespace host
