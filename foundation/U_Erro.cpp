#include "foundation/U_Erro.h"

#include <QApplication>
#include <QStyle>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"

TF_Erro* F_Erro = nullptr;
std::function<void()> TF_Erro::ExibeInconsistenciasContabeis = ::ExibeInconsistenciasContabeis;

namespace {
const QColor kNavy(0, 0, 128);
}

TF_Erro::TF_Erro(ui::Component* owner) : Form(owner, "F_Erro") {
  SetCaption("Mensagem");
  SetBorderStyle(ui::BorderStyle::None);
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(479, 208);
  SetColor(Qt::white);

  Image1 = new ui::Image(this, "Image1", this);
  Image1->SetBounds(0, 0, 479, 208);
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
    sMensagemTecnica = message;
    db::Value texto =
        session.QueryValue("select talvo.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", message}});
    Memo1->SetText(texto.AsString());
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
