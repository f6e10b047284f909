#include "foundation/LoginConfirmacao.h"

#include "foundation/U_Datamodule_Library.h"

bool ConectaLoginConfirmacao(db::Database& login, const std::string& usuario, const std::string& senha) {
  bool ok = false;
  try {
    login.Close();
    const db::Database& main = DataModule_Library->Database1;
    std::vector<std::string> params;
    for (const auto& line : main.Params()) {
      const std::string name = line.substr(0, line.find('='));
      if (name != "SERVER NAME" && name != "USER NAME" && name != "PASSWORD") params.push_back(line);
    }
    params.push_back("SERVER NAME=" + main.ParamValue("SERVER NAME"));
    params.push_back("USER NAME=" + usuario);
    params.push_back("PASSWORD=" + senha);
    login.SetParams(std::move(params));
    login.Session();
    ok = true;
  } catch (const std::exception&) {
    ok = false;
  }
  // The typed password is only for the connection attempt: nothing keeps it.
  auto params = login.Params();
  for (auto& line : params)
    if (line.rfind("PASSWORD=", 0) == 0) line = "PASSWORD=";
  login.SetParams(std::move(params));
  return ok;
}
