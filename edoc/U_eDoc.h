#pragma once
// The service document manager: the screen of U_eDoc_Frame reaching the tax
// authority through the document-manager web API. It also keeps the user's
// choice of printing through the service and its printer.
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDocCancelamentoComum.h"
#include "edoc/U_eDocImpressaoTela.h"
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
  TConexaoManagerEdoc& ConexaoManager() override { return Conexao; }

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

  // --- modes and status through the service (U_eDoc_ServicoModos.cpp) --------------------
  // The NF-e mode the box chose, asked of the service by its own name ("FSDA", "SVCAN", "SVCRS").
  void AlteraModoNFe(const std::string& modo) override;
  void AlteraModoMDFe(const std::string& modo) override { alterarModoMDFe(modo); }
  void alterarModoMDFe(const std::string& modo);
  // The answer without its first field, in the log.
  void validarModo(const std::string& retorno);
  void lerStatusServicoMDFe(const std::string& retorno);
  // At show: the service's operation mode into the mode list; a service out
  // of reach leaves the screen without process control and says so.
  void LeModoOperacaoServico();

  // --- sending NF-e through the service (U_eDoc_ServicoEnvio.cpp) ----------------------
  // The batch of the selection posted as "NumLote=", "Formato=tx2" and the
  // texts; its result queried by batch number and each line applied to the
  // note whose key it carries. Refused while the service numbers NF-e itself.
  void EnviarLoteNFe(db::Query& selecao, TRetornoManager& retorno) override;
  void EnviarNFeIndividual(const std::string& id_nota, const std::string& chave, TRetornoManager& retorno) override;
  void ConsultaNFeChave(const std::string& chave, TRetornoManager& retorno, double id_nota) override;
  void DescartaNFeManager(const std::string& chave) override;
  // The next batch number (TALVO_NFE.SQ_NUMERO_LOTE) as the text's first line; the number.
  std::string NumeroLoteManager(std::vector<std::string>& linhas);
  // A service line read into a result: protocol, key and its parts, code,
  // reason, state word as situation letter, e-mail, dates, number, series,
  // cancellation protocol, then the MDF-e closing or the distributed XML.
  void LeRetornoLinhaManager(const std::string& linha, TRetornoManager& retorno, double id_nota);
  // The line (or, `daConsulta`, the note read again by its key) completed and
  // corrected for the contingency mode named.
  void AjustaRetornoContingencia(double id_nota, const std::string& chave, TRetornoManager& resultado,
                                 bool daConsulta, const std::string& modo, const std::string& linha);

  // --- CT-e through the service (U_eDoc_ServicoCTe.cpp) -------------------------------------
  // Layouts before 4.00 as one batch (SQ_CTE_NUMERO_LOTE) read back by its
  // number; 4.00 one request per CT-e, each queried by its key. Refused while
  // the service numbers CT-e itself.
  void EnviarLoteCTe(db::Query& selecao) override;
  // The batch's first lines: "incluirenviCTe", "idLote=", "versao=", "salvarenviCTe"; the number.
  std::string MontaLoteCTeServico(std::vector<std::string>& linhas, const std::string& versao);
  // The service's text of one CT-e: the document text and "emaildestinatario=" with the taker's "FA" addresses.
  void EmailTomadorCTeServico(const TCTe& cte, std::vector<std::string>& linhas);
  TRetornoManager consultarCTe(const std::string& chave, double id_cte);
  void processarRetornoCTe(const TRetornoManager& r, bool resolvendo) override;
  void gravarXmlCTeServico(const TRetornoManager& r);
  void descartarCTeServico(const std::string& chave);
  void resolverCTe(double id_cte, const std::string& chave) override;
  void alterarModoCTe(const std::string& modo) override;
  void EventoCancelamentoCTe(double id_cte) override;
  void setarSituacaoCTeCancelado(const std::string& chave, const std::string& tipo, const std::string& dataCancelamento,
                                 const std::string& xml, double id_cte) override;
  void exportarXmlCTe(const std::string& chave, const std::string& pasta, db::Query& selecao) override;
  void gerenciaReenvioEmailsCte(db::Query& selecao, bool aposAutorizacao) override;
  // Whether an answer tells the authority's service is paused (108 or 109 with "PARALISADO"), logged in red.
  bool VerificaParalisacaoSefaz(const std::string& retorno);
  // The cancellation event of a query answer: without its first 9 characters, up to "</procEventoCTe>".
  static std::string buscarXmlCancelamentoCTe(const std::string& retorno);

  // --- official print and preview through the service (U_eDoc_ServicoImpressao.cpp) -------
  void btnImprimeClick(ui::Component* sender);
  void btnPreviewClick(ui::Component* sender);
  void BtnCertificadosClick(ui::Component* sender);
  void imprimeFacade();
  void previewFacade();
  // The NF-e preview: the service's DANFE files merged and opened, the rest for conference.
  void PreviewNFeServico();
  // The printer chosen on the screen when printing through the service ("" the default one).
  std::string ImpressoraDocumentos() const;
  // Tells the service whether the DANFE prints the taxable unit of the selection's items.
  void DefineImpressaoUnidadeTributada();
  edocimpressao::TImpressaoTela ImpressaoTela();

  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void CheckUtilizaImpressaoEdocClick(ui::Component* sender);
  void ComboBoxImpressorasChange(ui::Component* sender);

  // The cancellation dialog's answers (confirmacao 1 for "&OK", 0 for "&Sair").
  TDadosCancelamento DadosCancelamento;
  void dadosCancelamento(const std::string& justificativa, const std::string& motivo, int confirmacao,
                         double pedidoDestino, double recepcaoFisica, int imprime);
  TDadosCancelamento& Cancelamento() override { return DadosCancelamento; }

  // --- cancellation, resolve and discard through the service (U_eDoc_ServicoEventos.cpp) ---
  // The cancellation's answer: the message after its second field, the note read again by its key.
  TRetornoManager validaRetornoCancelamento(const std::string& retorno, const std::string& chave, double id_nota);
  // The cancellation document the service keeps; empty when it cannot be had.
  std::string ConsultaXmlCancelamentoDestinatario(const std::string& chave);
  // One note resolved at the service: a refused resolve forgets the note
  // there (not for an unknown note nor an expired certificate) and puts it back in typing.
  void ResolveNFeRetorno(double id_nota, const std::string& chave);

