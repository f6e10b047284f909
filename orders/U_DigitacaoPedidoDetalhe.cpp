/*
 * Runs the order detail window: it builds the controls, loads the order held in the list window's
 * main table, and guards saving, closing, item deletion and the credit checks. The constructor
 * wires queries and handlers; each FormShow then drops what was remembered of the previous order
 * and derives tabs, buttons and flags from the current row. Header fields are bound to the list's
 * data sources, while items sit in a query of this form with cached updates, so header and items
 * are stored in separate steps. The flags sair, permiteFechar, GravandoPedido and exibeMensagem
 * carry decisions between the save, exit and close paths. The credit panel needs the client query
 * opened first, because the credit query takes its client code from it.
 */
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include <QColor>
#include <algorithm>
#include <QPixmap>
#include <chrono>
#include <cmath>
#include <thread>

#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Login_Confirmacao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalheSql.h"
#include "orders/U_MotivoSintegra.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/RotinasPedido.h"
#include "platform/db/DbError.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;

namespace {

using pedido::Numero;
using pedido::Texto;
using pedido::Apara;
using pedido::Escalar;
using pedido::Habilita;

// A number typed in the field with more decimals than its column keeps is refused naming
// the field (the database would round it away without a word); otherwise it is read as
// the field reads any typed number.
void CasasDigitadas(db::Field& campo, int casas) {
  // The limit is captured by value because the handler lives on in the field after this function
  // has returned. It replaces the field's own text conversion, so it has to cover blank,
  // unreadable and valid input itself.
  campo.OnSetText = [casas](db::Field& f, const std::string& texto) {
    // Blank text, or text of spaces alone, makes the field null instead of zero, and returns
    // before the number check, which would otherwise refuse it.
    if (texto.find_first_not_of(' ') == std::string::npos) {
      f.Clear();
      return;
    }
    double v = 0;
    if (!db::TryStrToFloat(texto, v, db::NumberGrouping::Either))
      throw db::ConversionError("\"" + texto + "\" não é um número válido para o campo \"" + f.DisplayLabel() + "\".");
    // Scaling turns the allowed decimals into whole units, so any excess shows as a fraction. With
    // three decimals, 1.2345 becomes 1234.5, which is 0.5 away from a whole number, and is
    // refused. The typed 1.005 becomes about 1004.9999999999999 in binary floating point; that
    // tiny gap lies within the tolerance, so the value is accepted. The tolerance grows with the
    // number because the rounding error of a double does too.
    const double escalado = v * std::pow(10.0, casas);
    if (std::fabs(escalado - std::round(escalado)) > 1e-9 * std::max(1.0, std::fabs(escalado)))
      throw db::ConversionError("\"" + texto + "\" tem mais casas decimais do que o campo \"" + f.DisplayLabel() +
                                "\" aceita: no máximo " + std::to_string(casas) + ".");
    f.SetAsFloat(v);
  };
}

// The set of buttons is derived from the same flags that carry the icon, so a caller states both
// in one argument. It returns the identifier of the button pressed, which callers compare with
// values such as ui::IDYES.
int Caixa(const std::string& texto, const std::string& titulo, unsigned flags) {
  ui::MessageRequest r;
  r.kind = ui::MessageKind::MessageBox;
  r.text = texto;
  r.caption = titulo;
  r.flags = flags;
  r.buttons = ui::MessageBoxButtons(flags);
  return ui::Messages().Show(r).result;
}

// Enabled edits in the window colour, disabled ones in the menu colour.
ui::SpeedButton* Botao(ui::Form& f, QWidget* pai, const char* nome, const char* caption, const char* hint, int x,
                       int y, int largura, int altura = 24) {
  auto* b = new ui::SpeedButton(&f, nome, pai);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->SetBounds(x, y, largura, altura);
  return b;
}

ui::Label* Rotulo(ui::Form& f, QWidget* pai, const char* nome, const char* caption, int x, int y, int largura = 90) {
  auto* l = new ui::Label(&f, nome, pai);
  l->SetCaption(caption);
  l->SetBounds(x, y, largura, 16);
  return l;
}

}  // namespace

// The order of the body matters: queries get their database, SQL and events first, the Monta calls
// then create the controls, and the handler assignments come last because each one dereferences a
// control that must exist by then. A button wired before the Monta call that creates it would be
// used through an unset pointer.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_DigitacaoPedidoDetalhe") {
  SetCaption("Detalhe Pedido");
  SetClientSize(1100, 660);
  // The list is normally the owner; with another owner the global list is taken instead. That one
  // can be null as well, which is why the layout code tests lista_ before binding and FormShow
  // returns early without it.
  lista_ = dynamic_cast<TF_DigitacaoPedido*>(owner);
  if (!lista_) lista_ = F_DigitacaoPedido;
  db::Database* base = DataModule_Library ? &DataModule_Library->Database1 : nullptr;
  for (db::Query* q : {&Q_Cliente, &Q_Credito_Cliente, &Q_Categoria, &Q_Pedidos_Dia, &Q_Item_Pedido, &Q_Peso})
    q->SetDatabase(base);
  prcAtualizaHistCreditoCliente.SetDatabase(base);
  Q_PPL_TABELA_PRECO.SetDatabase(base);
  Q_PPL_TABELA_PRECO.StoredProcName = "TALVO_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO";
  prcAtualizaHistCreditoCliente.StoredProcName = "TALVO_VEN.ATUALIZA_HIST_CREDITO_CLIENTE";
  Q_Cliente.Name = "Q_Cliente";
  Q_Cliente.SQL().SetText(pedido_detalhe_sql::kCliente);
  Q_Credito_Cliente.Name = "Q_Credito_Cliente";
  Q_Credito_Cliente.SQL().SetText(pedido_detalhe_sql::kCreditoCliente);
  // Records which statement the credit query holds. atualizarCreditoCliente compares against it to
  // decide whether the text must be swapped, so it has to change together with the SQL; if the two
  // drifted apart, the query could keep the statement of the other credit mode.
  sqlCreditoPosto_ = pedido_detalhe_sql::kCreditoCliente;
  Q_Categoria.Name = "Q_Categoria";
  Q_Categoria.SQL().SetText(pedido_detalhe_sql::kCategoria);
  Q_Pedidos_Dia.Name = "Q_Pedidos_Dia";
  Q_Pedidos_Dia.SQL().SetText(pedido_detalhe_sql::kPedidosDia);
  Q_Peso.Name = "Q_Peso";
  Q_Peso.SQL().SetText(pedido_detalhe_sql::kPeso);
  Q_Item_Pedido.Name = "Q_Item_Pedido";
  Q_Item_Pedido.SQL().SetText(pedido_detalhe_sql::kItemPedido);
  // Item changes stay in memory until ApplyUpdates sends them through the insert, modify and
  // delete statements of UpdQ_Item_Pedido. B_ExcluiClick builds on this: it applies the deletion
  // inside a transaction, calls CancelUpdates if that fails, and CommitUpdates once the database
  // has accepted it.
  Q_Item_Pedido.SetCachedUpdates(true);
  // The item query's computed numbers keep their type on a new order too: the embedded
  // database types an expression only by its values, and a first item's "12,5" kg must
  // reach the table as a number, not as the text typed.
  for (const char* c : {"QUANTIDADE", "QUANTIDADE_ORIGINAL", "VALOR_TOTAL", "PESO_ITEM", "QUANTIDADE_ITEM",
                        "QUANTIDADE_ITEM_FATOR", "QUANTIDADE_EMBALAGEM", "VALOR_TOTAL_FATURAMENTO", "QUANTIDADE_CORTE",
                        "VALOR_TOTAL_GERAL_PEDIDO", "TOTAL_QUANTIDADE_ITEM"})
    Q_Item_Pedido.AddField(c, db::FieldType::Float);
  for (const char* c : {"EXPEDIDO_ITEM", "EXPEDIDO", "DESATIVAR_CONTRATO", "SEQUENCIAL_TABELA_PRECO", "ID_CAMPANHA_FIFO",
                        "TRAVA_QTDE_ITEM_REFATURADO"})
    Q_Item_Pedido.AddField(c, db::FieldType::Integer);
  UpdQ_Item_Pedido.Name = "UpdQ_Item_Pedido";
  UpdQ_Item_Pedido.InsertSQL.SetText(pedido_detalhe_sql::kInsereItem);
  UpdQ_Item_Pedido.ModifySQL.SetText(pedido_detalhe_sql::kModificaItem);
  UpdQ_Item_Pedido.DeleteSQL.SetText(pedido_detalhe_sql::kExcluiItem);
  Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
  Q_Item_Pedido.BeforeInsert = [this](db::DataSet& d) { Q_Item_PedidoBeforeInsert(d); };
  Q_Item_Pedido.AfterInsert = [this](db::DataSet& d) { Q_Item_PedidoAfterInsert(d); };
  Q_Item_Pedido.BeforePost = [this](db::DataSet& d) { Q_Item_PedidoBeforePost(d); };
  Q_Item_Pedido.AfterPost = [this](db::DataSet& d) { Q_Item_PedidoAfterPost(d); };
  Q_Item_Pedido.AfterScroll = [this](db::DataSet&) { Q_Item_PedidoAfterScroll(); };
  // Formats and input limits are set again at every opening, so that they hold for the fields of
  // the result just opened. ReabreItens stores the index in vIndiceDolar before it opens the
  // query, because the choice of decimals below reads it.
  Q_Item_Pedido.AfterOpen = [this](db::DataSet& d) {
    d.FieldByName("DESCONTO").DisplayFormat = "#,###,###,##0.00";
    for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_FATURAMENTO"}) d.FieldByName(c).DisplayFormat = "###,##0.0000";
    for (const char* c : {"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"})
      d.FieldByName(c).DisplayFormat = "###,##0.00";
    for (const char* c :
         {"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM", "QUANTIDADE_ORIGINAL"})
      d.FieldByName(c).DisplayFormat = "###,###0.000";
    d.FieldByName("QUANTIDADE_ITEM").DisplayFormat = "###,##0.#";
    // A price table in the company's foreign currency shows its totals with three decimals.
    const std::string moeda = Texto(ConfiguracaoItem("MOEDA_ESTRANGEIRA1"));
    // All three conditions must hold. With the Paraguay country code, a configured currency of USD
    // and vIndiceDolar equal to USD, a total of 12.345 keeps its three decimals; with vIndiceDolar
    // at "0" or no currency configured, the totals show two. The test for an empty currency stops
    // an empty index from matching an empty setting.
    const bool estrangeira =
        Numero(ConfiguracaoItem("CODIGO_PAIS_EMPRESA")) == 5860 && !moeda.empty() && vIndiceDolar == moeda;
    d.FieldByName("VALOR_TOTAL").DisplayFormat = estrangeira ? "###,###0.000" : "#,###,###,##0.00";
    d.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").DisplayFormat = estrangeira ? "###,##0.000" : "###,##0.00";
    AtualizaRestanteMix();
    // Quantities and weights keep three decimals (the grid reads the quantity back rounded to three).
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_AUXILIAR", "PESO_MINIMO_NEGOCIADO", "QUANTIDADE_FATURAMENTO"})
      CasasDigitadas(d.FieldByName(c), 3);
    AtualizaPrecoMinimoItens();
  };
  Q_Peso.AfterOpen = [](db::DataSet& d) { d.FieldByName("PESO_BRUTO").DisplayFormat = "#,###,###,##0.000"; };
  // The display formats come before MostraCredito because that method copies each field's
  // DisplayText into a label; set afterwards, they would not reach the labels until the next
  // opening. Colours and button visibility follow once the figures are shown.
  Q_Credito_Cliente.AfterOpen = [this](db::DataSet& d) {
    for (const char* c : {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL", "VALOR_CREDITO_TOTAL",
                          "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO",
                          "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"})
      d.FieldByName(c).DisplayFormat = "#,###,###,##0.00";
    MostraCredito();
    Q_Credito_ClienteAfterOpen();
  };
  // Closing the query blanks the panel, except while a ReleituraCredito object is alive. During
  // such a reread the old figures stay on screen until the new ones replace them, and the object's
  // destructor does the blanking if the query ends up closed.
  Q_Credito_Cliente.AfterClose = [this](db::DataSet&) {
    if (!relendoCredito_) MostraCredito();
  };

  MontaCabecalho();
  MontaSituacaoCliente();
  MontaPaginas();
  MontaEntrega();
  MontaExtras();
  MontaEntregaExportacao();
  dbEquipeVenda->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit);

  OnCreate = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::FormCreate);
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::FormShow);
  // Every activation, also on returning from a dialog, re-checks the order's payment kind.
  OnActivate = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::FormActivate);
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Novo->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_NovoClick);
  B_Grava->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_GravaClick);
  B_Sair->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_SairClick);
  B_Adiciona->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaClick);
  B_Altera->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_ExcluiClick);
  // The popup entries and the grid's double click go through the button and test its Enabled state
  // first, so the rules FormShow applies to the three item buttons also hold for these other ways
  // in. A handler that called the item code directly would bypass them.
  Adiciona1->OnClick = [this](ui::Component*) {
    if (B_Adiciona->Enabled()) B_Adiciona->Click();
  };
  Modifica1->OnClick = [this](ui::Component*) {
    if (B_Altera->Enabled()) B_Altera->Click();
  };
  Exclui1->OnClick = [this](ui::Component*) {
    if (B_Exclui->Enabled()) B_Exclui->Click();
  };
  CheckBox1->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::CheckBox1Click);
  TolvakDBDateTimeEdit1->OnEnter = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::TolvakDBDateTimeEdit1Enter);
  TolvakDBDateTimeEdit1->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::TolvakDBDateTimeEdit1Exit);
  btnAtualizaLimiteCredito->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick);
  btnHabilitaPedido->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick);
  PageControl1->OnChange = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::PageControl1Change);
  DBEdit1->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit1Exit);
  DBEdit4->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Exit);
  DBEdit3->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit3Exit);
  DBEdit5->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit5Exit);
  DBEdit6->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit6Exit);
  DBEdit11->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit11Exit);
  DBEdit12->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit12Exit);
  cxGridItensDBTV->OnDblClick = [this](ui::Component*) {
    if (B_Altera->Enabled()) B_Altera->Click();
  };
  LigaFechamento();
  B_SolicitaCredito->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick);
  LigaTeclasCabecalho();
  // The order list that owns the detail refreshes the shipment client's
  // taxpayer status on the row they share.
  ConsultaClienteNotaRemessaSituacaoSEFAZ = [this] {
    if (auto* lista = dynamic_cast<TF_DigitacaoPedido*>(Owner())) lista->ConsultaClienteNotaRemessaSituacaoSEFAZ();
  };
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() = default;

