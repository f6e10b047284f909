// The repository explains itself: the README's and the tour's links lead to
// files inside it, the scripts they name are there, and every key the tour
// names is in the demo database, in the state the tour says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string instead of raising, so a missing tour
// shows up as too few links and phrases not found.
std::string Le(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every relative link of a page resolves to a file of the repository.
int ConfereLinks(const fs::path& page) {
  // Canonical form matters because the prefix comparison below is on text: a symlink or ".." left
  // in the root would make links that stay inside look as if they left it.
  const fs::path root = fs::weakly_canonical(TALVO_SOURCE_DIR);
  const std::string text = Le(page);
  // The target stops at a closing parenthesis, a "#" or a space: "](demo.md#start)" gives
  // "demo.md". A link that is only an anchor, "](#start)", does not match, since at least one
  // character must come before the "#".
  const std::regex link(R"(\]\(([^)#\s]+)[^)]*\))");
  int links = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
    const std::string target = (*it)[1];
    // Web addresses are passed over before the count, so they do not help a page reach its
    // minimum.
    if (target.find("://") != std::string::npos) continue;
    ++links;
    // Links are relative to the page's own folder: "../README.md" in docs/tour.md is the one at
    // the root. The weak form accepts a path that does not exist, so a dead link fails the check
    // below by name instead of throwing.
    const fs::path resolved = fs::weakly_canonical(page.parent_path() / target);
    EXPECT_TRUE(fs::exists(resolved)) << page.filename() << ": " << target;
    EXPECT_EQ(resolved.string().rfind(root.string(), 0), 0u) << page.filename() << ": " << target;
  }
  // The caller sets a minimum on this count; without one, a page whose links no longer match the
  // pattern would pass with nothing checked.
  return links;
}

// The scripts a page tells the reader to run are there and executable.
void ConfereScripts(const fs::path& page) {
  const std::string text = Le(page);
  // Only the opening backtick is required, so a command quoted with arguments still gives the
  // script: "`scripts/demo --x`" yields "scripts/demo".
  const std::regex script(R"(`(scripts/[a-z-]+))");
  for (std::sregex_iterator it(text.begin(), text.end(), script), end; it != end; ++it) {
    const fs::path file = fs::path(TALVO_SOURCE_DIR) / (*it)[1].str();
    // One call covers both conditions: a missing file fails it just as one without execute
    // permission does.
    EXPECT_EQ(access(file.c_str(), X_OK), 0) << page.filename() << ": " << (*it)[1];
  }
}

}  // namespace

