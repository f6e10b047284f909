// The demo's invoices of the text's rarer groups (invoice discount, interstate
// sale to a final consumer, tax substitution with its poverty fund, import,
// return with the IPI returned, boxes): each text carries what its invoice
// holds, and the engine turns it into an NF-e that passes the schema, the
// authority's totals rules and the signature check, with every ICMSTot total
// the sum of its items; and the demo's coupon to a known client, sent as NF-e,
// names the client's address.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFCeTx2.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Tx2.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/XmlSigner.h"
#include "platform/fiscal/XmlSupport.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"

namespace {

using Linhas = std::vector<std::string>;

// One invoice and what is expected of it. The pairs in linhas are looked up in the document text
// and their values compared in full; the entries of elementos are only searched for as fragments
// of the XML.
struct Caso {
  int id;
  const char* grupo;
  std::vector<std::pair<const char*, const char*>> linhas;  // key (as written) and value
  std::vector<const char*> elementos;                      // what the XML must hold
};

const std::vector<Caso>& Casos() {
  // The amounts of a case agree among themselves, so a changed value usually needs others changed
  // too. In 988101, 2500.00 less 100.00 is 2400.00. In 988102, 2% of 500.00 is 10.00 and 18 less
  // 12 per cent of it is 30.00. In 988104, 10000.00 plus 1400.00 and 1140.00 is 12540.00. In
  // 988106, 12 boxes at 370.00 are 4440.00, for 240 KG.
  static const std::vector<Caso> casos = {
      {988101, "desconto na fatura",
       {{"VDESC_W10", "100.00"}, {"VNF_W16", "2400.00"}, {"VDESC_I17", "100.00"}, {"NFAT_Y03", "88101"},
        {"VORIG_Y04", "2500.00"}, {"VDESC_Y05", "100.00"}, {"VLIQ_Y06", "2400.00"}, {"NDUP_Y08", "001"}},
       {"<fat><nFat>88101</nFat><vOrig>2500.00</vOrig><vDesc>100.00</vDesc><vLiq>2400.00</vLiq></fat>"}},
      {988102, "interestadual a consumidor final",
       {{"IDDEST_B11A", "2"}, {"INDFINAL_B25A", "1"}, {"VFCPUFDEST_W04C", "10.00"}, {"VICMSUFDEST_W04E", "30.00"},
        {"VICMSUFREMET_W04G", "0.00"}, {"VFCP_W04H", "0"}, {"VBCUFDEST_NA03", "500.00"},
        {"VBCFCPUFDEST_NA04", "500.00"}, {"PFCPUFDEST_NA05", "2.0000"}, {"PICMSUFDEST_NA07", "18.0000"},
        {"PICMSINTER_NA09", "12.00"}, {"PICMSINTERPART_NA11", "100.0000"}, {"VFCPUFDEST_NA13", "10.00"},
        {"VICMSUFDEST_NA15", "30.00"}, {"VICMSUFREMET_NA17", "0.00"}},
       {"<ICMSUFDest>", "<vICMSUFDest>30.00</vICMSUFDest>"}},
      {988103, "ICMS-ST com FCP-ST",
       {{"VBCST_W05", "1300.00"}, {"VST_W06", "51.00"}, {"VFCPST_W06A", "26.00"}, {"VFCPSTRET_W06B", "0.00"},
        {"MODBCST_N18", "4"}, {"PMVAST_N19", "30.0000"}, {"VBCST_N21", "1300.00"}, {"PICMSST_N22", "17.0000"},
        {"VICMSST_N23", "51.00"}, {"VBCFCPST_N23A", "1300.00"}, {"PFCPST_N23B", "2.0000"},
        {"VFCPST_N23D", "26.00"}, {"VNF_W16", "1077.00"}},
       {"<ICMS10>", "<vFCPST>26.00</vFCPST>"}},
      {988104, "importação",
       {{"TPNF_B11", "0"}, {"IDDEST_B11A", "3"}, {"VII_W11", "1400.00"}, {"VIPI_W12", "1140.00"},
        {"VBC_P02", "10000.00"}, {"VDESPADU_P03", "0.00"}, {"VII_P04", "1400.00"}, {"VIOF_P05", "0.00"},
        {"NDI_I19", "2612345678"}, {"NADICAO_I26", "1"}, {"VNF_W16", "12540.00"}},
       {"<II><vBC>10000.00</vBC>", "<DI>", "<adi>"}},
      {988105, "devolução com IPI devolvido",
       {{"FINNFE_B25", "4"}, {"VIPIDEVOL_W12A", "114.00"}, {"PDEVOL_UA02", "100.00"}, {"VIPIDEVOL_UA04", "114.00"},
        {"UFSAIDAPAIS_ZA02", "SP"}, {"VNF_W16", "1114.00"}},
       {"<impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>114.00</vIPIDevol></IPI></impostoDevol>", "<refNFe>",
        "<exporta>"}},
      {988106, "venda em caixas",
       {{"CEAN_I03", "17891000315504"}, {"CEANTRIB_I12", "7891000315507"}, {"UCOM_I09", "CX"},
        {"QCOM_I10", "12.0000"}, {"VUNCOM_I10A", "370.0000000000"}, {"VPROD_I11", "4440.00"},
        {"UTRIB_I13", "KG"}, {"QTRIB_I14", "240.0000"}, {"XPROD_I04", "BC-4471 - COSTELA BOVINA CONGELADA"}},
       {"<uCom>CX</uCom>"}},
  };
  return casos;
}

// Every element named `name` under `node`, summed to the cent.
long long SomaCentavos(xmlNode* node, const char* name) {
  // Adds in whole cents, so totals and items compare exactly, without floating-point error. A null
  // node gives 0, because the loop then has nothing to walk.
  long long soma = 0;
  for (xmlNode* c = node ? node->children : nullptr; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    // A matching element is read and not searched further; another element is searched at all its
    // depths. The node passed in is never matched itself, only what lies below it.
    if (xmlStrEqual(c->name, BAD_CAST name)) {
      const std::string t = fiscal::elementText(c);
      const auto ponto = t.find('.');
      // The fraction is padded with zeros and cut to two digits: "12.5" gives 12 * 100 plus "50",
      // which is 1250, and "30" without a point gives 3000.
      soma += std::stoll(t.substr(0, ponto)) * 100 + (ponto == std::string::npos ? 0 : std::stoll((t.substr(ponto + 1) + "00").substr(0, 2)));
    } else {
      soma += SomaCentavos(c, name);
    }
  }
  return soma;
}

class TextoNFeGruposDemo : public DemoSessionTest {
protected:
  // Builds the text of one invoice from a new TNFe, so nothing carries over between cases. An
  // exception of the build reaches the caller, which reports it under the case's name.
  Linhas Monta(int id) {
    TNFe nfe;
    nfe.id_nota = id;
    OpcoesTx2NFe opcoes;
    opcoes.ambiente = "Homologação";
    MontaTx2NFe(nfe, opcoes);
    return nfe.NFe;
  }
};

TEST_F(TextoNFeGruposDemo, EachInvoiceOfTheRarerGroupsCarriesItsValuesAndPassesTheEnginesChecks) {
  const auto& pki = fiscal::test::TestPki::get();
  // One engine serves all the cases; the schemas and the certificate are set once, before the
  // first conversion and signature.
  fiscal::NFe motor;
  motor.setDiretorioEsquemas(fiscal::test::schemaDir());
  motor.setCaminhoCertificado(pki.clientPfx());
  motor.setSenhaCertificado(pki.password);

  for (const Caso& caso : Casos()) {
    SCOPED_TRACE(caso.grupo);
    Linhas texto;
    try {
      texto = Monta(caso.id);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    for (const auto& [chave, valor] : caso.linhas) {
      std::string lido;
      EXPECT_TRUE(ValorTx2(texto, chave, lido)) << chave;
      EXPECT_EQ(lido, valor) << chave;
    }

    std::string xml, assinado;
    // When the conversion or the signature throws, the failure prints the whole document text, and
    // the loop goes on with the next invoice.
    try {
      xml = motor.ConverterLoteParaXml(TextoTx2(texto));
      assinado = motor.AssinarNota(xml);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << TextoTx2(texto);
      continue;
    }
    // The fragments are searched for in the XML as converted, while the signature is checked on
    // the signed copy.
    for (const char* elemento : caso.elementos) EXPECT_NE(xml.find(elemento), std::string::npos) << elemento;
    std::string motivo;
    EXPECT_TRUE(fiscal::verifySignatures(assinado, "infNFe", &motivo)) << motivo;

    // ICMSTot against its items, also for the totals the authority's rules leave out.
    fiscal::XmlDoc doc = fiscal::parseXml(xml, "NFe");
    xmlNode* inf = fiscal::childElement(xmlDocGetRootElement(doc.get()), "infNFe");
    xmlNode* tot = fiscal::childElement(fiscal::childElement(inf, "total"), "ICMSTot");
    // This assertion ends the whole test and not only the current case, since the code below reads
    // through these nodes.
    ASSERT_NE(tot, nullptr);
    // Declared inside the loop, so the sums start from zero for every invoice. Position i here
    // belongs to the name at position i of totais; the two arrays must keep the same length and
    // order.
    long long itens[5] = {};
    const char* const totais[] = {"vFCPST", "vFCPSTRet", "vFCPUFDest", "vICMSUFDest", "vIPIDevol"};
    for (xmlNode* det = inf->children; det; det = det->next)
      if (det->type == XML_ELEMENT_NODE && xmlStrEqual(det->name, BAD_CAST "det"))
        for (int i = 0; i < 5; ++i) itens[i] += SomaCentavos(det, totais[i]);
    // Compares the totals that are present in ICMSTot; a name without an element there is passed
    // over.
    for (int i = 0; i < 5; ++i)
      if (xmlNode* t = fiscal::childElement(tot, totais[i])) {
        SCOPED_TRACE(totais[i]);
        // The parent is passed because the sum looks only below the node it receives: given the
        // total's own element it would find no match and return 0.
        EXPECT_EQ(SomaCentavos(t->parent, totais[i]), itens[i]);
      }
  }
}

TEST_F(TextoNFeGruposDemo, TheCouponToAKnownClientSentAsNFeNamesItsAddress) {
  TNFCe cupom;
  cupom.id_NFCe = 988101;
  // The sending type is set before the build, which receives it through this object along with the
  // coupon's id.
  cupom.TipoEnvio = TeNFE;
  OpcoesTx2NFCe opcoes;
  opcoes.ambiente = "Homologação";
  MontaTx2NFCe(cupom, opcoes);
  // The document number, the postal code and the state registration are expected as bare digits,
  // without punctuation.
  const std::pair<const char*, const char*> esperado[] = {
      {"CNPJ_E02", "45723174000110"}, {"XLGR_E06", "Rua Barão do Rio Branco"}, {"NRO_E07", "1450"},
      {"XBAIRRO_E09", "Centro"},      {"CMUN_E10", "5002704"},                  {"XMUN_E11", "Campo Grande"},
      {"UF_E12", "MS"},               {"CEP_E13", "79002150"},                  {"INDIEDEST_E16A", "1"},
      {"IE_E17", "283112233"}};
  for (const auto& [chave, valor] : esperado) {
    std::string lido;
    EXPECT_TRUE(ValorTx2(cupom.NFCe, chave, lido)) << chave;
    EXPECT_EQ(lido, valor) << chave;
  }
}

}  // namespace
