#pragma once
// TF_CepCadastro: the postal-code table TALVO_FIN.CEP kept by hand — code
// (with its dash), street and city — with its edit dialog
// TF_CepCadastroDetalhe and the listing TF_Relatorio_Cep.
#include <memory>

#include "foundation/C_DetailGrid2.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_Listagem.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_CepCadastroDetalhe;

class TF_CepCadastro : public TF_EntryGrid2 {
public:
  explicit TF_CepCadastro(ui::Component* owner);
  ~TF_CepCadastro() override;

  db::Query Q_Cep;
  db::DataSource DS_Cep{&Q_Cep};
  db::UpdateSQL Upd_Cep;
  ui::DBGrid* grdCep;
  TF_CepCadastroDetalhe* F_CepCadastroDetalhe = nullptr;

  void FormShow(ui::Component* sender);
  void B_NovoClick(ui::Component* sender);
  void B_AlteraClick(ui::Component* sender);
  void B_ExcluiClick(ui::Component* sender);
  void B_PrintClick(ui::Component* sender);
  // Shows the listing; tests replace it to look at the listing.
  std::function<void(TF_Listagem&)> MostraRelatorio;
};

class TF_CepCadastroDetalhe : public TF_DetailGrid2 {
public:
  explicit TF_CepCadastroDetalhe(ui::Component* owner);

  db::DataSource DS_Cep;
  ui::Label* lbCep;
  ui::DBEdit* DBEdit1;  // CEP
  ui::Label* lbLogradouro;
  ui::DBEdit* DBEdit2;  // LOGRADOURO
  ui::Label* lbCidade;
  ui::DBEdit* DBEdit3;  // CODIGO_CIDADE
  ui::SpeedButton* b_cep;
  ui::Edit* edtNomeCidade;  // the city's name, shown only

  // Binds the edits to the list's query (before one of the entry methods).
  void Liga(db::Query& q);
  void b_cepClick(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  // The city's name beside the code.
  void MostraCidade();
};

// The listing of the list's rows: "Cep" and "Cidade".
class TF_Relatorio_Cep : public TF_Listagem {
public:
  explicit TF_Relatorio_Cep(ui::Component* owner);
  void Monta(db::DataSet& cep);
};
