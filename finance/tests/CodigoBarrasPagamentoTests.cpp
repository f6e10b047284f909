// The bar codes a payable title is paid by: slip lines back to their bar
// code, collection bar codes of utility and tax bills read into blocks, due
// date and value, the entry mode of the utility sub-pages, the bank's default
// bar-code type and the supplier's account update.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <tuple>

#include "finance/CodigoBarrasPagamento.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/U_Utilitarios.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/ui/Events.h"

namespace titulo_pagar_teste {
namespace {

// Collection codes worked out by hand. Energy (segment 3), value indicator 6
// (modulus 10), 123,45, company 0048, due 2027-01-15 at 20.
const std::string kEnergia = "83680000001234500482027011512345678901234567";
// Segment 6 with its CNPJ root, indicator 8 (modulus 11), 2 500,00, due
// 2027-02-10 at 24.
const std::string kCarne = "86820000025000012345678202702101234567890123";
// Indicator 7 (modulus 10), 99,90, no date in its free field.
const std::string kSemData = "81700000000999000010000000055555555555555555";

// The functions called here take plain text and dates, so the fixture adds nothing to ScreenTest;
// its messages double catches the dialogs they show.
class CodigoBarras : public ui::testing::ScreenTest {};

// In kEnergia the value is the eleven digits after the check digit, 00000012345, hence 12345
// centavos, and 20270115 starts at the 20th character. The typed line cuts the 44 digits into four
// groups of eleven and ends each with its own digit. For 83680000001, modulus 10 doubles every
// second digit from the right: 2+7+3 from the doubled ones plus 3+8 gives 23, so the digit is 7
// and the block reads 836800000017.
TEST_F(CodigoBarras, ACollectionCodeGivesItsBlocksDueDateAndValue) {
  struct Caso {
    const std::string* codigo;
    const char* blocos;
    db::TDateTime vencimento;
    int64_t centavos;
  };
  const Caso casos[] = {
      {&kEnergia, "836800000017234500482026701151234567789012345672", db::EncodeDate(2027, 1, 15), 12345},
      {&kCarne, "868200000250000012345679820270210127345678901235", db::EncodeDate(2027, 2, 10), 250000},
      {&kSemData, "817000000007999000010002000005555552555555555559", 0, 9990},
  };
  for (const Caso& c : casos) {
    TCodBarFEBRABAN r;
    // The issue date lies before both due dates, so neither is dropped and each case shows what
    // the code itself holds.
    DecodificaCodBarFEBRABAN(*c.codigo, db::EncodeDate(2026, 12, 1), r);
    EXPECT_EQ(r.codigoBarra, *c.codigo);
    EXPECT_EQ(r.LinhaDigitavel(), c.blocos) << *c.codigo;
    EXPECT_EQ(r.linhaDigitavelBloco2.size(), 12u);
    EXPECT_EQ(r.DataVencimento, c.vencimento) << *c.codigo;
    EXPECT_EQ(r.ValorCentavos, c.centavos) << *c.codigo;
    // CodBarTemVencimento must agree with the decoder; a due date of 0 stands for none.
    EXPECT_EQ(CodBarTemVencimento(*c.codigo, db::EncodeDate(2026, 12, 1)), c.vencimento > 0) << *c.codigo;
  }
  // The value is kept as whole centavos and only Valor() turns it into reais, so sums and
  // comparisons need no rounding.
  EXPECT_DOUBLE_EQ(TCodBarFEBRABAN{.ValorCentavos = 12345}.Valor(), 123.45);
  EXPECT_TRUE(messages->Shown().empty());
}

// The comparison is strict: a title issued on 16 January drops the due date of the 15th, while one
// issued on the 15th keeps it. Only the date is lost, the value stays.
TEST_F(CodigoBarras, ADateBeforeTheTitlesIssueIsDropped) {
  TCodBarFEBRABAN r;
  DecodificaCodBarFEBRABAN(kEnergia, db::EncodeDate(2027, 1, 16), r);
  EXPECT_EQ(r.DataVencimento, 0);
  EXPECT_EQ(r.ValorCentavos, 12345) << "the rest is read all the same";
  // Decoding again into the same r shows that a dropped date does not stick.
  DecodificaCodBarFEBRABAN(kEnergia, db::EncodeDate(2027, 1, 15), r);
  EXPECT_EQ(r.DataVencimento, db::EncodeDate(2027, 1, 15)) << "issued on the due day";
  EXPECT_FALSE(CodBarTemVencimento(kEnergia, db::EncodeDate(2027, 1, 16)));
  EXPECT_FALSE(CodBarTemVencimento(kEnergia.substr(0, 43), 0)) << "43 characters carry no date";
}

TEST_F(CodigoBarras, AWrongLengthOrCheckDigitIsRefusedWithItsMessage) {
  const std::string contagem = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
  const std::string digito = "Atenção! Dígito Verificador não confere!";
  std::string trocado = kEnergia;
  // Index 3 holds the check digit of the whole code; changing it alone, from 8 to 9, leaves the
  // length right and the digit wrong.
  trocado[3] = '9';
  // Indicator 8 checked by modulus 10 would want a 5 here.
  std::string moduloErrado = kCarne;
  moduloErrado[3] = '5';
  std::string letra = kEnergia;
  // A letter in the free field keeps the 44 characters, so it gets past the count and is refused
  // with the check digit's message.
  letra[30] = 'A';
  // Lengths of 43, 45 and 0 give the count message; the 44-character codes give the digit message.
  const std::pair<std::string, const std::string*> casos[] = {
      {kEnergia.substr(0, 43), &contagem}, {kEnergia + "0", &contagem}, {"", &contagem},
      {trocado, &digito}, {moduloErrado, &digito}, {letra, &digito},
  };
  for (const auto& [codigo, mensagem] : casos) {
    messages->ExpectDlg(*mensagem, ui::mtError, ui::mbOK);
    // The result starts with leftovers on purpose: a refusal must empty it, so a caller that
    // catches the abort cannot go on with the previous code or value.
    TCodBarFEBRABAN r{.codigoBarra = "ANTES", .ValorCentavos = 1};
    // A refusal is one error dialog plus EAbort, so the expected dialog has to be announced before
    // the call.
    EXPECT_THROW(DecodificaCodBarFEBRABAN(codigo, 0, r), ui::EAbort) << codigo;
    EXPECT_EQ(r.codigoBarra, "") << codigo;
    EXPECT_EQ(r.ValorCentavos, 0) << codigo;
    messages->VerifyDone();
  }
}

// The 47 digits of a slip line are fields of 10, 11, 11, 1 and 14, in another order than the bar
// code. The conversion drops the digits that close the first three fields and moves the last two
// fields forward.
TEST_F(CodigoBarras, ASlipLineGivesTheBarCodeTheSlipWasPrintedFrom) {
  const QString codigo = slip::MontaCodigoBarras("237", 9999, 123456, QStringLiteral("1101234567880057123457000"));
  const std::string linha = slip::LinhaDigitavelNumeros(codigo).toStdString();
  std::string r = "ANTES";
  LinhaDigitavelParaCodBarra(linha, r);
  EXPECT_EQ(QString::fromStdString(r), codigo);
  EXPECT_EQ(r.substr(0, 4), linha.substr(0, 4));
  // Index 32 is the single-digit fourth field (10+11+11 digits precede it), the bar code's general
  // check digit. The 14 digits after it, due factor and value, go to index 5 of the code.
  EXPECT_EQ(r[4], linha[32]);
  EXPECT_EQ(r.substr(5, 14), linha.substr(33, 14));
  LinhaDigitavelParaCodBarra(slip::FormataLinhaDigitavel(QString::fromStdString(linha)).toStdString(), r);
  EXPECT_EQ(QString::fromStdString(r), codigo) << "as printed, with its dots and blanks";
  // One digit short gives an empty result; r still held a full code, so this also shows that it is
  // cleared.
  LinhaDigitavelParaCodBarra(linha.substr(0, 46), r);
  EXPECT_EQ(r, "");
}

// Mode "L" leaves the blocks open for typing and locks the bar code, "B" does the reverse, and the
// empty mode of bank 41 acts like "L". The due date is locked when the code carries one, so only
// kSemData leaves it open.
TEST_F(CodigoBarras, TheEntryModeLocksTheBarCodeOrTheBlocks) {
  struct Caso {
    int banco;
    const char* modo;
    const std::string* codigo;
    bool codigoRO, blocosRO, vencimentoRO;
  };
  const Caso casos[] = {
      {756, "L", &kEnergia, true, false, true},
      {756, "B", &kSemData, false, true, false},
      {33, "B", &kEnergia, false, true, true},
      {41, "", &kEnergia, true, false, true},
  };
  for (const Caso& c : casos) {
    const auto e = AjustaEntradaCodBarra(c.banco, c.modo, *c.codigo, 0);
    // An ASSERT, because the lines below dereference e, which is empty for a bank without the
    // sub-page.
    ASSERT_TRUE(e) << c.banco;
    EXPECT_EQ(e->codigoSomenteLeitura, c.codigoRO) << c.banco << c.modo;
    EXPECT_EQ(e->blocosSomenteLeitura, c.blocosRO) << c.banco << c.modo;
    EXPECT_EQ(e->vencimentoSomenteLeitura, c.vencimentoRO) << c.banco << c.modo;
    EXPECT_TRUE(e->valorSomenteLeitura);
  }
  EXPECT_FALSE(AjustaEntradaCodBarra(399, "B", kEnergia, 0)) << "HSBC has no such sub-page";
  EXPECT_FALSE(AjustaEntradaCodBarra(1, "L", kEnergia, 0));
}

// The answer depends on bank, layout and kind together: for bank 237, kind 19 counts under "CNAB
// 240" but not under a blank layout, where 31 does. Kinds are text, so for bank 745 "081" is
// accepted and "81" is not.
TEST_F(CodigoBarras, EachBillPageTestsItsOwnKindsOnly) {
  struct Caso {
    int banco;
    const char* leiaute;
    const char* forma;
    bool testa;
  };
  const Caso casos[] = {
      {1, "", "30", true},          {1, "", "01", false},         {1, "", "3", false},
      {341, "", "13", true},        {341, "", "45", false},       {33, "", "11", true},
      {237, "CNAB 240", "19", true}, {237, "", "19", false},      {237, "", "31", true},
      {399, "", "31", true},        {399, "", "30", false},       {745, "", "081", true},       {745, "", "81", false},
      // Kinds are compared whole: a piece of a code, or of the list's text, is not a kind.
      {756, "", "30", true},        {756, "", "0", false},        {756, "", "", false},
      {41, "", "3", false},         {41, "", "31", true},         {637, "", "30, 31", false},
      {422, "", "CAB", true},       {422, "", "COB", true},       {422, "", "AB", false},
      {422, "", "30", false},       {104, "", "30", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FormaTestaCodBarBoleto(c.banco, c.leiaute, c.forma), c.testa) << c.banco << " " << c.forma;
}

// Layout 0 reads the text as a bar code and layout 1 as a typed line; an empty result means
// accepted.
TEST_F(CodigoBarras, ABillPagesSlipIsTestedByItsLengthAndCheckDigits) {
  const std::string codigo =
      slip::MontaCodigoBarras("001", 9999, 45678, QStringLiteral("0000001234567890123456718")).toStdString();
  const std::string linha = slip::LinhaDigitavelNumeros(QString::fromStdString(codigo)).toStdString();
  std::string digito = codigo;
  // Index 4 is the general check digit. It wraps from 9 to 1 rather than 0, since 0 is no valid
  // digit in that place on a bank slip.
  digito[4] = digito[4] == '9' ? '1' : digito[4] + 1;
  std::string dac = linha;
  // Index 20 closes the second field (indexes 10 to 20). This digit comes from modulus 10 and may
  // be 0, so 9 wraps to 0.
  dac[20] = dac[20] == '9' ? '0' : dac[20] + 1;
  const std::string contagemLinha = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
  const std::string dacLinha = "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
  const std::string contagemCodigo = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
  const std::string digitoCodigo = "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
  // Text that is too long gets the count message, while text that is too short gets the
  // check-digit one, even a 44-digit bar code passed as a line.
  const std::tuple<int, std::string, std::string> casos[] = {
      {0, codigo, ""},
      {1, linha, ""},
      {0, digito, digitoCodigo},
      {0, codigo + "0", contagemCodigo},
      // Too short to hold the digit: failed, and never read past its end.
      {0, "0019", digitoCodigo},
      {1, linha + "0", contagemLinha},
      {1, dac, dacLinha},
      {1, linha.substr(0, 20), dacLinha},
      {1, codigo, dacLinha},
  };
  for (const auto& [layout, texto, mensagem] : casos)
    EXPECT_EQ(TestaCodBarBoleto(layout, texto), mensagem) << layout << " " << texto;
}

TEST_F(CodigoBarras, TheUtilityLinesBlocksAreCheckedOneByOne) {
  // kEnergia's blocks: indicator 6, modulus 10; kCarne's: indicator 8, modulus 11.
  TCodBarFEBRABAN energia, carne;
  DecodificaCodBarFEBRABAN(kEnergia, 0, energia);
  DecodificaCodBarFEBRABAN(kCarne, 0, carne);
  // The blocks come from the decoder, so the block checks are held against the same digits the
  // decoder produces.
  const std::string e[4] = {energia.linhaDigitavelBloco1, energia.linhaDigitavelBloco2, energia.linhaDigitavelBloco3,
                            energia.linhaDigitavelBloco4};
  // Joining drops the twelfth digit of each block: four times eleven gives back the 44.
  EXPECT_EQ(CodBarDosBlocos(e), kEnergia);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TestaBlocoLinhaDigitavel(e, i), RecusaBloco::Nenhuma) << i;

  // A block of eleven digits is refused for its size, and an incomplete set yields no code at all.
  std::string curto[4] = {e[0], e[1].substr(0, 11), "", ""};
  EXPECT_EQ(TestaBlocoLinhaDigitavel(curto, 1), RecusaBloco::Tamanho);
  EXPECT_EQ(TestaBlocoLinhaDigitavel(curto, 2), RecusaBloco::Nenhuma) << "an empty block waits";
  EXPECT_EQ(CodBarDosBlocos(curto), "");
  // The indicator that chooses the modulus is the third digit of block 1, so without that block
  // the second cannot be checked.
  std::string semPrimeiro[4] = {"", e[1], "", ""};
  EXPECT_EQ(TestaBlocoLinhaDigitavel(semPrimeiro, 1), RecusaBloco::SemBloco1);
  // The same eleven digits with the other indicator take the other modulus.
  std::string trocado[4] = {e[0], e[1], e[2], e[3]};
  trocado[3][11] = trocado[3][11] == '9' ? '0' : trocado[3][11] + 1;
  EXPECT_EQ(TestaBlocoLinhaDigitavel(trocado, 3), RecusaBloco::Digito);
  const std::string c[4] = {carne.linhaDigitavelBloco1, carne.linhaDigitavelBloco2, carne.linhaDigitavelBloco3,
                            carne.linhaDigitavelBloco4};
  std::string modulo10[4] = {c[0], c[1], c[2], c[3]};
  // Block 2 of kCarne starts 00001234567: modulus 11 gives 9, modulus 10 gives 4. The swapped
  // digit is refused because indicator 8 asks for modulus 11.
  modulo10[1][11] = static_cast<char>('0' + DigitoModulo(c[1].substr(0, 11), 10));
  // Where both moduli happen to give the same digit there would be nothing to refuse, so the check
  // runs only if they differ.
  if (modulo10[1] != c[1]) { EXPECT_EQ(TestaBlocoLinhaDigitavel(modulo10, 1), RecusaBloco::Digito); }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TestaBlocoLinhaDigitavel(c, i), RecusaBloco::Nenhuma) << i;
  std::string letra[4] = {e[0], e[1], e[2], e[3]};
  // The length is still twelve, so a letter in the digit's place counts as a wrong digit, not a
  // wrong size.
  letra[2][11] = 'X';
  EXPECT_EQ(TestaBlocoLinhaDigitavel(letra, 2), RecusaBloco::Digito);
}

// Adds the database the default type and the supplier's account need.
class CodigoBarrasBanco : public TituloPagarFixture {
protected:
  // The account test leaves an inserted modality row unposted. The detail is cancelled before its
  // title, and both before the base class tears down. A test that never opened the list has no
  // data module to touch, hence the checks on lista.
  void TearDown() override {
    if (lista && D().Q_Titulo_Modalidade.Active()) {
      D().Q_Titulo_Modalidade.Cancel();
      D().Q_Titulo_Modalidade.CancelUpdates();
    }
    if (lista) Q().Cancel();
    TituloPagarFixture::TearDown();
  }
};

TEST_F(CodigoBarrasBanco, TheDefaultTypeIsTheBanksMarkedOne) {
  Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
  // Type 4 has the lower id but its mark is 0, so getting 5 shows that the mark decides and not
  // the order. Type 6 leaves the mark out altogether.
  Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
      " VALUES (4, 237, 'Antigo', 0)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
      " VALUES (5, 237, 'Cobrança', 1)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (6, 341, 'Itaú')");
  EXPECT_EQ(TipoCodBarPadrao(237), 5);
  EXPECT_EQ(TipoCodBarPadrao(341), 0) << "a bank whose types are none default";
  EXPECT_EQ(TipoCodBarPadrao(999), 0);
}

