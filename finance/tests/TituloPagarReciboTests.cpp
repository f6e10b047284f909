// Payment receipts of titles to pay and the listing of the list: which
// layout, which receipt rows, the figure and its words, what layout A adds
// and takes off, the date dialog and the refusals of "&Recibo".
#include <QDir>
#include <QFileInfo>

#include "finance/U_Titulo_Pagar_DataPagamento.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/U_Preview.h"
#include "platform/ui/Application.h"
#include "platform/report/Pintura.h"
#include "platform/ui/Screenshot.h"

using namespace titulo_pagar_teste;

namespace {

// Checks what a payment receipt says and when it may be printed, against a seeded company,
// supplier 7, client 40 and one bank account. Most tests store titles and payments, put the title
// keys in clause slot 0 with Marca, open the rows with AbreRecibo for one layout letter, and
// search the texts of the document that Prepara returns for the same letter. The receipt form
// hangs off the list form and keeps its date, company and queries between calls, so these must be
// set before the rows are opened. The last two tests press the list's own buttons instead, with
// dialogs and messages scripted beforehand.
class ReciboPagar : public TituloPagarFixture {
protected:
  // The base fixture must run first: the updates below only change rows that already exist, and an
  // UPDATE that matches no row passes silently, leaving the receipts without address or bank data.
  // The company's CNPJ is stored as bare digits, so a test can tell a layout that formats it (F)
  // from one that prints it raw (C).
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("UPDATE TALVO_FIS.EMPRESA SET CGC = '12345678000195', CIDADE = 'Campo Grande', UF = 'MS',"
        " ENDERECO = 'Rod. BR-163', NUMERO = 'km 4', CEP = '79000-000', TELEFONE = '(67) 3333-0000',"
        " INSCRICAO_ESTADUAL = '283456789' WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET ENDERECO = 'Rua do Gado', NUMERO = '10', CIDADE = 'Dourados', UF = 'MS',"
        " CODIGO_BANCO = 237, CODIGO_AGENCIA = '3021', DIGITO_AGENCIA = '4', CONTA_CORRENTE = '88120',"
        " DIGITO_CONTA_CORRENTE = '9' WHERE CODIGO_FORNECEDOR = 7");
    // A payee of another kind than supplier 7: a client whose eleven digits are expected back as
    // 529.982.247-25.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, CIDADE, UF)"
        " VALUES (40, 'MERCADO DEVOLVIDO', 'F', '52998224725', 'Av. Brasil', '55', 'Maracaju', 'MS')");
    Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Cheque', 'B', 1)");
    // Type 29 sits beside type 1 because layout C words them differently: type 1 gives "Cheque Nº
    // CH-1 do Banco", type 29 just "Débito do Banco" with no document number.
    Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (29, 'Débito', 'D', 1)");
    Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '3021')");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA,"
        " SEQUENCIAL_AGENCIA) VALUES (1, 237, '5500', 1)");
  }
  // Stores one bank movement and the payment that points at it, with the same amount as gross and
  // net. The movement takes the highest number so far plus one, and NVL makes the first one 1 on
  // an empty table, so the documents run CH-1, CH-2, CH-3 in call order. Tests name these numbers
  // directly, so adding or reordering calls changes which payment "CH-3" is.
  void Pagamento(int titulo, double liquido, double dia, int tipo = 1, const std::string& obs = "") {
    const int mov = static_cast<int>(Valor("SELECT NVL(MAX(SEQUENCIAL_MOVIMENTO_BANCARIO), 0) + 1"
                                           " FROM TALVO_FIN.MOVIMENTO_BANCARIO").AsInteger());
    Sql("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
        " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA) VALUES (:m, 1, 'CHQ', :d, :dia)",
        {{"m", mov}, {"d", "CH-" + std::to_string(mov)}, {"dia", dia}});
    // The payment row comes after its movement because it carries the movement's number. An empty
    // note is bound as an empty db::Value, not as a text.
    Sql("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
        " SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, OBSERVACAO)"
        " VALUES (TALVO_FIN.SQ_PAGAMENTO_TITULO.NEXTVAL, :t, :m, :dia, :tipo, :v, :v, :o)",
        {{"t", titulo}, {"m", mov}, {"dia", dia}, {"tipo", tipo}, {"v", liquido},
         {"o", obs.empty() ? db::Value() : db::Value(obs)}});
  }
  // Replaces the marked titles: clause 0 is emptied first, otherwise a second call in the same
  // test would add to the titles of the call before and the receipt would sum both.
  void Marca(std::initializer_list<int> titulos) {
    LimpaClausulaIn(0);
    for (int t : titulos) InsereClausulaIn(0, TVariant::Float(t));
  }
  TF_Titulo_Pagar_DataPagamento& R() { return *Lista()->DataPagamento; }
  // The first page of a receipt as a review picture.
  static void ReviewPage(const report::Documento& d, const std::string& nome) {
    // A fatal assertion in a helper leaves only the helper: the calling test goes on, though it is
    // marked as failed.
    ASSERT_GT(d.QtePaginas(), 0);
    const QString caminho = QString::fromStdString(ui::ReviewShotPath(nome));
    // QImage::save does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(caminho).path());
    EXPECT_TRUE(report::ImagemDaPagina(d, 0, 100).save(caminho));
  }
  // Joins the texts of all pages, each closed by a line break. Searches rely on that break to
  // require two neighbouring texts, as in "CNPJ\n12345678000195".
  std::string Texto(const report::Documento& d) {
    std::string s;
    for (int p = 0; p < d.QtePaginas(); ++p)
      for (const std::string& t : d.Textos(p)) s += t + "\n";
    return s;
  }
  // Has no WHERE, so it sets each row of the configuration. The list follows a new value on its
  // next click, without being reopened.
  void Layout(const std::string& valor) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_RECIBO_PAGAR = :v, RECIBO_TITULO_PAGAR = 1", {{"v", valor}});
  }
  // The list on these titles, the listed ones marked in the grid; the cursor on `atual`.
  void MarcaNaLista(const std::vector<int>& marcados, int atual) {
    Lista();
    lista->DoShowing();
    // Both boxes are ticked so that open and settled titles are in the grid; a title filtered out
    // would make the Locate calls below fail.
    lista->CheckBox1->SetChecked(true);
    lista->CheckBox2->SetChecked(true);
    lista->B_PesquisaClick(lista->B_Pesquisa);
    // Drops the marks of an earlier call, since one test marks several times on the same list.
    lista->DBGrid1->ClearSelection();
    for (int k : marcados) {
      ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(k)));
      lista->DBGrid1->SetCurrentRowSelected(true);
    }
    // Must come last: marking moves the cursor from title to title, and the receipt button looks
    // at the current title as well as at the marks.
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(atual)));
  }
};

