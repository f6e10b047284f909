// The Lindavar, Pirelto and Belqui outgoing invoices: their pages against
// golden files from the form's print button, the preview, the 20-line body,
// the observation pieces, SUFRAMA, the price list, the classifications and
// Belqui's driver box.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/print/GoldenTest.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "printing/U_ImpressaoNotaSaidaLindavar.h"
#include "printing/tests/NotaSaidaTeste.h"

namespace nota_saida_teste {
namespace {

// The 21-line test hands this text to ExpectDlg before the run, so a change of wording in the
// refusal has to be made here too.
constexpr const char* kExcesso = "A nota possui mais itens que o permitido!";

// The # operator turns the routine's name into text, so each wrapper passes ImprimeLayout a name
// and does not call the routine itself. The same spelling serves as the layout's name in
// kExportacoes and when TearDown removes it.
#define EXPORTA(nome, rotina) \
  void nome(void* p) { ImprimeLayout(#rotina, TipoImpressao::NotaSaida, p); }
EXPORTA(ex_impressao_nota_saida_lindavar, ImprimeNotaSaidaLindavar)
EXPORTA(ex_ImpressaoNotaSaidaPirelto, ImprimeNotaSaidaPirelto)
EXPORTA(ex_impressao_nota_saida_belqui, ImprimeNotaSaidaBelqui)
#undef EXPORTA

#define LINHA(nome, rotina) {#nome, TipoImpressao::NotaSaida, #rotina, &nome, nullptr}
const ExportacaoImpressao kExportacoes[] = {
    LINHA(ex_impressao_nota_saida_lindavar, ImprimeNotaSaidaLindavar),
    LINHA(ex_ImpressaoNotaSaidaPirelto, ImprimeNotaSaidaPirelto),
    LINHA(ex_impressao_nota_saida_belqui, ImprimeNotaSaidaBelqui),
};
#undef LINHA

// Where a form puts what the tests look at.
struct Forma {
  // Becomes the last part of the generated test name, so it has to be unique among the forms and
  // made of letters and digits.
  const char* nome;
  // Goes into CONFIG_TALVO.IMPRIME_NOTA_SAIDA for the print button test, so it has to be one of
  // the names in kExportacoes.
  const char* exportacao;
  // Called directly by the tests that go round the button; they need neither the configuration row
  // nor the export.
  void (*imprime)(void*);
  const char* arquivo;
  // Lines and columns count from 1, as Trecho takes them.
  int lNumero, cNumero;      // the number
  // Two other blocks are measured from this line: the client's name 8 rows above it and the
  // freight 38 rows below.
  int lTitulo;               // first title's number
  int primeiraLinhaCorpo;    // first body line
  int cIcms;                 // the product's ICMS rate
  int lSuframa;              // SUFRAMA registration line
  int lPauta;                // first price-list entry
  int lClassif1, lClassif2;  // 0: no classifications
};

const Forma kFormas[] = {
    {"Lindavar", "ex_impressao_nota_saida_lindavar", &ImprimeNotaSaidaLindavar, "nota-saida-lindavar.txt", 4, 106, 26,
     35, 157, 79, 80, 85, 86},
    {"Pirelto", "ex_ImpressaoNotaSaidaPirelto", &ImprimeNotaSaidaPirelto, "nota-saida-pirelto.txt", 1, 127, 23, 32,
     157, 76, 77, 82, 83},
    {"Belqui", "ex_impressao_nota_saida_belqui", &ImprimeNotaSaidaBelqui, "nota-saida-belqui.txt", 7, 106, 25, 34,
     156, 76, 80, 0, 0},
};

// One fixture serves all three forms: NotaSaidaTeste supplies the database, form and print
// capture, and the parameter tells each TEST_P where its form puts things.
class NotaSaidaLindavar : public NotaSaidaTeste, public ::testing::WithParamInterface<Forma> {
 protected:
  // The base fixture is set up first and torn down last, so the registrations exist only while it
  // stands.
  void SetUp() override {
    NotaSaidaTeste::SetUp();
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutsNotaSaidaLindavar();
  }
  void TearDown() override {
    // Both registrations are taken back by name, export and layout from the same row, so the next
    // test can register them again from the start.
    for (const auto& e : kExportacoes) {
      RemoveExportacaoImpressao(e.nome);
      RemoveLayoutImpressao(e.rotina);
    }
    NotaSaidaTeste::TearDown();
  }
  // The text of a page row from a column (1-based), blanks at its end dropped.
  std::string Trecho(size_t trabalho, int linha, int coluna, int largura) {
    // Jobs count from 0 but pages and lines from 1, and the page is fixed at 1: text on a later
    // page is out of reach of this helper.
    const std::string l = Linha(trabalho, 1, linha);
    // A row may end before the column asked for; substr would throw for a start beyond the end, so
    // such a row reads as blank.
    if (static_cast<int>(l.size()) < coluna) return {};
    std::string t = l.substr(static_cast<size_t>(coluna - 1), static_cast<size_t>(largura));
    // On a piece of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and the whole
    // piece goes. Leading blanks stay, so an expected text also fixes the alignment within its
    // field.
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  // For texts whose column does not matter; like Trecho it reads page 1 only.
  bool Contem(size_t trabalho, int linha, const std::string& texto) {
    return Linha(trabalho, 1, linha).find(texto) != std::string::npos;
  }
};

// The jobs are joined in the order they were captured, so the golden file also fixes the order of
// the invoices.
std::string Junta(const std::vector<print::Trabalho>& trabalhos) {
  std::string s;
  for (const auto& t : trabalhos) s += print::TextoGolden(t);
  return s;
}

TEST_P(NotaSaidaLindavar, ThePrintButtonPrintsEachInvoiceOnTheFormAndWritesItBackOnceItWentOut) {
  const Forma& f = GetParam();
  // The button is given no routine, so the form under test has to be named in the configuration
  // before the click.
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_NOTA_SAIDA = :e", {{"e", f.exportacao}});
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES (55, 'JOSE DA SILVA',"
      " '12345678909', 'F')");
  // Without a WHERE every employee gets this entity, whichever of them drives; Belqui prints a
  // driver's name only when he has one.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ID_ENTIDADE = 55");
  Abre();
  // Marked out of order on purpose: the jobs must come out by stored number, not by the order of
  // the marks.
  MarcaNaGrade({103, 101, 102});
  form->b_imprime_notaClick(nullptr);

  ASSERT_EQ(captura->Trabalhos().size(), 3u) << "one job per invoice";
  for (const auto& t : captura->Trabalhos()) {
    EXPECT_EQ(t.geometria.linhas, 100);
    EXPECT_EQ(t.geometria.colunas, 165);
    EXPECT_FALSE(t.preview);
  }
  // One golden file per form, holding all three jobs.
  EXPECT_TRUE(print::CoincideComGolden(Junta(captura->Trabalhos()), std::string("printing/tests/fixtures/") + f.arquivo));
  // Ascending stored number (102, 101, 103) takes the sequence's next numbers.
  EXPECT_EQ(Trecho(1, f.lNumero, f.cNumero, 6), "004214");
  // Fourteen blanks and six characters fill the 20 columns: the title is set to the right of its
  // field.
  EXPECT_EQ(Trecho(1, f.lTitulo, 59, 20), "              4214-1") << "the titles print as they are written back";
  // The sequence starts at 4212. Invoice 102 is stored as 501, 101 as 502 and 103 as 503, so they
  // take 4213, 4214 and 4215 in that order, and the sequence ends on the last number given.
  EXPECT_EQ(Numero(102).AsFloat(), 4213);
  EXPECT_EQ(Numero(101).AsFloat(), 4214);
  EXPECT_EQ(Numero(103).AsFloat(), 4215);
  EXPECT_EQ(Sequencia(), 4215);
  // Only invoice 101 has titles here; they were 502-1 and 502-2 and keep their suffix under the
  // new number.
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"4214-1", "4214-2"}));
  for (int k : {101, 102, 103}) EXPECT_EQ(Situacao(k), "I") << k;
  EXPECT_FALSE(session_->InTransaction());
}

TEST_P(NotaSaidaLindavar, APreviewOffersNoPrintButtonAndWritesNothing) {
  const Forma& f = GetParam();
  Abre();
  // Set between opening the form and calling the routine, since the routine receives the form and
  // its preview option with it.
  form->RDprint.OpcoesPreview.Preview = true;
  Seleciona({101, 102});
  f.imprime(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  for (const auto& t : captura->Trabalhos()) {
    EXPECT_TRUE(t.preview);
    EXPECT_FALSE(t.botaoImprimir);
  }
  // This is the second job and still shows 4213, the number after 4212: the first one moved
  // nothing, so each previewed invoice shows the same next number.
  EXPECT_EQ(Trecho(1, f.lNumero, f.cNumero, 6), "004213");
  EXPECT_EQ(Situacao(101), "G");
  EXPECT_EQ(Numero(101).AsFloat(), 502);
  EXPECT_EQ(Sequencia(), 4212);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"502-1", "502-2"})) << "titles are renamed only with the invoice";
  EXPECT_FALSE(session_->InTransaction());
}

