#pragma once
// The small dialogs of the order list: the stock for sale on the list's day
// ("Consulta Saldo Estoque"), the move of an order to another company
// ("Mover Pedido") and the cancellation with a reason ("Motivo Cancelamento
// Pedido"). Each reads the list's current order and company through
// F_DigitacaoPedido and leaves the business work to the database.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
public:
  explicit TF_DigitacaoPedidoCancelamento(ui::Component* owner);

  ui::SpeedButton* btnConfirmar;
  ui::Label* lbMotivo;
  ui::ComboBox* cmbMotivo;
  db::Query Q_Motivo;
  // The order to cancel, set by the caller before showing.
  double pedido = 0;
  // The reason keys of cmbMotivo's entries (0 the blank one).
  std::vector<int64_t> chavesMotivo;

  void FormShow(ui::Component* sender);
  void btnConfirmarClick(ui::Component* sender);
  // Settles the card side of the order before it is cancelled: true when the
  // order may be cancelled. Until the payment-link client is there, an order
  // whose payment kind is an integrated card gets the not-available message.
  bool CancelaTransacaoCartao(const std::string& sequencialPedido);
  int64_t MotivoEscolhido() const;
};

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
public:
  explicit TF_DigitacaoPedidoMover(ui::Component* owner);

  ui::GroupBox* gbOrigem;
  ui::Label* txtEmpresa;
  ui::Label* txtPedido;
  ui::Label* txtAgente;
  ui::Label* txtCliente;
  ui::Label* txtCategoria;
  ui::Label* txtTotalPedido;
  ui::Label* lbEmpresaDestino;
  ui::ComboBox* ComboEmpresa;
  ui::SpeedButton* B_Confirmar;
  db::Query Q_Empresa;
  std::vector<int64_t> chavesEmpresa;

  void FormShow(ui::Component* sender);
  void CarregaDadosPedido();
  void B_ConfirmarClick(ui::Component* sender);
  int64_t EmpresaDestino() const;
};

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
public:
  explicit TF_DigitacaoPedidoConsultaSaldo(ui::Component* owner);

  ui::SpeedButton* SpeedButton1;
  ui::DBGrid* DBGrid1;
  db::Query Q_ConsultaEstoqueR;
  db::Query Q_ConsultaEstoqueE;
  db::DataSource DS_Consulta;
  std::string vFiltro_digitacao_pedido;

  void FormShow(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  // The report of the shown stock ("R" by region, "E" by team), laid out
  // over the grid's query; null for any other filter.
  std::unique_ptr<report::Relatorio> MontaRelatorio();
};
