/*
 * Merges several load lists into the one with the lowest number, after the user confirms in a
 * modal dialog. The grid shows a list handed in by the caller, while the merge takes its load
 * lists from scratch key 14 through SQL, so both must be filled with the same lists beforehand.
 * Orders are renumbered and moved one at a time, then the invoices move in a single statement, all
 * under one commit. An error undoes the work and leaves the dialog open.
 */
#include "billing/U_Faturamento_Agrupar_Romaneios.h"

#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

// MIN over no rows still yields one row holding null, which AgrupaRomaneios takes as nothing to
// merge. With 120, 95 and 101 under key 14 the target is 95.
const char* kSqlDestino = " SELECT MIN(NUMERO) RM FROM TALVO.CLAUSULA_IN WHERE CHAVE = 14 ";

// The orders to move, in the order of load list and loading order.
const char* kSqlPedidos =
    "select p.sequencial_pedido, p.situacao, p.codigo_empresa\n"
    "  from talvo_ven.pedido p\n"
    " where p.sequencial_romaneio in (select c.numero from talvo.clausula_in c where c.chave = 14)\n"
    "   and p.sequencial_romaneio <> :destino\n"
    " order by p.sequencial_romaneio, p.ordem_carregamento, p.sequencial_pedido";

// The next place among the target's orders of the same situation and company.
const char* kSqlProximaOrdem =
    "select nvl(max(o.ordem_carregamento), 0) + 1 ordem\n"
    "  from talvo_ven.pedido o\n"
    " where o.sequencial_romaneio = :destino\n"
    "   and o.situacao = :situacao\n"
    "   and o.codigo_empresa = :codigo_empresa";

// Oracle reads the right-hand sides from the row as it was before the update, so the previous load
// list is kept even though the same statement overwrites it.
const char* kSqlMovePedido =
    "update talvo_ven.pedido\n"
    "   set sequencial_romaneio_anterior = sequencial_romaneio,\n"
    "       sequencial_romaneio = :destino,\n"
    "       ordem_carregamento = :ordem\n"
    " where sequencial_pedido = :pedido";

// The target is under key 14 too, so its own invoices are rewritten with the number they already
// have.
const char* kSqlMoveNotas =
    "update talvo_mat.nota_saida\n"
    "   set sequencial_romaneio = :destino\n"
    " where sequencial_romaneio in (select c.numero from talvo.clausula_in c where c.chave = 14)";

}  // namespace

// Closing and clearing first lets a table that already has fields be defined again. The names must
// match those the dialog's grid columns bind to; CODIGO_EMPRESA is carried without a column.
void CriaListaAgrupamento(db::MemTable& lista) {
  lista.Close();
  lista.ClearFieldDefs();
  lista.AddFieldDef("SEQUENCIAL_ROMANEIO", db::FieldType::Float);
  lista.AddFieldDef("CODIGO_EMPRESA", db::FieldType::Float);
  lista.AddFieldDef("DATA_ROMANEIO", db::FieldType::DateTime);
  lista.AddFieldDef("PEDIDOS", db::FieldType::Float);
  lista.AddFieldDef("NOTAS_FISCAIS", db::FieldType::Float);
  lista.AddFieldDef("PLACA_VEICULO", db::FieldType::String, 8);
  lista.AddFieldDef("SEQUENCIAL_TRANSPORTADORA", db::FieldType::Float);
  lista.AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
  lista.Open();
}

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Faturamento_Agrupar_Romaneios") {
  SetCaption("Agrupar Romaneios");
  SetClientSize(760, 340);
  SetPosition(ui::Position::ScreenCenter);
  B_Novo->SetVisible(false);
  Novo1->Visible = false;
  B_Grava->SetCaption("&Agrupar");
  B_Grava->SetHint("Agrupar os romaneios no romaneio de menor número");
  B_Grava->OnClick = ui::Handler(this, &TF_Faturamento_Agrupar_Romaneios::B_AgruparClick);
  // Copies the handler just assigned, so it has to stay after that assignment.
  Grava1->OnClick = B_Grava->OnClick;
  B_Sair->SetCaption("&Cancelar");

  cxGrid1DBBandedTableView1 = new ui::GridBandedTableView(this, "cxGrid1DBBandedTableView1", this);
  cxGrid1DBBandedTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBBandedTableView1->SetReadOnly(true);
  // Holds the address of each member pointer, so the loop below can store the new column in the
  // member itself.
  struct Coluna {
    ui::GridColumn** coluna;
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {
      {&cxGrid1DBBandedTableView1SEQUENCIAL_ROMANEIO, "SEQUENCIAL_ROMANEIO", "Romaneio", 80},
      {&cxGrid1DBBandedTableView1DATA_ROMANEIO, "DATA_ROMANEIO", "Data", 80},
      {&cxGrid1DBBandedTableView1PEDIDOS, "PEDIDOS", "Pedidos", 60},
      {&cxGrid1DBBandedTableView1NOTAS_FISCAIS, "NOTAS_FISCAIS", "Notas Fiscais", 85},
      {&cxGrid1DBBandedTableView1PLACA_VEICULO, "PLACA_VEICULO", "Placa", 80},
      {&cxGrid1DBBandedTableView1SEQUENCIAL_TRANSPORTADORA, "SEQUENCIAL_TRANSPORTADORA", "Transportadora", 95},
      {&cxGrid1DBBandedTableView1RAZAO_SOCIAL, "RAZAO_SOCIAL", "Razão Social", 250},
  };
  for (const auto& c : colunas) {
    *c.coluna = new ui::GridColumn(this, std::string("cxGrid1DBBandedTableView1") + c.campo,
                                   cxGrid1DBBandedTableView1, c.campo);
    (*c.coluna)->SetCaption(c.titulo);
    (*c.coluna)->SetWidth(c.largura);
  }
  cxGrid1DBBandedTableView1->SetBands({{"Romaneios a agrupar"}});
  cxGrid1DBBandedTableView1SEQUENCIAL_ROMANEIO->SetSortOrder(ui::SortOrder::Ascending);
  cxGrid1DBBandedTableView1->SetDataSource(&DS_AgruparRomaneios);
}

