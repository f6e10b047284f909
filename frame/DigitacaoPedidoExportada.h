#pragma once
// The order list as orderpatch's form export opens it.
namespace frame {

// Creates a TF_DigitacaoPedido owned by the library's application object,
// keeps it in F_DigitacaoPedido and shows it through ExibeTelaExportada.
void Ex_F_DigitacaoPedido(bool modal);

}  // namespace frame
