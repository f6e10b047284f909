// The NF-e 4.00 reader over a schema-valid processed invoice and over small
// documents for the groups the fixture does not carry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "xmlbinding/procNFe_v400.h"
#include "xmlbinding/tests/TestText.h"

namespace {

using namespace xmlbinding_tests;

using namespace procNFe_v400;
using xmlbinding::Exception;
using xmlbinding::LoadXMLData;

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";

// An infNFe body wrapped in the processing envelope.
std::string Proc(const std::string& infNFeBody, const std::string& afterNFe = "") {
  return "<nfeProc xmlns=\"" + kNs + "\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe1\">" + infNFeBody +
         "</infNFe></NFe>" + afterNFe + "</nfeProc>";
}

class TwoItemInvoice : public ::testing::Test {
 protected:
  void SetUp() override {
    text = Fixture("procNFe_two_items.xml");
    doc = LoadXMLData(text);
    proc = GetnfeProc(doc);
    inf = proc->Get_NFe()->Get_InfNFe();
  }
  std::string text;
  xmlbinding::IXMLDocumentPtr doc;
  IXMLTNfeProcPtr proc;
  IXMLInfNFePtr inf;
};

TEST_F(TwoItemInvoice, FixtureIsSchemaValid) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint not installed";
  std::string cmd = "cd '" TALVO_REFERENCE_DIR "/nfe-xsd/PL_009_V4' && xmllint --noout --schema procNFe_v4.00.xsd '" +
                    std::string(XMLBINDING_FIXTURES) + "/procNFe_two_items.xml' >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(TwoItemInvoice, HeaderAndParties) {
  EXPECT_EQ(proc->Get_Versao(), "4.00");
  EXPECT_EQ(inf->Get_Versao(), "4.00");
  EXPECT_EQ(inf->Get_Id(), "NFe35240112345678000195550010000012341123456780");
  auto ide = inf->Get_Ide();
  EXPECT_EQ(ide->Get_CUF(), "35");
  EXPECT_EQ(ide->Get_CNF(), "12345678");
  EXPECT_EQ(ide->Get_NatOp(), "VENDA DE MERCADORIA");
  EXPECT_EQ(ide->Get_Mod(), "55");
  EXPECT_EQ(ide->Get_Serie(), "1");
  EXPECT_EQ(ide->Get_NNF(), "1234");
  EXPECT_EQ(ide->Get_DhEmi(), "2024-01-15T10:30:00-03:00");
  EXPECT_EQ(ide->Get_DhSaiEnt(), "2024-01-15T11:00:00-03:00");
  EXPECT_EQ(ide->Get_TpNF() + ide->Get_IdDest() + ide->Get_TpImp() + ide->Get_TpEmis() + ide->Get_CDV(), "11110");
  EXPECT_EQ(ide->Get_CMunFG(), "3550308");
  EXPECT_EQ(ide->Get_TpAmb() + ide->Get_FinNFe() + ide->Get_IndFinal() + ide->Get_IndPres() + ide->Get_ProcEmi(),
            "21090");
  EXPECT_EQ(ide->Get_VerProc(), "Talvo 1.0");
  EXPECT_EQ(ide->Get_DhCont() + ide->Get_XJust(), "");
  EXPECT_EQ(ide->Get_NFref()->Get_Count(), 0);

  auto emit = inf->Get_Emit();
  EXPECT_EQ(emit->Get_CNPJ(), "12345678000195");
  EXPECT_EQ(emit->Get_CPF(), "");
  EXPECT_EQ(emit->Get_XNome(), "FRIGORIFICO EXEMPLO LTDA");
  EXPECT_EQ(emit->Get_XFant(), "EXEMPLO");
  EXPECT_EQ(emit->Get_IE(), "111222333444");
  EXPECT_EQ(emit->Get_CRT(), "3");
  auto ee = emit->Get_EnderEmit();
  EXPECT_EQ(ee->Get_XLgr() + "|" + ee->Get_Nro() + "|" + ee->Get_XCpl() + "|" + ee->Get_XBairro() + "|" +
                ee->Get_CMun() + "|" + ee->Get_XMun() + "|" + ee->Get_UF() + "|" + ee->Get_CEP() + "|" +
                ee->Get_CPais() + "|" + ee->Get_XPais() + "|" + ee->Get_Fone(),
            "RUA DAS FLORES|100||CENTRO|3550308|SAO PAULO|SP|01001000|1058|BRASIL|1133334444");

