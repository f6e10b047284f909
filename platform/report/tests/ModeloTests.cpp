// Designs as JSON: what is written reads back the same, and a broken design
// is refused with a message that names what is wrong.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/report/Gerador.h"
#include "platform/report/Modelo.h"
#include "platform/report/Pintura.h"
#include "platform/report/tests/Exemplo.h"
#include "platform/report/tests/PdfInfo.h"

namespace report {
namespace {

TEST(Modelo, JsonRoundTripKeepsEveryPart) {
  const Modelo m = Modelo::DeJson(report_exemplo::kModeloPedidos);
  ASSERT_EQ(m.grupos.size(), 1u);
  EXPECT_EQ(m.grupos[0].campo, "CLIENTE");
  EXPECT_TRUE(m.grupos[0].novaPagina);
  ASSERT_EQ(m.subdetalhes.size(), 1u);
  EXPECT_EQ(m.subdetalhes[0].ligacao.at(0), std::make_pair(std::string("PEDIDO"), std::string("PEDIDO")));
  const Elemento& obs = m.detalhe.elementos.at(2);
  EXPECT_EQ(obs.tipo, TipoElemento::Campo);
  EXPECT_TRUE(obs.quebraLinha);
  const Elemento& titulo = m.cabecalhoPagina.elementos.at(0);
  ASSERT_TRUE(titulo.fonte.has_value());
  EXPECT_TRUE(titulo.fonte->negrito);
  EXPECT_EQ(titulo.alinhamento, Alinhamento::Centro);

  const Modelo de_novo = Modelo::DeJson(m.ParaJson());
  EXPECT_EQ(de_novo.ParaJson(), m.ParaJson());
  EXPECT_EQ(de_novo.subdetalhes[0].rodape.elementos.at(0).funcao, "soma");
  EXPECT_TRUE(de_novo.subdetalhes[0].rodape.elementos.at(0).borda);
}

TEST(Modelo, ATextPaintsInTheColourOfItsFont) {
  report_exemplo::GaranteApp();
  const Modelo m = Modelo::DeJson(
      R"({"bandas": {"detalhe": {"altura": 20, "elementos": [
           {"tipo": "texto", "x": 0, "y": 0, "largura": 190, "altura": 20, "texto": "XXXXXXXX",
            "fonte": {"tamanho": 40, "negrito": true, "cor": "#FF0000"}}]}}})");
  EXPECT_EQ(Modelo::DeJson(m.ParaJson()).detalhe.elementos.at(0).fonte->cor, "#FF0000");
  TabelaMemoria t({{"A"}});
  t.Adiciona({1});
  Dados d;
  d.Tabela("principal", t);
  const QImage img = ImagemDaPagina(Gera(m, d), 0, 72);
  int vermelhos = 0, pretos = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++vermelhos;
      if (c.red() < 60 && c.green() < 60 && c.blue() < 60) ++pretos;
    }
  EXPECT_GT(vermelhos, 100);
  EXPECT_EQ(pretos, 0);
}

TEST(Modelo, PageSizeTurnsForLandscape) {
  Modelo m;
  EXPECT_EQ(m.TamanhoMm(), std::make_pair(210.0, 297.0));
  EXPECT_DOUBLE_EQ(m.LarguraUtilMm(), 190.0);
  m.pagina.paisagem = true;
  EXPECT_EQ(m.TamanhoMm(), std::make_pair(297.0, 210.0));
  EXPECT_DOUBLE_EQ(m.LarguraUtilMm(), 277.0);
}

