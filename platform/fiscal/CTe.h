#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fiscal/NFe.h"

namespace fiscal {

class Certificate;

struct CTeDacteSettings {
  std::string LogotipoEmitente;
};

// The CT-e component of the document managers, beside the NF-e one: converts CT-e
// document texts (layouts 2.00, 3.00, 4.00) to XML, checks their structure, signs with the
// company's certificate and talks to the tax authority's CT-e services named in
// cteConfig.ini (synchronous reception with the message gzip-compressed, query, events,
// status). Replies are the authority's XML (retCTe, retConsSitCTe, retEventoCTe,
// retConsStatServCte). Files left in DiretorioXmlTomadorServico: <key>-cte.xml (cteProc of
// an authorised CT-e; the signed CTe of one issued in FS-DA or EPEC contingency) and
// <key>-caneve.xml (procEventoCTe of a registered cancellation).
class CTe {
 public:
  // The component's operating modes: normal, paper security form (FS-DA), the two
  // contingency authorities, prior registration (EPEC) and the special regime (NFF).
  enum ModoOperacao { moNormal, moFSDA, moSVCRS, moSVCSP, moEPEC, moNFF };

  CTe();
  ~CTe();
  CTe(const CTe&) = delete;
  CTe& operator=(const CTe&) = delete;

  // --- set-up ---------------------------------------------------------------------
  // Reads cteConfig.ini (QSettings ini format). Throws FiscalError when it cannot be read.
  void LoadConfig(const std::string& iniFile);
  bool AtualizarArquivoServidores = false;  // kept for the callers; nothing is downloaded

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
  std::string DiretorioXmlTomadorServico() const { return xmlDir_; }
  void setDiretorioXmlTomadorServico(const std::string& v) { xmlDir_ = v; }
  std::string DiretorioLog() const { return logDir_; }
  void setDiretorioLog(const std::string& v) { logDir_ = v; }
  void setCaminhoCA(const std::string& v) { caFile_ = v; }
  // Service address of one authority ("SP", "SVRS", "SVCSP", "SVCRS"), environment and
  // service ("CTeRecepcaoSincV4", "CTeConsultaV4", "CTeRecepcaoEventoV4",
  // "CTeStatusServicoV4").
  void setEnderecoServico(const std::string& autorizador, int ambiente, const std::string& servico,
                          const std::string& url);
  std::string EnderecoServico(const std::string& servico) const;

  CTeDacteSettings DacteSettings;
  NFeEmailSettings EmailSettings;

  // Expiry of the configured certificate, "dd/mm/yyyy hh:mm:ss" (UTC).
  std::string VencimentoCertificado();

  // --- documents ------------------------------------------------------------------
  // The text (opening "Formato=tx2") as CT-e XML, unsigned, structure checked.
  std::string GerarXMLporTX2(const std::string& tx2);
  const std::vector<std::string>& ChavesDoUltimoTexto() const { return lastKeys_; }
  // Checks the structure again and signs every infCte; the emission type must be the one
  // of the operating mode (FS-DA 5, EPEC 4, SVC-RS 7, SVC-SP 8).
  std::string AssinarCT(const std::string& xml);

  // --- services -------------------------------------------------------------------
  // Sends one signed CT-e and returns retCTe. In FS-DA nothing is sent: the reply is local,
  // status 999 "... REGISTRADA ..."; in EPEC the prior registration goes to the
  // contingency authority and the reply is status 124 "EPEC RECEBIDO ...".
  std::string EnviarCTSincrono(const std::string& xml);
  std::string ConsultarCT(const std::string& chave);
  // The taker's disagreement with the service (event 610110, "Prestação do Serviço em
  // Desacordo") on a CT-e addressed to the company; the observation is 15 to 255 characters.
  // Returns retEventoCTe.
  std::string RegistrarDesacordo(const std::string& aChave, const std::string& aObservacao);
  std::string CancelarCTEvento(const std::string& aChave, const std::string& aProtocolo,
                               const std::string& aSequencia, const std::string& aDataHoraEvento,
                               const std::string& aJustificativa);
  std::string StatusDoServico();

  // --- DACTE and mail --------------------------------------------------------------
  // The template argument is not read: the DACTE is painted by our own layout.
  void ExportarDACTEParaPDF(const std::string& aXML, const std::string& aArquivoRtm,
                            const std::string& aFileName, int aFormataExportacao = 1);
  void ImprimirDACTE(const std::string& aXML, const std::string& aArquivoRtm,
                     const std::string& aImpressora = {});
  // Mails the CT-e's XML and PDF with EmailSettings; returns the answer shown to the user.
  std::string EnviarConhecimentoTomadorAnexos(const std::string& arquivoXml,
                                             const std::string& arquivoPdf);

 private:
  std::string call(const std::string& servico, const std::string& autorizador,
                   const std::string& message, bool compress);
  std::string autorizador(bool contingencia) const;
  const Certificate& certificate();
  std::string dataHoraAtual() const;
  void checkStructure(const std::string& xml, bool signedDoc) const;
  std::string registrarEPEC(const std::string& chave, const std::string& cteXml);
  std::string localReply(const std::string& chave, const std::string& cStat,
                         const std::string& xMotivo, const std::string& nProt) const;
  void writeXml(const std::string& name, const std::string& xml) const;

  std::string cnpj_, uf_, certPath_, certPassword_;
  int ambiente_ = 2;
  ModoOperacao modo_ = moNormal;
  std::string xmlDir_, logDir_, caFile_, qrCodeUrl_;
  std::string verAplic_ = "TALVO-CTE-1.0";
  long timeoutSeconds_ = 60;
  std::map<std::string, std::string> autorizadores_;  // UF -> authority
  std::map<std::string, std::string> enderecos_;      // "AUTH|amb|service" -> url
  std::unique_ptr<Certificate> cert_;
  std::vector<std::string> lastKeys_;
};

}  // namespace fiscal
