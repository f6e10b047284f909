// The document text of a point-of-sale coupon: the golden text of a coupon
// with a card payment through the terminal, cash with change and e-mail; the
// NF-e variants by layout, the CF-e without payments, the brand patterns, the
// intermediary line, the payment codes refused before their date, the
// emission-mode line of a coupon keyed in offline contingency, and the rarer
// item groups of coupons sent as NF-e through the engine's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "edoc/U_eDoc_NFCeTx2.h"
#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/NFe.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/ui/Events.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

// The id of the coupon that SetUp inserts; statements in the tests spell it out as 700.
constexpr double kCupom = 700;

// Points into the source tree, not the build folder, so a rewritten golden text lands where it is
// kept.
std::string Golden() { return std::string(TALVO_SOURCE_DIR) + "/edoc/tests/fixtures/nfce-cupom.tx2"; }

// Reads in binary so that CRLF is compared byte for byte. A file that cannot be opened gives an
// empty string, which then shows up as a mismatch.
std::string Le(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fields agree with the coupon seeded in SetUp: company CNPJ, model 65, series 1, number 321
// and code 12345678. Only the emission type varies, "9" being offline contingency.
std::string ChaveCupom(const std::string& tpEmis) {
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "65", "1", "321", tpEmis, "12345678"});
}

class NFCeTx2Tests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    // The missing house number has to come out as "SN", and the time zone stored here ends up as
    // the offset of the emission date.
    Sql("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO, BAIRRO, "
        "CODIGO_MUNICIPIO, MUNICIPIO, UF, CEP, TELEFONE, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO, FUSO_HORARIO) VALUES "
        "(1, '11.222.333/0001-81', 'FRIGORIFICO EXEMPLO LTDA', 'ACOUGUE EXEMPLO', 'RUA DAS FLORES', NULL, 'CENTRO', "
        "5002704, 'CAMPO GRANDE', 'MS', '79002-000', '(67) 3333-4444', '28.345.678-9', 3, '-04:00')");
    // The two layout versions are separate: tests change VERSAO_XML to move the coupon sent as
    // NF-e to another layout.
    Sql("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFCE, VERSAO_XML, RESPONSAVEL_TECNICO_CNPJ, "
        "RESPONSAVEL_TECNICO_CONTATO, RESPONSAVEL_TECNICO_EMAIL, RESPONSAVEL_TECNICO_FONE) VALUES "
        "(1, '4.00', '4.00', '44555666000199', 'SUPORTE TALVO', 'suporte@talvo.com.br', '6730001000')");
    Sql("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, FORMA_IMPRESSAO, NFCE_IMPRESSORA) "
        "VALUES (4, 1, 'CAIXA 4', 'E', 'EPSON-CAIXA4')");
    Sql("INSERT INTO TALVO_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES "
        "(1, '65', 'NFC-e')");
    // The coupon starts in category 3, which has no intermediary. The intermediary test moves it
    // to category 5.
    Sql("INSERT INTO TALVO_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CNPJ_INTERMEDIADOR, "
        "IDENTIFICACAO_PERFIL, UTILIZA_INTERMEDIADOR) VALUES (3, 'BALCAO', NULL, NULL, 0), "
        "(5, 'APLICATIVO', '99888777000166', 'LOJA-APP', 1)");
    // Every technical note of the text in force in homologation since mid-2021.
    const char* notas[][2] = {{"2020.006", "1"}, {"2020.006", "1.1"}, {"2020.006", "1.2"}, {"2023.004", "1.11"}};
    // Ids count up from 1, and the version is written unquoted as a number, which is how tests
    // address it later (VERSAO = 1).
    int n = 0;
    for (const auto& nota : notas)
      Sql(std::string("INSERT INTO TALVO_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, "
                      "VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) VALUES (") +
          std::to_string(++n) + ", '" + nota[0] + "', " + nota[1] + ", '65', 'H', TO_DATE('01/06/2021', 'DD/MM/YYYY'))");

    // Carries two identities: series 1, number 321 for the NFC-e and series 2, number 88 for the
    // NF-e. The punctuated CPF, the blanks around the e-mail and the CRLF in the remark are there
    // to be normalised in the text.
    Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, "
        "CHAVE_ACESSO, SENHA_CHAVE_ACESSO, CODIGO_MODELO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD, SERIE, NUMERO_CUPOM, "
        "SERIE_NFE, NUMERO_DOCUMENTO, DATA_EMISSAO, TIPO_EMISSAO_NFCE, IDENTIFICACAO_AMBIENTE_NFCE, "
        "CPF, NOME_CONSUMIDOR, EMAIL, INFORMACAO_COMPLEMENTAR, VALOR_TROCO) VALUES "
        "(700, 1, 4, 3, 'D', :chave, 12345678, '65', 1, '1', 321, '2', 88, "
        "TO_DATE('10/12/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 2, '529.982.247-25', 'MARIA DA SILVA', "
        "' maria@exemplo.com.br ', 'Volte sempre' || CHR(13) || CHR(10) || 'caixa 4', 2.5)",
        {{"chave", ChaveCupom("1")}});
    // The live items total 81.13 + 25 = 106.13, less a discount of 0.50 = 105.63. The cancelled
    // third item of 500 is large enough to upset any total it slips into.
    Sql("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, GTIN, NCM, "
        "CEST, CFOP, CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, "
        "VALOR_TOTAL, VALOR_DESCONTO, ICMS_ORIGEM, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, PIS_BASE, "
        "PIS_ALIQUOTA, PIS_VALOR, COFINS_CST, COFINS_BASE, COFINS_ALIQUOTA, COFINS_VALOR, VALOR_TRIBUTOS, CANCELADO) "
        "VALUES "
        "(1, 700, 1, '1001', 'PICANHA BOVINA KG', '7891000315507', '02013000', NULL, '5102', '5102', 'VENDA MERCADORIA', "
        "'KG', 1.25, 64.9, 81.13, 0, 0, '00', 81.13, 17, 13.79, '01', 81.13, 1.65, 1.34, '01', 81.13, 7.6, 6.17, "
        "21.3, 0), "
        "(2, 700, 2, '2002', 'CARVAO 5KG', NULL, '44029000', '0300100', '5405', '5405', 'VENDA ST', 'UN', 2, 12.5, 25, "
        "0.5, 0, '60', NULL, NULL, NULL, '04', NULL, NULL, NULL, '04', NULL, NULL, NULL, 5, 0), "
        "(3, 700, 3, '3003', 'ITEM CANCELADO', NULL, '02013000', NULL, '5102', '5102', 'VENDA MERCADORIA', 'UN', 1, "
        "500, 500, 0, 0, '00', 500, 17, 85, '01', 500, 1.65, 8.25, '01', 500, 7.6, 38, 0, 1)");
    Sql("INSERT INTO TALVO_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES "
        "(1, 'DINHEIRO', '01'), (3, 'CARTAO CREDITO', '03'), (4, 'CARTAO DEBITO', '04'), (17, 'PIX', '17')");
    // The receipts leave the operator's id Null, while the terminal operation below carries the
    // same network and administrator names. The tests still expect this operator's CNPJ on the
    // card payment.
    Sql("INSERT INTO TALVO_PDV.OPERADORA_CARTAO (ID_OPERADORA_CARTAO, DESCRICAO, NOME_REDE, NOME_ADMINISTRADORA, "
        "CPF_CNPJ, UF) VALUES (8, NULL, 'REDE', 'HIPERCARD', '01.027.058/0001-91', 'SP')");
    // The card through the terminal first, then cash with 2.50 of change; a card undone at the terminal is left out.
    Sql("INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, "
        "ID_OPERADORA_CARTAO, VALOR, ORIGEM) VALUES (10, 700, 1, NULL, 20, 'M'), (11, 700, 3, NULL, 85.63, 'T'), "
        "(12, 700, 4, NULL, 99, 'T')");
    // Receipt 12 has a sale followed by its cancellation, which is what marks it as undone. Its
    // authorisation 111 must not reach the text.
    Sql("INSERT INTO TALVO_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, "
        "NOME_REDE, NOME_ADMINISTRADORA, CODIGO_AUTORIZACAO) VALUES (1, 11, 'CRT', 'REDE', 'HIPERCARD', '778899'), "
        "(2, 12, 'CRT', 'REDE', 'VISA', '111'), (3, 12, 'CNC', 'REDE', 'VISA', '111')");
  }

  // Builds the text of coupon 700 from whatever the tables hold at that moment, so a test changes
  // a row and calls this again. Red log lines are dropped unless a list is passed.
  Linhas Monta(TTipoEnvioNFCe tipo = teNFCE, std::vector<std::string>* vermelhas = nullptr) {
    TNFCe cupom;
    cupom.id_NFCe = kCupom;
    cupom.TipoEnvio = tipo;
    OpcoesTx2NFCe o;
    o.ambiente = "Homologação";
    o.logVermelho = [vermelhas](const std::string& l) {
      if (vermelhas) vermelhas->push_back(l);
    };
    MontaTx2NFCe(cupom, o);
    return cupom.NFCe;
  }
  // Matches a whole line, key and value together. Use TemChave when the value does not matter.
  static bool Tem(const Linhas& l, const std::string& linha) { return std::find(l.begin(), l.end(), linha) != l.end(); }
  static bool TemChave(const Linhas& l, const std::string& chave) {
    std::string v;
    return ValorTx2(l, chave, v);
  }
  static std::string Campo(const Linhas& l, const std::string& chave) {
    std::string v;
    return ValorTx2(l, chave, v) ? v : "<none>";
  }
  static long Conta(const Linhas& l, const std::string& linha) { return std::count(l.begin(), l.end(), linha); }
};

