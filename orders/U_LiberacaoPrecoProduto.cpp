/*
 * Shows and edits, in one grid, the prices released to a client for a period, under a header of
 * company, agent, client, price table and payment condition. The header exits turn typed codes
 * into the v_ ids and chain onwards: the client proposes an agent and a table, the table proposes
 * a condition, and the end of the chain clicks b_execute, which binds the ids and both dates and
 * reopens Q_Produtos. Saving happens inside Q_ProdutosBeforePost, which judges the row and then
 * updates or inserts its release, so posting a row is what writes it. A reload therefore posts a
 * pending row before closing the query. A second, modal form keeps the list of default products,
 * which the grid shows even when they have no release in range.
 */
#include "orders/U_LiberacaoPrecoProduto.h"

#include <QApplication>
#include <QTableView>
#include <cmath>
#include <functional>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/EstiloGrade.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"
#include "orders/U_LiberacaoPreco.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

using pedido::Escalar;
using pedido::Numero;
using pedido::Texto;

namespace {

// A release "in range": of the header's company, agent, client, table and condition (an empty stored
// condition is 0) whose days hold both days of the range.
#define TALVO_LIBERACAO_NA_FAIXA(l)                                                                           \
  l ".CODIGO_EMPRESA = :empresa AND " l ".CODIGO_REPRESENTANTE = :representante AND " l                      \
  ".CODIGO_CLIENTE = :cliente\n"                                                                               \
  "   AND " l ".SEQUENCIAL_TABELA_PRECO = :tabela_preco AND NVL(" l                                            \
  ".SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :condicao_pagamento\n"                                                 \
  "   AND :data_vencimento BETWEEN " l ".DATA_VENCIMENTO AND NVL(" l ".DATA_VENCIMENTO_FINAL, " l               \
  ".DATA_VENCIMENTO)\n"                                                                                        \
  "   AND :data_vencimento_final BETWEEN " l ".DATA_VENCIMENTO AND NVL(" l ".DATA_VENCIMENTO_FINAL, " l         \
  ".DATA_VENCIMENTO)\n"

// Folds the releases in range of a product into one row per condition and VENDA_LIBERADA value,
// with the lowest prices and the highest commission and weight. Two releases at 9.50 and 9.00 with
// the same flag show as one row at 9.00; with flags 0 and 1 they show as two rows. The query that
// uses it must name the product P and the release L.
#define TALVO_AGREGADO_LIBERACAO                                                                              \
  "P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0)\n"             \
  "       SEQUENCIAL_CONDICAO_PAGAMENTO, NVL(L.VENDA_LIBERADA, 0) VENDA_LIBERADA, MIN(L.PRECO_ANTERIOR)\n"       \
  "       PRECO_ANTERIOR, MIN(L.PRECO_LIBERADO) PRECO_LIBERADO, MAX(L.ALTERA_COMISSAO) ALTERA_COMISSAO,\n"       \
  "       MAX(L.COMISSAO) COMISSAO, MAX(L.PESO_MINIMO_LIBERACAO) PESO_MINIMO_LIBERACAO"

// Goes with TALVO_AGREGADO_LIBERACAO: each column there that is not inside MIN or MAX must be
// repeated here with the same expression, NVL included, or Oracle rejects the query.
#define TALVO_GRUPO_LIBERACAO                                                                                 \
  " GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0),\n"  \
  "          NVL(L.VENDA_LIBERADA, 0)\n"

// The default products (with their releases in range, else at the table's minimum price) and the
// other products released in range, by the digits of the code (program 6575).
const char* const kProdutos =
    "SELECT * FROM (\n"
    "SELECT /*PRG# 6575*/ " TALVO_AGREGADO_LIBERACAO ", 1 PADRAO\n"
    "  FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO D\n"
    "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO\n"
    "  JOIN TALVO_VEN.LIBERACAO_PRECO L ON L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    " WHERE " TALVO_LIBERACAO_NA_FAIXA("L") TALVO_GRUPO_LIBERACAO
    "UNION ALL\n"
    "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, 0,  0,\n"
    "       TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:tabela_preco, P.SEQUENCIAL_PRODUTO, :empresa, :cliente,\n"
    "         :condicao_pagamento, :data_vencimento, P.SEQUENCIAL_LINHA,\n"
    "         (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente),\n"
    "         :representante),\n"
    "       0, 0, 0, 0, 1\n"
    "  FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO D\n"
    "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO\n"
    " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.LIBERACAO_PRECO L WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "                      AND " TALVO_LIBERACAO_NA_FAIXA("L") ")\n"
    "UNION ALL\n"
    "SELECT " TALVO_AGREGADO_LIBERACAO ", 0\n"
    "  FROM TALVO_VEN.PRODUTO P\n"
    "  JOIN TALVO_VEN.LIBERACAO_PRECO L ON L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO D WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)\n"
    "   AND " TALVO_LIBERACAO_NA_FAIXA("L") TALVO_GRUPO_LIBERACAO
    ") X ORDER BY TO_NUMBER(SUBSTR(TALVO.SO_NUMERO(X.CODIGO_PRODUTO), 1, 50)), X.CODIGO_PRODUTO";

// The WHERE looks at the dates as stored while the SET writes the header's dates from the same
// parameters: a release stored for days 1 to 31 and matched by a header of 10 to 15 is left with
// 10 to 15. More than one release of the product may match, so the caller tests the row count for
// zero and not for one.
const char* const kAtualiza =
    "UPDATE /*PRG# 6575*/ TALVO_VEN.LIBERACAO_PRECO L SET PRECO_ANTERIOR = :preco_anterior, PRECO_LIBERADO = :preco_liberado,\n"
    "       PESO_MINIMO_LIBERACAO = :peso_minimo_liberacao, DATA_VENCIMENTO = :data_vencimento,\n"
    "       DATA_VENCIMENTO_FINAL = :data_vencimento_final, COMISSAO = :comissao, ALTERA_COMISSAO = :altera_comissao,\n"
    "       REDE = :rede, VENDA_LIBERADA = :venda_liberada, LIBERADO_PRECO_FORA_ALCADA = :fora_alcada,\n"
    "       USUARIO = :usuario\n"
    " WHERE L.SEQUENCIAL_PRODUTO = :produto AND " TALVO_LIBERACAO_NA_FAIXA("L");

// The condition comes from :condicao, which is null when none is chosen, and not from the
// :condicao_pagamento of the range filter, which is 0 in that case. The filter's NVL brings the
// two together again when the row is next searched for.
const char* const kInsere =
    "INSERT /*PRG# 6575*/ INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA,\n"
    "  CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR,\n"
    "  PRECO_LIBERADO, PESO_MINIMO_LIBERACAO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO, ALTERA_COMISSAO, REDE,\n"
    "  VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, USUARIO)\n"
    "VALUES (:id, :cliente, :empresa, :representante, :tabela_preco, :condicao, :produto, :preco_anterior,\n"
    "  :preco_liberado, :peso_minimo_liberacao, :data_vencimento, :data_vencimento_final, :comissao, :altera_comissao,\n"
    "  :rede, :venda_liberada, :fora_alcada, :usuario)";

// Lists the companies that PERMISSAO_EMPRESA grants, plus an entry with key 0. That 0 ends up in
// v_codigo_empresa, and Q_ProdutosBeforePost refuses to save a row under it.
const char* const kEmpresas =
    "SELECT /*PRG# 6575*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA) || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
    "  FROM TALVO_FIS.EMPRESA WHERE TALVO.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
    "UNION ALL SELECT 0, '<Todas>' FROM DUAL ORDER BY 2";

