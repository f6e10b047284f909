// The item screen's DIFAL group and "DIFAL" tab on a purchase from another state, the desonerated
// ICMS typed for a SUFRAMA client, the "IVA" tab of a company abroad, the view of the applied
// entry-tax rules and the dialog naming the rules not found.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_MsgRegraNaoLocalizada.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

namespace nota_entrada_teste {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Item_Novo;

// Drives the invoice item screen the way a clerk would and checks both the dataset fields and the
// text its inputs show. The fixture seeds the registries, Nota stores one invoice with one item,
// and Abre opens that item and runs the test's own function while the screen is up. Since the
// screen is built from the stored rows, settings that decide what it shows on opening are written
// before Abre. Inside it, Poe writes a field silently, Digita goes through the input's enter and
// exit handlers, and F and S read the field back. What a test typed is cancelled when its function
// ends.
class NotaEntradaItemAbas : public NotaEntradaFixture {
public:
  // The base fixture runs first because the UPDATEs below change rows it must already hold; an
  // UPDATE that matches no row raises no error in SQL. The inserted rows refer to one another by
  // code: material 9 names unit 'UN', and the stock row joins warehouse 501 with material 9.
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    // Country, company and configuration get the same code so that they agree; the IVA test later
    // changes the configuration's one alone.
    Sql("UPDATE TALVO_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_PAIS = 55 WHERE CODIGO_EMPRESA = 1");
    Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 55");
    Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    // The supplier sells from São Paulo to the company in Mato Grosso do Sul.
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET UF = 'SP' WHERE CODIGO_FORNECEDOR = 10");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'Unidade')");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
        " UTILIZA_LOTE_VALIDADE) VALUES (9, 'Arado de discos', 'Arado de discos', 'M', 'UN', 'N')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (501, 'Almoxarifado Central', 'P', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, 9, 1)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES"
        " ('000', 'Tributada integralmente', 1, 0, 0, 0), ('040', 'Isenta', 2, 0, 0, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'Entrada não tributada', 'E', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
        " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('70', 'Sem incidência', 'E', 2, 0)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO) VALUES"
        " ('2556', 'Compra de material para uso ou consumo', 'E', 'E')");
  }

  // Invoice 1 from SP with one plough of 1000 for use, ICMS 12 % on 1000.
  void Nota() {
    Insere({.seq = 1, .chave = Chave(1, 1, hoje)});
    // There is no WHERE, so this reaches every invoice in the table and relies on Nota having just
    // stored the one the test uses.
    Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1000, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0");
    // The figures agree with each other: 1 × 1000 gives the item's value, and 12 % of the base of
    // 1000 gives the tax of 120. The tests' expected amounts start from these, so a change here
    // moves them too.
    Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, VALOR_UNITARIO_ITEM,"
        " VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, ICMS, BASE_CALCULO_ICMS,"
        " VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, CODIGO_NATUREZA_OPERACAO, UTILIZACAO)"
        " VALUES (1, 1, 9, 501, 1, 'UN', 1, 1000, 1000, 1000, '000', 1, 12, 1000, 120, '03', '70', '2556', 'C')");
  }
  // Opens item 1 of invoice 1 and runs acao inside the handler registered for the screen's form
  // name. The handler must be registered before AlteraRegistro, which brings the screen up. It
  // holds acao by reference, so it may only run before Abre returns.
  void Abre(const std::function<void(Tela&)>& acao) {
    Lista();
    D().MainTable = &Q();
    // The detail form shares the list's query, so the query has to stand on invoice 1 and be in
    // edit before the form's show handler runs.
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    Q().Edit();
    D().FormShowDetalhe(&D());
    dialogs->On("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
      // A failed ASSERT inside acao returns from acao only, so the cancelling below still takes
      // place and the dataset is not left in edit.
      acao(static_cast<Tela&>(f));
      Tela& t = static_cast<Tela&>(f);
      // Pending updates are dropped first, and then the open edit or insert, if there still is
      // one. The state is tested because Cancel is wanted only outside Browse.
      t.MainTable->CancelUpdates();
      if (t.MainTable->State() != db::DataSetState::Browse) t.MainTable->Cancel();
      return ui::mrCancel;
    });
    ASSERT_FALSE(D().Q_Item_Entrada.IsEmpty());
    Tela& t = *F_Nota_Entrada_Detalhe_Item_Novo;
    t.b_almoxarifado->SetEnabled(true);
    t.DBEdit11->SetEnabled(true);
    t.AlteraRegistro(D().Q_Item_Entrada);
  }
  // Writes the field without calling the input's OnEnter or OnExit, so a test can prepare a value
  // without setting off what the screen computes on leaving that input.
  static void Poe(Tela& t, const char* campo, const db::Value& v) { t.MainTable->FieldByName(campo).SetValue(v); }
  static double F(Tela& t, const char* campo) { return t.MainTable->FieldByName(campo).AsFloat(); }
  // Null comes back as "(nulo)", so an expectation can tell a null field from one holding an empty
  // text.
  static std::string S(Tela& t, const char* campo) {
    const db::Field& f = t.MainTable->FieldByName(campo);
    return f.IsNull() ? "(nulo)" : f.AsString();
  }
  // Types a value into an input as the clerk does: enters it, writes, leaves it.
  static void Digita(ui::DBEdit* e, Tela& t, const char* campo, const db::Value& v) {
    // OnEnter runs while the field still holds the old value and OnExit once it holds the new one.
    // Tests below depend on this order, since they tell a value typed again unchanged from a
    // really different one.
    if (e->OnEnter) e->OnEnter(e);
    Poe(t, campo, v);
    // The value went to the field and not to the input, so the input is brought up to date before
    // its exit handler runs.
    e->Refresh();
    if (e->OnExit) e->OnExit(e);
  }
  static void Foto(Tela& t, ui::TabSheet* aba, const std::string& nome) {
    // The tab is activated and the waiting messages are processed first, so that the picture shows
    // the chosen tab. Only a non-empty result is checked; no image is compared with another.
    t.PageControl4->SetActivePage(aba);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&t, nome).empty());
  }
};

