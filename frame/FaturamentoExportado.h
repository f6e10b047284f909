#pragma once
// The billing screen as billingpatch's form export opens it.
namespace frame {

// Creates a TF_Faturamento owned by the library's application object, keeps
// it in F_Faturamento and shows it through ExibeTelaExportada.
void executa_faturamento(bool modal);

}  // namespace frame
