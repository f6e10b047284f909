/*
 * Builds the detail form that links categories to a customer and keeps each category code and its
 * description in step. The constructor creates and wires the controls, and Liga binds them to a
 * query. A code can be typed or picked in the search; both routes end in dbSequencialCategExit,
 * which looks up the description. The handlers work on MainTable and do nothing while it is null.
 */
#include "registry/U_Entidade2_ClienteCateg.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"

TF_Entidade2_ClienteCateg* F_Entidade2_ClienteCateg = nullptr;

TF_Entidade2_ClienteCateg::TF_Entidade2_ClienteCateg(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_ClienteCateg") {
  SetCaption("Categorias do Cliente");
  SetClientSize(470, 130);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto* l = new ui::Label(this, "lbCodigo", corpo);
  l->SetCaption("Código");
  l->SetBounds(8, 8, 120, 14);
  dbSequencialCateg = new ui::DBEdit(this, "dbSequencialCateg", corpo);
  dbSequencialCateg->SetBounds(8, 24, 70, 21);
  psqCategoria = new ui::SpeedButton(this, "psqCategoria", corpo);
  psqCategoria->SetCaption("...");
  psqCategoria->SetHint("Pesquisar (F3)");
  psqCategoria->SetBounds(80, 24, 23, 21);
  dbDescricao = new ui::DBEdit(this, "dbDescricao", corpo);
  dbDescricao->SetBounds(106, 24, 354, 21);
  // The description is derived from the code, so it can't be typed over and Tab skips it.
  dbDescricao->SetReadOnly(true);
  dbDescricao->SetTabStop(false);
  cbPadrao = new ui::DBCheckBox(this, "cbPadrao", corpo);
  cbPadrao->SetCaption("Categoria Padrão");
  cbPadrao->SetBounds(8, 56, 160, 17);
  FirstTabField = dbSequencialCateg;
  psqCategoria->OnClick = ui::Handler(this, &TF_Entidade2_ClienteCateg::psqCategoriaClick);
  dbSequencialCateg->OnExit = ui::Handler(this, &TF_Entidade2_ClienteCateg::dbSequencialCategExit);
  // F3 follows the button's path and is ignored while the button is disabled, so disabling it
  // closes both ways into the search.
  dbSequencialCateg->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key != Qt::Key_F3 || !psqCategoria->Enabled()) return;
    key = 0;
    ui::Dispatch(this, [this] { psqCategoriaClick(psqCategoria); });
  };
}

void TF_Entidade2_ClienteCateg::Liga(db::Query& q) {
  // Repeated calls with the same query keep the existing bindings; a different query rebinds all
  // three fields.
  if (DS_Categoria.GetDataSet() == &q) return;
  DS_Categoria.SetDataSet(&q);
  dbSequencialCateg->SetField(ui::BindField(&DS_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO"));
  dbDescricao->SetField(ui::BindField(&DS_Categoria, "DESCRICAO"));
  cbPadrao->SetField(ui::BindField(&DS_Categoria, "DEFAULT"));
}

void TF_Entidade2_ClienteCateg::psqCategoriaClick(ui::Component*) {
  if (!MainTable) return;
  // Offers active categories not yet linked to this customer: with 3, 5 and 8 active and 3 and 5
  // linked, just 8 is listed. A null CODIGO_CLIENTE matches no link, so nothing would be excluded.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open("SELECT /*PRG #7832*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\""
                                " FROM TALVO_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT EXISTS (SELECT 1"
                                " FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE CPC WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO ="
                                " CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CPC.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
                                1, 2, 1, pgWordSearch, "",
                                {{"CODIGO_CLIENTE", MainTable->FieldByName("CODIGO_CLIENTE").Value()}});
  if (v.IsNull()) return;
  // Must precede the writes: dbSequencialCategExit returns early in Browse, which would leave the
  // description stale. An insert or edit already under way continues.
  if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
  MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(v);
  dbSequencialCategExit(dbSequencialCateg);
}

void TF_Entidade2_ClienteCateg::dbSequencialCategExit(ui::Component*) {
  // In Browse no edit is pending, so merely leaving the field doesn't touch the record.
  if (!MainTable || MainTable->State() == db::DataSetState::Browse) return;
  const db::Value codigo = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value();
  // An empty code clears the description; otherwise the lookup applies the same active-only
  // condition as the search.
  MainTable->FieldByName("DESCRICAO")
      .SetValue(codigo.IsNull() || codigo.AsString().empty()
                    ? db::Value()
                    : BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", codigo,
                                 "ativa = 1"));
}
