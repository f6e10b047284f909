/*
 * Keeps each import form factory in its own function-local static, created empty on the first
 * call.
 */
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"

CriacaoImportacaoXml& CriaImportacaoXmlV3() {
  static CriacaoImportacaoXml f;
  return f;
}

CriacaoImportacaoXml& CriaImportacaoXmlV2() {
  static CriacaoImportacaoXml f;
  return f;
}

CriacaoImportacaoXml& CriaImportacaoXmlV1() {
  static CriacaoImportacaoXml f;
  return f;
}
