#pragma once
// The native document manager: the screen of U_eDoc_Frame reaching the tax
// authority through the fiscal engines in process (spdNFe, spdCTe, spdMDFe),
// which the factory configures from the settings files beside the host.
#include <memory>

#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDocImpressaoTela.h"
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
  // The connection to the document-manager service of the point-of-sale operations.
  TConexaoManagerEdoc Conexao;
  TConexaoManagerEdoc& ConexaoManager() override { return Conexao; }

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

  // --- official print of the ticked documents (U_eDoc_NativoImpressao.cpp) -------------
  // DANFE, DACTE and DAMDFE through the engines, NFS-e through the company's service.
  void btnImprimeClick(ui::Component* sender);
  void imprimeFacade();
  void btnPreviewClick(ui::Component* sender);
  void previewFacade();
  // The NF-e page's preview: the DANFE files merged and opened.
  void previewNFe();
  void BtnCertificadosClick(ui::Component* sender);
  edocimpressao::TImpressaoTela ImpressaoTela();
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

  // --- CT-e through spdCTe (U_eDoc_NativoCTe.cpp) ----------------------------------------
  // One CT-e at a time in the grid's order: checked, its text built, converted,
  // signed and sent; the authorised XML file stored; the reply applied.
  void EnviarLoteCTe(db::Query& selecao) override;
  // The authority's answer for the key, completed for the CT-e.
  TRetornoManager consultarCTe(const std::string& chave, double id_cte);
  void resolverCTe(double id_cte, const std::string& chave) override;
  void alterarModoCTe(const std::string& modo) override;
  void EventoCancelamentoCTe(double id_cte) override;
  void exportarXmlCTe(const std::string& chave, const std::string& pasta, db::Query& selecao) override;
  void gerenciaReenvioEmailsCte(db::Query& selecao, bool aposAutorizacao) override;
  // The DACTE and XML of one CT-e mailed to each "FA" address of its taker.
  void enviarEmailCTe(const std::string& chave, const std::string& numero, int empresa, const std::string& xml,
                      double idEntidade, const std::string& nome, bool reenvio);

  // --- MDF-e through spdMDFe (U_eDoc_NativoMDFe.cpp) --------------------------------------
  // One lot: each selected manifest, in the page's order, built, converted, signed and
  // sent on its own; its "-mdfe.xml" kept, its reply applied. The authorised ones mailed.
  void EnviarLoteMDFe(db::Query& selecao) override;
  TRetornoManager ConsultaMDFe(const std::string& chave, int id_mdfe) override;
  void ResolveMDFe(int id_mdfe, const std::string& chave) override;
  void CancelaMDFe(int id_mdfe, const std::string& justificativa) override;
  void EncerraMDFe(int id_mdfe) override;
  void EnviaEmailMDFe(const std::string& chave, int id_mdfe, int empresa, const std::string& numero,
                      const std::string& xml, bool verbose) override;
  std::string XmlMDFeExportacao(const std::string& /*chave*/, const std::string& xmlGuardado) override {
    return xmlGuardado;
  }
  void PdfMDFe(const std::string& chave, const std::string& xml, const std::string& arquivo) override;
  // "NORMAL" or "CONTINGENCIA" on spdMDFe, the reason group shown in contingency.
  void AlteraModoMDFe(const std::string& modo) override;

protected:
  void PreparaEntradaCTe(bool viagem) override;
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
