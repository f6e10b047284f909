// The order detail's tabs and panels that the category, the company's
// parameters and the order itself decide: the delivery place and the
// re-delivery history, freight charged to the client, product cuts, items of
// a return bulletin, the planned mix quantity, the store distribution grid,
// the reserved invoice number, the price index, the discount tab and the
// sales team of the representative.
#include <QColor>
#include <QString>
#include <tuple>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/RotinasPedido.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"

namespace {

using pedido::Numero;
using pedido::Texto;
using pedido::Apara;
using pedido::Escalar;
using pedido::Habilita;

// Creates a button owned by the form but placed on `pai`, so the coordinates are relative to that
// panel or box. Callers set the click handler themselves, and the height is 24 unless another is
// passed.
ui::SpeedButton* Botao(ui::Form& f, QWidget* pai, const char* nome, const char* caption, const char* hint, int x,
                       int y, int largura, int altura = 24) {
  auto* b = new ui::SpeedButton(&f, nome, pai);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->SetBounds(x, y, largura, altura);
  return b;
}

// Creates a label of fixed height 16. Callers keep the returned pointer when the text is filled in
// or the visibility switched later, and drop it for a constant caption.
ui::Label* Rotulo(ui::Form& f, QWidget* pai, const char* nome, const char* caption, int x, int y, int largura = 90) {
  auto* l = new ui::Label(&f, nome, pai);
  l->SetCaption(caption);
  l->SetBounds(x, y, largura, 16);
  return l;
}

// The client's address and its delivery places (place 0: all of them); the place texts only
// when the order goes to another place (LOCAL_ENTREGA 1); a client without places gives one row.
const char* const kLocalEntrega =
    "SELECT /*PRG#270*/\n"
    "  CASE WHEN C.ENDERECO IS NOT NULL THEN 'Endereço: ' || C.ENDERECO || ' ' || NVL(C.NUMERO, '') END\n"
    "    ENDERECO_CLIENTE,\n"
    "  CASE WHEN C.BAIRRO IS NOT NULL THEN 'Bairro: ' || C.BAIRRO END BAIRRO_CLIENTE,\n"
    "  CASE WHEN C.CIDADE IS NOT NULL THEN 'Cidade: ' || C.CIDADE END CIDADE_CLIENTE,\n"
    "  CASE WHEN C.CEP IS NOT NULL THEN 'Cep: ' || C.CEP END CEP_CLIENTE,\n"
    "  CASE WHEN C.UF IS NOT NULL THEN 'UF: ' || C.UF END UF_CLIENTE,\n"
    "  L.SEQUENCIAL_LOCAL_ENTREGA,\n"
    "  CASE WHEN :LOCAL_ENTREGA = 1 AND L.ENDERECO IS NOT NULL THEN 'Endereço: ' || L.ENDERECO || ' ' ||\n"
    "    NVL(L.NUMERO, '') END ENDERECO_LOCAL_ENTREGA,\n"
    "  CASE WHEN :LOCAL_ENTREGA = 1 AND L.BAIRRO IS NOT NULL THEN 'Bairro: ' || L.BAIRRO END BAIRRO_LOCAL_ENTREGA,\n"
    "  CASE WHEN :LOCAL_ENTREGA = 1 AND L.CIDADE IS NOT NULL THEN 'Cidade: ' || L.CIDADE END CIDADE_LOCAL_ENTREGA,\n"
    "  CASE WHEN :LOCAL_ENTREGA = 1 AND L.CEP IS NOT NULL THEN 'Cep: ' || L.CEP END CEP_LOCAL_ENTREGA,\n"
    "  CASE WHEN :LOCAL_ENTREGA = 1 AND L.UF IS NOT NULL THEN 'UF: ' || L.UF END UF_LOCAL_ENTREGA,\n"
    "  TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(C.CODIGO_CLIENTE, L.SEQUENCIAL_LOCAL_ENTREGA)\n"
    "    DESCRICAO_LOCAL_ENTREGA\n"
    "  FROM TALVO_FIN.CLIENTE C\n"
    "  LEFT JOIN TALVO_FIN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "   AND (:SEQUENCIAL_LOCAL_ENTREGA = 0 OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)\n"
    " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    " ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA";

// The reason as code " - " description; a bulletin typed without a coded reason shows its text.
const char* const kHistoricoReentrega =
    "SELECT /*PRG#270*/ C.SEQUENCIAL_ROMANEIO SEQUENCIAL_ROMANEIO_REENTREGA, B.ID_BOLETIM_OCORRENCIA_DEV,\n"
    "  CASE WHEN M.CODIGO_MOTIVO_DEVOLUCAO_VENDA IS NULL THEN B.MOTIVO\n"
    "       ELSE M.CODIGO_MOTIVO_DEVOLUCAO_VENDA || ' - ' || M.DESCRICAO END MOTIVO,\n"
    "  B.OBSERVACAO, C.USUARIO, C.DATA\n"
    "  FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B\n"
    "  JOIN TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS C ON C.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
    "   AND C.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
    "    ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n"
    " WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND B.OPERACAO = 'R'\n"
    " ORDER BY C.DATA DESC, B.ID_BOLETIM_OCORRENCIA_DEV DESC";


}  // namespace

