#pragma once
// "Documentos" of both managers: the business papers of the ticked invoices —
// trade bills (the standard report of the bank-slip form, or the duplicate
// layout export named in the configuration), bank slips, the return voucher,
// the clients' overdue invoice stubs and, on the native manager, the pallet
// voucher. The bank-slip form belongs to receivables: the managers reach it
// through the hook below, which receivables installs when the plug-in loads.
#include <functional>
#include <memory>
#include <string>

#include "platform/report/Modelo.h"

namespace ui {
class Component;
}

namespace documentos {

// What the bank-slip form is asked to do with the slips of its invoices.
enum TOperacaoBoleto : int { opEnviar, opReenviar, opVisualizar };

// The bank-slip form for the invoices of the scratch keys 7 (all), 8 (paid by
// trade bill) and 9 (paid by bank slip); released when the run ends.
class BoletosNotas {
public:
  virtual ~BoletosNotas() = default;
  // The standard trade-bill report of the invoices of key 8 previewed; false when it has no rows.
  virtual bool VisualizaDuplicatas() = 0;
  // The slips of the invoices of key 9 shown (view operation, e-mail queued, not the digitable line only).
  virtual void VisualizaBoletos() = 0;
  // Send a title's slip only when none was generated for it before.
  virtual void EnviaBoletoApenasSeNaoExistir(bool /*apenas*/) {}
  // Generates, sends or shows the slips of the invoices of keys 7 and 9; true when it succeeded.
  virtual bool GerenciarGeracaoBoleto(TOperacaoBoleto /*operacao*/, bool /*enviar*/, bool /*somenteLinhaDigitavel*/) {
    return false;
  }
  // Opens (view) or prints the newest stored slip file of the title; false when there is none.
  virtual bool ImprimeBoletoGerado(double /*titulo*/, bool /*visualizar*/) { return false; }
};
using CriaBoletosFn = std::function<std::unique_ptr<BoletosNotas>(ui::Component* owner, double empresa)>;
// Installs the form (empty: "not available"); returns the one it replaces.
CriaBoletosFn DefineBoletos(CriaBoletosFn fn);
std::unique_ptr<BoletosNotas> CriaBoletos(ui::Component* owner, double empresa);

// The invoices of key 7 with their company, load list and whether they are paid by trade bill ("S" in DUPLICATA).
const char* SqlDocumentosFinanceiros();

// The four trade-bill lists a duplicate layout export reads through sql_impressao_duplicata.
extern const char* const kSqlImpressaoDuplicata;         // titles of species "CA", the invoice's client
extern const char* const kSqlImpressaoDuplicataMetodoC;  // titles of any species, the title's client
extern const char* const kSqlDuplicataSemTitulo;         // one bill per invoice, no titles
extern const char* const kSqlDuplicataMarchant;          // one bill per invoice numbered "<invoice>-1"

// The duplicate layout names the managers accept (upper case).
bool LayoutDuplicataHomologado(const std::string& nome);

report::Modelo ModeloVoucher();
report::Modelo ModeloCanhotosPendentes();
report::Modelo ModeloValePallet();

}  // namespace documentos
