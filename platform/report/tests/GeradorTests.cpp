// Laying reports out: groups with a page each, master-detail rows, totals,
// page numbers, growing memo fields, pictures and the errors of a run.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/report/Gerador.h"
#include "platform/report/Medidas.h"
#include "platform/report/Pintura.h"
#include "platform/report/tests/Exemplo.h"
#include "platform/report/tests/PdfInfo.h"

namespace report {
namespace {

class Gerador : public ::testing::Test {
protected:
  void SetUp() override { report_exemplo::GaranteApp(); }

  static int Ocorrencias(const Documento& d, const std::string& trecho) {
    int n = 0;
    for (int p = 0; p < d.QtePaginas(); ++p)
      for (const std::string& t : d.Textos(p)) n += t.find(trecho) != std::string::npos;
    return n;
  }

  QTemporaryDir dir_;
};

TEST_F(Gerador, MasterDetailWithAGroupPerPageGivesAPagePerClientAndItsPdfOpens) {
  report_exemplo::Pedidos dados(4, 2, 3);
  Dados d;
  dados.Liga(d);
  const Documento doc = Gera(Modelo::DeJson(report_exemplo::kModeloPedidos), d);
  ASSERT_EQ(doc.QtePaginas(), 4);
  for (int p = 0; p < 4; ++p) {
    const std::string cliente = "CLIENTE " + std::to_string(p + 1) + " CARNES LTDA";
    EXPECT_TRUE(doc.PaginaContem(p, cliente)) << p;
    EXPECT_TRUE(doc.PaginaContem(p, "Página " + std::to_string(p + 1) + " de 4")) << p;
    EXPECT_TRUE(doc.PaginaContem(p, "Emissão: 15/03/2026 10:30:00"));
    // Two orders of three items each, their items under them.
    const auto textos = doc.Textos(p);
    EXPECT_EQ(std::count(textos.begin(), textos.end(), "CORTE BOVINO 3"), 2) << p;
    EXPECT_NE(std::find(textos.begin(), textos.end(), "2"), textos.end()) << "orders counted in the footer";
  }
  EXPECT_FALSE(doc.PaginaContem(0, "CLIENTE 2 CARNES LTDA"));
  // Items of order 1000: 12,50 + 25,00 + 37,50; the client's total adds order
  // 1001 (each item 1,00 more); the grand total on the last page only.
  EXPECT_TRUE(doc.PaginaContem(0, "75,00"));
  EXPECT_TRUE(doc.PaginaContem(0, "78,00"));
  EXPECT_TRUE(doc.PaginaContem(0, "153,00"));
  EXPECT_EQ(Ocorrencias(doc, "Total geral"), 1);
  EXPECT_TRUE(doc.PaginaContem(3, "612,00"));
  EXPECT_EQ(doc.Textos(0).front(), "Pedidos por cliente");

  const QString arquivo = dir_.filePath(QStringLiteral("pedidos.pdf"));
  ASSERT_TRUE(GravaPdf(doc, arquivo.toStdString()));
  EXPECT_EQ(report_exemplo::PaginasContagem(arquivo), 4);
  const int pdfinfo = report_exemplo::PaginasPdfinfo(arquivo);
  if (pdfinfo != -1 || !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
    EXPECT_EQ(pdfinfo, 4);
  }
}

TEST_F(Gerador, DetailRowsThatPassThePageContinueOnTheNextWithHeaderAndFooter) {
  report_exemplo::Pedidos dados(1, 3, 40);  // 120 items for one client
  Dados d;
  dados.Liga(d);
  const Documento doc = Gera(Modelo::DeJson(report_exemplo::kModeloPedidos), d);
  ASSERT_GT(doc.QtePaginas(), 2);
  EXPECT_EQ(Ocorrencias(doc, "CORTE BOVINO 40"), 3);  // nothing lost at the breaks
  for (int p = 0; p < doc.QtePaginas(); ++p) {
    EXPECT_EQ(doc.Textos(p).front(), "Pedidos por cliente");
    EXPECT_TRUE(doc.PaginaContem(p, "de " + std::to_string(doc.QtePaginas())));
    // No text passes into the footer area.
    for (const Item& i : doc.paginas[static_cast<size_t>(p)].itens)
      EXPECT_LE(i.ret.bottom(), doc.alturaPt - 10 * kPontosPorMm + 0.01);
  }
}

TEST_F(Gerador, GroupHeadersRepeatOnThePagesTheGroupRunsOverWhenAsked) {
  report_exemplo::Pedidos dados(2, 3, 40);
  Modelo m = Modelo::DeJson(report_exemplo::kModeloPedidos);
  for (bool repete : {false, true}) {
    m.grupos[0].repeteCabecalho = repete;
    Dados d;
    dados.Liga(d);
    const Documento doc = Gera(Modelo::DeJson(m.ParaJson()), d);
    ASSERT_GT(doc.QtePaginas(), 4);
    int comCliente = 0;
    for (int p = 0; p < doc.QtePaginas(); ++p) {
      const bool temCliente = doc.PaginaContem(p, "CLIENTE 1 CARNES LTDA") || doc.PaginaContem(p, "CLIENTE 2 CARNES LTDA");
      comCliente += temCliente;
      if (repete) {
        EXPECT_TRUE(temCliente) << p;
        EXPECT_EQ(doc.Textos(p).at(1).rfind("CLIENTE ", 0), 0u) << "under the page header, page " << p;
      }
    }
    if (!repete) {
      EXPECT_EQ(comCliente, 2);
    }
  }
}

TEST_F(Gerador, AGroupCanStartAPageEveryNGroupsAndTheCountSurvivesTheDesignText) {
  report_exemplo::Pedidos dados(4, 1, 2);  // four clients, each a short group
  struct Caso {
    int porPagina;
    std::vector<std::vector<int>> clientesPorPagina;
  };
  const Caso casos[] = {
      {0, {{1, 2, 3, 4}}},
      {1, {{1}, {2}, {3}, {4}}},
      {2, {{1, 2}, {3, 4}}},
      {3, {{1, 2, 3}, {4}}},
  };
  for (const Caso& k : casos) {
    Modelo m = Modelo::DeJson(report_exemplo::kModeloPedidos);
    m.grupos[0].novaPagina = false;
    m.grupos[0].porPagina = k.porPagina;
    const Modelo lido = Modelo::DeJson(m.ParaJson());
    EXPECT_EQ(lido.grupos[0].porPagina, k.porPagina);
    Dados d;
    dados.Liga(d);
    const Documento doc = Gera(lido, d);
    ASSERT_EQ(doc.QtePaginas(), static_cast<int>(k.clientesPorPagina.size())) << k.porPagina;
    for (int p = 0; p < doc.QtePaginas(); ++p)
      for (int cliente = 1; cliente <= 4; ++cliente) {
        const auto& aqui = k.clientesPorPagina[static_cast<size_t>(p)];
        const bool esperado = std::find(aqui.begin(), aqui.end(), cliente) != aqui.end();
        EXPECT_EQ(doc.PaginaContem(p, "CLIENTE " + std::to_string(cliente) + " CARNES LTDA"), esperado)
            << "per page " << k.porPagina << ", page " << p << ", client " << cliente;
      }
  }
}

TEST_F(Gerador, MemoFieldsWrapAndGrowTheirBandAndALongOneSplitsAcrossPages) {
  report_exemplo::Pedidos dados(1, 1, 1, true);
  Dados d;
  dados.Liga(d);
  Modelo m = Modelo::DeJson(report_exemplo::kModeloPedidos);
  Documento doc = Gera(m, d);
  ASSERT_EQ(doc.QtePaginas(), 1);
  std::vector<const Item*> linhasObs;
  for (const Item& i : doc.paginas[0].itens)
    if (i.ret.left() > 60 * kPontosPorMm && i.ret.width() > 100 * kPontosPorMm) linhasObs.push_back(&i);
  ASSERT_GT(linhasObs.size(), 4u);
  QString junto;
  for (const Item* i : linhasObs) {
    EXPECT_LE(LarguraTexto(i->fonte, i->texto), i->ret.width() + 0.01);
    junto += (junto.isEmpty() ? QString() : QStringLiteral(" ")) + i->texto;
  }
  EXPECT_EQ(junto.count(QStringLiteral("lacres do baú.")), 12);
  // The items come under the grown band, not over the note.
  const auto textos = doc.Textos(0);
  const auto obs = std::find_if(textos.begin(), textos.end(), [](const std::string& t) { return t.find("lacres") != std::string::npos; });
  const auto item = std::find(textos.begin(), textos.end(), "CORTE BOVINO 1");
  EXPECT_LT(obs - textos.begin(), item - textos.begin());

  // A note longer than a page: cut between its lines, every line kept.
  std::string enorme;
  for (int i = 0; i < 400; ++i) enorme += "Linha " + std::to_string(i) + " da observação\n";
  TabelaMemoria um({{"PEDIDO", TipoCampo::Inteiro}, {"CLIENTE", TipoCampo::Texto}, {"DATA", TipoCampo::Data},
                    {"OBS", TipoCampo::Memo}});
  um.Adiciona({1, "X", 46000.0, enorme});
  Dados d2;
  d2.Tabela("pedidos", um);
  d2.Tabela("itens", dados.itens);
  m.detalhe.elementos[2].borda = true;
  doc = Gera(m, d2);
  EXPECT_GT(doc.QtePaginas(), 3);
  EXPECT_EQ(Ocorrencias(doc, " da observação"), 400);
  EXPECT_EQ(Ocorrencias(doc, "Linha 399 da observação"), 1);
  // The note starts under the group header and runs over the pages; its
  // frame is drawn a part per page, each inside the page's body.
  EXPECT_TRUE(doc.PaginaContem(0, "Linha 0 da observação"));
  const double rodape = doc.alturaPt - 16 * kPontosPorMm;  // bottom margin and page footer
  for (int p = 0; p < doc.QtePaginas(); ++p) {
    int molduras = 0;
    for (const Item& i : doc.paginas[static_cast<size_t>(p)].itens) {
      if (i.tipo != Item::Tipo::Retangulo || i.ret.width() < 100 * kPontosPorMm) continue;
      ++molduras;
      EXPECT_LE(i.ret.bottom(), rodape + 0.01) << p;
    }
    EXPECT_EQ(molduras, 1) << p;
  }
}

TEST_F(Gerador, DetailRowsFromAFactoryPerMasterRow) {
  report_exemplo::Pedidos dados(2, 1, 2);
  Modelo m = Modelo::DeJson(report_exemplo::kModeloPedidos);
  m.subdetalhes[0].ligacao.clear();  // the factory already gives the order's items
  Dados d;
  d.Tabela("pedidos", dados.pedidos);
  std::vector<int64_t> pedidos;
  d.TabelaDetalhe("itens", [&](const FonteDeLinhas& mestre) {
    const int64_t pedido = mestre.Valor(static_cast<size_t>(mestre.IndiceDe("PEDIDO"))).AsInteger();
    pedidos.push_back(pedido);
    auto t = std::make_unique<TabelaMemoria>(dados.itens.Campos());
    t->Adiciona({pedido, "ITEM DO PEDIDO " + std::to_string(pedido), 1.0, 2.0});
    return t;
  });
  const Documento doc = Gera(m, d);
  EXPECT_EQ(pedidos, (std::vector<int64_t>{1000, 1001}));
  ASSERT_EQ(doc.QtePaginas(), 2);
  EXPECT_TRUE(doc.PaginaContem(0, "ITEM DO PEDIDO 1000"));
  EXPECT_TRUE(doc.PaginaContem(1, "ITEM DO PEDIDO 1001"));
}

TEST_F(Gerador, LinksAndGroupsCompareNumbersByValue) {
  // The master's key is an integer, the detail's a float, as two queries may give them.
  TabelaMemoria mestre({{"PEDIDO", TipoCampo::Inteiro}, {"REGIAO", TipoCampo::Numero}});
  mestre.Adiciona({int64_t{7}, 1.0});
  mestre.Adiciona({int64_t{8}, int64_t{1}});
  TabelaMemoria itens({{"PEDIDO", TipoCampo::Numero}, {"PRODUTO", TipoCampo::Texto}});
  itens.Adiciona({7.0, "PICANHA"});
  itens.Adiciona({8.0, "MAMINHA"});
  Modelo m = Modelo::DeJson(R"({
    "grupos": [{"campo": "REGIAO", "cabecalho": {"altura": 5, "elementos": [
      {"tipo": "texto", "largura": 50, "altura": 5, "texto": "Região [REGIAO]"}]}}],
    "bandas": {"detalhe": {"altura": 5, "elementos": [{"tipo": "campo", "largura": 30, "altura": 5, "campo": "PEDIDO"}]}},
    "subdetalhes": [{"dados": "itens", "ligacao": [{"mestre": "PEDIDO", "detalhe": "PEDIDO"}],
      "detalhe": {"altura": 5, "elementos": [{"tipo": "campo", "x": 40, "largura": 50, "altura": 5, "campo": "PRODUTO"}]}}]
  })");
  Dados d;
  d.Tabela("principal", mestre);
  d.Tabela("itens", itens);
  const Documento doc = Gera(m, d);
  EXPECT_EQ(doc.Textos(0), (std::vector<std::string>{"Região 1", "7", "PICANHA", "8", "MAMINHA"}));
}

// A sub-detail's header stands only over its rows, or also under a main row without any when
// the design asks for it; the footer never without rows.
TEST_F(Gerador, ASubDetailHeaderWithoutRowsOnlyWhenAsked) {
  TabelaMemoria mestre({{"PEDIDO", TipoCampo::Numero}});
  mestre.Adiciona({7.0});
  mestre.Adiciona({8.0});
  TabelaMemoria itens({{"PEDIDO", TipoCampo::Numero}, {"PRODUTO", TipoCampo::Texto}});
  itens.Adiciona({7.0, "PICANHA"});
  for (bool sempre : {false, true}) {
    SCOPED_TRACE(sempre);
    const Modelo m = Modelo::DeJson(std::string(R"({
      "bandas": {"detalhe": {"altura": 5, "elementos": [{"tipo": "campo", "largura": 30, "altura": 5, "campo": "PEDIDO"}]}},
      "subdetalhes": [{"dados": "itens", "ligacao": [{"mestre": "PEDIDO", "detalhe": "PEDIDO"}],
        "cabecalhoSemLinhas": )") + (sempre ? "true" : "false") + R"(,
        "cabecalho": {"altura": 5, "elementos": [{"tipo": "texto", "x": 40, "largura": 50, "altura": 5, "texto": "Produto"}]},
        "detalhe": {"altura": 5, "elementos": [{"tipo": "campo", "x": 40, "largura": 50, "altura": 5, "campo": "PRODUTO"}]},
        "rodape": {"altura": 5, "elementos": [{"tipo": "texto", "x": 40, "largura": 50, "altura": 5, "texto": "Fim"}]}}]
    })");
    EXPECT_EQ(Modelo::DeJson(m.ParaJson()).subdetalhes.at(0).cabecalhoSemLinhas, sempre);
    Dados d;
    d.Tabela("principal", mestre);
    d.Tabela("itens", itens);
    const std::vector<std::string> esperado =
        sempre ? std::vector<std::string>{"7", "Produto", "PICANHA", "Fim", "8", "Produto"}
               : std::vector<std::string>{"7", "Produto", "PICANHA", "Fim", "8"};
    EXPECT_EQ(Gera(m, d).Textos(0), esperado);
  }
}

// A rectangle with fills takes them in turn, one main row after another; its outline only when
// it has a thickness; a wrong colour is refused with the design.
TEST_F(Gerador, AFilledRectangleAlternatesItsColourRowByRow) {
  TabelaMemoria t({{"PRODUTO", TipoCampo::Texto}});
  for (const char* p : {"PICANHA", "MAMINHA", "FRALDINHA"}) t.Adiciona({std::string(p)});
  const Modelo m = Modelo::DeJson(R"({"bandas": {"detalhe": {"altura": 5, "elementos": [
    {"tipo": "retangulo", "largura": 100, "altura": 5, "espessura": 0, "preenchimentos": ["#DBDBDB", "#FFFFFF"]},
    {"tipo": "campo", "largura": 100, "altura": 5, "campo": "PRODUTO"}]}}})");
  EXPECT_EQ(Modelo::DeJson(m.ParaJson()).detalhe.elementos[0].preenchimentos,
            (std::vector<std::string>{"#DBDBDB", "#FFFFFF"}));
  Dados d;
  d.Tabela("principal", t);
  const Documento doc = Gera(m, d);
  std::vector<std::string> fundos;
  for (const Item& i : doc.paginas.at(0).itens)
    if (i.tipo == Item::Tipo::Retangulo) fundos.push_back(i.preenchimento);
  EXPECT_EQ(fundos, (std::vector<std::string>{"#DBDBDB", "#FFFFFF", "#DBDBDB"}));
  // Painted: the grey line under its text, nothing black around it.
  const QImage pagina = ImagemDaPagina(doc, 0, 72);
  const int y = static_cast<int>(doc.paginas[0].itens[0].ret.center().y());
  const int x = static_cast<int>(doc.paginas[0].itens[0].ret.right()) - 2;
  EXPECT_EQ(pagina.pixelColor(x, y), QColor("#DBDBDB"));
  EXPECT_THROW(Modelo::DeJson(R"({"bandas": {"detalhe": {"altura": 5, "elementos": [
    {"tipo": "retangulo", "largura": 10, "altura": 5, "preenchimentos": ["cinza?"]}]}}})"),
               ErroRelatorio);
}

