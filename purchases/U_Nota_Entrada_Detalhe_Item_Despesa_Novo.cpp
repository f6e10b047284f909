/*
 * Turns trip expenses not yet linked to a cost line into cost lines of the invoice item on the
 * current row of Item. Abre loads one supplier's open expenses for one company; the user narrows
 * the list, ticks rows and may change their values, and each post recalculates the total shown.
 * Saving checks that total against the item's balance, inserts one cost line per ticked row and
 * writes the new line's key back to the expense in the same transaction. Ticks and changed values
 * live in the cached updates of Q_ViagemDespesa, not in the expense table.
 */
#include "purchases/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include <cmath>

#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;
using T = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// The outer select turns aliases such as DESCRICAO_BEM and CONTA_CONTABIL into plain column names
// that a search condition can use. SELECIONADO is a constant 0, there only to be ticked in the
// cache. An expense already linked to a cost line is left out, so it is not offered again after an
// import.
const char* const kSqlDespesas =
    "SELECT * FROM (SELECT /*PRG #1757*/ D.ID_CTE_VIAGEM, D.ID_CTE_VIAGEM_DESPESA, D.ID_OBJETO_CUSTO_ITEM_ENTRADA,"
    "       D.QUANTIDADE, D.DESPESA_VALOR, D.ID_BEM, B.DESCRICAO DESCRICAO_BEM, D.CODIGO_CONTA_CONTABIL,"
    "       C.CONTA CONTA_CONTABIL, C.DESCRICAO_CONTA, D.CODIGO_OBJETO_CUSTO, O.DESCRICAO DESCRICAO_OBJ_CUSTO,"
    "       0 SELECIONADO"
    "  FROM TALVO_FIS.CTE_VIAGEM_DESPESA D"
    "  LEFT JOIN TALVO_FIS.BEM B ON B.ID_BEM = D.ID_BEM"
    "  LEFT JOIN TALVO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = D.CODIGO_CONTA_CONTABIL"
    "  LEFT JOIN TALVO_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = D.CODIGO_OBJETO_CUSTO"
    " WHERE D.CODIGO_FORNECEDOR = :codigo_fornecedor AND D.ID_OBJETO_CUSTO_ITEM_ENTRADA IS NULL"
    "   AND C.CODIGO_EMPRESA = :codigo_empresa) X";

}  // namespace

