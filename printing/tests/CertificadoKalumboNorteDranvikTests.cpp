// The KalumboNorte and Dranvik certificates of a load list's invoices on the
// certificate screen's second printer, each on its own report statement, run
// through their registered routines as orderpatch's exports hand them the
// screen's variable.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Sanitario_Dranvik.h"
#include "printing/U_Impressao_Certificado_Sanitario_KalumboNorte.h"

namespace {

using F = TF_CertificadoInspecao;

// Runs both certificate layouts against a seeded database and a real screen object. A test adds
// invoices with Nota, names the orders through Marca or Chave0, prints through Norte or Dranvik,
// and reads the captured pages by 1-based page, line and column.
class CertificadoKalumboNorteDranvik : public ladofat::LadoFaturamentoTeste {
protected:
  // The base SetUp has to run first, because the seeding and the screen both use its database. The
  // layouts are registered here since Imprime finds them only by their routine names.
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraLayoutCertificadoSanitarioKalumboNorte();
    RegistraLayoutsCertificadoSanitarioDranvik();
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
    // The descriptions are zero-padded, so "PRODUTO 02" sorts before "PRODUTO 10" and item order
    // by text is the same as by number.
    for (int i = 1; i <= 16; ++i)
      Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO,"
          " ESPECIE_VOLUMES) VALUES (:s, :c, :d, :d, 'CAIXAS')",
          {{"s", db::Value(i)}, {"c", db::Value(std::string(i < 10 ? "P0" : "P") + std::to_string(i))},
           {"d", db::Value(Produto(i))}});
    tela = std::make_unique<F>(nullptr, &module_.Database1);
    // Today is fixed to a day other than the issue date set below (14 March against 2 April), so a
    // test that expects "02" shows that the typed date was printed.
    tela->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    tela->RDprint2.TamanhoQteLinhas = 36;
    tela->RDprint2.TamanhoQteColunas = 136;
    tela->RDprint2.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    tela->edSerie->SetText("1");
    tela->edVias->SetValue(3);
    tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 4, 2));
    // The company name is supplied by a short statement on company 1, which gives the "FRIGORIFICO
    // NORTE" that the tests look for in the closing block.
    tela->Q_Empresa.SQL().SetText("SELECT RAZAO_SOCIAL NOME_EMPRESA FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    tela->Q_Empresa.Open();
    // One order is the default; the DIVERSOS test raises it to 2.
    tela->QtdePedidos = 1;
  }
  // The screen holds a pointer to the fixture's database, so it must be destroyed before the base
  // class takes that down.
  void TearDown() override {
    tela.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // Gives exactly ten characters for 1 to 99, which is why the tests compare a substr(0, 10) of
  // the item line.
  static std::string Produto(int i) { return std::string("PRODUTO ") + (i < 10 ? "0" : "") + std::to_string(i); }

  // An order of the load list with its invoice (number `numero`) of n items:
  // item i is product `primeiro` + i - 1, 10 volumes and 100 kg times i.
  void Nota(int pedido, int numero, int cliente, int n, const std::string& observacao = "", int primeiro = 1) {
    // An empty observation is stored as NULL, not as an empty string, so the order counts as
    // having none.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, OBSERVACAO_CERTIFICADO)"
        " VALUES (:p, 1, 900, :o)",
        {{"p", db::Value(pedido)}, {"o", observacao.empty() ? db::Value() : db::Value(observacao)}});
    // The order number doubles as the invoice's sequence key, so one number ties order, invoice
    // and items together; `numero` is only the number printed.
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_ROMANEIO, NOTA_SAIDA, SITUACAO) VALUES (:p, 1, :p, :c, 900, :n, 'G')",
        {{"p", db::Value(pedido)}, {"c", db::Value(cliente)}, {"n", db::Value(numero)}});
    // Item ids are the order number times 100 plus i, for example 1003 for item 3 of order 10, so
    // they stay distinct between orders up to 99 items. Three items total 60 volumes and 600 kg,
    // the sums that the tests expect.
    for (int i = 1; i <= n; ++i)
      Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
          " QUANTIDADE, PESO) VALUES (:id, :p, :s, :q, :w)",
          {{"id", db::Value(pedido * 100 + i)}, {"p", db::Value(pedido)}, {"s", db::Value(primeiro + i - 1)},
           {"q", db::Value(10.0 * i)}, {"w", db::Value(100.0 * i)}});
  }

  // The orders as the host lists them for Dranvik, under key 0.
  void Chave0(std::initializer_list<int> pedidos) {
    // The key is emptied first, otherwise orders from an earlier call would be printed along with
    // these.
    LimpaClausulaIn(0);
    for (int p : pedidos) InsereClausulaIn(0, TVariant::Float(p));
  }
  // The orders marked in the screen's grid, as KalumboNorte reads them.
  void Marca(std::initializer_list<int> pedidos) {
    // The query is reopened so that it lists orders added since the last call, and the old
    // selection is dropped before the new rows are marked. Each order must already exist under
    // load list 900, or Locate fails the test.
    tela->Q_Pedidos.Close();
    tela->Q_Pedidos.ParamByName("sequencial_romaneio").SetAsInteger(900);
    tela->Q_Pedidos.Open();
    tela->DBGrid2->ClearSelection();
    for (int p : pedidos) {
      ASSERT_TRUE(tela->Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(p)));
      tela->DBGrid2->SetCurrentRowSelected(true);
    }
  }
  // Reads back what a print left under key 0. A set is returned so that the comparison does not
  // depend on row order.
  std::set<int> Chave0Atual() {
    std::set<int> r;
    db::Query q(&module_.Database1);
    q.SQL().SetText("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0");
    for (q.Open(); !q.Eof(); q.Next()) r.insert(static_cast<int>(q.FieldByName("NUMERO").AsFloat()));
    return r;
  }

  // Prints one routine on the second printer and returns the captured job by value, since the
  // capture ends with this function. The capture must exist before Abrir, and the routine runs
  // between Abrir and Fechar.
  print::Trabalho Imprime(const char* rotina) {
    print::Captura cap;
    // Clearing the flag makes every print decide on DIVERSOS afresh; otherwise a second print in
    // the same test would keep the first one's decision.
    tela->ChecouDiversos = false;
    tela->RDprint2.Abrir();
    // The routine is handed the address of a pointer to the screen, not the screen itself, so a
    // local variable is needed that lives through the call.
    F* variavel = tela.get();
    ImprimeLayout(rotina, TipoImpressao::CertificadoSanitario, &variavel);
    tela->RDprint2.Fechar();
    EXPECT_EQ(cap.Trabalhos().size(), 1u);
    // If nothing was captured, an empty job is returned and the failure is reported by the
    // expectation above instead of by an index out of range here.
    return cap.Trabalhos().empty() ? print::Trabalho{} : cap.Trabalhos()[0];
  }
  print::Trabalho Norte() { return Imprime("ImprimeCertificadoSanitarioKalumboNorte"); }
  print::Trabalho Dranvik() { return Imprime("ImprimeCertificadoSanitarioDranvik"); }

  // Pages count from 1. A page that was not printed makes at() throw, so tests assert the page
  // count before reading.
  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }
  // Text from a 1-based column to the end of the line. A line that stops before the column gives
  // an empty string; without that check substr would throw on short lines.
  static std::string De(const print::Trabalho& t, int pagina, int linha, int coluna) {
    const std::string s = Linha(t, pagina, linha);
    return s.size() < static_cast<size_t>(coluna) ? std::string() : s.substr(static_cast<size_t>(coluna - 1));
  }
  static std::string Limpa(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

  std::unique_ptr<F> tela;
};

