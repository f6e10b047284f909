// Settlement of open titles: the amounts a run proposes, the refusals before
// anything is written, cash settlement through the title dialog, and the
// title dialog's recalculation and account checks.
#include "finance/tests/RecebimentoTituloFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/tests/NumericLocale.h"
#include "platform/ui/Events.h"

#include <functional>
#include <set>

using recebimento_teste::RecebimentoFixture;
using namespace recebimento_teste;

namespace {

// Adds a probe to the fixture: the work row is read while the title dialog is open, then the
// dialog is left, so a test can compare the proposed amounts and accounts without settling the
// title.
class Recebimento : public RecebimentoFixture {
protected:
  // The work row the title dialog was opened on, as the dialog saw it.
  struct Linha {
    double bruto = 0, liquido = 0, a1 = 0, a2 = 0, d1 = 0, d2 = 0;
    std::string ca1, ca2, cd1, cd2;
  };
  // Runs a cash settlement of the title and captures the proposal; the
  // user leaves the dialog, so nothing is settled.
  Linha Proposta(int chave) {
    Linha l;
    // The dialog opens inside the click further down, so the handler has to be registered first.
    // The class cast to must match the form name given here, because static_cast checks nothing at
    // run time.
    dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
      db::DataSet& w = *static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).MainTable;
      l = {w.FieldByName("VALOR_BRUTO").AsFloat(), w.FieldByName("VALOR_LIQUIDO").AsFloat(),
           w.FieldByName("ACRESCIMO1").AsFloat(),  w.FieldByName("ACRESCIMO2").AsFloat(),
           w.FieldByName("DESCONTO1").AsFloat(),   w.FieldByName("DESCONTO2").AsFloat(),
           w.FieldByName("CONTA_CA1").AsString(),  w.FieldByName("CONTA_CA2").AsString(),
           w.FieldByName("CONTA_CD1").AsString(),  w.FieldByName("CONTA_CD2").AsString()};
      static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).B_Sair->Click();
      return ui::mrCancel;
    });
    // Cash settlement works on the current row of the open list, not on a selection. EXPECT is
    // used because gtest's ASSERT macros return without a value and do not compile in a function
    // returning Linha.
    EXPECT_TRUE(Posiciona(chave));
    tela->b_baixar->Click();
    // The handler holds a reference to the local l, so it must be gone before this function
    // returns; a later dialog would otherwise write to a dead variable.
    dialogs->Remove("TF_Recebimento_Titulo_Banco_Detalhe");
    return l;
  }
};

}  // namespace

