// The item detail's pages besides "Geral" on the demo's open order 5001: expedition criteria and
// their dialog, the validation switch, the indirect-export references and their sum, the FIFO
// campaign, the billing unit; the review pictures of the criteria page, its dialog and the
// export sub-form.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"
#include "orders/tests/LinhasSql.h"

namespace {

using Tela = TF_DigitacaoPedidoDetalheProduto;
using Detalhe = TF_DigitacaoPedidoDetalhe;
using Dialogo = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

const char* const kMensagemObs = ")!!\n\nObs: Aqui é considerado a quantidade da composição do produto.";

class PaginasItem : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Sql("UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1, PERMITE_DESATIVAR_VALIDACAO = 1");
    // Without the demo's own campaigns.
    Sql("DELETE FROM TALVO_VEN.CAMPANHA_FIFO_REPRESENTANTE");
    f = app->CreateForm<TF_DigitacaoPedido>();
    f->Show();
  }
  void TearDown() override {
    if (f) ui::Free(f);
    F_DigitacaoPedidoDetalhe = nullptr;
    DemoSessionTest::TearDown();
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  double Numero(const std::string& sql) {
    const db::Value v = session_->QueryValue(sql);
    return v.IsNull() ? 0 : v.AsFloat();
  }
  std::string Linhas(const std::string& sql) {
    return pedido_teste::LinhasSql(*session_, sql);
  }
  // Opens the item 50001 of order `pedido` in the item detail, leaves it browsing (nothing of the item
  // itself is saved by a child row then) and runs `acao` on the shown screen.
  void NoItem(int pedido, const std::function<void(Tela&)>& acao, bool browse = true) {
    f->ComboCampo->SetItemIndex(0);
    f->ComboOperador->SetText("=");
    f->Word_Search->SetText(std::to_string(pedido));
    f->B_Localiza->Click();
    ASSERT_FALSE(f->MainTable.IsEmpty());
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
      auto& d = static_cast<Detalhe&>(form);
      dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& item) {
        auto& t = static_cast<Tela&>(item);
        if (browse) d.Q_Item_Pedido.Cancel();
        acao(t);
        if (d.Q_Item_Pedido.State() != db::DataSetState::Browse) d.Q_Item_Pedido.Cancel();
        return ui::mrCancel;
      });
      d.Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(50001.0));
      d.B_Altera->Click();
      if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
      return ui::mrCancel;
    });
    f->B_Altera->Click();
  }
  void Criterio(double id, double quantidade, const char* tipo = "P", int automatico = 0) {
    session_->ExecuteWith(
        "INSERT INTO TALVO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, "
        "DATA_FINAL, QUANTIDADE, AUTOMATICO, CRITERIO) VALUES (:i, 50001, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE), :q, :a, :t)",
        {{"i", db::Value(id)}, {"q", db::Value(quantidade)}, {"a", db::Value(static_cast<double>(automatico))},
         {"t", db::Value(tipo)}});
  }
  // Runs a criteria button with the dialog answered by `preenche` and its "Grava".
  void ComDialogo(ui::SpeedButton* botao, const std::function<void(Dialogo&)>& preenche) {
    dialogs->On("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [&](ui::Form& form) {
      auto& dlg = static_cast<Dialogo&>(form);
      preenche(dlg);
      dlg.B_Grava->Click();
      // A refused save leaves the criterion in edit: given up here, as "Sair" without saving.
      if (dlg.MainTable->State() != db::DataSetState::Browse) dlg.MainTable->Cancel();
      return dlg.GetModalResult() == ui::mrNone ? ui::mrCancel : dlg.GetModalResult();
    });
    botao->Click();
  }
  static void Digita(ui::DBEdit* e, const std::string& texto) {
    e->SetText(texto);
    e->SetModified(true);
    e->UpdateRecord();
  }

  TF_DigitacaoPedido* f = nullptr;
};

}  // namespace