// --- layout -----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::MontaEntrega() {
  // Without the data module the queries get a null database, so the controls can still be laid
  // out; the queries need a real one before they are opened.
  db::Database* base = DataModule_Library ? &DataModule_Library->Database1 : nullptr;
  // Q_ItemDistribuicaoRede gets its database and name with the other two, but no SQL text in this
  // method.
  for (db::Query* q : {&Q_LocalEntrega, &Q_HistoricoReentrega, &Q_ItemDistribuicaoRede}) q->SetDatabase(base);
  Q_LocalEntrega.Name = "Q_LocalEntrega";
  Q_LocalEntrega.SQL().SetText(kLocalEntrega);
  Q_HistoricoReentrega.Name = "Q_HistoricoReentrega";
  Q_HistoricoReentrega.SQL().SetText(kHistoricoReentrega);
  Q_ItemDistribuicaoRede.Name = "Q_ItemDistribuicaoRede";

  PgC_LocalEntrega = new ui::PageControl(this, "PgC_LocalEntrega", Tab_LocalEntrega);
  PgC_LocalEntrega->SetBounds(8, 186, 1052, 150);
  TbS_Local = new ui::TabSheet(this, "TbS_Local", PgC_LocalEntrega);
  TbS_Local->SetCaption("Local");
  TbS_HistoricoReentrega = new ui::TabSheet(this, "TbS_HistoricoReentrega", PgC_LocalEntrega);
  TbS_HistoricoReentrega->SetCaption("Histórico Reentrega");
  // The client's own address on the left; the boxes, the place list and the place on the right.
  int y = 8;
  // Each pair ties the member that will hold the label to its component name, and the loop writes
  // the new label through that pointer. The first entry spells out std::pair because the element
  // type is deduced from it; the plain braces after it convert to that type. The labels are 18
  // pixels apart, at y = 8, 26, 44, 62 and 80, and start empty.
  for (auto [destino, nome] : {std::pair{&lbEnderecoCliente, "lbEnderecoCliente"}, {&lbBairroCliente, "lbBairroCliente"},
                               {&lbCidadeCliente, "lbCidadeCliente"}, {&lbCepCliente, "lbCepCliente"},
                               {&lbUfCliente, "lbUfCliente"}}) {
    *destino = Rotulo(*this, TbS_Local, nome, "", 8, y, 330);
    y += 18;
  }
  check_enderecoprincipal = new ui::CheckBox(this, "check_enderecoprincipal", TbS_Local);
  check_enderecoprincipal->SetCaption("Endereço Principal");
  check_enderecoprincipal->SetBounds(350, 8, 150, 18);
  check_outro = new ui::CheckBox(this, "check_outro", TbS_Local);
  check_outro->SetCaption("Outro");
  check_outro->SetBounds(510, 8, 80, 18);
  Rotulo(*this, TbS_Local, "lbLocalEntrega", "Local de Entrega", 350, 36, 110);
  DBLookupComboBox2 = new ui::DBLookupComboBox(this, "DBLookupComboBox2", TbS_Local);
  DBLookupComboBox2->SetBounds(462, 32, 400, 22);
  lb_bairro_local_entrega = Rotulo(*this, TbS_Local, "lb_bairro_local_entrega", "", 462, 62, 260);
  lb_cidade_local_entrega = Rotulo(*this, TbS_Local, "lb_cidade_local_entrega", "", 730, 62, 300);
  lb_cep_local_entrega = Rotulo(*this, TbS_Local, "lb_cep_local_entrega", "", 462, 82, 260);
  lb_uf_local_entrega = Rotulo(*this, TbS_Local, "lb_uf_local_entrega", "", 730, 82, 300);
  grdHistoricoReentrega = new ui::GridTableView(this, "grdHistoricoReentrega", TbS_HistoricoReentrega);
  grdHistoricoReentrega->SetAlign(ui::Align::Client);
  for (auto [campo, caption, largura] :
       {std::tuple{"SEQUENCIAL_ROMANEIO_REENTREGA", "Romaneio", 90},
        std::tuple{"ID_BOLETIM_OCORRENCIA_DEV", "Boletim Ocorrência", 120}, std::tuple{"MOTIVO", "Motivo", 260},
        std::tuple{"OBSERVACAO", "Observação", 300}, std::tuple{"USUARIO", "Usuário", 120},
        std::tuple{"DATA", "Data", 130}}) {
    // The component name is the grid's name plus the field's, for example
    // grdHistoricoReentregaMOTIVO. The field names must match the column aliases in
    // kHistoricoReentrega, so a renamed alias has to be changed here too.
    auto* c = new ui::GridColumn(this, std::string("grdHistoricoReentrega") + campo, grdHistoricoReentrega, campo);
    c->SetCaption(caption);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
  grdHistoricoReentrega->SetDataSource(&DS_HistoricoReentrega);

  // Freight charged to the client.
  db::DataSource* ds = lista_ ? &lista_->DS_MainTable : nullptr;
  chkCobrarFrete = new ui::DBCheckBox(this, "chkCobrarFrete", TabFretes);
  chkCobrarFrete->SetCaption("Cobrar Frete do Cliente");
  chkCobrarFrete->SetBounds(8, 10, 180, 18);
  // The binding depends on lista_, which owns the order's data source. With no list the box and
  // the freight edit are still created, just unbound, so later code can use the pointers either
  // way.
  if (ds) chkCobrarFrete->SetField(ui::BindField(ds, "COBRAR_FRETE_VENDA"));
  lbValorFrete = Rotulo(*this, TabFretes, "lbValorFrete", "Valor Frete", 8, 40, 100);
  dbValorFrete = new ui::DBEdit(this, "dbValorFrete", TabFretes);
  dbValorFrete->SetBounds(110, 37, 100, 22);
  if (ds) dbValorFrete->SetField(ui::BindField(ds, "VALOR_FRETE"));
}

