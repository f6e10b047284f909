// TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO, CANCELAR, MOVER_PEDIDO_EMPRESA,
// GERA_PEDIDO_DISTRIBUICAO_REDE and DESFAZ_PEDIDO_DISTRIB_REDE: the database's
// say on closing, cancelling and moving an order and its store-network orders
// (rules in README.md, "Closing, cancelling and moving orders"). The
// procedures write in the caller's transaction; the caller commits.
#include <cmath>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// A position past the end of the list reads as null, so a caller may leave out trailing arguments:
// CANCELAR with only the key gets a null date, which becomes SYSDATE, and a null reason, which is
// refused.
db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

// Text of a key or number for the messages, without decimals. Null gives an empty text, not "0",
// so a message about a null key shows no number.
std::string Inteiro(const db::Value& v) {
  return v.IsNull() ? std::string() : std::to_string(static_cast<long long>(std::llround(v.AsFloat())));
}

// Header of an order as the checks need it. `existe` tells a missing row from a row whose columns
// are null, so test it before using the other fields.
struct Pedido {
  bool existe = false;
  std::string numero, situacao;
  db::Value empresa, cliente;
};

// Reads without locking the row. A null or unknown key matches nothing and returns with `existe`
// false; the caller decides whether that is a message or an error.
Pedido LePedido(db::Connection& c, const db::Value& chave) {
  Pedido p;
  auto st = c.Prepare(
      "SELECT NUMERO_PEDIDO, SITUACAO, CODIGO_EMPRESA, CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p");
  st.Bind("p", chave);
  if (!st.Step()) return p;
  p.existe = true;
  // An order without a number is named by its key, so the messages still identify it: key 981 with
  // a null NUMERO_PEDIDO reads as "981".
  p.numero = st.Column(0).IsNull() ? Inteiro(chave) : Inteiro(st.Column(0));
  p.situacao = st.Column(1).AsString();
  p.empresa = st.Column(2);
  p.cliente = st.Column(3);
  return p;
}

// VALIDAR_PEDIDO(sequencial_pedido): null when the order may close, else the
// reason it may not (the first of: unknown order, no live item, blocked
// client, a price under its minimum without a release).
db::Value ValidarPedido(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value chave = Arg(a, 0);
  const Pedido p = LePedido(c, chave);
  if (!p.existe) return db::Value("Pedido " + Inteiro(chave) + " não encontrado.");
  const db::Params pp{{"p", chave}};
  // Only live items count, and a null CANCELADO is live. An order with three items, each with
  // CANCELADO = 1, is refused as having none.
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND NVL(CANCELADO, 0) = 0",
                   pp)
          .AsInteger() == 0)
    return db::Value("O pedido " + p.numero + " não possui itens.");
  // Only the newest history row decides, with the higher ID breaking a tie on the date. A client
  // blocked in one row and given another type in a later one is therefore not blocked.
  const db::Value tipo = c.QueryValue(
      "SELECT TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :c"
      " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC",
      {{"c", p.cliente}});
  if (!p.cliente.IsNull() && tipo.AsString() == "B")
    return db::Value("O cliente " + Inteiro(p.cliente) + " está bloqueado: o pedido " + p.numero +
                     " não pode ser fechado.");
  // Both prices are rounded to six places so that noise in the last digits is not taken for a
  // discount: 9.9999999 against a minimum of 10 passes. A release covers the item when its price
  // is at or below the one charged: with minimum 10 and price 9, a release at 9 or 8.50 serves,
  // one at 9.50 does not. The lowest item key is reported first.
  const db::Value produto = c.QueryValue(
      "SELECT PR.CODIGO_PRODUTO FROM TALVO_VEN.ITEM_PEDIDO I"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      " WHERE I.SEQUENCIAL_PEDIDO = :p AND NVL(I.CANCELADO, 0) = 0"
      "   AND ROUND(I.VALOR_UNITARIO, 6) < ROUND(I.VALOR_UNITARIO_MINIMO, 6)"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.LIBERACAO_PRECO L"
      "                    WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
      "                      AND ROUND(L.PRECO_LIBERADO, 6) <= ROUND(I.VALOR_UNITARIO, 6))"
      " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
      pp);
  if (!produto.IsNull())
    return db::Value("O produto " + produto.AsString() + " do pedido " + p.numero +
                     " está abaixo do preço mínimo sem liberação de preço.");
  return db::Value();
}