// Shows the message, moves the focus if a control is given and leaves through ui::Abort, so
// nothing after the call runs in the caller. Callers must therefore clear any id they are
// rejecting before they call it, as NumEdit2Exit does with v_codigo_cliente.
[[noreturn]] void Recusa(const std::string& mensagem, ui::MsgDlgType tipo, ui::Control* foco = nullptr) {
  ui::MessageDlg(mensagem, tipo, ui::mbOK);
  if (foco && foco->CanFocus()) foco->SetFocus();
  ui::Abort();
}

}  // namespace

TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(ui::Component* owner)
    : TF_Single_Form5(owner, "F_LiberacaoPrecoProduto") {
  // The constructor builds the controls, sets up the queries and ties the handlers, but opens no
  // query; FormShow does that once the dates and the company have values.
  SetCaption("Planilha de Liberação");
  SetClientSize(900, 520);
  b_execute = AddToolButton(*this, ToolBar1, "b_execute", "Execute", "Execute (F9)", true);
  B_Adiciona = AddToolButton(*this, ToolBar1, "B_Adiciona", "&Incluir", "Incluir (Ctrl+Ins)", true);
  B_Exclui = AddToolButton(*this, ToolBar1, "B_Exclui", "&Excluir", "Excluir (Ctrl+Del)", true);
  b_produtos = AddToolButton(*this, ToolBar1, "b_produtos", "&Produtos Padrão", "Produtos Padrão", true);
  for (ui::SpeedButton* b : {b_execute, B_Adiciona, B_Exclui, b_produtos}) PlaceBefore(b, B_Sair);

  pnlCabecalho = new ui::Panel(this, "pnlCabecalho", this);
  pnlCabecalho->SetAlign(ui::Align::Top);
  pnlCabecalho->SetHeight(112);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 90) {
    return new ui::Label(this, nome, pnlCabecalho, texto, QRect(x, y, w, 14));
  };
  auto numero = [&](const char* nome, int x, int y) {
    auto* e = new ui::NumberEdit(this, nome, pnlCabecalho);
    e->SetBounds(x, y, 70, 21);
    // The value is a code and not an amount, so 12345 is shown without a thousands separator.
    e->SetThousands(false);
    return e;
  };
  rotulo("lblEmpresa", "Empresa", 8, 10);
  dblEmpresa = new ui::DBLookupComboBox(this, "dblEmpresa", pnlCabecalho);
  dblEmpresa->SetBounds(100, 6, 320, 22);
  auto lupa = [&](const char* nome, int x, int y, const char* dica) {
    auto* b = new ui::SpeedButton(this, nome, pnlCabecalho);
    b->SetCaption("...");
    b->SetHint(dica);
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  rotulo("lblCliente", "Cliente", 8, 36);
  NumEdit2 = numero("NumEdit2", 100, 32);
  SpeedButton8 = lupa("SpeedButton8", 172, 32, "Pesquisa Clientes (F3)");
  Label5 = rotulo("Label5", "", 200, 36, 230);
  rotulo("lblRepresentante", "Representante", 440, 36);
  NumEdit1 = numero("NumEdit1", 530, 32);
  SpeedButton2 = lupa("SpeedButton2", 602, 32, "Pesquisa Representantes (F3)");
  Label2 = rotulo("Label2", "", 630, 36, 230);
  rotulo("lblTabela", "Tabela", 8, 62);
  // A text edit, unlike those of client and agent, because it can be blank when no table is found;
  // NumEdit3Exit parses the text itself.
  NumEdit3 = new ui::Edit(this, "NumEdit3", pnlCabecalho);
  NumEdit3->SetBounds(100, 58, 70, 21);
  SpeedButton3 = lupa("SpeedButton3", 172, 58, "Pesquisa Tabelas de Preço (F3)");
  Label6 = rotulo("Label6", "", 200, 62, 230);
  rotulo("lblCondicao", "Condição", 440, 62);
  // The condition code is handled as text: NumEdit4Exit trims it and binds it as a string, without
  // converting it to a number.
  NumEdit4 = new ui::Edit(this, "NumEdit4", pnlCabecalho);
  NumEdit4->SetBounds(530, 58, 70, 21);
  SpeedButton4 = lupa("SpeedButton4", 602, 58, "Pesquisa Condições de Pagamento (F3)");
  Label9 = rotulo("Label9", "", 630, 62, 230);
  rotulo("lblPeriodo", "Período", 8, 88);
  DezeziDateTimeEdit1 = new ui::DateEdit(this, "DezeziDateTimeEdit1", pnlCabecalho);
  DezeziDateTimeEdit1->SetBounds(100, 84, 100, 21);
  DezeziDateTimeEdit2 = new ui::DateEdit(this, "DezeziDateTimeEdit2", pnlCabecalho);
  DezeziDateTimeEdit2->SetBounds(210, 84, 100, 21);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1", pnlCabecalho);
  CheckBox1->SetCaption("Rede");
  CheckBox1->SetBounds(440, 86, 80, 18);

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Bottom);
  Panel1->SetHeight(24);
  lblRodape = new ui::Label(this, "lblRodape", Panel1, "", QRect(8, 5, 860, 14));

  // A strip above the grid whose button shares the handler of B_Adiciona, so both ways of adding a
  // row follow the same steps.
  auto* novaLinha = new ui::Panel(this, "pnlNovaLinhaProduto", this);
  novaLinha->SetAlign(ui::Align::Top);
  novaLinha->SetHeight(22);
  DTVProdutoNovaLinha = new ui::SpeedButton(this, "DTVProdutoNovaLinha", novaLinha->Widget());
  DTVProdutoNovaLinha->SetCaption("Clique aqui para incluir um novo registro");
  DTVProdutoNovaLinha->SetFontBold(false);
  DTVProdutoNovaLinha->SetAlign(ui::Align::Client);
  DTVProduto = new ui::GridTableView(this, "DTVProduto", this);
  DTVProduto->SetAlign(ui::Align::Client);
  DTVProduto->SetDataSource(&DS_Produtos);
  // The order of these entries is a contract, since the rest of the form finds columns by index: 0
  // is the product code with its lookup, 2 the weight or quantity, 5 and 6 the check boxes, and 7
  // the commission, where Enter or Tab starts another row. Inserting a column in the middle means
  // changing those numbers too. The read-only flag of column 2 is just a starting value,
  // recomputed on each opening of the products.
  const struct {
    const char* nome;
    const char* campo;
    const char* titulo;
    int largura;
    bool somenteLeitura;
  } colunas[] = {{"DTVProdutoCODIGO_PRODUTO", "CODIGO_PRODUTO", "Código", 80, false},
                 {"DTVProdutoDESCRICAO_PRODUTO", "DESCRICAO", "Descrição", 260, true},
                 {"DTVProdutoPESO_MINIMO", "PESO_MINIMO_LIBERACAO", "Peso Mínimo", 90, true},
                 {"DTVProdutoPRECO_ANTERIOR", "PRECO_ANTERIOR", "Preço Tabela", 90, true},
                 {"DTVProdutoPRECO_LIBERADO", "PRECO_LIBERADO", "Preço Liberado", 90, false},
                 {"DTVProdutoVENDA_LIBERADA", "VENDA_LIBERADA", "Forçar Venda Liberada", 140, false},
                 {"DTVProdutoALTERA_COMISSAO", "ALTERA_COMISSAO", "", 30, false},
                 {"DTVProdutoCOMISSAO", "COMISSAO", "Comissão", 80, false}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, c.nome, DTVProduto, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    col->SetReadOnly(c.somenteLeitura);
  }
  // VENDA_LIBERADA and ALTERA_COMISSAO hold 0 or 1, so they are shown as check boxes.
  for (int i : {5, 6}) DTVProduto->Column(i)->SetKind(ui::ColumnKind::CheckBox);
  DTVProduto->Column(0)->HasButton = true;
  DTVProduto->Column(0)->OnButtonClick = [this](ui::GridColumn*) { CodigoProdutoButtonClick(); };
  AplicaEstiloGrade(*DTVProduto);

  QEmpresa.SetDatabase(&DataModule_Library->Database1);
  QEmpresa.Name = "QEmpresa";
  QEmpresa.SQL().SetText(kEmpresas);
  Q_Parametros.SetDatabase(&DataModule_Library->Database1);
  Q_Parametros.Name = "Q_Parametros";
  // The NVL covers a null flag in the company's row; a company with no row at all is handled by
  // LiberarPorQuantidade.
  Q_Parametros.SQL().SetText("SELECT /*PRG# 6575*/ NVL(LIBERAR_PRECO_ACORDO_QTDE_NEG, 0) LIBERAR_PRECO_ACORDO_QTDE_NEG\n"
                             "  FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  Q_Produtos.SetDatabase(&DataModule_Library->Database1);
  Q_Produtos.Name = "Q_Produtos";
  Q_Produtos.SQL().SetText(kProdutos);
  // Cached updates let the grid edit a result that has no single table behind it: kProdutos is a
  // union of grouped queries and computed prices, so a post has nothing of its own to write to.
  Q_Produtos.SetCachedUpdates(true);
  for (const char* c : {"SEQUENCIAL_PRODUTO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "VENDA_LIBERADA", "PRECO_ANTERIOR",
                        "PRECO_LIBERADO", "ALTERA_COMISSAO", "COMISSAO", "PESO_MINIMO_LIBERACAO", "PADRAO"})
    Q_Produtos.AddField(c, db::FieldType::Float);
  // The rows are written by the save of each row; the cache is never applied.
  UPD_Produtos.InsertSQL.SetText("/* escrito por linha */");
  UPD_Produtos.ModifySQL.SetText("/* escrito por linha */");
  UPD_Produtos.DeleteSQL.SetText("/* escrito por linha */");
  Q_Produtos.SetUpdateObject(&UPD_Produtos);
  Q_Produtos.AfterOpen = [this](db::DataSet& d) { Q_ProdutosAfterOpen(d); };
  Q_Produtos.AfterScroll = [this](db::DataSet& d) { Q_ProdutosAfterScroll(d); };
  Q_Produtos.BeforePost = [this](db::DataSet& d) { Q_ProdutosBeforePost(d); };
  // An appended row has no values from the query. PADRAO at 0 puts it among the products that are
  // not default, the ones B_Exclui accepts, and the two flags start unchecked.
  Q_Produtos.AfterInsert = [](db::DataSet& d) {
    for (const char* c : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA"}) d.FieldByName(c).SetAsFloat(0);
  };

  OnShow = ui::Handler(this, &TF_LiberacaoPrecoProduto::FormShow);
  B_Sair->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::B_SairClick);
  b_execute->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::b_executeClick);
  B_Adiciona->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
  DTVProdutoNovaLinha->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
  b_produtos->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::b_produtosClick);
  NumEdit2->OnExit = ui::Handler(this, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
  NumEdit1->OnExit = ui::Handler(this, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
  NumEdit3->OnExit = ui::Handler(this, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
  NumEdit4->OnExit = ui::Handler(this, &TF_LiberacaoPrecoProduto::NumEdit4Exit);
  CheckBox1->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::CheckBox1Click);
  SpeedButton2->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton2Click);
  SpeedButton8->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton8Click);
  SpeedButton3->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton3Click);
  SpeedButton4->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton4Click);
  // F3 in a code edit clicks its lookup while the lookup is enabled.
  const std::pair<ui::Control*, ui::SpeedButton*> f3[] = {
      {NumEdit1, SpeedButton2}, {NumEdit2, SpeedButton8}, {NumEdit3, SpeedButton3}, {NumEdit4, SpeedButton4}};
  for (const auto& [e, b] : f3) {
    // C++17 does not let a lambda capture a structured binding, so the button is copied into an
    // ordinary variable first. It is captured by value because the loop variable is gone when the
    // key arrives.
    ui::SpeedButton* botao = b;
    e->OnKeyDown = [this, botao](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3 || !botao->Enabled()) return;
      // Clearing the key marks F3 as used, so it gets no further treatment after the lookup has
      // been asked for.
      key = 0;
      ui::Dispatch(this, [botao] { botao->Click(); });
    };
  }
  OnKeyDown = [this](ui::Component* s, int& key, int shift) { FormKeyDown(s, key, shift); };
  DTVProduto->OnColEnter = [this](ui::Component*) { DTVProdutoFocusedItemChanged(); };
  DTVProduto->OnDblClick = [this](ui::Component*) { SpeedButton8->Click(); };
  // Only the second date reloads the grid. A changed first date is read at the next reload,
  // normally when the user moves on and leaves the second one.
  DezeziDateTimeEdit2->OnExit = [this](ui::Component*) { b_execute->Click(); };
  dblEmpresa->OnSelect = [this](ui::Component*) { b_execute->Click(); };
  // CarregaProduto reads the code from the field and not from the text given here, so the load is
  // handed to ui::Dispatch instead of running inside the validation. If the row is back in Browse
  // by then, it was posted or cancelled and is left alone.
  DTVProduto->Column(0)->OnValidate = [this](ui::GridColumn*, const std::string&, std::string&) {
    ui::Dispatch(this, [this] {
      if (Q_Produtos.State() != db::DataSetState::Browse) CarregaProduto();
    });
  };
  // This one needs no such detour, since PesoMinimoValidate works from the typed text and writes
  // the field itself.
  DTVProduto->Column(2)->OnValidate = [this](ui::GridColumn*, const std::string& texto, std::string&) {
    PesoMinimoValidate(texto);
  };
}

