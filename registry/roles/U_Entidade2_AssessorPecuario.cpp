/*
 * Runs the adviser dialog over one cached query that joins the adviser row to the descriptions of
 * its two types. The constructor prepares the query and its update statements, builds the
 * controls, replaces handlers of the base dialog and opens the query for the entity held by
 * F_Entidade2_Detalhe, which must be open by then. Showing the form starts the edit, and the
 * search and exit handlers keep codes and descriptions in step. The save button, the save menu
 * item and the question asked on closing all write through GravaDados.
 */
#include "registry/roles/U_Entidade2_AssessorPecuario.h"

#include <QString>
#include <stdexcept>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/PerguntaGravar.h"

// Points at the most recently built dialog, and is null before the first one and after that one is
// destroyed.
TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario = nullptr;

namespace {

const char* const kPRG = "/*PRG#4369*/";

bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

// Hands out the entity detail's own query by reference, so a later read sees its current row.
// Without an open detail it throws std::logic_error instead of following a null pointer.
db::Query& Entidade() {
  if (!F_Entidade2_Detalhe) throw std::logic_error("TF_Entidade2_AssessorPecuario: the entity detail is not open");
  return F_Entidade2_Detalhe->qryEntidade;
}

}  // namespace

TF_Entidade2_AssessorPecuario::TF_Entidade2_AssessorPecuario(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_AssessorPecuario") {
  SetCaption("Entidade Assessor Pecuário");
  SetClientSize(560, 190);
  Q_Assessor.SetDatabase(&DataModule_Library->Database1);
  // With cached updates a Post stays in memory until ApplyUpdates sends it through the statements
  // of Upd_Assessor. The joined query needs those statements, because its description columns
  // belong to other tables.
  Q_Assessor.SetCachedUpdates(true);
  Q_Assessor.SetUpdateObject(&Upd_Assessor);
  // The outer joins keep an adviser row whose types are empty. Inner joins would hide it, and the
  // dialog would then start a second row for the same entity.
  Q_Assessor.SQL().SetText(std::string("SELECT ") + kPRG +
                           " A.ID_ASSESSOR_PECUARIO, A.ID_ENTIDADE, A.ID_TIPO_COMISSAO, A.ID_TIPO_FECHAMENTO_COMISSAO,"
                           " T.DESCRICAO DESCRICAO_TIPO_COMISSAO, F.DESCRICAO DESCRICAO_TIPO_FECHAMENTO"
                           " FROM TALVO_PEC.ASSESSOR_PECUARIO A"
                           " LEFT JOIN TALVO_PEC.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO"
                           " LEFT JOIN TALVO_FIN.TIPO_FECHAMENTO_COMISSAO F"
                           " ON F.ID_TIPO_FECHAMENTO_COMISSAO = A.ID_TIPO_FECHAMENTO_COMISSAO"
                           " WHERE A.ID_ENTIDADE = :ID_ENTIDADE");
  Upd_Assessor.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                                 " INTO TALVO_PEC.ASSESSOR_PECUARIO (ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO,"
                                 " ID_TIPO_FECHAMENTO_COMISSAO) VALUES (:ID_ASSESSOR_PECUARIO, :ID_ENTIDADE,"
                                 " :ID_TIPO_COMISSAO, :ID_TIPO_FECHAMENTO_COMISSAO)");
  // The row is found by the OLD_ value of the key, the one it had when it was read.
  Upd_Assessor.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                 " TALVO_PEC.ASSESSOR_PECUARIO SET ID_ENTIDADE = :ID_ENTIDADE,"
                                 " ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO,"
                                 " ID_TIPO_FECHAMENTO_COMISSAO = :ID_TIPO_FECHAMENTO_COMISSAO"
                                 " WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO");
  Upd_Assessor.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                 " FROM TALVO_PEC.ASSESSOR_PECUARIO WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO");
  // Runs once the fields exist and switches off the data set's own required check, so an empty
  // field does not stop the Post.
  Q_Assessor.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // Gives a new row its sequence key and its link to the entity as soon as it is started, before
  // the clerk types anything.
  Q_Assessor.AfterInsert = [](db::DataSet& ds) {
    ds.FieldByName("ID_ASSESSOR_PECUARIO").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_ASSESSOR_PECUARIO"));
    ds.FieldByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  };
  // Must come before the wiring below, which uses the edits and buttons created here.
  CriaTela();

  B_Novo->SetVisible(false);
  // The base dialog's handler is kept and called first, so FormShow has the last word on what is
  // enabled and read-only.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component*, ui::CloseAction&) { Q_Assessor.Close(); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_AssessorPecuario::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_AssessorPecuario::B_GravaClick);
  // Closing with mrCancel still passes through FormCloseQuery, which skips its question for mrOk
  // alone.
  B_Sair->OnClick = [this](ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
  };
  // The save button follows the editing state, except while FormShow starts the edit itself: that
  // is no change by the clerk.
  auto segueGrava = [this] {
    if (!mostrando_) B_Grava->SetEnabled(Editando());
  };
  DS_Assessor.OnStateChange = [segueGrava](db::DataSource&) { segueGrava(); };
  // The row is already in editing when the clerk starts typing, so its state does not change then.
  // This data event is what turns the save button on.
  DS_Assessor.OnDataChange = [segueGrava](db::DataSource&, db::Field*) { segueGrava(); };
  sbTipoComissao->OnClick = ui::Handler(this, &TF_Entidade2_AssessorPecuario::sbTipoComissaoClick);
  dbeTipoComissao->OnExit = ui::Handler(this, &TF_Entidade2_AssessorPecuario::dbeTipoComissaoExit);
  sbTipoFechamento->OnClick = ui::Handler(this, &TF_Entidade2_AssessorPecuario::sbTipoFechamentoClick);
  dbeTipoFechamento->OnExit = ui::Handler(this, &TF_Entidade2_AssessorPecuario::dbeTipoFechamentoExit);
  // Pairs each code edit with its search button. The copy b = b is needed because the loop
  // variables end with each turn while the handler lives on.
  for (auto [e, b] : {std::pair{dbeTipoComissao, sbTipoComissao}, std::pair{dbeTipoFechamento, sbTipoFechamento}})
    e->OnKeyDown = [b = b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };

  Q_Assessor.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  Q_Assessor.Open();
  // Set last, so a constructor that throws leaves the global pointer as it was.
  F_Entidade2_AssessorPecuario = this;
}

