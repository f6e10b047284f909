// The Tronvale outgoing invoice: one job per invoice from the form's print
// button against a golden file, the pages of 20 rows with the carried total,
// asterisks and "pp / tt", the titles two a line, the foreign client on every
// page, the seal of the first order only, and the write-back (series, print
// date) that runs only once the job went out.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/Connection.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"
#include "printing/U_ImpressaoNotaSaidaTronvale.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

void ex_impressao_nota_saida_tronvale(void* p) { ImprimeLayout("ImprimeNotaSaidaTronvale", TipoImpressao::NotaSaida, p); }
const ExportacaoImpressao kExportacao[] = {
    {"ex_impressao_nota_saida_tronvale", TipoImpressao::NotaSaida, "ImprimeNotaSaidaTronvale",
     &ex_impressao_nota_saida_tronvale, nullptr}};

// The server's time on the pages, masked so that pages compare.
std::string SemHora(std::string s) { return std::regex_replace(s, std::regex("\\d\\d:\\d\\d:\\d\\d"), "HH:MM:SS"); }

class NotaSaidaTronvale : public NotaSaidaTeste {
 protected:
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    RegistraExportacoesImpressao(kExportacao, std::size(kExportacao));
    RegistraLayoutNotaSaidaTronvale();
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_tronvale'");
    Sql("UPDATE TALVO_VEN.PARAMETROS SET SERIE = 'U', CONTROLA_NUMERACAO_NOTA = 0");
  }
  void TearDown() override {
    RemoveExportacaoImpressao(kExportacao[0].nome);
    RemoveLayoutImpressao(kExportacao[0].rotina);
    NotaSaidaTeste::TearDown();
  }

  void Imprime(const std::vector<int>& chaves) {
    Abre();
    Seleciona(chaves);
    ImprimeNotaSaidaTronvale(&F_Nota_Faturada);
  }
  const print::Trabalho& Ultimo() { return captura->Trabalhos().back(); }
  int Paginas() { return static_cast<int>(Ultimo().paginas.size()); }
  std::string Texto(int pagina, int linha) { return Ultimo().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha); }
  // `n` characters from a column (1-based), blanks at the end dropped.
  std::string Em(int pagina, int linha, int coluna, size_t n = std::string::npos) {
    const std::string t = Texto(pagina, linha);
    if (t.size() < static_cast<size_t>(coluna)) return {};
    std::string s = t.substr(static_cast<size_t>(coluna - 1), n);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  bool Contem(int pagina, const std::string& texto) {
    const auto& p = Ultimo().paginas.at(static_cast<size_t>(pagina - 1));
    for (int l = 1; l <= 96; ++l)
      if (p.Texto(l).find(texto) != std::string::npos) return true;
    return false;
  }
  std::string Serie(int chave) {
    return session_->QueryValue("SELECT SERIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k", {{"k", chave}})
        .AsString();
  }
  bool DataImpressa(int pedido) {
    return !session_
                ->QueryValue("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
                             {{"p", pedido}})
                .IsNull();
  }
};

std::string Junta(const std::vector<print::Trabalho>& trabalhos) {
  std::string s;
  for (const auto& t : trabalhos) s += print::TextoGolden(t);
  return SemHora(s);
}

// --- the run -------------------------------------------------------------------------------------------

