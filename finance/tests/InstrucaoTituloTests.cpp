// Bulk collection instructions in return mode: the titles of a returned order
// (the statement the returns wizard hands over), the work list and its total,
// the complement checks, the species change with its account, the
// confirmation related to the return, and the integral-return check.
#include <QtCore/qnamespace.h>

#include <functional>
#include "finance/U_Instrucao_Titulo.h"
#include "foundation/C_PesquisaGlobal.h"
#include "finance/tests/TituloReceberFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

using titulo_teste::TituloFixture;

namespace {

// Everything hangs on :SEQUENCIAL_PEDIDO, which the fixture fills through
// devolucao.sequencial_pedido. The quoted aliases are part of the contract: the tests look up
// "Numero" and "Valor" by these names, and a renamed alias breaks the column lookups. ORDER BY 1
// sorts by the title's key, so before a column click the list opens in creation order and First()
// lands on titulos[0].
const char* const kTitulosDoPedido =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\","
    " T.ID_ESPECIE_COBRANCA \"Especie\", C.RAZAO_SOCIAL \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\","
    " T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\","
    " T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\","
    " TALVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ABERTO"
    "  FROM TALVO_FIN.TITULO_RECEBER T LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER"
    "        FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"
    " ORDER BY 1";

// Gives each test three titles of order 500, four instructions and a filled return. A test adjusts
// devolucao first and calls Abre afterwards, because the return is handed to the screen there.
// Messages and dialog answers are registered before the click that triggers them.
class InstrucoesEmLote : public TituloFixture {
protected:
  void SetUp() override {
    TituloFixture::SetUp();
    // 61 rebate (a number), 62 a new due date, 70 species change, 71 integral return.
    const std::tuple<int, const char*, const char*, const char*> tipos[] = {
        {61, "Abatimento", "A", "N"}, {62, "Prorrogação", "D", "D"}, {70, "Troca de espécie", "I", "C"},
        {71, "Devolução integral", "A", "N"}};
    // The code is bound to both the id and the code column, so 61 finds the same instruction
    // whichever of the two a statement uses. tipo is the kind that the detail dialog checks the
    // complement by: "N" a number, "D" a date, "C" free text.
    for (const auto& [codigo, descricao, campo, tipo] : tipos)
      Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
          " CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, COMPLEMENTO) VALUES (:i, :i, :d, :c, :t, 1)",
          {{"i", codigo}, {"d", descricao}, {"c", campo}, {"t", tipo}});
    // There is no WHERE, so the row or rows of PARAMETROS all get these codes. 71 is the integral
    // code in both columns, which the integral-return test relies on when it opens the screen with
    // 71.
    Sql("UPDATE TALVO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_INTEGRAL = 71, INSTRUCAO_INTEGRAL_DEPOSITO = 71,"
        " CODIGO_INSTRUCAO_PARCIAL = 61, INSTRUCAO_PARCIAL_DEPOSITO = 62");
    // The values are chosen so that sums tell which titles are in: 100 + 250.5 + 400.25 = 750.75,
    // and without the first title 650.75.
    for (double v : {100.0, 250.5, 400.25}) {
      const int k = Titulo({.valor = v, .manual = 0});
      titulos.push_back(k);
      // The titles reach the list through this relation to order 500, the number set in
      // sequencial_pedido below. Without the row the statement's subquery would skip the title.
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO)"
          " VALUES (:k, 500)", {{"k", k}});
    }
    // A rebate of zero on the titles makes "value less rebate" equal the plain value, 100.00 for
    // the first one.
    Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ABATIMENTO = 0");
    // The starting point is a partial return: total_geral 1234.56 is the complement the dialog
    // proposes, and 8801 is the id under which confirmed instructions are related to the return.
    // Tests override single fields and leave the rest.
    devolucao.sql_titulos = kTitulosDoPedido;
    devolucao.sequencial_pedido = 500;
    devolucao.tipo = 2;
    devolucao.id_devolucao = 8801;
    devolucao.total_geral = 1234.56;
  }
  void TearDown() override {
    // tela is null when a test has freed the screen itself, and the check keeps it from being
    // freed twice.
    if (tela) ui::Free(tela);
    TituloFixture::TearDown();
  }
  // The screen as the returns wizard opens it.
  void Abre(const db::Value& instrucao = db::Value(61)) {
    // The return and the instruction go in before DoShowing, so the screen already has them when
    // its showing code runs. An empty db::Value opens it without a given instruction. tela is
    // overwritten here, so a test that opens the screen more than once has to free the previous
    // one first.
    tela = ui::Form::Create<TF_Instrucao_Titulo>(app.get());
    tela->AbreDevolucao(devolucao, instrucao);
    tela->DoShowing();
  }
  // The detail dialog answers with this complement and observation.
  void Dialogo(const std::string& complemento, const std::string& observacao) {
    // This just registers the answer; it runs later, when b_adiciona opens the dialog. The two
    // strings are therefore captured by value, since the caller's temporaries are gone by then.
    // The result is whatever B_OK left in the form, so a refused complement does not come back as
    // mrOk.
    dialogs->On("TF_Instrucao_Titulo_Detalhe", [complemento, observacao](ui::Form& f) {
      auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
      d.DoShowing();
      // The callers open the screen with instruction 61, whose kind is "N", so the date editor has
      // to be off.
      EXPECT_FALSE(d.DezeziDBDateTimeEdit1->Enabled());
      d.Linhas->FieldByName("COMPLEMENTO").SetAsString(complemento);
      d.Linhas->FieldByName("OBSERVACAO").SetAsString(observacao);
      d.B_OK->Click();
      return d.GetModalResult();
    });
  }
  // Keys in creation order: titulos[0] is the 100.00 title, titulos[1] the 250.50 one and
  // titulos[2] the 400.25 one.
  std::vector<int> titulos;
  // Handed to the screen by Abre; a change made after that call is not passed on again by the
  // fixture.
  TDevolucaoInstrucao devolucao;
  // A plain pointer that TearDown frees. A test that frees the screen itself must either set this
  // to null or open a new one.
  TF_Instrucao_Titulo* tela = nullptr;
};

}  // namespace

