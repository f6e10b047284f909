// The item detail's pages besides "Geral": the expedition criteria with the sales order and the
// slaughter destination, the billing criterion, the export data with the entry invoices an
// indirect export references, and the FIFO campaign panel of page "Geral".
#include <cmath>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

using pedido::Escalar;
using pedido::Numero;
using pedido::Texto;

namespace {

// AUTOMATICO is read through NVL, so an old row without the mark counts as 0 and can be changed or
// deleted by the user. Only the value 1 blocks the edit and delete buttons.
const char* const kCriterioExpedicao =
    "SELECT /*PRG#270*/ C.ID_CRITERIO_EXPEDICAO, C.SEQUENCIAL_ITEM_PEDIDO, C.DATA_INICIAL, C.DATA_FINAL,\n"
    "       C.QUANTIDADE, C.USUARIO_CRIACAO, NVL(C.AUTOMATICO, 0) AUTOMATICO, C.NUMERO_LOTE, C.CRITERIO\n"
    "  FROM TALVO_VEN.CRITERIO_EXPEDICAO C\n"
    " WHERE C.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
    " ORDER BY C.ID_CRITERIO_EXPEDICAO";
// Writes AUTOMATICO as a fixed 0: whatever is inserted through this page counts as entered by
// hand.
const char* const kInsereCriterio =
    "INSERT INTO TALVO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL,\n"
    "  DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO, AUTOMATICO, NUMERO_LOTE, CRITERIO)\n"
    "VALUES (:ID_CRITERIO_EXPEDICAO, :SEQUENCIAL_ITEM_PEDIDO, :DATA_INICIAL, :DATA_FINAL, :QUANTIDADE,\n"
    "  :USUARIO_CRIACAO, 0, :NUMERO_LOTE, :CRITERIO)";
// AUTOMATICO is left out on purpose of the columns, so an update cannot change how the row was
// created. The WHERE uses the OLD_ value of the key, which still finds the row if the key field
// itself was edited.
const char* const kModificaCriterio =
    "UPDATE TALVO_VEN.CRITERIO_EXPEDICAO SET ID_CRITERIO_EXPEDICAO = :ID_CRITERIO_EXPEDICAO,\n"
    "  SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL,\n"
    "  QUANTIDADE = :QUANTIDADE, USUARIO_CRIACAO = :USUARIO_CRIACAO, NUMERO_LOTE = :NUMERO_LOTE,\n"
    "  CRITERIO = :CRITERIO\n"
    " WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO";
const char* const kExcluiCriterio =
    "DELETE FROM TALVO_VEN.CRITERIO_EXPEDICAO WHERE ID_CRITERIO_EXPEDICAO = :OLD_ID_CRITERIO_EXPEDICAO";

// One row for each reference of the item, with the invoice and supplier joined for display. LEFT
// JOINs keep a reference listed even when its invoice or supplier is not found. QUANTIDADE is the
// total bought of the material on that invoice: two invoice items of 300 and 200 show 500, next to
// the quantity this order item exports.
const char* const kItemPedidoExportacao =
    "SELECT /*PRG#270*/ E.ID_ITEM_PEDIDO_EXPORTACAO, E.SEQUENCIAL_ITEM_PEDIDO, E.SEQUENCIAL_NOTA_ENTRADA,\n"
    "       E.CODIGO_MATERIAL, E.QUANTIDADE_EXPORTADA, E.NUMERO_RE, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE,\n"
    "       N.DATA_ENTRADA, F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR,\n"
    "       (SELECT SUM(IE.QUANTIDADE) FROM TALVO_MAT.ITEM_ENTRADA IE\n"
    "         WHERE IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
    "           AND IE.CODIGO_MATERIAL = E.CODIGO_MATERIAL) QUANTIDADE\n"
    "  FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
    "  LEFT JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO\n"
    " ORDER BY E.ID_ITEM_PEDIDO_EXPORTACAO";
// Only the columns of the reference itself are written. The invoice number, series, date and
// supplier in the query belong to joined tables and are read again when the query reopens.
const char* const kInsereExportacao =
    "INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,\n"
    "  SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE)\n"
    "VALUES (:ID_ITEM_PEDIDO_EXPORTACAO, :SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL,\n"
    "  :QUANTIDADE_EXPORTADA, :NUMERO_RE)";
const char* const kModificaExportacao =
    "UPDATE TALVO_VEN.ITEM_PEDIDO_EXPORTACAO SET SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO,\n"
    "  SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
    "  QUANTIDADE_EXPORTADA = :QUANTIDADE_EXPORTADA, NUMERO_RE = :NUMERO_RE\n"
    " WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO";
const char* const kExcluiExportacao =
    "DELETE FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = :OLD_ID_ITEM_PEDIDO_EXPORTACAO";

ui::Label* Rotulo(ui::Component* dono, const char* nome, const std::string& texto, QWidget* pai, int x, int y,
                  int w = 120) {
  auto* l = new ui::Label(dono, nome, pai);
  l->SetCaption(texto);
  l->SetBounds(x, y, w, 14);
  return l;
}

ui::SpeedButton* Botao(ui::Component* dono, const char* nome, const char* texto, QWidget* pai, int x, int y, int w,
                       const char* dica = "") {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption(texto);
  b->SetHint(dica);
  b->SetBounds(x, y, w, 22);
  return b;
}

ui::DBEdit* Edit(ui::Component* dono, const char* nome, QWidget* pai, db::DataSource* ds, const char* campo, int x,
                 int y, int w) {
  auto* e = new ui::DBEdit(dono, nome, pai);
  e->SetBounds(x, y, w, 21);
  e->SetField(ui::BindField(ds, campo));
  return e;
}

ui::DBText* Texto_(ui::Component* dono, const char* nome, QWidget* pai, db::DataSource* ds, const char* campo, int x,
                   int y, int w) {
  auto* t = new ui::DBText(dono, nome, pai);
  t->SetBounds(x, y, w, 16);
  t->SetField(ui::BindField(ds, campo));
  return t;
}

// F3 in an edit clicks its lookup button while the button is enabled.
void F3Clica(ui::Component* form, ui::DBEdit* e, ui::SpeedButton* b) {
  // The form and the button are captured by value as pointers, because the handler runs long after
  // this function has returned. Both must live as long as the edit does.
  e->OnKeyDown = [form, b](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !b->Enabled()) return;
    // Zeroing the key marks it as handled before the lookup opens.
    key = 0;
    ui::Dispatch(form, [b] { b->Click(); });
  };
}

}  // namespace

