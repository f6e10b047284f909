#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <stdexcept>
#include <optional>

#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/NFeConverter.h"
#include "platform/fiscal/XmlSupport.h"
#include "FiscalTestSupport.h"

using namespace fiscal;
using namespace fiscal::test;

namespace {

ConvertedNFe convertOne(const std::string& text) {
  NFeConverter c(schemaDir());
  auto docs = c.convert(text);
  EXPECT_EQ(docs.size(), 1u);
  if (docs.empty()) throw std::runtime_error("the text converted to no document");
  return docs.front();
}

// For tables: a refusal fails the row instead of ending the test.
std::optional<ConvertedNFe> convertRow(const std::string& text, const std::string& what) {
  try {
    return convertOne(text);
  } catch (const FiscalError& e) {
    ADD_FAILURE() << what << ": " << e.what();
  }
  return std::nullopt;
}

std::string errorOf(const std::string& text) {
  try {
    NFeConverter(schemaDir()).convert(text);
  } catch (const FiscalError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(AccessKey, CheckDigitFollowsModule11) {
  // The authority's rule for cDV: weights 2..9 from the right; remainders 0 and 1 give 0,
  // otherwise 11 - remainder (a single digit, so the key stays 44 digits long).
  const std::string zeros(42, '0');
  struct Case { std::string digits; int dv; };
  for (const auto& c : {Case{zeros + "1", 9},     // 2 -> 11 - 2
                        Case{zeros + "0", 0},     // remainder 0
                        Case{zeros + "6", 0},     // 12: remainder 1, 0 and not 10
                        Case{zeros + "5", 1},     // 10 -> 11 - 10
                        Case{"1" + zeros, 7}}) {  // 43rd from the right has weight 4: 4 -> 7
    EXPECT_EQ(accessKeyCheckDigit(c.digits), c.dv) << c.digits;
  }
  EXPECT_TRUE(isValidAccessKey(buildAccessKey({"35", "2403", "11222333000181", "55", "1",
                                               "4521", "1", "1234"})));
  // Code 1247 leaves remainder 1: the key ends in 0 and keeps its 44 digits.
  EXPECT_EQ(buildAccessKey({"35", "2403", "11222333000181", "55", "1", "4521", "1", "1247"}),
            "3524031122233300018155001000004521" "1000012470");
  EXPECT_THROW(buildAccessKey({"35", "2403", "11222333000181", "55", "1", "1234567890", "1", "1"}),
               FiscalError);
  // Split again into the parts it was built of, zeros in front as the key writes them.
  AccessKeyParts p;
  ASSERT_TRUE(splitAccessKey("35240311222333000181550010000045211000012470", p));
  EXPECT_EQ(p.cUF + "|" + p.aamm + "|" + p.cnpj + "|" + p.mod + "|" + p.serie + "|" + p.nNF + "|" + p.tpEmis + "|" + p.cNF,
            "35|2403|11222333000181|55|001|000004521|1|00001247");
  for (const char* k : {"", "3524031122233300018155001000004521100001247", "352403112223330001815500100000452110000124X"})
    EXPECT_FALSE(splitAccessKey(k, p)) << k;
}

TEST(NFeConversion, TwoItemInvoiceBecomesSchemaOrderedXmlWithItsKey) {
  const ConvertedNFe nfe = convertOne(fixture("nota_dois_itens.tx2"));
  ASSERT_EQ(nfe.chave.size(), 44u);
  EXPECT_EQ(nfe.chave.substr(0, 20), "35240311222333000181");
  EXPECT_EQ(nfe.chave.substr(20, 23), "550010000045211" "00001234");
  EXPECT_TRUE(isValidAccessKey(nfe.chave));

  auto doc = parseXml(nfe.xml, "test");
  xmlNode* root = xmlDocGetRootElement(doc.get());
  xmlNode* inf = childElement(root, "infNFe");
  ASSERT_TRUE(inf);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(xmlGetProp(inf, BAD_CAST "Id"))), "NFe" + nfe.chave);
  xmlNode* ide = childElement(inf, "ide");
  EXPECT_EQ(textOf(ide, "cDV"), nfe.chave.substr(43));
  EXPECT_EQ(textOf(ide, "cNF"), "00001234");

  // Top-level groups in schema order, whatever order the text gave them in.
  std::vector<std::string> top;
  for (xmlNode* c = inf->children; c; c = c->next) top.emplace_back(reinterpret_cast<const char*>(c->name));
  EXPECT_EQ(top, (std::vector<std::string>{"ide", "emit", "dest", "det", "det", "total", "transp",
                                           "cobr", "pag", "infAdic", "infRespTec"}));
  // ICMS groups chosen from the CST; pRedBC before vBC as ICMS20 declares it.
  xmlNode* det2 = childElement(inf, "det")->next;
  EXPECT_EQ(std::string(reinterpret_cast<char*>(xmlGetProp(det2, BAD_CAST "nItem"))), "2");
  xmlNode* icms20 = findElement(det2->children, "ICMS20");
  ASSERT_TRUE(icms20);
  std::vector<std::string> icms;
  for (xmlNode* c = icms20->children; c; c = c->next) icms.emplace_back(reinterpret_cast<const char*>(c->name));
  EXPECT_EQ(icms, (std::vector<std::string>{"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"}));
  EXPECT_TRUE(findElement(childElement(inf, "det")->children, "ICMS00"));
  EXPECT_TRUE(findElement(det2->children, "IPITrib"));
  EXPECT_TRUE(findElement(det2->children, "PISAliq"));
  EXPECT_TRUE(findElement(det2->children, "COFINSAliq"));
  // Billing: one invoice and two duplicates in their order.
  xmlNode* cobr = childElement(inf, "cobr");
  int dups = 0;
  for (xmlNode* c = cobr->children; c; c = c->next)
    if (xmlStrEqual(c->name, BAD_CAST "dup")) ++dups;
  EXPECT_EQ(dups, 2);
  EXPECT_EQ(textOf(cobr, "nDup"), "001");
  // Converter-only lines are kept apart, not in the XML.
  ASSERT_FALSE(nfe.extras.empty());
  EXPECT_EQ(nfe.extras.front().first, "EmailDestinatario");
  EXPECT_EQ(nfe.xml.find("Assunto"), std::string::npos);
}

TEST(NFeConversion, BatchOfTwoDocumentsGivesTwoKeys) {
  std::string one = fixture("nota_dois_itens.tx2");
  std::string two = replaceLine(one, "nNF_B08=", "nNF_B08=4522");
  NFeConverter c(schemaDir());
  auto docs = c.convert(one + "\r\n" + two);
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_NE(docs[0].chave, docs[1].chave);
  EXPECT_EQ(docs[1].firstLine, 195);
}

TEST(NFeConversion, RefusalsNameTheKeyAndTheLine) {
  const std::string base = fixture("nota_dois_itens.tx2");
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"unknown key", replaceLine(base, "xFant_C04=", "xFantasia_C99=X"),
       {"Chave desconhecida \"xFantasia_C99\"", "linha 25"}},
      {"item key in the header", replaceLine(base, "xFant_C04=", "nItem_H02=1"),
       {"Campo \"nItem_H02\" fora do seu grupo", "linha 25", "um item"}},
      {"tax field in a billing block", replaceLine(base, "vDesc_Y05=", "CST_N12=00"),
       {"Campo \"CST_N12\" fora do seu grupo", "linha 94", "cobrança"}},
      {"value the schema refuses", replaceLine(base, "pICMS_N16=18", "pICMS_N16=dezoito"),
       {"recusado pelo esquema", "pICMS_N16", "linha 130"}},
      {"access key contradicting the fields",
       replaceLine(base, "versao_A02=", "versao_A02=4.00\nID_A03=NFe35240311222333000181550010000045211000012340"),
       {"ID_A03", "linha 3", "difere"}},
      {"wrong check digit", replaceLine(base, "tpEmis_B22=", "tpEmis_B22=1\ncDV_B23=7"),
       {"cDV_B23", "linha 16", "calculado"}},
      {"part outside its block", replaceLine(replaceLine(base, "INCLUIRPARTE=YA", "INCLUIRPARTE=DI"), "SALVARPARTE=YA",
                   "SALVARPARTE=DI"),
       {"Parte \"DI\" fora do seu grupo", "linha 185", "um item"}},
      {"item not closed", replaceLine(base, "SALVARITEM", ""),
       {"linha", "INCLUIRITEM dentro de outro bloco"}},
      {"unknown tax situation", replaceLine(base, "CST_N12=20", "CST_N12=99"),
       {"situação tributária inválido", "CST_N12", "linha"}},
      {"older layout", replaceLine(base, "versao_A02=", "versao_A02=3.10"),
       {"Leiaute 3.10 da NF-e não é aceito", "versao_A02", "linha 2", "somente a versão 4.00"}},
  };
  for (const auto& c : cases) {
    const std::string msg = errorOf(c.text);
    for (const auto& part : c.expected)
      EXPECT_NE(msg.find(part), std::string::npos) << c.what << ": " << msg;
  }
  // A key that the chosen tax group lacks is refused when it carries a value, dropped
  // when it carries nothing.
  std::string withMva = replaceLine(base, "pICMS_N16=18.0000", "pICMS_N16=18.0000\npMVAST_N19=30.00");
  EXPECT_NE(errorOf(withMva).find("pMVAST_N19"), std::string::npos) << errorOf(withMva);
  std::string withZero = replaceLine(base, "pICMS_N16=18.0000", "pICMS_N16=18.0000\npMVAST_N19=0.00");
  EXPECT_EQ(errorOf(withZero), "(no error)");
}

