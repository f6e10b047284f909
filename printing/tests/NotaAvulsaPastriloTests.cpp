// Pastrilo's stand-alone form and its plants' forms, Vorsina (company 3)
// and Grumeda (company 7): the hand-over by the selection's highest company,
// continued pages, the number drawn at print time and stored once the job
// went out, the packaging declaration, services and withholdings.
#include <gtest/gtest.h>

#include <regex>

#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screenshot.h"
#include "printing/U_ImpressaoNotaAvulsaPastrilo.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {
namespace {

class NotaAvulsaPastrilo : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    RegistraLayoutsNotaAvulsaPastrilo();
    Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 1");
    // The family reads its rural properties from the agricultural registry.
    Sql("INSERT INTO TALVO_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, ENDERECO, CEP,"
        " INSCRICAO_ESTADUAL) VALUES (7, 2, 'FAZENDA BOA VISTA', 'ROD. MS 080 KM 12', '79190000', '283445566')");
  }
  void TearDown() override {
    RemoveLayoutImpressao("ImprimeNotaAvulsaPastrilo");
    NotaAvulsaTeste::TearDown();
  }
  void Imprime() { NotaAvulsaTeste::Imprime("ImprimeNotaAvulsaPastrilo"); }
  // The plants' forms end the head's run with a silent abort.
  void ImprimePelaIrma() { EXPECT_THROW(Imprime(), ui::EAbort); }
  std::string Linha(int pagina, int linha) {
    return captura->Trabalhos().at(0).paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  std::string Trecho(int pagina, int linha, int coluna, int n) {
    const std::string l = Linha(pagina, linha);
    return l.size() < static_cast<size_t>(coluna) ? std::string() : l.substr(static_cast<size_t>(coluna - 1), n);
  }
  size_t PaginasDoTrabalho() { return captura->Trabalhos().at(0).paginas.size(); }
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }
  double NumeroGuardado(int chave) {
    return session_->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                                {{"k", chave}})
        .AsFloat();
  }
  // A product whose material is stocked by lot and validity, with a note.
  void ProdutoComLote(const std::string& observacao) {
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, UTILIZA_LOTE_VALIDADE) VALUES (55, 'HERBICIDA', 'S')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, CODIGO_MATERIAL,"
        " OBSERVACAO) VALUES (5, '5050', 'HERBICIDA 20 L', 'GL', 55, :o)",
        {{"o", observacao}});
  }
  void Servicos(int chave, int quantos) {
    for (int i = 1; i <= quantos; ++i)
      Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, DESCRICAO,"
          " VALOR_TOTAL, ISS) VALUES (:i, :k, 'S', :d, 100, 5)",
          {{"i", chave * 100 + 50 + i}, {"k", chave}, {"d", "SERVICO DE CARREGAMENTO " + std::to_string(i)}});
  }
};

bool Contem(const std::string& linha, const std::string& texto) { return linha.find(texto) != std::string::npos; }

// --- the hand-over -------------------------------------------------------------------------

