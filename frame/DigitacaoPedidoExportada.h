#pragma once
// The order list and the credit-limit request list as orderpatch's form exports open them.
namespace frame {

// Creates a TF_DigitacaoPedido owned by the library's application object,
// keeps it in F_DigitacaoPedido and shows it through ExibeTelaExportada.
void Ex_F_DigitacaoPedido(bool modal);

// Creates a TF_Solicita_Alteracao_Limite_Credito the same way, kept in
// F_Solicita_Alteracao_Limite_Credito.
void Ex_F_Solicita_Alteracao_Limite_Credito(bool modal);
// The price releases "Liberação de Preço" of the current company.
void Ex_F_LiberacaoPreco(bool modal);
// The returns of goods "Devolução de Produtos" (kept in F_DevolucaoMercadoria).
void Ex_TF_DevolucaoMercadoria(bool modal);

}  // namespace frame
