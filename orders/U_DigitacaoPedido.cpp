/*
 * Builds the sales order list: the search panel, the banded order grid with its expandable items,
 * and the buttons that create, alter, cancel, move and ship orders. Each search restores the saved
 * list SQL, replaces comment markers in it with conditions, binds the parameters and reopens
 * MainTable, so the markers must survive in the saved text. The items are then reloaded and the
 * row buttons adjusted to the focused order and to the permissions of the user. The detail screen
 * works directly on MainTable, and the list is searched again after it closes. The last part holds
 * checks used when orders join a load list and reminders about pending orders.
 */
#include "orders/U_DigitacaoPedido.h"

#include "edoc/U_SEFAZ.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/FonteGrade.h"
#include "platform/db/FormatFloat.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoSql.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;

namespace {
// One flag for the whole process, not one per form: it keeps its last value until visualizaPedido
// is called again, even when the list is closed and reopened in between.
bool vVisualizaPedido = false;
}  // namespace

void TF_DigitacaoPedido::visualizaPedido(bool visualiza) { vVisualizaPedido = visualiza; }

bool TF_DigitacaoPedido::PedidoSomenteVisualizacao() { return vVisualizaPedido; }

namespace {

// Trims spaces and tabs at both ends and leaves inner ones alone. Text made only of blanks gives
// an empty string, which the callers treat as nothing typed.
std::string SemBrancos(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Keeps the digits in their order and drops everything else, so "12-A3" becomes "123". Signs and
// decimal separators are lost too, and text without digits gives an empty string.
std::string SoDigitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// Throws when the text is no number and never falls back to 0, so a caller cannot mistake bad text
// for code 0. Word_SearchExit uses it for the region code.
double ComoNumero(const std::string& texto) {
  double v = 0;
  if (db::TryStrToFloat(texto, v)) return v;
  throw std::runtime_error("'" + texto + "' não é um número válido");
}

// A LIKE pattern that finds the text itself: "%" and "_" typed by the user
// are not wildcards.
std::string Literal(const std::string& texto) {
  std::string out;
  for (char c : texto) {
    // The backslash has to be escaped as well, because the search declares it as the ESCAPE
    // character of the LIKE. For example, "10%" leaves here as "10\%" and matches a real percent
    // sign.
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

// One searchable column: the name written into the SQL, the marker that its condition replaces,
// and two flags that choose how the typed text is compared. The two flags are independent: the
// order number is numeric for LIKE, and so goes through TO_CHAR, yet is bound as text for the
// other operators.
struct ColunaPesquisa {
  const char* coluna;
  const char* marcador;
  bool numerica;      // LIKE compares its text form
  bool comparaTexto;  // the other operators bind the text as it is
};
// The position in this table is the position in ComboCampo's item list, so both must change
// together. A new entry in the middle also shifts the constants below. The markers must be present
// in the list SQL, and several columns share the general one because a search uses a single
// column.
const ColunaPesquisa kColunas[] = {
    {"PEDIDO.NUMERO_PEDIDO", "/*FILTRO_PEDIDO*/", true, true},
    {"SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/", true, false},
    {"ROMANEIO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/", true, false},
    {"CODIGO_CLIENTE", "/*FILTRO*/", true, false},
    {"CGC_CLIENTE", "/*FILTRO*/", false, true},
    {"CODIGO_EQUIPE_VENDA", "/*FILTRO*/", true, false},
    {"SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/", true, false},
};

// Positions in ComboCampo and kColunas of the fields that get special treatment, such as a lookup
// panel or a search without period. Positions 1 and 4 need no constant because they follow the
// general path.
constexpr int kNumeroPedido = 0;
constexpr int kRomaneio = 2;
constexpr int kCliente = 3;
constexpr int kEquipeVenda = 5;
constexpr int kRegiaoVenda = 6;

// Creates a button of fixed top and height inside the panel, with the form passed as owner, so
// this code never deletes it. Only the horizontal place and the width vary, and callers must
// choose x so that neighbours do not overlap.
ui::SpeedButton* Botao(TF_DigitacaoPedido& f, ui::Panel* painel, const char* nome, const char* caption,
                       const char* hint, int x, int largura) {
  auto* b = new ui::SpeedButton(&f, nome, painel);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->SetBounds(x, 4, largura, 26);
  return b;
}

// Sends a message box through the common message service and returns the button pressed, to be
// compared with values such as ui::IDYES. The button set is derived from the same flags that carry
// the icon, so both come from one argument.
int CaixaMensagem(const std::string& texto, const std::string& titulo, unsigned flags) {
  ui::MessageRequest r;
  r.kind = ui::MessageKind::MessageBox;
  r.text = texto;
  r.caption = titulo;
  r.flags = flags;
  r.buttons = ui::MessageBoxButtons(flags);
  return ui::Messages().Show(r).result;
}

}  // namespace

// Set only while the confirmation login of validaClienteInadimplenteRomaneio is open, and null
// again as soon as that dialog is freed.
TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

// Turns the period chosen in ComboPeriodo into a first and last day, both inclusive. The cases
// follow the order of the combo's items. The current day is passed in, so the result depends on no
// clock read here, and its time of day is cut off first.
std::pair<db::TDateTime, db::TDateTime> PeriodoPesquisa(int periodo, db::TDateTime hoje, db::TDateTime data,
                                                        db::TDateTime dataFinal) {
  hoje = std::floor(hoje);
  // Day 0 (30/12/1899) was a Saturday: Monday gives 0.
  const int diaSemana = (static_cast<int>(hoje) + 5) % 7;
  // For day 45000, (45000 + 5) % 7 is 2, a Wednesday, so Monday is 44998. "Esta Semana" then gives
  // 44998 to 45000 and "Semana Passada" gives 44991 to 44997. On a Sunday diaSemana is 6, so the
  // week still starts on the Monday before.
  const db::TDateTime segunda = hoje - diaSemana;
  switch (periodo) {
    case 0: return {hoje, hoje};
    case 1: return {hoje - 1, hoje - 1};
    case 2: return {segunda, hoje};
    case 3: return {segunda - 7, segunda - 1};
    case 4: return {PrimeiroDiaMes(hoje), hoje};
    case 5: {
      // The day before the first of this month is the last day of the previous one, whatever its
      // length. This also crosses the year: any day in January gives 31 December as the end and 1
      // December as the start.
      const db::TDateTime fim = PrimeiroDiaMes(hoje) - 1;
      return {PrimeiroDiaMes(fim), fim};
    }
    // Reached by the custom period, item 6, and also by an index of -1 when nothing is selected.
    // The two dates are returned in the order given, without swapping a start that is later than
    // the end.
    default: return {std::floor(data), std::floor(dataFinal)};
  }
}

// Builds the whole screen in code: queries and their SQL first, then the panels, the grid and
// finally the handlers. Handlers come last, so the initial values given to the boxes and combos do
// not start a search or touch controls that do not exist yet.
TF_DigitacaoPedido::TF_DigitacaoPedido(ui::Component* owner) : TF_EntryGrid5(owner, "F_DigitacaoPedido") {
  SetCaption("Digitação Pedido Venda");
  SetClientSize(1180, 640);
  db::Database* base = DataModule_Library ? &DataModule_Library->Database1 : nullptr;
  for (db::Query* q : {&Q_Empresa, &Q_VerificaPermissao, &Q_Funcionario, &Q_Parametros, &Q_ItemPedido, &Q_Observacoes,
                       &Q_AcordoComercial})
    q->SetDatabase(base);
  Q_AcordoComercial.Name = "Q_AcordoComercial";
  Q_AcordoComercial.SQL().SetText(pedido_sql::kAcordoComercial);
  UPD_MainTable.InsertSQL.SetText(pedido_sql::kInserePedido);
  UPD_MainTable.ModifySQL.SetText(pedido_sql::kAtualizaPedido);
  UPD_MainTable.DeleteSQL.SetText(pedido_sql::kExcluiPedido);
  Q_Empresa.Name = "Q_Empresa";
  Q_Empresa.SQL().SetText(pedido_sql::kEmpresas);
  Q_VerificaPermissao.Name = "Q_VerificaPermissao";
  Q_VerificaPermissao.SQL().SetText(pedido_sql::kVerificaPermissao);
  Q_Funcionario.Name = "Q_Funcionario";
  Q_Funcionario.SQL().SetText(pedido_sql::kFuncionario);
  Q_Parametros.Name = "Q_Parametros";
  Q_Parametros.SQL().SetText(pedido_sql::kParametros);
  Q_ItemPedido.Name = "Q_ItemPedido";
  Q_ItemPedido.SQL().SetText(pedido_sql::kItemPedido);
  Q_Observacoes.Name = "Q_Observacoes";
  Q_Observacoes.SQL().SetText(pedido_sql::kObservacoes);
  // Posts on the observations stay in memory until ApplyUpdates. This lets the user write
  // observations for a new order before the order row exists; Q_ObservacoesAfterPost decides when
  // they can go to the database.
  Q_Observacoes.SetCachedUpdates(true);
  UPD_Observacoes.Name = "UPD_Observacoes";
  UPD_Observacoes.ModifySQL.SetText(pedido_sql::kAtualizaObservacoes);
  Q_Observacoes.SetUpdateObject(&UPD_Observacoes);
  Q_Observacoes.AfterPost = [this](db::DataSet& ds) { Q_ObservacoesAfterPost(ds); };
  MainTable.SQL().SetText(pedido_sql::kListaPedidos);

  // This list offers no deletion: the button and its menu item are hidden here, and further down
  // the menu item gets a handler that does nothing. Orders leave the active list through
  // cancellation instead.
  B_Exclui->SetVisible(false);
  Exclui1->Visible = false;
  B_Pesquisa_Principal->SetCaption("Est&oque");
  B_Pesquisa_Principal->SetVisible(true);
  B_Novo->SetEnabled(false);

  // --- top panel ---------------------------------------------------------------------
  pnTop = new ui::Panel(this, "pnTop", this);
  pnTop->SetAlign(ui::Align::Top);
  pnTop->SetHeight(112);
  pnTop->SetBevelOuter(ui::BevelKind::None);
  lbEmpresa = new ui::Label(this, "lbEmpresa", pnTop);
  lbEmpresa->SetCaption("Emp&resa");
  lbEmpresa->SetBounds(8, 8, 60, 16);
  ComboEmpresa = new ui::ComboBox(this, "ComboEmpresa", pnTop);
  ComboEmpresa->SetStyle(ui::ComboStyle::DropDownList);
  ComboEmpresa->SetBounds(72, 4, 300, 22);
  ComboEmpresa->setMaxVisibleItems(5);
  lbPeriodo = new ui::Label(this, "lbPeriodo", pnTop);
  lbPeriodo->SetCaption("Perío&do");
  lbPeriodo->SetBounds(8, 36, 60, 16);
  ComboTipoData = new ui::ComboBox(this, "ComboTipoData", pnTop);
  ComboTipoData->SetStyle(ui::ComboStyle::DropDownList);
  ComboTipoData->SetItems({"Emitidos", "Faturados"});
  ComboTipoData->SetItemIndex(0);
  ComboTipoData->SetBounds(72, 32, 90, 22);
  ComboPeriodo = new ui::ComboBox(this, "ComboPeriodo", pnTop);
  ComboPeriodo->SetStyle(ui::ComboStyle::DropDownList);
  ComboPeriodo->SetItems({"Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado",
                          "Periodo Personalizado"});
  ComboPeriodo->SetItemIndex(0);
  ComboPeriodo->SetBounds(166, 32, 150, 22);
  pnData = new ui::Panel(this, "pnData", pnTop);
  pnData->SetBevelOuter(ui::BevelKind::None);
  pnData->SetBounds(320, 30, 230, 26);
  pnData->SetVisible(false);
  Data = new ui::DateEdit(this, "Data", pnData);
  Data->SetBounds(0, 2, 100, 22);
  lb1 = new ui::Label(this, "lb1", pnData);
  lb1->SetCaption("a");
  lb1->SetBounds(106, 6, 12, 16);
  DataFinal = new ui::DateEdit(this, "DataFinal", pnData);
  DataFinal->SetBounds(122, 2, 100, 22);
  lbPesquisa = new ui::Label(this, "lbPesquisa", pnTop);
  lbPesquisa->SetCaption("&Pesquisa");
  lbPesquisa->SetBounds(8, 64, 60, 16);
  ComboCampo = new ui::ComboBox(this, "ComboCampo", pnTop);
  ComboCampo->SetStyle(ui::ComboStyle::DropDownList);
  ComboCampo->SetItems({"Número Pedido", "Categoria", "Romaneio", "Cliente", "CNPJ/CPF Cliente", "Equipe de Venda",
                        "Região de Venda"});
  ComboCampo->SetItemIndex(0);
  ComboCampo->SetBounds(72, 60, 130, 22);
  ComboOperador = new ui::ComboBox(this, "ComboOperador", pnTop);
  ComboOperador->SetStyle(ui::ComboStyle::DropDownList);
  ComboOperador->SetItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
  ComboOperador->SetItemIndex(3);
  ComboOperador->SetBounds(206, 60, 90, 22);
  Word_Search = new ui::Edit(this, "Word_Search", pnTop);
  Word_Search->SetCharCase(ui::CharCase::Upper);
  Word_Search->SetBounds(300, 60, 160, 22);
  // Creates one hidden panel with a lookup button and a bold label for the name found. The three
  // panels built with it share the same rectangle, so at most one may be visible at a time, which
  // ComboCampoCloseUp takes care of. The button and label come back through the reference
  // parameters.
  auto painelPesquisa = [&](const char* nome, const char* botao, const char* hint, const char* rotulo,
                            ui::SpeedButton*& b, ui::Label*& l) {
    auto* p = new ui::Panel(this, nome, pnTop);
    p->SetBevelOuter(ui::BevelKind::None);
    p->SetBounds(464, 58, 300, 26);
    p->SetVisible(false);
    b = new ui::SpeedButton(this, botao, p);
    b->SetCaption("...");
    b->SetHint(hint);
    b->SetBounds(0, 2, 24, 22);
    l = new ui::Label(this, rotulo, p);
    l->SetBounds(30, 6, 260, 16);
    l->SetFontBold(true);
    l->SetFontColor(QColor(0, 0, 128));
    return p;
  };
  pnPesqCliente = painelPesquisa("pnPesqCliente", "btnPesquisaCliente", "Pesquisar Cliente", "lbCliente",
                                 btnPesquisaCliente, lbCliente);
  pnPesqEquipeVendas = painelPesquisa("pnPesqEquipeVendas", "btnPesqEquipeVendas", "Pesquisar Equipe de Vendas",
                                      "lbEquipeVendas", btnPesqEquipeVendas, lbEquipeVendas);
  pnPesqRegiaoVenda = painelPesquisa("pnPesqRegiaoVenda", "btnPesqRegiaoVenda", "Pesquisar Região de Vendas",
                                     "lbRegiaoVenda", btnPesqRegiaoVenda, lbRegiaoVenda);
  pnl_aguardando_liberacao_preco = new ui::Panel(this, "pnl_aguardando_liberacao_preco", pnTop);
  pnl_aguardando_liberacao_preco->SetBevelOuter(ui::BevelKind::None);
  pnl_aguardando_liberacao_preco->SetBounds(8, 86, 380, 22);
  cb_somente_aguardando_liberacao = new ui::CheckBox(this, "cb_somente_aguardando_liberacao",
                                                     pnl_aguardando_liberacao_preco);
  cb_somente_aguardando_liberacao->SetCaption("Somente Pedidos aguardando li&beração de preço");
  cb_somente_aguardando_liberacao->SetBounds(0, 2, 370, 18);

  gbSituacoes = new ui::GroupBox(this, "gbSituacoes", pnTop);
  gbSituacoes->SetBounds(780, 2, 390, 106);
  // Creates a situation box, ticked from the start. The font colour given here is also the colour
  // of the matching grid rows, because CorSituacao reads it back from the box, so changing it
  // changes both the legend and the list.
  auto caixa = [&](const char* nome, const char* caption, QColor cor, int x, int y) {
    auto* c = new ui::CheckBox(this, nome, gbSituacoes);
    c->SetCaption(caption);
    c->SetFontBold(true);
    c->SetFontColor(cor);
    c->SetBounds(x, y, 130, 18);
    c->SetChecked(true);
    return c;
  };
  cbSituacoes = caixa("cbSituacoes", " &Todas Situações ", Qt::black, 8, 6);
  cbIncompletos = caixa("cbIncompletos", " Incompletos", QColor("#FF0000"), 8, 28);
  cbPendentes = caixa("cbPendentes", " Pendentes", QColor("#1E90FF"), 8, 50);
  cbAprovados = caixa("cbAprovados", " Aprovados", QColor("#0000FF"), 8, 72);
  cbEmExpedicao = caixa("cbEmExpedicao", " Em Expedição", QColor("#00FF80"), 140, 28);
  cbFaturados = caixa("cbFaturados", " Faturados", QColor("#808080"), 140, 50);
  cbCancelados = caixa("cbCancelados", " Cancelados", QColor("#8C008C"), 140, 72);
  cbReprovados = caixa("cbReprovados", " Reprovados", QColor("#FF6F28"), 270, 28);
  cbExpedidos = caixa("cbExpedidos", " Expedidos", QColor("#008000"), 270, 50);

  lbEmpresa->setBuddy(ComboEmpresa);
  lbPeriodo->setBuddy(ComboTipoData);
  lbPesquisa->setBuddy(ComboCampo);

  // --- bottom ------------------------------------------------------------------------------
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Bottom);
  Panel1->SetHeight(34);
  Panel1->SetBevelOuter(ui::BevelKind::None);
  B_Carregamento = Botao(*this, Panel1, "B_Carregamento", "&Gerar Romaneio", "", 4, 110);
  B_Cancela = Botao(*this, Panel1, "B_Cancela", "&Cancela", "Cancelar Pedido", 118, 80);
  B_MoverPedido = Botao(*this, Panel1, "B_MoverPedido", "&Mover", "Mover o pedido para outra Empresa", 202, 80);
  pnlBottom = new ui::Panel(this, "pnlBottom", Panel1);
  pnlBottom->SetBevelOuter(ui::BevelKind::None);
  pnlBottom->SetBounds(300, 0, 870, 34);
  b_SelecionarTodos = Botao(*this, pnlBottom, "b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos", 0, 120);
  b_DesmarcarTodos = Botao(*this, pnlBottom, "b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", 124, 120);
  b_InverterSelecao = Botao(*this, pnlBottom, "b_InverterSelecao", "Inverter Seleção", "Inverter Seleção", 248, 120);
  btnExportaExcel = Botao(*this, pnlBottom, "btnExportaExcel", "Exportar para Excel", "Exportar para Excel", 372, 130);
  b_Expandir = Botao(*this, pnlBottom, "b_Expandir", "Expandir Ítens", "Expandir Ítens", 506, 110);
  b_Retrair = Botao(*this, pnlBottom, "b_Retrair", "Retrair Ítens", "Retrair Ítens", 620, 110);

  Q_ItemPedido.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_ORIGINAL"}) ds.FieldByName(c).DisplayFormat = ",0.000;(,0.000)";
    ds.FieldByName("PESO_LIQUIDO").DisplayFormat = ",0.000";
    for (const char* c : {"VALOR_UNITARIO", "VALOR_TOTAL"}) ds.FieldByName(c).DisplayFormat = ",0.00;(,0.00)";
  };

  // --- the order grid -----------------------------------------------------------------------
  view_Pedido = new ui::GridBandedTableView(this, "view_Pedido", this);
  view_Pedido->SetAlign(ui::Align::Client);
  view_Pedido->SetAlternatingRows(true);
  view_Pedido->AlternateColor = QColor("#F4F4F4");
  view_Pedido->SetBands({{"", true, ui::BandFixed::Left}, {"Pedido"}, {"Condições Comerciais"}, {"Cliente"},
                         {"Faturamento"}, {"Criação"}, {"Alteração"}, {"Cancelamento"},
                         {"", true, ui::BandFixed::Right}});
  // Describes one grid column. The field banda is the position in the list passed to SetBands: 0
  // is the band fixed on the left, 8 the one fixed on the right, and the captions between them
  // follow in order.
  struct ColunaPedido {
    const char* campo;
    const char* caption;
    int banda;
    int largura;
  };
  for (const ColunaPedido& c :
       {ColunaPedido{"NUMERO_PEDIDO", "Nº Pedido", 0, 90}, {"CODIGO_EMPRESA", "Emp.", 0, 40},
        {"SITUACAO_PED", "Situação", 0, 90}, {"SEQUENCIAL_ROMANEIO", "Romaneio", 1, 70},
        {"DESCRICAO_CATEGORIA_GRID", "Categoria", 1, 120}, {"CODIGO_CLIENTE", "Cliente", 1, 60},
        {"NOME_CLIENTE", "Nome", 1, 200}, {"DATA_ENTREGA", "Data Entrega", 1, 80}, {"PESO", "Peso Total", 1, 80},
        {"VALOR_TOTAL_GRID", "Valor Total", 1, 90}, {"TOTAL_DESCONTOS", "Desconto", 1, 70},
        {"CODIGO_REPRESENTANTE", "Agente Vendas", 2, 90}, {"NOME_FANTASIA_REPRESENTANTE", "Nome", 2, 140},
        {"DESCRICAO_TABELA_PRECO", "Tabela de Preço", 2, 120},
        {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento", 2, 120},
        {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 2, 120}, {"REGIAO_VENDA", "Região de Venda", 3, 120},
        {"CGC_CLIENTE", "CNPJ/CPF", 3, 110}, {"TIPO_PESSOA", "Tipo Pessoa", 3, 70}, {"CLIENTE_CEP", "CEP", 3, 70},
        {"CLIENTE_CIDADE", "Cidade", 3, 100}, {"CLIENTE_UF", "UF", 3, 30}, {"DATA_FATURAMENTO", "Data", 4, 80},
        {"NR_NF", "Nota Fiscal", 4, 70}, {"ESPECIE", "Espécie", 4, 50}, {"SERIE", "Série", 4, 40},
        {"SITUACAO_NF", "Situação", 4, 80}, {"MODELO_NF", "Modelo", 4, 50}, {"USUARIO_CRIACAO", "Usuário", 5, 80},
        {"DATA_CRIACAO_TRATADA", "Data", 5, 120}, {"USUARIO_ALTERACAO", "Usuário", 6, 80},
        {"DATA_ALTERACAO", "Data", 6, 80}, {"DATA_CANCELAMENTO", "Data", 7, 80},
        {"USUARIO_CANCELAMENTO", "Usuário", 7, 80}, {"SELECIONA", "Imprime", 8, 60}}) {
    // The component name is the prefix "view_Pedido" followed by the field name. The Find calls
    // below and the footer summaries depend on that pattern, so renaming a field in the table
    // above means changing them too.
    auto* col = new ui::GridColumn(this, std::string("view_Pedido") + c.campo, view_Pedido, c.campo);
    col->SetCaption(c.caption);
    col->SetBand(c.banda);
    col->SetWidth(c.largura);
    col->SetReadOnly(true);
  }
  // The item level under each order (read-only): the items of an expanded
  // order are read for that order alone, with its company and index, and
  // totalled in a footer under them.
  const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter, direita = Qt::AlignRight | Qt::AlignVCenter;
  view_Pedido->DetailColumns = {{"Produto", "CODIGO_PRODUTO", 80, esquerda},
                                {"Descrição", "NOME", 286, esquerda},
                                {"Quantidade", "QUANTIDADE", 110, direita},
                                {"Peso", "PESO_LIQUIDO", 89, direita},
                                {"Und.", "TIPO_UNIDADE", 50, esquerda},
                                {"Unitário", "VALOR_UNITARIO", 99, direita},
                                {"Total", "VALOR_TOTAL", 130, direita},
                                {"Qtde Original", "QUANTIDADE_ORIGINAL", 110, direita}};
  view_Pedido->DetailFooterSummaries = {{"VALOR_TOTAL", ui::SummaryKind::Sum, ",0.00"},
                                        {"QUANTIDADE", ui::SummaryKind::Sum, ",0.000"},
                                        {"PESO_LIQUIDO", ui::SummaryKind::Sum, ",0.000"},
                                        {"QUANTIDADE_ORIGINAL", ui::SummaryKind::Sum, ",0.000"}};
  // Expanding an order reopens Q_ItemPedido for that order and copies its rows into the view. The
  // query therefore holds the items of the last order opened, not those of all expanded ones.
  view_Pedido->OnGetDetailRows = [this](ui::GridView* v, const ui::GridRecord& pedido,
                                        std::vector<ui::GridDetailRow>& rows) {
    AbreItensPedido(pedido);
    v->AppendDetailRows(Q_ItemPedido, rows);
  };
  view_PedidoNOME_CLIENTE = Find<ui::GridColumn>("view_PedidoNOME_CLIENTE");
  view_PedidoSELECIONA = Find<ui::GridColumn>("view_PedidoSELECIONA");
  // The mark is the one editable column; the loop above made the others read-only. Its value lives
  // on the screen, and the vSelecao flag keeps it from being stored.
  view_PedidoSELECIONA->SetKind(ui::ColumnKind::CheckBox);
  view_PedidoSELECIONA->SetReadOnly(false);
  view_Pedido->SetShowFooter(true);
  // The order of these entries matters: entry 0 and entry 4 are read by index in
  // TextoRodapeQuantidade and TextoRodapePedidos, and entry 0 also in the text handler below.
  // Weight and value are summed from PESO_PEDIDO and VALOR_TOTAL_PEDIDO but shown under the
  // columns PESO and VALOR_TOTAL_GRID, which display other fields.
  view_Pedido->FooterSummaries = {
      {"NUMERO_PEDIDO", ui::SummaryKind::Count, "", nullptr},
      {"PESO_PEDIDO", ui::SummaryKind::Sum, ",0.000", Find<ui::GridColumn>("view_PedidoPESO")},
      {"VALOR_TOTAL_PEDIDO", ui::SummaryKind::Sum, ",0.00", Find<ui::GridColumn>("view_PedidoVALOR_TOTAL_GRID")},
      {"TOTAL_DESCONTOS", ui::SummaryKind::Sum, ",0.00", nullptr},
      {"QTD_PEDIDOS", ui::SummaryKind::Sum, "", Find<ui::GridColumn>("view_PedidoSITUACAO_PED")}};
  view_Pedido->SummariesChanged();
  // The first summary is recognised by its address, so the view must pass the element of
  // FooterSummaries itself and not a copy. Its count is replaced by a fixed label, while the
  // number of orders comes from the QTD_PEDIDOS sum: 3 shows as "3 Pedidos" and 0 shows as
  // nothing.
  view_Pedido->OnGetSummaryText = [this](ui::GridView*, const ui::SummaryItem& s, double v, std::string& text) {
    if (&s == &view_Pedido->FooterSummaries[0]) text = "Quantidade->";
    if (s.FieldName == "QTD_PEDIDOS") text = v == 0 ? "" : db::FloatToStr(v) + " Pedidos";
  };
  view_Pedido->SetDataSource(&DS_MainTable);
  cxGridBandTV = view_Pedido;

  // --- handlers ---------------------------------------------------------------------------
  OnCreate = ui::Handler(this, &TF_DigitacaoPedido::FormCreate);
  OnShow = ui::Handler(this, &TF_DigitacaoPedido::FormShow);
  OnDestroy = ui::Handler(this, &TF_DigitacaoPedido::FormDestroy);
  B_Localiza->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_LocalizaClick);
  B_Novo->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_AlteraClick);
  Exclui1->OnClick = [](ui::Component*) {};
  B_MoverPedido->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_MoverPedidoClick);
  B_Carregamento->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_CarregamentoClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_CancelaClick);
  B_Print->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_PrintClick);
  B_Pesquisa_Principal->OnClick = ui::Handler(this, &TF_DigitacaoPedido::B_Pesquisa_PrincipalClick);
  btnExportaExcel->OnClick = [this](ui::Component*) { ExportaGridExcel(*view_Pedido); };
  b_SelecionarTodos->OnClick = [this](ui::Component*) { MarcaTodos(1); };
  b_DesmarcarTodos->OnClick = [this](ui::Component*) { MarcaTodos(0); };
  b_InverterSelecao->OnClick = [this](ui::Component*) { InverteMarcas(); };
  b_Expandir->OnClick = ui::Handler(this, &TF_DigitacaoPedido::b_ExpandirClick);
  b_Retrair->OnClick = ui::Handler(this, &TF_DigitacaoPedido::b_RetrairClick);
  ComboCampo->OnSelect = ui::Handler(this, &TF_DigitacaoPedido::ComboCampoCloseUp);
  ComboEmpresa->OnSelect = ui::Handler(this, &TF_DigitacaoPedido::ComboEmpresaCloseUp);
  ComboPeriodo->OnSelect = ui::Handler(this, &TF_DigitacaoPedido::ComboPeriodoCloseUp);
  btnPesquisaCliente->OnClick = ui::Handler(this, &TF_DigitacaoPedido::btnPesquisaClienteClick);
  btnPesqEquipeVendas->OnClick = ui::Handler(this, &TF_DigitacaoPedido::btnPesqEquipeVendasClick);
  btnPesqRegiaoVenda->OnClick = ui::Handler(this, &TF_DigitacaoPedido::btnPesqRegiaoVendaClick);
  for (ui::CheckBox* c : CaixasSituacao()) c->OnClick = ui::Handler(this, &TF_DigitacaoPedido::cbSituacaoClick);
  cbSituacoes->OnClick = ui::Handler(this, &TF_DigitacaoPedido::cbSituacoesClick);
  cb_somente_aguardando_liberacao->OnClick = [this](ui::Component*) { B_Localiza->Click(); };
  view_Pedido->OnFocusedRecordChanged = ui::Handler(this, &TF_DigitacaoPedido::view_PedidoFocusedRecordChanged);
  view_Pedido->OnDblClick = ui::Handler(this, &TF_DigitacaoPedido::view_PedidoCellDblClick);
  view_Pedido->OnCustomDrawCell = [this](ui::GridView* v, ui::CellDrawInfo& i) { view_PedidoCustomDrawCell(v, i); };
  // Runs while the row is still in edit, so the flag is up before the post. Changes in other
  // columns leave it alone.
  view_Pedido->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
    if (c == view_PedidoSELECIONA) vSelecao = true;
  };
  // The flag starts down with each edit and goes up only when the mark is changed. AfterPost then
  // sees it and commits the cached change without writing it to the database. Setting the flag
  // before Edit has no effect, because this handler clears it again; code that marks rows must set
  // it between Edit and Post.
  MainTable.BeforeEdit = [this](db::DataSet&) { vSelecao = false; };
  MainTable.AfterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
  MainTable.OnNewRecord = [this](db::DataSet& ds) { MainTableNewRecord(ds); };
  MainTable.BeforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
  MainTable.AfterPost = [this](db::DataSet& ds) {
    // A mark is a screen column: the post that set it stores nothing.
    if (vSelecao) ds.CommitUpdates();
    MainTableAfterPost(ds);
  };
  // Queries the taxpayer registry through the form's TF_SEFAZ and copies the answer's XML into the
  // last parameter. Without that object, before FormCreate or after FormDestroy, it returns -1 and
  // leaves the XML as it was.
  ConsultaCNPJ = [this](const std::string& cnpj, const std::string& uf, double empresa, std::string& xml) {
    if (!sefaz_) return -1;
    const int r = sefaz_->ConsultaCNPJ(cnpj, uf, empresa);
    xml = sefaz_->XMLCadastro.XML;
    return r;
  };
  MainTable.AfterCancel = [this](db::DataSet& ds) { MainTableAfterCancel(ds); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  MainTable.AfterOpen = [this](db::DataSet& ds) {
    // Columns of outer-joined tables may be empty: a key there binds nothing on a post.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    for (const char* c : {"PESO", "PESO_PEDIDO"}) ds.FieldByName(c).DisplayFormat = ",0.000";
    for (const char* c : {"VALOR_TOTAL_GRID", "VALOR_TOTAL_PEDIDO", "TOTAL_DESCONTOS"})
      ds.FieldByName(c).DisplayFormat = ",0.00";
    ds.FieldByName("DESCONTO_PROMOCIONAL").DisplayFormat = ",0.000000";
    for (const char* c : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
      ds.FieldByName(c).DisplayFormat = ",0.00";
    MainTableAfterOpen(ds);
  };
  Word_Search->OnChange = ui::Handler(this, &TF_DigitacaoPedido::Word_SearchChange);
  Word_Search->OnEnter = ui::Handler(this, &TF_DigitacaoPedido::Word_SearchEnter);
  Word_Search->OnExit = ui::Handler(this, &TF_DigitacaoPedido::Word_SearchExit);
  Word_Search->OnKeyDown = [this](ui::Component* s, int& k, int sh) { Word_SearchKeyDown(s, k, sh); };
}

TF_DigitacaoPedido::~TF_DigitacaoPedido() = default;

// Clears the global pointer only when it points at this form, so that destroying one list does not
// cut off another that has taken its place.
void TF_DigitacaoPedido::BeforeDestruction() {
  if (F_DigitacaoPedido == this) F_DigitacaoPedido = nullptr;
  TF_EntryGrid5::BeforeDestruction();
}

// The eight single situations, without the "all" box. The handlers that tick, test and enable them
// go through this list; a new situation must also be added to the search filter, to CorSituacao
// and to cbSituacoesClick.
std::vector<ui::CheckBox*> TF_DigitacaoPedido::CaixasSituacao() const {
  return {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados, cbReprovados, cbExpedidos};
}

// Translates the combo position into the company code through chavesEmpresa_, which runs parallel
// to the items. With nothing chosen or an index out of range it returns 0, and the callers bind
// that 0 as the company.
int64_t TF_DigitacaoPedido::EmpresaEscolhida() const {
  const int i = ComboEmpresa->ItemIndex();
  return i >= 0 && i < static_cast<int>(chavesEmpresa_.size()) ? chavesEmpresa_[static_cast<size_t>(i)] : 0;
}

// Selects the company in the combo and moves Q_Empresa to its row. Other methods read the current
// row of Q_Empresa, for instance to choose between legal and trade name in the client lookup, so
// the query must stand on the chosen company. A code missing from the list leaves the combo
// unchanged.
void TF_DigitacaoPedido::EscolheEmpresa(int64_t codigo) {
  for (size_t i = 0; i < chavesEmpresa_.size(); ++i)
    if (chavesEmpresa_[i] == codigo) ComboEmpresa->SetItemIndex(static_cast<int>(i));
  if (Q_Empresa.Active()) {
    Q_Empresa.Locate("CODIGO_EMPRESA", db::Value(codigo));
    ProcessoSimplificadoExpedicaoManual = Q_Empresa.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger() != 0;
  }
}

// Reads the value from the parameters of the chosen company. A missing value comes back as an
// empty string, so callers cannot tell it apart from one stored empty.
std::string TF_DigitacaoPedido::SenhaSintegra() const {
  db::Value v = BuscaCampo("TALVO_VEN.PARAMETROS", "SENHA_SINTEGRA", "CODIGO_EMPRESA",
                           db::Value(EmpresaEscolhida()));
  return v.IsNull() ? std::string() : v.AsString();
}

// Fills the key list and the names in the same pass, which is what keeps position i of the combo
// equal to position i of chavesEmpresa_. It ends on the first company, so the caller still has to
// choose one, as FormCreate does right afterwards.
void TF_DigitacaoPedido::AbreEmpresas() {
  Q_Empresa.Close();
  Q_Empresa.Open();
  chavesEmpresa_.clear();
  std::vector<std::string> nomes;
  for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
    chavesEmpresa_.push_back(Q_Empresa.FieldByName("CODIGO_EMPRESA").AsInteger());
    nomes.push_back(Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString());
  }
  ComboEmpresa->SetItems(nomes);
  Q_Empresa.First();
  // After the company query opens: the client-name caption follows the company's naming.
  if (!Q_Empresa.IsEmpty()) {
    view_PedidoNOME_CLIENTE->SetCaption(Q_Empresa.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R"
                                            ? "Razão Social"
                                            : "Nome Fantasia");
    ProcessoSimplificadoExpedicaoManual = Q_Empresa.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger() != 0;
  }
}

