// The demo's stand-alone invoices of company 1 for the transit guides of the
// certificate and guide dialog: each prints on its firm's form, whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/LayoutsImpressao.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/GuiaTransitoAvulso.h"
#include "printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

using F = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Follows a transit guide from the dialog's print button to the finished job for eight firms'
// forms. SetUp registers the exports and the layout routines; the configuration names an export,
// and the export calls ImprimeLayout with its routine's name. The test sets that name, opens the
// dialog on one of the demo's invoices, clicks print and searches the text of the collected job.
// The routine names, the export table and the test's cases have to stay in step.
constexpr const char* kRotinas[] = {
    "ImprimeGuiaTransitoAvulsoKXTBeef",        "ImprimeGuiaTransitoAvulsoLRWAlimentos",
    "ImprimeGuiaTransitoAvulsoPelundo",        "ImprimeGuiaTransitoAvulsoTarumbo",
    "ImprimeGuiaTransitoAvulsoLusterna",       "ImprimeGuiaTransitoAvulsoZembra",
    "ImprimeGuiaTransitoAvulsoZembraPomarelo", "ImprimeGuiaTransitoAvulsoCordeva",
};
template <int I>
void Exporta(void* a) {
  ImprimeLayout(kRotinas[I], TipoImpressao::GuiaTransito, a);
}
// Index, routine and function have to agree within a row: with Exporta<3> beside kRotinas[4], the
// entry would name one firm's routine and print another's. The first column is the name the
// configuration refers to.
const ExportacaoImpressao kExportacoes[] = {
    {"ex_impressao_guia_transito_avulso_kxtbeef", TipoImpressao::GuiaTransito, kRotinas[0], &Exporta<0>, nullptr},
    {"ex_impressao_guia_transito_lrw_alimentos", TipoImpressao::GuiaTransito, kRotinas[1], &Exporta<1>, nullptr},
    {"ex_ImpressaoGuiaTransitoPelundo", TipoImpressao::GuiaTransito, kRotinas[2], &Exporta<2>, nullptr},
    {"ex_impressao_guia_transito_tarumbo", TipoImpressao::GuiaTransito, kRotinas[3], &Exporta<3>, nullptr},
    {"ex_impressao_guia_transito_lusterna", TipoImpressao::GuiaTransito, kRotinas[4], &Exporta<4>, nullptr},
    {"ex_impressaoGuiaTransitoZembra", TipoImpressao::GuiaTransito, kRotinas[5], &Exporta<5>, nullptr},
    {"ex_impressao_guia_transito_zembra_pomarelo", TipoImpressao::GuiaTransito, kRotinas[6], &Exporta<6>, nullptr},
    {"ex_impressao_guia_transito_cordeva", TipoImpressao::GuiaTransito, kRotinas[7], &Exporta<7>, nullptr},
};

class GuiaAvulsaDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    RegistraExportacoesImpressao(kExportacoes, std::size(kExportacoes));
    RegistraLayoutsGuiaTransitoAvulso();
  }
  // The registrations are made by name outside the fixture, so they are taken out again here,
  // exports first and then the routines they call, before the base class tears down the session.
  void TearDown() override {
    for (const auto& e : kExportacoes) RemoveExportacaoImpressao(e.nome);
    for (const char* r : kRotinas) RemoveLayoutImpressao(r);
    DemoSessionTest::TearDown();
  }
};

TEST_F(GuiaAvulsaDemo, EachFirmsInvoicePrintsOnItsGuide) {
  const struct {
    const char* exportacao;
    int numero;
    size_t paginas;
    const char* texto;  // something of the firm's form
  } casos[] = {
      {"ex_impressao_guia_transito_avulso_kxtbeef", 4354, 2, "CONTINUA..."},
      {"ex_impressao_guia_transito_lrw_alimentos", 4355, 1, "CARNE BOVINA RESFRIADA COM OSSO"},
      {"ex_ImpressaoGuiaTransitoPelundo", 4356, 1, "SEBO BOVINO NAO COMESTIVEL"},
      {"ex_impressao_guia_transito_tarumbo", 4357, 1, "SIF 2471"},
      {"ex_impressao_guia_transito_lusterna", 4358, 2, "LUSTERNA - S.I.F.: "},
      {"ex_impressaoGuiaTransitoZembra", 4359, 1, "ZEMBRA"},
      {"ex_impressao_guia_transito_zembra_pomarelo", 4364, 2, "Picanha bovina"},
      {"ex_impressao_guia_transito_cordeva", 4365, 1, "OBS: Manter refrigerado"},
  };
  // Declared before the delivery, which refers to it, so that it is destroyed after it.
  std::vector<print::Trabalho> trabalhos;
  const print::EntregaDefinida entrega(
      [&](const print::Trabalho& t, print::ImpressoraMatricial&) { trabalhos.push_back(t); });
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    // Set before the dialog is created, so the dialog finds this case's export whenever it reads
    // the configuration.
    session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_GUIA_TRANSITO = :g", {{"g", std::string(c.exportacao)}});
    // The cases name the printed invoice number, while the dialog takes the internal key. The
    // number is looked up within company 1 and origin 'M', not by itself.
    const int64_t chave = session_
                              ->QueryValue("SELECT SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1"
                                           " AND NOTA_SAIDA = :n AND ORIGEM = 'M'",
                                           {{"n", c.numero}})
                              .AsInteger();
    // An authorised NF-e of a typed invoice: what the manager's "Certificados" asks for.
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM TALVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND ORIGEM = 'A'"
                    " AND SEQUENCIAL_NOTA_SAIDA = " + std::to_string(chave)).AsInteger(),
              1);
    // Created without an owner, so the unique_ptr alone frees the dialog at the end of each case.
    std::unique_ptr<F> f(ui::Form::Create<F>(nullptr, DocumentoCertificado{1, chave, "CAMPO GRANDE - MS", "DEMO"}));
    // The dialog is never shown on screen, so its show handler is called by hand before the fields
    // are filled.
    f->FormShow(nullptr);
    // The last case looks for this text on the form, after the prefix "OBS: ".
    f->Memo1->SetText("Manter refrigerado");
    f->rgTipoDocumento->SetItemIndex(0);
    const size_t antes = trabalhos.size();
    f->B_Imprime->Click();
    // One click has to give exactly one job, even where the guide takes two pages. The check also
    // guards the back() calls below, which need a job in the list.
    ASSERT_EQ(trabalhos.size(), antes + 1);
    const std::string texto = print::TextoGolden(trabalhos.back());
    EXPECT_EQ(trabalhos.back().paginas.size(), c.paginas) << texto;
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
  }
}

}  // namespace
