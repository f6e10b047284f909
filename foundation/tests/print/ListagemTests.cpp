// Listings of a grid's columns: page orientation by width, wrapped columns,
// hidden columns, alignments by family, the logo and the title.
#include <gtest/gtest.h>

#include "foundation/U_Listagem.h"
#include "foundation/U_Listagem5.h"
#include "foundation/tests/print/PrintTestSupport.h"
#include "platform/report/JanelaPreview.h"

namespace printtest {
namespace {

class ListagemTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    PreencheClientes(clientes);
    anteriorLogo = DefineFonteLogotipo([this] {
      ++logosPedidos;
      if (!temLogo) return std::unique_ptr<QImage>();
      auto img = std::make_unique<QImage>(40, 20, QImage::Format_RGB32);
      img->fill(Qt::darkRed);
      return img;
    });
  }
  void TearDown() override {
    DefineFonteLogotipo(anteriorLogo);
    ScreenTest::TearDown();
  }
  static bool TemLogo(const report::Documento& d) {
    for (const report::Item& i : d.paginas.at(0).itens)
      if (i.tipo == report::Item::Tipo::Imagem) return true;
    return false;
  }
  db::MemTable clientes;
  FonteLogotipo anteriorLogo;
  int logosPedidos = 0;
  bool temLogo = true;
};

TEST_F(ListagemTest, ColumnsThatFitPrintPortraitWithWhatTheGridShows) {
  GradeFalsa g(&clientes);
  g.Coluna("Código", "CODIGO", 60).Coluna("Razão social", "NOME", 250).Coluna("Limite", "LIMITE", 90);
  g.Coluna("Oculta", "CNPJ", 100, false);
  TF_Listagem5 l(nullptr);
  l.CriaRelatorio(&g);
  l.QRLabel1.Caption = "Listagem Clientes";
  const report::Documento& d = l.Prepara();
  ASSERT_EQ(d.QtePaginas(), 1);
  EXPECT_FALSE(d.paisagem);
  for (const char* t : {"Listagem Clientes", "Código", "Razão social", "Limite", "CLIENTE 3 CARNES LTDA",
                        "3.001,50", "Emissão:", "Página: 1 de 1"})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t;
  EXPECT_FALSE(d.PaginaContem(0, "Oculta"));
  EXPECT_FALSE(d.PaginaContem(0, "01234567000191"));
  EXPECT_TRUE(TemLogo(d));
}

TEST_F(ListagemTest, WiderThanPortraitTurnsLandscapeAndWiderStillWrapsNeverDrops) {
  struct Caso {
    int colunas;
    bool paisagem;
    int linhas;
  };
  for (const Caso& c : std::vector<Caso>{{3, false, 1}, {6, true, 1}, {11, true, 2}}) {
    GradeFalsa g(&clientes);
    for (int i = 0; i < c.colunas; ++i) g.Coluna("Coluna " + std::to_string(i + 1), i % 2 ? "NOME" : "CODIGO", 150);
    TF_Listagem l(nullptr);
    l.CriaRelatorio(&g);
    const report::Documento& d = l.Prepara();
    ASSERT_EQ(d.QtePaginas(), 1) << c.colunas;
    EXPECT_EQ(d.paisagem, c.paisagem) << c.colunas;
    EXPECT_EQ(l.LinhasPorRegistro(), c.linhas) << c.colunas;
    for (int i = 0; i < c.colunas; ++i)
      EXPECT_TRUE(d.PaginaContem(0, "Coluna " + std::to_string(i + 1))) << c.colunas << " " << i;
  }
}

