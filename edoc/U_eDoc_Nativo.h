#pragma once
// The native document manager: the screen of U_eDoc_Frame reaching the tax
// authority through the fiscal engines in process (spdNFe, spdCTe, spdMDFe),
// which the factory configures from the settings files beside the host.
#include <memory>

#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDocCancelamentoComum.h"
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
  // The DANFE and XML of one note mailed through the engine on the company's mail server.
  void EnviaEmailNFe(const std::string& chave, bool verbose, const std::string& xml, int empresa,
                     const std::string& nomeDestinatario, const std::string& numero, double idEntidade) override;
  // The template of the DANFE, once known.
  std::string Caminho_RTM;

  // --- official print of the ticked NF-e (U_eDoc_NativoImpressao.cpp) ----------------
  // The NF-e and NFS-e pages print through the print run; other pages are not available yet.
  void btnImprimeClick(ui::Component* sender);
  void imprimeFacade();
  // The NF-e page's preview: the DANFE files merged and opened.
  void btnPreviewClick(ui::Component* sender);
  void previewNFe();
  // The mode named on the engine ("NORMAL", "EPEC", "SVC-AN", "SVC-RS"; others leave it), then told.
  void AlteraModoNFe(const std::string& modo) override;

  // The cancellation dialog's answers: the callback copies them when the
  // dialog confirms or is left.
  TDadosCancelamento DadosCancelamento;
  void InformacoesDoCancelamento(ui::Component* sender);
  TDadosCancelamento& Cancelamento() override { return DadosCancelamento; }

  // --- cancellation event, resolve and voiding through spdNFe (U_eDoc_NativoEventos.cpp) ----
  // One note's reply applied: completed for contingency when still on its way, the situation written.
  void ResolveNFeRetorno(double id_nota, const std::string& chave, TRetornoManager& retorno);
  // The voiding request (two-digit year, CNPJ, model, series, range, justification) read.
  TRetornoManager InutilizarNFe(const std::string& aAno, const std::string& aCNPJCPF, const std::string& aModelo,
                                const std::string& aSerie, const std::string& aNFIni, const std::string& aNFFin,
                                const std::string& aJustificativa);

  // --- sending NF-e through spdNFe (U_eDoc_NativoEnvio.cpp) ---------------------------
  // The batch of the selection: texts joined, converted, signed, sent as batch
  // "1", the receipt queried at once; receipts and the authorised XML files
  // stored, each protocol applied to its note.
  void EnviarLoteNFe(db::Query& selecao, TRetornoManager& retorno) override;
  void EnviarNFeIndividual(const std::string& id_nota, const std::string& chave, TRetornoManager& retorno) override;
  void ConsultaNFeChave(const std::string& chave, TRetornoManager& retorno, double id_nota) override;
  // The reply completed for the note and corrected for the contingency mode
  // named (`daConsulta` changes nothing on this screen).
  void AjustaRetornoContingencia(double id_nota, const TRetornoManager& retorno, TRetornoManager& resultado,
                                 bool daConsulta, const std::string& modo);

protected:
  void VerificaVencimentoCertificado(const std::string& tipo) override;
  void PreparaModosEntrada() override;
  void PreparaModosPagina(const std::string& pagina) override;
  void PosicionaBotoesImpressao(int esquerdaRotulo) override { ChecaBotoesImpressao(esquerdaRotulo); }
  void AtualizaStatusPagina() override;
  TF_eDocCancelamentoComum* CriaDialogoCancelamento() override;
  TRetornoManager EventoCancelamentoNFe(double id_nota, const std::string& chave, std::string& xml) override;
  void ResolveNotas(db::DataSet& notas) override;
  // The notes of a send authorised just now are mailed, silently.
  void EmailsAposAutorizacao(db::Query& selecao) override {
    if (verificaSelecaoReenviarEmail(selecao, true)) gerenciaReenvioemails(selecao, true);
  }

private:
  // A note without its authorised XML takes the engine's "-nfe.xml" file.
  void RestauraXmlNFe(double id_nota, const std::string& chave);
  bool Sessao_ArquivoNFeVazio(double id_nota);
};

// Creates a native manager owned by the library's application object and
// points F_eDoc_Nativo at it; the factory configures its engines.
TGerenciadorNativo CriaGerenciadorNativo();
