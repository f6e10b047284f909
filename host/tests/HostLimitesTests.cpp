// docs/limits.md says what a clerk is told is not there, which neighbours the plug-ins leave empty
// and what else the system does in part: every line of it is read here and checked against what the
// host, its plug-ins and the system's code carry, so the page cannot go stale. A thing the list calls
// missing that is now there, a quoted answer no code of the system says any more, an empty neighbour
// the list does not name, or a point of its prose this test does not know or whose code now says
// otherwise fails.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/demo/DemoTemplate.h"
#include "frame/tests/Ganchos.h"
#include "host/Impressao.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Dos-Limites-5e27";
constexpr const char* kRolePassword = "ROLE4L9MT2";

std::string Le(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Apara(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The rows of the table of docs/limits.md whose header line is `cabecalho`, each as its cells.
std::vector<std::vector<std::string>> Tabela(const std::string& texto, const std::string& cabecalho) {
  std::vector<std::vector<std::string>> linhas;
  std::istringstream in(texto);
  std::string linha;
  bool dentro = false;
  while (std::getline(in, linha)) {
    if (linha == cabecalho) {
      dentro = true;
      continue;
    }
    if (!dentro) continue;
    if (linha.rfind("|", 0) != 0) break;
    if (linha.rfind("|---", 0) == 0) continue;
    std::vector<std::string> celulas;
    size_t inicio = 1;
    for (size_t fim; (fim = linha.find(" |", inicio)) != std::string::npos; inicio = fim + 2)
      celulas.push_back(Apara(linha.substr(inicio, fim - inicio)));
    linhas.push_back(celulas);
  }
  return linhas;
}

// `nome` -> nome; "texto" -> texto (only the outer marks go).
std::string SemMarcas(const std::string& celula, char marca) {
  if (celula.size() >= 2 && celula.front() == marca && celula.back() == marca) return celula.substr(1, celula.size() - 2);
  return celula;
}

const std::string& Limites() {
  static const std::string texto = Le(fs::path(TALVO_SOURCE_DIR) / "docs" / "limits.md");
  return texto;
}

using frame_tests::Ganchos;

class HostLimites : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("talvo-host-limites-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string db_;
};

// The product sources of the system (tests, benches and tools aside), by path from the checkout:
// its code, headers and the database's schema and demo.
const std::map<std::string, std::string>& Fontes() {
  static const std::map<std::string, std::string> fontes = [] {
    std::map<std::string, std::string> r;
    const fs::path raiz = TALVO_SOURCE_DIR;
    for (const char* pasta : {"billing", "edoc", "finance", "foundation", "frame", "freight", "orders", "printing",
                              "purchases", "registry", "services", "host", "platform", "database"}) {
      if (!fs::is_directory(raiz / pasta)) continue;
      for (const auto& e : fs::recursive_directory_iterator(raiz / pasta)) {
        const std::string caminho = fs::relative(e.path(), raiz).generic_string();
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".sql") ||
            caminho.find("/tests/") != std::string::npos || caminho.find("/bench/") != std::string::npos ||
            caminho.find("/tools/") != std::string::npos)
          continue;
        r[caminho] = Le(e.path());
      }
    }
    return r;
  }();
  return fontes;
}

// The sources that say the text.
std::set<std::string> QuemDiz(const std::string& texto) {
  std::set<std::string> r;
  for (const auto& [caminho, fonte] : Fontes())
    if (fonte.find(texto) != std::string::npos) r.insert(caminho);
  return r;
}

// Whether a product source of the system says the text.
bool CodigoDiz(const std::string& texto) { return !QuemDiz(texto).empty(); }

// The texts between two `marca` of a cell ("…" quoted, `…` names), each as the code would write it.
std::vector<std::string> Citacoes(const std::string& celula, char marca = '"') {
  std::vector<std::string> r;
  for (size_t a = celula.find(marca); a != std::string::npos; a = celula.find(marca, a)) {
    const size_t b = celula.find(marca, a + 1);
    if (b == std::string::npos) break;
    r.push_back(celula.substr(a + 1, b - a - 1));
    a = b + 1;
  }
  return r;
}

