#pragma once
// The exchange of one billed load list with the freight platform (MultiCTe):
// the call frame every call goes through (service address, a transport per
// call carrying the API token, the request rewrite, request and reply kept,
// the integration log), the send of the load list's authorised invoices as
// loads (AdicionarCarga) with the protocols stored, the resolve (upload and
// tie of each invoice's XML, the load's CT-e and MDF-e fetched page by page
// and stored), the cancellation and its outcome, and the load's situation
// on the platform. The screen (TF_MultiCTe) shows what it writes through
// `exibirLog`; the operations work on the database given, statement by
// statement, as the screen does.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "freight/clients/WSCargas.h"
#include "platform/db/Database.h"
#include "platform/net/Soap.h"

namespace freight {

// Colours of the progress pane.
inline constexpr int kCorProgresso = 0;
inline constexpr int kCorSucesso = 0x8000;
inline constexpr int kCorErro = 255;

// The company's integration API as the send reads it.
struct DadosApiMultiCTe {
  double idIntegracaoApi = 0;
  double codigoFilial = 0;
  std::string nome, url, token;
};

// A failure of an operation: its text goes to the pane in red.
class ErroMultiCTe : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class MultiCTe {
public:
  MultiCTe(db::Database& base, double sequencialRomaneio);

  double SequencialRomaneio() const { return romaneio_; }
  // One line of the progress pane (text, colour).
  std::function<void(const std::string&, int)> exibirLog;
  // The authorities the platform's certificate is checked against (empty: the system's).
  std::string caFile;

  // The header's company and carrier, and the company's integration API.
  bool CarregaCabecalho();
  const DadosApiMultiCTe& DadosApi() const { return api_; }

  // Service address: the API's URL, "/", the service's file (0 cargo, 1 NF-e, 2 CT-e, 3 MDF-e).
  std::string UrlServico(int servico) const;
  // A new transport for one call: the token header, the request rewrite and
  // the capture of request and reply.
  std::shared_ptr<net::SoapClient> CriaTransporte();
  // The request as last sent and the reply as last received.
  const std::string& XMLRequest() const { return request_; }
  const std::string& XMLResponse() const { return response_; }
  void LimpaXMLResponse() { response_.clear(); }

  // One entry of the integration log (never fails: a failure shows in red).
  void GravaLogIntegracao(const std::string& recurso, const std::string& chave, bool pendente,
                          const std::string& mensagem, const std::string& identificador);
  // CTE_LOG_ERROS of the items of an order protocol (empty clears).
  void GravaLogErroMultiCTE(double protocoloPedido, const std::string& mensagem);

  // The send of the load list ("Envia"; a resend when `reenvio`). Reports in
  // the pane; never throws.
  void Envia(bool reenvio);
  // "Resolve": while a cancellation is pending only its outcome; else the
  // upload and tie of every authorised invoice not yet integrated, then the
  // load's CT-e and MDF-e. A failure ends this phase in red; the import of
  // the authorised CT-e (`importaCTes`) and the situation update run all the
  // same. Never throws.
  void Resolve();
  // Replaces the import of the resolve (tests); empty: ImportaCTes.
  std::function<void()> importaCTes;
  // The import of the authorised CT-e not yet recorded as received
  // documents (TALVO_FIS.MDE_CONSULTARETORNO): the configuration checks (a
  // gap ends the import, its text in the item's CTE_LOG_ERROS), then each
  // CT-e saved as a purchase invoice and its key recorded in one
  // transaction; a failure goes to CTE_LOG_ERROS and the next CT-e follows.
  void ImportaCTes();
  // The layout version of a CT-e document ("3.00", "4.00" …).
  static std::string RetornaVersaoXml(const std::string& xml);
  // One invoice's stored XML uploaded (UTF-16LE, no BOM); its token.
  std::string EnviaXmlNFe(double sequencialPedido, double idNotaFiscal);
  // The token tied to the platform's load and order; the item integrated.
  void IntegraNotaFiscal(double protocoloCarga, double protocoloPedido, const std::string& token,
                         double sequencialPedido);
  // The load's CT-e (XML and PDF) and MDF-e (PDF), every page, stored.
  void BuscaCTesCarga(double protocolo);
  void BuscaMDFesCarga(double protocolo);
  // The cancellation request with the reason typed and the session's user,
  // then its outcome.
  void SolicitaCancelamentoCarga(double protocolo, const std::string& motivo, const std::string& usuario);
  void ConsultaCancelamentoCarga(double protocolo);
  // Stores the platform's situation of the load; never fails.
  void AtualizaSituacaoCarga(double protocolo);
  // The protocol of the load list's live platform row (0 when none), and its
  // cancellation letter.
  double ProtocoloCarga();
  std::string SituacaoCancelamento();
  // Rows of the invoice grid (the CT-e fetch asks pages of that size).
  int QuantidadeNotas();

private:
  void ValidaConfiguracaoApi();
  void ValidaSituacaoNotas();
  void EnviaNota(const class NotaEnvio& nota, bool reenvio, bool fechar);
  void ImportaXmlMultiCTE(const class NotaEnvio& nota);
  void Log(const std::string& texto, int cor = kCorProgresso) {
    if (exibirLog) exibirLog(texto, cor);
  }
  std::string Mascara(std::string texto) const;