void TF_DigitacaoPedidoDetalhe::BeforeDestruction() {
  // The global pointer is cleared just when it refers to this window. FormShow assigns it at every
  // showing, so another detail may have taken it over in the meantime, and that one must keep it.
  if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
  // The panel's labels go before the query closes.
  Q_Credito_Cliente.AfterClose = nullptr;
  TF_DetailGrid5::BeforeDestruction();
}

// --- layout ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::MontaCabecalho() {
  db::DataSource* ds = lista_ ? &lista_->DS_MainTable : nullptr;
  // Binds a control to a column of the list's main table. Without a list there is no data source,
  // and the control is still created but left unbound, so later code can use the member pointers
  // either way.
  auto liga = [&](auto* controle, const char* campo) {
    if (ds) controle->SetField(ui::BindField(ds, campo));
  };
  Panel_Cabecalho = new ui::Panel(this, "Panel_Cabecalho", this);
  Panel_Cabecalho->SetAlign(ui::Align::Top);
  Panel_Cabecalho->SetHeight(290);
  Panel_Cabecalho->SetBevelOuter(ui::BevelKind::None);
  Panel_AgenteCliente = new ui::Panel(this, "Panel_AgenteCliente", Panel_Cabecalho);
  Panel_AgenteCliente->SetBounds(4, 2, 640, 286);
  Panel_AgenteCliente->SetBevelOuter(ui::BevelKind::None);
  auto* p = Panel_AgenteCliente;

  lbNumeroPedido = Rotulo(*this, p, "lbNumeroPedido", "Pedido", 8, 6, 50);
  txtNumeroPedido = new ui::DBText(this, "txtNumeroPedido", p);
  txtNumeroPedido->SetBounds(60, 6, 90, 16);
  txtNumeroPedido->SetFontBold(true);
  liga(txtNumeroPedido, "NUMERO_PEDIDO");
  lbEmissao = Rotulo(*this, p, "lbEmissao", "Emissão", 160, 6, 50);
  txtEmissao = new ui::DBText(this, "txtEmissao", p);
  txtEmissao->SetBounds(214, 6, 90, 16);
  liga(txtEmissao, "DATA_EMISSAO");
  txtSituacaoPedido = new ui::DBText(this, "txtSituacaoPedido", p);
  txtSituacaoPedido->SetBounds(320, 6, 300, 16);
  txtSituacaoPedido->SetFontBold(true);
  liga(static_cast<ui::DBText*>(txtSituacaoPedido), "SITUACAO_PED");

  struct Linha {
    const char* rotulo;
    const char* edit;
    const char* campo;
    const char* botao;
    const char* texto;
    const char* campoTexto;
    int y;
    ui::DBEdit** e;
    ui::SpeedButton** b;
    ui::DBText** t;
  };
  Panel_EquipeVenda = new ui::Panel(this, "Panel_EquipeVenda", p);
  Panel_EquipeVenda->SetBevelOuter(ui::BevelKind::None);
  Panel_EquipeVenda->SetBounds(0, 26, 640, 26);
  Rotulo(*this, Panel_EquipeVenda, "lbEquipeVenda", "Equipe Venda", 8, 5);
  dbEquipeVenda = new ui::DBEdit(this, "dbEquipeVenda", Panel_EquipeVenda);
  dbEquipeVenda->SetBounds(110, 2, 80, 22);
  liga(dbEquipeVenda, "CODIGO_EQUIPE_VENDA");
  b_EquipeVenda = Botao(*this, Panel_EquipeVenda, "b_EquipeVenda", "...", "Pesquisar", 192, 2, 24, 22);
  auto* txtEquipe = new ui::DBText(this, "txtEquipeVenda", Panel_EquipeVenda);
  txtEquipe->SetBounds(222, 5, 400, 16);
  liga(txtEquipe, "DESCRICAO_EQUIPE_VENDA");
  // Each entry holds the addresses of the members to fill, so DBEdit1, B_Cliente and the others
  // have no control until the loop has reached their row. The last number is the top position, in
  // steps of 26. The jump from 80 for the client to 132 for the category leaves the slot at 106
  // free for Panel_Secao, which is hidden by default.
  Linha linhas[] = {
      {"Representante", "DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE", "b_representante", "txtRepresentante",
       "NOME_FANTASIA_REPRESENTANTE", 54, &DBEdit1, &b_representante, &txtRepresentante},
      {"Cliente", "DBEdit4", "CODIGO_ENTIDADE_CLIENTE", "B_Cliente", "txtCliente", "NOME_CLIENTE", 80, &DBEdit4,
       &B_Cliente, &txtCliente},
      {"Categoria", "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", "B_Categoria", "txtCategoria", "DESCRICAO_CATEGORIA", 132,
       &DBEdit3, &B_Categoria, &txtCategoria},
      {"Tabela Preço", "DBEdit5", "NUMERO_TABELA", "B_TabelaPreco", "txtTabelaPreco", "DESCRICAO_TABELA_PRECO", 158,
       &DBEdit5, &B_TabelaPreco, &txtTabelaPreco},
      {"Cond. Pagamento", "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO", "B_CondicaoPagamento", "txtCondicaoPagamento",
       "DESCRICAO_CONDICAO_PAGAMENTO", 184, &DBEdit6, &B_CondicaoPagamento, &txtCondicaoPagamento},
      {"Espécie Pagto.", "DBEdit11", "ID_ESPECIE_COBRANCA", "B_EspeciePagamento", "txtEspeciePagamento",
       "DESCRICAO_ESPECIE_COBRANCA", 210, &DBEdit11, &B_EspeciePagamento, &txtEspeciePagamento},
  };
  for (const Linha& l : linhas) {
    Rotulo(*this, p, (std::string("lb") + l.edit).c_str(), l.rotulo, 8, l.y + 3, 100);
    *l.e = new ui::DBEdit(this, l.edit, p);
    (*l.e)->SetBounds(110, l.y, 80, 22);
    liga(*l.e, l.campo);
    *l.b = Botao(*this, p, l.botao, "...", "Pesquisar", 192, l.y, 24, 22);
    *l.t = new ui::DBText(this, l.texto, p);
    (*l.t)->SetBounds(222, l.y + 3, 410, 16);
    (*l.t)->SetFontColor(QColor(0, 0, 128));
    liga(*l.t, l.campoTexto);
  }
  // Beside the species, its minimum instalment.
  txtEspeciePagamento->SetBounds(222, 213, 250, 16);
  Rotulo(*this, p, "lbMinimoParcela", "Mínimo Parcela", 478, 213, 84);
  txtMinimoParcela = new ui::DBText(this, "txtMinimoParcela", p);
  txtMinimoParcela->SetBounds(564, 213, 72, 16);
  txtMinimoParcela->SetFontColor(QColor(0, 0, 128));
  liga(txtMinimoParcela, "DESCR_VALOR_MIN_PARCELA");
  Panel_Secao = new ui::Panel(this, "Panel_Secao", p);
  Panel_Secao->SetBevelOuter(ui::BevelKind::None);
  Panel_Secao->SetBounds(0, 106, 640, 24);
  Panel_Secao->SetVisible(false);
  Rotulo(*this, Panel_Secao, "lbSecao", "Seção", 8, 3, 100);
  DBEdit9 = new ui::DBEdit(this, "DBEdit9", Panel_Secao);
  DBEdit9->SetBounds(110, 0, 80, 22);
  liga(DBEdit9, "ID_SECAO_COMERCIAL");
  b_secao = Botao(*this, Panel_Secao, "b_secao", "...", "Pesquisar", 192, 0, 24, 22);
  txtSecao = new ui::DBText(this, "txtSecao", Panel_Secao);
  txtSecao->SetBounds(222, 3, 410, 16);
  txtSecao->SetFontColor(QColor(0, 0, 128));
  liga(txtSecao, "DESCRICAO_SECAO_COMERCIAL");
  // Tab follows the header as it reads: the section, when shown, between the client and the category.
  QWidget::setTabOrder(DBEdit4, DBEdit9);
  QWidget::setTabOrder(DBEdit9, DBEdit3);
  CheckBox1 = new ui::CheckBox(this, "CheckBox1", p);
  CheckBox1->SetCaption("Data Entrega");
  CheckBox1->SetBounds(8, 238, 100, 18);
  TolvakDBDateTimeEdit1 = new ui::DBDateEdit(this, "TolvakDBDateTimeEdit1", p);
  TolvakDBDateTimeEdit1->SetBounds(110, 236, 100, 22);
  TolvakDBDateTimeEdit1->SetEnabled(false);
  liga(TolvakDBDateTimeEdit1, "DATA_ENTREGA");
  ckbDistribuicaoRede = new ui::CheckBox(this, "ckbDistribuicaoRede", p);
  ckbDistribuicaoRede->SetCaption("Distribuição Rede");
  ckbDistribuicaoRede->SetBounds(230, 238, 140, 18);
  ckbDistribuicaoRede->SetEnabled(false);
  pnlNumeroReservado = new ui::Panel(this, "pnlNumeroReservado", p);
  pnlNumeroReservado->SetBevelOuter(ui::BevelKind::None);
  pnlNumeroReservado->SetBounds(380, 262, 250, 24);
  pnlNumeroReservado->SetVisible(false);
  Rotulo(*this, pnlNumeroReservado, "lbNumeroReservado", "Nº Nota Reservado", 0, 4, 110);
  auto* numeroReservado = new ui::DBEdit(this, "dbNumeroReservado", pnlNumeroReservado);
  numeroReservado->SetBounds(112, 1, 70, 22);
  liga(numeroReservado, "NUMERO_RESERVADO_NOTA");
  auto* serieReservada = new ui::DBEdit(this, "dbSerieReservado", pnlNumeroReservado);
  serieReservada->SetBounds(186, 1, 40, 22);
  liga(serieReservada, "SERIE_RESERVADO_NOTA");
  pnlNotaDevolucao = new ui::Panel(this, "pnlNotaDevolucao", p);
  pnlNotaDevolucao->SetBevelOuter(ui::BevelKind::None);
  pnlNotaDevolucao->SetBounds(380, 234, 250, 24);
  pnlNotaDevolucao->SetVisible(false);
  Rotulo(*this, pnlNotaDevolucao, "lbNotaDevolucao", "Chave Nota Devolução", 0, 4, 130);
  DBNotaDevolucao = new ui::DBEdit(this, "DBNotaDevolucao", pnlNotaDevolucao);
  DBNotaDevolucao->SetBounds(132, 1, 100, 22);
  liga(DBNotaDevolucao, "NOTA_DEVOLUCAO");

  // The caption is also read as state: FormShow enables btnLiberarPrecoVenda when this button
  // still says "&Fechar" and the order has no origin order. If the text is changed here, the
  // comparison there has to change with it, or the price release button stays disabled.
  B_FecharPedido = AddToolButton(*this, ToolBar1, "B_FecharPedido", "&Fechar", "Fechar Pedido", true);
  PlaceBefore(B_FecharPedido, B_Sair);
  btnLiberarPrecoVenda =
      AddToolButton(*this, ToolBar1, "btnLiberarPrecoVenda", "Liberar Preço", "Liberar Preço de Venda", true);
  PlaceBefore(btnLiberarPrecoVenda, B_Sair);
  FirstTabField = DBEdit1;
}

