// The demo's drafts for the taxes and import tabs, as a clerk of company 1 opens them: 6181's lines
// generated from its items and the one typed by hand, kept by "Processar"; 6182's import declaration
// complete and its link to an export invoice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace fs = std::filesystem;

namespace {

// Each test works on its own file copy of the demo database, through a real login, with the global
// data module swapped for the fixture's. Tests open a draft with Abre and must cancel its edit
// before opening the next.
class NotaEntradaTributacaoDemo : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    // The skip comes before anything is built, and since gtest still calls TearDown after a
    // skipped SetUp, TearDown repeats this condition.
    if (database::TestsOnServer()) GTEST_SKIP() << "the demo file is the embedded back-end's";
    ScreenTest::SetUp();
    // The process id keeps parallel test processes apart; a folder left by an earlier process with
    // the same id is cleared first.
    pasta_ = fs::temp_directory_path() / ("talvo-tributacao-demo-" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    database::CopyDemoDatabase((pasta_ / "demo.db").string(), {"DEMO", "Senha-Tributacao-Demo-4c1", "ROLE4TRIB7"});
    session_ = db::Connection::OpenFile((pasta_ / "demo.db").string());
    session_->Login("DEMO", "Senha-Tributacao-Demo-4c1");
    session_->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
    // The global will point at a member of this fixture, so the previous module is kept for
    // TearDown to put back before the fixture is destroyed.
    anterior_ = DataModule_Library;
    DataModule_Library = &modulo_;
    modulo_.Database1.AttachHandle(session_.get());
    lista = ui::Form::Create<TF_Nota_Entrada_Novo>(app.get());
    F_Nota_Entrada_Novo = lista;
    lista->FormShow(lista);
  }
  void TearDown() override {
    if (database::TestsOnServer()) return;
    // The form goes first, while its module and session still exist; the handle is detached before
    // the connection it points to is destroyed, and the folder is deleted once the connection is
    // closed.
    ui::Free(lista);
    ScreenTest::TearDown();
    modulo_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    session_.reset();
    fs::remove_all(pasta_);
  }
  // Leaves the list's query in edit state on the chosen invoice, which the detail form shares as
  // its MainTable.
  TF_Nota_Entrada_Detalhe_Novo& Abre(int seq) {
    db::Query& q = lista->Q_Nota_Entrada;
    EXPECT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
    d.MainTable = &q;
    q.Edit();
    d.FormShowDetalhe(&d);
    return d;
  }
  // Gives one "tax/nature/taxation origin," entry per line of invoice 131801, such as "1/1102/2
  // M,", or an empty string without lines. Ordering by origin first puts A before M.
  std::string Linhas() {
    auto st = session_->Prepare(
        "SELECT CODIGO_TIPO_IMPOSTO || '/' || CODIGO_NATUREZA_OPERACAO || '/' || CODIGO_TIPO_TRIBUTACAO || ' ' || ORIGEM"
        "  FROM TALVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 131801"
        " ORDER BY ORIGEM, CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO");
    std::string t;
    while (st.Step()) t += st.Column(0).AsString() + ",";
    return t;
  }

  fs::path pasta_;
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library modulo_;
  TDataModule_Library* anterior_ = nullptr;
  TF_Nota_Entrada_Novo* lista = nullptr;
};

TEST_F(NotaEntradaTributacaoDemo, DraftWithGeneratedAndTypedLinesAndTheImportDraft) {
  TF_Nota_Entrada_Detalhe_Novo& d = Abre(131801);
  ASSERT_TRUE(d.TabSheetImpostos->TabVisible());
  d.PageControl1->SetActivePage(d.TabSheetImpostos);
  d.PageControl1Change(d.PageControl1);
  EXPECT_EQ(Linhas(), "1/1102/1 A,1/1556/3 A,1/1102/2 M,");
  EXPECT_EQ(d.Q_Grid_Tributacao.RecordCount(), 3);
  EXPECT_TRUE(d.b_gera_tributacao->Enabled());
  d.b_gera_tributacaoClick(d.b_gera_tributacao);
  // The same text after the click shows that the M line survived and the A lines were not doubled.
  EXPECT_EQ(Linhas(), "1/1102/1 A,1/1556/3 A,1/1102/2 M,");
  EXPECT_EQ(messages->Pending(), 0u);
  // Drops the edit begun by Abre before the next call moves the same query to another invoice.
  lista->Q_Nota_Entrada.Cancel();

  TF_Nota_Entrada_Detalhe_Novo& i = Abre(131802);
  EXPECT_TRUE(i.TabInvoice->TabVisible());
  ASSERT_EQ(i.Q_NotaEntradaInvoice.RecordCount(), 1);
  EXPECT_EQ(i.Q_NotaEntradaInvoice.FieldByName("NUMERO_INVOICE").AsString(), "INV-2026/0181");
  // Makes this item the current row before the import data is validated.
  ASSERT_TRUE(i.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(131803)));
  EXPECT_TRUE(i.validaDadosImportacao());
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA_ADICAO WHERE SEQUENCIAL_ITEM_ENTRADA = 131803")
                .AsInteger(),
            2);
  lista->Q_Nota_Entrada.Cancel();
}

}  // namespace
