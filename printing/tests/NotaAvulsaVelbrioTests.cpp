// The Velbrio goods-and-services form: its two blocks over further pages,
// the withholding lines, the void marks, the breakdown and the hand-over from
// the Lindavar family.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screenshot.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaVelbrio.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

class Velbrio : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutNotaAvulsaVelbrio();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
    tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
  }
  void TearDown() override {
    ui::Free(tela);
    ui::DefineExecucaoDialogo(anterior_);
    RemoveLayoutImpressao("ImprimeNotaAvulsaVelbrio");
    NotaAvulsaTeste::TearDown();
  }
  void ImprimeDaTela(const std::string& rotina = "ImprimeNotaAvulsaVelbrio") {
    ImprimeLayout(rotina, TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela), &impressora);
  }
  // A line of the invoice's lines table: 'P' product or 'S' service.
  void Linha(int chave, int item, const char* tipo, const std::string& descricao, double total, double irrf = 0) {
    Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
        " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
        " CODIGO_SITUACAO_TRIBUTARIA, IRRF, ISS) VALUES (:i, :k, :t, '3030', :d, 'UN', 1, 1, :v, :v, '090', :irrf, 5)",
        {{"i", chave * 100 + item}, {"k", chave}, {"t", tipo}, {"d", descricao}, {"v", total}, {"irrf", irrf}});
  }
  // An invoice of company 3 with `produtos` and `servicos` one-line rows of 10,00.
  void NotaServicos(int chave, int produtos, int servicos) {
    Nota(chave, 3, chave, 0);
    int i = 0;
    for (int p = 1; p <= produtos; ++p) Linha(chave, ++i, "P", "PRODUTO " + std::to_string(p), 10);
    for (int s = 1; s <= servicos; ++s) Linha(chave, ++i, "S", "SERVICO " + std::to_string(s), 10);
  }
  const print::Trabalho& Trabalho() { return captura->Trabalhos().at(0); }
  std::string Texto(int pagina, int linha) {
    return Trabalho().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  // The text from (linha, coluna) on.
  std::string Em(int pagina, int linha, int coluna) {
    const std::string t = Texto(pagina, linha);
    return t.size() >= static_cast<size_t>(coluna) ? t.substr(static_cast<size_t>(coluna - 1)) : std::string();
  }
  bool Comeca(int pagina, int linha, int coluna, const std::string& texto) {
    return Em(pagina, linha, coluna).rfind(texto, 0) == 0;
  }
  int Ocorrencias(const std::string& texto) {
    const std::string todas = Paginas();
    int n = 0;
    for (size_t p = todas.find(texto); p != std::string::npos; p = todas.find(texto, p + 1)) ++n;
    return n;
  }

  TF_Nota_Avulsa* tela = nullptr;
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

// --- the form's grid ------------------------------------------------------------------------

// The full invoice (products, titles, notes, breakdown) and one of goods and
// services with a withholding, each on its page of the 100 x 165 form.
TEST_F(Velbrio, PrintsItsGrid) {
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET IPI = 5 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
  NotaServicos(210, 2, 0);
  Linha(210, 3, "S", "MANUTENCAO DA CAMARA FRIA, TROCA DE COMPRESSOR E RECARGA DE GAS REFRIGERANTE CONFORME ORDEM 55",
        1000, 1.2);
  Linha(210, 4, "S", "FRETE INTERNO", 150);
  Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
      " CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) VALUES (9, 210, 11, 1, 57.5)");
  Seleciona({201, 210});
  ImprimeDaTela();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Trabalho().geometria.linhas, 100);
  EXPECT_EQ(Trabalho().geometria.colunas, 165);
  EXPECT_EQ(Trabalho().paginas.size(), 2u);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-avulsa-velbrio.txt"));
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Situacao(210), "I");
}

// --- the two blocks over further pages ---------------------------------------------------------

TEST_F(Velbrio, ElevenProductsCarryTheFirstTenToThePageAfter) {
  NotaServicos(220, 11, 0);
  Seleciona({220});
  ImprimeDaTela();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int l = 30; l <= 39; ++l) EXPECT_NE(Texto(1, l).find("PRODUTO " + std::to_string(l - 29)), std::string::npos) << l;
  EXPECT_EQ(Em(1, 40, 28), "A TRANSPORTAR....    100,00");
  EXPECT_EQ(Texto(1, 19).find(':'), std::string::npos) << "the first page has no time";
  const std::string hora = Em(2, 19, 114).substr(0, 8);
  EXPECT_TRUE(hora.size() == 8 && hora[2] == ':' && hora[5] == ':') << Texto(2, 19);
  EXPECT_TRUE(Comeca(2, 26, 8, "DE TRANSPORTE ..... 100,00"));
  EXPECT_TRUE(Comeca(2, 27, 16, "PRODUTO 11"));
  EXPECT_EQ(Ocorrencias("A TRANSPORTAR"), 1);
}

