// The CT-e 1.04 reader over a processed normal CT-e, a document holding the
// alternatives that one lacks, and small documents for the edge cases.
// Reads of absent elements follow the document's options (auto-create on by
// default, as in the importer's document).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

#include "xmlbinding/procCTe_v104.h"
#include "xmlbinding/tests/TestText.h"

namespace {

using namespace xmlbinding_tests;

using namespace procCTe_v104;
using xmlbinding::EIntfCastError;
using xmlbinding::EListError;
using xmlbinding::EXMLDocError;
using xmlbinding::IXMLDocumentPtr;
using xmlbinding::LoadXMLData;

const std::string kNs = "http://www.portalfiscal.inf.br/cte";
const std::string kDsig = "http://www.w3.org/2000/09/xmldsig#";

std::string Proc(const std::string& infCteBody) {
  return "<cteProc xmlns=\"" + kNs + "\" versao=\"1.04\"><CTe><infCte versao=\"1.04\" Id=\"CTe1\">" + infCteBody +
         "</infCte></CTe></cteProc>";
}

class NormalCte104 : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = LoadXMLData(Fixture("procCTe_v104.xml"));
    proc = GetcteProc(doc);
    inf = proc->Get_CTe()->Get_InfCte();
  }
  IXMLDocumentPtr doc;
  IXMLCteProcPtr proc;
  IXMLInfCtePtr inf;
};

TEST_F(NormalCte104, ValuesTheImportReads) {
  EXPECT_EQ(proc->Get_Versao(), "1.04");
  EXPECT_EQ(inf->Get_Ide()->Get_NCT(), "4567");
  EXPECT_EQ(inf->Get_Ide()->Get_DhEmi(), "2012-03-20T08:15:00");
  EXPECT_EQ(inf->Get_VPrest()->Get_VTPrest(), "1500.00");
  EXPECT_EQ(inf->Get_VPrest()->Get_Comp()->Get_Item(1)->Get_VComp(), "300.00");
  EXPECT_EQ(inf->Get_Imp()->Get_ICMS()->Get_ICMS00()->Get_CST(), "00");
  EXPECT_EQ(inf->Get_Rem()->Get_InfNFe()->Get_Item(0)->Get_Chave(), "35120398765432000110550010000123451000123456");
  EXPECT_EQ(inf->Get_Rem()->Get_InfNF()->Get_Item(0)->Get_DEmi(), "2012-03-19");
}

TEST_F(NormalCte104, RootIdentificationAndTaker) {
  EXPECT_EQ(J({inf->Get_Versao(), inf->Get_Id()}), "1.04|CTe35120312345678000195570010000045671123456789");
  auto ide = inf->Get_Ide();
  EXPECT_EQ(J({ide->Get_CUF(), ide->Get_CCT(), ide->Get_CFOP(), ide->Get_NatOp(), ide->Get_ForPag(), ide->Get_Mod(),
               ide->Get_Serie(), ide->Get_NCT(), ide->Get_DhEmi(), ide->Get_TpImp(), ide->Get_TpEmis(),
               ide->Get_CDV(), ide->Get_TpAmb(), ide->Get_TpCTe(), ide->Get_ProcEmi(), ide->Get_VerProc()}),
            "35|12345678|5353|PRESTACAO DE SERVICO DE TRANSPORTE|1|57|1|4567|2012-03-20T08:15:00|1|1|9|2|0|0|"
            "TRANSP 2.1");
  EXPECT_EQ(J({ide->Get_RefCTE(), ide->Get_CMunEnv(), ide->Get_XMunEnv(), ide->Get_UFEnv(), ide->Get_Modal(),
               ide->Get_TpServ(), ide->Get_CMunIni(), ide->Get_XMunIni(), ide->Get_UFIni(), ide->Get_CMunFim(),
               ide->Get_XMunFim(), ide->Get_UFFim(), ide->Get_Retira(), ide->Get_XDetRetira(), ide->Get_DhCont(),
               ide->Get_XJust()}),
            "35120212345678000195570010000045001123456780|3550308|SAO PAULO|SP|01|0|3509502|CAMPINAS|SP|3106200|"
            "BELO HORIZONTE|MG|1|RETIRA NA DOCA 3|2012-03-20T07:00:00|SEFAZ FORA DO AR PARA TESTE DE CONTINGENCIA");
  auto t = ide->Get_Toma4();
  EXPECT_EQ(J({t->Get_Toma(), t->Get_CNPJ(), t->Get_IE(), t->Get_XNome(), t->Get_XFant(), t->Get_Fone(),
               t->Get_Email()}),
            "4|55443322000166|778899001122|FRIGORIFICO TOMADOR LTDA|TOMADOR|1144445555|fiscal@tomador.example");
  auto e = t->Get_EnderToma();
  EXPECT_EQ(J({e->Get_XLgr(), e->Get_Nro(), e->Get_XCpl(), e->Get_XBairro(), e->Get_CMun(), e->Get_XMun(),
               e->Get_CEP(), e->Get_UF(), e->Get_CPais(), e->Get_XPais()}),
            "RUA DO TOMADOR|44|SALA 4|INDUSTRIAL|3548708|SAO BERNARDO DO CAMPO|09600000|SP|1058|BRASIL");
}

