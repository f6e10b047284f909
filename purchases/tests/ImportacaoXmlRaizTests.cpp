// The root of a received document names its access key, and the key later names the
// document's files: only 44 digits whose check digit agrees are taken.
#include <gtest/gtest.h>

#include <string>

#include "purchases/U_ImportacaoXmlRaiz.h"

namespace {

// A processed NF-e 4.00 whose infNFe carries the Id given (none when null).
std::string NFe(const char* id) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                     "versao=\"4.00\"><NFe><infNFe versao=\"4.00\"") +
         (id ? std::string(" Id=\"") + id + "\"" : std::string()) +
         "><ide><cUF>50</cUF></ide></infNFe></NFe><protNFe versao=\"4.00\"/></nfeProc>";
}

}  // namespace

TEST(ImportacaoXmlRaiz, OnlyAnAccessKeyOf44DigitsWithItsCheckDigitIsTaken) {
  // Check digit of 5026121332045600018055001000006320113320001: the weights 2 to 9 from the
  // right give a remainder below 2, so 0.
  const std::string valida = "50261213320456000180550010000063201133200010";
  EXPECT_EQ(compras::LeRaizXml(NFe(("NFe" + valida).c_str())).chave, valida);
  const std::string recusadas[] = {
      "NFe../../x",
      "NFe50261213320456000180550010000063201133200011",   // another check digit
      "NFe5026121332045600018055001000006320113320001",    // 43 digits
      "NFe502612133204560001805500100000632011332000100",  // 45 digits
      "NFe5026121332045600018055001000006320113320001/",   // 43 digits and a separator
      "NFe502612133204560001805500100000632011332000 0",
      "NFe",
      "",
  };
  for (const std::string& id : recusadas) {
    try {
      compras::LeRaizXml(NFe(id.c_str()));
      ADD_FAILURE() << "taken: " << id;
    } catch (const compras::RaizXmlRecusada& e) {
      EXPECT_STREQ(e.what(), compras::kChaveInvalida) << id;
    }
  }
  EXPECT_THROW(compras::LeRaizXml(NFe(nullptr)), compras::RaizXmlRecusada);
}
