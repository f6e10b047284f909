// The trade-bill report of the invoices in scratch key 8: two copies per
// title, the amount in words, the invoice total for titles related through
// the invoice's order; its pages against a golden text and its preview.
#include <QFile>

#include "finance/tests/BoletoTestSupport.h"
#include "foundation/U_Preview.h"
#include "platform/ui/Screenshot.h"

using namespace boleto_teste;

namespace {

// Holds the invoices the report is built from; each test decides whether to list them.
class Duplicata : public BoletoFixture {
protected:
  // Prepares three titles: a and b for one payer, and c, which reaches invoice 1521 only through
  // order 2.
  void Notas() {
    // Runs before a, b and c exist, so it reaches titles already in the table; the loop below
    // dates the new ones.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_EMISSAO = :e", {{"e", db::EncodeDate(2026, 12, 14)}});
    // Invoice 1521 of order 2: its title is related to the order alone.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE) "
        "VALUES (2, 1, 881, 2)");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE, "
        "SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL) VALUES (2, 1, 1521, '1', 2, 2, 'I', 9320.5)");
    // The three are created from left to right, which gives them the numbers 1520-01, 1520-02 and
    // 1520-03 the test expects.
    const int a = Titulo(237, 1234.56), b = Titulo(237, 1765.44), c = Titulo(237, 9320.5, 0, "A", 2);
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
        "VALUES (:t, 2)",
        {{"t", c}});
    // In the order a, b, c, matched by i. The increment sits after the comma that follows Sql, so
    // each update reads its date before i moves on. Only a gets a discount, 2.5 until 5 January;
    // the others get 0 and a null date.
    const double venc[] = {db::EncodeDate(2027, 1, 11), db::EncodeDate(2027, 2, 8), db::EncodeDate(2027, 1, 25)};
    int i = 0;
    for (int t : {a, b, c})
      Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = :v, DATA_EMISSAO = :e, DESCONTO = :d, "
          "DATA_DESCONTO = :dd WHERE SEQUENCIAL_TITULO_RECEBER = :t",
          {{"v", venc[i]}, {"e", db::EncodeDate(2026, 12, 14)}, {"d", t == a ? db::Value(2.5) : db::Value(0.0)},
           {"dd", t == a ? db::Value(db::EncodeDate(2027, 1, 5)) : db::Value()}, {"t", t}}),
          ++i;
    // Puts both invoices under key 8, from which the report takes its selection.
    Lista(8, {1, 2});
  }
};

}  // namespace

TEST_F(Duplicata, TwoCopiesPerTitleWithTheAmountInWords) {
  Notas();
  ASSERT_TRUE(f->PreparaDuplicata());
  // Ordered by payer, invoice and due date; the order's title carries the invoice total.
  std::vector<std::string> linhas;
  // The dataset has one row per title; the two copies do not show up as rows.
  for (f->Q_Duplicata.First(); !f->Q_Duplicata.Eof(); f->Q_Duplicata.Next())
    linhas.push_back(f->Q_Duplicata.FieldByName("SACADO").AsString() + "|" +
                     f->Q_Duplicata.FieldByName("NUMERO_DUPLICATA").AsString() + "|" +
                     f->Q_Duplicata.FieldByName("VALOR_DUPLICATA").AsString() + "|" +
                     f->Q_Duplicata.FieldByName("VALOR_EXTENSO").AsString());
  // c was created last but comes first, since its payer sorts before the other. Amounts read as
  // text drop trailing zeros: 9320,5.
  EXPECT_EQ(linhas, (std::vector<std::string>{
                        "Joao da Silva|1520-03|9320,5|**nove mil trezentos e vinte reais e cinquenta centavos**",
                        "Mercado Central Ltda|1520-01|1234,56|**mil duzentos e trinta e quatro reais e cinquenta e seis "
                        "centavos**",
                        "Mercado Central Ltda|1520-02|1765,44|**mil setecentos e sessenta e cinco reais e quarenta e "
                        "quatro centavos**"}));

  const report::Documento& doc = f->ppRpDuplicata.Paginas();
  // Six copies of three titles fill three pages.
  ASSERT_EQ(doc.paginas.size(), 3u);
  std::string texto;
  for (int p = 0; p < static_cast<int>(doc.paginas.size()); ++p) {
    texto += "--- página " + std::to_string(p + 1) + "\n";
    for (const std::string& t : doc.Textos(p)) texto += t + "\n";
  }
  const std::string golden = std::string(TALVO_SOURCE_DIR) + "/finance/tests/fixtures/duplicata.txt";
  // The temporary stream closes at the end of the statement, so a rewritten golden is complete on
  // disk before Ler reads it. In such a run the comparison holds by construction; the changed
  // fixture has to be read by eye.
  if (qEnvironmentVariableIsSet("TALVO_UPDATE_GOLDEN")) std::ofstream(golden) << texto;
  EXPECT_EQ(texto, Ler(golden));

  // Must be registered before Execute opens the preview: it stands in for the user, takes the
  // picture and closes the form with mrCancel.
  dialogs->On("TF_Preview", [](ui::Form& form) {
    auto& p = static_cast<TF_Preview&>(form);
    // A fixed size keeps pictures comparable, and the pending events are processed so that the
    // form is laid out before it is grabbed.
    p.resize(1000, 760);
    ui::Application::ProcessMessages();
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_eDocImpressaoBoleto-duplicata.png"
                                 : ui::ReviewShotPath("TF_eDocImpressaoBoleto-duplicata");
    EXPECT_TRUE(ui::GrabToPng(&p, path));
    return ui::mrCancel;
  });
  auto* preview = app->CreateForm<TF_Preview>();
  preview->Execute(f->ppRpDuplicata);
  ui::Free(preview);
}

// A title exists but key 8 lists no invoice, so the refusal comes from the empty list, not from an
// empty title table.
TEST_F(Duplicata, NoInvoiceListedMeansNoReport) {
  Titulo();
  Lista(8, {});
  EXPECT_FALSE(f->PreparaDuplicata());
}
