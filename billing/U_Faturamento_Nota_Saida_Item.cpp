/*
 * Builds the item dialog in its constructor and wires it so that two datasets move together: the
 * editor's item row and the dialog's own cached query of weighings. Leaving a value field
 * recomputes the line total. Posting a weighing writes it to the database first and only then adds
 * its difference to the invoice's net weight. Closing, or asking for a new item, posts the pending
 * weighing before the stored weighings are compared with the item, because that comparison reads
 * the database and not the grid.
 */
#include "billing/U_Faturamento_Nota_Saida_Item.h"

#include <QString>
#include <cmath>

#include "billing/U_Faturamento_Nota_Saida.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Database.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

namespace {

// Edit and Insert both accept field assignments. Callers test this first so that a row being
// inserted is not sent through Edit() again.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

// Without an editor the result is empty, so comparisons with "FRIG" fail and the dialog behaves as
// for any other line of business.
std::string Ramo(TF_Faturamento_Nota_Saida* e) {
  return e ? QString::fromStdString(e->RamoAtual()).toUpper().toStdString() : std::string();
}

// Cents, a half going to the even cent.
// Cents, halves to the even cent, of the decimal amount (1,015 is 1,02, not the binary 1,01).
double Centavos(double v) { return ArredondaDecimais(2, v); }

// Runs the steps in a transaction, joining one that is already open. A joined transaction is ended
// here too, by the commit or the rollback, so a caller's earlier uncommitted work shares the fate
// of these steps. The error is rethrown after the rollback.
template <class F> void EmTransacao(db::Database& banco, F&& passos) {
  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    passos();
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
}

}  // namespace

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Faturamento_Nota_Saida_Item") {
  SetCaption("Detalhes Item");
  SetClientSize(560, 420);
  // With an owner of another type the cast gives null and the controls below are created without a
  // field binding.
  TF_Faturamento_Nota_Saida* editor = dynamic_cast<TF_Faturamento_Nota_Saida*>(owner);
  db::DataSource* item = editor ? &editor->DS_Item_Saida : nullptr;

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Top);
  Panel1->SetHeight(150);
  auto rotulo = [&](QWidget* pai, const char* texto, int x, int y, int w = 100) {
    auto* l = new ui::Label(this, {}, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, Panel1);
    e->SetBounds(x, y, w, 21);
    if (item) e->SetField(ui::BindField(item, campo));
    return e;
  };
  rotulo(Panel1, "Produto", 8, 6);
  DBEdit1 = edit("DBEdit1", "CODIGO_PRODUTO", 8, 22, 80);
  b_produto = new ui::SpeedButton(this, "b_produto", Panel1);
  b_produto->SetCaption("...");
  b_produto->SetBounds(90, 22, 22, 21);
  DBTextProduto = new ui::DBText(this, "DBTextProduto", Panel1);
  DBTextProduto->SetBounds(118, 24, 420, 18);
  if (item) DBTextProduto->SetField(ui::BindField(item, "DESCRICAO_PRODUTO"));
  rotulo(Panel1, "Quantidade", 8, 50);
  DBEdit2 = edit("DBEdit2", "QUANTIDADE", 8, 66, 90);
  rotulo(Panel1, "Valor Unitário", 106, 50);
  DBEdit3 = edit("DBEdit3", "VALOR_UNITARIO", 106, 66, 90);
  LabelDesconto = rotulo(Panel1, "Desconto", 204, 50, 70);
  DBEdit4 = edit("DBEdit4", "DESCONTO", 204, 66, 60);
  LabelPercentual = rotulo(Panel1, "%", 266, 69, 14);
  rotulo(Panel1, "Valor Total", 286, 50);
  DBEdit5 = edit("DBEdit5", "VALOR_TOTAL", 286, 66, 100);
  // The total is derived by Valor_Total, so typing here is blocked.
  DBEdit5->SetReadOnly(true);
  rotulo(Panel1, "Peso", 8, 96);
  DBEdit6 = edit("DBEdit6", "PESO", 8, 112, 90);
  // The weight starts disabled and grey; FormShow opens it for the FRIG line of business.
  DBEdit6->SetEnabled(false);
  DBEdit6->SetColor(QColor(240, 240, 240));
  rotulo(Panel1, "Valor Unit. Pauta", 106, 96, 110);
  DBEdit7 = edit("DBEdit7", "VALOR_UNITARIO_PAUTA", 106, 112, 90);
  DBEdit7->SetReadOnly(true);
  DezeziDBRadioGroup1 = new ui::DBRadioGroup(this, "DezeziDBRadioGroup1", Panel1);
  DezeziDBRadioGroup1->SetItems({"Peso", "Unidade"});
  // Values follow the order of the captions: index 0 stores P and index 1 stores U. Valor_Total
  // and Verifica_Pesagens test these indexes, so reordering the options changes both calculations.
  DezeziDBRadioGroup1->Values = {"P", "U"};
  DezeziDBRadioGroup1->SetColumns(2);
  DezeziDBRadioGroup1->SetBounds(286, 96, 180, 42);
  if (item) DezeziDBRadioGroup1->SetField(ui::BindField(item, "TIPO_UNIDADE_MEDIDA"));

  GroupPesagens = new ui::GroupBox(this, "GroupPesagens", this);
  GroupPesagens->SetCaption("Pesagens");
  GroupPesagens->SetAlign(ui::Align::Client);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", GroupPesagens);
  DBGrid1->SetBounds(8, 18, 420, 200);
  for (const auto& [campo, titulo] : {std::pair{"ID_LOTE", "Lote"}, std::pair{"PESO", "Peso"}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + campo, DBGrid1, campo);
    c->SetCaption(titulo);
    c->SetWidth(150);
  }
  DBGrid1->SetDataSource(&DS_Item_Lote);
  Panel4 = new ui::Panel(this, "Panel4", GroupPesagens);
  Panel4->SetBounds(436, 18, 110, 96);
  auto botao = [&](ui::SpeedButton*& b, const char* nome, const char* titulo, int y) {
    b = new ui::SpeedButton(this, nome, Panel4);
    b->SetCaption(titulo);
    b->SetBounds(4, y, 100, 25);
  };
  botao(B_Adiciona, "B_Adiciona", "Adiciona", 4);
  botao(B_Modifica, "B_Modifica", "Modifica", 33);
  botao(B_Exclui, "B_Exclui", "Exclui", 62);
  PopupPesagens = new ui::PopupMenu(this, "PopupPesagens");
  // The shortcut goes through the button and respects its enabled state, so disabling the button
  // also turns off the menu action.
  AddMenuItem(*this, PopupPesagens, "AdicionaPesagem1", "Adiciona", "Ins")->OnClick =
      [this](ui::Component*) { if (B_Adiciona->Enabled()) B_Adiciona->Click(); };
  AddMenuItem(*this, PopupPesagens, "ModificaPesagem1", "Modifica", "Alt+Enter");
  AddMenuItem(*this, PopupPesagens, "ExcluiPesagem1", "Exclui", "Ctrl+Del")->OnClick =
      [this](ui::Component*) { if (B_Exclui->Enabled()) B_Exclui->Click(); };
  DBGrid1->SetPopupMenu(PopupPesagens);

  Q_Item_Lote.SetDatabase(&DataModule_Library->Database1);
  Q_Item_Lote.Name = "Q_Item_Lote";
  Q_Item_Lote.SQL().SetText(
      "SELECT /*PRG#4493*/ L.* FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L"
      " WHERE L.ID_ITEM_SAIDA_PRODUTO = :id_item_saida_produto ORDER BY L.ID_ITEM_SAIDA_PRODUTO_LOTE");
  // With cached updates a Post or Delete changes just the local cache. GravaPesagens has to
  // follow, and it sends the change through the three statements of Upd_Item_Lote.
  Q_Item_Lote.SetCachedUpdates(true);
  Q_Item_Lote.SetUpdateObject(&Upd_Item_Lote);
  // The OLD_ parameter carries the key as it was read, so the row is still found if the key field
  // has been changed in the cache.
  Upd_Item_Lote.ModifySQL.SetText(
      "UPDATE /*PRG#4493*/ TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE SET ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO,"
      " ID_LOTE = :ID_LOTE, PESO = :PESO, NUMERO_CAIXA = :NUMERO_CAIXA, DATA_PRODUCAO = :DATA_PRODUCAO"
      " WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
  Upd_Item_Lote.InsertSQL.SetText(
      "INSERT /*PRG#4493*/ INTO TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO,"
      " ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO) VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO,"
      " :ID_LOTE, :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO)");
  Upd_Item_Lote.DeleteSQL.SetText(
      "DELETE /*PRG#4493*/ FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE"
      " WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
  Q_Item_Lote.AfterOpen = [](db::DataSet& d) {
    if (db::Field* f = d.FindField("PESO")) f->DisplayFormat = ",0.000";
  };
  // A new weighing gets its own key from the sequence and the key of the current item, which is
  // what the query and the check in Verifica_Pesagens select by.
  Q_Item_Lote.AfterInsert = [this](db::DataSet& d) {
    d.FieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE").SetAsFloat(ProximaSequencia("talvo_ven.sq_item_saida_produto_lote"));
    d.FieldByName("ID_ITEM_SAIDA_PRODUTO").SetAsFloat(Item().FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat());
  };
  // The difference is taken before the post, while the old value is still at hand. A new weighing
  // of 10.500 gives 10.500; correcting it to 12.000 gives 1.500.
  Q_Item_Lote.BeforePost = [this](db::DataSet& d) {
    const double antes = d.State() == db::DataSetState::Insert ? 0 : d.FieldByName("PESO").OldValue().AsFloat();
    diferenca_peso_ = d.FieldByName("PESO").AsFloat() - antes;
  };
  // The write comes first: if it throws, the invoice's net weight is left as it was.
  Q_Item_Lote.AfterPost = [this](db::DataSet&) {
    GravaPesagens();
    SomaPesoLiquido(diferenca_peso_);
  };

  B_Novo->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::B_NovoClick);
  b_produto->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::b_produtoClick);
  DBEdit1->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::DBEdit1Exit);
  for (ui::DBEdit* e : {DBEdit2, DBEdit3, DBEdit4, DBEdit6})
    e->OnExit = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::ValorTotalExit);
  DezeziDBRadioGroup1->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::ValorTotalExit);
  B_Adiciona->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::B_AdicionaClick);
  B_Modifica->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::B_ModificaClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Faturamento_Nota_Saida_Item::B_ExcluiClick);
  // The base class handler is kept and called from the new one. FormShow runs before it, so
  // FirstTabField is already chosen when the base handler starts.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    FormShow(s);
    if (mostraBase) mostraBase(s);
    // The query is reopened on each showing, since the parameter must follow the item now being
    // edited.
    Q_Item_Lote.Close();
    Q_Item_Lote.ParamByName("id_item_saida_produto").SetAsFloat(Item().FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat());
    Q_Item_Lote.Open();
    // The discount controls are hidden, but a DESCONTO value in the row still counts in
    // Valor_Total.
    for (ui::Control* c : std::initializer_list<ui::Control*>{LabelDesconto, LabelPercentual, DBEdit4})
      c->SetVisible(false);
  };
  auto fechaBase = OnClose;
  // FormClose runs only if the base handler let the dialog close; after a refusal the item and its
  // weighings stay as they are.
  OnClose = [this, fechaBase](ui::Component* s, ui::CloseAction& a) {
    if (fechaBase) fechaBase(s, a);
    if (a != ui::CloseAction::None) FormClose(s, a);
  };
}

