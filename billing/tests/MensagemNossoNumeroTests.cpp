// The nosso-número range check: when it warns, what it answers, the texts of
// its dialog, and that a failure reaches the slip generation that asked.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "billing/U_MensagemNossoNumero.h"
#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/db/DbError.h"

namespace ladofat {
namespace {

// Seeds two banks whose numbering differs: 341 counts on the bank row (type B), 756 on the account
// row (type C). A scripted dialog handler records what the check displayed, so a test sets the
// counters and range, calls AcabouFaixaNN and compares the return value with the recorded text.
class FaixaNossoNumero : public LadoFaturamentoTeste {
protected:
  void SetUp() override {
    // Must run first: it opens the session that Sql writes to and attaches the data module.
    LadoFaturamentoTeste::SetUp();
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO) "
        "VALUES (341, 'Itau', 'B', 0)");
    Sql("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO) "
        "VALUES (756, 'Sicoob', 'C', 5)");
    Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) "
        "VALUES (1, 341, '0350', 'Centro')");
    Sql("INSERT INTO TALVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) "
        "VALUES (2, 756, '3008', 'Cooperativa')");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME, "
        "SEQUENCIAL_AGENCIA) VALUES (10, 341, '45120', '7', 'Cobrança Itaú', 1)");
    Sql("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME, "
        "SEQUENCIAL_AGENCIA) VALUES (20, 756, '12345', '6', 'Cobrança Sicoob', 2)");
    // Runs whenever a form of this name is displayed, and presses OK so that the test never waits
    // for a user.
    dialogs->On("TF_MensagemNossoNumero", [this](ui::Form& f) {
      auto& m = dynamic_cast<TF_MensagemNossoNumero&>(f);
      // The label shows each carriage return of the message as a line break.
      mensagem = m.lblMensagem->Caption();
      // Turns the line breaks back into carriage returns, so the expected texts can be written as
      // the message was built.
      for (char& ch : mensagem)
        if (ch == '\n') ch = '\r';
      conta = m.SeqNumeroConta;
      // Comes after the text and account are recorded and before the click, so the form fails
      // while it is being displayed.
      if (falhaNoDialogo) throw std::runtime_error("Janela não pôde ser exibida");
      m.btnOk->Click();
      return ui::mrNone;
    });
  }
  // The range of the account and the two counters.
  void Faixa(int conta, std::optional<double> fim, double resta, int flag) {
    // An empty fim is stored as null, which means a range without end; the start stays 1 in all
    // tests.
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = :f, QUANTIDADE_RESTA_MSG = :r, "
        "FLAG_MENSAGEM = :m WHERE SEQUENCIAL_CONTA_CORRENTE = :c",
        {{"f", fim ? db::Value(*fim) : db::Value()}, {"r", resta}, {"m", flag}, {"c", conta}});
  }
  // Sets the bank's and the account's counters together, so a test can give them different values
  // and prove which one is read. The second update matches by bank and would touch every account
  // of it; the fixture has one per bank. A null tipo leaves the numbering type unset.
  void Contador(int banco, std::optional<double> numeroBanco, std::optional<double> numeroConta, const char* tipo) {
    Sql("UPDATE TALVO_FIN.BANCO SET NUMERO_BOLETO = :n, TIPO_NUMERACAO_BOLETO = :t WHERE CODIGO_BANCO = :b",
        {{"n", numeroBanco ? db::Value(*numeroBanco) : db::Value()},
         {"t", tipo ? db::Value(tipo) : db::Value()},
         {"b", banco}});
    Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = :n WHERE CODIGO_BANCO = :b",
        {{"n", numeroConta ? db::Value(*numeroConta) : db::Value()}, {"b", banco}});
  }

  std::string mensagem;
  db::Value conta;
  bool falhaNoDialogo = false;
};

