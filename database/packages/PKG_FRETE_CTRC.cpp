// TALVO_PEC.PKG_FRETE_CTRC: the road freight bills (CTRC) of billed invoices and the
// freight invoice with its titles; TALVO_MAT.GERAR_NUMERO_CTE, the next CT-e number.
//
// GERAR_FRETE(sequencial_romaneio, id_entidade_remetente, id_preco_frete,
// id_natureza_carga, quem_paga, observacao, sequencial_transportadora, considerar_peso,
// valor_frete, peso_nota, tipo_frete): one pending bill per invoice of the load list listed
// under key 1 of TALVO.CLAUSULA_IN, with its carried invoice in FRETE_CTRC_NOTA.
// GERA_NOTA(id_frete_ctrc, objeto_custo_pagar, observacao, vencimento_pagar,
// objeto_custo_receber, especie_cobranca_receber, vencimento_receber, observacao_receber,
// empenho_receber, empenho_pagar): the freight invoice and, by the values given, its title
// to pay and its title to receive. DESFAZER_NOTA(id_frete_ctrc): its exact inverse.
// CANCELA_FRETE(id_frete_ctrc): undoes the invoice and marks the bill cancelled.
// SORTEIA_NUMERO(codigo_empresa): the number a new bill is stored under (the rule of GERAR_FRETE),
// drawn with the bills' table locked to the end of the caller's transaction.
// Every routine writes in the caller's transaction (the screens' blocks commit).
#include <cmath>
#include <string>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OracleFunctions.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

// A trailing argument the caller left out reads as Null, so the routines below need no size check.
db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }
// Null and 0 both mean "not given" for keys and choices.
bool Zero(const db::Value& v) { return v.IsNull() || v.AsFloat() == 0; }
// Keeps a 0 sent for an absent key out of the tables: the column gets Null instead.
db::Value NuloSeZero(const db::Value& v) { return Zero(v) ? db::Value() : v; }

// Whole-number text for messages, title numbers and the document key of the title to pay; a Null
// shows as "?". GeraNota and DesfazerNota both build that key with it, so its format must stay the
// same for titles already stored.
std::string Inteiro(const db::Value& v) {
  return v.IsNull() ? std::string("?") : std::to_string(static_cast<long long>(std::llround(v.AsFloat())));
}

// The company's next bill number: per company when it controls its own numbering, else
// over every company that does not; a CT-e company in production asks GERAR_NUMERO_CTE.
int64_t ProximoNumeroCTRC(db::Connection& c, const db::Value& empresa) {
  // Null when the company has no PARAMETROS row. It then shares the common numbering, which agrees
  // with the NOT EXISTS below, where bills of such companies are counted too.
  const db::Value controla = c.QueryValue(
      "SELECT NVL(CONTROLA_CTRC_EMPRESA, 0) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e", {{"e", empresa}});
  // Highest plus one, so gaps are not filled: bills 10 and 12 give 13, and a company without bills
  // starts at 1. Cancelled bills keep their row and still count.
  if (!controla.IsNull() && controla.AsInteger() == 1)
    return c.QueryValue("SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM TALVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :e",
                        {{"e", empresa}})
        .AsInteger();
  // If company 1 controls its own numbering and stands at 500, while companies 2 and 3 do not and
  // stand at 80 and 95, the next bill of company 2 is 96.
  return c.QueryValue(
             "SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM TALVO_PEC.FRETE_CTRC F"
             " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS P"
             "                    WHERE P.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 1)")
      .AsInteger();
}

// The CT-e number: one more than the company's highest bill number.
int64_t ProximoNumeroCTe(db::Connection& c, const db::Value& empresa) {
  // A Null company would match no row in the query below and give number 1, so it is refused
  // first.
  if (empresa.IsNull()) db::RaiseApplicationError(20001, "Empresa não informada para a numeração do CTe.");
  // Counts the company's own bills whatever CONTROLA_CTRC_EMPRESA says. It takes no lock and
  // reserves nothing; SorteiaNumero locks the table before it asks.
  return c.QueryValue("SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM TALVO_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = :e",
                      {{"e", empresa}})
      .AsInteger();
}

