/*
 * Builds the dialog that gives an agent a substitute for a period, and checks the substitute's
 * code. Its edits are bound to the agent screen's Q_Suplente, so the entries land in that query's
 * current row. Both ways of entering a code, the word search and typing, end in dbeSuplenteExit,
 * which accepts the code or aborts and copies the substitute's name, phones and e-mail into the
 * row. The two dates go into the row without a check here.
 */
#include "registry/roles/U_Entidade2_Representante_Detalhe_Suplente.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Representante.h"

namespace {
const char* const kPRG = "/* PRG #4379 */";
}

TF_Entidade2_Representante_Detalhe_Suplente::TF_Entidade2_Representante_Detalhe_Suplente(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Representante_Detalhe_Suplente") {
  SetCaption("Detalhes Suplente");
  SetClientSize(540, 200);
  // The data set comes from the owner; if that is not the agent screen, DS_Suplente stays empty
  // and the handlers leave the row alone.
  if (auto* r = dynamic_cast<TF_Entidade2_Representante*>(owner)) DS_Suplente.SetDataSet(&r->Q_Suplente);
  auto* p = new ui::Panel(this, "pnlCorpo", this);
  p->SetAlign(ui::Align::Client);
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w, bool so) {
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Suplente, campo));
    // Used for the name, phones and e-mail, which belong to the substitute's own record: they are
    // shown from it and are not among the columns Q_Suplente writes.
    if (so) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
    }
    return e;
  };
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 100) {
    new ui::Label(this, nome, p, texto, {x, y, w, 14});
  };
  rotulo("lbSuplente", "Suplente", 8, 8);
  dbeSuplente = edit("dbeSuplente", "CODIGO_SUPLENTE", 8, 24, 80, false);
  sbSuplente = new ui::SpeedButton(this, "sbSuplente", p);
  sbSuplente->SetCaption("...");
  sbSuplente->SetBounds(90, 24, 22, 21);
  dbeRazaoSocial = edit("dbeRazaoSocial", "RAZAO_SOCIAL", 116, 24, 410, true);
  rotulo("lbPeriodo", "Período", 8, 54);
  dbeDataInicial = new ui::DBDateEdit(this, "dbeDataInicial", p);
  dbeDataInicial->SetBounds(8, 70, 110, 21);
  dbeDataInicial->SetField(ui::BindField(&DS_Suplente, "DATA_INICIAL"));
  rotulo("lbA", "a", 124, 74, 12);
  dbeDataFinal = new ui::DBDateEdit(this, "dbeDataFinal", p);
  dbeDataFinal->SetBounds(138, 70, 110, 21);
  dbeDataFinal->SetField(ui::BindField(&DS_Suplente, "DATA_FINAL"));
  rotulo("lbFone", "Telefone", 8, 100);
  dbeFone = edit("dbeFone", "FONE", 8, 116, 130, true);
  rotulo("lbCelular", "Celular", 146, 100);
  dbeCelular = edit("dbeCelular", "FONE_CELULAR", 146, 116, 130, true);
  rotulo("lbEmail", "E-Mail", 284, 100);
  dbeEmail = edit("dbeEmail", "E_MAIL", 284, 116, 242, true);
  FirstTabField = dbeSuplente;
  sbSuplente->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Suplente::sbSuplenteClick);
  dbeSuplente->OnExit = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Suplente::dbeSuplenteExit);
  dbeSuplente->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbSuplente->Enabled()) sbSuplente->Click();
  };
}

void TF_Entidade2_Representante_Detalhe_Suplente::sbSuplenteClick(ui::Component*) {
  if (dbeSuplente->CanFocus()) dbeSuplente->SetFocus();
  db::DataSet* q = DS_Suplente.GetDataSet();
  // The word search over the substitute-type agents with an entity, not yet substituting this agent
  // (the code bound), by name.
  const db::Value v = PesquisaPorPalavra(
      GetApplication(),
      std::string("SELECT ") + kPRG +
          " R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Descrição\" FROM TALVO_FIN.REPRESENTANTE R"
          " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE R.TIPO_AGENTE = 'P'"
          " AND R.CODIGO_REPRESENTANTE NOT IN (SELECT S.CODIGO_SUPLENTE FROM TALVO_FIN.SUPLENTE S"
          " WHERE S.CODIGO_REPRESENTANTE = :AGENTE)"
          "   AND R.Razao_Social Like :WordSearch",
      1, {{"AGENTE", F_Entidade2_Representante->CodigoAgente()}});
  // Without a choice, or without a data set to hold it, nothing is changed.
  if (v.IsNull() || !q) return;
  if (q->State() == db::DataSetState::Browse) q->Edit();
  q->FieldByName("CODIGO_SUPLENTE").SetValue(v);
  // A code from the search goes through the same check as a typed one, which also fills in the
  // other fields.
  dbeSuplenteExit(dbeSuplente);
}

void TF_Entidade2_Representante_Detalhe_Suplente::dbeSuplenteExit(ui::Component*) {
  db::DataSet* q = DS_Suplente.GetDataSet();
  if (!q || q->State() == db::DataSetState::Browse) return;
  // Repeats the search's conditions on type and entity, so that a typed code is held to them as
  // well.
  auto c = DataModule_Library->Database1.Session().Prepare(
      std::string("SELECT ") + kPRG +
      " R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL FROM TALVO_FIN.REPRESENTANTE R"
      " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
      " WHERE R.CODIGO_REPRESENTANTE = :SUPLENTE AND R.TIPO_AGENTE = 'P'");
  c.Bind("SUPLENTE", q->FieldByName("CODIGO_SUPLENTE").Value());
  // An empty code is refused before the statement is stepped. The lines below rely on Abort not
  // returning, since they read the row that Step fetched.
  if (q->FieldByName("CODIGO_SUPLENTE").IsNull() || !c.Step()) {
    ui::MessageDlg("Suplente Inválido !", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // Columns count from 0 in the order of the select list: name, phone, mobile, e-mail. Changing
  // that list means changing these numbers.
  q->FieldByName("RAZAO_SOCIAL").SetValue(c.Column(0));
  q->FieldByName("FONE").SetValue(c.Column(1));
  q->FieldByName("FONE_CELULAR").SetValue(c.Column(2));
  q->FieldByName("E_MAIL").SetValue(c.Column(3));
}
