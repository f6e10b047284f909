#pragma once
// The Marvosa outgoing invoice: 72 x 83 at six lines an inch and 10 cpi, one
// job per invoice on the printer port of its billing type, the preview
// proposed; 11 body rows on the first page, the carried total over further
// pages ("Folha xx / yy"). Takes the export's argument, the address of the
// caller's issued-invoice form variable.
#include <vector>

void ImprimeNotaSaidaMarvosa(void* formulario);

// Registers the layout under its routine name.
void RegistraLayoutNotaSaidaMarvosa();

namespace nota_saida {

// The body rows of each page of a Marvosa invoice of `rows` rows: 11 on the
// first; a later page opens with the carried-in line on 25 and holds 11 rows
// when it is the last, else 10, leaving line 36 to the carried-out line (37
// is the authorisation text's).
std::vector<int> RowsPorPaginaMarvosa(int rows);

}  // namespace nota_saida
