// The whole NF-e document text built from the database: the golden text of a
// note with every group, converted by the fiscal engine to schema-valid XML,
// and the header's rules and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_NFeTx2Monta.h"
#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "edoc/tests/NFeTx2Fixture.h"
#include "platform/fiscal/NFeConverter.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

// Environment variable the build takes the technical responsible's CSRT from. SetUp gives it a
// value, and the refusal case "hash switched on without CSRT" takes it away to provoke the error.
const char* const kEnvCsrt = "TALVO_CSRT_RESP_TECNICO";

// Directory of the XSD files the converter validates against. It hangs on the source tree, so the
// tests need the checkout and not only the built binary.
std::string SchemaNFe() { return std::string(TALVO_SOURCE_DIR) + "/reference/nfe-xsd/PL_009_V4"; }
// Path of the golden text, shared by the comparison and by the rewrite, so both work on the same
// file.
std::string Golden() { return std::string(TALVO_SOURCE_DIR) + "/edoc/tests/fixtures/nfe-completa.tx2"; }

// Reads a file whole and in binary mode, so the CRLF line ends reach the comparison untouched on
// every platform. A file that cannot be opened gives an empty string, which shows up as a plain
// mismatch with the golden text rather than as an exception.
std::string Le(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every test starts from the complete note that SetUp inserts, changes a few rows with Sql and
// builds the text again from the database. The table-driven tests wrap each case in a transaction
// and roll it back, so the build has to see rows that are not yet committed. Monta lets an
// exception reach the test, while Mensagem turns it into text for the tests of refusals.
class NFeTx2MontaTests : public BaseEdocTeste {
protected:
  // The base goes first because the inserts at the end run through the Sql it provides. The
  // variable is in place before any test builds a note, since the complete note carries the CSRT
  // hash.
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // The comma keeps both assignments under the if. The value is copied into a string at once,
    // because the setenv below may invalidate the pointer getenv returned.
    if (const char* v = std::getenv(kEnvCsrt)) csrtAnterior_ = v, tinhaCsrt_ = true;
    // The hash in the note is computed from this value together with the access key, so another
    // value here would change the HASHCSRT_ZD09 line and break the golden text. The last argument
    // makes it replace whatever the machine has set.
    setenv(kEnvCsrt, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", 1);
    // InsereNotaCompleta only produces the statements; the lambda runs each one through this
    // test's own Sql, so the rows land in the session the tests use.
    InsereNotaCompleta([this](const std::string& s) { Sql(s); });
  }
  // The environment belongs to the whole process, so the variable goes back to its state before
  // SetUp; otherwise the value would leak into other tests of the same binary.
  void TearDown() override {
    // Restoring an empty string is not the same as unsetting, hence the two branches.
    if (tinhaCsrt_)
      setenv(kEnvCsrt, csrtAnterior_.c_str(), 1);
    else
      unsetenv(kEnvCsrt);
    BaseEdocTeste::TearDown();
  }

  // Builds the note from its id alone: MontaTx2NFe fills the lines in NFe and the key in
  // chave_acesso. A refusal comes out as an exception and fails the calling test. Each call reads
  // the database again, so it shows what the statements before it changed.
  TNFe Monta(int id = kNotaCompleta, const OpcoesTx2NFe& opcoes = Homologacao()) {
    TNFe nfe;
    nfe.id_nota = id;
    MontaTx2NFe(nfe, opcoes);
    return nfe;
  }
  // Default options of the tests. The environment in the header does not follow this text: the
  // production case keeps these options, changes only IDENTIFICACAO_AMBIENTE_NFE in the parameters
  // to 1, and expects TPAMB_B24=1 with the recipient's real name.
  static OpcoesTx2NFe Homologacao() {
    OpcoesTx2NFe o;
    o.ambiente = "Homologação";
    return o;
  }
  // Runs the build and returns the refusal's message, or an empty string when the build passes.
  // The note comes in by reference so that the caller can look at what the build left in it, which
  // the refusal test needs to show that no lines remain.
  std::string Mensagem(TNFe& nfe, const OpcoesTx2NFe& opcoes = Homologacao()) {
    try {
      MontaTx2NFe(nfe, opcoes);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  // Compares the whole line, key and value, with exact case. That is how "CNPJ_E02=" can demand an
  // element that is there but empty.
  static bool Tem(const Linhas& l, const std::string& linha) { return std::find(l.begin(), l.end(), linha) != l.end(); }
  // Asks by key alone and throws the value away, so a check for absence holds whatever value the
  // line would have carried.
  static bool TemChave(const Linhas& l, const std::string& chave) {
    std::string v;
    return ValorTx2(l, chave, v);
  }

  // Value of the variable before SetUp; it means something only while tinhaCsrt_ is true.
  std::string csrtAnterior_;
  // Tells a variable that was set to an empty text from one that was not set at all.
  bool tinhaCsrt_ = false;
};

// Checks the complete note in three stages: the text against the golden file, the same text
// through the fiscal engine, and the copy stored in the database. The first catches any changed
// line; the second catches a text that is stable but that the schema does not accept.
TEST_F(NFeTx2MontaTests, CompleteNoteMatchesItsGoldenTextAndConvertsToSchemaValidXml) {
  TNFe nfe = Monta();
  const std::string texto = TextoTx2(nfe.NFe);
  // The build must hand the key back to the caller as well as write it in the text.
  EXPECT_EQ(nfe.chave_acesso, ChaveNotaCompleta());

  // Setting the variable to any value, even an empty one, rewrites the golden file, and the
  // comparison below then passes by construction, so the new file has to be read through before it
  // is kept. The temporary stream is destroyed at the end of this statement, which flushes and
  // closes the file before Le opens it.
  if (std::getenv("TALVO_UPDATE_GOLDEN")) std::ofstream(Golden(), std::ios::binary) << texto << "\r\n";
  // The file ends in a line break that TextoTx2 does not produce, so CRLF is added here just as in
  // the rewrite above.
  EXPECT_EQ(texto + "\r\n", Le(Golden())) << "TALVO_UPDATE_GOLDEN=1 rewrites the golden text";

  // The engine converts it (schema and the authority's own-number rules) to the note's key.
  std::vector<fiscal::ConvertedNFe> xml;
  // The catch puts the engine's own message in the test report. FAIL leaves the test, so nothing
  // below runs on an empty result.
  try {
    xml = fiscal::NFeConverter(SchemaNFe()).convert(texto);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  // Fatal on purpose, because the lines below index the first document.
  ASSERT_EQ(xml.size(), 1u);
  // The engine's key and the key stored with the note must agree, or the XML would belong to
  // another document than the one recorded.
  EXPECT_EQ(xml[0].chave, ChaveNotaCompleta());
  // Looks for one element of each optional group in the XML. The text comparison cannot show a
  // group that was written but lost in the conversion; this loop does, and names the element in
  // the failure.
  for (const char* elemento : {"<refNFP>", "<autXML>", "<dup>", "<exporta>", "<obsCont xCampo=\"Filial\">",
                               "<detExport>", "<exportInd>", "<origComb>", "<gCred>", "<infIntermed>",
                               "<tBand>02</tBand>", "<infRespTec>", "<hashCSRT>", "<qExport>3.3334</qExport>"})
    EXPECT_NE(xml[0].xml.find(elemento), std::string::npos) << elemento;

  // The build keeps what it wrote.
  EXPECT_EQ(Valor("SELECT ARQUIVO_TX2 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 500").AsString(), texto);
}

// A CST-60 item whose ST retained before is repassed to the destination state goes in the
// layout's ICMSST group with the destination's pair, and the note passes the schema; with a zero
// pair it stays in ICMS60, which has no place for the pair.
TEST_F(NFeTx2MontaTests, RepassedTaxSubstitutionGoesInItsOwnGroupAndPassesTheSchema) {
  // Both passes give item 503 the same retained pair, 90 and 8.1; only the destination pair, 95
  // and 11.4, comes and goes. Whatever changes between the two XML texts is therefore due to that
  // pair alone.
  for (bool repasse : {true, false}) {
    // Adds the pass to every failure message below, which would otherwise read the same for both.
    SCOPED_TRACE(repasse ? "repassed" : "not repassed");
    // Without a transaction for each pass, the second would still find the destination pair
    // written by the first and would land in the wrong group.
    session_->StartTransaction();
    // The conditional piece is made a std::string because two character literals cannot be joined
    // with +.
    Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET BASE_CALCULO_ICMS_ST_RETIDO = 90, VALOR_ICMS_ST_RETIDO = 8.1" +
        std::string(repasse ? ", BASE_CALCULO_ST = 95, VALOR_ICMS_ST = 11.4" : "") + " WHERE ID_ITEM_NOTA_FISCAL = 503");
    const std::string texto = TextoTx2(Monta().NFe);
    // The text is already in memory, so the rows go back before the conversion. The continue in
    // the catch below can then leave the pass without an open transaction behind it.
    session_->Rollback();
    std::vector<fiscal::ConvertedNFe> xml;
    try {
      xml = fiscal::NFeConverter(SchemaNFe()).convert(texto);
    } catch (const std::exception& e) {
      // Records the failure and goes on, where FAIL would leave the test and hide the result of
      // the other pass.
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_EQ(xml.size(), 1u);
    if (repasse) {
      // The searched text runs over neighbouring elements, so it fixes their order as well as
      // their values. The 90 in the row must come out with two decimals, as 90.00.
      EXPECT_NE(xml[0].xml.find("<ICMSST><orig>0</orig><CST>60</CST><vBCSTRet>90.00</vBCSTRet>"), std::string::npos)
          << xml[0].xml;
      // The destination pair in the same format: 95 becomes 95.00 and 11.4 becomes 11.40.
      EXPECT_NE(xml[0].xml.find("<vBCSTDest>95.00</vBCSTDest><vICMSSTDest>11.40</vICMSSTDest>"), std::string::npos);
      // The search covers the whole document, so this holds only while no other item of the
      // complete note falls in ICMS60. Keep that in mind when adding items to it.
      EXPECT_EQ(xml[0].xml.find("<ICMS60>"), std::string::npos);
    } else {
      EXPECT_NE(xml[0].xml.find("<ICMS60>"), std::string::npos);
      // The pair must not turn up anywhere else either once the item is back in ICMS60.
      EXPECT_EQ(xml[0].xml.find("<vBCSTDest>"), std::string::npos);
    }
  }
}

// Runs a table of small changes to the complete note. The time cases show that the UTC offset
// comes from the company's state and the issue date together: for SP, 10:30 on 2026-12-10 gives
// -03:00, but 10:30 on 2018-01-15, in summer time, gives -02:00. The local hour itself stays as
// stored.
TEST_F(NFeTx2MontaTests, HeaderRulesOnTheNote) {
  // One case: the statements that change the note, the lines that must then be there and the keys
  // that must not.
  struct Caso {
    // Goes in front of each failure message, the only sign of which case failed.
    const char* nome;
    // Run in this order before the build. An empty list tests the complete note as inserted.
    std::vector<std::string> sql;
    // Whole lines, KEY=value, matched exactly by Tem.
    Linhas presentes;
    // Bare keys without "=", looked up by TemChave; a full line here would not work as a key.
    std::vector<std::string> ausentes;
  };
  // Some totals are derived. With VALOR_ICMS_ST 77, FCPST 26 and FCPSTRET 1, vST is 77 - 26 - 1 =
  // 50.00. With an FCP of 4 on item 501, the ICMS total drops to 20.00 and the 4.00 goes in its
  // own line. With a discount of 100 the duplicates still add up to 1000.00, so the invoice's
  // original amount is 1000 + 100 = 1100.00. Plates and registrations lose their punctuation: 'qwe
  // 1b22' becomes QWE1B22 and '12.345.678' becomes 12345678.
  const std::vector<Caso> casos = {
      {"homologation: the recipient's name is the fixed text; production: the recipient's",
       {},
       {"XNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "TPAMB_B24=2"},
       {}},
      {"a company in Mato Grosso do Sul issues four hours behind UTC, whatever the state's row holds",
       {"UPDATE TALVO_MAT.ESTADO SET FUSO_HORARIO = NULL"},
       {"DHEMI_B09=2026-12-10T10:30:00-04:00"},
       {}},
      {"a company in Mato Grosso: four hours behind",
       {"UPDATE TALVO_FIS.EMPRESA SET UF = 'MT'"},
       {"DHEMI_B09=2026-12-10T10:30:00-04:00"},
       {}},
      {"a company in São Paulo: three hours behind",
       {"UPDATE TALVO_FIS.EMPRESA SET UF = 'SP'"},
       {"DHEMI_B09=2026-12-10T10:30:00-03:00"},
       {}},
      {"a company in Acre: five hours behind",
       {"UPDATE TALVO_FIS.EMPRESA SET UF = 'AC'"},
       {"DHEMI_B09=2026-12-10T10:30:00-05:00"},
       {}},
      {"São Paulo's summer hour on a note issued while it was kept",
       {"UPDATE TALVO_FIS.EMPRESA SET UF = 'SP'",
        "UPDATE TALVO_NFE.NOTA_FISCAL SET DATA_EMISSAO = TO_DATE('15/01/2018 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), "
        "DATA_SAIDA_ENTRADA = NULL WHERE ID_NOTA_FISCAL = 500"},
       {"DHEMI_B09=2018-01-15T10:30:00-02:00"},
       {}},
      {"production environment",
       {"UPDATE TALVO_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1"},
       {"XNOME_E04=TRADING EXPORTADORA SA", "TPAMB_B24=1"},
       {}},
      {"recipient without document: an empty CNPJ element",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = NULL WHERE ID_NOTA_FISCAL = 500"},
       {"CNPJ_E02="},
       {"CPF_E03"}},
      {"natural-person recipient",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '529.982.247-25' WHERE ID_NOTA_FISCAL = 500"},
       {"CPF_E03=52998224725"},
       {"CNPJ_E02"}},
      {"a recipient in another municipality of the state keeps the vehicle with NAO_ENVIA_TRANSP 0",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET MUNICIPIO_DEST = 'DOURADOS' WHERE ID_NOTA_FISCAL = 500"},
       {"PLACA_X19=ABC1D23", "UF_X20=MS"},
       {}},
      {"with NAO_ENVIA_TRANSP the vehicle goes only within the municipality",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET MUNICIPIO_DEST = 'DOURADOS' WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_VEN.PARAMETROS SET NAO_ENVIAR_TRANSP_OP_INTERMUN = 1"},
       {},
       {"PLACA_X19", "UF_X20"}},
      {"a recipient in another state gets no vehicle",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET UF_DEST = 'SP' WHERE ID_NOTA_FISCAL = 500"},
       {"IDDEST_B11A=2"},
       {"PLACA_X19"}},
      {"the hash and its identifier only while the technical note is in force",
       {"DELETE FROM TALVO_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2020.005'"},
       {"CNPJ_ZD02=44555666000199"},
       {"IDCSRT_ZD08", "HASHCSRT_ZD09"}},
      {"the intermediary indicator only while technical note 2020.006 is in force",
       {"DELETE FROM TALVO_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2020.006'"},
       {"INDPRES_B25B=9"},
       {"INDINTERMED_B25C"}},
      {"the order's taxpayer observation goes as the branch's; a blank one gives none",
       {"UPDATE TALVO_VEN.PEDIDO SET OBS_CONT = '   ' WHERE SEQUENCIAL_PEDIDO = 60"},
       {},
       {"XCAMPO_Z05", "XTEXTO_Z06"}},
      {"the containers' insured value when the company includes it and the order has no observation",
       {"UPDATE TALVO_VEN.PEDIDO SET OBS_CONT = NULL WHERE SEQUENCIAL_PEDIDO = 60",
        "UPDATE TALVO_VEN.PARAMETROS SET INCLUI_VALOR_CONTAINER_XML = 1",
        "UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_COBERTURA_CONTAINER = 1234.5 WHERE ID_NOTA_FISCAL = 500"},
       {"XCAMPO_Z05=ValorContainer", "XTEXTO_Z06=1234.50"},
       {}},
      {"an entry note of a cattle settlement with a species group of the early-slaughter incentive: its map",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL) "
        "VALUES (61, 1, 1234, 500)",
        "INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, NUMERO_MAPA_PRECOCE) "
        "VALUES (5, 7, 1, 'MS-2026-0042')",
        "INSERT INTO TALVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO) "
        "VALUES (1, 5, 61, 'P')",
        "INSERT INTO TALVO_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO, INCENTIVO_PRECOCE) VALUES "
        "(3, 'BOVINOS', 0), (4, 'NOVILHO PRECOCE', 1)",
        "INSERT INTO TALVO_PEC.RECEPCAO_GADO (ID_RECEPCAO_GADO, ID_ORDEM_COMPRA_GADO, ID_GRUPO_ESPECIE) VALUES "
        "(1, 7, 3), (2, 7, 4)"},
       {"XCAMPO_Z05=Precoce_MS", "XTEXTO_Z06=MS-2026-0042"},
       {}},
      {"no species group of the incentive, or no map: no such observation",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL) "
        "VALUES (61, 1, 1234, 500)",
        "INSERT INTO TALVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, NUMERO_MAPA_PRECOCE) "
        "VALUES (5, 7, 1, 'MS-2026-0042'), (6, 8, 1, NULL)",
        "INSERT INTO TALVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO) "
        "VALUES (1, 5, 61, 'P'), (2, 6, 61, 'F')",
        "INSERT INTO TALVO_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO, INCENTIVO_PRECOCE) VALUES "
        "(3, 'BOVINOS', 0), (4, 'NOVILHO PRECOCE', 1)",
        "INSERT INTO TALVO_PEC.RECEPCAO_GADO (ID_RECEPCAO_GADO, ID_ORDEM_COMPRA_GADO, ID_GRUPO_ESPECIE) VALUES "
        "(1, 7, 3), (2, 8, 4)"},
       {},
       {"XCAMPO_Z05", "XTEXTO_Z06"}},
      {"the order's observation comes first",
       {"UPDATE TALVO_VEN.PARAMETROS SET INCLUI_VALOR_CONTAINER_XML = 1",
        "UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_COBERTURA_CONTAINER = 1234.5 WHERE ID_NOTA_FISCAL = 500"},
       {"XCAMPO_Z05=Filial", "XTEXTO_Z06=PEDIDO DA FILIAL 2"},
       {}},
      {"the ICMS total is the items' ICMS less their FCP",
       {"UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET PERC_FCP = 2, VALOR_FCP = 4 WHERE ID_ITEM_NOTA_FISCAL = 501"},
       {"VICMS_W04=20.00", "VFCP_W04H=4.00"},
       {}},
      {"tax substitution: vST is the ST less its poverty funds, which go in their own totals",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET BASE_CALCULO_ICMS_ST = 1300, VALOR_ICMS_ST = 77, VALOR_FCPST = 26, "
        "VALOR_FCPSTRET = 1 WHERE ID_NOTA_FISCAL = 500"},
       {"VBCST_W05=1300.00", "VST_W06=50.00", "VFCPST_W06A=26.00", "VFCPSTRET_W06B=1.00"},
       {}},
      {"import tax and returned IPI from the invoice",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_IMPOSTO_IMPORTACAO = 14, VALOR_IPI_DEVOLVIDO = 5.5 "
        "WHERE ID_NOTA_FISCAL = 500"},
       {"VII_W11=14.00", "VIPIDEVOL_W12A=5.50"},
       {}},
      {"the destination's share within the state, and the final consumer it makes",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_ICMS_INTER_UF_DESTINO = 30, VALOR_COMBATE_POBREZA = 10 "
        "WHERE ID_NOTA_FISCAL = 500"},
       {"INDFINAL_B25A=1", "VFCPUFDEST_W04C=10.00", "VICMSUFDEST_W04E=30.00", "VICMSUFREMET_W04G=0.00"},
       {}},
      {"no destination's share to an interstate recipient with a registration",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET UF_DEST = 'SP', VALOR_ICMS_INTER_UF_DESTINO = 30 WHERE ID_NOTA_FISCAL = 500"},
       {"IDDEST_B11A=2"},
       {"VFCPUFDEST_W04C", "VICMSUFDEST_W04E", "VICMSUFREMET_W04G"}},
      {"the destination's share to an interstate final consumer without registration, whose fund is no vFCP",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET UF_DEST = 'SP', INSCRICAO_ESTADUAL_DEST = NULL, "
        "IDENTIFICACAO_IE_DESTINATARIO = 9, VALOR_ICMS_INTER_UF_DESTINO = 30, VALOR_COMBATE_POBREZA = 10 "
        "WHERE ID_NOTA_FISCAL = 500"},
       {"VICMSUFDEST_W04E=30.00", "VFCPUFDEST_W04C=10.00", "VFCP_W04H=0"},
       {"IE_E17"}},
      {"an invoice discount: the amount before it, the discount and the net of the duplicates",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_DESCONTO = 100 WHERE ID_NOTA_FISCAL = 500"},
       {"VORIG_Y04=1100.00", "VDESC_Y05=100.00", "VLIQ_Y06=1000.00", "VDESC_W10=100.00"},
       {}},
      {"the ICMS the recipient withholds on the freight",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TRANSP_VALOR_SERVICO_RETENCAO = 150, TRANSP_BASE_ICMS_RETENCAO = 150, "
        "TRANSP_ALIQUOTA_ICMS_RETENCAO = 12, TRANSP_VALOR_ICMS_RETENCAO = 18, TRANSP_CFOP_RETENCAO = '5353' "
        "WHERE ID_NOTA_FISCAL = 500"},
       {"VSERV_X12=150.00", "VBCRET_X13=150.00", "PICMSRET_X14=12.0000", "VICMSRET_X15=18.00", "CFOP_X16=5353",
        "CMUNFG_X17=5002704"},
       {}},
      {"no withholding group while nothing is withheld",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TRANSP_VALOR_SERVICO_RETENCAO = 150, TRANSP_VALOR_ICMS_RETENCAO = 0 "
        "WHERE ID_NOTA_FISCAL = 500"},
       {},
       {"VSERV_X12", "CMUNFG_X17"}},
      {"the load list's second trailer, the state of its registered vehicle, the carrier's RNTRC and the seal",
       {"UPDATE TALVO_VEN.ROMANEIO SET PLACA_CARRETA = 'XYZ-0A11', PLACA_CARRETA2 = 'qwe 1b22' "
        "WHERE SEQUENCIAL_ROMANEIO = 70",
        "INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA) VALUES (1, 'QWE1B22', 'PR')",
        "UPDATE TALVO_VEN.TRANSPORTADORA SET RNTRC = '12.345.678' WHERE SEQUENCIAL_TRANSPORTADORA = 7",
        "UPDATE TALVO_NFE.NOTA_FISCAL SET NUMERO_LACRE = 'L-0091' WHERE ID_NOTA_FISCAL = 500"},
       {"PLACA_X23=QWE1B22", "UF_X24=PR", "RNTC_X21=12345678", "NLACRE_X34=L-0091"},
       {}},
      {"a trailer without a registered vehicle takes the load list's state; none, no trailer",
       {"UPDATE TALVO_VEN.ROMANEIO SET PLACA_CARRETA = 'XYZ-0A11' WHERE SEQUENCIAL_ROMANEIO = 70"},
       {"PLACA_X23=XYZ0A11", "UF_X24=MS"},
       {}},
      {"the issuer's complement and substitute registration, the recipient's SUFRAMA",
       {"UPDATE TALVO_FIS.EMPRESA SET COMPLEMENTO = 'GALPAO 2', IEST = '28.999.888-1'",
        "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, SUFRAMA) VALUES (20, 'TRADING', ' 200300400 ')"},
       {"XCPL_C08=GALPAO 2", "IEST_C18=289998881", "ISUF_E18=200300400"},
       {}},
      {"the slip's digitable line follows the complementary information",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET INFORMACOES_COMPLEMENTARES = 'Pagamento em 30 dias', "
        "LINHA_DIGITAVEL = '23790.00009 01234.567891 23456.789012 1 98760000050000' WHERE ID_NOTA_FISCAL = 500"},
       {"INFCPL_Z03=Pagamento em 30 dias Linha digitável do boleto: 23790.00009 01234.567891 23456.789012 1 "
        "98760000050000"},
       {}},
      {"without complementary information the digitable line alone",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET INFORMACOES_COMPLEMENTARES = NULL, "
        "LINHA_DIGITAVEL = '23790.00009 01234.567891 23456.789012 1 98760000050000' WHERE ID_NOTA_FISCAL = 500"},
       {"INFCPL_Z03=Linha digitável do boleto: 23790.00009 01234.567891 23456.789012 1 98760000050000"},
       {}},
      {"a typed export note whose items are 7xxx names its own state and place of shipment",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A', UF_EMBARQUE = 'SP', LOCAL_EMBARQUE = 'PORTO DE SANTOS' "
        "WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CFOP = '7' || SUBSTR(CFOP, 2, 3) WHERE ID_NOTA_FISCAL = 500"},
       {"UFSAIDAPAIS_ZA02=SP", "XLOCEXPORTA_ZA03=PORTO DE SANTOS"},
       {}},
      {"a typed complementary note of items 7xxx too, without an export category",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A', FINALIDADE_EMISSAO = 2, CATEGORIA = NULL, UF_EMBARQUE = 'SP', "
        "LOCAL_EMBARQUE = 'PORTO DE SANTOS' WHERE ID_NOTA_FISCAL = 500",
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CFOP = '7' || SUBSTR(CFOP, 2, 3) WHERE ID_NOTA_FISCAL = 500"},
       {"UFSAIDAPAIS_ZA02=SP", "XLOCEXPORTA_ZA03=PORTO DE SANTOS"},
       {}},
      {"a typed note whose items are not 7xxx has no export lines",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A', UF_EMBARQUE = 'SP', LOCAL_EMBARQUE = 'PORTO DE SANTOS' "
        "WHERE ID_NOTA_FISCAL = 500"},
       {},
       {"UFSAIDAPAIS_ZA02", "XLOCEXPORTA_ZA03"}},
      {"the note's own text for the invoice is no taxpayer observation",
       {"UPDATE TALVO_VEN.PEDIDO SET OBS_CONT = NULL, OBSERVACAO_NOTA = 'TEXTO DA NOTA' WHERE SEQUENCIAL_PEDIDO = 60"},
       {},
       {"XCAMPO_Z05"}},
      {"no shipment abroad when the order's container is invoiced under a sales order of kind FE",
       {"INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, NUMERO_ORDEM_VENDA, TIPO_ORDEM_VENDA) "
        "VALUES (5, 5, 'FE')",
        "INSERT INTO TALVO_VEN.INVOICE (ID_INVOICE, ID_CONTAINER, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) "
        "VALUES (1, 90, 5, 'INV-1')"},
       {},
       {"UFSAIDAPAIS_ZA02", "XLOCEXPORTA_ZA03"}},
      {"a container invoiced under a sales order of another kind keeps the shipment abroad",
       {"INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, NUMERO_ORDEM_VENDA, TIPO_ORDEM_VENDA) "
        "VALUES (5, 5, 'EX')",
        "INSERT INTO TALVO_VEN.INVOICE (ID_INVOICE, ID_CONTAINER, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE) "
        "VALUES (1, 90, 5, 'INV-1')"},
       {"UFSAIDAPAIS_ZA02=MS"},
       {}},
      {"a typed note (origin A) carries no branch observation",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 500"},
       {},
       {"XCAMPO_Z05"}},
      {"layout 3.10: payment indicator in the header, no FCP totals nor technical responsible",
       {"UPDATE TALVO_NFE.PARAMETROS SET VERSAO_XML = '3.10'"},
       {"VERSAO_A02=3.10", "INDPAG_B05=1"},
       {"VFCP_W04H", "VFCPST_W06A", "CNPJ_ZD02", "HASHCSRT_ZD09"}},
  };
  // The cases are independent: each one starts from the complete note, whatever the one before it
  // changed, so they can be reordered or added anywhere in the table.
  for (const auto& c : casos) {
    session_->StartTransaction();
    // Order matters, as later statements use rows of earlier ones; the cattle settlement, for
    // example, links entry note 61 only after inserting it.
    for (const auto& s : c.sql) Sql(s);
    // Built inside the transaction, since the changes exist only there.
    const Linhas l = Monta().NFe;
    // The checks do not stop the test, so a wrong case still reaches its rollback and the
    // remaining cases run from the proper rows.
    for (const auto& p : c.presentes) EXPECT_TRUE(Tem(l, p)) << c.nome << ": " << p;
    for (const auto& a : c.ausentes) EXPECT_FALSE(TemChave(l, a)) << c.nome << ": " << a;
    session_->Rollback();
  }

  // Only the first observation goes.
  {
    // Two observations compete here: the order's own, which the complete note already has, and the
    // container's insured value switched on below.
    session_->StartTransaction();
    Sql("UPDATE TALVO_VEN.PARAMETROS SET INCLUI_VALOR_CONTAINER_XML = 1");
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET VALOR_COBERTURA_CONTAINER = 1234.5 WHERE ID_NOTA_FISCAL = 500");
    const Linhas l = Monta().NFe;
    // Counts the lines that begin with the key; rfind with position 0 matches only at the start.
    // Tem would be satisfied by the first match and would not notice a second observation.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("XCAMPO_Z05=", 0) == 0; }),
              1);
    session_->Rollback();
  }

  // The printer the screen chose goes to the converter; none, no line.
  OpcoesTx2NFe comImpressora = Homologacao();
  // The accented name must reach the line unchanged.
  comImpressora.impressora = "Expedição";
  EXPECT_TRUE(Tem(Monta(kNotaCompleta, comImpressora).NFe, "IMPRESSORA=Expedição"));
  // Built again with the default options, whose printer is left unset.
  EXPECT_FALSE(TemChave(Monta().NFe, "impressora"));
}