// Repeating digits make each character depend on its position, so a character lost or doubled at a
// line break changes the joined text.
std::string Digitos(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

// ---- KalumboNorte ------------------------------------------------------------

TEST_F(CertificadoKalumboNorteDranvik, NorteWithoutAGridSelectionPrintsAnEmptyCertificate) {
  Nota(10, 12345, 1, 3);
  // Key 0 starts with an order that the grid does not mark. The routine must replace it with the
  // grid's empty selection, which the check after the print confirms.
  Chave0({10});
  Marca({});
  tela->Memo1->SetText("SEM PEDIDOS");
  const print::Trabalho t = Norte();
  EXPECT_TRUE(Chave0Atual().empty());
  ASSERT_EQ(t.paginas.size(), 1u);
  EXPECT_EQ(Limpa(Linha(t, 1, 11)), "SEM PEDIDOS");
  EXPECT_EQ(De(t, 1, 24, 76).substr(0, 15), AlinhaDireita("0,000", 15));
  EXPECT_EQ(De(t, 1, 28, 86), "FRIGORIFICO NORTE");
}

TEST_F(CertificadoKalumboNorteDranvik, NortePrintsACertificatePerInvoiceOfTheMarkedOrders) {
  Nota(10, 12345, 1, 3);
  // This invoice starts at product 4, so its items are products 4 and 5 with 100 and 200 kg, and
  // page 2 cannot be mistaken for a repeat of page 1.
  Nota(20, 12346, 2, 2, "", 4);
  Nota(30, 12347, 2, 4);  // not marked
  Marca({10, 20});
  const print::Trabalho t = Norte();
  EXPECT_EQ(Chave0Atual(), (std::set<int>{10, 20}));
  ASSERT_EQ(t.paginas.size(), 2u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(De(t, 1, 10 + i, 9).substr(0, 10), Produto(i));
  EXPECT_EQ(Linha(t, 1, 14), "");
  // Invoice 1's number and totals; the second invoice's first row's destination.
  EXPECT_EQ(De(t, 1, 24, 22).substr(0, 5), "12345");
  EXPECT_EQ(De(t, 1, 24, 76).substr(0, 15), AlinhaDireita("600,000", 15));
  EXPECT_EQ(De(t, 1, 24, 96).substr(0, 10), AlinhaDireita("60,00", 10));
  EXPECT_EQ(De(t, 1, 29, 86), "SORRISO - MT");
  EXPECT_EQ(De(t, 1, 26, 86), "FRIGORIFICO NORTE");
  EXPECT_NE(De(t, 1, 29, 29).find("PLACA: ABC1D23"), std::string::npos);
  EXPECT_EQ(De(t, 1, 30, 86), "L-900");
  // The first row's consignee on every certificate.
  EXPECT_EQ(De(t, 2, 27, 86), "ACOUGUE CENTRAL");
  EXPECT_EQ(De(t, 2, 11, 9).substr(0, 10), Produto(4));
  EXPECT_EQ(De(t, 2, 12, 9).substr(0, 10), Produto(5));
  EXPECT_EQ(De(t, 2, 13, 9), std::string(73, '*'));
  EXPECT_EQ(De(t, 2, 24, 22).substr(0, 5), "12346");
  EXPECT_EQ(De(t, 2, 24, 76).substr(0, 15), AlinhaDireita("300,000", 15));
}

TEST_F(CertificadoKalumboNorteDranvik, NorteTwelveItemsWithAndWithoutAMemo) {
  Nota(10, 12345, 1, 12);
  Marca({10});
  tela->Memo1->SetText("");
  print::Trabalho t = Norte();
  ASSERT_EQ(t.paginas.size(), 1u);
  EXPECT_EQ(De(t, 1, 22, 9).substr(0, 10), Produto(12));
  EXPECT_EQ(Linha(t, 1, 23), "");
  tela->Memo1->SetText("CARGA LACRADA");
  t = Norte();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(De(t, 1, 22, 124), "CONTINUA...");
  EXPECT_EQ(Limpa(Linha(t, 2, 11)), "CARGA LACRADA");
  EXPECT_EQ(De(t, 2, 24, 76).substr(0, 15), AlinhaDireita("0,000", 15));
}

TEST_F(CertificadoKalumboNorteDranvik, NorteDiversosOnLines27And29OfEveryBlock) {
  Nota(10, 12345, 1, 12);
  Nota(20, 12346, 2, 2);
  Marca({10, 20});
  tela->QtdePedidos = 2;
  // Neither value matches a seeded client, so the comparison with the first row's consignee and
  // destination must find a difference.
  tela->Consignatario_Ini = "OUTRO CLIENTE";
  tela->Destino_Ini = "OUTRA CIDADE";
  tela->Memo1->SetText("X");
  const print::Trabalho t = Norte();
  ASSERT_EQ(t.paginas.size(), 2u);
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(De(t, p, 27, 86), "DIVERSOS") << p;
    EXPECT_EQ(De(t, p, 29, 86), "DIVERSOS") << p;
  }
}

TEST_F(CertificadoKalumboNorteDranvik, NorteEveryCharacterOfTheObservationPrintsUpToThreeLines) {
  Nota(10, 12345, 1, 2);
  Marca({10});
  // The lengths sit around the 126-character line: one full line, two lines plus one character
  // (253), two lines plus two, and three full lines (378).
  for (int n : {1, 126, 253, 254, 378}) {
    SCOPED_TRACE(n);
    tela->Memo1->SetText(Digitos(n));
    const print::Trabalho t = Norte();
    ASSERT_EQ(t.paginas.size(), 1u);
    std::string impresso;
    for (int l = 14; l <= 16; ++l) impresso += Limpa(Linha(t, 1, l));
    EXPECT_EQ(impresso, Digitos(n));
  }
  // A last single character after a full item area goes on a new page.
  Sql("DELETE FROM TALVO_VEN.ITEM_SAIDA_PRODUTO");
  // Order 10 is used again below, so its old rows go first and the new invoice has nine items
  // only.
  Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
  Sql("DELETE FROM TALVO_VEN.PEDIDO");
  Nota(10, 12345, 1, 9);
  Marca({10});
  tela->Memo1->SetText(Digitos(253));
  const print::Trabalho t = Norte();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Limpa(Linha(t, 2, 11)), Digitos(253).substr(252));
}