// Reloads the sales parameters of the chosen company, so it must run after the company is
// selected. The checks further down call it themselves when the query is not open yet.
void TF_DigitacaoPedido::ReabreParametros() {
  Q_Parametros.Close();
  Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaEscolhida()));
  Q_Parametros.Open();
  vFiltro_digitacao_pedido = Q_Parametros.FieldByName("FILTRO_DIGITACAO_PEDIDO").AsString();
}

// Reads the current user's permission row again. It is repeated before a search, on a row change
// and before altering an order, so a permission granted or withdrawn meanwhile takes effect
// without reopening the list.
void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
  Q_VerificaPermissao.Close();
  Q_VerificaPermissao.ParamByName("USUARIO").SetAsString(UsuarioAtual());
  Q_VerificaPermissao.Open();
}

// Returns the permission column as a number, opening the query on first use. A Null column also
// gives 0, so callers that test for 1 refuse when in doubt.
int TF_DigitacaoPedido::PermissaoUsuario(const char* coluna) {
  if (!Q_VerificaPermissao.Active()) BuscaPermissaoUsuario();
  // No employee row: every permission counts as missing.
  if (Q_VerificaPermissao.IsEmpty()) return 0;
  const db::Field& f = Q_VerificaPermissao.FieldByName(coluna);
  return f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
}

