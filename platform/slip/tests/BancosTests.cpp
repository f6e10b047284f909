// Per-bank rules: published check-digit examples from the banks' manuals,
// a table of slips per bank (free field composed by the bank's layout, bar
// code and digitable line digit for digit), and the refusals.
#include <gtest/gtest.h>

#include "platform/slip/tests/Print.h"

#include "platform/slip/Bancos.h"
#include "platform/slip/Titulo.h"

using namespace slip;

namespace {

TEST(PublishedDigits, BradescoNossoNumero) {
  // Bradesco collection manual: wallet 19 with nosso número 2, 1 and 6.
  EXPECT_EQ(DvNossoNumeroBradesco("19", "00000000002"), "8");
  EXPECT_EQ(DvNossoNumeroBradesco("19", "00000000001"), "P");
  EXPECT_EQ(DvNossoNumeroBradesco("19", "00000000006"), "0");
}

TEST(PublishedDigits, ItauDacs) {
  // Itaú manual: agency 0057, account 12345, wallet 110, nosso número
  // 12345678 give DAC 8; agency/account 0057/12345 give 7.
  EXPECT_EQ(DacItau("0057", "12345", "110", "12345678"), 8);
  EXPECT_EQ(Modulo10("005712345"), 7);
  // Wallets 126, 131, 146, 150 and 168 leave agency and account out.
  EXPECT_EQ(DacItau("0057", "12345", "126", "12345678"), Modulo10("12612345678"));
}

TEST(PublishedDigits, SantanderNossoNumero) {
  EXPECT_EQ(DvNossoNumeroSantander("566612457800"), "2");  // the bank's worked example
}

TEST(PublishedDigits, SicoobNossoNumero) {
  // Sicoob manual: cooperative 0001, customer 1-9, nosso número 21 give 21-8
  // (constant 3197 over 000100000000190000021).
  EXPECT_EQ(DvNossoNumeroSicoob("0001", "19", "0000021"), "8");
}

TEST(PublishedDigits, BankCodeDigits) {
  const char* casos[][2] = {{"001", "9"}, {"021", "3"}, {"033", "7"}, {"104", "0"}, {"237", "2"},
                            {"341", "7"}, {"399", "9"}, {"422", "7"}, {"756", "0"}};
  for (auto& c : casos) EXPECT_EQ(DigitoBanco(c[0]), c[1]) << c[0];
}

// Digitable lines of real slips as published, rebuilt from the fields their
// free fields carry (agency, account, wallet, nosso número, payee code) and
// their due date and amount.
struct CasoPublicado {
  const char* nome;
  const char* banco;
  const char* agencia;
  const char* conta;
  const char* carteira;
  const char* cedente;
  const char* nossoNumero;
  int registrada;
  QDate vencimento;
  double valor;
  const char* linha;
};

TEST(PublishedSlips, RebuiltDigitForDigit) {
  const CasoPublicado casos[] = {
      {"Santander", "033", "", "", "102", "5408261", "000001204389", 1, QDate(2013, 7, 30), 89.90,
       "03399.54083 26100.000129 04389.301021 8 57750000008990"},
      {"Bradesco", "237", "2028", "24900", "06", "", "00027756663", 1, QDate(2012, 5, 8), 1210.00,
       "23792.02803 60002.775660 63002.490009 3 53270000121000"},
      {"Itaú", "341", "2938", "07064", "175", "", "00376452", 1, QDate(2013, 7, 23), 5216.00,
       "34191.75009 37645.262934 80706.420009 9 57680000521600"},
      {"HSBC CNR", "399", "", "", "CNR", "2848490", "17012459", 0, QDate(2011, 3, 5), 414.52,
       "39992.84841 90000.001702 12459.064122 1 48970000041452"},
      // Banco do Brasil's worked example: agreement of 4 digits (0500),
      // sequence 9401448, agency 1606, account 06809350, wallet 31.
      {"Banco do Brasil", "001", "1606", "06809350", "31", "0500", "9401448", 1, QDate(2007, 12, 31), 1.00,
       "00190.50095 40144.816069 06809.350314 3 37370000000100"},
      // CAIXA SIGCB slips as the bank issued them: unregistered and printed
      // by the payee (modality 2, issuer 4), and registered and printed by
      // the bank (1, 1) with the whole 17-digit nosso número.
      {"CAIXA SIGCB sem registro", "104", "", "", "", "621639", "000000000089124", 0, QDate(2016, 8, 10), 150.00,
       "10496.21632 90000.200049 00008.912479 1 68820000015000"},
      {"CAIXA SIGCB registrada", "104", "", "", "", "693885", "11000000088765901", 1, QDate(2017, 3, 25), 1751.00,
       "10496.93888 50000.100011 08876.590111 8 71090000175100"},
  };
  for (const CasoPublicado& c : casos) {
    SCOPED_TRACE(c.linha);
    Titulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = c.banco;
    t.Cedente.ContaBancaria.CodigoAgencia = c.agencia;
    t.Cedente.ContaBancaria.NumeroConta = c.conta;
    t.Carteira = c.carteira;
    t.Cedente.CodigoCedente = c.cedente;
    t.NossoNumero = c.nossoNumero;
    t.CobrancaRegistrada = c.registrada;
    t.DataVencimento = c.vencimento;
    t.ValorDocumento = c.valor;
    ResultadoCodigoBarra r = t.CodigoBarra();
    EXPECT_EQ(r.LinhaDigitavel, c.linha);
    EXPECT_EQ(r.Codigo, CodigoBarrasDaLinha(c.linha));
  }
}

struct CasoBanco {
  const char* nome;
  const char* banco;
  const char* agencia;
  const char* dvAgencia;
  const char* conta;
  const char* dvConta;
  const char* carteira;
  const char* cedente;
  const char* dvCedente;
  const char* convenio;
  const char* nossoNumero;
  int registrada;
  double valor;
  const char* campoLivre;          // as the bank's layout composes it
  const char* nossoNumeroImpresso;
  const char* codigo;              // 44 digits
  const char* linha;               // printed digitable line
};

// Due 31/03/2025 (factor 1037, after the restart). The free fields are
// written field by field as each bank's layout lists them; the codes and
// lines were checked with the general and field digits and a bar-code reader.
const CasoBanco kCasos[] = {
    {"BB convênio 7", "1", "1234", "3", "12345", "6", "18", "", "", "1234567", "12345", 1, 1500.00,
     "000000" "12345670000012345" "18", "12345670000012345",
     "00191103700001500000000001234567000001234518",
     "00190.00009 01234.567004 00012.345187 1 10370000150000"},
    {"BB convênio 6", "001", "1234", "3", "12345", "6", "18", "", "", "123456", "1", 1, 1500.00,
     "12345600001" "1234" "00012345" "18", "12345600001-",
     "00198103700001500001234560000112340001234518",
     "00191.23454 60000.112346 00012.345187 8 10370000150000"},
    {"BB convênio 4", "001", "1234", "3", "12345", "6", "17", "", "", "1234", "7", 1, 1500.00,
     "12340000007" "1234" "00012345" "17", "12340000007-",
     "00191103700001500001234000000712340001234517",
     "00191.23405 00000.712349 00012.345179 1 10370000150000"},
    {"Santander", "33", "1234", "", "130012345", "", "101", "1234567", "", "", "566612457800", 1, 250.75,
     "9" "1234567" "566612457800" "2" "0" "101", "566612457800-2",
     "03398103700000250759123456756661245780020101",
     "03399.12347 56756.661247 57800.201014 8 10370000025075"},
    {"CAIXA SIGCB", "104", "1234", "", "12345", "", "RG", "000123456", "", "", "19", 1, 987.65,
     "123456" "0" "000" "1" "000" "4" "000000019" "6", "14000000000000019-",
     "10491103700000987651234560000100040000000196",
     "10491.23456 60000.100044 00000.001966 1 10370000098765"},
    {"Bradesco", "237", "1234", "5", "12345", "6", "09", "", "", "", "1000", 1, 1000.00,
     "1234" "09" "00000001000" "0012345" "0", "09/00000001000-",
     "23796103700001000001234090000000100000123450",
     "23791.23405 90000.000100 00001.234509 6 10370000100000"},
    {"Itaú", "341", "0057", "", "12345", "7", "110", "", "", "", "12345678", 1, 1234.56,
     "110" "12345678" "8" "0057" "12345" "7" "000", "110/12345678-8",
     "34191103700001234561101234567880057123457000",
     "34191.10121 34567.880058 71234.570001 1 10370000123456"},
    {"HSBC CNR", "399", "1234", "", "123456", "7", "CNR", "1234567", "", "", "239104761", 0, 100.00,
     "1234567" "0000239104761" "0905" "2", "0000239104761",
     "39991103700000100001234567000023910476109052",
     "39991.23452 67000.023910 04761.090523 1 10370000010000"},
    {"HSBC CSB", "399", "1234", "", "123456", "7", "CSB", "", "", "", "1234567890", 1, 100.00,
     "1234567890" "3" "1234" "1234567" "00" "1", "1234567890-",
     "39994103700000100001234567890312341234567001",
     "39991.23452 67890.312340 12345.670017 4 10370000010000"},
    {"Sicoob", "756", "4321", "", "98765", "4", "1", "123456", "7", "", "25", 1, 321.00,
     "1" "4321" "01" "1234567" "0000025" "6" "001", "0000025-",
     "75693103700000321001432101123456700000256001",
     "75691.43212 01123.456707 00002.560019 3 10370000032100"},
    {"Banestes", "21", "1234", "", "1234567", "", "11", "", "", "", "12345678", 1, 50.00,
     "12345678" "00001234567" "4" "021" "22", "12345678-",
     "02197103700000050001234567800001234567402122",
     "02191.23452 67800.001231 45674.021220 7 10370000005000"},
    {"Safra", "422", "1234", "5", "12345678", "9", "01", "", "", "", "12345678", 1, 75.00,
     "7" "12345" "123456789" "12345678" "9" "2", "12345678-",
     "42295103700000075007123451234567891234567892",
     "42297.12346 51234.567892 12345.678929 5 10370000007500"},
    // The rare remainders of each bank's own digit rule, as its collection
    // manual states them.
    // Santander: remainder 1 of the weights 2..9 gives digit 0, as 0 does.
    {"Santander resto 1", "33", "1234", "", "130012345", "", "101", "1234567", "", "", "120000000005", 1, 250.75,
     "9" "1234567" "120000000005" "0" "0" "101", "120000000005-0",
     "03391103700000250759123456712000000000500101",
     "03399.12347 56712.000001 00005.001011 1 10370000025075"},
    // Banestes ASBACE key: the modulo-10 digit is 9 and the modulo-11 sum
    // (weights 2..7) leaves 1, so the first digit moves on to 0, not 10,
    // and the second is computed again (remainder 5, digit 6).
    {"Banestes chave ASBACE 9 -> 0", "21", "1234", "", "1234567", "", "11", "", "", "", "12340045", 1, 50.00,
     "12340045" "00001234567" "4" "021" "06", "12340045-77",
     "02199103700000050001234004500001234567402106",
     "02191.23403 04500.001237 45674.021063 9 10370000005000"},
    // Safra: remainder 0 gives digit 1, not 0.
    {"Safra resto 0", "422", "1234", "5", "12345678", "9", "01", "", "", "", "12340009", 1, 75.00,
     "7" "12345" "123456789" "12340009" "1" "2", "12340009-1",
     "42291103700000075007123451234567891234000912",
     "42297.12346 51234.567892 12340.009120 1 10370000007500"},
};

Titulo Monta(const CasoBanco& c) {
  Titulo t;
  ContaBancaria& cb = t.Cedente.ContaBancaria;
  cb.Banco.Codigo = c.banco;
  cb.CodigoAgencia = c.agencia;
  cb.DigitoAgencia = c.dvAgencia;
  cb.NumeroConta = c.conta;
  cb.DigitoConta = c.dvConta;
  t.Carteira = c.carteira;
  t.Cedente.CodigoCedente = c.cedente;
  t.Cedente.DigitoCodigoCedente = c.dvCedente;
  t.Cedente.CodigoConvenio = c.convenio;
  t.NossoNumero = c.nossoNumero;
  t.CobrancaRegistrada = c.registrada;
  t.DataVencimento = QDate(2025, 3, 31);
  t.ValorDocumento = c.valor;
  return t;
}

TEST(SlipPerBank, TableOfSlips) {
  for (const CasoBanco& c : kCasos) {
    SCOPED_TRACE(c.nome);
    Titulo t = Monta(c);
    CamposBanco campos = t.Campos();
    ResultadoCodigoBarra r = t.CodigoBarra();
    ASSERT_EQ(campos.CampoLivre.size(), 25);
    if (*c.campoLivre) {
      EXPECT_EQ(campos.CampoLivre, c.campoLivre);
    }
    EXPECT_TRUE(campos.NossoNumeroImpresso.startsWith(c.nossoNumeroImpresso))
        << campos.NossoNumeroImpresso.toStdString();
    EXPECT_EQ(r.Codigo.mid(19), campos.CampoLivre);
    EXPECT_EQ(r.Codigo.mid(5, 4), "1037");
    EXPECT_EQ(r.Codigo.left(3), CodigoBanco3(c.banco));
    EXPECT_TRUE(ValidaCodigoBarras(r.Codigo));
    EXPECT_TRUE(ValidaLinhaDigitavel(r.LinhaDigitavel));
    EXPECT_EQ(CodigoBarrasDaLinha(r.LinhaDigitavel), r.Codigo);
    EXPECT_EQ(r.Codigo, c.codigo);
    EXPECT_EQ(r.LinhaDigitavel, c.linha);
  }
}

TEST(SlipPerBank, BanksWithoutPublicRulesAreRefused) {
  for (const char* b : {"224", "246", "320", "453", "604", "643", "707", "999"}) {
    Titulo t = Monta(kCasos[5]);
    t.Cedente.ContaBancaria.Banco.Codigo = b;
    try {
      t.CodigoBarra();
      FAIL() << b;
    } catch (const SlipError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("O banco %1 não tem regras públicas de campo livre e nosso "
                                            "número para boleto emitido pelo beneficiário: emissão recusada.")
                                 .arg(b));
    }
    EXPECT_FALSE(BancoSuportado(b));
  }
}

