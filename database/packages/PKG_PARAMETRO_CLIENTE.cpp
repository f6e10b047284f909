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
#include <string>

#include "database/packages/ContaAnalitica.h"
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value SimNao(bool sim) { return db::Value(std::string(sim ? "S" : "N")); }

db::Value InsereContaAnalitica(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value empresa = Arg(a, 0), cliente = Arg(a, 1), numero = Arg(a, 2);
  if (cliente.IsNull()) db::RaiseApplicationError(20001, "Cliente não informado.");
  const db::Value nome =
      c.QueryValue("SELECT RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}});
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", cliente}}).AsInteger() == 0)
    db::RaiseApplicationError(20001, "Cliente " + cliente.AsString() + " não cadastrado.");
  db::Connection::StatementScope escopo(c);
  const db::Value codigo = CriaContaAnalitica(c, empresa, numero, nome);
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
                kGrupoEmpresa,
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