TF_Faturamento_Nota_Saida* TF_Faturamento_Nota_Saida_Item::Editor() const {
  return dynamic_cast<TF_Faturamento_Nota_Saida*>(Owner());
}

// MainTable is preferred once the base class has been given one. Before that the editor's query is
// used, which requires the owner to be an invoice editor.
db::Query& TF_Faturamento_Nota_Saida_Item::Item() const {
  if (MainTable) return *MainTable;
  return Editor()->Q_Item_Saida;
}

void TF_Faturamento_Nota_Saida_Item::FormShow(ui::Component*) {
  const bool frig = Ramo(Editor()) == "FRIG";
  if (frig) {
    if (ClientHeight() < 218) SetClientSize(ClientWidth(), 218);
    DBEdit6->SetEnabled(true);
    DBEdit6->SetColor(QColor(Qt::white));
  }
  // The product can be chosen only while inserting. For an existing item the first field to
  // receive the focus is therefore the quantity.
  const bool inserindo = Item().State() == db::DataSetState::Insert;
  DBEdit1->SetEnabled(inserindo);
  b_produto->SetEnabled(inserindo);
  FirstTabField = inserindo ? static_cast<ui::Control*>(DBEdit1) : DBEdit2;
}

// Multiplies the price by the quantity, or by the weight when the business is FRIG and the item is
// sold by weight, then takes off the percentage discount. Quantity 10 at 2.50 with 10 per cent off
// gives 25.00 - 2.50 = 22.50. The item is put in edit if needed, so merely leaving a field can
// open it for editing.
void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
  db::Query& i = Item();
  const double quantidade = i.FieldByName("QUANTIDADE").AsFloat();
  const double preco = i.FieldByName("VALOR_UNITARIO").AsFloat();
  const double desconto = i.FieldByName("DESCONTO").AsFloat();
  const bool peso = Ramo(Editor()) == "FRIG" &&
                    (i.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "P" || DezeziDBRadioGroup1->ItemIndex() == 0);
  const double base = peso ? i.FieldByName("PESO").AsFloat() : quantidade;
  const double total = Centavos(base * preco - base * preco * desconto / 100);
  if (!EmEdicao(i)) i.Edit();
  i.FieldByName("VALOR_TOTAL").SetAsFloat(total);
}

