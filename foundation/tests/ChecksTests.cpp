// Fiscal-number and document checks: CNPJ/CPF, state registration, e-mail,
// access key, bank-slip homologation and the weighing ticket of a load list.
#include "database/Schema.h"
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/tests/TestSession.h"
#include "database/packages/Packages.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

namespace {

// The message boxes of the checks, recorded.
class ChecksDb : public BaseDadosTeste {
protected:
  // The base SetUp runs first because the tests need its session. The global message handler is
  // saved and then replaced by a lambda that captures this fixture, so it may stay installed no
  // longer than the fixture lives.
  void SetUp() override {
    BaseDadosTeste::SetUp();
    caixaAnterior_ = CaixaMensagemChecagens;
    CaixaMensagemChecagens = [this](const std::string& texto, const std::string& titulo, TIconeMensagem icone) {
      caixas_.push_back({texto, titulo, icone});
    };
  }
  void TearDown() override {
    // The handler goes back before the base is torn down. Left in place, the lambda would point at
    // a destroyed fixture and the next check to show a message would write into freed memory.
    CaixaMensagemChecagens = caixaAnterior_;
    BaseDadosTeste::TearDown();
  }

  struct Caixa {
    std::string texto, titulo;
    TIconeMensagem icone;
  };
  // Messages in the order shown. A test that expects silence checks that this is empty, because a
  // check can return the right result and still show a box.
  std::vector<Caixa> caixas_;

private:
  decltype(CaixaMensagemChecagens) caixaAnterior_;
};

// Fields by position: 1-2 state, 3-6 year and month, 7-20 document, 21-22 model, 23-25 series,
// 26-34 number, 44 check digit. With weights 2 to 9 repeating from the right, the first 43 digits
// sum to 506, a multiple of 11, which gives the final 0.
const std::string kChave = "43240511222333000181550010000012341123456780";  // RS, 05/2024, model 55, series 1, no. 1234
// Expects the 43 characters without the check digit; passing a complete key would give one of 45.
std::string ComDigito(const std::string& chave43) { return chave43 + Modulo11(chave43, 9, false); }

const std::string kChaveAvulsa = "43240599888777000100558900000012341123456786";  // series 890
// kChaveAvulsa with another series (positions 23-25) and its check digit.
std::string ChaveSerie(const std::string& serie) {
  // The pieces are 22 + 3 + 18 = 43 characters, so the series must be given with exactly three
  // digits. The old check digit is left out because changing the series makes it stale.
  return ComDigito(kChaveAvulsa.substr(0, 22) + serie + kChaveAvulsa.substr(25, 18));
}

}  // namespace

TEST(FormataDocumento, MasksTheDigitsAndWritesBack) {
  struct Case {
    std::string entrada, cnpj;
  } cases[] = {
      {"1234", "00.000.000/0012-34"},
      {"11222333000181", "11.222.333/0001-81"},
      {"11.222.333/0001-81", "11.222.333/0001-81"},
  };
  // Each case is copied because the formatter writes into its argument. The second expectation
  // depends on the first having made the call.
  for (auto c : cases) {
    EXPECT_EQ(FormataCnpj(c.entrada), c.cnpj);
    EXPECT_EQ(c.entrada, c.cnpj) << "the argument receives the mask";
  }
  std::string cpf = "12345678909";
  EXPECT_EQ(FormataCpf(cpf), "123.456.789-09");
  EXPECT_EQ(cpf, "123.456.789-09");
  // Short input is padded with zeros, as "1234" shows, but input with no digit at all throws
  // instead of becoming a mask full of zeros.
  std::string semDigitos = "abc";
  EXPECT_THROW(FormataCnpj(semDigitos), db::ConversionError);
}

// Empty and all-blank addresses pass, so a caller that requires an address must test for that
// itself. The dot must leave at least two characters after it: "cd.ef" passes and "cdef.g" does
// not.
TEST(EmailValido, CasesOfTheRule) {
  struct Case {
    const char* email;
    bool valido;
  } cases[] = {
      {"", true},           {"   ", true},          {"ab@cd.ef", true},      {"joao.silva@talvo.com.br", true},
      {" ab@cd.ef", false},  // the blank is not an allowed character
      {"abcd.ef", false},   {"@cd.ef", false},      {"ab@c.de", false},      // domain shorter than 5
      {"ab@cdefg", false},  {"ab@cdef.g", false},   {"a b@cd.ef", false},    {"ab@cd.ef@x", false},
      {"ab@.cdef", true},   // a dot early enough is all the rule asks
  };
  for (const auto& c : cases) EXPECT_EQ(EmailValido(c.email), c.valido) << "'" << c.email << "'";
  // Empty passes here too. Letters, digits, underscore, hyphen and dot are accepted, a plus sign
  // is not.
  EXPECT_TRUE(IdentificadorValido(""));
  EXPECT_TRUE(IdentificadorValido("a_b-c.D9"));
  EXPECT_FALSE(IdentificadorValido("a+b"));
}

