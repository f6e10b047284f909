/*
 * Edits the link between a client and one sales agent, including the visit plan. DBEdit1Exit
 * checks the agent against the client's region and the block history, while the periodicity
 * decides which day controls MostraDiasVisita shows and which day columns ValidaVisita keeps.
 * Saving runs the exit handlers, then ValidaVisita, then Reativou, and reaches the base class only
 * when no old link was revived. The client's region comes from F_Entidade2_Cliente, and Liga must
 * bind the query before the controls have data.
 */
#include "registry/U_Entidade2_Cliente_Agente.h"

#include <QKeyEvent>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"

namespace {

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Null means either that there is no client form or that the client has no region. The agent
// search refuses to start on null, and in DBEdit1Exit a null region equals no row in SQL, so the
// agent counts as outside the region.
db::Value RegiaoCliente() {
  if (!F_Entidade2_Cliente) return db::Value();
  return F_Entidade2_Cliente->qryCliente.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value();
}

}  // namespace

TF_Entidade2_Cliente_Agente::TF_Entidade2_Cliente_Agente(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Cliente_Agente") {
  SetCaption("Detalhes Agente");
  SetClientSize(500, 300);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 120) {
    return new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  auto edit = [&](const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, corpo);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  rotulo("lbAgente", "Agente", 8, 8);
  DBEdit1 = edit("DBEdit1", 8, 24, 80);
  b_agente = new ui::SpeedButton(this, "b_agente", corpo);
  b_agente->SetCaption("...");
  b_agente->SetBounds(90, 24, 22, 21);
  lbFantasia = new ui::DBText(this, "lbFantasia", corpo);
  lbFantasia->SetBounds(118, 28, 370, 14);
  rgPeriodicidade = new ui::DBRadioGroup(this, "rgPeriodicidade", corpo);
  rgPeriodicidade->SetCaption("Periodicidade");
  rgPeriodicidade->SetItems({"Semanal", "Bi-Semanal", "Quinzenal", "Mensal", "Diário"});
  // Values match the captions by position: the third button, "Quinzenal", stores Q.
  // rgPeriodicidadeClick uses the same index to take the caption, and MostraDiasVisita and
  // ValidaVisita test these letters, so a new choice has to be added in all of these places.
  rgPeriodicidade->Values = {"S", "B", "Q", "M", "D"};
  rgPeriodicidade->SetColumns(5);
  rgPeriodicidade->SetBounds(8, 52, 484, 54);
  lbDiaSemana = rotulo("lbDiaSemana", "Dia Semana", 8, 114);
  cbDiaVisita = new ui::DBComboBox(this, "cbDiaVisita", corpo);
  cbDiaVisita->SetBounds(8, 130, 120, 21);
  cbDiaVisita2 = new ui::DBComboBox(this, "cbDiaVisita2", corpo);
  cbDiaVisita2->SetBounds(136, 130, 120, 21);
  std::vector<std::string> semana;
  // The names come from NomeDiaSemana, and LimpaDadosVisita turns the chosen one back into a
  // number with NumeroDiaSemana, so the two functions must agree on the spelling.
  for (int d = 1; d <= 7; ++d) semana.push_back(TF_Entidade2_Cliente::NomeDiaSemana(d));
  for (ui::DBComboBox* c : {cbDiaVisita, cbDiaVisita2}) c->SetItems(semana);
  lbDiaMes = rotulo("lbDiaMes", "Dia do Mês", 264, 114);
  cbDiaMesVisita = new ui::DBComboBox(this, "cbDiaMesVisita", corpo);
  cbDiaMesVisita->SetBounds(264, 130, 80, 21);
  std::vector<std::string> dias;
  for (int d = 1; d <= 31; ++d) dias.push_back(std::to_string(d));
  cbDiaMesVisita->SetItems(dias);
  rotulo("lbRota", "Rota", 8, 160);
  DBEdit2 = edit("DBEdit2", 8, 176, 110);
  rotulo("lbSequencia", "Sequencia Visita", 126, 160);
  DBEdit3 = edit("DBEdit3", 126, 176, 110);
  rotulo("lbMediaCompra", "Média Compra", 8, 206);
  DBEdit4 = edit("DBEdit4", 8, 222, 140);
  rotulo("lbLimitePedido", "Limite Pedido", 156, 206);
  DBEdit5 = edit("DBEdit5", 156, 222, 140);
  FirstTabField = DBEdit1;

  // The handler set by the base class is kept and run first, so the enabling done in FormShow
  // comes after it.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  // Activation lays the day controls out again for the periodicity the row has by then.
  auto ativaBase = OnActivate;
  OnActivate = [this, ativaBase](ui::Component* s) {
    if (ativaBase) ativaBase(s);
    MostraDiasVisita();
  };
  auto fechaBase = OnClose;
  // Reativou answers false unless the row is being inserted, so closing on an existing link goes
  // on to the base handler as usual.
  OnClose = [this, fechaBase](ui::Component* s, ui::CloseAction& a) {
    // A revived link needs no close question: the row being added is gone.
    if (Reativou()) return;
    if (fechaBase) fechaBase(s, a);
  };
  rgPeriodicidade->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Agente::rgPeriodicidadeClick);
  b_agente->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Agente::b_agenteClick);
  // The five edits share their handlers: leaving any of them checks the agent again, and F3 in any
  // of them opens the agent search.
  for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5}) {
    e->OnExit = ui::Handler(this, &TF_Entidade2_Cliente_Agente::DBEdit1Exit);
    e->OnKeyDown = [this](ui::Component* s, int& key, int shift) { DBEdit1KeyDown(s, key, shift); };
  }
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Agente::B_GravaClick);
  B_Novo->OnClick = ui::Handler(this, &TF_Entidade2_Cliente_Agente::B_NovoClick);
}

