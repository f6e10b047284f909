#pragma once
// TF_Entidade2_RepresentanteCateg ("Categorias do Representante"): one order category of an agent
// and whether it is the agent's default one, a row of the agent screen's Q_Categoria_Pedido. Its
// save and delete run in the session's transaction and commit it.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_RepresentanteCateg : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_RepresentanteCateg(ui::Component* owner);
  db::DataSource DS_Categoria;
  ui::DBEdit* dbSequencialCateg;
  ui::SpeedButton* psqCategoria;
  ui::DBEdit* dbeDescricaoCategoria;
  ui::DBCheckBox* cbPadrao;
  void psqCategoriaClick(ui::Component* sender);
  void dbSequencialCategExit(ui::Component* sender);
};
