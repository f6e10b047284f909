// Road freight bills on the demo company: the generation from the billed load list 8850
// (weights, values per tonne, CFOP by states, the locked sender), the list's states and
// actions (cancel, back to pending, delete), the new bill's number, and the freight
// composition rules of the record dialog.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "billing/U_Nota_Faturada.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/tests/DemoSessionTest.h"
#include "freight/U_Fretes_CTRC.h"
#include "freight/U_Fretes_CTRC_Detalhe.h"
#include "freight/U_Frete_CTRC_Nota.h"
#include "freight/U_Fretes_CTRC_Titulo.h"
#include "freight/U_ManifestoCarga.h"
#include "foundation/U_TALVO.h"
#include "freight/U_GerarFrete.h"
#include "freight/U_Nota_Faturada_CTRC.h"
#include "platform/ui/Screenshot.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/tests/OutraMesa.h"
#include "platform/print/EscP.h"
#include "platform/print/GoldenTest.h"
#include "platform/print/Pintura.h"

namespace {

// Drives the freight screens in-process against a demo database session, scripting dialog answers
// and message boxes, and then compares what the tables hold. Control usually runs from the billed
// invoices marked in SetUp, through Notas() and Gera(), to three pending bills, and on to a list
// form whose handlers the test calls directly. An expected message is queued before the action
// that shows it, and a dialog script is registered before the click that opens the dialog. The
// derived fixtures add helpers for titles and for manifests on top of the same three bills. Forms
// are also reached through global pointers such as F_Fretes_CTRC, so a test sets the global when
// it creates the form and clears it after freeing it.
class FretesCTRC : public DemoSessionTest {
protected:
  // The base SetUp comes first because it supplies session_ and app. The automatic-freight
  // parameter is written before the invoice form is built, and the tests that need the automatic
  // path turn it on themselves before opening TF_GerarFrete.
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    // The freight typed on the screen; the automatic freight has a test of its own.
    session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0 WHERE CODIGO_EMPRESA = 1");
    F_Nota_Faturada = app->CreateForm<TF_Nota_Faturada>();
    F_Nota_Faturada->MostraRomaneio(8850);
    auto& q = F_Nota_Faturada->Q_Nota_Fiscal;
    // Selection acts on the row under the cursor, so the dataset is walked and each row is marked
    // as the cursor reaches it. The three invoices of the load list end up selected, and that
    // selection is what Notas() passes on.
    for (q.First(); !q.Eof(); q.Next()) F_Nota_Faturada->DBGrid1->SetCurrentRowSelected(true);
  }
  // The invoice form is released before the base class tears down, because its query is one that
  // Notas() lends to other forms by pointer. A form that took its origem from Notas() therefore
  // has to be freed by the test body, ahead of this point.
  void TearDown() override {
    ui::Free(F_Nota_Faturada);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  // Flattens a result set into one string so that a whole table state is compared in a single
  // expectation. Columns are joined by "|" and each row ends with a line break. A null column
  // shows as empty text, as in "1|P|" for a bill without a cancelling user, and a query without
  // rows gives an empty string.
  std::string Linhas(const std::string& sql) {
    std::string r;
    auto s = session_->Prepare(sql);
    while (s.Step()) {
      for (int i = 0; i < s.ColumnCount(); ++i) r += (i ? "|" : "") + s.Column(i).AsString();
      r += "\n";
    }
    return r;
  }
  // Generates the load list's bills through the screen with price 1 and nature 1 (and the weight
  // considered, when one is given).
  void Gera(double considerarPeso = 0) {
    // The form is kept in the global F_GerarFrete, and origem is set before DoShowing because the
    // opening reads the marked invoices to fill the weights and the sender. Setting it afterwards
    // would leave the screen filled without them.
    F_GerarFrete = app->CreateForm<TF_GerarFrete>();
    F_GerarFrete->origem = Notas();
    F_GerarFrete->DoShowing();
    // Zero means that no weight was given: the field then keeps the total the form worked out from
    // the invoices, 12 345 kg for the three of them.
    if (considerarPeso > 0) F_GerarFrete->edtConsiderarPeso->SetValue(considerarPeso);
    F_GerarFrete->edtPreco->SetText("1");
    // Setting the text from code is followed by an explicit call of the exit handler, which takes
    // the place of the focus leaving the field. The nature code below is entered in the same two
    // steps.
    F_GerarFrete->edtPrecoExit(F_GerarFrete->edtPreco);
    F_GerarFrete->edtNatureza->SetText("1");
    F_GerarFrete->edtNaturezaExit(F_GerarFrete->edtNatureza);
    // After generating, the form opens the list of bills modally. This script answers that dialog:
    // it records how many bills the list shows and closes it with mrCancel, so the click below can
    // return.
    dialogs->On("TF_Fretes_CTRC", [this](ui::Form& form) {
      listadas = static_cast<TF_Fretes_CTRC&>(form).Q_Fretes.RecordCount();
      return ui::mrCancel;
    });
    F_GerarFrete->SpeedButton1->Click();
    ui::Free(F_GerarFrete);
    F_GerarFrete = nullptr;
  }
  // Starts at -1, so a test that expects 3 can tell a list that never opened from one that opened
  // empty. A second Gera() in the same test overwrites the value.
  int listadas = -1;
  // What the issued-invoice form hands the freight screens: its load list and marked invoices.
  NotasDoRomaneio Notas() const {
    return {F_Nota_Faturada->RomaneioTela(), &F_Nota_Faturada->Q_Nota_Fiscal, F_Nota_Faturada->DBGrid1->SelectedRows()};
  }
};

}  // namespace

// Follows the manual generation from its opening defaults through a refused carrier and the
// carrier lookup to the stored bills, and then repeats it to see it refused. The first form is
// worked by hand instead of through Gera() so that the state before generating can be checked.
TEST_F(FretesCTRC, TheBilledInvoicesGiveOnePendingBillEachWithItsInvoiceAndCfop) {
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
  F_GerarFrete->origem = Notas();
  F_GerarFrete->DoShowing();
  // The company's own entity is the sender, locked; the invoices weigh 12 345 kg.
  EXPECT_FALSE(F_GerarFrete->edtRemetente->Enabled());
  EXPECT_FALSE(F_GerarFrete->edtNomeRemetente->Text().empty());
  EXPECT_DOUBLE_EQ(F_GerarFrete->edtPesoNotas->Value(), 12345);
  EXPECT_DOUBLE_EQ(F_GerarFrete->edtConsiderarPeso->Value(), 12345);
  EXPECT_EQ(F_GerarFrete->rgQuemPaga->ItemIndex(), 1);  // the load list's freight is not "E"
  EXPECT_TRUE(F_GerarFrete->gbManual->Visible());
  // A carrier that is no number is refused before anything is written.
  F_GerarFrete->edtTransportadora->SetText("1A");
  messages->ExpectDlg("Transportadora inválida!", ui::mtWarning, ui::mbOK, ui::mrOk);
  F_GerarFrete->SpeedButton1->Click();
  // The count is taken straight after the refusal to show that the carrier check runs ahead of the
  // inserts.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC").AsInteger(), 0);
  // The carrier lookup searches by word among the carriers that take a subcontracting note.
  session_->Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET ACEITA_OBS_SUBCONTRATO ="
                    " CASE WHEN SEQUENCIAL_TRANSPORTADORA = 1 THEN 1 ELSE 0 END");
  // A value no record count can take, so the expectation of 1 also proves that the lookup opened.
  int oferecidas = -1;
  dialogs->On("TF_PesquisaGlobal", [&oferecidas](ui::Form& f) {
    auto& p = static_cast<TF_PesquisaGlobal&>(f);
    EXPECT_TRUE(p.WordSearch);
    oferecidas = p.Query.RecordCount();
    // Confirming the lookup takes the row under its cursor, which here is the sole row offered.
    // The code and the name then appear in the two carrier fields.
    return ui::mrOk;
  });
  F_GerarFrete->b_transportadoraClick(F_GerarFrete->b_transportadora);
  EXPECT_EQ(oferecidas, 1);
  EXPECT_EQ(F_GerarFrete->edtTransportadora->Text(), "1");
  EXPECT_FALSE(F_GerarFrete->edtNomeTransportadora->Text().empty());
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;

  Gera();
  EXPECT_EQ(listadas, 3);
  // The values are weight in tonnes times 87,65, rounded to cents: 4,1 t gives 359,365 and so
  // 359,37; 5,2 t gives 455,78; 3,045 t gives 266,894 and so 266,89. CFOP codes beginning with 5
  // are for operations inside the state and those with 6 for interstate ones, hence 6353 on the
  // second bill. The last column counts the carried-invoice rows that tie a bill to its own
  // invoice.
  EXPECT_EQ(Linhas("SELECT F.NUMERO_CTRC, F.SITUACAO, N.NOTA_SAIDA, F.PESO_FRETE, F.VALOR_SUBTOTAL, F.VALOR_TOTAL,"
                   " F.CODIGO_NATUREZA_OPERACAO, F.QUEMPAGA, (SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC_NOTA T"
                   " WHERE T.ID_FRETE_CTRC = F.ID_FRETE_CTRC AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"
                   " FROM TALVO_PEC.FRETE_CTRC F JOIN TALVO_MAT.NOTA_SAIDA N"
                   " ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA ORDER BY F.NUMERO_CTRC"),
            "1|P|4351|4100|359.37|359.37|5353|1|1\n"
            "2|P|4352|5200|455.78|455.78|6353|1|1\n"
            "3|P|4353|3045|266.89|266.89|5353|1|1\n");
  // The invoices have their bills: generating again is refused, nothing is added.
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
  F_GerarFrete->origem = Notas();
  F_GerarFrete->DoShowing();
  F_GerarFrete->edtNatureza->SetText("1");
  // The handler is called directly, not through Click(), so that the database error reaches the
  // expectation. The count below stays at 3, so a refused run adds no bill for the marked
  // invoices.
  EXPECT_THROW(F_GerarFrete->SpeedButton1Click(F_GerarFrete), db::DbError);
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC").AsInteger(), 3);
}

// A weight considered other than the invoices' is shared by their weights in grams, the last
// invoice taking what the rounding left, so the bills add up to the weight typed: of 10 000 kg,
// 4 100/12 345 is 3 321,183 and 5 200/12 345 is 4 212,232, leaving 2 466,585 (its own share
// would round to 2 466,586).
TEST_F(FretesCTRC, TheLastBillTakesTheWeightTheRoundingLeft) {
  Gera(10000);
  EXPECT_EQ(listadas, 3);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, PESO_FRETE FROM TALVO_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"),
            "1|3321.183\n2|4212.232\n3|2466.585\n");
  // The sum is compared with a small tolerance because it comes back as a floating-point number.
  // This catches a change that rounds the last share on its own: 2 466,586 would make the total 10
  // 000,001.
  EXPECT_NEAR(Valor("SELECT SUM(PESO_FRETE) FROM TALVO_PEC.FRETE_CTRC").AsFloat(), 10000, 1e-6);
}

// Covers the automatic mode in two parts: first the gross weights and defaults that the form shows
// for two product classifications, then one generation in which the orders' own freight values are
// shared among the bills. The product, package and lot rows are set up so that the tare comes to
// round figures.
TEST_F(FretesCTRC, TheAutomaticFreightTakesTheOrdersGrossWeightsAndFreightValues) {
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
  // Product 1001 ships in boxes of 0,2 kg plus a 0,5 kg package and 0,3 kg of production tare
  // a unit billed; the second order's item went out in two lots, one with its own tare.
  session_->Execute("INSERT INTO TALVO_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (9851, 'Caixa', 0.5)");
  // The tare for one unit adds up to 1 kg: 0,1 kg of individual packing times 2 per box is 0,2,
  // plus the 0,5 kg package, plus 0,3 of production tare. The classification starts as null, and
  // the loop below sets it again for each case.
  session_->Execute("UPDATE TALVO_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.1, QUANTIDADE_EMBALAGEM = 2,"
                    " ID_EMBALAGEM = 9851, TARA_PRODUCAO = 0.3, TIPO_CLASSIFICACAO = NULL"
                    " WHERE SEQUENCIAL_PRODUTO = 1001");
  session_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (98521, 8862, 8862, 1001, 1, 3000)");
  session_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (98522, 8862, 8862, 1001, 1, 2200)");
  // Just the first of the two lots gets an entry with a total tare. That lot then counts 12,5 kg,
  // while the second falls back on its quantity of 1 times the 1 kg unit tare.
  session_->Execute("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, ID_ITEM_PEDIDO_LOTE, TARA_TOTAL)"
                    " VALUES (98521, 1001, 98521, 12.5)");
  const struct {
    const char* classificacao;
    double peso;
  } casos[] = {
      // 4100 + 4100 x 1 | 3000 + 12,5 + 2200 + 1 | 3045 + 3045 x 1
      {nullptr, 8200 + 5213.5 + 6090},
      // a "CCO" product adds no tare at all
      {"CCO", 4100 + 5200 + 3045}};
  for (const auto& k : casos) {
    // A null classification has to be bound as an empty db::Value, since a null char pointer is no
    // text to bind. The same conditional appears wherever a case table uses nullptr for an empty
    // column.
    session_->ExecuteWith("UPDATE TALVO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = :c WHERE SEQUENCIAL_PRODUTO = 1001",
                          {{"c", k.classificacao ? db::Value(k.classificacao) : db::Value()}});
    F_GerarFrete = app->CreateForm<TF_GerarFrete>();
    F_GerarFrete->origem = Notas();
    F_GerarFrete->DoShowing();
    EXPECT_FALSE(F_GerarFrete->gbManual->Visible());
    EXPECT_TRUE(F_GerarFrete->gbAutomatico->Visible());
    EXPECT_DOUBLE_EQ(F_GerarFrete->edtPesoNotas->Value(), k.peso) << (k.classificacao ? k.classificacao : "-");
    EXPECT_DOUBLE_EQ(F_GerarFrete->edtConsiderarPeso->Value(), k.peso);
    // The orders' freight values, and their carrier.
    EXPECT_DOUBLE_EQ(F_GerarFrete->edtValorTonelada->Value(), 1082.04);
    EXPECT_EQ(F_GerarFrete->edtTransportadora->Text(), "1");
    ui::Free(F_GerarFrete);
    F_GerarFrete = nullptr;
  }
  // The kind chosen is sent and no price: the orders' freight is shared by the invoices' weights.
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
  F_GerarFrete->origem = Notas();
  F_GerarFrete->DoShowing();
  // The radio index counts from zero while the stored kind counts from one: index 2 is expected as
  // TIPO_PRECO 3 in the rows below.
  F_GerarFrete->rgTipoFrete->SetItemIndex(2);
  F_GerarFrete->edtNaturezaAuto->SetText("4");
  // The weight is put back to the net 12 345 kg so that the bills' shares are the invoices' own
  // weights. The freight follows the same proportion: 1 082,04 x 4 100 / 12 345 is 359,365 and is
  // stored as 359,37.
  F_GerarFrete->edtConsiderarPeso->SetValue(12345);
  dialogs->On("TF_Fretes_CTRC", [](ui::Form&) { return ui::mrCancel; });
  F_GerarFrete->SpeedButton1->Click();
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;
  // NVL turns a bill without a price into 0, which is how the second half of the case shows that
  // no price was sent.
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, TIPO_PRECO, NVL(ID_PRECO_FRETE, 0), ID_NATUREZA_CARGA, PESO_FRETE, VALOR_SUBTOTAL"
                   " FROM TALVO_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"),
            "1|3|0|4|4100|359.37\n2|3|0|4|5200|455.78\n3|3|0|4|3045|266.89\n");
}

// Walks one list form through the state filter, the cancellation, the return to pending and the
// deletion. The steps depend on one another: bill 2 is cancelled and then brought back, and bill 3
// is deleted last.
TEST_F(FretesCTRC, TheListFiltersByStateAndCancelsReturnsAndDeletes) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  EXPECT_EQ(l->Q_Fretes.RecordCount(), 3);
  EXPECT_TRUE(l->b_liberar_emissao->Visible());  // the company issues CT-e
  EXPECT_TRUE(l->B_Exclui->Enabled());
  // No state box: nothing listed.
  l->cbPendentes->SetChecked(false);
  // Clearing the last state box must empty the list at once, without a separate refresh. The three
  // boxes are then ticked together so that a bill stays visible when its state changes below.
  EXPECT_EQ(l->Q_Fretes.RecordCount(), 0);
  l->cbPendentes->SetChecked(true);
  l->cbImpressos->SetChecked(true);
  l->cbCancelados->SetChecked(true);

  // Cancel asks first, then needs a selection.
  messages->ExpectDlg("Deseja Realmente Cancelar o CTRC ???", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK, ui::mrOk);
  // Two boxes are queued in the order they appear: the question, answered yes, and then the notice
  // that no bill is selected. The handler leaves through EAbort, which a direct call lets the test
  // observe.
  EXPECT_THROW(l->B_CancelaClick(l), ui::EAbort);
  // Locate moves the cursor and SetCurrentRowSelected marks the row under it, so the two go
  // together throughout these tests. ASSERT is used because marking after a failed search would
  // act on another bill.
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  l->DBGrid1->SetCurrentRowSelected(true);
  messages->ExpectDlg("Deseja Realmente Cancelar o CTRC ???", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  l->B_CancelaClick(l);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, USUARIO_CANCELAMENTO FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"),
            "1|P|\n2|C|DEMO\n3|P|\n");
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  // Deletion follows the state of the bill under the cursor: it was enabled for a pending bill at
  // the start and is disabled now that the cursor is on the cancelled one.
  EXPECT_FALSE(l->B_Exclui->Enabled());
  l->DBGrid1->SetCurrentRowSelected(true);
  messages->ExpectDlg("Deseja Voltar o Frete para a Situação Pendente ???", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  l->B_LiberaClick(l);
  // The return leaves a trace: bill 2 is pending again but has ALTERADO set to 1, while the bills
  // that were not touched keep it empty.
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, ALTERADO FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"),
            "1|P|\n2|P|1\n3|P|\n");

  // Deleting takes the selected pending bills and their carried invoices.
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(3)));
  l->DBGrid1->SetCurrentRowSelected(true);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  // One handler serves several buttons and tells them apart by the sender it receives. Passing
  // B_Exclui deletes, B_Altera opens the record dialog on the current bill and B_Novo opens it on
  // a new one, so the argument matters here.
  l->B_NovoClick(l->B_Exclui);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"), "1\n2\n");
  // Generation gave each bill one carried invoice, three in all. Two left means that the deletion
  // took the child row of bill 3 as well.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC_NOTA").AsInteger(), 2);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Has two separate parts. The first reads the grid's drawing data for three bills in three states;