// An item of 10 units with criteria of 4 and 5: a new 2 is refused with 11 and 10, the 5 altered
// into 6 is taken; an item sold by kilos is not limited; the criterion type is fixed once stored.
TEST_F(PaginasItem, CriteriaOfAnItemByUnitsAddUpToItsQuantityAndAKiloItemIsNotLimited) {
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 50001");
  Criterio(901, 4);
  Criterio(902, 5);
  NoItem(5001, [&](Tela& t) {
    EXPECT_TRUE(t.tsCriterioExpedicao->TabVisible());
    EXPECT_FALSE(t.RBDataProducao->Enabled()) << "the type is fixed by the stored criteria";
    EXPECT_TRUE(t.RBDataProducao->Checked());
    EXPECT_TRUE(t.Find<ui::GridColumn>("grdCriterioDATA_INICIAL")->Visible());
    EXPECT_FALSE(t.Find<ui::GridColumn>("grdCriterioQUANTIDADE")->Visible());
    EXPECT_EQ(t.Q_CriterioExpedicao.RecordCount(), 2);
    messages->ExpectDlg(std::string("Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10") +
                            kMensagemObs,
                        ui::mtWarning, ui::mbOK);
    ComDialogo(t.btnIncluiCriterio, [](Dialogo& d) {
      EXPECT_TRUE(d.pnlData->Visible());
      EXPECT_FALSE(d.edtDataInicial->IsEmpty()) << "a new date criterion starts today";
      Digita(d.edtQuantidade, "2");
    });
    messages->VerifyDone();
    t.Q_CriterioExpedicao.Locate("ID_CRITERIO_EXPEDICAO", db::Value(902.0));
    ComDialogo(t.btnAlteraCriterio, [](Dialogo& d) { Digita(d.edtQuantidade, "6"); });
    t.resize(780, 500);
    t.PageControl1->SetActivePage(t.tsCriterioExpedicao);
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&t, "TF_DigitacaoPedidoDetalheProduto_CriterioExpedicao").empty());
  });
  messages->VerifyDone();
  EXPECT_EQ(Linhas("SELECT ID_CRITERIO_EXPEDICAO, QUANTIDADE, CRITERIO FROM TALVO_VEN.CRITERIO_EXPEDICAO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO = 50001 ORDER BY 1"),
            "901:4:P 902:6:P");

  // By kilos: no limit from the criteria.
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 50001");
  NoItem(5001, [&](Tela& t) { ComDialogo(t.btnIncluiCriterio, [](Dialogo& d) { Digita(d.edtQuantidade, "50"); }); });
  messages->VerifyDone();
  EXPECT_EQ(Numero("SELECT SUM(QUANTIDADE) FROM TALVO_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"), 60);
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.CRITERIO_EXPEDICAO WHERE USUARIO_CRIACAO = 'DEMO' "
                   "AND SEQUENCIAL_ITEM_PEDIDO = 50001"), 2)
      << "the altered one and the new one";
}

// The dialog's dates: equal ones are taken, an end before the start is refused; without a date
// criterion the lot is asked for and the dates are not kept.
TEST_F(PaginasItem, TheCriteriaDialogChecksDatesOrTheLot) {
  NoItem(5001, [&](Tela& t) {
    ComDialogo(t.btnIncluiCriterio, [](Dialogo& d) {
      d.edtDataInicial->SetText("10/03/2026");
      d.edtDataFinal->SetText("10/03/2026");
      Digita(d.edtQuantidade, "3");
      d.resize(340, 230);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&d, "TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao").empty());
    });
    messages->VerifyDone();
    EXPECT_EQ(t.Q_CriterioExpedicao.RecordCount(), 1);
    EXPECT_FALSE(t.RbDataValidade->Enabled());
    // The stored one fixed the type; a second one with an end before its start.
    messages->ExpectDlg("Data Inicial Deve Ser Menor Que a Data Final", ui::mtInformation, ui::mbOK);
    ComDialogo(t.btnIncluiCriterio, [](Dialogo& d) {
      d.edtDataInicial->SetText("10/03/2026");
      d.edtDataFinal->SetText("09/03/2026");
      Digita(d.edtQuantidade, "1");
    });
    messages->VerifyDone();
  });
  EXPECT_EQ(Linhas("SELECT TO_CHAR(DATA_INICIAL, 'DD/MM/YYYY'), TO_CHAR(DATA_FINAL, 'DD/MM/YYYY'), QUANTIDADE, CRITERIO "
                   "FROM TALVO_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
            "10/03/2026:10/03/2026:3:P");
}

