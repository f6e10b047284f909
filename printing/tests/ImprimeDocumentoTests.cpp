// The template print screen: the parameter panel built from the template's
// rows, the lookups, the lists through the scratch list, the report path and
// the office path (merged documents shown through the shell, printed through
// recording stand-ins of LibreOffice and the print service).
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/office/Mesclagem.h"
#include "platform/office/Suite.h"
#include "platform/report/JanelaPreview.h"
#include "platform/report/Relatorio.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "printing/U_ImprimeDocumento.h"

namespace fs = std::filesystem;

namespace {

using F = TF_ImprimeDocumento;

// The field <<CLIENTE>> is split by a text:span after "CLI", so a merge that looks for it within a
// single text node would miss it. The three fields carry the column names of template 1's main
// query: CLIENTE, CODIGO_CLIENTE and OBS.
constexpr const char* kConteudo =
    R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)"
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
    R"(<text:p>Termo de <text:span>&lt;&lt;CLI</text:span>ENTE&gt;&gt; (&lt;&lt;CODIGO_CLIENTE&gt;&gt;) - &lt;&lt;OBS&gt;&gt;</text:p>)"
    R"(</office:text></office:body></office:document-content>)";

// Builds the smallest text document the merge needs, as a zip on disk, and returns its bytes for
// the template's MODELO column. Repeated calls write to the same path, and ZIP_TRUNCATE drops what
// the previous call left there.
db::Blob Odt(const fs::path& pasta) {
  const fs::path caminho = pasta / "modelo.odt";
  int erro = 0;
  zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  // These two strings must outlive zip_close: with a last argument of 0, zip_source_buffer neither
  // copies nor frees the memory, and libzip reads it only when the archive is written.
  const std::string mime = "application/vnd.oasis.opendocument.text";
  const std::string conteudo = kConteudo;
  zip_int64_t i = zip_file_add(z, "mimetype", zip_source_buffer(z, mime.data(), mime.size(), 0), 0);
  // OpenDocument wants the mimetype entry first in the archive and uncompressed, so it is added
  // before content.xml and stored as is.
  zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  zip_file_add(z, "content.xml", zip_source_buffer(z, conteudo.data(), conteudo.size(), 0), 0);
  // The archive reaches the disk here, so the file can be read back only after this call.
  zip_close(z);
  std::ifstream in(caminho, std::ios::binary);
  return db::Blob(std::istreambuf_iterator<char>(in), {});
}

// The layout takes its rows from the query named "Clientes" and prints the columns CODIGO_CLIENTE
// and CLIENTE. Query 31 has to keep that name and the alias CLIENTE for the report to find its
// data.
constexpr const char* kRelatorio = R"JSON({
  "titulo": "Declaração", "dados": "Clientes", "imprimeSeVazio": true,
  "fonte": {"familia": "DejaVu Sans", "tamanho": 9},
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 10, "base": 10}},
  "bandas": {"detalhe": {"altura": 6, "elementos": [
    {"tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 5, "campo": "CODIGO_CLIENTE", "formato": "0"},
    {"tipo": "campo", "x": 32, "y": 0, "largura": 120, "altura": 5, "campo": "CLIENTE"}]}}
})JSON";