// the second moves one bill out of the load list and checks which bills the edit option offers.
TEST_F(FretesCTRC, TheListColoursBillsByStateAndEditCtrcListsOnlyTheLoadListsBills) {
  Gera();
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO = 'I' WHERE NUMERO_CTRC = 2");
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE NUMERO_CTRC = 3");
  {
    auto* l = app->CreateForm<TF_Fretes_CTRC>();
    F_Fretes_CTRC = l;
    l->DoShowing();
    l->cbImpressos->SetChecked(true);
    l->cbCancelados->SetChecked(true);
    ASSERT_EQ(l->Q_Fretes.RecordCount(), 3);
    // Blue pending, black printed, red cancelled, whichever row has the cursor; marked rows in white.
    const auto cores = [l] {  // by bill number
      std::map<std::string, std::string> porNumero;
      for (int v = 0; v < 3; ++v) {
        const ui::CellDrawInfo i = l->DBGrid1->DrawInfo(v, 0);
        const QColor c = i.FontColor;
        porNumero[i.Record.Value("NUMERO_CTRC").AsString()] =
            c == QColor(Qt::white) ? "branco" : c == QColor(Qt::blue) ? "azul" : c == QColor(Qt::black) ? "preto"
                                              : c == QColor(Qt::red)  ? "vermelho" : "?";
      }
      std::string r;
      for (const auto& [n, cor] : porNumero) r += n + ":" + cor + " ";
      return r;
    };
    // The cursor is parked on a different bill before each reading. A colour taken from the
    // current record instead of the row being drawn would then give the three rows the same
    // colour.
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
    EXPECT_EQ(cores(), "1:azul 2:preto 3:vermelho ");
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
    l->DBGrid1->SetCurrentRowSelected(true);
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(3)));
    // Bill 1 is marked and turns white, although the cursor has moved on to bill 3: being marked,
    // not being current, is what overrides the state colour.
    EXPECT_EQ(cores(), "1:branco 2:preto 3:vermelho ");
    ui::Free(l);
    F_Fretes_CTRC = nullptr;
  }
  // "Editar CTRC" lists, in every state, only the bills of the load list on the issued-invoice form.
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA)"
                    " FROM TALVO_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = 1 AND N.SEQUENCIAL_ROMANEIO <> 8850)"
                    " WHERE NUMERO_CTRC = 3");
  // Guards the set-up. If the demo data had no invoice on another load list, the subselect would
  // store null, and bill 3 would drop out of the list below for the wrong reason.
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC F JOIN TALVO_MAT.NOTA_SAIDA N"
                  " ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO <> 8850")
                .AsInteger(),
            1);
  // Local to this test and distinct from the fixture's counter of the same name. It collects
  // number and state together, so "2I" shows that a printed bill is listed as well as a pending
  // one.
  std::set<std::string> listadas;
  dialogs->On("TF_Fretes_CTRC", [&listadas](ui::Form& form) {
    db::Query& q = static_cast<TF_Fretes_CTRC&>(form).Q_Fretes;
    for (q.First(); !q.Eof(); q.Next())
      listadas.insert(q.FieldByName("NUMERO_CTRC").AsString() + q.FieldByName("SITUACAO").AsString());
    return ui::mrCancel;
  });
  auto* o = app->CreateForm<TF_Nota_Faturada_CTRC>();
  o->origem = Notas();
  o->DoShowing();
  EXPECT_EQ(o->RadioGroup1->ItemIndex(), 0);  // "Editar CTRC"
  o->SpeedButton2->Click();
  EXPECT_EQ(listadas, (std::set<std::string>{"1P", "2I"}));
  ui::Free(o);
}

// Calls the static numbering function with explicit flags, so no dialog is needed. After Gera()
// company 1 holds bills 1 to 3, which is why the cases that look at the company's own bills expect
// 4.
TEST_F(FretesCTRC, ANewBillsNumberFollowsTheEnvironmentAndTheCompanysControl) {
  Gera();
  const struct {
    int controla, cte, ambiente;
    double numero;
  } casos[] = {
      // homologation: the company's own numbers, or those of the companies sharing one numbering
      {1, 1, 2, 4}, {0, 1, 2, 1},
      // CT-e in production: the CT-e number; neither: 1
      {1, 1, 1, 4}, {0, 0, 1, 1}, {0, 0, 0, 1}};
  for (const auto& k : casos)
    EXPECT_DOUBLE_EQ(TF_Fretes_CTRC_Detalhe::ProximoNumero(1, k.controla, k.cte, k.ambiente), k.numero)
        << k.controla << k.cte << k.ambiente;
  // Another company controlling its own numbers starts at 1.
  EXPECT_DOUBLE_EQ(TF_Fretes_CTRC_Detalhe::ProximoNumero(2, 1, 1, 2), 1);
}

// Works the record dialog's calculation handlers in sequence on bill 1, writing the dataset fields
// directly and calling the handler that the focus change would run. Later steps reuse values left
// by earlier ones, such as the base of 1 035, so the order matters.
TEST_F(FretesCTRC, TheCompositionDerivesTheFreightValueBaseTotalAndIcms) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [this, l](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    db::Query& q = l->Q_Fretes;
    // The dialog has already loaded the value per tonne of the bill's price when it opens, and
    // SubtotalEnter below multiplies by it.
    EXPECT_NEAR(d.Valor_Frete, 87.65, 1e-9);
    // 12 345 kg at 87,65 a tonne: 1 082,03925 → 1 082,039 → 1 082,04.
    q.FieldByName("PESO_FRETE").SetAsFloat(12345);
    d.SubtotalEnter();
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_SUBTOTAL").AsFloat(), 1082.04);
    // Without weight the typed value stays.
    q.FieldByName("PESO_FRETE").SetAsFloat(0);
    q.FieldByName("VALOR_SUBTOTAL").SetAsFloat(1000);
    d.SubtotalEnter();
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_SUBTOTAL").AsFloat(), 1000);
    q.FieldByName("VALOR_SEC_CAT").SetAsFloat(10);
    q.FieldByName("VALOR_DESPESAS").SetAsFloat(5);
    q.FieldByName("VALOR_PEDAGIO").SetAsFloat(20);
    q.FieldByName("VALOR_OUTROS").SetAsFloat(0);
    q.FieldByName("VALOR_ICMS").SetAsFloat(120);
    // The base is 1 000 + 10 + 5 + 20 + 0 = 1 035 in both cases. With the parameter at 0 the total
    // equals the base; with 1 the ICMS of 120 is added on top, giving 1 155.
    const struct {
      int tomador;
      double total;
    } casos[] = {{0, 1035}, {1, 1155}};
    for (const auto& k : casos) {
      session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = :t WHERE CODIGO_EMPRESA = 1",
                            {{"t", k.tomador}});
      // The list form keeps the company's parameters in memory, so after a change in the table
      // they have to be read again before the total is calculated.
      l->LeParametros();
      d.Calcula_Total();
      EXPECT_DOUBLE_EQ(q.FieldByName("BASE_CALCULO").AsFloat(), 1035);
      EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL").AsFloat(), k.total) << k.tomador;
    }
    // ICMS on leaving the rate; a rate of 0 leaves the value as it is.
    q.FieldByName("ALIQUOTA").SetAsFloat(0);
    d.AliquotaExit();
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_ICMS").AsFloat(), 120);
    q.FieldByName("ALIQUOTA").SetAsFloat(12);
    d.AliquotaExit();
    // 12 % of the base of 1 035 is 124,2. The step before it, with a rate of 0, left the typed 120
    // in place.
    EXPECT_NEAR(q.FieldByName("VALOR_ICMS").AsFloat(), 124.2, 1e-9);
    // The toll of a price is copied only when the price changes.
    d.PrecoEnter();
    q.FieldByName("ID_PRECO_FRETE").SetAsInteger(2);
    d.PrecoExit();
    EXPECT_NEAR(q.FieldByName("VALOR_PEDAGIO").AsFloat(), 68.40, 1e-9);
    q.FieldByName("VALOR_PEDAGIO").SetAsFloat(1);
    d.PrecoEnter();
    d.PrecoExit();
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_PEDAGIO").AsFloat(), 1);
    // No sender state: the CFOP is not chosen.
    d.edtUFRemetente->SetText("-");
    messages->ExpectShowMessage("U.F. do Remetente inexistente ou não Informado!");
    d.Frete_Natureza_Operacao(0, "-", "SP");
    // Closing offers the changes, which are dropped.
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo | ui::mbCancel, ui::mrNo);
    return ui::mrCancel;
  });
  l->B_NovoClick(l->B_Altera);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// The notes block (lines 40 to 46) of every bill is advanced at 8 lpi, the rest at 6. Of the three
// bills only the second page's has notes: its printer commands switch to 8 lpi before line 40 and
// back to 6 after line 46, and its painted page puts line 46 in the 8-lpi band above line 47.
static void NotasEmOitoLinhasPorPolegada(const print::Trabalho& t) {
  for (const print::Pagina& p : t.paginas)
    for (int l = 1; l <= p.QteLinhas(); ++l)
      EXPECT_EQ(p.LPP(l), l >= 40 && l <= 46 ? print::TamanhoLPP::Oito : print::TamanhoLPP::Seis) << l;
  ASSERT_EQ(t.paginas.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    // Each page is sent as a job of its own, so the bytes that follow hold one page's lines and
    // one closing sequence.
    print::Trabalho so = t;
    so.paginas = {t.paginas[i]};
    const std::string bytes = print::ComandosEscP(so);
    // The page's lines after the header (which ends selecting the code page, ESC 6).
    std::vector<std::string> linhas;
    // The literal is split in two because a hexadecimal escape takes as many hex digits as follow
    // it: written together, the 6 would be read as part of the escape. The 2 added skips the two
    // bytes of the command itself.
    size_t de = bytes.find("\x1b" "6") + 2;
    // Cuts the bytes at each CR LF and leaves the remainder for the push_back after the loop. That
    // tail holds the closing commands, so a page that prints n lines yields n + 1 entries: 39 for
    // 38 lines, 47 for 46.
    for (size_t ate; (ate = bytes.find("\r\n", de)) != std::string::npos; de = ate + 2)
      linhas.push_back(bytes.substr(de, ate - de));
    linhas.push_back(bytes.substr(de));
    if (i != 1) {
      EXPECT_EQ(linhas.size(), 39u);  // nothing past line 38: no spacing to set
      EXPECT_EQ(bytes.find("\x1b" "0"), std::string::npos);
      continue;
    }
    ASSERT_EQ(linhas.size(), 47u);
    EXPECT_EQ(linhas[39].substr(0, 2), "\x1b" "0") << "8 lpi before line 40";
    EXPECT_EQ(linhas[46], "\x1b" "2\f\x1b@") << "6 lpi after line 46";
    for (size_t l = 0; l < 46; ++l) {
      if (l == 39) continue;
      EXPECT_EQ(linhas[l].find("\x1b" "0"), std::string::npos) << l + 1;
    }
  }
  const print::Pagina& notas = t.paginas[1];
  EXPECT_DOUBLE_EQ(notas.Topo(47), 39.0 / 6 + 7.0 / 8);
  const double dpi = 120;
  const QImage img = print::ImagemDaPagina(t, 1, dpi);
  if (const char* saida = std::getenv("TALVO_REVIEW_DIR")) img.save(QString::fromUtf8(saida) + "/fretes-ctrc-notas.png");
  // Reports whether a band of the page holds a dark pixel. The limits are converted from inches to
  // rows at the chosen resolution, and the scan stops at the bottom of the image.
  auto tinta = [&](double de, double ate) {  // inches from the top
    for (int y = static_cast<int>(de * dpi); y < static_cast<int>(ate * dpi) && y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
  };
  EXPECT_TRUE(tinta(notas.Topo(46), notas.Topo(47)));
  EXPECT_FALSE(tinta(notas.Topo(47), 8.0)) << "nothing painted where line 46 would be at 6 lpi";
}

// Prints the same three bills several times on one list form: preview, cancelled set-up, failing
// layout, real print, and a configured external layout. A snapshot of state and freight invoice
// taken before the first run is compared after each run that must change nothing.
TEST_F(FretesCTRC, ThreeBillsPrintOnThreePagesAndOnlyTheirPrintChangesThem) {
  Gera();
  // A fixed day, notes with line breaks past 390 characters, an ICMS rate on one bill only and a consignee.
  std::string notas = "PRIMEIRA LINHA\r\nSEGUNDA LINHA ";
  while (notas.size() < 400) notas += "ABCDEFGHIJ";
  // The date is fixed because the printed text is compared with a stored file; today's date would
  // change the pages from one day to the next.
  session_->ExecuteWith("UPDATE TALVO_PEC.FRETE_CTRC SET DATA_EMISSAO = :d, OBSERVACAO = :o, SEGURADORA = 'SEGURA SA',"
                        " RESPONSAVEL_SEGURO = 3 WHERE NUMERO_CTRC = 1",
                        {{"d", db::EncodeDate(2026, 3, 2)}, {"o", notas}});
  session_->ExecuteWith("UPDATE TALVO_PEC.FRETE_CTRC SET DATA_EMISSAO = :d, ALIQUOTA = 12, BASE_CALCULO = 455.78,"
                        " VALOR_ICMS = 54.69 WHERE NUMERO_CTRC = 2",
                        {{"d", db::EncodeDate(2026, 3, 2)}});
  session_->ExecuteWith("UPDATE TALVO_PEC.FRETE_CTRC SET DATA_EMISSAO = :d, ID_ENTIDADE_CONSIGNATARIO ="
                        " ID_ENTIDADE_REMETENTE, ENDERECO_CONSIGNATARIO = 'Rua 14 de Julho 1500',"
                        " CIDADE_CONSIGNATARIO = 'Campo Grande', UF_CONSIGNATARIO = 'MS' WHERE NUMERO_CTRC = 3",
                        {{"d", db::EncodeDate(2026, 3, 2)}});
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  // The list also filters by date, so the range must cover 2 March 2026 for the bills to be listed
  // at all. FiltrarTipo then runs the query again with the new limits.
  l->edtDataInicial->SetDate(db::EncodeDate(2026, 3, 1));
  l->edtDataFinal->SetDate(db::EncodeDate(2026, 3, 31));
  l->FiltrarTipo();
  ASSERT_EQ(l->Q_Fretes.RecordCount(), 3);
  // Bills are marked in the order 3, 1, 2, and the pages are expected in that order. Bill 1
  // carries the long notes, so they fall on the second page, which is the page the spacing check
  // looks at.
  for (int n : {3, 1, 2}) {
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
    l->DBGrid1->SetCurrentRowSelected(true);
  }
  const std::string antes = Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM"
                                   " TALVO_PEC.FRETE_CTRC ORDER BY 1");
  {
    // "&Visualiza": the pages in selection order, nothing changed.
    print::Captura cap;
    ASSERT_TRUE(l->B_Visualiza->Enabled());
    l->B_Visualiza->Click();
    ASSERT_EQ(cap.Trabalhos().size(), 1u);
    EXPECT_EQ(cap.Trabalhos()[0].paginas.size(), 3u);
    EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(cap.Trabalhos()[0]),
                                         "freight/tests/ctrc/fixtures/fretes-ctrc.txt"));
    NotasEmOitoLinhasPorPolegada(cap.Trabalhos()[0]);
  }
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM TALVO_PEC.FRETE_CTRC"
                   " ORDER BY 1"),
            antes);
  {
    // A printer set-up cancelled changes nothing.
    print::Captura cap;
    // Makes the captured printer set-up answer as if it had been cancelled. The handler returns
    // without an exception, and no job reaches the capture.
    cap.RespostaSetup(false);
    for (int n : {3, 1, 2}) {
      ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
      // Marks may still stand from the previous run, so a row is marked only if it is not. The
      // same guard appears before the later runs.
      if (!l->DBGrid1->CurrentRowSelected()) l->DBGrid1->SetCurrentRowSelected(true);
    }
    l->B_PrintClick(l->B_Print);
    EXPECT_TRUE(cap.Trabalhos().empty());
  }
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM TALVO_PEC.FRETE_CTRC"
                   " ORDER BY 1"),
            antes);
  {
    // A layout that fails half-way (a query of the page failing) prints and changes nothing.
    print::Captura cap;
    // The original text of the query is kept and put back after the failure, since the real print
    // further down uses the same form and the same query.
    const std::string sql = l->Q_PropriedadeRural.SQL().Text();
    for (int n : {3, 1, 2}) {
      ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
      if (!l->DBGrid1->CurrentRowSelected()) l->DBGrid1->SetCurrentRowSelected(true);
    }
    l->Q_PropriedadeRural.SQL().SetText("SELECT DESCRICAO FROM TALVO_PEC.SEM_TABELA WHERE ID = :Propriedade");
    EXPECT_ANY_THROW(l->B_PrintClick(l->B_Print));
    l->Q_PropriedadeRural.SQL().SetText(sql);
    EXPECT_TRUE(cap.Trabalhos().empty());
    // After the exception the report object must not be left open: the next B_PrintClick uses the
    // same RDprint1.
    EXPECT_FALSE(l->RDprint1.Aberto());
  }
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM TALVO_PEC.FRETE_CTRC"
                   " ORDER BY 1"),
            antes);
  {
    // "&Imprime": printed, each with its freight invoice (no titles: the dialog is not due).
    print::Captura cap;
    for (int n : {3, 1, 2}) {
      ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
      if (!l->DBGrid1->CurrentRowSelected()) l->DBGrid1->SetCurrentRowSelected(true);
    }
    l->B_PrintClick(l->B_Print);
    ASSERT_EQ(cap.Trabalhos().size(), 1u);
  }
  // Each printed bill now points to a freight invoice of origin "T" whose total equals the bill's
  // own. The zero in the last column shows that no receivable title was made, which fits the title
  // dialog not having been scripted here.
  EXPECT_EQ(Linhas("SELECT F.NUMERO_CTRC, F.SITUACAO, N.VALOR_TOTAL, N.ORIGEM,"
                   " (SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"
                   " FROM TALVO_PEC.FRETE_CTRC F JOIN TALVO_MAT.NOTA_SAIDA N"
                   " ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA_FRETE ORDER BY 1"),
            "1|I|359.37|T|0\n2|I|455.78|T|0\n3|I|266.89|T|0\n");
  // Back to pending undoes the freight invoice exactly.
  l->cbImpressos->SetChecked(true);
  for (int n : {1, 2, 3}) {
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
    if (!l->DBGrid1->CurrentRowSelected()) l->DBGrid1->SetCurrentRowSelected(true);
  }
  messages->ExpectDlg("Deseja Voltar o Frete para a Situação Pendente ???", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  l->B_LiberaClick(l);
  // The return must do more than clear the link on the bill: the invoice rows created by the print
  // have to be gone too.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE ORIGEM = 'T'").AsInteger(), 0);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM TALVO_PEC.FRETE_CTRC"
                   " ORDER BY 1"),
            "1|P|0\n2|P|0\n3|P|0\n");
  // A configured layout: no export of the library takes it, nothing is generated.
  session_->Execute("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_CTRC = 'ex_imprime_ctrc'");
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  if (!l->DBGrid1->CurrentRowSelected()) l->DBGrid1->SetCurrentRowSelected(true);
  messages->ExpectDlg("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!",
                      ui::mtError, ui::mbOK, ui::mrOk);
  l->B_PrintClick(l->B_Print);
  // In this path the handler reports the failure in a message box and returns normally. The count
  // confirms that no bill was marked as printed.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE SITUACAO = 'I'").AsInteger(), 0);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Opens each freight screen and saves a picture of it; a returned empty path counts as a failure.
