// The document text of a point-of-sale coupon: the golden text of a coupon
// with a card payment through the terminal, cash with change and e-mail; the
// NF-e variants by layout, the CF-e without payments, the brand patterns, the
// intermediary line, the payment codes refused before their date and the
// emission-mode line of a coupon keyed in offline contingency.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "edoc/U_eDoc_NFCeTx2.h"
#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/ui/Events.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

constexpr double kCupom = 700;

std::string Golden() { return std::string(TALVO_SOURCE_DIR) + "/edoc/tests/fixtures/nfce-cupom.tx2"; }

std::string Le(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ChaveCupom(const std::string& tpEmis) {
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", "65", "1", "321", tpEmis, "12345678"});
}

class NFCeTx2Tests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    Sql("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO, BAIRRO, "
        "CODIGO_MUNICIPIO, MUNICIPIO, UF, CEP, TELEFONE, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO, FUSO_HORARIO) VALUES "
        "(1, '11.222.333/0001-81', 'FRIGORIFICO EXEMPLO LTDA', 'ACOUGUE EXEMPLO', 'RUA DAS FLORES', NULL, 'CENTRO', "
        "5002704, 'CAMPO GRANDE', 'MS', '79002-000', '(67) 3333-4444', '28.345.678-9', 3, '-04:00')");
    Sql("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFCE, VERSAO_XML, RESPONSAVEL_TECNICO_CNPJ, "
        "RESPONSAVEL_TECNICO_CONTATO, RESPONSAVEL_TECNICO_EMAIL, RESPONSAVEL_TECNICO_FONE) VALUES "
        "(1, '4.00', '4.00', '44555666000199', 'SUPORTE TALVO', 'suporte@talvo.com.br', '6730001000')");
    Sql("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, FORMA_IMPRESSAO, NFCE_IMPRESSORA) "
        "VALUES (4, 1, 'CAIXA 4', 'E', 'EPSON-CAIXA4')");
    Sql("INSERT INTO TALVO_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES "
        "(1, '65', 'NFC-e')");
    Sql("INSERT INTO TALVO_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CNPJ_INTERMEDIADOR, "
        "IDENTIFICACAO_PERFIL, UTILIZA_INTERMEDIADOR) VALUES (3, 'BALCAO', NULL, NULL, 0), "
        "(5, 'APLICATIVO', '99888777000166', 'LOJA-APP', 1)");
    // Every technical note of the text in force in homologation since mid-2021.
    const char* notas[][2] = {{"2020.006", "1"}, {"2020.006", "1.1"}, {"2020.006", "1.2"}, {"2023.004", "1.11"}};
    int n = 0;
    for (const auto& nota : notas)
      Sql(std::string("INSERT INTO TALVO_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, "
                      "VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) VALUES (") +
          std::to_string(++n) + ", '" + nota[0] + "', " + nota[1] + ", '65', 'H', TO_DATE('01/06/2021', 'DD/MM/YYYY'))");

    Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, "
        "CHAVE_ACESSO, SENHA_CHAVE_ACESSO, CODIGO_MODELO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD, SERIE, NUMERO_CUPOM, "
        "SERIE_NFE, NUMERO_DOCUMENTO, DATA_EMISSAO, TIPO_EMISSAO_NFCE, IDENTIFICACAO_AMBIENTE_NFCE, "
        "CPF_CNPJ_CONSUMIDOR, NOME_CONSUMIDOR, EMAIL, INFORMACAO_COMPLEMENTAR, VALOR_TROCO) VALUES "
        "(700, 1, 4, 3, 'D', :chave, 12345678, '65', 1, '1', 321, '2', 88, "
        "TO_DATE('10/12/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 2, '529.982.247-25', 'MARIA DA SILVA', "
        "' maria@exemplo.com.br ', 'Volte sempre' || CHR(13) || CHR(10) || 'caixa 4', 2.5)",
        {{"chave", ChaveCupom("1")}});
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
    Sql("INSERT INTO TALVO_PDV.OPERADORA_CARTAO (ID_OPERADORA_CARTAO, DESCRICAO, NOME_REDE, NOME_ADMINISTRADORA, "
        "CPF_CNPJ, UF) VALUES (8, NULL, 'REDE', 'HIPERCARD', '01.027.058/0001-91', 'SP')");
    // The card through the terminal first, then cash with 2.50 of change; a card undone at the terminal is left out.
    Sql("INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, "
        "ID_OPERADORA_CARTAO, VALOR, ORIGEM) VALUES (10, 700, 1, NULL, 20, 'M'), (11, 700, 3, NULL, 85.63, 'T'), "
        "(12, 700, 4, NULL, 99, 'T')");
    Sql("INSERT INTO TALVO_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, "
        "NOME_REDE, NOME_ADMINISTRADORA, CODIGO_AUTORIZACAO) VALUES (1, 11, 'CRT', 'REDE', 'HIPERCARD', '778899'), "
        "(2, 12, 'CRT', 'REDE', 'VISA', '111'), (3, 12, 'CNC', 'REDE', 'VISA', '111')");
  }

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
  if (std::getenv("TALVO_UPDATE_GOLDEN")) std::ofstream(Golden(), std::ios::binary) << texto << "\r\n";
  EXPECT_EQ(texto + "\r\n", Le(Golden())) << "TALVO_UPDATE_GOLDEN=1 rewrites the golden text";
}

