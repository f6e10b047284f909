// TALVO_VEN.PKG_NOTA_SAIDA: outgoing invoices.
//
// data_faturamento(codigo_empresa): the company's current billing date, as a
// day (no time). With the billing-date control on (ATIVAR_CONTROLE_DT_FATURAMENTO
// = 1 in TALVO_VEN.PARAMETROS) it is the latest date whose control row in
// TALVO_FIS.CONTROLE_DATA_FATURAMENTO is open ("A"), or, with none open, the
// latest prepared ("P") date not before the server's day; otherwise, and when
// no control row fits, the server's day.
//
// The billing routines (rules in database/packages/README.md, "Billing run"):
// FATURAMENTO(romaneio[, data]), GERA_NOTA_MARCHANT(romaneio, data),
// FATURAMENTO_ANTECIPADO(romaneio, nota), DESFAZER_FATURAMENTO(romaneio) and
// TRIBUTACAO(sequencial_nota_saida). Each writes in the caller's transaction
// (or, called alone, as one statement that commits or leaves nothing) and
// refuses with ORA-20001.
//
// The outgoing-invoice editor's GERA_TITULO(nota, agente, especie, condicao) and
// CALCULA_PESO_B(nota) (database/packages/README.md, "Outgoing-invoice editor").
#include <cmath>

#include "database/packages/Faturamento.h"

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value DataFaturamento(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value hoje = c.QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL");
  if (a.empty() || a[0].IsNull()) return hoje;
  const db::Value controle = c.QueryValue(
      "SELECT NVL(MAX(ATIVAR_CONTROLE_DT_FATURAMENTO), 0) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa",
      {{"empresa", a[0]}});
  if (controle.AsInteger() != 1) return hoje;
  db::Value data = c.QueryValue(
      "SELECT MAX(TRUNC(DATA_FATURAMENTO)) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO "
      " WHERE CODIGO_EMPRESA = :empresa AND SITUACAO = 'A'",
      {{"empresa", a[0]}});
  if (data.IsNull())
    data = c.QueryValue(
        "SELECT MAX(TRUNC(DATA_FATURAMENTO)) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO "
        " WHERE CODIGO_EMPRESA = :empresa AND SITUACAO = 'P' AND DATA_FATURAMENTO >= TRUNC(SYSDATE)",
        {{"empresa", a[0]}});
  return data.IsNull() ? hoje : db::Value(std::floor(data.AsFloat()));
}


db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

std::string Numero(const db::Value& v) { return v.IsNull() ? std::string("(nulo)") : std::to_string(v.AsInteger()); }

// Decimal arithmetic by the database's rules (money never goes through doubles).
db::Value Soma(db::Connection& c, const db::Value& a, const db::Value& b) {
  return c.QueryValue("SELECT NVL(:a, 0) + NVL(:b, 0) FROM DUAL", {{"a", a}, {"b", b}});
}

// ICMS of one invoice item from the row of TALVO_VEN.ITEM_GRUPO_ICMS for the
// product's ICMS group, the order's category and the region of the client's
// state (a row without category or region serves any; the most specific wins),
// then put to the note's parties (OperacaoIcms): the CFOP of the row's family
// (the category's without one) by destination, the interstate rate, the
// export's immunity and the simple national regime's CSOSN.
void TributacaoItem(db::Connection& c, const db::Value& item) {
  const auto linhas = LinhasPacote(
      c,
      "SELECT PR.DESCRICAO, PR.SEQUENCIAL_GRUPO_ICMS, NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO) CATEGORIA,"
      "       ES.CODIGO_REGIAO_UF, CL.UF UF_DESTINO, E.UF UF_ORIGEM, NVL(E.REGIME_TRIBUTARIO, 3) REGIME,"
      "       CP.CODIGO_NATUREZA_OPERACAO CFOP_CATEGORIA, I.CODIGO_NATUREZA_OPERACAO CFOP_ITEM"
      "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "  JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA"
      "  LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
      "  LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
      "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP"
      "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NS.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)"
      "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = CL.UF"
      " WHERE I.ID_ITEM_SAIDA_PRODUTO = :item",
      {{"item", item}});
  if (linhas.empty()) db::RaiseApplicationError(20001, "Item de nota fiscal " + Numero(item) + " não encontrado.");
  const LinhaPacote& l = linhas.front();
  const auto regras = LinhasPacote(
      c,
      "SELECT G.CODIGO_SITUACAO_TRIBUTARIA, G.CODIGO_NATUREZA_OPERACAO, NVL(G.ALIQUOTA_ICMS, 0) ALIQUOTA,"
      "       NVL(G.PERCENTUAL_REDUCAO_BASE, 0) REDUCAO"
      "  FROM TALVO_VEN.ITEM_GRUPO_ICMS G"
      " WHERE G.SEQUENCIAL_GRUPO_ICMS = :grupo"
      "   AND (G.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria OR G.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL)"
      "   AND (G.CODIGO_REGIAO_UF = :regiao OR G.CODIGO_REGIAO_UF IS NULL)"
      " ORDER BY CASE WHEN G.SEQUENCIAL_CATEGORIA_PEDIDO IS NULL THEN 1 ELSE 0 END,"
      "          CASE WHEN G.CODIGO_REGIAO_UF IS NULL THEN 1 ELSE 0 END, G.ID_ITEM_GRUPO_ICMS",
      {{"grupo", l.at("SEQUENCIAL_GRUPO_ICMS")}, {"categoria", l.at("CATEGORIA")}, {"regiao", l.at("CODIGO_REGIAO_UF")}});
  if (regras.empty())
    db::RaiseApplicationError(20001, "O produto " + l.at("DESCRICAO").AsString() +
                                         " não possui tributação de ICMS para a categoria do pedido e o estado do cliente.");
  const LinhaPacote& r = regras.front();
  const db::Value& cfopRegra = r.at("CODIGO_NATUREZA_OPERACAO");
  RegraIcms regra;
  regra.cst = r.at("CODIGO_SITUACAO_TRIBUTARIA").AsString();
  regra.cfop = (!cfopRegra.IsNull() ? cfopRegra
                : !l.at("CFOP_CATEGORIA").IsNull() ? l.at("CFOP_CATEGORIA")
                                                   : l.at("CFOP_ITEM"))
                   .AsString();
  regra.aliquota = r.at("ALIQUOTA");
  const OperacaoIcms op = AplicaOperacaoIcms(regra, l.at("UF_ORIGEM").AsString(), l.at("UF_DESTINO").AsString(),
                                             static_cast<int>(l.at("REGIME").AsInteger()));
  const bool semBase = op.aliquota.IsNull() || op.aliquota.AsFloat() == 0;
  c.ExecuteWith(
      "UPDATE TALVO_VEN.ITEM_SAIDA_PRODUTO"
      "   SET CODIGO_SITUACAO_TRIBUTARIA = :cst,"
      "       CODIGO_NATUREZA_OPERACAO = NVL(:cfop, CODIGO_NATUREZA_OPERACAO),"
      "       ALIQUOTA_ICMS = :aliquota,"
      "       BASE_CALCULO_ICMS = CASE WHEN :sem_base = 1 THEN 0 ELSE ROUND(TOTAL_ITEM * (100 - :reducao) / 100, 2) END,"
      "       VALOR_ICMS = CASE WHEN :sem_base = 1 THEN 0"
      "                         ELSE ROUND(ROUND(TOTAL_ITEM * (100 - :reducao) / 100, 2) * :aliquota / 100, 2) END"
      " WHERE ID_ITEM_SAIDA_PRODUTO = :item",
      {{"cst", op.cst.empty() ? db::Value() : db::Value(op.cst)},
       {"cfop", op.cfop.empty() ? db::Value() : db::Value(op.cfop)},
       {"aliquota", semBase ? db::Value(0) : op.aliquota}, {"sem_base", semBase ? 1 : 0},
       {"reducao", r.at("REDUCAO")}, {"item", item}});
}

