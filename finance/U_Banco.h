#pragma once
// The bank registry: the list TF_Banco ("Banco") over TALVO_FIN.BANCO and its
// record dialog TF_Banco_Detalhe ("Detalhes do Banco") with the electronic
// payment settings, the cheque layout (one small dialog per printed item),
// the bank's bar-code types with their field rows (TF_TipoCodBar,
// TF_Config_Boleto), the copy of a type to another bank
// (TF_Copia_Config_Boleto), the texts of its statements mapped to bank
// histories (TF_Banco_Detalhe_Extrato_Bancario) and the financial products
// the bank offers. The payment-modality dialog opens the list from
// "Cadastrar Bancos".
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/C_Filter.h"
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Banco_Detalhe;
class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;
class TF_Config_Boleto;

class TF_Banco : public TF_EntryGrid2 {
public:
  explicit TF_Banco(ui::Component* owner);
  ~TF_Banco() override;

  db::Query Q_Banco;
  db::UpdateSQL UpdateSQL1;
  db::DataSource DS_Banco{&Q_Banco};
  ui::GridTableView* DBGrid1;
  TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  // A new bank's defaults (layout "CNAB 240", remittances from 1, cheque positions 0, "BOM PARA ").
  void Q_BancoAfterInsert(db::DataSet& ds);
  // An initial remittance number below 1 is stored as 1.
  void Q_BancoBeforePost(db::DataSet& ds);
};

// Whether a slip homologation exists for one of the bank's accounts, or for an account one of
// the bank's accounts is the correspondent of.
bool BancoHomologado(const db::Value& banco);

class TF_Banco_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Banco_Detalhe(ui::Component* owner);
  ~TF_Banco_Detalhe() override;
  void Liga(db::Query& q);

  TF_Banco* Lista() const;
  db::DataSource* DS_Banco = nullptr;

  ui::DBEdit* DBEdit1;  // code
  ui::DBEdit* DBEdit2;  // name
  ui::DBEdit* DBEdit3;  // home page
  ui::DBCheckBox* DBCheckBox1;
  ui::PageControl* PageControl1;
  ui::TabSheet* tabPagamentoEletronico;
  ui::TabSheet* tabCheque;
  ui::TabSheet* tabTipoCodBar;
  ui::TabSheet* tabProdutosFinanceiros;
  ui::TabSheet* tabExtratoBancario;
  ui::DBEdit* edtCodigoISPB;
  ui::DBComboBox* cbLeiaute;

  // Bar-code types of the bank.
  db::Query Q_TipoCodBar;
  db::UpdateSQL Upd_TipoCodBar;
  db::DataSource DS_TipoCodBar{&Q_TipoCodBar};
  ui::GridTableView* grdTipoCodBar;
  ui::SpeedButton* bt_AdicionaTpCodBar;
  ui::SpeedButton* bt_ModificaTpCodBar;
  ui::SpeedButton* bt_ExcluirTpCodBar;
  ui::SpeedButton* b_copiaTpCodBar;
  TF_TipoCodBar* F_TipoCodBar = nullptr;
  // "Adiciona" (Ins), "Modifica" (Alt+Enter), "Exclui" (Ctrl+Del), "Cópia": each clicks its button
  // while it is enabled.
  ui::PopupMenu* PopupMenu3;

  // The statement texts of the bank and the bank histories they stand for.
  db::Query Q_HistConcBanco;
  db::UpdateSQL Upd_HistConcBanco;
  db::DataSource DS_HistConcBanco{&Q_HistConcBanco};
  ui::GridTableView* DBGrid3;
  ui::SpeedButton* b_adiciona;
  ui::SpeedButton* b_modifica;
  ui::SpeedButton* b_exclui;
  ui::PopupMenu* PopupMenu4;
  TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;
  // The bank saved first, then the statement text dialog on a new, the current or no row.
  void b_extratoClick(ui::Component* sender);
  void Q_HistConcBancoAfterInsert(db::DataSet& ds);
  // A statement text needs its description.
  void Q_HistConcBancoBeforePost(db::DataSet& ds);

  // Financial products the bank offers.
  db::Query Q_ProdutoFinanceiro;
  db::UpdateSQL Upd_BancoProdutoFinanceiro;
  db::DataSource DS_ProdutoFinanceiro{&Q_ProdutoFinanceiro};
  ui::GridTableView* cxGridProdutosFinanceiros;
  ui::SpeedButton* SpeedButton2;  // "Adiciona"
  ui::SpeedButton* SpeedButton4;  // "Exclui"

  void FormShow(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  // Saves a bank being typed (the rows below need it stored), back in edit afterwards.
  void GravaBanco();
  // One of the cheque's items: its dialog, shown modally.
  void AbrePosicaoCheque(const std::string& classe);
  void bt_TipoCodBarClick(ui::Component* sender);
  void bt_ExcluirTpCodBarClick(ui::Component* sender);
  void b_copiaTpCodBarClick(ui::Component* sender);
  void Q_TipoCodBarAfterInsert(db::DataSet& ds);
  // A second default type of the bank is refused.
  void Q_TipoCodBarBeforePost(db::DataSet& ds);
  void SpeedButton2Click(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void AbreListas();

private:
  std::string codigoSaida_;  // the code as it was last left
};

// The cheque position dialogs: a line and a column of one printed item, in the bank row being
// edited (saved with the bank).
class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
public:
  TF_Detalhe_Banco_Cheque(ui::Component* owner, std::string_view nome, const std::string& titulo,
                          const std::string& colunaLinha, const std::string& colunaColuna);
  void Liga(db::DataSource* ds);
  void FormShow(ui::Component* sender);
  // Leaves the edit being typed (its value reaches the bank row), then closes.
  void B_SairClick(ui::Component* sender);

  ui::DBNumberEdit* DezeziDBSpinEdit1;  // line
  ui::DBNumberEdit* DezeziDBSpinEdit2;  // column

protected:
  ui::Panel* corpo_;
  std::string linha_, coluna_;
  virtual void LigaExtra(db::DataSource*) {}
};

