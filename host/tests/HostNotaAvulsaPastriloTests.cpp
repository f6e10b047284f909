// talvo-host prints the demo's stand-alone invoices of the Pastrilo family
// and of the Ostreva form through the real billingpatch, as the stand-alone
// invoice screen's print calls them: the plants' invoices go from the
// Pastrilo export to their own forms, the numbers drawn at print time are
// stored and the invoices marked printed; Ostreva's previews.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostPastrilo : public HostLinhaComando {
protected:
  HostPastrilo() : HostLinhaComando("pastrilo", "billingpatch") {}
};

}  // namespace

TEST_F(HostPastrilo, TheDemoInvoicesPrintOnThePastriloFamilyAndOstrevaForms) {
  const struct {
    const char* args;
    std::vector<std::string> marcas;
  } casos[] = {
      // Two pages under the number drawn from company 11's sequence; the
      // herbicide's lot under its line and the packaging declaration.
      {"--company 11 --print ex_impressao_nota_avulsa_pastrilo 870151",
       {"66 linhas x 166 colunas, Seis, S12cpp, 2 página(s)", "A TRANSPORTAR....", "DE TRANSPORTE .....",
        "011401", "11401-1", "Lote 2026-118, validade 03/2028", "Declaramos que o(s) produto(s)"}},
      // Company 3 goes to the Vorsina form, company 7 to the Grumeda form.
      {"--company 3 --print ex_impressao_nota_avulsa_pastrilo 870152",
       {"RETENCAO CONFORME LEI 10833/2003", "PIS/COFINS  9,25%", "Carregamento e paletização da carga"}},
      {"--company 7 --print ex_impressao_nota_avulsa_pastrilo 870153", {"66 linhas x 166 colunas", "Contrafile bovino"}},
      // The freight service on Ostreva's page of 72 x 170.
      {"--company 60 --print ex_impressao_nota_avulsa_ostreva 870154",
       {"72 linhas x 170 colunas", "060301", "BASE DE CALCULO    R$              120,00",
        "ICMS A SER RETIDO  R$               14,40", "Pedido No. -"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path text = dir_ / "avulsa.txt";
    fs::remove(text);
    const Outcome r = Host(std::string(c.args) + " --saida '" + text.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string saida = ReadAll(text);
    for (const std::string& m : c.marcas) EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  }
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 870151 AND"
                           " 870153 AND SITUACAO = 'I'")
                .AsInteger(),
            3);
  // Ostreva's form goes to the preview: a job only previewed writes nothing.
  EXPECT_EQ(db->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870154").AsString(),
            "G");
  EXPECT_EQ(db->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870151").AsInteger(),
            11401);
  EXPECT_EQ(db->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 7")
                .AsInteger(),
            db->QueryValue("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870153").AsInteger())
      << "Grumeda's invoice took company 7's next number";
}
