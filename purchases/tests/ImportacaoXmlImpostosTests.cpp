// The readers of an item's tax groups over small documents of xml/impostos: what each group gives,
// values in their own places, and a document that reading leaves as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "purchases/U_ImportacaoXml.h"

namespace {

using compras::ImportacaoXml;
using xmlbinding::IXMLNodePtr;

// Binary mode keeps the bytes as stored, which the exact text searches further down rely on. A
// file that cannot be opened gives an empty string and no failure at this point.
std::string Arquivo(const std::string& nome) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/impostos/" + nome, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Works on its own copy, so the caller's text is unchanged, and replaces the first occurrence
// only. When the text is not there the test is marked failed and goes on with the XML as it was;
// without the guard, replace at npos would throw std::out_of_range.
std::string Troca(std::string xml, const std::string& de, const std::string& para) {
  const size_t p = xml.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) xml.replace(p, de.size(), para);
  return xml;
}

class ImportacaoXmlImpostos : public ::testing::Test {
public:
  // Nothing in these tests opens or fills this database, so the expected values rest on the XML
  // alone.
  db::Database base;

  // The kind has to match the document, "NFE" or "CTE", and the text is loaded before ExecutaWS.
  // The tests then reach the same document through the generic nodes or through DocXML and
  // DocXMLCTe.
  std::unique_ptr<ImportacaoXml> Novo(ImportacaoXml::Geracao g, const std::string& xml, const std::string& especie) {
    auto m = std::make_unique<ImportacaoXml>(g, base);
    m->CarregaXML(xml);
    m->ExecutaWS(especie);
    return m;
  }

  // The infNFe (or infCte) element, found through the generic nodes.
  static IXMLNodePtr Inf(ImportacaoXml& m, const char* raiz, const char* inf) {
    // The NFe or CTe element is looked up as a child of the document element, so the files need a
    // wrapper around it.
    IXMLNodePtr doc = m.XMLDocument1->Get_DocumentElement();
    return ImportacaoXml::FilhoExistente(ImportacaoXml::FilhoExistente(doc, raiz), inf);
  }
  static std::vector<IXMLNodePtr> Itens(ImportacaoXml& m) {
    std::vector<IXMLNodePtr> r;
    IXMLNodePtr inf = Inf(m, "NFe", "infNFe");
    // Starts at the first det and walks its siblings. Other elements of infNFe are siblings too,
    // hence the name check. The vector keeps document order, so the 1-based item n of the tables
    // below is at index n - 1; without any det it is empty.
    for (IXMLNodePtr n = ImportacaoXml::FilhoExistente(inf, "det"); n; n = n->NextSibling())
      if (n->Get_LocalName() == "det") r.push_back(n);
    return r;
  }
  static IXMLNodePtr Imposto(const IXMLNodePtr& det, const char* grupo) {
    return ImportacaoXml::FilhoExistente(ImportacaoXml::FilhoExistente(det, "imposto"), grupo);
  }

  // The ICMS values in the reader's order of outputs, "|" between them.
  static std::string Icms(ImportacaoXml& m) {
    // Nine values with eight bars. An empty value still keeps its place, so a value read into the
    // wrong field changes the text: "101|2.56||2.56|||||" is rate and value with no base between
    // them.
    return m.CstICMS + "|" + m.AliquotaICMS + "|" + m.BaseICMS + "|" + m.ValorICMS + "|" + m.AliquotaICMSST + "|" +
           m.BaseICMSST + "|" + m.ValorICMSST + "|" + m.AliquotaICMSReducao + "|" + m.AliquotaICMSReducaoST;
  }
};

