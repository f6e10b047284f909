// The laser route of the bank-slip dialog: what each bank's rules put on the
// slip, the observation's placeholders, the direct-print accounts, and that
// one unreleased invoice of the selection stops the whole run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/LibraryApplication.h"
#include "foundation/U_TALVO.h"
#include "printing/tests/CobrancaTeste.h"

namespace cobranca_teste {
namespace {

// Fixture for the laser route. It points the seeded banks and titles at one homologated account
// and swaps the dialog's two print hooks for collectors, so a test reads the finished slips from
// slips, or from contas for direct-print accounts, and no printer is involved.
class Laser : public CobrancaTeste {
protected:
  void SetUp() override {
    CobrancaTeste::SetUp();
    // The order matters: the agency comes before the account that refers to it, and the new banks
    // and the parameter row of company 2 come before the UPDATEs without WHERE, which must reach
    // them too. Every bank thus starts on account 50 with boleto number 700.
    for (const char* s : {
             "INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, NOME)"
             " VALUES (5, 237, '1234', '5', 'CENTRO')",
             "INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA,"
             " NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA, CODIGO_CEDENTE, DIGITO_CEDENTE, UTILIZA_COBREBEMX,"
             " IDENTIFICACAO_EMPRESA_COBRANCA, IMPRIME_SACADOR_AVALISTA, SACADOR_AVALISTA)"
             " VALUES (50, 237, 1, '98765', '4', 'COBRANCA', 5, '1234', '0', 0, '00001234567890', 0, 'FRIGORIFICO TALVO')",
             "INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO)"
             " VALUES (1, 50, 1)",
             "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (107, 'BBM')",
             "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (741, 'RIBEIRAO PRETO')",
             "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (399, 'HSBC')",
             "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (453, 'RURAL')",
             "INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'CAIXA')",
             "UPDATE TALVO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 50, NUMERO_BOLETO = 700",
             "UPDATE TALVO_FIN.BANCO SET CODIGO_EMPRESA_BANCO = '1234', DIGITO_EMPRESA_BANCO = '0'",
             "UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 50, CODIGO_EMPRESA_LOCAL = 1, MULTA = 2",
             "UPDATE TALVO_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '09', MULTA = 2",
             "INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_BOLETO_LASER) VALUES (2, 1)",
             "UPDATE TALVO_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1, CAMINHO_IMAGENS_COBREBEMX = '/srv/boletos'",
         })
      Sql(s);
    // The hooks are static and outlive the fixture, so the earlier ones are kept for TearDown. The
    // collectors capture this; left in place, they would point to a destroyed fixture in the next
    // test.
    anteriorTitulo_ = TF_Nota_Faturada_Detalhe_Impressao::ImprimeTitulo();
    anteriorConta_ = TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente();
    // The slip is copied into the vector, so the checks can read it after the run has finished
    // with its own object.
    TF_Nota_Faturada_Detalhe_Impressao::ImprimeTitulo() = [this](slip::Titulo& t) { slips.push_back(t); };
    TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente() = [this](slip::ContaCorrente& c) {
      contas.push_back(c);
    };
  }
  void TearDown() override {
    TF_Nota_Faturada_Detalhe_Impressao::ImprimeTitulo() = anteriorTitulo_;
    TF_Nota_Faturada_Detalhe_Impressao::ImprimeContaCorrente() = anteriorConta_;
    CobrancaTeste::TearDown();
  }
  // Title 1001 alone (invoice 101, its second title settled) on that bank.
  void ImprimeUm(int banco) {
    // Both changes stay in the database for the rest of the test. A second call in the same test
    // simply moves title 1001 to the new bank, while 1002 stays settled and out of the run.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 1002");
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = :b WHERE SEQUENCIAL_TITULO_RECEBER = 1001", {{"b", banco}});
    auto& d = Dialogo();
    SelecionaNotas({101});
    d.CurrencyEdit1->SetValue(banco);
    d.B_ImpressaoLaserClick(nullptr);
  }
  std::vector<slip::Titulo> slips;
  std::vector<slip::ContaCorrente> contas;
  std::function<void(slip::Titulo&)> anteriorTitulo_;
  std::function<void(slip::ContaCorrente&)> anteriorConta_;
};

// Each row sets the amount, billing method, wallet print code and registration flag, prints title
// 1001 alone and checks the fields its rule decides. The payee code row expects the stored '1234'
// filled with zeros on the left to nine digits, without the separate check digit.
TEST_F(Laser, EachBanksRulesShapeTheSlip) {
  struct Caso {
    const char* nome;
    int banco;
    const char* metodo;
    double valor;
    // Null leaves the wallet table empty for that row; a text adds one record for wallet '09', the
    // code the fixture gives the collection kind.
    const char* carteiraImpressao;
    int registrada;
    std::function<void(const slip::Titulo&)> confere;
  } casos[] = {
      {"107 prints as 237", 107, "", 1000, nullptr, 1,
       [](const slip::Titulo& t) { EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo, "237"); }},
      {"741 prints as 237 with wallet 19 whatever its print code", 741, "", 1000, "06", 1,
       [](const slip::Titulo& t) {
         EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo, "237");
         // The wallet record asks for print code 06, so getting 19 shows that the rule of bank 741
         // overrides it.
         EXPECT_EQ(t.Carteira, "19");
       }},
      {"341 without payment place", 341, "", 1000, nullptr, 1,
       [](const slip::Titulo& t) { EXPECT_EQ(t.LocalPagamento, QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")); }},
      {"another bank without payment place: the client's city", 237, "", 1000, nullptr, 1,
       [](const slip::Titulo& t) { EXPECT_EQ(t.LocalPagamento, "CAMPO GRANDE"); }},
      {"399 registered", 399, "", 1000, nullptr, 1, [](const slip::Titulo& t) { EXPECT_EQ(t.Carteira, "CSB"); }},
      {"399 not registered", 399, "", 1000, nullptr, 0, [](const slip::Titulo& t) { EXPECT_EQ(t.Carteira, "CNR"); }},
      {"453 contract from the company's identification", 453, "", 1000, nullptr, 1,
       [](const slip::Titulo& t) {
         EXPECT_EQ(t.Carteira, "CS-46");
         // The three parts are cut from the account's identification 00001234567890: after the
         // first four zeros come the type 12, the number 3456789 and the digit 0.
         EXPECT_EQ(t.Cedente.ContaBancaria.TipoContrato, "12");
         EXPECT_EQ(t.Cedente.ContaBancaria.NumeroContrato, "3456789");
         EXPECT_EQ(t.Cedente.ContaBancaria.DigitoContrato, "0");
       }},
      {"payee code of nine digits", 237, "", 1000, nullptr, 1,
       [](const slip::Titulo& t) { EXPECT_EQ(t.Cedente.CodigoCedente, "000001234"); }},
      {"method B at 300,00", 237, "METODO_B", 300, nullptr, 1,
       [](const slip::Titulo& t) {
         // This row and the next pin the limit: exactly 300,00 still gets 20 days before protest,
         // and one cent more drops it to 5.
         EXPECT_TRUE(t.Instrucoes.contains("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO")) << t.Instrucoes.join("|").toStdString();
       }},
      {"method B at 300,01", 237, "METODO_B", 300.01, nullptr, 1,
       [](const slip::Titulo& t) { EXPECT_TRUE(t.Instrucoes.contains("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")); }},
      {"method E, no observation", 237, "METODO_E", 1000, nullptr, 1,
       [](const slip::Titulo& t) {
         EXPECT_EQ(t.EspecieDocumento, slip::edFatura);
         // Comparing the joined list fixes the wording, the number and the order of the
         // instructions at once. The 2% is the fine the fixture stores on both the titles and the
         // collection kind.
         EXPECT_EQ(t.Instrucoes.join("|"), "Apos o vencimento cobrar 2%|Sujeito a protesto apos 03 dias do vencimento|"
                                           "***Ordem de pagamento nao quita o boleto***");
         EXPECT_EQ(t.ValorAbatimento.AsFloat(), 20);
       }},
      {"method H on bank 107", 107, "METODO_H", 1000, nullptr, 1,
       [](const slip::Titulo& t) {
         EXPECT_EQ(t.EspecieDocumento, slip::edFatura);
         // The size is asserted, not just expected, because the next line indexes the list and
         // must not run on an empty one.
         ASSERT_EQ(t.Instrucoes.size(), 2);
         EXPECT_EQ(t.Instrucoes[0], QStringLiteral("Após o vencimento cobrar R$2.000,00 diários, referentes a mora."));
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = :v WHERE SEQUENCIAL_TITULO_RECEBER = 1001", {{"v", c.valor}});
    Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = :m", {{"m", db::Value(c.metodo)}});
    Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET COBRANCA_REGISTRADA = :r", {{"r", c.registrada}});
    // Wallet records of an earlier row are removed first, so a row with a null print code really
    // runs without any.
    Sql("DELETE TALVO_FIN.CARTEIRA");
    if (c.carteiraImpressao)
      Sql("INSERT INTO TALVO_FIN.CARTEIRA (CODIGO_BANCO, CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO)"
          " VALUES (:b, '09', 'SIMPLES', :ci)",
          {{"b", c.banco}, {"ci", c.carteiraImpressao}});
    // The collector keeps adding to slips, so it is emptied before each run; the size of 1 then
    // counts this row's slip alone.
    slips.clear();
    ImprimeUm(c.banco);
    ASSERT_EQ(slips.size(), 1u);
    c.confere(slips[0]);
    EXPECT_FALSE(NossoNumero(1001).empty());
  }
}

TEST_F(Laser, TheObservationsPlaceholdersAndAGuarantorOnlyOnTheTitleThatHasOne) {
  Sql("UPDATE TALVO_FIN.BANCO SET OBSERVACAO_BOLETO = 'NF <numero nota> pedido <numero pedido><valor abatimento>"
      " multa <valor_multa>' WHERE CODIGO_BANCO = 237");
  // Title 1001 has a correspondent bank: the guarantor prints though the account does not ask for it.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 237, SEQ_CONTA_CORRESPONDENTE = 50"
      " WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
  auto& d = Dialogo();
  SelecionaNotas({101});
  d.CurrencyEdit1->SetValue(237);
  d.B_ImpressaoLaserClick(nullptr);
  // Invoice 101 has two open titles here, 1001 and 1002, and the slips come in that order. The
  // checks below rely on it to tell the title with a guarantor from the one without.
  ASSERT_EQ(slips.size(), 2u);
  // The title has no rebate, so its placeholder disappears without leaving a gap: the blank before
  // "multa" is the template's own.
  EXPECT_TRUE(slips[0].Instrucoes.contains("NF 501 pedido 11 multa 20")) << slips[0].Instrucoes.join("|").toStdString();
  EXPECT_EQ(slips[0].SacadoAvalista.Nome, "FRIGORIFICO TALVO");
  // The payee's 14-digit registration number is expected with a leading zero, 15 digits in all.
  EXPECT_EQ(slips[0].SacadoAvalista.NumeroCPFCGC, "011222333000181");
  EXPECT_TRUE(slips[1].SacadoAvalista.Nome.isEmpty());
  // Titles of the same invoice must not share a bank number.
  EXPECT_NE(NossoNumero(1001), NossoNumero(1002));
}

TEST_F(Laser, TheAccountsObservationWinsOnlyWhenItHoldsMoreThanBlanksAndLineBreaks) {
  Sql("UPDATE TALVO_FIN.BANCO SET OBSERVACAO_BOLETO = 'BANCO <codigo cliente>' WHERE CODIGO_BANCO = 237");
  // The first account text is nothing but blanks and line breaks, so the bank's "BANCO " prints.
  // The second holds a word, so it replaces the bank's text and keeps its inner line break.
  struct {
    const char* conta;
    const char* esperado;
  } casos[] = {{" \r\n \n", "BANCO "}, {"CONTA\r\n<codigo agente>", "CONTA\r\n"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = :o", {{"o", std::string(c.conta)}});
    slips.clear();
    ImprimeUm(237);
    ASSERT_FALSE(slips.empty());
    // The instructions are joined so that the checks hold whichever entry of the list the text
    // lands in.
    const QString todas = slips[0].Instrucoes.join("|");
    EXPECT_TRUE(todas.contains(QString::fromLatin1(c.esperado))) << todas.toStdString();
    // Placeholders are replaced in the bank's text as well as in the account's; what stands in
    // their place is not checked, just that no raw marker prints.
    EXPECT_FALSE(todas.contains("<codigo")) << todas.toStdString();
  }
}

// The account's UTILIZA_COBREBEMX flag sends the title to the account hook, so contas receives it
// and slips stays empty.
TEST_F(Laser, ADirectPrintTitleReachesTheAccountWithItsLayoutAndNumber) {
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
  // This overrides the fixture's 700 with a five-digit number, so that the shortened number on the
  // document can be told from the stored one.
  Sql("UPDATE TALVO_FIN.BANCO SET NUMERO_BOLETO = 81234 WHERE CODIGO_BANCO = 104");
  ImprimeUm(104);
  ASSERT_EQ(contas.size(), 1u);
  EXPECT_TRUE(slips.empty());
  const slip::ContaCorrente& c = contas[0];
  EXPECT_EQ(c.CodigoBanco, "104");
  // The agency code and its check digit are stored in two columns and joined with a hyphen: '1234'
  // and '5'.
  EXPECT_EQ(c.CodigoAgencia, "1234-5");
  EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, "CarnetReciboTopo");
  EXPECT_EQ(c.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, "/srv/boletos\\BannerCBX.gif");
  ASSERT_EQ(c.DocumentosCobranca.Itens.size(), 1);
  // The last number 81234 plus one is stored whole as 81235, while the document carries 1235. Code
  // that matches the two must allow for the missing first digit.
  EXPECT_EQ(NossoNumero(1001), "81235");
  EXPECT_EQ(c.DocumentosCobranca.Itens[0].NossoNumero, "1235") << "bank 104 less its first character";
  EXPECT_EQ(c.DocumentosCobranca.Itens[0].CNPJSacado, "12345678000195");
}

// Each case is computed three ways that must agree to the cent: by integer arithmetic in the test,
// by the laser slip and by the dot-matrix statement.
TEST_F(Laser, FractionalDiscountsRoundToTheSameCentAsTheDotMatrixSlipsAndTheDecimalResult) {
  // Each amount times its rate lands on half a cent, or next to it, where a
  // binary product rounds the wrong way.
  struct Caso {
    int centavos;
    double percentual;
    // The width is needed: 100000 cents at 125000 ten-thousandths multiply to 12,500,000,000, more
    // than a 32-bit int holds.
    long long dezMilesimos;  // the rate in ten-thousandths, as NUMBER(7,4) keeps it
    int desconto;            // cents
  } casos[] = {{6700, 1.5, 15000, 101},     {1340, 7.5, 75000, 101},    {804, 12.5, 125000, 101},
               {150, 33.3333, 333333, 50},  {300, 33.3333, 333333, 100}, {100000, 12.5, 125000, 12500}};
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 1002");
  for (const Caso& c : casos) {
    // This checks the table itself before the program. For 67,00 at 1,5%, 6700 * 15000 + 500000 =
    // 101000000, which divided by 1000000 gives 101 cents; 150 at 33,3333% gives 50499950 and, cut
    // off, 50.
    SCOPED_TRACE(std::to_string(c.percentual) + "% of " + std::to_string(c.centavos));
    // The decimal result: cents times the rate's ten-thousandths, half a cent up.
    ASSERT_EQ((c.centavos * c.dezMilesimos + 500000) / 1000000, c.desconto);
    // The amount and rate are sent as whole numbers and divided in the statement, so the test
    // passes no binary fraction of its own to the columns.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = :v / 100, DESCONTO = :d / 10000"
        " WHERE SEQUENCIAL_TITULO_RECEBER = 1001",
        {{"v", c.centavos}, {"d", db::Value(static_cast<int64_t>(c.dezMilesimos))}});
    slips.clear();
    auto& d = Dialogo();
    SelecionaNotas({101});
    d.CurrencyEdit1->SetValue(237);
    d.B_ImpressaoLaserClick(nullptr);
    ASSERT_EQ(slips.size(), 1u);
    // DezMilesimos counts ten-thousandths of the currency unit, so a cent is 100 of them: 101
    // cents must read 10100.
    EXPECT_EQ(slips[0].ValorDesconto.DezMilesimos, c.desconto * 100LL) << "laser";

    // The dot-matrix slips read the same title from their own statement.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, TVariant::Float(101));
    // The statement is opened directly on the dialog's query, with invoice 101 in IN list 0, so
    // the discount is read without printing a dot-matrix job.
    db::Query& m = d.Q_Impressao_Boleto;
    m.Close();
    m.SQL().SetText(TF_Nota_Faturada_Detalhe_Impressao::SqlImpressaoBoleto());
    m.ParamByName("numero_primeiro_boleto").SetAsFloat(1);
    m.ParamByName("banco").SetAsFloat(237);
    m.ParamByName("data_base").Clear();
    m.Open();
    ASSERT_FALSE(m.IsEmpty());
    // The field is read as a double, and times 100 it may fall just beside the whole cent;
    // rounding to the nearest integer keeps that from failing the comparison.
    EXPECT_EQ(std::llround(m.FieldByName("VALOR_DESCONTO").AsFloat() * 100), c.desconto) << "dot-matrix";
    m.Close();
  }
}

TEST_F(Laser, TheInstructionsRebateThePostalCodesCityAndAStoredNumberReachTheSlip) {
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
      " CAMPO_MODIFICACAO, TIPO_COMPLEMENTO) VALUES (1, 1, 'ABATIMENTO', 'A', 'N')");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
      " CAMPO_MODIFICACAO, TIPO_COMPLEMENTO) VALUES (2, 2, 'PRORROGACAO', 'D', 'N')");
  // Two rebates ("." or "," before the cents, blanks dropped) and an instruction of another kind.
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
      " COMPLEMENTO) VALUES (1, 1001, 1, '12.50')");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
      " COMPLEMENTO) VALUES (2, 1001, 1, ' 7,25 ')");
  // The value 99 hangs on an instruction whose CAMPO_MODIFICACAO is 'D', not 'A'. Were it counted
  // as a rebate, the total would be 118,75 instead of 19,75.
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
      " COMPLEMENTO) VALUES (3, 1001, 2, '99')");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_FIN.BANCO SET OBSERVACAO_BOLETO = 'NF <numero nota><valor abatimento>' WHERE CODIGO_BANCO = 237");
  // The billing address's postal code names the city and state, not the client's columns.
  Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (77, 77, 'SIDROLANDIA', 'MS')");
  Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('79005000', 'AV', 'AMAMBAI', 77)");
  // Title 1001 was numbered before: its slip keeps the number the bank knows.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '4242' WHERE SEQUENCIAL_TITULO_RECEBER = 1001");
  auto& d = Dialogo();
  SelecionaNotas({101});
  d.CurrencyEdit1->SetValue(237);
  d.B_ImpressaoLaserClick(nullptr);
  ASSERT_EQ(slips.size(), 2u);
  // 12.50 and 7,25 add up to 19,75, which is 197500 ten-thousandths. Both decimal signs have to be
  // understood to reach it.
  EXPECT_EQ(slips[0].DescontoAbatimento.DezMilesimos, 197500);
  // The template has no blank between its two placeholders, so the blank before "Conceder" comes
  // with the rebate's text.
  EXPECT_TRUE(slips[0].Instrucoes.contains(QStringLiteral("NF 501 Conceder Abatimento de R$19,75 sobre o Valor do Título")))
      << slips[0].Instrucoes.join("|").toStdString();
  // The rebates belong to title 1001 alone; the other title of the same invoice must show none, in
  // the amount or in the text.
  EXPECT_EQ(slips[1].DescontoAbatimento.DezMilesimos, 0);
  EXPECT_TRUE(slips[1].Instrucoes.contains("NF 501")) << slips[1].Instrucoes.join("|").toStdString();
  EXPECT_EQ(slips[0].Sacado.Endereco.Cidade, "SIDROLANDIA");
  EXPECT_EQ(slips[0].Sacado.Endereco.CEP, "79005000");
  EXPECT_EQ(slips[0].NossoNumero, "4242");
  EXPECT_EQ(NossoNumero(1001), "4242");
  // NossoNumero gives "-" for a title without a bank number, so this proves that 1002 was numbered
  // in the same run that left 4242 alone.
  EXPECT_NE(NossoNumero(1002), "-") << "the title without a number gets one";
}

