// Settlement by one bank movement: the screen's proposals, the movement and
// one settlement row per work row in one transaction, the document number
// drawn from the movement key and its duplicate check, the account checks.
#include "finance/tests/RecebimentoTituloFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/tests/NumericLocale.h"
#include "platform/ui/Screenshot.h"

using namespace recebimento_teste;

namespace {

// Each test creates titles, calls Abre to open the list, and then lets Liquida choose the
// settlement type, select the titles and press the settle button. The bank screen opens inside
// that click, so the lambda registered in dialogs runs in the middle of it and stands in for the
// user. Values shown on the screen are copied to locals there, while the database and the open
// list are mostly compared after Liquida has returned.
class Banco : public RecebimentoFixture {
protected:
  // Runs a bank settlement of the titles; acao plays the user on the bank
  // screen (the default confirms what it proposes).
  void Liquida(std::initializer_list<int> chaves, std::function<int(TF_Recebimento_Titulo_Banco&)> acao = {}) {
    // The handler has to be registered before b_baixar is clicked, because the screen opens within
    // that click.
    dialogs->On("TF_Recebimento_Titulo_Banco", [&](ui::Form& f) {
      auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
      // A test's own action replaces the default completely, so it has to press B_OK itself if the
      // run is to be confirmed.
      if (acao) return acao(b);
      b.B_OK->Click();
      return b.GetModalResult();
    });
    Tipo(kBanco);
    Seleciona(chaves);
    tela->b_baixar->Click();
    // The handler refers to acao, a parameter of this call, so it must not stay registered after
    // the return.
    dialogs->Remove("TF_Recebimento_Titulo_Banco");
  }
};

}  // namespace

// Titles of 1000 and 234.56 give one movement of 1234.56 and two settlement rows. The third title,
// of 10, stays out of the first run so that the open list has something left to show, and then
// serves for the proposal made for a single title.
TEST_F(Banco, OneMovementAndOneSettlementRowPerTitleAndTheTitlesLeaveTheOpenList) {
  const int a = TituloCobranca({.valor = 1000});
  const int b = TituloCobranca({.valor = 234.56});
  const int c = TituloCobranca({.valor = 10});
  Abre();
  std::string documento, total, historico, especie, conta;
  Liquida({a, b}, [&](TF_Recebimento_Titulo_Banco& f) {
    documento = f.Edit7->Text();
    total = f.Label9->Caption();
    historico = f.Label13->Caption();
    especie = f.Edit6->Text();
    conta = f.Label12->Caption();
    f.B_OK->Click();
    return f.GetModalResult();
  });
  // Several titles have no single number to propose, so the document is a fixed word.
  EXPECT_EQ(documento, "DIVERSOS");
  // The expected caption goes through FormatFloat as well, so the check does not depend on the
  // separators in force.
  EXPECT_EQ(total, db::FormatFloat("#,###,###,##0.00", 1234.56));
  EXPECT_EQ(historico, "Recebimento de clientes") << "the type's history";
  EXPECT_EQ(especie, "CRB") << "the history's species";
  EXPECT_EQ(conta, "Cobranca Bradesco") << "the type's account";
  // The columns are joined into one text, so a single comparison covers origin, value, document,
  // account, history, species and company.
  EXPECT_EQ(Texto("SELECT ORIGEM || '|' || VALOR || '|' || DOCUMENTO || '|' || SEQUENCIAL_CONTA_CORRENTE || '|' ||"
                  " CODIGO_HISTORICO || '|' || CODIGO_ESPECIE_MOVIMENTO || '|' || CODIGO_EMPRESA"
                  " FROM TALVO_FIN.MOVIMENTO_BANCARIO"),
            "R|1234.56|DIVERSOS|1|20|CRB|1");
  // Two rows but one distinct movement key prove that both rows hang on the same movement. NVL
  // turns a missing surcharge account into 0, because a null would only leave an empty piece at
  // the end of the text.
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || SUM(VALOR_LIQUIDO) || '|' || COUNT(DISTINCT SEQUENCIAL_MOVIMENTO_BANCARIO)"
                  " || '|' || MIN(CODIGO_TIPO_BAIXA) || '|' || NVL(MAX(CONTA_ACRESCIMO1), 0)"
                  " FROM TALVO_FIN.RECEBIMENTO_TITULO"),
            "2|1234.56|1|13|0")
      << "no account where there is no surcharge";
  // The join drops a settlement row whose key matches no movement, so 2 means that both keys point
  // at a stored one.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO R, TALVO_FIN.MOVIMENTO_BANCARIO M"
                  " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO"),
            2);
  EXPECT_EQ(ChavesAbertas(), std::set<int>{c});
  EXPECT_FALSE(session->InTransaction()) << "the confirmation commits";

  // One title: its number is the document proposal.
  Liquida({c}, [&](TF_Recebimento_Titulo_Banco& f) {
    documento = f.Edit7->Text();
    // Cancelled on purpose: this run only needs to see the proposal.
    return ui::mrCancel;
  });
  EXPECT_EQ(documento, "T-" + std::to_string(c));
}

