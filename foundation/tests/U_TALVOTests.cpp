#include "database/Schema.h"
#include <QBuffer>
#include <QImage>
#include <unistd.h>

#include <cstdlib>

#include "database/packages/Packages.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/TestSession.h"
#include "platform/db/PgConnection.h"
#include "platform/db/Routines.h"

class U_TALVO : public TestSession {
protected:
  void SetUp() override {
    TestSession::SetUp();
    session->Execute(
        "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Azul', "
        "'FRIG')");
    session->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (10, 'Cliente A', 1)");
    session->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11, 'Cliente A', 0)");
    sent.clear();
  }
};

TEST_F(U_TALVO, BuscaCampoSendsOneOrTwoLinesAndGivesNullWithoutARow) {
  EXPECT_EQ(BuscaCampo("TALVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 10).AsString(), "Cliente A");
  EXPECT_EQ(sent.back(), "SELECT NOME FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :1");
  EXPECT_EQ(BuscaCampo("TALVO_VEN.ENTIDADE", "ID_ENTIDADE", "NOME", "Cliente A", "ATIVA = 0").AsInteger(), 11);
  EXPECT_EQ(sent.back(), "SELECT ID_ENTIDADE FROM TALVO_VEN.ENTIDADE WHERE NOME = :1\nAND (ATIVA = 0)");
  EXPECT_TRUE(BuscaCampo("TALVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 99).IsNull());
  EXPECT_THROW(BuscaCampo("TALVO_VEN.ENTIDADE", "NAO_EXISTE", "ID_ENTIDADE", 10), db::DbError);
}

TEST_F(U_TALVO, ConfigurationAndSessionFacts) {
  EXPECT_TRUE(LeConfiguracao("ativa_log_auditoria").IsNull()) << "no configuration row";
  session->Execute("INSERT INTO TALVO.CONFIG_TALVO (IMPRIME_DUPLICATA) VALUES ('ex_dup')");
  EXPECT_EQ(LeConfiguracao("imprime_duplicata").AsString(), "ex_dup");
  session->CreateUser("clerk", "pw");
  session->Login("clerk", "pw");
  EXPECT_EQ(UsuarioAtual(), "CLERK");
  EXPECT_EQ(EmpresaAtual(), 0) << "no company set";
  session->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  EXPECT_EQ(EmpresaAtual(), 1);
  EXPECT_EQ(RazaoSocialEmpresa(1), "FRIGORÍFICO AZUL");
  EXPECT_EQ(RamoAtividadeEmpresa(1), "FRIG");
  EXPECT_EQ(RamoAtividadeEmpresa(2), "");
  EXPECT_EQ(EntidadeAtiva(10), 1);
  EXPECT_EQ(EntidadeAtiva(99), 0);
  EXPECT_EQ(LayoutExportacaoAtivo(5), 0);
  // The session's clock, not the desk's: a test database is held off the firm's midnight.
  double antes = session->SysDate();
  EXPECT_NEAR(DataHoraServidor(), antes, 1.0 / 86400 * 5);
  session->SetClockOffset(session->ClockOffset() + 0.5);
  EXPECT_NEAR(DataHoraServidor(), antes + 0.5, 1.0 / 86400 * 5);
}

TEST_F(U_TALVO, RazaoSocialOfCodeZeroTouchesNoDatabase) {
  EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
  EXPECT_EQ(RazaoSocialEmpresa(-3), "<Todas>");
  EXPECT_TRUE(sent.empty());
}

TEST_F(U_TALVO, ProximaSequenciaAsksForTheTrimmedNameAndReportsIt) {
  EXPECT_EQ(ProximaSequencia(" TALVO.SQ_PREFERENCIA_USUARIO "), 1);
  EXPECT_EQ(sent.back(), "SELECT TALVO.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL");
  try {
    ProximaSequencia("  TALVO.SQ_NADA ");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Sequence TALVO.SQ_NADA não existe!");
  }
  // A name from a parameter column that is no sequence name never reaches the database.
  const size_t enviadas = sent.size();
  for (const char* nome : {"TALVO.SQ_PREFERENCIA_USUARIO.NEXTVAL FROM DUAL; DELETE TALVO.CLAUSULA_IN --",
                           "TALVO.SQ_A, TALVO.SQ_B", "\"TALVO\".\"SQ\"", "TALVO..SQ", ""}) {
    try {
      ProximaSequencia(nome);
      ADD_FAILURE() << nome;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Nome de sequência inválido: ") + nome);
    }
  }
  EXPECT_EQ(sent.size(), enviadas);
}

TEST_F(U_TALVO, MensagemBancoTranslatesOrKeepsTheText) {
  EXPECT_EQ(MensagemBanco("ORA-20001: Romaneio já faturado\nORA-06512: at line 3"), "Romaneio já faturado");
  EXPECT_EQ(MensagemBanco(" texto desconhecido "), " texto desconhecido ");
}

TEST_F(U_TALVO, LogoIsNoneWithoutAPictureAndAnImageWithOne) {
  session->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  EXPECT_EQ(LogotipoEmpresa(), nullptr);
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  session->ExecuteWith("UPDATE TALVO_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = 1",
                       {{"l", db::Blob(png.begin(), png.end())}});
  auto logo = LogotipoEmpresa();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->size(), QSize(4, 3));
  // A failing query (here the column gone; views over the table keep the table itself) gives no logo.
  session->Execute("ALTER TABLE TALVO_FIS.EMPRESA DROP COLUMN LOGOTIPO");
  EXPECT_EQ(LogotipoEmpresa(), nullptr) << "never raises";
}

TEST_F(U_TALVO, PackageFunctionsGetTheirArgumentsInOrder) {
  if (database::TestsOnServer()) GTEST_SKIP() << "it replaces the package's C++ routine, and the server runs its own function of the same rule";
  db::RegisterRoutine("TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) {
                        return db::Value(a[1].AsString() + a[3].AsString() + a[2].AsString() + "/" + a[4].AsString() +
                                         "@" + a[0].AsString());
                      });
  session->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL) VALUES ('R$')");
  EXPECT_EQ(FormataNumeroTituloReceber("123", "-", "N", 2, 1), "123-2/N@1");
  database::packages::RegisterPkgTituloReceber();  // the real routine back for the other tests
}

TEST_F(U_TALVO, UsuarioTemPapelCountsDirectGrantsOnly) {
  session->CreateUser("clerk", "pw");
  session->CreateRole("FATURISTA", "x");
  session->Login("clerk", "pw");
  EXPECT_FALSE(UsuarioTemPapel("FATURISTA"));
  session->GrantRole("FATURISTA", "CLERK");
  EXPECT_TRUE(UsuarioTemPapel("faturista"));
}

// Databases share a server's logins: the grants of another database's logins (here ones without
// this database's prefix) are not this one's, though the role has the same name.
TEST_F(U_TALVO, AnotherDatabasesGrantsOnTheSameServerAreNotListed) {
  if (!database::TestsOnServer()) GTEST_SKIP() << "one database per file: nothing to share";
  const std::string alheio = "talvo_alheio_" + std::to_string(::getpid());
  auto admin = db::PgConnection::Open(std::getenv("TALVO_PG"));
  admin->Execute("CREATE ROLE faturista_" + alheio + " NOLOGIN");
  admin->Execute("CREATE ROLE " + alheio + " NOLOGIN");
  admin->Execute("GRANT faturista_" + alheio + " TO " + alheio);
  session->CreateRole("FATURISTA_" + alheio, "x");
  session->CreateUser("clerk", "pw");
  session->GrantRole("FATURISTA_" + alheio, "CLERK");
  std::vector<std::string> titulares;
  auto st = session->Prepare("SELECT USERNAME FROM \"SYS.ROLE_GRANTS\" WHERE ROLE = UPPER(:r) ORDER BY 1");
  st.Bind("r", db::Value("faturista_" + alheio));
  while (st.Step()) titulares.push_back(st.Column(0).AsString());
  admin->Execute("DROP ROLE " + alheio);
  admin->Execute("DROP ROLE faturista_" + alheio);
  EXPECT_EQ(titulares, std::vector<std::string>{"CLERK"});
}

TEST_F(U_TALVO, InsereClausulaInChoosesTheColumnByTheValuesKind) {
  LimpaClausulaIn(0);
  InsereClausulaIn(0, TVariant::Int(15));
  InsereClausulaIn(0, TVariant::Float(15.5));
  InsereClausulaIn(0, TVariant::Date(db::EncodeDate(2026, 12, 17)));
  InsereClausulaIn(0, TVariant::Str("C"));
  try {
    InsereClausulaIn(0, TVariant::Bool(true));
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
  }
  EXPECT_THROW(InsereClausulaIn(0, TVariant::NullValue()), std::runtime_error);
  auto st = session->Prepare("SELECT NUMERO, DATA, CARACTER FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY ROWID");
  std::vector<std::string> rows;
  while (st.Step())
    rows.push_back(st.Column(0).AsString() + "|" + st.Column(1).AsString() + "|" + st.Column(2).AsString());
  EXPECT_EQ(rows, (std::vector<std::string>{"15||", "15.5||", "|" + std::to_string(46373) + "|", "||C"}));
  // A list is read by SQL of the same session, and cleared per key.
  InsereClausulaIn(1, TVariant::Int(7));
  LimpaClausulaIn(0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN"), 1);
}

// A list handed over at once: the rows of the one-value form, in the list's
// order, in one statement per 1 024 values or less; a value of a kind no column
// keeps refuses the whole list before anything is written.
TEST_F(U_TALVO, InsereClausulaInOfAListWritesItsValuesInOrderInFewStatements) {
  const auto linhas = [&](int chave) {
    auto st = session->Prepare("SELECT NUMERO, DATA, CARACTER FROM TALVO.CLAUSULA_IN WHERE CHAVE = :c ORDER BY ROWID");
    st.BindAll({{"c", chave}});
    std::vector<std::string> rows;
    while (st.Step())
      rows.push_back(st.Column(0).AsString() + "|" + st.Column(1).AsString() + "|" + st.Column(2).AsString());
    return rows;
  };
  struct Case {
    size_t valores;
    uint64_t comandos;
  } const cases[] = {{0, 0}, {1, 1}, {3, 2}, {1024, 1}, {1025, 2}, {2500, 6}};
  for (const Case& k : cases) {
    LimpaClausulaIn(4);
    std::vector<TVariant> dados;
    std::vector<std::string> esperadas;
    for (size_t i = 0; i < k.valores; ++i) {
      dados.push_back(TVariant::Float(100000.0 + static_cast<double>(i)));
      esperadas.push_back(std::to_string(100000 + i) + "||");
    }
    const uint64_t antes = session->StatementCount();
    InsereClausulaIn(4, dados);
    EXPECT_EQ(session->StatementCount() - antes, k.comandos) << k.valores << " values";
    EXPECT_EQ(linhas(4), esperadas) << k.valores << " values";
  }
  // Each kind in its column, in the list's order, as one value at a time puts them.
  const std::vector<TVariant> mistos{TVariant::Int(15), TVariant::Float(15.5), TVariant::Date(db::EncodeDate(2026, 12, 17)),
                                     TVariant::Str("C"), TVariant::Int(7)};
  InsereClausulaIn(5, mistos);
  for (const TVariant& d : mistos) InsereClausulaIn(6, d);
  EXPECT_EQ(linhas(5), (std::vector<std::string>{"15||", "15.5||", "|46373|", "||C", "7||"}));
  EXPECT_EQ(linhas(5), linhas(6));
  try {
    InsereClausulaIn(7, {TVariant::Int(1), TVariant::Bool(true)});
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
  }
  EXPECT_THROW(InsereClausulaIn(7, {TVariant::Str("x"), TVariant::NullValue()}), std::runtime_error);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 7"), 0);
}

TEST_F(U_TALVO, AuditRowOnlyWhenSwitchedOnAndNeverCommitsTheCallersWork) {
  session->CreateUser("clerk", "pw");
  session->CreateUser("talvo", "pw");
  session->Login("clerk", "pw");
  session->Execute("INSERT INTO TALVO.CONFIG_TALVO (ATIVA_LOG_AUDITORIA) VALUES (NULL)");
  struct Case {
    const char* config;
    const char* user;
    bool flag;
    int rows;
  } cases[] = {
      {"NULL", "clerk", true, 0}, {"1", "clerk", true, 0}, {"0", "talvo", true, 0},
      {"0", "clerk", false, 0},   {"0", "clerk", true, 1},
  };
  for (const auto& k : cases) {
    session->Execute("DELETE TALVO.LOG_TALVO");
    session->Execute(std::string("UPDATE TALVO.CONFIG_TALVO SET ATIVA_LOG_AUDITORIA = ") + k.config);
    session->Login(k.user, "pw");
    LogAuditoriaHabilitado = k.flag;
    GravaLogAuditoria("(Alteração) - Nota: 1", "update", "F_Nota_Faturada");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.LOG_TALVO"), k.rows) << k.config << " " << k.user << " " << k.flag;
  }
  EXPECT_EQ(session->QueryValue("SELECT USUARIO || '/' || FORM || '/' || ACTION FROM TALVO.LOG_TALVO").AsString(),
            "CLERK/F_Nota_Faturada/update");

  // Inside the caller's transaction: the row joins it and nothing is committed.
  session->Execute("DELETE TALVO.LOG_TALVO");
  session->StartTransaction();
  session->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (50, 'pendente')");
  GravaLogAuditoria("x", "insert", "F_Teste");
  EXPECT_TRUE(session->InTransaction());
  session->Rollback();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 50"), 0);

  // A failure to write is swallowed and leaves the caller's work intact.
  session->Execute("DROP TABLE TALVO.LOG_TALVO");
  session->StartTransaction();
  session->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (51, 'segue')");
  EXPECT_NO_THROW(GravaLogAuditoria("x", "insert", "F_Teste"));
  session->Commit();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 51"), 1);
  LogAuditoriaHabilitado = false;
}

TEST_F(U_TALVO, IntegrationIsConfiguredWhenApiHasAUrlAndTheResourceExists) {
  session->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'Webhook Talvo', 'https://h')");
  session->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (2, 'Sem Url', NULL)");
  session->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 'Reclassificacao')");
  session->Execute("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO) VALUES (2, 'Reclassificacao')");
  struct Case {
    const char *api, *resource;
    bool on;
  } cases[] = {
      {"webhook", "Reclassificacao", true}, {"HOOK", "RECLASSIFICACAO", true}, {"Sem Url", "Reclassificacao", false},
      {"webhook", "Reclass", false},        {"outra", "Reclassificacao", false},
  };
  for (const auto& k : cases) EXPECT_EQ(RecursoIntegracaoConfigurado(k.api, k.resource), k.on) << k.api << "/" << k.resource;
}

