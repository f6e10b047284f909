// The NF-e 3.10 reader over a schema-valid processed invoice (read with
// creation on access switched off, so a member bound to a wrong tag fails
// instead of reading empty), its member order against leiauteNFe_v3.10.xsd,
// and the behaviour of absent members with creation on access.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

#include "SampleCheck.h"
#include "SchemaCheck.h"
#include "xmlbinding/procNFe_v310.h"
#include "xmlbinding/tests/TestText.h"

namespace {

using namespace xmlbinding_tests;

using namespace procNFe_v310;
using xmlbinding::LoadXMLData;

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";

std::string J(std::initializer_list<std::string> parts) {
  std::string r;
  for (auto& p : parts) r += (r.empty() && &p == parts.begin() ? "" : "|") + p;
  return r;
}

// The value the fixture's generated items give a member of an ICMS group:
// see the items after the fifth in procNFe_v310_full.xml.
std::string GroupValue(const std::string& code, int group, int k, const std::string& member) {
  if (member == "orig") return "0";
  if (member == "CST" || member == "CSOSN") return code;
  if (member == "modBC") return "3";
  if (member == "modBCST") return "4";
  if (member == "motDesICMS") return "9";
  if (member == "UFST") return "SP";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d.%02d", k, group);
  return buf;
}
std::string Expected(const std::string& code, int group, std::initializer_list<const char*> members) {
  std::string r;
  int k = 0;
  for (auto m : members) r += (k ? "|" : "") + GroupValue(code, group, k + 1, m), ++k;
  return r;
}

// The next element after a node: the document keeps the whitespace between
// elements as text nodes.
xmlbinding::IXMLNodePtr NextElement(xmlbinding::IXMLNodePtr n) {
  for (n = n->NextSibling(); n && n->Get_NodeType() != xmlbinding::ntElement; n = n->NextSibling()) {
  }
  return n;
}

std::string InfNFe(const std::string& body) {
  return "<nfeProc xmlns=\"" + kNs + "\" versao=\"3.10\"><NFe><infNFe versao=\"3.10\" Id=\"NFe1\">" + body +
         "</infNFe></NFe></nfeProc>";
}

class Full310 : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = LoadXMLData(Fixture("procNFe_v310_full.xml"));
    doc->Set_Options(doc->Get_Options() & ~xmlbinding::doNodeAutoCreate);
    proc = GetnfeProc(doc);
    inf = proc->Get_NFe()->Get_InfNFe();
  }
  IXMLDetPtr Item(int i) { return inf->Get_Det()->Get_Item(i); }
  xmlbinding::IXMLDocumentPtr doc;
  IXMLTNfeProcPtr proc;
  IXMLInfNFePtr inf;
};

TEST_F(Full310, FixtureIsSchemaValid) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint not installed";
  std::string cmd = "cd '" TALVO_REFERENCE_DIR "/nfe-xsd/PL_009_V4' && xmllint --noout --schema procNFe_v3.10.xsd '" +
                    std::string(XMLBINDING_FIXTURES) + "/procNFe_v310_full.xml' >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(Full310, EnvelopeIdentificationAndReferences) {
  EXPECT_EQ(proc->Get_Versao(), "3.10");
  EXPECT_EQ(inf->Get_Versao(), "3.10");
  EXPECT_EQ(inf->Get_Id(), "NFe35150112345678000195550010000045671987654321");
  auto i = inf->Get_Ide();
  EXPECT_EQ(J({i->Get_CUF(), i->Get_CNF(), i->Get_NatOp(), i->Get_IndPag(), i->Get_Mod(), i->Get_Serie(),
               i->Get_NNF(), i->Get_DhEmi(), i->Get_DhSaiEnt(), i->Get_TpNF(), i->Get_IdDest(), i->Get_CMunFG()}),
            "35|98765432|COMPRA PARA COMERCIALIZACAO|1|55|1|4567|2015-01-20T09:15:00-02:00|"
            "2015-01-20T10:00:00-02:00|1|2|3550308");
  EXPECT_EQ(J({i->Get_TpImp(), i->Get_TpEmis(), i->Get_CDV(), i->Get_TpAmb(), i->Get_FinNFe(), i->Get_IndFinal(),
               i->Get_IndPres(), i->Get_ProcEmi(), i->Get_VerProc(), i->Get_DhCont(), i->Get_XJust()}),
            "1|6|1|2|1|0|9|0|EMISSOR 3.1|2015-01-20T08:00:00-02:00|Falha de comunicacao com a SEFAZ autorizadora");

  auto refs = i->Get_NFref();
  ASSERT_EQ(refs->Get_Count(), 5);
  EXPECT_EQ(refs, i->Get_NFref());  // one list object per node
  EXPECT_EQ(refs->Get_Item(0)->Get_RefNFe(), "35141112345678000195550010000011111000000017");
  auto nf = refs->Get_Item(1)->Get_RefNF();
  EXPECT_EQ(J({nf->Get_CUF(), nf->Get_AAMM(), nf->Get_CNPJ(), nf->Get_Mod(), nf->Get_Serie(), nf->Get_NNF()}),
            "35|1412|12345678000195|01|2|321");
  auto nfp = refs->Get_Item(2)->Get_RefNFP();
  EXPECT_EQ(J({nfp->Get_CUF(), nfp->Get_AAMM(), nfp->Get_CPF(), nfp->Get_IE(), nfp->Get_Mod(), nfp->Get_Serie(),
               nfp->Get_NNF()}),
            "41|1411|12345678909|ISENTO|04|0|77");
  EXPECT_EQ(refs->Get_Item(3)->Get_RefCTe(), "35141112345678000195570010000022221000000027");
  auto ecf = refs->Get_Item(4)->Get_RefECF();
  EXPECT_EQ(J({ecf->Get_Mod(), ecf->Get_NECF(), ecf->Get_NCOO()}), "2D|12|345678");
  EXPECT_THROW(refs->Get_Item(5), xmlbinding::EListError);
}