// The invoice's taxation: the ICMS of every item (TributacaoItem), then the
// invoice's ICMS rows rebuilt from them (RefazLinhasIcms).
db::Value Tributacao(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value nota = Arg(a, 0);
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota", {{"nota", nota}})
          .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Nota fiscal " + Numero(nota) + " não encontrada.");
  const auto itens = LinhasPacote(c,
                                  "SELECT ID_ITEM_SAIDA_PRODUTO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO"
                                  " WHERE SEQUENCIAL_NOTA_SAIDA = :nota ORDER BY ID_ITEM_SAIDA_PRODUTO",
                                  {{"nota", nota}});
  for (const LinhaPacote& i : itens) TributacaoItem(c, i.at("ID_ITEM_SAIDA_PRODUTO"));
  RefazLinhasIcms(c, nota);
  return db::Value();
}

// What an invoice is made of: the order it bills, its client and its items.
struct ItemNota {
  db::Value itemPedido, produto, tipo, quantidade, peso, pesoBruto, preco, desconto;
};

// The company's billing-date control refuses a date that is not open.
// The bank, title species and account of a collection species: the account its titles'
// slips are made on is the species' own (TALVO_FIN.CONTA_CORRENTE_ESPECIE, of the company
// or of every company), else its bank's default one, so every screen that checks a slip
// finds the same. No row: an unknown species.
std::vector<LinhaPacote> ContaDaEspecie(db::Connection& c, const db::Value& especie, const db::Value& empresa) {
  return LinhasPacote(
      c,
      "SELECT EC.CODIGO_BANCO, EC.SEQUENCIAL_ESPECIE_TITULO, EC.CODIGO_EMPENHO,"
      "       NVL((SELECT MIN(CE.SEQUENCIAL_CONTA_CORRENTE) FROM TALVO_FIN.CONTA_CORRENTE_ESPECIE CE"
      "             WHERE CE.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA"
      "               AND NVL(CE.CODIGO_EMPRESA, :empresa) = :empresa),"
      "           (SELECT B.SEQUENCIAL_CONTA_CORRENTE FROM TALVO_FIN.BANCO B WHERE B.CODIGO_BANCO = EC.CODIGO_BANCO)) CONTA"
      "  FROM TALVO_FIN.ESPECIE_COBRANCA EC WHERE EC.ID_ESPECIE_COBRANCA = :especie",
      {{"especie", especie}, {"empresa", empresa}});
}

void ConfereDataAberta(db::Connection& c, const db::Value& empresa, const db::Value& data) {
  const int controle = static_cast<int>(
      c.QueryValue("SELECT NVL(MAX(ATIVAR_CONTROLE_DT_FATURAMENTO), 0) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e",
                   {{"e", empresa}})
          .AsInteger());
  if (controle != 1) return;
  const db::Value situacao = c.QueryValue(
      "SELECT MAX(SITUACAO) FROM TALVO_FIS.CONTROLE_DATA_FATURAMENTO"
      " WHERE CODIGO_EMPRESA = :e AND TRUNC(DATA_FATURAMENTO) = TRUNC(:d)",
      {{"e", empresa}, {"d", data}});
  if (situacao.AsString() != "A")
    db::RaiseApplicationError(20001, "A data de faturamento " +
                                         c.QueryValue("SELECT TO_CHAR(:d, 'DD/MM/YYYY') FROM DUAL", {{"d", data, true}}).AsString() +
                                         " não está aberta.");
}

