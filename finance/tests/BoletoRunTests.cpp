// The slip run: which titles get a new slip, which reuse the stored one, what
// is stored, listed, printed and e-mailed, and how the numbers and stored
// slips follow the caller's transaction.
#include "finance/tests/BoletoTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/office/Pdf.h"
#include "platform/slip/Bancos.h"
#include "platform/slip/CodigoBarras.h"

using namespace boleto_teste;

namespace {

class BoletoRun : public BoletoFixture {};

}  // namespace

TEST_F(BoletoRun, ANewSlipIsNumberedStoredWithItsLineAndPrintedMerged) {
  const int t = Titulo();
  EXPECT_TRUE(Run({t}));
  EXPECT_EQ(Valor("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER").AsString(), "101");
  EXPECT_EQ(Valor("SELECT NUMERO_BOLETO FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 237").AsInteger(), 101);
  ASSERT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 1);
  const std::string nome = Valor("SELECT NOME_ARQUIVO FROM TALVO_FIN.TITULO_RECEBER_BOLETO").AsString();
  // Stored bytes are the file the engine wrote; the stored line is the engine's.
  const db::Value blob = Valor("SELECT BOLETO_IMPRESSO FROM TALVO_FIN.TITULO_RECEBER_BOLETO");
  const std::string bytes(blob.AsBlob().begin(), blob.AsBlob().end());
  EXPECT_EQ(bytes, Ler((dir / nome).string()));
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  const std::string linha = Valor("SELECT LINHA_DIGITAVEL_BOLETO FROM TALVO_FIN.TITULO_RECEBER").AsString();
  EXPECT_EQ(linha, f->LinhaDigitavel);
  EXPECT_TRUE(slip::ValidaLinhaDigitavel(QString::fromStdString(linha))) << linha;
  EXPECT_EQ(Valor("SELECT ORIGEM || '|' || VALOR_BOLETO || '|' || USUARIO_CRIACAO FROM TALVO_FIN.TITULO_RECEBER_BOLETO")
                .AsString(),
            "M|1500|" + Valor("SELECT USER FROM DUAL").AsString());
  EXPECT_EQ(desktop, (std::vector<std::string>{"print Merge.pdf"}));
  EXPECT_EQ(faixa, (std::vector<std::string>{"237/237"}));
}

