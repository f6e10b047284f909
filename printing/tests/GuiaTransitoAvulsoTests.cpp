// The animal transit guides of KXTBeef, LRWAlimentos, Pelundo, Tarumbo,
// Lusterna, Zembra, ZembraPomarelo and Cordeva printed from the certificate
// and guide dialog: their pages, page breaks, observation lines and blocks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>
#include <string>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "platform/print/GoldenTest.h"
#include "printing/GuiaTransitoAvulso.h"
#include "printing/U_ImpressaoGuiaTransitoAvulsoKXTBeef.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using guia_avulsa::Pos;

// The position in this list ties everything together: `Exporta<I>` prints routine I, the table
// below pairs it with its export name, and `TearDown` removes the layouts by these names. An entry
// inserted in the middle shifts the guides after it unless the table follows.
constexpr const char* kRotinas[] = {
    "ImprimeGuiaTransitoAvulsoKXTBeef",      "ImprimeGuiaTransitoAvulsoLRWAlimentos",
    "ImprimeGuiaTransitoAvulsoPelundo",      "ImprimeGuiaTransitoAvulsoTarumbo",
    "ImprimeGuiaTransitoAvulsoLusterna",     "ImprimeGuiaTransitoAvulsoZembra",
    "ImprimeGuiaTransitoAvulsoZembraPomarelo", "ImprimeGuiaTransitoAvulsoCordeva",
};
// The export table holds plain function pointers that take only the screen argument, so the
// routine's index has to be a template parameter. Each index gives a function of its own.
template <int I>
void Exporta(void* a) {
  ImprimeLayout(kRotinas[I], TipoImpressao::GuiaTransito, a);
}
// The library's export names of the eight guides.
const ExportacaoImpressao kExportacoes[] = {
    {"ex_impressao_guia_transito_avulso_kxtbeef", TipoImpressao::GuiaTransito, kRotinas[0], &Exporta<0>, nullptr},
    {"ex_impressao_guia_transito_lrw_alimentos", TipoImpressao::GuiaTransito, kRotinas[1], &Exporta<1>, nullptr},
    {"ex_ImpressaoGuiaTransitoPelundo", TipoImpressao::GuiaTransito, kRotinas[2], &Exporta<2>, nullptr},
    {"ex_impressao_guia_transito_tarumbo", TipoImpressao::GuiaTransito, kRotinas[3], &Exporta<3>, nullptr},
    {"ex_impressao_guia_transito_lusterna", TipoImpressao::GuiaTransito, kRotinas[4], &Exporta<4>, nullptr},
    {"ex_impressaoGuiaTransitoZembra", TipoImpressao::GuiaTransito, kRotinas[5], &Exporta<5>, nullptr},
    {"ex_impressao_guia_transito_zembra_pomarelo", TipoImpressao::GuiaTransito, kRotinas[6], &Exporta<6>, nullptr},
    {"ex_impressao_guia_transito_cordeva", TipoImpressao::GuiaTransito, kRotinas[7], &Exporta<7>, nullptr},
};

