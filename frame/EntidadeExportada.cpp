#include "frame/EntidadeExportada.h"

#include "foundation/LibraryApplication.h"
#include "frame/ExibeTelaExportada.h"
#include "registry/U_Entidade2.h"

namespace frame {

void ex_entidade2(bool modal) {
  F_Entidade2 = LibraryApplication().CreateForm<TF_Entidade2>();
  ExibeTelaExportada(F_Entidade2, modal);
}

}  // namespace frame
