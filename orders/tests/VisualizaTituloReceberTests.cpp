// A title to receive shown view-only for the screen that asks (the financial approval's return
// details): only with a complete caller, the caller's refresh paused and running again afterwards,
// also when the detail fails.
#include <gtest/gtest.h>

#include <stdexcept>

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/U_VisualizaTituloReceber.h"
#include "orders/tests/DevolucaoTestSupport.h"
#include "platform/db/Query.h"

namespace {

class VisualizaTitulo : public devolucao_teste::TelaDevolucao {
protected:
  void SetUp() override {
    TelaDevolucao::SetUp();
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (5, 'ACOUGUE BOI BOM LTDA')");
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
        " VALOR, DATA_VENCIMENTO, USUARIO_CRIACAO, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO)"
        " VALUES (7, 1, '4501/1', 5, 500, SYSDATE + 10, USER, 1, 3, 2), (8, 1, '4502/1', 5, 90, SYSDATE, USER, 1, 3, 2)");
    Sql("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (3, 'VENDAS')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, 'DM', 'Duplicata')");
    tela_ = new ui::Form(app.get(), "F_Aprovacao");
    timer_ = new ui::Timer(tela_, "Timer1");
    linhas_.SetDatabase(&module_.Database1);
    linhas_.SQL().SetText("SELECT 1 CODIGO_EMPRESA, 7 SEQUENCIAL_TITULO_RECEBER FROM DUAL");
    linhas_.Open();
  }
  void TearDown() override {
    ui::Free(tela_);
    TelaDevolucao::TearDown();
  }
  TChamadorTituloReceber Chamador() { return {tela_, &linhas_, &linhas_, timer_}; }
  ui::Form* tela_ = nullptr;
  ui::Timer* timer_ = nullptr;
  db::Query linhas_;
};

TEST_F(VisualizaTitulo, TheCallersTitleOpensViewOnlyAndItsRefreshRunsAgain) {
  timer_->SetEnabled(false);
  std::string numero;
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
    auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
    numero = d.MainTable->FieldByName("NUMERO_TITULO").AsString();
    EXPECT_TRUE(d.B_Sair->Enabled());
    EXPECT_FALSE(d.B_Grava->Enabled());
    EXPECT_FALSE(d.Grava1->Visible);
    EXPECT_FALSE(d.Novo1->Visible);
    EXPECT_FALSE(d.b_parcela->Visible());
    EXPECT_FALSE(d.DezeziDBRadioGroup1->Enabled());
    return ui::mrCancel;
  });
  EXPECT_TRUE(VisualizaTituloReceber(Chamador()));
  EXPECT_EQ(numero, "4501/1");
  EXPECT_TRUE(timer_->Enabled());
  EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);  // released with its detail
}

TEST_F(VisualizaTitulo, NothingRunsWithoutACompleteCallerAndAFailedDetailStillRestartsTheRefresh) {
  for (TChamadorTituloReceber c : {TChamadorTituloReceber{nullptr, &linhas_, &linhas_, timer_},
                                   TChamadorTituloReceber{tela_, nullptr, &linhas_, timer_},
                                   TChamadorTituloReceber{tela_, &linhas_, nullptr, timer_},
                                   TChamadorTituloReceber{tela_, &linhas_, &linhas_, nullptr}})
    EXPECT_FALSE(VisualizaTituloReceber(c));
  EXPECT_EQ(dialogs->Count("TF_Titulo_Receber_Novo_Detalhe"), 0);
  timer_->SetEnabled(false);
  dialogs->On("TF_Titulo_Receber_Novo_Detalhe", [](ui::Form&) -> int { throw std::runtime_error("falhou"); });
  EXPECT_THROW(VisualizaTituloReceber(Chamador()), std::runtime_error);
  EXPECT_TRUE(timer_->Enabled());
  EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
}

}  // namespace
