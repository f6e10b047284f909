// The root of a received document names its access key, and the key later names the
// document's files: only 44 digits whose check digit agrees are taken.
#include <gtest/gtest.h>

#include <string>

#include "purchases/U_ImportacaoXmlRaiz.h"

namespace {

// The fields of the document the key 50261213320456000180550010000063201133200010 names.
const char* const kIde =
    "<ide><cUF>50</cUF><mod>55</mod><serie>1</serie><nNF>6320</nNF><dhEmi>2026-12-10T08:00:00-04:00</dhEmi></ide>"
    "<emit><CNPJ>13320456000180</CNPJ></emit>";

// A processed NF-e 4.00 whose infNFe carries the Id given (none when null) and those fields.
std::string NFe(const char* id, const std::string& ide = kIde) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                     "versao=\"4.00\"><NFe><infNFe versao=\"4.00\"") +
         (id ? std::string(" Id=\"") + id + "\"" : std::string()) + ">" + ide +
         "</infNFe></NFe><protNFe versao=\"4.00\"/></nfeProc>";
}

std::string Troca(std::string s, const std::string& de, const std::string& para) {
  return s.replace(s.find(de), de.size(), para);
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

// A key with its check digit right but of another document: refused by what differs.
TEST(ImportacaoXmlRaiz, AKeyThatIsNotTheDocumentsOwnIsRefusedNamingWhatDiffers) {
  const std::string chave = "NFe50261213320456000180550010000063201133200010";
  const std::string ide = kIde;
  const struct {
    std::string ide;
    const char* diferencas;  // "" when taken
  } casos[] = {
      {ide, ""},
      // the day-only date of the older layouts; a CPF issuer is another one than the key's CNPJ
      {Troca(ide, "<dhEmi>2026-12-10T08:00:00-04:00</dhEmi>", "<dEmi>2026-12-10</dEmi>"), ""},
      {Troca(ide, "<CNPJ>13320456000180</CNPJ>", "<CPF>32045600018</CPF>"), "CNPJ/CPF do emitente"},
      // another firm's invoice under this key
      {Troca(Troca(Troca(ide, "13320456000180", "61234567000117"), "<serie>1<", "<serie>2<"), "<nNF>6320<", "<nNF>77<"),
       "CNPJ/CPF do emitente, série, número"},
      {Troca(ide, "<cUF>50<", "<cUF>35<"), "estado"},
      {Troca(ide, "2026-12-10", "2027-01-02"), "ano e mês de emissão"},
      {Troca(ide, "<mod>55<", "<mod>65<"), "modelo"},
      {Troca(ide, "<nNF>6320</nNF>", ""), "número"},
  };
  for (const auto& c : casos) {
    try {
      EXPECT_EQ(compras::LeRaizXml(NFe(chave.c_str(), c.ide)).chave, chave.substr(3)) << c.ide;
      EXPECT_STREQ(c.diferencas, "") << c.ide;
    } catch (const compras::RaizXmlRecusada& e) {
      EXPECT_EQ(std::string(e.what()), std::string(compras::kChaveNaoConfere) + c.diferencas +
                                           ". Obtenha do emitente o XML autorizado do documento.")
          << c.ide;
    }
  }
}

// A tax office's own issue for a taxpayer (series 890 to 899) may carry the office's CNPJ in its key;
// any other series must carry the issuer's.
TEST(ImportacaoXmlRaiz, OnlyTheTaxOfficesSeriesMayNameTheOfficeInTheKey) {
  const std::string avulsa = "<avulsa><CNPJ>03123456000190</CNPJ></avulsa>";
  const struct {
    const char* chave;  // naming the office's CNPJ
    const char* serie;
    const char* diferencas;  // "" when taken
  } casos[] = {
      {"50261203123456000190558900000063201133200015", "890", ""},
      {"50261203123456000190550010000063201133200016", "1", "CNPJ/CPF do emitente"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.serie);
    const std::string ide = Troca(kIde, "<serie>1<", std::string("<serie>") + c.serie + "<") + avulsa;
    try {
      EXPECT_EQ(compras::LeRaizXml(NFe((std::string("NFe") + c.chave).c_str(), ide)).chave, c.chave);
      EXPECT_STREQ(c.diferencas, "");
    } catch (const compras::RaizXmlRecusada& e) {
      EXPECT_EQ(std::string(e.what()), std::string(compras::kChaveNaoConfere) + c.diferencas +
                                           ". Obtenha do emitente o XML autorizado do documento.");
    }
  }
}

// The element checked is the element the binding reads: the document's namespace only, and a
// document holding two of them (a decoy of another namespace first or last) is refused.
TEST(ImportacaoXmlRaiz, ADecoyDocumentBesideTheRealOneIsRefused) {
  const std::string chave = "50261213320456000180550010000063201133200010";
  const std::string boa = NFe(("NFe" + chave).c_str());
  const std::string isca = "<d:NFe xmlns:d=\"urn:outro\"><d:infNFe Id=\"NFe" + chave + "\">" + kIde + "</d:infNFe></d:NFe>";
  EXPECT_EQ(compras::LeRaizXml(boa).chave, chave);
  for (const std::string& xml : {Troca(boa, "<NFe>", isca + "<NFe>"), Troca(boa, "</NFe>", "</NFe>" + isca),
                                 Troca(boa, "<infNFe ", "<infNFe versao=\"4.00\" Id=\"NFe" + chave + "\"></infNFe><infNFe ")}) {
    try {
      compras::LeRaizXml(xml);
      ADD_FAILURE() << "taken: " << xml;
    } catch (const compras::RaizXmlRecusada& e) {
      EXPECT_STREQ(e.what(), compras::kXmlComDoisDocumentos) << xml;
    }
  }
  // Alone in another namespace it is no document of this one: no key to take.
  EXPECT_THROW(compras::LeRaizXml(Troca(Troca(boa, "<NFe>", "<d:NFe xmlns:d=\"urn:outro\">"), "</NFe>", "</d:NFe>")),
               compras::RaizXmlRecusada);
}
