#pragma once
// TF_eDocContingenciaEPEC: the NF-e sent in EPEC contingency (emission form 4)
// that still await their authorisation. The clerk ticks some and transmits
// them: exactly the ticked invoices are handed to the resolve of the manager
// that opened the dialog, whose log is copied below the list; the counters
// show how many went, how many are authorised and how many are in error.
// Invoices processed during the dialog's life stay listed (scratch key 2).
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_eDoc_Frame;

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
public:
  TF_eDocContingenciaEPEC(ui::Component* owner, TF_eDoc_Frame* gerenciador);

  bool vEnviandoSefaz = false;
  int qtdEnvio = 0;

  db::Query Q_Nota;
  db::UpdateSQL upd_Nota;
  db::DataSource DS_Nota{&Q_Nota};
  ui::GridTableView* cxGridNFeTB;
  ui::SpeedButton* b_Resolver;
  ui::SpeedButton* b_localiza;
  ui::SpeedButton* SpeedButton1;
  ui::SpeedButton* SpeedButton2;
  ui::Label* lblTransmQTD;
  ui::Label* lblAutorizadosQTD;
  ui::Label* lblErrosQTD;
  ui::RichLog* RichProgresso;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;

  void FormShow(ui::Component* sender);
  void b_localizaClick(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void b_ResolverClick(ui::Component* sender);
  // 1 ticks, 0 clears, 2 inverts the rows the grid shows.
  void MarcaNotas(int modo);
  void ProcessaNotas(bool regerar);
  void RegeraNFe(double id_nota_fiscal);  // the NF-e again from its source note
  void AdicionaProgresso(const std::string& texto, int cor);
  void CopiaProgressoGerenciador();
  void HabilitaBotoes(bool habilita);
  void AbreNotas();

private:
  void AtualizaContadores();
  TF_eDoc_Frame* gerenciador_;
  int total_ = 0, autorizados_ = 0, erros_ = 0;
};

extern TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC;