// The steps build on one another within a single opened item: the rates typed for the single base
// are still there when the supplier changes to the double base, and the last step removes one of
// them.
TEST_F(NotaEntradaItemAbas, AnotherStatesPurchaseHasItsDifalOnTheIcmsTabAndItsSharesOnTheDifalTab) {
  Nota();
  Abre([&](Tela& t) {
    ASSERT_TRUE(t.tbDifal->TabVisible());
    // The ICMS tab: the origin rate typed beside the internal one gives the difference; the single
    // base (the supplier has no form) gives 6 % of the ICMS base.
    Poe(t, "ALIQUOTA_ICMS_INTERNO", db::Value(18));
    Digita(t.Edt_AliquotaEstadoOrigem, t, "ALIQUOTA_ESTADO_ORIGEM", db::Value(12));
    EXPECT_EQ(F(t, "DIFERENCIAL_ALIQUOTA"), 6);
    // Called directly and not through an input; it fills the form, the base and the value
    // together, here 1000 × 6 / 100 = 60. The input's text uses the Brazilian format, with a
    // decimal comma.
    t.CalculaDiferencialAliquota();
    EXPECT_EQ(S(t, "FORMA_CALCULO_DIFAL"), "U");
    EXPECT_EQ(F(t, "BASE_DIFERENCIAL_ALIQUOTA"), 1000);
    EXPECT_EQ(t.Edt_ValorDiferencialAliquota->Text(), "60,00");
    Foto(t, t.TabSheet10, "TF_Nota_Entrada_Detalhe_Item_Novo-icms-difal");

    // The DIFAL tab: 12 % → 18 %, the share and fund defaulted: the 60,00 to the destination.
    Poe(t, "DIFAL_ALIQUOTA_ICMS_DESTINO", db::Value(18));
    Poe(t, "DIFAL_ALIQUOTA_INTERESTADUAL", db::Value(12));
    t.btnCalculoDifal->Click();
    EXPECT_EQ(t.edtDifaValorICMSDestino->Text(), "60,00");
    // With a share of 100 % nothing is left for the state of origin.
    EXPECT_EQ(t.edtDifaValorICMSInicio->Text(), "0,00");
    EXPECT_EQ(F(t, "DIFAL_PERCENTUAL_PARTILHA"), 100);
    // Both rates were written by Poe, so their inputs are refreshed for the picture to show them.
    t.edtDifaAliquotaUFDestino->Refresh();
    t.edtDifaAliquotaInterEstadual->Refresh();
    Foto(t, t.tbDifal, "TF_Nota_Entrada_Detalhe_Item_Novo-difal");

    // A supplier of the double base with the fund: the fund on the DIFAL base.
    Sql("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 10");
    Poe(t, "DIFAL_PERCENTUAL_POBREZA", db::Value(2));
    t.btnCalculoDifal->Click();
    EXPECT_EQ(t.edtDifaBaseCalcUFTermino->Text(), "1.100,00");
    EXPECT_EQ(t.edtDifaValorCombatePobreza->Text(), "22,00");
    EXPECT_EQ(t.edtDifaValorICMSDestino->Text(), "78,00");

    // Without the destination rate the values are 0 and the clerk is told.
    Poe(t, "DIFAL_ALIQUOTA_ICMS_DESTINO", db::Value());
    // The message is announced before the click because it appears during it; the text has to
    // match to the letter, carriage return included.
    Espera("A Alíquota UF Término não foi informada.\rPor Favor Verifique!");
    t.btnCalculoDifal->Click();
    // The inputs held 1.100,00, 78,00 and 22,00 after the previous click, so zeros prove that old
    // results are cleared and not kept. The input's name is added to tell which one failed.
    for (ui::DBEdit* e : {t.edtDifaBaseCalcUFTermino, t.edtDifaValorICMSDestino, t.edtDifaValorCombatePobreza})
      EXPECT_EQ(e->Text(), "0,00") << e->Name();
  });
}

