/*
 * Edits one item of a merchant distribution (product, quantity, unit price and, by weight, the
 * weight) directly in the row that the distribution screen holds. Leaving the product field looks
 * up what is still free of that product in the order, copies its key and description into the row
 * and fills in the price. Leaving the quantity field caps the quantity at that free amount and, by
 * weight, suggests a weight from the screen's averages. The quantity check relies on the row left
 * open by the product lookup, so the product has to be resolved first. The screen's quantidade
 * carries the item's old quantity into both checks.
 */
#include "billing/U_DistribuicaoMarchantDetalhe.h"

#include <cmath>

#include "billing/U_DistribuicaoMarchant.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe = nullptr;

namespace {

db::Database& Banco() { return DataModule_Library->Database1; }
// Null reads as 0, so an empty quantity, price or weight takes part in the sums and comparisons
// below as zero.
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
std::string Txt(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Correlated to the alias X of the query it is pasted into. It sums the saved items of all the
// order's distributions, including the old quantity of an item being modified, which is why the
// callers add that quantity back.
const char* const kSqlDistribuidoProduto =
    "(SELECT NVL(SUM(DI.QUANTIDADE), 0) FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM DI"
    "   JOIN TALVO_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT"
    "  WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO)";

// The order's products from the items' QUANTIDADE: by quantity composed
// products give their components (per order item, as "A Distribuir" does),
// by weight they stay as they are. A product is listed while something of it
// is free, counting the quantity the modified item held before the change.
std::string SqlProdutoDetalhe(bool porPeso) {
  // A composed product contributes quantity times component quantity: 5 ordered with 2 of a
  // component each give 10 of that component. UNION ALL matters, because two identical rows are
  // separate order items and both must reach the outer SUM.
  const std::string itens =
      porPeso ? "SELECT IP.SEQUENCIAL_PRODUTO, NVL(IP.QUANTIDADE, 0) QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO IP"
                " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
              : "SELECT IP.SEQUENCIAL_PRODUTO, NVL(IP.QUANTIDADE, 0) QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO IP"
                " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.COMPOSICAO C"
                "   WHERE C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO)"
                " UNION ALL"
                " SELECT C.SEQUENCIAL_PRODUTO_FILHO, NVL(IP.QUANTIDADE, 0) * NVL(C.QUANTIDADE, 0)"
                "   FROM TALVO_VEN.ITEM_PEDIDO IP JOIN TALVO_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                "  WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
  // The sum per product is taken before the distributed amount is subtracted, so that amount
  // counts once even when several order items share the product. With 10 ordered, 10 distributed
  // and 3 of them held by the modified item, 0 + 3 > 0 keeps the product listed. b_produtoClick
  // cuts this text at " WHERE Z.CODIGO_PRODUTO", so that wording and its place at the end must
  // stay.
  return std::string("SELECT * FROM (SELECT ") + (porPeso ? "/*PRG#8769*/" : "/*PRG#8767*/") +
         " PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, X.QUANTIDADE - " + kSqlDistribuidoProduto +
         " QUANTIDADE"
         "  FROM (SELECT Y.SEQUENCIAL_PRODUTO, SUM(Y.QUANTIDADE) QUANTIDADE FROM (" + itens +
         ") Y GROUP BY Y.SEQUENCIAL_PRODUTO) X"
         "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO) Z"
         " WHERE Z.CODIGO_PRODUTO = :CODIGO_PRODUTO AND Z.QUANTIDADE + :QUANTIDADE_ITEM > 0";
}

// Rounds to three decimals: 2.34567 becomes 2345.67, then 2346, then 2.346. Under the default
// rounding mode an exact half goes to the even neighbour, so 62.5 gives 62.
double ArredondaPeso(double v) { return std::nearbyint(db::RoundSignificant(v * 1000)) / 1000; }

}  // namespace

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(ui::Component* owner)
    : TF_DistribuicaoMarchantDetalhe(owner, "F_DistribuicaoMarchantDetalhe", false) {}

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(ui::Component* owner, std::string_view nome, bool porPeso)
    : TF_DetailGrid2(owner, nome), porPeso_(porPeso) {
  // An owner of another type makes the cast null, and the global screen is used instead. That can
  // be null too, which is why the handlers test tela_ before using it.
  tela_ = dynamic_cast<TF_DistribuicaoMarchant*>(owner);
  if (!tela_) tela_ = F_DistribuicaoMarchant;
  // Has to run after tela_ and porPeso_ are set: it binds the edits to the screen's data source
  // and picks the fields and the SQL by variant.
  Monta();
  F_DistribuicaoMarchantDetalhe = this;
}

void TF_DistribuicaoMarchantDetalhe::Monta() {
  SetCaption("Detalhes Distribuição");
  SetClientSize(560, 150);
  db::DataSource* item = tela_ ? &tela_->DS_ItemDistribuicao : nullptr;
  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* texto, int x, int y, int w = 100) {
    auto* l = new ui::Label(this, {}, Panel1);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
  };
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, Panel1);
    e->SetBounds(x, y, w, 21);
    if (item) e->SetField(ui::BindField(item, campo));
    return e;
  };
  rotulo("Produto", 8, 8);
  Edit_Produto = edit("Edit_Produto", "CODIGO_PRODUTO", 8, 24, 80);
  b_produto = new ui::SpeedButton(this, "b_produto", Panel1);
  b_produto->SetCaption("...");
  b_produto->SetBounds(90, 24, 22, 21);
  Text_Descricao = new ui::DBText(this, "Text_Descricao", Panel1);
  Text_Descricao->SetBounds(118, 26, 420, 18);
  if (item) Text_Descricao->SetField(ui::BindField(item, "DESCRICAO"));
  rotulo("Quantidade", 8, 54);
  Edit_Quantidade = edit("Edit_Quantidade", "QUANTIDADE", 8, 70, 100);
  rotulo("Valor Unitário", 116, 54);
  Edit_ValorUnitario = edit("Edit_ValorUnitario", "VALOR_UNITARIO", 116, 70, 100);
  // By quantity the price is read-only for the clerk, since Edit_ProdutoExit takes it from the
  // order each time the product is accepted.
  Edit_ValorUnitario->SetEnabled(porPeso_);
  if (porPeso_) {
    rotulo("Peso", 224, 54);
    Edit_Peso = edit("Edit_Peso", "PESO_MARCHANT", 224, 70, 100);
  }

  Q_ProdutoDetalhe.SetDatabase(&Banco());
  Q_ProdutoDetalhe.Name = "Q_ProdutoDetalhe";
  Q_ProdutoDetalhe.SQL().SetText(SqlProdutoDetalhe(porPeso_));
  Q_ProdutoDetalhe.AddField("QUANTIDADE", db::FieldType::Float);

  Edit_Produto->OnExit = ui::Handler(this, &TF_DistribuicaoMarchantDetalhe::Edit_ProdutoExit);
  Edit_Quantidade->OnExit = ui::Handler(this, &TF_DistribuicaoMarchantDetalhe::Edit_QuantidadeExit);
  Edit_Produto->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_produto->Click();
  };
  // Enter in the price goes straight on to the next item. This works by weight only, as the field
  // is disabled otherwise.
  Edit_ValorUnitario->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      k = 0;
      B_Novo->Click();
    }
  };
  b_produto->OnClick = ui::Handler(this, &TF_DistribuicaoMarchantDetalhe::b_produtoClick);
  OnShow = ui::Handler(this, &TF_DistribuicaoMarchantDetalhe::FormShow);
}

