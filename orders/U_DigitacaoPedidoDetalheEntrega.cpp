// Where and how an order's goods leave: the delivery boxes and the place
// lookup, the port of an export, the client of a shipment on the buyer's
// behalf, the open return invoice an order bills again, and the freight
// modality with its charge box.
#include <QColor>
#include <cmath>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "orders/U_HistoricoTransacaoPagamento.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::Escalar;
using pedido::Numero;
using pedido::Texto;

// The caller sets OnClick itself and may replace the "Pesquisar" hint, as btnSituacaoPagamento
// does. The size is fixed at 24 by 22, so whatever follows on the same row has to start at least
// 24 to the right of x.
ui::SpeedButton* Botao(ui::Form& f, QWidget* pai, const char* nome, int x, int y) {
  auto* b = new ui::SpeedButton(&f, nome, pai);
  b->SetCaption("...");
  b->SetHint("Pesquisar");
  b->SetBounds(x, y, 24, 22);
  return b;
}

ui::Label* Rotulo(ui::Form& f, QWidget* pai, const char* nome, const char* caption, int x, int y, int largura) {
  auto* l = new ui::Label(&f, nome, pai);
  l->SetCaption(caption);
  l->SetBounds(x, y, largura, 16);
  return l;
}

// Focus is a convenience here: a null control, one that cannot take focus, or an exception while
// focusing is ignored, so the lookup or message that follows still runs.
void Foca(ui::Control* c) {
  try {
    if (c && c->CanFocus()) c->SetFocus();
  } catch (...) {
  }
}

// A code as a whole number for a lookup's text (0 when it is none).
std::string Inteiro(const db::Value& v) {
  // The result is joined straight into SQL text by the lookups, so it has to be a numeral in every
  // case; "0" keeps the statement well formed when the field is empty.
  if (v.IsNull()) return "0";
  try {
    // The fraction is cut rather than rounded, so 12.7 becomes "12". A value that cannot be read
    // as a number throws and ends in the handler below.
    return db::FormatFloat("0", std::trunc(v.AsFloat()));
  } catch (const std::exception&) {
    return "0";
  }
}

// Shared entry to the lookup dialog. Callers treat a null result as nothing chosen and return
// before they touch the order.
db::Value Pesquisa(ui::Application* app, const std::string& sql, int resultado, int campo, int operador) {
  return PesquisaGlobal5(app).Open(sql, resultado, campo, operador, pgWordSearch, "");
}

// The lookup dialog's operators (its list: "Iniciado", "Finalizado", "Contendo", ...).
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

// A client whose link to the representative is not deleted.
const char* const kClienteRemessa =
    "SELECT /*PRG#270*/ E.NOME FROM TALVO_FIN.CLIENTE C\n"
    "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "  JOIN TALVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
    "   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL";

// An open return of the order's client whose category asks for an occurrence bulletin.
const char* const kNotaDevolucao =
    "SELECT /*PRG#270*/ N.NOTA_ENTRADA, N.SERIE FROM TALVO_MAT.NOTA_ENTRADA N\n"
    "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(N.SITUACAO, ' ') NOT IN ('F', 'C')\n"
    "   AND CN.SOLICITAR_BOLETIM_OCORRENCIA = 1 AND N.CODIGO_CLIENTE = :CLIENTE";

}  // namespace

