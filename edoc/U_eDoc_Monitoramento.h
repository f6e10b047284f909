#pragma once
// What follows the NF-e of load lists on the manager's load-list page
// (U_eDoc_Monitoramento.cpp): the trip announcement to the trip-monitoring
// service and its withdrawal, the cattle-traceability send, the client's
// commitment term printed from a document template, and the load-list grid
// to a spreadsheet. The outside services and the template printing are
// neighbours reached by these contracts; each factory is empty until they
// are installed, and the actions then say the function is not available.
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The trip-monitoring service of the outside-service integrations. A status
// below 1 is a refusal, with the service's message. The service itself keeps
// the load list's monitoring state (ROMANEIO.STATUS_MONITORAMENTO, the send
// protocol PROTOCOLO_ENVIO_MONI).
class IMonitoramentoViagem {
public:
  struct Resultado {
    int status = 0;
    std::string mensagem;
    std::string xmlEnviado;
    std::string xmlRecebido;
  };
  virtual ~IMonitoramentoViagem() = default;
  // Announces the load list as a trip (kind 1) for the company.
  virtual Resultado EnviaViagemMonitoramento(int tipo, int romaneio, int empresa) = 0;
  // Withdraws the trip announced under the send protocol.
  virtual Resultado CancelaViagemMonitoramento(long long protocolo, int romaneio, const std::string& texto, int tipo,
                                               int empresa) = 0;
};

// The cattle-traceability service: sends the traceability data of the load
// list's orders (kind 1); errors are raised.
class IRastreabilidade {
public:
  virtual ~IRastreabilidade() = default;
  virtual std::string EnviaSafeTrace(int tipo, int romaneio, int empresa) = 0;
};

// The printing of a document template without its screen (the printed
// documents' TF_ImprimeDocumento.ImprimeDocumentoSemTela), as a preview:
// each parameter fills the template's parameter control of its name.
struct ParametroDocumento {
  std::string nome;
  std::string valor;  // a text parameter
};
class IImpressaoDocumento {
public:
  virtual ~IImpressaoDocumento() = default;
  virtual void ImprimeDocumentoSemTela(const std::vector<ParametroDocumento>& parametros, double idDocumento) = 0;
};

using FabricaMonitoramentoViagem = std::function<std::unique_ptr<IMonitoramentoViagem>()>;
using FabricaRastreabilidade = std::function<std::unique_ptr<IRastreabilidade>()>;
using FabricaImpressaoDocumento = std::function<std::unique_ptr<IImpressaoDocumento>()>;

// Empty in this version; tests put fakes in.
FabricaMonitoramentoViagem& FabricaMonitoramentoViagemEdoc();
FabricaRastreabilidade& FabricaRastreabilidadeEdoc();
FabricaImpressaoDocumento& FabricaImpressaoDocumentoEdoc();
