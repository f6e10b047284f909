/*
 * Puts the receivables' bank-slip form and the slip-registration client behind the two interfaces
 * that the document managers call. InstalaBoletosEdoc registers a factory for each. A BoletosEdoc
 * creates one form, sets its company and passes the calls to that form until it is destroyed,
 * while RegistroPlugBoleto keeps no state and only forwards to free functions.
 */
#include "finance/BoletosEdoc.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "finance/BoletoFaturamento.h"
#include "finance/U_PlugBoleto.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"

namespace {

class BoletosEdoc : public documentos::BoletosNotas {
public:
  // The log exists only when the owner is a TF_eDoc. For another owner the cast gives null and
  // log_ stays empty.
  BoletosEdoc(ui::Component* dono, double empresa) : form_(ui::Form::Create<TF_eDocImpressaoBoleto>(dono)) {
    // The service manager takes the run's notices in its log.
    if (auto* servico = dynamic_cast<TF_eDoc*>(dono)) log_ = std::make_unique<LogBoletoNoGerenciador>(servico);
    form_->Empresa = empresa;
    form_->SetEnviaBoletoApenasSeNaoExistir(0);
  }
  // The queries are closed while the form still exists. log_ is a member, so it is destroyed after
  // this body and outlives the form.
  ~BoletosEdoc() override {
    FechaConsultas(form_);
    ui::Free(form_);
  }
  bool VisualizaDuplicatas() override {
    // With nothing prepared the method leaves before a preview form is created.
    if (!form_->PreparaDuplicata()) return false;
    auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
    // Frees the preview on every way out, also when Execute throws.
    struct Libera {
      ui::Form* f;
      ~Libera() { ui::Free(f); }
    } libera{preview};
    preview->Execute(form_->ppRpDuplicata);
    return true;
  }
  void VisualizaBoletos() override { form_->GerenciarGeracaoBoleto(opVisualizar, true, false); }
  void EnviaBoletoApenasSeNaoExistir(bool apenas) override { form_->SetEnviaBoletoApenasSeNaoExistir(apenas ? 1 : 0); }
  bool GerenciarGeracaoBoleto(documentos::TOperacaoBoleto operacao, bool enviar, bool somenteLinha) override {
    // The two enumerations are separate types, so values are matched by name, not by number.
    // Whatever is neither opReenviar nor opVisualizar is sent as opEnviar.
    const TOperacaoBoleto op = operacao == documentos::opReenviar ? opReenviar
                               : operacao == documentos::opVisualizar ? opVisualizar
                                                                       : opEnviar;
    return form_->GerenciarGeracaoBoleto(op, enviar, somenteLinha);
  }
  bool ImprimeBoletoGerado(double titulo, bool visualizar) override {
    return form_->ImprimeBoletoGerado(titulo, visualizar);
  }

private:
  TF_eDocImpressaoBoleto* form_;
  std::unique_ptr<LogBoletoNoGerenciador> log_;
};

// The managers' registration run on the slip-registration client.
class RegistroPlugBoleto : public boletos::RegistroBoletos {
public:
  void IncluirBoletos(db::DataSet& titulos, db::DataSet& observacao, ui::RichLog* log) override {
    IncluirBoletosPlugBoleto(titulos, observacao, log);
  }
  void ConsultarBoletos(db::DataSet& titulos, const std::string& modulo, const std::string& origem) override {
    ConsultarBoletosPlugBoleto(titulos, modulo, origem, "");
  }
  void ImprimirBoletos(db::DataSet& titulos, const std::string& acao) override {
    ImprimirBoletosPlugBoleto(titulos, acao, "", nullptr);
  }
};

}  // namespace

std::unique_ptr<documentos::BoletosNotas> CriaBoletosEdoc(ui::Component* dono, double empresa) {
  return std::make_unique<BoletosEdoc>(dono, empresa);
}

void InstalaBoletosEdoc() {
  documentos::DefineBoletos(CriaBoletosEdoc);
  boletos::DefineRegistroBoletos([] { return std::make_unique<RegistroPlugBoleto>(); });
}