TEST_F(ReciboPagar, TheConfigurationChoosesTheLayout) {
  // The match is exact and case-sensitive. An empty value and "layout_f" both fall back to A
  // instead of failing.
  for (auto [valor, letra] : {std::pair{"LAYOUT_B", 'B'}, std::pair{"LAYOUT_C", 'C'}, std::pair{"LAYOUT_D", 'D'},
                              std::pair{"LAYOUT_E", 'E'}, std::pair{"LAYOUT_F", 'F'}, std::pair{"", 'A'},
                              std::pair{"LAYOUT_A", 'A'}, std::pair{"layout_f", 'A'}})
    EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::Layout(valor), letra) << valor;
  struct Frase {
    int qtd;
    double baixa, pagamento;
    const char* frase;
  };
  const double d = db::EncodeDate(2026, 3, 10);
  // The payment is whole only when the settlement date equals the payment date; the count then
  // picks "total" for 1 and "final" for 3. A date of 0 (not settled) or one 4 days after the
  // payment gives "parcial", whatever the count.
  for (const Frase& f : {Frase{1, d, d, "referente ao pagamento total do(s):"},
                         Frase{3, d, d, "referente ao pagamento final do(s):"},
                         Frase{1, 0, d, "referente ao pagamento parcial do(s):"},
                         Frase{2, d + 4, d, "referente ao pagamento parcial do(s):"}})
    EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::Frase(f.qtd, f.baixa, f.pagamento), f.frase) << f.qtd << " " << f.baixa;
}