TEST_F(Recebimento, TheProposalFollowsTheParametersTheDueDateAndTheDiscountDate) {
  // 1 000,00 with a 2 % fine and 1,50 a day; 10 % discount; rebate 7,00.
  struct Caso {
    const char* nome;
    int dias;           // due date from today
    int diasDesconto;   // discount date from today (999: none)
    std::map<std::string, int> flags;
    double a1, a2, d1, d2;
  };
  // Flags are columns of the parameter row and outlast a case, while Flags() writes just the
  // columns it is given. Each case therefore starts by setting these eight to 0; otherwise the
  // fine of the first case would still be on in the later ones.
  const std::map<std::string, int> nenhum = {
      {"REC_ACRESCIMO1_MULTA", 0}, {"REC_ACRESCIMO1_MORA", 0}, {"REC_ACRESCIMO2_MULTA", 0},
      {"REC_ACRESCIMO2_MORA", 0},  {"REC_DESCONTO1_DESCONTO_ATE", 0}, {"REC_DESCONTO1_ABATIMENTO", 0},
      {"REC_DESCONTO2_DESCONTO_ATE", 0}, {"REC_DESCONTO2_ABATIMENTO", 0}};
  // Four days late, the fine is 2 % of 1000 = 20 and the interest 4 x 1.50 = 6: together 26 on one
  // surcharge, or 20 and 6 on two. In time, the discount is 10 % of 1000 = 100, and with the
  // rebate of 7 on the same field 107.
  const Caso casos[] = {
      {"overdue, fine and interest on surcharge 1", -4, 999,
       {{"REC_ACRESCIMO1_MULTA", 1}, {"REC_ACRESCIMO1_MORA", 1}}, 26, 0, 0, 0},
      {"overdue, fine on 1 and interest on 2", -4, 999,
       {{"REC_ACRESCIMO1_MULTA", 1}, {"REC_ACRESCIMO2_MORA", 1}}, 20, 6, 0, 0},
      {"not overdue: no surcharge whatever the flags", 3, 999,
       {{"REC_ACRESCIMO1_MULTA", 1}, {"REC_ACRESCIMO1_MORA", 1}, {"REC_ACRESCIMO2_MULTA", 1}}, 0, 0, 0, 0},
      {"base date on the discount date", 3, 0, {{"REC_DESCONTO1_DESCONTO_ATE", 1}}, 0, 0, 100, 0},
      {"one day after the discount date", 3, -1, {{"REC_DESCONTO1_DESCONTO_ATE", 1}}, 0, 0, 0, 0},
      {"no discount date", 3, 999, {{"REC_DESCONTO2_DESCONTO_ATE", 1}}, 0, 0, 0, 0},
      {"rebate whatever the date", -4, -1, {{"REC_DESCONTO2_ABATIMENTO", 1}}, 0, 0, 0, 7},
      {"discount and rebate on one", 3, 5, {{"REC_DESCONTO1_DESCONTO_ATE", 1}, {"REC_DESCONTO1_ABATIMENTO", 1}},
       0, 0, 107, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Flags(nenhum);
    Flags(c.flags);
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER");
    const int k = TituloCobranca({.valor = 1000, .dias = c.dias, .multa = 2, .mora = 1.5, .desconto = 10,
                                  .abatimento = 7, .diasDesconto = c.diasDesconto});
    Abre();
    Tipo(kVista);
    const Linha l = Proposta(k);
    // Fine and interest count here even when no flag places them on a surcharge. In the rebate
    // case, four days late, the net is 1000 + 20 + 6 = 1026, although gross 1000 less the proposed
    // rebate of 7 would give 993.
    const double atualizado = c.dias < 0 ? 1000 + 20 + 1.5 * -c.dias : 1000;
    EXPECT_EQ(l.bruto, 1000);
    EXPECT_EQ(l.liquido, atualizado) << "the updated value, not recomputed from the proposal";
    EXPECT_EQ(l.a1, c.a1);
    EXPECT_EQ(l.a2, c.a2);
    EXPECT_EQ(l.d1, c.d1);
    EXPECT_EQ(l.d2, c.d2);
    // A zero amount keeps no account; the others the parameters' accounts.
    EXPECT_EQ(l.ca1, c.a1 > 0 ? "3.1.9.01" : "");
    EXPECT_EQ(l.ca2, c.a2 > 0 ? "3.1.9.02" : "");
    EXPECT_EQ(l.cd1, c.d1 > 0 ? "4.1.9.01" : "");
    EXPECT_EQ(l.cd2, c.d2 > 0 ? "4.1.9.02" : "");
    // The next pass creates its own screen. The pointer is cleared because TearDown frees whatever
    // tela still points to, and would free this one a second time.
    ui::Free(tela);
    tela = nullptr;
  }
}

// The flag puts the percentage discount on field 1, and the title is on its last discount day and
// not yet due, so d1 is the discount alone. 20.30 x 5 % = 1.015 must come out as 1.02.
TEST_F(Recebimento, TheProposedDiscountIsRoundedToTheCentInDecimal) {
  struct Caso {
    double valor, desconto, esperado;
  } casos[] = {
      {20.30, 5, 1.02},     // 1,015: a binary product rounds it to 1,01
      {1015, 0.1, 1.02},    // 1,015 again
      {0.30, 10, 0.03},
      {10.10, 3, 0.30},     // 0,303
      {100.10, 12.5, 12.51}, // 12,5125
  };
  Flags({{"REC_DESCONTO1_DESCONTO_ATE", 1}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(db::FloatToStr(c.valor) + " x " + db::FloatToStr(c.desconto) + " %");
    Sql("DELETE FROM TALVO_FIN.TITULO_RECEBER");
    const int k = TituloCobranca({.valor = c.valor, .dias = 3, .desconto = c.desconto, .diasDesconto = 0});
    Abre();
    Tipo(kVista);
    EXPECT_DOUBLE_EQ(Proposta(k).d1, c.esperado);
    ui::Free(tela);
    tela = nullptr;
  }
}

TEST_F(Recebimento, AnIntegralReturnProposesNothingForCashButTheNormalAmountsForTheBank) {
  Flags({{"REC_ACRESCIMO1_MULTA", 1}});
  // Two days late with a 2 % fine, so the usual surcharge is 10. One title serves both halves: the
  // first expects 0 for it, the second 10.
  const int k = TituloCobranca({.valor = 500, .dias = -2, .multa = 2});
  Abre(1, true);
  Tipo(kCancelamento);
  const Linha zero = Proposta(k);
  EXPECT_EQ(zero.bruto, 0);
  EXPECT_EQ(zero.liquido, 0);
  EXPECT_EQ(zero.a1, 0);
  EXPECT_EQ(zero.ca1, "") << "no accounts";

  Tipo(kBanco);
  double bruto = -1, a1 = -1;
  // The bank type goes through another form; the proposal is read from the screen's own work query
  // while that form is up.
  dialogs->On("TF_Recebimento_Titulo_Banco", [&](ui::Form&) {
    bruto = tela->Q_Recebimento_Titulo.FieldByName("VALOR_BRUTO").AsFloat();
    a1 = tela->Q_Recebimento_Titulo.FieldByName("ACRESCIMO1").AsFloat();
    return ui::mrCancel;
  });
  ASSERT_TRUE(Posiciona(k));
  tela->b_baixar->Click();
  EXPECT_EQ(bruto, 500);
  EXPECT_EQ(a1, 10);
}

TEST_F(Recebimento, RefusalsStopBeforeAnythingIsWritten) {
  const int a = TituloCobranca({.valor = 100});
  const int b = TituloCobranca({.valor = 200});
  const int outroCliente = TituloCobranca({.valor = 300, .cliente = 2});
  Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (52, 'CO', 'Sem banco')");
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 52 WHERE SEQUENCIAL_TITULO_RECEBER IN (:a, :b)",
      {{"a", a}, {"b", b}});
  // A row in this table forbids the pair of type and species. Bank and cash get one for species
  // 52; payroll and conversion get none, so their cases run on to the refusal they are after.
  Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (:t, 52)",
      {{"t", int(kBanco)}});
  Sql("INSERT INTO TALVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (:t, 52)",
      {{"t", int(kVista)}});
  const std::string numeros = "T-" + std::to_string(a) + ", T-" + std::to_string(b);
  struct Caso {
    const char* nome;
    // Called after the screen is opened: the lambdas use tela, which is still null while the table
    // is built.
    std::function<void()> prepara;
    std::string mensagem;
  };
  const Caso casos[] = {
      {"type 0", [&] { tela->Edit3->SetText("0"); }, "Tipo de baixa inválida !"},
      {"a letter of no road", [&] { tela->Edit3->SetText(std::to_string(kOutro)); },
       "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', "
       "'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."},
      {"forbidden for the species of every selected title",
       [&] {
         Tipo(kBanco);
         Seleciona({a, b});
       },
       "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): " + numeros + "!"},
      {"forbidden for the current title of a cash settlement",
       [&] {
         // No title is selected here, just made current, so the message names the first title
         // alone, unlike the bank case with both numbers.
         Tipo(kVista);
         Posiciona(a);
       },
       "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): T-" +
           std::to_string(a) + "!"},
      {"conversion of two clients",
       [&] {
         Tipo(kConversao);
         Seleciona({a, outroCliente});
       },
       "ATENÇÃO: Os titulos devem ser do mesmo cliente !"},
      {"no financial parameters",
       [&] {
         // This delete is not undone inside the loop, so the case has to stay last; a case after
         // it would run without parameters.
         Sql("DELETE FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
         Tipo(kFolha);
       },
       "Atenção! É preciso configurar a tabela de parâmetros financeiros!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    tela = ui::Form::Create<TF_Recebimento_Titulo>(app.get());
    tela->PreparaDevolucao(0, false);  // every client
    tela->DoShowing();
    c.prepara();
    Espera(c.mensagem);
    // Enabled by hand, so the click runs the checks even if the screen has switched the button off
    // for the chosen type.
    tela->b_baixar->SetEnabled(true);
    tela->b_baixar->Click();
    EXPECT_EQ(dialogs->Shown().size(), 0u) << "no settlement dialog opened";
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_FATURA") +
                  Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_TITULO") +
                  Conta("SELECT COUNT(*) FROM TALVO_FIN.MOVIMENTO_BANCARIO"),
              0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 0);
    ui::Free(tela);
    tela = nullptr;
  }
}

TEST_F(Recebimento, ACashSettlementWritesWhatTheDialogConfirmedAndSettlesTheTitle) {
  Flags({{"REC_ACRESCIMO1_MULTA", 1}});
  // Three days late with no daily interest, so the fine of 20 is the whole surcharge and the net
  // starts at 1020. The user's 5 on surcharge 2 must bring the net to 1025, although the handler
  // does not set the net itself.
  const int k = TituloCobranca({.valor = 1000, .dias = -3, .multa = 2});
  const int outro = TituloCobranca({.valor = 50});
  Abre();
  Tipo(kVista);
  // The user raises the second surcharge and lets the net follow.
  dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
    auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
    d.MainTable->Edit();
    d.MainTable->FieldByName("ACRESCIMO2").SetAsFloat(5);
    d.MainTable->FieldByName("CONTA_CA2").SetAsString("3.1.9.02");
    d.MainTable->FieldByName("OBSERVACAO").SetAsString("pago no caixa");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  ASSERT_TRUE(Posiciona(k));
  tela->b_baixar->Click();
  // One string holds the row, so a single comparison covers it. Oracle joins a null as empty text;
  // NVL makes the missing discount account visible as 'null'.
  EXPECT_EQ(Texto("SELECT VALOR_BRUTO || '|' || ACRESCIMO1 || '|' || ACRESCIMO2 || '|' || VALOR_LIQUIDO || '|' ||"
                  " CONTA_ACRESCIMO1 || '|' || CONTA_ACRESCIMO2 || '|' || NVL(TO_CHAR(CONTA_DESCONTO1), 'null') || '|' ||"
                  " CODIGO_TIPO_BAIXA || '|' || OBSERVACAO FROM TALVO_FIN.RECEBIMENTO_FATURA"
                  " WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", k}}),
            "1000|20|5|1025|501|502|null|10|pago no caixa")
      << "account codes, none for a zero discount";
  EXPECT_EQ(Texto("SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') || '|' || VALOR_RECEBIDO || '|' || CODIGO_TIPO_BAIXA ||"
                  " '|' || USUARIO_BAIXA FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :k",
                  {{"k", k}}),
            db::FormatDateTime("dd/mm/yyyy", hoje) + "|1025|10|" + usuario);
  EXPECT_EQ(ChavesAbertas(), std::set<int>{outro}) << "the list was read again";

  // Leaving the dialog writes nothing.
  dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
    static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f).B_Sair->Click();
    return ui::mrCancel;
  });
  // Reading the keys has walked the list to its end, so the title must be made current again
  // before the click.
  ASSERT_TRUE(Posiciona(outro));
  tela->b_baixar->Click();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_FATURA"), 1);
  EXPECT_EQ(ChavesAbertas(), std::set<int>{outro});
}

