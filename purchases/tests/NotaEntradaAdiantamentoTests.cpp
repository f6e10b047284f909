// What covers part of a purchase invoice before its own payable titles: the supplier's advances
// (the one of a delivered purchase order attached by itself when paid; the others chosen in the
// advance dialog), the partner's open receivables chosen for compensation and tied to the new
// payable title, the compensated receivables' page, and the expense contract's instalment.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "purchases/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

namespace nota_entrada_teste {
namespace {

using Adiantamento = TF_Nota_Entrada_Detalhe_Titulo_Adiantamento;
using Compensacao = TF_Nota_Entrada_Detalhe_Titulos_Compensacao;

// The fixture seeds suppliers, companies and two purchase orders delivered on invoice 1. A test
// then adds advances with Cria, opens the form with Abre and calls OfereceAdiantamentos. The
// advances go in before the form is opened, so the form meets them as data already stored.
class NotaEntradaAdiantamento : public NotaEntradaFixture {
public:
  void SetUp() override {
    // The base fixture comes first: the rows below refer to supplier 10 and company 1, which this
    // method does not insert.
    NotaEntradaFixture::SetUp();
    // Supplier 13 is a branch of supplier 10 (the invoice's), 14 of another group; company 3 is
    // a branch of company 1.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, CGC_MATRIZ, RAZAO_SOCIAL, UF, SITUACAO)"
        " VALUES (13, 100, '04252011000290', '04252011000110', 'Agropecuária Boa Vista Filial', 'MS', 'A'),"
        " (14, 100, '11111111000191', NULL, 'Outra Agropecuária', 'MS', 'A')");
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CODIGO_PAIS) VALUES"
        " (3, 'Frigorifico Talvo Filial', '11.222.333/0002-62', 'MS', 1058)");
    Sql("INSERT INTO TALVO_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 3)");
    Insere({.seq = 1});
    // Number and id are the same for both orders, so order 501 shows up as 2026/501 in the
    // expected messages, and an advance is linked to it by year 2026 and number 501.
    for (int o : {501, 502})
      Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO,"
          " ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, ENVIADA, APROVADO, CODIGO_INDICE, VALOR_TOTAL)"
          " VALUES (:o, 1, 10, :d, 2026, :o, :doc, 1, 'S', 1, 100)",
          {{"o", o}, db::Param{"d", db::Value(hoje - 5), true}, {"doc", "OC-" + std::to_string(o)}});
    // The delivery ids run against the order numbers: 502 gets 1 and 501 gets 2. A test that
    // expects 502's advance to be taken first therefore cannot pass by sorting on the order
    // number.
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
        " VALUES (1, 502, 1), (2, 501, 1)");
  }

  // Tests fill this with designated initializers, which C++ accepts in declaration order, so
  // moving a field can break the calls. The defaults describe a paid advance of the invoice's own
  // supplier and company with no order; a test names what differs.
  struct Titulo {
    int seq;
    int fornecedor = 10;
    int empresa = 1;
    double valor = 0;
    bool pago = true;
    const char* origem = "A";
    int ordem = 0;  // the purchase order of its advance record
  };
  // Writes the payable title and its advance record under the same key, so advance 909 is also
  // title 909. A paid title gets a settlement date and its whole value as paid; an unpaid one gets
  // a null date and 0. Issue and due dates are both ten days ago, so titles tie on due date unless
  // a test moves one.
  void Cria(const Titulo& t) {
    Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
        " ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, DATA_BAIXA, VALOR_PAGO)"
        " VALUES (:s, :e, :n, :f, :o, :d, :d, :v, 1, :b, :p)",
        {{"s", t.seq}, {"e", t.empresa}, {"n", "AD-" + std::to_string(t.seq)}, {"f", t.fornecedor}, {"o", t.origem},
         db::Param{"d", db::Value(hoje - 10), true}, {"v", t.valor},
         db::Param{"b", t.pago ? db::Value(hoje - 9) : db::Value(), true}, {"p", t.pago ? t.valor : 0}});
    // The advance record is written whatever the origin, so a title of origin "M" differs from a
    // listed one by its origin alone. An ordem of 0 stores null for both year and number, which
    // means an advance of no order.
    Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR,"
        " VALOR_ADIANTAMENTO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (:s, :s, :v, :a, :o)",
        {{"s", t.seq}, {"v", t.valor}, {"a", t.ordem ? db::Value(2026) : db::Value()},
         {"o", t.ordem ? db::Value(t.ordem) : db::Value()}});
  }

  // Puts the detail form on one invoice in edit state, the way the tests need it before calling
  // its methods. The list is loaded first, because the row is located in its dataset. ASSERT_TRUE
  // returns from this helper and not from the calling test, which carries on with the failure
  // recorded.
  void Abre(int seq = 1) {
    Lista();
    // The form works on the list's own dataset, so it has to be pointed there before
    // FormShowDetalhe runs.
    D().MainTable = &Q();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(seq)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  // The invoice key on the payable title is what shows that an advance was attached; null means it
  // is still free.
  db::Value Nota(int titulo) {
    return Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :t",
                 {{"t", titulo}});
  }
  // Joins one column over all rows in dataset order, each value followed by a comma, so a single
  // comparison covers content, order and duplicates. It leaves the dataset at its end, so callers
  // locate a row again before reading fields.
  static std::string Linhas(db::DataSet& q, const char* campo) {
    std::string s;
    for (q.First(); !q.Eof(); q.Next()) s += q.FieldByName(campo).AsString() + ",";
    return s;
  }
};

