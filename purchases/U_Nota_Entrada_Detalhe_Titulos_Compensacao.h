#pragma once
// TF_Nota_Entrada_Detalhe_Titulos_Compensacao "Adicionar Títulos a Receber": the partner's open
// titles to receive (the invoice's company and currency) not yet compensated on the invoice; the
// ones ticked are recorded in TALVO_MAT.NOTA_ENTRADA_COMPENSACAO and listed under key 3 of
// TALVO.CLAUSULA_IN for the payable title the add under way creates.
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Nota_Entrada_Detalhe_Titulos_Compensacao : public TF_Single_Form {
public:
  explicit TF_Nota_Entrada_Detalhe_Titulos_Compensacao(ui::Component* owner);

  // The list of the client's open titles (company and currency 0 or Null: any).
  void Abre(const db::Value& cliente, const db::Value& empresa, const db::Value& moeda);
  void MarcaTitulos(int valor);
  void InverteSelecaoTitulos();
  int ContaTitulosSelecionados();
  void btnAdicionaClick(ui::Component* sender);  // "&OK"
  void B_SairClick(ui::Component* sender);       // "&Cancela"
  void FormShow(ui::Component* sender);

  double vSequencialNotaEntrada = 0;
  bool InseriuCompensacao = false;

  db::Query Q_Titulo_Compensacao;
  db::UpdateSQL Upd_Titulo_Compensacao;  // empty: the marks stay in memory
  db::DataSource DS_Titulo_Compensacao{&Q_Titulo_Compensacao};
  ui::SpeedButton* btnAdiciona;
  ui::GroupBox* GroupBox1;
  ui::GridTableView* view_Titulo;
  ui::Button* b_DesmarcarTodos;
  ui::Button* b_MarcarTodos;
  ui::Button* b_InverterSelecao;
};
