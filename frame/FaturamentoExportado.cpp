#include "frame/FaturamentoExportado.h"

#include "billing/U_Faturamento.h"
#include "foundation/LibraryApplication.h"
#include "frame/ExibeTelaExportada.h"

namespace frame {

void executa_faturamento(bool modal) {
  F_Faturamento = LibraryApplication().CreateForm<TF_Faturamento>();
  ExibeTelaExportada(F_Faturamento, modal);
}

}  // namespace frame