// Walks the whole path of a partial return: mark, add, remove, add again, confirm, and then reads
// the stored rows.
TEST_F(InstrucoesEmLote, ThreeMarkedTitlesTakeOneDialogAndAreConfirmedRelatedToTheReturn) {
  Abre();
  EXPECT_EQ(tela->Lb_Instrucao->Caption(), "Abatimento");
  EXPECT_FALSE(tela->b_confirmar->Enabled());
  tela->b_seleciona->Click();
  ASSERT_EQ(tela->DBGrid1->SelectedCount(), 3);
  // Counts how often the dialog opens. One answer has to serve the three marked titles, so the
  // count stays at 1 while the work list gets three rows.
  int vezes = 0;
  dialogs->On("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
    ++vezes;
    auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
    d.DoShowing();
    // The return's complement, written with "." as the decimal point.
    EXPECT_EQ(d.Linhas->FieldByName("COMPLEMENTO").AsString(), "1234.56");
    d.Linhas->FieldByName("OBSERVACAO").SetAsString("Devolução parcial NF 8812");
    d.B_OK->Click();
    return d.GetModalResult();
  });
  tela->b_adiciona->Click();
  EXPECT_EQ(vezes, 1);
  EXPECT_EQ(tela->Q_Instrucao.RecordCount(), 3);
  // The total adds the titles' values, not the complements: 100.00 + 250.50 + 400.25 = 750.75,
  // although each row carries 1234.56.
  EXPECT_EQ(tela->lblTotal->Caption(), "Total 750,75");
  EXPECT_TRUE(tela->b_confirmar->Enabled());
  // Removing one takes its amount off the total.
  tela->Q_Instrucao.First();
  // The current row is the 100.00 title, so 750.75 drops to 650.75.
  tela->b_remove->Click();
  EXPECT_EQ(tela->lblTotal->Caption(), "Total 650,75");
  // With the marks gone, b_adiciona takes the current title alone. Left marked, the three titles
  // would be added again and the total would not return to 750.75.
  tela->DBGrid1->SetCurrentRowSelected(false);
  tela->DBGrid1->ClearSelection();
  tela->Q_Titulo.First();
  Dialogo("1234.56", "Devolução parcial NF 8812");
  tela->b_adiciona->Click();
  EXPECT_EQ(tela->lblTotal->Caption(), "Total 750,75");

  // The expected message is queued before the click, and VerifyDone then proves that it was shown.
  Espera("Operação confirmada !");
  tela->b_confirmar->Click();
  messages->VerifyDone();
  // Equal MIN and MAX show that the three rows share one complement without reading them one by
  // one. The removed and re-added title must count once, hence 3 and not 4.
  EXPECT_EQ(Texto("SELECT COUNT(*) || '|' || MIN(COMPLEMENTO) || '|' || MAX(COMPLEMENTO) || '|' || MIN(OBSERVACAO)"
                  " FROM TALVO_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_COBRANCA = 61"),
            "3|1234.56|1234.56|Devolução parcial NF 8812");
  // The join goes from the return's relation to the instruction itself, so a relation row that
  // points at no stored instruction would not be counted.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO D JOIN TALVO_FIN.INSTRUCAO_TITULO I"
                  " ON I.ID_INSTRUCAO_TITULO = D.SEQUENCIAL_INSTRUCAO_RECEBER WHERE D.ID_DEVOLUCAO_PEDIDO = 8801"),
            3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO.CLAUSULA_IN WHERE CHAVE = 5"), 3);
  EXPECT_TRUE(tela->Q_Titulo.IsEmpty()) << "the instructed titles leave the list";
  EXPECT_TRUE(tela->Q_Instrucao.IsEmpty());
  EXPECT_FALSE(tela->b_confirmar->Enabled());
  EXPECT_EQ(tela->Edit_Instrucao->Text(), "61") << "the instruction stays";
}

