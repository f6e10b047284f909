#include "foundation/U_Login_Confirmacao.h"

#include "foundation/LoginConfirmacao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Messages.h"


TF_Login_Confirmacao::TF_Login_Confirmacao(ui::Component* owner) : TFilter(owner, "F_Login_Confirmacao") {
  SetCaption("Login");
  const CamposLogin campos = MontaCamposLogin(*this, "Usuário", "Senha");
  Image1 = campos.Image1;
  Label1 = campos.Label1;
  Label2 = campos.Label2;
  Label3 = campos.Label3;
  Usuario = campos.Usuario;
  Senha = campos.Senha;

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Ok1 = AddMenuItem(*this, PopupMenu1, "Ok1", "Ok", "Enter");
  Cancel1 = AddMenuItem(*this, PopupMenu1, "Cancel1", "Cancel", "Esc");
  Cancel1->OnClick = ui::Handler(this, &TF_Login_Confirmacao::BitBtn2Click);
  SetPopupMenu(PopupMenu1);

  Query1 = std::make_unique<db::Query>(&DataModule_Library->Database1);
  Query1->SQL().Add("SELECT /*PRG #4760*/ * FROM DUAL");

  OnActivate = ui::Handler(this, &TF_Login_Confirmacao::FormActivate);
  OnShow = ui::Handler(this, &TF_Login_Confirmacao::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  OnKeyPress = ui::KeyHandler(this, &TF_Login_Confirmacao::FormKeyPress);
  Usuario->OnExit = ui::Handler(this, &TF_Login_Confirmacao::UsuarioExit);
  Usuario->OnKeyDown = [this](ui::Component* s, int& k, int sh) { UsuarioKeyDown(s, k, sh); };
  Senha->OnKeyDown = [this](ui::Component* s, int& k, int sh) { SenhaKeyDown(s, k, sh); };
  B_OK->OnClick = ui::Handler(this, &TF_Login_Confirmacao::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_Login_Confirmacao::B_CancelaClick);
}

void TF_Login_Confirmacao::FormActivate(ui::Component*) { Usuario->SetText(UsuarioAtual()); }

void TF_Login_Confirmacao::FormShow(ui::Component*) {
  // Makes sure the main connection is open before anything is typed.
  Query1->Open();
}

void TF_Login_Confirmacao::UsuarioExit(ui::Component*) {
  Usuario->SetText(QString::fromStdString(Usuario->Text()).toUpper().toStdString());
}

void TF_Login_Confirmacao::UsuarioKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_Escape) B_Cancela->Click();
}

void TF_Login_Confirmacao::SenhaKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) B_OK->Click();
  else if (key == Qt::Key_Escape) B_Cancela->Click();
}

void TF_Login_Confirmacao::B_OKClick(ui::Component*) {
  try {
    Query1->Close();
    Query1->Open();
  } catch (const std::exception&) {
  }
  if (ConectaLoginConfirmacao(Database_Login, Usuario->Text(), Senha->Text())) {
    current_user = Usuario->Text();
    conectou = true;
    Close();
    return;
  }
  conectou = false;
  ui::MessageDlg("Senha e usuário não combinam !", ui::MsgDlgType::mtError, ui::mbOK);
  Senha->SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(ui::Component* sender) {
  TFilter::B_CancelaClick(sender);
  conectou = false;
  Close();
}

void TF_Login_Confirmacao::BitBtn2Click(ui::Component*) {
  conectou = false;
  Close();
}

void TF_Login_Confirmacao::FormClose(ui::Component*, ui::CloseAction&) { Database_Login.Close(); }

void TF_Login_Confirmacao::FormKeyPress(ui::Component*, char16_t&) {
  // Enter does not advance between the two edits here.
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().Add("SELECT PERMITE_CLIENTE_DEV_ROMANEIO");
  q.SQL().Add("  FROM TALVO_RH.FUNCIONARIO");
  q.SQL().Add(" WHERE USERNAME = :USUARIO");
  q.ParamByName("USUARIO").SetAsString(current_user);
  q.Open();
  return !q.IsEmpty() && q.Fields(0).AsInteger() == 1;
}
