#include <QImage>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <QToolButton>

#include "foundation/LibraryApplication.h"
#include "foundation/U_Erro.h"
#include "foundation/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/FormatFloat.h"
#include "platform/report/Relatorio.h"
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

// What reaches the clerk is a Portuguese sentence: a failure of the C++ library
// and a text led by a class name show the sentence, and the class and the
// library's own text wait under "Copiar informações técnicas".
TEST_F(ErrorDialog, AClassNameOrALibrarysTextIsShownAsAPortugueseSentence) {
  const std::string interna =
      "Não foi possível concluir a operação por uma falha interna do sistema. Use \"Copiar informações técnicas\" e "
      "envie o texto ao suporte.";
  const struct {
    std::function<void()> falha;
    std::string exibido;
    std::string tecnicoContem;
  } casos[] = {
      {[] { throw std::runtime_error("EspdManNFeHandleNotFoundException Nota 7014 não encontrada no gerenciador"); },
       "Nota 7014 não encontrada no gerenciador", "EspdManNFeHandleNotFoundException Nota 7014"},
      {[] { throw std::invalid_argument("stod"); }, interna, "std::invalid_argument: stod"},
      {[] { (void)std::string("ab").at(5); }, interna, "std::out_of_range"},
      {[] { throw std::runtime_error("Romaneio sem notas."); }, "Romaneio sem notas.", "Romaneio sem notas."},
  };
  for (const auto& c : casos) {
    shown.clear();
    tela->acao = c.falha;
    tela->UserClick();
    ASSERT_EQ(shown.size(), 1u) << c.exibido;
    EXPECT_EQ(shown[0], c.exibido);
    EXPECT_NE(F_Erro->sMensagemTecnica.find(c.tecnicoContem), std::string::npos) << F_Erro->sMensagemTecnica;
  }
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
  const auto original = TF_Erro::ExibeInconsistenciasContabeis;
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
  TF_Erro::ExibeInconsistenciasContabeis = original;
}

TEST_F(ErrorDialog, RendersForReview) {
  F_Erro->Memo1->SetText("Romaneio 1234 já foi faturado.");
  const std::string path = ui::SaveReviewShot(F_Erro, "TF_Erro");
  ASSERT_FALSE(path.empty());
  QImage shot(QString::fromStdString(path));
  EXPECT_EQ(shot.size(), QSize(479, 208));
}

TEST_F(ErrorDialog, TheAccountingListShowsOnlyWhenItHasRowsAndPrintsItsReport) {
  session->CreateUser("clerk", "pw");
  session->Login("clerk", "pw");
  Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Azul')");
  Sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  LibraryApplication();  // the list is created through the library's application object
  std::vector<std::string> footer;
  int lists = 0;
  dialogs->On("TF_ProcessarContabilizacaoInconsistencia", [&](ui::Form& f) {
    ++lists;
    auto& tela = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
    tela.cxGrid1DBTableView1->Flush();
    footer.push_back(tela.cxGrid1DBTableView1->FooterText(0));
    tela.B_Imprime->Click();
    return ui::mrOk;
  });
  std::vector<std::string> printed;
  auto previous = report::DefineImpressao([&](const report::Documento& d, const std::string&, int) {
    for (size_t p = 0; p < d.paginas.size(); ++p)
      for (const auto& t : d.Textos(static_cast<int>(p))) printed.push_back(t);
  });

  tela->acao = [] { throw std::runtime_error("CTB_ONLINE"); };
  tela->UserClick();
  EXPECT_EQ(lists, 0) << "no rows: nothing is shown";

  Sql("INSERT INTO TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, ESPECIE, DATA, DESCRICAO_ERRO) "
      "VALUES (1, 'NF', SYSDATE, 'Conta contábil 3.1.1 sem centro de custo')");
  Sql("INSERT INTO TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, ESPECIE, DATA, DESCRICAO_ERRO) "
      "VALUES (1, 'DUP', SYSDATE, 'Histórico padrão inexistente')");
  tela->UserClick();
  report::DefineImpressao(previous);
  ASSERT_EQ(lists, 1);
  EXPECT_EQ(footer, std::vector<std::string>{"Total:2"});
  const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
  auto has = [&](const std::string& text) {
    return std::any_of(printed.begin(), printed.end(), [&](const std::string& t) { return t.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("Relação Inconsistências Contabilização"));
  EXPECT_TRUE(has("FRIGORÍFICO AZUL"));
  EXPECT_TRUE(has(hoje + " a " + hoje));
  EXPECT_TRUE(has("Conta contábil 3.1.1 sem centro de custo"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0) << "cleared after the list";
  delete Application;
  Application = nullptr;
}
