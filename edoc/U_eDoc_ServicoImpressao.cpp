// The official print and preview of the service manager: every document
// printed by the document-manager service or downloaded from it as PDF.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocImpressaoServico.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"

// Gathers what the edocimpressao functions need from this form to print or preview: a factory for
// the engine working over Conexao, the chosen printer and the step that sets the tributable unit.
// The facades build a new value on each call, which fixes the printer at that moment, while the
// city is read only when the factory runs. Both lambdas hold `this`, so the form must outlive the
// value.
edocimpressao::TImpressaoTela TF_eDoc::ImpressaoTela() {
  return {*this,
          [this]() -> std::unique_ptr<edocimpressao::MotorImpressao> {
            const std::string cidade =
                Q_Parametros.Active() && !Q_Parametros.IsEmpty() ? Q_Parametros.FieldByName("CIDADE").AsString() : "";
            return std::make_unique<edocimpressao::MotorImpressaoServico>(Conexao, cidade);
          },
          ImpressoraDocumentos(), [this] { DefineImpressaoUnidadeTributada(); }};
}

std::string TF_eDoc::ImpressoraDocumentos() const {
  // Index 0 counts as no choice, just like -1, so only the second entry onwards yields a printer
  // name.
  if (!CheckUtilizaImpressaoEdoc->Checked() || ComboBoxImpressoras->ItemIndex() <= 0) return {};
  return ComboBoxImpressoras->Text();
}

void TF_eDoc::DefineImpressaoUnidadeTributada() {
  // The notes must already be listed in CLAUSULA_IN under key 1. A null tributable unit falls back
  // to the item's own unit and so never counts as different.
  const bool unidadeDiferente =
      DataModule_Library->Database1.Session()
              .QueryValue("SELECT COUNT(*) FROM TALVO_NFE.ITEM_NOTA_FISCAL I "
                          " WHERE I.ID_NOTA_FISCAL IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 1) "
                          "   AND NVL(I.UNIDADE_TRIBUTAVEL, I.UNIDADE) <> I.UNIDADE")
              .AsInteger() > 0;
  const bool imprime = unidadeDiferente || NomeParametroBanco() == "KXTBEEF";
  Conexao.IdHTTP1.ValidaExcecao(
      Conexao.Consulta(std::string("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=") + (imprime ? "1" : "0")));
}

void TF_eDoc::btnImprimeClick(ui::Component*) { imprimeFacade(); }
void TF_eDoc::btnPreviewClick(ui::Component*) { previewFacade(); }
void TF_eDoc::BtnCertificadosClick(ui::Component*) { edocimpressao::CertificadosFacade(*this); }
void TF_eDoc::imprimeFacade() { edocimpressao::ImprimeFacade(ImpressaoTela()); }
void TF_eDoc::previewFacade() { edocimpressao::PreviewFacade(ImpressaoTela()); }
void TF_eDoc::PreviewNFeServico() { edocimpressao::PreviewNFe(ImpressaoTela()); }
