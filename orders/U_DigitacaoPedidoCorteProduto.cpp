/*
 * Cuts a quantity from one order item and records the reason, in two layers: the corte functions
 * do the database work, and the form collects and checks the input. The form has no query of its
 * own; it shows and reads the current row of the detail's Q_Item_Pedido, so the detail must
 * outlive it and stay on the item. Button, menu and Enter all end in btnCortarProdutoClick, which
 * checks the input, calls CortaItem and closes. CortaItem does not check the quantity against the
 * original one, so a caller has to do that first.
 */
#include "orders/U_DigitacaoPedidoCorteProduto.h"

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Decimal.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

using pedido::Numero;
using pedido::Texto;

TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto = nullptr;

namespace corte {

// Runs a write between the enabling and disabling calls on the database's session. The mode is
// switched off on both paths, since the session lives on after this call and later writes would
// otherwise run under it; the error is then passed on to the caller.
void EmModoReplicacao(db::Database& banco, const std::function<void()>& escrita) {
  db::Connection& c = banco.Session();
  c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
  try {
    escrita();
  } catch (...) {
    c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    throw;
  }
  c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
}

// Lowers the item's quantity and adds the same amount to its cut total, both in one transaction.
// With 10 left and 2 already cut, cutting 3 stores QUANTIDADE 7, QUANTIDADE_CORTE 5 and EXPEDIDO
// 0; cutting all 10 stores 0, 12 and 1.
void CortaItem(db::Database& banco, double sequencialItemPedido, double quantidade, const std::string& justificativa) {
  db::Connection& c = banco.Session();
  // A transaction is started, committed or rolled back here only when none was running. Inside a
  // caller's transaction the error is just rethrown, and the caller decides what happens to the
  // rest of its work.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    double atual = 0, cortado = 0;
    {
      // The amounts are read from the table rather than taken from the screen, whose row may be
      // older. The inner block ends the statement before the updates start.
      auto st = c.Prepare(
          "SELECT /*PRG #8960*/ NVL(QUANTIDADE, 0), NVL(QUANTIDADE_CORTE, 0) FROM TALVO_VEN.ITEM_PEDIDO\n"
          " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
      st.Bind("ITEM", db::Value(sequencialItemPedido));
      if (!st.Step()) throw std::runtime_error("Item do pedido não encontrado!");
      atual = Numero(st.Column(0));
      cortado = Numero(st.Column(1));
    }
    // Rounded because EXPEDIDO below depends on an exact comparison with 0, which a tiny binary
    // remainder would defeat. A cut larger than what is left stores 0, never a negative quantity.
    double nova = db::RoundSignificant(atual - quantidade);
    if (nova < 0) nova = 0;
    c.ExecuteWith("UPDATE /*PRG #8960*/ TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE\n"
                  " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                  {{"QUANTIDADE", db::Value(nova)}, {"ITEM", db::Value(sequencialItemPedido)}});
    // Only the cut columns are written in replication mode; the quantity goes through the ordinary
    // update above. Merging the two statements would change the mode under which one of them is
    // written.
    EmModoReplicacao(banco, [&] {
      // The cut total accumulates over repeated cuts, but date, user and reason are overwritten,
      // so the row keeps those of the last cut only.
      c.ExecuteWith(
          "UPDATE /*PRG #8960*/ TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = 0, DATA_CORTE = SYSDATE,\n"
          "       USUARIO_CORTE = USER, QUANTIDADE_CORTE = :CORTE, JUSTIFICATIVA_CORTE = :JUSTIFICATIVA,\n"
          "       EXPEDIDO = :EXPEDIDO\n"
          " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
          {{"CORTE", db::Value(db::RoundSignificant(cortado + quantidade))},
           {"JUSTIFICATIVA", db::Value(justificativa)},
           {"EXPEDIDO", db::Value(nova == 0 ? 1.0 : 0.0)},
           {"ITEM", db::Value(sequencialItemPedido)}});
    });
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

}  // namespace corte

namespace {

ui::Label* Rotulo(ui::Component* dono, const char* nome, const char* texto, QWidget* pai, int x, int y, int w = 130) {
  auto* l = new ui::Label(dono, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, w, 16);
  return l;
}

}  // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(ui::Component* owner, TF_DigitacaoPedidoDetalhe* detalhe)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoCorteProduto"), detalhe_(detalhe) {
  SetCaption("Cortar Produto do Pedido");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(480, 290);
  btnCortarProduto = AddToolButton(*this, ToolBar1, "btnCortarProduto", "&Cortar Produto", "Cortar Produto", true);
  PlaceBefore(btnCortarProduto, B_Sair);
  mnuCortarProduto = AddMenuItem(*this, PopupMenu3, "mnuCortarProduto", "Cortar Produto", "");
  auto* c = new ui::Panel(this, "pnlCorte", this);
  c->SetAlign(ui::Align::Client);
  c->SetBevelOuter(ui::BevelKind::None);
  // Bound to the detail's data source, so the texts follow whichever item the detail stands on.
  db::DataSource* ds = &detalhe->DSQ_Item_Pedido;
  auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, c);
    t->SetBounds(x, y, w, 16);
    t->SetField(ui::BindField(ds, campo));
    t->SetFontBold(true);
    return t;
  };
  Rotulo(this, "lbProduto", "Produto", c, 10, 10);
  txtCodigoProduto = texto("txtCodigoProduto", "CODIGO_PRODUTO", 150, 10, 70);
  txtNomeProduto = texto("txtNomeProduto", "NOME", 224, 10, 250);
  Rotulo(this, "lbQuantidade", "Quantidade", c, 10, 32);
  txtQuantidade = texto("txtQuantidade", "QUANTIDADE", 150, 32, 90);
  txtDescUnidade = texto("txtDescUnidade", "DESC_UNIDADE", 244, 32, 90);
  Rotulo(this, "lbValorUnitario", "Valor Unitário", c, 10, 54);
  txtValorUnitario = texto("txtValorUnitario", "VALOR_UNITARIO", 150, 54, 90);
  Rotulo(this, "lbQuantidadeOriginal", "Quantidade Original", c, 10, 76);
  txtQuantidadeOriginal = texto("txtQuantidadeOriginal", "QUANTIDADE_ORIGINAL", 150, 76, 90);
  Rotulo(this, "lbQuantidadeCorte", "Quantidade Já Cortada", c, 10, 98);
  txtQuantidadeCorte = texto("txtQuantidadeCorte", "QUANTIDADE_CORTE", 150, 98, 90);
  Rotulo(this, "lbQtdeCortar", "Quantidade à Cortar", c, 10, 124);
  nedtQtdeCortar = new ui::NumberEdit(this, "nedtQtdeCortar", c);
  nedtQtdeCortar->SetBounds(150, 120, 100, 22);
  Rotulo(this, "lbJustificativa", "Justificativa", c, 10, 150);
  mmJustificativa = new ui::Memo(this, "mmJustificativa", c);
  mmJustificativa->SetBounds(10, 168, 460, 70);
  mmJustificativa->SetMaxLength(100);
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoCorteProduto::FormShow);
  btnCortarProduto->OnClick = ui::Handler(this, &TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick);
  mnuCortarProduto->OnClick = [this](ui::Component*) {
    // The menu goes through the button, so a disabled button also blocks the menu item.
    if (btnCortarProduto->Enabled()) btnCortarProduto->Click();
  };
  // Enter with a quantity and a reason cuts.
  for (ui::Control* e : {static_cast<ui::Control*>(nedtQtdeCortar), static_cast<ui::Control*>(mmJustificativa)})
    e->OnKeyDown = [this](ui::Component*, int& key, int) {
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
      // The key arrives while the edit still has the focus, so the typed text must be taken in
      // before Value is read.
      nedtQtdeCortar->DoExit();
      // With either entry missing the key is left alone and keeps its usual effect in the control.
      if (nedtQtdeCortar->Value() <= 0 || pedido::Apara(mmJustificativa->Text()).empty()) return;
      key = 0;
      ui::Dispatch(this, [this] { btnCortarProduto->Click(); });
    };
}

