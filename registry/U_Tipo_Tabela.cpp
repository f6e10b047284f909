/*
 * Lists the price-table types in a read-only grid and opens a detail dialog to insert, change or
 * delete one. Grid and dialog work on the same query, Q_Tipo_Tabela, so the dialog edits the very
 * row the grid stands on. B_NovoClick creates the dialog, binds it with Liga and then starts the
 * action chosen by the sender. The query's own events complete the row: AfterInsert gives it a key
 * and defaults, and BeforePost refreshes the texts the grid shows.
 */
#include "registry/U_Tipo_Tabela.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

namespace {
// Each pair holds a display column and the 0/1 flag it is derived from. The first names must match
// the aliases in the constructor's SELECT. CAMPANHA_VENDA has no pair because the grid has no
// column for it.
const char* const kSimNao[][2] = {{"ALTERACAO", "PERMITIR_ALTERAR_PRECO"},
                                  {"CONFIRMAR", "NECESSITA_APROVACAO"},
                                  {"PERMISSAO", "NECESSITA_PERMISSAO"},
                                  {"CUSTO", "TABELA_CUSTO"},
                                  {"VENDA", "TABELA_VENDA"}};
}  // namespace

TF_Tipo_Tabela::TF_Tipo_Tabela(ui::Component* owner) : TF_EntryGrid2(owner, "F_Tipo_Tabela") {
  SetCaption("Tipos Tabela");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(700, 420);
  Q_Tipo_Tabela.SetDatabase(&DataModule_Library->Database1);
  // Posted rows are held in the cache and written through the three statements of Upd_Tipo_Tabela.
  // The SELECT joins a second table and computes columns, so the statements name just the columns
  // of TIPO_TABELA.
  Q_Tipo_Tabela.SetCachedUpdates(true);
  Q_Tipo_Tabela.SetUpdateObject(&Upd_Tipo_Tabela);
  // DECODE turns 0 into 'Não' and anything else into 'Sim'. The LEFT JOIN keeps types that have no
  // matching ID_TIPO_ALCADA.
  Q_Tipo_Tabela.SQL().SetLines(
      {"SELECT /*PRG #4751*/ T.ID_TIPO_TABELA, T.DESCRICAO, T.NECESSITA_APROVACAO, T.NECESSITA_PERMISSAO,",
       "       T.PERMITIR_ALTERAR_PRECO, T.TABELA_CUSTO, T.TABELA_VENDA, T.CAMPANHA_VENDA, T.ID_TIPO_ALCADA,",
       "       A.DESCRICAO DESCRICAO_TIPO_ALCADA,",
       "       DECODE(T.NECESSITA_APROVACAO, 0, 'Não', 'Sim') CONFIRMAR,",
       "       DECODE(T.NECESSITA_PERMISSAO, 0, 'Não', 'Sim') PERMISSAO,",
       "       DECODE(T.PERMITIR_ALTERAR_PRECO, 0, 'Não', 'Sim') ALTERACAO,",
       "       DECODE(T.TABELA_CUSTO, 0, 'Não', 'Sim') CUSTO,",
       "       DECODE(T.TABELA_VENDA, 0, 'Não', 'Sim') VENDA",
       "  FROM TALVO_VEN.TIPO_TABELA T",
       "  LEFT JOIN TALVO_GER.TIPO_ALCADA A ON A.ID_TIPO_ALCADA = T.ID_TIPO_ALCADA"});
  // The order here must match the VALUES list below, which has ID_TIPO_TABELA in front. A new
  // column also has to be added to the SELECT and to the UPDATE.
  const char* const colunas =
      "DESCRICAO, NECESSITA_APROVACAO, NECESSITA_PERMISSAO, PERMITIR_ALTERAR_PRECO, TABELA_CUSTO, TABELA_VENDA,"
      " CAMPANHA_VENDA, ID_TIPO_ALCADA";
  Upd_Tipo_Tabela.InsertSQL.SetText(std::string("INSERT /*PRG #4751*/ INTO TALVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, ") +
                                    colunas +
                                    ") VALUES (:ID_TIPO_TABELA, :DESCRICAO, :NECESSITA_APROVACAO, :NECESSITA_PERMISSAO,"
                                    " :PERMITIR_ALTERAR_PRECO, :TABELA_CUSTO, :TABELA_VENDA, :CAMPANHA_VENDA,"
                                    " :ID_TIPO_ALCADA)");
  // The OLD_ parameter carries the key as it was before the edit; the key itself is not among the
  // columns set.
  Upd_Tipo_Tabela.ModifySQL.SetText(
      "UPDATE /*PRG #4751*/ TALVO_VEN.TIPO_TABELA SET DESCRICAO = :DESCRICAO, NECESSITA_APROVACAO = :NECESSITA_APROVACAO,"
      " NECESSITA_PERMISSAO = :NECESSITA_PERMISSAO, PERMITIR_ALTERAR_PRECO = :PERMITIR_ALTERAR_PRECO,"
      " TABELA_CUSTO = :TABELA_CUSTO, TABELA_VENDA = :TABELA_VENDA, CAMPANHA_VENDA = :CAMPANHA_VENDA,"
      " ID_TIPO_ALCADA = :ID_TIPO_ALCADA WHERE ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA");
  Upd_Tipo_Tabela.DeleteSQL.SetText(
      "delete /*PRG #4751*/ from TALVO_VEN.TIPO_TABELA WHERE ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA");
  Q_Tipo_Tabela.AfterInsert = [this](db::DataSet& ds) { Q_Tipo_TabelaAfterInsert(ds); };
  Q_Tipo_Tabela.BeforePost = [this](db::DataSet& ds) { Q_Tipo_TabelaBeforePost(ds); };

  cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1", this);
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunasGrade[] = {{"ID_TIPO_TABELA", "Código", 60}, {"DESCRICAO", "Descrição", 260}, {"CONFIRMAR", "Aprovação", 80},
                      {"PERMISSAO", "Permissão", 80},   {"ALTERACAO", "Alteração", 80},  {"CUSTO", "Custo", 60},
                      {"VENDA", "Venda", 60}};
  for (const auto& k : colunasGrade) {
    auto* c = new ui::GridColumn(this, std::string("cxGrid1DBTableView1") + k.campo, cxGrid1DBTableView1, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    // The column exists but stays hidden. The dialog has no box for NECESSITA_PERMISSAO either, so
    // a new type keeps the 0 given on insert.
    if (std::string(k.campo) == "PERMISSAO") c->SetVisible(false);
  }
  cxGrid1DBTableView1->SetDataSource(&DS_Tipo_Tabela);
  // Hands the inherited form code its grid and its main query.
  cxGridTV = cxGrid1DBTableView1;
  MainTable = &Q_Tipo_Tabela;
  B_Print->SetEnabled(true);
  OnShow = ui::Handler(this, &TF_Tipo_Tabela::FormShow);
  for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = ui::Handler(this, &TF_Tipo_Tabela::B_NovoClick);
  // Passing B_Altera as the sender makes a double click behave exactly like the change button.
  cxGrid1DBTableView1->OnDblClick = [this](ui::Component*) { B_NovoClick(B_Altera); };
  cxGrid1DBTableView1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::Dispatch(this, [this, c] { OnCliqueTitulo(c); });
  };
}