// Two slips in a row take the next two numbers of their counter, never the
// last one again: the account's when the bank numbers by account ("C"), the
// bank's otherwise (a bank without numbering kind counts as "B").
TEST_F(BoletoRun, TwoSlipsInARowTakeTheNextTwoNumbersOfTheirCounter) {
  const struct {
    const char* numeracao;  // nullptr: none
    const char* contador;
    std::string primeiro, segundo;  // the counter ends on the second
  } casos[] = {
      {"C", "SELECT NUMERO_BOLETO FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 237", "101", "102"},
      {"B", "SELECT NUMERO_BOLETO FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = 237", "501", "502"},
      {nullptr, "SELECT NUMERO_BOLETO FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = 237", "501", "502"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numeracao ? c.numeracao : "none");
    Sql("DELETE TALVO_FIN.TITULO_RECEBER_BOLETO");
    // The counters start again below: the numbers the last case gave the account are freed first
    // (a number is kept once per account).
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
    Sql("UPDATE TALVO_FIN.BANCO SET NUMERO_BOLETO = 500, TIPO_NUMERACAO_BOLETO = :t WHERE CODIGO_BANCO = 237",
        {{"t", c.numeracao ? db::Value(c.numeracao) : db::Value()}});
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 100 WHERE SEQUENCIAL_CONTA_CORRENTE = 237");
    const int a = Titulo(), b = Titulo();
    EXPECT_TRUE(Run({a, b}));
    auto numero = [this](int t) {
      return Valor("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                   {{"t", t}})
          .AsString();
    };
    EXPECT_EQ(numero(a), c.primeiro);
    EXPECT_EQ(numero(b), c.segundo);
    EXPECT_EQ(std::to_string(Valor(c.contador).AsInteger()), c.segundo);
    desktop.clear();
  }
}

TEST_F(BoletoRun, AClientWithSeveralInstructionsGetsOneSlipPerTitleWithTheFirstInstruction) {
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_CLIENTE (ID_INSTRUCAO_CLIENTE, CODIGO_CLIENTE, COMPLEMENTO) VALUES (7, 1, 'PRIMEIRA')");
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_CLIENTE (ID_INSTRUCAO_CLIENTE, CODIGO_CLIENTE, COMPLEMENTO) VALUES (9, 1, 'SEGUNDA')");
  const int t = Titulo();
  EXPECT_TRUE(Run({t}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 1);
  EXPECT_EQ(office::QtePaginasPdf(ultimoArquivo), 1);  // the title's slip once, not once per instruction
}

// Stored slips reused or made again, sent again or not, listed or not.
TEST_F(BoletoRun, RunTable) {
  struct Caso {
    const char* nome;
    const char* operacao;
    bool regerar, enviar, jaTemBoleto, apenasSeNaoExistir;
    int slipsDepois;        // stored rows of the title after the run
    int notificacoes;       // queued e-mails
    bool impresso;          // the merged file went to the printer
  } casos[] = {
      {"I without a stored slip makes one", "I", false, false, false, false, 1, 0, true},
      {"I reuses the stored slip", "I", false, false, true, false, 1, 0, true},
      {"I with regerar makes a new one beside it", "I", true, false, true, false, 2, 0, true},
      {"N sends the stored slip again", "N", false, true, true, false, 1, 1, true},
      {"N without a stored slip makes and sends one", "N", false, true, false, false, 1, 1, true},
      {"only-if-missing leaves a stored slip out of the printout", "I", false, false, true, true, 1, 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE TALVO_FIN.TITULO_RECEBER_BOLETO");
    Sql("DELETE TALVO.NOTIFICACAO");
    const int t = Titulo();
    if (c.jaTemBoleto) {
      ASSERT_TRUE(Run({t}));
      desktop.clear();
    }
    f->SetEnviaBoletoApenasSeNaoExistir(c.apenasSeNaoExistir ? 1 : 0);
    const std::string antes = Valor("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER WHERE "
                                    "SEQUENCIAL_TITULO_RECEBER = :t", {{"t", t}}).AsString();
    EXPECT_TRUE(Run({t}, c.operacao, c.regerar, c.enviar));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), c.slipsDepois);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), c.notificacoes);
    EXPECT_EQ(!desktop.empty(), c.impresso);
    const std::string depois = Valor("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER WHERE "
                                     "SEQUENCIAL_TITULO_RECEBER = :t", {{"t", t}}).AsString();
    // A new slip takes a new number; a reused one keeps its own.
    EXPECT_EQ(depois != antes, !c.jaTemBoleto || c.regerar);
    desktop.clear();
    f->SetEnviaBoletoApenasSeNaoExistir(0);
  }
}

TEST_F(BoletoRun, ALastTitleWithAStoredSlipStillPrintsTheListedOnes) {
  const int a = Titulo(), b = Titulo();
  ASSERT_TRUE(Run({b}));
  desktop.clear();
  f->SetEnviaBoletoApenasSeNaoExistir(1);
  EXPECT_TRUE(Run({a, b}));
  EXPECT_EQ(desktop, (std::vector<std::string>{"print Merge.pdf"}));
  EXPECT_EQ(office::QtePaginasPdf(ultimoArquivo), 1);  // only a's slip
}

