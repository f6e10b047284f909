/*
 * Edits one product line of an agent, with its percentages and main flag, in a dialog bound to the
 * agent screen's own dataset. A typed or searched code ends in dbeCodigoLinhaExit, which turns it
 * into the line's internal key and description, or clears all three when the line is unknown or
 * already linked to the agent. The search must put the code into the row before calling that
 * check, since the check reads the dataset. Both handlers also need the global agent screen for
 * the agent's code. Saving goes through the base class.
 */
#include "registry/roles/U_Entidade2_Representante_Detalhe_Linha.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Representante.h"

namespace {
const char* const kPRG = "/* PRG #4379 */";
}  // namespace

TF_Entidade2_Representante_Detalhe_Linha::TF_Entidade2_Representante_Detalhe_Linha(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Representante_Detalhe_Linha") {
  SetCaption("Detalhes Linha Entidade Representante");
  SetClientSize(520, 160);
  // An owner of another type leaves the data source empty, and the handlers then return at once.
  if (auto* r = dynamic_cast<TF_Entidade2_Representante*>(owner)) DS_Linha.SetDataSet(&r->Q_Linha);
  auto* p = new ui::Panel(this, "pnlCorpo", this);
  p->SetAlign(ui::Align::Client);
  // Creates a bound edit box; so makes it read-only and takes it out of the Tab order.
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w, bool so) {
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Linha, campo));
    if (so) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
    }
    return e;
  };
  new ui::Label(this, "lbCodigo", p, "Código", {8, 8, 100, 14});
  dbeCodigoLinha = edit("dbeCodigoLinha", "CODIGO_LINHA", 8, 24, 80, false);
  sbLinha = new ui::SpeedButton(this, "sbLinha", p);
  sbLinha->SetCaption("...");
  sbLinha->SetBounds(90, 24, 22, 21);
  dbeDescricaoLinha = edit("dbeDescricaoLinha", "DESCRICAO_LINHA", 116, 24, 390, true);
  new ui::Label(this, "lbDesconto", p, "Desconto %", {8, 54, 100, 14});
  dbeDesconto = edit("dbeDesconto", "DESCONTO", 8, 70, 80, false);
  new ui::Label(this, "lbAcrescimo", p, "Acréscimo %", {116, 54, 100, 14});
  dbeAcrescimo = edit("dbeAcrescimo", "ACRESCIMO", 116, 70, 80, false);
  cbPrincipal = new ui::DBCheckBox(this, "cbPrincipal", p);
  cbPrincipal->SetCaption("Principal");
  cbPrincipal->SetBounds(224, 72, 100, 18);
  cbPrincipal->SetField(ui::BindField(&DS_Linha, "PRINCIPAL"));
  FirstTabField = dbeCodigoLinha;
  sbLinha->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Linha::sbLinhaClick);
  dbeCodigoLinha->OnExit = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Linha::dbeCodigoLinhaExit);
  // F3 opens the search from the code field, as long as its button is enabled.
  dbeCodigoLinha->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbLinha->Enabled()) sbLinha->Click();
  };
}

// The row is written into the session's transaction; nothing is committed.
void TF_Entidade2_Representante_Detalhe_Linha::Grava() {
  GravaNaTransacaoDoChamador();
}

// Lists the lines without a stored link to this agent. This also hides the line of the row being
// edited if it is already stored, although typing its code is accepted.
void TF_Entidade2_Representante_Detalhe_Linha::sbLinhaClick(ui::Component*) {
  db::DataSet* q = DS_Linha.GetDataSet();
  if (!q || !F_Entidade2_Representante) return;
  if (dbeCodigoLinha->CanFocus()) dbeCodigoLinha->SetFocus();
  const db::Value v = registro::PesquisaAgente5(
      std::string("SELECT ") + kPRG +
          " L.DESCRICAO \"Descrição\", L.CODIGO_LINHA \"Código\", L.SIGLA \"Sigla\", L.SEQUENCIAL_LINHA \"Sequencial\""
          " FROM TALVO_VEN.LINHA L WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.LINHA_REPRESENTANTE LR"
          " WHERE LR.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND LR.CODIGO_REPRESENTANTE = :AGENTE) ORDER BY L.DESCRICAO",
      2, 1, 3, {{"AGENTE", F_Entidade2_Representante->CodigoAgente()}});
  // A null result leaves the row and its state untouched.
  if (v.IsNull()) return;
  // Fields can be set only in edit or insert state, so a browsed row is switched first.
  if (q->State() == db::DataSetState::Browse) q->Edit();
  q->FieldByName("CODIGO_LINHA").SetValue(v);
  // Called directly so that the key and description follow the chosen code at once, without
  // waiting for the user to leave the field.
  dbeCodigoLinhaExit(dbeCodigoLinha);
}

