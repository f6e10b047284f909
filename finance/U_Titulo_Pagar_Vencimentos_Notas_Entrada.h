#pragma once
// TF_Titulo_Pagar_Vencimentos_Notas_Entrada: every title to pay of one
// purchase invoice (its own titles without due-date rows and the titles of its
// due-date rows) with what is open and settled of each; read-only, opened by
// "&Vencimentos" of the title detail's invoice tab.
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form {
public:
  explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* owner);

  double pb_Sequencial_Nota_Entrada = 0;  // the invoice, set before showing

  db::Query Q_Vencimentos;  // :sequencial_nota_entrada
  db::DataSource DS_Vencimentos;
  ui::DBGrid* DBGrid1;

  void FormShow(ui::Component* sender);
};