TEST_F(Gerador, PicturesFromAFieldANameOrAFile) {
  QImage verde(40, 20, QImage::Format_RGB32);
  verde.fill(Qt::green);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  verde.save(&buf, "PNG");
  const QString arquivo = dir_.filePath(QStringLiteral("logo.png"));
  verde.save(arquivo);

  TabelaMemoria t({{"FOTO", TipoCampo::Imagem}});
  t.Adiciona({db::Blob(png.begin(), png.end())});
  t.Adiciona({db::Value()});
  Modelo m;
  auto figura = [](double x) {
    Elemento e;
    e.tipo = TipoElemento::Imagem;
    e.x = x;
    e.largura = 20;
    e.altura = 10;
    return e;
  };
  Elemento campo = figura(0), nomeada = figura(30), deArquivo = figura(60), ausente = figura(90);
  campo.campo = "FOTO";
  nomeada.imagem = "logotipo";
  deArquivo.arquivo = arquivo.toStdString();
  ausente.imagem = "nao-informada";
  m.detalhe.altura = 12;
  m.detalhe.elementos = {campo, nomeada, deArquivo, ausente};
  Dados d;
  d.Tabela("principal", t);
  d.Imagem("logotipo", verde);
  const Documento doc = Gera(m, d);
  ASSERT_EQ(doc.QtePaginas(), 1);
  int figuras = 0;
  for (const Item& i : doc.paginas[0].itens)
    if (i.tipo == Item::Tipo::Imagem) {
      ++figuras;
      EXPECT_EQ(i.imagem.size(), QSize(40, 20));
    }
  EXPECT_EQ(figuras, 3 + 2);  // first row: all three; second row: no picture in the field
  const QImage pagina = ImagemDaPagina(doc, 0, 72);
  EXPECT_EQ(pagina.pixelColor(qRound(10 + 10 * kPontosPorMm), qRound(10 * kPontosPorMm + 14)), QColor(Qt::green));

  // The same picture on every row is one image, so the PDF holds it once.
  TabelaMemoria repetida({{"FOTO", TipoCampo::Imagem}});
  for (int i = 0; i < 3; ++i) repetida.Adiciona({db::Blob(png.begin(), png.end())});
  Dados r;
  r.Tabela("principal", repetida);
  Modelo so;
  so.detalhe.altura = 12;
  so.detalhe.elementos = {campo};
  std::vector<qint64> chaves;
  const Documento uma = Gera(so, r);
  for (const Item& i : uma.paginas[0].itens)
    if (i.tipo == Item::Tipo::Imagem) chaves.push_back(i.imagem.cacheKey());
  ASSERT_EQ(chaves.size(), 3u);
  EXPECT_EQ(chaves[0], chaves[1]);
  EXPECT_EQ(chaves[1], chaves[2]);
}