protected:
  void PreparaEntradaCTe(bool viagem) override;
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
  // The authorised note's XML: the line's own, else fetched by its key.
  void AposAutorizarNFe(const TRetornoManager& retorno) override;
  // The service's build of the text, with the printer chosen on the screen.
  void OpcoesTextoNFe(OpcoesTx2NFe& opcoes) override;
  TF_eDocCancelamentoComum* CriaDialogoCancelamento() override;
  TRetornoManager EventoCancelamentoNFe(double id_nota, const std::string& chave, std::string& xml) override;
  void ResolveNotas(db::DataSet& notas) override;
  void InutilizarFacadeCTe() override;
  std::string XmlNFeExportacao(const std::string& chave, double id_nota) override;

public:
  // The service mails the note (its PDF attached) to each "FA" address of the recipient.
  void EnviaEmailNFe(const std::string& chave, bool verbose, const std::string& xml, int empresa,
                     const std::string& nomeDestinatario, const std::string& numero, double idEntidade) override;

  // --- MDF-e through the service (U_eDoc_ServicoMDFe.cpp) ---------------------------------
  // The lot posted as one text ("mdfe/envia"), each key of the reply queried and applied.
  void EnviarLoteMDFe(db::Query& selecao) override;
  TRetornoManager ConsultaMDFe(const std::string& chave, int id_mdfe) override;
  void ResolveMDFe(int id_mdfe, const std::string& chave) override;
  void CancelaMDFe(int id_mdfe, const std::string& justificativa) override;
  void EncerraMDFe(int id_mdfe) override;
  void EnviaEmailMDFe(const std::string& chave, int id_mdfe, int empresa, const std::string& numero,
                      const std::string& xml, bool verbose) override;
  std::string XmlMDFeExportacao(const std::string& chave, const std::string& xmlGuardado) override;
  void PdfMDFe(const std::string& chave, const std::string& xml, const std::string& arquivo) override;
  // A result applied: its XML stored, then its letter (D with `desfazRejeicao`: typing and discarded).
  void atualizarSituacaoMDFe(const TRetornoManager& retorno, bool desfazRejeicao);
  // The authorised XML of the result (fetched when the line brought none); an error reply stores nothing.
  void gravarXmlMDFe(const TRetornoManager& retorno);
  // The cancellation event's XML the service keeps; empty when it cannot be had.
  std::string buscarXmlCancelamentoMDFe(const std::string& chave);
  void descartarMDFe(const std::string& chave);

  // --- NF-e of services by e-mail (U_eDoc_NFSeEmail.cpp) ----------------------------------
  // Each row of the list (CHAVE_ACESSO, ID_NOTA_FISCAL, NOME_DEST, NUMERO_DOCUMENTO,
  // ID_ENTIDADE_DEST) mailed with the buttons off; an error ends the loop and is raised.
  void gerenciaEnvioemailsNFSe(db::DataSet& notas);
  // One request "nfse/email" per billing address of the recipient; none: a red line.
  void enviarEmailNFSe(const std::string& chave, double id_nota, const std::string& nome, const std::string& numero,
                       double idEntidade);
  // --- the NFS-e page on the service screen (U_eDoc_ServicoNFSe.cpp) --------------------------
  // The status refreshed before a send or a resolve; the printer list's choice in the RPS text.
  void AntesOperacaoNFSe() override;
  std::string ImpressoraNFSe() override;

protected:
  std::string XmlCancelamentoNota(const std::string& chave) override {
    return ConsultaXmlCancelamentoDestinatario(chave);
  }

public:
  void gravaPreferenciasUsuario() override;
};

// Creates a service manager owned by the library's application object and
// points F_eDoc at it.
IImplementsEdoc* CriaGerenciadorServico();
