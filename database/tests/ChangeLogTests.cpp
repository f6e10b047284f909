// The change log of the registry tables: the database writes it by itself,
// one row per changed column, keyed so that a client's history finds it.
#include <gtest/gtest.h>

#include "database/ChangeLog.h"
#include "database/Schema.h"

namespace {

// Today's log rows of the columns the cases write (tables grow columns with defaults of their own).
std::string Log(db::Connection& c) {
  auto st = c.Prepare(
      "SELECT NOME_TABELA || '|' || CHAVE_TABELA || '|' || NOME_CAMPO || '|' || VALOR_ANTERIOR || '|' || VALOR_ATUAL"
      "       || '|' || OPERACAO || '|' || USUARIO"
      "  FROM TALVO.PARAMETRO_LOG WHERE TRUNC(DATA_ALTERACAO) = TRUNC(SYSDATE)"
      "   AND NOME_CAMPO IN ('NOME', 'ID_ENTIDADE', 'CODIGO_CLIENTE', 'ID_ESPECIE_COBRANCA')"
      " ORDER BY ID_PARAMETRO_LOG");
  std::string out;
  while (st.Step()) out += st.Column(0).AsString() + "\n";
  return out;
}

}  // namespace

TEST(ChangeLog, ChangesInsertsAndDeletesOfLoggedTablesAreWrittenByTheDatabase) {
  auto c = database::NewTestDatabase();
  c->CreateUser("gerente", "pw");
  c->Login("gerente", "pw");
  c->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (90, 'FRIGORIFICO A')");
  c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (4, 90)");
  c->Execute("DELETE FROM TALVO.PARAMETRO_LOG");  // what the inserts logged is checked below, on a child table

  c->Execute("UPDATE TALVO_VEN.ENTIDADE SET NOME = 'FRIGORIFICO B' WHERE ID_ENTIDADE = 90");
  c->Execute("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 90 WHERE CODIGO_CLIENTE = 4");  // same value: nothing
  c->Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (4, 3)");
  c->Execute("DELETE FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 4");
  EXPECT_EQ(Log(*c),
            "TALVO_VEN.ENTIDADE|90|NOME|FRIGORIFICO A|FRIGORIFICO B|U|GERENTE\n"
            // A child row of the client is keyed by the client's code, each filled column once.
            "TALVO_FIN.ESPECIE_COBRANCA_CLIENTE|4|CODIGO_CLIENTE||4|I|GERENTE\n"
            "TALVO_FIN.ESPECIE_COBRANCA_CLIENTE|4|ID_ESPECIE_COBRANCA||3|I|GERENTE\n"
            "TALVO_FIN.ESPECIE_COBRANCA_CLIENTE|4|CODIGO_CLIENTE|4||D|GERENTE\n"
            "TALVO_FIN.ESPECIE_COBRANCA_CLIENTE|4|ID_ESPECIE_COBRANCA|3||D|GERENTE\n");

  // A column named by a reserved word is logged like any other.
  c->Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE,"
             " SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (7, 4, 2, 0)");
  c->Execute("UPDATE TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE SET \"DEFAULT\" = 1 WHERE ID_CATEGORIA_PEDIDO_CLIENTE = 7");
  EXPECT_EQ(c->QueryValue("SELECT CHAVE_TABELA || '|' || VALOR_ANTERIOR || '|' || VALOR_ATUAL FROM TALVO.PARAMETRO_LOG"
                          " WHERE NOME_CAMPO = 'DEFAULT' AND OPERACAO = 'U'")
                .AsString(),
            "4|0|1");

  // A rolled-back change leaves no log.
  c->StartTransaction();
  c->Execute("UPDATE TALVO_VEN.ENTIDADE SET NOME = 'OUTRO' WHERE ID_ENTIDADE = 90");
  c->Rollback();
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.PARAMETRO_LOG WHERE VALOR_ATUAL = 'OUTRO'").AsInteger(), 0);
}

TEST(ChangeLog, AWideTableIsLoggedInSeveralStatementsAndLargeObjectsAreLeftOut) {
  // More columns than one compound SELECT may hold.
  auto c = database::NewTestDatabase();
  std::string ddl = "CREATE TABLE TALVO_VEN.LARGA (ID NUMBER(10) PRIMARY KEY, FOTO BLOB";
  std::vector<db::Connection::TableColumn> columns{{"ID", "NUMBER(10)", true}, {"FOTO", "BLOB", false}};
  for (int k = 1; k <= 620; ++k) {
    ddl += ", C" + std::to_string(k) + " NUMBER(5)";
    columns.push_back({"C" + std::to_string(k), "NUMBER(5)", false});
  }
  c->Execute(ddl + ")");
  const std::string triggers = database::ChangeLogTriggerDdl("TALVO_VEN.LARGA", columns);
  EXPECT_EQ(triggers.find("FOTO"), std::string::npos);
  c->ExecuteScript(triggers);
  c->Execute("INSERT INTO TALVO_VEN.LARGA (ID) VALUES (1)");
  c->Execute("UPDATE TALVO_VEN.LARGA SET C1 = 1, C150 = 2, C620 = 3, FOTO = NULL WHERE ID = 1");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.PARAMETRO_LOG WHERE OPERACAO = 'U'").AsInteger(), 3);
  EXPECT_EQ(c->QueryValue("SELECT VALOR_ATUAL FROM TALVO.PARAMETRO_LOG WHERE NOME_CAMPO = 'C620'").AsString(), "3");
}

TEST(ChangeLog, APasswordColumnIsNeverCopiedIntoTheLog) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, SENHA_POCKET) VALUES (7, 'A', 'x1')");
  c->Execute("UPDATE TALVO_FIN.REPRESENTANTE SET SENHA_POCKET = 'segredo9', RAZAO_SOCIAL = 'B' WHERE CODIGO_REPRESENTANTE = 7");
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.PARAMETRO_LOG WHERE NOME_CAMPO = 'RAZAO_SOCIAL'").AsInteger(), 2);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO.PARAMETRO_LOG WHERE NOME_CAMPO = 'SENHA_POCKET'"
                          " OR VALOR_ATUAL IN ('x1', 'segredo9') OR VALOR_ANTERIOR IN ('x1', 'segredo9')")
                .AsInteger(),
            0);
}
