#pragma once
// TF_Entidade2_Representante_Adiciona_Cliente ("Adiciona Cliente"): attaches
// clients to the agent shown by the agent screen, by sales region, delivery
// sector, another agent's clients, all or one client. Every option takes only
// clients of the agent's regions that are not blocked (their latest block
// entry is no "B") and have no link with the agent yet, removed ones included.
// Each link is committed as it is written; a progress bar shows how far it got.
#include <vector>

#include "foundation/C_DETAIL_FORM.h"
#include "platform/db/Connection.h"
#include "platform/ui/Controls.h"

namespace registro {
enum class OpcaoCliente { Regiao, Setor, Agente, Todos, Cliente };
// The client codes an option attaches (value: the region, sector, other agent or client; 0 = any):
// clients of the agent's regions not linked to it, the bulk options' only when not blocked.
std::vector<db::Value> ClientesParaAgente(db::Connection& c, const db::Value& agente, OpcaoCliente opcao,
                                          const db::Value& valor);
}  // namespace registro

class TF_Entidade2_Representante_Adiciona_Cliente : public TDetail_Form {
public:
  explicit TF_Entidade2_Representante_Adiciona_Cliente(ui::Component* owner);
  ui::RadioButton* RadioButton1;  // region
  ui::RadioButton* RadioButton2;  // sector
  ui::RadioButton* RadioButton3;  // agent
  ui::RadioButton* RadioButton4;  // all
  ui::RadioButton* RadioButton5;  // client
  ui::NumberEdit* NumEdit1;
  ui::NumberEdit* NumEdit2;
  ui::NumberEdit* NumEdit3;
  ui::NumberEdit* NumEdit4;
  ui::SpeedButton* sb1;
  ui::SpeedButton* sb2;
  ui::SpeedButton* sb3;
  ui::SpeedButton* sb4;
  ui::Label* lb1;
  ui::Label* lb2;
  ui::Label* lb3;
  ui::Label* lb4;
  ui::ProgressBar* pbClientes;
  void OpcaoClick(ui::Component* sender);
  void EditExit(ui::Component* sender);
  void PesquisaClick(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  // How many links the last OK wrote.
  int Incluidos() const { return incluidos_; }

private:
  int Indice(ui::Component* c) const;
  int incluidos_ = 0;
};
