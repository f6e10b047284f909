#pragma once
// TF_Receituarios ("Receituarios"): the agronomic prescriptions issued for the
// invoices under scratch key 1 (Q_ReceituarioB); the clerk marks some and
// prints them through F_Nota_Faturada.Imprime_Receituario (their emission
// keys under scratch key 0). Created and released with the issued-invoice list.
#include <string>

#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

// The prescription rows of the emissions of the invoices under scratch key 1
// (`porNota`, with PRODUTO and the keys) or of the emissions under key 0,
// ordered by invoice and prescription number.
std::string SqlReceituario(bool porNota);

class TF_Receituarios : public TF_Single_Form {
public:
  explicit TF_Receituarios(ui::Component* owner);
  ~TF_Receituarios() override;

  db::Query Q_ReceituarioB;
  db::DataSource DS_ReceituarioB{&Q_ReceituarioB};
  ui::SpeedButton* btSelecionaTodos;
  ui::SpeedButton* b_imprimir;
  ui::DBGrid* DBGrid1;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* SelecionarTodos1;
  ui::MenuItem* Imprimir1;

  void btSelecionaTodosClick(ui::Component* sender);
  void b_imprimirClick(ui::Component* sender);
};

extern TF_Receituarios* F_Receituarios;