// Fixture with three templates: 1 is an office document with four parameters and a lookup, 2
// belongs to a group the user is not in, 3 is a report. Tests add further templates through
// Modelo, Query and Parametro, then load one with Escolhe.
class ImprimeDocumento : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder. A
    // folder left over under the same id is emptied first.
    pasta = fs::temp_directory_path() / ("talvo-imprime-doc-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    session_->CreateUser("faturista", "pw");
    session_->Login("faturista", "pw");
    // The name is read back after Login, so the group row below holds it exactly as the database
    // reports it.
    const std::string usuario = Valor("SELECT USER FROM DUAL").AsString();
    // The doubled apostrophe is SQL escaping: client 8 is stored as MERCADO O'BRIEN, a name that a
    // lookup pasting text into its statement could not handle.
    for (const char* s : {
             "INSERT INTO TALVO.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 10)",
             "INSERT INTO TALVO.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (2, 20)",
             // a group that lists the login as a pattern does not list the user
             "INSERT INTO TALVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (20, '%')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'ACOUGUE CENTRAL')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (8, 'MERCADO O''BRIEN')",
             "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (9, 'FRIGO NORTE')",
         })
      Sql(s);
    // Access runs from template to folder to group to user. Group 10 lists the user and owns
    // folder 1, so templates 1 and 3 are found; template 2 sits in folder 2, of group 20.
    Sql("INSERT INTO TALVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (10, :u)", {{"u", usuario}});
    Modelo(1, "Termo de Compromisso", "O", "termo.odt", Odt(pasta), 1);
    Modelo(2, "Fora do grupo", "O", "outro.odt", Odt(pasta), 2);
    const std::string r = kRelatorio;
    // Type "R" takes the report path and "O" the office path. A report's MODELO holds the JSON
    // layout itself, and its file name stays empty.
    Modelo(3, "Declaração", "R", "", db::Blob(r.begin(), r.end()), 1);
    // Template 1: the clients of a list (ORDEM 3), an observation, a client looked up with its name.
    Query(11, 1, "Clientes",
          "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL CLIENTE, :OBS OBS FROM TALVO_FIN.CLIENTE WHERE TO_CHAR(CODIGO_CLIENTE) IN"
          " (SELECT CARACTER FROM TALVO.CLAUSULA_IN WHERE CHAVE = 3) ORDER BY CODIGO_CLIENTE");
    // The first column, CODIGO, is what the lookup puts in the edit; the second, NOME, becomes the
    // description beside it. Parameter 102 points to this query by its id, 12.
    Query(12, 1, "PesquisaCliente", "SELECT RAZAO_SOCIAL CODIGO, 'Cliente ' || RAZAO_SOCIAL NOME FROM TALVO_FIN.CLIENTE", 1);
    Parametro(101, 1, "OBS", "Observação", "Caracter", "sem pendências", 120, 1);
    Parametro(102, 1, "CLIENTE_NOME", "Cliente", "Caracter", "", 150, 2, 1, 0, 12);
    // ORDEM 3 is also the key under which the list's values go to CLAUSULA_IN, and query 11 reads
    // them with CHAVE = 3. Moving this parameter to another position means changing that statement
    // too.
    Parametro(103, 1, "CLIENTES", "Clientes", "Lista de Valores", "", 150, 3);
    Parametro(104, 1, "EMPRESA", "Empresa", "Numérico", "1", 60, 4, 0, 1);  // internal
    Query(31, 3, "Clientes", "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL CLIENTE FROM TALVO_FIN.CLIENTE"
                             " WHERE CODIGO_CLIENTE >= :DESDE ORDER BY CODIGO_CLIENTE");
    // The name is in lower case here while the statement says :DESDE and a test passes "DESDE", so
    // the match must ignore case. The default 8 leaves out client 7.
    Parametro(301, 3, "desde", "A partir de", "Numérico", "8", 60, 1);
    tela.reset(ui::Form::Create<F>(nullptr));
    tela->DiretorioTemp = pasta.string();
    shell = std::make_shared<sys::ShellRecorder>();
    // From here on, documents the screen shows are recorded in shell->calls instead of being
    // opened. The previous shell is kept for TearDown to put back.
    shellAnterior = sys::SetShell(shell);
  }
  void TearDown() override {
    // The screen goes first, while the recording shell, its folder and the database session still
    // exist.
    tela.reset();
    sys::SetShell(shellAnterior);
    fs::remove_all(pasta);
    LadoFaturamentoTeste::TearDown();
  }
  // The parameter pasta is the folder's id in the database and hides the fixture's member of the
  // same name, which is a path on disk.
  void Modelo(int id, const char* descricao, const char* tipo, const char* arquivo, const db::Blob& modelo, int pasta) {
    Sql("INSERT INTO TALVO.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO,"
        " ID_GRUPO_DOCUMENTO_PASTA) VALUES (:i, :d, :t, :a, :m, :p)",
        {{"i", id}, {"d", descricao}, {"t", tipo}, {"a", arquivo}, {"m", modelo}, {"p", pasta}});
  }
  void Query(int id, int modelo, const char* nome, const char* sql, int pesquisa = 0) {
    Sql("INSERT INTO TALVO.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL,"
        " PESQUISA) VALUES (:i, :m, :n, :s, :p)",
        {{"i", id}, {"m", modelo}, {"n", nome}, {"s", sql}, {"p", pesquisa}});
  }
  // The last three arguments mark a parameter with a lookup description, an internal one that gets
  // no control, and the id of its lookup query. A query of 0 is stored as NULL, meaning no lookup.
  void Parametro(int id, int modelo, const char* nome, const char* label, const char* tipo, const char* padrao,
                 int tamanho, int ordem, int pesquisa = 0, int interno = 0, int query = 0) {
    Sql("INSERT INTO TALVO.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO_PARAMETRO, ID_MODELO_DOCUMENTO, NOME, LABEL,"
        " TIPO, VALOR_DEFAULT, TAMANHO, ORDEM, PESQUISA_DESCRICAO, PARAMETRO_INTERNO, ID_MODELO_DOCUMENTO_QUERY)"
        " VALUES (:i, :m, :n, :l, :t, :v, :w, :o, :p, :x, :q)",
        {{"i", id}, {"m", modelo}, {"n", nome}, {"l", label}, {"t", tipo}, {"v", padrao}, {"w", tamanho},
         {"o", ordem}, {"p", pesquisa}, {"x", interno}, {"q", query == 0 ? db::Value() : db::Value(query)}});
  }
  // Setting the text does not load the template; the exit handler does, and it is called directly
  // because no focus moves in a test. For a template that is not found, the handler's EAbort
  // reaches the caller.
  void Escolhe(int id) {
    tela->edtDocumento->SetText(std::to_string(id));
    tela->edtDocumentoExit(tela->edtDocumento);
  }

  fs::path pasta;
  std::unique_ptr<F> tela;
  std::shared_ptr<sys::ShellRecorder> shell;
  std::shared_ptr<sys::Shell> shellAnterior;
};