// Reopens the lookup for one product code. The result is empty when the order lacks the product or
// nothing of it is free, even with the screen's quantidade added. Set quantidade before calling,
// since it is read here.
void TF_DistribuicaoMarchantDetalhe::AbreProdutoDetalhe(const std::string& codigo) {
  Q_ProdutoDetalhe.Close();
  Q_ProdutoDetalhe.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(tela_ ? tela_->Pedido() : 0);
  Q_ProdutoDetalhe.ParamByName("CODIGO_PRODUTO").SetAsString(codigo);
  Q_ProdutoDetalhe.ParamByName("QUANTIDADE_ITEM").SetAsFloat(tela_ ? tela_->quantidade : 0);
  Q_ProdutoDetalhe.Open();
}

// A modified item starts on the quantity with its product already looked up, so the quantity can
// be checked at once. A new item starts on the product with the lookup closed, which makes
// Edit_QuantidadeExit do nothing until a product is accepted.
void TF_DistribuicaoMarchantDetalhe::FormShow(ui::Component* sender) {
  if (!tela_ || !MainTable) return;
  FirstTabField = tela_->quantidade != 0 ? static_cast<ui::Control*>(Edit_Quantidade) : Edit_Produto;
  const std::string codigo = Txt(MainTable->FieldByName("CODIGO_PRODUTO").Value());
  if (tela_->quantidade > 0) AbreProdutoDetalhe(codigo);
  else Q_ProdutoDetalhe.Close();
  // Remembering the starting code lets Edit_ProdutoExit tell a real product change from merely
  // passing through the field.
  codigoLembrado_ = codigo;
  TF_DetailGrid2::FormShow(sender);
}

