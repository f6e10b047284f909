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

// ATUALIZA_PERC_PRE_AUTORIZACAO(sequencial_pedido): the order takes the
// pre-authorisation share of its company's sales parameters (0 without one).
db::Value AtualizaPercPreAutorizacao(db::Connection& c, const std::vector<db::Value>& a) {
  c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO PD SET PERC_PRE_AUTORIZACAO = NVL((SELECT MAX(P.PERCENTUAL_PRE_AUTORIZACAO)"
                " FROM TALVO_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = PD.CODIGO_EMPRESA), 0)"
                " WHERE PD.SEQUENCIAL_PEDIDO = :p",
                {{"p", Argumento(a, 0)}});
  return {};
}

}  // namespace

const char* SqlValorPreAutorizacao() {
  return "SELECT ROUND(NVL((SELECT SUM(I.VALOR_TOTAL_PRODUTO) FROM TALVO_VEN.ITEM_PEDIDO I"
         " WHERE I.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO), 0) * (1 + NVL(PD.PERC_PRE_AUTORIZACAO, 0) / 100), 2)"
         " FROM TALVO_VEN.PEDIDO PD WHERE PD.SEQUENCIAL_PEDIDO = :pedido";
}

namespace {

// BUSCA_VALOR_PRE_AUTORIZACAO(sequencial_pedido): what the card is
// pre-authorised for: the items' value raised by the order's share, to the
// cent; null for an unknown order.
db::Value BuscaValorPreAutorizacao(db::Connection& c, const std::vector<db::Value>& a) {
  return c.QueryValue(SqlValorPreAutorizacao(), {{"pedido", Argumento(a, 0)}});
}

// INSERIR_NOTIFICACAO_LINK_PGTO(sequencial_pedido): queues the e-mail with the
// order's payment link to the client, from the notification process
// "LINK DE PAGAMENTO" and its text ("#PEDIDO#" the order number, "#LINK#" the
// link's address). Nothing without the process, its text, the link or the
// client's e-mail.
db::Value InserirNotificacaoLinkPgto(db::Connection& c, const std::vector<db::Value>& a) {
  auto st = c.Prepare(
      "SELECT PN.ID_PROCESSO_NOTIFICACAO, PN.REMETENTE_DEFAULT, T.ASSUNTO, T.MENSAGEM, C.E_MAIL, PD.NUMERO_PEDIDO,"
      " PD.URL_LINK, PD.CODIGO_EMPRESA FROM TALVO_VEN.PEDIDO PD"
      " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE"
      " JOIN TALVO.PROCESSO_NOTIFICACAO PN ON UPPER(PN.DESCRICAO) = 'LINK DE PAGAMENTO'"
      " JOIN TALVO.AUTO_TEXTO T ON T.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO"
      " WHERE PD.SEQUENCIAL_PEDIDO = :p AND PD.URL_LINK IS NOT NULL AND C.E_MAIL IS NOT NULL"
      " ORDER BY T.ID_AUTO_TEXTO");
  st.Bind("p", Argumento(a, 0));
  if (!st.Step()) return {};
  const auto texto = [&](int i) { return st.Column(i).IsNull() ? std::string() : st.Column(i).AsString(); };
  const std::string numero = Inteiro(st.Column(5));
  const auto preenche = [&](std::string t) {
    for (const auto& [de, para] : {std::pair<std::string, std::string>{"#PEDIDO#", numero}, {"#LINK#", texto(6)}})
      for (size_t i = 0; (i = t.find(de, i)) != std::string::npos; i += para.size()) t.replace(i, de.size(), para);
    return t;
  };
  db::Params p{{"id", c.NextVal("TALVO.SQ_NOTIFICACAO")},
               {"processo", st.Column(0)},
               {"remetente", st.Column(1)},
               {"destinatario", st.Column(4)},
               {"assunto", preenche(texto(2))},
               {"mensagem", preenche(texto(3))},
               {"chave", Argumento(a, 0).AsString()},
               {"empresa", st.Column(7)}};
  c.ExecuteWith("INSERT INTO TALVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"
                " TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
                " VALUES (:id, :processo, SYSDATE, USER, 'E', :remetente, :destinatario, :assunto, :mensagem, 0,"
                " 'TALVO_VEN.PEDIDO', :chave, :empresa)",
                std::move(p));
  return {};
}

}  // namespace

void RegisterPkgPedido() {
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return AtualizaPercPreAutorizacao(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return BuscaValorPreAutorizacao(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return InserirNotificacaoLinkPgto(c, a); });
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
            " TRUNC(NVL(:base, SYSDATE)) + NVL(P.QUANTIDADE_DIAS, 0)), 'DD/MM/YYYY')"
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
