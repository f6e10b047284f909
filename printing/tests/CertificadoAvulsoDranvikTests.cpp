// Dranvik's stand-alone certificate on the stand-alone certificate screen:
// items typed into the screen's list (through its cached scratch rows), run
// through the registered routine as orderpatch's export hands it the
// screen's variable.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Utilitarios.h"
#include "platform/print/GoldenTest.h"
#include "printing/TelaCertificadoInspecaoAvulsa.h"
#include "printing/U_Impressao_Certificado_Sanitario_Dranvik.h"
#include "printing/U_Impressao_Guia_Transito_Dranvik.h"

namespace {

using FA = TF_CertificadoInspecaoAvulsa;

class CertificadoAvulsoDranvik : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraLayoutsCertificadoSanitarioDranvik();
    RegistraLayoutsGuiaTransitoDranvik();
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
        " VALUES (1, 'DRANVIK ALIMENTOS S/A', 'GO', 'RIO VERDE', '1234')");
    for (int i = 1; i <= 15; ++i)
      Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO)"
          " VALUES (:s, :c, :d, :d)",
          {{"s", db::Value(i)}, {"c", db::Value(std::string(i < 10 ? "P0" : "P") + std::to_string(i))},
           {"d", db::Value("PRODUTO " + std::string(i < 10 ? "0" : "") + std::to_string(i))}});
    tela = std::make_unique<FA>(nullptr, &module_.Database1);
    tela->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    tela->Prepara(1);
    tela->Edit8->SetText("4711");
    tela->Edit2->SetText("ACOUGUE CENTRAL");
    tela->Edit4->SetText("GOIANIA - GO");
    tela->Edit3->SetText("PLACA: ABC1234");
    tela->Edit6->SetText("L-77");
  }
  void TearDown() override {
    tela.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // n typed items: item i is product i, 100 kg and 10 volumes times i.
  void Itens(int n) {
    for (int i = 1; i <= n; ++i) tela->IncluiItem(i, 100.0 * i, 10.0 * i, "CAIXAS");
  }

  print::Trabalho Imprime(bool guia = false) {
    print::Captura cap;
    tela->RDprint1.Abrir();
    FA* variavel = tela.get();
    if (guia)
      ImprimeLayout("ImprimeGuiaTransitoAvulsoDranvik", TipoImpressao::GuiaTransito, &variavel);
    else
      ImprimeLayout("ImprimeCertificadoSanitarioAvulsoDranvik", TipoImpressao::CertificadoSanitario, &variavel);
    tela->RDprint1.Fechar();
    EXPECT_EQ(cap.Trabalhos().size(), 1u);
    return cap.Trabalhos().empty() ? print::Trabalho{} : cap.Trabalhos()[0];
  }

  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  // The text from a column on.
  static std::string De(const print::Trabalho& t, int pagina, int linha, int coluna) {
    const std::string s = Linha(t, pagina, linha);
    return s.size() < static_cast<size_t>(coluna) ? std::string() : s.substr(static_cast<size_t>(coluna - 1));
  }

  std::unique_ptr<FA> tela;
};