// A CT-e company in production numbers its bills by GERAR_NUMERO_CTE and takes its CT-e series.
bool CteProducao(db::Connection& c, const db::Value& empresa) {
  // Two settings are read as one number: UTILIZA_CTE 1 with IDENTIFICACAO_AMBIENTE_CTE 1 gives 11,
  // the only value accepted; 1 with 2 gives 12 and 0 with 1 gives 1. A company without a row
  // counts as not in production.
  const db::Value utilizaCte = c.QueryValue(
      "SELECT NVL(UTILIZA_CTE, 0) * 10 + NVL(IDENTIFICACAO_AMBIENTE_CTE, 0) FROM TALVO_VEN.PARAMETROS"
      " WHERE CODIGO_EMPRESA = :e",
      {{"e", empresa}});
  return !utilizaCte.IsNull() && utilizaCte.AsInteger() == 11;
}

// The number a new bill of the company is stored under. The bills' table is locked first, up to
// the end of the caller's transaction: two desks drawing at once wait for each other instead of
// drawing one highest number twice.
int64_t SorteiaNumero(db::Connection& c, const db::Value& empresa) {
  // The lock must come before the highest number is read, and the caller must store the bill in
  // the same transaction: a commit in between releases the table and lets another session draw the
  // same number.
  c.Execute("LOCK TABLE TALVO_PEC.FRETE_CTRC IN EXCLUSIVE MODE");
  return CteProducao(c, empresa) ? ProximoNumeroCTe(c, empresa) : ProximoNumeroCTRC(c, empresa);
}

// The town of TALVO_FIN.CIDADE of a name and state, compared in capitals.
db::Value Cidade(db::Connection& c, const db::Value& nome, const db::Value& uf) {
  // MIN brings back one row in every case: the lowest key when several towns share the name, Null
  // when none does. Two empty states match each other, because both sides turn Null into a blank.
  return c.QueryValue(
      "SELECT MIN(ID_CIDADE) FROM TALVO_FIN.CIDADE WHERE UPPER(TRIM(DESCRICAO)) = UPPER(TRIM(:n))"
      "   AND NVL(UF, ' ') = NVL(:u, ' ')",
      {{"n", nome}, {"u", uf}});
}

// One invoice as GerarFrete reads it. The fields are filled by position, so their order must
// follow the column list of that query. pesoItens is the sum of the item weights or, when the
// items give none, the gross weight; it is not Null.
struct NotaFrete {
  db::Value seq, empresa, numero, serie, emissao, cliente, total, pesoBruto, volumes, especie, situacao, pesoItens;
};