  auto dest = inf->Get_Dest();
  EXPECT_EQ(dest->Get_CNPJ(), "98765432000110");
  EXPECT_EQ(dest->Get_XNome(), "ACOUGUE CLIENTE SA");
  EXPECT_EQ(dest->Get_IndIEDest(), "1");
  EXPECT_EQ(dest->Get_IE(), "555666777888");
  auto ed = dest->Get_EnderDest();
  EXPECT_EQ(ed->Get_XCpl(), "LOJA 2");
  EXPECT_EQ(ed->Get_CEP(), "13010000");
  EXPECT_EQ(ed->Get_XMun(), "CAMPINAS");
  EXPECT_FALSE(inf->Get_Retirada()->Get_Assigned());
  EXPECT_FALSE(inf->Get_Avulsa()->Get_Assigned());
}

TEST_F(TwoItemInvoice, ItemsProductsAndTaxes) {
  auto det = inf->Get_Det();
  ASSERT_EQ(det->Get_Count(), 2);
  EXPECT_EQ(det->Get_Item(0)->Get_NItem(), "1");
  EXPECT_EQ(det->Get_Item(1)->Get_NItem(), "2");
  EXPECT_THROW(det->Get_Item(2), xmlbinding::EListError);

  auto i1 = det->Get_Item(0);
  auto p = i1->Get_Prod();
  EXPECT_EQ(p->Get_CProd(), "001");
  EXPECT_EQ(p->Get_CEAN(), "SEM GTIN");
  EXPECT_EQ(p->Get_XProd(), "CARNE BOVINA TRASEIRO");
  EXPECT_EQ(p->Get_NCM(), "02013000");
  ASSERT_EQ(p->Get_NVE()->Get_Count(), 2);
  EXPECT_EQ(p->Get_NVE()->Get_Item(1), "AB0002");
  EXPECT_EQ(p->Get_CFOP(), "5101");
  EXPECT_EQ(p->Get_UCom(), "KG");
  EXPECT_EQ(p->Get_QCom(), "100.5000");
  EXPECT_EQ(p->Get_VUnCom(), "25.0000000000");
  EXPECT_EQ(p->Get_VProd(), "2512.50");
  EXPECT_EQ(p->Get_CEANTrib() + "|" + p->Get_UTrib() + "|" + p->Get_QTrib() + "|" + p->Get_VUnTrib(),
            "SEM GTIN|KG|100.5000|25.0000000000");
  EXPECT_EQ(p->Get_VFrete(), "10.00");
  EXPECT_EQ(p->Get_VDesc(), "2.50");
  EXPECT_EQ(p->Get_VOutro(), "");
  EXPECT_EQ(p->Get_IndTot(), "1");
  auto rastro = p->Get_Rastro();
  ASSERT_EQ(rastro->Get_Count(), 1);
  EXPECT_EQ(rastro->Get_Item(0)->Get_NLote() + "|" + rastro->Get_Item(0)->Get_QLote() + "|" +
                rastro->Get_Item(0)->Get_DFab() + "|" + rastro->Get_Item(0)->Get_DVal(),
            "L001|100.500|2024-01-10|2024-02-10");
  EXPECT_EQ(i1->Get_InfAdProd(), "lote L001");

  auto imp = i1->Get_Imposto();
  EXPECT_EQ(imp->Get_VTotTrib(), "500.00");
  auto i00 = imp->Get_ICMS()->Get_ICMS00();
  EXPECT_EQ(i00->Get_Orig() + "|" + i00->Get_CST() + "|" + i00->Get_ModBC() + "|" + i00->Get_VBC() + "|" +
                i00->Get_PICMS() + "|" + i00->Get_VICMS() + "|" + i00->Get_PFCP(),
            "0|00|3|2520.00|18.0000|453.60|");
  EXPECT_EQ(imp->Get_ICMS()->Get_ICMS20()->Get_CST(), "");
  auto ipi = imp->Get_IPI();
  EXPECT_EQ(ipi->Get_CEnq(), "999");
  auto trib = ipi->Get_IPITrib();
  EXPECT_EQ(trib->Get_CST() + "|" + trib->Get_VBC() + "|" + trib->Get_PIPI() + "|" + trib->Get_VIPI(),
            "50|2520.00|5.0000|126.00");
  EXPECT_EQ(ipi->Get_IPINT()->Get_CST(), "");
  auto pis = imp->Get_PIS()->Get_PISAliq();
  EXPECT_EQ(pis->Get_CST() + "|" + pis->Get_VBC() + "|" + pis->Get_PPIS() + "|" + pis->Get_VPIS(),
            "01|2520.00|1.6500|41.58");
  auto cof = imp->Get_COFINS()->Get_COFINSAliq();
  EXPECT_EQ(cof->Get_CST() + "|" + cof->Get_VBC() + "|" + cof->Get_PCOFINS() + "|" + cof->Get_VCOFINS(),
            "01|2520.00|7.6000|191.52");
  // The IPI of the returned goods is a class of its own.
  auto devol = i1->Get_ImpostoDevol();
  EXPECT_EQ(devol->Get_PDevol(), "10.00");
  IXMLIPIPtr devolIpi = devol->Get_IPI();
  EXPECT_EQ(devolIpi->Get_VIPIDevol(), "12.60");
  EXPECT_EQ(xmlbinding::Supports<IXMLTIpi>(devolIpi), nullptr);

  auto i2 = det->Get_Item(1);
  auto i20 = i2->Get_Imposto()->Get_ICMS()->Get_ICMS20();
  EXPECT_EQ(i20->Get_Orig() + "|" + i20->Get_CST() + "|" + i20->Get_ModBC() + "|" + i20->Get_PRedBC() + "|" +
                i20->Get_VBC() + "|" + i20->Get_PICMS() + "|" + i20->Get_VICMS() + "|" + i20->Get_VICMSDeson() +
                "|" + i20->Get_MotDesICMS(),
            "0|20|3|33.3300|666.70|12.0000|80.00|40.00|9");
  EXPECT_EQ(i2->Get_Imposto()->Get_ICMS()->Get_ICMS00()->Get_CST(), "");
  EXPECT_EQ(i2->Get_Imposto()->Get_IPI()->Get_IPINT()->Get_CST(), "53");
  EXPECT_EQ(i2->Get_Imposto()->Get_IPI()->Get_IPITrib()->Get_CST(), "");
  EXPECT_EQ(i2->Get_Imposto()->Get_PIS()->Get_PISNT()->Get_CST(), "04");
  EXPECT_EQ(i2->Get_Imposto()->Get_COFINS()->Get_COFINSNT()->Get_CST(), "04");
  EXPECT_EQ(i2->Get_Imposto()->Get_PIS()->Get_PISAliq()->Get_CST(), "");
  EXPECT_EQ(i2->Get_Prod()->Get_NVE()->Get_Count(), 0);
  EXPECT_FALSE(i2->Get_ImpostoDevol()->Get_Assigned());
}

