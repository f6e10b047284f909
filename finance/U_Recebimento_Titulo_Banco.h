#pragma once
// TF_Recebimento_Titulo_Banco ("Recebimento Título"): settles the work rows
// of the settlement screen with one credit movement in a bank account. On OK
// it writes the movement for the total net value (origin "R") and one
// TALVO_FIN.RECEBIMENTO_TITULO row per work row, in one transaction.
#include <string>

#include "foundation/C_Filter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Recebimento_Titulo;
class TF_Recebimento_Titulo_Banco_Detalhe;

class TF_Recebimento_Titulo_Banco : public TFilter {
public:
  explicit TF_Recebimento_Titulo_Banco(ui::Component* owner);
  ~TF_Recebimento_Titulo_Banco() override;

  // What the settlement screen sets before showing: date, total, document
  // proposal, the company's receipt history and currency.
  void Prepara(TF_Recebimento_Titulo& principal, double total, double local);

  ui::DBGrid* DBGrid1;
  ui::SpeedButton* b_modifica;
  ui::SpeedButton* b_exclui;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;
  ui::Edit* Edit3;  // account number
  ui::SpeedButton* b_conta;
  ui::Label* Label12;  // account name
  ui::Label* Label6;   // bank code
  ui::Label* Label22;  // bank name
  ui::Label* Label16;  // agency code
  ui::Label* Label11;  // agency name
  ui::Edit* Edit5;     // history
  ui::SpeedButton* b_historico;
  ui::Label* Label13;  // history description
  ui::Edit* Edit6;     // movement species
  ui::SpeedButton* b_especie;
  ui::Edit* Edit7;     // document
  ui::DateEdit* DateEdit1;
  ui::Label* Label9;   // total
  ui::Label* Label14;  // currency

  std::string operacao;
  TF_Recebimento_Titulo_Banco_Detalhe* Detalhe = nullptr;

  void FormShow(ui::Component* sender);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);
  // sender null: a step run by code, which shows no message.
  void Edit3Exit(ui::Component* sender);
  void Edit5Exit(ui::Component* sender);
  void Edit7Exit(ui::Component* sender);
  void b_contaClick(ui::Component* sender);
  void b_historicoClick(ui::Component* sender);
  void b_especieClick(ui::Component* sender);
  void b_modificaClick(ui::Component* sender);
  void b_excluiClick(ui::Component* sender);

  double seq_conta() const { return seq_conta_; }

private:
  void Total();
  TF_Recebimento_Titulo* principal_ = nullptr;
  double local_ = 0;
  double seq_conta_ = 0;
  double seq_movimento_bancario_ = 0;
  bool documentoSequencial_ = false;
  bool transacaoPropria_ = false;
};

extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;