TEST_F(NormalCte104, ComplementFlowDeliveryAndObservations) {
  auto c = inf->Get_Compl();
  EXPECT_EQ(J({c->Get_XCaracAd(), c->Get_XCaracSer(), c->Get_XEmi(), c->Get_OrigCalc(), c->Get_DestCalc(),
               c->Get_XObs()}),
            "CARGA REFRIGERADA|ENTREGA EXPRESSA|JOAO EMISSOR|CAMPINAS|BELO HORIZONTE|MANTER ENTRE 0 E 4 GRAUS");
  auto f = c->Get_Fluxo();
  ASSERT_EQ(f->Get_Pass()->Get_Count(), 2);
  EXPECT_EQ(J({f->Get_XOrig(), f->Get_Pass()->Get_Item(0)->Get_XPass(), f->Get_Pass()->Get_Item(1)->Get_XPass(),
               f->Get_XDest(), f->Get_XRota()}),
            "CPQ|RPO|UBE|BHZ|ROTA 12");
  EXPECT_EQ(f->Get_Pass(), f->Get_Pass());  // the list made at construction
  auto ent = c->Get_Entrega();
  EXPECT_EQ(J({ent->Get_ComData()->Get_TpPer(), ent->Get_ComData()->Get_DProg(), ent->Get_NoInter()->Get_TpHor(),
               ent->Get_NoInter()->Get_HIni(), ent->Get_NoInter()->Get_HFim()}),
            "2|2012-03-22|3|08:00:00|12:00:00");
  // Only the first of several ObsCont is typed; xCampo is the attribute.
  EXPECT_EQ(J({c->Get_ObsCont()->Get_XCampo(), c->Get_ObsCont()->Get_XTexto(), c->Get_ObsFisco()->Get_XCampo(),
               c->Get_ObsFisco()->Get_XTexto()}),
            "Pedido|778899|Regime|ESPECIAL 12");
  std::string fields;
  auto kids = c->Get_ChildNodes();
  for (int i = 0; i < kids->Get_Count(); ++i)
    if (kids->Get(i)->Get_NodeName() == "ObsCont") fields += kids->Get(i)->Get_Attribute("xCampo") + ";";
  EXPECT_EQ(fields, "Pedido;Lote;");  // the second only through the child nodes
}

TEST_F(NormalCte104, IssuerSenderAndDocuments) {
  auto emit = inf->Get_Emit();
  EXPECT_EQ(J({emit->Get_CNPJ(), emit->Get_IE(), emit->Get_XNome(), emit->Get_XFant()}),
            "12345678000195|111222333444|TRANSPORTES EXEMPLO LTDA|EXEMPLO LOG");
  auto ee = emit->Get_EnderEmit();
  EXPECT_EQ(J({ee->Get_XLgr(), ee->Get_Nro(), ee->Get_XCpl(), ee->Get_XBairro(), ee->Get_CMun(), ee->Get_XMun(),
               ee->Get_CEP(), ee->Get_UF(), ee->Get_Fone()}),
            "RODOVIA ANHANGUERA|KM 100|GALPAO 1|DISTRITO INDUSTRIAL|3509502|CAMPINAS|13000000|SP|1932321000");

  auto rem = inf->Get_Rem();
  EXPECT_EQ(J({rem->Get_CNPJ(), rem->Get_IE(), rem->Get_XNome(), rem->Get_XFant(), rem->Get_Fone(), rem->Get_Email()}),
            "98765432000110|555666777888|FRIGORIFICO REMETENTE SA|REMETENTE|1933330000|expedicao@remetente.example");
  auto er = rem->Get_EnderReme();
  EXPECT_EQ(J({er->Get_XLgr(), er->Get_Nro(), er->Get_XCpl(), er->Get_XBairro(), er->Get_CMun(), er->Get_XMun(),
               er->Get_CEP(), er->Get_UF(), er->Get_CPais(), er->Get_XPais()}),
            "AVENIDA DO FRIGORIFICO|2000|PORTARIA 2|JARDIM|3509502|CAMPINAS|13010000|SP|1058|BRASIL");
  ASSERT_EQ(rem->Get_InfNF()->Get_Count(), 1);
  auto nf = rem->Get_InfNF()->Get_Item(0);
  EXPECT_EQ(J({nf->Get_NRoma(), nf->Get_NPed(), nf->Get_Mod(), nf->Get_Serie(), nf->Get_NDoc(), nf->Get_DEmi(),
               nf->Get_VBC(), nf->Get_VICMS(), nf->Get_VBCST(), nf->Get_VST(), nf->Get_VProd(), nf->Get_VNF(),
               nf->Get_NCFOP(), nf->Get_NPeso(), nf->Get_PIN()}),
            "R-10|P-20|01|3|998877|2012-03-19|1000.00|120.00|0.00|0.00|1000.00|1000.00|5101|250.500|123456789");
  auto lr = nf->Get_LocRet();
  EXPECT_EQ(J({lr->Get_CNPJ(), lr->Get_XNome(), lr->Get_XLgr(), lr->Get_Nro(), lr->Get_XCpl(), lr->Get_XBairro(),
               lr->Get_CMun(), lr->Get_XMun(), lr->Get_UF()}),
            "98765432000291|FRIGORIFICO REMETENTE FILIAL|ESTRADA VELHA|S/N|KM 3|RURAL|3552403|SUMARE|SP");
  ASSERT_EQ(rem->Get_InfNFe()->Get_Count(), 2);
  EXPECT_EQ(J({rem->Get_InfNFe()->Get_Item(0)->Get_PIN(), rem->Get_InfNFe()->Get_Item(1)->Get_Chave()}),
            "987654321|35120398765432000110550010000123461000123467");
  ASSERT_EQ(rem->Get_InfOutros()->Get_Count(), 1);
  auto o = rem->Get_InfOutros()->Get_Item(0);
  EXPECT_EQ(J({o->Get_TpDoc(), o->Get_DescOutros(), o->Get_NDoc(), o->Get_DEmi(), o->Get_VDocFisc()}),
            "99|DECLARACAO DE CONTEUDO|DC-5|2012-03-18|55.00");
}

