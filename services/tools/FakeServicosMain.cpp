// talvo-fake-servicos: the loopback stand-in of the integrations' outside
// services that scripts/demo starts: the ERP supplier's postal-code service,
// over HTTPS with a certificate made when it starts (its file is printed),
// knowing a few addresses of the demo's towns and one town the demo lacks (it requires no digest),
// the traceability service (/safetrace/LeitorCarnesWS), which accepts every send, and the
// reclassification webhook (/webhooks/reclassificacao), which answers "OK", and the
// card checkout API (/checkout/v1): its token, the payment link of the demo's order 19103,
// that link's authorised payment, the payment's void and the link's deletion, and the
// trip-monitoring services Trafegus (/trafegus) and Pathfind (/pathfind); the
// ApisulLog risk-management service (/apisul/ApisulLog.Integracao.SMP.svc, the demo token 48213), the
// Ravex REST API (/ravex, behind its OAuth2 login "maracaju"/"demo-ravex") of company 132, Ravex's
// route planner (/ravex-roteirizador) with company 134's route planned an hour before it started, and
// Ravex's SiviraFull trip service (/sivirafull/Service.asmx, company 133's login).
//   talvo-fake-servicos [--port N]   (0: any free port of the loopback)
// Serves until it is stopped (SIGTERM or SIGINT), then lists on standard
// output the SOAPAction of every request it received.
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/tests/FakeApisul.h"
#include "services/tests/FakeRavex.h"
#include "services/tests/FakeRavexRoteirizador.h"
#include "services/tests/FakeServicos.h"
#include "services/tests/FakeSiviraFull.h"

int main(int argc, char** argv) {
  int porta = 18098;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      porta = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "uso: talvo-fake-servicos [--port N]\n");
      return 2;
    }
  }
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // the server's threads inherit the mask
  try {
    services::testing::FakeServicos f(porta);
    f.ConheceEnderecosDemo();
    // The traceability service accepts every load list the demo sends.
    f.RespondeJson("/safetrace/LeitorCarnesWS",
                   {200, "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                         "<xmlResponse><return>Sucesso: XML recebido.</return></xmlResponse></soap:Body></soap:Envelope>"});
    // The reclassification webhook, once the demo's API is given this address.
    f.RespondeJson("/webhooks/reclassificacao", {200, "{\"status\":\"OK\",\"message\":\"Reclassificação recebida\"}"});
    // The card checkout API of the demo's card-paid order.
    f.RespondeCheckoutDemo("/checkout/v1");
    // The trip-monitoring services of the demo's companies 81 (Trafegus) and 82 (Pathfind).
    f.RespondeMonitoramentoDemo();
    // The risk-management service of company 131's load lists.
    services::testing::ServicoSMPFalso smp;
    smp.ExigeToken(48213);
    smp.Monta(f, "/apisul/ApisulLog.Integracao.SMP.svc");
    // The route planner of company 134 (mounted first: it leaves to the others what it does not know).
    services::testing::FakeRavexRoteirizador roteirizador(f, "/ravex-roteirizador", "", "");
    roteirizador.PlanejaDemo(std::time(nullptr));
    // The trip service of company 133's load lists (layout "R").
    services::testing::ServicoSiviraFullFalso sivira;
    sivira.ExigeLogin("riotaquari", "rioTaquari-132");
    sivira.Monta(f, "/sivirafull/Service.asmx");
    // The Ravex API of company 132's billed trips and master data.
    services::testing::FakeRavex ravex("maracaju", "demo-ravex");
    ravex.Monta(f, "/ravex");
    std::printf("Serviços de demonstração em %s (certificado %s)\n", f.Endereco().c_str(), f.Certificado().c_str());
    std::fflush(stdout);
    int sinal = 0;
    sigwait(&sinais, &sinal);
    for (const auto& r : f.Pedidos()) std::printf("%s\n", r.soapAction.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talvo-fake-servicos: %s\n", e.what());
    return 1;
  }
  return 0;
}