TEST_F(Velbrio, SixServicesCarryTheFirstFiveAndResumeUnderTheCarryLine) {
  NotaServicos(221, 0, 6);
  Seleciona({221});
  ImprimeDaTela();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int l = 52; l <= 56; ++l) EXPECT_TRUE(Comeca(1, l, 20, "SERVICO " + std::to_string(l - 51))) << l;
  EXPECT_EQ(Em(1, 57, 28), "A TRANSPORTAR....    50,00");
  EXPECT_TRUE(Comeca(2, 52, 2, "DE TRANSPORTE ..... 50,00"));
  EXPECT_TRUE(Comeca(2, 53, 20, "SERVICO 6"));
  // The void marks leave the printed service lines alone and fill the free lines.
  for (int l : {52, 54, 56}) EXPECT_EQ(Texto(1, l).find('*'), std::string::npos) << l;
  EXPECT_TRUE(Comeca(1, 47, 2, "**********"));
  EXPECT_TRUE(Comeca(1, 42, 70, "******"));
  EXPECT_NE(Texto(1, 69).find("000221"), std::string::npos);
  EXPECT_EQ(Texto(2, 47).find('*'), std::string::npos) << "the last page is not voided";
}

// A product's description pieces: each takes a product line, and one that
// finds the page full goes on the next page under the carry line.
TEST_F(Velbrio, ALongDescriptionGoesOnOverThePageChange) {
  const std::string longa = std::string(45, 'A') + std::string(45, 'B') + std::string(10, 'C');
  NotaServicos(222, 9, 0);
  Linha(222, 10, "P", longa, 10);
  Seleciona({222});
  ImprimeDaTela();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  EXPECT_TRUE(Comeca(1, 39, 16, std::string(45, 'A')));
  EXPECT_EQ(Em(1, 40, 28), "A TRANSPORTAR....    100,00");
  EXPECT_TRUE(Comeca(2, 26, 8, "DE TRANSPORTE ..... 100,00"));
  EXPECT_EQ(Em(2, 27, 16), std::string(45, 'B'));
  EXPECT_EQ(Em(2, 28, 16), std::string(10, 'C'));
}

// The withholding: the rate printed whole, the invoice's amount so far; a
// row without a rate has no line.
TEST_F(Velbrio, WithholdingLinesShowTheInvoicesTotalSoFar) {
  Nota(223, 3, 223, 0);
  Linha(223, 1, "S", "CONSULTORIA", 1000, 1.2);
  Linha(223, 2, "S", "LIMPEZA", 300, 0);
  Linha(223, 3, "S", "CONSULTORIA II", 1000, 1.2);
  Seleciona({223});
  ImprimeDaTela();
  EXPECT_TRUE(Comeca(1, 52, 20, "CONSULTORIA"));
  EXPECT_EQ(Em(1, 53, 8), "Imposto de Renda Retido na Fonte 1% : 12,00");
  EXPECT_TRUE(Comeca(1, 54, 20, "LIMPEZA"));
  EXPECT_TRUE(Comeca(1, 55, 20, "CONSULTORIA II"));
  EXPECT_TRUE(Comeca(1, 56, 8, "Imposto de Renda Retido na Fonte 1% : 24,00 ")) << Texto(1, 56);
  EXPECT_EQ(Ocorrencias("Imposto de Renda"), 2);
  EXPECT_NE(Texto(1, 62).find("2.300,00"), std::string::npos) << "the services' total";
}

// One short product held for thirteen short services: every row prints once
// and the run ends.
TEST_F(Velbrio, AHeldProductStillPrintsAndTheRunEnds) {
  NotaServicos(224, 1, 13);
  Seleciona({224});
  ImprimeDaTela();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Ocorrencias("PRODUTO 1 "), 1);
  for (int s = 1; s <= 13; ++s) EXPECT_EQ(Ocorrencias("SERVICO " + std::to_string(s) + " "), 1) << s;
  EXPECT_EQ(Trabalho().paginas.size(), 3u);
  EXPECT_EQ(Situacao(224), "I");
}