TEST_F(Full310, PartiesAddressesAndPlaces) {
  auto e = inf->Get_Emit();
  EXPECT_EQ(J({e->Get_CNPJ(), e->Get_XNome(), e->Get_XFant(), e->Get_IE(), e->Get_IEST(), e->Get_IM(),
               e->Get_CNAE(), e->Get_CRT()}),
            "12345678000195|FRIGORIFICO EXEMPLO LTDA|FRIGOEX|111222333444|555666777888|98765|1011201|3");
  auto ee = e->Get_EnderEmit();
  EXPECT_EQ(J({ee->Get_XLgr(), ee->Get_Nro(), ee->Get_XCpl(), ee->Get_XBairro(), ee->Get_CMun(), ee->Get_XMun(),
               ee->Get_UF(), ee->Get_CEP(), ee->Get_CPais(), ee->Get_XPais(), ee->Get_Fone()}),
            "RUA DAS INDUSTRIAS|100|GALPAO 2|DISTRITO INDUSTRIAL|3550308|SAO PAULO|SP|01001000|1058|BRASIL|1133334444");
  EXPECT_EQ(xmlbinding::Supports<IXMLTEndereco>(ee), nullptr);

  auto a = inf->Get_Avulsa();
  EXPECT_EQ(J({a->Get_CNPJ(), a->Get_XOrgao(), a->Get_Matr(), a->Get_XAgente(), a->Get_Fone(), a->Get_UF(),
               a->Get_NDAR(), a->Get_DEmi(), a->Get_VDAR(), a->Get_RepEmi(), a->Get_DPag()}),
            "00394460005887|POSTO FISCAL CENTRAL|AG-123|FULANO DE TAL|1130001000|SP|DAR-9|2015-01-19|12.34|"
            "SEFAZ-SP|2015-01-19");

  auto d = inf->Get_Dest();
  EXPECT_EQ(J({d->Get_CNPJ(), d->Get_XNome(), d->Get_IndIEDest(), d->Get_IE(), d->Get_ISUF(), d->Get_IM(),
               d->Get_Email()}),
            "98765432000110|ACOUGUE DESTINO LTDA|1|9012345678|123456789|4321|compras@destino.example.com");
  auto ed = d->Get_EnderDest();
  EXPECT_EQ(J({ed->Get_XLgr(), ed->Get_Nro(), ed->Get_XCpl(), ed->Get_XBairro(), ed->Get_CMun(), ed->Get_XMun(),
               ed->Get_UF(), ed->Get_CEP(), ed->Get_CPais(), ed->Get_XPais(), ed->Get_Fone()}),
            "AVENIDA BRASIL|2000|LOJA 3|CENTRO|4106902|CURITIBA|PR|80010000|1058|BRASIL|4132221111");

  auto r = inf->Get_Retirada();
  auto en = inf->Get_Entrega();
  EXPECT_NE(r, en);
  EXPECT_EQ(J({r->Get_CNPJ(), r->Get_XLgr(), r->Get_Nro(), r->Get_XCpl(), r->Get_XBairro(), r->Get_CMun(),
               r->Get_XMun(), r->Get_UF()}),
            "12345678000276|RODOVIA SP 100|KM 5|PATIO|ZONA RURAL|3509502|CAMPINAS|SP");
  EXPECT_EQ(J({en->Get_CPF(), en->Get_XLgr(), en->Get_Nro(), en->Get_XCpl(), en->Get_XBairro(), en->Get_CMun(),
               en->Get_XMun(), en->Get_UF()}),
            "12345678909|RUA DA ENTREGA|5|FUNDOS|VILA NOVA|4106902|CURITIBA|PR");
  en->Set_XLgr("RUA NOVA");
  EXPECT_EQ(r->Get_XLgr(), "RODOVIA SP 100");

  // Only the first of the two authorised readers is a member.
  EXPECT_EQ(inf->Get_AutXML()->Get_CNPJ(), "11222333000181");
  auto second = NextElement(inf->Get_AutXML());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Get_NodeName(), "autXML");
  EXPECT_EQ(second->Get_ChildNodes()->FindNode("CPF")->Get_Text(), "98765432100");
}