// With the setting at 1, the stored document is the movement's own key and not the title's number.
// The second run types that key for another title, and the refusal must leave one movement and b
// still open.
TEST_F(Banco, TheMovementKeyIsTheDocumentAndADuplicateIsRefused) {
  Sql("UPDATE TALVO.CONFIG_TALVO SET GERA_DOC_SEQUENCIAL_BANCARIO = 1");
  const int a = TituloCobranca({.valor = 100});
  const int b = TituloCobranca({.valor = 200});
  Abre();
  Liquida({a});
  // The key is not known beforehand, so it is read back. Only one movement exists at this point,
  // so the query needs no filter.
  const std::string chave = Texto("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM TALVO_FIN.MOVIMENTO_BANCARIO");
  EXPECT_EQ(Texto("SELECT DOCUMENTO FROM TALVO_FIN.MOVIMENTO_BANCARIO"), chave);

  // The same document for the same account and species is refused.
  Liquida({b}, [&](TF_Recebimento_Titulo_Banco& f) {
    f.Edit7->SetText(chave);
    // The message is announced before the click, because it appears while the click is being
    // handled.
    Espera("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !");
    f.B_OK->Click();
    return ui::mrCancel;
  });
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO"), 1);
  EXPECT_EQ(ChavesAbertas(), std::set<int>{b});
}

// The trigger inserts species 'X' for every settlement row. The first row gets it in and the
// second meets the same code again, so the failure comes when the movement and one settlement row
// have already been written. Only a rollback of the whole run can bring the counts back to 0.
TEST_F(Banco, AFailingRowLeavesNothingWritten) {
  const int a = TituloCobranca({.valor = 100});
  const int b = TituloCobranca({.valor = 200});
  // The server refuses the second settlement row.
  session->Execute(
      "CREATE TRIGGER TALVO_FIN.TG_TESTE_RECUSA BEFORE INSERT ON TALVO_FIN.RECEBIMENTO_TITULO FOR EACH ROW BEGIN "
      "INSERT INTO TALVO_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO) VALUES ('X'); END;");
  Abre();
  ui::testing::ScriptedMessages::Expectation e;
  e.kind = ui::MessageKind::MessageDlg;
  bool falhou = false;
  Liquida({a, b}, [&](TF_Recebimento_Titulo_Banco& f) {
    try {
      // The handler is called directly, so the exception comes straight to this try block.
      f.B_OKClick(f.B_OK);
    } catch (const std::exception&) {
      falhou = true;
    }
    return ui::mrCancel;
  });
  EXPECT_TRUE(falhou);
  EXPECT_FALSE(session->InTransaction());
  // No count can be negative, so a sum of 0 means that all three are 0. The species count covers
  // what the trigger itself wrote, which has to go with the same rollback.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO") +
                Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO") +
                Conta("SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = 'X'"),
            0);
  EXPECT_EQ(ChavesAbertas(), (std::set<int>{a, b}));
}

// Another workstation settles a title after this one read the list: the confirmation finds it
// settled, says which, and writes nothing of the run (the title is never settled twice).
TEST_F(Banco, ATitleSettledElsewhereSinceTheListWasReadStopsTheRunAndWritesNothing) {
  const int a = TituloCobranca({.valor = 100});
  const int b = TituloCobranca({.valor = 200});
  Abre();
  Liquida({a, b}, [&](TF_Recebimento_Titulo_Banco& f) {
    // This runs while the bank screen is open, after the list was read and the titles were
    // selected, so the selected row for b is out of date when OK is pressed.
    Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
        "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (TALVO_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL, :t, 13, 200, 200, TRUNC(SYSDATE))",
        {{"t", b}});
    Espera("O título T-" + std::to_string(b) +
           " foi liquidado em outra estação depois que a lista foi lida. Pesquise os títulos novamente.");
    f.B_OK->Click();
    // Checked here because the mrCancel returned below would hide what the refused OK left as the
    // result.
    EXPECT_NE(f.GetModalResult(), ui::mrOk);
    return ui::mrCancel;
  });
  messages->VerifyDone();
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO"), 1) << "only the other workstation's";
  // The 200 comes from the insert above; a second settlement of b would show here as a larger
  // amount.
  EXPECT_EQ(Texto("SELECT VALOR_BAIXADO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                  std::to_string(b)),
            "200");
  // b is gone because the other workstation settled it, and a is still open because the refused
  // run did not touch it.
  EXPECT_EQ(ChavesAbertas(), std::set<int>{a});
}