TEST(NFeConversion, RecipientAbroadWithoutCnpj) {
  const std::string base = fixture("nota_dois_itens.tx2");
  auto abroad = [&](const std::string& idLine) {
    std::string t = replaceLine(base, "CNPJ_E02=", "CNPJ_E02=" + idLine);
    t = replaceLine(t, "UF_E12=", "UF_E12=EX");
    t = replaceLine(t, "cMun_E10=", "cMun_E10=9999999");
    t = replaceLine(t, "IE_E17=", "");
    t = replaceLine(t, "indIEDest_E16a=", "indIEDest_E16a=9");
    return t;
  };
  // Empty CNPJ beside the foreign id: only the id goes out.
  auto withId = convertOne(abroad("\nidEstrangeiro_E03a=PY80012345"));
  EXPECT_NE(withId.xml.find("<idEstrangeiro>PY80012345</idEstrangeiro>"), std::string::npos);
  EXPECT_EQ(withId.xml.find("<dest><CNPJ"), std::string::npos);
  // No document at all: an empty foreign id.
  auto without = convertOne(abroad(""));
  EXPECT_TRUE(without.xml.find("<dest><idEstrangeiro/>") != std::string::npos ||
              without.xml.find("<dest><idEstrangeiro></idEstrangeiro>") != std::string::npos);
}