// Checks which documents a note refers to, under which keys and in what order. It reads the text
// only and never converts it to XML, so the made-up access keys need the right length but no valid
// check digit.
TEST_F(NFeTx2MontaTests, ReferencePartsByKindOfReferencedDocument) {
  // Each Nref part as its lines joined by ";", in the order written; the producer's note of the fixture last.
  auto referencias = [this]() {
    // One string for each part, so that a whole case can be compared as a single vector.
    std::vector<std::string> partes;
    const Linhas l = Monta().NFe;
    // The outer loop looks for an opening mark and the inner one walks to its closing mark with
    // the same iterator, so the lines of a part are not scanned twice.
    for (auto it = l.begin(); it != l.end(); ++it) {
      // Other kinds of parts open with their own name and are passed over.
      if (*it != "INCLUIRPARTE=Nref") continue;
      std::string parte;
      // Starts after the opening mark and stops on the closing one, leaving both out. The
      // separator goes in only from the second line on, so a coupon note reads
      // "MOD_BA21=2D;NECF_BA22=007;NCOO_BA23=4455".
      for (++it; it != l.end() && *it != "SALVARPARTE=Nref"; ++it) parte += (parte.empty() ? "" : ";") + *it;
      partes.push_back(parte);
    }
    return partes;
  };
  // The complete note has this reference in its own rows, so it shows up in the cases of the
  // current layout next to whatever the case adds.
  const std::string produtor = "CUF_BA11=50;AAMM_BA12=2611;CPF_BA14=52998224725;IE_BA15=281234567;MOD_BA16=04;"
                               "SERIE_BA17=1;NNF_BA18=5566";
  // Keys of entry notes 31 and 32 of the indirect export. The expected order is by key and not by
  // note number, which is why the table uses min and max of the two.
  const std::string chave31 = ChaveEntrada(701), chave32 = ChaveEntrada(702);
  // A repeated digit gives a key of the right 44 positions that is easy to tell from the others in
  // a failure message.
  const std::string chaveNFCe = std::string(44, '7'), chave55 = std::string(44, '5');
  // The returned notes of a return note: a fiscal-coupon note, an NFC-e, a cancelled NFC-e and an NF-e.
  const std::vector<std::string> devolucao = {
      "UPDATE TALVO_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 500",
      "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
      "MODELO_DOCUMENTO, SITUACAO, CHAVE_ACESSO, DATA_EMISSAO) VALUES "
      "(801, 1, 4455, '7', '2D', 'A', NULL, TO_DATE('02/11/2026', 'DD/MM/YYYY')), "
      "(802, 1, 9001, '1', '65', 'A', '" + chaveNFCe + "', TO_DATE('03/11/2026', 'DD/MM/YYYY')), "
      "(803, 1, 9002, '1', '65', 'C', '" + std::string(44, '8') + "', TO_DATE('03/11/2026', 'DD/MM/YYYY')), "
      "(804, 1, 1200, '1', '55', 'A', '" + chave55 + "', TO_DATE('04/11/2026', 'DD/MM/YYYY'))",
      "INSERT INTO TALVO_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
      "ID_NOTA_FISCAL_DEVOLVIDA) VALUES (1, 500, 801), (2, 500, 802), (3, 500, 803), (4, 500, 804)"};
  // An entry note completing note 555 of supplier 8 (of another supplier, note 555 is not it).
  auto complemento = [](const std::string& finalidade, const std::string& chave, const std::string& modelo,
                        const std::string& documento) {
    // The arguments are pasted into the SQL as they are, so a text must bring its own quotes
    // ("'01'") and an absent key is the bare word NULL. Notes 62 and 63 share number 555 and
    // series 1 and differ in supplier, so a search that ignored the supplier could pick the wrong
    // one. Supplier 8 in SP and the date 05/10/2026 give CUF 35 and AAMM 2610; note 63 would give
    // 50 for MS.
    return std::vector<std::string>{
        "UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, FINALIDADE_EMISSAO = " + finalidade +
            " WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, CGC, UF) VALUES (8, " + documento + ", 'SP'), "
        "(9, '22.333.444/0001-72', 'MS')",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
        "CODIGO_FORNECEDOR, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (61, 1, 1234, 500, 8, 555, '1')",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
        "CODIGO_FORNECEDOR, DATA_EMISSAO, CHAVE_ACESSO_NFE, MODELO_DOCUMENTO) VALUES "
        "(62, 1, 555, '1', 8, TO_DATE('05/10/2026', 'DD/MM/YYYY'), " + chave + ", " + modelo + "), "
        "(63, 1, 555, '1', 9, TO_DATE('06/10/2026', 'DD/MM/YYYY'), NULL, '01')"};
  };
  // The same return in layout 2.00, with a paper note (model 01, no key) returned too.
  auto doisZeroZero = [](std::vector<std::string> sql) {
    // The list comes in by value, so these additions do not reach the shared devolucao list that
    // the case of the current layout uses.
    sql.push_back("UPDATE TALVO_NFE.PARAMETROS SET VERSAO_XML = '2.00'");
    // Inserted before the row that refers to it. The note has no key, which forces the reference
    // by state, month, document, model, series and number.
    sql.push_back("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
                  "SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, DATA_EMISSAO) VALUES (805, 1, 77, '2', '01', 'A', "
                  "TO_DATE('01/10/2026', 'DD/MM/YYYY'))");
    // The id continues the four rows that devolucao already inserts.
    sql.push_back("INSERT INTO TALVO_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
                  "ID_NOTA_FISCAL_DEVOLVIDA) VALUES (5, 500, 805)");
    return sql;
  };
  // The same producer's note and the same seven values as in produtor; only the keys differ, for
  // example CUF_BA11 against CUF_B20B.
  const std::string produtor200 = "CUF_B20B=50;AAMM_B20C=2611;CPF_B20E=52998224725;IE_B20F=281234567;MOD_B20G=04;"
                                  "SERIE_B20H=1;NNF_B20HA=5566";
  // One case of references: the changes to the note and the complete list of parts expected from
  // it.
  struct Caso {
    const char* nome;
    std::vector<std::string> sql;
    // Every part in the order written. The comparison is of the whole vector, so an extra, lost,
    // repeated or reordered reference fails the case.
    std::vector<std::string> partes;
  };
  // Several cases plant a row that must leave no trace. In the indirect export, row 49 draws on
  // entry note 31 a second time, and its key is still expected once. In the return note, the
  // cancelled NFC-e 803 is listed as returned but gives no part. In the coupon reference, series
  // '7' is padded to 007. In the outgoing note, a blank listed key is skipped, and two order items
  // drawing on note 921 give a single reference.
  const std::vector<Caso> casos = {
      {"entry notes of an indirect export neither closed nor authorised: only the producer's note", {}, {produtor}},
      {"indirect export: the closed and the authorised entry notes, each key once",
       {"UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 31",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (732, 1, 'A')",
        "UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 732 WHERE SEQUENCIAL_NOTA_ENTRADA = 32",
        "INSERT INTO TALVO_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, ID_CONTAINER, "
        "SEQUENCIAL_PRODUTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (49, 90, 83, 31)"},
       {"REFNFE_BA02=" + std::min(chave31, chave32), "REFNFE_BA02=" + std::max(chave31, chave32), produtor}},
      {"indirect export references only a normal note",
       {"UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'F'",
        "UPDATE TALVO_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 500"},
       {produtor}},
      {"return note: the NF-e by its key, the coupon note by printer and number, the NFC-e by its key",
       devolucao,
       {"REFNFE_BA02=" + chave55, "MOD_BA21=2D;NECF_BA22=007;NCOO_BA23=4455", "REFNFE_BA02=" + chaveNFCe, produtor}},
      {"entry note: the outgoing NF-e listed with it, not a cancelled one, an NFC-e or one it returns",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL) "
        "VALUES (61, 1, 1234, 500)",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, MODELO_DOCUMENTO, "
        "SITUACAO, CHAVE_ACESSO) VALUES (811, 1, 911, '55', 'A', '" + std::string(44, '1') + "'), "
        "(812, 1, 912, '55', 'C', '" + std::string(44, '2') + "'), (813, 1, 913, '65', 'A', '" + std::string(44, '3') +
        "'), (814, 1, 914, '55', 'A', '" + std::string(44, '4') + "')",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
        "ID_NOTA_FISCAL_DEVOLVIDA) VALUES (9, 500, 814)",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
        "NOTA_SAIDA_RELACIONADA) VALUES (1, 61, 911), (2, 61, 912), (3, 61, 913), (4, 61, 914)"},
       {"REFNFE_BA02=" + std::string(44, '1'), produtor}},
      {"a return entry note: the entry notes of the indirect exports it returns, after the producer's note",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL) "
        "VALUES (61, 1, 1234, 500)",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
        "NOTA_SAIDA_RELACIONADA) VALUES (1, 61, 50)"},
       // (the outgoing note listed is the fixture's own, so its key comes first, as a listed document)
       {"REFNFE_BA02=" + ChaveNotaCompleta(), produtor, "REFNFE_BA02=" + chave31, "REFNFE_BA02=" + chave32,
        "REFNFE_BA02=" + ChaveEntrada(703)}},
      {"a return entry note: the indirect exports of the order of its goods-return bulletin",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL) "
        "VALUES (61, 1, 1234, 500)",
        "INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 60, 61)"},
       {produtor, "REFNFE_BA02=" + chave31, "REFNFE_BA02=" + chave32, "REFNFE_BA02=" + ChaveEntrada(703)}},
      {"the bulletin the entry note names gives the same",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
        "ID_BOLETIM_OCORRENCIA_DEV) VALUES (61, 1, 1234, 500, 2)",
        "INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 60, NULL)"},
       {produtor, "REFNFE_BA02=" + chave31, "REFNFE_BA02=" + chave32, "REFNFE_BA02=" + ChaveEntrada(703)}},
      {"a bulletin of another entry note references nothing",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, FINALIDADE_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL) "
        "VALUES (61, 1, 1234, 500)",
        "INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (3, 60, 99)"},
       {produtor}},
      {"outgoing note: the keys listed with it, then the notes its export lots draw on, each once",
       {"INSERT INTO TALVO_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO) "
        "VALUES (1, 50, '" + std::string(44, '6') + "'), (2, 50, ' ')",
        "UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 9",
        "UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 9 WHERE SEQUENCIAL_NOTA_SAIDA = 50",
        "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO) "
        "VALUES (821, 1, 921, '" + std::string(44, '9') + "')",
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 601, 60, 921), (2, 602, 60, 921)"},
       {"REFNFE_BA02=" + std::string(44, '6'), "REFNFE_BA02=" + std::string(44, '9'), produtor}},
      {"a complementary entry note names the paper invoice it completes",
       complemento("2", "NULL", "'01'", "'11.444.777/0001-61'"),
       {"CUF_BA04=35;AAMM_BA05=2610;CNPJ_BA06=11444777000161;MOD_BA07=01;SERIE_BA08=1;NNF_BA09=555", produtor}},
      {"an adjustment names the supplier's producer note",
       complemento("3", "NULL", "'04'", "'529.982.247-25'"),
       {"CUF_BA11=35;AAMM_BA12=2610;CPF_BA14=52998224725;IE_BA15=ISENTO;MOD_BA16=04;SERIE_BA17=1;NNF_BA18=555",
        produtor}},
      {"a completed NF-e by its key", complemento("2", "'" + ChaveEntrada(555) + "'", "'55'", "'11.444.777/0001-61'"),
       {"REFNFE_BA02=" + ChaveEntrada(555), produtor}},
      {"layout 2.00 lists no keys of an outgoing note, and names the producer's note with its own keys",
       {"UPDATE TALVO_NFE.PARAMETROS SET VERSAO_XML = '2.00'",
        "INSERT INTO TALVO_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO) "
        "VALUES (1, 50, '" + std::string(44, '6') + "')",
        "UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'F'"},
       {produtor200}},
      {"layout 2.00: a returned NF-e by its key and a paper note by that layout's keys",
       doisZeroZero(devolucao),
       {"REFNFE_B13=" + chave55,
        "CUF_B15=50;AAMM_B16=2610;CNPJ_B17=11222333000181;MOD_B18=01;SERIE_B19=2;NNF_B20=77",
        "REFNFE_BA02=" + chaveNFCe, produtor200}},
      {"layout 2.00: a producer's note with a key goes by that layout's key",
       {"UPDATE TALVO_NFE.PARAMETROS SET VERSAO_XML = '2.00'",
        "UPDATE TALVO_NFE.NOTA_FISCAL_PRODUTOR SET CHAVE_ACESSO = '" + std::string(44, '4') + "'"},
       {"REFNFE_B13=" + std::string(44, '4')}},
  };
  // Each case is undone before the next, which also lets them reuse the same ids, such as entry
  // note 61.
  for (const auto& c : casos) {
    session_->StartTransaction();
    for (const auto& sql : c.sql) Sql(sql);
    // Does not stop the test on a mismatch, so the rollback below runs in any event.
    EXPECT_EQ(referencias(), c.partes) << c.nome;
    session_->Rollback();
  }
}

