/*
 * Enters the new order made for returned goods: the header is edited directly in the return
 * wizard's order dataset, the items in a cached query of this form. Opening reads the company
 * parameters that decide which fields, lookups and checks apply. Leaving a field turns its code
 * into names and internal keys, and posting the header checks everything again. Items come from
 * the return's work table or from a product's composition, and each edited item is checked against
 * the price table. Closing drops an empty or abandoned order, or puts a saved one on a new load
 * list.
 */
#include "orders/U_DevolucaoDigitacaoPedido.h"

#include <array>
#include <cmath>
#include <vector>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/U_AprovacaoTituloPagarDetalhe.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

// Null counts as zero, so the tests against 0 further down also cover a field that was never
// filled.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
// The direct statements use the same database object as the form's queries, so both work in
// whatever transaction is open on it.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
db::Value Escalar(const std::string& sql, const db::Params& p) { return Sessao().QueryValue(sql, p); }
// The SQL is wrapped as a derived table, so what is passed must be a complete SELECT that can
// stand in parentheses. The parameters must be the ones named in its text.
bool Existe(const std::string& sql, const db::Params& p) { return Numero(Escalar("SELECT COUNT(*) FROM (" + sql + ") X", p)) > 0; }

// Shows the message and leaves through ui::Abort, so none of the caller's later steps run. Callers
// rely on this and write no return after it; a refusal must therefore come before the first change
// that should not happen.
[[noreturn]] void Recusa(const std::string& texto, ui::MsgDlgType tipo = ui::mtError) {
  ui::MessageDlg(texto, tipo, ui::mbOK);
  ui::Abort();
}

// Two decimals, halves to the even neighbour.
struct Libera {
  // Frees the held component when the scope ends, also when an exception leaves it; null is
  // accepted. Only a component with no other owner deleting it earlier may be put here.
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// A number of the record written into a lookup's text (numbers only, never typed text).
std::string Num(const db::Value& v) { return db::FormatFloat("0", Numero(v)); }

// A missing control, or one that cannot take the focus at the moment because it is hidden or
// disabled, is passed over silently.
void Foca(ui::Control* c) {
  if (c && c->CanFocus()) c->SetFocus();
}

// The categories of the agent (filter 0), of the client (1) or of either (2, 3), open to the company
// when one is given.
std::string SqlCategorias(int filtro, bool daEmpresa) {
  // A category with PERMISSAO_EMPRESA null or 0 is open to every company; with 1 it needs a
  // CATEGORIA_PEDIDO_EMPRESA row for the order's company. The :empresa parameter exists in the
  // text only when this clause is added, so callers bind it just in that case.
  const std::string empresa =
      daEmpresa ? " AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR (CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1"
                  " FROM TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO ="
                  " CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = :empresa)))"
                : "";
  const std::string agente =
      "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR"
      " JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CR.SEQUENCIAL_CATEGORIA_PEDIDO"
      " WHERE CR.CODIGO_REPRESENTANTE = :representante AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria" + empresa;
  const std::string cliente =
      "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE CC"
      " JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CC.SEQUENCIAL_CATEGORIA_PEDIDO"
      " WHERE CC.CODIGO_CLIENTE = :cliente AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria" + empresa;
  // Filter 0 leaves a text that names :representante, 1 one that names :cliente, and any other
  // value one that names both. The callers build their parameter lists by the same rule, and the
  // two have to be changed together.
  return filtro == 0 ? agente : filtro == 1 ? cliente : agente + " UNION ALL " + cliente;
}

// Rounds to cents with nearbyint, which in the default rounding mode takes exact halves to the
// even neighbour: 2.125 gives 2.12 and 2.375 gives 2.38. Prices are compared only after this, so a
// binary remainder beyond the cents cannot cause a refusal.
double Centavos(double v) { return std::nearbyint(v * 100.0) / 100.0; }

std::string Preco(double v) { return db::FormatFloat("0.00", v); }

}  // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_DevolucaoDigitacaoPedido") {
  SetCaption("Digitação Pedido");
  SetClientSize(820, 520);
  // The latest form created becomes the global one; the destructor clears the pointer only if it
  // still names this form.
  F_DevolucaoDigitacaoPedido = this;
  for (db::Query* q : {&Q_Item_Pedido, &Q_VerificaPermissao, &Q_PPL_TABELA_PRECO})
    q->SetDatabase(&DataModule_Library->Database1);
  Q_VerificaPermissao.SQL().SetLines({"SELECT /*PRG#5122*/ VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS FROM TALVO_RH.FUNCIONARIO",
                                      " WHERE UPPER(USERNAME) = UPPER(USER)"});
  // Edits and deletions stay in the query's cache until ApplyUpdates runs the statements of
  // UpdQ_Item_Pedido. Each place that changes an item calls ApplyUpdates and then CommitUpdates,
  // which empties the cache; without the second call the same change would still be pending.
  Q_Item_Pedido.SetCachedUpdates(true);
  Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
  // The stored unit letter is shown as UN for 'U' and as KG for anything else, and
  // Q_Item_PedidoBeforePost translates it back. The price is per kilo in both cases: 10 units of
  // 1.5 kg at 4.00 total 60.00, while 10 kilos at 4.00 total 40.00.
  Q_Item_Pedido.SQL().SetLines(
      {"SELECT /*PRG#5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE,",
       "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.PRECO_CUSTO, I.DESCONTO, I.MODO_EMBARQUE,",
       "       I.QUANTIDADE_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO,",
       "       I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO,",
       "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN 'UN' ELSE 'KG' END TIPO_UNIDADE_MEDIDA,",
       "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN 'UNIDADE' ELSE 'QUILOS' END DESC_UNIDADE,",
       "       P.CODIGO_PRODUTO, P.DESCRICAO NOME, P.PESO_BRUTO,",
       "       ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(P.PESO_LIQUIDO, 0)",
       "             ELSE NVL(I.QUANTIDADE, 0) END * NVL(I.VALOR_UNITARIO, 0), 2) VALOR_TOTAL",
       "  FROM TALVO_VEN.ITEM_PEDIDO I",
       "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
       " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_ITEM_PEDIDO > 0",
       " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"});
  // Only columns of ITEM_PEDIDO that an edit or the price rules can change are written; the joined
  // product columns are for display. The OLD_ parameter carries the key as it was read, so the row
  // is found by its original value.
  UpdQ_Item_Pedido.ModifySQL.SetText(
      "UPDATE /*PRG#5122*/ TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,"
      " VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO,"
      " TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,"
      " UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,"
      " PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO"
      " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  UpdQ_Item_Pedido.DeleteSQL.SetText(
      "DELETE /*PRG#5122*/ FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  Q_Item_Pedido.BeforePost = [this](db::DataSet& ds) { Q_Item_PedidoBeforePost(ds); };
  Q_Item_Pedido.AfterPost = [this](db::DataSet& ds) { Q_Item_PedidoAfterPost(ds); };
  // The inserts of b_adicionaClick and b_ComposicaoClick go straight to the table by SQL and do
  // not pass through this event.
  Q_Item_Pedido.BeforeInsert = [](db::DataSet&) { ui::Abort(); };  // no new row in the grid

  auto* cabecalho = new ui::Panel(this, "pnlCabecalho", this);
  cabecalho->SetAlign(ui::Align::Top);
  cabecalho->SetHeight(200);
  // Each row gives the address of the member that receives the created control, so one loop builds
  // all the header fields. A field with a panel address gets a panel of its own and can be hidden
  // with its label and button. Região and Equipe share one position because Abertura shows just
  // one of them.
  const struct {
    ui::DBEdit** edit;
    const char* nome;
    const char* rotulo;
    int x, y;
    Campo campo;
    ui::Panel** painel;
  } campos[] = {{&DBEditEmpresa, "DBEditEmpresa", "Empresa", 8, 4, Campo::Empresa, nullptr},
                {&DBEditRepresentante, "DBEditRepresentante", "Agente", 110, 4, Campo::Representante, nullptr},
                {&DBEditCliente, "DBEditCliente", "Cliente", 212, 4, Campo::Cliente, nullptr},
                {&DBEditRegiao, "DBEditRegiao", "Região", 314, 4, Campo::Regiao, &pnlRegiao},
                {&DBEditEquipe, "DBEditEquipe", "Equipe de Venda", 314, 4, Campo::Equipe, &pnlEquipe},
                {&DBEditCategoria, "DBEditCategoria", "Categoria", 8, 48, Campo::Categoria, nullptr},
                {&DBEditTabela, "DBEditTabela", "Tabela", 110, 48, Campo::Tabela, nullptr},
                {&DBEditCondicao, "DBEditCondicao", "Condição", 212, 48, Campo::Condicao, nullptr},
                {&DBEditEspecie, "DBEditEspecie", "Espécie", 314, 48, Campo::Especie, nullptr},
                {&DBEditSecao, "DBEditSecao", "Seção Comercial", 8, 92, Campo::Secao, &pnlSecao}};
  for (const auto& c : campos) {
    ui::Panel* pai = cabecalho;
    int x = c.x, y = c.y;
    if (c.painel) {
      *c.painel = new ui::Panel(this, std::string("pnl") + c.nome, cabecalho);
      (*c.painel)->SetBounds(c.x, c.y, 100, 40);
      pai = *c.painel;
      // Inside its own panel a field is placed from the panel's corner, no longer from the
      // header's, hence the reset to zero.
      x = y = 0;
    }
    new ui::Label(this, std::string("lb") + c.nome, pai, c.rotulo, QRect(x, y, 96, 14));
    *c.edit = new ui::DBEdit(this, c.nome, pai);
    (*c.edit)->SetBounds(x, y + 16, 76, 21);
    auto* botao = new ui::SpeedButton(this, std::string("bp") + c.nome, pai);
    botao->SetCaption("...");
    botao->SetBounds(x + 77, y + 16, 19, 21);
    // Copied into a local so the handlers can capture the value; the table and its loop variable
    // are gone once the constructor returns.
    const Campo campo = c.campo;
    botao->OnClick = [this, campo](ui::Component*) { Pesquisa(campo); };
    (*c.edit)->OnExit = [this, campo](ui::Component*) { SaiCampo(campo); };
    (*c.edit)->OnKeyDown = [this, campo](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3) return;
      // Clearing the key stops the control from handling F3 as well.
      key = 0;
      Pesquisa(campo);
    };
  }
  // Enter in the kind of charge adds the returned items.
  DBEditEspecie->OnKeyPress = [this](ui::Component*, char16_t& key) {
    if (key != u'\r') return;
    key = 0;
    if (b_adiciona->Enabled() && b_adiciona->Visible()) b_adicionaClick(b_adiciona);
  };
  new ui::Label(this, "lbObsRomaneio", cabecalho, "Obs. Romaneio", QRect(420, 4, 200, 14));
  MemoObsRomaneio = new ui::Memo(this, "MemoObsRomaneio", cabecalho);
  MemoObsRomaneio->SetBounds(420, 20, 390, 64);
  auto botao = [this](const char* nome, const char* texto) {
    auto* b = new ui::SpeedButton(this, nome, ToolBar1);
    b->SetCaption(texto);
    return b;
  };
  b_adiciona = botao("b_adiciona", "&Adiciona Itens");
  b_Composicao = botao("b_Composicao", "&Composição");
  b_Composicao->SetHint("Inclui Produto Composição");
  b_devolucao = botao("b_devolucao", "&Devolução");
  SpeedButton4 = new ui::SpeedButton(this, "SpeedButton4", cabecalho);
  SpeedButton4->SetCaption("Excluir Item");
  SpeedButton4->SetBounds(8, 172, 100, 24);
  // The three added buttons start where the exit button stood, and that button moves behind them,
  // 3 x 110 = 330 pixels to the right.
  int x = B_Sair->Left();
  for (ui::SpeedButton* b : {b_adiciona, b_Composicao, b_devolucao}) {
    b->SetBounds(x, 0, 110, 40);
    x += 110;
  }
  B_Sair->SetLeft(x);
  b_adiciona->OnClick = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::b_adicionaClick);
  b_Composicao->OnClick = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::b_ComposicaoClick);
  SpeedButton4->OnClick = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::SpeedButton4Click);
  B_Grava->OnClick = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::B_GravaClick);
  B_Novo->OnClick = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::b_novoClick);
  b_devolucao->OnClick = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::b_devolucaoClick);

  // The delivery date, typed only with its box ticked.
  CheckBoxEntrega = new ui::CheckBox(this, "CheckBoxEntrega", cabecalho);
  CheckBoxEntrega->SetCaption("Data Entrega");
  CheckBoxEntrega->SetBounds(110, 92, 100, 16);
  DBDateEditEntrega = new ui::DBDateEdit(this, "DBDateEditEntrega", cabecalho);
  DBDateEditEntrega->SetBounds(110, 108, 96, 21);
  CheckBoxEntrega->OnClick = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::CheckBoxEntregaClick);
  // The client's credit situation.
  GroupBoxCredito = new ui::GroupBox(this, "GroupBoxCredito", cabecalho);
  GroupBoxCredito->SetCaption("Situação do Cliente ");
  GroupBoxCredito->SetBounds(420, 90, 390, 104);
  const struct {
    ui::Label** valor;
    const char* nome;
    const char* rotulo;
    int x, y;
  } credito[] = {{&lblLimiteCredito, "lblLimiteCredito", "Limite Crédito", 8, 18},
                 {&lblLimiteDebito, "lblLimiteDebito", "Débito", 8, 46},
                 {&lblLimitePedido, "lblLimitePedido", "Limite Pedido", 8, 74},
                 {&lblSituacaoCliente, "lblSituacaoCliente", "Situação", 196, 18},
                 {&lblPedidosPendentes, "lblPedidosPendentes", "Pedidos Pendentes", 196, 46},
                 {&lblSaldo, "lblSaldo", "Saldo", 196, 74}};
  for (const auto& c : credito) {
    new ui::Label(this, std::string(c.nome) + "Rotulo", GroupBoxCredito, c.rotulo, QRect(c.x, c.y, 108, 14));
    *c.valor = new ui::Label(this, c.nome, GroupBoxCredito, "", QRect(c.x + 108, c.y, 76, 14));
    (*c.valor)->SetAlignment(Qt::AlignRight);
  }

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  TabProdutos = new ui::TabSheet(this, "TabProdutos", PageControl1);
  TabProdutos->SetCaption("&Produtos");
  TabDescontos = new ui::TabSheet(this, "TabDescontos", PageControl1);
  TabDescontos->SetCaption("Descontos");
  const struct {
    ui::DBEdit** edit;
    const char* nome;
    const char* rotulo;
    int x;
  } descontos[] = {{&DBEditDescontoPromocional, "DBEditDescontoPromocional", "Desconto Promocional", 8},
                   {&DBEditDescontoDuplicata, "DBEditDescontoDuplicata", "Desconto Financeiro", 160},
                   {&DBEditDescontoEspecial, "DBEditDescontoEspecial", "Desconto Especial", 312}};
  for (const auto& d : descontos) {
    new ui::Label(this, std::string("lb") + d.nome, TabDescontos, d.rotulo, QRect(d.x, 8, 140, 14));
    *d.edit = new ui::DBEdit(this, d.nome, TabDescontos);
    (*d.edit)->SetBounds(d.x, 24, 96, 21);
  }
  auto* rodape = new ui::Panel(this, "pnlRodape", TabProdutos);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(24);
  new ui::Label(this, "lbValorTotalPedido", rodape, "Valor Total Pedido", QRect(8, 5, 110, 14));
  lblValorTotalPedido = new ui::Label(this, "lblValorTotalPedido", rodape, "", QRect(120, 5, 100, 14));
  lblValorTotalPedido->SetAlignment(Qt::AlignRight);
  new ui::Label(this, "lbPesoTotalPedido", rodape, "Peso Total Pedido", QRect(260, 5, 110, 14));
  lblPesoTotalPedido = new ui::Label(this, "lblPesoTotalPedido", rodape, "", QRect(372, 5, 100, 14));
  lblPesoTotalPedido->SetAlignment(Qt::AlignRight);
  DBGrid1 = new ui::GridTableView(this, "DBGrid1", TabProdutos);
  DBGrid1->SetAlign(ui::Align::Client);
  // The unit column is read-only for typing; DBGrid1KeyPress changes it by letter instead.
  // Product, description and total come from the query's join or calculation and have no column to
  // be written to.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
    bool leitura;
  } colunas[] = {{"CODIGO_PRODUTO", "Produto", 70, true},        {"NOME", "Descrição", 240, true},
                 {"QUANTIDADE", "Quantidade", 90, false},         {"TIPO_UNIDADE_MEDIDA", "Und", 40, true},
                 {"VALOR_UNITARIO", "Unitário", 90, false},       {"VALOR_TOTAL", "Total", 100, true},
                 {"UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento", 80, false},
                 {"QUANTIDADE_FATURAMENTO", "Quantidade Faturamento", 90, false},
                 {"VALOR_UNITARIO_FATURAMENTO", "Vr. Unitário Faturamento", 90, false}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + k.campo, DBGrid1, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(k.leitura);
  }
  DBGrid1->SetDataSource(&DSQ_Item_Pedido);
  DBGrid1->OnKeyPress = ui::KeyHandler(this, &TF_DevolucaoDigitacaoPedido::DBGrid1KeyPress);
  OnShow = ui::Handler(this, &TF_DevolucaoDigitacaoPedido::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };

  // The header record is the wizard's order record.
  TF_DevolucaoMercadoriaAssistente& a = Assistente();
  // These handlers are hung on a dataset that belongs to the wizard and capture this form, so the
  // destructor has to take them off again. The wizard must already be open, or Assistente() throws
  // and the form is not created.
  a.Q_Pedido.AfterInsert = [this](db::DataSet& ds) { Q_PedidoAfterInsert(ds); };
  a.Q_Pedido.BeforePost = [this](db::DataSet& ds) { Q_PedidoBeforePost(ds); };
  const std::pair<ui::DBEdit*, const char*> ligacoes[] = {
      {DBEditEmpresa, "CODIGO_EMPRESA"},
      {DBEditCliente, "CODIGO_ENTIDADE_CLIENTE"},
      {DBEditRepresentante, "CODIGO_ENTIDADE_REPRESENTANTE"},
      {DBEditRegiao, "SEQUENCIAL_REGIAO_VENDA"},
      {DBEditEquipe, "CODIGO_EQUIPE_VENDA"},
      {DBEditCategoria, "SEQUENCIAL_CATEGORIA_PEDIDO"},
      {DBEditTabela, "NUMERO_TABELA"},
      {DBEditCondicao, "CODIGO_CONDICAO_PAGAMENTO"},
      {DBEditEspecie, "ID_ESPECIE_COBRANCA"},
      {DBEditSecao, "ID_SECAO_COMERCIAL"},
      {DBEditDescontoPromocional, "DESCONTO_PROMOCIONAL"},
      {DBEditDescontoDuplicata, "DESCONTO_DUPLICATA"},
      {DBEditDescontoEspecial, "DESCONTO_ESPECIAL"}};
  // Binding goes to the wizard's data source, so what is typed here is at once in the wizard's
  // record; the form keeps no copy of the header.
  for (const auto& [e, campo] : ligacoes) e->SetField(ui::BindField(&a.DS_Pedido, campo));
  DBDateEditEntrega->SetField(ui::BindField(&a.DS_Pedido, "DATA_ENTREGA"));
  LimiteItensPedido = static_cast<int>(Numero(LeConfiguracao("LIMITE_ITENS_PEDIDO")));
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
  // Tests the global directly because the wizard may already be gone, and Assistente() would then
  // throw out of a destructor. Left in place, the handlers would call into a destroyed form at the
  // wizard's next insert or post.
  if (F_DevolucaoMercadoriaAssistente) {
    F_DevolucaoMercadoriaAssistente->Q_Pedido.AfterInsert = nullptr;
    F_DevolucaoMercadoriaAssistente->Q_Pedido.BeforePost = nullptr;
  }
  if (F_DevolucaoDigitacaoPedido == this) F_DevolucaoDigitacaoPedido = nullptr;
}