// A quoted text with an ellipsis ("A NF-e … de origem …") as the pieces the code writes around it.
std::vector<std::string> Pedacos(const std::string& citacao) {
  std::vector<std::string> r;
  const std::string reticencias = "…";
  size_t inicio = 0;
  for (size_t k; (k = citacao.find(reticencias, inicio)) != std::string::npos; inicio = k + reticencias.size())
    if (const std::string p = Apara(citacao.substr(inicio, k - inicio)); !p.empty()) r.push_back(p);
  if (const std::string p = Apara(citacao.substr(inicio)); !p.empty()) r.push_back(p);
  return r;
}

// Each line of the first table: whether the thing it names is still missing from the plug-ins.
const std::map<std::string, std::function<bool()>>& AindaFaltam() {
  static const std::map<std::string, std::function<bool()>> provas = {
      // No print export of the purchase-invoice kind in the list both plug-ins export from.
      {"imprime_nota_entrada",
       [] {
         for (const host::PrintExport& e : host::KnownPrintExports())
           if (e.kind == TipoImpressao::NotaEntrada) return false;
         return true;
       }},
  };
  return provas;
}

}  // namespace

TEST(Limites, EveryMissingThingTheListNamesIsStillMissingAndAnswersAsItSays) {
  const auto linhas = Tabela(Limites(), "| Missing | Where | Answer |");
  ASSERT_FALSE(linhas.empty()) << "docs/limits.md has its table of what is not available";
  std::set<std::string> nomeados;
  for (const auto& celulas : linhas) {
    ASSERT_EQ(celulas.size(), 3u) << "a row of three cells";
    const std::string falta = SemMarcas(celulas[0], '`');
    nomeados.insert(falta);
    const auto prova = AindaFaltam().find(falta);
    if (prova == AindaFaltam().end()) {
      ADD_FAILURE() << "docs/limits.md names " << falta << " as missing, and this test cannot check it";
      continue;
    }
    EXPECT_TRUE(prova->second()) << falta << " is there now: docs/limits.md still calls it missing";
    const std::string resposta = SemMarcas(celulas[2], '"');
    EXPECT_TRUE(CodigoDiz(resposta)) << falta << ": no code of the system answers \"" << resposta << "\" any more";
  }
  for (const auto& [falta, _] : AindaFaltam())
    EXPECT_TRUE(nomeados.count(falta)) << falta << " is gone from docs/limits.md";
}

TEST_F(HostLimites, TheEmptyNeighboursAreTheOnesTheListNamesWithTheirReason) {
  const auto linhas = Tabela(Limites(), "| Library | Neighbour | Why |");
  ASSERT_FALSE(linhas.empty()) << "docs/limits.md has its table of empty neighbours";
  const std::string cmd = "env TALVO_PASSWORD='" + std::string(kPassword) + "' TALVO_ROLE_PASSWORD='" + kRolePassword +
                          "' '" + TALVO_BIN_DIR + "/talvo-host' --headless --db '" + db_ + "' --plugin-dir '" +
                          TALVO_BIN_DIR + "' --call TalvoDiagnostico=ganchos 2>&1";
  std::string saida;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) saida.append(buf.data(), n);
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << saida;
  const std::map<std::string, std::map<std::string, std::string>> ganchos = {
      {"billingpatch", Ganchos(saida, "billingpatch")}, {"orderpatch", Ganchos(saida, "orderpatch")}};
  std::map<std::string, std::set<std::string>> nomeados;
  for (const auto& celulas : linhas) {
    ASSERT_EQ(celulas.size(), 3u) << "a row of three cells";
    const std::string biblioteca = celulas[0], vizinho = SemMarcas(celulas[1], '`');
    EXPECT_FALSE(celulas[2].empty()) << vizinho << ": the list says why it stays empty";
    for (const std::string& texto : Citacoes(celulas[2]))
      EXPECT_TRUE(CodigoDiz(texto)) << vizinho << ": no code of the system says \"" << texto << "\" any more";
    ASSERT_TRUE(ganchos.count(biblioteca)) << biblioteca;
    const auto& estados = ganchos.at(biblioteca);
    ASSERT_TRUE(estados.count(vizinho)) << biblioteca << " does not report " << vizinho << ":\n" << saida;
    EXPECT_EQ(estados.at(vizinho), "vazio") << biblioteca << " fills " << vizinho << ": docs/limits.md still lists it";
    nomeados[biblioteca].insert(vizinho);
  }
  // billingpatch carries every screen that opens these neighbours: each one it leaves empty is listed.
  ASSERT_GE(ganchos.at("billingpatch").size(), 30u) << saida;
  for (const auto& [vizinho, estado] : ganchos.at("billingpatch"))
    if (estado == "vazio") {
      EXPECT_TRUE(nomeados["billingpatch"].count(vizinho))
          << "billingpatch leaves " << vizinho << " empty and docs/limits.md does not say why";
    }
}