// Builds the controls whose visibility the Configura routines decide later. It has to run before
// them, because they use the buttons, menu items and group boxes without checking the pointers.
void TF_DigitacaoPedidoDetalhe::MontaExtras() {
  db::DataSource* ds = lista_ ? &lista_->DS_MainTable : nullptr;
  btnListaCortesProdutos = Botao(*this, pnlItens, "btnListaCortesProdutos", "Lista de Cortes",
                                 "Lista de Cortes de Produtos", 260, 3, 110);
  btnCortarProdutoPedido = Botao(*this, pnlItens, "btnCortarProdutoPedido", "Cortar Produto",
                                 "Cortar Produto do Pedido", 374, 3, 110);
  mnuListaCortes = new ui::MenuItem(this, "mnuListaCortes");
  mnuListaCortes->SetCaption("Lista de Cortes de Produtos");
  mnuCortarProduto = new ui::MenuItem(this, "mnuCortarProduto");
  mnuCortarProduto->SetCaption("Cortar Produto");
  mnuAdicionaItensBO = new ui::MenuItem(this, "mnuAdicionaItensBO");
  mnuAdicionaItensBO->SetCaption("Incluir Produto do Boletim Ocorrência");
  mnuBoletimOcorrencia = new ui::MenuItem(this, "mnuBoletimOcorrencia");
  mnuBoletimOcorrencia->SetCaption("Incluir Produto Composição");
  // The item menu: entries 5-6 the cuts, 8-9 the return bulletin (4 and 7 separate them).
  auto* separador1 = new ui::MenuItem(this, "N_Cortes");
  separador1->SetCaption("-");
  auto* separador2 = new ui::MenuItem(this, "N_Boletim");
  separador2->SetCaption("-");
  // Add appends in list order, so this sequence gives the entries their positions in PopupMenu2.
  // Inserting an item in the middle shifts the ones after it.
  for (ui::MenuItem* m : {separador1, mnuListaCortes, mnuCortarProduto, separador2, mnuAdicionaItensBO,
                          mnuBoletimOcorrencia})
    PopupMenu2->Add(m);
  // The menu entries press the buttons instead of repeating their work, so whatever handler the
  // button has serves both. ConfiguraCortes therefore shows and hides each button together with
  // its entry.
  mnuListaCortes->OnClick = [this](ui::Component*) { btnListaCortesProdutos->Click(); };
  mnuCortarProduto->OnClick = [this](ui::Component*) { btnCortarProdutoPedido->Click(); };

  gbAdicionaItensBO = new ui::GroupBox(this, "gbAdicionaItensBO", pnlItens);
  gbAdicionaItensBO->SetCaption("");
  gbAdicionaItensBO->SetBounds(490, 0, 250, 30);
  B_AdicionaItens = Botao(*this, gbAdicionaItensBO, "B_AdicionaItens", "Inclui do Boletim",
                          "Inclui Produto do Boletim de Ocorrência", 4, 3, 130);
  B_AdicionaItens->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick);
  // ConfiguraRefaturamento switches this entry's visibility but disables just the button, for
  // instance on an invoiced order. The entry can then still be chosen, so the button's state is
  // checked here before it is pressed.
  mnuAdicionaItensBO->OnClick = [this](ui::Component*) {
    if (B_AdicionaItens->Enabled()) B_AdicionaItens->Click();
  };

  gbQtdeNegociadaMixProduto = new ui::GroupBox(this, "gbQtdeNegociadaMixProduto", pnlItens);
  gbQtdeNegociadaMixProduto->SetCaption("Quantidade Negociada Por Pedido (Mix de Produtos)");
  gbQtdeNegociadaMixProduto->SetBounds(744, 0, 430, 46);
  Rotulo(*this, gbQtdeNegociadaMixProduto, "lbQuantidadePrevista", "Quantidade Prevista", 6, 23, 110);
  edtQuantidadePrevista = new ui::DBEdit(this, "edtQuantidadePrevista", gbQtdeNegociadaMixProduto);
  edtQuantidadePrevista->SetBounds(118, 20, 80, 22);
  if (ds) edtQuantidadePrevista->SetField(ui::BindField(ds, "QUANTIDADE_PREVISTA"));
  // What is left of the planned quantity once the items' quantities are counted.
  Rotulo(*this, gbQtdeNegociadaMixProduto, "lbRestante", "Restante", 204, 23, 56);
  // A local pointer is enough because nothing changes this edit after it is built: it is
  // read-only, disabled and follows its bound field.
  auto* restante = new ui::DBEdit(this, "edtRestante", gbQtdeNegociadaMixProduto);
  restante->SetBounds(262, 20, 70, 22);
  restante->SetReadOnly(true);
  pedido::Habilita(restante, false);
  if (ds) restante->SetField(ui::BindField(ds, "RESTANTE_MIX_PRODUTO"));
  btnCalcular = Botao(*this, gbQtdeNegociadaMixProduto, "btnCalcular", "&Calcular",
                         "Calcula Preço Mínimo para os itens do pedido", 338, 19, 84);

  // The loading order sits on a panel of its own, so its label and edit can be shown, hidden or
  // moved as one.
  pnlOrdem = new ui::Panel(this, "pnlOrdem", Tab_LocalEntrega);
  pnlOrdem->SetBevelOuter(ui::BevelKind::None);
  pnlOrdem->SetBounds(250, 8, 300, 26);
  Rotulo(*this, pnlOrdem, "lbOrdemCarregamento", "Ordem Carregamento", 0, 5, 130);
  auto* ordem = new ui::DBEdit(this, "dbOrdemCarregamento", pnlOrdem);
  ordem->SetBounds(132, 2, 60, 22);
  if (ds) ordem->SetField(ui::BindField(ds, "ORDEM_CARREGAMENTO"));

  MontaDistribuicao();
}

