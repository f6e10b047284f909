#pragma once
// The service document manager: the screen of U_eDoc_Frame reaching the tax
// authority through the document-manager web API. It also keeps the user's
// choice of printing through the service and its printer.
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_Servico.h"

class TF_eDoc : public TF_eDoc_Frame {
public:
  explicit TF_eDoc(ui::Component* owner);
  ~TF_eDoc() override;

  ui::Label* lblImpressao;
  ui::CheckBox* CheckUtilizaImpressaoEdoc;
  ui::ComboBox* ComboBoxImpressoras;

  // The screen's connection to the service.
  TConexaoManagerEdoc Conexao;
  std::string ServerURL() const { return Conexao.ServerURL(); }

  // The emission-mode lists of the service: the NF-e pages' ("Normal",
  // "FS-DA", the company's SVC, "EPEC"), the CT-e pages' ("Normal", "FS-DA",
  // "SVC-RS", "SVC-SP") and the MDF-e page's ("Normal", "Contingência"). FS-DA
  // reads " (Desabilitado)" when the company does not allow it.
  void ListaModosNFeServico();
  void ListaModosCTeServico();
  void CarregaModosMDFe();
  // The service's status of the NF-e, CT-e and MDF-e into the environment,
  // mode and status labels; the button waits for the status timer afterwards.
  void AtualizaStatusNFe();
  void atualizarStatusCTe();
  void ConsultaStatusMDFeServico();
  // A status text read: environment, mode (the text returned), contingency and normal status.
  std::string validarStatus(const std::string& retorno);
  void LeStatusCTeServico(const std::string& retorno);
  // The CT-e mode of the service's settings: "CONTINGENCIA" (FS-DA) or "NORMAL".
  std::string retornaModoCTe();
  // At show: the service's operation mode into the mode list; a service out
  // of reach leaves the screen without process control and says so.
  void LeModoOperacaoServico();

  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void CheckUtilizaImpressaoEdocClick(ui::Component* sender);
  void ComboBoxImpressorasChange(ui::Component* sender);

protected:
  void AtualizaParametrosEdoc() override;
  void VerificaVencimentoCertificado(const std::string& tipo) override;
  void PreparaModosEntrada() override {}
  void PreparaModosPagina(const std::string& pagina) override;
  void PosicionaBotoesImpressao(int esquerdaRotulo) override;
  void CarregaPreferenciasServico() override;
  void AposCarregarPreferencias() override { LeModoOperacaoServico(); }
  void AtualizaStatusPagina() override;
  void CertificadoNotaImportada() override {}
  // The service manager closes its queries when the load-list page is left.
  void AoSairRomaneio() override;

public:
  void gravaPreferenciasUsuario() override;
};

// Creates a service manager owned by the library's application object and
// points F_eDoc at it.
IImplementsEdoc* CriaGerenciadorServico();
