#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fiscal {

class Certificate;

// Operating modes of the NF-e component: the state's own authority, the two national
// contingency authorities, or prior registration of the document (EPEC).
enum ModoOperacao { moNormal, moSVCAN, moSVCRS, moEPEC };

// Kinds accepted by ConverterLoteParaXml (the document text is the only one we read).
enum LayoutKind { lkTXTDataSet };
enum SchemaVersion { pl_009 };

// Mail settings used by EnviarNotaDestinatarioAnexos.
struct NFeEmailSettings {
  std::string ServidorSmtp;
  int Porta = 587;
  std::string EmailRemetente;
  std::string Usuario;
  std::string Senha;
  std::string EmailDestinatario;  // several addresses separated by "," or ";"
  std::string CC;
  std::string CCo;
  std::string Assunto;
  std::string Mensagem;
};

struct NFeDanfeSettings {
  std::string LogotipoEmitente;
};

// The NF-e component of the document managers: converts document texts to NF-e XML,
// signs with the company's certificate and talks to the tax authority's services named
// in nfeConfig.ini. Replies are returned as the tax authority's XML (retEnviNFe,
// retConsReciNFe, retConsSitNFe, retEnvEvento, retInutNFe, retConsStatServ). Files left
// in DiretorioXmlDestinatario: <key>-nfe.xml (nfeProc of an authorised note) and
// <key>-caneve.xml (procEventoNFe of a registered cancellation).
class NFe {
 public:
  NFe();
  ~NFe();
  NFe(const NFe&) = delete;
  NFe& operator=(const NFe&) = delete;

  // --- set-up ---------------------------------------------------------------------
  // Reads nfeConfig.ini (QSettings ini format). Throws FiscalError when it cannot be read.
  void LoadConfig(const std::string& iniFile);
  // Kept for the callers' set-up; the server list is never downloaded.
  bool AtualizarArquivoServidores = false;

  std::string CNPJ() const { return cnpj_; }
  void setCNPJ(const std::string& v) { cnpj_ = v; }
  std::string UF() const { return uf_; }
  void setUF(const std::string& v) { uf_ = v; }
  std::string CaminhoCertificado() const { return certPath_; }
  void setCaminhoCertificado(const std::string& v);
  // Write-only: the password is never handed back nor shown.
  void setSenhaCertificado(const std::string& v);
  int Ambiente() const { return ambiente_; }  // 1 production, 2 test
  void setAmbiente(int v) { ambiente_ = v; }
  ModoOperacao modoOperacao() const { return modo_; }
  void setModoOperacao(ModoOperacao m) { modo_ = m; }

  std::string DiretorioEsquemas() const { return schemaDir_; }
  void setDiretorioEsquemas(const std::string& v) { schemaDir_ = v; }
  std::string DiretorioTemplates() const { return templatesDir_; }
  void setDiretorioTemplates(const std::string& v) { templatesDir_ = v; }
  std::string DiretorioLog() const { return logDir_; }
  void setDiretorioLog(const std::string& v) { logDir_ = v; }
  std::string GetDiretorioXmlDestinatario() const { return xmlDestDir_; }
  void setDiretorioXmlDestinatario(const std::string& v) { xmlDestDir_ = v; }
  // CA bundle that signs the authority's TLS certificates; empty: the system's.
  void setCaminhoCA(const std::string& v) { caFile_ = v; }
  // Service address of one authority ("SP", "SVRS", "SVCAN", "SVCRS", "AN"), environment
  // and service ("NFeAutorizacao4" ...), as nfeConfig.ini gives them.
  void setEnderecoServico(const std::string& autorizador, int ambiente, const std::string& servico,
                          const std::string& url);
  std::string EnderecoServico(const std::string& servico, const std::string& uf) const;

  NFeDanfeSettings DanfeSettings;
  NFeEmailSettings EmailSettings;

  // Expiry of the configured certificate, "dd/mm/yyyy hh:mm:ss" (UTC).
  std::string VencimentoCertificado();

  // --- documents ------------------------------------------------------------------
  // The batch text (one or more INCLUIR...SALVAR documents) as NF-e XML: the documents'
  // <NFe> elements one after the other, unsigned, each validated against the schema.
  std::string ConverterLoteParaXml(const std::string& lote, LayoutKind tipo = lkTXTDataSet,
                                   SchemaVersion versao = pl_009, bool exportar = false);
  // Access keys and converter-only lines of the last conversion, in batch order.
  const std::vector<std::string>& ChavesDoUltimoLote() const { return lastKeys_; }
  std::vector<std::pair<std::string, std::string>> LinhasConversorDoUltimoLote() const {
    return lastExtras_;
  }
  // Signs every infNFe in the XML with the configured certificate.
  std::string AssinarNota(const std::string& xml);

