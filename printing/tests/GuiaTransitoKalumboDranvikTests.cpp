// The Kalumbo, KalumboNorte and Dranvik order transit guides on the
// certificate screen's second printer, run through their registered routines
// as orderpatch's exports hand them the screen's variable. Every run checks
// that the screen's memo is left as typed.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <set>
#include <vector>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_JustificaTexto.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Guia_Transito_Dranvik.h"
#include "printing/U_Impressao_Guia_Transito_Kalumbo.h"
#include "printing/U_Impressao_Guia_Transito_KalumboNorte.h"

namespace {

using F = TF_CertificadoInspecao;

// A test creates orders with `Nota`, selects them with `Chave0` for Kalumbo and KalumboNorte or
// with `Marca` for Dranvik, and then prints. The selection has to come after the rows, since it
// opens the query on them. Each print returns a job of its own.
class GuiaKalumboDranvik : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraLayoutGuiaTransitoKalumbo();
    RegistraLayoutGuiaTransitoKalumboNorte();
    RegistraLayoutsGuiaTransitoDranvik();
    // Both orders' plate and seal come from load 900. The two customers live in different towns,
    // so consignee and destination can be told apart, and company 3 is there for the CERPALHA
    // case.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO NORTE', 'MT', 'SINOP', '5555')",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (3, 'KALUMBO ALIMENTOS S/A', 'MT', 'CACERES', '8765')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_VEICULO, NUMERO_LACRE)"
             " VALUES (900, 'ABC1D23', 'L-900')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF)"
             " VALUES (1, 'ACOUGUE CENTRAL', 'CUIABA', 'MT')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF)"
             " VALUES (2, 'MERCADO DO NORTE', 'SORRISO', 'MT')",
         })
      Sql(s);
    // Sixteen products are one more than the fifteen item lines of Kalumbo and Dranvik. Codes are
    // padded to two digits because they sort as text: P09 comes before P10.
    for (int i = 1; i <= 16; ++i)
      Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO,"
          " ESPECIE_VOLUMES) VALUES (:s, :c, :d, :d, 'CAIXAS')",
          {{"s", db::Value(i)}, {"c", db::Value(std::string(i < 10 ? "P0" : "P") + std::to_string(i))},
           {"d", db::Value(Produto(i))}});
    tela = std::make_unique<F>(nullptr, &module_.Database1);
    tela->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    // Page size and font have to be set before `Abrir`, which `Imprime` calls for each guide.
    tela->RDprint2.TamanhoQteLinhas = 50;
    tela->RDprint2.TamanhoQteColunas = 136;
    tela->RDprint2.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    tela->edSerie->SetText("1");
    tela->edVias->SetValue(3);
    // With a single order the screen has no reason to print DIVERSOS; the test of that case raises
    // the number itself.
    tela->QtdePedidos = 1;
  }
  void TearDown() override {
    // The screen holds a pointer to the module's database, so it goes before the base class clears
    // up.
    tela.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // Ten characters for every product, which is why the item checks read exactly ten columns.
  static std::string Produto(int i) { return std::string("PRODUTO ") + (i < 10 ? "0" : "") + std::to_string(i); }

  // An order of the load list with its invoice (number `numero`) of n items:
  // item i is product `primeiro` + i - 1, 10 volumes and 100 kg times i.
  void Nota(int pedido, int numero, int cliente, int n, int primeiro = 1) {
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (:p, 1, 900)",
        {{"p", db::Value(pedido)}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_ROMANEIO, NOTA_SAIDA, SITUACAO) VALUES (:p, 1, :p, :c, 900, :n, 'G')",
        {{"p", db::Value(pedido)}, {"c", db::Value(cliente)}, {"n", db::Value(numero)}});
    for (int i = 1; i <= n; ++i)
      Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
          " QUANTIDADE, PESO) VALUES (:id, :p, :s, :q, :w)",
          {{"id", db::Value(pedido * 100 + i)}, {"p", db::Value(pedido)}, {"s", db::Value(primeiro + i - 1)},
           {"q", db::Value(10.0 * i)}, {"w", db::Value(100.0 * i)}});
  }
  // Items go first, then invoices, then orders, so no row is left pointing at one already deleted.
  // Customers, products and the load stay for the next case.
  void Limpa() {
    Sql("DELETE FROM TALVO_VEN.ITEM_SAIDA_PRODUTO");
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
  }

  // The orders as the host lists them, under key 0, and the screen's report
  // on them as the host opens it for these guides (the per-order statement).
  void Chave0(std::initializer_list<int> pedidos) {
    LimpaClausulaIn(0);
    for (int p : pedidos) InsereClausulaIn(0, TVariant::Float(p));
    tela->Q_Relatorio.Close();
    tela->Q_Relatorio.SQL().SetText(F::kSqlRelatorioFrig);
    tela->Q_Relatorio.Open();
  }
  // The orders marked in the screen's grid, as Dranvik's order guide reads them.
  void Marca(std::initializer_list<int> pedidos) {
    tela->Q_Pedidos.Close();
    tela->Q_Pedidos.ParamByName("sequencial_romaneio").SetAsInteger(900);
    tela->Q_Pedidos.Open();
    tela->DBGrid2->ClearSelection();
    for (int p : pedidos) {
      // A failed assertion leaves only this helper; the test itself goes on with the orders marked
      // so far.
      ASSERT_TRUE(tela->Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(p)));
      tela->DBGrid2->SetCurrentRowSelected(true);
    }
  }
  // Reads the table with a query of its own, apart from the screen's. A set is returned because
  // neither the order of the rows nor a repeated number matters to the check.
  std::set<int> Chave0Atual() {
    std::set<int> r;
    db::Query q(&module_.Database1);
    q.SQL().SetText("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0");
    for (q.Open(); !q.Eof(); q.Next()) r.insert(static_cast<int>(q.FieldByName("NUMERO").AsFloat()));
    return r;
  }

  // The routine only fills the job; opening and closing the printer is the caller's part, done
  // here. The job is returned as a copy because the capture ends with this function.
  print::Trabalho Imprime(const char* rotina) {
    const std::string memo = tela->Memo1->Text();
    print::Captura cap;
    // The DIVERSOS decision holds once it is taken, so without this a second print in the same
    // test would repeat the first one's answer.
    tela->ChecouDiversos = false;
    tela->RDprint2.Abrir();
    // The routine expects a pointer to the variable that holds the screen, hence the address of a
    // local pointer and not `tela.get()` itself.
    F* variavel = tela.get();
    ImprimeLayout(rotina, TipoImpressao::GuiaTransito, &variavel);
    tela->RDprint2.Fechar();
    EXPECT_EQ(tela->Memo1->Text(), memo) << "the screen's memo stays as typed";
    EXPECT_EQ(cap.Trabalhos().size(), 1u);
    // The expectation above does not stop the function. When nothing was captured, an empty job is
    // returned, and reading a page from it throws instead of reading past the list.
    return cap.Trabalhos().empty() ? print::Trabalho{} : cap.Trabalhos()[0];
  }
  print::Trabalho Kalumbo() { return Imprime("ImprimeGuiaTransitoKalumbo"); }
  print::Trabalho Norte() { return Imprime("ImprimeGuiaTransitoKalumboNorte"); }
  print::Trabalho Dranvik() { return Imprime("ImprimeGuiaTransitoDranvik"); }

  // Pages count from 1 here, as the tests name them; a page that does not exist throws.
  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  // The line from a column on, columns counted in characters.
  static std::string De(const print::Trabalho& t, int pagina, int linha, int coluna) {
    // Going through `QString` matters after an accent: "Março" is five characters but six bytes in
    // UTF-8, so the year at column 128 would appear one place further right if bytes were counted.
    return QString::fromStdString(Linha(t, pagina, linha)).mid(coluna - 1).toStdString();
  }
  static std::string Ate(const print::Trabalho& t, int pagina, int linha, int coluna, int n) {
    return QString::fromStdString(Linha(t, pagina, linha)).mid(coluna - 1, n).toStdString();
  }
  static std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
  // Takes off the X filler behind a memo. It stops at the first other character, so it works only
  // with a memo that does not itself end in X, such as `Digitos`.
  static std::string SemX(std::string s) {
    while (!s.empty() && s.back() == 'X') s.pop_back();
    return s;
  }

  std::unique_ptr<F> tela;
};

