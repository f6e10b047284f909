// talvo-host --print without a screen, on the demo database: a recording
// layout (the stand-in plug-in "impressoesdeteste") gets the issued-invoice
// form as the ERP hands it and prints what it found, which lands in the file
// named on the command line; a request that cannot run ends with its code and
// message before anything is written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "host/Impressao.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Da-Impressao-77e1";
constexpr const char* kRolePassword = "ROLE9P2WQ5";

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().filename().string()] = ReadAll(e.path());
  return files;
}

struct Invoice {
  std::string key, number, situation, client;
};

class HostPrint : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-host-print-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "dados");
    db_ = (dir_ / "dados" / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword, {}, {}});
    // The demo's billed load list of company 1: an invoice per situation.
    auto c = db::Connection::OpenFile(db_);
    db::Statement st = c->Prepare(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.SITUACAO, CL.RAZAO_SOCIAL FROM TALVO_MAT.NOTA_SAIDA N"
        "  JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
        " WHERE N.CODIGO_EMPRESA = 1 AND N.SEQUENCIAL_ROMANEIO > 0 ORDER BY N.SEQUENCIAL_NOTA_SAIDA");
    while (st.Step()) {
      Invoice i{st.Column(0).AsString(), st.Column(1).AsString(), st.Column(2).AsString(), st.Column(3).AsString()};
      if (!bySituation_.count(i.situation)) bySituation_[i.situation] = i;
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Outcome {
    int exitCode = -1;
    std::string out;
  };
  // The host without a screen on the demo, with the plug-ins asked for.
  Outcome Host(const std::string& plugins, const std::string& args) {
    const std::string pluginDir = plugins == "impressoesdeteste" ? TALVO_TEST_PLUGIN_DIR : TALVO_BIN_DIR;
    const std::string cmd = "cd '" + dir_.string() + "' && env TALVO_ROLE_PASSWORD='" + kRolePassword +
                            "' TALVO_PASSWORD='" + kPassword + "' '" + TALVO_BIN_DIR + "/talvo-host' --headless --db '" +
                            db_ + "' --plugin-dir '" + pluginDir + "' --plugins " + plugins + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  fs::path dir_;
  std::string db_;
  std::map<std::string, Invoice> bySituation_;
};

}  // namespace

// Every kind of print has the caption "Imprimir" groups its layouts under.
TEST(HostPrintKinds, EveryKindHasACaption) {
  for (int k = 0; k <= static_cast<int>(TipoImpressao::NotaEntrada); ++k)
    EXPECT_FALSE(host::KindCaption(static_cast<TipoImpressao>(k)).empty()) << k;
}

