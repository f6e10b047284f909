// TALVO_FIS.PKG_PARAMETRO_CLIENTE: a client's accounting account.
//
// The group of a company is every TALVO_FIS.FILIAL.CODIGO_EMPRESA of the rows
// that name the company as head office or branch, and the company itself.
//
// EXISTE_CONTA_CONTABIL_CLIENTE(p_codigo_empresa, p_codigo_cliente): "S" when
// the client already has an account for the company: its account
// (TALVO_FIN.CLIENTE.CODIGO_CONTA_CONTABIL) belongs to a company of the group,
// or it has an account for the company in TALVO_FIS.PARAMETRO_CLIENTE; "N"
// otherwise.
//
// EXISTE_CONTA_VINCULADA(p_codigo_empresa, p_codigo_cliente): "S" when the
// client row carries any account at all (so a new one would replace it).
//
// INSERE_CONTA_ANALITICA_CLIENTE(codigo_empresa, codigo_cliente,
// codigo_conta_sintetica): creates an analytic account for the client under
// the synthetic account with that number (CONTA) of a company of the group:
// numbered after the synthetic account's last child (its last segment plus
// one, as wide as before), described by the client's name, active, of the
// synthetic account's company and kind; releases it for clients and makes it
// the client's account. All of it or nothing: an unknown client or account,
// or an account without children, is refused with ORA-20001.
#include <algorithm>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

const char* const kGrupo =
    "(SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa OR F.CODIGO_EMPRESA = :empresa"
    " UNION SELECT :empresa FROM DUAL)";

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value SimNao(bool sim) { return db::Value(std::string(sim ? "S" : "N")); }

// The next number after the last child's: its trailing digits plus one, as
// wide as they were; a last child without trailing digits gets ".1".
std::string ProximoNumero(const std::string& ultimo) {
  size_t inicio = ultimo.size();
  while (inicio > 0 && ultimo[inicio - 1] >= '0' && ultimo[inicio - 1] <= '9') --inicio;
  if (inicio == ultimo.size()) return ultimo + ".1";
  std::string digitos = ultimo.substr(inicio);
  std::string proximo = std::to_string(std::stoull(digitos) + 1);
  if (proximo.size() < digitos.size()) proximo.insert(0, digitos.size() - proximo.size(), '0');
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
  const std::string za = na.substr(std::min(na.find_first_not_of('0'), na.size()));
  const std::string zb = nb.substr(std::min(nb.find_first_not_of('0'), nb.size()));
  if (za.size() != zb.size()) return za.size() < zb.size();
  return za < zb;
}

db::Value InsereContaAnalitica(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value empresa = Arg(a, 0), cliente = Arg(a, 1), numero = Arg(a, 2);
  const std::string texto = numero.IsNull() ? std::string() : numero.AsString();
  if (cliente.IsNull()) db::RaiseApplicationError(20001, "Cliente não informado.");
  const db::Value nome =
      c.QueryValue("SELECT RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}});
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}}).AsInteger() == 0)
    db::RaiseApplicationError(20001, "Cliente " + cliente.AsString() + " não cadastrado.");
  auto q = c.Prepare(std::string("SELECT CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, TIPO_CLASSIFICACAO, CLASSIFICACAO"
                                 "  FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :conta AND CODIGO_EMPRESA IN ") +
                     kGrupo + " ORDER BY CODIGO_CONTA_CONTABIL");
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
  const std::string novaClassificacao = ultimo->second.empty()
                                            ? (classificacao.IsNull() ? std::string() : classificacao.AsString())
                                            : ProximoNumero(ultimo->second);

  db::Connection::StatementScope escopo(c);
  const db::Value codigo = c.QueryValue("SELECT TALVO_FIS.SQ_CONTA_CONTABIL.NEXTVAL FROM DUAL");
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
  c.ExecuteWith("INSERT INTO TALVO_FIS.CONTA_CONTABIL_CLIENTE (CODIGO_CONTA_CONTABIL) VALUES (:codigo)", {{"codigo", codigo}});
  c.ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET CODIGO_CONTA_CONTABIL = :codigo WHERE CODIGO_CLIENTE = :cliente",
                {{"codigo", codigo}, {"cliente", cliente}});
  escopo.Release();
  return db::Value();
}

}  // namespace

void RegisterPkgParametroCliente() {
  db::RegisterRoutine(
      "TALVO_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_CONTABIL_CLIENTE", db::RoutineKind::Function,
      [](db::Connection& c, std::vector<db::Value>& a) {
        const db::Value empresa = Arg(a, 0), cliente = Arg(a, 1);
        if (cliente.IsNull()) return SimNao(false);
        const db::Value propria = c.QueryValue(
            std::string("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE CL JOIN TALVO_FIS.CONTA_CONTABIL CC"
                        " ON CC.CODIGO_CONTA_CONTABIL = CL.CODIGO_CONTA_CONTABIL"
                        " WHERE CL.CODIGO_CLIENTE = :cliente AND CC.CODIGO_EMPRESA IN ") +
                kGrupo,
            {{"cliente", cliente}, {"empresa", empresa}});
        const db::Value porEmpresa = c.QueryValue(
            "SELECT COUNT(*) FROM TALVO_FIS.PARAMETRO_CLIENTE WHERE CODIGO_CLIENTE = :cliente AND CODIGO_EMPRESA = :empresa"
            " AND CODIGO_CONTA_CONTABIL IS NOT NULL",
            {{"cliente", cliente}, {"empresa", empresa}});
        return SimNao(propria.AsInteger() > 0 || porEmpresa.AsInteger() > 0);
      });
  db::RegisterRoutine("TALVO_FIS.PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_VINCULADA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        const db::Value cliente = Arg(a, 1);
                        if (cliente.IsNull()) return SimNao(false);
                        return SimNao(c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c"
                                                   " AND CODIGO_CONTA_CONTABIL IS NOT NULL",
                                                   {{"c", cliente}})
                                          .AsInteger() > 0);
                      });
  db::RegisterRoutine("TALVO_FIS.PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return InsereContaAnalitica(c, a); });
}

}  // namespace database::packages
