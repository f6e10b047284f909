/*
 * Pins how Oracle SQL text is turned into text that SQLite can run, and how that text is cut into
 * tokens. Most rewrite tests pass pairs of input and expected output through RewriteSql and
 * compare whole strings, so spacing and keyword case count as much as the names. A few tests run
 * statements on an in-memory Connection instead, to show that the rewritten form also computes the
 * right values and errors. The tokenizer tests compare token texts, kinds and the first word of a
 * statement. Tests that need a database open their own, so no test depends on rows left by
 * another.
 */
#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlRewrite.h"
#include "platform/db/SqlTokenizer.h"

using namespace db;

namespace {

// One input and the exact text it must become. Both pointers refer to string literals, so a Case
// can be copied freely and owns nothing.
struct Case {
  const char* oracle;
  const char* expected;
};

// Stands in for the catalogue of known routines. The comparison is exact and in upper case, so a
// case such as talvo.pkg_talvo.get_NO_INSERT passes only if the name is folded before the lookup
// is asked. A three-part name without parentheses that is listed here becomes a call, while
// TALVO_VEN.ROMANEIO.DATA, which has the same shape but is not listed, becomes a table and its
// column.
RoutineLookup Registered() {
  return [](const std::string& name) {
    return name == "TALVO.PKG_TALVO.GET_EMPRESA" || name == "TALVO.PKG_TALVO.GET_NO_INSERT" ||
           name == "TALVO.POS" || name == "TALVO_FIN.VALOR_INDICE";
  };
}

// Also requires that no row lock was reported, so statements with FOR UPDATE can't go through this
// helper and have a loop of their own. The checks are EXPECT, so one bad case doesn't hide the
// next. A failure is reported at a line in this helper, which is why the input is added to the
// message to tell which case it was.
void ExpectRewrites(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    auto r = RewriteSql(c.oracle, Registered());
    EXPECT_EQ(r.sql, c.expected) << "input: " << c.oracle;
    EXPECT_FALSE(r.forUpdate) << "input: " << c.oracle;
  }
}

}  // namespace

// SQLite would read TALVO_VEN.ROMANEIO as a table in an attached database called TALVO_VEN, so
// owner and table are joined into one quoted name with the dot inside it. The name is folded to
// upper case so that either spelling reaches the same table, while the words around it keep their
// case. A column or star after the table stays outside the quotes.
TEST(SqlRewrite, SchemaQualifiedNamesBecomeOneQuotedIdentifier) {
  ExpectRewrites({
      {"SELECT * FROM TALVO_VEN.ROMANEIO R", "SELECT * FROM \"TALVO_VEN.ROMANEIO\" R"},
      {"select * from talvo_ven.romaneio", "select * from \"TALVO_VEN.ROMANEIO\""},
      {"SELECT TALVO_VEN.ROMANEIO.DATA FROM TALVO_VEN.ROMANEIO",
       "SELECT \"TALVO_VEN.ROMANEIO\".DATA FROM \"TALVO_VEN.ROMANEIO\""},
      {"SELECT TALVO_VEN.ROMANEIO.* FROM TALVO_VEN.ROMANEIO", "SELECT \"TALVO_VEN.ROMANEIO\".* FROM \"TALVO_VEN.ROMANEIO\""},
      {"INSERT INTO TALVO.ITEM(ID) VALUES (1)", "INSERT INTO \"TALVO.ITEM\"(ID) VALUES (1)"},
      {"UPDATE TALVO_MAT.NOTA_SAIDA SET X = 1", "UPDATE \"TALVO_MAT.NOTA_SAIDA\" SET X = 1"},
      // aliases, unknown owners, quoted identifiers, strings and comments stay
      {"SELECT R.CAMPO, r.campo FROM T R", "SELECT R.CAMPO, r.campo FROM T R"},
      {"SELECT OUTRO.TABELA FROM DUAL", "SELECT OUTRO.TABELA FROM DUAL"},
      {"SELECT \"TALVO.X\".A, 'TALVO.ITEM' FROM DUAL -- TALVO.ITEM\n",
       "SELECT \"TALVO.X\".A, 'TALVO.ITEM' FROM DUAL -- TALVO.ITEM\n"},
      {"SELECT /* TALVO.ITEM */ 1 FROM DUAL", "SELECT /* TALVO.ITEM */ 1 FROM DUAL"},
      {"SELECT * FROM T WHERE A = :TALVO", "SELECT * FROM T WHERE A = :TALVO"},
  });
}

