// The page grid: where texts land, what overwrites what, font runs and the
// pitch each font set prints in.
#include <gtest/gtest.h>

#include <vector>

#include "platform/print/Pagina.h"

namespace print {
namespace {

std::u32string U(const char* s) { return ParaU32(s); }

TEST(Pagina, LaterTextOverwritesAndBlanksDoNotErase) {
  Pagina p(3);
  p.Escreve(1, 1, U("ABCDEFGHIJ"), {});
  p.Escreve(1, 3, U("x  y"), {});      // blanks keep "DE"
  p.Escreve(1, 9, U("   "), {});       // all blanks: nothing changes
  p.Escreve(1, 12, U("Z"), {});        // past the old end: gap stays blank
  EXPECT_EQ(p.Texto(1), "ABxDEyGHIJ Z");
  EXPECT_EQ(p.Texto(2), "");
  EXPECT_TRUE(p.CelulaEm(1, 11)->Vazia());
}

TEST(Pagina, FontRunsFollowTheLastWriterOfEachCell) {
  Pagina p(2, FonteTamanho::S17cpp);  // condensed is the page's pitch: each text fills its columns
  p.Escreve(1, 1, U("AAAAAAAAAA"), {comp17});
  p.Escreve(1, 4, U("BB BB"), {negrito});   // inner blank over printed cell keeps comp17
  p.Escreve(2, 5, U("C  D"), {comp12});     // inner blanks over empty cells join the run
  p.Escreve(2, 1, U("  E  "), {});          // outer blanks claim nothing
  const auto r1 = p.Trechos(1);
  ASSERT_EQ(r1.size(), 5u);
  EXPECT_EQ(r1[0].inicio, 1);  EXPECT_EQ(r1[0].fim, 3);  EXPECT_EQ(r1[0].fontes, Fontes{comp17});
  EXPECT_EQ(r1[1].inicio, 4);  EXPECT_EQ(r1[1].fim, 5);  EXPECT_EQ(r1[1].fontes, Fontes{negrito});
  EXPECT_EQ(r1[2].inicio, 6);  EXPECT_EQ(r1[2].fim, 6);  EXPECT_EQ(r1[2].fontes, Fontes{comp17});
  EXPECT_EQ(r1[3].inicio, 7);  EXPECT_EQ(r1[3].fim, 8);
  EXPECT_EQ(r1[4].inicio, 9);  EXPECT_EQ(r1[4].fim, 10);
  EXPECT_EQ(p.Texto(1), "AAABBABBAA");
  const auto r2 = p.Trechos(2);
  ASSERT_EQ(r2.size(), 2u);
  EXPECT_EQ(r2[0].inicio, 3);  EXPECT_EQ(r2[0].fontes, Fontes{});
  EXPECT_EQ(r2[1].inicio, 5);  EXPECT_EQ(r2[1].fim, 8);
  EXPECT_EQ(p.Texto(2), "  E C  D");
}

TEST(Pagina, ControlCharactersPrintAsBlanksAndAccentsAreKept) {
  Pagina p(1);
  p.Escreve(1, 1, U("ABCDEF"), {});
  p.Escreve(1, 1, U("a\r\nb\tção"), {});
  EXPECT_EQ(p.Texto(1), "aBCbEção");
}

TEST(Pagina, TextPastTheDeclaredColumnsKeepsItsPosition) {
  Pagina p(1);
  p.Escreve(1, 130, U("FIM"), {});
  EXPECT_EQ(p.QteColunas(1), 132);
  EXPECT_EQ(p.CelulaEm(1, 132)->ch, U'M');
}

TEST(Pagina, GoldenTextListsNamedFontRuns) {
  Pagina p(3);
  p.Escreve(1, 2, U("TITULO"), {negrito, comp12});
  p.Escreve(1, 10, U("plain"), {});
  p.Escreve(3, 1, U("fim"), {});
  EXPECT_EQ(TextoGolden(p),
            "  1| TITULO  plain\n"
            "   ^ 2-7 negrito+comp12\n"
            "  2|\n"
            "  3|fim\n");
}

TEST(Pagina, PitchOfEachFontSet) {
  struct Caso {
    Fontes f;
    FonteTamanho padrao;
    double cpi;
    bool expandido;
  } casos[] = {
      {{}, FonteTamanho::S12cpp, 12.0, false},
      {{}, FonteTamanho::S17cpp, 120.0 / 7.0, false},
      {{}, FonteTamanho::S05cpp, 10.0, true},
      {{negrito}, FonteTamanho::S20cpp, 20.0, false},
      {{comp12}, FonteTamanho::S20cpp, 12.0, false},
      {{comp17, comp12}, FonteTamanho::S10cpp, 120.0 / 7.0, false},
      {{normal}, FonteTamanho::S20cpp, 10.0, false},
      {{expandido}, FonteTamanho::S10cpp, 10.0, true},
      {{expandido, comp20}, FonteTamanho::S10cpp, 20.0, true},
      {{comp15}, FonteTamanho::S10cpp, 15.0, false},
  };
  for (const Caso& c : casos) {
    const Passo p = PassoDe(c.f, c.padrao);
    EXPECT_DOUBLE_EQ(p.cpi, c.cpi) << c.f.Nome() << " on " << Nome(c.padrao);
    EXPECT_EQ(p.expandido, c.expandido) << c.f.Nome() << " on " << Nome(c.padrao);
  }
}

TEST(Pagina, SegmentsStartAtTheirGridColumnAndAdvanceAtTheirPitch) {
  Pagina p(1);
  p.Escreve(1, 1, U("AB"), {});             // 10 cpi grid
  p.Escreve(1, 11, U("CDEFG"), {comp20});   // starts at 1.0", 0.05" a character
  p.Escreve(1, 16, U("H"), {comp20});       // a separate call: own start at 1.5"
  const auto s = Segmentos(p, 1);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_DOUBLE_EQ(s[0].x, 0.0);
  EXPECT_DOUBLE_EQ(s[1].x, 1.0);
  EXPECT_DOUBLE_EQ(s[1].Fim(), 1.25);
  EXPECT_DOUBLE_EQ(s[2].x, 1.5);
}

// A character lands where the printer puts it: a condensed text advances at its
// own pitch, so a later column of the default pitch is past its end on paper
// and nothing of either is lost (the text shows the later one after it); in one
// pitch a later text still overwrites.
TEST(Pagina, CharactersKeepTheirPlaceOnPaper) {
  struct Escrita {
    int coluna;
    const char* texto;
    Fontes f;
  };
  struct Caso {
    const char* nome;
    FonteTamanho padrao;
    std::vector<Escrita> escritas;
    const char* texto;            // the line as text
    std::vector<double> inicios;  // where each piece starts on paper (inches)
    bool tudo = true;             // nothing was struck at the same place: every character shows
  } casos[] = {
      {"condensed field short of the next column", FonteTamanho::S10cpp,
       {{1, "Venda de produção do estabelecimento", {comp17}}, {25, "(11) 3456-7890", {}}},
       "Venda de produção do estabelecimento(11) 3456-7890", {0.0, 2.4}},
      {"a condensed run under a later column: both print", FonteTamanho::S10cpp,
       {{1, "ABCDEFGHIJ", {comp17}}, {3, "Z", {}}},
       "ABCDEFGHIJZ", {0.0, 0.2, 28.0 / 120}},
      {"condensed over condensed from another column", FonteTamanho::S10cpp,
       {{1, "AAAA", {comp17}}, {3, "BB", {comp17}}},
       "AAAABB", {0.0, 0.2}},
      {"normal text wider than its columns on a condensed page", FonteTamanho::S17cpp,
       {{1, "CAMPO GRANDE", {normal}}, {21, "14", {}}},
       "CAMPO GRANDE        14", {0.0, 140.0 / 120}},
      {"one pitch: later text overwrites", FonteTamanho::S10cpp,
       {{1, "ABCDEFGHIJ", {}}, {3, "xy", {}}},
       "ABxyEFGHIJ", {0.0}, false},
      {"condensed default pitch: the grid is the paper", FonteTamanho::S17cpp,
       {{1, "ABCDEFGHIJ", {}}, {5, "zz", {comp17}}},
       "ABCDzzGHIJ", {0.0, 0.233333, 0.35}, false},
      {"normal over a condensed page", FonteTamanho::S17cpp,
       {{1, "ABCDEFGHIJ", {}}, {11, "N", {normal}}},
       "ABCDEFGHIJN", {0.0, 0.583333}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Pagina p(1, c.padrao);
    for (const Escrita& e : c.escritas) p.Escreve(1, e.coluna, U(e.texto), e.f);
    EXPECT_EQ(p.Texto(1), c.texto);
    const auto s = Segmentos(p, 1);
    ASSERT_EQ(s.size(), c.inicios.size());
    for (size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i].x, c.inicios[i], 1e-5) << i;
    // Every character written is on the page.
    size_t escritos = 0, impressos = 0;
    for (const Escrita& e : c.escritas)
      for (char32_t ch : U(e.texto)) escritos += ch != U' ';
    for (const Pagina::Caractere& ch : p.Caracteres(1)) impressos += ch.ch != U' ';
    if (c.tudo) { EXPECT_EQ(impressos, escritos); }
  }
}

TEST(Pagina, AccentsComeOffOnRequest) {
  EXPECT_EQ(ParaUtf8(SemAcentos(U("Ação Pública nº 5 ÇÃO"))), "Acao Publica nº 5 CAO");
}

}  // namespace
}  // namespace print