// The steps depend on each other: the company list must be filled before the user's company can be
// selected, and the parameters are read for that selection. The load list button is shown only
// when the configuration value is set and not 0.
void TF_DigitacaoPedido::FormCreate(ui::Component* sender) {
  TF_EntryGrid5::FormCreate(sender);
  SqlItemPedido = Q_ItemPedido.SQL().Text();
  AbreEmpresas();
  EscolheEmpresa(EmpresaAtual());
  // Kept before the first search, while the markers are still in the text. B_LocalizaClick goes
  // back to this copy each time; without it, conditions of one search would remain in the next.
  MainTableOriginal = MainTable.SQL().Text();
  sefaz_ = ui::Form::Create<TF_SEFAZ>(this);
  BuscaPermissaoUsuario();
  B_Cancela->SetEnabled(PermissaoUsuario("CANCELAR_PEDIDO") == 1);
  ReabreParametros();
  const db::Value gerar = LeConfiguracao("GERAR_ROMANEIO_PEDIDO");
  vGerarRomaneioPedido = gerar.IsNull() ? 0 : static_cast<int>(gerar.AsInteger());
  B_Carregamento->SetVisible(vGerarRomaneioPedido != 0);
}

// Resets the list for a new showing: both custom dates start on the server's current day rather
// than the workstation's, the configuration is read again and the situation boxes are restored as
// the user left them.
void TF_DigitacaoPedido::FormShow(ui::Component* sender) {
  SqlItemPedido = Q_ItemPedido.SQL().Text();
  origem = "CA";
  const db::TDateTime hoje = std::floor(DataHoraServidor());
  Data->SetDate(hoje);
  DataFinal->SetDate(hoje);
  TF_EntryGrid5::FormShow(sender);
  MainTable.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaEscolhida()));
  const db::Value controla = LeConfiguracao("CONTROLA_NUMERACAO_PEDIDO");
  v_controla_numeracao_pedido = controla.IsNull() ? 0 : static_cast<int>(controla.AsInteger());
  const db::Value calculo = LeConfiguracao("CALCULO_FATURAMENTO");
  vCalculoFaturamento = calculo.IsNull() ? "" : calculo.AsString();
  Q_Funcionario.Close();
  Q_Funcionario.Open();
  // Unticked before the panel may be hidden, because the search tests whether the box is enabled
  // and ticked, not whether it is visible. A tick left in a hidden box would keep filtering the
  // list with no way for the user to see it.
  cb_somente_aguardando_liberacao->SetChecked(false);
  pnl_aguardando_liberacao_preco->SetVisible(!Q_Funcionario.IsEmpty() &&
                                             Q_Funcionario.FieldByName("PERMITE_LIBERAR_PRECO_VENDA").AsInteger() == 1);
  ChamadaTelaDetalhe = false;
  try {
    LePreferenciasUsuario(Name(), gbSituacoes);
  } catch (...) {
    // The boxes keep their design states.
  }
}

