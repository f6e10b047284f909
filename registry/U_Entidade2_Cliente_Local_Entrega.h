#pragma once
// TF_Entidade2_Cliente_Local_Entrega: one delivery place of the client, a row
// of the client form's qryLocalEntrega, with its address filled from the
// postal code (the postal-code service or TALVO_FIN.CEP).
#include <memory>
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "registry/ServicosRegistro.h"

class TF_Entidade2_Cliente_Local_Entrega : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente_Local_Entrega(ui::Component* owner);
  ~TF_Entidade2_Cliente_Local_Entrega() override;
  // Binds the edits to the query the dialog is about to edit.
  void Liga(db::Query& q);
  // The city and state of the entity the place belongs to, handed over by the
  // client role form: what a place being edited keeps when its postal code has no city.
  void DefineCidadeEntidade(const std::string& cidade, const std::string& uf);

  db::DataSource DS_LocalEntrega;
  ui::DBEdit* dbeCEP;
  ui::SpeedButton* sbPesquisaCEP;
  ui::DBEdit* dbeEndereco;
  ui::DBEdit* dbeNumero;
  ui::DBEdit* dbeBairro;
  ui::DBEdit* dbeCidade;
  ui::DBEdit* dbeUF;
  ui::DBEdit* dbeTelefone;
  ui::Label* lbCNPJ;
  ui::DBEdit* dbeCNPJ;
  ui::Label* lbInscricaoEstadual;
  ui::DBEdit* dbeInscricaoEstadual;
  ui::DBMemo* dbeItinerario;
  ui::DBEdit* dbeMatricula;
  ui::DBEdit* dbeRazaoSocial;
  ui::DBEdit* dbeLatitude;
  ui::DBEdit* dbeLongitude;
  ui::DBEdit* dbePontoReferencia;

  void FormShow(ui::Component* sender);
  void dbeCEPExit(ui::Component* sender);
  void sbPesquisaCEPClick(ui::Component* sender);
  void HabilitaCamposEndereco(bool Habilitar);

private:
  bool Editando() const;
  bool Estrangeiro() const;
  bool UsaServico() const;
  std::unique_ptr<IConsultaCEP> cep_;
  bool temCidadeEntidade_ = false;
  std::string cidadeEntidade_, ufEntidade_;
};