TEST_F(NormalCte104, ShipperReceiverAndRecipient) {
  auto x = inf->Get_Exped();
  EXPECT_EQ(J({x->Get_CPF(), x->Get_IE(), x->Get_XNome(), x->Get_Fone(), x->Get_Email(),
               x->Get_EnderExped()->Get_XLgr(), x->Get_EnderExped()->Get_XMun(), x->Get_EnderExped()->Get_CPais()}),
            "12345678909|ISENTO|JOSE EXPEDIDOR|1930001111|jose@expedidor.example|RUA DO EXPEDIDOR|SUMARE|1058");
  auto r = inf->Get_Receb();
  auto rr = r->Get_EnderReceb();
  EXPECT_EQ(J({r->Get_CNPJ(), r->Get_IE(), r->Get_XNome(), r->Get_Fone(), r->Get_Email(), rr->Get_XLgr(),
               rr->Get_Nro(), rr->Get_XCpl(), rr->Get_XBairro(), rr->Get_CMun(), rr->Get_XMun(), rr->Get_CEP(),
               rr->Get_UF(), rr->Get_XPais()}),
            "66554433000177|0623456789012|ARMAZEM RECEBEDOR LTDA|3133334444|doca@recebedor.example|"
            "AVENIDA DO ARMAZEM|900|DOCA 1|CONTAGEM INDUSTRIAL|3118601|CONTAGEM|32000000|MG|BRASIL");
  auto d = inf->Get_Dest();
  auto de = d->Get_EnderDest();
  EXPECT_EQ(J({d->Get_CNPJ(), d->Get_IE(), d->Get_XNome(), d->Get_Fone(), d->Get_ISUF(), d->Get_Email(),
               de->Get_XLgr(), de->Get_Nro(), de->Get_XCpl(), de->Get_XBairro(), de->Get_CMun(), de->Get_XMun(),
               de->Get_CEP(), de->Get_UF(), de->Get_CPais(), de->Get_XPais()}),
            "11222333000144|0629876543210|ACOUGUE DESTINATARIO LTDA|3132221111|123456789|"
            "compras@destinatario.example|RUA DO ACOUGUE|15|LOJA 1|SAVASSI|3106200|BELO HORIZONTE|30110000|MG|1058|"
            "BRASIL");
  auto le = d->Get_LocEnt();
  EXPECT_EQ(J({le->Get_CPF(), le->Get_XNome(), le->Get_XLgr(), le->Get_Nro(), le->Get_XCpl(), le->Get_XBairro(),
               le->Get_CMun(), le->Get_XMun(), le->Get_UF()}),
            "98765432100|MARIA ENTREGA|RUA DA ENTREGA|33|CASA|CENTRO|3106200|BELO HORIZONTE|MG");
  // The shipper carries CPF: its CNPJ reads empty and is appended, as the
  // importer's fallback from CNPJ to CPF relies on.
  EXPECT_EQ(x->Get_CNPJ(), "");
  EXPECT_EQ(ChildNames(x), "CPF IE xNome fone enderExped email CNPJ");
  EXPECT_EQ(x->Get_CPF(), "12345678909");
}

TEST_F(NormalCte104, ValuesAndTaxes) {
  auto v = inf->Get_VPrest();
  ASSERT_EQ(v->Get_Comp()->Get_Count(), 2);
  EXPECT_EQ(J({v->Get_VTPrest(), v->Get_VRec(), v->Get_Comp()->Get_Item(0)->Get_XNome(),
               v->Get_Comp()->Get_Item(0)->Get_VComp(), v->Get_Comp()->Get_Item(1)->Get_XNome()}),
            "1500.00|1500.00|FRETE PESO|1200.00|PEDAGIO");
  auto imp = inf->Get_Imp();
  auto i00 = imp->Get_ICMS()->Get_ICMS00();
  EXPECT_EQ(J({i00->Get_CST(), i00->Get_VBC(), i00->Get_PICMS(), i00->Get_VICMS(), imp->Get_VTotTrib(),
               imp->Get_InfAdFisco()}),
            "00|1500.00|12.00|180.00|240.00|ICMS RECOLHIDO PELO EMITENTE");
}