TEST_F(NotaEntradaItemAbas, TheDesoneratedIcmsOfASuframaClientFollowsTheRateTyped) {
  Nota();
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_M'");
  Sql("UPDATE TALVO_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1");
  // The expiry is counted from today, so the registration is still valid whenever the test runs.
  Sql("UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = :d WHERE CODIGO_CLIENTE = 20",
      {db::Param{"d", db::Value(hoje + 30), true}});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 20");
  Abre([&](Tela& t) {
    ASSERT_TRUE(t.Edt_AliquotaDesoneracao->Enabled());
    // 7 % of the ICMS base of 1000 gives 70.
    Digita(t.Edt_AliquotaDesoneracao, t, "ALIQUOTA_DESONERACAO", db::Value(7));
    EXPECT_EQ(F(t, "VALOR_DESONERACAO"), 70);
    EXPECT_EQ(S(t, "MOTIVO_DESONERACAO_ICMS"), "7");
    EXPECT_EQ(t.Edt_ValorDesoneracao->Text(), "70,00");
    EXPECT_EQ(t.edtMotivoDesoneracao->Text(), "7");
    Foto(t, t.TabSheet10, "TF_Nota_Entrada_Detalhe_Item_Novo-desoneracao");
    // A value the clerk took over stays while the rate is left as it was...
    Poe(t, "LIBERA_VALOR_DESONERACAO", db::Value(1));
    t.chkLiberadaValorDesoneracao->Refresh();
    // 65 differs on purpose from the 70 that 7 % would give, so a recomputation on leaving the
    // rate would show at once.
    Poe(t, "VALOR_DESONERACAO", db::Value(65));
    Digita(t.Edt_AliquotaDesoneracao, t, "ALIQUOTA_DESONERACAO", db::Value(7));
    EXPECT_EQ(F(t, "VALOR_DESONERACAO"), 65);
    EXPECT_TRUE(t.chkLiberadaValorDesoneracao->Checked());
    // ...and another rate gives it back to the computation, locked again.
    Digita(t.Edt_AliquotaDesoneracao, t, "ALIQUOTA_DESONERACAO", db::Value(8));
    EXPECT_FALSE(t.chkLiberadaValorDesoneracao->Checked());
    EXPECT_EQ(F(t, "LIBERA_VALOR_DESONERACAO"), 0);
    EXPECT_FALSE(t.Edt_ValorDesoneracao->Enabled());
    EXPECT_EQ(F(t, "VALOR_DESONERACAO"), 80);
  });
}