TEST_F(HostPrint, TheLayoutGetsTheFormOnTheInvoicesAskedForAndItsPagesGoToTheFile) {
  ASSERT_TRUE(bySituation_.count("G") && bySituation_.count("I") && bySituation_.count("C"))
      << "the demo has an invoice per situation";
  const Invoice& g = bySituation_["G"];
  const Invoice& i = bySituation_["I"];
  const Invoice& cancelled = bySituation_["C"];
  const fs::path text = dir_ / "notas.txt";
  const Outcome r = Host("impressoesdeteste", "--print ex_impressao_nota_saida_vessaro " + g.key + " " + i.key + " " +
                                                  cancelled.key + " --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string pages = ReadAll(text);
  // The form stands on the first invoice asked for, its parameters open, and
  // the selection holds the invoices asked for but the cancelled one.
  for (const std::string& s : {std::string("NOTAS DE TESTE"), "ATUAL " + g.key, std::string("PARAMETROS ABERTOS"),
                               "NOTA " + g.number + " " + g.client, "NOTA " + i.number + " " + i.client})
    EXPECT_NE(pages.find(s), std::string::npos) << s << "\n" << pages;
  EXPECT_EQ(pages.find("NOTA " + cancelled.number + " "), std::string::npos) << pages;

  // The same as PDF; and the duplicates and the bank slips get the objects of their kinds.
  const fs::path pdf = dir_ / "notas.pdf";
  ASSERT_EQ(Host("impressoesdeteste", "--print ex_impressao_nota_saida_vessaro " + g.key + " --saida '" +
                                          pdf.string() + "'")
                .exitCode,
            0);
  EXPECT_EQ(ReadAll(pdf).rfind("%PDF", 0), 0u);
  const Outcome duplicates = Host("impressoesdeteste", "--print ex_impressao_duplicata_ostreva " + i.key);
  EXPECT_EQ(duplicates.exitCode, 0) << duplicates.out;
  EXPECT_NE(duplicates.out.find("DUPLICATAS DE TESTE"), std::string::npos) << duplicates.out;
  const Outcome slips = Host("impressoesdeteste", "--print ex_imprime_boletos_nota_saida_bradesco " + i.key);
  EXPECT_EQ(slips.exitCode, 0) << slips.out;
  EXPECT_NE(slips.out.find("BOLETOS DE TESTE"), std::string::npos) << slips.out;
}

TEST_F(HostPrint, ARequestThatCannotRunEndsWithItsCodeAndMessageAndWritesNothing) {
  const std::string key = bySituation_["G"].key;
  const struct {
    const char* what;
    std::string args;
    int code;
    std::string message;
  } cases[] = {
      {"unknown export", "--print ex_impressao_nota_saida_inexistente " + key, 6,
       "talvo-host: Nenhuma biblioteca carregada (impressoesdeteste) exporta ex_impressao_nota_saida_inexistente."},
      {"a form export", "--print executa_faturamento " + key, 2,
       "talvo-host: executa_faturamento não é uma exportação de impressão: --print chama as exportações que imprimem "
       "documentos."},
      {"no invoice", "--print ex_impressao_nota_saida_vessaro", 2,
       "talvo-host: --print ex_impressao_nota_saida_vessaro precisa das chaves das notas fiscais "
       "(SEQUENCIAL_NOTA_SAIDA) a imprimir."},
      {"a key that is no number", "--print ex_impressao_nota_saida_vessaro 12a", 2,
       "talvo-host: chave de nota fiscal inválida: 12a."},
      {"missing invoice", "--print ex_impressao_nota_saida_vessaro " + key + " 999999", 7,
       "talvo-host: A nota fiscal 999999 não existe na empresa 1."},
      {"a layout that raises", "--print ex_impressao_nota_saida_kalumbo " + key, 6,
       "talvo-host: impressoesdeteste: ex_impressao_nota_saida_kalumbo: A impressão ImprimeNotaSaidaKalumbo ainda "
       "não está disponível nesta versão do sistema."},
  };
  for (const auto& c : cases) {
    const auto before = Snapshot(dir_ / "dados");
    const fs::path out = dir_ / "saida.txt";
    const Outcome r = Host("impressoesdeteste", c.args + " --saida '" + out.string() + "'");
    EXPECT_EQ(r.exitCode, c.code) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message + "\n"), std::string::npos) << c.what << ": expected\n" << c.message << "\ngot\n"
                                                               << r.out;
    EXPECT_FALSE(fs::exists(out)) << c.what;
    // Refused before the libraries got the session: not a byte of the database changed.
    if (c.code != 6 || std::string(c.what) == "unknown export") {
      EXPECT_EQ(Snapshot(dir_ / "dados"), before) << c.what;
    }
  }
}

