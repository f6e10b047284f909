// The order detail's closing and reopening: the close/reopen button, the
// database's validation and the store orders in one transaction, the
// automatic close of an order on a load list, the situation re-read by the
// list's own rule; the card payment link created only for an order the
// database accepts; the mix order's remainder and recalculation, the item
// grid's minimum-price marks and the price release of the current item.
#include <QColor>
#include <QTableView>
#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/RotinasPedido.h"
#include "orders/ServicosPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoSql.h"
#include "platform/db/DbError.h"
#include <stdexcept>
#include "platform/db/Routines.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

using pedido::Apara;
using pedido::Escalar;
using pedido::Numero;
using pedido::Texto;

// The order key as the payment-link service takes it.
std::string Chave(const db::Value& v) { return std::to_string(static_cast<long long>(std::llround(Numero(v)))); }

// Whole number, halves to the even neighbour (2.5 is 2, 3.5 is 4).
double ArredondaInteiro(double v) { return std::nearbyint(v); }

// The Active() test comes first, so a closed set answers false without its state being asked.
// Insert counts as well as Edit, because both hold typed values that are not posted yet.
bool EmEdicao(const db::DataSet& d) {
  return d.Active() && (d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert);
}

// Runs `passo` in a transaction of its own (or the caller's): a failure rolls
// back everything it wrote and reaches the caller.
template <typename F>
void EmTransacao(F&& passo) {
  // Callers get the session through the step's argument, so their statements run on the same
  // connection that holds the transaction.
  db::Database& base = DataModule_Library->Database1;
  // Noted before anything starts: a nested call finds a transaction already open and leaves its
  // commit to whoever opened it.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    passo(base.Session());
    // The second test covers a step that has already ended the transaction itself; there is then
    // nothing left to commit.
    if (propria && base.InTransaction()) base.Commit();
  } catch (...) {
    // The rollback does not ask who opened the transaction. A failing step inside a caller's
    // transaction undoes the caller's earlier writes too, so the caller must let the rethrown
    // error pass and not go on writing.
    if (base.InTransaction()) base.Rollback();
    throw;
  }
}

}  // namespace

// --- wiring --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::LigaFechamento() {
  // Wires the closing controls to their handlers and builds the grid's warning line. The item
  // grid's draw handler uses pnlMensagemGrid without a null test, so this must run before the grid
  // is painted with items.
  B_FecharPedido->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick);
  btnLiberarPrecoVenda->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick);
  btnCalcular->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnCalcularClick);
  edtQuantidadePrevista->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit);
  // ReabrePedido asks through this callable member and does not call TemPedidosDistribuicao
  // directly, so the answer can be replaced without touching the reopening.
  PossuiPedidosDistribuicao = [this] { return TemPedidosDistribuicao(); };
  pnlMensagemGrid = new ui::Label(this, "pnlMensagemGrid", Tab_Produto);
  pnlMensagemGrid->SetCaption("* Preço unitário venda menor que o preço mínimo permitido");
  pnlMensagemGrid->SetFontColor(QColor(0xFF, 0x00, 0x00));
  pnlMensagemGrid->SetAlign(ui::Align::Bottom);
  // Starts hidden: cxGridItensDBTVCustomDrawCell shows it when it paints an item priced below its
  // minimum.
  pnlMensagemGrid->SetVisible(false);
  cxGridItensDBTV->OnCustomDrawCell = [this](ui::GridView*, ui::CellDrawInfo& i) { cxGridItensDBTVCustomDrawCell(i); };
  // The column pointer can be null, so it is tested before its field name is read. The other
  // columns leave the hint as the grid passed it.
  cxGridItensDBTV->OnGetCellHint = [](ui::GridView*, ui::GridColumn* c, const ui::GridRecord&, std::string& hint) {
    if (c && c->FieldName() == "QUANTIDADE_ITEM_FATOR") hint = "Base de calculo para variação de preços por unidade vendida";
  };
}

