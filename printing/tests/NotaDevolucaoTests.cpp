// The return-invoice layouts: one golden page grid per form, the run's
// selection, write-back and stops, the reference block, and the family
// heads' hand-overs by the company of the screen's current return.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaDevolucao.h"
#include "printing/tests/NotaDevolucaoTeste.h"

namespace nota_devolucao_teste {
namespace {

constexpr const char* kExcesso = "A nota possui mais itens que o permitido!";

int Conta(const std::string& texto, const std::string& trecho) {
  int n = 0;
  for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
  return n;
}

// --- one golden page grid per form -----------------------------------------------------

struct CasoForma {
  const char* rotina;
  const char* arquivo;
  int linhas, colunas;
};

class FormasNotaDevolucao : public NotaDevolucaoTeste, public ::testing::WithParamInterface<CasoForma> {};

// Three returns of company 1: the full one, a foreign client without a
// carrier, and one printed before, which prints again and changes nothing.
TEST_P(FormasNotaDevolucao, PrintsOneFormPerReturnAndWritesBackTheUnprintedOnes) {
  const CasoForma& c = GetParam();
  Seleciona({1, 2, 3});
  Imprime(c.rotina);
  ASSERT_EQ(captura->Trabalhos().size(), 1u) << "one job for the run";
  const print::Trabalho& t = captura->Trabalhos()[0];
  EXPECT_EQ(t.geometria.linhas, c.linhas);
  EXPECT_EQ(t.geometria.colunas, c.colunas);
  EXPECT_EQ(t.paginas.size(), 3u) << "one page per return, none after the last";
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
  EXPECT_EQ(Situacao(1), "I");
  EXPECT_EQ(NumeroImpresso(1).AsFloat(), 5001);
  EXPECT_EQ(Situacao(2), "I");
  EXPECT_EQ(NumeroImpresso(2).AsFloat(), 5002);
  EXPECT_EQ(Situacao(3), "I");
  EXPECT_EQ(Sequencia(1), 5002) << "raised to the highest printed number";
  EXPECT_FALSE(session_->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    Formas, FormasNotaDevolucao,
    ::testing::Values(CasoForma{"ImprimeNotaDevolucaoVessaro", "nota-devolucao-vessaro.txt", 86, 160},
                      CasoForma{"ImprimeNotaDevolucaoVessaroSelbra", "nota-devolucao-selbra.txt", 96, 150},
                      CasoForma{"ImprimeNotaDevolucaoVessaroDunqui", "nota-devolucao-dunqui.txt", 96, 150},
                      CasoForma{"ImprimeNotaDevolucaoSolamira", "nota-devolucao-solamira.txt", 66, 160},
                      CasoForma{"ImprimeNotaDevolucaoLindavar", "nota-devolucao-lindavar.txt", 86, 160},
                      CasoForma{"ImprimeNotaDevolucaoPirelto", "nota-devolucao-pirelto.txt", 86, 160}),
    [](const ::testing::TestParamInfo<CasoForma>& i) {
      std::string n = i.param.arquivo;
      return n.substr(15, n.size() - 19);
    });

using Devolucoes = NotaDevolucaoTeste;

// A product standing on two lines of its outgoing invoice prints once; one
// without an ICMS-group row for the client's region prints with empty tax
// columns; discounts come last, a discount of 0 without its value, the
// invoice's own ("ES") not at all.
TEST_F(Devolucoes, EachReturnedItemPrintsOnceAndDiscountsComeLast) {
  Seleciona({1, 3});
  Imprime("ImprimeNotaDevolucaoVessaro");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const std::string p1 = print::TextoGolden(captura->Trabalhos()[0]);
  EXPECT_EQ(Conta(p1, "PICANHA BOVINA RESFRIADA"), 1);
  EXPECT_EQ(Linha(0, 1, 33).substr(0, 35), "   1010   PICANHA BOVINA RESFRIADA ");
  EXPECT_NE(Linha(0, 1, 33).find("12,0"), std::string::npos) << "the ICMS-group rate";
  EXPECT_NE(Linha(0, 1, 35).find("DESCONTO CONCEDIDO.......:  2.50%"), std::string::npos);
  EXPECT_NE(Linha(0, 1, 35).find("13,50"), std::string::npos);
  EXPECT_EQ(Linha(0, 1, 36).substr(10), std::string("DESCONTO PROMOCIONAL.....:  0.00%"));
  EXPECT_EQ(Conta(p1, "DESCONTO"), 2);
  // The person in Mato Grosso do Sul: no ICMS-group row for the region.
  const std::string item = Linha(0, 2, 33);
  EXPECT_NE(item.find("FIGADO BOVINO CONGELADO"), std::string::npos);
  EXPECT_EQ(item.size(), 144u) << "nothing after the total: no rate" << item;
}

TEST_F(Devolucoes, TheChosenRuralPropertyReplacesTheAddressAndAMissingValuePrintsZero) {
  tela->id_propriedade_rural = 7;
  Seleciona({1});
  Imprime("ImprimeNotaDevolucaoVessaro");
  const std::string l19 = Linha(0, 1, 19), l21 = Linha(0, 1, 21);
  EXPECT_EQ(l19.substr(0, 20), "ESTRADA D'AGUA KM 4 ");
  EXPECT_EQ(l19.substr(82, 1), "0") << "no district";
  EXPECT_EQ(l19.substr(111, 8), "79190000");
  EXPECT_EQ(l21.substr(0, 7), "TERENOS");
  EXPECT_EQ(l21.substr(95, 9), "283445566");
  // A property that does not exist leaves the client's address.
  tela->id_propriedade_rural = 99;
  Imprime("ImprimeNotaDevolucaoVessaro");
  EXPECT_EQ(Linha(1, 1, 19).substr(0, 18), "RUA DAS FLORES 120");
}

// The number is cut by its digits, however it was stored.
TEST_F(Devolucoes, TheClientsNumberIsCutIntoGroupsOfItsDigits) {
  struct Caso {
    const char* tipo;
    const char* guardado;
    const char* impresso;
  } casos[] = {{"J", "12345678000190", "12.345.678/0001-90"},
               {"J", "12.345.678/0001-90", "12.345.678/0001-90"},
               {"F", "12345678909", "123.456.789-09"},
               {"F", "123.456.789-09", "123.456.789-09"}};
  Seleciona({1});
  size_t trabalho = 0;
  for (const Caso& c : casos) {
    Sql("UPDATE TALVO_FIN.CLIENTE SET TIPO_PESSOA = :t, CGC = :c WHERE CODIGO_CLIENTE = 100",
        {{"t", c.tipo}, {"c", c.guardado}});
    Imprime("ImprimeNotaDevolucaoVessaroDunqui");
    EXPECT_EQ(Linha(trabalho++, 1, 11).substr(87, std::string(c.impresso).size()), c.impresso) << c.guardado;
  }
}

TEST_F(Devolucoes, AForeignClientPrintsItsNumberAsSeparatorsAndNoRegistration) {
  Seleciona({2});
  Imprime("ImprimeNotaDevolucaoVessaro");
  const std::string l16 = Linha(0, 1, 16), l21 = Linha(0, 1, 21);
  EXPECT_EQ(l16.substr(95, 4), "..- ");
  EXPECT_EQ(l16.substr(0, 23), "300 - CARNES DEL SUR SA");
  EXPECT_EQ(l21.find("1209"), std::string::npos);
  EXPECT_EQ(Linha(0, 1, 63).substr(1, 9), "O PROPRIO");
}

TEST_F(Devolucoes, AnEmptySelectionShowsTheSetupAndSendsNoPage) {
  Seleciona({});
  Imprime("ImprimeNotaDevolucaoVessaroSelbra");
  EXPECT_EQ(captura->ChamadasSetup(), 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
}

TEST_F(Devolucoes, ACancelledSetupOrAPreviewClosedUnprintedWritesNothing) {
  Seleciona({1});
  captura->RespostaSetup(false);
  EXPECT_NO_THROW(Imprime("ImprimeNotaDevolucaoSolamira"));
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(1), "G");

  captura->RespostaSetup(true);
  impressora.OpcoesPreview.Preview = true;
  captura->ImprimeDoPreview(false);
  Imprime("ImprimeNotaDevolucaoSolamira");
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Situacao(1), "G");
  EXPECT_EQ(Sequencia(1), 5000);

  captura->ImprimeDoPreview(true);
  Imprime("ImprimeNotaDevolucaoSolamira");
  EXPECT_EQ(Situacao(1), "I");
  EXPECT_EQ(Sequencia(1), 5001);
}

// A return printed late under an older number leaves the sequence where it is.
TEST_F(Devolucoes, TheSequenceNeverMovesBack) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5100 WHERE CODIGO_EMPRESA = 1");
  Seleciona({2});
  Imprime("ImprimeNotaDevolucaoVessaroDunqui");
  EXPECT_EQ(Situacao(2), "I");
  EXPECT_EQ(NumeroImpresso(2).AsFloat(), 5002);
  EXPECT_EQ(Sequencia(1), 5100);
}

// The rows of the form (items, discounts and observation lines) up to its
// limit print; one more stops the run: the return before it goes out and is
// written back, the refused one is dropped from the job and stays as it was.
TEST_F(Devolucoes, TooManyRowsStopTheRunAfterTheReturnsBefore) {
  struct Caso {
    const char* rotina;
    int limite;
  } casos[] = {{"ImprimeNotaDevolucaoVessaro", 20}, {"ImprimeNotaDevolucaoSolamira", 13},
               {"ImprimeNotaDevolucaoVessaroSelbra", 20}, {"ImprimeNotaDevolucaoPirelto", 20}};
  int id = 20;
  for (const Caso& c : casos) {
    const int cabe = ++id, excede = ++id, depois = ++id;
    Devolucao(cabe, 1, 5100 + cabe, c.limite);
    Devolucao(excede, 1, 5100 + excede, c.limite - 1);
    // The observation's one line takes the last row.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET OBSERVACOES = 'DUAS LINHAS\r\nEM UMA' WHERE SEQUENCIAL_NOTA_ENTRADA = :k",
        {{"k", 2000 + excede}});
    Sql("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :r, 2, 1, 1, 1)",
        {{"i", 900000 + excede}, {"r", 3000 + excede}});
    Devolucao(depois, 1, 5100 + depois, 1);
    Seleciona({cabe, excede, depois});
    const size_t antes = captura->Trabalhos().size();
    messages->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
    EXPECT_THROW(Imprime(c.rotina), ui::EAbort) << c.rotina;
    messages->VerifyDone();
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1) << c.rotina;
    EXPECT_EQ(captura->Trabalhos().back().paginas.size(), 1u) << c.rotina << ": only the return that fits";
    EXPECT_EQ(Situacao(cabe), "I") << c.rotina;
    EXPECT_EQ(Situacao(excede), "G") << c.rotina;
    EXPECT_EQ(Situacao(depois), "G") << c.rotina;
    EXPECT_EQ(Sequencia(1), 5100 + cabe) << c.rotina;
  }
}

