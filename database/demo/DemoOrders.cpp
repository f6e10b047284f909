// Order entry: the second permitted company, the demo user's order rights,
// regions, a sales team, two representatives and thirty orders (5001-5030) of
// the registry's clients 1-10 in every situation, dated from the day the demo
// is built.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

void Sql(db::Connection& c, const std::string& s, db::Params p = {}) { c.ExecuteWith(s, std::move(p)); }

}  // namespace

void SeedOrders(db::Connection& c, const std::string& user) {
  // A second company the demo user may choose (agribusiness branch), unless billing made it.
  Sql(c, "INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, RAMO_ATIVIDADE) "
         "SELECT 2, 'Serra Azul Agropecuária Ltda', 'Serra Azul Agro', 'Campo Grande', 'MS', 'AGRI' FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2)");
  Sql(c, "INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), 2 FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = 2)",
      {{"u", user}});
  for (int empresa : {1, 2})
    Sql(c, "INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT :e FROM DUAL "
           "WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e)",
        {{"e", empresa}});
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = 'R', EMITIR_ALERTA_PEDIDO_PENDENTE = 1, "
         "CANCELAR_AUT_PEDIDOS = 1, DIAS_CANCELAMENTO_PEDIDO = 10, VALIDAR_TIPO_FRETE_ROMANEIO = 1, "
         "VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1");

  // The demo user: every region, own team, may change dispatched and approved orders, cancel, release prices.
  Sql(c, "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0, ALTERAR_PEDIDOS = 1, "
         "ALTERA_PEDIDO_APROVADO = 1, CANCELAR_PEDIDO = 1, VISUALIZAR_REGIOES = 1, PERMITE_LIBERAR_PRECO_VENDA = 1, "
         "PERMITE_REABRIR_PEDIDO = 1, PERMITE_CLIENTE_DEV_ROMANEIO = 1 WHERE USERNAME = UPPER(:u)",
      {{"u", user}});

  const char* regioes[] = {"Campo Grande", "Dourados", "São Paulo Capital"};
  for (int i = 0; i < 3; ++i) {
    Sql(c, "INSERT INTO TALVO_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) "
           "VALUES (:i, :n, :s)",
        {{"i", 501 + i}, {"n", regioes[i]}, {"s", i < 2 ? db::Value(501) : db::Value()}});
    Sql(c, "INSERT INTO TALVO_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (:i, UPPER(:u))",
        {{"i", 501 + i}, {"u", user}});
  }
  Sql(c, "INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
         "VALUES (501, 12, 'Equipe Atacado MS')");
  Sql(c, "INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) "
         "VALUES (501, UPPER(:u), 1)",
      {{"u", user}});

  // The list shows clients with their credit situation, state and the region's sector.
  Sql(c, "INSERT INTO TALVO_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) "
         "SELECT 501, 50, 'Crédito liberado' FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.SITUACAO_CLIENTE WHERE SEQUENCIAL_SITUACAO_CLIENTE = 501)");
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 501 WHERE SEQUENCIAL_SITUACAO_CLIENTE IS NULL");
  const std::pair<const char*, const char*> estados[] = {{"MS", "Mato Grosso do Sul"}, {"SP", "São Paulo"}};
  for (const auto& [uf, nome] : estados)
    Sql(c, "INSERT INTO TALVO_MAT.ESTADO (UF, NOME) SELECT :uf, :n FROM DUAL "
           "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.ESTADO WHERE UF = :uf)",
        {{"uf", uf}, {"n", nome}});
  Sql(c, "UPDATE TALVO_MAT.ESTADO SET CODIGO_REGIAO_UF = CASE UF WHEN 'SP' THEN 3 ELSE 5 END "
         "WHERE UF IN ('MS', 'SP') AND CODIGO_REGIAO_UF IS NULL");
  Sql(c, "INSERT INTO TALVO_FIN.SETOR_VENDA (SEQUENCIAL_SETOR_VENDA, NOME) VALUES (501, 'Centro-Oeste')");
  Sql(c, "INSERT INTO TALVO_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (501, 'Food service')");
  Sql(c, "INSERT INTO TALVO_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (501, 'Porto de Santos', 'SP')");

  // Two representatives of order entry (the clients are the registry's 1-10).
  const char* representantes[] = {"Carlos Vendas", "Marta Representações"};
  for (int i = 0; i < 2; ++i) {
    Sql(c, "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, ATIVA) "
           "VALUES (:i, :n, :i, 'F', 1)",
        {{"i", 390 + i}, {"n", representantes[i]}});
    Sql(c, "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA, RAZAO_SOCIAL) "
           "VALUES (:i, :i, :n, :n)",
        {{"i", 390 + i}, {"n", representantes[i]}});
    Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
           "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, :i, 501, 200)",
        {{"i", 390 + i}});
  }
  Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (501, 1, 'Tabela MS')");
  Sql(c, "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
         "VALUES (501, '28', '28 dias')");
  Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
         "SELECT 501, 'Boleto bancário', 'CO' FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 501)");
  Sql(c, "UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S', MODELO_DOCUMENTO = '55' "
         "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  struct Produto {
    int id;
    const char* codigo;
    const char* nome;
    const char* unidade;
    double peso;
  } produtos[] = {{5001, "50001", "Picanha bovina resfriada", "KG", 1.2},
                  {5002, "50002", "Contrafilé bovino resfriado", "KG", 1.0},
                  {5003, "50003", "Costela bovina em caixa", "CX", 20.0},
                  {5004, "50004", "Alcatra bovina congelada", "KG", 1.5}};
  for (const Produto& p : produtos)
    Sql(c, "INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
           "TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO) VALUES (:i, :c, :n, :u, :t, :p, 1)",
        {{"i", p.id}, {"c", p.codigo}, {"n", p.nome}, {"u", p.unidade}, {"t", p.id == 5003 ? "U" : "P"},
         {"p", p.peso}});

  // The order detail: a clerk starts an order for the registry's clients, types its codes and saves it.
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 7, TIPO_DIAS_MAXIMO_ENTREGA = 'C', "
         "FILTRO_CATEGORIA_PEDIDO = 0 WHERE CODIGO_EMPRESA = 1");
  // The firm prices its orders by price tables: the floors and the ceiling of the tables apply.
  Sql(c, "UPDATE TALVO.CONFIG_TALVO SET CONTROLA_NUMERACAO_PEDIDO = 1, UTILIZA_TABELA_PRECO = '1'");
  Sql(c, "UPDATE TALVO_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE USERNAME = UPPER(:u)", {{"u", user}});
  // Payment conditions and their instalments (days after the delivery date).
  Sql(c, "INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
         "VALUES (502, '3060', '30/60 dias')");
  for (const auto& [condicao, parcela, dias] :
       {std::tuple{501, 1, 28}, std::tuple{502, 1, 30}, std::tuple{502, 2, 60}})
    Sql(c, "INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) "
           "VALUES (:c, :p, :d)",
        {{"c", condicao}, {"p", parcela}, {"d", dias}});
  Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) "
         "VALUES (502, 2, 'Tabela varejo')");
  // Card payments, for both representatives; client 3 pays only by slip, its own kind.
  Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
         "SELECT 502, 'Cartão de crédito', 'CT' FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 502)");
  for (int r : {390, 391}) {
    Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
           "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, :r, 502, 0)",
        {{"r", r}});
    // Both representatives serve clients 1-10.
    for (int cliente = 1; cliente <= 10; ++cliente)
      Sql(c, "INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE) SELECT TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, :c, :r FROM DUAL WHERE EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c) "
             "AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :c "
             "AND CODIGO_REPRESENTANTE = :r)",
          {{"c", cliente}, {"r", r}});
  }
  // Clients 1 and 2 have kinds of their own: the slip of their orders is one of them.
  for (int cliente : {1, 2})
    Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
           "ID_ESPECIE_COBRANCA, PADRAO) SELECT TALVO_FIN.SQ_ESPECIE_COBRANCA_CLIENTE.NEXTVAL, :c, 501, 0 FROM DUAL "
           "WHERE EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c) AND NOT EXISTS (SELECT 1 "
           "FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :c AND ID_ESPECIE_COBRANCA = 501)",
        {{"c", cliente}});
  Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) "
         "SELECT 3, 501, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_CLIENTE "
         "WHERE CODIGO_CLIENTE = 3 AND ID_ESPECIE_COBRANCA = 501)");
  // Regions and credit of the clients; client 9 has no region, client 8 is blocked.
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 501 + MOD(CODIGO_CLIENTE, 3), "
         "LIMITE_CREDITO = NVL(LIMITE_CREDITO, 80000), LIMITE_PEDIDO = NVL(LIMITE_PEDIDO, 30000), "
         "TIPO_LIMITE_PEDIDO = NVL(TIPO_LIMITE_PEDIDO, 'P') WHERE CODIGO_CLIENTE BETWEEN 1 AND 10");
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 9");
  Sql(c, "INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, "
         "USUARIO, TIPO_MOTIVO) VALUES (TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE - 3, "
         "'Títulos vencidos há mais de 30 dias', 'B', 8, UPPER(:u), 1)",
      {{"u", user}});
  // The network's head office (client 5, see the registry's demo) sets a per-day limit for its stores 6 and 7.
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 0, TIPO_LIMITE_PEDIDO = 'D' WHERE CODIGO_CLIENTE IN (6, 7)");
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 60000 WHERE CODIGO_CLIENTE = 5");

  // Load lists: one shipped (its orders are dispatched), one still loading.
  Sql(c, "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, EXPEDIDO) "
         "VALUES (5901, 1, TRUNC(SYSDATE) - 2, 'F', 1)");
  Sql(c, "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, EXPEDIDO) "
         "VALUES (5902, 1, TRUNC(SYSDATE), 'A', 0)");

  // Thirty orders of company 1: letter, closed, days ago, client, load list,
  // items (quantity, price, shipped), and what makes the order special.
  struct Pedido {
    const char* situacao;
    int fechado;
    int dias;
    int romaneio;
    int itens;
    int expedidos;
  };
  const Pedido pedidos[30] = {
      {"E", 0, 0, 0, 1, 0}, {"E", 1, 0, 0, 0, 0}, {"E", 1, 0, 0, 3, 0}, {"E", 1, 1, 0, 2, 0}, {"E", 1, 0, 0, 4, 0},
      {"A", 1, 0, 0, 2, 0}, {"A", 1, 1, 5902, 3, 1}, {"A", 1, 2, 5901, 2, 2}, {"A", 1, 3, 5901, 4, 4},
      {"C", 1, 2, 0, 2, 0}, {"F", 1, 4, 5901, 3, 3}, {"F", 1, 5, 5901, 2, 2}, {"R", 1, 1, 0, 1, 0},
      {"E", 1, 0, 0, 2, 0}, {"A", 1, 0, 0, 3, 0}, {"E", 1, 0, 0, 1, 0}, {"A", 1, 0, 0, 2, 0}, {"E", 0, 0, 0, 2, 0},
      {"E", 1, 0, 0, 3, 0}, {"A", 1, 1, 0, 1, 0}, {"E", 1, 0, 0, 2, 0}, {"A", 1, 0, 0, 4, 0}, {"E", 1, 6, 0, 2, 0},
      {"A", 1, 0, 0, 2, 0}, {"E", 1, 0, 0, 3, 0}, {"C", 1, 0, 0, 1, 0}, {"E", 1, 0, 0, 2, 0}, {"A", 1, 0, 0, 1, 0},
      {"E", 1, 0, 0, 2, 0}, {"A", 1, 0, 0, 3, 0}};
  int item = 50001;
  for (int i = 0; i < 30; ++i) {
    const int seq = 5001 + i;
    const Pedido& p = pedidos[i];
    Sql(c, "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
           "DATA_CRIACAO, DATA_ENTREGA, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
           "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
           "SEQUENCIAL_ROMANEIO, USUARIO_DIGITACAO, USUARIO_CRIACAO, SITUACAO_SINTEGRA, CODIGO_MODALIDADE_FRETE) "
           "VALUES (:s, 1, :s, :c, TRUNC(SYSDATE) - :d, SYSDATE - :d, TRUNC(SYSDATE) + 2 - :d, :sit, :f, 1, 501, 501, "
           "501, :r, :reg, :rom, UPPER(:u), UPPER(:u), 'H', 0)",
        {{"s", seq}, {"c", 1 + i % 10}, {"d", p.dias}, {"sit", p.situacao}, {"f", p.fechado}, {"r", 390 + i % 2},
         {"reg", 501 + i % 3}, {"rom", p.romaneio ? db::Value(p.romaneio) : db::Value()}, {"u", user}});
    for (int k = 0; k < p.itens; ++k) {
      const int produto = 5001 + (i + k) % 4;
      const double quantidade = produto == 5003 ? 4 + k : 25.5 + 10 * k;
      const double preco = produto == 5003 ? 310.0 : 42.9 + k;
      const int expedido = k < p.expedidos ? 1 : 0;
      Sql(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
             "TIPO_UNIDADE_MEDIDA) VALUES (:i, :p, :pr, :q, :q, :v, :e, :qe, :qp, :t)",
          {{"i", item++}, {"p", seq}, {"pr", produto}, {"q", quantidade}, {"v", preco}, {"e", expedido},
           {"qe", expedido ? quantidade : 0.0}, {"qp", expedido && produto != 5003 ? quantidade - 0.3 : 0.0},
           {"t", produto == 5003 ? "U" : "P"}});
    }
  }
  // A food-service order shipped by sea with its shipment client and observations;
  // a re-invoiced order.
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET ID_SECAO_COMERCIAL = 501, SEQUENCIAL_PORTO = 501, CODIGO_CLIENTE_REMESSA = 2, "
         "OBSERVACAO = 'Cliente pede nota separada por filial.', OBSERVACAO_FRETE = 'Entregar até as 10h.' "
         "WHERE SEQUENCIAL_PEDIDO = 5006");
  Sql(c, "INSERT INTO TALVO_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, SEQUENCIAL_PEDIDO) "
         "VALUES (501, 5012)");
  // A sales-team order, a contract order, a cancelled order's date and user.
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET ID_EQUIPE_VENDA = 501 WHERE SEQUENCIAL_PEDIDO IN (5014, 5015)");
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET ID_CONTRATO = 77 WHERE SEQUENCIAL_PEDIDO = 5017");
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET DATA_CANCELAMENTO = SYSDATE - 1, USUARIO_CANCELAMENTO = UPPER(:u) "
         "WHERE SITUACAO = 'C' AND SEQUENCIAL_PEDIDO BETWEEN 5001 AND 5030",
      {{"u", user}});
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET DATA_FATURAMENTO = DATA_EMISSAO + 1 WHERE SEQUENCIAL_PEDIDO IN (5011, 5012)");
  // Order 5011 went out on two invoices; 5012 on one.
  int nota = 5801;
  for (int pedido : {5011, 5011, 5012})
    Sql(c, "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
           "DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO) SELECT :n, 1, :n, '1', 'NFE', DATA_FATURAMENTO, "
           "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
        {{"n", nota++}, {"p", pedido}});

  // What the header checks read: the retail table lists its conditions, the
  // state table takes any; the clients' situations allow both conditions; the
  // representatives' categories, tables, regions and sales team; a blocked
  // promotional table.
  // Price tables are kept per company (the registry's setting): these are company 1's.
  Sql(c, "UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_TABELA_PRECO IN (501, 502)");
  Sql(c, "UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN' WHERE SEQUENCIAL_TABELA_PRECO = 501");
  // The registry's tables of company 1, which client 1 buys by (its sections name them), take any condition.
  Sql(c, "UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN' WHERE SEQUENCIAL_TABELA_PRECO IN (901, 902)");
  Sql(c, "UPDATE TALVO_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 502");
  for (int condicao : {501, 502})
    Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
           "VALUES (502, :c)",
        {{"c", condicao}});
  Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) "
         "VALUES (503, 3, 'Tabela promoção', 'UN')");
  Sql(c, "UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 503");
  Sql(c, "INSERT INTO TALVO_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
         "SITUACAO, MOTIVO, USUARIO) VALUES (TALVO_VEN.SQ_OCORRENCIA_TABELA_PRECO.NEXTVAL, 503, SYSDATE - 1, 'B', "
         "'Promoção encerrada', UPPER(:u))",
      {{"u", user}});
  Sql(c, "INSERT INTO TALVO_FIN.CONDICAO_SITUACAO (ID_CONDICAO_SITUACAO, SEQUENCIAL_SITUACAO_CLIENTE, "
         "SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) SELECT TALVO_FIN.SQ_CONDICAO_SITUACAO.NEXTVAL, "
         "S.SEQUENCIAL_SITUACAO_CLIENTE, CP.SEQUENCIAL_CONDICAO_PAGAMENTO, "
         "CASE WHEN CP.SEQUENCIAL_CONDICAO_PAGAMENTO = 501 THEN 1 ELSE 0 END "
         "FROM TALVO_FIN.SITUACAO_CLIENTE S, TALVO_VEN.CONDICAO_PAGAMENTO CP "
         "WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO IN (501, 502)");
  for (int r : {390, 391}) {
    Sql(c, "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
           "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") SELECT TALVO_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT.NEXTVAL, :r, "
           "SEQUENCIAL_CATEGORIA_PEDIDO, CASE WHEN SEQUENCIAL_CATEGORIA_PEDIDO = 1 THEN 1 ELSE 0 END "
           "FROM TALVO_VEN.CATEGORIA_PEDIDO",
        {{"r", r}});
    for (int tabela : {501, 502, 503})
      if (r == 390 || tabela == 501)
        Sql(c, "INSERT INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, "
               "SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) "
               "VALUES (TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE.NEXTVAL, :t, :r)",
            {{"t", tabela}, {"r", r}});
    Sql(c, "INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (501, :r)",
        {{"r", r}});
    for (int regiao : {501, 502, 503})
      Sql(c, "INSERT INTO TALVO_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, "
             "CODIGO_REPRESENTANTE) SELECT TALVO_FIN.SQ_REGIAO_REPRESENTANTE.NEXTVAL, :g, :r FROM DUAL WHERE NOT EXISTS (SELECT 1 "
             "FROM TALVO_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = :g AND CODIGO_REPRESENTANTE = :r)",
          {{"g", regiao}, {"r", r}});
  }
  // Client 6 buys through the food-service section only.
  Sql(c, "INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE) "
         "VALUES (TALVO_VEN.SQ_SECAO_COMERCIAL_CLIENTE.NEXTVAL, 501, 6)");
  // Freight shown to the demo user.
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
  Sql(c, "UPDATE TALVO_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = 1 WHERE USERNAME = UPPER(:u)", {{"u", user}});
  // Client 1 receives at two other places; order 5001 goes to the warehouse.
  const std::tuple<int, const char*, const char*, const char*> locais[] = {
      {5901, "CD", "Rua do Armazém", "Vila Industrial"}, {5902, "LJ2", "Av. Afonso Pena", "Centro"}};
  for (const auto& [id, codigo, endereco, bairro] : locais)
    Sql(c, "INSERT INTO TALVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, UF, ENDERECO, "
           "NUMERO, BAIRRO, CIDADE, CEP) VALUES (:i, 1, :c, 'MS', :e, '100', :b, 'Campo Grande', '79002000')",
        {{"i", id}, {"c", codigo}, {"e", endereco}, {"b", bairro}});
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 5901 WHERE SEQUENCIAL_PEDIDO = 5001");
  // Order 5007 came back once and went out again on today's load list.
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 5007");
  Sql(c, "INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, DATA, OPERACAO, "
         "MOTIVO, OBSERVACAO) VALUES (5901, 5007, TRUNC(SYSDATE) - 1, 'R', 'Cliente fechado no horário da entrega', "
         "'Cliente fechado no horário da entrega')");
  Sql(c, "INSERT INTO TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGAS, SEQUENCIAL_PEDIDO, "
         "SEQUENCIAL_ROMANEIO, SITUACAO, ID_BOLETIM_OCORRENCIA_DEV, USUARIO, DATA) "
         "VALUES (5901, 5007, 5902, 'R', 5901, UPPER(:u), SYSDATE - 1)",
      {{"u", user}});
  // The re-delivery's reason; an open return of client 1 that an order may bill again.
  Sql(c, "INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) "
         "VALUES (501, 'Estabelecimento fechado')");
  Sql(c, "UPDATE TALVO_VEN.BOLETIM_OCORRENCIA_DEV SET CODIGO_MOTIVO_DEVOLUCAO_VENDA = 501 "
         "WHERE ID_BOLETIM_OCORRENCIA_DEV = 5901");
  Sql(c, "INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
         "SOLICITAR_BOLETIM_OCORRENCIA) VALUES (501, 'Devolução de venda', 1)");
  Sql(c, "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
         "SITUACAO, DATA_EMISSAO, DATA_ENTRADA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_ENTRADA) "
         "SELECT 5951, 1, 7710, '1', 'NFE', 'A', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1, 1, 501 FROM DUAL "
         "WHERE EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1)");
  // The head office's order 5005 is distributed over its two stores.
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 5005");
  Sql(c, "INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, TOTAL_DISTRIBUIDO, "
         "CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) "
         "SELECT TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, 6, ROUND(QUANTIDADE / 2, 3), 7, "
         "QUANTIDADE - ROUND(QUANTIDADE / 2, 3) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5005");

  // The header of a new order: a second sales team of the demo user (representative 391),
  // representative 390's discount rights, an agreement for client 1 (promotional 1.5 %,
  // up to 5 % by hand), a SUFRAMA client (client 2, 7 % in its state's ICMS group) and the
  // freight modalities of the NF-e.
  Sql(c, "INSERT INTO TALVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) "
         "VALUES (502, 13, 'Equipe Varejo Dourados')");
  Sql(c, "INSERT INTO TALVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME, VISUALIZA_PEDIDO_EQUIPE) "
         "VALUES (502, UPPER(:u), 0)",
      {{"u", user}});
  Sql(c, "INSERT INTO TALVO_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (502, 391)");
  Sql(c, "UPDATE TALVO_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 1, DESCONTO_ESPECIAL = 1 "
         "WHERE CODIGO_REPRESENTANTE = 390");
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET PERMITIR_DESCONTO_ESPECIAL = 1 WHERE CODIGO_CLIENTE = 1");
  Sql(c, "INSERT INTO TALVO_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
         "DESCONTO_PROMOCIONAL, DESCONTO_PROMOCIONAL_ATE, DESCONTO_ESPECIAL_ATE, DESCONTO_FINANCEIRO_ATE) "
         "VALUES (5901, 1, 390, 1.5, 5, 3, 2)");
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET SUFRAMA = '200400511', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) + 180 "
         "WHERE CODIGO_CLIENTE = 2");
  Sql(c, "UPDATE TALVO_VEN.ITEM_GRUPO_ICMS SET DESCONTO_SUFRAMA = 7 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  // The stored orders already carry what the header gives them.
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 1.5 "
         "WHERE CODIGO_CLIENTE = 1 AND CODIGO_REPRESENTANTE = 390 AND SITUACAO <> 'F'");
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 7 WHERE CODIGO_CLIENTE = 2 AND SITUACAO <> 'F' "
         "AND SEQUENCIAL_CATEGORIA_PEDIDO IN (SELECT I.SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_VEN.ITEM_GRUPO_ICMS I "
         "JOIN TALVO_MAT.ESTADO E ON E.CODIGO_REGIAO_UF = I.CODIGO_REGIAO_UF "
         "JOIN TALVO_FIN.CLIENTE C ON C.UF = E.UF WHERE C.CODIGO_CLIENTE = 2 AND I.DESCONTO_SUFRAMA = 7)");
  const std::pair<int, const char*> modalidades[] = {
      {0, "Contratação do Frete por conta do Remetente (CIF)"},
      {1, "Contratação do Frete por conta do Destinatário (FOB)"},
      {2, "Contratação do Frete por conta de Terceiros"},
      {3, "Transporte Próprio por conta do Remetente"},
      {4, "Transporte Próprio por conta do Destinatário"},
      {9, "Sem Ocorrência de Transporte"}};
  for (const auto& [codigo, descricao] : modalidades)
    Sql(c, "INSERT INTO TALVO_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) SELECT :c, :d FROM DUAL "
           "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE = :c)",
        {{"c", codigo}, {"d", descricao}});

  // Export orders: category 2 exports, through either port; the registry's foreign client 29
  // (state "EX", postal code of the city "Exterior") buys from both representatives.
  Sql(c, "UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP' WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
  Sql(c, "INSERT INTO TALVO_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (502, 'Porto de Paranaguá', 'PR')");
  Sql(c, "INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO) SELECT 9999, 9999, "
         "'Exterior', 'EX', 9999999 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CIDADE WHERE ID_CIDADE = 9999)");
  Sql(c, "INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) SELECT '00000-000', 'Exterior', "
         "'Exterior', 9999 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CEP WHERE CEP = '00000-000')");
  Sql(c, "UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 503 WHERE CODIGO_CLIENTE = 29 "
         "AND SEQUENCIAL_REGIAO_VENDA IS NULL");
  for (int r : {390, 391})
    Sql(c, "INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
           "SELECT TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, 29, :r FROM DUAL WHERE EXISTS (SELECT 1 "
           "FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 29) AND NOT EXISTS (SELECT 1 "
           "FROM TALVO_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 29 AND CODIGO_REPRESENTANTE = :r)",
        {{"r", r}});
  // A sale shipped on the buyer's behalf (its shipment client) and a sale that bills the products
  // missing from a return (its open return invoice), for both representatives.
  Sql(c, "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, GERAR_NOTA_REMESSA, "
         "CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (501, 'Venda por conta e ordem', 1, 1, 0)");
  Sql(c, "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
         "FATURAMENTO_PRODUTO_FALTA, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (502, 'Faturamento de produto em falta', 1, 1, 0)");
  for (int r : {390, 391})
    for (int categoria : {501, 502})
      Sql(c, "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (TALVO_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT.NEXTVAL, :r, :c, 0)",
          {{"r", r}, {"c", categoria}});

  // Cancelling from the order list: the reasons (1 is kept for moved orders and never offered),
  // a card payment kind paid through the payment-link service (its orders wait for that client).
  const char* motivos[] = {"Pedido movido para outra empresa", "Desistência do cliente", "Preço não aceito",
                           "Falta de produto"};
  for (int i = 0; i < 4; ++i)
    Sql(c, "INSERT INTO TALVO_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (:i, :d)",
        {{"i", i + 1}, {"d", motivos[i]}});
  Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
         "SELECT 591, 'Cartão - link de pagamento', 'CT', 1 FROM DUAL "
         "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 591)");
  // "Est&oque" of the list: the day's stock for sale of company 1 by region (search the list by
  // "Região de Venda" 501) and, for the team filter, by the team 12.
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 1");
  Sql(c, "INSERT INTO TALVO_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) "
         "VALUES (501, 1, TRUNC(SYSDATE))");
  std::vector<db::Value> disponiveis;
  {
    auto st = c.Prepare("SELECT SEQUENCIAL_PRODUTO FROM TALVO_VEN.PRODUTO ORDER BY SEQUENCIAL_PRODUTO");
    while (st.Step() && disponiveis.size() < 4) disponiveis.push_back(st.Column(0));
  }
  for (size_t i = 0; i < disponiveis.size(); ++i) {
    const int id = 501 + static_cast<int>(i);
    Sql(c, "INSERT INTO TALVO_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, "
           "SEQUENCIAL_PRODUTO) VALUES (:i, 501, :p)",
        {{"i", id}, {"p", disponiveis[i]}});
    Sql(c, "INSERT INTO TALVO_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, "
           "SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, QUANTIDADE_VENDIDA) "
           "VALUES (:i, :i, 501, :ini, :rea, :ven)",
        {{"i", id}, {"ini", 400.0 - 80 * static_cast<double>(i)}, {"rea", i == 1 ? 50.0 : 0.0},
         {"ven", 120.5 + 10 * static_cast<double>(i)}});
    Sql(c, "INSERT INTO TALVO_VEN.DISPONIBILIDADE_EQUIPE_VENDA (ID_DISPONIBILIDADE_EQUIPE, ID_DISPONIBILIDADE_PRODUTO, "
           "ID_EQUIPE_VENDA, QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA, QUANTIDADE_VENDIDA) VALUES (:i, :i, 501, :ini, 0, :ven)",
        {{"i", id}, {"ini", 150.0}, {"ven", 40.0 * static_cast<double>(i)}});
  }

  // A sealed load list (plate and seal, still loading) with open order 5028 on it.
  Sql(c, "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, EXPEDIDO, PLACA_VEICULO, "
         "UF_PLACA, NUMERO_LACRE) VALUES (5903, 1, TRUNC(SYSDATE), 'A', 0, 'QAB1C23', 'MS', 'LAC-5903')");
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 5903 WHERE SEQUENCIAL_PEDIDO = 5028");
  // Order 5029 paid through the card payment link: its history with the payment service
  // (the detail's "Consultar Histórico das Transações de Pagamento").
  Sql(c, "UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 591, CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 5029");
  const std::pair<const char*, const char*> significados[] = {
      {"00", "Transação autorizada"}, {"51", "Saldo insuficiente"}, {"57", "Transação não permitida para o cartão"}};
  for (const auto& [codigo, significado] : significados)
    Sql(c, "INSERT INTO TALVO_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES (:c, :s)",
        {{"c", codigo}, {"s", significado}});
  const struct {
    const char* operacao;
    double horas;  // before now
    int status;
    const char* motivo;
  } transacoes[] = {{"A", 30, 3, "51"}, {"A", 26, 7, "00"}, {"P", 20, 7, "00"}, {"F", 2, 1, nullptr}};
  int transacao = 5901;
  for (const auto& t : transacoes)
    Sql(c, "INSERT INTO TALVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
           "BANDEIRA, OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS, MOTIVO) "
           "VALUES (:i, 5029, 'Visa', :o, SYSDATE - :h, SYSDATE - :he, TRUNC(SYSDATE) + 7, "
           "(SELECT SUM(QUANTIDADE * VALOR_UNITARIO) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5029), :s, :m)",
        {{"i", transacao++}, {"o", t.operacao}, {"h", t.horas / 24}, {"he", t.horas / 24 + 1.0 / 1440}, {"s", t.status},
         {"m", t.motivo ? db::Value(t.motivo) : db::Value()}});

  // Company 2 prints its orders in model B; order 5031 is its own.
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 2");
  Sql(c, "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
         "DATA_CRIACAO, DATA_ENTREGA, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
         "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
         "USUARIO_DIGITACAO, USUARIO_CRIACAO, SITUACAO_SINTEGRA, CODIGO_MODALIDADE_FRETE) "
         "VALUES (5031, 2, 5031, 3, TRUNC(SYSDATE), SYSDATE, TRUNC(SYSDATE) + 2, 'A', 1, 1, 501, 501, 501, 390, 501, "
         "UPPER(:u), UPPER(:u), 'H', 0)",
      {{"u", user}});
  for (int k = 0; k < 2; ++k)
    Sql(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO, TIPO_UNIDADE_MEDIDA) "
           "VALUES (:i, 5031, :p, :q, :q, :v, :t, 0, 'P')",
        {{"i", 59001 + k}, {"p", 5001 + k}, {"q", 30.0 + 5 * k}, {"v", 41.9 + k},
         {"t", std::round((30.0 + 5 * k) * (41.9 + k) * 100) / 100}});
  // The demo user may hand the listed orders to the load-list forms (the employee record's
  // permissions tab takes it away; the allocation demo switches the order list's button on).
  Sql(c, "UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1 WHERE USERNAME = UPPER(:u)", {{"u", user}});
}

}  // namespace database::demo
