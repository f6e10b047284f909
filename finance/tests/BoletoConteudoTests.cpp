// What one title puts on its slip: the per-bank payee code, wallet and
// agreement, the payment place, the placeholders of the observation text,
// the eight stored lines, and that one title's guarantor and discount never
// reach the next title's slip.
#include "finance/tests/BoletoTestSupport.h"
#include "foundation/U_TALVO_Texto.h"

using namespace boleto_teste;

namespace {

// Linha builds a complete row that is valid on its own. The tests then overwrite just the columns
// they are about, so a value they don't mention comes from here. Each call returns a new row, but
// the form f and its engine gbBoleto are shared by the fills within a test, which is why the tests
// clear the engine between fills or check what a second fill does without clearing.
class BoletoConteudo : public BoletoFixture {
protected:
  // The row of the title query as the run reads it, for a bank.
  TLinhaBoleto Linha(int banco) {
    TLinhaBoleto l;
    l["SEQUENCIAL_TITULO_RECEBER"] = db::Value(int64_t{1});
    l["CODIGO_BANCO"] = db::Value(int64_t{banco});
    l["CODIGO_CEDENTE"] = db::Value("12345");
    l["DIGITO_CEDENTE"] = db::Value("6");
    l["CODIGO_EMPRESA_BANCO"] = db::Value("778899");
    // The two wallet columns differ on purpose: 09 on a slip shows that CARTEIRA was used, 17 that
    // CARTEIRA_IMPRESSAO was.
    l["CARTEIRA"] = db::Value("09");
    l["CARTEIRA_IMPRESSAO"] = db::Value("17");
    l["COBRANCA_REGISTRADA"] = db::Value(int64_t{1});
    l["TIPO_COBRANCA_CARTEIRA"] = db::Value(int64_t{0});
    l["CONTA_CORRENTE_DEFAULT"] = db::Value("0012345");
    l["DIGITO_CONTA_CORRENTE_DEFAULT"] = db::Value("6");
    l["NUMERO_TITULO"] = db::Value("1520/01");
    l["DATA_VENCIMENTO"] = db::Value(db::EncodeDate(2027, 2, 10));
    l["VENCIMENTO_JULIANO"] = db::Value("0417");
    l["VALOR"] = db::Value(1234.56);
    l["CIDADE"] = db::Value("Campo Grande");
    l["NOME_CLIENTE"] = db::Value("Mercado Central Ltda");
    l["CNPJ_CLIENTE"] = db::Value("12345678000195");
    l["TIPO_INSCRICAO"] = db::Value("J");
    l["CODIGO_EMPRESA"] = db::Value(int64_t{1});
    l["EMPRESA_LOCAL"] = db::Value(int64_t{1});
    // Runs on the finished row, after the company columns are in it. Columns a test changes later
    // come after this call, so they reach the slip through PreencheBoleto only.
    f->AbreParametros(l);
    return l;
  }
};

}  // namespace