// Covers the invoice block and its duplicates together, because the invoice's own block depends on
// there being a duplicate with a value.
TEST_F(NFeTx2MontaTests, BillingBlocksOnlyForDuplicatesOfValue) {
  Linhas l = Monta().NFe;
  // The invoice, then the duplicates in due-date order; the title of 0 is left out.
  auto inicio = std::find(l.begin(), l.end(), "INCLUIRCOBRANCA");
  // Fatal, since the range below starts at this iterator.
  ASSERT_NE(inicio, l.end());
  // Eighteen lines: six of the invoice, five for each of the two duplicates and the two export
  // lines that follow. Reaching the export lines proves that no third duplicate sits between them,
  // so the title of 0 is really gone. The invoice's 1000.00 is the sum of the two duplicates of
  // 500.00.
  EXPECT_EQ(Linhas(inicio, inicio + 18),
            (Linhas{"INCLUIRCOBRANCA", "NFAT_Y03=1234", "VORIG_Y04=1000.00", "VDESC_Y05=0.00", "VLIQ_Y06=1000.00",
                    "SALVARCOBRANCA", "INCLUIRCOBRANCA", "NDUP_Y08=001", "DVENC_Y09=2027-01-10", "VDUP_Y10=500.00",
                    "SALVARCOBRANCA", "INCLUIRCOBRANCA", "NDUP_Y08=002", "DVENC_Y09=2027-02-10", "VDUP_Y10=500.00",
                    "SALVARCOBRANCA", "UFSAIDAPAIS_ZA02=MS", "XLOCEXPORTA_ZA03=PORTO SECO DE CAMPO GRANDE"}));

  // No WHERE, so every title becomes 0. With no duplicate left, the invoice block must disappear
  // too and not stay behind alone.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = 0");
  l = Monta().NFe;
  EXPECT_FALSE(Tem(l, "INCLUIRCOBRANCA"));
}

