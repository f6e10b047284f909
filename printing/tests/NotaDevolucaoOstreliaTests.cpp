// The Ostrelia return form: the print dialog first and no Setup, 17 item
// lines a page from line 19 with the carry lines, the authorisation text, the
// asterisk fill and "Folha xx / yy" counted from the pages the return really
// takes, the foot line on every page, the carrier's number masked by its
// entity's kind, and the write-back guarded by the entry invoice's situation.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"
#include "printing/U_ImpressaoNotaDevolucaoOstrelia.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

class OstreliaDevolucao : public NotaDevolucaoTeste {
protected:
  void SetUp() override {
    NotaDevolucaoTeste::SetUp();
    RegistraLayoutNotaDevolucaoOstrelia();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
  }
  void TearDown() override {
    ui::DefineExecucaoDialogo(anterior_);
    RemoveLayoutImpressao("ImprimeNotaDevolucaoOstrelia");
    NotaDevolucaoTeste::TearDown();
  }
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  // Prints one return on its own job.
  void ImprimeSo(int devolucao) {
    NovaCaptura();
    Seleciona({devolucao});
    Imprime("ImprimeNotaDevolucaoOstrelia");
    ASSERT_EQ(captura->Trabalhos().size(), 1u);
  }
  size_t Paginas() { return captura->Trabalhos().at(0).paginas.size(); }
  std::string De(int pagina, int linha, size_t coluna) {
    const std::string t = Linha(0, pagina, linha);
    return t.size() >= coluna ? t.substr(coluna - 1) : std::string();
  }

  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

TEST_F(OstreliaDevolucao, GoldenPagesOfAFullReturnAForeignClientAndAContinuedReturn) {
  Devolucao(40, 1, 5040, 18);
  Seleciona({1, 2, 40});
  Imprime("ImprimeNotaDevolucaoOstrelia");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const print::Trabalho& t = captura->Trabalhos()[0];
  EXPECT_EQ(t.geometria.linhas, 66);
  EXPECT_EQ(t.geometria.colunas, 96);
  EXPECT_EQ(t.paginas.size(), 4u) << "one page each for 1 and 2, two for the 18 rows";
  EXPECT_EQ(captura->ChamadasSetup(), 0) << "the print dialog, no Setup";
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(print::CoincideComGolden(NotaDevolucaoTeste::Paginas(), "printing/tests/fixtures/nota-devolucao-ostrelia.txt"));
  EXPECT_FALSE(session_->InTransaction());
}

// How many pages a return takes and what each page line says: the count
// agrees with the pages printed, also past 33 rows where a page of 17 rows
// and the later ones of 16 part ways.
TEST_F(OstreliaDevolucao, PageLinesAgreeWithThePagesPrinted) {
  const struct {
    int itens;
    size_t paginas;
  } casos[] = {{17, 1}, {18, 2}, {33, 2}, {34, 3}, {49, 3}, {50, 4}};
  int id = 40;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.itens);
    Devolucao(id, 1, 5000 + id, c.itens);
    ImprimeSo(id);
    ASSERT_EQ(Paginas(), c.paginas);
    const std::string total = db::FormatFloat("00", static_cast<double>(c.paginas));
    for (size_t p = 1; p <= c.paginas; ++p) {
      const int pagina = static_cast<int>(p);
      EXPECT_EQ(De(pagina, 63, 40).substr(0, 29), "Cliente: 100 - ACOUGUE CENTRA") << "the foot line on every page";
      EXPECT_NE(De(pagina, 63, 105).find("Valor Total: "), std::string::npos);
      EXPECT_NE(De(pagina, 63, 144).find(db::FormatFloat("000000", 5000 + id)), std::string::npos);
      const std::string folha = De(pagina, 59, 2);
      if (c.paginas == 1)
        EXPECT_EQ(folha, "") << "one page: no page line";
      else if (p < c.paginas)
        EXPECT_EQ(folha, "Folha " + db::FormatFloat("00", static_cast<double>(p)) + " / " + total + " - Continua...");
      else
        EXPECT_EQ(folha, "Folha " + total + " / " + total);
    }
    // The last row stands on the last page, under the rows before it.
    const int ultima = c.itens <= 17 ? 18 + c.itens : 19 + (c.itens - 17 - 1) % 16 + 1;
    EXPECT_NE(Linha(0, static_cast<int>(c.paginas), ultima).find("FIGADO"), std::string::npos) << ultima;
    EXPECT_EQ(De(static_cast<int>(c.paginas), ultima + 1, 2).substr(0, 7).find_first_not_of(' '), std::string::npos);
    ++id;
  }
}