// The highest company of the selection decides the form of every invoice;
// the plants' forms end quietly.
TEST_F(NotaAvulsaPastrilo, TheSelectionsHighestCompanyChoosesTheForm) {
  Nota(207, 7, 7100, 1);
  const struct {
    std::vector<int> selecao;
    const char* forma;
    bool irma;
  } casos[] = {{{205, 204}, "Pastrilo", false},  // 3 and 5
               {{205}, "Vorsina", true},
               {{207}, "Grumeda", true},
               {{205, 207}, "Grumeda", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    NovaCaptura();
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
    Seleciona(c.selecao);
    if (c.irma) ImprimePelaIrma();
    else Imprime();
    ASSERT_EQ(captura->Trabalhos().size(), 1u) << "the sister's job is the run's only job";
    EXPECT_EQ(captura->Trabalhos()[0].geometria.colunas, 166);
    EXPECT_EQ(PaginasDoTrabalho(), c.selecao.size());
    // Where each form prints the nature of the operation.
    const std::string forma = c.forma;
    EXPECT_EQ(Trecho(1, 7, 33, 4) == "5101", forma == "Pastrilo") << Linha(1, 7);
    EXPECT_EQ(Trecho(1, 6, 33, 4) == "5101", forma == "Vorsina") << Linha(1, 6);
    EXPECT_EQ(Trecho(1, 8, 30, 4) == "5101", forma == "Grumeda") << Linha(1, 8);
  }
}

// --- golden grids --------------------------------------------------------------------------

TEST_F(NotaAvulsaPastrilo, EachFormPrintsItsGrid) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 203");
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (11, 'ICMS ST')");
  Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
      " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (11, 203, 11, 1, 100, 12, 12)");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 202");
  Servicos(202, 2);
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (5, 'PIS/COFINS')");
  Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
      " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (12, 202, 5, 1, 200, 9.25, 18.5)");
  const struct {
    std::vector<int> selecao;
    const char* arquivo;
  } casos[] = {{{201}, "nota-avulsa-pastrilo.txt"}, {{202}, "nota-avulsa-vorsina.txt"}, {{203}, "nota-avulsa-grumeda.txt"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    NovaCaptura();
    Seleciona(c.selecao);
    if (c.selecao.front() == 201) Imprime();
    else ImprimePelaIrma();
    EXPECT_TRUE(print::CoincideComGolden(Paginas(), std::string("printing/tests/fixtures/") + c.arquivo));
  }
}

// The family's rural property is the agricultural registry's: Pastrilo
// prints its name and address, the plants' forms its address alone; the
// registration is the property's own. A client without an entity row
// still prints.
TEST_F(NotaAvulsaPastrilo, TheRuralPropertyComesFromTheAgriculturalRegistry) {
  Sql("UPDATE TALVO_AGR.PROPRIEDADE_RURAL SET NOME = 'SITIO TRES IRMAOS', ENDERECO = 'ESTRADA DO BURITI KM 4',"
      " INSCRICAO_ESTADUAL = '283990011' WHERE ID_PROPRIEDADE_RURAL = 7");
  Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, UF) VALUES (400, 'SEM CADASTRO', 'J', 'MS')");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 3 WHERE SEQUENCIAL_NOTA_SAIDA = 202");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 203");
  const struct {
    int nota, linha;
    const char* endereco;
  } casos[] = {{201, 12, "SITIO TRES IRMAOS-ESTRADA DO BURITI KM 4"},
               {202, 11, "ESTRADA DO BURITI KM 4"},
               {203, 13, "ESTRADA DO BURITI KM 4"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nota);
    for (const bool semEntidade : {false, true}) {
      NovaCaptura();
      Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', CODIGO_CLIENTE = :c, ID_PROPRIEDADE_RURAL = 7"
          " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
          {{"c", semEntidade ? 400 : 200}, {"k", c.nota}});
      Seleciona({c.nota});
      if (c.nota == 201) Imprime();
      else ImprimePelaIrma();
      ASSERT_EQ(captura->Trabalhos().size(), 1u);
      ASSERT_EQ(PaginasDoTrabalho(), 1u) << "a client without an entity row still prints";
      if (semEntidade) continue;
      const std::string endereco = c.endereco;
      EXPECT_EQ(Trecho(1, c.linha, 2, static_cast<int>(endereco.size()) + 1), endereco + " ") << Linha(1, c.linha);
      EXPECT_TRUE(Contem(Linha(1, c.linha + 2), "28.399.001-1")) << Linha(1, c.linha + 2);
    }
  }
}

// --- continued pages -----------------------------------------------------------------------

