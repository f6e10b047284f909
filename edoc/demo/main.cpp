// talvo-demo-nfe --db FILE --config DIR
// Once the demo database is made and its tax authority runs: every note the
// demo stores as authorised goes through the company's NF-e engine (text,
// signature, send, receipt) to that authority, so its stored document is the
// signed one the authority authorised and the authority's book knows it. The
// engines' settings (nfeConfig.ini) are those in DIR; the login password comes
// from the environment (TALVO_DEMO_PASSWORD), never from the command line.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_AutorizaGravadas.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

namespace {

class MensagensNoTerminal : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    std::cerr << "talvo-demo-nfe: " << r.text << "\n";
    ++mostradas;
    return {ui::mrCancel, r.value};
  }
  int mostradas = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string arquivo, pasta;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--db" && i + 1 < argc) arquivo = argv[++i];
    else if (a == "--config" && i + 1 < argc) pasta = argv[++i];
    else {
      std::cerr << "usage: talvo-demo-nfe --db FILE --config DIR\n";
      return 2;
    }
  }
  const char* senha = std::getenv("TALVO_DEMO_PASSWORD");
  if (arquivo.empty() || pasta.empty() || !senha) {
    std::cerr << "talvo-demo-nfe: --db FILE, --config DIR and TALVO_DEMO_PASSWORD are required\n";
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  auto mensagens = std::make_shared<MensagensNoTerminal>();
  ui::SetMessageService(mensagens);
  try {
    database::RegisterPackages();
    auto session = db::Connection::OpenFile(arquivo);
    session->Login("DEMO", senha);
    TDataModule_Library module;
    DataModule_Library = &module;
    module.Database1.AttachHandle(session.get());
    PastaConfiguracaoEdoc() = pasta;
    const int n = AutorizaNotasGravadas(*session);
    module.Database1.DetachHandle();
    DataModule_Library = nullptr;
    if (mensagens->mostradas > 0) return 1;
    std::cout << "demo notes authorised: " << n << "\n";
  } catch (const std::exception& e) {
    std::cerr << "talvo-demo-nfe: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