TEST_F(NotaSaidaTronvale, ThePrintButtonPrintsEachInvoiceUnderItsStoredNumberAndMarksItPrinted) {
  Abre();
  MarcaNaGrade({103, 101, 102});
  form->b_imprime_notaClick(nullptr);

  ASSERT_EQ(captura->Trabalhos().size(), 3u) << "one job per invoice";
  EXPECT_EQ(captura->ChamadasSetup(), 3);
  for (const auto& t : captura->Trabalhos()) {
    EXPECT_EQ(t.geometria.linhas, 96);
    EXPECT_EQ(t.geometria.colunas, 175);
    EXPECT_TRUE(t.preview) << "the preview is proposed";
  }
  EXPECT_TRUE(print::CoincideComGolden(Junta(captura->Trabalhos()), "printing/tests/fixtures/nota-saida-tronvale.txt"));
  // In stored-number order, each under its own number; nothing renumbered.
  const struct {
    size_t job;
    int chave, pedido;
    const char* numero;
  } casos[] = {{0, 102, 12, "000501"}, {1, 101, 11, "000502"}, {2, 103, 13, "000503"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(Linha(c.job, 1, 4).substr(154, 6), c.numero);
    EXPECT_EQ(Linha(c.job, 1, 90).substr(150, 6), c.numero);
    EXPECT_EQ(Situacao(c.chave), "I");
    EXPECT_EQ(Serie(c.chave), "1") << "the company keeps no numbering of its own";
    EXPECT_TRUE(DataImpressa(c.pedido));
  }
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_EQ(form->numero_nota_inicial, 503);

  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(print::ImagemDaPagina(captura->Trabalhos().at(1), 0, 96)
                    .save(QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/nota-saida-tronvale.png")));
  }
}

// Nothing is written unless the job went out: a preview closed unprinted, a
// cancelled set-up, or an invoice printed before.
TEST_F(NotaSaidaTronvale, OnlyAJobThatWentOutWritesTheInvoiceBack) {
  const struct {
    const char* nome;
    bool setup, imprimeDoPreview;
    const char* situacao;
    size_t trabalhos;
  } casos[] = {
      {"preview closed unprinted", true, false, "G", 1},
      {"set-up cancelled", false, true, "G", 0},
      {"printed from the preview", true, true, "I", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    captura.reset();  // its hooks go before the next one takes them
    captura = std::make_unique<print::Captura>(c.setup);
    captura->ImprimeDoPreview(c.imprimeDoPreview);
    Imprime({101});
    EXPECT_EQ(captura->Trabalhos().size(), c.trabalhos);
    EXPECT_EQ(Situacao(101), c.situacao);
    EXPECT_EQ(DataImpressa(11), std::string(c.situacao) == "I");
    EXPECT_FALSE(session_->InTransaction());
  }
  // Printed again: the same page, nothing written.
  Sql("UPDATE TALVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL WHERE SEQUENCIAL_PEDIDO = 11");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SERIE = '7' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Imprime({101});
  EXPECT_EQ(Paginas(), 1);
  EXPECT_EQ(Serie(101), "7");
  EXPECT_FALSE(DataImpressa(11));
}

TEST_F(NotaSaidaTronvale, TheSeriesIsTheCompanysWhenItKeepsItsOwnNumbering) {
  const struct {
    int controla;
    const char* serie;
  } casos[] = {{0, "1"}, {1, "U"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.controla);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = :c WHERE CODIGO_EMPRESA = 1", {{"c", c.controla}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G', SERIE = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 102");
    // The session's company has other parameters: the invoice's company decides.
    Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");
    Imprime({102});
    EXPECT_EQ(Serie(102), c.serie);
  }
}

// Invoice 101 (company 1's) goes with 150,00 of freight. The session's company decides, with the
// freight type of the body's last row.
TEST_F(NotaSaidaTronvale, TheFreightBoxFollowsTheSessionsCompany) {
  const struct {
    int imprimeFrete;
    const char* tipoFrete;
    const char* caixa;
  } casos[] = {{1, "F", "    150,00"}, {0, "C", "    150,00"}, {0, "F", "      0,00"}};
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.imprimeFrete) + c.tipoFrete);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = :f WHERE CODIGO_EMPRESA = 4", {{"f", c.imprimeFrete}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TIPO_FRETE = :t WHERE SEQUENCIAL_NOTA_SAIDA = 101", {{"t", c.tipoFrete}});
    Imprime({101});
    EXPECT_EQ(Em(1, 63, 3, 10), c.caixa);
  }
}

// --- pages ---------------------------------------------------------------------------------------------

TEST_F(NotaSaidaTronvale, TwentyRowsAPageWithTheCarriedTotalAndThePageMarks) {
  const struct {
    int rows, paginas;
    int ultimaLinha;  // the last row's line on the last page
  } casos[] = {{20, 1, 51}, {21, 2, 33}, {40, 2, 52}};
  Sql("UPDATE TALVO_VEN.ROMANEIO SET NUMERO_LACRE = NULL");  // product rows only
  int chave = 400;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rows);
    ++chave;
    NotaComItens(chave, chave, c.rows);
    Sql("UPDATE TALVO_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1 WHERE SEQUENCIAL_PRODUTO > 1000");
    Imprime({chave});
    ASSERT_EQ(Paginas(), c.paginas);
    EXPECT_EQ(Em(c.paginas, c.ultimaLinha, 1, 5), std::to_string(1000 + chave * 100 + c.rows));
    // The totals and the classifications on the last page only.
    EXPECT_EQ(Em(c.paginas, 63, 145, 10), "    " + std::to_string(c.rows * 10) + ",00");
    EXPECT_EQ(Em(c.paginas, c.paginas > 1 ? 78 : 77, 2), "A-02013000");
    if (c.paginas == 1) {
      EXPECT_FALSE(Contem(1, "TRANSPORT"));
      EXPECT_EQ(Em(1, 89, 153), "") << "no page marks on a one-page invoice";
      continue;
    }
    // Page 1: 20 rows from 32, the carried-out total under them, asterisks, 01 / 02.
    EXPECT_EQ(Em(1, 51, 1, 5), std::to_string(1000 + chave * 100 + 20));
    EXPECT_EQ(Em(1, 52, 8), "A TRANSPORTAR..........................................." + std::string(5, ' ') +
                                "200,00");
    EXPECT_EQ(Em(1, 60, 3, 10), "**********");
    EXPECT_EQ(Em(1, 72, 150, 10), "**********");
    EXPECT_EQ(Em(1, 63, 145, 10), "**********");
    EXPECT_EQ(Em(1, 89, 153), "01 / 02");
    EXPECT_EQ(Em(1, 90, 151), "000" + std::to_string(chave));
    EXPECT_EQ(Em(1, 77, 2), "") << "classifications only on the last page";
    // Page 2: the header again, the carried-in line on 32, the rows from 33, 02 / 02.
    EXPECT_EQ(Em(2, 4, 155, 6), "000" + std::to_string(chave));
    EXPECT_EQ(Em(2, 32, 8), "DE TRANSPORTE..........................................." + std::string(5, ' ') +
                                "200,00");
    EXPECT_EQ(Em(2, 33, 1, 5), std::to_string(1000 + chave * 100 + 21));
    EXPECT_EQ(Em(2, 89, 153), "02 / 02");
    EXPECT_FALSE(Contem(2, "A TRANSPORTAR")) << "the last page carries nothing out";
    EXPECT_EQ(Em(2, 60, 3, 10).find('*'), std::string::npos);
  }
}