TF_DevolucaoMercadoriaAssistente& TF_DevolucaoDigitacaoPedido::Assistente() const {
  // Throws when no wizard is open, so callers can use the reference without a test.
  if (!F_DevolucaoMercadoriaAssistente) throw std::runtime_error("O assistente de devolução não está aberto.");
  return *F_DevolucaoMercadoriaAssistente;
}

double TF_DevolucaoDigitacaoPedido::Pedido() const {
  // Returns 0 until FormShow has set MainTable. Reading the field each time keeps the number right
  // after "&Novo" has moved to another order.
  return MainTable ? Numero(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value()) : 0;
}

void TF_DevolucaoDigitacaoPedido::Q_PedidoAfterInsert(db::DataSet& ds) {
  // Runs on each Insert of the wizard's order dataset and needs the returns screen open, since the
  // company comes from there.
  TF_DevolucaoMercadoria& tela = *F_DevolucaoMercadoria;
  const int empresa = tela.Empresa();
  // A company may name its own number sequence in PARAMETROS; an empty name falls back to the
  // general one. The number drawn serves as the order's key and also as its visible number.
  const std::string nome = Texto(BuscaCampo("TALVO_VEN.PARAMETROS", "SQ_PEDIDO", "CODIGO_EMPRESA", db::Value(empresa)));
  const double pedido = ProximaSequencia(nome.empty() ? "TALVO_Ven.SQ_Pedido" : nome);
  // Marks the order as one created here. FormClose acts only when this number is not zero, and on
  // this order, so an order that is merely shown is neither deleted nor loaded.
  Assistente().pedido = pedido;
  ds.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  ds.FieldByName("NUMERO_PEDIDO").SetAsFloat(pedido);
  ds.FieldByName("CODIGO_EMPRESA").SetAsInteger(empresa);
  ds.FieldByName("USUARIO_DIGITACAO").SetAsString(UsuarioAtual());
  ds.FieldByName("MERCADO").SetAsString("I");
  ds.FieldByName("SITUACAO").SetAsString("A");
  // The whole part of the date value is the day, so both dates are stored without a time: 45000.75
  // becomes 45000.
  const double hoje = std::floor(DataHoraServidor());
  ds.FieldByName("DATA_CHEGADA").SetAsDateTime(hoje);
  ds.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje);
  ds.FieldByName("PERCENTUAL_FATURAMENTO").SetAsFloat(0);
  ds.FieldByName("PERCENTUAL_RECEBIMENTO").SetAsFloat(0);
  ds.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(0);
  // Where numbers are controlled, the occurrence is recorded as soon as the number is drawn, by
  // direct SQL, and not later with the header's post.
  if (Numero(LeConfiguracao("CONTROLA_NUMERACAO_PEDIDO")) == 1)
    Sessao().ExecuteWith(
        "INSERT /*PRG#5122*/ INTO TALVO_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,"
        " DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO, STATUS_FATURAMENTO, DATA_PEDIDO)"
        " VALUES (TALVO_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :pedido, :empresa, SYSDATE, 0, USER, 0, SYSDATE)",
        {{"pedido", db::Value(pedido)}, {"empresa", db::Value(empresa)}});
}

void TF_DevolucaoDigitacaoPedido::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  sair_ = false;
  // Must be set before Abertura, which works on MainTable, as do Pedido() and the item query
  // behind it.
  MainTable = &Assistente().Q_Pedido;
  Abertura();
}