// Works in two passes over the same invoices: the first refuses what cannot be billed and adds up
// the weights, the second shares weight and value and writes the bills. The second needs the
// finished total of the first, so the two loops cannot be merged.
void GerarFrete(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value romaneio = Arg(a, 0), remetente = Arg(a, 1), preco = Arg(a, 2), natureza = Arg(a, 3),
                  quemPaga = Arg(a, 4), observacao = Arg(a, 5), transportadora = Arg(a, 6),
                  considerarPeso = Arg(a, 7), valorFrete = Arg(a, 8), tipoFrete = Arg(a, 10);
  // These two are checked before the table is locked, so a call lacking them makes nobody wait.
  if (Zero(remetente)) db::RaiseApplicationError(20001, "O remetente do frete não foi informado!");
  if (Zero(natureza)) db::RaiseApplicationError(20001, "A natureza da carga não foi informada!");
  // Locked before the checks: another desk generating for the same invoices waits, then finds their bills.
  c.Execute("LOCK TABLE TALVO_PEC.FRETE_CTRC IN EXCLUSIVE MODE");

  std::vector<NotaFrete> notas;
  {
    // The block closes the statement before the other queries and the writes use the connection.
    // The order matters as well: bills are numbered in the order of the invoice numbers, and the
    // last invoice read takes the rounding remainder.
    db::Statement s = c.Prepare(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.CODIGO_CLIENTE,"
        "       N.VALOR_TOTAL, NVL(N.PESO_BRUTO, 0), N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.SITUACAO,"
        "       NVL((SELECT SUM(I.PESO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
        "             WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), NVL(N.PESO_BRUTO, 0))"
        "  FROM TALVO_MAT.NOTA_SAIDA N"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1)"
        " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
    while (s.Step()) {
      // Column 0 goes to seq and column 11 to pesoItens; a column added to the query needs its
      // field at the same place.
      NotaFrete n{s.Column(0), s.Column(1), s.Column(2), s.Column(3), s.Column(4), s.Column(5),
                  s.Column(6), s.Column(7), s.Column(8), s.Column(9), s.Column(10), s.Column(11)};
      notas.push_back(n);
    }
  }
  // The code below relies on at least one invoice: it reads notas.front() and divides by the
  // number of invoices.
  if (notas.empty()) db::RaiseApplicationError(20001, "Nenhuma nota fiscal informada para gerar o frete!");
  // Every check first: nothing is written for a list with one invoice that cannot have a bill.
  double pesoTotal = 0;
  for (const NotaFrete& n : notas) {
    // An invoice without a situation is accepted; only "C" and "R" are refused.
    const std::string sit = n.situacao.IsNull() ? std::string() : n.situacao.AsString();
    if (sit == "C" || sit == "R")
      db::RaiseApplicationError(20001, "A nota fiscal " + Inteiro(n.numero) + " está cancelada ou recusada!");
    // The load list is optional. When one is given, each invoice must belong to it, since the bill
    // takes vehicle, plate and driver from that list.
    if (!romaneio.IsNull() &&
        c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :s"
                     "   AND SEQUENCIAL_ROMANEIO = :r",
                     {{"s", n.seq}, {"r", romaneio}})
                .AsInteger() == 0)
      db::RaiseApplicationError(20001, "A nota fiscal " + Inteiro(n.numero) + " não pertence ao romaneio " +
                                           Inteiro(romaneio) + "!");
    // A cancelled bill does not count, so after CancelaFrete the invoice can be billed again.
    // Bills stored by a desk that held the lock before are already visible here.
    if (c.QueryValue("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = :s AND SITUACAO <> 'C'",
                     {{"s", n.seq}})
            .AsInteger() > 0)
      db::RaiseApplicationError(20001, "A nota fiscal " + Inteiro(n.numero) + " já possui CTRC!");
    // The invoice names a customer, but the bill needs an entity. The customer code leads to it,
    // and the lowest entity is taken if there are several.
    const db::Value destinatario = c.QueryValue(
        "SELECT MIN(ID_ENTIDADE) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", n.cliente}});
    if (destinatario.IsNull())
      db::RaiseApplicationError(20001, "O cliente da nota fiscal " + Inteiro(n.numero) +
                                           " não possui cadastro de entidade!");
    pesoTotal += n.pesoItens.AsFloat();
  }
  // A price is optional, and 0 means none. When given, it must belong to the company of the first
  // invoice.
  if (!Zero(preco) &&
      c.QueryValue("SELECT COUNT(*) FROM TALVO_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :p AND CODIGO_EMPRESA = :e",
                   {{"p", preco}, {"e", notas.front().empresa}})
              .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Código preço frete inválido!");

  // State and town of the sender are the same for every bill of the call, so they are read once,
  // and a missing collection town is refused before the first bill is written.
  const db::Value ufRemetente =
      c.QueryValue("SELECT UF FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :e", {{"e", remetente}});
  const db::Value cidadeRemetente =
      c.QueryValue("SELECT CIDADE FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :e", {{"e", remetente}});
  const db::Value coleta = Cidade(c, cidadeRemetente, ufRemetente);
  if (coleta.IsNull())
    db::RaiseApplicationError(20001, "A cidade do remetente não está cadastrada: informe o local de coleta!");

  // The weight considered and, without a price, the freight value are shared by the
  // invoices' item weights (equally when none has a weight); a price gives a value per tonne.
  const double peso = considerarPeso.IsNull() ? 0 : considerarPeso.AsFloat();
  // Its meaning depends on the price: with one it is the value per tonne, without one it is the
  // whole freight to be shared among the bills.
  const double valor = valorFrete.IsNull() ? 0 : valorFrete.AsFloat();
  // What the bills so far have received; the last one is given the rest, so the rounded parts add
  // up exactly.
  double pesoDado = 0, valorDado = 0;
  for (size_t i = 0; i < notas.size(); ++i) {
    const NotaFrete& n = notas[i];
    const bool ultima = i + 1 == notas.size();
    // With item weights 1 and 3 the parts are 0.25 and 0.75. When the total is 0 each of four
    // invoices gets 0.25, which also avoids a division by zero.
    const double parte = pesoTotal > 0 ? n.pesoItens.AsFloat() / pesoTotal : 1.0 / static_cast<double>(notas.size());
    // 1000 kg over item weights 1 and 2 gives 333.333 to the first, and 1000 - 333.333 = 666.667
    // to the last.
    const double pesoFrete = db::DecimalRound(ultima ? peso - pesoDado : peso * parte, 3);
    pesoDado += pesoFrete;
    double subtotal;
    if (!Zero(preco)) {
      // Kilos become tonnes and the product is rounded twice, to three decimals and then to cents:
      // 1234 kg at 80.55 is 99.3987, then 99.399, then 99.40. Each bill is priced by its own
      // weight, so no remainder is carried.
      subtotal = db::DecimalRound(db::DecimalRound(pesoFrete / 1000 * valor, 3), 2);
    } else {
      // 100.00 over three equal weights gives 33.33, 33.33 and, as the rest, 33.34. Rounding every
      // part alone would lose a cent.
      subtotal = db::DecimalRound(ultima ? valor - valorDado : valor * parte, 2);
      valorDado += subtotal;
    }
    // The same lookup as in the checking pass, which has already refused an invoice whose customer
    // has no entity.
    const db::Value destinatario = c.QueryValue(
        "SELECT MIN(ID_ENTIDADE) FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", {{"c", n.cliente}});
    const db::Value ufDestino =
        c.QueryValue("SELECT UF FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :e", {{"e", destinatario}});
    const db::Value entrega = Cidade(
        c, c.QueryValue("SELECT CIDADE FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :e", {{"e", destinatario}}),
        ufDestino);
    if (entrega.IsNull())
      db::RaiseApplicationError(20001, "A cidade do destinatário da nota fiscal " + Inteiro(n.numero) +
                                           " não está cadastrada: informe o local de entrega!");
    // The operation code follows the pair of states, sender and recipient. A pair without a rule
    // gives Null, and the bill is written with an empty code rather than refused.
    const db::Value cfop = c.QueryValue(
        "SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM TALVO_VEN.NATUREZA_OPERACAO_FRETE"
        " WHERE UF_REMETENTE = :r AND UF_DESTINATARIO = :d",
        {{"r", ufRemetente}, {"d", ufDestino}});
    const bool cteProducao = CteProducao(c, n.empresa);
    // Drawn inside the loop, after the previous bill was inserted: the query sees this
    // transaction's own rows, so three invoices get 101, 102 and 103. Drawn once before the loop,
    // the number would repeat. Locking again does no harm, as the session already holds the table.
    const int64_t numero = SorteiaNumero(c, n.empresa);
    // Number and series follow the same test, so a bill numbered by the CT-e rule also carries the
    // CT-e series. Otherwise the series comes from the company's freight order category.
    db::Value serie = cteProducao ? c.QueryValue("SELECT SERIE_CTE FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e",
                                                 {{"e", n.empresa}})
                                  : c.QueryValue(
                                        "SELECT C.SERIE FROM TALVO_VEN.PARAMETROS P, TALVO_VEN.CATEGORIA_PEDIDO C"
                                        " WHERE P.CODIGO_EMPRESA = :e"
                                        "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA",
                                        {{"e", n.empresa}});
    // A company with no series configured, or an empty one, uses "U".
    if (serie.IsNull() || serie.AsString().empty()) serie = db::Value("U");
    // Drawn before the insert because the carried invoice row below needs the same key.
    const db::Value id = c.QueryValue("SELECT TALVO_PEC.SQ_FRETE_CTRC.NEXTVAL FROM DUAL");
    // The row is selected from the recipient's entity, which supplies address, town and state. The
    // load list is an outer join: without one the bill is still written, with vehicle, plate and
    // driver empty. The subtotal is also stored as total and tax base, while the extra charges,
    // the rate and the ICMS start at 0. The address stays empty unless both street and number are
    // known.
    c.ExecuteWith(
        "INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO,"
        " DATA_RETORNO, SITUACAO, SITUACAO_CTE, LIBERADO, TIPO_CONHECIMENTO, TIPO_SERVICO, TIPO_FRETE, TIPO_PRECO,"
        " TIPO_VIAGEM, QUEMPAGA, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, PROPRIEDADE_RURAL_REMETENTE,"
        " PROPRIEDADE_RURAL_DESTINATARIO, ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, UF_DESTINATARIO,"
        " ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, ID_NATUREZA_CARGA, QTDE_VOLUMES, ESPECIE, PESO_FATURA, TOTAL_FATURA,"
        " UNIDADE_MEDIDA, SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA_TRANSPORTADA, SERIE_NF_TRANSPORTADA,"
        " EMISSAO_NF_TRANSPORTADA, TOTAL_NF_TRANSPORTADA, MODELO_NF_TRANSPORTADA, NOTA_PROPRIA, MARCA_VEICULO,"
        " PLACA, UF_PLACA, CODIGO_VEICULO, TRANSPORTADORA, CODIGO_MOTORISTA, CODIGO_FRETE, ID_PRECO_FRETE,"
        " EMPRESA_ORIGEM_FRETE, PESO_FRETE, VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO,"
        " VALOR_OUTROS, VALOR_TOTAL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, CODIGO_NATUREZA_OPERACAO, OBSERVACAO,"
        " DATA_INCLUSAO, USUARIO_INCLUSAO, NOTAS_MANIFESTO)"
        " SELECT :id, :empresa, :numero, :serie, TRUNC(SYSDATE), TRUNC(SYSDATE), 'P', 'D', 0, 'N', 0, 'P', :tipo,"
        "        'I', :quem, :rem, :dest, 0, 0,"
        "        CASE WHEN E.ENDERECO IS NULL OR E.NUMERO IS NULL THEN NULL ELSE E.ENDERECO || ' ' || E.NUMERO END,"
        "        E.CIDADE, E.UF, :coleta, :entrega, :natureza, :volumes, :especie, :pesoFatura, :total, 1, :seq,"
        "        :nota, :serieNota, :emissao, :total, '55', 1, SUBSTR(R.VEICULO_DESCRICAO, 1, 60), R.PLACA_VEICULO,"
        "        R.UF_PLACA, R.CODIGO_VEICULO, :transp, R.CODIGO_MOTORISTA, 0, :preco, :empresa, :peso, :subtotal,"
        "        0, 0, 0, 0, :subtotal, :subtotal, 0, 0, :cfop, UPPER(:obs), SYSDATE, USER, :notaTexto"
        "   FROM TALVO_VEN.ENTIDADE E LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = :romaneio"
        "  WHERE E.ID_ENTIDADE = :dest",
        {{"id", id},
         {"empresa", n.empresa},
         {"numero", numero},
         {"serie", serie},
         {"tipo", Zero(tipoFrete) ? db::Value(1) : tipoFrete},
         {"quem", quemPaga.IsNull() ? db::Value(0) : quemPaga},
         {"rem", remetente},
         {"dest", destinatario},
         {"coleta", coleta},
         {"entrega", entrega},
         {"natureza", natureza},
         {"volumes", n.volumes},
         {"especie", n.especie},
         {"pesoFatura", n.pesoBruto},
         {"total", n.total},
         {"seq", n.seq},
         {"nota", n.numero},
         {"serieNota", n.serie},
         {"emissao", n.emissao},
         {"transp", NuloSeZero(transportadora)},
         {"preco", NuloSeZero(preco)},
         {"peso", pesoFrete},
         {"subtotal", subtotal},
         {"cfop", cfop},
         {"obs", observacao},
         {"notaTexto", db::Value(Inteiro(n.numero))},
         {"romaneio", romaneio}});
    // Copies the invoice's own tax base, ICMS and totals as they stand in NOTA_SAIDA; they
    // describe the goods carried, not the freight charged by the bill.
    c.ExecuteWith(
        "INSERT INTO TALVO_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, SEQUENCIAL_NOTA_SAIDA,"
        " NOTA_FISCAL_PROPRIA, MODELO_NF, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO, BASE_CALCULO_ICMS, VALOR_ICMS,"
        " VALOR_PRODUTOS, VALOR_TOTAL_NF, CODIGO_NATUREZA_OPERACAO)"
        " SELECT TALVO_PEC.SQ_FRETE_CTRC_NOTA.NEXTVAL, :id, N.SEQUENCIAL_NOTA_SAIDA, 1, '55', N.SERIE, N.NOTA_SAIDA,"
        "        N.DATA_EMISSAO, N.BASE_CALCULO_ICMS, N.VALOR_ICMS, N.TOTAL_PRODUTOS, N.VALOR_TOTAL,"
        "        N.CODIGO_NATUREZA_OPERACAO"
        "   FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :seq",
        {{"id", id}, {"seq", n.seq}});
  }
}

