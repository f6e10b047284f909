#pragma once
// TF_Faturamento_Detalhe_Romaneio_Frete ("Valor Frete"): a confirmed user
// changes the automatic freight of the load list being detailed: the table
// value, the expenses the carrier's calculation lets change, and the written
// justification the save asks for.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid2 {
public:
  explicit TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* owner);

  ui::Label* lblValorFreteTabela;
  ui::DBEdit* dbeValorFreteTabela;
  ui::DBEdit* dbeValorDescarga;
  ui::DBEdit* dbeValorPedagio;
  ui::DBEdit* dbeValorSeguro;
  ui::DBEdit* dbeDespesaAdicionalFrete;
  ui::DBMemo* dbmJustificativa;

  void FormShow(ui::Component* sender);
  void dbeValorFreteTabelaExit(ui::Component* sender);
};