TEST(NFeConversion, PartsNestAndLandInTheirGroups) {
  // References, authorised readers, import declaration with additions, presumed credit,
  // export detail with drawback, fuel origin, card payment with intermediary.
  const ConvertedNFe nfe = convertOne(fixture("nota_partes.tx2"));
  auto doc = parseXml(nfe.xml, "test");
  xmlNode* inf = childElement(xmlDocGetRootElement(doc.get()), "infNFe");
  auto count = [](xmlNode* parent, const char* name) {
    int n = 0;
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST name)) ++n;
    return n;
  };
  xmlNode* ide = childElement(inf, "ide");
  EXPECT_EQ(count(ide, "NFref"), 2);
  EXPECT_EQ(textOf(childElement(ide, "NFref"), "refNFe"), "35240211222333000181550010000044001000012345");
  EXPECT_EQ(textOf(childElement(ide, "NFref")->next, "IE"), "ISENTO");
  EXPECT_EQ(count(inf, "autXML"), 2);
  xmlNode* det1 = childElement(inf, "det");
  xmlNode* prod1 = childElement(det1, "prod");
  xmlNode* di = childElement(prod1, "DI");
  ASSERT_TRUE(di);
  EXPECT_EQ(count(di, "adi"), 2);
  EXPECT_EQ(textOf(childElement(di, "adi")->next, "vDescDI"), "10.00");
  EXPECT_EQ(textOf(childElement(prod1, "gCred"), "cCredPresumido"), "SP000207");
  xmlNode* prod2 = childElement(det1->next, "prod");
  // Item-level drawback and the part's drawback: two export details.
  EXPECT_EQ(count(prod2, "detExport"), 2);
  EXPECT_EQ(textOf(childElement(prod2, "detExport")->next, "nRE"), "240000000001");
  xmlNode* comb = childElement(prod2, "comb");
  EXPECT_EQ(count(comb, "origComb"), 1);
  EXPECT_TRUE(findElement(det1->next->children, "ICMS40"));
  EXPECT_TRUE(findElement(det1->next->children, "IPINT"));
  EXPECT_TRUE(findElement(det1->next->children, "PISNT"));
  EXPECT_TRUE(findElement(det1->next->children, "COFINSNT"));
  EXPECT_EQ(textOf(findElement(inf->children, "card"), "tBand"), "01");
  EXPECT_EQ(textOf(childElement(inf, "infIntermed"), "idCadIntTran"), "LOJA-FRIGOEX");
  xmlNode* obs = findElement(childElement(inf, "infAdic")->children, "obsCont");
  ASSERT_TRUE(obs);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(xmlGetProp(obs, BAD_CAST "xCampo"))), "Filial");
  EXPECT_EQ(textOf(childElement(inf, "exporta"), "xLocExporta"), "PORTO DE SANTOS");
  // Schema order across the added groups.
  std::vector<std::string> top;
  for (xmlNode* c = inf->children; c; c = c->next) top.emplace_back(reinterpret_cast<const char*>(c->name));
  EXPECT_EQ(top, (std::vector<std::string>{"ide", "emit", "dest", "autXML", "autXML", "det", "det", "total",
                                           "transp", "cobr", "pag", "infIntermed", "infAdic", "exporta",
                                           "infRespTec"}));
}