TEST_F(FaixaNossoNumero, WarnsAndAnswersByCounterRangeAndFlag) {
  enum Dialogo { Nenhum, Acabou, Acabando };
  // The check works on the next number, counter plus one. With the end at 100, counter 99 gives
  // 100: the last number is still usable, so the answer is false although the "acabou" dialog
  // already appears. Counter 100 gives 101, and the answer becomes true.
  struct Caso {
    const char* nome;
    int banco, conta;
    const char* tipo;  // of the bank; null counts as "B"
    std::optional<double> numeroBanco, numeroConta, fim;
    // Margin of remaining numbers that starts the early warning, which also needs flag 1. With end
    // 100 and margin 10, counter 90 leaves the ten numbers 91 to 100 and warns; counter 89 leaves
    // eleven and stays silent.
    double resta;
    int flag;
    bool acabou;
    Dialogo dialogo;
  } casos[] = {
      {"next is the last number", 341, 10, "B", 99, 0, 100, 0, 0, false, Acabou},
      {"next lies past the end", 341, 10, "B", 100, 0, 100, 0, 0, true, Acabou},
      {"counter far past the end", 341, 10, "B", 250, 0, 100, 0, 0, true, Acabou},
      {"inside the margin, warning on", 341, 10, "B", 95, 0, 100, 10, 1, false, Acabando},
      {"margin reached exactly", 341, 10, "B", 90, 0, 100, 10, 1, false, Acabando},
      {"just before the margin", 341, 10, "B", 89, 0, 100, 10, 1, false, Nenhum},
      {"inside the margin, warning off", 341, 10, "B", 95, 0, 100, 10, 0, false, Nenhum},
      {"end with warning off still warns", 341, 10, "B", 99, 0, 100, 10, 0, false, Acabou},
      {"range without end", 341, 10, "B", 100000, 0, std::nullopt, 10, 1, false, Nenhum},
      {"numbering unset is the bank's", 341, 10, nullptr, 100, 0, 100, 0, 0, true, Acabou},
      {"account numbering reads the account", 756, 20, "C", 500, 100, 100, 0, 0, true, Acabou},
      {"account numbering ignores the bank's counter", 756, 20, "C", 500, 10, 100, 5, 1, false, Nenhum},
      {"account counter empty is 0", 756, 20, "C", 500, std::nullopt, 1, 0, 0, false, Acabou},
      {"account of another bank", 341, 20, "B", 100, 100, 100, 0, 0, false, Nenhum},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Contador(c.banco, c.numeroBanco, c.numeroConta, c.tipo);
    Faixa(c.conta, c.fim, c.resta, c.flag);
    // Cleared for each case, otherwise a text left by the previous case could satisfy the checks
    // below.
    mensagem.clear();
    conta = db::Value();
    // The count runs on through the whole loop, so only the difference belongs to this case.
    const int antes = dialogs->Count("TF_MensagemNossoNumero");
    EXPECT_EQ(AcabouFaixaNN(c.banco, c.conta), c.acabou);
    EXPECT_EQ(dialogs->Count("TF_MensagemNossoNumero") - antes, c.dialogo == Nenhum ? 0 : 1);
    if (c.dialogo == Acabou) { EXPECT_NE(mensagem.find("acabou!"), std::string::npos) << mensagem; }
    if (c.dialogo == Acabando) { EXPECT_NE(mensagem.find("está acabando!!"), std::string::npos) << mensagem; }
    if (c.dialogo != Nenhum) { EXPECT_EQ(conta, db::Value(c.conta)); }
  }
}

TEST_F(FaixaNossoNumero, DialogTextsNameTheAccountOnlyForAccountNumbering) {
  // The next number is 100000000, equal to the end. Values this large must appear with all their
  // digits, without exponent or separators.
  Contador(341, 99999999, 0, "B");
  Faixa(10, 100000000, 0, 0);
  EXPECT_FALSE(AcabouFaixaNN(341, 10));
  EXPECT_EQ(mensagem,
            "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 100000000\r Limite -> 100000000\r\r"
            "Entre em contato com o Banco Itau, para obter uma nova faixa.");

  Contador(756, 5, 1991, "C");
  Faixa(20, 2000, 10, 1);
  EXPECT_FALSE(AcabouFaixaNN(756, 20));
  EXPECT_EQ(mensagem,
            "A faixa de nosso-número atual da conta corrente 12345-6(Cobrança Sicoob) está acabando!!\r"
            "Nosso-Número: \r Atual  -> 1992\r Limite -> 2000\r\r"
            "Entre em contato com o Banco Sicoob, para obter uma nova faixa.");

  // The range set above for account 20 still applies, ending at 2000. The next number is now 2001,
  // so the answer turns true and the text changes from running out to finished.
  Contador(756, 5, 2000, "C");
  EXPECT_TRUE(AcabouFaixaNN(756, 20));
  EXPECT_EQ(mensagem,
            "A faixa de nosso-número da conta corrente 12345-6(Cobrança Sicoob) acabou!\r"
            "Nosso-Número: \r Atual  -> 2001\r Limite -> 2000\r\r"
            "Entre em contato com o Banco Sicoob, para obter uma nova faixa.");

  Contador(341, 95, 0, "B");
  Faixa(10, 100, 10, 1);
  EXPECT_FALSE(AcabouFaixaNN(341, 10));
  EXPECT_EQ(mensagem,
            "A faixa de nosso-número atual está acabando!!\rNosso-Número: \r Atual  -> 96\r Limite -> 100\r\r"
            "Entre em contato com o Banco Itau, para obter uma nova faixa.");
}