// --- layout -----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::MontaEntregaExportacao() {
  // Without lista_ there is no data source; liga then skips the binding and the controls are still
  // created and wired, just not tied to a field.
  db::DataSource* ds = lista_ ? &lista_->DS_MainTable : nullptr;
  auto liga = [&](auto* controle, const char* campo) {
    if (ds) controle->SetField(ui::BindField(ds, campo));
  };
  // Builds a key handler that makes F3 act as a click on the lookup button. The button pointer and
  // the flag are captured by value because the handler runs long after this method has returned.
  // With mesmoDesabilitado true the click is sent even while the button is disabled, which only
  // DBEdit15 asks for.
  auto f3 = [](ui::SpeedButton* botao, bool mesmoDesabilitado) {
    return [botao, mesmoDesabilitado](ui::Component*, int& tecla, int) {
      if (tecla == Qt::Key_F3 && (mesmoDesabilitado || botao->Enabled())) botao->Click();
    };
  };

  // Port of origin of an export.
  b_porto = Botao(*this, Tab_Exp, "b_porto", 194, 10);
  txtPorto = new ui::DBText(this, "txtPorto", Tab_Exp);
  txtPorto->SetBounds(224, 13, 420, 16);
  txtPorto->SetFontColor(QColor(0, 0, 128));
  liga(txtPorto, "DESCRICAO_PORTO");
  // The button and the edit box share one path: the click handler stores the chosen key and then
  // calls the exit handler, which loads the description. The shipment client and the return
  // invoice below are wired the same way.
  b_porto->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::b_portoClick);
  DBEdit14->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit14Exit);
  DBEdit14->OnKeyDown = f3(b_porto, false);

  // Client of the shipment invoice, below its taxpayer panel.
  Rotulo(*this, tabRemessaContaOrdem, "lbClienteRemessa", "Cliente Nota Remessa", 8, 45, 130);
  DBEdit15 = new ui::DBEdit(this, "DBEdit15", tabRemessaContaOrdem);
  DBEdit15->SetBounds(140, 42, 80, 22);
  liga(DBEdit15, "CODIGO_CLIENTE_REMESSA");
  SpeedButton4 = Botao(*this, tabRemessaContaOrdem, "SpeedButton4", 224, 42);
  txtClienteRemessa = new ui::DBText(this, "txtClienteRemessa", tabRemessaContaOrdem);
  txtClienteRemessa->SetBounds(254, 45, 420, 16);
  txtClienteRemessa->SetFontColor(QColor(0, 0, 128));
  liga(txtClienteRemessa, "RAZAO_CLIENTE_REMESSA");
  SpeedButton4->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::SpeedButton4Click);
  DBEdit15->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit15Exit);
  DBEdit15->OnKeyDown = f3(SpeedButton4, true);

  // The return invoice beside its key.
  pnlNotaDevolucao->SetBounds(pnlNotaDevolucao->Left(), pnlNotaDevolucao->Top(), 430, 24);
  b_nota_dev = Botao(*this, pnlNotaDevolucao, "b_nota_dev", 236, 1);
  txtNotaDevolucao = new ui::DBText(this, "txtNotaDevolucao", pnlNotaDevolucao);
  // The text ends at 266 + 160 = 426, inside the 430 the panel was just widened to; a wider text
  // needs a wider panel too.
  txtNotaDevolucao->SetBounds(266, 4, 160, 16);
  txtNotaDevolucao->SetFontColor(QColor(0, 0, 128));
  liga(txtNotaDevolucao, "DESC_ENTRADA_DEV");
  b_nota_dev->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::b_nota_devClick);
  DBNotaDevolucao->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit);
  DBNotaDevolucao->OnKeyDown = f3(b_nota_dev, false);

  // The place lookup beside the place list.
  B_Local_Entrega = Botao(*this, TbS_Local, "B_Local_Entrega", 866, 32);
  B_Local_Entrega->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick);
  check_enderecoprincipal->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick);
  check_outro->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::check_outroClick);
  // Selecting and leaving share one handler, so the place labels follow the list whether the user
  // picks an entry or just moves on.
  DBLookupComboBox2->OnSelect = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit);
  DBLookupComboBox2->OnExit = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit);

  // Freight modality of the NF-e.
  Rotulo(*this, TabFretes, "lbModalidadeFrete", "Modalidade Frete", 8, 73, 100);
  dblkModalidadeFrete = new ui::DBLookupComboBox(this, "dblkModalidadeFrete", TabFretes);
  dblkModalidadeFrete->SetBounds(110, 70, 420, 22);
  liga(dblkModalidadeFrete, "CODIGO_MODALIDADE_FRETE");
  // The list itself is filled by CarregaModalidadesFrete; this handler only applies what the
  // chosen modality means for charging freight.
  dblkModalidadeFrete->OnSelect = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp);
  chkCobrarFrete->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange);

  // The card payment's situation, in the client's situation group under its
  // due-date panel, for a payment kind of type "CT".
  pnlSituacaoPagamento = new ui::Panel(this, "pnlSituacaoPagamento", gbSituacaoCliente);
  pnlSituacaoPagamento->SetBevelOuter(ui::BevelKind::None);
  pnlSituacaoPagamento->SetBounds(8, 201, 366, 24);
  // Starts hidden, since the panel only concerns orders paid by card.
  pnlSituacaoPagamento->SetVisible(false);
  Rotulo(*this, pnlSituacaoPagamento, "lbSituacaoPagamento", "Situação Pagamento", 0, 4, 110);
  txtSituacaoPagamento = new ui::DBText(this, "txtSituacaoPagamento", pnlSituacaoPagamento);
  txtSituacaoPagamento->SetBounds(112, 4, 220, 16);
  txtSituacaoPagamento->SetFontColor(QColor(0, 0, 128));
  liga(txtSituacaoPagamento, "DESCRICAO_CARTAO_SITUACAO");
  // The button spans 338 to 362, just within the panel's width of 366 and clear of the text, which
  // ends at 332.
  btnSituacaoPagamento = Botao(*this, pnlSituacaoPagamento, "btnSituacaoPagamento", 338, 1);
  btnSituacaoPagamento->SetHint("Consultar Histórico das Transações de Pagamento");
  btnSituacaoPagamento->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick);

  // Product cuts: the list, and a cut of an item that is not in shipment.
  btnListaCortesProdutos->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick);
  btnCortarProdutoPedido->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick);
}

