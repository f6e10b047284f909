// The demo company's titles to receive: the list finds those of every
// origin and state, and the detail opens on each of them without a message.
#include <QString>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/ui/testing/ScreenTest.h"

namespace fs = std::filesystem;

namespace {

// Checks the demo company's data through the real screens: the list is searched, its rows are
// counted by origin and state, and the detail is opened on one title after another. The list's
// query is shared with the detail as its MainTable, so opening a title narrows the query to one
// row and puts it into edit. That edit has to be cancelled before the next title is opened. The
// tests depend on the demo rows, so a change to those can require a change here.
class TituloDemo : public DemoSessionTest {};

}  // namespace

TEST_F(TituloDemo, TheListFindsTitlesOfEveryOriginAndStateAndTheDetailOpensOnEach) {
  {
    TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(app.get());
    // The counts below rely on the wide result that these three boxes give together.
    for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
    lista->B_Pesquisa->Click();
    db::Query& q = lista->Q_Titulo_Receber;
    std::map<std::string, int> origens;
    int liquidados = 0, vencidos = 0, dolar = 0, correspondente = 0, pendentes = 0, aguardando = 0;
    // The time of day is cut off, so a title due today does not count as overdue.
    const double hoje = std::floor(session_->SysDate());
    // The keys are collected in a first pass because opening a title reduces q to that single row,
    // which would end a loop running over it.
    std::vector<int64_t> chaves;
    for (q.First(); !q.Eof(); q.Next()) {
      chaves.push_back(q.FieldByName("CHAVE").AsInteger());
      ++origens[q.FieldByName("ORIGEM").AsString()];
      // A settled title is not counted as overdue, even when its due date has passed.
      if (!q.FieldByName("DATA_BAIXA").IsNull()) ++liquidados;
      else if (q.FieldByName("DATA_VENCIMENTO").AsFloat() < hoje) ++vencidos;
      if (q.FieldByName("CODIGO_INDICE").AsInteger() == 2) {
        ++dolar;
        // Titles on index 2 are converted at 5.2, so a value of 100 must show as 520.
        EXPECT_NEAR(q.FieldByName("VALOR_CONVERTIDO").AsFloat(), q.FieldByName("VALOR").AsFloat() * 5.2, 0.001);
      }
      if (!q.FieldByName("BANCO_CORRESPONDENTE").IsNull()) ++correspondente;
      if (q.FieldByName("SITUACAO_APROVA").AsString() == "P") ++pendentes;
      if (q.FieldByName("SITUACAO_APROVA").AsString() == "N") ++aguardando;
    }
    // The lower bounds leave room for more demo titles; the equalities further down do not, so an
    // added title of those kinds changes the expected number.
    EXPECT_GE(origens["F"], 8);
    EXPECT_GE(origens["D"], 3);
    EXPECT_GE(origens["P"], 1);
    EXPECT_GE(liquidados, 1);
    EXPECT_GE(vencidos, 1);
    EXPECT_EQ(dolar, 2);
    EXPECT_EQ(correspondente, 1);
    EXPECT_EQ(pendentes, 1);
    EXPECT_EQ(aguardando, 1);
    for (int64_t k : chaves) {
      AbreTituloReceber(*lista, static_cast<double>(k));
      ASSERT_EQ(q.RecordCount(), 1);
      // The detail works on the list's own query, in edit as when a clerk opens it. The cancel
      // afterwards discards the edit and frees the query for the next key.
      q.Edit();
      lista->Detalhe->MainTable = &q;
      lista->Detalhe->DoShowing();
      q.Cancel();
    }
    ui::Free(lista);
  }
}