TEST_P(NotaSaidaLindavar, TwentyBodyLinesPrintAndTwentyOneStopTheRunWithTheMessage) {
  const Forma& f = GetParam();
  // Each product is a line; the load list's seal is one more.
  NotaComItens(110, 510, 19);
  // 19 products and the seal make 20 lines, which fit; 20 products and the seal make 21, one too
  // many.
  NotaComItens(111, 511, 20);
  Abre();
  Seleciona({110});
  f.imprime(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  // The twentieth line is the first plus 19, so for Lindavar the seal stands on 54.
  EXPECT_NE(Linha(0, 1, f.primeiraLinhaCorpo + 19).find("NUMERO DO LACRE"), std::string::npos)
      << Linha(0, 1, f.primeiraLinhaCorpo + 19);
  EXPECT_EQ(Situacao(110), "I");

  Seleciona({111});
  // Announced before the call, because the dialog comes up inside the run, which then leaves by
  // EAbort.
  messages->ExpectDlg(kExcesso, ui::mtInformation, ui::mbOK);
  EXPECT_THROW(f.imprime(&F_Nota_Faturada), ui::EAbort);
  EXPECT_EQ(Situacao(111), "G");
  EXPECT_EQ(Numero(111).AsFloat(), 511);
  // Invoice 110 took 4213; invoice 111 was refused before it could take 4214.
  EXPECT_EQ(Sequencia(), 4213) << "only the invoice that printed moved the sequence";
  EXPECT_FALSE(session_->InTransaction()) << "the lock ends with the refusal";
}

TEST_P(NotaSaidaLindavar, SuframaOnlyWhileTheRegistrationIsValid) {
  const Forma& f = GetParam();
  struct Caso {
    const char* validade;
    bool valida;
  } casos[] = {{"31/12/2026", true}, {"01/03/2026", false}};
  // Both dates run in one test on the same capture and database, so each round has to find its own
  // job and leave the invoice as it found it.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.validade);
    Sql("UPDATE TALVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE(:d, 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 200",
        {{"d", c.validade}});
    Abre();
    // Captured jobs pile up over the rounds; the count before the run is the index of the job it
    // adds.
    const size_t antes = captura->Trabalhos().size();
    Seleciona({102});
    f.imprime(&F_Nota_Faturada);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    const int produto = f.primeiraLinhaCorpo;
    // With a valid registration the rate column is blank, so "empty" has to equal "valid"; the
    // price list below goes the other way round.
    EXPECT_EQ(Trecho(antes, produto, f.cIcms, 4).empty(), c.valida) << Linha(antes, 1, produto);
    EXPECT_EQ(Contem(antes, f.lSuframa, "CADASTRO SUFRAMA Nº 200123456"), c.valida);
    // The price list (45,90 above 12,50) only without the registration.
    EXPECT_EQ(Contem(antes, f.lPauta, "45,90"), !c.valida) << Linha(antes, 1, f.lPauta);
    // The run left the invoice at 'I'; the second date starts again from 'G'.
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  }
}