// One invoice of an order: its items valued by the line rule, their ICMS,
// the totals, the titles per instalment of the payment condition with their
// links, and the NF-e rows. Returns the invoice's key.
int64_t GravaNota(db::Connection& c, const LinhaPacote& pedido, const db::Value& cliente, const db::Value& data,
                  const std::vector<ItemNota>& itens) {
  const db::Value empresa = pedido.at("CODIGO_EMPRESA");
  const db::Value serie = pedido.at("SERIE").IsNull() ? db::Value("1") : pedido.at("SERIE");
  const int64_t nota = ChaveLivre(c, "TALVO_MAT.SQ_NOTA_SAIDA", "TALVO_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA");
  const int64_t numero = ProximoNumeroNfe(c, empresa, serie);
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, DATA_EMISSAO,"
      " DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO,"
      " SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, SITUACAO, ORIGEM,"
      " USUARIO_CRIACAO, DATA_CRIACAO)"
      " VALUES (:nota, :empresa, :numero, :serie, :especie, :data, :data, :cliente, :romaneio, :pedido, :categoria,"
      " :condicao, :transportadora, :natureza, 'G', 'A', TRIM(USER), SYSDATE)",
      {{"nota", nota}, {"empresa", empresa}, {"numero", numero}, {"serie", serie},
       {"especie", pedido.at("ESPECIE").IsNull() ? db::Value("NFE") : pedido.at("ESPECIE")}, {"data", data},
       {"cliente", cliente}, {"romaneio", pedido.at("SEQUENCIAL_ROMANEIO")}, {"pedido", pedido.at("SEQUENCIAL_PEDIDO")},
       {"categoria", pedido.at("SEQUENCIAL_CATEGORIA_PEDIDO")}, {"condicao", pedido.at("SEQUENCIAL_CONDICAO_PAGAMENTO")},
       {"transportadora", pedido.at("SEQUENCIAL_TRANSPORTADORA")}, {"natureza", pedido.at("CODIGO_NATUREZA_OPERACAO")}});
  for (const ItemNota& i : itens) {
    const int64_t id = ChaveLivre(c, "TALVO_VEN.SQ_ITEM_SAIDA_PRODUTO", "TALVO_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO");
    // The line rule: ROUND(base x (price - price x discount / 100), 2), the base
    // being the quantity of a unit item and the weight of any other.
    c.ExecuteWith(
        "INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,"
        " SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, PESO_BRUTO,"
        " VALOR_UNITARIO, DESCONTO, TOTAL_ITEM)"
        " VALUES (:id, :nota, :produto, :item, :natureza, :tipo, :quantidade, :peso, :bruto, :preco, :desconto,"
        " ROUND(DECODE(:tipo, 'U', NVL(:quantidade, 0), NVL(:peso, NVL(:quantidade, 0)))"
        "       * (NVL(:preco, 0) - NVL(:preco, 0) * NVL(:desconto, 0) / 100), 2))",
        {{"id", id}, {"nota", nota}, {"produto", i.produto}, {"item", i.itemPedido},
         {"natureza", pedido.at("CODIGO_NATUREZA_OPERACAO")}, {"tipo", i.tipo}, {"quantidade", i.quantidade},
         {"peso", i.peso}, {"bruto", i.pesoBruto}, {"preco", i.preco}, {"desconto", i.desconto}});
    // The item's free weighed boxes go with it.
    c.ExecuteWith(
        "UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = :id"
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :item AND NVL(DISTRIBUIDO, 0) = 0 AND ID_ITEM_SAIDA_PRODUTO IS NULL",
        {{"id", id}, {"item", i.itemPedido}});
  }
  Tributacao(c, {db::Value(nota)});
  c.ExecuteWith(
      "UPDATE TALVO_MAT.NOTA_SAIDA SET"
      " TOTAL_PRODUTOS = (SELECT NVL(SUM(I.TOTAL_ITEM), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
      " VALOR_TOTAL = (SELECT NVL(SUM(I.TOTAL_ITEM), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
      " BASE_CALCULO_ICMS = (SELECT NVL(SUM(I.BASE_CALCULO_ICMS), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
      " VALOR_ICMS = (SELECT NVL(SUM(I.VALOR_ICMS), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
      " PESO_LIQUIDO = (SELECT NVL(SUM(I.PESO), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
      " PESO_BRUTO = (SELECT NVL(SUM(NVL(I.PESO_BRUTO, I.PESO)), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
      // the operation of the header as its items' (put to the destination)
      " CODIGO_NATUREZA_OPERACAO = NVL((SELECT MIN(I.CODIGO_NATUREZA_OPERACAO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota), CODIGO_NATUREZA_OPERACAO)"
      " WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
      {{"nota", nota}});

  // Titles: one per instalment of the payment condition (TALVO_VEN.PARCELA_CONDICAO,
  // days after the billing date; none: one title due that day), "<number>-<n>",
  // equal shares rounded to the cent and the last taking what is left, so the
  // titles add up to the invoice.
  const db::Value total =
      c.QueryValue("SELECT VALOR_TOTAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota", {{"nota", nota}});
  if (total.AsFloat() > 0) {
    auto parcelas = LinhasPacote(
        c,
        "SELECT NUMERO_PARCELA, NVL(QUANTIDADE_DIAS, 0) DIAS FROM TALVO_VEN.PARCELA_CONDICAO"
        " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao ORDER BY NUMERO_PARCELA",
        {{"condicao", pedido.at("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
    if (parcelas.empty()) parcelas.push_back({{"NUMERO_PARCELA", db::Value(1)}, {"DIAS", db::Value(0)}});
    const auto conta = ContaDaEspecie(c, pedido.at("ID_ESPECIE_COBRANCA"), empresa);
    const db::Value banco = conta.empty() ? db::Value() : conta.front().at("CODIGO_BANCO");
    const db::Value contaCorrente = conta.empty() ? db::Value() : conta.front().at("CONTA");
    // The title's species and revenue account are those of the collection kind, its local company the
    // invoice's company, as every title screen reads them.
    const db::Value especieTitulo = conta.empty() ? db::Value() : conta.front().at("SEQUENCIAL_ESPECIE_TITULO");
    const db::Value empenho = conta.empty() ? db::Value() : conta.front().at("CODIGO_EMPENHO");
    db::Value lancado(0);
    const size_t n = parcelas.size();
    for (size_t k = 0; k < n; ++k) {
      const LinhaPacote& p = parcelas[k];
      db::Value valor;
      if (k + 1 == n)
        valor = c.QueryValue("SELECT :t - :l FROM DUAL", {{"t", total}, {"l", lancado}});
      else
        valor = c.QueryValue("SELECT ROUND(:t / :n, 2) FROM DUAL", {{"t", total}, {"n", static_cast<int64_t>(n)}});
      lancado = Soma(c, lancado, valor);
      const int64_t titulo = ChaveLivre(c, "TALVO_FIN.SQ_TITULO_RECEBER", "TALVO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER");
      c.ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
          " NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO,"
          " SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, DATA_EMISSAO,"
          " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_REPRESENTANTE, ORIGEM)"
          " VALUES (:titulo, :empresa, :empresa, :numero, :cliente, :nota, :especie, :banco, :conta, :especie_titulo,"
          " :empenho, :data, :data + :dias, :data + :dias, :valor, :representante, 'F')",
          {{"titulo", titulo}, {"empresa", empresa}, {"especie_titulo", especieTitulo}, {"empenho", empenho},
           {"numero", std::to_string(numero) + "-" + std::to_string(k + 1)}, {"cliente", cliente}, {"nota", nota},
           {"especie", pedido.at("ID_ESPECIE_COBRANCA")}, {"banco", banco}, {"conta", contaCorrente}, {"data", data},
           {"dias", p.at("DIAS")}, {"valor", valor}, {"representante", pedido.at("CODIGO_REPRESENTANTE")}});
      c.ExecuteWith(
          "INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER,"
          " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO)"
          " VALUES (TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :titulo, :nota, :pedido)",
          {{"titulo", titulo}, {"nota", nota}, {"pedido", pedido.at("SEQUENCIAL_PEDIDO")}});
    }
  }

  // The NF-e rows, where the document managers look for them.
  c.ExecuteWith("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:nota); END;", {{"nota", nota}});
  const db::Value nfe =
      c.QueryValue("SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota", {{"nota", nota}});
  c.ExecuteWith("BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:nfe); END;", {{"nfe", nfe}});
  return nota;
}

// The orders of a load list (with its children when grupo) that billing takes,
// with what their invoices need.
const char* const kSqlPedidosFaturar =
    "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, P.SEQUENCIAL_ROMANEIO,"
    "       P.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.ID_ESPECIE_COBRANCA,"
    "       P.CODIGO_REPRESENTANTE, R.SEQUENCIAL_TRANSPORTADORA, CP.SERIE, CP.ESPECIE, CP.CODIGO_NATUREZA_OPERACAO"
    "  FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
    "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    " WHERE (R.SEQUENCIAL_ROMANEIO = :romaneio OR (:grupo = 1 AND R.SEQUENCIAL_ROMANEIO_MESTRE = :romaneio))"
    "   AND P.SITUACAO = 'A'"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "                  AND NVL(IP.QUANTIDADE_FATURAR, 0) > 0 AND NVL(IP.CANCELADO, 0) = 0)"
    " ORDER BY P.SEQUENCIAL_PEDIDO";

// The load list's company and the billing date (the company's when none is passed).
LinhaPacote RomaneioFaturar(db::Connection& c, const db::Value& romaneio, db::Value& data) {
  // The load list's row is locked for the run: a second desk billing the same list waits for the
  // first one's commit and then finds its orders billed, instead of billing them a second time.
  const auto r = LinhasPacote(c, "SELECT CODIGO_EMPRESA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r FOR UPDATE",
                              {{"r", romaneio}});
  if (r.empty()) db::RaiseApplicationError(20001, "Romaneio " + Numero(romaneio) + " não encontrado.");
  if (data.IsNull())
    data = c.QueryValue("SELECT TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:e) FROM DUAL",
                        {{"e", r.front().at("CODIGO_EMPRESA")}});
  data = c.QueryValue("SELECT TRUNC(:d) FROM DUAL", {{"d", data}});
  ConfereDataAberta(c, r.front().at("CODIGO_EMPRESA"), data);
  return r.front();
}

// FATURAMENTO(romaneio): the group of the load list, on the company's billing
// date; FATURAMENTO(romaneio, data): that load list alone, on that date. One
// invoice per approved order with something to bill; the order becomes "F".
db::Value Faturamento(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value romaneio = Arg(a, 0);
  db::Value data = Arg(a, 1);
  const bool grupo = a.size() < 2;
  RomaneioFaturar(c, romaneio, data);
  const auto pedidos = LinhasPacote(c, kSqlPedidosFaturar, {{"romaneio", romaneio}, {"grupo", grupo ? 1 : 0}});
  if (pedidos.empty() && grupo)
    db::RaiseApplicationError(20001, "O Romaneio " + Numero(romaneio) + " não possui pedidos aprovados para faturar.");
  // Nothing left to bill because another run billed it: said, not reported as a run done.
  if (pedidos.empty() &&
      c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND SITUACAO = 'F'",
                   {{"r", romaneio}})
              .AsInteger() > 0 &&
      c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r AND SITUACAO IN ('A', 'E')",
                   {{"r", romaneio}})
              .AsInteger() == 0)
    db::RaiseApplicationError(20001, "O Romaneio " + Numero(romaneio) + " já foi faturado.");
  for (const LinhaPacote& p : pedidos) {
    if (p.at("SEQUENCIAL_CONDICAO_PAGAMENTO").IsNull())
      db::RaiseApplicationError(20001, "O pedido " + Numero(p.at("NUMERO_PEDIDO")) + " não possui condição de pagamento.");
    std::vector<ItemNota> itens;
    for (const auto& i : LinhasPacote(
             c,
             "SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, NVL(IP.TIPO_UNIDADE_MEDIDA, PR.TIPO_UNIDADE_MEDIDA) TIPO,"
             "       IP.QUANTIDADE_FATURAR, IP.QUANTIDADE_PESO, IP.QUANTIDADE_PESO_BRUTO, IP.VALOR_UNITARIO, IP.DESCONTO"
             "  FROM TALVO_VEN.ITEM_PEDIDO IP"
             "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
             " WHERE IP.SEQUENCIAL_PEDIDO = :pedido AND NVL(IP.QUANTIDADE_FATURAR, 0) > 0 AND NVL(IP.CANCELADO, 0) = 0"
             " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO",
             {{"pedido", p.at("SEQUENCIAL_PEDIDO")}}))
      itens.push_back({i.at("SEQUENCIAL_ITEM_PEDIDO"), i.at("SEQUENCIAL_PRODUTO"), i.at("TIPO"), i.at("QUANTIDADE_FATURAR"),
                       i.at("QUANTIDADE_PESO"), i.at("QUANTIDADE_PESO_BRUTO"), i.at("VALOR_UNITARIO"), i.at("DESCONTO")});
    GravaNota(c, p, p.at("CODIGO_CLIENTE"), data, itens);
    c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = :p",
                  {{"p", p.at("SEQUENCIAL_PEDIDO")}});
  }
  return db::Value();
}