// Saves under the same form name and group box that FormShow reads, so both calls must keep using
// the same pair.
void TF_DigitacaoPedido::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TF_EntryGrid5::FormClose(sender, action);
  // The situation boxes as the user left them, for the next opening; like
  // reading them, a failure here is no reason to keep the list open.
  try {
    GravaPreferenciasUsuario(Name(), gbSituacoes);
  } catch (const std::exception&) {
  }
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost(db::DataSet& ds) {
  // The update only writes an order row that exists: for an order not yet
  // stored the observations stay cached and go with the order when it is.
  const db::Value pedido = ds.FieldByName("SEQUENCIAL_PEDIDO").Value();
  // The count asks the database itself whether the order row exists. With 0 the method returns
  // before ApplyUpdates, the change stays pending, and GravaObservacoes tries again later. With 1
  // it is written and CommitUpdates empties the cache, so it is not sent twice.
  if (DataModule_Library->Database1.Session()
          .QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedido}})
          .AsInteger() == 0)
    return;
  ds.ApplyUpdates();
  ds.CommitUpdates();
}

// To be called once the order row is in the database. An open edit is posted first, and that post
// already runs Q_ObservacoesAfterPost. What is still pending after that comes from an earlier
// post, made before the order existed, and is sent by the direct call.
void TF_DigitacaoPedido::GravaObservacoes() {
  db::Query& obs = Q_Observacoes;
  if (!obs.Active()) return;
  if (obs.State() == db::DataSetState::Edit || obs.State() == db::DataSetState::Insert) obs.Post();
  // Kept while the order was not stored: written now that it is.
  if (obs.UpdatesPending()) Q_ObservacoesAfterPost(obs);
}

// Undoes the observations together with the cancelled order. The open edit is cancelled first,
// then the changes already posted to the cache; otherwise they would wait there and could be
// applied later.
void TF_DigitacaoPedido::MainTableAfterCancel(db::DataSet&) {
  if (Q_Observacoes.Active() &&
      (Q_Observacoes.State() == db::DataSetState::Edit || Q_Observacoes.State() == db::DataSetState::Insert))
    Q_Observacoes.Cancel();
  // Observations kept for an order that is not stored go with it.
  if (Q_Observacoes.Active() && Q_Observacoes.UpdatesPending()) Q_Observacoes.CancelUpdates();
}

