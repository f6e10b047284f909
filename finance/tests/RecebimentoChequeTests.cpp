// Settlement by post-dated cheques: the totals check, cheques per title and
// titles per cheque with their link rows, cancel (the cheques go with the
// transaction) and the cheque line typed by a keyboard reader.
#include "finance/U_Recebimento_Titulo_Cheque.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/db/FormatFloat.h"
#include "finance/tests/RecebimentoTituloFixture.h"
#include "platform/ui/Screenshot.h"

using namespace recebimento_teste;

namespace {

// Thirty characters that pass the reader's checks. The last reader test shows what is taken from
// them: 237 as bank, 1234 as agency, 001234 as cheque number and 123456 as account. The final 6 is
// a check digit, so changing a digit here can make the whole line be refused.
const std::string kLinha = "237123450180012345200001234566";

// Two screens are played, one inside the other: acao handles the settlement screen, and the
// function from Preenche handles the cheque dialog opened from it. Handlers are found by form
// name, so a test registers the cheque handler just before the click that opens the dialog and may
// replace it for the next cheque. Saved cheques are written at once in an open transaction, which
// B_OK commits and B_Cancela takes back.
class Cheque : public RecebimentoFixture {
protected:
  // A test names only the fields it cares about: Preenche({.valor = 30}) keeps the number 100245.
  // When linha is given, it takes the place of bank, agency, account and number, and numero is
  // ignored.
  struct Dados {
    double valor = -1;  // -1: what the dialog proposes
    std::string numero = "100245";
    std::string linha{};  // a line the keyboard reader types
  };
  // The cheque dialog as the user fills it; what it proposed is kept.
  std::function<int(ui::Form&)> Preenche(Dados d) {
    // d is captured by value, because the function runs after Preenche has returned and its
    // parameter is gone.
    return [this, d](ui::Form& f) {
      auto& dlg = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
      // When the dialog takes no more cheques, its table is not being edited. Returning here keeps
      // the test from writing to it and leaves the refused dialog out of propostos.
      if (!dlg.MainTable || dlg.MainTable->State() == db::DataSetState::Browse) return ui::mrCancel;
      db::DataSet& t = *dlg.MainTable;
      // A null value is recorded as 0, so a dialog that proposes nothing appears as 0 in the
      // expected lists.
      propostos.push_back(t.FieldByName("VALOR").IsNull() ? 0 : t.FieldByName("VALOR").AsFloat());
      if (!d.linha.empty()) {
        dlg.LinhaCheque(d.linha);
      } else {
        t.FieldByName("CODIGO_BANCO").SetAsString("237");
        t.FieldByName("CODIGO_AGENCIA").SetAsString("1234");
        t.FieldByName("NUMERO_CONTA").SetAsString("55443");
        t.FieldByName("NUMERO_CHEQUE").SetAsString(d.numero);
      }
      // Done after the proposal has been recorded. The default of -1 skips it and keeps the
      // proposed value, while 0 would be written.
      if (d.valor >= 0) t.FieldByName("VALOR").SetAsFloat(d.valor);
      t.FieldByName("VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 30);
      t.FieldByName("VENCIMENTO").SetAsDateTime(hoje + 30);
      dlg.B_Grava->Click();
      return ui::mrOk;
    };
  }
  // A cheque settlement of the titles; acao plays the user on the screen.
  void Liquida(std::initializer_list<int> chaves, std::function<int(TF_Recebimento_Titulo_Cheque&)> acao) {
    // Unlike the bank run there is no default action, since pressing OK without a cheque could not
    // match the value of a title.
    dialogs->On("TF_Recebimento_Titulo_Cheque",
                [&](ui::Form& f) { return acao(static_cast<TF_Recebimento_Titulo_Cheque&>(f)); });
    Tipo(kCheque);
    Seleciona(chaves);
    tela->b_baixar->Click();
    dialogs->Remove("TF_Recebimento_Titulo_Cheque");
  }
  // Grows over all the runs of a test, so a test that compares a second settlement by itself
  // clears it first.
  std::vector<double> propostos;
};

}  // namespace

TEST_F(Cheque, TheTotalsMustMatchAtTwoDecimals) {
  struct Caso {
    double cheque;
    bool aceito;
  };
  for (const Caso& c : {Caso{100.004, true}, Caso{100.01, false}, Caso{99.99, false}}) {
    SCOPED_TRACE(c.cheque);
    // Every pass starts from empty tables because the counts below have no filter. The link rows
    // go first and the titles last, so that no row is deleted while others still refer to it.
    for (const char* t : {"LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE", "CHEQUE_PRE", "TITULO_RECEBER"})
      Sql(std::string("DELETE FROM TALVO_FIN.") + t);
    const int k = TituloCobranca({.valor = 100});
    Abre();
    Liquida({k}, [&](TF_Recebimento_Titulo_Cheque& f) {
      dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", Preenche({.valor = c.cheque}));
      f.SpeedButton1->Click();
      if (!c.aceito)
        Espera("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.");
      f.B_OK->Click();
      // The refused OK leaves the screen open with the cheque already written, so the run has to
      // end through cancel, which takes the cheque back.
      if (!c.aceito) f.B_Cancela->Click();
      return f.GetModalResult();
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE"), c.aceito ? 1 : 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CHEQUE_PRE"), c.aceito ? 1 : 0) << "cancel removes the cheque";
    EXPECT_EQ(ChavesAbertas().count(k), c.aceito ? 0u : 1u);
    EXPECT_FALSE(session->InTransaction());
    // The next pass calls Abre again, so this form is released and the pointer cleared to keep it
    // from referring to a freed form.
    ui::Free(tela);
    tela = nullptr;
  }
}

// One title with three cheques gives three link rows, and two titles with one cheque give two
// more, five in all. Several cheques for several titles are not taken, which the second run tries
// by force.
TEST_F(Cheque, SeveralChequesForOneTitleOneChequeForSeveralTitlesAndTheirLinks) {
  const int a = TituloCobranca({.valor = 300});
  const int b = TituloCobranca({.valor = 200});
  const int c = TituloCobranca({.valor = 50});
  Abre();
  // One title and three cheques: the first proposes the total, later ones nothing.
  Liquida({a}, [&](TF_Recebimento_Titulo_Cheque& f) {
    // 100 + 150 + 50 = 300, so the totals match only once the third cheque is in.
    for (auto [valor, numero] : {std::pair{100.0, "1"}, std::pair{150.0, "2"}, std::pair{50.0, "3"}}) {
      dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", Preenche({.valor = valor, .numero = numero}));
      f.SpeedButton1->Click();
    }
    EXPECT_TRUE(f.SpeedButton1->Enabled());
    EXPECT_EQ(f.lbTotalCheque->Caption(), db::FormatFloat(",0.00", 300));
    f.B_OK->Click();
    return f.GetModalResult();
  });
  EXPECT_EQ(propostos, (std::vector<double>{300, 0, 0}));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE"), 3);
  // One settlement row of 300, although three cheques pay it: these rows go by title, and the
  // links carry the cheques.
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || SUM(VALOR_LIQUIDO) || '|' || MIN(CODIGO_TIPO_BAIXA) FROM"
                  " TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE"),
            "1|300|14");
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || SUM(VALOR) || '|' || MIN(TIPO_PESSOA) || '|' || MIN(SEQUENCIAL_AGENCIA)"
                  " || '|' || MIN(SEQUENCIAL_CONTA_CORRENTE) || '|' || MIN(CODIGO_EMPRESA_LOCAL) FROM"
                  " TALVO_FIN.CHEQUE_PRE"),
            "3|300|F|1|1|1");

  // Two titles and one cheque; a second cheque is not taken.
  propostos.clear();
  Liquida({b, c}, [&](TF_Recebimento_Titulo_Cheque& f) {
    // No value is given, so the proposal for both titles, 200 + 50 = 250, is kept.
    dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", Preenche({.numero = "9"}));
    f.SpeedButton1->Click();
    EXPECT_FALSE(f.SpeedButton1->Enabled());
    f.SpeedButton1->SetEnabled(true);  // even when forced, the dialog takes none
    f.SpeedButton1->Click();
    f.B_OK->Click();
    return f.GetModalResult();
  });
  // The button was clicked twice but there is one entry, because Preenche returns before recording
  // when there is no row to fill.
  EXPECT_EQ(propostos, (std::vector<double>{250})) << "the second dialog closed at once";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CHEQUE_PRE"), 4);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE"), 5) << "two more link rows";
  EXPECT_TRUE(ChavesAbertas().empty());
}

