// The framing and line rules every document text follows, on tag queries run
// against the database (so the keys are the names the database reports).
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "platform/db/Query.h"

namespace edoc::test {
namespace {

using Linhas = std::vector<std::string>;

// Fixture for the rules that need real column names and values: each case is a SELECT, and the
// expected lines are what the writers make of its result.
class Tx2RulesTests : public BaseEdocTeste {
protected:
  // Open leaves the query on its first row and nothing here moves it, so each statement passed in
  // should return the one row to be written.
  Linhas Campos(const std::string& sql) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(sql);
    q.Open();
    Linhas linhas;
    EscreveCamposTx2(linhas, q);
    return linhas;
  }
};

TEST_F(Tx2RulesTests, FieldLinesFollowTheLineRules) {
  struct Caso {
    const char* nome;
    std::string sql;
    Linhas esperado;
  };
  // Oracle reports unquoted aliases in capitals, hence NITEM_H02 for nItem_H02. It also stores ''
  // as NULL, so only a blank can ask for an element with no text. In the folded case the pieces
  // are trimmed to "linha um", "dois", "" and "tres" and joined by one blank each; the empty piece
  // therefore leaves two blanks before "tres", and the closing CR adds none.
  const std::vector<Caso> casos = {
      {"unquoted alias in capitals, last column never a line",
       "SELECT 'A' nItem_H02, 'B' xProd_I04, 99 id_item FROM DUAL", {"NITEM_H02=A", "XPROD_I04=B"}},
      {"a single blank is an element present and empty", "SELECT ' ' CNPJ_E02, 0 id_nota FROM DUAL", {"CNPJ_E02="}},
      {"null and empty text give no line",
       "SELECT NULL CPF_E03, '' IE_E17, 'X' xNome_E04, 0 id_nota FROM DUAL", {"XNOME_E04=X"}},
      {"multi-line value folded, an empty inner line leaves two blanks",
       "SELECT '  linha um  ' || CHR(13) || CHR(10) || ' dois ' || CHR(10) || CHR(10) || 'tres' || CHR(13) "
       "infCpl_Z03, 0 id_nota FROM DUAL",
       {"INFCPL_Z03=linha um dois  tres"}},
      {"outer blanks trimmed, equals signs and decimals kept",
       "SELECT '  a=b  ' xObs, TO_CHAR(1234.5, 'FM999999999999990.00') vNF_W16, 0 id_nota FROM DUAL",
       {"XOBS=a=b", "VNF_W16=1234.50"}},
      {"a whole number as its digits, tabs at the ends trimmed as blanks",
       "SELECT 42 nItem_H02, CHR(9) || 'x y' || CHR(9) xTab, 0 id_nota FROM DUAL", {"NITEM_H02=42", "XTAB=x y"}},
      {"a lone key column gives nothing", "SELECT 5 id_nota FROM DUAL", {}},
  };
  for (const auto& c : casos) EXPECT_EQ(Campos(c.sql), c.esperado) << c.nome;
}

TEST_F(Tx2RulesTests, PartsAreWrittenOncePerRowAndFirstRowGroupsOnlyOnce) {
  // ORDER BY 2 sorts on the key, because UNION ALL by itself promises no row order. The third row
  // has a null reference, so its part is still opened and saved, with no line between.
  const std::string tres =
      "SELECT 'K1' refNFe_BA02, 1 id_nota FROM DUAL UNION ALL SELECT 'K2' refNFe_BA02, 2 id_nota FROM DUAL "
      "UNION ALL SELECT NULL refNFe_BA02, 3 id_nota FROM DUAL ORDER BY 2";
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(tres);
  Linhas linhas;
  {
    q.Open();
    // The inner block ends this guard's life before the check on Active below; the query itself
    // lives on and is opened again.
    FechaConsultaTx2 fecha(q);
    EscrevePartesTx2(linhas, q, "Nref");
  }
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(linhas, (Linhas{"INCLUIRPARTE=Nref", "REFNFE_BA02=K1", "SALVARPARTE=Nref", "INCLUIRPARTE=Nref",
                            "REFNFE_BA02=K2", "SALVARPARTE=Nref", "INCLUIRPARTE=Nref", "SALVARPARTE=Nref"}));

  linhas.clear();
  // Opening again returns to row K1 after the parts loop has used up the rows. The writer then
  // gives that row's fields without any part framing.
  q.Open();
  EscrevePrimeiraLinhaTx2(linhas, q);
  EXPECT_EQ(linhas, (Linhas{"REFNFE_BA02=K1"}));
  q.Close();

  // No row: no part and no lines.
  q.SQL().SetText("SELECT 'K' refNFe_BA02, 1 id_nota FROM DUAL WHERE 1 = 0");
  q.Open();
  // K1 is still in the list from the step before and would hide whether the empty result wrote
  // something.
  linhas.clear();
  EscrevePartesTx2(linhas, q, "Nref");
  EscrevePrimeiraLinhaTx2(linhas, q);
  EXPECT_TRUE(linhas.empty());
}

TEST_F(Tx2RulesTests, WriterClosesItsQueryWhenAStepFails) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT 1 a, 0 id FROM DUAL");
  q.Open();
  // The guard is destroyed while the exception unwinds, before the macro catches it. The query is
  // declared outside so that its state can still be read afterwards.
  EXPECT_THROW(
      {
        FechaConsultaTx2 fecha(q);
        throw std::runtime_error("falhou");
      },
      std::runtime_error);
  EXPECT_FALSE(q.Active());
}

