// The billing run's neighbours as the plug-in installs them: the slip run
// behind billing's slip factory and the hidden service manager that takes the
// run's notices in its log while it exists; and the service manager's own
// slip runs, whose notices go to its log too.
#include "billing/ServicosFaturamento.h"
#include "edoc/U_eDoc.h"
#include "finance/BoletoFaturamento.h"
#include "finance/BoletosEdoc.h"
#include "finance/tests/BoletoTestSupport.h"
#include "foundation/LibraryApplication.h"
#include "platform/slip/CodigoBarras.h"

using namespace boleto_teste;

namespace {

class BoletoFaturamentoInstalado : public BoletoFixture {
protected:
  void SetUp() override {
    BoletoFixture::SetUp();
    boletoAnterior_ = FabricaBoletoFaturamento();
    edocAnterior_ = FabricaEdocServicoFaturamento();
    InstalaBoletoFaturamento();
  }
  void TearDown() override {
    FabricaBoletoFaturamento() = boletoAnterior_;
    FabricaEdocServicoFaturamento() = edocAnterior_;
    BoletoFixture::TearDown();
  }
  // The red lines of a manager's log.
  static std::vector<std::string> LinhasVermelhas(TF_eDoc& tela) {
    std::vector<std::string> r;
    const auto linhas = tela.RichProgresso->Lines();
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i)
      if (tela.RichProgresso->LineColor(i) == QColor(255, 0, 0)) r.push_back(linhas[static_cast<size_t>(i)]);
    return r;
  }

private:
  FabricaBoleto boletoAnterior_;
  FabricaEdocServico edocAnterior_;
};

}  // namespace

// As billing calls them: the manager made hidden, the slips of the listed
// invoice made with their digitable lines and nothing printed, a notice in the
// manager's log instead of a dialog; afterwards nothing of either is left.
TEST_F(BoletoFaturamentoInstalado, BillingsSlipsRunWithTheHiddenManagerTakingItsNotices) {
  ASSERT_TRUE(FabricaBoletoFaturamento());
  ASSERT_TRUE(FabricaEdocServicoFaturamento());
  const int a = Titulo(), b = Titulo();
  Lista(7, {1});
  Lista(9, {1});
  {
    std::unique_ptr<IBoletoFaturamento> boleto = FabricaBoletoFaturamento()();
    boleto->Faturamento = 1;
    boleto->Empresa = 1;
    std::unique_ptr<IEdocServicoFaturamento> edoc = FabricaEdocServicoFaturamento()();
    ASSERT_NE(F_eDoc, nullptr);
    EXPECT_FALSE(F_eDoc->isVisible()) << "never shown";
    ASSERT_NE(F_eDocServico, nullptr);
    EXPECT_FALSE(F_eDocServico->Exibindo());
    EXPECT_TRUE(boleto->GerenciarGeracaoBoleto(OperacaoBoleto::Visualizar, false, true));
    EXPECT_TRUE(desktop.empty()) << "billing prints nothing";
    // A notice of the run: into the manager's log, no dialog.
    Sql("UPDATE TALVO.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
    ASSERT_NE(F_eDocImpressaoBoleto, nullptr);
    EXPECT_FALSE(F_eDocImpressaoBoleto->GerarNotificacaoEnvioBoleto(a, true));
    EXPECT_EQ(LinhasVermelhas(*F_eDoc),
              std::vector<std::string>{"É necessário informar o email do remetente(Processo Notificação 1) para a NFe  série "});
  }
  EXPECT_EQ(F_eDoc, nullptr);
  EXPECT_EQ(F_eDocServico, nullptr);
  EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE ORIGEM = 'A'"), 2);
  for (int t : {a, b}) {
    const std::string linha = Valor("SELECT LINHA_DIGITAVEL_BOLETO FROM TALVO_FIN.TITULO_RECEBER"
                                    " WHERE SEQUENCIAL_TITULO_RECEBER = :t", {{"t", t}})
                                  .AsString();
    EXPECT_TRUE(slip::ValidaLinhaDigitavel(QString::fromStdString(linha))) << t << ": " << linha;
  }
  EXPECT_EQ(faixa, (std::vector<std::string>{"237/237", "237/237"})) << "the range checked per title";
}

// Billing's slip run passes the operation on as it was asked: a preview
// stores the slips and sends nothing, a send (or resend) mails each stored slip.
TEST_F(BoletoFaturamentoInstalado, TheOperationBillingAsksIsTheOneTheSlipRunDoes) {
  const int a = Titulo(), b = Titulo();
  Lista(7, {1});
  Lista(9, {1});
  const struct {
    const char* nome;
    OperacaoBoleto operacao;
    bool enviar;
    int notificacoes;
  } casos[] = {
      {"preview", OperacaoBoleto::Visualizar, false, 0},
      {"send", OperacaoBoleto::Enviar, true, 2},
      {"send again", OperacaoBoleto::Reenviar, true, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO.NOTIFICACAO");
    std::unique_ptr<IBoletoFaturamento> boleto = FabricaBoletoFaturamento()();
    boleto->Faturamento = 0;
    boleto->Empresa = 1;
    EXPECT_TRUE(boleto->GerenciarGeracaoBoleto(c.operacao, c.enviar, false));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), c.notificacoes);
    desktop.clear();
  }
  (void)a;
  (void)b;
}

// A manager the user keeps open gets its form variable back; while billing's
// hidden one exists, the notices go to the hidden one.
TEST_F(BoletoFaturamentoInstalado, AManagerAlreadyOpenKeepsItsFormVariable) {
  auto* aberto = ui::Form::Create<TF_eDoc>(&LibraryApplication());
  F_eDoc = aberto;
  {
    std::unique_ptr<IEdocServicoFaturamento> edoc = FabricaEdocServicoFaturamento()();
    EXPECT_NE(F_eDoc, aberto);
    ASSERT_NE(F_eDocServico, nullptr);
    F_eDocServico->exibirLog("aviso");
    EXPECT_EQ(LinhasVermelhas(*F_eDoc), std::vector<std::string>{"aviso"});
  }
  EXPECT_EQ(F_eDoc, aberto);
  EXPECT_TRUE(LinhasVermelhas(*aberto).empty());
  EXPECT_EQ(F_eDocServico, nullptr);
  ui::Free(aberto);
  EXPECT_EQ(F_eDoc, nullptr);
}

// The service manager's own slip form writes its notices into that manager's
// log; the native manager's (any other owner) shows them as before.
TEST_F(BoletoFaturamentoInstalado, TheServiceManagersSlipFormLogsIntoThatManager) {
  auto* tela = ui::Form::Create<TF_eDoc>(&LibraryApplication());
  {
    std::unique_ptr<documentos::BoletosNotas> boletos = CriaBoletosEdoc(tela, 1);
    ASSERT_NE(F_eDocServico, nullptr);
    F_eDocServico->exibirLog("sem e-mail");
    EXPECT_EQ(LinhasVermelhas(*tela), std::vector<std::string>{"sem e-mail"});
  }
  EXPECT_EQ(F_eDocServico, nullptr);
  ui::Form outro(nullptr, "F_eDoc_Nativo");
  {
    std::unique_ptr<documentos::BoletosNotas> boletos = CriaBoletosEdoc(&outro, 1);
    EXPECT_EQ(F_eDocServico, nullptr);
  }
  ui::Free(tela);
}