TEST_F(CertificadoKalumboNorteDranvik, NorteGolden) {
  // Thirteen items are one more than a page holds, and the 200-character memo needs two lines, so
  // the golden file covers a page break inside an invoice and a wrapped observation.
  Nota(10, 12345, 1, 13);
  Nota(20, 12346, 2, 2);
  Marca({10, 20});
  tela->Memo1->SetText(Digitos(200));
  EXPECT_TRUE(
      print::TrabalhoCoincideComGolden(Norte(), "printing/tests/fixtures/certificado-kalumbonorte.txt"));
}

// ---- Dranvik -----------------------------------------------------------------

TEST_F(CertificadoKalumboNorteDranvik, DranvikWithAnEmptyKeyPrintsTheBlockAlone) {
  // Unlike KalumboNorte, which prints its memo even without orders, this layout prints no
  // observation when there are no items; the typed names still reach the closing block.
  Chave0({});
  tela->edit_consignatario->SetText("CLIENTE DIGITADO");
  tela->edit_remetente->SetText("REMETENTE DIGITADO");
  tela->edit_embarcador->SetText("EMBARCADOR DIGITADO");
  tela->Memo1->SetText("OBSERVACAO");
  const print::Trabalho t = Dranvik();
  ASSERT_EQ(t.paginas.size(), 1u);
  for (int l = 11; l <= 23; ++l) EXPECT_EQ(Linha(t, 1, l), "") << l;
  EXPECT_EQ(De(t, 1, 24, 76).substr(0, 15), AlinhaDireita("0,000", 15));
  EXPECT_EQ(De(t, 1, 26, 86), "REMETENTE DIGITADO");
  EXPECT_EQ(De(t, 1, 27, 86), "CLIENTE DIGITADO");
  EXPECT_EQ(De(t, 1, 28, 86), "EMBARCADOR DIGITADO");
  // Day and year come from the issue date on the screen, 2 April 2025, not from the fixed today.
  EXPECT_EQ(Linha(t, 1, 34).substr(75, 2), "02");
  EXPECT_EQ(De(t, 1, 34, 126), "25");
}