// --- building the pages ----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::MontaCriteriosFifo() {
  // Creates the controls first and connects their handlers at the end. The controls on DS_Item
  // edit the order item itself, while the grid shows the separate criteria rows of
  // DS_CriterioExpedicao. The two radio buttons are not bound to a field:
  // Q_CriterioExpedicaoBeforePost reads them to decide the type stored in a new or changed row.
  QWidget* p = tsCriterioExpedicao;
  ckPermiteCarregarProducaoDia = new ui::DBCheckBox(this, "ckPermiteCarregarProducaoDia", p);
  ckPermiteCarregarProducaoDia->SetCaption("Permite Carregar Produção Dia");
  ckPermiteCarregarProducaoDia->SetBounds(8, 6, 300, 20);
  ckPermiteCarregarProducaoDia->SetField(ui::BindField(&DS_Item, "PERMITE_CARREGAR_PRODUCAO_DIA"));
  pnlDesativarValidacao = new ui::Panel(this, "pnlDesativarValidacao", p);
  pnlDesativarValidacao->SetBevelOuter(ui::BevelKind::None);
  pnlDesativarValidacao->SetBounds(8, 28, 330, 24);
  ckDesativarContrato = new ui::DBCheckBox(this, "ckDesativarContrato", pnlDesativarValidacao);
  ckDesativarContrato->SetCaption("Desativar Validação da Ordem de Venda");
  ckDesativarContrato->SetBounds(0, 2, 320, 20);
  ckDesativarContrato->SetField(ui::BindField(&DS_Item, "DESATIVAR_CONTRATO"));
  Rotulo(this, "lbOrdemVenda", "Ordem de Venda", p, 8, 56);
  edtOrdemVenda = Edit(this, "edtOrdemVenda", p, &DS_Item, "ID_ORDEM_VENDA", 8, 72, 70);
  btnOrdemVenda = Botao(this, "btnOrdemVenda", "...", p, 80, 72, 23, "Pesquisar (F3)");
  txtOrdemVenda = Texto_(this, "txtOrdemVenda", p, &DS_Item, "DESC_ORDEM_VENDA", 108, 75, 240);
  pnlDestinoAbate = new ui::Panel(this, "pnlDestinoAbate", p);
  pnlDestinoAbate->SetBevelOuter(ui::BevelKind::None);
  pnlDestinoAbate->SetBounds(8, 98, 350, 44);
  Rotulo(this, "lbDestinoAbate", "Mercado Destino", pnlDestinoAbate, 0, 2);
  edtDestinoAbate = Edit(this, "edtDestinoAbate", pnlDestinoAbate, &DS_Item, "ID_DESTINO_ABATE", 0, 18, 70);
  btnDestinoAbate = Botao(this, "btnDestinoAbate", "...", pnlDestinoAbate, 72, 18, 23, "Pesquisar (F3)");
  txtDestinoAbate = Texto_(this, "txtDestinoAbate", pnlDestinoAbate, &DS_Item, "DESCRICAO_DESTINO_ABATE", 100, 21, 240);

  gbCriterio = new ui::GroupBox(this, "gbCriterio", p);
  gbCriterio->SetCaption(" FIFO / FEFO ");
  gbCriterio->SetBounds(364, 2, 380, 146);
  Rotulo(this, "lbCriterio", "Critério", gbCriterio, 8, 18, 50);
  RBDataProducao = new ui::RadioButton(this, "RBDataProducao", gbCriterio);
  RBDataProducao->SetCaption("Data de Produção");
  RBDataProducao->SetBounds(60, 16, 130, 18);
  RbDataValidade = new ui::RadioButton(this, "RbDataValidade", gbCriterio);
  RbDataValidade->SetCaption("Data de Validade");
  RbDataValidade->SetBounds(194, 16, 130, 18);
  // Checked while the radio buttons have no OnClick yet. AjustaColunasCriterio finds the grid
  // columns by name, and those are only created further down.
  RBDataProducao->SetChecked(true);
  btnIncluiCriterio = Botao(this, "btnIncluiCriterio", "+", gbCriterio, 346, 40, 26, "Inclui Itens Pedido");
  btnAlteraCriterio = Botao(this, "btnAlteraCriterio", "✎", gbCriterio, 346, 66, 26, "Altera Itens Pedido");
  btnExcluiCriterio = Botao(this, "btnExcluiCriterio", "−", gbCriterio, 346, 92, 26, "Exclui Itens Pedido");
  grdCriterio = new ui::GridTableView(this, "grdCriterio", gbCriterio);
  grdCriterio->SetBounds(8, 40, 334, 98);
  grdCriterio->SetDataSource(&DS_CriterioExpedicao);
  // Each column is named "grdCriterio" plus its field, such as grdCriterioDATA_INICIAL.
  // AjustaColunasCriterio looks the columns up by exactly these names, so a field renamed here
  // must be renamed there too.
  for (auto [campo, titulo, largura] : {std::tuple{"DATA_INICIAL", "Data Inicial", 100},
                                        {"DATA_FINAL", "Data Final", 100}, {"QUANTIDADE", "Quantidade", 100}}) {
    auto* c = new ui::GridColumn(this, std::string("grdCriterio") + campo, grdCriterio, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }

  btnIncluiCriterio->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnIncluiCriterioClick);
  btnAlteraCriterio->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnAlteraCriterioClick);
  btnExcluiCriterio->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiCriterioClick);
  // A double click takes the same path as the edit button, including its refusal of automatic
  // criteria.
  grdCriterio->OnDblClick = [this](ui::Component*) {
    ui::Dispatch(this, [this] { btnAlteraCriterioClick(btnAlteraCriterio); });
  };
  RBDataProducao->OnClick = [this](ui::Component*) { AjustaColunasCriterio(); };
  RbDataValidade->OnClick = [this](ui::Component*) { AjustaColunasCriterio(); };
  ckDesativarContrato->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::ckDesativarContratoClick);
  btnOrdemVenda->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnOrdemVendaClick);
  edtOrdemVenda->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::edtOrdemVendaExit);
  F3Clica(this, edtOrdemVenda, btnOrdemVenda);
  btnDestinoAbate->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick);
  edtDestinoAbate->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::edtDestinoAbateExit);
  F3Clica(this, edtDestinoAbate, btnDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::MontaCriterioFaturamento() {
  // Binds the billing fields of the order item. Product and unit each have an edit, a lookup
  // button and a description; the lookup ends by calling the edit's exit handler, so typed and
  // picked codes get the same treatment.
  QWidget* p = tsCriterioFaturamento;
  Rotulo(this, "lbProdutoFaturamento", "Produto Faturamento", p, 8, 8, 160);
  DBEdit4 = Edit(this, "DBEdit4", p, &DS_Item, "CODIGO_PRODUTO_FATURAMENTO", 8, 24, 90);
  b_DescFaturamento = Botao(this, "b_DescFaturamento", "...", p, 100, 24, 23, "Pesquisar (F3)");
  DBText6 = Texto_(this, "DBText6", p, &DS_Item, "NOME_PRODUTO_FATURAMENTO", 128, 27, 420);
  Rotulo(this, "lbUnidadeFaturamento", "Código Unidade Medida", p, 8, 52, 160);
  DBEdit6 = Edit(this, "DBEdit6", p, &DS_Item, "UNIDADE_MEDIDA_FATURAMENTO", 8, 68, 90);
  DBEdit6->SetCharCase(ui::CharCase::Upper);
  btnUnidade = Botao(this, "btnUnidade", "...", p, 100, 68, 23, "Pesquisar (F3)");
  DBText7 = Texto_(this, "DBText7", p, &DS_Item, "DESC_UNIDADE_MEDIDA_FAT", 128, 71, 300);
  Rotulo(this, "lbQuantidadeFaturamento", "Quantidade Faturamento", p, 8, 96, 160);
  DBEdit7 = Edit(this, "DBEdit7", p, &DS_Item, "QUANTIDADE_FATURAMENTO", 8, 112, 110);
  Rotulo(this, "lbValorUnitarioFaturamento", "Valor Unitário Faturamento", p, 140, 96, 170);
  DBEdit8 = Edit(this, "DBEdit8", p, &DS_Item, "VALOR_UNITARIO_FATURAMENTO", 140, 112, 110);
  Rotulo(this, "lbTotalFaturamento", "Total Pedido", p, 280, 96, 120);
  DBText8 = Texto_(this, "DBText8", p, &DS_Item, "VALOR_TOTAL_FATURAMENTO", 280, 115, 140);
  b_DescFaturamento->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick);
  DBEdit4->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit);
  F3Clica(this, DBEdit4, b_DescFaturamento);
  btnUnidade->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick);
  DBEdit6->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit);
  F3Clica(this, DBEdit6, btnUnidade);
  // Quantity and unit price share one handler, as the total depends on both and must follow
  // whichever was left last.
  DBEdit7->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::ValorFaturamentoExit);
  DBEdit8->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::ValorFaturamentoExit);
}

