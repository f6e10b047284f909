// The title's slip dialog: its checks of the base date and justification,
// the updated-value date rules, the two roads (the slip run, or the
// registration service for "PM"/"PA" accounts) and the e-mail.
#include "finance/U_PlugBoleto.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/tests/BoletoTestSupport.h"
#include "finance/tests/FakePlugBoleto.h"
#include "platform/ui/Screenshot.h"

using namespace boleto_teste;
using namespace plugboleto_teste;

namespace {

// Runs the slip dialog from opening to click, and checks its warnings, the stored slip, the
// desktop action and the title's registration data. The fixture replaces the registration
// service's settings and its waiting routine by a fake, and puts the former ones back at the end.
// A test creates a title, opens the dialog with Abre, fills in date and justification, queues the
// warnings with Aviso and then clicks. The account's remittance type decides whether the service
// is used.
class DialogoBoleto : public BoletoFixture {
protected:
  // Each Define call returns what was in force before, and both are kept for TearDown. The
  // replaced wait does nothing, so waiting for the service costs the tests no time.
  void SetUp() override {
    BoletoFixture::SetUp();
    configAnterior_ = DefineConfiguracaoPlugBoleto([this] { return fake.Configuracao(); });
    esperaAnterior_ = DefineEsperaPlugBoleto([](int) {});
  }
  // d is still set when a test ends with its dialog open. The configuration source refers to this
  // fixture, so the former one must be back before the fixture goes away.
  void TearDown() override {
    if (d) ui::Free(d);
    DefineConfiguracaoPlugBoleto(configAnterior_);
    DefineEsperaPlugBoleto(esperaAnterior_);
    BoletoFixture::TearDown();
  }
  int TituloConta(double vencimentoOriginal = 0) {
    const int t = Titulo();
    // A due date of 0 is bound as null, and NVL then keeps the one the title already has.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 237, "
        "DATA_VENCIMENTO_ORIGINAL = NVL(:v, DATA_VENCIMENTO_ORIGINAL) WHERE SEQUENCIAL_TITULO_RECEBER = :t",
        {{"t", t}, {"v", vencimentoOriginal ? db::Value(vencimentoOriginal) : db::Value()}});
    return t;
  }
  // The dialog for a title, shown as the slip tab shows it.
  void Abre(int titulo, bool somenteOriginal = false) {
    // The title and the option are given before DoShowing, so the dialog has both when its showing
    // code runs.
    d = ui::Form::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(app.get());
    d->setSequencialTitulo(titulo);
    d->habilitaOpcaoValorDocumento(somenteOriginal);
    d->DoShowing();
  }
  // Only queues the expected message with its single OK button, so it has to be called before the
  // click that raises it.
  void Aviso(const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) { messages->ExpectDlg(texto, tipo, ui::mbOK); }

  FakePlugBoleto fake;
  TF_Titulo_Receber_Novo_Detalhe_Boleto* d = nullptr;

private:
  FonteConfiguracaoPlugBoleto configAnterior_;
  EsperaPlugBoleto esperaAnterior_;
};

// Viewing, printing and sending share this text, but sending has its own wording for a short
// justification.
const char* const kDataBase = "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";
const char* const kJustificativa =
    "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";

}  // namespace