// Each title differs from an acceptable advance in one respect, or has part of its value used
// somewhere else. Four should stay listed, with 50, 30, 15 and 40 open.
TEST_F(NotaEntradaAdiantamento, TheAdviceListsOpenAdvancesOfTheSupplierAndCompanyGroupsWithWhatIsLeft) {
  // A second invoice, needed as the owner of the parts of 907 and 908 that are already used.
  Insere({.seq = 99, .numero = 99});
  Cria({.seq = 901, .valor = 60, .ordem = 501});      // the order's: attached by itself
  Cria({.seq = 902, .fornecedor = 13, .empresa = 3, .valor = 30});  // branch supplier, branch company
  Cria({.seq = 903, .valor = 50, .pago = false, .ordem = 502});     // unpaid advance of the other order
  Cria({.seq = 904, .fornecedor = 14, .valor = 30});  // another supplier group
  Cria({.seq = 905, .empresa = 2, .valor = 30});      // a company outside the group
  Cria({.seq = 906, .valor = 30, .origem = "M"});     // not an advance
  Cria({.seq = 907, .valor = 40});                    // partly used by invoice 99
  Cria({.seq = 908, .valor = 20});                    // used up by invoice 99
  Cria({.seq = 909, .valor = 50});                    // reimbursed in full
  Cria({.seq = 910, .valor = 50});                    // 10 compensated outside invoices
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 99 WHERE SEQUENCIAL_TITULO_PAGAR IN (907, 908)");
  // Follows the update that ties 907 to invoice 99, since it changes that title's instalment row
  // and would do nothing without one. With 25 of 40 used, 15 is left.
  Sql("UPDATE TALVO_MAT.VENCIMENTOS_NOTA SET VALOR_PAGO = 25 WHERE SEQUENCIAL_TITULO_PAGAR = 907");
  // The reimbursement receivable is worth 50 with 20 received so far. Advance 909 has to disappear
  // because the full 50 counts; counting the 20 received would leave it listed with 30 open.
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE,"
      " VALOR, VALOR_BAIXADO) VALUES (951, 1, 'RS-951', 20, 50, 20)");
  Sql("INSERT INTO TALVO_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER)"
      " VALUES (909, 951)");
  // 910 keeps 50 - 10 = 40 open although no invoice has used it.
  Sql("INSERT INTO TALVO_FIN.COMPENSACAO_ADIANTAMENTO (ID_COMPENSACAO_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR)"
      " VALUES (1, 910, 10)");
  Abre();
  // Expected messages are queued before the call that raises them. The advance is below the 100 to
  // cover, so its whole 60 is compensated.
  Espera("Atenção! Adiantamento gerado a partir da Ordem de Compra 2026/501 incluído automaticamente.\n"
         "Título: AD-901 Valor Compensado: 60,00");
  std::string listados, abertos;
  bool colunaOrdem = true;
  // The handler runs inside OfereceAdiantamentos while the dialog is open. It copies what it sees
  // to the outer variables, which are compared once the call has returned.
  dialogs->On("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", [&](ui::Form& f) {
    auto& a = static_cast<Adiantamento&>(f);
    listados = Linhas(a.Q_Titulo_Adiantamento, "SEQUENCIAL_TITULO_PAGAR");
    abertos = Linhas(a.Q_Titulo_Adiantamento, "VALOR_ABERTO");
    colunaOrdem = a.colOrdemCompra->Visible();
    // The column walks above left the dataset past its last row, so a row is chosen again before
    // its fields are read.
    EXPECT_TRUE(a.Q_Titulo_Adiantamento.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(902)));
    EXPECT_EQ(a.Q_Titulo_Adiantamento.FieldByName("DESCRICAO_ORIGEM").AsString(), "Adiantamento");
    EXPECT_EQ(a.DBGrid1->ViewRowCount(), 4);
    // Lets Qt handle pending layout and paint events, so the picture shows the filled dialog.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::SaveReviewShot(&a, "TF_Nota_Entrada_Detalhe_Titulo_Adiantamento").empty());
    return ui::mrCancel;
  });
  // The argument is the amount to cover. After 901's 60 there is still 40 uncovered, which is why
  // the dialog opens at all.
  D().OfereceAdiantamentos(100);
  // Cancelling the dialog does not undo the order's advance, which was attached before it opened;
  // the unpaid 903 was passed over.
  EXPECT_EQ(Nota(901).AsInteger(), 1);
  EXPECT_TRUE(Nota(903).IsNull());
  // The unpaid order advance stays listed (first by order), the attached one is used up.
  EXPECT_EQ(listados, "903,902,907,910,");
  // In the order of the list: 903 whole, 902 whole, 907 as 40 - 25, and 910 as 50 - 10.
  EXPECT_EQ(abertos, "50,30,15,40,");
  EXPECT_TRUE(colunaOrdem);
  // The form's own title list has to show the new attachment without being opened again.
  EXPECT_TRUE(D().Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(901)));
}