// The title to pay of a merchant invoice: the merchant (the order's client,
// its own agent, with a supplier row of its entity) resells to its clients at
// the distributed prices and the firm collects them; it owes the merchant what
// the invoice's items came to above the order's prices (each item's base, the
// quantity of a unit item or the weight of another, times the difference,
// rounded to the cent). Due with the invoice's last title to receive, number
// "MAR" and the invoice number, tied to the invoice and the order. Nothing
// without a supplier row or when the invoice is not above the order's prices.
void TituloPagarMarchant(db::Connection& c, const LinhaPacote& d, int64_t nota) {
  const auto fornecedor = LinhasPacote(
      c,
      "SELECT MIN(F.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F"
      "  JOIN TALVO_FIN.CLIENTE C ON C.ID_ENTIDADE = F.ID_ENTIDADE"
      " WHERE C.CODIGO_CLIENTE = :cliente AND NVL(F.SITUACAO, 'A') = 'A'",
      {{"cliente", d.at("CODIGO_CLIENTE")}});
  if (fornecedor.empty() || fornecedor.front().at("CODIGO_FORNECEDOR").IsNull()) return;
  const db::Value margem = c.QueryValue(
      "SELECT NVL(SUM(ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(I.QUANTIDADE, 0), NVL(I.PESO, NVL(I.QUANTIDADE, 0)))"
      "                     * (NVL(I.VALOR_UNITARIO, 0) - NVL(IP.VALOR_UNITARIO, 0)), 2)), 0)"
      "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "  JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
      " WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota",
      {{"nota", nota}});
  if (margem.AsFloat() <= 0) return;
  const auto n = LinhasPacote(
      c,
      "SELECT N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.DATA_EMISSAO, E.CODIGO_INDICE,"
      "       NVL((SELECT MAX(T.DATA_VENCIMENTO) FROM TALVO_FIN.TITULO_RECEBER T"
      "             WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), N.DATA_EMISSAO) VENCIMENTO,"
      "       (SELECT MIN(ET.SEQUENCIAL_ESPECIE_TITULO) FROM TALVO_FIN.ESPECIE_TITULO ET"
      "         WHERE ET.CODIGO_ESPECIE = 'DUP') ESPECIE"
      "  FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
      " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota",
      {{"nota", nota}});
  const LinhaPacote& r = n.front();
  const int64_t titulo = ChaveLivre(c, "TALVO_FIN.SQ_TITULO_PAGAR", "TALVO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR");
  c.ExecuteWith(
      "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
      " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, VALOR,"
      " DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, TIPO_DESCONTO,"
      " USUARIO_CRIACAO, DATA_CRIACAO)"
      " VALUES (:titulo, :empresa, :empresa, :especie, :numero, '.', :fornecedor, 'D', :indice, :valor, :emissao,"
      " :vencimento, :vencimento, 'N', '00', 'P', TRIM(USER), SYSDATE)",
      {{"titulo", titulo}, {"empresa", r.at("CODIGO_EMPRESA")}, {"especie", r.at("ESPECIE")},
       {"numero", "MAR" + r.at("NOTA_SAIDA").AsString()}, {"fornecedor", fornecedor.front().at("CODIGO_FORNECEDOR")},
       {"indice", r.at("CODIGO_INDICE")}, {"valor", margem}, {"emissao", r.at("DATA_EMISSAO")},
       {"vencimento", r.at("VENCIMENTO")}});
  c.ExecuteWith(
      "INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_PAGAR (ID_RELACIONAMENTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
      " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (TALVO_FIN.SQ_RELACIONAMENTO_TITULO_PAGAR.NEXTVAL, :titulo,"
      " :pedido, :nota)",
      {{"titulo", titulo}, {"pedido", d.at("SEQUENCIAL_PEDIDO")}, {"nota", nota}});
}

