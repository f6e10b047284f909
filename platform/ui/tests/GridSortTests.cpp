#include <QApplication>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/GridSort.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;
using Lines = std::vector<std::string>;

namespace uitest {
namespace {

db::SqlText Sql(const Lines& lines) {
  db::SqlText s;
  s.SetLines(lines);
  return s;
}

struct SortCase {
  const char* what;
  Lines before;
  const char* field;
  TitleSort how;
  SortOrder order;
  Lines after;
};

TEST(TitleSortSql, EachVariantCutsAndAppendsItsOwnWay) {
  const Lines two = {"SELECT * FROM TALVO.CLIENTE", "WHERE ATIVO = 1"};
  const Lines sortedByNome = {"SELECT * FROM TALVO.CLIENTE", "WHERE ATIVO = 1", "/* Clausula WHERE */",
                              "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
  const SortCase cases[] = {
      {"line marker, first click", two, "NOME", TitleSort::LineMarker, SortOrder::Ascending, sortedByNome},
      {"line marker, second click keeps the WHERE line", sortedByNome, "CODIGO", TitleSort::LineMarker,
       SortOrder::Ascending,
       {"SELECT * FROM TALVO.CLIENTE", "WHERE ATIVO = 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
        "ORDER BY \"CODIGO\""}},
      {"line marker on the first line only counts as none",
       {"SELECT 1 X FROM DUAL /* Clausula ORDER BY */"}, "X", TitleSort::LineMarker, SortOrder::Ascending,
       {"SELECT 1 X FROM DUAL /* Clausula ORDER BY */", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
        "ORDER BY \"X\""}},
      {"keep-where adds no second WHERE line",
       {"SELECT * FROM TALVO.PEDIDO", "/* Clausula WHERE */", "WHERE 1 = 1", "/* Clausula WHERE */"}, "NUMERO",
       TitleSort::LineMarkerKeepWhere, SortOrder::Ascending,
       {"SELECT * FROM TALVO.PEDIDO", "/* Clausula WHERE */", "WHERE 1 = 1", "/* Clausula WHERE */",
        "/* Clausula ORDER BY */", "ORDER BY \"NUMERO\""}},
      {"directed, descending", sortedByNome, "NOME", TitleSort::LineMarkerDirected, SortOrder::Descending,
       {"SELECT * FROM TALVO.CLIENTE", "WHERE ATIVO = 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
        "ORDER BY \"NOME\" DESC"}},
      {"directed, ascending", two, "NOME", TitleSort::LineMarkerDirected, SortOrder::Ascending,
       {"SELECT * FROM TALVO.CLIENTE", "WHERE ATIVO = 1", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
        "ORDER BY \"NOME\" ASC"}},
      {"wrap without marker", two, "NOME", TitleSort::Wrap, SortOrder::Ascending,
       {"SELECT * FROM (SELECT * FROM TALVO.CLIENTE", "WHERE ATIVO = 1", ") X", "/* Clausula ORDER BY */",
        "ORDER BY \"NOME\""}},
      {"wrap cuts before the first marker",
       {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\"", "/* Clausula ORDER BY */"}, "B",
       TitleSort::Wrap, SortOrder::Ascending, {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"B\""}},
      {"toggle starts ascending", {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\" ASC /* ORDER ASC */"},
       "B", TitleSort::WrapToggle, SortOrder::Ascending,
       {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"B\" ASC /* ORDER ASC */"}},
      {"toggle turns the same field descending",
       {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\" ASC /* ORDER ASC */"}, "A",
       TitleSort::WrapToggle, SortOrder::Ascending,
       {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\" DESC /* ORDER DESC */"}},
      {"toggle goes back to ascending",
       {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\" DESC /* ORDER DESC */"}, "A",
       TitleSort::WrapToggle, SortOrder::Ascending,
       {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\" ASC /* ORDER ASC */"}},
      {"a quote in the field name cannot end the identifier", {"SELECT * FROM T"}, "A\" DESC, \"B",
       TitleSort::Wrap, SortOrder::Ascending,
       {"SELECT * FROM (SELECT * FROM T", ") X", "/* Clausula ORDER BY */", "ORDER BY \"A\"\" DESC, \"\"B\""}},
  };
  for (const SortCase& c : cases)
    EXPECT_EQ(TitleSortSql(Sql(c.before), c.field, c.how, c.order), c.after) << c.what;
}

TEST(TitleSortQuery, ReopensSortedKeepingTheParametersAndAFailureReachesTheCaller) {
  auto conn = db::Connection::Create(":memory:");
  conn->ExecuteScript(R"(
    CREATE TABLE TALVO.CLIENTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), ATIVO NUMBER(1));
    INSERT INTO TALVO.CLIENTE VALUES (1, 'CARLA', 1);
    INSERT INTO TALVO.CLIENTE VALUES (2, 'ANA', 1);
    INSERT INTO TALVO.CLIENTE VALUES (3, 'BRUNO', 1);
    INSERT INTO TALVO.CLIENTE VALUES (4, 'AAA', 0);
  )");
  db::Database database;
  database.AttachHandle(conn.get());
  db::Query q(&database);
  q.SQL().Add("SELECT ID, NOME FROM TALVO.CLIENTE");
  q.SQL().Add("WHERE ATIVO = :ATIVO");
  q.ParamByName("ATIVO").SetAsInteger(1);
  q.Open();

  auto names = [&] {
    Lines n;
    for (q.First(); !q.Eof(); q.Next()) n.push_back(q.FieldByName("NOME").AsString());
    return n;
  };
  SortQueryByTitle(q, "NOME", TitleSort::WrapToggle);
  EXPECT_EQ(names(), (Lines{"ANA", "BRUNO", "CARLA"}));
  SortQueryByTitle(q, "NOME", TitleSort::WrapToggle);
  EXPECT_EQ(names(), (Lines{"CARLA", "BRUNO", "ANA"}));
  EXPECT_EQ(q.ParamByName("ATIVO").AsInteger(), 1);

  conn->ExecuteScript("DROP TABLE TALVO.CLIENTE;");
  EXPECT_ANY_THROW(SortQueryByTitle(q, "NOME", TitleSort::LineMarker));
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace uitest
