#pragma once
// The freight-bill generation form (TF_GerarFrete) as the issued-invoice list
// opens it: created owned by the library's application object, shown modally
// and released; it works on the rows selected in F_Nota_Faturada's grid (it
// fills TALVO.CLAUSULA_IN key 1 with their SEQUENCIAL_NOTA_SAIDA) and on the
// company of the list's current row. Until the form is in this version the
// opener is empty and the caller says the function is not available; tests
// put a recorder in.
#include <functional>

// Opens TF_GerarFrete modally and releases it when the user closes it.
using AberturaGerarFrete = std::function<void()>;
inline AberturaGerarFrete& AbreGerarFrete() {
  static AberturaGerarFrete abre;
  return abre;
}
