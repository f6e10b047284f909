// The " Expedição " tab of the billing screen: one approved order found by
// its key, its bulk items' shipped quantity and weight typed and written at
// once, the order opened in order entry, and the expedition concluded.
#include <QColor>
#include <cmath>
#include <cstdlib>

#include "billing/EdicaoPedidoExpedicao.h"
#include "billing/U_Faturamento.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

// Returns a reference to one shared function object, so another unit can assign the factory that
// creates the order editor. It starts empty, and btnEditarPedidoClick checks for that. Being local
// to the function, it exists by the first call, whatever the order in which units are initialised.
std::function<std::unique_ptr<IEdicaoPedidoExpedicao>(ui::Component*)>& CriaEdicaoPedidoExpedicao() {
  static std::function<std::unique_ptr<IEdicaoPedidoExpedicao>(ui::Component*)> fabrica;
  return fabrica;
}

namespace {

// Key and company must both match, so an order of another company is simply not found. The left
// joins keep an order that lacks a category or representative. The two item counts tell
// btnLocalizaPedidosClick whether each item has already been expedited.
const char* const kSqlPedido = R"(SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, P.DATA_EMISSAO,
       P.DATA_ENTREGA, P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA, P.CODIGO_CLIENTE,
       SUBSTR(TALVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,
       P.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL NOME_REPRESENTANTE, P.SITUACAO, P.SEQUENCIAL_ROMANEIO, P.EXPEDIDO,
       (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,
       (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO I
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO
  FROM TALVO_VEN.PEDIDO P
  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Bulk items ("B") of an approved order; the expedited values start from
// the sold ones until typed. The sold units and weight convert as the order
// screens do: an item sold by the unit ("U") weighs its quantity times the
// average stock weight (else the product's net weight, else nothing); an item
// sold by weight holds kilograms, and counts at least one unit.
const char* const kSqlItemPedido = R"(SELECT /*PRG# 4405*/ V.*,
       NVL(V.QUANTIDADE_EXPEDIDO_ITEM, V.QUANTIDADE_UND_PEDIDO) QUANTIDADE_EXPEDIDO,
       NVL(V.QUANTIDADE_PESO_ITEM, V.QUANTIDADE_PESO_PEDIDO) QUANTIDADE_PESO
  FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, PR.CODIGO_PRODUTO, PR.DESCRICAO,
               CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE
                    ELSE GREATEST(NVL(I.QUANTIDADE / NULLIF(NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0), 0), 1)
               END QUANTIDADE_UND_PEDIDO,
               CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                    THEN ROUND(I.QUANTIDADE * NVL(NVL(I.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0), 3)
                    ELSE I.QUANTIDADE
               END QUANTIDADE_PESO_PEDIDO,
               I.QUANTIDADE_EXPEDIDO QUANTIDADE_EXPEDIDO_ITEM, I.QUANTIDADE_PESO QUANTIDADE_PESO_ITEM,
               I.QUANTIDADE_PESO_BRUTO, I.QUANTIDADE_FATURAR, I.TIPO_UNIDADE_MEDIDA, I.VALOR_UNITARIO,
               I.NUMERO_LOTE_PRODUTO, I.EXPEDIDO
          FROM TALVO_VEN.ITEM_PEDIDO I
          JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
          LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND I.MODO_EMBARQUE = 'B'
           AND P.SITUACAO = 'A') V
 ORDER BY V.SEQUENCIAL_ITEM_PEDIDO)";

// Puts the focus on a shipped column of the item grid.
void FocaExpedido(ui::GridView* grade, const char* campo) {
  // The column is chosen before the grid takes the focus, so typing starts in the right cell. Both
  // steps are optional: a missing column or a grid that cannot take focus is passed over.
  if (auto* coluna = grade->ColumnByFieldName(campo)) grade->SetFocusedColumnIndex(coluna->Index());
  if (grade->CanFocus()) grade->SetFocus();
}

const QColor kAmareloClaro(255, 255, 213);
const QColor kAmareloAlternado(255, 255, 179);

}  // namespace

void TF_Faturamento::MontaExpedicao() {
  auto& db = BaseDadosBiblioteca();
  Q_Pedido.SetDatabase(&db);
  Q_Item_Pedido.SetDatabase(&db);
  Q_Pedido.Name = "Q_Pedido";
  Q_Pedido.SQL().SetText(kSqlPedido);
  Q_Item_Pedido.Name = "Q_Item_Pedido";
  // With an average weight of 2.5, 10 units start as 10 and 25 kg; 1 kg sold by weight gives 0.4
  // units, raised to 1. A missing or zero weight also gives 1 unit there. Values already saved win
  // over these, so reopening an order shows what was typed.
  Q_Item_Pedido.SQL().SetText(kSqlItemPedido);
  // Posted rows stay in the client until ApplyUpdates runs the statement below. The rows come from
  // a nested join, so the write is spelled out against ITEM_PEDIDO alone.
  Q_Item_Pedido.SetCachedUpdates(true);
  // The typed quantity goes to two columns: typing 12 makes both the shipped quantity and the
  // quantity to bill 12. EXPEDIDO returns to 0, and the row is found by the key it had before
  // editing.
  Upd_Item_Pedido.ModifySQL.SetText(
      "UPDATE /*PRG#4407*/ TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, "
      "QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO, "
      "QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, EXPEDIDO = 0, NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO "
      "WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
  Q_Item_Pedido.SetUpdateObject(&Upd_Item_Pedido);
  // The two events work as a pair: the first can abort the post, in which case the second never
  // runs and nothing reaches the database.
  Q_Item_Pedido.BeforePost = [this](db::DataSet& ds) { Q_Item_PedidoBeforePost(ds); };
  Q_Item_Pedido.AfterPost = [this](db::DataSet& ds) { Q_Item_PedidoAfterPost(ds); };
  // The items follow the order found.
  Q_Pedido.AfterScroll = [this](db::DataSet&) { AbreItensPedido(); };

  viewPedidoExpedicao->SetDataSource(&DS_Item_Pedido);
  // Bands: the product, what was sold (read-only), what is shipped (typed here), the rest.
  enum { bandaProduto, bandaVendido, bandaExpedido, bandaOutros };
  viewPedidoExpedicao->SetAlternatingRows(true);
  // The captions must stay in the order of the enum above, because each column refers to its band
  // by that index.
  viewPedidoExpedicao->SetBands({{"Produto"}, {"Vendido"}, {"Expedido"}, {""}});
  // Builds one column and ties it to its field. Only the two shipped columns are passed as
  // editable; the others are read-only, so the sold values stay as a reference while typing.
  auto coluna = [&](const char* campo, const char* titulo, int largura, int banda, bool editavel) {
    auto* c = new ui::GridColumn(this, std::string("colExp") + campo, viewPedidoExpedicao, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    c->SetBand(banda);
    c->SetReadOnly(!editavel);
    return c;
  };
  coluna("CODIGO_PRODUTO", "Código", 70, bandaProduto, false);
  coluna("DESCRICAO", "Descrição", 260, bandaProduto, false);
  coluna("QUANTIDADE_PESO_PEDIDO", "Peso", 96, bandaVendido, false);
  coluna("QUANTIDADE_UND_PEDIDO", "Quantidade", 96, bandaVendido, false);
  coluna("QUANTIDADE_EXPEDIDO", "Quantidade", 96, bandaExpedido, true);
  coluna("QUANTIDADE_PESO", "Peso", 96, bandaExpedido, true);
  coluna("TIPO_UNIDADE_MEDIDA", "Unidade", 60, bandaOutros, false);
  coluna("VALOR_UNITARIO", "Preço", 80, bandaOutros, false);
  coluna("NUMERO_LOTE_PRODUTO", "Lote", 90, bandaOutros, false);
  // The shipped cells stand out in yellow, a shade darker on the alternate rows.
  viewPedidoExpedicao->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& info) {
    // Selected cells keep the selection colour, otherwise the focused cell would be hard to find
    // among the yellow ones.
    if (info.Selected || !info.Column) return;
    const std::string campo = info.Column->FieldName();
    if (campo == "QUANTIDADE_EXPEDIDO" || campo == "QUANTIDADE_PESO")
      info.Background = info.AlternateRow ? kAmareloAlternado : kAmareloClaro;
  };

  btnLocalizaPedidos->OnClick = ui::Handler(this, &TF_Faturamento::btnLocalizaPedidosClick);
  btnConcluirExpedicao->OnClick = ui::Handler(this, &TF_Faturamento::btnConcluirExpedicaoClick);
  btnEditarPedido->OnClick = ui::Handler(this, &TF_Faturamento::btnEditarPedidoClick);
  edtPedidoExpedicao->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Clearing the key stops Enter from being handled further; it then acts as a click on the
      // search button.
      key = 0;
      btnLocalizaPedidos->Click();
    }
  };
}

// Runs when Q_Pedido moves to a record, and from the search if the items are still closed. Closing
// first means an empty order result leaves no items of the previous order on the screen.
void TF_Faturamento::AbreItensPedido() {
  Q_Item_Pedido.Close();
  if (!Q_Pedido.Active() || Q_Pedido.IsEmpty()) return;
  Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
  Q_Item_Pedido.Open();
  // Set after each opening, when the result's fields can be looked up by name. Quantities show two
  // decimals and weights three, matching the rounding to 3 in the item query.
  for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_UND_PEDIDO"})
    Q_Item_Pedido.FieldByName(campo).DisplayFormat = ",0.00";
  for (const char* campo : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_PESO_PEDIDO"})
    Q_Item_Pedido.FieldByName(campo).DisplayFormat = ",0.000";
}

void TF_Faturamento::LimpaPedidoExpedicao() {
  Q_Pedido.Close();
  Q_Item_Pedido.Close();
}

void TF_Faturamento::btnLocalizaPedidosClick(ui::Component*) {
  // Common exit for a refused search: it closes both queries, so no order stays open for editing
  // or concluding, and returns the focus to the key. It ends in an abort, so the lines after a
  // call need no return. An empty message refuses silently.
  auto recusa = [this](const std::string& mensagem) {
    if (!mensagem.empty()) ui::MessageDlg(mensagem, ui::mtWarning, ui::mbOK);
    LimpaPedidoExpedicao();
    if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
    ui::Abort();
  };
  const std::string texto = Apara(edtPedidoExpedicao->Text());
  if (texto.empty()) recusa("Informe o número do pedido!");
  double chave = -1;
  // Text that is not a number is searched as -1, so "abc" goes through the normal not-found path
  // instead of raising a conversion error.
  const bool numero = db::TryStrToFloat(texto, chave);
  Q_Pedido.Close();
  Q_Pedido.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo() == 0 ? empresa : EmpresaCombo());
  Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(numero ? chave : -1);
  Q_Pedido.Open();
  if (Q_Pedido.IsEmpty()) recusa("Pedido não encontrado!");
  const std::string situacao = Q_Pedido.FieldByName("SITUACAO").AsString();
  // An order already marked as expedited can still be changed while it is "A". The question
  // appears only when each item is expedited: 5 of 5 asks, 4 of 5 opens directly. Answering no
  // refuses without a further message.
  if (Q_Pedido.FieldByName("EXPEDIDO").AsInteger() == 1) {
    if (situacao == "F") recusa("Pedido já faturado. Nenhuma alteração será permitida.");
    if (situacao != "A") recusa("Pedido deve estar com situação \"Aprovado\".");
    if (Q_Pedido.FieldByName("QUANTIA_ITENS").AsFloat() == Q_Pedido.FieldByName("COUNT_EXPEDIDO").AsFloat() &&
        ui::MessageDlg("Pedido já foi expedido. Deseja alterar os dados de expedição?", ui::mtConfirmation,
                       ui::mbYes | ui::mbNo) != ui::mrYes)
      recusa("");
  } else if (situacao != "A") {
    recusa("Pedido deve estar com situação \"Aprovado\".");
  }
  // Opening the order normally brings the items through AfterScroll; this covers the case where
  // they are still closed.
  if (!Q_Item_Pedido.Active()) AbreItensPedido();
  FocaExpedido(viewPedidoExpedicao, "QUANTIDADE_EXPEDIDO");
}

// Checks the row before it is saved. The quantity must be filled in, while a null weight is
// accepted; zero passes for both. The focus moves to the offending column before the abort, so the
// user can correct it there.
void TF_Faturamento::Q_Item_PedidoBeforePost(db::DataSet& ds) {
  const db::Field& quantidade = ds.FieldByName("QUANTIDADE_EXPEDIDO");
  if (quantidade.IsNull() || quantidade.AsFloat() < 0) {
    ui::MessageDlg("A \"quantidade\" não pode ser menor que zero!", ui::mtWarning, ui::mbOK);
    FocaExpedido(viewPedidoExpedicao, "QUANTIDADE_EXPEDIDO");
    ui::Abort();
  }
  const db::Field& peso = ds.FieldByName("QUANTIDADE_PESO");
  if (!peso.IsNull() && peso.AsFloat() < 0) {
    ui::MessageDlg("O \"peso\" não pode ser menor zero!", ui::mtWarning, ui::mbOK);
    FocaExpedido(viewPedidoExpedicao, "QUANTIDADE_PESO");
    ui::Abort();
  }
}

void TF_Faturamento::Q_Item_PedidoAfterPost(db::DataSet& ds) {
  // Written at once: the item is not expedited again until the expedition is concluded.
  ds.ApplyUpdates();
  // Clears the cached changes only once they have been applied; if ApplyUpdates throws, this line
  // is not reached and they remain pending.
  ds.CommitUpdates();
}

void TF_Faturamento::btnEditarPedidoClick(ui::Component*) {
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
  auto& fabrica = CriaEdicaoPedidoExpedicao();
  // The factory may be unassigned, and calling an empty std::function throws. A factory that
  // returns null is handled by the same message.
  std::unique_ptr<IEdicaoPedidoExpedicao> edicao = fabrica ? fabrica(this) : nullptr;
  if (!edicao) {
    FuncaoNaoDisponivel("Editar Pedido");
    return;
  }
  edicao->SetOrigem("CA");
  db::Query& lista = edicao->MainTable();
  // The list is closed while its SQL and parameters change. The markers are replaced first,
  // because the inserted conditions bring in :DATA and :SEQUENCIAL_PEDIDO, which are filled below.
  lista.Close();
  SubstituiNoSql(lista, "/*FILTRO_DATA*/", " AND PEDIDO.DATA_EMISSAO = :DATA ");
  SubstituiNoSql(lista, "/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
  for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
    lista.ParamByName(p).SetAsInteger(0);
  lista.ParamByName("CODIGO_EMPRESA").SetValue(Q_Item_Pedido.FieldByName("CODIGO_EMPRESA").Value());
  lista.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Item_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
  // The whole part of a date value is the day and the fraction the time, so 45000.75 becomes
  // 45000. Both date parameters receive that same day.
  const double emissao = std::floor(Q_Pedido.FieldByName("DATA_EMISSAO").AsFloat());
  lista.ParamByName("DATA").SetAsDateTime(emissao);
  lista.ParamByName("DATA_FINAL").SetAsDateTime(emissao);
  lista.Open();
  edicao->EditaPedido();
  // The editor is destroyed before the order is searched again, and the new search picks up what
  // was changed there. If the order is no longer "A", that search refuses it and aborts, so the
  // focus line below is not reached.
  edicao.reset();
  btnLocalizaPedidosClick(this);
  FocaExpedido(viewPedidoExpedicao, "QUANTIDADE_EXPEDIDO");
}

void TF_Faturamento::btnConcluirExpedicaoClick(ui::Component*) {
  if (!Q_Pedido.Active() || Q_Pedido.IsEmpty()) return;
  if (ui::MessageDlg("Deseja concluir a expedição do pedido?", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  auto& banco = BaseDadosBiblioteca();
  try {
    db::Query q(&banco);
    // Marks all items of the order, including those the grid leaves out because they are not bulk.
    // The two counts of the order query then agree, and the next search asks before allowing
    // changes.
    q.SQL().Add(" UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 ");
    q.SQL().Add("  WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO   ");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value());
    q.ExecSQL();
    // Commits only when a transaction is open. On failure the rollback undoes the marking, and the
    // error leaves the order on the screen so it can be tried again.
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
  // Reached only after the marking succeeded. The panels are refreshed first, then the order is
  // closed and the key emptied, ready for the next one.
  AtualizaSituacaoDataFaturamento();
  AtualizaPainel();
  LimpaPedidoExpedicao();
  edtPedidoExpedicao->SetText("");
  if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
}