// The bill's payer: the sender when QUEMPAGA is 0, otherwise the recipient.
db::Value Tomador(db::Connection& c, const db::Value& id) {
  // A Null QUEMPAGA counts as 0, the value GerarFrete stores when nobody was named. An unknown
  // bill gives Null.
  return c.QueryValue(
      "SELECT CASE WHEN NVL(QUEMPAGA, 0) = 0 THEN ID_ENTIDADE_REMETENTE ELSE ID_ENTIDADE_DESTINATARIO END"
      "  FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id",
      {{"id", id}});
}

// All refusals come before the first insert, so a refused call leaves nothing behind. After them
// the invoice is written, then the bill's link to it, then the titles asked for.
void GeraNota(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = Arg(a, 0), objetoPagar = Arg(a, 1), observacao = Arg(a, 2), vencimentoPagar = Arg(a, 3),
                  objetoReceber = Arg(a, 4), especieReceber = Arg(a, 5), vencimentoReceber = Arg(a, 6),
                  observacaoReceber = Arg(a, 7), empenhoReceber = Arg(a, 8), empenhoPagar = Arg(a, 9);
  const db::Value situacao = c.QueryValue("SELECT SITUACAO FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id", {{"id", id}});
  // Also guards the reads that follow: each one fetches a single column of this bill and would
  // give Null if the row did not exist.
  if (situacao.IsNull()) db::RaiseApplicationError(20001, "CTRC não encontrado!");
  const std::string numero =
      Inteiro(c.QueryValue("SELECT NUMERO_CTRC FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id", {{"id", id}}));
  if (situacao.AsString() == "C") db::RaiseApplicationError(20001, "O CTRC " + numero + " está cancelado!");
  // A bill whose invoice exists keeps it: generating again gives nothing twice.
  if (!c.QueryValue("SELECT SEQUENCIAL_NOTA_SAIDA_FRETE FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id",
                    {{"id", id}})
           .IsNull())
    return;
  const db::Value empresa =
      c.QueryValue("SELECT CODIGO_EMPRESA FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id", {{"id", id}});
  // The customer of the freight invoice is whoever pays the freight, so QUEMPAGA decides between
  // sender and recipient. The customer may be missing as long as no title to receive is asked for.
  const db::Value tomador = Tomador(c, id);
  const db::Value cliente =
      c.QueryValue("SELECT MIN(CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE WHERE ID_ENTIDADE = :e", {{"e", tomador}});
  const db::Value total = c.QueryValue("SELECT VALOR_TOTAL FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id", {{"id", id}});
  // The payment kind alone decides whether there is a title to receive; a due date or cost object
  // without it creates none.
  const bool receber = !Zero(especieReceber);
  if (receber && cliente.IsNull())
    db::RaiseApplicationError(20001, "O tomador do CTRC " + numero + " não possui cadastro de cliente!");
  // For the title to pay the deciding value is empenhoPagar. The supplier comes from the company's
  // parameters and is required only in this case.
  const bool pagar = !Zero(empenhoPagar);
  const db::Value fornecedor = c.QueryValue(
      "SELECT FORNECEDOR_TITULO_FRETE FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e", {{"e", empresa}});
  if (pagar && fornecedor.IsNull())
    db::RaiseApplicationError(20001, "Fornecedor Nota/Título não Configurado!");

  // The key is drawn ahead because the bill's link and the title to receive both store it.
  const db::Value nota = c.QueryValue("SELECT TALVO_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL");
  // The parameters are an outer join: a company without a row still gets its invoice, with the
  // bill's own series and the kind 'CTRC'. Number, dates and amounts are copied from the bill.
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
      " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, SITUACAO, ORIGEM, TOTAL_PRODUTOS,"
      " VALOR_TOTAL, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO, DATA_CRIACAO)"
      " SELECT :nota, F.CODIGO_EMPRESA, F.NUMERO_CTRC, NVL(P.SERIE_NOTA_FRETE, F.SERIE), NVL(P.ESPECIE_NOTA_FRETE, 'CTRC'),"
      "        F.DATA_EMISSAO, F.DATA_EMISSAO, :cliente, F.CODIGO_NATUREZA_OPERACAO, 'G', 'T', F.VALOR_TOTAL,"
      "        F.VALOR_TOTAL, F.BASE_CALCULO, F.VALOR_ICMS, USER, SYSDATE"
      "   FROM TALVO_PEC.FRETE_CTRC F LEFT JOIN TALVO_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
      "  WHERE F.ID_FRETE_CTRC = :id",
      {{"nota", nota}, {"cliente", cliente}, {"id", id}});
  // This link makes a second GeraNota return early, and it is where DesfazerNota starts; without
  // it the invoice could be neither recognised nor undone.
  c.ExecuteWith("UPDATE TALVO_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = :nota WHERE ID_FRETE_CTRC = :id",
                {{"nota", nota}, {"id", id}});
  // The title holds no key of the invoice. DOCUMENTO ties it to the bill: key 57 with number 1203
  // gives title CTRC1203 and document CTRC-57. The key is used there because two companies may
  // have the same bill number. DesfazerNota searches for exactly this text together with type
  // 'CT', so the two must change together.
  if (pagar)
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_FORNECEDOR,"
        " ORIGEM, DOCUMENTO, TIPO_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,"
        " VALOR_DOCUMENTO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, OBSERVACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
        " VALUES (TALVO_FIN.SQ_TITULO_PAGAR.NEXTVAL, :e, :num, :forn, 'T', :doc, 'CT', TRUNC(SYSDATE), TRUNC(:venc),"
        "         TRUNC(:venc), :v, :v, :obj, :emp, :obs, USER, SYSDATE)",
        {{"e", empresa},
         {"num", db::Value("CTRC" + numero)},
         {"forn", fornecedor},
         {"doc", db::Value("CTRC-" + Inteiro(id))},
         {"venc", vencimentoPagar},
         {"v", total},
         {"obj", NuloSeZero(objetoPagar)},
         {"emp", empenhoPagar},
         {"obs", observacao}});
  // This title is tied to the freight invoice by SEQUENCIAL_NOTA_SAIDA, which is how DesfazerNota
  // finds it. It carries the bill's whole total in one instalment, with the time of day cut from
  // the due date.
  if (receber)
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
        " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO,"
        " DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ORIGEM, MANUAL, OBSERVACAO,"
        " TITULO_ADIANTAMENTO, USUARIO_CRIACAO, DATA_CRIACAO)"
        " VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, :e, :num, :cli, :nota, :esp, TRUNC(SYSDATE), TRUNC(:venc),"
        "         TRUNC(:venc), :v, :emp, :obj, 'T', 0, :obs, 0, USER, SYSDATE)",
        {{"e", empresa},
         {"num", db::Value("CTRC" + numero)},
         {"cli", cliente},
         {"nota", nota},
         {"esp", especieReceber},
         {"venc", vencimentoReceber},
         {"v", total},
         {"emp", NuloSeZero(empenhoReceber)},
         {"obj", NuloSeZero(objetoReceber)},
         {"obs", observacaoReceber}});
}

