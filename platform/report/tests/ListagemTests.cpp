// Listings from a grid's columns: portrait when they fit, landscape when not,
// further lines of the record for what still does not fit, never a column
// left out.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/report/Gerador.h"
#include "platform/report/Listagem.h"
#include "platform/report/Pintura.h"
#include "platform/report/tests/Exemplo.h"
#include "platform/report/tests/PdfInfo.h"

namespace report {
namespace {

class ListagemTest : public ::testing::Test {
protected:
  void SetUp() override { report_exemplo::GaranteApp(); }

  // `n` columns of `largura` grid pixels, fields C1..Cn; and a table of
  // `linhas` rows for them.
  static std::vector<ColunaGrid> Colunas(int n, int largura) {
    std::vector<ColunaGrid> c;
    for (int i = 1; i <= n; ++i)
      c.push_back({"Coluna " + std::to_string(i), largura,
                   i % 2 ? Alinhamento::Esquerda : Alinhamento::Direita, "C" + std::to_string(i)});
    return c;
  }
  static std::unique_ptr<TabelaMemoria> Tabela(int n, int linhas) {
    std::vector<CampoFonte> campos;
    for (int i = 1; i <= n; ++i) campos.emplace_back("C" + std::to_string(i), TipoCampo::Texto);
    auto t = std::make_unique<TabelaMemoria>(campos);
    for (int r = 1; r <= linhas; ++r) {
      std::vector<db::Value> v;
      for (int i = 1; i <= n; ++i) v.emplace_back("L" + std::to_string(r) + "C" + std::to_string(i));
      t->Adiciona(v);
    }
    return t;
  }
};

TEST_F(ListagemTest, OrientationFollowsTheGridWidth) {
  // 190 mm of portrait width is 718 grid pixels; 277 mm of landscape, 1047.
  const struct {
    int colunas, largura;
    bool paisagem;
    int linhas;
  } casos[] = {
      {7, 100, false, 1},   // 700 px
      {8, 100, true, 1},    // 800 px
      {10, 100, true, 1},   // 1000 px
      {11, 100, true, 2},   // 1100 px: the eleventh column on a second line
      {25, 100, true, 3},
  };
  for (const auto& c : casos) {
    const Listagem l = MontaListagem("Listagem Clientes", Colunas(c.colunas, c.largura));
    EXPECT_EQ(l.modelo.pagina.paisagem, c.paisagem) << c.colunas;
    EXPECT_EQ(l.linhasPorRegistro, c.linhas) << c.colunas;
    EXPECT_TRUE(l.colunasReduzidas.empty());
    // Every column keeps its caption and its field.
    int campos = 0;
    for (const Elemento& e : l.modelo.detalhe.elementos) {
      EXPECT_LE(e.x + e.largura, l.modelo.LarguraUtilMm() + 1e-6);
      campos += e.tipo == TipoElemento::Campo;
    }
    EXPECT_EQ(campos, c.colunas);
  }
}

TEST_F(ListagemTest, WideListingPrintsEveryColumnOnALandscapePage) {
  const int n = 14;
  auto tabela = Tabela(n, 3);
  const Listagem l = MontaListagem("Listagem Produtos", Colunas(n, 100));
  ASSERT_TRUE(l.modelo.pagina.paisagem);
  ASSERT_EQ(l.linhasPorRegistro, 2);
  Dados d;
  d.Tabela("principal", *tabela);
  d.momento = db::EncodeDateTime({2026, 4, 2, 8, 0, 0, 0});
  const Documento doc = Gera(l.modelo, d);
  ASSERT_EQ(doc.QtePaginas(), 1);
  EXPECT_GT(doc.larguraPt, doc.alturaPt);
  for (int i = 1; i <= n; ++i) {
    EXPECT_TRUE(doc.PaginaContem(0, "Coluna " + std::to_string(i))) << i;
    EXPECT_TRUE(doc.PaginaContem(0, "L3C" + std::to_string(i))) << i;
  }
  EXPECT_TRUE(doc.PaginaContem(0, "Listagem Produtos"));
  EXPECT_TRUE(doc.PaginaContem(0, "Emissão: 02/04/2026 08:00:00"));
  EXPECT_TRUE(doc.PaginaContem(0, "Página: 1 de 1"));
  // Column 11 goes under column 1 on the record's second line.
  QRectF c1, c11;
  for (const Item& i : doc.paginas[0].itens) {
    if (i.texto == QLatin1String("L1C1")) c1 = i.ret;
    if (i.texto == QLatin1String("L1C11")) c11 = i.ret;
  }
  EXPECT_DOUBLE_EQ(c11.left(), c1.left());
  EXPECT_GT(c11.top(), c1.top());

  EXPECT_TRUE(report_exemplo::GravaParaRevisao(ImagemDaPagina(doc, 0, 100), "listing-landscape.png"));
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("listagem.pdf"));
  GravaPdf(doc, arquivo.toStdString());
  EXPECT_EQ(report_exemplo::PaginasContagem(arquivo), 1);
  const QSizeF a4deitado = report_exemplo::TamanhoPrimeiraPagina(arquivo);
  EXPECT_NEAR(a4deitado.width(), 842, 1);
  EXPECT_NEAR(a4deitado.height(), 595, 1);