TEST_F(NFCeTx2Tests, CouponMatchesItsGoldenText) {
  const std::string texto = TextoTx2(Monta());
  // With the variable set the file is rewritten and then read back below, so the comparison passes
  // with any text: check the difference in the file itself. The temporary stream is closed at the
  // end of this statement, before the file is read.
  if (std::getenv("TALVO_UPDATE_GOLDEN")) std::ofstream(Golden(), std::ios::binary) << texto << "\r\n";
  // The text ends without a line break while the golden file has one, so it is added on both
  // sides.
  EXPECT_EQ(texto + "\r\n", Le(Golden())) << "TALVO_UPDATE_GOLDEN=1 rewrites the golden text";
}

// Checks the seeded coupon by meaning, so that a failure names the field, where the golden text
// just shows a difference.
TEST_F(NFCeTx2Tests, NFCeHeaderTotalsItemsAndPayments) {
  const Linhas l = Monta();
  EXPECT_EQ(l.front(), "INCLUIR");
  EXPECT_EQ(l.back(), "SALVAR");
  EXPECT_EQ(Campo(l, "ID_A03"), "NFCE" + ChaveCupom("1"));
  EXPECT_EQ(Campo(l, "MOD_B06"), "65");
  EXPECT_EQ(Campo(l, "SERIE_B07"), "1");
  EXPECT_EQ(Campo(l, "NNF_B08"), "321");
  // The stored local time is not shifted; the company's offset of -04:00 is appended to it.
  EXPECT_EQ(Campo(l, "DHEMI_B09"), "2026-12-10T10:30:00-04:00");
  EXPECT_FALSE(TemChave(l, "DEMI_B09"));
  EXPECT_FALSE(TemChave(l, "INDPAG_B05"));
  EXPECT_EQ(Campo(l, "TPIMP_B21"), "4");
  EXPECT_EQ(Campo(l, "NATOP_B04"), "5102 VENDA MERCADORIA");  // the nature of the largest total
  EXPECT_EQ(Campo(l, "NRO_C07"), "SN");
  EXPECT_EQ(Campo(l, "CNPJ_C02"), "11222333000181");
  // The digits of the stored 529.982.247-25, without punctuation.
  EXPECT_EQ(Campo(l, "CPF_E03"), "52998224725");
  // The stored remark holds a CRLF, which would split the value over two lines of a format that
  // has one field per line.
  EXPECT_EQ(Campo(l, "INFCPL_Z03").find('\n'), std::string::npos);
  // The cancelled item counts nowhere.
  EXPECT_EQ(Conta(l, "INCLUIRITEM"), 2);
  // 81.13 + 25.00. With the cancelled item it would be 606.13.
  EXPECT_EQ(Campo(l, "VPROD_W07"), "106.13");
  EXPECT_EQ(Campo(l, "VDESC_W10"), "0.50");
  // 106.13 less the 0.50 discount, the same as the payments: 85.63 by card and 20.00 in cash.
  EXPECT_EQ(Campo(l, "VNF_W16"), "105.63");
  // The terminal's card first, then cash carrying its change; the undone card not at all.
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 2);
  const auto primeira = std::find(l.begin(), l.end(), "INCLUIRPARTE=YA");
  // Payments are not in id order: the cash receipt has id 10 and the card 11, yet the card comes
  // first. The code of the payment form directly follows the line that opens the part.
  EXPECT_EQ(*(primeira + 1), "TPAG_YA02=03");
  EXPECT_TRUE(Tem(l, "TBAND_YA06=07"));
  EXPECT_TRUE(Tem(l, "CAUT_YA07=778899"));
  EXPECT_TRUE(Tem(l, "CNPJ_YA05=01027058000191"));
  // The amount handed over, not the amount kept: 20.00 of the receipt plus 2.50 of change.
  EXPECT_TRUE(Tem(l, "VPAG_YA03=22.50"));
  EXPECT_TRUE(Tem(l, "VTROCO_YA09=2.50"));
  EXPECT_FALSE(Tem(l, "CAUT_YA07=111"));
  EXPECT_TRUE(Tem(l, "Impressora=EPSON-CAIXA4"));
  // The change already stands in the payment part; the separate line belongs to the older layout
  // without payments.
  EXPECT_FALSE(TemChave(l, "ValorTroco"));
}