// The homologation has to be checked for the whole selection before any title is printed or
// numbered: invoice 101 is on the released account 50, yet it must get nothing either.
TEST_F(Laser, AnUnreleasedSecondInvoiceOrAMissingAccountPrintsNothingAndNumbersNothing) {
  // Invoice 102's title of Bradesco is on an account without homologation.
  Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_EMPRESA, NUMERO_CONTA,"
      " DIGITO, NOME, SEQUENCIAL_AGENCIA) VALUES (51, 237, 1, '111', '1', 'OUTRA', 5)");
  // Account 51 was just added without a HOMOLOGACAO_BOLETO record, which is what makes invoice 102
  // unreleased.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 51 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  auto& d = Dialogo();
  d.CurrencyEdit1->SetValue(237);
  messages->ExpectBox("ATENÇÃO: Não está homologada a impressão de boleto para a conta 111-1, espécie de cobrança 00001 "
                      " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!",
                      ".:: Advertência ::.");
  // The count is taken before the click, so the last check compares the selection with what the
  // clerk had marked.
  const size_t marcadas = d.DBGrid1->SelectedRows().size();
  d.B_ImpressaoLaserClick(nullptr);
  EXPECT_TRUE(slips.empty());
  for (int t : {1001, 1002, 1003}) EXPECT_EQ(NossoNumero(t), "-") << t;
  EXPECT_EQ(d.DBGrid1->SelectedRows().size(), marcadas) << "the refused run leaves the clerk's selection";
}

