// What billing writes into an outgoing invoice's NF-e: the ICMS and CFOP of
// each item put to the note's parties, and the header its document text sends
// (nature of operation, recipient, freight, issue time, totals as the items'
// sums), on whichever database the tests run.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "database/Schema.h"
#include "database/packages/Faturamento.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

using database::packages::AplicaOperacaoIcms;
using database::packages::RegraIcms;

// Each row is one call of AplicaOperacaoIcms, with no database involved. The row gives the rule as
// it stands (situation, CFOP, rate), the two states and the company's tax regime, then what must
// come back. Take 000/5101 at 17 from MS to SP under regime 3: the states differ, so the first
// CFOP digit goes from 5 to 6, the rate becomes 12 and the situation stays 000.
TEST(OperacaoIcms, CfopFamilyRateAndSituationFollowTheParties) {
  // The rows below are filled in by position, so a field added or moved here shifts the meaning of
  // every row. Several neighbours share a type, and the compiler would not notice a swap.
  struct Caso {
    // The first digit of the situation is the origin of the goods and outlives a change of the
    // other two: 200 sent abroad comes back as 241, not 041. In the simple national rows the whole
    // code is replaced, 000 becoming 102.
    const char *cst, *cfop;
    double aliquota;
    // An empty state on either side counts as the same state. The rows MS to "" and "" to SC both
    // expect destination 1 and a CFOP of the 5 family.
    const char *origem, *destino;
    int regime;
    // This is an expected result although it stands among the inputs: 1 for the same state, 2 for
    // another state, 3 for abroad (EX).
    int idDest;
    const char *cstEsperado, *cfopEsperado;
    // The interstate rate depends on direction and origin. SP to MS or ES gives 7, SP to RJ and MS
    // to SP give 12, and goods with origin digit 1 give 4 from MS to SP. A row already at rate 0
    // stays at 0.
    double aliquotaEsperada;
  } const casos[] = {
      // same state: the row as it stands, a family given in another digit put back to 5
      {"000", "5101", 12, "MS", "MS", 3, 1, "000", "5101", 12},
      {"000", "6101", 17, "MS", "MS", 3, 1, "000", "5101", 17},
      {"020", "5102", 17, "MS", "", 3, 1, "020", "5102", 17},
      {"000", "5101", 12, "", "SC", 3, 1, "000", "5101", 12},
      // another state: 6xxx, the interstate rate
      {"000", "5101", 17, "MS", "SP", 3, 2, "000", "6101", 12},
      {"000", "5101", 18, "SP", "MS", 3, 2, "000", "6101", 7},
      {"000", "5101", 18, "SP", "ES", 3, 2, "000", "6101", 7},
      {"000", "5101", 18, "SP", "RJ", 3, 2, "000", "6101", 12},
      {"100", "5102", 17, "MS", "SP", 3, 2, "100", "6102", 4},
      {"040", "5101", 0, "MS", "SP", 3, 2, "040", "6101", 0},
      // abroad: 7xxx, immune
      {"000", "5101", 12, "MS", "EX", 3, 3, "041", "7101", 0},
      {"200", "6101", 12, "MS", "EX", 3, 3, "241", "7101", 0},
      // an entry family keeps its group: 1/2/3
      {"000", "1201", 12, "MS", "SP", 3, 2, "000", "2201", 12},
      // simple national: the CSOSN, nothing highlighted
      {"000", "5101", 12, "MS", "MS", 1, 1, "102", "5101", 0},
      {"000", "5101", 12, "MS", "SP", 1, 2, "102", "6101", 0},
      {"041", "5101", 0, "MS", "MS", 1, 1, "400", "5101", 0},
      {"040", "5101", 0, "MS", "MS", 1, 1, "400", "5101", 0},
      {"040", "5101", 12, "MS", "SP", 1, 2, "400", "6101", 0},
      {"050", "5101", 0, "MS", "MS", 1, 1, "400", "5101", 0},
      {"060", "5101", 0, "MS", "MS", 1, 1, "102", "5101", 0},
      {"000", "5101", 12, "MS", "EX", 1, 3, "300", "7101", 0},
  };
  for (const Caso& k : casos) {
    // The rows have no name, so the trace spells out the inputs to tell which one failed.
    SCOPED_TRACE(std::string(k.cst) + " " + k.cfop + " " + k.origem + "->" + k.destino + " regime " +
                 std::to_string(k.regime));
    // A new rule for each row keeps one row's values out of the next. Fields not set here keep
    // whatever RegraIcms gives them by default.
    RegraIcms r;
    r.cst = k.cst;
    r.cfop = k.cfop;
    r.aliquota = db::Value(k.aliquota);
    const auto op = AplicaOperacaoIcms(r, k.origem, k.destino, k.regime);
    EXPECT_EQ(op.destino, k.idDest);
    EXPECT_EQ(op.cst, k.cstEsperado);
    EXPECT_EQ(op.cfop, k.cfopEsperado);
    // The rate travels as a db::Value on both sides and is compared as a floating-point number, so
    // 12 and 12.0 count as the same.
    EXPECT_DOUBLE_EQ(op.aliquota.AsFloat(), k.aliquotaEsperada);
  }
}

