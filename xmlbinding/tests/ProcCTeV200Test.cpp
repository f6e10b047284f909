// The CT-e 2.00 reader over a processed normal CT-e 2.00, a CT-e 3.00 file
// (later layouts bind through the same reader), the alternatives document,
// and small documents for the edge cases.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "xmlbinding/procCTe_v200.h"
#include "xmlbinding/tests/TestText.h"

namespace {

using namespace xmlbinding_tests;

using namespace procCTe_v200;
using xmlbinding::EIntfCastError;
using xmlbinding::EListError;
using xmlbinding::IXMLDocumentPtr;
using xmlbinding::LoadXMLData;
using xmlbinding::Supports;

const std::string kNs = "http://www.portalfiscal.inf.br/cte";

std::string Proc(const std::string& infCteBody) {
  return "<cteProc xmlns=\"" + kNs + "\" versao=\"2.00\"><CTe><infCte versao=\"2.00\" Id=\"CTe1\">" + infCteBody +
         "</infCte></CTe></cteProc>";
}

IXMLInfCtePtr InfCteOf(const std::string& text) { return GetcteProc(LoadXMLData(text))->Get_CTe()->Get_InfCte(); }

class NormalCte200 : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = LoadXMLData(Fixture("procCTe_v200.xml"));
    proc = GetcteProc(doc);
    inf = proc->Get_CTe()->Get_InfCte();
  }
  IXMLDocumentPtr doc;
  IXMLCteProcPtr proc;
  IXMLInfCtePtr inf;
};

// What the importer, the freight documents and the purchase invoices read.
TEST_F(NormalCte200, ValuesTheCallersRead) {
  auto ide = inf->Get_Ide();
  EXPECT_EQ(J({proc->Get_Versao(), inf->Get_Versao(), inf->Get_Id()}),
            "2.00|2.00|CTe35130312345678000195570010000045671123456780");
  EXPECT_EQ(J({ide->Get_CFOP(), ide->Get_NCT(), ide->Get_Serie(), ide->Get_DhEmi(), ide->Get_CMunIni(),
               ide->Get_UFIni(), ide->Get_CMunFim(), ide->Get_UFFim()}),
            "5353|4567|1|2013-03-20T08:15:00|3509502|SP|3106200|MG");
  EXPECT_EQ(J({inf->Get_Emit()->Get_CNPJ(), inf->Get_Dest()->Get_CNPJ(), inf->Get_VPrest()->Get_VTPrest(),
               inf->Get_VPrest()->Get_Comp()->Get_Item(0)->Get_VComp(), inf->Get_Imp()->Get_ICMS()->Get_ICMS00()->Get_CST()}),
            "12345678000195|11222333000144|1500.00|1200.00|00");
  auto infDoc = inf->Get_InfCTeNorm()->Get_InfDoc();
  EXPECT_EQ(infDoc->Get_InfNFe()->Get_Item(0)->Get_Chave(), "35130398765432000110550010000123451000123456");
  // Below infDoc callers also find children by name; a find creates nothing.
  EXPECT_FALSE(infDoc->Get_ChildNodes()->FindNode("infCTe"));
  EXPECT_EQ(infDoc->Get_ChildNodes()->FindNode("infNF")->Get_ChildNodes()->FindNode("nDoc")->Get_Text(), "998877");
}

TEST_F(NormalCte200, SenderPickUpPlaceAndAuthorisedDownloader) {
  auto rem = inf->Get_Rem();
  EXPECT_EQ(J({rem->Get_CNPJ(), rem->Get_IE(), rem->Get_XNome(), rem->Get_XFant(), rem->Get_Fone(), rem->Get_Email(),
               rem->Get_EnderReme()->Get_XLgr()}),
            "98765432000110|555666777888|FRIGORIFICO REMETENTE SA|REMETENTE|1933330000|"
            "expedicao@remetente.example|AVENIDA DO FRIGORIFICO");
  auto lc = rem->Get_LocColeta();
  EXPECT_EQ(J({lc->Get_CNPJ(), lc->Get_XNome(), lc->Get_XLgr(), lc->Get_Nro(), lc->Get_XCpl(), lc->Get_XBairro(),
               lc->Get_CMun(), lc->Get_XMun(), lc->Get_UF()}),
            "98765432000291|FRIGORIFICO REMETENTE FILIAL|ESTRADA VELHA|S/N|KM 3|RURAL|3552403|SUMARE|SP");
  // Both places share one class.
  IXMLTEndReEntPtr locEnt = inf->Get_Dest()->Get_LocEnt();
  EXPECT_EQ(locEnt->Get_CPF(), "98765432100");
  // Only the first autXML is typed; a write changes that one only.
  auto aut = inf->Get_AutXML();
  EXPECT_EQ(aut->Get_CNPJ(), "77666555000144");
  aut->Set_CNPJ("1");
  auto second = inf->Get_ChildNodes()->Get(inf->Get_ChildNodes()->Get_Count() - 2);
  EXPECT_EQ(second->Get_ChildNodes()->FindNode("CPF")->Get_Text(), "12312312387");
  EXPECT_FALSE(second->Get_ChildNodes()->FindNode("CNPJ"));
}

