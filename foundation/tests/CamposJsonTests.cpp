// The reply-member search the outside-service clients read their replies with.
#include <gtest/gtest.h>

#include "foundation/CamposJson.h"

TEST(CamposJson, TheFirstScalarMemberOfTheNameDepthFirstInOrder) {
  const std::string pagamentos =
      R"({"$id":"1","orders":[{"$id":"2","orderNumber":"ord-55","payment":{"status":"PAID"}},)"
      R"({"orderNumber":"segundo"}],"status":"raiz"})";
  struct Caso {
    const char* json;
    const char* campo;
    const char* valor;
  } casos[] = {
      {pagamentos.c_str(), "orderNumber", "ord-55"},
      {pagamentos.c_str(), " ORDERNUMBER ", "ord-55"},                    // trimmed, letter case ignored
      {pagamentos.c_str(), "status", "PAID"},                             // depth first: the nested one comes first
      {R"({"a":{"id":""},"id":"7"})", "id", "7"},                         // an empty value does not stop the search
      // ... but ends the search of its own object: the rest of it is not read, the enclosing one goes on
      {R"({"a":{"id":"","b":{"id":"dentro"}},"id":"7"})", "id", "7"},
      {R"({"id":"","b":{"id":"9"}})", "id", ""},
      {R"([{"id":"1"}])", "id", ""},                                      // the top value must be an object
      {R"({"l":[],"id":"depois"})", "id", ""},                            // an empty array met first fails the look-up
      {R"({" Id ":12,"id":"x"})", "id", "12"},                            // the member's name is trimmed; numbers as written
      {R"({"l":[{"x":1},{"id":"segundo"}]})", "id", ""},                  // only an array's first element is searched
      {R"({"l":[1,2],"id":"depois"})", "id", ""},                         // an array of scalars fails the look-up
      {R"({"nome":"Açougue"})", "nome", "A?ougue"},                       // letters outside ASCII read as "?"
      {"não é JSON", "id", ""},
      {R"({"id":{"a":1}})", "id", ""},                                    // an object is no value
  };
  for (const Caso& c : casos) EXPECT_EQ(getCamposJsonString(c.json, c.campo), c.valor) << c.json << " / " << c.campo;
}
