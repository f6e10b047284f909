// The accompanying documents of the selected CT-e: which kinds each CT-e gets,
// the checks before anything prints, one template run per CT-e with key 17
// holding it, and the freight letters the manager prints.
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "foundation/U_TALVO.h"
#include "platform/office/Mesclagem.h"
#include "platform/office/Suite.h"
#include "platform/sys/Shell.h"
#include "printing/U_eDoc_Impressao_Documentos.h"

namespace fs = std::filesystem;

namespace {

using F = TF_eDocImpressaoDocumentos;

// Builds a one-paragraph text document and returns its bytes as a template. texto is pasted into
// the XML as it stands, so the caller must escape it.
db::Blob Odt(const fs::path& caminho, const std::string& texto) {
  const std::string conteudo =
      std::string(R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)"
                  R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
                  R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text><text:p>)") +
      texto + "</text:p></office:text></office:body></office:document-content>";
  int erro = 0;
  zip_t* z = zip_open(caminho.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  const std::string mime = "application/vnd.oasis.opendocument.text";
  // The OpenDocument package format wants mimetype as the first entry and stored without
  // compression, so this comes before content.xml. The buffers are not copied by libzip: mime and
  // conteudo must live until the archive is closed.
  zip_int64_t i = zip_file_add(z, "mimetype", zip_source_buffer(z, mime.data(), mime.size(), 0), 0);
  zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  zip_file_add(z, "content.xml", zip_source_buffer(z, conteudo.data(), conteudo.size(), 0), 0);
  // libzip writes the file at this point, so reading it back any earlier would give nothing
  // usable.
  zip_close(z);
  std::ifstream in(caminho, std::ios::binary);
  return db::Blob(std::istreambuf_iterator<char>(in), {});
}

class ImpressaoDocumentosCTe : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override {
    LadoFaturamentoTeste::SetUp();
    // The login comes before the seeding, where the document group is granted to USER, the
    // database's current user.
    session_->CreateUser("faturista", "pw");
    session_->Login("faturista", "pw");
    // The process id in the name keeps test processes running at the same time apart, and
    // remove_all clears what an earlier process with the same id may have left.
    pasta = fs::temp_directory_path() / ("talvo-docs-cte-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    // Entity 71 carries the same CPF_CNPJ as company 1, which is what marks it as the group's own
    // fleet. Trip 1 is subcontracted and has a fuelling order; trip 2 has neither.
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) VALUES (1, 'FRIGORIFICO', '11222333000181')",
             "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ID_MODELO_DOCUMENTO_CONTRATO) VALUES (1, 50)",
             "INSERT INTO TALVO.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 10)",
             "INSERT INTO TALVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) SELECT 10, USER FROM DUAL",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (70, 'TRANSPORTES TERCEIRO', '99888777000166')",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (71, 'FRIGORIFICO (FROTA)', '11222333000181')",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (80, 'REMETENTE', '1')",
             // the payer (the sender) has two declarations registered
             "INSERT INTO TALVO_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE,"
             " ID_MODELO_DOCUMENTO) VALUES (1, 1, 80, 51)",
             "INSERT INTO TALVO_VEN.DOCUMENTOS_TRANSPORTADORA (ID_DOCUMENTOS_TRANSPORTADORA, CODIGO_EMPRESA, ID_ENTIDADE,"
             " ID_MODELO_DOCUMENTO) VALUES (2, 1, 80, 52)",
             "INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SUBCONTRATACAO) VALUES (1, 1, 1)",
             "INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SUBCONTRATACAO) VALUES (2, 1, NULL)",
             "INSERT INTO TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO (CODIGO_ORDEM_ABASTECIMENTO, ID_CTE_VIAGEM) VALUES (1, 1)",
             // the query every template reads its CT-e by
             "INSERT INTO TALVO.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL)"
             " VALUES (500, 50, 'CTe', 'SELECT NUMERO_DOCUMENTO NUMERO FROM TALVO_FIS.CTE WHERE ID_CTE IN"
             " (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 17)')",
             "INSERT INTO TALVO.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL)"
             " VALUES (510, 51, 'CTe', 'SELECT NUMERO_DOCUMENTO NUMERO FROM TALVO_FIS.CTE WHERE ID_CTE IN"
             " (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 17)')",
         })
      Sql(s);
    // The escaped brackets become the marker <<NUMERO>> in the document, which the merge fills
    // from the query's NUMERO column, giving 3103 for the first CT-e. Template 52 has no marker
    // and no query.
    Modelo(50, "contrato.odt", Odt(pasta / "c.odt", "Contrato do CT-e &lt;&lt;NUMERO&gt;&gt;"));
    Modelo(51, "declaracao.odt", Odt(pasta / "d.odt", "Declaração do CT-e &lt;&lt;NUMERO&gt;&gt;"));
    Modelo(52, "declaracao2.odt", Odt(pasta / "e.odt", "Outra declaração"));
    // 3103 and 3104 on the subcontracted trip; 3105 with the group's own fleet; 3106 on a trip of
    // our own, substituted by 3107.
    CTe(1, 3103, 1, 70);
    CTe(2, 3104, 1, 70);
    CTe(3, 3105, 1, 71);
    CTe(4, 3106, 2, 70);
    // CT-e 5 is of type 3 and names CT-e 4 as the one it substitutes, so 3106 counts as
    // substituted.
    CTe(5, 3107, 2, 70, 3, 4);
    // CT-e 5 gets no freight letter. CT-e 3 does get one, so its absence from the list in the
    // first test is due to the fleet rule and not to the data.
    for (int cte : {1, 2, 3, 4}) Sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE) VALUES (:c, :c)", {{"c", cte}});
    shell = std::make_shared<sys::ShellRecorder>();
    // SetShell and DefineLocalizadorOffice hand back what was there before; both are kept so that
    // TearDown can restore them for other tests.
    shellAnterior = sys::SetShell(shell);
    localizador = office::DefineLocalizadorOffice([] { return std::string("soffice"); });
  }
  // The screen goes first, while its folder still exists, because releasing it deletes the files
  // it made. The folder is removed after that.
  void TearDown() override {
    tela.reset();
    office::DefineLocalizadorOffice(localizador);
    sys::SetShell(shellAnterior);
    fs::remove_all(pasta);
    LadoFaturamentoTeste::TearDown();
  }
  // Every template goes into folder 1, which belongs to group 10. The user's right to it hangs on
  // that one group row.
  void Modelo(int id, const char* arquivo, const db::Blob& modelo) {
    Sql("INSERT INTO TALVO.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO,"
        " ID_GRUPO_DOCUMENTO_PASTA) VALUES (:i, :a, 'O', :a, :m, 1)",
        {{"i", id}, {"a", arquivo}, {"m", modelo}});
  }
  // Uses one id for both the CT-e and its trip order, which links the two. By default it is
  // authorised, in normal emission and paid by sender 80, so the two declarations apply to it.
  void CTe(int id, int numero, int viagem, int subcontratado, int tipo = 0, int substituido = 0) {
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (:i, :v, :i)",
        {{"i", id}, {"v", viagem}});
    Sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE,"
        " ID_CTE_VIAGEM_PEDIDO, SUBCONTRATADO_ID_ENTIDADE, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, ID_CTE_SUBSTITUIDO)"
        " VALUES (:i, 1, '1', :n, 'A', 1, :t, :i, :s, 0, 80, :sub)",
        {{"i", id}, {"n", numero}, {"t", tipo}, {"s", subcontratado},
         {"sub", substituido ? db::Value(substituido) : db::Value()}});
  }
  // Key 16 carries the selection to the screen and is emptied first, so CT-e of an earlier call do
  // not stay selected. The earlier screen is destroyed, which ends the life of any reference
  // returned before.
  F& Abre(const std::vector<int>& ctes) {
    LimpaClausulaIn(16);
    for (int c : ctes) InsereClausulaIn(16, TVariant::Int(c));
    // The manager's two print calls are replaced by recorders that keep just the flag they
    // receive.
    tela.reset(ui::Form::Create<F>(nullptr, F::Manager{[this](bool p) { cartas.push_back(p); },
                                                       [this](bool p) { abastecimentos.push_back(p); }}));
    tela->DiretorioTemp = pasta.string();
    tela->FormShow(nullptr);
    return *tela;
  }
  // Gives one "number kind" text per row in the order of the query, so a comparison also checks
  // the order. It leaves the cursor at the end.
  std::vector<std::string> Tipos() {
    std::vector<std::string> r;
    for (tela->ppQ_Reports.First(); !tela->ppQ_Reports.Eof(); tela->ppQ_Reports.Next())
      r.push_back(tela->ppQ_Reports.FieldByName("NUMERO_DOCUMENTO").AsString() + " " +
                  tela->ppQ_Reports.FieldByName("TIPO").AsString());
    return r;
  }

  fs::path pasta;
  std::unique_ptr<F> tela;
  std::shared_ptr<sys::ShellRecorder> shell;
  std::shared_ptr<sys::Shell> shellAnterior;
  office::LocalizadorOffice localizador;
  // One entry per call to the manager, with true when the call came from the print button.
  std::vector<bool> cartas, abastecimentos;
};