// Drives the detail form directly, without b_adiciona: the kind is set by hand on the form and OK
// is clicked, so the complement check is seen apart from the screen's own steps.
TEST_F(InstrucoesEmLote, TheComplementOfItsKind) {
  Abre();
  // The edges lie in the pairs: 0 passes where -1 is refused, and 28/02/2026 passes where
  // 31/02/2026, a day the calendar does not have, is refused. Dates are day/month/year. Kind "C"
  // takes any text here.
  struct Caso {
    const char* tipo;
    const char* texto;
    std::string erro;  // empty: accepted
  } casos[] = {{"N", "-1", "Não são permitidos valores negativos!"},
               {"N", "0", ""},
               {"N", "1234.56", ""},
               {"D", "31/02/2026", "Data inválida. Por favor, verifique!"},
               {"D", "28/02/2026", ""},
               {"C", "qualquer", ""}};
  TF_Instrucao_Titulo_Detalhe& d = *F_Instrucao_Titulo_Detalhe;
  for (const Caso& c : casos) {
    // Each case works on a freshly appended row that is cancelled at the end of the round, so no
    // complement carries over to the next case.
    tela->Q_Instrucao.Append();
    d.Instrucao.tipo_complemento = c.tipo;
    // The same form serves the whole loop. Without the reset, the mrOk of "1234.56" would still
    // stand when "31/02/2026" is refused, and the refusal would look like an acceptance.
    d.SetModalResult(ui::mrNone);
    d.DoShowing();
    d.Linhas->FieldByName("COMPLEMENTO").SetAsString(c.texto);
    if (!c.erro.empty()) Espera(c.erro);
    d.B_OK->Click();
    messages->VerifyDone();
    // A refusal leaves the result at mrNone, which keeps a modal dialog open for another try.
    EXPECT_EQ(d.GetModalResult(), c.erro.empty() ? ui::mrOk : ui::mrNone) << c.tipo << " " << c.texto;
    tela->Q_Instrucao.Cancel();
  }
  // Ins is "OK", Esc "Cancela".
  tela->Q_Instrucao.Append();
  d.Instrucao.tipo_complemento = "N";
  d.SetModalResult(ui::mrNone);
  d.DoShowing();
  d.Linhas->FieldByName("COMPLEMENTO").SetAsString("-2");
  Espera("Não são permitidos valores negativos!");
  // IsShortCut runs the matching action at once and reports that the key was handled. It is
  // therefore true here as well, although the complement -2 is refused; the verdict is in the
  // message and the modal result.
  EXPECT_TRUE(d.GetPopupMenu()->IsShortCut(ui::TextToShortCut("Ins")));
  messages->VerifyDone();
  d.Linhas->FieldByName("COMPLEMENTO").SetAsString("2");
  EXPECT_TRUE(d.GetPopupMenu()->IsShortCut(ui::TextToShortCut("Ins")));
  EXPECT_EQ(d.GetModalResult(), ui::mrOk);
  // Cleared so that the mrCancel below can come from Esc alone and not from the mrOk that Ins has
  // just left.
  d.SetModalResult(ui::mrNone);
  EXPECT_TRUE(d.GetPopupMenu()->IsShortCut(ui::TextToShortCut("Esc")));
  EXPECT_EQ(d.GetModalResult(), ui::mrCancel);
  tela->Q_Instrucao.Cancel();
}