TEST_F(Gerador, ErrorsOfARunNameWhatIsMissing) {
  report_exemplo::Pedidos dados(1, 1, 1);
  const Modelo m = Modelo::DeJson(report_exemplo::kModeloPedidos);
  auto total = [](const char* campo, const char* fonte) {
    Elemento e;
    e.tipo = TipoElemento::Agregado;
    e.funcao = "soma";
    e.campo = campo;
    e.dados = fonte;
    return e;
  };
  const struct {
    std::function<void(Dados&, Modelo&)> prepara;
    const char* mensagem;
  } casos[] = {
      {[](Dados&, Modelo&) {}, "Dados \"pedidos\" não informados para o relatório"},
      {[&](Dados& d, Modelo&) { d.Tabela("pedidos", dados.pedidos); },
       "Dados \"itens\" não informados para o relatório"},
      {[&](Dados& d, Modelo& mm) {
         dados.Liga(d);
         mm.detalhe.elementos[1].campo = "ENTREGA";
       },
       "Campo \"ENTREGA\" não encontrado nos dados do relatório"},
      {[&](Dados& d, Modelo& mm) {
         dados.Liga(d);
         mm.grupos[0].campo = "REGIAO";
       },
       "Campo \"REGIAO\" não encontrado nos dados do relatório"},
      {[&](Dados& d, Modelo& mm) {
         dados.Liga(d);
         mm.subdetalhes[0].ligacao[0].second = "NUMERO";
       },
       "Campo \"NUMERO\" não encontrado nos dados do relatório"},
      // Totals that could only print a wrong figure.
      {[&](Dados& d, Modelo& mm) {
         dados.Liga(d);
         mm.rodapePagina.elementos.push_back(total("VALOR", "itens"));
       },
       "Total fora de rodapé ou resumo no modelo do relatório: \"VALOR\""},
      {[&](Dados& d, Modelo& mm) {
         dados.Liga(d);
         mm.grupos[0].rodape.elementos.push_back(total("VALOR", "iten"));
       },
       "Total sobre dados que o relatório não lê: \"iten\""},
  };
  for (const auto& c : casos) {
    Dados d;
    Modelo mm = m;
    c.prepara(d, mm);
    try {
      Gera(mm, d);
      ADD_FAILURE() << "no error: " << c.mensagem;
    } catch (const ErroRelatorio& e) {
      EXPECT_STREQ(e.what(), c.mensagem);
    }
  }
}