TEST_F(ImprimeDocumento, ThePanelHasARowPerParameterAndTheListTwo) {
  Escolhe(1);
  EXPECT_EQ(tela->lblDocumento->Caption(), "Termo de Compromisso");
  EXPECT_NE(dynamic_cast<ui::Edit*>(tela->ControleParametro("obs")), nullptr);  // any letter case
  EXPECT_NE(dynamic_cast<ui::Memo*>(tela->ControleParametro("CLIENTES")), nullptr);
  EXPECT_EQ(tela->ControleParametro("EMPRESA"), nullptr);  // internal: no control
  EXPECT_EQ(static_cast<ui::Edit*>(tela->ControleParametro("OBS"))->Text(), "sem pendências");
  // Three of the four parameters are visible at 25 each, and the list's second row adds 28, so the
  // panel grows by 103.
  EXPECT_EQ(tela->gbParametros->Height(), F::kPainelVazio + 3 * 25 + 28);
  EXPECT_EQ(tela->ClientHeight(), F::kTelaVazia + 3 * 25 + 28);
  static_cast<ui::Memo*>(tela->ControleParametro("CLIENTES"))->SetText("7\n9");
  EXPECT_FALSE(Foto(tela.get(), "TF_ImprimeDocumento").empty());
  // Another template empties the panel; a small display stops the screen growing, not the panel.
  tela->AlturaTela = F::kTelaVazia + 70 + 30;
  Escolhe(3);
  EXPECT_EQ(tela->ControleParametro("OBS"), nullptr);
  EXPECT_EQ(tela->gbParametros->Height(), F::kPainelVazio + 25);
  EXPECT_EQ(tela->ClientHeight(), F::kTelaVazia + 25);
  Escolhe(1);
  EXPECT_EQ(tela->gbParametros->Height(), F::kPainelVazio + 3 * 25 + 28);
  // Template 1 needs 103 above the empty screen but the display allows 100 in all, so the screen
  // keeps the 25 it had for template 3 while the panel takes its full height.
  EXPECT_EQ(tela->ClientHeight(), F::kTelaVazia + 25);
  // Five parameters of which two lists: each list takes its second row, on a display that holds them.
  Modelo(4, "Cinco parâmetros", "O", "cinco.odt", Odt(pasta), 1);
  Parametro(401, 4, "A", "A", "Caracter", "", 80, 1);
  Parametro(402, 4, "LISTA_B", "B", "Lista de Valores", "", 80, 2);
  Parametro(403, 4, "C", "C", "Data", "", 80, 3);
  Parametro(404, 4, "LISTA_D", "D", "Lista de Valores", "", 80, 4);
  Parametro(405, 4, "E", "E", "Numérico", "0", 80, 5);
  tela->AlturaTela = 2000;
  Escolhe(4);
  // Five rows of 25 and two list rows of 28 add 181 to the panel, and with the display raised to
  // 2000 the screen grows by as much.
  EXPECT_EQ(tela->gbParametros->Height(), F::kPainelVazio + 5 * 25 + 2 * 28);
  EXPECT_EQ(tela->ClientHeight(), F::kTelaVazia + 5 * 25 + 2 * 28);
  // E must start more than one plain row below LISTA_D; a gap of just 25 would put it over the
  // list's second row.
  EXPECT_GT(tela->ControleParametro("E")->Top(), tela->ControleParametro("LISTA_D")->Top() + 25);
}

