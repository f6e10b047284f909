#pragma once
// Receivables' bank-slip form behind the document managers' "Documentos": the
// trade-bill report and the slips of the ticked invoices.
#include <memory>

#include "edoc/U_eDocDocumentos.h"

// Fills documentos::DefineBoletos with the form. The plug-in calls it once.
void InstalaBoletosEdoc();

std::unique_ptr<documentos::BoletosNotas> CriaBoletosEdoc(ui::Component* dono, double empresa);