// The cheque is counted while the screen is still open, to show that it was really written before
// cancel removes it. The query sees it before any commit, so it runs inside the settlement's own
// transaction.
TEST_F(Cheque, CancelTakesBackTheChequesAndTheWorkOfTheTransaction) {
  const int a = TituloCobranca({.valor = 80});
  Abre();
  Liquida({a}, [&](TF_Recebimento_Titulo_Cheque& f) {
    dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", Preenche({}));
    f.SpeedButton1->Click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CHEQUE_PRE"), 1) << "saved in the settlement's transaction";
    EXPECT_TRUE(session->InTransaction()) << "and not committed";
    f.B_Cancela->Click();
    return f.GetModalResult();
  });
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CHEQUE_PRE"), 0);
  EXPECT_EQ(ChavesAbertas(), std::set<int>{a});
}

// A failure during the confirmation must undo the confirmation alone and not the cheques saved
// before it. The second OK then has to finish with the same cheque, without the user typing it
// again.
TEST_F(Cheque, AFailedConfirmationKeepsTheChequesAndTheScreenOpen) {
  const int a = TituloCobranca({.valor = 80});
  Abre();
  Liquida({a}, [&](TF_Recebimento_Titulo_Cheque& f) {
    dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", Preenche({}));
    f.SpeedButton1->Click();
    // The key the settlement row will take is already used: its insert fails.
    const int proximo = Conta("SELECT TALVO_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE.NEXTVAL FROM DUAL") + 1;
    // Reading NEXTVAL uses up a number, so the settlement will draw the one after it: if the query
    // returns 7, the row takes 8, and 8 is occupied here. Title 0 marks this row so that it can be
    // deleted on its own later.
    Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER)"
        " VALUES (:p, 0)",
        {{"p", proximo}});
    EXPECT_ANY_THROW(f.B_OKClick(f.B_OK));
    EXPECT_EQ(f.GetModalResult(), ui::mrNone) << "the screen stays open";
    // A full rollback would have ended the transaction and taken the cheque with it.
    EXPECT_TRUE(session->InTransaction());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CHEQUE_PRE"), 1) << "the cheque is still there";
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE"), 0);
    // Removed before the second OK, which commits everything in the transaction and would
    // otherwise keep this row.
    Sql("DELETE FROM TALVO_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = 0");
    f.B_OKClick(f.B_OK);
    return f.GetModalResult();
  });
  EXPECT_FALSE(session->InTransaction());
  // The join keeps only links whose cheque exists, so the count of 1 shows that the link reaches a
  // stored cheque.
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MIN(L.SEQUENCIAL_CHEQUE_PRE - C.SEQUENCIAL_CHEQUE_PRE)"
                  "  FROM TALVO_FIN.LINK_RECEBIMENTO_CHEQUE L"
                  "  JOIN TALVO_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE"),
            "1|0")
      << "the second OK links the stored cheque";
  EXPECT_TRUE(ChavesAbertas().empty());
}