// CANCELAR(sequencial_pedido, data, sequencial_motivo): the order becomes "C"
// with the date, the session user and the reason.
void Cancelar(db::Connection& c, const std::vector<db::Value>& a) {
  // The checks run before the one UPDATE, so a refused cancellation has written nothing. They rely
  // on RaiseApplicationError not returning.
  const db::Value chave = Arg(a, 0);
  const db::Value data = Arg(a, 1);
  const db::Value motivo = Arg(a, 2);
  const Pedido p = LePedido(c, chave);
  if (!p.existe) db::RaiseApplicationError(20001, "Pedido " + Inteiro(chave) + " não encontrado.");
  if (p.situacao == "C") db::RaiseApplicationError(20001, "O pedido " + p.numero + " já está cancelado.");
  // The null test comes first and spares the query. A reason must exist in the reasons table, not
  // merely be filled in.
  if (motivo.IsNull() ||
      c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.MOTIVO_CANCELAMENTO WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO = :m",
                   {{"m", motivo}})
              .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Motivo de cancelamento " + Inteiro(motivo) + " não cadastrado.");
  // NVL makes an invoice without a status count as live. A bare comparison of null with 'C' would
  // be unknown in SQL and the row would drop out of the count.
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :p AND NVL(SITUACAO, ' ') <> 'C'",
                   {{"p", chave}})
          .AsInteger() > 0)
    db::RaiseApplicationError(20001, "O pedido " + p.numero + " possui nota fiscal não cancelada.");
  // A null date means now, by the database's clock. USER is the database session's user, not a
  // value passed by the caller.
  c.ExecuteWith(
      "UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = NVL(:d, SYSDATE), USUARIO_CANCELAMENTO = USER,"
      " SEQUENCIAL_MOTIVO_CANCELAMENTO = :m WHERE SEQUENCIAL_PEDIDO = :p",
      {{"d", data}, {"m", motivo}, {"p", chave}});
}

// Copies one row of `tabela`, the columns in `troca` taking the bound values
// and the column `numerada`, when named, the next number of `sequencia` (taken
// by the insert itself: no trip of its own to the server).
void CopiaLinha(db::Connection& c, const std::string& tabela, const std::string& chave, const db::Value& origem,
                const db::Params& troca, const std::string& numerada = {}, const std::string& sequencia = {}) {
  // Two lists grow in step, the target columns and the expression that fills each one. For columns
  // A, B and C with B in `troca`, the statement is INSERT INTO t (A, B, C) SELECT A, :B, C FROM t
  // WHERE key = :ORIGEM_.
  std::string colunas, valores;
  // The columns come from the table itself, so a column added to it later is copied without a
  // change here. If the copy must not inherit it, the callers have to name it in `troca`.
  for (const auto& col : c.TableColumns(tabela)) {
    if (!colunas.empty()) {
      colunas += ", ";
      valores += ", ";
    }
    colunas += col.name;
    bool trocada = false;
    // The numbered column wins over an entry of the same name in `troca`. The default empty name
    // matches no column, which turns the numbering off.
    if (col.name == numerada) {
      valores += sequencia + ".NEXTVAL";
      trocada = true;
    }
    // The name must match the table's column name exactly, case included; otherwise the source
    // row's value is copied instead. The flag keeps one expression per column, so the two lists
    // stay the same length.
    for (const db::Param& t : troca)
      if (!trocada && t.name == col.name) {
        valores += ":" + t.name;
        trocada = true;
      }
    if (!trocada) valores += col.name;
  }
  // The source key needs a bind name of its own, because the key column's name may already be
  // bound to the new key, as it is when an order is copied.
  db::Params params = troca;
  params.push_back({"ORIGEM_", origem});
  c.ExecuteWith("INSERT INTO " + tabela + " (" + colunas + ") SELECT " + valores + " FROM " + tabela + " WHERE " +
                    chave + " = :ORIGEM_",
                params);
}