// A new ICMS reduction recomputes the desonerated ICMS by the installation's method (not only under a
// special regime); a new ICMS base recomputes the differential rate.
TEST_F(NotaEntradaItemAbas, ANewReductionOrBaseRecomputesTheDesonerationAndTheDifal) {
  Nota();
  // POSSUI_REGIME_ESPECIAL is not touched here, whereas the previous test sets it to 1.
  Sql("UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_M'");
  Sql("UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = :d WHERE CODIGO_CLIENTE = 20",
      {db::Param{"d", db::Value(hoje + 30), true}});
  Sql("UPDATE TALVO_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 20");
  Abre([&](Tela& t) {
    // The rate is written without its input's events, so the amount checked below must come from
    // leaving the reduction.
    Poe(t, "ALIQUOTA_DESONERACAO", db::Value(7));
    Digita(t.DBEdit16, t, "REDUCAO_ICMS", db::Value(10));
    // With a base of 0 the next comparison would hold as 0 = 0 and prove nothing.
    ASSERT_GT(F(t, "BASE_CALCULO_ICMS"), 0);
    // The expected value is taken from the base read back, so this test does not fix how the
    // reduction changes that base. A base of 900, for instance, would call for 63.
    EXPECT_DOUBLE_EQ(F(t, "VALOR_DESONERACAO"), 0.07 * F(t, "BASE_CALCULO_ICMS"));
    EXPECT_EQ(S(t, "MOTIVO_DESONERACAO_ICMS"), "7");
    Poe(t, "DIFERENCIAL_ALIQUOTA", db::Value(5));
    // The amount is zeroed so that the 40 can only come from leaving the base: 800 × 5 / 100.
    Poe(t, "VALOR_DIFERENCIAL_ALIQUOTA", db::Value(0));
    Digita(t.DBEdit_BaseIcms, t, "BASE_CALCULO_ICMS", db::Value(800));
    EXPECT_DOUBLE_EQ(F(t, "VALOR_DIFERENCIAL_ALIQUOTA"), 40);
  });
}

TEST_F(NotaEntradaItemAbas, TheIvaTabMarksWhatTheClerkChangedByHand) {
  Nota();
  Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860");
  // The item's stored tax stays at 120 although the rate is now 10. Inside the price, that rate on
  // 1000 would give 1000 × 10 / 110 = 90.91, so a recomputation would not pass unnoticed.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET IVA_INCISO = 'a', IVA_CAIXA = 10, ICMS = 10");
  Abre([&](Tela& t) {
    ASSERT_TRUE(t.TabIVA->TabVisible());
    EXPECT_EQ(t.PageControl4->ActivePage(), t.TabIVA);
    EXPECT_EQ(t.DBEditInciso->Text(), "a");
    // The base left as it was recomputes nothing.
    const double base = F(t, "BASE_CALCULO_ICMS"), imposto = F(t, "VALOR_ICMS_NFE");
    Digita(t.DBEditBaseIVA, t, "BASE_CALCULO_ICMS", db::Value(base));
    EXPECT_EQ(F(t, "TRIBUTACAO_ALTERADA_MANUAL"), 0);
    EXPECT_EQ(F(t, "VALOR_ICMS_NFE"), imposto);
    // Another base recomputes the tax (inside the price, as the company's country has it) and marks
    // the change.
    Digita(t.DBEditBaseIVA, t, "BASE_CALCULO_ICMS", db::Value(1200));
    EXPECT_EQ(F(t, "TRIBUTACAO_ALTERADA_MANUAL"), 1);
    EXPECT_DOUBLE_EQ(F(t, "VALOR_ICMS_NFE"), 109.09);
    // A tax value typed is only marked.
    Poe(t, "TRIBUTACAO_ALTERADA_MANUAL", db::Value(0));
    const double baseAntes = F(t, "BASE_CALCULO_ICMS");
    Digita(t.DBEditImpostoIVA, t, "VALOR_ICMS_NFE", db::Value(119.5));
    EXPECT_EQ(F(t, "TRIBUTACAO_ALTERADA_MANUAL"), 1);
    EXPECT_EQ(F(t, "VALOR_ICMS_NFE"), 119.5);
    // A typed tax is not worked back into the base.
    EXPECT_EQ(F(t, "BASE_CALCULO_ICMS"), baseAntes);
    // The Rubro of the registry shows its description; emptied, the description goes.
    Digita(t.DBEditRubro, t, "CODIGO_SITUACAO_TRIBUTARIA", db::Value("000"));
    EXPECT_EQ(t.DBText20->Text(), "Tributada integralmente");
    Foto(t, t.TabIVA, "TF_Nota_Entrada_Detalhe_Item_Novo-iva");
    Digita(t.DBEditRubro, t, "CODIGO_SITUACAO_TRIBUTARIA", db::Value());
    EXPECT_EQ(S(t, "DESCRICAO_SITUACAO_TRIBUTARIA"), "(nulo)");
  });
}