TEST(Tx2Text, JoinedByCrLfAndReadBackWithoutLetterCase) {
  // The value is split at the first equals sign, so xObs=a=b reads back as a=b. INCLUIR has no
  // equals sign and so is not found as a name.
  const Linhas linhas = {"INCLUIR", "INDINTERMED_B25C=0", "xObs=a=b", "SALVAR"};
  EXPECT_EQ(TextoTx2(linhas), "INCLUIR\r\nINDINTERMED_B25C=0\r\nxObs=a=b\r\nSALVAR");
  EXPECT_EQ(TextoTx2({}), "");
  std::string valor;
  ASSERT_TRUE(ValorTx2(linhas, "indIntermed_B25c", valor));
  EXPECT_EQ(valor, "0");
  ASSERT_TRUE(ValorTx2(linhas, "XOBS", valor));
  EXPECT_EQ(valor, "a=b");
  EXPECT_FALSE(ValorTx2(linhas, "INCLUIR", valor));
}

TEST(Tx2Email, LinesByWhichAddressesThereAre) {
  const std::string assunto = "Assunto=NOTA FISCAL ELETRÔNICA : 4521";
  const std::string texto = "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ";
  struct Caso {
    const char* nome;
    std::string dest, transp;
    Linhas esperado;
  };
  // Text made only of blanks counts as no address, as the third and fourth cases show. With only a
  // carrier, its address moves to the recipient line and no EmailCCo line is written.
  const std::vector<Caso> casos = {
      {"both", "a@x.com,b@x.com", "t@y.com",
       {"EmailDestinatario=a@x.com,b@x.com", "EmailCCo=t@y.com", assunto, texto, "AnexaPDF=1"}},
      {"recipient only", "a@x.com", "", {"EmailDestinatario=a@x.com", assunto, texto, "AnexaPDF=1"}},
      {"carrier only goes to the recipient line", "  ", "t@y.com",
       {"EmailDestinatario=t@y.com", assunto, texto, "AnexaPDF=1"}},
      {"none: not even the subject", "", " ", {}},
  };
  for (const auto& c : casos) {
    // The list starts with a line already in it, which shows that the writer appends and leaves
    // earlier lines alone, also when there is no address.
    Linhas linhas{"INCLUIR"};
    MontaEmailTx2NFe(linhas, c.dest, c.transp, "4521");
    Linhas esperado{"INCLUIR"};
    esperado.insert(esperado.end(), c.esperado.begin(), c.esperado.end());
    EXPECT_EQ(linhas, esperado) << c.nome;
  }

  // The service note differs in three ways: commas between recipients become semicolons, the
  // subject has no accents and there is no AnexaPDF line.
  Linhas nfse;
  MontaEmailTx2NFSe(nfse, "a@x.com,b@x.com", "t@y.com", "77");
  EXPECT_EQ(nfse, (Linhas{"EmailDestinatario=a@x.com;b@x.com", "EmailCCo=t@y.com",
                          "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 77",
                          "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "}));
}

}  // namespace
}  // namespace edoc::test
