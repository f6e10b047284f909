// The demo's billed load list 61 as the clerk prints from its issued
// invoices: "&Boleto" on the bank's pre-printed Bradesco form, "&Duplicata"
// on Dranvik's printer file; and the review picture of the slip dialog.
#include <gtest/gtest.h>
#include <algorithm>

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "foundation/LibraryApplication.h"
#include "foundation/tests/DemoSessionTest.h"
#include "platform/print/EnvioBruto.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Screenshot.h"
#include "printing/tests/CobrancaTeste.h"

namespace {

// Runs the issued-invoice list on the demo session. The exports and the dialog factory are
// registered outside the fixture object, so TearDown takes both back.
class CobrancaDemo : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    cobranca_teste::RegistraExportacoesCobranca();
    // Installs the factory for the slip dialog, so that the list's button can open the real form.
    // The handler set in the test then drives that form.
    CriaNotaFaturadaDetalheImpressao() = [](ui::Component* o) {
      return ui::Form::Create<TF_Nota_Faturada_Detalhe_Impressao>(o);
    };
  }
  void TearDown() override {
    // The form goes before the session it works on. form_ is still null when a test did not call
    // Lista, and the global pointer is cleared so that it does not outlive the form.
    if (form_) ui::Free(form_);
    F_Nota_Faturada = nullptr;
    CriaNotaFaturadaDetalheImpressao() = nullptr;
    cobranca_teste::RemoveExportacoesCobranca();
    DemoSessionTest::TearDown();
  }
  TF_Nota_Faturada& Lista() {
    form_ = app->CreateForm<TF_Nota_Faturada>();
    F_Nota_Faturada = form_;
    form_->MostraRomaneio(61);
    form_->DBGrid1->SelectAll();
    return *form_;
  }
  TF_Nota_Faturada* form_ = nullptr;
};

TEST_F(CobrancaDemo, TheBilledLoadListsSlipsPrintOnTheBradescoFormAndItsDuplicatesOnDranviks) {
  // Must exist before the first click, because jobs are kept from its creation on.
  print::Captura captura;
  auto& l = Lista();
  std::string foto;
  // Runs when the button opens the dialog: it checks the proposed values, types a number, takes
  // the picture, prints, and then returns the modal result to the caller.
  dialogs->On("TF_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& f) {
    auto& d = dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f);
    d.FormShow(&d);
    EXPECT_EQ(d.CurrencyEdit1->Value(), 237);
    EXPECT_GT(d.DBGrid1->SelectedCount(), 0);
    // The first number proposed: after the last 11-character bank number stored.
    EXPECT_EQ(d.boleto_1->Value(), 19);
    EXPECT_EQ(d.boleto_2->Value(), 19);
    EXPECT_TRUE(d.boleto_1->Enabled());
    // Eleven digits starting with 900000000, a prefix the queries below use to recognise titles
    // numbered by this run. Two digits remain after it, so numbers 90000000001 to 90000000099 keep
    // the prefix.
    d.boleto_1->SetValue(90000000001.0);
    d.boleto_2->SetValue(90000000001.0);
    d.resize(760, 420);
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_Nota_Faturada_Detalhe_Impressao.png"
                                 : ui::ReviewShotPath("TF_Nota_Faturada_Detalhe_Impressao");
    // Pending events are handled first, so that the picture shows the dialog at its new size.
    ui::Application::ProcessMessages();
    // foto is filled only when the picture was written, so the check after the click also fails if
    // the dialog did not open.
    if (ui::GrabToPng(&d, path)) foto = path;
    d.b_imprimeClick(nullptr);
    return ui::mrOk;
  });
  // Titles whose slip was issued already keep their number and line; the
  // others take the typed number on.
  const std::string dosTitulos =
      " FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_ROMANEIO = 61 AND CODIGO_BANCO = 237 AND DATA_BAIXA IS NULL"
      " AND SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA N"
      "                                WHERE N.SITUACAO IN ('G', 'I'))";
  const std::string emitidos = "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO_BANCO, LINHA_DIGITAVEL_BOLETO" + dosTitulos +
                               " AND (NULLIF(TRIM(NUMERO_TITULO_BANCO), '') IS NOT NULL OR LINHA_DIGITAVEL_BOLETO IS NOT NULL)"
                               " ORDER BY 1";
  // Joins the three columns with bars. The bank number therefore stands directly behind the first
  // bar, which the search for "|900000000" relies on.
  auto lista = [&](const std::string& sql) {
    std::vector<std::string> r;
    db::Statement st = session_->Prepare(sql);
    while (st.Step())
      r.push_back(st.Column(0).AsString() + "|" + st.Column(1).AsString() + "|" + st.Column(2).AsString());
    st.Reset();
    return r;
  };
  // Has to be read before printing, because newly numbered titles meet the same condition
  // afterwards.
  const std::vector<std::string> antes = lista(emitidos);
  l.b_imprime_boletoClick(nullptr);
  EXPECT_FALSE(foto.empty());
  ASSERT_EQ(captura.Trabalhos().size(), 1u);
  const print::Trabalho& t = captura.Trabalhos()[0];
  const int titulos = static_cast<int>(
      Valor("SELECT COUNT(*)" + dosTitulos + " AND NUMERO_TITULO_BANCO LIKE '900000000%'").AsFloat());
  // One page a title: those numbered now plus those issued earlier, which are printed again. With
  // 3 new and 5 old titles the job would have 8 pages.
  EXPECT_EQ(static_cast<int>(t.paginas.size()), titulos + static_cast<int>(antes.size()));
  std::vector<std::string> depois = lista(emitidos);
  // Removes the titles numbered by this run; what remains must equal the list read before
  // printing.
  depois.erase(std::remove_if(depois.begin(), depois.end(),
                              [](const std::string& r) { return r.find("|900000000") != std::string::npos; }),
               depois.end());
  EXPECT_EQ(depois, antes) << "the issued slips keep their numbers and lines";
  // If all of the list's titles were issued already, the typed number is not used and there is no
  // first slip to look for.
  if (titulos > 0) {
    bool primeiro = false;
    for (const auto& p : t.paginas) primeiro = primeiro || p.Texto(10).find("90.000.000.001") != std::string::npos;
    EXPECT_TRUE(primeiro);
  }

  std::vector<std::string> enviados;
  // The duplicates leave as raw bytes and not as a captured job, so the sending function is
  // replaced as well. The former one is put back right after the click, since this lambda refers
  // to a local vector.
  auto anterior = print::DefineEnvioBruto([&](const std::string& b, const print::DestinoBruto&) { enviados.push_back(b); });
  l.DBGrid1->SelectAll();
  l.b_imprime_duplicataClick(nullptr);
  print::DefineEnvioBruto(anterior);
  ASSERT_EQ(enviados.size(), 1u);
  // A title takes 36 lines and the file ends with one closing line, so a single title already
  // gives 37 line ends.
  EXPECT_GT(std::count(enviados[0].begin(), enviados[0].end(), '\n'), 36);
  EXPECT_GT(Valor("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_ROMANEIO = 61"
                  " AND SITUACAO_DUPLICATA = 'I'")
                .AsFloat(),
            0);
}

}  // namespace