// Also called by b_produtoClick after a choice in the lookup. A blank code abandons the row and
// closes the dialog.
void TF_DistribuicaoMarchantDetalhe::Edit_ProdutoExit(ui::Component*) {
  if (!tela_ || !MainTable) return;
  db::Query& q = *MainTable;
  Edit_Produto->UpdateRecord();
  const double digitada = Num(q.FieldByName("QUANTIDADE").Value());
  const std::string codigo = Edit_Produto->Text();
  // Another product drops the allowance of the one the item held (by weight too,
  // or the old quantity would be free twice).
  if (codigo != codigoLembrado_) tela_->quantidade = 0;
  codigoLembrado_ = codigo;
  if (codigo.empty()) {
    q.Cancel();
    Close();
    return;
  }
  AbreProdutoDetalhe(codigo);
  if (Q_ProdutoDetalhe.IsEmpty()) {
    ui::MessageDlg("Este produto não consta na lista de produtos ou já foi distribuído ! ", ui::mtWarning, ui::mbOK);
    if (Edit_Produto->CanFocus()) Edit_Produto->SetFocus();
    // Stops the handler here, so neither the key, the description nor the price of a refused
    // product is written to the row.
    ui::Abort();
  }
  const double resta = Num(Q_ProdutoDetalhe.FieldByName("QUANTIDADE").Value());
  q.FieldByName("DESCRICAO").SetValue(Q_ProdutoDetalhe.FieldByName("DESCRICAO").Value());
  q.FieldByName("SEQUENCIAL_PRODUTO").SetValue(Q_ProdutoDetalhe.FieldByName("SEQUENCIAL_PRODUTO").Value());
  // The key must already be in the row, because by weight this call goes on to PesoPorMedia, which
  // reads it. The old quantity is not in resta: with 3 left and 3 held before, a typed 5 gets here
  // but passes, as 6 are available, while 8 is cut to 6.
  if (resta - digitada < 0) Edit_QuantidadeExit(Edit_Quantidade);
  db::Connection& s = Banco().Session();
  if (!porPeso_) {
    // A component has no price of its own here and takes that of the composed product's order
    // item. When several order items match, MAX picks the highest: 4.00 and 4.50 give 4.50.
    const db::Value preco = s.QueryValue(
        "SELECT /*PRG#8767*/ MAX(IP.VALOR_UNITARIO) FROM TALVO_VEN.ITEM_PEDIDO IP"
        "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO"
        "   AND ((PR.CODIGO_PRODUTO = :CODIGO AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.COMPOSICAO C"
        "          WHERE C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO))"
        "     OR EXISTS (SELECT 1 FROM TALVO_VEN.COMPOSICAO C JOIN TALVO_VEN.PRODUTO F"
        "          ON F.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO"
        "         WHERE C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND F.CODIGO_PRODUTO = :CODIGO))",
        {{"PEDIDO", tela_->Pedido()}, {"CODIGO", codigo}});
    q.FieldByName("VALOR_UNITARIO").SetValue(preco);
  } else if (Num(q.FieldByName("VALOR_UNITARIO").Value()) == 0) {
    // Reached only while the price is empty or zero, so a price typed by the clerk survives
    // another pass through the product field. The order's first item with this product supplies
    // it.
    db::Query p(&Banco());
    p.SQL().SetText(
        "SELECT /*PRG#8769*/ IP.VALOR_UNITARIO FROM TALVO_VEN.ITEM_PEDIDO IP"
        "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.CODIGO_PRODUTO = :CODIGO ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
    p.ParamByName("PEDIDO").SetAsFloat(tela_->Pedido());
    p.ParamByName("CODIGO").SetAsString(codigo);
    p.Open();
    if (!p.IsEmpty()) q.FieldByName("VALOR_UNITARIO").SetValue(p.FieldByName("VALOR_UNITARIO").Value());
  }
  for (ui::DBEdit* e : {Edit_Quantidade, Edit_ValorUnitario, Edit_Peso})
    if (e) e->Refresh();
}

// An excessive quantity is replaced with the available one after a message, and focus is free to
// move on. It does nothing without an open lookup row.
void TF_DistribuicaoMarchantDetalhe::Edit_QuantidadeExit(ui::Component*) {
  if (!tela_ || !MainTable || !Q_ProdutoDetalhe.Active() || Q_ProdutoDetalhe.IsEmpty()) return;
  db::Query& q = *MainTable;
  Edit_Quantidade->UpdateRecord();
  const double disponivel =
      db::RoundSignificant(Num(Q_ProdutoDetalhe.FieldByName("QUANTIDADE").Value()) + tela_->quantidade);
  if (Num(q.FieldByName("QUANTIDADE").Value()) > disponivel) {
    const std::string texto = "Quantidade Informada maior que disponível ! Qtde a ser inserida: " + db::FloatToStr(disponivel);
    if (porPeso_)
      ui::ShowMessage(texto);
    else
      ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    q.FieldByName("QUANTIDADE").SetAsFloat(disponivel);
    Edit_Quantidade->Refresh();
  }
  // Comes after the cap, so the weight is computed from the quantity that stays in the row.
  if (porPeso_) PesoPorMedia();
}

// Suggests a weight only once other items of the order already carry weight for this product;
// otherwise the field keeps what it has. When it does apply, it replaces any weight already in the
// row.
void TF_DistribuicaoMarchantDetalhe::PesoPorMedia() {
  db::Query& q = *MainTable;
  const double produto = Num(q.FieldByName("SEQUENCIAL_PRODUTO").Value());
  // The weight already given to the product in the order's other items.
  db::Query d(&Banco());
  d.SQL().SetText(
      "SELECT /*PRG#8769*/ COUNT(*) ITENS, NVL(SUM(DI.PESO_MARCHANT), 0) PESO"
      "  FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM DI"
      "  JOIN TALVO_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT"
      " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND DI.SEQUENCIAL_PRODUTO = :PRODUTO"
      "   AND DI.ID_DISTRIBUICAO_MARCHANT_ITEM <> :ITEM");
  d.ParamByName("PEDIDO").SetAsFloat(tela_->Pedido());
  d.ParamByName("PRODUTO").SetAsFloat(produto);
  // A row without a key sends 0 instead of null, because comparing with null by <> would match no
  // rows at all.
  d.ParamByName("ITEM").SetAsFloat(Num(q.FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM").Value()));
  d.Open();
  if (Num(d.FieldByName("ITENS").Value()) == 0 || Num(d.FieldByName("PESO").Value()) <= 0) return;
  double medioProduto = 0, medioEmbarcado = 0, medioDistribuir = 0;
  // The averages of the product being distributed, whichever row of "A Distribuir" is current.
  if (!tela_->MediasProduto(produto, medioProduto, medioEmbarcado, medioDistribuir)) return;
  const double qtd = Num(q.FieldByName("QUANTIDADE").Value());
  double peso = 0;
  switch (tela_->RadioGroupPeso ? tela_->RadioGroupPeso->ItemIndex() : 0) {
    case 1:
      peso = qtd * medioEmbarcado;
      break;
    case 2:
      // A fraction below one still receives a full average: with an average of 12.5, a quantity of
      // 3 gives 37.5, but 0.5 gives 12.5.
      peso = qtd >= 1 ? qtd * medioDistribuir : medioDistribuir;
      break;
    default:
      peso = qtd * medioProduto;
      break;
  }
  q.FieldByName("PESO_MARCHANT").SetAsFloat(ArredondaPeso(peso));
  if (Edit_Peso) Edit_Peso->Refresh();
}

void TF_DistribuicaoMarchantDetalhe::b_produtoClick(ui::Component*) {
  if (!tela_ || !MainTable) return;
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  // The remaining quantity per product of the order (no binds in a lookup: the key goes in as a number).
  std::string sql = SqlProdutoDetalhe(porPeso_);
  const std::string pedido = db::FormatFloat("0", tela_->Pedido());
  // The marker is 18 characters long and occurs three times by quantity and twice by weight, hence
  // the loop.
  for (size_t p; (p = sql.find(":SEQUENCIAL_PEDIDO")) != std::string::npos;) sql.replace(p, 18, pedido);
  // Dropping the old condition also removes the two remaining binds. The list therefore shows what
  // is free without the modified item's allowance.
  sql.replace(sql.find(" WHERE Z.CODIGO_PRODUTO"), std::string::npos, " WHERE Z.QUANTIDADE > 0");
  const std::string lista = "SELECT Z.CODIGO_PRODUTO \"Código\", Z.DESCRICAO \"Descrição\", Z.QUANTIDADE \"Quantidade\" FROM (" +
                            sql + ") Z ORDER BY 2";
  const db::Value v = F_PesquisaGlobal2->Open(lista, 1, 2, 0, pgWordSearch);
  if (v.IsNull()) return;
  MainTable->FieldByName("CODIGO_PRODUTO").SetAsString(v.AsString());
  Edit_Produto->Refresh();
  // Setting the field from code does not run the exit handler, so the product check, key,
  // description and price are triggered by hand.
  Edit_ProdutoExit(Edit_Produto);
}
