// The agent screen's "Equipe Vendas" (manager and team) and "Suplente" tabs.
#include <QString>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Suplente.h"

namespace {

const char* const kPRG = "/* PRG #4379 */";

// The column's name is the grid's name plus the field's, for example "DBGrid1FONE", which keeps
// the names apart when two grids of one owner show the same field.
void Coluna(ui::Component* dono, ui::GridView* g, const char* campo, const char* titulo, int largura) {
  auto* c = new ui::GridColumn(dono, g->Name() + campo, g, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
}

// Only the height on the bar varies. The callers step by 28, giving 8, 36 and 64, which leaves 4
// pixels between buttons 24 high.
ui::SpeedButton* Botao(ui::Component* dono, QWidget* pai, const char* nome, const char* texto, int y) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(8, y, 104, 24);
  return b;
}

}  // namespace

// Gives the team and substitute queries their statements and events without opening them. It has
// to run before AbreEquipe, which binds the parameters named in these texts.
void TF_Entidade2_Representante::PreparaEquipe() {
  // With cached updates a posted or deleted row waits in memory until ApplyUpdates sends it
  // through the update object's statements; CommitUpdates then clears the cache.
  Q_AgenteVendedor.SetCachedUpdates(true);
  Q_AgenteVendedor.SetUpdateObject(&Upd_AgenteVendedor);
  // The outer join keeps a member in the list even if no agent record is found for its code. The
  // alias "NOME VENDEDOR", with its space, is the field name the grid column in CriaEquipe asks
  // for, so both must change together.
  Q_AgenteVendedor.SQL().SetText(std::string("SELECT ") + kPRG +
                                 " A.ID_AGENTE_VENDEDOR, A.CODIGO_REPRESENTANTE, A.CODIGO_VENDEDOR,"
                                 " R.NOME_FANTASIA \"NOME VENDEDOR\", R.CODIGO_GERENTE FROM TALVO_FIN.AGENTE_VENDEDOR A"
                                 " LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = A.CODIGO_VENDEDOR"
                                 " WHERE A.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY A.CODIGO_VENDEDOR");
  // There is an insert and a delete but no update: a member is added or removed, not changed.
  Upd_AgenteVendedor.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                                       " INTO TALVO_FIN.AGENTE_VENDEDOR (ID_AGENTE_VENDEDOR, CODIGO_REPRESENTANTE,"
                                       " CODIGO_VENDEDOR) VALUES (:ID_AGENTE_VENDEDOR, :CODIGO_REPRESENTANTE, :CODIGO_VENDEDOR)");
  Upd_AgenteVendedor.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                       " FROM TALVO_FIN.AGENTE_VENDEDOR WHERE ID_AGENTE_VENDEDOR = :OLD_ID_AGENTE_VENDEDOR");
  // Lifts the required mark from the fields, because Post could otherwise refuse a new row for an
  // empty field such as NOME VENDEDOR, which the insert does not write.
  Q_AgenteVendedor.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Runs as soon as a row is begun, so the key and the agent's code are there before Post. A row
  // given up afterwards leaves a gap in the sequence.
  Q_AgenteVendedor.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_AGENTE_VENDEDOR").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_AGENTE_VENDEDOR"));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };

  Q_Suplente.SetCachedUpdates(true);
  Q_Suplente.SetUpdateObject(&Upd_Suplente);
  // TRUNC cuts the time of day, so a stored 14:30 is read as 00:00 of the same day, and the
  // aliases keep the field names the date edits are bound to. The order uses the stored values,
  // with the id deciding between equal ones.
  Q_Suplente.SQL().SetText(std::string("SELECT ") + kPRG +
                           " S.ID_SUPLENTE, S.CODIGO_REPRESENTANTE, S.CODIGO_SUPLENTE, TRUNC(S.DATA_INICIAL) DATA_INICIAL,"
                           " TRUNC(S.DATA_FINAL) DATA_FINAL, R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL"
                           " FROM TALVO_FIN.SUPLENTE S"
                           " LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = S.CODIGO_SUPLENTE"
                           " WHERE S.CODIGO_REPRESENTANTE = :REPRESENTANTE ORDER BY S.DATA_INICIAL, S.ID_SUPLENTE");
  const char* const cols = "ID_SUPLENTE, CODIGO_REPRESENTANTE, CODIGO_SUPLENTE, DATA_INICIAL, DATA_FINAL";
  Upd_Suplente.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_FIN.SUPLENTE (" + cols +
                                 ") VALUES (:ID_SUPLENTE, :CODIGO_REPRESENTANTE, :CODIGO_SUPLENTE, :DATA_INICIAL, :DATA_FINAL)");
  // The row is found by the id it had when read, which the :OLD_ prefix supplies. Name, phones and
  // e-mail come from the join and are left out.
  Upd_Suplente.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                 " TALVO_FIN.SUPLENTE SET CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,"
                                 " CODIGO_SUPLENTE = :CODIGO_SUPLENTE, DATA_INICIAL = :DATA_INICIAL, DATA_FINAL = :DATA_FINAL"
                                 " WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE");
  Upd_Suplente.DeleteSQL.SetText(std::string("DELETE ") + kPRG + " FROM TALVO_FIN.SUPLENTE WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE");
  Q_Suplente.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  Q_Suplente.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_SUPLENTE").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_SUPLENTE"));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };
  // The period is the clerk's: its dates may be empty, reversed or overlap another substitute's.
}