// The complement a return proposes, by its composition, indicator, scope and totals, against
// the first title (100,00 open, no rebate).
TEST_F(InstrucoesEmLote, TheReturnProposesTheComplementOfItsKind) {
  // ajusta receives a fresh copy of the fixture's return and changes the fields its case is about;
  // complemento is the text the dialog must then show, with two decimals and a point.
  struct Caso {
    const char* nome;
    std::function<void(TDevolucaoInstrucao&)> ajusta;
    const char* complemento;
  } casos[] = {
      {"over-price discount, half up on the third decimal",
       [](TDevolucaoInstrucao& d) {
         d.composicao = "O";
         // The nearest double to 1.005 lies slightly below it, so rounding the raw binary value to
         // two decimals would give 1.00. The expected 1.01 asks for rounding half up on the
         // decimal digits.
         d.desconto_sobrepreco = 1.005;
       },
       "1.01"},
      {"integral: discount and ST within the open value",
       [](TDevolucaoInstrucao& d) {
         // 40 + 10 = 50, which is below the open value of 100.00 and is proposed as it is.
         d.abrangencia = 1;
         d.total_desconto_2 = 40;
         d.total_valor_icms_st = 10;
       },
       "50.00"},
      {"integral: more than the open value",
       [](TDevolucaoInstrucao& d) {
         // 140 + 10 = 150 exceeds the open value, so the proposal stops at 100.00.
         d.abrangencia = 1;
         d.total_desconto_2 = 140;
         d.total_valor_icms_st = 10;
       },
       "100.00"},
      {"partial: the return's total", [](TDevolucaoInstrucao&) {}, "1234.56"},
      {"indicator 1: the discount", [](TDevolucaoInstrucao& d) {
         // 30 is below the title's 100.00 less a rebate of 0, so the discount itself is proposed.
         d.indicador = 1;
         d.total_desconto = 30;
       },
       "30.00"},
      {"indicator 1: the title's value less its rebate", [](TDevolucaoInstrucao& d) {
         // 150 is more than 100.00 - 0, so the title's value less its rebate wins.
         d.indicador = 1;
         d.total_desconto = 150;
       },
       "100.00"},
  };
  // Each round starts again from this copy. Otherwise the scope set by an integral case would leak
  // into the partial case after it, which sets nothing itself.
  const TDevolucaoInstrucao base = devolucao;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    devolucao = base;
    c.ajusta(devolucao);
    // The first round finds no screen; later rounds free the previous one before Abre overwrites
    // the pointer. The last screen is left to TearDown.
    if (tela) ui::Free(tela);
    Abre();
    // Empty at the start of each round, so a dialog that does not open shows up as a mismatch
    // instead of repeating the previous proposal.
    std::string proposto;
    dialogs->On("TF_Instrucao_Titulo_Detalhe", [&](ui::Form& f) {
      auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
      d.DoShowing();
      proposto = d.Linhas->FieldByName("COMPLEMENTO").AsString();
      // Cancelling is enough, because the test wants the proposal and not a row in the work list.
      return ui::mrCancel;
    });
    // The caps in the cases are worked out for the first title, the 100.00 one, so the cursor must
    // stand on it.
    tela->Q_Titulo.First();
    tela->b_adiciona->Click();
    EXPECT_EQ(proposto, c.complemento);
  }
}

// An instruction without a value of its own takes "." on one title and on many.
TEST_F(InstrucoesEmLote, AnInstructionOfKindVKeepsItsDot) {
  // Kind "V" is added here, since the fixture's four instructions do not include it.
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO,"
      " TIPO_COMPLEMENTO, COMPLEMENTO) VALUES (63, 63, 'Protestar', 'V', 1)");
  Abre(db::Value(63));
  dialogs->On("TF_Instrucao_Titulo_Detalhe", [](ui::Form& f) {
    auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
    d.DoShowing();
    // The complement cannot be typed for this kind, so the handler fills in the observation alone
    // and OK must still accept the row.
    EXPECT_TRUE(d.Linhas->FieldByName("COMPLEMENTO").ReadOnly);
    d.Linhas->FieldByName("OBSERVACAO").SetAsString("Protesto em cartório");
    d.B_OK->Click();
    return d.GetModalResult();
  });
  tela->Q_Titulo.First();
  tela->b_adiciona->Click();
  ASSERT_EQ(tela->Q_Instrucao.RecordCount(), 1);
  // The first title is already in the work list. Marking and adding the three titles takes it a
  // second time, so the list goes from 1 to 4 rows.
  tela->b_seleciona->Click();
  tela->b_adiciona->Click();
  ASSERT_EQ(tela->Q_Instrucao.RecordCount(), 4);
  for (tela->Q_Instrucao.First(); !tela->Q_Instrucao.Eof(); tela->Q_Instrucao.Next()) {
    EXPECT_EQ(tela->Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), ".");
    EXPECT_EQ(tela->Q_Instrucao.FieldByName("OBSERVACAO").AsString(), "Protesto em cartório");
  }
  // The title that is in twice also counts twice: 100.00 + 750.75 = 850.75.
  EXPECT_EQ(tela->lblTotal->Caption(), "Total 850,75");
}