// The result is a code and not a truth value: 0 means accepted and 1 refused, so using it directly
// as a condition reads backwards.
TEST(ValidaInscricaoEstadual, ExemptDotsAndStates) {
  EXPECT_EQ(ValidaInscricaoEstadual("ISENTO", "SP"), 0);
  EXPECT_EQ(ValidaInscricaoEstadual("110.042.490.114", "SP"), 0);
  // Only the last check digit differs from the accepted number above, 5 instead of 4.
  EXPECT_EQ(ValidaInscricaoEstadual("110.042.490.115", "SP"), 1);
  EXPECT_EQ(ValidaInscricaoEstadual("251.040.852", "SC"), 0);
  // The same number passed for SC just above; the state selects the rule that judges it.
  EXPECT_EQ(ValidaInscricaoEstadual("251.040.852", "SP"), 1);
}

TEST(ValidaChaveAcesso, LengthAndCheckDigitStopTheCheck) {
  const db::TDateTime maio = db::EncodeDate(2024, 5, 10);
  // The key is cut to 43 characters while every other argument agrees with it, so the length
  // message can come only from the cut.
  EXPECT_EQ(ValidaChaveAcesso(kChave.substr(0, 43), 43, "11222333000181", "", 1234, 1, 55, maio),
            "Chave de Acesso deve possuir 44 dígitos\r\n");
  std::string errada = kChave;
  // The correct last digit is 0, so this single change breaks the key. The arguments in the next
  // call also disagree with it, which shows that a bad digit returns before the comparisons.
  errada[43] = '1';
  EXPECT_EQ(ValidaChaveAcesso(errada, 35, "x", "y", 0, 0, 0, 0), "Chave de Acesso Inválida!\r\n")
      << "only the digit line, whatever else differs";
  // An empty counterpart skips all the comparisons, including state, date, model and number, which
  // plainly differ here.
  EXPECT_EQ(ValidaChaveAcesso(kChave, 35, "", "y", 0, 0, 0, 0), "") << "without a counterpart only the digit counts";
  EXPECT_EQ(ValidaChaveAcesso(kChave, 43, "11222333000181", "99888777000100", 1234, 1, 55, maio), "");
}

TEST(ValidaChaveAcesso, MismatchesAreListedInOrder) {
  // The key holds state 43, 05/2024, model 55, series 1 and number 1234, and each argument is
  // chosen to differ. The month is reported before the year although the key stores the year
  // first, so the order of the lines is part of what is fixed here.
  const db::TDateTime junho2023 = db::EncodeDate(2023, 6, 1);
  EXPECT_EQ(ValidaChaveAcesso(kChave, 35, "99888777000100", "55444333000122", 99, 2, 65, junho2023),
            "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n"
            "   Estado inválido\r\n"
            "   Mês Inválido\r\n"
            "   Ano Inválido\r\n"
            "   CNPJ/CPF inválido\r\n"
            "   Modelo inválido\r\n"
            "   Série inválida\r\n"
            "   Número inválido\r\n"
            "Por Favor Corrija a Informação e Tente Novamente!");
}