// A function name in SQLite can't contain a bare dot, so the parts are joined with double
// underscores in upper case and the arguments are kept as written. A call without parentheses,
// which Oracle allows, gets an empty pair. A two-part name before a parenthesis is ambiguous: it
// is a call in an expression but a table after INSERT INTO, REFERENCES or ON. TALVO.POSICAO starts
// with the registered name TALVO.POS, so that case also fails if names are matched by prefix.
TEST(SqlRewrite, PackageFunctionsAreCalledByTheirSqlName) {
  ExpectRewrites({
      {"SELECT TALVO.PKG_TALVO.Get_Empresa FROM DUAL", "SELECT TALVO__PKG_TALVO__GET_EMPRESA() FROM DUAL"},
      {"SELECT TALVO.PKG_TALVO.GET_EMPRESA() FROM DUAL", "SELECT TALVO__PKG_TALVO__GET_EMPRESA() FROM DUAL"},
      {"SELECT NVL(talvo.pkg_talvo.get_NO_INSERT,0) NO_INSERT from DUAL",
       "SELECT NVL(TALVO__PKG_TALVO__GET_NO_INSERT(),0) NO_INSERT from DUAL"},
      {"SELECT TALVO.POS(T.NUMERO,'-') FROM T", "SELECT TALVO__POS(T.NUMERO,'-') FROM T"},
      {"SELECT talvo_fin.valor_indice(:c, 1) FROM DUAL", "SELECT TALVO_FIN__VALOR_INDICE(:c, 1) FROM DUAL"},
      // unregistered three-part call: mangled, so it fails as an unknown function
      {"SELECT TALVO.PKG_X.NADA(1) FROM DUAL", "SELECT TALVO__PKG_X__NADA(1) FROM DUAL"},
      {"SELECT SUBSTR(TALVO_FRO.NADA(R.X),1,100) FROM R", "SELECT SUBSTR(TALVO_FRO__NADA(R.X),1,100) FROM R"},
      // two-part name followed by a column list is a table, not a call
      {"INSERT INTO TALVO.POSICAO (A) VALUES (1)", "INSERT INTO \"TALVO.POSICAO\" (A) VALUES (1)"},
      {"CREATE TABLE TALVO.T(A NUMBER REFERENCES TALVO.P (ID))", "CREATE TABLE \"TALVO.T\"(A NUMBER REFERENCES \"TALVO.P\" (ID))"},
      {"CREATE INDEX TALVO.IX ON TALVO.T (A)", "CREATE INDEX \"TALVO.IX\" ON \"TALVO.T\" (A)"},
  });
}

// Oracle writes these as bare words or pseudo-columns, and SQLite needs function calls. The
// sequence name travels as a string in upper case, with its owner only if the statement gave one.
// USER is replaced only when it stands alone: R.USER is a column, USER(1) a call and :USER a bind
// variable, and all three stay.
TEST(SqlRewrite, SequencesClockAndSessionUser) {
  ExpectRewrites({
      {"SELECT TALVO.SQ_ITEM.NEXTVAL SEQUENCIAL FROM DUAL", "SELECT TALVO_NEXTVAL('TALVO.SQ_ITEM') SEQUENCIAL FROM DUAL"},
      {"SELECT talvo.sq_item.currval FROM DUAL", "SELECT TALVO_CURRVAL('TALVO.SQ_ITEM') FROM DUAL"},
      {"SELECT SQ_ITEM.NEXTVAL FROM DUAL", "SELECT TALVO_NEXTVAL('SQ_ITEM') FROM DUAL"},
      {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT TALVO_SYSDATE() \"Data\" FROM DUAL"},
      {"WHERE D BETWEEN trunc(sysdate) - 3 AND trunc(SYSDATE)",
       "WHERE D BETWEEN TALVO_SUB(trunc(TALVO_SYSDATE()), 3) AND trunc(TALVO_SYSDATE())"},
      {"SELECT USER FROM DUAL", "SELECT TALVO_USER() FROM DUAL"},
      {"WHERE USERNAME = USER AND R.USER = 1 AND USER(1) = 2", "WHERE USERNAME = TALVO_USER() AND R.USER = 1 AND USER(1) = 2"},
      {"SELECT 'SYSDATE', :USER FROM DUAL", "SELECT 'SYSDATE', :USER FROM DUAL"},
      // a column default needs parentheses in SQLite
      {"CREATE TABLE TALVO.T (D DATE DEFAULT SYSDATE, U VARCHAR2(30) DEFAULT USER)",
       "CREATE TABLE \"TALVO.T\" (D DATE DEFAULT (TALVO_SYSDATE()), U VARCHAR2(30) DEFAULT (TALVO_USER()))"},
  });
}

