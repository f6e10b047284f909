// TALVO_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente, called as the queue
// calls it: one block that commits.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace {

// Three pre-registrations that differ in key, type and situation: 1 and 2 are pending, 3 is
// cancelled. The tests call the routine through Efetivar and read the tables back on the same
// connection.
class EfetivarPreCadastro : public ::testing::Test {
protected:
  void SetUp() override {
    c = database::NewTestDatabase();
    // The user must exist before the login, and the login before the routine runs, since the
    // routine records the session's USER on the row.
    c->CreateUser("gerente", "pw");
    c->Login("gerente", "pw");
    // The key 7 differs from the country code 55, so the later check on ID_PAIS tells which of the
    // two was stored.
    c->ExecuteWith("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (7, 55, 'Brasil')", {});
    PreCadastro(1, "J", "P");
    PreCadastro(2, "E", "P");
    PreCadastro(3, "J", "C");
  }
  void PreCadastro(int id, const char* tipo, const char* situacao) {
    c->ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, TIPO_ENTIDADE, CPF_CNPJ,"
                   " RG_INSCRICAO, RAZAO_SOCIAL, FANTASIA, CEP, ENDERECO, ENDERECO_NUMERO, ENDERECO_BAIRRO, CIDADE, UF, FONE,"
                   " E_MAIL, SITUACAO, USUARIO_CRIACAO, DATA_CADASTRO) VALUES (:i, :t, '11.222.333/0001-81', 'ISENTO',"
                   " 'Mercearia Vila Nova Ltda',"
                   " 'Vila Nova', '79002-000', 'Rua 14 de Julho', '100', 'Centro', 'Campo Grande', 'MS', '(67) 3325-1000',"
                   " 'compras@vilanova.com.br', :s, 'VENDEDOR1', SYSDATE - 2)",
                   {{"i", id}, {"t", tipo}, {"s", situacao}});
  }
  // A db::Value is taken instead of an int so that a Null can be passed. When the routine raises
  // an error, control leaves the block before its COMMIT.
  void Efetivar(const db::Value& id) {
    c->ExecuteWith("BEGIN\n  TALVO_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(:ID_ENTIDADE_PRE_CADASTRO);\nCOMMIT;\nEND;",
                   {{"ID_ENTIDADE_PRE_CADASTRO", id}});
  }
  int64_t Contar(const std::string& sql) { return c->QueryValue(sql).AsInteger(); }
  std::unique_ptr<db::Connection> c;
};

TEST_F(EfetivarPreCadastro, CreatesTheEntityAndRecordsItOnThePreRegistration) {
  Efetivar(db::Value(1));
  const db::Value id = c->QueryValue("SELECT ID_ENTIDADE FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 1");
  // The new entity's key is the link between the two tables. Without it the reads below have
  // nothing to look for, so the test stops here.
  ASSERT_FALSE(id.IsNull());
  auto s = c->Prepare("SELECT NOME, FANTASIA, CPF_CNPJ, RG_INSCRICAO, CEP, CIDADE, UF, FONE, E_MAIL, ID_PAIS, ATIVA,"
                      " CODIGO_ENTIDADE, TIPO_ENTIDADE FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :id");
  s.BindAll({{"id", id}});
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.Column(0).AsString(), "Mercearia Vila Nova Ltda");
  EXPECT_EQ(s.Column(1).AsString(), "Vila Nova");
  EXPECT_EQ(s.Column(2).AsString(), "11.222.333/0001-81");
  EXPECT_EQ(s.Column(3).AsString(), "ISENTO");
  EXPECT_EQ(s.Column(4).AsString(), "79002-000");
  EXPECT_EQ(s.Column(5).AsString(), "Campo Grande");
  EXPECT_EQ(s.Column(6).AsString(), "MS");
  EXPECT_EQ(s.Column(7).AsString(), "(67) 3325-1000");
  EXPECT_EQ(s.Column(8).AsString(), "compras@vilanova.com.br");
  EXPECT_EQ(s.Column(9).AsInteger(), 7);
  EXPECT_EQ(s.Column(10).AsInteger(), 1);
  // The new entity's code is the same number as its key.
  EXPECT_EQ(s.Column(11).AsInteger(), id.AsInteger());
  EXPECT_EQ(s.Column(12).AsString(), "J");
  // The read is ended before the second Efetivar writes and commits on this connection.
  s.Reset();

  // The row moves from P to E and keeps the name of the user who made it effective, compared with
  // what the database itself gives for USER.
  EXPECT_EQ(c->QueryValue("SELECT SITUACAO || '/' || USUARIO_CRIACAO_EFETIVA FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO"
                          " WHERE ID_ENTIDADE_PRE_CADASTRO = 1").AsString(),
            "E/" + c->QueryValue("SELECT TRIM(USER) FROM DUAL").AsString());
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = 1"
                   " AND TRUNC(DATA_EFETIVACAO) = TRUNC(SYSDATE)"), 1);

  // A party abroad gets no country from its document.
  Efetivar(db::Value(2));
  // Row 2 carries the same document as row 1 and differs in its type E, so it is the type that
  // leaves the country Null.
  EXPECT_TRUE(c->QueryValue("SELECT E.ID_PAIS FROM TALVO_VEN.ENTIDADE E JOIN TALVO_VEN.ENTIDADE_PRE_CADASTRO P"
                            " ON P.ID_ENTIDADE = E.ID_ENTIDADE WHERE P.ID_ENTIDADE_PRE_CADASTRO = 2").IsNull());
}

TEST_F(EfetivarPreCadastro, RefusesWhatIsNotPendingAndWritesNothing) {
  // Making row 1 effective first turns it into the "already effective" case; the count of entities
  // is taken after it, so that entity is not mistaken for a new one.
  Efetivar(db::Value(1));
  const int64_t entidades = Contar("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE");
  struct Caso {
    // A default db::Value is Null, which stands for no pre-registration given.
    db::Value id;
    const char* mensagem;
  } casos[] = {
      {db::Value(1), "O pré cadastro de cliente 1 não está pendente."},  // already effective
      {db::Value(3), "O pré cadastro de cliente 3 não está pendente."},  // cancelled
      {db::Value(99), "Pré cadastro de cliente 99 não encontrado."},
      {db::Value(), "Nenhum pré cadastro de cliente foi informado."},
  };
  for (const auto& k : casos) {
    try {
      Efetivar(k.id);
      // Reached when the routine raised nothing. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted " << k.mensagem;
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.Code(), 20001);
      // The message is searched for inside what(), which may carry more text around it.
      EXPECT_NE(std::string(e.what()).find(k.mensagem), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE"), entidades);
  // Row 3 is still cancelled and still has no entity: the refusal changed neither column.
  EXPECT_EQ(Contar("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE SITUACAO = 'C' AND ID_ENTIDADE IS NULL"), 1);
}

}  // namespace