// --- routines of the show -----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ConfiguraAbasCategoria() {
  // The query is closed first so that Open runs it again with the current category; the row of a
  // previously shown order or category must not decide the tabs.
  Q_Categoria.Close();
  Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
  Q_Categoria.Open();
  // Without a category row the order has no export tab (and loses its port), whatever its client.
  const std::string subOperacao = Q_Categoria.IsEmpty() ? "" : Texto(Q_Categoria.FieldByName("SUB_OPERACAO").Value());
  // The client's state as the show read it: a new order shows the tab by its category alone.
  const bool exportacao = !Q_Categoria.IsEmpty() && (subOperacao == "EXP" || vUf_Cliente == "EX");
  Tab_Exp->SetTabVisible(exportacao);
  // The field is cleared only while the row is being edited and only if it holds a value. Merely
  // viewing an order therefore changes nothing, and an already empty field does not mark the row
  // as modified.
  if (!exportacao && Editando() && !Campo("SEQUENCIAL_PORTO").IsNull())
    MainTable->FieldByName("SEQUENCIAL_PORTO").Clear();
  const bool remessa = !Q_Categoria.IsEmpty() && Numero(Q_Categoria.FieldByName("GERAR_NOTA_REMESSA").Value()) == 1;
  tabRemessaContaOrdem->SetTabVisible(remessa);
  if (!remessa) {
    if (Editando() && !Campo("CODIGO_CLIENTE_REMESSA").IsNull())
      MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").Clear();
    if (lista_) {
      db::Query& obs = lista_->Q_Observacoes;
      // The observations are a separate dataset with its own state, so Editando() is not used
      // here. The field is touched only if the query is open, has the column, is in edit or insert
      // and holds more than blanks.
      if (obs.Active() && obs.FindField("OBSERVACAO_NOTA_REMESSA") &&
          (obs.State() == db::DataSetState::Edit || obs.State() == db::DataSetState::Insert) &&
          !Apara(Texto(obs.FieldByName("OBSERVACAO_NOTA_REMESSA").Value())).empty())
        obs.FieldByName("OBSERVACAO_NOTA_REMESSA").Clear();
    }
    // Without a remittance note there is no remittance client to warn about, so the panel is
    // hidden and the lookup below is skipped.
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
    return;
  }
  const db::Value remessaCliente = Campo("CODIGO_CLIENTE_REMESSA");
  // The null test comes first and short-circuits, so the count is queried only when a remittance
  // client is set. One matching block-history row is enough to show the panel.
  tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(
      !remessaCliente.IsNull() &&
      Numero(Escalar("SELECT COUNT(*) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C"
                     " AND TIPO_MOTIVO = 7",
                     {{"C", remessaCliente}})) > 0);
}

