#pragma once
// TF_Consulta_Divergencia_Detalhe_Novo "Detalhes Divergências": the divergences of a purchase
// invoice still open (not resolved, in no occurrence of the divergence console), shown by the
// closing verdict when the invoice closed with divergences or warnings. Read-only; rows are never
// deleted here. Created with the invoice's detail form (F_Consulta_Divergencia_Detalhe_Novo).
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_Consulta_Divergencia_Detalhe_Novo : public TF_Single_Form {
public:
  explicit TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* owner);
  ~TF_Consulta_Divergencia_Detalhe_Novo() override;

  // The open divergences of the invoice, in the order they were found.
  void Abre(const db::Value& sequencialNotaEntrada);

  db::Query Q_Compra;
  db::DataSource DS_Compra{&Q_Compra};
  ui::GridTableView* view_Compra;
};

extern TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo;