// A blank address and a Null one both count as no address, and blanks around a real one are
// trimmed. The document name in subject and body follows the send kind.
TEST_F(NFCeTx2Tests, EmailLinesByAddressAndSendKind) {
  const struct {
    const char* email;  // nullptr: Null
    TTipoEnvioNFCe tipo;
    Linhas esperadas;
  } casos[] = {
      {"  ", teNFCE, {}},
      {nullptr, TeNFE, {}},
      {" maria@exemplo.com.br ", teNFCE,
       {"EmailDestinatario=maria@exemplo.com.br", "Assunto= Você recebeu uma NFC-e!",
        "Texto=Segue em anexo o XML e o PDF da NFC-e", "AnexaPDF=1"}},
      {"maria@exemplo.com.br", TeNFE,
       {"EmailDestinatario=maria@exemplo.com.br", "Assunto= Você recebeu uma NF-e!",
        "Texto=Segue em anexo o XML e o PDF da NF-e", "AnexaPDF=1"}},
  };
  for (const auto& c : casos) {
    // A null pointer has to become a Null value, not an empty text, so that both kinds of missing
    // address are covered.
    Sql("UPDATE TALVO_PDV.CUPOM SET EMAIL = :e WHERE ID_CUPOM = 700",
        {{"e", c.email ? db::Value(c.email) : db::Value()}});
    const Linhas l = Monta(c.tipo);
    Linhas achadas;
    auto em = std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("EmailDestinatario=", 0) == 0; });
    // The block is taken as four consecutive lines, which also checks their order. With no address
    // the list stays empty and equals the expected one.
    if (em != l.end()) achadas.assign(em, em + 4);
    EXPECT_EQ(achadas, c.esperadas) << (c.email ? c.email : "null");
    // Whatever the e-mail block does, it has to stand before the closing line.
    EXPECT_EQ(l.back(), "SALVAR");
  }
}

TEST_F(NFCeTx2Tests, CouponAsNFeByLayoutAndAsCFe) {
  // Layout 4.00: the NF-e series, number and print type, payments and no printer line.
  Linhas l = Monta(TeNFE);
  // The access key stays the same and just its prefix changes, although series and number now come
  // from the NF-e columns.
  EXPECT_EQ(Campo(l, "ID_A03"), "NFE" + ChaveCupom("1"));
  EXPECT_EQ(Campo(l, "SERIE_B07"), "2");
  EXPECT_EQ(Campo(l, "NNF_B08"), "88");
  EXPECT_EQ(Campo(l, "TPIMP_B21"), "1");
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 2);
  EXPECT_FALSE(TemChave(l, "Impressora"));

  // Layout 3.10: the payment indicator, no payments, the change after SALVAR.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET VERSAO_XML = '3.10'");
  // The layout is read again on each build, so updating the parameter is enough.
  l = Monta(TeNFE);
  EXPECT_EQ(Campo(l, "VERSAO_A02"), "3.10");
  EXPECT_EQ(Campo(l, "INDPAG_B05"), "0");
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 0);
  // Guards the index below, which would wrap around on an empty text.
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2], "SALVAR");
  // Without payment parts the change has no other place to go, and here it is the one line that
  // follows SALVAR.
  EXPECT_EQ(l.back(), "ValorTroco=2.50");

  // Layout 2.00: the date without time zone.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET VERSAO_XML = '2.00'");
  l = Monta(TeNFE);
  EXPECT_FALSE(TemChave(l, "DHEMI_B09"));
  EXPECT_EQ(Campo(l, "DEMI_B09"), "2026-12-10T10:30:00");

  // The CF-e never takes payment parts, whatever the layout.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET VERSAO_XML = '4.00'");
  // Layout 4.00 is back in force, the one that gave the NF-e its payments. Their absence is
  // therefore due to the send kind, while both items remain.
  l = Monta(TeCFE);
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 0);
  EXPECT_EQ(Conta(l, "INCLUIRITEM"), 2);
}