TEST_F(BoletoRun, BillingRunOfAnInvoiceSkipsTheSpeciesThatSendsNoSlipAndPrintsNothing) {
  const int a = Titulo(), b = Titulo();
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET NAO_EMITE_BOLETO_FATURAMENTO = 1");
  Lista(9, {1});
  // The managers send: stored, but neither e-mailed nor listed.
  EXPECT_TRUE(f->GerenciarGeracaoBoleto(opEnviar, true, false));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
  EXPECT_TRUE(desktop.empty());
  // Billing itself: every slip stored, nothing printed.
  Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET NAO_EMITE_BOLETO_FATURAMENTO = 0");
  f->Faturamento = 1;
  EXPECT_TRUE(f->GerenciarGeracaoBoleto(opVisualizar, false, true));
  EXPECT_TRUE(desktop.empty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE ORIGEM = 'A'"), 2);
  (void)a;
  (void)b;
}

TEST_F(BoletoRun, UnapprovedInvoiceIsRefusedUnlessOnlyTheLineIsAsked) {
  const int t = Titulo(237, 1500, 1, "P");
  messages->ExpectDlg(
      "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!",
      ui::mtError, ui::mbOK);
  EXPECT_THROW(Run({t}), ui::EAbort);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 0);
  EXPECT_TRUE(Run({t}, "I", false, false, true));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 1);
}

TEST_F(BoletoRun, RefusalsBeforeTheRun) {
  messages->ExpectDlg("Não há boletos a serem impressos!", ui::mtError, ui::mbOK);
  EXPECT_THROW(Run({}), ui::EAbort);
  const int semBanco = Titulo();
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL");
  messages->ExpectDlg("O título referente a nota 1520 não esta relacionado a nenhum banco!", ui::mtError, ui::mbOK);
  EXPECT_THROW(Run({semBanco}), ui::EAbort);
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237");
  Sql("UPDATE TALVO_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL");
  messages->ExpectDlg("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(Run({semBanco}), ui::EAbort);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"), 0);
}

// Banks whose rules for slips printed by the payee are not public: the
// engine's refusal reaches the user with the title and the bank, and
// nothing of the title is kept.
TEST_F(BoletoRun, EngineRefusalNamesTitleAndBankAndKeepsNothing) {
  for (int banco : {224, 246, 320, 453, 604, 643, 707}) {
    SCOPED_TRACE(banco);
    Banco(banco, "Banco " + std::to_string(banco), "1", "C");
    const int t = Titulo(banco);
    const std::string b3 = slip::CodigoBanco3(QString::number(banco)).toStdString();
    messages->ExpectDlg("Não foi possível gerar o boleto do título 1520-0" + std::to_string(t) + " (banco " +
                            std::to_string(banco) + "): O banco " + b3 +
                            " não tem regras públicas de campo livre e nosso número para boleto emitido pelo "
                            "beneficiário: emissão recusada.",
                        ui::mtError, ui::mbOK);
    EXPECT_THROW(Run({t}), ui::EAbort);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_TRUE(Valor("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                      {{"t", t}})
                    .IsNull());
    EXPECT_FALSE(session->InTransaction());
  }
}

// Inside billing's transaction the numbers and slips stand or fall with it;
// called alone, each title's number and slip are committed together.
TEST_F(BoletoRun, NumbersAndSlipsFollowTheCallersTransaction) {
  const int a = Titulo(), b = Titulo();
  session->StartTransaction();
  f->Faturamento = 1;
  EXPECT_TRUE(Run({a, b}));
  EXPECT_TRUE(session->InTransaction());  // never committed by the run
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 2);
  session->Rollback();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL "
                  "OR LINHA_DIGITAVEL_BOLETO IS NOT NULL"),
            0);
  EXPECT_EQ(Valor("SELECT NUMERO_BOLETO FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 237").AsInteger(), 100);

  EXPECT_TRUE(Run({a, b}));
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 2);
}

