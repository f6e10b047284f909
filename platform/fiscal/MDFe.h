#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/fiscal/NFe.h"

namespace fiscal {

class Certificate;

struct MDFeDamdfeSettings {
  std::string LogotipoEmitente;
};

// The MDF-e component of the document managers: converts the manifest's document text to
// MDF-e 3.00 XML, signs it with the company's certificate and talks to the MDF-e services
// (all served by the SVRS) named in mdfeConfig.ini. Replies are the authority's XML:
// retMDFe (synchronous reception), retConsSitMDFe, retEventoMDFe, retConsStatServMDFe.
// Files left in DiretorioXmlDestinatario: <key>-mdfe.xml (mdfeProc of an authorised
// manifest; the signed MDFe of one registered in contingency) and <key>-caneve.xml
// (procEventoMDFe of a registered cancellation).
//
// In contingency (moContingencia) nothing is transmitted: EnviarMDFeSincrono keeps the
// signed manifest, which must carry tpEmis 2, and answers locally with status 999 and a
// reason holding "REGISTRADA"; StatusDoServicoMDFe answers for the off-line contingency
// without a request. The manifest goes to the authority later, in normal mode.
class MDFe {
 public:
  enum ModoOperacao { moNormal, moContingencia };

  MDFe();
  ~MDFe();
  MDFe(const MDFe&) = delete;
  MDFe& operator=(const MDFe&) = delete;

  // --- set-up ---------------------------------------------------------------------
  // Reads mdfeConfig.ini (QSettings ini format, see mdfeConfig.example.ini). Throws
  // FiscalError when it cannot be read.
  void LoadConfig(const std::string& iniFile);
  bool AtualizarArquivoServidores = false;  // kept for the callers' set-up

  std::string CNPJ() const { return cnpj_; }
  void setCNPJ(const std::string& v) { cnpj_ = v; }
  std::string UF() const { return uf_; }
  void setUF(const std::string& v) { uf_ = v; }
  std::string CaminhoCertificado() const { return certPath_; }
  void setCaminhoCertificado(const std::string& v);
  // Write-only: the password is never handed back, logged nor shown.
  void setSenhaCertificado(const std::string& v);
  int Ambiente() const { return ambiente_; }  // 1 production, 2 homologation (as tpAmb)
  void setAmbiente(int v) { ambiente_ = v; }
  ModoOperacao modoOperacao() const { return modo_; }
  void setModoOperacao(ModoOperacao m) { modo_ = m; }

  std::string DiretorioLog() const { return logDir_; }
  void setDiretorioLog(const std::string& v) { logDir_ = v; }
  std::string GetDiretorioXmlDestinatario() const { return xmlDestDir_; }
  void setDiretorioXmlDestinatario(const std::string& v) { xmlDestDir_ = v; }
  void setCaminhoCA(const std::string& v) { caFile_ = v; }
  // Address of a service ("MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento",
  // "MDFeStatusServico") in an environment.
  void setEnderecoServico(int ambiente, const std::string& servico, const std::string& url);
  std::string EnderecoServico(const std::string& servico) const;
  std::string UrlQRCode() const { return qrCodeUrl_; }

  MDFeDamdfeSettings DAMDFESettings;
  NFeEmailSettings EmailSettings;

  // Expiry of the configured certificate, "dd/mm/yyyy hh:mm:ss" (UTC).
  std::string VencimentoCertificado();

  // --- documents ------------------------------------------------------------------
  // The manifest's text (TX2) as an unsigned <MDFe>, checked against the layout's
  // structure (MDFeConverter.h). Throws FiscalError naming the key and line at fault.
  std::string ConverterTx2ParaXml(const std::string& tx2);
  // Signs the infMDFe of the manifest; one issued in contingency (tpEmis 2) gets the
  // signature of its key in the QR code first. The structure is checked again.
  std::string AssinarMDFe(const std::string& xml);

  // --- services -------------------------------------------------------------------
  // Sends one signed manifest (gzip, base64) and returns retMDFe; an authorised one is
  // written as <key>-mdfe.xml. In contingency: see the class comment.
  std::string EnviarMDFeSincrono(const std::string& xmlAssinado);
  std::string ConsultarMDFe(const std::string& chave);
  // aDataHoraEvento "yyyy-mm-ddThh:mm:ss", with or without its offset; aFusoHorario
  // ("-03:00") is added when it has none. aSequenciaEvento "1".
  std::string CancelarMDFe(const std::string& aChave, const std::string& aProtocolo,
                           const std::string& aJustificativa, const std::string& aDataHoraEvento,
                           const std::string& aSequenciaEvento, const std::string& aFusoHorario);
  // Closing (encerramento) at the given date ("yyyy-mm-dd"), state code and town code.
  // aEncerradoPorTerceiro "1" when the closing is made by another party; empty otherwise.
  std::string EncerrarMDFe(const std::string& aChave, const std::string& aProtocolo,
                           const std::string& aDataHoraEvento, const std::string& aSequenciaEvento,
                           const std::string& aDataEncerramento, const std::string& aCodigoUF,
                           const std::string& aCodigoMunicipio, const std::string& aFusoHorario,
                           const std::string& aEncerradoPorTerceiro);
  std::string StatusDoServicoMDFe();

  // --- DAMDFE and mail --------------------------------------------------------------
  // The DAMDFE of the manifest in aXml (mdfeProc, or the MDFe of a contingency issue;
  // a procEventoMDFe of its cancellation beside it marks it cancelled): ExportarMDFe
  // writes it as PDF (aFormato 1) to aArquivoPdf; ImprimirMDFe prints it on aImpressora
  // (empty: the default printer). The template argument is not read.
  void ExportarMDFe(const std::string& aXml, const std::string& aArquivoRtm,
                    const std::string& aArquivoPdf, int aFormato);
  void ImprimirMDFe(const std::string& aXml, const std::string& aArquivoRtm,
                    const std::string& aImpressora = {});
  // Mails the XML and PDF to aDestinatario (several separated by "," or ";") with
  // EmailSettings (its recipient list is not used here).
  void EnviaEmailXMLMDFe(const std::string& aArquivoXml, const std::string& aArquivoPdf,
                         const std::string& aDestinatario);

 private:
  std::string call(const std::string& servico, const std::string& message, bool compress);
  const Certificate& certificate();
  std::string signKey(const std::string& chave);
  std::string evento(const std::string& chave, const std::string& tpEvento,
                     const std::string& seq, const std::string& dataHora,
                     const std::string& detalhe);
  std::string contingencyReply(const std::string& chave, const std::string& mdfeXml);
  std::string dataHoraAtual() const;

  std::string cnpj_, uf_, certPath_, certPassword_;
  int ambiente_ = 2;
  ModoOperacao modo_ = moNormal;
  std::string logDir_, xmlDestDir_, caFile_;
  std::string verAplic_ = "TALVO-MDFE-1.0";
  std::string qrCodeUrl_ = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode";
  long timeoutSeconds_ = 60;
  std::map<std::string, std::string> enderecos_;  // "amb|service" -> url
  std::unique_ptr<Certificate> cert_;
};

}  // namespace fiscal