TEST_F(Recebimento, ThePartialSettlementKeepsTheTitleOpenWithWhatIsLeft) {
  const int k = TituloCobranca({.valor = 1000});
  Abre();
  Tipo(kFolha);
  dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
    auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
    d.MainTable->Edit();
    d.MainTable->FieldByName("VALOR_BRUTO").SetAsFloat(400);
    d.B_Grava->Click();
    return ui::mrOk;
  });
  ASSERT_TRUE(Posiciona(k));
  tela->b_baixar->Click();
  // The list is read again after the settlement, so finding the key both proves that the title is
  // still open and makes it current for the two reads below: 1000 - 400 = 600.
  ASSERT_TRUE(Posiciona(k)) << "still open";
  EXPECT_EQ(Abertos().FieldByName("VALOR_ABERTO").AsFloat(), 600);
  EXPECT_EQ(Abertos().FieldByName("VALOR_RECEBIDO").AsFloat(), 400);
}

TEST_F(Recebimento, TheTitleDialogRecalculatesByItsModeAndWantsAnAccountForEachAmount) {
  const int k = TituloCobranca({.valor = 1000});
  struct Caso {
    const char* nome;
    bool bruto;
    double a1, a2, d1, d2;
    double esperadoBruto, esperadoLiquido;
  };
  // Gross mode keeps the gross and derives net = gross + surcharges - discounts: 1000 + 12.5 +
  // 2.25 - 3 - 1.1 = 1010.65. Net mode turns it round, gross = net - surcharges + discounts: 1000
  // - 10 - 5 = 985.
  const Caso casos[] = {
      {"gross mode: a discount lowers the net", true, 0, 0, 30, 0, 1000, 970},
      {"gross mode: surcharges and discounts", true, 12.5, 2.25, 3, 1.1, 1000, 1010.65},
      {"net mode: a discount raises the gross", false, 0, 0, 30, 0, 1030, 1000},
      {"net mode: surcharges lower the gross", false, 10, 5, 0, 0, 985, 1000},
  };
  Abre();
  Tipo(kVista);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    double bruto = 0, liquido = 0;
    dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& f) {
      auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(f);
      (c.bruto ? d.Radio_Bruto : d.Radio_Liquido)->SetChecked(true);
      d.RadioClick(nullptr);
      EXPECT_EQ(d.DBEdit1->Enabled(), c.bruto);
      EXPECT_EQ(d.DBEdit6->Enabled(), !c.bruto);
      db::DataSet& w = *d.MainTable;
      w.Edit();
      // Both amounts start at 1000, so the one that differs after Recalcula() is the derived one.
      w.FieldByName("VALOR_BRUTO").SetAsFloat(1000);
      w.FieldByName("VALOR_LIQUIDO").SetAsFloat(1000);
      w.FieldByName("ACRESCIMO1").SetAsFloat(c.a1);
      w.FieldByName("ACRESCIMO2").SetAsFloat(c.a2);
      w.FieldByName("DESCONTO1").SetAsFloat(c.d1);
      w.FieldByName("DESCONTO2").SetAsFloat(c.d2);
      d.Recalcula();
      bruto = w.FieldByName("VALOR_BRUTO").AsFloat();
      liquido = w.FieldByName("VALOR_LIQUIDO").AsFloat();
      d.B_Sair->Click();
      return ui::mrCancel;
    });
    ASSERT_TRUE(Posiciona(k));
    tela->b_baixar->Click();
    EXPECT_DOUBLE_EQ(bruto, c.esperadoBruto);
    EXPECT_DOUBLE_EQ(liquido, c.esperadoLiquido);
  }

  // An amount above 0 without its account is refused, in order; 0 and a
  // negative amount need none.
  struct Falta {
    const char* valor;
    const char* conta;
    double quanto;
    std::string mensagem;  // empty: saved
  };
  const Falta faltas[] = {{"ACRESCIMO1", "CONTA_CA1", 5, "Falta Conta Acréscimo 1 !"},
                          {"ACRESCIMO2", "CONTA_CA2", 5, "Falta Conta Acréscimo 2 !"},
                          {"DESCONTO1", "CONTA_CD1", 5, "Falta Conta Desconto 1 !"},
                          {"DESCONTO2", "CONTA_CD2", 0.01, "Falta Conta Desconto 2 !"},
                          {"DESCONTO2", "CONTA_CD2", -3, ""},
                          {"ACRESCIMO1", "CONTA_CA1", 0, ""}};
  for (const Falta& f : faltas) {
    SCOPED_TRACE(std::string(f.valor) + " " + std::to_string(f.quanto));
    // The dialog's Tag reads 1 after a save and 0 after a refusal; -1 means it did not open.
    int tag = -1;
    dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
      d.MainTable->Edit();
      d.MainTable->FieldByName(f.valor).SetAsFloat(f.quanto);
      d.MainTable->FieldByName(f.conta).Clear();
      if (!f.mensagem.empty()) Espera(f.mensagem);
      d.B_Grava->Click();
      tag = d.Tag;
      if (d.Tag != 1) d.B_Sair->Click();
      return d.Tag == 1 ? ui::mrOk : ui::mrCancel;
    });
    ASSERT_TRUE(Posiciona(k));
    tela->b_baixar->Click();
    EXPECT_EQ(tag, f.mensagem.empty() ? 1 : 0);
    // Saved cases leave a settlement row behind. It is removed and the list read again, because
    // the next case needs title k in the open list.
    Sql("DELETE FROM TALVO_FIN.RECEBIMENTO_FATURA");
    tela->Reativa_Sql();
  }
}