// The range ends at 102: the third title is refused by the database with
// the account named, the first two keep their slips, the warning still runs.
TEST_F(BoletoRun, ARangeExhaustedOnTheThirdTitleRefusesIt) {
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 102");
  const int a = Titulo(), b = Titulo(), c = Titulo();
  try {
    Run({a, b, c});
    FAIL() << "the third number is past the range";
  } catch (const db::DbError& e) {
    EXPECT_STREQ(e.what(),
                 "ORA-20001: A faixa de nosso-número da conta corrente 0012345-6 (Cobrança Banco Bradesco S.A.) acabou "
                 "(limite 102)! Entre em contato com o banco para obter uma nova faixa.");
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 2);
  EXPECT_TRUE(Valor("SELECT NUMERO_TITULO_BANCO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                    {{"t", c}})
                  .IsNull());
  EXPECT_EQ(Valor("SELECT NUMERO_BOLETO FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 237").AsInteger(), 102);
  EXPECT_EQ(faixa.size(), 2u);
  EXPECT_FALSE(session->InTransaction());
}

TEST_F(BoletoRun, MergedOutputKeepsListOrderAndOpensForViewers) {
  const int a = Titulo(237, 1000), b = Titulo(237, 2000), c = Titulo(237, 3000);
  f->Imprimir = 0;
  EXPECT_TRUE(Run({c, a, b}));  // the query orders by title key
  EXPECT_EQ(desktop, (std::vector<std::string>{"open Merge.pdf"}));
  EXPECT_EQ(office::QtePaginasPdf(ultimoArquivo), 3);
  // Emission mode "V" opens even when printing was asked.
  f->Imprimir = 1;
  Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, MODO_EMISSAO_DOCUMENTO_EDOC) VALUES (1, 'CLERK', 'V')");
  desktop.clear();
  EXPECT_TRUE(f->ImprimeBoletosGerados({f->carregarBoleto(a), f->carregarBoleto(b)}));
  EXPECT_EQ(desktop, (std::vector<std::string>{"open Merge.pdf"}));
  EXPECT_EQ(office::QtePaginasPdf(ultimoArquivo), 2);
}

TEST_F(BoletoRun, StoredSlipComesBackNewestFirstAndUnderAMadeUpNameWhenItHasNone) {
  const int t = Titulo();
  EXPECT_EQ(f->carregarBoleto(t), "");
  EXPECT_FALSE(f->ImprimeBoletoGerado(t, true));
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
      "BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (1, :t, 'velho.pdf', :b, :d)",
      {{"t", t}, {"b", db::Value(db::Blob{'o', 'l', 'd'})}, {"d", hoje - 1}});
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
      "BOLETO_IMPRESSO, DATA_CRIACAO) VALUES (2, :t, '  ', :b, :d)",
      {{"t", t}, {"b", db::Value(db::Blob{'n', 'e', 'w'})}, {"d", hoje}});
  const std::string caminho = f->carregarBoleto(t);
  EXPECT_EQ(Ler(caminho), "new");
  const std::string nome = fs::path(caminho).filename().string();
  EXPECT_EQ(nome.substr(0, 4), "Tit" + std::to_string(t));
  EXPECT_EQ(nome.substr(nome.size() - 4), ".pdf");
  EXPECT_TRUE(f->ImprimeBoletoGerado(t, false));
  EXPECT_EQ(desktop.back(), "print " + nome);
  fs::remove(caminho);
  // A stored name with folders is written under its last part, inside the temporary folder.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = '../../fora/boleto.pdf' WHERE ID_TITULO_RECEBER_BOLETO = 2");
  const std::string dentro = f->carregarBoleto(t);
  EXPECT_EQ(fs::path(dentro).filename().string(), "boleto.pdf");
  EXPECT_EQ(dentro.find(".."), std::string::npos) << dentro;
  EXPECT_EQ(Ler(dentro), "new");
}