TEST_F(ReciboPagar, OneReceiptRowPerPayeeCompanyAndSettledFlag) {
  const int a = Titulo({.numero = "NF-10", .valor = 300, .baixa = hoje});
  const int b = Titulo({.numero = "NF-11", .valor = 200});
  const int c = Titulo({.numero = "NF-12", .valor = 100, .baixa = hoje});
  const int cliente = Titulo({.numero = "DEV-3", .valor = 80, .baixa = hoje});
  // With CODIGO_CLIENTE set, the receipt takes client 40 as the payee, so this title gets a row of
  // its own apart from the supplier's.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET CODIGO_CLIENTE = 40 WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", cliente}});
  // A title of company 3, which the user may not see. It is marked like the others, so the
  // receipt's own query has to leave it out; its 999 would otherwise show at once in the sum of
  // 600.
  const int proibido = Titulo({.numero = "X-1", .valor = 999, .baixa = hoje, .empresa = 3});
  // The blanks around the note are there to be trimmed: the row must read "Lote 4410".
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET OBSERVACAO = '  Lote 4410 ' WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", a}});
  Marca({a, b, c, cliente, proibido});
  Lista();
  R().AbreRecibo('B');
  struct Linha {
    std::string fornecedor, numeros, liquidada, obs;
    double valor;
    std::string cgc;
  };
  std::vector<Linha> linhas;
  // Reads the rows in the order the query gives them, and the checks below depend on it: settled
  // before open within the supplier, then the client.
  for (db::Query& q = R().Q_Recibo; !q.Eof(); q.Next())
    linhas.push_back({q.FieldByName("CODIGO_FORNECEDOR").AsString(), q.FieldByName("NUMERO_TITULO").AsString(),
                      q.FieldByName("BAIXA_LIQUIDADA").AsString(), q.FieldByName("OBSERVACAO").AsString(),
                      q.FieldByName("VALOR_TITULO").AsFloat(), q.FieldByName("CGC").AsString()});
  ASSERT_EQ(linhas.size(), 3u) << "the supplier's settled and open titles, then the client; company 3 left out";
  EXPECT_EQ(linhas[0].fornecedor, "7");
  EXPECT_EQ(linhas[0].liquidada, "1");
  EXPECT_EQ(linhas[1].liquidada, "0");
  EXPECT_EQ(linhas[0].numeros, "NF-10, NF-11, NF-12") << "every listed title of the payee the user may see";
  EXPECT_EQ(linhas[1].numeros, linhas[0].numeros);
  EXPECT_EQ(linhas[0].obs, "Lote 4410");
  // 300 + 200 + 100 = 600 on both supplier rows, although the settled row stands for 400 and the
  // open one for 200. Adding up VALOR_TITULO over the rows would count the supplier twice.
  EXPECT_DOUBLE_EQ(linhas[0].valor, 600) << "the payee's titles over all its rows";
  EXPECT_DOUBLE_EQ(linhas[1].valor, 600);
  EXPECT_EQ(linhas[0].cgc, "11.222.333/0001-81");
  EXPECT_EQ(linhas[2].fornecedor, "40") << "a client's title is paid to the client";
  EXPECT_EQ(linhas[2].cgc, "529.982.247-25");
  EXPECT_EQ(linhas[2].numeros, "DEV-3");
  EXPECT_DOUBLE_EQ(linhas[2].valor, 80);
}

