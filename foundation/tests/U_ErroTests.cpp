#include <QImage>
#include <QToolButton>

#include "foundation/U_Erro.h"
#include "foundation/tests/TestSession.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace {

// A screen whose button fails as a handler would.
class TF_Falha : public ui::Form {
public:
  explicit TF_Falha(ui::Component* owner) : Form(owner, "F_Falha") {
    B_Falha = new ui::SpeedButton(this, "B_Falha", this);
    B_Falha->OnClick = [this](ui::Component*) { acao(); };
  }
  void UserClick() { static_cast<QToolButton*>(B_Falha)->click(); }
  ui::SpeedButton* B_Falha;
  std::function<void()> acao;
};

}  // namespace

class ErrorDialog : public TestSession {
protected:
  void SetUp() override {
    TestSession::SetUp();
    F_Erro = app.CreateForm<TF_Erro>();
    app.SetOnException([](ui::Component* s, const std::exception& e) { F_Erro->Translate(s, e); });
    dialogs = std::make_shared<ui::testing::ScriptedDialogs>();
    runner = std::make_unique<ui::ScopedModalRunner>(dialogs);
    dialogs->On("TF_Erro", [this](ui::Form& f) {
      shown.push_back(static_cast<TF_Erro&>(f).Memo1->Text());
      return ui::mrOk;
    });
    tela = app.CreateForm<TF_Falha>();
  }
  void TearDown() override {
    runner.reset();
    F_Erro = nullptr;
    TestSession::TearDown();
  }
  ui::Application app;
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogs;
  std::unique_ptr<ui::ScopedModalRunner> runner;
  std::vector<std::string> shown;
  TF_Falha* tela = nullptr;
};

TEST_F(ErrorDialog, AHandlersExceptionIsShownTranslatedAndASilentAbortShowsNothing) {
  tela->acao = [] { throw db::DbError(20001, "Romaneio já faturado\nORA-06512: at line 12"); };
  tela->UserClick();
  tela->acao = [] { ui::Abort(); };
  tela->UserClick();
  tela->acao = [] { throw std::runtime_error("Texto sem tradução"); };
  tela->UserClick();
  EXPECT_EQ(shown, (std::vector<std::string>{"Romaneio já faturado", "Texto sem tradução"}));
  EXPECT_EQ(F_Erro->sMensagemTecnica, "Texto sem tradução");
}

TEST_F(ErrorDialog, CopyPutsTheShownAndTheTechnicalTextOfTheLastError) {
  tela->acao = [] { throw db::DbError(20001, "Primeiro"); };
  tela->UserClick();
  tela->acao = [] { throw db::DbError(1, "unique constraint (X) violated"); };
  tela->UserClick();
  F_Erro->Copiarinformaestcnicas1->Click();
  EXPECT_EQ(ui::ClipboardText(),
            "****** Mensagem Exibida ******\nJá existe um registro com esta chave.\n\n"
            "****** Mensagem Técnica ******\nORA-00001: unique constraint (X) violated");
}

TEST_F(ErrorDialog, AccountingFailureShowsItsInconsistenciesAndClearsOnlyThisSession) {
  int listas = 0;
  int64_t linhasVistas = -1;
  TF_Erro::ExibeInconsistenciasContabeis = [&] {
    ++listas;
    linhasVistas = Count("SELECT COUNT(*) FROM TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
  };
  Sql("INSERT INTO TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, ESPECIE, DESCRICAO_ERRO) VALUES (1, 'NF', 'conta')");
  tela->acao = [] { throw db::DbError(20999, "Falha CTB_ONLINE na contabilização"); };
  tela->UserClick();
  EXPECT_EQ(listas, 1);
  EXPECT_EQ(linhasVistas, 1);
  EXPECT_TRUE(shown.empty()) << "the message itself is not shown";
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);

  // The marker is case-sensitive.
  tela->acao = [] { throw std::runtime_error("ctb_online em minúsculas"); };
  tela->UserClick();
  EXPECT_EQ(listas, 1);
  EXPECT_EQ(shown.size(), 1u);
  TF_Erro::ExibeInconsistenciasContabeis = nullptr;
}

TEST_F(ErrorDialog, RendersForReview) {
  F_Erro->Memo1->SetText("Romaneio 1234 já foi faturado.");
  const std::string path = ui::SaveReviewShot(F_Erro, "TF_Erro");
  ASSERT_FALSE(path.empty());
  QImage shot(QString::fromStdString(path));
  EXPECT_EQ(shot.size(), QSize(479, 208));
}