// MOVER_PEDIDO_EMPRESA(sequencial_pedido_origem, codigo_empresa_destino): the
// order and its live items again in the destination company (open, off any
// load list, not printed); the source cancelled with reason 1.
void MoverPedidoEmpresa(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value chave = Arg(a, 0);
  const db::Value destino = Arg(a, 1);
  const Pedido p = LePedido(c, chave);
  if (!p.existe) db::RaiseApplicationError(20001, "Pedido " + Inteiro(chave) + " não encontrado.");
  // Only cancelled and invoiced orders are stopped by status; one in another status may move,
  // subject to the checks that follow.
  if (p.situacao == "C" || p.situacao == "F")
    db::RaiseApplicationError(20001, "O pedido " + p.numero + (p.situacao == "C" ? " está cancelado" : " está faturado") +
                                         " e não pode ser movido.");
  // The null test must come first, as the comparison reads the destination as a number. Comparing
  // numbers keeps differences in how the code is written from mattering.
  if (destino.IsNull() || destino.AsFloat() == p.empresa.AsFloat())
    db::RaiseApplicationError(20001, "Informe uma empresa de destino diferente da empresa do pedido.");
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :e", {{"e", destino}})
          .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Empresa " + Inteiro(destino) + " não permitida para o usuário.");
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :p AND NVL(SITUACAO, ' ') <> 'C'",
                   {{"p", chave}})
          .AsInteger() > 0)
    db::RaiseApplicationError(20001, "O pedido " + p.numero + " possui nota fiscal não cancelada.");

  // Taken before the copies because the header and its items both need it. It also serves as the
  // order's number: with 5001 drawn, key and NUMERO_PEDIDO are both 5001.
  const int64_t novo = c.NextVal("TALVO_VEN.SQ_PEDIDO");
  // What is not listed here comes over from the source unchanged, such as the client. The list
  // resets what belongs to the source's own progress: closing, printing, shipping and its place on
  // a load list.
  CopiaLinha(c, "TALVO_VEN.PEDIDO", "SEQUENCIAL_PEDIDO", chave,
             {{"SEQUENCIAL_PEDIDO", db::Value(novo)},
              {"CODIGO_EMPRESA", destino},
              {"NUMERO_PEDIDO", db::Value(novo)},
              {"SITUACAO", db::Value(std::string("A"))},
              {"FECHADO", db::Value(0)},
              {"IMPRESSO", db::Value(0)},
              {"EXPEDIDO", db::Value(0)},
              {"SEQUENCIAL_ROMANEIO", db::Value()},
              {"ORDEM_CARREGAMENTO", db::Value(0)},
              {"USUARIO_INCLUSAO_ROMANEIO", db::Value()},
              {"DATA_INCLUSAO_ROMANEIO", db::Value()}});
  // A separate statement because CopiaLinha can only bind values, not SQL expressions such as
  // SYSDATE and USER. Without it the new order would keep the source's creation date and user.
  c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = USER WHERE SEQUENCIAL_PEDIDO = :n",
                {{"n", db::Value(novo)}});
  // The item keys are gathered first, and the block ends the reading statement before the copies
  // insert into the same table.
  std::vector<db::Value> itens;
  {
    auto st = c.Prepare(
        "SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND NVL(CANCELADO, 0) = 0"
        " ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    st.Bind("p", chave);
    while (st.Step()) itens.push_back(st.Column(0));
  }
  // The source keeps its own items. The copies get new keys and start with nothing shipped, while
  // price and ordered quantity carry over.
  for (const db::Value& item : itens)
    CopiaLinha(c, "TALVO_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", item,
               {{"SEQUENCIAL_ITEM_PEDIDO", db::Value(c.NextVal("TALVO_VEN.SQ_ITEM_PEDIDO"))},
                {"SEQUENCIAL_PEDIDO", db::Value(novo)},
                {"QUANTIDADE_EXPEDIDO", db::Value()},
                {"EXPEDIDO", db::Value(0)}});
  // Must come after the copy. The cancellation date, user and reason are not in the list of
  // replaced columns, so cancelling first would carry them into the new open order.
  c.ExecuteWith(
      "UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO = USER,"
      " SEQUENCIAL_MOTIVO_CANCELAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = :p",
      {{"p", chave}});
}

