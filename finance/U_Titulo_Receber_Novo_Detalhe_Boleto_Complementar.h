#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar: a complementary ("C",
// the title has receipts) or substitute ("S") slip. The title's open or
// updated value moves to a new title under a new number, due date and,
// when the clerk wants, another account, collection species, bank and bank
// account; "&Gravar" converts, "&Desfazer" undoes while the new title has no
// stored slip, and the new title can be seen and its slip printed.
// TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza shows the new title.
#include <string>

#include "foundation/C_Consult_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
public:
  explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(ui::Component* owner);

  std::string v_origem_processo = "C";
  std::string v_numero_titulo;
  double v_sequencial_conta_corrente = 0;
  double OldCodBanco = 0, NewCodBanco = 0;

  ui::SpeedButton* B_Gravar;
  ui::Label* txtCliente;
  ui::Edit* edtTitulo;
  ui::Edit* edtContaContabil;
  ui::SpeedButton* btnContaContabil;
  ui::Label* txtDescricaoContaContabil;
  ui::Edit* edtEspecieCobranca;
  ui::SpeedButton* btnEspecieCobranca;
  ui::Label* txtDescricaoEspecieCobranca;
  ui::Edit* edtBanco;
  ui::SpeedButton* btnBanco;
  ui::Label* txtDescricaoBanco;
  ui::Edit* edtContaCorrente;
  ui::SpeedButton* btnContaCorrente;
  ui::Label* txtDescricaoContaCorrente;
  ui::DateEdit* edtDataVencimento;
  ui::RadioGroup* cxRadioGroupValor;  // "Aberto" (VA), "Atualizado" (VT)
  ui::Label* txtValor;

  db::Query Q_NumeroTitulo;
  db::Query Q_LocalizaTitulo;
  db::Query Q_TituloReceberGerado;
  db::DataSource DS_TituloReceberGerado{&Q_TituloReceberGerado};
  db::Query Q_VerificaBoleto;
  db::Query Q_ParametrosPlugBoleto;
  db::Query Q_Obs_Banco;
  db::Query Q_SolicitaPlugBoleto;

  // The number proposed for the new title: the next free instalment.
  std::string NumeroProposto();

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravarClick(ui::Component* sender);
  void b_detalheClick(ui::Component* sender);
  void b_imprimeClick(ui::Component* sender);
  void edtContaContabilExit(ui::Component* sender);
  void edtEspecieCobrancaExit(ui::Component* sender);
  void edtBancoEnter(ui::Component* sender);
  void edtBancoExit(ui::Component* sender);
  void edtContaCorrenteExit(ui::Component* sender);
  void cxRadioGroupValorClick(ui::Component* sender);

private:
  TF_Titulo_Receber_Novo_Detalhe* Detalhe() const;
  db::Query& T() const;
  db::Value Numero(ui::Edit* e) const;
  void Lookup(ui::Edit* edit, const std::string& sql, int coluna,
              void (TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*saida)(ui::Component*));
  void AbreGerado();
  void Estado(bool convertido);
  int EmpresaLocal() const;
};

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5 {
public:
  TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(ui::Component* owner, db::DataSource* fonte);
};
