// The postal-code registry: new, changed (by the old code) and deleted rows,
// the city name beside its code (empty for an unknown city), the listing of
// the list's rows in their order, and the review pictures.
#include <QImage>
#include <QPainter>

#include "foundation/C_PesquisaGlobal2.h"
#include "platform/ui/Application.h"
#include "platform/report/Pintura.h"
#include "platform/ui/Screenshot.h"
#include "registry/U_CepCadastro.h"
#include "registry/tests/RegistryFixture.h"

namespace {

class Cep : public RegistryTest {
protected:
  // The base fixture goes first because it provides the app that creates the form; TearDown runs
  // in the reverse order.
  void SetUp() override {
    RegistryTest::SetUp();
    f = app->CreateForm<TF_CepCadastro>();
    f->DoShowing();
  }
  void TearDown() override {
    ui::Free(f);
    RegistryTest::TearDown();
  }
  // Reads the row from the table itself rather than through Q_Cep, so the tests compare what was
  // stored and not what the form holds.
  std::string Linha(const std::string& cep) {
    return Valor("SELECT CEP || '|' || LOGRADOURO || '|' || CODIGO_CIDADE FROM TALVO_FIN.CEP WHERE CEP = '" + cep + "'");
  }
  TF_CepCadastro* f = nullptr;
};

}  // namespace

