// The NF-e 2.00 reader over a processed invoice written in the 2.00 layout's
// element order (no 2.00 schema is kept here): every field reads back with
// creation on access switched off, the members stand in the sample's order,
// and the issue date is read from dEmi, the layout's element.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

#include "SampleCheck.h"
#include "xmlbinding/procNFe_v200.h"
#include "xmlbinding/procNFe_v310.h"

namespace {

using namespace procNFe_v200;
using xmlbinding::LoadXMLData;

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";
const std::string kSample = std::string(XMLBINDING_FIXTURES) + "/procNFe_v200_full.xml";

std::string Fixture() {
  std::ifstream in(kSample, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string J(std::initializer_list<std::string> parts) {
  std::string r;
  bool first = true;
  for (auto& p : parts) r += (first ? "" : "|") + p, first = false;
  return r;
}

// Values of the generated items (the sixth on): orig 0, the group's code,
// modBC 3, modBCST 4, motDesICMS 9, UFST SP, any other k-th member "k.gg".
std::string Expected(const std::string& code, int group, std::initializer_list<const char*> members) {
  std::string r;
  int k = 0;
  for (std::string m : members) {
    ++k;
    std::string v;
    if (m == "orig") v = "0";
    else if (m == "CST" || m == "CSOSN") v = code;
    else if (m == "modBC") v = "3";
    else if (m == "modBCST") v = "4";
    else if (m == "motDesICMS") v = "9";
    else if (m == "UFST") v = "SP";
    else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d.%02d", k, group);
      v = buf;
    }
    r += (k > 1 ? "|" : "") + v;
  }
  return r;
}

class Full200 : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = LoadXMLData(Fixture());
    doc->Set_Options(doc->Get_Options() & ~xmlbinding::doNodeAutoCreate);
    proc = GetnfeProc(doc);
    inf = proc->Get_NFe()->Get_InfNFe();
  }
  IXMLDetPtr Item(int i) { return inf->Get_Det()->Get_Item(i); }
  xmlbinding::IXMLDocumentPtr doc;
  IXMLTNfeProcPtr proc;
  IXMLInfNFePtr inf;
};

TEST_F(Full200, IdentificationWithTheIssueDateOfTheLayout) {
  EXPECT_EQ(proc->Get_Versao() + inf->Get_Versao(), "2.002.00");
  EXPECT_EQ(inf->Get_Id(), "NFe35120112345678000195550010000045671987654321");
  auto i = inf->Get_Ide();
  EXPECT_EQ(J({i->Get_CUF(), i->Get_CNF(), i->Get_NatOp(), i->Get_IndPag(), i->Get_Mod(), i->Get_Serie(), i->Get_NNF(),
               i->Get_DEmi(), i->Get_DSaiEnt(), i->Get_HSaiEnt(), i->Get_TpNF(), i->Get_CMunFG(), i->Get_TpImp(),
               i->Get_TpEmis(), i->Get_CDV(), i->Get_TpAmb(), i->Get_FinNFe(), i->Get_ProcEmi(), i->Get_VerProc(),
               i->Get_DhCont(), i->Get_XJust()}),
            "35|98765432|COMPRA PARA COMERCIALIZACAO|1|55|1|4567|2012-01-20|2012-01-21|10:00:00|1|3550308|1|6|1|2|1|0|"
            "EMISSOR 2.0|2012-01-20T08:00:00|Falha de comunicacao com a SEFAZ autorizadora");
  auto refs = i->Get_NFref();
  ASSERT_EQ(refs->Get_Count(), 5);
  EXPECT_EQ(refs->Get_Item(0)->Get_RefNFe(), "35121112345678000195550010000011111000000017");
  auto nf = refs->Get_Item(1)->Get_RefNF();
  EXPECT_EQ(J({nf->Get_CUF(), nf->Get_AAMM(), nf->Get_CNPJ(), nf->Get_Mod(), nf->Get_Serie(), nf->Get_NNF()}),
            "35|1412|12345678000195|01|2|321");
  auto nfp = refs->Get_Item(2)->Get_RefNFP();
  EXPECT_EQ(J({nfp->Get_CUF(), nfp->Get_AAMM(), nfp->Get_CPF(), nfp->Get_IE(), nfp->Get_Mod(), nfp->Get_Serie(),
               nfp->Get_NNF()}),
            "41|1411|12345678909|ISENTO|04|0|77");
  EXPECT_EQ(refs->Get_Item(3)->Get_RefCTe(), "35121112345678000195570010000022221000000027");
  auto ecf = refs->Get_Item(4)->Get_RefECF();
  EXPECT_EQ(J({ecf->Get_Mod(), ecf->Get_NECF(), ecf->Get_NCOO()}), "2D|12|345678");
  // The date-and-time element of later layouts is not in this document.
  EXPECT_THROW(i->Get_DhEmi(), xmlbinding::EXMLDocError);
}