// The returned outgoing invoices under their header, as many as the form's block holds.
TEST_F(Devolucoes, TheReferenceBlockHoldsAsManyInvoicesAsTheFormHas) {
  struct Caso {
    const char* rotina;
    int cabecalho, coluna, notas;
  } casos[] = {{"ImprimeNotaDevolucaoVessaro", 72, 2, 6},
               {"ImprimeNotaDevolucaoVessaroSelbra", 55, 5, 5},
               {"ImprimeNotaDevolucaoVessaroDunqui", 51, 5, 7},
               {"ImprimeNotaDevolucaoLindavar", 72, 12, 6},
               {"ImprimeNotaDevolucaoPirelto", 74, 12, 7},
               {"ImprimeNotaDevolucaoSolamira", 0, 0, 0}};
  Seleciona({7});
  size_t trabalho = 0;
  for (const Caso& c : casos) {
    Imprime(c.rotina);
    const std::string pagina = print::TextoGolden(captura->Trabalhos().at(trabalho));
    EXPECT_EQ(Conta(pagina, "NOTA FISCAL Nro. "), c.notas) << c.rotina;
    if (c.cabecalho) {
      EXPECT_EQ(Linha(trabalho, 1, c.cabecalho).substr(static_cast<size_t>(c.coluna - 1)),
                "ENTRADA DEVOLUCAO REFERENTE A:")
          << c.rotina;
      EXPECT_EQ(Linha(trabalho, 1, c.cabecalho + 1).substr(static_cast<size_t>(c.coluna - 1)),
                "NOTA FISCAL Nro. 7007 EMITIDA EM: 02/03/2026")
          << c.rotina;
    }
    ++trabalho;
  }
}