// Each pair covers a form that Oracle accepts and SQLite refuses or reads differently, next to
// lookalikes that must not change. SQLite wants FROM after DELETE, AS before the alias of an
// updated table, and bare column names on the left of SET; on the right side Q.FRETE keeps its
// qualifier. An empty string is null in Oracle, so '' becomes NULL, but '''' holds one quote
// character and must stay a string.
TEST(SqlRewrite, StatementFormsOracleAllows) {
  ExpectRewrites({
      {"DELETE TALVO.CLAUSULA_IN WHERE CHAVE = 1", "DELETE FROM \"TALVO.CLAUSULA_IN\" WHERE CHAVE = 1"},
      {"delete talvo.clausula_in", "delete FROM \"TALVO.CLAUSULA_IN\""},
      {"DELETE FROM TALVO.CLAUSULA_IN", "DELETE FROM \"TALVO.CLAUSULA_IN\""},
      {"  /* limpa */ DELETE T WHERE 1 = 1", "  /* limpa */ DELETE FROM T WHERE 1 = 1"},
      // the table of an UPDATE or DELETE under an alias; SET targets without their qualifier
      {"UPDATE TALVO_VEN.PEDIDO P SET P.SITUACAO = 'A', P.FRETE = Q.FRETE WHERE P.ID = :ID",
       "UPDATE \"TALVO_VEN.PEDIDO\" AS P SET SITUACAO = 'A', FRETE = Q.FRETE WHERE P.ID = :ID"},
      {"UPDATE TALVO_VEN.PEDIDO SET TALVO_VEN.PEDIDO.SITUACAO = NVL(P.X, 'A') WHERE ID = 1",
       "UPDATE \"TALVO_VEN.PEDIDO\" SET SITUACAO = NVL(P.X, 'A') WHERE ID = 1"},
      {"UPDATE PEDIDO P SET (P.A) = 1", "UPDATE PEDIDO AS P SET (P.A) = 1"},
      {"DELETE TALVO_VEN.PEDIDO P WHERE P.ID = 1", "DELETE FROM \"TALVO_VEN.PEDIDO\" AS P WHERE P.ID = 1"},
      {"DELETE FROM TALVO_VEN.PEDIDO WHERE ID = 1", "DELETE FROM \"TALVO_VEN.PEDIDO\" WHERE ID = 1"},
      // a named constraint lives in its table's schema
      {"CREATE TABLE TALVO_FIN.C (A NUMBER(5), CONSTRAINT CK_A CHECK (A > 0))",
       "CREATE TABLE \"TALVO_FIN.C\" (A NUMBER(5), CONSTRAINT \"TALVO_FIN.CK_A\" CHECK (A > 0))"},
      {"UPDATE TALVO_VEN.PEDIDO SET A = (SELECT X.B FROM T X WHERE X.C = 1), D = 2",
       "UPDATE \"TALVO_VEN.PEDIDO\" SET A = (SELECT X.B FROM T X WHERE X.C = 1), D = 2"},
      // DELETE inside DDL is no statement
      {"CREATE TABLE T (A NUMBER REFERENCES P(ID) ON DELETE CASCADE)",
       "CREATE TABLE T (A NUMBER REFERENCES P(ID) ON DELETE CASCADE)"},
      {"SELECT A FROM T MINUS SELECT A FROM U", "SELECT A FROM T EXCEPT SELECT A FROM U"},
      {"INSERT INTO T (A, B) VALUES ('', 'it''s')", "INSERT INTO T (A, B) VALUES (NULL, 'it''s')"},
      {"SELECT '''' FROM DUAL", "SELECT '''' FROM DUAL"},
      {"SELECT NVL(:X, '') FROM DUAL", "SELECT NVL(:X, NULL) FROM DUAL"},
      // left as written: outer joins and ROWNUM are written in ANSI form by our code
      {"WHERE A.ID = B.ID(+) AND ROWNUM = 1", "WHERE A.ID = B.ID(+) AND ROWNUM = 1"},
      {"SELECT * FROM T WHERE A = :1", "SELECT * FROM T WHERE A = :1"},
  });
}

// Runs the alias forms for real, since matching text alone would not show that SQLite accepts
// them.
TEST(SqlRewrite, AnUpdateOrDeleteUnderAnAliasRuns) {
  auto c = Connection::Create(":memory:");
  c->ExecuteScript("CREATE TABLE TALVO_VEN.T (ID NUMBER(10) PRIMARY KEY, V NUMBER(10));");
  c->Execute("INSERT INTO TALVO_VEN.T (ID, V) VALUES (1, 5)");
  c->Execute("INSERT INTO TALVO_VEN.T (ID, V) VALUES (2, 9)");
  // Row 1 goes from 5 to 6. This has to run before the next update, which reads the new value.
  c->Execute("UPDATE TALVO_VEN.T P SET P.V = P.V + 1 WHERE P.ID = 1");
  // The subquery refers back to the updated row through P. For row 2 the only other row is row 1,
  // so V becomes 6 and the sum below is 6 + 6. With the two updates swapped, row 2 would get 5 and
  // the sum would be 11.
  c->Execute("UPDATE TALVO_VEN.T P SET P.V = (SELECT MAX(Q.V) FROM TALVO_VEN.T Q WHERE Q.ID <> P.ID) WHERE P.ID = 2");
  EXPECT_EQ(c->QueryValue("SELECT SUM(V) FROM TALVO_VEN.T").AsInteger(), 6 + 6);
  c->Execute("DELETE TALVO_VEN.T P WHERE P.ID = 2");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.T").AsInteger(), 1);
  // A refusal names the constraint with its schema, as Oracle does.
  c->ExecuteScript("CREATE TABLE TALVO_FIN.C (A NUMBER(5), CONSTRAINT CK_A CHECK (A > 0));");
  // The insert has to throw, because -1 breaks A > 0; the failure line is reached only if the row
  // was accepted.
  try {
    c->Execute("INSERT INTO TALVO_FIN.C (A) VALUES (-1)");
    ADD_FAILURE() << "accepted";
  } catch (const DbError& e) {
    // 2290 is Oracle's number for a violated check constraint, so callers can test for the same
    // code as on Oracle.
    EXPECT_EQ(e.Code(), 2290);
    EXPECT_NE(e.Text().find("(TALVO_FIN.CK_A)"), std::string::npos) << e.Text();
  }
}

