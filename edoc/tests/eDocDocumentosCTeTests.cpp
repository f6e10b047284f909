// "Documentos" on the trip page: without the documents dialog of the printed-documents
// subsystem it says the function is not available; with one (a fake here) the dialog gets
// the selected CT-e under key 16 and the screen's entry, whose freight letter and fuelling
// orders print, and once it closes the letters printed get their inbound invoice; the service
// screen's CT-e page reaches the same entry.
#include <gtest/gtest.h>

#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/tests/CTeEnvioTestSupport.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/report/Relatorio.h"

namespace edoc::test {
namespace {

// Follows the "Documentos" button from a CT-e page to the documents dialog and back. A fake dialog
// receives the screen's entry and runs the action a test gave it, in place of a user pressing its
// buttons. Printing is diverted to a list of report titles, while emissions and inbound invoices
// are checked in the database. Both the print function and the dialog factory are global, so SetUp
// and TearDown must install and remove them around each test.
class DialogoFalso : public documentoscte::DialogoDocumentos {
public:
  explicit DialogoFalso(std::function<void(documentoscte::EntradaDocumentos&)> acao) : acao_(std::move(acao)) {}
  void Executa(ui::Component*, documentoscte::EntradaDocumentos& tela) override { acao_(tela); }

private:
  std::function<void(documentoscte::EntradaDocumentos&)> acao_;
};

class DocumentosCTe : public CTeEnvioTeste {
protected:
  void SetUp() override {
    CTeEnvioTeste::SetUp();
    // Scratch keys start empty, then key 14 gets trip 50, which the trip page opens. Key 15 is
    // cleared again after CTeEnviavel, so only the service test, which fills it itself, has a CT-e
    // there.
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (40, 'Frigorífico Teste', "
        "'11222333000181'), (70, 'TRANSPORTES TERCEIRO', '99.888.777/0001-66')");
    // Supplier 700 is entity 70, the carrier subcontracted for CT-e 11. Supplier 800 is entity 40,
    // the issuer, and is the one on the fuelling order.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (700, 70), (800, 40)");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, ID_EMITENTE) VALUES (50, 1, 40)");
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 50)");
    // USERNAME is taken from USER, so the employee row belongs to whichever database user the test
    // is connected as.
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CTE_PERMITIR_FATURAR) "
        "SELECT 1, 'Faturista', USER, 1 FROM DUAL");
    CTeEnviavel(11, 301, "A");
    Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 15");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM) VALUES (11, 50)");
    // Ties CT-e 11 to trip 50 through trip order 11 and names the subcontracted carrier; freight
    // letter 111 below hangs on this CT-e.
    Sql("UPDATE TALVO_FIS.CTE SET ID_EMITENTE = 40, ID_CTE_VIAGEM_PEDIDO = 11, SUBCONTRATADO_ID_ENTIDADE = 70 "
        "WHERE ID_CTE = 11");
    Sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO) "
        "VALUES (111, 11, 1500.5)");
    Sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO (CODIGO_ORDEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
        "CODIGO_FORNECEDOR, COMPLETAR_TANQUE) VALUES (1, 50, 800, 1)");
    // The previous print function is kept for TearDown. The new one captures the fixture, so it
    // must be taken out before the fixture is destroyed.
    anterior_ = report::DefineImpressao(
        [this](const report::Documento& d, const std::string&, int) { impressos_.push_back(d.titulo); });
  }
  void TearDown() override {
    report::DefineImpressao(anterior_);
    // Removes the test's factory, so the test that expects no dialog does not depend on which test
    // ran before it.
    documentoscte::DefineDialogoDocumentos(nullptr);
    CTeEnvioTeste::TearDown();
  }
  // The trip page with CT-e 11 ticked, "Documentos" pressed.
  void Documentos(TF_eDoc_Frame* f) {
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      auto* grade = f->cxGridDBTViagem;
      // Only the first row is ticked, through its SEL column; the button must be enabled by then.
      // All this runs inside gerenciarViagem below, while the form is open.
      grade->ToggleCheckBox(0, grade->ColumnByFieldName("SEL"));
      EXPECT_TRUE(f->btnDocumentos->Enabled());
      f->btnDocumentos->Click();
      return ui::mrCancel;
    });
    f->gerenciarViagem();
  }
  report::ImprimeFn anterior_;
  std::vector<std::string> impressos_;
};