// GERA_NOTA_MARCHANT(romaneio, data): an invoice per merchant of the
// distribution of this load list's orders, with the distributed products,
// quantities, unit prices and weights, the distribution's payment condition
// and collection species (the order's when the distribution has none), its
// titles to receive and the merchant's title to pay. A distributed product is tied to the order's first item of that
// product, or of the composed product it is a component of.
db::Value GeraNotaMarchant(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value romaneio = Arg(a, 0);
  db::Value data = Arg(a, 1);
  RomaneioFaturar(c, romaneio, data);
  const auto distribuicoes = LinhasPacote(
      c,
      "SELECT D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE MERCHANT, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,"
      "       P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_CATEGORIA_PEDIDO,"
      "       NVL(D.SEQUENCIAL_CONDICAO_PAGAMENTO, P.SEQUENCIAL_CONDICAO_PAGAMENTO) SEQUENCIAL_CONDICAO_PAGAMENTO,"
      "       NVL(D.ID_ESPECIE_COBRANCA, P.ID_ESPECIE_COBRANCA) ID_ESPECIE_COBRANCA, P.CODIGO_REPRESENTANTE,"
      "       R.SEQUENCIAL_TRANSPORTADORA, CP.SERIE, CP.ESPECIE, CP.CODIGO_NATUREZA_OPERACAO"
      "  FROM TALVO_VEN.DISTRIBUICAO_MARCHANT D"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
      "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :romaneio"
      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM I"
      "                WHERE I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"
      " ORDER BY D.ID_DISTRIBUICAO_MARCHANT",
      {{"romaneio", romaneio}});
  if (distribuicoes.empty())
    db::RaiseApplicationError(20001, "O Romaneio " + Numero(romaneio) + " não possui distribuição de marchant para faturar.");
  for (const LinhaPacote& d : distribuicoes) {
    std::vector<ItemNota> itens;
    for (const auto& i : LinhasPacote(
             c,
             "SELECT (SELECT MIN(IP.SEQUENCIAL_ITEM_PEDIDO) FROM TALVO_VEN.ITEM_PEDIDO IP"
             "         WHERE IP.SEQUENCIAL_PEDIDO = :pedido AND (IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
             "            OR EXISTS (SELECT 1 FROM TALVO_VEN.COMPOSICAO CO WHERE CO.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
             "                          AND CO.SEQUENCIAL_PRODUTO_FILHO = I.SEQUENCIAL_PRODUTO))) SEQUENCIAL_ITEM_PEDIDO,"
             "       I.SEQUENCIAL_PRODUTO, PR.TIPO_UNIDADE_MEDIDA TIPO, I.QUANTIDADE,"
             "       DECODE(NVL(I.PESO_MARCHANT, 0), 0, TO_NUMBER(NULL), I.PESO_MARCHANT) PESO, I.VALOR_UNITARIO,"
             "       TO_NUMBER(NULL) DESCONTO"
             "  FROM TALVO_VEN.DISTRIBUICAO_MARCHANT_ITEM I"
             "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
             " WHERE I.ID_DISTRIBUICAO_MARCHANT = :d ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM",
             {{"d", d.at("ID_DISTRIBUICAO_MARCHANT")}, {"pedido", d.at("SEQUENCIAL_PEDIDO")}}))
      itens.push_back({i.at("SEQUENCIAL_ITEM_PEDIDO"), i.at("SEQUENCIAL_PRODUTO"), i.at("TIPO"), i.at("QUANTIDADE"),
                       i.at("PESO"), db::Value(), i.at("VALOR_UNITARIO"), i.at("DESCONTO")});
    const int64_t nota = GravaNota(c, d, d.at("MERCHANT"), data, itens);
    TituloPagarMarchant(c, d, nota);
  }
  return db::Value();
}