// Frees the registry object and sets the pointer to null, so that ConsultaCNPJ answers -1 instead
// of using a freed object.
void TF_DigitacaoPedido::FormDestroy(ui::Component* sender) {
  TF_EntryGrid5::FormDestroy(sender);
  if (sefaz_) ui::Free(sefaz_);
  sefaz_ = nullptr;
}

// Runs a search with what the panel holds. Checks come first, then the SQL is rebuilt, then the
// parameters are bound, since :PESQUISA and :TIPO_DATA belong to inserted text and must be in the
// SQL before they are set. After opening, the items are loaded and the buttons follow the first
// row.
void TF_DigitacaoPedido::B_LocalizaClick(ui::Component* sender) {
  TF_EntryGrid5::B_LocalizaClick(sender);
  const int campo = ComboCampo->ItemIndex() < 0 ? 0 : ComboCampo->ItemIndex();
  const std::string digitado = SemBrancos(Word_Search->Text());
  std::string texto = digitado;
  // A team code is reduced to its digits, so "EQ-12" searches for 12. The untouched text stays in
  // digitado, which decides whether something was typed and appears in the refusal.
  if (!texto.empty() && campo == kEquipeVenda) texto = SoDigitos(texto);
  const std::string op = ComboOperador->Text();
  const bool semelhante = op == "Contendo" || op == "Iniciado" || op == "Finalizado";
  // A code compared as a number is read before the list is touched: text that is no number is
  // refused naming the column, and the list stays as it was.
  double numero = 0;
  // Besides testing the text, TryStrToFloat stores the number that is bound further down. For the
  // LIKE operators and for columns compared as text the test is skipped, and numero is not used.
  if (!digitado.empty() && !semelhante && !kColunas[campo].comparaTexto && !db::TryStrToFloat(texto, numero))
    NumeroCampo(digitado, ComboCampo->Text(), db::NumberGrouping::None, Word_Search);
  // The SQL starts again from the saved text, so the markers replaced by the previous search are
  // back in place.
  MainTable.Close();
  MainTable.SQL().SetText(MainTableOriginal);
  db::Value valor;
  if (!texto.empty()) {
    const ColunaPesquisa& c = kColunas[campo];
    std::string condicao;
    // The three LIKE operators work on text, so numeric columns go through TO_CHAR: "Iniciado"
    // with 12 finds 12, 120 and 1234. The typed part is escaped by Literal, and the wildcards
    // added around it are the only ones that act.
    if (semelhante) {
      const std::string coluna = c.numerica ? "TO_CHAR(" + std::string(c.coluna) + ")" : c.coluna;
      condicao = " AND " + coluna + " LIKE :PESQUISA ESCAPE '\\'";
      const std::string lit = Literal(texto);
      valor = db::Value(op == "Contendo" ? "%" + lit + "%" : op == "Iniciado" ? lit + "%" : "%" + lit);
    } else {
      // Only the column and the operator become part of the SQL text, and both come from fixed
      // lists. The typed value travels as a parameter.
      condicao = " AND " + std::string(c.coluna) + " " + op + " :PESQUISA";
      valor = c.comparaTexto ? db::Value(texto) : db::Value(numero);
    }
    SubstituiNoSql(MainTable, c.marcador, condicao);
  }
  // A search for one order number or load list ignores period and situations.
  const bool semPeriodo = !texto.empty() && (campo == kNumeroPedido || campo == kRomaneio);
  // With the default date type 0 the period applies to the issue date, otherwise to the invoicing
  // date. Both sides are truncated to the day, so an order issued at 18:00 on the last day is
  // still included.
  if (!semPeriodo) {
    SubstituiNoSql(MainTable, "/*FILTRO_DATA*/",
                   " AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), TRUNC(PEDIDO.DATA_FATURAMENTO)) BETWEEN "
                   "TRUNC(:DATA) AND TRUNC(:DATA_FINAL)");
    // The texts must match the values of SITUACAO_PED letter for letter, accents included. Their
    // order here has no effect on the result.
    const std::vector<std::pair<ui::CheckBox*, const char*>> situacoes = {
        {cbIncompletos, "Incompleto"}, {cbPendentes, "Pendente"},   {cbExpedidos, "Expedido"},
        {cbEmExpedicao, "Em Expedição"}, {cbAprovados, "Aprovado"}, {cbCancelados, "Cancelado"},
        {cbFaturados, "Faturado"},     {cbReprovados, "Reprovado"}};
    std::string lista;
    int marcadas = 0;
    for (const auto& [caixa, texto] : situacoes)
      if (caixa->Checked()) {
        lista += std::string(marcadas++ ? "," : "") + "'" + texto + "'";
      }
    // The filter is written only for a partial choice. With Pendentes and Aprovados ticked the
    // list is 'Pendente','Aprovado'. With all eight ticked it would exclude nothing, and with none
    // ticked it is left out as well, so the list then shows all situations. The number 8 must
    // follow the number of boxes.
    if (marcadas > 0 && marcadas < 8) SubstituiNoSql(MainTable, "/*FILTRO_SITUACAO*/", " AND (SITUACAO_PED IN ( " + lista + " ) ) ");
  }
  // The parameter exists in the SQL only when a condition was inserted above, and valor is filled
  // in that same branch. Binding it without the condition would look for a parameter that is not
  // there.
  if (!valor.IsNull()) MainTable.ParamByName("PESQUISA").SetValue(valor);
  if (!semPeriodo) {
    const db::TDateTime hoje = DataHoraServidor();
    // The server's date decides what today is. An empty date field is passed as 0, which matters
    // only for the custom period because the other periods ignore both fields.
    const auto [inicio, fim] = PeriodoPesquisa(ComboPeriodo->ItemIndex(), hoje, Data->IsEmpty() ? 0 : Data->Date(),
                                               DataFinal->IsEmpty() ? 0 : DataFinal->Date());
    MainTable.ParamByName("TIPO_DATA").SetAsFloat(ComboTipoData->ItemIndex() < 0 ? 0 : ComboTipoData->ItemIndex());
    MainTable.ParamByName("DATA").SetAsDateTime(inicio);
    MainTable.ParamByName("DATA_FINAL").SetAsDateTime(fim);
  } else {
    MainTable.ParamByName("DATA").SetValue(db::Value());
    MainTable.ParamByName("DATA_FINAL").SetValue(db::Value());
  }
  // A disabled box counts as unticked. Word_SearchChange disables it while an order number or load
  // list is typed, so such a search also finds orders that are not waiting for a price release.
  MainTable.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO")
      .SetAsFloat(cb_somente_aguardando_liberacao->Enabled() && cb_somente_aguardando_liberacao->Checked() ? 1 : 0);
  BuscaPermissaoUsuario();
  // These three stay at 0 in this search. A typed team or region is filtered by the condition
  // placed at the marker, not through these parameters.
  MainTable.ParamByName("CONSULTA").SetAsFloat(0);
  MainTable.ParamByName("REGIAO_VENDA").SetAsFloat(0);
  MainTable.ParamByName("CODIGO_EQUIPE_VENDA").SetAsFloat(0);
  MainTable.ParamByName("CODIGO_EMPRESA").SetAsFloat(static_cast<double>(EmpresaEscolhida()));
  MainTable.Open();
  CarregaItensPedidos();
  MainTable.First();
  // The empty list has to be handled here, because AjustaBotoesLinha returns at once without a row
  // and would leave the cancel button as the previous search had it. The test for emptiness comes
  // first, so Cancelado does not read a row that does not exist.
  if (MainTable.IsEmpty() || Cancelado())
    B_Cancela->SetEnabled(false);
  else
    B_Cancela->SetEnabled(PermissaoUsuario("CANCELAR_PEDIDO") == 1);
  AjustaBotoesLinha();
}

// An order counts as cancelled only when all three fields say so; a row where they disagree is
// treated as still active. The const_cast is needed because FieldByName is not const, and nothing
// is changed through it.
bool TF_DigitacaoPedido::Cancelado() const {
  auto& q = const_cast<db::Query&>(static_cast<const db::Query&>(MainTable));
  return q.FieldByName("SITUACAO").AsString() == "C" && q.FieldByName("SITUACAO_PEDIDO").AsString() == "CA" &&
         q.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
}

// Sets the buttons for the focused order and does nothing without one. An order may go to a load
// list while it has none, or while its list is not shipped. Cancellation is tested afterwards
// because it overrides that result. An order that belongs to a contract cannot be altered here,
// and the menu item copies the state of the button.
void TF_DigitacaoPedido::AjustaBotoesLinha() {
  if (!MainTable.Active() || MainTable.IsEmpty()) return;
  B_Carregamento->SetEnabled(MainTable.FieldByName("SEQUENCIAL_ROMANEIO").IsNull() ||
                             MainTable.FieldByName("ROM_EXPEDIDO").AsInteger() == 0);
  if (Cancelado()) {
    B_Cancela->SetEnabled(false);
    B_Carregamento->SetEnabled(false);
  } else {
    B_Cancela->SetEnabled(PermissaoUsuario("CANCELAR_PEDIDO") == 1);
  }
  B_Altera->SetEnabled(MainTable.FieldByName("ID_CONTRATO").IsNull());
  Altera1->Enabled = B_Altera->Enabled();
}

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged(ui::Component*) {
  BuscaPermissaoUsuario();
  AjustaBotoesLinha();
}

void TF_DigitacaoPedido::view_PedidoCellDblClick(ui::Component*) {
  // As the menus: the double click presses "&Altera" only while it is enabled.
  if (B_Altera->Enabled()) B_Altera->Click();
}

// Takes the colour from the font of the matching situation box, so list and legend cannot drift
// apart. An unknown situation gives an invalid colour, which the drawing code takes as leaving the
// cell unchanged.
QColor TF_DigitacaoPedido::CorSituacao(const std::string& s) const {
  const std::pair<const char*, ui::CheckBox*> cores[] = {
      {"Pendente", cbPendentes},   {"Incompleto", cbIncompletos}, {"Em Expedição", cbEmExpedicao},
      {"Expedido", cbExpedidos},   {"Aprovado", cbAprovados},     {"Cancelado", cbCancelados},
      {"Faturado", cbFaturados},   {"Reprovado", cbReprovados}};
  for (const auto& [texto, caixa] : cores)
    if (s == texto) return caixa->palette().color(QPalette::WindowText);
  return {};
}

// The whole row takes the colour of its situation, as each cell looks up the same field. Selection
// is applied last, so a selected cell is white on dark blue whatever the situation.
void TF_DigitacaoPedido::view_PedidoCustomDrawCell(ui::GridView*, ui::CellDrawInfo& info) {
  const QColor cor = CorSituacao(info.Record.DisplayText("SITUACAO_PED"));
  if (cor.isValid()) info.FontColor = cor;
  if (info.Selected) {
    info.FontColor = Qt::white;
    info.Background = QColor("#0A246A");
  }
}

