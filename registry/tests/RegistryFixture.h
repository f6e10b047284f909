/*
 * Builds the database that the registry tests share and makes it the one the application code
 * sees. SetUp opens the session, points the global DataModule_Library at the fixture's own module,
 * logs a user in and then fills the tables; TearDown undoes the global part. Derived fixtures call
 * SetUp before adding rows through the helpers here, and free their forms before calling TearDown.
 * The rows hang together by fixed keys, above all the role key, which is 100 plus the role code.
 */
#pragma once
// A registry on a test database: configuration of a Brazilian firm, the nine
// roles, countries 55 and 5860, two cities with postal codes, every role and
// right for the session user, and a few entities.
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"

class RegistryTest : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // NovaBase is virtual, so a derived fixture can supply another database while the filling
    // below stays the same.
    session_ = NovaBase();
    // The module in place before the test is kept so that TearDown can put it back.
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    // The module gets a plain pointer and session_ stays the owner, so the handle must be detached
    // before the session is destroyed.
    module_.Database1.AttachHandle(session_.get());
    session_->CreateUser("operador", "pw");
    session_->Login("operador", "pw");
    // The name is read back from the database, since the rows below and the code under test are
    // matched by USER and not by the text given to the login.
    usuario_ = session_->QueryValue("SELECT USER FROM DUAL").AsString();
    Sql("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, MASCARA_CNPJ, MASCARA_CPF, VALIDAR_CNPJ_CPF,"
        " VALIDAR_INSCRICAO_ESTADUAL, UTILIZA_CONTROLE_CNPJ_TEMP, UTILIZA_WEBSERVICE_CEP, UTILIZA_TELEMARKETING)"
        " VALUES (55, '00.000.000/0000-00;1;_', '000.000.000-00;1;_', 1, 1, 0, 0, 0)");
    // Code 8 is not among the roles. The key of each is 100 plus its code, so role 3 is stored
    // under 103; Permite and Papel compute the same sum.
    const int codigos[] = {1, 2, 3, 4, 5, 6, 7, 9, 10};
    for (int c : codigos)
      Sql("INSERT INTO TALVO_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO, ATIVADO) VALUES (" +
          std::to_string(100 + c) + ", " + std::to_string(c) + ", 'T', 1)");
    Sql("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (1, 55, 'Brasil')");
    Sql("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (2, 5860, 'Paraguai')");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (1, 1, 'Campo Grande', 'MS')");
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (2, 2, 'Dourados', 'MS')");
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79002-000', 'Rua 14 de Julho', 'Centro', 1)");
    Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79800-000', 'Av. Marcelino Pires', 'Centro', 2)");
    // The parent of the rights rows: Permite writes each of them with setup key 1.
    Sql("INSERT INTO TALVO_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, '" + usuario_ + "')");
    for (int c : codigos) Permite(c, 1);
    // The employee row ties four rights to the session user by USERNAME. Tests take a right away
    // by updating or deleting this row.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, PERMITE_EFETIVAR_PRE_CAD_ENTID,"
        " PERMITE_BLOQUEAR_ENTIDADE, PERMITE_DESBLOQUEAR_ENTIDADE, PERMITE_INCLUIR_AGENTE) VALUES (1, 'Operador', '" +
        usuario_ + "', 1, 1, 1, 1)");
  }
  // The test's database: in memory unless a test needs a file a second desk can open.
  virtual std::unique_ptr<db::Connection> NovaBase() { return database::NewTestDatabase(); }
  // The screens go first, while the session is still attached; then the handle is detached and the
  // old module restored. session_ itself is released later, with the fixture.
  void TearDown() override {
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  // Adds a rights row and does not change one. SetUp has already given each role in codigos a row,
  // so a test that wants to withdraw a right has to deal with that row.
  void Permite(int codigo, int cadastro, int alteraDocumento = 1) {
    // The counter runs on through all tests of the process, so keys stay unique within a database
    // but do not start at 1 in each test.
    static int item = 1;
    Sql("INSERT INTO TALVO_VEN.ITEM_SETUP_ENTIDADE (ID_ITEM_SETUP_ENTIDADE, ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE,"
        " PERMISSAO_CADASTRO, ALTERA_CPF_CNPJ) VALUES (" + std::to_string(item++) + ", 1, " + std::to_string(100 + codigo) +
        ", " + std::to_string(cadastro) + ", " + std::to_string(alteraDocumento) + ")");
  }
  // A complete company (or person) that passes every check.
  void Entidade(int id, const std::string& nome, const std::string& tipo, const std::string& doc, int ativa = 1,
                const std::string& ie = "ISENTO") {
    // The one bound :id fills both the key and the code, so the two are equal for these entities.
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, CEP,"
        " ENDERECO, NUMERO, BAIRRO, CIDADE, UF, ATIVA, NUMERO_RG, ID_PAIS, DATA_CADASTRO, DOCUMENTO_TEMPORARIO)"
        " VALUES (:id, :id, :nome, :tipo, :doc, :ie, '79002-000', 'Rua 14 de Julho', '100', 'Centro', 'Campo Grande',"
        " 'MS', :ativa, '123456', 1, SYSDATE, 0)",
        {{"id", db::Value(id)}, {"nome", nome}, {"tipo", tipo}, {"doc", doc}, {"ie", ie}, {"ativa", db::Value(ativa)}});
  }
  // Gives an entity a role. Role 1 also gets a client row and role 3 a supplier row, both with the
  // entity's own id as their code; for other roles the relationship is all there is.
  void Papel(int id, int codigo) {
    static int rel = 1;
    Sql("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (" +
        std::to_string(rel++) + ", " + std::to_string(id) + ", " + std::to_string(100 + codigo) + ")");
    if (codigo == 1)
      Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, ORIGEM) VALUES (" + std::to_string(id) +
          ", " + std::to_string(id) + ", 'x', 'C')");
    if (codigo == 3)
      Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (" + std::to_string(id) +
          ", " + std::to_string(id) + ", 'x')");
  }
  // A dialog message expected with this exact text (any type and buttons).
  void Espera(const std::string& texto) {
    ui::testing::ScriptedMessages::Expectation e;
    e.kind = ui::MessageKind::MessageDlg;
    e.text = texto;
    messages->Expect(e);
  }
  std::string Valor(const std::string& sql) { return session_->QueryValue(sql).AsString(); }
  int64_t Conta(const std::string& sql) { return session_->QueryValue(sql).AsInteger(); }

  // Declared before module_, so it is destroyed after it.
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  std::string usuario_;
};
