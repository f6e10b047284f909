// The package functions SQL calls: one list says how the server has each, and
// whichever database runs the statement, the function called inside SQL gives
// what the package's own routine gives for the same arguments and rows.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "database/Schema.h"
#include "database/packages/ServerFunctions.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/PgConnection.h"
#include "platform/db/Routines.h"
#include "platform/db/tests/OutraMesa.h"

namespace {

// Turns a result into text so that answers reached by two roads can be compared with one string
// equality. The kind of value stays visible: null is a bare word, numbers are bare digits and text
// is quoted, so a function that answers '5101' on one side and 5101 on the other still fails.
std::string Shown(const db::Value& v) {
  // Tested before the number and text branches, so an empty text from one side and a null from the
  // other both print as null and do not fail a case. Blanks are not trimmed: a text of one space
  // still prints as quoted text.
  if (v.IsNull() || (v.IsText() && v.AsString().empty())) return "null";  // Oracle's '' is null
  // Both sides pass through a double and the same formatter, so a number held as an integer by one
  // and as a decimal by the other prints alike. A difference finer than a double can hold does not
  // show.
  if (v.IsNumber()) return db::FormatNumber(v.AsFloat());
  return "'" + v.AsString() + "'";
}

}  // namespace

// Compares the list with the registry in both directions: first each listed function must be
// registered with the right kind, then each registered function of these schemas must be listed.
// Adding a function to a package without deciding how the server has it therefore fails here, and
// so does leaving an entry behind after its routine is gone.
TEST(ServerFunctions, EveryFunctionThePackagesRegisterIsListedOnce) {
  // Fills the registry that FindRoutine and AllRoutines read below, so it has to run before either
  // loop.
  database::RegisterPackages();
  std::set<std::string> listed;
  for (const auto& f : database::ServerFunctions()) {
    // insert reports false in second when the name is already in the set. Names are compared
    // exactly, letter case included, and the filled set is used again by the second loop.
    EXPECT_TRUE(listed.insert(f.name).second) << f.name << " twice";
    // Null when no routine has that name, which is why the next check tests r before reading its
    // kind. The checks are EXPECTs, so one bad entry does not hide the ones after it.
    const db::Routine* r = db::FindRoutine(f.name);
    // The table flag and the registered kind have to agree: a table function listed without the
    // flag fails, a plain function listed with it fails, and a procedure fails either way.
    EXPECT_TRUE(r && r->kind == (f.table ? db::RoutineKind::Table : db::RoutineKind::Function))
        << f.name << " is no registered function";
    // Each comparison counts as 0 or 1, so the sum is the number of ways given for the function.
    // An entry with none sums to 0 and one with both oracleSql and plpgsql sums to 2; both fail,
    // because exactly one of the three has to be filled in.
    EXPECT_EQ((f.oracleSql != nullptr) + (f.plpgsql != nullptr) + (f.notOnServer != nullptr), 1) << f.name;
  }
  // The reverse direction. Procedures are passed over because an SQL expression cannot call them.
  // rfind with position 0 is a prefix test: TALVO.POS and TALVO_FIN.PARCELA count, while a name
  // with TALVO further along does not.
  for (const db::Routine* r : db::AllRoutines())
    if (r->kind != db::RoutineKind::Procedure && r->name.rfind("TALVO", 0) == 0) {
      EXPECT_TRUE(listed.count(r->name)) << r->name << " is not in the list of server functions";
    }
}

