#pragma once
// What talvo-host decides before any window exists: its options and help, and
// the checks that turn a bad start into a plain Portuguese reason and an exit
// code (no display, a database file that cannot be used).
#include <string>
#include <vector>

#include "host/Host.h"

namespace host {

struct Options {
  std::string db, user = "DEMO", pluginDir;
  int company = 1, language = 1;
  std::vector<std::string> plugins = {"billingpatch", "orderpatch"};
  bool headless = false;
  bool help = false;
  std::vector<SessionRow> rows;
  bool rowsGiven = false;
  std::vector<std::string> calls;
  // --print EXPORT KEY…: a print export called with the objects of its kind
  // for those invoices; --saida names the file for a run without a screen.
  std::string printExport;
  std::vector<std::string> printKeys;
  std::string printOutput;
  // --resposta VALOR…: the input boxes' answers of a print without a screen, in order.
  std::vector<std::string> printAnswers;
  // --propriedade ID: the rural property chosen for a return or stand-alone invoice print (0: none).
  double printRuralProperty = -1;
};

// The database opened when neither --db nor TALVO_DB names one.
std::string DefaultDatabasePath(const std::string& hostDir);

// Reads the command line (TALVO_DB gives the default of --db); raises
// HostError(Usage) on an unknown option or a bad value.
Options ParseOptions(int argc, char** argv, const std::string& hostDir);

// The --help text, in Portuguese.
std::string HelpText(const std::string& hostDir);

// Whether a graphical session can start here; when not, why, in Portuguese,
// pointing to --headless. Checked before Qt is started, which otherwise aborts.
bool DisplayAvailable(std::string& why);

// Refuses, with the reason, a database path that cannot be opened for work:
// missing, a folder, unreadable, or read-only (file, folder or file system; the
// system writes to its database, and a read-only start must leave no work files
// beside it). Raises HostError(Database).
void CheckDatabaseFile(const std::string& path);

// The Portuguese reason for a refusal of the database layer while opening.
std::string DatabaseOpenReason(const std::string& path, const db::DbError& e);

}  // namespace host