// Follows the species change from the typed code to the stored row. No answer for the detail
// dialog is registered: the complement and the observation come from the screen itself.
TEST_F(InstrucoesEmLote, ASpeciesChangeToACollectionSpeciesNeedsALocalCompanyAndAnAccountOfItsBank) {
  Abre(db::Value());
  tela->Edit_Instrucao->SetText("70");
  // SetText alone does not stand for leaving the field, so the exit handler is called by hand,
  // here and for the other edits.
  tela->Edit_InstrucaoExit(tela->Edit_Instrucao);
  ASSERT_TRUE(tela->Edit_Especie->Enabled());
  tela->Edit_Especie->SetText("59");
  messages->ExpectBox("Espécie de Cobrança não cadastrada!", ".:: Atenção ::.");
  // An unknown species aborts the exit handler by EAbort after its message, and the label falls
  // back to "< Nenhum >". The account's handler further down reports a refusal by returning false
  // instead.
  EXPECT_THROW(tela->Edit_EspecieExit(tela->Edit_Especie), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(tela->lblEspecie->Caption(), "< Nenhum >");
  tela->Edit_Especie->SetText("50");
  tela->Edit_EspecieExit(tela->Edit_Especie);
  ASSERT_TRUE(tela->pnlContaCorrente->Visible()) << "a collection species (CO)";
  EXPECT_EQ(tela->lblEspecie->Caption(), "Cobrança Bradesco");
  tela->Q_Titulo.First();
  // The species is accepted without a company; the check comes when the title is added, and a
  // refusal must leave the work list empty.
  messages->ExpectBox("Informe a Empresa Local!", ".:: Atenção ::.");
  tela->b_adiciona->Click();
  messages->VerifyDone();
  EXPECT_TRUE(tela->Q_Instrucao.IsEmpty());
  tela->EdtEmpresaLocal->SetText("1");
  tela->EdtEmpresaLocalExit(tela->EdtEmpresaLocal);
  EXPECT_EQ(tela->lblEmpresaLocal->Caption(), "Frigorifico Talvo Ltda");
  // An account of another bank is refused.
  tela->EdtContaCorrente->SetText("0077777");
  messages->ExpectBox("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!", ".:: Atenção ::.");
  EXPECT_FALSE(tela->EdtContaCorrenteExit(tela->EdtContaCorrente));
  messages->VerifyDone();
  // Branch 2's account belongs to a company the local company is a branch of? No: company 1 has branch 2,
  // so company 2's accounts count for company 2 only; company 1's own account is taken.
  tela->EdtContaCorrente->SetText("0012345");
  // The account's exit handler is not called after this last SetText. The row must still carry the
  // account's sequence 1, and lblBanco its bank.
  tela->b_adiciona->Click();
  ASSERT_EQ(tela->Q_Instrucao.RecordCount(), 1);
  EXPECT_EQ(tela->Q_Instrucao.FieldByName("COMPLEMENTO").AsString(), "50") << "the species' code";
  EXPECT_EQ(tela->Q_Instrucao.FieldByName("OBSERVACAO").AsString(), ".");
  EXPECT_EQ(tela->Q_Instrucao.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 1);
  EXPECT_EQ(tela->lblBanco->Caption(), "237 - Bradesco");
  Espera("Operação confirmada !");
  tela->b_confirmar->Click();
  // The stored row has the new species' code as its complement, with the account's sequence beside
  // it.
  EXPECT_EQ(Texto("SELECT COMPLEMENTO || '|' || SEQ_CONTA_CORRENTE FROM TALVO_FIN.INSTRUCAO_TITULO"), "50|1");
}

// The older instruction is inserted directly, so the screen has not confirmed it. It counts in the
// sum that is checked on closing, but it must survive when the user answers "No".
TEST_F(InstrucoesEmLote, TheIntegralReturnCheckDeletesOnlyWhatThisScreenConfirmed) {
  // An older instruction of the integral code on the order's first title.
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
      " COMPLEMENTO) VALUES (TALVO_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, :k, 71, '100.00')", {{"k", titulos[0]}});
  // With scope 1 two totals matter separately: total_desconto, 500, is what the closing check
  // compares with, while total_desconto_2 and the ST make up the proposed complement.
  devolucao.tipo = 1;
  devolucao.abrangencia = 1;
  devolucao.total_desconto = 500;
  devolucao.total_desconto_2 = 30;
  devolucao.total_valor_icms_st = 20.5;
  Abre(db::Value(71));
  tela->Q_Titulo.First();
  // Scope integral: the discount and ST of the return, at most the open value.
  dialogs->On("TF_Instrucao_Titulo_Detalhe", [](ui::Form& f) {
    auto& d = static_cast<TF_Instrucao_Titulo_Detalhe&>(f);
    // 30 + 20.5 = 50.50, below the open 100.00. The handler reads it without calling DoShowing, so
    // the screen must have filled in the complement before the dialog opens.
    EXPECT_EQ(d.Linhas->FieldByName("COMPLEMENTO").AsString(), "50.50");
    d.B_OK->Click();
    return d.GetModalResult();
  });
  tela->b_adiciona->Click();
  Espera("Operação confirmada !");
  tela->b_confirmar->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 2);
  // The sum takes both instructions, the older 100.00 and the new 50.50, giving 150,50 against the
  // return's 500,00. The difference raises the question.
  const std::string pergunta =
      "Valor da Instrução (R$ 150,50) não confere com o Valor Total da Devolução (R$ 500,00). Deseja Continuar!";
  messages->ExpectDlg(pergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrNo);
  // The handler's answer comes back through this variable: it starts as true, and "No" must turn
  // it to false.
  bool pode = true;
  tela->FormCloseQuery(tela, pode);
  messages->VerifyDone();
  EXPECT_FALSE(pode) << "the screen stays open";
  EXPECT_EQ(Texto("SELECT COMPLEMENTO FROM TALVO_FIN.INSTRUCAO_TITULO"), "100.00") << "the older one stays";
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"), 0) << "nor its relation to the return";
  EXPECT_EQ(tela->Q_Titulo.RecordCount(), 3) << "its title may be instructed again";
  EXPECT_TRUE(tela->b_adiciona->Enabled());
  // With "Yes" nothing is deleted.
  messages->ExpectDlg("Valor da Instrução (R$ 100,00) não confere com o Valor Total da Devolução (R$ 500,00). Deseja Continuar!",
                      ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // Set back to true, because the first call left it false.
  pode = true;
  tela->FormCloseQuery(tela, pode);
  EXPECT_TRUE(pode);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.INSTRUCAO_TITULO"), 1);
}