TEST_F(ImpressaoDocumentosCTe, EachCTeGetsTheKindsItQualifiesFor) {
  Abre({1, 3, 4, 5});
  // 3103 has two DE rows because its payer registered two declarations. 3105 goes with the own
  // fleet, so it has no contract and no letter. 3106 was substituted and keeps just its letter,
  // while the declarations go to 3107.
  EXPECT_EQ(Tipos(), (std::vector<std::string>{"3103 AB", "3103 CA", "3103 CO", "3103 DE", "3103 DE", "3105 AB",
                                               "3105 DE", "3105 DE", "3106 CA", "3107 DE", "3107 DE"}));
  EXPECT_TRUE(tela->chkContrato->Checked());
  EXPECT_TRUE(tela->chkAbastecimento->Enabled());
  EXPECT_FALSE(Foto(tela.get(), "TF_eDocImpressaoDocumentos").empty());
  // Only a CT-e of a trip of our own: no contract, no fuelling.
  Abre({4});
  EXPECT_EQ(Tipos(), (std::vector<std::string>{"3106 CA"}));
  EXPECT_FALSE(tela->chkContrato->Enabled());
  // The box must be cleared as well as disabled, since a disabled box that stayed checked would
  // still count as a choice.
  EXPECT_FALSE(tela->chkContrato->Checked());
  EXPECT_FALSE(tela->chkAbastecimento->Enabled());
  // A template outside the user's groups is not offered.
  Sql("DELETE FROM TALVO.GRUPO_DOCUMENTO_USUARIO");
  Abre({1});
  // The contract and the declarations need a template and disappear. Fuelling and freight letters
  // do not, so they remain.
  EXPECT_EQ(Tipos(), (std::vector<std::string>{"3103 AB", "3103 CA"}));
}

