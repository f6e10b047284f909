#pragma once
// TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo "Detalhes Imposto": one other-tax line of a
// purchase invoice on the header form's Q_Outra_Tributacao. The tax type brings its fixed rate and
// asks for a retention code when it is declared (INCLUIR_DIRF); the value is base × rate in cents
// unless "Alterar o valor do imposto" releases it, and stays released until the base or the rate
// changes.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(ui::Component* owner);

  ui::Panel* PanelDados;
  ui::DBEdit* DBEdit4;  // CODIGO_TIPO_IMPOSTO
  ui::SpeedButton* b_imposto;
  ui::DBText* DBTextImposto;  // NOME_IMPOSTO
  ui::Panel* PanelCodigoRetencao;
  ui::DBEdit* DBEdit5;  // CODIGO_RETENCAO
  ui::SpeedButton* b_CodigoRetencao;
  ui::DBText* DBTextRetencao;  // DESCRICAO_CODIGO_RETENCAO
  ui::DBEdit* DBEdit1;         // BASE_CALCULO
  ui::DBEdit* DBEdit2;         // ALIQUOTA
  ui::DBEdit* DBEdit3;         // IMPOSTO_CREDITADO
  ui::DBCheckBox* chkLiberadoImposto;  // LIBERADO_IMPOSTO_CREDITADO

  // The base and the rate before and after the last edit.
  double baseCalculo_Old = 0, baseCalculo_New = 0, aliquota_Old = 0, aliquota_New = 0;

  void Liga(db::DataSource* fonte);
  void FormShowOutraTributacao(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void b_impostoClick(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void b_CodigoRetencaoClick(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void chkLiberadoImpostoClick(ui::Component* sender);

private:
  bool Editando() const;
  // The value from base and rate, unless released.
  void Recalcula();
};

extern TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