class TF_Detalhe_Banco_Cheque_Valores : public TF_Detalhe_Banco_Cheque {
public:
  explicit TF_Detalhe_Banco_Cheque_Valores(ui::Component* owner);
};
class TF_Detalhe_Banco_Cheque_Extenso : public TF_Detalhe_Banco_Cheque {
public:
  explicit TF_Detalhe_Banco_Cheque_Extenso(ui::Component* owner);
};
class TF_Detalhe_Banco_Cheque_Extenso2 : public TF_Detalhe_Banco_Cheque {
public:
  explicit TF_Detalhe_Banco_Cheque_Extenso2(ui::Component* owner);
};
class TF_Detalhe_Banco_Cheque_Nominal : public TF_Detalhe_Banco_Cheque {
public:
  explicit TF_Detalhe_Banco_Cheque_Nominal(ui::Component* owner);
};
class TF_Detalhe_Banco_Cheque_Data : public TF_Detalhe_Banco_Cheque {
public:
  explicit TF_Detalhe_Banco_Cheque_Data(ui::Component* owner);
};
class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
public:
  explicit TF_Detalhe_Banco_Cheque_Ano(ui::Component* owner);
  ui::DBLookupComboBox* DBLookupComboBox1;  // "4 - AAAA" or "2 - AA"

protected:
  void LigaExtra(db::DataSource* ds) override;
};
class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
public:
  explicit TF_Detalhe_Banco_Cheque_Vencimento(ui::Component* owner);
  ui::DBEdit* dbeDescricao;

protected:
  void LigaExtra(db::DataSource* ds) override;
};

