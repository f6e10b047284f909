#pragma once
// TF_Frete_CTRC_Nota ("Frete CTRC - Notas Fiscais Transportadas"): one invoice a road freight
// bill carries, a row of the record dialog's invoice grid edited in place: the company's own
// NF-e chosen among its fiscal notes, another issuer's NF-e by its access key, or an invoice
// of model 1A typed in. All the invoices of one bill are of one kind.
#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

class TF_Fretes_CTRC_Detalhe;

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
public:
  TF_Frete_CTRC_Nota(ui::Component* owner, TF_Fretes_CTRC_Detalhe* detalhe);

  void FormShow(ui::Component* sender);
  // The panel of the kind shown; inside the NF-e one, the own or the other issuer's part.
  void MostraPaineis();
  void rgModeloClick(ui::Component* sender);
  void cbPropriaClick(ui::Component* sender);
  void b_nota_saidaClick(ui::Component* sender);
  // The own invoice's number left: the access key of that invoice's fiscal note.
  void edtNotaSaidaExit(ui::Component* sender);
  void LimparCampos();

  ui::DBRadioGroup* rgModelo;
  ui::Panel* pnl1A;
  ui::Panel* pnlNFe;
  ui::DBCheckBox* cbPropria;
  ui::Panel* pnlPropria;
  ui::DBEdit* edtNotaSaida;
  ui::SpeedButton* b_nota_saida;
  ui::Edit* edtChaveMostrada;
  ui::Panel* pnlTerceiros;
  ui::DBEdit* edtChaveAcesso;

private:
  TF_Fretes_CTRC_Detalhe* detalhe_;
  std::string modelo_;  // the kind shown
  db::Query& Notas() const;
};
