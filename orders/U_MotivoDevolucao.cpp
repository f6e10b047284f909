/*
 * Lists the sale return reasons, active or inactive, and creates, changes and deletes them through
 * one detail dialog. The list's query is shared: the dialog's controls bind to its current row, so
 * both forms act on the same record. A button or a double click reaches B_NovoClick, which hands
 * the query to the dialog and, after a create or change, runs it again. The insert and post events
 * fill in the key, the defaults and the Sim/Não texts that the grid shows.
 */
#include "orders/U_MotivoDevolucao.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

TF_MotivoDevolucao::TF_MotivoDevolucao(ui::Component* owner) : TF_EntryGrid2(owner, "F_MotivoDevolucao") {
  SetCaption("Motivo Devolução");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(640, 420);
  Q_MotivoDevolucao.SetDatabase(&DataModule_Library->Database1);
  // Posted rows stay in a local cache until applied; UpdateSQL1's statements then write them, and
  // the SELECT's computed columns never reach the table.
  Q_MotivoDevolucao.SetCachedUpdates(true);
  Q_MotivoDevolucao.SetUpdateObject(&UpdateSQL1);
  Q_MotivoDevolucao.SQL().SetLines(
      {"SELECT /*PRG #5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO,",
       "       M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO,",
       "       M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE,",
       "       M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,",
       "       CASE WHEN NVL(M.QUEBRA_PESO, 0) = 0 THEN 'Não' ELSE 'Sim' END DESCRICAO_QUEBRA_PESO,",
       "       CASE WHEN NVL(M.CONFIRMAR_MOTIVO, 0) = 0 THEN 'Não' ELSE 'Sim' END DESCRICAO_CONFIRMAR",
       "  FROM TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA M",
       " WHERE M.ATIVO = :ATIVO",
       " ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA"});
  // The selected columns from GERA_ENTRADA_ESTOQUE to INSTRUCAO_COBRANCA_SEM_ENVIO are only read:
  // neither the insert nor the update names them, so a change made here leaves their stored values
  // alone. A new editable column has to go into the SELECT and both statements.
  UpdateSQL1.InsertSQL.SetText(
      "INSERT /*PRG #5134*/ INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO,"
      " QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA,"
      " :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)");
  UpdateSQL1.ModifySQL.SetText(
      "UPDATE /*PRG #5134*/ TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO,"
      " CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO,"
      " ATIVO = :ATIVO WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
  UpdateSQL1.DeleteSQL.SetText(
      "DELETE /*PRG #5134*/ FROM TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA"
      " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
  Q_MotivoDevolucao.AfterInsert = [this](db::DataSet& ds) { Q_MotivoDevolucaoAfterInsert(ds); };
  Q_MotivoDevolucao.BeforePost = [this](db::DataSet& ds) { Q_MotivoDevolucaoBeforePost(ds); };

  auto* topo = new ui::Panel(this, "pnlAtivos", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(44);
  rdgAtivos = new ui::RadioGroup(this, "rdgAtivos", topo);
  rdgAtivos->SetBounds(6, 2, 220, 38);
  rdgAtivos->SetColumns(2);
  rdgAtivos->SetItems({"Ativo", "Inativo"});
  rdgAtivos->SetItemIndex(0);
  // Wired after the initial SetItemIndex(0), so that choice cannot reach Reabre while the grid it
  // uses does not exist yet.
  rdgAtivos->OnClick = ui::Handler(this, &TF_MotivoDevolucao::rdgAtivosClick);

  cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1", this);
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código", 60},
                 {"DESCRICAO", "Descrição", 320},
                 {"DESCRICAO_QUEBRA_PESO", "Quebra de Peso", 100},
                 {"DESCRICAO_CONFIRMAR", "Confirmar Motivo", 110}};
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("cxGrid1DBTableView1") + k.campo, cxGrid1DBTableView1, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
  }
  cxGrid1DBTableView1->SetDataSource(&DS_MotivoDevolucao);
  cxGridTV = cxGrid1DBTableView1;
  MainTable = &Q_MotivoDevolucao;
  B_Print->SetEnabled(true);
  OnShow = ui::Handler(this, &TF_MotivoDevolucao::FormShow);
  // One handler serves the three buttons and tells them apart by sender, which is why the double
  // click below passes B_Altera: it then acts as a change of the current row.
  for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = ui::Handler(this, &TF_MotivoDevolucao::B_NovoClick);
  cxGrid1DBTableView1->OnDblClick = [this](ui::Component*) { ui::Dispatch(this, [this] { B_NovoClick(B_Altera); }); };
  cxGrid1DBTableView1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::Dispatch(this, [this, c] { OnCliqueTitulo(c); });
  };
  // Created once, with this form as owner, and bound to the list's query, so later openings reuse
  // the same controls.
  F_MotivoDevolucaoDetalhe = ui::Form::Create<TF_MotivoDevolucaoDetalhe>(this);
  F_MotivoDevolucaoDetalhe->Liga(Q_MotivoDevolucao);
}

