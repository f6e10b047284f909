// Settlement by conversion into new titles: the value each new title
// proposes, its defaults, the totals check, the rows of a confirmed
// conversion (which settle the origin titles) and cancel, which takes back
// the new titles and the removed origin rows.
#include "finance/U_Recebimento_Titulo_Conversao.h"
#include "finance/tests/RecebimentoTituloFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"

using namespace recebimento_teste;

namespace {

// Two screens are played here as well: the function from NovoTitulo fills the dialog of one new
// title, and acao drives the conversion screen around it. A new title is written as soon as its
// dialog is saved, inside an open transaction, so tests can count rows before OK commits them or
// cancel takes them back. propostos keeps, in order, the value each dialog offered.
class Conversao : public RecebimentoFixture {
protected:
  void SetUp() override {
    // The base set-up comes first, because the insert below needs the database it prepares.
    RecebimentoFixture::SetUp();
    // The species that new titles receive by default; the first test expects its code NPR on the
    // screen and its key 9 in the table.
    Sql("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
        " VALUES (9, 'NPR', 'Nota promissória de conversão')");
  }
  // A new title as the user saves it: the proposal kept, the value changed
  // when given, a due date.
  std::function<int(ui::Form&)> NovoTitulo(double valor = -1) {
    return [this, valor](ui::Form& f) {
      auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
      db::DataSet& t = *d.MainTable;
      // Read before the value is changed, so the list holds the dialog's own figure even when the
      // test overrides it.
      propostos.push_back(t.FieldByName("VALOR").AsFloat());
      // The default of -1 keeps the proposal; a value from 0 up replaces it.
      if (valor >= 0) t.FieldByName("VALOR").SetAsFloat(valor);
      t.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(hoje + 30);
      t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(hoje + 30);
      d.B_Grava->Click();
      return ui::mrOk;
    };
  }
  void Liquida(std::initializer_list<int> chaves, std::function<int(TF_Recebimento_Titulo_Conversao&)> acao) {
    dialogs->On("TF_Recebimento_Titulo_Conversao",
                [&](ui::Form& f) { return acao(static_cast<TF_Recebimento_Titulo_Conversao&>(f)); });
    Tipo(kConversao);
    Seleciona(chaves);
    tela->b_baixar->Click();
    dialogs->Remove("TF_Recebimento_Titulo_Conversao");
  }
  std::vector<double> propostos;
};

}  // namespace

// 600 + 400 gives 1000 to convert. The first dialog proposes 1000 and is cut to 400, the second
// proposes the remaining 600 and keeps it, and the third finds 0 left and is abandoned.
TEST_F(Conversao, EachNewTitleProposesWhatIsLeftAndTheConfirmationSettlesTheOrigin) {
  const int a = TituloCobranca({.valor = 600});
  const int b = TituloCobranca({.valor = 400});
  const int c = TituloCobranca({.valor = 70});
  Abre();
  std::string especie, numero, chave, origem, total;
  Liquida({a, b}, [&](TF_Recebimento_Titulo_Conversao& f) {
    total = f.DBText1->Caption();
    dialogs->On("TF_Recebimento_Titulo_Conversao_Detalhe", NovoTitulo(400));
    f.b_adiciona->Click();
    // Read before the next title is added, while the query stands on the one just saved.
    db::Query& d = f.Q_Titulo_Destino;
    especie = d.FieldByName("CODIGO_ESPECIE").AsString();
    numero = d.FieldByName("NUMERO_TITULO").AsString();
    chave = d.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString();
    origem = d.FieldByName("ORIGEM").AsString() + "|" + d.FieldByName("CODIGO_CLIENTE").AsString() + "|" +
             d.FieldByName("NUMERO_TITULO_BANCO").AsString() + "|" + d.FieldByName("CODIGO_EMPRESA").AsString();
    dialogs->On("TF_Recebimento_Titulo_Conversao_Detalhe", NovoTitulo());
    f.b_adiciona->Click();
    // The list already holds the whole value: the next one proposes 0.
    dialogs->On("TF_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& form) {
      auto& dlg = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
      propostos.push_back(dlg.MainTable->FieldByName("VALOR").AsFloat());
      // Abandoned, so that no title of value 0 is written with the other two.
      dlg.MainTable->Cancel();
      return ui::mrCancel;
    });
    f.b_adiciona->Click();
    EXPECT_EQ(f.lbTotalTitulo->Caption(), db::FormatFloat(",0.00", 1000));
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&f, "TF_Recebimento_Titulo_Conversao").empty());
    f.B_OK->Click();
    return f.GetModalResult();
  });
  EXPECT_EQ(total, db::FormatFloat(",0.00", 1000));
  EXPECT_EQ(propostos, (std::vector<double>{1000, 600, 0}));
  EXPECT_EQ(especie, "NPR");
  EXPECT_EQ(numero, chave) << "a new title's number is its key";
  EXPECT_EQ(origem, "D|1|.|1");
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CONVERSAO_TITULO_RECEBER WHERE CODIGO_CLIENTE = 1"), 1);
  // Each item row carries either an origin or a destination, so two titles turned into two others
  // give two rows in each count.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_ORIGEM IS NOT NULL"), 2);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_DESTINO IS NOT NULL"),
            2);
  EXPECT_EQ(Texto("SELECT SUM(VALOR) || '|' || MIN(SEQUENCIAL_ESPECIE_TITULO) FROM TALVO_FIN.TITULO_RECEBER"
                  " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_DESTINO FROM"
                  " TALVO_FIN.ITEM_CONVERSAO_RECEBER)"),
            "1000|9");
  // The origin titles are settled; the new titles are open.
  const std::set<int> abertos = ChavesAbertas();
  EXPECT_EQ(abertos.count(a) + abertos.count(b), 0u);
  // a and b leave the list and two new titles enter it beside c, which makes three.
  EXPECT_EQ(abertos.size(), 3u) << "c and the two new titles";
  EXPECT_TRUE(abertos.count(c));
}

