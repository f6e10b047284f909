#include "foundation/FerramentaDemo.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Messages.h"

namespace {

class MensagensNoTerminal : public ui::MessageService {
public:
  explicit MensagensNoTerminal(std::string programa) : programa_(std::move(programa)) {}
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    std::cerr << programa_ << ": " << r.text << "\n";
    ++mostradas;
    return {ui::mrCancel, r.value};
  }
  int mostradas = 0;

private:
  std::string programa_;
};

}  // namespace

int ExecutaFerramentaDemo(const FerramentaDemo& f, int argc, char** argv) {
  const std::string uso = "--db FILE|postgresql://HOST:PORT/DB " +
                          (f.opcaoOrigem.empty() ? f.opcaoPasta + " DIR" : "(" + f.opcaoPasta + " DIR | " + f.opcaoOrigem + " FILE)");
  std::string arquivo, pasta, origem;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--db" && i + 1 < argc) arquivo = argv[++i];
    else if (a == f.opcaoPasta && i + 1 < argc) pasta = argv[++i];
    else if (!f.opcaoOrigem.empty() && a == f.opcaoOrigem && i + 1 < argc) origem = argv[++i];
    else {
      std::cerr << "usage: " << f.programa << " " << uso << "\n";
      return 2;
    }
  }
  const char* senha = std::getenv("TALVO_DEMO_PASSWORD");
  if (arquivo.empty() || pasta.empty() == origem.empty() || !senha) {
    std::cerr << f.programa << ": " << uso << " and TALVO_DEMO_PASSWORD are required\n";
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  auto mensagens = std::make_shared<MensagensNoTerminal>(f.programa);
  ui::SetMessageService(mensagens);
  try {
    if (f.preparaSessao) f.preparaSessao();
    std::unique_ptr<db::Connection> session;
    if (db::Connection::IsServerTarget(arquivo)) {
      // As the host logs in on a server: DEMO's own login, then the application role.
      session = db::Connection::OpenServer(arquivo, "DEMO", senha);
      session->SetRole("TALVO_USER", sys::DeploymentSetting("rolePassword"));
    } else {
      session = db::Connection::OpenFile(arquivo);
      session->Login("DEMO", senha);
    }
    TDataModule_Library module;
    DataModule_Library = &module;
    module.Database1.AttachHandle(session.get());
    int rc = 1;
    try {
      rc = origem.empty() ? f.trabalho(*session, pasta, mensagens->mostradas)
                          : f.copia(*session, origem, mensagens->mostradas);
    } catch (...) {
      module.Database1.DetachHandle();
      DataModule_Library = nullptr;
      throw;
    }
    module.Database1.DetachHandle();
    DataModule_Library = nullptr;
    return mensagens->mostradas > 0 ? 1 : rc;
  } catch (const std::exception& e) {
    std::cerr << f.programa << ": " << e.what() << "\n";
    return 1;
  }
}