// Apart from the pictures it checks that the toolbar fits the window.
TEST_F(FretesCTRC, ReviewPictures) {
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
  F_GerarFrete->origem = Notas();
  F_GerarFrete->DoShowing();
  EXPECT_FALSE(ui::SaveReviewShot(F_GerarFrete, "TF_GerarFrete").empty());
  ui::Free(F_GerarFrete);
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
  F_GerarFrete->origem = Notas();
  F_GerarFrete->DoShowing();
  EXPECT_FALSE(ui::SaveReviewShot(F_GerarFrete, "TF_GerarFrete-automatico").empty());
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;
  // The parameter goes back to manual before Gera(), because Gera() types into the price and
  // nature fields of the manual group.
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0 WHERE CODIGO_EMPRESA = 1");
  Gera();
  auto* o = app->CreateForm<TF_Nota_Faturada_CTRC>();
  o->origem = Notas();
  o->DoShowing();
  EXPECT_FALSE(ui::SaveReviewShot(o, "TF_Nota_Faturada_CTRC").empty());
  ui::Free(o);
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  ASSERT_EQ(l->Q_Fretes.RecordCount(), 3);
  l->DBGrid1->Flush();
  EXPECT_FALSE(ui::SaveReviewShot(l, "TF_Fretes_CTRC").empty());
  // Every button of the bar lies inside the window, the exit last.
  for (QWidget* b : l->ToolBar1->Buttons())
    if (!b->isHidden()) { EXPECT_LE(b->geometry().right(), l->width()) << b->objectName().toStdString(); }
  EXPECT_EQ(l->ToolBar1->Buttons().back(), l->B_Sair->Widget());
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Fretes_CTRC_Detalhe").empty());
    d.PageControl1->SetActivePageIndex(1);
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Fretes_CTRC_Detalhe-adicionais").empty());
    d.PageControl1->SetActivePageIndex(2);
    d.grdNotas->Flush();
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Fretes_CTRC_Detalhe-notas").empty());
    return ui::mrCancel;
  });
  l->B_NovoClick(l->B_Altera);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

namespace {

// The bills' title facts: a payer that is a company (the sender, the company's own entity,
// pays: QUEMPAGA 0), an outside payer whose freight is received, titles configured.
struct Fatos {
  // The case tables fill these by position, so the order is part of the contract: who pays,
  // whether outside freight is received, whether titles are configured, and whether the cargo
  // nature includes a title to pay. {1, 1, 0, 1}, for instance, is an outside payer whose freight
  // is received.
  int quemPaga, terceiro, titulos, incluiPagar;
};

// Adds to the base fixture the switches that decide which titles a print needs, and shortcuts for
// opening, marking and closing the list.
class TitulosFrete : public FretesCTRC {
protected:
  // Writes the four facts to the four places the program reads them from. Gera() has to run first,
  // because the payer is set on bills that already exist; the list form is opened afterwards so
  // that it starts from the new parameters.
  void Prepara(const Fatos& f) {
    session_->ExecuteWith("UPDATE TALVO_PEC.FRETE_CTRC SET QUEMPAGA = :q", {{"q", f.quemPaga}});
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET GERAR_RECEBER_FRETE_TERCEIRO = :t WHERE CODIGO_EMPRESA = 1",
                          {{"t", f.terceiro}});
    session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET GERAR_TITULO_FRETE_CTRC = :t", {{"t", f.titulos}});
    session_->ExecuteWith("UPDATE TALVO_PEC.NATUREZA_CARGA SET INCLUI_TITULO_PAGAR = :i", {{"i", f.incluiPagar}});
  }
  // Creates the list and also publishes it in the global. The caller owns the form and hands it to
  // Fecha(), which frees it and clears the global.
  TF_Fretes_CTRC* Lista() {
    auto* l = app->CreateForm<TF_Fretes_CTRC>();
    F_Fretes_CTRC = l;
    l->DoShowing();
    return l;
  }
  // Adds the given bills to the marks already there and leaves the cursor on the last one. An
  // ASSERT in a helper leaves just the helper, so after a failed search the calling test goes on
  // with fewer marks.
  void Marca(TF_Fretes_CTRC* l, std::initializer_list<int> numeros) {
    for (int n : numeros) {
      ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
      if (!l->DBGrid1->CurrentRowSelected()) l->DBGrid1->SetCurrentRowSelected(true);
    }
  }
  void Fecha(TF_Fretes_CTRC* l) {
    ui::Free(l);
    F_Fretes_CTRC = nullptr;
  }
  // The titles the freight invoices brought: payable and receivable, with their codes and
  // whether their due date is today.
  std::string Titulos() {
    return Linhas("SELECT 'P', NUMERO_TITULO, CODIGO_EMPENHO, NVL(CODIGO_OBJETO_CUSTO, 0), OBSERVACAO,"
                  " CASE WHEN TRUNC(DATA_VENCIMENTO) = TRUNC(SYSDATE) THEN 'hoje' ELSE 'outro' END"
                  " FROM TALVO_FIN.TITULO_PAGAR WHERE TIPO_DOCUMENTO = 'CT' ORDER BY 2") +
           Linhas("SELECT 'R', NUMERO_TITULO, NVL(CODIGO_EMPENHO, 0), NVL(CODIGO_OBJETO_CUSTO, 0), ID_ESPECIE_COBRANCA,"
                  " CASE WHEN TRUNC(DATA_VENCIMENTO) = TRUNC(SYSDATE) THEN 'hoje' ELSE 'outro' END"
                  " FROM TALVO_FIN.TITULO_RECEBER WHERE ORIGEM = 'T' ORDER BY 2");
  }
};

}  // namespace

// Tries five combinations of facts and reads from the title dialog which groups are visible, the
// caption, the height and the default accounts. Each case cancels the dialog, so the bills stay
// pending and the next case starts from the same state.
TEST_F(TitulosFrete, TheDialogShowsTheGroupsTheBillsTitlesNeed) {
  Gera();
  const struct {
    Fatos fatos;
    bool pagar, receber, vencimentoPagar;
    const char* grupo;
    int altura;
    const char* foto;
  } casos[] = {
      // outside payer: only the title to receive
      {{1, 1, 0, 1}, false, true, true, "Título a Pagar", 239, "TF_Fretes_CTRC_Titulo-receber"},
      // related company without titles: the purchase invoice, without due date, or nothing of it
      {{0, 0, 0, 1}, true, false, false, "Nota de Entrada", 242, "TF_Fretes_CTRC_Titulo-nota-entrada"},
      {{0, 0, 0, 0}, false, false, false, "Nota de Entrada", 242, nullptr},
      // titles configured: both, the payable one with its due date
      {{0, 0, 1, 1}, true, true, true, "Título a Pagar", 399, "TF_Fretes_CTRC_Titulo"},
      {{1, 0, 1, 1}, true, true, true, "Título a Pagar", 399, nullptr}};
  for (const auto& k : casos) {
    Prepara(k.fatos);
    auto* l = Lista();
    Marca(l, {1});
    // Set inside the script, so that a print which skips the dialog altogether fails with the
    // facts in the message instead of passing silently.
    bool visto = false;
    dialogs->On("TF_Fretes_CTRC_Titulo", [&](ui::Form& form) {
      auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(form);
      visto = true;
      EXPECT_EQ(d.pnlPagar->Visible(), k.pagar);
      EXPECT_EQ(d.pnlReceber->Visible(), k.receber);
      EXPECT_EQ(d.edtVencimentoPagar->Visible(), k.vencimentoPagar);
      EXPECT_EQ(d.gbPagar->Caption(), k.grupo);
      EXPECT_EQ(d.ClientHeight(), k.altura);
      // The company's freight defaults; bill 1 goes inside the sender's region (DE).
      EXPECT_EQ(d.edtContaPagar->Text(), "4101");
      EXPECT_EQ(d.edtContaReceber->Text(), "3101");
      EXPECT_EQ(d.lbDescContaPagar->Caption(), "Fretes pagos");
      EXPECT_EQ(d.edtEspecie->Text(), "1");
      EXPECT_EQ(d.lbContaReceber->Caption(), "Empenho");
      if (k.foto) {
        EXPECT_FALSE(ui::SaveReviewShot(&d, k.foto).empty());
      }
      return ui::mrCancel;
    });
    print::Captura cap;
    messages->ExpectDlg("Processo Cancelado!\rO frete não será impresso.", ui::mtInformation, ui::mbOK, ui::mrOk);
    // Cancelling the title dialog stops the print through EAbort after the notice, before a job is
    // built, so the capture stays empty.
    EXPECT_THROW(l->B_PrintClick(l->B_Print), ui::EAbort);
    EXPECT_TRUE(visto) << k.fatos.quemPaga << k.fatos.terceiro << k.fatos.titulos << k.fatos.incluiPagar;
    EXPECT_TRUE(cap.Trabalhos().empty());
    Fecha(l);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE SITUACAO <> 'P'").AsInteger(), 0);
  EXPECT_EQ(Titulos(), "");
}

// Prints bill 1 under four sets of facts with the same dialog input and compares the titles
// stored. Both groups are filled in for each case, so what is missing from the tables was left out
// by the facts and not by the typing.
TEST_F(TitulosFrete, ThePrintPassesThePartsOfTheTitlesTheFactsAllow) {
  Gera();
  session_->Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (7, 'Frota', 1)");
  // The company's own entity as a client, to receive from when it pays.
  session_->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, ID_ENTIDADE)"
                    " SELECT 98500, 'J', E.CPF_CNPJ, E.NOME, E.ID_ENTIDADE FROM TALVO_VEN.ENTIDADE E"
                    " WHERE E.ID_ENTIDADE = (SELECT MIN(ID_ENTIDADE_REMETENTE) FROM TALVO_PEC.FRETE_CTRC)");
  const struct {
    Fatos fatos;
    const char* titulos;
  } casos[] = {
      // outside payer: the receivable part only, with the dialog's due date
      {{1, 1, 0, 1}, "R|CTRC1|3101|7|1|outro\n"},
      // related company, titles not configured: the payable part due today, no receivable part
      {{0, 0, 0, 1}, "P|CTRC1|4101|7|PAGAR|hoje\n"},
      // titles configured, neither related nor outside payer: the payable part with its due date
      {{1, 0, 1, 1}, "P|CTRC1|4101|7|PAGAR|outro\n"},
      // related company with titles: both
      {{0, 0, 1, 1}, "P|CTRC1|4101|7|PAGAR|outro\nR|CTRC1|3101|7|1|outro\n"}};
  for (const auto& k : casos) {
    Prepara(k.fatos);
    auto* l = Lista();
    Marca(l, {1});
    dialogs->On("TF_Fretes_CTRC_Titulo", [](ui::Form& form) {
      auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(form);
      d.edtObjetoPagar->SetText("7");
      d.edtObjetoPagarExit(d.edtObjetoPagar);
      EXPECT_EQ(d.lbDescObjetoPagar->Caption(), "Frota");
      d.edtObjetoReceber->SetText("7");
      d.mmObservacaoPagar->SetText("PAGAR");
      d.mmObservacaoReceber->SetText("RECEBER");
      // Floor drops the time of day, leaving a whole date 30 days after the server's today. It
      // therefore differs from "hoje" in the title query.
      const db::TDateTime depois = std::floor(DataHoraServidor()) + 30;
      d.edtVencimentoPagar->SetDate(depois);
      d.edtVencimentoReceber->SetDate(depois);
      d.B_OK->Click();
      return ui::mrOk;
    });
    {
      print::Captura cap;
      l->B_PrintClick(l->B_Print);
      EXPECT_EQ(cap.Trabalhos().size(), 1u);
    }
    EXPECT_EQ(Titulos(), k.titulos) << k.fatos.quemPaga << k.fatos.terceiro << k.fatos.titulos;
    // Back to pending takes the titles away again.
    l->cbImpressos->SetChecked(true);
    Marca(l, {1});
    messages->ExpectDlg("Deseja Voltar o Frete para a Situação Pendente ???", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo, ui::mrYes);
    l->B_LiberaClick(l);
    EXPECT_EQ(Titulos(), "");
    Fecha(l);
  }
}

// Leaves out or spoils one piece of the title data at a time and checks that the print stops with
// the matching message. Two bills are marked, so a check made too late would show as a change on
// the first of them.
TEST_F(TitulosFrete, MissingTitleDataStopsBeforeAnythingIsGenerated) {
  Gera();
  Prepara({0, 0, 1, 1});
  const std::string antes = Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM"
                                   " TALVO_PEC.FRETE_CTRC ORDER BY 1");
  const struct {
    const char *objeto, *especie, *conta, *mensagem;
  } casos[] = {
      {"", "1", "4101", "Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\rO frete não será impresso."},
      {"7", "", "4101", "Dados para o Titulo a Receber não informados!\rO frete não será impresso."},
      {"7", "1", "41X", "\"41X\" não é um número válido para o campo \"Conta Contábil do Título a Pagar\"."}};
  for (const auto& k : casos) {
    auto* l = Lista();
    Marca(l, {1, 2});
    dialogs->On("TF_Fretes_CTRC_Titulo", [&k](ui::Form& form) {
      auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(form);
      d.edtObjetoPagar->SetText(k.objeto);
      d.edtEspecie->SetText(k.especie);
      d.edtContaPagar->SetText(k.conta);
      d.B_OK->Click();
      return ui::mrOk;
    });
    print::Captura cap;
    // The box type differs between the two kinds of error: a badly formed number is a warning,
    // missing data is an error. The third character picks the case: "41X" has an X there, while
    // "4101" has a 0.
    messages->ExpectDlg(k.mensagem, k.conta[2] == 'X' ? ui::mtWarning : ui::mtError, ui::mbOK, ui::mrOk);
    EXPECT_THROW(l->B_PrintClick(l->B_Print), ui::EAbort);
    Fecha(l);
    // Compared after each case with the snapshot taken before the loop, so a change left by one
    // case cannot be hidden by the next.
    EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM TALVO_PEC.FRETE_CTRC"
                     " ORDER BY 1"),
              antes)
        << k.mensagem;
  }
}