// Checks both titles first and deletes only when neither has been settled, even in part; otherwise
// the refusal leaves invoice and titles as they were.
void DesfazerNota(db::Connection& c, const db::Value& id) {
  const db::Value nota = c.QueryValue(
      "SELECT SEQUENCIAL_NOTA_SAIDA_FRETE FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id", {{"id", id}});
  // A bill without a freight invoice has nothing to undo, and this is no error: CancelaFrete calls
  // here for such bills too, and a repeated call changes nothing.
  if (nota.IsNull()) return;
  // A partial receipt blocks the undoing just as a full one does. MIN gives one title number for
  // the message, or Null when no title was touched.
  const db::Value recebido = c.QueryValue(
      "SELECT MIN(NUMERO_TITULO) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :n"
      "   AND (DATA_BAIXA IS NOT NULL OR NVL(VALOR_BAIXADO, 0) > 0)",
      {{"n", nota}});
  if (!recebido.IsNull())
    db::RaiseApplicationError(20001, "O título " + recebido.AsString() +
                                         " do frete possui recebimento: a nota do frete não pode ser desfeita.");
  // The title to pay is looked up by the document text GeraNota wrote, since it has no column
  // naming the invoice.
  const db::Value pago = c.QueryValue(
      "SELECT MIN(NUMERO_TITULO) FROM TALVO_FIN.TITULO_PAGAR WHERE DOCUMENTO = :d AND TIPO_DOCUMENTO = 'CT'"
      "   AND (DATA_BAIXA IS NOT NULL OR NVL(VALOR_PAGO, 0) > 0)",
      {{"d", db::Value("CTRC-" + Inteiro(id))}});
  if (!pago.IsNull())
    db::RaiseApplicationError(20001, "O título " + pago.AsString() +
                                         " do frete possui pagamento: a nota do frete não pode ser desfeita.");
  // The order runs from the dependent rows to the invoice: titles first, then the bill's link, and
  // the invoice last, when none of these rows names it any more.
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", nota}});
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_PAGAR WHERE DOCUMENTO = :d AND TIPO_DOCUMENTO = 'CT'",
                {{"d", db::Value("CTRC-" + Inteiro(id))}});
  // With the link empty again, GeraNota can produce a new invoice for the same bill.
  c.ExecuteWith("UPDATE TALVO_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = NULL WHERE ID_FRETE_CTRC = :id",
                {{"id", id}});
  c.ExecuteWith("DELETE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", nota}});
}

