// The offset of a state's local time from UTC, as the NF-e texts write it, on both
// back-ends: the state's zone and the summer hour of the years it was kept.
#include <gtest/gtest.h>

#include "database/Schema.h"

TEST(FusoHorarioUf, EachStateByItsZoneAndItsSummerRule) {
  auto c = database::NewTestDatabase();
  struct Caso {
    const char* uf;
    const char* quando;
    const char* fuso;  // "" for none
  };
  const Caso casos[] = {
      {"MS", "10/12/2026 10:30:00", "-04:00"}, {"MT", "10/12/2026 10:30:00", "-04:00"},
      {"SP", "10/12/2026 10:30:00", "-03:00"}, {"AC", "10/12/2026 10:30:00", "-05:00"},
      {"AM", "15/01/2018 10:30:00", "-04:00"},  // never kept a summer hour
      {"SP", "15/01/2018 10:30:00", "-02:00"}, {"MS", "15/01/2018 10:30:00", "-03:00"},
      {"SP", "15/07/2018 10:30:00", "-03:00"}, {"EX", "10/12/2026 10:30:00", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.uf) + " " + k.quando);
    const db::Value v = c->QueryValue(
        "SELECT TALVO.FUSO_HORARIO_UF(:uf, TO_DATE(:quando, 'DD/MM/YYYY HH24:MI:SS')) FROM DUAL",
        {{"uf", db::Value(std::string(k.uf))}, {"quando", db::Value(std::string(k.quando))}});
    EXPECT_EQ(v.IsNull() ? std::string() : v.AsString(), k.fuso);
  }
}