// A load list of company 1 (Campo Grande, MS) with a carrier and three orders:
// a client in MS, one in SP and one abroad.
class NfeDoFaturamento : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so a test can update these rows freely before it bills.
  // Several tests rely on exact values from here: the state MS, the last note number 700, the
  // group 10 ICMS row and the load list numbers.
  void SetUp() override {
    c_ = database::NewTestDatabase();
    // The statements run in the order listed. Adjacent string literals join into one, so the comma
    // after each closing parenthesis is what ends a statement; leaving one out would send two
    // INSERTs as a single text.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CIDADE, REGIME_TRIBUTARIO) "
             "VALUES (1, 'Frigorifico Serra Azul Ltda', '11222333000181', 'MS', 'Campo Grande', 3)",
             "INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF, FUSO_HORARIO) VALUES "
             "('MS', 'Mato Grosso do Sul', 1, '-04:00'), ('SP', 'São Paulo', 2, '-03:00'), ('EX', 'Exterior', 3, NULL)",
             "INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
             "(1, 'Campo Grande', 'MS', 5002704), (2, 'Presidente Prudente', 'SP', 3541406)",
             // the registry numbers Paraguay 595, the central bank (and the note) 5860
             "INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO, CODIGO_BACEN) VALUES (1, 595, 'Paraguai', 5860)",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ID_PAIS, ATIVA) VALUES (3, 'Importadora Asuncion', 1, 1)",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, "
             "BAIRRO, CIDADE, UF, CEP, ID_ENTIDADE) VALUES "
             "(1, 'Mercado Centro Ltda', '22.333.444/0001-72', '28.345.678-9', 'Av Afonso Pena', '2440', 'Centro', "
             "'Campo Grande', 'MS', '79002-075', NULL), "
             "(2, 'Frigo Paulista Ltda', '33444555000163', 'ISENTO', 'Rua Tenente Nicolau Maffei', NULL, 'Centro', "
             "'Presidente Prudente', 'SP', '19010-060', NULL), "
             "(3, 'Importadora Asuncion SA', NULL, NULL, 'Avda Mariscal Lopez', '1200', 'Centro', 'Asuncion', 'EX', "
             "NULL, 3)",
             "INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, UF) "
             "VALUES (1, 'Transportes Rota Pantanal Ltda', '66777888000136', 'MS')",
             "INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES "
             "('5101', 'Venda de produção do estabelecimento'), "
             "('6101', 'Venda de produção do estabelecimento (interestadual)'), "
             "('7101', 'Venda de produção do estabelecimento (exportação)')",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, "
             "CODIGO_NATUREZA_OPERACAO) VALUES (1, 'Venda', '1', 'NFE', '5101')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
             "UNIDADE_MEDIDA, NCM, SEQUENCIAL_GRUPO_ICMS) VALUES (1, '1001', 'Carne bovina congelada', 'P', 'KG', "
             "'02023000', 10), (2, '1002', 'Costela bovina', 'P', 'KG', '02023000', 10)",
             // no CFOP on the row: the category's family
             "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BASE) VALUES (1, 10, '000', 17, 0)",
             "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, 'À vista')",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Boleto', 'CO')",
             "INSERT INTO TALVO_MAT.NUMERACAO_NFE (CODIGO_EMPRESA, SERIE, ULTIMO_NUMERO) VALUES (1, '1', 700)",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
             "SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE) VALUES (1, 1, TRUNC(SYSDATE), 'A', 1, 0)",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
             "VALUES (2, 1, TRUNC(SYSDATE), 'A')",
         })
      c_->Execute(s);
    // 1 200 kg x 21,90 = 26 280,00 and 800 kg x 27,50 = 22 000,00 to each client
    for (int pedido : {1, 2, 3}) {
      // The same number is the order's key, its printed number and its client's code, so order 1
      // goes to MS, order 2 to SP and order 3 abroad. The tests choose a destination just by
      // choosing the order. All three start approved ('A') on load list 1.
      c_->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                      "SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                      "ID_ESPECIE_COBRANCA) VALUES (:p, 1, :p, :p, 'A', 1, 1, 1, 1)",
                      {{"p", pedido}});
      // Item keys are the order number times ten plus the position: 11 and 12 for order 1, 31 and
      // 32 for order 3. The cancellation test names item 11 literally, so this formula can't
      // change alone.
      int n = 0;
      // The two lines add up to 26 280,00 + 22 000,00 = 48 280,00, the total that the later tests
      // expect for each order. The one weight fills the ordered, the billable and the weighed
      // quantity.
      for (const auto& [produto, peso, preco] : {std::tuple{1, 1200.0, 21.90}, std::tuple{2, 800.0, 27.50}})
        c_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                        "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, "
                        "TIPO_UNIDADE_MEDIDA) VALUES (:i, :p, :pr, :q, :q, :q, :v, 'P')",
                        {{"i", pedido * 10 + ++n}, {"p", pedido}, {"pr", produto}, {"q", peso}, {"v", preco}});
    }
  }
  // Reads one value of an order's NF-e (NF) or of its invoice (NS) as text. The column is pasted
  // into the SELECT, so any SQL expression over those two aliases works, including CASE, TO_CHAR
  // or a subquery. There is no filter on the invoice's situation, so it suits orders that have
  // been billed once.
  std::string Nota(int pedido, const std::string& coluna) {
    const db::Value v = c_->QueryValue(
        "SELECT " + coluna + " FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS"
        " ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_PEDIDO = :p",
        {{"p", pedido}});
    // A null gets its own marker, which lets a test tell a field left out from one holding zero or
    // blank text.
    return v.IsNull() ? "(nulo)" : v.AsString();
  }
  // Gives one column of all the order's NF-e items as a single string, in item number order with a
  // space between, so "5102 5101" means item 1 has 5102 and item 2 has 5101. An order without
  // items gives an empty string, and a missing or extra item fails the comparison too.
  std::string Itens(int pedido, const std::string& coluna) {
    std::string r;
    auto st = c_->Prepare("SELECT " + coluna +
                          " FROM TALVO_NFE.ITEM_NOTA_FISCAL I JOIN TALVO_MAT.NOTA_SAIDA NS"
                          " ON NS.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_PEDIDO = :p"
                          " ORDER BY I.NUMERO_ITEM");
    // The parameter has to be bound before the first Step, which runs the query.
    st.BindAll({{"p", pedido}});
    while (st.Step()) r += (r.empty() ? "" : " ") + (st.Column(0).IsNull() ? "(nulo)" : st.Column(0).AsString());
    return r;
  }
  // One connection serves the set-up, the billing and the reading back, so the tests can see
  // billing results inside a transaction they later roll back. It is released with the fixture.
  std::unique_ptr<db::Connection> c_;
};