void TF_DigitacaoPedidoCorteProduto::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  db::Query& item = detalhe_->Q_Item_Pedido;
  // Items of unit type P take three decimals, all others whole numbers: 1234.5 shows as 1,234.500
  // for P. The formats are set on the detail's own fields, not on copies.
  const bool unidade = Texto(item.FieldByName("TIPO_UNIDADE_MEDIDA").Value()) != "P";
  for (const char* campo : {"QUANTIDADE", "QUANTIDADE_ORIGINAL", "QUANTIDADE_CORTE"})
    item.FieldByName(campo).DisplayFormat = unidade ? "###,##0" : "###,##0.000";
  // The texts may already have been drawn with the previous format.
  for (ui::DBText* t : {txtQuantidade, txtQuantidadeOriginal, txtQuantidadeCorte}) t->Refresh();
  nedtQtdeCortar->SetDecimalPlaces(unidade ? 0 : 3);
  nedtQtdeCortar->SetValue(0);
  // The quantity starts at zero but is shown blank, so the user need not delete a 0 first.
  nedtQtdeCortar->setText("");
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(ui::Component*) {
  if (!btnCortarProduto->Enabled()) return;
  // Clicking a tool button need not move the focus, so a quantity still being typed is taken in
  // here.
  nedtQtdeCortar->DoExit();
  const double cortar = nedtQtdeCortar->Value();
  if (cortar <= 0) {
    ui::MessageDlg("A quantidade à cortar deve ser maior que zero!", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  if (pedido::Apara(mmJustificativa->Text()).empty()) {
    ui::MessageDlg("A Justificativa deve ser preenchida!", ui::mtInformation, ui::mbOK);
    if (mmJustificativa->CanFocus()) mmJustificativa->SetFocus();
    ui::Abort();
  }
  db::Query& item = detalhe_->Q_Item_Pedido;
  const double original = Numero(item.FieldByName("QUANTIDADE_ORIGINAL").Value());
  const double cortado = Numero(item.FieldByName("QUANTIDADE_CORTE").Value());
  // The limit is what remains of the original quantity: with 10 ordered and 4 cut, up to 6 passes.
  // The rounding matters for fractions: 0.3 - 0.1 gives 0.19999999999999998 in doubles, which
  // would refuse a valid cut of 0.2.
  if (cortar > db::RoundSignificant(original - cortado)) {
    ui::MessageDlg("Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item "
                   "do pedido!",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // An error here skips the Close below, so the dialog stays open with the quantity and the reason
  // still filled in.
  corte::CortaItem(DataModule_Library->Database1, Numero(item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()), cortar,
                   mmJustificativa->Text());
  Close();
}
