/*
 * Filters the keys typed into a PIX key field and checks the finished key by its kind, without
 * keeping state between calls.
 */
#include "finance/ChavePix.h"

#include <QString>

namespace {
QString Aparado(const std::string& s) { return QString::fromStdString(s).trimmed(); }
}  // namespace

bool TeclaChavePix(const std::string& tipo, std::string& texto, char16_t tecla) {
  if (tipo != "01" && tipo != "03") return true;
  const bool digito = tecla >= u'0' && tecla <= u'9';
  if (!digito && tecla != u'\b') return false;
  const QString t = QString::fromStdString(texto);
  if (tipo == "01" && t.size() == 1 && t[0].isDigit()) texto = "+55" + texto;
  return true;
}

std::string ErroChavePix(const std::string& tipo, const std::string& chave) {
  const QString k = Aparado(chave);
  if (k.isEmpty()) return {};
  if (tipo == "02" && !k.contains('@')) return "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.";
  // The length is counted after trimming, so 11 digits with a space at each end still count 11.
  if (tipo == "03" && k.size() != 11 && k.size() != 14)
    return "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
  return {};
}

std::string SaidaChavePix(const std::string& tipo, const std::string& chave, std::string& erro) {
  // erro is overwritten on each call, so an earlier refusal does not linger. The trimmed key is
  // returned even when it is refused.
  erro = ErroChavePix(tipo, chave);
  return Aparado(chave).toStdString();
}