// The combo boxes for the week days are bound to the day names. The numeric columns DIA_VISITA and
// DIA_VISITA2 have no control here and are filled in LimpaDadosVisita. A second call with the same
// query returns at once.
void TF_Entidade2_Cliente_Agente::Liga(db::Query& q) {
  if (DS_Agente.GetDataSet() == &q) return;
  DS_Agente.SetDataSet(&q);
  DBEdit1->SetField(ui::BindField(&DS_Agente, "CODIGO_REPRESENTANTE"));
  lbFantasia->SetField(ui::BindField(&DS_Agente, "FANTASIA"));
  rgPeriodicidade->SetField(ui::BindField(&DS_Agente, "PERIODICIDADE_VISITA"));
  cbDiaVisita->SetField(ui::BindField(&DS_Agente, "DESC_DIA_VISITA"));
  cbDiaVisita2->SetField(ui::BindField(&DS_Agente, "DESC_DIA_VISITA2"));
  cbDiaMesVisita->SetField(ui::BindField(&DS_Agente, "DIA_MES_VISITA"));
  DBEdit2->SetField(ui::BindField(&DS_Agente, "ROTA_VISITA"));
  DBEdit3->SetField(ui::BindField(&DS_Agente, "SEQUENCIA_VISITA"));
  DBEdit4->SetField(ui::BindField(&DS_Agente, "MEDIA_COMPRA"));
  DBEdit5->SetField(ui::BindField(&DS_Agente, "LIMITE_PEDIDO"));
}

void TF_Entidade2_Cliente_Agente::FormShow(ui::Component*) {
  if (!MainTable) return;
  // Without the entity's detail form the client counts as active.
  const bool ativa = !F_Entidade2_Detalhe || F_Entidade2_Detalhe->qryEntidade.FieldByName("ATIVA").AsInteger() != 0;
  HabilitaControles(this, ativa);
  // HabilitaControles covers the whole form, so the exit button is enabled again afterwards;
  // otherwise the form of an inactive entity could not be left with it.
  B_Sair->SetEnabled(true);
  if (ativa) {
    // An existing link keeps its agent.
    const bool novo = MainTable->State() == db::DataSetState::Insert;
    DBEdit1->SetEnabled(novo);
    b_agente->SetEnabled(novo);
    DBEdit1->SetColor(novo ? QColor(Qt::white) : ui::ReadOnlyColor());
  }
  MostraDiasVisita();
}

// For S and Q one week day is shown, for B two, and for M only the day of the month. D, an empty
// periodicity or a missing row hides all the day controls.
void TF_Entidade2_Cliente_Agente::MostraDiasVisita() {
  const std::string p = MainTable ? MainTable->FieldByName("PERIODICIDADE_VISITA").AsString() : std::string();
  const bool semana = p == "S" || p == "B" || p == "Q";
  const bool mes = p == "M";
  lbDiaSemana->SetVisible(semana);
  cbDiaVisita->SetVisible(semana);
  cbDiaVisita2->SetVisible(p == "B");
  lbDiaMes->SetVisible(mes);
  cbDiaMesVisita->SetVisible(mes);
  // The month day takes the first day's place.
  lbDiaMes->SetBounds(mes ? 8 : 264, 114, 130, 14);
  cbDiaMesVisita->SetBounds(mes ? 8 : 264, 130, 80, 21);
}