TEST_F(OstreliaDevolucao, EighteenRowsCloseThePageAndCarryTheTotal) {
  Devolucao(40, 1, 5040, 18);
  ImprimeSo(40);
  ASSERT_EQ(Paginas(), 2u);
  EXPECT_NE(Linha(0, 1, 19).find("FIGADO"), std::string::npos) << "row 1";
  EXPECT_NE(Linha(0, 1, 35).find("FIGADO"), std::string::npos) << "row 17";
  EXPECT_EQ(De(1, 36, 28), "A TRANSPORTAR....    170,00");
  EXPECT_EQ(De(1, 39, 12), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
  for (const auto& [linha, coluna, texto] : std::vector<std::tuple<int, size_t, std::string>>{
           {42, 12, "******"}, {42, 138, "******"}, {44, 80, "******"}, {47, 2, "****************"},
           {47, 94, "**"}, {49, 120, "***"}, {49, 128, "*********"}, {51, 142, "*******"}})
    EXPECT_EQ(De(1, linha, coluna).substr(0, texto.size()), texto) << linha << "," << coluna;
  EXPECT_EQ(De(1, 47, 128).substr(0, 9), "********") << "no carrier number on a page that continues";
  EXPECT_EQ(De(1, 11, 146), "10/03/2026") << "the emission date on the first page";
  EXPECT_EQ(De(2, 11, 148), "10/03/2026") << "two columns further right on a continued page";
  EXPECT_EQ(De(2, 19, 10), "DE TRANSPORTE .....  170,00");
  EXPECT_NE(Linha(0, 2, 20).find("FIGADO"), std::string::npos) << "row 18";
  EXPECT_EQ(De(2, 42, 138), "180,00") << "the values on the last page";
  EXPECT_EQ(De(2, 39, 12), "") << "no authorisation text on the last page";
}

// Rows worth nothing leave the carry pending: the next page opens without
// it and holds 17 rows; the line comes at the row after the first value.
TEST_F(OstreliaDevolucao, ACarryOfNothingWaitsForARowWithAValue) {
  Devolucao(40, 1, 5040, 30);
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM SET VALOR_UNITARIO = 0 WHERE ID_DEVOLUCAO_CLIENTE_ITEM <= 104020");
  ImprimeSo(40);
  ASSERT_EQ(Paginas(), 2u);
  EXPECT_EQ(De(1, 36, 28), "A TRANSPORTAR....    0,00");
  EXPECT_NE(Linha(0, 2, 19).find("FIGADO"), std::string::npos) << "row 18 opens page 2";
  EXPECT_NE(Linha(0, 2, 22).find("FIGADO"), std::string::npos) << "row 21, the first with a value";
  EXPECT_EQ(De(2, 23, 10), "DE TRANSPORTE .....  10,00");
  EXPECT_NE(Linha(0, 2, 32).find("FIGADO"), std::string::npos) << "row 30";
  EXPECT_EQ(De(2, 59, 2), "Folha 02 / 02");

  Devolucao(41, 1, 5041, 34);
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM SET VALOR_UNITARIO = 0 WHERE ID_DEVOLUCAO_CLIENTE_ITEM > 104100");
  ImprimeSo(41);
  ASSERT_EQ(Paginas(), 2u) << "nothing carried: 17 rows on the second page too";
  EXPECT_NE(Linha(0, 2, 35).find("FIGADO"), std::string::npos) << "row 34";
  EXPECT_EQ(De(1, 59, 2), "Folha 01 / 02 - Continua...");
}

// The carrier's number by its registry entity's kind: "." as stored; a firm
// or a person masked whatever its separators; a number without digits, or a
// kind that is neither, as stored; no carrier: "O PROPRIO" and no number.
TEST_F(OstreliaDevolucao, CarrierNumberMaskedByTheKindOfItsEntity) {
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (50, 500, 'TRANSPORTES RAPIDO LTDA')");
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET ID_ENTIDADE = 50 WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  const struct {
    const char* tipo;
    const char* cgc;
    const char* impresso;
  } casos[] = {
      {"J", ".", "."},
      {"J", "55.666.777/0001-88", "55.666.777/0001-88"},
      {"J", "55666777000188", "55.666.777/0001-88"},
      {"J", "6777000188", "00.006.777/0001-88"},
      {"F", "123.456.789-09", "123.456.789-09"},
      {"F", "12345678909", "123.456.789-09"},
      {"J", "ISENTO", "ISENTO"},
      {"F", "", ""},
      {"O", "55666777000188", "55666777000188"},
      {nullptr, "55666777000188", "55666777000188"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo ? c.tipo : "(none)") + " " + c.cgc);
    Sql("UPDATE TALVO_VEN.ENTIDADE SET TIPO_ENTIDADE = :t WHERE ID_ENTIDADE = 50",
        {{"t", c.tipo ? db::Value(std::string(c.tipo)) : db::Value()}});
    Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET CGC = :c WHERE SEQUENCIAL_TRANSPORTADORA = 1",
        {{"c", *c.cgc ? db::Value(std::string(c.cgc)) : db::Value()}});
    ImprimeSo(1);
    EXPECT_EQ(De(1, 47, 128), c.impresso);
    EXPECT_EQ(De(1, 47, 1).substr(0, 23), "TRANSPORTES RAPIDO LTDA");
  }
  ImprimeSo(2);
  EXPECT_EQ(De(1, 47, 1).substr(0, 9), "O PROPRIO");
  EXPECT_EQ(De(1, 47, 128), "");
}

