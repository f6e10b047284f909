#pragma once
// The delivery order ("Ordem de Entrega") of a range of load lists: one page
// group per load list listing per invoice its products with quantity, unit
// and volumes, the client's delivery place, carrier, driver and vehicle, and a
// signature block. The report design stands on its own, so the issued-invoice
// form prints it as well; the billing screen's "&Ordem Entrega" asks the range
// and previews it.
#include <memory>
#include <string>

#include "platform/report/FonteConsulta.h"
#include "platform/report/Relatorio.h"

class TF_Faturamento_Impressao_Parametros;

// The design of the report (JSON of platform/report).
const std::string& ModeloOrdemCarregamento();

// The report rows: one per invoice item of the invoices in scratch list key 0,
// ordered by load list, invoice number and product description.
const char* SqlOrdemCarregamento();

// The report over the invoices of scratch key 0, with the current company's
// logo when there is one. Its source keeps a reference to the session.
class RP_Ordem_Carregamento {
public:
  RP_Ordem_Carregamento();
  report::Relatorio Relatorio;

private:
  std::unique_ptr<report::FonteConsulta> Q_Ordem_Carregamento;
};

// Lists the invoices ('G' and 'I') of the load lists in the range into
// scratch key 0 and returns how many there are.
int ListaNotasOrdemEntrega(double romaneioInicial, double romaneioFinal);

// The delivery order of the billing screen: hides the bank-slip controls of
// the print-parameter dialog, asks the range, lists its invoices and previews
// the report in TF_Preview. False when the user cancels or the range has
// nothing to print ("Não há ordens de entrega a serem impressas !"). The
// refresh timer is the caller's: it switches it off before and back on after.
bool ImprimeOrdemEntrega(TF_Faturamento_Impressao_Parametros& parametros);
