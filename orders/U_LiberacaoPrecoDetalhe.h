#pragma once
// TF_LiberacaoPrecoDetalhe ("Detalhes da Liberação de Preço"): one price release entered or
// altered on the record of the list TF_LiberacaoPreco. It looks the codes up as they are typed,
// suggests the client's table and payment condition, computes the table price the release starts
// from, shows the client's commercial agreement and warns when the released price is outside the
// user's bands (the list's save refuses it). Opened from an order item, it takes the item's data
// first (vLiberacaoTelaPedido) and leaves only the price and the flags to the user.
#include <vector>

#include "foundation/C_DetailGrid5.h"
#include "orders/ServicosPedido.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
public:
  explicit TF_LiberacaoPrecoDetalhe(ui::Component* owner);
  ~TF_LiberacaoPrecoDetalhe() override;
  // Binds the controls to the list's record.
  void Liga(db::Query& q);

  db::DataSource DS_MainTable;
  ui::Panel* Panel1;
  ui::Panel* Panel2;
  ui::Panel* Panel3;
  ui::DBEdit* DBEdit3;  // representative entity code
  ui::SpeedButton* SpeedButton2;
  ui::DBText* DBText3;
  ui::DBEdit* DBEdit1;  // client entity code
  ui::SpeedButton* SpeedButton8;
  ui::DBText* DBText1;
  ui::DBCheckBox* ckhLiberarRede;
  ui::DBEdit* DBEdit5;  // table number
  ui::SpeedButton* SpeedButton3;
  ui::DBText* DBText5;
  ui::DBEdit* DBEdit6;  // condition code
  ui::SpeedButton* SpeedButton4;
  ui::DBText* DBText6;
  ui::DBEdit* DBEdit2;  // product code
  ui::SpeedButton* SpeedButton1;
  ui::DBText* DBText2;
  ui::DBDateEdit* DezeziDBDateTimeEdit1;
  ui::DBNumberEdit* DBEdit9;  // quantity foreseen
  ui::DBText* DBText4;        // table price
  ui::Label* lblPrecoLiberado;
  ui::DBNumberEdit* DBEdit4;  // released price
  ui::DBCheckBox* DBChk_VendaLiberada;
  ui::DBText* DBText8;
  ui::DBNumberEdit* DBEdit8;
  ui::DBCheckBox* cxDBCheckBox1;
  ui::DBNumberEdit* DBEdit7;
  ui::DBCheckBox* DezeziDBCheckBox1;
  ui::DBText* DBText7;
  ui::GroupBox* gbAcordoComercial;
  ui::Label* dblblDescontoFixo;
  ui::CheckBox* chkDescontoAcrescido;
  ui::Label* lblVlrValorTabela;
  db::Query qryAcordoComercial;
  db::Query Q_Entidade;

  std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;
  bool Ativo = false;
  bool CondicaoAtiva = true;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void DBEdit3Exit(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void DBEdit6Exit(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void DezeziDBDateTimeEdit1Exit(ui::Component* sender);
  void DBEdit9Exit(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void SpeedButton8Click(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void DezeziDBCheckBox1Click(ui::Component* sender);
  void cxDBCheckBox1Click(ui::Component* sender);

  void SugereTabelaCondicao();
  void SugereTabelaPreco();
  void SugereCondicaoPagamento();
  void AtivaCondicao(bool ativa);
  void AjustaVariacaoUnidade(bool varia);
  void MostraAcordoComercial(double representante, double cliente, double empresa);
  void MostraValorTabela(double descontoAcrescido, double precoAnterior, double descontoFixo);
  void CarregaDadosTelaPedido();

private:
  db::Field& Campo(const char* nome) const;
  bool Editando() const;
  void EntraEdicao();
  void PoeNoCampo(ui::SpeedButton* botao, ui::Control* edit, const db::Value& valor, const char* campo,
                  void (TF_LiberacaoPrecoDetalhe::*saida)(ui::Component*));
};

extern TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe;