TEST_F(Recebimento, AccountNumbersBecomeCodesOfTheLocalCompanyOrNone) {
  const int k = TituloCobranca({.valor = 100});
  struct Caso {
    const char* numero;
    std::string codigo;
  };
  // 9.9.9 belongs to company 3 only.
  const Caso casos[] = {{"3.1.9.02", "502"}, {"9.9.9", "<null>"}, {"0", "<null>"}, {"", "<null>"}};
  Abre();
  Tipo(kVista);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    dialogs->On("TF_Recebimento_Titulo_Banco_Detalhe", [&](ui::Form& form) {
      auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(form);
      d.MainTable->Edit();
      d.MainTable->FieldByName("ACRESCIMO1").SetAsFloat(1);
      d.MainTable->FieldByName("CONTA_CA1").SetAsString(c.numero);
      // An empty number counts as missing and is refused, while "0" passes as filled in and is
      // stored as a null account.
      if (std::string(c.numero).empty()) Espera("Falta Conta Acréscimo 1 !");
      d.B_Grava->Click();
      if (d.Tag != 1) d.B_Sair->Click();
      return ui::mrOk;
    });
    ASSERT_TRUE(Posiciona(k));
    tela->b_baixar->Click();
    if (std::string(c.numero).empty()) {
      EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.RECEBIMENTO_FATURA"), 0);
      continue;
    }
    // No WHERE is needed, as the delete below leaves at most one row per case in the table.
    EXPECT_EQ(Texto("SELECT CONTA_ACRESCIMO1 FROM TALVO_FIN.RECEBIMENTO_FATURA"), c.codigo);
    Sql("DELETE FROM TALVO_FIN.RECEBIMENTO_FATURA");
    tela->Reativa_Sql();
  }
}

