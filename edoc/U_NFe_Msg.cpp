/*
 * Builds the warning window in code and switches it between two heights. The constructor lays out
 * the panels at the open height and connects the handlers; preencher_grid then copies the notes
 * into the grid, and FormShow closes the hint whenever the window is shown. The hint button
 * afterwards toggles the panel, its own caption and the height together.
 */
#include "edoc/U_NFe_Msg.h"

#include <QApplication>
#include <QStyle>
#include <QTextCursor>

#include "platform/ui/Messages.h"

TF_NFe_Msg* F_NFe_Msg = nullptr;

TF_NFe_Msg::TF_NFe_Msg(ui::Component* owner) : Form(owner, "F_NFe_Msg") {
  SetCaption("Atenção");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(516, kAlturaAberta);

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(44);
  Image1 = new ui::Image(this, "Image1", Panel1);
  Image1->SetBounds(8, 6, 32, 32);
  Image1->SetPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Label1 = new ui::Label(this, "Label1", Panel1, "Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:",
                         QRect(48, 14, 460, 16));
  Label1->SetFontBold(true);

  Panel3 = new ui::Panel(this, "Panel3", this);
  Panel3->SetAlign(ui::Align::Bottom);
  Panel3->SetHeight(41);
  BitBtn_Dica = new ui::Button(this, "BitBtn_Dica", Panel3);
  BitBtn_Dica->SetCaption("Dica >>");
  BitBtn_Dica->SetBounds(8, 8, 90, 25);
  BitBtn_Ok = new ui::Button(this, "BitBtn_Ok", Panel3);
  BitBtn_Ok->SetCaption("OK");
  BitBtn_Ok->SetBounds(418, 8, 90, 25);

  Panel2 = new ui::Panel(this, "Panel2", this);
  Panel2->SetAlign(ui::Align::Top);
  // The grid's panel gets 233 − 44 − 41 = 148 pixels, just what the closed window leaves between
  // header and buttons. Opening the hint adds 370 − 233 = 137 pixels, which go to Panel_Dica.
  Panel2->SetHeight(kAlturaFechada - 44 - 41);
  StringGrid1 = new ui::StringGrid(this, "StringGrid1", Panel2);
  StringGrid1->SetAlign(ui::Align::Client);
  StringGrid1->SetColCount(3);
  StringGrid1->SetDefaultRowHeight(18);

  Panel_Dica = new ui::Panel(this, "Panel_Dica", this);
  Panel_Dica->SetAlign(ui::Align::Client);
  GroupBoxDica = new ui::GroupBox(this, "GroupBoxDica", Panel_Dica);
  GroupBoxDica->SetCaption("Dica");
  GroupBoxDica->SetAlign(ui::Align::Client);
  Memo_Dica = new ui::Memo(this, "Memo_Dica", GroupBoxDica);
  Memo_Dica->SetAlign(ui::Align::Client);
  Memo_Dica->SetReadOnly(true);
  Memo_Dica->SetWordWrap(false);
  Memo_Dica->SetFontSize(8);
  for (const char* linha :
       {"Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota Fiscal ",
        "Eletrônica, por favor, verifique as seguintes situações:", "",
        "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP ",
        "cadastrado no sistema;", "", "- No cadastro de CEP verifique se o campo Cidade está preenchido;"})
    Memo_Dica->AddLine(linha);
  // Brings the text cursor back to the top so that the hint is read from its first line.
  Memo_Dica->moveCursor(QTextCursor::Start);

  OnShow = ui::Handler(this, &TF_NFe_Msg::FormShow);
  BitBtn_Dica->OnClick = ui::Handler(this, &TF_NFe_Msg::BitBtn_DicaClick);
  BitBtn_Ok->OnClick = ui::Handler(this, &TF_NFe_Msg::BitBtn_OkClick);
}

// Column 0 of the matrix, the note's key, is not shown; columns 1 to 3 go to grid columns 0 to 2.
// A row that is too short gives empty cells, and a count beyond the matrix leaves the extra grid
// rows unfilled.
void TF_NFe_Msg::preencher_grid(const TMnota& mtx_nota, int mtx_linha) {
  StringGrid1->SetRowCount(mtx_linha);
  // The three columns share the 486 pixels of the original layout; number and
  // series get the room their texts take in this system's font.
  StringGrid1->SetColWidth(0, 115);
  StringGrid1->SetColWidth(1, 80);
  StringGrid1->SetColWidth(2, 291);
  for (int i = 0; i < mtx_linha && i < static_cast<int>(mtx_nota.size()); ++i)
    for (int c = 1; c <= 3; ++c)
      StringGrid1->SetCell(c - 1, i, c < static_cast<int>(mtx_nota[i].size()) ? mtx_nota[i][c] : std::string());
}

void TF_NFe_Msg::FormShow(ui::Component*) {
  BitBtn_Dica->SetFocus();
  Panel_Dica->SetVisible(false);
  SetClientSize(ClientWidth(), kAlturaFechada);
}

void TF_NFe_Msg::BitBtn_DicaClick(ui::Component*) {
  // The panel's own visibility is the only record of the state; caption and height are derived
  // from it so the three stay in step.
  const bool mostra = !Panel_Dica->Visible();
  Panel_Dica->SetVisible(mostra);
  BitBtn_Dica->SetCaption(mostra ? "Dica <<" : "Dica >>");
  SetClientSize(ClientWidth(), mostra ? kAlturaAberta : kAlturaFechada);
}

void TF_NFe_Msg::BitBtn_OkClick(ui::Component*) {
  // A modal window ends through its result, which its caller receives; one shown otherwise has no
  // such caller and is just closed.
  if (Modal()) SetModalResult(ui::mrOk);
  else Close();
}
