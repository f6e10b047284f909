// The Zapella goods-and-services form: its two blocks over further pages,
// the discounts, the body note, the notes and tax observations, the printer's
// Tag at the close, and the write-back under the stored number.
#include <gtest/gtest.h>

#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/Screenshot.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/U_ImpressaoNotaAvulsaZapella.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

class Zapella : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutNotaAvulsaZapella();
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
    RemoveLayoutImpressao("ImprimeNotaAvulsaZapella");
    NotaAvulsaTeste::TearDown();
  }
  void ImprimeDaTela() {
    ImprimeLayout("ImprimeNotaAvulsaZapella", TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela),
                  &impressora);
  }
  // A line of the invoice: 'P' product or 'S' service.
  void Linha(int chave, int item, const char* tipo, const std::string& descricao, double total) {
    Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
        " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
        " CODIGO_SITUACAO_TRIBUTARIA) VALUES (:i, :k, :t, '3030', :d, 'UN', 1, 1, :v, :v, '090')",
        {{"i", chave * 100 + item}, {"k", chave}, {"t", tipo}, {"d", descricao}, {"v", total}});
  }
  // An invoice of company 1 with `produtos` and `servicos` one-line rows of 10,00.
  void NotaServicos(int chave, int produtos, int servicos, const std::string& corpo = "") {
    Nota(chave, 1, chave, 0);
    if (!corpo.empty())
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :o WHERE SEQUENCIAL_NOTA_SAIDA = :k",
          {{"o", corpo}, {"k", chave}});
    int i = 0;
    for (int p = 1; p <= produtos; ++p) Linha(chave, ++i, "P", "PRODUTO " + std::to_string(p), 10);
    for (int s = 1; s <= servicos; ++s) Linha(chave, ++i, "S", "SERVICO " + std::to_string(s), 10);
  }
  void Desconto(int id, int chave, const char* tipo, double percentual, double valor) {
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO_DESCONTO,"
        " PERCENTUAL, VALOR) VALUES (:i, :k, :t, :p, :v)",
        {{"i", id}, {"k", chave}, {"t", tipo}, {"p", percentual}, {"v", valor}});
  }
  void ObservacaoImposto(int id, const char* natureza, int tipoImposto, const std::string& texto) {
    Sql("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO,"
        " CODIGO_TIPO_IMPOSTO, OBSERVACAO) VALUES (:i, :n, :t, :o)",
        {{"i", id}, {"n", natureza}, {"t", tipoImposto}, {"o", texto}});
  }
  const print::Trabalho& Trabalho() { return captura->Trabalhos().at(0); }
  const print::Pagina& Folha(int pagina) { return Trabalho().paginas.at(static_cast<size_t>(pagina - 1)); }
  std::string Texto(int pagina, int linha) { return Folha(pagina).Texto(linha); }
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
  bool Comprimida(int pagina, int linha, int coluna) {
    const print::Celula* c = Folha(pagina).CelulaEm(linha, coluna);
    return c && c->fontes.Contem(print::comp12);
  }

  TF_Nota_Avulsa* tela = nullptr;
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

// --- the form's grid ------------------------------------------------------------------------

// The full invoice (products, titles, freight, carrier, additional notes) and
// one of goods and services with a discount, a payment condition, ISS and a
// tax observation, each on its page of the 88 x 166 form.
TEST_F(Zapella, PrintsItsGrid) {
  Sql("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '28/56 DIAS')");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
  NotaServicos(210, 2, 0, "SERVICO PRESTADO NA PLANTA DE PONTA PORA");
  Linha(210, 3, "S", "MANUTENCAO DA CAMARA FRIA, TROCA DE COMPRESSOR E RECARGA DE GAS", 1000);
  Linha(210, 4, "S", "FRETE INTERNO", 150);
  Desconto(1, 210, "PR", 5, 57.5);
  Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
      " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, IMPOSTO_DEBITADO) VALUES (9, 210, 11, 1, '5933', 57.5)");
  ObservacaoImposto(1, "5933", 11, "ISS RETIDO NA FONTE CONFORME LEI COMPLEMENTAR 116/2003, ITEM 14.01 DA LISTA");
  Seleciona({201, 210});
  ImprimeDaTela();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Trabalho().geometria.linhas, 88);
  EXPECT_EQ(Trabalho().geometria.colunas, 166);
  EXPECT_TRUE(Trabalho().preview);
  EXPECT_EQ(Trabalho().paginas.size(), 2u);
  EXPECT_TRUE(print::CoincideComGolden(Paginas(), "printing/tests/fixtures/nota-avulsa-zapella.txt"));
  EXPECT_EQ(dialogos, 1);
}

