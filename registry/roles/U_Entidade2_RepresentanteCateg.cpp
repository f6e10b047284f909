/*
 * Edits one row of the agent's category list: the category code, the description found from it and
 * the default mark. The dialog keeps no data of its own; its data source points at the owner's
 * Q_Categoria_Pedido, so the controls work directly on that row. A code is typed or picked in the
 * search, and both ways end in the exit handler, which rewrites the description.
 */
#include "registry/roles/U_Entidade2_RepresentanteCateg.h"

#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "registry/roles/U_Entidade2_Representante.h"

TF_Entidade2_RepresentanteCateg::TF_Entidade2_RepresentanteCateg(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_RepresentanteCateg") {
  SetCaption("Categorias do Representante");
  SetClientSize(520, 130);
  // With an owner of another type the source stays without a dataset, and both handlers below then
  // return at once on the null pointer.
  if (auto* r = dynamic_cast<TF_Entidade2_Representante*>(owner)) DS_Categoria.SetDataSet(&r->Q_Categoria_Pedido);
  auto* p = new ui::Panel(this, "pnlCorpo", this);
  p->SetAlign(ui::Align::Client);
  new ui::Label(this, "lbCodigo", p, "Código", {8, 8, 100, 14});
  dbSequencialCateg = new ui::DBEdit(this, "dbSequencialCateg", p);
  dbSequencialCateg->SetBounds(8, 24, 80, 21);
  dbSequencialCateg->SetField(ui::BindField(&DS_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO"));
  psqCategoria = new ui::SpeedButton(this, "psqCategoria", p);
  psqCategoria->SetCaption("...");
  psqCategoria->SetBounds(90, 24, 22, 21);
  dbeDescricaoCategoria = new ui::DBEdit(this, "dbeDescricaoCategoria", p);
  dbeDescricaoCategoria->SetBounds(116, 24, 390, 21);
  dbeDescricaoCategoria->SetField(ui::BindField(&DS_Categoria, "DESCRICAO"));
  dbeDescricaoCategoria->SetReadOnly(true);
  dbeDescricaoCategoria->SetTabStop(false);
  cbPadrao = new ui::DBCheckBox(this, "cbPadrao", p);
  cbPadrao->SetCaption("Categoria Padrão");
  cbPadrao->SetBounds(8, 56, 160, 18);
  cbPadrao->SetField(ui::BindField(&DS_Categoria, "DEFAULT"));
  FirstTabField = dbSequencialCateg;
  psqCategoria->OnClick = ui::Handler(this, &TF_Entidade2_RepresentanteCateg::psqCategoriaClick);
  dbSequencialCateg->OnExit = ui::Handler(this, &TF_Entidade2_RepresentanteCateg::dbSequencialCategExit);
  dbSequencialCateg->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && psqCategoria->Enabled()) psqCategoria->Click();
  };
}

void TF_Entidade2_RepresentanteCateg::psqCategoriaClick(ui::Component*) {
  db::DataSet* q = DS_Categoria.GetDataSet();
  if (!q || !F_Entidade2_Representante) return;
  // The agent bound as a number, 0 when it is none.
  long long agente = 0;
  if (!db::TryStrToInt(F_Entidade2_Representante->CodigoAgente().AsString(), agente)) agente = 0;
  // The list holds active categories not yet linked to the agent. The figures 1, 2, 3 mean: return
  // column 1 (the code), search words in column 2 (the description), operator 3 "Contendo".
  const db::Value v = registro::PesquisaAgente5(
      "SELECT /*PRG #7832*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\""
      " FROM TALVO_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT EXISTS (SELECT 1"
      " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
      " AND CR.CODIGO_REPRESENTANTE = :AGENTE)",
      1, 2, 3, {{"AGENTE", db::Value(static_cast<int64_t>(agente))}});
  if (v.IsNull()) return;
  // A row already being inserted or edited keeps its state; only a browsing row has to be opened
  // before its field is written.
  if (q->State() == db::DataSetState::Browse) q->Edit();
  q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(v);
  // Setting the field from code does not leave the edit, so the exit handler is called here to
  // bring the description in line.
  dbSequencialCategExit(dbSequencialCateg);
}

void TF_Entidade2_RepresentanteCateg::dbSequencialCategExit(ui::Component*) {
  db::DataSet* q = DS_Categoria.GetDataSet();
  // In browse state no code is being changed, and the description could not be written anyway.
  if (!q || q->State() == db::DataSetState::Browse) return;
  db::Field& codigo = q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
  long long n = 0;
  const bool numero = db::TryStrToInt(codigo.AsString(), n);
  // A blank code gives a null description, a numeric one such as "12" is looked up among the
  // active categories, and text such as "abc" gives an empty string without a query.
  q->FieldByName("DESCRICAO").SetValue(
      codigo.AsString().find_first_not_of(' ') == std::string::npos
          ? db::Value()
          : db::Value(numero ? BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                          db::Value(static_cast<int64_t>(n)), "ativa = 1")
                                   .AsString()
                             : std::string()));
}