void TF_Faturamento_Agrupar_Romaneios::SetListaAgrupamento(db::DataSet* lista) {
  DS_AgruparRomaneios.SetDataSet(lista);
}

// Returns 0 without starting a transaction when key 14 is empty. A transaction already open is
// joined, and is committed or rolled back here with everything in it.
double TF_Faturamento_Agrupar_Romaneios::AgrupaRomaneios() {
  db::Database& banco = DataModule_Library->Database1;
  db::Connection& sessao = banco.Session();
  const db::Value destino = sessao.QueryValue(kSqlDestino);
  if (destino.IsNull()) return 0;

  if (!banco.InTransaction()) banco.StartTransaction();
  try {
    db::Query pedidos(&banco);
    pedidos.SQL().SetText(kSqlPedidos);
    pedidos.ParamByName("destino").SetValue(destino);
    pedidos.Open();
    // Computed anew for each order, so the moved orders follow one another.
    for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
      // Sees the orders moved so far, because the updates run on the same session. If the target's
      // highest place for the situation and company is 3, the next two such orders get 4 and 5;
      // with none there yet, the first gets 1.
      const db::Value ordem = sessao.QueryValue(
          kSqlProximaOrdem, {{"destino", destino},
                             {"situacao", pedidos.FieldByName("SITUACAO").Value()},
                             {"codigo_empresa", pedidos.FieldByName("CODIGO_EMPRESA").Value()}});
      sessao.ExecuteWith(kSqlMovePedido, {{"destino", destino},
                                          {"ordem", ordem},
                                          {"pedido", pedidos.FieldByName("SEQUENCIAL_PEDIDO").Value()}});
    }
    pedidos.Close();
    sessao.ExecuteWith(kSqlMoveNotas, {{"destino", destino}});
    banco.Commit();
  } catch (...) {
    if (banco.InTransaction()) banco.Rollback();
    throw;
  }
  return destino.AsFloat();
}

void TF_Faturamento_Agrupar_Romaneios::B_AgruparClick(ui::Component*) {
  db::DataSet* lista = DS_AgruparRomaneios.GetDataSet();
  if (!lista || !lista->Active() || lista->IsEmpty()) return;
  if (ui::MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", ui::mtConfirmation,
                     ui::mbYesNo) != ui::mrYes)
    return;
  // A failure leaves the dialog open; the error goes on to the error dialog.
  AgrupaRomaneios();
  Close();
}

void ExibeAgruparRomaneios(ui::Component* owner, db::DataSet& listaAgrupamento) {
  auto* tela = ui::Form::Create<TF_Faturamento_Agrupar_Romaneios>(owner ? owner : &LibraryApplication());
  // Frees the dialog on every way out, also when ShowModal throws.
  struct Libera {
    ui::Form* f;
    ~Libera() { ui::Free(f); }
  } libera{tela};
  tela->SetListaAgrupamento(&listaAgrupamento);
  tela->ShowModal();
}