// --- delivery place --------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ReabreLocalEntrega(double local, int localEntrega) {
  // Reloads the places of the order's client and rebuilds from them the combo list, the selected
  // entry and the client's address labels. With localEntrega 1 the order's place is selected; with
  // 0 nothing is. The check boxes pass 0 as local, the place lookup passes the chosen key. On
  // return the query stands on the selected place, or on its first row when none is selected, and
  // PreencheRotulosLocal depends on that.
  Q_LocalEntrega.Close();
  Q_LocalEntrega.ParamByName("CODIGO_CLIENTE").SetAsFloat(Numero(Campo("CODIGO_CLIENTE")));
  Q_LocalEntrega.ParamByName("SEQUENCIAL_LOCAL_ENTREGA").SetAsFloat(local);
  Q_LocalEntrega.ParamByName("LOCAL_ENTREGA").SetAsInteger(localEntrega);
  Q_LocalEntrega.Open();
  std::vector<ui::DBLookupComboBox::Entry> locais;
  int atual = -1;
  // The selection is matched against the order's own field and not against the local argument, so
  // a caller that changes the place has to write the field before calling.
  const double escolhido = Numero(Campo("SEQUENCIAL_LOCAL_ENTREGA"));
  // The client's row comes once without a place when it has none.
  for (Q_LocalEntrega.First(); !Q_LocalEntrega.Eof(); Q_LocalEntrega.Next()) {
    // Skipping this row keeps list positions and query rows aligned: the row without a place comes
    // alone, so no real place is shifted by it.
    if (Q_LocalEntrega.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull()) continue;
    const double chave = Q_LocalEntrega.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsFloat();
    // The size before the push is the index this entry is about to get. With places 10, 20 and 30
    // and an order holding 20, the size is 1 at the second row, so atual becomes 1 and the last
    // loop moves one row on from the first.
    if (localEntrega == 1 && chave == escolhido) atual = static_cast<int>(locais.size());
    locais.push_back({db::FormatFloat("0", chave), Q_LocalEntrega.FieldByName("ENDERECO_LOCAL_ENTREGA").AsString()});
  }
  DBLookupComboBox2->SetList(std::move(locais));
  // Set after the new list because the index refers to its entries; -1 leaves the combo without a
  // selection.
  DBLookupComboBox2->SetItemIndex(atual);
  // The client's address texts, the same on every row.
  Q_LocalEntrega.First();
  // An empty query yields empty texts, so the labels of a previous client do not stay on screen.
  auto cliente = [&](const char* c) {
    return Q_LocalEntrega.IsEmpty() ? std::string() : Texto(Q_LocalEntrega.FieldByName(c).Value());
  };
  lbEnderecoCliente->SetCaption(cliente("ENDERECO_CLIENTE"));
  lbBairroCliente->SetCaption(cliente("BAIRRO_CLIENTE"));
  lbCidadeCliente->SetCaption(cliente("CIDADE_CLIENTE"));
  lbCepCliente->SetCaption(cliente("CEP_CLIENTE"));
  lbUfCliente->SetCaption(cliente("UF_CLIENTE"));
  // The query's current row is the place the list shows.
  for (int i = 0; i < atual; ++i) Q_LocalEntrega.Next();
}