// Brings the delivery controls in line with the order. A null SEQUENCIAL_LOCAL_ENTREGA means the
// client's main address; a value in it means another place. That one test drives the boxes, the
// button, the place list and the labels.
void TF_DigitacaoPedidoDetalhe::CarregaLocalEntrega() {
  const bool outro = !Campo("SEQUENCIAL_LOCAL_ENTREGA").IsNull();
  {
    // The boxes show the stored choice; their handlers would change the row.
    carregandoLocal_ = true;
    // The destructor lowers the flag when the block ends, even if SetChecked throws. Were the flag
    // left up, the box handlers would go on ignoring the user's clicks.
    struct Fim {
      bool& f;
      ~Fim() { f = false; }
    } fim{carregandoLocal_};
    check_enderecoprincipal->SetChecked(!outro);
    check_outro->SetChecked(outro);
  }
  // Just the ticked box stays enabled. To switch, the user unticks it, and its handler takes over
  // from there.
  check_enderecoprincipal->SetEnabled(!outro);
  check_outro->SetEnabled(outro);
  B_Local_Entrega->SetEnabled(outro);
  // The list is reopened before its enabled state and the labels are set, because the ItemIndex
  // test below depends on the rows just loaded.
  ReabreLocalEntrega(0, outro ? 1 : 0);
  DBLookupComboBox2->SetEnabled(outro && Editando());
  // The labels show the chosen place; the main address shows none.
  if (outro && DBLookupComboBox2->ItemIndex() >= 0)
    PreencheRotulosLocal();
  else
    LimpaRotulosLocal();
}

