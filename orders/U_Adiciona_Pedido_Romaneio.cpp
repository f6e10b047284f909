/*
 * Moves orders between the open order list and a load list being built, then sends that load list
 * to dispatch. Rows are copied out of the queries into plain values, checked, and written by
 * functions such as IncluiPedidos and RemovePedidos; the panes are then read again from the
 * database. sequencial_romaneio holds the current load list as text and must be set before its
 * pane is reopened. carregamento_ selects the twin's SQL, columns and rules, while
 * bloqueadoRoteirizador_ locks the buttons. Refused actions leave through ui::Abort, so the checks
 * have to come before the write.
 */
#include "orders/U_Adiciona_Pedido_Romaneio.h"

#include <QResizeEvent>
#include <cmath>

#include "billing/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridSort.h"
#include "platform/ui/Messages.h"

// Points at the form while Mostra has it open. Mostra frees the form; this pointer doesn't own it.
TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;

namespace {

using namespace alocacao_romaneio;

const char* const kSelecione =
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
const char* const kMarchant = " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";

// Keys travel as double in the queries but are shown and kept as whole numbers. Rounding first
// turns 1234.0 into "1234", where std::to_string on the double would give "1234.000000".
std::string Texto(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

ui::SpeedButton* Botao(ui::Form& f, QWidget* pai, const char* nome, const char* caption, const char* dica, int x,
                       int y, int w, int h) {
  auto* b = new ui::SpeedButton(&f, nome, pai);
  b->SetCaption(caption);
  if (*dica) b->SetHint(dica);
  b->SetBounds(x, y, w, h);
  return b;
}

struct Coluna {
  const char* campo;
  const char* titulo;
  int largura;
};

void Colunas(ui::Form& f, ui::DBGrid* grade, const std::vector<Coluna>& colunas) {
  int i = 0;
  for (const Coluna& c : colunas) {
    // The name is built from the position (DBGrid1Col0, DBGrid1Col1 and so on) and not from the
    // field, because DATA_ENTREGA appears twice in the order grid and would give two components
    // the same name.
    auto* col = new ui::GridColumn(&f, grade->Name() + "Col" + std::to_string(i++), grade, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
  }
}

}  // namespace

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(ui::Component* owner)
    : TF_AdicionaPedidoRomaneio(owner, "F_AdicionaPedidoRomaneio", false) {}

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(ui::Component* owner, std::string_view name, bool carregamento)
    : TF_Single_Form5(owner, name), carregamento_(carregamento) {
  SetCaption(carregamento ? "-" : "Adiciona Pedido ao Romaneio");
  SetClientSize(1280, 720);
  SetMaximized(true);
  // Set before Constroi wires the handlers that use it. It stays null when no order list is open;
  // the methods then fall back to company 0, UsuarioAtual and DataHoraServidor.
  Lista = F_DigitacaoPedido;
  Constroi();
}

TF_AdicionaPedidoRomaneio::~TF_AdicionaPedidoRomaneio() {
  // Only the instance the global points at clears it, so destroying another one, the twin
  // included, leaves the pointer of an open form alone.
  if (F_AdicionaPedidoRomaneio == this) F_AdicionaPedidoRomaneio = nullptr;
}

void TF_AdicionaPedidoRomaneio::Constroi() {
  for (db::Query* q : {&Q_Pedidos, &Q_Pedido_Romaneio}) q->SetDatabase(&DataModule_Library->Database1);
  Q_Pedidos.Name = "Q_Pedidos";
  Q_Pedido_Romaneio.Name = "Q_Pedido_Romaneio";
  // Four texts are prepared once: by sales team or by region, each with and without the
  // delivery-date filter. FormShow chooses team or region, and B_FiltrarClick switches to the
  // matching date variant. The twin gets its own wording of all four through carregamento_.
  Q_PedidosEquipe = SqlPedidos(carregamento_, false, false);
  Q_PedidosRegiao = SqlPedidos(carregamento_, true, false);
  Q_PedidoEquipeFiltroData = SqlPedidos(carregamento_, false, true);
  Q_PedidoRegiaoFiltroData = SqlPedidos(carregamento_, true, true);
  Q_Pedido_Romaneio.SQL().SetText(SqlPedidoRomaneio(carregamento_));

  b_enviar = AddToolButton(*this, ToolBar1, "b_enviar", "&Enviar Expedição", "Envia o romaneio para a expedição", true);
  b_Romaneio = AddToolButton(*this, ToolBar1, "b_Romaneio", "Romaneio", "Romaneios pendentes do usuário", true);
  // Both go before B_Sair in turn, which leaves the order b_enviar, b_Romaneio, B_Sair.
  PlaceBefore(b_enviar, B_Sair);
  PlaceBefore(b_Romaneio, B_Sair);
  b_enviar->SetEnabled(false);
  b_Romaneio->SetEnabled(false);

  pnlTopo = new ui::Panel(this, "pnlTopo", this);
  pnlTopo->SetAlign(ui::Align::Top);
  pnlTopo->SetHeight(58);
  chkMeusPedidos = new ui::CheckBox(this, "chkMeusPedidos", pnlTopo);
  chkMeusPedidos->SetCaption("Visualizar Somente  meus Pedidos");
  chkMeusPedidos->SetBounds(8, 6, 220, 18);
  // The twin hides the box because AtribuiParametrosPedidos binds VISUALIZA_PEDIDOS_USUARIO only
  // for the base form.
  chkMeusPedidos->SetVisible(!carregamento_);
  rdgNomeSocialRazaoSocial = new ui::RadioGroup(this, "rdgNomeSocialRazaoSocial", pnlTopo);
  rdgNomeSocialRazaoSocial->SetCaption("Identificar clientes por");
  rdgNomeSocialRazaoSocial->SetItems({"Nome Fantasia", "Razão Social"});
  rdgNomeSocialRazaoSocial->SetColumns(2);
  rdgNomeSocialRazaoSocial->SetItemIndex(0);
  rdgNomeSocialRazaoSocial->SetBounds(356, 2, 236, 50);
  CHK_FiltroData = new ui::CheckBox(this, "CHK_FiltroData", pnlTopo);
  CHK_FiltroData->SetCaption("Data Entrega");
  CHK_FiltroData->SetBounds(8, 32, 96, 18);
  EDT_DataInicial = new ui::DateEdit(this, "EDT_DataInicial", pnlTopo);
  EDT_DataInicial->SetBounds(106, 30, 88, 21);
  EDT_DataFinal = new ui::DateEdit(this, "EDT_DataFinal", pnlTopo);
  EDT_DataFinal->SetBounds(198, 30, 88, 21);
  B_Filtrar = Botao(*this, pnlTopo, "B_Filtrar", "Filtrar", "Filtra pela data de entrega", 290, 29, 56, 23);
  // The positions of these labels and of the remarks field are only a start. AjustaLayout moves
  // them over the load list pane on show and on each resize.
  lblObservacoes = new ui::Label(this, "lblObservacoes", pnlTopo, "Observações", QRect(760, 8, 100, 14));
  Edit1 = new ui::Edit(this, "Edit1", pnlTopo);
  Edit1->SetBounds(760, 28, 400, 21);

  pnlRodape = new ui::Panel(this, "pnlRodape", this);
  pnlRodape->SetAlign(ui::Align::Bottom);
  pnlRodape->SetHeight(26);
  Label3 = new ui::Label(this, "Label3", pnlRodape, "Quantidade Pedidos", QRect(700, 6, 120, 14));
  Label4 = new ui::Label(this, "Label4", pnlRodape, "0", QRect(824, 6, 60, 14));
  Label6 = new ui::Label(this, "Label6", pnlRodape, "Peso", QRect(900, 6, 40, 14));
  Label5 = new ui::Label(this, "Label5", pnlRodape, "0.000", QRect(944, 6, 160, 14));

  GB_Pedidos = new ui::GroupBox(this, "GB_Pedidos", this);
  GB_Pedidos->SetCaption("Pedidos");
  GB_Pedidos->SetAlign(ui::Align::Left);
  GB_Pedidos->SetWidth(600);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", GB_Pedidos);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetMultiSelect(true);
  DBGrid1->SetHint(kSelecione);
  // The client's name has to stay at index 5 in both order column lists and in the load list
  // columns below, since rdgNomeSocialRazaoSocialChange swaps that column by position. Inserting a
  // column before it would rename the wrong one.
  if (carregamento_)
    Colunas(*this, DBGrid1,
            {{"NUMERO_PEDIDO", "Pedido", 60}, {"DATA_ENTREGA", "Entrega", 76}, {"DATA_EMISSAO", "Emissão", 76},
             {"VALOR_TOTAL", "Valor", 84}, {"CODIGO_CLIENTE", "Código", 56}, {"FANTASIA", "Nome Fantasia Cliente", 160},
             {"LOCAL_ENTREGA", "Local de Entrega", 180}, {"FRETE", "Frete", 44}, {"CEP", "CEP", 70},
             {"CIDADE", "Cidade", 110}, {"UF", "UF", 30}, {"BAIRRO", "Bairro", 100},
             {"DATA_ENTREGA", "Previsão Embarque", 100}, {"PESO_TOTAL_PEDIDO", "Peso Pedido", 84}});
  else
    Colunas(*this, DBGrid1,
            {{"NUMERO_PEDIDO", "Pedido", 60}, {"DATA_EMISSAO", "Emissão", 76}, {"DATA_ENTREGA", "Entrega", 76},
             {"VALOR_TOTAL", "Valor", 84}, {"CODIGO_CLIENTE", "Código", 56}, {"FANTASIA", "Nome Fantasia Cliente", 160},
             {"LOCAL_ENTREGA", "Local de Entrega", 180}, {"CODIGO_MODALIDADE_FRETE", "Frete", 44}, {"CEP", "CEP", 70},
             {"CIDADE", "Cidade", 110}, {"UF", "UF", 30}, {"BAIRRO", "Bairro", 100},
             {"DESCRICAO_COMPOSICAO", "Tipo Comissão", 90}, {"DATA_ENTREGA", "Previsão Embarque", 100},
             {"PESO_TOTAL_PEDIDO", "Peso Pedido", 84}});
  DBGrid1->SetDataSource(&DS_Pedidos);

  pnlMeio = new ui::Panel(this, "pnlMeio", this);
  pnlMeio->SetAlign(ui::Align::Left);
  pnlMeio->SetWidth(44);
  b_Adiciona_Todos = Botao(*this, pnlMeio, "b_Adiciona_Todos", ">>", "Adiciona todos os pedidos", 4, 120, 36, 28);
  b_Adiciona = Botao(*this, pnlMeio, "b_Adiciona", ">", "Adiciona os pedidos selecionados", 4, 152, 36, 28);
  b_Remove_Todos = Botao(*this, pnlMeio, "b_Remove_Todos", "<<", "Remove todos os pedidos", 4, 200, 36, 28);
  b_Remove = Botao(*this, pnlMeio, "b_Remove", "<", "Remove os pedidos selecionados", 4, 232, 36, 28);
  // Adding waits for an open order list with rows, which Q_Pedidos.AfterOpen finds out. The remove
  // buttons start enabled in the twin, so their handlers test for themselves that a load list is
  // open.
  for (ui::SpeedButton* b : {b_Adiciona_Todos, b_Adiciona}) b->SetEnabled(false);
  for (ui::SpeedButton* b : {b_Remove_Todos, b_Remove}) b->SetEnabled(carregamento_);

  GB_Romaneio = new ui::GroupBox(this, "GB_Romaneio", this);
  GB_Romaneio->SetCaption("Romaneio");
  GB_Romaneio->SetAlign(ui::Align::Left);
  GB_Romaneio->SetWidth(590);
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", GB_Romaneio);
  DBGrid2->SetAlign(ui::Align::Client);
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetMultiSelect(true);
  std::vector<Coluna> colunasRomaneio = {{"ORDEM_CARREGAMENTO", "Ord.", 36},   {"NUMERO_PEDIDO", "Pedido", 60},
                                         {"DATA_EMISSAO", "Emissão", 76},      {"VALOR_TOTAL", "Valor", 84},
                                         {"CODIGO_CLIENTE", "Código", 56},     {"FANTASIA", "Nome Fantasia Cliente", 160},
                                         {"LOCAL_ENTREGA", "Local de Entrega", 180}};
  if (carregamento_)
    colunasRomaneio.insert(colunasRomaneio.end(), {{"FRETE", "Frete", 44}, {"CIDADE", "Cidade", 110}, {"UF", "UF", 30},
                                                   {"BAIRRO", "Bairro", 100}, {"DATA_ENTREGA", "Previsão Embarque", 100}});
  else
    colunasRomaneio.insert(colunasRomaneio.end(), {{"CODIGO_MODALIDADE_FRETE", "Frete", 44},
                                                   {"DATA_ENTREGA", "Previsão Embarque", 100}, {"CIDADE", "Cidade", 110},
                                                   {"UF", "UF", 30}, {"BAIRRO", "Bairro", 100}});
  colunasRomaneio.push_back({"PESO_TOTAL_PEDIDO", "Peso Pedido", 84});
  Colunas(*this, DBGrid2, colunasRomaneio);
  DBGrid2->SetDataSource(&DS_Pedido_Romaneio);

  pnlDireita = new ui::Panel(this, "pnlDireita", this);
  pnlDireita->SetAlign(ui::Align::Left);
  pnlDireita->SetWidth(40);
  b_Sobe = Botao(*this, pnlDireita, "b_Sobe", "▲", "Carrega o pedido antes", 4, 150, 32, 28);
  b_Desce = Botao(*this, pnlDireita, "b_Desce", "▼", "Carrega o pedido depois", 4, 182, 32, 28);
  b_Sobe->SetEnabled(false);
  b_Desce->SetEnabled(false);

  // Runs after each open, so the add buttons follow the rows just read. The routing lock is part
  // of the test; without it, reopening the list would enable the buttons again for a load list the
  // user may not change.
  Q_Pedidos.AfterOpen = [this](db::DataSet& ds) {
    ds.FieldByName("VALOR_TOTAL").DisplayFormat = ",0.00";
    ds.FieldByName("PESO_TOTAL_PEDIDO").DisplayFormat = "###,###0.000";
    b_Adiciona->SetEnabled(!ds.IsEmpty() && !bloqueadoRoteirizador_);
    b_Adiciona_Todos->SetEnabled(!ds.IsEmpty() && !bloqueadoRoteirizador_);
  };
  Q_Pedido_Romaneio.AfterOpen = [this](db::DataSet& ds) {
    ds.FieldByName("VALOR_TOTAL").DisplayFormat = ",0.00";
    ds.FieldByName("PESO_TOTAL_PEDIDO").DisplayFormat = "###,###0.000";
    // Leaving is offered only while the load list pane has no orders. MostraRomaneio and
    // b_RomaneioClick set the button again after the reopen, so their value wins over this one.
    B_Sair->SetEnabled(ds.IsEmpty());
    AtualizaBotoesLinha();
  };
  // Whether an order can be removed or moved depends on its own picked quantity and position, so
  // the buttons are worked out again for each row the cursor reaches.
  Q_Pedido_Romaneio.AfterScroll = [this](db::DataSet&) { AtualizaBotoesLinha(); };

  b_Adiciona->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_AdicionaClick);
  // The double click goes through the button so that it obeys the same lock: with b_Adiciona
  // disabled, it does nothing.
  DBGrid1->OnDblClick = [this](ui::Component*) {
    if (b_Adiciona->Enabled()) b_Adiciona->Click();
  };
  b_Adiciona_Todos->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick);
  b_Remove->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_RemoveClick);
  b_Remove_Todos->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_Remove_TodosClick);
  b_Sobe->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_SobeClick);
  b_Desce->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_DesceClick);
  b_enviar->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_EnviarClick);
  b_Romaneio->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::b_RomaneioClick);
  chkMeusPedidos->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::chkMeusPedidosClick);
  CHK_FiltroData->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick);
  B_Filtrar->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::B_FiltrarClick);
  rdgNomeSocialRazaoSocial->OnClick = ui::Handler(this, &TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialChange);
  DBGrid1->OnTitleClick = [this](ui::GridView* g, ui::GridColumn* c) { CliqueTitulo(g, c); };
  // Only the twin sorts the load list by its titles. In the base form the rows stay in the order
  // the query gives them.
  if (carregamento_) DBGrid2->OnTitleClick = [this](ui::GridView* g, ui::GridColumn* c) { CliqueTitulo(g, c); };
  OnShow = ui::Handler(this, &TF_AdicionaPedidoRomaneio::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
}

