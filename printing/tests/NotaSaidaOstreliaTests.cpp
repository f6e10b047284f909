// The Ostrelia outgoing invoice: its page against a golden file from the
// print button, the pages of 17 and then 16 rows with the carried total and
// the real page count, the client abroad's contract and observation, the
// print dialog, the write-back and the parameters of the invoice's company.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Dialogs.h"
#include "printing/U_ImpressaoNotaSaidaOstrelia.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

void ex_impressao_nota_saida_ostrelia(void* p) { ImprimeLayout("ImprimeNotaSaidaOstrelia", TipoImpressao::NotaSaida, p); }
const ExportacaoImpressao kOstrelia[] = {{"ex_impressao_nota_saida_ostrelia", TipoImpressao::NotaSaida,
                                          "ImprimeNotaSaidaOstrelia", &ex_impressao_nota_saida_ostrelia, nullptr}};

bool Contem(const print::Pagina& p, const std::string& texto) {
  for (int l = 1; l <= p.QteLinhas(); ++l)
    if (p.Texto(l).find(texto) != std::string::npos) return true;
  return false;
}

class Ostrelia : public NotaSaidaTeste {
protected:
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    RegistraExportacoesImpressao(kOstrelia, std::size(kOstrelia));
    RegistraLayoutNotaSaidaOstrelia();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      if (dynamic_cast<ui::PrintDialog*>(&d)) ++dialogos;
      return confirma;
    });
  }
  void TearDown() override {
    ui::DefineExecucaoDialogo(anterior_);
    RemoveExportacaoImpressao("ex_impressao_nota_saida_ostrelia");
    RemoveLayoutImpressao("ImprimeNotaSaidaOstrelia");
    NotaSaidaTeste::TearDown();
  }

  // Prints the invoices through the layout, as the export hands it the form.
  const std::vector<print::Trabalho>& Imprime(const std::vector<int>& chaves) {
    Abre();
    Seleciona(chaves);
    ImprimeNotaSaidaOstrelia(&F_Nota_Faturada);
    return captura->Trabalhos();
  }
  std::string Serie(int chave) {
    return Valor("SELECT SERIE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(chave))
        .AsString();
  }

  bool confirma = true;
  int dialogos = 0;

private:
  ui::ExecucaoDialogo anterior_;
};

