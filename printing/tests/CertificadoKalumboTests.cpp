// The Kalumbo certificate on the certificate screen's second printer, run
// through its registered routine as orderpatch's export hands it the
// screen's variable.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Utilitarios.h"
#include "platform/print/GoldenTest.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Sanitario_Kalumbo.h"

namespace {

using F = TF_CertificadoInspecao;

// Tests fill Q_Relatorio through Relatorio, set the screen's edits, print with Imprime and read
// the captured job by page and line, both counted from 1. The screen works on the base fixture's
// database, so it must live inside the base's SetUp and TearDown.
class CertificadoKalumbo : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraLayoutCertificadoSanitarioKalumbo();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO KALUMBO', 'MT', 'CUIABA', '4321')",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (3, 'KALUMBO ALIMENTOS S/A', 'MT', 'CACERES', '8765')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
         })
      Sql(s);
    tela = std::make_unique<F>(nullptr, &module_.Database1);
    tela->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    // The host opens the second printer's job on the form's condensed page.
    tela->RDprint2.TamanhoQteLinhas = 36;
    tela->RDprint2.TamanhoQteColunas = 136;
    tela->RDprint2.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    tela->edSerie->SetText("1");
    tela->edVias->SetValue(3);
    // The time is a fraction of a day: 6.5 / 24 is 06:30.
    tela->DezeziDateTimeEdit3->SetTime(6.5 / 24);
    tela->NumeroDocumento = 4711;
    tela->QtdePedidos = 1;
    tela->Consignatario_Ini = "ACOUGUE CENTRAL";
    tela->Destino_Ini = "CUIABA - MT";
  }
  void TearDown() override {
    // The screen was given a pointer to module_'s Database1, so it goes before the base tears
    // down.
    tela.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // Q_Relatorio as the host opens it: n rows, the first one's sender given.
  void Relatorio(int n, const std::string& remetente = "FRIGORIFICO KALUMBO") {
    // Row i carries i in its texts and numbers: row 13 is "PRODUTO 13", weight 13006.5, seal
    // "L-13". A printed value thus tells which row it came from.
    std::ostringstream sql;
    sql << "SELECT * FROM (";
    // With n = 0 one SELECT is still built, so that the query has its columns; WHERE 1 = 0 then
    // drops the row.
    for (int i = 1; i <= std::max(n, 1); ++i) {
      if (i > 1) sql << " UNION ALL ";
      sql << "SELECT " << i << " ORDEM, 'PRODUTO " << i << "' DESCRICAO, " << 1000.5 * i << " PESO, " << 10 * i
          << " QUANTIDADE, 'CX' NATUREZA_VOLUME, 'ACOUGUE CENTRAL' CONSIGNATARIO, 'CUIABA - MT' DESTINO,"
          << " '101 a 103' NOTAS, '" << remetente << "' REMETENTE, 'TRANSPORTES KALU' EMBARCADOR,"
          << " 'Rodoviario -  PLACA: ABC" << i << "' MEIO_TRANSPORTE, 'L-" << i << "' NUMERO_LACRE FROM DUAL";
    }
    // UNION ALL promises no order, and the tests expect product i on the i-th item line.
    sql << ") R" << (n == 0 ? " WHERE 1 = 0" : "") << " ORDER BY ORDEM";
    tela->Q_Relatorio.Close();
    tela->Q_Relatorio.SQL().SetText(sql.str());
    tela->Q_Relatorio.Open();
  }

  print::Trabalho Imprime() {
    print::Captura cap;
    // Cleared so that a test printing several times does not carry the DIVERSOS decision over.
    tela->ChecouDiversos = false;
    tela->RDprint2.Abrir();
    F* variavel = tela.get();
    ImprimeLayout("ImprimeCertificadoSanitarioKalumbo", TipoImpressao::CertificadoSanitario, &variavel);
    tela->RDprint2.Fechar();
    // EXPECT, since a fatal ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(cap.Trabalhos().size(), 1u);
    return cap.Trabalhos().empty() ? print::Trabalho{} : cap.Trabalhos()[0];
  }

  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  static std::string Limpa(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
  static bool Tem(const print::Trabalho& t, int pagina, int linha, const std::string& texto) {
    return Linha(t, pagina, linha).find(texto) != std::string::npos;
  }

  std::unique_ptr<F> tela;
};

// A memo text of n characters: the letters A to Z over and over.
std::string Texto(int n) {
  // 26 does not divide the line width of 126, so a shifted or repeated line shows: the second line
  // starts with 'W', not 'A'.
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

TEST_F(CertificadoKalumbo, ItemsObservationAndPageBreaks) {
  const struct {
    const char* caso;
    int itens, observacao;
    size_t paginas;
    int asteriscos;                             // line of the asterisks on the last page, 0 none
    std::vector<std::pair<int, int>> linhas;    // (page, line) of each observation line
  } casos[] = {
      {"empty report and memo", 0, 0, 1, 0, {}},
      {"five rows and 200 characters", 5, 200, 1, 16, {{1, 17}, {1, 18}}},
      {"thirteen rows", 13, 0, 2, 12, {}},
      {"twelve rows and a memo", 12, 10, 2, 0, {{2, 11}}},
      {"twelve rows, empty memo", 12, 0, 1, 0, {}},
      {"eleven rows and a memo", 11, 10, 2, 22, {{2, 11}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Relatorio(c.itens);
    tela->Memo1->SetText(Texto(c.observacao));
    const print::Trabalho t = Imprime();
    ASSERT_EQ(t.paginas.size(), c.paginas);
    for (int i = 1; i <= c.itens; ++i) {
      const int pagina = (i - 1) / 12 + 1, linha = 11 + (i - 1) % 12;
      EXPECT_TRUE(Tem(t, pagina, linha, "PRODUTO " + std::to_string(i) + " ")) << i;
    }
    if (c.asteriscos) {
      const int pagina = c.itens == 11 ? 1 : static_cast<int>(c.paginas);
      EXPECT_EQ(Limpa(Linha(t, pagina, c.asteriscos)), std::string(73, '*'));
    }
    for (size_t i = 0; i < c.linhas.size(); ++i)
      EXPECT_EQ(Limpa(Linha(t, c.linhas[i].first, c.linhas[i].second)),
                Texto(c.observacao).substr(i * 126, 126));
    for (size_t p = 1; p < c.paginas; ++p) {
      // The mark shares the line of the page's last item and must be the last text on it.
      const int ultima = c.itens == 11 ? 21 : 22;
      EXPECT_EQ(Linha(t, static_cast<int>(p), ultima).substr(123), "CONTINUA...");
    }
    // Every page closes with its block.
    for (size_t p = 1; p <= c.paginas; ++p) EXPECT_TRUE(Tem(t, static_cast<int>(p), 34, "Mar"));
  }
}

TEST_F(CertificadoKalumbo, EachPageCarriesItsOwnTotalsAndTheNextRowsReportValues) {
  Relatorio(13);
  tela->Memo1->SetText("CARGA LACRADA");
  const print::Trabalho t = Imprime();
  ASSERT_EQ(t.paginas.size(), 2u);
  // Page 1: rows 1 to 12 (weight 1000,5 x 78, quantity 10 x 78); the block reads row 13.
  EXPECT_EQ(Linha(t, 1, 24).substr(75, 15), AlinhaDireita("78.039,000", 15));
  EXPECT_EQ(Linha(t, 1, 24).substr(96, 10), AlinhaDireita("780,00", 10));
  EXPECT_TRUE(Tem(t, 1, 29, "PLACA: ABC13"));
  EXPECT_TRUE(Tem(t, 1, 30, "L-13"));
  // Page 2: row 13 alone.
  EXPECT_EQ(Linha(t, 2, 24).substr(75, 15), AlinhaDireita("13.006,500", 15));
  EXPECT_EQ(Limpa(Linha(t, 2, 13)), "CARGA LACRADA");
  // Nothing is written back into the batches: the layout needs none.
}

// Lines are cut at 126 characters: 127 gives 126 + 1, and 378 fills three lines exactly.
TEST_F(CertificadoKalumbo, EveryCharacterOfTheObservationPrintsUpToThreeLines) {
  const struct {
    int tamanho;
    std::vector<int> linhas;  // lines of page 1 holding the observation, after 2 items and asterisks on 13
  } casos[] = {
      {1, {14}}, {126, {14}}, {127, {14, 15}}, {253, {14, 15, 16}}, {254, {14, 15, 16}}, {378, {14, 15, 16}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamanho);
    Relatorio(2);
    tela->Memo1->SetText(Texto(c.tamanho));
    const print::Trabalho t = Imprime();
    ASSERT_EQ(t.paginas.size(), 1u);
    std::string impresso;
    for (int l : c.linhas) impresso += Limpa(Linha(t, 1, l));
    // The text has no blanks, so trimming loses nothing and a character dropped or doubled at a
    // cut fails here.
    EXPECT_EQ(impresso, Texto(c.tamanho));
    EXPECT_EQ(Limpa(Linha(t, 1, c.linhas.back() + 1)), "");
  }
  // A last single character after a full item area goes on a new page.
  Relatorio(9);
  // Nine items on 11 to 19, asterisks on 20 and two full lines on 21 and 22 leave character 253
  // over.
  tela->Memo1->SetText(Texto(253));
  const print::Trabalho t = Imprime();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Limpa(Linha(t, 2, 11)), Texto(253).substr(252));
}

// For the sender CERPALHA the form prints company 3's name from EMPRESA and a shipper text that is
// not the row's. The other sender prints as the row has it.
TEST_F(CertificadoKalumbo, SenderAndShipperFromTheFirstRowCompanyThreeOrTheTransferPage) {
  Relatorio(13, "CERPALHA");
  print::Trabalho t = Imprime();
  for (int p : {1, 2}) {
    EXPECT_EQ(Linha(t, p, 26).substr(85), "KALUMBO ALIMENTOS S/A");
    EXPECT_EQ(Linha(t, p, 27).substr(85), "ACOUGUE CENTRAL");
    EXPECT_EQ(Linha(t, p, 28).substr(85), "FRIGORIFICO KALUMBO LTDA");
  }
  Relatorio(3);
  t = Imprime();
  EXPECT_EQ(Linha(t, 1, 26).substr(85), "FRIGORIFICO KALUMBO");
  EXPECT_EQ(Linha(t, 1, 28).substr(85), "TRANSPORTES KALU");
  // The transfer split: its edits, empty ones too.
  tela->CheckBox2->SetChecked(true);
  t = Imprime();
  // The whole line is empty: a ticked split does not fall back on the report's texts.
  EXPECT_EQ(Linha(t, 1, 26).size(), 0u);
  EXPECT_EQ(Linha(t, 1, 28).size(), 0u);
  tela->edtRemetente->SetText("FILIAL NORTE");
  tela->edtEmbarcador->SetText("FILIAL SUL");
  t = Imprime();
  EXPECT_EQ(Linha(t, 1, 26).substr(85), "FILIAL NORTE");
  EXPECT_EQ(Linha(t, 1, 28).substr(85), "FILIAL SUL");
}

TEST_F(CertificadoKalumbo, UnderMetodoCTheDiversosDecisionHasTheFirstRowToCompareWith) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'");
  // All three rows agree with the first on consignee and destination, so even two orders must not
  // give DIVERSOS.
  tela->QtdePedidos = 2;
  Relatorio(3);
  const print::Trabalho t = Imprime();
  EXPECT_EQ(tela->Consignatario_Primeiro, "ACOUGUE CENTRAL");
  EXPECT_EQ(tela->Destino_Primeiro, "CUIABA - MT");
  EXPECT_FALSE(tela->ImprimeDiversos);
  EXPECT_EQ(Linha(t, 1, 27).substr(85), "ACOUGUE CENTRAL");
  EXPECT_EQ(Linha(t, 1, 29).substr(85), "CUIABA - MT");
}

TEST_F(CertificadoKalumbo, Golden) {
  // Page 2 holds row 13, the asterisks and observation lines of 126 and 74 characters.
  Relatorio(13);
  tela->Memo1->SetText(Texto(200));
  tela->edGrau1->SetText("4");
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(Imprime(), "printing/tests/fixtures/certificado-kalumbo.txt"));
}

}  // namespace
