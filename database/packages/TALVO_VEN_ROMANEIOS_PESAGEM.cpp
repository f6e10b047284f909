// TALVO_VEN.ROMANEIOS_PESAGEM(id_pesagem): the load lists weighed by a truck
// weighing, their numbers in order separated by ", " ("301, 302"); Null when
// none (or a Null argument). The weight check shows it.
#include "database/packages/Faturamento.h"
#include "database/packages/Packages.h"
#include "platform/db/Routines.h"

namespace database::packages {

void RegisterTalvoVenRomaneiosPesagem() {
  db::RegisterRoutine(
      "TALVO_VEN.ROMANEIOS_PESAGEM", db::RoutineKind::Function, [](db::Connection& c, std::vector<db::Value>& a) {
        if (a.empty() || a[0].IsNull()) return db::Value();
        std::string texto;
        for (const auto& l : LinhasPacote(c,
                                          "SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.ROMANEIO WHERE ID_PESAGEM = :p"
                                          " ORDER BY SEQUENCIAL_ROMANEIO",
                                          {{"p", a[0]}}))
          texto += (texto.empty() ? "" : ", ") + l.at("SEQUENCIAL_ROMANEIO").AsString();
        return texto.empty() ? db::Value() : db::Value(texto);
      });
}

}  // namespace database::packages
