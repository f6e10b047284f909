// The host certificate screen's shared routines (the DIVERSOS decision, the
// batch write-back, the closing blocks) and the Ostreva certificate, on the
// screen as the host leaves it before a layout's export.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/LayoutsImpressao.h"
#include "platform/db/FormatFloat.h"
#include "platform/print/GoldenTest.h"
#include "printing/TelaCertificadoInspecao.h"
#include "printing/U_Impressao_Certificado_Sanitario_Ostreva.h"
#include "printing/U_Impressao_Certificado_Sanitario_Vessaro.h"
#include "printing/U_Impressao_Guia_Transito_Zembra.h"

namespace {

using F = TF_CertificadoInspecao;

struct Item {
  std::string descricao;
  double peso, quantidade;
  std::string consignatario = "ACOUGUE CENTRAL", destino = "SAO PAULO - SP";
  std::optional<std::string> observacao = std::nullopt;  // else the report's common one
};

// Fixture that drives the real screen object over a small database. The report rows come from a
// literal statement that Relatorio builds, while the batches, invoices, selection and parameters
// are real rows. A test can therefore shape the printed items freely and still check what a print
// writes back to the four entry batches.
class CertificadoInspecao : public ladofat::LadoFaturamentoTeste {
protected:
  // The rows form a small map that the expected values rest on. Order 10 owns batches 1 and 2
  // through product 1 and batch 3 through product 2; order 20 owns batch 4 through product 1. The
  // invoices differ from the boxes: order 10 is invoiced with edible product 1 and order 20 with
  // inedible product 2, which is what makes order 20 print the inedible forms.
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    RegistraLayoutCertificadoSanitarioOstreva();
    RegistraLayoutsCertificadoSanitarioCompleto();
    RegistraLayoutsGuiaTransitoZembra();
    // Two plants: company 1 (SIF 1234) sells, company 2 (SIF 5678) slaughtered some of the boxes.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (1, 'FRIGORIFICO OSTREVA', 'MS', 'CAMPO GRANDE', '1234')",
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CIDADE, SIF)"
             " VALUES (2, 'FRIGORIFICO DOIS', 'MS', 'DOURADOS', '5678')",
             "INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO) VALUES ('METODO_A')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA)"
             " VALUES (1, 0, 0)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (10, 1)",
             "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (20, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
             " VALUES (101, 10, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
             " VALUES (102, 10, 2)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
             " VALUES (201, 20, 1)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1001, 101)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1002, 102)",
             "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (2001, 201)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL)"
             " VALUES (1, '1010', 'PICANHA', 1)",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL)"
             " VALUES (2, '2020', 'SEBO', 0)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (500, 1, 10)",
             "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (600, 1, 20)",
             "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
             " VALUES (5001, 500, 1)",
             "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO)"
             " VALUES (6001, 600, 2)",
             // batch 2 is of the other plant: it never takes the document; each box's number ends
             // with its plant's company code, as the plants' label parameters number them
             "INSERT INTO TALVO_PCP.PARAMETRO_NUMERO_ETIQUETA (ID_PARAMETRO_NUMERO_ETIQUETA, CODIGO_EMPRESA) VALUES (1, 1)",
             "INSERT INTO TALVO_PCP.PARAMETRO_NUMERO_ETIQUETA (ID_PARAMETRO_NUMERO_ETIQUETA, CODIGO_EMPRESA) VALUES (2, 2)",
             "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, NUMERO_CAIXA)"
             " VALUES (1, 1001, '1234', '100001')",
             "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, NUMERO_CAIXA)"
             " VALUES (2, 1001, '5678', '100002')",
             "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, NUMERO_CAIXA)"
             " VALUES (3, 1002, '1234', '100101')",
             "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, NUMERO_CAIXA)"
             " VALUES (4, 2001, '1234', '100201')",
         })
      Sql(s);
    // Order 10 alone is the starting selection. Tests that need another one call Seleciona again,
    // which replaces it.
    Seleciona({10});
    tela = std::make_unique<F>(nullptr, &module_.Database1);
    // A fixed clock keeps printed dates stable, so the golden pages do not change from day to day.
    tela->Hoje = [] { return db::EncodeDate(2025, 3, 14); };
    tela->Q_Empresa.SQL().SetText(
        "SELECT 'CAMPO GRANDE - MS' CIDADE, 'FRIGORIFICO OSTREVA' NOME_EMPRESA FROM DUAL");
    tela->Q_Empresa.Open();
    // The company parameter has to be set before Open. The query then stays open with the values
    // of that moment, so a test that changes PARAMETROS must close and open it again.
    tela->Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    tela->Q_Verifica_Imprime_Dados.Open();
    // The number that a print writes on the batches: Lotes shows it as "C4711" after a certificate
    // and "G4711" after a guide.
    tela->NumeroDocumento = 4711;
    tela->QtdePedidos = 1;
  }
  // The screen goes first, because it was built on the fixture's database connection.
  void TearDown() override {
    tela.reset();
    LadoFaturamentoTeste::TearDown();
  }

  // Replaces the selection instead of adding to it: the rows of key 0 are deleted before the new
  // orders go in. An empty list leaves nothing selected.
  void Seleciona(const std::vector<int>& pedidos) {
    Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0");
    for (int p : pedidos) Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :p)", {{"p", p}});
  }
  // Changes the configuration row that SetUp inserted. With no such row the UPDATE would touch
  // nothing and the method would stay as it was.
  void Metodo(const char* metodo) {
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", metodo}});
  }

  // Q_Relatorio as the host opens it: one row per item, in the given order,
  // with the columns the closing blocks read.
  void Relatorio(const std::vector<Item>& itens, const std::string& observacao = "") {
    // Builds one SELECT per item joined by UNION ALL. ORDEM carries the item's position, since a
    // UNION ALL promises no order by itself; the ORDER BY at the end is what puts the rows in the
    // order of the list.
    std::ostringstream sql;
    sql << "SELECT * FROM (";
    int i = 0;
    for (const Item& it : itens) {
      if (i) sql << " UNION ALL ";
      // QString::number writes a decimal point whatever the locale, so 1000.5 becomes 1000.500 and
      // stays one SQL number. A decimal comma would split it into two columns.
      sql << "SELECT " << i << " ORDEM, '" << it.descricao << "' DESCRICAO, " << QString::number(it.peso, 'f', 3).toStdString()
          << " PESO, " << QString::number(it.quantidade, 'f', 2).toStdString() << " QUANTIDADE, 'CX' NATUREZA_VOLUME, '"
          << it.consignatario << "' CONSIGNATARIO, '" << it.destino << "' DESTINO,"
          << " '101 a 103' NOTAS, 'CAMPO GRANDE - MS' PONTO_EMBARQUE, 'FRIGORIFICO OSTREVA' REMETENTE,"
          << " 'FRIGORIFICO OSTREVA' EMBARCADOR, 'OSTREVA' MARCA, '' ESTABELECIMENTO_ORIGEM, '1234' SIF,"
          << " 'Rodoviario -  PLACA: ABC1234' MEIO_TRANSPORTE, 'L-998877' NUMERO_LACRE, '06:30' HORA_LACRE,"
          << " '" << it.observacao.value_or(observacao) << "' OBSERVACAO_CERTIFICADO, 'CAMPO GRANDE' CIDADE,"
          << " 'ABC1234/XYZ9876' PLACAS, 'ABC1234' PLACA_VEICULO, 1 CODIGO_EMPRESA,"
          << " TO_DATE('10/03/2025', 'DD/MM/YYYY') DATA_EMISSAO, " << pedido << " SEQUENCIAL_PEDIDO,"
          << " 1 SEQUENCIAL_PRODUTO FROM DUAL";
      ++i;
    }
    // An empty list would leave the brackets without a statement. This SELECT offers the same
    // columns and no rows, so code that looks up a field by name still finds it.
    if (itens.empty())
      sql << "SELECT 0 ORDEM, 'X' DESCRICAO, 0 PESO, 0 QUANTIDADE, 'CX' NATUREZA_VOLUME, 'A' CONSIGNATARIO,"
             " 'B' DESTINO, '' NOTAS, '' PONTO_EMBARQUE, '' REMETENTE, '' EMBARCADOR, '' MARCA,"
             " '' ESTABELECIMENTO_ORIGEM, '' SIF, '' MEIO_TRANSPORTE, '' NUMERO_LACRE, '' HORA_LACRE,"
             " '' OBSERVACAO_CERTIFICADO, '' CIDADE, '' PLACAS, '' PLACA_VEICULO, 1 CODIGO_EMPRESA,"
             " TO_DATE('10/03/2025', 'DD/MM/YYYY') DATA_EMISSAO,"
             " 0 SEQUENCIAL_PEDIDO, 0 SEQUENCIAL_PRODUTO FROM DUAL WHERE 1 = 0";
    sql << ") R ORDER BY ORDEM";
    // Closing before the new text lets a test call Relatorio several times on one screen, each
    // call replacing the rows of the one before.
    tela->Q_Relatorio.Close();
    tela->Q_Relatorio.SQL().SetText(sql.str());
    tela->Q_Relatorio.Open();
  }

  // Weights and quantities grow with the item's number, so a sum tells which items went into it.
  // Items 1 to 3 give 1000.5 x 6 = 6003 kg and 10 x 6 = 60 packages; item 11 alone gives 110
  // packages.
  static std::vector<Item> Itens(int n) {
    std::vector<Item> v;
    for (int i = 1; i <= n; ++i) v.push_back({"PRODUTO " + std::to_string(i), 1000.5 * i, 10.0 * i});
    return v;
  }

  // Runs fn with the screen's printer job open, as the host does, and gives the job back.
  print::Trabalho NoTrabalho(const std::function<void()>& fn) {
    // The capture has to exist before the job opens, or there would be nothing to collect it. An
    // exception thrown by fn passes straight to the test and skips both Fechar and the check for
    // exactly one job; the tests of failing prints count on that.
    print::Captura cap;
    tela->RDprint1.Abrir();
    fn();
    tela->RDprint1.Fechar();
    EXPECT_EQ(cap.Trabalhos().size(), 1u);
    // The job is returned by value, because the capture ends with this call. When nothing was
    // captured an empty job goes back, and the failed expectation above reports it.
    return cap.Trabalhos().empty() ? print::Trabalho{} : cap.Trabalhos()[0];
  }
  print::Trabalho Ostreva() { return Layout("ImprimeCertificadoSanitarioOstreva"); }
  // Through the registered routine, as orderpatch's export hands the screen's variable over.
  print::Trabalho Layout(const std::string& rotina) {
    // The routines named here print on the screen's own page settings. Every other one, the
    // Vessaro family's guides included, gets the long page. The settings are made on the screen's
    // printer and are not put back here, so they still hold for a later print of the same test.
    if (rotina != "ImprimeCertificadoSanitarioOstreva" && rotina != "ImprimeGuiaTransitoZembra" &&
        rotina != "ImprimeGuiaTransitoOstreva" && rotina != "ImprimeGuiaTransitoQuarne") {
      // The full certificates' forms: the host opens their job on a long page.
      tela->RDprint1.TamanhoQteLinhas = 57;
      // 160 differs from the 155 columns that Belqui sets for itself. That lets a test tell
      // whether the layout got as far as setting its page.
      tela->RDprint1.TamanhoQteColunas = 160;
      tela->RDprint1.TamanhoQteLPP = print::TamanhoLPP::Oito;
      tela->RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S20cpp;
    }
    return NoTrabalho([&] {
      // The export takes the address of a variable that holds the screen, not the screen itself,
      // so a pointer to this local goes through the untyped argument.
      F* variavel = tela.get();
      // The kind follows from the routine's name: those that begin with "ImprimeGuia" go as
      // transit guides, the rest as sanitary certificates. A new layout with another prefix for a
      // guide would go out as a certificate.
      ImprimeLayout(rotina,
                    rotina.rfind("ImprimeGuia", 0) == 0 ? TipoImpressao::GuiaTransito
                                                        : TipoImpressao::CertificadoSanitario,
                    &variavel);
    });
  }


  // Gives a batch's mark as a short text: "-" while its type is null, else the type followed by
  // the number. The number is cut to an integer first, since std::to_string of a floating value
  // would give "4711.000000".
  std::string Lote(int id) {
    const db::Value t = Valor("SELECT TIPO_DOCUMENTO FROM TALVO_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " +
                              std::to_string(id));
    const db::Value n = Valor("SELECT NUMERO_DOCUMENTO FROM TALVO_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " +
                              std::to_string(id));
    return t.IsNull() ? "-" : t.AsString() + std::to_string(static_cast<int>(db::Value(n).AsFloat()));
  }
  // The four marks in order of batch id. "C4711 - C4711 -" means that batches 1 and 3 carry
  // certificate 4711 and that 2 and 4 are untouched.
  std::string Lotes() { return Lote(1) + " " + Lote(2) + " " + Lote(3) + " " + Lote(4); }

  // Pages and lines count from one, and a page that was not printed throws. The columns that tests
  // take from the text with mid or find count from zero, so mid(102) starts at column 103.
  static std::string Linha(const print::Trabalho& t, int pagina, int linha) {
    return t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha);
  }

  std::unique_ptr<F> tela;
  // Read while Relatorio builds its statement, so set it before that call; a later change does not
  // reach the rows already open.
  int pedido = 10;  // the report's order: 10 has edible products, 20 inedible ones
};