void TF_Entidade2_Cliente_Agente::rgPeriodicidadeClick(ui::Component*) {
  if (!MainTable) return;
  const int i = rgPeriodicidade->ItemIndex();
  // An index below zero means no button is chosen. The row is then left alone, but the day
  // controls are still laid out.
  if (i >= 0) {
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // The radio group is bound to the letter only, so the readable description has to be copied
    // into the row here.
    MainTable->FieldByName("DESCRICAO_PERIODICIDADE").SetAsString(rgPeriodicidade->Items()[i]);
  }
  MostraDiasVisita();
}

void TF_Entidade2_Cliente_Agente::DBEdit1KeyDown(ui::Component*, int& key, int) {
  if (key != Qt::Key_F3) return;
  key = 0;
  ui::Dispatch(this, [this] { b_agenteClick(b_agente); });
}

void TF_Entidade2_Cliente_Agente::b_agenteClick(ui::Component*) {
  if (!MainTable) return;
  const db::Value regiao = RegiaoCliente();
  // The search is filtered by region, so without one it could offer no agent. The user is told
  // what is missing instead of getting an empty list.
  if (regiao.IsNull() || regiao.AsString().empty()) {
    ui::MessageDlg("Informe a Região de Venda para o Cliente!", ui::mtError, ui::mbOK);
    return;
  }
  // The search form is created on first use and then kept in the global pointer for later
  // searches.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG#4358*/ R.CODIGO_REPRESENTANTE \"Código\", R.NOME_FANTASIA \"Fantasia\", R.CGC_CPF \"CPF/CNPJ\""
      " FROM TALVO_FIN.REPRESENTANTE R JOIN TALVO_FIN.REGIAO_REPRESENTANTE RR"
      " ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
      " JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
      " WHERE RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO",
      1, 2, 1, pgWordSearch, {{"REGIAO", regiao}});
  if (v.IsNull()) return;
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName("CODIGO_REPRESENTANTE").SetValue(v);
  // The code was set by program and not typed, so the exit handler is called by hand to check the
  // agent and fill in the name.
  DBEdit1Exit(DBEdit1);
  if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
}

// Checks the agent code in the row and fills in the name that goes with it. Its refusals only show
// a message and try to put the focus back on the code: the handler returns normally and the code
// stays in the row, so a caller carries on after it.
void TF_Entidade2_Cliente_Agente::DBEdit1Exit(ui::Component*) {
  if (!MainTable) return;
  const db::Value codigo = MainTable->FieldByName("CODIGO_REPRESENTANTE").Value();
  auto volta = [this] {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  };
  if (codigo.IsNull() || codigo.AsString().empty()) {
    volta();
    return;
  }
  // The agent belongs to the region when at least one link between the two has a sequence above
  // zero. Links at zero or below do not count, as in the search list.
  const bool daRegiao = Sessao()
                            .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_REPRESENTANTE"
                                        " WHERE CODIGO_REPRESENTANTE = :R AND SEQUENCIAL_REGIAO_VENDA = :REGIAO"
                                        " AND SEQUENCIAL_REGIAO_REPRESENTANT > 0",
                                        {{"R", codigo}, {"REGIAO", RegiaoCliente()}})
                            .AsInteger() > 0;
  // FANTASIA is written on both paths below, so the row must be in edit first.
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  if (!daRegiao) {
    ui::MessageDlg("O agente não pertence a região desse cliente!", ui::mtError, ui::mbOK);
    MainTable->FieldByName("FANTASIA").Clear();
    volta();
    return;
  }
  // NVL falls back to NOME when FANTASIA is null. MAX makes the query return exactly one row,
  // which holds null when the code has no entity.
  MainTable->FieldByName("FANTASIA")
      .SetValue(Sessao().QueryValue("SELECT MAX(NVL(FANTASIA, NOME)) FROM TALVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :R", {{"R", codigo}}));
  // Only the newest history row counts, found by its highest id. With row 5 of type B and row 9 of
  // another type, row 9 decides and the agent is not treated as blocked.
  const db::Value tipo = Sessao().QueryValue(
      "SELECT TIPO FROM TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"
      " AND ID_HISTORICO_BLOQUEIO = (SELECT MAX(ID_HISTORICO_BLOQUEIO) FROM TALVO_FIN.HIST_BLOQUEIO_REPRESENTANTE"
      " WHERE CODIGO_REPRESENTANTE = :R)",
      {{"R", codigo}});
  if (tipo.AsString() == "B") {
    ui::MessageDlg("Não é possível realizar esta operação com um agente bloqueado !", ui::mtError, ui::mbOK);
    volta();
  }
}