TEST_F(BoletoRun, NotificationGoesToTheThreeFinancialAddressesWithTheSlipAndTags) {
  const int t = Titulo();
  ASSERT_TRUE(Run({t}, "N", false, true));
  EXPECT_EQ(Valor("SELECT DESTINATARIO FROM TALVO.NOTIFICACAO").AsString(),
            "contas@mercado.com.br;financeiro@mercado.com.br;diretoria@mercado.com.br");
  EXPECT_EQ(Valor("SELECT REMETENTE || '|' || ASSUNTO || '|' || TABELA || '|' || CHAVE FROM TALVO.NOTIFICACAO").AsString(),
            "cobranca@talvo.com.br|Boleto Frigorifico Talvo Ltda|TALVO_FIN.TITULO_RECEBER|" + std::to_string(t));
  const std::string nome = Valor("SELECT NOME_ARQUIVO FROM TALVO_FIN.TITULO_RECEBER_BOLETO").AsString();
  const QDate venc = QDate(1899, 12, 30).addDays(static_cast<qint64>(hoje) + 30 + t);
  EXPECT_EQ(Valor("SELECT MENSAGEM FROM TALVO.NOTIFICACAO").AsString(),
            "Prezado Mercado Central Ltda, segue o boleto da NF 1520, vencimento " +
                venc.toString("dd/MM/yyyy").toStdString() + ": " + nome);
  EXPECT_EQ(Valor("SELECT NOME_ARQUIVO FROM TALVO.NOTIFICACAO_ANEXO").AsString(), nome);
}

TEST_F(BoletoRun, NotificationWithoutAddressesAnswersFalseAndLogsOnceInTheManager) {
  const int t = Titulo();
  ASSERT_TRUE(Run({t}));
  Sql("DELETE TALVO_VEN.ENTIDADE_EMAIL");
  // Outside the manager: nothing queued, and the caller is told.
  EXPECT_FALSE(f->GerarNotificacaoEnvioBoleto(t, true));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
  // Not asked to send, or a company that does not e-mail slips: nothing to do.
  EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(t, false));
  Sql("UPDATE TALVO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
  EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(t, true));
  Sql("UPDATE TALVO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1");

  struct Manager : IEdocServicoBoleto {
    bool Exibindo() const override { return true; }
    bool PaginaNFeVisivel() const override { return false; }
    bool PaginaNFSeVisivel() const override { return false; }
    void exibirLog(const std::string& t) override { log.push_back(t); }
    std::vector<std::string> log;
  } manager;
  F_eDocServico = &manager;
  Sql("UPDATE TALVO.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
  EXPECT_FALSE(f->GerarNotificacaoEnvioBoleto(t, true));
  EXPECT_FALSE(f->GerarNotificacaoEnvioBoleto(t, true));
  F_eDocServico = nullptr;
  EXPECT_EQ(manager.log,
            (std::vector<std::string>{
                "É necessário informar o email do remetente(Processo Notificação 1) para a NFe  série ",
                "É necessário informar o email do destinatário(Grupo Financeiro dos emails da Entidade) para a NFe  "
                "série "}));
}

// Accounts that print through the direct-print path get their slip printed
// and the run goes on with the next title.
TEST_F(BoletoRun, DirectPrintAccountPrintsAndTheRunGoesOn) {
  Sql("UPDATE TALVO_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\imagens'");
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1");
  Banco(341, "Itau Unibanco S.A.", "109", "C");
  const int a = Titulo(), b = Titulo(341);
  std::vector<std::string> impressos;
  auto antes = TF_eDocImpressaoBoleto::ImprimeContaCorrente;
  TF_eDocImpressaoBoleto::ImprimeContaCorrente = [&](slip::ContaCorrente& c) {
    ASSERT_EQ(c.DocumentosCobranca.Itens.size(), 1);
    const auto& d = c.DocumentosCobranca.Itens[0];
    impressos.push_back(c.CodigoAgencia.toStdString() + "|" + c.NumeroContaCorrente.toStdString() + "|" +
                        c.CodigoCedente.toStdString() + "|" + d.NossoNumero.toStdString() + "|" +
                        d.CNPJSacado.toStdString() + "|" +
                        c.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo.toStdString() + "|" +
                        c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto.toStdString());
  };
  EXPECT_TRUE(Run({a, b}));
  TF_eDocImpressaoBoleto::ImprimeContaCorrente = antes;
  EXPECT_EQ(impressos, (std::vector<std::string>{
                           "1234-5|0012345-6|123456|101|12345678000195|C:\\imagens\\BannerCBX.gif|CarnetReciboTopo"}));
  // The Itaú title after it has its slip stored and printed.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                  std::to_string(b)),
            1);
  EXPECT_EQ(desktop.size(), 1u);
}