TEST_F(NFCeTx2Tests, AnIdentifiedClientsAddressAndRegistrationMakeTheRecipientOfACouponSentAsNFe) {
  // The client's row has no town of its own: name, state and town code are reached from its CEP
  // through this table.
  Sql("INSERT INTO TALVO_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'Campo Grande', 'MS', "
      "5002704)");
  Sql("INSERT INTO TALVO_PDV.CEP (CEP, ID_CIDADE) VALUES ('79002-150', 1)");
  Sql("INSERT INTO TALVO_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CEP, COMPLEMENTO, "
      "TELEFONE, INSCRICAO_ESTADUAL, SUFRAMA) VALUES (9, 'MARIA DA SILVA', 'Rua Barão do Rio Branco', NULL, 'Centro', "
      "'79002-150', 'Sala 2', '(67) 3321-4455', '28.311.223-3', ' 123456789 ')");
  Sql("UPDATE TALVO_PDV.CUPOM SET CODIGO_CLIENTE = 9 WHERE ID_CUPOM = 700");
  // The same table serves as the list of expected values and, further down, as the list of keys
  // that must be gone. The country code and name are in no inserted row.
  const std::pair<const char*, const char*> endereco[] = {
      {"XLGR_E06", "Rua Barão do Rio Branco"}, {"NRO_E07", "SN"},        {"XCPL_E08", "Sala 2"},
      {"XBAIRRO_E09", "Centro"},             {"CMUN_E10", "5002704"},  {"XMUN_E11", "Campo Grande"},
      {"UF_E12", "MS"},                      {"CEP_E13", "79002150"},  {"CPAIS_E14", "1058"},
      {"XPAIS_E15", "BRASIL"},               {"FONE_E16", "6733214455"}, {"ISUF_E18", "123456789"}};
  Linhas l = Monta(TeNFE);
  for (const auto& [chave, valor] : endereco) EXPECT_EQ(Campo(l, chave), valor) << chave;
  // A client with a state registration is marked as a taxpayer when the coupon goes as NF-e, and
  // the registration is reduced to its digits.
  EXPECT_EQ(Campo(l, "INDIEDEST_E16A"), "1");
  EXPECT_EQ(Campo(l, "IE_E17"), "283112233");
  // As NFC-e the consumer keeps the address but is no taxpayer of the note.
  l = Monta();
  EXPECT_EQ(Campo(l, "XLGR_E06"), "Rua Barão do Rio Branco");
  EXPECT_EQ(Campo(l, "INDIEDEST_E16A"), "9");
  EXPECT_FALSE(TemChave(l, "IE_E17"));
  // An address the layout cannot take whole (no town code) is left out whole; so is an anonymous coupon's.
  Sql("UPDATE TALVO_PDV.CIDADE SET CODIGO_MUNICIPIO = NULL");
  l = Monta(TeNFE);
  for (const auto& [chave, valor] : endereco) {
    // The SUFRAMA registration is not part of the address, so it is not held to vanish with it.
    if (std::string(chave) != "ISUF_E18") {
      EXPECT_FALSE(TemChave(l, chave)) << chave;
    }
  }
  // Restored so that the next absence has one cause, the missing CPF.
  Sql("UPDATE TALVO_PDV.CIDADE SET CODIGO_MUNICIPIO = 5002704");
  Sql("UPDATE TALVO_PDV.CUPOM SET CPF = NULL WHERE ID_CUPOM = 700");
  l = Monta(TeNFE);
  // Here the SUFRAMA line is covered too: without an identified buyer nothing of the recipient is
  // written, even though the coupon still points to client 9.
  for (const auto& [chave, valor] : endereco) EXPECT_FALSE(TemChave(l, chave)) << chave;
  EXPECT_FALSE(TemChave(l, "INDIEDEST_E16A"));
}

// The lines of the n-th item block (from 1).
Linhas Item(const Linhas& l, int n) {
  // Items repeat the same keys, so a field has to be looked up inside its own block. The opening
  // and closing lines are left out, and a number beyond the last item gives an empty list.
  Linhas item;
  int atual = 0;
  for (const std::string& linha : l) {
    if (linha == kTx2IncluirItem) ++atual;
    else if (linha == kTx2SalvarItem && atual == n) break;
    else if (atual == n) item.push_back(linha);
  }
  return item;
}