// Unticking one situation also unticks the "all" box. Without the flag, that change would run
// cbSituacoesClick, which would untick the other seven as well. The guard ends with the inner
// block, so the flag is down again before the final test.
void TF_DigitacaoPedido::cbSituacaoClick(ui::Component* sender) {
  if (trocandoSituacao_) return;
  auto* caixa = dynamic_cast<ui::CheckBox*>(sender);
  if (caixa && !caixa->Checked()) {
    trocandoSituacao_ = true;
    struct Volta {
      bool& b;
      ~Volta() { b = false; }
    } volta{trocandoSituacao_};
    cbSituacoes->SetChecked(false);
  }
  verificaTodasSituacoes();
}

// Ticks the "all" box once the last single box is ticked, and leaves at the first unticked one.
// The flag goes back to its earlier value rather than to false, so a caller that is already
// holding it does not lose its protection.
void TF_DigitacaoPedido::verificaTodasSituacoes() {
  for (ui::CheckBox* c : CaixasSituacao())
    if (!c->Checked()) return;
  const bool antes = trocandoSituacao_;
  trocandoSituacao_ = true;
  cbSituacoes->SetChecked(true);
  trocandoSituacao_ = antes;
}

// Copies the state of the "all" box to the eight single ones. The flag keeps their handlers from
// reacting, since with the first box unticked they would otherwise start changing the "all" box in
// the middle of the loop. The local struct lowers it even if an exception leaves the method.
void TF_DigitacaoPedido::cbSituacoesClick(ui::Component*) {
  if (trocandoSituacao_) return;
  const bool marcado = cbSituacoes->Checked();
  trocandoSituacao_ = true;
  struct Volta {
    bool& b;
    ~Volta() { b = false; }
  } volta{trocandoSituacao_};
  for (ui::CheckBox* c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados,
                          cbReprovados, cbExpedidos})
    c->SetChecked(marcado);
}

// Shows the user whether period and situations count in the search. For the price release box it
// is more than display, because B_LocalizaClick ignores that box while it is disabled.
void TF_DigitacaoPedido::HabilitaFiltrosPeriodoSituacao(bool habilita) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{lbPeriodo, ComboTipoData, ComboPeriodo, Data, DataFinal, lb1,
                                                            cb_somente_aguardando_liberacao, gbSituacoes, cbSituacoes})
    c->SetEnabled(habilita);
  for (ui::CheckBox* c : CaixasSituacao()) c->SetEnabled(habilita);
}