// Digits contain neither the blanks nor the X of the filler, so the memo can be told from what is
// printed after it. The running sequence shows a lost or doubled character.
std::string Digitos(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}
// 126 is the width of the item area, columns 5 to 130, and so the length of one full observation
// line.
const std::string kAsteriscos(126, '*');
const std::string kXs(126, 'X');

// ---- Kalumbo -----------------------------------------------------------------

TEST_F(GuiaKalumboDranvik, KalumboSixteenRowsEmptyMemoBreaksAfterFifteenWithThatPagesTotals) {
  Nota(10, 700, 1, 16);
  Chave0({10});
  const print::Trabalho t = Kalumbo();
  ASSERT_EQ(t.paginas.size(), 2u);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(Ate(t, 1, 11 + i, 5, 10), Produto(i)) << i;
  // Items 1 to 15 add up to 120 units: 12,000 kg and 1,200 volumes. Item 16 alone makes the 1,600
  // and 160 of page 2.
  EXPECT_EQ(Ate(t, 1, 27, 76, 15), AlinhaDireita("12.000,000", 15));
  EXPECT_EQ(Ate(t, 1, 27, 96, 9), AlinhaDireita("1.200,00", 9));
  EXPECT_EQ(Ate(t, 2, 12, 5, 10), Produto(16));
  // Without a memo the closing rule has 74 asterisks and nothing follows it; with a memo it spans
  // the full 126.
  EXPECT_EQ(De(t, 2, 13, 5), std::string(74, '*'));
  EXPECT_EQ(Linha(t, 2, 14), "");
  EXPECT_EQ(Ate(t, 2, 27, 76, 15), AlinhaDireita("1.600,000", 15));
  EXPECT_EQ(Ate(t, 2, 27, 96, 9), AlinhaDireita("160,00", 9));
  // Kalumbo's own statement stays in the report, in product-code order.
  EXPECT_EQ(tela->Q_Relatorio.SQL().Count(), 1);
  EXPECT_EQ(tela->Q_Relatorio.SQL().Text().find("ORDER BY CODIGO_PRODUTO") != std::string::npos, true);
}

