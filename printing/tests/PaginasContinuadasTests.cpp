// Continued pages: capacities of the first and later pages, the running
// total carried from "A TRANSPORTAR" to "DE TRANSPORTE", and the dry run
// that counts the pages before the real one prints "Folha xx / yy".
#include <gtest/gtest.h>

#include <string>

#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "printing/PaginasContinuadas.h"

namespace {

// Items of 10,00 on a form of 5 item lines (20 to 24) on the first page and
// 4 (10 to 13, the first one "DE TRANSPORTE") on the later ones.
struct Documento {
  int itens{};
  int paginasContadas = 0;
  print::Trabalho trabalho{};

  void Imprime() {
    impressao::Continuacao c;
    c.primeiraLinha = 20, c.capacidade = 5, c.primeiraLinhaSeguinte = 10, c.capacidadeSeguinte = 4;
    {
      impressao::PaginasContinuadas ensaio(nullptr, c);
      for (int i = 0; i < itens; ++i) ensaio.ProximaLinha();
      paginasContadas = ensaio.Paginas();
    }
    print::Captura cap;
    print::ImpressoraMatricial rd;
    rd.TamanhoQteLinhas = 30;
    rd.Abrir();
    const auto folha = [&](int pagina) {
      rd.Imp(1, 60, "Folha " + db::FormatFloat("00", pagina) + " / " + db::FormatFloat("00", paginasContadas));
    };
    c.aTransportar = [&](int, double total) { rd.Imp(25, 1, "A TRANSPORTAR " + db::FormatFloat("#,##0.00", total)); };
    c.asteriscos = [&](int) { rd.Imp(27, 1, std::string(20, '*')); };
    c.cabecalho = [&](int pagina) { folha(pagina); };
    c.deTransporte = [&](int, int linha, double total) {
      rd.Imp(linha, 1, "DE TRANSPORTE " + db::FormatFloat("#,##0.00", total));
    };
    impressao::PaginasContinuadas p(&rd, c);
    folha(1);
    for (int i = 1; i <= itens; ++i) {
      rd.Imp(p.ProximaLinha(), 5, "ITEM " + std::to_string(i));
      p.Soma(10);
    }
    rd.Imp(27, 1, "TOTAL " + db::FormatFloat("#,##0.00", p.Total()));
    EXPECT_EQ(p.Paginas(), paginasContadas) << itens << " items: the dry run counts the pages printed";
    rd.Fechar();
    trabalho = cap.Trabalhos().at(0);
  }
};

TEST(PaginasContinuadas, ItemsRunOverPagesOfTheirCapacities) {
  struct Caso {
    int itens, paginas;
  } casos[] = {{0, 1}, {1, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {11, 3}, {12, 4}};
  for (const Caso& c : casos) {
    Documento d{c.itens};
    d.Imprime();
    EXPECT_EQ(d.paginasContadas, c.paginas) << c.itens;
    ASSERT_EQ(d.trabalho.paginas.size(), static_cast<size_t>(c.paginas)) << c.itens;
    const auto& ultima = d.trabalho.paginas.back();
    EXPECT_EQ(ultima.Texto(27).substr(0, 5), "TOTAL") << c.itens << ": the last page carries the totals";
    EXPECT_EQ(ultima.Texto(25), "") << c.itens << ": and no A TRANSPORTAR";
  }
}

TEST(PaginasContinuadas, TheRunningTotalGoesFromOnePageToTheNext) {
  Documento d{9};
  d.Imprime();
  const auto& t = d.trabalho;
  ASSERT_EQ(t.paginas.size(), 3u);
  EXPECT_EQ(t.paginas[0].Texto(24).substr(4), "ITEM 5");
  EXPECT_EQ(t.paginas[0].Texto(25), "A TRANSPORTAR 50,00");
  EXPECT_EQ(t.paginas[0].Texto(27), std::string(20, '*'));
  EXPECT_EQ(t.paginas[1].Texto(1).substr(59), "Folha 02 / 03");
  EXPECT_EQ(t.paginas[1].Texto(10), "DE TRANSPORTE 50,00");
  EXPECT_EQ(t.paginas[1].Texto(11).substr(4), "ITEM 6");
  EXPECT_EQ(t.paginas[1].Texto(13).substr(4), "ITEM 8");
  EXPECT_EQ(t.paginas[1].Texto(25), "A TRANSPORTAR 80,00");
  EXPECT_EQ(t.paginas[2].Texto(10), "DE TRANSPORTE 80,00");
  EXPECT_EQ(t.paginas[2].Texto(11).substr(4), "ITEM 9");
  EXPECT_EQ(t.paginas[2].Texto(27), "TOTAL 90,00");
  EXPECT_EQ(t.paginas[0].Texto(1).substr(59), "Folha 01 / 03");
}

// A form with a second area (services) closes its page early when that area is
// full: the page continues with the item lines it has, and the next page opens
// as after a full one.
TEST(PaginasContinuadas, AFullSecondAreaContinuesThePageEarly) {
  print::Captura cap;
  print::ImpressoraMatricial rd;
  rd.TamanhoQteLinhas = 30;
  rd.Abrir();
  impressao::Continuacao c;
  c.primeiraLinha = 20, c.capacidade = 5, c.primeiraLinhaSeguinte = 10, c.capacidadeSeguinte = 4;
  int linhaTransportar = 0;
  impressao::PaginasContinuadas* pp = nullptr;
  c.aTransportar = [&](int, double total) {
    linhaTransportar = pp->LinhaSeguinte();
    rd.Imp(linhaTransportar, 1, "A TRANSPORTAR " + db::FormatFloat("#,##0.00", total));
  };
  c.deTransporte = [&](int, int linha, double total) {
    rd.Imp(linha, 1, "DE TRANSPORTE " + db::FormatFloat("#,##0.00", total));
  };
  impressao::PaginasContinuadas p(&rd, c);
  pp = &p;
  EXPECT_EQ(p.LinhaSeguinte(), 20);
  rd.Imp(p.ProximaLinha(), 5, "ITEM 1");
  p.Soma(10);
  rd.Imp(p.ProximaLinha(), 5, "ITEM 2");
  p.Soma(10);
  p.Continua();
  EXPECT_EQ(linhaTransportar, 22) << "under the last line used";
  EXPECT_EQ(p.Pagina(), 2);
  EXPECT_EQ(p.LinhaSeguinte(), 11) << "below the carried line";
  rd.Imp(p.ProximaLinha(), 5, "ITEM 3");
  rd.Fechar();
  const auto& t = cap.Trabalhos().at(0);
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(t.paginas[0].Texto(22), "A TRANSPORTAR 20,00");
  EXPECT_EQ(t.paginas[1].Texto(10), "DE TRANSPORTE 20,00");
  EXPECT_EQ(t.paginas[1].Texto(11).substr(4), "ITEM 3");
}

}  // namespace