T::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(ui::Component* owner, TF_Nota_Entrada_Detalhe_Item_Novo* item)
    : TF_EntryGrid2(owner, "F_Nota_Entrada_Detalhe_Item_Despesa_Novo"), Item(item) {
  SetCaption("Distribuição Financiera de Despesa");
  SetClientSize(900, 480);
  Q_ViagemDespesa.SetDatabase(&DataModule_Library->Database1);
  Q_ViagemDespesa.Name = "Q_ViagemDespesa";
  Q_ViagemDespesa.SQL().SetText(kSqlDespesas);
  // Only the link is written back. A DESPESA_VALOR changed in the grid reaches the new cost line
  // but leaves the expense itself as it was.
  UpdateSQL1.ModifySQL.SetText("UPDATE talvo_fis.cte_viagem_despesa d"
                               "   SET id_objeto_custo_item_entrada = :id_objeto_custo_item_entrada"
                               " WHERE id_cte_viagem_despesa = :old_id_cte_viagem_despesa");
  Q_ViagemDespesa.SetUpdateObject(&UpdateSQL1);
  Q_ViagemDespesa.SetCachedUpdates(true);
  DS_ViagemDespesa.SetDataSet(&Q_ViagemDespesa);
  MainTable = &Q_ViagemDespesa;
  SetMaintableFiltro(&Q_ViagemDespesa);
  for (ui::Control* c : std::initializer_list<ui::Control*>{B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print})
    c->SetVisible(false);
  btnGravar = new ui::SpeedButton(this, "btnGravar", ToolBar1->Widget());
  btnGravar->SetCaption("&Grava");
  btnGravar->SetHint("Incluir as despesas selecionadas na distribuição financeira");
  btnLocalizar = new ui::SpeedButton(this, "btnLocalizar", ToolBar1->Widget());
  btnLocalizar->SetCaption("&Localizar");

  auto* pesquisa = new ui::Panel(this, "pnlPesquisa", this);
  pesquisa->SetAlign(ui::Align::Top);
  pesquisa->SetHeight(34);
  ComboCampo = new ui::ComboBox(this, "ComboCampo", pesquisa);
  ComboCampo->SetBounds(8, 6, 180, 22);
  ComboBox2 = new ui::ComboBox(this, "ComboBox2", pesquisa);
  ComboBox2->SetBounds(194, 6, 110, 22);
  for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) ComboBox2->AddItem(o);
  edPesquisa = new ui::Edit(this, "edPesquisa", pesquisa);
  edPesquisa->SetBounds(310, 6, 300, 22);

  auto* rodape = new ui::Panel(this, "pnlRodape", this);
  rodape->SetAlign(ui::Align::Bottom);
  rodape->SetHeight(38);
  // como is what Marca receives: 1 ticks, 0 unticks and -1 inverts.
  const struct {
    ui::Button** b;
    const char* nome;
    const char* texto;
    int como;
  } marcas[] = {{&btnMarcarTodosImportar, "btnMarcarTodosImportar", "Selecionar Todos", 1},
                {&btnDesmarcarTodosImportar, "btnDesmarcarTodosImportar", "Desmarcar Todos", 0},
                {&btnInverterTodosImportar, "btnInverterTodosImportar", "Inverter Seleção", -1}};
  int x = 8;
  for (const auto& m : marcas) {
    *m.b = new ui::Button(this, m.nome, rodape);
    (*m.b)->SetCaption(m.texto);
    (*m.b)->SetBounds(x, 6, 130, 26);
    (*m.b)->OnClick = [this, como = m.como](ui::Component*) { Marca(como); };
    x += 136;
  }
  auto* rotulo = new ui::Label(this, "lblTotalSelecionado", rodape);
  rotulo->SetCaption("Total Selecionado:");
  rotulo->SetBounds(560, 12, 120, 16);
  lblTotal = new ui::Label(this, "lblTotal", rodape);
  lblTotal->SetBounds(684, 12, 200, 16);

  grdClientes = new ui::GridBandedTableView(this, "grdClientes", this);
  grdClientes->SetAlign(ui::Align::Client);
  grdClientes->SetBands({{""}, {"Veículo"}, {"Conta contábil"}, {"Objeto de Custo"}, {""}});
  // banda indexes the bands set above, so 1 is Veículo and 3 is Objeto de Custo. The order of the
  // rows matters too: the search combo is filled from the columns and FormShowDespesa selects by
  // position.
  const struct {
    const char* campo;
    const char* titulo;
    int banda, largura;
    bool editavel;
  } colunas[] = {{"SELECIONADO", "Selecionado", 0, 80, true},
                 {"ID_CTE_VIAGEM", "Viagem", 0, 70, false},
                 {"ID_BEM", "Cód. Veiculo", 1, 80, false},
                 {"DESCRICAO_BEM", "Descrição Veiculo", 1, 160, false},
                 {"CONTA_CONTABIL", "Conta", 2, 90, false},
                 {"DESCRICAO_CONTA", "Descrição Conta", 2, 160, false},
                 {"CODIGO_OBJETO_CUSTO", "Cód. Obj. Custo", 3, 90, false},
                 {"DESCRICAO_OBJ_CUSTO", "Descrição Objeto Custo", 3, 160, false},
                 {"DESPESA_VALOR", "Valor Despesa", 4, 100, true}};
  ui::GridColumn* valor = nullptr;
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("grdClientes") + k.campo, grdClientes, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetBand(k.banda);
    c->SetReadOnly(!k.editavel);
    if (std::string(k.campo) == "SELECIONADO") c->SetKind(ui::ColumnKind::CheckBox);
    if (std::string(k.campo) == "DESPESA_VALOR") valor = c;
  }
  grdClientes->SetDataSource(&DS_ViagemDespesa);
  grdClientes->SetEditable(true);
  // The footer adds up the listed rows whether ticked or not; lblTotal shows the ticked ones
  // alone.
  grdClientes->FooterSummaries.push_back({"DESPESA_VALOR", ui::SummaryKind::Sum, " ,0.00;- ,0.00", valor});
  grdClientes->SetShowFooter(true);
  grdClientes->SummariesChanged();
  cxGridBandTV = grdClientes;

  Q_ViagemDespesa.AfterPost = [this](db::DataSet&) { AtualizaTotal(); };
  OnShow = ui::Handler(this, &T::FormShowDespesa);
  btnGravar->OnClick = ui::Handler(this, &T::btnGravarClick);
  btnLocalizar->OnClick = ui::Handler(this, &T::btnLocalizarClick);
  edPesquisa->OnExit = ui::Handler(this, &T::edPesquisaExit);
}