// --- the heads ----------------------------------------------------------------------------

// The form of the screen's current return decides for the whole selection.
TEST_F(Devolucoes, TheHeadsHandTheRunToTheFormOfTheCurrentReturnsCompany) {
  struct Caso {
    const char* rotina;
    int atual;       // the current return (0: the screen lists none)
    int linhaXX, colunaXX;  // where the form that printed puts its mark
    bool silencio;   // ended with the silent abort
  } casos[] = {
      {"ImprimeNotaDevolucaoVessaro", 4, 3, 100, true},           // company 4: Selbra
      {"ImprimeNotaDevolucaoVessaro", 5, 2, 85, true},            // 5: Dunqui
      {"ImprimeNotaDevolucaoVessaro", 6, 6, 116, false},          // any other: the firm's own
      {"ImprimeNotaDevolucaoVessaro", 0, 6, 116, false},          // none: company 0, its own
      {"ImprimeNotaDevolucaoVessaroContinuo", 4, 3, 100, false},  // the entry: 4 to Selbra
      {"ImprimeNotaDevolucaoVessaroContinuo", 5, 2, 85, false},   // any other to Dunqui
      {"ImprimeNotaDevolucaoVessaroContinuo", 6, 2, 85, false},
      {"ImprimeNotaDevolucaoVessaroContinuo", 0, 2, 85, false},
  };
  for (const Caso& c : casos) {
    Seleciona({c.atual ? c.atual : 6, 1});
    if (c.atual == 0) tela->Q_Devolucao.Close();
    const size_t antes = captura->Trabalhos().size();
    if (c.silencio)
      EXPECT_THROW(Imprime(c.rotina), ui::EAbort) << c.rotina << " " << c.atual;
    else
      EXPECT_NO_THROW(Imprime(c.rotina)) << c.rotina << " " << c.atual;
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    EXPECT_EQ(captura->Trabalhos().back().paginas.size(), 2u) << "both returns, whatever their company";
    EXPECT_EQ(Linha(antes, 1, c.linhaXX).substr(static_cast<size_t>(c.colunaXX - 1), 2), "XX")
        << c.rotina << " " << c.atual;
  }
}

// The entry cannot tell the form without the company: it warns and prints nothing.
TEST_F(Devolucoes, TheContinuoEntryStopsAfterItsWarningWhenTheCompanyCannotBeRead) {
  Seleciona({4});
  Sql("DROP TABLE TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA");
  messages->ExpectBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.");
  EXPECT_NO_THROW(Imprime("ImprimeNotaDevolucaoVessaroContinuo"));
  messages->VerifyDone();
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  EXPECT_EQ(Situacao(4), "G");
}

}  // namespace
}  // namespace nota_devolucao_teste