TEST_F(NormalCte104, NormalCteGroups) {
  auto n = inf->Get_InfCTeNorm();
  auto carga = n->Get_InfCarga();
  ASSERT_EQ(carga->Get_InfQ()->Get_Count(), 2);
  EXPECT_EQ(J({carga->Get_VCarga(), carga->Get_ProPred(), carga->Get_XOutCat(), carga->Get_InfQ()->Get_Item(1)->Get_CUnid(),
               carga->Get_InfQ()->Get_Item(1)->Get_TpMed(), carga->Get_InfQ()->Get_Item(1)->Get_QCarga()}),
            "2055.00|CARNE BOVINA RESFRIADA|CAIXAS TERMICAS|03|CAIXAS|20.0000");
  ASSERT_EQ(n->Get_ContQt()->Get_Count(), 1);
  auto cont = n->Get_ContQt()->Get_Item(0);
  ASSERT_EQ(cont->Get_LacContQt()->Get_Count(), 2);
  EXPECT_EQ(J({cont->Get_NCont(), cont->Get_LacContQt()->Get_Item(1)->Get_NLacre(), cont->Get_DPrev()}),
            "CONT-001|LAC-B|2012-03-22");

  auto docAnt = n->Get_DocAnt();
  ASSERT_EQ(docAnt->Get_Count(), 1);
  auto emi = docAnt->Get_EmiDocAnt(0);
  EXPECT_EQ(J({emi->Get_CNPJ(), emi->Get_IE(), emi->Get_UF(), emi->Get_XNome()}),
            "44555666000177|333444555666|PR|TRANSPORTADORA ANTERIOR LTDA");
  ASSERT_EQ(emi->Get_IdDocAnt()->Get_Count(), 1);
  auto id = emi->Get_IdDocAnt()->Get_Item(0);
  ASSERT_EQ(id->Get_IdDocAntPap()->Get_Count(), 1);
  ASSERT_EQ(id->Get_IdDocAntEle()->Get_Count(), 1);
  auto pap = id->Get_IdDocAntPap()->Get_Item(0);
  EXPECT_EQ(J({pap->Get_TpDoc(), pap->Get_Serie(), pap->Get_Subser(), pap->Get_NDoc(), pap->Get_DEmi(),
               id->Get_IdDocAntEle()->Get_Item(0)->Get_Chave()}),
            "07|U|1|4455|2012-03-15|41120344555666000177570010000011111000011118");

  ASSERT_EQ(n->Get_Seg()->Get_Count(), 1);
  auto seg = n->Get_Seg()->Get_Item(0);
  EXPECT_EQ(J({seg->Get_RespSeg(), seg->Get_XSeg(), seg->Get_NApol(), seg->Get_NAver(), seg->Get_VCarga()}),
            "4|SEGURADORA EXEMPLO SA|APOL-1234|AVB-5678|2055.00");
  // The modal group inside infModal stays a generic node.
  auto modal = n->Get_InfModal();
  EXPECT_EQ(modal->Get_VersaoModal(), "1.04");
  auto rodo = modal->Get_ChildNodes()->FindNode("rodo");
  ASSERT_TRUE(rodo);
  EXPECT_EQ(rodo->Get_ChildNodes()->FindNode("RNTRC")->Get_Text(), "12345678");
  EXPECT_THROW(xmlbinding::IntfCast<IXMLInfModal>(rodo), EIntfCastError);

  ASSERT_EQ(n->Get_Peri()->Get_Count(), 1);
  auto p = n->Get_Peri()->Get_Item(0);
  EXPECT_EQ(J({p->Get_NONU(), p->Get_XNomeAE(), p->Get_XClaRisco(), p->Get_GrEmb(), p->Get_QTotProd(),
               p->Get_QVolTipo(), p->Get_PontoFulgor()}),
            "1203|GASOLINA|3|II|200 L|1 TAMBOR|-43");
  ASSERT_EQ(n->Get_VeicNovos()->Get_Count(), 1);
  auto vn = n->Get_VeicNovos()->Get_Item(0);
  EXPECT_EQ(J({vn->Get_Chassi(), vn->Get_CCor(), vn->Get_XCor(), vn->Get_CMod(), vn->Get_VUnit(), vn->Get_VFrete()}),
            "9BWZZZ377VT004251|01|BRANCO|123456|45000.00|800.00");

  auto cobr = n->Get_Cobr();
  auto fat = cobr->Get_Fat();
  ASSERT_EQ(cobr->Get_Dup()->Get_Count(), 2);
  auto dup = cobr->Get_Dup()->Get_Item(1);
  EXPECT_EQ(J({fat->Get_NFat(), fat->Get_VOrig(), fat->Get_VDesc(), fat->Get_VLiq(), dup->Get_NDup(), dup->Get_DVenc(),
               dup->Get_VDup()}),
            "FAT-4567|1550.00|50.00|1500.00|4567-2|2012-05-20|750.00");

  auto sub = n->Get_InfCteSub();
  auto ref = sub->Get_TomaICMS()->Get_RefNF();
  EXPECT_EQ(J({sub->Get_ChCte(), ref->Get_CNPJ(), ref->Get_Mod(), ref->Get_Serie(), ref->Get_Subserie(), ref->Get_Nro(),
               ref->Get_Valor(), ref->Get_DEmi()}),
            "35120212345678000195570010000044441123456785|55443322000166|01|2|1|3344|1500.00|2012-03-10");
}