TEST_F(TwoItemInvoice, TotalsTransportBillingPaymentAndProtocol) {
  auto t = inf->Get_Total()->Get_ICMSTot();
  EXPECT_EQ(t->Get_VBC() + "|" + t->Get_VICMS() + "|" + t->Get_VICMSDeson() + "|" + t->Get_VFCP() + "|" +
                t->Get_VBCST() + "|" + t->Get_VST() + "|" + t->Get_VFCPST() + "|" + t->Get_VFCPSTRet() + "|" +
                t->Get_VProd() + "|" + t->Get_VFrete() + "|" + t->Get_VSeg() + "|" + t->Get_VDesc() + "|" +
                t->Get_VII() + "|" + t->Get_VIPI() + "|" + t->Get_VIPIDevol() + "|" + t->Get_VPIS() + "|" +
                t->Get_VCOFINS() + "|" + t->Get_VOutro() + "|" + t->Get_VNF() + "|" + t->Get_VTotTrib(),
            "3186.70|533.60|40.00|0.00|0.00|0.00|0.00|0.00|3512.50|10.00|0.00|2.50|0.00|126.00|12.60|41.58|191.52|"
            "0.00|3646.00|500.00");
  EXPECT_EQ(inf->Get_Total()->Get_ISSQNtot()->Get_VBC(), "");

  auto tr = inf->Get_Transp();
  EXPECT_EQ(tr->Get_ModFrete(), "0");
  auto ta = tr->Get_Transporta();
  EXPECT_EQ(ta->Get_CNPJ() + "|" + ta->Get_XNome() + "|" + ta->Get_IE() + "|" + ta->Get_XEnder() + "|" +
                ta->Get_XMun() + "|" + ta->Get_UF(),
            "11222333000144|TRANSPORTES RAPIDOS LTDA|123456789012|RODOVIA SP 330 KM 10|JUNDIAI|SP");
  EXPECT_EQ(tr->Get_VeicTransp()->Get_Placa() + tr->Get_VeicTransp()->Get_UF() + tr->Get_VeicTransp()->Get_RNTC(),
            "ABC1D23SP12345678");
  ASSERT_EQ(tr->Get_Reboque()->Get_Count(), 1);
  EXPECT_EQ(tr->Get_Reboque()->Get_Item(0)->Get_Placa(), "XYZ9A87");
  auto vol = tr->Get_Vol();
  ASSERT_EQ(vol->Get_Count(), 2);
  auto v1 = vol->Get_Item(0);
  EXPECT_EQ(v1->Get_QVol() + "|" + v1->Get_Esp() + "|" + v1->Get_Marca() + "|" + v1->Get_NVol() + "|" +
                v1->Get_PesoL() + "|" + v1->Get_PesoB(),
            "10|CAIXA|EXEMPLO|1|100.500|110.000");
  ASSERT_EQ(v1->Get_Lacres()->Get_Count(), 2);
  EXPECT_EQ(v1->Get_Lacres()->Get_Item(0)->Get_NLacre(), "LACRE-001");
  EXPECT_EQ(v1->Get_Lacres()->Get_Item(1)->Get_NLacre(), "LACRE-002");
  EXPECT_EQ(vol->Get_Item(1)->Get_Lacres()->Get_Count(), 0);
  EXPECT_EQ(vol->Get_Item(1)->Get_Esp(), "PALETE");

  auto cobr = inf->Get_Cobr();
  auto fat = cobr->Get_Fat();
  EXPECT_EQ(fat->Get_NFat() + "|" + fat->Get_VOrig() + "|" + fat->Get_VDesc() + "|" + fat->Get_VLiq(),
            "1234|3648.50|2.50|3646.00");
  EXPECT_EQ(cobr->Get_Dup()->Get_NDup() + "|" + cobr->Get_Dup()->Get_DVenc() + "|" + cobr->Get_Dup()->Get_VDup(),
            "001|2024-02-15|1823.00");
  std::string dups;
  for (auto n = cobr->Get_ChildNodes()->FindNode("dup"); n; n = n->NextSibling())
    if (n->Get_LocalName() == "dup") dups += n->Get_ChildValue("nDup") + "/" + n->Get_ChildValue("dVenc") + ";";
  EXPECT_EQ(dups, "001/2024-02-15;002/2024-03-15;");

  auto dp = inf->Get_Pag()->Get_DetPag();
  EXPECT_EQ(dp->Get_IndPag() + "|" + dp->Get_TPag() + "|" + dp->Get_VPag(), "1|15|3646.00");
  EXPECT_EQ(inf->Get_Pag()->Get_VTroco(), "");
  EXPECT_EQ(inf->Get_InfAdic()->Get_InfCpl(), "PEDIDO 778899");
  EXPECT_EQ(inf->Get_InfAdic()->Get_ObsCont()->Get_XCampo(), "Pedido");
  EXPECT_EQ(inf->Get_InfAdic()->Get_ObsCont()->Get_XTexto(), "778899");

  auto prot = proc->Get_ProtNFe();
  EXPECT_EQ(prot->Get_Versao(), "4.00");
  auto ip = prot->Get_InfProt();
  EXPECT_EQ(ip->Get_Id(), "ID135240000012345");
  EXPECT_EQ(ip->Get_TpAmb() + "|" + ip->Get_VerAplic() + "|" + ip->Get_ChNFe() + "|" + ip->Get_DhRecbto() + "|" +
                ip->Get_NProt() + "|" + ip->Get_DigVal() + "|" + ip->Get_CStat() + "|" + ip->Get_XMotivo(),
            "2|SP_NFE_PL009_V4|35240112345678000195550010000012341123456780|2024-01-15T10:31:12-03:00|"
            "135240000012345|q7Zx2d3B4nQvJ9l0yS1mTQk8cXo=|100|Autorizado o uso da NF-e");
  EXPECT_FALSE(prot->Get_Signature()->Get_Assigned());
}