// The operator can't stay native for two reasons. Oracle treats a null operand as empty text where
// SQLite makes the whole result NULL, and SQLite binds || tighter than *, so 'q: ' || Q * 2 would
// multiply the joined text. Neighbouring operands share one flat call until an operator of the
// same level intervenes: in A || B + C || D the call for A and B closes at the plus, the sum takes
// it as its left side, and || D then opens a new call around that sum.
TEST(SqlRewrite, ConcatenationChainsBecomeOneCall) {
  ExpectRewrites({
      {"SELECT A || B FROM T", "SELECT TALVO_CONCAT(A, B) FROM T"},
      {"SELECT 'x'||:P||R.CAMPO||3 FROM T R", "SELECT TALVO_CONCAT('x', :P, R.CAMPO, 3) FROM T R"},
      {"SELECT '('||to_char(codigo_empresa,'09')||') '||razao_social FROM E",
       "SELECT TALVO_CONCAT('(', to_char(codigo_empresa,'09'), ') ', razao_social) FROM E"},
      {"SELECT CC.NUMERO_CONTA ||'-'||CC.DIGITO ||'(' || CC.NOME ||')' NOME_CONTA FROM C CC",
       "SELECT TALVO_CONCAT(CC.NUMERO_CONTA, '-', CC.DIGITO, '(', CC.NOME, ')') NOME_CONTA FROM C CC"},
      // operands with their own parentheses and chains inside arguments
      {"SELECT TO_CHAR(:V,'FM'||:M) || 'x' FROM DUAL", "SELECT TALVO_CONCAT(TO_CHAR(:V,TALVO_CONCAT('FM', :M)), 'x') FROM DUAL"},
      {"SELECT (A || B) || C FROM T", "SELECT TALVO_CONCAT((TALVO_CONCAT(A, B)), C) FROM T"},
      {"SELECT CASE WHEN A = 1 THEN 'um' ELSE 'x' || B END || '!' FROM T",
       "SELECT TALVO_CONCAT(CASE WHEN A = 1 THEN 'um' ELSE TALVO_CONCAT('x', B) END, '!') FROM T"},
      {"SELECT 'n' || -1 FROM DUAL", "SELECT TALVO_CONCAT('n', -1) FROM DUAL"},
      {"SELECT \"TALVO.T\".A || 'x' FROM DUAL", "SELECT TALVO_CONCAT(\"TALVO.T\".A, 'x') FROM DUAL"},
      // * and / bind tighter than ||; + and - share its level, left to right
      {"SELECT 'q: ' || Q * 2 FROM T", "SELECT TALVO_CONCAT('q: ', TALVO_MUL(Q, 2)) FROM T"},
      {"SELECT A + 1 || 'x' FROM T", "SELECT TALVO_CONCAT(TALVO_ADD(A, 1), 'x') FROM T"},
      {"SELECT A || B + C || D FROM T", "SELECT TALVO_CONCAT(TALVO_ADD(TALVO_CONCAT(A, B), C), D) FROM T"},
      // Oracle's precedence table: a quotient is one operand of the chain, and a + or -
      // after || takes the text built so far as its left side (Oracle then converts it)
      {"SELECT A || B / 2 FROM T", "SELECT TALVO_CONCAT(A, TALVO_DIV(B, 2)) FROM T"},
      {"SELECT A || B / 2 || C FROM T", "SELECT TALVO_CONCAT(A, TALVO_DIV(B, 2), C) FROM T"},
      {"SELECT 'x' || A + 1 FROM T", "SELECT TALVO_ADD(TALVO_CONCAT('x', A), 1) FROM T"},
      {"SELECT 'x' || A - 1 || 'y' FROM T", "SELECT TALVO_CONCAT(TALVO_SUB(TALVO_CONCAT('x', A), 1), 'y') FROM T"},
      // comparisons, LIKE, aliases and commas end a chain
      {"WHERE A || B = C || D AND E LIKE 'x' || :F", "WHERE TALVO_CONCAT(A, B) = TALVO_CONCAT(C, D) AND E LIKE TALVO_CONCAT('x', :F)"},
      {"SELECT A || B X, C FROM T", "SELECT TALVO_CONCAT(A, B) X, C FROM T"},
      {"SELECT trunc(sysdate) || ' - R$ ' || TO_CHAR(talvo_fin.valor_indice(:c,TRUNC(SYSDATE)),'FM9999D00000') Cotacao From dual",
       "SELECT TALVO_CONCAT(trunc(TALVO_SYSDATE()), ' - R$ ', TO_CHAR(TALVO_FIN__VALOR_INDICE(:c,TRUNC(TALVO_SYSDATE())),'FM9999D00000')) Cotacao From dual"},
      {"SELECT 'a' || TALVO.SQ_X.NEXTVAL FROM DUAL", "SELECT TALVO_CONCAT('a', TALVO_NEXTVAL('TALVO.SQ_X')) FROM DUAL"},
      // no chain: arithmetic alone becomes the decimal calls, unary minus stays
      {"SELECT A - 1, -B, (C + D) * 2 FROM T", "SELECT TALVO_SUB(A, 1), -B, TALVO_MUL((TALVO_ADD(C, D)), 2) FROM T"},
      {"SELECT '||' FROM DUAL", "SELECT '||' FROM DUAL"},
  });
}