// --- the two blocks over further pages ---------------------------------------------------------

// Fourteen short products: twelve on lines 26 to 37, the carry line on 38,
// the next page opens with the carried total and the last two rows.
TEST_F(Zapella, FourteenProductsCarryAt38AndResumeAt26) {
  NotaServicos(220, 14, 0);
  Seleciona({220});
  ImprimeDaTela();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int l = 26; l <= 37; ++l) EXPECT_TRUE(Comeca(1, l, 8, "PRODUTO " + std::to_string(l - 25) + " ")) << l;
  EXPECT_EQ(Em(1, 38, 28), "A TRANSPORTAR....    120,00");
  EXPECT_TRUE(Comeca(1, 58, 8, "******")) << "the totals are voided on a page that continues";
  EXPECT_EQ(Em(1, 84, 87), "220");
  EXPECT_EQ(Em(2, 26, 2), "DE TRANSPORTE ..... 120,00");
  EXPECT_TRUE(Comeca(2, 27, 8, "PRODUTO 13 "));
  EXPECT_TRUE(Comeca(2, 28, 8, "PRODUTO 14 "));
  EXPECT_EQ(Em(2, 84, 87), "000220");
  EXPECT_TRUE(Comeca(2, 58, 82, "140,00")) << Texto(2, 58);
  EXPECT_EQ(Ocorrencias("A TRANSPORTAR"), 1);
  EXPECT_EQ(Situacao(220), "I");
}

// A services-only invoice: thirteen passes a page from line 42, its body
// note under the services of every page, and never under the carry line.
TEST_F(Zapella, ServicesOnlyRepeatTheBodyNoteAfterTheServicesOfEveryPage) {
  NotaServicos(221, 0, 15, "SERVICOS DE ARMAZENAGEM");
  Seleciona({221});
  ImprimeDaTela();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  for (int l = 42; l <= 54; ++l) EXPECT_TRUE(Comeca(1, l, 5, "SERVICO " + std::to_string(l - 41) + " ")) << l;
  EXPECT_EQ(Em(1, 56, 7), "SERVICOS DE ARMAZENAGEM");
  EXPECT_EQ(Em(1, 57, 28), "A TRANSPORTAR....    130,00");
  EXPECT_TRUE(Comeca(1, 48, 86, "******"));
  EXPECT_EQ(Em(2, 42, 2), "DE TRANSPORTE ..... 130,00");
  EXPECT_TRUE(Comeca(2, 43, 5, "SERVICO 14 "));
  EXPECT_TRUE(Comeca(2, 44, 5, "SERVICO 15 "));
  EXPECT_EQ(Em(2, 46, 7), "SERVICOS DE ARMAZENAGEM");
  EXPECT_EQ(Ocorrencias("SERVICOS DE ARMAZENAGEM"), 2);
  EXPECT_TRUE(Texto(1, 30).empty()) << "the product area stays empty";
  EXPECT_TRUE(Comeca(2, 53, 84, "    150,00")) << Texto(2, 53);
}

// One short product held back for the services while more than twelve
// passes remain still prints once, and the run ends.
TEST_F(Zapella, AHeldProductStillPrintsAndTheRunEnds) {
  NotaServicos(222, 1, 14);
  Seleciona({222});
  ImprimeDaTela();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  EXPECT_EQ(Ocorrencias("PRODUTO 1 "), 1);
  for (int s = 1; s <= 14; ++s) EXPECT_EQ(Ocorrencias("SERVICO " + std::to_string(s) + " "), 1) << s;
  EXPECT_EQ(Situacao(222), "I");
}

