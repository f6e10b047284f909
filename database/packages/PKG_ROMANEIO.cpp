// TALVO_VEN.PKG_ROMANEIO: freight of a load list.
//
// calcular_frete_manual(romaneio): spreads the typed table rate (per kg) over
// the orders; calcular_frete_automatico(romaneio): prices the load list from
// the carrier's freight table and spreads it. Both refuse a load list whose
// freight is closed. The rules are in database/packages/README.md.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

double Num(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
std::string Txt(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Half away from zero, as Oracle's ROUND(x, 2) on a decimal.
double Centavos(double v) {
  const double x = db::RoundSignificant(v * 100.0, 15);
  return std::round(x) / 100.0;
}

// Gross weight of an order: its items' QUANTIDADE_PESO_BRUTO, else the
// quantity to bill plus, except bone-in meat, that quantity times the unit's
// packaging weights.
const char* const kPesoBrutoPedido =
    "SELECT NVL(SUM(NVL(IP.QUANTIDADE_PESO_BRUTO,"
    "         NVL(IP.QUANTIDADE_FATURAR, 0)"
    "         + CASE WHEN NVL(PR.TIPO_CLASSIFICACAO, ' ') = 'CCO' THEN 0"
    "                ELSE NVL(IP.QUANTIDADE_FATURAR, 0) * (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0)"
    "                     + NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0)) END)), 0)"
    "  FROM TALVO_VEN.ITEM_PEDIDO IP"
    "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN TALVO_VEN.EMBALAGEM E ON E.SEQUENCIAL_EMBALAGEM = PR.SEQUENCIAL_EMBALAGEM"
    " WHERE IP.SEQUENCIAL_PEDIDO = :p";

struct Pedido {
  db::Value seq;
  double peso = 0, despesa = 0;
  bool rateia = true, cobra = false;
  double pagar = 0;
};

struct Romaneio {
  db::Value seq;
  double empresa = 0, transportadora = 0, veiculo = 0, setor = 0, taxa = 0, capacidade = 0, distancia = 0;
  double descarga = 0, pedagio = 0, seguro = 0, adicional = 0;
  bool pagarEntrega = false, transbordo = false, fechado = false;
  int tipoFrota = 0;
};

Romaneio LeRomaneio(db::Connection& c, const db::Value& seq) {
  auto st = c.Prepare(
      "SELECT R.CODIGO_EMPRESA, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_VEICULO, R.ID_SETOR_ENTREGA,"
      "       R.VALOR_FRETE_TABELA, NVL(EQ.CAPACIDADE_CARGA, 0),"
      "       DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, NVL(S.DISTANCIA_KM, 0), R.KM_TOTAL_VIAGEM_ROTEIRIZACAO),"
      "       R.VALOR_DESCARGA, R.VALOR_PEDAGIO, R.VALOR_SEGURO, R.DESPESA_ADICIONAL_FRETE, NVL(R.PAGAR_ENTREGA, 0),"
      "       NVL(R.TRANSBORDO_CARGA, 0), R.DATA_FECHAMENTO_FRETE, NVL(EQ.CODIGO_TIPO, 0)"
      "  FROM TALVO_VEN.ROMANEIO R"
      "  LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
      "  LEFT JOIN TALVO_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA"
      " WHERE R.SEQUENCIAL_ROMANEIO = :r");
  st.Bind("r", seq);
  if (!st.Step()) db::RaiseApplicationError(20001, "Romaneio " + Txt(seq) + " não encontrado.");
  Romaneio r;
  r.seq = seq;
  r.empresa = Num(st.Column(0));
  r.transportadora = Num(st.Column(1));
  r.veiculo = Num(st.Column(2));
  r.setor = Num(st.Column(3));
  r.taxa = Num(st.Column(4));
  r.capacidade = Num(st.Column(5));
  r.distancia = Num(st.Column(6));
  r.descarga = Num(st.Column(7));
  r.pedagio = Num(st.Column(8));
  r.seguro = Num(st.Column(9));
  r.adicional = Num(st.Column(10));
  r.pagarEntrega = Num(st.Column(11)) == 1;
  r.transbordo = Num(st.Column(12)) == 1;
  r.fechado = !st.Column(13).IsNull();
  r.tipoFrota = static_cast<int>(Num(st.Column(14)));
  return r;
}

std::vector<Pedido> LePedidos(db::Connection& c, const db::Value& romaneio) {
  std::vector<Pedido> out;
  auto st = c.Prepare(
      "SELECT SEQUENCIAL_PEDIDO, NVL(RATEIO_FRETE, 1), NVL(COBRAR_FRETE_VENDA, 0), NVL(DESPESA_ADICIONAL, 0)"
      "  FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO, 'A') <> 'C'"
      " ORDER BY SEQUENCIAL_PEDIDO");
  st.Bind("r", romaneio);
  while (st.Step()) {
    Pedido p;
    p.seq = st.Column(0);
    p.rateia = Num(st.Column(1)) == 1;
    p.cobra = Num(st.Column(2)) == 1;
    p.despesa = Num(st.Column(3));
    out.push_back(p);
  }
  for (Pedido& p : out) p.peso = Num(c.QueryValue(kPesoBrutoPedido, {{"p", p.seq}}));
  return out;
}

// Spreads 'valor' over the apportioned orders with weight, by weight, to the
// cent; the heaviest takes the rounding so the shares add up to the whole.
void Rateia(std::vector<Pedido>& pedidos, double valor) {
  double peso = 0;
  Pedido* maior = nullptr;
  for (Pedido& p : pedidos)
    if (p.rateia && p.peso > 0) {
      peso += p.peso;
      if (!maior || p.peso > maior->peso) maior = &p;
    }
  if (!maior) return;
  double soma = 0;
  for (Pedido& p : pedidos)
    if (p.rateia && p.peso > 0) {
      p.pagar = Centavos(valor * p.peso / peso);
      soma += p.pagar;
    }
  maior->pagar = Centavos(maior->pagar + (Centavos(valor) - Centavos(soma)));
}

void GravaPedidos(db::Connection& c, const std::vector<Pedido>& pedidos, bool cobraCliente) {
  for (const Pedido& p : pedidos) {
    if (cobraCliente)
      c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :v, VALOR_FRETE = :c WHERE SEQUENCIAL_PEDIDO = :p",
                    {{"v", p.pagar}, {"c", p.cobra ? p.pagar : 0.0}, {"p", p.seq}});
    else
      c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :v WHERE SEQUENCIAL_PEDIDO = :p",
                    {{"v", p.pagar}, {"p", p.seq}});
  }
}