// Pastrilo: 13 item lines a page, 12 below the carried line on the next.
// Form control with the sequence at 999999: 1000000 is passed over, the
// head of the continued page prints 1000001 and its foot the last six digits.
TEST_F(NotaAvulsaPastrilo, FourteenItemsBreakAfterTheThirteenthUnderTheDrawnNumber) {
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 5");
  Nota(301, 5, 0, 14);
  Seleciona({301});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 34), "PRODUTO 13"));
  EXPECT_EQ(Linha(1, 35).substr(27), "A TRANSPORTAR....    130,00");
  EXPECT_EQ(Trecho(1, 63, 5, 6), "000001");
  EXPECT_EQ(Trecho(1, 42, 8, 6), "******");
  EXPECT_EQ(Trecho(1, 2, 86, 7), "") << "the first page has no number";
  EXPECT_EQ(Trecho(2, 2, 86, 7), "1000001");
  EXPECT_EQ(Linha(2, 22), "DE TRANSPORTE ..... 130,00");
  EXPECT_TRUE(Contem(Linha(2, 23), "PRODUTO 14"));
  EXPECT_TRUE(Contem(Linha(2, 44), "140,00")) << "the real totals on the last page";
  EXPECT_EQ(NumeroGuardado(301), 1000001);
  EXPECT_EQ(Sequencia(5), 1000001);
  EXPECT_EQ(Situacao(301), "I");
  EXPECT_FALSE(session_->InTransaction());
}

// Product notes take item lines: five items with notes of 56 characters fill
// 15 lines, so the page changes where the thirteenth line is used, though
// the five items alone would fit.
TEST_F(NotaAvulsaPastrilo, ProductNotesCountAgainstThePage) {
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, OBSERVACAO)"
      " VALUES (6, '3030', 'PRODUTO', 'KG', :o)",
      {{"o", std::string(55, 'A') + "B"}});
  Nota(301, 5, 0, 5);
  Seleciona({301});
  Imprime();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 22), "PRODUTO 1"));
  EXPECT_EQ(Trecho(1, 23, 7, 55), std::string(55, 'A')) << "the note under its item, not on its line";
  EXPECT_EQ(Trecho(1, 24, 7, 1), "B");
  EXPECT_TRUE(Contem(Linha(1, 34), "PRODUTO 5"));
  EXPECT_TRUE(Contem(Linha(1, 35), "A TRANSPORTAR"));
  EXPECT_EQ(Trecho(2, 23, 7, 5), "AAAAA");
  EXPECT_EQ(Trecho(2, 24, 7, 1), "B");
  for (int l = 36; l <= 41; ++l) EXPECT_EQ(Linha(1, l), "") << l << ": nothing runs below the item area";
}

// --- numbering and write-back --------------------------------------------------------------

// Without form control Pastrilo numbers nothing: continued pages print 0 and
// the invoice is only marked printed; a reprint writes nothing.
TEST_F(NotaAvulsaPastrilo, WithoutFormControlOnlyThePrintedMark) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET CONTROLA_FORMULARIO = 0");
  Nota(301, 5, 4444, 14);
  Seleciona({301, 201});
  Imprime();
  EXPECT_EQ(Trecho(1, 17, 2, 5), "123-1") << "titles as stored";
  EXPECT_EQ(Linha(2, 63), "    0");
  EXPECT_EQ(Trecho(3, 2, 86, 6), "000000");
  EXPECT_EQ(Situacao(301), "I");
  EXPECT_EQ(Situacao(201), "I");
  EXPECT_EQ(NumeroGuardado(301), 4444);
  EXPECT_EQ(Sequencia(5), 900);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
}

// A cancelled set-up and a preview closed without printing write nothing:
// the number drawn is given back.
TEST_F(NotaAvulsaPastrilo, NothingIsWrittenUnlessTheJobWentOut) {
  Seleciona({201});
  captura->RespostaSetup(false);
  Imprime();
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(Sequencia(1), 980);
  for (const auto& t : captura->Trabalhos()) EXPECT_TRUE(t.paginas.empty());
  NovaCaptura();
  captura->ImprimeDoPreview(false);
  impressora.OpcoesPreview.Preview = true;
  Imprime();
  EXPECT_EQ(Situacao(201), "G");
  EXPECT_EQ(NumeroGuardado(201), 987);
  EXPECT_EQ(Sequencia(1), 980);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"123-1", "123-2"}));
  EXPECT_FALSE(session_->InTransaction());
  NovaCaptura();
  impressora.OpcoesPreview.Preview = false;
  Imprime();
  EXPECT_EQ(Trecho(1, 17, 2, 5), "981-1") << "titles print as the write-back renames them";
  EXPECT_EQ(NumeroGuardado(201), 981);
  EXPECT_EQ(session_->QueryValue("SELECT UF FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 201").AsString(), "SP")
      << "the client's state with the number";
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"981-1", "981-2"}));
}

