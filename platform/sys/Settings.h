#pragma once
// What Windows gave the ERP about its installation: the folder of the host
// executable, and deployment settings kept outside the code.
#include <string>

namespace sys {

// Folder of the running program (the host executable that loaded the plug-ins).
std::string HostExecutableDir();

// A deployment setting: the environment variable TALVO_<KEY> (upper case)
// wins; otherwise [deployment] <key> in "talvo.ini" beside the host
// executable; "" when neither has it. Used for secrets such as the
// application role's password, which never live in the code.
std::string DeploymentSetting(const std::string& key);

// The folder of the fiscal engines' settings files (nfeConfig.ini, cteConfig.ini, mdfeConfig.ini):
// the deployment setting pastaConfiguracaoEdoc, else the host program's folder.
std::string FiscalSettingsDir();

// Where DeploymentSetting looks for its file.
std::string DeploymentSettingsFile();

}  // namespace sys