TEST_F(GuiaKalumboDranvik, KalumboSixteenRowsAndMemoABRepeatTheObservationOnEveryPage) {
  Nota(10, 700, 1, 16);
  Chave0({10});
  tela->Memo1->SetText("AB");
  const print::Trabalho t = Kalumbo();
  // The memo needs one rule and one text line, which leaves room for 13 of the 15 items on page 1.
  ASSERT_EQ(t.paginas.size(), 2u);
  // Two observation lines: they take the foot of page 1 after the 13th item.
  EXPECT_EQ(Ate(t, 1, 24, 5, 10), Produto(13));
  EXPECT_EQ(De(t, 1, 25, 5), kAsteriscos);
  EXPECT_EQ(De(t, 1, 26, 5), "Obs:AB" + std::string(120, 'X'));
  // 1 to 13 add up to 91, hence 9,100 kg; 14, 15 and 16 make the 4,500 of page 2. The observation
  // repeats, but the totals do not overlap.
  EXPECT_EQ(Ate(t, 1, 27, 76, 15), AlinhaDireita("9.100,000", 15));
  for (int i = 14; i <= 16; ++i) EXPECT_EQ(Ate(t, 2, i - 2, 5, 10), Produto(i));
  EXPECT_EQ(De(t, 2, 15, 5), kAsteriscos);
  EXPECT_EQ(De(t, 2, 16, 5), "Obs:AB" + std::string(120, 'X'));
  for (int l = 17; l <= 26; ++l) EXPECT_EQ(De(t, 2, l, 5), kXs) << l;
  EXPECT_EQ(Ate(t, 2, 27, 76, 15), AlinhaDireita("4.500,000", 15));
}

// Every character of the observation prints: a single one, one that leaves
// a single character for a last line, and one longer than the item area.
TEST_F(GuiaKalumboDranvik, KalumboEveryCharacterOfTheObservationPrints) {
  // "Obs:" uses 4 of the 126 places. With 123 characters the text is 127 long and one is left for
  // a second line; with 124 there are two. 1,890 characters give 16 text lines, more than the 12
  // lines left on page 1.
  for (int n : {1, 123, 124, 126 * 15}) {
    SCOPED_TRACE(n);
    Limpa();
    Nota(10, 700, 1, 3);
    Chave0({10});
    tela->Memo1->SetText(Digitos(n));
    const print::Trabalho t = Kalumbo();
    std::string impresso;
    for (size_t p = 1; p <= t.paginas.size(); ++p)
      for (int l = 12; l <= 26; ++l)
        if (p > 1 || l > 14) impresso += De(t, static_cast<int>(p), l, 5);
    // 126 asterisks, 4 characters of "Obs:" and the memo make 130 + n, so the comparison ends with
    // the last character of the memo.
    EXPECT_EQ(SemX(impresso).substr(0, 130 + n), kAsteriscos + "Obs:" + Digitos(n));
    EXPECT_EQ(De(t, static_cast<int>(t.paginas.size()), 26, 5), kXs);
    EXPECT_EQ(t.paginas.size(), n == 126 * 15 ? 2u : 1u);
  }
}