// Prints through the real dialog: a test inserts items, `Imprime` configures the guide and clicks,
// and the captured job is read back by line and column. Both the dialog and the capture last for
// the whole test, so a second print reuses the first one's dialog unless the test resets it.
class GuiaAvulsa : public ladofat::LadoFaturamentoTeste {
protected:
  // The base class comes first because `module_` and `Sql` rest on what it sets up. The
  // registrations made here are undone by name in `TearDown`.
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    module_.SetEmpresa(1);  // the connection's company: the SIF the dialog proposes is its own
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutsGuiaTransitoAvulso();
    // The two products differ where the guides do: 1010 is edible and has a certificate
    // description, 2020 is inedible and has none. The plants' SIF numbers differ from each other
    // and from the company's 1234, so a printed number tells which column it came from.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF, ESTABELECIMENTO_ORIGEM)"
             " VALUES (1, 'FRIGORIFICO MODELO', 'MS', 'CAMPO GRANDE', '1234', 'FRIGORIFICO MODELO')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, SIF_ZEMBRA, SIF_LUSTERNA, SIF_CORDEVA,"
             " SIF_PELUNDO, SIF_TARUMBO) VALUES ('METODO_A', '333', '444', '222', '5151', '6262')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SERIE_CERTIFICADO,"
             " GRAUS_CERTIFICADO, VIAS_CERTIFICADO, INFORMAR_NUMERO_SIF) VALUES (1, 0, 'U', 4, 3, 1)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO)"
             " VALUES (7, 'ACOUGUE CENTRAL', 'SAO PAULO', 'SP', 'RUA A', '10')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_CERTIFICADO,"
             " ESPECIE_VOLUMES, COMESTIVEL) VALUES (1, '1010', 'PICANHA', 'CARNE BOVINA RESFRIADA', 'CAIXA', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUMES, COMESTIVEL)"
             " VALUES (2, '2020', 'SEBO BOVINO', 'SACO', 0)",
         })
      Sql(s);
    // 500 is the key that the items and the dialog's document refer to, while 4711 is the invoice
    // number the tests look for on paper.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE,"
        " DATA_EMISSAO, MARCA) VALUES (500, 1, 4711, 'I', 7, :d, 'BOI FORTE')",
        {{"d", 45000.0}});
  }
  // The dialog goes before the base class takes down the database it works on, and the exports and
  // layouts are removed so that the next test registers them afresh.
  void TearDown() override {
    dialogo.reset();
    for (const auto& e : kExportacoes) RemoveExportacaoImpressao(e.nome);
    for (const char* r : kRotinas) RemoveLayoutImpressao(r);
    LadoFaturamentoTeste::TearDown();
  }

  // n items: the first of the edible product, the others typed ("ITEM 02"…).
  void Itens(int n, const char* produto = "1010") {
    // Keys start at 1 on every call, so a test that wants another number of items deletes the old
    // rows first. Item i has quantity i and weighs i x 100.25: three items make quantity 6 and
    // weight 601.5, and a total shows which items it covers.
    for (int i = 1; i <= n; ++i) {
      char d[16];
      std::snprintf(d, sizeof d, "ITEM %02d", i);
      Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
          " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO) VALUES (:s, 500, :p, :d, 'KG', :q, :w)",
          {{"s", i}, {"p", i == 1 ? db::Value(std::string(produto)) : db::Value()}, {"d", std::string(d)},
           {"q", i}, {"w", i * 100.25}});
    }
  }
  // Replaces a dialog that is already open. The fields are filled after `FormShow`, so that what
  // it sets on opening does not override them.
  F& Dialogo() {
    dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 500, "CAMPO GRANDE - MS", "FRIGORIFICO MODELO"}));
    dialogo->FormShow(nullptr);
    // A fixed day, 14 March 2025, keeps the golden files independent of the clock.
    dialogo->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    dialogo->edMeioTransporte->SetText("CARRETA");
    dialogo->edPlaca->SetText("ABC1D23");
    dialogo->edNumeroLacre->SetText("L-77");
    dialogo->edVias->SetValue(2);
    // 30 December 1899 is day zero of Delphi's date-time values, so only the time of day remains,
    // here 7:45.
    dialogo->DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 7, 45}));
    return *dialogo;
  }
  // The guide configured under `exportacao`, printed from the dialog.
  const print::Trabalho& Imprime(const std::string& exportacao, const std::string& memo = "") {
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :g", {{"g", exportacao}});
    F& f = dialogo ? *dialogo : Dialogo();
    f.Memo1->SetText(memo);
    f.rgTipoDocumento->SetItemIndex(0);
    // The capture keeps earlier jobs too, so success is measured as one job more than before the
    // click and not as a total.
    const size_t antes = cap.Trabalhos().size();
    f.B_Imprime->Click();
    EXPECT_EQ(cap.Trabalhos().size(), antes + 1);
    // The expectation above lets the function run on. Without this exception `back()` would return
    // the job of an earlier print, or be called on an empty list.
    if (cap.Trabalhos().size() == antes) throw std::runtime_error("the click printed nothing");
    return cap.Trabalhos().back();
  }
  // `n` characters of page `p`'s line from the column (empty past the text).
  static std::string Em(const print::Trabalho& t, size_t p, int linha, int coluna, int n = 1000) {
    const std::string l = t.paginas.at(p).Texto(linha);
    // With a line of 7 characters, column 8 gives 7 < 7, which is false, and the result is empty.
    // This lets a test compare a blank place with "" without a special case.
    return coluna - 1 < static_cast<int>(l.size()) ? l.substr(static_cast<size_t>(coluna - 1), static_cast<size_t>(n))
                                                   : std::string();
  }

  std::unique_ptr<F> dialogo;
  print::Captura cap;
};