// The follow-up of the demo titles: the instructions, observations and
// comments of "IN-4001-1", the bordereau, commissions and cancelled settlement
// of the negotiated title, the credit-bureau slip of the indebted one, and a
// manual title in each approval state.
// "Favorecido" with "Contendo" finds a client's titles under each case the clerk may choose,
// the default "&Maiúsculas" included, whatever the case of the name as typed and as stored.
TEST_F(TituloDemo, TheSearchByClientFindsItsTitlesUnderEveryCase) {
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(app.get());
  EXPECT_TRUE(lista->RadioMaiuscula->Checked()) << "the default";
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  lista->B_Pesquisa->Click();
  // A client of the list whose name is not written in capitals.
  std::string nome;
  // Takes the first client whose name differs from its capitals. QString is used because its
  // conversion also covers accented letters, which a bytewise one would miss.
  for (db::Query& q = lista->Q_Titulo_Receber; !q.Eof() && nome.empty(); q.Next()) {
    const QString n = QString::fromStdString(q.FieldByName("RAZAO_SOCIAL_CLIENTE").AsString());
    if (!n.isEmpty() && n != n.toUpper()) nome = n.toStdString();
  }
  ASSERT_FALSE(nome.empty()) << "the demo lists titles of a client whose name is not in capitals";
  // Only the first word is searched for: "Padaria Sol" gives "Padaria", and a name without a space
  // is used whole.
  const QString parte = QString::fromStdString(nome.substr(0, nome.find(' ')));
  // The text is typed in the case opposite to the chosen option, so a match proves that the option
  // converts it. Only the identical option gets the word as it is stored.
  const struct {
    ui::RadioButton* caixa;
    QString texto;
  } casos[] = {{lista->RadioMaiuscula, parte.toLower()},
               {lista->RadioMinuscula, parte.toUpper()},
               {lista->RadioIdentico, parte}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    c.caixa->SetChecked(true);
    lista->ComboBox1->SetItemIndex(4);  // "Favorecido"
    lista->ComboBox2->SetItemIndex(0);  // "Contendo"
    lista->Word_Search->SetText(c.texto.toStdString());
    lista->B_Pesquisa->Click();
    db::Query& q = lista->Q_Titulo_Receber;
    // Needed beside the loop, which would pass without checking anything on an empty result.
    EXPECT_GT(q.RecordCount(), 0);
    for (q.First(); !q.Eof(); q.Next())
      EXPECT_TRUE(QString::fromStdString(q.FieldByName("RAZAO_SOCIAL_CLIENTE").AsString()).contains(parte, Qt::CaseInsensitive));
  }
  ui::Free(lista);
}

