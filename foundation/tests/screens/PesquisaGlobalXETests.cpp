// orderpatch's lookup dialog over a small list of entities.
#include "database/Schema.h"
#include "foundation/C_PesquisaGlobalXE.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

namespace {

class PesquisaXE : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    session_ = database::NewTestDatabase();
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session_.get());
    const char* nomes[] = {"Frigorifico Abcde", "Mercado Central", "O'Brien Carnes", "Casa 100% Boi", "Acougue abc"};
    for (int i = 0; i < 5; ++i)
      session_->ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CIDADE) VALUES (:i, :n, 'Goiania')",
                            {{"i", db::Value(i + 1)}, {"n", nomes[i]}});
    f = app->CreateForm<TF_PesquisaGlobalXE>();
  }
  void TearDown() override {
    ui::Free(f);
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }
  static void Criterio(TF_PesquisaGlobalXE& d, int coluna, const std::string& operador, const std::string& palavra) {
    d.ComboBox1->SetItemIndex(coluna);
    d.ComboBox2->SetText(operador);
    d.Word_Search->SetText(palavra);
  }
  std::unique_ptr<db::Connection> session_;
  TDataModule_Library module_;
  TDataModule_Library* previous_ = nullptr;
  TF_PesquisaGlobalXE* f = nullptr;
};

}  // namespace

TEST_F(PesquisaXE, OneRowIsTakenSeveralStayNoneEmptiesAndTheOldConditionGoes) {
  dialogs->On("TF_PesquisaGlobalXE", [](ui::Form& form) {
    auto& d = static_cast<TF_PesquisaGlobalXE&>(form);
    EXPECT_EQ(d.ComboBox2->Items().front(), "Iniciado");
    Criterio(d, 1, "Contendo", "abc");
    d.B_Localiza->Click();
    EXPECT_EQ(d.GetModalResult(), ui::mrNone) << "two rows: the user chooses";
    EXPECT_EQ(d.Query.RecNo(), 1);
    Criterio(d, 1, "Contendo", "zzz");
    d.B_Localiza->Click();
    EXPECT_TRUE(d.Query.IsEmpty());
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);
    Criterio(d, 1, "Contendo", "100%");  // the % is the text itself, and a quote is no SQL
    d.B_Localiza->Click();
    EXPECT_EQ(d.GetModalResult(), ui::mrOk) << "exactly one row closes the dialog";
    return d.GetModalResult();
  });
  EXPECT_EQ(f->Open("SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE", 1, 2, 3, pgWordSearch, "").AsInteger(), 4);
  dialogs->On("TF_PesquisaGlobalXE", [](ui::Form&) { return ui::mrCancel; });
  EXPECT_TRUE(f->Open("SELECT ID_ENTIDADE, NOME FROM TALVO_VEN.ENTIDADE", 1, 2, 3, pgWordSearch, "").IsNull());
}

TEST_F(PesquisaXE, RowIdLeavesTheColumnsAfterThePresetWasChosenAndTitlesSortAscending) {
  dialogs->On("TF_PesquisaGlobalXE", [](ui::Form& form) {
    auto& d = static_cast<TF_PesquisaGlobalXE&>(form);
    EXPECT_EQ(d.ComboBox1->Items(), (std::vector<std::string>{"ID_ENTIDADE", "NOME", "CIDADE"}));
    EXPECT_EQ(d.ComboBox1->Text(), "NOME") << "entry 2 was ID_ENTIDADE before ROWID left";
    EXPECT_FALSE(d.DBGrid1->ColumnByFieldName("ROWID")->Visible());
    for (int vez = 0; vez < 2; ++vez) {
      d.DBGrid1->ClickTitle(d.DBGrid1->ColumnByFieldName("NOME"));
      EXPECT_EQ(d.Query.SQL().Lines().back(), "ORDER BY \"NOME\"");
      d.Query.First();
      EXPECT_EQ(d.Query.FieldByName("NOME").AsString(), "Acougue abc");
    }
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(&d, "TF_PesquisaGlobalXE");
    return ui::mrCancel;
  });
  f->Open("SELECT ROWID, ID_ENTIDADE, NOME, CIDADE FROM TALVO_VEN.ENTIDADE", 1, 2, 1, pgWordSearch, "");
}
