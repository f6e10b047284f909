/*
 * Builds the dialog that links one sales region to an agent and runs its two searches. The
 * constructor binds the edits to the agent screen's Q_Regiao_Venda, so what is typed goes straight
 * into that query's current row. A "..." button searches, puts the returned code into the row and
 * calls the matching exit handler, which fills in the name; typing a code and leaving the edit
 * ends in the same handler. The sector is entered first, because the region search is limited to
 * the sector held by the row. Grava writes the row and has the agent screen read its regions
 * again.
 */
#include "registry/roles/U_Entidade2_Representante_Detalhe_Regiao.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "registry/roles/U_Entidade2_Representante.h"

namespace {
// Set right after the verb of the two search statements; to the database it is a plain comment and
// does not change the result.
const char* const kPRG = "/* PRG #4379 */";

// The word-search lookup without its search box, the agent (and the sector) bound as integers.
db::Value Pesquisa(ui::Component* dono, const std::string& sql, const db::Params& parametros) {
  // The form is created at the first search and kept in a global, so a later search finds the
  // former statement in it; hence the query is closed and its text and parameters are set anew.
  if (!F_PesquisaGlobal) F_PesquisaGlobal = dono->GetApplication()->CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql);
  // Bound after the text is set, because the parameter names come from that text.
  for (const db::Param& p : parametros) F_PesquisaGlobal->Query.ParamByName(p.name).SetValue(p.value);
  // Counted from 1: both statements select the name first and the code second, so the code is what
  // comes back.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  return F_PesquisaGlobal->Open();
}

// Gives a number in every case: null becomes 0 and a fraction is cut off, so 12.0 is bound as 12.
db::Value Inteiro(const db::Value& v) {
  return v.IsNull() ? db::Value(int64_t{0}) : db::Value(static_cast<int64_t>(v.AsFloat()));
}
}  // namespace

TF_Entidade2_Representante_Detalhe_Regiao::TF_Entidade2_Representante_Detalhe_Regiao(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Representante_Detalhe_Regiao") {
  SetCaption("Detalhes Entidade Região Venda");
  SetClientSize(520, 150);
  // With an owner of another type the cast gives null, DS_Regiao keeps no data set, and the click
  // and exit handlers return at their first test.
  if (auto* r = dynamic_cast<TF_Entidade2_Representante*>(owner)) DS_Regiao.SetDataSet(&r->Q_Regiao_Venda);
  auto* p = new ui::Panel(this, "pnlCorpo", this);
  p->SetAlign(ui::Align::Client);
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w, bool so) {
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Regiao, campo));
    // True for the two names, which the exit handlers derive from the codes; they cannot be typed
    // in and Tab passes over them.
    if (so) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
    }
    return e;
  };
  auto botao = [&](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, p);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  new ui::Label(this, "lbSetor", p, "Setor", {8, 8, 100, 14});
  dbeSetor = edit("dbeSetor", "SEQUENCIAL_SETOR_VENDA", 8, 24, 80, false);
  sbSetor = botao("sbSetor", 90, 24);
  dbeNomeSetor = edit("dbeNomeSetor", "NOME_SETOR", 116, 24, 390, true);
  new ui::Label(this, "lbRegiao", p, "Região", {8, 54, 100, 14});
  dbeRegiao = edit("dbeRegiao", "SEQUENCIAL_REGIAO_VENDA", 8, 70, 80, false);
  sbRegiao = botao("sbRegiao", 90, 70);
  dbeNomeRegiao = edit("dbeNomeRegiao", "NOME_REGIAO", 116, 70, 390, true);
  FirstTabField = dbeSetor;
  sbSetor->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Regiao::sbSetorClick);
  sbRegiao->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Regiao::sbRegiaoClick);
  dbeSetor->OnExit = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Regiao::dbeSetorExit);
  dbeRegiao->OnExit = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Regiao::dbeRegiaoExit);
  dbeSetor->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbSetor->Enabled()) sbSetor->Click();
  };
  dbeRegiao->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbRegiao->Enabled()) sbRegiao->Click();
  };
}

// The row is written through the view into the session's transaction; nothing is committed.
void TF_Entidade2_Representante_Detalhe_Regiao::Grava() {
  // Written before the lists are reopened, since AbreRegioes reads them from the database and
  // would otherwise miss the new row.
  GravaNaTransacaoDoChamador();
  if (F_Entidade2_Representante) F_Entidade2_Representante->AbreRegioes();
}

void TF_Entidade2_Representante_Detalhe_Regiao::Novo() {
  TF_DetailGrid2::Novo();
  // Entry begins at the sector, on which the region search depends.
  if (dbeSetor->CanFocus()) dbeSetor->SetFocus();
}

