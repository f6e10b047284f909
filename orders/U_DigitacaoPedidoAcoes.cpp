// The order list's actions on existing orders: cancelling (with its checks
// and the routing question), moving to another company, the stock dialog,
// handing the listed orders to a load-list allocation form, and reopening the
// list on the order it stood on.
#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "orders/U_DigitacaoPedido.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedidoDialogos.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/ui/Messages.h"

namespace {

// Order and bulletin keys arrive as doubles; rounding to a whole number puts 1234 in a message
// instead of 1234.000000.
std::string Inteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// Creates a dialog, shows it modally and frees it, also after an error.
template <class T, class Prepara>
int MostraDialogo(ui::Component* dono, Prepara prepara) {
  // The guard below owns the dialog from here on, so an exception in prepara or in ShowModal still
  // frees it. No pointer to the dialog may be kept after the call returns.
  T* dialogo = ui::Form::Create<T>(dono);
  struct Libera {
    T* d;
    ~Libera() { ui::Free(d); }
  } libera{dialogo};
  // Runs before the dialog is shown, so what the caller sets (the order key, the report filter) is
  // already in place when it opens.
  prepara(*dialogo);
  return dialogo->ShowModal();
}

}  // namespace

// Asks first, then refuses an order tied to a bulletin whatever its situation, then branches on
// the situation. An order that is not FATURADO goes straight to Cancela_Pedido; an invoiced one
// must have no live invoice and is confirmed a second time. The list is reopened only after
// Cancela_Pedido returns normally.
void TF_DigitacaoPedido::B_CancelaClick(ui::Component*) {
  if (!MainTable.Active() || MainTable.IsEmpty()) return;
  if (ui::MessageDlg("Deseja cancelar o pedido selecionado ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Read once here, because the queries, the messages and the cancellation below must all speak of
  // the same order.
  const double pedido = MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();

  db::Query Q_VerificaBoletimOcorrencia(&DataModule_Library->Database1);
  Q_VerificaBoletimOcorrencia.SQL().SetText(
      "SELECT /*PRG# 0263*/ ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO\n"
      " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
  Q_VerificaBoletimOcorrencia.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  Q_VerificaBoletimOcorrencia.Open();
  if (!Q_VerificaBoletimOcorrencia.IsEmpty()) {
    ui::MessageDlg("Não é possivel Cancelar o Pedido " + Inteiro(pedido) + ", ele esta vinculado ao Boletim de Ocorrencia " +
                       Inteiro(Q_VerificaBoletimOcorrencia.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat()),
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }

  if (MainTable.FieldByName("CONDICAO_PEDIDO").AsString() != "FATURADO") {
    Cancela_Pedido(pedido);
    ReabreLista();
    return;
  }
  db::Query Q_Nota_Saida(&DataModule_Library->Database1);
  // NVL makes an invoice with a null SITUACAO count as live; a plain comparison with null would
  // drop it from the count. With three invoices in situations C, C and null the result is 1, and
  // the cancellation is refused.
  Q_Nota_Saida.SQL().SetText(
      "SELECT /*PRG# 0263*/ COUNT(*) QUANTIDADE FROM TALVO_MAT.NOTA_SAIDA\n"
      " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(SITUACAO, ' ') <> 'C'");
  Q_Nota_Saida.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  Q_Nota_Saida.Open();
  if (Q_Nota_Saida.FieldByName("QUANTIDADE").AsInteger() > 0) {
    ui::MessageDlg("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ", ui::mtWarning, ui::mbOK);
    return;
  }
  if (ui::MessageDlg("Confirma o cancelamento do pedido?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Cancela_Pedido(pedido);
  ReabreLista();
}

// The routing lookup takes company and number from the current row of MainTable, while the dialog
// receives the parameter, so the list must stand on this same order when the method is called.
void TF_DigitacaoPedido::Cancela_Pedido(double pedido) {
  const TRetornoPedido roteiro =
      verificaPedidoTemRoteirizador(static_cast<int>(MainTable.FieldByName("CODIGO_EMPRESA").AsInteger()),
                                    static_cast<int>(MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsInteger()));
  // An idRoteirizador of 0, the default of TRetornoPedido, means no routing and skips the
  // question. Answering no aborts, which also leaves B_CancelaClick before it reopens the list.
  if (roteiro.idRoteirizador > 0 &&
      ui::MessageDlg("O pedido que está tentando cancelar está vinculado ao roteirizador " +
                         std::to_string(roteiro.idRoteirizador) + ", deseja realmente cancelar o pedido?",
                     ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    ui::Abort();
  // The dialog's result is ignored: the caller reopens the list whether the user went through with
  // the cancellation or gave up.
  MostraDialogo<TF_DigitacaoPedidoCancelamento>(nullptr, [&](TF_DigitacaoPedidoCancelamento& d) { d.pedido = pedido; });
}

void TF_DigitacaoPedido::ReabreLista() {
  if (!MainTable.Active()) return;
  // The order is found again by its key: its other values (the situation)
  // are what the cancellation changed.
  const db::Value chave = MainTable.IsEmpty() ? db::Value() : MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value();
  // The key has to be taken before this Close, since the current row is lost with it. An empty
  // list leaves a null key.
  MainTable.Close();
  MainTable.Open();
  CarregaItensPedidos();
  // The order may no longer be in the reopened list, for instance when its new situation falls
  // outside the filter; the list then goes to its first row.
  if (chave.IsNull() || !MainTable.Locate("SEQUENCIAL_PEDIDO", chave)) MainTable.First();
  view_PedidoFocusedRecordChanged(view_Pedido);
}

// Only mrOk reopens the list; any other way of closing the dialog leaves the rows and the position
// as they are.
void TF_DigitacaoPedido::AbreMoverPedido() {
  const int r = MostraDialogo<TF_DigitacaoPedidoMover>(this, [](TF_DigitacaoPedidoMover&) {});
  if (r == ui::mrOk) ReabreLista();
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(ui::Component*) {
  MostraDialogo<TF_DigitacaoPedidoConsultaSaldo>(this, [](TF_DigitacaoPedidoConsultaSaldo&) {});
}

void TF_DigitacaoPedido::B_PrintClick(ui::Component*) {
  if (!MainTable.Active() || MainTable.IsEmpty()) return;
  view_Pedido->CollapseAllMasters();
  // Set 2 of CLAUSULA_IN is shared with B_CarregamentoClick. Without emptying it, orders from an
  // earlier print or load list would be reported together with these.
  LimpaClausulaIn(2);
  // The marked orders among those the grid's filter shows, else the current one.
  if (QuantidadeMarcados() > 0) {
    for (int i = 0; i < view_Pedido->ViewRecordCount(); ++i) {
      const ui::GridRecord r = view_Pedido->ViewRecord(i);
      if (r.DisplayText("SELECIONA") == "1")
        InsereClausulaIn(2, TVariant::Float(r.Value("SEQUENCIAL_PEDIDO").AsFloat()));
    }
  } else {
    InsereClausulaIn(2, TVariant::Float(MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
  }
  MostraDialogo<TF_DigitacaoPedidoParametroRelatorio>(this, [](TF_DigitacaoPedidoParametroRelatorio& d) {
    // The condition replaces a marker inside the dialog's own query, so it must be put in before
    // the dialog shows. It relies on that query naming the order table P.
    SubstituiNoSql(d.Q_Pedidos, "/*FILTRO*/",
                   " AND EXISTS (SELECT 1 FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = P.SEQUENCIAL_PEDIDO) ");
  });
}

// Checks the permission, collects the listed orders into set 2, hands them to the allocation form,
// and searches the list again afterwards. The marks play no part here, unlike in B_PrintClick.
void TF_DigitacaoPedido::B_CarregamentoClick(ui::Component*) {
  if (!B_Carregamento->Enabled()) return;
  db::Query permissao(&DataModule_Library->Database1);
  permissao.SQL().SetText(
      "SELECT /*PRG# 0263*/ NVL(PERMITE_GERAR_ROM_TELA_PEDIDO, 0) PERMITE_GERAR_ROM_TELA_PEDIDO\n"
      "  FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
  permissao.ParamByName("USUARIO").SetAsString(UsuarioAtual());
  permissao.Open();
  // Both a user without an employee row and a null permission, turned into 0 by NVL, are refused;
  // only the value 1 lets the user through.
  if (permissao.IsEmpty() || permissao.FieldByName("PERMITE_GERAR_ROM_TELA_PEDIDO").AsInteger() != 1) {
    ui::MessageDlg("Atenção! Usuário sem permissão para gerar romaneio! Verifique!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  auto& fabrica = FabricaAlocacaoRomaneio();
  if (!fabrica) {
    // The allocation forms come with the order follow-ups.
    FuncaoNaoDisponivel("&Gerar Romaneio");
    return;
  }
  // The orders the grid shows after its own filter, in its order.
  LimpaClausulaIn(2);
  // Tells an empty set from a filled one. With nothing collected the EXISTS condition would match
  // no order at all, so an empty filter text is passed instead.
  bool coletados = false;
  if (MainTable.Active() && !MainTable.IsEmpty()) {
    for (int i = 0; i < view_Pedido->ViewRecordCount(); ++i) {
      const ui::GridRecord r = view_Pedido->ViewRecord(i);
      const db::Value chave = r.Value("SEQUENCIAL_PEDIDO");
      // Rows without an order key cannot be put in the set, and they do not count as collected.
      if (chave.IsNull() || chave.AsString().empty()) continue;
      InsereClausulaIn(2, TVariant::Float(chave.AsFloat()));
      coletados = true;
    }
    MainTable.First();
  }
  if (!Q_Parametros.Active()) ReabreParametros();
  // A company without a parameter row is treated as not using the loading order; the IsEmpty test
  // comes first so that no field is read from an empty query.
  const bool comOrdem = !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("UTILIZA_ORDEM_CARREGAMENTO").AsInteger() != 0;
  std::unique_ptr<IAlocacaoRomaneio> forma = fabrica();
  // The same set is matched here through the name PEDIDO, not P as in the report, because the text
  // goes into a different query.
  forma->Mostra(comOrdem, vFiltro_digitacao_pedido,
                coletados ? " AND EXISTS (SELECT 1 FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "
                          : std::string());
  // The list searched again as the detail's return does it.
  struct Volta {
    // Resets the flag when the handler ends, also when the search raises an error, so that a later
    // ordinary search does not run with it still set.
    bool& v;
    ~Volta() { v = false; }
  } volta{ChamadaTelaDetalhe};
  ChamadaTelaDetalhe = true;
  B_LocalizaClick(B_Localiza);
}
