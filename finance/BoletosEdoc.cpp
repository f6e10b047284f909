#include "finance/BoletosEdoc.h"

#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Preview.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"

namespace {

class BoletosEdoc : public documentos::BoletosNotas {
public:
  BoletosEdoc(ui::Component* dono, double empresa) : form_(ui::Form::Create<TF_eDocImpressaoBoleto>(dono)) {
    form_->Empresa = empresa;
    form_->SetEnviaBoletoApenasSeNaoExistir(0);
  }
  ~BoletosEdoc() override {
    FechaConsultas(form_);
    ui::Free(form_);
  }
  bool VisualizaDuplicatas() override {
    if (!form_->PreparaDuplicata()) return false;
    auto* preview = ui::Form::Create<TF_Preview>(&LibraryApplication());
    struct Libera {
      ui::Form* f;
      ~Libera() { ui::Free(f); }
    } libera{preview};
    preview->Execute(form_->ppRpDuplicata);
    return true;
  }
  void VisualizaBoletos() override { form_->GerenciarGeracaoBoleto(opVisualizar, true, false); }

private:
  TF_eDocImpressaoBoleto* form_;
};

}  // namespace

std::unique_ptr<documentos::BoletosNotas> CriaBoletosEdoc(ui::Component* dono, double empresa) {
  return std::make_unique<BoletosEdoc>(dono, empresa);
}

void InstalaBoletosEdoc() { documentos::DefineBoletos(CriaBoletosEdoc); }