// --- the open order list -------------------------------------------------------------------------

db::Connection& TF_AdicionaPedidoRomaneio::Conexao() { return DataModule_Library->Database1.Session(); }

double TF_AdicionaPedidoRomaneio::Empresa() const {
  return Lista ? static_cast<double>(Lista->EmpresaEscolhida()) : 0;
}

// Number of the current load list, or 0 when the text is no number, as after EsvaziaPainel. The
// callers read 0 as "no load list".
double TF_AdicionaPedidoRomaneio::Romaneio() const {
  double v = 0;
  return db::TryStrToFloat(sequencial_romaneio, v) ? v : 0;
}

// Binds what the plain and the date-filtered texts share. The SQL text and FIsEquipe or FIsRegiao
// must be set first, as they decide which parameters exist. FILTRAR_DATA and the two dates of the
// delivery filter are left to the callers that set the text.
void TF_AdicionaPedidoRomaneio::AtribuiParametrosPedidos() {
  if (FIsEquipe) {
    double equipe = 0;
    if (!db::TryStrToFloat(Lista ? Lista->EqpVenda() : "0", equipe)) equipe = 0;
    Q_Pedidos.ParamByName("CODIGO_EQUIPE_VENDA").SetAsFloat(equipe);
  }
  if (FIsRegiao) {
    double regiao = 0;
    if (!db::TryStrToFloat(Lista ? Lista->RegVenda() : "0", regiao)) regiao = 0;
    // The region key is whole, so a fraction is cut and not rounded: 3.7 binds 3. Text that is no
    // number binds 0, as for the team above.
    Q_Pedidos.ParamByName("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(std::trunc(regiao));
  }
  Q_Pedidos.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
  // The list's period; the twin takes its date editors (the period searched when one is empty).
  db::Value inicio, fim;
  // Without an order list both values stay Null and are bound like that.
  if (Lista) {
    inicio = Lista->MainTable.ParamByName("DATA").Value();
    fim = Lista->MainTable.ParamByName("DATA_FINAL").Value();
    if (carregamento_ && !Lista->Data->IsEmpty()) inicio = db::Value(Lista->Data->Date());
    if (carregamento_ && !Lista->DataFinal->IsEmpty()) fim = db::Value(Lista->DataFinal->Date());
  }
  Q_Pedidos.ParamByName("DATA").SetValue(inicio);
  Q_Pedidos.ParamByName("DATA_FINAL").SetValue(fim);
  if (!carregamento_) {
    int soMeus = chkMeusPedidos->Checked() ? 1 : 0;
    Q_Pedidos.ParamByName("VISUALIZA_PEDIDOS_USUARIO").SetAsFloat(soMeus);
  }
}

// Despite its name it leaves the query closed: new text and common parameters only. The caller
// binds what is special to its text and then calls Open; opening here would run the query before
// those values are in place.
void TF_AdicionaPedidoRomaneio::AbrePedidosCom(const std::string& sql) {
  Q_Pedidos.Close();
  Q_Pedidos.SQL().SetText(sql);
  AtribuiParametrosPedidos();
}

// Reads the orders again with the text already in place. FILTRAR_DATA or the dates of the delivery
// filter aren't bound here, so it relies on the values given when that text was set.
void TF_AdicionaPedidoRomaneio::ReabrePedidos() {
  Q_Pedidos.Close();
  AtribuiParametrosPedidos();
  Q_Pedidos.Open();
}

// Puts the condition in place of the first marker in each of the two plain texts; a text without
// the marker stays as it is. It must run before FormShow, which copies one of these texts into
// Q_Pedidos.
void TF_AdicionaPedidoRomaneio::SubstituiFiltroPedidos(const std::string& condicao) {
  for (std::string* sql : {&Q_PedidosEquipe, &Q_PedidosRegiao}) {
    const size_t i = sql->find("/*FILTRO_PEDIDOS*/");
    if (i != std::string::npos) sql->replace(i, std::string("/*FILTRO_PEDIDOS*/").size(), condicao);
  }
}

// --- opening -------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::FormShow(ui::Component*) {
  existe_romaneio = false;
  FIsRegiao = FIsEquipe = false;
  // "R" means by region; any other value, an empty one included, means by sales team. Exactly one
  // of the two flags ends up true, and AtribuiParametrosPedidos depends on that.
  const bool regiao = vFiltro_digitacao_pedido == "R";
  (regiao ? FIsRegiao : FIsEquipe) = true;
  AbrePedidosCom(regiao ? Q_PedidosRegiao : Q_PedidosEquipe);
  // Kept so that B_FiltrarClick can go back to the text of the opening when the date filter is
  // switched off.
  FSQLRomaneio = Q_Pedidos.SQL().Text();
  if (!carregamento_) {
    // The list handed a selection over: those orders whatever their date.
    const db::Value n = Conexao().QueryValue("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2");
    // 0 ignores the period and 1 applies it. With 3 keys handed over under key 2 the value is 0;
    // with none, or a Null count, it is 1. It is kept in a field because it has to be bound again
    // whenever the SQL text is replaced.
    filtrarData_ = !n.IsNull() && n.AsFloat() > 0 ? 0 : 1;
    Q_Pedidos.ParamByName("FILTRAR_DATA").SetAsFloat(filtrarData_);
  }
  Q_Pedidos.Open();
  AtualizaBotaoRomaneio();
  if (!carregamento_) {
    if (Lista && !Lista->Q_VerificaPermissao.Active()) Lista->BuscaPermissaoUsuario();
    // A permission row with 1 here ticks the box and locks it, so that the user can't widen the
    // list to other people's orders. Without a list or a permission row the box stays free.
    const bool obrigatorio = Lista && !Lista->Q_VerificaPermissao.IsEmpty() &&
                             Lista->Q_VerificaPermissao.FieldByName("VISUALIZA_PEDIDOS_USUARIO").AsInteger() == 1;
    if (obrigatorio) chkMeusPedidos->SetChecked(true);
    chkMeusPedidos->SetEnabled(!obrigatorio);
  }
  EDT_DataInicial->SetEnabled(CHK_FiltroData->Checked());
  EDT_DataFinal->SetEnabled(CHK_FiltroData->Checked());
  B_Filtrar->SetEnabled(CHK_FiltroData->Checked());
  if (!carregamento_) rdgNomeSocialRazaoSocialChange(rdgNomeSocialRazaoSocial);
  AjustaLayout();
}