// Loads one set of rows, then answers every case twice on the same connection, by the C++ routine
// and by a SELECT that calls the function. No expected value is written down: a case passes when
// the two agree, so the rows are chosen to make different paths give different answers. When
// adding a case, add rows that tell its branches apart.
TEST(ServerFunctions, CalledInsideSqlTheyAnswerAsThePackagesRoutine) {
  auto c = database::NewTestDatabase();
  // Company 1 gets a separator and a suffix format, and no such row is inserted for company 2. The
  // title number cases for companies 1 and 2 therefore differ in whether parameters can be found.
  c->Execute("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA) "
             "VALUES (1, '/', '00')");
  // Title 7 carries most of the receivable cases. Its number has the '/' of company 1's
  // parameters, so the suffix is 04; 100 less the 30 already settled leaves 70, which tells a
  // calculation on the open value from one on the full value.
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "VALOR_BAIXADO, DATA_VENCIMENTO, MULTA, MORA_DIARIA) VALUES (7, 1, '123/04', 100, 30, "
             "TO_DATE('10/01/2027', 'DD/MM/YYYY'), 2, 0.5)");
  // The opposite of title 7: a number without the separator, a company without parameters, and no
  // value or due date. Title 99 in the PARCELA cases is not inserted at all, which gives three
  // different starting points.
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO) "
             "VALUES (8, 2, 'SEM-PARCELA-X')");
  // A NULL company makes the holiday hold for every company. The 11th is the Monday after the
  // weekend of the 9th and 10th, so a due date moved off the weekend lands on it and has to move
  // again.
  c->Execute("INSERT INTO TALVO_FIN.FERIADO (DATA, CODIGO_EMPRESA) VALUES (TO_DATE('11/01/2027', 'DD/MM/YYYY'), NULL)");
  // Separates the companies: after Saturday the 9th the first day free of weekend and holidays is
  // Tuesday the 12th for company 1, but Wednesday the 13th for company 2. A lookup that ignored
  // the company would give both the same day.
  c->Execute("INSERT INTO TALVO_FIN.FERIADO (DATA, CODIGO_EMPRESA) VALUES (TO_DATE('12/01/2027', 'DD/MM/YYYY'), 2)");
  // Sets the company of this session, which is what GET_EMPRESA reads, as it takes no argument. It
  // has to run on the connection the cases use and before them. None of the rows belongs to
  // company 3, so the answer cannot be mistaken for a company taken from the data.
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(3); END;");
  // The fraction in the limit makes the decimal part of the answer count. Client 99 is left out on
  // purpose of the rows, so the same functions are also asked about a client that does not exist.
  c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, LIMITE_CREDITO) VALUES (5, 'Mercado Sul', 900.5)");
  // Client 5's own title: 80 less 30.25 leaves 49.75. It has no due date, unlike title 7, and
  // further down it gets an instruction with code 6 where title 7 gets code 9, so the two stand on
  // opposite sides of the bank withdrawal check.
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
             "VALOR, VALOR_BAIXADO) VALUES (9, 1, '9', 5, 80, 30.25)");
  // Title 11 settled by bank twice (movements 71, 72; the second cancelled) and in cash.
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
             "VALUES (11, 1, '11', 500)");
  // The letter is what the CODIGO_TRANSACAO cases pass as their second argument. It sits here and
  // not on the receipt, so the function has to go through this table to match it.
  c->Execute("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, TIPO) VALUES (41, 'B')");
  c->Execute("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, TIPO) VALUES (42, 'D')");
  // Gives the lookup four situations. Type B has a live movement 71 beside the cancelled 72, type
  // D has a receipt whose movement is NULL, type V matches no receipt, and a null type leaves the
  // letter open.
  c->Execute("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, CANCELADO) VALUES "
             "(111, 11, 71, 41, 100, 100, 0), (112, 11, 72, 41, 50, 50, 1), (113, 11, NULL, 42, 20, 20, 0)");
  // The invoice items below use 5101 and 5102, but a name is stored for 5101 alone, so the nature
  // description has to cope with a code that has no row here.
  c->Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES ('5101', 'Venda')");
  c->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (31, 1, 31)");
  // Two items, so a total differs from either row: the bases add up to 150.1 and the ICMS to
  // 18.01. The NULL IPI tests how an absent amount is added: SQL's SUM skips it and gives 3, while
  // a plain addition would turn the whole total into null.
  c->Execute("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS, VALOR_IPI) VALUES (31, 31, '5101', 100.1, 12.01, 3), "
             "(32, 31, '5102', 50, 6, NULL)");
  // A return's entry invoice: ICMS on two natures, IPI and ICMS substitution rows.
  c->Execute("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES "
             "(41, 41, 1, ' 1202 ', 100.1, 12, 12.01), (42, 41, 1, '1411', 50, 7, 3.5), (43, 41, 2, '1102', 80, 5, 4), "
             "(44, 41, 5, '1202', 120, 17, 20.4), (45, 42, 2, '2202', 10, 5, 0.5)");
  // Dates are day counts with the time as a fraction, so 0.75 puts sexta at 18:00 on Friday the
  // 8th and sexta + 1 at the same hour on Saturday. The hour shows whether both sides treat the
  // time part alike. dia20 is midnight, and dia20 - 10 is exactly title 7's due date.
  const double sexta = db::EncodeDate(2027, 1, 8) + 0.75, dia20 = db::EncodeDate(2027, 1, 20);
  // An order of client 5 with an item by the unit of a KG product, a weighed item already expedited,
  // a cancelled one; a price table with a factor for the product.
  for (const char* sql : {
           "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO) "
           "VALUES (40, 'P40', 'Costela', 'KG', 2.5)",
           "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (60, 1, 5, 'A')",
           "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, AGUARDANDO_LIBERACAO) VALUES (61, 60, 40, 3, 10.555, 'U', 1)",
           "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "QUANTIDADE_PESO, VALOR_UNITARIO, EXPEDIDO) VALUES (62, 60, 40, 7, 7.125, 3.3333, 1)",
           "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "VALOR_UNITARIO, CANCELADO) VALUES (63, 60, 40, 100, 1, 1)",
           "INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FATOR) VALUES (70, 40, 2.5)",
           // Table 70 prices product 40 at 31,50 with a minimum of 29,90 for condition 9, 33 without one for 8.
           "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, TIPO_PRECO) VALUES (70, 70, 'CO')",
           "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
           "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES (71, 70, 9, 40, 31.5, 29.9), (72, 70, 8, 40, 33, NULL)",
           // Payment kinds, one retired; a condition of two instalments.
           "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (3, 'Boleto')",
           "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, DATA_BAIXA) "
           "VALUES (4, 'Carteira', TO_DATE('01/01/2026', 'DD/MM/YYYY'))",
           "INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (9, 2, 29)",
           "INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (9, 1, 1)",
           // Settlement types: 1 for another user and one account, 2 for this session's user, 3 for everyone.
           "INSERT INTO TALVO_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USERNAME) VALUES (1, 'OUTRO')",
           "INSERT INTO TALVO_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USERNAME) VALUES (2, NVL(LOWER(USER), 'sem login'))",
           "INSERT INTO TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 10)",
           // Instruction 31 for another user, 32 for this session's user, 33 for everyone.
           "INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) VALUES (31, 'OUTRO')",
           "INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) "
           "VALUES (32, NVL(LOWER(USER), 'sem login'))",
           // Title 7 carries the company's cancelling instruction.
           "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9)",
           "INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA) VALUES (1, 9)",
           "INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA) VALUES (2, 6)",
           "INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) "
           "VALUES (1, 7, 1)",
           "INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) "
           "VALUES (2, 9, 2)",
           "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (12, 'Agente Norte')",
           // Load list 304: an order and a cancelled one, an invoice and a cancelled one.
           "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (64, 1, 'F', 304)",
           "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (65, 1, 'C', 304)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SITUACAO) "
           "VALUES (33, 1, 33, 304, 'G')",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SITUACAO) "
           "VALUES (34, 1, 34, 304, 'C')",
           // Load lists 301 and 302 of weighing 5; 301 goes by a km-band table of its carrier, 120 km to its sector.
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_PESAGEM, SEQUENCIAL_TRANSPORTADORA, "
           "ID_SETOR_ENTREGA) VALUES (302, 1, 5, NULL, NULL)",
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, ID_PESAGEM, SEQUENCIAL_TRANSPORTADORA, "
           "ID_SETOR_ENTREGA) VALUES (301, 1, 5, 20, 3)",
           "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
           "KM_TOTAL_VIAGEM_ROTEIRIZACAO) VALUES (303, 1, 20, 250)",
           "INSERT INTO TALVO_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, DISTANCIA_KM) VALUES (3, 120)",
           "INSERT INTO TALVO_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, SEQUENCIAL_TRANSPORTADORA, "
           "CODIGO_EMPRESA, ID_CALCULO_FRETE) VALUES (1, 20, 1, 1)",
           "INSERT INTO TALVO_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, ID_PRECO_FRETE_DESTINO) VALUES (1, 1)",
           "INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, TIPO_CALCULO_FRETE) VALUES (1, 1)",
           "INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_KM (ID_PRECO_FRETE_DESTINO_KM, ID_PRECO_FRETE_DESTINO, "
           "ID_SETOR_ENTREGA, DISTANCIA_INICIAL, DISTANCIA_FINAL, VALOR_TARIFA) VALUES (1, 1, NULL, 0, 100, 500)",
           "INSERT INTO TALVO_VEN.PRECO_FRETE_DESTINO_KM (ID_PRECO_FRETE_DESTINO_KM, ID_PRECO_FRETE_DESTINO, "
           "ID_SETOR_ENTREGA, DISTANCIA_INICIAL, DISTANCIA_FINAL, VALOR_TARIFA) VALUES (2, 1, 3, 100.01, 200, 812.4)",
           // Discount agreements: one for any client of agent 12, one of client 5's own for condition 9.
           "INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_REPRESENTANTE, DESCONTO_PROMOCIONAL, "
           "DESCONTO_PROMOCIONAL_ATE, DESCONTO_FINANCEIRO_ATE) VALUES (1, 12, 1.5, 4, 2)",
           "INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, SEQ_CONDICAO_PAGAMENTO, "
           "DESCONTO_PROMOCIONAL, DESCONTO_ESPECIAL) VALUES (2, 5, 9, 2.25, 3)",
           // Client 5 takes its goods at a second place.
           "INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, "
           "NUMERO, CIDADE, UF) VALUES (80, 5, 'CD2', 'Rua das Flores', '12', 'Dourados', 'MS')",
           // Invoice 35 of an order sold under export contract 5.
           "INSERT INTO TALVO_PCP.CONTRATO_EXPORTACAO (ID_CONTRATO, NUMERO_CONTRATO) VALUES (5, 'EXP-2026/014')",
           "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, ID_CONTRATO) VALUES (66, 1, 'F', 5)",
           "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
           "VALUES (35, 1, 35, 66)",
       })
    c->Execute(sql);
  // The NF-e of invoice 31 with two slips (the second title typed first) and a title without one; NF-e 42
  // of an invoice without titles.
  for (const char* sql : {
           "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA) VALUES (41, 1, 31)",
           "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA) VALUES (42, 1, 33)",
           "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
           "LINHA_DIGITAVEL_BOLETO) VALUES (21, 1, '31/02', '00190.00009 02 2')",
           "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
           "LINHA_DIGITAVEL_BOLETO) VALUES (22, 1, '31/01', '00190.00009 01 1')",
           "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO) "
           "VALUES (23, 1, '31/03')",
           "INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
           "VALUES (21, 31), (22, 31), (23, 31)",
           // A technical note in force for every company, and earlier for company 2.
           "INSERT INTO TALVO_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, VERSAO, "
           "MODELO_DOCUMENTO, AMBIENTE, CODIGO_EMPRESA, DATA_VIGENCIA) VALUES "
           "(1, '2020.006', 1.1, '55', 'P', NULL, TO_DATE('05/04/2021', 'DD/MM/YYYY')), "
           "(2, '2020.006', 1.1, '55', 'P', 2, TO_DATE('01/02/2021', 'DD/MM/YYYY'))",
           // Coupon 61 paid in cash and by store credit, 62 by debit card, 63 without payments.
           "INSERT INTO TALVO_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES "
           "(1, 'DINHEIRO', '01'), (2, 'CREDIARIO', '05'), (3, 'DEBITO', '04')",
           "INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR) VALUES "
           "(1, 61, 1, 10), (2, 61, 2, 5), (3, 62, 3, 7)",
       })
    c->Execute(sql);
  // A default-built Value is null. The name keeps the long argument lists below readable; cases
  // that spell out db::Value() pass the same thing.
  const db::Value nulo;

  // One call to compare. Cases run in the order written and share the rows and the session, so an
  // argument such as 31 or 60 refers to a key inserted above, and keys such as 99 are there
  // because no row has them.
  struct Case {
    // Serves both as the key for FindRoutine and as the name written into the SQL text, package
    // part included. It must name a registered function that returns a single value, since the
    // result of the lookup is called directly and the SQL puts the call in a select list.
    const char* function;
    // Arguments by position. Trailing ones may be left out, and the list then also tests the
    // defaults: VALOR_TITULO_LUCRO_PERDA appears with the title alone and with a date. An empty
    // list calls the function with empty parentheses.
    std::vector<db::Value> args;
  } cases[] = {
      {"TALVO.SO_NUMERO", {"a1.b-2/3"}},        {"TALVO.SO_NUMERO", {"abc"}},
      {"TALVO.SO_NUMERO", {db::Value()}},       {"TALVO.SO_CARACTER", {"a1.b2"}},
      {"TALVO.POS", {"b", "abcb"}},             {"TALVO.POS", {"z", "abc"}},
      {"TALVO.RETIRA_ESPACOS", {" a b "}},      {"TALVO.RETIRA_ESPACOS", {"   "}},
      {"TALVO.RETIRA_ESPACOS_ENTER", {" a\r\n b\n"}}, {"TALVO.RETIRA_ESPACOS_ENTER", {" \r\n \n"}},
      {"TALVO.RETIRA_ESPACOS_ENTER", {db::Value()}},
      {"TALVO.FORMATA_CNPJ", {"11222333000181"}}, {"TALVO.FORMATA_CNPJ", {"2333000181"}},
      {"TALVO.FORMATA_CNPJ", {"112223330001810"}}, {"TALVO.FORMATA_CPF", {"52998224725"}},
      {"TALVO.FORMATA_CPF", {"abc"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"110042490114", "J", "SP"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"283.000.111", "J", "MS"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"1234567", "J", "BA"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"12345678", "F", "BA"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"123456789", "F", "BA"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"ISENTO", "J", "SP"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"110042490114", "E", "SP"}},
      {"TALVO.FORMATA_RG_INSCRICAO", {"110042490114", "J", db::Value()}},
      {"TALVO.FORMATA_RG_INSCRICAO", {db::Value(), "J", "SP"}},
      {"TALVO.CODIGO_UF_IBGE", {"SP"}},        {"TALVO.CODIGO_UF_IBGE", {"EX"}},
      {"TALVO.CODIGO_UF_IBGE", {db::Value()}}, {"TALVO.VALIDA_GTIN", {"7891000315507"}},
      {"TALVO.VALIDA_GTIN", {"7891000315508"}}, {"TALVO.VALIDA_GTIN", {"17891000315504"}},
      {"TALVO.VALIDA_GTIN", {"789100031550"}}, {"TALVO.VALIDA_GTIN", {"SEM GTIN"}},
      {"TALVO.VALIDA_GTIN", {db::Value()}},
      {"TALVO_PDV.DATAVIGENCIANOTATECNICA", {"2020.006", 1, "55", 1.1, "P"}},
      {"TALVO_PDV.DATAVIGENCIANOTATECNICA", {"2020.006", 2, db::Value(), 1.1, "P"}},
      {"TALVO_PDV.DATAVIGENCIANOTATECNICA", {"2020.006", 1, "55", 1.2, "P"}},
      {"TALVO_PDV.FORMAT_VALOR_NFCE", {12.5, 2}}, {"TALVO_PDV.FORMAT_VALOR_NFCE", {1234.56789, 4}},
      {"TALVO_PDV.FORMAT_VALOR_NFCE", {-0.5, 0}}, {"TALVO_PDV.FORMAT_VALOR_NFCE", {db::Value(), 2}},
      {"TALVO_PDV.FORMAT_DATE_NFCE", {sexta, "-04:00"}}, {"TALVO_PDV.FORMAT_DATE_NFCE", {sexta, "-02:00"}},
      {"TALVO_PDV.RETORNA_FORMA_PGTO_NFCE", {61}}, {"TALVO_PDV.RETORNA_FORMA_PGTO_NFCE", {62}},
      {"TALVO_PDV.RETORNA_FORMA_PGTO_NFCE", {63}},
      {"TALVO_PDV.DESCRICAO_SITUACAO", {"B"}}, {"TALVO_PDV.DESCRICAO_SITUACAO", {"Z"}},           {"TALVO_MAT.CNPJ", {"11.222.333/0001-81"}},
      {"TALVO_MAT.CNPJ", {"11.222.333/0001-82"}}, {"TALVO_MAT.CNPJ", {"11222333000181x"}},
      {"TALVO_MAT.CNPJ", {db::Value()}},        {"TALVO_MAT.CNPJ", {"00.000.000/0000-00"}},
      {"TALVO_MAT.CNPJ", {"11111111111111"}},        {"TALVO.PKG_ERRO.MENSAGEM_PKG", {"ORA-20001: Falta o cliente\nORA-06512: em x"}},
      {"TALVO.PKG_ERRO.MENSAGEM_PKG", {"ORA-00001: unique constraint"}}, {"TALVO.PKG_ERRO.MENSAGEM_PKG", {"sem código"}},
      {"TALVO.PKG_ERRO.MENSAGEM_ERRO", {"sem código"}}, {"TALVO.PKG_ERRO.MENSAGEM_ERRO", {"ORA-02292: filho"}},
      {"TALVO_NFE.DESCRICAO_SITUACAO", {"D"}},  {"TALVO_NFE.DESCRICAO_SITUACAO", {"Z"}},
      {"TALVO_NFE.DESCRICAO_FORMA_EMISSAO", {9}}, {"TALVO_NFE.DESCRICAO_FORMA_EMISSAO", {8}},
      {"TALVO_FIS.PKG_CTE.DESCRICAO_SITUACAO", {"A"}}, {"TALVO_FIS.PKG_CTE.DESCRICAO_SITUACAO", {"Z"}},
      {"TALVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO", {3}}, {"TALVO_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO", {2}},
      {"TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", {1, "12.345-6"}},
      {"TALVO.PKG_TALVO.GET_EMPRESA", {}},
      {"TALVO.PERMISSAO_EMPRESA", {1}},
      {"TALVO_FIN.PARCELA", {7}},               {"TALVO_FIN.PARCELA", {8}},
      {"TALVO_FIN.PARCELA", {99}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {1, " 123 ", 2, "", ""}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {2, "123", 12, "", ""}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", {2, "", 5, "-", "000"}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", {7}},
      {"TALVO_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento", {7}},
      {"TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", {7}},
      {"TALVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", {db::Value()}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", {7, dia20}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", {7}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {11, "B"}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {11, "D"}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {11, "V"}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", {11, nulo}},
      {"TALVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {5, 1}}, {"TALVO_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE", {99, 1}},
      {"TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", {5}},          {"TALVO_FIN.PKG_CLIENTE.LIMITE_CREDITO", {99}},
      {"TALVO_FIN.PKG_CLIENTE.VALOR_DEBITO", {5}},            {"TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", {99}},
      // Friday: the day itself; Saturday the 9th moves past the weekend and the holiday of every company to the 12th,
      // which is a holiday of company 2 only.
      {"TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1, sexta}},
      {"TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {1, sexta + 1}},
      {"TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {2, sexta + 1}},
      {"TALVO_FIS.BASE_ICMS", {31}},            {"TALVO_FIS.VALOR_ICMS", {31}},
      {"TALVO_FIS.VALOR_IPI", {31}},            {"TALVO_FIS.VALOR_ICMS", {99}},
      {"TALVO_FIS.BASE_ICMS_SUBSTITUICAO", {31}}, {"TALVO_FIS.VALOR_ICMS_SUBSTITUICAO", {db::Value()}},
      {"TALVO_VEN.CODIGO_NATUREZA", {31}},      {"TALVO_VEN.DESCRICAO_NATUREZA", {31}},
      {"TALVO_VEN.CODIGO_NATUREZA", {99}},
      {"TALVO_MAT.NATUREZA_DEVOLUCAO", {41}},   {"TALVO_MAT.NATUREZA_DEVOLUCAO", {42}},
      {"TALVO_MAT.F_NATUREZA_OPERACAO", {41}},  {"TALVO_MAT.F_NATUREZA_OPERACAO", {99}},
      {"TALVO_MAT.F_ALIQUOTA_ICMS", {41}},      {"TALVO_MAT.F_BASE_ICMS", {41}},
      {"TALVO_MAT.F_VALOR_ICMS", {41}},         {"TALVO_MAT.F_VALOR_ICMS", {42}},
      {"TALVO_MAT.F_VALOR_IPI", {41}},          {"TALVO_MAT.F_BASE_ICMS", {nulo}},
      {"TALVO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", {41}}, {"TALVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", {41}},
      // The amount in words: the joins with "e", "de reais" after whole millions, one cent, negative.
      {"TALVO.EXTENSO", {2345.67}},  {"TALVO.EXTENSO", {0}},        {"TALVO.EXTENSO", {0.01}},
      {"TALVO.EXTENSO", {1}},        {"TALVO.EXTENSO", {100}},      {"TALVO.EXTENSO", {101.1}},
      {"TALVO.EXTENSO", {1100}},     {"TALVO.EXTENSO", {1000000}},  {"TALVO.EXTENSO", {2000000.5}},
      {"TALVO.EXTENSO", {1000001}},  {"TALVO.EXTENSO", {1200300}},  {"TALVO.EXTENSO", {-3.5}},
      {"TALVO.EXTENSO", {987654321.99}}, {"TALVO.EXTENSO", {0.999}}, {"TALVO.EXTENSO", {nulo}},
      {"TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", {5, 0, 0}}, {"TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", {99}},
      {"TALVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", {nulo}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", {60}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", {60, 70, 1, 5, 9, sexta, 1, 12, 3, 1, 10}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO", {nulo}},
      // The minimum price: the condition's row, its price without a minimum, 0 without a row.
      {"TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", {70, 40, 1, 5, 9, sexta, 1, 12, 390}},
      {"TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", {70, 40, 1, 5, 8, sexta, 1, 12}},
      {"TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", {70, 41, 1, 5, 9, sexta, 1, 12}},
      {"TALVO_VEN.PKG_TABELA_PRECO.PRECO_MINIMO", {nulo, 40, 1, 5, 9, sexta, 1, 12}},
      // (expedido, tipo, peso, unitário, expedida, quantidade, peso médio, unidade de peso, unidade, peso líquido,
      //  país, índice, moeda estrangeira, casas)
      {"TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
       {0, "U", nulo, 10.555, nulo, 3, 0, nulo, "kg", 2.5, 1058, nulo, "2", 2}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
       {1, "U", 0, 10.555, nulo, 3, 1.2, "KG", "CX", 2.5, 1058, nulo, "2", 2}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
       {1, "U", nulo, 4.005, 5, 3, nulo, nulo, "UN", nulo, 1058, nulo, "2", 2}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
       {1, "P", 7.125, 3.3333, nulo, 7, nulo, nulo, "KG", nulo, 5860, "2", "2", 2}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
       {0, "P", nulo, 3.3333, nulo, 7.125, nulo, nulo, "KG", nulo, 5860, "3", "2", 2}},
      {"TALVO_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL",
       {nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo}},
      {"TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", {70, 40, 3.3}}, {"TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", {70, 41, 3.3}},
      {"TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", {nulo, 40, 3.3}}, {"TALVO_VEN.PKG_ITEM_PRECO.CALCULA_FATOR", {70, 40, nulo}},
      {"TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", {3, 9}},
      {"TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", {4, 9}},
      {"TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", {3, 8}},
      {"TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA", {3, nulo}},
      // Two instalments, the first moved past the weekend and the holiday.
      {"TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", {sexta, 9, 1}}, {"TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", {sexta, 8, 1}},
      {"TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", {sexta, nulo, 1}},
      {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {1}}, {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {2}},
      {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {3}}, {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", {nulo}},
      {"TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", {31}},
      {"TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", {32}},
      {"TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", {33}},
      {"TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", {nulo}},
      {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", {1, 10}},
      {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", {1, 11}},
      {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", {2, 11}},
      {"TALVO_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", {1, nulo}},
      // Title 7 fell due on the 10th: nothing on the day, a fine and ten days of interest on the 20th.
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {7, dia20}}, {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {7, dia20 - 10}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {7, dia20}},  {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MORA", {7, dia20 - 10}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", {99, dia20}},
      {"TALVO_FIN.VALOR_TITULO_LUCRO_PERDA", {9}}, {"TALVO_FIN.VALOR_TITULO_LUCRO_PERDA", {9, dia20}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", {7}},
      {"TALVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", {9}},
      {"TALVO_FIN.DESCRICAO_TITULO_RECEBER", {9}}, {"TALVO_FIN.DESCRICAO_TITULO_RECEBER", {7}},
      {"TALVO_FIN.DESCRICAO_REPRESENTANTE", {12}}, {"TALVO_FIN.DESCRICAO_REPRESENTANTE", {13}},
      {"TALVO_VEN.ROMANEIOS_PESAGEM", {5}},     {"TALVO_VEN.ROMANEIOS_PESAGEM", {6}},
      {"TALVO_VEN.ROMANEIOS_PESAGEM", {nulo}},
      {"TALVO_VEN.QUANTIDADE_NOTAS_ROMANEIO", {304}},  {"TALVO_VEN.QUANTIDADE_NOTAS_ROMANEIO", {302}},
      {"TALVO_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", {304}}, {"TALVO_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", {302}},
      // 301: the sector's 120 km fall in its own band; 303: 250 routed km in none; 302: no carrier.
      {"TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE", {301}},
      {"TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE", {302}},
      {"TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO", {301}},
      {"TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO", {302}},
      {"TALVO_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO", {303}},
      // The client's own agreement for the condition wins; without it, the agent's; neither: 0.
      {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL", {1, 12, 5, 3, 9}},
      {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL", {1, 12, 5, 3, 8}},
      {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE", {1, 12, 6, 3, 8}},
      {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL", {1, 12, 5, 3, 9}},
      {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE", {1, 12, 5, 3, 9}},
      {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO", {1, 13, 6, 3, 8}},
      {"TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE", {1, 12, nulo, nulo, nulo}},
      {"TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", {5, 80}}, {"TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", {6, 80}},
      {"TALVO_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA", {5, nulo}},
      // The slips' lines of an NF-e by title number; none (no titles, unknown note, no note) is null.
      {"TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", {41}},
      {"TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", {42}},
      {"TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", {99}},
      {"TALVO_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", {nulo}},
      // An invoice under a contract; one whose order has none; no invoice.
      {"TALVO_PCP.NUMERO_CONTRATO", {35}}, {"TALVO_PCP.NUMERO_CONTRATO", {31}},
      {"TALVO_PCP.NUMERO_CONTRATO", {nulo}},
  };
  for (const Case& k : cases) {
    // The function's name is the one thing pasted into the statement. The arguments are bound, so
    // quotes, line breaks and nulls in them reach the function unchanged by SQL quoting.
    std::string call = std::string("SELECT ") + k.function + "(";
    db::Params params;
    // Builds the placeholders and their values in step. TALVO.POS with two arguments becomes
    // SELECT TALVO.POS(:a0, :a1) FROM DUAL, with a0 and a1 bound to the first and second argument.
    for (size_t i = 0; i < k.args.size(); ++i) {
      // The parentheses around the choice are needed, because + binds tighter than ?: and the
      // number would otherwise be added to the second text alone.
      call += (i ? ", :a" : ":a") + std::to_string(i);
      // The bound name is the placeholder without its colon; the two must keep the same numbering.
      params.push_back({"a" + std::to_string(i), k.args[i]});
    }
    // DUAL is Oracle's table of one row, so the statement yields the single value that QueryValue
    // returns.
    call += ") FROM DUAL";
    // The routine is handed a vector of its own, so whatever it does to its arguments leaves the
    // case as written.
    std::vector<db::Value> args = k.args;
    // Declared outside the try so that the comparison after it can still read them when a call
    // throws.
    std::string expected, got;
    try {
      // The package's routine runs first and straight from C++, but on the same connection as the
      // SQL, so both see the same rows, the same user and the company set above.
      expected = Shown(db::FindRoutine(k.function)->fn(*c, args));
      got = Shown(c->QueryValue(call, params));
    } catch (const std::exception& e) {
      // An error always shows up as a difference. If the SQL throws, its message stands against
      // the routine's answer; if the routine throws, expected is still empty and the SQL is not
      // run. A case whose right answer is an error therefore does not fit this table.
      got = e.what();
    }
    // The text shown on failure has the placeholders, not the values, so among several cases of
    // one function the printed answers tell which one it was. Being an EXPECT, it lets the
    // remaining cases run.
    EXPECT_EQ(got, expected) << call;
  }
}

// On the server the package's routine is the server's own counter, not a second copy of it: a
// counter changed on the server is the one billing draws from.
TEST(ServerFunctions, OnTheServerTheInvoiceRoutineIsTheServersCounter) {
  // getenv returns null when the variable is unset, and a std::string must not be built from null,
  // so the pointer is tested first in the condition below.
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  // GTEST_SKIP leaves the test here, before a database is created. The value has to match exactly,
  // in lower case.
  if (!backend || std::string(backend) != "postgresql") GTEST_SKIP() << "the embedded back-end has the routine only";
  auto c = database::NewTestDatabase();
  // An ASSERT because the next statement dereferences the server connection; with an EXPECT the
  // test would go on and use a null pointer.
  ASSERT_NE(c->Server(), nullptr);
  // Replaces the counter through libpq itself, so the statement reaches PostgreSQL as written. The
  // argument types must match the existing function's, because PostgreSQL would otherwise add an
  // overload beside it and the old counter would still answer. The new body ignores its arguments
  // and returns 4242, a number that shows which copy was called.
  PGresult* r = PQexec(c->Server()->Raw(),
                       "CREATE OR REPLACE FUNCTION talvo_mat.gerar_numero_nfe(p_empresa numeric, p_serie text)"
                       " RETURNS numeric LANGUAGE sql AS $$ SELECT 4242::numeric $$");
  // The status is read into a variable because the result is freed on the next line. Freeing it
  // before the ASSERT matters too: a failed ASSERT returns from the test at once and would leave
  // it allocated. The error text comes from the connection and outlives the result.
  const bool trocada = PQresultStatus(r) == PGRES_COMMAND_OK;
  PQclear(r);
  ASSERT_TRUE(trocada) << PQerrorMessage(c->Server()->Raw());
  std::vector<db::Value> args{1, "1"};
  // First road: the registered routine called from C++. Anything but 4242 means it counted for
  // itself instead of asking the server.
  EXPECT_EQ(db::FindRoutine("TALVO_MAT.GERAR_NUMERO_NFE")->fn(*c, args).AsInteger(), 4242);
  // The parameter starts null and is filled by the block, so a 4242 read from it afterwards can
  // only have come from the call.
  db::Params p{{"n", db::Value()}};
  // Second road: an anonymous block that assigns the function's result to a bound variable.
  // Execute writes the value back into p, where it is the first and only parameter.
  c->Execute("BEGIN :n := TALVO_MAT.GERAR_NUMERO_NFE(1, '1'); END;", p);
  EXPECT_EQ(p.at(0).value.AsInteger(), 4242);
}

// Two desks billing at once on the server: one through the function inside SQL, the other
// through the package's routine, each number in a transaction of its own. The series goes
// on from the highest invoice already stored and never gives a number twice.
TEST(ServerFunctions, InvoiceNumbersTakenTogetherNeverRepeat) {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  if (!backend || std::string(backend) != "postgresql") GTEST_SKIP() << "a second session needs the server";
  auto a = database::NewTestDatabase();
  // The highest stored number for company 1, series 1, is 10, so the first number given out should
  // be 11. The company and series must be the ones both desks ask for below.
  a->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE) "
             "VALUES (1, 1, 10, '1')");
  // Opened from the first connection so that both sessions work on the same database. Each needs
  // its own connection, because their transactions have to overlap.
  auto b = db::testing::OutraSessaoNoServidor(*a);
  constexpr int kEach = 50;
  // One list per desk. Each thread writes to its own slot and the main thread reads them after the
  // joins, so no lock is needed; the same holds for the failure texts.
  std::vector<int64_t> numbers[2];
  std::string failure[2];
  // The work of one desk. It captures the lists by reference, which holds because both threads are
  // joined before the test ends.
  auto run = [&](int desk, db::Connection& c) {
    try {
      for (int i = 0; i < kEach; ++i) {
        // A transaction per number means each commit makes that number's changes visible to the
        // other session, so the desks can take turns instead of one running through all its
        // numbers first.
        c.StartTransaction();
        std::vector<db::Value> args{1, "1"};
        // The two desks use different roads on purpose: desk 0 calls the function inside SQL and
        // desk 1 calls the routine. If each kept a count of its own, both would start at 11 and
        // the numbers would repeat.
        numbers[desk].push_back(
            desk == 0 ? c.QueryValue("SELECT TALVO_MAT.GERAR_NUMERO_NFE(:e, :s) FROM DUAL", {{"e", 1}, {"s", "1"}}).AsInteger()
                      : db::FindRoutine("TALVO_MAT.GERAR_NUMERO_NFE")->fn(c, args).AsInteger());
        c.Commit();
      }
    } catch (const std::exception& e) {
      // An exception that left a thread's function would end the whole program, so the message is
      // kept and checked later on the main thread. The desk stops at its first error.
      failure[desk] = e.what();
    }
  };
  // std::thread copies its arguments, and std::ref passes the connection itself instead. Each
  // connection is used by one thread alone while they run.
  std::thread first(run, 0, std::ref(*a)), second(run, 1, std::ref(*b));
  first.join();
  second.join();
  // Checked before the counts, so that a desk that stopped early shows its error as well as the
  // missing numbers.
  EXPECT_EQ(failure[0], "");
  EXPECT_EQ(failure[1], "");
  // Putting both lists into one set drops repeats, so any number given twice, within a desk or
  // across the two, makes the set smaller than the 100 numbers taken.
  std::set<int64_t> all(numbers[0].begin(), numbers[0].end());
  all.insert(numbers[1].begin(), numbers[1].end());
  EXPECT_EQ(all.size(), 2u * kEach);
  // Reading the first or last element of an empty set is undefined, so the test has to stop here
  // if neither desk got a number.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(*all.begin(), 11);
  // With 50 per desk the last number is 110. From 11 to 110 there are exactly 100 numbers, so
  // together with the size check this also proves that none was skipped.
  EXPECT_EQ(*all.rbegin(), 10 + 2 * kEach);
}
