#pragma once
// The native document manager: the screen of U_eDoc_Frame reaching the tax
// authority through the fiscal engines in process (spdNFe, spdCTe, spdMDFe),
// which the factory configures from the settings files beside the host.
#include <memory>

#include "edoc/U_eDoc_Frame.h"
#include "platform/fiscal/CTe.h"
#include "platform/fiscal/MDFe.h"
#include "platform/fiscal/NFe.h"

class TF_eDoc_Nativo : public TF_eDoc_Frame {
public:
  explicit TF_eDoc_Nativo(ui::Component* owner);
  ~TF_eDoc_Nativo() override;

  std::unique_ptr<fiscal::NFe> spdNFe;
  std::unique_ptr<fiscal::CTe> spdCTe;
  std::unique_ptr<fiscal::MDFe> spdMDFe;

  // The NF-e emission modes for the engine's state: "Normal", the state's
  // contingency service ("SVC-AN" or "SVC-RS") and "EPEC".
  void MontaModosNFe();
  // The CT-e emission modes for the engine's state: "Normal", "FS-DA", the
  // state's contingency service ("SVC-SP" or "SVC-RS"), "EPEC", "NFF".
  void MontaModosCTe();
  // The normal and contingency services' status into lblSefaz and lblScan;
  // the engine's mode is put back afterwards.
  void ConsultaStatusNFe();
  void ConsultaStatusCTe();
  void ConsultaStatusMDFe();
  // The NF-e refresh behind "Atualiza" (not in FS-DA nor EPEC; the button
  // stays disabled until the status timer fires).
  void AtualizaStatusNFe();

protected:
  void VerificaVencimentoCertificado(const std::string& tipo) override;
  void PreparaModosEntrada() override;
  void PreparaModosPagina(const std::string& pagina) override;
  void PosicionaBotoesImpressao(int esquerdaRotulo) override { ChecaBotoesImpressao(esquerdaRotulo); }
  void AtualizaStatusPagina() override;
};

// Creates a native manager owned by the library's application object and
// points F_eDoc_Nativo at it; the factory configures its engines.
TGerenciadorNativo CriaGerenciadorNativo();