// Gives 0 for the "<Todas>" entry and also when the combo's key is blank or not a number, so
// callers have a single value to test for no company.
double TF_LiberacaoPrecoProduto::EmpresaEscolhida() const {
  double v = 0;
  return db::TryStrToFloat(dblEmpresa->KeyValue(), v) ? v : 0;
}

// Keys are text, so they are compared as numbers. A company missing from the list, for instance
// one the user has no permission for, leaves the combo's selection as it was.
void TF_LiberacaoPrecoProduto::SelecionaEmpresa(double codigo) {
  const auto& l = dblEmpresa->List();
  for (size_t i = 0; i < l.size(); ++i) {
    double v = 0;
    if (db::TryStrToFloat(l[i].key, v) && v == codigo) dblEmpresa->SetItemIndex(static_cast<int>(i));
  }
}

// The order matters: the list must be filled before a company can be selected in it, and the
// selection must stand before the load, because b_executeClick takes v_codigo_empresa back from
// the combo.
void TF_LiberacaoPrecoProduto::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  v_codigo_empresa = static_cast<double>(EmpresaAtual());
  // The fraction of the value is the time of day, so 45000.75 becomes 45000. With the time left
  // in, a release whose last day is stored as 45000 would fail the BETWEEN test on that very day.
  const double hoje = std::floor(DataHoraServidor());
  DezeziDateTimeEdit1->SetDate(hoje);
  DezeziDateTimeEdit2->SetDate(hoje);
  QEmpresa.Close();
  QEmpresa.Open();
  std::vector<ui::DBLookupComboBox::Entry> empresas;
  for (QEmpresa.First(); !QEmpresa.Eof(); QEmpresa.Next())
    empresas.push_back({QEmpresa.FieldByName("CODIGO_EMPRESA").AsString(), QEmpresa.FieldByName("RAZAO_SOCIAL").AsString()});
  dblEmpresa->SetList(empresas);
  SelecionaEmpresa(v_codigo_empresa);
  b_executeClick(b_execute);
  if (dblEmpresa->CanFocus()) dblEmpresa->SetFocus();
  lblRodape->SetCaption("");
}