TEST_F(Full310, ItemProductDetailsAndTaxes) {
  ASSERT_EQ(inf->Get_Det()->Get_Count(), 18);
  auto d = Item(0);
  EXPECT_EQ(d->Get_NItem(), "1");
  EXPECT_EQ(d->Get_InfAdProd(), "LOTE 2015/01 - ABATE 18/01");
  auto p = d->Get_Prod();
  EXPECT_EQ(J({p->Get_CProd(), p->Get_CEAN(), p->Get_XProd(), p->Get_NCM(), p->Get_EXTIPI(), p->Get_CFOP(),
               p->Get_UCom(), p->Get_QCom(), p->Get_VUnCom(), p->Get_VProd(), p->Get_CEANTrib(), p->Get_UTrib(),
               p->Get_QTrib(), p->Get_VUnTrib(), p->Get_VFrete(), p->Get_VSeg(), p->Get_VDesc(), p->Get_VOutro(),
               p->Get_IndTot(), p->Get_XPed(), p->Get_NItemPed(), p->Get_NFCI()}),
            "BOV-001|7891234567895|CARNE BOVINA RESFRIADA|02013000|01|6101|KG|1250.5000|18.9000000000|23634.45|"
            "7891234567895|KG|1250.5000|18.9000000000|150.00|10.00|34.45|5.00|1|PED-555|000010|"
            "12345678-ABCD-1234-ABCD-1234567890AB");
  auto nve = p->Get_NVE();
  ASSERT_EQ(nve->Get_Count(), 2);
  EXPECT_EQ(nve->Get_Item(0) + nve->Get_Item(1), "AA0001AB0002");
  // First DI and, in it, the first addition only.
  auto di = p->Get_DI();
  EXPECT_EQ(J({di->Get_NDI(), di->Get_DDI(), di->Get_XLocDesemb(), di->Get_UFDesemb(), di->Get_DDesemb(),
               di->Get_TpViaTransp(), di->Get_VAFRMM(), di->Get_TpIntermedio(), di->Get_CNPJ(), di->Get_UFTerceiro(),
               di->Get_CExportador()}),
            "1512345678|2015-01-05|PORTO DE SANTOS|SP|2015-01-07|1|99.90|2|44555666000177|RJ|EXP-77");
  auto adi = di->Get_Adi();
  EXPECT_EQ(J({adi->Get_NAdicao(), adi->Get_NSeqAdic(), adi->Get_CFabricante(), adi->Get_VDescDI(), adi->Get_NDraw()}),
            "1|1|FAB-1|1.50|20150000001");
  auto dex = p->Get_DetExport();
  ASSERT_EQ(dex->Get_Count(), 2);
  auto ind = dex->Get_Item(0)->Get_ExportInd();
  EXPECT_EQ(J({dex->Get_Item(0)->Get_NDraw(), ind->Get_NRE(), ind->Get_ChNFe(), ind->Get_QExport()}),
            "20150000002|150000000001|35150112345678000195550010000045661987654320|10.0000");
  EXPECT_EQ(dex->Get_Item(1)->Get_NDraw(), "20150000003");
  auto med = p->Get_Med();
  ASSERT_EQ(med->Get_Count(), 2);
  auto m2 = med->Get_Item(1);
  EXPECT_EQ(J({m2->Get_NLote(), m2->Get_QLote(), m2->Get_DFab(), m2->Get_DVal(), m2->Get_VPMC()}),
            "L02|5.000|2014-11-01|2016-11-01|46.90");
  EXPECT_EQ(p->Get_Arma()->Get_Count(), 0);

  auto imp = d->Get_Imposto();
  EXPECT_EQ(imp->Get_VTotTrib(), "4500.00");
  auto i00 = imp->Get_ICMS()->Get_ICMS00();
  EXPECT_EQ(J({i00->Get_Orig(), i00->Get_CST(), i00->Get_ModBC(), i00->Get_VBC(), i00->Get_PICMS(), i00->Get_VICMS()}),
            "0|00|3|23634.45|12.00|2836.13");
  auto ipi = imp->Get_IPI();
  EXPECT_EQ(J({ipi->Get_ClEnq(), ipi->Get_CNPJProd(), ipi->Get_CSelo(), ipi->Get_QSelo(), ipi->Get_CEnq()}),
            "A1|12345678000195|SELO-1|3|999");
  auto trib = ipi->Get_IPITrib();
  EXPECT_EQ(J({trib->Get_CST(), trib->Get_VBC(), trib->Get_PIPI(), trib->Get_VIPI()}), "50|23634.45|5.00|1181.72");
  auto ii = imp->Get_II();
  EXPECT_EQ(J({ii->Get_VBC(), ii->Get_VDespAdu(), ii->Get_VII(), ii->Get_VIOF()}), "100.00|20.00|10.00|1.00");
  auto pa = imp->Get_PIS()->Get_PISAliq();
  EXPECT_EQ(J({pa->Get_CST(), pa->Get_VBC(), pa->Get_PPIS(), pa->Get_VPIS()}), "01|23634.45|1.65|389.97");
  auto ca = imp->Get_COFINS()->Get_COFINSAliq();
  EXPECT_EQ(J({ca->Get_CST(), ca->Get_VBC(), ca->Get_PCOFINS(), ca->Get_VCOFINS()}), "01|23634.45|7.60|1796.22");
  auto devol = d->Get_ImpostoDevol();
  EXPECT_EQ(devol->Get_PDevol() + "|" + devol->Get_IPI()->Get_VIPIDevol(), "10.00|118.17");
  // Two classes for the tag IPI: the parent's registration decides.
  EXPECT_EQ(xmlbinding::Supports<IXMLTIpi>(devol->Get_IPI()), nullptr);
  EXPECT_EQ(xmlbinding::Supports<IXMLIPI>(imp->Get_IPI()), nullptr);

  // Vehicle, simplified-regime ICMS with every member, IPI not taxed, other forms.
  auto v = Item(1)->Get_Prod()->Get_VeicProd();
  EXPECT_EQ(J({v->Get_TpOp(), v->Get_Chassi(), v->Get_CCor(), v->Get_XCor(), v->Get_Pot(), v->Get_Cilin(),
               v->Get_PesoL(), v->Get_PesoB(), v->Get_NSerie(), v->Get_TpComb(), v->Get_NMotor(), v->Get_CMT(),
               v->Get_Dist(), v->Get_AnoMod(), v->Get_AnoFab(), v->Get_TpPint(), v->Get_TpVeic(), v->Get_EspVeic(),
               v->Get_VIN(), v->Get_CondVeic(), v->Get_CMod(), v->Get_CCorDENATRAN(), v->Get_Lota(), v->Get_TpRest()}),
            "1|9BWZZZ377VT004251|01|BRANCO|300|7200|8000.0000|9000.0000|SER123|03|MOT98765|16.0000|4800|2015|2014|S|"
            "14|2|N|1|123456|11|3|0");
  auto imp2 = Item(1)->Get_Imposto();
  auto sn = imp2->Get_ICMS()->Get_ICMSSN900();
  EXPECT_EQ(J({sn->Get_Orig(), sn->Get_CSOSN(), sn->Get_ModBC(), sn->Get_VBC(), sn->Get_PRedBC(), sn->Get_PICMS(),
               sn->Get_VICMS(), sn->Get_ModBCST(), sn->Get_PMVAST(), sn->Get_PRedBCST(), sn->Get_VBCST(),
               sn->Get_PICMSST(), sn->Get_VICMSST(), sn->Get_PCredSN(), sn->Get_VCredICMSSN()}),
            "0|900|3|250000.00|10.00|12.00|27000.00|4|30.00|5.00|300000.00|18.00|27000.00|2.56|6400.00");
  EXPECT_EQ(imp2->Get_IPI()->Get_IPINT()->Get_CST(), "53");
  auto po = imp2->Get_PIS()->Get_PISOutr();
  EXPECT_EQ(J({po->Get_CST(), po->Get_VBC(), po->Get_PPIS(), po->Get_VPIS()}), "99|250000.00|1.65|4125.00");
  auto pst = imp2->Get_PISST();
  EXPECT_EQ(J({pst->Get_QBCProd(), pst->Get_VAliqProd(), pst->Get_VPIS()}), "1.0000|2.0000|2.00");
  auto co = imp2->Get_COFINS()->Get_COFINSOutr();
  EXPECT_EQ(J({co->Get_CST(), co->Get_QBCProd(), co->Get_VAliqProd(), co->Get_VCOFINS()}), "99|1.0000|3.0000|3.00");
  auto cst = imp2->Get_COFINSST();
  EXPECT_EQ(J({cst->Get_VBC(), cst->Get_PCOFINS(), cst->Get_VCOFINS()}), "250000.00|7.60|19000.00");

  // Service item of the second branch: IPI per unit, ISSQN, forms by quantity; fuel group.
  auto imp3 = Item(2)->Get_Imposto();
  auto t3 = imp3->Get_IPI()->Get_IPITrib();
  EXPECT_EQ(J({t3->Get_CST(), t3->Get_QUnid(), t3->Get_VUnid(), t3->Get_VIPI()}), "99|2.0000|1.5000|3.00");
  auto iss = imp3->Get_ISSQN();
  EXPECT_EQ(J({iss->Get_VBC(), iss->Get_VAliq(), iss->Get_VISSQN(), iss->Get_CMunFG(), iss->Get_CListServ(),
               iss->Get_VDeducao(), iss->Get_VOutro(), iss->Get_VDescIncond(), iss->Get_VDescCond(),
               iss->Get_VISSRet(), iss->Get_IndISS(), iss->Get_CServico(), iss->Get_CMun(), iss->Get_CPais(),
               iss->Get_NProcesso(), iss->Get_IndIncentivo()}),
            "500.00|5.00|25.00|3550308|14.01|1.00|2.00|3.00|4.00|5.00|1|SRV1|3550308|1058|PROC-1|2");
  auto pq = imp3->Get_PIS()->Get_PISQtde();
  EXPECT_EQ(J({pq->Get_CST(), pq->Get_QBCProd(), pq->Get_VAliqProd(), pq->Get_VPIS()}), "03|10.0000|0.5000|5.00");
  auto cq = imp3->Get_COFINS()->Get_COFINSQtde();
  EXPECT_EQ(J({cq->Get_CST(), cq->Get_QBCProd(), cq->Get_VAliqProd(), cq->Get_VCOFINS()}), "03|10.0000|0.7000|7.00");
  auto comb = Item(2)->Get_Prod()->Get_Comb();
  EXPECT_EQ(J({comb->Get_CProdANP(), comb->Get_PMixGN(), comb->Get_CODIF(), comb->Get_QTemp(), comb->Get_UFCons()}),
            "820101001|12.34|123456|100.5000|SP");
  auto cide = comb->Get_CIDE();
  EXPECT_EQ(J({cide->Get_QBCProd(), cide->Get_VAliqProd(), cide->Get_VCIDE()}), "100.0000|0.1000|10.00");

  auto arma = Item(3)->Get_Prod()->Get_Arma();
  ASSERT_EQ(arma->Get_Count(), 1);
  auto a = arma->Get_Item(0);
  EXPECT_EQ(J({a->Get_TpArma(), a->Get_NSerie(), a->Get_NCano(), a->Get_Descr()}), "1|AR-1|CN-1|LAMINA 15CM");
  auto i51 = Item(3)->Get_Imposto()->Get_ICMS()->Get_ICMS51();
  EXPECT_EQ(J({i51->Get_Orig(), i51->Get_CST(), i51->Get_ModBC(), i51->Get_PRedBC(), i51->Get_VBC(), i51->Get_PICMS(),
               i51->Get_VICMSOp(), i51->Get_PDif(), i51->Get_VICMSDif(), i51->Get_VICMS()}),
            "0|51|3|10.00|90.00|12.00|10.80|50.00|5.40|5.40");
  EXPECT_EQ(Item(3)->Get_Imposto()->Get_PIS()->Get_PISNT()->Get_CST() +
                Item(3)->Get_Imposto()->Get_COFINS()->Get_COFINSNT()->Get_CST(),
            "0606");
  EXPECT_EQ(Item(4)->Get_Prod()->Get_NRECOPI(), "20150120123456789012");
  auto i90 = Item(4)->Get_Imposto()->Get_ICMS()->Get_ICMS90();
  EXPECT_EQ(J({i90->Get_Orig(), i90->Get_CST(), i90->Get_ModBC(), i90->Get_VBC(), i90->Get_PRedBC(), i90->Get_PICMS(),
               i90->Get_VICMS(), i90->Get_ModBCST(), i90->Get_PMVAST(), i90->Get_PRedBCST(), i90->Get_VBCST(),
               i90->Get_PICMSST(), i90->Get_VICMSST(), i90->Get_VICMSDeson(), i90->Get_MotDesICMS()}),
            "0|90|3|30.00|1.00|12.00|3.60|4|1.00|2.00|40.00|18.00|3.60|0.50|9");
}