void TF_Faturamento_Nota_Saida_Item::ValorTotalExit(ui::Component*) { Valor_Total(); }

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
  // Moving the focus makes the control being typed in lose it before the quantity is read below.
  if (DBEdit1->Enabled() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
  db::Query& i = Item();
  const double chave = i.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat();
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG#4493*/ COUNT(1), SUM(Peso) FROM TALVO_VEN.Item_Saida_Produto_Lote"
      " WHERE Id_Item_Saida_Produto = :item");
  q.ParamByName("item").SetAsFloat(chave);
  q.Open();
  const int64_t quantas = q.Fields(0).AsInteger();
  // An item without weighings is accepted, whatever its quantity.
  if (quantas == 0) return;
  const double quantidade = i.FieldByName("QUANTIDADE").AsFloat();
  std::string pesagens, item;
  bool confere;
  if (DezeziDBRadioGroup1->ItemIndex() == 1) {
    // By unit, the number of weighings is compared with the whole part of the quantity: 3
    // weighings match 3 and also 3.7.
    confere = db::FormatFloat(",0", static_cast<double>(quantas)) == db::FormatFloat(",0", std::trunc(quantidade));
    pesagens = std::to_string(quantas);
    item = i.FieldByName("QUANTIDADE").AsString();
  } else {
    // By weight, both sides are compared as text with three decimals, so binary residue in the sum
    // does not matter: 0.1 + 0.2 and 0.3 both become the same text.
    pesagens = db::FormatFloat(",0.000", q.Fields(1).AsFloat());
    item = db::FormatFloat(",0.000", quantidade);
    confere = pesagens == item;
  }
  if (confere) return;
  ui::MessageDlg("O total de pesagens ( " + pesagens + " ), não confere com a quantidade do item ( " + item + " ) !",
                 ui::mtError, ui::mbOK);
  if (!EmEdicao(i)) i.Edit();
  ui::Abort();
}