TEST_F(ImprimeDocumento, OnlyTheUsersOwnTemplatesAreFound) {
  messages->ExpectDlg("Atenção! Documento não localizado. Por favor verifique.", ui::mtWarning, ui::mbOK);
  // The refusal shows its message and then throws EAbort, and the caption is back at "<Nenhum>",
  // so no template counts as chosen.
  EXPECT_THROW(Escolhe(2), ui::EAbort);
  EXPECT_EQ(tela->lblDocumento->Caption(), "<Nenhum>");
  // Without the screen nothing prints.
  messages->ExpectDlg("Atenção! Documento não localizado. Por favor verifique.", ui::mtWarning, ui::mbOK);
  EXPECT_THROW(tela->ImprimeDocumentoSemTela(2, {}, tela->B_Visualiza), ui::EAbort);
  EXPECT_TRUE(shell->calls.empty());
  messages->ExpectBox("Informe um modelo antes !!!", ".:: Advertência ::.");
  // A text of blanks counts as no template: the button answers with a message box and throws
  // nothing.
  tela->edtDocumento->SetText(" ");
  tela->B_Visualiza->Click();
}

TEST_F(ImprimeDocumento, TheDescriptionLookupBindsTheTypedText) {
  Escolhe(1);
  auto* e = static_cast<ui::Edit*>(tela->ControleParametro("CLIENTE_NOME"));
  // The apostrophe in the first text must arrive intact for its client to be found. The second
  // would match all clients if it became part of the statement; as a bound value it is a name no
  // client has, so the description is empty.
  for (const auto& [digitado, descricao] : {std::pair<std::string, std::string>{"MERCADO O'BRIEN", "Cliente MERCADO O'BRIEN"},
                                           {"' OR 1=1 --", ""},
                                           {"", ""}}) {
    SCOPED_TRACE(digitado);
    e->SetText(digitado);
    e->OnExit(e);
    EXPECT_EQ(tela->DescricaoParametro("CLIENTE_NOME"), descricao);
  }
  // A lookup without rows or columns gives no description and no error.
  Sql("UPDATE TALVO.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT RAZAO_SOCIAL CODIGO FROM TALVO_FIN.CLIENTE'"
      " WHERE ID_MODELO_DOCUMENTO_QUERY = 12");
  // The client exists, but the lookup now returns a single column, so there is nothing to take the
  // description from.
  e->SetText("FRIGO NORTE");
  e->OnExit(e);
  EXPECT_EQ(tela->DescricaoParametro("CLIENTE_NOME"), "");
}

