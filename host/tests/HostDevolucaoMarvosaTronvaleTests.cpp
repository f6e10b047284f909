// talvo-host prints the demo's Marvosa and Tronvale returns through the real
// billingpatch, as the return screen's print calls them: each firm's long
// return over continued pages with its carried totals and page lines, its
// Suframa client's return with the Suframa row; Marvosa's returns marked
// printed with their entry invoices' numbers, the company's sequence raised
// to the last, Tronvale's (in its preview, not printed) left as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostDevolucaoMarvosaTronvale : public HostLinhaComando {
protected:
  HostDevolucaoMarvosaTronvale() : HostLinhaComando("devolucao-marvosa-tronvale", "billingpatch") {}

  void EsperaGravadas(int empresa, int primeira, int segunda, int numero) {
    auto db = db::Connection::OpenFile(db_);
    for (const auto& [devolucao, nota] : {std::pair{primeira, numero - 1}, std::pair{segunda, numero}})
      EXPECT_EQ(db->QueryValue("SELECT NUMERO_NOTA_ENTRADA FROM TALVO_VEN.DEVOLUCAO_CLIENTE"
                               " WHERE ID_DEVOLUCAO_CLIENTE = :d AND SITUACAO = 'I'",
                               {{"d", devolucao}})
                    .AsInteger(),
                nota)
          << devolucao;
    EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e",
                             {{"e", empresa}})
                  .AsInteger(),
              numero);
  }
};

}  // namespace

TEST_F(HostDevolucaoMarvosaTronvale, TheDemoReturnsPrintOnTheMarvosaForm) {
  const fs::path text = dir_ / "marvosa.txt";
  const Outcome r =
      Host("--company 71 --print ex_impressao_nota_devolucao_marvosa 872101 872102 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"72 linhas x 83 colunas, Seis, S10cpp, 4 página(s)", "Folha 01 / 03 - Continua...",
                        "Folha 02 / 03 - Continua...", "Folha 03 / 03", "DE TRANSPORTE", "A TRANSPORTAR",
                        "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "DESCONTO CONCEDIDO.......:  2.00%",
                        "NOTA FISCAL Nro. 872143 EMITIDA EM:", "BASE DO ICMS REDUZIDA EM 20% CONFORME ART. 41 DO ANEXO I DO RICMS/MS",
                        "Cod. Suframa: 200400511", "O PROPRIO", "071001", "071002"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  EXPECT_EQ(saida.find("NOTA FISCAL Nro. 872144"), std::string::npos) << "the fourth returned invoice is not listed";
  EsperaGravadas(71, 872101, 872102, 71002);
}

TEST_F(HostDevolucaoMarvosaTronvale, TheDemoReturnsPrintOnTheTronvaleForm) {
  const fs::path text = dir_ / "tronvale.txt";
  const Outcome r =
      Host("--company 72 --print ex_impressao_nota_devolucao_tronvale 872111 872112 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string saida = ReadAll(text);
  for (const char* m : {"96 linhas x 175 colunas, Oito, S20cpp, 3 página(s)", "01 / 02", "02 / 02", "DE TRANSPORTE",
                        "A TRANSPORTAR", "DESCONTO PROMOCIONAL.....:  1.50%", "NOTA FISCAL Nro. 872151 EMITIDA EM:",
                        "Cod. Suframa: 200400511", "072001", "072002"})
    EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  EXPECT_EQ(saida.find("NOTA FISCAL Nro. 872152"), std::string::npos) << "the seventh returned invoice is not listed";
  // The form opens in its preview: pages written with --saida were not printed, so nothing is written back.
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE IN (872111, 872112)"
                           " AND SITUACAO = 'G' AND NUMERO_NOTA_ENTRADA IS NULL")
                .AsInteger(),
            2);
  EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 72").AsInteger(),
            72000);
}
