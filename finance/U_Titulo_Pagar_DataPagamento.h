#pragma once
// TF_Titulo_Pagar_DataPagamento: the payment receipts of the titles to pay
// the list marked (their keys under key 0 of TALVO.CLAUSULA_IN). The small
// dialog asks the payment date of layouts C and D; the form holds the receipt
// queries and the six layouts, the one of IMPRIME_RECIBO_PAGAR printed:
//   B  two copies a page per receipt row ("1ª Via", "2ª Via");
//   C  B with the day's payment forms and observations (at most 4 each);
//   D  one copy per payee, every payment form of the day;
//   E  B with the due dates;
//   F  two copies per receipt row, each payee on a new page, with every
//      payment line of the payee and the observations;
//   A  (any other value) one receipt per title, two to a page.
// A receipt row is a payee (the title's client, else its supplier) of one
// company, its settled or its open titles. The figure of B, E and F is the
// amount paid to the payee and the words spell that same amount; C and D
// print the day's payments in both. The list creates the form once and
// keeps it, so a date typed stays for the next receipt.
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/C_Filter.h"
#include "platform/db/Query.h"
#include "platform/report/FonteDeLinhas.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Controls.h"

class TF_Titulo_Pagar_DataPagamento : public TFilter {
public:
  explicit TF_Titulo_Pagar_DataPagamento(ui::Component* owner);
  ~TF_Titulo_Pagar_DataPagamento() override;

  ui::DateEdit* data_pagamento;  // "Data Pagamento"
  std::string v_lista_valor_liquidado;
  double v_valor_titulo = 0;

  db::Query Q_Empresa_Report;       // :codigo_empresa
  db::Query Q_Firma;                // :codigo_empresa
  db::Query Q_Recibo;               // :data, :somente_data
  db::Query Q_HistoricoPagamento;   // :Data, :CODIGO_FORNECEDOR
  db::Query Q_FormaPagamento;       // :codigo_fornecedor
  db::Query Q_Pagamento;            // :codigo_fornecedor
  db::Query Q_Recibo_layoutA;

  report::Relatorio ppReport1;    // B
  report::Relatorio ppReport2;    // C
  report::Relatorio ppReport3;    // D
  report::Relatorio ppReport4;    // A
  report::Relatorio ppReport5;    // E
  report::Relatorio ppRLayout_F;  // F

  // The company logo; read once in the life of the form (tests count the calls).
  std::function<std::unique_ptr<QImage>()> CarregaLogotipo;
  // The workstation's today (the receipt date without a date; tests set it).
  std::function<double()> Hoje;

  void B_OKClick(ui::Component* sender);

  // The layout letter of a configuration value ('A' for any unknown one).
  static char Layout(const std::string& valor);
  report::Relatorio& Relatorio(char layout);
  // The receipt date parameter: the typed date between 01/01/1970 and today
  // + 3650 days, otherwise none (the receipt is dated today).
  db::Value DataParametro() const;
  // Opens the company header of a company.
  void AbreEmpresa(const db::Value& empresa);
  // Reopens the receipt body (layouts B to F) or the titles of layout A.
  void AbreRecibo(char layout);
  void AbrePagamento(const db::Value& fornecedor);
  // Lays the receipt of a layout out from the queries as they are open.
  const report::Documento& Prepara(char layout);

  // "<dd> de <MÊS> de <yyyy>"; with padding, the month padded to the longest name.
  static std::string DataExtenso(double data, bool preenche = false);
  // "(" + the amount in words + ")".
  static std::string Extenso(double valor);
  // The phrase of layouts C and D from the first payment of the day.
  static std::string Frase(int qtd_baixas, double data_baixa, double data_pagamento);

private:
  void CarregaLogo(report::Relatorio& r);
  std::unique_ptr<report::TabelaMemoria> linhas_;
  std::optional<QImage> logo_;
  bool logoLido_ = false;
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;
