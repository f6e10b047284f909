/*
 * Puts a re-invoicing order on the load list its occurrence bulletin already uses, or on a new one
 * built from the returned order's transport, and can take that order away again. The writing
 * operations run through EmTransacao, which joins a transaction already open, so the call from
 * incluirPedidoRomaneioRefaturamento to relacionarPedidoBoletim succeeds or fails together with
 * its caller. Bulletin, order and transport values are read through the caller's context object.
 * Undoing an order ends by sending the stored re-invoicing state back to that context.
 */
#include "orders/U_BoletimOcorrenciaRefaturamento.h"

#include <stdexcept>

#include "foundation/U_TALVO.h"
#include "orders/RotinasPedido.h"

using pedido::Numero;
using pedido::Texto;

// Returns a reference to the one shared pointer, so a screen opens and closes its bulletin by
// assigning to the call. It starts null and owns nothing: whoever sets it has to put it back to
// null before the context is destroyed.
IContextoBoletimOcorrencia*& BoletimOcorrenciaAberto() {
  static IContextoBoletimOcorrencia* aberto = nullptr;
  return aberto;
}

namespace refaturamento {

namespace {

// Runs `passos` in the database object's transaction (its own when none is open).
template <class F>
void EmTransacao(db::Database& banco, F passos) {
  // Whoever opened the transaction ends it. Inside a caller's transaction a failure is only passed
  // on and the rollback is left to the outermost level; a commit here would make half of the
  // caller's work permanent.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    passos();
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

// Turns an empty text into NULL, so the optional columns of the load list hold no blank value.
db::Value OuNulo(const db::Value& v) { return v.IsNull() || Texto(v).empty() ? db::Value() : v; }

}  // namespace

// ABC1234 becomes ABC 1234, from characters 0 to 2 and 3 to 6. For ABC-1234, eight characters
// long, the result is the text as read, not the copy that was measured.
std::string FormataPlaca(const db::Value& placa) {
  const std::string lida = Texto(placa);
  const std::string aparada = pedido::Apara(lida);
  if (aparada.size() == 7) return aparada.substr(0, 3) + " " + aparada.substr(3, 4);
  return lida;
}

// Judges each link by its own order: one whose order has SITUACAO 'F', or a NOTA_SAIDA in SITUACAO
// 'C', is passed over. Of the rest the lowest link id wins, so with links 10 (order in 'F') and 11
// (order still open) the list of 11 is returned.
double buscarRomaneioRefaturamento(db::Database& banco, double boletim) {
  auto st = banco.Session().Prepare(
      "SELECT /*PRG# 8339*/ B.SEQUENCIAL_ROMANEIO FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO B\n"
      " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM\n"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
      "                      AND P.SITUACAO = 'F')\n"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
      "                      AND N.SITUACAO = 'C')\n"
      " ORDER BY B.ID_BOLETIM_PEDIDO_REFATURADO");
  st.Bind("BOLETIM", db::Value(boletim));
  return st.Step() ? Numero(st.Column(0)) : 0;
}

void relacionarPedidoBoletim(db::Database& banco, double romaneio, double pedido, double boletim) {
  EmTransacao(banco, [&] {
    try {
      db::Connection& c = banco.Session();
      const int alterados = c.ExecuteWith(
          "UPDATE /*PRG# 8339*/ TALVO_VEN.BOLETIM_PEDIDO_REFATURADO SET SEQUENCIAL_PEDIDO = :PEDIDO\n"
          " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND SEQUENCIAL_ROMANEIO = :ROMANEIO AND SEQUENCIAL_PEDIDO = :PEDIDO",
          {{"PEDIDO", db::Value(pedido)}, {"BOLETIM", db::Value(boletim)}, {"ROMANEIO", db::Value(romaneio)}});
      // The update writes back the values it searches for, so its row count serves as the test for
      // an existing link; zero rows means there is none and one is inserted. Repeating the call
      // therefore adds no second row.
      if (alterados == 0)
        c.ExecuteWith("INSERT /*PRG# 8339*/ INTO TALVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO,\n"
                      "  ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO)\n"
                      "VALUES (:ID, :BOLETIM, :ROMANEIO, :PEDIDO)",
                      {{"ID", db::Value(ProximaSequencia("TALVO_VEN.SQ_BOLETIM_PEDIDO_REFATURADO"))},
                       {"BOLETIM", db::Value(boletim)},
                       {"ROMANEIO", db::Value(romaneio)},
                       {"PEDIDO", db::Value(pedido)}});
    } catch (const std::exception& e) {
      // Thrown again inside EmTransacao, which still sees the failure and rolls back if the
      // transaction is its own.
      throw std::runtime_error(std::string("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r") +
                               e.what());
    }
  });
}

void incluirPedidoRomaneioRefaturamento(db::Database& banco, IContextoBoletimOcorrencia& x, double pedido,
                                        double boletim) {
  EmTransacao(banco, [&] {
    db::Connection& c = banco.Session();
    double romaneio = buscarRomaneioRefaturamento(banco, boletim);
    if (romaneio == 0) {
      try {
        romaneio = ProximaSequencia("Talvo_Ven.SQ_Romaneio");
        // A missing plate stays NULL instead of passing through FormataPlaca, which returns a
        // text.
        auto placa = [&](const char* campo) {
          const db::Value v = x.Romaneio(campo);
          return v.IsNull() ? db::Value() : db::Value(FormataPlaca(v));
        };
        c.ExecuteWith(
            "INSERT /*PRG# 8339*/ INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA,\n"
            "  SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, PLACA_VEICULO, PLACA_CARRETA, PLACA_CARRETA2, NUMERO_LACRE,\n"
            "  SEQUENCIAL_TRANSPORTADORA, LIBERADO, UF_PLACA, CODIGO_VEICULO, EXPEDIDO)\n"
            "VALUES (:ROMANEIO, :EMPRESA, SYSDATE, :SAIDA, :REGIAO, USER, :PLACA, :CARRETA, :CARRETA2, :LACRE,\n"
            "  :TRANSPORTADORA, 1, :UF, :VEICULO, 1)",
            {{"ROMANEIO", db::Value(romaneio)},
             {"EMPRESA", x.Pedido("CODIGO_EMPRESA")},
             {"SAIDA", x.Pedido("DATA_EMISSAO"), true},
             {"REGIAO", OuNulo(x.Pedido("SEQUENCIAL_REGIAO_VENDA"))},
             {"PLACA", placa("PLACA_VEICULO")},
             {"CARRETA", placa("PLACA_CARRETA")},
             {"CARRETA2", placa("PLACA_CARRETA2")},
             {"LACRE", OuNulo(x.Romaneio("NUMERO_LACRE"))},
             {"TRANSPORTADORA", OuNulo(x.Romaneio("SEQUENCIAL_TRANSPORTADORA"))},
             {"UF", x.Romaneio("UF_PLACA")},
             {"VEICULO", OuNulo(x.Romaneio("CODIGO_VEICULO"))}});
      } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Problemas ao Gerar o Romaneio! \r") + e.what());
      }
    }
    if (romaneio <= 0) return;
    relacionarPedidoBoletim(banco, romaneio, pedido, boletim);
    try {
      c.ExecuteWith("UPDATE /*PRG# 8339*/ TALVO_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                    {{"PEDIDO", db::Value(pedido)}});
      c.ExecuteWith("UPDATE /*PRG# 8339*/ TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                    " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                    {{"ROMANEIO", db::Value(romaneio)}, {"PEDIDO", db::Value(pedido)}});
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Problemas ao Relacionar o Pedido com o Romaneio! \r") + e.what());
    }
  });
}

void desfazerPedidoRefaturamento(db::Database& banco, IContextoBoletimOcorrencia& x, double pedido) {
  EmTransacao(banco, [&] {
    db::Connection& c = banco.Session();
    const db::Params p{{"PEDIDO", db::Value(pedido)}};
    if (!x.MantemPendente())
      c.ExecuteWith("UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 0\n"
                    " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM",
                    {{"BOLETIM", x.Boletim("ID_BOLETIM_OCORRENCIA_DEV")}});
    // The link and the items go before the order whose number they carry.
    c.ExecuteWith("DELETE /*PRG# 8321*/ FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", p);
    c.ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO = 0\n"
                  " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                  p);
    c.ExecuteWith("DELETE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", p);
    c.ExecuteWith("DELETE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", p);
  });
  // Read after the changes, so the screen's row takes what is stored, also when the bulletin was
  // kept pending.
  atualizarSituacaoRefaturamento(banco, x);
}

void atualizarSituacaoRefaturamento(db::Database& banco, IContextoBoletimOcorrencia& x) {
  auto st = banco.Session().Prepare(
      "SELECT PENDENTE_REFATURAMENTO, NVL(REFATURAMENTO, -1) FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV\n"
      " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM");
  st.Bind("BOLETIM", x.Boletim("ID_BOLETIM_OCORRENCIA_DEV"));
  if (!st.Step()) return;
  const db::Value pendente = st.Column(0);
  // A null REFATURAMENTO arrives as -1 and falls through to the empty text. With REFATURAMENTO 1,
  // a PENDENTE_REFATURAMENTO of 0 gives SIM and of 1 gives NÃO.
  const double refaturamento = Numero(st.Column(1));
  const std::string descricao = refaturamento == 1 ? (Numero(pendente) == 0 ? "SIM" : "NÃO")
                                : refaturamento == 0 ? "NÃO"
                                                     : "";
  x.AtualizaBoletim(pendente, descricao);
}

}  // namespace refaturamento