// A single run bills the three orders of load list 1, and each row then follows one order through
// the NF-e header, its items, the invoice and the tax rows. The argument of FATURAMENTO is the
// load list, which happens to share the number 1 with the company.
TEST_F(NfeDoFaturamento, EachPartyGetsItsCfopRateRecipientAndTotals) {
  c_->Execute("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
  // The expected values are text because Nota and Itens return text; amounts come without trailing
  // zeros, as in 4467.6.
  struct Caso {
    int pedido;
    const char *uf, *idDest, *cfops, *aliquotas, *icms, *natureza;
    // Document and state registration are expected as bare digits: 22.333.444/0001-72 becomes
    // 22333444000172. The indicator is 1 with a registration, 2 for ISENTO and 9 abroad. A client
    // abroad gets municipality 9999999 and its country's CODIGO_BACEN (5860, not 595), while
    // clients with no linked entity get 1058.
    const char *documento, *ie, *indicadorIe, *municipio, *pais;
    // The header sums the items: 4467.6 + 3740 = 8207.6 for order 1 and 3153.6 + 2640 = 5793.6 for
    // order 2. The immune sale abroad has neither base nor tax, although its total is still 48280.
    const char *base, *valorIcms;
    // Two items with the same kind, CFOP and rate merge into one row, so order 1 has a single row
    // with base 48280. The immune order keeps that base in its row, under kind 2, while the base
    // in its header is 0.
    const char* linhasIcms;  // the invoice's ICMS rows: kind/operation/rate/base/value
  } const casos[] = {
      // 26 280,00 x 17 % = 4 467,60; 22 000,00 x 17 % = 3 740,00
      {1, "MS", "1", "5101 5101", "17 17", "4467.6 3740", "Venda de produção do estabelecimento", "22333444000172",
       "283456789", "1", "5002704", "1058", "48280", "8207.6", "1/5101/17/48280/8207.6"},
      // interstate 12 %: 3 153,60 and 2 640,00; "ISENTO" registers no number
      {2, "SP", "2", "6101 6101", "12 12", "3153.6 2640", "Venda de produção do estabelecimento (interestadual)",
       "33444555000163", "(nulo)", "2", "3541406", "1058", "48280", "5793.6", "1/6101/12/48280/5793.6"},
      // abroad: immune
      {3, "EX", "3", "7101 7101", "0 0", "0 0", "Venda de produção do estabelecimento (exportação)", "(nulo)",
       "(nulo)", "9", "9999999", "5860", "0", "0", "2/7101/0/48280/0"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.uf);
    EXPECT_EQ(Nota(k.pedido, "NF.UF_DEST"), k.uf);
    // The destination kind is worked out here from UF_DEST against the sender's MS, not read from
    // a column of its own.
    EXPECT_EQ(Nota(k.pedido, "CASE WHEN NVL(NF.UF_DEST, ' ') = 'EX' THEN 3 WHEN NF.UF_DEST = 'MS' THEN 1 ELSE 2 END"),
              k.idDest);
    EXPECT_EQ(Itens(k.pedido, "I.CFOP"), k.cfops);
    EXPECT_EQ(Itens(k.pedido, "I.ALIQUOTA_ICMS"), k.aliquotas);
    EXPECT_EQ(Itens(k.pedido, "I.VALOR_ICMS"), k.icms);
    EXPECT_EQ(Nota(k.pedido, "NF.NATUREZA_OPERACAO"), k.natureza);
    EXPECT_EQ(Nota(k.pedido, "NF.CNPJ_CPF_DEST"), k.documento);
    EXPECT_EQ(Nota(k.pedido, "NF.INSCRICAO_ESTADUAL_DEST"), k.ie);
    EXPECT_EQ(Nota(k.pedido, "NF.IDENTIFICACAO_IE_DESTINATARIO"), k.indicadorIe);
    EXPECT_EQ(Nota(k.pedido, "NF.CODIGO_MUNICIPIO_DEST"), k.municipio);
    EXPECT_EQ(Nota(k.pedido, "NF.CODIGO_PAIS_DEST"), k.pais);
    // Clients 1 and 2 have no ID_ENTIDADE in the set-up, yet the note must name 1 and 2: the
    // expected value is the client's code, which equals the order number.
    EXPECT_EQ(Nota(k.pedido, "NF.ID_ENTIDADE_DEST"), std::to_string(k.pedido));
    EXPECT_EQ(Nota(k.pedido, "NF.CATEGORIA"), "1");
    // the totals are the items' sums, and the invoice's
    EXPECT_EQ(Nota(k.pedido, "NF.TOTAL_PRODUTOS"), "48280");
    EXPECT_EQ(Nota(k.pedido, "NF.VALOR_TOTAL"), "48280");
    EXPECT_EQ(Nota(k.pedido, "NF.BASE_CALCULO_ICMS"), k.base);
    EXPECT_EQ(Nota(k.pedido, "NF.VALOR_ICMS"), k.valorIcms);
    // The invoice and the NF-e each store their own totals, so both are checked against the same
    // figures.
    EXPECT_EQ(Nota(k.pedido, "NS.VALOR_ICMS"), k.valorIcms);
    EXPECT_EQ(Nota(k.pedido, "NS.VALOR_TOTAL"), "48280");
    // every billed invoice carries its ICMS rows, one per kind, operation and rate
    std::string linhas;
    // Each tax row is folded into one text of five parts, and ORDER BY 1 sorts on that text, so
    // the result doesn't depend on the order in which the rows were written.
    auto st = c_->Prepare(
        "SELECT T.CODIGO_TIPO_TRIBUTACAO || '/' || T.CODIGO_NATUREZA_OPERACAO || '/' || T.ALIQUOTA || '/' ||"
        " T.BASE_CALCULO || '/' || T.IMPOSTO_DEBITADO FROM TALVO_FIS.TRIBUTACAO_SAIDA T"
        "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA"
        " WHERE NS.SEQUENCIAL_PEDIDO = :p AND T.CODIGO_TIPO_IMPOSTO = 1 ORDER BY 1");
    st.BindAll({{"p", k.pedido}});
    while (st.Step()) linhas += (linhas.empty() ? "" : " ") + st.Column(0).AsString();
    // Rows are joined with a space, so an unexpected second row makes the text longer and fails
    // here, as does having no row.
    EXPECT_EQ(linhas, k.linhasIcms);
    // the load list's carrier, freight by the sender
    EXPECT_EQ(Nota(k.pedido, "NF.MODALIDADE_FRETE"), "0");
    EXPECT_EQ(Nota(k.pedido, "NF.SEQUENCIAL_TRANSPORTADORA"), "1");
  }
  // Client 2 has a null house number, which the note replaces with S/N. Client 1's postal code
  // loses its hyphen.
  EXPECT_EQ(Nota(2, "NF.NUMERO_DEST"), "S/N");
  EXPECT_EQ(Nota(1, "NF.CEP_DEST"), "79002075");
}

// Load list 2 has neither a carrier nor a freight modality. The order must be moved there before
// the run, since billing picks up the orders that belong to the list it is given.
TEST_F(NfeDoFaturamento, WithoutACarrierTheNoteHasNoTransportAndIsIssuedNowOnTheCompanysClock) {
  c_->Execute("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 2 WHERE SEQUENCIAL_PEDIDO = 1");
  c_->Execute("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(2); END;");
  EXPECT_EQ(Nota(1, "NF.MODALIDADE_FRETE"), "9");
  EXPECT_EQ(Nota(1, "NF.SEQUENCIAL_TRANSPORTADORA"), "(nulo)");
  // the issue: the billing day at the company's (MS, UTC-4) time of day, to the second
  const auto segundos =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Turns the clock into the database's day number: 25569 is the day of 1970-01-01, and the rest
  // is the time passed since then, moved back four hours. At 06:00 UTC on that day the result is
  // 25569 + 2/24.
  const double agoraMs = 25569.0 + (static_cast<double>(segundos) - 4 * 3600.0) / 86400.0;
  const double emissao =
      c_->QueryValue("SELECT NF.DATA_EMISSAO FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS"
                     " ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_PEDIDO = 1")
          .AsFloat();
  // The clock is read after billing, so the issue time can't be later than it by more than
  // rounding, and one second is allowed for that. A time taken in UTC would be four hours ahead
  // and fail.
  EXPECT_LE(emissao, agoraMs + 1.0 / 86400);
  // The two minutes leave room for the billing run and the queries on a slow machine.
  EXPECT_GT(emissao, agoraMs - 120.0 / 86400);
  // A time of day is a binary fraction of a day, so even a whole second comes back with a tiny
  // remainder once multiplied by 86400. The tolerance of a thousandth of a second absorbs that but
  // still catches stored milliseconds.
  EXPECT_NEAR(emissao * 86400, std::round(emissao * 86400), 1e-3);
  EXPECT_EQ(Nota(1, "TO_CHAR(NF.DATA_SAIDA_ENTRADA, 'DD/MM/YYYY HH24:MI:SS')"),
            Nota(1, "TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')"));
}

// The regime is changed before billing, which reads it during the run. The item situations then
// match the simple national rows of the first test: 000 becomes 102 inside the country and 300
// abroad. The CFOP still follows the parties, so order 2 keeps 6101.
TEST_F(NfeDoFaturamento, ASimpleNationalCompanyHighlightsNoIcms) {
  c_->Execute("UPDATE TALVO_FIS.EMPRESA SET REGIME_TRIBUTARIO = 1");
  c_->Execute("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
  EXPECT_EQ(Itens(1, "I.CODIGO_SITUACAO_TRIBUTARIA"), "102 102");
  EXPECT_EQ(Itens(2, "I.CFOP"), "6101 6101");
  EXPECT_EQ(Itens(3, "I.CODIGO_SITUACAO_TRIBUTARIA"), "300 300");
  for (int pedido : {1, 2, 3}) {
    EXPECT_EQ(Nota(pedido, "NF.VALOR_ICMS"), "0");
    // Base and tax are both zero for every order, while the total stays at 48280: the regime
    // changes what is highlighted, not what the client pays.
    EXPECT_EQ(Nota(pedido, "NF.BASE_CALCULO_ICMS"), "0");
    EXPECT_EQ(Nota(pedido, "NF.VALOR_TOTAL"), "48280");
  }
}

TEST_F(NfeDoFaturamento, AnItemTaxedAtRateZeroCarriesNoIcmsBaseOnTheItemNorOnTheInvoice) {
  // a taxed situation with rate 0: in the state nothing is highlighted, and no interstate rate is put on it
  c_->Execute("UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_ICMS = 0");
  c_->Execute("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
  // Order 3 is left out because a sale abroad is immune whatever the rate, and would not show this
  // rule.
  for (int pedido : {1, 2}) {
    SCOPED_TRACE(pedido);
    EXPECT_EQ(Itens(pedido, "I.CODIGO_SITUACAO_TRIBUTARIA"), "000 000");
    EXPECT_EQ(Itens(pedido, "I.BASE_CALCULO_ICMS"), "0 0");
    EXPECT_EQ(Itens(pedido, "I.VALOR_ICMS"), "0 0");
    // The subquery is tied to the invoice that Nota has already joined as NS. SUM ignores nulls
    // and gives null when it finds nothing else, so "0" also proves that the items' base was
    // written as a zero.
    EXPECT_EQ(Nota(pedido, "(SELECT SUM(IS2.BASE_CALCULO_ICMS) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO IS2"
                           " WHERE IS2.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)"),
              "0");
    EXPECT_EQ(Nota(pedido, "NS.BASE_CALCULO_ICMS"), "0");
    EXPECT_EQ(Nota(pedido, "NF.BASE_CALCULO_ICMS"), "0");
    EXPECT_EQ(Nota(pedido, "NF.VALOR_ICMS"), "0");
    EXPECT_EQ(Nota(pedido, "NF.VALOR_TOTAL"), "48280");
  }
}

// The bank names account 71 as its default, account 72 is the one given to the billing species,
// and account 73 belongs to the species for another company only. Each row sets up one such link,
// bills load list 1 and looks at the account on the titles.
TEST_F(NfeDoFaturamento, TheTitlesTakeTheSpeciesAccountElseItsBanksDefaultAccount) {
  c_->Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (237, 'Bradesco', 71)");
  c_->Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA) VALUES "
              "(71, 237, '0012345-6'), (72, 237, '0054321-0'), (73, 237, '0099999-9')");
  // The set-up gives the species no bank. The default account is found through this link, so it
  // has to be there before billing.
  c_->Execute("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 237");
  struct Caso {
    const char* nome;
    // Holds account, species and company, where a null company means every company. A null pointer
    // means that no row is inserted.
    const char* contaDaEspecie;  // rows of TALVO_FIN.CONTA_CORRENTE_ESPECIE
    const char* conta;
  } const casos[] = {
      {"no account of its own: the bank's default", nullptr, "71"},
      {"its own account, for every company", "(72, 1, NULL)", "72"},
      {"its own account for this company", "(72, 1, 1)", "72"},
      {"an account only for another company: the bank's default", "(73, 1, 2)", "71"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The link is written before the transaction starts, so the rollback at the end of the loop
    // leaves it in place. It has to be deleted here or the next row would see two links.
    c_->Execute("DELETE FROM TALVO_FIN.CONTA_CORRENTE_ESPECIE");
    if (k.contaDaEspecie)
      c_->Execute(std::string("INSERT INTO TALVO_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, "
                              "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA) VALUES ") + k.contaDaEspecie);
    // Billing runs inside a transaction that is undone after the checks. Without that, the second
    // row would find the load list already billed and be refused.
    c_->StartTransaction();
    c_->Execute("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
    for (int pedido : {1, 2, 3}) {
      // MIN and MAX of the account are equal only if all the order's titles went to the same one,
      // so a mix such as 71 and 72 gives 237/71/72 and fails.
      const db::Value v = c_->QueryValue(
          "SELECT MIN(T.CODIGO_BANCO) || '/' || MIN(T.SEQUENCIAL_CONTA_CORRENTE) || '/' ||"
          " MAX(T.SEQUENCIAL_CONTA_CORRENTE) FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_MAT.NOTA_SAIDA NS"
          " ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA WHERE NS.SEQUENCIAL_PEDIDO = :p",
          {{"p", pedido}});
      EXPECT_EQ(v.AsString(), std::string("237/") + k.conta + "/" + k.conta) << pedido;
    }
    c_->Rollback();
  }
}

// The smaller CFOP is deliberately on the second item, so a header that took the first item's
// would show 5102 and fail. The UPDATE has no WHERE and must come before the INSERT of group 20,
// or that row would be given 5102 as well.
TEST_F(NfeDoFaturamento, TheHeadersNatureOfOperationIsItsSmallestItemCfops) {
  // the first item's row names 5102, the second's none (the category's 5101)
  for (const char* s : {
           "INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES "
           "('5102', 'Venda de mercadoria adquirida'), ('6102', 'Venda de mercadoria adquirida (interestadual)'),"
           " ('7102', 'Venda de mercadoria adquirida (exportação)')",
           "UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = '5102'",
           "UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 20 WHERE SEQUENCIAL_PRODUTO = 2",
           "INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
           "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BASE) VALUES (2, 20, '000', 17, 0)",
       })
    c_->Execute(s);
  c_->Execute("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
  struct Caso {
    int pedido;
    // The invoice keeps the code and the NF-e keeps the name registered for it, so both are
    // checked. Order 2 has items 6102 and 6101 and must show 6101 with the interstate name.
    const char *cfops, *codigo, *natureza;
  } const casos[] = {
      {1, "5102 5101", "5101", "Venda de produção do estabelecimento"},
      {2, "6102 6101", "6101", "Venda de produção do estabelecimento (interestadual)"},
      {3, "7102 7101", "7101", "Venda de produção do estabelecimento (exportação)"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.pedido);
    EXPECT_EQ(Itens(k.pedido, "I.CFOP"), k.cfops);
    EXPECT_EQ(Nota(k.pedido, "NS.CODIGO_NATUREZA_OPERACAO"), k.codigo);
    EXPECT_EQ(Nota(k.pedido, "NF.NATUREZA_OPERACAO"), k.natureza);
  }
}

TEST_F(NfeDoFaturamento, TheNotesValueIsItsProductsLessTheDiscountPlusTheCharges) {
  c_->Execute("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1); END;");
  // Billing runs once, outside the transactions below, and these keys are read from it. They stay
  // valid for every row because each rollback returns to this state.
  const db::Value nfe = c_->QueryValue("SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 1");
  const db::Value primeiro =
      c_->QueryValue("SELECT MIN(ID_ITEM_NOTA_FISCAL) FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n",
                     {{"n", nfe}});
  // This is the key of the invoice item behind NF-e item 2, not of the NF-e item itself, and it is
  // the one GERAR_ITEM_NFE is given below.
  const db::Value segundo = c_->QueryValue(
      "SELECT ID_ITEM_SAIDA_PRODUTO FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n AND NUMERO_ITEM = 2",
      {{"n", nfe}});
  struct Caso {
    const char* nome;
    // A piece of SQL pasted into the SET clause, so one row can change several columns at once.
    const char* colunas;  // set on the first NF-e item
    // Worked out: 48280 - 280.5 = 47999.5, and 48280 - 1000 + 150.25 + 20 + 9.75 = 47460. The
    // product total stays gross in both.
    const char *produtos, *desconto, *total;
  } const casos[] = {
      {"a discount comes off", "VALOR_DESCONTO = 280.5", "48280", "280.5", "47999.5"},
      {"a discount with freight, insurance and other charges",
       "VALOR_DESCONTO = 1000, VALOR_FRETE = 150.25, VALOR_SEGURO = 20, DESPESAS_ACESSORIAS = 9.75", "48280", "1000",
       "47460"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    c_->StartTransaction();
    c_->ExecuteWith(std::string("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET ") + k.colunas + " WHERE ID_ITEM_NOTA_FISCAL = :i",
                    {{"i", primeiro}});
    // writing the other item again sums the note's items
    c_->ExecuteWith("BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:i, 'F', 1); END;", {{"i", segundo}});
    EXPECT_EQ(Nota(1, "NF.TOTAL_PRODUTOS"), k.produtos);
    EXPECT_EQ(Nota(1, "NF.VALOR_DESCONTO"), k.desconto);
    EXPECT_EQ(Nota(1, "NF.VALOR_TOTAL"), k.total);
    // Puts the first item back as billed, so the discount of one row doesn't carry into the next.
    c_->Rollback();
  }
}

// (Forty days ahead the billing date is in another month than the clock's, as on a month's first
// day while the company's clock is still on the day before.)
TEST_F(NfeDoFaturamento, ABillingDateAheadOfTheCompanysClockIsIssuedAtTheClocksTime) {
  // TRUNC drops the time of day, so this is a whole number of days and adding 40 gives a date
  // forty days ahead at midnight.
  const double hoje = c_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
  // With a second argument the run bills on that date. Forty days is longer than any month, so the
  // date falls in another month on whatever day the test runs.
  c_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, :d); END;", {{"d", db::Value(hoje + 40)}});
  const auto segundos =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const double agoraMs = 25569.0 + (static_cast<double>(segundos) - 4 * 3600.0) / 86400.0;
  for (int pedido : {1, 2, 3}) {
    SCOPED_TRACE(pedido);
    // the invoice keeps its billing date; the note is issued now on the company's (MS) clock
    EXPECT_DOUBLE_EQ(c_->QueryValue("SELECT DATA_EMISSAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :p",
                                    {{"p", pedido}})
                         .AsFloat(),
                     hoje + 40);
    const double emissao =
        c_->QueryValue("SELECT NF.DATA_EMISSAO FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS"
                       " ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_PEDIDO = :p",
                       {{"p", pedido}})
            .AsFloat();
    EXPECT_LE(emissao, agoraMs + 1.0 / 86400);
    // Together with the upper limit this holds the issue time to the present. A note issued on the
    // billing date would be some forty days too late and fail the line before.
    EXPECT_GT(emissao, agoraMs - 120.0 / 86400);
    EXPECT_EQ(Nota(pedido, "TO_CHAR(NF.DATA_SAIDA_ENTRADA, 'DD/MM/YYYY HH24:MI:SS')"),
              Nota(pedido, "TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')"));
    // the key carries the month it is issued in, not the billing date's
    EXPECT_EQ(Nota(pedido, "SUBSTR(NF.CHAVE_ACESSO, 3, 4)"), Nota(pedido, "TO_CHAR(NF.DATA_EMISSAO, 'YYMM')"));
  }
}

TEST_F(NfeDoFaturamento, TheFreightModalityAndTheCarrierTheNoteNames) {
  struct Caso {
    const char* nome;
    int romaneio;
    // An optional statement that alters the load list before billing; null leaves the list as the
    // set-up made it.
    const char* ajuste;
    const char *modalidade, *transportadora;
  } const casos[] = {
      {"the load list's carrier, freight by the sender", 1, nullptr, "0", "1"},
      {"freight by the recipient keeps the carrier", 1,
       "UPDATE TALVO_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_ROMANEIO = 1", "1", "1"},
      {"no transport (9) names no carrier though the load list has one", 1,
       "UPDATE TALVO_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 9 WHERE SEQUENCIAL_ROMANEIO = 1", "9", "(nulo)"},
      {"no carrier and no modality: no transport", 2, nullptr, "9", "(nulo)"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The transaction opens before the load list is altered and the order moved, so the rollback
    // undoes both along with the billing, and each row starts from the set-up.
    c_->StartTransaction();
    if (k.ajuste) c_->Execute(k.ajuste);
    // Rows on load list 1 write back the number the order already has; the last row moves it to
    // list 2.
    c_->ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :r WHERE SEQUENCIAL_PEDIDO = 1",
                    {{"r", k.romaneio}});
    c_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:r); END;", {{"r", k.romaneio}});
    EXPECT_EQ(Nota(1, "NF.MODALIDADE_FRETE"), k.modalidade);
    EXPECT_EQ(Nota(1, "NF.SEQUENCIAL_TRANSPORTADORA"), k.transportadora);
    c_->Rollback();
  }
}

}  // namespace

// A second run over a load list another desk has just billed finds its orders billed: it says so
// and bills none of them again (the run locks the load list's row, so on the server the second
// desk waits for the first one's commit and then reads the same).
TEST_F(NfeDoFaturamento, ALoadListAlreadyBilledIsRefusedAndNoOrderIsBilledTwice) {
  const db::Value hoje = c_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL");
  c_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, :d); END;", {{"d", hoje}});
  // The rest of the test compares against these three invoices, so it stops here if the first run
  // didn't make them.
  ASSERT_EQ(c_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 3);
  // Stays empty if the second run raises nothing, so a run that goes through in silence fails the
  // comparison below as well.
  std::string erro;
  try {
    c_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, :d); END;", {{"d", hoje}});
  } catch (const db::DbError& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro, "ORA-20001: O Romaneio 1 já foi faturado.");
  EXPECT_EQ(c_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 3);
  // Three invoices for three different orders shows that none was billed twice; the plain count
  // alone could hide one order billed twice and another left out.
  EXPECT_EQ(c_->QueryValue("SELECT COUNT(DISTINCT SEQUENCIAL_PEDIDO) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 3);
  // A load list with nothing billed and nothing approved stays as it was: nothing to say.
  c_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(2, :d); END;", {{"d", hoje}});
  EXPECT_EQ(c_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger(), 3);
}

// A cancelled note's order by the motive of its cancellation: given up, it is cancelled; billed
// again without a destination, the same order goes back to its load list, which bills it once
// more under a new number with new titles and its boxes; billed again under a destination order
// (its boxes moved there first), it is cancelled and the destination bills those boxes.
TEST_F(NfeDoFaturamento, ACancelledNotesOrderIsCancelledOrBilledAgainByTheMotive) {
  // One date serves the first billing and the later ones, so a run that crosses midnight still
  // bills on a single day.
  const db::Value hoje = c_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL");
  // Order 1's first item shipped in two boxes; order 4, on load list 2, sells the same product.
  c_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
              "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, DISTRIBUIDO) VALUES "
              "(1, 11, 1, 1, '9001', 1, 700, 0), (2, 11, 1, 1, '9002', 1, 500, 0)");
  // Order 4 starts with an item of zero quantity and sits on load list 2, so the first billing,
  // which takes list 1, leaves it alone.
  c_->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, SITUACAO, "
              "SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA) "
              "VALUES (4, 1, 4, 1, 'A', 2, 1, 1, 1)");
  c_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
              "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) "
              "VALUES (41, 4, 1, 0, 0, 0, 21.90, 'P')");
  c_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, :d); END;", {{"d", hoje}});
  // Like Nota, but takes a whole query. Once an order has been billed again it has both a
  // cancelled and a live invoice, so the queries here filter on the situation themselves.
  auto valor = [&](const std::string& sql) {
    const db::Value v = c_->QueryValue(sql);
    return v.IsNull() ? std::string("(nulo)") : v.AsString();
  };
  // Both boxes must be marked as shipped before any cancellation, otherwise the counts of freed
  // boxes below would prove nothing.
  ASSERT_EQ(valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1"), "2");
  struct Caso {
    const char* nome;
    int pedido;
    const char* motivo;
    // Zero means no destination order and is passed to the procedure as null.
    int destino;
    // The box count covers the whole table. Order 2 has no boxes, so giving it up frees none and
    // order 1's two stay shipped; cancelling order 1's note frees both, whether they stayed with
    // it or moved to order 4.
    const char *situacaoPedido, *caixasLivres;
  } const casos[] = {
      {"given up", 2, "D", 0, "C", "0"},
      {"billed again", 1, "N", 0, "A", "2"},
      {"billed again under a destination", 1, "N", 4, "C", "2"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    c_->StartTransaction();
    const db::Value nfe = c_->QueryValue("SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :p",
                                         {{"p", k.pedido}});
    // The transfer window moved the boxes to the destination before the cancellation.
    if (k.destino) {
      // No WHERE is needed because the two boxes in the table both belong to order 1. The item's
      // procedure is called after the move, when the boxes are already its own.
      c_->Execute("UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 41, SEQUENCIAL_PEDIDO = 4");
      c_->Execute("BEGIN TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(41); END;");
    }
    c_->ExecuteWith(
        "BEGIN TALVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:nfe, 0, 'Cancelada a pedido do cliente', SYSDATE, :motivo, NULL,"
        " :destino); END;",
        {{"nfe", nfe}, {"motivo", k.motivo}, {"destino", k.destino ? db::Value(k.destino) : db::Value()}});
    const std::string pedido = std::to_string(k.pedido);
    EXPECT_EQ(valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + pedido), k.situacaoPedido);
    EXPECT_EQ(valor("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + pedido), "C");
    EXPECT_EQ(valor("SELECT MOTIVO_CANCELAMENTO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe.AsString()),
              k.motivo);
    // Cancelling must leave no title tied to the order's invoice, so the client isn't charged for
    // a note that no longer stands.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_MAT.NOTA_SAIDA NS "
                    "ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA WHERE NS.SEQUENCIAL_PEDIDO = " + pedido),
              "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE NVL(DISTRIBUIDO, 0) = 0 "
                    "AND ID_ITEM_SAIDA_PRODUTO IS NULL"),
              k.caixasLivres);
    // The road on: the order's own load list, or the destination's, bills what is left to bill.
    const int romaneio = k.destino ? 2 : 1, faturado = k.destino ? k.destino : k.pedido;
    // The given-up order ends here, with nothing left to bill. The destination case goes on
    // although its own order is cancelled, because the sale now continues in order 4.
    if (std::string(k.situacaoPedido) == "A" || k.destino) {
      // List 1 was billed before but now has order 1 approved again, so the run goes ahead where a
      // list with nothing approved would be refused.
      c_->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:r, :d); END;", {{"r", romaneio}, {"d", hoje}});
      const std::string p = std::to_string(faturado);
      EXPECT_EQ(valor("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + p), "F");
      // The set-up's last number is 700 and the first billing used 701 to 703, so the next invoice
      // is 704. Both rows expect it because each rollback also takes the numbering back.
      EXPECT_EQ(valor("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SITUACAO <> 'C' AND SEQUENCIAL_PEDIDO = " + p),
                "704");
      EXPECT_EQ(valor("SELECT MIN(T.NUMERO_TITULO) FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_MAT.NOTA_SAIDA NS "
                      "ON NS.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA WHERE NS.SITUACAO <> 'C' "
                      "AND NS.SEQUENCIAL_PEDIDO = " + p),
                "704-1");
      // Only that order was billed; its boxes went with its new invoice.
      EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SITUACAO <> 'C'"), "3");
      // Follows the boxes through their invoice item to the live invoice of the order just billed.
      // A box still tied to the cancelled invoice would be missing from the count.
      EXPECT_EQ(valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I "
                      "ON I.ID_ITEM_SAIDA_PRODUTO = L.ID_ITEM_SAIDA_PRODUTO JOIN TALVO_MAT.NOTA_SAIDA NS "
                      "ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA WHERE L.DISTRIBUIDO = 1 "
                      "AND NS.SITUACAO <> 'C' AND NS.SEQUENCIAL_PEDIDO = " + p),
                "2");
    }
    // Brings back the three invoices, the boxes and the order's situation, so the next row cancels
    // a note from the same starting point.
    c_->Rollback();
  }
}
