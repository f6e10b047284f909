#pragma once
// The payable titles of a purchase invoice as the invoice's header screen and the XML import write
// them: the new title's row, what the invoice's own titles already pay of it, and the title's cost
// split with its approval.
#include "platform/db/Value.h"

namespace db {
class Connection;
}

namespace compras {

// A new title of the invoice: issued on `emissao`, due on `vencimento` (day numbers), of `valor`.
// The species is the company's default (TALVO_MAT.PARAMETRO_MATERIAIS), the approval 'N', the
// origin 'M', every charge 0 and the creator the session's user.
struct TituloPagarNota {
  db::Value titulo;  // SEQUENCIAL_TITULO_PAGAR, drawn by the caller
  db::Value fornecedor;
  double emissao = 0;
  double vencimento = 0;
  double valor = 0;
  db::Value numero;
  db::Value empresa;
  db::Value nota;
  db::Value empresaLocal;
  db::Value indice;
};
void InsereTituloPagarNota(db::Connection& c, const TituloPagarNota& t);

// What the invoice's titles pay of it (TALVO_MAT.VENCIMENTOS_NOTA), without its withheld-tax titles;
// 0 when none.
double ValorPagoNota(db::Connection& c, const db::Value& nota);

// The title's cost split from the invoice (PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR) and, when
// aprova, its approval 'A' written in replication mode. The mode is switched off again in every
// case, also when the approval fails, so the session's later writes replicate.
void GeraCustoTituloPagar(db::Connection& c, const db::Value& nota, const db::Value& titulo, bool aprova);

}  // namespace compras
