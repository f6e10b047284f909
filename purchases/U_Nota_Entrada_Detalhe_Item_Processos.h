#pragma once
// TF_Nota_Entrada_Detalhe_Item_Processos "Valores não retidos por Processos Administrativos/Judiciais":
// for one purchase item and one withholding ("P" principal, "A" additional), the registered legal
// processes that suspend part of the social-security withholding and the amount not withheld under
// each. Each row is written as it is posted or deleted; the item screen reads the total back.
//
// Use (the item screen's "Detalhes"):
//   TF_Nota_Entrada_Detalhe_Item_Processos d(app, item, "P", empresa);
//   d.ShowModal();
//   total = d.valorTotalDosProcessos();
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
public:
  TF_Nota_Entrada_Detalhe_Item_Processos(ui::Component* owner, double pSequencialItemEntrada, const std::string& pTipo,
                                         double pCodigoEmpresa);

  double FSequencialItemEntrada = 0;
  double FCodigoEmpresa = 0;
  std::string FTipo;

  ui::DBGrid* grdProcessosItemEntrada;
  ui::SpeedButton* b_add_obj_custo_empenho;  // "Adiciona"
  ui::SpeedButton* b_exc_obj_custo_empenho;  // "Exclui"
  db::Query qryItemProcesso;
  db::UpdateSQL updItemProcesso;
  db::DataSource dsItemProcesso;

  // The sum of the rows' values.
  double valorTotalDosProcessos();

  void FormShowProcessos(ui::Component* sender);
  void B_SairClickProcessos(ui::Component* sender);
  void b_add_obj_custo_empenhoClick(ui::Component* sender);
  void b_exc_obj_custo_empenhoClick(ui::Component* sender);
  // The process lookup of the current row; without a choice the row's changes are dropped.
  void ProcessoButtonClick();
  void qryItemProcessoBeforePost(db::DataSet& ds);

private:
  // The registered processes the item's company may use (its own, or its head company's when it is
  // a branch that is not an affiliate).
  std::string CondicaoEmpresa() const;
};