// Description pieces: a product of 100 characters takes three lines; a
// service of 46 prints its last character on the next pass, without values.
TEST_F(Zapella, LongDescriptionsTakeFurtherLines) {
  Nota(223, 1, 223, 0);
  Linha(223, 1, "P", std::string(45, 'A') + std::string(45, 'B') + std::string(10, 'C'), 10);
  Linha(223, 2, "S", std::string(45, 'S') + "T", 20);
  Seleciona({223});
  ImprimeDaTela();
  EXPECT_TRUE(Comeca(1, 26, 8, std::string(38, 'A')));
  EXPECT_TRUE(Comeca(1, 27, 8, std::string(45, 'B')));
  EXPECT_EQ(Em(1, 28, 8), std::string(10, 'C'));
  EXPECT_TRUE(Comeca(1, 42, 5, std::string(45, 'S')));
  EXPECT_NE(Texto(1, 42).find("20,00"), std::string::npos);
  EXPECT_EQ(Em(1, 43, 5), "T");
}

// --- discounts ---------------------------------------------------------------------------------

// With services the discount shows once, under the services after a blank
// line, and leaves its product line blank; without services it prints in
// the product area.
TEST_F(Zapella, DiscountsPrintOnceInTheirArea) {
  NotaServicos(224, 1, 1);
  Desconto(1, 224, "ES", 2.5, 7.25);
  NotaServicos(225, 2, 0);
  Desconto(2, 225, "CO", 10, 2);
  Seleciona({224, 225});
  ImprimeDaTela();
  ASSERT_EQ(Trabalho().paginas.size(), 2u);
  EXPECT_EQ(Ocorrencias("(#) DESCONTO ESPECIAL"), 1);
  EXPECT_TRUE(Texto(1, 27).empty()) << Texto(1, 27);
  EXPECT_TRUE(Comeca(1, 42, 5, "SERVICO 1 "));
  EXPECT_TRUE(Texto(1, 43).empty());
  EXPECT_TRUE(Comeca(1, 44, 8, "(#) DESCONTO ESPECIAL")) << Texto(1, 44);
  EXPECT_EQ(Em(1, 44, 65), "     2,50%     7,25") << "the rate ends on the value's first column";
  EXPECT_TRUE(Comeca(2, 28, 8, "DESCONTO CONCEDIDO"));
  EXPECT_EQ(Em(2, 28, 74), "    10,00%      2,00");
}

// --- notes and tax observations ----------------------------------------------------------------

// An ICMS note of up to 48 characters prints whole in the default type, a
// longer one in compressed lines of 45; the tax observations follow in
// pieces of 46.
TEST_F(Zapella, NotesAndTaxObservationsFromLine70) {
  const struct {
    int tamanho;
    int linhasNota;
    bool comprimida;
  } casos[] = {{48, 1, false}, {49, 2, true}, {200, 4, true}};
  Sql("DELETE FROM TALVO_VEN.ITEM_GRUPO_ICMS");
  Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
      " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, IMPOSTO_DEBITADO) VALUES (8, 204, 1, 1, '5101', 1)");
  ObservacaoImposto(1, "5101", 1, std::string(46, 'x') + std::string(10, 'y'));
  size_t job = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamanho);
    Sql("DELETE FROM TALVO_VEN.ITEM_GRUPO_ICMS");
    Sql("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO,"
        " CODIGO_REGIAO_UF, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (1, 1, 1, 9, '999', :o)",
        {{"o", std::string(static_cast<size_t>(c.tamanho), 'n')}});
    Seleciona({204});
    ImprimeDaTela();
    const print::Pagina& p = captura->Trabalhos().at(job++).paginas.at(0);
    const print::Celula* celula = p.CelulaEm(70, 7);
    ASSERT_NE(celula, nullptr);
    EXPECT_EQ(celula->fontes.Contem(print::comp12), c.comprimida);
    const int primeira = 70 + c.linhasNota;
    EXPECT_TRUE(p.Texto(primeira - 1).find('n') != std::string::npos);
    EXPECT_EQ(p.Texto(primeira).substr(6), std::string(46, 'x'));
    EXPECT_EQ(p.Texto(primeira + 1).substr(6), std::string(10, 'y'));
  }
  // The last piece of a long note stops at its 177th character.
  EXPECT_EQ(captura->Trabalhos().back().paginas.at(0).Texto(73).substr(6), std::string(42, 'n'));
}