// The current row's texts are compared with the reference, and only a difference in both makes
// DIVERSOS. Under METODO_C more than one order is needed too. The last case starts with the
// decision marked as taken and ImprimeDiversos false: although everything differs, it stays false.
TEST_F(CertificadoInspecao, VerificaDiversosDecidesOnceFromTheFirstCallWhenConsigneeAndDestinationBothDiffer) {
  const struct {
    const char* caso;
    const char* metodo;
    int pedidos;
    const char *consignatario, *destino;  // of the report's current row
    bool checou;
    bool diversos;
  } casos[] = {
      {"METODO_C, two orders, both differ", "METODO_C", 2, "MERCADO B", "RIO - RJ", false, true},
      {"METODO_C, one order", "METODO_C", 1, "MERCADO B", "RIO - RJ", false, false},
      {"METODO_C, only the consignee differs", "METODO_C", 2, "MERCADO B", "SAO PAULO - SP", false, false},
      {"METODO_C, only the destination differs", "METODO_C", 3, "ACOUGUE CENTRAL", "RIO - RJ", false, false},
      {"METODO_A compares the host's reference texts", "METODO_A", 2, "MERCADO B", "RIO - RJ", false, true},
      {"already decided: kept", "METODO_C", 2, "MERCADO B", "RIO - RJ", true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Metodo(c.metodo);
    Relatorio({{"PICANHA", 1, 1}, {"FIGADO", 2, 2, c.consignatario, c.destino}});
    // The comparison is made on the current row, so the cursor moves to the second one, which
    // carries the case's texts.
    tela->Q_Relatorio.Next();
    tela->QtdePedidos = c.pedidos;
    tela->ChecouDiversos = c.checou;
    tela->ImprimeDiversos = false;
    // Under METODO_C the layout's first-row texts become the reference; else the host's stand.
    tela->Consignatario_Primeiro = "ACOUGUE CENTRAL";
    tela->Destino_Primeiro = "SAO PAULO - SP";
    // "outro" must be replaced by the first-row texts under METODO_C. If it stayed, the case where
    // only the consignee differs would find both texts different and wrongly come out as DIVERSOS.
    tela->Consignatario_Ini = std::string(c.metodo) == "METODO_C" ? "outro" : "ACOUGUE CENTRAL";
    tela->Destino_Ini = std::string(c.metodo) == "METODO_C" ? "outro" : "SAO PAULO - SP";
    F::VerificaDiversos(*tela);
    EXPECT_EQ(tela->ImprimeDiversos, c.diversos);
    EXPECT_TRUE(tela->ChecouDiversos);
    // The closing texts are taken from the current row in every case, including the one where the
    // decision was already made.
    EXPECT_EQ(tela->Consignatario_Fim, c.consignatario);
    EXPECT_EQ(tela->Destino_Fim, c.destino);
    // This also runs for the case already decided: under METODO_C the reference is renewed on each
    // call, and only the decision itself is kept.
    if (std::string(c.metodo) == "METODO_C") { EXPECT_EQ(tela->Consignatario_Ini, "ACOUGUE CENTRAL"); }
  }
}

// The order of precedence is a typed consignee, then DIVERSOS when the decision says so, then the
// reference text. The report row says DIVERSOS throughout, yet the third call prints "ACOUGUE
// CENTRAL", which shows that the block takes the reference and not the row.
TEST_F(CertificadoInspecao, TheClosingBlockPrintsATypedConsigneeOverDiversosAndAReportDiversosAsItIs) {
  Relatorio({{"PICANHA", 1, 1, "DIVERSOS", "DIVERSOS"}});
  const auto consignatario = [&](const std::string& digitado, bool diversos, const std::string& ini) {
    tela->edit_consignatario->SetText(digitado);
    tela->ImprimeDiversos = diversos;
    tela->Consignatario_Ini = ini;
    const print::Trabalho t = NoTrabalho([&] { F::ImprimeTotaisCertificadoSanitario(*tela); });
    return QString::fromStdString(Linha(t, 1, 27)).mid(102).trimmed().toStdString();
  };
  EXPECT_EQ(consignatario("MERCADO B", true, "ACOUGUE CENTRAL"), "MERCADO B");
  EXPECT_EQ(consignatario("", true, "ACOUGUE CENTRAL"), "DIVERSOS");
  EXPECT_EQ(consignatario("", false, "ACOUGUE CENTRAL"), "ACOUGUE CENTRAL");
  // The report's own "DIVERSOS" (several clients of one product) passes as the reference.
  EXPECT_EQ(consignatario("", false, "DIVERSOS"), "DIVERSOS");
}

// Batch 2 stays unmarked in every case because its SIF 5678 is not that of company 1, which owns
// the orders. The Item form goes by the order and product passed to it and not by the selection:
// order 10 with product 2 reaches batch 3 only, although both orders are selected. Radio 0 writes
// "G"; 1 and 2 both write "C".
TEST_F(CertificadoInspecao, GravaDocumentoLotesMarksOnlyTheOrderCompanysOwnBatchesOfTheChosenOrdersAndOverwrites) {
  const struct {
    const char* caso;
    std::vector<int> selecao;
    F::LotesDocumento forma;
    int pedido, produto;
    int radio;
    const char* lotes;
  } casos[] = {
      {"selection of order 10, certificate", {10}, F::LotesDocumento::Selecao, 0, 0, 1, "C4711 - C4711 -"},
      {"selection of both orders, guide", {10, 20}, F::LotesDocumento::Selecao, 0, 0, 0, "G4711 - G4711 G4711"},
      {"one order's product, additional certificate", {10, 20}, F::LotesDocumento::Item, 10, 2, 2, "- - C4711 -"},
      {"an order without batches of its SIF", {30}, F::LotesDocumento::Selecao, 0, 0, 1, "- - - -"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Clearing the marks keeps one case's result from passing for the next one's.
    Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
    Seleciona(c.selecao);
    tela->DezeziRadioGroup1->SetItemIndex(c.radio);
    F::GravaDocumentoLotes(*tela, c.forma, c.pedido, c.produto);
    EXPECT_EQ(Lotes(), c.lotes);
  }
  // A second print overwrites the first one's type and number.
  Seleciona({10});
  // Batches 1 and 3 first become C4711. The guide with number 4712 must then replace both the
  // letter and the number, so a batch carries the last document printed for it.
  tela->DezeziRadioGroup1->SetItemIndex(1);
  F::GravaDocumentoLotes(*tela, F::LotesDocumento::Selecao);
  tela->DezeziRadioGroup1->SetItemIndex(0);
  tela->NumeroDocumento = 4712;
  F::GravaDocumentoLotes(*tela, F::LotesDocumento::Selecao);
  EXPECT_EQ(Lotes(), "G4712 - G4712 -");
}

// The SIF list of the selection: each box's plant by the end of its number, the production
// line's factory code before the label parameters' company code; a box of no known plant gives
// none; an item without boxes gives its order company's.
TEST_F(CertificadoInspecao, TheSifListTakesEachBoxsPlantFromTheEndOfItsNumber) {
  // F02 is the factory code of a production line of company 2. Box number AB9F02 therefore leads
  // to SIF 5678, while 777001 matches no line yet and goes by the label code of company 1 to SIF
  // 1234. 123999 fits neither.
  Sql("INSERT INTO TALVO_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, DESCRICAO, CODIGO_EMPRESA, CODIGO_FABRICA)"
      " VALUES (1, 'Desossa', 2, 'F02')");
  Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET NUMERO_CAIXA = CASE ID_LOTE_ENTRADA WHEN 1 THEN '777001' WHEN 2 THEN 'AB9F02'"
      " WHEN 3 THEN '123999' ELSE '55F02' END");
  // The box's own SIF is not what the list shows.
  Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET CODIGO_SIF = '9999' WHERE ID_LOTE_ENTRADA = 3");
  // Order 30 belongs to company 2 and has an item but no boxes, which brings in the fallback to
  // the order company's SIF.
  Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (30, 2)");
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (301, 30, 1)");
  // The query is closed and opened on each call, so the list reflects rows changed since the last
  // one. The SIFs are joined by blanks in the order the statement gives them.
  const auto lista = [this] {
    std::string s;
    tela->Q_SIF.Close();
    tela->Q_SIF.Open();
    for (tela->Q_SIF.First(); !tela->Q_SIF.Eof(); tela->Q_SIF.Next())
      s += (s.empty() ? "" : " ") + tela->Q_SIF.FieldByName("SIF").AsString();
    return s;
  };
  Seleciona({10});
  EXPECT_EQ(lista(), "1234 5678") << "box 1 by company 1's labels, box 2 by line F02 of company 2, box 3 by none";
  Seleciona({30});
  EXPECT_EQ(lista(), "5678") << "no boxes: the order company's";
  // Now 001 is also a factory code, of company 2. Box 777001 moves from SIF 1234 to 5678, the SIF
  // box AB9F02 already gives, and the list shrinks to a single entry because equal SIFs appear
  // once.
  Sql("INSERT INTO TALVO_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, DESCRICAO, CODIGO_EMPRESA, CODIGO_FABRICA)"
      " VALUES (2, 'Abate', 2, '001')");
  Seleciona({10});
  EXPECT_EQ(lista(), "5678") << "a line's factory code wins over the labels' company code";
}

// Each SIF prints as a comma and four digits, five characters in all, and Col shifts by five to
// place the next one. Whatever prints after the list uses the same offset, so a Col left at 15
// would push the rest of the block to the right.
TEST_F(CertificadoInspecao, TheSifListMovesColFiveAPerNumberAndGivesItBackAlsoWhenTheListFails) {
  Metodo("METODO_C");
  Relatorio({{"PICANHA", 1, 1}});
  tela->Q_SIF.SQL().SetText(
      "SELECT SIF FROM (SELECT '1234' SIF FROM DUAL UNION ALL SELECT '5678' FROM DUAL UNION ALL"
      " SELECT '9012' FROM DUAL) S ORDER BY SIF");
  tela->Col = 0;
  print::Trabalho t = NoTrabalho([&] { F::ImprimeTotaisGuiaTransitoZembra(*tela); });
  // Three entries of five characters make the 15 read here, starting at column 52.
  EXPECT_EQ(QString::fromStdString(Linha(t, 1, 26)).mid(51, 15).toStdString(), ",1234,5678,9012");
  EXPECT_EQ(tela->Col, 0);
  // With the host's offset the list starts that much further on, and the offset stays.
  tela->Col = 3;
  t = NoTrabalho([&] { F::ImprimeTotaisGuiaTransitoZembra(*tela); });
  EXPECT_EQ(QString::fromStdString(Linha(t, 1, 26)).mid(54, 15).toStdString(), ",1234,5678,9012");
  EXPECT_EQ(tela->Col, 3);
  // A list that cannot be read leaves the offset as it was for the blocks after it.
  tela->Q_SIF.SQL().SetText("SELECT SIF FROM TALVO_PCP.TABELA_QUE_NAO_EXISTE");
  tela->Col = 0;
  // Opening the list on a table that does not exist throws in the middle of the block. The offset
  // must be restored on that way out as well, and the exception must still reach the caller.
  EXPECT_ANY_THROW(NoTrabalho([&] { F::ImprimeTotaisCertificadoSanitario(*tela); }));
  EXPECT_EQ(tela->Col, 0);
}

// Zero copies is the dividing case: the guide prints "00", while the certificate leaves its line
// empty. A single digit is padded, so 3 prints as "03".
TEST_F(CertificadoInspecao, GuideBlocksPrintCopiesAlwaysTheCertificateOnlyAboveZeroAndTheYearInTwoDigits) {
  Relatorio({{"PICANHA", 1, 1}});
  tela->Q_SIF.SQL().SetText("SELECT '1234' SIF FROM DUAL");
  tela->edVias->SetValue(0);
  print::Trabalho t = NoTrabalho([&] { F::ImprimeTotaisGuiaTransito(*tela); });
  EXPECT_EQ(QString::fromStdString(Linha(t, 1, 33)).mid(70).toStdString(), "00");
  t = NoTrabalho([&] { F::ImprimeTotaisCertificadoSanitario(*tela); });
  EXPECT_EQ(Linha(t, 1, 31), "");
  tela->edVias->SetValue(3);
  t = NoTrabalho([&] { F::ImprimeTotaisCertificadoSanitario(*tela); });
  EXPECT_EQ(QString::fromStdString(Linha(t, 1, 31)).mid(86).toStdString(), "03");
  // 2007 is the case that matters for the year: its last two digits make the number 7, which must
  // come out as "07" and not as "7".
  for (const auto& [ano, texto] : {std::pair{2025, "25"}, std::pair{2007, "07"}}) {
    SCOPED_TRACE(ano);
    // The year is copied under its own name in the capture because C++17 does not let a lambda
    // capture a structured binding directly.
    tela->Hoje = [ano = ano] { return db::EncodeDate(ano, 7, 9); };
    t = NoTrabalho([&] { F::ImprimeTotaisGuiaTransito(*tela); });
    EXPECT_EQ(QString::fromStdString(Linha(t, 1, 36)).mid(133).toStdString(), texto);
    t = NoTrabalho([&] { F::ImprimeTotaisGuiaTransitoQuarne(*tela); });
    EXPECT_EQ(QString::fromStdString(Linha(t, 1, 40)).mid(142).toStdString(), texto);
  }
}

// The screen's totals and the page totals get clearly different values, 12345.678 and 321 against
// 500.5 and 5, so each golden page shows which pair its block printed under the configured method.
TEST_F(CertificadoInspecao, ClosingBlocksGolden) {
  tela->Q_SIF.SQL().SetText("SELECT SIF FROM (SELECT '1234' SIF FROM DUAL UNION ALL SELECT '5678' FROM DUAL) S");
  tela->edVias->SetValue(2);
  // 30 December 1899 is the customary zero date for a value that holds only a time of day, so
  // 07:45 is all this sets.
  tela->DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 7, 45}));
  tela->Total_Peso = 12345.678;
  tela->Total_Quantidade = 321;
  tela->Consignatario_Ini = "ACOUGUE CENTRAL";
  const struct {
    const char* metodo;
    // The blocks are static functions that take the screen as argument, so a plain function
    // pointer is enough to list them.
    void (*bloco)(F&);
    const char* golden;
  } casos[] = {
      {"METODO_A", &F::ImprimeTotaisCertificadoSanitario, "certificado-totais-sanitario.txt"},
      {"METODO_C", &F::ImprimeTotaisCertificadoSanitario, "certificado-totais-sanitario-metodo-c.txt"},
      {"METODO_A", &F::ImprimeTotaisGuiaTransitoZembra, "certificado-totais-guia-zembra.txt"},
      {"METODO_C", &F::ImprimeTotaisGuiaTransitoZembra, "certificado-totais-guia-zembra-metodo-c.txt"},
      {"METODO_A", &F::ImprimeTotaisGuiaTransitoOstreva, "certificado-totais-guia-ostreva.txt"},
      {"METODO_C", &F::ImprimeTotaisGuiaTransitoOstreva, "certificado-totais-guia-ostreva-metodo-c.txt"},
      {"METODO_A", &F::ImprimeTotaisGuiaTransito, "certificado-totais-guia.txt"},
      {"METODO_A", &F::ImprimeTotaisGuiaTransitoQuarne, "certificado-totais-guia-quarne.txt"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    Metodo(c.metodo);
    // A hundred letters A followed by a hundred B make it visible in the golden text where the
    // observation is cut and where it goes on.
    Relatorio({{"PICANHA", 1, 1}}, std::string(100, 'A') + std::string(100, 'B'));
    // Set again for each case, so every block starts from the same page totals whatever the one
    // before left in them.
    tela->Total_Pagina_Peso = 500.5;
    tela->Total_Pagina_Qtde = 5;
    const print::Trabalho t = NoTrabalho([&] { c.bloco(*tela); });
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, std::string("printing/tests/fixtures/") + c.golden));
  }
}