// Three advances are marked together and processed in list order. The unpaid one in the middle
// ends the run without rolling back the one already attached.
TEST_F(NotaEntradaAdiantamento, TheDialogAttachesPaidAdvancesAndStopsAtAnUnpaidOne) {
  Cria({.seq = 902, .valor = 30});
  Cria({.seq = 903, .valor = 50, .pago = false});
  Cria({.seq = 911, .valor = 20});
  // One day later than the other two, so 911 sorts after the unpaid 903 and can show that the run
  // stopped there.
  Sql("UPDATE TALVO_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = DATA_VENCIMENTO + 1 WHERE SEQUENCIAL_TITULO_PAGAR = 911");
  Abre();
  int vezes = 0;
  dialogs->On("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", [&](ui::Form& f) {
    auto& a = static_cast<Adiantamento&>(f);
    ++vezes;
    EXPECT_FALSE(a.colOrdemCompra->Visible());  // no advance of an order
    // With no row marked, the button warns and the dialog stays open for the next steps.
    Espera("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
    a.SpeedButton1->Click();
    // Locate makes a row current and the grid then marks it. The marks add up, so all three are
    // selected when the button is clicked.
    for (int t : {902, 903, 911}) {
      EXPECT_TRUE(a.Q_Titulo_Adiantamento.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(t)));
      a.DBGrid1->SetCurrentRowSelected(true);
    }
    Espera("O adiantamento não está liquidado! Efetue a liquidação deste título (AD-903) para poder inclui-lo nos "
           "Vencimentos desta Nota!");
    a.SpeedButton1->Click();
    // The paid one before the unpaid stays attached; the one after it was not reached.
    EXPECT_EQ(Linhas(a.Q_Titulo_Adiantamento, "SEQUENCIAL_TITULO_PAGAR"), "903,911,");
    return ui::mrCancel;
  });
  D().OfereceAdiantamentos(100);
  // The dialog is offered once, even though 100 - 30 = 70 is still uncovered when it closes.
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(Nota(902).AsInteger(), 1);
  EXPECT_TRUE(Nota(903).IsNull());
  EXPECT_TRUE(Nota(911).IsNull());
  EXPECT_TRUE(D().Q_Titulo_Pagar.Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(902)));
}