// Client and network figures occupy the same positions: each row creates two labels at the same
// bounds, one ending in C and one in R, and exibirCreditoRede shows one set and hides the other.
// The labels are not bound to the query; MostraCredito fills them from the list of pairs gathered
// here.
void TF_DigitacaoPedidoDetalhe::MontaSituacaoCliente() {
  gbSituacaoCliente = new ui::GroupBox(this, "gbSituacaoCliente", Panel_Cabecalho);
  gbSituacaoCliente->SetCaption("Situação do Cliente ");
  gbSituacaoCliente->SetBounds(650, 0, 444, 168);
  auto* g = gbSituacaoCliente;
  lbCliente = Rotulo(*this, g, "lbCliente", "Cliente", 150, 18, 100);
  lbRede = Rotulo(*this, g, "lbRede", "Rede", 150, 18, 100);
  struct Linha {
    ui::Label** rotulo;
    const char* nome;
    const char* caption;
    ui::Label** c;
    const char* nomeC;
    const char* campoC;
    ui::Label** r;
    const char* nomeR;
    const char* campoR;
  } linhas[] = {
      {&lbLimiteCredito, "lbLimiteCredito", "Limite Crédito", &dbLimiteCreditoC, "dbLimiteCreditoC",
       "VALOR_CREDITO_TOTAL", &dbLimiteCreditoR, "dbLimiteCreditoR", "VALOR_CREDITO_TOTAL"},
      {&lbTolerancia, "lbTolerancia", "Tolerância Categ.", &dbTolLimiteCreditoC, "dbTolLimiteCreditoC",
       "VALOR_TOLERANCIA_CTG", &dbTolLimiteCreditoR, "dbTolLimiteCreditoR", "VALOR_TOLERANCIA_CTG"},
      {&lbDebito, "lbDebito", "Débito", &dbDebitoC, "dbDebitoC", "VALOR_DEBITO_FINANCEIRO", &dbDebitoR, "dbDebitoR",
       "VALOR_DEBITO_FINANCEIRO"},
      {&lbPedidosPendentes, "lbPedidosPendentes", "Pedidos Pendentes", &dbPedPendenteC, "dbPedPendenteC",
       "VALOR_DEBITO_PED_EXIBICAO", &dbPedPendenteR, "dbPedPendenteR", "VALOR_DEBITO_PED_EXIBICAO"},
      {&lbSaldo, "lbSaldo", "Saldo", &dbSaldoC, "dbSaldoC", "VALOR_DISPONIVEL_EXIBICAO", &dbSaldoR, "dbSaldoR",
       "VALOR_DISPONIVEL_EXIBICAO"},
      {&Label20, "Label20", "Limite p/ Pedido", &dbLimitePedidoC, "dbLimitePedidoC", "VALOR_LIMITE_PEDIDO",
       &dbLimitePedidoR, "dbLimitePedidoR", "VALOR_LIMITE_PEDIDO_REDE"},
  };
  int y = 36;
  for (const Linha& l : linhas) {
    *l.rotulo = Rotulo(*this, g, l.nome, l.caption, 8, y, 130);
    for (auto [destino, nome, campo] : {std::tuple{l.c, l.nomeC, l.campoC}, std::tuple{l.r, l.nomeR, l.campoR}}) {
      *destino = new ui::Label(this, nome, g);
      (*destino)->SetAutoSize(false);
      (*destino)->SetBounds(150, y, 120, 16);
      (*destino)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Pairs the label with its column name for MostraCredito, which looks every name up in the
      // open credit query. A new figure therefore needs a pair here and a column of that name in
      // both credit statements, since atualizarCreditoCliente may switch between them.
      camposCredito_.emplace_back(*destino, campo);
    }
    y += 18;
  }
  // Six rows of 18 pixels starting at 36 leave y at 144, so the due dates begin at 146 and end at
  // 162, just above the panel placed at 166. Another row in the table above would push this line
  // into that panel unless its position moves as well.
  lbVencimentos = Rotulo(*this, g, "lbVencimentos", "Vencimentos", 8, y + 2, 130);
  dbVencimentos = new ui::Label(this, "dbVencimentos", g);
  dbVencimentos->SetAutoSize(false);
  dbVencimentos->SetBounds(150, y + 2, 286, 16);
  camposCredito_.emplace_back(dbVencimentos, "VENCIMENTOS");
  dbObsAtualizacaoLimiteCredito = new ui::Label(this, "dbObsAtualizacaoLimiteCredito", g);
  dbObsAtualizacaoLimiteCredito->SetAutoSize(false);
  dbObsAtualizacaoLimiteCredito->SetBounds(280, 36, 156, 16);
  dbObsAtualizacaoLimiteCredito->SetFontColor(QColor(Qt::red));
  camposCredito_.emplace_back(dbObsAtualizacaoLimiteCredito, "OBSERVACAO_ATUALIZACAO");
  btnAtualizaLimiteCredito =
      Botao(*this, g, "btnAtualizaLimiteCredito", "Atualizar", "Atualizar Situação do Cliente", 300, 60, 136);
  // The due-date panel under the rows holds the credit request button; the
  // group grows by it, and by the card payment's panel below it while they show.
  pnlVencimentos = new ui::Panel(this, "pnlVencimentos", g);
  pnlVencimentos->SetBevelOuter(ui::BevelKind::None);
  pnlVencimentos->SetBounds(4, 166, 436, 35);
  B_SolicitaCredito = Botao(*this, pnlVencimentos, "B_SolicitaCredito", "Solicitar &Crédito",
                            "Criar Solicitação de Crédito", 296, 6, 136);
  B_SolicitaCredito->SetVisible(false);
  pnlLogoAnaliseCredito = new ui::Panel(this, "pnlLogoAnaliseCredito", g);
  pnlLogoAnaliseCredito->SetBevelOuter(ui::BevelKind::None);
  pnlLogoAnaliseCredito->SetBounds(300, 56, 136, 60);
  pnlLogoAnaliseCredito->SetVisible(false);
  imgFoto = new ui::Image(this, "imgFoto", pnlLogoAnaliseCredito->Widget());
  imgFoto->SetAlign(ui::Align::Client);
  imgFoto->SetStretch(true);
  Q_LogoAnaliseCredito.SetDatabase(&DataModule_Library->Database1);
  Q_LogoAnaliseCredito.Name = "Q_LogoAnaliseCredito";
  Q_LogoAnaliseCredito.SQL().SetText(
      "SELECT /*PRG#270*/ T.ID_TIPO_ANALISE_CREDITO, T.SUPPLIER_LOGOTIPO\n"
      "  FROM TALVO_FIN.TIPO_ANALISE_CREDITO T, TALVO_FIN.CLIENTE C\n"
      " WHERE T.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO AND C.FORMA_ANALISE_CREDITO = 2\n"
      "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE");

  gbConsultaSefaz = new ui::GroupBox(this, "gbConsultaSefaz", Panel_Cabecalho);
  gbConsultaSefaz->SetCaption("Situação Cliente Sefaz");
  gbConsultaSefaz->SetBounds(650, 170, 444, 60);
  txtSituacaoConsultaSefaz = Rotulo(*this, gbConsultaSefaz, "txtSituacaoConsultaSefaz", "CONSULTAR SINTEGRA", 8, 24,
                                    280);
  txtSituacaoConsultaSefaz->SetFontBold(true);
  btnHabilitaPedido = Botao(*this, gbConsultaSefaz, "btnHabilitaPedido", "&Habilitar Pedido",
                            "Habilitar o pedido sem a consulta do cliente", 300, 20, 136);
}

void TF_DigitacaoPedidoDetalhe::MontaPaginas() {
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  Tab_Produto = new ui::TabSheet(this, "Tab_Produto", PageControl1);
  Tab_Produto->SetCaption("&Produtos");
  TabSheet1 = new ui::TabSheet(this, "TabSheet1", PageControl1);
  TabSheet1->SetCaption("&Descontos");
  Tab_LocalEntrega = new ui::TabSheet(this, "Tab_LocalEntrega", PageControl1);
  Tab_LocalEntrega->SetCaption("&Entrega");
  TabFretes = new ui::TabSheet(this, "TabFretes", PageControl1);
  TabFretes->SetCaption("&Fretes");
  Tab_Exp = new ui::TabSheet(this, "Tab_Exp", PageControl1);
  Tab_Exp->SetCaption("E&xportação");
  tabRemessaContaOrdem = new ui::TabSheet(this, "tabRemessaContaOrdem", PageControl1);
  tabRemessaContaOrdem->SetCaption("Remessa por Conta e Ordem");
  tabDistribuicaoRede = new ui::TabSheet(this, "tabDistribuicaoRede", PageControl1);
  tabDistribuicaoRede->SetCaption("Distribuição Rede");
  tabComissao = new ui::TabSheet(this, "tabComissao", PageControl1);
  tabComissao->SetCaption("Comissão");

  // Items: read-only grid, the item detail adds and changes them.
  pnlItens = new ui::Panel(this, "pnlItens", Tab_Produto);
  pnlItens->SetAlign(ui::Align::Top);
  pnlItens->SetHeight(48);
  pnlItens->SetBevelOuter(ui::BevelKind::None);
  B_Adiciona = Botao(*this, pnlItens, "B_Adiciona", "Inclui", "Inclui Itens Pedido", 4, 3, 80);
  B_Altera = Botao(*this, pnlItens, "B_Altera", "Altera", "Altera Itens Pedido", 88, 3, 80);
  B_Exclui = Botao(*this, pnlItens, "B_Exclui", "Exclui", "Exclui Itens Pedido", 172, 3, 80);
  cxGridItensDBTV = new ui::GridTableView(this, "cxGridItensDBTV", Tab_Produto);
  cxGridItensDBTV->SetAlign(ui::Align::Client);
  struct Coluna {
    const char* campo;
    const char* caption;
    int largura;
  };
  for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Produto", 70}, {"NOME", "Descrição", 250},
                          {"DATA_VALIDADE", "Validade", 80}, {"QUANTIDADE_ITEM_FATOR", "Nº Itens", 60},
                          {"QUANTIDADE_ITEM", "Quantidade", 80}, {"PESO_ITEM", "Peso", 90},
                          {"TIPO_UNIDADE_MEDIDA", "Und", 40}, {"VALOR_UNITARIO", "Unitário", 90},
                          {"PRECO_MINIMO", "Preço Mínimo", 90}, {"VALOR_TOTAL", "Total", 100},
                          {"QUANTIDADE_ORIGINAL", "Qtde Original", 90}, {"QUANTIDADE_EXPEDIDO", "Unidade", 70},
                          {"NUMERO_TABELA", "Código", 60}, {"DESCRICAO_TABELA", "Tabela de Preço", 150}}) {
    // The column's name is the grid's prefix plus the field name, for example
    // cxGridItensDBTVPRECO_MINIMO. The Find calls in this method and in FormShow look columns up
    // by exactly this name, so renaming a field in the list above requires the same change there.
    auto* col = new ui::GridColumn(this, std::string("cxGridItensDBTV") + c.campo, cxGridItensDBTV, c.campo);
    col->SetCaption(c.caption);
    col->SetWidth(c.largura);
    col->SetReadOnly(true);
  }
  // The unit type is kept as "U" / "P" and shown as "UN" / "KG".
  Find<ui::GridColumn>("cxGridItensDBTVTIPO_UNIDADE_MEDIDA")->OnGetDisplayText =
      [](ui::GridColumn*, const ui::GridRecord&, std::string& text) {
        text = text == "U" ? "UN" : text == "P" ? "KG" : text;
      };
  // The minimum price exists only on the screen (AtualizaPrecoMinimoItens).
  Find<ui::GridColumn>("cxGridItensDBTVPRECO_MINIMO")->OnGetDisplayText =
      [this](ui::GridColumn*, const ui::GridRecord& r, std::string& text) {
        text = PrecoMinimoItem(Numero(r.Value("SEQUENCIAL_ITEM_PEDIDO")));
      };
  // Each footer sum points at its column, found by name, so the columns have to exist before this
  // list is assigned. The sums run over the field named first in each entry, with a format that
  // matches the unit: three decimals for weight, two for money, none for the item count.
  cxGridItensDBTV->SetShowFooter(true);
  cxGridItensDBTV->FooterSummaries = {
      {"PESO_ITEM", ui::SummaryKind::Sum, "###,##0.000", Find<ui::GridColumn>("cxGridItensDBTVPESO_ITEM")},
      {"VALOR_TOTAL", ui::SummaryKind::Sum, "###,##0.00", Find<ui::GridColumn>("cxGridItensDBTVVALOR_TOTAL")},
      {"QUANTIDADE_ORIGINAL", ui::SummaryKind::Sum, "###,##0.000",
       Find<ui::GridColumn>("cxGridItensDBTVQUANTIDADE_ORIGINAL")},
      {"QUANTIDADE_ITEM_FATOR", ui::SummaryKind::Sum, ",##0",
       Find<ui::GridColumn>("cxGridItensDBTVQUANTIDADE_ITEM_FATOR")}};
  cxGridItensDBTV->SummariesChanged();
  cxGridItensDBTV->SetDataSource(&DSQ_Item_Pedido);

  db::DataSource* ds = lista_ ? &lista_->DS_MainTable : nullptr;
  int y = 10;
  // Each discount: its caption, its edit and its "%" sign ("" where the field has none).
  for (auto [destino, nome, legenda, rotulo, sinal, campo] :
       {std::tuple{&dbDescontoPromocional, "dbDescontoPromocional", "Label14", "Desconto Promocional", "Label19",
                   "DESCONTO_PROMOCIONAL"},
        std::tuple{&dbDescontoConcedido, "dbDescontoConcedido", "lbdbDescontoConcedido", "Desc. Concedido", "",
                   "DESCONTO_CONCEDIDO"},
        std::tuple{&dbDescontoEspecial, "dbDescontoEspecial", "Label15", "Desconto Especial", "Label21",
                   "DESCONTO_ESPECIAL"},
        std::tuple{&dbDescontoDuplicata, "dbDescontoDuplicata", "Label16", "Desconto Financeiro", "Label22",
                   "DESCONTO_DUPLICATA"}}) {
    // Captions up to "Desconto Promocional" fit whole in 150 pixels.
    Rotulo(*this, TabSheet1, legenda, rotulo, 8, y + 3, 150);
    *destino = new ui::DBEdit(this, nome, TabSheet1);
    (*destino)->SetBounds(160, y, 90, 22);
    if (ds) (*destino)->SetField(ui::BindField(ds, campo));
    if (*sinal) Rotulo(*this, TabSheet1, sinal, "%", 254, y + 3, 14);
    y += 28;
  }
  auto* suframa = Rotulo(*this, TabSheet1, "Label34", "* Desconto referênte ao Suframa", 280, 13, 220);
  suframa->SetFontColor(QColor(Qt::red));
  suframa->SetVisible(false);
  Rotulo(*this, Tab_LocalEntrega, "lbPedidoCliente", "Pedido Cliente", 8, 13, 100);
  DBEdit12 = new ui::DBEdit(this, "DBEdit12", Tab_LocalEntrega);
  DBEdit12->SetBounds(110, 10, 120, 22);
  if (ds) DBEdit12->SetField(ui::BindField(ds, "PEDIDO_CLIENTE"));
  // The observations live in a second query of the list, not in the order row. FormShow reopens
  // that query for the order and puts it in edit state, and gravarObservacoesPedido has the list
  // store the text, so typing in these memos does not touch the main table.
  db::DataSource* obs = lista_ ? &lista_->DS_Observacoes : nullptr;
  pnlObservacoes = new ui::Panel(this, "pnlObservacoes", Tab_LocalEntrega);
  pnlObservacoes->SetBevelOuter(ui::BevelKind::None);
  pnlObservacoes->SetBounds(8, 38, 1060, 144);
  for (auto [grupo, memo, nomeGrupo, nomeMemo, caption, campo] :
       {std::tuple{&gbObservacaoPedido, &mmObservacaoPedido, "gbObservacaoPedido", "mmObservacaoPedido",
                   "Observações do Pedido", "OBSERVACAO_PEDIDO"},
        std::tuple{&gbObservacaoExpedicao, &mmObservacaoExpedicao, "gbObservacaoExpedicao", "mmObservacaoExpedicao",
                   "Observações de Expedição", "OBSERVACAO"},
        std::tuple{&gbObservacaoCorpoNota, &mmObservacaoCorpoNota, "gbObservacaoCorpoNota", "mmObservacaoCorpoNota",
                   "Observações do Corpo da Nota", "OBSERVACAO_CORPO_NOTA"},
        std::tuple{&gbObservacaoFaturamento, &mmObservacaoFaturamento, "gbObservacaoFaturamento",
                   "mmObservacaoFaturamento", "Observações Faturamento", "OBSERVACAO_NOTA"}}) {
    *grupo = new ui::GroupBox(this, nomeGrupo, pnlObservacoes);
    (*grupo)->SetCaption(caption);
    (*grupo)->SetAlign(ui::Align::Left);
    *memo = new ui::DBMemo(this, nomeMemo, *grupo);
    (*memo)->SetAlign(ui::Align::Client);
    if (obs) (*memo)->SetField(ui::BindField(obs, campo));
  }
  // Starts with both optional memos switched off; FormShow calls this again with the company's two
  // parameters once they can be read.
  ajustarObservacoes(0, 0);
  Rotulo(*this, Tab_Exp, "lbPorto", "Porto Origem", 8, 13, 100);
  DBEdit14 = new ui::DBEdit(this, "DBEdit14", Tab_Exp);
  DBEdit14->SetBounds(110, 10, 80, 22);
  if (ds) DBEdit14->SetField(ui::BindField(ds, "SEQUENCIAL_PORTO"));
  tabRemessaContaOrdemPanelSituacaoSEFAZ =
      new ui::Panel(this, "tabRemessaContaOrdemPanelSituacaoSEFAZ", tabRemessaContaOrdem);
  tabRemessaContaOrdemPanelSituacaoSEFAZ->SetBounds(8, 8, 420, 26);
  Rotulo(*this, tabRemessaContaOrdemPanelSituacaoSEFAZ, "lbSituacaoSEFAZRemessa", "Situação SEFAZ", 6, 5, 100);
  auto* negativado = Rotulo(*this, tabRemessaContaOrdemPanelSituacaoSEFAZ, "txtSituacaoSEFAZRemessa",
                            "NEGATIVADO - INATIVO NA SEFAZ", 110, 5, 300);
  negativado->SetFontColor(QColor(Qt::red));
  tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
  // The additional data printed on the shipment invoice, kept with the order's observations.
  auto* gbObsRemessa = new ui::GroupBox(this, "gbObservacaoNotaRemessa", tabRemessaContaOrdem);
  gbObsRemessa->SetCaption("Observação Dados Adic. Nota Remessa");
  gbObsRemessa->SetBounds(8, 74, 660, 110);
  mmObservacaoNotaRemessa = new ui::DBMemo(this, "mmObservacaoNotaRemessa", gbObsRemessa);
  mmObservacaoNotaRemessa->SetAlign(ui::Align::Client);
  if (obs) mmObservacaoNotaRemessa->SetField(ui::BindField(obs, "OBSERVACAO_NOTA_REMESSA"));
}