TEST(SlipPerBank, Banks107And741CollectAs237) {
  Titulo bradesco = Monta(kCasos[5]);
  for (const char* b : {"107", "741"}) {
    Titulo t = Monta(kCasos[5]);
    t.Cedente.ContaBancaria.Banco.Codigo = b;
    EXPECT_EQ(t.CodigoBarra().Codigo, bradesco.CodigoBarra().Codigo) << b;
    EXPECT_EQ(t.Campos().BancoComDigito, "237-2");
  }
}

TEST(SlipPerBank, FieldsThatDoNotFitAreRefused) {
  struct Caso {
    int indice;
    void (*muda)(Titulo&);
  };
  const Caso casos[] = {
      {5, [](Titulo& t) { t.NossoNumero = "123456789012"; }},         // Bradesco: 11 digits
      {6, [](Titulo& t) { t.Carteira = "198"; }},                      // Itaú wallet with client code
      {4, [](Titulo& t) { t.Cedente.Cedente7posicoes = true; }},       // CAIXA 7-position code
      {4, [](Titulo& t) { t.NossoNumero = "1234567890123456"; }},      // CAIXA: 15, 4 + 15 or 17 digits
      {0, [](Titulo& t) { t.Cedente.CodigoConvenio = "12345678"; }},   // BB agreement of 8
      {3, [](Titulo& t) { t.Cedente.CodigoCedente = "12345678"; }},    // Santander code of 8
      {5, [](Titulo& t) { t.ValorDocumento = 100000000.00; }},         // over 99 999 999,99
      {5, [](Titulo& t) { t.DataVencimento = QDate(2000, 7, 2); }},    // before factor 1000
      {5, [](Titulo& t) { t.Cedente.ContaBancaria.Banco.Codigo.clear(); }},
  };
  for (const Caso& c : casos) {
    Titulo t = Monta(kCasos[c.indice]);
    c.muda(t);
    EXPECT_THROW(t.CodigoBarra(), SlipError) << kCasos[c.indice].nome;
  }
}

