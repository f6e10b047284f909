/*
 * Runs the dialog for one item of an order: the user picks a product, enters quantity, price,
 * discount and commission, and saves. The item's data stays in detalhe_->Q_Item_Pedido, which Item
 * reads and PoeItem writes, while Pedido reads the order's header. FormShow leads to Abertura,
 * which loads the state and sets the locks in an order that matters, since later steps override
 * earlier ones. Leaving the product or quantity edit can fetch a new price through BuscaPreco, and
 * Valor_Total then refreshes the total. Saving goes through B_GravaClick, which closes the dialog,
 * or B_NovoClick, which starts the next item and runs Abertura again.
 */
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include <cmath>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_Utilitarios.h"
#include "orders/PrecoTabelaItem.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

using pedido::Escalar;
using pedido::Numero;
using pedido::Texto;

TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {

// Two versions of the stock lookup joined by UNION ALL, each gated by VERSAO_ESTOQUE_COMERCIAL, so
// at most one of them returns rows. With no configuration row, or a null version, NVL gives 1 and
// the first half answers. A version other than 1 or 2 gives no row at all, and Estoque_Vendas then
// blanks its labels. Both halves must keep the same column names and order, because the labels
// read them by name.
const char* const kEstoqueVenda =
    "SELECT /*PRG#270*/ S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,\n"
    "       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
    "  FROM TALVO_VEN.PRODUTO P,\n"
    "       TABLE(TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO,\n"
    "         (SELECT M.CODIGO_MATERIAL FROM TALVO_VEN.PRODUTO M WHERE M.CODIGO_PRODUTO = :CODIGO_PRODUTO),\n"
    "         TRUNC(SYSDATE), :DATA_EMBARQUE)) S\n"
    " WHERE S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
    "   AND (SELECT NVL(MAX(C.VERSAO_ESTOQUE_COMERCIAL), 1) FROM TALVO.CONFIG_TALVO C) = 1\n"
    "UNION ALL\n"
    "SELECT S.QUANTIDADE_DISPONIVEL DISPONIVEL_CAIXA, S.PESO_DISPONIVEL DISPONIVEL_PESO,\n"
    "       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
    "  FROM TALVO_VEN.PRODUTO P,\n"
    "       TABLE(TALVO_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO,\n"
    "         (SELECT M.CODIGO_MATERIAL FROM TALVO_VEN.PRODUTO M WHERE M.CODIGO_PRODUTO = :CODIGO_PRODUTO),\n"
    "         TRUNC(SYSDATE), :DATA_EMBARQUE)) S\n"
    " WHERE S.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
    "   AND (SELECT NVL(MAX(C.VERSAO_ESTOQUE_COMERCIAL), 1) FROM TALVO.CONFIG_TALVO C) = 2";

// The quota function returns volumes, and the weight is that same figure times the product's net
// weight: 10 volumes of 2.5 give 25. A null net weight counts as 0, so the weight shows 0 while
// the volumes still show. The function is called twice with the same arguments; a change to one
// call has to be made in the other, or the two labels stop matching.
const char* const kDisponibilidade =
    "SELECT /*PRG#270*/ TALVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa,\n"
    "         :p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,\n"
    "         :p_id_campanha_fifo) DISPONIVEL,\n"
    "       TALVO_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa,\n"
    "         :p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,\n"
    "         :p_id_campanha_fifo) * NVL(P.PESO_LIQUIDO, 0) DISPONIVEL_PESO,\n"
    "       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA\n"
    "  FROM TALVO_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :p_sequencial_produto";

// Finds the employee by the database login, so the permissions follow the session's user. The
// three flags turn null into 0, but MODO_ALTERACAO_COMISSAO is left nullable on purpose of use:
// ValidaPermissaoUsuario treats null as no restriction, and 0 there means that reductions are
// refused. Wrapping it in NVL like the others would change that rule.
const char* const kParametroFuncionario =
    "SELECT /*PRG#270*/ NVL(F.PERMITE_VISUALIZAR_COMISSAO, 0) PERMITE_VISUALIZAR_COMISSAO,\n"
    "       F.MODO_ALTERACAO_COMISSAO, NVL(F.PERMITE_DESATIVAR_VALIDACAO, 0) PERMITE_DESATIVAR_VALIDACAO,\n"
    "       NVL(F.VISUALIZA_CRITERIO_EXPEDICAO, 0) VISUALIZA_CRITERIO_EXPEDICAO\n"
    "  FROM TALVO_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) = USER";

// The two settings come from scalar subqueries with MAX and NVL, so they read as 0 when their
// tables have no matching row, and do not remove the agent's row. The LEFT JOIN likewise keeps an
// agent without a commission type, with ID_TIPO_COMISSAO and COMPOSICAO null. The result is empty
// when the agent itself is not found, which both readers test with IsEmpty.
const char* const kComissao =
    "SELECT /*PRG#270*/ NVL((SELECT MAX(C.UTILIZA_COMISSAO_PEDIDO) FROM TALVO.CONFIG_TALVO C), 0)\n"
    "         UTILIZA_COMISSAO_PEDIDO,\n"
    "       R.ID_TIPO_COMISSAO, T.COMPOSICAO,\n"
    "       NVL((SELECT MAX(PA.ALTERA_COMISSAO_ITEM_PEDIDO) FROM TALVO_VEN.PARAMETROS PA\n"
    "             WHERE PA.CODIGO_EMPRESA = :CODIGO_EMPRESA), 0) ALTERA_COMISSAO_ITEM_PEDIDO\n"
    "  FROM TALVO_FIN.REPRESENTANTE R\n"
    "  LEFT JOIN TALVO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
    " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE";

// A box on a pallet that has an address shows the pallet's address; otherwise it shows its own.
// The LEFT JOINs keep boxes with no pallet, address or chamber in the grid, with those columns
// blank, so they can still be selected and removed from the reservation.
const char* const kReservaCaixa =
    "SELECT /*PRG#270*/ RC.ID_ITEM_RESERVA_CAIXA, RC.ID_LOTE_ENTRADA, LE.NUMERO_CAIXA, LE.ID_PALLET,\n"
    "       CA.DESCRICAO CAMARA_DESCRICAO, EC.DESCRICAO ENDERECO_DESCRICAO\n"
    "  FROM TALVO_VEN.ITEM_RESERVA_CAIXA RC\n"
    "  JOIN TALVO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = RC.ID_LOTE_ENTRADA\n"
    "  LEFT JOIN TALVO_PCP.PALLET PL ON PL.ID_PALLET = LE.ID_PALLET\n"
    "  LEFT JOIN TALVO_MAT.ENDERECO_CAMARA EC ON EC.ID_ENDERECO = NVL(PL.ID_ENDERECO, LE.ID_ENDERECO)\n"
    "  LEFT JOIN TALVO_MAT.CAMARA CA ON CA.ID_CAMARA = EC.ID_CAMARA\n"
    " WHERE RC.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
    " ORDER BY RC.ID_ITEM_RESERVA_CAIXA";

// QUANTIDADE is what the pallet holds of this product, and QUANTIDADE_RESERVADA is what this item
// took of it. For products moved as 'L' the lots' quantities are summed; for the others each lot
// row counts as one. Three lots of 20 therefore show 60 in the first case and 3 in the second. The
// count is limited to the item's product, so this query needs a product parameter that the other
// reservation queries do not have.
const char* const kReservaPallet =
    "SELECT /*PRG#270*/ RP.ID_ITEM_RESERVA_PALLET, RP.ID_PALLET, CA.DESCRICAO CAMARA_DESCRICAO,\n"
    "       EC.DESCRICAO ENDERECO_DESCRICAO, RP.QUANTIDADE_RESERVADA,\n"
    "       (SELECT CASE WHEN MAX(P.FORMA_MOVIMENTACAO) = 'L' THEN NVL(SUM(LE.QUANTIDADE), 0) ELSE COUNT(*) END\n"
    "          FROM TALVO_PCP.LOTE_ENTRADA LE JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "         WHERE LE.ID_PALLET = RP.ID_PALLET AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) QUANTIDADE\n"
    "  FROM TALVO_VEN.ITEM_RESERVA_PALLET RP\n"
    "  LEFT JOIN TALVO_PCP.PALLET PL ON PL.ID_PALLET = RP.ID_PALLET\n"
    "  LEFT JOIN TALVO_MAT.ENDERECO_CAMARA EC ON EC.ID_ENDERECO = PL.ID_ENDERECO\n"
    "  LEFT JOIN TALVO_MAT.CAMARA CA ON CA.ID_CAMARA = EC.ID_CAMARA\n"
    " WHERE RP.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
    " ORDER BY RP.ID_ITEM_RESERVA_PALLET";

// Adds the quantities reserved on pallets and one for each reserved box: pallets with 30 and 12
// plus 3 boxes give 45. Selecting from DUAL yields one row even when nothing is reserved, which is
// why AtualizaDadosReserva reads TOTAL_RESERVA without testing for an empty result.
const char* const kReserva =
    "SELECT /*PRG#270*/ NVL((SELECT SUM(RP.QUANTIDADE_RESERVADA) FROM TALVO_VEN.ITEM_RESERVA_PALLET RP\n"
    "             WHERE RP.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO), 0)\n"
    "     + (SELECT COUNT(*) FROM TALVO_VEN.ITEM_RESERVA_CAIXA RC\n"
    "         WHERE RC.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO) TOTAL_RESERVA\n"
    "  FROM DUAL";

// The owner and the visual parent are separate arguments: the dialog owns each label, while pai
// decides the page or panel it is drawn on, and x and y are relative to that parent. Callers that
// change the text later keep the returned pointer; the fixed titles drop it.
ui::Label* Rotulo(ui::Component* dono, const char* nome, const std::string& texto, QWidget* pai, int x, int y,
                  int w = 120) {
  auto* l = new ui::Label(dono, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, w, 14);
  return l;
}

// A number typed as text ("1.234,5" or "12.5"), or nothing when it does not read as one.
bool LeNumero(std::string t, double& v) {
  // With a comma the dots group thousands; without one a dot is the decimal point, as typed.
  const bool virgula = t.find(',') != std::string::npos;
  return db::TryStrToFloat(t, v, virgula ? db::NumberGrouping::Settings : db::NumberGrouping::None);
}

}  // namespace

// --- construction --------------------------------------------------------------------------------

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(ui::Component* owner,
                                                                   TF_DigitacaoPedidoDetalhe* detalhe)
    : TF_DetailGrid5(owner, "F_DigitacaoPedidoDetalheProduto"), detalhe_(detalhe) {
  SetCaption("Detalhe Itens");
  SetClientSize(760, 470);
  // The data source points at the parent screen's item query, so every bound control edits that
  // row directly. There is no local copy to discard: what the user types is already in the shared
  // dataset before saving.
  DS_Item.SetDataSet(&detalhe_->Q_Item_Pedido);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  PageControl1 = new ui::PageControl(this, "PageControl1", corpo);
  PageControl1->SetAlign(ui::Align::Client);
  tsGeral = new ui::TabSheet(this, "tsGeral", PageControl1);
  tsGeral->SetCaption("Geral");
  tsCriterioExpedicao = new ui::TabSheet(this, "tsCriterioExpedicao", PageControl1);
  tsCriterioExpedicao->SetCaption("Critério Expedição");
  tsCriterioFaturamento = new ui::TabSheet(this, "tsCriterioFaturamento", PageControl1);
  tsCriterioFaturamento->SetCaption("Critério Faturamento");
  tsObservacao = new ui::TabSheet(this, "tsObservacao", PageControl1);
  tsObservacao->SetCaption("Observação");
  tsExportacao = new ui::TabSheet(this, "tsExportacao", PageControl1);
  tsExportacao->SetCaption("Exportação");
  // The page builders use the tab sheets as parents, so they have to run after the sheets above
  // exist.
  MontaGeral();
  MontaCriterioExpedicao();
  MontaCriterioFaturamento();
  MontaExportacao();
  mmObservacao = new ui::DBMemo(this, "mmObservacao", tsObservacao);
  mmObservacao->SetAlign(ui::Align::Client);
  mmObservacao->SetField(ui::BindField(&DS_Item, "OBSERVACAO"));

  // The queries share the library's database connection and get their fixed SQL just below.
  // Q_TabelaPreco gets only the connection, because PreparaTabelasPreco builds its text from the
  // order at each opening.
  for (db::Query* q : {&Q_Estoque_venda, &Q_Disponibilidade, &Q_Parametro_Funcionario, &Q_Comissao, &Q_TabelaPreco,
                       &Q_ReservaCaixa, &Q_ReservaPallet, &Q_Reserva})
    q->SetDatabase(&DataModule_Library->Database1);
  Q_Estoque_venda.SQL().SetText(kEstoqueVenda);
  Q_Disponibilidade.SQL().SetText(kDisponibilidade);
  Q_Parametro_Funcionario.SQL().SetText(kParametroFuncionario);
  Q_Comissao.SQL().SetText(kComissao);
  Q_ReservaCaixa.SQL().SetText(kReservaCaixa);
  Q_ReservaPallet.SQL().SetText(kReservaPallet);
  Q_Reserva.SQL().SetText(kReserva);
  MontaConsultasPaginas();
  PageControl1->OnChange = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::PageControl1Change);

  FirstTabField = Codigo_Produto;
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Novo->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_NovoClick);
  B_Grava->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_GravaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_SairClick);
  PnlItemPedidoCampanhaFIFO->SetVisible(false);
}