// The slip generation must not go on as if the range were fine.
TEST_F(FaixaNossoNumero, FailuresReachTheCaller) {
  // The next number, 101, is past the end, so a dialog is due and its exception has to pass
  // through AcabouFaixaNN.
  Contador(341, 100, 0, "B");
  Faixa(10, 100, 0, 0);
  falhaNoDialogo = true;
  EXPECT_THROW(AcabouFaixaNN(341, 10), std::runtime_error);

  // The dialog failure is still switched on, so getting the database error instead shows that the
  // lookup fails before any dialog opens. Code 942 is Oracle's "table or view does not exist".
  Sql("DROP TABLE TALVO_FIN.AGENCIA");
  try {
    AcabouFaixaNN(341, 10);
    ADD_FAILURE() << "no error";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.Code(), 942) << e.what();
  }
}

TEST_F(FaixaNossoNumero, DialogShowsTheMessageCentredInRedWithTheNote) {
  auto* f = app->CreateForm<TF_MensagemNossoNumero>();
  // Unlike the handler from SetUp, this one compares the caption as the label holds it, with line
  // feeds.
  dialogs->On("TF_MensagemNossoNumero", [&](ui::Form& form) {
    auto& m = dynamic_cast<TF_MensagemNossoNumero&>(form);
    EXPECT_EQ(m.lblMensagem->Caption(),
              "A faixa de nosso-número atual da conta corrente 12345-6(Cobrança Sicoob) está acabando!!\n"
              "Nosso-Número: \n Atual  -> 1992\n Limite -> 2000\n\n"
              "Entre em contato com o Banco Sicoob, para obter uma nova faixa.");
    EXPECT_EQ(m.SeqNumeroConta, db::Value(20));
    // Foto returns an empty path when the picture could not be saved.
    EXPECT_FALSE(Foto(&m, "TF_MensagemNossoNumero").empty());
    m.btnOk->Click();
    return ui::mrNone;
  });
  ExibeMensagemNossoNumero(TextoFaixaAcabando(false, "12345-6(Cobrança Sicoob)", 1992, 2000, "Sicoob"), 20);
  // Without this count, the expectations inside the handler would pass unnoticed if the dialog
  // never opened.
  EXPECT_EQ(dialogs->Count("TF_MensagemNossoNumero"), 1);
  // The form created at the start is displayed directly here, to check its fixed texts and colour
  // outside the scripted call.
  f->Show();
  ui::Application::ProcessMessages();
  EXPECT_EQ(f->Caption(), "Limite da Faixa de Nosso Número atingido ...");
  EXPECT_EQ(f->btnOk->Caption(), "&Ok");
  EXPECT_EQ(f->lblObservacao->Caption(),
            "Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
            "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
            "e desmarque a opção de \"Exibir aviso de término da faixa\".");
  EXPECT_EQ(f->lblMensagem->palette().color(QPalette::WindowText), QColor(Qt::red));
  f->Close();
  ui::Free(f);
}

TEST(IifTest, FirstResultOnlyWhenEqual) {
  EXPECT_EQ(Iif("B", "B", "sim", "não"), db::Value("sim"));
  EXPECT_EQ(Iif("B", "C", "sim", "não"), db::Value("não"));
  // Two nulls count as equal here, unlike in an SQL comparison, while a null against a value
  // selects the second result.
  EXPECT_EQ(Iif(db::Value(), db::Value(), 1, 2), db::Value(1));
  EXPECT_EQ(Iif(1, db::Value(), 1, 2), db::Value(2));
}

}  // namespace
}  // namespace ladofat