// Shows the reserved-number panel if the order's category uses reserved invoice numbers. For
// companies with another country code the method returns at once and leaves the panel's visibility
// as it was.
void TF_DigitacaoPedidoDetalhe::ExibeNumeroReservado() {
  if (Numero(ConfiguracaoItem("CODIGO_PAIS_EMPRESA")) != 5860) return;
  const db::Value usa = BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "UTILIZA_NUMERACAO_NF_RESERVADA",
                                   "SEQUENCIAL_CATEGORIA_PEDIDO", Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
  pnlNumeroReservado->SetVisible(Numero(usa) == 1);
}

// Sets vIndiceDolar to the index of the order's price table, as text. With another country code it
// returns early and the previous value stays.
void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
  if (Numero(ConfiguracaoItem("CODIGO_PAIS_EMPRESA")) != 5860) return;
  // The index that the order's table (by its number, of the list's company) names; 0 without one.
  const db::Value empresa =
      lista_ && lista_->Q_Empresa.Active() && !lista_->Q_Empresa.IsEmpty()
          ? lista_->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()
          : Campo("CODIGO_EMPRESA");
  // MIN makes the query return exactly one row: the lowest index if several tables match, or null
  // if none does. The null becomes "0" below, so the variable is not left empty.
  const db::Value indice = Escalar(
      "SELECT /*PRG#270*/ MIN(I.CODIGO_INDICE) FROM TALVO_VEN.TABELA_PRECO P\n"
      "  JOIN TALVO_FIN.INDICE I ON I.CODIGO_INDICE = P.CODIGO_INDICE\n"
      " WHERE P.NUMERO_TABELA = :NUMERO_TABELA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
      {{"NUMERO_TABELA", Campo("NUMERO_TABELA")}, {"CODIGO_EMPRESA", empresa}});
  vIndiceDolar = indice.IsNull() ? "0" : Texto(indice);
}

void TF_DigitacaoPedidoDetalhe::configurarQuantidadeMix() {
  // The planned quantity applies to an original order. One that has a SEQUENCIAL_PEDIDO_ORIGEM
  // hides the box even when the list's option is on.
  const bool mix = lista_ && lista_->vExibirQtdeNegociadaMixProduto && Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
  gbQtdeNegociadaMixProduto->SetVisible(mix);
  // The flag is refreshed only while the box is shown; otherwise it keeps its earlier value. A
  // planned quantity of 0 gives false and 12 gives true.
  if (mix) QuantidadePrevista_OK = Numero(Campo("QUANTIDADE_PREVISTA")) > 0;
  const bool fechado = Numero(Campo("FECHADO")) == 1;
  btnCalcular->SetEnabled(!fechado);
  edtQuantidadePrevista->SetReadOnly(fechado);
  Habilita(edtQuantidadePrevista, !fechado);
  // The same button closes and reopens the order, so its caption names the action the next click
  // will take.
  B_FecharPedido->SetCaption(fechado ? "&Reabrir" : "&Fechar");
}

void TF_DigitacaoPedidoDetalhe::AbreHistoricoReentrega() {
  // The first page is activated and the history hidden before anything is checked. Each early
  // return below then leaves a consistent state, even if the previous order had left the history
  // page in front.
  PgC_LocalEntrega->SetActivePage(TbS_Local);
  TbS_HistoricoReentrega->SetTabVisible(false);
  Q_HistoricoReentrega.Close();
  // The query runs only for an order marked as a re-delivery. For others it stays closed, and so
  // does the tab.
  if (Numero(Campo("REENTREGA")) != 1) return;
  Q_HistoricoReentrega.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  Q_HistoricoReentrega.Open();
  if (Q_HistoricoReentrega.IsEmpty()) return;
  TbS_HistoricoReentrega->SetTabVisible(true);
  grdHistoricoReentrega->SetEnabled(true);
}