void TF_Tipo_Tabela::FormShow(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  // Closing first makes each showing read the rows again, even if the query was still open.
  Q_Tipo_Tabela.Close();
  Q_Tipo_Tabela.Open();
}

void TF_Tipo_Tabela::B_NovoClick(ui::Component* sender) {
  // Changing and deleting need a current row, so they do nothing on a closed or empty query; a new
  // record can be started on an empty list.
  if (sender != B_Novo && (!Q_Tipo_Tabela.Active() || Q_Tipo_Tabela.IsEmpty())) return;
  auto* d = ui::Form::Create<TF_Tipo_Tabela_Detalhe>(this);
  // Frees the dialog however the function ends, including by an exception thrown while binding or
  // editing.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{d};
  // Binding comes before the action, so the controls are already attached when the record is
  // inserted, edited or deleted.
  d->Liga(Q_Tipo_Tabela);
  if (sender == B_Exclui)
    d->ExcluiRegistro(Q_Tipo_Tabela);
  else if (sender == B_Novo)
    d->NovoRegistro(Q_Tipo_Tabela);
  else
    d->AlteraRegistro(Q_Tipo_Tabela);
}

void TF_Tipo_Tabela::Q_Tipo_TabelaAfterInsert(db::DataSet& ds) {
  // The key is drawn as soon as the row is inserted, so the dialog can show it before saving. An
  // abandoned insert leaves a gap in the numbering.
  ds.FieldByName("ID_TIPO_TABELA").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_TIPO_TABELA"));
  for (const char* c : {"NECESSITA_APROVACAO", "NECESSITA_PERMISSAO", "TABELA_CUSTO", "CAMPANHA_VENDA"})
    ds.FieldByName(c).SetAsInteger(0);
  // A new type starts as a sales table with PERMITIR_ALTERAR_PRECO on; the other flags start at 0.
  ds.FieldByName("PERMITIR_ALTERAR_PRECO").SetAsInteger(1);
  ds.FieldByName("TABELA_VENDA").SetAsInteger(1);
}

