#pragma once
// How much of which formation-lot remittance note's material an export order
// of the load list ships, under which export registration (Número RE): the
// user picks the order and the remittance NF-e, the items are proposed with
// their balance, and "&Ok" writes them in one transaction.
#include "foundation/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form5 {
public:
  explicit TF_FaturamentoRemessaFormacaoLote(ui::Component* owner);

  double FSequencialRomaneio = 0;
  double FSequencialPedido = 0, FSequencialPedidoOLD = 0;
  double FIDNotaFiscal = 0, FIDNotaFiscalOld = 0;
  double FNumeroNFe = 0, FNumeroNFeOld = 0;

  ui::Label* txtRomaneio;
  ui::NumberEdit* edtPedido;
  ui::SpeedButton* btnPedido;
  ui::Label* txtPedido;
  ui::NumberEdit* edtNFeLote;
  ui::SpeedButton* btnNFeLote;
  ui::Label* txtNFeLote;
  ui::Edit* edtNumeroRE;
  ui::GridTableView* grdItens;
  ui::Panel* pnlAguarde;
  ui::SpeedButton* B_Confirmar;

  db::Query Q_Itens;  // cached, never applied: B_ConfirmarClick writes the rows
  db::UpdateSQL Upd_Itens;  // no statements: it only lets the items be edited
  db::DataSource DS_Itens{&Q_Itens};

  void FormShow(ui::Component* sender);
  void edtPedidoExit(ui::Component* sender);
  void btnPedidoClick(ui::Component* sender);
  void edtNFeLoteEnter(ui::Component* sender);
  void edtNFeLoteExit(ui::Component* sender);
  void btnNFeLoteClick(ui::Component* sender);
  void edtNumeroREExit(ui::Component* sender);
  void Q_ItensAfterOpen(db::DataSet& ds);
  void Q_ItensBeforePost(db::DataSet& ds);
  void B_ConfirmarClick(ui::Component* sender);
};
