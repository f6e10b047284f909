#pragma once
// The ApisulLog risk-management requests of the trip-monitoring form
// (TF_IntegracaoMonitoramentoViagens, layout "A"): insert, search and cancel of
// the SMP of one load list. The form authenticates (the registry's API
// ID_API_APISUL with its resource "SMP"), then hands the request a context
// through which it reads the load list, writes its progress lines to the
// form's log, puts the captured request text into the form's hidden memo and
// writes its integration-log rows through the form's writer. The form holds
// the factory slot; the product fills it (frame/billingpatch.cpp), and while it
// is empty layout "A" says the function is not available.
#include <functional>
#include <memory>
#include <string>

namespace db {
class Connection;
}

// Colours of the progress lines (the form's log, TColor values: 0x00BBGGRR).
inline constexpr int kCorMonitoramentoPreto = 0;
inline constexpr int kCorMonitoramentoVermelho = 255;
inline constexpr int kCorMonitoramentoVerde = 32768;
inline constexpr int kCorMonitoramentoAzul = 0xFF0000;
// The system highlight colour of notices (drawn as the palette's highlight).
inline constexpr int kCorMonitoramentoDestaque = static_cast<int>(0x8000000D);

struct ContextoApisul {
  db::Connection* banco = nullptr;  // the host's session: queries and load-list updates
  int codigoEmpresa = 0;            // vCodigoEmpresa
  double sequencialRomaneio = 0;    // vSequencialRomaneio
  // From the form's integration query on the API and its resource "SMP".
  std::string token;              // TOKEN of the API row, trimmed ("" when null: sent as 0)
  std::string url;                // the endpoint: the API's URL (one trailing "/" stripped) + the resource's path
  double idIntegracaoApi = 0;     // id_integracao_api
  std::string nomeRecurso;        // nome_recurso ("SMP")
  std::string caFile;             // authorities the endpoint's certificate is checked against (empty: the system's)
  int tempoLimiteMs = 30000;

  // A progress line in the form's log (colours above).
  std::function<void(const std::string& texto, int cor)> exibirLog;
  // The whole text of the form's log at this moment (the "returned text" of the log rows).
  std::function<std::string()> textoLog;
  // The text of an outgoing request (the insert's), put into the hidden memo mmRequest.
  std::function<void(const std::string& requisicao)> capturaRequisicao;
  // One integration-log row through the form's writer (GravaLogIntegracao): kind
  // inclusion, key the load-list number; status 200 done, 400 client-side
  // pending, 500 server-side pending.
  std::function<void(const std::string& prefixo, long status, const std::string& enviado, const std::string& retorno)>
      gravaLog;
};

struct ResultadoApisul {
  bool sucesso = false;          // the service accepted the request (TransacaoOk and, for a cancel, SMPCancelada)
  std::string identidade;        // "num/ano" of the SMP after the request ("" when the load list has none)
  std::string mensagem;          // the failure's text when the call itself failed ("" otherwise)
};

class IMonitoramentoApisul {
public:
  virtual ~IMonitoramentoApisul() = default;
  virtual ResultadoApisul InsereSMP(ContextoApisul& contexto) = 0;    // "Envia Apisul"
  virtual ResultadoApisul ConsultaSMP(ContextoApisul& contexto) = 0;  // "Busca Apisul"
  virtual ResultadoApisul CancelaSMP(ContextoApisul& contexto) = 0;   // "Cancela Apisul"
};

using FabricaMonitoramentoApisul = std::function<std::unique_ptr<IMonitoramentoApisul>()>;
inline FabricaMonitoramentoApisul& FabricaMonitoramentoApisulForm() {
  static FabricaMonitoramentoApisul fabrica;
  return fabrica;
}
