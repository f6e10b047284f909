// Returns of goods.
//
// TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(P_SEQUENCIAL_PEDIDO,
// P_SEQUENCIAL_NOTA_SAIDA, P_CODIGO_MOTIVO_DEVOLUCAO, P_TIPO_DEVOLUCAO,
// P_SEQUENCIAL_PEDIDO_ABATIMENTO, P_ID_DEVOLUCAO_PEDIDO out): writes the return
// record (TALVO_VEN.DEVOLUCAO_PEDIDO, key from SQ_DEVOLUCAO_PEDIDO, the session
// user and the server's time) and gives its key back. The order, the reason
// and the kind letter are required (ORA-20001); a reason without a row is
// accepted, as the wizard accepts it.
//
// TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(id_devolucao_pedido,
// sequencial_pedido, codigo_motivo_devolucao, sequencial_produto,
// tipo_devolucao, desconto, quantidade_devolvida, sequencial_pedido_abatimento):
// applies one returned product to the returned order: its first item of the
// product (lowest key) adds the returned quantity and the amount granted to
// what earlier returns left on it and takes the reason and kind letter; the
// return's item row is written once (a second call for the same item of the
// same return is refused, so nothing is counted twice). An unknown return, an
// order without the product, a negative quantity or discount are refused
// (ORA-20001) before anything is written.
//
// TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(id_devolucao_pedido,
// sequencial_instrucao_receber): relates a collection instruction given to a
// title of the returned order with the return (TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO),
// in the caller's transaction; relating it twice keeps one row. A Null
// argument is refused (ORA-20001).
//
// None of them commits: the returns screen holds the transaction.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }

db::Value IncluiDevolucao(db::Connection& c, std::vector<db::Value>& a) {
  a.resize(6);
  if (a[0].IsNull() || Numero(a[0]) == 0)
    db::RaiseApplicationError(20001, "O pedido devolvido é obrigatório para incluir a devolução.");
  if (a[2].IsNull() || Numero(a[2]) == 0)
    db::RaiseApplicationError(20001, "O motivo da devolução é obrigatório para incluir a devolução.");
  if (a[3].IsNull() || a[3].AsString().empty())
    db::RaiseApplicationError(20001, "O tipo da devolução é obrigatório para incluir a devolução.");
  const db::Value id = c.QueryValue("SELECT TALVO_VEN.SQ_DEVOLUCAO_PEDIDO.NEXTVAL FROM DUAL");
  const db::Value abatimento = Numero(a[4]) == 0 ? db::Value() : a[4];
  c.ExecuteWith(
      "INSERT INTO TALVO_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PEDIDO_DEVOLVIDO,"
      " SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO, USUARIO, DATA)"
      " VALUES (:id, :pedido, :pedido, :nota, :motivo, :tipo, :abatimento, USER, SYSDATE)",
      {{"id", id}, {"pedido", a[0]}, {"nota", a[1]}, {"motivo", a[2]}, {"tipo", a[3]}, {"abatimento", abatimento}});
  a[5] = id;
  return db::Value();
}

db::Value AtualizaPedido(db::Connection& c, std::vector<db::Value>& a) {
  a.resize(8);
  const db::Value id = a[0], pedido = a[1], motivo = a[2], produto = a[3], tipo = a[4];
  const double desconto = Numero(a[5]), quantidade = Numero(a[6]);
  if (id.IsNull() || c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :id",
                                      {{"id", id}})
                             .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Devolução " + (id.IsNull() ? std::string() : id.AsString()) + " não encontrada.");
  if (desconto < 0 || quantidade < 0)
    db::RaiseApplicationError(20001, "Quantidade devolvida e desconto não podem ser negativos.");
  const db::Value item = c.QueryValue(
      "SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM TALVO_VEN.ITEM_PEDIDO"
      " WHERE SEQUENCIAL_PEDIDO = :pedido AND SEQUENCIAL_PRODUTO = :produto",
      {{"pedido", pedido}, {"produto", produto}});
  if (item.IsNull())
    db::RaiseApplicationError(20001, "O pedido " + (pedido.IsNull() ? std::string() : pedido.AsString()) +
                                         " não possui item do produto " +
                                         (produto.IsNull() ? std::string() : produto.AsString()) + ".");
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_DEVOLUCAO_PEDIDO"
                       " WHERE ID_DEVOLUCAO_PEDIDO = :id AND SEQUENCIAL_ITEM_PEDIDO = :item",
                       {{"id", id}, {"item", item}})
          .AsInteger() > 0)
    db::RaiseApplicationError(20001, "O item " + item.AsString() + " já foi atualizado nesta devolução.");
  c.ExecuteWith(
      "INSERT INTO TALVO_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA,"
      " DESCONTO) VALUES (:id, :item, :quantidade, :desconto)",
      {{"id", id}, {"item", item}, {"quantidade", db::Value(quantidade)}, {"desconto", db::Value(desconto)}});
  c.ExecuteWith(
      "UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = NVL(QUANTIDADE_DEVOLVIDA, 0) + :quantidade,"
      " DESCONTO_DEVOLUCAO = NVL(DESCONTO_DEVOLUCAO, 0) + :desconto, CODIGO_MOTIVO_DEVOLUCAO = :motivo,"
      " TIPO_DEVOLUCAO = :tipo WHERE SEQUENCIAL_ITEM_PEDIDO = :item",
      {{"quantidade", db::Value(quantidade)},
       {"desconto", db::Value(desconto)},
       {"motivo", motivo},
       {"tipo", tipo},
       {"item", item}});
  return db::Value();
}

db::Value RelacionaInstrucao(db::Connection& c, const std::vector<db::Value>& a) {
  if (Arg(a, 0).IsNull() || Arg(a, 1).IsNull())
    db::RaiseApplicationError(20001, "Devolução e instrução de cobrança são obrigatórias para o relacionamento.");
  c.ExecuteWith(
      "INSERT INTO TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)"
      " SELECT :d, :i FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO X"
      "  WHERE X.ID_DEVOLUCAO_PEDIDO = :d AND X.SEQUENCIAL_INSTRUCAO_RECEBER = :i)",
      {{"d", Arg(a, 0)}, {"i", Arg(a, 1)}});
  return db::Value();
}

}  // namespace

// The invoices of an order, as the return details view names them.
const char* SqlNotasPedido() {
  return "SELECT LISTAGG(X.NOTA, ', ') FROM (SELECT N.NOTA_SAIDA || CASE WHEN N.SERIE IS NULL THEN '' ELSE '-' ||"
         " N.SERIE END NOTA FROM TALVO_MAT.NOTA_SAIDA N WHERE (N.SEQUENCIAL_PEDIDO = :pedido OR"
         " N.SEQUENCIAL_PEDIDO_FATURADO = :pedido) AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')"
         " ORDER BY N.DATA_EMISSAO, N.NOTA_SAIDA) X";
}

void RegisterPkgDevolucaoPedido() {
  db::RegisterRoutine("TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return IncluiDevolucao(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return AtualizaPedido(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return RelacionaInstrucao(c, a); });
  db::RegisterRoutine("TALVO_VEN.NOTAS_PEDIDO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(1);
                        return c.QueryValue(SqlNotasPedido(), {{"pedido", a[0]}});
                      });
}

}  // namespace database::packages
