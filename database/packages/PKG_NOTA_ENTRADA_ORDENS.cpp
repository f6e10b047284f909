// What the import's save does to the orders an invoice delivers:
//
// TALVO_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(nota): each purchase order the invoice delivered
// (TALVO_MAT.ORDEM_COMPRA_ENTREGUE) and not closed by hand (DATA_BAIXA) becomes delivered, SITUACAO
// 'E', once the quantities its invoices delivered (the order's ORDEM_COMPRA_ENTREGUE rows of invoices
// not cancelled) reach those of its approved items; otherwise partly delivered, 'P'.
//
// TALVO_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA(p_sequencial_nota_entrada): the
// transfer orders whose outgoing invoices (by the order they generated) the purchase invoice entered
// (TALVO_MAT.ENTRADA_TRANSFERENCIA) take in QTDE_CX_NOTA_ENTRADA the boxes (QUANTIDADE_CAIXA of the
// items) of every purchase invoice not cancelled that entered them, so a second call changes nothing.
//
// Neither commits: the save's transaction keeps what they write.
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

const char* const kSqlAtualizaOrdemCompra =
    "UPDATE TALVO_MAT.ORDEM_COMPRA O"
    "   SET SITUACAO = CASE WHEN NVL((SELECT SUM(NVL(E.QUANTIDADE, 0)) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
    "                                   JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA"
    "                                  WHERE E.ID_ORDEM_COMPRA = O.ID_ORDEM_COMPRA AND NVL(N.SITUACAO, ' ') <> 'C'), 0)"
    "                     >= NVL((SELECT SUM(NVL(I.QUANTIDADE, 0)) FROM TALVO_MAT.ITEM_COMPRA I"
    "                              WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
    "                                AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND I.APROVADO = 1), 0)"
    "                       THEN 'E' ELSE 'P' END"
    " WHERE O.DATA_BAIXA IS NULL"
    "   AND O.ID_ORDEM_COMPRA IN (SELECT E.ID_ORDEM_COMPRA FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
    "                              WHERE E.SEQUENCIAL_NOTA_ENTRADA = :nota)";

const char* const kSqlAtualizaQtdeCxNotaEntrada =
    "UPDATE TALVO_PCP.ORDEM_TRANSFERENCIA T"
    "   SET QTDE_CX_NOTA_ENTRADA ="
    "       (SELECT NVL(SUM(NVL(I.QUANTIDADE_CAIXA, 0)), 0) FROM TALVO_MAT.ITEM_ENTRADA I"
    "          JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
    "         WHERE NVL(N.SITUACAO, ' ') <> 'C'"
    "           AND I.SEQUENCIAL_NOTA_ENTRADA IN (SELECT X.SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.ENTRADA_TRANSFERENCIA X"
    "                                               JOIN TALVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA"
    "                                              WHERE S.SEQUENCIAL_PEDIDO = T.TRANSF_SEQUENCIAL_PEDIDO))"
    " WHERE T.TRANSF_SEQUENCIAL_PEDIDO IN (SELECT S.SEQUENCIAL_PEDIDO FROM TALVO_MAT.ENTRADA_TRANSFERENCIA X"
    "                                        JOIN TALVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA"
    "                                       WHERE X.SEQUENCIAL_NOTA_ENTRADA = :nota)";

}  // namespace

void RegisterPkgNotaEntradaOrdens() {
  db::RegisterRoutine("TALVO_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        c.ExecuteWith(kSqlAtualizaOrdemCompra, {{"nota", Arg(a, 0)}});
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        c.ExecuteWith(kSqlAtualizaQtdeCxNotaEntrada, {{"nota", Arg(a, 0)}});
                        return db::Value();
                      });
}

}  // namespace database::packages