TEST_F(NormalCte104, SignatureInItsOwnNamespaceAndProtocol) {
  // The typed member finds a Signature in the CT-e namespace only; reading it
  // appends an empty one there, beside the document's signature.
  auto cte = proc->Get_CTe();
  auto typed = cte->Get_Signature();
  EXPECT_EQ(typed->Get_SignatureValue()->Get_Text(), "");
  EXPECT_EQ(ChildNames(cte), "infCte Signature Signature");
  auto sig = cte->Get_ChildNodes()->FindNode("Signature", kDsig);
  ASSERT_TRUE(sig);
  EXPECT_EQ(sig->Get_ChildNodes()->FindNode("SignatureValue")->Get_Text(), "Q1RlU2lnbmF0dXJlVmFsdWVGb3JUZXN0c09ubHk=");

  auto prot = proc->Get_ProtCTe();
  auto ip = prot->Get_InfProt();
  EXPECT_EQ(J({prot->Get_Versao(), ip->Get_Id(), ip->Get_TpAmb(), ip->Get_VerAplic(), ip->Get_ChCTe(), ip->Get_DhRecbto(),
               ip->Get_NProt(), ip->Get_DigVal(), ip->Get_CStat(), ip->Get_XMotivo()}),
            "1.04|CTe135120000045678|2|SP-CTe-2012|35120312345678000195570010000045671123456789|2012-03-20T08:16:30|"
            "135120000045678|pZ1t3kQv2w5n8J0lY7mTqK9cXoE=|100|Autorizado o uso do CT-e");
}

// ---- the alternatives document -------------------------------------------------

class Alternatives104 : public ::testing::Test {
 protected:
  void SetUp() override {
    proc = GetcteProc(LoadXMLData(Fixture("procCTe_v104_alternatives.xml")));
    inf = proc->Get_CTe()->Get_InfCte();
  }
  IXMLCteProcPtr proc;
  IXMLInfCtePtr inf;
};

TEST_F(Alternatives104, TakerDeliveryAndPartiesByCpf) {
  auto ide = inf->Get_Ide();
  EXPECT_EQ(J({ide->Get_Toma03()->Get_Toma(), ide->Get_Toma4()->Get_Toma(), ide->Get_Toma4()->Get_CPF()}),
            "0|4|11122233344");
  auto ent = inf->Get_Compl()->Get_Entrega();
  EXPECT_EQ(J({ent->Get_SemData()->Get_TpPer(), ent->Get_NoPeriodo()->Get_TpPer(), ent->Get_NoPeriodo()->Get_DIni(),
               ent->Get_NoPeriodo()->Get_DFim(), ent->Get_SemHora()->Get_TpHor(), ent->Get_ComHora()->Get_TpHor(),
               ent->Get_ComHora()->Get_HProg()}),
            "0|4|2012-03-21|2012-03-23|0|2|10:30:00");
  EXPECT_EQ(J({inf->Get_Rem()->Get_CPF(), inf->Get_Rem()->Get_InfNF()->Get_Item(0)->Get_LocRet()->Get_CPF(),
               inf->Get_Exped()->Get_CNPJ(), inf->Get_Receb()->Get_CPF(), inf->Get_Dest()->Get_CPF(),
               inf->Get_Dest()->Get_LocEnt()->Get_CNPJ(),
               inf->Get_InfCTeNorm()->Get_DocAnt()->Get_EmiDocAnt(0)->Get_CPF()}),
            "22233344455|33344455566|88999000000111|44455566677|55566677788|66777888000199|77788899900");
}