// situation | rate | base | value | ST rate | ST base | ST value | reduction | ST reduction
TEST_F(ImportacaoXmlImpostos, IcmsOfAnItemGroupByGroup) {
  // The amounts of a row agree with each other, which helps when a case is changed. Item 2: 126.00
  // at 17 % is 21.42, less the item's own 17.00 gives the ST value 4.42. Item 3: 100.00 less 33.33
  // % is 66.67, and 12 % of that is 8.00. A CST has the origin digit in front ("120"), while a
  // CSOSN stands alone ("101").
  const struct {
    int item;
    const char* grupo;
    const char* v3;
    const char* v2;  // the NF-e 3.10 reader over the same group: no reduction values
  } casos[] = {
      {1, "ICMS00", "000|12.00|100.00|12.00|||||", "000|12.00|100.00|12.00|||||"},
      {2, "ICMS10 with ST and its reduction", "010|17.00|100.00|17.00|17.00|126.00|4.42||10.00",
       "010|17.00|100.00|17.00|17.00|126.00|4.42||"},
      {3, "ICMS20: origin 1, base reduction", "120|12.00|66.67|8.00||||33.33|", "120|12.00|66.67|8.00|||||"},
      {4, "ICMS30: only ST", "030||||17.00|140.00|23.80||5.00", "030||||17.00|140.00|23.80||"},
      {5, "ICMS40: the relieved ICMS is no ICMS of the item", "040||||||||", "040||||||||"},
      {6, "ICMS51: its base reduction is read", "051|12.00|80.00|9.60||||20.00|", "051|12.00|80.00|9.60|||||"},
      {7, "ICMS60: ST charged before, nothing to read", "060||||||||", "060||||||||"},
      {8, "ICMS70", "070|12.00|58.33|7.00|17.00|80.00|6.60|41.67|41.67", "070|12.00|58.33|7.00|17.00|80.00|6.60||"},
      {9, "ICMS90: its base reduction is read", "290|12.00|90.00|10.80|17.00|110.00|7.90|10.00|0.00",
       "290|12.00|90.00|10.80|17.00|110.00|7.90||"},
      {10, "ICMSSN101: the credit in the places of rate and value", "101|2.56||2.56|||||", "101|2.56||2.56|||||"},
      {11, "ICMSSN102: the CSOSN alone", "102||||||||", "102||||||||"},
      {12, "ICMSSN201: credit, ST not read", "201|1.25||1.25|||||", "201|1.25||1.25|||||"},
      {13, "ICMSSN202", "202||||||||", "202||||||||"},
      {14, "ICMSSN500: the retained ST in the ST base and value", "500|||||95.00|6.15||", "500|||||95.00|6.15||"},
      {15, "ICMSSN900", "900|7.00|100.00|7.00|17.00|130.00|15.10||2.00", "900|7.00|100.00|7.00|17.00|130.00|15.10||"},
      {16, "only ICMSST: nothing", "||||||||", "||||||||"},
      {17, "a group with an empty CST is absent", "||||||||", "||||||||"},
  };
  const std::string xml = Arquivo("nfe400.xml");
  // The same items as an NF-e 3.10 for the other screen's reader.
  std::string xml310 = xml;
  // The search text is 13 characters long and its replacement has the same length. Each pass
  // starts again from the beginning, and the loop ends because the new text no longer contains the
  // old one.
  for (size_t p; (p = xml310.find("versao=\"4.00\"")) != std::string::npos;) xml310.replace(p, 13, "versao=\"3.10\"");
  for (auto g : {ImportacaoXml::Geracao::V3, ImportacaoXml::Geracao::V2}) {
    const bool v3 = g == ImportacaoXml::Geracao::V3;
    // A new importer for each generation, so no value read by the 4.00 reader can reach the 3.10
    // expectations.
    auto m = Novo(g, v3 ? xml : xml310, "NFE");
    const std::vector<IXMLNodePtr> itens = Itens(*m);
    // Stops here when the file and the table differ in length, because the loop indexes the vector
    // by item number without a further check.
    ASSERT_EQ(itens.size(), std::size(casos));
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(v3 ? "4.00: " : "3.10: ") + c.grupo);
      // Values of the item before must not survive.
      m->CstICMS = m->AliquotaICMS = m->BaseICMS = m->ValorICMS = m->AliquotaICMSST = m->BaseICMSST = m->ValorICMSST =
          "antes";
      // Cleared rather than marked, because the 3.10 reader never writes these two: a marker would
      // stay in them and break the v2 texts, which end in two empty values.
      m->AliquotaICMSReducao = m->AliquotaICMSReducaoST = "";
      m->retornaICMSItem(Imposto(itens[c.item - 1], "ICMS"));
      EXPECT_EQ(Icms(*m), v3 ? c.v3 : c.v2);
    }
  }
}