TEST_F(ReciboPagar, TheWordsSpellTheFigure) {
  // A title of 25,00 paid 21,50: the receipt reads 21,50 in figures and in words.
  struct Caso {
    double pago;
    const char* extenso;
  };
  // The amounts cover the turns of the wording: cents with no reais, the singular "um real", reais
  // with cents, the "e" after a hundred, and the "de" that follows a round million.
  for (const Caso& c : {Caso{0.01, "(um centavo)"}, Caso{1.00, "(um real)"},
                        Caso{21.50, "(vinte e um reais e cinquenta centavos)"},
                        Caso{101.10, "(cento e um reais e dez centavos)"},
                        Caso{1000000.00, "(um milhão de reais)"}}) {
    EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::Extenso(c.pago), c.extenso);
    // The title is worth 25 in each case while the payment differs, so a receipt built on the
    // title's value would be caught. Titles of earlier rounds stay in the table, but Marca has
    // dropped them from the clause.
    const int t = Titulo({.valor = 25, .baixa = hoje});
    Pagamento(t, c.pago, hoje);
    Marca({t});
    Lista();
    R().AbreEmpresa(db::Value(1.0));
    for (char layout : {'B', 'E', 'F'}) {
      R().AbreRecibo(layout);
      const report::Documento& d = R().Prepara(layout);
      if (layout == 'B' && c.pago == 21.50) ReviewPage(d, "TF_Titulo_Pagar_DataPagamento-layout-B");
      const std::string texto = Texto(d);
      EXPECT_NE(texto.find(c.extenso), std::string::npos) << layout << " " << c.pago;
      EXPECT_NE(texto.find(db::FormatFloat("#,0.00", c.pago)), std::string::npos) << layout;
      // "vinte e cinco" would be the title's 25,00 in words; none of the five paid amounts
      // contains it.
      EXPECT_EQ(texto.find("vinte e cinco"), std::string::npos) << layout << ": not the titles' value";
    }
  }
  // A rebate typed to the tenth of a cent: figure and words round the same half cent up.
  Sql("INSERT INTO TALVO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO,"
      " CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (5, 'Abatimento', 1, 'N', 'A', 'A', 1)");
  // 100 paid plus a rebate of 12,345 makes 112,345, which has to read 112,35 in figures and
  // "trinta e cinco centavos" in words. If the two were rounded separately in different ways, the
  // receipt would contradict itself by one cent.
  const int t = Titulo({.valor = 200, .baixa = hoje});
  Pagamento(t, 100, hoje);
  // The rebate is stored as text with a decimal comma, so it is parsed before it is added.
  Sql("INSERT INTO TALVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
      " SEQUENCIAL_TITULO_PAGAR, DATA, COMPLEMENTO) VALUES (1, 5, :k, :d, '12,345')", {{"k", t}, {"d", hoje}});
  Marca({t});
  for (char layout : {'B', 'E', 'F'}) {
    R().AbreRecibo(layout);
    const std::string texto = Texto(R().Prepara(layout));
    EXPECT_NE(texto.find("112,35"), std::string::npos) << layout;
    EXPECT_NE(texto.find("(cento e doze reais e trinta e cinco centavos)"), std::string::npos) << layout;
  }
}