// Each ICMS group reads its own children: the vBC of ICMS90 is not the one
// of ICMS20, and the importer's test in schema order finds the first filled.
TEST_F(Alternatives104, EveryIcmsGroupReadsItsOwnValues) {
  auto icms = inf->Get_Imp()->Get_ICMS();
  auto g20 = icms->Get_ICMS20();
  auto g60 = icms->Get_ICMS60();
  auto g90 = icms->Get_ICMS90();
  auto gou = icms->Get_ICMSOutraUF();
  EXPECT_EQ(J({g20->Get_CST(), g20->Get_PRedBC(), g20->Get_VBC(), g20->Get_PICMS(), g20->Get_VICMS()}),
            "20|10.00|900.00|12.00|108.00");
  EXPECT_EQ(icms->Get_ICMS45()->Get_CST(), "40");
  EXPECT_EQ(J({g60->Get_CST(), g60->Get_VBCSTRet(), g60->Get_VICMSSTRet(), g60->Get_PICMSSTRet(), g60->Get_VCred()}),
            "60|800.00|96.00|12.00|5.00");
  EXPECT_EQ(J({g90->Get_CST(), g90->Get_PRedBC(), g90->Get_VBC(), g90->Get_PICMS(), g90->Get_VICMS(), g90->Get_VCred()}),
            "90|5.00|950.00|7.00|66.50|1.50");
  EXPECT_EQ(J({gou->Get_CST(), gou->Get_PRedBCOutraUF(), gou->Get_VBCOutraUF(), gou->Get_PICMSOutraUF(),
               gou->Get_VICMSOutraUF()}),
            "90|1.00|990.00|4.00|39.60");
  EXPECT_EQ(icms->Get_ICMSSN()->Get_IndSN(), "1");
  std::string first;
  for (auto cst : {icms->Get_ICMS00()->Get_CST(), g20->Get_CST(), icms->Get_ICMS45()->Get_CST()})
    if (first.empty()) first = cst;
  EXPECT_EQ(first, "20");
  EXPECT_EQ(ChildNames(icms), "ICMS20 ICMS45 ICMS60 ICMS90 ICMSOutraUF ICMSSN ICMS00");
}

TEST_F(Alternatives104, SubstitutionComplementAndAnnulment) {
  auto sub = inf->Get_InfCTeNorm()->Get_InfCteSub();
  EXPECT_EQ(J({sub->Get_TomaICMS()->Get_RefNFe(), sub->Get_TomaICMS()->Get_RefCte(),
               sub->Get_TomaNaoICMS()->Get_RefCteAnu()}),
            "35120311111111000111550010000000011000000012|35120311111111000111570010000000021000000023|"
            "35120311111111000111570010000000031000000034");
  auto comp = inf->Get_InfCteComp();
  auto pres = comp->Get_VPresComp();
  ASSERT_EQ(pres->Get_CompComp()->Get_Count(), 2);
  EXPECT_EQ(J({comp->Get_Chave(), pres->Get_VTPrest(), pres->Get_CompComp()->Get_Item(0)->Get_XNome(),
               pres->Get_CompComp()->Get_Item(1)->Get_VComp()}),
            "35120312345678000195570010000040001123456781|150.00|FRETE VALOR|50.00");
  // ICMSComp is a node of the same class as ICMS of imp.
  auto impComp = comp->Get_ImpComp();
  IXMLTImpPtr icmsComp = impComp->Get_ICMSComp();
  auto g00 = icmsComp->Get_ICMS00();
  EXPECT_EQ(J({g00->Get_CST(), g00->Get_VBC(), g00->Get_PICMS(), g00->Get_VICMS(), impComp->Get_VTotTrib(),
               impComp->Get_InfAdFisco()}),
            "00|150.00|12.00|18.00|20.00|COMPLEMENTO DE VALOR");
  auto anu = inf->Get_InfCteAnu();
  EXPECT_EQ(J({anu->Get_ChCte(), anu->Get_DEmi()}), "35120312345678000195570010000039991123456782|2012-03-25");
}

TEST_F(Alternatives104, SignatureInTheCteNamespaceIsTyped) {
  auto sig = proc->Get_CTe()->Get_Signature();
  auto si = sig->Get_SignedInfo();
  auto ref = si->Get_Reference();
  EXPECT_EQ(J({sig->Get_Id(), si->Get_Id(), si->Get_CanonicalizationMethod()->Get_Algorithm(),
               si->Get_SignatureMethod()->Get_Algorithm(), ref->Get_Id(), ref->Get_URI(), ref->Get_Type(),
               ref->Get_DigestMethod()->Get_Algorithm(), ref->Get_DigestValue()}),
            "SIG-1|SI-1|c14n|rsa-sha1|REF-1|#CTe-ALT|urn:type|sha1|RElHRVNU");
  auto transforms = ref->Get_Transforms();
  ASSERT_EQ(transforms->Get_Count(), 2);
  auto t0 = transforms->Get_Transform(0);
  ASSERT_EQ(t0->Get_Count(), 2);
  EXPECT_EQ(J({t0->Get_Algorithm(), t0->Get_XPath(0), t0->Get_XPath(1), transforms->Get_Transform(1)->Get_Algorithm()}),
            "enveloped|/a|/b|c14n");
  // The signature value is the node's own text, beside its Id.
  auto sv = sig->Get_SignatureValue();
  EXPECT_EQ(J({sv->Get_Id(), sv->Get_Text(), sig->Get_KeyInfo()->Get_Id(),
               sig->Get_KeyInfo()->Get_X509Data()->Get_X509Certificate()}),
            "SV-1|U0lHVkFM|KI-1|Q0VSVA==");
  sv->Set_Id("SV-2");
  EXPECT_EQ(sv->Get_Text(), "U0lHVkFM");
  // The protocol's signature is of the same class and reads its own subtree.
  auto protSig = proc->Get_ProtCTe()->Get_Signature();
  EXPECT_EQ(J({protSig->Get_Id(), protSig->Get_SignatureValue()->Get_Text(), protSig->Get_SignatureValue()->Get_Id()}),
            "SIG-PROT|UFJPVA==|");
}

