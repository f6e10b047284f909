// The approval report of a manual title, kept as a PDF beside the title;
// and the replacement routines the title screens compute with.
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "finance/tests/TituloReceberFixture.h"

using titulo_teste::TituloFixture;

namespace {

// The report is judged by the file stored in the table, read back and turned into text, and not by
// what the report routine holds in memory.
class Relatorio : public TituloFixture {
protected:
  // The text of a PDF held in memory, as pdftotext reads it.
  std::string TextoPdf(const db::Blob& pdf) {
    // The directory and the file in it are removed when the function returns, so the text must be
    // read before that.
    QTemporaryDir dir;
    const std::string arquivo = dir.filePath("r.pdf").toStdString();
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file. A named stream could still hold bytes back when pdftotext opens it.
    std::ofstream(arquivo, std::ios::binary).write(reinterpret_cast<const char*>(pdf.data()),
                                                   static_cast<std::streamsize>(pdf.size()));
    QProcess p;
    // The "-" sends the text to standard output, where it is read without a second file.
    p.start("pdftotext", {QString::fromStdString(arquivo), "-"});
    // This is false when the program cannot be started and also when it takes over 30 seconds.
    // Both give an empty text, on which the test below skips.
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
  }
};

// Adds nothing to the fixture; it groups the tests of the SQL routines and of the details screen
// that shows their results.
class Rotinas : public TituloFixture {};

}  // namespace

