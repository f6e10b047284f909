#pragma once
// The screens the ERP opens from its own menu rather than through a form
// export of their own: each plug-in keeps a table of them (one line a screen)
// behind its one entry TalvoTelasMenu, which lists them or opens one by name.
#include <string>
#include <vector>

namespace frame {

struct TelaMenu {
  const char* nome;    // the screen's class, as the menu names it
  const char* titulo;  // the caption the menu shows
  void (*abre)(bool modal);  // creates the screen and shows it through ExibeTelaExportada
};

// The plug-in's table, defined beside its exports (billingpatch.cpp, orderpatch.cpp).
const std::vector<TelaMenu>& TelasDoMenu();

// With an empty name: one "nome<TAB>título" line per screen of the table.
// Otherwise opens that screen and gives ""; an unknown name raises, naming it.
std::string TelasMenu(const std::vector<TelaMenu>& telas, const std::string& nome, bool modal);

// The title list "Títulos a Receber" on the current company's titles.
void Ex_TF_Titulo_Receber_Novo(bool modal);
// The purchase-invoice list "Notas Entrada" on the current company's invoices of the last 60 days.
void Ex_TF_Nota_Entrada_Novo(bool modal);
// The list of titles to pay "Título a Pagar" on the open titles of every company the clerk may see.
void Ex_TF_Titulo_Pagar(bool modal);

}  // namespace frame