// ---- edge cases over small documents --------------------------------------------

TEST(ProcCTeV104, TakerAlternativeIsCreatedOnReadAsLastChildOfIde) {
  auto doc = LoadXMLData(Proc("<ide><nCT>1</nCT><toma4><toma>4</toma><CNPJ>1</CNPJ></toma4><xJust>x</xJust></ide>"));
  auto ide = GetcteProc(doc)->Get_CTe()->Get_InfCte()->Get_Ide();
  auto toma03 = ide->Get_Toma03();
  EXPECT_EQ(toma03->Get_Toma(), "");
  EXPECT_EQ(ChildNames(ide), "nCT toma4 xJust toma03");
  EXPECT_EQ(ide->Get_Toma03(), toma03);  // a second read finds the created element
  EXPECT_EQ(ide->Get_Toma4()->Get_CNPJ(), "1");
  EXPECT_EQ(ide->Get_Toma03()->Get_XML(), "<toma03><toma></toma></toma03>");

  // The importer writes toma of toma03 where the document names the taker elsewhere.
  auto doc2 = LoadXMLData(Proc("<ide><toma4><toma>1</toma></toma4></ide>"));
  auto ide2 = GetcteProc(doc2)->Get_CTe()->Get_InfCte()->Get_Ide();
  ide2->Get_Toma03()->Set_Toma("1");
  EXPECT_EQ(ide2->Get_XML(), "<ide><toma4><toma>1</toma></toma4><toma03><toma>1</toma></toma03></ide>");

  // A document holding toma03: toma4 is appended and its CNPJ reads empty.
  auto doc3 = LoadXMLData(Proc("<ide><toma03><toma>0</toma></toma03></ide>"));
  auto ide3 = GetcteProc(doc3)->Get_CTe()->Get_InfCte()->Get_Ide();
  EXPECT_EQ(ide3->Get_Toma4()->Get_CNPJ(), "");
  EXPECT_EQ(ChildNames(ide3), "toma03 toma4");
}

