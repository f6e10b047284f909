#include "orders/AlocacaoRomaneio.h"

#include <cmath>

namespace alocacao_romaneio {

namespace {

// The order's own columns the screens show and act on.
const char* const kColunasPedido =
    "PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.CODIGO_EMPRESA, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_CLIENTE,"
    " PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA, PEDIDO.SITUACAO, PEDIDO.FECHADO, PEDIDO.SITUACAO_SINTEGRA,"
    " PEDIDO.USUARIO_DIGITACAO, PEDIDO.TIPO_FRETE, PEDIDO.CODIGO_MODALIDADE_FRETE, PEDIDO.ID_EQUIPE_VENDA,"
    " PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.ID_ESPECIE_COBRANCA,"
    " PEDIDO.SEQUENCIAL_LOCAL_ENTREGA, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.SEQUENCIAL_ROMANEIO,"
    " PEDIDO.ORDEM_CARREGAMENTO";

// The value of one item, rounded to the cent. An item sold by unit of a kilo
// product is worth its pieces times the product's gross weight; another item
// by unit its shipped quantity (the ordered one while none shipped). The twin
// looks at the product's unit alone and leaves out an item whose shipped
// quantity is unknown, as the plain screen's load list does.
std::string ValorItem(bool unidadeMedidaSomente, bool expedidoNuloFora) {
  const std::string unidade =
      unidadeMedidaSomente ? "PR.CODIGO_UNIDADE_MEDIDA" : "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)";
  const std::string quantidade =
      expedidoNuloFora ? "CASE WHEN I.QUANTIDADE_EXPEDIDO = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_EXPEDIDO END"
                       : "CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_EXPEDIDO END";
  return "ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN\n"
         "                 CASE WHEN " + unidade + " = 'KG' THEN I.QUANTIDADE * PR.PESO_BRUTO * I.VALOR_UNITARIO\n"
         "                      ELSE (" + quantidade + ") * I.VALOR_UNITARIO END\n"
         "            ELSE I.QUANTIDADE * I.VALOR_UNITARIO END, 2)";
}

std::string ValorPedido(const std::string& pedido, bool unidadeMedidaSomente, bool expedidoNuloFora) {
  return "(SELECT SUM(" + ValorItem(unidadeMedidaSomente, expedidoNuloFora) +
         ")\n"
         "           FROM TALVO_VEN.ITEM_PEDIDO I\n"
         "           LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
         "          WHERE I.SEQUENCIAL_PEDIDO = " + pedido + ")";
}

// The delivery place's address, else the client's.
const char* const kLocalEntrega =
    "CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL\n"
    "            THEN LE.ENDERECO || ' - ' || LE.NUMERO || ' ,' || LE.CIDADE\n"
    "            ELSE CLIENTE.ENDERECO || ' - ' || CLIENTE.NUMERO || ' ,' || CLIENTE.CIDADE END";

const char* const kFrete = "CASE PEDIDO.TIPO_FRETE WHEN 'C' THEN 'CIF' WHEN 'F' THEN 'FOB' ELSE '' END";

// Equal, or both empty (a group of GROUP BY holds its nulls together).
std::string MesmoValor(const std::string& a, const std::string& b) {
  return "(" + a + " = " + b + " OR (" + a + " IS NULL AND " + b + " IS NULL))";
}

// The items of the company's free orders, summed per order: the value and the
// weight. The weight per item is TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO's rule,
// summed here in one pass instead of one call per row.
std::string ItensPedidos(bool carregamento) {
  return "(SELECT I.SEQUENCIAL_PEDIDO,\n"
         "                       SUM(" + ValorItem(carregamento, carregamento) + ") VALOR_TOTAL,\n"
         "                       NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0)\n"
         "                                    ELSE NVL(PR.PESO_BRUTO, 0) * NVL(I.QUANTIDADE, 0) END), 0) PESO\n"
         "                  FROM TALVO_VEN.ITEM_PEDIDO I\n"
         "                  JOIN TALVO_VEN.PEDIDO PI ON PI.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
         "                  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
         "                 WHERE PI.CODIGO_EMPRESA = :CODIGO_EMPRESA AND PI.SEQUENCIAL_ROMANEIO IS NULL\n"
         "                 GROUP BY I.SEQUENCIAL_PEDIDO) IT";
}

// The company's free marchant orders counted per group (region or team, and
// the dates that make the group), joined to each row instead of counted per row.
std::string MarchantsPorGrupo(bool regiao, bool entrega) {
  const std::string grupo = regiao ? "NVL(P2.SEQUENCIAL_REGIAO_VENDA, 0)" : "P2.ID_EQUIPE_VENDA";
  const std::string datas = std::string("P2.DATA_EMISSAO") + (entrega ? ", P2.DATA_ENTREGA" : "");
  std::string sql =
      "(SELECT " + grupo + " GRUPO, " + datas + ", COUNT(*) QTDE\n"
      "                  FROM TALVO_VEN.PEDIDO P2\n"
      "                  JOIN TALVO_FIN.REPRESENTANTE R2 ON R2.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
      "                  JOIN TALVO_FIN.TIPO_COMISSAO T2 ON T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO\n"
      "                  JOIN TALVO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE\n"
      "                 WHERE T2.COMPOSICAO = 'R' AND R2.ID_ENTIDADE = C2.ID_ENTIDADE\n"
      "                   AND NVL(P2.SITUACAO, 'X') <> 'C' AND P2.SEQUENCIAL_ROMANEIO IS NULL\n"
      "                   AND P2.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
      "                 GROUP BY " + grupo + ", " + datas + ") MC\n"
      "            ON MC.GRUPO = " + (regiao ? "NVL(PEDIDO.SEQUENCIAL_REGIAO_VENDA, 0)" : "PEDIDO.ID_EQUIPE_VENDA") +
      "\n           AND " + MesmoValor("MC.DATA_EMISSAO", "PEDIDO.DATA_EMISSAO");
  if (entrega) sql += "\n           AND " + MesmoValor("MC.DATA_ENTREGA", "PEDIDO.DATA_ENTREGA");
  return sql;
}

}  // namespace

std::string SqlPedidos(bool carregamento, bool regiao, bool filtroData) {
  const std::string prg = carregamento ? "6544" : "0231";
  // Marchant orders count within the row's region or team and emission date,
  // and delivery date too on the plain screen by region or filtered by it.
  const bool entrega = !carregamento && (regiao || filtroData);
  std::string sql =
      "SELECT /*PRG# " + prg + "*/ X.*\n"
      "  FROM (SELECT " + std::string(kColunasPedido) + ",\n"
      "               EN.CPF_CNPJ CGC_CLIENTE, EN.NOME RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA FANTASIA,\n"
      "               SC.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
      "               TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
      "               CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
      "               REP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
      "               CAT.DESCRICAO DESCRICAO_CATEGORIA, EN.CEP, CI.DESCRICAO CIDADE, CI.UF, CEP.BAIRRO,\n"
      "               IT.VALOR_TOTAL, NVL(ECR.PEDIDO_MINIMO, 0) PEDIDO_MINIMO,\n"
      "               NVL(ECC.QTDE, 0) ESPECIES_CLIENTE, TC.COMPOSICAO, NVL(MC.QTDE, 0) QTDE_MARCHANT,\n"
      "               " + kFrete + " FRETE,\n"
      "               " + kLocalEntrega + " LOCAL_ENTREGA" +
      (carregamento ? std::string()
                    : ",\n               CASE TC.COMPOSICAO WHEN 'S' THEN 'Padrão' WHEN 'O' THEN 'Sobre Preço'"
                      " WHEN 'R' THEN 'Repasse' WHEN 'M' THEN 'Margem' END DESCRICAO_COMPOSICAO") +
      ",\n               IT.PESO PESO_TOTAL_PEDIDO"
      "\n          FROM TALVO_VEN.PEDIDO PEDIDO\n";
  if (!regiao) sql += "          JOIN TALVO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA\n";
  sql +=
      "          JOIN TALVO_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
      "          JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
      "          JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
      "          JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
      "          JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
      "          JOIN TALVO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
      "          JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n";
  // The client's situation: required, except on the plain screen by region.
  sql += std::string(carregamento || !regiao ? "          JOIN" : "          LEFT JOIN") +
         " TALVO_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE\n";
  // Only orders with items are listed: the items' sums join as an inner join.
  sql +=
      "          JOIN " + ItensPedidos(carregamento) + " ON IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
      "          LEFT JOIN TALVO_FIN.CEP CEP ON CEP.CEP = EN.CEP\n"
      "          LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CEP.CODIGO_CIDADE\n"
      "          LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA\n"
      "          LEFT JOIN TALVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO\n"
      "          LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA_REPRES ECR ON ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
      "                                                        AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
      "          LEFT JOIN (SELECT CODIGO_CLIENTE, COUNT(*) QTDE FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE\n"
      "                      GROUP BY CODIGO_CLIENTE) ECC ON ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
      "          LEFT JOIN " + MarchantsPorGrupo(regiao, entrega) + "\n"
      "         WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0\n"
      "           AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL\n"
      "           AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n";
  sql += carregamento ? "           AND NVL(PEDIDO.SITUACAO, 'X') <> 'C'\n"
                      : "           AND NVL(PEDIDO.SITUACAO, 'X') NOT IN ('C', 'R', 'E')\n"
                        "           AND PEDIDO.FECHADO = 1\n";
  sql += regiao ? "           AND (:SEQUENCIAL_REGIAO_VENDA = 0 OR PEDIDO.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA)\n"
                : "           AND (:CODIGO_EQUIPE_VENDA = 0 OR EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA)\n";
  if (carregamento || filtroData)
    sql += "           AND TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)\n";
  else
    sql += "           AND (:FILTRAR_DATA = 0 OR TRUNC(PEDIDO.DATA_EMISSAO) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL))\n";
  if (filtroData)
    sql += "           AND TRUNC(PEDIDO.DATA_ENTREGA) BETWEEN TRUNC(:DATA_INICIAL_FILTRO) AND TRUNC(:DATA_FINAL_FILTRO)\n";
  if (!carregamento)
    sql += "           AND (:VISUALIZA_PEDIDOS_USUARIO = 0 OR PEDIDO.USUARIO_DIGITACAO = USER)\n"
           "           AND NVL(PEDIDO.SITUACAO_SINTEGRA, 'X') NOT IN ('N', 'B')\n";
  if (!carregamento && !filtroData) sql += "           /*FILTRO_PEDIDOS*/\n";
  sql +=
      "       ) X\n"
      " WHERE NVL(X.VALOR_TOTAL, X.PEDIDO_MINIMO) >= X.PEDIDO_MINIMO OR X.ESPECIES_CLIENTE = 1\n"
      "/* Clausula ORDER BY */\n"
      " ORDER BY X.SEQUENCIAL_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.FANTASIA, X.LOCAL_ENTREGA";
  return sql;
}

std::string SqlPedidoRomaneio(bool carregamento) {
  const std::string ordem =
      carregamento ? "NVL(X.ORDEM_CARREGAMENTO, 0), X.NUMERO_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE,"
                     " X.FANTASIA, X.LOCAL_ENTREGA"
                   : "CASE WHEN NVL(X.ORDEM_CARREGAMENTO, 0) = 0 THEN 9999 ELSE X.ORDEM_CARREGAMENTO END, X.NUMERO_PEDIDO,"
                     " X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.LOCAL_ENTREGA";
  const std::string valor = carregamento ? ValorPedido("PEDIDO.SEQUENCIAL_PEDIDO", true, true)
                                         : ValorPedido("PEDIDO.SEQUENCIAL_PEDIDO", false, true);
  return "SELECT /*PRG# " + std::string(carregamento ? "6544" : "0231") +
         "*/ X.*, TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO(X.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO,\n"
         "       ROW_NUMBER() OVER (ORDER BY " + ordem + ", X.SEQUENCIAL_PEDIDO) POSICAO,\n" +
         (carregamento ? "       X.ITEM_EXPEDIDO QDTE_EXPEDIDO\n" : "       SUM(X.ITEM_EXPEDIDO) OVER () QDTE_EXPEDIDO\n") +
         "  FROM (SELECT " + std::string(kColunasPedido) + ",\n"
      "               EN.CPF_CNPJ CGC_CLIENTE, EN.NOME RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA FANTASIA,\n"
         "               SC.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
         "               TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
         "               CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
         "               REP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
         "               CAT.DESCRICAO DESCRICAO_CATEGORIA, CI.DESCRICAO CIDADE, CI.UF, CEP.BAIRRO,\n"
         "               NVL(" + valor + ", 0) VALOR_TOTAL,\n"
         "               (SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L\n"
         "                 WHERE L.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) ITEM_EXPEDIDO,\n"
         "               COUNT(*) OVER () QUANTIDADE_REGISTROS,\n"
         "               (SELECT COUNT(*) FROM TALVO_VEN.PEDIDO P2\n"
         "                  JOIN TALVO_FIN.REPRESENTANTE R2 ON R2.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
         "                  JOIN TALVO_FIN.TIPO_COMISSAO T2 ON T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO\n"
         "                  JOIN TALVO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE\n"
         "                 WHERE P2.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO AND T2.COMPOSICAO = 'R'\n"
         "                   AND R2.ID_ENTIDADE = C2.ID_ENTIDADE) MARCHANT,\n"
         "               " + kFrete + " FRETE,\n"
         "               " + kLocalEntrega + " LOCAL_ENTREGA\n"
         "          FROM TALVO_VEN.PEDIDO PEDIDO\n"
         "          JOIN TALVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
         "          JOIN TALVO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE\n"
         "          JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
         "          LEFT JOIN TALVO_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
         "          LEFT JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO\n"
         "          LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
         "          LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
         "          LEFT JOIN TALVO_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE\n"
         "          LEFT JOIN TALVO_FIN.CEP CEP ON CEP.CEP = EN.CEP\n"
         "          LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CEP.CODIGO_CIDADE\n"
         "          LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA\n"
         "         WHERE PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
         "       ) X\n"
         "/* Clausula ORDER BY */\n"
         " ORDER BY " + ordem;
}

std::string SqlRomaneiosSelecao(bool regiao, bool porNumero) {
  std::string sql =
      regiao ? "SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", RV.NOME \"Região de Venda\"\n"
               "  FROM TALVO_VEN.ROMANEIO R\n"
               "  JOIN TALVO_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
               "                                  AND RU.USUARIO = R.USUARIO_VISTO\n"
               "  JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
             : "SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", E.DESCRICAO \"Equipe de Venda\"\n"
               "  FROM TALVO_VEN.ROMANEIO R\n"
               "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
               "  JOIN TALVO_VEN.EQUIPE_VENDA E ON E.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\n"
               "  JOIN TALVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\n"
               "                                       AND U.USERNAME = R.USUARIO_VISTO\n";
  sql += " WHERE R.NUMERO_LACRE IS NULL AND TRUNC(R.DATA) >= TRUNC(SYSDATE) - 90";
  if (porNumero) sql += " AND R.SEQUENCIAL_ROMANEIO = :ROMANEIO";
  return sql;
}

const char* const kSqlRomaneiosPendentes =
    "SELECT /*PRG# 0231*/ SEQUENCIAL_ROMANEIO \"Romaneio\", DATA \"Data\" FROM TALVO_VEN.ROMANEIO"
    " WHERE USUARIO_VISTO = USER AND NVL(EXPEDIDO, 0) = 0";

const char* const kSqlVerificaRoteirizacao =
    "SELECT /*PRG# 0231*/ CASE WHEN EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO P\n"
    "                                         JOIN TALVO_VEN.PEDIDO_INTEGRACAO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "                                        WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
    "                                          AND NVL(I.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R'))\n"
    "            THEN 1 ELSE 0 END POSSUI_ROTEIRIZACAO,\n"
    "       (SELECT CASE PA.LAYOUT_EXPORTACAO_DADOS WHEN 1 THEN 'Roteirizador' WHEN 2 THEN 'Roteirizador Visilog'\n"
    "                    WHEN 3 THEN 'Pathfind' ELSE '' END\n"
    "          FROM TALVO_VEN.PARAMETROS PA WHERE PA.CODIGO_EMPRESA = :CODIGO_EMPRESA) ROTEIRIZADOR\n"
    "  FROM DUAL";

const char* const kSqlPesoRomaneio =
    "SELECT /*PRG# 0231*/ NVL(SUM(TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO(SEQUENCIAL_PEDIDO)), 0)"
    "  FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO";

namespace {

// Runs `corpo` in a transaction of its own, or in the caller's when one is open.
template <typename F>
auto EmTransacao(db::Connection& c, F&& corpo) {
  const bool propria = !c.InTransaction();
  if (propria) c.StartTransaction();
  try {
    auto r = corpo();
    if (propria) c.Commit();
    return r;
  } catch (...) {
    if (propria && c.InTransaction()) c.Rollback();
    throw;
  }
}

std::string Chave(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

double MaiorOrdem(db::Connection& c, double romaneio) {
  const db::Value v = c.QueryValue(
      "SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r",
      {{"r", db::Value(romaneio)}});
  return v.IsNull() ? 0 : v.AsFloat();
}

// The load list's orders in the order its grid lists them.
std::vector<double> PedidosEmOrdem(db::Connection& c, double romaneio, bool carregamento) {
  auto st = c.Prepare(
      carregamento
          ? "SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r"
            " ORDER BY NVL(ORDEM_CARREGAMENTO, 0), NUMERO_PEDIDO, DATA_EMISSAO, SEQUENCIAL_PEDIDO"
          : "SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r"
            " ORDER BY CASE WHEN NVL(ORDEM_CARREGAMENTO, 0) = 0 THEN 9999 ELSE ORDEM_CARREGAMENTO END,"
            " NUMERO_PEDIDO, DATA_EMISSAO, SEQUENCIAL_PEDIDO");
  st.Bind("r", db::Value(romaneio));
  std::vector<double> out;
  while (st.Step()) out.push_back(st.Column(0).AsFloat());
  return out;
}

void GravaOrdem(db::Connection& c, double pedido, double ordem) {
  c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :o WHERE SEQUENCIAL_PEDIDO = :p",
                {{"o", db::Value(ordem)}, {"p", db::Value(pedido)}});
}

void Renumera(db::Connection& c, double romaneio, bool carregamento) {
  const std::vector<double> pedidos = PedidosEmOrdem(c, romaneio, carregamento);
  for (size_t i = 0; i < pedidos.size(); ++i) GravaOrdem(c, pedidos[i], static_cast<double>(i + 1));
}

}  // namespace

Inclusao IncluiPedidos(db::Connection& c, double romaneio, const NovoRomaneio* novo,
                       const std::vector<PedidoIncluido>& pedidos, Numeracao numeracao, bool carregamento) {
  Inclusao r;
  if (pedidos.empty()) return r;
  return EmTransacao(c, [&] {
    // Undone unless an order is tied: then not even a new load list stays.
    db::Connection::StatementScope escopo(c);
    double chave = romaneio;
    if (chave == 0 && novo) {
      chave = c.QueryValue("SELECT TALVO_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL").AsFloat();
      c.ExecuteWith(
          "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA,"
          " SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE, EXPEDIDO)"
          " VALUES (:r, :e, SYSDATE, :s, :reg, :u, :oc, :mf, 0)",
          {{"r", db::Value(chave)}, {"e", db::Value(novo->empresa)}, {"s", novo->dataSaida}, {"reg", novo->regiao},
           {"u", db::Value(novo->usuario)}, {"oc", novo->objetoCusto}, {"mf", novo->modalidadeFrete}});
    }
    const double maior = MaiorOrdem(c, chave);
    std::vector<double> vinculados;
    for (const PedidoIncluido& p : pedidos) {
      // Only while no other desk put it in a load list.
      const int n = c.ExecuteWith(
          "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :r, USUARIO_INCLUSAO_ROMANEIO = :u,"
          " DATA_INCLUSAO_ROMANEIO = :d WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_ROMANEIO IS NULL",
          {{"r", db::Value(chave)}, {"u", db::Value(p.usuario)}, {"d", db::Value(p.data)},
           {"p", db::Value(p.pedido)}});
      if (n == 0)
        r.tomados.push_back(p.pedido);
      else
        vinculados.push_back(p.pedido);
    }
    if (vinculados.empty()) return r;
    switch (numeracao) {
      case Numeracao::Seguida:
        for (size_t i = 0; i < vinculados.size(); ++i) GravaOrdem(c, vinculados[i], maior + static_cast<double>(i + 1));
        break;
      case Numeracao::Unica:
        for (double p : vinculados) GravaOrdem(c, p, maior + static_cast<double>(vinculados.size()));
        break;
      case Numeracao::Quantidade: {
        const double total = c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r",
                                          {{"r", db::Value(chave)}})
                                 .AsFloat();
        for (double p : vinculados) GravaOrdem(c, p, total);
        break;
      }
      case Numeracao::Posicao:
        Renumera(c, chave, carregamento);
        break;
    }
    escopo.Release();
    r.romaneio = chave;
    r.incluidos = static_cast<int>(vinculados.size());
    return r;
  });
}

