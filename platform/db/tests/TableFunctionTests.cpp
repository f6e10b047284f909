// Table functions: a registered routine that yields rows, called in FROM with
// bound arguments, with or without Oracle's TABLE( ) wrapper, joined like a
// table. On the embedded database the C++ routine itself runs (it may read the
// caller's session); a server has a set-returning function of the same name,
// which the same statements reach.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/db/SqlRewrite.h"
#include "platform/db/StoredProc.h"
#include "platform/db/tests/PgTestServer.h"
#include "platform/db/tests/TempDatabase.h"

using namespace db;

namespace {

constexpr const char* kTabela = "CREATE TABLE TALVO.FAIXA_NOME (NUMERO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20));";

// PPL_FAIXA(de, ate, passo): the numbers from de to ate (passo 1 when left out), each with its
// double and the name the table gives it; ate below de gives no row; passo 0 is refused.
void RegistraFaixa() {
  RegisterTableFunction(
      "TALVO.PKG_TESTE.PPL_FAIXA", {"DE", "ATE", "PASSO"}, {"NUMERO", "DOBRO", "NOME"},
      [](Connection& c, const std::vector<Value>& a) {
        const double passo = a[2].IsNull() ? 1 : a[2].AsFloat();
        if (passo == 0) RaiseApplicationError(20010, "passo zero");
        TableRows rows;
        for (double n = a[0].AsFloat(); n <= a[1].AsFloat(); n += passo)
          rows.push_back({Value(n), Value(n * 2),
                          c.QueryValue("SELECT NOME FROM TALVO.FAIXA_NOME WHERE NUMERO = :n", {{"n", Value(n)}})});
        return rows;
      });
}

// The server's function of the same rules.
constexpr const char* kFaixaServidor = R"(
CREATE FUNCTION talvo.pkg_teste$ppl_faixa(de numeric, ate numeric, passo numeric DEFAULT NULL)
RETURNS TABLE(numero numeric, dobro numeric, nome text) LANGUAGE plpgsql STABLE AS $f$
DECLARE n numeric := de;
BEGIN
  IF COALESCE(passo, 1) = 0 THEN RAISE EXCEPTION USING MESSAGE = 'ORA-20010: passo zero'; END IF;
  WHILE n <= ate LOOP
    numero := n; dobro := n * 2;
    nome := (SELECT f.nome FROM talvo.faixa_nome f WHERE f.numero = n);
    RETURN NEXT;
    n := n + COALESCE(passo, 1);
  END LOOP;
END $f$)";

struct Sessao {
  std::unique_ptr<db::testing::PgTestDatabase> servidor;
  std::unique_ptr<Connection> c;
  Database database;
  explicit Sessao(bool noServidor) {
    RegistraFaixa();
    if (noServidor) {
      servidor = std::make_unique<db::testing::PgTestDatabase>();
      auto admin = servidor->Admin();
      admin->ExecuteScript(kTabela);
      PGresult* r = PQexec(admin->Raw(), kFaixaServidor);
      const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      const std::string erro = ok ? std::string() : PQresultErrorMessage(r);
      PQclear(r);
      if (!ok) throw std::runtime_error(erro);
      c = Connection::OpenServer(servidor->conninfo);
    } else {
      c = Connection::Create(":memory:");
      c->ExecuteScript(kTabela);
    }
    c->Execute("INSERT INTO TALVO.FAIXA_NOME (NUMERO, NOME) VALUES (2, 'dois')");
    c->Execute("INSERT INTO TALVO.FAIXA_NOME (NUMERO, NOME) VALUES (3, 'tres')");
    database.AttachHandle(c.get());
  }
  // Rows as "numero:dobro:nome" joined by ",".
  std::string Linhas(const std::string& sql, const Params& params = {}) {
    Statement st = c->Prepare(sql);
    st.BindAll(params);
    std::string out;
    while (st.Step()) {
      std::string row;
      for (int i = 0; i < st.ColumnCount(); ++i) {
        const Value v = st.Column(i);
        row += (i ? ":" : "") + (v.IsNull() ? std::string("-") : v.IsNumber() ? FormatNumber(v.AsFloat()) : v.AsString());
      }
      out += (out.empty() ? "" : ",") + row;
    }
    return out;
  }
};