TEST_F(TwoItemInvoice, DocumentsSignatureIsReachableOnlyThroughGenericNodes) {
  const std::string before = doc->Get_XML();
  auto typed = proc->Get_NFe()->Get_Signature();
  EXPECT_EQ(typed->Get_SignedInfo()->Get_Reference()->Get_URI(), "");
  EXPECT_EQ(typed->Get_SignatureValue()->Get_Text(), "");
  auto sig = proc->Get_NFe()->Get_ChildNodes()->FindNode("Signature", "http://www.w3.org/2000/09/xmldsig#");
  ASSERT_NE(sig, nullptr);
  EXPECT_EQ(sig->Get_ChildNodes()->FindNode("SignatureValue")->Get_Text(),
            "U2lnbmF0dXJlVmFsdWVFeGFtcGxlQmFzZTY0VGV4dEZvclRlc3RzT25seQ==");
  EXPECT_EQ(doc->Get_XML(), before);
}

TEST_F(TwoItemInvoice, ReadingWithoutDestLeavesTheTextByteForByte) {
  // Remove the recipient, then read everything, present or absent.
  std::string noDest = text;
  size_t a = noDest.find("<dest>"), b = noDest.find("</dest>") + 7;
  noDest.erase(a, b - a);
  auto d = LoadXMLData(noDest);
  const std::string before = d->Get_XML();
  auto p = GetnfeProc(d);
  auto i = p->Get_NFe()->Get_InfNFe();
  EXPECT_EQ(i->Get_Dest()->Get_CNPJ(), "");
  EXPECT_EQ(i->Get_Dest()->Get_CPF(), "");
  EXPECT_EQ(i->Get_Dest()->Get_EnderDest()->Get_XMun(), "");
  EXPECT_EQ(i->Get_Dest()->Get_IdEstrangeiro(), "");
  EXPECT_EQ(i->Get_Cana()->Get_ForDia()->Get_Count(), 0);
  EXPECT_EQ(i->Get_Det()->Get_Item(0)->Get_Prod()->Get_Comb()->Get_CIDE()->Get_VCIDE(), "");
  EXPECT_EQ(i->Get_Det()->Get_Item(1)->Get_Imposto()->Get_ICMS()->Get_ICMSSN900()->Get_CSOSN(), "");
  EXPECT_EQ(i->Get_Det()->Get_Item(1)->Get_Prod()->Get_Rastro()->Get_Count(), 0);
  EXPECT_EQ(p->Get_NFe()->Get_InfNFeSupl()->Get_QrCode(), "");
  const std::string after = d->Get_XML();
  EXPECT_EQ(after, before);
  // And the serialisation is the received text, apart from the line break
  // after the declaration, which is outside the document element.
  std::string received = noDest;
  received.erase(received.find("?>\n") + 2, 1);
  received.pop_back();  // final line break
  EXPECT_EQ(after, received);
}