// Builds the main page, binding each edit to a field of the item, and attaches the handlers at the
// end, once the controls they use exist. Several panels are created hidden, and Abertura or a
// later handler decides whether they apply to the item.
void TF_DigitacaoPedidoDetalheProduto::MontaGeral() {
  QWidget* g = tsGeral;
  Rotulo(this, "lbProduto", "Produto", g, 8, 8);
  Codigo_Produto = new ui::DBEdit(this, "Codigo_Produto", g);
  Codigo_Produto->SetBounds(8, 24, 90, 21);
  Codigo_Produto->SetField(ui::BindField(&DS_Item, "CODIGO_PRODUTO"));
  B_Produto = new ui::SpeedButton(this, "B_Produto", g);
  B_Produto->SetCaption("...");
  B_Produto->SetHint("Pesquisar (F3)");
  B_Produto->SetBounds(100, 24, 23, 21);
  DBText1 = new ui::DBText(this, "DBText1", g);
  DBText1->SetBounds(128, 27, 420, 16);
  DBText1->SetField(ui::BindField(&DS_Item, "NOME"));
  dbRgTipoUnidadeMedida = new ui::DBRadioGroup(this, "dbRgTipoUnidadeMedida", g);
  dbRgTipoUnidadeMedida->SetCaption("Tipo de Medida");
  dbRgTipoUnidadeMedida->SetItems({"Unidade", "Quilos"});
  // These codes are stored in TIPO_UNIDADE_MEDIDA and compared as text throughout: U means the
  // quantity is in units, P that it is in kilos. The values pair with the captions by position, so
  // the two lists have to stay in the same order.
  dbRgTipoUnidadeMedida->Values = {"U", "P"};
  dbRgTipoUnidadeMedida->SetColumns(2);
  dbRgTipoUnidadeMedida->SetBounds(8, 48, 180, 50);
  dbRgTipoUnidadeMedida->SetField(ui::BindField(&DS_Item, "TIPO_UNIDADE_MEDIDA"));
  DezeziDBRadioGroup2 = new ui::DBRadioGroup(this, "DezeziDBRadioGroup2", g);
  DezeziDBRadioGroup2->SetCaption("Forma de Expedição");
  DezeziDBRadioGroup2->SetItems({"Leitor", "Manual"});
  // L is shipping with the reader and B is manual shipping. DezeziDBRadioGroup2Click tests the
  // position, taking index 0 as the reader, so reordering the captions and values would turn that
  // handler around.
  DezeziDBRadioGroup2->Values = {"L", "B"};
  DezeziDBRadioGroup2->SetColumns(2);
  DezeziDBRadioGroup2->SetBounds(196, 48, 180, 50);
  DezeziDBRadioGroup2->SetField(ui::BindField(&DS_Item, "MODO_EMBARQUE"));
  Rotulo(this, "lbQuantidade", "Quantidade", g, 8, 102);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", g);
  DBEdit2->SetBounds(8, 118, 100, 21);
  DBEdit2->SetField(ui::BindField(&DS_Item, "QUANTIDADE"));
  txtDescUnidade = new ui::DBText(this, "txtDescUnidade", g);
  txtDescUnidade->SetBounds(112, 121, 70, 16);
  txtDescUnidade->SetField(ui::BindField(&DS_Item, "DESC_UNIDADE"));
  // Holds the shipped units for an item measured by weight. Abertura shows it for a reinvoiced
  // order or one of origin BO, and hides it in the other cases.
  pnlRefaturamento = new ui::Panel(this, "pnlRefaturamento", g);
  pnlRefaturamento->SetBounds(186, 100, 130, 44);
  Rotulo(this, "lbQtdeExpedido", "Unidade", pnlRefaturamento, 2, 2);
  edtQtdeExpedido = new ui::DBEdit(this, "edtQtdeExpedido", pnlRefaturamento);
  edtQtdeExpedido->SetBounds(2, 18, 100, 21);
  edtQtdeExpedido->SetField(ui::BindField(&DS_Item, "QUANTIDADE_EXPEDIDO"));
  pnlRefaturamento->SetVisible(false);
  Rotulo(this, "lbUnitario", "Unitário", g, 8, 148);
  DBEdit3 = new ui::DBEdit(this, "DBEdit3", g);
  DBEdit3->SetBounds(8, 164, 100, 21);
  DBEdit3->SetField(ui::BindField(&DS_Item, "VALOR_UNITARIO"));
  lb_descricao_preco = Rotulo(this, "lb_descricao_preco", "-", g, 112, 167, 380);
  lbDesconto = Rotulo(this, "lbDesconto", "Desconto %", g, 8, 192);
  DBEdit5 = new ui::DBEdit(this, "DBEdit5", g);
  DBEdit5->SetBounds(8, 208, 60, 21);
  DBEdit5->SetField(ui::BindField(&DS_Item, "DESCONTO"));
  lbComissao = Rotulo(this, "lbComissao", "Comissão %", g, 80, 192);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", g);
  DBEdit1->SetBounds(80, 208, 60, 21);
  DBEdit1->SetField(ui::BindField(&DS_Item, "COMISSAO"));
  // Discount and commission start hidden, and their visibility steers the flow: DBEdit3Exit and
  // DBEdit5Exit move on to saving or the next item when no later edit is showing.
  for (ui::Control* c : {static_cast<ui::Control*>(lbDesconto), static_cast<ui::Control*>(DBEdit5),
                         static_cast<ui::Control*>(lbComissao), static_cast<ui::Control*>(DBEdit1)})
    c->SetVisible(false);
  Rotulo(this, "lbTotalItemTitulo", "Total do Item", g, 8, 240);
  DBText3 = new ui::DBText(this, "DBText3", g);
  DBText3->SetBounds(8, 256, 120, 16);
  DBText3->SetField(ui::BindField(&DS_Item, "VALOR_TOTAL"));
  Rotulo(this, "lbTotalPedidoTitulo", "Total do Pedido", g, 150, 240);
  DBText4 = new ui::DBText(this, "DBText4", g);
  DBText4->SetBounds(150, 256, 120, 16);
  DBText4->SetField(ui::BindField(&DS_Item, "VALOR_TOTAL_GERAL_PEDIDO"));
  lbDescMedia = Rotulo(this, "lbDescMedia", "Peso Médio", g, 300, 240);
  lbMedia = Rotulo(this, "lbMedia", "0,000", g, 300, 256);
  gbEstoqueVirtual = new ui::GroupBox(this, "gbEstoqueVirtual", g);
  gbEstoqueVirtual->SetCaption("Estoque Comercial");
  gbEstoqueVirtual->SetBounds(400, 52, 340, 70);
  Rotulo(this, "lbVolumesTitulo", "Volumes", gbEstoqueVirtual, 8, 18);
  lbEstoqueVolumes = Rotulo(this, "lbEstoqueVolumes", "", gbEstoqueVirtual, 8, 36, 110);
  Rotulo(this, "lbQuantidadeEstoqueTitulo", "Quantidade", gbEstoqueVirtual, 130, 18);
  lbEstoqueQuantidade = Rotulo(this, "lbEstoqueQuantidade", "", gbEstoqueVirtual, 130, 36, 150);
  btnAtualizaEstoque = new ui::SpeedButton(this, "btnAtualizaEstoque", gbEstoqueVirtual);
  btnAtualizaEstoque->SetCaption("↻");
  btnAtualizaEstoque->SetHint("Atualizar Situação do Cliente");
  btnAtualizaEstoque->SetBounds(306, 30, 26, 24);
  // Takes exactly the same place as gbEstoqueVirtual. Abertura shows one of the two according to
  // vValidarCotaEstoqueComercial, or neither for an existing item shipped by hand, so they must
  // not be made visible together.
  gbEstoqueDisponibilidade = new ui::GroupBox(this, "gbEstoqueDisponibilidade", g);
  gbEstoqueDisponibilidade->SetCaption("Estoque Vendas (Cota)");
  gbEstoqueDisponibilidade->SetBounds(400, 52, 340, 70);
  Rotulo(this, "lbVolumesCotaTitulo", "Volumes", gbEstoqueDisponibilidade, 8, 18);
  lbDisponivelVolumes = Rotulo(this, "lbDisponivelVolumes", "", gbEstoqueDisponibilidade, 8, 36, 110);
  Rotulo(this, "lbQuantidadeCotaTitulo", "Quantidade", gbEstoqueDisponibilidade, 130, 18);
  lbDisponivelQuantidade = Rotulo(this, "lbDisponivelQuantidade", "", gbEstoqueDisponibilidade, 130, 36, 150);
  btnAtualizaDisponibilidade = new ui::SpeedButton(this, "btnAtualizaDisponibilidade", gbEstoqueDisponibilidade);
  btnAtualizaDisponibilidade->SetCaption("↻");
  btnAtualizaDisponibilidade->SetHint("Atualizar Situação do Cliente");
  btnAtualizaDisponibilidade->SetBounds(306, 30, 26, 24);
  gbEstoqueDisponibilidade->SetVisible(false);
  pnlItemPedidoQtdeAuxiliar = new ui::Panel(this, "pnlItemPedidoQtdeAuxiliar", g);
  pnlItemPedidoQtdeAuxiliar->SetBounds(400, 130, 340, 44);
  Rotulo(this, "lbQtdeAuxiliar", "Quantidade Auxiliar", pnlItemPedidoQtdeAuxiliar, 2, 2);
  DBEdit10 = new ui::DBEdit(this, "DBEdit10", pnlItemPedidoQtdeAuxiliar);
  DBEdit10->SetBounds(2, 18, 100, 21);
  DBEdit10->SetField(ui::BindField(&DS_Item, "QUANTIDADE_AUXILIAR"));
  pnlItemPedidoQtdeAuxiliar->SetVisible(false);
  PnlItemPedidoCampanhaFIFO = new ui::Panel(this, "PnlItemPedidoCampanhaFIFO", g);
  PnlItemPedidoCampanhaFIFO->SetBounds(400, 130, 340, 44);
  Rotulo(this, "lbCampanha", "Campanha", PnlItemPedidoCampanhaFIFO, 2, 2);
  edtI_CamanhaFIFO = new ui::DBEdit(this, "edtI_CamanhaFIFO", PnlItemPedidoCampanhaFIFO);
  edtI_CamanhaFIFO->SetBounds(2, 18, 80, 21);
  edtI_CamanhaFIFO->SetField(ui::BindField(&DS_Item, "ID_CAMPANHA_FIFO"));
  B_Campanha = new ui::SpeedButton(this, "B_Campanha", PnlItemPedidoCampanhaFIFO);
  B_Campanha->SetCaption("...");
  B_Campanha->SetHint("Pesquisar (F3)");
  B_Campanha->SetBounds(84, 18, 23, 21);
  txtDescricaoCampanha = new ui::DBText(this, "DBText13", PnlItemPedidoCampanhaFIFO);
  txtDescricaoCampanha->SetBounds(112, 21, 220, 16);
  txtDescricaoCampanha->SetField(ui::BindField(&DS_Item, "DESCRICAO_CAMPANHA"));
  B_Campanha->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick);
  edtI_CamanhaFIFO->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit);
  // F3 does the same as the search button and respects its enabled state, so locking B_Campanha
  // also blocks the shortcut. The key is cleared before the search is dispatched.
  edtI_CamanhaFIFO->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !B_Campanha->Enabled()) return;
    key = 0;
    ui::Dispatch(this, [this] { B_CampanhaClick(B_Campanha); });
  };
  pnlProdutoCliente = new ui::Panel(this, "pnlProdutoCliente", g);
  pnlProdutoCliente->SetBounds(400, 180, 340, 44);
  Rotulo(this, "lbItemPedidoCliente", "Item Pedido Cliente", pnlProdutoCliente, 2, 2);
  edtItemPedidoCliente = new ui::DBEdit(this, "edtItemPedidoCliente", pnlProdutoCliente);
  edtItemPedidoCliente->SetBounds(2, 18, 110, 21);
  edtItemPedidoCliente->SetField(ui::BindField(&DS_Item, "CODIGO_ITEM_PEDIDO_CLIENTE"));
  Rotulo(this, "lbCodigoProdutoCliente", "Código Produto Cliente", pnlProdutoCliente, 130, 2, 150);
  edtCodigoProdutoCliente = new ui::DBEdit(this, "edtCodigoProdutoCliente", pnlProdutoCliente);
  edtCodigoProdutoCliente->SetBounds(130, 18, 150, 21);
  edtCodigoProdutoCliente->SetField(ui::BindField(&DS_Item, "CODIGO_PRODUTO_CLIENTE"));
  pnlProdutoCliente->SetVisible(false);
  pnlTabelaPreco = new ui::Panel(this, "pnlTabelaPreco", g);
  pnlTabelaPreco->SetBounds(400, 8, 340, 40);
  Rotulo(this, "lbTabelaPreco", "Tabela Preço", pnlTabelaPreco, 2, 2);
  cmbTabelaPreco = new ui::ComboBox(this, "cmbTabelaPreco", pnlTabelaPreco);
  cmbTabelaPreco->SetBounds(2, 16, 320, 21);
  pnlTabelaPreco->SetVisible(false);

  Codigo_Produto->OnEnter = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter);
  Codigo_Produto->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit);
  // F3 opens the product search while its button is enabled. Enter on an empty code leaves the
  // dialog, which is how a user ends a run of new items: after each save B_NovoClick brings up an
  // empty item, and Enter there closes the screen.
  Codigo_Produto->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && B_Produto->Enabled()) {
      key = 0;
      ui::Dispatch(this, [this] { B_ProdutoClick(B_Produto); });
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pedido::Apara(Codigo_Produto->Text()).empty()) {
      key = 0;
      ui::Dispatch(this, [this] { B_SairClick(B_Sair); });
    }
  };
  B_Produto->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick);
  dbRgTipoUnidadeMedida->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick);
  dbRgTipoUnidadeMedida->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit);
  DezeziDBRadioGroup2->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DezeziDBRadioGroup2Click);
  // The three quantity edits share their handlers. Both handlers work with the QUANTIDADE field,
  // whichever of the edits raised the event, so the comparison of old and new quantity is about
  // that field.
  for (ui::DBEdit* e : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
    e->OnEnter = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter);
    e->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit);
  }
  DBEdit3->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit);
  DBEdit5->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit);
  // Enter in the discount tries to save and go to the next item. AvancaProximoItem makes its own
  // checks, so for an existing item or one without a price the key has no such effect.
  DBEdit5->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    ui::Dispatch(this, [this] { AvancaProximoItem(true); });
  };
  DBEdit1->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit);
  // Closes the stock query and looks it up again for the code as typed in the edit. With an empty
  // code nothing is queried and the labels keep their last text.
  btnAtualizaEstoque->OnClick = [this](ui::Component*) {
    ui::Dispatch(this, [this] {
      Q_Estoque_venda.Close();
      if (!pedido::Apara(Codigo_Produto->Text()).empty()) Estoque_Vendas(pedido::Apara(Codigo_Produto->Text()));
    });
  };
  btnAtualizaDisponibilidade->OnClick = [this](ui::Component*) { ui::Dispatch(this, [this] { AbreDisponibilidade(); }); };
  cmbTabelaPreco->OnChange = [this](ui::Component*) { ui::Dispatch(this, [this] { cmbTabelaPrecoChange(true); }); };
}

