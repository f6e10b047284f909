#pragma once
// Receivables' side of the outgoing-invoice editor's titles: the title list
// and its detail dialog over one title of the invoice, and the hooks that let
// the title form see the invoice editor and the issued-invoice list.
#include <memory>

#include "billing/TitulosNotaSaida.h"

// Fills billing's CriaTitulosNotaSaida and the title form's
// FaturamentoNotaSaidaAberta and NotaFaturadaAtual. The plug-in calls it once.
void InstalaTitulosNotaSaida();

std::unique_ptr<ITitulosNotaSaida> CriaTitulosNotaSaidaFinanceiro(ui::Component* dono);