TEST_F(HostPrint, BillingpatchsCertificatesPrintAnInvoiceAndRefuseAKeyOfNoInvoice) {
  // billingpatch's certificates print an invoice on the certificate and guide dialog: the demo's
  // invoice 4312 (key 874312) on the Tarumbo form, with its brand; a key that is no invoice of the
  // session's company is refused by name.
  const fs::path text = dir_ / "tarumbo.txt";
  const Outcome r =
      Host("billingpatch", "--print ex_impressao_certificado_sanitario_tarumbo 874312 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(ReadAll(text).find("BOI DO PANTANAL"), std::string::npos) << ReadAll(text);
  const Outcome pedido = Host("billingpatch", "--print ex_impressao_certificado_sanitario_tarumbo 999999");
  EXPECT_EQ(pedido.exitCode, 7) << pedido.out;
  EXPECT_NE(pedido.out.find("A nota fiscal 999999 não existe na empresa 1."), std::string::npos) << pedido.out;
}

// The Kalumbo family of billingpatch on the demo's stand-alone invoices 4340 to 4346, each on the
// certificate and guide dialog's job with its form's page; where both libraries export a name,
// the library that answers it decides: billingpatch's takes an invoice, orderpatch's orders.
TEST_F(HostPrint, TheKalumboFamilyPrintsTheDemoInvoicesOnTheCertificateDialog) {
  const struct {
    const char* exportacao;
    const char* chaves;
    std::vector<std::string> marcas;
  } casos[] = {
      {"ex_impressao_certificado_sanitario_kalumbo", "874340",
       {"44 linhas x 142 colunas, Seis, S17cpp, 2 página(s)", "CONTINUA...", "Patinho bovino congelado",
        "Acougue Boi Gordo Ltda", "CUIABA - MT", std::string(73, '*')}},
      {"ex_impressao_certificado_sanitario_kalumbonorte", "874341", {"GUALTERO DISTRIBUIDORA LTDA", "4341"}},
      {"ex_impressao_certificado_sanitario_dranvik", "874342 874343",
       {"4342", "4343", std::string(126, '*')}},
      {"ex_impressao_certificado_sanitario_abrenta", "874344", {"BOI FORTE", "CONTINUA...", "Temp.: 4 GRAUS"}},
      {"ex_impressao_certificado_sanitario_marvosa", "874345", {"44 linhas x 94 colunas, Seis, S10cpp", "MARVOSA - SIF"}},
      {"ex_impressao_guia_transito_kalumbo", "874346",
       {"44 linhas x 136 colunas, Seis, S17cpp, 2 página(s)", "CARIMBO OFICIAL", "4346"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    const fs::path saida = dir_ / (std::string(c.exportacao) + ".txt");
    const Outcome r = Host("billingpatch,orderpatch", std::string("--print ") + c.exportacao + " " + c.chaves +
                                                          " --saida '" + saida.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string texto = ReadAll(saida);
    EXPECT_NE(texto.find("trabalho \"Certificado / Guia\""), std::string::npos) << texto;
    for (const std::string& m : c.marcas) EXPECT_NE(texto.find(m), std::string::npos) << m << "\n" << texto;
    EXPECT_EQ(texto.find("não está disponível"), std::string::npos) << texto;
  }
  // Dranvik: a certificate of each invoice.
  const std::string dranvik = ReadAll(dir_ / "ex_impressao_certificado_sanitario_dranvik.txt");
  const size_t primeiro = dranvik.find("trabalho \"Certificado / Guia\"");
  EXPECT_NE(dranvik.find("trabalho \"Certificado / Guia\"", primeiro + 1), std::string::npos) << dranvik;
  // billingpatch answers first: an order is no invoice; loaded first, orderpatch prints the order.
  const Outcome pedido = Host("billingpatch,orderpatch", "--print ex_impressao_certificado_sanitario_kalumbo 2350");
  EXPECT_EQ(pedido.exitCode, 7) << pedido.out;
  EXPECT_NE(pedido.out.find("A nota fiscal 2350 não existe na empresa 1."), std::string::npos) << pedido.out;
  const fs::path ordem = dir_ / "pedido.txt";
  const Outcome r = Host("orderpatch,billingpatch",
                         "--print ex_impressao_certificado_sanitario_kalumbo 2350 --saida '" + ordem.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(ReadAll(ordem).find("36 linhas x 136 colunas"), std::string::npos) << ReadAll(ordem);
}

TEST_F(HostPrint, TheDemoLoadListPrintsThroughTheConfiguredVessaroLayout) {
  auto c = db::Connection::OpenFile(db_);
  const std::string layout = c->QueryValue("SELECT TRIM(IMPRIME_NOTA_SAIDA) FROM TALVO.CONFIG_TALVO").AsString();
  const std::string key =
      c->QueryValue("SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 61"
                    " AND SITUACAO = 'G'")
          .AsString();
  c.reset();
  if (layout != "ex_impressao_nota_saida_vessaro" || key.empty()) GTEST_SKIP() << "the demo prints another layout";
  const fs::path text = dir_ / "vessaro.txt";
  const Outcome r = Host("billingpatch", "--print " + layout + " " + key + " --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(ReadAll(text).find("NUMERO DO LACRE..........: 000561"), std::string::npos) << ReadAll(text);
}

TEST_F(HostPrint, TheKalumboAndBralmiraFormsPrintTheDemoInvoicesThroughTheRealLibrary) {
  // Numbered forms in the demo: headless, each invoice keeps the number it has.
  struct Caso {
    const char* args;
    std::vector<std::string> marcas;
  } casos[] = {
      {"--print ex_impressao_nota_saida_kalumbo 2701", {"004250", "GADO ABATIDO NO FRIGOIFICO KALUMBO LTDA"}},
      {"--print ex_impressao_nota_saida_kalumbonorte 2701", {"004250", "GADO ABATIDO NO FRIGORIFICO KALUMBO LTDA"}},
      {"--company 4 --print ex_impressao_nota_saida_bralmira 2702", {"001831", "A TRANSPORTAR....", "DE TRANSPORTE"}},
      {"--company 4 --print ex_ImpressaoNotaSaidaBralmiraNovo 2702", {"001831", "33.444.555/0002-62"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path text = dir_ / "nota.txt";
    fs::remove(text);
    const Outcome r = Host("billingpatch", std::string(c.args) + " --saida '" + text.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string pages = ReadAll(text);
    for (const std::string& m : c.marcas) EXPECT_NE(pages.find(m), std::string::npos) << m << "\n" << pages;
  }
}

TEST_F(HostPrint, TheDemoServiceInvoicesOfTheFenzolasPlantPrintThroughTheRealLibrary) {
  auto c = db::Connection::OpenFile(db_);
  const auto situations = [&c] {
    return c->QueryValue("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (2681, 2682)"
                         " AND SITUACAO = 'A'")
        .AsInteger();
  };
  ASSERT_EQ(situations(), 0) << "the demo's service invoices are still in typing";
  const fs::path text = dir_ / "servico.txt";
  const Outcome r = Host("billingpatch", "--company 16 --print ex_impressao_nota_saida_avulsa_servico_Fenzolas 2682 "
                                         "2681 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string pages = ReadAll(text);
  // The host's screen stands on both, by stored number: 301 with its long service text, then 302.
  const auto first = pages.find("Abate, esfola");
  EXPECT_NE(first, std::string::npos) << pages;
  EXPECT_NE(pages.find("Armazenagem em camara frigorifica", first), std::string::npos) << pages;
  EXPECT_EQ(situations(), 2) << "every printed invoice's electronic document is authorised";
}

TEST_F(HostPrint, TheOstreliaFormPrintsTheDemoInvoicesWithoutAskingHeadless) {
  const fs::path text = dir_ / "ostrelia.txt";
  const Outcome r =
      Host("billingpatch", "--print ex_impressao_nota_saida_ostrelia 2671 2672 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string pages = ReadAll(text);
  EXPECT_NE(pages.find("Folha 01 / 02 - Continua..."), std::string::npos) << pages;
  EXPECT_NE(pages.find("EXP-2026/0147"), std::string::npos) << pages;
  auto c = db::Connection::OpenFile(db_);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (2671, 2672)"
                          " AND SITUACAO = 'I'")
                .AsInteger(),
            2);
}

// The print menu names a layout by its firm and document, however its export's name is written.
// The stand-alone invoice screen's print: the host fills scratch key 0 with
// the invoices asked for and calls the export with its screen and printer.
TEST_F(HostPrint, AStandAloneInvoicePrintsThroughTheRealLibraryAndIsMarkedPrinted) {
  auto c = db::Connection::OpenFile(db_);
  const db::Value cliente = c->QueryValue(
      "SELECT MIN(CL.CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE CL JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE");
  const db::Value categoria = c->QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  ASSERT_FALSE(cliente.IsNull());
  ASSERT_FALSE(categoria.IsNull());
  c->ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, ORIGEM,"
      " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL)"
      " VALUES (987001, 1, 987654, 'G', 'M', :c, :k, 'F', SYSDATE, 100, 100)",
      {{"c", cliente}, {"k", categoria}});
  c->Execute(
      "INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO,"
      " DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL)"
      " VALUES (987001, 987001, '9', 'SERVICO DE DESOSSA AVULSO', 'UN', 1, 1, 100, 100)");
  c.reset();
  const fs::path text = dir_ / "avulsa.txt";
  const Outcome r =
      Host("billingpatch", "--print ex_impressao_nota_avulsa_vessaro_selbra 987001 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string pages = ReadAll(text);
  EXPECT_NE(pages.find("987654"), std::string::npos) << pages;
  EXPECT_NE(pages.find("SERVICO DE DESOSSA AVULSO"), std::string::npos) << pages;
  c = db::Connection::OpenFile(db_);
  EXPECT_EQ(c->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 987001").AsString(),
            "I");
  // An invoice that was not typed by hand is refused by the host before the library runs.
  const Outcome billed = Host("billingpatch", "--print ex_impressao_nota_avulsa_vessaro_selbra " + bySituation_["G"].key);
  EXPECT_EQ(billed.exitCode, 7) << billed.out;
  EXPECT_NE(billed.out.find("não é uma nota fiscal avulsa."), std::string::npos) << billed.out;
}

// The demo's stand-alone invoices, each on its firm's form as a clerk prints
// it: the form's page size, the invoice's number, and the titles under the
// number the print gave them; the Vessaro head hands a selection with company
// 4 to the Selbra form, and the Lindavar head company 3 to the Velbrio form.
TEST_F(HostPrint, TheDemoStandAloneInvoicesPrintOnTheirFirmsForms) {
  struct Caso {
    const char* args;
    int exitCode;
    std::vector<std::string> marcas;
  } casos[] = {
      {"--company 2 --print ex_impressao_nota_avulsa_vessaro 870001", 0,
       {"86 linhas x 160 colunas", "000611", "611-1", "611-2", "ONZE MIL E SESSENTA E SETE REAIS"}},
      {"--company 2 --print ex_impressao_nota_avulsa_vessaro 870001 870002", 0,
       {"96 linhas x 150 colunas, Oito, S20cpp, 2 página(s)", "000611", "001832"}},
      {"--company 4 --print ex_impressao_nota_avulsa_vessaro_selbra 870002", 0, {"96 linhas x 150 colunas", "001832"}},
      {"--company 5 --print ex_impressao_nota_avulsa_vessaro_dunqui 870003", 0,
       {"96 linhas x 150 colunas", "002652", "2652-1", "Pedido do cliente 4471."}},
      {"--company 6 --print ex_ImpressaoNotaAvulsaSolamira 870004", 0, {"66 linhas x 160 colunas", "000942"}},
      {"--company 15 --print ex_impressao_nota_avulsa_lindavar 870005", 0,
       {"100 linhas x 165 colunas", "001541", "1541-1", "1541-2"}},
      {"--company 15 --print ex_ImpressaoNotaAvulsaPirelto 870005", 0, {"100 linhas x 165 colunas", "001541"}},
      {"--company 15 --print ex_impressao_nota_avulsa_belqui 870005", 0, {"100 linhas x 165 colunas", "001541"}},
      {"--company 3 --print ex_impressao_nota_avulsa_lindavar 870006", 0, {"100 linhas x 165 colunas", "003121"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.args);
    const fs::path text = dir_ / "avulsa.txt";
    fs::remove(text);
    const Outcome r = Host("billingpatch", std::string(c.args) + " --saida '" + text.string() + "'");
    ASSERT_EQ(r.exitCode, c.exitCode) << r.out;
    const std::string saida = c.exitCode == 0 ? ReadAll(text) : r.out;
    for (const std::string& m : c.marcas) EXPECT_NE(saida.find(m), std::string::npos) << m << "\n" << saida;
  }
  auto db = db::Connection::OpenFile(db_);
  EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 870001 AND"
                           " 870005 AND SITUACAO = 'I'")
                .AsInteger(),
            5);
  EXPECT_EQ(db->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 870006").AsString(),
            "G")
      << "the Velbrio form opens in its preview, which writes nothing back";
}

// The customer-return screen's print: the returns asked for under key 0, the
// first one current, its own rural property; the Vessaro head hands the run of
// a plant's return to the plant's form.
TEST_F(HostPrint, ReturnInvoicesPrintThroughTheRealLibraryAndAreMarkedPrinted) {
  const fs::path text = dir_ / "devolucao.txt";
  const Outcome r = Host("billingpatch", "--print ex_impressao_nota_devolucao_vessaro 1 5 --saida '" + text.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string pages = ReadAll(text);
  EXPECT_NE(pages.find("86 linhas x 160 colunas"), std::string::npos) << pages;
  EXPECT_NE(pages.find("004213"), std::string::npos) << pages;
  EXPECT_NE(pages.find("004214"), std::string::npos) << pages;
  EXPECT_NE(pages.find("Estrada do Taquaral, km 9"), std::string::npos) << "the return's own rural property";
  EXPECT_NE(pages.find("ENTRADA DEVOLUCAO REFERENTE A:"), std::string::npos) << pages;
  auto c = db::Connection::OpenFile(db_);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_CLIENTE WHERE SITUACAO = 'I'").AsInteger(), 2);
  // Under the form's control they print under their entry invoices' numbers, below the company's
  // last printed invoice: the counter stays (it only goes forwards).
  EXPECT_EQ(c->QueryValue("SELECT SEQUENCIA_NOTA FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(),
            9841);
  c.reset();
  // A plant's return, asked for in its company, prints on the plant's form.
  const fs::path selbra = dir_ / "selbra.txt";
  const Outcome p =
      Host("billingpatch", "--company 4 --print ex_impressao_nota_devolucao_vessaro 2 --saida '" + selbra.string() + "'");
  ASSERT_EQ(p.exitCode, 0) << p.out;
  EXPECT_NE(ReadAll(selbra).find("96 linhas x 150 colunas"), std::string::npos) << ReadAll(selbra);
  // A return of another company is refused before the library runs.
  const Outcome other = Host("billingpatch", "--print ex_impressao_nota_devolucao_vessaro 3");
  EXPECT_EQ(other.exitCode, 7) << other.out;
  EXPECT_NE(other.out.find("A devolução 3 não existe na empresa 1."), std::string::npos) << other.out;
}

TEST(HostPrintCaption, AnExportIsShownByItsFirmAndDocument) {
  using T = TipoImpressao;
  const struct {
    const char* name;
    T kind;
    const char* caption;
  } cases[] = {
      {"ex_impressao_nota_saida_vessaro", T::NotaSaida, "Vessaro - Nota fiscal de saída"},
      {"ex_impressao_nota_saida_vessaro_continuo", T::NotaSaida, "Vessaro Continuo - Nota fiscal de saída"},
      {"ex_ImpressaoNotaSaidaSolamira", T::NotaSaida, "Solamira - Nota fiscal de saída"},
      {"ex_impressao_nota_saida_avulsa_servico_Fenzolas", T::NotaSaidaAvulsaServico,
       "Fenzolas - Nota fiscal avulsa de serviço"},
      {"ex_imprime_boletos_nota_saida_banco_do_brasil", T::BoletosBanco, "Banco do Brasil - Boletos do banco"},
      {"ex_impressao_duplicata_ostreva", T::Duplicata, "Ostreva - Duplicata"},
      {"ex_impressaoGuiaTransitoZembra", T::GuiaTransito, "Zembra - Guia de trânsito animal"},
      {"ex_impressao_certificado_sanitario_lrw_alimentos", T::CertificadoSanitario,
       "Lrw Alimentos - Certificado sanitário"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::PrintCaption({c.name, c.kind, "billingpatch"}), c.caption) << c.name;
  // Every export of both libraries gets a caption of its own within its kind.
  std::set<std::pair<int, std::string>> seen;
  for (const host::PrintExport& e : host::KnownPrintExports())
    EXPECT_TRUE(seen.insert({static_cast<int>(e.kind) * 2 + (e.library == "orderpatch"), host::PrintCaption(e)}).second)
        << e.name << " shares its caption";
}

TEST_F(HostPrint, CertificatesAndGuidesPrintTheDemoOrdersThroughTheRealLibrary) {
  // An invoiced order of the demo's company 1.
  auto c = db::Connection::OpenFile(db_);
  const db::Value pedido = c->QueryValue(
      "SELECT MIN(N.SEQUENCIAL_PEDIDO) FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_VEN.PEDIDO P"
      "   ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
      " WHERE N.CODIGO_EMPRESA = 1 AND P.CODIGO_EMPRESA = 1 AND N.SITUACAO IN ('G', 'I')"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)");
  ASSERT_FALSE(pedido.IsNull()) << "the demo has an invoiced order";
  const std::string chave = std::to_string(static_cast<int64_t>(pedido.AsFloat()));
  c.reset();
  for (const char* exportacao : {"ex_impressao_certificado_sanitario_vessaro", "ex_impressao_certificado_sanitario_ostreva",
                                 "ex_impressao_guia_transito_vessaro", "ex_ImpressaoGuiaTransitoZembra",
                                 "ex_impressao_certificado_sanitario_kalumbo", "ex_impressao_certificado_sanitario_pelundo",
                                 "ex_impressao_certificado_sanitario_cordeva", "ex_impressao_certificado_sanitario_kxtbeef",
                                 "ex_impressao_certificado_sanitario_lrw_alimentos", "ex_impressao_guia_transito_kxtbeef",
                                 "ex_impressao_guia_transito_lrw_alimentos", "ex_ImpressaoGuiaTransitoPelundo",
                                 "ex_impressao_guia_transito_cordeva"}) {
    SCOPED_TRACE(exportacao);
    const fs::path saida = dir_ / (std::string(exportacao) + ".txt");
    const Outcome r = Host("orderpatch", std::string("--print ") + exportacao + " " + chave + " --saida '" +
                                             saida.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(saida);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(texto.find("=== página 1 ==="), std::string::npos) << texto;
    // Kalumbo's form is on the second printer's condensed page.
    if (std::string(exportacao).find("kalumbo") != std::string::npos) {
      EXPECT_NE(texto.find("36 linhas x 136 colunas, Seis, S17cpp"), std::string::npos) << texto;
    }
    // Cordeva's forms are 51 x 156.
    if (std::string(exportacao).find("cordeva") != std::string::npos) {
      EXPECT_NE(texto.find("51 linhas x 156 colunas"), std::string::npos) << texto;
    }
    EXPECT_EQ(texto.find("não está disponível"), std::string::npos) << texto;
  }
  const Outcome semPedido = Host("orderpatch", "--print ex_impressao_certificado_sanitario_vessaro 999999");
  EXPECT_EQ(semPedido.exitCode, 7) << semPedido.out;
  EXPECT_NE(semPedido.out.find("O pedido 999999 não existe na empresa 1."), std::string::npos) << semPedido.out;
}

TEST_F(HostPrint, TheStandAloneDranvikCertificatePrintsTheTypedItemsThroughTheRealLibrary) {
  auto c = db::Connection::OpenFile(db_);
  const std::string produto =
      std::to_string(c->QueryValue("SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO").AsInteger());
  c.reset();
  const fs::path saida = dir_ / "certificado-avulso-dranvik.txt";
  const Outcome r = Host("orderpatch", "--print ex_impressao_certificado_sanitario_avulso_dranvik " + produto +
                                           ":1234.5:50:CAIXAS " + produto + ":10:1 --saida '" + saida.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(saida);
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The screen's printer: 44 x 136, condensed; both items, their total and the X fill.
  EXPECT_NE(texto.find("44 linhas x 136 colunas, Seis, S17cpp"), std::string::npos) << texto;
  EXPECT_NE(texto.find("1.234,500"), std::string::npos) << texto;
  EXPECT_NE(texto.find("1.244,500"), std::string::npos) << texto;
  EXPECT_NE(texto.find("CAIXAS"), std::string::npos) << texto;
  EXPECT_NE(texto.find(std::string(126, 'X')), std::string::npos) << texto;
  EXPECT_EQ(texto.find("não está disponível"), std::string::npos) << texto;

  // And the stand-alone guide of the same screen, its fifteen lines from line 12.
  const fs::path guia = dir_ / "guia-avulsa-dranvik.txt";
  const Outcome g = Host("orderpatch", "--print ex_impressao_guia_transito_avulso_dranvik " + produto + ":10:1 --saida '" +
                                           guia.string() + "'");
  ASSERT_EQ(g.exitCode, 0) << g.out;
  std::ifstream ing(guia);
  const std::string textoGuia((std::istreambuf_iterator<char>(ing)), std::istreambuf_iterator<char>());
  EXPECT_NE(textoGuia.find("CARIMBO OFICIAL"), std::string::npos) << textoGuia;
  EXPECT_NE(textoGuia.find(std::string(74, '*')), std::string::npos) << textoGuia;

  const Outcome semProduto = Host("orderpatch", "--print ex_impressao_certificado_sanitario_avulso_dranvik 99999999:1:1");
  EXPECT_EQ(semProduto.exitCode, 7) << semProduto.out;
  EXPECT_NE(semProduto.out.find("O produto 99999999 não existe."), std::string::npos) << semProduto.out;
  const Outcome malFeito = Host("orderpatch", "--print ex_impressao_certificado_sanitario_avulso_dranvik " + produto);
  EXPECT_EQ(malFeito.exitCode, 2) << malFeito.out;
}

// The demo's Kalumbo and Dranvik truck (load list 2350): KalumboNorte prints
// the two orders marked in the screen's grid, Dranvik the two listed, each
// invoice on its own certificate on the second printer.
TEST_F(HostPrint, KalumboNorteAndDranvikCertificatesPrintTheDemoTruck) {
  for (const char* exportacao :
       {"ex_impressao_certificado_sanitario_kalumbonorte", "ex_impressao_certificado_sanitario_dranvik"}) {
    SCOPED_TRACE(exportacao);
    const fs::path saida = dir_ / (std::string(exportacao) + ".txt");
    const Outcome r = Host("orderpatch", std::string("--print ") + exportacao + " 2350 2351 --saida '" + saida.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(saida);
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(texto.find("36 linhas x 136 colunas, Seis, S17cpp, 2 página(s)"), std::string::npos) << texto;
    // Both invoices, the certificate texts of the products and the second invoice's number.
    EXPECT_NE(texto.find("CARNE BOVINA CONGELADA COM OSSO"), std::string::npos) << texto;
    EXPECT_NE(texto.find("FIGADO BOVINO CONGELADO"), std::string::npos) << texto;
    EXPECT_NE(texto.find("883351"), std::string::npos) << texto;
    EXPECT_NE(texto.find("PLACA: QBK7H35"), std::string::npos) << texto;
    if (std::string(exportacao).find("dranvik") != std::string::npos) {
      EXPECT_NE(texto.find("Obs:Manter congelado a -18 graus."), std::string::npos) << texto;
    }
  }
}