TEST_P(NotaSaidaLindavar, ThePriceListFillsEachBlockBeforeTheNextAndHoldsTwelve) {
  const Forma& f = GetParam();
  // Three products stay within the first block, thirteen go one past the limit of twelve.
  for (int produtos : {3, 13}) {
    SCOPED_TRACE(produtos);
    // Keys 113 and 123 keep the two rounds' invoices apart, and the product codes are built from
    // them.
    const int chave = 110 + produtos;
    NotaComItens(chave, 500 + produtos, produtos);
    // Every product of the new invoice gets the same price, 99,00, so counting that text counts
    // the entries printed.
    Sql("INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO)"
        " SELECT 7, SEQUENCIAL_PRODUTO, 99 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :n",
        {{"n", chave}});
    Abre();
    Seleciona({chave});
    const size_t antes = captura->Trabalhos().size();
    f.imprime(&F_Nota_Faturada);
    ASSERT_EQ(captura->Trabalhos().size(), antes + 1);
    // For key 113 the first product is 1000 + 11300 + 1 = 12301.
    const std::string primeiro = std::to_string(1000 + chave * 100 + 1);
    EXPECT_EQ(Trecho(antes, f.lPauta, 12, 21), "  " + primeiro + "         99,00") << "code in 7, price in 12";
    int impressos = 0;
    // The search covers five lines by four blocks, starting in columns 12, 36, 60 and 84, which is
    // more room than twelve entries need; a thirteenth would therefore be counted.
    for (int l = f.lPauta; l < f.lPauta + 5; ++l)
      for (int b = 0; b < 4; ++b)
        if (Trecho(antes, l, 12 + 24 * b, 21).find("99,00") != std::string::npos) ++impressos;
    EXPECT_EQ(impressos, std::min(produtos, 12));
    if (produtos == 3) {
      // The five-digit code stands behind two blanks in its seven columns, hence substr(2, 5). The
      // third product, 12303, is on the third line of the first block, not in the third block.
      EXPECT_EQ(Trecho(antes, f.lPauta + 2, 12, 21).substr(2, 5), std::to_string(1000 + chave * 100 + 3))
          << "down the block's lines";
    } else {
      // With key 123 products 1 to 5 fill the first block and 13306 opens the second. Products 11
      // and 12 take two lines of the third, so its third line must be blank.
      EXPECT_EQ(Trecho(antes, f.lPauta, 36, 21).substr(2, 5), std::to_string(1000 + chave * 100 + 6))
          << "the second block starts after five lines";
      EXPECT_TRUE(Trecho(antes, f.lPauta + 2, 60, 21).empty()) << "the twelfth is the last";
    }
  }
}