TEST_F(ImpressaoDocumentosCTe, TwoContractsOneRunEachWithItsCTeUnderKey17) {
  F& f = Abre({1, 2});
  // The boxes start checked for the kinds on offer, so the others are cleared to leave contracts
  // alone.
  f.chkDeclaracao->SetChecked(false);
  f.chkCartaFrete->SetChecked(false);
  f.chkAbastecimento->SetChecked(false);
  messages->ExpectBox("Processo Concluído!", ".:: Aviso ::.");
  f.B_Visualiza->Click();
  ASSERT_EQ(shell->calls.size(), 2u);
  // The merged text ends with a line break from its paragraph. Finding 3103 here and 3104 in the
  // next file shows that each run saw a single CT-e.
  EXPECT_EQ(office::TextoDocumento(shell->calls[0].target), "Contrato do CT-e 3103\n");
  EXPECT_EQ(office::TextoDocumento(shell->calls[1].target), "Contrato do CT-e 3104\n");
  EXPECT_NE(shell->calls[1].target.find("contrato-3104"), std::string::npos);
  EXPECT_EQ(f.cont, 2);
  // The key still holds id 2, the CT-e of the last run, and no longer id 1, so its content is
  // replaced from run to run.
  EXPECT_EQ(Valor("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 17").AsInteger(), 2);
  EXPECT_TRUE(cartas.empty());
}