// F3 in a parameter's edit opens its lookup, which is handed only the parameters its statement names
// (the template's other parameters are no business of the lookup's).
TEST_F(ImprimeDocumento, F3OpensTheLookupWithTheParametersItNames) {
  Escolhe(1);
  auto* e = static_cast<ui::Edit*>(tela->ControleParametro("CLIENTE_NOME"));
  int abertas = 0;
  // Stands in for the user in the lookup window: mrOk accepts the row it stands on, whose CODIGO
  // then fills the edit. The counter tells whether the window opened at all.
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form&) {
    ++abertas;
    return ui::mrOk;
  });
  int tecla = Qt::Key_F3;
  e->OnKeyDown(e, tecla, 0);
  EXPECT_EQ(abertas, 1);
  EXPECT_EQ(e->Text(), "ACOUGUE CENTRAL");
  EXPECT_EQ(tela->DescricaoParametro("CLIENTE_NOME"), "Cliente ACOUGUE CENTRAL");
  // A lookup that names another parameter gets its current value (its one row needs it).
  Sql("UPDATE TALVO.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT RAZAO_SOCIAL CODIGO, RAZAO_SOCIAL NOME FROM"
      " TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 9 AND :OBS = ''sem pendências''' WHERE ID_MODELO_DOCUMENTO_QUERY = 12");
  tecla = Qt::Key_F3;
  e->OnKeyDown(e, tecla, 0);
  EXPECT_EQ(abertas, 2);
  // The statement yields client 9 only if :OBS arrives with the edit's default text, so this name
  // in the edit shows that the value was handed over.
  EXPECT_EQ(e->Text(), "FRIGO NORTE");
  // Another key opens nothing.
  tecla = Qt::Key_F4;
  e->OnKeyDown(e, tecla, 0);
  EXPECT_EQ(abertas, 2);
}

TEST_F(ImprimeDocumento, AReportTemplatePrintsItsQueryWithTheParameters) {
  std::vector<report::Documento> impressos;
  auto imp = report::DefineImpressao([&](const report::Documento& d, const std::string&, int) { impressos.push_back(d); });
  // The preview presses its own print button at once, so the previewed report lands in impressos
  // just like the printed one.
  auto prev = report::DefineExibicaoPreview([](report::JanelaPreview& j) { j.BotaoImprimir()->click(); });
  // DESDE 9 overrides the default 8, which narrows the report to client 9; the later run without
  // parameters takes in clients 8 and 9.
  tela->VisualizaDocumentoSemTela(3, {{"DESDE", db::Value(9)}}, tela->B_Visualiza);
  // A screen made for the next use, as the managers make one per use: the default, 8.
  tela.reset(ui::Form::Create<F>(nullptr));
  tela->ImprimeDocumentoSemTela(3, {}, tela->B_Imprime);
  report::DefineImpressao(imp);
  report::DefineExibicaoPreview(prev);
  ASSERT_EQ(impressos.size(), 2u);
  EXPECT_FALSE(impressos[0].PaginaContem(0, "MERCADO O'BRIEN"));
  EXPECT_TRUE(impressos[0].PaginaContem(0, "FRIGO NORTE"));
  EXPECT_TRUE(impressos[1].PaginaContem(0, "MERCADO O'BRIEN"));
  EXPECT_FALSE(impressos[1].PaginaContem(0, "ACOUGUE CENTRAL"));
}

// The office path through recording stand-ins of LibreOffice and the print service.
class ImprimeDocumentoOffice : public ImprimeDocumento {
protected:
  void SetUp() override {
    ImprimeDocumento::SetUp();
    // Records the program with its last argument. For anything but lp it plays the conversion: the
    // last argument is the document and the one before it the output folder, so /x/a.odt with
    // folder /x leaves /x/a.pdf. The 0 means success.
    executor = office::DefineExecutorProcesso([this](const std::string& p, const std::vector<std::string>& a) {
      chamadas.push_back(p + " " + a.back());
      if (p != "lp") std::ofstream(fs::path(a[a.size() - 2]) / (fs::path(a.back()).stem().string() + ".pdf")) << "%PDF";
      return 0;
    });
    localizador = office::DefineLocalizadorOffice([] { return std::string("soffice"); });
    // Waiting costs no time here, so the test of a queue that stays full ends at once.
    office::DefinePausa([](std::chrono::milliseconds) {});
    // The counter reads fila at the moment of the call, so a test can change the queue's length
    // after SetUp.
    office::DefineContadorFila([this](const std::string&) { return fila; });
    dialogo = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      // Casting to a reference throws if a dialog other than the print dialog is run, so an
      // unexpected one fails the test.
      auto& p = dynamic_cast<ui::PrintDialog&>(d);
      p.PrinterName = "Expedicao";
      p.Copies = 0;
      return true;
    });
  }
  void TearDown() override {
    // The callbacks hold this fixture's address, so they must be gone before it is destroyed. The
    // pause and the queue counter have no saved predecessor and are reset to empty functions.
    office::DefineExecutorProcesso(executor);
    office::DefineLocalizadorOffice(localizador);
    office::DefinePausa({});
    office::DefineContadorFila({});
    ui::DefineExecucaoDialogo(dialogo);
    ImprimeDocumento::TearDown();
  }
  office::ExecutorProcesso executor;
  office::LocalizadorOffice localizador;
  ui::ExecucaoDialogo dialogo;
  std::vector<std::string> chamadas;
  // Number of jobs the print queue reports; 0 lets the next document go at once.
  int fila = 0;
};

