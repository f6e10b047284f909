#pragma once
// TF_Entidade2ClienteContaCategoria ("Conta Categoria"): the account and
// accounting history a client's sales of one order category post to, for a
// company or for any, a row of the client form's Q_CategoriaSaida. The client
// form checks the row before it is written and names a refused write.
#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Entidade2ClienteContaCategoria : public TF_DetailGrid5 {
public:
  explicit TF_Entidade2ClienteContaCategoria(ui::Component* owner);
  void Liga(db::Query& q);

  db::DataSource DS_ContaCategoria;
  ui::DBEdit* DBEdit4;  // company
  ui::SpeedButton* b_pesquisaEmpresa;
  ui::DBEdit* DBEdit1;  // order category
  ui::SpeedButton* SpeedButton1;
  ui::DBEdit* DBEdit2;  // account number
  ui::SpeedButton* SpeedButton2;
  ui::DBEdit* DBEdit3;  // history
  ui::SpeedButton* SpeedButton3;

  void b_pesquisaEmpresaClick(ui::Component* sender);
  void DBEdit4Exit(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  // How many active analytic accounts released for clients the company (or,
  // without one, every company) has; none shows where to set them up.
  void VerificaContasParametrizadas();

protected:
  void ChamaGrava() override;

private:
  // Saves; a refused write is named by the client form and the dialog stays open.
  void GravaNomeandoErro();
  bool Editando() const;
  db::Value EmpresaDaLinha() const;
};