// --- rows of the order list ----------------------------------------------------------------------

TF_AdicionaPedidoRomaneio::Linha TF_AdicionaPedidoRomaneio::LinhaAtual() const {
  // Copies the current row into plain values, because the actions reopen Q_Pedidos later and its
  // fields would then belong to other rows.
  Linha l;
  l.pedido = Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
  l.cliente = Q_Pedidos.FieldByName("CODIGO_CLIENTE").AsFloat();
  l.empresa = Q_Pedidos.FieldByName("CODIGO_EMPRESA").AsFloat();
  // Both conditions are needed: with COMPOSICAO "R" and QTDE_MARCHANT 0 the order counts as an
  // ordinary one.
  l.marchant = Q_Pedidos.FieldByName("COMPOSICAO").AsString() == "R" &&
               Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 0;
  return l;
}

std::vector<TF_AdicionaPedidoRomaneio::Linha> TF_AdicionaPedidoRomaneio::Selecionadas() {
  std::vector<Linha> out;
  // Reading the marked rows moves the query's cursor. The bookmark brings the user's row back, and
  // the disabled controls keep the grid from following every jump.
  const db::Bookmark atual = Q_Pedidos.GetBookmark();
  Q_Pedidos.DisableControls();
  for (const db::Bookmark& b : DBGrid1->SelectedRows()) {
    Q_Pedidos.GotoBookmark(b);
    out.push_back(LinhaAtual());
  }
  Q_Pedidos.GotoBookmark(atual);
  Q_Pedidos.EnableControls();
  return out;
}