TEST_F(TituloDemo, TheFollowUpTabsShowTheDemoRows) {
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(app.get());
  db::Query& q = lista->Q_Titulo_Receber;
  TF_Titulo_Receber_Novo_Detalhe& d = *lista->Detalhe;
  const double hoje = std::floor(session_->SysDate());
  // Can be called again while the previous title is still in edit: the pending edit is cancelled
  // first. It returns nothing, as ASSERT_EQ requires of the function it stands in.
  auto abre = [&](const db::Value& chave) {
    if (q.Active() && q.State() != db::DataSetState::Browse) q.Cancel();
    AbreTituloReceber(*lista, chave.AsFloat());
    ASSERT_EQ(q.RecordCount(), 1);
    q.Edit();
    d.MainTable = &q;
    d.DoShowing();
  };
  // Sets the page and then calls its handler by hand, so the tab's rows are loaded before they are
  // checked.
  auto entra = [&](ui::TabSheet* aba) {
    d.PageControl1->SetActivePage(aba);
    d.PageControl1Change(d.PageControl1);
  };

  abre(Valor("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'IN-4001-1'"));
  db::Query& i = d.Q_Instrucao;
  // Stops here on another count, because the five flags below are matched to the rows by position.
  ASSERT_EQ(i.RecordCount(), 5);
  const bool exclui[] = {false, false, true, true, true};  // sent, answered, then open to deletion
  i.First();
  for (bool e : exclui) {
    // The delete button follows the current row, so it is read before moving on to the next one.
    EXPECT_EQ(d.b_del_instrucao->Enabled(), e) << i.FieldByName("DESCRICAO").AsString();
    i.Next();
  }
  // Counted from today, so the demo's dates have to be set relative to the current day.
  EXPECT_DOUBLE_EQ(q.FieldByName("DATA_VENCIMENTO").AsFloat(), hoje + 25) << "the due date put off";
  EXPECT_DOUBLE_EQ(q.FieldByName("ABATIMENTO").AsFloat(), 120.50);
  EXPECT_TRUE(d.TabSheet3->TabVisible());
  EXPECT_EQ(d.Q_Observacao.RecordCount(), 2);
  entra(d.TabSheet6);
  ASSERT_EQ(d.Q_Comentario.RecordCount(), 2);
  d.Q_Comentario.First();
  const std::string autor = d.Q_Comentario.FieldByName("USUARIO").AsString();
  d.Q_Comentario.Next();
  EXPECT_NE(d.Q_Comentario.FieldByName("USUARIO").AsString(), autor) << "two users";

  // Found through its bordereau, not its number, so renumbering the demo titles does not matter.
  const db::Value negociado = Valor("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_BORDERO = 1");
  abre(negociado);
  EXPECT_TRUE(d.TabSheet4->TabVisible());
  EXPECT_TRUE(d.rbBanco->Checked());
  entra(d.TabSheet8);
  EXPECT_EQ(d.Q_Comissao.RecordCount(), 2);
  entra(d.TabSheet9);
  ASSERT_EQ(d.Q_HistCancelamentoBaixa.RecordCount(), 1);
  EXPECT_EQ(d.Q_HistCancelamentoBaixa.FieldByName("USUARIO_CANCELAMENTO").AsString(), "COBRANCA");
  // 400 is the amount of the cancelled settlement. It belongs in the cancellation history checked
  // above and must not appear among the receipts.
  for (d.Q_Baixa.First(); !d.Q_Baixa.Eof(); d.Q_Baixa.Next())
    EXPECT_NE(d.Q_Baixa.FieldByName("VALOR_LIQUIDO").AsFloat(), 400) << "the cancelled settlement is not a receipt";

  abre(Valor("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO WHERE ID_SERASA_PEFIN_ITEM = 1"));
  entra(d.TabSerasa);
  EXPECT_EQ(d.Q_OrigemSerasa.RecordCount(), 1);
  EXPECT_TRUE(d.btnVisualizaBoletoSerasa->Enabled()) << "an item of a closed batch";
  // Viewing this slip makes a title for the time being and removes it again, so the count is taken
  // before the click and compared after it.
  const int64_t titulos = Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER").AsInteger();
  d.btnVisualizaBoletoSerasa->Click();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER").AsInteger(), titulos) << "the temporary title is gone";
  // The slip itself must remain on the item, with no reference left to the removed title.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 1"
                  " AND BOLETO_IMPRESSO IS NOT NULL AND SEQUENCIAL_TITULO_GERADO IS NULL")
                .AsInteger(),
            1)
      << "the slip is kept on the item";

  // AV-0001 can still be sent for approval; the other three have left editing, so the same button
  // offers to take them back.
  const std::pair<const char*, const char*> manuais[] = {
      {"AV-0001", "Enviar Aprovação"}, {"AV-0002", "Retornar Edição"}, {"AV-0003", "Retornar Edição"},
      {"AV-0004", "Retornar Edição"}};
  for (const auto& [numero, legenda] : manuais) {
    abre(Valor(std::string("SELECT SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '") +
               numero + "'"));
    EXPECT_TRUE(d.B_EnviarAprovacao->Visible()) << numero;
    EXPECT_EQ(d.B_EnviarAprovacao->Caption(), legenda) << numero;
  }
  // The last title opened is still in edit, which is given up before the list is freed.
  q.Cancel();
  ui::Free(lista);
}