// The account goes from the row being edited to the supplier's record. Agency and account are
// text, so leading zeros survive: "0012" stays, and "004567 " loses only its trailing blank.
TEST_F(CodigoBarrasBanco, TheSuppliersAccountTakesTheRowsAsTyped) {
  const int titulo = Titulo({.valor = 1000, .emissao = hoje});
  AbreDetalhe(titulo);
  db::Query& m = D().Q_Titulo_Modalidade;
  // The test never posts this row; the update reads the fields as they stand in the edit.
  m.Insert();
  m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
  m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").SetAsString("0012");
  m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetAsString("3");
  m.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("004567 ");
  m.FieldByName("DIGITO_CONTA_FORNECEDOR").SetAsString("8");
  messages->ExpectDlg("Dados atualizados!", ui::mtWarning, ui::mbOK);
  AtualizaContaFornecedor(m, Q().FieldByName("CODIGO_FORNECEDOR").Value());
  messages->VerifyDone();
  // Joining the five columns with bars checks them in one comparison and would expose a value
  // written to the wrong column.
  EXPECT_EQ(Texto("SELECT CODIGO_BANCO || '|' || CODIGO_AGENCIA || '|' || DIGITO_AGENCIA || '|' ||"
                  " CONTA_CORRENTE_FORNECEDOR || '|' || DIGITO_CONTA_CORRENTE FROM TALVO_MAT.FORNECEDOR"
                  " WHERE CODIGO_FORNECEDOR = 7"),
            "237|0012|3|004567|8");
  EXPECT_EQ(Texto("SELECT CODIGO_AGENCIA FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 8"), "<null>")
      << "the other suppliers untouched";
  // The issue date of the list's title decides whether a bill carries a due date.
  EXPECT_EQ(EmissaoTituloAtual(), hoje);
}

}  // namespace
}  // namespace titulo_pagar_teste