// GERA_PEDIDO_DISTRIBUICAO_REDE(sequencial_pedido): an approved store-network
// order ("A", DISTRIBUICAO_REDE 1, not itself generated, none generated yet)
// becomes one order per used slot with a quantity: the store as client, its
// quantities as the items', SEQUENCIAL_PEDIDO_ORIGEM the source, off any load list; the source
// is cancelled. Any other order (a pending one waits for its approval) is left
// as it is. Writes in the caller's transaction.
void GeraPedidoDistribuicaoRede(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value chave = Arg(a, 0);
  db::Value rede, origem, situacao;
  {
    auto st = c.Prepare(
        "SELECT NVL(DISTRIBUICAO_REDE, 0), SEQUENCIAL_PEDIDO_ORIGEM, SITUACAO FROM TALVO_VEN.PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = :p");
    st.Bind("p", chave);
    // An unknown order is passed over in silence here, where CANCELAR and MOVER_PEDIDO_EMPRESA
    // raise an error.
    if (!st.Step()) return;
    rede = st.Column(0);
    origem = st.Column(1);
    situacao = st.Column(2);
  }
  // The test on the origin keeps a generated order from being distributed in its turn.
  if (rede.AsInteger() != 1 || !origem.IsNull() || situacao.AsString() != "A") return;
  // Makes a repeated call harmless: one order already pointing to this source, whatever its
  // status, is enough to stop.
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :p", {{"p", chave}})
          .AsInteger() > 0)
    return;
  // Per slot: its store and the quantities of the live items.
  struct Slot {
    // Store of the slot, null while no row has named one.
    db::Value cliente;
    // Key of the source item and the quantity this store takes of it.
    std::vector<std::pair<db::Value, double>> itens;
  };
  // Entry n holds the table's slot n + 1. The size, the column loop and the reading loop share the
  // number 50 and must change together with the table's columns.
  std::vector<Slot> slots(50);
  {
    // Builds the 50 pairs of store and quantity columns. The item key is result column 0, so the
    // pair of index n sits at 1 + 2n and 2 + 2n: slot 3 (n = 2) is read from columns 5 and 6.
    std::string colunas;
    for (int n = 1; n <= 50; ++n)
      colunas += ", D.CODIGO_CLIENTE_" + std::to_string(n) + ", D.QUANTIDADE_" + std::to_string(n);
    auto st = c.Prepare("SELECT I.SEQUENCIAL_ITEM_PEDIDO" + colunas +
                        " FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D"
                        " JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO"
                        " WHERE I.SEQUENCIAL_PEDIDO = :p AND NVL(I.CANCELADO, 0) = 0"
                        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    st.Bind("p", chave);
    while (st.Step()) {
      for (int n = 0; n < 50; ++n) {
        const db::Value cliente = st.Column(1 + 2 * n);
        const db::Value quantidade = st.Column(2 + 2 * n);
        // A quantity without a store is ignored.
        if (cliente.IsNull()) continue;
        // The first item that names a store sets the slot's client; later items only add their
        // quantities.
        if (slots[n].cliente.IsNull()) slots[n].cliente = cliente;
        // A null, zero or negative quantity adds no item, so a store gets only the products it
        // takes.
        if (!quantidade.IsNull() && quantidade.AsFloat() > 0)
          slots[n].itens.emplace_back(st.Column(0), quantidade.AsFloat());
      }
    }
  }
  bool gerou = false;
  for (const Slot& s : slots) {
    // A slot with a store but no quantity produces no order and draws no number from the sequence.
    if (s.cliente.IsNull() || s.itens.empty()) continue;
    const int64_t novo = c.NextVal("TALVO_VEN.SQ_PEDIDO");
    // Each generated order is open in status but already closed for editing by FECHADO = 1. The
    // origin key and DISTRIBUICAO_REDE = 0 mark it as generated; the checks above and
    // DESFAZ_PEDIDO_DISTRIB_REDE depend on that key.
    CopiaLinha(c, "TALVO_VEN.PEDIDO", "SEQUENCIAL_PEDIDO", chave,
               {{"SEQUENCIAL_PEDIDO", db::Value(novo)},
                {"NUMERO_PEDIDO", db::Value(novo)},
                {"CODIGO_CLIENTE", s.cliente},
                {"SEQUENCIAL_PEDIDO_ORIGEM", chave},
                {"DISTRIBUICAO_REDE", db::Value(0)},
                {"SITUACAO", db::Value(std::string("A"))},
                {"FECHADO", db::Value(1)},
                {"REVALIDAR_PEDIDO", db::Value(0)},
                {"IMPRESSO", db::Value(0)},
                {"SEQUENCIAL_ROMANEIO", db::Value()},
                {"ORDEM_CARREGAMENTO", db::Value(0)},
                {"USUARIO_INCLUSAO_ROMANEIO", db::Value()},
                {"DATA_INCLUSAO_ROMANEIO", db::Value()},
                {"ID_LINK", db::Value()},
                {"ORDER_NUMBER_LINK", db::Value()},
                {"CARTAO_SITUACAO", db::Value()}});
    // The same source item may be copied once per slot. With 10 for slot 1 and 5 for slot 2, two
    // orders get one item each, of 10 and of 5. The new item key is not needed afterwards, so the
    // insert draws it itself.
    for (const auto& [item, quantidade] : s.itens)
      CopiaLinha(c, "TALVO_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", item,
                 {{"SEQUENCIAL_PEDIDO", db::Value(novo)},
                  {"QUANTIDADE", db::Value(quantidade)},
                  {"QUANTIDADE_ORIGINAL", db::Value(quantidade)},
                  {"QUANTIDADE_FATURAR", db::Value()},
                  {"QUANTIDADE_PESO", db::Value()},
                  {"QUANTIDADE_EXPEDIDO", db::Value()},
                  {"EXPEDIDO", db::Value(0)}},
                 "SEQUENCIAL_ITEM_PEDIDO", "TALVO_VEN.SQ_ITEM_PEDIDO");
    gerou = true;
  }
  // With no slot used, the source must stay open; cancelling it would leave the order with no
  // successor.
  if (!gerou) return;
  // Comes after the copies for the same reason as in MoverPedidoEmpresa: the cancellation columns
  // would otherwise be copied. No reason is recorded here.
  c.ExecuteWith(
      "UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO = USER"
      " WHERE SEQUENCIAL_PEDIDO = :p",
      {{"p", chave}});
}