TEST_F(Full310, EveryOtherIcmsGroup) {
  auto icms = [&](int group) { return Item(4 + group)->Get_Imposto()->Get_ICMS(); };
  auto g10 = icms(1)->Get_ICMS10();
  EXPECT_EQ(J({g10->Get_Orig(), g10->Get_CST(), g10->Get_ModBC(), g10->Get_VBC(), g10->Get_PICMS(), g10->Get_VICMS(),
               g10->Get_ModBCST(), g10->Get_PMVAST(), g10->Get_PRedBCST(), g10->Get_VBCST(), g10->Get_PICMSST(),
               g10->Get_VICMSST()}),
            Expected("10", 1, {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST", "vBCST",
                               "pICMSST", "vICMSST"}));
  auto g20 = icms(2)->Get_ICMS20();
  EXPECT_EQ(J({g20->Get_Orig(), g20->Get_CST(), g20->Get_ModBC(), g20->Get_PRedBC(), g20->Get_VBC(), g20->Get_PICMS(),
               g20->Get_VICMS(), g20->Get_VICMSDeson(), g20->Get_MotDesICMS()}),
            Expected("20", 2, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "vICMSDeson", "motDesICMS"}));
  auto g30 = icms(3)->Get_ICMS30();
  EXPECT_EQ(J({g30->Get_Orig(), g30->Get_CST(), g30->Get_ModBCST(), g30->Get_PMVAST(), g30->Get_PRedBCST(),
               g30->Get_VBCST(), g30->Get_PICMSST(), g30->Get_VICMSST(), g30->Get_VICMSDeson(), g30->Get_MotDesICMS()}),
            Expected("30", 3, {"orig", "CST", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST",
                               "vICMSDeson", "motDesICMS"}));
  auto g40 = icms(4)->Get_ICMS40();
  EXPECT_EQ(J({g40->Get_Orig(), g40->Get_CST(), g40->Get_VICMSDeson(), g40->Get_MotDesICMS()}),
            Expected("40", 4, {"orig", "CST", "vICMSDeson", "motDesICMS"}));
  auto g60 = icms(5)->Get_ICMS60();
  EXPECT_EQ(J({g60->Get_Orig(), g60->Get_CST(), g60->Get_VBCSTRet(), g60->Get_VICMSSTRet()}),
            Expected("60", 5, {"orig", "CST", "vBCSTRet", "vICMSSTRet"}));
  auto g70 = icms(6)->Get_ICMS70();
  EXPECT_EQ(J({g70->Get_Orig(), g70->Get_CST(), g70->Get_ModBC(), g70->Get_PRedBC(), g70->Get_VBC(), g70->Get_PICMS(),
               g70->Get_VICMS(), g70->Get_ModBCST(), g70->Get_PMVAST(), g70->Get_PRedBCST(), g70->Get_VBCST(),
               g70->Get_PICMSST(), g70->Get_VICMSST(), g70->Get_VICMSDeson(), g70->Get_MotDesICMS()}),
            Expected("70", 6, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVAST",
                               "pRedBCST", "vBCST", "pICMSST", "vICMSST", "vICMSDeson", "motDesICMS"}));
  auto gp = icms(7)->Get_ICMSPart();
  EXPECT_EQ(J({gp->Get_Orig(), gp->Get_CST(), gp->Get_ModBC(), gp->Get_VBC(), gp->Get_PRedBC(), gp->Get_PICMS(),
               gp->Get_VICMS(), gp->Get_ModBCST(), gp->Get_PMVAST(), gp->Get_PRedBCST(), gp->Get_VBCST(),
               gp->Get_PICMSST(), gp->Get_VICMSST(), gp->Get_PBCOp(), gp->Get_UFST()}),
            Expected("10", 7, {"orig", "CST", "modBC", "vBC", "pRedBC", "pICMS", "vICMS", "modBCST", "pMVAST",
                               "pRedBCST", "vBCST", "pICMSST", "vICMSST", "pBCOp", "UFST"}));
  auto gst = icms(8)->Get_ICMSST();
  EXPECT_EQ(J({gst->Get_Orig(), gst->Get_CST(), gst->Get_VBCSTRet(), gst->Get_VICMSSTRet(), gst->Get_VBCSTDest(),
               gst->Get_VICMSSTDest()}),
            Expected("41", 8, {"orig", "CST", "vBCSTRet", "vICMSSTRet", "vBCSTDest", "vICMSSTDest"}));
  auto s101 = icms(9)->Get_ICMSSN101();
  EXPECT_EQ(J({s101->Get_Orig(), s101->Get_CSOSN(), s101->Get_PCredSN(), s101->Get_VCredICMSSN()}),
            Expected("101", 9, {"orig", "CSOSN", "pCredSN", "vCredICMSSN"}));
  auto s102 = icms(10)->Get_ICMSSN102();
  EXPECT_EQ(J({s102->Get_Orig(), s102->Get_CSOSN()}), "0|102");
  auto s201 = icms(11)->Get_ICMSSN201();
  EXPECT_EQ(J({s201->Get_Orig(), s201->Get_CSOSN(), s201->Get_ModBCST(), s201->Get_PMVAST(), s201->Get_PRedBCST(),
               s201->Get_VBCST(), s201->Get_PICMSST(), s201->Get_VICMSST(), s201->Get_PCredSN(), s201->Get_VCredICMSSN()}),
            Expected("201", 11, {"orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST",
                                 "pCredSN", "vCredICMSSN"}));
  auto s202 = icms(12)->Get_ICMSSN202();
  EXPECT_EQ(J({s202->Get_Orig(), s202->Get_CSOSN(), s202->Get_ModBCST(), s202->Get_PMVAST(), s202->Get_PRedBCST(),
               s202->Get_VBCST(), s202->Get_PICMSST(), s202->Get_VICMSST()}),
            Expected("202", 12, {"orig", "CSOSN", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST"}));
  auto s500 = icms(13)->Get_ICMSSN500();
  EXPECT_EQ(J({s500->Get_Orig(), s500->Get_CSOSN(), s500->Get_VBCSTRet(), s500->Get_VICMSSTRet()}),
            Expected("500", 13, {"orig", "CSOSN", "vBCSTRet", "vICMSSTRet"}));
}

TEST_F(Full310, TotalsTransportBillingAndClosingGroups) {
  auto t = inf->Get_Total()->Get_ICMSTot();
  EXPECT_EQ(J({t->Get_VBC(), t->Get_VICMS(), t->Get_VICMSDeson(), t->Get_VBCST(), t->Get_VST(), t->Get_VProd(),
               t->Get_VFrete(), t->Get_VSeg(), t->Get_VDesc(), t->Get_VII(), t->Get_VIPI(), t->Get_VPIS(),
               t->Get_VCOFINS(), t->Get_VOutro(), t->Get_VNF(), t->Get_VTotTrib()}),
            "273664.45|29839.73|0.50|300040.00|27003.60|274264.45|150.00|10.00|34.45|10.00|1184.72|4521.97|"
            "20806.22|5.00|302578.32|4500.00");
  auto is = inf->Get_Total()->Get_ISSQNtot();
  EXPECT_EQ(J({is->Get_VServ(), is->Get_VBC(), is->Get_VISS(), is->Get_VPIS(), is->Get_VCOFINS(), is->Get_DCompet(),
               is->Get_VDeducao(), is->Get_VOutro(), is->Get_VDescIncond(), is->Get_VDescCond(), is->Get_VISSRet(),
               is->Get_CRegTrib()}),
            "500.00|500.00|25.00|5.00|7.00|2015-01-20|1.00|2.00|3.00|4.00|5.00|6");
  auto rt = inf->Get_Total()->Get_RetTrib();
  EXPECT_EQ(J({rt->Get_VRetPIS(), rt->Get_VRetCOFINS(), rt->Get_VRetCSLL(), rt->Get_VBCIRRF(), rt->Get_VIRRF(),
               rt->Get_VBCRetPrev(), rt->Get_VRetPrev()}),
            "1.00|2.00|3.00|4.00|5.00|6.00|7.00");

  auto tr = inf->Get_Transp();
  EXPECT_EQ(tr->Get_ModFrete(), "0");
  auto ta = tr->Get_Transporta();
  EXPECT_EQ(J({ta->Get_CNPJ(), ta->Get_XNome(), ta->Get_IE(), ta->Get_XEnder(), ta->Get_XMun(), ta->Get_UF()}),
            "55666777000188|TRANSPORTES FRIOS LTDA|123456789012|RUA DO PORTO 9|SANTOS|SP");
  auto rtr = tr->Get_RetTransp();
  EXPECT_EQ(J({rtr->Get_VServ(), rtr->Get_VBCRet(), rtr->Get_PICMSRet(), rtr->Get_VICMSRet(), rtr->Get_CFOP(),
               rtr->Get_CMunFG()}),
            "800.00|800.00|12.00|96.00|5353|3548500");
  auto vt = tr->Get_VeicTransp();
  EXPECT_EQ(J({vt->Get_Placa(), vt->Get_UF(), vt->Get_RNTC()}), "ABC1234|SP|RNTC001");
  auto reb = tr->Get_Reboque();
  ASSERT_EQ(reb->Get_Count(), 2);
  EXPECT_EQ(J({reb->Get_Item(1)->Get_Placa(), reb->Get_Item(1)->Get_UF(), reb->Get_Item(1)->Get_RNTC()}),
            "GHI9012|PR|RNTC003");
  auto vol = tr->Get_Vol();
  ASSERT_EQ(vol->Get_Count(), 2);
  auto v1 = vol->Get_Item(0);
  EXPECT_EQ(J({v1->Get_QVol(), v1->Get_Esp(), v1->Get_Marca(), v1->Get_NVol(), v1->Get_PesoL(), v1->Get_PesoB()}),
            "50|CAIXA|FRIGOEX|1-50|1250.500|1300.000");
  ASSERT_EQ(v1->Get_Lacres()->Get_Count(), 2);
  EXPECT_EQ(v1->Get_Lacres()->Get_Item(1)->Get_NLacre(), "L-002");
  ASSERT_EQ(vol->Get_Item(1)->Get_Lacres()->Get_Count(), 1);
  EXPECT_EQ(vol->Get_Item(1)->Get_Lacres()->Get_Item(0)->Get_NLacre(), "L-003");

  auto f = inf->Get_Cobr()->Get_Fat();
  EXPECT_EQ(J({f->Get_NFat(), f->Get_VOrig(), f->Get_VDesc(), f->Get_VLiq()}), "FAT-4567|302578.32|78.32|302500.00");
  auto dup = inf->Get_Cobr()->Get_Dup();
  EXPECT_EQ(J({dup->Get_NDup(), dup->Get_DVenc(), dup->Get_VDup()}), "4567-1|2015-02-20|151250.00");
  // The further duplicates by the generic node operations, as the import walks them.
  auto next = NextElement(dup);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Get_ChildNodes()->FindNode("nDup")->Get_Text(), "4567-2");
  EXPECT_EQ(NextElement(next), nullptr);

  auto pag = inf->Get_Pag();
  EXPECT_EQ(J({pag->Get_TPag(), pag->Get_VPag()}), "03|302500.00");
  auto card = pag->Get_Card();
  EXPECT_EQ(J({card->Get_CNPJ(), card->Get_TBand(), card->Get_CAut()}), "01027058000191|01|AUT123");

  auto ad = inf->Get_InfAdic();
  EXPECT_EQ(J({ad->Get_InfAdFisco(), ad->Get_InfCpl()}), "ICMS RECOLHIDO CONFORME REGIME|PEDIDO 555 - ENTREGAR PELA MANHA");
  EXPECT_EQ(J({ad->Get_ObsCont()->Get_XCampo(), ad->Get_ObsCont()->Get_XTexto()}), "Pedido|555");
  EXPECT_EQ(J({ad->Get_ObsFisco()->Get_XCampo(), ad->Get_ObsFisco()->Get_XTexto()}), "Regime|NORMAL");
  EXPECT_EQ(J({ad->Get_ProcRef()->Get_NProc(), ad->Get_ProcRef()->Get_IndProc()}), "PROC-2015-1|0");
  auto ex = inf->Get_Exporta();
  EXPECT_EQ(J({ex->Get_UFSaidaPais(), ex->Get_XLocExporta(), ex->Get_XLocDespacho()}),
            "SP|PORTO DE SANTOS|RECINTO ALFANDEGADO");
  auto cp = inf->Get_Compra();
  EXPECT_EQ(J({cp->Get_XNEmp(), cp->Get_XPed(), cp->Get_XCont()}), "EMP-1|PED-555|CONT-9");
  auto cana = inf->Get_Cana();
  EXPECT_EQ(J({cana->Get_Safra(), cana->Get_Ref(), cana->Get_QTotMes(), cana->Get_QTotAnt(), cana->Get_QTotGer(),
               cana->Get_VFor(), cana->Get_VTotDed(), cana->Get_VLiqFor()}),
            "2014/2015|01/2015|220.5000000000|1000.0000000000|1220.5000000000|5000.00|30.00|4970.00");
  ASSERT_EQ(cana->Get_ForDia()->Get_Count(), 2);
  EXPECT_EQ(J({cana->Get_ForDia()->Get_Item(1)->Get_Dia(), cana->Get_ForDia()->Get_Item(1)->Get_Qtde()}),
            "2|120.5000000000");
  EXPECT_EQ(J({cana->Get_Deduc()->Get_XDed(), cana->Get_Deduc()->Get_VDed()}), "TAXA DE ARMAZENAGEM|10.00");

  auto prot = proc->Get_ProtNFe();
  EXPECT_EQ(prot->Get_Versao(), "3.10");
  auto ip = prot->Get_InfProt();
  EXPECT_EQ(J({ip->Get_Id(), ip->Get_TpAmb(), ip->Get_VerAplic(), ip->Get_ChNFe(), ip->Get_DhRecbto(), ip->Get_NProt(),
               ip->Get_DigVal(), ip->Get_CStat(), ip->Get_XMotivo()}),
            "ID135150000012345|2|SP_NFE_PL_008i2|35150112345678000195550010000045671987654321|"
            "2015-01-20T09:20:11-02:00|135150000012345|ZGlnZXN0LW9mLXRoZS1pbnZvaWNlPQ==|100|Autorizado o uso da NF-e");
}

// The published signature stands in the XML-DSig namespace, which the
// Signature member (looked up in the parent's namespace) does not reach.
TEST_F(Full310, DocumentSignatureIsReachedThroughGenericNodes) {
  EXPECT_THROW(proc->Get_NFe()->Get_Signature(), xmlbinding::EXMLDocError);  // creation on access is off
  auto sig = proc->Get_NFe()->Get_ChildNodes()->FindNode("Signature", "http://www.w3.org/2000/09/xmldsig#");
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->Get_ChildNodes()->FindNode("SignatureValue")->Get_Text(), "c2lnbmF0dXJlLXZhbHVlLW9mLXRoZS1pbnZvaWNl");
}