// Posts a pending row before closing, which runs the checks and the save of Q_ProdutosBeforePost.
// A refused row leaves through ui::Abort, so the base handler that closes the form is not reached.
void TF_LiberacaoPrecoProduto::B_SairClick(ui::Component* sender) {
  if (Q_Produtos.Active() && Q_Produtos.State() != db::DataSetState::Browse) Q_Produtos.Post();
  TF_Single_Form5::B_SairClick(sender);
}

// Answers for the company of the last b_executeClick, which is where Q_Parametros is opened. The
// emptiness test comes first, so a company without a parameter row counts as not allowed.
bool TF_LiberacaoPrecoProduto::LiberarPorQuantidade() {
  return !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG").AsFloat() == 1;
}

// Reloads the grid for the current header. The post must come before v_codigo_empresa is replaced:
// the pending row is saved with that id, and it was typed under the company loaded before, not the
// one just picked in the combo.
void TF_LiberacaoPrecoProduto::b_executeClick(ui::Component*) {
  if (Q_Produtos.Active() && Q_Produtos.State() != db::DataSetState::Browse) Q_Produtos.Post();
  // The rows belong to the company of the combo.
  v_codigo_empresa = EmpresaEscolhida();
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(v_codigo_empresa);
  // Must be open before Q_Produtos, whose AfterOpen asks LiberarPorQuantidade whether the weight
  // column can be edited.
  Q_Parametros.Open();
  Q_Produtos.Close();
  // An id of 0 means not chosen. For the condition that is a real search value: NVL turns a stored
  // null into 0, so binding 0 finds the releases saved without a condition.
  const std::pair<const char*, double> p[] = {{"empresa", v_codigo_empresa},
                                              {"representante", v_codigo_representante},
                                              {"cliente", v_codigo_cliente},
                                              {"tabela_preco", v_sequencial_tabela_preco},
                                              {"condicao_pagamento", v_sequencial_condicao_pagamento}};
  for (const auto& [n, v] : p) Q_Produtos.ParamByName(n).SetAsFloat(v);
  Q_Produtos.ParamByName("data_vencimento").SetAsDateTime(DezeziDateTimeEdit1->Date());
  Q_Produtos.ParamByName("data_vencimento_final").SetAsDateTime(DezeziDateTimeEdit2->Date());
  Q_Produtos.Open();
}

// Runs after each opening and each move between rows. Agent, client and table must be known before
// rows can be worked on; the condition is not asked for, because tables of type "UN" have none.
void TF_LiberacaoPrecoProduto::AjustaBotoes() {
  const bool cabecalho = v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0;
  B_Adiciona->SetEnabled(cabecalho);
  DTVProduto->SetEnabled(cabecalho);
  // The query must be active and have rows before PADRAO can be read, hence the order of the
  // tests. A default product's row cannot be deleted from here, even when it has a release.
  B_Exclui->SetEnabled(cabecalho && Q_Produtos.Active() && !Q_Produtos.IsEmpty() &&
                       Numero(Q_Produtos.FieldByName("PADRAO").Value()) == 0);
}

// Sets up what depends on the data just loaded: the buttons, the number formats and the role of
// column 2, which holds a minimum weight or, for tables with variation 1, an expected quantity.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen(db::DataSet& d) {
  AjustaBotoes();
  for (const char* c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"}) d.FieldByName(c).DisplayFormat = ",0.00";
  d.FieldByName("PESO_MINIMO_LIBERACAO").DisplayFormat = ",0.000";
  // An appended row starts with most fields empty and is filled in steps, so the fields must not
  // demand a value on their own; Q_ProdutosBeforePost decides what a row needs.
  for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i).Required = false;
  const bool varia = v_variacao_unidade_vendida == 1;
  ui::GridColumn* peso = DTVProduto->Column(2);
  // Variation 1 opens the column whatever the check box says. Otherwise it takes both the
  // company's flag and an unchecked CheckBox1: with variation 0, flag 1 and the box checked, the
  // column is read-only.
  peso->SetReadOnly(!((!CheckBox1->Checked() && LiberarPorQuantidade()) || varia));
  if (varia) {
    peso->SetCaption("Qtde Prevista");
    // An expected quantity is shown without decimals, in place of the three used for a weight.
    d.FieldByName("PESO_MINIMO_LIBERACAO").DisplayFormat = ",0";
  } else if (!CheckBox1->Checked() && LiberarPorQuantidade()) {
    peso->SetCaption("Peso Mínimo");
  }
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll(db::DataSet&) { AjustaBotoes(); }

// A release marked by this check box is saved with a null minimum weight, so the weight column is
// closed while it is checked.
void TF_LiberacaoPrecoProduto::CheckBox1Click(ui::Component*) {
  DTVProduto->Column(2)->SetReadOnly(CheckBox1->Checked() || !LiberarPorQuantidade());
}

// --- header exits -----------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::NumEdit2Exit(ui::Component*) {
  // Cleared before the search, so a code that is not found or is refused leaves 0, which the rest
  // of the form reads as no client.
  v_codigo_cliente = 0;
  db::Statement st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG# 6575*/ E.ID_ENTIDADE, E.FANTASIA, E.ATIVA, C.CODIGO_CLIENTE FROM TALVO_VEN.ENTIDADE E\n"
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :CODIGO");
  st.BindAll({{"CODIGO", db::Value(NumEdit2->Value())}});
  // The left join gives a row even for an entity that is not a client, so finding the entity does
  // not by itself mean that a client id was found.
  if (st.Step()) {
    v_codigo_cliente = Numero(st.Column(3));
    Label5->SetCaption(Texto(st.Column(1)));
    if (Numero(st.Column(2)) == 0) {
      // The id was set just above and must be cleared here, since Recusa does not return and would
      // otherwise leave an inactive client in the header.
      v_codigo_cliente = 0;
      Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
             NumEdit2);
    }
  }
  // A client can be linked to several agents and one has to be proposed: MAX takes the highest
  // entity code, so 40 out of 12 and 40. MAX also guarantees a single result row, null when there
  // is no current link. The user can pick another agent with SpeedButton2.
  const db::Value agente = Escalar(
      "SELECT /*PRG# 6575*/ MAX(E.CODIGO_ENTIDADE) FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
      "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
      " WHERE CR.CODIGO_CLIENTE = :CLIENTE AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL",
      {{"CLIENTE", db::Value(v_codigo_cliente)}});
  // An unknown client code ends here too: it leaves v_codigo_cliente at 0, and the search for
  // links runs with that 0.
  if (agente.IsNull())
    Recusa("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!",
           ui::mtError, NumEdit2);
  NumEdit1->SetValue(Numero(agente));
  // The exit is called directly because it is what turns the proposed code into
  // v_codigo_representante, which the table search below needs. If it refuses an inactive agent,
  // the table and the condition are not proposed.
  NumEdit1Exit(NumEdit1);
  // Proposes the agent's lowest table number in the company that is not cancelled. When there is
  // none, the edit is blanked and NumEdit3Exit falls back to the client's own table.
  const db::Value tabela = Escalar(
      "SELECT /*PRG# 6575*/ MIN(T.NUMERO_TABELA) FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE R\n"
      "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO\n"
      " WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1 AND T.CODIGO_EMPRESA = :EMPRESA",
      {{"REPRESENTANTE", db::Value(v_codigo_representante)}, {"EMPRESA", db::Value(EmpresaEscolhida())}});
  NumEdit3->SetText(tabela.IsNull() ? "" : db::FloatToStr(Numero(tabela)));
  NumEdit3Exit(NumEdit3);
}