// Creates the controls of both tabs first and attaches the handlers at the end, when the buttons
// they refer to exist.
void TF_Entidade2_Representante::CriaEquipe() {
  QWidget* p = TabSheet3;
  new ui::Label(this, "lbGerente", p, "Gerente", {8, 12, 60, 14});
  dbdtCODIGO_GERENTE = new ui::DBEdit(this, "dbdtCODIGO_GERENTE", p);
  dbdtCODIGO_GERENTE->SetBounds(70, 8, 80, 21);
  dbdtCODIGO_GERENTE->SetField(ui::BindField(&dsRepresentante, "CODIGO_GERENTE"));
  B_gerente = new ui::SpeedButton(this, "B_gerente", p);
  B_gerente->SetCaption("...");
  B_gerente->SetBounds(152, 8, 22, 21);
  lblGerente = new ui::Label(this, "lblGerente", p, "", {180, 12, 400, 14});
  auto* corpo = new ui::Panel(this, "pnlEquipe", p);
  corpo->SetBounds(0, 40, 812, 480);
  auto* barra = new ui::Panel(this, "pnlBotoesEquipe", corpo);
  barra->SetAlign(ui::Align::Right);
  barra->SetWidth(120);
  b_AdicionaEquipe = Botao(this, barra, "b_AdicionaEquipe", "Adiciona", 8);
  b_ExcluiEquipe = Botao(this, barra, "b_ExcluiEquipe", "Exclui", 36);
  DBGrid8 = new ui::GridTableView(this, "DBGrid8", corpo);
  DBGrid8->SetAlign(ui::Align::Client);
  // The grid is for display; members come and go through the two buttons, whose handlers prepare
  // the agent first.
  DBGrid8->SetReadOnly(true);
  DBGrid8->SetDataSource(&DS_AgenteVendedor);
  Coluna(this, DBGrid8, "CODIGO_VENDEDOR", "Código", 80);
  Coluna(this, DBGrid8, "NOME VENDEDOR", "Vendedor", 400);

  auto* barraS = new ui::Panel(this, "pnlBotoesSuplente", TabSheet4);
  barraS->SetAlign(ui::Align::Right);
  barraS->SetWidth(120);
  b_AdicionaSuplente = Botao(this, barraS, "b_AdicionaSuplente", "Adiciona", 8);
  b_ModificaSuplente = Botao(this, barraS, "b_ModificaSuplente", "Modifica", 36);
  b_ExcluiSuplente = Botao(this, barraS, "b_ExcluiSuplente", "Exclui", 64);
  DBGrid1 = new ui::GridTableView(this, "DBGrid1", TabSheet4);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DS_Suplente);
  Coluna(this, DBGrid1, "CODIGO_SUPLENTE", "Código", 70);
  Coluna(this, DBGrid1, "RAZAO_SOCIAL", "Suplente", 200);
  Coluna(this, DBGrid1, "DATA_INICIAL", "Data Inicial", 85);
  Coluna(this, DBGrid1, "DATA_FINAL", "Data Final", 85);
  Coluna(this, DBGrid1, "FONE", "Telefone", 100);
  Coluna(this, DBGrid1, "FONE_CELULAR", "Celular", 100);
  Coluna(this, DBGrid1, "E_MAIL", "E-Mail", 160);

  B_gerente->OnClick = ui::Handler(this, &TF_Entidade2_Representante::B_gerenteClick);
  dbdtCODIGO_GERENTE->OnExit = ui::Handler(this, &TF_Entidade2_Representante::dbdtCODIGO_GERENTEExit);
  // F3 does what the button does, and nothing while the button is disabled.
  dbdtCODIGO_GERENTE->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && B_gerente->Enabled()) B_gerente->Click();
  };
  b_AdicionaEquipe->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_AdicionaEquipeClick);
  b_ExcluiEquipe->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_ExcluiEquipeClick);
  b_AdicionaSuplente->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_AdicionaSuplenteClick);
  b_ModificaSuplente->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_ModificaSuplenteClick);
  b_ExcluiSuplente->OnClick = ui::Handler(this, &TF_Entidade2_Representante::b_ExcluiSuplenteClick);
  // A double click on a substitute opens it for change, under the same condition as the button.
  DBGrid1->OnDblClick = [this](ui::Component*) {
    if (b_ModificaSuplente->Enabled()) b_ModificaSuplente->Click();
  };
}