TEST(ValidaChaveAcesso, DocumentLineNeedsBothPartiesToDifferOutsideSeries890) {
  const db::TDateTime maio = db::EncodeDate(2024, 5, 10);
  const std::string soCnpj =
      "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   CNPJ/CPF inválido\r\n"
      "Por Favor Corrija a Informação e Tente Novamente!";
  // The document line appears when the key's document matches neither party, the company's
  // document is given and the series is outside 890 to 899. The 13-digit counterpart
  // "1222333000181" is the key's document without its first 1; padded it becomes 01222333000181,
  // so it must not match as a mere ending.
  struct Case {
    std::string chave, contraparte, empresa;
    int serie;
    std::string esperado;
  } cases[] = {
      {kChave, "55444333000122", "55444333000122", 1, soCnpj},
      {kChave, "55444333000122", "11222333000181", 1, ""},  // the key names the company itself
      {kChave, "55444333000122", "", 1, ""},                // the company's document not given
      {kChave, "1222333000181", "x", 1, "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n"
                                         "   CNPJ/CPF inválido\r\nPor Favor Corrija a Informação e Tente Novamente!"},
      {kChave, "11222333000181", "x", 1, ""},
      {kChaveAvulsa, "55444333000122", "66555444000133", 890, ""},  // neither party named: series 890
      // The authority issues its own notes for taxpayers in series 890 to 899, both ends included;
      // 900 is an ordinary series again.
      {ChaveSerie("899"), "55444333000122", "66555444000133", 899, ""},
      {ChaveSerie("900"), "55444333000122", "66555444000133", 900, soCnpj},
  };
  // State, number, model and date agree with every key in the table and the series is passed to
  // match, so the document line is the only one that can appear.
  for (const auto& c : cases)
    EXPECT_EQ(ValidaChaveAcesso(c.chave, 43, c.contraparte, c.empresa, 1234, c.serie, 55, maio), c.esperado)
        << c.contraparte << " / " << c.empresa << ", series " << c.serie;
  // A document shorter than 14 digits is padded with zeros in front.
  const std::string chaveCpf = ComDigito("4324050001234567890155001000001234112345678");
  // The key stores the 11-digit CPF as 00012345678901, and the argument needs the same three
  // leading zeros before the two can be equal.
  EXPECT_EQ(ValidaChaveAcesso(chaveCpf, 43, "12345678901", "x", 1234, 1, 55, maio), "");
}

TEST(ValidaChaveAcesso, NonDigitsInComparedPositionsAreConversionErrors) {
  // A key whose check digit passes (letters weigh nothing) but whose state is not a number.
  const std::string chave = ComDigito("AB" + kChave.substr(2, 41));
  // The counterpart has to be filled in, otherwise the check would end after the digit and never
  // convert "AB" to a state number.
  EXPECT_THROW(ValidaChaveAcesso(chave, 43, "11222333000181", "", 1234, 1, 55, db::EncodeDate(2024, 5, 1)),
               db::ConversionError);
}

// The two functions answer separate questions: 111.111.111-11 satisfies the digit rule and is also
// repeated, so a caller needs both answers. For 123.456.789-09 the first sum is 210, remainder 1,
// digit 0; the second is 255, remainder 2, digit 11 - 2 = 9. Dots and the hyphen are tolerated,
// but a slash, a letter or a wrong length fails.
TEST(Checks, CpfCheckDigitsByTheModulo11Rule) {
  struct Caso {
    const char* cpf;
    bool corretos;
    bool repetidos;
  } casos[] = {
      {"529.982.247-25", true, false},  {"52998224725", true, false},    {"111.444.777-35", true, false},
      {"529.982.247-35", false, false}, {"529.982.247-26", false, false},  // each check digit wrong
      {"123.456.789-09", true, false},  {"000.000.001-91", true, false},  // remainder below 2 gives digit 0
      {"111.111.111-11", true, true},   {"00000000000", true, true},     {"99999999999", true, true},
      {"5299822472", false, false},     {"529982247255", false, false},  {"", false, false},
      {"529.982.247/25", false, false}, {"52998224725a", false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(CpfDigitosCorretos(c.cpf), c.corretos) << c.cpf;
    EXPECT_EQ(CpfDigitosRepetidos(c.cpf), c.repetidos) << c.cpf;
  }
}

TEST_F(ChecksDb, CnpjValidoAsksTheDatabaseAndRefusesTheDummyNumber) {
  // The skip comes before anything is registered, so there is nothing to undo on that path.
  if (database::TestsOnServer()) GTEST_SKIP() << "it replaces the package's C++ routine, and the server runs its own function of the same rule";
  EXPECT_TRUE(CnpjValido("11.222.333/0001-81"));
  EXPECT_TRUE(CnpjValido("11222333000181"));
  EXPECT_FALSE(CnpjValido("11.222.333/0001-82"));
  EXPECT_FALSE(CnpjValido(""));
  EXPECT_FALSE(CnpjValido("99.999.999/9999-99"));

  // Even a database that accepts everything does not make the dummy number valid.
  db::RegisterRoutine("TALVO_MAT.CNPJ", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>&) { return db::Value("S"); });
  // This database is created after the accept-all routine is registered, and the library is
  // pointed at it for the next two checks. The wrong number ending in 82 passing proves that the
  // replacement is the one answering.
  auto outra = database::NewTestDatabase();
  DataModule_Library->Database1.AttachHandle(outra.get());
  EXPECT_TRUE(CnpjValido("11.222.333/0001-82"));
  EXPECT_FALSE(CnpjValido("99.999.999/9999-99"));
  // The library must leave this connection before it is destroyed at the end of the test. The
  // checks above use EXPECT because a failing ASSERT would return early and leave the accept-all
  // routine registered.
  DataModule_Library->Database1.AttachHandle(session_.get());
  database::packages::RegisterTalvoMatCnpj();  // the real judge back for the other tests
}

