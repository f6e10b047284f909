// The database routines behind the lookups that call package functions, on
// fixture rows and on the demo database; and a guard that every package
// routine the system's code calls has a replacement registered.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "database/demo/DemoTemplate.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/tests/TestSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"

namespace {

class RotinasPacote : public TestSession {
protected:
  // Whether a dotted name is a table (or view) of the test database, not a routine.
  bool ETabela(const std::string& nome) {
    try {
      session->Prepare("SELECT * FROM " + nome + " WHERE 1 = 0");
      return true;
    } catch (const db::DbError&) {
      return false;
    }
  }
};

}  // namespace

TEST_F(RotinasPacote, FormataNumeroTituloReceberComposesPrefixSeparatorAndInstalment) {
  Sql("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL) VALUES ('R$')");  // the lookup selects from it
  Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA, FORMATO_SUFIXO_PARCELA) "
      "VALUES (1, '-', '00')");
  Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, SEPARADOR_SUFIXO_PARCELA) VALUES (2, '/')");
  struct Caso {
    const char* numero;
    const char* separador;
    const char* formato;
    double parcela;
    double empresa;
    const char* esperado;
  } casos[] = {
      {"123", "", "", 2, 1, "123-02"},     // the company's separator and format
      {"123", ".", "", 2, 1, "123.02"},    // a given separator wins
      {"123", "", "000", 2, 1, "123-002"}, // a given format wins
      {"123", "", "", 2, 2, "123/2"},      // no company format: the plain number
      {"123", "", "", 12, 3, "123-12"},    // no company parameters at all
      {" 123 ", "", "", 3, 1, "123-03"},
      {"", "", "", 124, 1, "124"},          // no prefix: the instalment alone
      {"   ", "", "", 5, 1, "05"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero + std::string("|") + c.separador + "|" + c.formato);
    EXPECT_EQ(FormataNumeroTituloReceber(c.numero, c.separador, c.formato, c.parcela, c.empresa), c.esperado);
  }
  try {
    FormataNumeroTituloReceber("123", "", "X9", 2, 1);
    FAIL() << "a format that is not a number format";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.Code(), 1481);
  }
  // Without a configuration row the lookup has no row to select from: nothing comes back.
  Sql("DELETE TALVO.CONFIG_TALVO");
  EXPECT_EQ(FormataNumeroTituloReceber("123", "", "", 2, 1), "");
}

TEST_F(RotinasPacote, LiberaVencimentoPagarFindsTheReleaseOfThatDueDateForThatUser) {
  const db::TDateTime vencimento = db::EncodeDate(2026, 12, 28);
  Sql("INSERT INTO TALVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO, CODIGO_EMPRESA, "
      "CODIGO_FORNECEDOR, NUMERO_TITULO, USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 1, 501, 'NF-8841', 'CLERK', :v)",
      {{"v", vencimento}});
  struct Caso {
    const char* titulo;
    const char* usuario;
    double empresa, fornecedor;
    db::TDateTime vencimento;
    int64_t liberado;
  } casos[] = {
      {"NF-8841", "CLERK", 1, 501, vencimento, 1},
      {" NF-8841 ", " clerk ", 1, 501, vencimento + 0.65, 1},  // blanks, letter case and the time do not count
      {"NF-8841", "CLERK", 1, 501, vencimento - 1, 0},
      {"NF-8841", "OUTRO", 1, 501, vencimento, 0},
      {"NF-8841", "CLERK", 1, 502, vencimento, 0},
      {"NF-8841", "CLERK", 2, 501, vencimento, 0},
      {"NF-8842", "CLERK", 1, 501, vencimento, 0},
      {"NF-8841", "", 1, 501, vencimento, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.titulo) + "|" + c.usuario);
    EXPECT_EQ(LiberaVencimentoPagar(c.titulo, c.usuario, c.empresa, c.fornecedor, c.vencimento), c.liberado);
  }
}