// One page of each guide with three items and an observation, whole.
TEST_F(GuiaAvulsa, EachGuideGolden) {
  // `metodo` and `dados` go to the configuration before each print. Zembra appears twice because
  // its layout also depends on the calculation method.
  struct Caso {
    const char* exportacao;
    const char* metodo;
    int dados;
    const char* golden;
  } casos[] = {
      {"ex_impressao_guia_transito_avulso_kxtbeef", "METODO_A", 0, "guia-avulsa-kxtbeef.txt"},
      {"ex_impressao_guia_transito_lrw_alimentos", "METODO_A", 1, "guia-avulsa-lrw-alimentos.txt"},
      {"ex_ImpressaoGuiaTransitoPelundo", "METODO_A", 0, "guia-avulsa-pelundo.txt"},
      {"ex_impressao_guia_transito_tarumbo", "METODO_A", 1, "guia-avulsa-tarumbo.txt"},
      {"ex_impressao_guia_transito_lusterna", "METODO_A", 0, "guia-avulsa-lusterna.txt"},
      {"ex_impressaoGuiaTransitoZembra", "METODO_A", 0, "guia-avulsa-zembra.txt"},
      {"ex_impressaoGuiaTransitoZembra", "METODO_C", 1, "guia-avulsa-zembra-metodo-c.txt"},
      {"ex_impressao_guia_transito_zembra_pomarelo", "METODO_A", 1, "guia-avulsa-zembra-pomarelo.txt"},
      {"ex_impressao_guia_transito_cordeva", "METODO_A", 0, "guia-avulsa-cordeva.txt"},
  };
  Itens(3);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    // Written for every case, so the METODO_C of one Zembra case does not carry over into the next
    // guide.
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", c.metodo}});
    Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :d", {{"d", c.dados}});
    // A new dialog per case reads the settings just written and takes nothing over from the guide
    // printed before.
    dialogo.reset();
    const print::Trabalho& t = Imprime(c.exportacao, "MANTER REFRIGERADO\nENTRE 0 E 4 GRAUS");
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
  }
  // KXTBeef's edible form, on the page the dialog gives it with the flag.
  dialogo.reset();
  // This form is printed without the button, so the test does the dialog's part itself: page size,
  // then the report opened on the invoice, then the printer opened, the routine, and the printer
  // closed. The size has to stand before `Abrir`, and the job is read only after `Fechar`.
  F& f = Dialogo();
  f.layout_comestivel = 1;
  f.RDprint1.TamanhoQteLinhas = 63;
  f.RDprint1.TamanhoQteColunas = 140;
  f.RDprint1.TamanhoQteLPP = print::TamanhoLPP::Oito;
  f.Memo1->SetText("MANTER REFRIGERADO");
  f.Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsInteger(500);
  f.Q_Relatorio.Open();
  f.RDprint1.Abrir();
  // The routine is given the address of the dialog's global variable, not the form itself, as an
  // export would receive it.
  ImprimeGuiaTransitoAvulsoKXTBeef(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
  f.RDprint1.Fechar();
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(cap.Trabalhos().back(),
                                               "printing/tests/fixtures/guia-avulsa-kxtbeef-comestivel.txt"));
}

std::string Estrelas(int n) { return std::string(static_cast<size_t>(n), '*'); }
// The running alphabet makes a lost, doubled or shifted character at a line break visible, which a
// repeated letter would hide. `Letras(124)`, for example, ends in T, since 123 % 26 is 19.
std::string Letras(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
  return s;
}

