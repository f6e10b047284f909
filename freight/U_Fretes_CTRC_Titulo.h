#pragma once
// TF_Fretes_CTRC_Titulo ("Informações para o Título"): the data of the titles the freight
// invoice of the bill under the freight-bill list's cursor brings: the title to pay (or, for a
// related company without configured titles, the purchase invoice, "Nota de Entrada") and the
// title to receive. On OK the entries go to the list's title fields.
#include <string>

#include "foundation/C_Filter.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
public:
  // The list whose current bill and title fields the dialog works on.
  TF_Fretes_CTRC_Titulo(ui::Component* owner, TF_Fretes_CTRC* lista);

  void FormShow(ui::Component* sender);
  void B_OKClick(ui::Component* sender);
  void B_CancelaClick(ui::Component* sender);

  // Exits: descriptions of the codes; accounts also checked and their cost objects set.
  void edtObjetoPagarExit(ui::Component* sender);
  void edtObjetoReceberExit(ui::Component* sender);
  void edtEspecieExit(ui::Component* sender);
  void edtContaReceberExit(ui::Component* sender);
  void edtContaPagarExit(ui::Component* sender);
  void edtVencimentoExit(ui::Component* sender);
  // Lookups (F3 in the code field too).
  void b_objetoPagarClick(ui::Component* sender);
  void b_objetoReceberClick(ui::Component* sender);
  void b_especieClick(ui::Component* sender);
  void b_contaPagarClick(ui::Component* sender);
  void b_contaReceberClick(ui::Component* sender);
  // The cost object of a side ("P" or "R") as the account's chart links it.
  void verifica_conta_contabil(const std::string& tipo, double codigo_empenho);

  db::Query Q_Parametros;
  db::Query Q_Estados;
  db::Query Q_Natureza;
  db::Query Q_ContaContabil;

  ui::Panel* pnlPagar;
  ui::GroupBox* gbPagar;
  ui::Label* lbContaPagar;
  ui::Edit* edtContaPagar;
  ui::SpeedButton* b_contaPagar;
  ui::Label* lbDescContaPagar;
  ui::Edit* edtObjetoPagar;
  ui::SpeedButton* b_objetoPagar;
  ui::Label* lbDescObjetoPagar;
  ui::Memo* mmObservacaoPagar;
  ui::Label* lbVencimentoPagar;
  ui::DateEdit* edtVencimentoPagar;

  ui::Panel* pnlReceber;
  ui::GroupBox* gbReceber;
  ui::Label* lbContaReceber;
  ui::Edit* edtContaReceber;
  ui::SpeedButton* b_contaReceber;
  ui::Label* lbDescContaReceber;
  ui::Edit* edtObjetoReceber;
  ui::SpeedButton* b_objetoReceber;
  ui::Label* lbDescObjetoReceber;
  ui::Edit* edtEspecie;
  ui::SpeedButton* b_especie;
  ui::Label* lbDescEspecie;
  ui::DateEdit* edtVencimentoReceber;
  ui::Memo* mmObservacaoReceber;

  int plano_contas_unificado = 0;

private:
  TF_Fretes_CTRC* lista_;
  // Codes the cargo nature fixes: their fields are locked and left alone.
  bool fixoObjetoPagar_ = false, fixoObjetoReceber_ = false;
  bool devolvendo_ = false;
  void DevolveFoco(ui::Control* campo);
  void Fixa(ui::Edit* campo, ui::SpeedButton* botao, const db::Field& valor, bool& fixo);
  void SaiObjeto(ui::Edit* campo, ui::Label* rotulo);
  void SaiConta(ui::Edit* campo, ui::Label* rotulo, const std::string& tipo);
  void PesquisaObjeto(ui::Edit* campo, ui::Edit* conta, const std::string& tipo, ui::Label* rotulo);
  void PesquisaConta(ui::Edit* campo, ui::Label* rotulo, const std::string& tipo);
};
