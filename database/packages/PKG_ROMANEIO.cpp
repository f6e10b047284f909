// TALVO_VEN.PKG_ROMANEIO: freight of a load list and its warehouse return file.
//
// calcular_frete_manual(romaneio): spreads the typed table rate (per kg) over
// the orders; calcular_frete_automatico(romaneio): prices the load list from
// the carrier's freight table and spreads it. Both refuse a load list whose
// freight is closed. valida_arquivo_remessa, importacao_remessa and
// desfazer_importacao_remessa check, import and undo the return file of the
// warehouse the load list shipped from. The rules are in
// database/packages/README.md.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// Null counts as zero, which lets the freight sums add optional amounts without testing each one.
// Where null and zero differ, the code tests IsNull before calling this.
double Num(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
std::string Txt(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Half away from zero, as Oracle's ROUND(x, 2) on a decimal.
double Centavos(double v) {
  // Trims the binary error before rounding. 1.005 * 100 is stored as 100.49999999999999, which
  // would round to 1.00; at 15 significant digits it becomes 100.5 and gives 1.01.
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
    "  LEFT JOIN TALVO_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM"
    " WHERE IP.SEQUENCIAL_PEDIDO = :p";

// One order during a freight calculation. `peso` is its gross weight, `despesa` its own extra
// cost, `rateia` whether it takes a share and `cobra` whether the share is charged to the client.
// `pagar` is the result and stays 0 for an order that takes no share.
struct Pedido {
  db::Value seq;
  double peso = 0, despesa = 0;
  bool rateia = true, cobra = false;
  double pagar = 0;
};

// The load list with what its vehicle and sector bring to the price. Null amounts are already 0
// here, so a missing vehicle means capacity 0 and a missing sector may mean distance 0.
struct Romaneio {
  db::Value seq;
  double empresa = 0, transportadora = 0, veiculo = 0, setor = 0, taxa = 0, capacidade = 0, distancia = 0;
  double descarga = 0, pedagio = 0, seguro = 0, adicional = 0;
  bool pagarEntrega = false, transbordo = false, fechado = false;
  int tipoFrota = 0;
};

Romaneio LeRomaneio(db::Connection& c, const db::Value& seq) {
  // The outer joins keep a load list without vehicle or sector. The distance is the routed one,
  // falling back to the sector's when it is null or 0: routed 0 and sector 120 give 120.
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
  // A null key matches no row and ends here too, with no number in the message.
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
  // Flags count as set only when they are exactly 1.
  r.pagarEntrega = Num(st.Column(11)) == 1;
  r.transbordo = Num(st.Column(12)) == 1;
  // Any closing date closes the freight, even one in the future.
  r.fechado = !st.Column(13).IsNull();
  r.tipoFrota = static_cast<int>(Num(st.Column(14)));
  return r;
}

// Orders in key order, without the cancelled ones; a null status counts as live. That order also
// decides which one takes the rounding in Rateia when weights tie.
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
    // The query's defaults matter: an order with no setting takes part in the apportionment but is
    // not charged to the client.
    p.rateia = Num(st.Column(1)) == 1;
    p.cobra = Num(st.Column(2)) == 1;
    p.despesa = Num(st.Column(3));
    out.push_back(p);
  }
  // Weights are read once the list is complete, one query per order. An item without gross weight,
  // with 100 to bill and packaging weights of 0.01 x 2, 0.02 and 0.01, weighs 100 + 100 * 0.05 =
  // 105. An order without items weighs 0.
  for (Pedido& p : out) p.peso = Num(c.QueryValue(kPesoBrutoPedido, {{"p", p.seq}}));
  return out;
}

// Spreads 'valor' over the apportioned orders with weight, by weight, to the
// cent; the heaviest takes the rounding so the shares add up to the whole.
void Rateia(std::vector<Pedido>& pedidos, double valor) {
  // Splitting 100.00 over three equal weights gives 33.33 each, 99.99 in total, and the missing
  // cent makes the first one 33.34. `maior` points into the vector, which must not grow while it
  // is in use.
  double peso = 0;
  Pedido* maior = nullptr;
  for (Pedido& p : pedidos)
    if (p.rateia && p.peso > 0) {
      peso += p.peso;
      // The strict comparison keeps the earliest of equally heavy orders, so repeating the
      // calculation puts the cent in the same place.
      if (!maior || p.peso > maior->peso) maior = &p;
    }
  // Without an apportioned order that has weight there is nothing to divide by, and the shares
  // stay 0.
  if (!maior) return;
  double soma = 0;
  for (Pedido& p : pedidos)
    if (p.rateia && p.peso > 0) {
      p.pagar = Centavos(valor * p.peso / peso);
      soma += p.pagar;
    }
  // The difference can be negative, when the shares were rounded up beyond the whole. The outer
  // rounding clears what the subtraction leaves in the last digits.
  maior->pagar = Centavos(maior->pagar + (Centavos(valor) - Centavos(soma)));
}

// With `cobraCliente` the freight charged to the client is rewritten as well: the share when the
// order charges it, otherwise 0, which replaces an earlier value. Without it that column is left
// alone, as the manual calculation needs.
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

// Stores the same rounded amount in both columns. The total comes from the caller and is not
// summed again from the orders.
void GravaRomaneio(db::Connection& c, const Romaneio& r, double total) {
  c.ExecuteWith(
      "UPDATE TALVO_VEN.ROMANEIO SET VALOR_FRETE = :v, TOTAL_FRETE_PAGAR = :v WHERE SEQUENCIAL_ROMANEIO = :r",
      {{"v", Centavos(total)}, {"r", r.seq}});
}

// Called right after the load list is read and before any write, so a closed freight stays as it
// was.
void RecusaFechado(const Romaneio& r) {
  if (r.fechado)
    db::RaiseApplicationError(20002, "O frete do romaneio " + Txt(r.seq) +
                                         " está fechado e não pode ser recalculado.");
}

db::Value CalcularFreteManual(db::Connection& c, std::vector<db::Value>& a) {
  const Romaneio r = LeRomaneio(c, a.empty() ? db::Value() : a[0]);
  RecusaFechado(r);
  std::vector<Pedido> pedidos = LePedidos(c, r.seq);
  // Only apportioned orders weigh in here. At a rate of 0.20, 8000 kg on a truck with capacity
  // 10000 cost 0.20 * 10000 = 2000.00, while 12000 kg cost 2400.00. With no rate or no weight the
  // base is 0.
  double peso = 0;
  for (const Pedido& p : pedidos)
    if (p.rateia) peso += p.peso;
  // The truck is paid by its capacity unless the load is heavier.
  const double base = r.taxa > 0 && peso > 0 ? Centavos(r.taxa * std::max(peso, r.capacidade)) : 0.0;
  Rateia(pedidos, base);
  double total = 0;
  // The order's own extra cost is added after the split, so it stays with that order, even one
  // outside the apportionment. A base of 2000.00 and one extra cost of 50.00 make 2050.00. The
  // load list's unloading, toll and insurance do not enter this total.
  for (Pedido& p : pedidos) {
    p.pagar = Centavos(p.pagar + p.despesa);
    total += p.pagar;
  }
  // The freight charged to the client is left untouched by the manual calculation.
  GravaPedidos(c, pedidos, false);
  GravaRomaneio(c, r, total);
  return {};
}

// The carrier's calculation for the load list's company ("" when none).
struct Calculo {
  // A null `id` means that no calculation was found; the other fields are then only defaults.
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
  // A transshipment load uses the carrier's transshipment calculation instead of the regular one.
  // If the carrier has several rows for the company, the lowest key is used.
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
  // This is the weight of the orders on the list, including those left out of the apportionment;
  // the manual calculation leaves them out.
  double peso = 0;
  for (const Pedido& p : pedidos) peso += p.peso;

  // The table's item for the sector (an item without sector serves every sector).
  std::string tipo = "V";
  double bonus = 0;
  // Calculation type 1 does not consult the destination table. The value type then stays "V" and
  // the typed rate is the price.
  if (k.tipoCalculo != 1) {
    // An item for the load list's own sector sorts before a general one, and only the first row is
    // read. The fleet and distance joins are outer, so a table without them still gives its value
    // type, with limits and bonuses read as 0.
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
    // The bonus pays only the kilometres beyond the start of the range. With start 100, distance
    // 150 and 2.00 per km it is 100.00; above the maximum weight, a further 0.50 per km adds
    // 25.00. A maximum of 0 means no weight limit.
    if (tipo == "FB" && r.distancia > inicial) {
      bonus += Num(st.Column(3)) * (r.distancia - inicial);
      if (pesoMaximo > 0 && peso > pesoMaximo) bonus += Num(st.Column(4)) * (r.distancia - inicial);
    }
  }
  double base = 0;
  // The value type says what the rate multiplies. With rate 0.30, 8000 kg, capacity 10000 and 150
  // km, "P" gives 2400, "C" gives 3000 and "M" gives 45. "FB" adds the bonus to the rate as a
  // fixed price. "K" and unknown types raise an error before anything is written.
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
  // Orders beyond the number included in the price are paid one by one: 12 orders with 10 included
  // at 15.00 each add 30.00. The count is of orders, not of distinct clients.
  double entrega = 0;
  if (r.pagarEntrega && static_cast<double>(pedidos.size()) > k.quantidadeEntrega)
    entrega = k.valorEntrega * (static_cast<double>(pedidos.size()) - k.quantidadeEntrega);
  // The extra costs are part of the amount that is spread, so each order carries its portion of
  // them. The orders' own `despesa` is not used in this calculation.
  const double total = Centavos(Centavos(base) + r.descarga + r.pedagio + r.seguro + r.adicional + entrega);
  Rateia(pedidos, total);
  GravaPedidos(c, pedidos, true);
  // Stores the calculated total rather than the sum of the shares, so it is recorded even when no
  // order could take one.
  GravaRomaneio(c, r, total);
  return {};
}

// --- the warehouse's return file ---------------------------------------------------------------

void Divergencia(db::Connection& c, const db::Value& romaneio, const char* tipo, const std::string& texto) {
  // Records a finding instead of raising an error, so one pass can report several. The text is cut
  // at 400 bytes before it is stored.
  c.ExecuteWith(
      "INSERT INTO TALVO_VEN.ROMANEIO_DIVERGENCIA (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO)"
      " VALUES (TALVO_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :r, :t, :d)",
      {{"r", romaneio}, {"t", std::string(tipo)}, {"d", texto.substr(0, 400)}});
}

// Formats whole numbers for the messages, taking a double where the values have already passed
// through Num.
std::string Inteiro(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// Three decimals with a comma, as weights are written in Portuguese: 1234.5 becomes "1234,500".
// There is no thousands separator.
std::string Quilos(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  for (char& ch : s)
    if (ch == '.') ch = ',';
  return s;
}

// A product of the file: its code loses its leading zeros, as the screen passes it.
const char* const kProdutoPorCodigo =
    "SELECT SEQUENCIAL_PRODUTO, CODIGO_MATERIAL FROM TALVO_VEN.PRODUTO"
    " WHERE NVL(LTRIM(TRIM(CODIGO_PRODUTO), '0'), '0') = NVL(LTRIM(TRIM(:p), '0'), '0')";

// valida_arquivo_remessa: one line of the file (p_valida_totais 0), or the
// totals of one product and order (1), with the whole file when
// p_valida_total_geral is 1. What it finds becomes divergence rows: type "O"
// blocks the import, "A" only warns.
db::Value ValidaArquivoRemessa(db::Connection& c, std::vector<db::Value>& a) {
  // Guarantees that the fixed positions read below exist; arguments not passed become null. A line
  // uses 1 to 7: order, line length, product, quantity, weight, barcode and line number. The
  // totals use 1, 3, 8, 9 and 11, and positions 12 and 13 choose the mode.
  a.resize(14);
  const db::Value romaneio = a[0];
  if (romaneio.IsNull()) db::RaiseApplicationError(20010, "Romaneio não informado.");
  const double linha = Num(a[7]);
  const bool totais = Num(a[12]) == 1;
  const std::string produto = Txt(a[3]);

  // Layout line length and the return note of the load list.
  auto st = c.Prepare(
      "SELECT R.SEQUENCIAL_NOTA_ENTRADA,"
      "       (SELECT SUM(LC.TAMANHO) FROM TALVO_VEN.LAYOUT_IMP_REGISTRO LR"
      "          JOIN TALVO_VEN.LAYOUT_IMP_CAMPO LC ON LC.ID_LAYOUT_IMP_REGISTRO = LR.ID_LAYOUT_IMP_REGISTRO"
      "         WHERE LR.ID_LAYOUT_IMP = AE.ID_LAYOUT_INTEGRACAO_RET_FAT)"
      "  FROM TALVO_VEN.ROMANEIO R"
      "  LEFT JOIN TALVO_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO"
      " WHERE R.SEQUENCIAL_ROMANEIO = :r");
  st.Bind("r", romaneio);
  if (!st.Step()) db::RaiseApplicationError(20001, "Romaneio " + Txt(romaneio) + " não encontrado.");
  // Null when the load list has no return note, which turns off the comparisons with the note
  // further down.
  const db::Value nota = st.Column(0);
  // Becomes 0 when the warehouse has no layout, and then no line is too short.
  const double tamanhoLinha = Num(st.Column(1));

  // The checks of a line do not stop at the first finding, so one line can leave several rows.
  if (!totais) {
    // The first line starts a new validation of the load list.
    if (linha <= 1) c.ExecuteWith("DELETE FROM TALVO_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :r",
                                  {{"r", romaneio}});
    const std::string onde = "Linha " + Inteiro(linha) + ": ";
    // Only a shorter line is an error; extra characters at the end are accepted.
    if (Num(a[2]) < tamanhoLinha)
      Divergencia(c, romaneio, "O",
                  onde + "a linha tem " + Inteiro(Num(a[2])) + " caracteres e o layout do armazém pede " +
                      Inteiro(tamanhoLinha) + ".");
    const db::Value pedido = a[1];
    // The order must be on this load list and not cancelled. The answer is kept because the
    // product check below makes sense only for such an order; otherwise one wrong order number
    // would give two findings.
    const bool pedidoDoRomaneio =
        !pedido.IsNull() &&
        c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_ROMANEIO = :r"
                     "   AND NVL(SITUACAO, 'A') <> 'C'",
                     {{"p", pedido}, {"r", romaneio}})
                .AsInteger() > 0;
    if (!pedidoDoRomaneio)
      Divergencia(c, romaneio, "O",
                  onde + "o pedido " + (pedido.IsNull() ? std::string("(vazio)") : Inteiro(Num(pedido))) +
                      " não pertence ao romaneio " + Txt(romaneio) + ".");
    // Matches codes without regard to leading zeros or outer blanks, so "000123" finds "123". A
    // code made only of zeros is reduced to "0", not to nothing.
    auto pr = c.Prepare(kProdutoPorCodigo);
    pr.Bind("p", db::Value(produto));
    if (produto.empty() || !pr.Step()) {
      Divergencia(c, romaneio, "O", onde + "o produto " + produto + " não está cadastrado.");
    } else if (pedidoDoRomaneio &&
               c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"
                            "   AND SEQUENCIAL_PRODUTO = :s AND NVL(CANCELADO, 0) = 0",
                            {{"p", pedido}, {"s", pr.Column(0)}})
                       .AsInteger() == 0) {
      Divergencia(c, romaneio, "O",
                  onde + "o produto " + produto + " não é item do pedido " + Inteiro(Num(pedido)) + ".");
    }
    // A missing quantity reads as 0 and is invalid, whereas a missing weight is accepted and only
    // a weight of 0 or less is reported.
    if (Num(a[4]) <= 0) Divergencia(c, romaneio, "O", onde + "quantidade inválida.");
    if (!a[5].IsNull() && Num(a[5]) <= 0) Divergencia(c, romaneio, "O", onde + "peso inválido.");
    const std::string barras = Txt(a[6]);
    // Outer blanks go, so a field filled with spaces counts as no barcode and the comparisons
    // below see the bare code.
    const std::string barrasLimpo = [&] {
      std::string t = barras;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      while (!t.empty() && t.front() == ' ') t.erase(t.begin());
      return t;
    }();
    if (barrasLimpo.empty()) {
      Divergencia(c, romaneio, "A", onde + "código de barras não informado.");
    } else {
      // Looks for the barcode among the stored lines of the file. The line being checked must not
      // be stored yet, or it would be reported as a repeat of itself.
      if (c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.TEMP_REMESSA_ARMAZENAGEM WHERE CODIGO_BARRAS = :b",
                       {{"b", barrasLimpo}})
              .AsInteger() > 0)
        Divergencia(c, romaneio, "O", onde + "código de barras " + barrasLimpo + " repetido no arquivo.");
      // The import stores the barcode as the lot's ID_LOTE, so a lot with this code on an order
      // that is not cancelled means the box has already shipped. MIN picks one order for the
      // message.
      const db::Value outro = c.QueryValue(
          "SELECT MIN(L.SEQUENCIAL_PEDIDO) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L"
          "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO"
          " WHERE L.ID_LOTE = :b AND NVL(P.SITUACAO, 'A') <> 'C'",
          {{"b", barrasLimpo}});
      if (!outro.IsNull())
        Divergencia(c, romaneio, "O",
                    onde + "código de barras " + barrasLimpo + " já expedido no pedido " + Inteiro(Num(outro)) + ".");
    }
    return {};
  }

  // Totals of one product and order against the order item and the return note.
  auto pr = c.Prepare(kProdutoPorCodigo);
  pr.Bind("p", db::Value(produto));
  // An unknown product is passed over here, since the check of its line has already reported it.
  if (pr.Step()) {
    const db::Value material = pr.Column(1);
    // Several live items of the same product are added together, because the totals of the file
    // are per product and order.
    auto it = c.Prepare(
        "SELECT NVL(SUM(QUANTIDADE), 0), MAX(TIPO_UNIDADE_MEDIDA) FROM TALVO_VEN.ITEM_PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_PRODUTO = :s AND NVL(CANCELADO, 0) = 0");
    it.BindAll({{"p", a[1]}, {"s", pr.Column(0)}});
    if (it.Step()) {
      const double pedido = Num(it.Column(0));
      // Products ordered by unit are compared by count and the others by weight; the message is
      // formatted to match.
      const bool unidade = Txt(it.Column(1)) == "U";
      const double expedido = unidade ? Num(a[8]) : Num(a[9]);
      // The margin of 0.0005 absorbs noise below the third decimal: against 100.000 ordered,
      // 100.0004 passes and 100.001 is reported. Shipping more than ordered only warns, and
      // shipping less is not reported.
      if (pedido > 0 && expedido > pedido + 0.0005)
        Divergencia(c, romaneio, "A",
                    "Pedido " + Inteiro(Num(a[1])) + ", produto " + produto + ": expedido " +
                        (unidade ? Inteiro(expedido) : Quilos(expedido)) + " acima do pedido " +
                        (unidade ? Inteiro(pedido) : Quilos(pedido)) + ".");
    }
    if (!nota.IsNull()) {
      // The sum is null when the note has no row for the material, which is a different finding
      // from a different weight. Here a deviation in either direction blocks the import.
      const db::Value naNota = c.QueryValue(
          "SELECT SUM(QUANTIDADE) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_MATERIAL = :m",
          {{"n", nota}, {"m", material}});
      if (naNota.IsNull())
        Divergencia(c, romaneio, "O", "Produto " + produto + " não consta da nota de retorno.");
      else if (std::fabs(naNota.AsFloat() - Num(a[11])) > 0.0005)
        Divergencia(c, romaneio, "O",
                    "Produto " + produto + ": peso do arquivo " + Quilos(Num(a[11])) +
                        " difere do peso da nota de retorno " + Quilos(naNota.AsFloat()) + ".");
    }
  }
  // The reverse check, from the note to the file. It reads the stored lines, so it is meaningful
  // only after the whole file is stored, with the last call. It stands outside the product test
  // and runs even when this call's product is unknown.
  if (Num(a[13]) == 1 && !nota.IsNull()) {
    // Every material of the return note must come in the file.
    auto falta = c.Prepare(
        "SELECT DISTINCT IE.CODIGO_MATERIAL FROM TALVO_MAT.ITEM_ENTRADA IE"
        " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :n"
        "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.TEMP_REMESSA_ARMAZENAGEM T"
        "                     JOIN TALVO_VEN.PRODUTO PR"
        "                       ON NVL(LTRIM(TRIM(PR.CODIGO_PRODUTO), '0'), '0') = NVL(LTRIM(TRIM(T.CODIGO_PRODUTO), '0'), '0')"
        "                    WHERE PR.CODIGO_MATERIAL = IE.CODIGO_MATERIAL)"
        " ORDER BY 1");
    falta.Bind("n", nota);
    while (falta.Step())
      Divergencia(c, romaneio, "O",
                  "Material " + Inteiro(Num(falta.Column(0))) + " da nota de retorno não consta do arquivo.");
  }
  return {};
}