// Turns the agent's entity code into v_codigo_representante. It is run by the user leaving the
// edit, by the agent lookup and by NumEdit2Exit after it proposes an agent.
void TF_LiberacaoPrecoProduto::NumEdit1Exit(ui::Component*) {
  v_codigo_representante = 0;
  db::Statement st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG# 6575*/ E.FANTASIA, E.ATIVA, R.CODIGO_REPRESENTANTE FROM TALVO_VEN.ENTIDADE E\n"
      "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :CODIGO");
  st.BindAll({{"CODIGO", db::Value(NumEdit1->Value())}});
  // An unknown code is not refused: the id stays 0 and the caption is emptied, and AjustaBotoes
  // treats the header as incomplete.
  if (!st.Step()) {
    Label2->SetCaption("");
    return;
  }
  v_codigo_representante = Numero(st.Column(2));
  // Only an entity that is an agent is tested for being active. One that is not leaves the id at 0
  // and merely has its name shown.
  if (v_codigo_representante != 0 && Numero(st.Column(1)) == 0) {
    v_codigo_representante = 0;
    Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", ui::mtError,
           NumEdit1);
  }
  Label2->SetCaption(Texto(st.Column(0)));
}

// Finds the table by its number in the chosen company and then settles the condition, which in
// turn reloads the grid. It runs after a proposal by NumEdit2Exit as well as after typing or a
// lookup.
void TF_LiberacaoPrecoProduto::NumEdit3Exit(ui::Component*) {
  v_sequencial_tabela_preco = 0;
  double numero = 0;
  // Text that is blank or not a number is bound as null. In SQL a comparison with null matches
  // nothing, so the search finds no row and control goes on to the client's own table.
  const bool temNumero = db::TryStrToFloat(pedido::Apara(NumEdit3->Text()), numero);
  db::Statement st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG# 6575*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0)\n"
      "  FROM TALVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO AND CODIGO_EMPRESA = :EMPRESA");
  st.BindAll({{"NUMERO", temNumero ? db::Value(numero) : db::Value()}, {"EMPRESA", db::Value(EmpresaEscolhida())}});
  if (st.Step()) {
    v_sequencial_tabela_preco = Numero(st.Column(0));
    Label6->SetCaption(Texto(st.Column(1)));
    // Must be set before the reload further down, because Q_ProdutosAfterOpen uses it to choose
    // the title, the format and the editability of column 2.
    v_variacao_unidade_vendida = Numero(st.Column(3));
    // Tables of any type but "UN" work with a payment condition: the lowest code allowed for the
    // client's situation is proposed, and NumEdit4Exit checks it and reloads the grid.
    if (Texto(st.Column(2)) != "UN") {
      NumEdit4->SetEnabled(true);
      const db::Value condicao = Escalar(
          "SELECT /*PRG# 6575*/ MIN(P.CODIGO_CONDICAO_PAGAMENTO) FROM TALVO_VEN.CONDICAO_PAGAMENTO P\n"
          "  JOIN TALVO_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
          "  JOIN TALVO_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\n"
          " WHERE C.CODIGO_CLIENTE = :CLIENTE",
          {{"CLIENTE", db::Value(v_codigo_cliente)}});
      NumEdit4->SetText(Texto(condicao));
      NumEdit4Exit(NumEdit4);
    } else {
      NumEdit4->SetText("");
      NumEdit4->SetEnabled(false);
      // With no condition, NumEdit4Exit is not called, so this branch has to clear the id and the
      // caption and start the reload itself.
      v_sequencial_condicao_pagamento = 0;
      Label9->SetCaption("");
      b_execute->Click();
    }
    return;
  }
  // No table of that number in the company: the client's own table, when it is not cancelled.
  db::Statement cl = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG# 6575*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO FROM TALVO_FIN.CLIENTE C\n"
      "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
      " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1");
  cl.BindAll({{"CLIENTE", db::Value(v_codigo_cliente)}});
  const bool achou = cl.Step();
  // Id, number and caption are set together, so when the client has no usable table the header
  // shows none and holds 0.
  v_sequencial_tabela_preco = achou ? Numero(cl.Column(0)) : 0;
  NumEdit3->SetText(achou ? db::FloatToStr(Numero(cl.Column(1))) : "");
  Label6->SetCaption(achou ? Texto(cl.Column(2)) : "");
}

// Turns the condition code into v_sequencial_condicao_pagamento, and reloads the products once the
// condition is accepted for the client and table.
void TF_LiberacaoPrecoProduto::NumEdit4Exit(ui::Component*) {
  v_sequencial_condicao_pagamento = 0;
  const std::string codigo = pedido::Apara(NumEdit4->Text());
  // A blank code is a valid choice and means no condition, kept as 0; it gives no message.
  if (codigo.empty()) return;
  db::Statement st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG# 6575*/ SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM TALVO_VEN.CONDICAO_PAGAMENTO\n"
      " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO");
  st.BindAll({{"CODIGO", db::Value(codigo)}});
  if (!st.Step()) {
    // Unlike Recusa, this message does not abort: the method returns normally and a caller such as
    // NumEdit3Exit goes on.
    GetApplication()->MessageBox("Condição não informada ou não cadastrada!", "Atenção", ui::MB_ICONEXCLAMATION);
    if (NumEdit4->CanFocus()) NumEdit4->SetFocus();
    return;
  }
  v_sequencial_condicao_pagamento = Numero(st.Column(0));
  // Being registered is not enough, as the condition must also fit this client and table. The same
  // test is repeated when a row is posted, since the client or the table may have changed in
  // between.
  if (liberacao_preco::CondicaoAdmissivel(db::Value(v_codigo_cliente), db::Value(v_sequencial_tabela_preco),
                                          db::Value(v_sequencial_condicao_pagamento))) {
    Label9->SetCaption(Texto(st.Column(1)));
    b_execute->Click();
    return;
  }
  // The id was set for the test and has to go back to 0 before Recusa leaves, or a rejected
  // condition would stay in the header.
  v_sequencial_condicao_pagamento = 0;
  Label9->SetCaption("");
  Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning, NumEdit4);
}

