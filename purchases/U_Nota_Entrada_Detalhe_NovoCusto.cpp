// " Distribuição Financeira " of the purchase-invoice form: the invoice's value apportioned to
// commitments, cost objects and ledger accounts.
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

void TF_Nota_Entrada_Detalhe_Novo::CriaDistribuicaoCusto() {}

void TF_Nota_Entrada_Detalhe_Novo::AbreDistribuicaoCusto() {}

void TF_Nota_Entrada_Detalhe_Novo::MostraDistribuicaoCusto() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  const db::Value desde = LeConfiguracao("DATA_SISTEMA_CUSTO_NE");
  const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
  if (desde.IsNull() || entrada.IsNull() || desde.AsFloat() > entrada.AsFloat()) return;
  db::Params p{{"SEQUENCIAL_NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}};
  DataModule_Library->Database1.Handle()->Execute(
      "BEGIN TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE(:SEQUENCIAL_NOTA); COMMIT; END;", p);
}