TEST_F(ReciboPagar, LayoutFListsThePayeesLinesAndClosesByTheSettledFlag) {
  const int pago = Titulo({.numero = "NF-20", .valor = 500, .baixa = hoje});
  const int aberto = Titulo({.numero = "NF-21", .valor = 400});
  // This is movement 1, the next two are 2 and 3; the delete and the reversal below rely on the
  // third being 3.
  Pagamento(pago, 500, hoje - 1);
  Pagamento(aberto, 150, hoje);
  // The open title was paid, the payment reversed (it left the title's payments): it counts nothing.
  Pagamento(aberto, 100, hoje);
  // Only the payment goes; its movement CH-3 stays, which is how the receipt can still list it.
  Sql("DELETE FROM TALVO_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 3");
  Sql("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
      " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA) VALUES (90, 1, 'EST', 'EST-3', :d)", {{"d", hoje}});
  // Ties the reversed movement 3 to the generated movement 90. Through this link the receipt shows
  // the pair as 100,00 and -100,00.
  Sql("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, DATA, ID_MOVIMENTO_ESTORNADO,"
      " ID_MOVIMENTO_GERADO) VALUES (1, :d, 3, 90)", {{"d", hoje}});
  Sql("INSERT INTO TALVO_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO,"
      " SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, :k, 1, 100, 100)",
      {{"k", aberto}});
  // A rebate given by an occurrence counts as paid.
  Sql("INSERT INTO TALVO_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO,"
      " CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (5, 'Abatimento', 1, 'N', 'A', 'A', 1)");
  Sql("INSERT INTO TALVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
      " SEQUENCIAL_TITULO_PAGAR, DATA, COMPLEMENTO) VALUES (1, 5, :k, :d, '25,50')", {{"k", aberto}, {"d", hoje}});
  Marca({pago, aberto});
  Lista();
  R().AbreEmpresa(db::Value(1.0));
  R().AbrePagamento(db::Value(7.0));
  // 500 + 150 + 25,50 = 675,50. The reversed 100 is out of the sum even though its two lines are
  // printed.
  EXPECT_DOUBLE_EQ(R().Q_Pagamento.FieldByName("VALOR_PAGO").AsFloat(), 675.50);
  R().AbreRecibo('F');
  const report::Documento& d = R().Prepara('F');
  ReviewPage(d, "TF_Titulo_Pagar_DataPagamento-layout-F");
  ASSERT_EQ(d.QtePaginas(), 2) << "one payee, two rows: settled and open, each a page";
  // Both pages carry the same lines and the same total, because these belong to the payee and not
  // to the row; only the closing sentence differs. Each page is therefore searched by itself, as
  // Texto would hide a line missing from one of them.
  for (int p = 0; p < 2; ++p) {
    const std::string t = [&] {
      std::string s;
      for (const std::string& x : d.Textos(p)) s += x + "\n";
      return s;
    }();
    EXPECT_NE(t.find("1ª Via"), std::string::npos);
    EXPECT_NE(t.find("2ª Via"), std::string::npos);
    EXPECT_NE(t.find("Documento: (CHQ) CH-3"), std::string::npos) << "the reversed payment among the lines";
    EXPECT_NE(t.find("Valor : 100,00"), std::string::npos);
    EXPECT_NE(t.find("Documento: (EST) EST-3"), std::string::npos) << "the reversal among the lines";
    EXPECT_NE(t.find("Valor : -100,00"), std::string::npos);
    EXPECT_NE(t.find("675,50"), std::string::npos);
    EXPECT_NE(t.find("Documento: (OCOR.)"), std::string::npos) << "the occurrence's rebate among the lines";
    EXPECT_NE(t.find("Valor : 25,50"), std::string::npos);
    EXPECT_NE(t.find("12.345.678/0001-95"), std::string::npos) << "the company's formatted CNPJ";
  }
  // Page 0 is the row of settled titles: only there may the payee give full discharge.
  EXPECT_TRUE(d.PaginaContem(0, "dando ampla, geral e irrevogável quitação"));
  EXPECT_FALSE(d.PaginaContem(1, "quitação")) << "the row of open titles";
  EXPECT_TRUE(d.PaginaContem(1, "Por ser verdade, firmo o presente recibo."));
}