TEST_F(NFCeTx2Tests, NFCeHeaderTotalsItemsAndPayments) {
  const Linhas l = Monta();
  EXPECT_EQ(l.front(), "INCLUIR");
  EXPECT_EQ(l.back(), "SALVAR");
  EXPECT_EQ(Campo(l, "ID_A03"), "NFCE" + ChaveCupom("1"));
  EXPECT_EQ(Campo(l, "MOD_B06"), "65");
  EXPECT_EQ(Campo(l, "SERIE_B07"), "1");
  EXPECT_EQ(Campo(l, "NNF_B08"), "321");
  EXPECT_EQ(Campo(l, "DHEMI_B09"), "2026-12-10T10:30:00-04:00");
  EXPECT_FALSE(TemChave(l, "DEMI_B09"));
  EXPECT_FALSE(TemChave(l, "INDPAG_B05"));
  EXPECT_EQ(Campo(l, "TPIMP_B21"), "4");
  EXPECT_EQ(Campo(l, "NATOP_B04"), "5102 VENDA MERCADORIA");  // the nature of the largest total
  EXPECT_EQ(Campo(l, "NRO_C07"), "SN");
  EXPECT_EQ(Campo(l, "CNPJ_C02"), "11222333000181");
  EXPECT_EQ(Campo(l, "CPF_E03"), "52998224725");
  EXPECT_EQ(Campo(l, "INFCPL_Z03").find('\n'), std::string::npos);
  // The cancelled item counts nowhere.
  EXPECT_EQ(Conta(l, "INCLUIRITEM"), 2);
  EXPECT_EQ(Campo(l, "VPROD_W07"), "106.13");
  EXPECT_EQ(Campo(l, "VDESC_W10"), "0.50");
  EXPECT_EQ(Campo(l, "VNF_W16"), "105.63");
  // The terminal's card first, then cash carrying its change; the undone card not at all.
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 2);
  const auto primeira = std::find(l.begin(), l.end(), "INCLUIRPARTE=YA");
  EXPECT_EQ(*(primeira + 1), "TPAG_YA02=03");
  EXPECT_TRUE(Tem(l, "TBAND_YA06=07"));
  EXPECT_TRUE(Tem(l, "CAUT_YA07=778899"));
  EXPECT_TRUE(Tem(l, "CNPJ_YA05=01027058000191"));
  EXPECT_TRUE(Tem(l, "VPAG_YA03=22.50"));
  EXPECT_TRUE(Tem(l, "VTROCO_YA09=2.50"));
  EXPECT_FALSE(Tem(l, "CAUT_YA07=111"));
  EXPECT_TRUE(Tem(l, "Impressora=EPSON-CAIXA4"));
  EXPECT_FALSE(TemChave(l, "ValorTroco"));
}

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
    Sql("UPDATE TALVO_PDV.CUPOM SET EMAIL = :e WHERE ID_CUPOM = 700",
        {{"e", c.email ? db::Value(c.email) : db::Value()}});
    const Linhas l = Monta(c.tipo);
    Linhas achadas;
    auto em = std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("EmailDestinatario=", 0) == 0; });
    if (em != l.end()) achadas.assign(em, em + 4);
    EXPECT_EQ(achadas, c.esperadas) << (c.email ? c.email : "null");
    EXPECT_EQ(l.back(), "SALVAR");
  }
}