TEST_F(NormalCte200, CarriedDocumentsWithTheirUnits) {
  auto infDoc = inf->Get_InfCTeNorm()->Get_InfDoc();
  ASSERT_EQ(infDoc->Get_InfNF()->Get_Count(), 1);
  ASSERT_EQ(infDoc->Get_InfNFe()->Get_Count(), 2);
  ASSERT_EQ(infDoc->Get_InfOutros()->Get_Count(), 1);
  auto nf = infDoc->Get_InfNF()->Get_Item(0);
  EXPECT_EQ(J({nf->Get_NRoma(), nf->Get_NPed(), nf->Get_Mod(), nf->Get_Serie(), nf->Get_NDoc(), nf->Get_DEmi(),
               nf->Get_VBC(), nf->Get_VICMS(), nf->Get_VBCST(), nf->Get_VST(), nf->Get_VProd(), nf->Get_VNF(),
               nf->Get_NCFOP(), nf->Get_NPeso(), nf->Get_PIN(), nf->Get_DPrev()}),
            "R-10|P-20|01|3|998877|2013-03-19|1000.00|120.00|0.00|0.00|1000.00|1000.00|5101|250.500|123456789|"
            "2013-03-22");

  // A transport unit holds its seals and its cargo units; the document's own
  // cargo-unit list counts only the document's direct children.
  ASSERT_EQ(nf->Get_InfUnidTransp()->Get_Count(), 1);
  ASSERT_EQ(nf->Get_InfUnidCarga()->Get_Count(), 1);
  auto tu = nf->Get_InfUnidTransp()->Get_Item(0);
  ASSERT_EQ(tu->Get_LacUnidTransp()->Get_Count(), 2);
  ASSERT_EQ(tu->Get_InfUnidCarga()->Get_Count(), 2);
  EXPECT_EQ(J({tu->Get_TpUnidTransp(), tu->Get_IdUnidTransp(), tu->Get_LacUnidTransp()->Get_Item(1)->Get_NLacre(),
               tu->Get_QtdRat()}),
            "1|ABC1234|LT-2|1.00");
  auto inner = tu->Get_InfUnidCarga()->Get_Item(0);
  EXPECT_EQ(J({inner->Get_TpUnidCarga(), inner->Get_IdUnidCarga(), inner->Get_LacUnidCarga()->Get_Item(0)->Get_NLacre(),
               inner->Get_QtdRat(), tu->Get_InfUnidCarga()->Get_Item(1)->Get_IdUnidCarga()}),
            "1|CONT-IN-1|LC-IN-1|0.50|CONT-IN-2");
  auto own = nf->Get_InfUnidCarga()->Get_Item(0);
  EXPECT_EQ(J({own->Get_TpUnidCarga(), own->Get_IdUnidCarga(), own->Get_LacUnidCarga()->Get_Item(0)->Get_NLacre(),
               own->Get_QtdRat()}),
            "4|PALETE-9|LC-OWN-1|0.25");
  // Seals of the two unit kinds are different classes.
  auto transportSeal = tu->Get_LacUnidTransp()->Get_Item(0);
  EXPECT_FALSE(Supports<IXMLLacUnidCarga>(transportSeal));
  EXPECT_FALSE(Supports<IXMLLacUnidTransp>(inner->Get_LacUnidCarga()->Get_Item(0)));

  auto nfe = infDoc->Get_InfNFe()->Get_Item(0);
  EXPECT_EQ(J({nfe->Get_Chave(), nfe->Get_PIN(), nfe->Get_DPrev(), nfe->Get_InfUnidTransp()->Get_Item(0)->Get_IdUnidTransp(),
               std::to_string(nfe->Get_InfUnidCarga()->Get_Count()),
               std::to_string(infDoc->Get_InfNFe()->Get_Item(1)->Get_InfUnidTransp()->Get_Count())}),
            "35130398765432000110550010000123451000123456|987654321|2013-03-23|REB-9876|0|0");
  auto o = infDoc->Get_InfOutros()->Get_Item(0);
  EXPECT_EQ(J({o->Get_TpDoc(), o->Get_DescOutros(), o->Get_NDoc(), o->Get_DEmi(), o->Get_VDocFisc(), o->Get_DPrev(),
               o->Get_InfUnidCarga()->Get_Item(0)->Get_IdUnidCarga()}),
            "99|DECLARACAO DE CONTEUDO|DC-5|2013-03-18|55.00|2013-03-24|CAIXA-77");

  // Add on a unit list of one document lands under that document's element.
  nfe->Get_InfUnidCarga()->Add()->Set_IdUnidCarga("NEW");
  EXPECT_EQ(nfe->Get_InfUnidCarga()->Get_Count(), 1);
  EXPECT_EQ(nf->Get_InfUnidCarga()->Get_Count(), 1);
  EXPECT_EQ(ChildNames(nfe), "chave PIN dPrev infUnidTransp infUnidCarga");
}