// --- close / reopen button ------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(ui::Component* sender) {
  // The caption is the switch between closing and reopening, ampersand included.
  // AtualizaPainelMix, FechaPedido and ReabrePedido write these exact texts and
  // ValidaFecharAutomatico reads them, so a change of wording has to be made in all of them
  // together.
  if (B_FecharPedido->Caption() != "&Fechar") {
    ReabrePedido();
  } else {
    // A store row still being typed is posted first, so that the closing works on it and does not
    // leave it pending in the grid.
    if (Numero(Campo("DISTRIBUICAO_REDE")) == 1 && EmEdicao(Q_ItemDistribuicaoRede)) Q_ItemDistribuicaoRede.Post();
    FechandoPedido = true;
    // FechandoPedido goes back to false when this block is left, also when one of the checks below
    // aborts or throws.
    struct Fim {
      bool& f;
      ~Fim() { f = false; }
    } fim{FechandoPedido};
    validarPedidoMinimoEspecie();
    FechaPedido();
    // FECHADO is 1 here only if the close went through. The sender test keeps the dialog open for
    // callers that pass something else; ValidaFecharAutomatico passes the button itself, so an
    // automatic close ends the dialog as a click does.
    if (Numero(Campo("FECHADO")) == 1 && sender == B_FecharPedido) {
      if (Numero(Campo("DISTRIBUICAO_REDE")) == 1) {
        // Asked from the database after the close, because the validation and the store-order
        // procedure have run since the header was read. The texts compared are the situation
        // labels that the query returns.
        const std::string situacao = SituacaoDoBanco().first;
        if (situacao == "Pendente")
          ui::MessageDlg("Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
                         "momento da aprovação a distribuição será gerada automativamente!",
                         ui::mtWarning, ui::mbOK);
        else if (situacao == "Cancelado")
          ui::MessageDlg("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
                         ui::mtInformation, ui::mbOK);
      }
      SetModalResult(ui::mrOk);
    }
  }
  // From here on both ways, closed or reopened, share one refresh. AtualizaPainelMix comes first
  // because it sets the caption again from FECHADO, and the price release button below is decided
  // by that caption.
  AtualizaPainelMix();
  Q_Item_PedidoAfterScroll();
  // Price release is offered only on an open order that did not come from another one: a filled
  // SEQUENCIAL_PEDIDO_ORIGEM keeps it off even after a reopening.
  btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" && Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
  atualizaSituacao();
  dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
  if (FEdicaoDoRomaneio) B_Novo->SetEnabled(false);
}