// The demo database as talvo-host opens it: the lookups and checks answer from its rows.
TEST(DemoDatabase, LookupsAndChecksAnswerFromTheDemoRows) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const std::string arquivo = pasta.filePath("demo.db").toStdString();
  database::CopyDemoDatabase(arquivo, {"DEMO", "demo-pw", "role-pw"});
  auto sessao = db::Connection::OpenFile(arquivo);
  sessao->Login("DEMO", "demo-pw");
  TDataModule_Library modulo;
  TDataModule_Library* anterior = DataModule_Library;
  DataModule_Library = &modulo;
  modulo.Database1.AttachHandle(sessao.get());
  std::vector<std::string> caixas;
  auto caixaAnterior = CaixaMensagemChecagens;
  CaixaMensagemChecagens = [&](const std::string& texto, const std::string&, TIconeMensagem) {
    caixas.push_back(texto);
  };

  EXPECT_EQ(sessao->QueryValue("SELECT MIN(NUMERO_TITULO) FROM TALVO_FIN.TITULO_RECEBER").AsString(), "1520-01");
  EXPECT_EQ(FormataNumeroTituloReceber("1520", "", "", 3, 1), "1520-03");
  EXPECT_EQ(LiberaVencimentoPagar("NF-8841", UsuarioAtual(), 1, 501, db::EncodeDate(2026, 12, 28)), 1);
  EXPECT_EQ(LiberaVencimentoPagar("NF-8841", UsuarioAtual(), 1, 501, db::EncodeDate(2026, 12, 27)), 0);

  EXPECT_TRUE(PodeImprimirBoletosNota(1));
  EXPECT_TRUE(caixas.empty());
  EXPECT_FALSE(PodeImprimirBoletosNota(2)) << "its NF-e waits for the tax authority";
  EXPECT_EQ(caixas, std::vector<std::string>{"ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"});
  EXPECT_NO_THROW(VerificaPermissaoCTe());
  EXPECT_TRUE(CategoriaPedidoAtiva(1));
  EXPECT_FALSE(CategoriaPedidoAtiva(3));

  CaixaMensagemChecagens = caixaAnterior;
  modulo.Database1.DetachHandle();
  DataModule_Library = anterior;
}

// --- every package routine the code calls has a replacement --------------------

namespace {

// Calls of database routines the system's code makes whose callers are still
// being built; each leaves this list when its replacement is registered.
const std::set<std::string> kAindaSemRotina = {
    // the withheld-tax titles' refresh after a purchase invoice's title is removed
    "TALVO_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO"};

// The schema-qualified routine names in the string literals of a source text:
// SCHEMA.PACKAGE.ROUTINE (sequences' NEXTVAL/CURRVAL aside) and SCHEMA.ROUTINE
// when called with arguments or inside an anonymous block, unless the name is
// a table or view (tabela answers that).
std::set<std::string> RotinasChamadas(const std::string& fonte, const std::function<bool(const std::string&)>& tabela) {
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  static const std::regex nome(R"re(\b(talvo[a-z_]*)\.([a-z_][a-z0-9_$#]*)(\.[a-z_][a-z0-9_$#]*)?(\s*\()?)re",
                               std::regex::icase);
  std::set<std::string> rotinas;
  for (std::sregex_iterator l(fonte.begin(), fonte.end(), literal), fim; l != fim; ++l) {
    const std::string texto = (*l)[1];
    const bool bloco = std::regex_search(texto, std::regex(R"(\bbegin\b)", std::regex::icase));
    for (std::sregex_iterator n(texto.begin(), texto.end(), nome); n != fim; ++n) {
      std::string qualificado = (*n)[1].str() + "." + (*n)[2].str();
      for (char& ch : qualificado) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if ((*n)[3].matched) {
        std::string ultimo = (*n)[3].str().substr(1);
        for (char& ch : ultimo) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (ultimo == "NEXTVAL" || ultimo == "CURRVAL") continue;
        if (tabela(qualificado)) continue;  // a column named with its table, as in a correlated subquery
        rotinas.insert(qualificado + "." + ultimo);
      } else if (((*n)[4].matched || bloco) && !tabela(qualificado)) {
        rotinas.insert(qualificado);
      }
    }
  }
  return rotinas;
}

std::vector<std::string> SemRotina(const std::set<std::string>& rotinas) {
  std::vector<std::string> faltam;
  for (const auto& r : rotinas)
    if (!db::FindRoutine(r) && !kAindaSemRotina.count(r)) faltam.push_back(r);
  return faltam;
}

}  // namespace