TEST_F(BoletoConteudo, PerBankFillTable) {
  // The first five fields go into the row, the rest is what must stand on the slip. Banks 107 and
  // 741 come out as 237, so the slip's bank is not simply the row's.
  struct Caso {
    int banco;
    const char* codigoCedente;   // as the account keeps it
    const char* carteira;        // CARTEIRA_IMPRESSAO, "" for none
    int registrada;
    const char* local;           // LOCAL_PAGAMENTO, "" for none
    // on the slip
    const char* bancoSlip;
    // The code is padded with zeros to nine digits: 12345 becomes 000012345. Bank 33 leaves a
    // seven-digit code as it is, yet pads an eight-digit one to 012345678.
    const char* codigo;
    const char* convenio;
    // With no CARTEIRA_IMPRESSAO, bank 104 falls back to CARTEIRA, 09. Bank 399 goes by
    // registration instead, CSB if registered and CNR if not, even where the account says CS. Bank
    // 741 gives 19 with or without a wallet.
    const char* carteiraSlip;
    // The account's own LOCAL_PAGAMENTO is used when there is one. Without it the slip shows the
    // row's city, except for bank 341, which has a fixed sentence.
    const char* localSlip;
    // True for bank 104 with a seven-digit code. The length is that of the code before padding,
    // since the slip shows 001234567 in that case, and bank 1 with the same seven digits stays
    // false.
    bool sete;
  } casos[] = {
      {1, "1234567", "17", 1, "PAGÁVEL EM QUALQUER BANCO", "1", "001234567", "778899", "17", "PAGÁVEL EM QUALQUER BANCO", false},
      {33, "1234567", "101", 1, "", "33", "1234567", "778899", "101", "Campo Grande", false},
      {33, "12345678", "101", 1, "", "33", "012345678", "778899", "101", "Campo Grande", false},
      {104, "123456789", "", 1, "", "104", "123456789", "778899", "09", "Campo Grande", false},
      {104, "1234567", "", 1, "", "104", "001234567", "778899", "09", "Campo Grande", true},
      {237, "12345", "09", 1, "", "237", "000012345", "778899", "09", "Campo Grande", false},
      {341, "12345", "109", 1, "", "341", "000012345", "778899", "109", "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ", false},
      {399, "12345", "", 1, "", "399", "000012345", "778899", "CSB", "Campo Grande", false},
      {399, "12345", "", 0, "", "399", "000012345", "778899", "CNR", "Campo Grande", false},
      {399, "12345", "CS", 0, "", "399", "000012345", "778899", "CNR", "Campo Grande", false},
      {756, "12345", "1", 1, "", "756", "000012345", "778899", "1", "Campo Grande", false},
      {107, "12345", "09", 1, "", "237", "000012345", "778899", "09", "Campo Grande", false},
      {741, "12345", "09", 1, "", "237", "000012345", "778899", "19", "Campo Grande", false},
      {741, "12345", "", 1, "", "237", "000012345", "778899", "19", "Campo Grande", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigoCedente + " " + c.carteira);
    TLinhaBoleto l = Linha(c.banco);
    l["CODIGO_CEDENTE"] = db::Value(c.codigoCedente);
    // An empty string in the table means a column without a value, so it becomes a default Value
    // and not one holding empty text.
    l["CARTEIRA_IMPRESSAO"] = *c.carteira ? db::Value(c.carteira) : db::Value();
    l["COBRANCA_REGISTRADA"] = db::Value(int64_t{c.registrada});
    l["LOCAL_PAGAMENTO"] = *c.local ? db::Value(c.local) : db::Value();
    // The bank number is taken from the form, not from the row, so it has to be set before the
    // fill. It comes back as NossoNumero.
    f->NumeroBoletoTitulo = "42";
    f->PreencheBoleto(l, 0);
    // A reference to the engine's slip, not a copy: the checks must all be done before Limpar at
    // the end of the loop.
    const slip::Titulo& b = f->gbBoleto;
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo.toStdString(), c.bancoSlip);
    EXPECT_EQ(b.Cedente.CodigoCedente.toStdString(), c.codigo);
    EXPECT_EQ(b.Cedente.DigitoCodigoCedente.toStdString(), "6");
    EXPECT_EQ(b.Cedente.CodigoConvenio.toStdString(), c.convenio);
    EXPECT_EQ(b.Carteira.toStdString(), c.carteiraSlip);
    EXPECT_EQ(b.LocalPagamento.toStdString(), c.localSlip);
    EXPECT_EQ(f->LocalPagamento70, c.localSlip);
    EXPECT_EQ(b.Cedente.Cedente7posicoes, c.sete);
    EXPECT_EQ(b.DataJuliana.toStdString(), "0417");
    EXPECT_EQ(b.NossoNumero.toStdString(), "42");
    // The slash of 1520/01 is turned into a hyphen on the slip.
    EXPECT_EQ(b.NumeroDocumento.toStdString(), "1520-01");
    f->gbBoleto.Limpar();
  }
  // Banks with their own code and agreement columns.
  TLinhaBoleto daycoval = Linha(707);
  // These columns must win over the general ones that Linha filled with 12345, 6 and 778899. The
  // padding still applies, so 4321 becomes 000004321.
  daycoval["CODIGO_CEDENTE_DAYCOVAL"] = db::Value("4321");
  daycoval["DIGITO_CEDENTE_DAYCOVAL"] = db::Value("9");
  daycoval["OPERACAO_DAYCOVAL"] = db::Value("555");
  f->PreencheBoleto(daycoval, 0);
  EXPECT_EQ(f->gbBoleto.Cedente.CodigoCedente.toStdString() + "-" + f->gbBoleto.Cedente.DigitoCodigoCedente.toStdString() +
                "/" + f->gbBoleto.Cedente.CodigoConvenio.toStdString(),
            "000004321-9/555");
  TLinhaBoleto safra = Linha(453);
  // The contract is cut out of this text by position: 0001 is skipped, AB is the type, 1234567 the
  // number and the last 0 its digit.
  safra["IDENTIFICACAO_EMPRESA_COBRANCA"] = db::Value("0001AB12345670");
  // Without a wallet to print, bank 453 gives CS-46 and not the 09 of CARTEIRA.
  safra["CARTEIRA_IMPRESSAO"] = db::Value();
  f->PreencheBoleto(safra, 0);
  const auto& conta = f->gbBoleto.Cedente.ContaBancaria;
  EXPECT_EQ((conta.TipoContrato + "|" + conta.NumeroContrato + "|" + conta.DigitoContrato).toStdString(), "AB|1234567|0");
  EXPECT_EQ(f->gbBoleto.Carteira.toStdString(), "CS-46");
}