// The two order advances total 150 against 100 to cover. The second is cut to what remains, 100 -
// 30 = 70 of its 120, so the invoice is never covered beyond its value.
TEST_F(NotaEntradaAdiantamento, ACoveredInvoiceTakesNoFurtherAdvanceAndNoDialog) {
  Cria({.seq = 901, .valor = 120, .ordem = 501});
  Cria({.seq = 912, .valor = 30, .ordem = 502});
  Abre();
  // 502 comes first among the invoice's orders: its advance covers 30, then 501's the remaining 70.
  Espera("Atenção! Adiantamento gerado a partir da Ordem de Compra 2026/502 incluído automaticamente.\n"
         "Título: AD-912 Valor Compensado: 30,00");
  Espera("Atenção! Adiantamento gerado a partir da Ordem de Compra 2026/501 incluído automaticamente.\n"
         "Título: AD-901 Valor Compensado: 70,00");
  D().OfereceAdiantamentos(100);
  EXPECT_EQ(dialogs->Count("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento"), 0);
  // Run again: covered, nothing more is attached or reported.
  D().OfereceAdiantamentos(100);
  // One instalment row per attached advance; a repeated run that attached again would raise the
  // count.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 2);
}

// --- compensation ----------------------------------------------------------------------------------

class NotaEntradaCompensacao : public NotaEntradaAdiantamento {
public:
  void SetUp() override {
    // Reuses the advance fixture's invoice and Abre, and adds the receivables on top.
    NotaEntradaAdiantamento::SetUp();
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    // This parameter switches the compensation feature on; the last compensation test sets it to 0
    // to see the page disappear.
    Sql("INSERT INTO TALVO_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (1, 1)");
    // The supplier is also client 10.
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, '04252011000110', 'Agropecuária Boa Vista', 'MS')");
    Sql("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
    Sql("UPDATE TALVO_FIN.INDICE SET CIFRA = 'R$' WHERE CODIGO_INDICE = 1");
    // The rows are filled by position, so field order matters. 801 and 802 qualify, and the others
    // each break a condition. 801 falls due in 9 days and 802 in 2, so sorting by due date
    // reverses the key order. 806 has no settlement date and is ruled out by its amounts alone: 15
    // - 15 = 0.
    const struct {
      int seq, cliente, empresa, indice, dias;
      double valor, baixado;
      bool baixa;
    } titulos[] = {{801, 10, 1, 1, 9, 70, 0, false},   {802, 10, 1, 1, 2, 30, 10, false},
                   {803, 10, 2, 1, 3, 40, 0, false},   {804, 10, 1, 1, 4, 50, 50, true},
                   {805, 20, 1, 1, 5, 25, 0, false},   {806, 10, 1, 1, 6, 15, 15, false},
                   {807, 10, 1, 2, 7, 80, 0, false}};
    for (const auto& t : titulos)
      Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
          " CODIGO_CLIENTE, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, VALOR_BAIXADO, DATA_BAIXA, MULTA,"
          " MORA_DIARIA) VALUES (:s, :e, :n, :c, :i, :h, :d, :v, :b, :x, 2, 0.5)",
          {{"s", t.seq}, {"e", t.empresa}, {"n", "NF-" + std::to_string(t.seq)}, {"c", t.cliente}, {"i", t.indice},
           db::Param{"h", db::Value(hoje - 20), true}, db::Param{"d", db::Value(hoje + t.dias), true},
           {"v", t.valor}, {"b", t.baixado}, db::Param{"x", t.baixa ? db::Value(hoje) : db::Value(), true}});
  }
  // The condition is appended as raw SQL after an AND, so one containing OR must bring its own
  // parentheses.
  int64_t Compensacoes(const std::string& onde) {
    return Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND " +
                 onde);
  }
};