// A criterion the database created can be neither altered nor deleted; a campaign item gets none by hand.
TEST_F(PaginasItem, AutomaticCriteriaAndCampaignItemsAreLeftToTheDatabase) {
  Criterio(903, 2, "P", 1);
  NoItem(5001, [&](Tela& t) {
    messages->ExpectDlg("Critério de Expedição incluido automaticamente, não será possível Alterar !", ui::mtWarning,
                        ui::mbOK);
    t.btnAlteraCriterio->Click();
    messages->ExpectDlg("Critério de Expedição incluido automaticamente, não será possível Excluir !", ui::mtWarning,
                        ui::mbOK);
    t.btnExcluiCriterio->Click();
    messages->VerifyDone();
  });
  Sql("INSERT INTO TALVO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL, CODIGO_EMPRESA) "
      "VALUES (950, 'Campanha', TRUNC(SYSDATE) - 10, TRUNC(SYSDATE) + 10, 1)");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 950 WHERE SEQUENCIAL_ITEM_PEDIDO = 50001");
  // Offered to the order's agent on its price table, holding the product.
  Sql("INSERT INTO TALVO_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) "
      "SELECT 950, CODIGO_REPRESENTANTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
  Sql("INSERT INTO TALVO_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) "
      "SELECT 950, SEQUENCIAL_TABELA_PRECO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
  Sql("INSERT INTO TALVO_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO_ITEM, ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO) "
      "VALUES (950, 950, 5001)");
  NoItem(5001, [&](Tela& t) {
    EXPECT_TRUE(t.PnlItemPedidoCampanhaFIFO->Visible());
    EXPECT_FALSE(t.edtI_CamanhaFIFO->Enabled());
    messages->ExpectDlg("Para a campanha FIFO o critério de Expedição será incluido automaticamente!", ui::mtWarning,
                        ui::mbOK);
    t.btnIncluiCriterio->Click();
    messages->VerifyDone();
  });
  EXPECT_EQ(Linhas("SELECT ID_CRITERIO_EXPEDICAO FROM TALVO_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
            "903");
}

// Turning the validation off while the item is edited clears its sales order; turning it on again
// does not bring it back.
TEST_F(PaginasItem, TheValidationSwitchClearsTheSalesOrder) {
  Sql("INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, DESCRICAO) VALUES (77, 'Contrato Lisboa')");
  Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET ID_ORDEM_VENDA = 77 WHERE SEQUENCIAL_ITEM_PEDIDO = 50001");
  NoItem(
      5001,
      [&](Tela& t) {
        db::Query& item = t.Detalhe()->Q_Item_Pedido;
        EXPECT_EQ(item.FieldByName("DESC_ORDEM_VENDA").AsString(), "Contrato Lisboa");
        t.ckDesativarContrato->SetChecked(true);
        ui::Application::ProcessMessages();
        EXPECT_TRUE(item.FieldByName("ID_ORDEM_VENDA").IsNull());
        EXPECT_TRUE(item.FieldByName("DESC_ORDEM_VENDA").IsNull());
        EXPECT_FALSE(t.edtOrdemVenda->Enabled());
        t.ckDesativarContrato->SetChecked(false);
        ui::Application::ProcessMessages();
        EXPECT_TRUE(t.edtOrdemVenda->Enabled());
        EXPECT_TRUE(item.FieldByName("ID_ORDEM_VENDA").IsNull());
      },
      false);
}

// The references of an indirect export add up to the item's quantity before it may be saved or left:
// 600 and 400 for 1000 kg pass, 600 and 401 are refused, 10 units of 25 kg need 250, none is refused
// with 0, a closed order is not checked.
TEST_F(PaginasItem, IndirectExportReferencesMustAddUpToTheItemsQuantity) {
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 "
      "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  struct Caso {
    const char* nome;
    const char* tipo;
    double quantidade;
    double pesoMedio;
    std::vector<double> referencias;
    std::string mensagem;  // "" passes
  } casos[] = {
      {"600 + 400 of 1000 kg", "P", 1000, 0, {600, 400}, ""},
      {"600 + 401 of 1000 kg", "P", 1000, 0, {600, 401}, "maior que a quantidade do item do Pedido! Quantidade exportada:1001, Quantidade do pedido:1000."},
      {"no reference", "P", 1000, 0, {}, "menor que a quantidade do item do Pedido! Quantidade exportada:0, Quantidade do pedido:1000."},
      {"10 units of 25 kg", "U", 10, 25, {200, 50}, ""},
      {"10 units of 25 kg short", "U", 10, 25, {200}, "menor que a quantidade do item do Pedido! Quantidade exportada:200, Quantidade do pedido:250."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO");
    session_->ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = :t, QUANTIDADE = :q, "
                          "PESO_MEDIO_ESTOQUE = :m WHERE SEQUENCIAL_ITEM_PEDIDO = 50001",
                          {{"t", db::Value(c.tipo)}, {"q", db::Value(c.quantidade)}, {"m", db::Value(c.pesoMedio)}});
    int id = 1;
    for (double r : c.referencias)
      session_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
                            "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (:i, 50001, :q, 'RE')",
                            {{"i", db::Value(static_cast<double>(id++))}, {"q", db::Value(r)}});
    NoItem(5001, [&](Tela& t) {
      EXPECT_TRUE(t.tsExportacao->TabVisible());
      EXPECT_TRUE(t.gbNotaReferenciada->Visible());
      EXPECT_EQ(t.Q_ItemPedidoExportacao.RecordCount(), static_cast<int>(c.referencias.size()));
      if (!c.mensagem.empty())
        messages->ExpectDlg("Atenção! Na aba exportação, a quantidade informada que será exportada está " + c.mensagem +
                                "  Por Favor verifique!",
                            ui::mtError, ui::mbOK);
      bool parou = false;
      try {
        t.validaQuantidadeExpIndireta();
      } catch (const ui::EAbort&) {
        parou = true;
      }
      EXPECT_EQ(parou, !c.mensagem.empty());
      messages->VerifyDone();
      t.gbNotaReferenciada->SetVisible(false);  // leaves without the closing check
    });
  }
  // A closed order is not checked.
  Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO");
  Sql("UPDATE TALVO_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 5001");
  NoItem(5001, [&](Tela& t) { EXPECT_NO_THROW(t.validaQuantidadeExpIndireta()); });
  messages->VerifyDone();
  // With the configuration's switch the page never shows.
  Sql("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_EXPORTACAO = 1");
  NoItem(5001, [&](Tela& t) { EXPECT_FALSE(t.tsExportacao->TabVisible()); });
}

// A reference needs its registration number and a quantity; the sub-form copies the entry invoice.
TEST_F(PaginasItem, AReferenceIsSavedWithItsEntryInvoice) {
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 "
      "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_ENTRADA) "
      "VALUES (8801, 4512, '1', 'NFE', TRUNC(SYSDATE) - 3)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, "
      "CODIGO_NATUREZA_OPERACAO) VALUES (8801, 8801, 900, '1501')");
  NoItem(5001, [&](Tela& t) {
    dialogs->On("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& form) {
      auto& s = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(form);
      Digita(s.edtChaveNotaEntrada, "8801");
      s.edtChaveNotaEntradaExit(s.edtChaveNotaEntrada);
      Digita(s.edtQuantidadeExportada, "25,5");
      messages->ExpectDlg(
          "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!", ui::mtError,
          ui::mbOK);
      s.B_Grava->Click();
      EXPECT_EQ(s.GetModalResult(), ui::mrNone);
      Digita(s.edtNumeroRE, "2026/0001");
      s.resize(520, 260);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&s, "TF_DigitacaoPedidoDetalheProdutoExportacao").empty());
      s.B_Grava->Click();
      return ui::mrOk;
    });
    t.btnIncluiNotaReferenciada->Click();
    messages->VerifyDone();
    EXPECT_EQ(t.Q_ItemPedidoExportacao.RecordCount(), 1);
    EXPECT_NO_THROW(t.validaQuantidadeExpIndireta()) << "25.5 kg of 25.5 kg";
  });
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE_EXPORTADA, NUMERO_RE FROM TALVO_VEN.ITEM_PEDIDO_EXPORTACAO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
            "8801:25.5:2026/0001");
}