TEST_F(RotinasPacote, CalledRoutinesAreFoundInTheCodesLiterals) {
  auto tabela = [this](const std::string& n) { return ETabela(n); };
  const std::string fonte = R"src(
    // talvo_fin.pkg_no_comentario.nao_conta(1)
    q.Add("select talvo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:a) liberacao from TALVO.dual");
    q.Add("select talvo_fin.pkg_inexistente.calcula(:a) from dual");
    s.Execute("BEGIN TALVO_VEN.PROCEDIMENTO_INEXISTENTE; END;");
    s.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL)");
    s.Execute("select talvo_mat.cnpj(:c) from TALVO_FIS.EMPRESA");
    s.Execute("select \"x\" from TALVO_VEN.FUNCAO_INEXISTENTE (:y)");
    s.Execute("update TALVO_FIS.EMPRESA set X = 1 where exists (select 1 from dual where TALVO_FIS.EMPRESA.CODIGO_EMPRESA = 1)");
  )src";
  const auto rotinas = RotinasChamadas(fonte, tabela);
  EXPECT_EQ(rotinas, (std::set<std::string>{"TALVO_FIN.PKG_INEXISTENTE.CALCULA",
                                            "TALVO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR",
                                            "TALVO_MAT.CNPJ", "TALVO_VEN.FUNCAO_INEXISTENTE",
                                            "TALVO_VEN.PROCEDIMENTO_INEXISTENTE"}));
  EXPECT_EQ(SemRotina(rotinas), (std::vector<std::string>{"TALVO_FIN.PKG_INEXISTENTE.CALCULA",
                                                          "TALVO_VEN.FUNCAO_INEXISTENTE",
                                                          "TALVO_VEN.PROCEDIMENTO_INEXISTENTE"}));
}

TEST_F(RotinasPacote, EveryRoutineTheSystemsCodeCallsIsRegistered) {
  namespace fs = std::filesystem;
  auto tabela = [this](const std::string& n) { return ETabela(n); };
  // The system's code: everything but the platform layers, the database
  // stand-in itself, tests, benchmarks and build trees.
  const std::set<std::string> fora = {"platform", "database", "bench", "docs", "reference", "scripts", "cmake"};
  std::map<std::string, std::set<std::string>> chamadores;  // routine -> files
  size_t arquivos = 0;
  const fs::path raiz = TALVO_SOURCE_DIR;
  for (const auto& topo : fs::directory_iterator(raiz)) {
    const std::string nomeTopo = topo.path().filename().string();
    if (!topo.is_directory() || fora.count(nomeTopo) || nomeTopo.rfind("build", 0) == 0 || nomeTopo[0] == '.')
      continue;
    for (const auto& e : fs::recursive_directory_iterator(topo.path())) {
      const std::string caminho = e.path().generic_string();
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      if (caminho.find("/tests/") != std::string::npos || caminho.find("/bench/") != std::string::npos) continue;
      std::ifstream in(e.path());
      std::stringstream texto;
      texto << in.rdbuf();
      ++arquivos;
      for (const auto& r : RotinasChamadas(texto.str(), tabela))
        chamadores[r].insert(fs::relative(e.path(), raiz).generic_string());
    }
  }
  ASSERT_GT(arquivos, 50u) << "the source tree was not found at " << raiz;
  EXPECT_TRUE(chamadores.count("TALVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER"));
  EXPECT_TRUE(chamadores.count("TALVO.PKG_TALVO.SET_EMPRESA"));

  std::set<std::string> chamadas;
  for (const auto& [r, _] : chamadores) chamadas.insert(r);
  for (const auto& r : SemRotina(chamadas)) {
    std::string onde;
    for (const auto& f : chamadores[r]) onde += " " + f;
    ADD_FAILURE() << r << " is called by" << onde
                  << " but no replacement routine is registered in database/packages";
  }
}