db::Value ObjetoCustoPedido(db::Connection& c, double pedido) {
  return c.QueryValue(
      "SELECT C.CODIGO_OBJETO_CUSTO FROM TALVO_VEN.PEDIDO P"
      "  JOIN TALVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
      " WHERE P.SEQUENCIAL_PEDIDO = :p",
      {{"p", db::Value(pedido)}});
}

void ValidaObjetoCusto(db::Connection& c, const std::vector<double>& pedidos, const db::Value& objetoCustoRomaneio) {
  const double doRomaneio = objetoCustoRomaneio.IsNull() ? 0 : objetoCustoRomaneio.AsFloat();
  for (double p : pedidos) {
    const db::Value v = ObjetoCustoPedido(c, p);
    if ((v.IsNull() ? 0 : v.AsFloat()) != doRomaneio)
      throw Recusa("A categoria do pedido (" + Chave(p) + ") não possui o mesmo objeto de custo do romaneio!");
  }
}

void ValidaRemocao(db::Connection& c, const std::vector<double>& pedidos) {
  for (double p : pedidos) {
    const db::Value s =
        c.QueryValue("SELECT SITUACAO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p", {{"p", db::Value(p)}});
    if (!s.IsNull() && s.AsString() == "F")
      throw Recusa("Operação não Permitida! O Pedido (" + Chave(p) + "), está Faturado!");
  }
}