// Has two halves with the dialog opened once in each. In the first the cargo nature fixes the
// receivable cost object; in the second the unified chart of accounts is on and the account
// decides. Both end by cancelling, so no bill is printed.
TEST_F(TitulosFrete, TheDialogsFieldsFollowTheNatureTheAccountsAndTheDueDates) {
  Gera();
  Prepara({0, 0, 1, 1});
  session_->Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (7, 'Frota', 1)");
  session_->Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (8, 'Vendas', 1)");
  // The cargo nature fixes the cost object to receive.
  session_->Execute("UPDATE TALVO_PEC.NATUREZA_CARGA SET OBJETO_CUSTO_RECEBER = 8");
  // Bill 2 goes to São Paulo, of another region: the account of freight outside it (FE).
  session_->Execute("UPDATE TALVO_MAT.ESTADO SET CODIGO_REGIAO_UF = 3 WHERE UF = 'SP'");
  auto* l = Lista();
  Marca(l, {2});
  dialogs->On("TF_Fretes_CTRC_Titulo", [this](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(form);
    // For this destination the default is 3201, where a bill inside the sender's region gets 3101.
    // The change of region for SP above is what makes the difference.
    EXPECT_EQ(d.edtContaReceber->Text(), "3201");
    EXPECT_EQ(d.edtObjetoReceber->Text(), "8");
    EXPECT_EQ(d.lbDescObjetoReceber->Caption(), "Vendas");
    // A cost object fixed by the nature disables the field and its lookup button. The payable side
    // has no such setting and stays open.
    EXPECT_FALSE(d.edtObjetoReceber->Enabled());
    EXPECT_FALSE(d.b_objetoReceber->Enabled());
    EXPECT_TRUE(d.edtObjetoPagar->Enabled());
    // verifica_conta_contabil leaves a fixed cost object alone.
    d.verifica_conta_contabil("R", 3201);
    EXPECT_EQ(d.edtObjetoReceber->Text(), "8");
    // A code that finds nothing clears the field; an account not for finance is warned about.
    d.edtObjetoPagar->SetText("99");
    // Code 99 is not among the cost objects inserted above, so leaving the field empties it
    // instead of keeping a code without a description.
    d.edtObjetoPagarExit(d.edtObjetoPagar);
    EXPECT_EQ(d.edtObjetoPagar->Text(), "");
    // The flag is changed while the dialog is open, and the exit handler must see it, so the
    // account is looked up again when the field is left. The account field still holds its default
    // of 4101.
    session_->Execute("UPDATE TALVO_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 0 WHERE CODIGO_EMPENHO = 4101");
    messages->ExpectDlg("Empenho não ativado para Financeiro!!", ui::mtWarning, ui::mbOK, ui::mrOk);
    d.edtContaPagarExit(d.edtContaPagar);
    // Due dates: today is valid, yesterday is flagged (and kept).
    const db::TDateTime hoje = std::floor(DataHoraServidor());
    d.edtVencimentoPagar->SetDate(hoje);
    d.edtVencimentoExit(d.edtVencimentoPagar);
    d.edtVencimentoPagar->SetDate(hoje - 1);
    messages->ExpectDlg("Data Inválida para o Vencimento", ui::mtWarning, ui::mbOK, ui::mrOk);
    d.edtVencimentoExit(d.edtVencimentoPagar);
    EXPECT_DOUBLE_EQ(d.edtVencimentoPagar->Date(), hoje - 1);
    messages->ExpectDlg("Processo Cancelado!\rO frete não será impresso.", ui::mtInformation, ui::mbOK, ui::mrOk);
    return ui::mrCancel;
  });
  EXPECT_THROW(l->B_PrintClick(l->B_Print), ui::EAbort);
  Fecha(l);

  // The unified chart: the account decides the cost object, and without an account the lookup says so.
  session_->Execute("UPDATE TALVO.CONFIG_TALVO SET PLANO_CONTAS_UNIFICADO = 1");
  session_->Execute("UPDATE TALVO_PEC.NATUREZA_CARGA SET OBJETO_CUSTO_RECEBER = NULL");
  session_->Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO)"
                    " VALUES (98501, '4101', 1, 1)");
  session_->Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO)"
                    " VALUES (98502, '3201', 1, 0)");
  session_->Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO)"
                    " VALUES (98501, 7)");
  session_->Execute("UPDATE TALVO_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = 1 WHERE CODIGO_EMPENHO = 4101");
  l = Lista();
  Marca(l, {2});
  dialogs->On("TF_Fretes_CTRC_Titulo", [this](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(form);
    EXPECT_EQ(d.lbContaReceber->Caption(), "Conta Contábil");
    // One cost object linked to the payable account: taken and locked.
    EXPECT_EQ(d.edtObjetoPagar->Text(), "7");
    // Here the field is read only, whereas the object fixed by the nature disabled it. The two
    // kinds of lock come from different rules and are checked separately.
    EXPECT_TRUE(d.edtObjetoPagar->ReadOnly());
    EXPECT_FALSE(d.b_objetoPagar->Enabled());
    // No cost centres on the receivable account: cleared and locked.
    EXPECT_EQ(d.edtObjetoReceber->Text(), "");
    // An account without cost centres takes no cost object, so the field is emptied and locked
    // instead of waiting for input.
    EXPECT_TRUE(d.edtObjetoReceber->ReadOnly());
    d.edtContaPagar->SetText("");
    messages->ExpectDlg("Informe a Conta Contábil do Título a Pagar!", ui::mtWarning, ui::mbOK, ui::mrOk);
    // The lookup lists the objects of an account, so with the account field empty it stops at the
    // notice and opens no search.
    d.b_objetoPagarClick(d.b_objetoPagar);
    messages->ExpectDlg("Processo Cancelado!\rO frete não será impresso.", ui::mtInformation, ui::mbOK, ui::mrOk);
    return ui::mrCancel;
  });
  EXPECT_THROW(l->B_PrintClick(l->B_Print), ui::EAbort);
  Fecha(l);
}

namespace {

// Extends the title fixture with ready-made manifests, so that reports and lists can be tested
// without going through the manifest dialog.
class Manifestos : public TitulosFrete {
protected:
  // The load list's bills generated and printed.
  void Impressos() {
    Gera();
    session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO = 'I', PLACA = 'QAZ2E45'");
  }
  double IdFrete(int numero) {
    return session_
        ->QueryValue("SELECT ID_FRETE_CTRC FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = :n", {{"n", numero}})
        .AsFloat();
  }
  // A manifest of a bill with items for the invoices given (keys).
  void Manifesto(int id, int numero, double frete, const char* situacao, std::initializer_list<int> notas) {
    session_->ExecuteWith("INSERT INTO TALVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, DATA_EMISSAO,"
                          " SITUACAO, OBSERVACAO, ID_FRETE_CTRC, CODIGO_EMPRESA) VALUES (:i, :n, SYSDATE, :s,"
                          " 'CONFERIR NA DOCA 3', :f, 1)",
                          {{"i", id}, {"n", numero}, {"s", situacao}, {"f", frete}});
    for (int n : notas)
      session_->ExecuteWith("INSERT INTO TALVO_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA,"
                            " VALOR_NOTA, ID_MANIFESTO_CARGA) SELECT TALVO_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL,"
                            " SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL, :m FROM TALVO_MAT.NOTA_SAIDA"
                            " WHERE SEQUENCIAL_NOTA_SAIDA = :n",
                            {{"m", id}, {"n", n}});
  }
};

}  // namespace

// Places the page limit between two runs: 34 rows need a second page, 33 must end on the first
// with the footer. The report functions are called directly with a query and a printer object,
// without a form.
TEST_F(Manifestos, TheConferenceReportHolds33RowsAPage) {
  Impressos();
  // 31 more invoices of the load list's client in Dourados: 34 rows.
  for (int i = 0; i < 31; ++i)
    session_->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE,"
                          " CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) VALUES (:s, 1, :n, '1', 9751, 'I', :v)",
                          {{"s", 98600 + i}, {"n", 5001 + i}, {"v", 1000 + i * 10.5}});
  std::vector<int> chaves = {8851, 8852, 8853};
  for (int i = 0; i < 31; ++i) chaves.push_back(98600 + i);
  // The manifest is created without items because the keys are built at run time and an
  // initializer_list cannot be made from a vector. The loop below inserts the 3 + 31 = 34 items.
  Manifesto(98501, 12, IdFrete(1), "G", {});
  for (int n : chaves)
    session_->ExecuteWith("INSERT INTO TALVO_PEC.ITEM_MANIFESTO_CARGA (ID_ITEM_MANIFESTO_CARGA, SEQUENCIAL_NOTA_SAIDA,"
                          " VALOR_NOTA, ID_MANIFESTO_CARGA) VALUES (TALVO_PEC.SQ_ITEM_MANIFESTO_CARGA.NEXTVAL, :n, 0, 98501)",
                          {{"n", n}});
  db::Query linhas;
  AbreConferenciaManifesto(linhas, db::Value(IdFrete(1)));
  ASSERT_EQ(linhas.RecordCount(), 34);
  print::ImpressoraMatricial rd;
  ConfiguraConferenciaManifesto(rd);
  // The capture has to be in place before the job is opened and closed, since that is when the
  // report is delivered.
  print::Captura cap;
  rd.Abrir();
  const std::vector<db::Value> impressos =
      ImprimeConferenciaManifesto(rd, linhas, "CAMPO GRANDE", db::EncodeDate(2026, 3, 2), false);
  rd.Fechar();
  ASSERT_EQ(cap.Trabalhos().size(), 1u);
  EXPECT_EQ(cap.Trabalhos()[0].paginas.size(), 2u);
  EXPECT_TRUE(print::CoincideComGolden(print::TextoGolden(cap.Trabalhos()[0]),
                                       "freight/tests/ctrc/fixtures/manifesto-conferencia.txt"));
  // The report returns the manifests it printed. 34 rows belong to a single manifest, so one value
  // comes back, not one for each row or page.
  ASSERT_EQ(impressos.size(), 1u);
  // 33 rows fill one page with its footer: no page of a footer alone follows.
  session_->Execute("DELETE FROM TALVO_PEC.ITEM_MANIFESTO_CARGA WHERE SEQUENCIAL_NOTA_SAIDA = 98630");
  AbreConferenciaManifesto(linhas, db::Value(IdFrete(1)));
  ASSERT_EQ(linhas.RecordCount(), 33);
  // The first capture is still in scope, so the second run gets its own, and the page count is
  // read from that one.
  print::Captura cap33;
  rd.Abrir();
  ImprimeConferenciaManifesto(rd, linhas, "CAMPO GRANDE", db::EncodeDate(2026, 3, 2), false);
  rd.Fechar();
  ASSERT_EQ(cap33.Trabalhos().size(), 1u);
  EXPECT_EQ(cap33.Trabalhos()[0].paginas.size(), 1u);
}

// Four manifests cover the combinations that matter: two with items and two empty, spread over two
// bills. The state column shows which of them the report marked as printed.
TEST_F(Manifestos, TheBillsReportMarksOnlyTheManifestsItPrinted) {
  Impressos();
  // Bill 1 has a cancelled and a new manifest; an empty one of bill 2 prints nothing.
  Manifesto(98501, 1, IdFrete(1), "C", {8851});
  Manifesto(98502, 2, IdFrete(1), "G", {8852, 8853});
  Manifesto(98503, 3, IdFrete(1), "G", {});
  Manifesto(98504, 4, IdFrete(2), "G", {});
  auto* l = Lista();
  l->cbImpressos->SetChecked(true);
  ASSERT_TRUE(l->B_ImprimeManifesto->Visible());
  messages->ExpectDlg("É necessário selecionar o frete !", ui::mtInformation, ui::mbOK, ui::mrOk);
  EXPECT_THROW(l->B_ImprimeManifestoClick(l), ui::EAbort);
  Marca(l, {2});
  // Bill 2 has one manifest and it is empty. The click returns without an exception, and the
  // states below are unchanged: a manifest that prints no rows is not marked.
  l->B_ImprimeManifestoClick(l);
  EXPECT_EQ(Linhas("SELECT ID_MANIFESTO_CARGA, SITUACAO FROM TALVO_PEC.MANIFESTO_CARGA ORDER BY 1"),
            "98501|C\n98502|G\n98503|G\n98504|G\n");
  // Clears the mark on bill 2, so the next report is for bill 1 alone.
  l->DBGrid1->SetCurrentRowSelected(false);
  Marca(l, {1});
  {
    print::Captura cap;
    l->B_ImprimeManifestoClick(l);
    ASSERT_EQ(cap.Trabalhos().size(), 1u);
    const std::string texto = print::TextoGolden(cap.Trabalhos()[0]);
    for (const char* nota : {"4351", "4352", "4353"}) EXPECT_NE(texto.find(nota), std::string::npos) << nota;
  }
  EXPECT_EQ(Linhas("SELECT ID_MANIFESTO_CARGA, SITUACAO FROM TALVO_PEC.MANIFESTO_CARGA ORDER BY 1"),
            "98501|I\n98502|I\n98503|G\n98504|G\n");
  Fecha(l);
}

// Builds one manifest in the dialog from three bills, loading the invoices of each in turn. The
// invoice of company 2 with the same number shows that the number alone does not identify an
// invoice.
TEST_F(Manifestos, ANewManifestGathersTheBillsInvoicesOfItsCompanyOnce) {
  Impressos();
  // Invoice 4351 also exists in company 2: it is not bill 1's.
  session_->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE,"
                    " CODIGO_CLIENTE, SITUACAO, VALOR_TOTAL) VALUES (98700, 2, 4351, '1', 9751, 'I', 10)");
  auto* l = Lista();
  l->cbImpressos->SetChecked(true);
  messages->ExpectDlg("É necessário selecionar o(s) fretes !", ui::mtInformation, ui::mbOK, ui::mrOk);
  EXPECT_THROW(l->B_ManifestoClick(l), ui::EAbort);
  Marca(l, {1});
  dialogs->On("TF_ManifestoCargaDetalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_ManifestoCargaDetalhe&>(form);
    db::Query& m = *d.MainTable;
    // The first manifest of an empty table is number 1, today, with the bill.
    EXPECT_EQ(m.FieldByName("NUMERO_MANIFESTO").AsInteger(), 1);
    EXPECT_EQ(m.FieldByName("NUMERO_CTRC").AsInteger(), 1);
    EXPECT_EQ(d.notas, "4351");
    m.FieldByName("OBSERVACAO").SetAsString("doca 3");
    d.b_notasClick(d.b_notas);
    // The second load finds the invoice already among the items. The count of 1 guards against a
    // duplicate line.
    d.b_notasClick(d.b_notas);  // loading again adds nothing twice
    EXPECT_EQ(d.Q_Itens.RecordCount(), 1);
    // Bills 2 and 3 join the same manifest.
    for (int n : {2, 3}) {
      m.FieldByName("NUMERO_CTRC").SetAsInteger(n);
      // Changing the bill number takes effect on leaving the field. The load after it adds that
      // bill's invoice to the items already gathered, so the count grows from 1 to 3.
      d.FreteExit();
      d.b_notasClick(d.b_notas);
    }
    EXPECT_EQ(d.Q_Itens.RecordCount(), 3);
    // A number without a bill finds no invoice.
    m.FieldByName("NUMERO_CTRC").SetAsInteger(999);
    messages->ExpectDlg("Nenhuma Nota Fiscal Encontrada para o Frete Informado!", ui::mtInformation, ui::mbOK,
                        ui::mrOk);
    d.b_notasClick(d.b_notas);
    // The script calls no save and closes with mrCancel, yet the query below expects the manifest
    // and its items in the tables. They were therefore stored while the invoices were being
    // loaded, not when the dialog closed.
    return ui::mrCancel;
  });
  l->B_ManifestoClick(l);
  Fecha(l);
  // The three rows are ordered by invoice number and share one manifest. The observation typed as
  // "doca 3" comes back in capitals, and the invoices are those of company 1, with none of value
  // 10.
  EXPECT_EQ(Linhas("SELECT M.NUMERO_MANIFESTO, M.SITUACAO, M.OBSERVACAO, M.CODIGO_EMPRESA, M.USUARIO_EMISSAO,"
                   " N.NOTA_SAIDA, N.CODIGO_EMPRESA, I.VALOR_NOTA FROM TALVO_PEC.MANIFESTO_CARGA M"
                   " JOIN TALVO_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA"
                   " JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA ORDER BY 6"),
            "1|G|DOCA 3|1|DEMO|4351|1|89790\n1|G|DOCA 3|1|DEMO|4352|1|121680\n1|G|DOCA 3|1|DEMO|4353|1|63336\n");
}