// Posting fires BeforePost and AfterPost, so a row still being typed is also written and added to
// the net weight.
void TF_Faturamento_Nota_Saida_Item::PostaPesagem() {
  if (EmEdicao(Q_Item_Lote)) Q_Item_Lote.Post();
}

void TF_Faturamento_Nota_Saida_Item::B_NovoClick(ui::Component* sender) {
  // The pending weighing has to reach the database first, or Verifica_Pesagens would count without
  // it.
  PostaPesagem();
  Verifica_Pesagens();
  TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Faturamento_Nota_Saida_Item::FormClose(ui::Component*, ui::CloseAction& action) {
  try {
    PostaPesagem();
    if (LeConfiguracao("CALCULO_FATURAMENTO").AsString() != "METODO_C") Verifica_Pesagens();
  } catch (...) {
    // Any failure, the silent abort included, keeps the dialog open and is handled here instead of
    // leaving the close event.
    action = ui::CloseAction::None;
    ui::HandleException(this, std::current_exception());
    return;
  }
  if (TF_Faturamento_Nota_Saida* e = Editor()) {
    db::Query& i = e->Q_Item_Saida;
    // An edit still open on the item at this point is discarded, and the reopening reads the items
    // again from the database.
    if (EmEdicao(i)) i.Cancel();
    i.Close();
    i.Open();
  }
}

void TF_Faturamento_Nota_Saida_Item::b_produtoClick(ui::Component*) {
  TF_Faturamento_Nota_Saida* e = Editor();
  std::string filtro;
  // For an invoice made from an order, the search offers just the products of that order, unless
  // the calculation is METODO_C. The key is cast to an integer, so only digits enter the SQL text.
  if (e && LeConfiguracao("CALCULO_FATURAMENTO").AsString() != "METODO_C" &&
      e->Nota().FieldByName("SEQUENCIAL_PEDIDO").AsFloat() > 0)
    filtro = " AND P.SEQUENCIAL_PRODUTO IN (SELECT IP.SEQUENCIAL_PRODUTO FROM TALVO_VEN.ITEM_PEDIDO IP"
             " WHERE IP.SEQUENCIAL_PEDIDO = " +
             std::to_string(static_cast<int64_t>(e->Nota().FieldByName("SEQUENCIAL_PEDIDO").AsFloat())) + ")";
  TF_PesquisaGlobal* p = F_PesquisaGlobal;
  if (!p) return;
  p->Query.Close();
  p->Query.SetDatabase(&DataModule_Library->Database1);
  p->Query.SQL().SetText("SELECT P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\" FROM TALVO_VEN.Produto P"
                         " WHERE UPPER(P.DESCRICAO) LIKE :WordSearch" +
                         filtro + " ORDER BY 1");
  // The search returns the second column, the product code, although the user searches by
  // description.
  p->ResultField = 2;
  p->WordSearch = true;
  const db::Value v = p->Open();
  if (v.IsNull()) return;
  db::Query& i = Item();
  if (!EmEdicao(i)) i.Edit();
  i.FieldByName("CODIGO_PRODUTO").SetValue(v);
  // Setting the field from code does not leave the edit, so the exit handler is called directly to
  // fetch the description.
  DBEdit1Exit(DBEdit1);
}

void TF_Faturamento_Nota_Saida_Item::DBEdit1Exit(ui::Component*) {
  db::Query& i = Item();
  // Outside edit or insert there is nothing to look up, and the assignment below needs an open
  // row.
  if (!EmEdicao(i)) return;
  i.FieldByName("DESCRICAO_PRODUTO")
      .SetValue(BuscaCampo("TALVO_VEN.Produto", "Descricao", "Codigo_Produto", i.FieldByName("CODIGO_PRODUTO").Value()));
}

// --- weighings ---------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida_Item::GravaPesagens() {
  EmTransacao(DataModule_Library->Database1, [&] { Q_Item_Lote.ApplyUpdates(); });
  // The cache is marked as written only after the transaction succeeded. If ApplyUpdates throws,
  // this line is skipped and the change is still pending.
  Q_Item_Lote.CommitUpdates();
}