TEST_F(GuiaKalumboDranvik, KalumboBlockTakesTypedTextsTheTransferSplitCerpalhaAndTheDate) {
  Nota(10, 700, 1, 2);
  // Order 20 has product 3, which sorts after the products of order 10. The last row of the report
  // is therefore from another customer than the first.
  Nota(20, 702, 2, 1, 3);
  Chave0({10, 20});
  tela->DezeziDateTimeEdit3->SetText("06:30");
  print::Trabalho t = Kalumbo();
  // The first and last invoice of the whole selection.
  EXPECT_EQ(Ate(t, 1, 27, 18, 9), "700 a 702");
  EXPECT_EQ(Ate(t, 1, 27, 58, 1), "1");
  EXPECT_EQ(De(t, 1, 27, 122), "0 GRAUS");
  EXPECT_EQ(De(t, 1, 29, 28).substr(0, 9), "SINOP - M");
  EXPECT_EQ(De(t, 1, 29, 84), "FRIGORIFICO NORTE");
  EXPECT_EQ(Ate(t, 1, 31, 28, 15), "CARIMBO OFICIAL");
  // A row per product and order: the first row's consignee, the last row's destination.
  EXPECT_EQ(De(t, 1, 31, 84), "ACOUGUE CENTRAL");
  EXPECT_EQ(Ate(t, 1, 32, 35, 10), "S.I.F 5555");
  EXPECT_EQ(De(t, 1, 32, 86), "FRIGORIFICO NORTE");
  EXPECT_EQ(De(t, 1, 34, 84), "SORRISO - MT");
  EXPECT_EQ(Ate(t, 1, 35, 35, 5), "06:30");
  EXPECT_EQ(De(t, 1, 35, 84), "L-900 / S.I.F 5555");
  EXPECT_EQ(Ate(t, 1, 37, 74, 2), "03");
  EXPECT_EQ(Ate(t, 1, 39, 72, 5), "SINOP");
  EXPECT_EQ(Ate(t, 1, 39, 98, 2), "14");
  EXPECT_EQ(Ate(t, 1, 39, 110, 5), "Março");
  EXPECT_EQ(De(t, 1, 39, 128), "2025");

  // Typed consignee, sender and shipper; the screen's issue date; no copies.
  tela->edit_consignatario->SetText(" CLIENTE DIGITADO");
  tela->edit_remetente->SetText("REMETENTE DIGITADO");
  tela->edit_embarcador->SetText("   ");
  // A typed issue date takes the place of today's, so the month changes from March to April.
  tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 4, 2));
  tela->edVias->SetValue(0);
  t = Kalumbo();
  EXPECT_EQ(De(t, 1, 31, 84), " CLIENTE DIGITADO");
  EXPECT_EQ(De(t, 1, 29, 84), "REMETENTE DIGITADO");
  EXPECT_EQ(De(t, 1, 32, 86), "FRIGORIFICO NORTE");
  // Zero copies leave the whole line empty instead of printing "00".
  EXPECT_EQ(Linha(t, 1, 37), "");
  EXPECT_EQ(De(t, 1, 39, 110).substr(0, 5), "Abril");

  // The CERPALHA plant: company 3 sends by the Kalumbo shipper, whatever is
  // typed; the transfer split still wins.
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAZAO_SOCIAL = 'CERPALHA' WHERE CODIGO_EMPRESA = 1");
  t = Kalumbo();
  EXPECT_EQ(De(t, 1, 29, 84), "KALUMBO ALIMENTOS S/A");
  EXPECT_EQ(De(t, 1, 32, 86), "FRIGORIFICO KALUMBO LTDA");
  // This box brings the transfer fields into use. They win over both the typed texts and the
  // CERPALHA rule, which still applies at this point.
  tela->CheckBox2->SetChecked(true);
  tela->edtPontoEmbarque->SetText("PONTO T");
  tela->edtRemetente->SetText("REMETENTE T");
  tela->edtEstabelecimentoOrigem->SetText("ORIGEM T");
  tela->edtEmbarcador->SetText("EMBARCADOR T");
  t = Kalumbo();
  EXPECT_EQ(Ate(t, 1, 29, 28, 7), "PONTO T");
  EXPECT_EQ(De(t, 1, 29, 84), "REMETENTE T");
  EXPECT_EQ(Ate(t, 1, 32, 35, 8), "ORIGEM T");
  EXPECT_EQ(De(t, 1, 32, 86), "EMBARCADOR T");

  // The screen's DIVERSOS decision puts the destination at column 86.
  tela->CheckBox2->SetChecked(false);
  // A typed consignee would be printed in any case and hide the decision tested here. Two orders,
  // with a first consignee and destination different from the report's, then give DIVERSOS for
  // both.
  tela->edit_consignatario->SetText("");
  Limpa();
  Nota(10, 700, 1, 2);
  Chave0({10});
  tela->QtdePedidos = 2;
  tela->Consignatario_Ini = "OUTRO";
  tela->Destino_Ini = "OUTRA";
  t = Kalumbo();
  EXPECT_EQ(De(t, 1, 31, 84), "DIVERSOS");
  EXPECT_EQ(De(t, 1, 34, 84), "  DIVERSOS");
}