// Opens the permission query on first use and reads it from memory afterwards; Abertura closes and
// reopens it to pick up a changed permission. A user without an employee row gets 0, the
// restricted case, which limits regions and agents to the user's own.
int TF_DevolucaoDigitacaoPedido::VisualizarPedidos() {
  if (!Q_VerificaPermissao.Active()) Q_VerificaPermissao.Open();
  return Q_VerificaPermissao.IsEmpty() ? 0 : static_cast<int>(Numero(Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").Value()));
}

// The opening steps, also run again by "&Novo".
void TF_DevolucaoDigitacaoPedido::Abertura() {
  db::Query& q = *MainTable;
  // Most settings follow the company of the returns screen, with 0 when it is not open. The price
  // table setting below follows the company on the order itself.
  const db::Value empresaRetorno = db::Value(F_DevolucaoMercadoria ? F_DevolucaoMercadoria->Empresa() : 0);
  vFiltroCategoriaVenda = static_cast<int>(
      Numero(BuscaCampo("TALVO_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", empresaRetorno)));
  vFiltro_digitacao_pedido =
      Texto(BuscaCampo("TALVO_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", empresaRetorno));
  // 'E' means order entry by sales team and any other value shows the region. The two panels lie
  // on the same spot, so exactly one may be visible.
  pnlEquipe->SetVisible(vFiltro_digitacao_pedido == "E");
  pnlRegiao->SetVisible(vFiltro_digitacao_pedido != "E");
  tabela_preco_descentralizada = static_cast<int>(Numero(
      BuscaCampo("TALVO_VEN.PARAMETROS", "TABELA_PRECO_DESCENTRALIZADA", "CODIGO_EMPRESA", q.FieldByName("CODIGO_EMPRESA").Value())));
  LimiteItensPedido = static_cast<int>(Numero(LeConfiguracao("LIMITE_ITENS_PEDIDO")));
  // an order being edited shows its discounts and its delivery date, a new one none yet
  if (q.State() == db::DataSetState::Insert) {
    // The tab comes back through CalculaDescontos once the agent or the client of the new order
    // has been entered.
    TabDescontos->SetTabVisible(false);
  } else {
    // The box has to be ticked from the stored date before HabilitaEntrega runs, because that
    // method clears the date of a record in edit when it finds the box empty.
    CheckBoxEntrega->SetChecked(!q.FieldByName("DATA_ENTREGA").IsNull());
    CalculaDescontos();
  }
  HabilitaEntrega();
  PageControl1->SetActivePage(TabProdutos);
  pnlSecao->SetVisible(false);
  AtualizaCredito();
  Q_VerificaPermissao.Close();
  Q_VerificaPermissao.Open();
  ReabreItens();
  const bool comItens = !Q_Item_Pedido.IsEmpty();
  const bool novo = q.State() == db::DataSetState::Insert;
  // The price table is open to change only while there are no items and the client brought no
  // table of its own: every edited item is checked against the order's table, so changing it later
  // would leave items priced by another one.
  DBEditTabela->SetEnabled(!comItens && Texto(q.FieldByName("TABELA_CLIENTE").Value()).empty());
  DBEditTabela->SetColor(DBEditTabela->Enabled() ? QColor(Qt::white) : QColor(Qt::lightGray));
  // On an existing order only a user whose VISUALIZAR_PEDIDOS is exactly 1 may change the payment
  // condition; on a new one everybody may.
  DBEditCondicao->SetEnabled(novo || VisualizarPedidos() == 1);
  b_devolucao->SetVisible(Historico_Pedido);
  b_devolucao->SetEnabled(Historico_Pedido);
  b_Composicao->SetEnabled(comItens);
  const bool faturamento =
      Numero(BuscaCampo("TALVO_VEN.PARAMETROS", "HABILITA_CRITERIO_FATURAMENTO", "CODIGO_EMPRESA", empresaRetorno)) == 1;
  // The columns are found by field name, so moving them in the grid does not break the setting.
  // They stay in the query either way and are only hidden.
  for (int c = 0; c < DBGrid1->ColumnCount(); ++c) {
    ui::GridColumn* coluna = DBGrid1->Column(c);
    const std::string& campo = coluna->FieldName();
    if (campo == "UNIDADE_MEDIDA_FATURAMENTO" || campo == "QUANTIDADE_FATURAMENTO" || campo == "VALOR_UNITARIO_FATURAMENTO")
      coluna->SetVisible(faturamento);
  }
  // The agent of the clerk typing, when the clerk is one.
  db::Statement agente = Sessao().Prepare(
      "SELECT /*PRG#5122*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, E.FANTASIA, R.TIPO_AGENTE"
      "  FROM TALVO_FIN.REPRESENTANTE R JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
      "  JOIN TALVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE WHERE UPPER(F.USERNAME) = UPPER(USER)");
  representanteDigitando_ = agente.Step();
  if (representanteDigitando_) {
    codigoRepresentanteConectado_ = Numero(agente.Column(0));
    tipoRepresentante_ = Texto(agente.Column(3));
    // By team, a clerk who is an agent starts a new order as its agent. All three fields are
    // filled here because the exit handler that normally derives the internal code and the name
    // does not run.
    if (novo && vFiltro_digitacao_pedido == "E") {
      q.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(agente.Column(0));
      q.FieldByName("CODIGO_REPRESENTANTE").SetValue(agente.Column(1));
      q.FieldByName("NOME_FANTASIA_REPRESENTANTE").SetValue(agente.Column(2));
    }
    // By team, a connected agent is fixed on the order unless its type is 'S' or 'G'; outside team
    // entry the field stays open to every agent.
    const bool escolhe = vFiltro_digitacao_pedido != "E" || tipoRepresentante_ == "S" || tipoRepresentante_ == "G";
    DBEditRepresentante->SetReadOnly(!escolhe);
  } else {
    codigoRepresentanteConectado_ = 0;
    tipoRepresentante_.clear();
    // A clerk who is no agent starts a new order with the agent empty; an existing order keeps the
    // one it has.
    if (novo)
      for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"})
        q.FieldByName(c).Clear();
    DBEditRepresentante->SetReadOnly(false);
  }
  agente.Reset();
}

// Brings the date field in line with its box. An unticked box also means no delivery date, so a
// stored one is removed; the record is touched only in edit or insert, because a field cannot be
// written while the dataset is browsing.
void TF_DevolucaoDigitacaoPedido::HabilitaEntrega() {
  const bool marcada = CheckBoxEntrega->Checked();
  DBDateEditEntrega->SetEnabled(marcada);
  DBDateEditEntrega->SetColor(marcada ? QColor(Qt::white) : QColor(Qt::lightGray));
  if (marcada || !MainTable) return;
  db::Query& q = *MainTable;
  if (!q.FieldByName("DATA_ENTREGA").IsNull() &&
      (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert))
    q.FieldByName("DATA_ENTREGA").Clear();
}

void TF_DevolucaoDigitacaoPedido::CheckBoxEntregaClick(ui::Component*) {
  // The state is settled before the focus moves, as a disabled date field could not take it.
  HabilitaEntrega();
  if (CheckBoxEntrega->Checked())
    Foca(DBDateEditEntrega);
  else
    Foca(MainTable && MainTable->State() == db::DataSetState::Insert ? DBEditRepresentante : DBEditCategoria);
}

// The current header is saved first; a refusal in Q_PedidoBeforePost aborts here and no new record
// is begun. Insert then draws the next number through Q_PedidoAfterInsert, and Abertura sets the
// screen up for the empty record. The add button is enabled again because the previous order's add
// had switched it off.
void TF_DevolucaoDigitacaoPedido::b_novoClick(ui::Component*) {
  GravaCabecalho();
  MainTable->Insert();
  Abertura();
  b_adiciona->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::b_devolucaoClick(ui::Component*) {
  if (!Historico_Pedido) return;
  auto* detalhes = ui::Form::Create<TF_AprovacaoTituloPagarDetalhe>(this);
  // Frees the detail form when the method ends, also if ShowModal throws.
  Libera libera{detalhes};
  detalhes->titulo_historico = true;
  detalhes->Origem.TituloAtual = TituloHistorico;
  // The number is copied into the closure, so the detail form asks for the order it was opened
  // with without reaching back into this dataset.
  const double pedido = Pedido();
  detalhes->Origem.PedidoHistorico = [pedido] { return pedido; };
  detalhes->ShowModal();
}

void TF_DevolucaoDigitacaoPedido::DBGrid1KeyPress(ui::Component*, char16_t& key) {
  const ui::GridColumn* coluna = DBGrid1->FocusedColumn();
  if (!coluna || coluna->FieldName() != "TIPO_UNIDADE_MEDIDA") return;
  TeclaUnidade(key);
  // The key is cleared whatever it was, so in the unit column nothing is typed and just the
  // letters known to TeclaUnidade have an effect.
  key = 0;
}

// Reads the items again from the database and tries to stay on the same one. Its key is taken
// before closing, since the fields cannot be read afterwards; a deleted item is simply not found
// and the cursor stays where opening put it. Unapplied changes are not carried over, so callers
// apply them first.
void TF_DevolucaoDigitacaoPedido::ReabreItens() {
  const db::Value atual = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()
                              ? Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()
                              : db::Value();
  Q_Item_Pedido.Close();
  Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
  Q_Item_Pedido.Open();
  if (!atual.IsNull()) Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", atual);
  AtualizaRodape();
}

// Sums the stored rows, not the grid, so it has to run after ApplyUpdates. The total is rounded
// once at the end while each grid line is rounded by itself: two lines of 1.004 kg at 1.00 show
// 1.00 each, and the footer shows 2.01.
void TF_DevolucaoDigitacaoPedido::AtualizaRodape() {
  db::Statement st = Sessao().Prepare(
      "SELECT /*PRG#5122*/ ROUND(NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(P.PESO_LIQUIDO, 0)"
      " ELSE NVL(I.QUANTIDADE, 0) END * NVL(I.VALOR_UNITARIO, 0)), 0), 2) VALOR_TOTAL_GERAL,"
      " NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(P.PESO_LIQUIDO, 0)"
      " ELSE NVL(I.QUANTIDADE, 0) END), 0) PESO_BRUTO"
      " FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      " WHERE I.SEQUENCIAL_PEDIDO = :p AND I.SEQUENCIAL_ITEM_PEDIDO > 0");
  st.BindAll({{"p", db::Value(Pedido())}});
  const bool linha = st.Step();
  lblValorTotalPedido->SetCaption(db::FormatFloat(",0.00", linha ? Numero(st.Column(0)) : 0));
  lblPesoTotalPedido->SetCaption(db::FormatFloat(",0.0", linha ? Numero(st.Column(1)) : 0));
  st.Reset();
}

// The debit adds the open value of the client's receivable titles and of its CHEQUE_PRE rows. The
// balance is limit less debit less pending orders: 10,000 - 3,000 - 2,000 leaves 5,000.00. Without
// a client on the order no row comes back and the captions are emptied, not set to zero.
void TF_DevolucaoDigitacaoPedido::AtualizaCredito() {
  db::Query& q = *MainTable;
  db::Statement st = Sessao().Prepare(
      "SELECT /*PRG#5122*/ X.LIMITE_CREDITO, X.LIMITE_DEBITO, X.LIMITE_PEDIDO, X.DESCRICAO, X.PEDIDOS_PENDENTES,"
      " X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO FROM (SELECT NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,"
      " (SELECT NVL(SUM(TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)), 0)"
      "    FROM TALVO_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE)"
      " + (SELECT NVL(SUM(TALVO_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(H.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE))), 0)"
      "    FROM TALVO_FIN.CHEQUE_PRE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE) LIMITE_DEBITO,"
      " NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO, S.DESCRICAO,"
      " NVL(TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :pedido, :empresa), 0) PEDIDOS_PENDENTES"
      " FROM TALVO_FIN.CLIENTE C LEFT JOIN TALVO_FIN.SITUACAO_CLIENTE S"
      " ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE = :cliente) X");
  st.BindAll({{"cliente", q.FieldByName("CODIGO_CLIENTE").Value()},
              {"empresa", q.FieldByName("CODIGO_EMPRESA").Value()},
              {"pedido", db::Value(Pedido())}});
  const bool linha = st.Step();
  const auto valor = [&](int c) { return linha ? db::FormatFloat("#,###,###,##0.00", Numero(st.Column(c))) : std::string(); };
  lblLimiteCredito->SetCaption(valor(0));
  lblLimiteDebito->SetCaption(valor(1));
  lblLimitePedido->SetCaption(valor(2));
  lblSituacaoCliente->SetCaption(linha ? Texto(st.Column(3)) : std::string());
  lblPedidosPendentes->SetCaption(valor(4));
  lblSaldo->SetCaption(valor(5));
  st.Reset();
}

// The discounts the agent may give (and the client may take) are shown; the others are zero.
void TF_DevolucaoDigitacaoPedido::CalculaDescontos() {
  // Uses the internal agent and client codes, so it is called after those are set. In a new order
  // this is also what first brings up the discount tab.
  db::Query& q = *MainTable;
  db::Statement st = Sessao().Prepare(
      "SELECT NVL(R.DESCONTO_PROMOCIONAL, 0), NVL(R.DESCONTO_CONCEDIDO, 0), NVL(R.DESCONTO_ESPECIAL, 0),"
      " (SELECT NVL(MAX(C.PERMITIR_DESCONTO_ESPECIAL), 0) FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente)"
      " FROM TALVO_FIN.REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = :r");
  st.BindAll({{"r", q.FieldByName("CODIGO_REPRESENTANTE").Value()}, {"cliente", q.FieldByName("CODIGO_CLIENTE").Value()}});
  const bool linha = st.Step();
  const bool promocional = linha && Numero(st.Column(0)) == 1;
  const bool financeiro = linha && Numero(st.Column(1)) == 1;
  // The special discount needs two permissions, the agent's and the client's; the other two depend
  // on the agent alone. No agent on the order means none of the three.
  const bool especial = linha && Numero(st.Column(2)) == 1 && Numero(st.Column(3)) == 1;
  st.Reset();
  // Outside edit and insert the fields are only hidden or shown and no value is reset.
  const bool editando = q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
  const std::pair<bool, const char*> campos[] = {
      {promocional, "DESCONTO_PROMOCIONAL"}, {financeiro, "DESCONTO_DUPLICATA"}, {especial, "DESCONTO_ESPECIAL"}};
  ui::DBEdit* const edits[] = {DBEditDescontoPromocional, DBEditDescontoDuplicata, DBEditDescontoEspecial};
  for (int i = 0; i < 3; ++i) {
    edits[i]->SetVisible(campos[i].first);
    // Only a discount the agent may not give is taken back: an empty one stays, so an order
    // only looked at is not changed by its opening.
    db::Field& f = q.FieldByName(campos[i].second);
    if (!campos[i].first && editando && Numero(f.Value()) != 0) f.SetAsFloat(0);
  }
  TabDescontos->SetTabVisible(promocional || financeiro || especial);
}

// --- the header save ---------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::Q_PedidoBeforePost(db::DataSet& ds) {
  // Each refusal aborts the post and leaves the record in edit for correction. The order of the
  // steps matters: the region filled in step 5 is the one tested in step 11, and the keys looked
  // up in steps 8 and 9 are written to the record before they are checked against the agent and
  // the client.
  const auto F = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  // These are the internal codes set by SaiRepresentante and SaiCliente, not the entity codes
  // typed. If one of them was not found it is null, matches no row, and step 4 refuses the order.
  const db::Value cliente = F("CODIGO_CLIENTE").Value(), representante = F("CODIGO_REPRESENTANTE").Value();
  // 1. the agent's usual kind of sale
  F("FORMA_PEDIDO").SetValue(BuscaCampo("TALVO_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE", representante));
  // 2. another order of the client today (compared by day: the stored time never matched the clock's)
  if (ds.State() == db::DataSetState::Insert &&
      Existe("SELECT 1 FROM TALVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = :c AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"
             " AND SEQUENCIAL_PEDIDO <> :p",
             {{"c", cliente}, {"p", F("SEQUENCIAL_PEDIDO").Value()}}) &&
      ui::MessageDlg("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", ui::mtConfirmation,
                     ui::mbYes | ui::mbNo) != ui::mrYes)
    ui::Abort();
  // 3. a blocked client
  if (Texto(Escalar("SELECT TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :c"
                    " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC LIMIT 1",
                    {{"c", cliente}})) == "B")
    Recusa("Não é possível realizar esta operação com um Cliente Bloqueado!");
  // 4. the client of the agent
  const std::string ligacao =
      "SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :c AND CODIGO_REPRESENTANTE = :r"
      " AND DATA_EXCLUSAO IS NULL";
  // A link with a DATA_EXCLUSAO has ended and does not count, here as in the other tests of client
  // and agent.
  if (!Existe(ligacao, {{"c", cliente}, {"r", representante}})) Recusa("Esse Cliente não é desse Representante!");
  // 5. the sales region, the client's when none
  if (Numero(F("SEQUENCIAL_REGIAO_VENDA").Value()) == 0) {
    // A region already on the order is kept; only null or 0 is replaced by the client's. If the
    // client has none either, the clerk is told to supply it.
    const db::Value regiao = BuscaCampo("TALVO_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", cliente);
    if (Numero(regiao) == 0)
      Recusa(" Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou informe uma"
             " região \n na tela de seleção de pedidos.",
             ui::mtInformation);
    F("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao);
  }
  // 6. the sales team: one of the clerk's in order entry by team, none otherwise
  if (vFiltro_digitacao_pedido != "E") {
    // An order entered outside team mode carries no team id, even if an earlier setting or entry
    // had left one.
    F("ID_EQUIPE_VENDA").Clear();
  } else {
    const std::string usuario = "\"" + UsuarioAtual() + "\"";
    const std::string equipes =
        "SELECT E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO FROM TALVO_VEN.EQUIPE_VENDA E"
        " JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA WHERE UPPER(U.USERNAME) = UPPER(USER)";
    // A code of 0 or null means no team was given, and then every team of the user is read. One
    // team is taken by itself, none is refused, and several ask the clerk to choose; with a code
    // the search is narrowed to that team, so finding none means it is unknown or not the user's.
    const double codigo = Numero(F("CODIGO_EQUIPE_VENDA").Value());
    db::Statement st = Sessao().Prepare(codigo != 0 ? equipes + " AND E.CODIGO_EQUIPE_VENDA = :e" : equipes);
    if (codigo != 0) st.BindAll({{"e", db::Value(codigo)}});
    std::vector<std::array<db::Value, 3>> achadas;
    while (st.Step()) achadas.push_back({st.Column(0), st.Column(1), st.Column(2)});
    st.Reset();
    if (codigo != 0 && achadas.empty()) {
      ui::MessageDlg("O usuário " + usuario + " não possui permissão de cadastro de pedidos\nna Equipe de Venda informada"
                     " ou a equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!",
                     ui::mtInformation, ui::mbOK);
      Foca(DBEditEquipe);
      ui::Abort();
    }
    if (achadas.empty())
      Recusa("O usuário " + usuario + " não possui permissão de cadastro de pedidos\nem nenhuma Equipe de Venda."
             " Complemente o cadastro de Equipe de Vendas por usuários.",
             ui::mtInformation);
    if (achadas.size() > 1) {
      ui::MessageDlg("O usuário " + usuario + " possui permissão de cadastro de pedidos \nem várias Equipes de Vendas."
                     " Informe a Equipe de Vendas para continuar.",
                     ui::mtInformation, ui::mbOK);
      Foca(DBEditEquipe);
      ui::Abort();
    }
    F("ID_EQUIPE_VENDA").SetValue(achadas[0][0]);
    F("CODIGO_EQUIPE_VENDA").SetValue(achadas[0][1]);
    F("DESCRICAO_EQUIPE_VENDA").SetValue(achadas[0][2]);
  }
  // 7. the category, by the company's category filter, open to the order's company
  {
    // Read again for the company on the order, which may differ from the returns screen's company
    // that vFiltroCategoriaVenda was read for. This is also the check that includes the company's
    // permission; the one on leaving the field does not.
    const int filtro = static_cast<int>(Numero(
        BuscaCampo("TALVO_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", F("CODIGO_EMPRESA").Value())));
    // The list is built to match the text of SqlCategorias: filter 0 binds the agent, 1 the
    // client, any other value both.
    db::Params p = {{"categoria", F("SEQUENCIAL_CATEGORIA_PEDIDO").Value()}, {"empresa", F("CODIGO_EMPRESA").Value()}};
    if (filtro != 1) p.push_back({"representante", representante});
    if (filtro != 0) p.push_back({"cliente", cliente});
    if (!Existe(SqlCategorias(filtro, true), p))
      Recusa(filtro == 0   ? "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"
             : filtro == 1 ? "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!"
                           : "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do"
                             " Pedido!!",
             ui::mtInformation);
  }
  // 8. the price table of the agent (and of the company where tables belong to companies)
  const db::Value tabela = Escalar(
      "SELECT MIN(SEQUENCIAL_TABELA_PRECO) FROM TALVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :n"
      " AND (:descentralizada = 0 OR CODIGO_EMPRESA = :empresa)",
      {{"n", F("NUMERO_TABELA").Value()},
       {"descentralizada", db::Value(tabela_preco_descentralizada)},
       {"empresa", F("CODIGO_EMPRESA").Value()}});
  // MIN always yields one row, null when the number is unknown. The key is written before the
  // agent's right to the table is tested, as the item prices are later looked up by it.
  F("SEQUENCIAL_TABELA_PRECO").SetValue(tabela);
  // The agent's right to the table is tested only while the field can be changed. A locked field
  // holds a table that came from the client or its section, or that items already use.
  if (DBEditTabela->Enabled() &&
      !Existe("SELECT 1 FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = :t"
              " AND CODIGO_REPRESENTANTE = :r",
              {{"t", tabela}, {"r", representante}}))
    Recusa("Essa Tabela de Preço não pertence a este Representante!");
  // 9. the payment condition of the client's situation
  const db::Value condicao = Escalar(
      "SELECT MIN(SEQUENCIAL_CONDICAO_PAGAMENTO) FROM TALVO_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :c",
      {{"c", F("CODIGO_CONDICAO_PAGAMENTO").IsNull() ? db::Value() : db::Value(F("CODIGO_CONDICAO_PAGAMENTO").AsString())}});
  // The condition is chosen by code but stored by key. An unknown code gives a null key, which
  // authorises nothing, and the test below refuses it.
  F("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(condicao);
  if (!Existe("SELECT 1 FROM TALVO_FIN.CONDICAO_SITUACAO S JOIN TALVO_FIN.CLIENTE C"
              "   ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE"
              " WHERE C.CODIGO_CLIENTE = :c AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = :cond",
              {{"c", cliente}, {"cond", condicao}}))
    Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!");
  // 10. the kind of charge, the client's when it has its own, else the agent's
  especie_pagamento_cliente =
      Existe("SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}}) ? 1 : 0;
  // A client with kinds of charge of its own is limited to those, and the agent's list is then not
  // consulted at all. The flag is kept in the member because the lookup and the field's exit
  // choose their list by it.
  if (especie_pagamento_cliente == 1) {
    if (!Existe("SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :c AND ID_ESPECIE_COBRANCA = :e",
                {{"c", cliente}, {"e", F("ID_ESPECIE_COBRANCA").Value()}}))
      Recusa("Essa Espécie de Pagamento não é autorizada para este Cliente!");
  } else if (!Existe("SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :r"
                     " AND ID_ESPECIE_COBRANCA = :e",
                     {{"r", representante}, {"e", F("ID_ESPECIE_COBRANCA").Value()}})) {
    Recusa("Essa Espécie de Pagamento não é desse Representante!");
  }
  // 11. order entry by region: the agent serves the order's region (and the region is the clerk's
  // unless the clerk sees every order)
  if (vFiltro_digitacao_pedido == "R") {
    const db::Params p = {{"r", representante}, {"regiao", F("SEQUENCIAL_REGIAO_VENDA").Value()}};
    const bool serve = Existe("SELECT 1 FROM TALVO_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :r"
                              " AND SEQUENCIAL_REGIAO_VENDA = :regiao",
                              p);
    // A user with VISUALIZAR_PEDIDOS other than 0 passes for any region; the others need a
    // REGIAO_USUARIO row. Both parts must hold, so an agent who serves the region is still refused
    // to a clerk who does not have it.
    const bool doUsuario =
        VisualizarPedidos() != 0 ||
        Existe("SELECT 1 FROM TALVO_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :regiao AND UPPER(USUARIO) = UPPER(USER)",
               {{"regiao", F("SEQUENCIAL_REGIAO_VENDA").Value()}});
    if (!serve || !doUsuario) Recusa("Este não é um agente válido! ", ui::mtInformation);
  }
  // 12. the client typed belongs to the agent
  if (!Existe("SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
              " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
              " WHERE E.CODIGO_ENTIDADE = :c AND CR.CODIGO_REPRESENTANTE = :r AND CR.DATA_EXCLUSAO IS NULL",
              {{"c", F("CODIGO_ENTIDADE_CLIENTE").Value()}, {"r", representante}}))
    Recusa("Este Cliente não pertence ao Agente informado! ", ui::mtInformation);
  // 13. the order goes into the load list made on closing
  InsereClausulaIn(0, TVariant::Float(Numero(F("SEQUENCIAL_PEDIDO").Value())));
  // 14. the commercial section: one of the client's when it has sections, else none
  const bool temSecao =
      Existe("SELECT 1 FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}});
  // A section left over from another client is cleared when the present client has none, so it
  // cannot remain in the record. For a client with sections an empty section is accepted.
  if (temSecao && Numero(F("ID_SECAO_COMERCIAL").Value()) != 0) {
    if (!Existe("SELECT 1 FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :c AND ID_SECAO_COMERCIAL = :s",
                {{"c", cliente}, {"s", F("ID_SECAO_COMERCIAL").Value()}}))
      Recusa("Seção inválida para o cliente informado !");
  } else {
    F("ID_SECAO_COMERCIAL").Clear();
  }
}

// Post runs Q_PedidoBeforePost, and a refusal there leaves before anything is applied.
// ApplyUpdates then writes the record and CommitUpdates empties the cache; neither ends the
// database transaction. The dataset is no longer in edit afterwards, which is why callers that go
// on with the header call Edit again.
void TF_DevolucaoDigitacaoPedido::GravaCabecalho() {
  db::Query& q = *MainTable;
  if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) q.Post();
  q.ApplyUpdates();
  q.CommitUpdates();
}

void TF_DevolucaoDigitacaoPedido::Grava() { GravaNaTransacaoDoChamador(); }

void TF_DevolucaoDigitacaoPedido::B_GravaClick(ui::Component*) {
  // Has to be set before Close, because FormClose makes the load list only when it finds the order
  // confirmed.
  efetivado = true;
  Grava();
  Close();
}

// --- the items ------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::b_adicionaClick(ui::Component*) {
  if (!b_adiciona->Enabled()) return;
  TF_DevolucaoMercadoria& tela = *F_DevolucaoMercadoria;
  db::Query& q = *MainTable;
  // Remembered before saving, since GravaCabecalho ends the edit state that is tested again below.
  // The header goes first so that a refused order gets no items and the link and the items have a
  // stored order to refer to.
  const bool cabecalho = q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
  if (cabecalho) GravaCabecalho();
  // The add is one step: an item that cannot be inserted undoes the link and the items before it,
  // also inside the returns' open transaction.
  db::Connection::StatementScope adicao(Sessao());
  // The NOT EXISTS keeps one link for each return and order when the button is used again after a
  // deletion.
  if (cabecalho) {
    Sessao().ExecuteWith(
        "INSERT /*PRG#5122*/ INTO TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO,"
        " ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) SELECT TALVO_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO.NEXTVAL, :d, :p FROM DUAL"
        " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO R WHERE R.ID_DEVOLUCAO_PEDIDO = :d"
        " AND R.SEQUENCIAL_PEDIDO = :p)",
        {{"d", db::Value(tela.IdDevolucaoPedido)}, {"p", db::Value(Pedido())}});
    // Puts the header back in edit so the clerk can go on changing it after the add.
    q.Edit();
  }
  db::MemTable& itens = tela.Q_WorkItemPedido;
  // The second choice of the returns screen's group is the re-invoicing; only then does the
  // return's table price go to the item. In the other case it stays null until the price rules
  // fill it when the item is posted.
  const bool refaturamento = tela.DezeziRadioGroup1->ItemIndex() == 1;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const db::Value produto = itens.FieldByName("SEQUENCIAL_PRODUTO").Value();
    const db::Value producaoDia = BuscaCampo("TALVO_VEN.PRODUTO", "PERMITE_CARREGAR_PRODUCAO_DIA", "SEQUENCIAL_PRODUTO", produto);
    if (Existe("SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = :produto AND SEQUENCIAL_PEDIDO = :p",
               {{"produto", produto}, {"p", db::Value(Pedido())}}))
      continue;  // added once, whatever the clicks
    const std::string unidade = itens.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    // A returned item without a billing unit comes in at price 0. The clerk has to fill in the
    // price, since FormClose does not let an order with such an item go on to a load list.
    const bool semUnidadeFaturamento = itens.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString().empty();
    // The quantity follows the unit: with QUANTIDADE_CAIXAS 12 and QUANTIDADE 180, unit 'U' stores
    // 12 and any other stores 180. MODO_EMBARQUE and EXPEDIDO are fixed values here, and the
    // loading permission is the product's own.
    Sessao().ExecuteWith(
        "INSERT /*PRG#5122*/ INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
        " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO,"
        " UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA)"
        " VALUES (:item, :p, :produto, :quantidade, :valor, :unidade, 'B', :producao, 1, :uf, :vf, :qf, :tabela)",
        {{"item", db::Value(ProximaSequencia("TALVO_VEN.SQ_ITEM_PEDIDO"))},
         {"p", db::Value(Pedido())},
         {"produto", produto},
         {"quantidade", db::Value(unidade == "U" ? itens.FieldByName("QUANTIDADE_CAIXAS").AsFloat()
                                                 : itens.FieldByName("QUANTIDADE").AsFloat())},
         {"valor", db::Value(semUnidadeFaturamento ? 0.0 : itens.FieldByName("valor_unitario").AsFloat())},
         {"unidade", db::Value(unidade)},
         {"producao", producaoDia},
         {"uf", itens.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").Value()},
         {"vf", itens.FieldByName("VALOR_UNITARIO_FATURAMENTO").Value()},
         {"qf", itens.FieldByName("QUANTIDADE_FATURAMENTO").Value()},
         {"tabela", refaturamento ? itens.FieldByName("VALOR_UNITARIO_TABELA").Value() : db::Value()}});
  }
  // Confirms the scope opened above. If an insert throws, this line is not reached and leaving the
  // scope undoes the link and the items made so far.
  adicao.Release();
  // The loop ran the work table to its end; the cursor goes back to a valid row, as other code
  // reads fields of the current one.
  itens.First();
  ReabreItens();
  // The button stays off until an item is deleted, a composition is opened or a new order is
  // begun, the cases in which there may be something to add again.
  b_adiciona->SetEnabled(false);
  b_Composicao->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(ui::Component*) {
  // Needs a stored item under the cursor, because the replacement below deletes that row.
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == db::DataSetState::Insert) return;
  db::Query& q = *MainTable;
  if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) {
    // The header is saved so that the components belong to a stored order, then returned to edit
    // for the clerk.
    GravaCabecalho();
    q.Edit();
  }
  // The row is about to be deleted, so an unfinished edit is dropped and not sent through the
  // price checks.
  if (Q_Item_Pedido.State() == db::DataSetState::Edit) Q_Item_Pedido.Cancel();
  const db::Value produto = Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value();
  db::Statement filhos = Sessao().Prepare(
      "SELECT SEQUENCIAL_PRODUTO_FILHO FROM TALVO_VEN.COMPOSICAO WHERE SEQUENCIAL_PRODUTO = :p ORDER BY 1");
  filhos.BindAll({{"p", produto}});
  // The components are read to the end and the statement is released before anything is changed. A
  // product without components stops below while its item is still in place.
  std::vector<db::Value> componentes;
  while (filhos.Step()) componentes.push_back(filhos.Column(0));
  filhos.Reset();
  if (componentes.empty()) {
    ui::MessageDlg("Este produto não possui composição!", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  // The components take the unit of the work table's current row, or 'P' when that table is empty;
  // the unit is read in its stored form, not as KG or UN.
  const std::string unidade = F_DevolucaoMercadoria->Q_WorkItemPedido.IsEmpty()
                                  ? std::string("P")
                                  : F_DevolucaoMercadoria->Q_WorkItemPedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
  // Delete only marks the row in the cache. ApplyUpdates runs the DELETE, and it has to come
  // before the components are inserted and the query is reopened.
  Q_Item_Pedido.Delete();
  Q_Item_Pedido.ApplyUpdates();
  Q_Item_Pedido.CommitUpdates();
  b_adiciona->SetEnabled(true);
  // Components enter with quantity and price 0 for the clerk to complete; until they have a price,
  // FormClose will ask before it lets the order go. The insert reads from PRODUTO, so a component
  // without a product row adds nothing.
  for (const db::Value& filho : componentes)
    Sessao().ExecuteWith(
        "INSERT /*PRG#5122*/ INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
        " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)"
        " SELECT TALVO_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :p, :f, 0, 0, :u, 'B', P.PERMITE_CARREGAR_PRODUCAO_DIA"
        " FROM TALVO_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = :f",
        {{"p", db::Value(Pedido())}, {"f", filho}, {"u", db::Value(unidade)}});
  ReabreItens();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(ui::Component*) {
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
  // An edit in progress is given up first, so the deletion works on the row as it was read.
  if (Q_Item_Pedido.State() == db::DataSetState::Edit) Q_Item_Pedido.Cancel();
  Q_Item_Pedido.Delete();
  Q_Item_Pedido.ApplyUpdates();
  Q_Item_Pedido.CommitUpdates();
  // Makes it possible to fetch the deleted item again from the return; items still on the order
  // are skipped by the add.
  b_adiciona->SetEnabled(true);
  AtualizaRodape();
}

void TF_DevolucaoDigitacaoPedido::TeclaUnidade(char16_t key) {
  // Only a row already in edit is changed; a letter alone does not start one. G, K and P choose
  // KG, N and U choose UN, other keys do nothing. Lower case is raised by its distance from 'a',
  // so 'k' is treated as 'K'.
  if (Q_Item_Pedido.State() != db::DataSetState::Edit) return;
  const char16_t k = (key >= u'a' && key <= u'z') ? static_cast<char16_t>(key - u'a' + u'A') : key;
  if (k == u'G' || k == u'K' || k == u'P') Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("KG");
  if (k == u'N' || k == u'U') Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("UN");
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(db::DataSet& ds) {
  const auto F = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Query& pedido = *MainTable;
  // 1. the unit as stored
  const std::string und = F("TIPO_UNIDADE_MEDIDA").AsString();
  // Any other value is left alone, which lets the event run twice: if a later step refuses the
  // item, the field already holds 'P' or 'U', and the next post passes over this step.
  if (und == "KG") F("TIPO_UNIDADE_MEDIDA").SetAsString("P");
  if (und == "UN") F("TIPO_UNIDADE_MEDIDA").SetAsString("U");
  // 2. the item limit: refused only beyond a positive limit (equal to it is allowed)
  const double itens = Numero(Escalar("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
                                      {{"p", db::Value(Pedido())}}));
  // The rows are counted as stored, including the one being edited. With a limit of 10, ten rows
  // pass and eleven are refused; a limit of 0 or below means no limit.
  if (LimiteItensPedido > 0 && itens > LimiteItensPedido)
    Recusa("Quantidade de itens maior que a quantidade permitida.", ui::mtWarning);
  // 3. the product in the order's table
  const db::Value tabela = pedido.FieldByName("SEQUENCIAL_TABELA_PRECO").Value();
  // The table is the key written by step 8 of the header's post, so the header must have been
  // posted before an item can be.
  if (!Existe("SELECT 1 FROM TALVO_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :produto AND SEQUENCIAL_TABELA_PRECO = :t",
              {{"produto", F("SEQUENCIAL_PRODUTO").Value()}, {"t", tabela}}))
    Recusa("Este produto não pertence à esta tabela! ");
  // 4. the table price the item had
  const db::Value tabelaAnterior = F("VALOR_UNITARIO_TABELA").Value();
  // The previous table price has to be read above this point, because step 5 writes over the field
  // and step 6 puts it back.
  double precoMinimo = 0;
  // 5. the table's price rules
  if (Texto(LeConfiguracao("UTILIZA_TABELA_PRECO")) == "1") {
    const std::string tipoPreco = Texto(BuscaCampo("TALVO_VEN.TABELA_PRECO", "TIPO_PRECO", "SEQUENCIAL_TABELA_PRECO", tabela));
    const double vista = Numero(LeConfiguracao("CONDICAO_PAGAMENTO_VISTA"));
    // For tables of type 'CA' or 'CO' the price is asked for with the configured
    // CONDICAO_PAGAMENTO_VISTA, whatever the order says. Without such a setting, or for other
    // types, the order's own condition is used.
    const db::Value condicao = (tipoPreco == "CA" || tipoPreco == "CO") && vista != 0
                                   ? db::Value(vista)
                                   : pedido.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value();
    const double quantidade = F("QUANTIDADE").AsFloat();
    // Relies on step 1 having stored the unit as a letter. For 'U' the weight is quantity times
    // gross weight, 12 x 15.5 = 186; otherwise the quantity already is the weight.
    const double peso = F("TIPO_UNIDADE_MEDIDA").AsString() == "U" ? quantidade * F("PESO_BRUTO").AsFloat() : quantidade;
    // Closed before the text and parameters change, so that the result opened below belongs to
    // this item and not to the one posted before.
    Q_PPL_TABELA_PRECO.Close();
    Q_PPL_TABELA_PRECO.SQL().SetText(
        "SELECT /*PRG#5122*/ * FROM TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:t, :produto, :empresa, :cliente,"
        " :condicao, :data, 0, :regiao, :representante, :especie, :secao, :peso, NULL, NULL, NULL)");
    Q_PPL_TABELA_PRECO.ParamByName("t").SetValue(tabela);
    Q_PPL_TABELA_PRECO.ParamByName("produto").SetValue(F("SEQUENCIAL_PRODUTO").Value());
    Q_PPL_TABELA_PRECO.ParamByName("empresa").SetValue(pedido.FieldByName("CODIGO_EMPRESA").Value());
    Q_PPL_TABELA_PRECO.ParamByName("cliente").SetValue(pedido.FieldByName("CODIGO_CLIENTE").Value());
    Q_PPL_TABELA_PRECO.ParamByName("condicao").SetValue(condicao);
    Q_PPL_TABELA_PRECO.ParamByName("data").SetValue(pedido.FieldByName("DATA_EMISSAO").Value());
    Q_PPL_TABELA_PRECO.ParamByName("regiao").SetValue(pedido.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
    Q_PPL_TABELA_PRECO.ParamByName("representante").SetValue(pedido.FieldByName("CODIGO_REPRESENTANTE").Value());
    Q_PPL_TABELA_PRECO.ParamByName("especie").SetValue(pedido.FieldByName("ID_ESPECIE_COBRANCA").Value());
    Q_PPL_TABELA_PRECO.ParamByName("secao").SetValue(pedido.FieldByName("ID_SECAO_COMERCIAL").Value());
    Q_PPL_TABELA_PRECO.ParamByName("peso").SetAsFloat(peso);
    Q_PPL_TABELA_PRECO.Open();
    // When the price function returns no row every value reads as 0, so there is no base table and
    // the minimum is 0.
    const auto P = [this](const char* c) {
      return Q_PPL_TABELA_PRECO.IsEmpty() ? 0.0 : Numero(Q_PPL_TABELA_PRECO.FieldByName(c).Value());
    };
    // The rounded price serves the comparisons only; the field keeps what was typed.
    const double unitario = Centavos(F("VALOR_UNITARIO").AsFloat());
    precoMinimo = P("PRECO_MINIMO");
    // With a base table its price is the floor, unless a released price or else a promotion lowers
    // it. For base 10.00 and a typed 9.50, a released 9.40 passes and 9.60 is refused; with no
    // released price a promotion of 9.00 passes, and without a promotion the base price refuses
    // it.
    if (P("TABELA_PRECO_BASE") != 0) {
      // A base table that does not hold the product gives nothing to compare with, so the item is
      // refused before any price is looked at.
      if (P("SEQUENCIAL_PRODUTO_BASE") == 0)
        Recusa("O Produto " + F("CODIGO_PRODUTO").AsString() + " não está informado na Tabela Base " +
                   db::FormatFloat("0", P("NUMERO_TABELA_BASE")) + " .Verifique!",
               ui::mtWarning);
      if (Centavos(P("PRECO_BASE")) > unitario) {
        if (P("PRECO_LIBERADO") <= 0) {
          if (Centavos(P("PRECO_PROMOCAO")) <= 0)
            Recusa("Valor unitário não pode ser menor que " + Preco(P("PRECO_BASE")) + " !", ui::mtWarning);
          if (unitario < Centavos(P("PRECO_PROMOCAO")))
            Recusa("Valor unitário não pode ser menor que " + Preco(P("PRECO_PROMOCAO")) + " !", ui::mtWarning);
        } else if (Centavos(P("PRECO_LIBERADO")) > unitario) {
          Recusa("Valor unitário não pode ser menor que " + Preco(P("PRECO_LIBERADO")) + " !", ui::mtWarning);
        }
      }
    } else if (Centavos(precoMinimo) > unitario) {
      // Without a base table the minimum alone decides: at 8.50, a price of 8.49 is refused and
      // 8.50 passes.
      Recusa("Valor unitário não pode ser menor que " + Preco(precoMinimo) + " !", ui::mtWarning);
    }
    // The minimum goes in as the table price for the moment; steps 6 and 7 may still replace it.
    F("VALOR_UNITARIO_TABELA").SetAsFloat(precoMinimo);
    F("PESO_MINIMO_NEGOCIADO").SetAsFloat(P("PESO_MINIMO_NEGOCIADO"));
    F("VALOR_UNITARIO_MINIMO").SetAsFloat(precoMinimo);
  }
  // 6. a re-invoicing keeps the table price of the return
  if (F_DevolucaoMercadoria->DezeziRadioGroup1->ItemIndex() == 1) {
    // The price checks of step 5 have applied to a re-invoicing too; just the table price is put
    // back to the return's, and step 7 is skipped so that it cannot change it again.
    F("VALOR_UNITARIO_TABELA").SetValue(tabelaAnterior);
    return;
  }
  // 7. over-price commission: the table price
  const std::string composicao = Texto(Escalar(
      "SELECT T.COMPOSICAO FROM TALVO_FIN.REPRESENTANTE R JOIN TALVO_FIN.TIPO_COMISSAO T"
      "   ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO WHERE R.CODIGO_REPRESENTANTE = :r",
      {{"r", pedido.FieldByName("CODIGO_REPRESENTANTE").Value()}}));
  // Only agents whose commission type has COMPOSICAO 'O' get here with an effect. With the setting
  // 'T' the table price is calculated by the price package for the order's condition, client and
  // region; otherwise it is the minimum from step 5.
  if (composicao == "O") {
    if (Texto(LeConfiguracao("VALOR_UNITARIO_TABELA_PRECO")) == "T")
      F("VALOR_UNITARIO_TABELA")
          .SetValue(Escalar("SELECT TALVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:t, :produto, 0, :c, :cliente,"
                            " :regiao) FROM DUAL",
                            {{"t", tabela},
                             {"produto", F("SEQUENCIAL_PRODUTO").Value()},
                             {"c", pedido.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()},
                             {"cliente", pedido.FieldByName("CODIGO_CLIENTE").Value()},
                             {"regiao", pedido.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value()}}));
    else
      F("VALOR_UNITARIO_TABELA").SetAsFloat(precoMinimo);
  }
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(db::DataSet&) {
  // Writes the item at once, without waiting for the header to be saved. The reopening is needed
  // because the unit text, the line total and the footer are worked out by the database from the
  // stored values.
  Q_Item_Pedido.ApplyUpdates();
  Q_Item_Pedido.CommitUpdates();
  ReabreItens();
}

// --- closing -----------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TDetailGridBase::FormClose(sender, action);
  // The base class may have refused the closing; then the form stays open and the order must not
  // be deleted or loaded.
  if (action == ui::CloseAction::None) return;
  // Only an order the wizard created is dropped or loaded on closing; an order shown read-only is left alone.
  const double pedido = Assistente().pedido;
  // Without the returns screen there is no return to take the link and the transport data from.
  if (!F_DevolucaoMercadoria || pedido == 0) return;
  TF_DevolucaoMercadoria& tela = *F_DevolucaoMercadoria;
  db::Connection& s = Sessao();
  const db::Params chave = {{"p", db::Value(pedido)}};
  if (Numero(Escalar("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", chave)) == 0) {
    // an order left without items goes with its link to the return
    s.ExecuteWith("DELETE FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :p AND ID_DEVOLUCAO_PEDIDO = :d",
                  {{"p", db::Value(pedido)}, {"d", db::Value(tela.IdDevolucaoPedido)}});
    s.ExecuteWith("DELETE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", chave);
    return;
  }
  // A price that is null, zero or negative counts as missing. Answering no sets the action to None
  // and keeps the form open; answering yes deletes the items, the links and the order, in that
  // order, so no row is left naming a deleted one. This applies to a saved order as well.
  if (Numero(Escalar("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND NVL(VALOR_UNITARIO, 0) <= 0",
                     chave)) > 0) {
    if (ui::MessageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja"
                       " continuar?",
                       ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) {
      action = ui::CloseAction::None;
      return;
    }
    s.ExecuteWith("DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", chave);
    s.ExecuteWith("DELETE FROM TALVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :p", chave);
    s.ExecuteWith("DELETE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", chave);
    return;
  }
  // An order with items and prices that was not confirmed by the save button stays as it is,
  // without a load list.
  if (!efetivado) return;
  // Drawn beforehand because both the new list and the orders put on it need the number.
  const double romaneio = ProximaSequencia("TALVO_Ven.SQ_Romaneio");
  // Company, departure date and region are copied from the order's stored row, so the header must
  // have been written by now. Plate, seal and carrier come from the return, and a carrier of 0 is
  // stored as null.
  s.ExecuteWith(
      "INSERT /*PRG#5122*/ INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA,"
      " SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA,"
      " LIBERADO) SELECT :r, P.CODIGO_EMPRESA, SYSDATE, P.DATA_EMISSAO, P.SEQUENCIAL_REGIAO_VENDA, USER, :obs, :placa,"
      " :lacre, :transportadora, 1 FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :p",
      {{"r", db::Value(romaneio)},
       {"obs", db::Value(MemoObsRomaneio->Text())},
       {"placa", db::Value(tela.PlacaVeiculoDevolucao)},
       {"lacre", db::Value(tela.NumeroLacreDevolucao)},
       {"transportadora", tela.TransportadoraDevolucao ? db::Value(tela.TransportadoraDevolucao) : db::Value()},
       {"p", db::Value(pedido)}});
  // Takes all the order numbers kept under key 0, where step 13 of the header's post enters each
  // order. Several orders entered one after the other with "&Novo" thus end up on the same load
  // list.
  s.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :r WHERE SEQUENCIAL_PEDIDO IN"
                " (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)",
                {{"r", db::Value(romaneio)}});
}

// --- the header fields ---------------------------------------------------------------------

namespace {

// Gives the column a field writes to when typed or looked up. It must agree with the bindings made
// in the constructor, or a lookup would fill one column and the control show another. For agent
// and client it is the entity code, from which the exit handlers find the internal one.
const char* CampoDe(TF_DevolucaoDigitacaoPedido::Campo c) {
  using C = TF_DevolucaoDigitacaoPedido::Campo;
  switch (c) {
    case C::Empresa: return "CODIGO_EMPRESA";
    case C::Representante: return "CODIGO_ENTIDADE_REPRESENTANTE";
    case C::Cliente: return "CODIGO_ENTIDADE_CLIENTE";
    case C::Equipe: return "CODIGO_EQUIPE_VENDA";
    case C::Regiao: return "SEQUENCIAL_REGIAO_VENDA";
    case C::Categoria: return "SEQUENCIAL_CATEGORIA_PEDIDO";
    case C::Tabela: return "NUMERO_TABELA";
    case C::Condicao: return "CODIGO_CONDICAO_PAGAMENTO";
    case C::Especie: return "ID_ESPECIE_COBRANCA";
    case C::Secao: return "ID_SECAO_COMERCIAL";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

}  // namespace

std::string TF_DevolucaoDigitacaoPedido::SqlPesquisa(Campo campo) {
  db::Query& q = *MainTable;
  // The search form receives a finished SQL text without parameters, so record values are written
  // into it, formatted as whole numbers by Num. An empty field becomes 0, and the search then
  // looks for code 0.
  const auto V = [&q](const char* c) { return Num(q.FieldByName(c).Value()); };
  // An expression for the database to evaluate, not the user's name itself.
  const std::string usuario = "UPPER(USER)";
  switch (campo) {
    case Campo::Empresa:
      return "SELECT /*PRG#5122*/ E.CODIGO_EMPRESA \"Código\", '(' || LPAD(TO_CHAR(E.CODIGO_EMPRESA), 2, '0') || ') ' ||"
             " E.RAZAO_SOCIAL \"Empresa\" FROM TALVO_FIS.EMPRESA E WHERE TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1";
    case Campo::Representante:
      // In entry by region the list holds the agents of the order's region, and a restricted user
      // must have that region as well. For every other setting the list below goes by the user's
      // sales teams, narrowed to the chosen team when there is one.
      if (vFiltro_digitacao_pedido == "R")
        return "SELECT /*PRG#5122*/ DISTINCT EN.CODIGO_ENTIDADE \"Código\", EN.FANTASIA \"Agente\""
               " FROM TALVO_FIN.REGIAO_REPRESENTANTE RR JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE ="
               " RR.CODIGO_REPRESENTANTE JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE"
               " WHERE RR.SEQUENCIAL_REGIAO_VENDA = " + V("SEQUENCIAL_REGIAO_VENDA") +
               (VisualizarPedidos() != 0 ? std::string()
                                         : " AND EXISTS (SELECT 1 FROM TALVO_FIN.REGIAO_USUARIO U WHERE"
                                           " U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND UPPER(U.USUARIO) = " +
                                               usuario + ")");
      return "SELECT /*PRG#5122*/ DISTINCT EN.CODIGO_ENTIDADE \"Código\", EN.FANTASIA \"Agente\""
             " FROM TALVO_VEN.EQUIPE_VENDA_MEMBRO M JOIN TALVO_VEN.EQUIPE_VENDA E ON E.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
             " JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA"
             " JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE"
             " JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE WHERE UPPER(U.USERNAME) = " + usuario +
             (Numero(q.FieldByName("CODIGO_EQUIPE_VENDA").Value()) != 0
                  ? " AND E.CODIGO_EQUIPE_VENDA = " + V("CODIGO_EQUIPE_VENDA")
                  : std::string());
    case Campo::Cliente: {
      std::string sql =
          "SELECT /*PRG#5122*/ DISTINCT EN.CODIGO_ENTIDADE \"Código\", EN.FANTASIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\""
          " FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
          " JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE WHERE CR.DATA_EXCLUSAO IS NULL";
      // Without an agent yet the clients of all agents are listed; once one is entered only that
      // agent's remain. SaiCliente tests the choice against the agent in any case.
      if (Numero(q.FieldByName("CODIGO_REPRESENTANTE").Value()) != 0)
        sql += " AND CR.CODIGO_REPRESENTANTE = " + V("CODIGO_REPRESENTANTE");
      if (vFiltro_digitacao_pedido == "R") sql += " AND C.SEQUENCIAL_REGIAO_VENDA = " + V("SEQUENCIAL_REGIAO_VENDA");
      return sql + " ORDER BY 2";
    }
    case Campo::Equipe:
      return "SELECT /*PRG#5122*/ E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\" FROM TALVO_VEN.EQUIPE_VENDA E"
             " JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA"
             " WHERE UPPER(U.USERNAME) = " + usuario + " ORDER BY 2";
    case Campo::Regiao:
      // A restricted user sees just the regions given to him in REGIAO_USUARIO; the same
      // permission decides in SaiCampoAgora whether a typed region is accepted.
      if (VisualizarPedidos() == 0)
        return "SELECT /*PRG#5122*/ R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.NOME \"Região\" FROM TALVO_FIN.REGIAO_VENDA R"
               " JOIN TALVO_FIN.REGIAO_USUARIO U ON U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA"
               " WHERE UPPER(U.USUARIO) = " + usuario;
      return "SELECT /*PRG#5122*/ SEQUENCIAL_REGIAO_VENDA \"Código\", NOME \"Região\" FROM TALVO_FIN.REGIAO_VENDA";
    case Campo::Categoria: {
      const std::string empresa =
          " AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM TALVO_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
          " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = " +
          V("CODIGO_EMPRESA") + "))";
      // The ORDER BY clauses below go by column position: 3 is the origin letter and 4 the default
      // flag. Both texts must keep the same four columns, also for the UNION ALL.
      const std::string agente =
          "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", 'R' \"Origem\","
          " NVL(CR.\"DEFAULT\", 0) \"Padrão\" FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR"
          " JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CR.SEQUENCIAL_CATEGORIA_PEDIDO"
          " WHERE CR.CODIGO_REPRESENTANTE = " + V("CODIGO_REPRESENTANTE") + empresa;
      const std::string cliente =
          "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", 'C' \"Origem\","
          " NVL(CC.\"DEFAULT\", 0) \"Padrão\" FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE CC"
          " JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CC.SEQUENCIAL_CATEGORIA_PEDIDO"
          " WHERE CC.CODIGO_CLIENTE = " + V("CODIGO_CLIENTE") + empresa;
      const std::string prefixo = "SELECT /*PRG#5122*/ * FROM (";
      // With one source the defaults come first. Filter 2 sorts the origin downwards, so the
      // agent's 'R' stands before the client's 'C'; the remaining values sort it upwards and put
      // the client's first.
      switch (vFiltroCategoriaVenda) {
        case 0: return prefixo + agente + ") X ORDER BY 4 DESC, 1";
        case 1: return prefixo + cliente + ") X ORDER BY 4 DESC, 1";
        case 2: return prefixo + agente + " UNION ALL " + cliente + ") X ORDER BY 3 DESC, 4 DESC, 1 DESC";
        default: return prefixo + agente + " UNION ALL " + cliente + ") X ORDER BY 3, 4, 1 DESC";
      }
    }
    case Campo::Tabela:
      // Cancelled tables are left out, and where tables belong to companies the list keeps to the
      // order's company.
      return "SELECT /*PRG#5122*/ T.NUMERO_TABELA \"Número\", T.DESCRICAO \"Descrição\" FROM TALVO_VEN.TABELA_PRECO T"
             " JOIN TALVO_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
             " WHERE TR.CODIGO_REPRESENTANTE = " + V("CODIGO_REPRESENTANTE") + " AND NVL(T.CANCELADO, 0) = 0" +
             (tabela_preco_descentralizada == 1 ? " AND T.CODIGO_EMPRESA = " + V("CODIGO_EMPRESA") : std::string());
    case Campo::Condicao:
      return "SELECT /*PRG#5122*/ CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\""
             " FROM TALVO_FIN.CONDICAO_SITUACAO S JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP"
             " ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO JOIN TALVO_FIN.CLIENTE C"
             " ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE = " +
             V("CODIGO_CLIENTE");
    case Campo::Especie: {
      const std::string tipo =
          "CASE E.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'"
          " WHEN 'AV' THEN 'À Vista' END \"Tipo\"";
      // The flag is set by SaiCliente and by the header's post, so the list follows the client
      // last processed there. Client kinds replace the agent's and are not mixed with them.
      if (especie_pagamento_cliente == 1)
        return "SELECT /*PRG#5122*/ E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", " + tipo +
               " FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE X JOIN TALVO_FIN.ESPECIE_COBRANCA E"
               " ON E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA WHERE X.CODIGO_CLIENTE = " + V("CODIGO_CLIENTE");
      return "SELECT /*PRG#5122*/ E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", " + tipo +
             " FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES X JOIN TALVO_FIN.ESPECIE_COBRANCA E"
             " ON E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA WHERE X.CODIGO_REPRESENTANTE = " + V("CODIGO_REPRESENTANTE");
    }
    case Campo::Secao:
      return "SELECT /*PRG#5122*/ S.ID_SECAO_COMERCIAL \"Código\", S.DESCRICAO \"Descrição\" FROM TALVO_VEN.SECAO_COMERCIAL S"
             " JOIN TALVO_VEN.SECAO_COMERCIAL_CLIENTE SC ON SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL"
             " WHERE SC.CODIGO_CLIENTE = " + V("CODIGO_CLIENTE");
  }
  return {};
}

void TF_DevolucaoDigitacaoPedido::Pesquisa(Campo campo) {
  if (!MainTable) return;
  // One search form is created at first use, owned by the application, and used again by later
  // lookups.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(SqlPesquisa(campo), 1, 2, 3, pgWordSearch);
  // Null means nothing was chosen: the record is not put in edit and the field keeps its value.
  if (v.IsNull()) return;
  db::Query& q = *MainTable;
  // A field can be set only in edit or insert; this state also lets the exit handler below see the
  // record as being changed.
  if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert) q.Edit();
  q.FieldByName(CampoDe(campo)).SetValue(v);
  // A chosen value takes the same path as a typed one, so it is checked and its names and internal
  // codes are filled in.
  SaiCampo(campo);
}

void TF_DevolucaoDigitacaoPedido::SaiCampo(Campo campo) {
  // The focus an exit moves (back to a refused field, on to the next) runs no other exit.
  if (!MainTable || saindo_) return;
  // The guard is lowered by the destructor, so it also falls when a refusal leaves through an
  // exception. A plain reset at the end of the method would be skipped then, and no field's exit
  // would be checked any more.
  struct Saindo {
    bool& b;
    ~Saindo() { b = false; }
  } saindo{saindo_ = true};
  SaiCampoAgora(campo);
}

void TF_DevolucaoDigitacaoPedido::SaiCampoAgora(Campo campo) {
  db::Query& q = *MainTable;
  const auto F = [&q](const char* c) -> db::Field& { return q.FieldByName(c); };
  const db::Value valor = F(CampoDe(campo)).Value();
  // Passing through the fields of an unchanged order runs no checks, shows no messages and leaves
  // the record alone. A new record counts as changed from the start.
  const bool alterado = q.Modified() || q.State() == db::DataSetState::Insert;
  if (valor.IsNull() || Texto(valor).empty() || !alterado) return;
  switch (campo) {
    case Campo::Empresa:
      F("RAZAO_SOCIAL").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", valor));
      return;
    case Campo::Representante: SaiRepresentante(); return;
    case Campo::Cliente: SaiCliente(); return;
    case Campo::Equipe: {
      db::Statement st = Sessao().Prepare(
          "SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM TALVO_VEN.EQUIPE_VENDA E JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U"
          " ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA WHERE UPPER(U.USERNAME) = UPPER(USER) AND E.CODIGO_EQUIPE_VENDA = :e");
      st.BindAll({{"e", valor}});
      // A team that is not the user's only loses its id and description here, with no message. The
      // typed code stays, and step 6 of the header's post refuses it.
      if (st.Step()) {
        F("ID_EQUIPE_VENDA").SetValue(st.Column(0));
        F("DESCRICAO_EQUIPE_VENDA").SetValue(st.Column(1));
      } else {
        F("ID_EQUIPE_VENDA").Clear();
        F("DESCRICAO_EQUIPE_VENDA").Clear();
      }
      st.Reset();
      return;
    }
    case Campo::Regiao:
      F("REGIAO_VENDA").SetValue(BuscaCampo("TALVO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", valor));
      // For a restricted user a region that is not his loses its name and gets the focus back, but
      // its code stays in the field. Code 0 is let through, since the header's post then takes the
      // client's region.
      if (VisualizarPedidos() == 0 && Numero(valor) != 0 &&
          !Existe("SELECT 1 FROM TALVO_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = :r AND UPPER(USUARIO) = UPPER(USER)",
                  {{"r", valor}})) {
        F("REGIAO_VENDA").Clear();
        Foca(DBEditRegiao);
      }
      return;
    case Campo::Categoria: {
      // The same pairing of filter and parameters as in the header's post, but without the
      // company: the text is asked for with false, so binding :empresa here would name a parameter
      // that is not in it.
      db::Params p = {{"categoria", valor}};
      if (vFiltroCategoriaVenda != 1) p.push_back({"representante", F("CODIGO_REPRESENTANTE").Value()});
      if (vFiltroCategoriaVenda != 0) p.push_back({"cliente", F("CODIGO_CLIENTE").Value()});
      if (!Existe(SqlCategorias(vFiltroCategoriaVenda, false), p)) {
        ui::MessageDlg("Essa Categoria não pertence a este Cliente ou Representante!", ui::mtWarning, ui::mbOK);
        Foca(DBEditCategoria);
        ui::Abort();
      }
      F("DESCRICAO_CATEGORIA").SetValue(BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", valor));
      return;
    }
    case Campo::Tabela: {
      const db::Value descricao = Escalar(
          "SELECT MIN(T.DESCRICAO) FROM TALVO_VEN.TABELA_PRECO T JOIN TALVO_VEN.TABELA_PRECO_REPRESENTANTE TR"
          " ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO WHERE T.NUMERO_TABELA = :n"
          " AND TR.CODIGO_REPRESENTANTE = :r AND (:descentralizada = 0 OR T.CODIGO_EMPRESA = :empresa)",
          {{"n", valor},
           {"r", F("CODIGO_REPRESENTANTE").Value()},
           {"descentralizada", db::Value(tabela_preco_descentralizada)},
           {"empresa", F("CODIGO_EMPRESA").Value()}});
      // The search already includes the agent and, where it applies, the company, so a null
      // description covers an unknown table and a forbidden one alike.
      if (descricao.IsNull()) Recusa("Essa Tabela de Preço não pertence a este Representante!");
      F("DESCRICAO_TABELA_PRECO").SetValue(descricao);
      return;
    }
    case Campo::Condicao: {
      // A condition code of 0 is not looked up here; the header's post still checks it.
      if (Texto(valor) == "0") return;
      const db::Value descricao = Escalar(
          "SELECT MIN(CP.DESCRICAO) FROM TALVO_VEN.CONDICAO_PAGAMENTO CP JOIN TALVO_FIN.CONDICAO_SITUACAO S"
          " ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO JOIN TALVO_FIN.CLIENTE C"
          " ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE JOIN TALVO_VEN.ENTIDADE E"
          " ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :cliente AND CP.CODIGO_CONDICAO_PAGAMENTO = :c",
          {{"cliente", F("CODIGO_ENTIDADE_CLIENTE").Value()}, {"c", db::Value(Texto(valor))}});
      if (descricao.IsNull()) Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!");
      F("DESCRICAO_CONDICAO_PAGAMENTO").SetValue(descricao);
      return;
    }
    case Campo::Especie: {
      // Chooses between the client's list and the agent's by the same flag as the lookup. The
      // owner is found by the entity code typed, so the check does not depend on the internal
      // codes.
      const bool doCliente = especie_pagamento_cliente == 1;
      const std::string sql =
          doCliente ? "SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE X JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE ="
                      " X.CODIGO_CLIENTE JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
                      " WHERE E.CODIGO_ENTIDADE = :quem AND X.ID_ESPECIE_COBRANCA = :e"
                    : "SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES X JOIN TALVO_FIN.REPRESENTANTE R"
                      " ON R.CODIGO_REPRESENTANTE = X.CODIGO_REPRESENTANTE JOIN TALVO_VEN.ENTIDADE E"
                      " ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :quem AND X.ID_ESPECIE_COBRANCA = :e";
      const db::Value quem = F(doCliente ? "CODIGO_ENTIDADE_CLIENTE" : "CODIGO_ENTIDADE_REPRESENTANTE").Value();
      if (!Existe(sql, {{"quem", quem}, {"e", valor}}))
        Recusa(doCliente ? "Essa Espécie de Pagamento não é autorizada para este Cliente!"
                         : "Essa Espécie de Pagamento não é desse Representante!");
      F("DESCRICAO_ESPECIE_COBRANCA").SetValue(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", valor));
      return;
    }
    case Campo::Secao: {
      db::Statement st = Sessao().Prepare(
          "SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE SC"
          " JOIN TALVO_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL"
          " LEFT JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO"
          " WHERE SC.CODIGO_CLIENTE = :c AND SC.ID_SECAO_COMERCIAL = :s");
      st.BindAll({{"c", F("CODIGO_CLIENTE").Value()}, {"s", valor}});
      // A section brings its own price table, so the table number and description follow it. The
      // table is joined with LEFT JOIN: a section without one empties both fields. An unknown
      // section changes nothing here and is refused by step 14 of the header's post.
      if (st.Step()) {
        F("DESCRICAO_SECAO_COMERCIAL").SetValue(st.Column(0));
        F("NUMERO_TABELA").SetValue(st.Column(1));
        F("DESCRICAO_TABELA_PRECO").SetValue(st.Column(2));
      }
      st.Reset();
      return;
    }
  }
}

void TF_DevolucaoDigitacaoPedido::SaiRepresentante() {
  db::Query& q = *MainTable;
  const auto F = [&q](const char* c) -> db::Field& { return q.FieldByName(c); };
  const db::Value agente = F("CODIGO_ENTIDADE_REPRESENTANTE").Value();
  if (vFiltro_digitacao_pedido == "E") {
    // 0 stands for no team chosen and switches off the team condition in the query, so the agent
    // may be in any team of the user.
    const double equipe = Numero(F("CODIGO_EQUIPE_VENDA").Value());
    db::Statement st = Sessao().Prepare(
        "SELECT R.CODIGO_REPRESENTANTE, EN.FANTASIA FROM TALVO_VEN.EQUIPE_VENDA_MEMBRO M"
        " JOIN TALVO_VEN.EQUIPE_VENDA E ON E.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
        " JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA"
        " JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = M.CODIGO_REPRESENTANTE"
        " JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE"
        " WHERE UPPER(U.USERNAME) = UPPER(USER) AND EN.CODIGO_ENTIDADE = :agente AND (:equipe = 0 OR E.CODIGO_EQUIPE_VENDA = :equipe)");
    st.BindAll({{"agente", agente}, {"equipe", db::Value(equipe)}});
    const bool achou = st.Step();
    // Copied before the statement is reset, as its columns cannot be read afterwards.
    const db::Value codigo = achou ? st.Column(0) : db::Value(), nome = achou ? st.Column(1) : db::Value();
    st.Reset();
    if (!achou) {
      ui::MessageDlg("Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !",
                     ui::mtWarning, ui::mbOK);
      // The focus goes back only for a clerk who is no agent; the message and the abort apply to
      // both.
      if (!representanteDigitando_) Foca(DBEditRepresentante);
      ui::Abort();
    }
    F("CODIGO_REPRESENTANTE").SetValue(codigo);
    F("NOME_FANTASIA_REPRESENTANTE").SetValue(nome);
  } else {
    // By region, and by any other setting: the agent of the entity typed.
    db::Statement st = Sessao().Prepare(
        "SELECT R.CODIGO_REPRESENTANTE, EN.FANTASIA FROM TALVO_FIN.REPRESENTANTE R JOIN TALVO_VEN.ENTIDADE EN"
        " ON EN.ID_ENTIDADE = R.ID_ENTIDADE WHERE EN.CODIGO_ENTIDADE = :agente");
    st.BindAll({{"agente", agente}});
    const bool achou = st.Step();
    // An unknown agent gets a null internal code and no message here. The tests that follow for
    // client, table and category then find nothing for it, and the order cannot be posted.
    F("CODIGO_REPRESENTANTE").SetValue(achou ? st.Column(0) : db::Value());
    F("NOME_FANTASIA_REPRESENTANTE").SetValue(achou ? st.Column(1) : db::Value());
    st.Reset();
  }
  // Follows the agent just found; the header's post sets it again, so a value typed in between
  // does not last.
  F("FORMA_PEDIDO").SetValue(BuscaCampo("TALVO_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE", F("CODIGO_REPRESENTANTE").Value()));
  CalculaDescontos();
}

void TF_DevolucaoDigitacaoPedido::SaiCliente() {
  db::Query& q = *MainTable;
  const auto F = [&q](const char* c) -> db::Field& { return q.FieldByName(c); };
  const db::Value entidade = F("CODIGO_ENTIDADE_CLIENTE").Value();
  // 1. the client of the entity and its commercial sections
  db::Statement st = Sessao().Prepare(
      "SELECT C.CODIGO_CLIENTE, EN.FANTASIA, (SELECT COUNT(*) FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE S"
      " WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO FROM TALVO_FIN.CLIENTE C"
      " JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE WHERE EN.CODIGO_ENTIDADE = :e");
  st.BindAll({{"e", entidade}});
  const bool achou = st.Step();
  // An entity that is no client leaves the code null. Steps 2 and 3 then find nothing and step 4
  // refuses, so the code and name in the record are not touched by step 5.
  const db::Value cliente = achou ? st.Column(0) : db::Value(), fantasia = achou ? st.Column(1) : db::Value();
  const bool temSecao = achou && Numero(st.Column(2)) > 0;
  st.Reset();
  pnlSecao->SetVisible(temSecao);
  // With sections the price table comes from the section, so it is not typed in a new order.
  if (q.State() == db::DataSetState::Insert) DBEditTabela->SetEnabled(!temSecao);
  // 2. another order of the client today
  if (Existe("SELECT 1 FROM TALVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = :c AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"
             " AND SEQUENCIAL_PEDIDO <> :p",
             {{"c", cliente}, {"p", F("SEQUENCIAL_PEDIDO").Value()}}) &&
      ui::MessageDlg("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", ui::mtConfirmation,
                     ui::mbYes | ui::mbNo) != ui::mrYes)
    ui::Abort();
  // 3. a blocked client
  if (Texto(Escalar("SELECT TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :c"
                    " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC LIMIT 1",
                    {{"c", cliente}})) == "B")
    Recusa("Não é possível realizar esta operação com um Cliente Bloqueado!");
  // 4. the client of the agent typed
  if (!Existe("SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR JOIN TALVO_FIN.REPRESENTANTE R"
              " ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE JOIN TALVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE"
              " WHERE CR.CODIGO_CLIENTE = :c AND ER.CODIGO_ENTIDADE = :agente AND CR.DATA_EXCLUSAO IS NULL",
              {{"c", cliente}, {"agente", F("CODIGO_ENTIDADE_REPRESENTANTE").Value()}}))
    Recusa("Esse Cliente não é desse Representante!");
  // 5. the client's code and name
  F("CODIGO_CLIENTE").SetValue(cliente);
  F("NOME_FANTASIA_CLIENTE").SetValue(fantasia);
  // Both calls read CODIGO_CLIENTE from the record and so must follow step 5: the special discount
  // depends on the client's permission and the credit panel on its limits.
  CalculaDescontos();
  AtualizaCredito();
  // 6. the client's own table, which then cannot be changed
  if (!temSecao && Texto(F("NUMERO_TABELA").Value()).empty()) {
    // Only an order without a table takes the client's, so a table already chosen is not replaced.
    // TABELA_CLIENTE records where it came from, which makes Abertura keep the field locked when
    // the order is opened again.
    db::Statement t = Sessao().Prepare(
        "SELECT T.NUMERO_TABELA, T.DESCRICAO FROM TALVO_FIN.CLIENTE C JOIN TALVO_VEN.TABELA_PRECO T"
        " ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO WHERE C.CODIGO_CLIENTE = :c AND NVL(T.CANCELADO, 0) = 0");
    t.BindAll({{"c", cliente}});
    const bool padrao = t.Step();
    if (padrao) {
      F("NUMERO_TABELA").SetValue(t.Column(0));
      F("DESCRICAO_TABELA_PRECO").SetValue(t.Column(1));
      F("TABELA_CLIENTE").SetValue(t.Column(0));
    }
    t.Reset();
    // A client without a valid table of its own leaves the field open for the clerk.
    DBEditTabela->SetEnabled(!padrao);
    DBEditTabela->SetColor(padrao ? QColor(Qt::lightGray) : QColor(Qt::white));
  }
  // 7. the single payment condition of the client's situation
  if (Texto(F("CODIGO_CONDICAO_PAGAMENTO").Value()).empty()) {
    db::Statement c = Sessao().Prepare(
        "SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO FROM TALVO_FIN.CONDICAO_SITUACAO S JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP"
        " ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO JOIN TALVO_FIN.CLIENTE C"
        " ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE = :c");
    c.BindAll({{"c", cliente}});
    std::vector<std::pair<db::Value, db::Value>> condicoes;
    while (c.Step()) condicoes.emplace_back(c.Column(0), c.Column(1));
    c.Reset();
    // Filled in only when there is no choice to make; with none or several the field stays empty
    // for the clerk. A condition already entered is not replaced, and the header's post checks it
    // against the client.
    if (condicoes.size() == 1) {
      F("CODIGO_CONDICAO_PAGAMENTO").SetValue(condicoes[0].first);
      F("DESCRICAO_CONDICAO_PAGAMENTO").SetValue(condicoes[0].second);
    }
  }
  // 8. the kinds of charge: the client's own when it has some, its single default taken
  if (Numero(F("ID_ESPECIE_COBRANCA").Value()) == 0) {
    // Determined here only while no kind is given yet; the header's post determines it again in
    // every case.
    especie_pagamento_cliente =
        Existe("SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}}) ? 1 : 0;
    if (especie_pagamento_cliente == 1) {
      db::Statement e = Sessao().Prepare(
          "SELECT X.ID_ESPECIE_COBRANCA, E.DESCRICAO FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE X LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA E"
          " ON E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA WHERE X.CODIGO_CLIENTE = :c AND X.PADRAO = 1");
      e.BindAll({{"c", cliente}});
      std::vector<std::pair<db::Value, db::Value>> padroes;
      while (e.Step()) padroes.emplace_back(e.Column(0), e.Column(1));
      e.Reset();
      // Two kinds marked as default cancel each other out and the clerk chooses, as with no
      // default. The agent's kinds are not proposed at all; they are only offered by the lookup.
      if (padroes.size() == 1) {
        F("ID_ESPECIE_COBRANCA").SetValue(padroes[0].first);
        F("DESCRICAO_ESPECIE_COBRANCA").SetValue(padroes[0].second);
      }
    }
  }
  // 9. on to the section, or the category
  if (pnlSecao->Visible() && DBEditSecao->Enabled())
    Foca(DBEditSecao);
  else
    Foca(DBEditCategoria);
}