// Nested calls carry the grouping, so SQLite's own precedence no longer matters: in A + B * C - D
// / E the product and the quotient become arguments, then the sum becomes the left side of the
// subtraction. Native arithmetic would change results, since SQLite divides two integers without a
// fraction: 1/24 would be 0 and SYSDATE - 1/24 would not move by an hour. The hard part is telling
// operators from lookalikes, such as the star in COUNT(*) or T.*, a sign before an operand, and
// the (+) of an outer join.
TEST(SqlRewrite, ArithmeticBecomesDecimalCallsInOraclePrecedence) {
  ExpectRewrites({
      // * and / before + and -, each level left to right
      {"SELECT A + B * C - D / E FROM T", "SELECT TALVO_SUB(TALVO_ADD(A, TALVO_MUL(B, C)), TALVO_DIV(D, E)) FROM T"},
      {"SELECT A - B - C, A / B * C FROM T", "SELECT TALVO_SUB(TALVO_SUB(A, B), C), TALVO_MUL(TALVO_DIV(A, B), C) FROM T"},
      {"SELECT A-1, 2*3 FROM T", "SELECT TALVO_SUB(A, 1), TALVO_MUL(2, 3) FROM T"},
      // unary signs stay native and bind tightest
      {"WHERE A * -1 > x - -1 AND -A * B < +C", "WHERE TALVO_MUL(A, -1) > TALVO_SUB(x, -1) AND TALVO_MUL(-A, B) < +C"},
      // stars that are no product
      {"SELECT COUNT(*) * 2, T.*, \"TALVO.T\".* FROM T", "SELECT TALVO_MUL(COUNT(*), 2), T.*, \"TALVO.T\".* FROM T"},
      {"SELECT * FROM T WHERE A = 1", "SELECT * FROM T WHERE A = 1"},
      {"SELECT COUNT(*) FROM T", "SELECT COUNT(*) FROM T"},
      // operands: calls, CASE, subqueries, bind variables, qualified names
      {"SELECT ROUND(TOTAL/PARCELAS,2) FROM T", "SELECT ROUND(TALVO_DIV(TOTAL, PARCELAS),2) FROM T"},
      {"SELECT CASE WHEN A > 0 THEN A * 2 ELSE 0 END + 1 FROM T",
       "SELECT TALVO_ADD(CASE WHEN A > 0 THEN TALVO_MUL(A, 2) ELSE 0 END, 1) FROM T"},
      {"SELECT (SELECT MAX(B) FROM U) + :P FROM T", "SELECT TALVO_ADD((SELECT MAX(B) FROM U), :P) FROM T"},
      {"SELECT EXISTS (SELECT 1 FROM U WHERE B = A - 1) + 0 FROM T",
       "SELECT TALVO_ADD(EXISTS (SELECT 1 FROM U WHERE B = TALVO_SUB(A, 1)), 0) FROM T"},
      {"WHERE NOT EXISTS (SELECT 1 FROM U) AND A / 2 > 1", "WHERE NOT EXISTS (SELECT 1 FROM U) AND TALVO_DIV(A, 2) > 1"},
      {"SELECT R.VALOR * TALVO_VEN.ROMANEIO.QTD FROM R", "SELECT TALVO_MUL(R.VALOR, \"TALVO_VEN.ROMANEIO\".QTD) FROM R"},
      // comparisons, AND, IN lists and LIMIT end an operand
      {"WHERE D BETWEEN :A - 1 AND :B + 1", "WHERE D BETWEEN TALVO_SUB(:A, 1) AND TALVO_ADD(:B, 1)"},
      {"WHERE A IN (1 + 1, B * 2)", "WHERE A IN (TALVO_ADD(1, 1), TALVO_MUL(B, 2))"},
      {"SELECT A FROM T LIMIT :n + 1", "SELECT A FROM T LIMIT TALVO_ADD(:n, 1)"},
      {"UPDATE T SET A = A + 1, B = B * 1.1 WHERE C = :C - 1",
       "UPDATE T SET A = TALVO_ADD(A, 1), B = TALVO_MUL(B, 1.1) WHERE C = TALVO_SUB(:C, 1)"},
      // dates
      {"SELECT TRUNC(SYSDATE) - 30, SYSDATE - 1/24 FROM DUAL",
       "SELECT TALVO_SUB(TRUNC(TALVO_SYSDATE()), 30), TALVO_SUB(TALVO_SYSDATE(), TALVO_DIV(1, 24)) FROM DUAL"},
      // comments between operands stay, a line comment keeps its line break
      {"SELECT A /* a */ + -- b\n B FROM T", "SELECT TALVO_ADD(A /* a */ , -- b\n B) FROM T"},
      // a window belongs to its call
      {"SELECT ROW_NUMBER() OVER (PARTITION BY A) - 1, SUM(V) OVER W * 2 FROM T",
       "SELECT TALVO_SUB(ROW_NUMBER() OVER (PARTITION BY A), 1), TALVO_MUL(SUM(V) OVER W, 2) FROM T"},
      // text and outer-join marks are no arithmetic
      {"SELECT '1 + 1', 'a*b' FROM DUAL WHERE A.ID = B.ID(+)", "SELECT '1 + 1', 'a*b' FROM DUAL WHERE A.ID = B.ID(+)"},
      // DDL: negative scale, and a default expression needs parentheses in SQLite
      {"CREATE TABLE T (A NUMBER(5,-2) DEFAULT -1, B NUMBER DEFAULT 1 + 1 CHECK (B * 2 > 0), D DATE DEFAULT SYSDATE + 1)",
       "CREATE TABLE T (A NUMBER(5,-2) DEFAULT -1, B NUMBER DEFAULT (TALVO_ADD(1, 1)) CHECK (TALVO_MUL(B, 2) > 0), "
       "D DATE DEFAULT (TALVO_ADD((TALVO_SYSDATE()), 1)))"},
  });
}