// The entry-invoice lookup offers what is left of a purchase: a printed invoice's export items and other
// orders' references use it up, an invoice not printed does not; the new reference's key comes from
// the reference sequence.
TEST_F(PaginasItem, TheEntryInvoiceLookupOffersOnlyWhatPrintedExportsLeft) {
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1 "
      "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_ENTRADA) "
      "VALUES (8801, 4512, '1', 'NFE', TRUNC(SYSDATE) - 3)");
  Sql("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, "
      "CODIGO_NATUREZA_OPERACAO, CODIGO_MATERIAL) SELECT 8801, 8801, 900, '1501', CODIGO_MATERIAL "
      "FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 5001");
  // An earlier export invoice of the same goods, its service item and the item's export data.
  Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO) VALUES (8901, 1, 'A')");
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE) "
      "VALUES (8901, 8901, 900)");
  Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO, "
      "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) SELECT 8901, 8901, 8801, "
      "CODIGO_MATERIAL, 600, '2026/0007' FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 5001");
  struct Caso {
    const char* nome;
    const char* ajuste;
    std::string saldo;  // "" : not offered
  } casos[] = {
      {"the export invoice not printed yet uses nothing", "", "900"},
      {"printed, it used 600", "UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 8901",
       "300"},
      {"another order's reference of 250", "INSERT INTO TALVO_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, "
       "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, CODIGO_MATERIAL, SEQUENCIAL_NOTA_ENTRADA) SELECT 9901, "
       "SEQUENCIAL_ITEM_PEDIDO, 250, (SELECT CODIGO_MATERIAL FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 5001), "
       "8801 FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(I.SEQUENCIAL_ITEM_PEDIDO) FROM "
       "TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
       "WHERE P.SEQUENCIAL_PEDIDO <> 5001 AND NVL(P.SITUACAO, ' ') <> 'C')",
       "50"},
      {"all of it used by the printed invoice", "UPDATE TALVO_MAT.ITEM_NOTA_EXPORTACAO SET QUANTIDADE_EXPORTADA = 650",
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (*c.ajuste) Sql(c.ajuste);
    NoItem(5001, [&](Tela& t) {
      std::string saldo = "-";
      dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& form) {
        db::Query& q = dynamic_cast<TF_PesquisaGlobal5&>(form).Query;
        saldo = q.Locate("Código", db::Value(8801)) ? db::FormatNumber(q.FieldByName("Saldo").AsFloat()) : "";
        return ui::mrCancel;
      });
      double chave = 0;
      dialogs->On("TF_DigitacaoPedidoDetalheProdutoExportacao", [&](ui::Form& form) {
        auto& s = static_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(form);
        chave = t.Q_ItemPedidoExportacao.FieldByName("ID_ITEM_PEDIDO_EXPORTACAO").AsFloat();
        s.btnNotaEntradaClick(s.btnNotaEntrada);
        t.Q_ItemPedidoExportacao.Cancel();
        return ui::mrCancel;
      });
      const double proxima = Numero("SELECT TALVO_VEN.SQ_ITEM_PEDIDO_EXPORTACAO.NEXTVAL FROM DUAL") + 1;
      t.btnIncluiNotaReferenciada->Click();
      EXPECT_EQ(saldo, c.saldo);
      EXPECT_EQ(chave, proxima) << "the key of the reference being typed";
      t.tsExportacao->SetTabVisible(false);  // leaves without the references adding up
    });
  }
}

