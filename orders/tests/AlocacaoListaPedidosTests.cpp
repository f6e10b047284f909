// The allocation screens' order list sums each order's items and counts the
// marchant orders of its group in grouped joins. Over a fixture with every
// branch of the value, weight, minimum-order and marchant rules, each of its
// eight forms lists the same rows with the same figures as the former
// statement, which called the weight routine and ran those subqueries per row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "orders/AlocacaoRomaneio.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace {

// The former statement, kept here as the reference of the figures.
namespace por_linha {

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

// The marchant orders (the agent is the client itself, commission composition
// "R") that are not cancelled and in no load list, in the row's group.
std::string QtdeMarchant(const std::string& grupo) {
  return "(SELECT COUNT(*) FROM TALVO_VEN.PEDIDO P2\n"
         "           JOIN TALVO_FIN.REPRESENTANTE R2 ON R2.CODIGO_REPRESENTANTE = P2.CODIGO_REPRESENTANTE\n"
         "           JOIN TALVO_FIN.TIPO_COMISSAO T2 ON T2.ID_TIPO_COMISSAO = R2.ID_TIPO_COMISSAO\n"
         "           JOIN TALVO_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE\n"
         "          WHERE T2.COMPOSICAO = 'R' AND R2.ID_ENTIDADE = C2.ID_ENTIDADE\n"
         "            AND NVL(P2.SITUACAO, 'X') <> 'C' AND P2.SEQUENCIAL_ROMANEIO IS NULL\n"
         "            AND P2.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA" + grupo + ")";
}

std::string MesmaData(const char* coluna) {
  return std::string("\n            AND (P2.") + coluna + " = PEDIDO." + coluna + " OR (P2." + coluna +
         " IS NULL AND PEDIDO." + coluna + " IS NULL))";
}

std::string SqlPedidos(bool carregamento, bool regiao, bool filtroData) {
  const std::string prg = carregamento ? "6544" : "0231";
  std::string grupo = regiao ? "\n            AND NVL(P2.SEQUENCIAL_REGIAO_VENDA, 0) = NVL(PEDIDO.SEQUENCIAL_REGIAO_VENDA, 0)"
                             : "\n            AND P2.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA";
  grupo += MesmaData("DATA_EMISSAO");
  if (!carregamento && (regiao || filtroData)) grupo += MesmaData("DATA_ENTREGA");
  std::string sql =
      "SELECT /*PRG# " + prg + "*/ X.*, TALVO_VEN.CALCULA_PESO_ITENS_PEDIDO(X.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO\n"
      "  FROM (SELECT " + std::string(kColunasPedido) + ",\n"
      "               EN.CPF_CNPJ CGC_CLIENTE, EN.NOME RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA FANTASIA,\n"
      "               SC.SEQUENCIAL_SITUACAO_CLIENTE, SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\n"
      "               TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,\n"
      "               CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
      "               REP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
      "               CAT.DESCRICAO DESCRICAO_CATEGORIA, EN.CEP, CI.DESCRICAO CIDADE, CI.UF, CEP.BAIRRO,\n"
      "               " + ValorPedido("PEDIDO.SEQUENCIAL_PEDIDO", carregamento, carregamento) + " VALOR_TOTAL,\n"
      "               NVL((SELECT ECR.PEDIDO_MINIMO FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
      "                     WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE\n"
      "                       AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
      "               (SELECT COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE ECC\n"
      "                 WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ESPECIES_CLIENTE,\n"
      "               TC.COMPOSICAO, " + QtdeMarchant(grupo) + " QTDE_MARCHANT,\n"
      "               " + kFrete + " FRETE,\n"
      "               " + kLocalEntrega + " LOCAL_ENTREGA" +
      (carregamento ? std::string()
                    : ",\n               CASE TC.COMPOSICAO WHEN 'S' THEN 'Padrão' WHEN 'O' THEN 'Sobre Preço'"
                      " WHEN 'R' THEN 'Repasse' WHEN 'M' THEN 'Margem' END DESCRICAO_COMPOSICAO") +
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
  sql +=
      "          LEFT JOIN TALVO_FIN.CEP CEP ON CEP.CEP = EN.CEP\n"
      "          LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CEP.CODIGO_CIDADE\n"
      "          LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PEDIDO.SEQUENCIAL_LOCAL_ENTREGA\n"
      "          LEFT JOIN TALVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO\n"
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
  sql += "           AND EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO IE WHERE IE.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)\n";
  if (!carregamento && !filtroData) sql += "           /*FILTRO_PEDIDOS*/\n";
  sql +=
      "       ) X\n"
      " WHERE NVL(X.VALOR_TOTAL, X.PEDIDO_MINIMO) >= X.PEDIDO_MINIMO OR X.ESPECIES_CLIENTE = 1\n"
      "/* Clausula ORDER BY */\n"
      " ORDER BY X.SEQUENCIAL_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, X.FANTASIA, X.LOCAL_ENTREGA";
  return sql;
}

}  // namespace por_linha

