#include "edoc/U_NFe.h"

FabricaNFe& CriaNFe() {
  static FabricaNFe fabrica;
  return fabrica;
}