// The campaign key: one that ended the day before the issue date is refused with its key, one
// ending on it is taken with its description, an unknown key is refused; the offer shows the
// panel for a product in a fitting campaign.
TEST_F(PaginasItem, ACampaignMustHoldTheProductAndBeValidAtTheIssueDate) {
  Sql("INSERT INTO TALVO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL, CODIGO_EMPRESA) "
      "VALUES (960, 'Encerrada ontem', TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) - 1, 1)");
  Sql("INSERT INTO TALVO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL, CODIGO_EMPRESA) "
      "VALUES (961, 'Termina hoje', TRUNC(SYSDATE) - 30, TRUNC(SYSDATE), 1)");
  for (int campanha : {960, 961})
    Sql("INSERT INTO TALVO_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO_ITEM, ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO) "
        "VALUES (" + std::to_string(campanha) + ", " + std::to_string(campanha) + ", 5001)");
  NoItem(
      5001,
      [&](Tela& t) {
        t.PnlItemPedidoCampanhaFIFO->SetVisible(true);
        ui::Application::ProcessMessages();
        db::Query& item = t.Detalhe()->Q_Item_Pedido;
        struct Caso {
          double chave;
          std::string mensagem;
          std::string descricao;
        } casos[] = {
            {960, "Data de vigência da campanha 960 está fora da data de emissão deste pedido!", ""},
            {999, "Não foi localizado Campanha. Por favor verifique.", ""},
            {961, "", "Termina hoje"},
        };
        for (const Caso& c : casos) {
          SCOPED_TRACE(c.chave);
          item.FieldByName("ID_CAMPANHA_FIFO").SetAsFloat(c.chave);
          item.FieldByName("DESCRICAO_CAMPANHA").Clear();
          if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
          bool parou = false;
          try {
            t.edtI_CamanhaFIFOExit(t.edtI_CamanhaFIFO);
          } catch (const ui::EAbort&) {
            parou = true;
          }
          messages->VerifyDone();
          EXPECT_EQ(parou, !c.mensagem.empty());
          EXPECT_EQ(item.FieldByName("DESCRICAO_CAMPANHA").AsString(), c.descricao);
        }
        EXPECT_TRUE(t.CampanhaVigente("50001"));
        EXPECT_FALSE(t.CampanhaVigente("50002")) << "the campaign does not hold the product";
        // The offer needs the campaign linked to the order's agent and price table.
        t.OfertaCampanha();
        EXPECT_FALSE(t.PnlItemPedidoCampanhaFIFO->Visible());
        EXPECT_EQ(item.FieldByName("ID_CAMPANHA_FIFO").AsFloat(), 0) << "a campaign that does not fit is cleared";
      },
      false);
}