TEST_F(BoletoConteudo, PlaceholderTable) {
  struct Caso {
    const char* texto;
    // With 0 the placeholder becomes the bare value, as in "Protestar em 5 dias."; with 1 it
    // becomes a whole sentence.
    int gerarPadrao;
    int opcaoValor;
    double abatimento;
    int diasProtesto;
    const char* esperado;
    // The flags tell that the placeholder was in the text, not that it had a value: a rebate or
    // protest term of zero leaves nothing in the text and still sets its flag. PreencheBoleto's
    // callers see the effect in the next test.
    bool flagAbatimento, flagProtesto;
  } casos[] = {
      {"Abater <valor abatimento>.", 0, 0, 1234.5, 0, "Abater 1.234,50.", true, false},
      {"Obs:<valor abatimento>", 1, 0, 1234.5, 0, "Obs: Conceder Abatimento de R$1.234,50 sobre o Valor do Título", true,
       false},
      {"Obs:<valor abatimento>", 1, 2, 1234.5, 0, "Obs:", true, false},  // updated value: no rebate line
      {"Obs:<valor abatimento>", 1, 0, 0, 0, "Obs:", true, false},
      {"Protestar em <dias protesto> dias.", 0, 0, 0, 5, "Protestar em 5 dias.", false, true},
      {"<dias protesto>", 1, 0, 0, 5, "Sujeito a Protesto após 5 dias do Vencimento", false, true},
      {"<dias protesto>", 1, 0, 0, 0, "", false, true},
      {"Multa <multa>% (<valor multa>), mora <valor mora diaria>, cliente <codigo cliente>/<codigo agente>", 0, 0, 0, 0,
       "Multa 2,00% (30,00), mora 0,50, cliente 1/7", false, false},
      {"NF <numero nota> pedido <numero pedido>", 0, 0, 0, 0, "NF 1520 pedido 880", false, false},
  };
  // A stored title is needed because the row below has no note or order number: 1520 and 880 have
  // to be found through the title's key.
  const int t = Titulo();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // Starts empty instead of from Linha, so the columns set here are the only ones the
    // placeholders can draw on.
    TLinhaBoleto l;
    l["SEQUENCIAL_TITULO_RECEBER"] = db::Value(int64_t{t});
    l["DESCONTO_ABATIMENTO"] = db::Value(c.abatimento);
    l["DIAS_PROTESTO"] = db::Value(int64_t{c.diasProtesto});
    l["MULTA"] = db::Value(2.0);
    l["VALOR_MULTA"] = db::Value(30.0);
    l["MORA_DIARIA"] = db::Value(0.5);
    l["CODIGO_CLIENTE"] = db::Value(int64_t{1});
    l["CODIGO_REPRESENTANTE"] = db::Value(int64_t{7});
    const TObservacaoBoleto r = f->AplicaVariaveis(c.texto, l, c.gerarPadrao, c.opcaoValor);
    EXPECT_EQ(r.texto, c.esperado);
    EXPECT_EQ(r.valorAbatimento, c.flagAbatimento);
    EXPECT_EQ(r.diasProtesto, c.flagProtesto);
  }
}