// With creation on access, as the import's document has it: the older
// binding's issue-date member reads empty and adds an empty dhEmi, while
// dEmi carries the date.
TEST(ProcNFeV200, IssueDateReadsFromDEmi) {
  auto doc = LoadXMLData(Fixture());
  auto inf = GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  auto ide = inf->Get_Ide();
  EXPECT_EQ(ide->Get_DEmi(), "2012-01-20");
  EXPECT_EQ(ide->Get_DhEmi(), "");
  EXPECT_EQ(ide->Get_ChildNodes()->Last()->Get_NodeName(), "dhEmi");
  EXPECT_EQ(ide->Get_DEmi(), "2012-01-20");
  EXPECT_EQ(inf->Get_Avulsa()->Get_DEmi(), "2012-01-19");
  EXPECT_EQ(inf->Get_Avulsa()->Get_DhEmi(), "");
  ide->Set_DEmi("2012-02-01");
  EXPECT_EQ(ide->Get_ChildNodes()->FindNode("dEmi")->Get_Text(), "2012-02-01");
}

TEST_F(Full200, PartiesAddressesAndPlaces) {
  auto e = inf->Get_Emit();
  EXPECT_EQ(J({e->Get_CNPJ(), e->Get_XNome(), e->Get_XFant(), e->Get_IE(), e->Get_IEST(), e->Get_IM(), e->Get_CNAE(),
               e->Get_CRT()}),
            "12345678000195|FRIGORIFICO EXEMPLO LTDA|FRIGOEX|111222333444|555666777888|98765|1011201|3");
  auto ee = e->Get_EnderEmit();
  EXPECT_EQ(J({ee->Get_XLgr(), ee->Get_Nro(), ee->Get_XCpl(), ee->Get_XBairro(), ee->Get_CMun(), ee->Get_XMun(),
               ee->Get_UF(), ee->Get_CEP(), ee->Get_CPais(), ee->Get_XPais(), ee->Get_Fone()}),
            "RUA DAS INDUSTRIAS|100|GALPAO 2|DISTRITO INDUSTRIAL|3550308|SAO PAULO|SP|01001000|1058|BRASIL|1133334444");
  EXPECT_EQ(xmlbinding::Supports<IXMLTEndereco>(ee), nullptr);
  auto a = inf->Get_Avulsa();
  EXPECT_EQ(J({a->Get_CNPJ(), a->Get_XOrgao(), a->Get_Matr(), a->Get_XAgente(), a->Get_Fone(), a->Get_UF(),
               a->Get_NDAR(), a->Get_DEmi(), a->Get_VDAR(), a->Get_RepEmi(), a->Get_DPag()}),
            "00394460005887|POSTO FISCAL CENTRAL|AG-123|FULANO DE TAL|1130001000|SP|DAR-9|2012-01-19|12.34|SEFAZ-SP|"
            "2012-01-19");
  auto d = inf->Get_Dest();
  EXPECT_EQ(J({d->Get_CNPJ(), d->Get_XNome(), d->Get_IE(), d->Get_ISUF(), d->Get_Email()}),
            "98765432000110|ACOUGUE DESTINO LTDA|9012345678|123456789|compras@destino.example.com");
  auto ed = d->Get_EnderDest();
  EXPECT_EQ(J({ed->Get_XLgr(), ed->Get_Nro(), ed->Get_XCpl(), ed->Get_XBairro(), ed->Get_CMun(), ed->Get_XMun(),
               ed->Get_UF(), ed->Get_CEP(), ed->Get_CPais(), ed->Get_XPais(), ed->Get_Fone()}),
            "AVENIDA BRASIL|2000|LOJA 3|CENTRO|4106902|CURITIBA|PR|80010000|1058|BRASIL|4132221111");
  auto r = inf->Get_Retirada();
  auto en = inf->Get_Entrega();
  EXPECT_EQ(J({r->Get_CNPJ(), r->Get_XLgr(), r->Get_Nro(), r->Get_XCpl(), r->Get_XBairro(), r->Get_CMun(),
               r->Get_XMun(), r->Get_UF()}),
            "12345678000276|RODOVIA SP 100|KM 5|PATIO|ZONA RURAL|3509502|CAMPINAS|SP");
  EXPECT_EQ(J({en->Get_CPF(), en->Get_XLgr(), en->Get_UF()}), "12345678909|RUA DA ENTREGA|PR");
}