void GravaRomaneio(db::Connection& c, const Romaneio& r, double total) {
  c.ExecuteWith(
      "UPDATE TALVO_VEN.ROMANEIO SET VALOR_FRETE = :v, TOTAL_FRETE_PAGAR = :v WHERE SEQUENCIAL_ROMANEIO = :r",
      {{"v", Centavos(total)}, {"r", r.seq}});
}

void RecusaFechado(const Romaneio& r) {
  if (r.fechado)
    db::RaiseApplicationError(20002, "O frete do romaneio " + Txt(r.seq) +
                                         " está fechado e não pode ser recalculado.");
}

db::Value CalcularFreteManual(db::Connection& c, std::vector<db::Value>& a) {
  const Romaneio r = LeRomaneio(c, a.empty() ? db::Value() : a[0]);
  RecusaFechado(r);
  std::vector<Pedido> pedidos = LePedidos(c, r.seq);
  double peso = 0;
  for (const Pedido& p : pedidos)
    if (p.rateia) peso += p.peso;
  // The truck is paid by its capacity unless the load is heavier.
  const double base = r.taxa > 0 && peso > 0 ? Centavos(r.taxa * std::max(peso, r.capacidade)) : 0.0;
  Rateia(pedidos, base);
  double total = 0;
  for (Pedido& p : pedidos) {
    p.pagar = Centavos(p.pagar + p.despesa);
    total += p.pagar;
  }
  GravaPedidos(c, pedidos, false);
  GravaRomaneio(c, r, total);
  return {};
}

// The carrier's calculation for the load list's company ("" when none).
struct Calculo {
  db::Value id, destino;
  int tipoCalculo = 0;
  double valorEntrega = 0, quantidadeEntrega = 0;
};

Calculo LeCalculo(db::Connection& c, const Romaneio& r) {
  auto st = c.Prepare(
      "SELECT CF.ID_CALCULO_FRETE, CF.ID_PRECO_FRETE_DESTINO, NVL(D.TIPO_CALCULO_FRETE, 0),"
      "       NVL(CF.VALOR_ENTREGA, 0), NVL(CF.QUANTIDADE_ENTREGA, 0)"
      "  FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA TF"
      "  JOIN TALVO_VEN.CALCULO_FRETE CF"
      "    ON CF.ID_CALCULO_FRETE = DECODE(:transbordo, 1, TF.ID_CALCULO_TRANSBORDO, TF.ID_CALCULO_FRETE)"
      "  LEFT JOIN TALVO_VEN.PRECO_FRETE_DESTINO D ON D.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO"
      " WHERE TF.CODIGO_EMPRESA = :e AND TF.SEQUENCIAL_TRANSPORTADORA = :t"
      " ORDER BY TF.ID_TRANSPORTADORA_FRETE_VENDA");
  st.BindAll({{"transbordo", r.transbordo ? 1 : 0}, {"e", r.empresa}, {"t", r.transportadora}});
  Calculo k;
  if (!st.Step()) return k;
  k.id = st.Column(0);
  k.destino = st.Column(1);
  k.tipoCalculo = static_cast<int>(Num(st.Column(2)));
  k.valorEntrega = Num(st.Column(3));
  k.quantidadeEntrega = Num(st.Column(4));
  return k;
}

