#pragma once
// TF_GerarFrete ("Gerar Frete"): the road freight bills of the invoices selected in the
// issued-invoice form's grid (handed in as `origem`), from the sender, freight price, nature of
// the cargo, payer, carrier, weights and observation typed here, through
// TALVO_PEC.PKG_FRETE_CTRC.GERAR_FRETE; the new bills are then shown in the freight-bill
// list. With the company's automatic freight (CALCULA_FRETE_AUTOMATICO) the weights and the
// value come from the invoices' orders and only the kind and nature are asked.
#include <functional>
#include <vector>

#include "foundation/C_Form.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

// What the freight screens read of the issued-invoice form that opens them: its load list, its
// invoices' query and the rows marked on its grid (bookmarks of that query). The form hands it to
// the openers: the freight screens never reach up into billing.
struct NotasDoRomaneio {
  double romaneio = 0;
  db::Query* notas = nullptr;
  std::vector<db::Bookmark> marcadas;
};

// Opens TF_GerarFrete modally over the invoices given and releases it when the user closes it.
using AberturaGerarFrete = std::function<void(const NotasDoRomaneio& notas)>;
inline AberturaGerarFrete& AbreGerarFrete() {
  static AberturaGerarFrete abre;
  return abre;
}

class TF_GerarFrete : public TF_Single_Form {
public:
  explicit TF_GerarFrete(ui::Component* owner);

  void FormShow(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);  // "Gerar Frete"
  void edtRemetenteExit(ui::Component* sender);
  void b_remetenteClick(ui::Component* sender);
  void edtPrecoExit(ui::Component* sender);
  void b_precoClick(ui::Component* sender);
  void edtNaturezaExit(ui::Component* sender);
  void b_naturezaClick(ui::Component* sender);
  void edtNaturezaAutoExit(ui::Component* sender);
  void b_naturezaAutoClick(ui::Component* sender);
  void edtTransportadoraExit(ui::Component* sender);
  void b_transportadoraClick(ui::Component* sender);
  void b_obs_padraoClick(ui::Component* sender);
  void b_obs_transporteClick(ui::Component* sender);

  // The values the generation sends, as the screen holds them now.
  double Romaneio() const;
  double Empresa() const;

  db::Query Q_Parametros;
  db::Query Q_Peso;
  db::Query Q_FretePedidoAutomatico;
  db::Query Q_Transportadora;
  db::Query Q_Observacao;
  db::Query Q_Observacao_CTRC;

  ui::SpeedButton* SpeedButton1;
  ui::GroupBox* gbRemetente;
  ui::Edit* edtRemetente;
  ui::SpeedButton* b_remetente;
  ui::Edit* edtNomeRemetente;
  ui::Edit* edtUFRemetente;
  ui::GroupBox* gbManual;
  ui::RadioGroup* rgQuemPaga;
  ui::Edit* edtPreco;
  ui::SpeedButton* b_preco;
  ui::Edit* edtDescricaoPreco;
  ui::Edit* edtTipoPreco;
  ui::NumberEdit* edtValorTonelada;
  ui::Edit* edtNatureza;
  ui::SpeedButton* b_natureza;
  ui::Edit* edtDescricaoNatureza;
  ui::NumberEdit* edtPesoNotas;
  ui::NumberEdit* edtQtdeItens;
  ui::NumberEdit* edtConsiderarPeso;
  ui::Edit* edtTransportadora;
  ui::SpeedButton* b_transportadora;
  ui::Edit* edtNomeTransportadora;
  ui::GroupBox* gbAutomatico;
  ui::RadioGroup* rgTipoFrete;
  ui::Edit* edtNaturezaAuto;
  ui::SpeedButton* b_naturezaAuto;
  ui::Edit* edtDescricaoNaturezaAuto;
  ui::GroupBox* gbObservacao;
  ui::Memo* mmObservacao;
  ui::SpeedButton* b_obs_padrao;
  ui::SpeedButton* b_obs_transporte;

  int calcula_frete_automatico = 0;
  int aceita_obs_subcontrato = 0;
  // The invoices the bills are generated for (set by the opener before the form is shown).
  NotasDoRomaneio origem;

private:
  void MostraNatureza(ui::Edit* codigo, ui::Edit* descricao);
  void EscolheNatureza(ui::Edit* codigo, ui::Edit* descricao);
};

extern TF_GerarFrete* F_GerarFrete;