// "<dias protesto>" in the observation keeps the fixed protest line off;
// "<valor abatimento>" keeps the rebate out of the slip's deduction; the
// updated-value option adds its two lines and no discount or interest.
TEST_F(BoletoConteudo, ObservationAndFixedBlocksOnTheSlip) {
  Titulo();
  f->Metodo_Faturamento = "METODO_E";
  // No WHERE clause: the text is switched on for every account, so the result doesn't hang on
  // which one the row names.
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1, OBSERVACAO_BOLETO = :o",
      {{"o", "Protesto em <dias protesto> dias."}});
  TLinhaBoleto l = Linha(237);
  l["SEQ_CONTA_CORRENTE_DEFAULT"] = db::Value(int64_t{237});
  l["DIAS_PROTESTO"] = db::Value(int64_t{5});
  l["DESCONTO_ABATIMENTO"] = db::Value(12.5);
  // The row has no DATA_DESCONTO, and the 10,00 is expected in ValorAbatimento. In the guarantor
  // test the row has a discount date and its 50,00 is expected in ValorDesconto.
  l["VALOR_DESCONTO"] = db::Value(10.0);
  l["MORA_DIARIA"] = db::Value(1.0);
  f->PreencheBoleto(l, 0);
  QStringList esperado{"  ", "Protesto em 5 dias."};
  EXPECT_EQ(f->gbBoleto.Instrucoes, esperado);  // an observation: no fixed block of METODO_E
  EXPECT_EQ(f->gbBoleto.ValorDescontoAbatimento.AsFloat(), 12.5);
  EXPECT_EQ(f->gbBoleto.ValorAbatimento.AsFloat(), 10.0);
  // The stored lines differ from the engine's instructions: they leave out the leading blank item
  // and are filled up to eight with empty strings.
  EXPECT_EQ(f->LinhasInstrucao, (std::vector<std::string>{"Protesto em 5 dias.", "", "", "", "", "", "", ""}));
  f->gbBoleto.Limpar();

  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = NULL, UTILIZA_OBSERVACAO_BOLETO = 0");
  // The same row again, with the observation now off, so the fixed block of METODO_E appears. Its
  // protest line says 03 days although the row still has DIAS_PROTESTO 5.
  f->PreencheBoleto(l, 0);
  esperado = QStringList{"Apos o vencimento cobrar 0,00%", "***Ordem de pagamento nao quita o boleto***",
                         "Sujeito a protesto apos 03 dias do vencimento"};
  EXPECT_EQ(f->gbBoleto.Instrucoes, esperado);
  EXPECT_EQ(f->gbBoleto.EspecieDocumento, slip::edFatura);
  f->gbBoleto.Limpar();

  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1, OBSERVACAO_BOLETO = 'Abater <valor abatimento>'");
  f->Metodo_Faturamento = "";
  // Option 2 is the updated value. The bare rebate is still written into the observation, 12,50,
  // while the two option lines follow it.
  f->PreencheBoleto(l, 2);
  esperado = QStringList{"  ", "Abater 12,50",
                         "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
                         "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."};
  EXPECT_EQ(f->gbBoleto.Instrucoes, esperado);
  // The row still carries 12,50, 10,00 and 1,00, so these zeros come from the option and not from
  // missing input.
  EXPECT_TRUE(f->gbBoleto.ValorDescontoAbatimento.Zero());
  EXPECT_TRUE(f->gbBoleto.ValorDesconto.Zero());
  EXPECT_TRUE(f->gbBoleto.ValorMoraJuros.Zero());
  f->gbBoleto.Limpar();
}

