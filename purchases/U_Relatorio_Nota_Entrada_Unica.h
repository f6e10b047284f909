#pragma once
// TF_Relatorio_Nota_Entrada_Unica ("Nota de Entrada"): one purchase invoice on
// a portrait page — number, origin and destination company, entry and
// emission dates, the items' and the invoice's totals, then "M A T E R I A I S":
// the invoice's items with a material and a warehouse, in item order, with the
// material's average cost today in the invoice's company. The sub-list is left
// out when no item qualifies. The title stands right-aligned in the header;
// the company logo is not loaded.
#include <memory>

#include "foundation/U_Relatorio_Default.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
public:
  // `nota`: the purchase-invoice header as the screen shows it (its current row).
  TF_Relatorio_Nota_Entrada_Unica(ui::Component* owner, db::DataSet& nota);

  db::Query Q_Item_Entrada;  // :sequencial_nota_entrada
  db::Query Q_Unica;         // the one row the body prints over

  // The destination company's code; only a different value is taken.
  void SetEmpresaDestino(int empresa);
  int EmpresaDestino() const { return FEmpresaDestinoID; }

  // Reopens the items for the invoice and fills the body's values.
  void F_Relatorio_Nota_Entrada_UnicaBeforePrint();

  const report::Documento& Prepara();
  void Preview();
  void Print();

  // The body's values as they print.
  struct Valores {
    std::string numero, empresaOrigem, empresaDestino, entrada, emissao, totalItens, totalNota;
  } valores;

private:
  void MontaModelo();
  db::DataSet& nota_;
  int FEmpresaDestinoID = 0;
  std::unique_ptr<report::FonteDataSet> itens_;
};