// The cnpj flag selects which validator gets the document. A valid number of each kind is in the
// table, so a validator that refused everything would fail too.
TEST_F(ChecksDb, DocumentsOfOneRepeatedDigitAreNeitherCpfNorCnpj) {
  // Each repeated-digit document keeps the check-digit rule; its neighbours with real digits pass.
  const struct {
    const char* documento;
    bool cnpj, valido;
  } casos[] = {
      {"00.000.000/0000-00", true, false}, {"00000000000000", true, false}, {"11.111.111/1111-11", true, false},
      {"99999999999999", true, false},     {"11.222.333/0001-81", true, true}, {"000.000.000-00", false, false},
      {"111.111.111-11", false, false},    {"99999999999", false, false},     {"529.982.247-25", false, true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.cnpj ? CnpjValido(c.documento) : CpfValido(c.documento), c.valido) << c.documento;
  // The database function is asked directly as well, since SQL that calls it does not pass through
  // the C++ check.
  EXPECT_EQ(session_->QueryValue("SELECT TALVO_MAT.CNPJ('00.000.000/0000-00') FROM DUAL").AsString(), "N");
}

// Three rows share account 7 and differ in species and flag: 1, 0 and NULL. All three release the
// slip, so only the existence of the row for that species and account counts.
TEST_F(ChecksDb, BoletoHomologadoReleasesWhenTheRowExistsWhateverItsFlag) {
  Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
      "VALUES (12, 7, 1)");
  Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
      "VALUES (13, 7, 0)");
  Sql("INSERT INTO TALVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
      "VALUES (14, 7, NULL)");
  EXPECT_TRUE(BoletoHomologado("1234-5", true, 12, 7));
  EXPECT_TRUE(BoletoHomologado("1234-5", true, 13, 7)) << "the flag is slip data, not the release";
  EXPECT_TRUE(BoletoHomologado("1234-5", true, 14, 7));
  EXPECT_TRUE(caixas_.empty());

  // Species 12 exists only for account 7, and account 7 has no species 15: both columns must
  // match. The false argument suppresses the message but not the refusal.
  EXPECT_FALSE(BoletoHomologado("1234-5", false, 12, 8));
  EXPECT_FALSE(BoletoHomologado("1234-5", false, 15, 7));
  EXPECT_TRUE(caixas_.empty()) << "no message without the flag";

  EXPECT_FALSE(BoletoHomologado("1234-5", true, 13, 8));
  // Stops the test if no box was recorded, because the lines below index the first element. The
  // species 13 appears in the text padded to five digits.
  ASSERT_EQ(caixas_.size(), 1u);
  EXPECT_EQ(caixas_[0].texto,
            "ATENÇÃO: Não está homologada a impressão de boleto para a conta 1234-5, espécie de cobrança 00013  e "
            "não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
  EXPECT_EQ(caixas_[0].titulo, ".:: Advertência ::.");
  EXPECT_EQ(caixas_[0].icone, TIconeMensagem::Aviso);
}