// Two coupons sent as NF-e whose items carry the rarer groups: one of a company
// in the normal regime (tax substitution charged with its poverty fund and IPI,
// tax substitution retained before, exempted ICMS with PIS/COFINS per quantity),
// one of the Simples Nacional (the credit of 101, the ICMS and credit of 900).
TEST_F(NFCeTx2Tests, TheRarerItemGroupsOfACouponSentAsNFeReachItsTextAndPassTheEnginesChecks) {
  // Regime 1 makes this company's items use the Simples Nacional codes (CSOSN), where company 1
  // uses CST.
  Sql("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CODIGO_MUNICIPIO, "
      "MUNICIPIO, UF, CEP, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO, FUSO_HORARIO) VALUES (2, '45.723.174/0001-10', "
      "'ACOUGUE SIMPLES LTDA', 'RUA DOIS', '20', 'CENTRO', 5002704, 'CAMPO GRANDE', 'MS', '79002-000', '283112233', 1, "
      "'-04:00')");
  // Shared by both inserts, so the two coupons differ in their values alone.
  const char* const colunas =
      "INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO, CHAVE_ACESSO, "
      "SENHA_CHAVE_ACESSO, CODIGO_MODELO_DOCUMENTO, SERIE, NUMERO_CUPOM, SERIE_NFE, NUMERO_DOCUMENTO, DATA_EMISSAO, "
      "TIPO_EMISSAO_NFCE, IDENTIFICACAO_AMBIENTE_NFCE) VALUES ";
  // The key is built from the values of the row: CNPJ, model 55, series 2, number 701 and code
  // 12345679. Change one side and the other has to follow.
  Sql(std::string(colunas) + "(701, 1, 4, 'D', :chave, 12345679, '55', '2', 701, '2', 701, "
                             "TO_DATE('10/12/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 2)",
      {{"chave", fiscal::buildAccessKey({"50", "2612", "11222333000181", "55", "2", "701", "1", "12345679"})}});
  Sql(std::string(colunas) + "(702, 2, 4, 'D', :chave, 12345680, '55', '2', 702, '2', 702, "
                             "TO_DATE('10/12/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 2)",
      {{"chave", fiscal::buildAccessKey({"50", "2612", "45723174000110", "55", "2", "702", "1", "12345680"})}});
  // Sent as NF-e, a coupon names its buyer (the authority refuses an NF-e without one).
  Sql("UPDATE TALVO_PDV.CUPOM SET CPF = '529.982.247-25', NOME_CONSUMIDOR = 'JOSE DA SILVA' "
      "WHERE ID_CUPOM IN (701, 702)");
  // The amounts are consistent, as the engine checks them. Item 11: base 100 plus a margin of 40%
  // gives 140; 17% of it is 23.80, less the item's own 17.00 leaves 6.80 of substitution, and 2.80
  // less 2.00 leaves 0.80 for the fund. Item 12: 18% of 20 is 3.60, less 2.00 leaves 1.60. Item
  // 13: 40 reduced by half is 20, at 12% 2.40; PIS is 5 x 0.10. Item 21: 1.25% of 50 is 0.625,
  // stored as 0.63.
  Sql("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, "
      "CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
      "ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, ICMS_REDUCAO_BASE, PIS_CST, PIS_BASE, PIS_ALIQUOTA, PIS_VALOR, "
      "COFINS_CST, COFINS_BASE, COFINS_ALIQUOTA, COFINS_VALOR, ESCALA_RELEVANTE, CNPJ_FABRICANTE, "
      "CODIGO_BENEFICIO_FISCAL, FCP_BASE, FCP_ALIQUOTA, FCP_VALOR, ICMS_ST_MODALIDADE, ICMS_ST_MVA, ICMS_ST_BASE, "
      "ICMS_ST_ALIQUOTA, ICMS_ST_VALOR, FCP_ST_BASE, FCP_ST_ALIQUOTA, FCP_ST_VALOR, ICMS_ST_RET_BASE, "
      "ICMS_ST_RET_ALIQUOTA, ICMS_SUBSTITUTO_VALOR, ICMS_ST_RET_VALOR, FCP_ST_RET_BASE, FCP_ST_RET_ALIQUOTA, "
      "FCP_ST_RET_VALOR, ICMS_DESONERADO_VALOR, ICMS_MOTIVO_DESONERACAO, SN_CREDITO_ALIQUOTA, SN_CREDITO_VALOR, "
      "IPI_ENQUADRAMENTO, IPI_CST, IPI_BASE, IPI_ALIQUOTA, IPI_VALOR, PIS_QUANTIDADE_BASE, PIS_VALOR_UNIDADE, "
      "COFINS_QUANTIDADE_BASE, COFINS_VALOR_UNIDADE, CANCELADO) VALUES "
      "(11, 701, 1, '5005', 'LINGUICA TOSCANA KG', '16010000', '5401', '5401', 'VENDA ST', 'KG', 10, 10, 100, "
      "'10', 100, 17, 17, NULL, '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6, 'S', NULL, 'MS800001', "
      "100, 2, 2, 4, 40, 140, 17, 6.8, 140, 2, 0.8, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "'999', '50', 100, 5, 5, NULL, NULL, NULL, NULL, 0), "
      "(12, 701, 2, '2002', 'CARVAO 5KG', '44029000', '5405', '5405', 'VENDA ST', 'UN', 2, 12.5, 25, "
      "'60', NULL, NULL, NULL, NULL, '04', NULL, NULL, NULL, '04', NULL, NULL, NULL, 'N', '11.222.333/0001-81', NULL, "
      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 20, 18, 2, 1.6, 20, 2, 0.4, NULL, NULL, "
      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0), "
      "(13, 701, 3, '6006', 'AGUA MINERAL 500ML', '22011000', '5102', '5102', 'VENDA MERCADORIA', 'UN', 5, 8, 40, "
      "'20', 20, 12, 2.4, 50, '03', NULL, NULL, 0.5, '03', NULL, NULL, 1, 'S', NULL, 'MS810002', "
      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "2.4, 9, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 5, 0.1, 5, 0.2, 0), "
      "(21, 702, 1, '1001', 'PICANHA BOVINA KG', '02013000', '5102', '5102', 'VENDA MERCADORIA', 'KG', 1, 50, 50, "
      "'101', NULL, NULL, NULL, NULL, '07', NULL, NULL, NULL, '07', NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, 1.25, 0.63, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0), "
      "(22, 702, 2, '2003', 'FRALDINHA KG', '02013000', '5102', '5102', 'VENDA MERCADORIA', 'KG', 1, 30, 30, "
      "'900', 30, 12, 3.6, NULL, '07', NULL, NULL, NULL, '07', NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, 1.25, 0.38, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)");
  // The scale goes with the CEST code: the third item's has none to go with.
  Sql("UPDATE TALVO_PDV.CUPOM_ITEM SET CEST = '0300100' WHERE ID_CUPOM_ITEM IN (11, 12)");
  // A barcode of the shop's own and an exception of the IPI table.
  Sql("UPDATE TALVO_PDV.CUPOM_ITEM SET CODIGO_BARRAS = ' 2005005000017 ', EXTIPI = '01' WHERE ID_CUPOM_ITEM = 11");
  // The payments equal the notes' totals, 177.60 and 80.00. The first includes the substitution
  // tax, its fund and the IPI on top of the goods.
  Sql("INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
      "VALUES (20, 701, 1, 177.6, 'M'), (21, 702, 1, 80, 'M')");

  // One block to check: the fields it has to carry with their values, and the keys of neighbouring
  // groups it must not carry.
  struct Caso {
    double cupom;
    int item;  // 0: the note's totals
    std::vector<std::pair<const char*, const char*>> linhas;
    std::vector<const char*> ausentes;
  };
  // Totals of coupon 701: goods 100 + 25 + 40 = 165, plus substitution 6.80, its fund 0.80 and IPI
  // 5.00 give 177.60. The exempted 2.40 is not deducted, and the amounts retained before (1.60 and
  // 0.40) are not added. ICMS is 17.00 + 2.40 and its base 100 + 20.
  const Caso casos[] = {
      {701, 1,
       {{"indEscala_I05d", "S"}, {"cBenef_I05f", "MS800001"}, {"CST_N12", "10"}, {"MODBC_N13", "3"},
        {"VBC_N15", "100.00"}, {"VICMS_N17", "17.00"}, {"vBCFCP_N17a", "100.00"}, {"pFCP_N17b", "2.0000"},
        {"vFCP_N17c", "2.00"}, {"MODBCST_N18", "4"}, {"PMVAST_N19", "40.0000"}, {"VBCST_N21", "140.00"},
        {"PICMSST_N22", "17.0000"}, {"VICMSST_N23", "6.80"}, {"vBCFCPST_N23a", "140.00"},
        {"pFCPST_N23b", "2.0000"}, {"vFCPST_N23d", "0.80"}, {"CENQ_O06", "999"}, {"CST_O09", "50"},
        {"vBC_O10", "100.00"}, {"pIPI_O13", "5.0000"}, {"vIPI_O14", "5.00"}, {"cBarra_I03a", "2005005000017"},
        {"cBarraTrib_I71", "2005005000017"}, {"EXTIPI_I06", "01"}},
       {"CNPJFab_I05e", "vICMSDeson_N28a", "PCREDSN_N29", "QBCPROD_Q10", "pST_N26a"}},
      {701, 2,
       {{"indEscala_I05d", "N"}, {"CNPJFab_I05e", "11222333000181"}, {"CST_N12", "60"}, {"vBCSTRet_N26", "20.00"},
        {"pST_N26a", "18.0000"}, {"vICMSSubstituto_N26b", "2.00"}, {"vICMSSTRet_N27", "1.60"},
        {"vBCFCPSTRet_N27a", "20.00"}, {"pFCPSTRet_N27b", "2.0000"}, {"vFCPSTRet_N27d", "0.40"}},
       {"MODBCST_N18", "VICMSST_N23", "vFCPST_N23d", "CENQ_O06", "cBenef_I05f", "cBarra_I03a", "EXTIPI_I06"}},
      {701, 3,
       {{"CST_N12", "20"}, {"PREDBC_N14", "50.00"}, {"VBC_N15", "20.00"}, {"vICMSDeson_N28a", "2.40"},
        {"MOTDESICMS_N28", "9"}, {"cBenef_I05f", "MS810002"}, {"CST_Q06", "03"}, {"QBCPROD_Q10", "5.0000"},
        {"VALIQPROD_Q11", "0.1000"}, {"VPIS_Q09", "0.50"}, {"CST_S06", "03"}, {"QBCPROD_S09", "5.0000"},
        {"VALIQPROD_S10", "0.2000"}, {"VCOFINS_S11", "1.00"}},
       {"VBC_Q07", "PPIS_Q08", "VBC_S07", "MODBCST_N18", "vFCP_N17c", "indEscala_I05d"}},
      {701, 0,
       {{"VBC_W03", "120.00"}, {"VICMS_W04", "19.40"}, {"vICMSDeson_W04a", "2.40"}, {"VFCP_W04H", "2.00"},
        {"VBCST_W05", "140.00"}, {"VST_W06", "6.80"}, {"VFCPST_W06A", "0.80"}, {"VFCPSTRET_W06B", "0.40"},
        {"VPROD_W07", "165.00"}, {"VIPI_W12", "5.00"}, {"VPIS_W13", "2.15"}, {"VCOFINS_W14", "8.60"},
        {"VNF_W16", "177.60"}},
       {}},
      {702, 1, {{"CSOSN_N12A", "101"}, {"PCREDSN_N29", "1.2500"}, {"VCREDICMSSN_N30", "0.63"}},
       {"CST_N12", "VBC_N15", "MODBCST_N18"}},
      {702, 2,
       {{"CSOSN_N12A", "900"}, {"MODBC_N13", "3"}, {"VBC_N15", "30.00"}, {"VICMS_N17", "3.60"},
        {"PCREDSN_N29", "1.2500"}, {"VCREDICMSSN_N30", "0.38"}},
       {"CST_N12", "MODBCST_N18"}},
      {702, 0, {{"VST_W06", "0.00"}, {"VIPI_W12", "0.00"}, {"VNF_W16", "80.00"}}, {}},
  };

  // One engine serves both coupons and validates against the schemas kept for the fiscal tests.
  fiscal::NFe motor;
  motor.setDiretorioEsquemas(fiscal::test::schemaDir());
  for (double id : {701.0, 702.0}) {
    SCOPED_TRACE(id);
    TNFCe cupom;
    cupom.id_NFCe = id;
    cupom.TipoEnvio = TeNFE;
    OpcoesTx2NFCe o;
    o.ambiente = "Homologação";
    MontaTx2NFCe(cupom, o);
    for (const Caso& caso : casos) {
      // The table mixes both coupons, so the rows of the other one are passed over.
      if (caso.cupom != id) continue;
      SCOPED_TRACE(caso.item);
      // Item 0 stands for the whole text, since the totals lie outside any item block.
      const Linhas bloco = caso.item == 0 ? cupom.NFCe : Item(cupom.NFCe, caso.item);
      for (const auto& [chave, valor] : caso.linhas) EXPECT_EQ(Campo(bloco, chave), valor) << chave;
      for (const char* chave : caso.ausentes) EXPECT_FALSE(TemChave(bloco, chave)) << chave;
    }
    // The engine takes the text through the schema and the authority's totals rules.
    try {
      // Refusals arrive as exceptions. They are caught so that the failure shows the reason with
      // the full text and the loop still reaches the next coupon.
      const std::string xml = motor.ConverterLoteParaXml(TextoTx2(cupom.NFCe));
      EXPECT_NE(xml.find("<vNF>"), std::string::npos);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << TextoTx2(cupom.NFCe);
    }
  }
}