// A memo text of n characters: the letters A to Z over and over.
std::string Texto(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}
// n digits 0 to 9 over and over: no "X" among them.
std::string Digitos(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

TEST_F(CertificadoAvulsoDranvik, ItemsObservationFillAndPageBreaks) {
  const struct {
    const char* caso;
    int itens, observacao;
    size_t paginas;
    int asteriscos;  // (last page's) line of the asterisks, 0 none
    int continua;    // line of "CONTINUA..." on the pages that continue
    int observacaoEm;  // first observation line, on the last page
  } casos[] = {
      {"empty list and memo", 0, 0, 1, 0, 0, 11},
      {"five items and 200 characters", 5, 200, 1, 16, 0, 17},
      {"thirteen items", 13, 0, 2, 12, 22, 13},
      {"twelve items, empty memo", 12, 0, 1, 0, 0, 0},
      {"twelve items and a memo", 12, 10, 2, 0, 22, 11},
      {"eleven items and a memo", 11, 10, 2, 22, 21, 11},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    tela->Prepara(1);
    Itens(c.itens);
    tela->Memo1->SetText(Texto(c.observacao));
    const print::Trabalho t = Imprime();
    ASSERT_EQ(t.paginas.size(), c.paginas);
    const int ultimaPagina = static_cast<int>(c.paginas);
    for (int i = 1; i <= c.itens; ++i) {
      const int pagina = (i - 1) / 12 + 1, linha = 11 + (i - 1) % 12;
      EXPECT_EQ(De(t, pagina, linha, 9).substr(0, 10), "PRODUTO " + std::string(i < 10 ? "0" : "") + std::to_string(i));
      EXPECT_EQ(De(t, pagina, linha, 110).substr(0, 6), "CAIXAS");
    }
    if (c.asteriscos) {
      const int pagina = c.itens == 11 ? 1 : ultimaPagina;
      EXPECT_EQ(De(t, pagina, c.asteriscos, 9), std::string(73, '*'));
    }
    for (int p = 1; p < ultimaPagina; ++p) EXPECT_EQ(De(t, p, c.continua, 124), "CONTINUA...");
    if (c.observacaoEm) {
      // The observation's lines, the last completed with "X", then "X" down to line 22.
      std::string esperado = Texto(c.observacao);
      for (int l = c.observacaoEm; l <= 22; ++l) {
        std::string pedaco = esperado.substr(0, std::min<size_t>(126, esperado.size()));
        esperado.erase(0, pedaco.size());
        pedaco += std::string(126 - pedaco.size(), 'X');
        EXPECT_EQ(De(t, ultimaPagina, l, 9), pedaco) << "line " << l;
      }
    } else {
      EXPECT_EQ(Linha(t, 1, 23), "");
    }
    // Every page closes with the typed data and its own date line.
    for (int p = 1; p <= ultimaPagina; ++p) {
      EXPECT_EQ(De(t, p, 24, 22).substr(0, 4), "4711");
      EXPECT_EQ(De(t, p, 27, 86), "ACOUGUE CENTRAL");
      EXPECT_EQ(Linha(t, p, 34).substr(75, 2), "14");
      EXPECT_EQ(De(t, p, 34, 126), "25");
    }
  }
}

TEST_F(CertificadoAvulsoDranvik, EachClosingBlockCarriesItsPagesTotalsAndTheTypedData) {
  Itens(13);
  tela->Memo1->SetText("");
  tela->Edit10->SetText("-18");
  const print::Trabalho t = Imprime();
  ASSERT_EQ(t.paginas.size(), 2u);
  // Page 1: items 1 to 12 (100 kg x 78, 10 volumes x 78); page 2: item 13 alone.
  EXPECT_EQ(De(t, 1, 24, 76).substr(0, 15), AlinhaDireita("7.800,000", 15));
  EXPECT_EQ(De(t, 1, 24, 97).substr(0, 10), AlinhaDireita("780,00", 10));
  EXPECT_EQ(De(t, 2, 24, 76).substr(0, 15), AlinhaDireita("1.300,000", 15));
  EXPECT_EQ(De(t, 2, 24, 97).substr(0, 10), AlinhaDireita("130,00", 10));
  const struct {
    int linha, coluna;
    const char* texto;
  } bloco[] = {{24, 52, "1"},
               {24, 116, "-18 GRAUS"},
               {26, 86, "DRANVIK ALIMENTOS S/A"},
               {28, 36, "S.I.F. 1234"},
               {28, 86, "DRANVIK ALIMENTOS S/A"},
               {29, 29, "PLACA: ABC1234"},
               {29, 86, "GOIANIA - GO"},
               {30, 30, "00:00:00"},
               {30, 86, "L-77 / S.I.F. 1234"},
               {31, 61, "03"}};
  for (int p : {1, 2})
    for (const auto& b : bloco)
      EXPECT_EQ(De(t, p, b.linha, b.coluna).substr(0, std::string(b.texto).size()), b.texto)
          << "page " << p << " line " << b.linha << " column " << b.coluna;
  // An empty list and memo: zero totals.
  tela->Prepara(1);
  const print::Trabalho vazio = Imprime();
  EXPECT_EQ(De(vazio, 1, 24, 76).substr(0, 15), AlinhaDireita("0,000", 15));
  EXPECT_EQ(De(vazio, 1, 24, 97).substr(0, 10), AlinhaDireita("0,00", 10));
}

TEST_F(CertificadoAvulsoDranvik, WeightsInTheWorkstationsNumberFormat) {
  tela->IncluiItem(1, 1234.5, 3, "CX");
  const print::Trabalho t = Imprime();
  EXPECT_EQ(De(t, 1, 11, 76).substr(0, 15), AlinhaDireita("1.234,500", 15));
  EXPECT_EQ(De(t, 1, 11, 97).substr(0, 10), AlinhaDireita("3,00", 10));
}

// Every character of the observation prints, also a single one and the last
// one after a full item area; an observation longer than the page goes on
// after "CONTINUA...", which has line 22 when no item was printed.
TEST_F(CertificadoAvulsoDranvik, EveryCharacterOfTheObservationPrints) {
  const struct {
    const char* caso;
    int itens, tamanho;
    size_t paginas;
    int continua;
  } casos[] = {
      {"one character", 2, 1, 1, 0},
      {"exactly 253", 2, 253, 1, 0},
      {"a single character after a full area", 9, 253, 2, 19},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    tela->Prepara(1);
    Itens(c.itens);
    tela->Memo1->SetText(Digitos(c.tamanho));
    const print::Trabalho t = Imprime();
    ASSERT_EQ(t.paginas.size(), c.paginas);
    std::string impresso;
    const int primeira = c.itens ? c.itens + 12 : 11;
    for (size_t p = 1; p <= t.paginas.size(); ++p)
      for (int l = p == 1 ? primeira : 11; l <= 22; ++l) {
        std::string s = De(t, static_cast<int>(p), l, 9);
        while (!s.empty() && s.back() == 'X') s.pop_back();
        impresso += s;
      }
    EXPECT_EQ(impresso, Digitos(c.tamanho));
    if (c.continua) {
      EXPECT_EQ(De(t, 1, c.continua, 124), "CONTINUA...");
    }
  }
}

// With no item, the observation longer than a page continues after
// "CONTINUA..." on line 22.
TEST_F(CertificadoAvulsoDranvik, AnObservationAloneContinuesAfterContinuaOnLine22) {
  tela->Memo1->SetText(Digitos(12 * 126 + 10));
  const print::Trabalho t = Imprime();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(De(t, 1, 22, 124), "CONTINUA...");
  EXPECT_EQ(De(t, 1, 11, 9), Digitos(126));
  EXPECT_EQ(De(t, 2, 11, 9), Digitos(12 * 126 + 10).substr(12 * 126) + std::string(116, 'X'));
  EXPECT_EQ(De(t, 2, 12, 9), std::string(126, 'X'));
}

TEST_F(CertificadoAvulsoDranvik, LineBreaksOfTheObservationPrintAsBlanks) {
  tela->Memo1->SetText("CARGA LACRADA\nNA ORIGEM");
  const print::Trabalho t = Imprime();
  EXPECT_EQ(De(t, 1, 11, 9), "CARGA LACRADA NA ORIGEM" + std::string(126 - 23, 'X'));
  EXPECT_EQ(tela->Memo1->Text(), "CARGA LACRADA\nNA ORIGEM");
}

// The screen's list: identical typed rows show once, described by the
// certificate composition, else the certificate text, else the billing one.
TEST_F(CertificadoAvulsoDranvik, TheListDescribesEachProductAsItsCertificate) {
  Sql("UPDATE TALVO_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = 'CARNE BOVINA CONGELADA' WHERE SEQUENCIAL_PRODUTO IN (2, 3)");
  Sql("INSERT INTO TALVO_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO) VALUES (3, 'DIANTEIRO BOVINO')");
  tela->IncluiItem(1, 10, 1, "CX");
  tela->IncluiItem(1, 10, 1, "CX");
  tela->IncluiItem(2, 20, 2, "CX");
  tela->IncluiItem(3, 30, 3, "CX");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.TEMP_CERTIFICADO_AVULSA").AsInteger(), 4);
  std::map<int, std::string> descricoes;
  for (tela->Q_Certificado_Avulsa.First(); !tela->Q_Certificado_Avulsa.Eof(); tela->Q_Certificado_Avulsa.Next())
    descricoes[static_cast<int>(tela->Q_Certificado_Avulsa.FieldByName("SEQUENCIAL_PRODUTO").AsInteger())] =
        tela->Q_Certificado_Avulsa.FieldByName("DESCRICAO").AsString();
  EXPECT_EQ(descricoes, (std::map<int, std::string>{
                            {1, "PRODUTO 01"}, {2, "CARNE BOVINA CONGELADA"}, {3, "DIANTEIRO BOVINO"}}));
  // Removing the current item removes the identical rows it stands for.
  tela->Q_Certificado_Avulsa.Locate("SEQUENCIAL_PRODUTO", db::Value(1));
  tela->ExcluiItem();
  EXPECT_EQ(tela->Q_Certificado_Avulsa.RecordCount(), 2);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.TEMP_CERTIFICADO_AVULSA").AsInteger(), 2);
}

TEST_F(CertificadoAvulsoDranvik, Golden) {
  Itens(13);
  tela->Memo1->SetText(Texto(200));
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(Imprime(), "printing/tests/fixtures/certificado-avulso-dranvik.txt"));
}

