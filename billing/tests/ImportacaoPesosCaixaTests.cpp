// The weighing station's box files: how a line is cut and what it becomes,
// and the import of a load list's files: all or nothing, boxes already
// stored skipped, lines of another order refused; and the screen's button.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <fstream>

#include "billing/ImportacaoPesosCaixa.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/tests/FaturamentoTeste.h"

namespace fat {
namespace {

// A box line in the station's layout; 'data' YYYYMMDD, 'hora' HHMM.
std::string Linha(int pedido, const std::string& caixaA, const std::string& caixaB, const std::string& produto,
                  const std::string& peso, const std::string& embalagem = "000,500", int quantidade = 1,
                  const std::string& data = "20261215", const std::string& hora = "0830") {
  // The fields fill fixed columns: order 6, box 8 and 3, product 4, weight 8, packaging 7,
  // quantity 3, date 8 and time 4, with blanks between, 75 characters when each value fits. The
  // printf widths are minimums, so a longer value would push the later columns to the right.
  char buf[160];
  std::snprintf(buf, sizeof buf, "%06d %-8s %-3s%9s%-4s%6s%-8s %-7s %03d%4s%s %s", pedido, caixaA.c_str(),
                caixaB.c_str(), "", produto.c_str(), "", peso.c_str(), embalagem.c_str(), quantidade, "", data.c_str(),
                hora.c_str());
  return buf;
}

TEST(LinhaCaixa, CutsTheFieldsAndBuildsBoxAndLot) {
  const TCaixaPesada semNumero = LeLinhaCaixa(Linha(101, "00000000", "000", "0123", "0012,345"));
  // With zeros in both box fields the number is made up from 9, the product 0123 and 001234, the
  // first six of the weight's digits 0012345. That gives eleven digits, as many as the 8 + 3 of a
  // numbered box.
  EXPECT_EQ(semNumero.numeroCaixa, "90123001234");
  // The lot key joins the box number, nine zeros, the product, the weight's seven digits, a 0 and
  // the date as YYMMDD: 11 + 9 + 4 + 7 + 1 + 6 = 38 characters.
  EXPECT_EQ(semNumero.idLote, "90123001234" "000000000" "0123" "0012345" "0" "261215");
  EXPECT_DOUBLE_EQ(semNumero.peso, 12.345);
  EXPECT_DOUBLE_EQ(semNumero.pesoEmbalagem, 0.5);
  EXPECT_DOUBLE_EQ(semNumero.pedido, 101);
  // Date and time make one value counted in days: 08:30 is 8.5 hours, so its fraction is 8.5 / 24.
  EXPECT_DOUBLE_EQ(semNumero.dataProducao, db::EncodeDate(2026, 12, 15) + 8.5 / 24);

  const TCaixaPesada numerada = LeLinhaCaixa(Linha(7, "12345678", "901", "1001", "0025,000", "001,250", 12));
  EXPECT_EQ(numerada.numeroCaixa, "12345678901");
  EXPECT_EQ(numerada.idLote, "12345678901" "000000000" "1001" "0025000" "0" "261215");
  EXPECT_DOUBLE_EQ(numerada.quantidade, 12);
  EXPECT_DOUBLE_EQ(numerada.pesoEmbalagem, 1.25);
}

TEST(LinhaCaixa, RefusesWhatCannotBeRead) {
  struct Caso {
    const char* nome;
    std::string linha;
    // Only a piece of the message is compared, enough to tell which field was refused.
    const char* trecho;
  } casos[] = {
      {"a weight without its comma", Linha(101, "12345678", "901", "1001", "00125000"), "peso inválido"},
      {"a weight with a point", Linha(101, "12345678", "901", "1001", "0012.345"), "peso inválido"},
      {"a month 13", Linha(101, "12345678", "901", "1001", "0012,345", "000,500", 1, "20261315"), "data de produção"},
      {"letters in the day", Linha(101, "12345678", "901", "1001", "0012,345", "000,500", 1, "202612XX"), "dia"},
      {"a short line", "000101 12345678 901", "caracteres"},
      {"letters in the order", "ABC" + Linha(101, "12345678", "901", "1001", "0012,345").substr(3), "pedido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // An exception of another type is not caught here and fails the test, so a refusal has to
    // arrive as ELinhaCaixaInvalida.
    try {
      LeLinhaCaixa(c.linha);
      ADD_FAILURE() << "accepted";
    } catch (const ELinhaCaixaInvalida& e) {
      EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
    }
  }
}

TEST(LinhaCaixa, ReadsTheSameUnderACommaDecimalLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string antes = std::setlocale(LC_NUMERIC, nullptr);
  // Null when the machine does not have this locale; the reading is then checked under the locale
  // already in force.
  const char* alemao = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const TCaixaPesada c = LeLinhaCaixa(Linha(101, "12345678", "901", "1001", "0012,345"));
  EXPECT_DOUBLE_EQ(c.peso, 12.345);
  if (alemao) { EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), alemao); }  // untouched
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, antes.c_str());
}