TEST_F(Gerador, AReportWithoutRowsPrintsItsFrameOrNothingAsDesigned) {
  TabelaMemoria vazia({{"PEDIDO", TipoCampo::Inteiro}, {"CLIENTE", TipoCampo::Texto},
                       {"DATA", TipoCampo::Data}, {"OBS", TipoCampo::Memo}});
  report_exemplo::Pedidos dados(1, 1, 1);
  Dados d;
  d.Tabela("pedidos", vazia);
  d.Tabela("itens", dados.itens);
  Modelo m = Modelo::DeJson(report_exemplo::kModeloPedidos);
  Documento doc = Gera(m, d);
  ASSERT_EQ(doc.QtePaginas(), 1);
  EXPECT_TRUE(doc.PaginaContem(0, "Total geral"));
  EXPECT_TRUE(doc.PaginaContem(0, "0,00"));

  m.imprimeSeVazio = false;
  doc = Gera(m, d);
  EXPECT_EQ(doc.QtePaginas(), 0);
  try {
    GravaPdf(doc, dir_.filePath(QStringLiteral("vazio.pdf")).toStdString());
    ADD_FAILURE() << "a PDF without pages was written";
  } catch (const ErroRelatorio& e) {
    EXPECT_STREQ(e.what(), "O relatório não tem páginas para imprimir.");
  }
}

TEST_F(Gerador, StoppedPdfLeavesNoFile) {
  report_exemplo::Pedidos dados(3, 1, 1);
  Dados d;
  dados.Liga(d);
  const Documento doc = Gera(Modelo::DeJson(report_exemplo::kModeloPedidos), d);
  const QString arquivo = dir_.filePath(QStringLiteral("parado.pdf"));
  int chamadas = 0;
  EXPECT_FALSE(GravaPdf(doc, arquivo.toStdString(), [&](int feitas, int total) {
    ++chamadas;
    EXPECT_EQ(total, 3);
    return feitas < 2;
  }));
  EXPECT_EQ(chamadas, 2);
  EXPECT_FALSE(QFile::exists(arquivo));
}

}  // namespace
}  // namespace report