TEST(RepositoryDocs, ReadmeLinksResolveInsideTheRepository) {
  const fs::path root = TALVO_SOURCE_DIR;
  ASSERT_TRUE(fs::is_regular_file(root / "docs" / "ARCHITECTURE.md"));
  std::ifstream in(root / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  // This looks at the whole text, not just at link targets, so even an example command containing
  // "../" fails.
  EXPECT_EQ(readme.find("../"), std::string::npos) << "the README points outside the repository";
  const std::regex link(R"(\]\(([^)#\s]+)[^)]*\))");
  int links = 0;
  for (std::sregex_iterator it(readme.begin(), readme.end(), link), end; it != end; ++it) {
    const std::string target = (*it)[1];
    if (target.find("://") != std::string::npos) continue;
    ++links;
    // The README lies at the root, so its links resolve against the root itself.
    const fs::path resolved = fs::weakly_canonical(root / target);
    EXPECT_TRUE(fs::exists(resolved)) << target;
    EXPECT_EQ(resolved.string().rfind(fs::weakly_canonical(root).string(), 0), 0u) << target;
  }
  EXPECT_GE(links, 1) << "the README links the architecture page";
  // Both parentheses are part of the search: a link to the page with an anchor added would not
  // satisfy it.
  EXPECT_NE(readme.find("(docs/ARCHITECTURE.md)"), std::string::npos);
}

TEST(RepositoryDocs, TheReadmeAndTheTourAreShortAndTheirLinksAndScriptsAreThere) {
  const fs::path root = TALVO_SOURCE_DIR;
  // The limits are in bytes, so an accented letter counts as two: the README must stay below 8192.
  EXPECT_LT(fs::file_size(root / "README.md"), 8u * 1024) << "a README read in two minutes";
  EXPECT_LT(fs::file_size(root / "docs" / "ARCHITECTURE.md"), 15u * 1024);
  const std::string readme = Le(root / "README.md");
  // The line breaks and the four spaces demand an indented code line holding the command alone,
  // with no arguments after it.
  for (const char* command : {"\n    scripts/demo\n", "\n    scripts/test\n"})
    EXPECT_NE(readme.find(command), std::string::npos) << command;
  EXPECT_NE(readme.find("(docs/tour.md)"), std::string::npos);
  // The pattern starts at the "](", so pictures written as "![...](...)" count as links too.
  EXPECT_GE(ConfereLinks(root / "docs" / "tour.md"), 8) << "a picture for each road";
  for (const char* page : {"README.md", "docs/tour.md", "docs/demo.md", "docs/ARCHITECTURE.md"})
    ConfereScripts(root / page);
  // The architecture page keeps each folder to a short cell; the folders tell the rest.
  const std::string architecture = Le(root / "docs" / "ARCHITECTURE.md");
  std::istringstream lines(architecture);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("|", 0) != 0) continue;
    // Starting at 1 skips the row's first bar, and each cell ends at the next " |". In "| a | b |"
    // the ends are found at 3 and 7, giving lengths of 2 from starts 1 and 5; the search from 9
    // finds nothing and stops the loop.
    for (size_t start = 1, bar; (bar = line.find(" |", start)) != std::string::npos; start = bar + 2)
      EXPECT_LE(bar - start, 600u) << line.substr(0, 60);
  }
  for (const char* folder : {"billing", "edoc", "finance", "orders", "registry", "printing", "frame", "host"})
    EXPECT_TRUE(fs::is_regular_file(root / folder / "README.md")) << folder;
}