// The steps build on one another: two rows at the start, three after the insert, still three after
// the change, and the last step deletes the row that the first one added. Each dialog handler is
// registered before the click that opens the dialog, since it runs inside that click.
TEST_F(Cep, NewChangedAndDeletedRows) {
  EXPECT_EQ(f->Q_Cep.RecordCount(), 2);
  EXPECT_EQ(f->Q_Cep.FieldByName("CEP").EditMask, "00000\\-000;1;_");

  // A new code whose city does not exist keeps its code and shows no name.
  dialogs->On("TF_CepCadastroDetalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_CepCadastroDetalhe&>(form);
    f->Q_Cep.FieldByName("CEP").SetAsString("79900-000");
    f->Q_Cep.FieldByName("LOGRADOURO").SetAsString("Rua Marechal Floriano");
    f->Q_Cep.FieldByName("CODIGO_CIDADE").SetAsInteger(77);
    // The code is set on the query and not typed into the control, so the exit handler that
    // refreshes the city name has to be called by hand.
    d.DBEdit3Exit(d.DBEdit3);
    EXPECT_EQ(d.edtNomeCidade->Text(), "");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->B_NovoClick(f);
  EXPECT_EQ(Linha("79900-000"), "79900-000|Rua Marechal Floriano|77");
  // The row must still appear in the list although no city has code 77; a query that dropped rows
  // without a city would stop the test here.
  ASSERT_TRUE(f->Q_Cep.Locate("CEP", db::Value("79900-000")));
  EXPECT_TRUE(f->Q_Cep.FieldByName("CIDADE").IsNull());

  // Changing the code of an existing row updates the row found by the old code.
  ASSERT_TRUE(f->Q_Cep.Locate("CEP", db::Value("79800-000")));
  dialogs->On("TF_CepCadastroDetalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_CepCadastroDetalhe&>(form);
    // The name is already there when the dialog opens, before any exit handler has been called.
    EXPECT_EQ(d.edtNomeCidade->Text(), "Dourados");
    f->Q_Cep.FieldByName("CEP").SetAsString("79801-000");
    f->Q_Cep.FieldByName("CODIGO_CIDADE").SetAsInteger(1);
    d.DBEdit3Exit(d.DBEdit3);
    EXPECT_EQ(d.edtNomeCidade->Text(), "Campo Grande");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->B_AlteraClick(f);
  // The street was not touched in the dialog and must survive the change of code.
  EXPECT_EQ(Linha("79801-000"), "79801-000|Av. Marcelino Pires|1");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CEP WHERE CEP = '79800-000'"), 0);
  // An insert in place of an update would leave four rows here.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CEP"), 3);

  // Deleting asks first.
  ASSERT_TRUE(f->Q_Cep.Locate("CEP", db::Value("79900-000")));
  messages->ExpectDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  f->B_ExcluiClick(f);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIN.CEP WHERE CEP = '79900-000'"), 0);
}

TEST_F(Cep, CityLookupFillsTheCodeAndName) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(app.get());
  ASSERT_TRUE(f->Q_Cep.Locate("CEP", db::Value("79002-000")));
  // The two dialogs are nested: the lookup opens from b_cepClick while the detail's handler is
  // still running, so both handlers are in place before B_AlteraClick.
  dialogs->On("TF_PesquisaGlobal2", [](ui::Form& form) {
    auto& p = static_cast<TF_PesquisaGlobal2&>(form);
    p.DBGrid1->DataSource()->GetDataSet()->Locate("Código", db::Value(2));
    return ui::mrOk;
  });
  dialogs->On("TF_CepCadastroDetalhe", [this](ui::Form& form) {
    auto& d = static_cast<TF_CepCadastroDetalhe&>(form);
    d.b_cepClick(d.b_cep);
    // Code and name are both filled by the lookup itself, without a call to DBEdit3Exit.
    EXPECT_EQ(f->Q_Cep.FieldByName("CODIGO_CIDADE").AsInteger(), 2);
    EXPECT_EQ(d.edtNomeCidade->Text(), "Dourados");
    d.B_Grava->Click();
    return ui::mrOk;
  });
  f->B_AlteraClick(f);
  EXPECT_EQ(Linha("79002-000"), "79002-000|Rua 14 de Julho|2");
}

TEST_F(Cep, ListingPrintsTheListsRowsInItsOrder) {
  Sql("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('79100-000', 'Rua Sem Cidade', 99)");
  // The row was inserted directly in the table, so the query is reopened to see it.
  f->Q_Cep.Close();
  f->Q_Cep.Open();
  f->OnCliqueTitulo(f->grdCep->Column(0));
  f->OnCliqueTitulo(f->grdCep->Column(0));  // descending
  // Filled inside the callback and compared after the click, so a report that never runs, or a
  // failed ASSERT that leaves the callback early, also fails the final comparison.
  std::vector<std::string> impresso;
  f->MostraRelatorio = [&](TF_Listagem& r) {
    const report::Documento& d = r.Prepara();
    ASSERT_EQ(d.QtePaginas(), 1);
    for (const char* t : {"Cep", "Cidade", "79800-000", "Dourados", "79100-000", "79002-000", "Campo Grande"})
      EXPECT_TRUE(d.PaginaContem(0, t)) << t;
    EXPECT_FALSE(d.PaginaContem(0, "Rua 14 de Julho")) << "the street is not listed";
    auto& q = *r.DataSet;
    for (q.First(); !q.Eof(); q.Next()) impresso.push_back(q.FieldByName("CEP").AsString());
    // The listing's page for review.
    QImage pagina(int(d.larguraPt * 96 / 72), int(d.alturaPt * 96 / 72), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the page is whitened before anything is painted on it.
    pagina.fill(Qt::white);
    {
      // The inner block ends the painter before the image is saved. The 96 passed to PintaPagina
      // matches the image size, which turns points into pixels: 595 pt * 96 / 72 gives 793 px.
      QPainter painter(&pagina);
      report::PintaPagina(painter, d, 0, 96);
    }
    const std::string path = qEnvironmentVariableIsSet("TALVO_UPDATE_SCREENS")
                                 ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_Relatorio_Cep.png"
                                 : ui::ReviewShotPath("TF_Relatorio_Cep");
    EXPECT_TRUE(pagina.save(QString::fromStdString(path)));
  };
  f->B_PrintClick(f);
  // Descending by code, with the row of unknown city 99 in its place between the other two.
  EXPECT_EQ(impresso, (std::vector<std::string>{"79800-000", "79100-000", "79002-000"}));
}

TEST_F(Cep, ReviewPictures) {
  f->Show();
  // Lets pending window messages run so that the form is drawn before its picture is taken.
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(f, "TF_CepCadastro").empty());
  ASSERT_TRUE(f->Q_Cep.Locate("CEP", db::Value("79800-000")));
  dialogs->On("TF_CepCadastroDetalhe", [](ui::Form& form) {
    ui::Application::ProcessMessages();
    EXPECT_FALSE(ui::SaveReviewShot(&form, "TF_CepCadastroDetalhe").empty());
    // Leaves the dialog without clicking B_Grava, as the picture needs no change to the row.
    return ui::mrCancel;
  });
  f->B_AlteraClick(f);
}