// The issuer's country is the company's, by the central bank's code; Brazil when the company names none.
TEST_F(NFeTx2MontaTests, TheIssuersCountryIsTheCompanys) {
  // Builds the note afresh at each call, so it reflects the company row as it stands, and joins
  // code and name so that one comparison covers both.
  auto pais = [&] {
    const TNFe n = Monta();
    std::string codigo, nome;
    ValorTx2(n.NFe, "cPais_C14", codigo);
    ValorTx2(n.NFe, "xPais_C15", nome);
    return codigo + " " + nome;
  };
  // A company without a country must still give a complete pair, not an empty code.
  Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = NULL");
  EXPECT_EQ(pais(), "1058 BRASIL");
  // The company points to the country by CODIGO_PAIS, 586, but the note must carry CODIGO_BACEN,
  // 5860. As the two differ, a build that wrote the wrong column would fail here.
  Sql("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO, CODIGO_BACEN) VALUES (9201, 586, 'Paraguai', 5860)");
  Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 586");
  // The name is stored as 'Paraguai' and expected in capitals.
  EXPECT_EQ(pais(), "5860 PARAGUAI");
}

// An entry note's category check shows in the processing log: its start, and its pass when it passes.
TEST_F(NFeTx2MontaTests, AnEntryNotesCategoryCheckIsLoggedBeforeAndAfter) {
  // The check needs both values: an entry note, type 0, that comes from stock, origin 'ES'.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES' WHERE ID_NOTA_FISCAL = 500");
  // 'S' in ATUALIZA_ESTOQUE_ENTRADA lets the category pass; the second half of the test turns it
  // to 'N'.
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATUALIZA_ESTOQUE_ENTRADA)"
      " VALUES (5, 'DEVOLUCAO', 'S')");
  // Ties the note to the category: the build gets from note 500 to category 5 through this row.
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL,"
      " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (60, 1, 1234, 500, 5)");
  std::vector<std::string> log;
  OpcoesTx2NFe opcoes = Homologacao();
  // The callback keeps a reference to the local list, so log has to outlive every build made with
  // these options.
  opcoes.log = [&](const std::string& linha) { log.push_back(linha); };
  TNFe nfe;
  nfe.id_nota = 500;
  // Comparing with an empty text, instead of asking for success, makes an unexpected refusal show
  // its message.
  EXPECT_EQ(Mensagem(nfe, opcoes), "");
  // Compares the whole list, so the two lines must be the only ones logged, and in this order.
  EXPECT_EQ(log, (std::vector<std::string>{"Validando Categoria da Nota de Entrada",
                                           "Categoria da Nota de Entrada Validada!!"}));
  // Refused: the start only.
  log.clear();
  // Changes the category in place; the note and its link stay the same, so the flag alone accounts
  // for the refusal.
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5");
  // A fresh note object, so that nothing of the successful build above carries over.
  TNFe recusada;
  recusada.id_nota = 500;
  // Searches for a fragment, because the full message also names the category.
  EXPECT_NE(Mensagem(recusada, opcoes).find("Tipo de Movimentação de Estorno(Saída)"), std::string::npos);
  // The start is logged before the check can throw, which leaves a trace of where a refused build
  // stopped.
  EXPECT_EQ(log, std::vector<std::string>{"Validando Categoria da Nota de Entrada"});
  // An outgoing note has no such check.
  log.clear();
  // The origin stays 'ES' and the category still has 'N', so only the type of document keeps the
  // check from running.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = 500");
  TNFe saida;
  saida.id_nota = 500;
  // The result is not looked at; only the log matters here.
  Mensagem(saida, opcoes);
  EXPECT_TRUE(log.empty());
}