TEST_F(ImportacaoXmlImpostos, TheNfe310ReaderLeavesTheReductionValuesAlone) {
  auto m = Novo(ImportacaoXml::Geracao::V2, Arquivo("nfe310.xml"), "NFE");
  const std::vector<IXMLNodePtr> itens = Itens(*m);
  ASSERT_EQ(itens.size(), 4u);
  // The marker has to come back unchanged after every item, so each expected text ends in "x|x",
  // even for item 1, an ICMS20 whose base 66.67 is a reduced one.
  m->AliquotaICMSReducao = m->AliquotaICMSReducaoST = "x";
  const char* esperado[] = {"020|12.00|66.67|8.00||||x|x", "030||||17.00|140.00|23.80|x|x",
                            "500|||||95.00|6.15|x|x", "090|12.00|90.00|10.80||||x|x"};
  for (size_t i = 0; i < itens.size(); ++i) {
    m->retornaICMSItem(Imposto(itens[i], "ICMS"));
    EXPECT_EQ(Icms(*m), esperado[i]) << "item " << i + 1;
  }
  // The layout 3.10 IPI group carries clEnq before its tax group: not read, the group still is.
  m->retornaIPIItem(Imposto(itens[0], "IPI"));
  EXPECT_EQ(m->CstIPI + "|" + m->AliquotaIPI + "|" + m->BaseIPI + "|" + m->ValorIPI, "50|10.00|100.00|10.00");
}

