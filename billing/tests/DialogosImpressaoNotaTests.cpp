// The two small dialogs of invoice printing, and the document without fiscal
// validity that a production NF-e run previews.
#include <gtest/gtest.h>

#include <QImage>

#include "billing/U_Faturamento_Mensagem.h"
#include "billing/U_Numero_Nota.h"
#include "billing/tests/ImpressaoNotaTeste.h"
#include "foundation/U_Preview.h"
#include "platform/report/Pintura.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Screenshot.h"

namespace impressao {
namespace {

class DialogosImpressao : public ImpressaoNotaTeste {};

TEST_F(DialogosImpressao, NumberDialogShowsTheProposalAndHandsBackWhatWasConfirmed) {
  form = ui::Form::Create<TF_Nota_Faturada>(app.get());
  F_Nota_Faturada = form;
  // The proposal enters through this field, and the text of the dialog comes back through v_aux.
  form->v_numero_aux = 1234;
  struct Caso {
    const char* nome;
    double digitado;  // 0: left as proposed
    bool ok;
    std::string vAux;
  } casos[] = {
      {"the proposal confirmed", 0, true, "1234"},
      {"another number confirmed", 1240, true, "1240"},
      {"cancelled: the text is still handed back", 987, false, "987"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto* d = ui::Form::Create<TF_Numero_Nota>(form);
    // Starts as the opposite of the expected answer, so neither the button's work nor the reset on
    // showing can pass by chance; in the cancelled case it starts true.
    d->ok = !c.ok;  // showing resets it
    std::string mostrado;
    // Starts true so that the check below also fails if the handler never runs.
    bool okAoMostrar = true;
    dialogs->On("TF_Numero_Nota", [&](ui::Form&) {
      mostrado = d->CurrencyEdit1->Text();
      okAoMostrar = d->ok;
      // c is a reference into the array, so this address matches on the first case alone and the
      // captions and picture are checked once.
      if (&c == casos) {
        EXPECT_EQ(d->Caption(), "Formulário Inicial");
        EXPECT_EQ(d->Label1->Caption(), "Número do formulário Inicial:");
        EXPECT_FALSE(Foto(d, "TF_Numero_Nota").empty());
      }
      if (c.digitado) d->CurrencyEdit1->SetValue(c.digitado);
      (c.ok ? d->B_OK : d->B_Cancela)->Click();
      return ui::mrNone;
    });
    d->ShowModal();
    EXPECT_EQ(mostrado, "1234");
    EXPECT_FALSE(okAoMostrar);
    EXPECT_EQ(d->ok, c.ok);
    // Cancelling with 987 typed gives ok false but v_aux "987", so a caller must decide by ok and
    // not by whether v_aux has text.
    EXPECT_EQ(form->v_aux, c.vAux);
    ui::Free(d);
  }
}

TEST_F(DialogosImpressao, MessageFormConfirmsOnlyWithSimAndEnterLeavesOnlyANotice) {
  struct Caso {
    const char* nome;
    bool simVisivel;
    int acao;  // 0 "&Sim", 1 the other button, 2 Enter
    bool confirma, fecha;
  } casos[] = {
      {"question, Sim", true, 0, true, true},
      {"question, Não", true, 1, false, true},
      {"question, Enter does nothing", true, 2, true, false},
      {"notice, Sair", false, 1, false, true},
      {"notice, Enter leaves", false, 2, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto* m = ui::Form::Create<TF_Faturamento_Mensagem>(app.get());
    // The visibility of this button is what makes the form a question or a notice, and Enter
    // behaves according to it.
    m->BitBtn3->SetVisible(c.simVisivel);
    bool fechou = false, confirma = false, fechouNaAcao = false;
    dialogs->On("TF_Faturamento_Mensagem", [&](ui::Form&) {
      // For Enter on a question the flag starts true, so the expected true means that the key left
      // it alone, not that it confirmed.
      m->confirma = c.acao == 2 && c.simVisivel;  // what Enter must leave as it is
      if (c.acao == 0) m->BitBtn3->Click();
      if (c.acao == 1) m->BitBtn2->Click();
      if (c.acao == 2) {
        char16_t enter = 13;
        m->FormKeyPress(m, enter);
      }
      // Both results are taken before the extra click below, which would otherwise be mistaken for
      // the effect of the action under test.
      confirma = m->confirma;
      fechouNaAcao = fechou = m->GetModalResult() != ui::mrNone;
      if (!fechou) m->BitBtn2->Click();  // the question still waits for an answer
      return ui::mrNone;
    });
    m->ShowModal();
    EXPECT_EQ(confirma, c.confirma);
    EXPECT_EQ(fechouNaAcao, c.fecha);
    ui::Free(m);
  }
}

TEST_F(DialogosImpressao, TheDocumentWithoutFiscalValidityMarksItsInvoicesOnlyOncePrinted) {
  // Production NF-e; invoice 105's category makes a document instead.
  Parametro("UTILIZA_NFE", 1);
  // The figures agree with the items and the title inserted below: 12 volumes, net weight 310.5
  // and a total of 1000.
  Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 2, QUANTIDADE_VOLUMES = 12,"
      " PESO_LIQUIDO = 310.5, PESO_BRUTO = 325, TOTAL_PRODUTOS = 1000, VALOR_TOTAL = 1000,"
      " DATA_EMISSAO = TRUNC(SYSDATE) WHERE SEQUENCIAL_NOTA_SAIDA = 105");
  Sql("UPDATE TALVO_FIN.CLIENTE SET CGC = '12345678000195', ENDERECO = 'RUA DAS PALMEIRAS', NUMERO = '410',"
      " CIDADE = 'SAO PAULO' WHERE CODIGO_CLIENTE = 100");
  Sql("UPDATE TALVO_FIS.EMPRESA SET ENDERECO = 'RODOVIA BR-163 KM 12', NUMERO = 'S/N' WHERE CODIGO_EMPRESA = 1");
  // Its items and title, so the page shows every band.
  Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA) VALUES"
      " (9051, 9051, 'PICANHA BOVINA RESFRIADA', 'KG'), (9052, 9052, 'ALCATRA BOVINA RESFRIADA', 'KG')");
  // The unit price applies to the weight, not to the quantity: 150.5 x 4 = 602 and 160 x 2.4875 =
  // 398, together 1000. The weights add up to 310.5 and the quantities to 12.
  Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
      " QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (9051, 105, 9051, 6, 150.5, 4), (9052, 105, 9052, 6, 160, 2.4875)");
  Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_TITULO,"
      " DATA_VENCIMENTO, VALOR) VALUES (9051, 1, 105, '505-1', TRUNC(SYSDATE) + 28, 1000)");
  Abre();
  // 101 stays an electronic invoice, so the selection is mixed and just one of the two may reach
  // the preview.
  Seleciona({101, 105});
  int impressos = 0;
  // Replaces the printing routine with a counter, so nothing goes to a printer, and keeps the one
  // it replaces.
  const auto anterior = report::DefineImpressao([&](const report::Documento&, const std::string&, int) { ++impressos; });
  std::vector<std::string> situacoesAntes;
  int paginas = 0;
  dialogs->On("TF_Preview", [&](ui::Form& f) {
    auto& p = dynamic_cast<TF_Preview&>(f);
    paginas = p.ppViewer1->PageCount();
    // Read while the preview is open and before the print click, to separate what showing does
    // from what printing does.
    situacoesAntes = {Situacao(101), Situacao(105)};
    // Without a page there is no image to take; the page count checked after the dialog reports
    // that case.
    if (paginas > 0) {
      const QImage pagina = report::ImagemDaPagina(form->ppReport_Doc.Paginas(), 0, 90);
      // With the variable set, the picture replaces the one kept in the source tree; otherwise it
      // goes to the review path.
      const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                      ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/ppReport_Doc.png"
                                      : ui::ReviewShotPath("ppReport_Doc");
      EXPECT_TRUE(pagina.save(QString::fromStdString(caminho)));
    }
    p.B_Imprime->Click();
    return ui::mrOk;
  });
  form->b_imprime_notaClick(nullptr);
  // The former routine is put back as soon as the run ends, so later printing does not reach a
  // counter that no longer exists.
  report::DefineImpressao(anterior);
  EXPECT_EQ(paginas, 1) << "one document: invoice 105";
  EXPECT_EQ(situacoesAntes, (std::vector<std::string>{"G", "G"})) << "nothing marked by the preview itself";
  EXPECT_EQ(impressos, 1);
  // Printing marks 105 alone, moving it from G to I, although both invoices were selected.
  EXPECT_EQ(Situacao(105), "I");
  EXPECT_EQ(Situacao(101), "G") << "an electronic invoice: the generator's";
  EXPECT_TRUE(form->ppReport_Doc.Paginas().PaginaContem(0, "DOCUMENTO SEM VALIDADE FISCAL"));
}

}  // namespace
}  // namespace impressao