namespace {

// What the code must hold for a point of the page's prose to stay true: texts some product source
// says, texts none says, and texts only the named sources say (a routine no other screen calls).
// Besides these, each quoted text and each `name` of the point must be in the code, unless the
// point lists it among those no code says or those that are no text of the code.
struct Ponto {
  std::vector<std::string> diz{};
  std::vector<std::string> naoDiz{};
  std::vector<std::pair<std::string, std::set<std::string>>> soEm{};
  std::vector<std::string> alheios{};  // its names that are no text of the code (a file, a command line)
};

// Every paragraph and list point of docs/limits.md outside its two tables, as the page writes it
// (its lines joined by one space), with what the code must hold for it.
const std::map<std::string, Ponto>& Pontos() {
  static const std::map<std::string, Ponto> pontos = {
      {"The full list; the [README](../README.md) keeps the short one.", {}},
      {"What a clerk reaches and is told is not there. `host/tests/HostLimitesTests.cpp` reads every line of this "
       "page: each thing of the first table must still be missing in the plug-ins the host loads, each quoted answer "
       "must still be what the system's code says, every neighbour billingpatch leaves empty must be in the second "
       "table, and each point of the lists below must be one the test knows, with its code still as the point says. A "
       "line that goes stale, or one the test cannot check, fails it.",
       {.alheios = {"host/tests/HostLimitesTests.cpp"}}},
      {"The neighbours a plug-in's screens open that it leaves empty (`talvo-host --call TalvoDiagnostico=ganchos` "
       "says `vazio`; orderpatch also leaves empty the billing neighbours, since it carries no billing screen):",
       {.diz = {"TalvoDiagnostico", "ganchos"}, .alheios = {"talvo-host --call TalvoDiagnostico=ganchos"}}},
      {"Document managers:", {}},
      {"The delivery receipts print without the slaughter-traceability band: no code reads the company's "
       "`IMP_RASTREAB_COMPROV_ENTREGA`.",
       {.naoDiz = {"IMP_RASTREAB_COMPROV_ENTREGA"}}},
      {"The NFS-e page is built and tested, but no screen of the system opens it yet (`gerenciarNFSe` is called only "
       "by the managers' type control).",
       {.soEm = {{"gerenciarNFSe(",
                  {"edoc/U_eDoc_NFSe.cpp", "edoc/U_eDoc_Frame.h", "edoc/U_ControleTipoDocumento.h",
                   "edoc/U_ControleTipoDocumento.cpp"}}}}},
      {"The EPEC list's \"&Resolver\" regenerates billing's, typed and purchase invoices and client returns (origins "
       "\"F\", \"A\", \"ES\", \"DS\") and refuses the others, with \"A NF-e … de origem … não pode ser regerada nesta "
       "versão.\".",
       {.soEm = {{"não pode ser regerada nesta versão.", {"edoc/U_eDocContingenciaEPEC.cpp"}}}}},
      {"Point-of-sale coupons: both managers offer the point-of-sale interface on a connection the caller injects "
       "(`DefineConexaoPDV`), but no program of the system calls it: the store program that would is outside the "
       "system.",
       {.soEm = {{"DefineConexaoPDV", {"edoc/U_eDoc_Frame.h"}}}}},
      {"The MDF-e page's \"Inserir Condutor\" is built, but its button stays hidden on the page, as the manager has "
       "it.",
       {.diz = {"btnInserirCondutor->SetVisible(false);"}, .naoDiz = {"btnInserirCondutor->SetVisible(true)"}}},
      {"The stand-alone CT-e page (`CTeAvulso`) is opened by no screen of the system: its caller, the CT-e list of "
       "the freight documents, is not built (the demo's stand-alone CT-e 3102, 3201 and its complement 3202 wait for "
       "it).",
       {.soEm = {{"CTeAvulso", {"edoc/U_eDoc_Frame.cpp", "edoc/U_eDoc_Frame.h"}}}}},
      {"\"Averbar Seguro\" endorses at the insurer's service (host: the setting `HostAverbacaoSeguro`); \"Desfazer "
       "Manifestação\" reopens the CT-e and removes its receivable titles.",
       {.diz = {"DELETE FROM TALVO_FIN.TITULO_RECEBER"}}},
      {"The voided ranges' lists (\"Inutilização\", \"Inutilização CTe\") show the motive's first 250 characters in "
       "their cell, without the pop-up memo that opens it whole: the grid layer has no memo pop-up column yet.",
       {.soEm = {{"SUBSTR(MOTIVO, 1, 250) MOTIVO_FORMATADO", {"edoc/U_Inutilizacao_CTe.cpp"}},
                 {"SUBSTR(I.MOTIVO, 1, 250) MOTIVO_FORMATADO", {"edoc/U_Inutilizacao_eDoc.cpp"}}}}},
      {"Purchase invoices:", {}},
      {"The purchase invoice's own layout is not exported (the first table).", {}},
      {"The XML import's divergence report lists what other programs store in `TALVO_MAT.DIVERGENCIA_XML`: no part of "
       "this system writes that table.",
       {.naoDiz = {"INSERT INTO TALVO_MAT.DIVERGENCIA_XML", "UPDATE TALVO_MAT.DIVERGENCIA_XML"}}},
      {"The legacy screen \"Importação de XML\" maps items with learned pairs and CT-e parameters only (no automatic "
       "entry-tax rules), and its \"&Grava\" leaves the invoice open, for the clerk to close in \"Notas Entrada\".",
       {}},
      {"Outside the system:", {}},
      {"The carrier e-mails and expedition files are only queued (`TALVO.NOTIFICACAO`, `ENVIADO` 0): their delivery "
       "is the mailer's, outside the system; the expedition-file layouts are registered by another program of the ERP "
       "(\"Cadastro de Layout de Arquivo Expedição/Recepção\").",
       {.diz = {"INSERT INTO TALVO.NOTIFICACAO"}, .naoDiz = {"UPDATE TALVO.NOTIFICACAO SET ENVIADO"}}},
      {"Office templates print through LibreOffice (`soffice`) in headless mode; without it on the workstation their "
       "print says so.",
       {.diz = {"--headless"}}},
      {"The order-export files of a client's `ARQUIVO_FATURAMENTO` are written by other programs of the ERP (the "
       "second table).",
       {}},
      {"Cancellations:", {}},
      {"An authorised NF-e stays authorised until the authority accepts its cancellation; \"Desistência da Venda\" "
       "cancels the order once it has no other live invoice, \"Novo Faturamento\" frees the boxes moved to the "
       "destination order, so an order without reader items is not billed again under its own number: the clerk types "
       "a new order.",
       {}},
      {"Databases:", {}},
      {"A read-only database is refused (the system writes to its database), not opened read-only: \"o arquivo é "
       "somente leitura\".",
       {}},
      {"On the server the database link MASTER is refused with ORA-02019 (a master file is attached to the embedded "
       "database only), so the box transfer there works between local orders.",
       {.diz = {"ORA-02019"}}},
      {"The embedded database has one writer at a time: a transaction takes the write lock when it starts, and `FOR "
       "UPDATE` or `LOCK TABLE` lock the whole database, not rows; another session that writes meanwhile waits up to "
       "`lockTimeoutMs`, then fails with ORA-00054.",
       {.diz = {"ORA-00054", "BEGIN IMMEDIATE"}}},
      {"Arithmetic in the embedded database's SQL is decimal to 15 significant digits (Oracle keeps 38).",
       {.diz = {"kResultDigits = 15"}}},
      {"Only a `CREATE TABLE` with its column list gives the embedded database its column limits: tables made with "
       "`CREATE TABLE … AS SELECT` get none.",
       {.diz = {"(CREATE TABLE ... AS SELECT, other statements)"}}},
      {"Bank slips and fiscal documents:", {}},
      {"Bank slips are refused, with a message saying why, for banks 224, 246, 320, 453, 604, 643 and 707 (their "
       "free-field and \"nosso número\" rules for slips printed by the payee are not public) and for CAIXA's old "
       "form.",
       {.diz = {"não tem regras públicas de campo livre e nosso número", "Boleto da CAIXA no formato antigo não é suportado"}}},
      {"Characters beyond U+00FF (curly quotes, €) in a Windows-1252 document text are read but refused by the NF-e "
       "schema.",
       {}},
      {"Safety of the deployment:", {}},
      {"The SAT fiscal-coupon client talks to the SAT's manager on the shop's network in plain `http://`, with the "
       "client's CNPJ, group, user and password in the `Cookie` line of every request, readable on the way: keep the "
       "SAT on a network segment only the shop's points of sale reach.",
       {.soEm = {{"\"Cookie\"", {"edoc/U_SAT.cpp", "platform/net/ManagerEdoc.cpp"}}}}},
      {"A folder of weight files (`pastaPesosCaixa`) left unset is the temporary folder, shared with other local "
       "users: set it to a folder of the deployment's own.",
       {.diz = {"pasta.empty() ? QDir::tempPath().toStdString() : pasta"}}},
  };
  return pontos;
}

// The paragraphs and list points of the page outside its headings and tables, each as its lines
// joined by one space (a list point without its "- ").
std::vector<std::string> Prosa(const std::string& texto) {
  std::vector<std::string> r;
  std::string atual;
  auto fecha = [&] {
    if (!atual.empty()) r.push_back(atual);
    atual.clear();
  };
  std::istringstream in(texto);
  for (std::string linha; std::getline(in, linha);) {
    const std::string l = Apara(linha);
    if (l.empty() || l[0] == '#' || l[0] == '|') {
      fecha();
      continue;
    }
    if (l.rfind("- ", 0) == 0) {
      fecha();
      atual = l.substr(2);
      continue;
    }
    atual += (atual.empty() ? "" : " ") + l;
  }
  fecha();
  return r;
}

}  // namespace