TEST_F(CertificadoInspecao, OstrevaPrintsTenItemsAPageAndFinishesWithTheLastPagesTotals) {
  Relatorio(Itens(10));
  print::Trabalho t = Ostreva();
  ASSERT_EQ(t.paginas.size(), 1u);
  EXPECT_NE(Linha(t, 1, 21).find("PRODUTO 10"), std::string::npos);
  EXPECT_NE(Linha(t, 1, 21).find("FINALIZADO"), std::string::npos);
  EXPECT_EQ(Linha(t, 1, 22), "");  // no asterisks after a full page without observation
  EXPECT_EQ(Lotes(), "C4711 - C4711 -");
  // The page total stays on the screen after the print: 10 + 20 + ... + 100 = 550 packages. After
  // the two-page print it is 110, because the total starts again with each page.
  EXPECT_DOUBLE_EQ(tela->Total_Pagina_Qtde, 550);

  // The first print left the DIVERSOS decision marked as taken. Clearing the mark lets the second
  // report decide for itself.
  tela->ChecouDiversos = false;
  Relatorio(Itens(11));
  t = Ostreva();
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_NE(Linha(t, 1, 21).find("CONTINUA..."), std::string::npos);
  EXPECT_NE(Linha(t, 2, 12).find("PRODUTO 11"), std::string::npos);
  EXPECT_NE(Linha(t, 2, 12).find("FINALIZADO"), std::string::npos);
  EXPECT_EQ(QString::fromStdString(Linha(t, 2, 13)).trimmed().toStdString(), std::string(89, '*'));
  // The second page's block carries its own item only.
  EXPECT_DOUBLE_EQ(tela->Total_Pagina_Qtde, 110);
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "printing/tests/fixtures/certificado-ostreva.txt"));
}

