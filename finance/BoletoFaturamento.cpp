/*
 * Connects billing's factories to the slip form and the service manager, and routes the slip run's
 * messages into a manager's log. The state is shared through the globals F_eDocImpressaoBoleto,
 * F_eDoc and F_eDocServico, which the constructors here set. The service wrapper and the log guard
 * keep the previous pointer, so overlapping instances should end in reverse order of creation.
 */
#include "finance/BoletoFaturamento.h"

#include <QPointer>

#include "billing/ServicosFaturamento.h"
#include "edoc/U_eDoc.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"

namespace {

class GerenciadorBoleto : public IEdocServicoBoleto {
public:
  explicit GerenciadorBoleto(TF_eDoc* tela) : tela_(tela) {}
  bool Exibindo() const override { return tela_ && tela_->isVisible(); }
  bool PaginaNFeVisivel() const override { return Ativa(tela_ ? tela_->TabSheetNFe : nullptr); }
  bool PaginaNFSeVisivel() const override { return Ativa(tela_ ? tela_->TabSheetNFSe : nullptr); }
  void exibirLog(const std::string& texto) override {
    if (tela_) tela_->exibirLog(texto, clLogVermelho);
  }

private:
  // tela_ is dereferenced only after pagina proves non-null, and both callers pass null once the
  // form is gone.
  bool Ativa(ui::TabSheet* pagina) const {
    return pagina && pagina->TabVisible() && tela_->PageControl1->ActivePage() == pagina;
  }
  // QPointer turns null when the form is deleted, so later queries answer false and log texts are
  // dropped.
  QPointer<TF_eDoc> tela_;
};

// The slip run billing drives: created through the application object for
// one load list and released with it.
class BoletoFaturamento : public IBoletoFaturamento {
public:
  BoletoFaturamento() : form_(ui::Form::Create<TF_eDocImpressaoBoleto>(&LibraryApplication())) {
    F_eDocImpressaoBoleto = form_;
  }
  ~BoletoFaturamento() override {
    FechaConsultas(form_);
    ui::Free(form_);
  }
  bool GerenciarGeracaoBoleto(OperacaoBoleto operacao, bool Enviar, bool SomenteLinhaDigitavel) override {
    // Copied on each call, so values set on this object between calls still reach the form.
    form_->Faturamento = Faturamento;
    form_->Empresa = Empresa;
    // Any value other than Enviar or Reenviar becomes opVisualizar.
    const TOperacaoBoleto op = operacao == OperacaoBoleto::Enviar     ? opEnviar
                               : operacao == OperacaoBoleto::Reenviar ? opReenviar
                                                                      : opVisualizar;
    return form_->GerenciarGeracaoBoleto(op, Enviar, SomenteLinhaDigitavel);
  }

private:
  TF_eDocImpressaoBoleto* form_;
};

// The service manager, never shown, alive while the slips are made. It takes
// the form variable F_eDoc for that time and gives it back afterwards, so a
// manager the user has open keeps it.
class EdocServicoFaturamento : public IEdocServicoFaturamento {
public:
  // anterior_ is declared before tela_, so it reads F_eDoc before the new form is created.
  EdocServicoFaturamento() : anterior_(F_eDoc), tela_(ui::Form::Create<TF_eDoc>(&LibraryApplication())) {
    F_eDoc = tela_;
    log_ = std::make_unique<LogBoletoNoGerenciador>(tela_);
  }
  ~EdocServicoFaturamento() override {
    // The log guard goes first, while the form it writes to still exists.
    log_.reset();
    ui::Free(tela_);
    if (!F_eDoc) F_eDoc = anterior_;
  }

private:
  TF_eDoc* anterior_;
  TF_eDoc* tela_;
  std::unique_ptr<LogBoletoNoGerenciador> log_;
};

}  // namespace

std::unique_ptr<IEdocServicoBoleto> GerenciadorServicoBoleto(TF_eDoc* tela) {
  return std::make_unique<GerenciadorBoleto>(tela);
}

LogBoletoNoGerenciador::LogBoletoNoGerenciador(TF_eDoc* tela)
    : servico_(GerenciadorServicoBoleto(tela)), anterior_(F_eDocServico) {
  F_eDocServico = servico_.get();
}

LogBoletoNoGerenciador::~LogBoletoNoGerenciador() {
  // Restores only while this object's service is still the installed one; a pointer set later by
  // someone else stays.
  if (F_eDocServico == servico_.get()) F_eDocServico = anterior_;
}

void InstalaBoletoFaturamento() {
  FabricaBoletoFaturamento() = [] { return std::unique_ptr<IBoletoFaturamento>(new BoletoFaturamento()); };
  FabricaEdocServicoFaturamento() = [] {
    return std::unique_ptr<IEdocServicoFaturamento>(new EdocServicoFaturamento());
  };
}