// The species' exit completes what the choice needs: the return brings type, scope and
// classification, and the species brings whether its collection is electronic.
TEST_F(InstrucoesEmLote, TheInstructionPresetByKindScopeAndCollection) {
  // Each column gets a number of its own, so the text in Edit_Instrucao tells exactly which
  // parameter was picked.
  Sql("UPDATE TALVO_FIN.PARAMETROS SET CLASSIFICACAO_COM_ENVIO = 1, CLASSIFICACAO_SEM_ENVIO = 2,"
      " CODIGO_INSTRUCAO_PARCIAL = 3, INSTRUCAO_PARCIAL_DEPOSITO = 4, CODIGO_INSTRUCAO_INTEGRAL = 5,"
      " INSTRUCAO_INTEGRAL_DEPOSITO = 6, DEVOLUCAO_OUTRA_VENDA_C_ENVIO = 7, DEVOLUCAO_OUTRA_VENDA_S_ENVIO = 8");
  // Type 6 or the classification flag selects the pair 1/2, type 8 the pair 7/8, and types 0 and 1
  // take 3/4 for scope 0 and 5/6 for scope 1. Electronic collection picks the first of a pair,
  // otherwise the second. Type 8 with scope 1 and no electronic collection gives 8 and not 6, so
  // the type goes before the scope. Type 2 presets nothing.
  struct Caso {
    int tipo, abrangencia;
    bool classificacao, eletronica;
    std::string codigo;
  } casos[] = {{6, 0, false, true, "1"}, {0, 0, true, false, "2"}, {0, 0, false, true, "3"}, {1, 0, false, false, "4"},
               {1, 1, false, true, "5"}, {0, 1, false, false, "6"}, {8, 0, false, true, "7"}, {8, 1, false, false, "8"},
               {2, 0, false, true, ""}};
  for (const Caso& c : casos) {
    // Applies to every species, including the 51 typed below, and must be in place before its exit
    // handler runs.
    Sql("UPDATE TALVO_FIN.ESPECIE_COBRANCA SET COBRANCA_ELETRONICA = :e", {{"e", c.eletronica ? 1 : 0}});
    devolucao.tipo = c.tipo;
    devolucao.abrangencia = c.abrangencia;
    devolucao.classificacao = c.classificacao;
    Abre(db::Value());
    tela->Edit_Especie->SetText("51");
    tela->Edit_EspecieExit(tela->Edit_Especie);
    EXPECT_EQ(tela->Edit_Instrucao->Text(), c.codigo) << c.tipo << "/" << c.abrangencia;
    // Freed and set to null in each round: Abre would otherwise lose the old screen, and TearDown
    // would free the last one a second time.
    ui::Free(tela);
    tela = nullptr;
  }
}