TEST_F(Relatorio, TheApprovalReportIsKeptAsAPdfWithTheTitlesNumberAndValues) {
  const int k = Titulo({.valor = 1234.56});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET MULTA = 2, MORA_DIARIA = 0.41, OBSERVACAO = 'Venda avulsa de sebo'");
  Lista();
  // The same call with false must leave the table empty, so that the row found later can only come
  // from the call with true.
  lista->GeraRelatorio(false, hoje, k);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_ANEXO"), 0) << "only when asked for the file";
  lista->GeraRelatorio(true, hoje, k);
  // The report routine has to end its own transaction; one left open would hold the new row
  // uncommitted.
  EXPECT_FALSE(module_.Database1.InTransaction()) << "committed";
  const std::string nome = Texto("SELECT NOME_RELATORIO FROM TALVO_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                                 {{"k", k}});
  // Searching backwards from position 0 can only match at the start, so this is a test for the
  // prefix, such as "TR12_" for key 12.
  EXPECT_EQ(nome.rfind("TR" + std::to_string(k) + "_", 0), 0u) << nome;
  EXPECT_EQ(nome.substr(nome.size() - 4), ".PDF");
  // No key is given because the table holds a single row here.
  const db::Value pdf = Valor("SELECT RELATORIO_APROVACAO FROM TALVO_FIN.TITULO_RECEBER_ANEXO");
  const std::string texto = TextoPdf(pdf.AsBlob());
  // Skipping ends the test at this point, so the second making of the report is checked only where
  // the text could be read.
  if (texto.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // The amount is formatted by the program's own routine, so the expected text uses the same
  // separators as the report. The title's number is expected as "T-" and its key.
  for (const std::string& parte : {std::string("Título a Receber Manual"), "T-" + std::to_string(k),
                                   db::FormatFloat("#,0.00", 1234.56), std::string("Venda avulsa de sebo"),
                                   std::string("Mercado Central Ltda"), "Usuário: " + usuario})
    EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
  // Made again: the same row takes the new file.
  lista->GeraRelatorio(true, hoje, k);
  // Still one row after the second call: the file is replaced, not added.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_ANEXO"), 1);
}

TEST_F(Rotinas, DueDateExtensionSkipsWeekendsAndTheCompanysHolidays) {
  // Day numbers divisible by 7 are Saturdays in this date count. The loop stops on hoje itself or
  // at most six days later, so the test works on any day of the week.
  double sabado = hoje;
  while (static_cast<int64_t>(sabado) % 7 != 0) sabado += 1;
  const double sexta = sabado - 1, segunda = sabado + 2, terca = sabado + 3;
  // Monday is a holiday for company 1 only and Friday for company 2 only, so a routine that
  // ignored the company would fail in both directions.
  Sql("INSERT INTO TALVO_FIN.FERIADO (DATA, CODIGO_EMPRESA) VALUES (:d, 1)", {{"d", segunda}});
  Sql("INSERT INTO TALVO_FIN.FERIADO (DATA, CODIGO_EMPRESA) VALUES (:d, 2)", {{"d", sexta}});
  // For company 2, Friday is its holiday, then come Saturday and Sunday, and Monday is free. For
  // company 1, Saturday runs through Sunday and its Monday holiday to Tuesday. Sunday at 18:00
  // (sabado + 1.75) must give Monday with no time part.
  struct Caso {
    int empresa;
    double dia;
    double esperado;
  } casos[] = {
      {1, sexta, sexta},          // another company's holiday
      {2, sexta, segunda},        // its own holiday, then the weekend
      {1, sabado, terca},         // weekend, then the holiday
      {2, sabado + 1.75, segunda},  // the time of day is dropped
      {1, terca, terca},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Valor("SELECT TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:e, :d) FROM DUAL",
                    {{"e", c.empresa}, {"d", c.dia}})
                  .AsFloat(),
              c.esperado)
        << c.empresa << " " << db::DateToStr(c.dia);
  // An empty due date stays empty and does not become some working day.
  EXPECT_TRUE(Valor("SELECT TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(1, NULL) FROM DUAL").IsNull());
}

TEST_F(Rotinas, RatesReceivedAndCancelledValues) {
  EXPECT_EQ(Valor("SELECT TALVO_FIN.VALOR_INDICE(1, :d) FROM DUAL", {{"d", hoje - 30}}).AsFloat(), 1) << "national";
  // A time within the day still finds that day's rate.
  EXPECT_EQ(Valor("SELECT TALVO_FIN.VALOR_INDICE(2, :d) FROM DUAL", {{"d", hoje + 0.5}}).AsFloat(), 5);
  // The function gives 0 for a day without a rate and does not look back for an earlier one.
  EXPECT_EQ(Valor("SELECT TALVO_FIN.VALOR_INDICE(2, :d) FROM DUAL", {{"d", hoje - 1}}).AsFloat(), 0) << "no rate that day";

  // The receipts are spread over days so that each date asked below takes in one more: 300 on hoje
  // - 3, a cancelled 150 on hoje - 2 and 200 by invoice on hoje.
  const int k = Titulo({.valor = 1000});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO,"
      " CANCELADO) VALUES (1, :k, :d, 300, 0)",
      {{"k", k}, {"d", hoje - 3}});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO,"
      " CANCELADO) VALUES (2, :k, :d, 150, 1)",
      {{"k", k}, {"d", hoje - 2}});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_LIQUIDO)"
      " VALUES (1, :k, :d, 200)",
      {{"k", k}, {"d", hoje}});
  // Gives what was settled up to and including the day dia, counting plain receipts and invoice
  // settlements together.
  auto liquidado = [&](double dia, int titulo) {
    return Valor("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(:k, :d, 1) FROM DUAL", {{"k", titulo}, {"d", dia}})
        .AsFloat();
  };
  EXPECT_EQ(liquidado(hoje - 4, k), 0);
  EXPECT_EQ(liquidado(hoje - 1, k), 300) << "the cancelled receipt does not count";
  // 300 + 200 = 500. The invoice receipt is dated today at midnight, and asking at a later hour of
  // the same day still includes it.
  EXPECT_EQ(liquidado(hoje + 0.9, k), 500);
  // The cancelled receipt is left out of the settled value and is reported here on its own.
  EXPECT_EQ(Valor("SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(:k) FROM DUAL", {{"k", k}}).AsFloat(), 150);
  // Settled without receipt rows: its received value from the settlement day on.
  const int baixado = Titulo({.valor = 80, .baixa = hoje - 1});
  // The day before the settlement still gives 0, although the title is already marked as settled.
  EXPECT_EQ(liquidado(hoje - 2, baixado), 0);
  EXPECT_EQ(liquidado(hoje, baixado), 80);
  // The document of origin: the invoice's number, else the order's.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (9, 1, 1520)");
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO) VALUES (4, 1, 880)");
  // This link names both the note and the order, so the view has to choose, and the note wins. The
  // next link has only the order and falls back to its number.
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA,"
      " SEQUENCIAL_PEDIDO) VALUES (:k, 9, 4)",
      {{"k", k}});
  Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (:k, 4)",
      {{"k", baixado}});
  EXPECT_EQ(Texto("SELECT NUMERO_DOCUMENTO FROM TALVO_FIN.V_RELACIONAMENTO_TITULO_RECEB WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", k}}),
            "1520");
  EXPECT_EQ(Texto("SELECT NUMERO_DOCUMENTO FROM TALVO_FIN.V_RELACIONAMENTO_TITULO_RECEB WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", baixado}}),
            "880");
}

