// Road freight bills on the demo company: the generation from the billed load list 8850
// (weights, values per tonne, CFOP by states, the locked sender), the list's states and
// actions (cancel, back to pending, delete), the new bill's number, and the freight
// composition rules of the record dialog.
#include <gtest/gtest.h>

#include "billing/U_Nota_Faturada.h"
#include "foundation/tests/DemoSessionTest.h"
#include "freight/U_Fretes_CTRC.h"
#include "freight/U_Fretes_CTRC_Detalhe.h"
#include "freight/U_GerarFrete.h"
#include "freight/U_Nota_Faturada_CTRC.h"
#include "platform/ui/Screenshot.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/print/GoldenTest.h"

namespace {

class FretesCTRC : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    // The freight typed on the screen; the automatic freight has a test of its own.
    session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0 WHERE CODIGO_EMPRESA = 1");
    F_Nota_Faturada = app->CreateForm<TF_Nota_Faturada>();
    F_Nota_Faturada->MostraRomaneio(8850);
    auto& q = F_Nota_Faturada->Q_Nota_Fiscal;
    for (q.First(); !q.Eof(); q.Next()) F_Nota_Faturada->DBGrid1->SetCurrentRowSelected(true);
  }
  void TearDown() override {
    ui::Free(F_Nota_Faturada);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  std::string Linhas(const std::string& sql) {
    std::string r;
    auto s = session_->Prepare(sql);
    while (s.Step()) {
      for (int i = 0; i < s.ColumnCount(); ++i) r += (i ? "|" : "") + s.Column(i).AsString();
      r += "\n";
    }
    return r;
  }
  // Generates the load list's bills through the screen with price 1 and nature 1.
  void Gera() {
    F_GerarFrete = app->CreateForm<TF_GerarFrete>();
    F_GerarFrete->DoShowing();
    F_GerarFrete->edtPreco->SetText("1");
    F_GerarFrete->edtPrecoExit(F_GerarFrete->edtPreco);
    F_GerarFrete->edtNatureza->SetText("1");
    F_GerarFrete->edtNaturezaExit(F_GerarFrete->edtNatureza);
    dialogs->On("TF_Fretes_CTRC", [this](ui::Form& form) {
      listadas = static_cast<TF_Fretes_CTRC&>(form).Q_Fretes.RecordCount();
      return ui::mrCancel;
    });
    F_GerarFrete->SpeedButton1->Click();
    ui::Free(F_GerarFrete);
    F_GerarFrete = nullptr;
  }
  int listadas = -1;
};

}  // namespace

TEST_F(FretesCTRC, TheBilledInvoicesGiveOnePendingBillEachWithItsInvoiceAndCfop) {
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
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
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC").AsInteger(), 0);
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;

  Gera();
  EXPECT_EQ(listadas, 3);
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
  F_GerarFrete->DoShowing();
  F_GerarFrete->edtNatureza->SetText("1");
  EXPECT_THROW(F_GerarFrete->SpeedButton1Click(F_GerarFrete), db::DbError);
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC").AsInteger(), 3);
}

TEST_F(FretesCTRC, TheAutomaticFreightTakesTheOrdersGrossWeightsAndFreightValues) {
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
  // Product 1001 ships in boxes of 0,2 kg plus a 0,5 kg package and 0,3 kg of production tare
  // a unit billed; the second order's item went out in two lots, one with its own tare.
  session_->Execute("INSERT INTO TALVO_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (9851, 'Caixa', 0.5)");
  session_->Execute("UPDATE TALVO_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.1, QUANTIDADE_EMBALAGEM = 2,"
                    " SEQUENCIAL_EMBALAGEM = 9851, TARA_PRODUCAO = 0.3, TIPO_CLASSIFICACAO = NULL"
                    " WHERE SEQUENCIAL_PRODUTO = 1001");
  session_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (98521, 8862, 8862, 1001, 1, 3000)");
  session_->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (98522, 8862, 8862, 1001, 1, 2200)");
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
    session_->ExecuteWith("UPDATE TALVO_VEN.PRODUTO SET TIPO_CLASSIFICACAO = :c WHERE SEQUENCIAL_PRODUTO = 1001",
                          {{"c", k.classificacao ? db::Value(k.classificacao) : db::Value()}});
    F_GerarFrete = app->CreateForm<TF_GerarFrete>();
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
  F_GerarFrete->DoShowing();
  F_GerarFrete->rgTipoFrete->SetItemIndex(2);
  F_GerarFrete->edtNaturezaAuto->SetText("4");
  F_GerarFrete->edtConsiderarPeso->SetValue(12345);
  dialogs->On("TF_Fretes_CTRC", [](ui::Form&) { return ui::mrCancel; });
  F_GerarFrete->SpeedButton1->Click();
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, TIPO_PRECO, NVL(ID_PRECO_FRETE, 0), ID_NATUREZA_CARGA, PESO_FRETE, VALOR_SUBTOTAL"
                   " FROM TALVO_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"),
            "1|3|0|4|4100|359.37\n2|3|0|4|5200|455.78\n3|3|0|4|3045|266.89\n");
}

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
  EXPECT_EQ(l->Q_Fretes.RecordCount(), 0);
  l->cbPendentes->SetChecked(true);
  l->cbImpressos->SetChecked(true);
  l->cbCancelados->SetChecked(true);

  // Cancel asks first, then needs a selection.
  messages->ExpectDlg("Deseja Realmente Cancelar o CTRC ???", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  messages->ExpectDlg("ATENÇÃO: É necessário selecionar o(s) frete(s) !", ui::mtInformation, ui::mbOK, ui::mrOk);
  EXPECT_THROW(l->B_CancelaClick(l), ui::EAbort);
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  l->DBGrid1->SetCurrentRowSelected(true);
  messages->ExpectDlg("Deseja Realmente Cancelar o CTRC ???", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  l->B_CancelaClick(l);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, USUARIO_CANCELAMENTO FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"),
            "1|P|\n2|C|DEMO\n3|P|\n");
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  EXPECT_FALSE(l->B_Exclui->Enabled());
  l->DBGrid1->SetCurrentRowSelected(true);
  messages->ExpectDlg("Deseja Voltar o Frete para a Situação Pendente ???", ui::mtConfirmation,
                      ui::mbYes | ui::mbNo, ui::mrYes);
  l->B_LiberaClick(l);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, ALTERADO FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"),
            "1|P|\n2|P|1\n3|P|\n");

  // Deleting takes the selected pending bills and their carried invoices.
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(3)));
  l->DBGrid1->SetCurrentRowSelected(true);
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  l->B_NovoClick(l->B_Exclui);
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC FROM TALVO_PEC.FRETE_CTRC ORDER BY 1"), "1\n2\n");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC_NOTA").AsInteger(), 2);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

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