TEST_F(CertificadoInspecao, OstrevaPrintsEveryCharacterOfTheObservation126ALine) {
  const struct {
    int tamanho;
    int itens;
    std::vector<std::pair<int, int>> linhas;  // (page, line) of each observation line
  } casos[] = {
      {1, 1, {{1, 14}}},
      {200, 1, {{1, 14}, {1, 15}}},
      {253, 1, {{1, 14}, {1, 15}, {1, 16}}},
      {400, 1, {{1, 14}, {1, 15}, {1, 16}, {1, 17}}},
      // after a full page the observation starts a page of its own, without asterisks
      {200, 10, {{2, 12}, {2, 13}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamanho);
    std::string obs;
    for (int i = 0; i < c.tamanho; ++i) obs += static_cast<char>('a' + i % 26);
    // The text goes into the memo and the report's own observation column stays empty, so what is
    // read back can only come from the memo.
    tela->Memo1->SetText(obs);
    Relatorio(Itens(c.itens));
    const print::Trabalho t = Ostreva();
    std::string impresso;
    for (const auto& [pagina, linha] : c.linhas)
      impresso += QString::fromStdString(Linha(t, pagina, linha)).trimmed().toStdString();
    // The text has no blanks, so trimming each line loses nothing. A lost, doubled or swapped
    // character makes the joined lines differ.
    EXPECT_EQ(impresso, obs);
    const auto& [p, l] = c.linhas.back();
    EXPECT_EQ(Linha(t, p, l + 1), "");
  }
}

TEST_F(CertificadoInspecao, OstrevaWithoutRowsWritesNothingAndStartsTheObservationAtItsFirstLine) {
  Relatorio({});
  tela->Memo1->SetText("CARGA\r\nRESFRIADA");
  const print::Trabalho t = Ostreva();
  EXPECT_EQ(QString::fromStdString(Linha(t, 1, 12)).trimmed().toStdString(), "CARGA RESFRIADA");
  EXPECT_EQ(Lotes(), "- - - -");
}

TEST_F(CertificadoInspecao, OstrevaUnderMetodoCShiftsItsColumnsTenLeft) {
  Relatorio(Itens(1));
  const std::string a = Linha(Ostreva(), 1, 12);
  Metodo("METODO_C");
  const std::string c = Linha(Ostreva(), 1, 12);
  EXPECT_EQ(a.find("PRODUTO 1"), 19u);
  EXPECT_EQ(c.find("PRODUTO 1"), 9u);
}

// --- the full certificates -------------------------------------------------

std::string Obs(int n) {
  // The alphabet repeats without blanks, so pieces can be trimmed and joined again without loss.
  // No piece of it can start with "PRODUTO" or "xxxx", the two marks by which Area tells items and
  // fillers from observation.
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}
std::string Aparado(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Which lines of a page hold what: I item, O observation, X filler, . nothing.
std::string Area(const print::Trabalho& t, int pagina, int de, int ate) {
  // Both ends of the line range are included. "O" is what remains when a line is neither blank,
  // nor an item, nor a filler, so any other text inside the area shows up as an observation too.
  std::string r;
  for (int l = de; l <= ate; ++l) {
    const std::string s = Aparado(t.paginas.at(static_cast<size_t>(pagina - 1)).Texto(l));
    r += s.empty() ? '.' : s.rfind("PRODUTO", 0) == 0 ? 'I' : s.rfind("xxxx", 0) == 0 ? 'X' : 'O';
  }
  return r;
}

// The area has 18 lines, 16 to 33, and 200 characters take two of them. Page one holds 16 items
// above the observation; page two holds the other 2, 14 filler rows and the observation again in
// full.
TEST_F(CertificadoInspecao, VessaroEdibleReservesTheObservationAtTheFootOfTheFirstAndTheLastPage) {
  Relatorio(Itens(18), Obs(200));
  const print::Trabalho t = Layout("ImprimeCertificadoSanitarioVessaro");
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Area(t, 1, 16, 33), std::string(16, 'I') + "OO");
  EXPECT_EQ(Area(t, 2, 16, 33), "II" + std::string(14, 'X') + "OO");
  EXPECT_EQ(Aparado(Linha(t, 2, 32)) + Aparado(Linha(t, 2, 33)), Obs(200));
  // Each page's block carries its own items: 16 on the first, 2 on the second.
  EXPECT_NE(Linha(t, 1, 35).find("136.068,000"), std::string::npos) << Linha(t, 1, 35);
  EXPECT_NE(Linha(t, 2, 35).find("35.017,500"), std::string::npos) << Linha(t, 2, 35);
  // Every row's batches carry the certificate.
  EXPECT_EQ(Lote(1), "C4711");
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "printing/tests/fixtures/certificado-vessaro.txt"));
}

