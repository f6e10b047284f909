// talvo-demo-slips --db FILE --out DIR
// Runs the demo company's open collection titles through the slip run once,
// after the demo database is made, so billing and the managers find stored
// slips and digitable lines. The login password comes from the environment
// (TALVO_DEMO_PASSWORD), never from the command line. Any message the run
// would show is printed instead, and the run fails: nobody is there to answer.
#include <QApplication>
#include <QDir>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/slip/Titulo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace {

class MensagensNoTerminal : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    std::cerr << "talvo-demo-slips: " << r.text << "\n";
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
    else if (a == "--out" && i + 1 < argc) pasta = argv[++i];
    else {
      std::cerr << "usage: talvo-demo-slips --db FILE --out DIR\n";
      return 2;
    }
  }
  const char* senha = std::getenv("TALVO_DEMO_PASSWORD");
  if (arquivo.empty() || pasta.empty() || !senha) {
    std::cerr << "talvo-demo-slips: --db FILE, --out DIR and TALVO_DEMO_PASSWORD are required\n";
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  auto mensagens = std::make_shared<MensagensNoTerminal>();
  ui::SetMessageService(mensagens);
  try {
    database::RegisterPackages();  // the server's routines, before the session opens
    auto session = db::Connection::OpenFile(arquivo);
    session->Login("DEMO", senha);
    TDataModule_Library module;
    DataModule_Library = &module;
    module.Database1.AttachHandle(session.get());
    QDir().mkpath(QString::fromStdString(pasta));
    slip::Titulo::DefinePastaSaida(QDir(QString::fromStdString(pasta)).absolutePath());
    ui::Application app;
    auto* f = app.CreateForm<TF_eDocImpressaoBoleto>();
    std::vector<int64_t> titulos;
    db::Statement st = session->Prepare(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_FIN.ESPECIE_COBRANCA E "
        "ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA WHERE E.TIPO = 'CO' AND T.DATA_BAIXA IS NULL "
        "ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
    while (st.Step()) titulos.push_back(st.Column(0).AsInteger());
    st.Reset();
    session->StartTransaction();
    LimpaClausulaIn(10);
    for (int64_t t : titulos) InsereClausulaIn(10, TVariant::Int(t));
    f->Faturamento = 1;  // numbers and slips only, inside this one transaction; nothing printed or sent
    const bool ok = f->GerarBoleto("M", "I", 0, std::floor(session->SysDate()), "", false, false, false);
    if (!ok || mensagens->mostradas > 0) {
      session->Rollback();
      std::cerr << "talvo-demo-slips: the slip run failed; the demo has no stored slips\n";
      return 1;
    }
    session->Commit();
    ui::Free(f);
    module.Database1.DetachHandle();
    DataModule_Library = nullptr;
    std::cout << "demo slips stored: " << titulos.size() << " titles\n";
  } catch (const std::exception& e) {
    std::cerr << "talvo-demo-slips: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