TEST(ProcNFeV400, IdentificationAndPartiesEdgeCases) {
  auto doc = LoadXMLData(Proc(
      "<ide><cUF>35</cUF><NFref><refNFe>111</refNFe></NFref><NFref><refNF><cUF>41</cUF><AAMM>2401</AAMM></refNF>"
      "</NFref><tpImp>1</tpImp></ide><emit><CPF>12345678901</CPF></emit><dest><idEstrangeiro>X9</idEstrangeiro>"
      "</dest><retirada><CNPJ>1</CNPJ></retirada><entrega><CNPJ>2</CNPJ></entrega><autXML><CNPJ>A1</CNPJ></autXML>"
      "<autXML><CPF>B2</CPF></autXML>"));
  auto inf = GetnfeProc(doc)->Get_NFe()->Get_InfNFe();
  auto refs = inf->Get_Ide()->Get_NFref();
  ASSERT_EQ(refs->Get_Count(), 2);
  EXPECT_EQ(refs->Get_Item(0)->Get_RefNFe(), "111");
  EXPECT_EQ(refs->Get_Item(1)->Get_RefNF()->Get_AAMM(), "2401");
  EXPECT_EQ(inf->Get_Emit()->Get_CNPJ(), "");
  EXPECT_EQ(inf->Get_Emit()->Get_CPF(), "12345678901");
  EXPECT_EQ(inf->Get_Dest()->Get_CNPJ() + inf->Get_Dest()->Get_CPF(), "");
  EXPECT_EQ(inf->Get_AutXML()->Get_CNPJ(), "A1");
  EXPECT_NE(inf->Get_Retirada().get(), inf->Get_Entrega().get());
  inf->Get_Retirada()->Set_CNPJ("99");
  EXPECT_EQ(inf->Get_Retirada()->Get_CNPJ(), "99");
  EXPECT_EQ(inf->Get_Entrega()->Get_CNPJ(), "2");
  // Interfaces of the two address types are distinct.
  EXPECT_EQ(xmlbinding::Supports<IXMLTEndereco>(inf->Get_Emit()->Get_EnderEmit()), nullptr);
}