TEST_F(CertificadoInspecao, TheLastPagesObservationIsSizedFromTheTextItPrintsAndRunsOnUntilEveryCharacterPrinted) {
  // A short observation on the first row, three lines' worth on the last.
  std::vector<Item> itens = Itens(3);
  // If the space were measured from the first row's short text, a single line would be kept free
  // and most of the 300 characters would have no room. Three lines must be reserved, which leaves
  // 18 - 3 - 3 = 12 fillers.
  itens.front().observacao = "CURTA";
  itens.back().observacao = Obs(300);
  Relatorio(itens);
  print::Trabalho t = Layout("ImprimeCertificadoSanitarioVessaro");
  ASSERT_EQ(t.paginas.size(), 1u);
  EXPECT_EQ(Area(t, 1, 16, 33), "III" + std::string(12, 'X') + "OOO");
  EXPECT_EQ(Aparado(Linha(t, 1, 31)) + Aparado(Linha(t, 1, 32)) + Aparado(Linha(t, 1, 33)), Obs(300));

  // Longer than the item area (Talpeda's 12 lines): it continues on further pages and the print ends.
  Relatorio(Itens(2), Obs(2000));
  // The joined pieces must equal the text exactly once. An observation this long continues on the
  // second page from where the first one stopped and is not repeated there.
  t = Layout("ImprimeCertificadoSanitarioVessaroTalpeda");
  std::string impresso;
  for (size_t p = 1; p <= t.paginas.size(); ++p)
    for (int l = 17; l <= 28; ++l) {
      const std::string s = Aparado(Linha(t, static_cast<int>(p), l));
      if (!s.empty() && s.rfind("PRODUTO", 0) != 0 && s.rfind("xxxx", 0) != 0) impresso += s;
    }
  EXPECT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(impresso, Obs(2000));
}

// Order 10 selects the edible form and order 20 the inedible one, and the item count is chosen
// around the page's capacity. Inedible Vessaro has 14 lines, so 15 items leave one for page two;
// Belqui has 11, so 12 do the same. Ternilo's 14 inedible items fill the page exactly and leave no
// filler. VessaroQuarne keeps 18 lines for its inedible form.
TEST_F(CertificadoInspecao, FullCertificatesOfTheFamilyKeepTheirFormsRows) {
  const struct {
    const char* rotina;
    int pedido;
    int itens;
    size_t paginas;
    int pagina, de, ate;
    std::string area;
  } casos[] = {
      {"ImprimeCertificadoSanitarioVessaro", 10, 5, 1, 1, 16, 33, "IIIII" + std::string(13, 'X')},
      {"ImprimeCertificadoSanitarioVessaro", 20, 15, 2, 2, 19, 32, "I" + std::string(13, 'X')},
      {"ImprimeCertificadoSanitarioVessaroQuarne", 20, 3, 1, 1, 16, 33, "III" + std::string(15, 'X')},
      {"ImprimeCertificadoSanitarioTernilo", 10, 17, 2, 2, 18, 33, "I" + std::string(15, 'X')},
      {"ImprimeCertificadoSanitarioTernilo", 20, 14, 1, 1, 18, 31, std::string(14, 'I')},
      {"ImprimeCertificadoSanitarioBelqui", 20, 12, 2, 2, 24, 34, "I" + std::string(10, 'X')},
      {"ImprimeCertificadoSanitarioVessaroMorvilo", 10, 1, 1, 1, 20, 35, "I" + std::string(15, 'X')},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.rotina) + " " + std::to_string(c.pedido) + " " + std::to_string(c.itens));
    // The order must be in place before Relatorio, which writes it into every row.
    pedido = c.pedido;
    Relatorio(Itens(c.itens));
    const print::Trabalho t = Layout(c.rotina);
    ASSERT_EQ(t.paginas.size(), c.paginas);
    EXPECT_EQ(Area(t, c.pagina, c.de, c.ate), c.area);
  }
  // Ternilo prints four columns further right.
  pedido = 10;
  Relatorio(Itens(1));
  EXPECT_EQ(Linha(Layout("ImprimeCertificadoSanitarioTernilo"), 1, 18).find("PRODUTO 1"), 11u);
}