TEST_F(InstrucoesEmLote, ReviewPictures) {
  Abre();
  tela->b_seleciona->Click();
  Dialogo("1234.56", "Devolução parcial NF 8812");
  tela->b_adiciona->Click();
  // The size is fixed so that the picture does not depend on the default one, and the pending
  // events are processed before the shot so that the new layout is in it.
  tela->resize(900, 600);
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(tela, "TF_Instrucao_Titulo").empty());
  TF_Instrucao_Titulo_Detalhe& d = *F_Instrucao_Titulo_Detalhe;
  tela->Q_Instrucao.First();
  // The dialog is pictured outside its modal run, so the kind that the screen would normally hand
  // over is set here.
  d.Instrucao.tipo_complemento = "N";
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Instrucao_Titulo_Detalhe").empty());
}

TEST_F(InstrucoesEmLote, TheInstructionLookupOffersOnlyPermittedCodesUpToTheCompanysLimit) {
  // The limit includes its own value: with 70, code 70 is still offered and 71 is not.
  Sql("UPDATE TALVO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_COBRANCA = 70");
  // A row for a user restricts the code to the users listed for it. Codes 62 and 70 have no such
  // row and stay open to everybody, which is why both are still offered.
  Sql("INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USERNAME) VALUES (61, 'OUTRO')");
  Abre(db::Value());
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& f) {
    auto& p = static_cast<TF_PesquisaGlobal&>(f);
    std::vector<std::string> codigos;
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) codigos.push_back(p.Query.FieldByName("Código").AsString());
    EXPECT_EQ(codigos, (std::vector<std::string>{"62", "70"})) << "61 is another user's, 71 past the limit";
    // The lookup returns its current row, so the cursor is put on 62 before OK.
    p.Query.Locate("Código", db::Value(62));
    p.B_OK->Click();
    return ui::mrOk;
  });
  tela->b_instrucao->Click();
  EXPECT_EQ(tela->Edit_Instrucao->Text(), "62");
  EXPECT_EQ(tela->Lb_Instrucao->Caption(), "Prorrogação");
}