TEST(ProcNFeV310, SignatureClassesInTheParentsNamespace) {
  const std::string sig =
      "<Signature Id=\"S\"><SignedInfo Id=\"SI\"><CanonicalizationMethod Algorithm=\"c14n\"/>"
      "<SignatureMethod Algorithm=\"rsa\"/><Reference Id=\"R\" URI=\"#NFe1\" Type=\"t\"><Transforms>"
      "<Transform Algorithm=\"env\"/><Transform Algorithm=\"c14n\"><XPath>a</XPath></Transform></Transforms>"
      "<DigestMethod Algorithm=\"sha1\"/><DigestValue>ZA==</DigestValue></Reference><Reference URI=\"#2\"/></SignedInfo>"
      "<SignatureValue Id=\"SV\">c2ln</SignatureValue><KeyInfo Id=\"K\"><X509Data><X509Certificate>Y2Vy"
      "</X509Certificate></X509Data></KeyInfo></Signature>";
  auto doc = LoadXMLData("<nfeProc xmlns=\"" + kNs + "\"><NFe><infNFe/>" + sig + "</NFe><protNFe versao=\"3.10\">" +
                         sig + "</protNFe></nfeProc>");
  auto proc = GetnfeProc(doc);
  auto s1 = proc->Get_NFe()->Get_Signature();
  auto s2 = proc->Get_ProtNFe()->Get_Signature();
  EXPECT_NE(s1, s2);
  EXPECT_EQ(s1->Get_Id() + s2->Get_Id(), "SS");
  auto si = s1->Get_SignedInfo();
  EXPECT_EQ(J({si->Get_Id(), si->Get_CanonicalizationMethod()->Get_Algorithm(), si->Get_SignatureMethod()->Get_Algorithm()}),
            "SI|c14n|rsa");
  auto ref = si->Get_Reference();
  EXPECT_EQ(J({ref->Get_Id(), ref->Get_URI(), ref->Get_Type(), ref->Get_DigestMethod()->Get_Algorithm(),
               ref->Get_DigestValue()}),
            "R|#NFe1|t|sha1|ZA==");
  auto tf = ref->Get_Transforms();
  ASSERT_EQ(tf->Get_Count(), 2);
  EXPECT_EQ(tf->Get_Transform(0)->Get_Algorithm(), "env");
  EXPECT_EQ(tf->Get_Transform(0)->Get_Count(), 0);
  EXPECT_THROW(tf->Get_Transform(0)->Get_XPath(0), xmlbinding::EListError);
  tf->Get_Transform(0)->Add("added");
  EXPECT_EQ(tf->Get_Transform(0)->Get_XPath(0), "added");
  EXPECT_EQ(tf->Get_Transform(1)->Get_XPath(0), "a");
  EXPECT_EQ(s1->Get_SignatureValue()->Get_Id() + "|" + s1->Get_SignatureValue()->Get_Text(), "SV|c2ln");
  EXPECT_EQ(s1->Get_KeyInfo()->Get_Id() + "|" + s1->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), "K|Y2Vy");
}

