#pragma once
// TF_Entidade2_ClienteCateg ("Categorias do Cliente"): one order category the
// client may use, a row of the client form's Q_Categoria_Pedido_Cliente, and
// whether it is the client's default. The client form gives the row its key
// and checks it before it is written.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_ClienteCateg : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_ClienteCateg(ui::Component* owner);
  void Liga(db::Query& q);

  db::DataSource DS_Categoria;
  ui::DBEdit* dbSequencialCateg;
  ui::SpeedButton* psqCategoria;
  ui::DBEdit* dbDescricao;
  ui::DBCheckBox* cbPadrao;  // "Categoria Padrão"

  void psqCategoriaClick(ui::Component* sender);
  void dbSequencialCategExit(ui::Component* sender);
};

extern TF_Entidade2_ClienteCateg* F_Entidade2_ClienteCateg;