// The same grouping seen in the values a session computes.
TEST(SqlRewrite, ConcatenationAndArithmeticShareOneLevelOnASession) {
  auto c = Connection::Create(":memory:");
  EXPECT_EQ(c->QueryValue("SELECT '1' || 2 + 3 FROM DUAL").AsFloat(), 15);  // ('1' || 2) + 3
  // 5 / 2 is computed first and gives 2.5, then 1 is put in front of it. Integer division would
  // give 12, and SQLite's own grouping would divide 15 by 2.
  EXPECT_EQ(c->QueryValue("SELECT 1 || 5 / 2 FROM DUAL").AsString(), "12.5");
  // SQLite's own grouping would join 1 and 0 first and give 7 - 10.
  EXPECT_EQ(c->QueryValue("SELECT 7 - 1 || 0 FROM DUAL").AsString(), "60");  // (7 - 1) || 0
  try {
    // Native SQLite would take the text x1 as 0 and quietly return 1, so this checks that the sum
    // refuses it.
    c->QueryValue("SELECT 'x' || 1 + 1 FROM DUAL");  // 'x1' + 1
    ADD_FAILURE() << "'x1' taken as a number";
  } catch (const DbError& e) {
    // 1722 is Oracle's number for text that is no valid number.
    EXPECT_EQ(e.Code(), 1722) << e.what();
  }
}

// Oracle sorts nulls as the largest value and SQLite as the smallest, so each item needs its null
// position spelled out: last when ascending, first when descending. An item that already states it
// is left alone. The words go after ASC or DESC but before whatever ends the item: a comma, a
// closing parenthesis, a window frame, LIMIT or a trailing comment. The comma inside NVL(B, 0)
// doesn't end an item.
TEST(SqlRewrite, OrderByItemsGetOracleNullOrdering) {
  ExpectRewrites({
      {"SELECT A FROM T ORDER BY A", "SELECT A FROM T ORDER BY A NULLS LAST"},
      {"SELECT A FROM T ORDER BY 2 DESC, A ASC, B NULLS FIRST, C DESC NULLS LAST, UPPER(D) desc",
       "SELECT A FROM T ORDER BY 2 DESC NULLS FIRST, A ASC NULLS LAST, B NULLS FIRST, C DESC NULLS LAST, "
       "UPPER(D) desc NULLS FIRST"},
      {"SELECT * FROM (SELECT A FROM T ORDER BY A DESC) X ORDER BY B",
       "SELECT * FROM (SELECT A FROM T ORDER BY A DESC NULLS FIRST) X ORDER BY B NULLS LAST"},
      {"SELECT SUM(V) OVER (PARTITION BY A ORDER BY B, C DESC ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM T",
       "SELECT SUM(V) OVER (PARTITION BY A ORDER BY B NULLS LAST, C DESC NULLS FIRST ROWS BETWEEN UNBOUNDED PRECEDING "
       "AND CURRENT ROW) FROM T"},
      {"SELECT A FROM T ORDER BY CASE WHEN A = 1 THEN 0 ELSE 1 END, NVL(B, 0) DESC LIMIT 10",
       "SELECT A FROM T ORDER BY CASE WHEN A = 1 THEN 0 ELSE 1 END NULLS LAST, NVL(B, 0) DESC NULLS FIRST LIMIT 10"},
      {"SELECT A FROM T UNION SELECT B FROM U ORDER BY 1", "SELECT A FROM T UNION SELECT B FROM U ORDER BY 1 NULLS LAST"},
      {"SELECT A FROM T ORDER BY A -- por nome\n", "SELECT A FROM T ORDER BY A NULLS LAST -- por nome\n"},
      {"SELECT A FROM T ORDER BY A + 1 DESC", "SELECT A FROM T ORDER BY TALVO_ADD(A, 1) DESC NULLS FIRST"},
  });
}

// Oracle advances a sequence once per row however often the statement names it. The first mention
// therefore draws a number and later ones ask for the same one. Mentions are matched by the folded
// full name, so talvo.sq_a repeats TALVO.SQ_A while TALVO.SQ_B draws its own. CURRVAL doesn't
// count as a mention.
TEST(SqlRewrite, OneNextvalPerSequenceAndStatement) {
  ExpectRewrites({
      {"INSERT INTO T (ID, COPIA) VALUES (S.NEXTVAL, S.NEXTVAL)",
       "INSERT INTO T (ID, COPIA) VALUES (TALVO_NEXTVAL('S'), TALVO_SEQ_SAME('S'))"},
      {"SELECT TALVO.SQ_A.NEXTVAL, TALVO.SQ_B.NEXTVAL, talvo.sq_a.nextval, TALVO.SQ_A.CURRVAL FROM DUAL",
       "SELECT TALVO_NEXTVAL('TALVO.SQ_A'), TALVO_NEXTVAL('TALVO.SQ_B'), TALVO_SEQ_SAME('TALVO.SQ_A'), "
       "TALVO_CURRVAL('TALVO.SQ_A') FROM DUAL"},
      // another statement takes its own number; so does each column default
      {"INSERT INTO T VALUES (S.NEXTVAL); INSERT INTO U VALUES (S.NEXTVAL)",
       "INSERT INTO T VALUES (TALVO_NEXTVAL('S')); INSERT INTO U VALUES (TALVO_NEXTVAL('S'))"},
      {"CREATE TABLE T (A NUMBER DEFAULT S.NEXTVAL, B NUMBER DEFAULT S.NEXTVAL)",
       "CREATE TABLE T (A NUMBER DEFAULT (TALVO_NEXTVAL('S')), B NUMBER DEFAULT (TALVO_NEXTVAL('S')))"},
  });
}