TEST(ProcNFeV310, ImpostoRegistersIpiTwiceAndKeepsOneEntry) {
  // Second branch of the tax group: IPI and ISSQN, no ICMS.
  auto doc = LoadXMLData(InfNFe("<det nItem=\"1\"><imposto><IPI><IPINT><CST>53</CST></IPINT></IPI>"
                                "<ISSQN><vBC>1.00</vBC></ISSQN></imposto></det>"));
  auto imp = GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Imposto();
  auto* node = dynamic_cast<xmlbinding::TXMLNode*>(imp.get());
  ASSERT_NE(node, nullptr);
  int ipi = 0;
  std::vector<std::string> tags;
  for (auto& r : node->registrations_) {
    tags.push_back(r.tag);
    if (r.tag == "IPI") {
      ++ipi;
      EXPECT_EQ(r.factory, &xmlbinding::MakeNode<TXMLTIpi>);
    }
  }
  EXPECT_EQ(ipi, 1);
  EXPECT_EQ(tags, (std::vector<std::string>{"ICMS", "IPI", "II", "ISSQN", "PIS", "PISST", "COFINS", "COFINSST"}));
  EXPECT_EQ(imp->Get_IPI()->Get_IPINT()->Get_CST(), "53");
  EXPECT_EQ(imp->Get_ISSQN()->Get_VBC(), "1.00");
  EXPECT_EQ(imp->Get_ICMS()->Get_ICMS00()->Get_CST(), "");  // created empty on access
}

