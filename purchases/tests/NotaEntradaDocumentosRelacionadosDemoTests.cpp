// The demo's related documents as the header form reads them: one invoice per kind, the import's
// reference that found nothing among the rows apportioned by hand, and the draft without rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-Dos-Documentos-Relacionados-4c1";
constexpr const char* kSenhaPapel = "ROLE4DOCREL3";

// The global data module is swapped for the fixture's own during each test, so the forms run on a
// private copy of the demo database rather than on a shared one.
class NotaEntradaDocumentosRelacionadosDemo : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    // GoogleTest still calls TearDown after a skip in SetUp, which is why TearDown starts with the
    // same check: nothing it releases has been set up by then.
    if (database::TestsOnServer()) GTEST_SKIP() << "the demo file is the embedded back-end's";
    ScreenTest::SetUp();
    // The process id keeps test processes running side by side in separate folders; a folder left
    // behind under a reused id is emptied before the copy is made.
    pasta_ = fs::temp_directory_path() / ("talvo-docrel-demo-" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    database::CopyDemoDatabase((pasta_ / "demo.db").string(), {"DEMO", kSenha, kSenhaPapel});
    session_ = db::Connection::OpenFile((pasta_ / "demo.db").string());
    session_->Login("DEMO", kSenha);
    session_->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
    // Kept for TearDown to put back: modulo_ dies with the fixture, and the global would otherwise
    // point at a destroyed object.
    anterior_ = DataModule_Library;
    DataModule_Library = &modulo_;
    // Only a raw pointer is handed over. session_ remains the owner, so the handle has to be
    // detached before session_ is reset.
    modulo_.Database1.AttachHandle(session_.get());
    lista = ui::Form::Create<TF_Nota_Entrada_Novo>(app.get());
    F_Nota_Entrada_Novo = lista;
    lista->FormShow(lista);
  }
  void TearDown() override {
    if (database::TestsOnServer()) return;
    // Teardown runs against the order of setup: the form goes while its module and connection
    // still exist, then the handle, the session, and last the folder holding the open file.
    ui::Free(lista);
    ScreenTest::TearDown();
    modulo_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    session_.reset();
    fs::remove_all(pasta_);
  }

  fs::path pasta_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library modulo_;
  TDataModule_Library* anterior_ = nullptr;
  TF_Nota_Entrada_Novo* lista = nullptr;
};

TEST_F(NotaEntradaDocumentosRelacionadosDemo, EachDemoInvoiceShowsItsKindOfDocument) {
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  db::Query& q = lista->Q_Nota_Entrada;
  struct Caso {
    int seq;
    std::vector<std::string> tipos;  // the rows' TIPO texts, in key order
  } const casos[] = {{6280, {"Entrada", "Inconsistência"}},
                     {6281, {"Saída"}},
                     {6282, {"Recebimento"}},
                     {6283, {"Nota Fiscal Produtor"}},
                     {6284, {"CT-e"}},
                     {6285, {}}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.seq);
    ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(k.seq)));
    d.MainTable = &q;
    // The detail form is shown on a row in edit state; the Cancel at the end of each pass drops
    // that edit before the next Locate.
    q.Edit();
    d.FormShowDetalhe(&d);
    EXPECT_TRUE(d.tsDocumentosRelacionados->TabVisible());
    db::DataSet& l = d.q_DocumentosRelacionados;
    std::vector<std::string> tipos;
    for (l.First(); !l.Eof(); l.Next()) tipos.push_back(l.FieldByName("TIPO").AsString());
    // Comparing whole vectors checks number, order and text at once; for 6285 both are empty.
    EXPECT_EQ(tipos, k.tipos);
    // The kind can be chosen only while the invoice has no rows, here 6285 alone.
    EXPECT_EQ(d.dbcomboTipo->Enabled(), k.tipos.empty());
    if (k.seq == 6280) {
      // The loop above ran to Eof, so the wanted one of the two rows is located before its fields
      // are read.
      ASSERT_TRUE(l.Locate("ID_NOTA_ENTRADA_DOCUMENTOS", db::Value(132801)));
      EXPECT_EQ(l.FieldByName("VALOR_RATEIO").AsFloat(), 18000);
      EXPECT_EQ(l.FieldByName("NUMERO_DOCUMENTO").AsInteger(), 4512);
      EXPECT_TRUE(d.view_DocRelacionadosRateio->Visible());
      EXPECT_EQ(d.retornaValorPendenteRel(), 450);
      d.resize(1100, 720);
      d.PageControl1->SetActivePage(d.tsDocumentosRelacionados);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Nota_Entrada_Detalhe_Novo-documentos-relacionados-demo").empty());
    }
    // No Locate here: this invoice has a single row, and the cursor is still on it after the loop.
    if (k.seq == 6282) {
      EXPECT_EQ(l.FieldByName("VALOR_FRETE").AsFloat(), 640);
      EXPECT_EQ(l.FieldByName("CLIENTE_FORNECEDOR").AsString(), "João Batista Ferreira");
    }
    q.Cancel();
  }
  EXPECT_EQ(messages->Pending(), 0u);
}

}  // namespace