// Without ICMS notes the additional observations take their place.
TEST_F(Zapella, AdditionalObservationsWithoutIcmsNotes) {
  Sql("DELETE FROM TALVO_VEN.ITEM_GRUPO_ICMS");
  Seleciona({201});
  ImprimeDaTela();
  EXPECT_EQ(Em(1, 70, 7), "PEDIDO DO CLIENTE 4471; PAGAMENTO EM CARTEIRA");
  EXPECT_FALSE(Comprimida(1, 70, 7));
}

// A tax-observation query that fails stops the run: the invoice is not
// marked printed and its titles keep their numbers.
TEST_F(Zapella, AFailingTaxObservationQueryStopsTheRunAndMarksNothing) {
  Sql("DROP TABLE TALVO_MAT.OBSERVACAO_IMPOSTO");
  Seleciona({201});
  EXPECT_ANY_THROW(ImprimeDaTela());
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
}

// --- the job, the confirmation and the write-back ----------------------------------------------

// The printer's Tag is 0 when the job closes; a cancelled dialog prints,
// writes and changes nothing.
TEST_F(Zapella, TagIsZeroAtTheCloseAndACancelPrintsNothing) {
  int tagNaEntrega = -1;
  print::EntregaFn daCaptura;
  daCaptura = print::DefineEntrega([&](const print::Trabalho& t, print::ImpressoraMatricial& rd) {
    tagNaEntrega = rd.Tag;
    daCaptura(t, rd);
  });
  impressora.Tag = 7;
  confirma = false;
  Seleciona({201});
  ImprimeDaTela();
  EXPECT_TRUE(captura->Trabalhos().empty());
  EXPECT_EQ(impressora.Tag, 7);
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
  confirma = true;
  ImprimeDaTela();
  print::DefineEntrega(daCaptura);
  EXPECT_EQ(tagNaEntrega, 0);
  EXPECT_EQ(captura->Trabalhos().size(), 1u);
}

// The stored number prints and stays; the titles take it; the company's
// sequence is not touched; a reprint writes nothing.
TEST_F(Zapella, WritesBackUnderTheStoredNumberOnly) {
  Seleciona({201});
  ImprimeDaTela();
  EXPECT_TRUE(Comeca(1, 3, 86, "000987"));
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"987-1", "987-2"}));
  EXPECT_EQ(Sequencia(1), 980);
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '555-1' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
  ImprimeDaTela();
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"555-1", "987-2"}));
  EXPECT_EQ(captura->Trabalhos().size(), 2u);
}

// An empty selection opens no page and writes nothing.
TEST_F(Zapella, AnEmptySelectionPrintsNoPage) {
  Seleciona({});
  ImprimeDaTela();
  for (const auto& t : captura->Trabalhos()) EXPECT_TRUE(t.paginas.empty() || t.paginas[0].Vazia());
  EXPECT_EQ(Situacao(201), "G");
}

// Review picture: a continued goods-and-services page in the preview.
TEST_F(Zapella, ContinuedPageInThePreview) {
  NotaServicos(226, 13, 6, "MERCADORIA E SERVICOS CONFORME PEDIDO 8812");
  Seleciona({226});
  ImprimeDaTela();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1100, 1000);
  janela.Zoom(0.7);
  janela.MostraPagina(0);
  janela.show();
  ui::Application::ProcessMessages();
  const std::string nome = "nota-avulsa-zapella";
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_avulsa_teste
