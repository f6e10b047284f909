/*
 * Builds the entry window for one invoice item and fills the item from a product code that is
 * typed or picked. DBEdit1Exit is the centre: it has tela_, the invoice window behind it, open the
 * product, then writes description, unit, quantity, price and total into MainTable. b_produtoClick
 * reaches the same path through the search window. Inside a billing run Grava and Exclui call
 * OnCommit before they release their scope, so a failure while the lots are marked undoes the row
 * change too.
 */
#include "billing/U_Gera_Nota_Saida_Produto.h"

#include <cmath>

#include "billing/U_Gera_Nota_Saida.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto = nullptr;

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Gera_Nota_Saida_Produto") {
  SetCaption("Detalhes do Produto");
  SetClientSize(560, 170);
  tela_ = dynamic_cast<TF_Gera_Nota_Saida*>(owner);
  // An owner of another type gives null from the dynamic_cast, so the global invoice window is
  // tried next. If that is null as well, item stays null and the fields are left unbound.
  if (!tela_) tela_ = F_Gera_Nota_Saida;
  db::DataSource* item = tela_ ? &tela_->DS_Item_Saida : nullptr;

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
  DBEdit1 = edit("DBEdit1", "CODIGO_PRODUTO", 8, 24, 80);
  b_produto = new ui::SpeedButton(this, "b_produto", Panel1);
  b_produto->SetCaption("...");
  b_produto->SetBounds(90, 24, 22, 21);
  DBTextDescricao = new ui::DBText(this, "DBTextDescricao", Panel1);
  DBTextDescricao->SetBounds(118, 26, 420, 18);
  if (item) DBTextDescricao->SetField(ui::BindField(item, "DESCRICAO"));
  rotulo("Quantidade", 8, 54);
  DBEdit2 = edit("DBEdit2", "QUANTIDADE", 8, 70, 90);
  rotulo("Valor Unitário", 106, 54);
  DBEdit3 = edit("DBEdit3", "VALOR_UNITARIO", 106, 70, 100);
  rotulo("Peso", 214, 54);
  DBEdit4 = edit("DBEdit4", "PESO", 214, 70, 100);
  DBEdit4->SetReadOnly(true);
  rotulo("Valor Total", 322, 54);
  DBEdit5 = edit("DBEdit5", "VALOR_TOTAL", 322, 70, 110);
  DBEdit5->SetReadOnly(true);

  DBEdit1->OnExit = ui::Handler(this, &TF_Gera_Nota_Saida_Produto::DBEdit1Exit);
  DBEdit1->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == Qt::Key_F3) b_produto->Click();
  };
  b_produto->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida_Produto::b_produtoClick);
  B_Sair->OnClick = ui::Handler(this, &TF_Gera_Nota_Saida_Produto::B_SairClickProduto);
  OnShow = ui::Handler(this, &TF_Gera_Nota_Saida_Produto::FormShow);
  OnCreate = [this](ui::Component* s) {
    TF_DetailGrid2::FormCreate(s);
    OnCommit = [this](bool exclusao) {
      if (tela_) tela_->MarcaLotesItem(exclusao);
    };
  };
  // Set here as well as after the base FormCreate, so the hook is in place whether or not OnCreate
  // has run. tela_ is read when the hook fires, not now.
  OnCommit = [this](bool exclusao) {
    if (tela_) tela_->MarcaLotesItem(exclusao);
  };
  F_Gera_Nota_Saida_Produto = this;
}

void TF_Gera_Nota_Saida_Produto::FormShow(ui::Component* sender) {
  sair = false;
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(sender);
}

void TF_Gera_Nota_Saida_Produto::B_SairClickProduto(ui::Component* sender) {
  // Raised before the base handler runs, so an exit of DBEdit1 fired while closing returns at once
  // instead of looking up a product. FormShow lowers it again.
  sair = true;
  TDetailGridBase::B_SairClick(sender);
}

