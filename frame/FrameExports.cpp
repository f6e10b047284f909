// The exports both plug-ins share (DBSync, LibExit, the diagnostic call) and
// the main block that runs when the host loads the library. Compiled into
// each plug-in with TALVO_PLUGIN_NAME set to the plug-in's name.
#include <cstdio>
#include <string>

#include "frame/Exports.h"
#include "frame/Frame.h"
#include "frame/TelasMenu.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/sys/BrokenPipe.h"

namespace {
struct MainBlock {
  MainBlock() { Inicia(); }
  void Inicia() {
    // A host that left SIGPIPE at its default would end when an outside service hangs up.
    sys::IgnoreBrokenPipe();
    try {
#ifdef TALVO_ORDERPATCH
      frame::IniciaBibliotecaPedidos();
#else
      frame::IniciaBiblioteca();
#endif
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: load failed: %s\n", TALVO_PLUGIN_NAME, e.what());
    }
  }
  // The library unloads: its application object goes, with any screen still open.
  ~MainBlock() { frame::LiberaAplicacao(); }
} mainBlock;

thread_local std::string diagnostico;
thread_local std::string telasMenu;
}  // namespace

TALVO_EXPORT void DBSync(void* /*unused*/, db::Connection* handle, void* /*unused*/) {
  // After LibExit the loader may have kept the library (a host that loads it again in the
  // same process): it starts again as at its load.
  if (!DataModule_Library) mainBlock.Inicia();
  frame::DBSync(handle);
}

#ifdef TALVO_ORDERPATCH
TALVO_EXPORT void LibExit() { frame::LibExitPedidos(); }
#else
TALVO_EXPORT void LibExit() { frame::LibExit(); }
#endif

// For the host's scripted runs and tests: "estado" gives the connection
// parameters and the language; "conexao-propria" the company of a connection
// the library opens by itself from those parameters; "ganchos" which of the
// neighbours' factories and openers the library has filled; "gerenciar-nfe:ID"
// the document manager's NF-e page for one note.
TALVO_EXPORT const char* TalvoDiagnostico(const char* command) {
  const std::string c = command ? command : "";
  if (c == "estado") diagnostico = frame::EstadoBiblioteca();
  else if (c == "conexao-propria") diagnostico = frame::EmpresaConexaoPropria();
  else if (c == "ganchos") diagnostico = frame::GanchosInstalados();
  else if (c.rfind("gerenciar-nfe:", 0) == 0) diagnostico = frame::GerenciaNFe(c.substr(14));
  else diagnostico = "UNKNOWN COMMAND\n";
  return diagnostico.c_str();
}

// The screens the ERP's own menu opens: an empty name lists them, one
// "name<TAB>caption" line each; a name opens that screen, modal or not, as a
// form export does (the host sets company and rights first). Exceptions leave
// towards the host.
TALVO_EXPORT const char* TalvoTelasMenu(const char* tela, bool modal) {
  telasMenu = frame::TelasMenu(frame::TelasDoMenu(), tela ? tela : "", modal);
  return telasMenu.c_str();
}