// Copies every row of the order list in its present order and leaves the cursor on the first one.
std::vector<TF_AdicionaPedidoRomaneio::Linha> TF_AdicionaPedidoRomaneio::TodasAsLinhas() {
  std::vector<Linha> out;
  Q_Pedidos.DisableControls();
  for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) out.push_back(LinhaAtual());
  Q_Pedidos.First();
  Q_Pedidos.EnableControls();
  return out;
}

// --- the load list being built -------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::ReabreRomaneio() {
  // Closed first so that the new parameters take effect. Romaneio() reads sequencial_romaneio, so
  // callers set that text before they come here; the AfterOpen handler then refreshes the exit and
  // row buttons.
  Q_Pedido_Romaneio.Close();
  Q_Pedido_Romaneio.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
  Q_Pedido_Romaneio.ParamByName("ROMANEIO").SetAsFloat(Romaneio());
  Q_Pedido_Romaneio.Open();
  // The count is a column repeated on the rows, so with no row there is nothing to read and "0" is
  // shown.
  Label4->SetCaption(Q_Pedido_Romaneio.IsEmpty() ? "0" : Q_Pedido_Romaneio.FieldByName("QUANTIDADE_REGISTROS").AsString());
}

// Walks the load list to build its keys as a comma list, orders 101 and 102 giving "101,102", and
// then asks the database for the total weight. With no orders it returns before the query and
// leaves the weight label untouched; EsvaziaPainel is what resets it.
void TF_AdicionaPedidoRomaneio::AtualizaPeso() {
  clausula_in.clear();
  if (!Q_Pedido_Romaneio.Active()) return;
  const db::Bookmark atual = Q_Pedido_Romaneio.GetBookmark();
  Q_Pedido_Romaneio.DisableControls();
  for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
    clausula_in += (clausula_in.empty() ? "" : ",") + Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsString();
  Q_Pedido_Romaneio.GotoBookmark(atual);
  Q_Pedido_Romaneio.EnableControls();
  if (clausula_in.empty()) return;
  const db::Value peso = Conexao().QueryValue(kSqlPesoRomaneio, {{"ROMANEIO", db::Value(Romaneio())}});
  Label5->SetCaption(db::FormatFloat("###,###,##0.000", peso.IsNull() ? 0 : peso.AsFloat()) + " KG");
}

// Common end of a write that leaves a load list open. The order pane is read again as well,
// because the write may have changed which orders are still available. sequencial_romaneio must
// already hold the load list.
void TF_AdicionaPedidoRomaneio::MostraRomaneio() {
  ReabrePedidos();
  ReabreRomaneio();
  GB_Romaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
  AtualizaPeso();
  B_Sair->SetEnabled(false);
  b_enviar->SetEnabled(true);
}

// Puts the form back to "no load list". enviado tells a send from a removal and only decides what
// becomes of the button for pending load lists.
void TF_AdicionaPedidoRomaneio::EsvaziaPainel(bool enviado) {
  Q_Pedido_Romaneio.Close();
  sequencial_romaneio.clear();
  GB_Romaneio->SetCaption("Romaneio");
  Label4->SetCaption("0");
  Label5->SetCaption("0.000");
  B_Sair->SetEnabled(true);
  b_enviar->SetEnabled(false);
  // Released before ReabrePedidos, whose AfterOpen reads the flag; the other way round the add
  // buttons would stay locked by the load list just put away.
  bloqueadoRoteirizador_ = false;
  b_Sobe->SetEnabled(false);
  b_Desce->SetEnabled(false);
  b_Remove->SetEnabled(carregamento_);
  b_Remove_Todos->SetEnabled(carregamento_);
  ReabrePedidos();
  // A send looks for the user's pending load lists again; emptying the pane puts the button away.
  if (enviado) {
    AtualizaBotaoRomaneio();
  } else {
    b_Romaneio->SetEnabled(false);
    b_Romaneio->SetVisible(false);
  }
}

void TF_AdicionaPedidoRomaneio::AtualizaBotoesLinha() {
  // With no current row there is no position or picked quantity to test, so moving is off and
  // removing goes back to its starting state, enabled in the twin only.
  if (!Q_Pedido_Romaneio.Active() || Q_Pedido_Romaneio.IsEmpty()) {
    b_Remove->SetEnabled(carregamento_);
    b_Remove_Todos->SetEnabled(carregamento_);
    b_Sobe->SetEnabled(false);
    b_Desce->SetEnabled(false);
    return;
  }
  // An order with something already dispatched can't be taken out from its row. A routing lock
  // switches off removing and moving together, whatever the row says.
  const bool semLotes = Q_Pedido_Romaneio.FieldByName("QDTE_EXPEDIDO").AsFloat() == 0;
  const bool livre = !bloqueadoRoteirizador_;
  b_Remove->SetEnabled(livre && semLotes);
  b_Remove_Todos->SetEnabled(livre && semLotes);
  const double ordem = Q_Pedido_Romaneio.FieldByName("ORDEM_CARREGAMENTO").AsFloat();
  // The last position is read from the table itself, not from the rows on screen. With a highest
  // position of 4, the order at 4 can't go down and the one at 1 can't go up; a Null maximum
  // leaves the down button on.
  const db::Value maior = Conexao().QueryValue(
      "SELECT MAX(ORDEM_CARREGAMENTO) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r",
      {{"r", db::Value(Romaneio())}});
  b_Sobe->SetEnabled(livre && ordem != 1);
  b_Desce->SetEnabled(livre && (maior.IsNull() || ordem != maior.AsFloat()));
}