// The breakdown rows follow their heading instead of taking its line.
TEST_F(Velbrio, BreakdownRowsFollowTheirHeading) {
  Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
      " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES)"
      " VALUES (2, 201, 1, 1, '6101', 100, 7, 7, 'OUTRO ESTADO')");
  Seleciona({201});
  ImprimeDaTela();
  EXPECT_TRUE(Comeca(1, 80, 92, "Nat. Op. Base Calc. ICMS"));
  EXPECT_TRUE(Comeca(1, 81, 93, "   5101"));
  EXPECT_TRUE(Comeca(1, 82, 93, "   6101"));
}

// The body note and the ICMS notes count against the form's 20 note lines:
// invoice 201 has two, each further note of 300 characters three more.
TEST_F(Velbrio, TwentyNoteLinesPrintAndTwentyOneStopTheRun) {
  const struct {
    int notas;
    bool recusa;
  } casos[] = {{6, false}, {7, true}};
  int id = 10;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.notas);
    Sql("DELETE FROM TALVO_VEN.ITEM_GRUPO_ICMS WHERE ID_ITEM_GRUPO_ICMS >= 10");
    for (int i = 0; i < c.notas; ++i)
      Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
          " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (:i, 1, 1, 2, '000', :o)",
          {{"i", ++id}, {"o", std::string(1, static_cast<char>('K' + i)) + std::string(299, 'x')}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    const size_t antes = captura->Trabalhos().size();
    Seleciona({201});
    if (c.recusa) {
      messages->ExpectDlg("A nota possui mais itens que o permitido!", ui::mtInformation, ui::mbOK);
      EXPECT_THROW(ImprimeDaTela(), ui::EAbort);
      messages->VerifyDone();
      EXPECT_EQ(Situacao(201), "G");
    } else {
      ImprimeDaTela();
      ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
      EXPECT_EQ(Situacao(201), "I");
      // The sixth note's pieces on lines 52 to 54, the 18th to 20th note lines.
      EXPECT_EQ(captura->Trabalhos().back().paginas.at(0).Texto(52).substr(15, 5), "Pxxxx");
      EXPECT_EQ(captura->Trabalhos().back().paginas.at(0).Texto(54).substr(15, 5), "xxxxx");
    }
  }
}

// --- confirmation, write-back and the hand-over ----------------------------------------------

TEST_F(Velbrio, ACancelledPrintDialogPrintsAndWritesNothing) {
  confirma = false;
  Seleciona({201});
  ImprimeDaTela();
  EXPECT_EQ(dialogos, 1);
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
}

TEST_F(Velbrio, WritesBackThePrintedInvoiceOnce) {
  Seleciona({201, 205});
  ImprimeDaTela();
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Situacao(205), "I");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"987-1", "987-2"}));
  EXPECT_EQ(Sequencia(3), 3100);
  // A reprint prints the stored numbers and changes nothing.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '555-1' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
  ImprimeDaTela();
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"555-1", "987-2"}));
  EXPECT_NE(captura->Trabalhos().at(1).paginas.at(0).Texto(26).find("555-1"), std::string::npos);
}

// Companies 1 and 3 through the Lindavar family print on this form; the
// family head then stops quietly.
TEST_F(Velbrio, TheLindavarFamilyHandsCompany3ToThisForm) {
  for (const char* r : {"ImprimeNotaAvulsaLindavar", "ImprimeNotaAvulsaPirelto", "ImprimeNotaAvulsaBelqui"}) {
    SCOPED_TRACE(r);
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    const size_t antes = captura->Trabalhos().size();
    Seleciona({201, 205});
    EXPECT_THROW(ImprimeDaTela(r), ui::EAbort);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    const print::Trabalho& t = captura->Trabalhos().back();
    EXPECT_EQ(t.geometria.linhas, 100);
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_NE(t.paginas[0].Texto(5).find("000987"), std::string::npos);
    EXPECT_NE(t.paginas[1].Texto(5).find("003100"), std::string::npos);
    EXPECT_EQ(Situacao(205), "I");
  }
}

// Review picture: a continued goods-and-services page in the preview.
TEST_F(Velbrio, ContinuedPageInThePreview) {
  NotaServicos(225, 11, 7);
  Seleciona({225});
  ImprimeDaTela();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1100, 1000);
  janela.Zoom(0.7);
  janela.MostraPagina(0);
  janela.show();
  ui::Application::ProcessMessages();
  const std::string nome = "nota-avulsa-velbrio";
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_avulsa_teste