TEST_F(ImportacaoXmlImpostos, IpiPisAndCofinsOfAnItem) {
  auto m = Novo(ImportacaoXml::Geracao::V3, Arquivo("nfe400.xml"), "NFE");
  const std::vector<IXMLNodePtr> itens = Itens(*m);
  const struct {
    int item;
    const char* caso;
    const char* ipi;     // situation | rate | base | value
    const char* pis;
    const char* cofins;
  } casos[] = {
      {1, "IPINT; rate forms", "53|||", "01|1.65|100.00|1.65", "01|7.60|100.00|7.60"},
      {2, "IPITrib; not taxed", "50|5.00|100.00|5.00", "04|||", "04|||"},
      {3, "IPINT beside IPITrib wins; other forms (the per-unit one without rate and base)", "52|||",
       "99|0.65|100.00|0.65", "99|||3.00"},
      {4, "no IPI group; quantity forms give the value only", "|||", "03|||1.00", "03|||4.00"},
      {5, "no groups at all", "|||", "|||", "|||"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The marker makes the empty places meaningful: "|||" is reached only if the reader clears all
    // four values. That includes item 5, where the item has no such group at all.
    m->CstIPI = m->AliquotaIPI = m->BaseIPI = m->ValorIPI = "antes";
    m->CstPIS = m->AliquotaPIS = m->BasePIS = m->ValorPIS = "antes";
    m->CstCOFINS = m->AliquotaCOFINS = m->BaseCOFINS = m->ValorCOFINS = "antes";
    m->retornaIPIItem(Imposto(itens[c.item - 1], "IPI"));
    m->retornaPISItem(Imposto(itens[c.item - 1], "PIS"));
    m->retornaCOFINSItem(Imposto(itens[c.item - 1], "COFINS"));
    EXPECT_EQ(m->CstIPI + "|" + m->AliquotaIPI + "|" + m->BaseIPI + "|" + m->ValorIPI, c.ipi);
    EXPECT_EQ(m->CstPIS + "|" + m->AliquotaPIS + "|" + m->BasePIS + "|" + m->ValorPIS, c.pis);
    EXPECT_EQ(m->CstCOFINS + "|" + m->AliquotaCOFINS + "|" + m->BaseCOFINS + "|" + m->ValorCOFINS, c.cofins);
  }
}

// situation | rate | base | value | ST rate | ST base | ST value | reduction
TEST_F(ImportacaoXmlImpostos, IcmsOfACte) {
  // Has to match the text in cte300.xml character for character, or Troca does not find it. The
  // credit of 16.32 is 20 % of the 81.60 of ICMS and must not turn up in any output.
  const std::string icms90 =
      "<ICMS90><CST>90</CST><pRedBC>20.00</pRedBC><vBC>680.00</vBC><pICMS>12.00</pICMS><vICMS>81.60</vICMS>"
      "<vCred>16.32</vCred></ICMS90>";
  // A null group keeps the file's own ICMS90. ICMS45 gives the text "0" for rate, base and value,
  // while ICMS60 leaves them empty. ICMS20 carries a pRedBC of 10.00 as well, yet its reduction is
  // expected empty: of these cases only ICMS90 fills it.
  const struct {
    const char* caso;
    const char* grupo;  // what stands in the imp's ICMS
    const char* esperado;
  } casos[] = {
      {"ICMS90: the reduction is the reduction, the credit nowhere, no ST", nullptr,
       "90|12.00|680.00|81.60||||20.00"},
      {"ICMS45: zeros", "<ICMS45><CST>41</CST></ICMS45>", "41|0|0|0||||"},
      {"ICMS00", "<ICMS00><CST>00</CST><vBC>850.00</vBC><pICMS>12.00</pICMS><vICMS>102.00</vICMS></ICMS00>",
       "00|12.00|850.00|102.00||||"},
      {"ICMS20", "<ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>765.00</vBC><pICMS>12.00</pICMS>"
                 "<vICMS>91.80</vICMS></ICMS20>",
       "20|12.00|765.00|91.80||||"},
      {"ICMS60", "<ICMS60><CST>60</CST><vBCSTRet>850.00</vBCSTRet></ICMS60>", "60|||||||"},
      {"ICMSOutraUF is not read",
       "<ICMSOutraUF><CST>90</CST><vBCOutraUF>850.00</vBCOutraUF><pICMSOutraUF>12.00</pICMSOutraUF>"
       "</ICMSOutraUF>",
       "|||||||"},
      {"ICMSSN is not read", "<ICMSSN><CST>90</CST><indSN>1</indSN></ICMSSN>", "|||||||"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Read again for each case, so every replacement starts from the original ICMS90.
    std::string xml = Arquivo("cte300.xml");
    if (c.grupo) xml = Troca(xml, icms90, c.grupo);
    auto m = Novo(ImportacaoXml::Geracao::V3, xml, "CTE");
    m->AliquotaICMSST = m->BaseICMSST = m->ValorICMSST = m->AliquotaICMSReducao = "antes";
    // This reader takes the imp element and finds the ICMS below it, unlike retornaICMSItem, which
    // is handed the ICMS group itself.
    m->retornaICMSCTe(ImportacaoXml::FilhoExistente(Inf(*m, "CTe", "infCte"), "imp"));
    EXPECT_EQ(m->CstICMS + "|" + m->AliquotaICMS + "|" + m->BaseICMS + "|" + m->ValorICMS + "|" + m->AliquotaICMSST +
                  "|" + m->BaseICMSST + "|" + m->ValorICMSST + "|" + m->AliquotaICMSReducao,
              c.esperado);
  }
}

// Reading every group of every item, through the typed reader where the group is there and the
// generic nodes where it is not, adds nothing to the document.
TEST_F(ImportacaoXmlImpostos, ReadingLeavesTheDocumentAsItWas) {
  auto m = Novo(ImportacaoXml::Geracao::V3, Arquivo("nfe400.xml"), "NFE");
  // Taken after loading and binding but before the first typed accessor, so a node added by the
  // accessors or by the readers would show up in the comparison.
  const std::string antes = m->XMLDocument1->Get_XML();
  auto dets = m->DocXML->Get_NFe()->Get_InfNFe()->Get_Det();
  ASSERT_EQ(dets->Get_Count(), 17);
  for (int i = 0; i < dets->Get_Count(); ++i) {
    IXMLNodePtr det = dets->Get_Item(i);
    m->retornaICMSItem(Imposto(det, "ICMS"));
    m->retornaIPIItem(Imposto(det, "IPI"));
    m->retornaPISItem(Imposto(det, "PIS"));
    m->retornaCOFINSItem(Imposto(det, "COFINS"));
    m->retornaICMSCTe(ImportacaoXml::FilhoExistente(det, "imp"));  // a group no NF-e item has
  }
  // A null group is valid input. The call stands before the comparison so that it is covered by it
  // too.
  m->retornaICMSItem(nullptr);
  EXPECT_EQ(m->XMLDocument1->Get_XML(), antes);
  EXPECT_EQ(m->CstICMS, "");

  auto cte = Novo(ImportacaoXml::Geracao::V3, Arquivo("cte300.xml"), "CTE");
  const std::string cteAntes = cte->XMLDocument1->Get_XML();
  cte->retornaICMSCTe(cte->DocXMLCTe->Get_CTe()->Get_InfCte()->Get_Imp());
  // Shows that the typed path really read the group, so the unchanged document below is not the
  // result of a reader that did nothing.
  EXPECT_EQ(cte->CstICMS, "90");
  EXPECT_EQ(cte->XMLDocument1->Get_XML(), cteAntes);
}

}  // namespace