TEST_F(GuiaKalumboDranvik, KalumboStatementGivesARowPerProductAndOrderWithTheCertificateComposition) {
  // Factor 2 and 50 per cent turn product 2's 20 volumes and 200 kg into 40 volumes and 100 kg.
  Sql("INSERT INTO TALVO_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL)"
      " VALUES (2, 'MIUDOS CERTIFICADOS', 2, 50)");
  Nota(10, 700, 1, 2);
  Nota(20, 701, 1, 2);
  Chave0({10, 20});
  const print::Trabalho t = Kalumbo();
  db::Query& r = tela->Q_Relatorio;
  // Two products in two orders stay four rows; they are not added up by product. At 100 kg each
  // they make the 400 kg of the total.
  ASSERT_EQ(r.RecordCount(), 4);
  // Printing has moved the report's cursor, so the check goes back to the first row.
  r.First();
  const struct {
    const char* descricao;
    double quantidade, peso;
  } linhas[] = {{"PRODUTO 01", 10, 100}, {"PRODUTO 01", 10, 100}, {"MIUDOS CERTIFICADOS", 40, 100},
                {"MIUDOS CERTIFICADOS", 40, 100}};
  for (const auto& l : linhas) {
    EXPECT_EQ(certificado::Txt(r, "DESCRICAO"), l.descricao);
    EXPECT_EQ(certificado::Num(r, "QUANTIDADE"), l.quantidade);
    EXPECT_EQ(certificado::Num(r, "PESO"), l.peso);
    EXPECT_EQ(certificado::Txt(r, "NOTAS"), "700 a 701");
    EXPECT_EQ(certificado::Txt(r, "CONSIGNATARIO"), "ACOUGUE CENTRAL");
    EXPECT_EQ(certificado::Txt(r, "DESTINO"), "CUIABA - MT");
    r.Next();
  }
  EXPECT_EQ(Ate(t, 1, 27, 76, 15), AlinhaDireita("400,000", 15));
}

// ---- KalumboNorte ------------------------------------------------------------

TEST_F(GuiaKalumboDranvik, NorteEmptyMemoPrintsEightLinesOfTheFillerAfterTheAsterisks) {
  Nota(10, 700, 1, 3);
  Chave0({10});
  tela->Memo1->SetText("");
  const print::Trabalho t = Norte();
  ASSERT_EQ(t.paginas.size(), 1u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Ate(t, 1, 10 + i, 9, 10), Produto(i));
  EXPECT_EQ(De(t, 1, 14, 9), std::string(74, '*'));
  // The expected lines come from the same wrapping function the guide module provides, so the test
  // checks where they are placed and how they are widened, not where they break.
  const std::vector<std::string> filler = guia_kalumbo::LinhasMemo(RepeteTexto(" X", 584));
  ASSERT_GE(filler.size(), 8u);
  // "OBS:" and the first line share column 9: the line's leading blanks leave "OB" standing.
  EXPECT_EQ(Ate(t, 1, 15, 9, 2), "OB");
  EXPECT_EQ(Ate(t, 1, 15, 11, 1), "X");
  for (int l = 16; l <= 22; ++l)
    EXPECT_EQ(De(t, 1, l, 10), JustificaTexto(filler[static_cast<size_t>(l - 15)], 74)) << l;
  EXPECT_EQ(Linha(t, 1, 23), "");
  EXPECT_EQ(Ate(t, 1, 24, 22, 3), "700");
  EXPECT_EQ(Ate(t, 1, 24, 76, 15), AlinhaDireita("600,000", 15));
  EXPECT_EQ(Ate(t, 1, 24, 96, 10), AlinhaDireita("60,00", 10));
  EXPECT_EQ(De(t, 1, 26, 86), "FRIGORIFICO NORTE");
  EXPECT_EQ(De(t, 1, 27, 86), "ACOUGUE CENTRAL");
  EXPECT_EQ(De(t, 1, 30, 86), "L-900 / S.I.F 5555");
  EXPECT_EQ(Ate(t, 1, 31, 61, 2), "03");
  EXPECT_EQ(Ate(t, 1, 34, 78, 2), "14");
  // KalumboNorte prints the year with two digits where Kalumbo prints four.
  EXPECT_EQ(De(t, 1, 34, 128), "25");
}