class ListaAlocacao : public ::testing::Test {
protected:
  void SetUp() override {
    c_ = database::NewTestDatabase();
    c_->CreateUser("VEND_L", "pw");
    c_->Login("VEND_L", "pw");
    hoje_ = c_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();
    for (const char* s : {
             "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO')",
             "INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'PADRAO', 'S')",
             "INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (2, 'REPASSE', 'R')",
             "INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
             "VALUES (1, 10, 'LIBERADO')",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (90, 'VENDEDOR', 90)",
             "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (91, 'VENDEDORA', 91)",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
             "VALUES (90, 90, 'VENDEDOR', 1)",
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
             "VALUES (91, 91, 'VENDEDORA', 1)",
             // Client 3 sells to itself: a marchant.
             "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
             "VALUES (93, 3, 'MARCHANT', 2)",
             // Agent 90 has a minimum order of 100 by slip; agent 91 none.
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
             "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 90, 1, 100)",
             // Client 2 pays by one kind only, client 4 by two.
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (2, 1)",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (4, 1)",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (4, 2)",
             "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, 1, 'T')",
             "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
             "DESCRICAO) VALUES (1, '30', '30 DIAS')",
             "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA')",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')",
             "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTAO', 'CT')",
             "INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 10, 'NORTE')",
             "INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 20, 'SUL')",
             // A box product of 2 kg gross, a product weighed in kilos with no gross weight, a kilo product.
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
             "CODIGO_UNIDADE_MEDIDA) VALUES (1, '1', 'COSTELA CX', 2, 'CX')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "CODIGO_UNIDADE_PESO) VALUES (2, '2', 'PICANHA PECA', 'PC', 'KG')",
             "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, "
             "CODIGO_UNIDADE_MEDIDA) VALUES (3, '3', 'ALCATRA', 1.5, 'KG')",
             "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)"})
      c_->Execute(s);
    for (int k : {1, 2, 3, 4}) {
      const std::string n = std::to_string(k);
      c_->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE) VALUES (" + n + ", 'CLIENTE " +
                  n + "', " + n + ")");
      c_->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, "
                  "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (" + n + ", " + n + ", 'CLIENTE " + n + "', 'CLI" + n + "', 1)");
    }
  }

  struct Pedido {
    int seq, cliente, representante;
    db::Value regiao, equipe;
    int diasEmissao;  // before today; -1: no emission date
    int diasEntrega;  // after today; -1: no delivery date
    const char* situacao = "A";
    int fechado = 1;
    const char* sintegra = "H";
    int empresa = 1;
    db::Value romaneio = db::Value();
  };
  struct Item {
    int produto;
    const char* tipo;  // 'P' by weight, 'U' by unit
    db::Value quantidade, expedido;
    double valor;
  };
  void Insere(const Pedido& p, const std::vector<Item>& itens) {
    c_->ExecuteWith(
        "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
        "DATA_ENTREGA, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO, "
        "SITUACAO_SINTEGRA, ID_EQUIPE_VENDA, SEQUENCIAL_ROMANEIO) "
        "VALUES (:s, :e, :s, :c, :de, :dt, :sit, :f, 1, 1, 1, :r, :reg, 1, :sin, :eq, :rom)",
        {{"s", db::Value(p.seq)}, {"e", db::Value(p.empresa)}, {"c", db::Value(p.cliente)},
         {"de", p.diasEmissao < 0 ? db::Value() : db::Value(hoje_ - p.diasEmissao)},
         {"dt", p.diasEntrega < 0 ? db::Value() : db::Value(hoje_ + p.diasEntrega)}, {"sit", db::Value(p.situacao)},
         {"f", db::Value(p.fechado)}, {"r", db::Value(p.representante)}, {"reg", p.regiao},
         {"sin", db::Value(p.sintegra)}, {"eq", p.equipe}, {"rom", p.romaneio}});
    int n = 0;
    for (const Item& i : itens)
      c_->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                      "QUANTIDADE, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) "
                      "VALUES (:i, :p, :pr, :q, :x, :v, :t)",
                      {{"i", db::Value(p.seq * 10 + n++)}, {"p", db::Value(p.seq)}, {"pr", db::Value(i.produto)},
                       {"q", i.quantidade}, {"x", i.expedido}, {"v", db::Value(i.valor)}, {"t", db::Value(i.tipo)}});
  }
  void Fixture() {
    const db::Value r1(1), r2(2), e1(1), e2(2), nulo;
    // Values: by weight; a box by unit (its pieces); a kilo product by unit (pieces x gross weight);
    // a product weighed in kilos by unit; a product missing from the register; shipped and unknown quantities.
    Insere({1, 1, 91, r1, e1, 0, 1}, {{1, "P", db::Value(10), db::Value(0), 5}, {1, "U", db::Value(3), db::Value(0), 7}});
    Insere({2, 1, 91, r1, e1, 0, 1}, {{2, "U", db::Value(4), db::Value(6), 10}, {99, "U", db::Value(2), nulo, 3},
                                      {3, "U", db::Value(5), db::Value(2), 4}});
    Insere({3, 1, 91, r2, e2, 1, 2}, {{3, "P", nulo, nulo, 8}, {1, "U", db::Value(2), nulo, 9}});
    // Marchant orders: two in one group, one in another region and team, one of another delivery date,
    // one with neither region, team nor dates, one cancelled and one in a load list (neither counts).
    Insere({11, 3, 93, r1, e1, 0, 1}, {{1, "P", db::Value(20), nulo, 2}});
    Insere({12, 3, 93, r1, e1, 0, 1}, {{1, "P", db::Value(30), nulo, 2}});
    Insere({13, 3, 93, r2, e2, 0, 1}, {{1, "P", db::Value(5), nulo, 2}});
    Insere({14, 3, 93, r1, e1, 0, 3}, {{1, "P", db::Value(6), nulo, 2}});
    Insere({15, 3, 93, nulo, nulo, -1, -1}, {{1, "P", db::Value(7), nulo, 2}});
    Insere({16, 3, 93, r1, e1, 0, 1, "C"}, {{1, "P", db::Value(8), nulo, 2}});
    Insere({17, 3, 93, r1, e1, 0, 1, "A", 1, "H", 1, db::Value(1)}, {{1, "P", db::Value(9), nulo, 2}});
    // Under agent 90's minimum: client 2 pays by one kind only and is listed, client 4 by two and is not;
    // above it, listed.
    Insere({21, 2, 90, r1, e1, 0, 1}, {{1, "P", db::Value(1), nulo, 5}});
    Insere({22, 4, 90, r1, e1, 0, 1}, {{1, "P", db::Value(1), nulo, 5}});
    Insere({23, 4, 90, r1, e1, 0, 1}, {{1, "P", db::Value(30), nulo, 5}});
    // Only the twin lists an open, a reproved or a taxpayer-blocked order; nobody one without items,
    // one of another company or one of ten days ago.
    Insere({31, 1, 91, r1, e1, 0, 1, "A", 0}, {{1, "P", db::Value(1), nulo, 5}});
    Insere({32, 1, 91, r1, e1, 0, 1, "R"}, {{1, "P", db::Value(1), nulo, 5}});
    Insere({33, 1, 91, r1, e1, 0, 1, "A", 1, "N"}, {{1, "P", db::Value(1), nulo, 5}});
    Insere({34, 1, 91, r1, e1, 0, 1}, {});
    Insere({35, 1, 91, r1, e1, 0, 1, "A", 1, "H", 2}, {{1, "P", db::Value(1), nulo, 5}});
    Insere({36, 1, 91, r1, e1, 10, 1}, {{1, "P", db::Value(1), nulo, 5}});
  }

  // Every row of the statement, each column as text, keyed by its name.
  std::vector<std::map<std::string, std::string>> Linhas(const std::string& sql, bool filtrarData) {
    db::Database base;
    base.AttachHandle(c_.get());
    db::Query q(&base);
    q.SQL().SetText(sql);
    for (const char* p : {"CODIGO_EMPRESA", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "FILTRAR_DATA",
                          "VISUALIZA_PEDIDOS_USUARIO", "DATA", "DATA_FINAL", "DATA_INICIAL_FILTRO", "DATA_FINAL_FILTRO"}) {
      if (!q.Params().FindParam(p)) continue;
      const std::string n = p;
      if (n == "CODIGO_EMPRESA") q.ParamByName(p).SetAsFloat(1);
      else if (n == "FILTRAR_DATA") q.ParamByName(p).SetAsFloat(filtrarData ? 1 : 0);
      else if (n == "DATA" || n == "DATA_INICIAL_FILTRO") q.ParamByName(p).SetAsDateTime(hoje_ - 5);
      else if (n == "DATA_FINAL" || n == "DATA_FINAL_FILTRO") q.ParamByName(p).SetAsDateTime(hoje_ + 5);
      else q.ParamByName(p).SetAsFloat(0);
    }
    q.Open();
    std::vector<std::map<std::string, std::string>> out;
    for (q.First(); !q.Eof(); q.Next()) {
      std::map<std::string, std::string> linha;
      for (int i = 0; i < q.FieldCount(); ++i)
        linha[q.Fields(i).FieldName()] = q.Fields(i).IsNull() ? "<nulo>" : q.Fields(i).AsString();
      out.push_back(linha);
    }
    q.Close();
    base.DetachHandle();
    return out;
  }
  std::vector<std::string> Pedidos(const std::vector<std::map<std::string, std::string>>& linhas) {
    std::vector<std::string> out;
    for (const auto& l : linhas) out.push_back(l.at("SEQUENCIAL_PEDIDO"));
    return out;
  }
  const std::map<std::string, std::string>& Do(const std::vector<std::map<std::string, std::string>>& linhas,
                                               const std::string& pedido) {
    for (const auto& l : linhas)
      if (l.at("SEQUENCIAL_PEDIDO") == pedido) return l;
    static const std::map<std::string, std::string> vazio;
    ADD_FAILURE() << "order " << pedido << " not listed";
    return vazio;
  }

  std::unique_ptr<db::Connection> c_;
  double hoje_ = 0;
};