// The three fixture invoices from the print button: the firm client's products by
// weight and by unit, freight and the ICMS summary; the SUFRAMA client; the client
// abroad with its export contract and the order's observation.
TEST_F(Ostrelia, ThePrintButtonPrintsEachInvoiceWithItsStoredNumberOnTheOstreliaForm) {
  Sql("INSERT INTO TALVO_PCP.CONTRATO_EXPORTACAO (ID_CONTRATO, NUMERO_CONTRATO) VALUES (3, 'EXP-2026/0091')");
  Sql("UPDATE TALVO_VEN.PEDIDO SET ID_CONTRATO = 3, OBSERVACAO_NOTA = :o WHERE SEQUENCIAL_PEDIDO = 13",
      {{"o", "EMBARQUE NO PORTO DE PARANAGUÁ,\r\nCONTAINER A -18 GRAUS."}});
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET TIPO_PESSOA = 'J'");
  // Part of the firm client's products outside the ICMS base: its tax observation prints.
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO_ICMS = 1000 WHERE ID_ITEM_SAIDA_PRODUTO = 2");
  TributaNotas();
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = 'ex_impressao_nota_saida_ostrelia'");
  Abre();
  MarcaNaGrade({103, 101, 102});
  form->b_imprime_notaClick(nullptr);

  const auto& t = captura->Trabalhos();
  ASSERT_EQ(t.size(), 3u) << "one job per invoice";
  EXPECT_EQ(dialogos, 1) << "the print dialog once for the selection";
  EXPECT_EQ(captura->ChamadasSetup(), 0);
  for (const auto& j : t) {
    EXPECT_EQ(j.geometria.linhas, 66);
    EXPECT_EQ(j.geometria.colunas, 160);
    EXPECT_EQ(j.paginas.size(), 1u);
  }
  std::string texto;
  for (const auto& j : t) texto += print::TextoGolden(j);
  EXPECT_TRUE(print::CoincideComGolden(texto, "printing/tests/fixtures/nota-saida-ostrelia.txt"));

  // Ascending stored number: 501 (102), 502 (101), 503 (103), each with its own number.
  EXPECT_EQ(t[0].paginas[0].Texto(3).substr(143), "000501");
  EXPECT_EQ(t[1].paginas[0].Texto(3).substr(143), "000502");
  const auto& firma = t[1].paginas[0];
  // Sold by weight: the weight at 91 and the quantity after the description; by unit: the quantity at 94.
  EXPECT_EQ(firma.Texto(19).substr(13, 31), "PICANHA BOVINA RESFRIADA - 008 ") << firma.Texto(19);
  EXPECT_EQ(firma.Texto(19).substr(90, 12), "     100,000");
  EXPECT_EQ(firma.Texto(20).substr(93, 7), "    002") << firma.Texto(20);
  EXPECT_EQ(firma.Texto(47).substr(127), "55.666.777/0001-88") << "the carrier's CNPJ masked";
  EXPECT_EQ(firma.Texto(37), "ICMS DIFERIDO CONFORME ART. 12 DO RICMS");
  EXPECT_TRUE(t[0].paginas[0].Texto(37).empty()) << "products total equal to the ICMS base: no observation";
  EXPECT_EQ(firma.Texto(54).substr(0, 8), "Nat. Op.");
  EXPECT_FALSE(Contem(firma, "Folha")) << "one page: no page label";
  const auto& exterior = t[2].paginas[0];
  EXPECT_EQ(exterior.Texto(52).substr(59), "EXP-2026/0091");
  EXPECT_EQ(exterior.Texto(54), "EMBARQUE NO PORTO DE PARANAGUA, CONTAINER A -18 GRAUS.");
  EXPECT_FALSE(Contem(exterior, "Nat. Op.")) << "no ICMS summary abroad";

  // Written back: printed, the series "1", the order's print date; number, titles and sequence untouched.
  for (int k : {101, 102, 103}) {
    EXPECT_EQ(Situacao(k), "I") << k;
    EXPECT_EQ(Serie(k), "1") << k;
  }
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"}));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (11, 12, 13)"
                  " AND DATA_IMPRESSAO_NOTA IS NOT NULL")
                .AsInteger(),
            3);
  EXPECT_FALSE(session_->InTransaction());
}

