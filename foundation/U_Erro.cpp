#include "foundation/U_Erro.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <cxxabi.h>

#include <cstdlib>
#include <new>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"

TF_Erro* F_Erro = nullptr;
std::function<void()> TF_Erro::ExibeInconsistenciasContabeis = ::ExibeInconsistenciasContabeis;

namespace {
const QColor kNavy(0, 0, 128);

// What the clerk reads for an exception: the system's own messages as they are;
// a failure of the C++ library, or a text that opens with a class name
// ("EspdManNFeHandleNotFoundException Nota ..."), gets a Portuguese sentence, and
// the class name and the library's text go to the technical information only.
struct TextoErro {
  std::string exibido;
  std::string tecnico;
};

std::string NomeClasse(const std::exception& e) {
  const char* nome = typeid(e).name();
  int status = 0;
  char* legivel = abi::__cxa_demangle(nome, nullptr, nullptr, &status);
  std::string r = status == 0 && legivel ? legivel : nome;
  std::free(legivel);
  return r;
}

TextoErro TextoParaOperador(const std::exception& e) {
  const std::string message = e.what();
  const bool biblioteca = dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::bad_alloc*>(&e) ||
                          dynamic_cast<const std::bad_cast*>(&e) || dynamic_cast<const std::system_error*>(&e) ||
                          dynamic_cast<const std::range_error*>(&e) || dynamic_cast<const std::overflow_error*>(&e) ||
                          !dynamic_cast<const std::runtime_error*>(&e);
  if (biblioteca)
    return {"Não foi possível concluir a operação por uma falha interna do sistema. Use \"Copiar informações "
            "técnicas\" e envie o texto ao suporte.",
            NomeClasse(e) + ": " + message};
  static const std::regex kClasse(R"(^\s*[A-Z][A-Za-z0-9_]*(Exception|Error)\b[\s:.-]*)");
  std::smatch m;
  if (std::regex_search(message, m, kClasse) && m.suffix().length() > 0) return {m.suffix().str(), message};
  return {message, message};
}
}  // namespace

namespace {
// The background picture: white, framed, so the borderless box stands out from a white screen.
QPixmap Fundo(int largura, int altura) {
  QPixmap p(largura, altura);
  p.fill(Qt::white);
  QPainter pintor(&p);
  pintor.setPen(QPen(QColor(0x1F, 0x3A, 0x6E), 2));
  pintor.drawRect(QRectF(1, 1, largura - 2, altura - 2));
  pintor.fillRect(QRect(2, 2, largura - 4, 6), QColor(0x1F, 0x3A, 0x6E));
  return p;
}
}  // namespace

TF_Erro::TF_Erro(ui::Component* owner) : Form(owner, "F_Erro") {
  SetCaption("Mensagem");
  SetBorderStyle(ui::BorderStyle::None);
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(479, 208);
  SetColor(Qt::white);

  Image1 = new ui::Image(this, "Image1", this);
  Image1->SetBounds(0, 0, 479, 208);
  Image1->SetPicture(Fundo(479, 208));
  Image2 = new ui::Image(this, "Image2", this);
  Image2->SetBounds(16, 16, 48, 48);
  Image2->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Copiarinformaestcnicas1 = new ui::MenuItem(this, "Copiarinformaestcnicas1");
  Copiarinformaestcnicas1->SetCaption("Copiar informações técnicas");
  Copiarinformaestcnicas1->OnClick = ui::Handler(this, &TF_Erro::Copiarinformaestcnicas1Click);
  Fechar1 = new ui::MenuItem(this, "Fechar1");
  Fechar1->SetCaption("Fechar");
  Fechar1->SetShortCut("Enter");
  Fechar1->OnClick = ui::Handler(this, &TF_Erro::SpeedButton1Click);
  PopupMenu1->Add(Copiarinformaestcnicas1);
  PopupMenu1->Add(Fechar1);

  Memo1 = new ui::Memo(this, "Memo1", this);
  Memo1->SetBounds(80, 16, 383, 140);
  Memo1->SetReadOnly(true);
  Memo1->SetBorder(false);
  Memo1->SetWordWrap(true);
  Memo1->SetFontColor(kNavy);
  Memo1->SetPopupMenu(PopupMenu1);

  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", this);
  SpeedButton1->SetCaption("&OK");
  SpeedButton1->SetFlat(true);
  SpeedButton1->SetFontColor(kNavy);
  SpeedButton1->SetFontBold(true);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->SetBounds(384, 168, 79, 28);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Erro::SpeedButton1Click);
}

void TF_Erro::Translate(ui::Component*, const std::exception& e) {
  const std::string message = e.what();
  db::Connection& session = DataModule_Library->Database1.Session();
  if (message.find("CTB_ONLINE") == std::string::npos) {
    const TextoErro texto = TextoParaOperador(e);
    sMensagemTecnica = texto.tecnico;
    const db::Value traduzido =
        session.QueryValue("select talvo.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", texto.exibido}});
    Memo1->SetText(traduzido.AsString());
    ShowModal();
    return;
  }
  // The accounting integration failed: show what it recorded, then clear it.
  // The list is private to this session, so other sessions' rows are untouched.
  session.Execute("BEGIN  TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
  try {
    if (ExibeInconsistenciasContabeis) ExibeInconsistenciasContabeis();
  } catch (...) {
    session.Execute(
        "BEGIN  TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    throw;
  }
  session.Execute(
      "BEGIN  TALVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
      "TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
}

void TF_Erro::SpeedButton1Click(ui::Component*) { SetModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(ui::Component*) {
  ui::SetClipboardText("****** Mensagem Exibida ******\n" + Memo1->Text() + "\n\n****** Mensagem Técnica ******\n" +
                       sMensagemTecnica);
}