  // --- services -------------------------------------------------------------------
  // In moEPEC (unless the batch text asked "ignorarmodo=true") the notes are not sent:
  // each is registered as an EPEC event at the national environment instead, and the
  // reply has the form of a received batch with a local receipt; ConsultarRecibo of that
  // receipt answers, per note, status 124 "EPEC recebido ..." with the event's protocol
  // (or the event's own refusal status and reason).
  std::string EnviarNF(const std::string& numeroLote, const std::string& xml,
                       bool compactado = false);
  std::string ConsultarRecibo(const std::string& recibo);
  std::string ConsultarNF(const std::string& chave);
  std::string CancelarNFeEvento(const std::string& aNotaID, const std::string& aNumProtocolo,
                                const std::string& aJustificativa,
                                const std::string& aDataHoraEvento, int aSequenciaEvento,
                                const std::string& aFusoHorario, const std::string& aIdLote);
  // The recipient's event on a note addressed to the company, registered at the national
  // environment: 210200 confirmation, 210210 awareness, 210220 unknown operation, 210240
  // operation not carried out. The justification goes only with 210220 and 210240 and is
  // then 15 to 255 characters (required for 210240). Returns retEnvEvento.
  std::string ManifestarDestinatario(const std::string& aChave, const std::string& aTpEvento,
                                     const std::string& aJustificativa, int aSequenciaEvento = 1);
  std::string InutilizarNF(const std::string& aNotaID, const std::string& aAno,
                           const std::string& aCNPJCPF, const std::string& aModelo,
                           const std::string& aSerie, const std::string& aNFIni,
                           const std::string& aNFFin, const std::string& aJustificativa);
  std::string StatusDoServico();
  // Taxpayer registry query (ConsCad 2.00, service CadConsultaCadastro4) at the authority
  // of the state aUF: aTipoDocumento "CNPJ", "CPF" or "IE". Returns retConsCad (Cadastro.cpp).
  std::string ConsultarCadastro(const std::string& aDocumento, const std::string& aTipoDocumento,
                                const std::string& aUF);

  // --- mail -----------------------------------------------------------------------
  // Mails the note's PDF and XML (and any further files) with EmailSettings.
  void EnviarNotaDestinatarioAnexos(const std::string& arquivoPdf, const std::string& arquivoXml,
                                    const std::vector<std::string>& outrosAnexos = {});

  // --- DANFE ----------------------------------------------------------------------
  // The DANFE (portrait) of the notes in aLoteNotas (nfeProc, or the NFe of a note issued in
  // contingency) with the logo of DanfeSettings: ExportarDanfe writes it as PDF (aFormato 1)
  // to aExportarParaArquivo, ImprimirDanfe prints it on aImpressora (empty: the default
  // printer). Refusals (no note, no authorisation, unknown printer) throw FiscalError.
  void ExportarDanfe(const std::string& aNumLote, const std::string& aLoteNotas,
                     const std::string& aArquivoModelo, int aFormato,
                     const std::string& aExportarParaArquivo, bool aCnpjDeTerceiro = false);
  void ImprimirDanfe(const std::string& aNumLote, const std::string& aLoteNotas,
                     const std::string& aArquivoModelo, const std::string& aImpressora = {});

 private:
  std::string call(const std::string& servico, const std::string& uf, const std::string& message,
                   const char* schemaFile);
  const Certificate& certificate();
  std::string autorizador(const std::string& uf, const std::string& servico) const;
  void rememberSent(const std::string& chave, const std::string& nfeXml);
  std::string sentNFe(const std::string& chave) const;
  void writeNFeProc(const std::string& chave, const std::string& protNFeXml);
  std::string registrarEPEC(const std::vector<std::pair<std::string, std::string>>& notas);
  std::string dataHoraAtual() const;

  std::string cnpj_, uf_, certPath_, certPassword_;
  int ambiente_ = 2;
  ModoOperacao modo_ = moNormal;
  std::string schemaDir_, templatesDir_, logDir_, xmlDestDir_, caFile_;
  std::string verAplic_ = "TALVO-NFE-1.0";
  long timeoutSeconds_ = 60;
  std::map<std::string, std::string> autorizadores_;  // UF -> authority
  std::map<std::string, std::string> enderecos_;      // "AUTH|amb|service" -> url
  std::unique_ptr<Certificate> cert_;
  std::map<std::string, std::string> sent_;  // key -> signed <NFe>
  std::map<std::string, std::string> epecReceipts_;  // local receipt -> protNFe elements
  long long epecSequence_ = 0;
  std::vector<std::string> lastKeys_;
  std::vector<std::pair<std::string, std::string>> lastExtras_;
  bool ignorarModo_ = false;
};

// IBGE code of a state ("SP" -> "35"); empty when unknown.
std::string codigoUF(const std::string& uf);
std::string siglaUF(const std::string& codigo);

}  // namespace fiscal
