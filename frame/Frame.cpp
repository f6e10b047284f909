#include "frame/Frame.h"

#include <QCoreApplication>
#include <memory>

#include "foundation/FormatSettings.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/C_PesquisaGlobalXE.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Erro.h"
#include "foundation/U_Datamodule_Library.h"

namespace frame {

namespace {

std::string RemoveAll(std::string s, const std::string& what) {
  for (size_t pos; (pos = s.find(what)) != std::string::npos;) s.erase(pos, what.size());
  return s;
}

int LanguageFrom(const std::string& text) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    return used == text.size() ? v : 1;
  } catch (const std::exception&) {
    return 1;
  }
}

}  // namespace

void IniciaBiblioteca() {
  ui::Application& app = LibraryApplication();
  F_PesquisaGlobal = app.CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal2 = app.CreateForm<TF_PesquisaGlobal2>();
  F_PesquisaGlobal5 = app.CreateForm<TF_PesquisaGlobal5>();
  F_PesquisaGlobal5Report = app.CreateForm<TF_PesquisaGlobal5Report>();
  F_Erro = app.CreateForm<TF_Erro>();
  DataModule_Library = new TDataModule_Library(&app);
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
}

void IniciaBibliotecaPedidos() {
  // orderpatch's six singletons, in this order; no multi-select report lookup.
  ui::Application& app = LibraryApplication();
  F_PesquisaGlobal = app.CreateForm<TF_PesquisaGlobal>();
  F_PesquisaGlobal2 = app.CreateForm<TF_PesquisaGlobal2>();
  F_PesquisaGlobal5 = app.CreateForm<TF_PesquisaGlobal5>();
  F_PesquisaGlobalXE = app.CreateForm<TF_PesquisaGlobalXE>();
  F_Erro = app.CreateForm<TF_Erro>();
  DataModule_Library = new TDataModule_Library(&app);
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
}

std::vector<std::string> LeParametrosSessao(db::Database& database) {
  db::Connection& session = database.Session();
  std::vector<std::string> lines;
  {
    auto st = session.Prepare("select * from talvo.talvo_session where name like '*BDE*%' order by n_value");
    int name = -1, value = -1;
    for (int i = 0; i < st.ColumnCount(); ++i) {
      std::string col = st.ColumnName(i);
      for (auto& c : col) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (col == "NAME") name = i;
      if (col == "C_VALUE") value = i;
    }
    while (st.Step()) lines.push_back(RemoveAll(st.Column(name).AsString(), "*BDE*") + "=" + st.Column(value).AsString());
  }
  session.Execute("delete talvo.talvo_session where name like '*BDE*%'");
  return lines;
}

void DBSync(db::Connection* handle) {
  // Exceptions that escape the screens' handlers go to the error dialog.
  LibraryApplication().SetOnException([](ui::Component* sender, const std::exception& e) {
    if (F_Erro) F_Erro->Translate(sender, e);
  });
  TDataModule_Library& dm = *DataModule_Library;
  db::Database& database = dm.Database1;
  database.Close();
  database.AttachHandle(handle);
  std::vector<std::string> lines = LeParametrosSessao(database);
  database.DetachHandle();
  database.SetParams(std::move(lines));
  database.AttachHandle(handle);
  dm.siLangDispatcher_Main().SetActiveLanguage(LanguageFrom(database.ParamValue("LANGUAGE")));
}

void LiberaAplicacao() {
  ui::Application* app = Application;
  Application = nullptr;
  // A library the loader keeps until process exit runs this after the host's
  // QApplication is gone; its screens (F_PesquisaGlobal5Report among them)
  // cannot be destroyed then, and the process is ending anyway.
  if (!QCoreApplication::instance()) return;
  delete app;
}

namespace {

// The global variable is set to none before the object goes.
template <class T>
void Libera(T*& global) {
  T* objeto = global;
  global = nullptr;
  ui::Free(objeto);
}

}  // namespace

void LibExit() {
  // F_PesquisaGlobal5Report stays: it goes with the application object.
  Libera(F_PesquisaGlobal);
  Libera(F_PesquisaGlobal2);
  Libera(F_PesquisaGlobal5);
  TF_Erro* erro = F_Erro;
  F_Erro = nullptr;
  ui::Free(erro);
  TDataModule_Library* dm = DataModule_Library;
  DataModule_Library = nullptr;
  delete dm;
}

void LibExitPedidos() {
  Libera(F_PesquisaGlobal);
  Libera(F_PesquisaGlobal2);
  Libera(F_PesquisaGlobal5);
  Libera(F_PesquisaGlobalXE);
  TF_Erro* erro = F_Erro;
  F_Erro = nullptr;
  ui::Free(erro);
  TDataModule_Library* dm = DataModule_Library;
  DataModule_Library = nullptr;
  delete dm;
}

std::string EstadoBiblioteca() {
  std::string out;
  if (!DataModule_Library) return "UNLOADED\n";
  for (const auto& line : DataModule_Library->Database1.Params()) {
    // Never show a secret: the password's value is masked.
    std::string upper = line.substr(0, line.find('='));
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    out += "PARAM:" + (upper == "PASSWORD" ? "PASSWORD=****" : line) + "\n";
  }
  out += "LANGUAGE:" + std::to_string(DataModule_Library->siLangDispatcher_Main().ActiveLanguage()) + "\n";
  return out;
}

std::string EmpresaConexaoPropria() {
  db::Database own("Data_Base");
  own.SetParams(DataModule_Library->Database1.Params());
  own.AfterConnect = [](db::Database& d) { DataModule_Library->Database1AfterConnect(d); };
  db::Value v = own.Session().QueryValue("select TALVO.PKG_TALVO.Get_Empresa EMPRESA from dual");
  return "COMPANY:" + v.AsString() + "\n";
}

}  // namespace frame