TEST(Modelo, BrokenDesignsAreRefusedWithTheirReason) {
  const struct {
    const char* json;
    const char* trecho;
  } casos[] = {
      {"{", "Modelo de relatório inválido"},
      {"[1, 2]", "não é um objeto JSON"},
      {R"({"pagina": {"tamanho": "B7"}})", "Tamanho de página desconhecido: \"B7\""},
      {R"({"pagina": {"orientacao": "deitado"}})", "Orientação de página desconhecida"},
      {R"({"bandas": {"detalhe": {"elementos": [{"tipo": "grafico"}]}}})",
       "Tipo de elemento desconhecido no modelo do relatório: \"grafico\""},
      {R"({"bandas": {"detalhe": {"elementos": [{"tipo": "campo"}]}}})", "Elemento \"campo\" sem campo"},
      {R"({"bandas": {"resumo": {"elementos": [{"tipo": "agregado", "campo": "V", "funcao": "mediana"}]}}})",
       "Função de agregação desconhecida"},
      {R"({"bandas": {"detalhe": {"altura": "alta"}}})", "Valor inválido para \"altura\""},
      {R"({"grupos": [{"novaPagina": true}]})", "Grupo sem campo"},
      {R"({"subdetalhes": [{"ligacao": []}]})", "Sub-detalhe sem dados"},
      {R"({"subdetalhes": [{"dados": "x", "ligacao": [{"mestre": "A"}]}]})", "Ligação de sub-detalhe incompleta"},
      {R"({"fonte": {"tamanho": 0}})", "Tamanho de fonte inválido"},
      {R"({"fonte": {"cor": "cinza-claro"}})", "Cor de fonte inválida no modelo do relatório: cinza-claro"},
  };
  for (const auto& c : casos) {
    try {
      Modelo::DeJson(c.json);
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const ErroRelatorio& e) {
      EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
    }
  }
}

TEST(Modelo, APageOfItsOwnSizeInMillimetresReachesThePdf) {
  // A promissory-note form: 210.08 x 137.58 mm, whatever name it carries.
  const Modelo m = Modelo::DeJson(
      R"({"pagina": {"tamanho": "A4", "largura": 210.08, "altura": 137.58, "margens": {"esquerda": 10, "direita": 10}},)"
      R"( "bandas": {"detalhe": {"altura": 20, "elementos": [{"tipo": "campo", "x": 0, "y": 0, "largura": 50,)"
      R"( "altura": 5, "campo": "N"}]}}})");
  EXPECT_EQ(m.TamanhoMm(), std::make_pair(210.08, 137.58));
  EXPECT_NEAR(m.LarguraUtilMm(), 190.08, 1e-9);
  const Modelo deNovo = Modelo::DeJson(m.ParaJson());
  EXPECT_EQ(deNovo.TamanhoMm(), m.TamanhoMm());
  Modelo deitado = m;
  deitado.pagina.paisagem = true;
  EXPECT_EQ(deitado.TamanhoMm(), std::make_pair(137.58, 210.08));

  report_exemplo::GaranteApp();
  TabelaMemoria notas{{{"N", TipoCampo::Texto, "N"}}};
  notas.Adiciona({db::Value("NP-1")});
  Dados d;
  d.Tabela("principal", notas);
  const Documento doc = Gera(m, d);
  ASSERT_EQ(doc.QtePaginas(), 1);
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("nota.pdf"));
  GravaPdf(doc, arquivo.toStdString());
  const QSizeF pagina = report_exemplo::TamanhoPrimeiraPagina(arquivo);
  EXPECT_NEAR(pagina.width(), 210.08 / 25.4 * 72, 1);   // 595.5 pt
  EXPECT_NEAR(pagina.height(), 137.58 / 25.4 * 72, 1);  // 390 pt

  for (const char* errado : {R"({"pagina": {"largura": 210}})", R"({"pagina": {"largura": 210, "altura": 0}})",
                             R"({"pagina": {"largura": -1, "altura": 100}})"}) {
    try {
      Modelo::DeJson(errado);
      ADD_FAILURE() << "accepted: " << errado;
    } catch (const ErroRelatorio& e) {
      EXPECT_NE(std::string(e.what()).find("Tamanho de página inválido"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace report
