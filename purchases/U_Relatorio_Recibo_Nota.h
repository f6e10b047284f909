#pragma once
// TF_Relatorio_Recibo_Nota ("Recibo Materiais"): the materials that arrived
// with a purchase invoice, against which purchase orders, who authorised and
// who placed the purchase and who received it. Landscape A4; the header of
// each page carries the invoice, its supplier and entry date, the order list
// and the three user lists, then one line per item in material name order.
#include <string>

#include "foundation/U_Relatorio_Default.h"
#include "platform/db/Query.h"

class TF_Relatorio_Recibo_Nota : public TF_Relatorio_Default {
public:
  explicit TF_Relatorio_Recibo_Nota(ui::Component* owner);

  // The report's data (an item per row) and the header's lists; every one
  // takes :sequencial_nota, the invoice's SEQUENCIAL_NOTA_ENTRADA.
  db::Query Q_Recibo;
  db::Query Q_Ordem_Compra;
  db::Query Q_Autorizante;
  db::Query Q_Executor;

  // The captions after "O.C.:", "Autorizante Compra:", "Executor Compra:" and
  // "Receptor Compra:".
  Rotulo QRL_OrdemCompra;
  Rotulo QRL_Autorizante;
  Rotulo QRL_Executor;
  Rotulo QRL_Receptor;

  // Binds the invoice to the four queries and opens them.
  void AbreNota(double sequencialNota);
  // The header band's lists: "<number>/<year>; " per delivered order, the
  // trimmed user name + "; " per authoriser and per purchaser.
  void QRBand1BeforePrint();

  // Laid out as it would print (the header band filled first).
  const report::Documento& Prepara();
  // Straight to the printer, with the copies given.
  void Imprime(int copias);

private:
  void MontaModelo();
};