// Follows one receivable through the whole sequence: offered, chosen, stored without a title, tied
// to the new title, then offset by a later title and shown on the compensated page.
TEST_F(NotaEntradaCompensacao, ChosenReceivablesAreTiedToTheNewTitleAndLaterTitlesOffsetThemToo) {
  Abre();
  EXPECT_TRUE(D().tbsTituloReceber->TabVisible());
  EXPECT_TRUE(D().pgcTitulos->Visible());
  // With compensation on, the payable titles' group is moved into a tab of its own beside the
  // receivables.
  EXPECT_EQ(D().GrTitulo->Widget()->parentWidget(), D().tbsTituloPagar->Widget());
  // The second argument is the answer given to the question; mrYes is what leads to the dialog.
  Espera("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?", ui::mrYes);
  std::string listados;
  dialogs->On("TF_Nota_Entrada_Detalhe_Titulos_Compensacao", [&](ui::Form& f) {
    auto& c = static_cast<Compensacao&>(f);
    listados = Linhas(c.Q_Titulo_Compensacao, "SEQUENCIAL_TITULO_RECEBER");
    EXPECT_EQ(c.btnAdiciona->Left() < c.B_Sair->Left(), true);
    // Marked and unmarked again: nothing chosen.
    c.MarcaTitulos(1);
    // Both offered rows are marked; inverting the marks then leaves none, which brings up the
    // warning on the next click.
    EXPECT_EQ(c.ContaTitulosSelecionados(), 2);
    c.InverteSelecaoTitulos();
    Espera("Não há Títulos selecionados!");
    c.btnAdiciona->Click();
    // A second inversion marks both again. 802 is then unmarked by hand, so 801 alone is
    // confirmed.
    c.InverteSelecaoTitulos();
    EXPECT_TRUE(c.Q_Titulo_Compensacao.Locate("SEQUENCIAL_TITULO_RECEBER", db::Value(802)));
    // The choice lives in the row's SELECIONADO field, so it is changed through the dataset and
    // posted before the button reads it.
    c.Q_Titulo_Compensacao.Edit();
    c.Q_Titulo_Compensacao.FieldByName("SELECIONADO").SetValue(db::Value(int64_t{0}));
    c.Q_Titulo_Compensacao.Post();
    EXPECT_EQ(c.view_Titulo->ViewRowCount(), 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::SaveReviewShot(&c, "TF_Nota_Entrada_Detalhe_Titulos_Compensacao").empty());
    c.btnAdiciona->Click();
    return ui::mrOk;
  });
  D().OfereceCompensacao();
  // Company 1, the real, open: by due date; 803 (company 2), 804 (settled), 805 (another client),
  // 806 (nothing open) and 807 (dollars) are not offered.
  EXPECT_EQ(listados, "802,801,");
  EXPECT_TRUE(D().InseriuCompensacao);
  // The row is stored with a null title because the payable title does not exist yet at this
  // point; VinculaCompensacao fills it in later.
  EXPECT_EQ(Compensacoes("SEQUENCIAL_TITULO_RECEBER = 801 AND SEQUENCIAL_TITULO_PAGAR IS NULL"), 1);
  EXPECT_EQ(Compensacoes("ID_NOTA_ENTRADA_COMPENSACAO IS NULL"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 3 AND NUMERO = 801"), 1);
  D().VinculaCompensacao(5001);
  EXPECT_EQ(Compensacoes("SEQUENCIAL_TITULO_RECEBER = 801 AND SEQUENCIAL_TITULO_PAGAR = 5001"), 1);
  // The next add declines: its title also offsets the receivable already compensated, once.
  Espera("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?", ui::mrNo);
  D().OfereceCompensacao();
  // The flag describes the latest offer, so declining resets it after the earlier true.
  EXPECT_FALSE(D().InseriuCompensacao);
  D().VinculaCompensacao(5002);
  // Repeating the call must not add a second row for the same title and receivable. 801 ends with
  // two rows, one for 5001 and one for 5002.
  D().VinculaCompensacao(5002);
  EXPECT_EQ(Compensacoes("SEQUENCIAL_TITULO_PAGAR = 5002"), 1);
  EXPECT_EQ(Compensacoes("SEQUENCIAL_TITULO_RECEBER = 801"), 2);
  // The page lists the receivable once, with what its liquidation's receipts settled.
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA_COMPENSACAO SET ID_TRANSACAO_LIQUIDACAO = 77 WHERE SEQUENCIAL_TITULO_PAGAR = 5001");
  // Of these receipts, liquidation 77 covers 1 and 3, and 3 belongs to 802. For 801 that leaves
  // 40; adding receipt 2 would give 45, and ignoring the receivable would give 49.
  Sql("INSERT INTO TALVO_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, VALOR, VALOR_LIQUIDO)"
      " VALUES (1, 801, 40, 40), (2, 801, 5, 5), (3, 802, 9, 9)");
  Sql("INSERT INTO TALVO_FIN.TRANSACAO_BAIXAS_EFETUADAS (ID_TRANSACAO_LIQUIDACAO, ID_RECEBIMENTO_FATURA) VALUES"
      " (77, 1), (77, 3), (78, 2)");
  D().AbreTitulosCompensados();
  db::DataSet& t = D().Q_Titulo_Compensacao;
  // Two rows tie 801 to this invoice, yet the page must group them into one line.
  ASSERT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(t.FieldByName("VALOR_COMPENSADO").AsFloat(), 40);
  // The open amount comes from the receivable itself, 70 with nothing settled; the receipts
  // inserted above do not change that row.
  EXPECT_EQ(t.FieldByName("VALOR_ABERTO").AsFloat(), 70);
  EXPECT_EQ(t.FieldByName("CIFRA").AsString(), "R$");
  D().SetClientSize(1100, 720);
  D().PageControl1->SetActivePage(D().TabSheetCusto);
  D().AbreTitulosCompensados();
  // The outer and the inner page are both made active so that the grid is on screen for the
  // picture.
  D().pgcTitulos->SetActivePage(D().tbsTituloReceber);
  EXPECT_EQ(D().view_TitulosCompensados->ViewRowCount(), 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-compensados").empty());
}

// Covers two separate reasons for silence: the parameter on with nothing open, and then the
// parameter off.
TEST_F(NotaEntradaCompensacao, WithoutOpenReceivablesOrCompensationNothingIsAskedAndTheTabStaysHidden) {
  // Settles all of the client's receivables, so the ones that would have been offered no longer
  // qualify.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET DATA_BAIXA = :h WHERE CODIGO_CLIENTE = 10",
      {db::Param{"h", db::Value(hoje), true}});
  Abre();
  D().OfereceCompensacao();  // nothing open: no question
  EXPECT_EQ(dialogs->Count("TF_Nota_Entrada_Detalhe_Titulos_Compensacao"), 0);
  Sql("UPDATE TALVO_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = 0");
  D().AbreTitulosCompensados();
  EXPECT_FALSE(D().tbsTituloReceber->TabVisible());
  EXPECT_FALSE(D().pgcTitulos->Visible());
  // Without compensation the group returns to the cost page and carries its own caption, as no tab
  // names it there.
  EXPECT_EQ(D().GrTitulo->Widget()->parentWidget(), D().TabSheetCusto->Widget());
  EXPECT_EQ(D().GrTitulo->Caption(), " Títulos a Pagar ");
}

// --- the expense contract --------------------------------------------------------------------------

class NotaEntradaContrato : public NotaEntradaFixture {
public:
  // Prepares three contracts whose instalments are free, settled or held by an invoice, and leaves
  // the form editing invoice 2.
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // CONTRATO_DESPESA set to 1 on the category is what makes the form show its contract group for
    // these invoices.
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " IMPRIME_NOTA_DEVOLUCAO, NOTA_COMPLEMENTO, UTILIZA_PERMISSAO_USUARIO, CONTRATO_DESPESA) VALUES"
        " (6, 'Contrato de manutenção', 1, 0, 0, 0, 0, 1)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO)"
        " VALUES (14, 100, '11111111000191', 'Outra Agropecuária', 'MS', 'A')");
    Insere({.seq = 2, .categoria = 6});
    Insere({.seq = 3, .numero = 3, .categoria = 6});
    Sql("INSERT INTO TALVO_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (5, 'Manutenção', 'DP')");
    Sql("INSERT INTO TALVO_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO)"
        " VALUES (71, 1, 5, 10, 'Manutenção das câmaras frias'), (72, 1, 5, 10, 'Limpeza'),"
        " (73, 1, 5, 14, 'Outro fornecedor')");
    // The dias values are days from today. The 71 instalments cover the cases: 9101 free, 9102
    // held by another invoice, 9103 settled and 9104 held by the invoice being edited.
    const struct {
      int seq, contrato, dias;
      double valor;
      bool baixa;
    } parcelas[] = {{9101, 71, 10, 500, false}, {9102, 71, 40, 500, false}, {9103, 71, -20, 500, true},
                    {9104, 71, 70, 500, false}, {9201, 72, 10, 300, false}, {9301, 73, 10, 200, false}};
    // The titles are all written for supplier 10, including 9301, so contract 73 can be left out
    // by the contract's supplier but not by the title's.
    for (const auto& p : parcelas)
      Sql("INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
          " ORIGEM, ID_CONTRATO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, DATA_BAIXA)"
          " VALUES (:s, 1, :n, 10, 'T', :c, :h, :d, :v, 1, :b)",
          {{"s", p.seq}, {"n", "CT-" + std::to_string(p.seq)}, {"c", p.contrato},
           db::Param{"h", db::Value(hoje - 30), true}, db::Param{"d", db::Value(hoje + p.dias), true},
           {"v", p.valor}, db::Param{"b", p.baixa ? db::Value(hoje) : db::Value(), true}});
    // Invoice 3 holds 9102 and 72's only instalment; invoice 2 already holds 9104.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_CONTRATO = 71, SEQUENCIAL_TITULO_PAGAR = 9102 WHERE SEQUENCIAL_NOTA_ENTRADA = 3");
    // Invoice 4 takes 9201, which leaves contract 72 with no instalment to offer.
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
        " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, ID_CONTRATO, SEQUENCIAL_TITULO_PAGAR)"
        " VALUES (4, 1, 4, '1', 'F', 6, 10, 72, 9201)");
    // The contract links are written before the list is loaded, so the form finds 71 and 9104
    // already in the row.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET ID_CONTRATO = 71, SEQUENCIAL_TITULO_PAGAR = 9104 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    Lista();
    D().MainTable = &Q();
    EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
    Q().Edit();
    D().FormShowDetalhe(&D());
  }
  // Filled while the search dialog is open and cleared at each opening, so it holds the keys
  // offered by the latest search.
  std::string oferecidos;
  // Sets the answer for the search dialog ahead of the click that opens it: record the offered
  // keys, go to the wanted one and confirm. The lambda keeps the column name as a pointer, so it
  // must outlive the call, as a string literal does.
  void Escolhe(const char* coluna, int valor) {
    dialogs->On("TF_PesquisaGlobal5", [this, coluna, valor](ui::Form& f) {
      auto* ds = static_cast<TF_PesquisaGlobal5&>(f).DBGrid1->DataSource()->GetDataSet();
      oferecidos.clear();
      for (ds->First(); !ds->Eof(); ds->Next()) oferecidos += ds->FieldByName(coluna).AsString() + ",";
      EXPECT_TRUE(ds->Locate(coluna, db::Value(valor)));
      return ui::mrOk;
    });
  }
};