TEST_F(Full200, ItemsProductsAndTaxes) {
  ASSERT_EQ(inf->Get_Det()->Get_Count(), 18);
  auto d = Item(0);
  EXPECT_EQ(d->Get_NItem() + "|" + d->Get_InfAdProd(), "1|LOTE 2012/01 - ABATE 18/01");
  auto p = d->Get_Prod();
  EXPECT_EQ(J({p->Get_CProd(), p->Get_CEAN(), p->Get_XProd(), p->Get_NCM(), p->Get_EXTIPI(), p->Get_CFOP(),
               p->Get_UCom(), p->Get_QCom(), p->Get_VUnCom(), p->Get_VProd(), p->Get_CEANTrib(), p->Get_UTrib(),
               p->Get_QTrib(), p->Get_VUnTrib(), p->Get_VFrete(), p->Get_VSeg(), p->Get_VDesc(), p->Get_VOutro(),
               p->Get_IndTot(), p->Get_XPed(), p->Get_NItemPed()}),
            "BOV-001|7891234567895|CARNE BOVINA RESFRIADA|02013000|01|6101|KG|1250.5000|18.9000000000|23634.45|"
            "7891234567895|KG|1250.5000|18.9000000000|150.00|10.00|34.45|5.00|1|PED-555|000010");
  auto di = p->Get_DI();
  EXPECT_EQ(J({di->Get_NDI(), di->Get_DDI(), di->Get_XLocDesemb(), di->Get_UFDesemb(), di->Get_DDesemb(),
               di->Get_CExportador()}),
            "1512345678|2012-01-05|PORTO DE SANTOS|SP|2012-01-07|EXP-77");
  auto adi = di->Get_Adi();
  EXPECT_EQ(J({adi->Get_NAdicao(), adi->Get_NSeqAdic(), adi->Get_CFabricante(), adi->Get_VDescDI()}), "1|1|FAB-1|1.50");
  ASSERT_EQ(p->Get_Med()->Get_Count(), 2);
  auto m = p->Get_Med()->Get_Item(0);
  EXPECT_EQ(J({m->Get_NLote(), m->Get_QLote(), m->Get_DFab(), m->Get_DVal(), m->Get_VPMC()}),
            "L01|10.000|2014-12-01|2016-12-01|45.90");
  auto imp = d->Get_Imposto();
  auto i00 = imp->Get_ICMS()->Get_ICMS00();
  EXPECT_EQ(J({i00->Get_Orig(), i00->Get_CST(), i00->Get_ModBC(), i00->Get_VBC(), i00->Get_PICMS(), i00->Get_VICMS()}),
            "0|00|3|23634.45|12.00|2836.13");
  auto ipi = imp->Get_IPI();
  EXPECT_EQ(J({ipi->Get_ClEnq(), ipi->Get_CNPJProd(), ipi->Get_CSelo(), ipi->Get_QSelo(), ipi->Get_CEnq()}),
            "A1|12345678000195|SELO-1|3|999");
  auto t = ipi->Get_IPITrib();
  EXPECT_EQ(J({t->Get_CST(), t->Get_VBC(), t->Get_PIPI(), t->Get_VIPI()}), "50|23634.45|5.00|1181.72");
  auto ii = imp->Get_II();
  EXPECT_EQ(J({ii->Get_VBC(), ii->Get_VDespAdu(), ii->Get_VII(), ii->Get_VIOF()}), "100.00|20.00|10.00|1.00");
  auto pa = imp->Get_PIS()->Get_PISAliq();
  EXPECT_EQ(J({pa->Get_CST(), pa->Get_VBC(), pa->Get_PPIS(), pa->Get_VPIS()}), "01|23634.45|1.65|389.97");
  auto ca = imp->Get_COFINS()->Get_COFINSAliq();
  EXPECT_EQ(J({ca->Get_CST(), ca->Get_VBC(), ca->Get_PCOFINS(), ca->Get_VCOFINS()}), "01|23634.45|7.60|1796.22");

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
  auto tu = imp2->Get_IPI()->Get_IPITrib();
  EXPECT_EQ(J({tu->Get_CST(), tu->Get_QUnid(), tu->Get_VUnid(), tu->Get_VIPI()}), "99|2.0000|1.5000|3.00");
  auto po = imp2->Get_PIS()->Get_PISOutr();
  EXPECT_EQ(J({po->Get_CST(), po->Get_VBC(), po->Get_PPIS(), po->Get_VPIS()}), "99|250000.00|1.65|4125.00");
  auto pst = imp2->Get_PISST();
  EXPECT_EQ(J({pst->Get_QBCProd(), pst->Get_VAliqProd(), pst->Get_VPIS()}), "1.0000|2.0000|2.00");
  auto co = imp2->Get_COFINS()->Get_COFINSOutr();
  EXPECT_EQ(J({co->Get_CST(), co->Get_QBCProd(), co->Get_VAliqProd(), co->Get_VCOFINS()}), "99|1.0000|3.0000|3.00");
  auto cst = imp2->Get_COFINSST();
  EXPECT_EQ(J({cst->Get_VBC(), cst->Get_PCOFINS(), cst->Get_VCOFINS()}), "250000.00|7.60|19000.00");

  auto comb = Item(2)->Get_Prod()->Get_Comb();
  EXPECT_EQ(J({comb->Get_CProdANP(), comb->Get_CODIF(), comb->Get_QTemp(), comb->Get_UFCons(),
               comb->Get_CIDE()->Get_QBCProd(), comb->Get_CIDE()->Get_VAliqProd(), comb->Get_CIDE()->Get_VCIDE()}),
            "820101001|123456|100.5000|SP|100.0000|0.1000|10.00");
  auto imp3 = Item(2)->Get_Imposto();
  auto iss = imp3->Get_ISSQN();
  EXPECT_EQ(J({iss->Get_VBC(), iss->Get_VAliq(), iss->Get_VISSQN(), iss->Get_CMunFG(), iss->Get_CListServ(),
               iss->Get_CSitTrib()}),
            "500.00|5.00|25.00|3550308|14.01|N");
  auto pq = imp3->Get_PIS()->Get_PISQtde();
  EXPECT_EQ(J({pq->Get_CST(), pq->Get_QBCProd(), pq->Get_VAliqProd(), pq->Get_VPIS()}), "03|10.0000|0.5000|5.00");
  auto cq = imp3->Get_COFINS()->Get_COFINSQtde();
  EXPECT_EQ(J({cq->Get_CST(), cq->Get_QBCProd(), cq->Get_VAliqProd(), cq->Get_VCOFINS()}), "03|10.0000|0.7000|7.00");

  auto a = Item(3)->Get_Prod()->Get_Arma()->Get_Item(0);
  EXPECT_EQ(J({a->Get_TpArma(), a->Get_NSerie(), a->Get_NCano(), a->Get_Descr()}), "1|AR-1|CN-1|LAMINA 15CM");
  auto imp4 = Item(3)->Get_Imposto();
  auto i51 = imp4->Get_ICMS()->Get_ICMS51();
  EXPECT_EQ(J({i51->Get_Orig(), i51->Get_CST(), i51->Get_ModBC(), i51->Get_PRedBC(), i51->Get_VBC(), i51->Get_PICMS(),
               i51->Get_VICMS()}),
            "0|51|3|10.00|90.00|12.00|5.40");
  EXPECT_EQ(J({imp4->Get_IPI()->Get_IPINT()->Get_CST(), imp4->Get_PIS()->Get_PISNT()->Get_CST(),
               imp4->Get_COFINS()->Get_COFINSNT()->Get_CST()}),
            "53|06|06");
  auto i90 = Item(4)->Get_Imposto()->Get_ICMS()->Get_ICMS90();
  EXPECT_EQ(J({i90->Get_Orig(), i90->Get_CST(), i90->Get_ModBC(), i90->Get_VBC(), i90->Get_PRedBC(), i90->Get_PICMS(),
               i90->Get_VICMS(), i90->Get_ModBCST(), i90->Get_PMVAST(), i90->Get_PRedBCST(), i90->Get_VBCST(),
               i90->Get_PICMSST(), i90->Get_VICMSST()}),
            "0|90|3|30.00|1.00|12.00|3.60|4|1.00|2.00|40.00|18.00|3.60");
}