// Each case starts from the valid proposals and spoils one field, so the refusal can be put down
// to that field. All cases use the same title, which works only while a refused run leaves it
// open; the last run, with nothing spoiled, settles it.
TEST_F(Banco, TheAccountMustBeActiveAndPermittedAndTheDataComplete) {
  const int a = TituloCobranca({.valor = 100});
  // The type may credit accounts 1 to 3; 4 is of the company but not permitted.
  Conta_(4, 237, 1, 1, "0044444", "Bradesco Aplicacao");
  // Account 4 is left out of the permitted list, while 3 is put in and then made inactive, so the
  // two refusals have different causes.
  for (int conta : {1, 2, 3})
    Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (:t, :c)",
        {{"t", int(kBanco)}, {"c", conta}});
  Sql("UPDATE TALVO_FIN.CONTA_CORRENTE SET ATIVA = 'N' WHERE SEQUENCIAL_CONTA_CORRENTE = 3");
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_EMPRESA_LOCAL = 1");
  // muda spoils the open screen and mensagem is the refusal that must follow. The four account
  // cases share one message and the two missing-data cases another, so nome is what tells them
  // apart when one fails.
  struct Caso {
    const char* nome;
    std::function<void(TF_Recebimento_Titulo_Banco&)> muda;
    std::string mensagem;
  };
  const Caso casos[] = {
      {"an account the type does not permit", [](auto& f) { f.Edit3->SetText("0044444"); },
       "Número de Conta Corrente Inválido !"},
      {"an account of a company that is not the local one nor has it as branch",
       [](auto& f) { f.Edit3->SetText("0099999"); }, "Número de Conta Corrente Inválido !"},
      {"an inactive account", [](auto& f) { f.Edit3->SetText("0077777"); }, "Número de Conta Corrente Inválido !"},
      {"no such account", [](auto& f) { f.Edit3->SetText("123"); }, "Número de Conta Corrente Inválido !"},
      {"no species", [](auto& f) { f.Edit6->SetText(""); }, "Falta Dados !"},
      {"no date", [](auto& f) { f.DateEdit1->Clear(); }, "Falta Dados !"},
  };
  Abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Liquida({a}, [&](TF_Recebimento_Titulo_Banco& f) {
      c.muda(f);
      Espera(c.mensagem);
      f.B_OK->Click();
      return ui::mrCancel;
    });
    // Counted after every case, so a movement written by mistake is reported under the case that
    // caused it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO"), 0);
  }
  // A company without receipt history: the type's takes its place.
  Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = NULL");
  // Without an action Liquida confirms the proposals as they stand, so the 20 below is what the
  // screen itself filled in.
  Liquida({a});
  EXPECT_EQ(Texto("SELECT CODIGO_HISTORICO FROM TALVO_FIN.MOVIMENTO_BANCARIO"), "20");
}

// A history code typed that is no number is refused naming the field, with
// nothing written, on a Brazilian workstation as in the C locale; a good one
// is stored as typed.
TEST_F(Banco, AMistypedHistoryCodeIsRefusedByNameAndWritesNothing) {
  const int a = TituloCobranca({.valor = 1234.56});
  Abre();
  // The body is repeated for each locale with the same title, so no refused pass may settle it.
  testlocale::UnderEachLocale([&] {
    // The second code ends in the letter O, not a zero; a conversion that stopped at the first bad
    // character would accept it as 2.
    for (const char* historico : {"abc", "2O"}) {
      SCOPED_TRACE(historico);
      Liquida({a}, [&](TF_Recebimento_Titulo_Banco& f) {
        f.Edit5->SetText(historico);
        Espera("\"" + std::string(historico) + "\" não é um número válido para o campo \"Histórico\".");
        f.B_OK->Click();
        // Verified before the screen closes, so that each message is tied to its own code and
        // locale.
        messages->VerifyDone();
        return ui::mrCancel;
      });
      EXPECT_FALSE(session->InTransaction());
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO") +
                    Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO"),
                0);
    }
  });
  // In force until the end of the test, so the value 1234.56 is also written and read back under
  // Brazilian number settings.
  testlocale::BrazilianNumbers br;
  Liquida({a}, [&](TF_Recebimento_Titulo_Banco& f) {
    // Blanks around the code are accepted and not stored: " 20 " becomes 20.
    f.Edit5->SetText(" 20 ");
    f.B_OK->Click();
    return f.GetModalResult();
  });
  EXPECT_EQ(Texto("SELECT CODIGO_HISTORICO || '|' || VALOR FROM TALVO_FIN.MOVIMENTO_BANCARIO"), "20|1234.56");
}