// Morvilo's consignee field takes 36 characters, so 40 typed ones lose the last four. The seal
// time has a printed substitute when empty, and a time typed as hours and minutes prints with its
// seconds.
TEST_F(CertificadoInspecao, MorviloSealTimeBelquiPageAndTerniloShipperFollowTheirForms) {
  Relatorio(Itens(1));
  // Morvilo: no seal time prints "XXXXXX", a typed consignee is cut at 36 characters.
  tela->edit_consignatario->SetText(std::string(40, 'C'));
  print::Trabalho t = Layout("ImprimeCertificadoSanitarioVessaroMorvilo");
  EXPECT_EQ(QString::fromStdString(Linha(t, 1, 48)).mid(48, 6).toStdString(), "XXXXXX");
  EXPECT_EQ(Aparado(QString::fromStdString(Linha(t, 1, 42)).mid(111).toStdString()), std::string(36, 'C'));
  tela->DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 7, 45}));
  t = Layout("ImprimeCertificadoSanitarioVessaroMorvilo");
  EXPECT_EQ(QString::fromStdString(Linha(t, 1, 48)).mid(48, 8).toStdString(), "07:45:00");
  tela->edit_consignatario->SetText("");

  // Belqui sets its page on the open job before its first text.
  t = Layout("ImprimeCertificadoSanitarioBelqui");
  // Only the 155 columns can tell the layout's page from the one Layout prepared with 160; the
  // lines, spacing and font are the same in both.
  EXPECT_EQ(t.geometria.linhas, 57);
  EXPECT_EQ(t.geometria.colunas, 155);
  EXPECT_EQ(t.geometria.lpp, print::TamanhoLPP::Oito);
  EXPECT_EQ(t.geometria.padrao, print::FonteTamanho::S20cpp);
  EXPECT_NE(Linha(t, 1, 40).find("FRIGORIFICO BELQUI LTDA"), std::string::npos);

  // Ternilo's inedible form names company 2's shipper whatever was typed.
  pedido = 20;
  Relatorio(Itens(1));
  // The fixture writes company 1 into every row, so the company is changed in the statement's own
  // text and the query opened again. The leading blank in the pattern ties the replacement to that
  // one literal.
  tela->Q_Relatorio.Close();
  std::string sql = tela->Q_Relatorio.SQL().Text();
  tela->Q_Relatorio.SQL().SetText(QString::fromStdString(sql).replace(" 1 CODIGO_EMPRESA", " 2 CODIGO_EMPRESA").toStdString());
  tela->Q_Relatorio.Open();
  tela->edit_embarcador->SetText("OUTRO EMBARCADOR");
  t = Layout("ImprimeCertificadoSanitarioTernilo");
  EXPECT_NE(Linha(t, 1, 40).find("FRIGORIFICO BRISQUETA S/A"), std::string::npos) << Linha(t, 1, 40);
}

// The report itself has two rows, but order 30 has no invoice in the database. The refusal
// therefore comes from the invoiced products and not from an empty report.
TEST_F(CertificadoInspecao, AFullCertificateWithoutInvoicedProductsSaysSoAndPrintsAndWritesNothing) {
  pedido = 30;
  Relatorio(Itens(2));
  // The expected message is registered before the print, because the dialog comes up while the
  // layout is still running.
  messages->ExpectDlg("Não há produtos para imprimir!", ui::mtError, ui::mbOK);
  print::Trabalho t;
  EXPECT_THROW(t = Layout("ImprimeCertificadoSanitarioBelqui"), ui::EAbort);
  messages->VerifyDone();
  // Still the 160 columns from Layout: the print stopped before Belqui put its own 155 in place.
  EXPECT_EQ(tela->RDprint1.TamanhoQteColunas, 160);
  EXPECT_EQ(Lotes(), "- - - -");
}

TEST_F(CertificadoInspecao, FullCertificatesGolden) {
  tela->edVias->SetValue(2);
  tela->edGrau1->SetText("-18");
  // The typed date, 12 March, differs from the fixed clock's 14 March and the invoice's 10 March,
  // so the golden pages show which of the three was printed.
  tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 3, 12));
  const struct {
    const char* rotina;
    int pedido;
    const char* golden;
  } casos[] = {
      {"ImprimeCertificadoSanitarioVessaroTalpeda", 10, "certificado-vessaro-talpeda.txt"},
      {"ImprimeCertificadoSanitarioVessaroMorvilo", 20, "certificado-vessaro-morvilo.txt"},
      {"ImprimeCertificadoSanitarioVessaroQuarne", 10, "certificado-vessaro-quarne.txt"},
      {"ImprimeCertificadoSanitarioTernilo", 10, "certificado-ternilo.txt"},
      {"ImprimeCertificadoSanitarioBelqui", 10, "certificado-belqui.txt"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    pedido = c.pedido;
    Relatorio(Itens(3), "CARGA RESFRIADA A 0 GRAUS");
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(Layout(c.rotina), std::string("printing/tests/fixtures/") + c.golden));
  }
}

// --- transit guides of the same frame ----------------------------------------

TEST_F(CertificadoInspecao, VessaroGuideMarksTheFirstRowsBatchesOnceAndPlacesTheObservationAtTheFoot) {
  // The radio group, not the routine called, decides the letter written on the batches, so a guide
  // test sets it to 0 to get "G".
  tela->DezeziRadioGroup1->SetItemIndex(0);
  Relatorio(Itens(18), Obs(200));
  const print::Trabalho t = Layout("ImprimeGuiaTransitoVessaro");
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Area(t, 1, 17, 34), std::string(16, 'I') + "OO");
  EXPECT_EQ(Area(t, 2, 17, 34), "II" + std::string(14, 'X') + "OO");
  // Order 10's product 1 only: its own plant's batch, as a guide.
  EXPECT_EQ(Lotes(), "G4711 - - -");
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "printing/tests/fixtures/guia-vessaro.txt"));
}

// Each certificate's batch write-back carries its program marker (the Quarne one in its UPDATE
// too); the Vessaro guide's none, the VessaroQuarne guide's its own in both, as its variant query.
TEST_F(CertificadoInspecao, TheBatchWriteBackCarriesTheLayoutsProgramMarker) {
  const struct {
    const char* rotina;
    const char* selecao;
    const char* update;
  } casos[] = {
      {"ImprimeCertificadoSanitarioVessaro", "SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA", "UPDATE TALVO_PCP.LOTE_ENTRADA"},
      {"ImprimeCertificadoSanitarioVessaroMorvilo", "SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA",
       "UPDATE TALVO_PCP.LOTE_ENTRADA"},
      {"ImprimeCertificadoSanitarioVessaroQuarne", "SELECT /*PRG# 8274*/ LE.ID_LOTE_ENTRADA",
       "UPDATE /*PRG# 8274*/ TALVO_PCP.LOTE_ENTRADA"},
      {"ImprimeCertificadoSanitarioTernilo", "SELECT /*PRG# 8159*/ LE.ID_LOTE_ENTRADA", "UPDATE TALVO_PCP.LOTE_ENTRADA"},
      {"ImprimeCertificadoSanitarioBelqui", "SELECT /*PRG# 8165*/ LE.ID_LOTE_ENTRADA", "UPDATE TALVO_PCP.LOTE_ENTRADA"},
      {"ImprimeGuiaTransitoVessaro", "SELECT LE.ID_LOTE_ENTRADA", "UPDATE TALVO_PCP.LOTE_ENTRADA"},
      {"ImprimeGuiaTransitoVessaroQuarne", "SELECT /*PRG# 8273*/ LE.ID_LOTE_ENTRADA",
       "UPDATE /*PRG# 8273*/ TALVO_PCP.LOTE_ENTRADA"},
  };
  // One list collects the batch updates and the other the edibility query, each recognised by a
  // piece of text that stays whole whether or not a marker is present. A marker stands right after
  // UPDATE or SELECT, so the filters look further on in the statement.
  std::vector<std::string> escritas, variantes;
  session_->Trace = [&](std::string_view sql) {
    if (sql.find("LOTE_ENTRADA SET TIPO_DOCUMENTO") != std::string_view::npos) escritas.emplace_back(sql);
    if (sql.find("NVL(PROD.COMESTIVEL, 0) COMESTIVEL") != std::string_view::npos) variantes.emplace_back(sql);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    escritas.clear();
    variantes.clear();
    // The short observation and three rows are enough to make each routine run through its
    // edibility query and its write-back; the printed page is not looked at here.
    Relatorio(Itens(3), Obs(10));
    Layout(c.rotina);
    ASSERT_FALSE(escritas.empty());
    ASSERT_FALSE(variantes.empty());
    const bool quarne = std::string(c.rotina) == "ImprimeGuiaTransitoVessaroQuarne";
    // rfind with start position 0 tests only the beginning of the text. Among these routines only
    // the VessaroQuarne guide marks its edibility query; the VessaroQuarne certificate marks its
    // write-back alone.
    EXPECT_EQ(variantes[0].rfind(quarne ? "SELECT /*PRG# 8273*/ DISTINCT" : "SELECT DISTINCT", 0), 0u) << variantes[0];
    for (const std::string& e : escritas) {
      EXPECT_EQ(e.rfind(std::string(c.update) + " SET", 0), 0u) << e;
      // The batches to update come from a SELECT inside the UPDATE, so its marker is searched for
      // anywhere in the statement, while the UPDATE's own is checked at the start.
      EXPECT_NE(e.find(c.selecao), std::string::npos) << e;
    }
  }
  // The trace function refers to the local lists, so it is removed before they go out of scope.
  session_->Trace = nullptr;
}