TEST_F(NotaSaidaTronvale, FiveTitlesPrintTwoALineFromLine25) {
  for (int t = 3; t <= 5; ++t) {
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " DATA_VENCIMENTO) VALUES (:t, 1, :num, :v, TO_DATE('16/03/2026', 'DD/MM/YYYY') + 28 * :t)",
        {{"t", t}, {"num", "502-" + std::to_string(t)}, {"v", 100.0 * t}});
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
        " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :t, 11, 101)",
        {{"t", t}});
  }
  Imprime({101});
  const struct {
    int linha, cValor, cData;
    const char *valor, *data;
  } casos[] = {
      {25, 52, 90, "  1.397,50", "13/04/2026"}, {25, 120, 149, "  1.397,50", "11/05/2026"},
      {26, 52, 90, "    300,00", "08/06/2026"}, {26, 120, 149, "    400,00", "06/07/2026"},
      {27, 52, 90, "    500,00", "03/08/2026"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(Em(1, c.linha, c.cValor, 10), c.valor);
    EXPECT_EQ(Em(1, c.linha, c.cData, 10), c.data);
  }
  EXPECT_EQ(Em(1, 27, 120), "");
  EXPECT_EQ(Em(1, 28, 1), "");
}

// The foreign client over two pages: the empty company mask on both.
TEST_F(NotaSaidaTronvale, AForeignClientShowsTheEmptyMaskAndExemptOnEveryPage) {
  NotaComItens(450, 450, 21);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 300, PESO_BRUTO = 22.5, PESO_LIQUIDO = 21"
      " WHERE SEQUENCIAL_NOTA_SAIDA = 450");
  Imprime({450});
  ASSERT_EQ(Paginas(), 2);
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Em(p, 15, 110, 26), "00.000.000/0000-00");
    EXPECT_EQ(Em(p, 20, 115, 6), "ISENTO");
  }
  EXPECT_EQ(Em(2, 72, 90, 10), "     22,50") << "a foreign client's gross weight";
  EXPECT_EQ(Em(2, 72, 150, 10), "     21,00");
  // A client of ours: its number and registration, no gross weight.
  Imprime({101});
  EXPECT_EQ(Em(1, 15, 110, 18), "12.345.678/0001-90");
  EXPECT_EQ(Em(1, 20, 115, 12), "110042490114");
  EXPECT_EQ(Em(1, 72, 90, 10), "");
}

// The seal row keeps its line but prints only on the load list's first order in loading order.
TEST_F(NotaSaidaTronvale, TheSealPrintsOnlyOnTheFirstOrderOfTheLoadList) {
  const struct {
    int ordem;  // of invoice 101's order; order 12 is 2
    std::string lacre;
  } casos[] = {{1, "NUMERO DO LACRE..........: 778899"}, {3, ""}};
  Sql("UPDATE TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO IN (12, 13)");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ordem);
    Sql("UPDATE TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :o WHERE SEQUENCIAL_PEDIDO = 11", {{"o", c.ordem}});
    Imprime({101});
    // Products on 32 and 33, the discount on 34, the seal on 35, the observation after it.
    EXPECT_EQ(Em(1, 35, 1), c.lacre.empty() ? "" : "          " + c.lacre);
    EXPECT_NE(Em(1, 36, 1).find("ENTREGAR NA DOCA 3"), std::string::npos) << "the seal row keeps its line";
  }
}

}  // namespace
}  // namespace nota_saida_teste
