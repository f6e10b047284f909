// A slip's bar code cut into the modality row by its type's pieces, the field
// grid over those columns and its edits written back.
#include <gtest/gtest.h>

#include <string>

#include "finance/LayoutCodigoBarras.h"
#include "finance/tests/TituloPagarFixture.h"
#include "foundation/NumeroDigitado.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/slip/CodigoBarras.h"
#include "platform/ui/Events.h"

namespace titulo_pagar_teste {
namespace {

// Sets up type 5 with pieces for both layouts and type 6 with none, and leaves a modality row in
// insert state for the cutting functions to write to.
class LayoutCodigoBarras : public TituloPagarFixture {
protected:
  void SetUp() override {
    TituloPagarFixture::SetUp();
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
        " VALUES (5, 237, 'Cobrança', 1)");
    Sql("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (6, 237, 'Vazio')");
    // The bar code: bank, currency, check digit, factor, amount, and the free
    // field in two pieces; the typed line: bank and amount only.
    struct P { int tipo, ordem; const char* campo; const char* descricao; int posicao, tamanho; };
    // tipo 0 holds the pieces of the bar code and tipo 1 those of the typed line. Positions count
    // from 1: the amount at 10 with length 10 covers characters 10 to 19. The free field's second
    // piece is listed before its first, so joining them correctly depends on ORDEM (6, then 7) and
    // not on the order of insertion.
    const P pecas[] = {
        {0, 1, "CODIGO_BANCO", "Banco", 1, 3},          {0, 2, "MOEDA", "Moeda", 4, 1},
        {0, 3, "DIGITO_CODIGO_BARRA", "Dígito", 5, 1},  {0, 4, "FATOR_VENCIMENTO", "Fator", 6, 4},
        {0, 5, "VALOR_DOCUMENTO", "Valor", 10, 10},     {0, 7, "CAMPO_LIVRE", "Campo Livre", 25, 20},
        {0, 6, "CAMPO_LIVRE", "Campo Livre", 20, 5},    {1, 1, "CODIGO_BANCO", "Banco", 1, 3},
        {1, 2, "VALOR_DOCUMENTO", "Valor", 38, 10},
    };
    int s = 0;
    for (const P& p : pecas)
      Sql("INSERT INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO,"
          " DESCRICAO, POSICAO, TAMANHO) VALUES (:s, 5, :t, :o, :c, :d, :p, :n)",
          {{"s", ++s}, {"t", p.tipo}, {"o", p.ordem}, {"c", p.campo}, {"d", p.descricao}, {"p", p.posicao},
           {"n", p.tamanho}});
    AbreDetalhe(Titulo({.valor = 1000}));
    // The row must be in an edit state before its fields can be set, so the insert comes before
    // the type and before any cut.
    M().Insert();
    CM("ID_TIPO_CODBAR").SetAsInteger(5);
    // 12345 is the amount in cents, which the cut must turn into 123,45. The free field has 25
    // digits, so the code comes to 3 + 1 + 1 + 4 + 10 + 25 = 44.
    codigo = slip::MontaCodigoBarras("237", 9999, 12345, QStringLiteral("1101234567880057123457000")).toStdString();
    // Derived from the same code, so the bank and the amount cut from either layout must agree.
    linha = slip::LinhaDigitavelNumeros(QString::fromStdString(codigo)).toStdString();
  }
  void TearDown() override {
    if (lista) {
      if (M().Active()) {
        // The inserted row is dropped, then the cached changes, then the title's own edit, so
        // nothing half-entered is pending when the base fixture closes down.
        M().Cancel();
        M().CancelUpdates();
      }
      Q().Cancel();
    }
    TituloPagarFixture::TearDown();
  }
  db::Query& M() { return D().Q_Titulo_Modalidade; }
  db::Field& CM(const char* c) { return M().FieldByName(c); }
  // Tells a null column from an empty one, which the grid test needs for MOEDA.
  std::string T(const char* c) { return CM(c).IsNull() ? "<null>" : CM(c).AsString(); }
  // Puts the six columns on one line in the order of the bar code, so a single comparison covers
  // the whole cut.
  std::string Cortado() {
    return T("CODIGO_BANCO") + "|" + T("MOEDA") + "|" + T("DIGITO_CODIGO_BARRA") + "|" + T("FATOR_VENCIMENTO") + "|" +
           T("VALOR_DOCUMENTO") + "|" + T("CAMPO_LIVRE");
  }
  // Marks every column with a value that no cut here produces. "1|X|X|X|7|X" from Cortado then
  // means an untouched row, and a remaining X means that its column was not part of the layout.
  void Antes() {
    for (const char* c : {"MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "CAMPO_LIVRE"}) CM(c).SetAsString("X");
    CM("CODIGO_BANCO").SetAsInteger(1);
    CM("VALOR_DOCUMENTO").SetAsFloat(7);
  }
  std::string codigo, linha;
};

TEST_F(LayoutCodigoBarras, TheBarCodeIsCutByItsTypesPiecesAndTheFreeFieldJoined) {
  Antes();
  SetarCodBarraBoleto(M(), kLayoutCodigoBarra, codigo);
  EXPECT_EQ(Cortado(), "237|9|" + codigo.substr(4, 1) + "|9999|123,45|1101234567880057123457000");
  // 5 characters from position 20 and 20 from position 25 make the 25 of the free field.
  EXPECT_EQ(T("CAMPO_LIVRE").size(), 25u);
  // The typed line is cut by its own pieces; what they leave out stays.
  Antes();
  SetarCodBarraBoleto(M(), kLayoutLinhaDigitavel, linha);
  EXPECT_EQ(Cortado(), "237|X|X|X|123,45|X");
  // A type with no pieces for the layout leaves the row alone.
  CM("ID_TIPO_CODBAR").SetAsInteger(6);
  Antes();
  SetarCodBarraBoleto(M(), kLayoutCodigoBarra, codigo);
  EXPECT_EQ(Cortado(), "1|X|X|X|7|X");
  EXPECT_TRUE(messages->Shown().empty());
}

// The cut is all or nothing: bank, currency, check digit and factor come before the bad amount and
// are good, yet they must not be written either.
TEST_F(LayoutCodigoBarras, ACutThatCannotBeMadeChangesNothing) {
  std::string letra = codigo;
  // Index 14 is position 15, inside the amount's 10 to 19. The length stays at 44, so the length
  // check passes and the number check has to catch the letter.
  letra[14] = 'A';
  const std::pair<std::string, std::string> casos[] = {
      {codigo.substr(0, 43),
       "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
       "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui apenas 43 "
       "posições."},
      {letra, MensagemNumeroInvalido(letra.substr(9, 10), "Valor")},
  };
  for (const auto& [texto, mensagem] : casos) {
    Antes();
    messages->ExpectDlg(mensagem, ui::mtError, ui::mbOK);
    EXPECT_THROW(SetarCodBarraBoleto(M(), kLayoutCodigoBarra, texto), ui::EAbort);
    messages->VerifyDone();
    EXPECT_EQ(Cortado(), "1|X|X|X|7|X") << texto;
  }
  // A configured column the row does not have.
  Sql("UPDATE TALVO_FIN.CONFIG_BOLETO SET NOME_CAMPO = 'VALOR_DOCUMENTOS' WHERE NOME_CAMPO = 'VALOR_DOCUMENTO'");
  Antes();
  messages->ExpectDlg("O campo \"VALOR_DOCUMENTOS\" do tipo de código de barras não existe na modalidade!",
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(SetarCodBarraBoleto(M(), kLayoutCodigoBarra, codigo), ui::EAbort);
  EXPECT_EQ(Cortado(), "1|X|X|X|7|X");
}

TEST_F(LayoutCodigoBarras, TheGridShowsTheColumnsAndWritesTheirEditsBack) {
  // As the dialog keeps it: edits stay in memory.
  db::UpdateSQL semEscrita;
  db::Query grade(&DataModule_Library->Database1);
  // Cached updates together with an update object that has no statements keep the posted edits in
  // the query, so nothing is written to the database.
  grade.SetCachedUpdates(true);
  grade.SetUpdateObject(&semEscrita);
  SetarCodBarraBoleto(M(), kLayoutCodigoBarra, codigo);
  // A null column shows as a single blank in the grid, hence "Moeda= (MOEDA)" in the expected
  // text.
  CM("MOEDA").Clear();
  MontaGradeBoleto(grade, M(), kLayoutCodigoBarra);
  ASSERT_TRUE(grade.Active());
  std::string linhas;
  for (grade.First(); !grade.Eof(); grade.Next())
    linhas += grade.FieldByName("DESCRICAO_CAMPO").AsString() + "=" + grade.FieldByName("VALOR_CAMPO").AsString() +
              "(" + grade.FieldByName("NOME_CAMPO").AsString() + ") ";
  // Six rows for seven configured pieces: the free field appears once, with its joined value.
  EXPECT_EQ(linhas,
            "Banco=237(CODIGO_BANCO) Moeda= (MOEDA) Dígito=" + codigo.substr(4, 1) +
                "(DIGITO_CODIGO_BARRA) Fator=9999(FATOR_VENCIMENTO) Valor=123,45(VALOR_DOCUMENTO)"
                " Campo Livre=1101234567880057123457000(CAMPO_LIVRE) ");
  // The current row alone, then all of them.
  grade.First();
  // From the first row, one step leads to Moeda; the three steps after its edit lead on to Valor,
  // the fifth row.
  grade.Next();
  grade.Edit();
  grade.FieldByName("VALOR_CAMPO").SetAsString("9");
  grade.Post();
  grade.Next();
  grade.Next();
  grade.Next();
  grade.Edit();
  // Typed with a point, and it must arrive in the row as 99,5.
  grade.FieldByName("VALOR_CAMPO").SetAsString("99.5");
  grade.Post();
  // With false, the current row, Valor, is written back alone, so MOEDA stays null although its
  // edit has been posted. With true the remaining rows follow.
  SetaValorCampoBoleto(M(), grade, false);
  EXPECT_EQ(T("VALOR_DOCUMENTO"), "99,5");
  EXPECT_EQ(T("MOEDA"), "<null>");
  SetaValorCampoBoleto(M(), grade, true);
  EXPECT_EQ(T("MOEDA"), "9");
  // A row with no type, or a type without pieces: no grid.
  CM("ID_TIPO_CODBAR").SetAsInteger(6);
  // The grid is still open from above, so this call has to close it and not just skip opening it.
  MontaGradeBoleto(grade, M(), kLayoutCodigoBarra);
  EXPECT_FALSE(grade.Active());
}

}  // namespace
}  // namespace titulo_pagar_teste