TEST(ProcNFeV310, AbsentMembersWithCreationOnAccess) {
  auto doc = LoadXMLData(InfNFe("<ide><cUF>35</cUF></ide><dest><CPF>12345678909</CPF><xNome>N</xNome></dest>"
                                "<det nItem=\"1\"><prod><cProd>1</cProd></prod><imposto><IPI><IPITrib><CST>50</CST>"
                                "</IPITrib></IPI></imposto></det>"));
  auto inf = GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  auto dest = inf->Get_Dest();
  // CNPJ read first, CPF when CNPJ is empty: the import relies on this.
  EXPECT_EQ(dest->Get_CNPJ(), "");
  EXPECT_EQ(dest->Get_CPF(), "12345678909");
  EXPECT_EQ(dest->Get_ChildNodes()->Last()->Get_NodeName(), "CNPJ");
  // An absent group reads empty and is appended at the end of its parent.
  EXPECT_EQ(inf->Get_Avulsa()->Get_XOrgao(), "");
  EXPECT_EQ(inf->Get_ChildNodes()->Last()->Get_NodeName(), "avulsa");
  // The form probe: IPINT appended after IPITrib, with an empty CST.
  auto ipi = inf->Get_Det()->Get_Item(0)->Get_Imposto()->Get_IPI();
  EXPECT_EQ(ipi->Get_IPINT()->Get_CST(), "");
  EXPECT_EQ(ipi->Get_ChildNodes()->Last()->Get_NodeName(), "IPINT");
  EXPECT_EQ(ipi->Get_IPITrib()->Get_CST(), "50");
  // An absent attribute is added empty.
  EXPECT_EQ(inf->Get_Det()->Get_Item(0)->Get_Prod()->Get_NVE()->Get_Count(), 0);
  auto ide = inf->Get_Ide();
  ide->Set_XJust("motivo");
  EXPECT_EQ(ide->Get_ChildNodes()->Last()->Get_NodeName(), "xJust");
  EXPECT_EQ(ide->Get_NFref()->Get_Count(), 0);
  EXPECT_THROW(ide->Get_NFref()->Get_Item(0), xmlbinding::EListError);
  auto ins = ide->Get_NFref()->Insert(0);
  EXPECT_EQ(ide->Get_ChildNodes()->First()->Get_NodeName(), "NFref");
  ins->Set_RefNFe("35150112345678000195550010000045671987654321");
  EXPECT_EQ(ide->Get_NFref()->Get_Item(0)->Get_RefNFe(), "35150112345678000195550010000045671987654321");
  EXPECT_THROW(ide->Get_NFref()->Insert(99), xmlbinding::EArgumentOutOfRangeException);
}

TEST(ProcNFeV310, FailuresOfTheEntryAndOfTheMembers) {
  auto notFound = [](const std::string& xml) {
    try {
      GetnfeProc(LoadXMLData(xml));
    } catch (const xmlbinding::EIntfCastError& e) {
      return std::string(e.what());
    }
    return std::string("bound");
  };
  EXPECT_EQ(notFound("<NFe xmlns=\"" + kNs + "\"><infNFe/></NFe>"), "Interface not supported");
  EXPECT_EQ(notFound("<nfeProc versao=\"3.10\"/>"), "Interface not supported");
  EXPECT_EQ(notFound("<nfeProc xmlns=\"http://example.com/other\"/>"), "Interface not supported");

  auto fresh = GetnfeProc(xmlbinding::NewXMLDocument());
  EXPECT_EQ(fresh->Get_NodeName(), "nfeProc");
  EXPECT_EQ(fresh->Get_NamespaceURI(), kNs);
  EXPECT_EQ(fresh->Get_NFe()->Get_InfNFe()->Get_Ide()->Get_NNF(), "");

  auto doc = LoadXMLData(InfNFe("<ide><nNF><x/></nNF></ide>"));
  auto ide = GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Ide();
  try {
    ide->Get_NNF();
    FAIL();
  } catch (const xmlbinding::EXMLDocError& e) {
    EXPECT_STREQ(e.what(), "Element \"nNF\" does not contain a single text node");
  }
  doc->Set_Options(doc->Get_Options() & ~xmlbinding::doNodeAutoCreate);
  std::string before = doc->Get_XML();
  try {
    ide->Get_CUF();
    FAIL();
  } catch (const xmlbinding::EXMLDocError& e) {
    EXPECT_STREQ(e.what(), "Node \"cUF\" not found");
  }
  EXPECT_EQ(doc->Get_XML(), before);
  // An NVE item with empty text fails as a null value.
  auto nveDoc = LoadXMLData(InfNFe("<det nItem=\"1\"><prod><NVE/></prod></det>"));
  auto nve = GetnfeProc(nveDoc)->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Prod()->Get_NVE();
  EXPECT_THROW(nve->Get_Item(0), xmlbinding::EVariantTypeCastError);
}

