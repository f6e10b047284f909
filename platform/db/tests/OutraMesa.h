#pragma once
// Two desks on the same rows at once. The other desk does its work in a transaction of its own, on
// a thread of its own, and holds the transaction open for a while before it commits; meanwhile
// this desk does the same work. A routine that takes its lock before it reads makes this desk
// wait for the other's commit and then see the other's rows; one that reads first goes on with
// what it read before that commit.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/db/Connection.h"

namespace db::testing {

// Another session on the server database `c` is connected to, under the test cluster's login
// (TALVO_PG); only for tests that run on the server.
inline std::unique_ptr<Connection> OutraSessaoNoServidor(Connection& c) {
  return Connection::OpenServer(std::string(std::getenv("TALVO_PG")) + " dbname=" +
                                c.QueryValue("SELECT current_database() FROM DUAL").AsString());
}

class OutraMesa {
 public:
  // Returns once the other desk's work is done, its transaction still open.
  OutraMesa(Connection& c, std::function<void(Connection&)> trabalho,
            std::chrono::milliseconds espera = std::chrono::milliseconds(600))
      : c_(c) {
    std::promise<void> feito;
    std::future<void> pronto = feito.get_future();
    thread_ = std::thread([this, trabalho = std::move(trabalho), espera, feito = std::move(feito)]() mutable {
      try {
        c_.StartTransaction();
        trabalho(c_);
      } catch (const std::exception& e) {
        erro_ = e.what();
      }
      feito.set_value();
      std::this_thread::sleep_for(espera);
      try {
        if (c_.InTransaction()) erro_.empty() ? c_.Commit() : c_.Rollback();
      } catch (const std::exception& e) {
        if (erro_.empty()) erro_ = e.what();
      }
    });
    pronto.wait();
  }
  ~OutraMesa() { Termina(); }
  OutraMesa(const OutraMesa&) = delete;
  OutraMesa& operator=(const OutraMesa&) = delete;

  // Waits for the other desk's commit; its error, "" when its work went through.
  const std::string& Termina() {
    if (thread_.joinable()) thread_.join();
    return erro_;
  }

 private:
  Connection& c_;
  std::thread thread_;
  std::string erro_;
};

// This desk's turn of the same work, in its own transaction: its error, "" when it went through.
inline std::string NaMesa(Connection& c, const std::function<void(Connection&)>& trabalho) {
  try {
    c.StartTransaction();
    trabalho(c);
    c.Commit();
    return {};
  } catch (const std::exception& e) {
    if (c.InTransaction()) c.Rollback();
    return e.what();
  }
}

}  // namespace db::testing