// Runs before each post, for new and changed rows alike: with TABELA_CUSTO at 1, CUSTO becomes
// "Sim". The display columns appear in none of the write statements, so these texts live in the
// query's row and not in the table.
void TF_Tipo_Tabela::Q_Tipo_TabelaBeforePost(db::DataSet& ds) {
  // The display columns follow their flags, so the grid is right without a reopen.
  for (const auto& par : kSimNao)
    ds.FieldByName(par[0]).SetAsString(ds.FieldByName(par[1]).AsInteger() != 0 ? "Sim" : "Não");
}

// Builds the controls without any field; they show nothing of a record until Liga is called.
TF_Tipo_Tabela_Detalhe::TF_Tipo_Tabela_Detalhe(ui::Component* owner) : TF_DetailGrid2(owner, "F_Tipo_Tabela_Detalhe") {
  SetCaption("Detalhes Tipo Tabela");
  SetClientSize(520, 214);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto* l1 = new ui::Label(this, "lbCodigo", corpo);
  l1->SetCaption("Código");
  l1->SetBounds(8, 8, 80, 14);
  dbeCodigo = new ui::DBEdit(this, "dbeCodigo", corpo);
  dbeCodigo->SetBounds(8, 24, 70, 21);
  // The key comes from the sequence, so the field is shown for reading and left out of the tab
  // order.
  dbeCodigo->SetReadOnly(true);
  dbeCodigo->SetTabStop(false);
  auto* l2 = new ui::Label(this, "lbDescricao", corpo);
  l2->SetCaption("Descrição");
  l2->SetBounds(86, 8, 200, 14);
  dbeDescricao = new ui::DBEdit(this, "dbeDescricao", corpo);
  dbeDescricao->SetBounds(86, 24, 424, 21);
  dbeDescricao->SetCharCase(ui::CharCase::Upper);
  auto caixa = [this, corpo](const char* nome, const char* texto, int x, int y, int w) {
    auto* c = new ui::DBCheckBox(this, nome, corpo);
    c->SetCaption(texto);
    c->SetBounds(x, y, w, 17);
    return c;
  };
  cbNecessitaAprovacao = caixa("cbNecessitaAprovacao", "Necessita Aprovação", 8, 56, 200);
  cbTabelaCusto = caixa("cbTabelaCusto", "Tabela de Custo", 8, 78, 200);
  cbTabelaVenda = caixa("cbTabelaVenda", "Tabela de Venda", 8, 100, 200);
  cbCampanhaVenda = caixa("cbCampanhaVenda", "Campanha Venda", 8, 122, 200);
  cbPermitirAlterarPreco = caixa("cbPermitirAlterarPreco",
                                 "Desabilitar Visualização do Preço de Tabela na Digitação do Pedido", 8, 144, 500);
  // Entry starts at the description, the first field that can be edited.
  FirstTabField = dbeDescricao;
}

// Attaches the dialog to the caller's query, which it uses without owning, so the query must
// outlive the dialog's use of it. A second call with the same query returns at once. The data
// source gets its query before the fields are bound through it.
void TF_Tipo_Tabela_Detalhe::Liga(db::Query& q) {
  if (DS_Tipo_Tabela.GetDataSet() == &q) return;
  DS_Tipo_Tabela.SetDataSet(&q);
  dbeCodigo->SetField(ui::BindField(&DS_Tipo_Tabela, "ID_TIPO_TABELA"));
  dbeDescricao->SetField(ui::BindField(&DS_Tipo_Tabela, "DESCRICAO"));
  cbNecessitaAprovacao->SetField(ui::BindField(&DS_Tipo_Tabela, "NECESSITA_APROVACAO"));
  cbPermitirAlterarPreco->SetField(ui::BindField(&DS_Tipo_Tabela, "PERMITIR_ALTERAR_PRECO"));
  cbTabelaCusto->SetField(ui::BindField(&DS_Tipo_Tabela, "TABELA_CUSTO"));
  cbTabelaVenda->SetField(ui::BindField(&DS_Tipo_Tabela, "TABELA_VENDA"));
  cbCampanhaVenda->SetField(ui::BindField(&DS_Tipo_Tabela, "CAMPANHA_VENDA"));
}
