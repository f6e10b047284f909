#pragma once
// TF_Nota_Entrada_Detalhe_Tributacao_Novo "Nota Entrada Tributação Detalhe ": one tax line of a
// purchase invoice on the header form's Q_Grid_Tributacao. A line typed by hand is ICMS or IPI,
// exempt ("Isentas") or other ("Outras"), with a base and no tax; a generated line, and every line
// of a freight document, is only shown.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Nota_Entrada_Detalhe_Tributacao_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Detalhe_Tributacao_Novo(ui::Component* owner);

  ui::Panel* PnlTributacao;
  ui::DBRadioGroup* rtipoimposto;  // CODIGO_TIPO_IMPOSTO: "ICMS" 1, "IPI" 2
  ui::DBRadioGroup* cx;            // CODIGO_TIPO_TRIBUTACAO 1 to 5
  ui::DBEdit* DBEdit1;             // BASE_CALCULO
  ui::DBEdit* DBEdit2;             // ALIQUOTA
  ui::DBEdit* DBEdit3;             // IMPOSTO_CREDITADO
  ui::DBEdit* DBEdit4;             // ALIQUOTA_ICMS_CORRESP
  ui::DBEdit* DBEdit5;             // OBSERVACOES

  void Liga(db::DataSource* fonte);
  void FormShowTributacao(ui::Component* sender);
  // Editable: a line being inserted, or a hand line being changed, outside a freight document.
  void HabilitaDesabilita();
  void rtipoimpostoClick(ui::Component* sender);
  // Leaving the kind of a new line: the standard observation of its nature, tax and kind.
  void cxExit(ui::Component* sender);
  // Leaving the rate: the tax is rate × base / 100 in cents.
  void DBEdit2Exit(ui::Component* sender);
  void B_NovoClickTributacao(ui::Component* sender);

private:
  bool Editando() const;
};

extern TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo;
