#include "platform/report/FonteDeLinhas.h"

#include <stdexcept>
#include <strings.h>

namespace report {

int FonteDeLinhas::IndiceDe(const std::string& nome) const {
  const auto& campos = Campos();
  for (size_t i = 0; i < campos.size(); ++i)
    if (strcasecmp(campos[i].nome.c_str(), nome.c_str()) == 0) return static_cast<int>(i);
  return -1;
}

void TabelaMemoria::Adiciona(std::vector<db::Value> linha) {
  if (linha.size() != campos_.size())
    throw std::invalid_argument("Linha com " + std::to_string(linha.size()) + " valores para " +
                                std::to_string(campos_.size()) + " colunas");
  linhas_.push_back(std::move(linha));
}

bool TabelaMemoria::Proxima() {
  if (atual_ + 1 >= static_cast<long>(linhas_.size())) {
    atual_ = static_cast<long>(linhas_.size());
    return false;
  }
  ++atual_;
  return true;
}

db::Value TabelaMemoria::Valor(size_t indice) const {
  if (atual_ < 0 || atual_ >= static_cast<long>(linhas_.size()))
    throw std::out_of_range("Tabela sem linha corrente");
  return linhas_[static_cast<size_t>(atual_)].at(indice);
}

}  // namespace report
