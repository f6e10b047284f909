// The header form's "Histórico do Bem": notes only on assets that received costs from the invoice
// (the code checked when it is left and again at the save), written, changed and deleted through
// their dialog.
#include <gtest/gtest.h>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaEquipamento : public NotaEntradaFixture {
public:
  // Invoice 1 of a category that keeps notes per asset; assets 501 (apportioned in invoice 1),
  // 502 (apportioned in invoice 2 only) and 503 (nowhere).
  void Abre() {
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
    Insere({.seq = 2, .chave = Chave(2, 1, hoje)});
    Sql("INSERT INTO TALVO_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES"
        " (71, 501, 1, 'Compressor da câmara fria'), (72, 502, 1, 'Empilhadeira'), (73, 503, 1, 'Balança rodoviária')");
    Sql("INSERT INTO TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, ID_BEM,"
        " VALOR) VALUES (1, 1, 71, 900), (2, 2, 72, 400)");
    if (!F_PesquisaGlobal) F_PesquisaGlobal = app->CreateForm<TF_PesquisaGlobal>();
    Lista();
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  int64_t Notas() { return Conta("SELECT COUNT(*) FROM TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO"); }
};

TEST_F(NotaEntradaEquipamento, NotesGoOnlyOnTheInvoicesAssets) {
  Abre();
  ASSERT_TRUE(D().TabSheetEquipamento->TabVisible());
  auto* dlg = F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Caption(), "Detalhes Histórico do Equipamento");

  // Codes of assets apportioned elsewhere, of none, or no code at all are refused when left.
  std::string oferecidos;
  dialogs->On("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](ui::Form& form) {
    auto& f = static_cast<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo&>(form);
    for (const db::Value& codigo : {db::Value(502), db::Value(503), db::Value()}) {
      f.MainTable->FieldByName("CODIGO_BEM").SetValue(codigo);
      Espera("Bem Inválido! Não existe lançamento para o mesmo nesta nota !");
      EXPECT_THROW(f.DBEdit4Exit(f.DBEdit4), ui::EAbort);
    }
    // The lookup offers the invoice's asset only; its pick names it.
    dialogs->On("TF_PesquisaGlobal", [&](ui::Form& p) {
      auto& q = static_cast<TF_PesquisaGlobal&>(p).Query;
      for (q.First(); !q.Eof(); q.Next()) oferecidos += q.FieldByName("Código").AsString() + ",";
      return ui::mrOk;
    });
    f.b_equipamentoClick(f.b_equipamento);
    EXPECT_EQ(f.MainTable->FieldByName("ID_BEM").AsInteger(), 71);
    EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO").AsString(), "Compressor da câmara fria");
    f.MainTable->FieldByName("OBSERVACOES").SetAsString("Troca do compressor\tgarantia de 6 meses pela assistência");
    f.DBMemo_Observacoes->Refresh();
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo").empty());
    f.Grava();
    return ui::mrOk;
  });
  D().b_AdicionaHistoricoClick(D().b_AdicionaHistorico);
  EXPECT_EQ(oferecidos, "501,");
  // The code left as the dialog closes, after the save, puts nothing back into editing.
  EXPECT_NO_THROW(dlg->DBEdit4Exit(dlg->DBEdit4));
  EXPECT_EQ(D().Q_HistoricoEquip.State(), db::DataSetState::Browse);
  ASSERT_EQ(Notas(), 1);
  EXPECT_EQ(Valor("SELECT OBSERVACOES FROM TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE ID_BEM = 71").AsString(),
            "Troca do compressor\tgarantia de 6 meses pela assistência");
  ASSERT_EQ(D().Q_HistoricoEquip.RecordCount(), 1);
  EXPECT_EQ(D().Q_HistoricoEquip.FieldByName("CODIGO_BEM").AsInteger(), 501);

  // A row whose asset was put in by its key alone is checked again before it is written.
  dialogs->On("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](ui::Form& form) {
    auto& f = static_cast<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo&>(form);
    f.MainTable->FieldByName("ID_BEM").SetAsFloat(72);
    Espera("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !");
    EXPECT_THROW(f.MainTable->Post(), ui::EAbort);
    f.MainTable->Cancel();
    return ui::mrCancel;
  });
  D().b_ModificaHistClick(D().b_ModificaHist);
  EXPECT_EQ(Valor("SELECT ID_BEM FROM TALVO_MAT.HISTORICO_NOTA_EQUIPAMENTO").AsInteger(), 71);

  Espera("Deseja excluir registro?", ui::mrYes);
  D().b_ExcluiHistoricoClick(D().b_ExcluiHistorico);
  EXPECT_EQ(Notas(), 0);
  EXPECT_EQ(D().Q_HistoricoEquip.RecordCount(), 0);
  Q().Cancel();
  EXPECT_EQ(messages->Pending(), 0u);
}

}  // namespace
}  // namespace nota_entrada_teste