TEST_F(ReciboPagar, LayoutCTakesTheDaysPaymentsAtMostFourOfEach) {
  const int t = Titulo({.numero = "NF-30", .valor = 1000, .baixa = hoje});
  const int u = Titulo({.numero = "NF-31", .valor = 1000});
  // Three cheques of 100, 101 and 102 on the settled title, then two debits of 50 on the open one:
  // five payments with five notes, one more than the layout prints.
  for (int i = 0; i < 3; ++i) Pagamento(t, 100 + i, hoje, 1, "obs " + std::to_string(i));
  for (int i = 0; i < 2; ++i) Pagamento(u, 50, hoje, 29, "outra " + std::to_string(i));
  Pagamento(u, 999, hoje - 3);  // another day
  Marca({t, u});
  Lista();
  R().AbreEmpresa(db::Value(1.0));
  // The date picks the day whose payments count, so it is set before the rows are opened. The 999
  // paid three days earlier must stay out of the 403.
  R().data_pagamento->SetDate(hoje);
  R().AbreRecibo('C');
  const std::string texto = Texto(R().Prepara('C'));
  EXPECT_DOUBLE_EQ(R().v_valor_titulo, 100 + 101 + 102 + 50 + 50) << "the day's payments only";
  EXPECT_NE(texto.find("403,00"), std::string::npos);
  EXPECT_NE(texto.find("(quatrocentos e três reais)"), std::string::npos);
  EXPECT_NE(texto.find("Cheque Nº CH-1 do Banco 237 - Bradesco no valor de R$100,00"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Débito do Banco 237 - Bradesco no valor de"), std::string::npos) << "type 29 has no number";
  // Two debit texts in a row would mean the fifth description was printed. The three cheques and
  // the first debit already fill the four places.
  EXPECT_EQ(texto.find("Débito do Banco 237 - Bradesco no valor de R$50,00\nDébito"), std::string::npos)
      << "at most four descriptions";
  EXPECT_NE(texto.find("obs 2"), std::string::npos);
  EXPECT_NE(texto.find("outra 0"), std::string::npos);
  EXPECT_EQ(texto.find("outra 1"), std::string::npos) << "at most four observations";
  // The title number once per run of its observations: once in each copy of each row.
  size_t vezes = 0;
  // Each search restarts one character past the last match, so all headings are counted. Three
  // notes follow NF-30, yet its heading comes once per run: 2 rows times 2 copies is 4, not 12.
  for (size_t p = texto.find("Título No. NF-30: \n"); p != std::string::npos;
       p = texto.find("Título No. NF-30: \n", p + 1))
    ++vezes;
  EXPECT_EQ(vezes, 4u) << "two rows (settled and open titles), two copies each";
  // Layout C prints the digits as stored, where layout F formats them.
  EXPECT_NE(texto.find("CNPJ\n12345678000195"), std::string::npos) << "the company's number, not the payee's";
  EXPECT_NE(texto.find("referente ao pagamento final do(s):"), std::string::npos);
  // Layout D lists every description of the day.
  R().AbreRecibo('D');
  const std::string d = Texto(R().Prepara('D'));
  size_t n = 0;
  for (size_t p = d.find(" do Banco 237"); p != std::string::npos; p = d.find(" do Banco 237", p + 1)) ++n;
  // Three cheques and two debits, without the limit of four that layout C has; the payment of the
  // other day is still left out.
  EXPECT_EQ(n, 5u);
}

TEST_F(ReciboPagar, LayoutAAddsUpAndDatesOutsideTheRangeMeanToday) {
  // Overdue 4 whole days: the fine once, interest for 4 days, the fixed interest;
  // a 2 % discount, the rebate. Settled before the due date: the daily discount.
  const int vencido = Titulo({.numero = "A-1", .valor = 1000, .vencimento = hoje - 4});
  // A-1 adds 20 + 4 x 1,50 + 5 = 31 and takes off 2 % of 1000 = 20 plus the rebate of 10 = 30,
  // which leaves 1.001,00.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET MULTA = 20, MORA_DIARIA = 1.5, VALOR_JUROS = 5, DESCONTO = 2,"
      " TIPO_DESCONTO = 'P', ABATIMENTO = 10 WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", vencido}});
  // Due in 10 days and settled in 7, so 3 days early: 12 + 3 x 0,50 = 13,50 off and nothing added.
  // The limit of the day count is the settlement date here, not today.
  const int antecipado = Titulo({.numero = "A-2", .valor = 300, .vencimento = hoje + 10, .baixa = hoje + 7});
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET DESCONTO_DIARIO = 0.5, DESCONTO = 12, TIPO_DESCONTO = 'V'"
      " WHERE SEQUENCIAL_TITULO_PAGAR = :k", {{"k", antecipado}});
  const int outra = Titulo({.numero = "A-3", .valor = 70, .empresa = 3});
  Marca({vencido, antecipado, outra});
  Lista();
  // Layout A fills a query of its own, Q_Recibo_layoutA, with one row per title instead of one per
  // payee.
  R().AbreRecibo('A');
  struct Linha {
    std::string numero;
    double valor, acrescimos, descontos, liquido;
  };
  std::vector<Linha> l;
  for (db::Query& q = R().Q_Recibo_layoutA; !q.Eof(); q.Next())
    l.push_back({q.FieldByName("NUMERO_TITULO").AsString(), q.FieldByName("VALOR").AsFloat(),
                 q.FieldByName("ACRESCIMOS").AsFloat(), q.FieldByName("DESCONTOS").AsFloat(),
                 q.FieldByName("VALOR_LIQUIDO").AsFloat()});
  ASSERT_EQ(l.size(), 2u) << "company 3 is not permitted";
  EXPECT_DOUBLE_EQ(l[0].acrescimos, 20 + 4 * 1.5 + 5);
  EXPECT_DOUBLE_EQ(l[0].descontos, 20 + 10);
  EXPECT_DOUBLE_EQ(l[1].acrescimos, 0);
  EXPECT_DOUBLE_EQ(l[1].descontos, 12 + 3 * 0.5);
  for (const Linha& x : l) EXPECT_NEAR(x.valor + x.acrescimos - x.descontos, x.liquido, 0.001) << x.numero;
  const report::Documento& d = R().Prepara('A');
  ASSERT_EQ(d.QtePaginas(), 1) << "two receipts to a page";
  // 31,00, 30,00 and 1.001,00 are A-1's additions, deductions and net, while "(mil reais)" spells
  // its title value of 1000. The bank numbers are joined with their check digits: 3021 and 4,
  // 88120 and 9.
  for (const char* t : {"R E C I B O", "31,00", "30,00", "1.001,00", "Recebemos de FRIGORIFICO TALVO LTDA", "(mil reais)",
                        "CAMPO GRANDE, ", "3021-4", "88120-9"})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t;

  // The receipt date: the typed date within 01/01/1970 .. today + 3650, else today.
  struct Data {
    double dia;
    bool vale;
  };
  // Both ends of the range are valid and the day beyond each is not. Outside it DataParametro
  // gives null, not a corrected date.
  for (const Data& x : {Data{db::EncodeDate(1969, 12, 31), false}, Data{db::EncodeDate(1970, 1, 1), true},
                        Data{hoje + 3650, true}, Data{hoje + 3651, false}}) {
    R().data_pagamento->SetDate(x.dia);
    EXPECT_EQ(R().DataParametro().IsNull(), !x.vale) << db::FormatDateTime("dd/mm/yyyy", x.dia);
  }
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET DATA_BAIXA = :h WHERE SEQUENCIAL_TITULO_PAGAR = :k",
      {{"h", hoje}, {"k", vencido}});
  Pagamento(vencido, 1031, hoje);
  // 4000 days ahead is past the limit of 3650, so the printed date must be today's, written out.
  // A-1 was settled and paid just above so that layout B has a payment to show.
  R().data_pagamento->SetDate(hoje + 4000);
  R().AbreEmpresa(db::Value(1.0));
  R().AbreRecibo('B');
  EXPECT_TRUE(R().Prepara('B').PaginaContem(0, TF_Titulo_Pagar_DataPagamento::DataExtenso(hoje)));
}

