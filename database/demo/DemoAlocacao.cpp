// Building load lists from the order list ("&Gerar Romaneio"): company 1
// lists its orders by region and builds load lists on the plain screen;
// company 2 lists them by sales team and loads by loading order, with cost
// objects on its categories. Closed orders with items in both, a marchant
// representative with two orders, an overdue client's order, and load lists
// of the demo user: pending, integrated with the route planner, sealed and
// one of 100 days ago. The orders are of clients 5131-5135 and agent 5130 of
// their own, dated two weeks ago, so the credit, order-list and agent figures
// the other demos show stay as they are.
#include <string>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

void Sql(db::Connection& c, const std::string& s, db::Params p = {}) { c.ExecuteWith(s, std::move(p)); }

// An order of two items. A free one (in no load list) has its quantities to bill, as the plant's
// expedition confirms what was ordered: billing lists a load list only by orders with something
// to bill, so the load list a clerk builds of them and sends is listed there.
void Pedido(db::Connection& c, const std::string& user, int seq, int empresa, int cliente, int representante,
            int categoria, const db::Value& equipe, const db::Value& romaneio, int ordem) {
  Sql(c, "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
         "DATA_CRIACAO, DATA_ENTREGA, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, "
         "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
         "ID_EQUIPE_VENDA, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, USUARIO_DIGITACAO, USUARIO_CRIACAO, "
         "SITUACAO_SINTEGRA, CODIGO_MODALIDADE_FRETE, TIPO_FRETE) "
         "VALUES (:s, :e, :s, :c, TRUNC(SYSDATE) - 14, SYSDATE - 14, TRUNC(SYSDATE) + 1, 'A', 1, :cat, 501, 501, 501, :r, "
         "(SELECT SEQUENCIAL_REGIAO_VENDA FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c), :eq, :rom, :o, "
         "UPPER(:u), UPPER(:u), 'H', 0, 'C')",
      {{"s", seq}, {"e", empresa}, {"c", cliente}, {"cat", categoria}, {"r", representante}, {"eq", equipe},
       {"rom", romaneio}, {"o", ordem}, {"u", user}});
  for (int k = 0; k < 2; ++k)
    Sql(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
           "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_EXPEDIDO, "
           "TIPO_UNIDADE_MEDIDA) VALUES (:i, :p, :pr, :q, :q, CASE WHEN :livre = 1 THEN :q END, :v, 0, 0, 'P')",
        {{"i", seq * 10 + k}, {"p", seq}, {"pr", 5001 + (seq + k) % 2}, {"q", 30.0 + 12.5 * k + seq % 7},
         {"v", 42.9 + k}, {"livre", romaneio.IsNull() ? 1 : 0}});
}

void Romaneio(db::Connection& c, const std::string& user, int seq, int empresa, const std::string& data,
              const db::Value& lacre, const db::Value& objetoCusto) {
  Sql(c, "INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, "
         "USUARIO_VISTO, EXPEDIDO, NUMERO_LACRE, CODIGO_OBJETO_CUSTO, CODIGO_MODALIDADE_FRETE) "
         "VALUES (:r, :e, " + data + ", TRUNC(SYSDATE), 501, UPPER(:u), 0, :l, :oc, 0)",
      {{"r", seq}, {"e", empresa}, {"u", user}, {"l", lacre}, {"oc", objetoCusto}});
}

}  // namespace