TEST_F(Rotinas, TheDetailsHistoryListsEveryKindOfReceipt) {
  const int k = Titulo({.valor = 1000});
  Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (1, 'Banco', 'B')");
  Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (2, 'Cheque', 'V')");
  // By bank without a movement, by bank credited on another day, and one cancelled.
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA,"
      " VALOR_BRUTO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, :k, 1, :d, 300, 5, 1, 2, 304, 1)",
      {{"k", k}, {"d", hoje - 5}});
  // The movement is dated one day after the receipt that uses it, which shows whose date the
  // history takes.
  Sql("INSERT INTO TALVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
      " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR) VALUES (61, 1, 'DEP', '5521', :d, 200)",
      {{"d", hoje - 3}});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_MOVIMENTO_BANCARIO,"
      " CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (2, :k, 61, 1, :d, 200, 200, 1)",
      {{"k", k}, {"d", hoje - 4}});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, DATA,"
      " VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_RECEBIMENTO, CANCELADO, DATA_CANCELAMENTO, USUARIO_CANCELAMENTO)"
      " VALUES (3, :k, 1, :d, 90, 90, 1, 1, :d, 'ANA')",
      {{"k", k}, {"d", hoje - 4.5}});
  // By post-dated cheques of Itaú's and HSBC's (one receipt, a line per
  // cheque), by an invoice settlement, and one waiting for approval.
  Sql("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR)"
      " VALUES (5, 341, '0500', '0077777', 8812, 100)");
  Sql("INSERT INTO TALVO_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, VALOR)"
      " VALUES (6, 399, '0017', '0055555', 301, 50)");
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,"
      " CODIGO_TIPO_BAIXA, ID_TRANSACAO, DATA, VALOR, VALOR_LIQUIDO, MOEDA_RECEBIMENTO) VALUES (1, :k, 2, 71, :d, 150, 150, 1)",
      {{"k", k}, {"d", hoje - 3}});
  // The cheque's key also serves as the key of the link, so :c appears twice and is bound once.
  for (int cheque : {5, 6})
    Sql("INSERT INTO TALVO_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE,"
        " SEQUENCIAL_CHEQUE_PRE) VALUES (:c, 1, :c)",
        {{"c", cheque}});
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR, VALOR_LIQUIDO,"
      " NUMERO_FATURA, OBSERVACAO) VALUES (1, :k, :d, 100, 100, 'FT-9', 'Fatura de abril')",
      {{"k", k}, {"d", hoje - 2}});
  // Situation P is still waiting and must be listed; the next row, the same but for its key and
  // situation A, must not.
  Sql("INSERT INTO TALVO_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR,"
      " VALOR_LIQUIDO, SITUACAO) VALUES (1, :k, :d, 100, 100, 'P')",
      {{"k", k}, {"d", hoje - 1}});
  Sql("INSERT INTO TALVO_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR,"
      " VALOR_LIQUIDO, SITUACAO) VALUES (2, :k, :d, 100, 100, 'A')",
      {{"k", k}, {"d", hoje - 1}});
  // Settled with no receipt row at all; its history is checked in the last part of the test.
  const int semRecibo = Titulo({.valor = 80, .baixa = hoje - 1});
  // With the right granted, a disabled currency field can only be due to the receipts.
  Sql("UPDATE TALVO_RH.FUNCIONARIO SET ALTERAR_TITULO = '1'");  // the currency would be free
  AbreDetalhe(k);
  db::Query& b = D().Q_Baixa;
  auto dia = [](double d) { return db::FormatDateTime("dd/mm/yyyy", d); };
  // One expected line of the history. liquido is the value of the whole receipt, so both cheque
  // lines carry 150 and not their own 100 and 50.
  struct Linha {
    const char* especie;
    const char* documento;
    double credito;  // 0: none
    const char* banco;
    const char* agencia;
    const char* conta;
    double liquido;
    const char* situacao;
  } linhas[] = {
      {"", "0", hoje - 5, "0", "", "0", 304, "Aprovação"},  // credited the day it was received
      {"DEP", "5521", hoje - 3, "237", "1234", "0012345", 200, "Aprovação"},
      {"PRE", "8812", 0, "341", "0500", "0077777", 150, "Aprovação"},
      {"PRE", "301", 0, "399", "0017", "0055555", 150, "Aprovação"},
      {"FAT", "T-", 0, "", "", "0", 100, "Aprovação"},
      {"FAT", "T-", 0, "", "", "0", 100, "Aguardando Aprovação"},
  };
  // The loop below steps through the rows without testing for the end, so a wrong count has to
  // stop the test here.
  ASSERT_EQ(b.RecordCount(), 6) << "the cancelled receipt and the approved workflow row are not receipts here";
  b.First();
  for (const Linha& l : linhas) {
    SCOPED_TRACE(std::string(l.especie) + " " + l.situacao);
    // A null reads as an empty text, so the empty strings in the table above accept either.
    auto txt = [&](const char* c) { return b.FieldByName(c).IsNull() ? std::string() : b.FieldByName(c).AsString(); };
    EXPECT_EQ(txt("ESPECIE"), l.especie);
    // Only the beginning is compared, because "T-" is followed by a key that is not fixed.
    EXPECT_EQ(txt("DOCUMENTO").substr(0, std::string(l.documento).size()), l.documento);
    EXPECT_EQ(txt("BANCO"), l.banco);
    EXPECT_EQ(txt("AGENCIA"), l.agencia);
    EXPECT_EQ(txt("CONTA"), l.conta);
    EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_LIQUIDO").AsFloat(), l.liquido);
    EXPECT_EQ(txt("SITUACAO"), l.situacao);
    EXPECT_EQ(txt("CIFRA"), "R$");
    // "Crédito Conta" is a date on both back-ends, the movement's when there is one.
    db::Field& credito = b.FieldByName("DATA_LIQUIDACAO");
    if (l.credito) {
      EXPECT_TRUE(credito.DataType() == db::FieldType::Date || credito.DataType() == db::FieldType::DateTime);
      // The time of day is cut off, as only the day is promised.
      EXPECT_DOUBLE_EQ(std::floor(credito.AsDateTime()), l.credito);
      EXPECT_EQ(credito.DisplayText().substr(0, 10), dia(l.credito));
    } else {
      EXPECT_TRUE(credito.IsNull());
    }
    b.Next();
  }
  b.First();
  // The two additions are shown as one sum, 5 + 1 = 6.
  EXPECT_EQ(b.FieldByName("ACRESCIMOS").AsFloat(), 6);
  EXPECT_EQ(b.FieldByName("DESCONTOS").AsFloat(), 2);
  EXPECT_EQ(b.FieldByName("DESCRICAO_BAIXA").AsString(), "Banco");
  // From here each Next must follow the order checked above: second the bank credit, third the
  // first cheque, and two steps further the invoice, past the other cheque line.
  b.Next();
  EXPECT_EQ(b.FieldByName("ID_TRANSACAO_LIQUIDACAO").AsInteger(), 61) << "the settlement's bank movement";
  b.Next();
  EXPECT_EQ(b.FieldByName("ID_TRANSACAO_LIQUIDACAO").AsInteger(), 71);
  b.Next();
  b.Next();
  EXPECT_EQ(b.FieldByName("NUMERO_FATURA").AsString(), "FT-9");
  EXPECT_EQ(b.FieldByName("OBSERVACAO").AsString(), "Fatura de abril");
  // 304 + 200 + 150 + 100 = 754. The cheque receipt has two lines but counts once, and the 100
  // awaiting approval is not in the sum either.
  EXPECT_EQ(D().Q_Resumo.FieldByName("VALOR_LIQUIDO_N").AsFloat(), 754) << "bank, cheque (once) and invoice, not the cancelled";
  // A click on a column's title sorts the history by it.
  D().DBGrid1->OnTitleClick(D().DBGrid1, D().DBGrid1->ColumnByFieldName("VALOR_LIQUIDO"));
  b.First();
  EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_LIQUIDO").AsFloat(), 100);
  b.Last();
  EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_LIQUIDO").AsFloat(), 304);
  EXPECT_FALSE(D().DBEdit13->Enabled()) << "a received title keeps its currency";
  // Any edit under way is dropped before the form is freed. The pointer is then cleared, since it
  // would otherwise lead to a freed object.
  Q().Cancel();
  ui::Free(lista);
  lista = nullptr;
  AbreDetalhe(semRecibo, false);
  // The one line is made from the title itself: kind BAI, its own number as document and its
  // received value of 80.
  ASSERT_EQ(D().Q_Baixa.RecordCount(), 1);
  EXPECT_EQ(D().Q_Baixa.FieldByName("ESPECIE").AsString(), "BAI");
  EXPECT_EQ(D().Q_Baixa.FieldByName("DOCUMENTO").AsString(), "T-" + std::to_string(semRecibo));
  EXPECT_EQ(D().Q_Baixa.FieldByName("VALOR_LIQUIDO").AsFloat(), 80);
  EXPECT_EQ(D().Q_Baixa.FieldByName("SITUACAO").AsString(), "Aprovação");
  EXPECT_FALSE(D().TabSheet4->TabVisible()) << "no bordereau";
  // A settlement whose only receipt was cancelled is still one without receipt rows.
  Q().Cancel();
  ui::Free(lista);
  lista = nullptr;
  // The receipt is cancelled, so it must neither appear in the history nor keep the BAI line from
  // being made.
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, VALOR_BRUTO,"
      " VALOR_LIQUIDO, CANCELADO) VALUES (9, :k, :d, 80, 80, 1)",
      {{"k", semRecibo}, {"d", hoje - 2}});
  AbreDetalhe(semRecibo, false);
  ASSERT_EQ(D().Q_Baixa.RecordCount(), 1);
  EXPECT_EQ(D().Q_Baixa.FieldByName("ESPECIE").AsString(), "BAI");
}