// FATURAMENTO_ANTECIPADO(romaneio, nota): the containers of the load list's
// orders marked for early billing are billed against an invoice issued
// before (not cancelled, of the load list's company); their orders become "F".
db::Value FaturamentoAntecipado(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value romaneio = Arg(a, 0), nota = Arg(a, 1);
  db::Value data;
  const LinhaPacote r = RomaneioFaturar(c, romaneio, data);
  const auto n = LinhasPacote(
      c, "SELECT NOTA_SAIDA, SITUACAO, CODIGO_EMPRESA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n",
      {{"n", nota}});
  if (n.empty() || n.front().at("SITUACAO").AsString() == "C" ||
      n.front().at("CODIGO_EMPRESA").AsInteger() != r.at("CODIGO_EMPRESA").AsInteger())
    db::RaiseApplicationError(20001, "Nota fiscal antecipada " + Numero(nota) + " inválida para o Romaneio " +
                                         Numero(romaneio) + ".");
  const auto pedidos = LinhasPacote(
      c,
      "SELECT DISTINCT P.SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_VEN.CONTAINER C ON C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
      " WHERE P.SEQUENCIAL_ROMANEIO = :r AND NVL(C.FATURAMENTO_ANTECIPADO, 0) = 1 AND C.SEQUENCIAL_NOTA_ANTECIPADA IS NULL"
      "   AND P.SITUACAO = 'A'",
      {{"r", romaneio}});
  if (pedidos.empty())
    db::RaiseApplicationError(20001, "O Romaneio " + Numero(romaneio) + " não possui containers para faturamento antecipado.");
  for (const auto& p : pedidos) {
    c.ExecuteWith(
        "UPDATE TALVO_VEN.CONTAINER SET SEQUENCIAL_NOTA_ANTECIPADA = :n"
        " WHERE SEQUENCIAL_PEDIDO = :p AND NVL(FATURAMENTO_ANTECIPADO, 0) = 1",
        {{"n", nota}, {"p", p.at("SEQUENCIAL_PEDIDO")}});
    c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = :p",
                  {{"p", p.at("SEQUENCIAL_PEDIDO")}});
  }
  return db::Value();
}