void TF_DigitacaoPedidoDetalheProduto::MontaExportacao() {
  // Builds the page and leaves it hidden; ConfiguraAbaExportacao decides for each order whether
  // the page and the references group appear.
  QWidget* p = tsExportacao;
  Rotulo(this, "lbProdutoExportacao", "Produto", p, 8, 8, 60);
  txtProdutoExportacao = Texto_(this, "txtProdutoExportacao", p, &DS_Item, "NOME", 70, 8, 400);
  Rotulo(this, "lbQuantidadeExportacaoTitulo", "Quantidade", p, 8, 30, 60);
  // These two labels are not bound to a field. PageControl1Change fills them, because the quantity
  // shown may have to be worked out from units and average weight.
  lbQuantidadeExportacao = Rotulo(this, "lbQuantidadeExportacao", "0", p, 70, 30, 100);
  lbUnidadeExportacao = Rotulo(this, "lbUnidadeExportacao", "Quilos", p, 174, 30, 80);
  Rotulo(this, "lbDrawnback", "Drawnback", p, 8, 52, 80);
  edtDrawnback = Edit(this, "edtDrawnback", p, &DS_Item, "NUMERO_DRAWNBACK", 8, 68, 160);
  gbNotaReferenciada = new ui::GroupBox(this, "gbNotaReferenciada", p);
  gbNotaReferenciada->SetCaption("Nota Entrada Referenciada (Exportação Indireta)");
  gbNotaReferenciada->SetBounds(8, 96, 736, 300);
  Panel5expindireta = new ui::Panel(this, "Panel5expindireta", gbNotaReferenciada);
  Panel5expindireta->SetBevelOuter(ui::BevelKind::None);
  Panel5expindireta->SetBounds(700, 18, 30, 90);
  btnIncluiNotaReferenciada =
      Botao(this, "btnIncluiNotaReferenciada", "+", Panel5expindireta, 2, 0, 26, "Inclui Nota Referenciada");
  btnAlteraNotaReferenciada = Botao(this, "btnAlteraNotaReferenciada", "✎", Panel5expindireta, 2, 26, 26,
                                    "Altera Nota Relacionada de exportação");
  btnExcluiNotaReferenciada = Botao(this, "btnExcluiNotaReferenciada", "−", Panel5expindireta, 2, 52, 26,
                                    "Exclui Nota Relacionada de Exportação");
  grdNotaReferenciada = new ui::GridTableView(this, "grdNotaReferenciada", gbNotaReferenciada);
  grdNotaReferenciada->SetBounds(8, 18, 688, 272);
  grdNotaReferenciada->SetDataSource(&DS_ItemPedidoExportacao);
  for (auto [campo, titulo, largura] :
       {std::tuple{"ESPECIE", "Espécie", 55}, {"SERIE", "Série", 45}, {"NOTA_ENTRADA", "Documento", 75},
        {"FORNECEDOR", "Fornecedor", 170}, {"DATA_ENTRADA", "Emissão", 75}, {"QUANTIDADE", "Qtd. Compra", 85},
        {"QUANTIDADE_EXPORTADA", "Qtd. Exportada", 90}, {"NUMERO_RE", "Nro. RE", 85}}) {
    auto* c = new ui::GridColumn(this, std::string("grdNotaReferenciada") + campo, grdNotaReferenciada, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
  // The footer adds up the exported quantity of the listed references, the figure that
  // validaQuantidadeExpIndireta compares with the item's quantity.
  grdNotaReferenciada->FooterSummaries = {{"QUANTIDADE_EXPORTADA", ui::SummaryKind::Sum, " ,0.000;- ,0.000"}};
  grdNotaReferenciada->SummariesChanged();
  btnIncluiNotaReferenciada->OnClick =
      ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnIncluiNotaReferenciadaClick);
  btnAlteraNotaReferenciada->OnClick =
      ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnAlteraNotaReferenciadaClick);
  btnExcluiNotaReferenciada->OnClick =
      ui::Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiNotaReferenciadaClick);
  gbNotaReferenciada->SetVisible(false);
  tsExportacao->SetTabVisible(false);
}

void TF_DigitacaoPedidoDetalheProduto::MontaConsultasPaginas() {
  // With cached updates a post stays in memory until the updates are applied, and each row then
  // goes through the insert, modify or delete statement set below.
  for (db::Query* q : {&Q_CriterioExpedicao, &Q_ItemPedidoExportacao}) {
    q->SetDatabase(&DataModule_Library->Database1);
    q->SetCachedUpdates(true);
  }
  Q_CriterioExpedicao.SQL().SetText(kCriterioExpedicao);
  UpdQ_CriterioExpedicao.InsertSQL.SetText(kInsereCriterio);
  UpdQ_CriterioExpedicao.ModifySQL.SetText(kModificaCriterio);
  UpdQ_CriterioExpedicao.DeleteSQL.SetText(kExcluiCriterio);
  Q_CriterioExpedicao.SetUpdateObject(&UpdQ_CriterioExpedicao);
  // A new criterion gets its key from the sequence and its link to the current item straight away.
  // GravaItemAntesDeFilho must therefore have run before, so the item row it points to is already
  // stored.
  Q_CriterioExpedicao.OnNewRecord = [this](db::DataSet& d) {
    d.FieldByName("ID_CRITERIO_EXPEDICAO").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_CRITERIO_EXPEDICAO"));
    d.FieldByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item("SEQUENCIAL_ITEM_PEDIDO"));
    d.FieldByName("AUTOMATICO").SetAsFloat(0);
  };
  Q_CriterioExpedicao.BeforePost = [this](db::DataSet& d) { Q_CriterioExpedicaoBeforePost(d); };
  // The formats are set after each opening, since AtualizaCriterios closes and reopens the query
  // every time the list is refreshed.
  Q_CriterioExpedicao.AfterOpen = [this](db::DataSet& d) {
    for (const char* c : {"DATA_INICIAL", "DATA_FINAL"}) d.FieldByName(c).DisplayFormat = "dd/mm/yyyy";
  };

  Q_ItemPedidoExportacao.SQL().SetText(kItemPedidoExportacao);
  UpdQ_ItemPedidoExportacao.InsertSQL.SetText(kInsereExportacao);
  UpdQ_ItemPedidoExportacao.ModifySQL.SetText(kModificaExportacao);
  UpdQ_ItemPedidoExportacao.DeleteSQL.SetText(kExcluiExportacao);
  Q_ItemPedidoExportacao.SetUpdateObject(&UpdQ_ItemPedidoExportacao);
  // As with the criteria, the key comes from a sequence and the row is tied to the current item.
  // The material is fixed at this moment from the item's product, and the balance query of the
  // invoice lookup later counts references by that material.
  Q_ItemPedidoExportacao.OnNewRecord = [this](db::DataSet& d) {
    d.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_ITEM_PEDIDO_EXPORTACAO"));
    d.FieldByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item("SEQUENCIAL_ITEM_PEDIDO"));
    d.FieldByName("CODIGO_MATERIAL")
        .SetValue(BuscaCampo("TALVO_VEN.PRODUTO", "CODIGO_MATERIAL", "SEQUENCIAL_PRODUTO", Item("SEQUENCIAL_PRODUTO")));
  };
  // Last check before a reference enters the cache: the registration number must not be blank and
  // the quantity must be above zero. Each failure shows a message, takes the user to the field and
  // stops the post.
  Q_ItemPedidoExportacao.BeforePost = [this](db::DataSet& d) {
    // The dialog exists only during a button call, so the pointer can be null here and is tested
    // before each use.
    auto* sub = F_DigitacaoPedidoDetalheProdutoExportacao;
    // Trimmed first, so a number made only of spaces is refused as well.
    if (pedido::Apara(Texto(d.FieldByName("NUMERO_RE").Value())).empty()) {
      ui::MessageDlg("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!",
                     ui::mtError, ui::mbOK);
      if (sub && sub->edtNumeroRE->CanFocus()) sub->edtNumeroRE->SetFocus();
      ui::Abort();
    }
    if (Numero(d.FieldByName("QUANTIDADE_EXPORTADA").Value()) <= 0) {
      ui::MessageDlg("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!", ui::mtError,
                     ui::mbOK);
      if (sub && sub->edtQuantidadeExportada->CanFocus()) sub->edtQuantidadeExportada->SetFocus();
      ui::Abort();
    }
  };
  Q_ItemPedidoExportacao.AfterOpen = [](db::DataSet& d) {
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_EXPORTADA"}) d.FieldByName(c).DisplayFormat = "###,###0.000";
  };
}