// Every invoice of load list 1 carries the seal-number line: n products give n + 1 rows.
TEST_F(Ostrelia, PagesHoldSeventeenRowsThenSixteenBelowTheCarriedTotalAndCountAsPrinted) {
  struct Caso {
    int produtos;
    size_t paginas;
  } casos[] = {{16, 1}, {17, 2}, {32, 2}, {33, 3}, {48, 3}, {49, 4}};
  int chave = 400;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.produtos + 1);
    ++chave;
    NotaComItens(chave, chave, c.produtos);
    const auto& t = Imprime({chave}).back();
    ASSERT_EQ(t.paginas.size(), c.paginas);
    const std::string total = " / " + db::FormatFloat("00", static_cast<double>(c.paginas));
    for (size_t p = 0; p < t.paginas.size(); ++p) {
      const auto& pagina = t.paginas[p];
      const bool ultima = p + 1 == t.paginas.size();
      const std::string rotulo = "Folha " + db::FormatFloat("00", static_cast<double>(p + 1)) + total;
      if (c.paginas == 1) {
        EXPECT_FALSE(Contem(pagina, "Folha"));
        EXPECT_FALSE(Contem(pagina, "PORTARIA CAT"));
        EXPECT_FALSE(Contem(pagina, "TRANSPORT"));
        continue;
      }
      EXPECT_NE(pagina.Texto(39).find("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"), std::string::npos);
      if (!ultima) {
        // 17 rows on the first page, 16 below "DE TRANSPORTE" on the others; the carried total closes row 36.
        const int carregados = 17 + 16 * static_cast<int>(p);
        EXPECT_EQ(pagina.Texto(36).substr(27),
                  "A TRANSPORTAR....    " + db::FormatFloat("##,###,##0.00", carregados * 10.0));
        EXPECT_EQ(pagina.Texto(59).substr(1), rotulo + " - Continua...");
        EXPECT_NE(pagina.Texto(42).find("******"), std::string::npos) << "the totals of a continued page are void";
        EXPECT_NE(pagina.Texto(35).find("PRODUTO " + std::to_string(carregados)), std::string::npos)
            << pagina.Texto(35);
      }
      if (p > 0) {
        const int trazidos = 17 + 16 * static_cast<int>(p - 1);
        EXPECT_EQ(pagina.Texto(19).substr(9), "DE TRANSPORTE .....  " + db::FormatFloat("###,###,##0.00", trazidos * 10.0));
        EXPECT_EQ(pagina.Texto(11).substr(147, 10), "16/03/2026") << "later pages move the issue date";
        if (trazidos < c.produtos) {
          EXPECT_NE(pagina.Texto(20).find("PRODUTO " + std::to_string(trazidos + 1)), std::string::npos)
              << pagina.Texto(20);
        }
      }
      if (ultima) {
        EXPECT_FALSE(Contem(pagina, "******"));
        const std::string ultimo = "Folha " + db::FormatFloat("00", static_cast<double>(c.paginas)) + total;
        EXPECT_TRUE(Contem(pagina, ultimo)) << "the last page's label " << ultimo;
      }
    }
  }
}

// 17 products and the seal line: the first page closes with the carried
// total, the CAT line, the voided boxes and "Folha 01 / 02 - Continua...";
// the last page's label follows the ICMS summary on a row of its own.
TEST_F(Ostrelia, AContinuedInvoiceMatchesItsGoldenPages) {
  NotaComItens(420, 420, 17, 25);
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_NATUREZA_OPERACAO = '6101', BASE_CALCULO_ICMS = 10,"
      " VALOR_ICMS = 1.2 WHERE SEQUENCIAL_NOTA_SAIDA = 420");
  TributaNotas();
  const auto& t = Imprime({420}).back();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(t), "printing/tests/fixtures/nota-saida-ostrelia-continua.txt"));
  EXPECT_EQ(t.paginas[1].Texto(55).substr(0, 7), "   6101") << t.paginas[1].Texto(55);
  EXPECT_EQ(t.paginas[1].Texto(56), " Folha 02 / 02");
}

TEST_F(Ostrelia, TheLastPagesLabelDoesNotCoverTheObservationOfAClientAbroad) {
  NotaComItens(421, 421, 17);
  // Five pieces of 79 characters: the observation takes rows 54 to 58.
  std::string observacao;
  for (int p = 1; p <= 5; ++p) observacao += (p > 1 ? " " : "") + std::string(78, static_cast<char>('A' + p - 1));
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 300 WHERE SEQUENCIAL_NOTA_SAIDA = 421");
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE = 300, OBSERVACAO_NOTA = :o WHERE SEQUENCIAL_PEDIDO = 421",
      {{"o", observacao}});
  const auto& t = Imprime({421}).back();
  ASSERT_EQ(t.paginas.size(), 2u);
  const auto& p = t.paginas[1];
  EXPECT_EQ(p.Texto(54).substr(0, 78), std::string(78, 'A'));
  EXPECT_EQ(p.Texto(58), std::string(78, 'E')) << "the last piece whole";
  EXPECT_EQ(p.Texto(59), " Folha 02 / 02");
  EXPECT_FALSE(Contem(p, "Nat. Op."));
}