// An item's numbers are rounded half away from zero in decimal, whatever their
// binary form: 1.005 is 1.00499... as a double, 17.125 a tie exactly.
TEST_F(NFCeTx2Tests, AnItemsNumbersAreRoundedInDecimal) {
  // Rounding the binary value would turn 1.005 into 1.00, and rounding ties to even would turn
  // 17.125 into 17.12. The expected 1.01 and 17.13 rule out both. The last case rounds down to
  // zero, and its price needs all ten decimals filled.
  const struct {
    double aliquota, unitario;
    const char* picms;    // 2 decimals
    const char* vuncom;   // 10 decimals
  } casos[] = {
      {1.005, 64.9, "1.01", "64.9000000000"},
      {17.125, 0.1234567891, "17.13", "0.1234567891"},
      {0.0049, 1234567.5, "0.00", "1234567.5000000000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.picms);
    Sql("UPDATE TALVO_PDV.CUPOM_ITEM SET ICMS_ALIQUOTA = :a, VALOR_UNITARIO = :u WHERE ID_CUPOM_ITEM = 1",
        {{"a", c.aliquota}, {"u", c.unitario}});
    // Item 1 is taken by itself because the second item may carry the same keys.
    const Linhas item = Item(Monta(), 1);
    EXPECT_EQ(Campo(item, "PICMS_N16"), c.picms);
    EXPECT_EQ(Campo(item, "VUNCOM_I10A"), c.vuncom);
    // The taxable unit price is written from the same value and with the same decimals as the
    // commercial one.
    EXPECT_EQ(Campo(item, "VUNTRIB_I14A"), c.vuncom);
    EXPECT_EQ(Campo(item, "QCOM_I10"), "1.2500");
  }
}

TEST_F(NFCeTx2Tests, CardBrandByTheFirstPatternInCodeOrder) {
  // HIPERCARD also contains HIPER, so the order decides: code 07 is tried before 17. The match
  // ignores case, an unknown name falls to 99, and an operator's description goes before the
  // terminal's name, as Mastercard Maestro over HIPER shows.
  const struct {
    const char* operadora;      // the operator's description; nullptr: none
    const char* administradora;  // the terminal's administrator name
    const char* codigo;
  } casos[] = {
      {nullptr, "HIPERCARD", "07"},   {nullptr, "HIPER", "17"},        {nullptr, "Banco Qualquer", "99"},
      {nullptr, "american express", "03"}, {"Mastercard Maestro", "HIPER", "02"}, {nullptr, "ELO DEBITO", "06"},
      {nullptr, "VR BENEFICIOS", "26"},
  };
  for (const auto& c : casos) {
    // The administrator's name is changed on the operator and on the terminal operation alike, so
    // the two rows keep matching each other.
    Sql("UPDATE TALVO_PDV.OPERADORA_CARTAO SET DESCRICAO = :d, NOME_ADMINISTRADORA = :a",
        {{"d", c.operadora ? db::Value(c.operadora) : db::Value()}, {"a", c.administradora}});
    Sql("UPDATE TALVO_PDV.TEF_OPERACAO SET NOME_ADMINISTRADORA = :a WHERE ID_TEF_OPERACAO = 1",
        {{"a", c.administradora}});
    EXPECT_EQ(Campo(Monta(), "TBAND_YA06"), c.codigo) << c.administradora;
  }
}

TEST_F(NFCeTx2Tests, IntermediaryLineAndPartByTechnicalNote) {
  Sql("UPDATE TALVO_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 5");
  // In force: the indicator, the intermediary's CNPJ on the payments, the YB part.
  Linhas l = Monta();
  EXPECT_EQ(Campo(l, "indIntermed_b25c"), "1");
  // Both payments, cash and card, carry the intermediary's CNPJ, which on the card takes the place
  // of the operator's.
  EXPECT_EQ(Conta(l, "CNPJ_YA05=99888777000166"), 2);
  EXPECT_TRUE(Tem(l, "INCLUIRPARTE=YB"));
  EXPECT_TRUE(Tem(l, "CNPJ_YB02=99888777000166"));
  // Either spelling of the key is accepted, so this test does not pin its case.
  EXPECT_TRUE(Tem(l, "IDCADINTTRAN_YB03=LOJA-APP") || Tem(l, "idCadIntTran_YB03=LOJA-APP"));

  // Version 1 of the note not yet in force: the line is removed and no YB is written.
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2099', 'DD/MM/YYYY') "
      "WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
  // Version 1 of the note alone governs this: the other versions stay in force and the category
  // still has its intermediary.
  l = Monta();
  EXPECT_FALSE(TemChave(l, "indIntermed_b25c"));
  EXPECT_FALSE(Tem(l, "INCLUIRPARTE=YB"));
  EXPECT_EQ(Conta(l, "CNPJ_YA05=99888777000166"), 0);
  EXPECT_TRUE(Tem(l, "CNPJ_YA05=01027058000191"));  // the terminal's card keeps its operator
}

TEST_F(NFCeTx2Tests, PaymentCode17BeforeItsDateStopsWithTheRedLine) {
  // Turns the terminal's card payment into code 17; the cash payment stays as it was.
  Sql("UPDATE TALVO_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17 WHERE ID_CUPOM_RECEBIMENTO = 11");
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/03/2099 08:00:00', "
      "'DD/MM/YYYY HH24:MI:SS') WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
  std::vector<std::string> vermelhas;
  TNFCe cupom;
  cupom.id_NFCe = kCupom;
  // Text left from an earlier build, used to see whether a refused build overwrites it.
  cupom.NFCe = {"anterior"};
  OpcoesTx2NFCe o;
  o.ambiente = "Homologação";
  o.logVermelho = [&](const std::string& l) { vermelhas.push_back(l); };
  // EAbort ends the work without a message of its own, so the explanation has to come through the
  // red log.
  EXPECT_THROW(MontaTx2NFCe(cupom, o), ui::EAbort);
  // An ASSERT, since the next line reads the first entry.
  ASSERT_EQ(vermelhas.size(), 1u);
  EXPECT_EQ(vermelhas[0], "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                          "dia 01/03/2099 08:00:00 para o ambiente de Homologação.");
  // The refusal comes before the result is handed over: the earlier text is intact, and the coupon
  // keeps its situation.
  EXPECT_EQ(cupom.NFCe, Linhas{"anterior"});
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 700").AsString(), "D");

  // From its date on the code goes.
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/06/2021', 'DD/MM/YYYY')");
  EXPECT_TRUE(Tem(Monta(), "TPAG_YA02=17"));
}

// The text reads each of its parts once: forty more items cost not one more statement or round trip
// (once the session has prepared them).
TEST_F(NFCeTx2Tests, MoreItemsCostNoMoreStatements) {
  // Returns what one build costs, as the difference of the session's counters before and after.
  // The item count comes back through the parameter and needs no query.
  auto custo = [this](size_t& itens) {
    const uint64_t statements = session_->StatementCount(), idas = session_->RoundTrips();
    const Linhas l = Monta();
    itens = static_cast<size_t>(Conta(l, "INCLUIRITEM"));
    return std::make_pair(session_->StatementCount() - statements, session_->RoundTrips() - idas);
  };
  size_t antes = 0, depois = 0;
  // The result is thrown away: this first run bears the cost of preparing, which would make the
  // later comparison uneven.
  custo(antes);  // the session prepares the statements once (on a server, round trips of their own)
  const auto poucos = custo(antes);
  // The numbers 100 to 139 serve as id and item number and do not collide with items 1 to 3.
  for (int i = 0; i < 40; ++i)
    Sql("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, "
        "UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, PIS_CST, COFINS_CST) VALUES "
        "(:i, 700, :i, '1001', 'PICANHA BOVINA KG', '02013000', '5102', 'KG', 1, 10, 10, '00', '01', '01')",
        {{"i", 100 + i}});
  const auto muitos = custo(depois);
  // Proves that the new items really reached the text, 2 growing to 42. Without this, an equal
  // cost would say nothing.
  EXPECT_EQ(depois, antes + 40);
  // Compares the pair as a whole, so statements and round trips both have to stay the same.
  EXPECT_EQ(muitos, poucos);
}

TEST_F(NFCeTx2Tests, UnknownCouponIsRefused) {
  TNFCe cupom;
  // No coupon with this id is inserted. The refusal is checked by its exact wording, as it names
  // the number.
  cupom.id_NFCe = 999;
  try {
    MontaTx2NFCe(cupom, OpcoesTx2NFCe{});
    // Reached when nothing was thrown; without it a build that accepts the unknown id would pass
    // unnoticed.
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "O cupom 999 não foi encontrado.");
  }
}

// A plain TEST, as the decision rests on the key and the type alone and needs no database. A key
// of type 9 sent as type 1 is ignored, one sent as type 9 is not, and an empty or short key counts
// as no contingency.
TEST(NFCeIgnorarModo, OnlyAKeyOfOfflineContingencySentWithAnotherType) {
  const struct {
    std::string chave;
    int tipo;
    bool ignora;
  } casos[] = {
      {ChaveCupom("9"), 1, true}, {ChaveCupom("9"), 9, false}, {ChaveCupom("1"), 1, false},
      {ChaveCupom("1"), 9, false}, {"", 1, false},             {"123", 9, false},
  };
  for (const auto& c : casos) EXPECT_EQ(IgnorarModoCupom(c.chave, c.tipo), c.ignora) << c.chave << " " << c.tipo;
}

}  // namespace
}  // namespace edoc::test