namespace {

// Adds the parameters and two weighing categories: 1 is available to the load-list check and 2 is
// not. The helpers insert only what a case varies.
class PesagemDb : public ChecksDb {
protected:
  void SetUp() override {
    ChecksDb::SetUp();
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PERMITE_PESAGEM_MULT_ROMANEIO, "
        "DESABILITAR_PESAGEM_BALANCAO) VALUES (1, 0, 0)");
    Sql("INSERT INTO TALVO_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (1, 1)");
    Sql("INSERT INTO TALVO_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (2, 0)");
  }
  // A weighing created `dias` days before today (midnight).
  void Pesagem(int id, int dias, double tara, int cancelado, int categoria = 1) {
    // The system date is cut to midnight, so the age is a whole number of days and the outcome
    // does not depend on the hour at which the test runs.
    Sql("INSERT INTO TALVO_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, "
        "CANCELADO) VALUES (:id, 1, :cat, (:hoje - :dias), :tara, :canc)",
        {{"id", id}, {"cat", categoria}, {"hoje", std::floor(session_->SysDate())}, {"dias", dias}, {"tara", tara}, {"canc", cancelado}});
  }
  // The master and the weighing are passed as database values so that either can be null.
  void Romaneio(int seq, db::Value mestre, db::Value pesagem) {
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, CODIGO_EMPRESA, "
        "ID_PESAGEM) VALUES (:s, :m, 1, :p)",
        {{"s", seq}, {"m", mestre}, {"p", pesagem}});
  }
  std::string Valida(double romaneio, double pesagem) {
    // The starting text shows that the check replaces what the caller had in the variable instead
    // of appending to it. The returned text and the variable must agree.
    std::string erros = "antes";
    const std::string r = ValidaPesagemRomaneio(erros, romaneio, pesagem);
    EXPECT_EQ(r, erros);
    return r;
  }
};

}  // namespace

// All three weighings have a tare, are not cancelled and use category 1, so age alone separates
// them. Three days passes and four does not.
TEST_F(PesagemDb, UnknownOldAndUsableWeighings) {
  Pesagem(10, 0, 500, 0);
  Pesagem(11, 3, 500, 0);
  Pesagem(12, 4, 500, 0);
  EXPECT_EQ(Valida(1, 99), "A Pesagem informada não está cadastrada!\r\n");
  EXPECT_EQ(Valida(1, 10), "");
  EXPECT_EQ(Valida(1, 11), "") << "three days back is still inside the window";
  EXPECT_EQ(Valida(1, 12),
            "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!\r\n");
}

TEST_F(PesagemDb, CancelledWithoutTareAndCategoryCollectInOrder) {
  // One day old, no tare, cancelled, category 2: three faults at once, and none of them hides the
  // others. The category message is the only one without a line break at its end.
  Pesagem(20, 1, 0, 1, 2);
  EXPECT_EQ(Valida(1, 20),
            "Esta Pesagem está cancelada!\r\n"
            "Esta Pesagem não possui a tara informada!\r\n"
            "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
            "Verifique!");
  // This parameter removes only the category message; the cancelled and tare messages remain for
  // the same weighing.
  Sql("UPDATE TALVO_VEN.PARAMETROS SET DESABILITAR_PESAGEM_BALANCAO = 1");
  EXPECT_EQ(Valida(1, 20), "Esta Pesagem está cancelada!\r\nEsta Pesagem não possui a tara informada!\r\n");
}

TEST_F(PesagemDb, AWeighingOfAnotherLoadListStopsUnlessTheGroupSharesIt) {
  // With a tare of zero, the tare message serves as a marker: when it appears, the check got past
  // the load-list test.
  Pesagem(30, 0, 0, 0);  // no tare: shows whether the check stopped before it
  Romaneio(100, nullptr, 30);
  EXPECT_EQ(Valida(200, 30), "A Pesagem informada já está relacionada ao Romaneio: 100. Verifique!\r\n");
  EXPECT_EQ(Valida(100, 30), "Esta Pesagem não possui a tara informada!\r\n") << "its own load list";

  // A child of this load list uses it: nothing is reported.
  Romaneio(201, 200, 30);
  // Load list 100 still uses the weighing as well, yet the child's use is enough to let the parent
  // 200 through.
  EXPECT_EQ(Valida(200, 30), "Esta Pesagem não possui a tara informada!\r\n");
  // This load list is the child of one that uses it.
  Romaneio(300, 100, nullptr);
  // Load list 300 has no weighing of its own; its link to the master 100 is what lets it pass.
  EXPECT_EQ(Valida(300, 30), "Esta Pesagem não possui a tara informada!\r\n");

  Sql("UPDATE TALVO_VEN.PARAMETROS SET PERMITE_PESAGEM_MULT_ROMANEIO = 1");
  // Load list 400 has no row and no relation to the others, so only the parameter just set can
  // explain why the relation message is gone.
  EXPECT_EQ(Valida(400, 30), "Esta Pesagem não possui a tara informada!\r\n");
}