TEST_F(Full200, EveryOtherIcmsGroup) {
  auto icms = [&](int group) { return Item(4 + group)->Get_Imposto()->Get_ICMS(); };
  auto g10 = icms(1)->Get_ICMS10();
  EXPECT_EQ(J({g10->Get_Orig(), g10->Get_CST(), g10->Get_ModBC(), g10->Get_VBC(), g10->Get_PICMS(), g10->Get_VICMS(),
               g10->Get_ModBCST(), g10->Get_PMVAST(), g10->Get_PRedBCST(), g10->Get_VBCST(), g10->Get_PICMSST(),
               g10->Get_VICMSST()}),
            Expected("10", 1, {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST", "vBCST",
                               "pICMSST", "vICMSST"}));
  auto g20 = icms(2)->Get_ICMS20();
  EXPECT_EQ(J({g20->Get_Orig(), g20->Get_CST(), g20->Get_ModBC(), g20->Get_PRedBC(), g20->Get_VBC(), g20->Get_PICMS(),
               g20->Get_VICMS()}),
            Expected("20", 2, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"}));
  auto g30 = icms(3)->Get_ICMS30();
  EXPECT_EQ(J({g30->Get_Orig(), g30->Get_CST(), g30->Get_ModBCST(), g30->Get_PMVAST(), g30->Get_PRedBCST(),
               g30->Get_VBCST(), g30->Get_PICMSST(), g30->Get_VICMSST()}),
            Expected("30", 3, {"orig", "CST", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST"}));
  auto g40 = icms(4)->Get_ICMS40();
  EXPECT_EQ(J({g40->Get_Orig(), g40->Get_CST(), g40->Get_VICMS(), g40->Get_MotDesICMS()}),
            Expected("40", 4, {"orig", "CST", "vICMS", "motDesICMS"}));
  auto g60 = icms(5)->Get_ICMS60();
  EXPECT_EQ(J({g60->Get_Orig(), g60->Get_CST(), g60->Get_VBCSTRet(), g60->Get_VICMSSTRet()}),
            Expected("60", 5, {"orig", "CST", "vBCSTRet", "vICMSSTRet"}));
  auto g70 = icms(6)->Get_ICMS70();
  EXPECT_EQ(J({g70->Get_Orig(), g70->Get_CST(), g70->Get_ModBC(), g70->Get_PRedBC(), g70->Get_VBC(), g70->Get_PICMS(),
               g70->Get_VICMS(), g70->Get_ModBCST(), g70->Get_PMVAST(), g70->Get_PRedBCST(), g70->Get_VBCST(),
               g70->Get_PICMSST(), g70->Get_VICMSST()}),
            Expected("70", 6, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVAST",
                               "pRedBCST", "vBCST", "pICMSST", "vICMSST"}));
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
  EXPECT_EQ(J({icms(10)->Get_ICMSSN102()->Get_Orig(), icms(10)->Get_ICMSSN102()->Get_CSOSN()}), "0|102");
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

TEST_F(Full200, TotalsTransportBillingAndClosingGroups) {
  auto t = inf->Get_Total()->Get_ICMSTot();
  EXPECT_EQ(J({t->Get_VBC(), t->Get_VICMS(), t->Get_VBCST(), t->Get_VST(), t->Get_VProd(), t->Get_VFrete(),
               t->Get_VSeg(), t->Get_VDesc(), t->Get_VII(), t->Get_VIPI(), t->Get_VPIS(), t->Get_VCOFINS(),
               t->Get_VOutro(), t->Get_VNF()}),
            "273664.45|29839.73|300040.00|27003.60|274264.45|150.00|10.00|34.45|10.00|1184.72|4521.97|20806.22|5.00|"
            "302578.32");
  auto is = inf->Get_Total()->Get_ISSQNtot();
  EXPECT_EQ(J({is->Get_VServ(), is->Get_VBC(), is->Get_VISS(), is->Get_VPIS(), is->Get_VCOFINS()}),
            "500.00|500.00|25.00|5.00|7.00");
  auto rt = inf->Get_Total()->Get_RetTrib();
  EXPECT_EQ(J({rt->Get_VRetPIS(), rt->Get_VRetCOFINS(), rt->Get_VRetCSLL(), rt->Get_VBCIRRF(), rt->Get_VIRRF(),
               rt->Get_VBCRetPrev(), rt->Get_VRetPrev()}),
            "1.00|2.00|3.00|4.00|5.00|6.00|7.00");
  auto tr = inf->Get_Transp();
  auto ta = tr->Get_Transporta();
  EXPECT_EQ(J({tr->Get_ModFrete(), ta->Get_CNPJ(), ta->Get_XNome(), ta->Get_IE(), ta->Get_XEnder(), ta->Get_XMun(),
               ta->Get_UF()}),
            "0|55666777000188|TRANSPORTES FRIOS LTDA|123456789012|RUA DO PORTO 9|SANTOS|SP");
  auto rtr = tr->Get_RetTransp();
  EXPECT_EQ(J({rtr->Get_VServ(), rtr->Get_VBCRet(), rtr->Get_PICMSRet(), rtr->Get_VICMSRet(), rtr->Get_CFOP(),
               rtr->Get_CMunFG()}),
            "800.00|800.00|12.00|96.00|5353|3548500");
  EXPECT_EQ(J({tr->Get_VeicTransp()->Get_Placa(), tr->Get_VeicTransp()->Get_UF(), tr->Get_VeicTransp()->Get_RNTC()}),
            "ABC1234|SP|RNTC001");
  ASSERT_EQ(tr->Get_Reboque()->Get_Count(), 2);
  EXPECT_EQ(tr->Get_Reboque()->Get_Item(0)->Get_Placa(), "DEF5678");
  auto vol = tr->Get_Vol();
  ASSERT_EQ(vol->Get_Count(), 2);
  auto v2 = vol->Get_Item(1);
  EXPECT_EQ(J({v2->Get_QVol(), v2->Get_Esp(), v2->Get_Marca(), v2->Get_NVol(), v2->Get_PesoL(), v2->Get_PesoB()}),
            "1|PALETE|FRIGOEX|51|10.000|25.000");
  ASSERT_EQ(v2->Get_Lacres()->Get_Count(), 1);
  EXPECT_EQ(v2->Get_Lacres()->Get_Item(0)->Get_NLacre(), "L-003");

  auto f = inf->Get_Cobr()->Get_Fat();
  EXPECT_EQ(J({f->Get_NFat(), f->Get_VOrig(), f->Get_VDesc(), f->Get_VLiq()}), "FAT-4567|302578.32|78.32|302500.00");
  auto dup = inf->Get_Cobr()->Get_Dup();
  EXPECT_EQ(J({dup->Get_NDup(), dup->Get_DVenc(), dup->Get_VDup()}), "4567-1|2012-02-20|151250.00");

  auto ad = inf->Get_InfAdic();
  EXPECT_EQ(J({ad->Get_InfAdFisco(), ad->Get_InfCpl(), ad->Get_ObsCont()->Get_XCampo(), ad->Get_ObsCont()->Get_XTexto(),
               ad->Get_ObsFisco()->Get_XCampo(), ad->Get_ObsFisco()->Get_XTexto()}),
            "ICMS RECOLHIDO CONFORME REGIME|PEDIDO 555 - ENTREGAR PELA MANHA|Pedido|555|Regime|NORMAL");
  // procRef is a list in this layout.
  auto pr = ad->Get_ProcRef();
  ASSERT_EQ(pr->Get_Count(), 2);
  EXPECT_EQ(J({pr->Get_Item(1)->Get_NProc(), pr->Get_Item(1)->Get_IndProc()}), "PROC-2012-2|1");
  auto ex = inf->Get_Exporta();
  EXPECT_EQ(J({ex->Get_UFEmbarq(), ex->Get_XLocEmbarq()}), "SP|PORTO DE SANTOS");
  auto cp = inf->Get_Compra();
  EXPECT_EQ(J({cp->Get_XNEmp(), cp->Get_XPed(), cp->Get_XCont()}), "EMP-1|PED-555|CONT-9");
  auto cana = inf->Get_Cana();
  EXPECT_EQ(J({cana->Get_Safra(), cana->Get_Ref(), cana->Get_QTotMes(), cana->Get_QTotAnt(), cana->Get_QTotGer(),
               cana->Get_VFor(), cana->Get_VTotDed(), cana->Get_VLiqFor(), cana->Get_Deduc()->Get_XDed(),
               cana->Get_Deduc()->Get_VDed()}),
            "2011/2012|01/2012|220.5000000000|1000.0000000000|1220.5000000000|5000.00|30.00|4970.00|"
            "TAXA DE ARMAZENAGEM|10.00");
  ASSERT_EQ(cana->Get_ForDia()->Get_Count(), 2);
  EXPECT_EQ(cana->Get_ForDia()->Get_Item(0)->Get_Dia() + "|" + cana->Get_ForDia()->Get_Item(0)->Get_Qtde(),
            "1|100.0000000000");

  auto ip = proc->Get_ProtNFe()->Get_InfProt();
  EXPECT_EQ(J({proc->Get_ProtNFe()->Get_Versao(), ip->Get_Id(), ip->Get_TpAmb(), ip->Get_VerAplic(), ip->Get_ChNFe(),
               ip->Get_DhRecbto(), ip->Get_NProt(), ip->Get_DigVal(), ip->Get_CStat(), ip->Get_XMotivo()}),
            "2.00|ID135120000012345|2|SP_NFE_PL_006q|35120112345678000195550010000045671987654321|"
            "2012-01-20T09:20:11-02:00|135120000012345|ZGlnZXN0LW9mLXRoZS1pbnZvaWNlPQ==|100|Autorizado o uso da NF-e");
}

TEST(ProcNFeV200, SignatureClassesAndTheNamesakesOfOtherLayouts) {
  auto doc = LoadXMLData(
      "<nfeProc xmlns=\"" + kNs + "\" versao=\"2.00\"><NFe><infNFe/><Signature Id=\"S\"><SignedInfo>"
      "<Reference URI=\"#NFe1\"><Transforms><Transform Algorithm=\"env\"/></Transforms><DigestValue>ZA==</DigestValue>"
      "</Reference></SignedInfo><SignatureValue>c2ln</SignatureValue></Signature></NFe></nfeProc>");
  auto sig = GetnfeProc(doc)->Get_NFe()->Get_Signature();
  EXPECT_EQ(sig->Get_Id() + "|" + sig->Get_SignatureValue()->Get_Text(), "S|c2ln");
  auto ref = sig->Get_SignedInfo()->Get_Reference();
  EXPECT_EQ(ref->Get_URI() + "|" + ref->Get_DigestValue(), "#NFe1|ZA==");
  ASSERT_EQ(ref->Get_Transforms()->Get_Count(), 1);
  EXPECT_EQ(ref->Get_Transforms()->Get_Transform(0)->Get_Algorithm(), "env");
  // The classes share names with the 3.10 unit, not interfaces.
  EXPECT_EQ(xmlbinding::Supports<procNFe_v310::IXMLSignatureType>(sig), nullptr);
  auto sig310 = procNFe_v310::GetnfeProc(doc)->Get_NFe()->Get_Signature();
  EXPECT_EQ(xmlbinding::Supports<IXMLSignatureType>(sig310), nullptr);
  EXPECT_EQ(sig310->Get_Id(), "S");
}

TEST(ProcNFeV200, EntryRefusesOtherRoots) {
  EXPECT_THROW(GetnfeProc(LoadXMLData("<NFe xmlns=\"" + kNs + "\"/>")), xmlbinding::EIntfCastError);
  EXPECT_THROW(GetnfeProc(LoadXMLData("<nfeProc/>")), xmlbinding::EIntfCastError);
  // A document of another layout version binds all the same.
  auto other = GetnfeProc(LoadXMLData("<nfeProc xmlns=\"" + kNs + "\" versao=\"3.10\"/>"));
  EXPECT_EQ(other->Get_Versao(), "3.10");
}

// References stand between cMunFG and tpImp in this layout; the list counts
// them wherever they stand, Add appends after the last child of ide and
// Insert places the new item at a child-node position.
TEST(ProcNFeV200, ReferencesAmongTheIdentificationElements) {
  auto doc = LoadXMLData("<nfeProc xmlns=\"" + kNs + "\"><NFe><infNFe><ide><cMunFG>1</cMunFG>"
                         "<NFref><refNFe>A</refNFe></NFref><NFref><refCTe>B</refCTe></NFref><tpImp>1</tpImp>"
                         "<xJust>J</xJust></ide></infNFe></NFe></nfeProc>");
  auto inf = GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  EXPECT_EQ(inf->Get_Versao(), "");  // absent attribute: added empty
  EXPECT_TRUE(inf->HasAttribute("versao"));
  auto ide = inf->Get_Ide();
  auto refs = ide->Get_NFref();
  ASSERT_EQ(refs->Get_Count(), 2);
  EXPECT_EQ(refs->Get_Item(1)->Get_RefCTe(), "B");
  EXPECT_EQ(refs->Get_Item(0)->Get_RefNF()->Get_CNPJ(), "");  // alternative absent: created empty
  refs->Add()->Set_RefNFe("C");
  EXPECT_EQ(ide->Get_ChildNodes()->Last()->Get_NodeName(), "NFref");
  // Position 3 of the child nodes is tpImp: the new item goes right before it.
  refs->Insert(3)->Set_RefNFe("D");
  EXPECT_EQ(ide->Get_ChildNodes()->Get(4)->Get_NodeName(), "tpImp");
  ASSERT_EQ(refs->Get_Count(), 4);
  EXPECT_EQ(refs->Get_Item(2)->Get_RefNFe() + refs->Get_Item(3)->Get_RefNFe(), "DC");
  EXPECT_EQ(refs, ide->Get_NFref());
}

// Every member the 2.00 sample can hold stands in it, in member order.
TEST(ProcNFeV200, SampleCarriesEveryMemberInOrder) {
  pugi::xml_document sample;
  ASSERT_TRUE(sample.load_file(kSample.c_str()));
  auto paths = [](const xmlbinding::ClassMeta& c) -> std::vector<std::string> {
    std::string x = c.xsdPath;
    if (x == "nfeProc/NFe/infNFe/retirada") return {x, "nfeProc/NFe/infNFe/entrega"};
    if (x == "nfeProc/NFe/infNFe/transp/veicTransp") return {x, "nfeProc/NFe/infNFe/transp/reboque"};
    const std::string sig = "nfeProc/NFe/Signature";
    if (x.rfind(sig, 0) == 0) return {x, "nfeProc/protNFe/Signature" + x.substr(sig.size())};
    return {x};
  };
  auto missing = samplecheck::ExpectUnitFollowsSample(sample, kClassMeta, kClassMetaCount, paths);
  EXPECT_EQ(missing, (std::set<std::string>{"Ide.dhEmi", "Avulsa.dhEmi", "Emit.CPF", "Dest.CPF", "RefNFP.CNPJ",
                                            "Transp.vagao", "Transp.balsa", "Transporta.CPF", "PISST.vBC",
                                            "PISST.pPIS", "PISOutr.qBCProd", "PISOutr.vAliqProd", "COFINSOutr.vBC",
                                            "COFINSOutr.pCOFINS", "COFINSST.qBCProd", "COFINSST.vAliqProd",
                                            "TransformType.XPath"}));
  std::set<std::string> departures;
  for (int i = 0; i < kClassMetaCount; ++i)
    for (int m = 0; m < kClassMeta[i].memberCount; ++m)
      if (kClassMeta[i].members[m].departsFromSchemaOrder)
        departures.insert(std::string(kClassMeta[i].name) + "." + kClassMeta[i].members[m].name);
  EXPECT_EQ(departures, (std::set<std::string>{"Ide.dhEmi", "Avulsa.dhEmi"}));
}

TEST(ProcNFeV200, OperationCountsOfTheInterfaces) {
  const std::pair<const char*, int> expected[] = {
      // dEmi adds a read and a write to Ide and Avulsa.
      {"TNfeProc", 4},  {"TNFe", 2},        {"InfNFe", 18},      {"Ide", 45},        {"Avulsa", 24},
      {"Emit", 19},     {"Dest", 13},       {"TLocal", 18},      {"Det", 6},         {"Imposto", 8},
      {"ICMS", 17},     {"ICMSPart", 30},   {"ICMSSN900", 30},   {"ICMSST", 12},     {"ICMSSN201", 20},
      {"ICMSSN202", 16}, {"ICMSSN101", 8},  {"ICMSSN500", 8},    {"ICMSSN102", 4},   {"IPI", 12},
      {"PIS", 4},       {"COFINS", 4},      {"IPINT", 2},        {"PISNT", 2},       {"COFINSNT", 2},
      {"Transp", 11},   {"InfAdic", 7},     {"Cobr", 2},         {"Cana", 18},       {"TProtNFe", 4},
      {"InfProt", 18},  {"SignatureType", 5}, {"SignedInfoType", 5}, {"ReferenceType", 10}, {"KeyInfoType", 3},
      {"CanonicalizationMethod", 2}, {"SignatureValueType", 2}, {"X509DataType", 2},
      {"TransformsType", 3}, {"TransformType", 5}, {"ProcRefList", 3}, {"ForDiaList", 3}, {"DetList", 3},
  };
  for (auto& [name, ops] : expected) {
    const xmlbinding::ClassMeta* c = nullptr;
    for (int i = 0; i < kClassMetaCount; ++i)
      if (std::string(kClassMeta[i].name) == name) c = &kClassMeta[i];
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->ownOperations, ops) << name;
  }
  EXPECT_EQ(kClassMetaCount, 103);
}

}  // namespace