// Works through the pop-up items and not the buttons. operacao is "A" while a saved cheque is
// being changed and must turn to "N" when B_Novo is pressed inside the same dialog, with the
// client filled in again for the new row.
TEST_F(Cheque, ANewChequeFromAChangedOneTakesTheTitlesClientAndItsPopUpItems) {
  const int a = TituloCobranca({.valor = 80});
  Abre();
  db::Value cliente;
  std::string sacado;
  Liquida({a}, [&](TF_Recebimento_Titulo_Cheque& f) {
    // 30 does not cover the title of 80, which does not matter because this run ends in cancel.
    dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", Preenche({.valor = 30}));
    f.Adiciona1->Click();
    EXPECT_EQ(f.lbTotalCheque->Caption(), db::FormatFloat(",0.00", 30)) << "the item adds as the button does";
    // Changed, then "Novo": the new cheque is an addition with the title's client.
    dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& form) {
      auto& dlg = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form);
      EXPECT_EQ(f.operacao, "A");
      dlg.B_Novo->Click();
      EXPECT_EQ(f.operacao, "N");
      cliente = dlg.MainTable->FieldByName("CODIGO_CLIENTE").Value();
      sacado = dlg.Label11->Caption();
      // The new row is dropped before the dialog closes, so that no half-filled cheque is left in
      // the table.
      dlg.MainTable->Cancel();
      return ui::mrCancel;
    });
    f.Modifica2->Click();
    f.B_Cancela->Click();
    return f.GetModalResult();
  });
  // Null is turned into -1, so a missing client shows up as a plain mismatch with 1.
  EXPECT_EQ(cliente.IsNull() ? -1 : cliente.AsInteger(), 1);
  EXPECT_FALSE(sacado.empty()) << "the client's name";
}