void TF_Faturamento_Nota_Saida_Item::SomaPesoLiquido(double diferenca) {
  TF_Faturamento_Nota_Saida* e = Editor();
  // A zero difference returns early, so the invoice is not put in edit for a weighing whose weight
  // did not change.
  if (!e || diferenca == 0) return;
  db::Query& n = e->Nota();
  if (!EmEdicao(n)) n.Edit();
  // Weights keep three decimals, as the column does.
  const double peso = std::round((n.FieldByName("PESO_LIQUIDO").AsFloat() + diferenca) * 1000) / 1000;
  n.FieldByName("PESO_LIQUIDO").SetAsFloat(peso);
}

void TF_Faturamento_Nota_Saida_Item::B_AdicionaClick(ui::Component*) {
  DBGrid1->SetFocus();
  db::Query& i = Item();
  // An item being edited is saved before its first weighing, so that the row the weighing refers
  // to is stored, and is then reopened for editing.
  if (EmEdicao(i)) {
    Grava();
    i.Edit();
  }
  Q_Item_Lote.Append();
}

void TF_Faturamento_Nota_Saida_Item::B_ModificaClick(ui::Component*) {
  if (Q_Item_Lote.IsEmpty()) return;
  DBGrid1->SetFocus();
  Q_Item_Lote.Edit();
}

void TF_Faturamento_Nota_Saida_Item::B_ExcluiClick(ui::Component*) {
  if (Q_Item_Lote.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // The weight is read before the deletion, because afterwards the cursor no longer stands on that
  // row.
  const double peso = Q_Item_Lote.FieldByName("PESO").AsFloat();
  try {
    Q_Item_Lote.Delete();
    GravaPesagens();
  } catch (...) {
    // The weighing stays; the user is told why.
    Q_Item_Lote.CancelUpdates();
    throw;
  }
  // Reached only when the deletion was written: removing a weighing of 12.500 lowers the net
  // weight by 12.500.
  SomaPesoLiquido(-peso);
}