Remocao RemovePedidos(db::Connection& c, double romaneio, const std::vector<double>& pedidos, bool carregamento,
                      const std::string& usuario) {
  return EmTransacao(c, [&] {
    ValidaRemocao(c, pedidos);
    for (double p : pedidos)
      c.ExecuteWith(
          "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0"
          " WHERE SEQUENCIAL_PEDIDO = :p AND SEQUENCIAL_ROMANEIO = :r",
          {{"p", db::Value(p)}, {"r", db::Value(romaneio)}});
    Remocao r;
    r.restantes = static_cast<int>(PedidosEmOrdem(c, romaneio, carregamento).size());
    if (r.restantes > 0) {
      Renumera(c, romaneio, carregamento);
    } else {
      r.romaneioExcluido =
          c.ExecuteWith(
              "DELETE FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r AND USUARIO_VISTO = :u"
              " AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :r)"
              " AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_ROMANEIO I WHERE I.SEQUENCIAL_ROMANEIO = :r)",
              {{"r", db::Value(romaneio)}, {"u", db::Value(usuario)}}) > 0;
    }
    return r;
  });
}

void MoveOrdem(db::Connection& c, double romaneio, double pedido, bool adianta) {
  EmTransacao(c, [&] {
    c.ExecuteWith(adianta ? "BEGIN TALVO_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO); END;"
                          : "BEGIN TALVO_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO); END;",
                  {{"SEQUENCIAL_ROMANEIO", db::Value(romaneio)}, {"SEQUENCIAL_PEDIDO", db::Value(pedido)}});
    return 0;
  });
}