// Each refusal must give the user's message, leave no lines in the note and keep the text stored
// earlier.
TEST_F(NFeTx2MontaTests, RefusalsStopTheBuildWithTheUsersMessage) {
  struct Caso {
    const char* nome;
    std::vector<std::string> sql;
    // Note to build. The statements work on note 500, while 999 does not exist and is refused with
    // the same message as a note without a key.
    int id;
    // Fragment that the message must contain, not necessarily all of it.
    std::string mensagem;
  };
  // "__sem_csrt__" is not SQL but a mark the loop understands as "remove the variable", since the
  // environment cannot be changed by a statement.
  const std::vector<Caso> casos = {
      {"no key", {"UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 500"}, 500,
       "Atenção! A Chave de acesso não foi gerada corretamente!"},
      {"no such note", {}, 999, "Atenção! A Chave de acesso não foi gerada corretamente!"},
      {"natural-person issuer with series 919",
       {"UPDATE TALVO_VEN.PARAMETROS SET TIPO_PESSOA = 'F'",
        "UPDATE TALVO_NFE.NOTA_FISCAL SET SERIE_DOCUMENTO = '919' WHERE ID_NOTA_FISCAL = 500"},
       500,
       "Atenção! Série 919 não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
       "entre 920 e 969"},
      {"hash switched on without CSRT", {"__sem_csrt__"}, 500, "csrtRespTecnico"},
      {"entry from stock without reversal movement",
       {"UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'ES' WHERE ID_NOTA_FISCAL = 500",
        "INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
        "ATUALIZA_ESTOQUE_ENTRADA) VALUES (5, 'DEVOLUCAO SEM ESTOQUE', 'N')",
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
        "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (60, 1, 1234, 500, 5)"},
       500,
       "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) na "
       "Categoria da Nota!\nCategoria de Entrada: 5-DEVOLUCAO SEM ESTOQUE"},
  };
  for (const auto& c : casos) {
    session_->StartTransaction();
    // The mark has to be caught before Sql, which would otherwise send it to the database.
    for (const auto& s : c.sql)
      if (s == "__sem_csrt__")
        unsetenv(kEnvCsrt);
      else
        Sql(s);
    // A known earlier text, written before the build, so that the check below can tell whether a
    // refused build touched the column.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = 'ANTIGO' WHERE ID_NOTA_FISCAL = 500");
    // A new object for each case, so the check for no lines is not about an earlier one.
    TNFe nfe;
    nfe.id_nota = c.id;
    const std::string m = Mensagem(nfe);
    // The received message goes in the failure text; when it is empty, the build was not refused
    // at all.
    EXPECT_NE(m.find(c.mensagem), std::string::npos) << c.nome << ": " << m;
    // A refused build must not leave half a document in the object, where a caller could take it
    // for a finished one.
    EXPECT_TRUE(nfe.NFe.empty()) << c.nome;
    // Only note 500 has a stored text to compare; note 999 has no row to read. The read comes
    // before the rollback, which would undo an overwrite and hide it.
    if (c.id == 500) {
      EXPECT_EQ(Valor("SELECT ARQUIVO_TX2 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 500").AsString(),
                "ANTIGO")
          << c.nome;
    }
    session_->Rollback();
    // The rollback covers the rows but not the environment, so the variable is set again by hand
    // after every case. The value must be the same as in SetUp.
    setenv(kEnvCsrt, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", 1);
  }
  // A natural-person issuer's own series passes.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET TIPO_PESSOA = 'F'");
  // 920 is the lower end of the range the refusal message allows, 920 to 969, right after the
  // refused 919.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SERIE_DOCUMENTO = '920' WHERE ID_NOTA_FISCAL = 500");
  TNFe nfe;
  nfe.id_nota = 500;
  EXPECT_EQ(Mensagem(nfe), "");
  // The key follows TIPO_PESSOA and not the length of the number, which is still the company's
  // fourteen digits.
  EXPECT_TRUE(Tem(nfe.NFe, "CPF_C02A=11222333000181"));
}

// Takes the addresses away step by step: recipient and carrier, then the carrier alone, then none.
TEST_F(NFeTx2MontaTests, EmailLinesFromTheInvoiceAddresses) {
  Linhas l = Monta().NFe;
  // The recipient's two addresses go in a single line, joined by a comma with no space and in this
  // order.
  auto email = std::find(l.begin(), l.end(), "EmailDestinatario=fiscal@trading.com.br,compras@trading.com.br");
  ASSERT_NE(email, l.end());
  // Compared up to the end of the text, so these lines must also be the last ones, with SALVAR
  // closing the document. The space at the end of the Texto line belongs to the expected value.
  EXPECT_EQ(Linhas(email, l.end()),
            (Linhas{"EmailDestinatario=fiscal@trading.com.br,compras@trading.com.br", "EmailCCo=nfe@rapido.com.br",
                    "Assunto=NOTA FISCAL ELETRÔNICA : 1234",
                    "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", "AnexaPDF=1", "SALVAR"}));

  // Only the carrier's address: it becomes the recipient, no blind copy.
  Sql("DELETE FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 20");
  l = Monta().NFe;
  // Without this promotion the message would have a blind copy but nobody to be sent to.
  EXPECT_TRUE(Tem(l, "EmailDestinatario=nfe@rapido.com.br"));
  EXPECT_FALSE(TemChave(l, "EmailCCo"));

  // With no address left the whole group goes, the subject included, not just the recipient's
  // line.
  Sql("DELETE FROM TALVO_VEN.ENTIDADE_EMAIL");
  l = Monta().NFe;
  EXPECT_FALSE(TemChave(l, "EmailDestinatario"));
  EXPECT_FALSE(TemChave(l, "Assunto"));
}

// Calls the database procedure directly, without building a note. The changes add up from one step
// to the next, so the order of the statements is part of the test.
TEST_F(NFeTx2MontaTests, CarrierRuleOfTheDatabase) {
  // Returns the error raised by the procedure as text, or an empty string when the rule passes.
  auto valida = [this]() -> std::string {
    try {
      // The note id is bound as a parameter and not pasted into the block.
      Sql("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:id); END;", {{"id", db::Value(500)}});
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(valida(), "");
  // Leaves every carrier without a document, the one on the note among them.
  Sql("UPDATE TALVO_VEN.TRANSPORTADORA SET CGC = NULL");
  EXPECT_NE(valida().find("sem CNPJ/CPF ou UF"), std::string::npos);
  // The carrier still has no CGC at this point, but the message expected now is the one about mode
  // 9.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET MODALIDADE_FRETE = 9 WHERE ID_NOTA_FISCAL = 500");
  EXPECT_NE(valida().find("modalidade 9"), std::string::npos);
  // Mode 9 stays in place and only the carrier is taken off the note, which is enough to satisfy
  // the rule: the mode is refused together with a carrier, not by itself.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE ID_NOTA_FISCAL = 500");
  EXPECT_EQ(valida(), "");
}

}  // namespace
}  // namespace edoc::test
