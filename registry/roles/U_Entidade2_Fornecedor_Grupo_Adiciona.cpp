/*
 * Collects an optional family and group and adds the matching lines to the supplier open on the
 * supplier screen, through a stored procedure. A code of 0 stands for all, and the group can be
 * entered only while a family is given. The search buttons fill the edits and then call the same
 * change and exit handlers that typing uses, so labels and enabled state stay in step. OkClick
 * reads the codes, asks before adding more than one group, calls Incluir, and then reloads the
 * supplier screen's list before the base class handler runs.
 */
#include "registry/roles/U_Entidade2_Fornecedor_Grupo_Adiciona.h"

#include <QApplication>
#include <QPalette>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

namespace {
// Turns the edit's text into a code and never throws: text without a usable number, or with more
// than nine digits, gives 0. Thus 999999999 is the largest code it returns, and 1234567890 gives
// 0.
int64_t Inteiro(const std::string& texto) {
  const std::string digitos = SomenteNumeros(texto);
  long long n = 0;
  return digitos.size() > 9 || !db::TryStrToInt(digitos, n) ? 0 : n;
}
}  // namespace

TF_Entidade2_Fornecedor_Grupo_Adiciona::TF_Entidade2_Fornecedor_Grupo_Adiciona(ui::Component* owner)
    : TFilter5(owner, "F_Entidade2_Fornecedor_Grupo_Adiciona") {
  SetCaption("Família / Grupo");
  SetClientSize(460, 150);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto linha = [&](const char* rotulo, const char* nomeEdit, const char* nomeBotao, const char* nomeRotulo,
                   const char* vazio, int y, ui::Edit*& e, ui::SpeedButton*& b, ui::Label*& l) {
    new ui::Label(this, std::string("lb") + nomeEdit, corpo, rotulo, {8, y, 100, 14});
    e = new ui::Edit(this, nomeEdit, corpo);
    e->SetBounds(8, y + 16, 70, 21);
    e->SetText("0");
    // Setting key to 0 drops the typed character. Backspace arrives here as a character too, so it
    // has to be let through for the user to delete.
    e->OnKeyPress = [](ui::Component*, char16_t& key) {
      if (!(key >= u'0' && key <= u'9') && key != u'\b') key = 0;
    };
    b = new ui::SpeedButton(this, nomeBotao, corpo);
    b->SetCaption("...");
    b->SetHint("Pesquisar (F3)");
    b->SetBounds(80, y + 16, 23, 21);
    l = new ui::Label(this, nomeRotulo, corpo, vazio, {110, y + 20, 340, 14});
    ui::SpeedButton* botao = b;
    e->OnKeyDown = [botao](ui::Component*, int& key, int) {
      // The group's button is disabled while there is no family, and F3 must respect that just as
      // a mouse click does.
      if (key != Qt::Key_F3 || !botao->Enabled()) return;
      key = 0;
      botao->Click();
    };
  };
  linha("Família", "edtFamilia", "sbFamilia", "lbNomeFamilia", "<Todas>", 8, edtFamilia, sbFamilia, lbFamilia);
  linha("Grupo", "edtGrupo", "sbGrupo", "lbNomeGrupo", "<Todos>", 52, edtGrupo, sbGrupo, lbGrupo);
  // Attached after linha has put "0" into the edits, so that first assignment does not reach
  // edtFamiliaChange while the group's controls are still being created.
  edtFamilia->OnChange = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo_Adiciona::edtFamiliaChange);
  edtFamilia->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo_Adiciona::edtFamiliaExit);
  edtGrupo->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo_Adiciona::edtGrupoExit);
  sbFamilia->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo_Adiciona::sbFamiliaClick);
  sbGrupo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo_Adiciona::sbGrupoClick);
  SpeedButton2->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo_Adiciona::OkClick);
  OnShow = ui::Handler(this, &TF_Entidade2_Fornecedor_Grupo_Adiciona::FormShow);
}

int64_t TF_Entidade2_Fornecedor_Grupo_Adiciona::Familia() const { return Inteiro(edtFamilia->Text()); }
int64_t TF_Entidade2_Fornecedor_Grupo_Adiciona::Grupo() const { return Inteiro(edtGrupo->Text()); }

