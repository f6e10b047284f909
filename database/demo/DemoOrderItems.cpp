// The item entry of the demo company: the order catalogue as sales products
// (material, line released to both demo representatives, unit and shipping
// mode), a price list per table (one product blocked, one without net weight,
// one released below the table, one in a FIFO campaign), and finished-goods
// stock in boxes and pallets at a chamber of the company's warehouse; price releases below the
// table (a table varying with the quantity, default products, the users' authority bands).
#include <tuple>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {
void Sql(db::Connection& c, const std::string& s, db::Params p = {}) { c.ExecuteWith(s, std::move(p)); }
}  // namespace

void SeedOrderItems(db::Connection& c, const std::string& user) {
  // The line of the order catalogue, released to both representatives with a 2% commission.
  Sql(c, "INSERT INTO TALVO_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES (511, 51, 'CORTES BOVINOS')");
  for (int r : {390, 391})
    Sql(c, "INSERT INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA, "
           "DESCONTO, COMISSAO) VALUES (:r, :r, 511, 0, 2)",
        {{"r", r}});
  // A product without net weight joins the catalogue (the item save refuses it).
  Sql(c, "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
         "TIPO_UNIDADE_MEDIDA, ATIVO) VALUES (5005, '50005', 'Cupim bovino resfriado', 'KG', 'P', 1)");
  struct Produto {
    int id;
    const char* tipo;     // U units, P kilos
    const char* unidade;  // the unit the price is given in
    double preco, minimo, maximo;
    int bloqueado;
  } produtos[] = {{5001, "P", "KG", 39.90, 38.50, 45.00, 0},  {5002, "P", "KG", 32.50, 31.00, 40.00, 0},
                  {5003, "U", "CX", 280.00, 270.00, 320.00, 0}, {5004, "P", "KG", 29.90, 29.00, 35.00, 1},
                  {5005, "P", "KG", 35.00, 34.00, 40.00, 0}};
  for (const Produto& p : produtos) {
    Sql(c, "INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL) "
           "SELECT :i, DESCRICAO, 'P' FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :i "
           "AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = :i)",
        {{"i", p.id}});
    Sql(c, "UPDATE TALVO_VEN.PRODUTO SET CODIGO_MATERIAL = :i, SEQUENCIAL_LINHA = 511, TIPO_UNIDADE_EXPEDICAO = :t, "
           "FORMA_EXPEDICAO_PADRAO = 'L', CODIGO_UNIDADE_MEDIDA = :u, FORMA_MOVIMENTACAO = 'Q' "
           "WHERE SEQUENCIAL_PRODUTO = :i",
        {{"i", p.id}, {"t", p.tipo}, {"u", p.unidade}});
    // Every table of company 1 prices the catalogue (a new order takes its client's section table).
    Sql(c, "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
           "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO, BLOQUEADO) "
           "SELECT 5000000 + T.SEQUENCIAL_TABELA_PRECO * 10 + :k, T.SEQUENCIAL_TABELA_PRECO, 501, :p, :preco, :min, "
           ":max, :b FROM TALVO_VEN.TABELA_PRECO T WHERE T.CODIGO_EMPRESA = 1 AND NVL(T.CANCELADO, 0) = 0",
        {{"k", p.id % 10}, {"p", p.id}, {"preco", p.preco}, {"min", p.minimo}, {"max", p.maximo}, {"b", p.bloqueado}});
  }
  for (const char* unidade : {"KG", "CX"})
    Sql(c, "INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT :u, :d FROM DUAL "
           "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :u)",
        {{"u", unidade}, {"d", std::string(unidade) == "KG" ? "QUILOGRAMA" : "CAIXA"}});
  // Company 1's tables propose their price to the clerk (its type does not leave the price to be typed).
  Sql(c, "INSERT INTO TALVO_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) "
         "VALUES (501, 'Preço sugerido', 0)");
  Sql(c, "UPDATE TALVO_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 501 WHERE CODIGO_EMPRESA = 1 AND ID_TIPO_TABELA IS NULL");
  // Contrafilé released at 30,00 for a month (below its minimum of 31,00) in every table of company 1.
  Sql(c, "INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
         "PRECO_LIBERADO, DATA_VALIDADE, USUARIO_LIBERACAO, DATA_LIBERACAO) "
         "SELECT 5000 + T.SEQUENCIAL_TABELA_PRECO, T.SEQUENCIAL_TABELA_PRECO, 5002, 30, TRUNC(SYSDATE) + 30, UPPER(:u), "
         "SYSDATE FROM TALVO_VEN.TABELA_PRECO T WHERE T.CODIGO_EMPRESA = 1",
      {{"u", user}});
  // The rib boxes of the oldest stock in a FIFO campaign at 250,00 a box.
  Sql(c, "INSERT INTO TALVO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
         "VALUES (501, 'Costela estoque antigo', TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 25)");
  Sql(c, "INSERT INTO TALVO_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO_ITEM, ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, "
         "PRECO_FIFO) VALUES (501, 501, 5003, 250)");

  // The warehouse of company 1, its chambers (the second closed for sale), addresses and pallets.
  Sql(c, "INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) "
         "VALUES (501, 'Expedição Campo Grande', 'P', 1, 1)");
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 501, CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
  Sql(c, "INSERT INTO TALVO_MAT.CAMARA (ID_CAMARA, DESCRICAO, ID_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) "
         "VALUES (501, 'Câmara 01 resfriados', 501, 0)");
  Sql(c, "INSERT INTO TALVO_MAT.CAMARA (ID_CAMARA, DESCRICAO, ID_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) "
         "VALUES (502, 'Câmara 02 sequestro', 501, 1)");
  for (int e = 0; e < 4; ++e)
    Sql(c, "INSERT INTO TALVO_MAT.ENDERECO_CAMARA (ID_ENDERECO, ID_CAMARA, DESCRICAO) VALUES (:e, :c, :d)",
        {{"e", 501 + e}, {"c", e < 3 ? 501 : 502}, {"d", std::string(e < 3 ? "R1-" : "S1-") + std::to_string(e + 1)}});
  // Pallets 5101-5104: picanha (boxes of 5 kg around), two of rib boxes, one in the closed chamber.
  const struct {
    int pallet, endereco, produto, caixas;
    double peso;
  } pallets[] = {{5101, 501, 5001, 6, 5.2}, {5102, 502, 5003, 6, 20.4}, {5103, 503, 5003, 6, 20.1}, {5104, 504, 5001, 4, 5.0}};
  int caixa = 0;
  for (const auto& p : pallets) {
    Sql(c, "INSERT INTO TALVO_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO) VALUES (:p, 'C', :e)",
        {{"p", p.pallet}, {"e", p.endereco}});
    for (int k = 0; k < p.caixas; ++k, ++caixa)
      Sql(c, "INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PRINCIPAL, "
             "DATA_PRODUCAO, DATA_VALIDADE, EXPEDIDO, CANCELADO, ID_PALLET, QUANTIDADE, PESO) "
             "VALUES (:id, :cx, :prod, 1, TRUNC(SYSDATE) - :dias, TRUNC(SYSDATE) + 40 - :dias, 0, 0, :p, 1, :peso)",
          {{"id", 951001 + caixa}, {"cx", "7" + std::to_string(100001 + caixa)}, {"prod", p.produto},
           {"dias", 1 + k % 3}, {"p", p.pallet}, {"peso", p.peso + 0.1 * (k % 3)}});
  }

  // The demo user sees and may lower the item's commission and reserves on page "Critério Expedição".
  Sql(c, "UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 1, "
         "VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME = UPPER(:u)",
      {{"u", user}});
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");

  // The item's other pages: the first item of open order 5018 with a production-date criterion, a FIFO
  // campaign of picanha valid today for agent 390 on table 501 and one that ended yesterday, the box as
  // a billing unit of picanha; a cut of 4 boxes of costela pending on order 5021 of client 1.
  Sql(c, "INSERT INTO TALVO_VEN.CRITERIO_EXPEDICAO (ID_CRITERIO_EXPEDICAO, SEQUENCIAL_ITEM_PEDIDO, DATA_INICIAL, "
         "DATA_FINAL, QUANTIDADE, USUARIO_CRIACAO, AUTOMATICO, CRITERIO) "
         "SELECT TALVO_VEN.SQ_CRITERIO_EXPEDICAO.NEXTVAL, MIN(SEQUENCIAL_ITEM_PEDIDO), TRUNC(SYSDATE) - 4, "
         "TRUNC(SYSDATE) - 1, 10, UPPER(:u), 0, 'P' FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5018",
      {{"u", user}});
  for (const auto& [id, descricao, inicio, fim] :
       {std::tuple{5801, "FIFO picanha semana", -3, 4}, std::tuple{5802, "FIFO picanha encerrada", -10, -1}}) {
    Sql(c, "INSERT INTO TALVO_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL, CODIGO_EMPRESA) "
           "VALUES (:i, :d, TRUNC(SYSDATE) + :a, TRUNC(SYSDATE) + :b, 1)",
        {{"i", id}, {"d", descricao}, {"a", inicio}, {"b", fim}});
    Sql(c, "INSERT INTO TALVO_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO_ITEM, ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO) "
           "VALUES (:i, :i, 5001)",
        {{"i", id}});
    Sql(c, "INSERT INTO TALVO_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (:i, 390)",
        {{"i", id}});
    Sql(c, "INSERT INTO TALVO_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) "
           "VALUES (:i, 501)",
        {{"i", id}});
  }
  Sql(c, "INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO) "
         "SELECT 5801, CODIGO_MATERIAL, 'CX' FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 5001");
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET CODIGO_CLIENTE = 1 WHERE SEQUENCIAL_PEDIDO = 5021");
  Sql(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, "
         "PESO_MEDIO_ESTOQUE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, DATA_CORTE, USUARIO_CORTE, JUSTIFICATIVA_CORTE) "
         "VALUES (58001, 5021, 5003, 2, 6, 310, 310, 'L', 'U', 20, 4, 0, SYSDATE - 1, UPPER(:u), "
         "'Falta de costela na desossa')",
      {{"u", user}});

  // Price releases below the table. Tables 501 ("UN") and 502 ("CA") price the catalogue; table 504,
  // priced per condition ("CO"), varies with the quantity sold in six steps of picanha. Client 1's
  // default table is the registry's 901; head office 5 has an agreement with agent 390 that includes its
  // stores; picanha and contrafilé are the spreadsheet's default products.
  Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO, "
         "VARIACAO_UNIDADE_VENDIDA, CODIGO_EMPRESA) VALUES (504, 4, 'Tabela atacado por quantidade', 'CO', 1, 1)");
  Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
         "CODIGO_REPRESENTANTE) VALUES (TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE.NEXTVAL, 504, 390)");
  Sql(c, "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
         "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO, PRECO_CUSTO, FAIXA1, FAIXA2, FAIXA3, FAIXA4, FAIXA5, "
         "FAIXA6, VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3, VLR_DESCONTO_FAIXA4, "
         "VLR_DESCONTO_FAIXA5, VLR_DESCONTO_FAIXA6) VALUES (5005041, 504, 501, 5001, 39.90, 38.50, 45.00, 27.40, "
         "100, 250, 500, 1000, 2000, 5000, 0, -0.40, -0.80, -1.20, -1.60, -2.00)");
  Sql(c, "UPDATE TALVO_VEN.ITEM_PRECO SET PRECO_CUSTO = 27.40 WHERE SEQUENCIAL_TABELA_PRECO = 501 "
         "AND SEQUENCIAL_PRODUTO = 5001");
  Sql(c, "INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "CODIGO_REPRESENTANTE, INCLUIR_REDE, DESCONTO_INSTRUCAO, DESCONTO_INSTRUCAO_ACRESCIDO) "
         "VALUES (5902, 1, 5, 390, 1, 3, 1)");
  for (int produto : {5001, 5002})
    Sql(c, "INSERT INTO TALVO_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, SEQUENCIAL_PRODUTO) "
           "VALUES (TALVO_VEN.SQ_LIBERACAO_PRECO_PRODUTO.NEXTVAL, :p)",
        {{"p", produto}});
  // Authority bands: the demo user releases up to 5 % and from 5,01 % to 10 %; the supervisor up to
  // R$ 3,00 a unit and outside the bands; a clerk without bands ("VENDEDOR") may release nothing.
  const struct {
    int id;
    double minimo, maximo;
    const char* tipo;
    const char* usuario;  // null: the demo user
  } faixas[] = {{501, 0, 5, "P", nullptr}, {502, 5.01, 10, "P", nullptr}, {503, 0, 3, "V", "SUPERVISOR"}};
  for (const auto& f : faixas) {
    Sql(c, "INSERT INTO TALVO_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, PERCENTUAL_MINIMO, "
           "PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (:i, :a, :b, :t)",
        {{"i", f.id}, {"a", f.minimo}, {"b", f.maximo}, {"t", f.tipo}});
    Sql(c, "INSERT INTO TALVO_VEN.FAIXA_LIBERACAO_PRECO_USER (ID_FAIXA_LIBERACAO_PRECO, USUARIO) VALUES (:i, UPPER(:u))",
        {{"i", f.id}, {"u", f.usuario ? std::string(f.usuario) : user}});
  }
  Sql(c, "UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1 WHERE USERNAME = 'SUPERVISOR'");
  // A mix table: one price for every condition, varying with the quantity sold, the order's planned
  // quantity negotiated for its products together (table 6; an order on it shows "Restante").
  Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO, "
         "VARIACAO_UNIDADE_VENDIDA, TIPO_QTDE_NEGOCIADA, CODIGO_EMPRESA) "
         "VALUES (506, 6, 'Tabela mix por quantidade', 'UN', 1, 'P', 1)");
  Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
         "CODIGO_REPRESENTANTE) VALUES (TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE.NEXTVAL, 506, 390)");
  for (const auto& [id, produto, preco, minimo] : {std::tuple{5005061, 5001, 39.90, 38.50}, std::tuple{5005062, 5002, 32.00, 31.00}})
    Sql(c, "INSERT INTO TALVO_VEN.ITEM_PRECO (ID_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
           "SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, PRECO_MAXIMO, PRECO_CUSTO, FAIXA1, FAIXA2, FAIXA3, "
           "VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3) "
           "VALUES (:i, 506, 501, :p, :v, :m, :v + 5, 27.40, 100, 500, 1000, 0, -0.50, -1.00)",
        {{"i", id}, {"p", produto}, {"v", preco}, {"m", minimo}});
  // The release screens show the agents by their short names.
  Sql(c, "UPDATE TALVO_VEN.ENTIDADE SET FANTASIA = NOME WHERE ID_ENTIDADE IN (390, 391) AND FANTASIA IS NULL");
}

}  // namespace database::demo