TEST_F(NotaEntradaItemAbas, TheRulesButtonShowsTheRulesTheItemApplied) {
  Nota();
  // The start lies ten days before today, so the automatic entry taxes have already begun whenever
  // the test runs.
  Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {db::Param{"d", db::Value(hoje - 10), true}});
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, DIFAL_FORMA_CALCULO)"
      " VALUES (41, 1, 'SP', 'MS', '2556', '000', 12, 'U')");
  Sql("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (43, 1, '70', 0, 0)");
  // The item carries the ids of the rules it applied. 41 and 43 differ, so a lookup with the wrong
  // one would find no row.
  Sql("UPDATE TALVO_MAT.ITEM_ENTRADA SET ID_PARAMETRO_IMP_ENT_ICMS = 41, ID_PARAMETRO_IMP_ENT_PISCOFINS = 43");
  // Counts the times the view was shown. Expectations inside a handler that never ran would fail
  // nothing, so the count is checked at the end.
  int vistas = 0;
  dialogs->On("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](ui::Form& f) {
    auto& v = static_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(f);
    ++vistas;
    EXPECT_EQ(&v, F_Nota_Entrada_Detalhe_Item_RegrasImposto);
    // Rows are found by their caption, so the order of the grid may change freely but a renamed
    // caption breaks the test.
    EXPECT_EQ(v.vgICMS->RowText(v.vgICMS->RowOf("Alíquota")), "12,00");
    EXPECT_EQ(v.vgICMS->RowText(v.vgICMS->RowOf("CFOP")), "2556");
    EXPECT_TRUE(v.Q_IPI.IsEmpty());  // the item applied no IPI rule (id 0)
    EXPECT_EQ(v.vgPISCOFINS->RowText(v.vgPISCOFINS->RowOf("CST")), "70");
    return ui::mrOk;
  });
  Abre([&](Tela& t) {
    ASSERT_NE(F_Nota_Entrada_Detalhe_Item_RegrasImposto, nullptr);  // made with the screen
    ASSERT_TRUE(t.btnVisualizaRegrasImpostos->Visible());
    t.btnVisualizaRegrasImpostos->Click();
  });
  EXPECT_EQ(vistas, 1);
}

