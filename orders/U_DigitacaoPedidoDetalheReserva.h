#pragma once
// The reservation of boxes ("Detalhe - Seleção de Caixas") and of pallets
// ("Detalhe - Seleção de Pallet") of finished goods for an order item: each
// lists what is on sale for the item's product, the user marks rows, and
// "&Reservar" writes one reservation row per marked box, or per marked pallet
// until the item's quantity is covered. Reservations are stored at once, apart
// from the item's own save.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheReserva : public TF_DetailGrid5 {
public:
  // Opens the selection for the product (the search text, when given, narrows it).
  void AbreSelecao(double sequencialProduto);
  // Marks (1) or clears (0) every row shown.
  void MarcaSelecao(int marca);
  // The search: the kept selection narrowed to the typed text, found as typed (a LIKE parameter).
  void Pesquisa();

  ui::Edit* edtPesquisa;
  ui::SpeedButton* btnPesquisa;
  ui::SpeedButton* btnSelecionarTodos;
  ui::SpeedButton* btnDesmarcarTodos;
  ui::GridTableView* grdSelecao;
  db::Query Q_Selecao;
  db::DataSource DS_Selecao{&Q_Selecao};
  // Without statements: the marks are kept in the selection's cache and never written.
  db::UpdateSQL UpdSelecao;

protected:
  TF_DigitacaoPedidoDetalheReserva(ui::Component* owner, std::string_view name, TF_DigitacaoPedidoDetalheProduto* item,
                                   const char* caption, const char* pesquisa, const char* selecao, const char* filtro,
                                   const char* chave);
  // Writes the reservations of the marked rows.
  virtual void Reserva() = 0;
  void B_GravaClick(ui::Component* sender);
  TF_DigitacaoPedidoDetalheProduto* item_;
  std::string selecao_;  // the selection's text as created
  std::string filtro_;   // the column the search narrows
  std::string chave_;    // the column that names a row
  double produto_ = 0;
};

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReserva {
public:
  TF_DigitacaoPedidoDetalheReservaCaixa(ui::Component* owner, TF_DigitacaoPedidoDetalheProduto* item);

protected:
  void Reserva() override;
};

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReserva {
public:
  TF_DigitacaoPedidoDetalheReservaPallet(ui::Component* owner, TF_DigitacaoPedidoDetalheProduto* item);

protected:
  void Reserva() override;
};

extern TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa;
extern TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet;
