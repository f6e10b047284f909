#pragma once
// VisualizaTituloReceber: one title to receive shown view-only in the receivables list's detail, for a
// screen that holds the title's company and key and pauses its own refresh meanwhile (the financial
// approval's return details). Without a complete caller nothing runs.
#include "platform/db/DataSet.h"
#include "platform/ui/Component.h"
#include "platform/ui/Timer.h"

struct TChamadorTituloReceber {
  ui::Component* tela = nullptr;     // owns the list while it shows
  db::DataSet* empresa = nullptr;    // its current row's CODIGO_EMPRESA
  db::DataSet* titulo = nullptr;     // its current row's SEQUENCIAL_TITULO_RECEBER
  ui::Timer* atualizacao = nullptr;  // enabled again afterwards, also when a step fails
};

// False, showing nothing, when the caller lacks its screen, datasets or timer.
bool VisualizaTituloReceber(const TChamadorTituloReceber& chamador);