// With the slips' printer a PDF file each slip goes to a file of its own, and the run ends
// telling them. (A reprint keeps the titles' numbers: the first run, to a printer, says nothing
// and gives the numbers the files are named by.)
TEST_F(Laser, SlipsPrintedToFilesEndTellingEachFile) {
  auto& d = Dialogo();
  d.CurrencyEdit1->SetValue(237);
  d.B_ImpressaoLaserClick(nullptr);
  messages->VerifyDone();
  ASSERT_FALSE(slips.empty());
  // The heading depends on the number of files, singular for one slip and plural for more, so the
  // expected text follows the size of the first run.
  std::string esperado = slips.size() == 1 ? "Boletos gravados no arquivo:" : "Boletos gravados nos arquivos:";
  for (const slip::Titulo& t : slips) {
    std::string digitos;
    // The file name takes just the digits of the bank number; other characters in it are dropped.
    for (QChar c : t.NossoNumero)
      if (c.isDigit()) digitos += c.toLatin1();
    esperado += "\n/tmp/talvo-boletos-laser/boleto-" + digitos + ".pdf";
  }
  slips.clear();
  // The configured name serves as a pattern: boleto.pdf becomes boleto-<digits>.pdf in the same
  // folder. The dialog already exists here, so the variable has to take effect at the time of the
  // run.
  setenv("TALVO_IMPRESSORA_BOLETO", "/tmp/talvo-boletos-laser/boleto.pdf", 1);
  // Reloading the list gives the reprint a selection to work on.
  d.CheckBox1Click(nullptr);
  messages->ExpectDlg(esperado, ui::mtInformation, ui::mbOK);
  d.B_ImpressaoLaserClick(nullptr);
  // The environment belongs to the whole process; left set, the variable would send the slips of
  // later tests to files.
  unsetenv("TALVO_IMPRESSORA_BOLETO");
  messages->VerifyDone();
  EXPECT_FALSE(slips.empty());
}

// Bank 0 is refused while the list still has its selection, so the first message can come from the
// box alone. The dot-matrix route differs: there box 0 is accepted when the titles are of one
// bank.
TEST_F(Laser, BankZeroAndNothingSelectedAreRefused) {
  auto& d = Dialogo();
  d.CurrencyEdit1->SetValue(0);
  messages->ExpectShowMessage("Não é possível imprimir os boletos para o banco 000!!!");
  d.B_ImpressaoLaserClick(nullptr);
  d.CurrencyEdit1->SetValue(237);
  // With a valid bank back in the box, the missing selection is the one reason left for the second
  // refusal.
  d.DBGrid1->ClearSelection();
  messages->ExpectBox("Selecione alguma Nota para poder imprimir o boleto!!!", ".:: Advertência ::.");
  d.B_ImpressaoLaserClick(nullptr);
  messages->VerifyDone();
  EXPECT_TRUE(slips.empty());
}

}  // namespace
}  // namespace cobranca_teste