TEST(ProcNFeV400, ProductGroupsAndLists) {
  auto doc = LoadXMLData(Proc(
      "<det nItem=\"1\"><prod><cProd> 7</cProd><NVE>A</NVE><NVE>B</NVE><NVE>C</NVE><NVE>D</NVE><qCom>1.2500</qCom>"
      "<DI><nDI>1</nDI><adi><nAdicao>1</nAdicao></adi><adi><nAdicao>2</nAdicao></adi></DI><DI><nDI>2</nDI></DI>"
      "<rastro><nLote>a</nLote></rastro><rastro><nLote>b</nLote></rastro><rastro><nLote>c</nLote></rastro>"
      "<detExport><nDraw>5</nDraw><exportInd><nRE>9</nRE></exportInd></detExport></prod></det>"
      "<det nItem=\"2\"><prod/></det><det nItem=\"3\"><prod/></det>"));
  auto det = GetnfeProc(doc)->Get_NFe()->Get_InfNFe()->Get_Det();
  EXPECT_EQ(det->Get_Count(), 3);
  EXPECT_THROW(det->Get_Item(3), xmlbinding::EListError);
  auto prod = det->Get_Item(0)->Get_Prod();
  EXPECT_EQ(prod->Get_CProd(), " 7");
  EXPECT_EQ(prod->Get_QCom(), "1.2500");
  EXPECT_EQ(prod->Get_NVE()->Get_Count(), 4);
  EXPECT_EQ(prod->Get_NVE()->Get_Item(3), "D");
  EXPECT_EQ(prod->Get_DI()->Get_NDI(), "1");
  EXPECT_EQ(prod->Get_DI()->Get_Adi()->Get_NAdicao(), "1");
  EXPECT_EQ(prod->Get_Rastro()->Get_Count(), 3);
  EXPECT_EQ(prod->Get_Rastro()->Get_Item(2)->Get_NLote(), "c");
  EXPECT_EQ(prod->Get_DetExport()->Get_Item(0)->Get_ExportInd()->Get_NRE(), "9");
  EXPECT_EQ(prod->Get_Arma()->Get_Count(), 0);
  EXPECT_EQ(det->Get_Item(1)->Get_Prod()->Get_DI()->Get_NDI(), "");
  // Adding an NVE code appends after the parent's last child.
  prod->Get_NVE()->Add("E");
  EXPECT_EQ(prod->Get_NVE()->Get_Count(), 5);
  EXPECT_NE(doc->Get_XML().find("</detExport><NVE>E</NVE></prod>"), std::string::npos);
}

TEST(ProcNFeV400, TaxAlternatives) {
  auto inf = GetnfeProc(LoadXMLData(Proc(
                            "<det nItem=\"1\"><prod/><imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN>"
                            "</ICMSSN102></ICMS><PIS><PISOutr><CST>99</CST><qBCProd>10.0000</qBCProd>"
                            "<vAliqProd>0.1000</vAliqProd><vPIS>1.00</vPIS></PISOutr></PIS></imposto></det>"
                            "<det nItem=\"2\"><prod/><imposto><IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"
                            "<ISSQN><vBC>10.00</vBC></ISSQN></imposto></det>"
                            "<total><ICMSTot><vBC>1.00</vBC><vNF>10.50</vNF></ICMSTot><ISSQNtot><vBC>2.00</vBC>"
                            "</ISSQNtot></total>")))
                 ->Get_NFe()
                 ->Get_InfNFe();
  auto icms = inf->Get_Det()->Get_Item(0)->Get_Imposto()->Get_ICMS();
  EXPECT_EQ(icms->Get_ICMSSN102()->Get_Orig() + icms->Get_ICMSSN102()->Get_CSOSN(), "0102");
  EXPECT_EQ(icms->Get_ICMS00()->Get_CST() + icms->Get_ICMSSN101()->Get_CSOSN() + icms->Get_ICMSPart()->Get_CST(), "");
  auto outr = inf->Get_Det()->Get_Item(0)->Get_Imposto()->Get_PIS()->Get_PISOutr();
  EXPECT_EQ(outr->Get_QBCProd() + "|" + outr->Get_VAliqProd() + "|" + outr->Get_VBC() + "|" + outr->Get_PPIS(),
            "10.0000|0.1000||");
  auto imp2 = inf->Get_Det()->Get_Item(1)->Get_Imposto();
  EXPECT_EQ(imp2->Get_IPI()->Get_IPINT()->Get_CST(), "53");
  EXPECT_EQ(imp2->Get_ISSQN()->Get_VBC(), "10.00");
  EXPECT_EQ(inf->Get_Total()->Get_ICMSTot()->Get_VBC(), "1.00");
  EXPECT_EQ(inf->Get_Total()->Get_ISSQNtot()->Get_VBC(), "2.00");
  EXPECT_EQ(inf->Get_Total()->Get_ICMSTot()->Get_VNF(), "10.50");
  EXPECT_EQ(inf->Get_Total()->Get_RetTrib()->Get_VIRRF(), "");
}