TEST_F(GuiaKalumboDranvik, NorteTwelveRowsCloseTheFullPageAndStartTheObservationOnTheNext) {
  Nota(10, 700, 1, 12);
  Chave0({10});
  for (const char* memo : {"", "CARGA LACRADA"}) {
    SCOPED_TRACE(memo);
    tela->Memo1->SetText(memo);
    const print::Trabalho t = Norte();
    ASSERT_EQ(t.paginas.size(), 2u);
    EXPECT_EQ(Ate(t, 1, 22, 9, 10), Produto(12));
    EXPECT_EQ(Linha(t, 1, 23), "");
    // 1 to 12 add up to 78, hence 7,800 kg. The page that holds only the observation shows zero as
    // its total.
    EXPECT_EQ(Ate(t, 1, 24, 76, 15), AlinhaDireita("7.800,000", 15));
    EXPECT_EQ(Ate(t, 2, 11, 9, 1), "O");
    EXPECT_EQ(Ate(t, 2, 24, 76, 15), AlinhaDireita("0,000", 15));
    // The memo's line, the filler after it, widened to 74 columns.
    if (*memo) {
      EXPECT_EQ(De(t, 2, 11, 10), JustificaTexto(guia_kalumbo::LinhasMemo(std::string(memo) + RepeteTexto(" X", 584))[0], 74));
      // Widening a line to 74 columns doubles the first blank, so CARGA and LACRADA stand two
      // apart.
      EXPECT_EQ(Ate(t, 2, 11, 10, 18), "CARGA  LACRADA X X");
    }
  }
}

TEST_F(GuiaKalumboDranvik, NorteEveryLineOfALongMemoPrintsOverFurtherPages) {
  Nota(10, 700, 1, 2);
  Chave0({10});
  // Eleven lines of text as the memo shows them, the second a paragraph of its own.
  std::string memo = "PRIMEIRA LINHA\n";
  // Each word has 68 characters, so two do not fit on one line of 74 columns. Ten words give ten
  // lines, and the first paragraph makes the eleventh.
  for (int i = 0; i < 10; ++i) memo += "PALAVRA" + std::to_string(i) + std::string(60, 'A') + " ";
  tela->Memo1->SetText(memo);
  const std::vector<std::string> linhas = guia_kalumbo::LinhasMemo(QString::fromStdString(memo).trimmed().toStdString());
  ASSERT_EQ(linhas.size(), 11u);
  const print::Trabalho t = Norte();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(De(t, 1, 13, 9), std::string(74, '*'));
  EXPECT_EQ(Ate(t, 1, 14, 9, 1), "O");
  std::vector<std::string> impressas;
  for (int l = 14; l <= 22; ++l) impressas.push_back(De(t, 1, l, 10));
  for (int l = 11; l <= 12; ++l) impressas.push_back(De(t, 2, l, 10));
  // The last one runs on into the filler.
  for (size_t i = 1; i < linhas.size(); ++i)
    EXPECT_EQ(QString::fromStdString(impressas[i]).simplified().left(static_cast<int>(linhas[i].size())).toStdString(),
              QString::fromStdString(linhas[i]).simplified().toStdString())
        << i;
  EXPECT_EQ(Linha(t, 2, 13), "");
}

// The screen's per-order statement: a row per product and order, so that a
// product of two orders names both; composition texts and factors; of an
// order with a shipment client only the invoices addressed to it.
TEST_F(GuiaKalumboDranvik, ThePerOrderStatementGivesEachOrderItsOwnRow) {
  Sql("INSERT INTO TALVO_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE, PERCENTUAL)"
      " VALUES (2, 'MIUDOS CERTIFICADOS', 2, 50)");
  Nota(10, 700, 1, 2);
  Nota(20, 701, 2, 1);
  Nota(30, 702, 1, 1);
  // Order 30 is to be shipped to customer 2, but its invoice 702 is addressed to customer 1. It
  // must give no row, and 702 must not appear in the range of invoice numbers.
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 2, OBSERVACAO_CERTIFICADO = 'LACRADO'"
      " WHERE SEQUENCIAL_PEDIDO = 30");
  Sql("UPDATE TALVO_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'PRIMEIRO' WHERE SEQUENCIAL_PEDIDO = 10");
  Chave0({10, 20, 30});
  // Nothing is printed here: `Chave0` has already opened the statement, and its rows are read
  // directly.
  db::Query& r = tela->Q_Relatorio;
  const struct {
    const char* descricao;
    int pedido;
    double quantidade, peso;
    const char *consignatario, *observacao;
  } linhas[] = {{"MIUDOS CERTIFICADOS", 10, 40, 100, "ACOUGUE CENTRAL", "PRIMEIRO"},
                {"PRODUTO 01", 10, 10, 100, "ACOUGUE CENTRAL", "PRIMEIRO"},
                {"PRODUTO 01", 20, 10, 100, "MERCADO DO NORTE", ""}};
  ASSERT_EQ(r.RecordCount(), 3);
  r.First();
  for (const auto& l : linhas) {
    SCOPED_TRACE(l.descricao + std::string(" ") + std::to_string(l.pedido));
    EXPECT_EQ(certificado::Txt(r, "DESCRICAO"), l.descricao);
    EXPECT_EQ(certificado::Num(r, "SEQUENCIAL_PEDIDO"), l.pedido);
    EXPECT_EQ(certificado::Num(r, "QUANTIDADE"), l.quantidade);
    EXPECT_EQ(certificado::Num(r, "PESO"), l.peso);
    EXPECT_EQ(certificado::Txt(r, "CONSIGNATARIO"), l.consignatario);
    EXPECT_EQ(certificado::Txt(r, "OBSERVACAO_CERTIFICADO"), l.observacao);
    EXPECT_EQ(certificado::Txt(r, "NOTAS"), "700 a 701");
    EXPECT_EQ(certificado::Txt(r, "SIF"), "5555");
    EXPECT_EQ(certificado::Txt(r, "MEIO_TRANSPORTE"), " PLACA: ABC1D23");
    r.Next();
  }
}