// importacao_remessa: every line of the file becomes a lot of its order's
// item of that product, marked with the load list so the undo finds it; the
// items then take their quantities from their lots and are expedited.
db::Value ImportacaoRemessa(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value romaneio = a.empty() ? db::Value() : a[0];
  // Warnings of type "A" do not stop the import.
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :r AND TIPO = 'O'",
                   {{"r", romaneio}})
          .AsInteger() > 0)
    db::RaiseApplicationError(20011, "O arquivo de retorno do romaneio " + Txt(romaneio) +
                                         " possui inconsistências obrigatórias e não pode ser importado.");
  auto linhas = c.Prepare(
      "SELECT T.SEQUENCIAL_PEDIDO, T.CODIGO_PRODUTO, T.QUANTIDADE, T.PESO, T.CODIGO_BARRAS"
      "  FROM TALVO_VEN.TEMP_REMESSA_ARMAZENAGEM T");
  // Items that received a lot, each once, for the update after the loop.
  std::vector<db::Value> itens;
  while (linhas.Step()) {
    const db::Value pedido = linhas.Column(0);
    const std::string produto = Txt(linhas.Column(1));
    // The order number is converted from the text of the file. The join to the load list means
    // that a line for an order elsewhere finds no item. When the product is on several live items
    // of the order, the lowest item key receives the lot.
    auto item = c.Prepare(
        "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO FROM TALVO_VEN.ITEM_PEDIDO IP"
        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
        "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
        " WHERE P.SEQUENCIAL_PEDIDO = TO_NUMBER(:p) AND P.SEQUENCIAL_ROMANEIO = :r AND NVL(IP.CANCELADO, 0) = 0"
        "   AND NVL(LTRIM(TRIM(PR.CODIGO_PRODUTO), '0'), '0') = NVL(LTRIM(TRIM(:c), '0'), '0')"
        " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
    item.BindAll({{"p", pedido}, {"r", romaneio}, {"c", db::Value(produto)}});
    // Lots of earlier lines may already be inserted at this point; nothing here removes them or
    // commits.
    if (!item.Step())
      db::RaiseApplicationError(20012, "O produto " + produto + " não é item do pedido " + Txt(pedido) +
                                           " do romaneio " + Txt(romaneio) + ".");
    const db::Value seqItem = item.Column(0);
    const std::string barras = Txt(linhas.Column(4));
    // A line without barcode still makes a lot, with lot and box number null. The box number takes
    // only the first 30 characters of the code. SEQUENCIAL_ROMANEIO_REMESSA is what ties the lot
    // to this import.
    c.ExecuteWith(
        "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, ID_LOTE, NUMERO_CAIXA, QUANTIDADE, PESO, DATA_MOVIMENTACAO, SEQUENCIAL_ROMANEIO_REMESSA)"
        " VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :i, TO_NUMBER(:p), :s, :b, :cx, :q, :peso, SYSDATE, :r)",
        {{"i", seqItem},
         {"p", pedido},
         {"s", item.Column(1)},
         {"b", barras.empty() ? db::Value() : db::Value(barras)},
         {"cx", barras.empty() ? db::Value() : db::Value(barras.substr(0, 30))},
         {"q", linhas.Column(2)},
         {"peso", linhas.Column(3)},
         {"r", romaneio}});
    // Ten boxes of one item make ten lots but only one entry here, so the item is recalculated
    // once. Keys are compared as numbers.
    if (std::find_if(itens.begin(), itens.end(), [&](const db::Value& v) { return Num(v) == Num(seqItem); }) ==
        itens.end())
      itens.push_back(seqItem);
  }
  // Runs after the last lot is inserted, so each item is recalculated from its complete set of
  // lots.
  for (const db::Value& i : itens) {
    c.ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :i", {{"i", i}});
    c.ExecuteWith("BEGIN TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:i); END;", {{"i", i}});
  }
  return {};
}

