// RefreshRecord: the current row takes values read again from the database
// and counts as written, while the cached changes of other rows stay.
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"

namespace {

TEST(RefreshRecord, RefreshesTheCurrentRowOnlyAndRecalculates) {
  db::MemTable t;
  t.AddFieldDef("CODIGO", db::FieldType::Integer);
  t.AddFieldDef("NOME", db::FieldType::String, 20);
  t.AddCalculatedField("NOME_CODIGO", db::FieldType::String, 30);
  t.OnCalcFields = [](db::DataSet& ds) {
    ds.FieldByName("NOME_CODIGO").SetAsString(ds.FieldByName("NOME").AsString() + "/" + ds.FieldByName("CODIGO").AsString());
  };
  t.Open();
  for (int i = 1; i <= 3; ++i) {
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(i);
    t.FieldByName("NOME").SetAsString("N" + std::to_string(i));
    t.Post();
  }
  t.SetCachedUpdates(true);
  t.First();
  t.Edit();
  t.FieldByName("NOME").SetAsString("PENDENTE");
  t.Post();
  t.Next();
  t.Edit();
  t.FieldByName("NOME").SetAsString("TAMBEM PENDENTE");
  t.Post();

  t.RefreshRecord({db::Value("2"), db::Value("DO BANCO")});
  EXPECT_EQ(t.FieldByName("CODIGO").Value(), db::Value(int64_t{2}));  // coerced to the field's type
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "DO BANCO");
  EXPECT_EQ(t.FieldByName("NOME_CODIGO").AsString(), "DO BANCO/2");
  EXPECT_EQ(t.GetUpdateStatus(), db::UpdateStatus::Unmodified);
  EXPECT_EQ(t.FieldByName("NOME").OldValue().AsString(), "DO BANCO");
  t.First();
  EXPECT_EQ(t.GetUpdateStatus(), db::UpdateStatus::Modified);
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "PENDENTE");
  EXPECT_TRUE(t.UpdatesPending());
  t.CancelUpdates();
  t.First();
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "N1");
  t.Next();
  EXPECT_EQ(t.FieldByName("NOME").AsString(), "DO BANCO");
}

TEST(RefreshRecord, NeedsACurrentRecord) {
  db::MemTable t;
  t.AddFieldDef("CODIGO", db::FieldType::Integer);
  t.Open();
  EXPECT_THROW(t.RefreshRecord({db::Value(1)}), db::DataSetError);
}

}  // namespace
