#include "edoc/U_eDoc_Nativo.h"

#include "foundation/LibraryApplication.h"

TF_eDoc_Nativo::TF_eDoc_Nativo(ui::Component* owner)
    : TF_eDoc_Frame(owner, "F_eDoc_Nativo"),
      spdNFe(std::make_unique<fiscal::NFe>()),
      spdCTe(std::make_unique<fiscal::CTe>()),
      spdMDFe(std::make_unique<fiscal::MDFe>()) {}

TF_eDoc_Nativo::~TF_eDoc_Nativo() {
  if (F_eDoc_Nativo == this) F_eDoc_Nativo = nullptr;
}

void TF_eDoc_Nativo::MontaModosNFe() {
  static const char* const svcAN[] = {"AC", "AL", "AP", "CE", "DF", "ES", "MG", "PA", "PB", "PI",
                                      "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  static const char* const svcRS[] = {"AM", "BA", "GO", "MA", "MS", "MT", "PE", "PR"};
  comboModo->clear();
  comboModo->AddItem("Normal");
  const std::string uf = spdNFe->UF();
  for (const char* u : svcAN)
    if (uf == u) {
      comboModo->AddItem("SVC-AN");
      Label22->SetCaption("Situação SVC-AN");
    }
  for (const char* u : svcRS)
    if (uf == u) {
      comboModo->AddItem("SVC-RS");
      Label22->SetCaption("Situação SVC-RS");
    }
  comboModo->AddItem("EPEC");
}

void TF_eDoc_Nativo::VerificaVencimentoCertificado(const std::string&) {
  // The engine's certificate check comes with the contingency and status
  // functions of a later version; the notice stays empty meanwhile.
  lblInfoCertificado->SetCaption("");
}

void TF_eDoc_Nativo::PreparaModosEntrada() {
  MontaModosNFe();
  comboModo->SetItemIndex(0);
  GroupMotivoContingencia->SetVisible(spdNFe->modoOperacao() != fiscal::moNormal);
  lblAmbiente->SetCaption(spdNFe->Ambiente() == 1 ? "Produção" : "Homologação");
}

void TF_eDoc_Nativo::PreparaModosPagina(const std::string& pagina) {
  if (pagina == "MDFe") {
    comboModo->SetItems({"Normal", "Contingência"});
  } else if (pagina == "Viagem") {
    comboModo->SetItems({"Normal", "SVC-RS", "SVC-SP", "EPEC"});
  } else {
    MontaModosNFe();
  }
  comboModo->SetItemIndex(0);
  GroupMotivoContingencia->SetVisible(spdNFe->modoOperacao() != fiscal::moNormal);
}

TGerenciadorNativo CriaGerenciadorNativo() {
  auto* f = ui::Form::Create<TF_eDoc_Nativo>(&LibraryApplication());
  F_eDoc_Nativo = f;
  return {f, f->spdNFe.get(), f->spdCTe.get(), f->spdMDFe.get()};
}
