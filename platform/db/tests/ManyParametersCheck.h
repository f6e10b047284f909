#pragma once
// Binding by name on a statement of many parameters (a list inserted with one
// statement) looks the arguments up instead of comparing each parameter with
// each of them: the same binding as the plain search must come out. Shared by
// the embedded and the server sessions' tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/Connection.h"

namespace db::testing {

inline void CheckManyParametersBindAsByComparison(Connection& c) {
  constexpr int kColunas = 1200;  // past kBindByComparison, under both back-ends' column limits
  std::string sql = "SELECT ";
  for (int i = 0; i < kColunas; ++i) sql += ":A" + std::to_string(i) + " C" + std::to_string(i) + ", ";
  sql += ":a7 REPETIDO, :Ausente AUSENTE FROM DUAL";
  Params args;
  args.push_back({"NAO_USADO", int64_t{-1}});
  // Names in either case; the first of two arguments of one name wins.
  for (int i = 0; i < kColunas; ++i)
    args.push_back({(i % 2 ? "a" : "A") + std::to_string(i), int64_t{i * 10}});
  args.push_back({"A3", int64_t{-3}});
  auto st = c.Prepare(sql);
  st.BindAll(args);
  ASSERT_TRUE(st.Step());
  for (int i = 0; i < kColunas; ++i) ASSERT_EQ(st.Column(i).AsInteger(), i * 10) << "column " << i;
  EXPECT_EQ(st.Column(kColunas).AsInteger(), 70) << "every place of a name gets its value";
  EXPECT_TRUE(st.Column(kColunas + 1).IsNull()) << "a parameter without an argument stays null";
}

}  // namespace db::testing