namespace edoc::test {
namespace {

// The coupon lives on the point-of-sale connection only; the shared database
// is another, empty one.
TEST_F(NFCeTx2Tests, TheCouponIsReadOnThePointOfSaleConnectionItIsGiven) {
  // Built while the shared connection still has the coupon, to serve as the reference for the text
  // read through the other connection.
  const std::string esperado = TextoTx2(Monta());
  auto vazia = database::NewTestDatabase();
  db::Database pdv{"PDV"};
  // The filled session moves to the point-of-sale connection, and the shared one gets the empty
  // database. A query sent to the wrong connection then finds no coupon.
  pdv.AttachHandle(session_.get());
  module_.Database1.DetachHandle();
  module_.Database1.AttachHandle(vazia.get());

  TNFCe cupom;
  cupom.id_NFCe = kCupom;
  OpcoesTx2NFCe o;
  o.pdv = &pdv;
  o.ambiente = "Homologação";
  MontaTx2NFCe(cupom, o);
  EXPECT_EQ(TextoTx2(cupom.NFCe), esperado);

  // Without a point-of-sale connection the build falls back to the shared one, which is empty
  // here, and has to fail.
  o.pdv = nullptr;
  EXPECT_THROW(MontaTx2NFCe(cupom, o), std::runtime_error);
  // The empty database dies with this test while the module lives on, so the fixture's session
  // goes back before tear-down. The local connection lets go of it too, as it does not own it.
  module_.Database1.DetachHandle();
  module_.Database1.AttachHandle(session_.get());
  pdv.DetachHandle();
}

}  // namespace
}  // namespace edoc::test