// desfazer_importacao_remessa: removes the lots the file brought, gives their
// items back their quantities (from the lots left, else as ordered and not
// expedited), forgets the findings and the stored file.
db::Value DesfazerImportacaoRemessa(db::Connection& c, std::vector<db::Value>& a) {
  const db::Value romaneio = a.empty() ? db::Value() : a[0];
  std::vector<db::Value> itens;
  {
    // The items must be listed before the lots are deleted, because those lots are the only record
    // of which items the import touched.
    auto st = c.Prepare(
        "SELECT DISTINCT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_REMESSA = :r");
    st.Bind("r", romaneio);
    while (st.Step()) itens.push_back(st.Column(0));
  }
  c.ExecuteWith("DELETE FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_REMESSA = :r", {{"r", romaneio}});
  // An item may also have lots from another source, and then it is recalculated from those. With
  // none left, an item ordered at 50 goes back to 50 to bill, with weights and shipped quantity 0
  // and not expedited. A second undo finds no lots and changes no item.
  for (const db::Value& i : itens) {
    if (c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :i", {{"i", i}})
            .AsInteger() > 0)
      c.ExecuteWith("BEGIN TALVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:i); END;", {{"i", i}});
    else
      c.ExecuteWith(
          "UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_PESO_BRUTO = 0,"
          " QUANTIDADE_FATURAR = QUANTIDADE, EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = :i",
          {{"i", i}});
  }
  // Clears the warnings as well as the blocking findings, so the next file starts from an empty
  // list.
  c.ExecuteWith("DELETE FROM TALVO_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :r", {{"r", romaneio}});
  c.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL WHERE SEQUENCIAL_ROMANEIO = :r",
                {{"r", romaneio}});
  return {};
}

}  // namespace

// Binds the SQL names of the package to the functions above. They already have the routine
// signature and return an empty value, so they are registered directly.
void RegisterPkgRomaneio() {
  db::RegisterRoutine("TALVO_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA", db::RoutineKind::Procedure,
                      ValidaArquivoRemessa);
  db::RegisterRoutine("TALVO_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA", db::RoutineKind::Procedure, ImportacaoRemessa);
  db::RegisterRoutine("TALVO_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA", db::RoutineKind::Procedure,
                      DesfazerImportacaoRemessa);
  db::RegisterRoutine("TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL", db::RoutineKind::Procedure, CalcularFreteManual);
  db::RegisterRoutine("TALVO_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO", db::RoutineKind::Procedure,
                      CalcularFreteAutomatico);
}

}  // namespace database::packages