// Shows the freight controls when two switches are both on: the company's UTILIZA_FRETE_PEDIDO and
// the user's own VISUALIZA_FRETE_PEDIDO. With 1 and 0 they stay hidden.
void TF_DigitacaoPedidoDetalhe::ConfiguraFrete() {
  // The type is written out because the three pointers have different classes, and a plain braced
  // list could not deduce a common one. Hiding first resets what an earlier order or company had
  // shown.
  for (ui::Control* c : std::initializer_list<ui::Control*>{chkCobrarFrete, lbValorFrete, dbValorFrete})
    c->SetVisible(false);
  const db::Value usa =
      BuscaCampo("TALVO_VEN.PARAMETROS", "UTILIZA_FRETE_PEDIDO", "CODIGO_EMPRESA", Campo("CODIGO_EMPRESA"));
  // USER is the Oracle session's login, so the permission follows the database connection and not
  // a name kept by the program. NVL turns an unset permission into 0.
  const db::Value ve = Escalar("SELECT NVL(VISUALIZA_FRETE_PEDIDO, 0) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = USER", {});
  if (Numero(usa) == 1 && Numero(ve) == 1)
    for (ui::Control* c : std::initializer_list<ui::Control*>{chkCobrarFrete, lbValorFrete, dbValorFrete})
      c->SetVisible(true);
  // The modalities are loaded even when the freight controls are hidden, and before the handler
  // below, which works on the modality chosen in that list.
  CarregaModalidadesFrete();
  // Freight is charged to the client only with modality 0 or 3.
  dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
}

// Product cuts follow the company's CORTE_AUTOMATICO_PEDIDO. The test is against 0, not for 1, so
// a value of 2 turns them on as well.
void TF_DigitacaoPedidoDetalhe::ConfiguraCortes() {
  const db::Value corte =
      BuscaCampo("TALVO_VEN.PARAMETROS", "CORTE_AUTOMATICO_PEDIDO", "CODIGO_EMPRESA", Campo("CODIGO_EMPRESA"));
  const bool cortes = Numero(corte) != 0;
  for (ui::SpeedButton* b : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
    b->SetEnabled(cortes);
    b->SetVisible(cortes);
  }
  mnuListaCortes->Visible = cortes;
  mnuCortarProduto->Visible = cortes;
}

// Prepares the items panel for an order that comes from a return bulletin, marked by the list's
// origem "BO". With any other origin, or without a list, the box, the two menu entries and the
// shipped-quantity column are hidden.
void TF_DigitacaoPedidoDetalhe::ConfiguraRefaturamento(bool editavel) {
  const bool bo = lista_ && lista_->origem == "BO";
  gbAdicionaItensBO->SetVisible(bo);
  mnuAdicionaItensBO->Visible = bo;
  mnuBoletimOcorrencia->Visible = bo;
  // The column has no member pointer and is looked up by its component name, so renaming it or its
  // field in the items grid breaks this line.
  Find<ui::GridColumn>("cxGridItensDBTVQUANTIDADE_EXPEDIDO")->SetVisible(bo);
  // Including items needs all three: the bulletin origin, an editable order and a status other
  // than "Faturado". The comparison is exact, including the case.
  B_AdicionaItens->SetEnabled(bo && editavel && Texto(Campo("SITUACAO_PED")) != "Faturado");
}

// Returns the sales team code when the user and the representative share exactly one, and an empty
// string when there is none or the choice is ambiguous. A representative of 0 drops that filter
// and considers every team of the user that has members.
std::string TF_DigitacaoPedidoDetalhe::buscarEquipeVendaAgente(double representante) {
  db::Query q(&DataModule_Library->Database1);
  // The joins repeat a team for each matching member. DISTINCT folds those rows into one; without
  // it a team with three members would look like three teams to the test below.
  q.SQL().SetText(
      "SELECT /*PRG#270*/ DISTINCT E.CODIGO_EQUIPE_VENDA FROM TALVO_VEN.EQUIPE_VENDA E\n"
      "  JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\n"
      "  JOIN TALVO_VEN.EQUIPE_VENDA_MEMBRO M ON M.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\n"
      " WHERE U.USERNAME = :USUARIO AND (:REPRESENTANTE = 0 OR M.CODIGO_REPRESENTANTE = :REPRESENTANTE)");
  q.ParamByName("USUARIO").SetAsString(UsuarioAtual());
  q.ParamByName("REPRESENTANTE").SetAsFloat(representante);
  q.Open();
  if (q.IsEmpty()) return {};
  const std::string codigo = q.FieldByName("CODIGO_EQUIPE_VENDA").AsString();
  // Moving past the first row tells one code from several. With "A" alone Eof is reached and "A"
  // is returned; with "A" and "B" it is not, and the result is empty.
  q.Next();
  return q.Eof() ? codigo : std::string();
}