// A lot-controlled material's note brings the packaging declaration, seven
// pieces of 60 characters on lines 54 to 60, in place of the additional notes.
TEST_F(NotaAvulsaPastrilo, LotControlledMaterialPrintsThePackagingDeclaration) {
  ProdutoComLote("LOTE 2026-118 VALIDADE 03/2028");
  Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = '5050' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
  Seleciona({201});
  Imprime();
  EXPECT_TRUE(Contem(Linha(1, 26), "FIGADO BOVINO"));
  EXPECT_EQ(Trecho(1, 27, 7, 30), "LOTE 2026-118 VALIDADE 03/2028") << "under its item";
  // 60 characters (the accent takes two bytes of the grid's line).
  EXPECT_EQ(Trecho(1, 54, 2, 61), "Declaramos que o(s) produto(s) está(ao) adequadamente embala");
  EXPECT_EQ(Trecho(1, 55, 2, 3), " do");
  EXPECT_EQ(Linha(1, 60).substr(1), " (99) 5870 7108");
  for (int l = 54; l <= 60; ++l) EXPECT_FALSE(Contem(Linha(1, l), "PEDIDO DO CLIENTE")) << l;
  // Without the note the material alone sets nothing.
  Sql("UPDATE TALVO_VEN.PRODUTO SET OBSERVACAO = NULL WHERE SEQUENCIAL_PRODUTO = 5");
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
  NovaCaptura();
  Imprime();
  EXPECT_TRUE(Contem(Linha(1, 54), "PEDIDO DO CLIENTE 4471"));
  EXPECT_FALSE(Contem(Linha(1, 55), "Declaramos"));
}

// --- Vorsina -------------------------------------------------------------------------------

// Five services fill lines 33 to 37; the sixth goes to the next page, from
// line 34. The ISS and the services' total in their boxes, withholdings at the foot.
TEST_F(NotaAvulsaPastrilo, VorsinaServicesContinueOnTheNextPage) {
  Nota(301, 3, 0, 1);
  Servicos(301, 6);
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (5, 'PIS/COFINS')");
  Sql("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'ICMS')");
  for (int i = 1; i <= 3; ++i)
    Sql("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (:i, 301, :t, 1, 300, 9.25, 27.75)",
        {{"i", 20 + i}, {"t", i == 3 ? 1 : 5}});
  Seleciona({301});
  ImprimePelaIrma();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 21), "PRODUTO 1"));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Trecho(1, 32 + i, 2, 25), "SERVICO DE CARREGAMENTO " + std::to_string(i));
  EXPECT_TRUE(Contem(Linha(1, 22), "A TRANSPORTAR....    510,00"));
  EXPECT_EQ(Linha(1, 62), "    3001") << "up to six digits as they are";
  EXPECT_EQ(Trecho(2, 1, 86, 6), "003001");
  EXPECT_EQ(Linha(2, 21), "DE TRANSPORTE ..... 510,00");
  EXPECT_EQ(Trecho(2, 34, 2, 25), "SERVICO DE CARREGAMENTO 6");
  EXPECT_EQ(Trecho(2, 36, 82, 5), "30,00") << "ISS of 5 % on six services";
  EXPECT_EQ(Trecho(2, 38, 82, 6), "600,00");
  EXPECT_EQ(Trecho(2, 41, 82, 5), "10,00") << "the products' total";
  EXPECT_EQ(Linha(2, 53).substr(1), "RETENCAO CONFORME LEI 10833/2003");
  EXPECT_EQ(Linha(2, 54).substr(1), "PIS/COFINS  9,25%        55,50");
  EXPECT_EQ(Linha(2, 55), "") << "ICMS is no withholding";
  EXPECT_EQ(NumeroGuardado(301), 3001) << "the plants number without form control";
  EXPECT_EQ(Sequencia(3), 3001);
}

