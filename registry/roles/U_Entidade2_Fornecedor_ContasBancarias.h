#pragma once
// TF_Entidade2_Fornecedor_ContasBancarias ("Contas Bancárias"): one bank
// account the supplier's payables are paid into, a row of the supplier
// screen's Q_ContaCorrenteEntidade. The account is the supplier's own or a
// third party's, the payee ("Favorecido"), an active supplier whose deposit
// bank data are copied into it.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2_Fornecedor_ContasBancarias : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2_Fornecedor_ContasBancarias(ui::Component* owner);
  db::DataSource DS_Conta;
  ui::DBEdit* dbeBanco;
  ui::SpeedButton* sbPesquisaBanco;
  ui::DBText* lbNomeBanco;
  ui::DBEdit* dbeAgencia;
  ui::DBEdit* dbeDigitoAgencia;
  ui::DBEdit* dbeConta;
  ui::DBEdit* dbeDigitoConta;
  ui::DBRadioGroup* rgTipoConta;
  ui::DBRadioGroup* rgAtiva;
  ui::DBCheckBox* chkTerceiro;  // "Terceiro(Favorecido)"
  ui::DBEdit* dbeFavorecido;    // the payee's supplier code
  ui::SpeedButton* sbPesquisaFavorecido;
  ui::DBText* lbRazaoFavorecido;
  ui::DBEdit* dbeNome;
  ui::DBRadioGroup* rdgTipo;  // holder kind
  ui::Label* lbDocumento;
  ui::DBEdit* dbeDocumento;

  void FormShow(ui::Component* sender);
  void chkTerceiroClick(ui::Component* sender);
  void rdgTipoClick(ui::Component* sender);
  void sbPesquisaFavorecidoClick(ui::Component* sender);
  void dbeFavorecidoExit(ui::Component* sender);
  void sbPesquisaBancoClick(ui::Component* sender);
  void dbeBancoExit(ui::Component* sender);

private:
  bool Editando() const;
  db::Field& C(const char* campo);
};