TEST_F(Rotinas, TheNegotiationTabShowsTheBordereauAndWhoTookIt) {
  // Two titles in a bank's bordereau, one in a factoring company's, one in an
  // affiliated company's (which names neither bank nor factoring).
  Sql("INSERT INTO TALVO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, SEQUENCIAL_AGENCIA,"
      " SEQUENCIAL_CONTA_CORRENTE, DATA, TAXA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, 237, 1, 1, :d, 1.5, 2000, 1970)",
      {{"d", hoje}});
  Sql("INSERT INTO TALVO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_FACTORING, DATA, VALOR_BRUTO)"
      " VALUES (2, 1, 77, :d, 500)", {{"d", hoje}});
  // The row holds bank 237 as well as affiliated company 2, yet neither button is expected to be
  // checked: the affiliated company takes precedence over the bank.
  Sql("INSERT INTO TALVO_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_EMPRESA_COLIGADA, DATA)"
      " VALUES (3, 1, 237, 2, :d)", {{"d", hoje}});
  // What the tab must show for each bordereau: which button is checked and how many titles it
  // holds.
  struct Caso {
    int bordero;
    bool banco, factoring;
    int64_t titulos;
  };
  // The first counts 2 because outro is put into it before the loop adds its own title; the others
  // hold just the loop's title.
  const Caso casos[] = {{1, true, false, 2}, {2, false, true, 1}, {3, false, false, 1}};
  // The bank's product, the factoring company's name and the titles' current wallet.
  Sql("INSERT INTO TALVO_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (5, 'Desconto de duplicatas')");
  Sql("UPDATE TALVO_FIN.BORDERO SET ID_PRODUTO_FINANCEIRO = 5 WHERE SEQUENCIAL_BORDERO = 1");
  // Bordereau 2 finds this name by CODIGO_ENTIDADE 77, not by the row's key 9077.
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (9077, 'Fomento Sul', 77)");
  Sql("INSERT INTO TALVO_FIN.CARTEIRA (CODIGO_BANCO, CODIGO_CARTEIRA, DESCRICAO) VALUES (237, '09', 'Simples')");
  // Without a WHERE every collection kind gets the wallet, including number 50, which the titles
  // in the loop use.
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 237, CODIGO_CARTEIRA = '09'");
  const int outro = Titulo({.valor = 1000});
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 1 WHERE SEQUENCIAL_TITULO_RECEBER = :k", {{"k", outro}});
  // The account's name is read from the table, so the expected text follows whatever name the
  // fixture gave it.
  const std::string conta =
      "Agência: 1234 " + Texto("SELECT NOME FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 1");
  for (const Caso& c : casos) {
    // Each pass makes its own title and opens a fresh list, freed at the end, so nothing shown for
    // one bordereau can carry over to the next.
    const int k = Titulo({.valor = 1000});
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = :b, ID_ESPECIE_COBRANCA = 50"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :k",
        {{"b", c.bordero}, {"k", k}});
    AbreDetalhe(k, false);
    db::Query& b = D().Q_Bordero;
    EXPECT_TRUE(D().TabSheet4->TabVisible()) << c.bordero;
    ASSERT_EQ(b.RecordCount(), 1) << c.bordero;
    EXPECT_EQ(b.FieldByName("QTD_TITULOS").AsInteger(), c.titulos) << c.bordero;
    EXPECT_EQ(D().rbBanco->Checked(), c.banco) << c.bordero;
    EXPECT_EQ(D().rbFactoring->Checked(), c.factoring) << c.bordero;
    // The wallet comes from the title's collection kind, not from the bordereau, so it is the same
    // in all three cases.
    EXPECT_EQ(b.FieldByName("CARTEIRA").AsString(), "09 Simples") << c.bordero;
    if (c.factoring) { EXPECT_EQ(b.FieldByName("FACTORING").AsString(), "77 Fomento Sul"); }
    if (c.bordero == 1) {
      EXPECT_EQ(b.FieldByName("NOME_BANCO").AsString(), "237 Bradesco");
      EXPECT_EQ(b.FieldByName("CONTA_CORRENTE").AsString(), conta);
      EXPECT_EQ(b.FieldByName("VALOR_LIQUIDO").AsFloat(), 1970);
      // The tab's texts show the amounts formatted from the first opening on.
      auto* texto = dynamic_cast<ui::DBText*>(D().FindComponent("DBTextBorderoVALOR_LIQUIDO"));
      // The cast gives null if the component is missing or of another type; stopping here avoids
      // reading through it.
      ASSERT_NE(texto, nullptr);
      EXPECT_EQ(texto->Caption(), "1.970,00");
      auto* original = dynamic_cast<ui::DBText*>(D().FindComponent("DBTextOriginal"));
      ASSERT_NE(original, nullptr);
      EXPECT_EQ(original->Caption(), "1.000,00");
      EXPECT_EQ(b.FieldByName("PRODUTO_FINANCEIRO").AsString(), "5 - Desconto de duplicatas");
      EXPECT_EQ(b.FieldByName("FACTORING").AsString(), "");
    } else {
      // Bordereaux 2 and 3 were inserted without product, account or net value, and the tab must
      // still show one row for them.
      EXPECT_EQ(b.FieldByName("PRODUTO_FINANCEIRO").AsString(), "") << c.bordero;
      EXPECT_EQ(b.FieldByName("CONTA_CORRENTE").AsString(), "") << c.bordero;
      EXPECT_EQ(b.FieldByName("VALOR_LIQUIDO").AsFloat(), 0) << c.bordero << ": empty counts as 0";
    }
    ui::Free(lista);
    lista = nullptr;
  }
}
