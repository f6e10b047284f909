// The NF-e 4.00 reader against leiauteNFe_v4.00.xsd and its XML-signature schema.
#include <gtest/gtest.h>

#include "SchemaCheck.h"
#include "xmlbinding/procNFe_v400.h"

namespace {

using schemacheck::Schema;

Schema& Nfe400Schema() {
  static Schema s(TALVO_REFERENCE_DIR "/nfe-xsd/PL_009_V4",
                  {"leiauteNFe_v4.00.xsd", "xmldsig-core-schema_v1.01.xsd", "tiposBasico_v4.00.xsd"});
  return s;
}

TEST(SchemaOrder, EveryClassFollowsItsSchemaType) {
  int checked = 0;
  auto departures = schemacheck::ExpectUnitFollowsSchema(Nfe400Schema(), procNFe_v400::kClassMeta,
                                                         procNFe_v400::kClassMetaCount, &checked);
  EXPECT_EQ(checked, 106);
  // No member departs from this schema's order.
  EXPECT_EQ(departures, std::set<std::string>{});
}

// The referenced documents of ide read last, after xJust; the reference
// schema places NFref there too, so this is no departure from it.
TEST(SchemaOrder, IdeReferencesReadLastAsTheSchemaPlacesThem) {
  std::vector<pugi::xml_node> els;
  Schema::Elements(Nfe400Schema().Resolve("TNFe/infNFe/ide"), els);
  std::vector<std::string> names;
  for (auto e : els) names.push_back(Schema::NameOf(e));
  auto pos = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_GT(pos("NFref"), pos("xJust"));
  auto ide = schemacheck::FindClass(procNFe_v400::kClassMeta, procNFe_v400::kClassMetaCount, "Ide");
  ASSERT_NE(ide, nullptr);
  EXPECT_STREQ(ide->members[ide->memberCount - 1].name, "NFref");
}

}  // namespace