TEST_F(ListaAlocacao, EveryFormListsTheSameRowsAndFiguresAsThePerRowStatement) {
  Fixture();
  struct Caso {
    bool carregamento, regiao, filtroData, filtrarData;
    std::vector<std::string> pedidos;
  };
  // Order 15 has no team (the lists by team leave it out) and no dates; 36 is of ten days ago.
  const std::vector<std::string> regiao = {"1", "2", "3", "11", "12", "13", "14", "15", "21", "23", "36"};
  const std::vector<std::string> equipe = {"1", "2", "3", "11", "12", "13", "14", "21", "23", "36"};
  const std::vector<std::string> periodo = {"1", "2", "3", "11", "12", "13", "14", "21", "23"};
  const std::vector<std::string> gemeo = {"1", "2", "3", "11", "12", "13", "14", "21", "23", "31", "32", "33"};
  const Caso casos[] = {
      {false, true, false, false, regiao}, {false, false, false, false, equipe},
      {false, true, false, true, periodo}, {false, false, true, true, periodo},
      {false, true, true, true, periodo},  {true, true, false, true, gemeo},
      {true, false, false, true, gemeo},   {true, false, true, true, gemeo},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.carregamento ? "twin" : "plain") + (k.regiao ? " by region" : " by team") +
                 (k.filtroData ? ", delivery filter" : "") + (k.filtrarData ? ", period" : ""));
    const auto antes = Linhas(por_linha::SqlPedidos(k.carregamento, k.regiao, k.filtroData), k.filtrarData);
    const auto agora = Linhas(alocacao_romaneio::SqlPedidos(k.carregamento, k.regiao, k.filtroData), k.filtrarData);
    EXPECT_EQ(Pedidos(agora), k.pedidos);
    ASSERT_EQ(Pedidos(agora), Pedidos(antes));
    for (size_t i = 0; i < agora.size(); ++i) EXPECT_EQ(agora[i], antes[i]) << "order " << Pedidos(agora)[i];
  }
}