TEST_F(Ostrelia, TwoInvoicesOfARunEachCountTheirPagesFromOne) {
  NotaComItens(410, 410, 20);
  NotaComItens(411, 411, 20);
  const auto& t = Imprime({410, 411});
  ASSERT_EQ(t.size(), 2u);
  for (const auto& j : t) {
    ASSERT_EQ(j.paginas.size(), 2u);
    EXPECT_EQ(j.paginas[0].Texto(59).substr(1), "Folha 01 / 02 - Continua...");
  }
}

TEST_F(Ostrelia, EachInvoiceGoesToThePrinterAndCopiesChosenInTheDialog) {
  ui::ExecucaoDialogoDefinida dialogo([](ui::CommonDialog& d) {
    auto* p = dynamic_cast<ui::PrintDialog*>(&d);
    if (p) {
      p->PrinterName = "EPSON-FX-2190";
      p->Copies = 2;
    }
    return true;
  });
  std::vector<std::string> impressoras;
  std::vector<int> copias;
  const print::EntregaDefinida entrega([&](const print::Trabalho& t, print::ImpressoraMatricial& rd) {
    impressoras.push_back(rd.Impressora);
    copias.push_back(t.copias);
  });
  Imprime({101, 102});
  dialogo.Devolve();
  EXPECT_EQ(impressoras, (std::vector<std::string>{"EPSON-FX-2190", "EPSON-FX-2190"}));
  EXPECT_EQ(copias, (std::vector<int>{2, 2}));
}

TEST_F(Ostrelia, ACancelledDialogPrintsAndWritesNothing) {
  confirma = false;
  Imprime({101, 102});
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Situacao(102), "G");
}

TEST_F(Ostrelia, TheSeriesFollowsTheCompanysNumberingAndAReprintWritesAgain) {
  struct Caso {
    int controla;
    const char* serie;
  } casos[] = {{0, "1"}, {1, "U"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.controla);
    Sql("UPDATE TALVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = :c, SERIE = 'U' WHERE CODIGO_EMPRESA = 1",
        {{"c", c.controla}});
    Sql("UPDATE TALVO_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = NULL");
    // The second round reprints invoices already in "I": again with their stored number.
    Imprime({101});
    EXPECT_EQ(Situacao(101), "I");
    EXPECT_EQ(Serie(101), c.serie);
    EXPECT_EQ(Numero(101).AsFloat(), 502);
    EXPECT_EQ(Linha(captura->Trabalhos().size() - 1, 1, 3).substr(143), "000502");
    EXPECT_FALSE(Valor("SELECT DATA_IMPRESSAO_NOTA FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 11").IsNull());
  }
}

TEST_F(Ostrelia, SealAndFreightFollowTheSessionsCompany) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1, IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 0, IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 5");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SELO_FISCAL = 'AB123456' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // The invoice is company 1's; the desk works in company 1, then in company 5.
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  const auto& p = Imprime({101}).back().paginas.at(0);
  EXPECT_EQ(p.Texto(16).substr(9), "ESTA NF ACOMPANHA SELO FISCAL N. AB123456");
  EXPECT_EQ(p.Texto(44).substr(11, 6), "150,00") << p.Texto(44);
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(5); END;");
  const auto& q = Imprime({101}).back().paginas.at(0);
  EXPECT_EQ(q.Texto(16).size() > 9 ? q.Texto(16).substr(9) : "", "") << "company 5 uses no fiscal seal";
}

TEST_F(Ostrelia, ACarrierNumberThatCannotBeMaskedStopsThatInvoiceOnly) {
  // 102 prints first (number 501); 101's carrier is a firm whose number has no digit.
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET TIPO_PESSOA = 'J', CGC = 'ISENTA'");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  EXPECT_ANY_THROW(Imprime({101, 102, 103}));
  EXPECT_EQ(captura->Trabalhos().size(), 2u) << "the failing invoice's job is closed, no later invoice printed";
  EXPECT_EQ(Situacao(102), "I");
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Situacao(103), "G");
  EXPECT_FALSE(session_->InTransaction());
}

}  // namespace
}  // namespace nota_saida_teste