TEST_F(ReciboPagar, TheReceiptButtonAsksTheDateChecksAndPreviews) {
  const int a = Titulo({.numero = "NF-40", .valor = 250, .baixa = hoje});
  const int b = Titulo({.numero = "NF-41", .valor = 150});
  Pagamento(a, 250, hoje - 2);
  Layout("LAYOUT_F");
  int logos = 0;
  // Title a is marked but the cursor stands on the unmarked b, and the button answers that a title
  // must be selected.
  MarcaNaLista({a}, b);
  // Stands in for the logo reader and counts its calls; the image it returns is owned by the
  // caller.
  lista->DataPagamento->CarregaLogotipo = [&] {
    ++logos;
    auto i = std::make_unique<QImage>(60, 30, QImage::Format_RGB32);
    i->fill(Qt::darkRed);
    return i;
  };
  messages->ExpectDlg("ATENÇÃO: É necessário selecionar o(s) Título(s) !", ui::mtInformation, ui::mbOK);
  lista->B_ReciboClick(lista->B_Recibo);
  EXPECT_EQ(dialogs->Count("TF_Preview"), 0);
  // The unsettled title alone: nothing paid to its payee.
  MarcaNaLista({b}, b);
  messages->ExpectDlg("Não existe pagamento para o título NF-41!", ui::mtWarning, ui::mbOK);
  lista->B_ReciboClick(lista->B_Recibo);
  // Both: the preview, with the logo read once for two prints.
  dialogs->On("TF_Preview", [](ui::Form&) { return ui::mrCancel; });
  MarcaNaLista({a, b}, a);
  lista->B_ReciboClick(lista->B_Recibo);
  lista->B_ReciboClick(lista->B_Recibo);
  EXPECT_EQ(dialogs->Count("TF_Preview"), 2);
  // The second print reuses the image of the first, so the reader ran once for two previews.
  EXPECT_EQ(logos, 1);

  // Layouts C and D ask the date, set to the title's last payment; cancel prints nothing,
  // and OK without a date is refused.
  Layout("LAYOUT_C");
  int perguntas = 0;
  // The first question is cancelled and later ones are accepted. The handler takes the picture
  // while the counter is still 0, before the increment that decides the answer.
  dialogs->On("TF_Titulo_Pagar_DataPagamento", [&](ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Pagar_DataPagamento&>(f);
    // Floor drops the time of day, so only the day of the payment is compared.
    EXPECT_EQ(std::floor(d.data_pagamento->Date()), hoje - 2);
    if (perguntas == 0) ui::SaveReviewShot(&d, "TF_Titulo_Pagar_DataPagamento");
    return ++perguntas == 1 ? ui::mrCancel : ui::mrOk;
  });
  lista->B_ReciboClick(lista->B_Recibo);
  // Still the two previews of layout F: cancelling the date stops before a third.
  EXPECT_EQ(dialogs->Count("TF_Preview"), 2);
  lista->B_ReciboClick(lista->B_Recibo);
  EXPECT_EQ(dialogs->Count("TF_Preview"), 3);
  // Calls the dialog's OK handler directly, because the scripted dialog above closes without
  // running it.
  lista->DataPagamento->data_pagamento->Clear();
  messages->ExpectDlg("Informe uma data válida !", ui::mtError, ui::mbOK);
  lista->DataPagamento->B_OKClick(lista->DataPagamento->B_OK);
  // Title b has no payment, so there is no date to propose and the refusal comes before the
  // dialog. The message differs from the one layout F gives for the same title.
  MarcaNaLista({b}, b);
  messages->ExpectDlg("Não existe Pagamento nesta data!", ui::mtWarning, ui::mbOK);
  lista->B_ReciboClick(lista->B_Recibo);
  EXPECT_EQ(perguntas, 2) << "no payment: the dialog is not shown";
}