TEST(ProcNFeV400, TransportBillingPaymentAndCane) {
  std::string forDia;
  for (int d = 1; d <= 30; ++d) forDia += "<forDia dia=\"" + std::to_string(d) + "\"><qtde>" + std::to_string(d * 10) +
                                           ".0000000000</qtde></forDia>";
  auto inf = GetnfeProc(LoadXMLData(Proc(
                            "<transp><modFrete>9</modFrete><veicTransp><placa>V1</placa></veicTransp>"
                            "<reboque><placa>R1</placa><UF>SP</UF><RNTC>1</RNTC></reboque><reboque><placa>R2</placa>"
                            "</reboque><vol><esp>A</esp></vol><vol><lacres><nLacre>L1</nLacre></lacres><lacres>"
                            "<nLacre>L2</nLacre></lacres></vol><vol/></transp><pag><detPag><tPag>01</tPag></detPag>"
                            "<detPag><tPag>03</tPag></detPag><vTroco>5.00</vTroco></pag><infAdic><obsCont xCampo=\"a\">"
                            "<xTexto>1</xTexto></obsCont><obsCont xCampo=\"b\"><xTexto>2</xTexto></obsCont></infAdic>"
                            "<cana><safra>2024/2025</safra>" + forDia + "<deduc><xDed>x</xDed></deduc></cana>")))
                 ->Get_NFe()
                 ->Get_InfNFe();
  auto tr = inf->Get_Transp();
  EXPECT_EQ(tr->Get_ModFrete(), "9");
  EXPECT_EQ(tr->Get_VeicTransp()->Get_Placa(), "V1");
  ASSERT_EQ(tr->Get_Reboque()->Get_Count(), 2);
  EXPECT_EQ(tr->Get_Reboque()->Get_Item(0)->Get_RNTC(), "1");
  EXPECT_EQ(tr->Get_Reboque()->Get_Item(1)->Get_Placa(), "R2");
  EXPECT_EQ(tr->Get_Vol()->Get_Count(), 3);
  EXPECT_EQ(tr->Get_Vol()->Get_Item(0)->Get_Lacres()->Get_Count(), 0);
  EXPECT_EQ(tr->Get_Vol()->Get_Item(1)->Get_Lacres()->Get_Count(), 2);
  EXPECT_EQ(tr->Get_Vol()->Get_Item(2)->Get_Lacres()->Get_Count(), 0);
  EXPECT_EQ(tr->Get_Transporta()->Get_UF(), "");
  EXPECT_EQ(tr->Get_Reboque().get(), tr->Get_Reboque().get());
  EXPECT_EQ(inf->Get_Pag()->Get_DetPag()->Get_TPag(), "01");
  EXPECT_EQ(inf->Get_Pag()->Get_VTroco(), "5.00");
  EXPECT_EQ(inf->Get_InfAdic()->Get_ObsCont()->Get_XCampo(), "a");
  auto cana = inf->Get_Cana();
  ASSERT_EQ(cana->Get_ForDia()->Get_Count(), 30);
  EXPECT_EQ(cana->Get_ForDia()->Get_Item(29)->Get_Dia(), "30");
  EXPECT_EQ(cana->Get_ForDia()->Get_Item(29)->Get_Qtde(), "300.0000000000");
  EXPECT_EQ(cana->Get_Deduc()->Get_XDed(), "x");
}

