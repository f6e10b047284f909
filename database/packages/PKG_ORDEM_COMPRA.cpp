// The purchase-order routines the purchase invoice calls:
//
// TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(nota [, ano, ordem]): the invoice's items from the open
// approved items of one order (year and number given) or of every order linked to the invoice (key
// order). An order item gives an item when it is approved (APROVADO 1) and not fully received: its
// pending quantity (QUANTIDADE − QUANTIDADE_RECEBIDA) at the order's price in reais (the price × the
// order currency's rate on the invoice's issue day, 0 or none counting 1), its unit (else the
// material's purchase unit, else its stock unit), the stock quantity through the unit's conversion,
// and the pending share of the item's freight, IPI and ICMS-ST, each in cents. A material the invoice
// already had before the call is not generated again, so a second call adds nothing. The warehouse
// is the material's own when it is an active stock of the invoice's company, else the lowest such
// one; a material without one refuses the whole generation before anything is written. Nothing
// commits here: the caller's block does.
//
// TALVO_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(numero, ano): the order's payment schedule as
// the days of its payment forms in increasing order joined by "/" and followed by " DIAS"
// ("30/60/90 DIAS"); Null for an order without a schedule.
//
// TALVO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(nota): the purchase orders delivered on
// an invoice as "number/year" in increasing order joined by ", "; Null for an invoice without one.
#include <set>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Routines.h"

namespace database::packages {

const char* const kSqlConcatenaFormaPagamento =
    "SELECT CASE WHEN COUNT(*) > 0 THEN LISTAGG(X.DIAS, '/') || ' DIAS' END FROM ("
    " SELECT TO_CHAR(NVL(F.DIAS, 0)) DIAS FROM TALVO_MAT.PAGAMENTO_COMPRA P"
    "   JOIN TALVO_MAT.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = P.ID_FORMA_PAGAMENTO"
    "  WHERE P.NUMERO_ORDEM_COMPRA = :numero AND P.ANO_ORDEM_COMPRA = :ano"
    "  ORDER BY NVL(F.DIAS, 0), P.ID_PAGAMENTO_COMPRA) X";

const char* const kSqlConcatenaOrdemCompra =
    "SELECT CASE WHEN COUNT(*) > 0 THEN LISTAGG(X.ORDEM, ', ') END FROM ("
    " SELECT DISTINCT O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA,"
    "        TO_CHAR(O.NUMERO_ORDEM_COMPRA) || '/' || TO_CHAR(O.ANO_ORDEM_COMPRA) ORDEM"
    "   FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA"
    "  WHERE E.SEQUENCIAL_NOTA_ENTRADA = :nota"
    "  ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA) X";

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : db::FormatFloat("0", v.AsFloat()); }

// One order item that gives an item, with the warehouse it enters.
struct ItemGerado {
  db::Value idItemCompra, almoxarifado;
};

// The item's columns from the order item (:item), the invoice (:nota) and the warehouse (:almox).
const char* const kInsereItem =
    "INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
    " CODIGO_ALMOXARIFADO, UTILIZACAO, CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_CONVERSAO,"
    " QUANTIDADE_UND, QUANTIDADE_CONFERIDA, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_FRETE, VALOR_IPI, VALOR_ICMS_ST,"
    " VALOR_TOTAL, VALOR_UNITARIO, ICMS, IPI, REDUCAO_ICMS, PERCENTUAL_DESCONTO, VALOR_DESCONTO, PERCENTUAL_ACRESCIMO,"
    " VALOR_ACRESCIMO, CREDITA_ICMS, CREDITA_IPI, CREDITA_PIS, CREDITA_COFINS, CREDITA_ICMS_ST,"
    " CREDITA_DIFERENCIAL_ALIQUOTA, APLICACAO_DIRETA)"
    " SELECT TALVO_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :nota, V.CODIGO_MATERIAL, :almox, 'C', V.UNIDADE, V.UNIDADE,"
    "        V.PENDENTE, V.PENDENTE, V.PENDENTE * V.FATOR, 0, V.PRECO, V.MERCADORIA, V.FRETE, V.IPI, V.ST,"
    "        V.MERCADORIA + V.IPI + V.ST,"
    "        CASE WHEN V.PENDENTE * V.FATOR > 0 THEN ROUND((V.MERCADORIA + V.IPI + V.ST) / (V.PENDENTE * V.FATOR), 6)"
    "             ELSE 0 END,"
    "        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"
    "   FROM (SELECT Q.*, ROUND(Q.PENDENTE * Q.PRECO, 2) MERCADORIA,"
    "                ROUND(Q.FRETE_ITEM * Q.PARTE, 2) FRETE, ROUND(Q.IPI_ITEM * Q.PARTE, 2) IPI,"
    "                ROUND(Q.ST_ITEM * Q.PARTE, 2) ST,"
    "                TALVO_MAT.F_FATOR_CONVERSAO_COMPRA(Q.CODIGO_MATERIAL, Q.UNIDADE) FATOR"
    "           FROM (SELECT IC.CODIGO_MATERIAL,"
    "                        NVL(IC.CODIGO_UNIDADE_MEDIDA, NVL(M.CODIGO_UNIDADE_COMPRA, M.CODIGO_UNIDADE_MEDIDA)) UNIDADE,"
    "                        NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, 0) PENDENTE,"
    "                        (NVL(IC.QUANTIDADE, 0) - NVL(IC.QUANTIDADE_RECEBIDA, 0)) / IC.QUANTIDADE PARTE,"
    "                        NVL(IC.VALOR_UNITARIO, 0) * NVL(NULLIF(TALVO_FIN.VALOR_INDICE(O.CODIGO_INDICE,"
    "                            N.DATA_EMISSAO), 0), 1) PRECO,"
    "                        NVL(IC.FRETE, 0) FRETE_ITEM, NVL(IC.VALOR_IPI, 0) IPI_ITEM, NVL(IC.VALOR_ICMS_ST, 0) ST_ITEM"
    "                   FROM TALVO_MAT.ITEM_COMPRA IC"
    "                   JOIN TALVO_MAT.ORDEM_COMPRA O ON O.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA"
    "                                                AND O.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA"
    "                   JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL"
    "                   JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = :nota"
    "                  WHERE IC.ID_ITEM_COMPRA = :item) Q) V";