// Read from the supplier screen at each call, so it follows the record current there. With no
// screen or no record it gives 0, which keeps the callers' numeric conversion valid.
db::Value TF_Entidade2_Fornecedor_Grupo_Adiciona::Fornecedor() const {
  return F_Entidade2_Fornecedor && !F_Entidade2_Fornecedor->qryFornecedor.IsEmpty()
             ? F_Entidade2_Fornecedor->qryFornecedor.FieldByName("CODIGO_FORNECEDOR").Value()
             : db::Value(0);
}

// The background is set along with the enabled state, so a disabled group edit takes the button
// colour and looks unavailable.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::HabilitaGrupo(bool sim) {
  edtGrupo->SetEnabled(sim);
  sbGrupo->SetEnabled(sim);
  edtGrupo->SetColor(QApplication::palette().color(sim ? QPalette::Base : QPalette::Button));
}

// The constructor leaves the group controls enabled, so their state is set here; with the initial
// family of 0 they start disabled.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::FormShow(ui::Component*) { HabilitaGrupo(Familia() > 0); }

// Clearing the family also resets the group to 0, so OkClick cannot see a group without a family.
// Deleting "12" down to empty text gives family 0 and brings back both "all" captions.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::edtFamiliaChange(ui::Component*) {
  if (Familia() != 0) {
    HabilitaGrupo(true);
    return;
  }
  edtGrupo->SetText("0");
  lbFamilia->SetCaption("<Todas>");
  lbGrupo->SetCaption("<Todos>");
  HabilitaGrupo(false);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::edtFamiliaExit(ui::Component*) {
  if (Familia() == 0) {
    lbFamilia->SetCaption("<Todas>");
    HabilitaGrupo(false);
    if (edtFamilia->CanFocus()) edtFamilia->SetFocus();
    return;
  }
  // A code with no match leaves the label blank, which sets it apart from the caption shown for 0.
  const db::Value nome = BuscaCampo("TALVO_MAT.FAMILIA", "NOME", "CODIGO_FAMILIA", db::Value(Familia()));
  lbFamilia->SetCaption(nome.IsNull() ? "" : nome.AsString());
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::edtGrupoExit(ui::Component*) {
  if (Grupo() <= 0) {
    lbGrupo->SetCaption("<Todos>");
    return;
  }
  // The family condition is needed because the name is that of the group within the chosen family,
  // not of the group code alone.
  const db::Value nome = BuscaCampo("TALVO_MAT.GRUPO", "NOME", "CODIGO_GRUPO", db::Value(Grupo()),
                                    "codigo_familia = " + std::to_string(Familia()));
  lbGrupo->SetCaption(nome.IsNull() ? "" : nome.AsString());
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbFamiliaClick(ui::Component*) {
  const std::string fornecedor = std::to_string(static_cast<int64_t>(Fornecedor().AsFloat()));
  // Lists families that still have at least one active group this supplier lacks. If family 3 has
  // active groups 1 and 2 and the supplier has only 1, family 3 is offered; once the supplier has
  // both, it drops out.
  const db::Value v = registro::PesquisaPalavra(
      *this,
      "SELECT /*PRG # 4371*/ F.CODIGO_FAMILIA \"Código\", F.NOME \"Familia\" FROM TALVO_MAT.FAMILIA F"
      " WHERE EXISTS (SELECT 1 FROM TALVO_MAT.GRUPO G WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA AND G.ATIVO = 1"
      " AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.GRUPO_FORNECEDOR GF WHERE GF.CODIGO_FORNECEDOR = " + fornecedor +
          " AND GF.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO)) ORDER BY F.CODIGO_FAMILIA",
      1, false);
  if (v.IsNull()) return;
  edtFamilia->SetText(std::to_string(static_cast<int64_t>(v.AsFloat())));
  // Picking from the search does not move the focus out of the edit, so the handlers are called
  // directly: the first enables the group, the second looks up the family's name.
  edtFamiliaChange(edtFamilia);
  edtFamiliaExit(edtFamilia);
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::sbGrupoClick(ui::Component*) {
  // The search below is limited to one family, so without a code the user is sent back to the
  // family edit.
  if (Familia() <= 0) {
    GetApplication()->MessageBox("O código da família não é válido.", "Mensagem", ui::MB_OK | ui::MB_ICONINFORMATION);
    if (edtFamilia->CanFocus()) edtFamilia->SetFocus();
    return;
  }
  const std::string fornecedor = std::to_string(static_cast<int64_t>(Fornecedor().AsFloat()));
  // Offers only active groups of the chosen family that the supplier does not have yet, the same
  // conditions the family search applies.
  const db::Value v = registro::PesquisaPalavra(
      *this,
      "SELECT /*PRG # 4371*/ G.CODIGO_GRUPO \"Código\", G.NOME \"Grupo\" FROM TALVO_MAT.GRUPO G"
      " WHERE G.CODIGO_FAMILIA = " + std::to_string(Familia()) +
          " AND G.ATIVO = 1 AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.GRUPO_FORNECEDOR GF WHERE GF.CODIGO_FORNECEDOR = " +
          fornecedor +
          " AND GF.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND GF.CODIGO_GRUPO = G.CODIGO_GRUPO)"
          " ORDER BY G.CODIGO_GRUPO, G.CODIGO_FAMILIA",
      1, false);
  if (v.IsNull()) return;
  edtGrupo->SetText(std::to_string(static_cast<int64_t>(v.AsFloat())));
  edtGrupoExit(edtGrupo);
}

// Only forwards the codes; a 0 for the group, or for both, goes to the procedure unchanged, as
// OkClick sends it for the "all" choices.
void TF_Entidade2_Fornecedor_Grupo_Adiciona::Incluir(int64_t codigo_familia, const db::Value& codigo_fornecedor,
                                                     int64_t codigo_grupo) {
  // Committed at once, as a line dialog's save commits: a later refused save, which rolls the
  // session's transaction back, must not take the lines added here with it.
  db::Database& base = DataModule_Library->Database1;
  // Remembers whether the transaction was started here. On failure only such a transaction is
  // rolled back; one that was already open is left for whoever started it.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    base.Session().ExecuteWith(
        " BEGIN  talvo_mat.pkg_grupo_fornecedor.incluir(:p_codigo_familia, :p_codigo_fornecedor, :p_codigo_grupo); END; ",
        {{"p_codigo_familia", db::Value(codigo_familia)},
         {"p_codigo_fornecedor", codigo_fornecedor},
         {"p_codigo_grupo", db::Value(codigo_grupo)}});
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    // Passed on so that OkClick stops before the reload and the base handler, leaving the entered
    // codes in place.
    throw;
  }
  // Also commits a transaction that was open before the call, so earlier pending work in it
  // becomes permanent together with these lines.
  if (base.InTransaction()) base.Commit();
}

void TF_Entidade2_Fornecedor_Grupo_Adiciona::OkClick(ui::Component* sender) {
  // Takes the focus off the current edit, so its input is finished before the codes are read.
  SetActiveControl(nullptr);
  const int64_t familia = Familia(), grupo = Grupo();
  const db::Value fornecedor = Fornecedor();
  auto pergunta = [](const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtInformation, ui::mbYesNo) == ui::mrYes;
  };
  // Three cases: family 12 with group 5 is added without asking; family 12 with group 0 asks
  // first, naming the family; family 0 asks about everything. The group needs no test in the last
  // case, as it is sent as 0.
  if (familia > 0 && grupo > 0) {
    Incluir(familia, fornecedor, grupo);
  } else if (familia > 0) {
    const db::Value nome = BuscaCampo("TALVO_MAT.FAMILIA", "NOME", "CODIGO_FAMILIA", db::Value(familia));
    if (pergunta("Deseja incluir todos os registros da familia \"" + (nome.IsNull() ? std::string() : nome.AsString()) +
                 "\" ?"))
      Incluir(familia, fornecedor, 0);
  } else if (pergunta("Deseja incluir todas as familias e grupos ?")) {
    Incluir(0, fornecedor, 0);
  }
  // Reached after a "no" as well: nothing was added, but the list is still reloaded and the base
  // handler still runs.
  if (F_Entidade2_Fornecedor) F_Entidade2_Fornecedor->AbreFornecimento();
  TFilter5::SpeedButton2Click(sender);
}