TEST_F(OstreliaDevolucao, ItemColumnsObservationAndReferencedInvoices) {
  std::string obs;
  for (int k = 0; k < 46; ++k) obs += "OBSERVACAO";  // 460 characters
  Sql("UPDATE TALVO_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :o WHERE ID_DEVOLUCAO_CLIENTE = 1", {{"o", obs}});
  ImprimeSo(1);
  // Picanha, sold by the kilogram: the quantity behind the description, the weight in the quantity column.
  EXPECT_EQ(De(1, 19, 14).substr(0, 33), "PICANHA BOVINA RESFRIADA - 002   ");
  EXPECT_EQ(De(1, 19, 91).substr(0, 12), "      20,000");
  // Figado in boxes: its quantity there.
  EXPECT_EQ(De(1, 20, 94).substr(0, 7), "    001");
  EXPECT_EQ(De(1, 20, 126).substr(0, 10), "     40,00");
  // The discounts last; the one worth nothing without its value.
  EXPECT_EQ(De(1, 21, 14), std::string("DESCONTO CONCEDIDO.......:  2.50%") + std::string(79, ' ') + "     13,50");
  EXPECT_EQ(De(1, 22, 14), "DESCONTO PROMOCIONAL.....:  0.00%");
  EXPECT_EQ(De(1, 37, 1), obs.substr(0, 152));
  EXPECT_EQ(De(1, 38, 1), obs.substr(152, 152));
  EXPECT_EQ(De(1, 39, 1), obs.substr(304, 152)) << "456 of the 460 characters";
  EXPECT_EQ(De(1, 54, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(De(1, 55, 23), "NOTA FISCAL Nro. 7001 EMITIDA EM: 02/03/2026");

  ImprimeSo(7);
  EXPECT_EQ(De(1, 55, 23), "NOTA FISCAL Nro. 7007 EMITIDA EM: 02/03/2026");
  EXPECT_EQ(De(1, 58, 23), "NOTA FISCAL Nro. 7703 EMITIDA EM: 02/03/2026") << "four of the seven";
  EXPECT_EQ(De(1, 59, 2), "") << "one page: no page line below them";
}

TEST_F(OstreliaDevolucao, DialogGateAndWriteBackByTheEntryInvoicesSituation) {
  confirma = false;
  Seleciona({1});
  Imprime("ImprimeNotaDevolucaoOstrelia");
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty()) << "not confirmed: no job";
  EXPECT_EQ(Situacao(1), "G");

  confirma = true;
  // The return of 2 is new, but its entry invoice is cancelled; 3's entry invoice is printed.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 2002");
  Seleciona({1, 2, 3});
  Imprime("ImprimeNotaDevolucaoOstrelia");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(captura->Trabalhos()[0].paginas.size(), 3u) << "every return prints";
  EXPECT_EQ(Situacao(1), "I");
  EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001);
  EXPECT_EQ(Sequencia(1), 5001);
  EXPECT_EQ(Situacao(2), "G") << "its entry invoice cancelled: printed, not written";
  EXPECT_TRUE(NumeroImpresso(2).IsNull());

  // A return printed before whose entry invoice is not: written again.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_ENTRADA = 2003");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000 WHERE CODIGO_EMPRESA = 1");
  NovaCaptura();
  Seleciona({3});
  Imprime("ImprimeNotaDevolucaoOstrelia");
  EXPECT_EQ(Sequencia(1), 5003) << "the entry invoice's situation decides";
}

// Review picture: the first page of a continued return in the preview,
// closed with the carried total, the asterisk fill and its page line.
TEST_F(OstreliaDevolucao, ContinuedOstreliaReturnPageInThePreview) {
  Devolucao(40, 1, 5040, 20);
  ImprimeSo(40);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1000, 900);
  janela.Zoom(0.8);
  janela.MostraPagina(0);
  janela.show();
  ui::Application::ProcessMessages();
  const std::string nome = "nota-devolucao-continuada";
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_devolucao_teste