TEST_F(InstrucoesEmLote, ATitleClickSortsTheTitlesAndTheSortSurvivesAConfirmation) {
  // The numbers run against the values: C-1 is 100.00, A-1 is 250.50 and B-1 is 400.25. Sorting by
  // number gives A, B, C and by value C, A, B, so the two sorts cannot be confused. The update
  // comes before Abre, so the screen reads the new numbers.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO = CASE SEQUENCIAL_TITULO_RECEBER WHEN :a THEN 'C-1'"
      " WHEN :b THEN 'A-1' ELSE 'B-1' END",
      {{"a", titulos[0]}, {"b", titulos[1]}});
  Abre();
  // Reads the list in its current order and leaves the cursor at the end, which is why a title is
  // chosen with First() before it is added.
  auto numeros = [this] {
    std::vector<std::string> r;
    for (tela->Q_Titulo.First(); !tela->Q_Titulo.Eof(); tela->Q_Titulo.Next())
      r.push_back(tela->Q_Titulo.FieldByName("Numero").AsString());
    return r;
  };
  ui::GridColumn* numero = tela->DBGrid1->ColumnByFieldName("Numero");
  ASSERT_NE(numero, nullptr);
  tela->DBGrid1->OnTitleClick(tela->DBGrid1, numero);
  EXPECT_EQ(numeros(), (std::vector<std::string>{"A-1", "B-1", "C-1"}));
  // A second sort replaces the first (the key order is the titles' creation order).
  tela->DBGrid1->OnTitleClick(tela->DBGrid1, tela->DBGrid1->ColumnByFieldName("Valor"));
  // By value the order is 100.00, 250.50, 400.25, that is C-1, A-1, B-1.
  EXPECT_EQ(numeros(), (std::vector<std::string>{"C-1", "A-1", "B-1"}));
  // Back to the number order, so that First() below means A-1.
  tela->DBGrid1->OnTitleClick(tela->DBGrid1, numero);

  // Ins in the title grid adds, Ctrl+Del in the work list removes.
  tela->Q_Titulo.First();
  Dialogo("1234.56", "");
  // The shortcut adds the title immediately, so the dialog's answer has to be registered before
  // this line.
  EXPECT_TRUE(tela->DBGrid1->GetPopupMenu()->IsShortCut(ui::TextToShortCut("Ins")));
  ASSERT_EQ(tela->Q_Instrucao.RecordCount(), 1);
  EXPECT_TRUE(tela->DBGrid2->GetPopupMenu()->IsShortCut(ui::TextToShortCut("Ctrl+Del")));
  EXPECT_TRUE(tela->Q_Instrucao.IsEmpty());
  EXPECT_FALSE(tela->b_remove->Enabled());

  // A-1 comes first under the number sort, and it is the title that must be missing after the
  // confirmation.
  tela->Q_Titulo.First();
  Dialogo("1234.56", "");
  tela->b_adiciona->Click();
  Espera("Operação confirmada !");
  tela->b_confirmar->Click();
  // Key order would give C-1, B-1. The result B-1, C-1 therefore shows that the number sort was
  // applied again after the list was reloaded.
  EXPECT_EQ(numeros(), (std::vector<std::string>{"B-1", "C-1"})) << "the instructed title leaves, the sort stays";
  tela->DBGrid1->OnTitleClick(tela->DBGrid1, tela->DBGrid1->ColumnByFieldName("Valor"));
  EXPECT_EQ(numeros(), (std::vector<std::string>{"C-1", "B-1"}));
}

TEST_F(InstrucoesEmLote, TheLocalCompanyAndAccountLookups) {
  Abre(db::Value());
  // The account panel appears for a collection species alone, so instruction 70 and species 50 are
  // entered before the lookups can be tried.
  tela->Edit_Instrucao->SetText("70");
  tela->Edit_InstrucaoExit(tela->Edit_Instrucao);
  tela->Edit_Especie->SetText("50");
  tela->Edit_EspecieExit(tela->Edit_Especie);
  ASSERT_TRUE(tela->pnlContaCorrente->Visible());
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& f) {
    auto& p = static_cast<TF_PesquisaGlobal&>(f);
    EXPECT_TRUE(p.Query.Locate("Código", db::Value(1)));
    p.B_OK->Click();
    return ui::mrOk;
  });
  int tecla = Qt::Key_F3;
  // F3 in the edit opens the company lookup, and choosing a row must fill both the code and the
  // label, with no exit handler called here.
  tela->EdtEmpresaLocal->OnKeyDown(tela->EdtEmpresaLocal, tecla, 0);
  EXPECT_EQ(tela->EdtEmpresaLocal->Text(), "1");
  EXPECT_EQ(tela->lblEmpresaLocal->Caption(), "Frigorifico Talvo Ltda");
  // The account lookup offers the accounts of the species' bank of the local company.
  dialogs->On("TF_PesquisaGlobal", [](ui::Form& f) {
    auto& p = static_cast<TF_PesquisaGlobal&>(f);
    std::vector<std::string> contas;
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next()) contas.push_back(p.Query.FieldByName("Número").AsString());
    // The comparison is exact: account 0077777, which belongs to another bank, must not be
    // offered.
    EXPECT_EQ(contas, (std::vector<std::string>{"0012345"}));
    p.Query.First();
    p.B_OK->Click();
    return ui::mrOk;
  });
  tela->b_conta_corrente->Click();
  messages->VerifyDone();
  EXPECT_EQ(tela->EdtContaCorrente->Text(), "0012345");
  EXPECT_EQ(tela->lblBanco->Caption(), "237 - Bradesco");
}
