// The typed criterion of a filter: what the dialog's buttons and the screens
// build still reads as a criterion; what would reach past the list's own
// columns (another table, a server function, a bind variable) is refused
// before anything is sent, with the reason.
#include <gtest/gtest.h>

#include "foundation/CriterioFiltro.h"

namespace {

// The columns a criterion may name. The mixed-case accented entry is there because a criterion
// below writes it in capitals, so the comparison has to ignore case for accented letters too.
const std::vector<std::string> kCampos{"NOTA_SAIDA", "VALOR_TOTAL", "DATA_EMISSAO", "NOME", "SITUACAO", "Código"};

// An empty result means accepted, and an empty criterion is accepted as well. The semicolon and
// the dashes inside 'O''BRIEN; --' are part of a text value, so the checks for separators and
// comments must not see them. The prefix X. is allowed in front of a listed column.
TEST(CriterioFiltro, WhatTheButtonsTheScreensAndClerksWriteIsACriterion) {
  const char* const criterios[] = {
      "",
      // the operator buttons, joined
      " \"NOME\" = 'O''BRIEN; --' AND  ( \"VALOR_TOTAL\" >= 10.5 OR \"VALOR_TOTAL\" <> -3 ) ",
      " \"NOME\" like '%ANA%' OR \"NOME\" like 'B%'",
      " \"DATA_EMISSAO\" BETWEEN TO_DATE('01/03/2023', 'DD-MM-YYYY') AND TO_DATE('31/12/2023', 'DD-MM-YYYY')",
      // the expense screen's search, the dialog's own extra condition
      "UPPER (NOME) LIKE 'CARNE%' ",
      "X.VALOR_TOTAL > 100 AND X.\"NOTA_SAIDA\" IN (1, 2, -3)",
      "\"SITUACAO\" NOT IN ('C', 'D') AND NOME IS NOT NULL AND NOT (SITUACAO IS NULL)",
      "NVL(\"DATA_EMISSAO\", SYSDATE) >= TO_DATE('17/03/2023', 'DD/MM/YYYY') - 30",
      "TRUNC(DATA_EMISSAO) = DATE '2027-01-02' OR TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = '01/2027'",
      "LOWER(NOME) = 'carlos' OR NOTA_SAIDA * 2 = 4 OR (VALOR_TOTAL + 1) / 2 > 3",
      "SUBSTR(NOME, 1, 3) || 'X' NOT LIKE 'A!%X' ESCAPE '!' AND LENGTH(TRIM(NOME)) > 0",
      "ROUND(ABS(VALOR_TOTAL), 2) NOT BETWEEN 1 AND 2 AND \"CÓDIGO\" = 1",
  };
  for (const char* c : criterios) EXPECT_EQ(ProblemaNoCriterio(c, kCampos), "") << c;
}

// The whole reason is compared, not just the refusal, because each text names the offending word.
// Function names are reported in capitals however they were typed, and arguments are checked too:
// UPPER is allowed, but the call inside it is not.
TEST(CriterioFiltro, AnythingPastTheListsColumnsIsRefusedByName) {
  const std::string subconsulta = "sub-consultas e outras tabelas não são permitidas no critério";
  // In "NOME = 'A') OR (1 = 1" the numbers of opening and closing parentheses are equal, so
  // counting alone would accept it; the closing one comes first. USER has no parentheses and is
  // therefore judged as a column name.
  const struct {
    const char* criterio;
    std::string motivo;
  } casos[] = {
      // another company's invoices through an error message, the services' token
      {"X.VALOR_TOTAL = TO_NUMBER((SELECT STRING_AGG(N2.NOTA_SAIDA||':'||N2.VALOR_TOTAL, ',') FROM "
       "TALVO_MAT.NOTA_SAIDA N2 WHERE N2.CODIGO_EMPRESA = 72))",
       subconsulta},
      {"EXISTS (SELECT 1 FROM TALVO_GER.PARAMETRO_SERVICO)", subconsulta},
      {"NOTA_SAIDA IN (SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA)", subconsulta},
      {"VALOR_TOTAL > ALL (SELECT 1)", subconsulta},
      {"TALVO_MAT.NOTA_SAIDA.VALOR_TOTAL > 0", "o critério só usa os campos da tela (\"TALVO_MAT.\" não é um deles)"},
      {"N2.VALOR_TOTAL > 0", "o critério só usa os campos da tela (\"N2.\" não é um deles)"},
      {"X.X.NOME = 'A'", "o critério só usa os campos da tela (\"X.\" não é um deles)"},
      {"CODIGO_EMPRESA = 72", "o critério só usa os campos da tela (\"CODIGO_EMPRESA\" não é um deles)"},
      {"\"nome_errado\" = 1", "o critério só usa os campos da tela (\"nome_errado\" não é um deles)"},
      // other clerks' sessions, the server's own functions
      {"pg_terminate_backend(pg_stat_get_backend_pid(1)) IS NULL", "a função PG_TERMINATE_BACKEND não é permitida no critério"},
      {"NOME = pg_stat_get_backend_activity(1)", "a função PG_STAT_GET_BACKEND_ACTIVITY não é permitida no critério"},
      {"UPPER(TALVO_NEXTVAL('X')) = 'A'", "a função TALVO_NEXTVAL não é permitida no critério"},
      {"NOME = USER", "o critério só usa os campos da tela (\"USER\" não é um deles)"},
      {"NOME = :EMPRESA", "variáveis (\":EMPRESA\") não são permitidas no critério"},
      {"NOTA_SAIDA IN (NOTA_SAIDA)", "IN só aceita uma lista de valores (textos, números ou datas)"},
      // what stays of the earlier check
      {"NOME = 'A'; DELETE FROM X", "';' não é permitido no critério"},
      {"NOME = 'A') OR (1 = 1", "parênteses não balanceados"},
      {"NOME = 'A' -- x", "comentários não são permitidos no critério"},
      // not a criterion at all
      {"NOME = 'A' NOME", "o critério não pode continuar em \"NOME\""},
      {"NOME BETWEEN 1 OR 2", "BETWEEN pede \"AND\" entre os dois valores"},
      {"NOME IS 'A'", "IS pede \"NULL\" ou \"NOT NULL\""},
      {"NOME =", "o critério termina antes de um valor"},
  };
  for (const auto& c : casos) EXPECT_EQ(ProblemaNoCriterio(c.criterio, kCampos), c.motivo) << c.criterio;
}

// The reader needs a limit on nesting, since following each level with another call would exhaust
// the stack and end the whole test run. These inputs are balanced and otherwise well formed, so
// depth is the only reason left to refuse them.
TEST(CriterioFiltro, ADeepCriterionIsRefusedNotFollowedToTheStacksEnd) {
  std::string fundo(100000, '(');
  fundo += "NOME = 'A'" + std::string(100000, ')');
  EXPECT_EQ(ProblemaNoCriterio(fundo, kCampos), "o critério tem níveis demais de parênteses e funções");
  std::string funcoes;
  // Nested calls share the limit of plain parentheses; 10,000 levels are enough to pass it.
  for (int i = 0; i < 10000; ++i) funcoes += "UPPER(";
  funcoes += "NOME" + std::string(10000, ')') + " = 'A'";
  EXPECT_EQ(ProblemaNoCriterio(funcoes, kCampos), "o critério tem níveis demais de parênteses e funções");
  std::string nots;
  // NOT opens no parenthesis, so a limit that counted only those would miss this chain. It must
  // give the same message.
  for (int i = 0; i < 100000; ++i) nots += "NOT ";
  EXPECT_EQ(ProblemaNoCriterio(nots + "NOME = 'A'", kCampos), "o critério tem níveis demais de parênteses e funções");
}

}  // namespace