TEST(ProcCTeV104, WithoutAutoCreateAnAbsentNameFailsAndNothingIsAdded) {
  auto doc = LoadXMLData(Proc("<ide><toma4><toma>4</toma></toma4></ide><rem><CNPJ>1</CNPJ></rem>"));
  doc->Set_Options(doc->Get_Options() & ~xmlbinding::doNodeAutoCreate);
  auto inf = GetcteProc(doc)->Get_CTe()->Get_InfCte();
  const std::string before = doc->Get_XML();
  struct Case {
    std::function<void()> read;
    std::string message;
  } cases[] = {
      {[&] { inf->Get_Ide()->Get_Toma03(); }, "Node \"toma03\" not found"},
      {[&] { inf->Get_Rem()->Get_CPF(); }, "Node \"CPF\" not found"},
      {[&] { inf->Get_Compl(); }, "Node \"compl\" not found"},
      {[&] { GetcteProc(doc)->Get_ProtCTe(); }, "Node \"protCTe\" not found"},
      {[&] { inf->Get_Ide()->Get_Toma4()->Set_CNPJ("1"); }, "Node \"CNPJ\" not found"},
  };
  for (auto& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EXMLDocError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  EXPECT_EQ(inf->Get_Rem()->Get_CNPJ(), "1");
  EXPECT_EQ(doc->Get_XML(), before);
}

TEST(ProcCTeV104, RootBindingAcceptsOnlyCteProcInTheCteNamespace) {
  for (std::string text : {std::string("<CTe xmlns=\"") + kNs + "\"><infCte/></CTe>",
                           std::string("<cteProc versao=\"1.04\"><CTe/></cteProc>"),
                           std::string("<cteProc xmlns=\"urn:other\"/>"),
                           std::string("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>")}) {
    EXPECT_THROW(GetcteProc(LoadXMLData(text)), EIntfCastError) << text;
  }
  // A prefixed document binds, and its children are found by local name.
  auto prefixed = GetcteProc(LoadXMLData("<c:cteProc xmlns:c=\"" + kNs + "\" versao=\"1.04\"><c:CTe><c:infCte>"
                                         "<c:ide><c:nCT>9</c:nCT></c:ide></c:infCte></c:CTe></c:cteProc>"));
  EXPECT_EQ(prefixed->Get_Versao(), "1.04");
  EXPECT_EQ(prefixed->Get_CTe()->Get_InfCte()->Get_Ide()->Get_NCT(), "9");
  // An empty document gets a new root in the CT-e namespace; everything reads empty.
  auto doc = xmlbinding::NewXMLDocument();
  auto fresh = GetcteProc(doc);
  EXPECT_EQ(fresh->Get_NodeName(), "cteProc");
  EXPECT_EQ(fresh->Get_NamespaceURI(), kNs);
  EXPECT_EQ(fresh->Get_CTe()->Get_InfCte()->Get_Ide()->Get_Toma4()->Get_EnderToma()->Get_XMun(), "");
  EXPECT_EQ(fresh->Get_Versao(), "");
}

TEST(ProcCTeV104, NamesMatchWithCase) {
  auto doc = LoadXMLData(Proc("<ide><nct>1</nct><TOMA03><toma>1</toma></TOMA03></ide><compl><entrega/></compl>"));
  auto inf = GetcteProc(doc)->Get_CTe()->Get_InfCte();
  EXPECT_EQ(inf->Get_Ide()->Get_NCT(), "");
  EXPECT_EQ(inf->Get_Ide()->Get_Toma03()->Get_Toma(), "");
  EXPECT_EQ(ChildNames(inf->Get_Ide()), "nct TOMA03 nCT toma03");
  inf->Get_Compl()->Get_Entrega();
  EXPECT_EQ(ChildNames(inf->Get_Compl()), "entrega Entrega");
}

TEST(ProcCTeV104, ListsAndTheDocAntNode) {
  auto doc = LoadXMLData(Proc("<rem><CNPJ>1</CNPJ><infNF><nDoc>1</nDoc></infNF><infNF><nDoc>2</nDoc></infNF>"
                              "<infNF><nDoc>3</nDoc></infNF></rem><infCTeNorm><infCarga/></infCTeNorm>"));
  auto inf = GetcteProc(doc)->Get_CTe()->Get_InfCte();
  auto rem = inf->Get_Rem();
  EXPECT_EQ(rem->Get_InfNF()->Get_Count(), 3);
  EXPECT_EQ(rem->Get_InfNF()->Get_Item(2)->Get_NDoc(), "3");
  EXPECT_EQ(rem->Get_InfNFe()->Get_Count(), 0);
  EXPECT_EQ(rem->Get_InfOutros()->Get_Count(), 0);
  try {
    rem->Get_InfNFe()->Get_Item(0);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (0)");
  }
  rem->Get_InfNFe()->Add()->Set_Chave("K1");
  EXPECT_EQ(rem->Get_InfNFe()->Get_Count(), 1);
  EXPECT_EQ(rem->Get_InfNFe()->Get_Item(0)->Get_Chave(), "K1");
  rem->Get_InfNF()->Insert(0)->Set_NDoc("0");
  EXPECT_EQ(ChildNames(rem), "infNF CNPJ infNF infNF infNF infNFe");
  EXPECT_EQ(rem->Get_InfNF()->Get_Item(0)->Get_NDoc(), "0");

  // docAnt is itself the list of its emiDocAnt children, complete on creation.
  auto norm = inf->Get_InfCTeNorm();
  auto docAnt = norm->Get_DocAnt();
  EXPECT_EQ(docAnt->Get_Count(), 0);
  auto emi = docAnt->Add();
  emi->Set_CNPJ("44");
  emi->Get_IdDocAnt()->Add()->Get_IdDocAntEle()->Add()->Set_Chave("E1");
  docAnt->Insert(0)->Set_CPF("55");
  ASSERT_EQ(docAnt->Get_Count(), 2);
  EXPECT_EQ(docAnt->Get_EmiDocAnt(0)->Get_CPF(), "55");
  auto id = docAnt->Get_EmiDocAnt(1)->Get_IdDocAnt()->Get_Item(0);
  EXPECT_EQ(id->Get_IdDocAntEle()->Get_Item(0)->Get_Chave(), "E1");
  EXPECT_EQ(id->Get_IdDocAntPap()->Get_Count(), 0);
  EXPECT_THROW(docAnt->Get_EmiDocAnt(2), EListError);
  // A list of infCTeNorm: Add appends after every child already there.
  norm->Get_Peri()->Add()->Set_NONU("1203");
  EXPECT_EQ(ChildNames(norm), "infCarga docAnt peri");
}

TEST(ProcCTeV104, TransformNodesAreListsOfTheirChildren) {
  auto doc = LoadXMLData("<cteProc xmlns=\"" + kNs + "\"><CTe><Signature><SignedInfo><Reference><Transforms>"
                         "<Transform Algorithm=\"a\"/><!-- note --><Other/><Transform Algorithm=\"b\"/>"
                         "</Transforms></Reference></SignedInfo></Signature></CTe></cteProc>");
  auto transforms =
      GetcteProc(doc)->Get_CTe()->Get_Signature()->Get_SignedInfo()->Get_Reference()->Get_Transforms();
  ASSERT_EQ(transforms->Get_Count(), 2);  // neither the comment nor Other
  EXPECT_EQ(transforms->Get_Transform(1)->Get_Algorithm(), "b");
  auto t = transforms->Get_Transform(0);
  EXPECT_EQ(t->Get_Count(), 0);
  EXPECT_THROW(t->Get_XPath(0), EListError);
  auto added = t->Add("/last");
  EXPECT_EQ(added->Get_NodeName(), "XPath");
  t->Insert(0, "/first");
  ASSERT_EQ(t->Get_Count(), 2);
  EXPECT_EQ(J({t->Get_XPath(0), t->Get_XPath(1), t->Get_Algorithm()}), "/first|/last|a");
  auto third = transforms->Add();
  third->Set_Algorithm("c");
  EXPECT_EQ(transforms->Get_Count(), 3);
  EXPECT_EQ(transforms->Get_Transform(2)->Get_Algorithm(), "c");
}

}  // namespace