// --- rows ----------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::B_AdicionaClick(ui::Component*) {
  // The header edit being left runs its exit first: it may reload the products, which would drop a
  // row appended before it.
  if (DTVProduto->CanFocus()) DTVProduto->SetFocus();
  // The row being edited is saved before another is appended. If its checks refuse it, the
  // appending is not reached.
  if (Q_Produtos.State() != db::DataSetState::Browse) Q_Produtos.Post();
  Q_Produtos.Append();
  // Typing starts at the product code, since validating it fills in the description, the id and
  // the table price.
  DTVProduto->SetFocusedColumnIndex(0);
  if (DTVProduto->CanFocus()) DTVProduto->SetFocus();
}

// Fills the current row from its product code: description, id and the minimum price of the table
// on the first day of the period. It writes to fields, so the row must already be in Edit or
// Insert; both callers see to that.
void TF_LiberacaoPrecoProduto::CarregaProduto() {
  db::Statement st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG# 6575*/ P.DESCRICAO, P.SEQUENCIAL_PRODUTO,\n"
      "       TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO(:tabela, P.SEQUENCIAL_PRODUTO, :empresa, :cliente, :condicao,\n"
      "         :dia, P.SEQUENCIAL_LINHA,\n"
      "         (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :cliente))\n"
      "  FROM TALVO_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :codigo");
  st.BindAll({{"tabela", db::Value(v_sequencial_tabela_preco)},
              {"empresa", db::Value(v_codigo_empresa)},
              {"cliente", db::Value(v_codigo_cliente)},
              {"condicao", db::Value(v_sequencial_condicao_pagamento)},
              {"dia", db::Value(DezeziDateTimeEdit1->Date())},
              {"codigo", Q_Produtos.FieldByName("CODIGO_PRODUTO").Value()}});
  if (!st.Step()) {
    ui::MessageDlg("Produto não encontrado!", ui::mtError, ui::mbOK);
    // With the code cleared, the post runs into the first check of Q_ProdutosBeforePost, which
    // cancels the row. Nothing reaches the database, and the wrong code does not stay in the grid.
    Q_Produtos.FieldByName("CODIGO_PRODUTO").Clear();
    Q_Produtos.Post();
    return;
  }
  Q_Produtos.FieldByName("DESCRICAO").SetValue(st.Column(0));
  Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").SetValue(st.Column(1));
  Q_Produtos.FieldByName("PRECO_ANTERIOR").SetAsFloat(Numero(st.Column(2)));
  // A price or commission agreed for the product typed before must not pass to the new one, so
  // these start again from 0.
  for (const char* c : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"}) Q_Produtos.FieldByName(c).SetAsFloat(0);
}

// For tables with variation 1 the price depends on the quantity, so each validated quantity looks
// up the table price again. With other tables the column holds a plain weight and nothing is
// recalculated.
void TF_LiberacaoPrecoProduto::PesoMinimoValidate(const std::string& texto) {
  if (v_variacao_unidade_vendida != 1 || Q_Produtos.State() == db::DataSetState::Browse) return;
  double quantidade = 0;
  // The text is read with the number settings in force, thousands separators included; text that
  // does not parse counts as quantity 0.
  if (!db::TryStrToFloat(texto, quantidade, db::NumberGrouping::Settings)) quantidade = 0;
  const liberacao_preco::PrecoTabela p = liberacao_preco::PrecoTabelaProduto(
      db::Value(v_sequencial_tabela_preco), Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").Value(),
      db::Value(v_sequencial_condicao_pagamento), quantidade);
  // When no price is found for the quantity, the row keeps the table price it had.
  if (!p.encontrado) return;
  Q_Produtos.FieldByName("PRECO_ANTERIOR").SetAsFloat(p.preco);
  // Stored together with the price, so that the quantity in the row is the one the price was
  // looked up for.
  Q_Produtos.FieldByName("PESO_MINIMO_LIBERACAO").SetAsFloat(quantidade);
}

