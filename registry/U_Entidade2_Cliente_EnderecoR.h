#pragma once
// TF_Entidade2_Cliente_EnderecoR: the clients already registered with the
// entity's postal code, street and number, shown before an entity becomes a
// client; "Confirmar" goes on with the client role, "Cancelar" drops it
// (the entity detail's cadastraEnderecoCliente).
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

class TF_Entidade2_Cliente_EnderecoR : public ui::Form {
public:
  explicit TF_Entidade2_Cliente_EnderecoR(ui::Component* owner);
  ui::Label* lbAtencao;
  ui::GridTableView* grdClientes;
  ui::Button* B_Confirma;
  ui::Button* b_cancelar;
  void B_ConfirmaClick(ui::Component* sender);
  void b_cancelarClick(ui::Component* sender);

private:
  db::DataSource ds_;
};
