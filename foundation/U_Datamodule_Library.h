#pragma once
// The shared data module: the one database object every dataset of the
// library works through, the screens' language and the grid localizer.
#include <string>

#include "platform/db/Database.h"
#include "platform/ui/Language.h"

class TDataModule_Library {
public:
  // Runs DataModuleCreate. The language dispatcher is the application
  // object's, so the library's screens follow it; without one the module keeps its own.
  explicit TDataModule_Library(ui::Application* application = nullptr);
  TDataModule_Library(const TDataModule_Library&) = delete;
  TDataModule_Library& operator=(const TDataModule_Library&) = delete;

  db::Database Database1{"Data_Base"};
  // The screens' language (1 Portuguese, 2 Spanish, 3 English).
  ui::LangDispatcher& siLangDispatcher_Main() { return *lang_; }
  ui::GridLocalizer cxLocalizer;

  // BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END; on Database1.
  void SetEmpresa(double empresa);

  void DataModuleCreate();
  // Loads "traducaodevexpress.ini" from folder when it exists and activates the localizer.
  void LoadLocalizer(const std::string& folder);
  // Runs only for a connection Database1 opens by itself, never for the host's handle.
  void Database1AfterConnect(db::Database& database);

  // Folder searched for "traducaodevexpress.ini"; the host executable's by default.
  static std::string LocalizerFolder();

private:
  ui::LangDispatcher ownLang_;
  ui::LangDispatcher* lang_;
};

extern TDataModule_Library* DataModule_Library;

// The Oracle-link settings Database1 carries until DBSync replaces the list.
std::vector<std::string> DesignTimeDatabaseParams();