// The query is opened only to learn whether it has rows. With nothing pending the button is hidden
// as well as disabled.
void TF_AdicionaPedidoRomaneio::AtualizaBotaoRomaneio() {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlRomaneiosPendentes);
  q.Open();
  b_Romaneio->SetEnabled(!q.IsEmpty());
  b_Romaneio->SetVisible(!q.IsEmpty());
}

// Returns quietly when the load list has no routing integration or when the user may change
// integrated ones; otherwise it warns and aborts. Callers use it before they touch the load list,
// so a refusal leaves the data unchanged.
void TF_AdicionaPedidoRomaneio::ValidaRomaneioRoteirizado(double romaneio) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlVerificaRoteirizacao);
  q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
  q.Open();
  if (q.FieldByName("POSSUI_ROTEIRIZACAO").AsInteger() != 1) return;
  const db::Value pode = Conexao().QueryValue(
      "SELECT NVL(PERMITE_ALTERAR_ROM_INTEGRADO, 0) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = :u",
      {{"u", db::Value(UsuarioAtual())}});
  // A missing employee row gives Null and counts as no permission.
  if (!pode.IsNull() && pode.AsInteger() == 1) return;
  ui::MessageDlg("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no " +
                     q.FieldByName("ROTEIRIZADOR").AsString() + "! Verifique!",
                 ui::mtWarning, ui::mbOK);
  ui::Abort();
}

// Applies the same test as ValidaRomaneioRoteirizado, but stores the answer in
// bloqueadoRoteirizador_ and sets the buttons where the other one stops the action. The flag
// outlives this call, because the AfterOpen and AfterScroll handlers use it later. Both queries
// should be open by now, as their rows take part in the result.
void TF_AdicionaPedidoRomaneio::HabilitaBotoesRomaneio(double romaneio) {
  bloqueadoRoteirizador_ = false;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kSqlVerificaRoteirizacao);
  q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
  q.Open();
  if (q.FieldByName("POSSUI_ROTEIRIZACAO").AsInteger() == 1) {
    const db::Value pode = Conexao().QueryValue(
        "SELECT NVL(PERMITE_ALTERAR_ROM_INTEGRADO, 0) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = :u",
        {{"u", db::Value(UsuarioAtual())}});
    bloqueadoRoteirizador_ = pode.IsNull() || pode.AsInteger() != 1;
  }
  const bool livre = !bloqueadoRoteirizador_;
  b_Adiciona->SetEnabled(livre && Q_Pedidos.Active() && !Q_Pedidos.IsEmpty());
  b_Adiciona_Todos->SetEnabled(livre && Q_Pedidos.Active() && !Q_Pedidos.IsEmpty());
  AtualizaBotoesLinha();
}

// --- creating or taking a load list --------------------------------------------------------------