// ---- member order and the counts of the interfaces

schemacheck::Schema& Nfe310Schema() {
  static schemacheck::Schema s(TALVO_REFERENCE_DIR "/nfe-xsd/PL_009_V4",
                               {"leiauteNFe_v3.10.xsd", "xmldsig-core-schema_v1.01.xsd", "tiposBasico_v3.10.xsd"});
  return s;
}

TEST(ProcNFeV310, EveryClassFollowsItsSchemaType) {
  int checked = 0;
  auto departures = schemacheck::ExpectUnitFollowsSchema(Nfe310Schema(), kClassMeta, kClassMetaCount, &checked);
  EXPECT_EQ(checked, 101);
  EXPECT_EQ(departures, std::set<std::string>{});
}

// Every member but the alternatives that one document cannot hold, and the
// XML-DSig items, is carried by the fixture.
TEST(ProcNFeV310, FixtureCarriesEveryMemberInOrder) {
  pugi::xml_document sample;
  ASSERT_TRUE(sample.load_file((std::string(XMLBINDING_FIXTURES) + "/procNFe_v310_full.xml").c_str()));
  const std::map<std::string, std::vector<std::string>> named = {
      {"TNfeProc", {"nfeProc"}},
      {"TNFe", {"nfeProc/NFe"}},
      {"TEnderEmi", {"nfeProc/NFe/infNFe/emit/enderEmit"}},
      {"TEndereco", {"nfeProc/NFe/infNFe/dest/enderDest"}},
      {"TLocal", {"nfeProc/NFe/infNFe/retirada", "nfeProc/NFe/infNFe/entrega"}},
      {"TVeiculo", {"nfeProc/NFe/infNFe/transp/veicTransp", "nfeProc/NFe/infNFe/transp/reboque"}},
      {"TIpi", {"nfeProc/NFe/infNFe/det/imposto/IPI"}},
      {"TProtNFe", {"nfeProc/protNFe"}},
  };
  auto paths = [&](const xmlbinding::ClassMeta& c) -> std::vector<std::string> {
    std::string x = c.xsdPath;
    if (auto it = named.find(x); it != named.end()) return it->second;
    if (x.rfind("TNFe/", 0) == 0) return {"nfeProc/NFe/" + x.substr(5)};
    if (x.rfind("TProtNFe/", 0) == 0) return {"nfeProc/protNFe/" + x.substr(9)};
    if (x.rfind("TIpi/", 0) == 0) return {"nfeProc/NFe/infNFe/det/imposto/IPI/" + x.substr(5)};
    // The signature classes stand for the invoice's and the protocol's signature.
    std::string below;
    if (x == "SignatureType") below = "";
    else if (x == "SignedInfoType") below = "/SignedInfo";
    else if (x.rfind("SignedInfoType/", 0) == 0) below = "/SignedInfo/" + x.substr(15);
    else if (x == "ReferenceType") below = "/SignedInfo/Reference";
    else if (x.rfind("ReferenceType/", 0) == 0) below = "/SignedInfo/Reference/" + x.substr(14);
    else if (x == "TransformsType") below = "/SignedInfo/Reference/Transforms";
    else if (x == "TransformType") below = "/SignedInfo/Reference/Transforms/Transform";
    else if (x == "SignatureValueType") below = "/SignatureValue";
    else if (x == "KeyInfoType") below = "/KeyInfo";
    else if (x == "X509DataType") below = "/KeyInfo/X509Data";
    else below = "?";
    if (below != "?") return {"nfeProc/NFe/Signature" + below, "nfeProc/protNFe/Signature" + below};
    ADD_FAILURE() << "no sample path for " << x;
    return {};
  };
  auto missing = samplecheck::ExpectUnitFollowsSample(sample, kClassMeta, kClassMetaCount, paths);
  EXPECT_EQ(missing, (std::set<std::string>{
                         "Emit.CPF", "Dest.CPF", "Dest.idEstrangeiro", "RefNFP.CNPJ", "Transp.vagao",
                         "Transp.balsa", "Transporta.CPF", "PISST.vBC", "PISST.pPIS", "PISOutr.qBCProd",
                         "PISOutr.vAliqProd", "COFINSOutr.vBC", "COFINSOutr.pCOFINS", "COFINSST.qBCProd",
                         "COFINSST.vAliqProd", "TransformType.XPath"}));
}

TEST(ProcNFeV310, OperationCountsOfTheInterfaces) {
  const std::pair<const char*, int> expected[] = {
      {"TNfeProc", 4},     {"TNFe", 2},         {"InfNFe", 20},      {"Ide", 47},         {"NFref", 7},
      {"NFrefList", 3},    {"RefNF", 12},       {"RefNFP", 16},      {"RefECF", 6},       {"Emit", 19},
      {"TEnderEmi", 22},   {"Avulsa", 22},      {"Dest", 19},        {"TEndereco", 22},   {"TLocal", 18},
      {"AutXML", 4},       {"Imposto", 10},     {"ICMS", 17},        {"ICMSSN102", 4},    {"ICMSSN900", 30},
      {"TIpi", 12},        {"IPI", 2},          {"PIS", 4},          {"COFINS", 4},       {"Total", 3},
      {"Transp", 11},      {"Cobr", 2},         {"ObsCont", 4},      {"TransformsType", 3}, {"TransformType", 5},
      {"ReferenceType", 10}, {"SignatureType", 5}, {"TProtNFe", 4},  {"InfProt", 18},     {"NVEList", 3},
  };
  for (auto& [name, ops] : expected) {
    auto c = schemacheck::FindClass(kClassMeta, kClassMetaCount, name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->ownOperations, ops) << name;
  }
  EXPECT_EQ(kClassMetaCount, 111);
}

}  // namespace