// Takes one manifest through its states on the manifest list: generated, printed, cancelled,
// generated again and deleted. Each step starts from the state left by the one before.
TEST_F(Manifestos, TheListCancelsReleasesPrintsAndDeletes) {
  Impressos();
  Manifesto(98501, 7, IdFrete(1), "G", {8851, 8852});
  auto* m = app->CreateForm<TF_ManifestoCarga>();
  m->DoShowing();
  ASSERT_EQ(m->Q_Manifesto.RecordCount(), 1);
  EXPECT_TRUE(m->B_Altera->Enabled());
  // The manifest is still in state "G", so there is nothing to return it to; the button becomes
  // enabled once it has been printed.
  EXPECT_FALSE(m->B_Liberar->Enabled());
  m->DBGrid1->Flush();
  EXPECT_FALSE(ui::SaveReviewShot(m, "TF_ManifestoCarga").empty());
  dialogs->On("TF_ManifestoCargaDetalhe", [](ui::Form& form) {
    static_cast<TF_ManifestoCargaDetalhe&>(form).grdItens->Flush();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_ManifestoCargaDetalhe").empty());
    EXPECT_EQ(static_cast<TF_ManifestoCargaDetalhe&>(form).Q_Itens.RecordCount(), 2);
    return ui::mrCancel;
  });
  m->B_NovoClick(m->B_Altera);
  {
    print::Captura cap;
    m->B_Print->Click();
    ASSERT_EQ(cap.Trabalhos().size(), 1u);
  }
  // Printing moved the manifest out of the generated state. The boxes for printed and cancelled
  // ones are ticked so that it remains listed for the steps that follow.
  m->cbImpressos->SetChecked(true);
  m->cbCancelados->SetChecked(true);
  m->Atualizar();
  EXPECT_EQ(Linhas("SELECT SITUACAO FROM TALVO_PEC.MANIFESTO_CARGA"), "I\n");
  EXPECT_TRUE(m->B_Liberar->Enabled());
  messages->ExpectDlg("Deseja Realmente Cancelar o MANIFESTO ??", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  m->B_CancelarClick(m);
  EXPECT_EQ(Linhas("SELECT SITUACAO, USUARIO_CANCELAMENTO FROM TALVO_PEC.MANIFESTO_CARGA"), "C|DEMO\n");
  messages->ExpectDlg("Deseja Voltar o MANIFESTO para a Situação Gerada ??", ui::mtConfirmation, ui::mbYes | ui::mbNo,
                      ui::mrYes);
  m->B_LiberarClick(m);
  // The return leads from cancelled straight to generated; the earlier printed state is not
  // restored.
  EXPECT_EQ(Linhas("SELECT SITUACAO FROM TALVO_PEC.MANIFESTO_CARGA"), "G\n");
  // Deleting a manifest takes its items.
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  m->B_NovoClick(m->B_Exclui);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.MANIFESTO_CARGA").AsInteger(), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.ITEM_MANIFESTO_CARGA").AsInteger(), 0);
  ui::Free(m);
}

// Opens the carried-invoice dialog from inside the bill dialog, four times on different set-ups.
// The inner script is registered within the outer one and replaced before each opening.
TEST_F(FretesCTRC, TheCarriedInvoicesAreOfOneKindAndAnOwnInvoiceShowsItsOwnKey) {
  Gera();
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CTE = 0 WHERE CODIGO_EMPRESA = 1");
  // Invoice 4351's fiscal note, and a note of the same number of company 2 stored before it.
  session_->Execute("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO,"
                    " CHAVE_ACESSO) VALUES (98801, 2, 4351, 'A', 'CHAVE-DA-EMPRESA-2')");
  // The two notes share number 4351. The one of company 2 has the lower key, so a search by number
  // that ignored the company could find it first. The link set on the invoice below leads to the
  // right one.
  session_->Execute("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA,"
                    " NUMERO_DOCUMENTO, SITUACAO, CHAVE_ACESSO) VALUES (98802, 1, 8851, 4351, 'A', 'CHAVE-DA-4351')");
  session_->Execute("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 98802 WHERE SEQUENCIAL_NOTA_SAIDA = 8851");
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 1);
    // An own NF-e: the key of the chosen invoice's own note, also for the number typed.
    dialogs->On("TF_Frete_CTRC_Nota", [](ui::Form& f) {
      auto& n = static_cast<TF_Frete_CTRC_Nota&>(f);
      db::Query& q = *n.MainTable;
      // Model 55 is the electronic invoice, and a new row starts as that model and as the
      // company's own. The two panels shown match these defaults.
      EXPECT_EQ(q.FieldByName("MODELO_NF").AsString(), "55");
      EXPECT_EQ(q.FieldByName("NOTA_FISCAL_PROPRIA").AsInteger(), 1);
      EXPECT_TRUE(n.pnlNFe->Visible());
      EXPECT_TRUE(n.pnlPropria->Visible());
      q.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsInteger(8851);
      q.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(4351);
      n.edtNotaSaidaExit(n.edtNotaSaida);
      EXPECT_EQ(n.edtChaveMostrada->Text(), "CHAVE-DA-4351");
      EXPECT_FALSE(ui::SaveReviewShot(&n, "TF_Frete_CTRC_Nota").empty());
      // With the invoice key cleared, just the number is left to search by, and the key of company
      // 1's note must still be the one shown. The invoice key is then set again before saving.
      q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Clear();
      n.edtNotaSaidaExit(n.edtNotaSaida);
      EXPECT_EQ(n.edtChaveMostrada->Text(), "CHAVE-DA-4351");
      q.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsInteger(8851);
      n.Grava();
      return ui::mrOk;
    });
    d.b_incluiNotaClick(d.b_incluiNota);
    EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 2);
    // A model 1A invoice on a bill of NF-e is refused; switching the kind cleared what was typed.
    dialogs->On("TF_Frete_CTRC_Nota", [this](ui::Form& f) {
      auto& n = static_cast<TF_Frete_CTRC_Nota&>(f);
      db::Query& q = *n.MainTable;
      q.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(777);
      q.FieldByName("SERIE").SetAsString("2");
      n.rgModelo->SetItemIndex(1);
      EXPECT_TRUE(n.pnl1A->Visible());
      // The values typed for the electronic model are discarded when the kind changes, so 777 and
      // series "2" do not carry over into a model 1A row.
      EXPECT_TRUE(q.FieldByName("NUMERO_DOCUMENTO").IsNull());
      EXPECT_TRUE(q.FieldByName("SERIE").IsNull());
      q.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(778);
      messages->ExpectDlg("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras "
                          "com a espécie NFe!\rSomente é possível inserir notas com a mesma espécie.",
                          ui::mtError, ui::mbOK, ui::mrOk);
      // The kind is checked against the rows already on the bill at saving time. The row stays
      // unsaved and modified, which is why closing the dialog then asks about the changes, with
      // that box queued after this one.
      EXPECT_THROW(n.Grava(), ui::EAbort);
      messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                          ui::mbYes | ui::mbNo | ui::mbCancel, ui::mrNo);
      return ui::mrCancel;
    });
    d.b_incluiNotaClick(d.b_incluiNota);
    EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 2);
    // A number that is no number is said so.
    EXPECT_TRUE(d.Q_FreteCTRCNota.Locate("NUMERO_DOCUMENTO", db::Value(4351)));
    dialogs->On("TF_Frete_CTRC_Nota", [this](ui::Form& f) {
      auto& n = static_cast<TF_Frete_CTRC_Nota&>(f);
      EXPECT_EQ(n.edtChaveMostrada->Text(), "CHAVE-DA-4351");
      n.edtNotaSaida->SetText("43A");
      messages->ExpectDlg("\"43A\" não é um número válido para o campo \"Nota Saída\".", ui::mtWarning, ui::mbOK,
                          ui::mrOk);
      // Text that is not a number stops the field's exit through EAbort after the warning, before
      // a search is made with it.
      EXPECT_THROW(n.edtNotaSaidaExit(n.edtNotaSaida), ui::EAbort);
      return ui::mrCancel;
    });
    d.b_alteraNotaClick(d.b_alteraNota);
    // Deleting the row added.
    EXPECT_TRUE(d.Q_FreteCTRCNota.Locate("NUMERO_DOCUMENTO", db::Value(4351)));
    messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
    d.b_excluiNotaClick(d.b_excluiNota);
    EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 1);
    return ui::mrCancel;
  });
  l->B_NovoClick(l->B_Altera);
  // After one row was added, one refused and the added one deleted, bill 2 is back to the invoice
  // it was generated with.
  EXPECT_EQ(Linhas("SELECT NUMERO_DOCUMENTO, MODELO_NF FROM TALVO_PEC.FRETE_CTRC_NOTA N JOIN TALVO_PEC.FRETE_CTRC F"
                   " ON F.ID_FRETE_CTRC = N.ID_FRETE_CTRC WHERE F.NUMERO_CTRC = 2"),
            "4352|55\n");
  // A bill without invoices takes one of model 1A, never an own invoice even when the box was ticked.
  session_->Execute("DELETE FROM TALVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC IN"
                    " (SELECT ID_FRETE_CTRC FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 3)");
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(3)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    dialogs->On("TF_Frete_CTRC_Nota", [](ui::Form& f) {
      auto& n = static_cast<TF_Frete_CTRC_Nota&>(f);
      db::Query& q = *n.MainTable;
      n.rgModelo->SetItemIndex(1);
      // Switching the model leaves the own-invoice mark at 1 in the row. Saving has to clear it,
      // and the stored 0 below shows that it does.
      EXPECT_EQ(q.FieldByName("NOTA_FISCAL_PROPRIA").AsInteger(), 1);
      q.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(990);
      q.FieldByName("SERIE").SetAsString("1");
      q.FieldByName("VALOR_TOTAL_NF").SetAsFloat(1500.5);
      n.Grava();
      return ui::mrOk;
    });
    d.b_incluiNotaClick(d.b_incluiNota);
    EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 1);
    return ui::mrCancel;
  });
  l->B_NovoClick(l->B_Altera);
  EXPECT_EQ(Linhas("SELECT N.NUMERO_DOCUMENTO, N.MODELO_NF, N.NOTA_FISCAL_PROPRIA, N.VALOR_TOTAL_NF"
                   " FROM TALVO_PEC.FRETE_CTRC_NOTA N JOIN TALVO_PEC.FRETE_CTRC F"
                   " ON F.ID_FRETE_CTRC = N.ID_FRETE_CTRC WHERE F.NUMERO_CTRC = 3"),
            "990|1A|0|1500.5\n");
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

namespace {

// The bill's values of the fields named, joined by "|".
std::string Campos(db::Query& q, std::initializer_list<const char*> campos) {
  std::string r;
  // Tracks the first field explicitly, because testing whether the result is still empty would
  // lose a separator when the first value is empty. An empty address followed by a town must read
  // "|Montevideo".
  bool primeiro = true;
  for (const char* c : campos) {
    r += (primeiro ? "" : "|") + q.FieldByName(c).AsString();
    primeiro = false;
  }
  return r;
}

// Gives the dataset behind a lookup's grid so that a script can search it. The reference belongs
// to the lookup form and is used while that form is open.
db::DataSet& Grade(ui::DBGrid* grade) { return *grade->DataSource()->GetDataSet(); }

}  // namespace

// Follows the sender, recipient and consignee fields of one bill through a series of choices. The
// address typed on the bill has to survive the opening and be replaced when another entity or farm
// is chosen.
TEST_F(FretesCTRC, TheRecordDialogsPartiesKeepTheBillsAddressUntilAnotherIsChosen) {
  Gera();
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET ENDERECO_DESTINATARIO = 'RUA DIGITADA 7' WHERE NUMERO_CTRC = 1");
  // Two entities of the type the user may choose, a third of another type; a farm of the first.
  session_->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, ENDERECO,"
                    " NUMERO, CIDADE, UF) VALUES (99001, 'Frigorífico Cliente', 'J', '11222333000181', '283000111',"
                    " 'Av. Brasil', '55', 'Dourados', 'MS'), (99002, 'Importadora del Sur', 'E', NULL, NULL,"
                    " 'Rambla Sur', NULL, 'Montevideo', 'EX'), (99003, 'Outro Tipo', 'J', NULL, NULL, NULL, NULL, NULL,"
                    " NULL)");
  session_->Execute("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE,"
                    " ID_TIPO_ENTIDADE) VALUES (99001, 99001, 9901), (99002, 99002, 9901), (99003, 99003, 9902)");
  // Links the database user to one entity type, 9901. Entities 99001 and 99002 are of that type
  // and 99003 is not, so the lookup can be checked for both inclusion and exclusion.
  session_->Execute("INSERT INTO TALVO_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) SELECT 99001, USER FROM DUAL");
  session_->Execute("INSERT INTO TALVO_VEN.ITEM_SETUP_ENTIDADE (ID_ITEM_SETUP_ENTIDADE, ID_SETUP_ENTIDADE,"
                    " ID_TIPO_ENTIDADE) VALUES (99001, 99001, 9901)");
  session_->Execute("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP,"
                    " INSCRICAO_PRODUTOR) SELECT 99101, 99001, 'FAZENDA SANTA RITA', MIN(CEP), '2830099'"
                    " FROM TALVO_FIN.CEP WHERE CODIGO_CIDADE = 4");
  // The town and state come from the demo table instead of being written here. Linhas() ends the
  // row with a line break, which the comparison further down cuts off.
  const std::string paulista = Linhas("SELECT DESCRICAO || '|' || UF FROM TALVO_FIN.CIDADE WHERE ID_CIDADE = 4");
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [this, l, paulista](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    db::Query& q = l->Q_Fretes;
    // Opening keeps the address kept on the bill; a recipient at home has it read only.
    EXPECT_EQ(q.FieldByName("ENDERECO_DESTINATARIO").AsString(), "RUA DIGITADA 7");
    EXPECT_TRUE(d.Edits["ENDERECO_DESTINATARIO"]->ReadOnly());
    EXPECT_EQ(d.edtEnderecoRemetente->Text(), "Rua 14 de Julho 1500");
    EXPECT_EQ(d.edtUFRemetente->Text(), "MS");
    EXPECT_FALSE(d.Edits["ID_PROPRIEDADE_DESTINATARIO"]->Visible());
    // The lookup offers the entities of the user's types; the one chosen brings its address.
    dialogs->On("TF_PesquisaGlobal2", [](ui::Form& f) {
      db::DataSet& ds = Grade(static_cast<TF_PesquisaGlobal2&>(f).DBGrid1);
      EXPECT_FALSE(ds.Locate("Entidade", db::Value(99003)));
      EXPECT_TRUE(ds.Locate("Entidade", db::Value(99002)));
      // This search comes last on purpose of its effect: it leaves the cursor on 99001, and mrOk
      // takes the row under the cursor. Moving it up would choose another entity.
      EXPECT_TRUE(ds.Locate("Entidade", db::Value(99001)));
      return ui::mrOk;
    });
    d.Botoes["ID_ENTIDADE_DESTINATARIO"]->Click();
    EXPECT_EQ(Campos(q, {"ID_ENTIDADE_DESTINATARIO", "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO"}),
              "99001|Av. Brasil 55|Dourados|MS");
    EXPECT_EQ(d.edtCNPJDestinatario->Text() + "|" + d.edtIEDestinatario->Text(), "11222333000181|283000111");
    // An entity abroad without a house number: no address, and the delivery edits are typed.
    q.FieldByName("ID_ENTIDADE_DESTINATARIO").SetAsInteger(99002);
    d.DestinatarioExit();
    // The street of entity 99002 is stored, but without a house number the address is left empty
    // and the town alone is taken. For this foreign entity the fields are open for typing, while
    // the one chosen before had them read only.
    EXPECT_EQ(Campos(q, {"ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO"}), "|Montevideo");
    EXPECT_FALSE(d.Edits["ENDERECO_DESTINATARIO"]->ReadOnly());
    // The recipient's farm replaces the delivery address with its name, town and state.
    q.FieldByName("ID_ENTIDADE_DESTINATARIO").SetAsInteger(99001);
    d.DestinatarioExit();
    d.cbRuralDestinatario->SetChecked(true);
    EXPECT_TRUE(d.Edits["ID_PROPRIEDADE_DESTINATARIO"]->Visible());
    dialogs->On("TF_PesquisaGlobal5", [](ui::Form& f) {
      db::DataSet& ds = Grade(static_cast<TF_PesquisaGlobal5&>(f).DBGrid1);
      // Of the rural properties, the lookup offers the one that belongs to the recipient just
      // chosen.
      EXPECT_EQ(ds.RecordCount(), 1);
      return ui::mrOk;
    });
    d.Botoes["ID_PROPRIEDADE_DESTINATARIO"]->Click();
    EXPECT_EQ(Campos(q, {"ID_PROPRIEDADE_DESTINATARIO", "ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO",
                         "UF_DESTINATARIO"}),
              "99101|FAZENDA SANTA RITA|" + paulista.substr(0, paulista.size() - 1));
    EXPECT_EQ(d.edtIEDestinatario->Text(), "2830099");
    // Unticked, the property is hidden and forgotten.
    d.cbRuralDestinatario->SetChecked(false);
    EXPECT_FALSE(d.Edits["ID_PROPRIEDADE_DESTINATARIO"]->Visible());
    // Hiding the field is not enough: the key is cleared as well, so that a property no longer
    // visible is not saved with the bill.
    EXPECT_TRUE(q.FieldByName("ID_PROPRIEDADE_DESTINATARIO").IsNull());
    // The sender's farm stands for the sender: its state is the one the CFOP is chosen by.
    d.cbRuralRemetente->SetChecked(true);
    q.FieldByName("ID_PROPRIEDADE_REMETENTE").SetAsInteger(99101);
    d.PropriedadeRemetenteExit();
    // The sender was in MS when the dialog opened. With the farm in its place the state shown
    // becomes SP, and that text is what the choice of CFOP reads.
    EXPECT_EQ(d.edtEnderecoRemetente->Text() + "|" + d.edtUFRemetente->Text(), "FAZENDA SANTA RITA|SP");
    // The CFOP and the plate's state are searched by their names.
    session_->Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO)"
                      " SELECT '5352', 'Prestação de serviço de transporte', 'S' FROM DUAL WHERE NOT EXISTS"
                      " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5352')");
    std::string natureza;
    dialogs->On("TF_PesquisaGlobal2", [&natureza](ui::Form& f) {
      db::DataSet& ds = Grade(static_cast<TF_PesquisaGlobal2&>(f).DBGrid1);
      natureza = ds.Locate("Código", db::Value("5352")) ? ds.FieldByName("Nome").AsString() : "";
      // The script reads the list and cancels, so the bill's own CFOP is left as it was. The state
      // lookup below is handled in the same way.
      return ui::mrCancel;
    });
    d.Botoes["CODIGO_NATUREZA_OPERACAO"]->Click();
    EXPECT_EQ(natureza, "Prestação de serviço de transporte");
    std::string estado;
    dialogs->On("TF_PesquisaGlobal", [&estado](ui::Form& f) {
      auto& qe = static_cast<TF_PesquisaGlobal&>(f).Query;
      estado = qe.Locate("UF", db::Value("MS")) ? qe.FieldByName("Estado").AsString() : "";
      return ui::mrCancel;
    });
    d.Botoes["UF_PLACA_V"]->Click();
    EXPECT_FALSE(estado.empty()) << "the plate's state lookup lists the states by name";
    // The consignee's name, documents and address.
    q.FieldByName("ID_ENTIDADE_CONSIGNATARIO").SetAsInteger(99001);
    d.ConsignatarioExit();
    EXPECT_EQ(Campos(q, {"NOME_CONSIGNATARIO", "CPF_CNPJ_CONSIGNATARIO", "ENDERECO_CONSIGNATARIO", "UF_CONSIGNATARIO"}),
              "Frigorífico Cliente|11222333000181|Av. Brasil 55|MS");
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo | ui::mbCancel, ui::mrNo);
    return ui::mrCancel;
  });
  l->B_NovoClick(l->B_Altera);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Checks the side panels of the record dialog one after another: vehicle, plate, carrier, driver,