// Eleven services: five on the first page, four on each later one; each
// continued page closes once with its carried total and the next opens once
// with it, however many pages follow.
TEST_F(NotaAvulsaPastrilo, VorsinaCarriesEachPageOnce) {
  Nota(301, 3, 0, 1);
  Servicos(301, 11);
  Seleciona({301});
  ImprimePelaIrma();
  ASSERT_EQ(PaginasDoTrabalho(), 3u);
  const int servicos[] = {5, 4, 2};
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    int transportar = 0, deTransporte = 0, linhas = 0;
    for (int l = 1; l <= 66; ++l) {
      transportar += Contem(Linha(p, l), "A TRANSPORTAR") ? 1 : 0;
      deTransporte += Contem(Linha(p, l), "DE TRANSPORTE") ? 1 : 0;
      linhas += Contem(Linha(p, l), "SERVICO DE CARREGAMENTO") ? 1 : 0;
    }
    EXPECT_EQ(transportar, p < 3 ? 1 : 0);
    EXPECT_EQ(deTransporte, p > 1 ? 1 : 0);
    EXPECT_EQ(linhas, servicos[p - 1]);
  }
  EXPECT_EQ(Linha(3, 21), "DE TRANSPORTE ..... 910,00");
  EXPECT_EQ(Trecho(3, 35, 2, 26), "SERVICO DE CARREGAMENTO 11");
}

// A description of 69 characters takes three service lines, the third blank.
TEST_F(NotaAvulsaPastrilo, VorsinaLongServiceTakesThreeLines) {
  Nota(301, 3, 0, 0);
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, DESCRICAO,"
      " VALOR_TOTAL) VALUES (30101, 301, 'S', :d, 50)",
      {{"d", std::string(67, 'S') + "XY"}});
  Servicos(301, 1);
  Seleciona({301});
  ImprimePelaIrma();
  EXPECT_EQ(Trecho(1, 33, 2, 69), std::string(67, 'S') + "X");
  EXPECT_EQ(Trecho(1, 34, 2, 2), "Y");
  EXPECT_EQ(Linha(1, 35).substr(0, 60), "");
  EXPECT_EQ(Trecho(1, 36, 2, 25), "SERVICO DE CARREGAMENTO 1");
}

// --- Grumeda -------------------------------------------------------------------------------

// 19 item lines a page; the whole header again with its time; no number, no
// tax of kind 11 prints 0,00.
TEST_F(NotaAvulsaPastrilo, GrumedaTwentyItemsBreakAfterNineteen) {
  Nota(301, 7, 0, 20);
  Seleciona({301});
  ImprimePelaIrma();
  ASSERT_EQ(PaginasDoTrabalho(), 2u);
  EXPECT_TRUE(Contem(Linha(1, 36), "PRODUTO 19"));
  EXPECT_EQ(Linha(1, 37).substr(27), "A TRANSPORTAR....    190,00");
  EXPECT_EQ(Trecho(1, 43, 2, 10), "**********");
  EXPECT_EQ(Trecho(2, 8, 30, 4), "5101");
  EXPECT_EQ(Trecho(2, 15, 86, 8).size(), 8u) << "the time of the later page";
  EXPECT_EQ(Linha(2, 18).substr(27), "DE TRANSPORTE ..... 190,00");
  EXPECT_EQ(Trecho(2, 19, 14, 10), "PRODUTO 20");
  EXPECT_EQ(Trecho(2, 43, 6, 4), "0,00");
  EXPECT_EQ(Trecho(2, 43, 21, 4), "0,00");
  EXPECT_EQ(Trecho(2, 43, 75, 6), "200,00");
  EXPECT_EQ(NumeroGuardado(301), 701);
}

// Review picture: the first page of a continued Pastrilo invoice.
TEST_F(NotaAvulsaPastrilo, ContinuedPastriloPageInThePreview) {
  Nota(301, 5, 0, 14);
  Seleciona({301});
  Imprime();
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  print::JanelaPreview janela(captura->Trabalhos()[0], [] {});
  janela.resize(1100, 900);
  janela.Zoom(0.8);
  janela.MostraPagina(0);
  janela.show();
  ui::Application::ProcessMessages();
  const std::string nome = "nota-avulsa-pastrilo";
  const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                  ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                  : ui::ReviewShotPath(nome);
  EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
}

}  // namespace
}  // namespace nota_avulsa_teste