void TF_Entidade2_Representante_Detalhe_Linha::dbeCodigoLinhaExit(ui::Component*) {
  db::DataSet* q = DS_Linha.GetDataSet();
  // In browse state nothing was typed, so there is nothing to resolve.
  if (!q || q->State() == db::DataSetState::Browse || !F_Entidade2_Representante) return;
  const std::string texto = q->FieldByName("CODIGO_LINHA").AsString();
  if (texto.find_first_not_of(" \t") == std::string::npos) return;
  long long codigo = 0;
  // Text that is no number then runs through the same query and ends in the same rejection as an
  // unknown code.
  if (!db::TryStrToInt(texto, codigo)) codigo = -1;  // no line has it
  // The row being changed keeps its own line.
  db::Query linha(&DataModule_Library->Database1);
  // Finds the line by code unless another row of this agent already links it. Say row 50 holds the
  // line with code 7: typing 7 again in row 50 passes, because PROPRIA is 50 and that row is left
  // out of the test, while typing 7 in a new row finds row 50 and returns nothing.
  linha.SQL().SetText(std::string("SELECT ") + kPRG +
                      " L.SEQUENCIAL_LINHA, L.DESCRICAO FROM TALVO_VEN.LINHA L WHERE L.CODIGO_LINHA = :CODIGO"
                      " AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.LINHA_REPRESENTANTE LR WHERE LR.SEQUENCIAL_LINHA ="
                      " L.SEQUENCIAL_LINHA AND LR.CODIGO_REPRESENTANTE = :AGENTE AND LR.SEQUENCIAL_LINHA_REPRESENTANTE <> :PROPRIA)");
  linha.ParamByName("CODIGO").SetValue(db::Value(static_cast<int64_t>(codigo)));
  linha.ParamByName("AGENTE").SetValue(F_Entidade2_Representante->CodigoAgente());
  const db::Value propria = q->FieldByName("SEQUENCIAL_LINHA_REPRESENTANTE").Value();
  // A new row may have no key yet. Passing null would make the <> comparison unknown for every
  // link, so NOT EXISTS would hold and a line the agent already has would be accepted. With 0,
  // each stored link with another key counts.
  linha.ParamByName("PROPRIA").SetValue(propria.IsNull() ? db::Value(int64_t{0}) : propria);
  linha.Open();
  // One empty result covers both cases, an unknown code and a line already linked, hence the joint
  // message.
  if (linha.IsEmpty()) {
    // A wrong code is cleared with the line chosen before it: the row never holds a code of another line.
    q->FieldByName("CODIGO_LINHA").SetValue(db::Value());
    q->FieldByName("SEQUENCIAL_LINHA").SetValue(db::Value());
    q->FieldByName("DESCRICAO_LINHA").SetValue(db::Value());
    ui::MessageDlg("Linha não cadastrada ou já vinculada ao agente!", ui::mtError, ui::mbOK);
    // Brings the user back to the emptied code field to try again.
    if (dbeCodigoLinha->CanFocus()) dbeCodigoLinha->SetFocus();
    return;
  }
  // SEQUENCIAL_LINHA is the key by which LINHA_REPRESENTANTE refers to a line; the code typed by
  // the user only serves to find it.
  q->FieldByName("SEQUENCIAL_LINHA").SetValue(linha.FieldByName("SEQUENCIAL_LINHA").Value());
  q->FieldByName("DESCRICAO_LINHA").SetValue(linha.FieldByName("DESCRICAO").Value());
}
