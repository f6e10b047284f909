// The bar codes a payable title is paid by: slip lines back to their bar
// code, collection bar codes of utility and tax bills read into blocks, due
// date and value, the entry mode of the utility sub-pages, the bank's default
// bar-code type and the supplier's account update.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "finance/CodigoBarrasPagamento.h"
#include "finance/tests/TituloPagarFixture.h"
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

class CodigoBarras : public ui::testing::ScreenTest {};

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
    DecodificaCodBarFEBRABAN(*c.codigo, db::EncodeDate(2026, 12, 1), r);
    EXPECT_EQ(r.codigoBarra, *c.codigo);
    EXPECT_EQ(r.LinhaDigitavel(), c.blocos) << *c.codigo;
    EXPECT_EQ(r.linhaDigitavelBloco2.size(), 12u);
    EXPECT_EQ(r.DataVencimento, c.vencimento) << *c.codigo;
    EXPECT_EQ(r.ValorCentavos, c.centavos) << *c.codigo;
    EXPECT_EQ(CodBarTemVencimento(*c.codigo, db::EncodeDate(2026, 12, 1)), c.vencimento > 0) << *c.codigo;
  }
  EXPECT_DOUBLE_EQ(TCodBarFEBRABAN{.ValorCentavos = 12345}.Valor(), 123.45);
  EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(CodigoBarras, ADateBeforeTheTitlesIssueIsDropped) {
  TCodBarFEBRABAN r;
  DecodificaCodBarFEBRABAN(kEnergia, db::EncodeDate(2027, 1, 16), r);
  EXPECT_EQ(r.DataVencimento, 0);
  EXPECT_EQ(r.ValorCentavos, 12345) << "the rest is read all the same";
  DecodificaCodBarFEBRABAN(kEnergia, db::EncodeDate(2027, 1, 15), r);
  EXPECT_EQ(r.DataVencimento, db::EncodeDate(2027, 1, 15)) << "issued on the due day";
  EXPECT_FALSE(CodBarTemVencimento(kEnergia, db::EncodeDate(2027, 1, 16)));
  EXPECT_FALSE(CodBarTemVencimento(kEnergia.substr(0, 43), 0)) << "43 characters carry no date";
}

TEST_F(CodigoBarras, AWrongLengthOrCheckDigitIsRefusedWithItsMessage) {
  const std::string contagem = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
  const std::string digito = "Atenção! Dígito Verificador não confere!";
  std::string trocado = kEnergia;
  trocado[3] = '9';
  // Indicator 8 checked by modulus 10 would want a 5 here.
  std::string moduloErrado = kCarne;
  moduloErrado[3] = '5';
  std::string letra = kEnergia;
  letra[30] = 'A';
  const std::pair<std::string, const std::string*> casos[] = {
      {kEnergia.substr(0, 43), &contagem}, {kEnergia + "0", &contagem}, {"", &contagem},
      {trocado, &digito}, {moduloErrado, &digito}, {letra, &digito},
  };
  for (const auto& [codigo, mensagem] : casos) {
    messages->ExpectDlg(*mensagem, ui::mtError, ui::mbOK);
    TCodBarFEBRABAN r{.codigoBarra = "ANTES", .ValorCentavos = 1};
    EXPECT_THROW(DecodificaCodBarFEBRABAN(codigo, 0, r), ui::EAbort) << codigo;
    EXPECT_EQ(r.codigoBarra, "") << codigo;
    EXPECT_EQ(r.ValorCentavos, 0) << codigo;
    messages->VerifyDone();
  }
}

TEST_F(CodigoBarras, ASlipLineGivesTheBarCodeTheSlipWasPrintedFrom) {
  const QString codigo = slip::MontaCodigoBarras("237", 9999, 123456, QStringLiteral("1101234567880057123457000"));
  const std::string linha = slip::LinhaDigitavelNumeros(codigo).toStdString();
  std::string r = "ANTES";
  LinhaDigitavelParaCodBarra(linha, r);
  EXPECT_EQ(QString::fromStdString(r), codigo);
  EXPECT_EQ(r.substr(0, 4), linha.substr(0, 4));
  EXPECT_EQ(r[4], linha[32]);
  EXPECT_EQ(r.substr(5, 14), linha.substr(33, 14));
  LinhaDigitavelParaCodBarra(slip::FormataLinhaDigitavel(QString::fromStdString(linha)).toStdString(), r);
  EXPECT_EQ(QString::fromStdString(r), codigo) << "as printed, with its dots and blanks";
  LinhaDigitavelParaCodBarra(linha.substr(0, 46), r);
  EXPECT_EQ(r, "");
}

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
    ASSERT_TRUE(e) << c.banco;
    EXPECT_EQ(e->codigoSomenteLeitura, c.codigoRO) << c.banco << c.modo;
    EXPECT_EQ(e->blocosSomenteLeitura, c.blocosRO) << c.banco << c.modo;
    EXPECT_EQ(e->vencimentoSomenteLeitura, c.vencimentoRO) << c.banco << c.modo;
    EXPECT_TRUE(e->valorSomenteLeitura);
  }
  EXPECT_FALSE(AjustaEntradaCodBarra(399, "B", kEnergia, 0)) << "HSBC has no such sub-page";
  EXPECT_FALSE(AjustaEntradaCodBarra(1, "L", kEnergia, 0));
}

class CodigoBarrasBanco : public TituloPagarFixture {
protected:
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
  Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
      " VALUES (4, 237, 'Antigo', 0)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
      " VALUES (5, 237, 'Cobrança', 1)");
  Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (6, 341, 'Itaú')");
  EXPECT_EQ(TipoCodBarPadrao(237), 5);
  EXPECT_EQ(TipoCodBarPadrao(341), 0) << "a bank whose types are none default";
  EXPECT_EQ(TipoCodBarPadrao(999), 0);
}

TEST_F(CodigoBarrasBanco, TheSuppliersAccountTakesTheRowsAsTyped) {
  const int titulo = Titulo({.valor = 1000, .emissao = hoje});
  AbreDetalhe(titulo);
  db::Query& m = D().Q_Titulo_Modalidade;
  m.Insert();
  m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
  m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").SetAsString("0012");
  m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetAsString("3");
  m.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("004567 ");
  m.FieldByName("DIGITO_CONTA_FORNECEDOR").SetAsString("8");
  messages->ExpectDlg("Dados atualizados!", ui::mtWarning, ui::mbOK);
  AtualizaContaFornecedor(m, Q().FieldByName("CODIGO_FORNECEDOR").Value());
  messages->VerifyDone();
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
