#include "platform/report/FonteConsulta.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace report {

namespace {

TipoCampo TipoDeclarado(std::string tipo) {
  std::transform(tipo.begin(), tipo.end(), tipo.begin(), [](unsigned char c) { return std::toupper(c); });
  if (tipo.find("DATE") != std::string::npos || tipo.find("TIMESTAMP") != std::string::npos)
    return TipoCampo::Data;
  if (tipo.find("INT") != std::string::npos) return TipoCampo::Inteiro;
  if (tipo.find("NUM") != std::string::npos || tipo.find("REAL") != std::string::npos ||
      tipo.find("FLOAT") != std::string::npos || tipo.find("DOUBLE") != std::string::npos)
    return TipoCampo::Numero;
  if (tipo.find("BLOB") != std::string::npos) return TipoCampo::Imagem;
  if (tipo.find("CLOB") != std::string::npos) return TipoCampo::Memo;
  return TipoCampo::Texto;
}

}  // namespace

FonteConsulta::FonteConsulta(db::Connection& c, const std::string& sql, db::Params params)
    : stmt_(c.Prepare(sql)), params_(std::move(params)) {
  for (int i = 0; i < stmt_.ColumnCount(); ++i) {
    std::string nome = stmt_.ColumnName(i);
    std::transform(nome.begin(), nome.end(), nome.begin(), [](unsigned char ch) { return std::toupper(ch); });
    campos_.push_back({nome, TipoDeclarado(stmt_.ColumnDeclType(i)), {}});
  }
  Reinicia();
}

void FonteConsulta::Reinicia() {
  stmt_.Reset();
  stmt_.ClearBindings();
  stmt_.BindAll(params_);
  temLinha_ = false;
}

bool FonteConsulta::Proxima() {
  temLinha_ = stmt_.Step();
  return temLinha_;
}

db::Value FonteConsulta::Valor(size_t indice) const {
  if (!temLinha_) throw std::out_of_range("Consulta sem linha corrente");
  return stmt_.Column(static_cast<int>(indice));
}

void FonteConsulta::Rotulo(const std::string& campo, const std::string& rotulo) {
  const int i = IndiceDe(campo);
  if (i >= 0) campos_[static_cast<size_t>(i)].rotulo = rotulo;
}

}  // namespace report