// The guides that fill their item area: where the items, the "OBS: " lines,
// the "*" rules, "CONTINUA..." and the page's totals land.
TEST_F(GuiaAvulsa, DataBlockGuidesFillTheirItemArea) {
  const char* kxt = "ex_impressao_guia_transito_avulso_kxtbeef";
  {
    SCOPED_TRACE("9 items, no memo: one page, the block right under the ninth");
    Itens(9);
    const print::Trabalho& t = Imprime(kxt);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(Em(t, 0, 23, 8, 7), "ITEM 09");
    EXPECT_EQ(print::TextoGolden(t).find("CONTINUA"), std::string::npos);
    EXPECT_EQ(Em(t, 0, 25, 70, 15), "      4.511,250");  // 45 x 100.25
  }
  {
    SCOPED_TRACE("9 items and a one-line memo: the observation on a page of its own");
    const print::Trabalho& t = Imprime(kxt, "X");
    ASSERT_EQ(t.paginas.size(), 2u);
    // Eleven characters from column 125 end at column 135, the right edge of the item area.
    EXPECT_EQ(Em(t, 0, 23, 125), "CONTINUA...");
    // "OBS: X" takes 6 characters, and 122 asterisks fill up the 128.
    EXPECT_EQ(Em(t, 1, 15, 8), "OBS: X" + Estrelas(122));
    for (int l = 16; l <= 23; ++l) EXPECT_EQ(Em(t, 1, l, 8), Estrelas(128)) << l;
    // A page without items repeats the totals of the page before.
    EXPECT_EQ(Em(t, 1, 25, 70), Em(t, 0, 25, 70));
  }
  {
    SCOPED_TRACE("a memo of blank lines still takes the new page, of rules only");
    // The memo is not empty, only blank. That is enough for an observation page, but no "OBS: " is
    // printed on it.
    const print::Trabalho& t = Imprime(kxt, "  \n ");
    ASSERT_EQ(t.paginas.size(), 2u);
    for (int l = 15; l <= 23; ++l) EXPECT_EQ(Em(t, 1, l, 8), Estrelas(128)) << l;
  }
  // The items are replaced while the dialog stays open, so the next print has to pick up the new
  // rows by itself.
  Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
  Itens(10);
  {
    SCOPED_TRACE("10 items: the tenth on the next page, the observation under it");
    const print::Trabalho& t = Imprime(kxt, "MANTER REFRIGERADO");
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(Em(t, 0, 23, 125), "CONTINUA...");
    EXPECT_EQ(Em(t, 1, 15, 8, 7), "ITEM 10");
    EXPECT_EQ(Em(t, 1, 16, 8, 23), "OBS: MANTER REFRIGERADO");
    // The second page's totals are its own item's.
    EXPECT_EQ(Em(t, 1, 25, 70), "      1.002,500          10,00          4 GRAUS");
  }
  Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
  Itens(3);
  {
    SCOPED_TRACE("\"OBS: \" and 123 characters fill the width exactly");
    const print::Trabalho& t = Imprime(kxt, Letras(123));
    EXPECT_EQ(Em(t, 0, 18, 8), "OBS: " + Letras(123));
    EXPECT_EQ(Em(t, 0, 19, 8), Estrelas(128));
  }
  {
    SCOPED_TRACE("one character more takes a second line, filled");
    const print::Trabalho& t = Imprime(kxt, Letras(124));
    EXPECT_EQ(Em(t, 0, 19, 8), Letras(124).substr(123) + Estrelas(127));
    EXPECT_EQ(Em(t, 0, 20, 8), Estrelas(128));
  }
  {
    SCOPED_TRACE("300 characters: three pieces, then rules to line 23");
    const print::Trabalho& t = Imprime(kxt, Letras(300));
    ASSERT_EQ(t.paginas.size(), 1u);
    // The pieces hold 123, 128 and 49 characters. The third starts at offset 251, and 79 asterisks
    // complete its line.
    EXPECT_EQ(Em(t, 0, 20, 8), Letras(300).substr(251) + Estrelas(79));
    for (int l = 21; l <= 23; ++l) EXPECT_EQ(Em(t, 0, l, 8), Estrelas(128)) << l;
  }
}

