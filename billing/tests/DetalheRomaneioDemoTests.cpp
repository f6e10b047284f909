// The load-list detail on the demo company: load list 21 of company 1 opens
// with its items, the client's credit box and the transport tab; load list 31
// of company 4 ("OUTR") with its own items tab; and the review pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

// d edits the very row that f has selected, through MainTable, so the two screens work on one
// query and f has to live at least as long as d.
class DetalheRomaneioDemo : public DemoSessionTest {
protected:
  void TearDown() override {
    // The detail goes first because its MainTable points into the billing screen. The global is
    // cleared so that it does not keep the address of a freed form, and the base class tears down
    // last.
    if (d) ui::Free(d);
    if (f) ui::Free(f);
    F_Faturamento = nullptr;
    DemoSessionTest::TearDown();
  }

  // The billing screen of the company, every situation listed, on the load list; then its detail.
  void AbreDetalhe(int empresa, int romaneio) {
    session_->ExecuteWith("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:e); END;", {{"e", empresa}});
    f = app->CreateForm<TF_Faturamento>();
    F_Faturamento = f;
    f->Show();
    f->SelecionaEmpresa(empresa);
    for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
    f->b_executaClick(f);
    // The helper returns void because a failing ASSERT_TRUE leaves it with a bare return.
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)))
        << "load list " << romaneio << " is not listed on company " << empresa << "'s billing screen";
    d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
    d->MainTable = &f->Q_Romaneio;
    // The row is put into editing before the detail shows; both tests end with Cancel on this
    // query, so the edit is dropped rather than stored.
    f->Q_Romaneio.Edit();
    d->Show();
    d->showNormal();
    d->resize(1240, 800);
    ui::Application::ProcessMessages();
  }

  static std::string Foto(QWidget* w, const std::string& nome) {
    ui::Application::ProcessMessages();
    if (QWidget* foco = w->focusWidget()) foco->clearFocus();
    // It is enough that the variable is set, even to nothing, for the picture to go to
    // docs/screens under its name; otherwise it goes to the review path.
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                 : ui::ReviewShotPath(nome);
    // A picture that could not be saved comes back as an empty path, which the callers test with
    // empty().
    return ui::GrabToPng(w, path) ? path : std::string();
  }

  TF_Faturamento* f = nullptr;
  TF_Faturamento_Detalhe_Romaneio* d = nullptr;
};

TEST_F(DetalheRomaneioDemo, PendingLoadListWithItemsCreditAndTransport) {
  AbreDetalhe(1, 21);
  EXPECT_EQ(d->PageControl1->ActivePage(), d->TabPedidoSemLeitor);
  EXPECT_EQ(d->Q_Item_Pedido.RecordCount(), 3);
  ASSERT_TRUE(d->Q_Credito_Cliente.Active());
  EXPECT_EQ(d->Q_Credito_Cliente.FieldByName("VALOR_LIMITE_PEDIDO").AsFloat(), 70000);
  EXPECT_TRUE(d->TabSheet3->TabVisible()) << "certificates are switched on";
  EXPECT_TRUE(d->tbsTransporte->TabVisible()) << "the carrier issues cargo manifests";
  EXPECT_EQ(f->Q_Romaneio.FieldByName("CEP_INICIAL").AsString(),
            session_->QueryValue("SELECT TALVO.SO_NUMERO(CEP) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString())
      << "the start is where the company loads";
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio").empty());

  // The client is near its order limit: 100 kg more of the first item are refused.
  messages->ExpectBox("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !", ".:: Advertência ::.");
  db::Query& q = d->Q_Item_Pedido;
  ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(2301)));
  q.Edit();
  q.FieldByName("QUANTIDADE_PESO").SetAsFloat(2100);
  // Post aborts after the message, and the Cancel below drops the refused weight before the test
  // moves on.
  EXPECT_THROW(q.Post(), ui::EAbort);
  q.Cancel();

  d->PageControl1->SetActivePage(d->tbsTransporte);
  // The change handler is called by hand, so the tab's preparation does not depend on
  // SetActivePage firing it.
  d->PageControl1Change(d);
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio-Transporte").empty());
  f->Q_Romaneio.Cancel();
}

TEST_F(DetalheRomaneioDemo, BranchOutrShowsItsOwnItemsTab) {
  AbreDetalhe(4, 31);
  EXPECT_TRUE(d->TabPedidoSemLeitorBralmira->TabVisible());
  EXPECT_FALSE(d->TabPedidoSemLeitor->TabVisible());
  d->PageControl1->SetActivePage(d->TabPedidoSemLeitorBralmira);
  d->ReabreItensSemLeitorBralmira();
  d->Q_TotalItensBralmira.Close();
  // The parameter takes effect when the query opens, so a new value needs the Close before it and
  // the Open after it.
  d->Q_TotalItensBralmira.ParamByName("sequencial_romaneio").SetAsFloat(31);
  d->Q_TotalItensBralmira.Open();
  EXPECT_EQ(d->Q_ItensSemLeitorBralmira.RecordCount(), 2);
  EXPECT_FALSE(Foto(d, "F_Faturamento_Detalhe_Romaneio-Bralmira").empty());
  f->Q_Romaneio.Cancel();
}

}  // namespace