void T::Abre(const db::Value& empresa, const db::Value& fornecedor) {
  Q_ViagemDespesa.Close();
  Q_ViagemDespesa.ParamByName("codigo_empresa").SetValue(empresa);
  Q_ViagemDespesa.ParamByName("codigo_fornecedor").SetValue(fornecedor);
  Q_ViagemDespesa.Open();
  Q_ViagemDespesa.FieldByName("DESPESA_VALOR").DisplayFormat = "0.00";
  SQL_INICIAL_Filtro = kSqlDespesas;
}

void T::FormShowDespesa(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  std::vector<std::string> titulos;
  for (ui::GridColumn* c : grdClientes->Columns()) titulos.push_back(c->Caption());
  ComboCampo->SetItems(titulos);
  // Positions start at 0, so 2 is the third column, Cód. Veiculo, and the 0 below is Contendo.
  ComboCampo->SetItemIndex(2);
  ComboBox2->SetItemIndex(0);
  lblTotal->SetCaption(db::FormatFloat(",0000000000.00", 0));  // nothing is ticked when the list opens
}

// Adds the values of the rows whose SELECIONADO is 1: 100 ticked, 50 unticked and 25.50 ticked
// give 125.50. A closed dataset gives 0. The cursor has to be put back, because AfterPost calls
// this in the middle of the loops of Marca and btnGravarClick over the same dataset; left at the
// end, it would make them skip rows.
double T::TotalSelecionado() const {
  double soma = 0;
  db::DataSet& d = const_cast<db::Query&>(Q_ViagemDespesa);
  if (!d.Active()) return 0;
  const db::Bookmark marca = d.GetBookmark();
  for (d.First(); !d.Eof(); d.Next())
    if (Num(&d, "SELECIONADO") == 1) soma += Num(&d, "DESPESA_VALOR");
  d.GotoBookmark(marca);
  return soma;
}

void T::AtualizaTotal() { lblTotal->SetCaption(db::FormatFloat(",00000000.00", TotalSelecionado())); }

// Rows already in the wanted state are not posted. Inverting a ticked row makes fica false and
// stores 0, while ticking all passes over that row.
void T::Marca(int como) {
  db::DataSet& d = Q_ViagemDespesa;
  if (!d.Active()) return;
  for (d.First(); !d.Eof(); d.Next()) {
    const bool marcado = Num(&d, "SELECIONADO") == 1;
    const bool fica = como < 0 ? !marcado : como == 1;
    if (fica == marcado) continue;
    d.Edit();
    d.FieldByName("SELECIONADO").SetValue(db::Value(fica ? 1 : 0));
    d.Post();
  }
  d.First();
  AtualizaTotal();
}