// Changing from B to S, for example, clears the second week day and the day of the month and keeps
// the first week day. An empty periodicity clears nothing and skips the update of the stored link.
void TF_Entidade2_Cliente_Agente::ValidaVisita() {
  if (!MainTable) return;
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  const std::string p = MainTable->FieldByName("PERIODICIDADE_VISITA").AsString();
  if (p.empty()) return;
  // The day names must be cleared along with the numbers, because LimpaDadosVisita works the
  // numbers out from the names and would put back the number of a name left behind.
  auto limpa = [this](std::initializer_list<const char*> campos) {
    for (const char* c : campos) MainTable->FieldByName(c).Clear();
  };
  if (p == "S" || p == "Q") limpa({"DIA_VISITA2", "DESC_DIA_VISITA2", "DIA_MES_VISITA"});
  else if (p == "B") limpa({"DIA_MES_VISITA"});
  else if (p == "M") limpa({"DIA_VISITA", "DESC_DIA_VISITA", "DIA_VISITA2", "DESC_DIA_VISITA2"});
  else if (p == "D")
    limpa({"DIA_VISITA", "DESC_DIA_VISITA", "DIA_VISITA2", "DESC_DIA_VISITA2", "DIA_MES_VISITA"});
  LimpaDadosVisita();
}

void TF_Entidade2_Cliente_Agente::LimpaDadosVisita() {
  // The week-day numbers follow the names chosen (the list's before-post rule does the same).
  auto dia = [this](const char* nome, const char* numero) {
    // A recognised name sets the number and a null name clears it. A name that is filled in but
    // not recognised leaves the number as it was.
    const int n = TF_Entidade2_Cliente::NumeroDiaSemana(MainTable->FieldByName(nome).AsString());
    if (n > 0) MainTable->FieldByName(numero).SetAsInteger(n);
    if (MainTable->FieldByName(nome).IsNull()) MainTable->FieldByName(numero).Clear();
    return MainTable->FieldByName(numero).Value();
  };
  const db::Value d1 = dia("DESC_DIA_VISITA", "DIA_VISITA");
  const db::Value d2 = dia("DESC_DIA_VISITA2", "DIA_VISITA2");
  // This writes straight to the stored link by its id, without waiting for the row to be posted.
  // For a link not stored yet, no row has that id and nothing changes.
  Sessao().ExecuteWith(
      "UPDATE TALVO_FIN.CLIENTE_REPRESENTANTE SET DIA_VISITA = :DIA_VISITA, DIA_VISITA2 = :DIA_VISITA2,"
      " DIA_MES_VISITA = :DIA_MES_VISITA WHERE ID_CLIENTE_REPRESENTANTE = :ID_CLIENTE_REPRESENTANTE",
      {{"DIA_VISITA", d1},
       {"DIA_VISITA2", d2},
       {"DIA_MES_VISITA", MainTable->FieldByName("DIA_MES_VISITA").Value()},
       {"ID_CLIENTE_REPRESENTANTE", MainTable->FieldByName("ID_CLIENTE_REPRESENTANTE").Value()}});
}

// Returns true when the client form revived an old link for this agent and client, which tells the
// caller not to save the row. Only a row being inserted that already has an agent code is tried.
bool TF_Entidade2_Cliente_Agente::Reativou() {
  if (!MainTable || !F_Entidade2_Cliente || MainTable->State() != db::DataSetState::Insert) return false;
  const db::Value agente = MainTable->FieldByName("CODIGO_REPRESENTANTE").Value();
  if (agente.IsNull()) return false;
  return F_Entidade2_Cliente->AtualizaDataExclusaoAgente(agente.AsFloat(),
                                                         MainTable->FieldByName("CODIGO_CLIENTE").AsFloat());
}

void TF_Entidade2_Cliente_Agente::B_GravaClick(ui::Component* sender) {
  // The exit handlers come first, so the agent is checked before the visit days are cleaned and
  // written.
  ExecutaOnExit(*this, true);
  ValidaVisita();
  if (Reativou()) {
    // The base save is skipped here, because posting the new row would add a second link beside
    // the revived one.
    Close();
    return;
  }
  TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Entidade2_Cliente_Agente::B_NovoClick(ui::Component* sender) {
  ExecutaOnExit(*this, true);
  if (Reativou()) {
    // After a revival the user still wants another agent, so a fresh row is started and the form
    // stays open. The show steps run again because FormShow enables the agent code only for a row
    // in Insert.
    Novo();
    RodaShow();
    return;
  }
  TF_DetailGrid2::B_NovoClick(sender);
}
