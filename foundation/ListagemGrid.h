#pragma once
// The listing of a browse screen's grid: by default the listing preview of
// the grid's visible columns; tests may plug another printer in.
#include <functional>
#include <string>

#include "platform/ui/Grid.h"

namespace ui {
class Form;
}

// Prints a listing of the grid's columns with the title given, in a preview.
using ImpressaoListagem = std::function<void(ui::Form& tela, ui::ListingSource& fonte, const std::string& titulo)>;
// Installs the listing printer; returns the one before. Empty: none.
ImpressaoListagem DefineImpressaoListagem(ImpressaoListagem impressao);

// Prints the listing through the installed printer; without one, opens the
// listing preview of the grid.
void ImprimeListagem(ui::Form& tela, ui::ListingSource& fonte, const std::string& titulo);
