// The frame in-process: DBSync on a host session, and the data module.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Erro.h"
#include "frame/Frame.h"
#include "platform/ui/testing/QtTestEnvironment.h"

namespace fs = std::filesystem;

namespace {

class FrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = database::NewTestDatabase();
    frame::IniciaBiblioteca();
  }
  void TearDown() override {
    frame::LibExit();
    frame::LiberaAplicacao();
  }

  void Row(const std::string& name, double order, const std::string& value) {
    session_->ExecuteWith("INSERT INTO TALVO.TALVO_SESSION (NAME, N_VALUE, C_VALUE) VALUES (:n, :o, :v)",
                          {{"n", name}, {"o", order}, {"v", value}});
  }
  std::unique_ptr<db::Connection> session_;
};

}  // namespace

TEST_F(FrameTest, DBSyncKeepsTheHostSessionsRoleAndCompanyAndDeletesOnlyMarkedRows) {
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(5); END;");
  session_->StartTransaction();
  Row("*BDE*DEFAULT COMPANY", 1, "9");
  Row("OUTRO PARAMETRO", 2, "fica");
  frame::DBSync(session_.get());
  EXPECT_EQ(DataModule_Library->Database1.Handle(), session_.get());
  EXPECT_EQ(DataModule_Library->Database1.Params(), std::vector<std::string>{"DEFAULT COMPANY=9"});
  // Attaching the host's handle runs no after-connect step.
  EXPECT_EQ(session_->QueryValue("SELECT TALVO.PKG_TALVO.GET_EMPRESA FROM DUAL").AsInteger(), 5);
  EXPECT_TRUE(session_->ActiveRoles().empty());
  EXPECT_TRUE(session_->InTransaction()) << "DBSync commits nothing of its own";
  EXPECT_EQ(session_->QueryValue("SELECT COUNT(*) FROM TALVO.TALVO_SESSION").AsInteger(), 1);
}

TEST_F(FrameTest, DBSyncClosesTheDatasetsOfTheDatabaseObject) {
  struct Probe : db::DataSetLink {
    int closed = 0;
    void CloseDataSet() override { ++closed; }
  } probe;
  DataModule_Library->Database1.RegisterDataSet(&probe);
  frame::DBSync(session_.get());
  frame::DBSync(session_.get());
  EXPECT_EQ(probe.closed, 2);
  DataModule_Library->Database1.UnregisterDataSet(&probe);
}

TEST_F(FrameTest, AFailingSessionTableLeavesDBSyncAsAnException) {
  session_->Execute("DROP TABLE TALVO.TALVO_SESSION");
  EXPECT_THROW(frame::DBSync(session_.get()), db::DbError);
}

TEST(DataModule, LocalizerTakesTheSecondLanguageOrTheOnlyOne) {
  fs::path dir = fs::temp_directory_path() / ("talvo-loc-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* ini;
    bool active;
    int locale;
  } cases[] = {
      {"[English]\nA=Group\n[Portuguese]\nA=Agrupar\n[Spanish]\nA=Agrupar por\n", true, 1},
      {"[Portuguese]\nA=Agrupar\n", true, 0},
      {"", false, 0},
  };
  for (const auto& k : cases) {
    { std::ofstream(dir / "traducaodevexpress.ini") << k.ini; }
    TDataModule_Library dm;
    dm.LoadLocalizer(dir.string());
    EXPECT_EQ(dm.cxLocalizer.Active(), k.active) << k.ini;
    if (k.active) {
      EXPECT_EQ(dm.cxLocalizer.LanguageIndex(), k.locale) << k.ini;
    }
  }
  TDataModule_Library none;
  none.LoadLocalizer((dir / "vazio").string());
  EXPECT_FALSE(none.cxLocalizer.Active());
  fs::remove_all(dir);
}

TEST(DataModule, SetEmpresaChangesTheSessionsCompany) {
  auto session = database::NewTestDatabase();
  TDataModule_Library dm;
  dm.Database1.AttachHandle(session.get());
  dm.SetEmpresa(12);
  EXPECT_EQ(session->QueryValue("SELECT TALVO.PKG_TALVO.Get_Empresa FROM DUAL").AsInteger(), 12);
}

TEST_F(FrameTest, LoadCreatesTheErrorDialogAndDBSyncMakesItTheExceptionHandler) {
  ASSERT_NE(F_Erro, nullptr);
  EXPECT_EQ(F_Erro->Owner(), Application);
  EXPECT_FALSE(Application->OnException());
  frame::DBSync(session_.get());
  EXPECT_TRUE(Application->OnException());
}
