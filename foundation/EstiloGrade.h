#pragma once
// The grid style "Windows Standard" of the libraries' style sheets (the data module's "Default").
#include "platform/ui/Grid.h"

// Verdana at 11 pixels, the content rows alternating white and light grey.
void AplicaEstiloGrade(ui::GridView& grade);