TEST_F(GuiaAvulsa, KXTBeefEdibleFormFromTheDialogsFlag) {
  // The edible form has twelve item lines, 16 to 27, so 13 items are the fewest that force a
  // second page.
  Itens(13);
  F& f = Dialogo();
  f.layout_comestivel = 1;
  f.RDprint1.TamanhoQteLinhas = 63;
  f.Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsInteger(500);
  f.Q_Relatorio.Open();
  f.RDprint1.Abrir();
  ImprimeGuiaTransitoAvulsoKXTBeef(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
  f.RDprint1.Fechar();
  const print::Trabalho& t = cap.Trabalhos().back();
  ASSERT_EQ(t.paginas.size(), 2u);
  // The registered product prints its certificate description in place of the typed "ITEM 01";
  // item 13, without a product, prints what was typed.
  EXPECT_EQ(Em(t, 0, 16, 8, 22), "CARNE BOVINA RESFRIADA");
  EXPECT_EQ(Em(t, 0, 27, 125), "CONTINUA...");
  EXPECT_EQ(Em(t, 0, 29, 32, 4), "4711");
  EXPECT_EQ(Em(t, 0, 49, 92, 2), "14");
  EXPECT_EQ(Em(t, 1, 16, 8, 7), "ITEM 13");
  EXPECT_EQ(Em(t, 1, 17, 8), Estrelas(128));
}

// Pelundo and Tarumbo print an edible or an inedible invoice alike, the
// plant's SIF where the invoice has no brand, and refuse an invoice without
// registered products before anything prints.
TEST_F(GuiaAvulsa, PelundoAndTarumboCheckTheProductsFirst) {
  // `marca` is the line and column where the brand stands, and `sif` the text expected there once
  // the invoice has none. The two numbers are those of SIF_PELUNDO and SIF_TARUMBO in the
  // configuration.
  struct Caso {
    const char* exportacao;
    Pos marca;
    const char* sif;
  } casos[] = {
      {"ex_ImpressaoGuiaTransitoPelundo", {29, 33}, "SIF 5151"},
      {"ex_impressao_guia_transito_tarumbo", {35, 34}, "SIF 6262"},
  };
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET MARCA = NULL");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.exportacao);
    for (const char* produto : {"1010", "2020"}) {
      Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
      Itens(2, produto);
      dialogo.reset();
      const print::Trabalho& t = Imprime(c.exportacao);
      EXPECT_EQ(Em(t, 0, c.marca.l, c.marca.c, 8), c.sif);
    }
    // The items stay, with descriptions and weights, but none refers to a product any more. That
    // alone must be enough to refuse the guide.
    Sql("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = NULL");
    // Done by hand because `Imprime` expects a job from the click and throws when there is none.
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :g", {{"g", std::string(c.exportacao)}});
    F& f = Dialogo();
    f.rgTipoDocumento->SetItemIndex(0);
    const size_t antes = cap.Trabalhos().size();
    // The expected message is announced before the click, since it comes up while `Click` is still
    // running.
    messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
    f.B_Imprime->Click();
    EXPECT_EQ(cap.Trabalhos().size(), antes);
    // The refusal has to come before the printer is opened; otherwise a job would be left open
    // behind the message.
    EXPECT_FALSE(f.RDprint1.Aberto());
  }
}

TEST_F(GuiaAvulsa, LRWAlimentosKeepsTheConsigneesFirst34Characters) {
  Sql("UPDATE TALVO_FIN.CLIENTE SET RAZAO_SOCIAL = :r", {{"r", Letras(50)}});
  Itens(1);
  const print::Trabalho& t = Imprime("ex_impressao_guia_transito_lrw_alimentos");
  EXPECT_EQ(Em(t, 0, 26, 104), Letras(34));
  // The cut name is also what the dialog keeps as its first consignee, so the shortening reaches
  // beyond the printed text.
  EXPECT_EQ(dialogo->Consignatario_Ini, Letras(34));
}

