#include "foundation/UDeDadosParaJSON.h"

#include <strings.h>

void TMapaCamposJSON::Add(std::string coluna, TJSONTipoCampo tipo, std::string chaveApi) {
  entries_.push_back(std::make_unique<TDeDadosParaJSON>(std::move(coluna), tipo, std::move(chaveApi)));
}

const TDeDadosParaJSON* TMapaCamposJSON::Find(const std::string& coluna) const {
  for (const auto& e : entries_)
    if (strcasecmp(e->NomeColunaDataSet().c_str(), coluna.c_str()) == 0) return e.get();
  return nullptr;
}