TEST_F(CertificadoKalumboNorteDranvik, DranvikObservationAfterEachInvoicesLastItemOrAtThePagesFoot) {
  const struct {
    const char* caso;
    std::vector<int> itens;  // items of each invoice
    const char* memo;
    const char* pedido;      // the orders' certificate observation
  } casos[] = {
      {"one invoice of 3 and a three-letter memo", {3}, "ABC", ""},
      {"two invoices of 2, no observation", {2, 2}, "", ""},
      {"eleven items and a short observation", {11}, "", "LACRE CONFERIDO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM TALVO_VEN.ITEM_SAIDA_PRODUTO");
    Sql("DELETE FROM TALVO_MAT.NOTA_SAIDA");
    Sql("DELETE FROM TALVO_VEN.PEDIDO");
    for (size_t i = 0; i < c.itens.size(); ++i)
      Nota(10 * static_cast<int>(i + 1), 500 + static_cast<int>(i), 1, c.itens[i], c.pedido);
    // Order 20 exists only in the two-invoice case; elsewhere its key matches no invoice and adds
    // no page.
    Chave0({10, 20});
    tela->Memo1->SetText(c.memo);
    const print::Trabalho t = Dranvik();
    const std::string asteriscos(126, '*'), xs(126, 'X');
    if (c.itens.size() == 1 && c.itens[0] == 3) {
      ASSERT_EQ(t.paginas.size(), 1u);
      EXPECT_EQ(De(t, 1, 13, 9).substr(0, 10), Produto(3));
      EXPECT_EQ(De(t, 1, 14, 9), asteriscos);
      EXPECT_EQ(De(t, 1, 15, 9), "Obs:ABC" + std::string(119, 'X'));
      for (int l = 16; l <= 22; ++l) EXPECT_EQ(De(t, 1, l, 9), xs) << l;
      EXPECT_EQ(Linha(t, 1, 23), "");
    } else if (c.itens.size() == 2) {
      ASSERT_EQ(t.paginas.size(), 2u);
      // Without an observation the first invoice gets no closing line; the asterisks come only
      // after the last item of the last invoice.
      EXPECT_EQ(Linha(t, 1, 13), "");
      EXPECT_EQ(De(t, 1, 24, 22).substr(0, 3), "500");
      EXPECT_EQ(De(t, 2, 12, 9).substr(0, 10), Produto(2));
      EXPECT_EQ(De(t, 2, 13, 9), asteriscos);
      EXPECT_EQ(De(t, 2, 24, 22).substr(0, 3), "501");
    } else {
      ASSERT_EQ(t.paginas.size(), 2u);
      EXPECT_EQ(De(t, 1, 20, 9).substr(0, 10), Produto(10));
      EXPECT_EQ(De(t, 1, 21, 9), asteriscos);
      EXPECT_EQ(De(t, 1, 22, 9), "Obs:LACRE CONFERIDO" + std::string(126 - 19, 'X'));
      EXPECT_EQ(De(t, 1, 23, 124), "CONTINUA...");
      // Page sums, not invoice sums: items 1 to 10 weigh 100 × 55 = 5.500 kg, and page 2 shows
      // only item 11's 1.100 kg.
      EXPECT_EQ(De(t, 1, 24, 76).substr(0, 15), AlinhaDireita("5.500,000", 15));
      EXPECT_EQ(De(t, 2, 11, 9).substr(0, 10), Produto(11));
      EXPECT_EQ(De(t, 2, 12, 9), asteriscos);
      EXPECT_EQ(De(t, 2, 13, 9), "Obs:LACRE CONFERIDO" + std::string(126 - 19, 'X'));
      for (int l = 14; l <= 22; ++l) EXPECT_EQ(De(t, 2, l, 9), xs) << l;
      EXPECT_EQ(De(t, 2, 24, 76).substr(0, 15), AlinhaDireita("1.100,000", 15));
    }
  }
}

