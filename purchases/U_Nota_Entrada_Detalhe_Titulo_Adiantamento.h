#pragma once
// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento "Titulo Adiantamento": the supplier's advances (and
// contract titles) still open, of the supplier's group and the company's group, that a purchase
// invoice may take as covered amount. "Adiciona no Vencimento" attaches the chosen paid ones.
#include "foundation/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"

class TF_Nota_Entrada_Detalhe_Novo;

// The conditions of a supplier's open advance and contract titles both advance dialogs share: the
// supplier's CNPJ group by digits (:CGC_FORNECEDOR), the company's group (:CODIGO_EMPRESA), still open.
extern const char* const kCondicoesTituloAdiantamento;

// The grid of a supplier's advance and contract titles both advance dialogs show (the invoice's and
// the XML import's): several rows selectable, read-only columns, a title click sorts. Gives the
// grid; `ordemCompra` receives the purchase-order column, which each dialog shows or hides.
ui::DBGrid* CriaGradeTitulosAdiantamento(ui::Form* dono, db::DataSource* ds, ui::GridColumn*& ordemCompra);

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form {
public:
  TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* detalhe);

  // The list for the header's supplier CNPJ and company.
  void Abre();
  // Attaches the first paid advance of each of the invoice's purchase orders while the covered amount
  // is below `total`, each reported once.
  void IncluiAdiantamentosOrdemCompra(db::DataSet& ordens, double total, const db::Value& nota);
  void SpeedButton1Click(ui::Component* sender);  // "Adiciona no Vencimento"
  void FormShow(ui::Component* sender);

  // The sum of VALOR_PAGO of the invoice's VENCIMENTOS_NOTA rows.
  static double ValorCoberto(const db::Value& nota);

  db::Query Q_Titulo_Adiantamento;
  db::DataSource DS_Titulo_Adiantamento{&Q_Titulo_Adiantamento};
  ui::SpeedButton* SpeedButton1;
  ui::DBGrid* DBGrid1;
  ui::GridColumn* colOrdemCompra;

private:
  TF_Nota_Entrada_Detalhe_Novo* detalhe_;
};