  // The same pages through the printer path (a printer writing a PDF file).
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  const QString impresso = dir.filePath(QStringLiteral("impresso.pdf"));
  impressora.setOutputFileName(impresso);
  ASSERT_TRUE(ImprimeEm(impressora, doc));
  EXPECT_EQ(report_exemplo::PaginasContagem(impresso), 1);
  const QSizeF naImpressora = report_exemplo::TamanhoPrimeiraPagina(impresso);
  EXPECT_GT(naImpressora.width(), naImpressora.height());
}

TEST_F(ListagemTest, AColumnWiderThanTheLandscapePageIsNarrowedAndNamed) {
  std::vector<ColunaGrid> c = Colunas(2, 100);
  c.push_back({"Observação", 1500, Alinhamento::Esquerda, "OBS"});
  const Listagem l = MontaListagem("Listagem", c);
  EXPECT_TRUE(l.modelo.pagina.paisagem);
  EXPECT_EQ(l.colunasReduzidas, std::vector<std::string>{"Observação"});
  EXPECT_EQ(l.linhasPorRegistro, 2);
}

TEST_F(ListagemTest, NoRowsNoPagesAndNoLogoLeavesItsAreaEmpty) {
  auto vazia = Tabela(3, 0);
  const Listagem l = MontaListagem("Listagem", Colunas(3, 100));
  Dados d;
  d.Tabela("principal", *vazia);
  EXPECT_EQ(Gera(l.modelo, d).QtePaginas(), 0);

  auto tabela = Tabela(3, 2);
  Dados d2;
  d2.Tabela("principal", *tabela);
  const Documento doc = Gera(l.modelo, d2);
  ASSERT_EQ(doc.QtePaginas(), 1);
  EXPECT_TRUE(std::none_of(doc.paginas[0].itens.begin(), doc.paginas[0].itens.end(),
                           [](const Item& i) { return i.tipo == Item::Tipo::Imagem; }));
  QImage logo(30, 10, QImage::Format_RGB32);
  logo.fill(Qt::red);
  d2.Imagem("logotipo", logo);
  const Documento comLogo = Gera(l.modelo, d2);
  EXPECT_TRUE(std::any_of(comLogo.paginas[0].itens.begin(), comLogo.paginas[0].itens.end(),
                          [](const Item& i) { return i.tipo == Item::Tipo::Imagem; }));
}

TEST_F(ListagemTest, ManyRowsRunOverPagesWithTheColumnHeaderOnEach) {
  auto tabela = Tabela(4, 150);
  const Listagem l = MontaListagem("Listagem", Colunas(4, 120));
  Dados d;
  d.Tabela("principal", *tabela);
  const Documento doc = Gera(l.modelo, d);
  ASSERT_GT(doc.QtePaginas(), 1);
  int linhas = 0;
  for (int p = 0; p < doc.QtePaginas(); ++p) {
    EXPECT_TRUE(doc.PaginaContem(p, "Coluna 4"));
    for (const std::string& t : doc.Textos(p)) linhas += t.rfind("L", 0) == 0 && t.find("C1") != std::string::npos && t.size() <= 6;
  }
  EXPECT_EQ(linhas, 150);
}

}  // namespace
}  // namespace report
