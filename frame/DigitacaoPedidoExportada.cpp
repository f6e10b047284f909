#include "frame/DigitacaoPedidoExportada.h"

#include "foundation/LibraryApplication.h"
#include "frame/ExibeTelaExportada.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_LiberacaoPreco.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"

namespace frame {

void Ex_F_DigitacaoPedido(bool modal) {
  F_DigitacaoPedido = LibraryApplication().CreateForm<TF_DigitacaoPedido>();
  ExibeTelaExportada(F_DigitacaoPedido, modal);
}

void Ex_F_Solicita_Alteracao_Limite_Credito(bool modal) {
  F_Solicita_Alteracao_Limite_Credito = LibraryApplication().CreateForm<TF_Solicita_Alteracao_Limite_Credito>();
  ExibeTelaExportada(F_Solicita_Alteracao_Limite_Credito, modal);
}

void Ex_F_LiberacaoPreco(bool modal) {
  F_LiberacaoPreco = LibraryApplication().CreateForm<TF_LiberacaoPreco>();
  ExibeTelaExportada(F_LiberacaoPreco, modal);
}

void Ex_TF_DevolucaoMercadoria(bool modal) {
  F_DevolucaoMercadoria = LibraryApplication().CreateForm<TF_DevolucaoMercadoria>();
  ExibeTelaExportada(F_DevolucaoMercadoria, modal);
}

}  // namespace frame