void TF_Gera_Nota_Saida_Produto::DBEdit1Exit(ui::Component*) {
  if (!tela_ || !MainTable || sair) return;
  db::Query& q = *MainTable;
  const std::string codigo = DBEdit1->Text();
  if (codigo.empty() || codigo == "0") return;
  // An item that already has a quantity is not filled again, so passing through the code field
  // keeps its quantity and price.
  if (q.FieldByName("QUANTIDADE").AsFloat() != 0) return;
  DBEdit1->UpdateRecord();
  tela_->AbreProduto(codigo);
  db::Query& p = tela_->Q_Produto;
  if (p.IsEmpty()) {
    ui::MessageDlg("Este produto não pertence a este pedido! ", ui::mtError, ui::mbOK);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    ui::Abort();
  }
  const double produto = p.FieldByName("SEQUENCIAL_PRODUTO").AsFloat();
  q.FieldByName("DESCRICAO").SetValue(p.FieldByName("DESCRICAO").Value());
  q.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(produto);
  const std::string tipo = p.FieldByName("CODIGO_UNIDADE").AsString() == "KG" ? "P" : "U";
  q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(tipo);
  q.FieldByName("UNIDADE").SetAsString(tipo == "U" ? "Unidade" : "Peso");
  // Offers what is left to invoice: 10 in the order less 4 from QuantidadeFaturada gives 6.
  const double quantidade = p.FieldByName("QUANTIDADE").AsFloat() - tela_->QuantidadeFaturada(produto);
  q.FieldByName("QUANTIDADE").SetAsFloat(quantidade);
  const db::Value pauta = tela_->PrecoPauta(produto);
  const db::Value tabela = LeConfiguracao("tabela_pauta");
  // The table price counts only with the box checked, a table configured (neither null nor 0) and
  // a price found for this product. If one of these is lacking, the order's unit price is used.
  const bool usaPauta = tela_->CheckBox1->Checked() && !tabela.IsNull() && tabela.AsFloat() != 0 && !pauta.IsNull();
  const double preco = usaPauta ? pauta.AsFloat() : p.FieldByName("VALOR_UNITARIO").AsFloat();
  q.FieldByName("VALOR_UNITARIO").SetAsFloat(preco);
  q.FieldByName("DESCONTO").SetValue(p.FieldByName("DESCONTO").Value());
  // Type P, set above for a product in KG, is charged by its weight; type U by the quantity just
  // worked out.
  const double base = tipo != "U" ? p.FieldByName("PESO").AsFloat() : quantidade;
  // Rounds in whole cents: 6 units at 2.50 give 1500 cents, so 15.00. In the default rounding mode
  // nearbyint sends an exact half to the even neighbour: 12.5 cents become 0.12.
  q.FieldByName("VALOR_TOTAL").SetAsFloat(std::nearbyint(db::RoundSignificant(preco * base * 100)) / 100);
}

void TF_Gera_Nota_Saida_Produto::b_produtoClick(ui::Component*) {
  if (!tela_ || !MainTable) return;
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
  // Grouping by code and description shows a product once even if several orders of the load list
  // hold it: 3 in one order and 5 in another appear as 8.
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\", SUM(IP.QUANTIDADE_FATURAR) \"Quantidade\""
      "  FROM TALVO_VEN.ITEM_PEDIDO IP JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      " WHERE P.SEQUENCIAL_ROMANEIO = " + db::FormatFloat("0", tela_->Romaneio()) +
          " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO ORDER BY 2",
      1, 2, 0, pgWordSearch);
  if (v.IsNull()) return;
  MainTable->FieldByName("CODIGO_PRODUTO").SetAsString(v.AsString());
  DBEdit1->Refresh();
  // The code was set by the program, not typed, so the exit handler is called by hand to fill the
  // rest of the item.
  DBEdit1Exit(DBEdit1);
}

void TF_Gera_Nota_Saida_Produto::Grava() {
  if (!tela_ || !tela_->DentroDoFaturamento()) {
    TF_DetailGrid2::Grava();
    return;
  }
  // Inside the billing run: the save joins its transaction; a failure undoes only the save.
  ExecutaOnExit(*this, true);
  db::Connection& c = MainTable->GetDatabase()->Session();
  {
    db::Connection::StatementScope escopo(c);
    try {
      MainTable->Post();
      MainTable->ApplyUpdates();
      if (OnCommit) OnCommit(false);
      escopo.Release();
    } catch (...) {
      Altera();
      throw;
    }
  }
  // Reached only when the post, the update and the hook have all succeeded, because the catch
  // block rethrows.
  MainTable->CommitUpdates();
}

void TF_Gera_Nota_Saida_Produto::Exclui(db::Query& MTable) {
  if (!tela_ || !tela_->DentroDoFaturamento()) {
    ExcluiRegistro(MTable);
    return;
  }
  // This branch asks for itself, as it does not go through ExcluiRegistro; any answer but yes
  // leaves the row and MainTable untouched.
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  MainTable = &MTable;
  db::Connection& c = MTable.GetDatabase()->Session();
  {
    db::Connection::StatementScope escopo(c);
    try {
      MTable.Delete();
      MTable.ApplyUpdates();
      if (OnCommit) OnCommit(true);
      escopo.Release();
    } catch (...) {
      Cancela();
      throw;
    }
  }
  MTable.CommitUpdates();
}