// Judges the row and saves it before the dataset accepts the post. The checks come first and each
// refusal leaves through ui::Abort, so a refused row has written nothing to the release table.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(db::DataSet& d) {
  auto campo = [&](const char* c) -> db::Field& { return d.FieldByName(c); };
  // 1: a row without a product is dropped.
  if (campo("CODIGO_PRODUTO").IsNull() || Texto(campo("CODIGO_PRODUTO").Value()).empty()) {
    // The cancel is needed before the abort, which by itself would stop the post but leave the
    // empty row open for editing.
    d.Cancel();
    ui::Abort();
  }
  // The rows belong to the company shown: "<Todas>" is none.
  if (v_codigo_empresa == 0) {
    ui::ShowMessage("Escolha a empresa da liberação.");
    ui::Abort();
  }
  // 2: no released price, no commission.
  const double liberado = Numero(campo("PRECO_LIBERADO").Value());
  if (liberado == 0) {
    campo("COMISSAO").SetAsFloat(0);
    campo("ALTERA_COMISSAO").SetAsFloat(0);
  }
  // 3: the condition chosen must be admissible.
  if (v_sequencial_condicao_pagamento != 0 &&
      !liberacao_preco::CondicaoAdmissivel(db::Value(v_codigo_cliente), db::Value(v_sequencial_tabela_preco),
                                           db::Value(v_sequencial_condicao_pagamento)))
    Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning);
  // 4: the user's bands grouped by kind; any group that holds the reduction covers it (a row
  // without a released price releases nothing and is not judged).
  int fora = 0;
  const double anterior = Numero(campo("PRECO_ANTERIOR").Value());
  // Only a reduction is judged: from 10.00 to 9.00 the user's bands are consulted, while 10.00 or
  // 11.00 against a table price of 10.00 passes without them.
  if (liberado != 0 && anterior > liberado) {
    const liberacao_preco::ResultadoAlcada a = liberacao_preco::VerificaAlcadaAgrupada(anterior, liberado);
    // There are three outcomes. A refusal stops the post with the message it brings; a price
    // outside the bands but permitted goes on and is marked in LIBERADO_PRECO_FORA_ALCADA;
    // anything else goes on with the mark at 0.
    if (a.alcada == liberacao_preco::Alcada::Recusada) Recusa(a.mensagem, ui::mtWarning);
    if (a.alcada == liberacao_preco::Alcada::ForaComPermissao) fora = 1;
  }
  // 5: the row's release, updated where one is in range, else inserted, in a transaction of its own.
  const double id = ProximaSequencia("TALVO_VEN.SQ_LIBERACAO_PRECO");
  // A row without a released price is accepted by the grid but writes nothing, so an existing
  // release keeps what it has stored. Removing one is the work of B_ExcluiClick.
  if (liberado == 0) return;
  const bool rede = CheckBox1->Checked();
  const db::Value peso = rede ? db::Value() : campo("PESO_MINIMO_LIBERACAO").Value();
  // One list serves both the update and the insert, which is why the condition is in it twice.
  // With none chosen, condicao_pagamento is 0 for the range filter and condicao is null for the
  // column; on the next load NVL(null, 0) = 0 finds the row again.
  db::Params p{{"empresa", db::Value(v_codigo_empresa)},
               {"representante", db::Value(v_codigo_representante)},
               {"cliente", db::Value(v_codigo_cliente)},
               {"tabela_preco", db::Value(v_sequencial_tabela_preco)},
               {"condicao_pagamento", db::Value(v_sequencial_condicao_pagamento)},
               {"condicao", v_sequencial_condicao_pagamento == 0 ? db::Value() : db::Value(v_sequencial_condicao_pagamento)},
               {"produto", campo("SEQUENCIAL_PRODUTO").Value()},
               {"preco_anterior", db::Value(anterior)},
               {"preco_liberado", db::Value(liberado)},
               {"peso_minimo_liberacao", peso},
               {"data_vencimento", db::Value(DezeziDateTimeEdit1->Date()), true},
               {"data_vencimento_final", db::Value(DezeziDateTimeEdit2->Date()), true},
               {"comissao", campo("COMISSAO").Value()},
               {"altera_comissao", db::Value(Numero(campo("ALTERA_COMISSAO").Value()))},
               {"rede", db::Value(rede ? 1 : 0)},
               {"venda_liberada", db::Value(Numero(campo("VENDA_LIBERADA").Value()))},
               {"fora_alcada", db::Value(fora)},
               {"usuario", db::Value(UsuarioAtual())},
               {"id", db::Value(id)}};
  db::Database& banco = DataModule_Library->Database1;
  // If a transaction is already open, the save joins it and leaves the commit or rollback to
  // whoever opened it; only a transaction started here is ended here.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    // Zero rows updated means that no release holds both days. For a header of 10 to 15, a release
    // of 1 to 31 is updated, while one of 12 to 31 does not hold day 10 and a new release is
    // inserted.
    if (banco.Session().ExecuteWith(kAtualiza, p) == 0) banco.Session().ExecuteWith(kInsere, p);
    if (propria) banco.Commit();
  } catch (...) {
    // The transaction is tested again because the failure may have come from the commit, after
    // which none may be open. The error is rethrown so that the post fails and the row is not
    // taken as saved.
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick(ui::Component*) {
  // The button's state is tested here as well, so that a call that does not come from a click
  // still obeys AjustaBotoes and cannot delete a default product's release.
  if (!B_Exclui->Enabled() || !Q_Produtos.Active() || Q_Produtos.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  if (Q_Produtos.State() == db::DataSetState::Insert) {
    Q_Produtos.Cancel();
  } else if (Q_Produtos.State() == db::DataSetState::Edit) {
    Q_Produtos.Post();
  }
  // The same key as the update in Q_ProdutosBeforePost, with the product and the range filter. The
  // delete takes each release that matches, including those the grid shows on separate rows
  // because their VENDA_LIBERADA differs.
  const db::Params p{{"empresa", db::Value(v_codigo_empresa)},
                     {"representante", db::Value(v_codigo_representante)},
                     {"cliente", db::Value(v_codigo_cliente)},
                     {"tabela_preco", db::Value(v_sequencial_tabela_preco)},
                     {"condicao_pagamento", db::Value(v_sequencial_condicao_pagamento)},
                     {"produto", Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").Value()},
                     {"data_vencimento", db::Value(DezeziDateTimeEdit1->Date()), true},
                     {"data_vencimento_final", db::Value(DezeziDateTimeEdit2->Date()), true}};
  db::Database& banco = DataModule_Library->Database1;
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    banco.Session().ExecuteWith("DELETE /*PRG# 6575*/ FROM TALVO_VEN.LIBERACAO_PRECO L WHERE L.SEQUENCIAL_PRODUTO = :produto "
                            "AND " TALVO_LIBERACAO_NA_FAIXA("L"),
                            p);
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
  // The delete went straight to the table and the dataset knows nothing of it, so the grid shows
  // the result only after a reload.
  b_execute->Click();
}

void TF_LiberacaoPrecoProduto::b_produtosClick(ui::Component*) {
  auto* padrao = ui::Form::Create<TF_LiberacaoPrecoProdutoPadrao>(this);
  // Frees the form on every way out of the method, including an exception thrown while it is
  // shown.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{padrao};
  padrao->ShowModal();
  // The list of default products decides which rows kProdutos returns and their PADRAO value, so
  // the grid is reloaded even if nothing was changed in the form.
  b_execute->Click();
}

// --- lookups -------------------------------------------------------------------------------------------

namespace {

// The entity columns of the agent and client lookups.
#define TALVO_COLUNAS_ENTIDADE \
  "E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"

// Writes a lookup's choice into the edit and runs its exit.
void PoeNaEdicao(ui::Control* edicao, const db::Value& v, const std::function<void()>& saida) {
  if (v.IsNull()) return;
  // The client and agent edits take a number, the table and condition edits a text; a numeric
  // result such as 12 is written to the latter as "12".
  if (auto* n = dynamic_cast<ui::NumberEdit*>(edicao)) {
    n->SetValue(Numero(v));
  } else if (auto* e = dynamic_cast<ui::Edit*>(edicao)) {
    e->SetText(v.IsText() ? Texto(v) : db::FloatToStr(Numero(v)));
  }
  saida();
}

}  // namespace

void TF_LiberacaoPrecoProduto::SpeedButton2Click(ui::Component*) {
  // Moving the focus first lets the edit being left run its exit, so the client id bound below is
  // that of the code now on the screen. The other header lookups begin the same way.
  if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG# 6575*/ " TALVO_COLUNAS_ENTIDADE
                                "  FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
                                "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                                "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
                                " ORDER BY 2",
                                1, 2, 3, pgWordSearch, "", {{"CODIGO_CLIENTE", db::Value(v_codigo_cliente)}});
  PoeNaEdicao(NumEdit1, v, [this] { NumEdit1Exit(NumEdit1); });
}

void TF_LiberacaoPrecoProduto::SpeedButton8Click(ui::Component*) {
  if (NumEdit2->CanFocus()) NumEdit2->SetFocus();
  // DISTINCT is needed because the search starts from the links between clients and agents: a
  // client with three current agents would otherwise be listed three times.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT DISTINCT /*PRG# 6575*/ " TALVO_COLUNAS_ENTIDADE
                                "  FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR\n"
                                "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
                                "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                " WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n"
                                " ORDER BY 2",
                                1, 2, 3, pgWordSearch, "");
  PoeNaEdicao(NumEdit2, v, [this] { NumEdit2Exit(NumEdit2); });
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click(ui::Component*) {
  if (NumEdit3->CanFocus()) NumEdit3->SetFocus();
  // Applies the same conditions as the proposal in NumEdit2Exit, so the user chooses among the
  // tables from which the lowest number was proposed.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG# 6575*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
                                "  FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE R\n"
                                "  JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO\n"
                                " WHERE R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NVL(T.CANCELADO, 0) <> 1\n"
                                "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                                1, 1, 3, pgWordSearch, "",
                                {{"CODIGO_REPRESENTANTE", db::Value(v_codigo_representante)},
                                 {"CODIGO_EMPRESA", db::Value(EmpresaEscolhida())}});
  PoeNaEdicao(NumEdit3, v, [this] { NumEdit3Exit(NumEdit3); });
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click(ui::Component*) {
  if (NumEdit4->CanFocus()) NumEdit4->SetFocus();
  // The shared query of admissible conditions is wrapped in an outer SELECT, which puts the
  // description before the code without touching the query other code relies on.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT X.\"Descrição\", X.\"Código\" FROM (" +
                                    std::string(liberacao_preco::kCondicoesAdmissiveis) + ") X",
                                2, 1, 3, pgWordSearch, "",
                                {{"CODIGO_CLIENTE", db::Value(v_codigo_cliente)},
                                 {"SEQUENCIAL_TABELA_PRECO", db::Value(v_sequencial_tabela_preco)}});
  PoeNaEdicao(NumEdit4, v, [this] { NumEdit4Exit(NumEdit4); });
}

// Offers only products outside the default list, since the default ones are already rows of the
// grid. It is reached from the button in column 0 and from F3 on that column.
void TF_LiberacaoPrecoProduto::CodigoProdutoButtonClick() {
  if (!DTVProduto->Enabled() || !Q_Produtos.Active()) return;
  const db::Value v =
      PesquisaGlobal5(GetApplication())
          .Open("SELECT /*PRG# 6575*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                "  FROM TALVO_VEN.PRODUTO P WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO D\n"
                "   WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)",
                1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  // A field can be written only in Edit or Insert. A row being inserted is already writable and
  // must stay in Insert, so Edit is called from Browse alone.
  if (Q_Produtos.State() == db::DataSetState::Browse) Q_Produtos.Edit();
  Q_Produtos.FieldByName("CODIGO_PRODUTO").SetValue(v);
  // Called directly because the code was written to the field and not typed into the cell, so the
  // column's validation does not do it.
  CarregaProduto();
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged() {
  lblRodape->SetCaption(DTVProduto->FocusedColumn() == DTVProduto->Column(5)
                            ? "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de "
                              "estar bloqueada na tabela de preço"
                            : "");
}

// Handles two cases while the grid is active: F3 on the product code opens its lookup, and Enter
// or Tab on the commission of a new row saves it and starts another. Other keys are left as they
// are.
void TF_LiberacaoPrecoProduto::FormKeyDown(ui::Component*, int& key, int) {
  if (ActiveControl() != DTVProduto || !Q_Produtos.Active()) return;
  ui::GridColumn* coluna = DTVProduto->FocusedColumn();
  if (key == Qt::Key_F3 && coluna == DTVProduto->Column(0)) {
    key = 0;
    ui::Dispatch(this, [this] { CodigoProdutoButtonClick(); });
    return;
  }
  // Qt tells the main Enter key (Key_Return) from the one on the numeric keypad (Key_Enter), so
  // both are listed.
  const bool confirma = key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter;
  // Column 7 is the last one, and only a row being inserted chains into another; on an existing
  // row the key keeps its usual effect.
  if (!confirma || coluna != DTVProduto->Column(7) || Q_Produtos.State() != db::DataSetState::Insert) return;
  key = 0;
  // An open cell editor gives its text to the field as it loses the focus.
  if (QWidget* foco = QApplication::focusWidget(); foco && foco != DTVProduto->Table() && DTVProduto->Table()->isAncestorOf(foco))
    DTVProduto->Table()->setFocus();
  // Asked for after the focus has moved, so that a commission still in the cell editor is in the
  // field when the row is posted.
  ui::Dispatch(this, [this] { IncluiOutraLinha(); });
}

// Saves the new row and opens the next one. The state is tested again because the call comes
// through ui::Dispatch, and the row may have been posted or cancelled since the key was pressed.
// If the post is refused, no row is appended.
void TF_LiberacaoPrecoProduto::IncluiOutraLinha() {
  if (!Q_Produtos.Active() || Q_Produtos.State() != db::DataSetState::Insert) return;
  Q_Produtos.Post();
  Q_Produtos.Append();
  DTVProduto->SetFocusedColumnIndex(0);
  if (DTVProduto->CanFocus()) DTVProduto->SetFocus();
}

// --- default products ---------------------------------------------------------------------------------

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(ui::Component* owner)
    : TF_Single_Form5(owner, "F_LiberacaoPrecoProdutoPadrao") {
  SetCaption("Produtos Padrão");
  SetClientSize(520, 360);
  auto* lado = new ui::Panel(this, "pnlBotoes", this);
  lado->SetAlign(ui::Align::Right);
  lado->SetWidth(100);
  B_Adiciona = new ui::SpeedButton(this, "B_Adiciona", lado);
  B_Adiciona->SetCaption("&Adicionar");
  B_Adiciona->SetBounds(8, 8, 84, 26);
  B_Exclui = new ui::SpeedButton(this, "B_Exclui", lado);
  B_Exclui->SetCaption("&Excluir");
  B_Exclui->SetBounds(8, 40, 84, 26);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetDataSource(&DS_ProdutosPadrao);
  // The grid only displays: additions and deletions go through the two buttons, which run their
  // own SQL and then reopen the query.
  DBGrid1->SetReadOnly(true);
  auto* c1 = new ui::GridColumn(this, "DBGrid1CODIGO_PRODUTO", DBGrid1, "CODIGO_PRODUTO");
  c1->SetCaption("Produto");
  c1->SetWidth(90);
  auto* c2 = new ui::GridColumn(this, "DBGrid1DESCRICAO", DBGrid1, "DESCRICAO");
  c2->SetCaption("Descrição");
  c2->SetWidth(300);
  Q_ProdutosPadrao.SetDatabase(&DataModule_Library->Database1);
  Q_ProdutosPadrao.Name = "Q_ProdutosPadrao";
  // Sorted by the number formed by the digits of the code, so A9 comes before A10, which a text
  // order would reverse. The code itself settles ties between codes with the same digits.
  Q_ProdutosPadrao.SQL().SetText(
      "SELECT /*PRG# 6575*/ D.ID_LIBERACAO_PRECO_PRODUTO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO\n"
      "  FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO D\n"
      "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO\n"
      " ORDER BY TO_NUMBER(SUBSTR(TALVO.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)), P.CODIGO_PRODUTO");
  OnShow = ui::Handler(this, &TF_LiberacaoPrecoProdutoPadrao::FormShow);
  B_Adiciona->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick);
}

// The list is read again on each showing, so it reflects what is in the table at that moment.
void TF_LiberacaoPrecoProdutoPadrao::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  Q_ProdutosPadrao.Close();
  Q_ProdutosPadrao.Open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(ui::Component*) {
  // Products already in the list are left out of the search, so the same one is not offered twice.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG# 6575*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                                "  FROM TALVO_VEN.PRODUTO P WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO D\n"
                                "   WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)",
                                1, 2, 1, pgWordSearch, "");
  Adiciona(v);
}

// Takes a product code, finds its id and adds it to the default list. A null code, as when the
// search is closed without a choice, or a code with no product ends quietly with nothing inserted.
void TF_LiberacaoPrecoProdutoPadrao::Adiciona(const db::Value& codigo) {
  if (codigo.IsNull()) return;
  const db::Value produto = BuscaCampo("TALVO_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", codigo);
  if (produto.IsNull()) return;
  DataModule_Library->Database1.Session().ExecuteWith(
      "INSERT INTO TALVO_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO) VALUES (:id, :p)",
      {{"id", db::Value(ProximaSequencia("TALVO_VEN.SQ_LIBERACAO_PRECO_PRODUTO"))}, {"p", produto}});
  // The insert did not go through this query, so it has to be reopened for the new product to
  // appear in its place in the order.
  Q_ProdutosPadrao.Close();
  Q_ProdutosPadrao.Open();
}

// Removes the product from the default list by the id of the list entry. Its releases are not
// touched: a product with a release in range still appears in the main grid, now with PADRAO at 0,
// while one without a release disappears from it.
void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(ui::Component*) {
  if (!Q_ProdutosPadrao.Active() || Q_ProdutosPadrao.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  DataModule_Library->Database1.Session().ExecuteWith(
      "DELETE FROM TALVO_VEN.LIBERACAO_PRECO_PRODUTO WHERE ID_LIBERACAO_PRECO_PRODUTO = :id",
      {{"id", Q_ProdutosPadrao.FieldByName("ID_LIBERACAO_PRECO_PRODUTO").Value()}});
  Q_ProdutosPadrao.Close();
  Q_ProdutosPadrao.Open();
}
