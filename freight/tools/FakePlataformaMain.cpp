// talvo-fake-plataforma: the loopback stand-in of the freight platform's
// cargo service that scripts/demo starts for the demo's integration row
// (TALVO_MAT.INTEGRACAO_API 1, "MultiCTe"): HTTPS with a certificate made
// when it starts (its file is printed), answering FecharCarga,
// BuscarReciboValePedagio, AdicionarCarga (accepted: load protocol 90001,
// order protocol 90002), BuscarSituacaoCarga (awaiting its invoices), and
// SolicitarCancelamentoDaCarga and ConsultarDetalhesCancelamentoDaCarga (taken,
// then cancelled) of any load; of the NF-e and CT-e services, the upload of
// NF-e files (a token each), their tie to load 90001 / order 90002 and that
// load's three CT-e with XML and a small PDF (BuscarCTesPorCarga, by pages);
// of the MDF-e service, that load's two MDF-e with their PDF
// (BuscarMDFesPorCarga) and a reply of code 200 to its other operations;
// other operations get a SOAP fault.
//   talvo-fake-plataforma [--port N]
// Serves until it is stopped (SIGTERM or SIGINT), then lists on standard
// output the SOAPAction of every request it received.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "freight/tests/FakePlataforma.h"
#include "freight/tests/PlataformaDocumentos.h"
#include "freight/tests/RespostasCargas.h"

int main(int argc, char** argv) {
  int porta = 18097;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      porta = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "uso: talvo-fake-plataforma [--port N]\n");
      return 2;
    }
  }
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // the server's threads inherit the mask
  try {
    using freight::testing::FakePlataforma;
    FakePlataforma f(porta);
    f.Responde("http://tempuri.org/ICargas/FecharCarga",
               {.body = FakePlataforma::Envelope("FecharCarga",
                                                 "<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>30/12/2026 "
                                                 "10:00:00</a:DataRetorno><a:Mensagem>Carga fechada com sucesso."
                                                 "</a:Mensagem><a:Objeto>true</a:Objeto><a:Status>true</a:Status>")});
    // A one-page receipt ("%PDF-1.4 … Recibo de vale-pedágio"), base64 as the platform sends it.
    f.Responde("http://tempuri.org/ICargas/BuscarReciboValePedagio",
               {.body = FakePlataforma::Envelope(
                    "BuscarReciboValePedagio",
                    "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Recibo encontrado.</a:Mensagem>"
                    "<a:Objeto>JVBERi0xLjQKJSBSZWNpYm8gZGUgdmFsZS1wZWTDoWdpbwolJUVPRgo=</a:Objeto>"
                    "<a:Status>true</a:Status>")});
    namespace rp = freight::testing::respostas;
    f.Responde(rp::kAcaoAdicionarCarga, {.body = rp::AdicionarCargaAceita(90001, 90002)});
    f.Responde(rp::kAcaoSituacaoCarga, {.body = rp::SituacoesCarga({{90001, "62", "AgNFe", "Aguardando as notas fiscais."}})});
    f.Responde(rp::kAcaoSolicitarCancelamento,
               {.body = rp::CancelamentoSolicitado(200, "Solicitação de cancelamento registrada.", true, "EmCancelamento")});
    f.Responde(rp::kAcaoDetalhesCancelamento, {.body = rp::DetalhesCancelamento("Cancelada", "")});
    freight::testing::DocumentosFalsos documentos;
    freight::testing::CargaFalsa carga{.protocolo = 90001, .pedido = 90002, .ctes = {}, .mdfes = {}};
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(4101 + i);
      carga.ctes.push_back({.chave = "352612987654320001995700100000" + n + "1000" + n,
                            .numero = 4101 + i,
                            .serie = 1,
                            .emissao = "30/12/2026 10:0" + std::to_string(i) + ":00",
                            .pedidos = {90002},
                            .xml = "<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte "
                                   "Id=\"CTe" + n + "\"/></CTe></cteProc>",
                            .pdf = "%PDF-1.4\n% CT-e " + n + " (demonstração)\n%%EOF\n"});
    }
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(301 + i);
      carga.mdfes.push_back({.chave = "352612987654320001995800200000" + n + "1000" + n,
                             .numero = 301 + i,
                             .serie = 2,
                             .emissao = "30/12/2026",
                             .autorizacao = "2026-12-30T10:1" + std::to_string(i) + ":00",
                             .cnpjEmitente = "98765432000199",
                             .emitente = "Transportes de Demonstração Ltda",
                             .xml = "<mdfeProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>",
                             .pdf = "%PDF-1.4\n% MDF-e " + n + " (demonstração)\n%%EOF\n"});
    }
    documentos.Carga(carga);
    documentos.Instala(f);
    std::printf("Plataforma de fretes de demonstração em %s/SGT.WebService/Cargas.svc (certificado %s)\n",
                f.Endereco().c_str(), f.Certificado().c_str());
    std::fflush(stdout);
    int sinal = 0;
    sigwait(&sinais, &sinal);
    for (const auto& r : f.Pedidos()) std::printf("%s\n", r.soapAction.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "talvo-fake-plataforma: %s\n", e.what());
    return 1;
  }
  return 0;
}