TEST_F(NormalCte200, OtherGroupsOfTheNormalCte) {
  auto n = inf->Get_InfCTeNorm();
  EXPECT_EQ(J({n->Get_InfCarga()->Get_VCarga(), n->Get_InfCarga()->Get_InfQ()->Get_Item(0)->Get_QCarga(),
               n->Get_DocAnt()->Get_EmiDocAnt(0)->Get_IdDocAnt()->Get_Item(0)->Get_IdDocAntEle()->Get_Item(0)->Get_Chave(),
               n->Get_Seg()->Get_Item(0)->Get_NApol(), n->Get_InfModal()->Get_VersaoModal(),
               n->Get_Peri()->Get_Item(0)->Get_NONU(), n->Get_VeicNovos()->Get_Item(0)->Get_Chassi(),
               n->Get_Cobr()->Get_Fat()->Get_VLiq(), n->Get_Cobr()->Get_Dup()->Get_Item(0)->Get_DVenc(),
               n->Get_InfCteSub()->Get_ChCte(), n->Get_InfCteSub()->Get_TomaICMS()->Get_RefNF()->Get_Valor()}),
            "2055.00|250.5000|41120344555666000177570010000011111000011118|APOL-1234|2.00|1203|9BWZZZ377VT004251|"
            "1500.00|2013-04-20|35120212345678000195570010000044441123456785|1500.00");
  auto prot = proc->Get_ProtCTe();
  EXPECT_EQ(J({prot->Get_Versao(), prot->Get_InfProt()->Get_ChCTe(), prot->Get_InfProt()->Get_CStat(),
               prot->Get_InfProt()->Get_NProt()}),
            "2.00|35130312345678000195570010000045671123456780|100|135120000045678");
}

// A CT-e 3.00 file through the 2.00 reader: the shared elements read, the
// 2.00 names the file lacks read empty, the 3.00-only ones stay generic.
TEST(ProcCTeV200, ReadsALaterLayout) {
  auto doc = LoadXMLData(Fixture("procCTe_v300.xml"));
  auto proc = GetcteProc(doc);
  auto inf = proc->Get_CTe()->Get_InfCte();
  auto ide = inf->Get_Ide();
  EXPECT_EQ(J({proc->Get_Versao(), inf->Get_Versao(), ide->Get_NCT(), ide->Get_DhEmi(), inf->Get_VPrest()->Get_VTPrest(),
               inf->Get_VPrest()->Get_Comp()->Get_Item(1)->Get_VComp(), inf->Get_Imp()->Get_ICMS()->Get_ICMS00()->Get_CST(),
               inf->Get_InfCTeNorm()->Get_InfDoc()->Get_InfNFe()->Get_Item(0)->Get_Chave()}),
            "3.00|3.00|7890|2019-08-05T14:20:00-03:00|2345.67|345.67|00|35190898765432000110550010000456781000456789");
  EXPECT_EQ(J({inf->Get_Dest()->Get_CNPJ(), inf->Get_Dest()->Get_CPF()}), "|98765432100");
  // 3.00 names the taker toma3: toma03 reads empty and is appended.
  EXPECT_EQ(ide->Get_Toma03()->Get_Toma(), "");
  EXPECT_EQ(ide->Get_ChildNodes()->FindNode("toma3")->Get_ChildNodes()->FindNode("toma")->Get_Text(), "0");
  EXPECT_EQ(ide->Get_ChildNodes()->Last()->Get_NodeName(), "toma03");
  EXPECT_EQ(ide->Get_ForPag(), "");
  EXPECT_EQ(proc->Get_ProtCTe()->Get_InfProt()->Get_NProt(), "135190000078901");
  // An element only the later layout has is never a typed member.
  EXPECT_EQ(inf->Get_InfCTeNorm()->Get_InfCarga()->Get_ChildNodes()->FindNode("vCargaAverb")->Get_Text(), "15000.00");
}

