#pragma once
// TF_Nota_Faturada_CTRC ("Opções"): the freight bills of the issued invoices' load list:
// "Editar CTRC" opens the freight-bill list restricted to the load list's bills, "Gerar
// CTRC" opens the generation (TF_GerarFrete).
#include <functional>

#include "foundation/C_Filter5.h"
#include "freight/U_GerarFrete.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

namespace ui {
class Component;
}

// Opens TF_Nota_Faturada_CTRC modally over the invoices given, owned by `dono`, and releases it.
using AberturaNotaFaturadaCTRC = std::function<void(ui::Component* dono, const NotasDoRomaneio& notas)>;
inline AberturaNotaFaturadaCTRC& AbreNotaFaturadaCTRC() {
  static AberturaNotaFaturadaCTRC abre;
  return abre;
}

class TF_Nota_Faturada_CTRC : public TFilter5 {
public:
  explicit TF_Nota_Faturada_CTRC(ui::Component* owner);

  void FormShow(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);  // "&OK"

  db::Query Q_FreteCTRC;
  ui::RadioGroup* RadioGroup1;
  // The issued-invoice form's load list and marked invoices (set by the opener).
  NotasDoRomaneio origem;
};

extern TF_Nota_Faturada_CTRC* F_Nota_Faturada_CTRC;