db::Value CalcularFreteAutomatico(db::Connection& c, std::vector<db::Value>& a) {
  const Romaneio r = LeRomaneio(c, a.empty() ? db::Value() : a[0]);
  RecusaFechado(r);
  const Calculo k = LeCalculo(c, r);
  if (k.id.IsNull())
    db::RaiseApplicationError(20003, "A transportadora do romaneio " + Txt(r.seq) +
                                         " não possui cálculo de frete para a empresa.");
  std::vector<Pedido> pedidos = LePedidos(c, r.seq);
  double peso = 0;
  for (const Pedido& p : pedidos) peso += p.peso;

  // The table's item for the sector (an item without sector serves every sector).
  std::string tipo = "V";
  double bonus = 0;
  if (k.tipoCalculo != 1) {
    auto st = c.Prepare(
        "SELECT I.TIPO_VALOR, F.PESO_MAXIMO, FK.FAIXA_KM_INICIAL, FK.VALOR_BONUS_KM, FK.VALOR_BONUS_KM_PESO"
        "  FROM TALVO_VEN.PRECO_FRETE_DESTINO_ITEM I"
        "  LEFT JOIN TALVO_VEN.PRECO_FRETE_DESTINO_FROTA F"
        "    ON F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM AND F.TIPO_FROTA = :f"
        "  LEFT JOIN TALVO_VEN.PRECO_FRETE_FAIXA_KM FK ON FK.ID_PRECO_FRETE_DESTINO_FROTA = F.ID_PRECO_FRETE_DESTINO_FROTA"
        " WHERE I.ID_PRECO_FRETE_DESTINO = :d AND (I.ID_SETOR_ENTREGA = :s OR I.ID_SETOR_ENTREGA IS NULL)"
        " ORDER BY CASE WHEN I.ID_SETOR_ENTREGA IS NULL THEN 1 ELSE 0 END, I.ID_PRECO_FRETE_DESTINO_ITEM");
    st.BindAll({{"f", r.tipoFrota}, {"d", k.destino}, {"s", r.setor}});
    if (!st.Step())
      db::RaiseApplicationError(20004, "A tabela de frete da transportadora não possui preço para o setor de entrega "
                                       "do romaneio " + Txt(r.seq) + ".");
    tipo = Txt(st.Column(0));
    const double pesoMaximo = Num(st.Column(1)), inicial = Num(st.Column(2));
    if (tipo == "FB" && r.distancia > inicial) {
      bonus += Num(st.Column(3)) * (r.distancia - inicial);
      if (pesoMaximo > 0 && peso > pesoMaximo) bonus += Num(st.Column(4)) * (r.distancia - inicial);
    }
  }
  double base = 0;
  if (tipo == "F" || tipo == "V")
    base = r.taxa;
  else if (tipo == "P")
    base = r.taxa * peso;
  else if (tipo == "C")
    base = r.taxa * std::max(peso, r.capacidade);
  else if (tipo == "M")
    base = r.taxa * r.distancia;
  else if (tipo == "FB")
    base = r.taxa + bonus;
  else if (tipo == "K")
    db::RaiseApplicationError(20005, "Tabela de frete por \"Faixa Kg\": o frete do romaneio " + Txt(r.seq) +
                                         " é calculado no fechamento do frete de venda.");
  else
    db::RaiseApplicationError(20006, "Tipo de valor \"" + tipo + "\" da tabela de frete desconhecido.");
  double entrega = 0;
  if (r.pagarEntrega && static_cast<double>(pedidos.size()) > k.quantidadeEntrega)
    entrega = k.valorEntrega * (static_cast<double>(pedidos.size()) - k.quantidadeEntrega);
  const double total = Centavos(Centavos(base) + r.descarga + r.pedagio + r.seguro + r.adicional + entrega);
  Rateia(pedidos, total);
  GravaPedidos(c, pedidos, true);
  GravaRomaneio(c, r, total);
  return {};
}

}  // namespace

void RegisterPkgRomaneio() {
  db::RegisterRoutine("TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL", db::RoutineKind::Procedure, CalcularFreteManual);
  db::RegisterRoutine("TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO", db::RoutineKind::Procedure,
                      CalcularFreteAutomatico);
}

}  // namespace database::packages
