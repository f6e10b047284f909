// The demo's billed load list 61 on the Lindavar, Pirelto and Belqui forms:
// the generated invoices preview without writing anything, and the review
// picture of Belqui's preview.
#include <gtest/gtest.h>

#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/db/Connection.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/print/JanelaPreview.h"
#include "platform/ui/Screenshot.h"
#include "printing/U_ImpressaoNotaSaidaLindavar.h"

namespace {

class NotaSaidaLindavarDemo : public DemoSessionTest {
 protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  }
  // GoogleTest runs this even when an ASSERT has cut the test short, so the form is released on
  // every path. The global is cleared as well, since it aliases form_ and would otherwise dangle
  // into the next test.
  void TearDown() override {
    if (form_) ui::Free(form_);
    F_Nota_Faturada = nullptr;
    DemoSessionTest::TearDown();
  }
  TF_Nota_Faturada* form_ = nullptr;
};

// Lines are numbered from 1, hence the inclusive bound. Each line is searched separately, so a
// text broken over two lines is not found.
bool Contem(const print::Trabalho& t, const std::string& texto) {
  for (const auto& p : t.paginas)
    for (int l = 1; l <= p.QteLinhas(); ++l)
      if (p.Texto(l).find(texto) != std::string::npos) return true;
  return false;
}

TEST_F(NotaSaidaLindavarDemo, TheBilledLoadListPreviewsOnEachFormWritingNothing) {
  struct Forma {
    const char* nome;
    void (*imprime)(void*);
  } formas[] = {{"lindavar", &ImprimeNotaSaidaLindavar},
                {"pirelto", &ImprimeNotaSaidaPirelto},
                {"belqui", &ImprimeNotaSaidaBelqui}};
  form_ = app->CreateForm<TF_Nota_Faturada>();
  F_Nota_Faturada = form_;
  form_->MostraRomaneio(61);
  // List 0 is emptied before the three keys go in, so the job count expected below depends on
  // these keys alone.
  LimpaClausulaIn(0);
  for (int k : {2064, 2065, 2066}) InsereClausulaIn(0, TVariant::Float(k));
  form_->numero_nota_inicial = 4214;  // as the print button leaves it for numbered forms
  form_->RDprint.OpcoesPreview.Preview = true;
  for (const Forma& f : formas) {
    SCOPED_TRACE(f.nome);
    std::vector<print::Trabalho> trabalhos;
    // The delivery hook captures this iteration's vector by reference. Both previous hooks are put
    // back before the checks, because a failing ASSERT returns at once and would leave a hook
    // pointing at a destroyed vector.
    const auto anterior = print::DefineEntrega(
        [&](const print::Trabalho& t, print::ImpressoraMatricial&) { trabalhos.push_back(t); });
    const auto setup = print::DefineDialogoSetup([](print::ImpressoraMatricial&) { return true; });
    f.imprime(&F_Nota_Faturada);
    print::DefineDialogoSetup(setup);
    print::DefineEntrega(anterior);

    // Fatal on purpose: indexes 0 to 2 are read below, which needs all three jobs present.
    ASSERT_EQ(trabalhos.size(), 3u);
    for (const auto& t : trabalhos) {
      EXPECT_TRUE(t.preview);
      EXPECT_FALSE(t.botaoImprimir);
      EXPECT_EQ(t.geometria.linhas, 100);
    }
    EXPECT_TRUE(Contem(trabalhos[0], "NUMERO DO LACRE..........: 000561"));
    EXPECT_TRUE(Contem(trabalhos[0], "4214-1")) << "the titles as the write-back will number them";
    EXPECT_TRUE(Contem(trabalhos[1], "CADASTRO SUFRAMA Nº 200345678"));
    EXPECT_TRUE(Contem(trabalhos[2], "00.000.000/0000-00"));
    EXPECT_TRUE(Contem(trabalhos[2], "ISENTO"));
    // Counted again after each form: if a preview changed the status of even one of the three
    // notes, the count would drop to 2.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (2064, 2065, 2066)"
                    " AND SITUACAO = 'G'")
                  .AsInteger(),
              3);
    if (std::string(f.nome) != "belqui") continue;
    print::JanelaPreview janela(trabalhos[0], [] {});
    janela.resize(1100, 1000);
    janela.Zoom(0.8);
    janela.show();
    // Pending events are handled first so the window is laid out and painted before it is grabbed.
    ui::Application::ProcessMessages();
    const std::string nome = "nota-saida-belqui";
    // With the variable set, whatever its value, the picture in the source tree is overwritten;
    // otherwise it goes to the review path.
    const std::string caminho = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                    ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/" + nome + ".png"
                                    : ui::ReviewShotPath(nome);
    EXPECT_TRUE(ui::GrabToPng(&janela, caminho));
  }
}

}  // namespace