void TF_MotivoDevolucao::FormShow(ui::Component* sender) {
  TF_EntryGrid2::FormShow(sender);
  Q_MotivoDevolucao.Close();
  // Index 1 (Inativo) gives ATIVO = 0; index 0, or no selection, gives 1. The query is closed
  // first so that opening it runs it with the new value.
  Q_MotivoDevolucao.ParamByName("ATIVO").SetAsInteger(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
  Q_MotivoDevolucao.Open();
}

void TF_MotivoDevolucao::Reabre() {
  Q_MotivoDevolucao.Close();
  Q_MotivoDevolucao.ParamByName("ATIVO").SetAsInteger(rdgAtivos->ItemIndex() == 1 ? 0 : 1);
  Q_MotivoDevolucao.Open();
  if (cxGrid1DBTableView1->CanFocus()) cxGrid1DBTableView1->SetFocus();
}

void TF_MotivoDevolucao::rdgAtivosClick(ui::Component*) { Reabre(); }

void TF_MotivoDevolucao::B_NovoClick(ui::Component* sender) {
  // Change and delete need a current row, so they do nothing on a closed or empty list; B_Novo
  // passes, since it is how a first reason gets in.
  if (sender != B_Novo && (!Q_MotivoDevolucao.Active() || Q_MotivoDevolucao.IsEmpty())) return;
  if (sender == B_Exclui) {
    F_MotivoDevolucaoDetalhe->ExcluiRegistro(Q_MotivoDevolucao);
    return;
  }
  if (sender == B_Novo)
    F_MotivoDevolucaoDetalhe->NovoRegistro(Q_MotivoDevolucao);
  else
    F_MotivoDevolucaoDetalhe->AlteraRegistro(Q_MotivoDevolucao);
  // The dialog closed: its sector list goes, the list shows the chosen kind again.
  F_MotivoDevolucaoDetalhe->qrySetorOcorrenciaDevolucao.Close();
  // Applies the ATIVO filter again: a reason saved with its Ativo mark cleared drops out of the
  // active list, and a new one, active by default, does not show in the inactive list.
  Reabre();
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoAfterInsert(db::DataSet& ds) {
  // The code is taken when the row is inserted, not when it is posted, so the dialog's read-only
  // box can already show it. The two texts below are set to agree with the default flags: 0 gives
  // Não, 1 gives Sim.
  ds.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA").SetAsFloat(ProximaSequencia("TALVO_Ven.Sq_Motivo_Devolucao_Venda"));
  ds.FieldByName("QUEBRA_PESO").SetAsInteger(0);
  ds.FieldByName("CONFIRMAR_MOTIVO").SetAsInteger(1);
  ds.FieldByName("ATIVO").SetAsInteger(1);
  ds.FieldByName("DESCRICAO_CONFIRMAR").SetAsString("Sim");
  ds.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString("Não");
}

void TF_MotivoDevolucao::Q_MotivoDevolucaoBeforePost(db::DataSet& ds) {
  // The SQL computes these texts only when rows are fetched, so they are worked out again before
  // each post by the same test: QUEBRA_PESO changed from 0 to 1 turns Não into Sim.
  ds.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString(ds.FieldByName("QUEBRA_PESO").AsInteger() != 0 ? "Sim" : "Não");
  ds.FieldByName("DESCRICAO_CONFIRMAR").SetAsString(ds.FieldByName("CONFIRMAR_MOTIVO").AsInteger() != 0 ? "Sim" : "Não");
}

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_MotivoDevolucaoDetalhe") {
  SetCaption("Motivo Devolução Detalhe");
  SetClientSize(520, 200);
  qrySetorOcorrenciaDevolucao.SetDatabase(&DataModule_Library->Database1);
  qrySetorOcorrenciaDevolucao.SQL().SetLines(
      {"SELECT /*PRG #5134*/ ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO FROM TALVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO",
       " ORDER BY DESCRICAO"});
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [this, corpo](const char* nome, const char* texto, int x, int y, int w) {
    auto* l = new ui::Label(this, nome, corpo);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
  };
  rotulo("lbCodigo", "Código", 8, 8, 80);
  DBEditCodigo = new ui::DBEdit(this, "DBEditCodigo", corpo);
  DBEditCodigo->SetBounds(8, 24, 70, 21);
  DBEditCodigo->SetReadOnly(true);
  DBEditCodigo->SetTabStop(false);
  rotulo("lbDescricao", "Descrição", 86, 8, 200);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(86, 24, 424, 21);
  DBEdit1->SetCharCase(ui::CharCase::Upper);
  rotulo("lbSetor", "Setor da Ocorrência", 8, 52, 200);
  cmbSetorOcorrenciaDevolucao = new ui::DBLookupComboBox(this, "cmbSetorOcorrenciaDevolucao", corpo);
  cmbSetorOcorrenciaDevolucao->SetBounds(8, 68, 300, 21);
  auto caixa = [this, corpo](const char* nome, const char* texto, int x, int y, int w) {
    auto* c = new ui::DBCheckBox(this, nome, corpo);
    c->SetCaption(texto);
    c->SetBounds(x, y, w, 17);
    return c;
  };
  ckbQuebraPeso = caixa("ckbQuebraPeso", "Quebra de Peso", 8, 100, 200);
  ckbConfirmar = caixa("ckbConfirmar", "Confirmar Motivo na Recepção Física", 8, 122, 300);
  ckbAtivo = caixa("ckbAtivo", "Ativo", 8, 144, 200);
  FirstTabField = DBEdit1;
  OnShow = ui::Handler(this, &TF_MotivoDevolucaoDetalhe::FormShow);
}

// Points the dialog's data source at the list's query and ties each control to its field; until
// then the controls have no data. A second call with the same query returns at once.
void TF_MotivoDevolucaoDetalhe::Liga(db::Query& q) {
  if (DS_Motivo.GetDataSet() == &q) return;
  DS_Motivo.SetDataSet(&q);
  DBEditCodigo->SetField(ui::BindField(&DS_Motivo, "CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
  DBEdit1->SetField(ui::BindField(&DS_Motivo, "DESCRICAO"));
  ckbQuebraPeso->SetField(ui::BindField(&DS_Motivo, "QUEBRA_PESO"));
  ckbConfirmar->SetField(ui::BindField(&DS_Motivo, "CONFIRMAR_MOTIVO"));
  ckbAtivo->SetField(ui::BindField(&DS_Motivo, "ATIVO"));
  cmbSetorOcorrenciaDevolucao->SetField(ui::BindField(&DS_Motivo, "ID_SETOR_OCORRENCIA_DEVOLUCAO"));
}

void TF_MotivoDevolucaoDetalhe::FormShow(ui::Component* sender) {
  TF_DetailGrid2::FormShow(sender);
  // Reloaded on each opening, so sectors added since the last one appear; the rows are then copied
  // into the combo as code and description pairs.
  qrySetorOcorrenciaDevolucao.Close();
  qrySetorOcorrenciaDevolucao.Open();
  std::vector<ui::DBLookupComboBox::Entry> setores;
  for (qrySetorOcorrenciaDevolucao.First(); !qrySetorOcorrenciaDevolucao.Eof(); qrySetorOcorrenciaDevolucao.Next())
    setores.push_back({qrySetorOcorrenciaDevolucao.FieldByName("ID_SETOR_OCORRENCIA_DEVOLUCAO").AsString(),
                       qrySetorOcorrenciaDevolucao.FieldByName("DESCRICAO").AsString()});
  cmbSetorOcorrenciaDevolucao->SetList(std::move(setores));
  // A weight-loss reason stays one: its mark can be set, never taken away.
  const bool quebra = MainTable && MainTable->State() != db::DataSetState::Insert &&
                      MainTable->FieldByName("QUEBRA_PESO").AsInteger() == 1;
  // On a saved row with QUEBRA_PESO 1 the box is disabled; with 0, or on a row being inserted, it
  // stays enabled. The value is read only when the dialog shows, so a mark set during this opening
  // can still be cleared before it closes.
  ckbQuebraPeso->SetEnabled(!quebra);
}