void CasosDeUmaSessao(Sessao& s) {
  struct Caso {
    const char* sql;
    Params params;
    const char* esperado;
  } casos[] = {
      // Oracle's wrapper, bound arguments, the last one left out.
      {"SELECT F.NUMERO, F.DOBRO, F.NOME FROM TABLE(TALVO.PKG_TESTE.PPL_FAIXA(:de, :ate)) F ORDER BY F.NUMERO",
       {{"de", 1}, {"ate", 3}},
       "1:2:-,2:4:dois,3:6:tres"},
      // Every argument, without the wrapper, a column chosen by name.
      {"SELECT PPL.NUMERO FROM TALVO.PKG_TESTE.PPL_FAIXA(:de, :ate, :passo) PPL ORDER BY 1",
       {{"de", 0}, {"ate", 10}, {"passo", 5}},
       "0,5,10"},
      // No row.
      {"SELECT PPL.* FROM TABLE(TALVO.PKG_TESTE.PPL_FAIXA(:de, :ate)) PPL", {{"de", 5}, {"ate", 1}}, ""},
      // Joined to a table, filtered and counted like one.
      {"SELECT F.NUMERO, N.NOME FROM TABLE(TALVO.PKG_TESTE.PPL_FAIXA(1, 5)) F, TALVO.FAIXA_NOME N"
       " WHERE N.NUMERO = F.NUMERO AND F.DOBRO > 4 ORDER BY F.NUMERO",
       {},
       "3:tres"},
      {"SELECT COUNT(*) FROM TABLE(TALVO.PKG_TESTE.PPL_FAIXA(1, :ate)) F", {{"ate", 4}}, "4"},
      // Inside a scalar subquery, once per outer row.
      {"SELECT N.NOME, (SELECT MAX(F.DOBRO) FROM TABLE(TALVO.PKG_TESTE.PPL_FAIXA(1, N.NUMERO)) F) M"
       " FROM TALVO.FAIXA_NOME N ORDER BY N.NUMERO",
       {},
       "dois:4,tres:6"},
  };
  for (const Caso& k : casos) EXPECT_EQ(s.Linhas(k.sql, k.params), k.esperado) << k.sql;

  // A refusal inside the function reaches the caller with its code.
  EXPECT_EQ(db::testing::ErrorCode([&] {
              s.Linhas("SELECT * FROM TABLE(TALVO.PKG_TESTE.PPL_FAIXA(1, 2, 0)) F");
            }),
            20010);

  // A dataset over it, parameters by name.
  Query q(&s.database);
  q.SQL().Add("SELECT PPL.* FROM TABLE(TALVO.PKG_TESTE.PPL_FAIXA(:DE, :ATE)) PPL");
  q.ParamByName("DE").SetAsFloat(2);
  q.ParamByName("ATE").SetAsFloat(3);
  q.Open();
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "dois");
  EXPECT_DOUBLE_EQ(q.FieldByName("DOBRO").AsFloat(), 4);

  // Called as a procedure: its outputs take the first row's columns of their names, null without a row.
  StoredProc p(&s.database);
  p.StoredProcName = "TALVO.PKG_TESTE.PPL_FAIXA";
  p.Params().CreateParam(FieldType::Float, "DE");
  p.Params().CreateParam(FieldType::Float, "ATE");
  p.Params().CreateParam(FieldType::Float, "DOBRO", ParamDirection::Output);
  p.Params().CreateParam(FieldType::String, "NOME", ParamDirection::Output);
  p.ParamByName("DE").SetAsFloat(3);
  p.ParamByName("ATE").SetAsFloat(9);
  p.ExecProc();
  EXPECT_DOUBLE_EQ(p.ParamByName("DOBRO").AsFloat(), 6);
  EXPECT_EQ(p.ParamByName("NOME").AsString(), "tres");
  p.ParamByName("DE").SetAsFloat(9);
  p.ParamByName("ATE").SetAsFloat(3);
  p.ExecProc();
  EXPECT_TRUE(p.ParamByName("DOBRO").IsNull());
}

}  // namespace

TEST(TableFunction, CalledInFromItYieldsItsRowsOnTheEmbeddedDatabase) {
  Sessao s(false);
  CasosDeUmaSessao(s);
  // A block is no place for it.
  EXPECT_EQ(db::testing::ErrorCode([&] { s.c->Execute("BEGIN TALVO.PKG_TESTE.PPL_FAIXA(1, 2); END;"); }),
            ora::RoutineNotFound);
}

TEST(TableFunction, TheSameStatementsReachTheServersFunction) {
  TALVO_REQUIRE_SERVER();
  Sessao s(true);
  CasosDeUmaSessao(s);
}

TEST(TableFunction, OnlyTheWrapperOfACallInFromIsDropped) {
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT * FROM TABLE(A.B.C(:x)) T", "SELECT * FROM A.B.C(:x) T"},
      {"SELECT * FROM X, TABLE ( A.B.C(1, 2) ) T", "SELECT * FROM X,  A.B.C(1, 2)  T"},
      {"SELECT * FROM X JOIN TABLE(A.B.C(1)) T ON 1 = 1", "SELECT * FROM X JOIN A.B.C(1) T ON 1 = 1"},
      // Not a call: kept as written.
      {"CREATE TABLE TALVO.T (A NUMBER)", "CREATE TABLE TALVO.T (A NUMBER)"},
      {"LOCK TABLE TALVO.T IN EXCLUSIVE MODE", "LOCK TABLE TALVO.T IN EXCLUSIVE MODE"},
      {"SELECT * FROM TABLE(X)", "SELECT * FROM TABLE(X)"},
  };
  for (const Caso& k : casos) {
    std::string out;
    for (const SqlToken& t : UnwrapTableCalls(TokenizeSql(k.sql))) out += t.text;
    EXPECT_EQ(out, k.esperado) << k.sql;
  }
}