// Reads both lists for the agent's present code. A bound parameter has no effect on rows already
// read, so each query is closed, bound and opened again; this has to be repeated whenever the code
// changes.
void TF_Entidade2_Representante::AbreEquipe() {
  Q_AgenteVendedor.Close();
  Q_AgenteVendedor.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  Q_AgenteVendedor.Open();
  Q_Suplente.Close();
  Q_Suplente.ParamByName("REPRESENTANTE").SetValue(CodigoAgente());
  Q_Suplente.Open();
}

void TF_Entidade2_Representante::B_gerenteClick(ui::Component*) {
  if (dbdtCODIGO_GERENTE->CanFocus()) dbdtCODIGO_GERENTE->SetFocus();
  // The first number is the column that is returned, counted from 1: here the code. The team
  // search below has the code in second place and passes 2.
  const db::Value v = registro::PesquisaAgente(std::string("SELECT ") + kPRG +
                                                   " R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Razão Social\","
                                                   " R.NOME_FANTASIA \"Nome Fantasia\" FROM TALVO_FIN.REPRESENTANTE R"
                                                   " WHERE R.TIPO_AGENTE IN ('S','G') ORDER BY R.RAZAO_SOCIAL",
                                               1, 2);
  if (v.IsNull()) return;
  // The agent's row must be in edit state to take the code; one already being edited or inserted
  // stays as it is.
  if (!Editando()) qryRepresentante.Edit();
  R("CODIGO_GERENTE").SetValue(v);
  // Called by hand, since setting the field from code does not trigger the exit that refreshes the
  // name.
  dbdtCODIGO_GERENTEExit(dbdtCODIGO_GERENTE);
}

void TF_Entidade2_Representante::dbdtCODIGO_GERENTEExit(ui::Component*) {
  // With no row and none being entered there is no field value to read, so this counts as no
  // manager.
  const db::Value codigo = qryRepresentante.IsEmpty() && !Editando() ? db::Value() : R("CODIGO_GERENTE").Value();
  if (codigo.IsNull() || codigo.AsString().empty()) {
    lblGerente->SetCaption("");
    return;
  }
  // Looks among the agents of types S and G, as the search does. A code of another type finds no
  // name, so the label goes blank while the code stays in the row.
  const db::Value nome = BuscaCampo("talvo_fin.representante", "razao_social", "codigo_representante", codigo.AsString(),
                                    "tipo_agente IN ('S','G')");
  lblGerente->SetCaption(nome.IsNull() ? "" : nome.AsString());
}