// Stores a pending item before one of its child rows is opened for editing. Criteria and
// references point to the item by its key and are saved on their own, so the item has to be in the
// database first. An item not being edited has nothing pending and is left alone.
void TF_DigitacaoPedidoDetalheProduto::GravaItemAntesDeFilho() {
  if (!EmEdicao()) return;
  Grava();  // post, apply, commit
  // Saving ends the edit state, so the item is put back into it and the user can go on changing
  // the page behind the dialog.
  detalhe_->Q_Item_Pedido.Edit();
}

// --- expedition criteria ---------------------------------------------------------------------------

double TF_DigitacaoPedidoDetalheProduto::UnidadesCriterio() {
  // The limit for the criteria quantities, counted in pieces of the product's composition. It
  // applies to items sold by unit; for the others it returns 0, and Q_CriterioExpedicaoBeforePost
  // leaves before comparing anything with it.
  if (Texto(Item("TIPO_UNIDADE_MEDIDA")) != "U") return 0;
  const double quantidade = Numero(Item("QUANTIDADE"));
  auto st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#270*/ COUNT(*), NVL(SUM(C.QUANTIDADE), 0) FROM TALVO_VEN.COMPOSICAO C\n"
      " WHERE C.SEQUENCIAL_PRODUTO = :PRODUTO");
  st.Bind("PRODUTO", Item("SEQUENCIAL_PRODUTO"));
  // A product without composition rows counts as one piece, so the limit is the item's own
  // quantity. Without this case the sum of nothing, 0, would multiply the limit down to 0.
  if (!st.Step() || Numero(st.Column(0)) == 0) return quantidade;
  // Example: 10 units of a product composed of 2 pieces of one part and 3 of another give 10 * 5 =
  // 50.
  return quantidade * Numero(st.Column(1));
}

// Reopens the criteria for the current item. The parameter is read only on opening, so the query
// is closed first; moving to another item without this call would leave the previous item's rows
// on screen.
void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterios() {
  Q_CriterioExpedicao.Close();
  Q_CriterioExpedicao.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item("SEQUENCIAL_ITEM_PEDIDO"));
  Q_CriterioExpedicao.Open();
}

// Brings the radio buttons into line with the rows loaded. While the item has criteria the type is
// locked and taken from the current row, so a further criterion cannot be entered with another
// date type. With no criteria the user may choose again.
void TF_DigitacaoPedidoDetalheProduto::AtualizaCriterioFifo() {
  if (!Q_CriterioExpedicao.Active() || Q_CriterioExpedicao.IsEmpty()) {
    RBDataProducao->SetEnabled(true);
    RbDataValidade->SetEnabled(true);
  } else {
    RBDataProducao->SetEnabled(false);
    RbDataValidade->SetEnabled(false);
    const std::string tipo = Texto(Q_CriterioExpedicao.FieldByName("CRITERIO").Value());
    // A row of type "L" checks neither button, which is how the rest of the page recognises a lot
    // criterion.
    RBDataProducao->SetChecked(tipo == "P");
    RbDataValidade->SetChecked(tipo == "V");
  }
  AjustaColunasCriterio();
}

// Dates and quantity are shown in turn: with a date type checked the two date columns appear,
// otherwise the quantity column does.
void TF_DigitacaoPedidoDetalheProduto::AjustaColunasCriterio() {
  const bool data = RBDataProducao->Checked() || RbDataValidade->Checked();
  Find<ui::GridColumn>("grdCriterioDATA_INICIAL")->SetVisible(data);
  Find<ui::GridColumn>("grdCriterioDATA_FINAL")->SetVisible(data);
  Find<ui::GridColumn>("grdCriterioQUANTIDADE")->SetVisible(!data);
}