// Three inputs are tried on one row: a misread line, a line one character short and the good line.
// The order matters, because the empty bank field proves that the misread line filled nothing only
// while no good line has been read.
TEST_F(Cheque, AKeyboardReaderLineIsCheckedBeforeItFillsTheCheque) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_LEITOR_CHEQUE = 1");
  // The reader is set up per company and workstation, so the row carries the name of the machine
  // the test runs on.
  Sql("INSERT INTO TALVO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR) VALUES (1, :e, 'L')",
      {{"e", NomeEstacao()}});
  const int a = TituloCobranca({.valor = 80});
  Abre();
  std::string banco, agencia, conta, numero, barra;
  bool leitura = true, travado = false;
  Liquida({a}, [&](TF_Recebimento_Titulo_Cheque& f) {
    dialogs->On("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ui::Form& form) {
      auto& dlg = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form);
      db::DataSet& t = *dlg.MainTable;
      // DBEdit4 receives the typed line and must stay open, while DBEdit1 is locked so that its
      // content can only come from the line.
      travado = dlg.DBEdit1->ReadOnly() && !dlg.DBEdit4->ReadOnly();
      // A misread line (its last check digit) fills nothing.
      Espera("Erro na leitura do cheque!");
      // Without the marks between the groups this is kLinha ending in 7 and not 6, so the last
      // check digit alone is wrong.
      leitura = dlg.LinhaCheque("<23712345<0180012345>200001234567:");
      EXPECT_TRUE(t.FieldByName("CODIGO_BANCO").IsNull());
      // 29 characters typed: the length message.
      t.FieldByName("CODIGO_BARRA").SetAsString(kLinha.substr(0, 29));
      Espera("Quantidade de caracteres inválida para o código de barras !");
      // The message is shown first, and EAbort then stops the field from being left with a short
      // line.
      EXPECT_THROW(dlg.DBEdit4Exit(dlg.DBEdit4), ui::EAbort);
      // The whole line typed and the field left.
      t.FieldByName("CODIGO_BARRA").SetAsString(kLinha);
      dlg.DBEdit4Exit(dlg.DBEdit4);
      banco = t.FieldByName("CODIGO_BANCO").AsString();
      agencia = t.FieldByName("CODIGO_AGENCIA").AsString();
      conta = t.FieldByName("NUMERO_CONTA").AsString();
      numero = t.FieldByName("NUMERO_CHEQUE").AsString();
      barra = t.FieldByName("CODIGO_BARRA").AsString();
      EXPECT_FALSE(ui::SaveReviewShot(&dlg, "TF_Recebimento_Titulo_Cheque_Detalhe").empty());
      t.FieldByName("VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 10);
      t.FieldByName("VENCIMENTO").SetAsDateTime(hoje + 10);
      dlg.B_Grava->Click();
      return ui::mrOk;
    });
    f.SpeedButton1->Click();
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Recebimento_Titulo_Cheque").empty());
    f.B_OK->Click();
    return f.GetModalResult();
  });
  EXPECT_TRUE(travado) << "bank, agency, account and number come from the reader";
  EXPECT_FALSE(leitura);
  EXPECT_EQ(banco, "237");
  EXPECT_EQ(agencia, "1234");
  EXPECT_EQ(conta, "123456") << "the last six digits of the account";
  // The line holds 001234; the leading zeros are not kept in the cheque number.
  EXPECT_EQ(numero, "1234");
  EXPECT_EQ(barra, kLinha);
  // The line itself is saved with the cheque, not just the fields taken from it.
  EXPECT_EQ(Texto("SELECT CODIGO_BARRA FROM TALVO_FIN.CHEQUE_PRE"), kLinha);
}

// The dialog gets conf when it is created and is expected to write the choices back into it on OK,
// so conf has to live as long as the form. The list positions matter: index 2 must give 9600 and
// index 1 even parity, so reordering either list breaks this test.
TEST_F(Cheque, TheReaderSetupDialog) {
  sys::ConfiguracaoPorta conf;
  auto* d = ui::Form::Create<TF_ConfiguraLeitor>(app.get(), conf);
  d->Porta->SetText("/dev/ttyUSB0");
  d->Velocidade->SetItemIndex(2);
  d->Paridade->SetItemIndex(1);
  // The form is never run modally here, so its showing step is called by hand, after the choices
  // are made; they have to survive it.
  d->DoShowing();
  EXPECT_FALSE(ui::SaveReviewShot(d, "TF_ConfiguraLeitor").empty());
  d->B_OKClick(d->B_OK);
  EXPECT_EQ(conf.porta, "/dev/ttyUSB0");
  EXPECT_EQ(conf.velocidade, 9600);
  EXPECT_EQ(conf.paridade, sys::ConfiguracaoPorta::Paridade::Par);
  EXPECT_EQ(conf.bitsDados, 7) << "as designed";
  ui::Free(d);
}