TEST_F(ImprimeDocumentoOffice, OneDocumentPerListedClientShownThenPrintedOneAtATime) {
  // The list is given as 9 then 7, yet client 7 comes out first because the query orders by code.
  // NADA names no parameter of the template and is ignored.
  const F::Parametros params = {{"CLIENTES", db::Value("9\n7")}, {"NADA", db::Value("x")}};
  messages->ExpectBox("Processo Concluído!", ".:: Aviso ::.");
  tela->VisualizaDocumentoSemTela(1, params, tela->B_Visualiza);
  ASSERT_EQ(shell->calls.size(), 2u);
  // CLIENTE is filled in although its marker was split in the template, and OBS, not passed, takes
  // its default.
  EXPECT_EQ(office::TextoDocumento(shell->calls[0].target), "Termo de ACOUGUE CENTRAL (7) - sem pendências\n");
  EXPECT_EQ(office::TextoDocumento(shell->calls[1].target), "Termo de FRIGO NORTE (9) - sem pendências\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 3").AsInteger(), 2);

  messages->ExpectBox("Processo Concluído!", ".:: Aviso ::.");
  tela->ImprimeDocumentoSemTela(1, params, tela->B_Imprime);
  // Two documents take two calls each. The first two calls are the conversion and then lp, so a
  // document is printed before the next one is converted. The dialog's 0 copies do not keep them
  // from printing.
  ASSERT_EQ(chamadas.size(), 4u);
  EXPECT_EQ(chamadas[0].rfind("soffice ", 0), 0u);
  EXPECT_EQ(chamadas[1].rfind("lp ", 0), 0u);
  // Every file the screen wrote is gone once it lets its documents go.
  const std::vector<std::string> arquivos = tela->ArquivosTemporarios();
  EXPECT_GE(arquivos.size(), 5u);
  // The list of files was copied beforehand, so it can still be checked after the screen has let
  // go of its documents.
  tela->FechaOffice();
  for (const std::string& a : arquivos) EXPECT_FALSE(fs::exists(a)) << a;
}

TEST_F(ImprimeDocumentoOffice, AQueueThatNeverEmptiesStopsThePrint) {
  // The first document is sent, then the wait for the queue to empty gives up. Clients 8 and 9 are
  // not printed, and the message names 1 as the last document sent.
  fila = 1;  // a paused printer
  messages->ExpectBox("A fila da impressora não esvaziou a tempo: os documentos seguintes ao 1 não foram impressos.",
                      ".:: Advertência ::.");
  tela->ImprimeDocumentoSemTela(1, {{"CLIENTES", db::Value("7\n8\n9")}}, tela->B_Imprime);
  EXPECT_EQ(std::count_if(chamadas.begin(), chamadas.end(), [](const std::string& c) { return c.rfind("lp ", 0) == 0; }),
            1);
}

TEST_F(ImprimeDocumentoOffice, WithoutTheSuiteNothingPrints) {
  // Replaces the locator set in SetUp; an empty path means no suite was found. TearDown still
  // restores the one saved before SetUp.
  office::DefineLocalizadorOffice([] { return std::string(); });
  messages->ExpectBox("Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do "
                      "Microsoft Office ou OpenOffice",
                      ".:: Advertência ::.");
  tela->ImprimeDocumentoSemTela(1, {{"CLIENTES", db::Value("7")}}, tela->B_Imprime);
  EXPECT_TRUE(chamadas.empty());
}

