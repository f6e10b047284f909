#pragma once
// Receivables' bank-slip form behind the document managers' "Documentos" and
// their slips after a send: the trade-bill report and the slips of the ticked
// invoices; and the slip-registration client behind their registration run.
#include <memory>

#include "edoc/U_eDocDocumentos.h"

// Fills documentos::DefineBoletos with the form and boletos::DefineRegistroBoletos
// with the registration client. The plug-in calls it once.
void InstalaBoletosEdoc();

std::unique_ptr<documentos::BoletosNotas> CriaBoletosEdoc(ui::Component* dono, double empresa);