// price, tax situation, dates and observation. The fields concerned are emptied first, so what
// appears in them comes from the handlers.
TEST_F(FretesCTRC, TheRecordDialogsVehicleLookupsAndObservations) {
  Gera();
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET CODIGO_VEICULO = NULL, MARCA_VEICULO = NULL, PLACA = NULL,"
                    " DATA_RETORNO = NULL, OBSERVACAO = NULL, NOTA_PROPRIA = 1 WHERE NUMERO_CTRC = 1");
  // The brand comes from the brand register, not the equipment's own text.
  session_->Execute("INSERT INTO TALVO_FRO.MARCA (CODIGO_MARCA, DESCRICAO) VALUES (7, 'VOLVO DO BRASIL VEICULOS')");
  session_->Execute("UPDATE TALVO_FRO.EQUIPAMENTO SET MARCA = 'OUTRO TEXTO', CODIGO_MARCA = 7, PLACA_CARRETA = 'HTX4F21'"
                    " WHERE CODIGO_EQUIPAMENTO = 1");
  session_->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO,"
                    " CODIGO_TIPO_REDUCAO) VALUES ('921', 'Com redução', 1), ('922', 'Sem redução', 0)");
  // A price of another company is not offered.
  session_->Execute("INSERT INTO TALVO_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, ID_CIDADE, COMPLEMENTO_CIDADE,"
                    " TIPO_FRETE, VALOR_FRETE, VALOR_PEDAGIO) VALUES (99, 2, 2, 'OUTRA EMPRESA', 1, 10, 0)");
  // Invoice 4351 carries frozen goods.
  session_->Execute("INSERT INTO TALVO_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'RESFRIADO'),"
                    " (2, 'CONGELADO')");
  session_->Execute("UPDATE TALVO_VEN.PRODUTO SET ID_TIPO_CONSERVACAO = 2 WHERE SEQUENCIAL_PRODUTO = 1001");
  // Ends with the line break that Linhas() adds, so the comparison below appends one to the text
  // of the edit.
  const std::string dourados = Linhas("SELECT DESCRICAO || ' - ' || UF FROM TALVO_FIN.CIDADE WHERE ID_CIDADE = 2");
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [this, l, dourados](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    db::Query& q = l->Q_Fretes;
    const char* const placa[] = {"MARCA_VEICULO", "PLACA", "UF_PLACA_V", "PLACA_CARRETA"};
    for (const char* c : placa) EXPECT_TRUE(d.Edits[c]->Enabled()) << c;
    // An unknown vehicle is said so and leaves the plate open; one chosen fills and locks it.
    q.FieldByName("CODIGO_VEICULO").SetAsInteger(777);
    // The notice does not raise an exception here: VeiculoExit returns, and the plate fields stay
    // open for a vehicle that is not in the register.
    messages->ExpectDlg("O veículo informado não existe cadastrado no módulo patrimonial!", ui::mtError, ui::mbOK,
                        ui::mrOk);
    d.VeiculoExit();
    for (const char* c : placa) EXPECT_TRUE(d.Edits[c]->Enabled()) << c;
    dialogs->On("TF_PesquisaGlobal2", [](ui::Form& f) {
      EXPECT_TRUE(Grade(static_cast<TF_PesquisaGlobal2&>(f).DBGrid1).Locate("Código", db::Value(1)));
      return ui::mrOk;
    });
    d.Botoes["CODIGO_VEICULO"]->Click();
    // The brand is "VOLVO DO BRASIL", a shortened form of the 24 characters in the brand register,
    // and not the equipment's own 'OUTRO TEXTO'. The plate, its state and the trailer plate come
    // from the same vehicle and are locked with it; the plate's town remains open.
    EXPECT_EQ(Campos(q, {"MARCA_VEICULO", "PLACA", "UF_PLACA_V", "PLACA_CARRETA", "DESCRICAO_VEICULO"}),
              "VOLVO DO BRASIL|QAZ2E45|MS|HTX4F21|Volvo FH 540 frigorífico - QAZ");
    for (const char* c : placa) EXPECT_FALSE(d.Edits[c]->Enabled()) << c;
    EXPECT_TRUE(d.Edits["ID_CIDADE_PLACA"]->Enabled());
    // The plate's state must exist.
    q.FieldByName("UF_PLACA_V").SetAsString("ZZ");
    messages->ExpectDlg("Unidade de Federação não localizada! Verifique se foi informada corretamente.",
                        ui::mtInformation, ui::mbOK, ui::mrOk);
    // An unknown state stops the exit through EAbort. The field is then set to a valid one and
    // left again without a message, so the steps that follow start from good data.
    EXPECT_THROW(d.UFPlacaExit(), ui::EAbort);
    q.FieldByName("UF_PLACA_V").SetAsString("MS");
    d.UFPlacaExit();
    // Plate town, carrier and driver show their names.
    q.FieldByName("ID_CIDADE_PLACA").SetAsInteger(2);
    d.CidadeExit("ID_CIDADE_PLACA");
    EXPECT_EQ(d.edtCidadePlaca->Text() + "\n", dourados);
    q.FieldByName("TRANSPORTADORA").SetAsInteger(1);
    d.TransportadoraExit();
    q.FieldByName("CODIGO_MOTORISTA").SetAsInteger(31);
    d.MotoristaExit();
    EXPECT_EQ(Campos(q, {"RAZAO_SOCIAL_TRANSPORTADORA", "NOME_MOTORISTA"}),
              "Transportes Rota Pantanal Ltda|JOSÉ CARLOS PEREIRA");
    // The price lookup offers the list company's prices; the one chosen gives its kind.
    dialogs->On("TF_PesquisaGlobal5", [](ui::Form& f) {
      db::DataSet& ds = Grade(static_cast<TF_PesquisaGlobal5&>(f).DBGrid1);
      // Price 99 of company 2 was inserted above and is not among the three rows. The search for 3
      // then puts the cursor on the price that mrOk takes.
      EXPECT_EQ(ds.RecordCount(), 3);
      EXPECT_TRUE(ds.Locate("Código", db::Value(3)));
      return ui::mrOk;
    });
    d.Botoes["ID_PRECO_FRETE"]->Click();
    EXPECT_EQ(q.FieldByName("ID_PRECO_FRETE").AsInteger(), 3);
    EXPECT_EQ(d.rgTipoPreco->ItemIndex(), 2);
    EXPECT_NEAR(d.Valor_Frete, 64, 1e-9);
    // The reduction rate is typed only for a tax situation with a reduction.
    const std::pair<const char*, bool> situacoes[] = {{"921", true}, {"922", false}, {"999", false}};
    for (const auto& [codigo, reducao] : situacoes) {
      q.FieldByName("SITUACAO_TRIBUTACAO_ICMS").SetAsString(codigo);
      d.SituacaoTributariaExit();
      EXPECT_EQ(d.Edits["ALIQUOTA_REDUCAO"]->Enabled(), reducao) << codigo;
    }
    // The return date takes the issue date when empty.
    d.DataEmissaoExit();
    EXPECT_EQ(q.FieldByName("DATA_RETORNO").AsString(), q.FieldByName("DATA_EMISSAO").AsString());
    // The standard observation fits after 92 characters, not after 93.
    q.FieldByName("OBSERVACAO").SetAsString(std::string(93, 'A'));
    messages->ExpectShowMessage("Não há espaço suficiente para colar a Observação padrão!!!");
    d.b_obs_padraoClick(d.b_obs_padrao);
    EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), std::string(93, 'A'));
    q.FieldByName("OBSERVACAO").SetAsString(std::string(92, 'A'));
    d.b_obs_padraoClick(d.b_obs_padrao);
    EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), std::string(92, 'A') + "\nMERCADORIA TRANSPORTADA SOB REFRIGERACAO");
    // The cold chain by the goods of the company's own invoice; another issuer's gets an empty line.
    q.FieldByName("OBSERVACAO").Clear();
    // The text follows the conservation type of the goods on invoice 4351, which the set-up made
    // 'CONGELADO'. It ends with a blank, and the next click appends to it instead of replacing it.
    d.b_obs_transporteClick(d.b_obs_transporte);
    EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), "MANTER CONGELADO DE -25C A -15C ");
    q.FieldByName("NOTA_PROPRIA").SetAsInteger(0);
    d.b_obs_transporteClick(d.b_obs_transporte);
    EXPECT_EQ(q.FieldByName("OBSERVACAO").AsString(), "MANTER CONGELADO DE -25C A -15C \n");
    messages->ExpectDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation,
                        ui::mbYes | ui::mbNo | ui::mbCancel, ui::mrNo);
    return ui::mrCancel;
  });
  l->B_NovoClick(l->B_Altera);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Drives the buttons of the list through a table of states, with bill 1 changed directly in the