// --- small helpers -------------------------------------------------------------------------------

db::Value TF_DigitacaoPedidoDetalhe::Campo(const char* nome) const {
  // A closed table and an unknown column both give an empty value instead of an error, so callers
  // can read header fields in any state of the form. The price is that a misspelled column name
  // looks exactly like a null field.
  if (!MainTable || !MainTable->Active()) return {};
  db::Field* f = MainTable->FindField(nome);
  return f ? f->Value() : db::Value();
}

bool TF_DigitacaoPedidoDetalhe::Editando() const {
  return MainTable &&
         (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

// Reads the items and the weight again from the database for the order in the header. Parameters
// are bound between Close and Open, so the new result belongs to the current order. Failures pass
// to the caller; code that must not throw uses ReabreItensAvisando instead.
void TF_DigitacaoPedidoDetalhe::ReabreItens() {
  Q_Item_Pedido.Close();
  Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  // The index the price table named (remembered by its check); none outside Paraguay.
  const bool paraguai = Numero(ConfiguracaoItem("CODIGO_PAIS_EMPRESA")) == 5860;
  // Three cases result. Outside Paraguay the variable becomes "0" and the parameter is bound as an
  // empty value; in Paraguay an empty index is bound as the text "0"; an index such as USD is
  // bound as it stands. The variable is settled before Open because the AfterOpen handler reads it
  // to choose the decimals of the totals.
  if (!paraguai) vIndiceDolar = "0";
  // The index is the table's code ("USD"), text as the column holds it: never read as a number.
  Q_Item_Pedido.ParamByName("V_INDICE_DOLAR")
      .SetValue(paraguai ? db::Value(vIndiceDolar.empty() ? std::string("0") : vIndiceDolar) : db::Value());
  Q_Item_Pedido.Open();
  Q_Peso.Close();
  Q_Peso.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  Q_Peso.Open();
}

// Meant for calls from a destructor, as in B_ExcluiClick, where an exception may already be on its
// way up. One leaving a noexcept function would end the program, so the inner block reports a
// failed reload and the outer one swallows even a failure of that message.
void TF_DigitacaoPedidoDetalhe::ReabreItensAvisando() noexcept {
  try {
    try {
      ReabreItens();
    } catch (const ui::EAbort&) {
      // a check of the reload has told the clerk already
    } catch (const std::exception& e) {
      ui::MessageDlg("Não foi possível atualizar os itens do pedido: " + std::string(e.what()) +
                         "\nFeche e abra o pedido novamente para ver o que está gravado.",
                     ui::mtError, ui::mbOK);
    }
  } catch (...) {
    // the message itself failed: nothing more can reach the clerk from here
  }
}

// Called through OnCommit with a flag that tells whether the commit was a deletion. In that case
// nothing is written, since the observations belong to the order being removed.
void TF_DigitacaoPedidoDetalhe::gravarObservacoesPedido(bool exclusao) {
  if (exclusao || !lista_) return;
  lista_->GravaObservacoes();
}

// The answer is yes without a category (0), no for a category that is not found, and otherwise yes
// when the column is null or 1. It moves the shared Q_Categoria to the category asked for;
// UltrapassouLimiteCredito copes with that by comparing the bound parameter before it uses the
// row.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoria) {
  if (categoria == 0) return true;
  Q_Categoria.Close();
  Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(categoria);
  Q_Categoria.Open();
  if (Q_Categoria.IsEmpty()) return false;
  const db::Field& f = Q_Categoria.FieldByName("CONSULTA_SIT_CLIENTE_SEFAZ");
  return f.IsNull() || f.AsInteger() == 1;
}

// --- creation and show -------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormCreate(ui::Component* sender) {
  FConsultaRomaneio = false;
  FEdicaoDoRomaneio = false;
  v_gerado_automatico_ordem_transferencia = false;
  TF_DetailGrid5::FormCreate(sender);
  promocional_ate = especial_ate = financeiro_ate = 0;
  // The price-release list, kept hidden for the items' releases (none when the factory is empty).
  if (auto& fabrica = FabricaLiberacaoPreco()) LiberacaoPreco = fabrica();
}

// One window object serves several orders, so whatever was read for the last one has to go before
// the next is shown: configuration, the right to request credit, the category mark and the due
// dates. Any new value kept per order needs its reset here, or an order could be judged by another
// order's data.
void TF_DigitacaoPedidoDetalhe::EsqueceLeiturasDoPedido() {
  configuracaoDoPasso_.clear();
  configuracaoDoPedido_ = db::Value();
  permissaoCredito_.reset();
  categoriaLidaNoPedido_ = false;
  vencimentos_.reset();
}