// The stand-alone guide: fifteen items a page from line 12, "OBS:" and the
// observation to line 25, the closing block with the company's town.
TEST_F(CertificadoAvulsoDranvik, TheGuidesItemsObservationAndClosingBlocks) {
  const struct {
    const char* caso;
    int itens;
    const char* memo;
    size_t paginas;
    int asteriscos;      // line on the page of the last item, 0 none
    int observacaoEm;    // first observation line on the last page, 0 none
    bool cidadeNaPrimeira;
  } casos[] = {
      {"three items and AB", 3, "AB", 1, 15, 16, true},
      {"empty list and memo", 0, "", 1, 0, 12, true},
      {"fifteen items, empty memo", 15, "", 1, 0, 0, true},
      {"fifteen items and a memo", 15, "AB", 2, 0, 12, false},
      {"thirteen items and a memo: on a new page", 13, "AB", 2, 25, 12, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    tela->Prepara(1);
    Itens(c.itens);
    tela->Memo1->SetText(c.memo);
    const print::Trabalho t = Imprime(true);
    ASSERT_EQ(t.paginas.size(), c.paginas);
    for (int i = 1; i <= c.itens; ++i) {
      EXPECT_EQ(De(t, 1, 11 + i, 5).substr(0, 10), "PRODUTO " + std::string(i < 10 ? "0" : "") + std::to_string(i));
      EXPECT_EQ(De(t, 1, 11 + i, 115), "CAIXAS");
    }
    if (c.asteriscos) {
      EXPECT_EQ(De(t, 1, c.asteriscos, 5), std::string(74, '*'));
    }
    const int ultima = static_cast<int>(c.paginas);
    if (c.observacaoEm) {
      const std::string obs = *c.memo ? std::string("OBS:") + c.memo : std::string();
      EXPECT_EQ(De(t, ultima, c.observacaoEm, 5), obs + std::string(126 - obs.size(), 'X'));
      for (int l = c.observacaoEm + 1; l <= 25; ++l) EXPECT_EQ(De(t, ultima, l, 5), std::string(126, 'X')) << l;
    }
    if (c.observacaoEm) {
      EXPECT_EQ(Linha(t, ultima, 26).find('X'), std::string::npos);
    }
    EXPECT_EQ(De(t, 1, 39, 72).substr(0, 14), c.cidadeNaPrimeira ? std::string("RIO VERDE - GO") : std::string(14, ' '));
    EXPECT_EQ(De(t, ultima, 39, 128), "2025");
    EXPECT_EQ(De(t, ultima, 31, 28).substr(0, 15), "CARIMBO OFICIAL");
    EXPECT_EQ(tela->Memo1->Text(), c.memo);
  }
}

TEST_F(CertificadoAvulsoDranvik, TheGuidesBlockCarriesEachPagesTotalsAndTheTypedData) {
  Itens(15);
  tela->IncluiItem(1, 1234.5, 3, "CX");
  const print::Trabalho t = Imprime(true);
  ASSERT_EQ(t.paginas.size(), 2u);
  // In product order: page 1 holds both rows of product 1 and products 2 to 14, page 2 product 15.
  EXPECT_EQ(De(t, 1, 27, 76).substr(0, 15), AlinhaDireita("11.734,500", 15));
  EXPECT_EQ(De(t, 1, 27, 96).substr(0, 9), AlinhaDireita("1.053,00", 9));
  EXPECT_EQ(De(t, 2, 27, 76).substr(0, 15), AlinhaDireita("1.500,000", 15));
  EXPECT_EQ(De(t, 2, 27, 96).substr(0, 9), AlinhaDireita("150,00", 9));
  const struct {
    int linha, coluna;
    const char* texto;
  } bloco[] = {{27, 18, "4711"}, {27, 58, "1"}, {27, 122, "0 GRAUS"}, {29, 84, "DRANVIK ALIMENTOS S/A"},
               {31, 84, "ACOUGUE CENTRAL"}, {32, 35, "S.I.F. 1234"}, {32, 86, "DRANVIK ALIMENTOS S/A"},
               {34, 33, "PLACA: ABC1234"}, {34, 84, "GOIANIA - GO"}, {35, 35, "00:00:00"},
               {35, 84, "L-77 / S.I.F. 1234"}, {37, 74, "03"}, {39, 72, "RIO VERDE - GO"}};
  for (int p : {1, 2})
    for (const auto& b : bloco)
      EXPECT_EQ(De(t, p, b.linha, b.coluna).substr(0, std::string(b.texto).size()), b.texto)
          << "page " << p << " line " << b.linha << " column " << b.coluna;
}

TEST_F(CertificadoAvulsoDranvik, GuideGolden) {
  Itens(3);
  tela->Memo1->SetText(Texto(200));
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(Imprime(true), "printing/tests/fixtures/guia-avulsa-dranvik.txt"));
}

// The screen as the clerk sees it, items typed and an observation.
TEST_F(CertificadoAvulsoDranvik, ReviewPicture) {
  Itens(3);
  tela->Memo1->SetText("CARGA LACRADA NA ORIGEM");
  tela->resize(900, 640);
  tela->show();
  EXPECT_FALSE(Foto(tela.get(), "TF_CertificadoInspecaoAvulsa").empty());
}

}  // namespace