TEST_F(NFCeTx2Tests, CouponAsNFeByLayoutAndAsCFe) {
  // Layout 4.00: the NF-e series, number and print type, payments and no printer line.
  Linhas l = Monta(TeNFE);
  EXPECT_EQ(Campo(l, "ID_A03"), "NFE" + ChaveCupom("1"));
  EXPECT_EQ(Campo(l, "SERIE_B07"), "2");
  EXPECT_EQ(Campo(l, "NNF_B08"), "88");
  EXPECT_EQ(Campo(l, "TPIMP_B21"), "1");
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 2);
  EXPECT_FALSE(TemChave(l, "Impressora"));

  // Layout 3.10: the payment indicator, no payments, the change after SALVAR.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET VERSAO_XML = '3.10'");
  l = Monta(TeNFE);
  EXPECT_EQ(Campo(l, "VERSAO_A02"), "3.10");
  EXPECT_EQ(Campo(l, "INDPAG_B05"), "0");
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 0);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2], "SALVAR");
  EXPECT_EQ(l.back(), "ValorTroco=2.50");

  // Layout 2.00: the date without time zone.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET VERSAO_XML = '2.00'");
  l = Monta(TeNFE);
  EXPECT_FALSE(TemChave(l, "DHEMI_B09"));
  EXPECT_EQ(Campo(l, "DEMI_B09"), "2026-12-10T10:30:00");

  // The CF-e never takes payment parts, whatever the layout.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET VERSAO_XML = '4.00'");
  l = Monta(TeCFE);
  EXPECT_EQ(Conta(l, "INCLUIRPARTE=YA"), 0);
  EXPECT_EQ(Conta(l, "INCLUIRITEM"), 2);
}

TEST_F(NFCeTx2Tests, AnIdentifiedClientsAddressAndRegistrationMakeTheRecipientOfACouponSentAsNFe) {
  Sql("INSERT INTO TALVO_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'Campo Grande', 'MS', "
      "5002704)");
  Sql("INSERT INTO TALVO_PDV.CEP (CEP, ID_CIDADE) VALUES ('79002-150', 1)");
  Sql("INSERT INTO TALVO_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CEP, COMPLEMENTO, "
      "TELEFONE, INSCRICAO_ESTADUAL, SUFRAMA) VALUES (9, 'MARIA DA SILVA', 'Rua Barão do Rio Branco', NULL, 'Centro', "
      "'79002-150', 'Sala 2', '(67) 3321-4455', '28.311.223-3', ' 123456789 ')");
  Sql("UPDATE TALVO_PDV.CUPOM SET CODIGO_CLIENTE = 9 WHERE ID_CUPOM = 700");
  const std::pair<const char*, const char*> endereco[] = {
      {"XLGR_E06", "Rua Barão do Rio Branco"}, {"NRO_E07", "SN"},        {"XCPL_E08", "Sala 2"},
      {"XBAIRRO_E09", "Centro"},             {"CMUN_E10", "5002704"},  {"XMUN_E11", "Campo Grande"},
      {"UF_E12", "MS"},                      {"CEP_E13", "79002150"},  {"CPAIS_E14", "1058"},
      {"XPAIS_E15", "BRASIL"},               {"FONE_E16", "6733214455"}, {"ISUF_E18", "123456789"}};
  Linhas l = Monta(TeNFE);
  for (const auto& [chave, valor] : endereco) EXPECT_EQ(Campo(l, chave), valor) << chave;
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
    if (std::string(chave) != "ISUF_E18") {
      EXPECT_FALSE(TemChave(l, chave)) << chave;
    }
  }
  Sql("UPDATE TALVO_PDV.CIDADE SET CODIGO_MUNICIPIO = 5002704");
  Sql("UPDATE TALVO_PDV.CUPOM SET CPF_CNPJ_CONSUMIDOR = NULL WHERE ID_CUPOM = 700");
  l = Monta(TeNFE);
  for (const auto& [chave, valor] : endereco) EXPECT_FALSE(TemChave(l, chave)) << chave;
  EXPECT_FALSE(TemChave(l, "INDIEDEST_E16A"));
}