// A suite that is there but will not start stops the print at its first document with the start
// message (no "Processo Concluído!"); a template that cannot be written gives the template's.
TEST_F(ImprimeDocumentoOffice, ASuiteThatWillNotStartAndAnUnwritableTemplateSayWhich) {
  // A null nomeArquivo leaves the template row alone. The cases must keep this order: the empty
  // name written by the second stays in the table and would spoil the first if it ran later.
  const struct {
    const char* caso;
    const char* nomeArquivo;  // the template row's file name
    int saida;                // what starting the suite answers
    const char* mensagem;
    size_t chamadas;
  } casos[] = {
      {"not started", nullptr, office::kProgramaNaoIniciado,
       "Não foi possível iniciar o OpenOffice.\rVerifique se este software está instalado!", 1},
      {"no file name", "", 0,
       "Não foi possível acessar o modelo do OpenOffice.\rVerifique se existe layout do modelo cadastrado ou se o "
       "mesmo não está sendo visualizado!",
       0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    chamadas.clear();
    if (c.nomeArquivo)
      Sql("UPDATE TALVO.MODELO_DOCUMENTO SET NOME_ARQUIVO = :n WHERE ID_MODELO_DOCUMENTO = 1", {{"n", c.nomeArquivo}});
    office::DefineExecutorProcesso([&](const std::string& p, const std::vector<std::string>& a) {
      chamadas.push_back(p + " " + a.back());
      return c.saida;
    });
    messages->ExpectBox(c.mensagem, ".:: Advertência ::.");
    tela->ImprimeDocumentoSemTela(1, {{"CLIENTES", db::Value("7\n8")}}, tela->B_Imprime);
    // Two clients are listed, so a single call shows that the second document was not tried after
    // the first failed. With no file name, the suite is not started at all.
    EXPECT_EQ(chamadas.size(), c.chamadas);
    // Checked inside the loop, so a message that did not appear is reported under its own case.
    EXPECT_EQ(messages->Pending(), 0u);
  }
}

// A detail query linked to its master reads its parameter from the master's current row and
// follows it as the master scrolls; a detail of a master not among the queries keeps its own.
TEST_F(ImprimeDocumento, ADetailLinkedToItsMasterFollowsTheMastersCurrentRow) {
  Query(51, 5, "Clientes", "SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE IN (7, 9) ORDER BY 1");
  Query(52, 5, "Nome", "SELECT RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
  Query(53, 5, "Orfa", "SELECT RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
  Sql("UPDATE TALVO.MODELO_DOCUMENTO_QUERY SET ID_QUERY_MASTER = 51 WHERE ID_MODELO_DOCUMENTO_QUERY = 52");
  // No query has id 99, so this detail has no master to link to even though its statement has the
  // same parameter as the linked one.
  Sql("UPDATE TALVO.MODELO_DOCUMENTO_QUERY SET ID_QUERY_MASTER = 99 WHERE ID_MODELO_DOCUMENTO_QUERY = 53");
  std::vector<modelodoc::ConsultaModelo> consultas = modelodoc::ConsultasModelo(5);
  ASSERT_EQ(consultas.size(), 3u);
  // Query 51 counts as a master because query 52 names it in ID_QUERY_MASTER.
  EXPECT_TRUE(consultas[0].mestre);
  EXPECT_EQ(consultas[1].nomeMestre, "Clientes");
  modelodoc::LigaDetalhes(consultas);
  db::Query& mestre = *consultas[0].query;
  db::Query& detalhe = *consultas[1].query;
  mestre.Open();
  // Opened after its master, so :CODIGO_CLIENTE comes from the master's first row, client 7.
  detalhe.Open();
  EXPECT_EQ(detalhe.FieldByName("RAZAO_SOCIAL").AsString(), "ACOUGUE CENTRAL");
  mestre.Next();
  // The detail is not reopened by hand: moving the master to client 9 is enough to fetch its new
  // row.
  EXPECT_EQ(detalhe.FieldByName("RAZAO_SOCIAL").AsString(), "FRIGO NORTE");
  EXPECT_EQ(consultas[2].query->GetDataSource(), nullptr);
}

}  // namespace