TEST_F(FretesCTRC, TheCompositionDerivesTheFreightValueBaseTotalAndIcms) {
  Gera();
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(1)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [this, l](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    db::Query& q = l->Q_Fretes;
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
    const struct {
      int tomador;
      double total;
    } casos[] = {{0, 1035}, {1, 1155}};
    for (const auto& k : casos) {
      session_->ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = :t WHERE CODIGO_EMPRESA = 1",
                            {{"t", k.tomador}});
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

TEST_F(FretesCTRC, ThreeBillsPrintOnThreePagesAndOnlyTheirPrintChangesThem) {
  Gera();
  // A fixed day, notes with line breaks past 390 characters, an ICMS rate on one bill only and a consignee.
  std::string notas = "PRIMEIRA LINHA\r\nSEGUNDA LINHA ";
  while (notas.size() < 400) notas += "ABCDEFGHIJ";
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
  l->edtDataInicial->SetDate(db::EncodeDate(2026, 3, 1));
  l->edtDataFinal->SetDate(db::EncodeDate(2026, 3, 31));
  l->FiltrarTipo();
  ASSERT_EQ(l->Q_Fretes.RecordCount(), 3);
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
  }
  EXPECT_EQ(Linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(SEQUENCIAL_NOTA_SAIDA_FRETE, 0) FROM TALVO_PEC.FRETE_CTRC"
                   " ORDER BY 1"),
            antes);
  {
    // A printer set-up cancelled changes nothing.
    print::Captura cap;
    cap.RespostaSetup(false);
    for (int n : {3, 1, 2}) {
      ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(n)));
      if (!l->DBGrid1->CurrentRowSelected()) l->DBGrid1->SetCurrentRowSelected(true);
    }
    l->B_PrintClick(l->B_Print);
    EXPECT_TRUE(cap.Trabalhos().empty());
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
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE SITUACAO = 'I'").AsInteger(), 0);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}

TEST_F(FretesCTRC, ReviewPictures) {
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
  F_GerarFrete->DoShowing();
  EXPECT_FALSE(ui::SaveReviewShot(F_GerarFrete, "TF_GerarFrete").empty());
  ui::Free(F_GerarFrete);
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1 WHERE CODIGO_EMPRESA = 1");
  F_GerarFrete = app->CreateForm<TF_GerarFrete>();
  F_GerarFrete->DoShowing();
  EXPECT_FALSE(ui::SaveReviewShot(F_GerarFrete, "TF_GerarFrete-automatico").empty());
  ui::Free(F_GerarFrete);
  F_GerarFrete = nullptr;
  session_->Execute("UPDATE TALVO_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0 WHERE CODIGO_EMPRESA = 1");
  Gera();
  auto* o = app->CreateForm<TF_Nota_Faturada_CTRC>();
  o->DoShowing();
  EXPECT_FALSE(ui::SaveReviewShot(o, "TF_Nota_Faturada_CTRC").empty());
  ui::Free(o);
  auto* l = app->CreateForm<TF_Fretes_CTRC>();
  F_Fretes_CTRC = l;
  l->DoShowing();
  ASSERT_EQ(l->Q_Fretes.RecordCount(), 3);
  l->DBGrid1->Flush();
  EXPECT_FALSE(ui::SaveReviewShot(l, "TF_Fretes_CTRC").empty());
  ASSERT_TRUE(l->Q_Fretes.Locate("NUMERO_CTRC", db::Value(2)));
  dialogs->On("TF_Fretes_CTRC_Detalhe", [](ui::Form& form) {
    auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Fretes_CTRC_Detalhe").empty());
    d.PageControl1->SetActivePageIndex(2);
    EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_Fretes_CTRC_Detalhe-notas").empty());
    return ui::mrCancel;
  });
  l->B_NovoClick(l->B_Altera);
  ui::Free(l);
  F_Fretes_CTRC = nullptr;
}
