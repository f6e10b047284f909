// talvo-fake-plataforma: the loopback stand-in of the freight platform's
// cargo service that scripts/demo starts for the demo's integration row
// (TALVO_MAT.INTEGRACAO_API 1, "MultiCTe"): HTTPS with a certificate made
// when it starts (its file is printed), answering FecharCarga,
// BuscarReciboValePedagio, AdicionarCarga (accepted into load 90001, each
// order with its own protocol from 90002 on), BuscarSituacaoCarga (awaiting its
// invoices), and SolicitarCancelamentoDaCarga and
// ConsultarDetalhesCancelamentoDaCarga (taken, then cancelled with the reason
// asked) of any load; of the NF-e and CT-e services, the upload of NF-e files
// (a token each), their tie to load 90001 / orders 90002 to 90004 and that
// load's three CT-e, one per order, with XML and a small PDF (BuscarCTesPorCarga, by pages);
// of the MDF-e service, that load's two MDF-e with their PDF
// (BuscarMDFesPorCarga) and a reply of code 200 to its other operations;
// other operations get a SOAP fault. It also plays the freight-payment-card
// provider (the empty SOAPAction, path /sistemapamcard/services/WSTransacional):
// a card lookup finds any card active, a card registration is accepted.
//   talvo-fake-plataforma [--port N]
// Serves until it is stopped (SIGTERM or SIGINT), then lists on standard
// output the SOAPAction of every request it received.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "freight/tests/PlataformaDemo.h"
#include "registry/tests/FakeCartaoFrete.h"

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
    freight::testing::DocumentosFalsos documentos;
    freight::testing::InstalaPlataformaDemo(f, documentos);
    f.Trata("", [](const freight::testing::PedidoRecebido& p) {
      const auto pedido = registro::testing::LePedidoCartao(p.body);
      std::string cartao;
      for (const auto& [k, v] : pedido.pares)
        if (k == "viagem.cartao.numero") cartao = v;
      if (pedido.context == "FindCard")
        return freight::testing::RespostaFalsa{
            200, registro::testing::RespostaCartao({{"viagem.mensagem.codigo", "0"},
                                                    {"viagem.mensagem.descricao", "Cartão " + cartao + " encontrado e ativo"},
                                                    {"viagem.cartao.numero", cartao},
                                                    {"viagem.cartao.tipo", "1"},
                                                    {"viagem.cartao.portador.documento.tipo", "2"},
                                                    {"viagem.cartao.status.id", "1"},
                                                    {"viagem.cartao.status.descricao", "ATIVO"}})};
      return freight::testing::RespostaFalsa{
          200, registro::testing::RespostaCartao({{"viagem.mensagem.codigo", "0"},
                                                  {"viagem.mensagem.descricao", "Cartão vinculado ao portador"}})};
    });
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