TEST_F(DocumentosCTe, WithoutTheDialogTheFunctionIsNotAvailable) {
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Documentos - CTe"), ui::mtInformation, ui::mbOK);
  Documentos(NativoCTe());
  EXPECT_TRUE(impressos_.empty());
}

TEST_F(DocumentosCTe, TheDialogPrintsTheLetterAndTheFuellingOrdersAndTheLetterGetsItsInvoice) {
  std::string chave16;
  documentoscte::DefineDialogoDocumentos([&] {
    return std::make_unique<DialogoFalso>([&](documentoscte::EntradaDocumentos& tela) {
      // Key 16 is read while the dialog is open, because that is when the dialog needs the
      // selected CT-e.
      chave16 = Chave(16);
      tela.imprimeCartaFrete(true);
      tela.previewAbastecimentoViagem(true);
      // The second fuelling print shows that its logo is reused: three reports are printed, but
      // the logo is read only twice, once for the letter and once for the fuelling orders.
      tela.previewAbastecimentoViagem(true);
      // nothing invoiced while the dialog is open
      EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 111"), 0);
    });
  });
  auto* f = NativoCTe();
  Documentos(f);
  EXPECT_EQ(chave16, "11");
  EXPECT_EQ(impressos_, (std::vector<std::string>{"ppCartaFrete", "ppRViagemAbastecimento", "ppRViagemAbastecimento"}));
  // The company logo read once for the letter's image and once for the fuelling orders' image.
  EXPECT_EQ(f->logosConferencia.Leituras(), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 111"), 1);
  // The same count was 0 inside the dialog, so the invoice is made after Executa returns.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 111"), 1);
}

TEST_F(DocumentosCTe, APreviewFromTheDialogRecordsNothingAndMakesNoInvoice) {
  dialogs->On("TF_Preview", [](ui::Form&) { return ui::mrCancel; });
  documentoscte::DefineDialogoDocumentos([&] {
    // False asks for a preview: TF_Preview opens once, and neither the emission nor the invoice
    // that a print leaves behind is written.
    return std::make_unique<DialogoFalso>(
        [](documentoscte::EntradaDocumentos& tela) { tela.imprimeCartaFrete(false); });
  });
  Documentos(NativoCTe());
  EXPECT_EQ(dialogs->Count("TF_Preview"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 111"), 0);
}

TEST_F(DocumentosCTe, TheServiceScreensCTePageReachesTheSameEntry) {
  ServicoNoAr();
  servico->setVencimentoCertificado("cte", "31/12/2099 23:59:59");
  // The service screen's page takes its CT-e from key 15, not from the trip under key 14.
  Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 11)");
  documentoscte::DefineDialogoDocumentos([&] {
    return std::make_unique<DialogoFalso>(
        [](documentoscte::EntradaDocumentos& tela) { tela.imprimeCartaFrete(true); });
  });
  auto* f = Servico();
  dialogs->On("TF_eDoc", [&](ui::Form&) {
    // Here the row is chosen with the select-all button instead of the grid's check box; the
    // letter and its invoice must come out the same.
    f->b_SelecionarTodos->Click();
    f->btnDocumentos->Click();
    return ui::mrCancel;
  });
  f->gerenciarCTe();
  EXPECT_EQ(impressos_, (std::vector<std::string>{"ppCartaFrete"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 111"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 111"), 1);
}

}  // namespace
}  // namespace edoc::test
