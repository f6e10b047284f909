// TALVO_FIS.PKG_PARAMETRO_FORNECEDOR: a supplier's accounting account.
//
// EXISTE_CONTA_CONTABIL_FORNEC(p_codigo_empresa, p_codigo_fornecedor): "S"
// when the supplier already has an account for the company: its account
// (TALVO_MAT.FORNECEDOR.CODIGO_CONTA_CONTABIL) belongs to a company of the
// group, or it has an account for the company in
// TALVO_FIS.PARAMETRO_FORNECEDOR; "N" otherwise.
//
// EXISTE_CONTA_VINCULADA(p_codigo_empresa, p_codigo_fornecedor): "S" when the
// supplier row carries any account at all (so a new one would replace it).
//
// INSERE_CONTA_ANALITICA_FORNEC(codigo_empresa, codigo_fornecedor,
// codigo_conta_sintetica): creates an analytic account for the supplier under
// the synthetic account with that number of a company of the group (as the
// client's package does), described by the supplier's name, releases it for
// suppliers and makes it the supplier's account. All of it or nothing.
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
  const db::Value empresa = Arg(a, 0), fornecedor = Arg(a, 1), numero = Arg(a, 2);
  if (fornecedor.IsNull()) db::RaiseApplicationError(20001, "Fornecedor não informado.");
  auto q = c.Prepare("SELECT RAZAO_SOCIAL FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f");
  q.Bind("f", fornecedor);
  if (!q.Step()) db::RaiseApplicationError(20001, "Fornecedor " + fornecedor.AsString() + " não cadastrado.");
  const db::Value nome = q.Column(0);
  db::Connection::StatementScope escopo(c);
  const db::Value codigo = CriaContaAnalitica(c, empresa, numero, nome);
  c.ExecuteWith("INSERT INTO TALVO_FIS.CONTA_CONTABIL_FORNECEDOR (CODIGO_CONTA_CONTABIL) VALUES (:codigo)",
                {{"codigo", codigo}});
  c.ExecuteWith("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_CONTA_CONTABIL = :codigo WHERE CODIGO_FORNECEDOR = :fornecedor",
                {{"codigo", codigo}, {"fornecedor", fornecedor}});
  escopo.Release();
  return db::Value();
}

}  // namespace

void RegisterPkgParametroFornecedor() {
  db::RegisterRoutine(
      "TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_CONTABIL_FORNEC", db::RoutineKind::Function,
      [](db::Connection& c, std::vector<db::Value>& a) {
        const db::Value empresa = Arg(a, 0), fornecedor = Arg(a, 1);
        if (fornecedor.IsNull()) return SimNao(false);
        const db::Value propria = c.QueryValue(
            std::string("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR F JOIN TALVO_FIS.CONTA_CONTABIL CC"
                        " ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL"
                        " WHERE F.CODIGO_FORNECEDOR = :fornecedor AND CC.CODIGO_EMPRESA IN ") +
                kGrupoEmpresa,
            {{"fornecedor", fornecedor}, {"empresa", empresa}});
        const db::Value porEmpresa = c.QueryValue(
            "SELECT COUNT(*) FROM TALVO_FIS.PARAMETRO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :fornecedor"
            " AND CODIGO_EMPRESA = :empresa AND CODIGO_CONTA_CONTABIL IS NOT NULL",
            {{"fornecedor", fornecedor}, {"empresa", empresa}});
        return SimNao(propria.AsInteger() > 0 || porEmpresa.AsInteger() > 0);
      });
  db::RegisterRoutine("TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_VINCULADA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        const db::Value fornecedor = Arg(a, 1);
                        if (fornecedor.IsNull()) return SimNao(false);
                        return SimNao(c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f"
                                                   " AND CODIGO_CONTA_CONTABIL IS NOT NULL",
                                                   {{"f", fornecedor}})
                                          .AsInteger() > 0);
                      });
  db::RegisterRoutine("TALVO_FIS.PKG_PARAMETRO_FORNECEDOR.INSERE_CONTA_ANALITICA_FORNEC", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return InsereContaAnalitica(c, a); });
}

}  // namespace database::packages
