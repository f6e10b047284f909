#pragma once
// A master-detail sample shared by the tests and the benchmark: orders
// (grouped by client, a page per client) with their items, a memo note per
// order and per-client and grand totals.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <memory>
#include <string>

#include "platform/db/DelphiDate.h"
#include "platform/report/Gerador.h"
#include "platform/report/Modelo.h"

namespace report_exemplo {

inline void GaranteApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char nome[] = "talvo_report_tests";
  static char* argv[] = {nome, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

#ifdef TALVO_SOURCE_DIR
// With TALVO_UPDATE_SCREENS=1 the tests write their review pictures to
// docs/screens/ (committed for review); otherwise nothing is written.
inline bool GravaParaRevisao(const QImage& img, const char* nome) {
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") != QLatin1String("1")) return true;
  const QString pasta = QStringLiteral(TALVO_SOURCE_DIR "/docs/screens");
  QDir().mkpath(pasta);
  return img.save(pasta + QLatin1Char('/') + QLatin1String(nome));
}
#endif

struct Pedidos {
  report::TabelaMemoria pedidos{{{"PEDIDO", report::TipoCampo::Inteiro, "Pedido"},
                                 {"CLIENTE", report::TipoCampo::Texto, "Cliente"},
                                 {"DATA", report::TipoCampo::Data, "Data"},
                                 {"OBS", report::TipoCampo::Memo, "Observação"}}};
  report::TabelaMemoria itens{{{"PEDIDO", report::TipoCampo::Inteiro, "Pedido"},
                               {"PRODUTO", report::TipoCampo::Texto, "Produto"},
                               {"QTDE", report::TipoCampo::Numero, "Quantidade"},
                               {"VALOR", report::TipoCampo::Numero, "Valor"}}};

  Pedidos(int clientes, int pedidosPorCliente, int itensPorPedido, bool notaLonga = false) {
    int pedido = 1000;
    for (int c = 1; c <= clientes; ++c) {
      const std::string cliente = "CLIENTE " + std::to_string(c) + " CARNES LTDA";
      for (int p = 0; p < pedidosPorCliente; ++p, ++pedido) {
        std::string obs = "Entregar pela manhã.";
        if (notaLonga)
          for (int i = 0; i < 12; ++i) obs += " Conferir temperatura da carga na doca e lacres do baú.";
        pedidos.Adiciona({pedido, cliente, db::EncodeDate(2026, 3, 1 + p % 28), obs});
        for (int i = 1; i <= itensPorPedido; ++i)
          itens.Adiciona({pedido, "CORTE BOVINO " + std::to_string(i), 10.0 * i, 12.5 * i + p});
      }
    }
  }

  void Liga(report::Dados& d) {
    d.Tabela("pedidos", pedidos);
    d.Tabela("itens", itens);
    d.momento = db::EncodeDateTime({2026, 3, 15, 10, 30, 0, 0});
  }
};

// The design as it would be stored in the database.
inline const char* kModeloPedidos = R"({
  "titulo": "Pedidos por cliente",
  "dados": "pedidos",
  "fonte": {"familia": "DejaVu Sans", "tamanho": 9},
  "pagina": {"tamanho": "A4", "orientacao": "retrato"},
  "bandas": {
    "cabecalhoPagina": {"altura": 12, "elementos": [
      {"tipo": "texto", "x": 0, "y": 0, "largura": 190, "altura": 8, "texto": "[Titulo]",
       "alinhamento": "centro", "fonte": {"familia": "DejaVu Sans", "tamanho": 14, "negrito": true}},
      {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0}]},
    "detalhe": {"altura": 7, "elementos": [
      {"tipo": "texto", "x": 0, "y": 1, "largura": 30, "altura": 5, "texto": "Pedido [PEDIDO]",
       "fonte": {"familia": "DejaVu Sans", "tamanho": 9, "negrito": true}},
      {"tipo": "campo", "x": 32, "y": 1, "largura": 25, "altura": 5, "campo": "DATA"},
      {"tipo": "campo", "x": 60, "y": 1, "largura": 130, "altura": 5, "campo": "OBS", "quebraLinha": true}]},
    "resumo": {"altura": 8, "elementos": [
      {"tipo": "texto", "x": 100, "y": 2, "largura": 50, "altura": 5, "texto": "Total geral"},
      {"tipo": "agregado", "x": 150, "y": 2, "largura": 40, "altura": 5, "campo": "VALOR",
       "dados": "itens", "funcao": "soma", "formato": "#,##0.00", "alinhamento": "direita"}]},
    "rodapePagina": {"altura": 6, "elementos": [
      {"tipo": "linha", "x": 0, "y": 0, "largura": 190, "altura": 0},
      {"tipo": "texto", "x": 0, "y": 1, "largura": 80, "altura": 5, "texto": "Emissão: [Data] [Hora]"},
      {"tipo": "texto", "x": 110, "y": 1, "largura": 80, "altura": 5,
       "texto": "Página [Pagina] de [TotalPaginas]", "alinhamento": "direita"}]}
  },
  "grupos": [{"campo": "CLIENTE", "novaPagina": true,
    "cabecalho": {"altura": 9, "elementos": [
      {"tipo": "campo", "x": 0, "y": 2, "largura": 190, "altura": 6, "campo": "CLIENTE",
       "fonte": {"familia": "DejaVu Sans", "tamanho": 11, "negrito": true}}]},
    "rodape": {"altura": 8, "elementos": [
      {"tipo": "texto", "x": 0, "y": 2, "largura": 20, "altura": 5, "texto": "Pedidos:"},
      {"tipo": "agregado", "x": 20, "y": 2, "largura": 40, "altura": 5, "funcao": "contagem"},
      {"tipo": "texto", "x": 100, "y": 2, "largura": 50, "altura": 5, "texto": "Total do cliente"},
      {"tipo": "agregado", "x": 150, "y": 2, "largura": 40, "altura": 5, "campo": "VALOR",
       "dados": "itens", "funcao": "soma", "formato": "#,##0.00", "alinhamento": "direita"}]}}],
  "subdetalhes": [{"dados": "itens", "ligacao": [{"mestre": "PEDIDO", "detalhe": "PEDIDO"}],
    "cabecalho": {"altura": 5, "elementos": [
      {"tipo": "texto", "x": 10, "y": 0, "largura": 80, "altura": 5, "texto": "Produto",
       "fonte": {"familia": "DejaVu Sans", "tamanho": 8, "italico": true}},
      {"tipo": "texto", "x": 100, "y": 0, "largura": 40, "altura": 5, "texto": "Quantidade",
       "alinhamento": "direita", "fonte": {"familia": "DejaVu Sans", "tamanho": 8, "italico": true}},
      {"tipo": "texto", "x": 150, "y": 0, "largura": 40, "altura": 5, "texto": "Valor",
       "alinhamento": "direita", "fonte": {"familia": "DejaVu Sans", "tamanho": 8, "italico": true}}]},
    "detalhe": {"altura": 5, "elementos": [
      {"tipo": "campo", "x": 10, "y": 0, "largura": 80, "altura": 5, "campo": "PRODUTO"},
      {"tipo": "campo", "x": 100, "y": 0, "largura": 40, "altura": 5, "campo": "QTDE",
       "formato": "#,##0.000", "alinhamento": "direita"},
      {"tipo": "campo", "x": 150, "y": 0, "largura": 40, "altura": 5, "campo": "VALOR",
       "formato": "#,##0.00", "alinhamento": "direita"}]},
    "rodape": {"altura": 6, "elementos": [
      {"tipo": "agregado", "x": 150, "y": 0, "largura": 40, "altura": 5, "campo": "VALOR",
       "funcao": "soma", "formato": "#,##0.00", "alinhamento": "direita", "borda": true}]}}]
})";

}  // namespace report_exemplo