TEST_F(U_TALVO, CodigoUsuarioAtualIsTheSessionUsersNumber) {
  session->CreateUser("primeiro", "pw");
  session->CreateUser("segundo", "pw");
  session->Login("segundo", "pw");
  const int64_t segundo = CodigoUsuarioAtual();
  session->Login("primeiro", "pw");
  EXPECT_GT(segundo, 0);
  EXPECT_NE(CodigoUsuarioAtual(), segundo);
}

TEST_F(U_TALVO, BuscaRegistroGivesEveryColumnAsTextWithEmptyForNull) {
  auto r = BuscaRegistro("TALVO_VEN.ENTIDADE", "NOME, CPF_CNPJ, ATIVA", "ID_ENTIDADE", 10);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->Count(), 3);
  EXPECT_EQ((*r)[0].Name(), "NOME");
  EXPECT_EQ(r->ParamByName("NOME").AsString(), "Cliente A");
  EXPECT_EQ(r->ParamByName("CPF_CNPJ").AsString(), "") << "a null column is an entry with the empty text";
  EXPECT_EQ(r->ParamByName("ATIVA").AsString(), "1");
  EXPECT_EQ(r->ParamByName("ATIVA").Direction(), db::ParamDirection::InputOutput);
  EXPECT_EQ(BuscaRegistro("TALVO_VEN.ENTIDADE", "NOME", "ID_ENTIDADE", 99), nullptr);
}

TEST_F(U_TALVO, AbreConsultaGivesAnOpenQuery) {
  auto q = AbreConsulta("SELECT NOME FROM TALVO_VEN.ENTIDADE ORDER BY ID_ENTIDADE");
  ASSERT_TRUE(q->Active());
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->FieldByName("NOME").AsString(), "Cliente A");
}