TEST_F(NFCeTx2Tests, CardBrandByTheFirstPatternInCodeOrder) {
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
  EXPECT_EQ(Conta(l, "CNPJ_YA05=99888777000166"), 2);
  EXPECT_TRUE(Tem(l, "INCLUIRPARTE=YB"));
  EXPECT_TRUE(Tem(l, "CNPJ_YB02=99888777000166"));
  EXPECT_TRUE(Tem(l, "IDCADINTTRAN_YB03=LOJA-APP") || Tem(l, "idCadIntTran_YB03=LOJA-APP"));

  // Version 1 of the note not yet in force: the line is removed and no YB is written.
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/01/2099', 'DD/MM/YYYY') "
      "WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
  l = Monta();
  EXPECT_FALSE(TemChave(l, "indIntermed_b25c"));
  EXPECT_FALSE(Tem(l, "INCLUIRPARTE=YB"));
  EXPECT_EQ(Conta(l, "CNPJ_YA05=99888777000166"), 0);
  EXPECT_TRUE(Tem(l, "CNPJ_YA05=01027058000191"));  // the terminal's card keeps its operator
}

TEST_F(NFCeTx2Tests, PaymentCode17BeforeItsDateStopsWithTheRedLine) {
  Sql("UPDATE TALVO_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17 WHERE ID_CUPOM_RECEBIMENTO = 11");
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/03/2099 08:00:00', "
      "'DD/MM/YYYY HH24:MI:SS') WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = 1");
  std::vector<std::string> vermelhas;
  TNFCe cupom;
  cupom.id_NFCe = kCupom;
  cupom.NFCe = {"anterior"};
  OpcoesTx2NFCe o;
  o.ambiente = "Homologação";
  o.logVermelho = [&](const std::string& l) { vermelhas.push_back(l); };
  EXPECT_THROW(MontaTx2NFCe(cupom, o), ui::EAbort);
  ASSERT_EQ(vermelhas.size(), 1u);
  EXPECT_EQ(vermelhas[0], "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                          "dia 01/03/2099 08:00:00 para o ambiente de Homologação.");
  EXPECT_EQ(cupom.NFCe, Linhas{"anterior"});
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 700").AsString(), "D");

  // From its date on the code goes.
  Sql("UPDATE TALVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/06/2021', 'DD/MM/YYYY')");
  EXPECT_TRUE(Tem(Monta(), "TPAG_YA02=17"));
}

TEST_F(NFCeTx2Tests, UnknownCouponIsRefused) {
  TNFCe cupom;
  cupom.id_NFCe = 999;
  try {
    MontaTx2NFCe(cupom, OpcoesTx2NFCe{});
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "O cupom 999 não foi encontrado.");
  }
}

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
  const std::string esperado = TextoTx2(Monta());
  auto vazia = database::NewTestDatabase();
  db::Database pdv{"PDV"};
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

  o.pdv = nullptr;
  EXPECT_THROW(MontaTx2NFCe(cupom, o), std::runtime_error);
  module_.Database1.DetachHandle();
  module_.Database1.AttachHandle(session_.get());
  pdv.DetachHandle();
}

}  // namespace
}  // namespace edoc::test
