#include "host/Host.h"

#include <dlfcn.h>

#include <filesystem>

namespace host {

namespace {
using DBSyncFn = void (*)(void*, db::Connection*, void*);
using LibExitFn = void (*)();
using FormExportFn = void (*)(void*, bool);
using DiagnosticFn = const char* (*)(const char*);
}  // namespace

HostSession::HostSession(const std::string& dbPath, const std::string& user, const std::string& password,
                         int company, int language)
    : dbPath_(dbPath), user_(user), password_(password), company_(company), language_(language) {
  try {
    conn_ = db::Connection::OpenFile(dbPath);
  } catch (const db::DbError& e) {
    throw HostError(exitcode::Database, "Não foi possível abrir o banco de dados: " + std::string(e.what()));
  }
  try {
    conn_->Login(user, password);
  } catch (const db::DbError& e) {
    throw HostError(exitcode::Login, "Usuário ou senha inválidos (" + std::string(e.what()) + ").");
  }
  // The session the plug-ins get has the application role, the ERP's NLS
  // settings, the current company and the rights of the menu entry.
  db::Params p{{"empresa", company}};
  conn_->Execute("BEGIN TALVO.SET_NLS_PARAMETERS; END;");
  conn_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END;", p);
  conn_->Execute("BEGIN TALVO.PKG_TALVO.SET_DIREITOS(0, 0, 0); END;");
}

std::vector<SessionRow> HostSession::DefaultRows() const {
  return {
      {"*BDE*SERVER NAME", 1, dbPath_},
      {"*BDE*USER NAME", 2, user_},
      {"*BDE*PASSWORD", 3, password_},
      {"*BDE*DEFAULT COMPANY", 4, std::to_string(company_)},
      {"*BDE*LANGUAGE", 5, std::to_string(language_)},
  };
}

void HostSession::WriteSessionRows() {
  if (!conn_->InTransaction()) conn_->StartTransaction();
  for (const auto& r : overridden_ ? override_ : DefaultRows())
    conn_->ExecuteWith("INSERT INTO TALVO.TALVO_SESSION (NAME, N_VALUE, C_VALUE) VALUES (:n, :o, :v)",
                       {{"n", r.name}, {"o", r.order}, {"v", r.value}});
}

Plugin::Plugin(const std::string& dir, const std::string& name) : name_(name) {
  const std::string path = (std::filesystem::path(dir) / ("lib" + name + ".so")).string();
  if (!std::filesystem::exists(path)) throw HostError(exitcode::Plugin, "Biblioteca não encontrada: " + path);
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw HostError(exitcode::Plugin, "Não foi possível carregar " + path + ": " + dlerror());
  for (const char* required : {"DBSync", "LibExit"}) {
    if (!Find(required)) {
      dlclose(handle_);
      handle_ = nullptr;
      throw HostError(exitcode::Plugin, std::string("A biblioteca ") + name + " não exporta " + required + ".");
    }
  }
}

Plugin::~Plugin() {
  try {
    Exit();
  } catch (...) {
  }
  if (handle_) dlclose(handle_);
}

void* Plugin::Find(const std::string& exportName) const { return handle_ ? dlsym(handle_, exportName.c_str()) : nullptr; }

void Plugin::Sync(HostSession& session, bool writeRows) {
  db::Connection& conn = session.Connection();
  try {
    if (writeRows) session.WriteSessionRows();
    reinterpret_cast<DBSyncFn>(Find("DBSync"))(nullptr, &conn, nullptr);
    conn.Commit();
    synced_ = &conn;
  } catch (const std::exception& e) {
    conn.Rollback();
    throw HostError(exitcode::Export, name_ + ": DBSync falhou: " + e.what());
  }
}

void Plugin::Exit() {
  if (exited_ || !handle_) return;
  exited_ = true;
  reinterpret_cast<LibExitFn>(Find("LibExit"))();
}

std::string Plugin::Call(const std::string& exportName, const std::string& argument) {
  void* fn = Find(exportName);
  if (!fn) throw HostError(exitcode::Export, "A biblioteca " + name_ + " não exporta " + exportName + ".");
  try {
    if (exportName == "TalvoDiagnostico") return reinterpret_cast<DiagnosticFn>(fn)(argument.c_str());
    for (const auto& f : KnownFormExports()) {
      if (exportName == f.name) {
        // Scripted runs open screens non-modally: nothing waits for a click.
        reinterpret_cast<FormExportFn>(fn)(nullptr, argument == "modal");
        return "ok\n";
      }
    }
  } catch (const std::exception& e) {
    throw HostError(exitcode::Export, name_ + ": " + exportName + ": " + e.what());
  }
  throw HostError(exitcode::Export, "O host não sabe chamar " + exportName + ".");
}

const std::vector<FormExport>& KnownFormExports() {
  static const std::vector<FormExport> list = {
      {"billingpatch", "executa_faturamento", "Faturamento"},
      {"billingpatch", "ex_entidade2", "Cadastro de entidades"},
      {"orderpatch", "Ex_F_DigitacaoPedido", "Digitação de pedidos"},
  };
  return list;
}

}  // namespace host