// 132 characters are one more than a line holds, so a second line carries a single letter. In the
// 14-line area that leaves room for 12 items on page one; page two takes the other 2, 10 fillers
// and the same two observation lines.
TEST_F(CertificadoInspecao, FenzolaGuideHasThe49LinesItsDateNeedsAndObservationLinesOf131) {
  tela->DezeziRadioGroup1->SetItemIndex(0);
  Relatorio(Itens(14), Obs(132));
  const print::Trabalho t = Layout("ImprimeGuiaTransitoFenzola");
  EXPECT_EQ(t.geometria.linhas, 49);
  EXPECT_EQ(t.geometria.colunas, 136);
  EXPECT_EQ(t.geometria.lpp, print::TamanhoLPP::Oito);
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_EQ(Area(t, 1, 17, 30), std::string(12, 'I') + "OO");
  EXPECT_EQ(Area(t, 2, 17, 30), "II" + std::string(10, 'X') + "OO");
  EXPECT_EQ(Aparado(Linha(t, 2, 29)), Obs(131));
  EXPECT_EQ(Aparado(Linha(t, 2, 30)), Obs(132).substr(131));
  // Without a date on the screen: the first row's invoice date, on the page's last line.
  EXPECT_NE(Linha(t, 1, 49).find("2025"), std::string::npos) << Linha(t, 1, 49);
  // Day 10 is the invoice's. The fixed clock stands at day 14, so printing today's date would not
  // pass.
  EXPECT_NE(Linha(t, 1, 49).find("10"), std::string::npos);
}

TEST_F(CertificadoInspecao, GuidesOfTheFamilyGolden) {
  tela->DezeziRadioGroup1->SetItemIndex(0);
  tela->edVias->SetValue(1);
  tela->edit_data_emissao->SetDate(db::EncodeDate(2025, 3, 12));
  // The flag is changed in the table first. The query opened in SetUp still holds the old value,
  // which is why it is closed and opened again before any layout reads it.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1");
  tela->Q_Verifica_Imprime_Dados.Close();
  tela->Q_Verifica_Imprime_Dados.Open();
  const struct {
    const char* rotina;
    int pedido;
    const char* golden;
  } casos[] = {
      {"ImprimeGuiaTransitoVessaroTalpeda", 10, "guia-vessaro-talpeda.txt"},
      {"ImprimeGuiaTransitoVessaroQuarne", 20, "guia-vessaro-quarne.txt"},
      {"ImprimeGuiaTransitoFenzola", 10, "guia-fenzola.txt"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    pedido = c.pedido;
    Relatorio(Itens(3), "CARGA RESFRIADA");
    EXPECT_TRUE(print::TrabalhoCoincideComGolden(Layout(c.rotina), std::string("printing/tests/fixtures/") + c.golden));
  }
}

// --- guides on the screen's closing blocks -----------------------------------

TEST_F(CertificadoInspecao, ZembraGuideBreaksAfterTwelveItemsAndPrintsTheMemoUnderObs) {
  Metodo("METODO_C");
  tela->DezeziRadioGroup1->SetItemIndex(0);
  tela->QtdePedidos = 2;
  tela->Q_SIF.SQL().SetText("SELECT SIF FROM (SELECT '1234' SIF FROM DUAL UNION ALL SELECT '5678' FROM DUAL) S");
  Seleciona({10, 20});
  tela->Memo1->SetText("MANTER REFRIGERADO\nNAO EMPILHAR");
  // All rows name order 10, yet batch 4 of order 20 ends up marked as well: this guide writes by
  // the selection and not by the rows it prints.
  Relatorio(Itens(13));
  const print::Trabalho t = Layout("ImprimeGuiaTransitoZembra");
  ASSERT_EQ(t.paginas.size(), 2u);
  EXPECT_NE(Linha(t, 1, 22).find("PRODUTO 12"), std::string::npos);
  EXPECT_NE(Linha(t, 2, 11).find("PRODUTO 13"), std::string::npos);
  EXPECT_EQ(Aparado(Linha(t, 2, 12)), std::string(73, '*'));
  EXPECT_EQ(Aparado(Linha(t, 2, 13)), "OBS : MANTER REFRIGERADO");
  EXPECT_EQ(Aparado(Linha(t, 2, 14)), "NAO EMPILHAR");
  // Under METODO_C the block prints each sheet's own totals, fed by the layout.
  EXPECT_DOUBLE_EQ(tela->Total_Peso, 13006.5);
  // Every listed order's own batches carry the guide.
  EXPECT_EQ(Lotes(), "G4711 - G4711 G4711");
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "printing/tests/fixtures/guia-zembra.txt"));
}

TEST_F(CertificadoInspecao, OstrevaGuideOnTheSharedBlockWhenTheCompanyPrintsItsDataWithoutFreight) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 1, SOMA_FRETE_NOTA = 0");
  tela->Q_Verifica_Imprime_Dados.Close();
  tela->Q_Verifica_Imprime_Dados.Open();
  tela->Q_SIF.SQL().SetText("SELECT '1234' SIF FROM DUAL");
  tela->edit_consignatario->SetText("MERCADO B");
  Relatorio(Itens(9));
  const print::Trabalho t = Layout("ImprimeGuiaTransitoOstreva");
  ASSERT_EQ(t.paginas.size(), 1u);
  EXPECT_NE(Linha(t, 1, 21).find("PRODUTO 9"), std::string::npos);
  EXPECT_NE(Linha(t, 1, 26).find("OSTREVA"), std::string::npos);  // the shared block's fixed brand line
  EXPECT_NE(Linha(t, 1, 26).find("MERCADO B"), std::string::npos);
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "printing/tests/fixtures/guia-ostreva.txt"));
}

// The blanks around the first memo line are dropped in print, and the order's observation is
// joined to the last memo line after one blank. The memo itself must keep its text, blanks
// included; with the observation added to it, a second print would show it twice.
TEST_F(CertificadoInspecao, QuarneGuidePrintsTheOrdersObservationWithTheMemoAndLeavesTheMemoAsTyped) {
  tela->Q_SIF.SQL().SetText("SELECT '1234' SIF FROM DUAL");
  const std::string memo = "  MANTER REFRIGERADO  \nNAO EMPILHAR";
  tela->Memo1->SetText(memo);
  Relatorio(Itens(3), "LOTE EXPORTACAO");
  const print::Trabalho t = Layout("ImprimeGuiaTransitoQuarne");
  ASSERT_EQ(t.paginas.size(), 1u);
  EXPECT_NE(Linha(t, 1, 17).find("PRODUTO 3"), std::string::npos);
  EXPECT_EQ(Aparado(Linha(t, 1, 18)), std::string(73, '*'));
  EXPECT_EQ(Aparado(Linha(t, 1, 19)), "OBS : MANTER REFRIGERADO");
  EXPECT_EQ(Aparado(Linha(t, 1, 20)), "NAO EMPILHAR LOTE EXPORTACAO");
  EXPECT_EQ(tela->Memo1->Text(), memo);
  EXPECT_TRUE(print::TrabalhoCoincideComGolden(t, "printing/tests/fixtures/guia-quarne.txt"));
}