void TF_Entidade2_Representante_Detalhe_Regiao::sbSetorClick(ui::Component*) {
  db::DataSet* q = DS_Regiao.GetDataSet();
  if (!q || !F_Entidade2_Representante) return;
  if (dbeSetor->CanFocus()) dbeSetor->SetFocus();
  // Sectors above 0 with a region the agent lacks, or with no region at all.
  const db::Value v = Pesquisa(this,
                               std::string("SELECT ") + kPRG +
                                   " S.NOME \"Descrição\", S.SEQUENCIAL_SETOR_VENDA \"Código\" FROM TALVO_FIN.SETOR_VENDA S"
                                   " WHERE S.SEQUENCIAL_SETOR_VENDA > 0 AND (EXISTS (SELECT 1 FROM TALVO_FIN.REGIAO_VENDA R"
                                   " WHERE R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA AND NOT EXISTS (SELECT 1"
                                   " FROM TALVO_FIN.REGIAO_REPRESENTANTE RR WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA"
                                   " AND RR.CODIGO_REPRESENTANTE = :AGENTE)) OR NOT EXISTS (SELECT 1 FROM TALVO_FIN.REGIAO_VENDA R"
                                   " WHERE R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA)) ORDER BY S.NOME",
                               {{"AGENTE", Inteiro(F_Entidade2_Representante->CodigoAgente())}});
  // Without a choice the row keeps its values and is not put into edit state.
  if (v.IsNull()) return;
  // Fields can be set only in edit or insert state; a new row is already in insert state and stays
  // so.
  if (q->State() == db::DataSetState::Browse) q->Edit();
  q->FieldByName("SEQUENCIAL_SETOR_VENDA").SetValue(v);
  // Setting the field from code is not an exit from the edit, so the handler is called here to
  // fetch the name.
  dbeSetorExit(dbeSetor);
}

// Offers the regions of the row's sector that the agent does not have. While the sector is still
// empty, Inteiro binds 0 for it.
void TF_Entidade2_Representante_Detalhe_Regiao::sbRegiaoClick(ui::Component*) {
  db::DataSet* q = DS_Regiao.GetDataSet();
  if (!q || !F_Entidade2_Representante) return;
  if (dbeRegiao->CanFocus()) dbeRegiao->SetFocus();
  const db::Value v = Pesquisa(this,
                               std::string("SELECT ") + kPRG +
                                   " R.NOME \"Descrição\", R.SEQUENCIAL_REGIAO_VENDA \"Código\" FROM TALVO_FIN.REGIAO_VENDA R"
                                   " WHERE R.SEQUENCIAL_SETOR_VENDA = :SETOR_VENDA AND NOT EXISTS (SELECT 1"
                                   " FROM TALVO_FIN.REGIAO_REPRESENTANTE RR WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA"
                                   " AND RR.CODIGO_REPRESENTANTE = :AGENTE) ORDER BY R.NOME",
                               {{"SETOR_VENDA", Inteiro(q->FieldByName("SEQUENCIAL_SETOR_VENDA").Value())},
                                {"AGENTE", Inteiro(F_Entidade2_Representante->CodigoAgente())}});
  if (v.IsNull()) return;
  if (q->State() == db::DataSetState::Browse) q->Edit();
  q->FieldByName("SEQUENCIAL_REGIAO_VENDA").SetValue(v);
  dbeRegiaoExit(dbeRegiao);
}

// Fills in the name for display; the insert and update statements of Q_Regiao_Venda do not write
// it. In browse state nothing is being entered, so the row is left alone.
void TF_Entidade2_Representante_Detalhe_Regiao::dbeSetorExit(ui::Component*) {
  db::DataSet* q = DS_Regiao.GetDataSet();
  if (!q || q->State() == db::DataSetState::Browse) return;
  q->FieldByName("NOME_SETOR")
      .SetValue(BuscaCampo("TALVO_FIN.Setor_Venda", "Nome", "Sequencial_Setor_Venda",
                           q->FieldByName("SEQUENCIAL_SETOR_VENDA").Value()));
}

// Looks the name up by the region code alone. Whether the region belongs to the row's sector is
// checked later, in the BeforePost of Q_Regiao_Venda.
void TF_Entidade2_Representante_Detalhe_Regiao::dbeRegiaoExit(ui::Component*) {
  db::DataSet* q = DS_Regiao.GetDataSet();
  if (!q || q->State() == db::DataSetState::Browse) return;
  q->FieldByName("NOME_REGIAO")
      .SetValue(BuscaCampo("TALVO_FIN.Regiao_Venda", "Nome", "Sequencial_Regiao_Venda",
                           q->FieldByName("SEQUENCIAL_REGIAO_VENDA").Value()));
}