// Load list 10 with orders 101 and 102, each with one item of product 1001;
// the files go into a folder of the test.
class ImportacaoPesos : public FaturamentoTeste {
protected:
  void SetUp() override {
    FaturamentoTeste::SetUp();
    ASSERT_TRUE(pasta.isValid());
    Parametros(1, db::Value(0));
    Cria({.seq = 10, .modalidade = db::Value(0)});
    Pedido(101, 10, "A");
    Pedido(102, 10, "A");
    // Product 2002 is in the catalogue but in neither order, so refusing it tests the order's
    // items and not an unknown code.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA) "
        "VALUES (2, '2002', 'Costela', 'P')");
  }
  // Opening truncates, so a second call for the same order replaces its file. Binary mode keeps
  // the CR LF as written, and the stream closes on return, before an import reads the file.
  void Arquivo(int pedido, const std::vector<std::string>& linhas) {
    std::ofstream o(ArquivoPesosPedido(pasta.path().toStdString(), pedido), std::ios::binary);
    for (const std::string& l : linhas) o << l << "\r\n";
  }
  // Runs the import for both orders, 101 first, stamped with noon of the test's day. The stages of
  // repeated runs pile up in etapas.
  TResultadoImportacaoPesos Importa() {
    return ImportaPesosCaixa(*session_, {101, 102}, pasta.path().toStdString(), hoje + 0.5,
                             [this](const std::string& e) { etapas.push_back(e); });
  }
  int Lotes() { return static_cast<int>(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE").AsInteger()); }
  // Order 101 gets two boxes, 20.5 + 19.25 = 39.75 net and 0.5 of packaging each; order 102 gets
  // one box of 30 with two units.
  void ArquivosBons() {
    Arquivo(101, {Linha(101, "00000001", "001", "1001", "0020,500", "000,500"),
                  Linha(101, "00000001", "002", "1001", "0019,250", "000,500")});
    Arquivo(102, {Linha(102, "00000002", "001", "1001", "0030,000", "001,000", 2)});
  }

  // Each test has its own folder, deleted with its content when the fixture is destroyed.
  QTemporaryDir pasta;
  std::vector<std::string> etapas;  // the stages the screen's status label shows
};

TEST_F(ImportacaoPesos, ImportsEveryBoxAndDerivesTheItems) {
  ArquivosBons();
  const TResultadoImportacaoPesos r = Importa();
  EXPECT_EQ(r.importadas, 3);
  EXPECT_EQ(r.ignoradas, 0);
  EXPECT_EQ(Lotes(), 3);
  EXPECT_EQ(Valor("SELECT NUMERO_CAIXA FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE PESO = 30").AsString(), "00000002001");
  // weight, units and gross weight of the item come from its lots
  EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 101").AsFloat(),
                   39.75);
  // Net 39.75 plus the packaging of two boxes, 0.5 + 0.5, gives 40.75.
  EXPECT_DOUBLE_EQ(
      Valor("SELECT QUANTIDADE_PESO_BRUTO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 101").AsFloat(), 40.75);
  EXPECT_DOUBLE_EQ(
      Valor("SELECT QUANTIDADE_EXPEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 102").AsFloat(), 2);
  // A minimum of 1 means that no item of either order was left unmarked.
  EXPECT_EQ(Valor("SELECT MIN(EXPEDIDO) FROM TALVO_VEN.ITEM_PEDIDO").AsInteger(), 1);
  EXPECT_EQ(etapas, std::vector<std::string>{"Atualizando dados nos pedidos..."});
}