// DESFAZER_FATURAMENTO(romaneio[, pedido]): the exact inverse of billing the
// group (with an order, of that order's billing alone; nothing for a
// redelivery order, whose invoice is its first delivery's): its
// billing invoices (with items, NF-e rows, titles, links and stored slips)
// go, the weighed boxes are free again, the orders are "A" again and the
// series counters step back. Refused, with nothing changed, once an invoice
// was printed, transmitted or cancelled, or a title received anything.
db::Value DesfazerFaturamento(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value romaneio = Arg(a, 0);
  if (c.QueryValue("SELECT 1 FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r", {{"r", romaneio}}).IsNull())
    db::RaiseApplicationError(20001, "Romaneio " + Numero(romaneio) + " não encontrado.");
  // With an order (the issued-invoice list's undo), only that order's billing.
  const db::Value pedido = Arg(a, 1);
  // A redelivery order's invoice belongs to the billing of its first delivery:
  // undoing this load list's row of it leaves the invoice alone.
  if (!pedido.IsNull() &&
      c.QueryValue("SELECT NVL(REENTREGA, 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}})
              .AsInteger() != 0)
    return db::Value();
  db::Params p{{"r", romaneio}};
  if (!pedido.IsNull()) p.push_back({"pedido", pedido});
  const std::string kNotas =
      std::string("SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA NS"
                  "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
                  "  JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                  " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :r AND NVL(NS.ORIGEM, 'A') = 'A'") +
      (pedido.IsNull() ? "" : " AND NS.SEQUENCIAL_PEDIDO = :pedido");
  const std::string notas = "(" + kNotas + ")";
  const auto bloqueada = LinhasPacote(
      c,
      "SELECT NS.NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA NS LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
      " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN " + notas +
          "   AND (NVL(NS.SITUACAO, 'G') <> 'G' OR NVL(NF.SITUACAO, 'D') NOT IN ('D', 'R'))"
          " ORDER BY NS.NOTA_SAIDA",
      p);
  if (!bloqueada.empty())
    db::RaiseApplicationError(20001, "A nota fiscal " + bloqueada.front().at("NOTA_SAIDA").AsString() +
                                         " já foi impressa, transmitida ou cancelada: o faturamento do Romaneio " +
                                         Numero(romaneio) + " não pode ser desfeito.");
  const std::string titulos =
      "(SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER RT"
      "  WHERE RT.SEQUENCIAL_NOTA_SAIDA IN " + notas + ")";
  if (!c.QueryValue("SELECT MAX(NUMERO_TITULO) FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN " + titulos +
                        " AND (DATA_BAIXA IS NOT NULL OR NVL(VALOR_BAIXADO, 0) > 0)",
                    p)
           .IsNull())
    db::RaiseApplicationError(20001, "O Romaneio " + Numero(romaneio) +
                                         " possui títulos com recebimento: o faturamento não pode ser desfeito.");
  // The series counters step back to before the first number undone.
  const auto series = LinhasPacote(
      c, "SELECT CODIGO_EMPRESA, SERIE, MIN(NOTA_SAIDA) PRIMEIRA FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN " +
             notas + " GROUP BY CODIGO_EMPRESA, SERIE",
      p);
  const auto pedidos = LinhasPacote(
      c, "SELECT DISTINCT SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas, p);
  c.ExecuteWith("DELETE FROM TALVO_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL IN"
                " (SELECT ID_NOTA_FISCAL FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas + ")", p);
  c.ExecuteWith("DELETE FROM TALVO_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas, p);
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN " + titulos, p);
  c.ExecuteWith("DELETE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN " + titulos, p);
  c.ExecuteWith("DELETE FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas, p);
  c.ExecuteWith(
      "UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL WHERE ID_ITEM_SAIDA_PRODUTO IN"
      " (SELECT ID_ITEM_SAIDA_PRODUTO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas + ")",
      p);
  c.ExecuteWith("DELETE FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas, p);
  c.ExecuteWith("DELETE FROM TALVO_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas, p);
  c.ExecuteWith("DELETE FROM TALVO_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA IN " + notas, p);
  // The invoices last: every statement above finds them through the orders.
  std::vector<db::Value> chaves;
  for (const auto& n : LinhasPacote(c, kNotas, p)) chaves.push_back(n.at("SEQUENCIAL_NOTA_SAIDA"));
  for (const auto& n : chaves)
    c.ExecuteWith("DELETE FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"n", n}});
  for (const auto& s : series)
    c.ExecuteWith(
        "UPDATE TALVO_MAT.NUMERACAO_NFE SET ULTIMO_NUMERO = :u"
        " WHERE CODIGO_EMPRESA = :e AND SERIE = :s AND ULTIMO_NUMERO >= :u",
        {{"u", s.at("PRIMEIRA").AsInteger() - 1}, {"e", s.at("CODIGO_EMPRESA")}, {"s", s.at("SERIE")}});
  for (const auto& o : pedidos)
    c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = :p AND SITUACAO = 'F'",
                  {{"p", o.at("SEQUENCIAL_PEDIDO")}});
  return db::Value();
}


// GERA_TITULO(nota, agente, especie_cobranca, condicao): the titles of an
// invoice typed or changed by hand (the outgoing-invoice editor's "G&erar
// Títulos "), one per instalment of the condition as the billing run makes
// them, of the invoice's total, with the given agent and collection kind;
// each linked to the invoice and its order. Refused, with nothing written,
// for an unknown invoice, condition or collection kind, an invoice that has
// titles already, and one whose total is not above zero.
db::Value GeraTitulo(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value nota = Arg(a, 0), agente = Arg(a, 1), especie = Arg(a, 2), condicao = Arg(a, 3);
  const auto notas = LinhasPacote(
      c,
      "SELECT CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, DATA_EMISSAO, NVL(VALOR_TOTAL, 0) VALOR_TOTAL"
      "  FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
      {{"nota", nota}});
  if (notas.empty()) db::RaiseApplicationError(20001, "Nota fiscal " + Numero(nota) + " não encontrada.");
  const LinhaPacote& n = notas.front();
  if (c.QueryValue("SELECT 1 FROM TALVO_VEN.CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :c",
                   {{"c", condicao}})
          .IsNull())
    db::RaiseApplicationError(20001, "Condição de pagamento " + Numero(condicao) + " não encontrada.");
  const auto conta = ContaDaEspecie(c, especie, n.at("CODIGO_EMPRESA"));
  if (conta.empty()) db::RaiseApplicationError(20001, "Espécie de cobrança " + Numero(especie) + " não encontrada.");
  const int64_t existentes =
      c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
                   {{"nota", nota}})
          .AsInteger();
  if (existentes > 0)
    db::RaiseApplicationError(20001, "A nota fiscal " + Numero(n.at("NOTA_SAIDA")) + " já possui títulos.");
  const db::Value total = n.at("VALOR_TOTAL");
  if (total.AsFloat() <= 0)
    db::RaiseApplicationError(20001, "A nota fiscal " + Numero(n.at("NOTA_SAIDA")) + " não possui valor para gerar títulos.");
  auto parcelas = LinhasPacote(c,
                               "SELECT NUMERO_PARCELA, NVL(QUANTIDADE_DIAS, 0) DIAS FROM TALVO_VEN.PARCELA_CONDICAO"
                               " WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao ORDER BY NUMERO_PARCELA",
                               {{"condicao", condicao}});
  if (parcelas.empty()) parcelas.push_back({{"NUMERO_PARCELA", db::Value(1)}, {"DIAS", db::Value(0)}});
  const LinhaPacote& ec = conta.front();
  const db::Value data = n.at("DATA_EMISSAO").IsNull() ? c.QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL") : n.at("DATA_EMISSAO");
  db::Value lancado(0);
  const size_t total_parcelas = parcelas.size();
  for (size_t k = 0; k < total_parcelas; ++k) {
    db::Value valor;
    if (k + 1 == total_parcelas)
      valor = c.QueryValue("SELECT :t - :l FROM DUAL", {{"t", total}, {"l", lancado}});
    else
      valor = c.QueryValue("SELECT ROUND(:t / :n, 2) FROM DUAL",
                           {{"t", total}, {"n", static_cast<int64_t>(total_parcelas)}});
    lancado = Soma(c, lancado, valor);
    const int64_t titulo =
        ChaveLivre(c, "TALVO_FIN.SQ_TITULO_RECEBER", "TALVO_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER");
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
        " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE,"
        " SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR,"
        " CODIGO_REPRESENTANTE, ORIGEM, SITUACAO_APROVACAO)"
        " VALUES (:titulo, :empresa, :empresa, :numero, :cliente, :nota, :especie, :banco, :conta, :especie_titulo, :empenho,"
        " :data, :data + :dias, :data + :dias, :valor, :representante, 'F', 'A')",
        {{"titulo", titulo}, {"empresa", n.at("CODIGO_EMPRESA")},
         {"numero", Numero(n.at("NOTA_SAIDA")) + "-" + std::to_string(k + 1)}, {"cliente", n.at("CODIGO_CLIENTE")},
         {"nota", nota}, {"especie", especie}, {"banco", ec.at("CODIGO_BANCO")}, {"conta", ec.at("CONTA")},
         {"especie_titulo", ec.at("SEQUENCIAL_ESPECIE_TITULO")}, {"empenho", ec.at("CODIGO_EMPENHO")}, {"data", data},
         {"dias", parcelas[k].at("DIAS")}, {"valor", valor}, {"representante", agente}});
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER,"
        " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO)"
        " VALUES (TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :titulo, :nota, :pedido)",
        {{"titulo", titulo}, {"nota", nota}, {"pedido", n.at("SEQUENCIAL_PEDIDO")}});
  }
  c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao"
                " WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
                {{"condicao", condicao}, {"nota", nota}});
  return db::Value();
}

// CALCULA_PESO_B(nota): the invoice's weights from its items: the net weight
// adds each item's weighings (its own PESO when it has none), the gross
// weight each item's PESO_BRUTO (its net weight when it has none).
db::Value CalculaPesoB(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value nota = Arg(a, 0);
  const char* const kLiquidoItem =
      "NVL((SELECT SUM(L.PESO) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L"
      "      WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO), NVL(I.PESO, 0))";
  const int n = c.ExecuteWith(
      std::string("UPDATE TALVO_MAT.NOTA_SAIDA SET"
                  " PESO_LIQUIDO = (SELECT NVL(SUM(") + kLiquidoItem +
          "), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota),"
          " PESO_BRUTO = (SELECT NVL(SUM(NVL(I.PESO_BRUTO, " + kLiquidoItem +
          ")), 0) FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota)"
          " WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
      {{"nota", nota}});
  if (n == 0) db::RaiseApplicationError(20001, "Nota fiscal " + Numero(nota) + " não encontrada.");
  return db::Value();
}

}  // namespace

void RefazLinhasIcms(db::Connection& c, const db::Value& nota) {
  c.ExecuteWith(
      "DELETE FROM TALVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota AND CODIGO_TIPO_IMPOSTO = 1"
      " AND CODIGO_TIPO_TRIBUTACAO IN (1, 2)",
      {{"nota", nota}});
  const auto grupos = LinhasPacote(
      c,
      "SELECT CASE WHEN NVL(ALIQUOTA_ICMS, 0) > 0 THEN 1 ELSE 2 END TRIBUTACAO, CODIGO_NATUREZA_OPERACAO,"
      "       NVL(ALIQUOTA_ICMS, 0) ALIQUOTA,"
      "       SUM(CASE WHEN NVL(ALIQUOTA_ICMS, 0) > 0 THEN NVL(BASE_CALCULO_ICMS, 0) ELSE NVL(TOTAL_ITEM, 0) END) BASE,"
      "       SUM(NVL(VALOR_ICMS, 0)) VALOR"
      "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :nota"
      " GROUP BY CASE WHEN NVL(ALIQUOTA_ICMS, 0) > 0 THEN 1 ELSE 2 END, CODIGO_NATUREZA_OPERACAO, NVL(ALIQUOTA_ICMS, 0)"
      " ORDER BY 1, 2, 3",
      {{"nota", nota}});
  for (const LinhaPacote& g : grupos)
    c.ExecuteWith(
        "INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO,"
        " CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)"
        " VALUES (TALVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :nota, 1, :tributacao, :natureza, :base, :aliquota, :valor)",
        {{"nota", nota}, {"tributacao", g.at("TRIBUTACAO")}, {"natureza", g.at("CODIGO_NATUREZA_OPERACAO")},
         {"base", g.at("BASE")}, {"aliquota", g.at("ALIQUOTA")}, {"valor", g.at("VALOR")}});
}

void RegisterPkgNotaSaida() {
  db::RegisterRoutine("TALVO_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return DataFaturamento(c, a); });
  auto procedimento = [](const char* nome, db::Value (*fn)(db::Connection&, const std::vector<db::Value>&)) {
    db::RegisterRoutine(nome, db::RoutineKind::Procedure,
                        [fn](db::Connection& c, std::vector<db::Value>& a) { return fn(c, a); });
  };
  procedimento("TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO", &Faturamento);
  procedimento("TALVO_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT", &GeraNotaMarchant);
  procedimento("TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO", &FaturamentoAntecipado);
  procedimento("TALVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO", &DesfazerFaturamento);
  procedimento("TALVO_VEN.PKG_NOTA_SAIDA.TRIBUTACAO", &Tributacao);
  procedimento("TALVO_VEN.PKG_NOTA_SAIDA.GERA_TITULO", &GeraTitulo);
  procedimento("TALVO_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B", &CalculaPesoB);
}

}  // namespace database::packages