// A twelve-line observation (asterisks, "Obs:" and eleven lines of text)
// goes on over a new page instead of over the closing block.
TEST_F(CertificadoKalumboNorteDranvik, DranvikALongObservationContinuesOnANewPage) {
  Nota(10, 500, 1, 2);
  Chave0({10});
  const std::string memo = Digitos(11 * 126 - 4);
  tela->Memo1->SetText(memo);
  const print::Trabalho t = Dranvik();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(De(t, 1, 13, 9), std::string(126, '*'));
  EXPECT_EQ(De(t, 1, 23, 124), "CONTINUA...");
  std::string impresso;
  for (int l = 14; l <= 22; ++l) impresso += De(t, 1, l, 9);
  // Page 2 is X fill after its two text lines. Stripping trailing X is exact here because the memo
  // holds digits only.
  for (int l = 11; l <= 22; ++l) {
    std::string s = De(t, 2, l, 9);
    while (!s.empty() && s.back() == 'X') s.pop_back();
    impresso += s;
  }
  EXPECT_EQ(impresso, "Obs:" + memo);
  // Nothing of it on the block's lines.
  for (int p : {1, 2}) EXPECT_EQ(De(t, p, 25, 1), "") << p;
}

TEST_F(CertificadoKalumboNorteDranvik, DranvikEachInvoicePrintsItsOwnOrdersObservation) {
  Nota(10, 500, 1, 2, "PRIMEIRO PEDIDO");
  Nota(20, 501, 1, 2, "SEGUNDO PEDIDO");
  // The order without an observation comes last, so text carried over from the order before it
  // would show on page 3.
  Nota(30, 502, 1, 1);
  Chave0({10, 20, 30});
  const print::Trabalho t = Dranvik();
  ASSERT_EQ(t.paginas.size(), 3u);
  EXPECT_EQ(Limpa(De(t, 1, 14, 9)).substr(0, 19), "Obs:PRIMEIRO PEDIDO");
  EXPECT_EQ(Limpa(De(t, 2, 14, 9)).substr(0, 18), "Obs:SEGUNDO PEDIDO");
  // The last order has none: the closing asterisks, no "X".
  EXPECT_EQ(De(t, 3, 12, 9), std::string(126, '*'));
  EXPECT_EQ(Linha(t, 3, 13), "");
}