void SeedAlocacaoRomaneio(db::Connection& c, const std::string& user) {
  // The order list's "&Gerar Romaneio" is on for the installation and the demo user.
  Sql(c, "UPDATE TALVO.CONFIG_TALVO SET GERAR_ROMANEIO_PEDIDO = 1");
  Sql(c, "UPDATE TALVO_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1 WHERE USERNAME = UPPER(:u)", {{"u", user}});
  // Company 2 loads by loading order and lists by sales team; sent load lists keep their loading order.
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1, UTILIZA_ORDEM_ENTREGA = 0 "
         "WHERE CODIGO_EMPRESA = 2");
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = NVL(UTILIZA_ORDEM_ENTREGA, 0) WHERE CODIGO_EMPRESA = 1");
  // Company 2's categories, each under a cost object of its own.
  Sql(c, "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CONSULTA_SIT_CLIENTE_SEFAZ, "
         "CODIGO_OBJETO_CUSTO, MODELO_DOCUMENTO) VALUES (511, 'Venda agro - Campo Grande', 1, 0, 51, '55')");
  Sql(c, "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CONSULTA_SIT_CLIENTE_SEFAZ, "
         "CODIGO_OBJETO_CUSTO, MODELO_DOCUMENTO) VALUES (512, 'Venda agro - Dourados', 1, 0, 52, '55')");
  // The load-list demo's own agent and clients (region 501, credit released).
  Sql(c, "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, TIPO_ENTIDADE, ATIVA) "
         "VALUES (5130, 'Rota Cargas Representações', 5130, 'F', 1)");
  Sql(c, "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA, RAZAO_SOCIAL) "
         "VALUES (5130, 5130, 'Rota Cargas', 'Rota Cargas Representações')");
  Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
         "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 5130, 501, 200)");
  const char* nomes[] = {"Açougue Rota do Boi", "Casa de Carnes Três Irmãos", "Mercado Serra Azul",
                         "Marchant Vale do Pardo", "Empório Carne Nobre"};
  const char* cnpjs[] = {"51315130000154", "51325130000135", "51335130000116", "51345130000105", "51355130000188"};
  for (int i = 0; i < 5; ++i) {
    const int k = 5131 + i;
    const db::Params p = {{"c", k}, {"n", std::string(nomes[i])}, {"r", 501},
                          {"d", std::string(cnpjs[i])}};
    Sql(c, "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, CIDADE, UF, ATIVA, "
           "TIPO_ENTIDADE) VALUES (:c, :c, :n || ' Ltda', :n, :d, 'Campo Grande', 'MS', 1, 'J')",
        p);
    Sql(c, "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, "
           "CIDADE, UF, SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_REGIAO_VENDA, LIMITE_CREDITO, LIMITE_PEDIDO, "
           "TIPO_LIMITE_PEDIDO) VALUES (:c, :c, 'J', :d, :n || ' Ltda', :n, 'Campo Grande', 'MS', 501, :r, 80000, "
           "30000, 'P')",
        p);
    Sql(c, "INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
           "VALUES (TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, :c, 5130)",
        p);
    // Its invoice and financial e-mails, as every demo client has.
    for (const char* tipo : {"FA", "FI"})
      Sql(c, "INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (:i, :c, :t, :m)",
          {{"i", k * 10 + (tipo[1] == 'A' ? 1 : 2)}, {"c", k}, {"t", std::string(tipo)},
           {"m", std::string(tipo[1] == 'A' ? "nfe" : "financeiro") + std::to_string(k) + "@cliente.com.br"}});
  }
  // Client 5132 owes a wallet duplicate due 20 days ago (no slip: the slip runs leave it alone).
  Sql(c, "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) "
         "VALUES (513201, 1, 1, '5132/1', 5132, TRUNC(SYSDATE) - 48, TRUNC(SYSDATE) - 20, 1850, 803)");
  // A marchant: client 5134 sells to itself through representative 393 (composition "R").
  Sql(c, "INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME_FANTASIA, RAZAO_SOCIAL, "
         "ID_TIPO_COMISSAO) VALUES (393, 5134, 'Marchant Vale do Pardo', 'Marchant Vale do Pardo Ltda', 9901)");
  Sql(c, "INSERT INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
         "VALUES (TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, 393, 501, 0)");

  // Company 1, by region: free closed orders 5101-5104 (client 5132 is overdue), the marchant's 5105 and 5106.
  const int clientes[] = {5131, 5132, 5133, 5135};
  for (int i = 0; i < 4; ++i) Pedido(c, user, 5101 + i, 1, clientes[i], 5130, 1, db::Value(), db::Value(), 0);
  for (int seq : {5105, 5106}) Pedido(c, user, seq, 1, 5134, 393, 1, db::Value(), db::Value(), 0);
  // The demo user's load lists of company 1: 5912 integrated with the route planner, 5913 sealed, 5914 of 100 days ago.
  Romaneio(c, user, 5912, 1, "SYSDATE", db::Value(), db::Value());
  Pedido(c, user, 5107, 1, 5131, 5130, 1, db::Value(), db::Value(5912), 1);
  Sql(c, "INSERT INTO TALVO_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) "
         "VALUES (5107, 5107, 'E')");
  Romaneio(c, user, 5913, 1, "SYSDATE", db::Value("LAC-5913"), db::Value());
  Pedido(c, user, 5108, 1, 5133, 5130, 1, db::Value(), db::Value(5913), 1);
  Sql(c, "UPDATE TALVO_VEN.ROMANEIO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ROMANEIO = 5913");
  Romaneio(c, user, 5914, 1, "TRUNC(SYSDATE) - 100", db::Value(), db::Value());
  Pedido(c, user, 5109, 1, 5135, 5130, 1, db::Value(), db::Value(5914), 1);
  Sql(c, "UPDATE TALVO_VEN.ROMANEIO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ROMANEIO = 5914");

  // Company 2, by sales team 501 (the demo user's): free closed orders 5121-5124 and the
  // demo user's pending load list 5921 with two orders, under the first cost object.
  for (int i = 0; i < 4; ++i)
    Pedido(c, user, 5121 + i, 2, 5131 + i, 5130, i < 3 ? 511 : 512, db::Value(501), db::Value(), 0);
  Romaneio(c, user, 5921, 2, "SYSDATE", db::Value(), db::Value(51));
  Pedido(c, user, 5125, 2, 5135, 5130, 511, db::Value(501), db::Value(5921), 1);
  Pedido(c, user, 5126, 2, 5131, 5130, 511, db::Value(501), db::Value(5921), 2);
}

}  // namespace database::demo
