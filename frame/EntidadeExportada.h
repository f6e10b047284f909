#pragma once
// The entity registry as billingpatch's form export opens it.
namespace frame {

// Creates a TF_Entidade2 owned by the library's application object, keeps it
// in F_Entidade2 and shows it through ExibeTelaExportada.
void ex_entidade2(bool modal);

}  // namespace frame
