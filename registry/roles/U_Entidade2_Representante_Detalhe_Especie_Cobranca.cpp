/*
 * Edits one collection species of an agent in a small dialog whose fields are bound to the agent
 * screen's own dataset. A code can be typed or picked through the search, and both ways end in
 * dbeEspecieExit, which looks up the description or rejects the code. The search writes the code
 * into the row before it calls that check, because the check reads the dataset and not the edit
 * box. Saving is left to the base class.
 */
#include "registry/roles/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"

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

TF_Entidade2_Representante_Detalhe_Especie_Cobranca::TF_Entidade2_Representante_Detalhe_Especie_Cobranca(
    ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Representante_Detalhe_Especie_Cobranca") {
  SetCaption("Detalhe Cobrança Entidade Representante");
  SetClientSize(520, 150);
  // With any other owner the data source stays without a dataset, which is why both handlers test
  // for null.
  if (auto* r = dynamic_cast<TF_Entidade2_Representante*>(owner)) DS_Especie.SetDataSet(&r->Q_Especie_Pagamento);
  auto* p = new ui::Panel(this, "pnlCorpo", this);
  p->SetAlign(ui::Align::Client);
  // so marks a display-only field: it can't be typed in and the Tab key passes over it.
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w, bool so) {
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Especie, campo));
    if (so) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
    }
    return e;
  };
  new ui::Label(this, "lbCodigo", p, "Código", {8, 8, 100, 14});
  dbeEspecie = edit("dbeEspecie", "ID_ESPECIE_COBRANCA", 8, 24, 80, false);
  sbEspecie = new ui::SpeedButton(this, "sbEspecie", p);
  sbEspecie->SetCaption("...");
  sbEspecie->SetBounds(90, 24, 22, 21);
  dbeDescricaoEspecie = edit("dbeDescricaoEspecie", "DESCRICAO", 116, 24, 390, true);
  new ui::Label(this, "lbPedidoMinimo", p, "Pedido Mínimo", {8, 54, 100, 14});
  dbePedidoMinimo = edit("dbePedidoMinimo", "PEDIDO_MINIMO", 8, 70, 104, false);
  FirstTabField = dbeEspecie;
  sbEspecie->OnClick = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Especie_Cobranca::sbEspecieClick);
  dbeEspecie->OnExit = ui::Handler(this, &TF_Entidade2_Representante_Detalhe_Especie_Cobranca::dbeEspecieExit);
  // F3 in the code field does the same as the search button, and nothing while that button is
  // disabled.
  dbeEspecie->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && sbEspecie->Enabled()) sbEspecie->Click();
  };
  // The inherited handler is copied into the lambda before OnShow is replaced, so it still runs,
  // and runs first; the focus is set after it.
  OnShow = [this, base = OnShow](ui::Component* s) {
    if (base) base(s);
    if (dbeEspecie->CanFocus()) dbeEspecie->SetFocus();
  };
}

// The row is written into the session's transaction; nothing is committed.
void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::Grava() {
  GravaNaTransacaoDoChamador();
}

// Offers only species that have no stored row for this agent yet.
void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::sbEspecieClick(ui::Component*) {
  db::DataSet* q = DS_Especie.GetDataSet();
  if (!q || !F_Entidade2_Representante) return;
  if (dbeEspecie->CanFocus()) dbeEspecie->SetFocus();
  const db::Value v = registro::PesquisaAgente5(
      std::string("SELECT ") + kPRG +
          " C.ID_ESPECIE_COBRANCA \"Código\", C.DESCRICAO \"Descrição\", C.TIPO \"Tipo\" FROM TALVO_FIN.ESPECIE_COBRANCA C"
          " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES CR WHERE CR.ID_ESPECIE_COBRANCA ="
          " C.ID_ESPECIE_COBRANCA AND CR.CODIGO_REPRESENTANTE = :AGENTE) ORDER BY C.ID_ESPECIE_COBRANCA",
      1, 2, 3, {{"AGENTE", F_Entidade2_Representante->CodigoAgente()}});
  if (v.IsNull()) return;
  // A row being browsed must enter edit state before a field is set; one already being inserted or
  // edited stays as it is.
  if (q->State() == db::DataSetState::Browse) q->Edit();
  q->FieldByName("ID_ESPECIE_COBRANCA").SetValue(v);
  dbeEspecieExit(dbeEspecie);
}

// Does nothing in browse state, so just passing through the field can't change or reject a stored
// row.
void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::dbeEspecieExit(ui::Component*) {
  db::DataSet* q = DS_Especie.GetDataSet();
  if (!q || q->State() == db::DataSetState::Browse) return;
  const std::string texto = q->FieldByName("ID_ESPECIE_COBRANCA").AsString();
  // An empty or blank code is allowed here: it clears the description without a message.
  if (texto.find_first_not_of(" \t") == std::string::npos) {
    q->FieldByName("DESCRICAO").SetValue(db::Value());
    return;
  }
  long long codigo = 0;
  // Text that is no whole number, such as 12A, skips the lookup and gives null, the same result as
  // an unknown code.
  const db::Value descricao =
      db::TryStrToInt(texto, codigo)
          ? BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", db::Value(static_cast<int64_t>(codigo)))
          : db::Value();
  q->FieldByName("DESCRICAO").SetValue(descricao);
  if (descricao.IsNull()) {
    // Cleared before the message, so leaving the field again takes the blank path above and
    // doesn't repeat the error.
    q->FieldByName("ID_ESPECIE_COBRANCA").SetValue(db::Value());
    ui::MessageDlg("Espécie Cobrança não Cadastrada !", ui::mtError, ui::mbOK);
    if (dbeEspecie->CanFocus()) dbeEspecie->SetFocus();
  }
}