// The criteria part is built by MontaCriteriosFifo; below it comes the reservation group, with
// boxes on the left and pallets on the right, each grid with its reserve and delete buttons and
// fed by its own query.
void TF_DigitacaoPedidoDetalheProduto::MontaCriterioExpedicao() {
  QWidget* p = tsCriterioExpedicao;
  MontaCriteriosFifo();
  gbReservas = new ui::GroupBox(this, "gbReservas", p);
  gbReservas->SetCaption(" Reservas ");
  gbReservas->SetBounds(8, 150, 736, 244);
  auto botao = [&](const char* nome, const char* texto, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, gbReservas);
    b->SetCaption(texto);
    b->SetBounds(x, y, 110, 24);
    return b;
  };
  btnReservaCaixa = botao("btnReservaCaixa", "Reservar Caixa", 8, 18);
  btnExcluiReservaCaixa = botao("btnExcluiReservaCaixa", "Excluir Caixa", 122, 18);
  btnReservaPallet = botao("btnReservaPallet", "Reservar Pallet", 370, 18);
  btnExcluiReservaPallet = botao("btnExcluiReservaPallet", "Excluir Pallet", 484, 18);
  grdReservaCaixa = new ui::GridTableView(this, "grdReservaCaixa", gbReservas);
  grdReservaCaixa->SetBounds(8, 46, 354, 170);
  grdReservaCaixa->SetDataSource(&DS_ReservaCaixa);
  // Each column's component name joins the grid's name and the field's, which keeps names distinct
  // where both grids show the same field, as with ID_PALLET. The field name must match a column of
  // kReservaCaixa.
  for (auto [campo, titulo, largura] : {std::tuple{"NUMERO_CAIXA", "Número Caixa", 90}, {"ID_PALLET", "Pallet", 60},
                                        {"CAMARA_DESCRICAO", "Câmara", 90}, {"ENDERECO_DESCRICAO", "Endereço", 90}}) {
    auto* c = new ui::GridColumn(this, std::string("grdReservaCaixa") + campo, grdReservaCaixa, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  grdReservaPallet = new ui::GridTableView(this, "grdReservaPallet", gbReservas);
  grdReservaPallet->SetBounds(370, 46, 358, 170);
  grdReservaPallet->SetDataSource(&DS_ReservaPallet);
  for (auto [campo, titulo, largura] :
       {std::tuple{"ID_PALLET", "Pallet", 60}, {"CAMARA_DESCRICAO", "Câmara", 80}, {"ENDERECO_DESCRICAO", "Endereço", 80},
        {"QUANTIDADE", "Qtde.", 60}, {"QUANTIDADE_RESERVADA", "Reserva", 60}}) {
    auto* c = new ui::GridColumn(this, std::string("grdReservaPallet") + campo, grdReservaPallet, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  Rotulo(this, "lbTotalItemTitulo2", "Total do Ítem:", gbReservas, 8, 222, 90);
  lbTotalItem = Rotulo(this, "lbTotalItem", "00", gbReservas, 100, 222, 60);
  Rotulo(this, "lbFaltamTitulo", "Faltam:", gbReservas, 180, 222, 60);
  lbFaltam = Rotulo(this, "lbFaltam", "0", gbReservas, 240, 222, 60);
  btnReservaCaixa->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick);
  btnExcluiReservaCaixa->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick);
  btnReservaPallet->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick);
  btnExcluiReservaPallet->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick);
}

// --- small helpers --------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const {
  // True just for a row not yet posted. Many rules turn on this: a new item may choose product,
  // unit and shipping mode and takes its price from the table, while an existing one keeps what it
  // has.
  return detalhe_->Q_Item_Pedido.State() == db::DataSetState::Insert;
}
bool TF_DigitacaoPedidoDetalheProduto::EmEdicao() const {
  const auto s = detalhe_->Q_Item_Pedido.State();
  return s == db::DataSetState::Insert || s == db::DataSetState::Edit;
}
// Reads the shared item row as it stands now, including values typed or set but not yet posted.
db::Value TF_DigitacaoPedidoDetalheProduto::Item(const char* campo) const {
  return detalhe_->Q_Item_Pedido.FieldByName(campo).Value();
}
// Puts the row into edit state first when it is only being browsed, so a call on a stored item
// leaves it as a pending change. Handlers that must not start an edit by themselves test EmEdicao
// before calling this.
void TF_DigitacaoPedidoDetalheProduto::PoeItem(const char* campo, const db::Value& valor) {
  db::Query& q = detalhe_->Q_Item_Pedido;
  if (!EmEdicao()) q.Edit();
  q.FieldByName(campo).SetValue(valor);
}
// Yields an empty value when there is no order dataset, when it is closed or when it lacks the
// field, instead of failing as a lookup by a wrong name could. A misspelt field name therefore
// goes unnoticed and reads as null.
db::Value TF_DigitacaoPedidoDetalheProduto::Pedido(const char* campo) const {
  db::Query* m = detalhe_->MainTable;
  if (!m || !m->Active()) return {};
  db::Field* f = m->FindField(campo);
  return f ? f->Value() : db::Value();
}
TF_DigitacaoPedido* TF_DigitacaoPedidoDetalheProduto::Lista() const { return detalhe_->Lista(); }

// Sends the user back to where the data is entered: the product code of a new item, or the
// quantity of an existing one, whose code is locked.
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
  if (Inserindo()) {
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
  } else if (DBEdit2->CanFocus()) {
    DBEdit2->SetFocus();
  }
}

// --- opening -------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::FormShow(ui::Component* sender) {
  // The base class prepares the grid dialog first; Abertura then applies the rules of the item and
  // has the last word on what is enabled.
  TF_DetailGrid5::FormShow(sender);
  Abertura();
}