TEST(Limites, EveryPointOfTheProseIsOneThisTestKnowsAndTheCodeStillHoldsIt) {
  const std::vector<std::string> prosa = Prosa(Limites());
  ASSERT_FALSE(prosa.empty());
  std::set<std::string> lidos;
  for (const std::string& ponto : prosa) {
    const auto conhecido = Pontos().find(ponto);
    if (conhecido == Pontos().end()) {
      ADD_FAILURE() << "docs/limits.md says, and this test cannot check it:\n" << ponto;
      continue;
    }
    lidos.insert(ponto);
    const Ponto& p = conhecido->second;
    std::set<std::string> ausentes(p.naoDiz.begin(), p.naoDiz.end());
    ausentes.insert(p.alheios.begin(), p.alheios.end());
    for (const char marca : {'"', '`'})
      for (const std::string& citacao : Citacoes(ponto, marca)) {
        if (ausentes.count(citacao)) continue;
        for (const std::string& pedaco : Pedacos(citacao))
          EXPECT_TRUE(CodigoDiz(pedaco)) << "no code of the system says " << marca << pedaco << marca << ":\n" << ponto;
      }
    for (const std::string& t : p.diz) EXPECT_TRUE(CodigoDiz(t)) << "no code says \"" << t << "\" now:\n" << ponto;
    for (const std::string& t : p.naoDiz) {
      const std::set<std::string> quem = QuemDiz(t);
      EXPECT_TRUE(quem.empty()) << *quem.begin() << " says \"" << t << "\" now:\n" << ponto;
    }
    for (const auto& [t, so] : p.soEm) {
      const std::set<std::string> quem = QuemDiz(t);
      EXPECT_FALSE(quem.empty()) << "no code says \"" << t << "\" now:\n" << ponto;
      for (const std::string& fonte : quem)
        EXPECT_TRUE(so.count(fonte)) << fonte << " says \"" << t << "\" now:\n" << ponto;
    }
  }
  for (const auto& [ponto, _] : Pontos())
    EXPECT_TRUE(lidos.count(ponto)) << "docs/limits.md no longer says (drop it here too):\n" << ponto;
}
