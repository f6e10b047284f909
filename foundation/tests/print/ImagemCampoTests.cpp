// A picture file into the blob field of the record being edited.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "foundation/U_TALVO_Imagens.h"
#include "foundation/tests/print/PrintTestSupport.h"

namespace printtest {
namespace {

TEST(CarregaImagemCampo, OnlyARecordBeingEditedOrInsertedTakesThePicture) {
  QTemporaryDir dir;
  QImage img(12, 6, QImage::Format_RGB32);
  img.fill(Qt::green);
  const std::string bmp = dir.filePath(QStringLiteral("logo.bmp")).toStdString();
  ASSERT_TRUE(img.save(QString::fromStdString(bmp), "BMP"));

  db::MemTable t;
  t.AddFieldDef("ID", db::FieldType::Integer);
  t.AddFieldDef("FOTO", db::FieldType::Blob);
  t.Open();
  t.Append();
  t.FieldByName("ID").SetAsInteger(1);
  t.Post();

  CarregaImagemCampo(t, "FOTO", bmp);  // browsing: nothing happens
  EXPECT_TRUE(t.FieldByName("FOTO").IsNull());

  t.Edit();
  CarregaImagemCampo(t, "FOTO", bmp);
  t.Post();
  const db::Blob b = t.FieldByName("FOTO").AsBlob();
  ASSERT_GT(b.size(), 2u);
  EXPECT_EQ(b[0], 0xFF);  // JPEG
  EXPECT_EQ(b[1], 0xD8);
  EXPECT_EQ(QImage::fromData(b.data(), static_cast<int>(b.size())).size(), QSize(12, 6));

  t.Insert();
  t.FieldByName("ID").SetAsInteger(2);
  CarregaImagemCampo(t, "FOTO", bmp);
  EXPECT_FALSE(t.FieldByName("FOTO").IsNull());
  EXPECT_THROW(CarregaImagemCampo(t, "FOTO", dir.filePath(QStringLiteral("nao.jpg")).toStdString()),
               std::runtime_error);
  EXPECT_THROW(CarregaImagemCampo(t, "SEM_CAMPO", bmp), db::DataSetError);
  t.Cancel();
}

}  // namespace
}  // namespace printtest