// --- closing --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FechaPedido() {
  // The button handler has already posted this row for a network order, but PerguntaFecharPedido
  // comes straight here, so the post is repeated for a row in edit.
  if (Q_ItemDistribuicaoRede.Active() && Q_ItemDistribuicaoRede.State() == db::DataSetState::Edit)
    Q_ItemDistribuicaoRede.Post();
  // With the header not in edit nothing is validated or written, and only the two refresh steps at
  // the end run. Callers must therefore look at FECHADO to learn whether the order was closed.
  if (Editando()) {
    // An unticked box means the order has no delivery date, so a date left in the field is cleared
    // before the header is saved.
    if (!CheckBox1->Checked() && !Campo("DATA_ENTREGA").IsNull()) MainTable->FieldByName("DATA_ENTREGA").Clear();
    // The database validates the stored order, not the screen, so the typed header has to be saved
    // first. The save leaves edit mode, and the fields set further down need it again.
    Grava();
    MainTable->Edit();
    // The client is demanded only while the remittance tab is shown; an order without that tab
    // passes with the field empty.
    if (tabRemessaContaOrdem->TabVisible() && !(Numero(Campo("CODIGO_CLIENTE_REMESSA")) > 0)) {
      ui::MessageDlg("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique.",
                     ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    // The items are read again once before the order is judged to have none, since a query that is
    // closed or empty here may simply not have been refreshed.
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) ReabreItens();
    if (Q_Item_Pedido.IsEmpty()) {
      ui::MessageDlg("Atenção! É Necessário informar os itens do pedido.", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    const bool mix = lista_ && lista_->vExibirQtdeNegociadaMixProduto;
    if (mix) {
      // The exit rules of the planned quantity are run by hand, so the remainder and
      // QuantidadePrevista_OK match the field even if the focus never left it. The header is in
      // edit by now, not in insert, so this call does not open a new item.
      edtQuantidadePrevistaExit(edtQuantidadePrevista);
      // TOTAL_QUANTIDADE_ITEM is the total of the order, read from whichever item row is current.
      // With 1000 planned, a total of 950 stops here, while 1020 goes on and becomes the planned
      // quantity below.
      if (Numero(Campo("QUANTIDADE_PREVISTA")) > Numero(Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").Value())) {
        ui::MessageDlg("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade "
                       "Prevista para realizar o Fechamento do Pedido!",
                       ui::mtError, ui::mbOK);
        ui::Abort();
      }
    }
    const db::Value chave = Campo("SEQUENCIAL_PEDIDO");
    // The database's say first: a card link is created only for an order it accepts.
    const db::Value erro = ValidaPedidoBanco(chave);
    // A null answer means accepted; otherwise the database's own text is raised as application
    // error 20001, before any link or closed mark exists.
    if (!erro.IsNull()) db::RaiseApplicationError(20001, erro.AsString());
    // Called outside the transaction, as a rollback cannot take back a call to an outside service.
    // If it fails it throws, and FECHADO has not been written yet, so the order stays open.
    GeraSuperLinkCartao();
    // Validation, the closed mark and the store orders: all or nothing.
    EmTransacao([&](db::Connection& s) {
      // Validated a second time because creating the link saves the header again: what gets marked
      // as closed is the row as it stands now, checked in the same transaction.
      const db::Value outra = ValidaPedidoBanco(chave);
      if (!outra.IsNull()) db::RaiseApplicationError(20001, outra.AsString());
      // REVALIDAR_PEDIDO goes to 0 together with the closed mark; ReabrePedido writes the opposite
      // pair.
      s.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                    {{"SEQUENCIAL_PEDIDO", chave}});
      // Called for every order that closes, with no test of DISTRIBUICAO_REDE here. An error in it
      // also takes back the closed mark.
      s.ExecuteWith("BEGIN TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO); END;",
                    {{"SEQUENCIAL_PEDIDO", chave}});
    });
    // The planned quantity is raised to what was really ordered: 1000 planned and 1020 ordered
    // stores 1020. A half goes to the even neighbour, so 1020.5 also gives 1020.
    if (mix)
      MainTable->FieldByName("QUANTIDADE_PREVISTA")
          .SetAsFloat(ArredondaInteiro(Numero(Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").Value())));
    // The statement above has already stored FECHADO. The header is saved, put back in edit and
    // given the same value, so that Campo("FECHADO") shows the close to the button handler and to
    // AtualizaPainelMix.
    Grava();
    MainTable->Edit();
    MainTable->FieldByName("FECHADO").SetAsInteger(1);
    btnCalcular->SetEnabled(false);
    B_FecharPedido->SetCaption("&Reabrir");
  }
  AtualizaPrecoMinimoItens();
  // The counterpart of the true that ReabrePedido sets when it ends.
  exibeMensagem = false;
}

// Asks the database package whether the order may be closed and returns its message, or null when
// it has no objection. It reads the stored order, so a header being edited has to be saved before
// the call.
db::Value TF_DigitacaoPedidoDetalhe::ValidaPedidoBanco(const db::Value& pedido) {
  db::Params p{{"SEQUENCIAL_PEDIDO", pedido}, {"V_ERRO", db::Value()}};
  DataModule_Library->Database1.Session().Execute(
      "BEGIN /*PRG#270*/ :V_ERRO := TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO); END;", p);
  // The message comes back in the second parameter, found by position: V_ERRO has to stay second
  // in the list above. An empty text is turned into null, so callers need to test IsNull only.
  const db::Value v = p[1].value;
  return v.IsNull() || v.AsString().empty() ? db::Value() : v;
}

// --- reopening ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ReabrePedido() {
  // The ending shared by the early return and the full reopening: the button offers closing again
  // and messages are switched back on.
  auto fim = [this] {
    B_FecharPedido->SetCaption("&Fechar");
    exibeMensagem = true;
  };
  // Without edit mode nothing is checked or written. The caption set here does not last for a
  // closed order, since the button handler then runs AtualizaPainelMix, which takes it from
  // FECHADO.
  if (!Editando()) return fim();
  // USER is the login of the database session, so the permission belongs to the connected user. A
  // missing employee row or a null permission does not give 1 and is refused.
  const db::Value pode =
      Escalar("SELECT /*PRG#270*/ NVL(PERMITE_REABRIR_PEDIDO, 0) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = USER", {});
  if (Numero(pode) != 1) {
    ui::MessageDlg("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // The payment type's TIPO is needed because a card situation blocks the reopening only when the
  // order is paid by type "CT".
  const db::Value tipo = Escalar("SELECT /*PRG#270*/ TIPO FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID",
                                 {{"ID", Campo("ID_ESPECIE_COBRANCA")}});
  const db::Value chave = Campo("SEQUENCIAL_PEDIDO");
  // Read from the table in addition to the header's own copy, as the card's answer may have been
  // stored after this screen loaded the order. Either of the two being filled is enough to refuse.
  const std::string cartao = Apara(Texto(
      Escalar("SELECT /*PRG#270*/ CARTAO_SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", chave}})));
  if (Texto(tipo) == "CT" && (!cartao.empty() || !Apara(Texto(Campo("CARTAO_SITUACAO"))).empty())) {
    ui::MessageDlg("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por "
                   "meio de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do "
                   "Cartão!",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  const std::string numero = Texto(Campo("NUMERO_PEDIDO"));
  // One transfer order pointing at this order is enough to refuse the reopening here.
  if (Numero(Escalar("SELECT /*PRG#270*/ COUNT(*) FROM TALVO_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :P",
                     {{"P", chave}})) > 0) {
    ui::MessageDlg("Operação não permitida! O Pedido " + numero +
                       " é proveniente de uma transferência e não pode ser alterado nesta tela.",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The load list counts as finished only with both a plate and a seal number. An order on a list
  // that has a plate but no seal yet can still be reopened.
  if (Numero(Escalar("SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.PEDIDO P\n"
                     "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                     " WHERE P.SEQUENCIAL_PEDIDO = :P AND R.PLACA_VEICULO IS NOT NULL AND R.NUMERO_LACRE IS NOT NULL",
                     {{"P", chave}})) > 0) {
    ui::MessageDlg("Operação não permitida! O Pedido " + numero + " já teve seu romaneio encerrado ao receber o lacre.",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // A network order with store orders takes its own path: besides opening the order, the store
  // orders have to be undone, and any cancellation of the main order is lifted.
  if (PossuiPedidosDistribuicao()) {
    EmTransacao([&](db::Connection& s) {
      s.ExecuteWith(
          "UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL,\n"
          "  FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
          {{"SEQUENCIAL_PEDIDO", chave}});
      // Runs in the same transaction as the update above, so a failure here leaves the order
      // closed and its store orders as they were.
      s.ExecuteWith("BEGIN TALVO_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO); END;",
                    {{"SEQUENCIAL_PEDIDO", chave}});
    });
    // The edited header is given the values just stored; without this a later save of the header
    // could write the old ones back.
    MainTable->FieldByName("FECHADO").SetAsInteger(0);
    MainTable->FieldByName("SITUACAO").SetAsString("A");
    MainTable->FieldByName("DATA_CANCELAMENTO").Clear();
  } else {
    // The open mark and the revalidation flag in one step: never an open order the database would not check again.
    EmTransacao([&](db::Connection& s) {
      s.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET FECHADO = 0, REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                    {{"SEQUENCIAL_PEDIDO", chave}});
    });
    MainTable->FieldByName("FECHADO").SetAsInteger(0);
    // An order of its own gets all its controls back and loses the lock set by its situation. One
    // generated from another order gets only the delivery date and its checkbox, so its items stay
    // as generated.
    if (Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
      HabilitaControles(this, true);
      travadoPorSituacao_ = false;
      cxGridItensDBTV->SetEnabled(true);
      pnlItens->SetEnabled(true);
    } else {
      TolvakDBDateTimeEdit1->SetEnabled(true);
      CheckBox1->SetEnabled(true);
    }
    if (!Editando()) MainTable->Edit();
  }
  // Switched off here for every reopened order; AtualizaPainelMix, which the button handler calls
  // next, turns it on again for an open mix order that has items.
  btnCalcular->SetEnabled(false);
  fim();
}

// --- automatic close -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
  // Closes an order that sits on a load list without the user pressing the button. It does nothing
  // when no order is loaded.
  if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
  // Read from the stored order and not from the header on screen, so a load list assigned since
  // the header was opened is seen.
  const db::Value romaneio =
      Escalar("SELECT /*PRG#270*/ SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
              {{"P", Campo("SEQUENCIAL_PEDIDO")}});
  // Only an open order with a load list key above zero goes on; an order already closed would
  // otherwise be reopened by the click below.
  if (B_FecharPedido->Caption() != "&Fechar" || !(Numero(romaneio) > 0)) return;
  if (!Editando()) MainTable->Edit();
  // The full button path is used, with its minimum check and its refresh, and passing the button
  // as sender lets a successful close end the dialog.
  B_FecharPedidoClick(B_FecharPedido);
}

// --- situation -----------------------------------------------------------------------------------

std::pair<std::string, std::string> TF_DigitacaoPedidoDetalhe::SituacaoDoBanco() {
  // Runs the order list's own situation query for this one order, so the detail and the list show
  // the same labels. The pair holds SITUACAO_PED first and CONDICAO_PEDIDO second.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(pedido_sql::kBuscaSituacao);
  q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  q.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO").SetAsInteger(0);
  // These two parameters are set only if the statement has them, so the shared text can drop
  // either without breaking this call.
  if (q.Params().FindParam("CONSULTA")) q.ParamByName("CONSULTA").SetAsInteger(1);
  if (q.Params().FindParam("CODIGO_EMPRESA")) q.ParamByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
  q.Open();
  // An order the query does not return gives two empty texts, and the callers take that as no
  // known situation.
  if (q.IsEmpty()) return {};
  return {Texto(q.FieldByName("SITUACAO_PED").Value()), Texto(q.FieldByName("CONDICAO_PEDIDO").Value())};
}

// Brings the situation labels up to date after something changed the order in the database.
void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
  if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
  const auto [situacao, condicao] = SituacaoDoBanco();
  // The fields can be written only while the header is in edit. At rest they keep what the header
  // query brought, but the colour and the controls are refreshed either way.
  if (Editando()) {
    MainTable->FieldByName("SITUACAO_PED").SetAsString(situacao);
    MainTable->FieldByName("CONDICAO_PEDIDO").SetAsString(condicao);
  }
  atualizaCorSituacaoPedido();
  AplicaSituacaoPedido();
}

// Sets the mix panel, the recalculation button and the close button from the header. Orders
// generated from another one do not show the panel, even when the list works with mix quantities.
void TF_DigitacaoPedidoDetalhe::AtualizaPainelMix() {
  const bool mix = lista_ && lista_->vExibirQtdeNegociadaMixProduto && Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
  gbQtdeNegociadaMixProduto->SetVisible(mix);
  const bool fechado = Numero(Campo("FECHADO")) == 1;
  if (mix) {
    QuantidadePrevista_OK = Numero(Campo("QUANTIDADE_PREVISTA")) > 0;
    const bool itens = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty();
    // Recalculating needs an open order with at least one item, since it works on the item rows
    // and on their total.
    btnCalcular->SetEnabled(!fechado && itens);
    edtQuantidadePrevista->SetReadOnly(fechado);
    pedido::Habilita(edtQuantidadePrevista, !fechado);
  } else {
    // Without the panel there is no planned quantity to wait for, so this condition counts as met.
    QuantidadePrevista_OK = true;
  }
  // FECHADO decides the caption, whatever was set before; code that tests the caption should run
  // after this.
  B_FecharPedido->SetCaption(fechado ? "&Reabrir" : "&Fechar");
}

// --- card payment link ----------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::EspecieComLinkCartao(const db::Value& especie) {
  // True only for a payment type of kind "CT" whose integration is 1. An unknown or null payment
  // type finds no row and answers false, so no link is asked for.
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG#270*/ TIPO, NVL(TIPO_INTEGRACAO_API, 0) TIPO_INTEGRACAO_API\n"
      "  FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA");
  q.ParamByName("ID_ESPECIE_COBRANCA").SetValue(especie);
  q.Open();
  return !q.IsEmpty() && Texto(q.FieldByName("TIPO").Value()) == "CT" &&
         Numero(q.FieldByName("TIPO_INTEGRACAO_API").Value()) == 1;
}

void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
  // The header is saved before the payment type is looked at, so the order number sent to the
  // service belongs to an order stored as it is on screen.
  if (Editando()) {
    Grava();
    MainTable->Edit();
  }
  if (!EspecieComLinkCartao(Campo("ID_ESPECIE_COBRANCA"))) return;
  // The checkout client comes from a factory that can be unset. In that case the user is told and
  // the close stops, since a card order must not be marked as closed without its link.
  auto& fabrica = FabricaCieloCheckout();
  if (!fabrica) {
    FuncaoNaoDisponivel("Link de Pagamento do Cartão");
    ui::Abort();
  }
  std::string status, resposta;
  try {
    // Held by a unique_ptr, so the client is released on success and on failure alike.
    std::unique_ptr<ICieloCheckout> cielo = fabrica();
    status = cielo->CriarLinkPagamento(Chave(Campo("SEQUENCIAL_PEDIDO")), resposta);
  } catch (const std::exception& e) {
    // Errors thrown by the client are given one common heading for the user. The status test
    // stands outside the try, so a refusal by the service is not caught here and given the heading
    // twice.
    throw std::runtime_error("Erro ao comunicar com a Cielo \r" + std::string(e.what()));
  }
  if (status != "OK") throw std::runtime_error("Erro ao comunicar com a Cielo \r" + status);
}

// --- mix remainder and recalculation ----------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AtualizaRestanteMix() {
  // Only a header being edited takes it; a header at rest shows what its query computed.
  if (!lista_ || !lista_->vExibirQtdeNegociadaMixProduto || !Editando()) return;
  // The field is looked up and not assumed, as a header query without this column simply has no
  // remainder to show.
  db::Field* restante = MainTable->FindField("RESTANTE_MIX_PRODUTO");
  if (!restante) return;
  // An order without items has a total of 0, so its whole planned quantity remains.
  const double total = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()
                           ? Numero(Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").Value())
                           : 0;
  // With 1000 planned and 640.5 ordered the total rounds to 640 and 360 remain. With 1200 ordered
  // the result would be -200 and is stored as 0.
  const double valor = Numero(Campo("QUANTIDADE_PREVISTA")) - ArredondaInteiro(total);
  restante->SetAsFloat(valor < 0 ? 0 : valor);
}

// Runs when the planned quantity loses the focus and again from FechaPedido. It puts the header in
// edit first, because AtualizaRestanteMix does nothing on a header at rest.
void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(ui::Component*) {
  if (!lista_ || !lista_->vExibirQtdeNegociadaMixProduto || !MainTable || !MainTable->Active()) return;
  if (!Editando()) MainTable->Edit();
  AtualizaRestanteMix();
  QuantidadePrevista_OK = Numero(Campo("QUANTIDADE_PREVISTA")) > 0;
  // On a new order whose header checks have all passed, leaving this field goes straight on to the
  // first item.
  if (MainTable->State() == db::DataSetState::Insert && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK &&
      TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
    B_Adiciona->Click();
  AtualizaPrecoMinimoItens();
}

void TF_DigitacaoPedidoDetalhe::btnCalcularClick(ui::Component*) {
  // Also holds when the handler is called by code and not by a click.
  if (!btnCalcular->Enabled()) return;
  // Quantity still missing means the plan was not reached. The user must agree to lower the plan,
  // since the minimum prices depend on it; answering no leaves everything as it was.
  if (Numero(Campo("RESTANTE_MIX_PRODUTO")) > 0) {
    if (ui::MessageDlg("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                       "prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                       "quantidade prevista).",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
      ui::Abort();
    if (Editando()) {
      modifica_item = true;
      if (alterarPedido())
        Grava();
      else
        MainTable->Cancel();
      // Whether the header was saved or cancelled, it is at rest now and has to go back to edit
      // before the new plan is set. With 1000 planned and 800 ordered the plan becomes 800 and the
      // remainder 0.
      MainTable->Edit();
      MainTable->FieldByName("QUANTIDADE_PREVISTA")
          .SetAsFloat(ArredondaInteiro(Numero(Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").Value())));
      MainTable->FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(0);
    }
  }
  // This second pass saves the lowered plan, or simply the header when the plan had been reached,
  // before the items are priced.
  if (Editando()) {
    modifica_item = false;
    if (alterarPedido())
      Grava();
    else
      MainTable->Cancel();
    MainTable->Edit();
  }
  // Item changes not yet applied are dropped, so the pricing starts from the stored rows.
  Q_Item_Pedido.CancelUpdates();
  struct Item {
    db::Value chave, produto, linha, campanha;
  };
  // The keys are copied out first, so the pricing below does not depend on where the item query
  // stands.
  std::vector<Item> itens;
  // Taken before the walk, while the query is still on a row; after the loop it stands at the end.
  const double total = Numero(Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").Value());
  for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next())
    itens.push_back({Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value(),
                     Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value(),
                     Q_Item_Pedido.FieldByName("SEQUENCIAL_LINHA").Value(),
                     Q_Item_Pedido.FieldByName("ID_CAMPANHA_FIFO").Value()});
  // The company selected in the list comes before the order's own, the same choice as in the item
  // save's price query.
  const db::Value empresa = lista_ && lista_->Q_Empresa.Active() && !lista_->Q_Empresa.IsEmpty()
                                ? lista_->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()
                                : Campo("CODIGO_EMPRESA");
  // Every item's new prices or none: a failure rolls all of them back.
  try {
    EmTransacao([&](db::Connection& s) {
      for (const Item& i : itens) {
        // Each item is priced with the whole order's total as the planned quantity, so two items
        // of 400 and 600 are both priced for 1000. The answer arrives in the parameters of
        // Q_PPL_TABELA_PRECO, which the next item overwrites.
        AbrePrecoTabela(Campo("SEQUENCIAL_TABELA_PRECO"), i.produto, empresa, Campo("CODIGO_CLIENTE"),
                        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), Campo("DATA_EMISSAO"), i.linha,
                        Campo("SEQUENCIAL_REGIAO_VENDA"), Campo("CODIGO_REPRESENTANTE"), Campo("ID_ESPECIE_COBRANCA"),
                        Campo("ID_SECAO_COMERCIAL"), 0, total, i.chave, i.campanha);
        const db::Value minimo = Q_PPL_TABELA_PRECO.ParamByName("PRECO_MINIMO").Value();
        // Without a minimum price the item keeps the prices it has; writing 0 would wipe its unit
        // price.
        if (!(Numero(minimo) > 0)) continue;
        // The minimum goes both to the unit price and to the minimum price, so a recalculation
        // replaces prices typed by hand.
        s.ExecuteWith(
            "UPDATE /*PRG#270*/ TALVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :PRECO_MINIMO,\n"
            "  PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA,\n"
            "  VALOR_UNITARIO_MINIMO = :PRECO_MINIMO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
            {{"PRECO_MINIMO", minimo},
             {"PESO_MINIMO_NEGOCIADO", Q_PPL_TABELA_PRECO.ParamByName("PESO_MINIMO_NEGOCIADO").Value()},
             {"PRECO_MINIMO_TABELA", Q_PPL_TABELA_PRECO.ParamByName("PRECO_MINIMO_TABELA").Value()},
             {"SEQUENCIAL_ITEM_PEDIDO", i.chave}});
      }
    });
  } catch (...) {
    // The rows are read again after a failure too, as the grid must show the stored prices once
    // the updates have been rolled back.
    ReabreItens();
    throw;
  }
  ReabreItens();
}

// --- item grid ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell(ui::CellDrawInfo& i) {
  // Rows without a record behind them have no values to read.
  if (!i.Record.IsValid()) return;
  // The colours are laid one over the other and the last one wins: black, red for a cancelled item
  // or green for one cut to zero, white on a selected row, and finally red for a price below the
  // minimum.
  i.FontColor = QColor(Qt::black);
  // ROTULO is tested on the query first, because not every item query need carry that column.
  const std::string rotulo = Q_Item_Pedido.FindField("ROTULO") ? Texto(i.Record.Value("ROTULO")) : std::string();
  if (rotulo == "CANCELADO")
    i.FontColor = QColor(0xFF, 0x00, 0x00);
  else if (Q_Item_Pedido.FindField("QUANTIDADE_CORTE") && Numero(i.Record.Value("QUANTIDADE")) == 0 &&
           Numero(i.Record.Value("QUANTIDADE_CORTE")) > 0)
    i.FontColor = QColor(0x00, 0x80, 0x00);
  if (i.Selected) {
    i.FontColor = QColor(Qt::white);
    i.Background = QColor(0x0A, 0x24, 0x6A);
  }
  // The marks are meant for users who may release prices. They are skipped while an item is being
  // edited, when the row can hold a half-typed price.
  if (!vPERMITE_LIBERAR_PRECO_VENDA || EmEdicao(Q_Item_Pedido)) return;
  // The minimum is looked up by the item's key and comes as text; an empty one means there is
  // nothing to compare and the colour stays.
  const std::string minimoTexto = PrecoMinimoItem(Numero(i.Record.Value("SEQUENCIAL_ITEM_PEDIDO")));
  const db::Value unitario = i.Record.Value("VALOR_UNITARIO");
  if (minimoTexto.empty() || unitario.IsNull()) return;
  // The minimum as shown ("1.234,5600"): thousands dots out, the comma as the point.
  double minimo = 0;
  if (!db::TryStrToFloat(minimoTexto, minimo, db::NumberGrouping::Settings)) return;
  // Both prices are compared as whole ten-thousandths, free of binary fraction noise. Against a
  // minimum of 10.0000, a price of 9.9999 gives 99999 and is marked; 9.99996 rounds to 100000 and
  // is not.
  if (std::llround(unitario.AsFloat() * 10000) < std::llround(minimo * 10000)) {
    i.FontColor = QColor(0xFF, 0x00, 0x00);
    pnlMensagemGrid->SetVisible(true);
  }
}

// --- price release --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(ui::Component*) {
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
  // The price depends on the planned quantity, so a release waits until that quantity has been
  // reached.
  if (Numero(Campo("RESTANTE_MIX_PRODUTO")) > 0) {
    ui::MessageDlg("Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero",
                   ui::mtError, ui::mbOK);
    return;
  }
  if (!LiberacaoPreco) {
    FuncaoNaoDisponivel("Liberar Preço de Venda");
    return;
  }
  // The items are read again however this handler ends from here on, also after an error. Declared
  // below the early returns, so those cost no extra read.
  struct Fim {
    TF_DigitacaoPedidoDetalhe& d;
    ~Fim() { d.ReabreItens(); }
  } fim{*this};
  // Reads from the current item row. That row is the item the release is for, so the query must
  // not be moved before the values are taken.
  auto item = [&](const char* c) { return Q_Item_Pedido.FieldByName(c).Value(); };
  // The release of the order's client, agent, table, product and company on the order's day and
  // foreseen quantity: one of this very item before a general one.
  const db::Value liberacao = Escalar(
      "SELECT /*PRG#270*/ L.ID_LIBERACAO_PRECO FROM TALVO_VEN.LIBERACAO_PRECO L\n"
      " WHERE L.CODIGO_CLIENTE = :CLIENTE AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
      "   AND L.SEQUENCIAL_TABELA_PRECO = :TABELA AND L.SEQUENCIAL_PRODUTO = :PRODUTO\n"
      "   AND L.CODIGO_EMPRESA = :EMPRESA AND TRUNC(L.DATA_VENCIMENTO) = TRUNC(:DATA_EMISSAO)\n"
      "   AND NVL(L.PESO_MINIMO_LIBERACAO, 0) = NVL(:QUANTIDADE_PREVISTA, 0)\n"
      "   AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :ITEM)\n"
      " ORDER BY CASE WHEN L.SEQUENCIAL_ITEM_PEDIDO IS NULL THEN 1 ELSE 0 END, L.ID_LIBERACAO_PRECO DESC",
      {{"CLIENTE", Campo("CODIGO_CLIENTE")},
       {"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")},
       {"TABELA", Campo("SEQUENCIAL_TABELA_PRECO")},
       {"PRODUTO", item("SEQUENCIAL_PRODUTO")},
       {"EMPRESA", Campo("CODIGO_EMPRESA")},
       {"DATA_EMISSAO", Campo("DATA_EMISSAO")},
       {"QUANTIDADE_PREVISTA", Campo("QUANTIDADE_PREVISTA")},
       {"ITEM", item("SEQUENCIAL_ITEM_PEDIDO")}});
  TLiberacaoTelaPedido e;
  // The price being asked for is handed over in both cases; the other fields are filled only for a
  // new release, because an existing one is opened by its key.
  e.PRECO_LIBERADO = Numero(item("VALOR_UNITARIO"));
  if (liberacao.IsNull()) {
    // The new release takes the entity codes of client and agent, while the search above uses
    // CODIGO_CLIENTE and CODIGO_REPRESENTANTE. They are different fields and cannot be swapped.
    e.CODIGO_CLIENTE = Numero(Campo("CODIGO_ENTIDADE_CLIENTE"));
    e.CODIGO_EMPRESA = Numero(Campo("CODIGO_EMPRESA"));
    e.CODIGO_REPRESENTANTE = Numero(Campo("CODIGO_ENTIDADE_REPRESENTANTE"));
    e.SEQUENCIAL_TABELA_PRECO = Numero(Campo("SEQUENCIAL_TABELA_PRECO"));
    e.NUMERO_TABELA = Texto(Campo("NUMERO_TABELA"));
    e.CODIGO_PRODUTO = Numero(item("CODIGO_PRODUTO"));
    e.PRECO_ANTERIOR = 0;
    e.DATA = Numero(Campo("DATA_EMISSAO"));
    e.SEQUENCIAL_ITEM_PEDIDO = Numero(item("SEQUENCIAL_ITEM_PEDIDO"));
    const std::string tipo = Texto(Campo("TIPO_QTDE_NEGOCIADA"));
    // The minimum weight follows the kind of negotiated quantity: with "P" an order planned at
    // 1000 gives 1000, with "I" it is this item's own factor, and any other kind gives 0.
    e.PESO_MINIMO_LIBERACAO = tipo == "P"   ? Numero(Campo("QUANTIDADE_PREVISTA"))
                              : tipo == "I" ? Numero(item("QUANTIDADE_ITEM_FATOR"))
                                            : 0;
    e.SEQUENCIAL_CONDICAO_PAGAMENTO = Numero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    e.CODIGO_CONDICAO_PAGAMENTO = Texto(Campo("CODIGO_CONDICAO_PAGAMENTO"));
  }
  LiberacaoPreco->AbreLiberacao(Numero(Campo("CODIGO_EMPRESA")), liberacao, e);
}

// --- store orders of a distribution order ------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::TemPedidosDistribuicao() {
  // An order generated from another one, or one that is not a network order, has no store orders,
  // and that is answered without a query.
  if (!Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull() || Numero(Campo("DISTRIBUICAO_REDE")) != 1) return false;
  return Numero(Escalar("SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P",
                        {{"P", Campo("SEQUENCIAL_PEDIDO")}})) > 0;
}

// The question of "&Novo" and "&Grava" for an open order off any load list.
void TF_DigitacaoPedidoDetalhe::PerguntaFecharPedido() {
  // Asks only for an open order; one on a load list is left to ValidaFecharAutomatico.
  if (!MainTable || !MainTable->Active() || Numero(Campo("FECHADO")) == 1 || !Campo("SEQUENCIAL_ROMANEIO").IsNull())
    return;
  // Calls FechaPedido and not the button handler, so a successful close here does not end the
  // dialog.
  if (ui::MessageDlg("Fechar o pedido?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) FechaPedido();
}
