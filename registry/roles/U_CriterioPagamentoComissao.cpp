/*
 * Lays out the four rows of the dialog and ties them to the agent screen's Q_PagamentoComissao, so
 * typed values go to that data set's current row. One local builder makes the controls of a row,
 * another makes the search handlers. Typing a code and leaving its edit, or picking one in the
 * search, ends in the same exit handler, which looks up the name that belongs to the code. Those
 * handlers do nothing unless the row is being edited or inserted.
 */
#include "registry/roles/U_CriterioPagamentoComissao.h"

#include <QString>

#include "foundation/U_TALVO.h"
#include "platform/ui/FieldDataLink.h"
#include "registry/roles/U_Entidade2_Representante.h"

namespace {
// Goes into the search statements right after SELECT, where SQL reads it as a comment, so it
// changes no result.
const char* const kPRG = "/* PRG #4379 */";
// Blanks count as empty: a code of two spaces trims to nothing and skips the lookup just as a null
// does.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }
}  // namespace

TF_CriterioPagamentoComissao::TF_CriterioPagamentoComissao(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_CriterioPagamentoComissao") {
  SetCaption("Critério Pagamento Comissão");
  SetClientSize(520, 230);
  // The query is borrowed from the agent screen; this dialog neither opens nor closes it.
  if (F_Entidade2_Representante) DS_Criterio.SetDataSet(&F_Entidade2_Representante->Q_PagamentoComissao);
  auto* p = new ui::Panel(this, "pnlCorpo", this);
  p->SetAlign(ui::Align::Client);
  // Builds one row: y is the top of the label and the controls sit 16 below it, so the row at 52
  // has its edit at 68. A null botao or desc leaves that control out, as the percentage row does.
  auto linha = [&](const char* nome, const char* rotulo, const char* campo, const char* descricao, int y,
                   ui::SpeedButton** botao, ui::DBEdit** desc) {
    new ui::Label(this, std::string("lb") + nome, p, rotulo, {8, y, 120, 14});
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(8, y + 16, 90, 21);
    e->SetField(ui::BindField(&DS_Criterio, campo));
    if (botao) {
      *botao = new ui::SpeedButton(this, std::string("sb") + nome, p);
      (*botao)->SetCaption("...");
      (*botao)->SetBounds(100, y + 16, 22, 21);
      // The key handler copies this pointer to the button itself. Capturing botao by reference
      // would dangle as soon as linha returns.
      ui::SpeedButton* b = *botao;
      e->OnKeyDown = [b](ui::Component*, int& key, int) {
        if (key == Qt::Key_F3 && b->Enabled()) b->Click();
      };
    }
    // The description is a looked-up value, so it is read-only and left out of the tab order.
    if (desc) {
      *desc = new ui::DBEdit(this, std::string("dbeDesc") + nome, p);
      (*desc)->SetBounds(126, y + 16, 380, 21);
      (*desc)->SetField(ui::BindField(&DS_Criterio, descricao));
      (*desc)->SetReadOnly(true);
      (*desc)->SetTabStop(false);
    }
    return e;
  };
  dbeEspecie = linha("dbeEspecie", "Espécie Título", "CODIGO_ESPECIE", "DESCRICAO", 8, &sbEspecie, &dbeDescricaoEspecie);
  dbePercentual = linha("dbePercentual", "% Pagamento", "PERCENTUAL_PAGAMENTO", nullptr, 52, nullptr, nullptr);
  dbeEntidade = linha("dbeEntidade", "Entidade", "CODIGO_ENTIDADE", "NOME", 96, &sbEntidade, &dbeNomeEntidade);
  dbeEmpresa = linha("dbeEmpresa", "Empresa", "CODIGO_EMPRESA", "EMPRESA", 140, &sbEmpresa, &dbeNomeEmpresa);
  FirstTabField = dbeEspecie;
  dbeEspecie->OnExit = ui::Handler(this, &TF_CriterioPagamentoComissao::dbeEspecieExit);
  dbeEntidade->OnExit = ui::Handler(this, &TF_CriterioPagamentoComissao::dbeEntidadeExit);
  dbeEmpresa->OnExit = ui::Handler(this, &TF_CriterioPagamentoComissao::dbeEmpresaExit);
  // Makes the click handler of one search button. The inner lambda captures by value because it
  // runs long after the constructor's locals are gone; saida is the exit handler to run after a
  // pick.
  auto pesquisa = [this](ui::DBEdit* e, const std::string& sql, void (TF_CriterioPagamentoComissao::*saida)(ui::Component*)) {
    return [this, e, sql, saida](ui::Component*) {
      if (e->CanFocus()) e->SetFocus();
      const db::Value v = registro::PesquisaAgente5(sql, 1, 2, 1);
      // A null result leaves the row untouched and does not start an edit.
      if (v.IsNull()) return;
      // Editing has to start before the text is set and before saida runs, since the exit handlers
      // return at once on a row that is not being edited.
      if (!Editando()) DS_Criterio.GetDataSet()->Edit();
      e->Field()->SetText(v.AsString());
      (this->*saida)(e);
    };
  };
  sbEspecie->OnClick = pesquisa(dbeEspecie,
                                std::string("SELECT ") + kPRG +
                                    " CODIGO_ESPECIE \"Código Espécie\", DESCRICAO \"Descrição\" FROM TALVO_FIN.ESPECIE_TITULO",
                                &TF_CriterioPagamentoComissao::dbeEspecieExit);
  sbEntidade->OnClick = pesquisa(dbeEntidade,
                                 std::string("SELECT ") + kPRG +
                                     " CODIGO_ENTIDADE \"Código Entidade\", NOME \"Razão Social\" FROM TALVO_VEN.ENTIDADE",
                                 &TF_CriterioPagamentoComissao::dbeEntidadeExit);
  sbEmpresa->OnClick = pesquisa(dbeEmpresa,
                                std::string("SELECT ") + kPRG +
                                    " CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM TALVO_FIS.EMPRESA",
                                &TF_CriterioPagamentoComissao::dbeEmpresaExit);
}

