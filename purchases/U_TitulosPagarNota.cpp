// The payable titles of a purchase invoice (see the header).
#include "purchases/U_TitulosPagarNota.h"

#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"

namespace compras {

namespace {

// The values are matched to the columns by position: the nine zeros cover MULTA through
// JUROS_MORA. The species comes from a scalar subquery, so a company without a parameter row gets
// a null species, and more than one row would make the insert fail.
const char* const kSqlInsereTitulo =
    "INSERT /*PRG #1754*/ INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO,"
    " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA,"
    " CODIGO_EMPRESA_LOCAL, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO, DESPESAS, DESCONTO_DIARIO,"
    " JUROS_MULTA, JUROS_MORA, ORIGEM, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE,"
    " SITUACAO_APROVACAO, USUARIO_CRIACAO)"
    " VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO_ORIGINAL,"
    " :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, :CODIGO_EMPRESA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA_LOCAL,"
    " 0, 0, 0, 0, 0, 0, 0, 0, 0, 'M', '.',"
    " (SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM TALVO_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA),"
    " :CODIGO_INDICE, 'N', :USUARIO)";

}  // namespace

// The original and the current due date both start from `vencimento`. The value is rounded to
// cents before it is stored, so 33.333 goes in as 33.33.
void InsereTituloPagarNota(db::Connection& c, const TituloPagarNota& t) {
  db::Params p{{"SEQUENCIAL_TITULO_PAGAR", t.titulo},
               {"CODIGO_FORNECEDOR", t.fornecedor},
               db::Param{"DATA_EMISSAO", db::Value(t.emissao), true},
               db::Param{"DATA_VENCIMENTO_ORIGINAL", db::Value(t.vencimento), true},
               db::Param{"DATA_VENCIMENTO", db::Value(t.vencimento), true},
               {"VALOR", db::Value(db::DecimalRound(t.valor, 2))},
               {"NUMERO_TITULO", t.numero},
               {"CODIGO_EMPRESA", t.empresa},
               {"SEQUENCIAL_NOTA_ENTRADA", t.nota},
               {"CODIGO_EMPRESA_LOCAL", t.empresaLocal},
               {"CODIGO_INDICE", t.indice},
               {"USUARIO", db::Value(UsuarioAtual())}};
  c.Execute(kSqlInsereTitulo, p);
}

// The inner join leaves out due dates that have no title yet, and the null test on
// SEQUENCIAL_TRIBUTACAO_ENTRADA leaves out the tax titles.
double ValorPagoNota(db::Connection& c, const db::Value& nota) {
  const db::Value pago = c.QueryValue(
      "SELECT /*PRG #1754*/ SUM(V.VALOR_PAGO) FROM TALVO_MAT.VENCIMENTOS_NOTA V"
      "  JOIN TALVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR"
      " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
      {{"N", nota}});
  // SUM over no rows yields null, not 0.
  return pago.IsNull() ? 0 : pago.AsFloat();
}

// The cost split runs first; if it throws, neither the replication mode nor the approval status
// has been touched.
void GeraCustoTituloPagar(db::Connection& c, const db::Value& nota, const db::Value& titulo, bool aprova) {
  c.ExecuteWith(
      "BEGIN TALVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
      " :SEQUENCIAL_TITULO_PAGAR, NULL); END;",
      {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"SEQUENCIAL_TITULO_PAGAR", titulo}});
  if (!aprova) return;
  // Stands outside the try because a failed switch-on leaves no mode to undo. The update treats a
  // null status as 'N' and skips a title already at 'A', so approving twice changes nothing the
  // second time.
  c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
  try {
    c.ExecuteWith(
        "UPDATE /*PRG #1754*/ TALVO_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND NVL(SITUACAO_APROVACAO, 'N') <> 'A'",
        {{"SEQUENCIAL_TITULO_PAGAR", titulo}});
  } catch (...) {
    try {
      c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    } catch (...) {
      // The approval's own error is the one the caller must see.
    }
    // The inner handler has ended by now, so this rethrows the error of the update, not one from
    // switching the mode off.
    throw;
  }
  // After a successful update, a failure to switch the mode off does reach the caller.
  c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
}

}  // namespace compras