TF_Entidade2_AssessorPecuario::~TF_Entidade2_AssessorPecuario() {
  // The comparison protects a newer dialog: if another instance has taken over the pointer,
  // destroying this one leaves it alone.
  if (F_Entidade2_AssessorPecuario == this) F_Entidade2_AssessorPecuario = nullptr;
}

void TF_Entidade2_AssessorPecuario::CriaTela() {
  auto* p = new ui::Panel(this, "pnlDados", this);
  p->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 140) {
    return new ui::Label(this, nome, p, texto, {x, y, w, 14});
  };
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Assessor, campo));
    return e;
  };
  auto botao = [&](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, p);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  rotulo("lbAssessor", "Assessor Pecuário", 8, 8);
  // A plain edit with no field behind it; FormShow writes its text.
  edAssessor = new ui::Edit(this, "edAssessor", p);
  edAssessor->SetBounds(8, 24, 540, 21);
  edAssessor->SetReadOnly(true);
  edAssessor->SetTabStop(false);
  rotulo("lbTipoComissao", "Tipo Comissão", 8, 54);
  dbeTipoComissao = edit("dbeTipoComissao", "ID_TIPO_COMISSAO", 8, 70, 70);
  sbTipoComissao = botao("sbTipoComissao", 80, 70);
  dbeDescricaoTipoComissao = edit("dbeDescricaoTipoComissao", "DESCRICAO_TIPO_COMISSAO", 106, 70, 442);
  rotulo("lbTipoFechamento", "Tipo Fechamento", 8, 100);
  dbeTipoFechamento = edit("dbeTipoFechamento", "ID_TIPO_FECHAMENTO_COMISSAO", 8, 116, 70);
  sbTipoFechamento = botao("sbTipoFechamento", 80, 116);
  dbeDescricaoTipoFechamento = edit("dbeDescricaoTipoFechamento", "DESCRICAO_TIPO_FECHAMENTO", 106, 116, 442);
  // These texts come from the joins or from the exit handlers. The clerk changes them by changing
  // the code.
  for (ui::DBEdit* e : {dbeDescricaoTipoComissao, dbeDescricaoTipoFechamento}) {
    e->SetReadOnly(true);
    e->SetTabStop(false);
  }
  FirstTabField = dbeTipoComissao;
}

bool TF_Entidade2_AssessorPecuario::Editando() const {
  return Q_Assessor.State() == db::DataSetState::Edit || Q_Assessor.State() == db::DataSetState::Insert;
}

void TF_Entidade2_AssessorPecuario::FormShow(ui::Component*) {
  db::Query& e = Entidade();
  const std::string descricao = e.FieldByName("NOME").AsString();
  // An entity with code 15 and name ABC shows as "15 - ABC".
  edAssessor->SetText(e.FieldByName("CODIGO_ENTIDADE").AsString() + " - " + descricao);
  if (dbeTipoComissao->CanFocus()) dbeTipoComissao->SetFocus();
  // Put into editing at once: a new adviser row for an entity without one.
  mostrando_ = true;
  // On an empty result Edit starts an insert, which runs AfterInsert. The flag around it keeps the
  // save button from lighting up.
  if (!Editando()) Q_Assessor.Edit();
  mostrando_ = false;
  const bool ativa = e.FieldByName("ATIVA").AsInteger() != 0;
  HabilitaControles(this, ativa);
  // Repeated after HabilitaControles so the heading stays read-only whatever that call set.
  edAssessor->SetReadOnly(true);
  // Nothing has been changed yet, so there is nothing to save; the first data change enables the
  // button.
  B_Grava->SetEnabled(false);
  // For an inactive entity the exit button must stay usable, or the dialog would offer no button
  // to leave by.
  if (!ativa) B_Sair->SetEnabled(true);
}