// A change of search field starts clean: the old text and the names found belong to another
// column. The filters are enabled again, as the earlier text may have switched them off, and the
// operator returns to item 3, "=".
void TF_DigitacaoPedido::ComboCampoCloseUp(ui::Component*) {
  Word_Search->Clear();
  lbCliente->SetCaption("");
  lbEquipeVendas->SetCaption("");
  lbRegiaoVenda->SetCaption("");
  const int campo = ComboCampo->ItemIndex();
  pnPesqCliente->SetVisible(campo == kCliente);
  pnPesqEquipeVendas->SetVisible(campo == kEquipeVenda);
  pnPesqRegiaoVenda->SetVisible(campo == kRegiaoVenda);
  HabilitaFiltrosPeriodoSituacao(true);
  ComboOperador->SetItemIndex(3);
  if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

// The company row is positioned before the search, and the search already takes the new company
// from the combo. The parameters are reloaded last, so the later checks use those of the new
// company.
void TF_DigitacaoPedido::ComboEmpresaCloseUp(ui::Component*) {
  EscolheEmpresa(EmpresaEscolhida());
  B_Localiza->Click();
  ReabreParametros();
}

// Item 6 is the custom period, the one for which PeriodoPesquisa uses the two date fields; for the
// others the fields stay hidden.
void TF_DigitacaoPedido::ComboPeriodoCloseUp(ui::Component*) {
  const bool personalizado = ComboPeriodo->ItemIndex() == 6;
  pnData->SetVisible(personalizado);
  if (personalizado && Data->CanFocus()) Data->SetFocus();
}

// Lets the user pick a client by legal or trade name, whichever the current company uses. A Null
// answer leaves the field as it was.
void TF_DigitacaoPedido::btnPesquisaClienteClick(ui::Component*) {
  const bool razao = Q_Empresa.Active() && Q_Empresa.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
  const std::string sql = razao ? "SELECT DISTINCT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\" "
                                  "FROM TALVO_FIN.CLIENTE"
                                : "SELECT DISTINCT CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\" "
                                  "FROM TALVO_FIN.CLIENTE";
  const db::Value v = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  Word_Search->SetText(v.AsString());
  // Setting the text from code does not leave the field, so the exit handler is called directly to
  // show the name beside the code.
  Word_SearchExit(Word_Search);
}

// Lists only the teams that the connected database user belongs to, the same restriction
// Word_SearchExit applies to a typed code.
void TF_DigitacaoPedido::btnPesqEquipeVendasClick(ui::Component*) {
  const db::Value v = F_PesquisaGlobal5->Open(
      "SELECT DISTINCT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\" FROM TALVO_VEN.EQUIPE_VENDA E "
      "JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA AND U.USERNAME = USER "
      "ORDER BY E.DESCRICAO",
      1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  Word_Search->SetText(v.AsString());
  Word_SearchExit(Word_Search);
}

// Offers all regions to a user who may see all orders, and otherwise only those linked to the
// user. The column titles come from the first SELECT of the union, so the second one needs no
// aliases but must keep the same two columns in the same order.
void TF_DigitacaoPedido::btnPesqRegiaoVendaClick(ui::Component*) {
  const bool todas = PermissaoUsuario("VISUALIZAR_PEDIDOS") != 0;
  const std::string sql =
      std::string("SELECT 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION ALL ") +
      (todas ? "SELECT DISTINCT R.SEQUENCIAL_REGIAO_VENDA, R.NOME FROM TALVO_FIN.REGIAO_VENDA R"
             : "SELECT DISTINCT R.SEQUENCIAL_REGIAO_VENDA, R.NOME FROM TALVO_FIN.REGIAO_VENDA R "
               "JOIN TALVO_FIN.REGIAO_USUARIO U ON U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
               "AND U.USUARIO = USER");
  const db::Value v = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  Word_Search->SetText(v.AsString());
  Word_SearchExit(Word_Search);
}

// The new record is inserted into MainTable, so the list has to be open first. If it is closed, a
// search with the current filters opens it.
void TF_DigitacaoPedido::B_NovoClick(ui::Component*) {
  novo = true;
  altera = false;
  if (!MainTable.Active()) B_LocalizaClick(B_Localiza);
  AbreDetalhe(true);
}

// Opens the detail screen on MainTable, for a new record or for the focused one, and then
// refreshes the list. The inner block makes sure the detail screen is freed before the search
// closes the table it works on.
void TF_DigitacaoPedido::AbreDetalhe(bool novoRegistro) {
  double pedido = 0;
  {
    auto* detalhe = ui::Form::Create<TF_DigitacaoPedidoDetalhe>(this);
    // Frees the detail screen on any way out of the block, exceptions included. The global pointer
    // is cleared first, and only if it still points at this instance.
    struct Libera {
      TF_DigitacaoPedidoDetalhe* f;
      ~Libera() {
        if (F_DigitacaoPedidoDetalhe == f) F_DigitacaoPedidoDetalhe = nullptr;
        ui::Free(f);
      }
    } libera{detalhe};
    F_DigitacaoPedidoDetalhe = detalhe;
    detalhe->realiza_consulta = 1;
    detalhe->btnHabilitaPedido->SetEnabled(false);
    ChamadaTelaDetalhe = true;
    if (novoRegistro)
      detalhe->NovoRegistro(MainTable);
    else
      detalhe->AlteraRegistro(MainTable);
    // The key is taken before the search, which closes the table and loses the position. A new
    // order that was saved is found again in the same way. A value of 0 means there was no row to
    // return to, and an order that no longer fits the filters is simply not found.
    if (MainTable.Active() && !MainTable.IsEmpty()) pedido = MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
  }
  B_LocalizaClick(B_Localiza);
  if (pedido != 0) MainTable.Locate("SEQUENCIAL_PEDIDO", db::Value(pedido));
  ChamadaTelaDetalhe = false;
}

// Checks the permissions before opening the order. A shipped order asks for one permission and an
// approved order for another. The shipped test comes first and excludes the second, so an order
// that is both needs only the permission for shipped ones.
void TF_DigitacaoPedido::B_AlteraClick(ui::Component*) {
  BuscaPermissaoUsuario();
  if (!MainTable.Active() || MainTable.IsEmpty()) return;
  const bool expedido =
      MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "EXPEDIDO" || MainTable.FieldByName("MODO_EMBARQUE").AsInteger() > 0;
  if (expedido) {
    if (PermissaoUsuario("ALTERAR_PEDIDOS") != 1) {
      ui::MessageDlg("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
                     "funcionário!",
                     ui::mtWarning, ui::mbOK);
      // The refusal also switches the button off, which stops the double click as well. It comes
      // back when AjustaBotoesLinha runs, that is, on the next row change or search.
      B_Altera->SetEnabled(false);
      return;
    }
  } else if (MainTable.FieldByName("CATG_NECESSITA_APROVACAO").AsString() == "S" &&
             MainTable.FieldByName("SITUACAO").AsString() == "A" &&
             MainTable.FieldByName("SITUACAO_PED").AsString() == "Aprovado") {
    // Reached only for orders not yet shipped, whose category requires approval and which have
    // been approved. An approved order of a category without that requirement goes straight to the
    // detail screen.
    if (PermissaoUsuario("ALTERA_PEDIDO_APROVADO") != 1) {
      ui::MessageDlg("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
                     "funcionário!",
                     ui::mtWarning, ui::mbOK);
      B_Altera->SetEnabled(false);
      return;
    }
  }
  altera = true;
  novo = false;
  AbreDetalhe(false);
}

// An order can be moved to another company only if it is on no load list, not cancelled and
// already closed. The tests run in that order, and the first that fails gives the message, so a
// cancelled order still on a load list is reported for the load list.
void TF_DigitacaoPedido::B_MoverPedidoClick(ui::Component*) {
  if (!MainTable.Active() || MainTable.IsEmpty()) return;
  if (MainTable.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() > 0) {
    ui::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio " +
                       MainTable.FieldByName("SEQUENCIAL_ROMANEIO").AsString() + "! Por favor verifique.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  if (MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO") {
    ui::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  if (MainTable.FieldByName("FECHADO").AsInteger() == 0) {
    ui::MessageDlg("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  AbreMoverPedido();
}

void TF_DigitacaoPedido::b_ExpandirClick(ui::Component*) { view_Pedido->ExpandAllMasters(); }
void TF_DigitacaoPedido::b_RetrairClick(ui::Component*) { view_Pedido->CollapseAllMasters(); }

// --- search field ------------------------------------------------------------------------

void TF_DigitacaoPedido::Word_SearchChange(ui::Component*) {
  // Mirrors the rule in B_LocalizaClick: an order number or load list ignores period and
  // situations, so their controls are disabled while there is text. Blanks alone count as no text
  // and keep them enabled. If the rule changes, both places must change.
  const int campo = ComboCampo->ItemIndex();
  HabilitaFiltrosPeriodoSituacao(!((campo == kNumeroPedido || campo == kRomaneio) && !SemBrancos(Word_Search->Text()).empty()));
}

void TF_DigitacaoPedido::Word_SearchEnter(ui::Component*) {
  const int campo = ComboCampo->ItemIndex();
  if (campo == kEquipeVenda || campo == kRegiaoVenda) BuscaPermissaoUsuario();
}

// Shows the name belonging to the typed code beside the field. The lookup does not change the
// search itself; a code that is not found, or not allowed for the user, just leaves the label
// empty.
void TF_DigitacaoPedido::Word_SearchExit(ui::Component*) {
  const int campo = ComboCampo->ItemIndex();
  const std::string texto = Word_Search->Text();
  // The code is looked up as a number: text that is no number is refused naming the column, on
  // either database, before a lookup would fail on it.
  if ((campo == kCliente || campo == kEquipeVenda || campo == kRegiaoVenda) && !SemBrancos(texto).empty())
    NumeroCampo(SemBrancos(texto), ComboCampo->Text(), db::NumberGrouping::None, Word_Search);
  if (campo == kCliente) {
    if (texto.empty()) {
      lbCliente->SetCaption("");
      return;
    }
    const bool razao = Q_Empresa.Active() && Q_Empresa.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
    const db::Value v = BuscaCampo("TALVO_FIN.CLIENTE", razao ? "RAZAO_SOCIAL" : "NOME_FANTAZIA", "CODIGO_CLIENTE",
                                   db::Value(texto));
    lbCliente->SetCaption(v.IsNull() ? "" : v.AsString());
  } else if (campo == kEquipeVenda) {
    // The team is first checked against the teams of the user, and its description is read only if
    // that gives a row. A team that exists but is not the user's therefore looks the same as one
    // that does not exist.
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        " SELECT /*PRG #0263*/ 1 FROM TALVO_VEN.EQUIPE_VENDA E JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U "
        "ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA WHERE U.USERNAME = :USUARIO AND E.CODIGO_EQUIPE_VENDA = :CODIGO");
    q.ParamByName("USUARIO").SetAsString(UsuarioAtual());
    q.ParamByName("CODIGO").SetAsString(SemBrancos(texto));
    q.Open();
    if (q.IsEmpty()) {
      lbEquipeVendas->SetCaption("");
      return;
    }
    const db::Value v = BuscaCampo("TALVO_VEN.EQUIPE_VENDA", "DESCRICAO", "CODIGO_EQUIPE_VENDA", db::Value(SemBrancos(texto)));
    lbEquipeVendas->SetCaption(v.IsNull() ? "" : v.AsString());
  } else if (campo == kRegiaoVenda) {
    // A user who may see all orders gets the name of any region. For others the second query joins
    // the user's own regions, so a foreign region shows no name.
    if (PermissaoUsuario("VISUALIZAR_PEDIDOS") != 0) {
      const db::Value v = BuscaCampo("TALVO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", db::Value(texto));
      lbRegiaoVenda->SetCaption(v.IsNull() ? "" : v.AsString());
      return;
    }
    if (texto.empty()) {
      lbRegiaoVenda->SetCaption("");
      return;
    }
    const double regiao = ComoNumero(RegVenda());
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG# 0263*/ R.NOME FROM TALVO_FIN.REGIAO_VENDA R JOIN TALVO_FIN.REGIAO_USUARIO U "
        "ON U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA WHERE U.USUARIO = :USUARIO "
        "AND R.SEQUENCIAL_REGIAO_VENDA = :REGIAO");
    q.ParamByName("USUARIO").SetAsString(UsuarioAtual());
    // The code is bound as a whole number; a typed fraction is cut off, not rounded.
    q.ParamByName("REGIAO").SetAsFloat(std::trunc(regiao));
    q.Open();
    lbRegiaoVenda->SetCaption(q.IsEmpty() ? "" : q.FieldByName("NOME").AsString());
  }
}

// Enter and Tab both start the search, but only with text in the field, so that passing through an
// empty field with Tab does not reload the list.
void TF_DigitacaoPedido::Word_SearchKeyDown(ui::Component*, int& key, int) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return;
  if (SemBrancos(Word_Search->Text()).empty()) return;
  B_LocalizaClick(B_Localiza);
  // While the detail screen was called from here, the search must not go on to open it a second
  // time.
  if (ChamadaTelaDetalhe) return;
  // An exact search by order number goes straight to the order. The different orders are counted,
  // not the rows: an order with two invoices gives two rows but one key, and it is still opened.
  // With two or more orders the list just stays on screen.
  if (ComboCampo->ItemIndex() == kNumeroPedido && ComboOperador->Text() == "=" && view_Pedido->ViewRecordCount() > 0) {
    // One order, however many invoice rows it has.
    std::set<double> pedidos;
    for (int i = 0; i < view_Pedido->ViewRecordCount(); ++i)
      pedidos.insert(view_Pedido->ViewRecord(i).Value("SEQUENCIAL_PEDIDO").AsFloat());
    if (pedidos.size() == 1) B_Altera->Click();
  }
}

// --- marks and items ------------------------------------------------------------------------

void TF_DigitacaoPedido::MarcaTodos(int valor) {
  // Sets the mark of the rows shown in the view to 1 or 0, one edit and post per row. The position
  // is noted first, because the loop moves the table. The helper object restores it and enables
  // the controls again even if a post fails.
  const int linha = MainTable.RecNo();
  struct Fim {
    TF_DigitacaoPedido& f;
    int linha;
    ~Fim() {
      // The flag must not stay up after the loop, or a later post could be taken for a mark and
      // not be stored. The position is restored before the controls are enabled, so the grid does
      // not follow the intermediate rows, and it is checked against the current number of records.
      f.vSelecao = false;
      if (linha > 0 && f.MainTable.Active() && linha <= f.MainTable.RecordCount()) f.MainTable.SetRecNo(linha);
      f.MainTable.EnableControls();
    }
  } fim{*this, linha};
  MainTable.DisableControls();
  std::vector<int> linhas;
  // The record numbers are collected before anything is changed, since editing may rearrange the
  // view while it is being walked. Going through the view also leaves out rows that it does not
  // show.
  for (int i = 0; i < view_Pedido->ViewRecordCount(); ++i) linhas.push_back(view_Pedido->ViewRecord(i).RecNo());
  for (int r : linhas) {
    MainTable.SetRecNo(r);
    // A row that already has the wanted value is skipped, which saves an edit and a post.
    if (MainTable.FieldByName("SELECIONA").AsString() == std::to_string(valor)) continue;
    MainTable.Edit();
    MainTable.FieldByName("SELECIONA").SetAsInteger(valor);
    // It has to stand between Edit and Post: Edit runs BeforeEdit, which lowers the flag, and the
    // post reads it.
    vSelecao = true;
    MainTable.Post();
  }
}

// Works like MarcaTodos, with the same protection of position and controls, but no row is skipped
// because each one changes.
void TF_DigitacaoPedido::InverteMarcas() {
  const int linha = MainTable.RecNo();
  struct Fim {
    TF_DigitacaoPedido& f;
    int linha;
    ~Fim() {
      f.vSelecao = false;
      if (linha > 0 && f.MainTable.Active() && linha <= f.MainTable.RecordCount()) f.MainTable.SetRecNo(linha);
      f.MainTable.EnableControls();
    }
  } fim{*this, linha};
  MainTable.DisableControls();
  std::vector<int> linhas;
  for (int i = 0; i < view_Pedido->ViewRecordCount(); ++i) linhas.push_back(view_Pedido->ViewRecord(i).RecNo());
  for (int r : linhas) {
    MainTable.SetRecNo(r);
    // Anything other than "1", an empty value included, counts as unmarked and becomes 1.
    const bool marcado = MainTable.FieldByName("SELECIONA").AsString() == "1";
    MainTable.Edit();
    MainTable.FieldByName("SELECIONA").SetAsInteger(marcado ? 0 : 1);
    vSelecao = true;
    MainTable.Post();
  }
}

// Counts the marks among the rows shown in the view. It counts rows, so an order listed once per
// invoice and marked on two rows counts as two.
int TF_DigitacaoPedido::QuantidadeMarcados() const {
  int n = 0;
  for (int i = 0; i < view_Pedido->ViewRecordCount(); ++i)
    if (view_Pedido->ViewRecord(i).DisplayText("SELECIONA") == "1") ++n;
  return n;
}

// Expects MainTable freshly opened and on its first row, because the loop runs from the current
// position to the end. It leaves the table on the first row again. An empty list just closes the
// items, so those of the previous search do not remain.
void TF_DigitacaoPedido::CarregaItensPedidos() {
  if (MainTable.IsEmpty()) {
    Q_ItemPedido.Close();
    return;
  }
  struct Fim {
    TF_DigitacaoPedido& f;
    ~Fim() {
      f.MainTable.First();
      f.MainTable.EnableControls();
    }
  } fim{*this};
  MainTable.DisableControls();
  // The orders go into a helper table under key 2, and the filter below reads the same key, so
  // both numbers must stay equal. It is emptied first, or orders of the previous search would
  // still be accepted.
  LimpaClausulaIn(2);
  // Each order once, whatever number of invoice rows it has.
  std::set<double> vistos;
  for (; !MainTable.Eof(); MainTable.Next()) {
    const double pedido = MainTable.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    // The second member of the result tells whether the key was new. Rows with the orders 10, 10
    // and 12 therefore give two inserts, 10 and 12.
    if (vistos.insert(pedido).second) InsereClausulaIn(2, TVariant::Float(pedido));
  }
  Q_ItemPedido.Close();
  // Starts again from the saved item SQL, as the marker was used up by the previous load.
  Q_ItemPedido.SQL().SetText(SqlItemPedido);
  SubstituiNoSql(Q_ItemPedido, "/*FILTRO*/",
                 " AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2) ");
  MainTable.First();
  // Record numbers count from 1 while the grid record counts from 0, hence the subtraction. The
  // items of the first order are opened right away.
  AbreItensPedido(ui::GridRecord(&MainTable, MainTable.RecNo() - 1));
}

// Opens the items of one order, taking the parameters from the grid record that was passed and not
// from the current row of MainTable. This matters when an order is expanded that does not have the
// focus.
void TF_DigitacaoPedido::AbreItensPedido(const ui::GridRecord& pedido) {
  Q_ItemPedido.Close();
  // Q_ItemPedidoBeforeOpen: the order's number, company and price-table index.
  Q_ItemPedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido.Value("SEQUENCIAL_PEDIDO").AsFloat());
  Q_ItemPedido.ParamByName("CODIGO_EMPRESA").SetAsFloat(pedido.Value("CODIGO_EMPRESA").AsFloat());
  const db::Value indice = pedido.Value("CODIGO_INDICE");
  // A missing index is bound as Null and not converted to text, so the SQL can recognise that the
  // order has none.
  if (indice.IsNull())
    Q_ItemPedido.ParamByName("CODIGO_INDICE").SetValue(db::Value());
  else
    Q_ItemPedido.ParamByName("CODIGO_INDICE").SetAsString(indice.AsString());
  Q_ItemPedido.Open();
}

// The numbers are positions in FooterSummaries: 0 is the label and 4 the number of orders.
// Reordering the summaries makes these two return the wrong texts.
std::string TF_DigitacaoPedido::TextoRodapeQuantidade() const { return view_Pedido->FooterText(0); }
std::string TF_DigitacaoPedido::TextoRodapePedidos() const { return view_Pedido->FooterText(4); }

// --- load-list checks --------------------------------------------------------------------------

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double romaneio) {
  // Returns true when the load list may stay as it is, and also when the company does not ask for
  // this check. It looks at the orders already stored with the load list number, so an order has
  // to be assigned before it can be caught here.
  if (!Q_Parametros.Active()) ReabreParametros();
  if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").AsInteger() != 1) return true;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG# 0263*/ COUNT(*) REGISTROS FROM (SELECT CODIGO_MODALIDADE_FRETE FROM TALVO_VEN.PEDIDO "
      "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO GROUP BY CODIGO_MODALIDADE_FRETE)");
  q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
  q.Open();
  // The inner query gives one row per freight mode, so 2 or more means a mixture. Orders without a
  // mode form a group of their own: one order with mode 1 and one without give 2 and are refused.
  if (!q.IsEmpty() && q.FieldByName("REGISTROS").AsInteger() > 1) {
    CaixaMensagem("Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                   "diferentes. Verifique!",
                   "Atenção", ui::MB_ICONEXCLAMATION | ui::MB_OK);
    return false;
  }
  return true;
}

