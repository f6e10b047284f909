#pragma once
// TF_ConsultaPreCadastroEntidade: the queue of pending client pre-registrations.
// Lists those the user may see (every pending one for a user allowed to make
// them effective, else only his own), searches them, cancels one with a reason
// or makes one effective through TALVO_VEN.PKG_ENTIDADE and opens the new
// entity in the entity detail so that the user completes it.
#include <string>
#include <vector>

#include "foundation/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

// The list's statement as designed: the visible pending rows as TMP, with the
// agent's description; a search adds its condition on TMP and the order.
std::vector<std::string> SqlPreCadastrosPendentes();

class TF_ConsultaPreCadastroEntidade : public TF_Single_Form5 {
public:
  explicit TF_ConsultaPreCadastroEntidade(ui::Component* owner);

  ui::SpeedButton* B_Localiza;
  ui::SpeedButton* B_Efetivar;
  ui::SpeedButton* B_Cancelar;
  ui::Panel* pnlFiltro;
  ui::Label* lbCampo;
  ui::ComboBox* cmbCampo;
  ui::Label* lbOperador;
  ui::ComboBox* cmbOperador;
  ui::Label* lbConteudo;
  ui::Edit* edtConteudo;
  ui::DBGrid* grdPreCadastro;

  db::Query MainTable;
  db::DataSource DS_MainTable{&MainTable};
  db::Query Q_Efetivar;
  db::Query Q_Cancelar;

  // The statement the searches start from, taken when the screen is shown.
  std::string sqlAntiga;

  void FormShow(ui::Component* sender);
  void B_LocalizaClick(ui::Component* sender);
  void B_EfetivarClick(ui::Component* sender);
  void B_CancelarClick(ui::Component* sender);

  // Opens the entity detail on the new entity; tests replace it.
  virtual void AbreEntidade(int idEntidade);

private:
  // The key of the current row; null when the list shows none.
  db::Value ChaveAtual() const;
};
