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
  // The service manager closes its queries when the load-list page is left.
  void AoSairRomaneio() override;

public:
  void gravaPreferenciasUsuario() override;
};

// Creates a service manager owned by the library's application object and
// points F_eDoc at it.
IImplementsEdoc* CriaGerenciadorServico();
