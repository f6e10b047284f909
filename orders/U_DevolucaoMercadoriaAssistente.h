#pragma once
// TF_DevolucaoMercadoriaAssistente ("Assistente - Devolução Mercadoria"): the
// follow-up of a return of goods, page by page, on the return the returns
// screen (F_DevolucaoMercadoria) holds: the reason, the update of the returned
// order through the database, and by the kind of return the collection
// instructions, the settlement, the re-invoicing order with its boxes, the
// title to receive or to pay, or the order that takes the abatement. It
// starts and commits nothing: the returns screen's transaction carries every
// step, and the screens it opens work in return mode inside it.
#include <functional>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_DevolucaoMercadoria;

class TF_DevolucaoMercadoriaAssistente : public ui::Form {
public:
  explicit TF_DevolucaoMercadoriaAssistente(ui::Component* owner);
  ~TF_DevolucaoMercadoriaAssistente() override;

  // The return order form entering the re-invoicing order on Q_Pedido (filled by its unit).
  static std::function<void(TF_DevolucaoMercadoriaAssistente&)>& AbrePedidoDevolucao();
  // The manual transfer of the returned products (filled by its unit).
  static std::function<void(TF_DevolucaoMercadoriaAssistente&)>& AbreTransferenciaManual();

  // --- public fields
  double pedido = 0;  // the re-invoicing order, set by the return order form
  double sequencial_pedido_abatimento = 0;
  bool titulo_devolucao = false;
  bool atualiza_item = false;
  double gerou_titulo = 0;
  std::string tipo_devolucao;

  db::Query Q_Pedido;
  db::UpdateSQL UPD_Pedido;
  db::DataSource DS_Pedido{&Q_Pedido};
  db::StoredProc StoredProc1;
  db::Query Q_PedidoAgrupado;
  db::Query Q_Verifica_Categoria;
  db::Query Q_ValidaPedido;

  ui::PageControl* Notebook1;
  ui::TabSheet* Pagina[12];
  ui::Label* Texto[12];
  ui::Button* B_Cancelar[12];
  ui::Button* B_Voltar[12];
  ui::Button* B_Avancar[12];  // "&Avançar >" or "&Concluir"
  // action buttons and fields of the pages
  ui::Button* B_GerarPedido;    // 0 "&Atualiza Pedido Devolvido"
  ui::Button* B_Instrucao;      // 1
  ui::Button* SpeedButton6;     // 2 integral-return instruction
  ui::Button* B_BaixaTitulo;    // 3
  ui::Button* b_Pedido;         // 4 "&Gerar Pedido"
  ui::Button* SpeedButton4;     // 5
  ui::NumberEdit* CurrencyEdit1;  // 6 reason code
  ui::SpeedButton* SpeedButton17;  // reason lookup
  ui::SpeedButton* SpeedButton21;  // reasons registry
  ui::Label* Label16;              // reason description
  ui::Button* SpeedButton20;    // 7 "&Título a Receber"
  ui::Button* SpeedButton22;    // 8 box transfer
  ui::Button* b_ExpManual;      // 8 manual transfer
  ui::Button* SpeedButton33;    // 9 "&Instrução"
  ui::Button* SpeedButton37;    // 9 "&Título Pagar"
  ui::NumberEdit* CurrencyEdit2;   // 10 abatement order
  ui::SpeedButton* SpeedButton38;  // 10 lookup
  ui::RadioGroup* cxRadioGroup1;   // 11 "Instrução" / "Título a Pagar"

  int PaginaAtual() const;
  void MostraPagina(int pagina);

  void FormShow(ui::Component* sender);
  // page 6
  void CurrencyEdit1Exit(ui::Component* sender);
  void SpeedButton17Click(ui::Component* sender);
  void SpeedButton21Click(ui::Component* sender);
  // page 10
  void CurrencyEdit2Exit(ui::Component* sender);
  void SpeedButton38Click(ui::Component* sender);
  // steps
  void B_GerarPedidoClick(ui::Component* sender);
  void InstrucaoClick(ui::Component* sender);
  void SpeedButton6Click(ui::Component* sender);
  void B_BaixaTituloClick(ui::Component* sender);
  void b_PedidoClick(ui::Component* sender);
  void SpeedButton20Click(ui::Component* sender);
  void SpeedButton22Click(ui::Component* sender);
  void b_ExpManualClick(ui::Component* sender);
  void SpeedButton37Click(ui::Component* sender);
  // navigation
  void AvancarClick(int pagina);
  void VoltarClick(int pagina);
  void CancelarClick(int pagina);

  // What the wizard reads of the returns screen.
  TF_DevolucaoMercadoria& Tela() const;
  int Tipo() const;
  bool Integral() const;
  bool QuebraPeso() const;
  // The kind letter of the return: Q weight loss, B bonus, R re-invoicing, O abatement on another sale, D otherwise.
  std::string TipoDevolucao() const;
  // The order whose titles take an instruction: the abatement order, the distribution order, the returned one.
  double PedidoInstrucao() const;
  // The instruction code the return's kind proposes (Null for none).
  db::Value CodigoInstrucao(bool integralSomente) const;

private:
  void Conclui();
  void DevolveItens();
  // Runs the title-to-pay step; true when a title was saved.
  bool TituloPagar();
  void Instrucao(bool integral);
  double PrimeiroPedidoAgrupado(double campo) const;
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;

// Fills the returns screen's wizard opener and the receivable title detail's
// question whether the running wizard asked for its title (the plug-in calls it).
void RegistraAssistenteDevolucao();
