#pragma once
// The shared data module: the one database object every dataset of the
// library works through, the screens' language and the grid localizer.
#include <string>

#include "platform/db/Database.h"
#include "platform/sys/Localizer.h"

// The language the screens show (1 Portuguese, 2 Spanish, 3 English).
struct TLangDispatcher {
  int ActiveLanguage = 1;
};

class TDataModule_Library {
public:
  TDataModule_Library();  // runs DataModuleCreate
  TDataModule_Library(const TDataModule_Library&) = delete;
  TDataModule_Library& operator=(const TDataModule_Library&) = delete;

  db::Database Database1{"Data_Base"};
  TLangDispatcher siLangDispatcher_Main;
  sys::Localizer cxLocalizer;

  // BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END; on Database1.
  void SetEmpresa(double empresa);

  void DataModuleCreate();
  // Loads "traducaodevexpress.ini" from folder when it exists and activates the localizer.
  void LoadLocalizer(const std::string& folder);
  // Runs only for a connection Database1 opens by itself, never for the host's handle.
  void Database1AfterConnect(db::Database& database);

  // Folder searched for "traducaodevexpress.ini"; the host executable's by default.
  static std::string LocalizerFolder();
};

extern TDataModule_Library* DataModule_Library;

// The Oracle-link settings Database1 carries until DBSync replaces the list.
std::vector<std::string> DesignTimeDatabaseParams();