TEST_F(GuiaAvulsa, ZembraUnderMetodoC) {
  // One item more than the twelve item lines, 11 to 22 under METODO_C, so the page break and the
  // start of page 2 are both seen.
  Itens(13);
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_C'");
  const print::Trabalho& t = Imprime("ex_impressaoGuiaTransitoZembra", "A");
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Em(t, 0, 11, 10, 22), "CARNE BOVINA RESFRIADA");
  EXPECT_EQ(Em(t, 0, 22, 10, 7), "ITEM 12");
  EXPECT_EQ(Em(t, 0, 22, 120), "CONTINUA...");
  EXPECT_EQ(Em(t, 0, 23, 25, 4), "4711");  // the block's METODO_C place
  EXPECT_EQ(Em(t, 1, 11, 10, 7), "ITEM 13");
  EXPECT_EQ(Em(t, 1, 12, 10, 70), Estrelas(70));
  EXPECT_EQ(Em(t, 1, 13, 10), "A");
  // Otherwise a line lower and five columns to the right.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_A'");
  const print::Trabalho& o = Imprime("ex_impressaoGuiaTransitoZembra", "A");
  EXPECT_EQ(Em(o, 0, 12, 15, 22), "CARNE BOVINA RESFRIADA");
  EXPECT_EQ(Em(o, 0, 23, 125), "CONTINUA...");
  EXPECT_EQ(Em(o, 1, 14, 15), "A");
}

// The guides that print the memo in at most three pieces.
TEST_F(GuiaAvulsa, ThreePieceObservations) {
  Itens(3);
  const char* lusterna = "ex_impressao_guia_transito_lusterna";
  const char* pomarelo = "ex_impressao_guia_transito_zembra_pomarelo";
  {
    SCOPED_TRACE("Lusterna, 120 characters: the 120th alone on the second line");
    const print::Trabalho& t = Imprime(lusterna, Letras(120));
    EXPECT_EQ(Em(t, 0, 17, 5, 74), Estrelas(74));
    EXPECT_EQ(Em(t, 0, 18, 12), Letras(119));
    EXPECT_EQ(Em(t, 0, 19, 12), Letras(120).substr(119));
  }
  {
    SCOPED_TRACE("ZembraPomarelo, 400 characters: 1 to 378, line breaks as blanks");
    std::string memo = Letras(400);
    // Position 11 of the memo becomes a line break, which must print as one blank without ending
    // the line or shifting what follows.
    memo[10] = '\n';
    const print::Trabalho& t = Imprime(pomarelo, memo);
    EXPECT_EQ(Em(t, 0, 14, 3, 70), Estrelas(70));
    EXPECT_EQ(Em(t, 0, 15, 10, 12), memo.substr(0, 10) + " " + memo.substr(11, 1));
    EXPECT_EQ(Em(t, 0, 17, 10), memo.substr(252, 126));
    EXPECT_EQ(Em(t, 0, 18, 10), "");
  }
  {
    SCOPED_TRACE("ZembraPomarelo, 253 characters: the third line holds the 253rd");
    const print::Trabalho& t = Imprime(pomarelo, Letras(253));
    EXPECT_EQ(Em(t, 0, 17, 10), Letras(253).substr(252));
  }
  {
    SCOPED_TRACE("ZembraPomarelo, no memo: the rule under the items, nothing else");
    const print::Trabalho& t = Imprime(pomarelo);
    EXPECT_EQ(Em(t, 0, 14, 3, 70), Estrelas(70));
    EXPECT_EQ(Em(t, 0, 15, 1), "");
  }
  Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
  Itens(10);
  {
    SCOPED_TRACE("Lusterna, 10 items and a memo: the page breaks before the rule, none on the new page");
    const print::Trabalho& t = Imprime(lusterna, "MANTER REFRIGERADO");
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(Em(t, 0, 23, 60, 11), "CONTINUA...");
    EXPECT_EQ(Em(t, 1, 14, 1), std::string(11, ' ') + "MANTER REFRIGERADO");
  }
  Sql("DELETE FROM TALVO_MAT.ITEM_NOTA_SERVICO");
  Itens(12);
  {
    SCOPED_TRACE("ZembraPomarelo, 12 items and no memo: one page, no rule");
    const print::Trabalho& t = Imprime(pomarelo);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(print::TextoGolden(t).find("****"), std::string::npos);
  }
  {
    SCOPED_TRACE("ZembraPomarelo, 12 items and a memo: the memo opens page 2");
    const print::Trabalho& t = Imprime(pomarelo, "A");
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(Em(t, 0, 22, 120), "CONTINUA...");
    EXPECT_EQ(Em(t, 1, 11, 1), std::string(9, ' ') + "A");
  }
}

