// The coded fields and the PIX key of the modality pages, on the rows of the
// payable detail's modality query.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "finance/ChavePix.h"
#include "finance/ModalidadeConsultas.h"
#include "finance/tests/TituloPagarFixture.h"
#include "platform/db/Query.h"

namespace titulo_pagar_teste {
namespace {

// Types the keys one by one into the key field, as the key press lets them in.
std::string Digita(const std::string& tipo, const std::string& teclas, std::string texto = "") {
  // Each accepted key is appended before the next is tested, so every test sees the text typed so
  // far; a refused key is simply dropped.
  for (char c : teclas)
    if (TeclaChavePix(tipo, texto, static_cast<char16_t>(c))) texto += c;
  return texto;
}

// Digita appends only the typed character, so the "+55" has to be written into the text by
// TeclaChavePix itself: "6" into an empty phone key gives "+556", then "7" gives "+5567".
TEST(ChavePix, PhoneAndDocumentKeysTakeDigitsAndAPhoneGetsTheCountryCode) {
  EXPECT_EQ(Digita("01", "67"), "+5567") << "two digits into an empty phone key";
  EXPECT_EQ(Digita("01", "6a7-9"), "+55679") << "only digits pass";
  EXPECT_EQ(Digita("03", "529.982.247-25"), "52998224725");
  EXPECT_EQ(Digita("04", "Ab-9"), "Ab-9") << "a random key takes anything";
  std::string t = "+5567";
  // Passing means the key is let through to the control; the text given must not change.
  EXPECT_TRUE(TeclaChavePix("01", t, u'\b')) << "Backspace passes";
  EXPECT_EQ(t, "+5567");
}

TEST(ChavePix, LeavingTheKeyChecksItsKindAndKeepsItAsTyped) {
  // Columns are the key kind, the key as typed, the expected error and the key expected back.
  // Surrounding spaces go but letter case stays, 12 digits are refused where 11 and 14 pass, and
  // an empty or blank key is no error.
  const std::tuple<const char*, const char*, const char*, const char*> casos[] = {
      {"02", "financeiro.frigosul.com.br", "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", ""},
      {"02", " Financeiro@FrigoSul.com.br ", "", "Financeiro@FrigoSul.com.br"},
      {"03", "529982247251", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.", ""},
      {"03", "52998224725", "", "52998224725"},
      {"03", "11222333000181", "", "11222333000181"},
      {"03", "", "", ""},
      {"02", "  ", "", ""},
      {"04", "7d9f0335-8dcc-4054-9bf9-0dbd61d36906", "", "7d9f0335-8dcc-4054-9bf9-0dbd61d36906"},
  };
  for (const auto& [tipo, chave, erro, fica] : casos) {
    // A fresh error text for each case, so that an earlier refusal cannot show up in a later one.
    std::string e;
    const std::string r = SaidaChavePix(tipo, chave, e);
    EXPECT_EQ(e, erro) << tipo << " " << chave;
    // The returned key counts only when there is no error; after a refusal it is not looked at.
    if (e.empty()) { EXPECT_EQ(r, fica) << tipo << " " << chave; }
  }
}

// Leaves the modality query on a new, unposted row of a title worth 1000, so the tests can set
// fields and call the exit functions without storing anything.
class CamposModalidade : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
    // The id (31) and the code (2100) differ on purpose of the checks: a mix-up of the two columns
    // would show.
    Sql("INSERT INTO TALVO_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)"
        " VALUES (31, 2100, 'Empresas em Geral CNPJ')");
    // The order matters: the detail opens on the title just created, and only then can its
    // modality query take a new row.
    titulo = Titulo({.valor = 1000});
    AbreDetalhe(titulo);
    M().Insert();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a failed SetUp, so the queries are touched only if lista
    // was set.
    if (lista) {
      if (M().Active()) {
        // Drops the row being edited first, then the pending updates, before the title's own query
        // is cancelled.
        M().Cancel();
        M().CancelUpdates();
      }
      Q().Cancel();
    }
    TituloPagarFixture::TearDown();
  }
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  // Shows NULL as a visible mark, so that a cleared field is not mistaken for an empty text.
  std::string T(const char* c) { return CM(c).IsNull() ? "<null>" : CM(c).AsString(); }
  int titulo = 0;
};

// BANCO_CREDITO starts each case as "ANTES". Finding it again means the exit left the name alone,
// "<null>" means it was cleared, and anything else is the name looked up.
TEST_F(CamposModalidade, TheFavouredBankExitsByPage) {
  using P = PaginaBancoFavorecido;
  struct Caso {
    P pagina;
    db::Value banco;
    bool passa;
    const char* nome;  // BANCO_CREDITO after the exit ("<null>": empty)
    const char* mensagem;
  };
  const Caso casos[] = {
      {P::Estrita, db::Value(341), true, "Itaú", nullptr},
      {P::Estrita, db::Value(999), false, "<null>", "Banco do Fornecedor não Localizado! Por favor, verifique!"},
      {P::Estrita, db::Value(), true, "ANTES", nullptr},  // an empty field asks nothing
      {P::Simples, db::Value(999), true, "<null>", nullptr},  // an unknown bank has no name
      {P::Simples, db::Value(), true, "<null>", nullptr},
      {P::BancoDoBrasil, db::Value(), true, "ANTES", nullptr},
      {P::Bradesco240, db::Value(999), false, "<null>", "Banco não encontrado. Verifique!"},
      {P::Bradesco240, db::Value(237), true, "Bradesco", nullptr},
      {P::Quieta, db::Value(999), true, "<null>", nullptr},
      {P::QuietaHsbc, db::Value(0), true, "ANTES", nullptr},
  };
  for (const Caso& c : casos) {
    CM("BANCO_CREDITO").SetAsString("ANTES");
    CM("CODIGO_BANCO_FORNECEDOR").SetValue(c.banco);
    // The expected message is registered before the exit that raises it; cases without one must
    // stay silent.
    if (c.mensagem) Espera(c.mensagem);
    EXPECT_EQ(SaidaBancoFavorecido(M(), c.pagina, c.banco.IsNull() ? "" : c.banco.AsString()), c.passa)
        << static_cast<int>(c.pagina) << " " << T("CODIGO_BANCO_FORNECEDOR");
    EXPECT_EQ(T("BANCO_CREDITO"), c.nome) << static_cast<int>(c.pagina) << " " << T("CODIGO_BANCO_FORNECEDOR");
    // Checked inside the loop, so a missing message is pinned to its own case.
    messages->VerifyDone();
  }
  // On the Banco do Brasil page a favoured bank 1 empties the clearing channel; another keeps it.
  for (auto [banco, canal] : {std::pair{1, "<null>"}, std::pair{341, "700"}}) {
    // Set again on each pass, because bank 1 empties it.
    CM("CODIGO_COMPENSACAO").SetAsString("700");
    CM("CODIGO_BANCO_FORNECEDOR").SetAsInteger(banco);
    SaidaBancoFavorecido(M(), P::BancoDoBrasil, std::to_string(banco));
    EXPECT_EQ(T("CODIGO_COMPENSACAO"), canal) << banco;
  }
}

TEST_F(CamposModalidade, TheInssCodeReportsAMissingCodeOnlyWhereTheFieldSaysSo) {
  CM("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(2100);
  SaidaCodigoPagamentoInss(M(), true);
  EXPECT_EQ(T("ID_PARAMETRO_PAGAMENTO_INSS"), "31");
  EXPECT_EQ(T("DESCRICAO_PARAMETRO_PAG_INSS"), "Empresas em Geral CNPJ");
  // A code missing from the table: reported and both cleared (Itaú) ...
  CM("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(1007);
  Espera("Atenção! \rCódigo de Pagamento não localizado!");
  // The row still holds id 31 and its description from the first call, so both NULLs below prove a
  // clearing.
  SaidaCodigoPagamentoInss(M(), true);
  EXPECT_EQ(T("ID_PARAMETRO_PAGAMENTO_INSS"), "<null>");
  EXPECT_EQ(T("DESCRICAO_PARAMETRO_PAG_INSS"), "<null>");
  messages->VerifyDone();
  // ... quiet on HSBC, which keeps the id.
  CM("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(31);
  CM("DESCRICAO_PARAMETRO_PAG_INSS").SetAsString("Empresas em Geral CNPJ");
  SaidaCodigoPagamentoInss(M(), false);
  EXPECT_EQ(T("ID_PARAMETRO_PAGAMENTO_INSS"), "31");
  EXPECT_EQ(T("DESCRICAO_PARAMETRO_PAG_INSS"), "<null>");
  // Code 0 touches nothing.
  CM("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(0);
  // Even with reporting on, code 0 is not looked up: the id stays 31 and the message count stays
  // at the one shown for 1007.
  SaidaCodigoPagamentoInss(M(), true);
  EXPECT_EQ(T("ID_PARAMETRO_PAGAMENTO_INSS"), "31");
  EXPECT_TRUE(messages->Shown().size() == 1);
}

// The flag silences only a code that is not found. A failing query must throw with either value,
// or it would pass for a missing code.
TEST_F(CamposModalidade, AFailingLookUpReachesTheCallerInsteadOfPassingQuietly) {
  Sql("DROP TABLE TALVO_RH.PARAMETRO_PAGAMENTO_INSS");
  CM("CODIGO_PARAMETRO_PAG_INSS").SetAsInteger(2100);
  EXPECT_ANY_THROW(SaidaCodigoPagamentoInss(M(), false));
  EXPECT_ANY_THROW(SaidaCodigoPagamentoInss(M(), true));
}

TEST_F(CamposModalidade, TheConstantListsOfUnibancoAndCitiBank) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(SqlTipoDocUnb());
  q.Open();
  int n = 0;
  std::string tipoAnterior;
  for (; !q.Eof(); q.Next(), ++n) {
    const std::string tipo = q.FieldByName("Tipo documento").AsString();
    // The kinds are compared as text, and equal neighbours are allowed; the empty starting value
    // sorts before any kind.
    EXPECT_LE(tipoAnterior, tipo) << "ordered by the identifier kind";
    tipoAnterior = tipo;
  }
  // Pins the length of the list, so adding or removing a code means changing this number too.
  EXPECT_EQ(n, 76);
  // ASSERT rather than EXPECT, because the field checks that follow read the row found here.
  ASSERT_TRUE(q.Locate("Código", db::Value(2100)));
  // The lookups return the code (column 1) and the identifier kind (column 3) as text.
  EXPECT_EQ(q.Fields(0).AsString(), "2100");
  EXPECT_EQ(q.Fields(1).AsString(), "Empresas em Geral CNPJ");
  EXPECT_EQ(q.Fields(2).AsString(), "3");
  ASSERT_TRUE(q.Locate("Código", db::Value(1007)));
  EXPECT_EQ(q.Fields(1).AsString(), "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP");
  EXPECT_EQ(q.Fields(2).AsString(), "7");

  // Branch codes are text with leading zeros, so they are passed as strings, not numbers.
  EXPECT_EQ(NomeFilialCitiBank(db::Value("016")), "RIBEIRÃO PRETO");
  EXPECT_EQ(NomeFilialCitiBank(db::Value("002")), "") << "a code not in the list";
  EXPECT_EQ(NomeFilialCitiBank(db::Value()), "");
  // Spliced into the SQL, the OR would hold for every row and a branch name would come back;
  // bound, the whole text is one code that matches nothing.
  EXPECT_EQ(NomeFilialCitiBank(db::Value("001' OR '1'='1")), "") << "the code is bound, not spliced";
}

}  // namespace
}  // namespace titulo_pagar_teste
