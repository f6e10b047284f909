// The demo company's export warehouse: load list 9301 imports the sample
// return file that scripts/demo hands out, and load list 9302's export order
// finds the authorised formation-lot remittance with the balance it has left.
#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace {

class ArmazemDemo : public DemoSessionTest {
protected:
  void TearDown() override {
    // The detail goes first because its MainTable points at a query owned by the billing form. The
    // global is cleared so that it doesn't keep pointing at a freed form.
    if (d) ui::Free(d);
    if (f) ui::Free(f);
    F_Faturamento = nullptr;
    DemoSessionTest::TearDown();
  }
  // Opens the billing screen for company 1 and then the detail on the given load list. The query
  // is put into edit state before the detail is shown, so each test cancels that edit at its end.
  void AbreDetalhe(int romaneio) {
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    f = app->CreateForm<TF_Faturamento>();
    F_Faturamento = f;
    f->Show();
    f->SelecionaEmpresa(1);
    // With all four situation filters ticked the load list is found whatever its situation.
    for (ui::CheckBox* c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) c->SetChecked(true);
    f->b_executaClick(f);
    ASSERT_TRUE(f->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)));
    d = app->CreateForm<TF_Faturamento_Detalhe_Romaneio>();
    d->MainTable = &f->Q_Romaneio;
    f->Q_Romaneio.Edit();
    d->Show();
  }

  TF_Faturamento* f = nullptr;
  TF_Faturamento_Detalhe_Romaneio* d = nullptr;
};

TEST_F(ArmazemDemo, TheSampleReturnFileImportsCleanly) {
  AbreDetalhe(9301);
  ASSERT_TRUE(d->TabExpedicaoArmazem->TabVisible());
  EXPECT_EQ(d->txtNotaRetornoNumero->Caption(), "4321");
  // Answers the file choice with the sample file. The handler that was active before is returned
  // and put back after the import.
  auto anterior = ui::DefineExecucaoDialogo([](ui::CommonDialog& dlg) {
    static_cast<ui::OpenDialog&>(dlg).FileName = std::string(TALVO_SOURCE_DIR) + "/database/demo/armazem/retorno-9301.txt";
    return true;
  });
  messages->ExpectDlg("Arquivo Importado com Sucesso! ", ui::mtInformation, ui::mbOK);
  d->B_importar->Click();
  ui::DefineExecucaoDialogo(anterior);
  // A null maximum means no divergence with a description was stored; otherwise its text is
  // printed with the failure.
  EXPECT_TRUE(session_->QueryValue("SELECT MAX(DESCRICAO) FROM TALVO_VEN.ROMANEIO_DIVERGENCIA").IsNull())
      << session_->QueryValue("SELECT MAX(DESCRICAO) FROM TALVO_VEN.ROMANEIO_DIVERGENCIA").AsString();
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_REMESSA = 9301")
                .AsInteger(),
            6);
  EXPECT_TRUE(d->B_Detalhes->Enabled());
  f->Q_Romaneio.Cancel();
}

TEST_F(ArmazemDemo, TheExportOrderFindsTheRemittanceBalance) {
  AbreDetalhe(9302);
  ASSERT_TRUE(d->tabRemessaFormacaoLote->TabVisible());
  EXPECT_EQ(d->Q_ItemPedidoExportacao.RecordCount(), 1);
  auto* r = app->CreateForm<TF_FaturamentoRemessaFormacaoLote>();
  r->FSequencialRomaneio = 9302;
  r->Show();
  // Setting a value from code is not the same as leaving the field, so the enter and exit handlers
  // are called by hand in the order a user would trigger them.
  r->edtPedido->SetValue(930201);
  r->edtPedidoExit(r->edtPedido);
  r->edtNFeLoteEnter(r->edtNFeLote);
  r->edtNFeLote->SetValue(9302);
  r->edtNFeLoteExit(r->edtNFeLote);
  ASSERT_EQ(r->Q_Itens.RecordCount(), 1);
  // 1500 - 400 = 1100 is the balance, while the proposal below is the 600 the order item asks for.
  EXPECT_EQ(r->Q_Itens.FieldByName("SALDO_REMESSA").AsFloat(), 1100) << "1 500 kg sent, 400 kg taken by order 930202";
  EXPECT_EQ(r->Q_Itens.FieldByName("QTDE_EXPORTADA").AsFloat(), 600) << "found by number: the order item's quantity";
  // This form is not a fixture member, so TearDown wouldn't free it.
  ui::Free(r);
  f->Q_Romaneio.Cancel();
}

}  // namespace
