#pragma once
// TF_Fretes_CTRC_Detalhe ("Detalhes Fretes"): one road freight bill of the list's query,
// edited in place: number, series and dates of a new bill, parties with their rural
// properties, towns, vehicle, carrier, driver and trip, the consignee, the freight
// composition (value per tonne of the price, freight value, additions, ICMS, total) and the
// invoices the bill carries. A bill released for emission opens locked.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Frete_CTRC_Nota;

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Fretes_CTRC_Detalhe(ui::Component* owner);

  void FormShow(ui::Component* sender);
  // Brings the page forward and focuses the edit of a field (the list's post rules).
  void MostraCampo(int pagina, const std::string& campo);
  void PrecoExit();
  void PrecoEnter();
  void SubtotalEnter();
  void AliquotaExit();
  void Calcula_Total();
  void NaturezaExit();
  void Frete_Natureza_Operacao(int QuemPaga, const std::string& UF_Remetente, const std::string& UF_Destinatario);
  void RemetenteExit();
  void DestinatarioExit();
  void ConsignatarioExit();
  // The chosen rural property of the sender or of the recipient.
  void PropriedadeRemetenteExit();
  void PropriedadeDestinatarioExit();
  // "Pr. Rural" of a party: its property edit shown, or hidden and cleared.
  void PropriedadeRuralClick(bool remetente);
  // The rural-property lookup of the party whose button is given.
  void EscolhePropriedade(ui::Component* sender);
  // The name and state shown beside a town field (pick-up, delivery, plate).
  void CidadeExit(const std::string& campo);
  void VeiculoExit();
  void HabilitaBotoesVeiculo(bool habilita);
  void UFPlacaExit();
  void TransportadoraExit();
  void MotoristaExit();
  void DataEmissaoExit();
  // The reduction rate is typed only for a tax situation with a reduction type.
  void SituacaoTributariaExit();
  void b_obs_padraoClick(ui::Component* sender);
  void b_obs_transporteClick(ui::Component* sender);
  // The lookup of a field (its button or F3): the field takes the value chosen.
  void Pesquisa(const std::string& campo);
  // The company of the list's company box.
  double EmpresaLista() const;
  // The carried invoices' buttons: add (the bill saved first), change and delete.
  void b_incluiNotaClick(ui::Component* sender);
  void b_alteraNotaClick(ui::Component* sender);
  void b_excluiNotaClick(ui::Component* sender);
  void Q_FreteCTRCNotaAfterInsert();
  void Q_FreteCTRCNotaBeforePost();
  void ReabreNotas();
  // The next bill number of a new bill of the company (the company parameters given).
  static double ProximoNumero(double empresa, int controla, int utilizaCte, int ambiente);
  // The number a new bill showed when the dialog opened: a bill saved with it untouched is
  // stored under the number drawn at the save (the list's post); the clerk is told when they differ.
  double NumeroProposto() const { return numeroProposto_; }
  void Grava() override;

  db::DataSource DS_Fretes;
  db::Query Q_PrecoFrete;
  db::Query Q_NaturezaOperacaoFrete;
  db::Query Q_ProdutosTransportados;
  db::Query Q_FreteCTRCNota;
  db::DataSource DS_FreteCTRCNota{&Q_FreteCTRCNota};
  db::UpdateSQL UpdFreteCTRCNota;
  TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota = nullptr;
  ui::SpeedButton* b_incluiNota;
  ui::SpeedButton* b_alteraNota;
  ui::SpeedButton* b_excluiNota;

  ui::PageControl* PageControl1;
  ui::TabSheet* TabCTRC;
  ui::TabSheet* TabAdicionais;
  ui::TabSheet* TabNota;
  ui::GroupBox* gbMercadoria;
  ui::DBGrid* grdNotas;
  ui::DBRadioGroup* rgQuemPaga;
  ui::DBRadioGroup* rgTipoPreco;
  ui::DBRadioGroup* rgTipoViagem;
  ui::DBRadioGroup* rgTipoServico;
  ui::DBCheckBox* cbRuralRemetente;
  ui::DBCheckBox* cbRuralDestinatario;
  ui::DBMemo* mmObservacao;
  ui::SpeedButton* b_obs_padrao;
  ui::SpeedButton* b_obs_transporte;
  ui::DBLookupComboBox* cbResponsavelSeguro;
  ui::DBLookupComboBox* cbUnidadeMedida;
  ui::Edit* edtNomeRemetente;
  ui::Edit* edtEnderecoRemetente;
  ui::Edit* edtCidadeRemetente;
  ui::Edit* edtUFRemetente;
  ui::Edit* edtCNPJRemetente;
  ui::Edit* edtIERemetente;
  ui::Edit* edtNomeDestinatario;
  ui::Edit* edtCNPJDestinatario;
  ui::Edit* edtIEDestinatario;
  ui::Edit* edtCidadeColeta;
  ui::Edit* edtUFColeta;
  ui::Edit* edtCidadeEntrega;
  ui::Edit* edtUFEntrega;
  ui::Edit* edtCidadePlaca;
  ui::Edit* edtDescricaoPreco;
  ui::Edit* edtValorTonelada;
  ui::Edit* edtDescricaoNatureza;
  // The edits bound to the bill's fields, and the lookup buttons beside some of them.
  std::map<std::string, ui::DBEdit*> Edits;
  std::map<std::string, ui::SpeedButton*> Botoes;

  double Valor_Frete = 0;
  bool InicForm = false;
  double v_old_id_preco_frete = 0;
  double v_old_natureza_carga = 0;
  double v_new_natureza_carga = 0;

private:
  db::Query& Fretes() const;
  void Edita();
  double Numero(const char* campo) const;
  // The field's value differs from the one read (or the bill is new).
  bool Mudou(const char* campo) const;
  // The controls other than the edits, bound when the list's query is known.
  std::vector<std::function<void(db::DataSource*)>> ligacoes_;
  std::map<std::string, ui::Label*> rotulos_;
  double numeroProposto_ = 0;
};