TEST_P(NotaSaidaLindavar, ALongObservationPrintsInThreePiecesOf133AndNineClassificationsEight) {
  const Forma& f = GetParam();
  std::string observacao;
  // A mark after each hundred letters breaks the repetition; without it a cut shifted by ten
  // characters would read the same.
  for (int i = 0; i < 40; ++i) observacao += "OBSERVACAO" + std::string(i % 10 == 9 ? "!" : "");
  // 40 words and 4 marks make 404 characters, cut to 399 and closed with "Z". Three pieces of 133
  // hold exactly 399, so the "Z" is what must be missing.
  observacao = observacao.substr(0, 399) + "Z";  // 400 characters; the last one is not printed
  Sql("UPDATE TALVO_VEN.GRUPO_ICMS SET OBSERVACAO = :o WHERE SEQUENCIAL_GRUPO_ICMS = 1", {{"o", observacao}});
  // Classifications 1 and 2 are there already; these seven make nine. Number 3 gets letter C and
  // code 02010003, number 9 letter I.
  for (int c = 3; c <= 9; ++c) {
    Sql("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO)"
        " VALUES (:c, :ncm, :cod)",
        {{"c", c}, {"ncm", "0201000" + std::to_string(c)}, {"cod", std::string(1, static_cast<char>('A' + c - 1))}});
    // Each new classification needs a product, and each product an item on invoice 101, to reach
    // the page. They are in ICMS group 2, apart from group 1, whose observation is measured.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
        " ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (:p, :p, 'CORTE', 'KG', :c, 2)",
        {{"p", 50 + c}, {"c", c}});
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
        " TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:p, 101, :p, 'P', 1, 1, 10)",
        {{"p", 50 + c}});
  }
  Abre();
  Seleciona({101});
  f.imprime(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  int linha = 0;
  // The observation's line depends on how many lines stand above it in the body, so it is searched
  // for; the loop stops at the first match and 0 means not found.
  for (int l = f.primeiraLinhaCorpo; l < f.primeiraLinhaCorpo + 25 && !linha; ++l)
    if (Trecho(0, l, 20, 20) == "OBSERVACAOOBSERVACAO") linha = l;
  ASSERT_GT(linha, 0);
  // The width read is 140, seven more than a piece, so a line that ran past 133 would fail.
  EXPECT_EQ(Trecho(0, linha, 20, 140), observacao.substr(0, 133));
  EXPECT_EQ(Trecho(0, linha + 1, 20, 140), observacao.substr(133, 133));
  EXPECT_EQ(Trecho(0, linha + 2, 20, 140), observacao.substr(266, 133)) << "the 400th character is lost";
  // Belqui has no classification lines; the place where Lindavar starts its own must be blank, and
  // the remaining checks do not apply.
  if (!f.lClassif1) {
    EXPECT_TRUE(Trecho(0, 85, 97, 60).empty());
    return;
  }
  // Each entry takes 16 columns, ten of text and six blank, and four go on a line.
  EXPECT_EQ(Trecho(0, f.lClassif1, 97, 60), "A-02013000      B-02062990      C-02010003      D-02010004");
  EXPECT_EQ(Trecho(0, f.lClassif2, 97, 60), "E-02010005      F-02010006      G-02010007      H-02010008");
  EXPECT_TRUE(Trecho(0, f.lClassif2 + 1, 1, 165).find("I-0201") == std::string::npos) << "the ninth is not printed";
}

