// The demo company's weighing divergence: load lists 51 and 52 share a truck
// weighing beyond the tolerance; the demo supervisor releases both, and the
// authorised invoices keep the document the XML and DANFE exports read.
#include "database/Schema.h"
#include <unistd.h>

#include <filesystem>

#include "billing/U_VerificaPeso.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Query.h"
#include "platform/fiscal/NFe.h"

namespace fs = std::filesystem;

namespace {

// Runs the demo data through scripted dialogs, on the module_ and dir_ of the base class. The skip
// in SetUp holds for both tests of this fixture, so on a server the invoice check does not run
// either.
class VerificaPesoDemo : public DemoSessionTest {
protected:
  // The scripted login below types this same text, so the two must change together.
  void Credenciais(database::DemoCredentials& cred) override { cred.supervisorPassword = "Supervisor-Demo-1"; }
  void SetUp() override {
    DemoSessionTest::SetUp();
    // The supervisor's confirmation opens a connection of its own to the database file by its path.
    if (database::TestsOnServer()) GTEST_SKIP() << "the supervisor's confirmation reaches the demo by its file";
    module_.Database1.SetParams(
        {"SERVER NAME=" + (dir_ / "demo.db").string(), "USER NAME=DEMO", "PASSWORD=demo"});
  }
};

TEST_F(VerificaPesoDemo, TheSupervisorReleasesBothLoadListsOfTheDivergentWeighing) {
  // Both lists must start blocked and unreleased; otherwise the count of 2 at the end would prove
  // nothing.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE ID_PESAGEM = 951 AND DIFERENCA_PESO <> 0 "
                  "AND USUARIO_LIBERACAO_PESO IS NULL AND JUSTIFICATIVA_LIBERACAO_PESO IS NULL")
                .AsInteger(),
            2);
  // These stand in for the billing screen's queries. The form keeps pointers to them, so they must
  // outlive it.
  db::Query pesagem(&module_.Database1), pesoRomaneios(&module_.Database1), frota(&module_.Database1),
      parametros(&module_.Database1);
  // The check opens on list 51 alone; list 52 is reached through the shared ID_PESAGEM.
  pesagem.SQL().SetText(
      "SELECT P.ID_PESAGEM PESAGEM, P.PESO_LIQUIDO PESO_LIQUIDO_PESAGEM, R.SEQUENCIAL_ROMANEIO ROMANEIO, R.ID_PESAGEM "
      "FROM TALVO_VEN.ROMANEIO R JOIN TALVO_PEC.PESAGEM P ON P.ID_PESAGEM = R.ID_PESAGEM "
      "WHERE R.SEQUENCIAL_ROMANEIO = 51");
  pesagem.Open();
  // The shipped side of the comparison: the items' gross weight over both lists. The net weight on
  // the scale exceeds it by the 350 expected below.
  pesoRomaneios.SQL().SetText(
      "SELECT SUM(I.QUANTIDADE_PESO_BRUTO) PESO_TOTAL_EXPEDIDO, '51, 52' ROMANEIO FROM TALVO_VEN.ITEM_PEDIDO I "
      "JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.SEQUENCIAL_ROMANEIO IN (51, 52)");
  pesoRomaneios.Open();
  // Handed over closed, with its parameter unset. For weighing 951 the condition is false, so
  // there is no fleet row and the limit of 150 has to come from PARAMETROS.
  frota.SQL().SetText("SELECT 0 PESO_MAXIMO_FROTA_BALANCAO, 0 PESO_MINIMO_FROTA_BALANCAO FROM DUAL WHERE :ID_PESAGEM < 0");
  parametros.SQL().SetText("SELECT PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
  parametros.Open();

  // The click runs the login and the justification inside it, so the modal result is already
  // settled when the script returns it.
  dialogs->On("TF_VerificaPeso", [](ui::Form& form) {
    auto& v = static_cast<TF_VerificaPeso&>(form);
    EXPECT_DOUBLE_EQ(v.diferenca, 350);
    v.btnLiberarDivergencia->Click();
    return v.GetModalResult();
  });
  dialogs->On("TF_Verifica_Senha", [](ui::Form& form) {
    auto& l = static_cast<TF_Verifica_Senha&>(form);
    l.Usuario->SetText("supervisor");
    l.Senha->SetText("Supervisor-Demo-1");
    l.B_OK->Click();
    return l.GetModalResult();
  });
  dialogs->On("TF_PesagemJustificativaDivergenciaCarregamento", [](ui::Form& form) {
    auto& j = static_cast<TF_PesagemJustificativaDivergenciaCarregamento&>(form);
    EXPECT_EQ(j.dadosJustificativa.limiteMaior, 150);
    EXPECT_EQ(j.dadosJustificativa.codigoEmpresa, 1);
    // The dialog refuses texts under ten characters; this one is well above that.
    j.mmJustificativa->SetText("Gelo nas caixas da câmara 4");
    j.B_Gravar->Click();
    return j.GetModalResult();
  });
  auto* f = ui::Form::Create<TF_VerificaPeso>(app.get());
  f->Q_Pesagem = &pesagem;
  f->Q_PesoRomaneios = &pesoRomaneios;
  f->Q_PesoTipoFrota = &frota;
  f->Q_Parametros = &parametros;
  EXPECT_EQ(f->ShowModal(), ui::mrOk);
  ui::Free(f);
  // The name is stored in upper case although the login typed it in lower case.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO WHERE ID_PESAGEM = 951 AND USUARIO_LIBERACAO_PESO = "
                  "'SUPERVISOR' AND DATA_LIBERACAO_PESO IS NOT NULL")
                .AsInteger(),
            2);
}

TEST_F(VerificaPesoDemo, EveryAuthorisedInvoiceKeepsTheDocumentTheExportsRead) {
  // Counts the offenders, so zero is right. A row offends with no document, or with one that lacks
  // its own access key between the chNFe tags.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_MAT.NOTA_SAIDA NS "
                  "ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL WHERE NF.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL "
                  "AND NF.CODIGO_EMPRESA <> 4 "  // company 4 prints paper forms: no NF-e document
                  "AND (NF.ARQUIVO_NFE IS NULL OR NF.ARQUIVO_NFE NOT LIKE '%<chNFe>' || NF.CHAVE_ACESSO || '</chNFe>%')")
                .AsInteger(),
            0);
  // Without any stored document the count above would be zero as well, so at least one must exist.
  EXPECT_GT(Valor("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND ARQUIVO_NFE IS NOT NULL").AsInteger(),
            0);
  // The stored document prints: its access key is a whole one.
  const std::string xml =
      Valor("SELECT MIN(ARQUIVO_NFE) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND ARQUIVO_NFE IS NOT NULL").AsString();
  // The process id keeps test runs in parallel from writing the same PDF.
  const auto pdf = std::filesystem::temp_directory_path() / ("talvo-demo-danfe-" + std::to_string(getpid()) + ".pdf");
  EXPECT_NO_THROW(fiscal::NFe().ExportarDanfe("1", xml, "", 1, pdf.string()));
  EXPECT_TRUE(std::filesystem::exists(pdf));
  std::filesystem::remove(pdf);
}

}  // namespace