// ---- alternatives ---------------------------------------------------------------

TEST(ProcCTeV200, ReadingAnAbsentIcmsGroupAppendsItAfterThePresentOne) {
  auto doc = LoadXMLData(Proc("<imp><ICMS><ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>900.00</vBC>"
                              "</ICMS20></ICMS></imp>"));
  auto icms = GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_Imp()->Get_ICMS();
  // The importer's test in schema order.
  std::string cst;
  for (auto read : {+[](const IXMLTImpPtr& i) { return i->Get_ICMS00()->Get_CST(); },
                    +[](const IXMLTImpPtr& i) { return i->Get_ICMS20()->Get_CST(); },
                    +[](const IXMLTImpPtr& i) { return i->Get_ICMS45()->Get_CST(); }}) {
    cst = read(icms);
    if (!cst.empty()) break;
  }
  EXPECT_EQ(cst, "20");
  EXPECT_EQ(icms->Get_XML(),
            "<ICMS><ICMS20><CST>20</CST><pRedBC>10.00</pRedBC><vBC>900.00</vBC></ICMS20>"
            "<ICMS00><CST></CST></ICMS00></ICMS>");
  EXPECT_EQ(icms->Get_ICMS20()->Get_VBC(), "900.00");
  // A caller that must know which group is present looks before reading.
  auto fresh = InfCteOf(Proc("<imp><ICMS><ICMS60><CST>60</CST></ICMS60></ICMS></imp>"))->Get_Imp()->Get_ICMS();
  EXPECT_FALSE(fresh->Get_ChildNodes()->FindNode("ICMS00"));
  EXPECT_TRUE(fresh->Get_ChildNodes()->FindNode("ICMS60"));
  EXPECT_EQ(ChildNames(fresh), "ICMS60");
}

TEST(ProcCTeV200, AlternativesDocumentReadsEveryAlternative) {
  auto proc = GetcteProc(LoadXMLData(Fixture("procCTe_v200_alternatives.xml")));
  auto inf = proc->Get_CTe()->Get_InfCte();
  auto icms = inf->Get_Imp()->Get_ICMS();
  EXPECT_EQ(J({inf->Get_Ide()->Get_Toma03()->Get_Toma(), inf->Get_Rem()->Get_LocColeta()->Get_CPF(),
               icms->Get_ICMS60()->Get_VICMSSTRet(), icms->Get_ICMS60()->Get_PICMSSTRet(),
               icms->Get_ICMSOutraUF()->Get_VBCOutraUF(), icms->Get_ICMSSN()->Get_IndSN()}),
            "0|33344455566|96.00|12.00|990.00|1");
  auto sub = inf->Get_InfCTeNorm()->Get_InfCteSub();
  EXPECT_EQ(J({sub->Get_TomaICMS()->Get_RefNFe(), sub->Get_TomaICMS()->Get_RefNF()->Get_CPF(),
               sub->Get_TomaNaoICMS()->Get_RefCteAnu()}),
            "35120311111111000111550010000000011000000012|99988877766|35120311111111000111570010000000031000000034");
  EXPECT_EQ(J({inf->Get_InfCteComp()->Get_Chave(), inf->Get_InfCteAnu()->Get_ChCte(), inf->Get_InfCteAnu()->Get_DEmi()}),
            "35130312345678000195570010000040001123456781|35120312345678000195570010000039991123456782|2012-03-25");
  auto tu = inf->Get_InfCTeNorm()->Get_InfDoc()->Get_InfOutros()->Get_Item(0)->Get_InfUnidTransp()->Get_Item(0);
  EXPECT_EQ(J({tu->Get_TpUnidTransp(), tu->Get_IdUnidTransp()}), "3|TRANSP-OUT");
  auto ref = proc->Get_CTe()->Get_Signature()->Get_SignedInfo()->Get_Reference();
  EXPECT_EQ(J({ref->Get_URI(), ref->Get_Transforms()->Get_Transform(0)->Get_XPath(1)}), "#CTe-ALT|/b");
}

// ---- edge cases over small documents --------------------------------------------

