// talvo-host prints the demo's Abrenta trucks through the real billingpatch,
// as the issued-invoice form's "&Nota Fiscal" calls the layouts: load list
// 8810 of company 7 on the Abrenta form (three jobs, the long invoice over
// three sheets, the client abroad with its contract and exchange rate) and on
// the Abrentix form, and load list 8811 of company 6 on the chemicals form;
// each invoice marked printed with its company's series, its order dated.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostNotaSaidaAbrenta : public HostLinhaComando {
protected:
  HostNotaSaidaAbrenta() : HostLinhaComando("nota-saida-abrenta", "billingpatch") {}

  int Marcadas(const std::string& chaves, const std::string& serie) {
    auto db = db::Connection::OpenFile(db_);
    return static_cast<int>(
        db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_VEN.PEDIDO P"
                       " ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO WHERE N.SEQUENCIAL_NOTA_SAIDA IN (" +
                           chaves + ") AND N.SITUACAO = 'I' AND N.SERIE = :s AND P.DATA_IMPRESSAO_NOTA IS NOT NULL",
                       {{"s", serie}})
            .AsInteger());
  }
};

}  // namespace

TEST_F(HostNotaSaidaAbrenta, TheDemoTruckPrintsOnTheAbrentaFormAndIsMarkedWithTheSeries) {
  const fs::path text = dir_ / "abrenta.txt";
  const Outcome r = Host("--company 7 --print ex_impressao_nota_saida_abrenta 881001 881002 881003 --saida '" +
                         text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"66 linhas x 96 colunas, Seis, S20cpp, 1 página(s)", "66 linhas x 96 colunas, Seis, S20cpp, 3 página(s)",
                        "A TRANSPORTAR....", "DE TRANSPORTE .....", "Folha 01 / 03 - Continua...", "Folha 03 / 03",
                        "EXP-2026/0881", "COTACAO Dólar americano R$5,187", "NCM: 02013000 / 02062990"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  // In stored-number order: 7101, 7102, 7103.
  EXPECT_LT(saida.find("007101"), saida.find("007102"));
  EXPECT_LT(saida.find("007102"), saida.find("007103"));
  EXPECT_EQ(Marcadas("881001, 881002, 881003", "1"), 3);
}

TEST_F(HostNotaSaidaAbrenta, TheAbrentixFormSetsUpEachInvoice) {
  const fs::path text = dir_ / "abrentix.txt";
  const Outcome r =
      Host("--company 7 --print ex_impressao_nota_saida_abrentix 881001 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"66 linhas x 166 colunas, Seis, S20cpp, 1 página(s)", "Total: 2.023,65"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  EXPECT_EQ(Marcadas("881001", "1"), 1);
}

// A site whose company 6 is the firm's chemicals plant, a meat-packing branch.
TEST_F(HostNotaSaidaAbrenta, CompanySixsInvoicePrintsOnTheChemicalsForm) {
  db::Connection::OpenFile(db_)->Execute("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 6");
  const fs::path text = dir_ / "quimica.txt";
  const Outcome r =
      Host("--company 6 --print ex_impressao_nota_saida_abrenta 881010 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << "the head ends quietly after the chemicals form\n" << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"66 linhas x 166 colunas, Seis, S20cpp, 1 página(s)", "Data Vencimento: "})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida << "\n" << r.out;
  EXPECT_EQ(Marcadas("881010", "2"), 1);
}