// First the dialog is filled directly, case by case and without being shown; then it is opened
// through MostraRegraNaoLocalizada, which creates, shows and frees it.
TEST_F(NotaEntradaItemAbas, TheRuleNotFoundDialogNamesTheMissingRulesAndTheirKeys) {
  Nota();
  // The three flags are both the arguments given to Prepara and the expected visibility of the
  // groups. The texts are what the two codes must turn into: enquadramento 1 appears in the ICMS
  // group's input, 2 in the PIS/COFINS one, and 0 leaves both empty.
  struct Caso {
    const char* nome;
    bool icms, ipi, pisCofins;
    int natureza, enquadramento;
    const char* textoNatureza;
    const char* enquadramentoIcms;
    const char* enquadramentoPisCofins;
  } casos[] = {
      {"only the IPI rule missing", false, true, false, 0, 0, "", "", ""},
      {"a logistics operator buying as consumer", true, false, false, 3, 1, "Operador Logístico", "Consumidor", ""},
      {"a manufacturer under the simplified regime, all rules missing", true, true, true, 2, 2, "Fabricante", "",
       "Simples Nacional"},
  };
  Abre([&](Tela& t) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nome);
      db::Query nota;
      nota.SetDatabase(&DataModule_Library->Database1);
      // Names, states and the two codes are added to the invoice's columns as constants, so each
      // case varies them without touching the registry tables.
      nota.SQL().SetText("SELECT NE.*, 'Compra de insumos' NOME_CATEGORIA, 'Agropecuária Boa Vista'"
                         " RAZAO_SOCIAL_FORNECEDOR, 'SP' UF_CLIENTE_FORNECEDOR, 'MS' UF_EMPRESA, " +
                         std::to_string(c.natureza) + " NATUREZA_ESTABELECIMENTO, " + std::to_string(c.enquadramento) +
                         " ENQUADRAMENTO FROM TALVO_MAT.NOTA_ENTRADA NE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = 1");
      nota.Open();
      auto* d = ui::Form::Create<TF_MsgRegraNaoLocalizada>(&t);
      d->Prepara(*t.MainTable, nota, c.icms, c.ipi, c.pisCofins);
      EXPECT_EQ(d->gbICMS->Visible(), c.icms);
      EXPECT_EQ(d->gbIPI->Visible(), c.ipi);
      EXPECT_EQ(d->gbPISCOFINS->Visible(), c.pisCofins);
      EXPECT_EQ(d->DBEdit6->Text(), c.textoNatureza);
      EXPECT_EQ(d->DBEdit7->Text(), c.enquadramentoIcms);
      EXPECT_EQ(d->DBEdit15->Text(), c.enquadramentoPisCofins);
      EXPECT_EQ(d->edtCodigoMaterial->Text(), "9");
      EXPECT_EQ(d->edtUfOrigem->Text(), "SP");
      EXPECT_EQ(d->edtFornecedorIpi->Text(), "10");
      EXPECT_EQ(d->edtNomeCategoria->Text(), "Compra de insumos");
      // The screen owns the dialog, but it is freed on each turn so that dialogs do not pile up,
      // and before the query it was filled from goes out of scope.
      ui::Free(d);
    }
    // As the material exit shows it: over the item and invoice of the screen, modal, freed after.
    int vistas = 0;
    int altura = 0;
    dialogs->On("TF_MsgRegraNaoLocalizada", [&](ui::Form& f) {
      auto& d = static_cast<TF_MsgRegraNaoLocalizada&>(f);
      ++vistas;
      EXPECT_EQ(F_MsgRegraNaoLocalizada, &d);
      EXPECT_TRUE(d.gbICMS->Visible());
      EXPECT_FALSE(d.gbIPI->Visible());
      EXPECT_TRUE(d.gbPISCOFINS->Visible());
      EXPECT_EQ(d.edtNomeMaterial->Text(), "Arado de discos");
      EXPECT_EQ(d.edtUfDestino->Text(), "MS");
      // The height is kept in a variable because the dialog no longer exists when it is checked.
      altura = d.height();
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_MsgRegraNaoLocalizada").empty());
      d.cxButton1->Click();
      return ui::mrOk;
    });
    MostraRegraNaoLocalizada(&t, true, false, true);
    EXPECT_EQ(vistas, 1);
    // The global pointer is set only while the dialog is up: the handler found it equal to the
    // form shown, and here it must be null again.
    EXPECT_EQ(F_MsgRegraNaoLocalizada, nullptr);
    EXPECT_GT(altura, 300);  // grown by the two groups
  });
}

}  // namespace
}  // namespace nota_entrada_teste
