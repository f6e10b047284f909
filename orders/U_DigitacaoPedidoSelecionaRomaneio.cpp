/*
 * Asks for the number of an existing load list, typed or picked from a search, and hands it to the
 * form that owns the dialog. The search and the confirmation build their SQL from the same
 * function with the same mode flag, so a typed number has to pass a selection of the same kind as
 * a picked one. `cancela` turns false only once the number was found.
 */
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"

#include <cmath>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/AlocacaoRomaneio.h"
#include "orders/U_Adiciona_Pedido_Romaneio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(ui::Component* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoSelecionaRomaneio") {
  SetCaption("Selecione o Romaneio");
  SetClientSize(300, 110);
  SetBorderStyle(ui::BorderStyle::Dialog);
  // The cast gives null when the owner is another kind of form; B_SairClick then closes without
  // handing the number over.
  Tela = dynamic_cast<TF_AdicionaPedidoRomaneio*>(owner);
  B_Sair->SetCaption("&Ok");
  SpeedButton3 = AddToolButton(*this, ToolBar1, "SpeedButton3", "&Cancel", "Sair do programa", true);
  Sair1->SetCaption("C&onfirma");
  Sair1->SetShortCut("Enter");
  Label1 = new ui::Label(this, "Label1", this, "Romaneio", QRect(16, 64, 60, 14));
  NumEdit1 = new ui::NumberEdit(this, "NumEdit1", this);
  NumEdit1->SetDecimalPlaces(0);
  NumEdit1->SetThousands(true);
  NumEdit1->SetBounds(80, 60, 120, 21);
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", this);
  SpeedButton1->SetCaption("...");
  SpeedButton1->SetHint("Pesquisa Romaneios (F3)");
  SpeedButton1->SetBounds(204, 60, 22, 21);
  B_Sair->OnClick = ui::Handler(this, &TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick);
  SpeedButton1->OnClick = ui::Handler(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click);
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(ui::Component*) {
  NumEdit1->SetFocus();
  const db::Value v = F_PesquisaGlobal5->Open(
      alocacao_romaneio::SqlRomaneiosSelecao(vFiltroDigitacaoPedido == "R", false), 1, 2, 3, pgWordSearch, "");
  // A null or empty result keeps the number already typed.
  if (!v.IsNull() && !v.AsString().empty()) NumEdit1->SetValue(v.AsFloat());
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(ui::Component*) {
  // Cutting the fraction makes the number checked and the number handed over agree: 1234.7 counts
  // as 1234 in both places.
  const double numero = std::trunc(NumEdit1->Value());
  const db::Value achado = DataModule_Library->Database1.Session().QueryValue(
      "SELECT COUNT(*) FROM (" + alocacao_romaneio::SqlRomaneiosSelecao(vFiltroDigitacaoPedido == "R", true) + ") X",
      {{"ROMANEIO", db::Value(numero)}});
  // The return comes before Close, so the dialog stays open for another number.
  if (numero == 0 || achado.IsNull() || achado.AsFloat() == 0) {
    ui::MessageDlg("Atenção! Romaneio não encontrado.", ui::mtInformation, ui::mbOK);
    return;
  }
  if (Tela) {
    // Going through long long gives "1234"; std::to_string of the double would give "1234.000000".
    Tela->sequencial_romaneio = std::to_string(static_cast<long long>(numero));
    Tela->existe_romaneio = true;
  }
  cancela = false;
  Close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(ui::Component*) {
  cancela = true;
  Close();
}