// Turns the typed team code into the team's id and description when the user leaves the field.
// Nothing happens outside editing, with a blank code or on an unmodified row, so tabbing through
// the field costs no query.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(ui::Component*) {
  if (!Editando()) return;
  const std::string equipe = Apara(Texto(Campo("CODIGO_EQUIPE_VENDA")));
  if (equipe.empty() || !MainTable->Modified()) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG#270*/ E.ID_EQUIPE_VENDA, E.DESCRICAO FROM TALVO_VEN.EQUIPE_VENDA E\n"
      "  JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\n"
      " WHERE U.USERNAME = :USUARIO AND E.CODIGO_EQUIPE_VENDA = :EQUIPE");
  q.ParamByName("USUARIO").SetAsString(UsuarioAtual());
  q.ParamByName("EQUIPE").SetAsString(equipe);
  q.Open();
  // No row means that the code does not exist or that the user does not belong to that team. The
  // id and description are cleared so that they cannot go on naming the team typed before.
  if (q.IsEmpty()) {
    MainTable->FieldByName("ID_EQUIPE_VENDA").Clear();
    MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").Clear();
    return;
  }
  MainTable->FieldByName("ID_EQUIPE_VENDA").SetValue(q.FieldByName("ID_EQUIPE_VENDA").Value());
  MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").SetValue(q.FieldByName("DESCRICAO").Value());
}

// Proposes the freight modality for a new order. It acts only on insert, so a modality already
// stored in an existing order is not overwritten.
void TF_DigitacaoPedidoDetalhe::BuscaModalidadeFretePadrao() {
  if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
  // The client's own modality first, then the company's default; modalities 3 and 4
  // exist only from the NF-e layout 4 on.
  db::Query q(&DataModule_Library->Database1);
  // The third column, PADRAO, sorts the default ahead of the rest, and the code breaks ties. If
  // neither the client nor the company has a default, each row has PADRAO 0 and the lowest code is
  // proposed. COBRAR_FRETE_VENDA comes from the client only on the row of the client's own
  // modality; on the others it is 0.
  q.SQL().SetText(
      "SELECT /*PRG#270*/ M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO,\n"
      "  CASE WHEN M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE THEN 1\n"
      "       WHEN M.CODIGO_MODALIDADE_FRETE = P.FRETE_PADRAO THEN 1 ELSE 0 END PADRAO,\n"
      "  CASE WHEN M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE THEN NVL(C.COBRAR_FRETE_VENDA, 0)\n"
      "       ELSE 0 END COBRAR_FRETE_VENDA\n"
      "  FROM TALVO_FIS.MODALIDADE_FRETE_NFE M\n"
      "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CLIENTE\n"
      "  LEFT JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA\n"
      " WHERE M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4) OR SUBSTR(NVL(P.VERSAO_XML_NFE, '0'), 1, 1) >= '4'\n"
      " ORDER BY 3 DESC, 1");
  q.ParamByName("CLIENTE").SetValue(Campo("CODIGO_CLIENTE"));
  q.ParamByName("EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
  q.Open();
  if (q.IsEmpty()) return;
  // The modality is written before ConfiguraFrete runs, because that method ends with the
  // modality's close-up handler, which must work on the new value. Only then is the charge box's
  // enabled state read.
  MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetValue(q.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
  ConfiguraFrete();
  if (chkCobrarFrete->Enabled())
    MainTable->FieldByName("COBRAR_FRETE_VENDA").SetAsInteger(
        Numero(q.FieldByName("COBRAR_FRETE_VENDA").Value()) == 1 ? 1 : 0);
  // The change handler is called directly, so the controls that depend on the charge box are
  // updated even if its value was not written above.
  cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}