TEST(NFeConversion, TotalsAndCodesTheAuthorityWouldRejectAreRefusedBeforeSigning) {
  // Fixture: item 1 ICMS00 2550.00 × 18% = 459.00; item 2 ICMS20 1333.40 × 12% = 160.008
  // (160.01); vProd 4550.00, IPI 227.50, vNF 4777.50.
  const std::string base = fixture("nota_dois_itens.tx2");
  auto with = [&](std::initializer_list<std::pair<const char*, const char*>> lines) {
    std::string t = base;
    for (const auto& [from, to] : lines) t = replaceLine(t, from, to);
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expected;  // empty: converts
  };
  const std::vector<Case> cases = {
      {"vProd one cent short", with({{"vProd_W07=", "vProd_W07=4549.99"}}),
       {"Rejeição 564: Total do Produto / Serviço difere do somatório dos itens", "vProd_W07",
        "linha 60", "4549.99", "soma dos itens: 4550.00"}},
      {"vNF that does not add up", with({{"vNF_W16=", "vNF_W16=4550.00"}}),
       {"Rejeição 610: Total da NF difere do somatório dos Valores compõe o valor Total da NF",
        "vNF_W16", "linha 70", "= 4777.50"}},
      {"ICMS base total", with({{"vBC_W03=", "vBC_W03=3883.00"}}),
       {"Rejeição 531: Total da BC ICMS difere do somatório dos itens", "soma dos itens: 3883.40"}},
      {"ICMS total", with({{"vICMS_W04=", "vICMS_W04=619.00"}}),
       {"Rejeição 532: Total do ICMS difere do somatório dos itens", "619.01"}},
      {"IPI total", with({{"vIPI_W12=", "vIPI_W12=227.00"}}),
       {"Rejeição 538", "vIPI_W12", "soma dos itens: 227.50"}},
      {"freight total without item freight", with({{"vFrete_W08=", "vFrete_W08=10.00"}}),
       {"Rejeição 535", "soma dos itens: 0.00"}},
      {"item ICMS 0.012 above base × rate", with({{"vICMS_N17=160.01", "vICMS_N17=160.02"},
                                                  {"vICMS_W04=", "vICMS_W04=619.02"}}),
       {"Rejeição 528: Valor do ICMS difere do produto BC e Alíquota [nItem:2]", "vICMS_N17",
        "linha 170", "1333.40 × 12.0000% = 160.01"}},
      {"item ICMS 0.008 below base × rate is within tolerance",
       with({{"vICMS_N17=160.01", "vICMS_N17=160.00"}, {"vICMS_W04=", "vICMS_W04=619.00"}}), {}},
      {"complementary note: its ICMS is not base × rate",
       with({{"finNFe_B25=", "finNFe_B25=2"},
             {"vICMS_N17=160.01", "vICMS_N17=10.00"}, {"vICMS_W04=", "vICMS_W04=469.00"}}), {}},
      {"item outside the total (indTot 0) counted anyway",
       with({{"indTot_I17b=1", "indTot_I17b=0"}}), {"Rejeição 564"}},
      {"item outside the total left out of vProd and vNF",
       with({{"indTot_I17b=1", "indTot_I17b=0"}, {"vProd_W07=", "vProd_W07=2000.00"},
             {"vNF_W16=", "vNF_W16=2227.50"}}), {}},
      {"numeric code equal to the number", with({{"cNF_B03=", "cNF_B03=4521"}}),
       {"Rejeição 897: Código numérico em formato inválido", "cNF_B03", "linha 4", "4521"}},
      {"numeric code equal to the number once padded", with({{"cNF_B03=", "cNF_B03=00004521"}}),
       {"Rejeição 897"}},
      {"recipient with an empty CNPJ", with({{"CNPJ_E02=", "CNPJ_E02="}, {"xNome_E04=", "xNome_E04=MERCADO SEM DOC"}}),
       {"Rejeição 719: NF-e sem a identificação do destinatário", "nota 4521 série 1",
        "destinatário \"MERCADO SEM DOC\"", "sem CNPJ, CPF nem identificação de estrangeiro"}},
      {"recipient by CPF", with({{"CNPJ_E02=", "CPF_E03=52998224725"}}), {}},
      {"recipient abroad with an empty foreign id",
       with({{"CNPJ_E02=", "idEstrangeiro_E03a="}, {"UF_E12=", "UF_E12=EX"}, {"cMun_E10=", "cMun_E10=9999999"},
             {"xMun_E11=", "xMun_E11=EXTERIOR"}}),
       {}},
  };
  for (const auto& c : cases) {
    const std::string msg = errorOf(c.text);
    if (c.expected.empty()) {
      EXPECT_EQ(msg, "(no error)") << c.what;
      continue;
    }
    EXPECT_NE(msg.find("não foi assinada"), std::string::npos) << c.what << ": " << msg;
    for (const auto& part : c.expected)
      EXPECT_NE(msg.find(part), std::string::npos) << c.what << ": " << msg;
  }
  // In a batch the refusal names the document that breaks the rule.
  const std::string second = replaceLine(replaceLine(base, "nNF_B08=", "nNF_B08=4522"), "vNF_W16=",
                                         "vNF_W16=4777.60");
  const std::string msg = errorOf(base + "\r\n" + second);
  EXPECT_NE(msg.find("Documento da linha 195 recusado: Rejeição 610"), std::string::npos) << msg;
}