TEST(ProcNFeV400, SignatureGroupInTheNfeNamespaceAndProtocol) {
  auto proc = GetnfeProc(LoadXMLData(Proc(
      "", "<protNFe versao=\"4.00\"><infProt Id=\"ID1\"><chNFe>35240112345678000195550010000012341123456780</chNFe>"
          "</infProt></protNFe>")));
  auto sigDoc = LoadXMLData(
      "<nfeProc xmlns=\"" + kNs + "\"><NFe><Signature><SignedInfo><Reference URI=\"#x\"><Transforms>"
      "<Transform Algorithm=\"t1\"><XPath>p1</XPath><XPath/></Transform><Transform Algorithm=\"t2\"/></Transforms>"
      "<DigestMethod Algorithm=\"sha1\"/><DigestValue>ZA==</DigestValue></Reference></SignedInfo>"
      "<KeyInfo><X509Data><X509Certificate>Q0VSVA==</X509Certificate></X509Data></KeyInfo></Signature></NFe></nfeProc>");
  auto sig = GetnfeProc(sigDoc)->Get_NFe()->Get_Signature();
  auto ref = sig->Get_SignedInfo()->Get_Reference();
  EXPECT_EQ(ref->Get_URI(), "#x");
  auto transforms = ref->Get_Transforms();
  ASSERT_EQ(transforms->Get_Count(), 2);
  EXPECT_EQ(transforms->Get_Transform(0)->Get_Algorithm(), "t1");
  EXPECT_EQ(transforms->Get_Transform(0)->Get_Count(), 2);
  EXPECT_EQ(transforms->Get_Transform(0)->Get_XPath(0), "p1");
  EXPECT_EQ(transforms->Get_Transform(0)->Get_XPath(1), "");
  EXPECT_EQ(transforms->Get_Transform(1)->Get_Count(), 0);
  EXPECT_EQ(ref->Get_DigestMethod()->Get_Algorithm(), "sha1");
  EXPECT_EQ(sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate(), "Q0VSVA==");
  transforms->Add()->Set_Algorithm("t3");
  EXPECT_EQ(transforms->Get_Transform(2)->Get_Algorithm(), "t3");

  auto prot = proc->Get_ProtNFe();
  EXPECT_EQ(prot->Get_InfProt()->Get_ChNFe(), "35240112345678000195550010000012341123456780");
  EXPECT_EQ(prot->Get_Signature()->Get_Id(), "");
}

TEST(ProcNFeV400, OperationCountsOfTheInterfaces) {
  // Own operations of some interfaces, beyond those of IXMLNode.
  const std::pair<const char*, int> expected[] = {
      {"TNfeProc", 4},   {"TNFe", 3},        {"InfNFe", 20},     {"Ide", 45},       {"NFref", 7},
      {"RefNF", 12},     {"RefNFP", 16},     {"RefECF", 6},      {"Emit", 19},      {"TEnderEmi", 22},
      {"Avulsa", 22},    {"Dest", 19},       {"TLocal", 18},     {"AutXML", 4},     {"Det", 7},
      {"Prod", 62},      {"DI", 23},         {"Adi", 10},        {"DetExport", 3},  {"ExportInd", 6},
      {"Rastro", 10},    {"VeicProd", 48},   {"Med", 4},         {"Arma", 8},       {"Comb", 20},
      {"CIDE", 6},       {"Encerrante", 10}, {"ImpostoDevol", 3}, {"Transp", 11},   {"TransformType", 5},
      {"TransformsType", 3}, {"ReferenceType", 10}, {"DetList", 3}, {"NVEList", 3},
  };
  for (auto& [name, ops] : expected) {
    const xmlbinding::ClassMeta* found = nullptr;
    for (int i = 0; i < kClassMetaCount; ++i)
      if (std::string(kClassMeta[i].name) == name) found = &kClassMeta[i];
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->ownOperations, ops) << name;
  }
  EXPECT_EQ(kClassMetaCount, 116);
  // The recipient list property of Ide reads last, after xJust.
  const xmlbinding::ClassMeta* ide = nullptr;
  for (int i = 0; i < kClassMetaCount; ++i)
    if (std::string(kClassMeta[i].name) == "Ide") ide = &kClassMeta[i];
  EXPECT_STREQ(ide->members[ide->memberCount - 1].name, "NFref");
}

}  // namespace
