// A plug-in with the frame exports and two form exports, each recording how
// the host called it: the modal flag and the session's current company.
#include <string>

#include "platform/db/Connection.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
db::Connection* session = nullptr;
std::string calls;

void Record(const char* name, bool modal) {
  const db::Value company = session ? session->PackageState("EMPRESA") : db::Value();
  calls += std::string(name) + " modal=" + (modal ? "1" : "0") + " empresa=" + company.AsString() + "\n";
}
}  // namespace

EXPORT void DBSync(void*, db::Connection* handle, void*) {
  session = handle;
  // The frame deletes the rows the host wrote; so does this stand-in.
  handle->Execute("delete talvo.talvo_session where name like '*BDE*%'");
}
EXPORT void LibExit() { session = nullptr; }
EXPORT void executa_faturamento(void*, bool modal) { Record("executa_faturamento", modal); }
EXPORT void Ex_F_DigitacaoPedido(void*, bool modal) { Record("Ex_F_DigitacaoPedido", modal); }
EXPORT const char* TalvoDiagnostico(const char*) { return calls.c_str(); }