  db::Database& base_;
  double romaneio_;
  double empresa_ = 0;
  double transportadora_ = 0;
  DadosApiMultiCTe api_;
  std::string request_, response_;
};

// What the import hands the purchase-invoice forms for one CT-e.
struct DadosImportacaoCTe {
  double codigoEmpresa = 0;
  std::string ufEmpresa, chaveAcesso, especie = "CTE", xml;
  double dataEmissao = 0, dataEntrada = 0;  // dates
  std::string categoriaEntrada;              // the category's number as text
  // the current form only
  std::string conta;
  double objetoCusto = 0;
  std::string descricaoConta, descricaoObjetoCusto;
};

// The purchase-invoice screens the CT-e import drives without showing them:
// the list screen and the XML import forms, "V3" (the current one) or "V2"
// (the older one). Each raises its check's text instead of showing it.
class ImportacaoNotaEntrada {
public:
  virtual ~ImportacaoNotaEntrada() = default;
  // The first reading of the document by a form.
  virtual void Le(const std::string& formulario, const std::string& xml) = 0;
  // The purchase invoice saved through a form.
  virtual void Grava(const std::string& formulario, const DadosImportacaoCTe& dados) = 0;
};
// Grava's failure after the purchase invoice was saved: only its closing was refused, the invoice
// stays (open) and the text is the import's error.
class NotaImportadaComInconsistencias : public ErroMultiCTe {
public:
  using ErroMultiCTe::ErroMultiCTe;
};
// Opens them for one import (filled by the billing library with the purchase-invoice import).
using AberturaImportacaoNotaEntrada = std::function<std::unique_ptr<ImportacaoNotaEntrada>(db::Database&)>;
AberturaImportacaoNotaEntrada& AbreImportacaoNotaEntrada();

// The CT-e import's configuration of a company (its sales parameters, 0 when not set).
struct ParametroMultiCte {
  double categoria = 0, categoriaComplementar = 0, conta = 0, objetoCusto = 0, possuiCentroCusto = 0;
  std::string descricaoConta, descricaoObjetoCusto, numeroConta;
};
ParametroMultiCte LeParametroMultiCte(db::Database& base, double empresa);
// The configuration gap that stops the import of a CT-e issued on `emissao` (a complementary
// CT-e takes its own category), or none; `p` is read on the way.
std::optional<std::string> FaltaConfiguracao(db::Database& base, double empresa, const db::Value& emissao,
                                             ParametroMultiCte& p, bool complementar = false);

// Name of the platform's load situation as stored (SITUACAO_CARGA_MULTICTE).
std::string NomeSituacaoCarga(clients::WSCargas::SituacaoCarga s);
// The letters stored for the platform's CT-e situation (CTE_SITUACAO) and
// MDF-e status (MDFE_SITUACAO).
std::string RetornaSituacaoCTe(clients::Enumeradores::SituacaoCTeSefaz s);
std::string RetornaSituacaoMDFe(clients::Enumeradores::StatusMDFe s);
// A text as the platform reads an NF-e file: its UTF-16LE code units, no BOM.
std::string Utf16LE(const std::string& utf8);

}  // namespace freight
