#pragma once
// TF_CEP ("Pesquisa CEP"): the postal-code lookup at the ERP supplier's
// service. Consulta looks one code up, Pesquisa lets the user search by
// address, SincronizaTabelas copies what was found into the town and
// postal-code tables (on the host's session, inside whatever transaction the
// caller has open).
#include <memory>
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "services/ConsultaCep.h"

class TF_CEP : public ui::Form {
public:
  explicit TF_CEP(ui::Component* owner);

  // Clears Dados (IDCidade 0, texts empty).
  void Inicializa();
  // 0 found, -1 not found or not written 99999-999 (nothing asked), 9 any
  // failure of the call or of the storing (Dados then empty).
  int Consulta(const std::string& pCEP);
  // Shows the search modally: -2 closed without OK, else Consulta of the
  // chosen row's code (-1 for an empty grid).
  int Pesquisa();
  // The town found by state and name, or added (id and code from
  // TALVO_FIN.SQ_CIDADE); the code added when missing.
  void SincronizaTabelas();

  TDadosCEP Dados;

  ui::Panel* pnlFiltro;
  ui::Label* lblUF;
  ui::Edit* edtUF;
  ui::Label* lblMunicipio;
  ui::Edit* edtMunicipio;
  ui::Label* lblEndereco;
  ui::Edit* edtEndereco;
  ui::Label* lblBairro;
  ui::Edit* edtBairro;
  ui::Label* lblLimitar;
  ui::NumberEdit* edtLimite;
  ui::Label* lblResultados;
  ui::Button* btnLocalizar;
  ui::DBGrid* grdCEP;
  ui::Panel* pnlBotoes;
  ui::Button* btnOK;
  ui::Button* btnCancela;
  ui::PopupMenu* PopupMenu1;
  ui::MenuItem* mnLocalizar;
  ui::MenuItem* mnOK;
  ui::MenuItem* mnCancela;
  db::MemTable CDS;
  db::DataSource DS{&CDS};

  void btnLocalizarClick(ui::Component* sender);
  void btnOKClick(ui::Component* sender);
  void btnCancelaClick(ui::Component* sender);
};

// The lookup the registry screens and the taxpayer lookup ask their hooks
// for: a TF_CEP of its own, released with it.
std::unique_ptr<IConsultaCEP> CriaConsultaCep();
// The search shown modally over an owner, for screens that only show it.
void AbrePesquisaCepForm(ui::Component* dono);