// 1.234,50 open plus 765,50 settled must total 2.000,00, so both filter boxes have to be ticked
// before the search.
TEST_F(ReciboPagar, TheListingTotalsTheTitlesOnScreen) {
  Titulo({.numero = "L-1", .valor = 1234.5});
  Titulo({.numero = "L-2", .valor = 765.5, .baixa = hoje});
  Lista();
  lista->DoShowing();
  lista->CheckBox1->SetChecked(true);
  lista->CheckBox2->SetChecked(true);
  lista->B_PesquisaClick(lista->B_Pesquisa);
  dialogs->On("TF_Preview", [](ui::Form&) { return ui::mrCancel; });
  lista->B_PrintClick(lista->B_Print);
  // The pages remain readable on the report after the preview was closed.
  const report::Documento& d = lista->ppRelatorio.Paginas();
  ASSERT_EQ(d.QtePaginas(), 1);
  ReviewPage(d, "TF_Titulo_Pagar-listagem");
  for (const char* t : {"Listagem de Títulos a Pagar", "[X] Abertos", "[X] Liquidados", "[  ] Vencidos", "Empresa:",
                        "Vr. Original", "Vr.Pago", "L-1", "L-2", "Total", "2.000,00", "Usuário: "})
    EXPECT_TRUE(d.PaginaContem(0, t)) << t << "\n" << testing::PrintToString(d.Textos(0));
  // Printing walks the same dataset the grid shows, so the grid must be usable again afterwards.
  EXPECT_TRUE(lista->DBGrid1->Enabled()) << "the list's controls are back";
}

}  // namespace
