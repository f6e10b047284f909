/*
 * Opens a new ledger account beneath an existing parent account. CriaContaAnalitica finds the
 * parent by number within the company's group, reads its direct children, picks the one
 * NumeroMenor ranks highest and lets ProximoNumero derive the new number from it. The sequence key
 * is then drawn, the row inserted and the key returned. Both refusals come before the first write.
 */
#include "database/packages/ContaAnalitica.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Routines.h"

namespace database::packages {

// The text carries the :empresa placeholder, so a statement that embeds it must bind that name.
// The UNION with DUAL keeps the company itself in the set even when FILIAL has no row for it.
const char* const kGrupoEmpresa =
    "(SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa OR F.CODIGO_EMPRESA = :empresa"
    " UNION SELECT :empresa FROM DUAL)";

namespace {

// The next number after the last child's: its trailing digits plus one, as
// wide as they were; a last child without trailing digits gets ".1".
std::string ProximoNumero(const std::string& ultimo) {
  size_t inicio = ultimo.size();
  while (inicio > 0 && ultimo[inicio - 1] >= '0' && ultimo[inicio - 1] <= '9') --inicio;
  if (inicio == ultimo.size()) return ultimo + ".1";
  std::string proximo = ultimo.substr(inicio);
  // Carries by hand on the text, which keeps leading zeros: "1.09" becomes "1.10". Only when every
  // digit was 9 does the number widen, as "1.99" to "1.100".
  size_t i = proximo.size();
  while (i > 0 && proximo[i - 1] == '9') proximo[--i] = '0';
  if (i == 0)
    proximo.insert(0, "1");
  else
    ++proximo[i - 1];
  return ultimo.substr(0, inicio) + proximo;
}

// The children compare by their trailing number, so "…10" comes after "…9".
bool NumeroMenor(const std::string& a, const std::string& b) {
  auto fim = [](const std::string& s) {
    size_t i = s.size();
    while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
    return i;
  };
  const size_t ia = fim(a), ib = fim(b);
  const std::string na = a.substr(ia), nb = b.substr(ib);
  if (na.empty() || nb.empty() || a.substr(0, ia) != b.substr(0, ib)) return a < b;
  // Leading zeros are dropped so that a longer rest means a larger number, and equal lengths
  // compare as text, with no integer to overflow. For "00" the search finds nothing, and min turns
  // that into an empty rest.
  const std::string za = na.substr(std::min(na.find_first_not_of('0'), na.size()));
  const std::string zb = nb.substr(std::min(nb.find_first_not_of('0'), nb.size()));
  if (za.size() != zb.size()) return za.size() < zb.size();
  return za < zb;
}

}  // namespace

db::Value CriaContaAnalitica(db::Connection& c, const db::Value& empresa, const db::Value& numero, const db::Value& nome) {
  // Used only in the messages; a Null number matches no row below and ends in the first refusal.
  const std::string texto = numero.IsNull() ? std::string() : numero.AsString();
  auto q = c.Prepare(std::string("SELECT CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, TIPO_CLASSIFICACAO, CLASSIFICACAO"
                                 "  FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :conta AND CODIGO_EMPRESA IN ") +
                     kGrupoEmpresa + " ORDER BY CODIGO_CONTA_CONTABIL");
  q.Bind("conta", numero);
  q.Bind("empresa", empresa);
  if (!q.Step()) db::RaiseApplicationError(20001, "Conta sintética " + texto + " não cadastrada para a empresa.");
  const db::Value pai = q.Column(0), empresaConta = q.Column(1), tipo = q.Column(2), classificacao = q.Column(3);

  std::vector<std::pair<std::string, std::string>> filhos;  // number, classification
  auto f = c.Prepare("SELECT CONTA, CLASSIFICACAO FROM TALVO_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :pai");
  f.Bind("pai", pai);
  while (f.Step()) filhos.emplace_back(f.Column(0).AsString(), f.Column(1).IsNull() ? "" : f.Column(1).AsString());
  // Without children it is an account of the last level: a child would change what it is.
  if (filhos.empty()) db::RaiseApplicationError(20001, "A conta " + texto + " não é sintética.");
  const auto ultimo = std::max_element(filhos.begin(), filhos.end(),
                                       [](const auto& x, const auto& y) { return NumeroMenor(x.first, y.first); });
  const std::string novoNumero = ProximoNumero(ultimo->first);
  // The classification follows the same child that gave the number. If that child has none, the
  // parent's is taken unchanged.
  const std::string novaClassificacao = ultimo->second.empty()
                                            ? (classificacao.IsNull() ? std::string() : classificacao.AsString())
                                            : ProximoNumero(ultimo->second);

  const db::Value codigo = c.QueryValue("SELECT TALVO_FIS.SQ_CONTA_CONTABIL.NEXTVAL FROM DUAL");
  // The company is the parent's, which may differ from the `empresa` argument within the group.
  c.ExecuteWith(
      "INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
      " CODIGO_EMPRESA, CLASSIFICACAO, TIPO_CLASSIFICACAO) VALUES (:codigo, :conta, SUBSTR(:nome, 1, 100), 1, :pai,"
      " :empresa, :classificacao, :tipo)",
      {{"codigo", codigo},
       {"conta", novoNumero},
       {"nome", nome},
       {"pai", pai},
       {"empresa", empresaConta},
       {"classificacao", novaClassificacao.empty() ? db::Value() : db::Value(novaClassificacao)},
       {"tipo", tipo}});
  return codigo;
}

}  // namespace database::packages