namespace {

// The criteria dialog for one call of a criteria button, released however the call ends.
struct DialogoCriterio {
  // The dialog is kept in the global pointer rather than in the struct, because
  // Q_CriterioExpedicaoBeforePost reaches it from there while a save is running.
  explicit DialogoCriterio(TF_DigitacaoPedidoDetalheProduto* item) {
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao =
        ui::Form::Create<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(item, item);
  }
  ~DialogoCriterio() {
    // Freed first and cleared afterwards, so that a post made outside a button call finds null and
    // does not read the dates of a dialog that is gone.
    ui::Free(F_DigitacaoPedidoDetalheProdutoCriterioExpedicao);
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
  }
  TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* operator->() const {
    return F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
  }
};

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnIncluiCriterioClick(ui::Component*) {
  // Items in a FIFO campaign get their criteria by another route, so the button refuses them
  // before any dialog is created or the item is saved.
  if (Numero(Item("ID_CAMPANHA_FIFO")) != 0) {
    ui::MessageDlg("Para a campanha FIFO o critério de Expedição será incluido automaticamente!", ui::mtWarning,
                   ui::mbOK);
    ui::Abort();
  }
  DialogoCriterio dialogo(this);
  // Comes after the dialog is created and before the limit is worked out. If the save fails, the
  // exception still passes through the destructor of dialogo, which releases the form.
  GravaItemAntesDeFilho();
  // Tells Q_CriterioExpedicaoBeforePost that this is a new row: nothing has to be taken off the
  // stored total. The limit is set here too, because BeforePost only compares and does not work it
  // out.
  situacao_alteracao = 0;
  peso_anterior = 0;
  quantidade_pedido = UnidadesCriterio();
  dialogo->NovoRegistro(Q_CriterioExpedicao);
  // Reads the rows back from the database, so the grid shows what was stored; AtualizaCriterioFifo
  // then locks the type once a first criterion exists.
  AtualizaCriterios();
  AtualizaCriterioFifo();
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraCriterioClick(ui::Component*) {
  if (!Q_CriterioExpedicao.Active() || Q_CriterioExpedicao.IsEmpty()) return;
  // Criteria marked as automatic belong to the process that created them and are not edited by
  // hand.
  if (Numero(Q_CriterioExpedicao.FieldByName("AUTOMATICO").Value()) == 1) {
    ui::MessageDlg("Critério de Expedição incluido automaticamente, não será possível Alterar !", ui::mtWarning,
                   ui::mbOK);
    ui::Abort();
  }
  // The key is remembered before the item is saved, since the save may reopen the criteria and
  // leave the cursor on another row.
  const double chave = Numero(Q_CriterioExpedicao.FieldByName("ID_CRITERIO_EXPEDICAO").Value());
  DialogoCriterio dialogo(this);
  GravaItemAntesDeFilho();
  // The item's save may have reopened the criteria: back on the one chosen.
  if (!Q_CriterioExpedicao.Active()) AtualizaCriterios();
  Q_CriterioExpedicao.Locate("ID_CRITERIO_EXPEDICAO", db::Value(chave));
  // Read after Locate, so it belongs to the row about to be edited. BeforePost subtracts it from
  // the stored total, which still contains the row's old quantity.
  peso_anterior = std::trunc(Numero(Q_CriterioExpedicao.FieldByName("QUANTIDADE").Value()));
  // Marks the next post as a change; the insert button sets 0 for a new row.
  situacao_alteracao = 1;
  quantidade_pedido = UnidadesCriterio();
  dialogo->AlteraRegistro(Q_CriterioExpedicao);
  AtualizaCriterios();
  AtualizaCriterioFifo();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiCriterioClick(ui::Component*) {
  if (!Q_CriterioExpedicao.Active() || Q_CriterioExpedicao.IsEmpty()) return;
  if (Numero(Q_CriterioExpedicao.FieldByName("AUTOMATICO").Value()) == 1) {
    ui::MessageDlg("Critério de Expedição incluido automaticamente, não será possível Excluir !", ui::mtWarning,
                   ui::mbOK);
    ui::Abort();
  }
  DialogoCriterio dialogo(this);
  // Refreshes the list in a destructor, so it happens whether the deletion succeeds, is refused or
  // throws. It is declared after dialogo and therefore runs before the dialog is released.
  struct Depois {
    TF_DigitacaoPedidoDetalheProduto& t;
    ~Depois() {
      // Errors in the refresh are swallowed: an exception leaving a destructor, above all during
      // the unwinding of another one, would end the program.
      try {
        t.AtualizaCriterios();
        t.AtualizaCriterioFifo();
      } catch (...) {
      }
      // Placed after the try block, so it is set even when the refresh fails.
      t.criterio = 1;
    }
  } depois{*this};
  dialogo->ExcluiRegistro(Q_CriterioExpedicao, true, 0);
}

void TF_DigitacaoPedidoDetalheProduto::Q_CriterioExpedicaoBeforePost(db::DataSet& d) {
  // Completes and checks a criterion before it is posted. It records the user, takes the dates
  // from the dialog, blanks the fields that do not belong to the chosen type, stores the type, and
  // for items sold by unit refuses a total above quantidade_pedido. The buttons must have set
  // situacao_alteracao, peso_anterior and quantidade_pedido beforehand.
  d.FieldByName("USUARIO_CRIACAO").SetAsString(UsuarioAtual());
  // The dates are copied straight from the editors, with an empty editor stored as null. Without
  // an open dialog the row keeps the dates it already has.
  if (auto* dialogo = F_DigitacaoPedidoDetalheProdutoCriterioExpedicao) {
    d.FieldByName("DATA_INICIAL").SetValue(dialogo->edtDataInicial->IsEmpty() ? db::Value()
                                                                               : db::Value(dialogo->edtDataInicial->Date()));
    d.FieldByName("DATA_FINAL").SetValue(dialogo->edtDataFinal->IsEmpty() ? db::Value()
                                                                           : db::Value(dialogo->edtDataFinal->Date()));
  }
  // A criterion goes either by date or by lot. The fields of the other kind are cleared, so a lot
  // number or date typed before the type was settled does not reach the database.
  const bool data = RBDataProducao->Checked() || RbDataValidade->Checked();
  if (data) {
    d.FieldByName("NUMERO_LOTE").SetValue(db::Value());
  } else {
    d.FieldByName("DATA_INICIAL").SetValue(db::Value());
    d.FieldByName("DATA_FINAL").SetValue(db::Value());
  }
  // "P" is production date, "V" is expiry date and "L", with neither button checked, is lot.
  // AtualizaCriterioFifo reads these same letters back.
  d.FieldByName("CRITERIO").SetAsString(RBDataProducao->Checked() ? "P" : RbDataValidade->Checked() ? "V" : "L");
  if (Texto(Item("TIPO_UNIDADE_MEDIDA")) != "U") return;
  // The sum comes from the database and so holds the saved rows only; the row being posted is
  // still in memory and is added below.
  double total = Numero(Escalar(
      "SELECT /*PRG#270*/ NVL(SUM(C.QUANTIDADE), 0) FROM TALVO_VEN.CRITERIO_EXPEDICAO C\n"
      "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = C.SEQUENCIAL_ITEM_PEDIDO\n"
      " WHERE C.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND I.TIPO_UNIDADE_MEDIDA = 'U'",
      {{"ITEM", Item("SEQUENCIAL_ITEM_PEDIDO")}}));
  // Takes the edited row's old quantity out, so it is not counted twice. With a limit of 50 and
  // saved rows of 30 and 15, changing the 15 to 20 gives 45 - 15 + 20 = 50 and passes; changing it
  // to 21 gives 51 and is refused.
  if (situacao_alteracao == 1) total -= peso_anterior;
  total += Numero(d.FieldByName("QUANTIDADE").Value());
  if (total > quantidade_pedido) {
    ui::MessageDlg("Quantidade do critério(" + db::FormatNumber(total) +
                       ") deve ser menor ou igual a quantidade do Pedido(" + db::FormatNumber(quantidade_pedido) +
                       ")!!\n\nObs: Aqui é considerado a quantidade da composição do produto.",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
}

// --- sales order and slaughter destination ----------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::ckDesativarContratoClick(ui::Component*) {
  // For an item already shipped the handler does nothing, leaving the sales order controls in
  // whatever state they were set.
  if (Numero(Item("EXPEDIDO")) != 0) return;
  const bool desativa = ckDesativarContrato->Checked();
  for (ui::Control* c : {static_cast<ui::Control*>(edtOrdemVenda), static_cast<ui::Control*>(txtOrdemVenda),
                         static_cast<ui::Control*>(btnOrdemVenda)})
    c->SetEnabled(!desativa);
  edtOrdemVenda->SetColor(desativa ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
  // The order and its description are emptied only while the item is being edited, so a click
  // event that comes from merely showing a record does not change its data.
  if (desativa && EmEdicao()) {
    PoeItem("ID_ORDEM_VENDA", db::Value());
    PoeItem("DESC_ORDEM_VENDA", db::Value());
  }
}

void TF_DigitacaoPedidoDetalheProduto::btnOrdemVendaClick(ui::Component*) {
  if (edtOrdemVenda->CanFocus()) edtOrdemVenda->SetFocus();
  // Lists the sales orders that contain the item's product. The product number is written into the
  // text with format "0", which gives plain digits without thousands separators or decimals, as
  // SQL needs.
  const std::string sql =
      "SELECT /*PRG#270*/ O.SEQUENCIAL_ORDEM_VENDA \"Código\", O.DESCRICAO \"Descrição\"\n"
      "  FROM TALVO_VEN.ORDEM_VENDA O\n"
      " WHERE EXISTS (SELECT 1 FROM TALVO_VEN.ORDEM_VENDA_ITEM I WHERE I.SEQUENCIAL_ORDEM_VENDA = O.SEQUENCIAL_ORDEM_VENDA\n"
      "                  AND I.SEQUENCIAL_PRODUTO = " +
      db::FormatFloat("0", Numero(Item("SEQUENCIAL_PRODUTO"))) + ")\n ORDER BY 2";
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(sql, 1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  PoeItem("ID_ORDEM_VENDA", v);
  // Fills the description for the order just picked, as leaving the edit would.
  edtOrdemVendaExit(edtOrdemVenda);
}

void TF_DigitacaoPedidoDetalheProduto::edtOrdemVendaExit(ui::Component*) {
  // Outside edit state there is nothing to update, and leaving the field must not start a change
  // to the item.
  if (!EmEdicao()) return;
  const db::Value descricao =
      BuscaCampo("TALVO_VEN.ORDEM_VENDA", "DESCRICAO", "SEQUENCIAL_ORDEM_VENDA", Item("ID_ORDEM_VENDA"));
  // A code without a description is not refused here: the description becomes empty and the user
  // can go on, unlike the destination, which is checked strictly.
  PoeItem("DESC_ORDEM_VENDA", descricao.IsNull() ? db::Value("") : descricao);
}

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(ui::Component*) {
  if (edtDestinoAbate->CanFocus()) edtDestinoAbate->SetFocus();
  // Only active destinations are offered, and one whose ATIVO is null counts as active.
  // edtDestinoAbateExit applies the same condition, so what can be picked is also accepted.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG#270*/ D.ID_DESTINO_ABATE \"Código\", D.DESCRICAO \"Descrição\",\n"
                                "       D.SIGLA \"Sigla\" FROM TALVO_PEC.DESTINO_ABATE D WHERE NVL(D.ATIVO, 1) = 1\n"
                                " ORDER BY 2",
                                1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  PoeItem("ID_DESTINO_ABATE", v);
  edtDestinoAbateExit(edtDestinoAbate);
}

void TF_DigitacaoPedidoDetalheProduto::edtDestinoAbateExit(ui::Component*) {
  // The destination may be left blank, which just removes the description. An item that is not
  // being edited and has no description is not touched, so passing through the empty field does
  // not alter it.
  if (Item("ID_DESTINO_ABATE").IsNull()) {
    if (EmEdicao() || !Item("DESCRICAO_DESTINO_ABATE").IsNull()) PoeItem("DESCRICAO_DESTINO_ABATE", db::Value());
    return;
  }
  const db::Value descricao = BuscaCampo("TALVO_PEC.DESTINO_ABATE", "DESCRICAO", "ID_DESTINO_ABATE",
                                         Item("ID_DESTINO_ABATE"), "NVL(ATIVO,1) = 1 ");
  if (descricao.IsNull()) {
    ui::MessageDlg("Destino Abate não cadastrado ou inativo!", ui::mtWarning, ui::mbOK);
    // The refused code is removed before Abort, so an inactive or unknown destination does not
    // stay in the item.
    PoeItem("ID_DESTINO_ABATE", db::Value());
    ui::Abort();
  }
  PoeItem("DESCRICAO_DESTINO_ABATE", descricao);
}

// --- FIFO campaign -----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::OfertaCampanha() {
  // Shows the campaign panel only when the item's product has a campaign to offer. Without a
  // product code there is nothing to search for, and the panel is hidden without a query.
  if (pedido::Apara(Texto(Item("CODIGO_PRODUTO"))).empty()) {
    PnlItemPedidoCampanhaFIFO->SetVisible(false);
    return;
  }
  // A campaign counts when company, validity, representative, price list and product all match the
  // order and item. The dates are compared by day, both ends included: a campaign ending on the
  // 31st at 10:00 still covers an order issued on the 31st at 15:00. EXISTS keeps a campaign from
  // being counted more than once.
  const double campanhas = Numero(Escalar(
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.CAMPANHA_FIFO C\n"
      " WHERE C.CODIGO_EMPRESA = :EMPRESA\n"
      "   AND TRUNC(:DATA) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.CAMPANHA_FIFO_REPRESENTANTE R\n"
      "                 JOIN TALVO_FIN.REPRESENTANTE RE ON RE.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\n"
      "                 JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = RE.ID_ENTIDADE\n"
      "                WHERE R.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND E.CODIGO_ENTIDADE = :AGENTE)\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.CAMPANHA_FIFO_TABELA_PRECO T\n"
      "                 JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
      "                WHERE T.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND TP.NUMERO_TABELA = :TABELA)\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.CAMPANHA_FIFO_ITEM I JOIN TALVO_VEN.PRODUTO P\n"
      "                   ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
      "                WHERE I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND P.CODIGO_PRODUTO = :PRODUTO)",
      {{"EMPRESA", Pedido("CODIGO_EMPRESA")},
       {"DATA", Pedido("DATA_EMISSAO"), true},
       {"AGENTE", Pedido("CODIGO_ENTIDADE_REPRESENTANTE")},
       {"TABELA", Pedido("NUMERO_TABELA")},
       {"PRODUTO", db::Value(pedido::Apara(Texto(Item("CODIGO_PRODUTO"))))}}));
  if (campanhas > 0) {
    PnlItemPedidoCampanhaFIFO->SetVisible(true);
    if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
  } else {
    PnlItemPedidoCampanhaFIFO->SetVisible(false);
    // With no campaign on offer, one chosen earlier, for instance for another product, is reset to
    // 0. The test avoids writing to an item that had none.
    if (Numero(Item("ID_CAMPANHA_FIFO")) != 0) PoeItem("ID_CAMPANHA_FIFO", db::Value(0.0));
  }
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(ui::Component*) {
  if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
  TF_PesquisaGlobal5& pesquisa = PesquisaGlobal5(GetApplication());
  pesquisa.SetCaption("Pesquisa Campanha FIFO");
  // The search form is shared, so its caption is put back by a destructor, whatever way the search
  // ends; otherwise later searches would still be titled for campaigns.
  struct Titulo {
    TF_PesquisaGlobal5& p;
    ~Titulo() { p.SetCaption("Pesquisa"); }
  } titulo{pesquisa};
  // The order's company, product and issue date are bound, never written into the statement.
  const db::Value v = pesquisa.Open(
      "SELECT /*PRG#270*/ C.ID_CAMPANHA_FIFO \"Código\", C.DESCRICAO \"Descrição\",\n"
      "       C.DATA_VIGENCIA_INICIAL \"Vigência Inicial\", C.DATA_VIGENCIA_FINAL \"Vigência Final\"\n"
      "  FROM TALVO_VEN.CAMPANHA_FIFO C\n"
      " WHERE C.CODIGO_EMPRESA = :EMPRESA\n"
      "   AND TRUNC(:DATA_EMISSAO) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.CAMPANHA_FIFO_ITEM I\n"
      "                WHERE I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND I.SEQUENCIAL_PRODUTO = :PRODUTO)\n"
      " ORDER BY C.DATA_VIGENCIA_INICIAL DESC",
      1, 2, 1, pgWordSearch, "",
      {{"EMPRESA", Pedido("CODIGO_EMPRESA")},
       {"DATA_EMISSAO", Pedido("DATA_EMISSAO"), true},
       {"PRODUTO", db::Value(Numero(Item("SEQUENCIAL_PRODUTO")))}});
  if (v.IsNull()) return;
  PoeItem("ID_CAMPANHA_FIFO", v);
  // The picked campaign goes through the exit handler, which checks its validity, takes its price
  // and updates the total.
  edtI_CamanhaFIFOExit(edtI_CamanhaFIFO);
}

// True when the item's campaign belongs to the order's company, is valid on the issue date and
// includes the given product, the same three conditions the campaign search uses. The dates are
// compared by day, so the first and last days count.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const std::string& codigoProduto) {
  return Numero(Escalar(
             "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_VEN.CAMPANHA_FIFO C\n"
             " WHERE C.ID_CAMPANHA_FIFO = :CAMPANHA AND C.CODIGO_EMPRESA = :EMPRESA\n"
             "   AND TRUNC(:DATA) BETWEEN TRUNC(C.DATA_VIGENCIA_INICIAL) AND TRUNC(C.DATA_VIGENCIA_FINAL)\n"
             "   AND EXISTS (SELECT 1 FROM TALVO_VEN.CAMPANHA_FIFO_ITEM I JOIN TALVO_VEN.PRODUTO P\n"
             "                   ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
             "                WHERE I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO AND P.CODIGO_PRODUTO = :PRODUTO)",
             {{"CAMPANHA", Item("ID_CAMPANHA_FIFO")},
              {"EMPRESA", Pedido("CODIGO_EMPRESA")},
              {"DATA", Pedido("DATA_EMISSAO"), true},
              {"PRODUTO", db::Value(codigoProduto)}})) > 0;
}

// Applies the campaign left in the edit. One that exists and is valid sets the description, the
// unit price and the total; one that is not valid keeps the user in the field. Clearing the
// campaign removes its description. When no check aborts, the availability is opened again at the
// end.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(ui::Component*) {
  const double campanha = Numero(Item("ID_CAMPANHA_FIFO"));
  if (campanha != 0) {
    const db::Value descricao =
        BuscaCampo("TALVO_VEN.CAMPANHA_FIFO", "DESCRICAO", "ID_CAMPANHA_FIFO", db::Value(campanha));
    if (!descricao.IsNull()) {
      if (!CampanhaVigente(pedido::Apara(Texto(Item("CODIGO_PRODUTO"))))) {
        ui::MessageDlg("Data de vigência da campanha " + db::FormatNumber(campanha) +
                           " está fora da data de emissão deste pedido!",
                       ui::mtWarning, ui::mbOK);
        if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
        ui::Abort();
      }
      PoeItem("DESCRICAO_CAMPANHA", descricao);
      // The price is looked up again now that the item carries the campaign, and it is stored
      // before Valor_Total is called.
      PoeItem("VALOR_UNITARIO", db::Value(BuscaPreco(Texto(Item("CODIGO_PRODUTO")))));
      // Recalculates with the unit price set on the line above; called earlier it would work from
      // the previous price.
      Valor_Total();
    } else if (edtI_CamanhaFIFO->CanFocus()) {
      // A campaign that is not found is reported only when the edit can receive the focus, as the
      // user must be able to correct it there. Otherwise the method goes on without a message.
      ui::MessageDlg("Não foi localizado Campanha. Por favor verifique.", ui::mtWarning, ui::mbOK);
      PoeItem("DESCRICAO_CAMPANHA", db::Value());
      edtI_CamanhaFIFO->SetFocus();
      ui::Abort();
    }
  } else if (!Item("DESCRICAO_CAMPANHA").IsNull()) {
    PoeItem("DESCRICAO_CAMPANHA", db::Value());
  }
  // Needs both a product code and a product already identified; an item still being filled in
  // skips this step.
  if (!pedido::Apara(Texto(Item("CODIGO_PRODUTO"))).empty() && sequencial_produto > 0) AbreDisponibilidade();
}

// --- billing criterion -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(ui::Component*) {
  if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
  // The code is the second column of this list, so the first number passed is 2, where lookups
  // that list the code first pass 1. Changing the column order means changing these numbers.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG#270*/ P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Cod. Produto\"\n"
                                "  FROM TALVO_VEN.PRODUTO P ORDER BY P.DESCRICAO",
                                2, 1, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  PoeItem("CODIGO_PRODUTO_FATURAMENTO", v);
  DBEdit4Exit(DBEdit4);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(ui::Component*) {
  if (!EmEdicao()) return;
  const db::Value nome =
      BuscaCampo("TALVO_VEN.produto", "descricao", "codigo_produto", Item("CODIGO_PRODUTO_FATURAMENTO"));
  // An unknown product code gives an empty name rather than an error, so the blank name beside the
  // edit is the only sign that nothing was found.
  PoeItem("NOME_PRODUTO_FATURAMENTO", nome.IsNull() ? db::Value("") : nome);
}

namespace {

// The units the product may be billed in: the conversion units of its material.
const char* const kUnidadesFaturamento =
    "SELECT /*PRG#270*/ U.DESCRICAO \"Descrição\", U.CODIGO_UNIDADE_MEDIDA \"Código\"\n"
    "  FROM TALVO_MAT.UNIDADE_MEDIDA U\n"
    " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM TALVO_MAT.CONVERSAO_UNIDADE C\n"
    "   JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = C.CODIGO_MATERIAL WHERE P.CODIGO_PRODUTO = ";

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(ui::Component*) {
  std::string produto = pedido::Apara(Texto(Item("CODIGO_PRODUTO_FATURAMENTO")));
  // Billing may use a different product from the one ordered. When none is given, the units
  // allowed are those of the ordered product; DBEdit6Exit falls back the same way, so both judge
  // by the same product.
  if (produto.empty()) produto = pedido::Apara(Texto(Item("CODIGO_PRODUTO")));
  if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
  // The code goes into the lookup's text as a quoted literal of a stored product code.
  std::string literal = "'";
  // Each apostrophe is doubled, so it stays part of the text instead of closing it: a code of A'1
  // becomes 'A''1'.
  for (char c : produto) literal += c == '\'' ? std::string("''") : std::string(1, c);
  literal += "'";
  // kUnidadesFaturamento ends in the middle of its subquery, right after the equals sign. The
  // literal, the closing parenthesis and the ORDER BY added here complete the statement.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string(kUnidadesFaturamento) + literal + ")\n ORDER BY 1", 2, 1, 1, pgSingle, "");
  if (v.IsNull()) return;
  PoeItem("UNIDADE_MEDIDA_FATURAMENTO", v);
  DBEdit6Exit(DBEdit6);
}

// Checks the billing unit against the conversion units of the product's material and fills its
// description. A blank unit is accepted and only clears the description.
void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(ui::Component*) {
  std::string unidade = pedido::Apara(Texto(Item("UNIDADE_MEDIDA_FATURAMENTO")));
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for accented letters.
  for (char& c : unidade) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (unidade.empty()) {
    if (!Item("DESC_UNIDADE_MEDIDA_FAT").IsNull()) PoeItem("DESC_UNIDADE_MEDIDA_FAT", db::Value());
    return;
  }
  // Writes the trimmed, upper-case form back only when it differs, so " kg" becomes "KG" but an
  // unchanged unit does not mark the item as modified.
  if (unidade != Texto(Item("UNIDADE_MEDIDA_FATURAMENTO"))) PoeItem("UNIDADE_MEDIDA_FATURAMENTO", db::Value(unidade));
  std::string produto = pedido::Apara(Texto(Item("CODIGO_PRODUTO_FATURAMENTO")));
  if (produto.empty()) produto = pedido::Apara(Texto(Item("CODIGO_PRODUTO")));
  // MAX without GROUP BY always returns one row, with null when no unit matches. A single null
  // test therefore covers both an unknown unit and one that is missing from the product's
  // conversions.
  const db::Value descricao = Escalar(
      "SELECT /*PRG#270*/ MAX(U.DESCRICAO) FROM TALVO_MAT.UNIDADE_MEDIDA U\n"
      " WHERE U.CODIGO_UNIDADE_MEDIDA = :UNIDADE\n"
      "   AND U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM TALVO_MAT.CONVERSAO_UNIDADE C\n"
      "         JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = C.CODIGO_MATERIAL WHERE P.CODIGO_PRODUTO = :PRODUTO)",
      {{"UNIDADE", db::Value(unidade)}, {"PRODUTO", db::Value(produto)}});
  if (descricao.IsNull()) {
    ui::MessageDlg("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                   "unidade do cadastro de produto.",
                   ui::mtWarning, ui::mbOK);
    // The description is cleared so that it does not go on describing the unit that was there
    // before the refused one.
    PoeItem("DESC_UNIDADE_MEDIDA_FAT", db::Value());
    ui::Abort();
  }
  PoeItem("DESC_UNIDADE_MEDIDA_FAT", descricao);
}

// Works out the billing total when the quantity or unit price is left. If either is missing the
// total becomes null rather than 0, so an incomplete entry does not look like a free one. Example:
// 12 at 2.50 gives 30.
void TF_DigitacaoPedidoDetalheProduto::ValorFaturamentoExit(ui::Component*) {
  if (!EmEdicao()) return;
  const db::Value unitario = Item("VALOR_UNITARIO_FATURAMENTO"), quantidade = Item("QUANTIDADE_FATURAMENTO");
  PoeItem("VALOR_TOTAL_FATURAMENTO", unitario.IsNull() || quantidade.IsNull()
                                         ? db::Value()
                                         : db::Value(db::RoundSignificant(unitario.AsFloat() * quantidade.AsFloat())));
}

// --- export page and indirect-export references ---------------------------------------------------------

bool TF_DigitacaoPedidoDetalheProduto::ExportacaoIndireta() const {
  // The visibility set by ConfiguraAbaExportacao doubles as the state: both the page and the group
  // must show. Hiding either one for another reason would also turn off the check in
  // validaQuantidadeExpIndireta.
  return tsExportacao->TabVisible() && gbNotaReferenciada->Visible();
}

// Decides from the order's category which export parts appear. Everything is hidden first, so an
// early return cannot leave the page of a previous order on screen. Category operation "EXP" shows
// the page, and the indirect-export mark of 1 adds the referenced invoices.
void TF_DigitacaoPedidoDetalheProduto::ConfiguraAbaExportacao() {
  gbNotaReferenciada->SetVisible(false);
  tsExportacao->SetTabVisible(false);
  if (Numero(LeConfiguracao("UTILIZA_EXPORTACAO")) != 0) return;
  auto st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#270*/ C.SUB_OPERACAO, NVL(C.VENDA_EXPORTACAO_INDIRETA, 0) FROM TALVO_VEN.CATEGORIA_PEDIDO C\n"
      " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA");
  st.Bind("CATEGORIA", Pedido("SEQUENCIAL_CATEGORIA_PEDIDO"));
  if (!st.Step() || Texto(st.Column(0)) != "EXP") return;
  const bool indireta = Numero(st.Column(1)) == 1;
  tsExportacao->SetTabVisible(true);
  if (!indireta) return;
  gbNotaReferenciada->SetVisible(true);
  AbreNotasReferenciadas();
  // An indirect export is held to shipping mode "B". The value is changed only in edit state and
  // only when it differs, while the radio group is disabled in either case so the user cannot
  // choose another.
  if (EmEdicao() && Texto(Item("MODO_EMBARQUE")) != "B") PoeItem("MODO_EMBARQUE", db::Value("B"));
  DezeziDBRadioGroup2->SetEnabled(false);
}

// Loads the references of the current item. Closing first makes the new parameter value take
// effect, and reopening after a save also brings in the invoice data joined from other tables.
void TF_DigitacaoPedidoDetalheProduto::AbreNotasReferenciadas() {
  Q_ItemPedidoExportacao.Close();
  Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(Item("SEQUENCIAL_ITEM_PEDIDO"));
  Q_ItemPedidoExportacao.Open();
}

// Average weight used to turn units into kilos. The item's own value comes first, then the one
// stored for it in the database, then the product's net weight. Zero counts as not given: with 0
// in both item values and a net weight of 12.5 the result is 12.5, and 0 comes back when nothing
// is found.
double TF_DigitacaoPedidoDetalheProduto::PesoMedioItem() {
  const double proprio = Numero(Item("PESO_MEDIO_ESTOQUE"));
  if (proprio != 0) return proprio;
  auto st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#270*/ NVL(NULLIF(I.PESO_MEDIO_ESTOQUE, 0), NVL(P.PESO_LIQUIDO, 0))\n"
      "  FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
      " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM");
  st.Bind("ITEM", Item("SEQUENCIAL_ITEM_PEDIDO"));
  return st.Step() ? Numero(st.Column(0)) : 0;
}

// For an open order with indirect export, requires the exported quantities of the references to
// match the item's quantity exactly, and aborts with a message otherwise. References are read from
// the database, so only saved ones count.
void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta() {
  if (!ExportacaoIndireta() || Numero(Pedido("FECHADO")) != 0) return;
  const bool quilos = Texto(Item("TIPO_UNIDADE_MEDIDA")) == "P";
  // Both sides have to be in kilos. An item in kilos uses its quantity as it is; any other is
  // converted: 10 units at an average of 12.5 make 125.
  const double quantidade =
      quilos ? Numero(Item("QUANTIDADE")) : db::RoundSignificant(Numero(Item("QUANTIDADE_ITEM")) * PesoMedioItem());
  const double exportado = Numero(Escalar(
      "SELECT /*PRG#270*/ ROUND(NVL(SUM(E.QUANTIDADE_EXPORTADA), 0), 3) FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
      " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :ITEM",
      {{"ITEM", Item("SEQUENCIAL_ITEM_PEDIDO")}}));
  // Rounded before being compared with zero, as the subtraction of two decimals can leave a tiny
  // remainder. With 120 exported against 125 the difference is -5 and the message says "menor".
  const double diferenca = db::RoundSignificant(exportado - quantidade);
  if (diferenca == 0) return;
  ui::MessageDlg(std::string("Atenção! Na aba exportação, a quantidade informada que será exportada está ") +
                     (diferenca > 0 ? "maior" : "menor") +
                     " que a quantidade do item do Pedido! Quantidade exportada:" + db::FormatNumber(exportado) +
                     ", Quantidade do pedido:" + db::FormatNumber(quantidade) + ".  Por Favor verifique!",
                 ui::mtError, ui::mbOK);
  // Called before Abort, since nothing after Abort is meant to run.
  FocaEditAposMensagem();
  ui::Abort();
}

namespace {

// Holds the references dialog for the length of one button call, the same way DialogoCriterio does
// for the criteria. Creation fills the global pointer and destruction frees the form and clears
// it, also when a save aborts halfway.
struct SubFormExportacao {
  explicit SubFormExportacao(TF_DigitacaoPedidoDetalheProduto* item) {
    F_DigitacaoPedidoDetalheProdutoExportacao = ui::Form::Create<TF_DigitacaoPedidoDetalheProdutoExportacao>(item, item);
  }
  ~SubFormExportacao() {
    ui::Free(F_DigitacaoPedidoDetalheProdutoExportacao);
    F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;
  }
  TF_DigitacaoPedidoDetalheProdutoExportacao* operator->() const { return F_DigitacaoPedidoDetalheProdutoExportacao; }
};

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnIncluiNotaReferenciadaClick(ui::Component*) {
  SubFormExportacao sub(this);
  // The item must be stored before the new reference points to it.
  GravaItemAntesDeFilho();
  // The new record is added to this query, so it has to be open; the item's save, or a page not
  // yet shown, may have left it closed.
  if (!Q_ItemPedidoExportacao.Active()) AbreNotasReferenciadas();
  sub->NovoRegistro(Q_ItemPedidoExportacao);
  // Reads the list again, so the new row shows the purchased quantity, which is a column
  // calculated by the query and not something the dialog fills in.
  AbreNotasReferenciadas();
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraNotaReferenciadaClick(ui::Component*) {
  if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty()) return;
  // Kept before the item is saved; a reopened query starts on its first row, and Locate below
  // brings the cursor back to the reference the user chose.
  const db::Value chave = Q_ItemPedidoExportacao.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO").Value();
  SubFormExportacao sub(this);
  GravaItemAntesDeFilho();
  if (!Q_ItemPedidoExportacao.Active()) AbreNotasReferenciadas();
  Q_ItemPedidoExportacao.Locate("ID_ITEM_PEDIDO_EXPORTACAO", chave);
  sub->AlteraRegistro(Q_ItemPedidoExportacao);
  AbreNotasReferenciadas();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiNotaReferenciadaClick(ui::Component*) {
  // With the query closed or empty there is no row to delete, so no dialog is created.
  if (!Q_ItemPedidoExportacao.Active() || Q_ItemPedidoExportacao.IsEmpty()) return;
  SubFormExportacao sub(this);
  sub->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
  AbreNotasReferenciadas();
}

// Refreshes the quantity shown on the export page when the page changes. An item in kilos shows
// its quantity directly; any other shows units times average weight, so 10 units at 12.5 show
// 125.000.
void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(ui::Component*) {
  if (Texto(Item("TIPO_UNIDADE_MEDIDA")) == "P") {
    lbUnidadeExportacao->SetCaption("Quilos");
    lbQuantidadeExportacao->SetCaption(db::FormatFloat("###,###0.000", Numero(Item("QUANTIDADE"))));
    return;
  }
  double media = Numero(Item("PESO_MEDIO_ESTOQUE"));
  if (media == 0) {
    const std::string tipo = Texto(Item("TIPO_UNIDADE_MEDIDA"));
    // The item has no average weight of its own, so PesoMedioItem is about to read the stored row.
    // An existing item in edit is saved first, so that row is up to date; a new item is not saved
    // just because the user changed page.
    if ((tipo == "U" || tipo == "UN") && EmEdicao() && !Inserindo()) {
      GravaItemAntesDeFilho();
      // After the save the unit type is brought to "U", the form that UnidadesCriterio and the
      // criteria check test for.
      if (Texto(Item("TIPO_UNIDADE_MEDIDA")) != "U") PoeItem("TIPO_UNIDADE_MEDIDA", db::Value("U"));
    }
    media = PesoMedioItem();
  }
  lbUnidadeExportacao->SetCaption("Unidade");
  lbQuantidadeExportacao->SetCaption(db::FormatFloat("###,###0.000", Numero(Item("QUANTIDADE_ITEM")) * media));
}
