#include "platform/db/OwnConnection.h"

#include <cstdio>
#include <exception>

#include "platform/db/Database.h"
#include "platform/sys/Settings.h"

namespace db {

struct OwnConnection::State {
  Connection& host;
  OwnConnectionSetup setup;
  std::unique_ptr<Connection> own;

  State(Connection& h, OwnConnectionSetup s) : host(h), setup(std::move(s)) {}

  bool Separate() const { return host.CanOpenAnother(); }

  Connection& Session() {
    if (!Separate()) return host;
    if (!own) {
      std::unique_ptr<Connection> c = host.OpenAnother(setup.user, setup.password);
      if (!setup.user.empty() && !setup.role.empty())
        c->SetRole(setup.role, sys::DeploymentSetting("rolePassword"));
      for (auto& [block, params] : setup.steps) {
        Params p = params;
        c->Execute(block, p);
      }
      own = std::move(c);
    }
    return *own;
  }

  void RunNow(const std::function<void(Connection&)>& work) {
    Connection& c = Session();
    c.StartTransaction();
    try {
      work(c);
      c.Commit();
    } catch (...) {
      try {
        c.Rollback();
      } catch (...) {
      }
      throw;
    }
  }

  void Told(const std::string& what) {
    if (setup.onDeferredFailure) {
      try {
        setup.onDeferredFailure(what);
      } catch (...) {
      }
      return;
    }
    std::fprintf(stderr, "talvo: trabalho gravado à parte falhou: %s\n", what.c_str());
  }
};

OwnConnectionSetup OwnConnectionSetupFrom(const Database& database, const std::string& role) {
  OwnConnectionSetup s;
  s.user = database.ParamValue("USER NAME");
  s.password = database.ParamValue("PASSWORD");
  s.role = role;
  return s;
}

OwnConnection::OwnConnection(Connection& host, OwnConnectionSetup setup)
    : state_(std::make_shared<State>(host, std::move(setup))) {}

OwnConnection::~OwnConnection() = default;

Connection& OwnConnection::Session() { return state_->Session(); }

bool OwnConnection::WouldWait() const { return !state_->host.Server() && state_->host.InTransaction(); }

void OwnConnection::Run(std::function<void(Connection&)> work) {
  if (!WouldWait()) return state_->RunNow(work);
  // The host's session holds the embedded database's write lock: after its end.
  // The state goes with the work, so it outlives this object.
  state_->host.AfterTransactionEnds([state = state_, work = std::move(work)] {
    try {
      state->RunNow(work);
    } catch (const std::exception& e) {
      state->Told(e.what());
    } catch (...) {
      state->Told("falha desconhecida");
    }
  });
}

}  // namespace db