TEST_F(ListagemTest, AlignmentsByFamilyAndGridKind) {
  using A = report::Alinhamento;
  using T = TF_Listagem5::TipoGrade;
  GradeFalsa g(&clientes);
  g.Coluna("Código", "CODIGO", 60, true, Qt::AlignCenter, Qt::AlignRight);
  g.Coluna("Nome", "NOME", 60, true, Qt::AlignRight, Qt::AlignHCenter);
  g.Coluna("Limite", "LIMITE", 60, true, Qt::AlignLeft, Qt::AlignLeft);
  g.Coluna("Cadastro", "CADASTRO", 60);

  TF_Listagem classica(nullptr);
  classica.CriaRelatorio(&g);
  const auto& mc = classica.Relatorio.modelo;
  const std::vector<A> titulos = {A::Direita, A::Centro, A::Esquerda, A::Esquerda};
  const std::vector<A> celulas = {A::Centro, A::Direita, A::Esquerda, A::Esquerda};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(mc.cabecalhoColunas.elementos[i].alinhamento, titulos[i]) << i;
    EXPECT_EQ(mc.detalhe.elementos[i].alinhamento, celulas[i]) << i;
  }

  // The 5 family: numbers right; on the views also texts and dates.
  struct Caso {
    T tipo;
    std::vector<A> esperado;
  };
  for (const Caso& c : std::vector<Caso>{{T::GradeDados, {A::Direita, A::Esquerda, A::Direita, A::Esquerda}},
                                         {T::VisaoTabela, {A::Direita, A::Direita, A::Direita, A::Direita}},
                                         {T::VisaoBandas, {A::Direita, A::Direita, A::Direita, A::Direita}}}) {
    TF_Listagem5 l(nullptr);
    l.CriaRelatorio(&g, c.tipo);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(l.Relatorio.modelo.cabecalhoColunas.elementos[i].alinhamento, c.esperado[i]) << i;
      EXPECT_EQ(l.Relatorio.modelo.detalhe.elementos[i].alinhamento, c.esperado[i]) << i;
    }
  }
}

TEST_F(ListagemTest, TheLogoIsAskedOnceAndItsAbsenceLeavesTheAreaEmpty) {
  GradeFalsa g(&clientes);
  g.Coluna("Nome", "NOME", 250);
  TF_Listagem5 l(nullptr);
  l.CriaRelatorio(&g);
  l.Prepara();
  l.Prepara();
  EXPECT_EQ(logosPedidos, 1);

  temLogo = false;
  TF_Listagem5 semLogo(nullptr);
  semLogo.CriaRelatorio(&g);
  const report::Documento& d = semLogo.Prepara();
  ASSERT_EQ(d.QtePaginas(), 1);
  EXPECT_FALSE(TemLogo(d));
  EXPECT_TRUE(d.PaginaContem(0, "CLIENTE 1 CARNES LTDA"));

  DefineFonteLogotipo([]() -> std::unique_ptr<QImage> { throw std::runtime_error("sem logotipo"); });
  TF_Listagem5 falha(nullptr);
  falha.CriaRelatorio(&g);
  EXPECT_EQ(falha.Prepara().QtePaginas(), 1);
}

TEST_F(ListagemTest, TheBrowseScreensPrintButtonPreviewsTheListingAndWithoutAGridNothing) {
  std::vector<std::string> status;
  auto anterior = report::DefineExibicaoPreview(
      [&](report::JanelaPreview& j) { status.push_back(j.Status()->text().toStdString()); });
  GradeFalsa g(&clientes);
  g.Coluna("Nome", "NOME");
  ExibeListagem5(&g, TF_Listagem5::TipoGrade::VisaoTabela, "Clientes");
  ExibeListagem(&g, "Clientes");
  EXPECT_EQ(status, (std::vector<std::string>{"Página 1 de 1", "Página 1 de 1"}));

  GradeFalsa semDados(nullptr);
  semDados.Coluna("Nome", "NOME");
  ExibeListagem5(&semDados, TF_Listagem5::TipoGrade::GradeDados, "Clientes");
  ExibeListagem5(nullptr, TF_Listagem5::TipoGrade::GradeDados, "Clientes");
  EXPECT_EQ(status.size(), 2u);
  report::DefineExibicaoPreview(anterior);

  TF_Listagem5 vazia(nullptr);
  vazia.CriaRelatorio(static_cast<const GradeListavel*>(nullptr));
  EXPECT_EQ(vazia.Prepara().QtePaginas(), 0);
}

TEST_F(ListagemTest, AnEmptyDatasetPrintsNothing) {
  clientes.EmptyTable();
  GradeFalsa g(&clientes);
  g.Coluna("Nome", "NOME");
  TF_Listagem l(nullptr);
  l.CriaRelatorio(&g);
  EXPECT_EQ(l.Prepara().QtePaginas(), 0);
}

}  // namespace
}  // namespace printtest
