// The demo company's agents, cooperative member and adviser as their role
// forms show them: Carlos Vendas (390) with its commission, criteria, team and
// substitute, its bulk add by region skipping the blocked client.
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/ui/Application.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_AssessorPecuario.h"
#include "registry/roles/U_Entidade2_Cooperado.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_Representante_Adiciona_Cliente.h"

namespace {

// Holds the detail form and, in the first test, the agent's form over it. TearDown releases
// whatever is still set, so a test that stops early leaves no form behind.
class DemoRepresentante : public DemoSessionTest {
protected:
  // The agent's form goes before the detail form it was opened over. Each pointer is tested
  // because the second test never creates the agent's form, and the base class comes last because
  // the session is still needed for the rollback.
  void TearDown() override {
    if (r_) ui::Free(r_);
    if (d_) ui::Free(d_);
    if (session_->InTransaction()) session_->Rollback();
    DemoSessionTest::TearDown();
  }
  // Overwrites d_, so a test that needs a second entity frees the first detail form before calling
  // this again.
  void Detalhe(int entidade) {
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    d_ = app->CreateForm<TF_Entidade2_Detalhe>();
    d_->PreparaDetalhe(entidade, false);
    d_->situacao = "A";
  }
  TF_Entidade2_Detalhe* d_ = nullptr;
  TF_Entidade2_Representante* r_ = nullptr;
};

}  // namespace

TEST_F(DemoRepresentante, CarlosVendasShowsItsCommissionTeamAndAddsTheUnblockedClientsOfARegion) {
  Detalhe(390);
  r_ = app->CreateForm<TF_Entidade2_Representante>();
  r_->DoShowing();
  db::Query& a = r_->qryRepresentante;
  EXPECT_EQ(a.FieldByName("TIPO_AGENTE").AsString(), "V");
  EXPECT_EQ(a.FieldByName("DESCRICAO_TIPO_COMISSAO").AsString(), "Padrão atacado");
  EXPECT_EQ(r_->lblGerente->Caption(), "Marta Representações");
  EXPECT_EQ(r_->Q_Tipo_Comissao_Variavel.RecordCount(), 2);
  EXPECT_GE(r_->Q_PagamentoComissao.RecordCount(), 2);
  EXPECT_EQ(r_->Q_Suplente.RecordCount(), 1);
  EXPECT_GE(r_->Q_Setor.RecordCount(), 1);
  // Its line with this month's budget, its order numbering (so no second one), categories and tables.
  ASSERT_GE(r_->Q_Linha.RecordCount(), 1);
  EXPECT_TRUE(r_->Q_Linha.Locate("CODIGO_LINHA", db::Value(51)));
  EXPECT_EQ(r_->Q_Linha.FieldByName("AGENTE_PRINCIPAL").AsString(), "Sim");
  EXPECT_EQ(r_->Q_Linha.FieldByName("VALOR").AsFloat(), 12000);
  EXPECT_EQ(r_->dbeLote->Text(), "1");
  EXPECT_FALSE(r_->b_AdicionaNumeracao->Enabled());
  EXPECT_GE(r_->Q_Categoria_Pedido.RecordCount(), 1);
  EXPECT_GE(r_->Q_Tabela_Preco.RecordCount(), 1);
  EXPECT_GE(r_->Q_Especie_Pagamento.RecordCount(), 1);
  // The number of clients is remembered and not written as a constant, so the check below depends
  // only on what the bulk add brings.
  const int antes = r_->Q_Cliente_Representante.RecordCount();
  const std::string bloqueado = session_->QueryValue(
      "SELECT MIN(CODIGO_CLIENTE) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE MOTIVO = 'TÍTULOS EM ATRASO'").AsString();
  // Stops here if no client is blocked for this reason: the code is pasted into the last query,
  // which would be incomplete with an empty text.
  ASSERT_FALSE(bloqueado.empty());
  auto* f = app->CreateForm<TF_Entidade2_Representante_Adiciona_Cliente>();
  f->DoShowing();
  f->RadioButton1->SetChecked(true);
  f->NumEdit1->SetValue(502);
  // Leaving the field is what resolves the region code: 502 becomes the name shown beside it.
  f->EditExit(f->NumEdit1);
  EXPECT_EQ(f->lb1->Caption(), "Dourados");
  f->B_OKClick(f->B_OK);
  // Read before the form is freed. The same two clients must then appear in the agent's own list,
  // which shows that the list was refreshed.
  EXPECT_EQ(f->Incluidos(), 2);
  ui::Free(f);
  EXPECT_EQ(r_->Q_Cliente_Representante.RecordCount(), antes + 2);
  // Counts by agent and client together, so the blocked client's links to other agents do not
  // matter.
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 390"
                                 " AND CODIGO_CLIENTE = " + bloqueado)
                .AsInteger(),
            0);
}

TEST_F(DemoRepresentante, TheMemberPaidByDepositAndTheAdviserOpenTheirForms) {
  Detalhe(26);
  auto* c = app->CreateForm<TF_Entidade2_Cooperado>();
  c->DoShowing();
  EXPECT_EQ(c->C("FORMA_PAGAMENTO").AsString(), "B");
  EXPECT_EQ(c->C("NOME_BANCO").AsString(), "Sicoob");
  EXPECT_FALSE(c->dbeBanco->isHidden());
  ui::Free(c);
  // Freed so that Detalhe can set the pointer again; the form it then creates is left to TearDown.
  ui::Free(d_);
  Detalhe(19);
  auto* a = app->CreateForm<TF_Entidade2_AssessorPecuario>();
  a->DoShowing();
  EXPECT_EQ(a->A("DESCRICAO_TIPO_COMISSAO").AsString(), "Por cabeça comprada");
  EXPECT_EQ(a->A("DESCRICAO_TIPO_FECHAMENTO").AsString(), "Mensal");
  // Ends the row's edit before its form is freed, so no change is kept.
  a->Q_Assessor.Cancel();
  ui::Free(a);
}
