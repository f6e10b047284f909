/*
 * Finds the invoice whose goods come back, lets the clerk mark items and quantities, and runs the
 * return wizard inside one database transaction. Leaving the invoice field resets the form, then
 * loads the invoice, its order and the order's items. Marked items are copied to a work table
 * without a database, from which the totals are computed. b_assistenteClick checks that table,
 * leaves the results in the form's members and passes the form to the function held by
 * AbreAssistente. The wizard's answer comes back in DevolucaoConcluida, which decides between
 * commit and rollback.
 */
#include "orders/U_DevolucaoMercadoria.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace {

// Reads a null column as 0, the value that stands for "none" in the form's key members.
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

// Does not return to its caller, because ui::Abort leaves by an exception after the message. The
// checks below rely on this and have no return after a refusal.
void Recusa(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
  ui::Abort();
}

}  // namespace

// Holds the function that opens the wizard, so this form needs no include of it. The reference
// lets other code assign the function. It is empty until then, which b_assistenteClick tests
// before calling. As a local static it is built on first use, so it may be assigned during program
// start.
std::function<void(TF_DevolucaoMercadoria&)>& TF_DevolucaoMercadoria::AbreAssistente() {
  static std::function<void(TF_DevolucaoMercadoria&)> abre;
  return abre;
}

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(ui::Component* owner) : TF_Single_Form(owner, "F_DevolucaoMercadoria") {
  SetCaption("Devolução de Produtos");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(860, 600);
  // The newest form takes over the global pointer; the destructor clears it again.
  F_DevolucaoMercadoria = this;
  for (db::Query* q : {&Q_Empresa, &Q_Nota, &Q_ItemPedido, &Q_InstrucaoTitulo, &Q_Parametros})
    q->SetDatabase(&DataModule_Library->Database1);
  // Only the companies the clerk may enter, and an invoice only of one of them.
  Q_Empresa.SQL().SetLines({"SELECT /*PRG#4327*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA",
                            " WHERE CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS EP)",
                            " ORDER BY CODIGO_EMPRESA"});
  // The invoiced order has precedence over the invoice's own order when both are filled. An
  // invoice with no SITUACAO counts as 'G' and is therefore accepted, while 'C' and 'R' are left
  // out. FORNECEDOR is the lowest supplier code with the client's CGC, or null when there is none.
  // The descending order matters, because Edit_NotaExit reads the first row alone: if a number
  // occurs twice in the company, the one with the higher key wins.
  Q_Nota.SQL().SetLines(
      {"SELECT /*PRG#4327*/ N.SEQUENCIAL_NOTA_SAIDA, NVL(N.SEQUENCIAL_PEDIDO_FATURADO, N.SEQUENCIAL_PEDIDO) PEDIDO,",
       "       N.CODIGO_CLIENTE, N.SEQUENCIAL_TRANSPORTADORA, C.RAZAO_SOCIAL,",
       "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM TALVO_MAT.FORNECEDOR F WHERE F.CGC = C.CGC) FORNECEDOR",
       "  FROM TALVO_MAT.NOTA_SAIDA N",
       "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
       " WHERE N.CODIGO_EMPRESA = :EMPRESA AND N.NOTA_SAIDA = :NOTA AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')",
       "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS EP)",
       " ORDER BY N.SEQUENCIAL_NOTA_SAIDA DESC"});
  // The returned order's items; for a distribution order, the items of its store orders.
  Q_ItemPedido.SQL().SetLines(
      {"SELECT /*PRG#4327*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,",
       "       P.DESCRICAO, NVL(I.QUANTIDADE, 0) QUANTIDADE, NVL(I.QUANTIDADE_DEVOLVIDA, 0) QUANTIDADE_DEVOLVIDA,",
       "       NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.VALOR_UNITARIO_TABELA, 0) VALOR_UNITARIO_TABELA,",
       "       I.TIPO_UNIDADE_MEDIDA, NVL(I.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_CAIXAS, I.UNIDADE_MEDIDA_FATURAMENTO,",
       "       I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO",
       "  FROM TALVO_VEN.ITEM_PEDIDO I",
       "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
       " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO",
       " ORDER BY P.CODIGO_PRODUTO, I.SEQUENCIAL_ITEM_PEDIDO"});
  // The open titles of an order, as the bulk instructions list them.
  Q_InstrucaoTitulo.SQL().SetLines(
      {"SELECT /*PRG#4327*/ T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",",
       "       T.CODIGO_EMPRESA \"Codigo Empresa\", T.ID_ESPECIE_COBRANCA \"Especie\", C.RAZAO_SOCIAL \"Favorecido\",",
       "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\",",
       "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO,",
       "       T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",",
       "       TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ABERTO",
       "  FROM TALVO_FIN.TITULO_RECEBER T",
       "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
       " WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER",
       "        FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)",
       " ORDER BY 1"});
  Q_Parametros.SQL().SetLines(
      {"SELECT /*PRG#4327*/ CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO,",
       "       CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO",
       "  FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"});
  // The columns of the work table carry the names of Q_ItemPedido's columns, which lets
  // b_adicionaClick copy most of them by one name. DESCONTO has no source there and is typed by
  // the clerk. A column added here for copying must also be added to that query and to the copy
  // loop.
  const struct {
    const char* nome;
    db::FieldType tipo;
  } colunas[] = {{"SEQUENCIAL_ITEM_PEDIDO", db::FieldType::Float}, {"SEQUENCIAL_PRODUTO", db::FieldType::Float},
                 {"CODIGO_PRODUTO", db::FieldType::String},         {"DESCRICAO", db::FieldType::String},
                 {"QUANTIDADE", db::FieldType::Float},              {"DESCONTO", db::FieldType::Float},
                 {"TIPO_UNIDADE_MEDIDA", db::FieldType::String},    {"QUANTIDADE_CAIXAS", db::FieldType::Float},
                 {"valor_unitario", db::FieldType::Float},          {"VALOR_UNITARIO_TABELA", db::FieldType::Float},
                 {"UNIDADE_MEDIDA_FATURAMENTO", db::FieldType::String}, {"QUANTIDADE_FATURAMENTO", db::FieldType::Float},
                 {"VALOR_UNITARIO_FATURAMENTO", db::FieldType::Float}};
  // Text columns hold up to 100 characters; the numeric ones take no size.
  for (const auto& k : colunas) Q_WorkItemPedido.AddFieldDef(k.nome, k.tipo, k.tipo == db::FieldType::String ? 100 : 0);
  // The table is opened once and stays open: Limpa empties it and AtualizaValor walks it without
  // opening it.
  Q_WorkItemPedido.Open();
  // Runs after an item is marked and after an edit in the lower grid is posted. Deleting a row
  // posts nothing, so SpeedButton4Click refreshes the total itself.
  Q_WorkItemPedido.AfterPost = [this](db::DataSet&) { AtualizaValor(); };

  auto* topo = new ui::Panel(this, "pnlNota", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(110);
  new ui::Label(this, "lbEmpresa", topo, "Empresa", QRect(8, 4, 200, 14));
  DBLookupComboBox1 = new ui::DBLookupComboBox(this, "DBLookupComboBox1", topo);
  DBLookupComboBox1->SetBounds(8, 20, 300, 21);
  new ui::Label(this, "lbNota", topo, "Nota Fiscal", QRect(316, 4, 100, 14));
  Edit_Nota = new ui::Edit(this, "Edit_Nota", topo);
  Edit_Nota->SetBounds(316, 20, 90, 21);
  Edit_Nota->OnExit = ui::Handler(this, &TF_DevolucaoMercadoria::Edit_NotaExit);
  lblPedido = new ui::Label(this, "lblPedido", topo, "", QRect(414, 22, 140, 14));
  lblCliente = new ui::Label(this, "lblCliente", topo, "", QRect(560, 22, 290, 14));
  new ui::Label(this, "lbPlaca", topo, "Placa", QRect(8, 48, 80, 14));
  Edit_Placa = new ui::Edit(this, "Edit_Placa", topo);
  Edit_Placa->SetBounds(8, 64, 90, 21);
  Edit_Placa->SetCharCase(ui::CharCase::Upper);
  new ui::Label(this, "lbLacre", topo, "Lacre", QRect(106, 48, 80, 14));
  Edit_Lacre = new ui::Edit(this, "Edit_Lacre", topo);
  Edit_Lacre->SetBounds(106, 64, 110, 21);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1", topo);
  CheckBox1->SetCaption("Quebra de Peso");
  CheckBox1->SetBounds(228, 66, 130, 17);
  DezeziRadioGroup2 = new ui::RadioGroup(this, "DezeziRadioGroup2", topo);
  DezeziRadioGroup2->SetCaption("Abrangência");
  DezeziRadioGroup2->SetBounds(366, 44, 190, 58);
  DezeziRadioGroup2->SetColumns(2);
  DezeziRadioGroup2->SetItems({"Parcial", "Integral"});
  DezeziRadioGroup2->SetItemIndex(0);
  lblValor = new ui::Label(this, "lblValor", topo, "", QRect(560, 66, 290, 14));

  DezeziRadioGroup1 = new ui::RadioGroup(this, "DezeziRadioGroup1", this);
  DezeziRadioGroup1->SetCaption("Tipo de Devolução");
  DezeziRadioGroup1->SetAlign(ui::Align::Bottom);
  DezeziRadioGroup1->SetHeight(86);
  DezeziRadioGroup1->SetColumns(3);
  DezeziRadioGroup1->SetItems({"Devolução", "Refaturamento", "Instruções", "Bonificação", "Retorno de Bonificação",
                               "Devolução Rejeitada", "Classificação", "Devolução com Título a Pagar",
                               "Devolução com Abatimento Outra Venda"});
  DezeziRadioGroup1->SetItemIndex(0);

  auto* corpo = new ui::Panel(this, "pnlItens", this);
  corpo->SetAlign(ui::Align::Client);
  auto botao = [this](const char* nome, const char* texto, const char* dica) {
    auto* b = new ui::SpeedButton(this, nome, ToolBar1);
    b->SetCaption(texto);
    b->SetHint(dica);
    return b;
  };
  b_adiciona = botao("b_adiciona", "&Devolver Item", "Marca o item do pedido como devolvido");
  SpeedButton4 = botao("SpeedButton4", "&Retirar Item", "Retira o item da devolução");
  b_assistente = botao("b_assistente", "&Assistente", "Abre o assistente da devolução");
  // The three buttons start where the exit button stood, and that button moves behind them. If it
  // was at 0, they stand at 0, 110 and 220 and the exit button goes to 330.
  int x = B_Sair->Left();
  for (ui::SpeedButton* b : {b_adiciona, SpeedButton4, b_assistente}) {
    b->SetBounds(x, 0, 110, 40);
    x += 110;
  }
  B_Sair->SetLeft(x);
  b_adiciona->OnClick = ui::Handler(this, &TF_DevolucaoMercadoria::b_adicionaClick);
  SpeedButton4->OnClick = ui::Handler(this, &TF_DevolucaoMercadoria::SpeedButton4Click);
  b_assistente->OnClick = ui::Handler(this, &TF_DevolucaoMercadoria::b_assistenteClick);

  GridItens = new ui::GridTableView(this, "GridItens", corpo);
  GridItens->SetAlign(ui::Align::Top);
  GridItens->SetHeight(180);
  // This grid shows the order as stored. What comes back is changed in the lower grid, on the
  // copy.
  GridItens->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } itens[] = {{"CODIGO_PRODUTO", "Código", 70}, {"DESCRICAO", "Produto", 260}, {"QUANTIDADE", "Quantidade", 90},
               {"QUANTIDADE_DEVOLVIDA", "Qtd Devolvida", 90}, {"VALOR_UNITARIO", "Valor Unitário", 90}};
  for (const auto& k : itens) {
    auto* c = new ui::GridColumn(this, std::string("GridItens") + k.campo, GridItens, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  GridItens->SetDataSource(&DS_ItemPedido);
  GridItens->OnDblClick = [this](ui::Component*) { ui::Dispatch(this, [this] { b_adicionaClick(b_adiciona); }); };
  new ui::Label(this, "lbDevolvidos", corpo, "Itens devolvidos", QRect(4, 184, 200, 14));
  GridDevolvidos = new ui::GridTableView(this, "GridDevolvidos", corpo);
  GridDevolvidos->SetAlign(ui::Align::Bottom);
  GridDevolvidos->SetHeight(160);
  // Quantity and discount are the two columns open to typing. Their limits are checked when the
  // wizard is started, not while typing.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
    bool leitura;
  } devolvidos[] = {{"CODIGO_PRODUTO", "Código", 70, true},
                    {"DESCRICAO", "Produto", 260, true},
                    {"QUANTIDADE", "Qtd Devolvida", 100, false},
                    {"DESCONTO", "Desconto", 100, false}};
  for (const auto& k : devolvidos) {
    auto* c = new ui::GridColumn(this, std::string("GridDevolvidos") + k.campo, GridDevolvidos, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(k.leitura);
  }
  GridDevolvidos->SetDataSource(&DS_WorkItemPedido);

  Q_Empresa.Open();
  // The key of an entry is the company code as text, which Empresa() turns back into a number and
  // the search for the session's company compares as text.
  std::vector<ui::DBLookupComboBox::Entry> empresas;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next())
    empresas.push_back({Q_Empresa.FieldByName("CODIGO_EMPRESA").AsString(),
                        Q_Empresa.FieldByName("CODIGO_EMPRESA").AsString() + " - " +
                            Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString()});
  DBLookupComboBox1->SetList(std::move(empresas));
  // Preselects the company the session works in. If it is not among the permitted ones, the loop
  // selects nothing.
  const std::string atual = DataModule_Library->Database1.Session()
                                .QueryValue("SELECT TALVO.PKG_TALVO.GET_EMPRESA FROM DUAL")
                                .AsString();
  const auto& lista = DBLookupComboBox1->List();
  for (size_t i = 0; i < lista.size(); ++i)
    if (lista[i].key == atual) DBLookupComboBox1->SetItemIndex(static_cast<int>(i));
  // The first call comes last in the constructor because it writes to lblValor, which must exist
  // by then.
  AtualizaValor();
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() {
  // A form created later may have taken the pointer over; it must not be cleared under that form.
  if (F_DevolucaoMercadoria == this) F_DevolucaoMercadoria = nullptr;
}

// Gives 0 when no company is selected, so the empty key is never passed to the number conversion.
int TF_DevolucaoMercadoria::Empresa() const {
  const std::string k = DBLookupComboBox1->KeyValue();
  return k.empty() ? 0 : static_cast<int>(db::StrToFloat(k));
}

void TF_DevolucaoMercadoria::Limpa() {
  PedidoDevolucao = NotaSaidaDevolucao = ClienteDevolucao = FornecedorDevolucao = TransportadoraDevolucao = 0;
  PedidoAgrupado = 0;
  Q_ItemPedido.Close();
  Q_WorkItemPedido.EmptyTable();
  lblPedido->SetCaption("");
  lblCliente->SetCaption("");
  AtualizaValor();
}

// Loads the typed invoice. The form is cleared before anything is checked, so a refused or empty
// number cannot leave the previous invoice's keys behind. This happens on each exit, also when the
// number is unchanged, and the items marked until then are discarded. b_assistenteClick calls it
// too, to reload after the wizard.
void TF_DevolucaoMercadoria::Edit_NotaExit(ui::Component*) {
  const std::string texto = Edit_Nota->Text();
  Limpa();
  if (texto.empty()) return;
  double nota = 0;
  // The order of the two tests matters: nota is compared only after the text was read as a number.
  if (!ui::NumberEdit::ParseValue(texto, nota) || nota <= 0) Recusa("Número de nota fiscal inválido!");
  Q_Nota.Close();
  Q_Nota.ParamByName("EMPRESA").SetAsInteger(Empresa());
  Q_Nota.ParamByName("NOTA").SetAsFloat(nota);
  Q_Nota.Open();
  // The query also comes back empty for an invoice of a company the clerk may not enter or one
  // whose SITUACAO is excluded, so the same message covers these cases.
  if (Q_Nota.IsEmpty()) Recusa("Nota fiscal não encontrada na empresa!");
  NotaSaidaDevolucao = Numero(Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
  // Kept in a local variable, since the order of the invoice is not yet known to be the order that
  // is returned.
  const double pedidoNota = Numero(Q_Nota.FieldByName("PEDIDO").Value());
  ClienteDevolucao = Numero(Q_Nota.FieldByName("CODIGO_CLIENTE").Value());
  FornecedorDevolucao = Numero(Q_Nota.FieldByName("FORNECEDOR").Value());
  TransportadoraDevolucao = Numero(Q_Nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
  // An invoice of a store-network distribution order: the returned order is the store's order of
  // the client, whose invoice and titles belong to the distribution order.
  db::Connection& s = DataModule_Library->Database1.Session();
  // MIN answers null when the invoice's order is no distribution order or has no store order of
  // this client. Suppose the invoice has order 500 and client 20, and 500 distributes to order 501
  // of client 10 and order 502 of client 20. The answer is 502, so PedidoAgrupado becomes 1 and
  // PedidoDevolucao 502. For an ordinary order 500 they are 0 and 500.
  const db::Value loja = s.QueryValue(
      "SELECT /*PRG#4327*/ MIN(P.SEQUENCIAL_PEDIDO) FROM TALVO_VEN.DISTRIBUICAO_PEDIDO D"
      "  JOIN TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO IP ON IP.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      " WHERE D.SEQUENCIAL_PEDIDO = :pedido AND P.CODIGO_CLIENTE = :cliente",
      {{"pedido", pedidoNota}, {"cliente", ClienteDevolucao}});
  PedidoAgrupado = loja.IsNull() ? 0 : 1;
  PedidoDevolucao = loja.IsNull() ? pedidoNota : loja.AsFloat();
  lblPedido->SetCaption("Pedido: " + db::FormatNumber(PedidoDevolucao));
  lblCliente->SetCaption(Q_Nota.FieldByName("RAZAO_SOCIAL").AsString());
  // The parameter changes with the query closed, and opening it again reads the items of the order
  // just found.
  Q_ItemPedido.Close();
  Q_ItemPedido.ParamByName("PEDIDO").SetAsFloat(PedidoDevolucao);
  Q_ItemPedido.Open();
}

// Copies the current item of the order into the work table, with the quantity still open as the
// proposal. An item of 10 with 4 already returned starts at 6; with 10 or more returned it starts
// at 0, never below. The clerk can lower the quantity afterwards in the lower grid.
void TF_DevolucaoMercadoria::b_adicionaClick(ui::Component*) {
  // The query is closed until an invoice was found, and its fields cannot be read then or when the
  // order has no items.
  if (!Q_ItemPedido.Active() || Q_ItemPedido.IsEmpty()) return;
  const db::Value produto = Q_ItemPedido.FieldByName("SEQUENCIAL_PRODUTO").Value();
  // One row per product: marking a product again keeps the row as it is.
  if (Q_WorkItemPedido.Locate("SEQUENCIAL_PRODUTO", produto)) return;
  Q_WorkItemPedido.Append();
  // These columns have the same name on both sides. The values are taken over as they are, nulls
  // included.
  for (const char* c : {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO",
                        "TIPO_UNIDADE_MEDIDA", "QUANTIDADE_CAIXAS", "VALOR_UNITARIO_TABELA",
                        "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO"})
    Q_WorkItemPedido.FieldByName(c).SetValue(Q_ItemPedido.FieldByName(c).Value());
  Q_WorkItemPedido.FieldByName("valor_unitario").SetValue(Q_ItemPedido.FieldByName("VALOR_UNITARIO").Value());
  // What is left to return of the item.
  Q_WorkItemPedido.FieldByName("QUANTIDADE")
      .SetAsFloat(std::max(0.0, Q_ItemPedido.FieldByName("QUANTIDADE").AsFloat() -
                                    Q_ItemPedido.FieldByName("QUANTIDADE_DEVOLVIDA").AsFloat()));
  Q_WorkItemPedido.FieldByName("DESCONTO").SetAsFloat(0);
  // Posting triggers AfterPost, which brings the total up to date, so no call is needed here.
  Q_WorkItemPedido.Post();
}

void TF_DevolucaoMercadoria::SpeedButton4Click(ui::Component*) {
  if (Q_WorkItemPedido.IsEmpty()) return;
  Q_WorkItemPedido.Delete();
  AtualizaValor();
}

// Adds up the discounts of the marked items and rounds the sum once, not the single rows. The walk
// moves the cursor of the table the lower grid shows, so the clerk's row is remembered and
// restored.
double TF_DevolucaoMercadoria::TotalDesconto() {
  double desconto = 0;
  const auto marca = Q_WorkItemPedido.GetBookmark();
  for (Q_WorkItemPedido.First(); !Q_WorkItemPedido.Eof(); Q_WorkItemPedido.Next())
    desconto += Q_WorkItemPedido.FieldByName("DESCONTO").AsFloat();
  if (Q_WorkItemPedido.BookmarkValid(marca)) Q_WorkItemPedido.GotoBookmark(marca);
  return ArredondaDecimais(2, desconto);
}

// Computes ValorDevolucao from the work table. The discount is shown beside it but not taken off:
// 6 units at 12.50 and 2 at 10.00 give 95.00, and with a discount of 5.00 ValorDevolucao is still
// 95.00. Code that needs the net value has to subtract the discount itself.
void TF_DevolucaoMercadoria::AtualizaValor() {
  double valor = 0, desconto = 0;
  const auto marca = Q_WorkItemPedido.GetBookmark();
  for (Q_WorkItemPedido.First(); !Q_WorkItemPedido.Eof(); Q_WorkItemPedido.Next()) {
    valor += Q_WorkItemPedido.FieldByName("QUANTIDADE").AsFloat() * Q_WorkItemPedido.FieldByName("valor_unitario").AsFloat();
    desconto += Q_WorkItemPedido.FieldByName("DESCONTO").AsFloat();
  }
  // On an empty table there may be no row to go back to, hence the test of the bookmark.
  if (Q_WorkItemPedido.BookmarkValid(marca)) Q_WorkItemPedido.GotoBookmark(marca);
  ValorDevolucao = ArredondaDecimais(2, valor);
  lblValor->SetCaption("Valor da devolução: " + db::FormatFloat("#,##0.00", ValorDevolucao) +
                       "   Desconto: " + db::FormatFloat("#,##0.00", desconto));
}

// Checks the return, then runs the wizard between the start and the end of a transaction. All
// refusals stand before StartTransaction, so none of them leaves a transaction open.
void TF_DevolucaoMercadoria::b_assistenteClick(ui::Component*) {
  if (NotaSaidaDevolucao == 0 || PedidoDevolucao == 0) Recusa("Informe a nota fiscal da devolução!");
  // A row still being edited in the grid is posted first. Otherwise the checks would start by
  // moving the cursor in the middle of an edit.
  if (Q_WorkItemPedido.State() != db::DataSetState::Browse) Q_WorkItemPedido.Post();
  if (Q_WorkItemPedido.IsEmpty()) Recusa("Nenhum item marcado para devolução!");
  // A refusal inside this loop leaves the cursor on the row concerned, so the clerk finds it
  // selected in the grid. A quantity of 0 passes.
  for (Q_WorkItemPedido.First(); !Q_WorkItemPedido.Eof(); Q_WorkItemPedido.Next()) {
    const std::string produto = Q_WorkItemPedido.FieldByName("DESCRICAO").AsString();
    if (Q_WorkItemPedido.FieldByName("QUANTIDADE").AsFloat() < 0 || Q_WorkItemPedido.FieldByName("DESCONTO").AsFloat() < 0)
      Recusa("Quantidade e desconto do produto " + produto + " não podem ser negativos!");
    // The limit is taken from the original item, since the work table does not keep what was
    // ordered or returned before. Locate moves the upper grid to that item. The margin of 1e-9
    // absorbs binary rounding: for 0.3 ordered and 0.1 returned, the subtraction gives slightly
    // less than 0.2, and a typed 0.2 would be refused without it.
    if (Q_ItemPedido.Locate("SEQUENCIAL_ITEM_PEDIDO", Q_WorkItemPedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()) &&
        Q_WorkItemPedido.FieldByName("QUANTIDADE").AsFloat() >
            Q_ItemPedido.FieldByName("QUANTIDADE").AsFloat() - Q_ItemPedido.FieldByName("QUANTIDADE_DEVOLVIDA").AsFloat() +
                1e-9)
      Recusa("A quantidade devolvida do produto " + produto + " é maior que a quantidade a devolver do pedido!");
  }
  // The loop ended behind the last row; the wizard starts with the table on its first one.
  Q_WorkItemPedido.First();
  AtualizaValor();
  // Plate and seal are copied to the members at this point only, so what is typed in the fields
  // has no effect before the wizard is started.
  PlacaVeiculoDevolucao = Edit_Placa->Text();
  NumeroLacreDevolucao = Edit_Lacre->Text();
  // Reopened at each start, because the company may have been changed since the last one.
  Q_Parametros.Close();
  Q_Parametros.ParamByName("EMPRESA").SetAsInteger(Empresa());
  Q_Parametros.Open();
  if (!AbreAssistente()) Recusa("O assistente de devolução não está disponível.");
  db::Database& base = DataModule_Library->Database1;
  // The commit or rollback below ends the whole transaction. With one already open, it would also
  // decide over work that does not belong to this return.
  if (base.InTransaction()) Recusa("Existe uma transação em aberto. Conclua-a antes de iniciar a devolução.");
  // Both results are reset before the wizard runs. A flag left over from an earlier return would
  // commit one that was given up.
  IdDevolucaoPedido = 0;
  DevolucaoConcluida = false;
  base.StartTransaction();
  try {
    // The wizard receives this form and reports through its members. The call must last until the
    // wizard is finished, since the outcome is read right after it.
    AbreAssistente()(*this);
  } catch (...) {
    // The wizard may already have ended the transaction when the exception arrives, so its state
    // is asked first. The exception is passed on after the rollback and the lines below are
    // skipped.
    if (base.InTransaction()) base.Rollback();
    throw;
  }
  // DevolucaoConcluida is the one way to a commit. If the wizard returns without setting it, what
  // was written in this transaction is undone without a message.
  if (DevolucaoConcluida) {
    base.Commit();
    ui::MessageDlg("Devolução concluída!", ui::mtInformation, ui::mbOK);
  } else if (base.InTransaction()) {
    base.Rollback();
  }
  AssistenteAberto = 0;
  // The invoice again, as the database now has it.
  Edit_NotaExit(Edit_Nota);
}