// Goes through the contract search, the instalment search, a typed instalment number and a typed
// contract, all on the same open invoice.
TEST_F(NotaEntradaContrato, OnlyContractsAndInstalmentsStillAvailableAreOfferedAndTaken) {
  EXPECT_EQ(D().contrato_despesa, 1);
  EXPECT_TRUE(D().grbContratoDespesas->Visible());
  EXPECT_TRUE(D().edtContrato->Enabled());
  Escolhe("Contrato", 71);
  D().btnContratoClick(D().btnContrato);
  // 72's only open instalment is another invoice's; 73 is another supplier's.
  EXPECT_EQ(oferecidos, "71,");
  EXPECT_EQ(C("DESCRICAO_CONTRATO").AsString(), "Manutenção das câmaras frias");
  Escolhe("Sequencial", 9101);
  D().btnParcelaClick(D().btnParcela);
  // Newest due date first; 9102 is invoice 3's, 9103 settled; 9104 is this invoice's own.
  EXPECT_EQ(oferecidos, "9104,9101,");
  // Choosing 9101 replaces 9104, the instalment this invoice held, and brings its number, value
  // and due date along.
  EXPECT_EQ(C("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 9101);
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "CT-9101");
  EXPECT_EQ(C("VALOR_TITULO").AsFloat(), 500);
  EXPECT_EQ(C("VENCIMENTO_PARCELA").AsFloat(), hoje + 10);
  // Typed: another invoice's instalment is not found, nothing changes.
  C("SEQUENCIAL_TITULO_PAGAR").Clear();
  // With the key empty, the lookup has to go by the typed number. 9102 belongs to contract 71 but
  // is held by invoice 3.
  C("NUMERO_TITULO").SetValue(db::Value("CT-9102"));
  D().edtParcelaExit(D().edtParcela);
  EXPECT_EQ(C("VALOR_TITULO").AsFloat(), 500);
  // This check tells the two apart: 9101 and 9102 are both worth 500, but 9102 would have moved
  // the due date to 40 days from today.
  EXPECT_EQ(C("VENCIMENTO_PARCELA").AsFloat(), hoje + 10);
  // A contract with nothing available loses its description.
  C("ID_CONTRATO").SetValue(db::Value(72));
  D().edtContratoExit(D().edtContrato);
  EXPECT_TRUE(C("DESCRICAO_CONTRATO").IsNull());
}

// The cases run on one open invoice and their changes carry over to the next: the supplier cleared
// in the first stays empty, and so does the contract. Order therefore matters when adding a case.
TEST_F(NotaEntradaContrato, MissingPartsAndADueDateBeforeTheEntryAreRefused) {
  const struct {
    const char* caso;
    std::function<void()> prepara;
    std::function<void()> faz;
    const char* mensagem;
  } casos[] = {
      {"contract lookup without supplier", [&] { C("CODIGO_FORNECEDOR").Clear(); },
       [&] { D().btnContratoClick(D().btnContrato); }, "É necessário informar o fornecedor!"},
      {"instalment lookup without contract", [&] { C("ID_CONTRATO").Clear(); },
       [&] { D().btnParcelaClick(D().btnParcela); }, "É necessário informar o contrato antes de pesquisar a parcela!"},
      {"instalment typed without contract",
       [&] {
         C("ID_CONTRATO").Clear();
         C("NUMERO_TITULO").SetValue(db::Value("CT-9101"));
       },
       [&] { D().edtParcelaExit(D().edtParcela); }, "É necessário informar o contrato!"},
      {"due date before the entry", [&] { C("VENCIMENTO_PARCELA").SetValue(db::Value(hoje - 1)); },
       [&] { D().edtDataVencimentoExit(D().edtDataVencimento); },
       "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
       "contrato!"},
      {"empty due date", [&] { C("VENCIMENTO_PARCELA").Clear(); },
       [&] { D().edtDataVencimentoExit(D().edtDataVencimento); },
       "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
       "contrato!"},
  };
  for (const auto& c : casos) {
    // Adds the case name to failures raised inside the loop, which would otherwise look alike.
    SCOPED_TRACE(c.caso);
    c.prepara();
    Espera(c.mensagem);
    c.faz();
    // Checked inside the loop, so a message that did not appear is reported under its own case and
    // does not linger into the next.
    messages->VerifyDone();
  }
  EXPECT_TRUE(C("ID_CONTRATO").IsNull());
  // The third case typed CT-9101 here, so a null shows that the refused number was wiped as well.
  EXPECT_TRUE(C("NUMERO_TITULO").IsNull());
  // The day itself is accepted.
  C("VENCIMENTO_PARCELA").SetValue(db::Value(C("DATA_ENTRADA").AsFloat()));
  // No message is queued: a due date equal to the entry date passes, while the day before it was
  // refused above.
  D().edtDataVencimentoExit(D().edtDataVencimento);
  // A closed invoice locks the group.
  C("SITUACAO").SetValue(db::Value("F"));
  // The lock follows from the invoice's situation, so that is set before the form is told to
  // refresh its controls.
  D().ativaDesativaTela(false);
  EXPECT_FALSE(D().edtContrato->Enabled());
  EXPECT_FALSE(D().btnParcela->Enabled());
}

// In an automatic import the instalment number comes from the list form, and FormShowDetalhe does
// the lookup that a user would otherwise start.
TEST_F(NotaEntradaContrato, AnAutomaticImportTakesTheListsInstalmentNumber) {
  // Ends the edit begun in SetUp, so the Edit state checked further down can be credited to
  // FormShowDetalhe.
  Q().Cancel();
  ImportacaoAutomatica = true;
  lista->v_numero_titulo = "CT-9101";
  ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
  D().FormShowDetalhe(&D());
  EXPECT_EQ(Q().State(), db::DataSetState::Edit);
  EXPECT_EQ(C("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 9104);  // the key it held is searched first
  // With the key gone, a second showing has to fall back on the list's number, and CT-9101 leads
  // to 9101 and its value of 500.
  C("SEQUENCIAL_TITULO_PAGAR").Clear();
  D().FormShowDetalhe(&D());
  EXPECT_EQ(C("NUMERO_TITULO").AsString(), "CT-9101");
  EXPECT_EQ(C("SEQUENCIAL_TITULO_PAGAR").AsInteger(), 9101);
  EXPECT_EQ(C("VALOR_TITULO").AsFloat(), 500);
}

}  // namespace
}  // namespace nota_entrada_teste
