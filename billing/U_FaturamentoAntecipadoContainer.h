#pragma once
// The early billing of a container load list: the user picks the outgoing
// invoice issued in advance for the load list's clients (authorised, or in
// typing under a contingency form), not yet tied to a billed order and whose
// order has no container. The opener reads the modal result and
// SequencialNotaFiscalAntecipada.
#include <string>

#include "foundation/C_Form5.h"
#include "platform/db/Value.h"
#include "platform/ui/Controls.h"

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5 {
public:
  explicit TF_FaturamentoAntecipadoContainer(ui::Component* owner);

  // Set by the opener: the load list being billed and the company's name.
  double SequencialRomaneio = 0;
  std::string NomeEmpresa;
  // The chosen advance invoice, 0 when none.
  double SequencialNotaFiscalAntecipada = 0;

  ui::Label* lblEmpresa;
  ui::CheckBox* cbPeriodo;
  ui::Label* lblDataInicial;
  ui::DateEdit* edtDataInicial;
  ui::Label* lblDataFinal;
  ui::DateEdit* edtDataFinal;
  ui::Label* lblNotaFiscal;
  ui::NumberEdit* edtNotaFiscal;
  ui::SpeedButton* btnPesquisaNota;
  ui::Label* lblDescricaoNota;
  ui::SpeedButton* b_Confirmar;

  void FormShow(ui::Component* sender);
  void cbPeriodoClick(ui::Component* sender);
  void edtNotaFiscalKeyDown(ui::Component* sender, int& key, int shift);
  void edtNotaFiscalExit(ui::Component* sender);
  void btnPesquisaNotaClick(ui::Component* sender);
  void b_ConfirmarClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);

private:
  bool escolhidaNaPesquisa_ = false;
};