TEST(SlipPerBank, CaixaNossoNumeroWithoutItsModality) {
  Titulo t = Monta(kCasos[4]);
  const QString inteiro = t.CodigoBarra().Codigo;
  t.NossoNumero = "4000000000000019";  // the stored "14..." without its first character
  EXPECT_EQ(t.CodigoBarra().Codigo, inteiro);
  t.NossoNumero = "14000000000000019";
  EXPECT_EQ(t.CodigoBarra().Codigo, inteiro);
}

TEST(SlipPerBank, HsbcCnrTiedOrNotToTheDueDate) {
  Titulo t = Monta(kCasos[7]);
  EXPECT_EQ(t.Campos().CampoLivre.mid(20, 4), "0905");  // day 090 of 2025
  t.DataJuliana = "0915";
  EXPECT_EQ(t.Campos().CampoLivre.mid(20, 4), "0915");  // the title's own Julian date wins
  t.TipoIdentificadorBoleto = 5;
  EXPECT_EQ(t.Campos().CampoLivre.mid(20, 4), "0000");
  EXPECT_EQ(t.Campos().NossoNumeroImpresso.mid(14, 1), "5");
  // The second digit of a number tied to the due date changes with the date.
  EXPECT_NE(NossoNumeroHsbcCnr("0000239104761", "1234567", QDate(2025, 3, 31), 4),
            NossoNumeroHsbcCnr("0000239104761", "1234567", QDate(2025, 4, 1), 4));
}

TEST(SlipPerBank, SicoobInstalmentAndModality) {
  Titulo t = Monta(kCasos[9]);
  t.Parcela = "3";
  t.Carteira = "102";
  QString livre = t.Campos().CampoLivre;
  EXPECT_EQ(livre.left(1), "1");
  EXPECT_EQ(livre.mid(5, 2), "02");
  EXPECT_EQ(livre.right(3), "003");
}

}  // namespace
