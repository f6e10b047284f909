/*
 * Checks how the validator's English errors about an NF-e document become Portuguese ones. The
 * first test hands SchemaMessageInPortuguese fixed libxml2 texts from a table and compares the
 * whole sentence. The second goes through NFeConverter with a value the schema refuses and looks
 * at both halves of the resulting FiscalError: what() for the clerk, Tecnico() for the library's
 * own text. The tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/SchemaMessages.h"
#include "FiscalTestSupport.h"

using namespace fiscal;

namespace {
// libxml2 prints a qualified name as {namespace}name, so El("CRT") ends in {namespace}CRT': while
// the expected sentence says plain CRT. The namespace has to be stripped from the element and also
// from the names in the "Expected is" lists.
const char* const kNs = "{http://www.portalfiscal.inf.br/nfe}";
std::string El(const std::string& name) { return std::string("Element '") + kNs + name + "': "; }
}  // namespace

// Each kind of libxml2 refusal the NF-e schema gives, told as the clerk reads it.
TEST(SchemaMessages, TheValidatorsEnglishIsToldInPortugueseNamingTheField) {
  struct Case {
    std::string libxml, portugues;
  };
  // The first message ends in a newline and the others do not, yet no expected sentence has one.
  // The two vProd rows name the type differently and must give the same sentence. The last row
  // names no element, so it falls back to the general sentence.
  const std::vector<Case> cases = {
      {El("pICMS") + "[facet 'pattern'] The value 'dezoito' is not accepted by the pattern '0|0\\.[0-9]{2,4}'.\n",
       "o campo pICMS tem o valor 'dezoito', fora do formato exigido"},
      {El("xNome") + "[facet 'maxLength'] The value has a length of '70'; this exceeds the allowed maximum length of '60'.",
       "o campo xNome tem 70 caracteres, acima do máximo de 60"},
      {El("xNome") + "[facet 'minLength'] The value has a length of '1'; this underruns the allowed minimum length of '2'.",
       "o campo xNome tem 1 caracteres, abaixo do mínimo de 2"},
      {El("CRT") + "[facet 'enumeration'] The value '9' is not an element of the set {'1', '2', '3'}.",
       "o campo CRT tem o valor '9', que não é um dos valores permitidos"},
      {El("vProd") + "'1,5' is not a valid value of the local atomic type.",
       "o campo vProd tem o valor '1,5', que não é válido para ele"},
      {El("vProd") + "'1,5' is not a valid value of the atomic type '" + kNs + "TDec_1302'.",
       "o campo vProd tem o valor '1,5', que não é válido para ele"},
      {El("xFant") + "This element is not expected. Expected is ( " + kNs + "enderEmit ).",
       "o campo xFant não era esperado nesta posição (esperado: enderEmit)"},
      {El("IE") + "This element is not expected. Expected is one of ( " + kNs + "CNPJ, " + kNs + "CPF ).",
       "o campo IE não era esperado nesta posição (esperado: CNPJ, CPF)"},
      {El("emit") + "Missing child element(s). Expected is ( " + kNs + "CRT ).", "o campo emit está incompleto: falta CRT"},
      {El("infNFe") + "The attribute 'versao' is required but missing.",
       "o campo infNFe está sem o atributo obrigatório versao"},
      {std::string("Element '") + kNs + "infNFe', attribute 'x': The attribute 'x' is not allowed.",
       "o campo infNFe (atributo x) tem o atributo x, que não é permitido"},
      {"Something libxml2 says of the document.", "o documento não segue o esquema do documento"},
  };
  for (const Case& c : cases) EXPECT_EQ(SchemaMessageInPortuguese(c.libxml), c.portugues) << c.libxml;
}

// A value the schema refuses while a document is converted: the refusal is Portuguese, and
// the validator's own text is kept apart for the technical information.
TEST(SchemaMessages, ARefusedDocumentSaysItInPortugueseAndKeepsTheLibrarysText) {
  const std::string texto =
      fiscal::test::replaceLine(fiscal::test::fixture("nota_dois_itens.tx2"), "pICMS_N16=18", "pICMS_N16=dezoito");
  try {
    NFeConverter(fiscal::test::schemaDir()).convert(texto);
    FAIL() << "not refused";
  } catch (const FiscalError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("recusado pelo esquema NF-e 4.00 no"), std::string::npos) << msg;
    EXPECT_NE(msg.find("o campo pICMS tem o valor 'dezoito', fora do formato exigido"), std::string::npos) << msg;
    // Words of the library's text must stay out of what(). Finding them in Tecnico() below shows
    // the text was kept, not dropped.
    EXPECT_EQ(msg.find("Element"), std::string::npos) << msg;
    EXPECT_EQ(msg.find("pattern"), std::string::npos) << msg;
    EXPECT_NE(e.Tecnico().find("is not accepted by the pattern"), std::string::npos) << e.Tecnico();
  }
}