TEST_F(DialogoBoleto, ViewAndPrintCheckTheBaseDateAndJustification) {
  // The limit lies between the second and third cases: nine characters are refused and ten
  // accepted. The last case leaves both fields empty and still gets its slip.
  struct Caso {
    const char* nome;
    bool somenteOriginal;
    std::string data;  // "" leaves the edit empty
    std::string justificativa;
    std::string aviso;  // "" : the slip is made
  } casos[] = {
      {"no base date", false, "", "Segunda via pedida", kDataBase},
      {"nine characters", false, "hoje", "123456789", kJustificativa},
      {"ten characters", false, "hoje", "1234567890", ""},
      {"read-only date skips both checks", true, "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The count below covers the whole table, so a slip left by an earlier case would spoil it.
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER_BOLETO");
    const int t = TituloConta();
    Abre(t, c.somenteOriginal);
    // data is only a flag: any text that is not empty sets today's date.
    if (c.data.empty()) d->edtDataBase->Clear();
    else d->edtDataBase->SetDate(hoje);
    d->mmJustificativa->SetText(c.justificativa);
    if (!c.aviso.empty()) Aviso(c.aviso);
    d->B_Visualiza->Click();
    messages->VerifyDone();
    // A warning must leave nothing stored, and the dialog's own flag must agree with the table.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO"), c.aviso.empty() ? 1 : 0);
    EXPECT_EQ(d->getNovoBoletoGerado(), c.aviso.empty());
    ui::Free(d);
    // Cleared so that TearDown does not free the same dialog again.
    d = nullptr;
  }
}

TEST_F(DialogoBoleto, TheUpdatedValueTakesABaseDateFromTheDueDate) {
  // The earliest base date is the later of the due date and today. Due in 10 days, a date 5 days
  // ahead is refused and the tenth accepted; due 5 days ago, yesterday is refused and today
  // accepted.
  struct Caso {
    const char* nome;
    int vencimento;      // original due date, days from today
    int proposta;        // the base date the option proposes
    int digitada;        // the base date the clerk types
    std::string aviso;
  } casos[] = {
      {"due later, base before it", 10, 10, 5, "A Data Base não pode ser menor que a data de vencimento!"},
      {"due later, base on it", 10, 10, 10, ""},
      {"past due, base before today", -5, 0, -1, "A Data Base não pode ser menor que a data corrente!"},
      {"past due, base today", -5, 0, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int t = TituloConta(hoje + c.vencimento);
    Abre(t);
    // Choosing the updated value is what proposes the base date, so the proposal is checked before
    // the typed date replaces it.
    d->rdgValorDocumento->SetItemIndex(2);
    EXPECT_EQ(d->edtDataBase->Date(), hoje + c.proposta);
    d->edtDataBase->SetDate(hoje + c.digitada);
    d->mmJustificativa->SetText("Valor atualizado a pedido");
    // These two refusals come as information, not as the warning that Aviso assumes by default.
    if (!c.aviso.empty()) Aviso(c.aviso, ui::mtInformation);
    d->B_Imprime->Click();
    messages->VerifyDone();
    EXPECT_EQ(d->getNovoBoletoGerado(), c.aviso.empty());
    ui::Free(d);
    d = nullptr;
  }
}

TEST_F(DialogoBoleto, AccountsThatRegisterTakeTheServiceRoad) {
  // The remittance type belongs to the account, and the update covers the whole table, so the
  // title's account is certain to register.
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA'");
  const int t = TituloConta();
  Abre(t);
  ui::SaveReviewShot(d, "TF_Titulo_Receber_Novo_Detalhe_Boleto");
  d->mmJustificativa->SetText("Cliente pediu o boleto");
  d->B_Imprime->Click();
  // The title had no nosso número: it got one before it was registered.
  EXPECT_EQ(Valor("SELECT NUMERO_TITULO_BANCO || '|' || ID_INTEGRACAO_PLUGBOLETO || '|' || TIPO_REMESSA "
                  "FROM TALVO_FIN.TITULO_RECEBER")
                .AsString(),
            "101|ID-101|PA");
  EXPECT_EQ(Valor("SELECT ORIGEM || '|' || JUSTIFICATIVA FROM TALVO_FIN.TITULO_RECEBER_BOLETO").AsString(),
            "M|Cliente pediu o boleto");
  // Exactly one desktop action is expected, with the verb "print" because B_Imprime was used.
  EXPECT_EQ(desktop, (std::vector<std::string>{"print VELMORRAPlugBoleto.pdf"}));
  // Once the slip has been made, the choice of value is locked.
  EXPECT_FALSE(d->rdgValorDocumento->Enabled());
}

TEST_F(DialogoBoleto, AFailedNossoNumeroStopsTheRegistration) {
  // The range ends at 50, below the 101 that the previous test was given, so no number can be
  // drawn.
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM', NOSSO_NUMERO_FIM = 50");
  const int t = TituloConta();
  // The routine is first run by itself to obtain its error text, which the dialog's message must
  // then repeat after its own first line.
  std::string erro;
  try {
    Sql("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:t); END;", {{"t", t}});
  } catch (const std::exception& e) {
    erro = e.what();
  }
  // Without an error here, the rest would prove nothing about a failed number.
  ASSERT_FALSE(erro.empty());
  Abre(t);
  d->mmJustificativa->SetText("Cliente pediu o boleto");
  Aviso("Não foi possível gerar o nosso número do título, o boleto não foi registrado:\n" + erro, ui::mtError);
  d->B_Visualiza->Click();
  messages->VerifyDone();
  // The failure must come before the service is called: the fake has received no request, and the
  // title remains without a number.
  EXPECT_TRUE(fake.Pedidos().empty());
  EXPECT_EQ(Valor("SELECT NVL(NUMERO_TITULO_BANCO, '-') FROM TALVO_FIN.TITULO_RECEBER").AsString(), "-");
}

TEST_F(DialogoBoleto, AnUnconfiguredServiceSaysSo) {
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM'");
  // Overrides the source set in SetUp with an empty configuration, so all five settings are named
  // as missing. TearDown still restores the one saved earlier.
  DefineConfiguracaoPlugBoleto([] { return TConfiguracaoPlugBoleto{}; });
  const int t = TituloConta();
  // The title already has a bank number, so drawing one cannot be what stops the slip.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '77'");
  Abre(t);
  d->mmJustificativa->SetText("Cliente pediu o boleto");
  Aviso("O serviço de registro de boletos (PlugBoleto) não está configurado nesta instalação. Informe nas "
        "configurações: UrlApiPlugBoleto, UrlDownloadPlugBoleto, CnpjIntegradorPlugBoleto, TokenIntegradorPlugBoleto, "
        "CnpjCedentePlugBoleto.",
        ui::mtError);
  d->B_Visualiza->Click();
  messages->VerifyDone();
}

TEST_F(DialogoBoleto, SendingMakesTheSlipAndQueuesTheMail) {
  // Sending is stricter than viewing: a read-only empty date, which viewing lets pass, is refused
  // here. The client decides between the two outcomes of the mail, and the short justification has
  // its own text.
  struct Caso {
    const char* nome;
    int cliente;
    bool somenteOriginal;
    std::string justificativa;
    std::vector<std::pair<std::string, ui::MsgDlgType>> mensagens;
  } casos[] = {
      {"client with finance e-mails", 1, false, "Envio ao cliente",
       {{"Notificação de Envio de E-mail gerado com sucesso!", ui::mtInformation}}},
      {"client without e-mails", 2, false, "Envio ao cliente",
       {{"Falha ao gerar Notificação de Envio de E-mail.", ui::mtError}}},
      {"read-only empty date still refused", 1, true, "Envio ao cliente", {{kDataBase, ui::mtWarning}}},
      {"short justification", 1, false, "curta",
       {{"ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.", ui::mtWarning}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int t = Titulo(237, 1500, 1, "A", c.cliente);
    Abre(t, c.somenteOriginal);
    d->mmJustificativa->SetText(c.justificativa);
    // Queued in the order in which they must appear.
    for (const auto& [texto, tipo] : c.mensagens) Aviso(texto, tipo);
    d->B_Envia->Click();
    messages->VerifyDone();
    ui::Free(d);
    d = nullptr;
  }
}
