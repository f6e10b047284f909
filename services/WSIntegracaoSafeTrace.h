#pragma once
// The cattle-traceability send: for each order of a load list sold to a client
// of a participating group (same head-office CNPJ as a client with
// ATIVO_SAFE_TRACE 1) of a company with INTEGRA_SAFE_TRACE 1, the shipped
// boxes and the slaughter and farm data of the quarters deboned into them,
// written as XML, stored (TALVO_VEN.SAFETRACE, SAFETRACE_PEDIDO) and handed
// to the supplier's library (export envioXML), which talks to the service.
// A failure leaves the load list pending ('P') and queues one e-mail notice
// (TALVO.NOTIFICACAO) on a connection of its own. The service's password is
// never put in a message, a row or a statement's text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Connection;
class OwnConnection;
}

struct TLoteDesossaSafeTrace {
  std::string inter;
};

struct TCaixaSafeTrace {
  int codigoArquivo = 2;
  std::string numeroPedido;
  int64_t codigoProduto = 0;
  std::string nomeProduto;
  std::string pesoLiquidoProduto;
  std::string idCaixa;
  std::string dataDesossa;
  TLoteDesossaSafeTrace loteDesossa;
  std::string sifFrigorifico;
  std::string numeroNota;
  std::string palete;
  int64_t cnpjDestino = 0;
};

struct TEntradaSafeTrace {
  int codigoArquivo = 1;
  std::string numeroPedido;
  std::string dataAbate;
  std::string loteAbate;
  std::string sequencialAbateLote;
  std::string sexo;
  std::string idBanda;
  int qtdeDentes = 0;
  std::string acabamento;
  std::string pesoCarcacaQuente;
  std::string dataDesossa;
  std::string loteDesossa;
  std::string nomeQuarto;
  std::string sifFrigorifico;
  std::string razaosocialFrigorifico;
  int64_t cnpjFrigorifico = 0;
  std::string ufFrigorifico;
  std::string municipioFrigorifico;
  std::string nomePropriedade;
  std::string razaoSocialPropriedade;
  int64_t cnpjPropriedade = 0;
  std::string ufPropriedade;
  std::string nirfPropriedade;
  std::string municipioPropriedade;
  std::string latitudePropriedade;
  std::string longitudePropriedade;
  std::string CAR;
  std::string codPropriedade;
  std::string nfPropriedade;
  std::string GTA;
  std::string sifDesossa;
  std::string tipoProteina;  // not written: the order's protein type is the last entry's
};

struct TPedidoSafeTrace {
  std::string tipoProteina;
  std::string numeroPedido;
  std::string emailRetorno;
  std::string sifFrigorifico;
  std::string siglaWebService = "SAFETRACE";
  std::vector<TEntradaSafeTrace> entradas;
  std::vector<TCaixaSafeTrace> caixas;
};

struct TRomaneioSafeTrace {
  std::vector<TPedidoSafeTrace> pedidos;
};

// The XML texts: the declaration on the first line, then the load list's
// "pedidos" element or the order's "pedido" element on one line.
std::string GeraXmlTextoSafeTrace(const TRomaneioSafeTrace& romaneio);
std::string GeraXmlTextoSafeTrace(const TPedidoSafeTrace& pedido);

// The database a link named in TALVO.UNIDADE.DBLINK reaches: the deployment
// setting "link_<name>" (a database file; environment TALVO_LINK_<NAME>). Refuses a name that is not an
// identifier or that no setting maps, with the clerk's message.
std::string BaseDoLinkSafeTrace(const std::string& link);

class TIntegracaoSafeTrace {
public:
  // Works on the host's session (the shared database object).
  TIntegracaoSafeTrace();
  explicit TIntegracaoSafeTrace(db::Connection& sessao);
  ~TIntegracaoSafeTrace();

  // Sends the load list's traceability data; raises on failure (the load list
  // is then pending and a notice is queued). Does nothing for a company
  // without the integration.
  void EnviaSafeTrace(std::string& AXml, bool AGravar, int ACodigoEmpresa, int64_t ASequencialRomaneio);

  TRomaneioSafeTrace CriaRomaneioSafeTrace(int64_t pedido, int64_t romaneio);
  void MontaDadosSafeTrace(TRomaneioSafeTrace& romaneio, int64_t pedido, int64_t sequencialRomaneio);
  void GravaXmlSafeTrace(const TRomaneioSafeTrace& romaneio, int64_t sequencialRomaneio);
  // The stored XML of the order, sent; the replies joined with ", ".
  std::string EnviaXmlSafeTrace(const std::string& url, const std::string& usuario, const std::string& senha,
                                int64_t pedido, int64_t romaneio);
  // One call of the supplier's library (loaded from the host's folder for the
  // call, file name the deployment setting "bibliotecaSafeTrace").
  static std::string ChamaDllSafeTrace(const std::string& url, const std::string& xml, const std::string& usuario,
                                       const std::string& senha);
  void AtualizaEnvioSafeTrace(const std::string& situacao, int64_t romaneio);
  void AtualizaSituacaoSafeTrace(const std::string& situacao, int64_t romaneio);
  // Queues the failure notice on a connection of its own (committed apart
  // from the caller's work); a failure is shown, not raised.
  void NotificaFalhaSafeTrace(const std::string& destinatario, const std::string& resposta, int empresa,
                              int64_t idAutoTexto, int64_t romaneio);

  // The company the notice's connection takes (the session parameters' "DEFAULT COMPANY").
  int empresaPadrao = 1;

private:
  db::OwnConnection& Propria();
  db::Connection* sessao_;
  std::unique_ptr<db::OwnConnection> propria_;
};