// database before each case.
TEST_F(FretesCTRC, TheListsActionsFollowTheBillsStateAndTheCompanysCte) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  l->cbImpressos->SetChecked(true);
  l->cbCancelados->SetChecked(true);
  const struct {
    int cte, ambiente;
    const char *situacao, *liberado, *situacaoCte;
    // "&Imprime", "&Liberar", "&Cancelar" (and the manifests), "&Visualiza", release, delete; the release's caption
    const char* habilitados;
    const char* legenda;
  } casos[] = {
      {0, 2, "P", "0", "D", "100111", "Libera&r p/ Emissão"},
      {0, 2, "I", "0", "D", "011110", "Libera&r p/ Emissão"},
      {0, 2, "C", "0", "D", "010110", "Libera&r p/ Emissão"},
      {0, 2, "I", "1", "A", "011100", "Libera&r p/ Alteração"},
      {0, 2, "I", "1", "D", "011110", "Libera&r p/ Alteração"},
      // CT-e: the release always; in homologation the view keeps its state, in production no view, cancel,
      // return or manifests.
      {1, 2, "I", "1", "A", "011110", "Libera&r p/ Alteração"},
      {1, 1, "I", "0", "D", "000010", "Libera&r p/ Emissão"},
      {1, 1, "P", "0", "D", "100011", "Libera&r p/ Emissão"},
  };
  for (const auto& k : casos) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CTE = :c, IDENTIFICACAO_AMBIENTE_CTE = :a"
                          " WHERE CODIGO_EMPRESA = 1",
                          {{"c", k.cte}, {"a", k.ambiente}});
    session_->ExecuteWith("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO = :s, LIBERADO = :l, SITUACAO_CTE = :t"
                          " WHERE NUMERO_CTRC = 1",
                          {{"s", k.situacao}, {"l", k.liberado}, {"t", k.situacaoCte}});
    // Three things are stale after the updates: the parameters held by the form, the rows of the
    // query and the state of the buttons. They are renewed in that order, the last by calling the
    // scroll handler directly.
    l->LeParametros();
    l->FiltrarTipo();
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
    l->Q_FretesAfterScroll();
    std::string h;
    for (ui::SpeedButton* b : {l->B_Print, l->B_Libera, l->B_Cancela, l->B_Visualiza, l->b_liberar_emissao, l->B_Exclui})
      h += b->Enabled() ? "1" : "0";
    EXPECT_EQ(h, k.habilitados) << k.cte << k.ambiente << k.situacao << k.liberado << k.situacaoCte;
    // The manifest button has no digit of its own because it must follow the cancel button in each
    // case.
    EXPECT_EQ(l->B_Manifesto->Enabled(), l->B_Cancela->Enabled());
    EXPECT_EQ(l->b_liberar_emissao->Caption(), k.legenda);
  }
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Breaks one rule at a time on a bill that otherwise passes, and checks that the post stops with
// that rule's message. The set-up first fills in what the generated bill lacks, so that no other
// rule answers in its place.
TEST_F(FretesCTRC, APostStopsAtTheFirstRuleTheBillBreaks) {
  Gera();
  // A CFOP of an entry is no CFOP of a bill, which is an exit.
  session_->Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO)"
                    " VALUES ('1352', 'Aquisição de serviço de transporte', 'E')");
  session_->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO,"
                    " CODIGO_TIPO_REDUCAO) VALUES ('921', 'Com redução', 1), ('922', 'Sem redução', 0)");
  session_->Execute("UPDATE TALVO_FRO.EQUIPAMENTO SET RNTRC = '12345678' WHERE CODIGO_EQUIPAMENTO = 1");
  session_->Execute("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA) VALUES (2,"
                    " 'Carreta sem RNTRC', 'ABC1D23')");
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO_TRIBUTACAO_ICMS = '922', CODIGO_VEICULO = 1,"
                    " TOTAL_FATURA = 1000, OBSERVACAO = 'carga resfriada' WHERE NUMERO_CTRC = 1");
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  db::Query& q = l->Q_Fretes;
  const struct {
    const char* campo;
    // A null value makes the loop clear the field. The same field can appear more than once: the
    // tax situation is tried empty, as "921" without its reduction rate, and as "998", which is
    // not registered.
    db::Value valor;  // null: the field emptied
    const char* mensagem;
    bool erro;
  } regras[] = {
      {"NUMERO_CTRC", db::Value(), "É necessário Informar o número CTRC!", false},
      {"DATA_EMISSAO", db::Value(), "É necessário Informar a data de Emissão!", false},
      {"ID_CIDADE_COLETA", db::Value(), "É necessário Informar o Local de Coleta!", false},
      {"TOTAL_FATURA", db::Value(), "É necessário Informar o Valor da Fatura!", false},
      {"ID_CIDADE_ENTREGA", db::Value(), "É necessário Informar o Local da Entrega!", false},
      {"ID_ENTIDADE_REMETENTE", db::Value(), "É necessário Informar dados do Remetente!", false},
      {"ID_ENTIDADE_DESTINATARIO", db::Value(), "É necessário Informar dados do Destinatário!", false},
      {"SITUACAO_TRIBUTACAO_ICMS", db::Value(), "É necessário Informar a Situação Tributária do ICMS!", false},
      {"SITUACAO_TRIBUTACAO_ICMS", db::Value("921"), "É necessário informar o campo Alíquota de Redução!", false},
      {"CODIGO_NATUREZA_OPERACAO", db::Value(), "É necessário Informar o CFOP.", false},
      {"QUEMPAGA", db::Value(), "É necessário Informar o campo Quem Paga do Frete!", false},
      {"CODIGO_VEICULO", db::Value(), "É necessário Informar o campo Código Veículo!", false},
      {"SITUACAO_TRIBUTACAO_ICMS", db::Value("998"), "Situação Tributária ICMS inexistente !", true},
      {"ID_NATUREZA_CARGA", db::Value(0), "O campo Natureza Carga não foi informado!", false},
      {"CODIGO_NATUREZA_OPERACAO", db::Value("5999"), "Natureza de Operação inexistente !", true},
      {"CODIGO_NATUREZA_OPERACAO", db::Value("1352"), "Natureza de Operação inexistente !", true},
      {"CODIGO_VEICULO", db::Value(2), "É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!",
       true},
  };
  for (const auto& r : regras) {
    ASSERT_TRUE(q.Locate("NUMERO_CTRC", db::Value(1)));
    // The row is opened for editing, spoiled, refused by Post and then restored with Cancel, so
    // each rule starts from the stored bill. Without the Cancel an earlier fault would be reported
    // again for the next rule.
    q.Edit();
    if (r.valor.IsNull()) q.FieldByName(r.campo).Clear();
    else q.FieldByName(r.campo).SetValue(r.valor);
    messages->ExpectDlg(r.mensagem, r.erro ? ui::mtError : ui::mtInformation, ui::mbOK, ui::mrOk);
    EXPECT_THROW(q.Post(), ui::EAbort) << r.mensagem;
    q.Cancel();
  }
  // A bill that keeps every rule posts: its notes upper-cased, its return date the issue date, marked changed.
  ASSERT_TRUE(q.Locate("NUMERO_CTRC", db::Value(1)));
  q.Edit();
  q.FieldByName("DATA_RETORNO").Clear();
  // The same Post that refused the cases above now passes, which shows that the baseline bill
  // breaks none of the rules. The capitals, the return date and the changed mark are filled in on
  // the way.
  q.Post();
  EXPECT_EQ(Campos(q, {"OBSERVACAO", "ALTERADO"}), "CARGA RESFRIADA|1");
  EXPECT_EQ(q.FieldByName("DATA_RETORNO").AsString(), q.FieldByName("DATA_EMISSAO").AsString());
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Compares two runs over several bills. The release checks the selected bills first and then marks
// them together; the return to alteration goes bill by bill and keeps what it did before the one
// that stops it.
TEST_F(FretesCTRC, TheReleaseForEmissionMarksEverySelectedBillAndTheAlterationStopsAtAnAuthorisedOne) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  // Nothing selected: said so.
  messages->ExpectDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK, ui::mrOk);
  EXPECT_THROW(l->b_liberar_emissaoClick(l), ui::EAbort);
  // A selected bill without carried invoices stops the run, named, before anything is generated.
  session_->Execute("DELETE FROM TALVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC IN"
                    " (SELECT ID_FRETE_CTRC FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 3)");
  for (int n : {1, 2, 3}) {
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
    l->DBGrid1->SetCurrentRowSelected(true);
  }
  // The cursor is on bill 1 while bill 3 is the faulty one, so the message naming CTRC 3 shows
  // that the whole selection is checked and not just the current row.
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  messages->ExpectDlg("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!\r"
                      "CTRC 3. Nenhum CTRC foi liberado.",
                      ui::mtError, ui::mbOK, ui::mrOk);
  EXPECT_THROW(l->b_liberar_emissaoClick(l), ui::EAbort);
  const std::string estado = "SELECT NUMERO_CTRC, LIBERADO, SITUACAO_CTE, CASE WHEN SEQUENCIAL_NOTA_SAIDA_FRETE IS NULL"
                             " THEN 0 ELSE 1 END FROM TALVO_PEC.FRETE_CTRC ORDER BY 1";
  EXPECT_EQ(Linhas(estado), "1|0|D|0\n2|0|D|0\n3|0|D|0\n");
  // Bills 1 and 2: each has its freight invoice and is released, not only the last.
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(3)));
  // The marks on bills 1 and 2 survive the refused run. Taking bill 3 out is enough to try again
  // with the other two.
  l->DBGrid1->SetCurrentRowSelected(false);
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  l->b_liberar_emissaoClick(l);
  EXPECT_EQ(Linhas(estado), "1|1|D|1\n2|1|D|1\n3|0|D|0\n");
  // Back to alteration: an authorised bill stops the run with its message.
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO_CTE = 'A' WHERE NUMERO_CTRC = 2");
  l->FiltrarTipo();
  for (int n : {1, 2}) {
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
    l->DBGrid1->SetCurrentRowSelected(true);
  }
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  // Caption and action depend on the bill under the cursor. The handler is called directly so that
  // the caption is up to date before it is checked, since it tells which of the two actions the
  // click will run.
  l->Q_FretesAfterScroll();
  ASSERT_EQ(l->b_liberar_emissao->Caption(), "Libera&r p/ Alteração");
  messages->ExpectDlg("Deseja Liberar o Frete para alteração ???", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!", ui::mtError, ui::mbOK, ui::mrOk);
  EXPECT_THROW(l->b_liberar_emissaoClick(l), ui::EAbort);
  // Bill 1 was handled before the run reached bill 2: it is unreleased and its freight invoice is
  // gone. Bill 2 keeps its authorisation, its release and its invoice.
  EXPECT_EQ(Linhas(estado), "1|0|D|0\n2|1|A|1\n3|0|D|0\n");
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Opens a new bill under four set-ups and reads the defaults from the dataset before a key is
// pressed. No bill is generated first, because the series depends on parameters alone.
TEST_F(FretesCTRC, ANewBillsSeriesIsTheCteSeriesInProductionElseTheFreightCategorysOrU) {
  session_->Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE)"
                    " VALUES (9901, 'Frete de saída', '7')");
  const struct {
    int cte, ambiente;
    const char* categoria;  // the company's freight category, or none
    const char* serie;
  } casos[] = {{1, 1, "9901", "X1"}, {0, 0, "9901", "7"}, {1, 2, "9901", "7"}, {0, 0, nullptr, "U"}};
  for (const auto& k : casos) {
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CTE = :c, IDENTIFICACAO_AMBIENTE_CTE = :a,"
                          " SERIE_CTE = 'X1', CATEGORIA_FRETE_SAIDA = :g WHERE CODIGO_EMPRESA = 1",
                          {{"c", k.cte}, {"a", k.ambiente}, {"g", k.categoria ? db::Value(k.categoria) : db::Value()}});
    auto* l = app->CreateForm<TF_Fretes_CTRC>();
    F_Fretes_CTRC = l;
    l->DoShowing();
    std::string visto;
    dialogs->On("TF_Fretes_CTRC_Detalhe", [this, l, &visto](ui::Form&) {
      db::Query& q = l->Q_Fretes;
      // "id" in the last position shows that the bill already has its key when the dialog opens,
      // before a save.
      visto = Campos(q, {"SERIE", "QUEMPAGA", "TIPO_PRECO"}) + "|" + (q.FieldByName("ID_FRETE_CTRC").IsNull() ? "-" : "id");
      // Left as it opened, the new bill goes without a question.
      return ui::mrCancel;
    });
    l->B_NovoClick(l->B_Novo);
    EXPECT_EQ(visto, std::string(k.serie) + "|0|1|id") << k.cte << k.ambiente;
    ui::Free(l);
    F_Fretes_CTRC = nullptr;
  }
}

// Marks two bills whose payers fall on different sides of the group boundary and checks that the
// release refuses them together. Since their titles would follow different rules, one title dialog
// could not serve both.
TEST_F(FretesCTRC, BillsWhosePayersDifferAsCompaniesAreRefusedTogetherBeforeAnythingIsGenerated) {
  Gera();
  // Bill 2's payer (its recipient) is a company of the group; bill 1's is not.
  session_->Execute("UPDATE TALVO_VEN.ENTIDADE SET CPF_CNPJ = (SELECT TALVO.SO_NUMERO(CGC) FROM TALVO_FIS.EMPRESA"
                    " WHERE CODIGO_EMPRESA = 2) WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE_DESTINATARIO"
                    " FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 2)");
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  for (int n : {1, 2}) {
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
    l->DBGrid1->SetCurrentRowSelected(true);
  }
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  messages->ExpectDlg("O tomador do CTRC 2 difere do tomador do CTRC 1: os títulos não podem ser gerados juntos. "
                      "Nenhum frete foi impresso.",
                      ui::mtError, ui::mbOK, ui::mrOk);
  EXPECT_THROW(l->b_liberar_emissaoClick(l), ui::EAbort);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, LIBERADO, SITUACAO, CASE WHEN SEQUENCIAL_NOTA_SAIDA_FRETE IS NULL THEN 0"
                   " ELSE 1 END FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"),
            "1|0|P|0\n2|0|P|0\n3|0|P|0\n");
  // The refusal comes before the freight invoices are made; the bills' own columns alone would not
  // show an invoice left without a link.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE ORIGEM = 'T'").AsInteger(), 0);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

namespace {

// The entity of company 1 itself: the sender of its bills.
const char* const kRemetente =
    "SELECT MAX(ID_ENTIDADE) FROM TALVO_VEN.ENTIDADE WHERE TALVO.SO_NUMERO(CPF_CNPJ) ="
    " (SELECT TALVO.SO_NUMERO(CGC) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1) AND CIDADE = 'Campo Grande'";

// A bill stored by another desk: its number drawn as a save draws it, inside its own transaction.
int64_t GravaFreteNaOutraMesa(db::Connection& c) {
  c.StartTransaction();
  db::Params p{{"n", db::Value()}, {"e", db::Value(1)}};
  c.Execute("BEGIN :n := TALVO_PEC.PKG_FRETE_CTRC.SORTEIA_NUMERO(:e); END;", p);
  // The draw writes its result into the bound parameter :n, which is the first in the list and is
  // read back by position.
  const int64_t numero = p.at(0).value.AsInteger();
  c.ExecuteWith("INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, SITUACAO)"
                " VALUES (TALVO_PEC.SQ_FRETE_CTRC.NEXTVAL, 1, :n, 'U', 'P')",
                {{"n", numero}});
  c.Commit();
  return numero;
}

}  // namespace

// Runs six saves on one list, with a second connection acting as another desk. The number shown on
// opening is a proposal; the one stored is settled at the save. The cases build on one another, so
// the expected numbers depend on their order.
TEST_F(FretesCTRC, ANewBillTakesTheNumberDrawnAtItsSaveAndTheClerkIsToldWhenItChanged) {
  Gera();
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CTE = 0 WHERE CODIGO_EMPRESA = 1");
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SERIE = 'U'");
  // A bill stored without a series (a company in CT-e production without a CT-e series).
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SERIE = NULL WHERE NUMERO_CTRC = 3");
  auto outra = session_->OpenAnother("DEMO", "demo");
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  const struct {
    const char* caso;
    double digitado;     // 0: the number the dialog showed
    bool outraMesaGrava;  // another desk stores a bill while this dialog is open
    double mostrado, gravado;  // gravado 0: refused
    const char* mensagem;
    const char* serie = "U";
    bool corrida = false;  // another desk is saving a bill of the typed number as this one saves
  } casos[] = {
      {"another desk saves first", 0, true, 4, 5,
       "O número 4 já foi usado por outro CTRC: este CTRC foi gravado com o número 5."},
      {"alone", 0, false, 6, 6, nullptr},
      {"typed over a stored bill", 2, false, 7, 0, "Já existe o CTRC 2 da série U nesta empresa!"},
      {"typed, free", 40, false, 7, 40, nullptr},
      {"typed over a bill without a series, with none", 3, false, 41, 0, "Já existe o CTRC 3 da série  nesta empresa!",
       ""},
      {"typed over the bill another desk is saving", 42, false, 41, 0, "Já existe o CTRC 42 da série U nesta empresa!",
       "U", true},
  };
  // Copies the fields a save demands from bill 1, so that the sole reason for a refusal in this
  // test is the number.
  const char* const copiados[] = {"ID_ENTIDADE_REMETENTE", "ID_ENTIDADE_DESTINATARIO", "ID_NATUREZA_CARGA",
                                  "ID_CIDADE_COLETA",      "ID_CIDADE_ENTREGA",        "CODIGO_NATUREZA_OPERACAO"};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    dialogs->On("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
      db::Query& q = *d.MainTable;
      EXPECT_EQ(q.FieldByName("NUMERO_CTRC").AsFloat(), k.mostrado);
      if (k.outraMesaGrava) {
        EXPECT_EQ(GravaFreteNaOutraMesa(*outra), k.mostrado);
      }
      for (const char* c : copiados)
        q.FieldByName(c).SetValue(Valor(std::string("SELECT ") + c + " FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 1"));
      q.FieldByName("SERIE").SetAsString(k.serie);
      if (k.digitado != 0) q.FieldByName("NUMERO_CTRC").SetAsFloat(k.digitado);
      // Declared outside the condition so that the other desk's work, once started, lasts until
      // after this desk's save. Its lock on the table and its uncommitted row are there while
      // Grava() runs, which makes the save wait and then meet the same number.
      std::optional<db::testing::OutraMesa> salvando;
      if (k.corrida)
        salvando.emplace(*outra, [&](db::Connection& c) {
          c.Execute("LOCK TABLE TALVO_PEC.FRETE_CTRC IN EXCLUSIVE MODE");
          c.ExecuteWith("INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, SITUACAO)"
                        " VALUES (TALVO_PEC.SQ_FRETE_CTRC.NEXTVAL, 1, :n, 'U', 'P')",
                        {{"n", k.digitado}});
        });
      if (k.mensagem)
        messages->ExpectDlg(k.mensagem, k.gravado == 0 ? ui::mtError : ui::mtInformation, ui::mbOK, ui::mrOk);
      if (k.gravado == 0) {
        EXPECT_THROW(d.Grava(), ui::EAbort);
        // Waits for the other desk and returns its error text; empty means that its bill was
        // stored and that the refusal fell on this side alone.
        if (salvando) { EXPECT_EQ(salvando->Termina(), ""); }
        // Drops the refused record so that the dialog closes without asking about changes and the
        // list is ready for the next new bill.
        d.Cancela();
        return ui::mrCancel;
      }
      d.Grava();
      EXPECT_EQ(q.FieldByName("NUMERO_CTRC").AsFloat(), k.gravado);
      return ui::mrOk;
    });
    l->B_NovoClick(l->B_Novo);
    if (k.gravado != 0) {
      // Bills stored by the other desk have no sender, so the condition on the sender counts this
      // desk's bill and not theirs.
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = " +
                      std::to_string(static_cast<int>(k.gravado)) + " AND ID_ENTIDADE_REMETENTE IS NOT NULL")
                    .AsInteger(),
                1);
    }
  }
  // The eight are 1 to 3 from the generation, 4 and 42 from the other desk, and 5, 6 and 40 from
  // this one.
  EXPECT_EQ(Linhas("SELECT COUNT(*), COUNT(DISTINCT NUMERO_CTRC) FROM TALVO_PEC.FRETE_CTRC"), "8|8\n");
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// A stored bill whose number is changed to one another bill of its series holds is refused as a new
// one is; changed to a free number it keeps it.
TEST_F(FretesCTRC, AStoredBillsNumberChangedToATakenOneIsRefused) {
  Gera();
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CTE = 0 WHERE CODIGO_EMPRESA = 1");
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SERIE = 'U'");
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  const struct {
    double para;
    bool gravado;
  } casos[] = {{2, false}, {60, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.para);
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
    dialogs->On("TF_Fretes_CTRC_Detalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
      d.MainTable->FieldByName("NUMERO_CTRC").SetAsFloat(c.para);
      if (!c.gravado) {
        messages->ExpectDlg("Já existe o CTRC 2 da série U nesta empresa!", ui::mtError, ui::mbOK, ui::mrOk);
        EXPECT_THROW(d.Grava(), ui::EAbort);
        d.Cancela();
        return ui::mrCancel;
      }
      d.Grava();
      return ui::mrOk;
    });
    l->B_NovoClick(l->B_Altera);
    // Checked inside the loop, so an expected message that did not appear is reported for the case
    // it belongs to.
    messages->VerifyDone();
  }
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 2"), "1\n");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC = 60"), "1\n");
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// Runs two threads, each with its own connection, that generate one bill and then save fifteen
// more. It tests the numbering under real concurrency in the database, without forms.
TEST_F(FretesCTRC, TwoSessionsGeneratingAndSavingAtOnceNeverShareANumber) {
  auto mesas = std::array{session_->OpenAnother("DEMO", "demo"), session_->OpenAnother("DEMO", "demo")};
  const db::Value remetente = Valor(kRemetente);
  // Each thread writes to its own slot of these arrays, so no locking is needed. The results are
  // read after both joins.
  std::array<std::vector<int64_t>, 2> numeros;
  std::array<std::string, 2> erros;
  auto mesa = [&](int k) {
    db::Connection& c = *mesas[k];
    try {
      // "Gerar CTRC" of one invoice of the load list each, at once.
      c.StartTransaction();
      c.ExecuteWith("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)", {{"n", 8851 + k}});
      c.ExecuteWith("BEGIN TALVO_PEC.PKG_FRETE_CTRC.GERAR_FRETE(8850, :rem, 1, 1, 1, NULL, 0, 1000, 87.65, 1000, 1);"
                    " COMMIT; END;",
                    {{"rem", remetente}});
      if (c.InTransaction()) c.Commit();
      // Then bills saved one after the other.
      for (int i = 0; i < 15; ++i) numeros[k].push_back(GravaFreteNaOutraMesa(c));
    } catch (const std::exception& e) {
      erros[k] = e.what();
      if (c.InTransaction()) c.Rollback();
    }
  };
  std::thread primeira(mesa, 0), segunda(mesa, 1);
  primeira.join();
  segunda.join();
  EXPECT_EQ(erros[0], "");
  EXPECT_EQ(erros[1], "");
  // 32 bills, numbered 1 to 32, each number once.
  EXPECT_EQ(Linhas("SELECT COUNT(*), COUNT(DISTINCT NUMERO_CTRC), MIN(NUMERO_CTRC), MAX(NUMERO_CTRC)"
                   " FROM TALVO_PEC.FRETE_CTRC"),
            "32|32|1|32\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA IN (8851, 8852)").AsInteger(), 2);
  // The unique key holds against any writer: one number a company and series.
  EXPECT_THROW(session_->Execute("INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE)"
                                 " SELECT 99001, CODIGO_EMPRESA, NUMERO_CTRC, SERIE FROM TALVO_PEC.FRETE_CTRC"
                                 " WHERE NUMERO_CTRC = 32"),
               db::DbError);
  session_->Execute("INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE)"
                    " VALUES (99002, 1, 32, 'X')");
}