// ---- Dranvik order guide -----------------------------------------------------

TEST_F(GuiaKalumboDranvik, DranvikPrintsEveryInvoiceOfTheOrdersMarkedInTheGrid) {
  Nota(10, 500, 1, 3);
  Nota(20, 501, 2, 3, 4);
  Nota(30, 502, 2, 2);  // not marked
  // Key 0 starts with the order that is not marked. The guide has to replace it with the marked
  // ones, or invoice 502 would be printed.
  Chave0({30});
  Marca({10, 20});
  tela->DezeziDateTimeEdit3->SetText("06:30");
  const print::Trabalho t = Dranvik();
  EXPECT_EQ(Chave0Atual(), (std::set<int>{10, 20}));
  ASSERT_EQ(t.paginas.size(), 2u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Ate(t, 1, 11 + i, 5, 10), Produto(i));
  // The first invoice's block: its number and totals, the next invoice's destination.
  EXPECT_EQ(Ate(t, 1, 24, 22, 3), "500");
  // The series typed on the screen.
  EXPECT_EQ(Ate(t, 1, 24, 52, 1), "1");
  EXPECT_EQ(Ate(t, 1, 24, 76, 15), AlinhaDireita("600,000", 15));
  EXPECT_EQ(Ate(t, 1, 24, 97, 10), AlinhaDireita("60,00", 10));
  EXPECT_EQ(De(t, 1, 24, 116), "0 GRAUS");
  EXPECT_EQ(De(t, 1, 26, 86), "FRIGORIFICO NORTE");
  EXPECT_EQ(De(t, 1, 27, 86), "ACOUGUE CENTRAL");
  EXPECT_EQ(De(t, 1, 28, 86), "FRIGORIFICO NORTE");
  EXPECT_EQ(De(t, 1, 29, 86), "SORRISO - MT");
  EXPECT_EQ(Ate(t, 1, 30, 30, 5), "06:30");
  EXPECT_EQ(De(t, 1, 30, 86), "L-900");
  EXPECT_EQ(Ate(t, 1, 31, 61, 2), "03");
  EXPECT_EQ(Ate(t, 1, 34, 76, 2), "14");
  EXPECT_EQ(Ate(t, 1, 34, 86, 5), "Março");
  EXPECT_EQ(De(t, 1, 34, 126), "25");
  // A change of invoice closes its page with the shorter block, so the lines of the final block
  // must stay empty here.
  for (int l = 35; l <= 39; ++l) EXPECT_EQ(Linha(t, 1, l), "") << l;
  // The second invoice, the asterisks and Kalumbo's closing block without the town.
  for (int i = 4; i <= 6; ++i) EXPECT_EQ(Ate(t, 2, 8 + i, 5, 10), Produto(i));
  EXPECT_EQ(De(t, 2, 15, 5), std::string(74, '*'));
  EXPECT_EQ(Ate(t, 2, 27, 18, 3), "501");
  EXPECT_EQ(Ate(t, 2, 27, 76, 15), AlinhaDireita("600,000", 15));
  EXPECT_EQ(De(t, 2, 35, 84), "L-900 / S.I.F");
  EXPECT_EQ(Ate(t, 2, 37, 74, 2), "03");
  EXPECT_EQ(Apara(Ate(t, 2, 39, 1, 97)), "") << "no town line";
  EXPECT_EQ(De(t, 2, 39, 128), "2025");
}

