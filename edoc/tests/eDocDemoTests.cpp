// The demo company's billed load lists in the document manager: the native
// company with a trip on one of its load lists, and the print-only company.
#include <gtest/gtest.h>

#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "edoc/U_eDocNFeCancelamento.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/tests/DemoSessionTest.h"
#include "foundation/U_TALVO.h"

namespace {

class GerenciadorDemo : public DemoSessionTest {};

TEST_F(GerenciadorDemo, BilledLoadListsOpenOnTheLoadListPage) {
  struct Caso {
    int romaneio;
    int notas;
    bool operacoes;  // false: print-only
    bool viagem;
    int marchant;  // the load list's merchant orders
  } const casos[] = {{3, 3, true, true, 1}, {5, 3, true, false, 0}, {71, 3, false, false, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.romaneio);
    InsereClausulaIn(14, TVariant::Float(c.romaneio));
    auto* f = ui::Form::Create<TF_eDoc_Nativo>(app.get());
    dialogs->On("TF_eDoc_Nativo", [&](ui::Form&) {
      EXPECT_EQ(f->Q_Romaneio.RecordCount(), c.notas);
      EXPECT_EQ(f->Panel1->Visible(), c.operacoes);
      EXPECT_EQ(f->Pnl_Impressao->Visible(), !c.operacoes);
      EXPECT_EQ(f->TabSheetViagem->TabVisible(), c.viagem);
      EXPECT_FALSE(f->Q_Romaneio.FieldByName("NOME_DEST").AsString().empty());
      EXPECT_EQ(f->Q_Romaneio.FieldByName("MARCHANT").AsInteger(), c.marchant);
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 14").AsInteger(), 0);
  }
  EXPECT_EQ(dialogs->Count("TF_eDoc_Nativo"), 3);
}

// The note of the order shipped with the box reader: its closed reception
// passes, the free order takes its six boxes through the transfer window, and
// leaving the dialog brings them back.
TEST_F(GerenciadorDemo, TheShippedOrdersNoteGoesToTheFreeOrderAndBack) {
  auto caixas = [this](int pedido) {
    return session_
        ->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L JOIN TALVO_VEN.ITEM_PEDIDO I "
                     "ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :p",
                     {{"p", pedido}})
        .AsInteger();
  };
  ASSERT_EQ(caixas(984101), 6);
  InsereClausulaIn(1, TVariant::Float(984401));
  auto* gerenciador = ui::Form::Create<TF_eDoc_Nativo>(app.get());
  gerenciador->Q_NFeSelecionada.Open();
  gerenciador->Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
  gerenciador->Q_ParametrosVendas.Open();
  auto* d = ui::Form::Create<TF_eDocNFeCancelamento>(
      app.get(), [gerenciador](ui::Component* s) { gerenciador->InformacoesDoCancelamento(s); }, true,
      &gerenciador->Q_ParametrosVendas, &gerenciador->Q_NFeSelecionada);
  auto sai = [](ui::Control* c) { ui::Fire(c, [c] { c->DoExit(); }); };
  int movidas = -1;
  // A plain order: the window moves every box by itself when it shows.
  dialogs->On("TF_ExportacaoProdutosExpedidos", [&](ui::Form&) {
    movidas = static_cast<int>(caixas(984102));
    return ui::mrOk;
  });
  dialogs->On("TF_eDocNFeCancelamento", [&](ui::Form&) {
    EXPECT_TRUE(d->pnlRecepcaoFisica->Visible()) << "company 1 demands a reception for a given-up sale";
    d->MemoJustificativaCancelamento->SetText("Cliente desistiu da compra por atraso");
    d->edtRecepcaoFisica->SetText("984201");
    sai(d->edtRecepcaoFisica);  // closed, with the note's boxes: no warning
    d->rdbNovoFaturamento->SetChecked(true);
    d->edtPedidoDestino->SetText("984102");
    sai(d->edtPedidoDestino);  // approved, on a load list, without boxes: no warning
    messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
    d->btnTranferenciaExpedicao->Click();
    EXPECT_TRUE(d->ckbRealizaTransferencia->Checked());
    d->BotaoSair->Click();
    return ui::mrNone;
  });
  d->ShowModal();
  messages->VerifyDone();
  EXPECT_EQ(movidas, 6);
  EXPECT_EQ(caixas(984101), 6) << "leaving the dialog undoes the transfer";
  EXPECT_EQ(caixas(984102), 0);
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_VEN.CONTROLE_ETIQUETA").AsInteger(), 0);
  ui::Free(d);
}

}  // namespace