// DESFAZ_PEDIDO_DISTRIB_REDE(sequencial_pedido): the orders generated from the
// order and their items are deleted; refused (nothing written) when one of
// them is invoiced, has a live outgoing invoice or is on a load list.
void DesfazPedidoDistribRede(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value chave = Arg(a, 0);
  // One held order is enough to refuse the whole undo. MIN picks a single number for the message
  // and gives null when none is held, including when nothing was ever generated.
  const db::Value preso = c.QueryValue(
      "SELECT MIN(P.NUMERO_PEDIDO) FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = :p"
      "   AND (P.SITUACAO = 'F' OR P.SEQUENCIAL_ROMANEIO IS NOT NULL"
      "        OR EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
      "                    AND NVL(N.SITUACAO, ' ') <> 'C'))",
      {{"p", chave}});
  if (!preso.IsNull())
    db::RaiseApplicationError(20001, "O pedido " + Inteiro(preso) +
                                         " gerado pela distribuição já está faturado ou em romaneio.");
  // The items go first because they are found through their orders; once those rows are gone the
  // subquery would match nothing.
  c.ExecuteWith(
      "DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN"
      " (SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :p)",
      {{"p", chave}});
  // Only the generated orders go. The source's status is not changed here.
  c.ExecuteWith("DELETE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :p", {{"p", chave}});
}

}  // namespace

// Binds the package's SQL names to the functions above; a name must match the one the callers use.
// The procedures return nothing, so small wrappers hand back a null value to fit the common
// routine signature.
void RegisterPkgPedidoSituacao() {
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        GeraPedidoDistribuicaoRede(c, a);
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        DesfazPedidoDistribRede(c, a);
                        return db::Value();
                      });
  // Registered as a function because its result is the answer itself: null or the text of the
  // refusal.
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return ValidarPedido(c, a); });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.CANCELAR", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        Cancelar(c, a);
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        MoverPedidoEmpresa(c, a);
                        return db::Value();
                      });
}

}  // namespace database::packages
