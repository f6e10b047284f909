/*
 * Shows one receivable title with its collection instructions, the returned items of its order and
 * the commission account of that order. The constructor only prepares four queries and the
 * controls; the data is loaded on show, through `Abre`, with keys taken from the callbacks in
 * `Origem`. `titulo_historico` decides where the order number comes from and what the two buttons
 * may do, so it and `Origem` must be set before the form is shown. The buttons lead to the title's
 * and the order's own screens, which are opened with their inputs switched off.
 */
#include "orders/U_AprovacaoTituloPagarDetalhe.h"

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/U_DevolucaoDigitacaoPedido.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"

namespace {

// Frees the held component when the scope ends, on an early return or an exception as well; null
// is skipped. A copy would free the same component twice, so keep one per component.
struct Libera {
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// Builds a read-only grid that fills its tab, with one column per pair of field name and title.
// The field name must match the query's column alias exactly, accents and spaces included, and is
// also appended to the grid's name to name the column: "GridConta" and "VALOR" give
// "GridContaVALOR".
ui::GridTableView* Grade(ui::Component* owner, const char* nome, ui::TabSheet* aba, db::DataSource* ds,
                         std::initializer_list<std::pair<const char*, const char*>> colunas) {
  auto* g = new ui::GridTableView(owner, nome, aba);
  g->SetAlign(ui::Align::Client);
  g->SetReadOnly(true);
  for (const auto& [campo, titulo] : colunas) {
    auto* c = new ui::GridColumn(owner, std::string(nome) + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(110);
  }
  g->SetDataSource(ds);
  return g;
}

}  // namespace

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(ui::Component* owner)
    : TF_Consult_Form(owner, "F_AprovacaoTituloPagarDetalhe") {
  SetCaption("Detalhes da Devolução");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(760, 460);
  for (db::Query* q : {&Q_Detalhes, &Q_Instrucao, &Q_Comissao, &Q_ContaCorrente})
    q->SetDatabase(&DataModule_Library->Database1);
  // A title can be linked to several orders, and the lowest number stands for them all: links to
  // 120 and 135 give 120, no link gives null. The invoice text is looked up with the same MIN, so
  // the two must be changed together. The left join keeps a title whose representative has no row,
  // and code 42 is shown as 00000042.
  Q_Detalhes.SQL().SetLines(
      {"SELECT /*PRG#5122*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,",
       "       (SELECT MIN(R.SEQUENCIAL_PEDIDO) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R",
       "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) SEQUENCIAL_PEDIDO,",
       "       LPAD(T.CODIGO_REPRESENTANTE, 8, '0') || ' - ' || RP.RAZAO_SOCIAL REPRESENTANTE,",
       "       SUBSTR(TALVO_VEN.NOTAS_PEDIDO((SELECT MIN(R.SEQUENCIAL_PEDIDO) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R",
       "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)), 1, 100) NOTA_SAIDA",
       "  FROM TALVO_FIN.TITULO_RECEBER T",
       "  LEFT JOIN TALVO_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE",
       " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"});
  // The instruction id breaks ties, so several instructions of one date keep a fixed order.
  Q_Instrucao.SQL().SetLines(
      {"SELECT /*PRG#5122*/ I.DATA, I.USUARIO_CRIACAO USUARIO, C.DESCRICAO, I.COMPLEMENTO,",
       "       SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO, I.SEQUENCIAL_REMESSA, I.SEQUENCIAL_RETORNO",
       "  FROM TALVO_FIN.INSTRUCAO_TITULO I",
       "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA C ON C.ID_INSTRUCAO_COBRANCA = I.ID_INSTRUCAO_COBRANCA",
       " WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
       " ORDER BY I.DATA, I.ID_INSTRUCAO_TITULO"});
  // The items a return granted an amount back on, with the reason and the kind spelled out.
  Q_Comissao.SQL().SetLines(
      {"SELECT /*PRG#5122*/ P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO \"Produto\", I.QUANTIDADE_DEVOLVIDA \"Qtd Devolvida\",",
       "       I.DESCONTO_DEVOLUCAO \"Desconto\", SUM(I.DESCONTO_DEVOLUCAO) OVER () DESCONTO_TOTAL,",
       "       M.DESCRICAO \"Motivo\",",
       "       NVL((SELECT SUM(C.VALOR_COMISSAO) FROM TALVO_FIN.CONTA_CORRENTE_AGENTE C",
       "             WHERE C.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND NVL(C.OPERACAO, 'D') = 'D'), 0) \"Desc. Comissão\",",
       "       CASE I.TIPO_DEVOLUCAO WHEN 'D' THEN 'Devolução' WHEN 'B' THEN 'Bonificação' WHEN 'Q' THEN 'Quebra de Peso'",
       "            WHEN 'R' THEN 'Refaturamento' WHEN 'O' THEN 'Abatimento Outra Venda' END \"Tipo Devolução\"",
       "  FROM TALVO_VEN.ITEM_PEDIDO I",
       "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
       "  LEFT JOIN TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = I.CODIGO_MOTIVO_DEVOLUCAO",
       " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(I.DESCONTO_DEVOLUCAO, 0) <> 0",
       " ORDER BY P.CODIGO_PRODUTO"});
  // The sums use OVER () without a partition, so every row repeats the totals of the whole result
  // and the footer can read them from whichever row is current. Credits of 30 and 20 with a debit
  // of 5 give VALOR_COMISSAO 50 and EXTORNO_COMISSAO 5 on all three rows. Without a debit the
  // latter is null, as its CASE has no ELSE. Mind the aliases: VALOR is the row's own commission,
  // VALOR_COMISSAO the total.
  Q_ContaCorrente.SQL().SetLines(
      {"SELECT /*PRG#5122*/ CASE WHEN C.OPERACAO = 'D' THEN 'D' ELSE 'C' END TIPO, C.DATA_CRIACAO, C.DATA_LIBERACAO DATA,",
       "       C.DOCUMENTO, C.VALOR_COMISSAO VALOR, C.VALOR_BASE, C.ALIQUOTA ALIQUOTA_COMISSAO,",
       "       SUM(CASE WHEN NVL(C.OPERACAO, 'C') <> 'D' THEN C.VALOR_BASE ELSE 0 END) OVER () VALOR_PEDIDO,",
       "       SUM(CASE WHEN NVL(C.OPERACAO, 'C') <> 'D' THEN C.VALOR_COMISSAO ELSE 0 END) OVER () VALOR_COMISSAO,",
       "       SUM(CASE WHEN C.OPERACAO = 'D' THEN C.VALOR_COMISSAO END) OVER () EXTORNO_COMISSAO",
       "  FROM TALVO_FIN.CONTA_CORRENTE_AGENTE C",
       " WHERE C.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
       " ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE"});
  // A name the result does not have is skipped silently, so renaming an alias in the SQL loses the
  // number format without an error.
  const auto formata = [](db::DataSet& ds, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
      if (db::Field* f = ds.FindField(c)) f->DisplayFormat = "##,###,##0.00";
  };
  // The format is set after each opening because `Abre` closes and reopens the queries. `formata`
  // is captured by value: the constructor has long returned when these run.
  Q_Comissao.AfterOpen = [formata](db::DataSet& ds) { formata(ds, {"Qtd Devolvida", "Desconto", "Desc. Comissão"}); };
  Q_ContaCorrente.AfterOpen = [formata](db::DataSet& ds) {
    formata(ds, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
  };

  auto* topo = new ui::Panel(this, "pnlCabecalho", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(52);
  lblPedido = new ui::Label(this, "lblPedido", topo, "Pedido:", QRect(8, 6, 360, 16));
  lblNota = new ui::Label(this, "lblNota", topo, "Nota Fiscal:", QRect(380, 6, 370, 16));
  lblTitulo = new ui::Label(this, "lblTitulo", topo, "Título:", QRect(8, 28, 360, 16));
  lblAgente = new ui::Label(this, "lblAgente", topo, "Agente:", QRect(380, 28, 370, 16));
  auto* rodape = new ui::Panel(this, "pnlTotais", this);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(28);
  // The three totals stay blank until `Abre` fills them from the commission account.
  lblTotalBase = new ui::Label(this, "lblTotalBase", rodape, "", QRect(8, 6, 240, 16));
  lblComissao = new ui::Label(this, "lblComissao", rodape, "", QRect(256, 6, 240, 16));
  lblExtorno = new ui::Label(this, "lblExtorno", rodape, "", QRect(504, 6, 250, 16));
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  TabInstrucoes = new ui::TabSheet(this, "TabInstrucoes", PageControl1);
  TabInstrucoes->SetCaption("Instruções");
  TabItens = new ui::TabSheet(this, "TabItens", PageControl1);
  TabItens->SetCaption("Itens Devolvidos");
  TabContaCorrente = new ui::TabSheet(this, "TabContaCorrente", PageControl1);
  TabContaCorrente->SetCaption("Conta Corrente");
  GridInstrucoes = Grade(this, "GridInstrucoes", TabInstrucoes, &DS_Instrucao,
                         {{"DATA", "Data"}, {"USUARIO", "Usuário"}, {"DESCRICAO", "Descrição"},
                          {"COMPLEMENTO", "Complemento"}, {"OBSERVACAO", "Observação"}});
  GridItens = Grade(this, "GridItens", TabItens, &DS_Comissao,
                    {{"Produto", "Produto"}, {"Qtd Devolvida", "Qtd Devolvida"}, {"Desconto", "Desconto"},
                     {"Motivo", "Motivo"}, {"Tipo Devolução", "Tipo Devolução"}});
  GridConta = Grade(this, "GridConta", TabContaCorrente, &DS_ContaCorrente,
                    {{"TIPO", "Tipo"}, {"DATA_CRIACAO", "Data Criação"}, {"DATA", "Data"}, {"DOCUMENTO", "Documento"},
                     {"VALOR", "Valor"}, {"VALOR_BASE", "Valor Base"}, {"ALIQUOTA_COMISSAO", "% Comissão"}});

  b_detalhe->SetCaption("&Título Receber");
  b_imprime->SetCaption("&Pedido");
  // Going by the captions, `b_detalhe` leads to the receivable title and `b_imprime` opens the
  // order; nothing is printed.
  b_detalhe->OnClick = ui::Handler(this, &TF_AprovacaoTituloPagarDetalhe::b_detalheClick);
  b_imprime->OnClick = ui::Handler(this, &TF_AprovacaoTituloPagarDetalhe::b_imprimeClick);
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  TituloReceber1 = new ui::MenuItem(this, "TituloReceber1");
  TituloReceber1->SetCaption("Título Receber");
  TituloReceber1->SetShortCut("Ctrl+T");
  // The menu item clicks the button instead of calling the handler, so both keep following
  // whatever `b_detalhe` has in OnClick.
  TituloReceber1->OnClick = [this](ui::Component*) { ui::Dispatch(this, [this] { b_detalhe->Click(); }); };
  PopupMenu1->Add(TituloReceber1);
  OnShow = ui::Handler(this, &TF_AprovacaoTituloPagarDetalhe::FormShow);
}

// Reloads the whole screen: the title keys the header and the instructions, the order keys the
// returned items and the commission account. It can be called again at will, since each query is
// closed before its parameter changes. The order in the header is the one Q_Detalhes finds for the
// title, not the `pedido` argument.
void TF_AprovacaoTituloPagarDetalhe::Abre(double titulo, double pedido) {
  Q_Detalhes.Close();
  Q_Detalhes.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(titulo);
  Q_Detalhes.Open();
  Q_Instrucao.Close();
  Q_Instrucao.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(titulo);
  Q_Instrucao.Open();
  for (db::Query* q : {&Q_Comissao, &Q_ContaCorrente}) {
    q->Close();
    q->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q->Open();
  }
  // Without a row there is no field value to read, so the label keeps just its prefix, as in
  // "Agente: ".
  const auto texto = [this](const char* c) {
    return Q_Detalhes.IsEmpty() ? std::string() : Q_Detalhes.FieldByName(c).DisplayText();
  };
  lblPedido->SetCaption("Pedido: " + texto("SEQUENCIAL_PEDIDO"));
  lblNota->SetCaption("Nota Fiscal: " + texto("NOTA_SAIDA"));
  lblTitulo->SetCaption("Título: " + texto("NUMERO_TITULO"));
  lblAgente->SetCaption("Agente: " + texto("REPRESENTANTE"));
  // Reads the window totals, which are equal on all rows; an order without commission entries
  // leaves the footer with prefixes only.
  const auto total = [this](const char* c) {
    return Q_ContaCorrente.IsEmpty() ? std::string() : Q_ContaCorrente.FieldByName(c).DisplayText();
  };
  lblTotalBase->SetCaption("Total Valor Base: " + total("VALOR_PEDIDO"));
  lblComissao->SetCaption("Comissão: " + total("VALOR_COMISSAO"));
  lblExtorno->SetCaption("Extorno Comissão: " + total("EXTORNO_COMISSAO"));
}

void TF_AprovacaoTituloPagarDetalhe::FormShow(ui::Component* sender) {
  TF_Consult_Form::FormShow(sender);
  // A callback that was not set counts as key 0.
  const double titulo = Origem.TituloAtual ? Origem.TituloAtual() : 0;
  if (titulo_historico) {
    Abre(titulo, Origem.PedidoHistorico ? Origem.PedidoHistorico() : 0);
  } else {
    // Two passes, because the order is known only once Q_Detalhes is open. For title 900 linked to
    // orders 120 and 135, the first pass loads the header with order 0, then 120 is read from it
    // and the second pass loads that order's items and account. The argument is evaluated before
    // the call, so the field is read before `Abre` closes the query.
    Abre(titulo, 0);
    Abre(titulo, Q_Detalhes.IsEmpty() ? 0 : Q_Detalhes.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
  }
  b_imprime->SetEnabled(!titulo_historico);
  PageControl1->SetActivePage(TabInstrucoes);
}

// For a current title the opener shows it through its callback, and without one the click does
// nothing. For a historical title a title list is created here just to feed its detail screen with
// the one record.
void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(ui::Component*) {
  if (!titulo_historico) {
    if (Origem.VisualizaTituloReceber) Origem.VisualizaTituloReceber();
    return;
  }
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(this);
  Libera libera{lista};
  lista->Q_Titulo_Receber.Close();
  lista->Q_Titulo_Receber.ParamByName("EMPRESA").SetAsFloat(static_cast<double>(EmpresaAtual()));
  lista->Q_Titulo_Receber.ParamByName("CHAVE").SetAsFloat(Origem.TituloAtual ? Origem.TituloAtual() : 0);
  // All three state filters are switched on because the state of the title is not known here.
  for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) lista->Q_Titulo_Receber.ParamByName(p).SetAsString("S");
  lista->Q_Titulo_Receber.Open();
  // The list must come with its detail form already created, since it is used right away.
  TF_Titulo_Receber_Novo_Detalhe* d = lista->Detalhe;
  // Looked at only: every input off but "&Sair".
  for (ui::Component* c : d->Components())
    if (auto* controle = dynamic_cast<ui::Control*>(c)) controle->SetEnabled(false);
  // A control stays unusable while a panel around it is disabled, so the bars are enabled again
  // along with the exit button. The other buttons on them stay off, as the loop above disabled
  // each one itself.
  for (ui::Control* c : std::initializer_list<ui::Control*>{d->Panel_ToolBar, d->Panel_TopToolBar, d->ToolBar1, d->B_Sair})
    if (c) c->SetEnabled(true);
  d->Novo1->Visible = false;
  d->Grava1->Visible = false;
  d->b_parcela->SetVisible(false);
  d->DezeziDBRadioGroup1->SetEnabled(false);  // the origin is only shown
  d->b_del_instrucao->SetEnabled(false);
  // Shown without an edit: nothing of the title can change, so closing asks nothing.
  d->ConsultaRegistro(lista->Q_Titulo_Receber);
}

// Opens the order of the header, or key 0 when the title was not found. The assistant form is
// created for its Q_Pedido, which supplies the record to the order screen.
void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(ui::Component*) {
  const double pedido = Q_Detalhes.IsEmpty() ? 0 : Q_Detalhes.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
  auto* assistente = ui::Form::Create<TF_DevolucaoMercadoriaAssistente>(this);
  Libera liberaAssistente{assistente};
  assistente->Q_Pedido.Close();
  assistente->Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  assistente->Q_Pedido.Open();
  auto* form = ui::Form::Create<TF_DevolucaoDigitacaoPedido>(assistente);
  // Declared after `liberaAssistente` so that it runs first: the assistant owns this form, and
  // freeing the owner first could leave a pointer to a destroyed form here.
  Libera liberaForm{form};
  for (ui::Component* c : form->Components())
    if (auto* controle = dynamic_cast<ui::Control*>(c)) controle->SetEnabled(false);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{form->Panel_ToolBar, form->Panel_TopToolBar, form->ToolBar1, form->B_Sair})
    if (c) c->SetEnabled(true);
  // Comes last because the inputs must be off and Q_Pedido open before the record is handed over.
  form->AlteraRegistro(assistente->Q_Pedido);
}