Envio EnviaExpedicao(db::Connection& c, double romaneio, double empresa, const std::string& observacoes,
                     bool inverteConformeParametro) {
  return EmTransacao(c, [&] {
    bool inverte = false;
    if (inverteConformeParametro) {
      auto st = c.Prepare("SELECT NVL(UTILIZA_ORDEM_ENTREGA, 0) FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e");
      st.Bind("e", db::Value(empresa));
      if (!st.Step()) return Envio::SemParametros;
      inverte = st.Column(0).AsInteger() == 1;
    }
    c.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET EXPEDIDO = 1, OBSERVACOES = :o WHERE SEQUENCIAL_ROMANEIO = :r",
                  {{"o", db::Value(observacoes)}, {"r", db::Value(romaneio)}});
    if (inverte) {
      // The last to load is delivered first: by loading order descending, 1, 2, 3…
      auto st = c.Prepare(
          "SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :r"
          " ORDER BY NVL(ORDEM_CARREGAMENTO, 0) DESC, SEQUENCIAL_PEDIDO DESC");
      st.Bind("r", db::Value(romaneio));
      std::vector<double> pedidos;
      while (st.Step()) pedidos.push_back(st.Column(0).AsFloat());
      st.Reset();
      for (size_t i = 0; i < pedidos.size(); ++i) GravaOrdem(c, pedidos[i], static_cast<double>(i + 1));
    }
    return Envio::Enviado;
  });
}

}  // namespace alocacao_romaneio