TEST(NFeConversion, NumericCodeIsGeneratedWhenMissingAndNeverEqualsTheNumber) {
  // A draw that lands on the number (directly and modulo 10^8) is drawn again.
  std::vector<std::uint32_t> draws{4521, 100004521u, 77};
  size_t next = 0;
  EXPECT_EQ(generateNumericCode("4521", [&] { return draws.at(next++); }), "00000077");
  EXPECT_EQ(next, 3u);
  next = 0;
  EXPECT_EQ(generateNumericCode("000004521", [&] { return draws.at(next++); }), "00000077");

  const std::string text = replaceLine(fixture("nota_dois_itens.tx2"), "cNF_B03=", "");
  const ConvertedNFe nfe = convertOne(text);
  auto doc = parseXml(nfe.xml, "test");
  const std::string cnf = textOf(xmlDocGetRootElement(doc.get()), "cNF");
  ASSERT_EQ(cnf.size(), 8u);
  EXPECT_EQ(cnf.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_NE(cnf, "00004521");
  EXPECT_EQ(nfe.chave.substr(35, 8), cnf);
  EXPECT_TRUE(isValidAccessKey(nfe.chave));
  // With the key given, its code is the one used.
  std::string key = std::string("35") + "2403" + "11222333000181" + "55" + "001" + "000004521" +
                    "1" + "87654321";
  key += std::to_string(accessKeyCheckDigit(key));
  const ConvertedNFe fromKey =
      convertOne(replaceLine(text, "versao_A02=", "versao_A02=4.00\nID_A03=NFe" + key));
  EXPECT_EQ(fromKey.chave, key);
}

TEST(NFeConversion, NumericCodeGoesIntoTheKeyAsEightDigits) {
  // The authority's layout: cNF has 8 digits in the XML and in the key (positions 36-43);
  // cDV is the module-11 digit of the first 43, 0 for remainders 0 and 1.
  const std::string base = fixture("nota_dois_itens.tx2");
  const std::string head = "35240311222333000181550010000045211";
  struct Case { const char* what; const char* cnf; std::string code; char dv; };
  const Case cases[] = {
      {"four digits", "1234", "00001234", '8'},
      {"seven digits: one zero in front", "1234567", "01234567", '3'},
      {"eight digits as given", "87654321", "87654321", '7'},
      {"remainder 1: check digit 0", "1247", "00001247", '0'},
  };
  for (const auto& c : cases) {
    const auto nfe = convertRow(replaceLine(base, "cNF_B03=", std::string("cNF_B03=") + c.cnf), c.what);
    if (!nfe) continue;
    EXPECT_EQ(nfe->chave, head + c.code + c.dv) << c.what;
    EXPECT_TRUE(isValidAccessKey(nfe->chave)) << c.what;
    auto doc = parseXml(nfe->xml, "test");
    xmlNode* ide = childElement(childElement(xmlDocGetRootElement(doc.get()), "infNFe"), "ide");
    EXPECT_EQ(textOf(ide, "cNF"), c.code) << c.what;
    EXPECT_EQ(textOf(ide, "cDV"), std::string(1, c.dv)) << c.what;
  }
}

TEST(NFeConversion, TaxSituationChoosesTheSchemaGroup) {
  // The layout's tax tables: ICMS CST 40, 41 and 50 (exempt, not taxed, suspended) share
  // ICMS40; PIS and COFINS CST 04 to 09 share the not-taxed groups PISNT and COFINSNT.
  // Item 2 of the fixture starts as ICMS 41, PIS 08, COFINS 08.
  const std::string base = fixture("nota_partes.tx2");
  struct Case { const char* line; const char* cst; const char* group; const char* tax; };
  const Case cases[] = {
      {"CST_N12=41", "41", "ICMS40", "ICMS"},
      {"CST_N12=41", "50", "ICMS40", "ICMS"},
      {"CST_Q06=08", "04", "PISNT", "PIS"},
      {"CST_Q06=08", "09", "PISNT", "PIS"},
      {"CST_S06=08", "09", "COFINSNT", "COFINS"},
  };
  for (const auto& c : cases) {
    const std::string line = std::string(c.line).substr(0, 8) + c.cst;  // "CST_N12=" + CST
    const auto nfe = convertRow(replaceLine(base, c.line, line), line);
    if (!nfe) continue;
    auto doc = parseXml(nfe->xml, "test");
    xmlNode* det2 = childElement(childElement(xmlDocGetRootElement(doc.get()), "infNFe"), "det")->next;
    xmlNode* tax = findElement(det2->children, c.tax);
    ASSERT_TRUE(tax) << line;
    std::vector<std::string> groups;
    for (xmlNode* g = tax->children; g; g = g->next)
      if (g->type == XML_ELEMENT_NODE) groups.emplace_back(reinterpret_cast<const char*>(g->name));
    EXPECT_EQ(groups, std::vector<std::string>{c.group}) << line;
    EXPECT_EQ(textOf(findElement(tax->children, c.group), "CST"), c.cst) << line;
  }
}

TEST(NFeConversion, UnreadableTextGivesAPlainMessageWithItsLine) {
  const std::string base = fixture("nota_dois_itens.tx2");
  struct Case { const char* what; std::string text; std::vector<std::string> expected; };
  const Case cases[] = {
      // 0x81 has no character in Windows-1252 either.
      {"undefined byte", replaceLine(base, "xFant_C04=", "xFant_C04=FRIGO\x81X"),
       {"ilegível na linha 25", "0x81", "nem em UTF-8 nem em Windows-1252"}},
      {"control character", replaceLine(base, "xFant_C04=", "xFant_C04=FRIGO\x01X"),
       {"ilegível na linha 25", "caractere de controle 0x01"}},
  };
  for (const auto& c : cases) {
    const std::string msg = errorOf(c.text);
    for (const auto& part : c.expected)
      EXPECT_NE(msg.find(part), std::string::npos) << c.what << ": " << msg;
    EXPECT_EQ(msg.find("4294967295"), std::string::npos) << c.what << ": " << msg;
  }
}

// No fiscal document nor service answer has a DOCTYPE, and its entities would change what is
// read (an internal entity inside emit/xNome): refused whatever it declares.
TEST(FiscalXml, ADocumentWithADoctypeIsRefused) {
  const std::string corpo =
      "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe><emit><xNome>A&e;B</xNome>"
      "</emit></infNFe></NFe></nfeProc>";
  const std::string casos[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY e \"INJ\">]>" + corpo,
      "<!DOCTYPE nfeProc [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>" + corpo,
      "<!DOCTYPE nfeProc SYSTEM \"http://127.0.0.1:9/x.dtd\"><nfeProc/>",
  };
  for (const std::string& texto : casos) {
    try {
      parseXml(texto, "NF-e");
      ADD_FAILURE() << "read: " << texto;
    } catch (const FiscalError& e) {
      EXPECT_STREQ(e.what(), "NF-e: XML recusado: traz uma declaração DOCTYPE, que um documento fiscal não tem");
    }
  }
  // Without one, the text reads as written.
  auto doc = parseXml(
      "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><emit><xNome>A&amp;B</xNome></emit></nfeProc>", "NF-e");
  EXPECT_EQ(textOf(xmlDocGetRootElement(doc.get()), "xNome"), "A&B");
}