// A code typed in the settlement screen that is no number is refused naming its field, under a
// Brazilian workstation's locale as under C: the list, the client's name and the settlement type
// stay as they were (it never reads as 0, which dropped the filter and listed every client's titles).
TEST_F(Recebimento, ATypedCodeThatIsNoNumberIsRefusedNamingItsFieldAndNothingChanges) {
  const int doCliente = TituloCobranca({.cliente = 1});
  TituloCobranca({.cliente = 2});
  Abre();
  testlocale::UnderEachLocale([&] {
    // Blanks around a number are accepted: this must list client 1's title alone, the state each
    // bad entry has to leave as it was.
    tela->Edit2->SetText(" 1 ");
    tela->b_executa->Click();
    ASSERT_EQ(ChavesAbertas(), std::set<int>{doCliente});
    Tipo(kVista);
    // Both captions must hold text first, or the later check that they are unchanged would pass on
    // two empty strings.
    const std::string nome = tela->Label2->Caption(), tipo = tela->Label4->Caption();
    ASSERT_FALSE(nome.empty());
    ASSERT_FALSE(tipo.empty());
    const struct {
      ui::Edit* edit;
      const char* campo;
      std::function<void()> acao;
    } casos[] = {
        {tela->Edit2, "Cliente", [&] { tela->b_executa->Click(); }},
        {tela->Edit2, "Cliente", [&] { tela->Edit2Exit(tela->Edit2); }},
        {tela->edtAgente, "Agente", [&] { tela->edtAgenteExit(tela->edtAgente); }},
        {tela->Edit3, "Tipo Baixa", [&] { tela->Edit3Exit(tela->Edit3); }},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.campo);
      const std::string antes = c.edit->Text();
      c.edit->SetText("abc");
      messages->ExpectDlg("\"abc\" não é um número válido para o campo \"" + std::string(c.campo) + "\".",
                          ui::mtWarning, ui::mbOK);
      // A handler may end in the silent abort or return normally; both count as refused, as the
      // message and the untouched list are what is checked.
      try {
        c.acao();
      } catch (const ui::EAbort&) {
      }
      messages->VerifyDone();
      EXPECT_TRUE(Abertos().Active());
      EXPECT_EQ(ChavesAbertas(), std::set<int>{doCliente});
      EXPECT_EQ(tela->Label2->Caption(), nome);
      EXPECT_EQ(tela->Label4->Caption(), tipo);
      // Restores the valid text, since Edit2 is used by two cases and "abc" left behind would
      // disturb the next.
      c.edit->SetText(antes);
    }
  });
}