TEST_F(ListaAlocacao, TheFiguresOfTheFixtureAreTheRulesOwn) {
  // The comparison above holds only if the fixture reaches each rule: these are its figures.
  Fixture();
  const auto regiao = Linhas(alocacao_romaneio::SqlPedidos(false, true, false), false);
  const auto equipe = Linhas(alocacao_romaneio::SqlPedidos(false, false, false), false);
  const auto gemeo = Linhas(alocacao_romaneio::SqlPedidos(true, false, false), true);
  struct Caso {
    const std::vector<std::map<std::string, std::string>>& linhas;
    const char* pedido;
    const char* coluna;
    double esperado;
  };
  const Caso casos[] = {
      // 10 kg x 5 + 3 boxes x 7; 10 kg + 3 x 2 kg.
      {regiao, "1", "VALOR_TOTAL", 71}, {regiao, "1", "PESO_TOTAL_PEDIDO", 16},
      // Pieces weighed in kilos without a gross weight are worth nothing, the missing product its
      // ordered quantity (2 x 3), the kilo product pieces x gross weight (5 x 1,5 x 4); only the kilo
      // product weighs. The twin looks at the unit alone: the pieces by shipped quantity (6 x 10),
      // and leaves out the missing product, whose shipped quantity is unknown.
      {regiao, "2", "VALOR_TOTAL", 36}, {regiao, "2", "PESO_TOTAL_PEDIDO", 7.5}, {gemeo, "2", "VALOR_TOTAL", 90},
      {regiao, "3", "PEDIDO_MINIMO", 0}, {regiao, "21", "PEDIDO_MINIMO", 100}, {regiao, "23", "PEDIDO_MINIMO", 100}, {regiao, "21", "ESPECIES_CLIENTE", 1},
      // Marchants: 11 and 12 share region, team and dates; 14 another delivery date (counted apart by region only).
      {regiao, "11", "QTDE_MARCHANT", 2}, {regiao, "14", "QTDE_MARCHANT", 1}, {equipe, "14", "QTDE_MARCHANT", 3},
      {regiao, "13", "QTDE_MARCHANT", 1}, {regiao, "15", "QTDE_MARCHANT", 1},
      // Any order of a group shows its marchant count: 1 shares 11's group, 3 is in none.
      {regiao, "1", "QTDE_MARCHANT", 2}, {regiao, "3", "QTDE_MARCHANT", 0},
  };
  for (const Caso& k : casos) {
    const auto& l = Do(k.linhas, k.pedido);
    if (l.empty()) continue;
    EXPECT_NEAR(db::StrToFloat(l.at(k.coluna)), k.esperado, 1e-9) << "order " << k.pedido << " " << k.coluna;
  }
}

}  // namespace