// The billing unit must be a conversion unit of the billing product, else of the sold product; typed
// in lower case it is taken in upper case; cleared, its description goes without a message.
TEST_F(PaginasItem, TheBillingUnitIsAConversionUnitOfTheProduct) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
  Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 7001 WHERE SEQUENCIAL_PRODUTO = 5001");
  Sql("UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = 7002 WHERE SEQUENCIAL_PRODUTO = 5002");
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'PC', 'Peça' FROM DUAL "
      "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'PC')");
  Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO) "
      "VALUES (1, 7001, 'CX')");
  Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO) "
      "VALUES (2, 7002, 'PC')");
  const std::string recusa =
      "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
      "cadastro de produto.";
  NoItem(
      5001,
      [&](Tela& t) {
        EXPECT_TRUE(t.tsCriterioFaturamento->TabVisible());
        db::Query& item = t.Detalhe()->Q_Item_Pedido;
        struct Caso {
          const char* produto;
          const char* unidade;
          std::string mensagem;
          const char* descricao;  // nullptr: cleared
        } casos[] = {
            {"", "cx", "", "CAIXA"},
            {"", "PC", recusa, nullptr},
            {"50002", "PC", "", "Peça"},
            {"50002", "CX", recusa, nullptr},
            {"", "", "", nullptr},
        };
        for (const Caso& c : casos) {
          SCOPED_TRACE(std::string(c.produto) + "/" + c.unidade);
          item.FieldByName("CODIGO_PRODUTO_FATURAMENTO").SetAsString(c.produto);
          item.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetAsString(c.unidade);
          item.FieldByName("DESC_UNIDADE_MEDIDA_FAT").SetAsString("antes");
          if (!c.mensagem.empty()) messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
          try {
            t.DBEdit6Exit(t.DBEdit6);
          } catch (const ui::EAbort&) {
          }
          messages->VerifyDone();
          if (c.descricao) EXPECT_EQ(item.FieldByName("DESC_UNIDADE_MEDIDA_FAT").AsString(), c.descricao);
          else EXPECT_TRUE(item.FieldByName("DESC_UNIDADE_MEDIDA_FAT").IsNull());
        }
        EXPECT_EQ(item.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString(), "");
        item.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetAsString("cx");
        item.FieldByName("CODIGO_PRODUTO_FATURAMENTO").SetAsString("");
        t.DBEdit6Exit(t.DBEdit6);
        EXPECT_EQ(item.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").AsString(), "CX");
        item.FieldByName("QUANTIDADE_FATURAMENTO").SetAsFloat(3);
        item.FieldByName("VALOR_UNITARIO_FATURAMENTO").SetAsFloat(12.35);
        t.ValorFaturamentoExit(t.DBEdit8);
        EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_TOTAL_FATURAMENTO").AsFloat(), 37.05);
      },
      false);
}
