#include "foundation/U_Datamodule_Library.h"

#include "platform/ui/Application.h"


#include "platform/sys/Settings.h"
#include "foundation/NumeroDigitado.h"
#include "platform/db/DbError.h"

#include <cstdio>

TDataModule_Library* DataModule_Library = nullptr;

std::vector<std::string> DesignTimeDatabaseParams() {
  std::vector<std::string> p = {
      "NET PROTOCOL=TNS",      "OPEN MODE=READ/WRITE",    "SCHEMA CACHE SIZE=8",
      "LANGDRIVER=BLLT1PT0",   "SQLQRYMODE=SERVER",       "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
      "SCHEMA CACHE TIME=-1",  "MAX ROWS=-1",             "BATCH COUNT=200",
      "ENABLE SCHEMA CACHE=FALSE", "ENABLE BCD=FALSE",    "ENABLE INTEGERS=FALSE",
      "LIST SYNONYMS=NONE",    "ROWSET SIZE=20",          "BLOBS TO CACHE=6144",
      "BLOB SIZE=8192",        "DEFAULT COMPANY=1",
  };
  // Server, user and password of a connection the module opens by itself are
  // deployment settings.
  p.push_back("SERVER NAME=" + sys::DeploymentSetting("serverName"));
  p.push_back("USER NAME=" + sys::DeploymentSetting("userName"));
  p.push_back("PASSWORD=" + sys::DeploymentSetting("password"));
  return p;
}

TDataModule_Library::TDataModule_Library(ui::Application* application)
    : lang_(application ? &application->Language() : &ownLang_) {
  Database1.SetParams(DesignTimeDatabaseParams());
  Database1.AfterConnect = [this](db::Database& d) { Database1AfterConnect(d); };
  DataModuleCreate();
}

std::string TDataModule_Library::LocalizerFolder() { return sys::HostExecutableDir(); }

void TDataModule_Library::DataModuleCreate() { LoadLocalizer(LocalizerFolder()); }

void TDataModule_Library::LoadLocalizer(const std::string& folder) {
  // A missing file is normal: the grids keep their own texts.
  cxLocalizer.LoadFromFolder(folder);
}

void TDataModule_Library::Database1AfterConnect(db::Database& database) {
  db::Connection& session = *database.Handle();
  // The role password is a deployment setting, never part of the code.
  session.SetRole("TALVO_USER", sys::DeploymentSetting("rolePassword"));
  session.Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
  const double empresa = NumeroOuPadrao(database.ParamValue("DEFAULT COMPANY"), 1);
  db::Params p{{"empresa", empresa}};
  // The company comes from the host's session rows, which anyone starting the host can
  // write: it must be one the connected user was given, as at the host's login.
  if (session.QueryValue("SELECT TALVO.PERMISSAO_EMPRESA(:empresa) FROM DUAL", p).AsInteger() != 1) {
    const std::string texto = "A empresa " + std::to_string(static_cast<long long>(empresa)) +
                              " não está entre as empresas permitidas ao usuário; a conexão foi recusada.";
    std::fprintf(stderr, "talvo: %s\n", texto.c_str());
    throw db::DbError(20001, texto);
  }
  session.Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END;", p);
}

void TDataModule_Library::SetEmpresa(double empresa) {
  db::Params p{{"empresa", empresa}};
  Database1.Session().Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END;", p);
}