// Printed, each CT-e's contract is converted by LibreOffice and goes to the current printer, one
// copy, without a print dialog; the screen's files go when it is released.
TEST_F(ImpressaoDocumentosCTe, PrintedContractsGoToTheCurrentPrinterOneCopyEach) {
  std::vector<std::string> convertidos, impressoes;
  // Takes the place of starting processes. Calls to lp are noted as printing, and any other
  // program is treated as the conversion; both report success with 0.
  const office::ExecutorProcesso executor =
      office::DefineExecutorProcesso([&](const std::string& p, const std::vector<std::string>& a) {
        if (p == "lp") {
          std::string linha = p;
          // Directories are cut from the arguments so the text can be compared without the
          // temporary path. Options such as -n have none and pass unchanged.
          for (const std::string& x : a) linha += " " + fs::path(x).filename().string();
          impressoes.push_back(linha);
          return 0;
        }
        convertidos.push_back(office::TextoDocumento(a.back()));
        // The last argument is the document and the one before it the output folder. A small file
        // with the document's name and a pdf extension is left there, as the real conversion
        // would, so that printing finds something to send.
        std::ofstream(fs::path(a[a.size() - 2]) / (fs::path(a.back()).stem().string() + ".pdf")) << "%PDF";
        return 0;
      });
  // No real waiting and a print queue that always reports zero jobs, so the test does not depend
  // on time or on a printer.
  office::DefinePausa([](std::chrono::milliseconds) {});
  office::DefineContadorFila([](const std::string&) { return 0; });
  F& f = Abre({1, 2});
  for (ui::CheckBox* c : {f.chkDeclaracao, f.chkCartaFrete, f.chkAbastecimento}) c->SetChecked(false);
  messages->ExpectBox("Processo Concluído!", ".:: Aviso ::.");
  f.B_Imprime->Click();
  // The hooks are put back before the checks, because a failing ASSERT leaves the test at once and
  // would carry them into the next one.
  office::DefineExecutorProcesso(executor);
  office::DefinePausa({});
  office::DefineContadorFila({});
  EXPECT_EQ(convertidos, (std::vector<std::string>{"Contrato do CT-e 3103\n", "Contrato do CT-e 3104\n"}));
  ASSERT_EQ(impressoes.size(), 2u);
  // rfind from position 0 tests how the text begins, leaving the rest of the file name open.
  EXPECT_EQ(impressoes[0].rfind("lp -n 1 contrato-3103", 0), 0u) << impressoes[0];
  EXPECT_EQ(impressoes[1].rfind("lp -n 1 contrato-3104", 0), 0u) << impressoes[1];
  EXPECT_TRUE(shell->calls.empty()) << "nothing opens on the desktop";
  // The list is copied before the screen is released; after tela.reset() the reference f may not
  // be used.
  const std::vector<std::string> arquivos = f.ArquivosTemporarios();
  EXPECT_FALSE(arquivos.empty());
  tela.reset();
  for (const std::string& a : arquivos) EXPECT_FALSE(fs::exists(a)) << a;
}

TEST_F(ImpressaoDocumentosCTe, ChecksBeforeAnythingPrints) {
  F& f = Abre({1, 2});
  for (ui::CheckBox* c : {f.chkContrato, f.chkDeclaracao, f.chkCartaFrete, f.chkAbastecimento}) c->SetChecked(false);
  messages->ExpectDlg("É Necessário Informar um Tipo de Documento!", ui::mtWarning, ui::mbOK);
  f.B_Imprime->Click();
  // An unauthorised CT-e in normal emission refuses the run; one in contingency passes.
  Sql("UPDATE TALVO_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 2");
  // The screen is opened again so that it reads the changed situation. Just the freight letter
  // stays checked, which shows that the check covers more than the template documents.
  F& d = Abre({1, 2});
  for (ui::CheckBox* c : {d.chkContrato, d.chkDeclaracao, d.chkAbastecimento}) c->SetChecked(false);
  messages->ExpectDlg("O CT-e 3104 Não esta com situação Autorizada! Por favor Verifique.", ui::mtWarning, ui::mbOK);
  d.B_Imprime->Click();
  // 3103 is authorised, yet its letter is not printed either: one refused CT-e stops the whole
  // run.
  EXPECT_TRUE(cartas.empty());
  // The situation stays 'D'; only the form of emission changes from 1 to 5, and that is enough to
  // let the CT-e through.
  Sql("UPDATE TALVO_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 2");
  F& g = Abre({1, 2});
  for (ui::CheckBox* c : {g.chkContrato, g.chkDeclaracao, g.chkAbastecimento}) c->SetChecked(false);
  // Only the freight letter: no template runs, the manager prints the letters.
  messages->ExpectBox("Processo Concluído!", ".:: Aviso ::.");
  g.B_Imprime->Click();
  // A single call for two CT-e: the manager is asked once for the run, not once per letter.
  EXPECT_EQ(cartas, std::vector<bool>{true});
  EXPECT_TRUE(shell->calls.empty());
  EXPECT_TRUE(g.ArquivosTemporarios().empty());
}

}  // namespace
