#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"

#include "foundation/U_Datamodule_Library.h"

TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao = nullptr;

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(ui::Component* owner, std::string_view name)
    : Form(owner, name) {
  for (db::Query* q : {&Q_Nota, &Q_NotaMarchant, &Q_Indice}) q->SetDatabase(&DataModule_Library->Database1);
  DezeziDateTimeEdit1 = new ui::DateEdit(this, "DezeziDateTimeEdit1");
}

FabricaNotaFaturadaDetalheImpressao& CriaNotaFaturadaDetalheImpressao() {
  static FabricaNotaFaturadaDetalheImpressao fabrica;
  return fabrica;
}