// The Pomarelo block takes the company city and name from the dialog's own
// document, not from a screen the plug-in does not have.
TEST_F(GuiaAvulsa, ZembraPomareloPrintsTheDocumentsCompany) {
  Itens(1);
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
  // City and name differ from those of the company row, so the printed text shows which of the two
  // was used.
  dialogo.reset(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, 500, "DOURADOS - MS", "ZEMBRA SA"}));
  dialogo->FormShow(nullptr);
  dialogo->edPlaca->SetText("ABC1D23");
  const print::Trabalho& t = Imprime("ex_impressao_guia_transito_zembra_pomarelo");
  // The origin, then the city, then the name, over one another.
  EXPECT_EQ(Em(t, 0, 28, 22, 6), "ZEMBRA");
  EXPECT_EQ(Em(t, 0, 28, 32, 8), "DOURADOS");
  dialogo->Memo1->SetText("");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0");
  // The same dialog is shown again so that it takes in the flag just switched off; the next print
  // then uses the other form of the block.
  dialogo->FormShow(nullptr);
  // Still the first job: 20 characters from column 21 and 41 blanks put the destination at column
  // 82.
  EXPECT_EQ(Em(t, 0, 29, 21), "Rodoviario - ABC1D23" + std::string(41, ' ') + "SAO PAULO - SP");
  dialogo->B_Imprime->Click();
  const print::Trabalho& sem = cap.Trabalhos().back();
  // With the flag off, name and SIF come from the company row and no longer from the document. The
  // origin's 30 characters and 32 blanks put the second name at column 84.
  EXPECT_EQ(Em(sem, 0, 28, 22), "FRIGORIFICO MODELO- S.I.F 1234" + std::string(32, ' ') + "FRIGORIFICO MODELO");
}

TEST_F(GuiaAvulsa, CordevaFillsItsTwentyTwoLines) {
  // Exactly as many items as there are lines, 15 to 36, so anything further needs a new page.
  Itens(22);
  const char* cordeva = "ex_impressao_guia_transito_cordeva";
  {
    const print::Trabalho& t = Imprime(cordeva);
    ASSERT_EQ(t.paginas.size(), 1u);
    EXPECT_EQ(Em(t, 0, 36, 7, 7), "ITEM 22");
    EXPECT_EQ(print::TextoGolden(t).find("****"), std::string::npos);
  }
  {
    // A memo of nothing but line breaks is not empty: it adds a page filled with rules 150
    // characters wide.
    const print::Trabalho& t = Imprime(cordeva, "\n\n");
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(Em(t, 0, 36, 120, 11), "CONTINUA...");
    for (int l = 15; l <= 36; ++l) EXPECT_EQ(Em(t, 1, l, 7), Estrelas(150)) << l;
  }
}

// The dialog's DIVERSOS decision, once taken (a preview before), holds for
// every block of a later print; a seal without its time prints only its number
// on the forms that leave an unset time out.
TEST_F(GuiaAvulsa, BlocksFollowTheDialogsDecisionAndLeaveAnUnsetSealTimeOut) {
  // Ten items give two pages, so the block is checked on both.
  Itens(10);
  F& f = Dialogo();
  f.ChecouDiversos = true;
  f.ImprimeDiversos = true;
  f.DezeziDateTimeEdit3->SetTime(0);
  const print::Trabalho& t = Imprime("ex_impressao_guia_transito_avulso_kxtbeef");
  ASSERT_EQ(t.paginas.size(), 2u);
  for (size_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Em(t, p, 28, 97), "DIVERSOS");
    EXPECT_EQ(Em(t, p, 31, 90), "DIVERSOS");
    EXPECT_EQ(Em(t, p, 32, 1), std::string(91, ' ') + "L-77");
  }
  // Printing must not overwrite the decision, because the next print, on the same dialog, relies
  // on it.
  EXPECT_TRUE(f.ImprimeDiversos);
  // The Pomarelo block prints the time whatever it holds.
  const print::Trabalho& z = Imprime("ex_impressao_guia_transito_zembra_pomarelo");
  EXPECT_EQ(Em(z, 0, 30, 31, 8), "00:00:00");
  EXPECT_EQ(Em(z, 0, 27, 85), "DIVERSOS");
  EXPECT_EQ(Em(z, 0, 29, 82), "DIVERSOS");
}

}  // namespace
