#pragma once
// The service document manager: the screen of U_eDoc_Frame reaching the tax
// authority through the document-manager web API. It also keeps the user's
// choice of printing through the service and its printer.
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDocCancelamentoComum.h"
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

  // --- modes and status through the service (U_eDoc_ServicoModos.cpp) --------------------
  // The NF-e mode the box chose, asked of the service by its own name ("FSDA", "SVCAN", "SVCRS").
  void AlteraModoNFe(const std::string& modo) override;
  void AlteraModoMDFe(const std::string& modo) override { alterarModoMDFe(modo); }
  void alterarModoMDFe(const std::string& modo);
  // The answer without its first field, in the log.
  void validarModo(const std::string& retorno);
  void lerStatusServicoMDFe(const std::string& retorno);
  // The manager's public operations for the points of sale and the NF-e parameters.
  void SetarModoManagerNFCe(const std::string& codigo);
  void AlterarModoNFeParametros(const std::string& modo);
  std::string ConsultaFormaEmissaoNFCE();
  std::string ConsultaFormaEmissaoNFE();
  std::string ConsultarStatusNFeParametros();
  // The emission type of the company's active terminals (date 0 clears it), and its log
  // for each online terminal; the values bound, the log's key from its sequence.
  void AtualizarTipoEmissaoPDVs(const std::string& tipoEmissao, TTipoConexao conexao, db::TDateTime dataContingencia,
                                const std::string& motivo, int empresa);
  void InserirLogTipoEmissao(const std::string& motivo, const std::string& usuario, TTipoConexao conexao,
                             const std::string& formaContingencia, int empresa, double idUsuario,
                             const std::string& tipoEmissao, double pdv);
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

  // --- NF-e of services by e-mail (U_eDoc_NFSeEmail.cpp) ----------------------------------
  // Each row of the list (CHAVE_ACESSO, ID_NOTA_FISCAL, NOME_DEST, NUMERO_DOCUMENTO,
  // ID_ENTIDADE_DEST) mailed with the buttons off; an error ends the loop and is raised.
  void gerenciaEnvioemailsNFSe(db::DataSet& notas);
  // One request "nfse/email" per billing address of the recipient; none: a red line.
  void enviarEmailNFSe(const std::string& chave, double id_nota, const std::string& nome, const std::string& numero,
                       double idEntidade);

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
