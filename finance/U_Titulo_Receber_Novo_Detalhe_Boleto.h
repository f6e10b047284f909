#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto ("Impressão Boleto"): views, prints
// or e-mails the slip of one title to receive. The clerk gives a base date,
// a justification and the value the slip carries; titles whose account
// registers its slips with the registration service ("PM", "PA") take that
// road, the others the slip run of TF_eDocImpressaoBoleto.
#include <string>

#include "foundation/C_Print_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_eDocImpressaoBoleto;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
public:
  explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(ui::Component* owner);
  ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

  void setSequencialTitulo(double vSequencialTitulo);
  bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
  // True: base date empty and read-only, value option fixed on the original value.
  void habilitaOpcaoValorDocumento(bool habilitar);

  // The title's slip data as the registration client reads it (one row per
  // title under :TITULO_RECEBER); `somenteCobranca` keeps collection species "CO" only.
  static std::string SqlParametrosPlugBoleto(bool somenteCobranca);
  static std::string SqlObsBanco();
  static std::string SqlSolicitaPlugBoleto();

  ui::Label* lblDataBase;
  ui::DateEdit* edtDataBase;
  ui::Label* lblJustificativa;
  ui::Memo* mmJustificativa;
  ui::RadioGroup* rdgValorDocumento;

  db::Query qryParametrosFinanceiro;
  db::Query Q_ParametrosPlugBoleto;
  db::Query Q_Obs_Banco;
  db::Query Q_SolicitaPlugBoleto;

  double SequencialTitulo = 0;
  bool NovoBoletoGerado = false;
  std::string FSQLPlugBoleto;
  TF_eDocImpressaoBoleto* Geracao = nullptr;

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void rdgValorDocumentoClick(ui::Component* sender);
  void B_VisualizaClick(ui::Component* sender);
  void B_ImprimeClick(ui::Component* sender);
  void B_EnviaClick(ui::Component* sender);

private:
  void Gera(bool visualizar);
  db::TDateTime Hoje() const;
  db::Value VencimentoOriginal() const;
  void AbreRegistro();
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto;