// A statement text of a bank: its description (upper case), the bank histories of its credits and
// of its debits, whether it updates the statement, and how the history is searched.
class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
public:
  explicit TF_Banco_Detalhe_Extrato_Bancario(ui::Component* owner);
  void Liga(db::DataSource* ds);
  ui::DBEdit* DBEdit1;  // description
  ui::DBEdit* DBEdit2;  // credit history
  ui::SpeedButton* b_banco;
  ui::DBText* DBText3;
  ui::DBEdit* DBEdit3;  // debit history
  ui::SpeedButton* b_bancoDeb;
  ui::DBText* DBText1;
  ui::DBCheckBox* DBCheckBox1;
  ui::DBRadioGroup* rdgFormaBuscaHist;
  void FormShow(ui::Component* sender);
  // Leaving a history: none clears its description; otherwise it must exist and be of its kind.
  void SaidaHistorico(bool credito);
  // The histories of the kind ("C" credit, "D" debit); the code chosen goes into the field.
  void PesquisaHistorico(bool credito);
};

// The refusal of a bank history for a statement's credits ("C") or debits ("D"), empty when it
// passes; 'descricao' takes its description.
std::string RecusaHistoricoBancario(const db::Value& codigo, const std::string& tipo, std::string& descricao);

// Whether 'nome' is a column of the payment modality rows (ALL_TAB_COLUMNS).
bool CampoModalidadeValido(const std::string& nome);

class TF_TipoCodBar : public TF_DetailGrid2 {
public:
  explicit TF_TipoCodBar(ui::Component* owner);
  ~TF_TipoCodBar() override;
  void Liga(db::DataSource* ds);

  db::DataSource* DS_TipoCodBar = nullptr;
  ui::DBText* dbtCodigo;
  ui::DBEdit* dbDescricaoTipo;
  ui::DBCheckBox* Chk_Padrao;
  db::Query Q_Config_Boleto;
  db::UpdateSQL Upd_Config_Boleto;
  db::DataSource DS_Config_Boleto{&Q_Config_Boleto};
  ui::GridTableView* grdCfgBoleto;
  ui::SpeedButton* bt_Adiciona;
  ui::SpeedButton* bt_Modifica;
  ui::SpeedButton* bt_Excluir;
  TF_Config_Boleto* F_Config_Boleto = nullptr;

  void FormShow(ui::Component* sender);
  void AbreCampos();
  void ChamaCadastroConfigBoleto(ui::Component* sender);
  // A new row: next key, the type, the bar code, the order after the type's last bar-code row.
  void Q_Config_BoletoAfterInsert(db::DataSet& ds);
  // The field must be a column of the payment modality rows.
  void Q_Config_BoletoBeforePost(db::DataSet& ds);
};

class TF_Config_Boleto : public TF_DetailGrid2 {
public:
  explicit TF_Config_Boleto(ui::Component* owner);
  void Liga(db::DataSource* ds);

  ui::DBEdit* dbeOrdem;
  ui::DBEdit* DBEdit2;  // field name
  ui::SpeedButton* B_Campo;
  ui::DBEdit* dbeDescricao;
  ui::DBEdit* dbePosicao;
  ui::DBEdit* dbeTamanho;
  ui::DBRadioGroup* rgTipo;

  void DBEdit2Exit(ui::Component* sender);
  void B_CampoClick(ui::Component* sender);
};

class TF_Copia_Config_Boleto : public TFilter {
public:
  explicit TF_Copia_Config_Boleto(ui::Component* owner);

  double codigoBancoOrigem = 0;
  double idTipoCodBarOrigem = 0;
  ui::Label* L_BancoOrigem;
  ui::Label* L_TipoCodBarOrigem;
  ui::Edit* edtBanco;
  ui::SpeedButton* b_banco;
  ui::Label* Label36;

  void edtBancoExit(ui::Component* sender);
  void b_bancoClick(ui::Component* sender);
  // Copies the type and its field rows to the typed bank, in one transaction; true when copied.
  bool Copia();
  void B_OKClick(ui::Component* sender);
};

extern TF_Banco* F_Banco;