TEST_F(BoletoConteudo, EightStoredLines) {
  // Ten characters over the 70 that a stored line holds.
  const std::string longa(80, 'x');
  // The instructions count only when the observation is blank. An observation is split after a
  // full stop followed by a space or line break, so 1.234,56 stays whole. What exceeds 70
  // characters is dropped, not carried to the next line, and a ninth sentence is dropped too.
  struct Caso {
    std::string observacao;
    std::vector<std::string> instrucoes;
    std::vector<std::string> esperado;
  } casos[] = {
      {"Nao receber apos o vencimento", {}, {"Nao receber apos o vencimento"}},
      {"Primeira. Segunda.\r\nTerceira. ", {}, {"Primeira.", "Segunda.", "Terceira."}},
      {"Abater R$ 1.234,56 ate o vencimento. Cobrar multa", {}, {"Abater R$ 1.234,56 ate o vencimento.", "Cobrar multa"}},
      {longa + ". Fim", {}, {std::string(70, 'x'), "Fim"}},
      {"1. 2. 3. 4. 5. 6. 7. 8. 9.", {}, {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."}},
      {"   ", {"  ", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", longa}, {"  ", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", std::string(70, 'x')}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.observacao);
    std::vector<std::string> esperado = c.esperado;
    // Fills the expected list with empty strings, so each case also checks that exactly eight
    // lines come back.
    esperado.resize(8);
    EXPECT_EQ(TF_eDocImpressaoBoleto::OitoLinhas(c.observacao, c.instrucoes), esperado);
  }
}

// Title A has a guarantor and a discount, title B neither: B's slip shows
// neither, whatever A left on the engine.
TEST_F(BoletoConteudo, OneTitlesGuarantorAndDiscountNeverReachTheNext) {
  Titulo();
  TLinhaBoleto a = Linha(237);
  a["IMPRIME_SACADOR_AVALISTA"] = db::Value(int64_t{1});
  a["SACADOR_AVALISTA"] = db::Value("Cooperativa Avalista");
  // Written with punctuation to show that the slip receives the digits alone.
  a["SACADOR_AVALISTA_CNPJ"] = db::Value("11.222.333/0001-81");
  a["VALOR_DESCONTO"] = db::Value(50.0);
  a["DATA_DESCONTO"] = db::Value(db::EncodeDate(2027, 2, 1));
  a["AGENCIA"] = db::Value("1234");
  f->NumeroBoletoTitulo = "101";
  f->PreencheBoleto(a, 0);
  f->gbBoleto.Cedente.ContaBancaria.CodigoAgencia = "1234";
  EXPECT_EQ(f->gbBoleto.SacadoAvalista.NumeroCPFCGC.toStdString(), "11222333000181");
  EXPECT_EQ(f->gbBoleto.ValorDesconto.AsFloat(), 50.0);
  // No Limpar after this, unlike in the other tests: B is filled on whatever the engine holds once
  // A's slip has been generated.
  f->gbBoleto.GerarPdf('X', "M");

  TLinhaBoleto b = Linha(237);
  f->NumeroBoletoTitulo = "102";
  f->PreencheBoleto(b, 0);
  EXPECT_EQ(f->gbBoleto.SacadoAvalista.Nome.toStdString(), "");
  EXPECT_TRUE(f->gbBoleto.ValorDesconto.Zero());
  EXPECT_FALSE(f->gbBoleto.DataDesconto.isValid());
  // The fields being empty is not enough: the instructions to be printed must not mention a
  // discount either.
  for (const QString& s : f->gbBoleto.InstrucoesImpressas()) EXPECT_FALSE(s.contains("desconto", Qt::CaseInsensitive));
  f->gbBoleto.Limpar();
}

TEST_F(BoletoConteudo, DatabaseRoutinesOfTheStatements) {
  const int t = Titulo();
  // Leaves 1000 - 250 = 750 open. The fine and interest are worked on that balance, not on the
  // 1000, and on the due date itself nothing is added.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1520-2', VALOR = 1000, VALOR_BAIXADO = 250, MULTA = 2, "
      "MORA_DIARIA = 0.5, DATA_VENCIMENTO = :v", {{"v", db::EncodeDate(2027, 1, 10)}});
  struct Caso {
    const char* sql;
    const char* esperado;
  } casos[] = {
      {"SELECT TALVO_FIN.PARCELA(:t) FROM DUAL", "002"},
      {"SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:t, SYSDATE) FROM DUAL", "750"},
      // ten days late: 750 + 2% fine 15 + 10 x 0,50 interest
      {"SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:t, TO_DATE('20/01/2027', 'DD/MM/YYYY')) FROM DUAL", "770"},
      {"SELECT TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:t, TO_DATE('10/01/2027', 'DD/MM/YYYY')) FROM DUAL", "750"},
      {"SELECT TALVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(237, ' 12.345-6 ') FROM DUAL", "123456"},
      {"SELECT TALVO.RETIRA_ESPACOS(' 1 234, 5 ') FROM DUAL", "1234,5"},
      {"SELECT TALVO.EXTENSO(2345.67) FROM DUAL", "dois mil trezentos e quarenta e cinco reais e sessenta e sete centavos"},
  };
  for (const Caso& c : casos) EXPECT_EQ(Valor(c.sql, {{"t", t}}).AsString(), c.esperado) << c.sql;
  // A number without an instalment suffix counts as the first instalment, 001, where 1520-2 gave
  // 002.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'AVULSO'");
  EXPECT_EQ(Valor("SELECT TALVO_FIN.PARCELA(:t) FROM DUAL", {{"t", t}}).AsString(), "001");
  // The database's amount in words says what the system's says.
  for (double v : {0.0, 0.01, 1.0, 1.5, 100.0, 1000000.0, 2000000.5, 1234567.89, 101.11, -3.2})
    EXPECT_EQ(Valor("SELECT TALVO.EXTENSO(:v) FROM DUAL", {{"v", v}}).AsString(), ValorPorExtenso(v)) << v;
}