// The bill is marked, not deleted, so its number still counts in the highest number and is not
// drawn again.
void CancelaFrete(db::Connection& c, const db::Value& id) {
  // Needed because DesfazerNota returns quietly for an unknown bill and the update would simply
  // change no row.
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :id", {{"id", id}}).AsInteger() == 0)
    db::RaiseApplicationError(20001, "CTRC não encontrado!");
  // Runs before the mark: if a title has been settled it raises, and the bill keeps its situation.
  DesfazerNota(c, id);
  // From here on GeraNota refuses the bill, and GerarFrete no longer counts it against its
  // invoice.
  c.ExecuteWith(
      "UPDATE TALVO_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER, DATA_CANCELAMENTO = SYSDATE"
      " WHERE ID_FRETE_CTRC = :id",
      {{"id", id}});
}

}  // namespace

// Binds each database name to its function above. The procedures give back an empty value, since
// their result is what they wrote; the two functions return a number.
void RegisterPkgFreteCtrc() {
  db::RegisterRoutine("TALVO_PEC.PKG_FRETE_CTRC.GERAR_FRETE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        GerarFrete(c, a);
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_PEC.PKG_FRETE_CTRC.GERA_NOTA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        GeraNota(c, a);
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        // A missing argument becomes Null, which matches no bill: here nothing
                        // happens, while CANCELA_FRETE refuses it as not found.
                        DesfazerNota(c, Arg(a, 0));
                        return db::Value();
                      });
  db::RegisterRoutine("TALVO_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        CancelaFrete(c, Arg(a, 0));
                        return db::Value();
                      });
  // Although a function, it leaves the bills' table locked, so its caller should store the bill
  // and end the transaction soon.
  db::RegisterRoutine("TALVO_PEC.PKG_FRETE_CTRC.SORTEIA_NUMERO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return db::Value(SorteiaNumero(c, Arg(a, 0)));
                      });
  // Asks the CT-e rule directly, without the lock and without testing whether the company is in
  // production. A missing company is refused with ORA-20001.
  db::RegisterRoutine("TALVO_MAT.GERAR_NUMERO_CTE", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        return db::Value(ProximoNumeroCTe(c, Arg(a, 0)));
                      });
}

}  // namespace database::packages