// A company in CT-e production numbers its bills after its own highest bill, not over the
// companies that share one numbering, and stores them in its CT-e series; with no CT-e series
// they go in series "U".
TEST_F(FretesCTRC, ACompanyInCteProductionNumbersItsOwnBillsInItsCteSeries) {
  session_->Execute("INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, SITUACAO)"
                    " VALUES (99001, 2, 500, 'U', 'I'), (99002, 1, 20, '7', 'I')");
  const struct {
    const char* serieCte;
    const char* bills;
  } casos[] = {{"7", "21|7\n22|7\n23|7\n"}, {nullptr, "21|U\n22|U\n23|U\n"}};  // the load list's three invoices
  for (const auto& c : casos) {
    SCOPED_TRACE(c.serieCte ? c.serieCte : "no series");
    // The two bills placed above have keys from 99000 up, so this removes just the bills generated
    // by the previous case.
    session_->Execute("DELETE FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC < 99000");
    session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1,"
                          " CONTROLA_CTRC_EMPRESA = 0, SERIE_CTE = :s WHERE CODIGO_EMPRESA = 1",
                          {{"s", c.serieCte ? db::Value(c.serieCte) : db::Value()}});
    Gera();
    EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SERIE FROM TALVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1"
                     "   AND ID_FRETE_CTRC < 99000 ORDER BY 1"),
              c.bills);
  }
  // Out of production the same company draws over the shared numbering.
  session_->Execute("DELETE FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC < 99000");
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
  Gera();
  // The environment alone has changed, to 2. The lowest new number is now 501, because company 2's
  // bill 500 counts as well.
  EXPECT_EQ(Valor("SELECT MIN(NUMERO_CTRC) FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC < 99000").AsInteger(), 501);
}

// Sends the same generation for the same invoice from two connections at once. One must win and
// the other must be refused with a clear message, leaving a single bill.
TEST_F(FretesCTRC, TwoDesksGeneratingTheBillOfOneInvoiceAtOnceMakeOneBill) {
  auto outra = session_->OpenAnother("DEMO", "demo");
  const db::Value remetente = Valor(kRemetente);
  // Clears the announced invoices first and then announces 8851, so a run does not pick up rows
  // that an earlier one left under the same key.
  const auto gera = [&](db::Connection& c) {
    c.Execute("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1");
    c.Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 8851)");
    c.ExecuteWith("BEGIN TALVO_PEC.PKG_FRETE_CTRC.GERAR_FRETE(8850, :rem, 1, 1, 1, NULL, 0, 1000, 87.65, 1000, 1); END;",
                  {{"rem", remetente}});
  };
  db::testing::OutraMesa primeira(*outra, gera);
  // Runs the same work on the test's own session and returns the error text instead of throwing,
  // so the refusal can be searched for the expected sentence.
  const std::string segunda = db::testing::NaMesa(*session_, gera);
  EXPECT_EQ(primeira.Termina(), "");
  // The second desk waited for the first's lock and then found its bill.
  const std::string recusa =
      "A nota fiscal " + Valor("SELECT NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8851").AsString() +
      " já possui CTRC!";
  EXPECT_NE(segunda.find(recusa), std::string::npos) << segunda;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = 8851").AsInteger(), 1);
}

// The manifest counterpart of the numbering test for bills, run three times from bill 1 with
// another desk saving in two of them. It also checks that the manifest stays tied to the bill it
// was opened from, by key and not by number.
TEST_F(Manifestos, ANewManifestSavedWhileAnotherDeskSavesOneTakesTheNextNumberAndKeepsItsBill) {
  Impressos();
  // Bill 1 also stands in another series of the company, stored later: the manifest keeps the bill it started from.
  session_->Execute("INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, SITUACAO,"
                    " NOTAS_MANIFESTO) VALUES (99001, 1, 1, 'X', 'I', '4353')");
  auto outra = session_->OpenAnother("DEMO", "demo");
  auto* l = Lista();
  l->cbImpressos->SetChecked(true);
  l->FiltrarTipo();
  Marca(l, {1});
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  const double bill = l->Q_Fretes.FieldByName("ID_FRETE_CTRC").AsFloat();
  // Two bills now carry number 1. This makes sure that Locate stopped on the generated one;
  // otherwise the later comparison by key would prove nothing.
  ASSERT_NE(bill, 99001);
  // The other desk saves its manifest as this one saves: it holds the manifests' lock and its
  // uncommitted row while this desk's save runs.
  const struct {
    bool outraMesaGrava;
    double mostrado, gravado;  // gravado 0: refused
    const char* mensagem;
    double digitado = 0;  // typed over the number shown
  } casos[] = {{true, 1, 2, "O número 1 já foi usado por outro manifesto: este manifesto foi gravado com o número 2."},
               {false, 3, 3, nullptr},
               {true, 4, 0, "Já existe o manifesto 7 nesta empresa!", 7}};
  for (const auto& k : casos) {
    dialogs->On("TF_ManifestoCargaDetalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_ManifestoCargaDetalhe&>(form);
      db::Query& m = *d.MainTable;
      EXPECT_EQ(m.FieldByName("NUMERO_MANIFESTO").AsFloat(), k.mostrado);
      EXPECT_EQ(d.notas, "4351");
      if (k.digitado != 0) m.FieldByName("NUMERO_MANIFESTO").SetAsFloat(k.digitado);
      std::optional<db::testing::OutraMesa> salvando;
      // The other connection locks the table and inserts its manifest with the number this dialog
      // will try. This desk's save has to wait for it and then decide: a number that was merely
      // proposed is replaced, one that was typed is refused.
      if (k.outraMesaGrava)
        salvando.emplace(*outra, [&](db::Connection& c) {
          c.Execute("LOCK TABLE TALVO_PEC.MANIFESTO_CARGA IN EXCLUSIVE MODE");
          c.ExecuteWith("INSERT INTO TALVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO,"
                        " CODIGO_EMPRESA) VALUES (TALVO_PEC.SQ_MANIFESTO_CARGA.NEXTVAL, :n, 'G', 1)",
                        {{"n", k.digitado != 0 ? k.digitado : k.mostrado}});
        });
      if (k.mensagem)
        messages->ExpectDlg(k.mensagem, k.gravado == 0 ? ui::mtError : ui::mtInformation, ui::mbOK, ui::mrOk);
      if (k.gravado == 0) {
        EXPECT_THROW(d.Grava(), ui::EAbort);
        if (salvando) { EXPECT_EQ(salvando->Termina(), ""); }
        d.Cancela();
        return ui::mrCancel;
      }
      d.Grava();
      if (salvando) { EXPECT_EQ(salvando->Termina(), ""); }
      EXPECT_EQ(m.FieldByName("NUMERO_MANIFESTO").AsFloat(), k.gravado);
      return ui::mrOk;
    });
    l->B_ManifestoClick(l);
  }
  // Manifests of the other desk have no bill. Those of this desk must point to the key kept above;
  // 'outro CTRC' would appear if the bill had been looked up again by its number.
  EXPECT_EQ(Linhas("SELECT NUMERO_MANIFESTO, CASE WHEN ID_FRETE_CTRC IS NULL THEN 'outra mesa' WHEN ID_FRETE_CTRC = " +
                   std::to_string(static_cast<int64_t>(bill)) +
                   " THEN 'CTRC 1' ELSE 'outro CTRC' END FROM TALVO_PEC.MANIFESTO_CARGA ORDER BY 1"),
            "1|outra mesa\n2|CTRC 1\n3|CTRC 1\n7|outra mesa\n");
  // The unique key: one manifest number a company.
  EXPECT_THROW(session_->Execute("INSERT INTO TALVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO,"
                                 " CODIGO_EMPRESA) VALUES (99901, 3, 1)"),
               db::DbError);
  Fecha(l);
}

// Makes a print run of three bills fail at five different points and then lets it succeed. After
// each run the bills, their freight invoices and the number of jobs must agree. The successful
// case has to be last, because it leaves the bills printed.
TEST_F(FretesCTRC, APrintRunThatStopsOnALaterBillLeavesWhatIsStoredAsWhatPrinted) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  l->cbCancelados->SetChecked(true);
  // For each bill: its state, whether it points to a freight invoice, and how many freight
  // invoices carry its number. The last two differ if an invoice is left behind without a link.
  const std::string estado = "SELECT NUMERO_CTRC, SITUACAO, CASE WHEN SEQUENCIAL_NOTA_SAIDA_FRETE IS NULL THEN 0"
                             " ELSE 1 END, (SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA N WHERE N.ORIGEM = 'T'"
                             " AND N.NOTA_SAIDA = F.NUMERO_CTRC) FROM TALVO_PEC.FRETE_CTRC F ORDER BY 1";
  const std::string nada = "1|P|0|0\n2|P|0|0\n3|P|0|0\n";
  enum class Falha { Cancelado, SegundaPagina, Impressora, EscolhaCancelada, NaoSaiu, Nenhuma };
  const struct {
    const char* caso;
    Falha falha;
    const char* mensagem;  // the error box, when one
    size_t trabalhos;      // jobs handed to the printer
    std::string depois;
  } casos[] = {
      {"a cancelled bill in the middle", Falha::Cancelado, "O CTRC 2 está cancelado!\rNenhum frete foi impresso.", 0,
       "1|P|0|0\n2|C|0|0\n3|P|0|0\n"},
      {"the second bill's page fails", Falha::SegundaPagina, nullptr, 0, nada},
      {"the printer fails", Falha::Impressora, "Impressora sem papel\rNenhum frete foi impresso.", 1, nada},
      {"the printer choice is cancelled", Falha::EscolhaCancelada, nullptr, 0, nada},
      {"the job does not go out", Falha::NaoSaiu, "A impressão não foi concluída.\rNenhum frete foi impresso.", 1,
       nada},
      {"all print", Falha::Nenhuma, nullptr, 1, "1|I|1|1\n2|I|1|1\n3|I|1|1\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Bill 2 is cancelled for the first case and put back to pending for the others. Bills 1 and 3
    // are not reset, because the failing cases must leave them pending.
    session_->Execute(std::string("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO = '") +
                      (k.falha == Falha::Cancelado ? "C" : "P") + "' WHERE NUMERO_CTRC = 2");
    l->FiltrarTipo();
    print::Captura cap(k.falha != Falha::EscolhaCancelada);
    // The hooks live on the form's printer object and would carry over from one case to the next,
    // so both are set again here before a case installs its own.
    l->RDprint1.OnNewPage = nullptr;
    // While the job goes out no transaction is open: the bills are marked after it.
    bool emTransacao = true;
    l->RDprint1.Envio = [&emTransacao](const print::Trabalho&) {
      emTransacao = DataModule_Library->Database1.InTransaction();
    };
    if (k.falha == Falha::SegundaPagina)
      l->RDprint1.OnNewPage = [](print::ImpressoraMatricial&, int pagina) {
        // The failure comes while the second page is being built, when the first bill's page is
        // already done. No job may reach the printer, not even one with a single page.
        if (pagina == 2) throw std::runtime_error("Falha ao montar a página");
      };
    if (k.falha == Falha::Impressora)
      l->RDprint1.Envio = [](const print::Trabalho&) { throw std::runtime_error("Impressora sem papel"); };
    // A job that does not go out (a preview closed without printing): the capture's delivery,
    // then told it did not go out.
    print::EntregaFn captura;
    if (k.falha == Falha::NaoSaiu) {
      // Setting an empty delivery returns the one installed by the capture. The wrapper calls it,
      // so the job is still counted, and then reports that nothing went out.
      captura = print::DefineEntrega(nullptr);
      print::DefineEntrega([captura](const print::Trabalho& t, print::ImpressoraMatricial& rd) {
        captura(t, rd);
        rd.RegistraSaida(false);
      });
    }
    for (int n : {1, 2, 3}) {
      ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
      l->DBGrid1->SetCurrentRowSelected(true);
    }
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
    if (k.mensagem) messages->ExpectDlg(k.mensagem, ui::mtError, ui::mbOK, ui::mrOk);
    // A cancelled printer choice counts as a decision of the user and returns quietly. The four
    // failures leave the handler with an exception.
    if (k.falha == Falha::Nenhuma || k.falha == Falha::EscolhaCancelada) l->B_PrintClick(l->B_Print);
    else EXPECT_ANY_THROW(l->B_PrintClick(l->B_Print));
    // Puts the capture's own delivery back before the capture goes out of scope at the end of this
    // pass.
    if (captura) print::DefineEntrega(captura);
    if (k.falha == Falha::Nenhuma) {
      EXPECT_FALSE(emTransacao) << "a transaction was held open while the job went to the printer";
    }
    // A job counts once it has been handed over. The failing printer and the job that does not go
    // out therefore show 1 with nothing marked, while the failures before the hand-over show 0.
    ASSERT_EQ(cap.Trabalhos().size(), k.trabalhos);
    if (k.trabalhos == 1) {
      EXPECT_EQ(cap.Trabalhos()[0].paginas.size(), 3u);
      EXPECT_EQ(cap.Trabalhos()[0].titulo, "Emissão dos Fretes");
    }
    EXPECT_EQ(Linhas(estado), k.depois);
  }
  // The last hook refers to a variable of a loop pass that has ended, so it is removed before the
  // form is used or freed.
  l->RDprint1.Envio = nullptr;
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// The failure lies on the last of three bills, so the first two have been through the release by
// then or are about to be. The expected result is that neither keeps a mark or a freight invoice.
TEST_F(FretesCTRC, AReleaseRunThatFailsOnTheThirdBillReleasesNoneAndSaysSo) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  for (int n : {1, 2, 3}) {
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
    l->DBGrid1->SetCurrentRowSelected(true);
  }
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  // Another desk cancels bill 3 while the list shows it.
  session_->Execute("UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO = 'C' WHERE NUMERO_CTRC = 3");
  messages->ExpectDlg("O CTRC 3 está cancelado!\rNenhum CTRC foi liberado para emissão.", ui::mtError, ui::mbOK,
                      ui::mrOk);
  EXPECT_THROW(l->b_liberar_emissaoClick(l), ui::EAbort);
  const std::string estado = "SELECT NUMERO_CTRC, LIBERADO, CASE WHEN SEQUENCIAL_NOTA_SAIDA_FRETE IS NULL THEN 0"
                             " ELSE 1 END FROM TALVO_PEC.FRETE_CTRC ORDER BY 1";
  EXPECT_EQ(Linhas(estado), "1|0|0\n2|0|0\n3|0|0\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE ORIGEM = 'T'").AsInteger(), 0);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

// The plain working path with no failure: edit a bill, save it, then release three bills together.
// Just the tax situation and an observation are typed, so the rest of what a save demands must
// come from the generation.
TEST_F(FretesCTRC, TheDemosBillsAreEditedSavedAndReleasedForEmission) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  // The clerk opens bill 1, types its ICMS tax situation and a note, and saves.
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    db::Query& q = *d.MainTable;
    q.FieldByName("SITUACAO_TRIBUTACAO_ICMS").SetAsString("000");
    q.FieldByName("OBSERVACAO").SetAsString("entregar pela manhã");
    // Saved explicitly inside the script; the mrOk that follows just closes the dialog. The text
    // typed in small letters is stored in capitals, including the accented letter.
    d.Grava();
    return ui::mrOk;
  });
  l->B_NovoClick(l->B_Altera);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO_TRIBUTACAO_ICMS, OBSERVACAO, ALTERADO FROM TALVO_PEC.FRETE_CTRC"
                   " WHERE NUMERO_CTRC = 1"),
            "1|0|ENTREGAR PELA MANHÃ|1\n");  // the situation is a number column
  // The three bills released for emission, each with its freight invoice.
  l->FiltrarTipo();
  for (int n : {1, 2, 3}) {
    ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
    l->DBGrid1->SetCurrentRowSelected(true);
  }
  l->b_liberar_emissaoClick(l);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, LIBERADO, SITUACAO_CTE, CASE WHEN SEQUENCIAL_NOTA_SAIDA_FRETE IS NULL THEN 0"
                   " ELSE 1 END FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"),
            "1|1|D|1\n2|1|D|1\n3|1|D|1\n");
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}