// A surcharge of 7.5 takes b from 200 to 207.5, and a is removed from the run. The screen total,
// the movement and the settlement row must all follow the changed work rows, and a must stay open.
TEST_F(Banco, ModifyAndRemoveWorkRowsBeforeConfirming) {
  const int a = TituloCobranca({.valor = 100});
  const int b = TituloCobranca({.valor = 200});
  Abre();
  std::string totalDepois;
  Liquida({a, b}, [&](TF_Recebimento_Titulo_Banco& f) {
    // The second row's net raised by a surcharge, the first row removed.
    dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
      d.MainTable->Edit();
      d.MainTable->FieldByName("ACRESCIMO1").SetAsFloat(7.5);
      // The account is given by its code, while the settlement row is expected to hold 501 for it.
      d.MainTable->FieldByName("CONTA_CA1").SetAsString("3.1.9.01");
      d.B_Grava->Click();
      return ui::mrOk;
    });
    // Both buttons act on the current work row, so the list is placed on b before the change and
    // on a before the removal.
    tela->Q_Recebimento_Titulo.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(b));
    f.b_modifica->Click();
    tela->Q_Recebimento_Titulo.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(a));
    messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f.b_exclui->Click();
    totalDepois = f.Label9->Caption();
    f.B_OK->Click();
    return f.GetModalResult();
  });
  // 200 + 7.5 = 207.5; a total of 307.5 would mean that the removed title was still counted.
  EXPECT_EQ(totalDepois, db::FormatFloat("#,###,###,##0.00", 207.5));
  EXPECT_EQ(Texto("SELECT SEQUENCIAL_TITULO_RECEBER || '|' || VALOR_BRUTO || '|' || ACRESCIMO1 || '|' || VALOR_LIQUIDO"
                  " || '|' || CONTA_ACRESCIMO1 FROM TALVO_FIN.RECEBIMENTO_TITULO"),
            std::to_string(b) + "|200|7.5|207.5|501");
  EXPECT_EQ(Texto("SELECT VALOR FROM TALVO_FIN.MOVIMENTO_BANCARIO"), "207.5");
  EXPECT_EQ(ChavesAbertas(), std::set<int>{a});
}

// Produces pictures of the screens for a person to look at. The checks only ask that each picture
// was saved, so a change of layout does not fail here.
TEST_F(Banco, ReviewPictures) {
  const int a = TituloCobranca({.valor = 1000, .dias = -3, .multa = 2, .mora = 0.5});
  const int b = TituloCobranca({.valor = 234.56});
  TituloCobranca({.valor = 88.1, .cliente = 1});
  Abre();
  tela->resize(980, 600);
  tela->Show();
  // The test stops here if b is not found, since the pictures would then show the wrong row.
  ASSERT_TRUE(Posiciona(b));
  tela->DBGrid3->SetCurrentRowSelected(true);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(tela, "TF_Recebimento_Titulo").empty());
  // The selection was made for the picture; it is cleared so that it does not mix with the one
  // Liquida makes.
  tela->DBGrid3->ClearSelection();
  Liquida({a, b}, [&](TF_Recebimento_Titulo_Banco& f) {
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Recebimento_Titulo_Banco").empty());
    dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& form) {
      EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_Recebimento_Titulo_Banco_Detalhe").empty());
      static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form).B_Sair->Click();
      return ui::mrCancel;
    });
    f.b_modifica->Click();
    // Confirmed and not cancelled, so that the page of settled titles pictured below has rows to
    // show.
    f.B_OK->Click();
    return f.GetModalResult();
  });
  tela->DezeziDateTimeEdit1->SetDate(hoje - 30);
  tela->DezeziDateTimeEdit2->SetDate(hoje);
  tela->PageControl1->SetActivePage(tela->TabSheet2);
  // Called after the dates are set, so that the page is filled for that period.
  tela->PageControl1Change(tela->PageControl1);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(tela, "TF_Recebimento_Titulo-liquidados").empty());
  tela->Hide();
}
