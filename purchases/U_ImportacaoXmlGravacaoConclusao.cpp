// What follows the save's commit: the purchase-invoice list on the new invoice, its closing through
// the header's rules, the outcome and the review (NF-e 4.00 screen); the received file moved, the
// outcome and the header opened for editing (NF-e 3.10 screen). The invoice is committed already:
// nothing here undoes it, and an error reaches the save's handler to be worded like any other.
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace compras {

namespace {

// The panel hidden again whatever the step in between does.
class Aguarde {
public:
  explicit Aguarde(const std::function<void(bool)>& mostra) : mostra_(mostra) {
    if (mostra_) mostra_(true);
  }
  ~Aguarde() {
    if (mostra_) mostra_(false);
  }
  Aguarde(const Aguarde&) = delete;
  Aguarde& operator=(const Aguarde&) = delete;

private:
  const std::function<void(bool)>& mostra_;
};

const std::function<void(bool)> kSemPainel;

}  // namespace

void ImportacaoXml::ConcluiGravacao(double notaEntrada) {
  const bool automatica = ImportacaoAutomaticaMultiCTe();
  FormulariosNotaEntrada* f = FormulariosNotaEntradaImportacao();
  const bool lista = f && f->ListaExiste();

  if (geracao_ == Geracao::V2) {
    // The file leaves its folder only once the invoice it made is committed.
    if (MoveXmlImportado) MoveXmlImportado();
    // Unattended, the caller hears of success by the absence of an error: no box, no editing.
    if (automatica) return;
    Informacao("Documento " + NumeroNota + " - Dados Importados com sucesso.", "Informação");
    if (lista) f->AlteraNotaLista();
    return;
  }

  // The forms handle an invoice an import has just made (the save has committed it).
  ImportadaComInconsistencias = false;
  NotaImportadaXML = true;
  if (lista) {
    Aguarde aguarde(automatica ? kSemPainel : MostraAguarde);
    f->DefineNotaCabecalho(notaEntrada);
    f->MostraNotaNaLista(CodigoEmpresa, notaEntrada);
    if (!f->FechaNota()) ImportadaComInconsistencias = true;
  }

  if (automatica) {
    // The invoice stays saved and open; the caller gets the reason instead of a box.
    if (ImportadaComInconsistencias) throw std::runtime_error("Multi CTe importado com inconsistências");
    return;
  }
  if (ImportadaComInconsistencias) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::MessageBox;
    r.text = "Documento " + NumeroNota + " - Importado com inconsistências!";
    r.caption = "Atenção";
    r.flags = ui::MB_OK | ui::MB_ICONWARNING;
    r.buttons = ui::MessageBoxButtons(r.flags);
    ui::Messages().Show(r);
  } else {
    Informacao("Documento " + NumeroNota + " - Dados Importados com sucesso.", "Informação");
  }
  if (lista) f->RevisaNota();
}

}  // namespace compras