// Loads the price tables the order may use into the combo, one entry per row and in the query's
// order. That order is a contract: cmbTabelaPrecoChange finds the chosen row by counting as many
// steps as the combo's index. The method also leaves the query's cursor on the selected table, and
// Abertura reads the working table from there.
void TF_DigitacaoPedidoDetalheProduto::PreparaTabelasPreco() {
  std::string sql = "SELECT TMP.* FROM (" + detalhe_->alimentaSqlTabelaPreco("P") +
                    ") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA";
  const bool variacao = Numero(Pedido("VARIACAO_UNIDADE_VENDIDA")) == 1;
  // The second condition is added just when the order varies by unit sold, and its parameter is
  // bound under the same test further down. The two must change together, since a parameter can be
  // set only if the SQL names it.
  if (variacao) sql += " AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA";
  Q_TabelaPreco.Close();
  Q_TabelaPreco.SQL().SetText(sql);
  Q_TabelaPreco.ParamByName("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(Numero(Pedido("VARIACAO_UNIDADE_VENDIDA")));
  if (variacao) Q_TabelaPreco.ParamByName("TIPO_QTDE_NEGOCIADA").SetValue(Pedido("TIPO_QTDE_NEGOCIADA"));
  Q_TabelaPreco.Open();
  std::vector<std::string> itens;
  for (Q_TabelaPreco.First(); !Q_TabelaPreco.Eof(); Q_TabelaPreco.Next())
    itens.push_back(Texto(Q_TabelaPreco.FieldByName("DESCRICAO").Value()));
  cmbTabelaPreco->SetItems(itens);
  // A new item starts on the order's table; an existing one on its own table.
  const double alvo = Inserindo() ? Numero(Pedido("SEQUENCIAL_TABELA_PRECO"))
                                  : Numero(Item("SEQUENCIAL_TABELA_PRECO")) > 0 ? Numero(Item("SEQUENCIAL_TABELA_PRECO"))
                                                                               : Numero(Pedido("SEQUENCIAL_TABELA_PRECO"));
  // Walks the rows until the wanted table and stops with the cursor on it: if it is the third row,
  // indice becomes 2. When the table is not in the list, the walk ends at Eof, the cursor goes
  // back to the first row and indice stays 0, so combo and cursor still agree.
  Q_TabelaPreco.First();
  int indice = 0;
  for (int i = 0; !Q_TabelaPreco.Eof(); Q_TabelaPreco.Next(), ++i)
    if (Numero(Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value()) == alvo) {
      indice = i;
      break;
    }
  if (Q_TabelaPreco.Eof()) Q_TabelaPreco.First();
  // An empty list selects nothing, and the index of -1 makes cmbTabelaPrecoChange return at once.
  // The combo is enabled for a new item alone, because changing the table clears the product.
  cmbTabelaPreco->SetItemIndex(Q_TabelaPreco.IsEmpty() ? -1 : indice);
  cmbTabelaPreco->SetEnabled(Inserindo());
  // A new item records the table shown in the combo. If the order's own table was not in the list,
  // that is the first one, so the item can carry a table different from the order's.
  if (Inserindo() && !Q_TabelaPreco.IsEmpty())
    PoeItem("SEQUENCIAL_TABELA_PRECO", Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
}

// Sets up the dialog for the current row, both when it is shown and after B_NovoClick starts
// another item. State from the previous item has to be replaced here, and the enabling steps are
// layered: the order's state first, then new or existing, then the general rights, the campaign
// and the shipping mode. Moving one of these blocks changes which rule wins.
void TF_DigitacaoPedidoDetalheProduto::Abertura() {
  TF_DigitacaoPedido* lista = Lista();
  const bool novo = Inserindo();
  // 2-4: the price table the item is priced from.
  vMultiTabelaAppPedido = Numero(LeConfiguracao("MULTI_TABELA_APP_PEDIDO")) == 1;
  pnlTabelaPreco->SetVisible(vMultiTabelaAppPedido);
  if (vMultiTabelaAppPedido) PreparaTabelasPreco();
  // Starts from the order's table and gives way to the combo's current row when several tables are
  // in use and that row has a valid key. The product search, the price lookup and the check on
  // leaving the code all use this value.
  vSequencialTabelaPreco = Numero(Pedido("SEQUENCIAL_TABELA_PRECO"));
  if (vMultiTabelaAppPedido && Q_TabelaPreco.Active() && !Q_TabelaPreco.IsEmpty() &&
      Numero(Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value()) > 0)
    vSequencialTabelaPreco = Numero(Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
  // 5: the default warehouse: the first parameter row naming a warehouse of the order's company,
  // the company's own row before the others.
  Codigo_Almoxarifado = Numero(Escalar(
      "SELECT /*PRG#270*/ P.ALMOXARIFADO_PADRAO FROM TALVO_VEN.PARAMETROS P\n"
      "  JOIN TALVO_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO\n"
      " WHERE A.CODIGO_EMPRESA = :EMPRESA\n"
      " ORDER BY CASE WHEN P.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END, P.CODIGO_EMPRESA",
      {{"EMPRESA", Pedido("CODIGO_EMPRESA")}}));
  // 6-8.
  Old_produto = Texto(Item("CODIGO_PRODUTO"));
  Q_Disponibilidade.Close();
  if (!novo) AbreDisponibilidade();
  detalhe_->old_sequencial_produto = Numero(Item("SEQUENCIAL_PRODUTO"));
  sequencial_produto = Numero(Item("SEQUENCIAL_PRODUTO"));
  // 9-11.
  PageControl1->SetActivePage(tsGeral);
  // Whether the working table lets the user type the price. It is read from the member later, when
  // the product or the quantity is left.
  AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
  if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
  // Turns the codes UN and KG into the U and P that the radio group and the comparisons expect. It
  // has to come before CalculaMedia, which tests for U: an item still marked UN would be averaged
  // as if sold by weight. For a row being browsed, PoeItem also puts it into edit state.
  if (!novo) {
    const std::string t = Texto(Item("TIPO_UNIDADE_MEDIDA"));
    if (t == "UN") PoeItem("TIPO_UNIDADE_MEDIDA", db::Value("U"));
    if (t == "KG") PoeItem("TIPO_UNIDADE_MEDIDA", db::Value("P"));
  }
  CalculaMedia();
  // 12: locks by the order's state.
  const bool simplificado = lista && lista->ProcessoSimplificadoExpedicaoManual;
  const std::string origem = lista ? lista->origem : std::string();
  auto trava = [](std::initializer_list<ui::Control*> controles, bool habilita) {
    for (ui::Control* c : controles) c->SetEnabled(habilita);
  };
  // A closed order, or one created from another order, allows no change to product, unit, shipping
  // mode, quantity or price. The other branch separates reinvoiced orders and those of origin BO
  // from ordinary ones.
  if (Numero(Pedido("FECHADO")) == 1 || !Pedido("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
    trava({Codigo_Produto, dbRgTipoUnidadeMedida, DezeziDBRadioGroup2, B_Produto, DBEdit2, DBEdit3}, false);
    pnlRefaturamento->SetVisible(false);
    Panel5expindireta->SetEnabled(false);
  } else {
    Panel5expindireta->SetEnabled(true);
    const bool refaturamento =
        Numero(Escalar("SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO R\n"
                       " WHERE R.SEQUENCIAL_PEDIDO = :PEDIDO AND EXISTS (SELECT 1 FROM TALVO_VEN.DEVOLUCAO_PEDIDO D\n"
                       "   WHERE D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO)",
                       {{"PEDIDO", Pedido("SEQUENCIAL_PEDIDO")}})) > 0;
    if (refaturamento || origem == "BO") {
      trava({Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida, DezeziDBRadioGroup2}, false);
      // Here product and unit stay fixed, but the quantity can be corrected unless the item
      // carries its own lock. The shipped units show for an item in kilos, where QUANTIDADE does
      // not tell how many units went out.
      pnlRefaturamento->SetVisible(Texto(Item("TIPO_UNIDADE_MEDIDA")) == "P");
      const bool travaQtde = Numero(Item("TRAVA_QTDE_ITEM_REFATURADO")) == 1;
      trava({DBEdit2, edtQtdeExpedido}, !travaQtde);
    } else {
      // Opens the controls for an ordinary order. For an existing item product, unit and shipping
      // mode are locked again further down, so in that case the lasting effect is on the quantity.
      trava({Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2}, true);
      DezeziDBRadioGroup2->SetEnabled(!simplificado);
      pnlRefaturamento->SetVisible(false);
    }
  }
  // 13-16: the item's quantity, the user's permissions, the pages.
  if (!novo) Quantidade = Numero(Item("QUANTIDADE"));
  for (ui::Control* c : {static_cast<ui::Control*>(DBEdit1), static_cast<ui::Control*>(lbComissao)}) c->SetVisible(false);
  Q_Parametro_Funcionario.Close();
  Q_Parametro_Funcionario.Open();
  // A user without an employee row gets 0 for each permission, so everything that needs one stays
  // hidden.
  auto permissao = [this](const char* coluna) {
    return Q_Parametro_Funcionario.IsEmpty() ? 0.0 : Numero(Q_Parametro_Funcionario.FieldByName(coluna).Value());
  };
  // For an existing item the commission shows when the agent is found, the company lets items
  // change it and the user may see it. A new item has no product yet; Comissao makes the same
  // tests when the product code is left.
  if (!novo) {
    Q_Comissao.Close();
    Q_Comissao.ParamByName("CODIGO_EMPRESA").SetValue(Pedido("CODIGO_EMPRESA"));
    Q_Comissao.ParamByName("CODIGO_REPRESENTANTE").SetValue(Pedido("CODIGO_REPRESENTANTE"));
    Q_Comissao.Open();
    const bool mostra = !Q_Comissao.IsEmpty() && Numero(Q_Comissao.FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO").Value()) == 1 &&
                        permissao("PERMITE_VISUALIZAR_COMISSAO") == 1;
    DBEdit1->SetVisible(mostra);
    lbComissao->SetVisible(mostra);
  }
  pnlDesativarValidacao->SetVisible(permissao("PERMITE_DESATIVAR_VALIDACAO") == 1);
  tsCriterioExpedicao->SetTabVisible(permissao("VISUALIZA_CRITERIO_EXPEDICAO") == 1);
  tsGeral->SetTabVisible(true);
  // 17: criteria and reservations of the item.
  AtualizaCriterios();
  // Clears the state of the criteria editing, so nothing from the item shown before carries over
  // into this one.
  situacao_alteracao = 0;
  criterio = 0;
  AtualizaDadosReserva();
  // 18-20.
  vVisualizaCriterioFat = static_cast<int>(Numero(Escalar(
      "SELECT /*PRG#270*/ MAX(NVL(HABILITA_CRITERIO_FATURAMENTO, 0)) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
      {{"E", Pedido("CODIGO_EMPRESA")}})));
  tsCriterioFaturamento->SetTabVisible(vVisualizaCriterioFat == 1);
  lb_descricao_preco->SetCaption("");
  // The condition groups as new or U, so a new item starts as UN even before it has a unit;
  // anything else is KG. DBEdit2Enter sets the value again from the item when the quantity is
  // entered.
  vUnidadeMedida = novo || Texto(Item("TIPO_UNIDADE_MEDIDA")) == "U" ? "UN" : "KG";
  // 21: which stock group shows.
  const bool leitor = Texto(Item("MODO_EMBARQUE")) == "L";
  // Stock is shown for a new item and for one shipped with the reader. This has to be settled
  // before the Estoque_Vendas call just below, which returns without querying while
  // gbEstoqueVirtual is hidden.
  if (!novo && !leitor) {
    gbEstoqueVirtual->SetVisible(false);
    gbEstoqueDisponibilidade->SetVisible(false);
  } else {
    gbEstoqueDisponibilidade->SetVisible(detalhe_->vValidarCotaEstoqueComercial);
    gbEstoqueVirtual->SetVisible(!detalhe_->vValidarCotaEstoqueComercial);
  }
  if (novo) Q_Estoque_venda.Close();
  else Estoque_Vendas(Texto(Item("CODIGO_PRODUTO")));
  // 23: product, unit type and shipping mode only for a new item.
  trava({DezeziDBRadioGroup2, dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, novo);
  // The line above gives product, unit and shipping mode to a new item and takes them from an
  // existing one. Under the simplified process the shipping mode is fixed, so it is taken away
  // again here.
  if (novo && simplificado) DezeziDBRadioGroup2->SetEnabled(false);
  // 24: the criteria while nothing of the item is shipped.
  const bool semExpedicao = Numero(Item("EXPEDIDO")) <= 0;
  // Once part of the item is shipped, the criteria that choose what to ship can no longer be
  // edited, added or removed.
  for (ui::Control* c : {static_cast<ui::Control*>(ckPermiteCarregarProducaoDia), static_cast<ui::Control*>(edtOrdemVenda),
                         static_cast<ui::Control*>(btnOrdemVenda), static_cast<ui::Control*>(edtDestinoAbate),
                         static_cast<ui::Control*>(btnDestinoAbate), static_cast<ui::Control*>(btnIncluiCriterio),
                         static_cast<ui::Control*>(btnAlteraCriterio), static_cast<ui::Control*>(btnExcluiCriterio)})
    c->SetEnabled(semExpedicao);
  pnlDestinoAbate->SetVisible(Texto(Item("TIPO_CLASSIFICACAO")) == "CCO");
  // 25.
  Gravou = false;
  // Two optional panels: the client's own item and product codes, when the order asks for them,
  // and the auxiliary quantity, which also needs manual shipping. DezeziDBRadioGroup2Click keeps
  // the second one in step when the user changes the mode.
  pnlProdutoCliente->SetVisible(detalhe_->vExigeInfPedidoCompraXML == 1);
  pnlItemPedidoQtdeAuxiliar->SetVisible(detalhe_->vExigeInfQtdeAuxiliar == 1 && Texto(Item("MODO_EMBARQUE")) == "B");
  // 26-28.
  HabilitaPorSituacaoPedido();
  AtualizaCriterioFifo();
  ConfiguraAbaExportacao();
  // An item that already has a campaign keeps it, and its price is not typed, as it comes from the
  // campaign lookup in BuscaPreco. Without a campaign the edit and its search are available.
  if (Numero(Item("ID_CAMPANHA_FIFO")) > 0) {
    edtI_CamanhaFIFO->SetEnabled(false);
    B_Campanha->SetEnabled(false);
    DBEdit3->SetEnabled(false);
    PnlItemPedidoCampanhaFIFO->SetVisible(true);
    // The campaign edit was disabled a few lines above, so for a closed order this locks the
    // quantity as well.
    if (Numero(Pedido("FECHADO")) == 1) DBEdit2->SetEnabled(edtI_CamanhaFIFO->Enabled());
  } else {
    edtI_CamanhaFIFO->SetEnabled(true);
    B_Campanha->SetEnabled(true);
  }
  // 28: the company's lock and the simplified process take the shipping mode away; what the order's
  // state locked above stays locked.
  if (simplificado || !PermiteAlterarFormaExpedicao()) DezeziDBRadioGroup2->SetEnabled(false);
  // 29.
  if (!novo && DBEdit2->Enabled() && DBEdit2->CanFocus()) DBEdit2->SetFocus();
}

// Decides what may be saved. An order of origin BO not yet invoiced can save the item but not add
// another, and its pages are left as they are. In the other cases alterarPedido governs the pages
// and both buttons. Leaving stays possible in every case, so a locked order can still be opened
// and read.
void TF_DigitacaoPedidoDetalheProduto::HabilitaPorSituacaoPedido() {
  TF_DigitacaoPedido* lista = Lista();
  if (lista && lista->origem == "BO" && Texto(Pedido("SITUACAO_PED")) != "Faturado") {
    B_Novo->SetEnabled(false);
    B_Grava->SetEnabled(true);
  } else {
    const bool pode = detalhe_->alterarPedido();
    for (ui::TabSheet* t : {tsCriterioExpedicao, tsCriterioFaturamento, tsObservacao}) t->SetEnabled(pode);
    for (ui::SpeedButton* b : {B_Novo, B_Grava}) b->SetEnabled(pode);
  }
  B_Sair->SetEnabled(true);
  // While the order shows its return invoice, the shipping mode cannot be chosen, whatever the
  // steps before allowed.
  if (detalhe_->pnlNotaDevolucao->Visible()) DezeziDBRadioGroup2->SetEnabled(false);
}

// --- product, unit type, shipping mode ------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(ui::Component*) {
  if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
  // The search gets one finished SQL text, so the keys are written into it with a format that
  // yields plain whole numbers. The filters match the checks in Codigo_ProdutoExit: price table,
  // agent's line, payment condition for a CO table and the materials of a return invoice. A filter
  // changed in one place has to follow in the other, or the list would offer products that are
  // then refused.
  std::string sql =
      "SELECT /*PRG#270*/ SUBSTR(P.DESCRICAO, 1, 70) \"Descrição\", P.CODIGO_PRODUTO \"Código\"\n"
      "  FROM TALVO_VEN.PRODUTO P\n"
      "  JOIN TALVO_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
      "  JOIN TALVO_VEN.ITEM_PRECO I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
      " WHERE L.CODIGO_REPRESENTANTE = " +
      db::FormatFloat("0", Numero(Pedido("CODIGO_REPRESENTANTE"))) +
      "\n   AND I.SEQUENCIAL_TABELA_PRECO = " + db::FormatFloat("0", vSequencialTabelaPreco);
  if (Texto(Pedido("TIPO_PRECO")) == "CO")
    sql += "\n   AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = " +
           db::FormatFloat("0", Numero(Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO")));
  if (Numero(Pedido("NOTA_DEVOLUCAO")) > 0)
    sql += "\n   AND P.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM TALVO_MAT.ITEM_ENTRADA IE\n"
           "        WHERE IE.SEQUENCIAL_NOTA_ENTRADA = " +
           db::FormatFloat("0", Numero(Pedido("NOTA_DEVOLUCAO"))) + ")";
  // The join with the price items can give one product several rows, for example one for each
  // payment condition. Grouping leaves one line per product.
  sql += "\n GROUP BY P.DESCRICAO, P.CODIGO_PRODUTO ORDER BY 1";
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(sql, 2, 1, 1, pgWordSearch, "");
  // Cancelling the search leaves the item untouched.
  if (v.IsNull()) return;
  PoeItem("CODIGO_PRODUTO", v);
  // Setting the field does not go through the edit, so the exit handler is called directly. A
  // picked code thus passes the same checks and fills the same fields as a typed one.
  Codigo_ProdutoExit(Codigo_Produto);
}

// Keeps the code the item had on entering, which Codigo_ProdutoExit compares to tell a real change
// of product from just passing through the edit. The price is opened again at this point too.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(ui::Component*) {
  Old_produto = Texto(Item("CODIGO_PRODUTO"));
  DBEdit3->SetEnabled(true);
}

// The discount the agent's line allows. MAX gives a single row, and zero means that the discount
// edit stays disabled for the product.
double TF_DigitacaoPedidoDetalheProduto::DescontoLinha(double linha) const {
  return Numero(Escalar("SELECT /*PRG#270*/ MAX(NVL(L.DESCONTO, 0)) FROM TALVO_VEN.LINHA_REPRESENTANTE L\n"
                        " WHERE L.CODIGO_REPRESENTANTE = :R AND L.SEQUENCIAL_LINHA = :L",
                        {{"R", Pedido("CODIGO_REPRESENTANTE")}, {"L", db::Value(linha)}}));
}

// Validates the product and fills in what depends on it. The checks come first and end the method
// by Abort or return, so price, total, commission and stock are reached with an accepted product.
// With an empty code the large block is skipped, and commission, campaign and shipping mode are
// still updated; cmbTabelaPrecoChange relies on that after clearing the product.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(ui::Component*) {
  Q_Disponibilidade.Close();
  const std::string codigo = pedido::Apara(Texto(Item("CODIGO_PRODUTO")));
  if (!codigo.empty()) {
    New_produto = codigo;
    // 3: the product in the working price table (of the order's condition for a "CO" table; of the return invoice).
    std::string sql =
        "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.PRODUTO P JOIN TALVO_VEN.ITEM_PRECO I\n"
        "    ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
        " WHERE P.CODIGO_PRODUTO = :CODIGO";
    // Conditions are added in pairs, text and parameter, so the list holds just what the final SQL
    // names.
    db::Params params{{"TABELA", db::Value(vSequencialTabelaPreco)}, {"CODIGO", db::Value(codigo)}};
    if (Texto(Pedido("TIPO_PRECO")) == "CO") {
      sql += " AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO";
      params.push_back({"CONDICAO", Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO")});
    }
    if (Numero(Pedido("NOTA_DEVOLUCAO")) > 0) {
      sql += " AND P.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM TALVO_MAT.ITEM_ENTRADA IE"
             " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA)";
      params.push_back({"NOTA", Pedido("NOTA_DEVOLUCAO")});
    }
    // Code and name are cleared before the message, so the refused product does not remain in the
    // item, and Abort stops whatever action caused the edit to be left.
    if (Numero(Escalar(sql, params)) == 0) {
      PoeItem("CODIGO_PRODUTO", db::Value());
      PoeItem("NOME", db::Value());
      if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
      ui::MessageDlg("Este produto não pertence à tabela de preço selecionada ! ", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    auto produto = BuscaRegistro("TALVO_VEN.PRODUTO",
                                 "SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA, CODIGO_MATERIAL, TIPO_UNIDADE_EXPEDICAO, "
                                 "FORMA_EXPEDICAO_PADRAO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO, "
                                 "PERMITE_CARREGAR_PRODUCAO_DIA, TIPO_CLASSIFICACAO",
                                 "CODIGO_PRODUTO", db::Value(codigo));
    // Reads a column of the product found, or gives an empty value when the lookup returned
    // nothing, so the steps below need no separate test.
    auto campo = [&](const char* c) { return produto ? produto->ParamByName(c).Value() : db::Value(); };
    // The weight unit comes first and the general unit of measure serves when it is empty, the
    // same choice the stock queries make with NVL.
    const std::string unidade =
        Texto(campo("CODIGO_UNIDADE_PESO")).empty() ? Texto(campo("CODIGO_UNIDADE_MEDIDA")) : Texto(campo("CODIGO_UNIDADE_PESO"));
    // 4: a new item takes the product's units and shipping mode.
    if (Inserindo() && codigo != Old_produto && Texto(Pedido("NOTA_DEVOLUCAO")).empty()) {
      // Runs for a new item with a changed code and no return invoice, so passing through the edit
      // again does not overwrite the unit or shipping mode the user chose meanwhile. Material of
      // type S and the simplified process ship by hand and lock the choice.
      const std::string tipoMaterial =
          Texto(BuscaCampo("TALVO_MAT.MATERIAL", "TIPO_MATERIAL", "CODIGO_MATERIAL", campo("CODIGO_MATERIAL")));
      TF_DigitacaoPedido* lista = Lista();
      if (tipoMaterial == "S" || (lista && lista->ProcessoSimplificadoExpedicaoManual)) {
        DezeziDBRadioGroup2->SetEnabled(false);
        PoeItem("MODO_EMBARQUE", db::Value("B"));
      } else {
        // Indirect exports ship by hand.
        PoeItem("MODO_EMBARQUE",
                db::Value(!ExportacaoIndireta() && Texto(campo("FORMA_EXPEDICAO_PADRAO")) == "L" ? "L" : "B"));
      }
      PoeItem("DESC_UNIDADE_PRODUTO",
              BuscaCampo("TALVO_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", db::Value(unidade)));
      // An empty unit type counts as U. So P gives P and QUILOS, while empty gives U and UNIDADE.
      const std::string tipo = Texto(campo("TIPO_UNIDADE_EXPEDICAO"));
      PoeItem("TIPO_UNIDADE_MEDIDA", db::Value(tipo.empty() ? std::string("U") : tipo));
      PoeItem("DESC_UNIDADE", db::Value(tipo == "P" ? "QUILOS" : "UNIDADE"));
      PoeItem("CODIGO_UNIDADE_MEDIDA", unidade.empty() ? db::Value() : db::Value(unidade));
    }
    // 5: the agent's product line.
    const double linha = Numero(campo("SEQUENCIAL_LINHA"));
    // Counts the agent's rows for this line. Unlike the price table check, a refusal here returns
    // instead of aborting, so the action that left the edit is not cancelled, but price, stock and
    // commission are not touched.
    if (Numero(Escalar("SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.LINHA_REPRESENTANTE L\n"
                       " WHERE L.CODIGO_REPRESENTANTE = :R AND L.SEQUENCIAL_LINHA = :L",
                       {{"R", Pedido("CODIGO_REPRESENTANTE")}, {"L", db::Value(linha)}})) == 0) {
      ui::MessageDlg("Este produto pertence a uma linha que não está liberada para o agente.\n"
                     "Verifique as preferências do cadastro do agente.",
                     ui::mtWarning, ui::mbOK);
      PoeItem("CODIGO_PRODUTO", db::Value());
      if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
      return;
    }
    // 6-7.
    if (codigo != Old_produto) {
      // Taken from the product when the code changes, so a setting the user altered for the same
      // product is kept.
      PoeItem("PERMITE_CARREGAR_PRODUCAO_DIA", campo("PERMITE_CARREGAR_PRODUCAO_DIA"));
      // Only slaughter products go to a destination market.
      const bool abate = Texto(campo("TIPO_CLASSIFICACAO")) == "CCO";
      pnlDestinoAbate->SetVisible(abate);
      if (!abate) {
        PoeItem("ID_DESTINO_ABATE", db::Value());
        PoeItem("DESCRICAO_DESTINO_ABATE", db::Value());
      }
    }
    PoeItem("NOME", BuscaCampo("TALVO_VEN.Produto", "Descricao", "Codigo_Produto", db::Value(codigo)));
    // 8: the latest block entry of the material.
    const db::Value bloqueio = Escalar(
        "SELECT /*PRG#270*/ H.TIPO FROM TALVO_MAT.HISTORICO_BLOQUEIO_MATERIAL H WHERE H.CODIGO_MATERIAL = :M\n"
        " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO_MATERIAL DESC LIMIT 1",
        {{"M", campo("CODIGO_MATERIAL")}});
    // The newest entry of the block history decides: B means blocked, and an unblocking entered
    // later lifts it. Abort comes before the price and stock steps.
    if (Texto(bloqueio) == "B") {
      GetApplication()->MessageBox("Não é possível realizar esta operação com um material bloqueado",
                                   "Material bloqueado", ui::MB_OK | ui::MB_ICONEXCLAMATION);
      if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
      ui::Abort();
    }
    // 9-11.
    pedido::Habilita(DBEdit5, DescontoLinha(linha) != 0);
    // Line and product key must be stored before the price is sought: BuscaPreco passes both to
    // the lookup, and AbreDisponibilidade uses the product key. In the other order they would
    // still work with the previous product.
    detalhe_->sequencial_linha = linha;
    sequencial_produto = Numero(campo("SEQUENCIAL_PRODUTO"));
    if (produto) AbreDisponibilidade();
    // 12: the unit price of the chosen product.
    TF_DigitacaoPedido* lista = Lista();
    // The user types the price when the table allows it and the order's condition does not have
    // CONDICAO_DESCONTO_ACRESCER at 1. DBEdit2Exit applies the same rule.
    const bool digitaPreco = AlteraPreco && Numero(Pedido("CONDICAO_DESCONTO_ACRESCER")) != 1;
    // With quantities negotiated per item, the price is fetched each time the code is left.
    // Otherwise a new item takes the table price unless the user types it. An existing item gets a
    // new price when the product changed, even if prices are typed, or when it has none and they
    // are not typed; so a stored price survives merely passing through the code.
    if (lista && lista->vQtdeNegociadaPorItem) {
      PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(codigo)));
    } else if (Inserindo()) {
      if (detalhe_->vExigeInfQtdeAuxiliar == 1) PoeItem("CODIGO_UNIDADE_MEDIDA", db::Value(unidade));
      if (!digitaPreco) PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(codigo)));
    } else if (codigo != Old_produto || (Item("VALOR_UNITARIO").IsNull() && !digitaPreco)) {
      PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(codigo)));
    }
    // The item's value follows the price just set (after a refused save the code is left again).
    if (EmEdicao()) Valor_Total();
  }
  // 13: commission, with an empty code too.
  Comissao();
  if (!codigo.empty()) {
    Estoque_Vendas(codigo);
    // 15: the client's product code of its latest other order with this product.
    if (detalhe_->vExigeInfPedidoCompraXML == 1 && Texto(Item("CODIGO_PRODUTO_CLIENTE")).empty()) {
      // Suggests the code this client used for the same product in its latest other order with the
      // company. It runs just when the order asks for these codes and the field is empty, so a
      // code already entered is not replaced.
      const db::Value anterior = Escalar(
          "SELECT /*PRG#270*/ IP.CODIGO_PRODUTO_CLIENTE FROM TALVO_VEN.ITEM_PEDIDO IP\n"
          "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
          " WHERE P.CODIGO_CLIENTE = :C AND P.CODIGO_EMPRESA = :E AND P.SEQUENCIAL_PEDIDO <> :PEDIDO\n"
          "   AND IP.SEQUENCIAL_PRODUTO = :PRODUTO AND IP.CODIGO_PRODUTO_CLIENTE IS NOT NULL\n"
          " ORDER BY P.SEQUENCIAL_PEDIDO DESC, IP.SEQUENCIAL_ITEM_PEDIDO DESC LIMIT 1",
          {{"C", Pedido("CODIGO_CLIENTE")}, {"E", Pedido("CODIGO_EMPRESA")}, {"PEDIDO", Pedido("SEQUENCIAL_PEDIDO")},
           {"PRODUTO", db::Value(sequencial_produto)}});
      if (!anterior.IsNull()) PoeItem("CODIGO_PRODUTO_CLIENTE", anterior);
    }
  }
  // 16-17.
  OfertaCampanha();
  HabilitaFormaExpedicao();
}

// Changing between units and kilos clears the quantity, since 10 units and 10 kilos are different
// amounts and the old number would be read in the new unit.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick(ui::Component*) {
  if (EmEdicao()) PoeItem("QUANTIDADE", db::Value());
}

// Brings the unit's description and the average in line with the type chosen. The average must be
// worked out again because its meaning turns round: average weight for units, number of units for
// kilos.
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(ui::Component*) {
  if (EmEdicao()) {
    MainTable->FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
    PoeItem("DESC_UNIDADE", db::Value(Texto(Item("TIPO_UNIDADE_MEDIDA")) == "U" ? "UNIDADE" : "QUILOS"));
    CalculaMedia();
  }
  const db::Value nome =
      BuscaCampo("TALVO_VEN.Produto", "Descricao", "Codigo_Produto", db::Value(pedido::Apara(Codigo_Produto->Text())));
  if (EmEdicao()) PoeItem("NOME", nome);
}

// Index 0 is the reader, which has no auxiliary quantity. With manual shipping the simplified
// process locks the choice, and otherwise the auxiliary quantity shows if the order asks for it.
void TF_DigitacaoPedidoDetalheProduto::DezeziDBRadioGroup2Click(ui::Component*) {
  TF_DigitacaoPedido* lista = Lista();
  if (DezeziDBRadioGroup2->ItemIndex() == 0) {
    pnlItemPedidoQtdeAuxiliar->SetVisible(false);
  } else if (lista && lista->ProcessoSimplificadoExpedicaoManual) {
    DezeziDBRadioGroup2->SetEnabled(false);
  } else if (detalhe_->vExigeInfQtdeAuxiliar == 1) {
    pnlItemPedidoQtdeAuxiliar->SetVisible(true);
  }
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
  TF_DigitacaoPedido* lista = Lista();
  // The simplified process wins before any permission is looked up.
  if (lista && lista->ProcessoSimplificadoExpedicaoManual) {
    DezeziDBRadioGroup2->SetEnabled(false);
    return;
  }
  // Only a new item chooses its shipping mode (an existing one keeps what the opening locked).
  DezeziDBRadioGroup2->SetEnabled(Inserindo() && PermiteAlterarFormaExpedicao());
}

// The company's lock comes first. When it is on, just users listed for that company may choose the
// mode, and the order's own flag is not consulted. When it is off, the order's flag decides, with
// 0 meaning allowed.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao() {
  const double bloqueiaEmpresa = Numero(Escalar(
      "SELECT /*PRG#270*/ MAX(NVL(BLOQUEIA_FORMA_EXPEDICAO, 0)) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
      {{"E", Pedido("CODIGO_EMPRESA")}}));
  if (bloqueiaEmpresa == 1)
    return Numero(Escalar("SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.USUARIO_FORMA_EXPEDICAO U\n"
                          " WHERE UPPER(U.USUARIO) = USER AND U.CODIGO_EMPRESA = :E",
                          {{"E", Pedido("CODIGO_EMPRESA")}})) > 0;
  return Numero(Pedido("BLOQUEIA_FORMA_EXPEDICAO")) == 0;
}

// --- price, commission, value -----------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double tabela) {
  // Reads the row directly so that a table that is not found can be told from one that forbids
  // changes: no row means the price may be typed. A table without a type also allows it, as NVL
  // turns the null from the LEFT JOIN into 1.
  auto st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#270*/ NVL(T.PERMITIR_ALTERAR_PRECO, 1) FROM TALVO_VEN.TABELA_PRECO P\n"
      "  LEFT JOIN TALVO_VEN.TIPO_TABELA T ON T.ID_TIPO_TABELA = P.ID_TIPO_TABELA\n"
      " WHERE P.SEQUENCIAL_TABELA_PRECO = :T");
  st.Bind("T", db::Value(tabela));
  if (!st.Step()) return true;
  return Numero(st.Column(0)) == 1;
}

