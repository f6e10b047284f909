/*
 * Keeps one settable factory per outside service, created empty at its first use.
 */
#include "orders/ServicosPedido.h"

FabricaCielo& FabricaCieloCheckout() {
  static FabricaCielo f;
  return f;
}

FabricaLiberacao& FabricaLiberacaoPreco() {
  static FabricaLiberacao f;
  return f;
}

FabricaRomaneio& FabricaAlocacaoRomaneio() {
  static FabricaRomaneio f;
  return f;
}