// Two different refusals on one screen. First 499.99 is offered against 500, one cent short. Then
// both sides are emptied: the totals are equal at 0, so comparing them would let the run pass, and
// a separate check has to stop it.
TEST_F(Conversao, TotalsAndEmptyConversionsAreRefused) {
  const int a = TituloCobranca({.valor = 500});
  Abre();
  Liquida({a}, [&](TF_Recebimento_Titulo_Conversao& f) {
    dialogs->On("TF_Recebimento_Titulo_Conversao_Detalhe", NovoTitulo(499.99));
    f.b_adiciona->Click();
    Espera("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado.");
    f.B_OK->Click();
    // Every origin row removed and the new title deleted: nothing to convert.
    messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f.b_exclui_origem->Click();
    messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f.b_exclui->Click();
    Espera("Dados inválidos ! Processo Cancelado.");
    f.B_OK->Click();
    // Neither refusal closes the screen, so the run ends through cancel.
    f.B_Cancela->Click();
    return f.GetModalResult();
  });
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CONVERSAO_TITULO_RECEBER"), 0);
}

// Cancel has to undo two opposite things: the new title that was inserted and the origin work row
// that was deleted.
TEST_F(Conversao, CancelDeletesTheNewTitlesAndGivesBackTheRemovedOrigin) {
  const int a = TituloCobranca({.valor = 300});
  const int b = TituloCobranca({.valor = 200});
  Abre();
  // Counted before the run, so the later checks do not depend on how many titles the test data
  // holds.
  const int64_t titulosAntes = Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER");
  Liquida({a, b}, [&](TF_Recebimento_Titulo_Conversao& f) {
    dialogs->On("TF_Recebimento_Titulo_Conversao_Detalhe", NovoTitulo());
    f.b_adiciona->Click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), titulosAntes + 1) << "written";
    EXPECT_TRUE(session->InTransaction()) << "not committed";
    messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    f.b_exclui_origem->Click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.WORK_RECEBIMENTO"), 1);
    f.B_Cancela->Click();
    return f.GetModalResult();
  });
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER"), titulosAntes);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.WORK_RECEBIMENTO"), 2) << "the removed origin row is back";
  EXPECT_EQ(ChavesAbertas(), (std::set<int>{a, b}));
}

// The save must be refused inside the dialog, before a title is written, so the list of new titles
// is still empty when control returns to the conversion screen.
TEST_F(Conversao, ANewTitleNeedsARevenueAccount) {
  const int a = TituloCobranca({.valor = 100});
  Abre();
  Liquida({a}, [&](TF_Recebimento_Titulo_Conversao& f) {
    dialogs->On("TF_Recebimento_Titulo_Conversao_Detalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(form);
      d.MainTable->FieldByName("CODIGO_EMPENHO").SetAsInteger(4101);  // an expense
      Espera("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
      d.B_Grava->Click();
      // Taken right after the refused save, so the picture shows the dialog still open with the
      // expense account in it.
      EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Recebimento_Titulo_Conversao_Detalhe").empty());
      // The refused save leaves the row unsaved, so it is dropped before the dialog closes.
      d.MainTable->Cancel();
      return ui::mrCancel;
    });
    f.b_adiciona->Click();
    EXPECT_TRUE(f.Q_Titulo_Destino.IsEmpty());
    f.B_Cancela->Click();
    return f.GetModalResult();
  });
}
