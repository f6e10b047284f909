// talvo-host prints the demo's Marvosa and Tronvale goods-and-services
// stand-alone invoices through the loaded billingpatch, as a clerk prints
// them from the stand-alone screen: each form in its preview, over the pages
// its lines take, and nothing written back from a preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

// Runs the host once per company with several invoice keys in one call, then searches the saved
// text for marks that must appear somewhere in it. The database is opened only after both runs, so
// its checks cover the state that all five invoices are left in. The fixture supplies the working
// folder, the database path and the host call that the test relies on.
class HostNotaAvulsaMarvosaTronvale : public HostLinhaComando {
protected:
  HostNotaAvulsaMarvosaTronvale() : HostLinhaComando("avulsa-marvosa-tronvale", "billingpatch") {}
};

TEST_F(HostNotaAvulsaMarvosaTronvale, TheDemoInvoicesPreviewOnTheirFormsAndStayUnprinted) {
  const struct {
    const char* args;
    // Marks are matched as plain substrings, in no particular order, so spacing and decimal commas
    // inside them count.
    std::vector<std::string> marcas;
  } casos[] = {
      {"--company 71 --print ex_impressao_nota_avulsa_marvosa 871001 871002 871003",
       {"72 linhas x 83 colunas, Seis, S10cpp, 4 página(s)", "071001", "071002", "071003",
        "Imposto de Renda Retido na Fonte 32,40", "Base Calc.Reduzida12%.R$    10.269,16",
        "BASE DO ICMS REDUZIDA EM 20%", "Valor do ICMS descontado R$ 1.161,80", "Empenho 2026NE000318",
        "A TRANSPORTAR....    9.135,00", "DE TRANSPORTE ..... 9.135,00", "66.777.888/0001-81"}},
      {"--company 72 --print ex_impressao_nota_avulsa_tronvale 871004 871005",
       {"96 linhas x 175 colunas, Oito, S20cpp, 3 página(s)", "072001", "072002", "Santa Rita",
        "Conferir a temperatura na descarga.", "ICMS DIFERIDO CONFORME ART. 8 DO ANEXO III DO RICMS/MS",
        "Mercadoria transportada sob refrigeração entre 0 e 4 graus;", "A TRANSPORTAR....    6.950,00",
        "DE TRANSPORTE ..... 6.950,00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path texto = dir_ / "paginas.txt";
    // Both cases share one file name; without the removal, a run that wrote nothing could be
    // judged on the previous company's pages.
    fs::remove(texto);
    const Outcome r = Host(std::string(c.args) + " --saida '" + texto.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string paginas = ReadAll(texto);
    for (const std::string& m : c.marcas) EXPECT_NE(paginas.find(m), std::string::npos) << m << "\n" << paginas;
  }
  // Only previewed: no invoice marked printed, no title renamed, the sequences untouched.
  auto db = db::Connection::OpenFile(db_);
  // BETWEEN includes both ends: three keys of company 71 plus two of company 72 give 5, and one
  // changed status makes it 4.
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 871001 AND 871005"
                           " AND SITUACAO = 'G'")
                .AsInteger(),
            5);
  // A renamed title drops out of the AV prefix, so the count would fall below 8.
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 871001 AND"
                           " 871005 AND NUMERO_TITULO LIKE 'AV%'")
                .AsInteger(),
            8);
  // The pages show 071001 to 071003, yet company 71's stored sequence must still read 71000.
  for (const auto& [empresa, sequencia] : {std::pair{71, 71000}, std::pair{72, 72000}})
    EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e",
                             {{"e", empresa}})
                  .AsInteger(),
              sequencia)
        << empresa;
}

}  // namespace