void TF_Entidade2_AssessorPecuario::sbTipoComissaoClick(ui::Component*) {
  // The search form is created at the first use and then shared through its global pointer.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(std::string("SELECT ") + kPRG +
                                                  " ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\""
                                                  " FROM TALVO_PEC.TIPO_COMISSAO",
                                              1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  if (!Editando()) Q_Assessor.Edit();
  A("ID_TIPO_COMISSAO").SetValue(v);
  // Setting the field from code does not leave the edit, so the exit handler is called by hand to
  // fetch the description. It needs the edit started just above.
  dbeTipoComissaoExit(dbeTipoComissao);
}

// An empty code clears the description, so no text of an earlier choice stays beside it; otherwise
// the text is looked up again.
void TF_Entidade2_AssessorPecuario::dbeTipoComissaoExit(ui::Component*) {
  if (!Editando()) return;
  A("DESCRICAO_TIPO_COMISSAO")
      .SetValue(Vazio(A("ID_TIPO_COMISSAO"))
                    ? db::Value()
                    : BuscaCampo("TALVO_PEC.TIPO_COMISSAO", "DESCRICAO", "ID_TIPO_COMISSAO", A("ID_TIPO_COMISSAO").AsString()));
}

// Takes the same path as the commission type: pick, start the edit if needed, store the code, then
// run the exit handler for its text.
void TF_Entidade2_AssessorPecuario::sbTipoFechamentoClick(ui::Component*) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(std::string("SELECT ") + kPRG +
                                                  " ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\""
                                                  " FROM TALVO_FIN.TIPO_FECHAMENTO_COMISSAO",
                                              1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  if (!Editando()) Q_Assessor.Edit();
  A("ID_TIPO_FECHAMENTO_COMISSAO").SetValue(v);
  dbeTipoFechamentoExit(dbeTipoFechamento);
}

void TF_Entidade2_AssessorPecuario::dbeTipoFechamentoExit(ui::Component*) {
  if (!Editando()) return;
  A("DESCRICAO_TIPO_FECHAMENTO")
      .SetValue(Vazio(A("ID_TIPO_FECHAMENTO_COMISSAO"))
                    ? db::Value()
                    : BuscaCampo("TALVO_FIN.TIPO_FECHAMENTO_COMISSAO", "DESCRICAO", "ID_TIPO_FECHAMENTO_COMISSAO",
                                 A("ID_TIPO_FECHAMENTO_COMISSAO").AsString()));
}

// Returns true or throws; it does not return false. The order is fixed: Post puts the typed values
// in the cache, ApplyUpdates writes the adviser row, then the entity is linked to the role held in
// the ASSESSOR setup field.
bool TF_Entidade2_AssessorPecuario::GravaDados() {
  try {
    if (!Editando()) Q_Assessor.Edit();
    A("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
    Q_Assessor.Post();
    Q_Assessor.ApplyUpdates();
    registro::VinculaPapelEntidade(DataModule_Library->Database1.Session(), Entidade().FieldByName("ID_ENTIDADE").Value(),
                                   F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("ASSESSOR").Value());
  } catch (...) {
    // Post ends the editing state. Restoring it after a failure lets the clerk correct and save
    // again, and makes FormCloseQuery still ask. The exception goes on, so the caller does not
    // close the dialog.
    if (!Editando()) Q_Assessor.Edit();
    throw;
  }
  // Reached when both writes succeeded; the cached changes are then marked as done.
  Q_Assessor.CommitUpdates();
  return true;
}

void TF_Entidade2_AssessorPecuario::B_GravaClick(ui::Component*) {
  // The menu item shares this handler, so the button's state is tested here to stop the menu from
  // saving when the button could not.
  if (!B_Grava->Enabled()) return;
  // Comes before the write because an edit that still has the focus has not run its exit handler
  // yet.
  ExecutaOnExit(*this, true);
  if (!GravaDados()) return;
  // Has to be set before Close, as FormCloseQuery reads it to let a saved dialog go without a
  // question.
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Entidade2_AssessorPecuario::FormCloseQuery(ui::Component*, bool& canClose) {
  if (!Editando() || GetModalResult() == ui::mrOk) return;
  // Hands over the two possible outcomes, save or discard, and lets the shared question decide
  // canClose.
  registro::PerguntaGravarAoFechar(
      *this, [this] { return GravaDados(); }, [this] { registro::DescartaAlteracoes(Q_Assessor); }, canClose);
}