TEST_F(CertificadoKalumboNorteDranvik, DranvikTypedTextsCerpalhaAndTheServersDate) {
  Nota(10, 500, 1, 1);
  Chave0({10});
  // A consignee of blanks counts as not typed and the client's name is printed, while a typed
  // sender keeps its leading space. The shipper was left untouched, so the company's name stands
  // in.
  tela->edit_consignatario->SetText("   ");
  tela->edit_remetente->SetText(" REMETENTE");
  print::Trabalho t = Dranvik();
  EXPECT_EQ(De(t, 1, 27, 86), "ACOUGUE CENTRAL");
  EXPECT_EQ(De(t, 1, 26, 86), " REMETENTE");
  EXPECT_EQ(De(t, 1, 28, 86), "FRIGORIFICO NORTE");
  // No issue date on the screen: the database server's.
  tela->edit_data_emissao->SetDate(0);
  t = Dranvik();
  const db::TDateTime servidor = DataHoraServidor();
  EXPECT_EQ(Linha(t, 1, 34).substr(75, 2), db::FormatDateTime("dd", servidor));
  EXPECT_EQ(De(t, 1, 34, 126), db::FormatDateTime("yy", servidor));
  // The plant that ships as CERPALHA, whatever is typed.
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAZAO_SOCIAL = 'CERPALHA' WHERE CODIGO_EMPRESA = 1");
  t = Dranvik();
  // This is company 3's name from the seed data, and it replaces the sender " REMETENTE" that is
  // still typed on the screen.
  EXPECT_EQ(De(t, 1, 26, 86), "KALUMBO ALIMENTOS S/A");
  EXPECT_EQ(De(t, 1, 28, 86), "FRIGORIFICO KALUMBO LTDA");
}

TEST_F(CertificadoKalumboNorteDranvik, DranvikGolden) {
  // Eleven items force a page break, and only the first order has its own observation, so the
  // golden file covers the memo both with and without an order's text.
  Nota(10, 500, 1, 11, "LACRE CONFERIDO");
  Nota(20, 501, 2, 3);
  Chave0({10, 20});
  tela->Memo1->SetText("CARGA RESFRIADA");
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(Dranvik(), "printing/tests/fixtures/certificado-dranvik.txt"));
}

}  // namespace
