// TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(data_base, sequencial_condicao_pagamento,
// codigo_empresa): the due dates an order's titles will have, as the credit box
// of the order detail shows them: one "DD/MM/YYYY" per instalment of the
// payment condition (TALVO_VEN.PARCELA_CONDICAO, by instalment number), each
// the base date plus the instalment's days moved to the next business day of
// the company (TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO), joined by
// ", ". The base is the delivery date, today when it is empty. A condition
// without instalments gives an empty text.
// TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF(pedido, produto): see
// PedidoCertificado.h.
// TALVO_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(romaneio, pedido) and
// RETARDA_ORDEM_CARREGAMENTO: the order swaps its loading order with the
// order of the load list just before it (just after it); the first (last)
// order stays. Neither commits: the caller's transaction carries the swap.
#include <cmath>
#include <string>

#include "database/packages/Packages.h"
#include "database/packages/PedidoCertificado.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Argumento(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

std::string Inteiro(const db::Value& v) { return std::to_string(static_cast<long long>(std::llround(v.AsFloat()))); }

// CANCELAR_NOTA_SAIDA(sequencial_pedido, sequencial_nota_saida, reimprimir_nota):
// the invoice becomes "C"; its receivable titles (with their links and stored
// slips) go, none of them may have a receipt. The order and the lots are the
// caller's (the cancel dialog). Refused, with nothing changed, for an unknown
// invoice, one of another order, one already cancelled or denied, or a title
// with a receipt.
db::Value CancelarNotaSaida(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value pedido = Argumento(a, 0);
  const db::Value nota = Argumento(a, 1);
  auto st = c.Prepare(
      "SELECT NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n");
  st.Bind("n", nota);
  if (!st.Step()) db::RaiseApplicationError(20001, "Nota fiscal de saída " + Inteiro(nota) + " não encontrada.");
  const std::string numero = st.Column(0).AsString();
  const std::string situacao = st.Column(1).AsString();
  const db::Value pedidoNota = st.Column(2);
  st.Reset();
  if (!pedido.IsNull() && !pedidoNota.IsNull() && pedido.AsFloat() != pedidoNota.AsFloat())
    db::RaiseApplicationError(20001, "A nota fiscal " + numero + " não pertence ao pedido " + Inteiro(pedido) + ".");
  if (situacao == "C" || situacao == "R")
    db::RaiseApplicationError(20001, "A nota fiscal " + numero + " já está cancelada ou denegada.");
  const std::string titulos =
      "(SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
      "  WHERE RT.SEQUENCIAL_NOTA_SAIDA = :n)";
  if (!c.QueryValue("SELECT MAX(NUMERO_TITULO) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN " +
                        titulos + " AND (DATA_BAIXA IS NOT NULL OR NVL(VALOR_BAIXADO, 0) > 0)",
                    {{"n", nota}})
           .IsNull())
    db::RaiseApplicationError(20001, "A nota fiscal " + numero +
                                         " possui títulos com recebimento: estorne os recebimentos antes de cancelá-la.");
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN " + titulos,
                {{"n", nota}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN " + titulos, {{"n", nota}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", nota}});
  c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", nota}});
  return db::Value();
}

// The neighbour of `pedido` in `romaneio`'s loading order (before it when
// `antes`), ties broken by the order key; both rows swap their numbers.
db::Value TrocaOrdemCarregamento(db::Connection& c, const std::vector<db::Value>& a, bool antes) {
  const db::Value romaneio = Argumento(a, 0);
  const db::Value pedido = Argumento(a, 1);
  const db::Value atual = c.QueryValue(
      "SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM TALVO_VEN.PEDIDO"
      " WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_ROMANEIO = :r",
      {{"p", pedido}, {"r", romaneio}});
  if (atual.IsNull()) return db::Value();
  const std::string sql =
      antes ? "SELECT SEQUENCIAL_PEDIDO, NVL(ORDEM_CARREGAMENTO, 0) FROM TALVO_VEN.PEDIDO"
              " WHERE SEQUENCIAL_ROMANEIO = :r AND SEQUENCIAL_PEDIDO <> :p"
              "   AND (NVL(ORDEM_CARREGAMENTO, 0) < :o OR (NVL(ORDEM_CARREGAMENTO, 0) = :o AND SEQUENCIAL_PEDIDO < :p))"
              " ORDER BY NVL(ORDEM_CARREGAMENTO, 0) DESC, SEQUENCIAL_PEDIDO DESC"
            : "SELECT SEQUENCIAL_PEDIDO, NVL(ORDEM_CARREGAMENTO, 0) FROM TALVO_VEN.PEDIDO"
              " WHERE SEQUENCIAL_ROMANEIO = :r AND SEQUENCIAL_PEDIDO <> :p"
              "   AND (NVL(ORDEM_CARREGAMENTO, 0) > :o OR (NVL(ORDEM_CARREGAMENTO, 0) = :o AND SEQUENCIAL_PEDIDO > :p))"
              " ORDER BY NVL(ORDEM_CARREGAMENTO, 0), SEQUENCIAL_PEDIDO";
  auto st = c.Prepare(sql);
  st.Bind("r", romaneio);
  st.Bind("p", pedido);
  st.Bind("o", atual);
  if (!st.Step()) return db::Value();
  const db::Value vizinho = st.Column(0);
  const db::Value ordemVizinho = st.Column(1);
  st.Reset();
  // Equal numbers (orders never numbered) still move: the order takes one more or less.
  const db::Value nova = ordemVizinho.AsFloat() == atual.AsFloat()
                             ? db::Value(atual.AsFloat() + (antes ? -1 : 1))
                             : ordemVizinho;
  c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :o WHERE SEQUENCIAL_PEDIDO = :p",
                {{"o", atual}, {"p", vizinho}});
  c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :o WHERE SEQUENCIAL_PEDIDO = :p",
                {{"o", nova}, {"p", pedido}});
  return db::Value();
}

}  // namespace

void RegisterPkgPedido() {
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return TrocaOrdemCarregamento(c, a, true); });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return TrocaOrdemCarregamento(c, a, false); });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return c.QueryValue(kDataProducaoValidadeCertfSql,
                                            {{"pedido", Argumento(a, 0)}, {"produto", Argumento(a, 1)}});
                      });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return CancelarNotaSaida(c, a); });
  db::RegisterRoutine(
      "TALVO_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS", db::RoutineKind::Function,
      [](db::Connection& c, std::vector<db::Value>& a) {
        const db::Value base = a.size() > 0 ? a[0] : db::Value();
        const db::Value condicao = a.size() > 1 ? a[1] : db::Value();
        const db::Value empresa = a.size() > 2 ? a[2] : db::Value();
        if (condicao.IsNull()) return db::Value(std::string());
        auto st = c.Prepare(
            "SELECT TO_CHAR(TALVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:empresa,"
            " TRUNC(NVL(:base, SYSDATE)) + NVL(P.DIAS, 0)), 'DD/MM/YYYY')"
            "  FROM TALVO_VEN.PARCELA_CONDICAO P WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao"
            " ORDER BY P.NUMERO_PARCELA");
        st.Bind("empresa", empresa);
        st.Bind("base", base);
        st.Bind("condicao", condicao);
        std::string texto;
        while (st.Step()) {
          if (!texto.empty()) texto += ", ";
          texto += st.Column(0).AsString();
        }
        return db::Value(texto);
      });
}

}  // namespace database::packages