TEST_F(ImportacaoPesos, ASecondRunSkipsTheStoredBoxes) {
  ArquivosBons();
  Importa();
  // File 102 now repeats its stored box and adds box 002. With the two boxes of order 101 that
  // makes three skipped and one imported, and the item's weight becomes 30 + 31 = 61.
  Arquivo(102, {Linha(102, "00000002", "001", "1001", "0030,000", "001,000", 2),
                Linha(102, "00000002", "002", "1001", "0031,000", "001,000", 2)});
  const TResultadoImportacaoPesos r = Importa();
  EXPECT_EQ(r.importadas, 1);
  EXPECT_EQ(r.ignoradas, 3);
  EXPECT_EQ(Lotes(), 4);
  EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 102").AsFloat(), 61);
}

TEST_F(ImportacaoPesos, AnyBadLineWritesNothingAndNamesFileAndLine) {
  struct Caso {
    const char* nome;
    std::vector<std::string> linhas102;
    std::string mensagem;
  } casos[] = {
      {"a weight without comma",
       {Linha(102, "00000002", "001", "1001", "0030,000"), Linha(102, "00000002", "002", "1001", "00310000")},
       "Arquivo 000102.EXP, linha 2: peso inválido: \"00310000\" (esperado 9999,999)"},
      {"a box of another order",
       {Linha(101, "00000002", "001", "1001", "0030,000")},
       "Arquivo 000102.EXP, linha 1: a caixa é do pedido 101, não do pedido do arquivo"},
      {"a product the order does not have",
       {Linha(102, "00000002", "001", "2002", "0030,000")},
       "Arquivo 000102.EXP, linha 1: o pedido não possui o produto 2002"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // File 101 stays good and comes first, so its boxes would remain in the table if the import
    // kept what it had read before the bad line. The second call then replaces the good file 102.
    ArquivosBons();
    Arquivo(102, c.linhas102);
    try {
      Importa();
      ADD_FAILURE() << "imported";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
    EXPECT_EQ(Lotes(), 0);
    // MAX ignores nulls, so a null result shows that no item in the table received a weight.
    EXPECT_TRUE(Valor("SELECT MAX(QUANTIDADE_PESO) FROM TALVO_VEN.ITEM_PEDIDO").IsNull());
    EXPECT_FALSE(session_->InTransaction());
  }
}

TEST_F(ImportacaoPesos, MissingFileWritesNothing) {
  // Order 101 has its file and 102 has none, so the import must fail without keeping the box it
  // could read.
  Arquivo(101, {Linha(101, "00000001", "001", "1001", "0020,500")});
  EXPECT_THROW(Importa(), std::runtime_error);
  EXPECT_EQ(Lotes(), 0);
}

TEST_F(ImportacaoPesos, ScreenButtonReportsMissingFileOrTheCounts) {
  // The screen takes its folder from this variable, which is removed at the end so that later
  // tests do not see it.
  qputenv("TALVO_PASTA_PESOS_CAIXA", pasta.path().toUtf8());
  Abre();
  F_Faturamento = f;
  MarcaSituacoes(true, true, true, true);
  f->b_executaClick(f);
  ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(10)));
  auto* d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
  d->MainTable = &f->Q_Romaneio;
  f->Q_Romaneio.Edit();
  d->Show();
  Arquivo(101, {Linha(101, "00000001", "001", "1001", "0020,500")});
  messages->ExpectShowMessage("Arquivo: (000102.EXP) para importação não Encontrado!!!");
  d->b_ImportaPesosClick(d);
  EXPECT_EQ(d->Label3->Caption(), "Erro na Busca de Arquivos...");
  EXPECT_EQ(Lotes(), 0);
  ArquivosBons();
  // Importing directly first leaves the button nothing new: it has to report 0 imported and 3
  // skipped.
  Importa();
  messages->ExpectDlg("Importação concluída: 0 caixa(s) importada(s). 3 caixa(s) já importada(s) anteriormente foram "
                      "ignoradas.",
                      ui::mtInformation, ui::mbOK);
  d->b_ImportaPesosClick(d);
  // The success also clears the error text that the first click left in the label.
  EXPECT_EQ(d->Label3->Caption(), "");
  ui::Free(d);
  F_Faturamento = nullptr;
  qunsetenv("TALVO_PASTA_PESOS_CAIXA");
}

}  // namespace
}  // namespace fat