// On a session: each row takes one number, however often the row names it.
TEST(SqlRewrite, NextvalTwiceInARowGivesOneNumber) {
  auto c = Connection::Create(":memory:");
  // The start value 7 makes it easy to follow which row drew which number.
  c->ExecuteScript(
      "CREATE TABLE TALVO.PAR (A NUMBER(10), B NUMBER(10), ORIGEM NUMBER(3));\n"
      "CREATE SEQUENCE TALVO.SQ_PAR START WITH 7;\n");
  // Both columns use the single number 7, giving 7 and 7 + 100 = 107. Drawing twice would give 108
  // and shift all later rows.
  c->Execute("INSERT INTO TALVO.PAR (A, B) VALUES (TALVO.SQ_PAR.NEXTVAL, TALVO.SQ_PAR.NEXTVAL + 100)");
  // This row and the next draw no number. They only supply two source rows for the INSERT ...
  // SELECT below.
  c->Execute("INSERT INTO TALVO.PAR (ORIGEM) VALUES (1)");
  c->Execute("INSERT INTO TALVO.PAR (ORIGEM) VALUES (2)");
  // Reads the table it writes to. The filter picks just the two rows with ORIGEM set; the row
  // inserted first has none, and neither do the new rows. Each source row must draw afresh, 8 and
  // then 9, with both columns alike.
  c->Execute("INSERT INTO TALVO.PAR (A, B) SELECT TALVO.SQ_PAR.NEXTVAL, TALVO.SQ_PAR.NEXTVAL FROM TALVO.PAR WHERE ORIGEM IS NOT NULL");
  std::vector<std::pair<int64_t, int64_t>> rows;
  // Skips the two source rows, whose A is null, and sorts by A so that the comparison below has a
  // fixed order.
  auto st = c->Prepare("SELECT A, B FROM TALVO.PAR WHERE A IS NOT NULL ORDER BY A");
  while (st.Step()) rows.emplace_back(st.Column(0).AsInteger(), st.Column(1).AsInteger());
  EXPECT_EQ(rows, (std::vector<std::pair<int64_t, int64_t>>{{7, 107}, {8, 8}, {9, 9}}));
}

// SQLite has no FOR UPDATE clause, so it is cut from the text and reported through the flag, which
// lets the caller still know that a lock was asked for. The blank before FOR goes too, while a
// line break after the clause stays. These cases need the flag to be true, so they can't use
// ExpectRewrites.
TEST(SqlRewrite, ForUpdateIsRemovedAndReported) {
  const Case cases[] = {
      {"SELECT * FROM TALVO.ITEM WHERE ID = 1 FOR UPDATE", "SELECT * FROM \"TALVO.ITEM\" WHERE ID = 1"},
      {"SELECT * FROM T FOR UPDATE NOWAIT", "SELECT * FROM T"},
      {"SELECT * FROM T for update of A, T.B wait 5", "SELECT * FROM T"},
      {"SELECT * FROM T FOR UPDATE OF A NOWAIT\n", "SELECT * FROM T\n"},
      {"SELECT * FROM T FOR UPDATE SKIP LOCKED", "SELECT * FROM T"},
  };
  for (const auto& c : cases) {
    auto r = RewriteSql(c.oracle, Registered());
    EXPECT_EQ(r.sql, c.expected) << c.oracle;
    EXPECT_TRUE(r.forUpdate) << c.oracle;
  }
  // The same words inside a string literal are data and must not raise the flag.
  EXPECT_FALSE(RewriteSql("SELECT 'FOR UPDATE' FROM DUAL", Registered()).forUpdate);
}

// The lookup is optional. Without it, parentheses after a three-part name are enough to make it a
// call, and a name after FROM is still quoted as a table.
TEST(SqlRewrite, WorksWithoutARoutineLookup) {
  EXPECT_EQ(RewriteSql("SELECT TALVO.PKG_TALVO.GET_EMPRESA(1) FROM TALVO.T", nullptr).sql,
            "SELECT TALVO__PKG_TALVO__GET_EMPRESA(1) FROM \"TALVO.T\"");
}

// No character may be lost or changed, blanks and comments included, or SQL rebuilt from tokens
// would differ from its source. This also holds for a string or comment that never ends: the rest
// of the text must still come back instead of being dropped.
TEST(SqlTokenizer, JoiningTheTokensGivesTheTextBack) {
  const char* texts[] = {
      "SELECT a.b, 'it''s', \"Q\" , :p1, :1, 1.5e3, .5 FROM t -- c\n WHERE x <> 1 /* c */ AND y||z",
      "unterminated 'string",
      "unterminated /* comment",
      "x := 1; a => b",
  };
  for (const char* t : texts) {
    std::string joined;
    for (const auto& tok : TokenizeSql(t)) joined += tok.text;
    EXPECT_EQ(joined, t);
  }
  auto toks = TokenizeSql(":1 :nome ||");
  // Blanks are tokens as well, so the three visible items sit at 0, 2 and 4. ASSERT stops the test
  // here if the count is off, before the indexes below run past the end.
  ASSERT_EQ(toks.size(), 5u);
  EXPECT_EQ(toks[0].kind, TokenKind::Param);
  // For a bind variable, the upper field holds the name without its colon and in upper case, while
  // the text field keeps the source form.
  EXPECT_EQ(toks[0].upper, "1");
  EXPECT_EQ(toks[2].upper, "NOME");
  EXPECT_EQ(toks[4].text, "||");
}

