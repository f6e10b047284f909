// TALVO_VEN.PKG_SUPPLIER_PAY: the invoices of sales financed by Supplier Pay,
// each routine taking p_id_nota_fiscal. The financing's transaction is the
// invoice's order's (PEDIDO.SUPPLIER_CODIGO_TRANSACAO, with the pre-authorised
// amount SUPPLIER_VALOR_AUTORIZADO valid until SUPPLIER_VALIDADE_AUTORIZACAO);
// what was done to the invoice is dated on its NF-e row.
//
// revalidarpreautorizacao: the pre-authorisation still covers the invoice:
//   refused (ORA-20001) without a transaction, when its validity ended before
//   now, or when the invoice's total exceeds the authorised amount. Writes nothing.
// enviarfaturamento: the billing goes to Supplier Pay (SUPPLIER_PAY_DATA_FATURAMENTO);
//   refused without a transaction, for an invoice not authorised ("A") or in
//   FS-DA processing ("P" with form 5), and for one already sent.
// solicitarboletos: the slips of the billed invoice are asked for
//   (SUPPLIER_PAY_DATA_BOLETOS); refused when its billing was not sent.
// cancelarfaturamento: the billing of the invoice is cancelled
//   (SUPPLIER_PAY_DATA_CANCELADA); refused without a transaction.
//
// Every routine writes in the caller's transaction and commits nothing.
#include <cmath>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Routines.h"
#include "platform/db/FormatFloat.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

struct NotaSupplier {
  std::string documento, transacao, situacao;
  db::Value faturamento, boletos;
  int forma = 1;
};

NotaSupplier LeNota(db::Connection& c, const db::Value& id) {
  db::Statement s = c.Prepare(
      "SELECT NVL(NF.ESPECIE, NS.ESPECIE) || ' ' || NF.NUMERO_DOCUMENTO, P.SUPPLIER_CODIGO_TRANSACAO, NF.SITUACAO, "
      "       NVL(NF.FORMA_EMISSAO, 1), NF.SUPPLIER_PAY_DATA_FATURAMENTO, NF.SUPPLIER_PAY_DATA_BOLETOS "
      "  FROM TALVO_NFE.NOTA_FISCAL NF "
      "  LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
      "  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
      " WHERE NF.ID_NOTA_FISCAL = :id");
  s.BindAll({{"id", id}});
  if (!s.Step()) {
    s.Reset();
    db::RaiseApplicationError(20001, "Nota fiscal " + Texto(id) + " não encontrada!");
  }
  NotaSupplier n;
  n.documento = Texto(s.Column(0));
  n.transacao = Texto(s.Column(1));
  n.situacao = Texto(s.Column(2));
  n.forma = static_cast<int>(s.Column(3).AsInteger());
  n.faturamento = s.Column(4);
  n.boletos = s.Column(5);
  s.Reset();
  if (n.transacao.empty())
    db::RaiseApplicationError(20001, "O pedido da nota " + n.documento + " não possui transação Supplier Pay!");
  return n;
}

db::Value Revalida(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = Arg(a, 0);
  const NotaSupplier n = LeNota(c, id);
  db::Statement s = c.Prepare(
      "SELECT CASE WHEN P.SUPPLIER_VALIDADE_AUTORIZACAO < SYSDATE THEN 1 ELSE 0 END, "
      "       NVL(NF.VALOR_TOTAL, 0), NVL(P.SUPPLIER_VALOR_AUTORIZADO, 0) "
      "  FROM TALVO_NFE.NOTA_FISCAL NF "
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
      " WHERE NF.ID_NOTA_FISCAL = :id");
  s.BindAll({{"id", id}});
  s.Step();
  const bool vencida = s.Column(0).AsInteger() == 1;
  const double total = s.Column(1).AsFloat(), autorizado = s.Column(2).AsFloat();
  const std::string textoTotal = db::FormatFloat("#,##0.00", total),
                    textoAutorizado = db::FormatFloat("#,##0.00", autorizado);
  s.Reset();
  if (vencida)
    db::RaiseApplicationError(20001, "A pré-autorização Supplier Pay da nota " + n.documento + " expirou!");
  if (std::llround(total * 100) > std::llround(autorizado * 100))
    db::RaiseApplicationError(20001, "O valor da nota " + n.documento + " (" + textoTotal +
                                         ") ultrapassa o valor pré-autorizado pelo Supplier Pay (" + textoAutorizado +
                                         ")!");
  return db::Value();
}

db::Value EnviaFaturamento(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = Arg(a, 0);
  const NotaSupplier n = LeNota(c, id);
  if (n.situacao != "A" && !(n.situacao == "P" && n.forma == 5))
    db::RaiseApplicationError(20001, "A nota " + n.documento + " não está autorizada!");
  if (!n.faturamento.IsNull())
    db::RaiseApplicationError(20001, "O faturamento da nota " + n.documento + " já foi enviado ao Supplier Pay!");
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_FATURAMENTO = SYSDATE WHERE ID_NOTA_FISCAL = :id",
                {{"id", id}});
  return db::Value();
}

db::Value SolicitaBoletos(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = Arg(a, 0);
  const NotaSupplier n = LeNota(c, id);
  if (n.faturamento.IsNull())
    db::RaiseApplicationError(20001, "O faturamento da nota " + n.documento + " não foi enviado ao Supplier Pay!");
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_BOLETOS = SYSDATE WHERE ID_NOTA_FISCAL = :id",
                {{"id", id}});
  return db::Value();
}

db::Value CancelaFaturamento(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = Arg(a, 0);
  LeNota(c, id);
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = SYSDATE WHERE ID_NOTA_FISCAL = :id",
                {{"id", id}});
  return db::Value();
}

}  // namespace

void RegisterPkgSupplierPay() {
  db::RegisterRoutine("TALVO_VEN.PKG_SUPPLIER_PAY.REVALIDARPREAUTORIZACAO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return Revalida(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_SUPPLIER_PAY.ENVIARFATURAMENTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return EnviaFaturamento(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_SUPPLIER_PAY.SOLICITARBOLETOS", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return SolicitaBoletos(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_SUPPLIER_PAY.CANCELARFATURAMENTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return CancelaFaturamento(c, a); });
}

}  // namespace database::packages