// Decides whether an order of this client may join a load list. Without open debts the current
// user is recorded as responsible. With them, the user must confirm and someone with the
// permission must log in, and that person is recorded instead. On a refusal both fields keep their
// earlier values, so the caller should read them only after true.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa) {
  db::Query q(&DataModule_Library->Database1);
  // Joins overdue unpaid titles and unpaid cheques that have a return movement. The company
  // parameter is part of both joins, so with the check turned off the query gives no rows and the
  // order passes. Sorting by the fourth column puts the oldest due date first, and that is the
  // date shown in the question.
  q.SQL().SetText(
      "SELECT /*PRG# 0263*/ T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
      "  FROM TALVO_FIN.TITULO_RECEBER T\n"
      "  JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
      "  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA AND P.VALIDA_CLIENTE_DEV_ROMANEIO = 1\n"
      " WHERE T.CODIGO_CLIENTE = :CLIENTE AND T.CODIGO_EMPRESA_LOCAL = :EMPRESA AND E.TIPO IN ('CO', 'CA')\n"
      "   AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)\n"
      "UNION ALL\n"
      "SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, TO_CHAR(CH.NUMERO_CHEQUE), CH.VENCIMENTO, CH.VALOR\n"
      "  FROM TALVO_FIN.CHEQUE_PRE CH\n"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE\n"
      "  JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA AND P.VALIDA_CLIENTE_DEV_ROMANEIO = 1\n"
      " WHERE CH.CODIGO_CLIENTE = :CLIENTE AND CH.CODIGO_EMPRESA_LOCAL = :EMPRESA AND CH.DATA_BAIXA IS NULL\n"
      "   AND EXISTS (SELECT 1 FROM TALVO_FIN.MOVIMENTO_CHEQUE_PRE M\n"
      "                 JOIN TALVO_FIN.MOTIVO_DEVOLUCAO MD ON MD.ID_MOTIVO_DEVOLUCAO = M.ID_MOTIVO_DEVOLUCAO\n"
      "                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND M.TIPO = 2)\n"
      " ORDER BY 4");
  q.ParamByName("CLIENTE").SetAsFloat(codigoCliente);
  q.ParamByName("EMPRESA").SetAsFloat(codigoEmpresa);
  q.Open();
  if (q.IsEmpty()) {
    usuarioInclusaoRomaneio = UsuarioAtual();
    dataInclusaoRomaneio = DataHoraServidor();
    return true;
  }
  const std::string texto = "O cliente \"" + q.Fields(0).AsString() + " - " + q.Fields(1).AsString() +
                            "\" possui título vencido desde " + db::DateToStr(q.Fields(3).AsDateTime()) +
                            ". Confirma a inclusão deste pedido no Romaneio?";
  if (CaixaMensagem(texto, ".:Aviso:.", ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES) return false;
  F_Login_Confirmacao = ui::Form::Create<TF_Login_Confirmacao>(this);
  // Clears the global pointer before freeing the dialog, so nothing can reach it through the
  // pointer while it is being destroyed. It runs on each of the returns below.
  struct Libera {
    ~Libera() {
      TF_Login_Confirmacao* f = F_Login_Confirmacao;
      F_Login_Confirmacao = nullptr;
      ui::Free(f);
    }
  } libera;
  try {
    F_Login_Confirmacao->ShowModal();
  } catch (...) {
    ui::Abort();
  }
  // Closing the dialog without a successful login counts as a refusal, with no further message.
  if (!F_Login_Confirmacao->conectou) return false;
  // The permission belongs to the person who logged in here, who may be someone other than the
  // current user, for example a supervisor.
  if (F_Login_Confirmacao->permiteClienteDevRomaneio()) {
    usuarioInclusaoRomaneio = F_Login_Confirmacao->Usuario->Text();
    dataInclusaoRomaneio = DataHoraServidor();
    return true;
  }
  CaixaMensagem("O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!",
                 ".:Aviso:.", ui::MB_ICONERROR | ui::MB_OK);
  return false;
}

// Gives the typed team code, or "0" when the search is on another field. On the team field with
// nothing typed the result is empty, not "0", which differs from RegVenda just below.
std::string TF_DigitacaoPedido::EqpVenda() const {
  return ComboCampo->ItemIndex() == kEquipeVenda ? SemBrancos(Word_Search->Text()) : "0";
}

std::string TF_DigitacaoPedido::RegVenda() const {
  return ComboCampo->ItemIndex() == kRegiaoVenda && !Word_Search->Text().empty() ? SemBrancos(Word_Search->Text()) : "0";
}

// --- reminders and routing --------------------------------------------------------------------

void TF_DigitacaoPedido::verificaPedidoPedentes() {
  // Reminds agents of their own orders from earlier days that are on no load list. The query ties
  // the agent to the employee with the connected database user name, so other users see nothing.
  // Companies that did not turn the alert on skip the query.
  if (!Q_Parametros.Active()) ReabreParametros();
  if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("EMITIR_ALERTA_PEDIDO_PENDENTE").AsInteger() != 1) return;
  db::Query q(&DataModule_Library->Database1);
  // The term in days comes from the exception for this agent and company if there is one, then
  // from the company parameters, and is 0 if neither is set. It counts from the delivery date, or
  // from the issue date when no delivery date is given.
  q.SQL().SetText(
      "SELECT /*PRG# 0263*/ TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO)) BASE,\n"
      "       NVL(EX.DIAS_CANCELAMENTO, NVL(PA.DIAS_CANCELAMENTO_PEDIDO, 0)) DIAS, TRUNC(SYSDATE) HOJE\n"
      "  FROM TALVO_VEN.PEDIDO P\n"
      "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
      "  JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE\n"
      "  JOIN TALVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = EN.ID_ENTIDADE AND F.USERNAME = USER\n"
      "  LEFT JOIN TALVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
      "  LEFT JOIN TALVO_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EX\n"
      "    ON EX.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND EX.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
      " WHERE P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.CODIGO_EMPRESA = :EMPRESA\n"
      "   AND P.DATA_EMISSAO < TRUNC(SYSDATE)");
  q.ParamByName("EMPRESA").SetAsFloat(static_cast<double>(EmpresaEscolhida()));
  q.Open();
  if (q.IsEmpty()) return;
  std::string texto =
      "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.";
  // The term is mentioned only where pending orders are cancelled automatically. With base day
  // 100, a term of 5 and today 103 the message says 2 days; on day 110 the result is -5 and it
  // says 0.
  if (Q_Parametros.FieldByName("CANCELAR_AUT_PEDIDOS").AsInteger() == 1) {
    // Days left of the first row; a cancellation date already past counts 0.
    const double restam = q.FieldByName("BASE").AsFloat() + q.FieldByName("DIAS").AsFloat() - q.FieldByName("HOJE").AsFloat();
    texto += " Não havendo atualizações o pedido será cancelado em " + db::FloatToStr(restam < 0 ? 0 : restam) +
             " dias!";
  }
  ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
}

// The counterpart for orders entered on an earlier day whose delivery still lies ahead. It has its
// own company parameter, so either reminder can be used without the other. The text is fixed, so
// the query needs to return no more than the fact that a row exists.
void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
  if (!Q_Parametros.Active()) ReabreParametros();
  if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("EMITIR_ALERT_PEDIDO_DT_FUTURA").AsInteger() != 1) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG# 0263*/ 1 FROM TALVO_VEN.PEDIDO P\n"
      "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
      "  JOIN TALVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE AND F.USERNAME = USER\n"
      " WHERE P.SITUACAO IN ('E', 'A') AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.CODIGO_EMPRESA = :EMPRESA\n"
      "   AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE) AND P.DATA_ENTREGA > TRUNC(SYSDATE)");
  q.ParamByName("EMPRESA").SetAsFloat(static_cast<double>(EmpresaEscolhida()));
  q.Open();
  if (q.IsEmpty()) return;
  ui::MessageDlg("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos "
                 "para evitar futuros problemas!",
                 ui::mtWarning, ui::mbOK);
}

// Looks up whether the router returned this order for this company. If it did not, the result
// comes back as TRetornoPedido was constructed, so callers recognise that case by its initial
// values. If there are several rows, the first one is used.
TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido) {
  TRetornoPedido r;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG# 0263*/ ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO\n"
      "  FROM TALVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND CODIGO_EMPRESA = :EMPRESA");
  q.ParamByName("PEDIDO").SetAsFloat(pedido);
  q.ParamByName("EMPRESA").SetAsFloat(codigoEmpresa);
  q.Open();
  if (!q.IsEmpty()) {
    r.idRoteirizador = static_cast<int>(q.Fields(0).AsInteger());
    r.idRoteirizadorPedido = static_cast<int>(q.Fields(1).AsInteger());
  }
  return r;
}