TEST_P(NotaSaidaLindavar, AForeignClientPrintsTheEmptyCompanyMaskAndIsento) {
  const Forma& f = GetParam();
  Abre();
  Seleciona({103});
  f.imprime(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  // For Lindavar, with titles on 26, the name is on 18 and the city on 23.
  const int lNome = f.lTitulo - 8, lCidade = lNome + 5;  // the client block stands eight rows above the titles
  EXPECT_EQ(Trecho(0, lNome, 110, 18), "00.000.000/0000-00") << Linha(0, 1, lNome);
  EXPECT_EQ(Trecho(0, lCidade, 104, 6), "ISENTO") << Linha(0, 1, lCidade);
}

TEST_P(NotaSaidaLindavar, TheFreightBoxFollowsTheSessionsCompanyNotTheInvoices) {
  const Forma& f = GetParam();
  // A FOB invoice shows its freight only by the parameter.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // Every product is made FOB as well as the invoice, so no product's own freight type can bring
  // the amount out.
  Sql("UPDATE TALVO_VEN.PRODUTO SET TIPO_FRETE = 'F'");
  // The two companies get opposite settings, so the printed amount tells which one was asked: the
  // invoice's would leave the box blank.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 4");
  Abre();
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(4); END;");  // the clerk's desk works for another company
  Seleciona({101});
  f.imprime(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 1u);
  const int lFrete = f.lTitulo + 38;  // the totals' second line
  EXPECT_EQ(Trecho(0, lFrete, 23, 10), "150,00") << Linha(0, 1, lFrete);
}

// Runs every TEST_P above once per row of kFormas, with the form's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Formas, NotaSaidaLindavar, ::testing::ValuesIn(kFormas),
                         [](const ::testing::TestParamInfo<Forma>& i) { return std::string(i.param.nome); });

// Belqui's carrier box holds the load list's driver and his registry number.
using NotaSaidaBelqui = NotaSaidaLindavar;

// The alias gives these checks a suite of their own that runs once. A TEST_F has no parameter, so
// GetParam cannot be used here and Belqui's lines and columns are written out.
TEST_F(NotaSaidaBelqui, TheCarrierBoxHoldsTheDriverOfTheLoadList) {
  Abre();
  Seleciona({101});
  ImprimeNotaSaidaBelqui(&F_Nota_Faturada);
  EXPECT_TRUE(Trecho(0, 67, 12, 40).empty()) << "a driver without a registry entity prints no name";
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES (55, 'JOSE DA SILVA',"
      " '12345678909', 'F')");
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ID_ENTIDADE = 55");
  // The first run marked the invoice printed; it is set back so that the second starts from the
  // same state.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  // This form shows the invoice's substitution ICMS (the others print zero there).
  Sql("UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET VALOR_ICMS_SUBSTITUICAO = 12.34 WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  Seleciona({101});
  ImprimeNotaSaidaBelqui(&F_Nota_Faturada);
  ASSERT_EQ(captura->Trabalhos().size(), 2u);
  // Two items at 12,34 each make 24,68.
  EXPECT_EQ(Trecho(1, 60, 111, 5), "24,68") << Linha(1, 1, 60);  // both items
  EXPECT_EQ(Trecho(1, 67, 12, 40), "JOSE DA SILVA");
  // The eleven digits 12345678909 come out in the person's mask, 14 characters wide.
  EXPECT_EQ(Trecho(1, 67, 133, 14), "123.456.789-09");
  EXPECT_EQ(Trecho(1, 67, 99, 1), "1");
  EXPECT_FALSE(Contem(1, 67, "TRANSPORTES RAPIDO")) << "no carrier name on this form";
}

}  // namespace
}  // namespace nota_saida_teste