TEST(ProcCTeV200, ListReadsCreateNothingAndAddAppendsLast) {
  auto doc = LoadXMLData(Proc("<infCTeNorm><infCarga/><cobr><dup><nDup>1</nDup></dup><dup><nDup>2</nDup></dup>"
                              "</cobr><infCteSub><chCte>K</chCte></infCteSub></infCTeNorm>"));
  auto norm = GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_InfCTeNorm();
  const std::string before = doc->Get_XML();
  EXPECT_EQ(norm->Get_Peri()->Get_Count(), 0);
  EXPECT_EQ(norm->Get_Seg()->Get_Count(), 0);
  EXPECT_EQ(norm->Get_Cobr()->Get_Dup()->Get_Count(), 2);
  EXPECT_EQ(doc->Get_XML(), before);
  // Add puts the new element last, not at its schema place.
  norm->Get_Peri()->Add()->Set_NONU("1203");
  EXPECT_EQ(ChildNames(norm), "infCarga cobr infCteSub peri");
  EXPECT_EQ(norm->Get_Peri()->Get_Count(), 1);
  // An absent fat is appended after the instalments; they keep their count.
  auto cobr = norm->Get_Cobr();
  EXPECT_EQ(cobr->Get_Fat()->Get_NFat(), "");
  EXPECT_EQ(ChildNames(cobr), "dup dup fat");
  EXPECT_EQ(cobr->Get_Dup()->Get_Count(), 2);
  EXPECT_EQ(cobr->Get_Dup()->Get_Item(1)->Get_NDup(), "2");
  EXPECT_THROW(cobr->Get_Dup()->Get_Item(2), EListError);
  // A docAnt read where there is none is a complete list on its own.
  auto docAnt = norm->Get_DocAnt();
  EXPECT_EQ(docAnt->Get_Count(), 0);
  docAnt->Add()->Set_CNPJ("1");
  EXPECT_EQ(docAnt->Get_EmiDocAnt(0)->Get_CNPJ(), "1");
}

TEST(ProcCTeV200, CaseCountsAndAttributesAreNotElements) {
  auto doc = LoadXMLData("<cteProc xmlns=\"" + kNs + "\" versao=\"2.00\"><CTe><infCte><infCteAnu><chCTe>A</chCTe>"
                         "</infCteAnu><infCTENorm/></infCte></CTe><protCTe versao=\"2.00\"><versao>child</versao>"
                         "<infProt><chCte>B</chCte></infProt></protCTe></cteProc>");
  auto proc = GetcteProc(doc);
  auto inf = proc->Get_CTe()->Get_InfCte();
  EXPECT_EQ(inf->Get_InfCteAnu()->Get_ChCte(), "");
  EXPECT_EQ(proc->Get_ProtCTe()->Get_InfProt()->Get_ChCTe(), "");
  EXPECT_EQ(proc->Get_ProtCTe()->Get_Versao(), "2.00");
  EXPECT_EQ(proc->Get_ProtCTe()->Get_InfProt()->Get_Id(), "");
  EXPECT_TRUE(proc->Get_ProtCTe()->Get_InfProt()->HasAttribute("Id"));  // left empty by the read
  inf->Get_InfCTeNorm();
  EXPECT_EQ(ChildNames(inf), "infCteAnu infCTENorm infCTeNorm");
  inf->Set_Id("");
  EXPECT_TRUE(inf->HasAttribute("Id"));
}

TEST(ProcCTeV200, WhiteSpaceIsKeptAndRebindingGivesNewNodes) {
  auto doc = LoadXMLData(Proc("<ide><xJust>  two\n lines </xJust></ide>"));
  auto first = GetcteProc(doc);
  auto ide = first->Get_CTe()->Get_InfCte()->Get_Ide();
  EXPECT_EQ(ide->Get_XJust(), "  two\n lines ");
  auto again = GetcteProc(doc);
  EXPECT_NE(static_cast<xmlbinding::IXMLNode*>(again.get()), static_cast<xmlbinding::IXMLNode*>(first.get()));
  EXPECT_EQ(again->Get_CTe()->Get_InfCte()->Get_Ide()->Get_XJust(), "  two\n lines ");
  EXPECT_EQ(ide->Get_XJust(), "  two\n lines ");  // held nodes stay usable
  // An inactive document with no text gets its root; an empty text handed
  // over is a file that holds no document.
  auto blank = xmlbinding::NewXMLDocument();
  blank->Set_XML("");
  EXPECT_THROW(GetcteProc(blank), xmlbinding::EDOMParseError);
  auto empty = xmlbinding::NewXMLDocument();
  empty->Set_Active(false);
  auto root = GetcteProc(empty);
  EXPECT_EQ(J({root->Get_NamespaceURI(), root->Get_CTe()->Get_InfCte()->Get_Ide()->Get_NCT()}), kNs + "|");
  EXPECT_THROW(GetcteProc(LoadXMLData("<cteProc><CTe/></cteProc>")), EIntfCastError);
}

}  // namespace