// Fills a few fields before showing the screen, so the picture shows it with data in place.
TEST_F(CertificadoInspecao, ScreenReviewPicture) {
  tela->resize(900, 520);
  tela->edit_notas->SetText("101 a 103");
  tela->edVias->SetValue(2);
  tela->DezeziDateTimeEdit3->SetTime(db::EncodeDateTime({1899, 12, 30, 6, 30}));
  tela->Memo1->SetText("MANTER REFRIGERADO");
  tela->show();
  EXPECT_FALSE(Foto(tela.get(), "TF_CertificadoInspecao").empty());
}

// Product 1 is on both invoices: 100.5 + 50 = 150.5 kg and 4 + 2 = 6 packages, and since the
// invoices have different clients its consignee becomes DIVERSOS. Product 2 is only on invoice
// 1600 and keeps that client. The invoice range covers the whole selection, so both rows show
// "1500 a 1600".
TEST_F(CertificadoInspecao, TheScreensReportStatementListsTheSelectedOrdersInvoicedProducts) {
  for (const char* c : {
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES (100, 'ACOUGUE CENTRAL',"
           " 'SAO PAULO', 'SP')",
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES (200, 'MERCADO B', 'RIO',"
           " 'RJ')",
           "UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA + 1000,"
           " CODIGO_CLIENTE = 100, DATA_EMISSAO = TO_DATE('10/03/2025', 'DD/MM/YYYY')",
           "UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 200 WHERE SEQUENCIAL_NOTA_SAIDA = 600",
           "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 4, PESO = 100.5",
           "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
           " QUANTIDADE, PESO) VALUES (6002, 600, 1, 2, 50)",
       })
    Sql(c);
  Seleciona({10, 20});
  tela->Q_Relatorio.SQL().SetText(F::kSqlRelatorio);
  tela->Q_Relatorio.Open();
  std::string linhas;
  for (tela->Q_Relatorio.First(); !tela->Q_Relatorio.Eof(); tela->Q_Relatorio.Next()) {
    db::Query& r = tela->Q_Relatorio;
    linhas += r.FieldByName("DESCRICAO").AsString() + " " + QString::number(r.FieldByName("PESO").AsFloat()).toStdString() +
              " " + QString::number(r.FieldByName("QUANTIDADE").AsFloat()).toStdString() + " " +
              r.FieldByName("NOTAS").AsString() + " " + r.FieldByName("CONSIGNATARIO").AsString() + " | ";
  }
  EXPECT_EQ(linhas, "PICANHA 150.5 6 1500 a 1600 DIVERSOS | SEBO 100.5 4 1500 a 1600 MERCADO B | ");
}

// Outside METODO_C the closing blocks print the totals the screen set: the
// sums of the selected items, left on the report's first row.
TEST_F(CertificadoInspecao, TheScreenTotalsTheSelectedItemsAndOstrevasClosingBlockPrintsThem) {
  Relatorio(Itens(3));
  // Starting from the last row shows that the totals do not depend on where the cursor stands: all
  // three items count, and the report is left on its first row, ready to print.
  tela->Q_Relatorio.Last();
  F::TotalizaSelecao(*tela);
  EXPECT_DOUBLE_EQ(tela->Total_Quantidade, 60);
  EXPECT_DOUBLE_EQ(tela->Total_Peso, 6003);
  EXPECT_EQ(tela->Q_Relatorio.FieldByName("DESCRICAO").AsString(), "PRODUTO 1");
  const print::Trabalho t = Ostreva();
  const std::string pagina = print::TextoGolden(t);
  for (const std::string& total : {db::FormatFloat(",0.000", 6003), db::FormatFloat(",0.00", 60)})
    EXPECT_NE(pagina.find(total), std::string::npos) << total << "\n" << pagina;
  // An empty selection totals nothing.
  Relatorio({});
  F::TotalizaSelecao(*tela);
  EXPECT_DOUBLE_EQ(tela->Total_Quantidade, 0);
  EXPECT_DOUBLE_EQ(tela->Total_Peso, 0);
}

// The Zembra statement: one row per order, product and plant of the boxes
// (each box's entry batch, else the order company's SIF), the boxes' sums, the
// invoice items for an order without boxes; products its invoices do not carry
// stay out.
TEST_F(CertificadoInspecao, TheZembraStatementGivesARowPerOrderProductAndPlantOfTheBoxes) {
  // Box 1001 has entry batches of both plants but counts once, under 1234, with its 20.5 kg; box
  // 1003 forms the 5678 row by itself. Order 20 shows its box's 40.25 kg and not the invoice's 50.
  // Order 10's box of product 2 is missing because its invoice lacks that product, and order 30,
  // without boxes, takes 3 packages and 60 kg from its invoice.
  for (const char* c : {
           "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES (100, 'ACOUGUE CENTRAL',"
           " 'SAO PAULO', 'SP')",
           "UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA + 1000,"
           " CODIGO_CLIENTE = 100, DATA_EMISSAO = TO_DATE('10/03/2025', 'DD/MM/YYYY')",
           "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
           " QUANTIDADE, PESO) VALUES (6002, 600, 1, 2, 50)",
           "UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET QUANTIDADE = 1, PESO = 20.5 WHERE ID_ITEM_PEDIDO_LOTE = 1001",
           "UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET QUANTIDADE = 1, PESO = 30 WHERE ID_ITEM_PEDIDO_LOTE = 1002",
           "UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET QUANTIDADE = 2, PESO = 40.25 WHERE ID_ITEM_PEDIDO_LOTE = 2001",
           // a box of order 10's picanha slaughtered at the other plant
           "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO)"
           " VALUES (1003, 101, 3, 61.5)",
           "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (5, 1003, '5678')",
           // order 30 has no boxes: its invoice items count
           "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (30, 1)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO,"
           " NOTA_SAIDA, CODIGO_CLIENTE) VALUES (700, 1, 30, 'G', 1700, 100)",
           "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
           " QUANTIDADE, PESO) VALUES (7001, 700, 2, 3, 60)",
       })
    Sql(c);
  Seleciona({10, 20, 30});
  tela->Q_Relatorio.SQL().SetText(F::kSqlRelatorioZembra);
  tela->Q_Relatorio.Open();
  std::string linhas;
  for (tela->Q_Relatorio.First(); !tela->Q_Relatorio.Eof(); tela->Q_Relatorio.Next()) {
    db::Query& r = tela->Q_Relatorio;
    linhas += r.FieldByName("DESCRICAO").AsString() + " " + r.FieldByName("SEQUENCIAL_PEDIDO").AsString() + " " +
              r.FieldByName("SIF").AsString() + " " + QString::number(r.FieldByName("QUANTIDADE").AsFloat()).toStdString() +
              " " + QString::number(r.FieldByName("PESO").AsFloat()).toStdString() + " " +
              r.FieldByName("NOTAS").AsString() + " " + r.FieldByName("CONSIGNATARIO").AsString() + " | ";
  }
  // The invoice range runs over all three orders, 1500 to 1700, and is the same on each row, while
  // the SIF, quantity and weight belong to the row's own order, product and plant.
  EXPECT_EQ(linhas,
            "PICANHA 10 1234 1 20.5 1500 a 1700 ACOUGUE CENTRAL | PICANHA 10 5678 3 61.5 1500 a 1700 ACOUGUE CENTRAL | "
            "PICANHA 20 1234 2 40.25 1500 a 1700 ACOUGUE CENTRAL | SEBO 30 1234 3 60 1500 a 1700 ACOUGUE CENTRAL | ");
}

}  // namespace