// The tour names its keys in backticks as "<kind> <key>"; each is looked up in a
// fresh demo database, and the states the tour tells of are checked too.
TEST(RepositoryDocs, EveryKeyTheTourNamesIsInTheDemoInTheStateItSays) {
  // The process number keeps parallel runs in separate folders; a leftover folder under the same
  // number is cleared before the copy.
  const fs::path dir = fs::temp_directory_path() / ("talvo-tour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  database::DemoCredentials cred;
  // Must stay equal to the password given to the login below.
  cred.password = "demo";
  cred.rolePassword = "papel-do-tour";
  database::CopyDemoDatabase((dir / "demo.db").string(), cred);
  auto c = db::Connection::OpenFile((dir / "demo.db").string());
  c->Login("DEMO", "demo");

  // The map's keys are the kinds exactly as the tour writes them. A new kind in the tour needs an
  // entry here, with its key bound as :k.
  const std::map<std::string, std::string> consultas = {
      {"empresa", "SELECT COUNT(*) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :k"},
      {"romaneio", "SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :k"},
      {"nota", "SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = :k"},
      {"pedido", "SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = :k"},
      {"cliente", "SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :k"},
      {"representante", "SELECT COUNT(*) FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :k"},
      {"tabela", "SELECT COUNT(*) FROM TALVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :k"},
      {"condição", "SELECT COUNT(*) FROM TALVO_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :k"},
      {"espécie", "SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :k"},
      {"produto", "SELECT COUNT(*) FROM TALVO_VEN.PRODUTO WHERE CODIGO_PRODUTO = :k"},
      {"título", "SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :k"},
  };
  const std::string tour = Le(fs::path(TALVO_SOURCE_DIR) / "docs" / "tour.md");
  // The expression works on bytes, and the accented letters are listed for their UTF-8 bytes; a
  // kind with another accented letter needs it added. "`título AV-0001`" gives the kind "título"
  // and the key "AV-0001".
  const std::regex chave("`([a-zçãéí]+) ([A-Z0-9-]+)`");
  int chaves = 0;
  for (std::sregex_iterator it(tour.begin(), tour.end(), chave), end; it != end; ++it) {
    const std::string tipo = (*it)[1], valor = (*it)[2];
    const auto sql = consultas.find(tipo);
    if (sql == consultas.end()) {
      // An unknown kind fails without stopping the loop, so one run reports every such key.
      ADD_FAILURE() << "the tour names a key of a kind this test cannot look up: " << (*it)[0];
      continue;
    }
    ++chaves;
    // At least one row is enough, because these lookups do not narrow by company; the exact state
    // is checked further down.
    EXPECT_GE(c->QueryValue(sql->second, {{"k", valor}}).AsInteger(), 1) << (*it)[0];
  }
  // Counts mentions, not distinct keys: a key named twice adds two.
  EXPECT_GE(chaves, 12);

  // What the tour says of them, each sentence with the query that holds it.
  const std::pair<const char*, const char*> estados[] = {
      {"Tick `romaneio 2`, ready to bill on today's open billing date",
       "SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = 2 AND R.CODIGO_EMPRESA = 1"
       " AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = 2)"
       " AND TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1) IS NOT NULL"},
      {"tick the billed `romaneio 3`",
       "SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = 3 AND R.CODIGO_EMPRESA = 1"
       " AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = 3)"},
      {"Tick `nota 7002`, still\n   in typing",
       "SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
       " WHERE N.NOTA_SAIDA = 7002 AND N.SEQUENCIAL_ROMANEIO = 3 AND F.SITUACAO = 'D'"},
      {"\"e&Doc\" on `romaneio 71`",
       "SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 71 AND CODIGO_EMPRESA = 4"},
      {"A double-click (or Enter) on `romaneio 61`",
       "SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = 61 AND R.CODIGO_EMPRESA = 1"
       " AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = 61)"},
      {"An open order to try the same on is `pedido 5001`",
       "SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE NUMERO_PEDIDO = 5001 AND CODIGO_EMPRESA = 1 AND NVL(FECHADO, 0) = 0"},
      {"Company 1 requires the approval of manual titles",
       "SELECT COUNT(*) FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1 AND OBRIG_APROV_RECEBER_MANUAIS = 1"},
      {"`título AV-0001` is pending, `título AV-0002` awaiting, `título AV-0003`\n   approved",
       "SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE CODIGO_EMPRESA = 1 AND MANUAL = 1 AND"
       " (NUMERO_TITULO = 'AV-0001' AND SITUACAO_APROVACAO = 'P' OR NUMERO_TITULO = 'AV-0002' AND SITUACAO_APROVACAO = 'N'"
       " OR NUMERO_TITULO = 'AV-0003' AND SITUACAO_APROVACAO = 'A')"},
  };
  for (const auto& [frase, sql] : estados) {
    // The phrase is compared verbatim, including line breaks and indentation, so rewrapping the
    // tour's text means updating the table above. Each pair ties the wording to its query, so
    // neither can change alone.
    EXPECT_NE(tour.find(frase), std::string::npos) << "the tour no longer says: " << frase;
    // The sentence on the titles names three, and its single query counts those in their stated
    // states: one title in the wrong state gives 2 instead of 3. The other queries must count
    // exactly one row.
    const int64_t esperado = std::string(frase).find("AV-0001") != std::string::npos ? 3 : 1;
    EXPECT_EQ(c->QueryValue(sql).AsInteger(), esperado) << frase;
  }
  // The connection is dropped first, so the database file is no longer in use when its folder is
  // deleted.
  c.reset();
  fs::remove_all(dir);
}