// A missing data set counts as not editing. The exit handlers test this first, which keeps them
// from reaching C(), where the data set pointer is dereferenced.
bool TF_CriterioPagamentoComissao::Editando() const {
  const db::DataSet* q = DS_Criterio.GetDataSet();
  return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

// Unknown codes leave the names empty; the receiving supplier is checked before the row is posted.
void TF_CriterioPagamentoComissao::dbeEspecieExit(ui::Component*) {
  if (!Editando() || Vazio(C("CODIGO_ESPECIE"))) return;
  const std::string codigo = C("CODIGO_ESPECIE").AsString();
  // The typed code is what the clerk knows; the row also carries the species' sequential key, so
  // the same code is looked up twice, once for the key and once for the description.
  C("SEQUENCIAL_ESPECIE_TITULO")
      .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", codigo));
  C("DESCRICAO").SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", codigo));
}

void TF_CriterioPagamentoComissao::dbeEntidadeExit(ui::Component*) {
  if (!Editando() || Vazio(C("CODIGO_ENTIDADE"))) return;
  const std::string codigo = C("CODIGO_ENTIDADE").AsString();
  // As with the species, both the supplier's key and its name are refreshed from the one code,
  // which keeps the two in step.
  C("ID_ENTIDADE").SetValue(BuscaCampo("TALVO_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", codigo));
  C("NOME").SetValue(BuscaCampo("TALVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", codigo));
}

void TF_CriterioPagamentoComissao::dbeEmpresaExit(ui::Component*) {
  if (!Editando() || Vazio(C("CODIGO_EMPRESA"))) return;
  // One lookup is enough here: no separate key is filled for the company, just the name shown
  // beside its code.
  C("EMPRESA").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", C("CODIGO_EMPRESA").AsString()));
}