// FirstSqlWord has to agree with the full tokenizer on every text here, including empty input,
// input with only blanks or comments, and a comment that never ends.
TEST(SqlTokenizer, TheFirstWordIsTheTokenizersFirstWord) {
  const char* texts[] = {
      "select 1 from dual",  "  \n\tCommit work",   "-- why\nBEGIN x; END;", "/* a */ /* b */savepoint s1",
      "/* unterminated",      "(SELECT 1 FROM DUAL)", "\"QUOTED\" x",          "",
      "  ",                   "set$x := 1",           ":p",                    "--only a comment",
  };
  for (const char* t : texts) {
    // Stays empty when there is no significant token or the first one is not a word, as with an
    // opening parenthesis, a quoted name or a bind variable. FirstSqlWord must return an empty
    // string in those cases too.
    std::string first;
    for (const auto& tok : TokenizeSql(t)) {
      if (tok.kind == TokenKind::Space || tok.kind == TokenKind::Comment) continue;
      if (tok.kind == TokenKind::Word) first = tok.upper;
      // Leaves the loop at the first significant token whatever its kind; going on would wrongly
      // find SELECT in the text that starts with a parenthesis.
      break;
    }
    EXPECT_EQ(FirstSqlWord(t), first) << t;
  }
  // The loop only compares two functions with each other, so this line ties the result to a
  // literal: comments are skipped and the word is folded to upper case.
  EXPECT_EQ(FirstSqlWord("  -- c\n insert into t values (1)"), "INSERT");
}

// In :a(') IS, SQLite takes the quote as part of the variable. A tokenizer that started a string
// there would hide IS and everything after it from a check.
TEST(SqlTokenizer, EveryQuotingAndVariableSqliteReadsIsOneToken) {
  // What SQLite reads as one token must be one token here: a check of the
  // tokens must see a quote or a parenthesis exactly where SQLite does.
  using K = TokenKind;
  struct Expected {
    K kind;
    const char* text;
  };
  // The suffix in parentheses belongs to a variable only when it follows the name directly, so in
  // NVL(:valor,0) the comma ends the variable. A blank cuts the suffix short: $a(x y) gives $a(x,
  // then a word and a parenthesis. A lone $, # or @ without a name is a plain symbol.
  const struct {
    const char* sql;
    std::vector<Expected> tokens;  // without blanks
  } cases[] = {
      {"[a'] = 1", {{K::QuotedIdent, "[a']"}, {K::Symbol, "="}, {K::Number, "1"}}},
      {"[x\"y]]", {{K::QuotedIdent, "[x\"y]"}, {K::Symbol, "]"}}},  // no escape inside [ ]
      {"[unclosed ' )", {{K::QuotedIdent, "[unclosed ' )"}}},
      {"`a``b'` x", {{K::QuotedIdent, "`a``b'`"}, {K::Word, "x"}}},
      {"`unclosed ) '", {{K::QuotedIdent, "`unclosed ) '"}}},
      {"\"it's\"", {{K::QuotedIdent, "\"it's\""}}},
      // SQLite's variables: $, @ and # too, with a "(...)" suffix up to the first ')' and "::"
      {":a(') IS", {{K::Param, ":a(')"}, {K::Word, "IS"}}},
      {"$a(x y)", {{K::Param, "$a(x"}, {K::Word, "y"}, {K::Symbol, ")"}}},
      {"@p = #q", {{K::Param, "@p"}, {K::Symbol, "="}, {K::Param, "#q"}}},
      {"x#b(')", {{K::Word, "x"}, {K::Param, "#b(')"}}},
      {":a::b(1)", {{K::Param, ":a::b(1)"}}},
      {"NVL(:valor,0)", {{K::Word, "NVL"}, {K::Symbol, "("}, {K::Param, ":valor"}, {K::Symbol, ","},
                         {K::Number, "0"}, {K::Symbol, ")"}}},
      // Oracle forms stay as they were
      {"V$SESSION x := :1", {{K::Word, "V$SESSION"}, {K::Word, "x"}, {K::Symbol, ":="}, {K::Param, ":1"}}},
      {"$ 1 # @", {{K::Symbol, "$"}, {K::Number, "1"}, {K::Symbol, "#"}, {K::Symbol, "@"}}},
  };
  for (const auto& c : cases) {
    std::vector<SqlToken> significant;
    std::string joined;
    for (const auto& t : TokenizeSql(c.sql)) {
      joined += t.text;
      // Only blanks are left out, to keep the expected lists short; the joined text above still
      // includes them.
      if (t.kind != K::Space) significant.push_back(t);
    }
    EXPECT_EQ(joined, c.sql);
    // The loop below indexes both lists by the same counter, so their sizes must match first. A
    // mismatch ends the whole test, and the remaining cases don't run.
    ASSERT_EQ(significant.size(), c.tokens.size()) << c.sql;
    for (size_t i = 0; i < significant.size(); ++i) {
      EXPECT_EQ(significant[i].kind, c.tokens[i].kind) << c.sql << " token " << i;
      EXPECT_EQ(significant[i].text, c.tokens[i].text) << c.sql << " token " << i;
    }
  }
}