// Text fields, and names the dataset does not have, are only upper-cased to match the UPPER put on
// the column. A numeric field must parse as a number; otherwise Abort stops the search before the
// filter changes.
std::string T::FormataValorPesquisa(const std::string& campo, const std::string& valor) const {
  const db::Field* f = Q_ViagemDespesa.FindField(campo);
  if (!f || !f->IsNumeric()) return Maiusculas(valor);
  double n = 0;
  if (!db::TryStrToFloat(valor, n, db::NumberGrouping::Settings)) {
    ui::MessageDlg("Valor Inválido!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  return db::FloatToStr(n);  // written back in the local format
}

// The combo holds captions, so the chosen one is mapped back to its field; captions must stay
// distinct, as the last match wins. Typing trator under Descrição Veiculo gives UPPER
// (DESCRICAO_BEM) followed by the predicate for TRATOR. Blank text leaves the condition empty.
void T::btnLocalizarClick(ui::Component*) {
  ui::WaitCursor ampulheta;
  std::string campo;
  for (ui::GridColumn* c : grdClientes->Columns())
    if (c->Caption() == ComboCampo->Text()) campo = c->FieldName();
  std::string texto = edPesquisa->Text();
  const size_t i = texto.find_first_not_of(' ');
  std::string condicao;
  if (i != std::string::npos && !campo.empty()) {
    const std::string valor = Maiusculas(FormataValorPesquisa(campo, texto));
    condicao = "UPPER (" + campo + ") " + PredicadoTexto(ComboBox2->Text(), valor);
  }
  AplicaFiltro(condicao);
  AtualizaTotal();
}

void T::edPesquisaExit(ui::Component* sender) {
  if (!edPesquisa->Text().empty()) btnLocalizarClick(sender);
}

void T::btnGravarClick(ui::Component*) {
  db::DataSet& d = Q_ViagemDespesa;
  // A tick or value still being edited is posted first, so that the total and the loop below count
  // it.
  if (d.State() == db::DataSetState::Edit) d.Post();
  // The destructor closes the form on each way out from here: nothing ticked, balance exceeded,
  // failed import or success.
  struct Fecha {
    T* t;
    ~Fecha() { t->Close(); }
  } fecha{this};
  const double total = TotalSelecionado();
  if (total == 0) return;
  Item->AbreTotalCusto();
  // Both sides are compared as whole cents because sums of doubles drift: 0.1 + 0.2 gives
  // 0.30000000000000004, which would exceed a balance of 0.30, while both round to 30.
  if (std::llrint(total * 100) > std::llrint(Num(&Item->Q_Total_Custo, "A_DISTRIBUIR") * 100)) {
    ui::MessageDlg("Valor maior que saldo a ser Distribuído!!!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  db::DataSet* itemRow = Item->MainTable;
  db::Connection& c = Base();
  db::Database& banco = DataModule_Library->Database1;
  // A transaction is started only when none is open, and propria limits the rollback in the catch
  // block to the one started here.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    db::Connection::StatementScope importacao(c);
    for (d.First(); !d.Eof(); d.Next()) {
      if (Num(&d, "SELECIONADO") != 1) continue;
      // The key is fetched before the insert because the same value goes into the new line and
      // into the expense's link.
      const db::Value id(ProximaSequencia("talvo_mat.Sq_Objeto_Custo_Item_Entrada"));
      c.ExecuteWith(
          "INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
          "   (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_BEM,"
          " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_COMBUSTIVEL)"
          "values"
          "   (:ID_OBJETO_CUSTO_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR,"
          " :ID_BEM, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :QUANTIDADE_COMBUSTIVEL)",
          {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", id},
           {"SEQUENCIAL_NOTA_ENTRADA", Valor(itemRow, "SEQUENCIAL_NOTA_ENTRADA")},
           {"CODIGO_OBJETO_CUSTO", Valor(&d, "CODIGO_OBJETO_CUSTO")},
           {"CODIGO_EMPENHO", BuscaCampo("TALVO_GER.EMPENHO", "CODIGO_EMPENHO", "CODIGO_CONTA_CONTABIL",
                                         Valor(&d, "CODIGO_CONTA_CONTABIL"))},
           {"VALOR", Valor(&d, "DESPESA_VALOR")},
           {"ID_BEM", Valor(&d, "ID_BEM")},
           {"CODIGO_MATERIAL", Valor(itemRow, "CODIGO_MATERIAL")},
           {"CODIGO_ALMOXARIFADO", Valor(itemRow, "CODIGO_ALMOXARIFADO")},
           {"QUANTIDADE_COMBUSTIVEL", Valor(&d, "QUANTIDADE")}});
      d.Edit();
      d.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").SetValue(id);
      d.Post();
    }
    // Sends the links through UpdateSQL1 while the transaction is still open, after the lines they
    // point to have been inserted.
    d.ApplyUpdates();
    importacao.Release();
    if (banco.InTransaction()) banco.Commit();
  } catch (...) {
    // Nothing of the import stays: the lines and the links go back together.
    if (propria && banco.InTransaction()) banco.Rollback();
    d.CancelUpdates();
    throw;
  }
  // Reached only after the try block has ended well, commit included; a failure there discards the
  // cached changes through CancelUpdates instead.
  d.CommitUpdates();
}
