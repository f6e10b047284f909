#pragma once
// TF_Recebimento_Titulo_Cheque ("Detalhes Recebimento"): settles the work
// rows of the settlement screen with post-dated cheques. The cheques are
// written as the user saves them, inside the settlement's transaction; OK
// (when the cheques add up to the titles) links every title to every cheque
// and commits, Cancel rolls it all back.
//
// TF_Recebimento_Titulo_Cheque_Detalhe ("Detalhe Recebimento Cheque"): one
// cheque, typed or read from a cheque reader (serial, or a keyboard reader
// typing into the bar-code field); a CMC-7 line whose check digits fail is
// refused and fills nothing.
#include <memory>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/sys/PortaSerial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
public:
  explicit TF_Recebimento_Titulo_Cheque(ui::Component* owner);
  ~TF_Recebimento_Titulo_Cheque() override;

  void Prepara(TF_Recebimento_Titulo& principal, double local);

  ui::DBGrid* DBGrid1;  // titles
  ui::SpeedButton* b_modifica;
  ui::SpeedButton* b_exclui;
  ui::Label* DBText1;   // titles' total
  ui::Edit* Edit3;      // receiving account
  ui::SpeedButton* b_conta;
  ui::Label* Label12;
  ui::Label* Label6;
  ui::Label* Label22;
  ui::Label* Label16;
  ui::Label* Label11;
  ui::DBGrid* DBGrid2;  // cheques
  ui::SpeedButton* SpeedButton1;  // "Adiciona"
  ui::SpeedButton* SpeedButton2;  // "Modifica"
  ui::SpeedButton* SpeedButton3;  // "Exclui"
  ui::Label* lbTotalCheque;
  ui::PopupMenu* PopupMenu1;  // titles
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
  ui::PopupMenu* PopupMenu2;  // cheques
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica2;
  ui::MenuItem* Exclui2;

  std::string operacao;
  std::string operacao_cheque;
  TF_Recebimento_Titulo_Banco_Detalhe* DetalheTitulo = nullptr;
  TF_Recebimento_Titulo_Cheque_Detalhe* DetalheCheque = nullptr;
  TF_Recebimento_Titulo* principal() const { return principal_; }

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  void Edit3Exit(ui::Component* sender);
  // The settlement type's usable active accounts; a choice runs the exit.
  void b_contaClick(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void b_excluiClick(ui::Component* sender);
  // "Adiciona" while several titles already have their one cheque: off.
  void RegraAdiciona();

private:
  void Totais();
  double TotalTitulos();
  TF_Recebimento_Titulo* principal_ = nullptr;
  double local_ = 0;
  bool transacaoPropria_ = false;
};

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Recebimento_Titulo_Cheque_Detalhe(ui::Component* owner, TF_Recebimento_Titulo_Cheque& tela);
  ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

  void Grava() override;
  void Novo() override;  // a new cheque is an addition, whatever opened the dialog
  void FormShow(ui::Component* sender);
  // A CMC-7 line from the reader or the bar-code field; false (after
  // "Erro na leitura do cheque!") when it is no valid line.
  bool LinhaCheque(const std::string& texto);
  void DBEdit4Exit(ui::Component* sender);
  void DBDateEdit1Exit(ui::Component* sender);
  void DBDateEdit2Exit(ui::Component* sender);
  void B_PortaClick(ui::Component* sender);
  void B_CodigoBarraClick(ui::Component* sender);
  // Look-ups of the bank and the title species; a choice runs the edit's exit.
  void b_bancoClick(ui::Component* sender);
  void B_EspecieClick(ui::Component* sender);
  void ConfiguraLeitor();

  db::DataSource DS;
  ui::DBEdit* DBEdit1;   // CODIGO_BANCO
  ui::SpeedButton* b_banco;
  ui::DBText* DBText1;   // BANCO
  ui::DBEdit* DBEdit7;   // CODIGO_AGENCIA
  ui::DBEdit* DBEdit2;   // NUMERO_CONTA
  ui::DBEdit* DBEdit3;   // NUMERO_CHEQUE
  ui::DBEdit* DBEdit4;   // CODIGO_BARRA
  ui::SpeedButton* B_CodigoBarra;
  ui::DBEdit* DBEdit12;  // CODIGO_ESPECIE
  ui::SpeedButton* B_Especie;
  ui::DBText* DBText15;  // DESCRICAO_ESPECIE
  ui::DBEdit* DBEdit5;   // PORTADOR
  ui::DBEdit* DBEdit9;   // VALOR
  ui::DBDateEdit* DBDateEdit1;  // VENCIMENTO_ORIGINAL
  ui::DBDateEdit* DBDateEdit2;  // VENCIMENTO
  ui::DBText* DBText2;   // CODIGO_CLIENTE
  ui::Label* Label11;    // client name
  ui::Label* Label6;     // "Empenho" / "Conta Contábil"
  ui::DBText* DBText3;   // CODIGO_EMPENHO
  ui::DBText* DBText4;   // EMPENHO
  ui::Label* ComLed1;    // the reader lamp
  ui::SpeedButton* B_Porta;

  int utiliza_leitor_cheque = 0;
  bool mostra_valor = false;
  std::string Tipo_Leitor;
  sys::PortaSerial ComPort;

private:
  void TravaCampo(ui::DBEdit* e, bool editavel);
  TF_Recebimento_Titulo_Cheque& tela_;
};

// The reader's port settings ("Configurar"): port, rate, data bits, stop
// bits, parity and flow control.
class TF_ConfiguraLeitor : public TFilter {
public:
  TF_ConfiguraLeitor(ui::Component* owner, sys::ConfiguracaoPorta& configuracao);
  void B_OKClick(ui::Component* sender);
  ui::Edit* Porta;
  ui::ComboBox* Velocidade;
  ui::ComboBox* BitsDados;
  ui::ComboBox* BitsParada;
  ui::ComboBox* Paridade;
  ui::ComboBox* Fluxo;

private:
  sys::ConfiguracaoPorta& configuracao_;
};

extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;
extern TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe;
// Opens the cheque screen on the settlement screen's work rows (its cheque
// road).
void AbreRecebimentoCheque(TF_Recebimento_Titulo& principal);