TF_AdicionaPedidoRomaneio::Destino TF_AdicionaPedidoRomaneio::CriaOuSelecionaRomaneio(const Linha& modelo) {
  // Decides where the orders go and writes nothing to the database. The result carries either the
  // key of an existing load list or the header values for a new one, and Inclui tells them apart
  // by romaneio being 0. modelo is the order the new header is filled from.
  db::Connection& c = Conexao();
  Destino d;
  int alterar = 0;
  if (Lista) {
    if (!Lista->Q_VerificaPermissao.Active()) Lista->BuscaPermissaoUsuario();
    if (!Lista->Q_VerificaPermissao.IsEmpty())
      alterar = static_cast<int>(Lista->Q_VerificaPermissao.FieldByName("ALTERAR_PEDIDOS").AsInteger());
  }
  bool novo = true;
  // Only a user with ALTERAR_PEDIDOS 1 is asked. Everyone else gets a new load list without a
  // question, and so does someone whose permission row is missing.
  if (alterar == 1 &&
      ui::MessageDlg("Deseja gerar um novo romaneio? ", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
    novo = false;
    auto* dialogo = ui::Form::Create<TF_DigitacaoPedidoSelecionaRomaneio>(this);
    // The aborts below leave by an exception, and this frees the dialog then too.
    struct Libera {
      TF_DigitacaoPedidoSelecionaRomaneio* d;
      ~Libera() { ui::Free(d); }
    } libera{dialogo};
    dialogo->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
    dialogo->ShowModal();
    if (dialogo->cancela) ui::Abort();
    // Romaneio() is read straight after the dialog, so the choice has to be in sequencial_romaneio
    // by now. The routing check comes before the Marchant one, and both before the key is handed
    // back.
    ValidaRomaneioRoteirizado(Romaneio());
    // Counts the orders already in the chosen load list whose representative has composition 'R'
    // and is the same entity as the client. A single one is enough to refuse the load list, since
    // such an order needs one to itself.
    const db::Value marchant = c.QueryValue(
        "SELECT COUNT(*) QUANTIDADE FROM TALVO_VEN.PEDIDO P"
        "  JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
        "  JOIN TALVO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO"
        "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        " WHERE P.SEQUENCIAL_ROMANEIO = :r AND T.COMPOSICAO = 'R' AND R.ID_ENTIDADE = C.ID_ENTIDADE",
        {{"r", db::Value(Romaneio())}});
    if (!marchant.IsNull() && marchant.AsFloat() > 0) {
      ui::MessageDlg(kMarchant, ui::mtError, ui::mbOK);
      ui::Abort();
    }
    d.romaneio = Romaneio();
  }
  if (novo) {
    // The old key is dropped here, and Inclui fills in the new one only after the load list has
    // been created.
    sequencial_romaneio.clear();
    d.novo.empresa = modelo.empresa;
    d.novo.usuario = UsuarioAtual();
    const db::Value pedido(modelo.pedido);
    auto st = c.Prepare(
        "SELECT P.DATA_EMISSAO, P.SEQUENCIAL_REGIAO_VENDA, P.CODIGO_MODALIDADE_FRETE,"
        "       (SELECT PA.FRETE_PADRAO FROM TALVO_VEN.PARAMETROS PA WHERE PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA)"
        "  FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :p");
    st.Bind("p", pedido);
    if (st.Step()) {
      d.novo.dataSaida = st.Column(0);
      d.novo.regiao = st.Column(1);
      // Freight comes from the order, then from the company's default, then 0. An order with Null
      // and a company default of 1 gives 1; with both Null it gives 0.
      d.novo.modalidadeFrete = !st.Column(2).IsNull() ? st.Column(2)
                               : !st.Column(3).IsNull() ? st.Column(3)
                                                        : db::Value(0);
    }
    // The statement is finished with before ObjetoCustoPedido runs its own query on the same
    // connection.
    st.Reset();
    d.novo.objetoCusto = ObjetoCustoPedido(c, modelo.pedido);
  }
  return d;
}

// Every check of the action first; then the load list, its orders and their
// numbers in one transaction.
void TF_AdicionaPedidoRomaneio::Inclui(const std::vector<Linha>& lote, const Destino& destino, Numeracao numeracao) {
  // An empty lot returns before anything is checked or created.
  db::Connection& c = Conexao();
  if (lote.empty()) return;
  if (carregamento_) {
    std::vector<double> chaves;
    for (const Linha& l : lote) chaves.push_back(l.pedido);
    // The twin compares the orders with the cost object of their target. A new load list has no
    // row to read it from yet, so the value comes from the header prepared by
    // CriaOuSelecionaRomaneio. A refusal here stops the whole lot, not just one order.
    const db::Value objeto =
        destino.romaneio == 0
            ? destino.novo.objetoCusto
            : c.QueryValue("SELECT CODIGO_OBJETO_CUSTO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                           {{"r", db::Value(destino.romaneio)}});
    try {
      ValidaObjetoCusto(c, chaves, objeto);
    } catch (const Recusa& r) {
      ui::MessageDlg(r.what(), ui::mtError, ui::mbOK);
      ui::Abort();
    }
  }
  std::vector<PedidoIncluido> aceitos;
  count = 0;
  for (const Linha& l : lote) {
    // An order whose client fails the default check is skipped and the others go on, so the lot
    // can shrink: of 5 orders with 2 refused, 3 are written.
    if (Lista && !Lista->validaClienteInadimplenteRomaneio(l.cliente, l.empresa)) continue;
    PedidoIncluido p;
    p.pedido = l.pedido;
    // User and time of inclusion are taken from the list right after its check of the same client.
    // Keep the two together, because the values are read from shared fields of the list.
    p.usuario = Lista ? Lista->usuarioInclusaoRomaneio : UsuarioAtual();
    p.data = Lista ? Lista->dataInclusaoRomaneio : DataHoraServidor();
    aceitos.push_back(p);
    ++count;
  }
  if (aceitos.empty()) {
    // Nothing to tie: nothing written; a load list taken stays shown.
    if (destino.romaneio != 0) {
      sequencial_romaneio = Texto(destino.romaneio);
      MostraRomaneio();
    }
    return;
  }
  // The header pointer is passed only for a new load list; null tells IncluiPedidos that the load
  // list exists already.
  const Inclusao r =
      IncluiPedidos(c, destino.romaneio, destino.romaneio == 0 ? &destino.novo : nullptr, aceitos, numeracao, carregamento_);
  // Another station may have taken an order between the reading of the list and this write. Such
  // orders come back in tomados and are named to the user, while the rest stay included.
  if (!r.tomados.empty()) {
    std::string chaves;
    for (double p : r.tomados) chaves += Texto(p) + ", ";
    ui::MessageDlg("Os pedidos " + chaves + "foram incluídos em outro romaneio por outra estação e ficaram de fora.",
                   ui::mtInformation, ui::mbOK);
  }
  // No load list came out of the write. Only the order pane is read again, so that it stops
  // offering orders that are gone.
  if (r.romaneio == 0) {
    ReabrePedidos();
    return;
  }
  sequencial_romaneio = Texto(r.romaneio);
  if (ordem_carregamento < 0) ordem_carregamento = 0;
  MostraRomaneio();
  // Leaves the cursor on the last order of the list, which also brings the row buttons up to date
  // for it.
  if (Q_Pedido_Romaneio.Active()) Q_Pedido_Romaneio.Last();
}

// --- adding --------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::b_AdicionaClick(ui::Component*) {
  clausula_in.clear();
  count = 0;
  if (!Q_Pedidos.Active() || DBGrid1->SelectedCount() == 0) {
    ui::MessageDlg(kSelecione, ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The marked rows are copied before any question or reopen, and the marks aren't needed from
  // here on.
  const std::vector<Linha> selecionadas = Selecionadas();
  std::vector<Linha> marchant, outros;
  std::string textoMarchant;
  for (const Linha& l : selecionadas) {
    if (l.marchant) {
      marchant.push_back(l);
      textoMarchant += Texto(l.pedido) + ", ";
    } else {
      outros.push_back(l);
    }
  }
  const bool aberto = Q_Pedido_Romaneio.Active() && !sequencial_romaneio.empty();
  // In the twin a Marchant order may only go alone. One marked by itself passes; one together with
  // two ordinary orders is refused, and so are two Marchant orders.
  if (carregamento_ && !(marchant.empty() || (marchant.size() == 1 && selecionadas.size() == 1))) {
    ui::MessageDlg(kMarchant, ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (!aberto) {
    if (!carregamento_) {
      // Several Marchant orders and nothing else would need several load lists, so the action
      // stops. In a mixed selection the ordinary orders go on and the user is told which ones stay
      // behind.
      if (marchant.size() > 1 && outros.empty()) {
        ui::MessageDlg(kMarchant, ui::mtError, ui::mbOK);
        ui::Abort();
      }
      if (!marchant.empty() && !outros.empty())
        ui::MessageDlg(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: " +
                           textoMarchant + "não serão incluidos no romaneio!",
                       ui::mtInformation, ui::mbOK);
    }
    // The base form gets here with a single Marchant order only when nothing else was marked, and
    // then it becomes the lot. With 1 Marchant and 3 ordinary orders the lot is the 3. Either way
    // it holds at least one order, which front() below needs.
    const std::vector<Linha>& lote = carregamento_ ? selecionadas : (outros.empty() ? marchant : outros);
    const Destino destino = CriaOuSelecionaRomaneio(lote.front());
    const Numeracao n = carregamento_ ? Numeracao::Unica : existe_romaneio ? Numeracao::Seguida : Numeracao::Posicao;
    Inclui(lote, destino, n);
    return;
  }
  // From here on a load list is already open. A value above 0 means that it holds a Marchant order
  // and, in the base form, can't take any other.
  const double marchantRomaneio = Q_Pedido_Romaneio.FieldByName("MARCHANT").AsFloat();
  if (carregamento_) {
    if (marchantRomaneio > 0 && Q_Pedidos.FieldByName("COMPOSICAO").AsString() == "R") {
      ui::MessageDlg("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! ", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  } else {
    if (marchantRomaneio > 0) {
      ui::MessageDlg("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ", ui::mtInformation,
                     ui::mbOK);
      ui::Abort();
    }
    if (!marchant.empty()) {
      ui::MessageDlg(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: " +
                         textoMarchant + "não serão incluidos no romaneio!",
                     ui::mtInformation, ui::mbOK);
      // With ordinary orders also marked, the notice is enough and they go on. When all the marked
      // ones are Marchant, nothing is left to add.
      if (outros.empty()) ui::Abort();
    }
  }
  Destino destino;
  destino.romaneio = Romaneio();
  // The numbering rule depends on where the load list came from. In the twin, one picked through
  // b_RomaneioClick has existe_romaneio true and uses Unica, while one started in this form uses
  // Quantidade.
  const Numeracao n = carregamento_ ? (existe_romaneio ? Numeracao::Unica : Numeracao::Quantidade)
                                    : (existe_romaneio ? Numeracao::Seguida : Numeracao::Posicao);
  Inclui(carregamento_ ? selecionadas : outros, destino, n);
}

void TF_AdicionaPedidoRomaneio::b_Adiciona_TodosClick(ui::Component*) {
  if (!Q_Pedidos.Active()) return;
  // Tested on the row shown before the reopen, so the twin refuses without reading the list again.
  if (carregamento_ && Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 1) {
    ui::MessageDlg(kMarchant, ui::mtError, ui::mbOK);
    ui::Abort();
  }
  clausula_in.clear();
  count = 0;
  // The lot is taken from a fresh read, so orders that left the list since the last refresh aren't
  // added.
  ReabrePedidos();
  const std::vector<Linha> todas = TodasAsLinhas();
  // An emptied list adds nothing (and creates no load list).
  if (todas.empty()) return;
  DBGrid1->SelectAll();
  std::vector<Linha> marchant, outros;
  std::string textoMarchant;
  for (const Linha& l : todas) {
    if (l.marchant) {
      marchant.push_back(l);
      textoMarchant += Texto(l.pedido) + ", ";
    } else {
      outros.push_back(l);
    }
  }
  const bool aberto = Q_Pedido_Romaneio.Active() && !sequencial_romaneio.empty();
  if (!carregamento_) {
    if (aberto && Q_Pedido_Romaneio.FieldByName("MARCHANT").AsFloat() > 0) {
      ui::MessageDlg("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ", ui::mtInformation,
                     ui::mbOK);
      ui::Abort();
    }
    // Same split as in b_AdicionaClick: only Marchant orders, more than one, stops; a mixture goes
    // on with the ordinary ones.
    if (marchant.size() > 1 && outros.empty()) {
      ui::MessageDlg(kMarchant, ui::mtError, ui::mbOK);
      ui::Abort();
    }
    if (!marchant.empty() && !outros.empty())
      ui::MessageDlg(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: " +
                         textoMarchant + "não serão incluidos no romaneio!",
                     ui::mtInformation, ui::mbOK);
    // A single Marchant order passes the test above. It may start a load list of its own but can't
    // join an open one, so it stops here.
    if (aberto && outros.empty()) ui::Abort();
  }
  // The base form falls back to the Marchant order only when it is the sole order in the list. The
  // twin sends every row as read.
  const std::vector<Linha>& lote = carregamento_ ? todas : (outros.empty() ? marchant : outros);
  if (!aberto) {
    const Destino destino = CriaOuSelecionaRomaneio(lote.front());
    const Numeracao n = carregamento_ ? Numeracao::Unica : existe_romaneio ? Numeracao::Seguida : Numeracao::Posicao;
    Inclui(lote, destino, n);
    return;
  }
  Destino destino;
  destino.romaneio = Romaneio();
  // Into an open load list: consecutive after its last order.
  Inclui(lote, destino, Numeracao::Seguida);
}

// --- removing ------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::Remove(const std::vector<double>& pedidos) {
  // RemovePedidos reports a refusal as Recusa. The abort then skips the refresh, and the pane
  // keeps showing what it had.
  Remocao r;
  try {
    r = RemovePedidos(Conexao(), Romaneio(), pedidos, carregamento_, UsuarioAtual());
  } catch (const Recusa& e) {
    ui::MessageDlg(e.what(), ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // With orders left the load list is shown again; after the last one goes the form returns to "no
  // load list", just as b_Remove_TodosClick does.
  if (r.restantes > 0) {
    MostraRomaneio();
  } else {
    EsvaziaPainel(false);
  }
}

void TF_AdicionaPedidoRomaneio::b_RemoveClick(ui::Component*) {
  if (!Q_Pedido_Romaneio.Active() || DBGrid2->SelectedCount() == 0) {
    ui::MessageDlg(kSelecione, ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The marked orders in list order.
  std::vector<double> pedidos;
  // The walk over the rows moves the cursor. The bookmark restores it, and with the controls
  // disabled the grid stays still and keeps its marks readable.
  const db::Bookmark atual = Q_Pedido_Romaneio.GetBookmark();
  Q_Pedido_Romaneio.DisableControls();
  for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
    if (DBGrid2->CurrentRowSelected()) pedidos.push_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
  Q_Pedido_Romaneio.GotoBookmark(atual);
  Q_Pedido_Romaneio.EnableControls();
  Remove(pedidos);
}

void TF_AdicionaPedidoRomaneio::b_Remove_TodosClick(ui::Component*) {
  if (!Q_Pedido_Romaneio.Active()) return;
  // The twin keeps the orders whose lots are picked already.
  std::vector<double> pedidos;
  for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
    if (!carregamento_ || Q_Pedido_Romaneio.FieldByName("QDTE_EXPEDIDO").AsFloat() == 0)
      pedidos.push_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
  // The pane is emptied only after the removal has succeeded. On a refusal the abort leaves it
  // filled, and FormClose relies on that exception to keep the form open.
  try {
    RemovePedidos(Conexao(), Romaneio(), pedidos, carregamento_, UsuarioAtual());
  } catch (const Recusa& e) {
    ui::MessageDlg(e.what(), ui::mtError, ui::mbOK);
    ui::Abort();
  }
  EsvaziaPainel(false);
}

// --- loading order -------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::Move(bool adianta) {
  if (!Q_Pedido_Romaneio.Active() || Q_Pedido_Romaneio.IsEmpty()) return;
  const double pedido = Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
  // The load list number comes from the row itself. adianta true moves the order towards position
  // 1, false towards the end.
  MoveOrdem(Conexao(), Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), pedido, adianta);
  ReposicionaRegistro(pedido);
}

void TF_AdicionaPedidoRomaneio::b_SobeClick(ui::Component*) { Move(true); }

void TF_AdicionaPedidoRomaneio::b_DesceClick(ui::Component*) { Move(false); }

void TF_AdicionaPedidoRomaneio::ReposicionaRegistro(double pedido) {
  ReabreRomaneio();
  // Reopening loses the user's place, so the moved order is looked up again. Repeated clicks on
  // the arrows therefore keep moving the same order.
  Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", db::Value(pedido));
  AtualizaBotoesLinha();
}

// --- pending load lists --------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::b_RomaneioClick(ui::Component*) {
  const db::Value v = F_PesquisaGlobal5->Open(kSqlRomaneiosPendentes, 1, 1, 1, pgWordSearch, "");
  // Null or empty means that the search was closed without a choice, and the load list on screen
  // stays as it was.
  if (v.IsNull() || v.AsString().empty()) return;
  // Checked before sequencial_romaneio changes. After a refusal the form still belongs to the
  // previous load list.
  ValidaRomaneioRoteirizado(v.AsFloat());
  sequencial_romaneio = Texto(v.AsFloat());
  // Tells the twin that the load list wasn't started in this form, which changes the numbering
  // used by b_AdicionaClick.
  if (carregamento_) existe_romaneio = true;
  ReabreRomaneio();
  GB_Romaneio->SetCaption(" Romaneio Número - " + sequencial_romaneio);
  // Comes after ReabreRomaneio because it also sets the row buttons, which need the rows of the
  // load list just chosen.
  HabilitaBotoesRomaneio(v.AsFloat());
  AtualizaPeso();
  // Set after the reopen, whose AfterOpen would switch the exit back on for a load list without
  // orders.
  B_Sair->SetEnabled(false);
  b_enviar->SetEnabled(true);
}

// --- sending ---------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::b_EnviarClick(ui::Component*) {
  // Sends in a fixed order: freight type, tax status of the clients, then the write. Each check
  // can abort, and the load list then stays on screen unsent.
  const double romaneio = Romaneio();
  if (romaneio == 0) return;
  if (Lista && !Lista->ValidaTipoFretePedidoRomaneio(romaneio)) ui::Abort();
  {
    auto* consulta = ui::Form::Create<TF_ExpedicaoNovoConsultaClienteSefaz>(this);
    // The query form is needed for three answers only. The block frees it before the send, and
    // also when one of the aborts below leaves early.
    struct Libera {
      TF_ExpedicaoNovoConsultaClienteSefaz* c;
      ~Libera() { ui::Free(c); }
    } libera{consulta};
    consulta->gerenciaConsultaClienteSefaz(romaneio);
    if (consulta->bloqueado) {
      ui::MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + Texto(romaneio) + ") possui Cliente(s) Bloqueado(s). \r" +
                         consulta->sMsg,
                     ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // A client whose status couldn't be read isn't refused outright. The user has to accept the
    // risk and validarPedidosSemConsulta has to agree as well; either one saying no stops the
    // send.
    if (consulta->qtdeNaoConsultado > 0) {
      if (ui::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para "
                         "Expedição?",
                         ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        ui::Abort();
      if (!consulta->validarPedidosSemConsulta()) ui::Abort();
    }
  }
  // Missing sales parameters come back as a status and not as an exception. The remarks in Edit1
  // go with the send and are cleared only after it, so a failed attempt keeps the text.
  if (EnviaExpedicao(Conexao(), romaneio, Empresa(), Edit1->Text(), !carregamento_) == Envio::SemParametros) {
    ui::MessageDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
                   ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  EsvaziaPainel(true);
  Edit1->SetText("");
}

// --- closing ---------------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::FormClose(ui::Component*, ui::CloseAction& action) {
  // With no orders in the pane there is nothing to settle and the form just closes.
  if (!Q_Pedido_Romaneio.Active() || Q_Pedido_Romaneio.IsEmpty()) return;
  if (carregamento_) {
    // Send it or put its orders back first.
    action = ui::CloseAction::None;
    return;
  }
  try {
    // The base form must not leave a load list half done: yes sends it, and any other answer puts
    // all its orders back. A failure or an abort in either one reaches the catch below.
    if (ui::MessageDlg("Deseja enviar o romaneio gerado para expedição ?", ui::mtConfirmation, ui::mbYesNo) ==
        ui::mrYes)
      b_EnviarClick(b_enviar);
    else
      b_Remove_TodosClick(b_Remove_Todos);
  } catch (...) {
    // Closing is called off before the exception goes on, so an aborted send leaves the user in
    // the form with the load list still there.
    action = ui::CloseAction::None;
    throw;
  }
}

// --- list handling ---------------------------------------------------------------------------------

void TF_AdicionaPedidoRomaneio::chkMeusPedidosClick(ui::Component*) {
  // Before FormShow has chosen a text there is nothing to run again.
  if (!Q_Pedidos.Active() && FSQLRomaneio.empty()) return;
  // Goes back to the plain text, so a delivery-date filter in use is dropped. The state of the box
  // itself is bound by AtribuiParametrosPedidos.
  AbrePedidosCom(FIsRegiao ? Q_PedidosRegiao : Q_PedidosEquipe);
  if (!carregamento_) Q_Pedidos.ParamByName("FILTRAR_DATA").SetAsFloat(filtrarData_);
  Q_Pedidos.Open();
  AtualizaBotaoRomaneio();
}

void TF_AdicionaPedidoRomaneio::CHK_FiltroDataClick(ui::Component*) {
  const bool marcado = CHK_FiltroData->Checked();
  if (marcado) {
    // Today by the server's clock, with the time cut off: 45000.75 becomes 45000. Both ends start
    // on the same day, and nothing is filtered until B_FiltrarClick runs.
    const db::TDateTime hoje = std::trunc(DataHoraServidor());
    EDT_DataInicial->SetDate(hoje);
    EDT_DataFinal->SetDate(hoje);
  } else {
    EDT_DataInicial->Clear();
    EDT_DataFinal->Clear();
  }
  EDT_DataInicial->SetEnabled(marcado);
  EDT_DataFinal->SetEnabled(marcado);
  B_Filtrar->SetEnabled(marcado);
}

void TF_AdicionaPedidoRomaneio::B_FiltrarClick(ui::Component*) {
  Q_Pedidos.DisableControls();
  // The query can fail to open, and the destructor then still switches the grid back on.
  struct Reativa {
    db::Query& q;
    ~Reativa() { q.EnableControls(); }
  } reativa{Q_Pedidos};
  if (CHK_FiltroData->Checked()) {
    AbrePedidosCom(FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData);
    // These two parameters exist only in the date-filtered texts, so they are bound in this
    // branch, after the text is set and before Open.
    Q_Pedidos.ParamByName("DATA_INICIAL_FILTRO").SetAsDateTime(EDT_DataInicial->Date());
    Q_Pedidos.ParamByName("DATA_FINAL_FILTRO").SetAsDateTime(EDT_DataFinal->Date());
  } else {
    AbrePedidosCom(FSQLRomaneio);
    // Replacing the text means that FILTRAR_DATA has to be given again, with the value FormShow
    // found.
    if (!carregamento_) Q_Pedidos.ParamByName("FILTRAR_DATA").SetAsFloat(filtrarData_);
  }
  Q_Pedidos.Open();
}

void TF_AdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialChange(ui::Component*) {
  const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
  for (ui::DBGrid* g : {DBGrid1, DBGrid2}) {
    // Changes only the field and title of the name column in both grids. No query is run, because
    // the rows already carry both names.
    ui::GridColumn* c = g->Column(5);
    c->SetFieldName(razao ? "RAZAO_SOCIAL_CLIENTE" : "FANTASIA");
    c->SetCaption(razao ? "Razão Social" : "Nome Fantasia");
  }
}

void TF_AdicionaPedidoRomaneio::CliqueTitulo(ui::GridView* grade, ui::GridColumn* coluna) {
  if (!coluna) return;
  // Both grids share this handler, and the grid that was clicked decides which query is sorted. A
  // closed query is left alone.
  db::Query& q = grade == DBGrid2 ? Q_Pedido_Romaneio : Q_Pedidos;
  if (!q.Active()) return;
  ui::SortQueryByTitle(q, coluna->FieldName(), ui::TitleSort::LineMarker);
}

void TF_AdicionaPedidoRomaneio::AjustaLayout() {
  // What the two narrow strips leave is split evenly. At a client width of 1280, (1280 - 40 - 44)
  // / 2 gives 598 for the orders and 588 for the load list.
  const int meio = (ClientWidth() - pnlDireita->Width() - pnlMeio->Width()) / 2;
  GB_Pedidos->SetWidth(meio);
  GB_Romaneio->SetWidth(std::max(100, meio - 10));
  // Left edge of the load list pane, 598 + 44 = 642 in that case. The remarks and the totals are
  // placed from it so that they stand over and under the pane they belong to.
  const int romaneio = meio + pnlMeio->Width();
  lblObservacoes->SetBounds(romaneio, 8, 100, 14);
  Edit1->SetBounds(romaneio, 28, std::max(100, GB_Romaneio->Width() - 2), 21);
  Label3->SetBounds(romaneio, 6, 120, 14);
  Label4->SetBounds(romaneio + 124, 6, 60, 14);
  Label6->SetBounds(romaneio + 200, 6, 40, 14);
  Label5->SetBounds(romaneio + 244, 6, 160, 14);
  Realign();
}

void TF_AdicionaPedidoRomaneio::resizeEvent(QResizeEvent* e) {
  TF_Single_Form5::resizeEvent(e);
  // The constructor sets the size before Constroi builds the panes, so a resize can arrive while
  // there is nothing to lay out yet.
  if (GB_Pedidos) AjustaLayout();
}

// --- the opener ------------------------------------------------------------------------------------

void AlocacaoRomaneioPedido::Mostra(bool comOrdemCarregamento, const std::string& vFiltro_digitacao_pedido,
                                    const std::string& filtroPedidos) {
  TF_AdicionaPedidoRomaneio* f = nullptr;
  if (comOrdemCarregamento) {
    // The twin is handled through the same base pointer from here on. Each global is set before
    // the form is shown, so code that runs during the modal loop can find it.
    F_AdicionaPedidoRomaneioCarregamento = LibraryApplication().CreateForm<TF_AdicionaPedidoRomaneioCarregamento>();
    f = F_AdicionaPedidoRomaneioCarregamento;
  } else {
    F_AdicionaPedidoRomaneio = LibraryApplication().CreateForm<TF_AdicionaPedidoRomaneio>();
    f = F_AdicionaPedidoRomaneio;
  }
  struct Libera {
    TF_AdicionaPedidoRomaneio* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  f->vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
  // Has to come before ShowModal, since FormShow copies the SQL text on opening. An empty
  // condition leaves the marker in place, where it is a plain SQL comment.
  if (!filtroPedidos.empty()) f->SubstituiFiltroPedidos(filtroPedidos);
  f->ShowModal();
}
