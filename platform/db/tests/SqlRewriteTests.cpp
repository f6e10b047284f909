#include <gtest/gtest.h>

#include "platform/db/SqlRewrite.h"
#include "platform/db/SqlTokenizer.h"

using namespace db;

namespace {

struct Case {
  const char* oracle;
  const char* expected;
};

RoutineLookup Registered() {
  return [](const std::string& name) {
    return name == "TALVO.PKG_TALVO.GET_EMPRESA" || name == "TALVO.PKG_TALVO.GET_NO_INSERT" ||
           name == "TALVO.POS" || name == "TALVO_FIN.VALOR_INDICE";
  };
}

void ExpectRewrites(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    auto r = RewriteSql(c.oracle, Registered());
    EXPECT_EQ(r.sql, c.expected) << "input: " << c.oracle;
    EXPECT_FALSE(r.forUpdate) << "input: " << c.oracle;
  }
}

}  // namespace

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

TEST(SqlRewrite, SequencesClockAndSessionUser) {
  ExpectRewrites({
      {"SELECT TALVO.SQ_ITEM.NEXTVAL SEQUENCIAL FROM DUAL", "SELECT TALVO_NEXTVAL('TALVO.SQ_ITEM') SEQUENCIAL FROM DUAL"},
      {"SELECT talvo.sq_item.currval FROM DUAL", "SELECT TALVO_CURRVAL('TALVO.SQ_ITEM') FROM DUAL"},
      {"SELECT SQ_ITEM.NEXTVAL FROM DUAL", "SELECT TALVO_NEXTVAL('SQ_ITEM') FROM DUAL"},
      {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT TALVO_SYSDATE() \"Data\" FROM DUAL"},
      {"WHERE D BETWEEN trunc(sysdate) - 3 AND trunc(SYSDATE)",
       "WHERE D BETWEEN trunc(TALVO_SYSDATE()) - 3 AND trunc(TALVO_SYSDATE())"},
      {"SELECT USER FROM DUAL", "SELECT TALVO_USER() FROM DUAL"},
      {"WHERE USERNAME = USER AND R.USER = 1 AND USER(1) = 2", "WHERE USERNAME = TALVO_USER() AND R.USER = 1 AND USER(1) = 2"},
      {"SELECT 'SYSDATE', :USER FROM DUAL", "SELECT 'SYSDATE', :USER FROM DUAL"},
      // a column default needs parentheses in SQLite
      {"CREATE TABLE TALVO.T (D DATE DEFAULT SYSDATE, U VARCHAR2(30) DEFAULT USER)",
       "CREATE TABLE \"TALVO.T\" (D DATE DEFAULT (TALVO_SYSDATE()), U VARCHAR2(30) DEFAULT (TALVO_USER()))"},
  });
}

TEST(SqlRewrite, StatementFormsOracleAllows) {
  ExpectRewrites({
      {"DELETE TALVO.CLAUSULA_IN WHERE CHAVE = 1", "DELETE FROM \"TALVO.CLAUSULA_IN\" WHERE CHAVE = 1"},
      {"delete talvo.clausula_in", "delete FROM \"TALVO.CLAUSULA_IN\""},
      {"DELETE FROM TALVO.CLAUSULA_IN", "DELETE FROM \"TALVO.CLAUSULA_IN\""},
      {"  /* limpa */ DELETE T WHERE 1 = 1", "  /* limpa */ DELETE FROM T WHERE 1 = 1"},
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
      {"SELECT 'q: ' || Q * 2 FROM T", "SELECT TALVO_CONCAT('q: ', Q * 2) FROM T"},
      {"SELECT A + 1 || 'x' FROM T", "SELECT TALVO_CONCAT(A + 1, 'x') FROM T"},
      // comparisons, LIKE, aliases and commas end a chain
      {"WHERE A || B = C || D AND E LIKE 'x' || :F", "WHERE TALVO_CONCAT(A, B) = TALVO_CONCAT(C, D) AND E LIKE TALVO_CONCAT('x', :F)"},
      {"SELECT A || B X, C FROM T", "SELECT TALVO_CONCAT(A, B) X, C FROM T"},
      {"SELECT trunc(sysdate) || ' - R$ ' || TO_CHAR(talvo_fin.valor_indice(:c,TRUNC(SYSDATE)),'FM9999D00000') Cotacao From dual",
       "SELECT TALVO_CONCAT(trunc(TALVO_SYSDATE()), ' - R$ ', TO_CHAR(TALVO_FIN__VALOR_INDICE(:c,TRUNC(TALVO_SYSDATE())),'FM9999D00000')) Cotacao From dual"},
      {"SELECT 'a' || TALVO.SQ_X.NEXTVAL FROM DUAL", "SELECT TALVO_CONCAT('a', TALVO_NEXTVAL('TALVO.SQ_X')) FROM DUAL"},
      // no chain: arithmetic is left exactly as written
      {"SELECT A - 1, -B, (C + D) * 2 FROM T", "SELECT A - 1, -B, (C + D) * 2 FROM T"},
      {"SELECT '||' FROM DUAL", "SELECT '||' FROM DUAL"},
  });
}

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
  EXPECT_FALSE(RewriteSql("SELECT 'FOR UPDATE' FROM DUAL", Registered()).forUpdate);
}

TEST(SqlRewrite, WorksWithoutARoutineLookup) {
  EXPECT_EQ(RewriteSql("SELECT TALVO.PKG_TALVO.GET_EMPRESA(1) FROM TALVO.T", nullptr).sql,
            "SELECT TALVO__PKG_TALVO__GET_EMPRESA(1) FROM \"TALVO.T\"");
}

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
  ASSERT_EQ(toks.size(), 5u);
  EXPECT_EQ(toks[0].kind, TokenKind::Param);
  EXPECT_EQ(toks[0].upper, "1");
  EXPECT_EQ(toks[2].upper, "NOME");
  EXPECT_EQ(toks[4].text, "||");
}