// The warehouse an order item's material enters in the company: its own when active there, else the lowest.
const char* const kAlmoxarifado =
    "SELECT NVL((SELECT A.CODIGO_ALMOXARIFADO FROM TALVO_MAT.MATERIAL M"
    "              JOIN TALVO_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO"
    "              JOIN TALVO_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
    "                                      AND E.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
    "             WHERE M.CODIGO_MATERIAL = :material AND A.CODIGO_EMPRESA = :empresa AND NVL(E.ATIVO, 0) = 1),"
    "           (SELECT MIN(A.CODIGO_ALMOXARIFADO) FROM TALVO_MAT.V_ALMOXARIFADO A"
    "              JOIN TALVO_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
    "             WHERE E.CODIGO_MATERIAL = :material AND A.CODIGO_EMPRESA = :empresa AND NVL(E.ATIVO, 0) = 1))"
    " FROM DUAL";

db::Value GeraItemEntrada(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value nota = Arg(a, 0), ano = Arg(a, 1), ordem = Arg(a, 2);
  const db::Value empresa = c.QueryValue(
      "SELECT CODIGO_EMPRESA FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota", {{"nota", nota}});
  if (nota.IsNull() || empresa.IsNull())
    db::RaiseApplicationError(20001, "Nota de entrada " + Texto(nota) + " não encontrada.");
  // The orders: the one given, else those linked to the invoice.
  std::vector<std::pair<db::Value, db::Value>> ordens;
  if (!ano.IsNull() || !ordem.IsNull()) {
    if (c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = :ano"
                     " AND NUMERO_ORDEM_COMPRA = :ordem",
                     {{"ano", ano}, {"ordem", ordem}})
            .AsInteger() == 0)
      db::RaiseApplicationError(20001, "Ordem de compra " + Texto(ano) + "/" + Texto(ordem) + " não encontrada.");
    ordens.emplace_back(ano, ordem);
  } else {
    auto st = c.Prepare("SELECT O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
                        " JOIN TALVO_MAT.ORDEM_COMPRA O ON O.ID_ORDEM_COMPRA = E.ID_ORDEM_COMPRA"
                        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :nota ORDER BY E.ID_ORDEM_COMPRA_ENTREGUE");
    st.BindAll({{"nota", nota}});
    while (st.Step()) ordens.emplace_back(st.Column(0), st.Column(1));
  }
  std::set<int64_t> jaNaNota;
  {
    auto st = c.Prepare("SELECT DISTINCT CODIGO_MATERIAL FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"
                        " AND CODIGO_MATERIAL IS NOT NULL");
    st.BindAll({{"nota", nota}});
    while (st.Step()) jaNaNota.insert(st.Column(0).AsInteger());
  }
  // Every warehouse is found before the first row is written.
  std::vector<ItemGerado> itens;
  for (const auto& [anoOrdem, numeroOrdem] : ordens) {
    auto st = c.Prepare("SELECT IC.ID_ITEM_COMPRA, IC.CODIGO_MATERIAL FROM TALVO_MAT.ITEM_COMPRA IC"
                        " WHERE IC.ANO_ORDEM_COMPRA = :ano AND IC.NUMERO_ORDEM_COMPRA = :ordem AND NVL(IC.APROVADO, 0) = 1"
                        "   AND NVL(IC.QUANTIDADE_RECEBIDA, 0) < NVL(IC.QUANTIDADE, 0)"
                        " ORDER BY IC.ID_ITEM_COMPRA");
    st.BindAll({{"ano", anoOrdem}, {"ordem", numeroOrdem}});
    std::vector<std::pair<db::Value, db::Value>> daOrdem;
    while (st.Step()) daOrdem.emplace_back(st.Column(0), st.Column(1));
    for (const auto& [id, material] : daOrdem) {
      if (jaNaNota.count(material.AsInteger())) continue;
      const db::Value almox = c.QueryValue(kAlmoxarifado, {{"material", material}, {"empresa", empresa}});
      if (almox.IsNull())
        db::RaiseApplicationError(20001, "O material " + Texto(material) + " da ordem de compra " + Texto(anoOrdem) + "/" +
                                             Texto(numeroOrdem) + " não possui almoxarifado ativo na empresa " +
                                             Texto(empresa) + ".");
      itens.push_back({id, almox});
    }
  }
  for (const ItemGerado& i : itens)
    c.ExecuteWith(kInsereItem, {{"nota", nota}, {"almox", i.almoxarifado}, {"item", i.idItemCompra}});
  return db::Value();
}

}  // namespace

void RegisterPkgOrdemCompra() {
  db::RegisterRoutine("TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA", db::RoutineKind::Procedure, GeraItemEntrada);
  db::RegisterRoutine("TALVO_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull() || Arg(a, 1).IsNull()) return db::Value();
                        return c.QueryValue(kSqlConcatenaFormaPagamento, {{"numero", Arg(a, 0)}, {"ano", Arg(a, 1)}});
                      });
  db::RegisterRoutine("TALVO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (Arg(a, 0).IsNull()) return db::Value();
                        return c.QueryValue(kSqlConcatenaOrdemCompra, {{"nota", Arg(a, 0)}});
                      });
}

}  // namespace database::packages
