// The list of NF-e sent in EPEC contingency and not yet authorised: what it
// lists and ticks, the selection buttons on a filtered grid, and the
// transmission that resolves exactly the ticked invoices through the manager
// that opened it, with its counters and the manager's log copied.
#include <gtest/gtest.h>

#include "edoc/U_eDocContingenciaEPEC.h"
#include "edoc/tests/NFeEventosTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

class ContingenciaEPEC : public EventosNFeTeste {
protected:
  void SetUp() override {
    EventosNFeTeste::SetUp();
    UsaTela(Tela::Servico);
  }
  // The alert bar's "Transmitir" on the service screen; `acao` runs on the dialog.
  void Abre(const std::function<void(TF_eDocContingenciaEPEC&)>& acao) {
    dialogs->On("TF_eDocContingenciaEPEC", [&](ui::Form& form) {
      form.Show();
      acao(dynamic_cast<TF_eDocContingenciaEPEC&>(form));
      return ui::mrCancel;
    });
    NaTela([](TF_eDoc_Frame* f) { f->btnContingenciaClick(f->btnContingencia); });
  }
  static std::string Listadas(TF_eDocContingenciaEPEC& d) {
    std::string s;
    for (d.Q_Nota.First(); !d.Q_Nota.Eof(); d.Q_Nota.Next())
      s += d.Q_Nota.FieldByName("ID_NOTA_FISCAL").AsString() + ":" + d.Q_Nota.FieldByName("SEL").AsString() + " ";
    d.Q_Nota.First();
    return s;
  }
};

TEST_F(ContingenciaEPEC, ListsTheEpecNotesInProcessingAndATypedOneOnlyOnceProcessedThereTicked) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "D");
  NotaEnviavel(103, 7003, 4, "A");
  NotaEnviavel(104, 7004, 1, "P");  // not EPEC
  Abre([&](TF_eDocContingenciaEPEC& d) {
    EXPECT_EQ(Listadas(d), "101:1 ");
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 102)");
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 103)");
    d.b_localiza->Click();
    EXPECT_EQ(Listadas(d), "101:1 102:1 103:0 ");
    EXPECT_EQ(d.lblTransmQTD->Caption(), "0 / 3");
    EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "1");
    EXPECT_EQ(d.lblErrosQTD->Caption(), "1");
  });
}

TEST_F(ContingenciaEPEC, InvertingAFilteredGridChangesOnlyTheRowsItShows) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "P");
  NotaEnviavel(103, 7003, 4, "P");
  Abre([&](TF_eDocContingenciaEPEC& d) {
    d.b_DesmarcarTodos->Click();
    EXPECT_EQ(Listadas(d), "101:0 102:0 103:0 ");
    d.cxGridNFeTB->SetFilter([](const ui::GridRecord& r) { return r.Value("ID_NOTA_FISCAL").AsInteger() != 102; });
    d.b_InverterSelecao->Click();
    EXPECT_EQ(Listadas(d), "101:1 102:0 103:1 ");
    d.cxGridNFeTB->SetFilter(nullptr);
    d.b_InverterSelecao->Click();
    EXPECT_EQ(Listadas(d), "101:0 102:1 103:0 ");
  });
}

TEST_F(ContingenciaEPEC, TransmitResolvesExactlyTheTickedInvoicesThroughTheOpeningManager) {
  NotaEnviavel(101, 7001, 4, "P");
  NotaEnviavel(102, 7002, 4, "P");
  NotaEnviavel(103, 7003, 4, "P");
  for (int id : {101, 102, 103}) servico->adicionaNotaNFe(ChaveDe(id), "contingencia");
  Abre([&](TF_eDocContingenciaEPEC& d) {
    // The current row is the first: the ticked ones are not "from here to the end".
    d.b_DesmarcarTodos->Click();
    d.Q_Nota.Locate("ID_NOTA_FISCAL", db::Value(102));
    d.Q_Nota.Edit();
    d.Q_Nota.FieldByName("SEL").SetAsInteger(1);
    d.Q_Nota.Post();
    d.Q_Nota.First();
    d.B_Grava->Click();
    EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/resolve"), 1);
    EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/resolve").fields.at("chaveNota"), ChaveDe(102));
    EXPECT_EQ(Listadas(d), "101:1 102:0 103:1 ") << "the authorised one stays listed";
    EXPECT_EQ(d.lblTransmQTD->Caption(), "1 / 3");
    EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "1");
    EXPECT_EQ(d.lblErrosQTD->Caption(), "2");
    const auto linhas = d.RichProgresso->Lines();
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.front(), "Consultando NFe ...") << "the manager's log taken over";
    EXPECT_EQ(linhas.back(), "Processo Concluído");
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(&d, d.ClassName());
  });
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
  EXPECT_EQ(Coluna(101, "SITUACAO"), "P");
  EXPECT_EQ(Coluna(103, "SITUACAO"), "P");
}

TEST_F(ContingenciaEPEC, OutsideTheNormalModeTheListIsNotOpened) {
  NotaEnviavel(101, 7001, 4, "P");
  messages->ExpectDlg("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor Verifique",
                      ui::mtWarning, ui::mbOK);
  NaTela([](TF_eDoc_Frame* f) {
    f->comboModo->SetItemIndex(3);  // EPEC
    f->btnContingenciaClick(f->btnContingencia);
  });
  EXPECT_EQ(dialogs->Count("TF_eDocContingenciaEPEC"), 0);
}

}  // namespace
}  // namespace edoc::test