void TF_DigitacaoPedidoDetalhe::LimpaRotulosLocal() {
  for (ui::Label* l : {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
    l->SetCaption("");
}

// Reads whatever row the query is on, so the caller must have placed it first: ReabreLocalEntrega
// does so for the selected entry, DBLookupComboBox2Exit for the list's index.
void TF_DigitacaoPedidoDetalhe::PreencheRotulosLocal() {
  auto texto = [&](const char* c) { return Texto(Q_LocalEntrega.FieldByName(c).Value()); };
  lb_bairro_local_entrega->SetCaption(texto("BAIRRO_LOCAL_ENTREGA"));
  lb_cidade_local_entrega->SetCaption(texto("CIDADE_LOCAL_ENTREGA"));
  lb_cep_local_entrega->SetCaption(texto("CEP_LOCAL_ENTREGA"));
  lb_uf_local_entrega->SetCaption(texto("UF_LOCAL_ENTREGA"));
}

// Switches between the client's main address and another place. The two boxes exclude each other:
// ticking this one unticks and disables check_outro and drops the order's place, unticking it
// ticks check_outro and enables the place lookup.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(ui::Component*) {
  // While carregandoLocal_ is set the boxes can change without clearing the order's place or
  // reopening the query. check_outroClick has the same guard.
  if (carregandoLocal_) return;
  const bool principal = check_enderecoprincipal->Checked();
  if (principal) {
    check_outro->SetEnabled(false);
    check_outro->SetChecked(false);
    B_Local_Entrega->SetEnabled(false);
    LimpaRotulosLocal();
    // The field can only be written while the order is being edited, and a field that is already
    // null is left alone. Outside editing only the screen changes.
    if (Editando() && !Campo("SEQUENCIAL_LOCAL_ENTREGA").IsNull())
      MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Clear();
    DBLookupComboBox2->SetItemIndex(-1);
  } else {
    check_outro->SetEnabled(true);
    check_outro->SetChecked(true);
    B_Local_Entrega->SetEnabled(true);
  }
  // The flag follows the box: 0 for the main address, 1 for another place. With 1, a place still
  // stored in the order is selected again.
  ReabreLocalEntrega(0, principal ? 0 : 1);
  // The labels are filled only when an entry is selected. Otherwise the query stands on its first
  // row, and its address would appear as if it had been chosen.
  if (Q_LocalEntrega.IsEmpty())
    LimpaRotulosLocal();
  else if (DBLookupComboBox2->ItemIndex() >= 0)
    PreencheRotulosLocal();
}

// Counterpart of check_enderecoprincipalClick. Ticked, it enables the place list and locks the
// main address box; unticked, it returns to the main address and clears the order's place. The
// combo box is enabled and disabled here, the lookup button in the other handler.
void TF_DigitacaoPedidoDetalhe::check_outroClick(ui::Component*) {
  if (carregandoLocal_) return;
  const bool outro = check_outro->Checked();
  if (outro) {
    DBLookupComboBox2->SetEnabled(true);
    check_enderecoprincipal->SetEnabled(false);
    check_enderecoprincipal->SetChecked(false);
  } else {
    DBLookupComboBox2->SetEnabled(false);
    check_enderecoprincipal->SetEnabled(true);
    check_enderecoprincipal->SetChecked(true);
    LimpaRotulosLocal();
    // Done before the query is reopened, because ReabreLocalEntrega reads this field to find the
    // entry to select.
    if (Editando() && !Campo("SEQUENCIAL_LOCAL_ENTREGA").IsNull())
      MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Clear();
    DBLookupComboBox2->SetItemIndex(-1);
  }
  ReabreLocalEntrega(0, outro ? 1 : 0);
  if (Q_LocalEntrega.IsEmpty())
    LimpaRotulosLocal();
  else if (DBLookupComboBox2->ItemIndex() >= 0)
    PreencheRotulosLocal();
}

// Brings the query to the row of the selected entry and shows its address. It writes no field of
// the order.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(ui::Component*) {
  const int i = DBLookupComboBox2->ItemIndex();
  if (i < 0 || Q_LocalEntrega.IsEmpty() || !Q_LocalEntrega.Active()) {
    LimpaRotulosLocal();
    return;
  }
  // List index and row order match, so the row is found by counting: index 2 means the first row
  // and two steps, the third place.
  Q_LocalEntrega.First();
  for (int k = 0; k < i && !Q_LocalEntrega.Eof(); ++k) Q_LocalEntrega.Next();
  PreencheRotulosLocal();
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(ui::Component*) {
  // The lookup lists the places of one client, so without a client it stops here, with the focus
  // where the client is entered.
  if (Campo("CODIGO_CLIENTE").IsNull()) {
    ui::MessageDlg("É necessário informar o Cliente!", ui::mtWarning, ui::mbOK);
    if (DBEdit4->CanFocus())
      Foca(DBEdit4);
    else
      Foca(Panel_AgenteCliente);
    ui::Abort();
  }
  Foca(DBLookupComboBox2);
  const db::Value escolhido = Pesquisa(GetApplication(),
      "SELECT /*PRG#270*/ L.SEQUENCIAL_LOCAL_ENTREGA \"Local\", L.ENDERECO \"Endereço\", L.NUMERO \"Número\",\n"
      "  L.BAIRRO \"Bairro\", L.CIDADE \"Cidade\"\n"
      "  FROM TALVO_FIN.LOCAL_ENTREGA L\n"
      " WHERE L.CODIGO_CLIENTE = " + Inteiro(Campo("CODIGO_CLIENTE")),
      1, 1, kContendo);
  // Nothing chosen: the order is not put into edit mode and keeps its place.
  if (escolhido.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  // Must come before ReabreLocalEntrega, which selects the entry whose key equals this field.
  MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").SetValue(escolhido);
  ReabreLocalEntrega(Numero(escolhido), escolhido.IsNull() ? 0 : 1);
  // Fills the labels through the same path as a selection made by hand.
  DBLookupComboBox2Exit(DBLookupComboBox2);
}

// --- export port -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_portoClick(ui::Component*) {
  Foca(DBEdit14);
  const db::Value escolhido = Pesquisa(GetApplication(),
      "SELECT /*PRG#270*/ P.SEQUENCIAL_PORTO \"Código\", P.DESCRICAO \"Descrição\", P.UF \"UF\"\n"
      "  FROM TALVO_VEN.PORTO P\n"
      " ORDER BY P.DESCRICAO",
      1, 2, kIniciado);
  // Leaving here keeps the order out of edit mode when the dialog returns no port.
  if (escolhido.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("SEQUENCIAL_PORTO").SetAsFloat(Numero(escolhido));
  // Called directly because writing the field from code does not make the edit box lose focus; the
  // description would otherwise wait for the user to leave the box.
  DBEdit14Exit(DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(ui::Component*) {
  // A blank box ends here, before any lookup and without putting the order into edit mode.
  if (Apara(DBEdit14->Text()).empty() || !MainTable) return;
  // A port that does not exist leaves the description empty.
  const db::Value descricao =
      BuscaCampo("TALVO_VEN.PORTO", "DESCRICAO", "SEQUENCIAL_PORTO", Campo("SEQUENCIAL_PORTO"));
  // The description is a field of the order's own record, so the record has to be in edit mode
  // before it is set.
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("DESCRICAO_PORTO").SetValue(descricao.IsNull() ? db::Value("") : descricao);
}

// --- shipment on the buyer's behalf -----------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click(ui::Component*) {
  Foca(DBEdit15);
  // DISTINCT is needed because the join gives one row per representative link: without it, a
  // client linked to three representatives would be listed three times when the order has no
  // representative to filter by.
  std::string sql =
      "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", C.NOME_FANTAZIA \"Fantasia\",\n"
      "  E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
      "  FROM TALVO_FIN.CLIENTE C\n"
      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
      "  JOIN TALVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n";
  // With a representative on the order, only that representative's links that are not deleted
  // count. Without one, any link is enough, deleted or not.
  if (!Campo("CODIGO_REPRESENTANTE").IsNull())
    sql += " WHERE CR.CODIGO_REPRESENTANTE = " + Inteiro(Campo("CODIGO_REPRESENTANTE")) +
           "\n   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL\n";
  // Column 2 is the trade name.
  sql += " ORDER BY 2";
  const db::Value escolhido = Pesquisa(GetApplication(), sql, 1, 2, kContendo);
  if (escolhido.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").SetAsFloat(Numero(escolhido));
  DBEdit15Exit(DBEdit15);
}

// Checks the shipment client against the order's representative, also right after a pick in
// SpeedButton4Click. A client that is found gets its name stored and its SEFAZ situation queried;
// one that is not found is removed from the order.
void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(ui::Component*) {
  if (!MainTable || !MainTable->Active()) return;
  // An empty code is a valid state, not a failed search: it ends before the query so that no "not
  // found" message appears, and hides the situation panel, which belongs to a client.
  if (Campo("CODIGO_CLIENTE_REMESSA").IsNull()) {
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
    return;
  }
  // A null representative matches no link.
  const db::Value nome = Escalar(
      kClienteRemessa, {{"CLIENTE", Campo("CODIGO_CLIENTE_REMESSA")}, {"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE")}});
  // Both outcomes below write to the record, so edit mode is ensured once, before they part.
  if (!Editando()) MainTable->Edit();
  if (!nome.IsNull()) {
    MainTable->FieldByName("RAZAO_CLIENTE_REMESSA").SetValue(nome);
    ConsultaClienteNotaRemessaSituacaoSEFAZ();
    return;
  }
  ui::MessageDlg("Cliente não Encontrado", ui::mtError, ui::mbOK);
  // Code and name are cleared together so the order never keeps one without the other, and the
  // panel is hidden so that it does not show an earlier client's situation.
  MainTable->FieldByName("RAZAO_CLIENTE_REMESSA").Clear();
  MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").Clear();
  tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
}

// --- return invoice -----------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_nota_devClick(ui::Component*) {
  Foca(DBNotaDevolucao);
  // The list is limited to the order's company but not to its client; the client is compared
  // afterwards in DBNotaDevolucaoExit, so an invoice of another client can be picked and is then
  // refused. NVL turns a null situation into a blank so that it counts as open; a bare null NOT IN
  // ('F', 'C') is not true in SQL and would drop the row.
  const db::Value escolhido = Pesquisa(GetApplication(),
      "SELECT /*PRG#270*/ N.SEQUENCIAL_NOTA_ENTRADA \"Chave\", N.ESPECIE \"Espécie\", N.SERIE \"Série\",\n"
      "  N.NOTA_ENTRADA \"Documento\", N.DATA_EMISSAO \"Data Emissão\", N.DATA_ENTRADA \"Data Entrada\",\n"
      "  N.CODIGO_CLIENTE \"Código Cliente\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\"\n"
      "  FROM TALVO_MAT.NOTA_ENTRADA N\n"
      "  JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
      "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
      " WHERE N.CODIGO_EMPRESA = '" + Inteiro(Campo("CODIGO_EMPRESA")) + "'\n"
      "   AND NVL(N.SITUACAO, ' ') NOT IN ('F', 'C') AND CN.SOLICITAR_BOLETIM_OCORRENCIA = 1\n"
      " ORDER BY N.DATA_ENTRADA DESC",
      1, 4, kContendo);
  if (escolhido.IsNull()) return;
  if (!Editando()) MainTable->Edit();
  // The key is stored before it is checked. If the exit handler refuses it, the key stays in the
  // field and NotaDevolucao_Ok is false.
  MainTable->FieldByName("NOTA_DEVOLUCAO").SetValue(escolhido);
  DBNotaDevolucaoExit(DBNotaDevolucao);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(ui::Component*) {
  // Outside editing, or with no invoice entered, nothing is checked and NotaDevolucao_Ok keeps its
  // last value.
  if (!Editando() || Numero(Campo("NOTA_DEVOLUCAO")) == 0) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(kNotaDevolucao);
  q.ParamByName("NOTA").SetValue(Campo("NOTA_DEVOLUCAO"));
  // Binding the order's client is what ties the invoice to this order; with a null client the
  // comparison matches no row and the invoice is refused.
  q.ParamByName("CLIENTE").SetValue(Campo("CODIGO_CLIENTE"));
  q.Open();
  if (q.IsEmpty()) {
    // Set before the message and the abort, because nothing after ui::Abort runs.
    NotaDevolucao_Ok = false;
    ui::MessageDlg("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! "
                   "Por favor Verifique!",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // For invoice 1234 of series 1 the text reads "Nota: 1234 Série: 1". The plain number goes to
  // NRO_NOTA_DEV as well.
  MainTable->FieldByName("DESC_ENTRADA_DEV")
      .SetAsString("Nota: " + q.FieldByName("NOTA_ENTRADA").AsString() + " Série: " + q.FieldByName("SERIE").AsString());
  MainTable->FieldByName("NRO_NOTA_DEV").SetValue(q.FieldByName("NOTA_ENTRADA").Value());
  NotaDevolucao_Ok = true;
  // Reached only with an accepted invoice, after its fields and the flag are in place.
  AplicaRegraCabecalhoCompleto();
}

// --- freight ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CarregaModalidadesFrete() {
  db::Query q(&DataModule_Library->Database1);
  // Modalities 3 and 4 are offered only when the company's NF-e XML version starts with '4' or
  // higher: "4.00" gives '4' and shows them, "3.10" gives '3' and hides them. MAX always returns
  // one row, so a company without parameters gives null, then '0', and the two stay hidden.
  q.SQL().SetText(
      "SELECT /*PRG#270*/ M.CODIGO_MODALIDADE_FRETE, M.DESCRICAO FROM TALVO_FIS.MODALIDADE_FRETE_NFE M\n"
      " WHERE M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4)\n"
      "    OR (SELECT SUBSTR(NVL(MAX(P.VERSAO_XML_NFE), '0'), 1, 1) FROM TALVO_VEN.PARAMETROS P\n"
      "         WHERE P.CODIGO_EMPRESA = :EMPRESA) >= '4'\n"
      " ORDER BY M.CODIGO_MODALIDADE_FRETE");
  // The list holds for the company the order has now; after a change of company it has to be
  // loaded again.
  q.ParamByName("EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
  q.Open();
  std::vector<ui::DBLookupComboBox::Entry> modalidades;
  for (; !q.Eof(); q.Next())
    modalidades.push_back({db::FormatFloat("0", q.FieldByName("CODIGO_MODALIDADE_FRETE").AsFloat()),
                           q.FieldByName("CODIGO_MODALIDADE_FRETE").AsString() + " - " +
                               q.FieldByName("DESCRICAO").AsString()});
  dblkModalidadeFrete->SetList(std::move(modalidades));
  dblkModalidadeFrete->Refresh();
}

// Only modalities 0 and 3 leave the charge box open to the user, and then only while the order is
// not closed. For any other one the charge flag is set to 0 and the box is disabled.
void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(ui::Component*) {
  const double modalidade = Numero(Campo("CODIGO_MODALIDADE_FRETE"));
  if (modalidade != 0 && modalidade != 3) {
    // Written only when the flag is really set, so that choosing a modality does not touch the
    // field for nothing.
    if (Editando() && Numero(Campo("COBRAR_FRETE_VENDA")) != 0)
      MainTable->FieldByName("COBRAR_FRETE_VENDA").SetAsInteger(0);
    chkCobrarFrete->SetEnabled(false);
  } else {
    chkCobrarFrete->SetEnabled(Numero(Campo("FECHADO")) == 0);
  }
  // Called directly so that the value box follows at once. With a freight of 50 and a change from
  // modality 0 to 1, the flag goes to 0, the mirrored box is unticked, and this call zeroes the 50
  // and locks the value box.
  cxDBCheckBox1PropertiesChange(chkCobrarFrete);
}

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange(ui::Component*) {
  // The box mirrors COBRAR_FRETE_VENDA (a click reaches the handler before the field).
  if (!chkCobrarFrete->Checked()) {
    // No charge means no value: the box is locked and greyed, and an amount already entered is set
    // to 0 if the order is being edited.
    dbValorFrete->SetReadOnly(true);
    dbValorFrete->SetColor(QColor(0xF0, 0xF0, 0xF0));
    if (Editando() && Numero(Campo("VALOR_FRETE")) > 0) MainTable->FieldByName("VALOR_FRETE").SetAsFloat(0);
  } else if (Numero(Campo("FECHADO")) == 0) {
    // Only an order that is not closed gets here. On a closed order with the box ticked neither
    // branch runs, and the value box keeps the state it had.
    dbValorFrete->SetReadOnly(false);
    dbValorFrete->SetColor(QColor(Qt::white));
  }
}

// --- product cuts and the card payment's history ----------------------------------------------

bool TF_DigitacaoPedidoDetalhe::PermiteCortarItem(double sequencialItemPedido) {
  db::Query q(&DataModule_Library->Database1);
  // Both joins are outer: an item without a lot still returns a row, with LOTE null, and a missing
  // product does not hide the item from the check.
  q.SQL().SetText(
      "SELECT /*PRG#270*/ P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO PRODUTO, L.SEQUENCIAL_ITEM_PEDIDO LOTE\n"
      "  FROM TALVO_VEN.ITEM_PEDIDO I\n"
      "  LEFT JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
      "  LEFT JOIN TALVO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
      " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM");
  q.ParamByName("ITEM").SetAsFloat(sequencialItemPedido);
  q.Open();
  // The first row is enough: with several lots each row has LOTE filled, and without any the
  // single row has it null. A key that matches no item is allowed as well.
  if (q.IsEmpty() || q.FieldByName("LOTE").IsNull()) return true;
  ui::MessageDlg("ATENÇÃO: O produto " + q.FieldByName("PRODUTO").AsString() +
                     " encontra-se em expedição! Não será possível realizar o corte de produtos.",
                 ui::mtInformation, ui::mbOK);
  return false;
}

namespace {

// After a cut screen, also when it failed: the items, their weight and the credit figures again.
struct DepoisDoCorte {
  // Held by reference, so the guard must stay a local of a method of this same form.
  TF_DigitacaoPedidoDetalhe& d;
  ~DepoisDoCorte() {
    // A destructor that lets an exception out ends the program, and this one may run while another
    // exception is already on its way up, so a failed reload is dropped.
    try {
      d.ReabreItens();
      d.atualizarCreditoCliente();
    } catch (...) {
    }
  }
};

}  // namespace

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(ui::Component*) {
  if (!btnListaCortesProdutos->Enabled()) return;
  // Declared before libera on purpose: locals are destroyed in reverse order, so the dialog is
  // freed and its global pointer reset first, and the items are reloaded afterwards.
  DepoisDoCorte depois{*this};
  F_DigitacaoPedidoListaCortesProdutos = ui::Form::Create<TF_DigitacaoPedidoListaCortesProdutos>(this, this);
  struct Libera {
    // Frees the dialog also when ShowModal throws, and resets the global so that it does not point
    // to a destroyed form.
    ~Libera() {
      ui::Free(F_DigitacaoPedidoListaCortesProdutos);
      F_DigitacaoPedidoListaCortesProdutos = nullptr;
    }
  } libera;
  F_DigitacaoPedidoListaCortesProdutos->ShowModal();
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(ui::Component*) {
  if (!btnCortarProdutoPedido->Enabled()) return;
  // The current row of the item query is the one to cut; with the query closed or empty the key is
  // 0.
  const double item = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty()
                          ? Numero(Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value())
                          : 0;
  // Asked before the guard exists, so a refused cut neither opens the screen nor reloads the
  // items.
  if (!PermiteCortarItem(item)) ui::Abort();
  DepoisDoCorte depois{*this};
  F_DigitacaoPedidoCorteProduto = ui::Form::Create<TF_DigitacaoPedidoCorteProduto>(this, this);
  struct Libera {
    // As in the list above, this runs before the reload of DepoisDoCorte, when ShowModal returns
    // or throws.
    ~Libera() {
      ui::Free(F_DigitacaoPedidoCorteProduto);
      F_DigitacaoPedidoCorteProduto = nullptr;
    }
  } libera;
  F_DigitacaoPedidoCorteProduto->ShowModal();
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(ui::Component*) {
  auto* historico = ui::Form::Create<TF_HistoricoTransacaoPagamento>(this);
  struct Libera {
    // The screen is kept in a local variable and not in a global, so the guard carries the pointer
    // itself.
    TF_HistoricoTransacaoPagamento* d;
    ~Libera() { ui::Free(d); }
  } libera{historico};
  // The order's key has to be given before ShowModal, which returns only when the screen is
  // closed. No reload follows, unlike after the cut screens.
  historico->SetSequencialPedido(Campo("SEQUENCIAL_PEDIDO").AsFloat());
  historico->ShowModal();
}