TEST_F(GuiaKalumboDranvik, DranvikSixteenItemsOfOneInvoiceCloseAfterFifteen) {
  Nota(10, 500, 1, 16);
  Marca({10});
  const print::Trabalho t = Dranvik();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Ate(t, 1, 26, 5, 10), Produto(15));
  EXPECT_EQ(Ate(t, 1, 27, 76, 15), AlinhaDireita("12.000,000", 15));
  EXPECT_EQ(Linha(t, 1, 24).find("500"), std::string::npos) << "no invoice block inside one invoice";
  EXPECT_EQ(Ate(t, 2, 12, 5, 10), Produto(16));
  EXPECT_EQ(De(t, 2, 13, 5), std::string(74, '*'));
  EXPECT_EQ(Linha(t, 2, 14), "");
  EXPECT_EQ(Ate(t, 2, 27, 76, 15), AlinhaDireita("1.600,000", 15));
}

// The observation: "OBS:" and pieces of 126 characters of the memo and its
// " X" filler, five at least, every character of the memo, continued on a new
// page once the fifteen item lines are used.
TEST_F(GuiaKalumboDranvik, DranvikObservationPiecesContinueOnANewPageOnceTheAreaIsFull) {
  const struct {
    int itens, memo;
    int paginas;
    int primeira;  // line of the first piece
  } casos[] = {
      {3, 1, 1, 16}, {3, 253, 1, 16}, {12, 40, 2, 25}, {2, 900, 1, 15}, {10, 1300, 2, 23},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.itens) + " itens, memo " + std::to_string(c.memo));
    Limpa();
    Nota(10, 500, 1, c.itens);
    Marca({10});
    const std::string memo = Digitos(c.memo);
    tela->Memo1->SetText(memo);
    const print::Trabalho t = Dranvik();
    ASSERT_EQ(t.paginas.size(), static_cast<size_t>(c.paginas));
    EXPECT_EQ(De(t, 1, c.primeira - 1, 5), std::string(74, '*'));
    EXPECT_EQ(Ate(t, 1, c.primeira, 5, 4), "OBS:");
    std::string impresso;
    int pecas = 0;
    for (int p = 1; p <= c.paginas; ++p)
      for (int l = p == 1 ? c.primeira : 12; l <= 26; ++l) {
        // Column 9 is just after "OBS:", and the continued pieces start there as well, so the
        // label never gets into the collected text.
        const std::string s = De(t, p, l, 9);
        // Lines below the last piece are empty and must not be counted as pieces.
        if (s.empty()) continue;
        impresso += s;
        ++pecas;
      }
    // The memo, then its filler.
    const QString esperado = QString::fromStdString(memo + RepeteTexto(" X", 2016));
    EXPECT_EQ(impresso.substr(0, memo.size()), memo);
    // Rounded up by whole numbers: 253 characters give 378 / 126 = 3 pieces, which the minimum
    // raises to 5, and 900 give 1,025 / 126 = 8.
    EXPECT_EQ(pecas, std::max(5, (c.memo + 125) / 126));
    // The filler contains blanks, and one may fall at the end of a piece. Both sides are compared
    // without blanks, so such a place makes no difference while a missing X still does.
    EXPECT_EQ(QString::fromStdString(impresso).remove(' ').toStdString(),
              esperado.left(pecas * 126).remove(' ').toStdString());
    // Nothing of it below the item area.
    for (int p = 1; p <= c.paginas; ++p) EXPECT_EQ(Apara(Ate(t, p, 27, 1, 17)), "") << p;
  }
}

// ---- Golden grids and the review picture -------------------------------------

TEST_F(GuiaKalumboDranvik, GoldenGrids) {
  Nota(10, 700, 1, 14);
  Nota(20, 701, 2, 3, 4);
  tela->edGrau1->SetText("-18");
  tela->DezeziDateTimeEdit3->SetText("07:15");
  tela->Memo1->SetText("CARGA CONGELADA A -18 GRAUS\nTRANSPORTE EM VEICULO FRIGORIFICO LACRADO NA SAIDA DO ESTABELECIMENTO");
  Chave0({10, 20});
  const print::Trabalho kalumbo = Kalumbo();
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(kalumbo, "printing/tests/fixtures/guia-kalumbo.txt"));
  // The picture is written only when the environment variable asks for it; an ordinary run leaves
  // the source tree untouched.
  if (qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1") {
    EXPECT_TRUE(print::ImagemDaPagina(kalumbo, 1, 96).save(
        QString::fromStdString(std::string(TALVO_SOURCE_DIR) + "/docs/screens/guia-transito-kalumbo.png")));
  }
  // Needed a second time, as Kalumbo has put its own statement into the report and KalumboNorte
  // works on the per-order one.
  Chave0({10, 20});
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(Norte(), "printing/tests/fixtures/guia-kalumbonorte.txt"));
  // Dranvik takes its orders from the grid, so they are marked there.
  Marca({10, 20});
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(Dranvik(), "printing/tests/fixtures/guia-dranvik.txt"));
}

}  // namespace