// Checks the item's price table against the order in three steps: payment condition, blocking, and
// ownership by client or agent. Each failure shows its message and leaves by Abort, so a return is
// true and callers need not test it.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
  const db::Value numero = vMultiTabelaAppPedido && Q_TabelaPreco.Active() && !Q_TabelaPreco.IsEmpty()
                               ? Q_TabelaPreco.FieldByName("NUMERO_TABELA").Value()
                               : BuscaCampo("TALVO_VEN.TABELA_PRECO", "NUMERO_TABELA", "SEQUENCIAL_TABELA_PRECO",
                                            Item("SEQUENCIAL_TABELA_PRECO"));
  const db::Value condicao = Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO");
  // How the condition is checked depends on the table's type: CA needs it among the table's
  // conditions, CO needs a price item with it, and UN accepts any condition. A table of another
  // type matches none of the three and is refused.
  const double cabe = Numero(Escalar(
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :N AND (\n"
      "  (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM TALVO_VEN.TABELA_PRECO_CONDICAO C\n"
      "     WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = :CP))\n"
      "  OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PRECO I\n"
      "     WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :CP))\n"
      "  OR T.TIPO_PRECO = 'UN')",
      {{"N", numero}, {"CP", condicao}}));
  if (cabe == 0) {
    ui::MessageDlg("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço "
                   "informada neste Item !",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // The latest occurrence of the table gives its present situation, so an older block followed by
  // a release does not stop the item.
  const db::Value situacao = Escalar(
      "SELECT /*PRG#270*/ O.SITUACAO FROM TALVO_VEN.OCORRENCIA_TABELA_PRECO O\n"
      "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO\n"
      " WHERE T.NUMERO_TABELA = :N ORDER BY O.DATA DESC LIMIT 1",
      {{"N", numero}});
  if (Texto(situacao) == "B") {
    ui::MessageDlg("Não é possível realizar esta operação com uma Tabela Bloqueada!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  const bool descentralizada =
      ParametroVendaItem(Lista(), Pedido("CODIGO_EMPRESA"), "TABELA_PRECO_DESCENTRALIZADA") == 1;
  const std::string empresa = descentralizada ? " AND T.CODIGO_EMPRESA = :E" : "";
  // A client with price tables of its own is held to them; the agent's tables count just for
  // clients that have none. If the client has table 5 alone, the agent's table 8 is refused. When
  // price tables are kept per company, the table must also belong to the order's company.
  const double pertence = Numero(Escalar(
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.TABELA_PRECO T WHERE T.NUMERO_TABELA = :N" + empresa + " AND (\n"
      "  (EXISTS (SELECT 1 FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE R\n"
      "     WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND R.CODIGO_REPRESENTANTE = :REP)\n"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_TABELA_PRECO C WHERE C.CODIGO_CLIENTE = :CLI))\n"
      "  OR EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_TABELA_PRECO C\n"
      "     WHERE C.CODIGO_CLIENTE = :CLI AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO))",
      {{"N", numero}, {"E", Pedido("CODIGO_EMPRESA")}, {"REP", Pedido("CODIGO_REPRESENTANTE")},
       {"CLI", Pedido("CODIGO_CLIENTE")}}));
  if (pertence == 0) {
    ui::MessageDlg("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  return true;
}

// Moves the query to the chosen entry by counting rows, then clears the product, since it was
// accepted and priced under the former table. Choosing the same table again returns early and
// keeps the product.
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoChange(bool closeUp) {
  if (!Q_TabelaPreco.Active() || cmbTabelaPreco->ItemIndex() < 0) return;
  Q_TabelaPreco.First();
  for (int i = 0; i < cmbTabelaPreco->ItemIndex() && !Q_TabelaPreco.Eof(); ++i) Q_TabelaPreco.Next();
  const double chave = Numero(Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
  if (chave == vSequencialTabelaPreco) return;
  vSequencialTabelaPreco = chave;
  PoeItem("SEQUENCIAL_TABELA_PRECO", db::Value(chave));
  PoeItem("CODIGO_PRODUTO", db::Value());
  PoeItem("NOME", db::Value());
  // The working table is already the new one here. With the code just cleared, this call skips the
  // product checks and refreshes commission, campaign and shipping mode.
  if (closeUp) Codigo_ProdutoExit(Codigo_Produto);
  validaTabelaPrecoItem();
}

// Finds the unit price for the product in sequencial_produto and explains its origin in
// lb_descricao_preco. It also leaves the table price in v_preco_tabela. Callers store the returned
// price in the item themselves.
double TF_DigitacaoPedidoDetalheProduto::BuscaPreco(const std::string&) {
  lb_descricao_preco->SetCaption("");
  double media = 0;
  // Uses the average already on screen and works it out again when the label holds no positive
  // number. If there is still none, the factor stays 1 and the quantity passes through unchanged.
  if (!LeNumero(lbMedia->Caption(), media) || media <= 0) CalculaMedia();
  double a = 1;
  if (LeNumero(lbMedia->Caption(), media) && media > 0) a = media;
  TF_DigitacaoPedido* lista = Lista();
  double peso = 0, prevista = 0;
  if (lista && lista->vExibirQtdeNegociadaMixProduto) {
    // With the product mix the lookup goes by the negotiated quantity: the larger of the items'
    // total and the order's forecast. With items at 800 and a forecast of 1000 it uses 1000, and
    // the weight stays 0.
    const double itens = Numero(Item("TOTAL_QUANTIDADE_ITEM"));
    const double doPedido = Numero(Pedido("QUANTIDADE_PREVISTA"));
    prevista = itens > doPedido ? itens : doPedido;
  } else {
    // Otherwise it goes by weight. Ten units averaging 2.5 count as 25, while a quantity of 25
    // already in kilos is taken as it is.
    const double q = Numero(Item("QUANTIDADE"));
    peso = Texto(Item("TIPO_UNIDADE_MEDIDA")) != "P" ? q * a : q;
  }
  const db::Value empresa = lista && lista->Q_Empresa.Active() && !lista->Q_Empresa.IsEmpty()
                                ? lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()
                                : Pedido("CODIGO_EMPRESA");
  const TPrecoTabelaItem p = AbrePrecoTabelaItem(
      {db::Value(vSequencialTabelaPreco), db::Value(sequencial_produto), empresa, Pedido("CODIGO_CLIENTE"),
       Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO"), Pedido("DATA_EMISSAO"), db::Value(detalhe_->sequencial_linha),
       Pedido("SEQUENCIAL_REGIAO_VENDA"), Pedido("CODIGO_REPRESENTANTE"), Pedido("ID_ESPECIE_COBRANCA"),
       Pedido("ID_SECAO_COMERCIAL"), db::Value(peso), db::Value(prevista), Item("SEQUENCIAL_ITEM_PEDIDO"),
       Item("ID_CAMPANHA_FIFO")});
  // Rounding to four places comes before the tests against zero, so a tiny remainder such as
  // 0.00004 counts as no price of that kind.
  const double minimo = ArredondaCasas(4, p.PRECO_MINIMO), tabela = ArredondaCasas(4, p.PRECO_TABELA),
               liberado = ArredondaCasas(4, p.PRECO_LIBERADO), promocao = ArredondaCasas(4, p.PRECO_PROMOCAO),
               acordo = ArredondaCasas(4, p.PRECO_ACORDO);
  // A minimum price, when there is one, takes the place of the table price, both as the fallback
  // and in the text shown to the user.
  v_preco_tabela = minimo > 0 ? minimo : tabela;
  const std::string valorTabela = db::FormatFloat("###,###,##0.0000", v_preco_tabela);
  double preco = 0;
  // A released price ends the search at once. After it a commercial agreement beats a promotion,
  // which beats the table price. With table 12, promotion 10 and agreement 9 the result is 9; a
  // released price of 8 would give 8. The label follows the price chosen.
  if (liberado > 0) {
    lb_descricao_preco->SetCaption("(*Preço Liberado*) - Valor Tabela: " + valorTabela);
    return liberado;
  }
  if (promocao > 0) {
    lb_descricao_preco->SetCaption("(*Preço Promocional*) - Valor Tabela: " + valorTabela);
    preco = promocao;
  }
  if (preco == 0) {
    lb_descricao_preco->SetCaption("");
    preco = v_preco_tabela;
  }
  if (acordo > 0) {
    lb_descricao_preco->SetCaption("(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: " + valorTabela);
    return acordo;
  }
  return preco;
}

// Shows and fills the commission when the company lets items change it and the user may see it;
// otherwise it returns without touching the item. The permissions are opened on demand, because
// this also runs on leaving the product.
void TF_DigitacaoPedidoDetalheProduto::Comissao() {
  Q_Comissao.Close();
  Q_Comissao.ParamByName("CODIGO_EMPRESA").SetValue(Pedido("CODIGO_EMPRESA"));
  Q_Comissao.ParamByName("CODIGO_REPRESENTANTE").SetValue(Pedido("CODIGO_REPRESENTANTE"));
  Q_Comissao.Open();
  if (Q_Comissao.IsEmpty() || Numero(Q_Comissao.FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO").Value()) != 1) return;
  if (!Q_Parametro_Funcionario.Active()) Q_Parametro_Funcionario.Open();
  if (Q_Parametro_Funcionario.IsEmpty() ||
      Numero(Q_Parametro_Funcionario.FieldByName("PERMITE_VISUALIZAR_COMISSAO").Value()) != 1)
    return;
  const db::Value comissao =
      Escalar("SELECT TALVO_VEN.pkg_pedido.comissao(:PEDIDO, :PRODUTO, :TABELA) FROM DUAL",
              {{"PEDIDO", Pedido("SEQUENCIAL_PEDIDO")}, {"PRODUTO", db::Value(sequencial_produto)},
               {"TABELA", Item("SEQUENCIAL_TABELA_PRECO")}});
  // Stops when the commission is not taken from the order, the agent has a commission type whose
  // composition is not R, and the calculation still gave nothing: the setup then needs attention
  // before the item goes on.
  if (Numero(Q_Comissao.FieldByName("UTILIZA_COMISSAO_PEDIDO").Value()) == 0 &&
      !Q_Comissao.FieldByName("ID_TIPO_COMISSAO").IsNull() &&
      Texto(Q_Comissao.FieldByName("COMPOSICAO").Value()) != "R" && comissao.IsNull()) {
    ui::MessageDlg("Verifique a configuração do Tipo de Comissão do Agente: !", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  // A percentage already stored in an existing item is kept. The calculated one goes into
  // OldComissao in any case, and ValidaPermissaoUsuario uses it as the reference from then on.
  if (Inserindo() || Item("COMISSAO").IsNull()) PoeItem("COMISSAO", comissao);
  OldComissao = Numero(comissao);
  comissaoCalculada = true;
  DBEdit1->SetVisible(true);
  lbComissao->SetVisible(true);
}

// Compares the new percentage with the reference. Mode 1 refuses an increase and mode 0 a
// reduction; with a reference of 3, mode 1 refuses 3.5 and mode 0 refuses 2.5. A null mode allows
// both, which is why null is tested before the number. Users who may not see commissions pass, as
// the edit is not shown to them.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double novaComissao) {
  if (!Q_Parametro_Funcionario.Active()) Q_Parametro_Funcionario.Open();
  if (Q_Parametro_Funcionario.IsEmpty() ||
      Numero(Q_Parametro_Funcionario.FieldByName("PERMITE_VISUALIZAR_COMISSAO").Value()) != 1)
    return true;
  const db::Value modo = Q_Parametro_Funcionario.FieldByName("MODO_ALTERACAO_COMISSAO").Value();
  // Before a product check of this showing the item's own stored commission is the reference.
  const double referencia = comissaoCalculada ? OldComissao : Numero(detalhe_->Q_Item_Pedido.FieldByName("COMISSAO").OldValue());
  if (!modo.IsNull() && Numero(modo) == 1 && novaComissao > referencia) {
    ui::MessageDlg("Usuário não possui permissão para aumentar o percentual de comissão!", ui::mtInformation, ui::mbOK);
    return false;
  }
  if (!modo.IsNull() && Numero(modo) == 0 && novaComissao < referencia) {
    ui::MessageDlg("Usuário não possui permissão para reduzir o percentual de comissão!", ui::mtInformation, ui::mbOK);
    return false;
  }
  return true;
}

// Sets the average shown beside the total and the members xPeso, MediaPeso and MediaQuantidade. A
// shipped item uses its real weights and units; any other is estimated from the product's weight.
// Valor_Total depends on xPeso, and BuscaPreco reads the label, so the caption is an input as well
// as a display.
void TF_DigitacaoPedidoDetalheProduto::CalculaMedia() {
  xPeso = MediaPeso = MediaQuantidade = 0;
  auto st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#270*/ NVL(SUM(QUANTIDADE_PESO), 0), NVL(SUM(QUANTIDADE_EXPEDIDO), 0) FROM TALVO_VEN.ITEM_PEDIDO\n"
      " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
  st.Bind("ITEM", Item("SEQUENCIAL_ITEM_PEDIDO"));
  const bool linha = st.Step();
  const double peso = linha ? Numero(st.Column(0)) : 0, unidades = linha ? Numero(st.Column(1)) : 0;
  xPeso = MediaPeso = peso;
  const bool unidade = Texto(Item("TIPO_UNIDADE_MEDIDA")) == "U";
  const bool quilo = Texto(Item("CODIGO_UNIDADE_MEDIDA")) == "KG";
  const double quantidade = Numero(Item("QUANTIDADE"));
  // Both totals must be nonzero, which also protects the division below. Items in units on a KG
  // price get the real average: 250 kilos over 100 units make xPeso 2.5. Items in kilos show the
  // number of units shipped instead.
  if (Numero(Item("EXPEDIDO_ITEM")) == 1 && peso != 0 && unidades != 0) {
    if (!unidade) {
      lbDescMedia->SetCaption("Unidade Média :");
      MediaQuantidade = unidades;
      lbMedia->SetCaption(db::FormatFloat(",0", MediaQuantidade));
    } else {
      lbDescMedia->SetCaption("Peso Médio :");
      if (quilo) {
        xPeso = peso / unidades;
        lbMedia->SetCaption(db::FormatFloat(",0.000", xPeso));
      } else {
        lbMedia->SetCaption("0,000");
      }
    }
    return;
  }
  double medio = Numero(BuscaCampo("TALVO_VEN.PRODUTO", "PESO_LIQUIDO", "SEQUENCIAL_PRODUTO", Item("SEQUENCIAL_PRODUTO")));
  TF_DigitacaoPedido* lista = Lista();
  if (ParametroVendaItem(lista, Pedido("CODIGO_EMPRESA"), "UTILIZA_ESTOQUE_RESERVADO") == 1) {
    // With reserved stock in use, the average weight of that stock replaces the product's net
    // weight, provided it is positive.
    const double reservado = Numero(Escalar(
        "SELECT TALVO_VEN.pkg_item_pedido.peso_medio(:P, :E, :D, :A) FROM DUAL",
        {{"P", Item("SEQUENCIAL_PRODUTO")}, {"E", Pedido("CODIGO_EMPRESA")}, {"D", db::Value(DataHoraServidor()), true},
         {"A", db::Value(Codigo_Almoxarifado)}}));
    if (reservado > 0) medio = reservado;
  }
  xPeso = medio;
  MediaPeso = medio * quantidade;
  if (!unidade) {
    lbDescMedia->SetCaption("Unidade Média :");
    // Without a weight or a quantity there is nothing to divide, and the count is 0.
    if (xPeso <= 0 || quantidade <= 0) {
      MediaQuantidade = 0;
    } else {
      // The quotient is cut to four places and then rounded to a whole number: 100 kilos at 2.5
      // make 40 units. A small quantity still counts as one unit, as with 1 kilo, where 0.4 rounds
      // to 0 and becomes 1.
      MediaQuantidade = static_cast<double>(ArredondaInteiro(TruncaCasas(4, quantidade / xPeso)));
      if (MediaQuantidade == 0) MediaQuantidade = 1;
    }
    lbMedia->SetCaption(db::FormatFloat(",0", MediaQuantidade));
  } else {
    lbDescMedia->SetCaption("Peso Médio :");
    lbMedia->SetCaption(quilo ? db::FormatFloat(",0.000", xPeso) : "0,000");
  }
}

// Stores the item's total from the current price, quantity and discount. CalculaMedia has to run
// first, because xPeso may still belong to an earlier product or quantity.
void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
  CalculaMedia();
  const double unitario = Numero(Item("VALOR_UNITARIO")), quantidade = Numero(Item("QUANTIDADE"));
  // An item counted in units but priced by the kilo is multiplied by its average weight: 10 units
  // of 2.5 at 8.00 make 200, and a discount of 5 percent leaves 190. In the other cases price
  // times quantity is enough.
  const bool porQuilo = Texto(Item("TIPO_UNIDADE_MEDIDA")) != "P" && Texto(Item("CODIGO_UNIDADE_MEDIDA")) == "KG";
  const double bruto = porQuilo ? unitario * quantidade * xPeso : unitario * quantidade;
  const double valor = bruto - Numero(Item("DESCONTO")) / 100 * bruto;
  // The total stays unrounded when the company's country code is 5860 and the order's table uses
  // the configured foreign currency; otherwise it is rounded to two places.
  const bool estrangeira = Numero(LeConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 &&
                           !Texto(LeConfiguracao("MOEDA_ESTRANGEIRA1")).empty() &&
                           Texto(BuscaCampo("TALVO_VEN.TABELA_PRECO", "CODIGO_INDICE", "SEQUENCIAL_TABELA_PRECO",
                                            Pedido("SEQUENCIAL_TABELA_PRECO"))) == Texto(LeConfiguracao("MOEDA_ESTRANGEIRA1"));
  PoeItem("VALOR_TOTAL", db::Value(estrangeira ? valor : ArredondaCasas(2, valor)));
}

// --- quantity, price, discount and commission edits -------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(ui::Component*) {
  vUnidadeMedida = Texto(Item("TIPO_UNIDADE_MEDIDA")) != "U" ? "KG" : "UN";
  if (pedido::Apara(Codigo_Produto->Text()).empty() && Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
  Old_quantidade = Numero(Item("QUANTIDADE"));
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(ui::Component*) {
  // Throws when the quantity falls below what was shipped, so nothing after it runs. The test is
  // skipped while the dialog is not visible.
  if (isVisible()) VerificaExpedicao();
  New_quantidade = Numero(Item("QUANTIDADE"));
  if (!EmEdicao() || New_quantidade == Old_quantidade) return;
  TF_DigitacaoPedido* lista = Lista();
  const bool digitaPreco = AlteraPreco && Numero(Pedido("CONDICAO_DESCONTO_ACRESCER")) != 1;
  const std::string codigo = Texto(Item("CODIGO_PRODUTO"));
  // Prices can depend on the quantity, so it may be fetched again: with quantities negotiated per
  // item, for a new item that uses the auxiliary quantity, or for an existing one still without a
  // price. The last two apply just when the user does not type the price.
  if (lista && lista->vQtdeNegociadaPorItem) PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(codigo)));
  else if (Inserindo() && detalhe_->vExigeInfQtdeAuxiliar == 1 && !digitaPreco)
    PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(codigo)));
  else if (!Inserindo() && !digitaPreco && Item("VALOR_UNITARIO").IsNull())
    PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(codigo)));
  // An item in a campaign gets its price from the lookup at each change of quantity, whichever
  // branch ran before.
  if (Numero(Item("ID_CAMPANHA_FIFO")) != 0) PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(codigo)));
  Valor_Total();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(ui::Component*) {
  if (!EmEdicao()) return;
  Valor_Total();
  TF_DigitacaoPedido* lista = Lista();
  // The price is the last edit when discount and commission are hidden, so leaving it completes
  // the item. If either shows, its own handler does that. Orders of origin BO are left for the
  // user to save.
  if ((lista && lista->origem == "BO") || DBEdit5->Visible() || DBEdit1->Visible()) return;
  // An item without price or quantity is not complete, and a visible export page still has data to
  // be filled in.
  if (Numero(Item("VALOR_UNITARIO")) <= 0 || Numero(Item("QUANTIDADE")) <= 0 || tsExportacao->TabVisible()) return;
  // AvancaProximoItem requires the code to be enabled, so it is opened first, as far as its search
  // button allows.
  if (!Codigo_Produto->Enabled()) Codigo_Produto->SetEnabled(B_Produto->Enabled());
  // An existing item is saved and the dialog closes; a new one is saved and the next begins.
  if (!Inserindo()) B_GravaClick(B_Grava);
  else AvancaProximoItem(true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit(ui::Component*) {
  if (!EmEdicao()) return;
  Valor_Total();
  // With the commission showing, the flow waits for DBEdit1Exit. Enabling the code meets the
  // condition in AvancaProximoItem, which still does nothing for an existing item.
  if (!DBEdit1->Visible() && Numero(Item("VALOR_UNITARIO")) > 0) {
    Codigo_Produto->SetEnabled(true);
    AvancaProximoItem(true);
  }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(ui::Component*) {
  if (!EmEdicao()) return;
  Valor_Total();
  Codigo_Produto->SetEnabled(true);
  AvancaProximoItem(true);
}

// --- stock, availability, shipped quantity, reservations --------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const std::string& codigo) {
  // Blanks both labels, so figures of a former product do not remain when the query finds nothing.
  auto limpa = [this] {
    lbEstoqueVolumes->SetCaption("");
    lbEstoqueQuantidade->SetCaption("");
  };
  if (!gbEstoqueVirtual->Visible()) return;
  Q_Estoque_venda.Close();
  Q_Estoque_venda.ParamByName("CODIGO_EMPRESA").SetAsString(db::FormatFloat("0", Numero(Pedido("CODIGO_EMPRESA"))));
  Q_Estoque_venda.ParamByName("CODIGO_ALMOXARIFADO").SetAsString(db::FormatFloat("0", Codigo_Almoxarifado));
  Q_Estoque_venda.ParamByName("CODIGO_PRODUTO").SetAsString(codigo);
  // Stock is asked for the shipping date, then the delivery date, then today. Dates are numbers of
  // days with the time as a fraction, so floor drops the hour: 45000.75 becomes 45000.
  db::Value embarque = Pedido("DATA_EMBARQUE");
  if (embarque.IsNull()) embarque = Pedido("DATA_ENTREGA");
  if (embarque.IsNull()) embarque = db::Value(std::floor(DataHoraServidor()));
  Q_Estoque_venda.ParamByName("DATA_EMBARQUE").SetAsDateTime(Numero(embarque));
  Q_Estoque_venda.Open();
  if (Q_Estoque_venda.IsEmpty()) return limpa();
  const std::string unidade = Texto(Q_Estoque_venda.FieldByName("UNIDADE_MEDIDA").Value());
  lbEstoqueVolumes->SetCaption(db::FormatFloat(",0.000", Numero(Q_Estoque_venda.FieldByName("DISPONIVEL_CAIXA").Value())));
  lbEstoqueQuantidade->SetCaption(
      db::FormatFloat(",0.000", Numero(Q_Estoque_venda.FieldByName("DISPONIVEL_PESO").Value())) + " " + unidade);
}

void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {
  Q_Disponibilidade.Close();
  Q_Disponibilidade.ParamByName("p_codigo_empresa").SetValue(Pedido("CODIGO_EMPRESA"));
  // The product key set on leaving the code comes first, and the item's own field serves when it
  // is not positive.
  Q_Disponibilidade.ParamByName("p_sequencial_produto").SetAsFloat(
      sequencial_produto > 0 ? sequencial_produto : Numero(Item("SEQUENCIAL_PRODUTO")));
  Q_Disponibilidade.ParamByName("p_sequencial_regiao_venda").SetValue(Pedido("SEQUENCIAL_REGIAO_VENDA"));
  Q_Disponibilidade.ParamByName("p_sequencial_setor_venda").SetValue(Pedido("SEQUENCIAL_SETOR_VENDA"));
  Q_Disponibilidade.ParamByName("p_data").SetAsDateTime(Numero(Pedido("DATA_EMISSAO")));
  Q_Disponibilidade.ParamByName("p_id_campanha_fifo").SetAsFloat(Numero(Item("ID_CAMPANHA_FIFO")));
  Q_Disponibilidade.Open();
  const bool linha = !Q_Disponibilidade.IsEmpty();
  // Without a row both labels are blanked, which differs from a quota of zero, shown as a number.
  lbDisponivelVolumes->SetCaption(
      linha ? db::FormatFloat(",0.000", Numero(Q_Disponibilidade.FieldByName("DISPONIVEL").Value())) : "");
  lbDisponivelQuantidade->SetCaption(
      linha ? db::FormatFloat(",0.000", Numero(Q_Disponibilidade.FieldByName("DISPONIVEL_PESO").Value())) + " " +
                  Texto(Q_Disponibilidade.FieldByName("UNIDADE_MEDIDA").Value())
            : "");
}

// Compares like with like: shipped units for an item in units, shipped weight for one in kilos. A
// quantity equal to the shipped one passes and a lower one throws; with 40 shipped, 40 is accepted
// and 39 is not. Orders of origin BO are exempt.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
  const bool unidade = Texto(Item("TIPO_UNIDADE_MEDIDA")) == "U";
  const double expedido = Numero(Escalar(
      std::string("SELECT /*PRG#270*/ NVL(SUM(") + (unidade ? "QUANTIDADE_EXPEDIDO" : "QUANTIDADE_PESO") +
          "), 0) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
      {{"ITEM", Item("SEQUENCIAL_ITEM_PEDIDO")}}));
  TF_DigitacaoPedido* lista = Lista();
  if (expedido > 0 && !(lista && lista->origem == "BO") && Numero(Item("QUANTIDADE")) < expedido)
    throw std::runtime_error("Este Item está Expedido. Somente quantidades maiores do que a expedida (" +
                             db::FormatFloat("###,###,##0.000", expedido) + ") serão aceitas.");
}

// Reloads both grids and the counters for the current item. It runs at opening and after each
// deletion, so the amount still to be reserved matches the rows shown.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
  const db::Value item = Item("SEQUENCIAL_ITEM_PEDIDO");
  for (db::Query* q : {&Q_ReservaPallet, &Q_ReservaCaixa, &Q_Reserva}) {
    q->Close();
    q->ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(item);
    if (q == &Q_ReservaPallet) q->ParamByName("SEQUENCIAL_PRODUTO").SetValue(Item("SEQUENCIAL_PRODUTO"));
    q->Open();
  }
  // Whole numbers are used, cutting the fraction: 10.7 counts as 10. With a quantity of 50 and 45
  // reserved the label shows 05. Once everything is reserved, or more than needed, it shows 0 and
  // not a negative number.
  const int64_t quantidade = static_cast<int64_t>(Numero(Item("QUANTIDADE")));
  const int64_t faltam = quantidade - static_cast<int64_t>(Numero(Q_Reserva.FieldByName("TOTAL_RESERVA").Value()));
  lbFaltam->SetCaption(faltam >= 1 ? db::FormatFloat("00", static_cast<double>(faltam)) : "0");
  lbTotalItem->SetCaption(db::FormatFloat("00", static_cast<double>(quantidade)));
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick(ui::Component*) {
  F_DigitacaoPedidoDetalheReservaCaixa = ui::Form::Create<TF_DigitacaoPedidoDetalheReservaCaixa>(this, this);
  // The destructor frees the form and clears the global pointer however the method ends, including
  // by an exception from opening the selection or from the modal loop.
  struct Libera {
    ~Libera() {
      ui::Free(F_DigitacaoPedidoDetalheReservaCaixa);
      F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
    }
  } libera;
  F_DigitacaoPedidoDetalheReservaCaixa->AbreSelecao(Numero(Item("SEQUENCIAL_PRODUTO")));
  F_DigitacaoPedidoDetalheReservaCaixa->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick(ui::Component*) {
  F_DigitacaoPedidoDetalheReservaPallet = ui::Form::Create<TF_DigitacaoPedidoDetalheReservaPallet>(this, this);
  // Same cleanup as for the box selection: the pallet form is released and its global pointer
  // reset on every way out.
  struct Libera {
    ~Libera() {
      ui::Free(F_DigitacaoPedidoDetalheReservaPallet);
      F_DigitacaoPedidoDetalheReservaPallet = nullptr;
    }
  } libera;
  F_DigitacaoPedidoDetalheReservaPallet->AbreSelecao(Numero(Item("SEQUENCIAL_PRODUTO")));
  F_DigitacaoPedidoDetalheReservaPallet->ShowModal();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick(ui::Component*) {
  // Nothing is deleted without a current row and the user's consent. The DELETE is then issued at
  // once, without waiting for the item to be saved, and the refresh puts the grids and counters
  // right.
  if (!Q_ReservaCaixa.Active() || Q_ReservaCaixa.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir a Caixa da reserva?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  DataModule_Library->Database1.Session().ExecuteWith(
      "DELETE FROM TALVO_VEN.ITEM_RESERVA_CAIXA WHERE ID_ITEM_RESERVA_CAIXA = :ID",
      {{"ID", Q_ReservaCaixa.FieldByName("ID_ITEM_RESERVA_CAIXA").Value()}});
  AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick(ui::Component*) {
  if (!Q_ReservaPallet.Active() || Q_ReservaPallet.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir o Pallet da reserva?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Removes the reservation row, not the pallet, and the pallet's quantity goes back to what is
  // still to be reserved.
  DataModule_Library->Database1.Session().ExecuteWith(
      "DELETE FROM TALVO_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET = :ID",
      {{"ID", Q_ReservaPallet.FieldByName("ID_ITEM_RESERVA_PALLET").Value()}});
  AtualizaDadosReserva();
}

// --- saving and leaving ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(ui::Component*) {
  // With no product in the edit or in the row there is nothing to save, so the button just returns
  // to the code.
  if (pedido::Apara(Codigo_Produto->Text()).empty() && Texto(Item("CODIGO_PRODUTO")).empty()) {
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    return;
  }
  // Can abort before anything is changed. The total is then brought up to date, so what is posted
  // matches the last values typed.
  validaQuantidadeExpIndireta();
  Codigo_Produto->SetEnabled(true);
  Valor_Total();
  if (Numero(Item("ID_CAMPANHA_FIFO")) <= 0) PnlItemPedidoCampanhaFIFO->SetVisible(false);
  try {
    ExecutaOnExit();
    Grava();  // post, apply, commit
    Novo();   // and the next item
  } catch (...) {
    // On failure the pending value of the item is undone on the parent screen, the stock is shown
    // again and Gravou is cleared so that another try is possible. The exception goes on to the
    // caller.
    detalhe_->DesfazValorPendenteItem();
    Estoque_Vendas(pedido::Apara(Codigo_Produto->Text()));
    Gravou = false;
    throw;
  }
  // After a successful save there is nothing left to undo. The quantity is reset, and
  // comissaoCalculada is cleared so the next item does not take this one's commission as its
  // reference. Abertura then prepares the new row and sets Gravou back to false.
  detalhe_->valorPendenteItem_ = 0;
  Gravou = true;
  Quantidade = 0;
  comissaoCalculada = false;
  Abertura();
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(ui::Component*) {
  // Moving the focus can make the current edit run its exit handler, and DBEdit3Exit may itself
  // save by calling this method. The Gravou test comes after it for that reason: if the item was
  // saved on the way, this outer call ends instead of saving twice.
  if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
  if (Gravou) return;
  if (Texto(Item("CODIGO_PRODUTO")).empty()) {
    ui::MessageDlg("Informe os dados antes de gravar !", ui::mtWarning, ui::mbOK);
    FocaEditAposMensagem();
    ui::Abort();
  }
  validaQuantidadeExpIndireta();
  Valor_Total();
  // Set before saving, so that a handler run by ExecutaOnExit that comes back to this method
  // returns at the test above. A failure clears it again below.
  Gravou = true;
  try {
    ExecutaOnExit();
    Grava();
  } catch (...) {
    detalhe_->DesfazValorPendenteItem();
    Estoque_Vendas(pedido::Apara(Codigo_Produto->Text()));
    Gravou = false;
    throw;
  }
  detalhe_->valorPendenteItem_ = 0;
  // Closing passes through FormClose, which checks the indirect export quantities once more.
  Close();
}

// Goes on just for a new item with product and price whose code edit is enabled. Callers enable
// the code beforehand, and may call this for an existing item, where it does nothing.
void TF_DigitacaoPedidoDetalheProduto::AvancaProximoItem(bool avanca) {
  if (avanca && !Item("VALOR_UNITARIO").IsNull() && !Texto(Item("CODIGO_PRODUTO")).empty() &&
      Codigo_Produto->Enabled() && Inserindo())
    B_NovoClick(B_Novo);
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(ui::Component* sender) { TDetailGridBase::B_SairClick(sender); }

void TF_DigitacaoPedidoDetalheProduto::FormClose(ui::Component* sender, ui::CloseAction& action) {
  // An abort from the check has already told the user why, so it is turned into a refusal to
  // close. Other exceptions are not caught here.
  try {
    validaQuantidadeExpIndireta();
  } catch (const ui::EAbort&) {
    action = ui::CloseAction::None;  // the screen stays until the references add up
    return;
  }
  TDetailGridBase::FormClose(sender, action);
  // The base class may also refuse to close. The steps below belong to a real exit and must not
  // run while the dialog stays open.
  if (action == ui::CloseAction::None) return;
  if (MainTable && MainTable->Active() && MainTable->FindField("QUANTIDADE"))
    MainTable->FieldByName("QUANTIDADE").DisplayFormat = "###,###,##0.000";
  detalhe_->inseriu = true;
  // Back on the order: the first of its header controls that can take the focus.
  for (ui::Control* c : {static_cast<ui::Control*>(detalhe_->DBEdit1), static_cast<ui::Control*>(detalhe_->dbEquipeVenda),
                         static_cast<ui::Control*>(detalhe_->Panel_AgenteCliente),
                         static_cast<ui::Control*>(detalhe_->PageControl1)})
    if (c && c->CanFocus()) {
      c->SetFocus();
      break;
    }
}