// The order of the steps carries dependencies. Remembered values are dropped before the base class
// runs; the client query opens before exibirCreditoRede reads it; the items open before the button
// rules look at EXPEDIDO; the general enabling of controls comes before the special cases that
// restrict it. Without a main table or a list, the method stops after wiring OnCommit, and the
// rest of the form's state stays as it was.
void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component* sender) {
  F_DigitacaoPedidoDetalhe = this;
  EsqueceLeiturasDoPedido();
  TF_DetailGrid5::FormShow(sender);
  OnCommit = [this](bool exclusao) { gravarObservacoesPedido(exclusao); };
  if (!MainTable || !lista_) return;
  // The installation's row, read once for the opening and the order's item steps.
  LeConfiguracaoDoPasso({"MULTI_TABELA_APP_PEDIDO", "LIMITE_ITENS_PEDIDO", "CALCULO_FATURAMENTO", "FORMA_FATURAMENTO",
                         "CODIGO_PAIS_EMPRESA", "MOEDA_ESTRANGEIRA1"});
  mostrando_ = true;
  guardaPrecosDaMostra_ = true;
  precosLidosNaMostra_.clear();
  // Ends the showing phase on every way out, including an exception from one of the many queries
  // below. The prices collected meanwhile are discarded with it, so later steps do not work with
  // prices read for the opening.
  struct FimMostra {
    TF_DigitacaoPedidoDetalhe& f;
    ~FimMostra() {
      f.mostrando_ = false;
      f.guardaPrecosDaMostra_ = false;
      f.precosLidosNaMostra_.clear();
    }
  } fimMostra{*this};
  const bool inserindo = MainTable->State() == db::DataSetState::Insert;
  const bool editando = MainTable->State() == db::DataSetState::Edit;
  const std::string origem = lista_->origem;

  // Items: the table columns only where each item has its own table.
  const bool multiTabela = Numero(ConfiguracaoItem("MULTI_TABELA_APP_PEDIDO")) == 1;
  for (const char* c : {"cxGridItensDBTVNUMERO_TABELA", "cxGridItensDBTVDESCRICAO_TABELA"})
    Find<ui::GridColumn>(c)->SetVisible(multiTabela);
  cxGridItensDBTV->SetColumnAutoWidth(!multiTabela);

  // Observations of the order, edited through the list's query.
  db::Query& obs = lista_->Q_Observacoes;
  obs.Close();
  obs.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  obs.Open();
  // The query goes into edit state at once so that the memos accept typing without a separate
  // step. The text reaches the database through gravarObservacoesPedido when the order is
  // committed.
  obs.Edit();

  const bool variacaoUm = Numero(Campo("VARIACAO_UNIDADE_VENDIDA")) == 1;
  // The two flags exclude each other and both need a unit variation of exactly 1. Type "P" with
  // variation 1 selects the quantity negotiated for the whole order, type "I" with variation 1 the
  // one per item, and with any other variation both are false. Q_Item_PedidoBeforeInsert uses the
  // first flag to demand a planned quantity.
  lista_->vExibirQtdeNegociadaMixProduto = Texto(Campo("TIPO_QTDE_NEGOCIADA")) == "P" && variacaoUm;
  lista_->vQtdeNegociadaPorItem = Texto(Campo("TIPO_QTDE_NEGOCIADA")) == "I" && variacaoUm;
  ValidaIndiceDolar();
  vExigeInfPedidoCompraXML = 0;
  vExigeInfQtdeAuxiliar = 0;
  GravandoPedido = false;
  permiteFechar = true;
  exibeMensagem = true;

  if (!inserindo) {
    // Bound to the order's client code: the entity code typed in the client edit names
    // another client whenever the two codes differ.
    const db::Value uf = Escalar(
        "Select c.uf from talvo_fin.cliente c\n"
        "where c.codigo_cliente = :p_codigo_cliente",
        {{"p_codigo_cliente", Campo("CODIGO_CLIENTE")}});
    // The export page depends on the client stored with the order, and appears when that client's
    // state code is "EX". An order being inserted takes the other branch and hides the page,
    // without running this query.
    Tab_Exp->SetTabVisible(Texto(uf) == "EX");
  } else {
    Tab_Exp->SetTabVisible(false);
  }
  v_UF_Cliente = Texto(Campo("CLIENTE_UF"));
  vUf_Cliente = inserindo ? std::string() : v_UF_Cliente;
  ConfiguraAbasCategoria();

  // Item update: with the company's commission parameter the item's commission is written too.
  db::Query& parametros = lista_->Q_Parametros;
  // Reads a column of the company's parameters and gives an empty value when the query is closed,
  // has no row or lacks the column, in the same way Campo does for the order.
  auto parametro = [&](const char* coluna) -> db::Value {
    if (!parametros.Active() || parametros.IsEmpty()) return {};
    db::Field* f = parametros.FindField(coluna);
    return f ? f->Value() : db::Value();
  };
  UpdQ_Item_Pedido.ModifySQL.SetText(Numero(parametro("ALTERA_COMISSAO_ITEM_PEDIDO")) != 0
                                         ? pedido_detalhe_sql::kModificaItemComissao
                                         : pedido_detalhe_sql::kModificaItem);

  vFiltro_digitacao_pedido = Texto(parametro("FILTRO_DIGITACAO_PEDIDO"));
  vFiltroCategoriaVenda = static_cast<int>(Numero(parametro("FILTRO_CATEGORIA_PEDIDO")));
  vCota_Estoque_Segmentar = Texto(parametro("COTA_ESTOQUE_SEGMENTAR"));
  ConfiguraCortes();
  // The invoice-body and billing observations only where the company shows them.
  ajustarObservacoes(static_cast<int>(Numero(parametro("PED_EXIBIR_OBS_CORPO"))),
                     static_cast<int>(Numero(parametro("PED_EXIBIR_OBS_FATURAMENTO"))));
  Panel_EquipeVenda->SetVisible(vFiltro_digitacao_pedido == "E");
  FirstTabField = vFiltro_digitacao_pedido == "E" ? static_cast<ui::Control*>(dbEquipeVenda) : DBEdit1;

  limite_itens_pedido = static_cast<int>(Numero(ConfiguracaoItem("LIMITE_ITENS_PEDIDO")));
  pnlNumeroReservado->SetVisible(false);
  vUtilizaLimiteCreditoRpl = static_cast<int>(Numero(parametro("UTILIZA_LIMITE_CREDITO_RPL")));
  vcodClienteAntigo = Numero(Campo("CODIGO_ENTIDADE_CLIENTE"));
  pnlOrdem->SetVisible(lista_->vGerarRomaneioPedido == 0);

  // Header parts that must be checked start as not confirmed at every showing, also for a stored
  // order. The return invoice and the planned quantity start as confirmed because many orders have
  // neither; the return invoice is set back further down when an order being edited carries a key.
  // The delivery date starts unconfirmed under export layout 3, and leaving the date field then
  // decides it.
  Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK =
      modifica_item = inseriu = itensAbertos_ = false;
  NotaDevolucao_Ok = QuantidadePrevista_OK = true;
  DataEntrega_OK = Numero(parametro("LAYOUT_EXPORTACAO_DADOS")) != 3;

  // The category stays open to change while the order's situation is not "F" and the order was not
  // derived from another one. Both conditions are needed: an order with an origin keeps its
  // category even if its situation would allow the change.
  const bool categoriaLivre = Texto(Campo("SITUACAO")) != "F" && Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
  Habilita(DBEdit3, categoriaLivre);
  B_Categoria->SetEnabled(categoriaLivre);
  Panel_Secao->SetVisible(false);

  if (editando) {
    Visualiza_Descontos();
    vExigeInfQtdeAuxiliar = static_cast<int>(Numero(Campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE")));
    ExibeNumeroReservado();
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(Campo("CODIGO_ENTIDADE_CLIENTE"));
    Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
    Q_Cliente.Open();
    Label20->SetCaption(!Q_Cliente.IsEmpty() && Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D"
                            ? "Limite p/ Dia"
                            : "Limite p/ Pedido");
    exibirCreditoRede();
  } else {
    TabSheet1->SetTabVisible(false);
    tabRemessaContaOrdem->SetTabVisible(false);
    exibirCreditoRede();
  }
  CarregaLocalEntrega();

  // Clearing the mark lets the next line synchronise the credit history once for this order when
  // the replicated limit is in use. Later refreshes find the mark set and just read the figures.
  vExecutouAtualizacaoLimiteCredCliente = false;
  atualizarCreditoCliente();
  ReabreItens();
  sair = false;

  if (editando) {
    const db::Value n = Escalar(
        "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA E\n"
        "  JOIN TALVO_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
        " WHERE TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,\n"
        "         :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1\n"
        "   AND EC.CODIGO_CLIENTE = :CLIENTE",
        {{"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")},
         {"CLIENTE", Campo("CODIGO_CLIENTE")}});
    // A 1 means the client has at least one payment species of its own that the order's payment
    // condition permits. validarPedidoMinimoEspecie then returns at once, so the representative's
    // minimum order value is not applied to such a client.
    especie_pagamento_cliente = Numero(n) > 0 ? 1 : 0;
  }

  // The box has to follow the stored date before habilitarDataEntrega runs. That method clears the
  // date of an order in edit state when the box is not ticked, so calling it first would erase the
  // delivery date of an order merely opened.
  CheckBox1->SetChecked(!Campo("DATA_ENTREGA").IsNull());
  habilitarDataEntrega();

  btnHabilitaPedido->SetEnabled(Texto(Campo("SITUACAO_SINTEGRA")) == "N");
  txtSituacaoConsultaSefaz->SetCaption(Texto(Campo("DESCRICAO_SITUACAO_SINTEGRA")));
  ConfiguraFrete();

  // Item buttons by the billing method, the origin and the order's state.
  const std::string calculo = Texto(ConfiguracaoItem("CALCULO_FATURAMENTO"));
  // With METODO_C this whole set of rules is skipped and the buttons keep their state. For the
  // other methods the billing form, then the origin, then the order's situation decide between
  // three outcomes: free use, change and delete without adding, or neither adding nor deleting.
  if (calculo != "METODO_C") {
    const std::string forma = Texto(ConfiguracaoItem("FORMA_FATURAMENTO"));
    const std::string situacaoPed = Texto(Campo("SITUACAO_PED"));
    const bool refaturado = Numero(Campo("PEDIDO_REFATURADO")) == 1;
    auto libera = [&] {
      B_Adiciona->SetEnabled(true);
      B_Altera->SetEnabled(true);
      // Looks at the current item's EXPEDIDO value, so the items must be open by now. An order
      // without items counts as not shipped, which leaves the delete button enabled; B_ExcluiClick
      // handles the empty case itself.
      const bool expedido = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() &&
                            Q_Item_Pedido.FieldByName("EXPEDIDO").AsFloat() > 0;
      B_Exclui->SetEnabled(!expedido);
    };
    auto tranca = [&] {
      B_Adiciona->SetEnabled(false);
      B_Exclui->SetEnabled(false);
    };
    // Billing form "R" is judged by the order's text state. For origin "BO" and an order not yet
    // "Faturado", items can be changed and deleted but not added. For origin "CA" without a seal
    // number everything is freed, as it is for a loading mode above 0 on an order neither invoiced
    // nor rebilled. What remains is locked. The other billing forms use CONDICAO_PEDIDO and the
    // origin instead.
    if (forma == "R") {
      if (origem == "BO" && situacaoPed != "Faturado") {
        B_Adiciona->SetEnabled(false);
        B_Altera->SetEnabled(true);
        B_Exclui->SetEnabled(true);
      } else if ((Campo("NUMERO_LACRE").IsNull() && origem == "CA") ||
                 (Numero(Campo("MODO_EMBARQUE")) > 0 && situacaoPed != "Faturado" && !refaturado)) {
        libera();
      } else {
        tranca();
      }
    } else if (Texto(Campo("CONDICAO_PEDIDO")) == "FATURADO" || (refaturado && origem != "BO")) {
      tranca();
    } else if (origem == "CA") {
      libera();
    } else if (origem == "BO") {
      B_Adiciona->SetEnabled(false);
      B_Altera->SetEnabled(true);
      B_Exclui->SetEnabled(true);
    } else {
      tranca();
    }
  }

  // The session user as a representative.
  db::Query rep(&DataModule_Library->Database1);
  rep.SQL().SetText(
      "SELECT /*PRG#270*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE, R.NOME_FANTASIA FANTASIA,\n"
      "  R.VENDA_PADRAO\n"
      "  FROM TALVO_FIN.REPRESENTANTE R\n"
      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
      "  JOIN TALVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
      " WHERE F.USERNAME = USER");
  rep.Open();
  // Finding a row means that the database user is a representative. A new order is then filled
  // with that person's codes and sales form; for any other user the same fields are cleared, so
  // nothing carries over. The lookup goes by the session's user name, not by anything typed in the
  // form.
  vRepresentanteDigitando = !rep.IsEmpty();
  vCodigoRepresentanteConectado = 0;
  vTipoRepresentante.clear();
  const std::string condicao = Texto(Campo("CONDICAO_PEDIDO"));
  const bool alteravel = condicao != "FATURADO" && condicao != "CANCELADO" && Numero(Campo("PEDIDO_REFATURADO")) != 1;
  if (vRepresentanteDigitando) {
    vCodigoRepresentanteConectado = rep.FieldByName("CODIGO_ENTIDADE").AsFloat();
    vTipoRepresentante = rep.FieldByName("TIPO_AGENTE").AsString();
    if (inserindo) {
      MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(rep.FieldByName("CODIGO_ENTIDADE").Value());
      MainTable->FieldByName("CODIGO_REPRESENTANTE").SetValue(rep.FieldByName("CODIGO_REPRESENTANTE").Value());
      MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE").SetValue(rep.FieldByName("FANTASIA").Value());
      MainTable->FieldByName("FORMA_PEDIDO").SetValue(rep.FieldByName("VENDA_PADRAO").Value());
      if (vFiltro_digitacao_pedido == "E" && Apara(Texto(Campo("CODIGO_EQUIPE_VENDA"))).empty()) {
        const std::string equipe = buscarEquipeVendaAgente(rep.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
        if (!equipe.empty()) {
          MainTable->FieldByName("CODIGO_EQUIPE_VENDA").SetAsString(equipe);
          // Setting the field from code does not make the edit lose focus, so its exit handler is
          // called by hand to do the checks and lookups that follow a typed team.
          dbEquipeVendaExit(dbEquipeVenda);
        }
      }
    }
    if (vFiltro_digitacao_pedido == "E" && alteravel) {
      // With team filter "E", types "S" and "G" may pick another representative while others stay
      // with their own. This block handles the read-only mark; the next one, which separates
      // stored from new orders, has the last word on what is enabled.
      const bool supervisor = vTipoRepresentante == "S" || vTipoRepresentante == "G";
      DBEdit1->SetReadOnly(!supervisor);
      Habilita(DBEdit1, supervisor);
      b_representante->SetEnabled(supervisor);
    }
  } else {
    if (inserindo) {
      MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
      for (const char* c : {"NOME_FANTASIA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
        MainTable->FieldByName(c).Clear();
    }
    if (alteravel) {
      DBEdit1->SetReadOnly(false);
      Habilita(DBEdit1, true);
      b_representante->SetEnabled(true);
    }
  }

  // The parties of a stored order cannot change.
  TabFretes->SetTabVisible(true);
  if (editando) {
    Habilita(DBEdit1, false);
    b_representante->SetEnabled(false);
    Habilita(DBEdit4, false);
    B_Cliente->SetEnabled(false);
  } else {
    Habilita(DBEdit1, true);
    Habilita(DBEdit4, true);
    B_Cliente->SetEnabled(true);
    // On a new order the search button stays disabled for a representative working under team
    // filter "E" whose type is neither "S" nor "G". In all other cases it is enabled, for example
    // for a user who is no representative at all.
    b_representante->SetEnabled(!(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando &&
                                  vTipoRepresentante != "S" && vTipoRepresentante != "G"));
  }
  // Overrides what the button rules above left for this button, so an existing item can be opened
  // even where adding and deleting are locked. Steps that restrict the form further have to come
  // after this line to have an effect on it.
  B_Altera->SetEnabled(true);
  ConfiguraRefaturamento(Editando());

  // The taxpayer box follows the category; a failure only hides it.
  try {
    gbConsultaSefaz->SetVisible(ativaConsultaSEFAZ(Numero(Campo("SEQUENCIAL_CATEGORIA_PEDIDO"))));
  } catch (const std::exception&) {
    gbConsultaSefaz->SetVisible(false);
  }
  ajustarPainelSituacaoCliente();
  if (Q_Item_Pedido.Active()) Q_Item_Pedido.First();

  // Return invoice: an order being edited confirms its key again.
  if (editando && !Campo("NOTA_DEVOLUCAO").IsNull()) {
    pnlNotaDevolucao->SetVisible(true);
    NotaDevolucao_Ok = false;
  } else {
    pnlNotaDevolucao->SetVisible(false);
    NotaDevolucao_Ok = true;
  }

  if (TF_DigitacaoPedido::PedidoSomenteVisualizacao() || origem == "CO") {
    B_Sair->SetEnabled(true);
    Novo1->Enabled = false;
    Grava1->Enabled = false;
    Adiciona1->Enabled = false;
    Exclui1->Enabled = false;
  }

  // This call sets the flag that the next one reads; in reverse order the lock would be decided by
  // the order shown before.
  VerificaOrdemTransferencia(Numero(Campo("SEQUENCIAL_PEDIDO")));
  BloqueiaPedidoOrdemTransferencia();
  configurarQuantidadeMix();

  const db::Value libera = Escalar(
      "SELECT /*PRG#270*/ NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = USER", {});
  vPERMITE_LIBERAR_PRECO_VENDA = Numero(libera) == 1;
  const bool variacao = Numero(Campo("VARIACAO_UNIDADE_VENDIDA")) > 0;
  for (const char* c : {"cxGridItensDBTVQUANTIDADE_ITEM_FATOR", "cxGridItensDBTVPRECO_MINIMO"})
    Find<ui::GridColumn>(c)->SetVisible(variacao);
  btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" && Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
  btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);

  AtualizaPrecoMinimoItens();

  const bool distribuido = Numero(Campo("DISTRIBUICAO_REDE")) == 1;
  ckbDistribuicaoRede->SetChecked(distribuido);
  tabDistribuicaoRede->SetTabVisible(distribuido);
  if (distribuido) atualizarGradeDistribuicao();

  AplicaSituacaoPedido();
  atualizaCorSituacaoPedido();
  BuscaModalidadeFretePadrao();
  ValidaBotaoSolicitaCredito();
  if (Numero(parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 1) {
    Habilita(DBEdit11, false);
    B_EspeciePagamento->SetEnabled(false);
  }
  // A generated order whose invoice is not authorised still takes the client's order number.
  if (PermiteAlterarPedidoCliente()) {
    DBEdit12->SetEnabled(true);
    DBEdit12->SetReadOnly(false);
  }
  if (Tab_LocalEntrega->TabVisible()) PageControl1->SetActivePage(Tab_LocalEntrega);
  PageControl1->SetActivePage(Tab_Produto);
  ajustarPainelSituacaoCliente();
  HabilitaCondicaoPagamento();
  AbreHistoricoReentrega();
  pnlSituacaoPagamento->SetVisible(Texto(Campo("TIPO_ESPECIE_COBRANCA")) == "CT");
  // The group's height depends on whether the payment panel is visible, so the layout is computed
  // again after that line. The same call appears earlier because the credit request button's
  // visibility changes the height too.
  ajustarPainelSituacaoCliente();
  vValidarCotaEstoqueComercial = Numero(Campo("UTILIZA_COTA_ESTOQUE")) == 1;
  AjustaPaineisCabecalho();
}

// --- life cycle ----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_NovoClick(ui::Component* sender) {
  // Showing a stored order locked representative and client. They are released before the new
  // order starts, since it needs both to be typed.
  Habilita(DBEdit1, true);
  b_representante->SetEnabled(true);
  Habilita(DBEdit4, true);
  B_Cliente->SetEnabled(true);
  // Tells the checks below that a save is under way; validarPedidoMinimoEspecie enforces the
  // minimum when this flag or FechandoPedido is set. The guard object clears it even if a check
  // aborts, because a flag left on would make later calls behave as if a save were still running.
  GravandoPedido = true;
  struct Fim {
    TF_DigitacaoPedidoDetalhe& f;
    ~Fim() { f.GravandoPedido = false; }
  } fim{*this};
  validarPedidoMinimoEspecie();
  ValidaPedidoCliente();
  if (lista_) lista_->altera = false;
  AtualizaPainelMix();
  ValidaFecharAutomatico();
  PerguntaFecharPedido();
  TF_DetailGrid5::B_NovoClick(sender);
  if (lista_) {
    lista_->novo = true;
    lista_->altera = false;
  }
  // A new order may name another client, so its first credit refresh is allowed to synchronise the
  // history again.
  vExecutouAtualizacaoLimiteCredCliente = false;
}

// The checks run before the base class saves, and each can stop the save by raising an abort,
// which leaves the order in its editing state. A network distribution row still being edited is
// posted first, so that its typed values are not left behind.
void TF_DigitacaoPedidoDetalhe::B_GravaClick(ui::Component* sender) {
  GravandoPedido = true;
  struct Fim {
    TF_DigitacaoPedidoDetalhe& f;
    ~Fim() { f.GravandoPedido = false; }
  } fim{*this};
  if (Q_ItemDistribuicaoRede.Active() && (Q_ItemDistribuicaoRede.State() == db::DataSetState::Edit ||
                                          Q_ItemDistribuicaoRede.State() == db::DataSetState::Insert))
    Q_ItemDistribuicaoRede.Post();
  validarPedidoMinimoEspecie();
  ValidaPedidoCliente();
  ValidaFecharAutomatico();
  PerguntaFecharPedido();
  TF_DetailGrid5::B_GravaClick(sender);
}

// Marking the exit before Close changes what a total below the minimum leads to:
// validarPedidoMinimoEspecie then asks whether to go on typing instead of refusing outright. Close
// in turn runs FormCloseQuery, where the checks take place.
void TF_DigitacaoPedidoDetalhe::B_SairClick(ui::Component*) {
  GravandoPedido = false;
  sair = true;
  Close();
}

// Sets sair itself, so closing by the window frame is treated like the exit button. An order
// already closed (FECHADO = 1) skips the checks. Otherwise an abort from either check keeps the
// window open; without one, permiteFechar, which the checks themselves maintain, gives the answer.
// Errors other than an abort pass through to the caller.
void TF_DigitacaoPedidoDetalhe::FormCloseQuery(ui::Component*, bool& podeFechar) {
  sair = true;
  GravandoPedido = true;
  struct Fim {
    TF_DigitacaoPedidoDetalhe& f;
    ~Fim() { f.GravandoPedido = false; }
  } fim{*this};
  if (Numero(Campo("FECHADO")) == 1) {
    podeFechar = permiteFechar;
    return;
  }
  try {
    validarPedidoMinimoEspecie();
    ValidaPedidoCliente();
  } catch (const ui::EAbort&) {
    podeFechar = false;
    return;
  }
  podeFechar = permiteFechar;
}

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(ui::Component*) {
  if (Campo("CODIGO_ENTIDADE_CLIENTE").IsNull()) {
    ui::MessageDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito", ui::mtInformation, ui::mbOK);
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    ui::Abort();
  }
  SolicitaCreditoCliente(Numero(Campo("CODIGO_CLIENTE")), "PD");
}

// The demand applies when the client's row asks for the number and the order has at least one
// item, so an empty order can be left without it. vExigeInfPedidoCompraXML is refreshed by
// atualizarCreditoCliente together with the client.
void TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente() {
  // A client that wants its purchase order in the invoice XML needs the number.
  if (vExigeInfPedidoCompraXML != 1 || !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
  // The number being typed reaches the order row first.
  if (ActiveControl() == DBEdit12) DBEdit12->UpdateRecord();
  const std::string numero = Apara(Texto(Campo("PEDIDO_CLIENTE")));
  // A trimmed, non-empty text is enough, except for the placeholder "S/N": "4711" passes, while
  // spaces or "S/N" are refused. Acceptance sets both sair and permiteFechar. Refusal clears them
  // together with GravandoPedido before aborting, so the window stays open for the entry.
  if (!numero.empty() && numero != "S/N") {
    sair = true;
    permiteFechar = true;
    return;
  }
  GravandoPedido = false;
  sair = false;
  permiteFechar = false;
  ui::MessageDlg("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!",
                 ui::mtError, ui::mbOK);
  ui::Abort();
}

// The base class's closing step is skipped when exibeMensagem is false, which
// validarPedidoMinimoEspecie sets at its very end, after it has stored the order or dealt with its
// items. Its early returns leave the flag true, and the base class then decides. An action of None
// means that the window remains, so nothing below may run.
void TF_DigitacaoPedidoDetalhe::FormClose(ui::Component* sender, ui::CloseAction& action) {
  if (exibeMensagem) TF_DetailGrid5::FormClose(sender, action);
  if (action == ui::CloseAction::None) return;
  ValidaFecharAutomatico();
  sair = true;
  if (lista_ && lista_->origem == "CA") {
    Habilita(DBEdit1, true);
    b_representante->SetEnabled(true);
    Habilita(DBEdit4, true);
    B_Cliente->SetEnabled(true);
  }
}

// Two of the observation memos can be edited until the order has a billing date. The distribution
// grid and the commission data are loaded when their page is selected, which keeps them out of the
// opening and refreshes them at each visit.
void TF_DigitacaoPedidoDetalhe::PageControl1Change(ui::Component*) {
  const bool semFaturamento = Campo("DATA_FATURAMENTO").IsNull();
  mmObservacaoPedido->SetEnabled(semFaturamento);
  mmObservacaoCorpoNota->SetEnabled(semFaturamento);
  if (PageControl1->ActivePage() == tabDistribuicaoRede) MontaGradeDistribuicao();
  if (PageControl1->ActivePage() == tabComissao) AbreComissao();
}

// --- delivery date and the header-complete rule ----------------------------------------------

void TF_DigitacaoPedidoDetalhe::habilitarDataEntrega() {
  // The check box decides: unticked, it disables the edit, greys it and removes a date already in
  // the order. The removal happens in edit or insert state alone, because a field of a table that
  // is merely being browsed cannot be written.
  const bool marcado = CheckBox1->Checked();
  TolvakDBDateTimeEdit1->SetEnabled(marcado);
  if (!marcado && Editando() && !Campo("DATA_ENTREGA").IsNull()) MainTable->FieldByName("DATA_ENTREGA").Clear();
  TolvakDBDateTimeEdit1->SetColor(marcado ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
}

// The delivery date feeds the due dates that are a parameter of the credit query, so ticking or
// unticking the box makes the shown credit figures out of date and they are read again. Leaving
// the date field triggers the same refresh.
void TF_DigitacaoPedidoDetalhe::CheckBox1Click(ui::Component*) {
  habilitarDataEntrega();
  atualizarCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::TolvakDBDateTimeEdit1Enter(ui::Component*) {
  if (CheckBox1->Checked()) return;
  TolvakDBDateTimeEdit1->SetEnabled(false);
  if (Editando()) MainTable->FieldByName("DATA_ENTREGA").Clear();
}

void TF_DigitacaoPedidoDetalhe::TolvakDBDateTimeEdit1Exit(ui::Component*) {
  atualizarCreditoCliente();
  DataEntrega_OK = !Campo("DATA_ENTREGA").IsNull();
  AplicaRegraCabecalhoCompleto();
}

// --- transfer orders ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::VerificaOrdemTransferencia(double sequencialPedido) {
  const db::Value n = Escalar(
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = :PEDIDO",
      {{"PEDIDO", db::Value(sequencialPedido)}});
  v_gerado_automatico_ordem_transferencia = Numero(n) > 0;
}

// Disables the whole form and then gives back the exit button, in that order, since the first call
// covers that button too. The message explains to the user why the rest does not respond. The flag
// comes from VerificaOrdemTransferencia, which must have run for this order.
void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoOrdemTransferencia() {
  if (!v_gerado_automatico_ordem_transferencia) return;
  HabilitaControles(this, false);
  B_Sair->SetEnabled(true);
  ui::MessageDlg("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido "
                 "visualizar os dados",
                 ui::mtInformation, ui::mbOK);
}

// --- credit ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ajustarPainelSituacaoCliente() {
  // With the request button visible the due-date panel is 35 high; hidden, its 24 pixels are taken
  // off, leaving 11. The group becomes 168 + 35 = 203 or 168 + 11 = 179, plus the payment panel
  // when that shows, and the taxpayer box follows 2 pixels below. Any code that changes the
  // visibility of those parts has to call this again, or the boxes overlap or leave a gap.
  const int vencimentos = B_SolicitaCredito->Visible() ? 35 : 35 - B_SolicitaCredito->Height();
  pnlVencimentos->SetHeight(vencimentos);
  int altura = 168 + vencimentos;
  if (pnlSituacaoPagamento && pnlSituacaoPagamento->Visible()) {
    pnlSituacaoPagamento->SetTop(pnlVencimentos->Top() + vencimentos);
    altura += pnlSituacaoPagamento->Height();
  }
  gbSituacaoCliente->SetHeight(altura);
  gbConsultaSefaz->SetTop(gbSituacaoCliente->Top() + gbSituacaoCliente->Height() + 2);
}

// Marks a reread of the credit figures for as long as the object lives. It remembers whether it is
// the outermost one, so a nested reread does not end the mark too early.
TF_DigitacaoPedidoDetalhe::ReleituraCredito::ReleituraCredito(TF_DigitacaoPedidoDetalhe& detalhe)
    : f(detalhe), fora(!detalhe.relendoCredito_) {
  f.relendoCredito_ = true;
}

// The outermost object clears the mark. If the query is still closed at that point, because no
// client was found or an error occurred, the labels are blanked here, since the AfterClose handler
// held back while the mark was set. Otherwise the previous client's figures would remain on the
// panel.
TF_DigitacaoPedidoDetalhe::ReleituraCredito::~ReleituraCredito() {
  if (!fora) return;
  f.relendoCredito_ = false;
  if (!f.Q_Credito_Cliente.Active()) f.MostraCredito();
}

// Copies the formatted text of each paired column into its label, or an empty text when the query
// is closed or has no row. The display formats therefore have to be in place before it is called.
void TF_DigitacaoPedidoDetalhe::MostraCredito() {
  const bool aberto = Q_Credito_Cliente.Active() && !Q_Credito_Cliente.IsEmpty();
  for (auto& [rotulo, campo] : camposCredito_)
    rotulo->SetCaption(aberto ? Q_Credito_Cliente.FieldByName(campo).DisplayText() : std::string());
}

// Colours and visibility depend on the row just read, so this runs after each opening. An
// available value of 0 or less shows in red and 0.01 already in navy. Analysis form 2 returns
// early with refresh and request hidden; the other forms bring the refresh controls back when the
// replicated limit is used and let ValidaBotaoSolicitaCredito decide on the request button.
void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen() {
  db::Query& q = Q_Credito_Cliente;
  auto numero = [&](const char* c) { return Numero(q.FieldByName(c).Value()); };
  dbObsAtualizacaoLimiteCredito->SetFontColor(numero("SITUACAO_ATUALIZACAO") != 0 ? QColor(Qt::black) : QColor(Qt::red));
  const QColor saldo = numero("VALOR_DISPONIVEL") <= 0 ? QColor(Qt::red) : QColor(0, 0, 128);
  dbSaldoC->SetFontColor(saldo);
  dbSaldoR->SetFontColor(saldo);
  if (numero("FORMA_ANALISE_CREDITO") == 2) {
    // The service analyses the client: its logo in place of the refresh and request buttons.
    pnlLogoAnaliseCredito->SetVisible(true);
    dbObsAtualizacaoLimiteCredito->SetVisible(false);
    btnAtualizaLimiteCredito->SetVisible(false);
    B_SolicitaCredito->SetVisible(false);
    Q_LogoAnaliseCredito.Close();
    Q_LogoAnaliseCredito.ParamByName("CODIGO_CLIENTE").SetValue(q.FieldByName("CODIGO_CLIENTE").Value());
    Q_LogoAnaliseCredito.Open();
    QPixmap logo;
    if (!Q_LogoAnaliseCredito.IsEmpty() && !Q_LogoAnaliseCredito.FieldByName("SUPPLIER_LOGOTIPO").IsNull()) {
      const db::Value v = Q_LogoAnaliseCredito.FieldByName("SUPPLIER_LOGOTIPO").Value();
      if (v.IsBlob())
        logo.loadFromData(reinterpret_cast<const uchar*>(v.AsBlob().data()), static_cast<uint>(v.AsBlob().size()));
    }
    // The picture is assigned even when no logo was found; the empty pixmap then replaces the one
    // left from a client shown earlier.
    imgFoto->SetPicture(logo);
    return;
  }
  pnlLogoAnaliseCredito->SetVisible(false);
  Q_LogoAnaliseCredito.Close();
  if (vUtilizaLimiteCreditoRpl == 1) {
    dbObsAtualizacaoLimiteCredito->SetVisible(true);
    btnAtualizaLimiteCredito->SetVisible(true);
  }
  ValidaBotaoSolicitaCredito();
}

// Network figures apply when the client has a head-office registration and is not marked to ignore
// that office's limit; an IGNORAR_LIMITE_CREDITO_MATRIZ of 1 switches back to the client's own.
// Both label sets share their positions, so exactly one may be visible. Network distribution is
// offered just to such clients, and not for an order derived from another one. Without an open
// client row the client set is shown.
void TF_DigitacaoPedidoDetalhe::exibirCreditoRede() {
  const bool rede = Q_Cliente.Active() && !Q_Cliente.IsEmpty() && !Q_Cliente.FieldByName("CGC_MATRIZ").IsNull() &&
                    Q_Cliente.FieldByName("IGNORAR_LIMITE_CREDITO_MATRIZ").AsInteger() != 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR,
                                                            dbPedPendenteR, dbSaldoR, dbLimitePedidoR, lbRede})
    c->SetVisible(rede);
  for (ui::Control* c : std::initializer_list<ui::Control*>{dbLimiteCreditoC, dbTolLimiteCreditoC, dbDebitoC,
                                                            dbPedPendenteC, dbSaldoC, dbLimitePedidoC, lbCliente})
    c->SetVisible(!rede);
  if (rede) {
    ckbDistribuicaoRede->SetEnabled(Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
  } else {
    ckbDistribuicaoRede->SetChecked(false);
    ckbDistribuicaoRede->SetEnabled(false);
  }
}

void TF_DigitacaoPedidoDetalhe::AtualizaHistoricoCredito(const db::Value& cliente, const db::Value& empresa) {
  db::Database* base = prcAtualizaHistCreditoCliente.GetDatabase();
  // The parameters are created at the first call and reused after that; P_ATUALIZOU is in and out
  // because the procedure reports success through it.
  if (prcAtualizaHistCreditoCliente.ParamCount() == 0) {
    prcAtualizaHistCreditoCliente.Params().CreateParam(db::FieldType::Float, "P_CODIGO_CLIENTE");
    prcAtualizaHistCreditoCliente.Params().CreateParam(db::FieldType::Float, "P_ATUALIZOU",
                                                       db::ParamDirection::InputOutput);
    prcAtualizaHistCreditoCliente.Params().CreateParam(db::FieldType::Float, "P_EMPRESA_LOCAL");
  }
  if (!prcAtualizaHistCreditoCliente.Prepared()) prcAtualizaHistCreditoCliente.Prepare();
  prcAtualizaHistCreditoCliente.ParamByName("P_CODIGO_CLIENTE").SetValue(cliente);
  prcAtualizaHistCreditoCliente.ParamByName("P_EMPRESA_LOCAL").SetValue(empresa);
  // Up to three tries, ending with the first one that reports 1 in P_ATUALIZOU. A try that raises
  // an error is rolled back and followed by a pause of 1000 milliseconds, through Espera when it
  // is set; a try that merely reports no update is repeated without a pause. After the third the
  // method returns without an error, and the caller goes on to read the figures as they stand.
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    // Each try commits only a transaction it started itself: work the
    // screen has pending (an item being saved) is not committed by it.
    const bool propria = !base->InTransaction();
    if (propria) base->StartTransaction();
    bool atualizou = false;
    try {
      prcAtualizaHistCreditoCliente.ParamByName("P_ATUALIZOU").SetAsInteger(0);
      prcAtualizaHistCreditoCliente.ExecProc();
      atualizou = Numero(prcAtualizaHistCreditoCliente.ParamByName("P_ATUALIZOU").Value()) == 1;
      if (propria && base->InTransaction()) base->Commit();
    } catch (const std::exception&) {
      if (propria && base->InTransaction()) base->Rollback();
      // The history stays as it was; the next try comes after a pause.
      if (Espera)
        Espera(1000);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    if (atualizou) break;
  }
}

// Expects the client query open with a row, since the client code comes from there, and the credit
// query closed by the caller. The order number is set through FindParam because the two credit
// statements need not both have that parameter; the other three are required.
void TF_DigitacaoPedidoDetalhe::AbreCreditoCliente() {
  Q_Credito_Cliente.ParamByName("CODIGO_CLIENTE").SetValue(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
  if (db::QueryParam* p = Q_Credito_Cliente.Params().FindParam("sequencial_pedido"))
    p->SetAsFloat(Numero(Campo("SEQUENCIAL_PEDIDO")));
  Q_Credito_Cliente.ParamByName("vencimentos").SetValue(Vencimentos());
  Q_Credito_Cliente.ParamByName("sequencial_categoria_pedido").SetValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
  Q_Credito_Cliente.Open();
}

// The text is kept together with the delivery date, payment condition, company and database day it
// was computed for, and is read again as soon as one of them differs. Taking the floor of the
// database time drops the hour, so calls at 9:00 and 17:00 of one day share the result, while the
// first call after midnight reads anew.
db::Value TF_DigitacaoPedidoDetalhe::Vencimentos() {
  const db::Value entrega = Campo("DATA_ENTREGA"), condicao = Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                  empresa = Campo("CODIGO_EMPRESA");
  const double dia = std::floor(DataModule_Library->Database1.Session().SysDate());
  if (vencimentos_ && vencimentos_->entrega == entrega && vencimentos_->condicao == condicao &&
      vencimentos_->empresa == empresa && vencimentos_->dia == dia)
    return vencimentos_->texto;
  const db::Value texto = DataModule_Library->Database1.Session().QueryValue(
      pedido_detalhe_sql::kVencimentos, {{"data_entrega", entrega, true},
                                         {"sequencial_condicao_pagamento", condicao},
                                         {"codigo_empresa", empresa}});
  vencimentos_ = VencimentosLidos{entrega, condicao, empresa, dia, texto};
  return texto;
}

// Tells whether the open credit figures still fit the header, by comparing the values bound at the
// last opening with the current client, due dates and category. A parameter the statement lacks
// counts as equal. It compares keys and not amounts, so the caller must know by other means that
// the amounts are recent.
bool TF_DigitacaoPedidoDetalhe::CreditoAbertoParaCabecalho() {
  if (!Q_Credito_Cliente.Active() || !Q_Cliente.Active() || Q_Cliente.IsEmpty()) return false;
  auto igual = [this](const char* parametro, const db::Value& v) {
    const db::QueryParam* p = Q_Credito_Cliente.Params().FindParam(parametro);
    return !p || p->Value() == v;
  };
  return igual("CODIGO_CLIENTE", Q_Cliente.FieldByName("CODIGO_CLIENTE").Value()) &&
         igual("vencimentos", Vencimentos()) &&
         igual("sequencial_categoria_pedido", Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
}

// Compares the parameters of the open query and not its rows, so a client that was looked up and
// not found also counts as open for these keys and is not searched again.
bool TF_DigitacaoPedidoDetalhe::ClienteAbertoPara(const db::Value& entidade, const db::Value& empresa) {
  return Q_Cliente.Active() && Q_Cliente.ParamByName("CODIGO_ENTIDADE").Value() == entidade &&
         Q_Cliente.ParamByName("CODIGO_EMPRESA").Value() == empresa;
}

// Reads client and credit in that order. When the client is not found it returns with the credit
// query closed, and the guard object then blanks the panel. The purchase order requirement is
// taken from the client row here, so ValidaPedidoCliente relies on this method having run for the
// current client.
void TF_DigitacaoPedidoDetalhe::atualizarCreditoCliente() {
  ajustarPainelSituacaoCliente();
  ReleituraCredito releitura(*this);
  Q_Credito_Cliente.Close();
  // Inside an item save the client row it has just read for these keys is kept.
  if (!reusaLeiturasGravacao_ || !ClienteAbertoPara(Campo("CODIGO_ENTIDADE_CLIENTE"), Campo("CODIGO_EMPRESA"))) {
    Q_Cliente.Close();
    Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(Campo("CODIGO_ENTIDADE_CLIENTE"));
    Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
    Q_Cliente.Open();
  }
  if (Q_Cliente.IsEmpty()) return;
  vExigeInfPedidoCompraXML = static_cast<int>(Q_Cliente.FieldByName("EXIGE_INF_PEDIDO_COMPRA_XML").AsInteger());
  // The statement is set only when it changes: the same text again would only
  // parse and prepare the query anew (its parameters are all set below).
  const char* const sqlCredito =
      vUtilizaLimiteCreditoRpl != 1 ? pedido_detalhe_sql::kCreditoCliente : pedido_detalhe_sql::kCreditoClienteRPL;
  if (sqlCreditoPosto_ != sqlCredito) {
    Q_Credito_Cliente.SQL().SetText(sqlCredito);
    sqlCreditoPosto_ = sqlCredito;
  }
  if (vUtilizaLimiteCreditoRpl == 1) {
    if (!vExecutouAtualizacaoLimiteCredCliente && !Apara(Texto(Campo("CODIGO_ENTIDADE_CLIENTE"))).empty()) {
      // Sets the mark when the block ends, even after an exception, so that a failing
      // synchronisation is not attempted, with its pauses, at each refresh. The mark is cleared
      // again on showing an order, on starting a new one, after deleting an item, and when the
      // user confirms a repeated update.
      struct Marca {
        TF_DigitacaoPedidoDetalhe& f;
        ~Marca() { f.vExecutouAtualizacaoLimiteCredCliente = true; }
      } marca{*this};
      MostraCredito();  // blank while the history is written (a failed try waits a second)
      AtualizaHistoricoCredito(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value(), Campo("CODIGO_EMPRESA"));
    }
  }
  AbreCreditoCliente();
}

// Payment species type "CT" is exempt. The figures are reread on every call unless the replicated
// limit is in use and they are already open. The limit counts as exceeded when both the category
// and the client are set to block and the pending value is greater than the available one: with
// 1000 available, 1000 passes and 1000.01 does not. Without a credit row the answer is no.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) {
  if (Texto(Campo("TIPO_ESPECIE_COBRANCA")) == "CT") return false;
  if (!Q_Credito_Cliente.Active() || vUtilizaLimiteCreditoRpl == 0) atualizarCreditoCliente();
  // No client row: nothing to compare against.
  if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty()) return false;
  const double disponivel = Numero(Q_Credito_Cliente.FieldByName("VALOR_DISPONIVEL").Value());
  // On request the available amount seen at this check is written to the item, which is put in
  // edit state first because a browsing row cannot take a value. This happens whether or not the
  // limit is then found to be exceeded.
  if (atualizaItem && Q_Item_Pedido.Active()) {
    if (Q_Item_Pedido.State() != db::DataSetState::Edit && Q_Item_Pedido.State() != db::DataSetState::Insert)
      Q_Item_Pedido.Edit();
    Q_Item_Pedido.FieldByName("LIMITE_CREDITO_CLIENTE").SetAsFloat(disponivel);
  }
  // The category's row, which does not change while the order is open, is
  // read again only when the order's category is another.
  if (!categoriaLidaNoPedido_ || !Q_Categoria.Active() ||
      Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value() != Campo("SEQUENCIAL_CATEGORIA_PEDIDO")) {
    Q_Categoria.Close();
    Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
    Q_Categoria.Open();
    categoriaLidaNoPedido_ = true;
  }
  const bool bloqueiaCategoria = !Q_Categoria.IsEmpty() && Q_Categoria.FieldByName("BLOQUEIO_POR_LIMITE").AsInteger() == 1;
  const bool bloqueiaCliente = Numero(Q_Credito_Cliente.FieldByName("BLOQUEIO_LIMITE_CLIENTE").Value()) == 1;
  return bloqueiaCategoria && bloqueiaCliente && valorPendente > disponivel;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
  if (Texto(Campo("TIPO_ESPECIE_COBRANCA")) == "CT") return false;
  if (!Q_Credito_Cliente.Active()) atualizarCreditoCliente();
  // A failure reading the limits reaches the caller (the save is refused);
  // a client without credit row has no limit.
  if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty()) return false;
  const double cliente = Numero(Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO").Value());
  const double rede = Numero(Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO_REDE").Value());
  // The client's own limit wins when positive; a limit of 0 falls back to the network's; a
  // negative one means no limit, even if the network has one. With client 0, network 5000 and an
  // order total of 4800, a pending 200 gives exactly 5000 and passes, while 200.01 is over. The
  // sum is rounded to two decimals so that binary remainders do not tip an equal amount over.
  double limite = 0;
  if (cliente > 0)
    limite = cliente;
  else if (cliente == 0 && rede > 0)
    limite = rede;
  if (limite <= 0) return false;
  return ArredondaCasas(2, Numero(Campo("VALOR_TOTAL")) + valorPendente) > limite;
}

// Same choice between client and network limit as in UltrapassouLimitePedido, but measured against
// the day's orders and without the exemption for type "CT". With a limit of 1000 and 700 already
// used, 300 remain: an order of 250 plus a pending 50 passes, plus 60 is exceeded. Both sides are
// rounded to cents before they are compared.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
  if (!Q_Credito_Cliente.Active()) atualizarCreditoCliente();
  if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty() || Q_Cliente.IsEmpty()) return false;
  const double cliente = Numero(Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO").Value());
  const double rede = Numero(Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO_REDE").Value());
  double limite = 0;
  if (cliente > 0)
    limite = cliente;
  else if (cliente == 0 && rede > 0)
    limite = rede;
  if (limite <= 0) return false;
  Q_Pedidos_Dia.Close();
  Q_Pedidos_Dia.ParamByName("P_CODIGO_CLIENTE").SetValue(Q_Cliente.FieldByName("CODIGO_CLIENTE").Value());
  Q_Pedidos_Dia.ParamByName("P_SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  // The time of day is cut off so that the query receives the plain issue date, whatever hour the
  // order was entered.
  Q_Pedidos_Dia.ParamByName("P_DATA_EMISSAO").SetAsDateTime(std::floor(Numero(Campo("DATA_EMISSAO"))));
  Q_Pedidos_Dia.ParamByName("LIMITE_REDE").SetAsFloat(rede);
  Q_Pedidos_Dia.Open();
  const double dia = Numero(Q_Pedidos_Dia.FieldByName("VALOR_TOTAL").Value());
  // A day already at or over the limit is exceeded by anything more.
  return ArredondaCasas(2, limite - dia) < ArredondaCasas(2, Numero(Campo("VALOR_TOTAL")) + valorPendente) ||
         limite - dia <= 0;
}

// Counts rows in the table and not in the item query, so an item that waits in the cached updates
// is not included until it has been applied.
double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido) {
  const db::Value n = Escalar(
      "select /*PRG#4189*/ count(1) QTD_ITENS from talvo_ven.item_pedido where sequencial_pedido = :pedido",
      {{"pedido", db::Value(seqPedido)}});
  return Numero(n);
}

// The payment condition can be changed while the order has no stored item. Deleting the last item
// therefore frees it again, which is why B_ExcluiClick calls this after its deletion is stored.
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
  HabilitaCondicaoPagamento(QuantidadeItensPedido(Numero(Campo("SEQUENCIAL_PEDIDO"))) == 0);
}

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento(bool livre) {
  Habilita(DBEdit6, livre);
  B_CondicaoPagamento->SetEnabled(livre);
}

// A missing setting and an error while reading it both count as not using price tables, so the
// caller gets a plain answer and no exception.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
  try {
    const db::Value usa = ConfiguracaoItem("UTILIZA_TABELA_PRECO");
    return !usa.IsNull() && usa.AsFloat() == 1;
  } catch (const std::exception&) {
    return false;
  }
}

// Applies the minimum order value that the representative has for the payment species, and leaves
// its verdict in permiteFechar, sair and exibeMensagem for the save and close paths. It does more
// than check: depending on the outcome it stores the header or deletes the order's items. The
// early returns leave exibeMensagem true, so FormClose then hands over to the base class.
void TF_DigitacaoPedidoDetalhe::validarPedidoMinimoEspecie() {
  exibeMensagem = true;
  if (especie_pagamento_cliente != 0) return;
  const db::Value pedido = Campo("SEQUENCIAL_PEDIDO");
  const double expedidos = Numero(Escalar(
                                                    "SELECT COUNT(*)QTD_ITEM_EXPEDIDO\n"
                                                    "  FROM TALVO_VEN.ITEM_PEDIDO\n"
                                                    " WHERE EXPEDIDO = 1\n"
                                                    "   AND QUANTIDADE_EXPEDIDO = 0\n"
                                                    "   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                                    {{"SEQUENCIAL_PEDIDO", pedido}}));
  db::Query especie(&DataModule_Library->Database1);
  especie.SQL().SetText(
      "SELECT /*PRG# 0263*/ * FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES\n"
      " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\n"
      "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE");
  especie.ParamByName("ID_ESPECIE_COBRANCA").SetValue(Campo("ID_ESPECIE_COBRANCA"));
  especie.ParamByName("REPRESENTANTE").SetValue(Campo("CODIGO_REPRESENTANTE"));
  especie.Open();
  const bool semItens = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty();
  // Without a species row or without items there is nothing to measure, and the method ends here.
  // One item marked as shipped with quantity 0 keeps it going, but also waives the minimum below,
  // so such an order takes the branch that stores it.
  if ((especie.IsEmpty() || semItens) && expedidos == 0) return;
  const double minimo = especie.IsEmpty() ? 0 : Numero(especie.FieldByName("PEDIDO_MINIMO").Value());
  const double valor = semItens ? 0 : Numero(Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").Value());
  // The minimum bites when it is strictly greater than the order's value and a save or closing is
  // under way. With a minimum of 500, a total of 500 passes and 420.50 does not. What follows
  // depends on sair: a save is refused, while an exit gives the user a choice.
  if (minimo > valor && expedidos == 0 && (GravandoPedido || FechandoPedido)) {
    const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( " + db::FormatFloat("##,###,##0.00", minimo) +
                              " ) para a Espécie Pagamento ( " + Texto(Campo("ID_ESPECIE_COBRANCA")) + " )!";
    if (!sair) {
      GravandoPedido = permiteFechar = FechandoPedido = false;
      ui::MessageDlg(texto, ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // OK means to go on typing: the flags are cleared and the abort keeps the window open. Cancel
    // falls through to the deletion of all items below, so the two buttons must not be swapped.
    if (ui::MessageDlg(texto + "\r" + "Deseja continuar digitando o pedido?", ui::mtConfirmation, ui::mbOKCancel) ==
        ui::mrOk) {
      GravandoPedido = sair = permiteFechar = FechandoPedido = false;
      ui::Abort();
    }
    // Leaving without the minimum: the order loses its items at once.
    db::Database& base = DataModule_Library->Database1;
    // A transaction is opened, committed and rolled back here just when none was running. Inside
    // an existing one the deletion joins it, and its owner decides about the commit. On failure
    // the error passes on and permiteFechar is not granted.
    const bool propria = !base.InTransaction();
    if (propria) base.StartTransaction();
    try {
      base.Session().ExecuteWith("DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                 {{"SEQUENCIAL_PEDIDO", pedido}});
      if (propria) base.Commit();
    } catch (...) {
      if (propria && base.InTransaction()) base.Rollback();
      throw;
    }
    permiteFechar = true;
    FechandoPedido = false;
  } else {
    // When the minimum holds and the user is not leaving, the header is stored and put straight
    // back in edit state, so the caller finds the order editable as before. On exit this is left
    // out and the closing path handles the pending changes.
    if (Editando() && !sair) {
      Grava();
      Altera();
    }
    permiteFechar = true;
  }
  exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(ui::Component*) {
  if (Caixa("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?", ".:: Atenção ::.",
            ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES)
    return;
  if (Apara(Texto(Campo("CODIGO_CLIENTE"))).empty()) {
    Caixa("É necessário informar o cliente para poder atualizar a Situação !!", ".:: Advertência ::.",
          ui::MB_ICONWARNING | ui::MB_OK);
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    return;
  }
  // Asks again when the history was already synchronised for this client. Answering no does not
  // cancel the click: the mark stays set, so the last line rereads the figures without another
  // synchronisation.
  if (vExecutouAtualizacaoLimiteCredCliente &&
      Caixa("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?",
            ".:: Atenção ::.", ui::MB_ICONQUESTION | ui::MB_YESNO) == ui::IDYES)
    vExecutouAtualizacaoLimiteCredCliente = false;
  atualizarCreditoCliente();
}

// --- enabling an order the tax authority could not confirm -----------------------------------

void TF_DigitacaoPedidoDetalhe::GravaOcorrenciaCliente(const std::string& historico, double codigoCliente) {
  // Records the reason in the client's history with the database's date and user. The text is
  // passed as a parameter, so quotes in it cause no trouble. No commit is issued here; the row
  // belongs to whatever transaction the session is in.
  DataModule_Library->Database1.Session().ExecuteWith(
      "INSERT INTO TALVO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA,\n"
      "  TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO)\n"
      "VALUES (TALVO_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, 'O', 0, :HISTORICO, SYSDATE, USER)",
      {{"CLIENTE", db::Value(codigoCliente)}, {"HISTORICO", db::Value(historico)}});
}

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(ui::Component*) {
  const std::string situacao = Texto(Campo("SITUACAO_SINTEGRA"));
  // Orders in these three situations are turned away before any permission or login is asked for.
  // "F" is the value this method writes itself, so an order enabled once is not enabled a second
  // time.
  if (situacao == "B" || situacao == "H" || situacao == "F") {
    ui::MessageDlg("Não é possivel Habilitar o pedido por que o pedido esta com a situação: " +
                       txtSituacaoConsultaSefaz->Caption(),
                   ui::mtWarning, ui::mbOK);
    return;
  }
  auto permissao = [](const std::string& usuario) {
    const db::Value v = Escalar(
                                          "SELECT /*PRG#270*/ NVL(LIBERA_PEDIDO_SEM_SINTEGRA, 0) FROM TALVO_RH.FUNCIONARIO"
                                          " WHERE USERNAME = :USUARIO",
                                          {{"USUARIO", db::Value(usuario)}});
    return Numero(v) == 1;
  };
  if (!permissao(Apara(UsuarioAtual()))) {
    ui::MessageDlg("Usuário sem permissão para Habilitar o Pedido", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  auto* login = ui::Form::Create<TF_Login_Confirmacao>(this);
  // Frees the login window on each way out: the quiet return when nobody confirmed, an abort, and
  // the normal end.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } liberaLogin{login};
  try {
    login->ShowModal();
    if (!login->conectou) return;
    // The confirming user must hold the permission too, not only a valid login.
    if (!permissao(Apara(login->current_user))) {
      ui::MessageDlg("Usuário sem permissão para Habilitar o Pedido", ui::mtWarning, ui::mbOK);
      ui::Abort();
    }
    F_MotivoSintegra = ui::Form::Create<TF_MotivoSintegra>(this);
    // The global pointer is emptied before the window is freed, so no other code can reach it
    // while it is being destroyed. The reason text has to be read from its memo before this object
    // goes out of scope.
    struct LiberaMotivo {
      ~LiberaMotivo() {
        ui::Form* f = F_MotivoSintegra;
        F_MotivoSintegra = nullptr;
        ui::Free(f);
      }
    } liberaMotivo;
    F_MotivoSintegra->ShowModal();
    if (F_MotivoSintegra->ok) {
      txtSituacaoConsultaSefaz->SetCaption("HABILITADO PELO USUÁRIO");
      if (!Editando()) MainTable->Edit();
      MainTable->FieldByName("SITUACAO_SINTEGRA").SetAsString("F");
      GravaOcorrenciaCliente(F_MotivoSintegra->Memo1->Text(), Numero(Campo("CODIGO_CLIENTE")));
      btnHabilitaPedido->SetEnabled(false);
    }
  } catch (const ui::EAbort&) {
    // An abort has already been explained to the user and goes on unchanged. Other errors are
    // shown here and then turned into an abort, so that the saving below is not reached after a
    // failure.
    throw;
  } catch (...) {
    ui::HandleException(this, std::current_exception());
    ui::Abort();
  }
  // Also reached when the reason window was left without ok; the header is then stored without the
  // new situation. Storing and returning to edit state leaves the order as editable as it was.
  Grava();
  Altera();
}

// --- items ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(ui::Component*) { AbreDetalheItem(true); }

void TF_DigitacaoPedidoDetalhe::B_AlteraClick(ui::Component*) { AbreDetalheItem(false); }

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(ui::Component*) {
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) {
    realiza_consulta = 1;
    return;
  }
  realiza_consulta = 0;
  if (!B_Exclui->Enabled()) return;
  // The handler is taken off the button while the deletion runs, so a second click during the
  // question or the database work cannot start another one. The guard puts it back and reloads the
  // items on every exit from here, including a "no" and an error, which is why the reload must not
  // throw.
  auto handler = std::exchange(B_Exclui->OnClick, nullptr);
  struct Volta {
    TF_DigitacaoPedidoDetalhe& f;
    ui::NotifyEvent h;
    ~Volta() {
      f.B_Exclui->OnClick = std::move(h);
      f.ReabreItensAvisando();
    }
  } volta{*this, std::move(handler)};
  // The header is stored first, on its own; then the item's export and
  // network rows and the item itself go in one transaction of their own.
  if (Editando()) {
    Grava();
    Altera();
  }
  if (ui::MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Key, value and product are read now because after Delete the current row is another one or
  // none. The value is needed at the end to correct the order's total.
  const db::Value item = Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
  const double valorItem = Numero(Q_Item_Pedido.FieldByName("VALOR_TOTAL").Value());
  old_sequencial_produto = Numero(Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value());
  db::Database* base = Q_Item_Pedido.GetDatabase();
  const bool propria = !base->InTransaction();
  if (propria) base->StartTransaction();
  try {
    base->Session().ExecuteWith(
        "delete                    \n"
        "  from talvo_ven.item_pedido_exportacao  \n"
        " where sequencial_item_pedido = :sequencial_item_pedido ",
        {{"sequencial_item_pedido", item}});
    base->Session().ExecuteWith(
        "DELETE FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO",
        {{"SEQUENCIAL_ITEM_PEDIDO", item}});
    // Delete acts on the cached rows alone; ApplyUpdates is what sends the statement. The two
    // dependent tables are emptied first, so no row there still refers to the item when it goes.
    // On failure CancelUpdates restores the item in the cache, and the guard's reload then shows
    // what is really stored.
    Q_Item_Pedido.Delete();
    Q_Item_Pedido.ApplyUpdates();
    if (propria) base->Commit();
  } catch (...) {
    if (propria && base->InTransaction()) base->Rollback();
    Q_Item_Pedido.CancelUpdates();
    throw;
  }
  Q_Item_Pedido.CommitUpdates();
  // The running total follows the deletion only once it is stored.
  if (Editando()) MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(Numero(Campo("VALOR_TOTAL")) - valorItem);
  HabilitaCondicaoPagamento();
  // Deleting an item alters what the client owes, so the mark is cleared to let the refresh
  // synchronise the history once more before it reads the figures.
  vExecutouAtualizacaoLimiteCredCliente = false;
  atualizarCreditoCliente();
}

// --- item rows and the credit request button ---------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert(db::DataSet&) {
  // Both checks run before the new row exists, and the abort prevents it from being created, so
  // there is nothing to undo. The second applies to orders with a quantity negotiated for the
  // whole mix, where a planned quantity of 0 or less is refused.
  if (Texto(Campo("SITUACAO_SINTEGRA")) == "B") {
    ui::MessageDlg("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (lista_ && lista_->vExibirQtdeNegociadaMixProduto && Numero(Campo("QUANTIDADE_PREVISTA")) <= 0) {
    ui::MessageDlg("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade Negociada por Pedido "
                   "(Mix de Produtos) e não foi informado a Quantidade Prevista!",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

// Gives the new item its key and defaults. The key is drawn from the sequence at this moment, so
// an item that is cancelled leaves a gap in the numbers. The order's key is copied from the
// header, which must therefore already have one.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(db::DataSet& d) {
  d.FieldByName("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(ProximaSequencia("talvo_ven.SQ_ITEM_PEDIDO"));
  d.FieldByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  d.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
  for (const char* c : {"DESCONTO", "PRECO_CUSTO", "DESATIVAR_CONTRATO"}) d.FieldByName(c).SetAsInteger(0);
  const bool manual = (lista_ && lista_->ProcessoSimplificadoExpedicaoManual) || pnlNotaDevolucao->Visible();
  d.FieldByName("MODO_EMBARQUE").SetAsString(manual ? "B" : "L");
  // The billing configuration of the new row, read once for it and for the
  // item buttons of the scroll that follows (which ends the step).
  LeConfiguracaoDoPasso({"CALCULO_FATURAMENTO", "FORMA_FATURAMENTO"});
  try {
    d.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")
        .SetAsInteger(Texto(ConfiguracaoItem("CALCULO_FATURAMENTO")) == "METODO_J" ? 1 : 0);
    // The credit figures as they stand now: those the last item save read
    // after its write, when they are over this header's client and terms.
    const bool recemLido = std::exchange(creditoLidoAposGravacao_, false) && CreditoAbertoParaCabecalho();
    // The figures are read again unless the last item save left recent ones that still match the
    // header. That save's mark is consumed even if the match fails, because it is taken before the
    // comparison, so the figures are reused for one insertion at most. Without a client row the
    // credit query stays closed.
    if (!recemLido) {
      Q_Credito_Cliente.Close();
      if (Q_Cliente.Active() && !Q_Cliente.IsEmpty()) AbreCreditoCliente();
    }
  } catch (...) {
    // Normally the scroll after the insertion ends the configuration step. If an error prevents
    // that scroll, the step is ended here, so the values read for this row are not used by a later
    // one.
    EncerraConfiguracaoDoPasso();
    throw;
  }
}

// The row exists when the company has parameters and the database user has an entry in the
// permission table; without it the button is hidden. Otherwise the company's switch decides
// whether it shows and the user's right whether it can be clicked, with a hint that explains a
// disabled one. While the order has no number the row is read at each call. As visibility affects
// the panel's height, ajustarPainelSituacaoCliente has to follow.
void TF_DigitacaoPedidoDetalhe::ValidaBotaoSolicitaCredito() {
  // The parameter and the user's right do not change while the order is open:
  // read once for the order and its company.
  const db::Value pedido = Campo("SEQUENCIAL_PEDIDO"), empresa = Campo("CODIGO_EMPRESA");
  if (!permissaoCredito_ || pedido.IsNull() || permissaoCredito_->pedido != pedido ||
      permissaoCredito_->empresa != empresa) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG#270*/ NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) ATIVAR_CONTROLE_ANALI_CREDITO,\n"
        "  NVL(AC.SOLICITAR_CREDITO, 0) SOLICITAR_CREDITO\n"
        "  FROM TALVO_VEN.PARAMETROS P, TALVO_VEN.PERMISSAO_ANALISE_CREDITO AC\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA AND AC.USUARIO = USER");
    q.ParamByName("EMPRESA").SetValue(empresa);
    q.Open();
    PermissaoCredito p{pedido, empresa};
    p.achada = !q.IsEmpty();
    p.ativa = p.achada && q.FieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").AsInteger() == 1;
    p.habilitada = p.achada && q.FieldByName("SOLICITAR_CREDITO").AsInteger() == 1;
    permissaoCredito_ = p;
  }
  if (!permissaoCredito_->achada) {
    B_SolicitaCredito->SetVisible(false);
    return;
  }
  const bool habilitado = permissaoCredito_->habilitada;
  B_SolicitaCredito->SetVisible(permissaoCredito_->ativa);
  B_SolicitaCredito->SetEnabled(habilitado);
  B_SolicitaCredito->SetHint(habilitado ? "Criar Solicitação de Crédito"
                                        : "Você não possui permissão para Solicitar Crédito!");
}