void TF_Entidade2_Representante::b_AdicionaEquipeClick(ui::Component*) {
  if (!b_AdicionaEquipe->Enabled()) return;
  Prepara();
  // The code may have changed since the list was read: if it was opened for 12 and the agent is
  // now 57, it is reopened for 57 before a member is added.
  if (Q_AgenteVendedor.Active() && CodigoAgente().AsFloat() != Q_AgenteVendedor.ParamByName("CODIGO_REPRESENTANTE").AsFloat())
    AbreEquipe();
  // Every agent not yet in this team (of any type, the agent itself and other teams' members too).
  const db::Value v = registro::PesquisaAgente(
      std::string("SELECT ") + kPRG +
          " R.NOME_FANTASIA \"Fantasia\", R.CODIGO_REPRESENTANTE \"Código\", R.CGC_CPF \"CPF/CNPJ\""
          " FROM TALVO_FIN.REPRESENTANTE R WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.AGENTE_VENDEDOR A"
          " WHERE A.CODIGO_VENDEDOR = R.CODIGO_REPRESENTANTE AND A.CODIGO_REPRESENTANTE = " +
          std::to_string(static_cast<int64_t>(CodigoAgente().AsFloat())) + ")",
      2, 1);
  // Nothing chosen, so no row is begun and no sequence number is used.
  if (v.IsNull()) return;
  // Insert triggers AfterInsert, which sets the key and the agent, so just the member's code is
  // left to fill in. Post puts the row in the cache, ApplyUpdates sends the INSERT and
  // CommitUpdates clears the cache, in that order.
  Q_AgenteVendedor.Insert();
  Q_AgenteVendedor.FieldByName("CODIGO_VENDEDOR").SetValue(v);
  Q_AgenteVendedor.Post();
  Q_AgenteVendedor.ApplyUpdates();
  Q_AgenteVendedor.CommitUpdates();
  // The new row holds no name yet; reading the list again brings it in through the join.
  AbreEquipe();
}

void TF_Entidade2_Representante::b_ExcluiEquipeClick(ui::Component*) {
  if (!b_ExcluiEquipe->Enabled() || Q_AgenteVendedor.IsEmpty()) return;
  // The agent is prepared before the question, so this has taken place even when the answer is No.
  Prepara();
  if (ui::MessageDlg("Deseja excluir este registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Deletes the current row, first in the cache and then in the table. The row leaves the grid by
  // itself, so the list is not read again.
  Q_AgenteVendedor.Delete();
  Q_AgenteVendedor.ApplyUpdates();
  Q_AgenteVendedor.CommitUpdates();
}

void TF_Entidade2_Representante::b_AdicionaSuplenteClick(ui::Component*) {
  if (!b_AdicionaSuplente->Enabled()) return;
  // A substitute's row carries the agent's code, so an agent still being entered is saved first.
  // Edit then lets the clerk go on with the agent, and AbreEquipe binds the lists to the saved
  // code before the dialog adds a row to Q_Suplente.
  if (qryRepresentante.IsEmpty() || qryRepresentante.State() == db::DataSetState::Insert) {
    GravaRepresentante();
    qryRepresentante.Edit();
    AbreEquipe();
  }
  F_Suplente->NovoRegistro(Q_Suplente);
}

// The dialog works on the current row of Q_Suplente, hence the test for an empty list.
void TF_Entidade2_Representante::b_ModificaSuplenteClick(ui::Component*) {
  if (!b_ModificaSuplente->Enabled() || Q_Suplente.IsEmpty()) return;
  F_Suplente->AlteraRegistro(Q_Suplente);
}

// The deletion is left to the dialog, which is handed the query and acts on its current row.
void TF_Entidade2_Representante::b_ExcluiSuplenteClick(ui::Component*) {
  if (!b_ExcluiSuplente->Enabled() || Q_Suplente.IsEmpty()) return;
  F_Suplente->ExcluiRegistro(Q_Suplente);
}
