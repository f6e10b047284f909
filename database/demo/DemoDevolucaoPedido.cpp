// Returns of goods against an order of company 1: the butcher Casa de Carnes
// Pantanal (client 7170, also supplier 7170 under the same CNPJ) bought order
// 71700, invoiced by invoice 7170 and shipped in boxes, with two open titles;
// the return reasons (one a weight loss), the collection instructions a
// return gives its titles, the order sequence of company 1, and a
// store-network distribution: order 71701 of the network billed by invoice
// 7171 for the store order 71702 of the same client.
#include <string>
#include <tuple>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {
void Sql(db::Connection& c, const std::string& sql, const db::Params& p = {}) {
  if (p.empty()) c.Execute(sql);
  else c.ExecuteWith(sql, p);
}
}  // namespace

void SeedDevolucaoPedido(db::Connection& c, const std::string& user) {
  Sql(c, "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, CIDADE, UF, ATIVA, "
         "TIPO_ENTIDADE) VALUES (7170, 7170, 'Casa de Carnes Pantanal Ltda', 'Carnes Pantanal', '71700001000197', "
         "'Aquidauana', 'MS', 1, 'J')");
  Sql(c, "INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, "
         "CIDADE, UF, LIMITE_CREDITO, SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_REGIAO_VENDA) VALUES (7170, 7170, 'J', "
         "'71700001000197', 'Casa de Carnes Pantanal Ltda', 'Carnes Pantanal', 'Aquidauana', 'MS', 60000, 501, 501)");
  // Served by Carlos Vendas (agent 390), who re-invoices what it sends back.
  Sql(c, "INSERT INTO TALVO_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
         "VALUES (TALVO_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, 7170, 390)");
  // It also sells the plant its tallow: a title that pays a return goes to this supplier.
  Sql(c, "INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, CIDADE, UF) "
         "VALUES (7170, 7170, 'J', '71700001000197', 'Casa de Carnes Pantanal Ltda', 'Aquidauana', 'MS')");

  // Orders: 71700 of the butcher, 71701 the network's distribution, 71702 the store's order in it.
  for (const int pedido : {71700, 71701, 71702})
    Sql(c, "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, DATA_EMISSAO, "
           "DATA_CRIACAO, DATA_ENTREGA, SITUACAO, FECHADO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, "
           "USUARIO_DIGITACAO, USUARIO_CRIACAO) VALUES (:p, 1, :p, 7170, TRUNC(SYSDATE) - 6, SYSDATE - 6, "
           "TRUNC(SYSDATE) - 4, 'F', 1, 1, 390, UPPER(:u), UPPER(:u))",
        {{"p", pedido}, {"u", user}});
  Sql(c, "INSERT INTO TALVO_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO, DATA_CRIACAO) "
         "VALUES (7171, 71701, TRUNC(SYSDATE) - 6)");
  Sql(c, "INSERT INTO TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO, "
         "ID_DISTRIBUICAO_PEDIDO) VALUES (7171, 71702, 7171)");
  // Items shipped in boxes (QUANTIDADE_EXPEDIDO) with their weights; the cuts are billed by the kilo.
  const struct {
    int item, pedido, produto;
    double quantidade, preco;
    const char* tipo;
  } itens[] = {
      {717001, 71700, 5001, 24, 42.9, "P"}, {717002, 71700, 5002, 18, 43.9, "P"}, {717003, 71700, 5003, 6, 310, "U"},
      {717011, 71701, 5001, 12, 42.9, "P"}, {717021, 71702, 5001, 12, 42.9, "P"},
  };
  for (const auto& i : itens)
    Sql(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "QUANTIDADE_ORIGINAL, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, "
           "UNIDADE_MEDIDA_FATURAMENTO) VALUES (:i, :p, :pr, :q, :q, :v, 1, :q, :qp, :t, :uf)",
        {{"i", i.item}, {"p", i.pedido}, {"pr", i.produto}, {"q", i.quantidade}, {"v", i.preco},
         {"qp", *i.tipo == 'U' ? i.quantidade * 2 : i.quantidade * 18.5}, {"t", std::string(i.tipo)},
         {"uf", *i.tipo == 'U' ? db::Value() : db::Value(std::string("KG"))}});
  // The boxes of the butcher's two cuts, three each, as the shipping weighed them.
  for (const int item : {717001, 717002})
    for (int caixa = 1; caixa <= 3; ++caixa)
      Sql(c, "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE) VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :i, 71700, "
             ":pr, :cx, 18.5, 1)",
          {{"i", item}, {"pr", item == 717001 ? 5001 : 5002}, {"cx", std::string(item == 717001 ? "PN01-" : "PN02-") + std::to_string(caixa)}});
  const struct {
    int chave, numero, pedido;
    double valor;
  } notas[] = {{871700, 7170, 71700, 24 * 42.9 + 18 * 43.9 + 6 * 310}, {871701, 7171, 71701, 12 * 42.9}};
  for (const auto& n : notas)
    Sql(c, "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, "
           "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, "
           "SEQUENCIAL_TRANSPORTADORA) SELECT :k, 1, :n, '1', 'I', :p, 7170, 1, TRUNC(SYSDATE) - 5, :v, :v, "
           "MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA",
        {{"k", n.chave}, {"n", n.numero}, {"p", n.pedido}, {"v", n.valor}});
  // The invoiced order's two open titles, in the wallet.
  for (const auto& [numero, valor, dias] : {std::tuple{"7170/1", 1800.0, 25}, std::tuple{"7170/2", 1568.8, 55}}) {
    Sql(c, "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
           "NUMERO_TITULO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
           "VALOR, SITUACAO_APROVACAO, ORIGEM, CODIGO_INDICE, SEQUENCIAL_NOTA_SAIDA) VALUES (TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, "
           "1, 1, :n, 7170, 803, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + :d, TRUNC(SYSDATE) + :d, :v, 'A', 'F', 1, 871700)",
        {{"n", std::string(numero)}, {"d", dias}, {"v", valor}});
    Sql(c, "INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
           "SEQUENCIAL_NOTA_SAIDA) SELECT TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, 71700, 871700 FROM DUAL");
  }

  // The reasons a sale comes back and the sectors they are charged to.
  Sql(c, "INSERT INTO TALVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) "
         "VALUES (7171, 'Expedição')");
  Sql(c, "INSERT INTO TALVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) "
         "VALUES (7172, 'Comercial')");
  const struct {
    int codigo;
    const char* descricao;
    int quebra, setor, ativo;
  } motivos[] = {{1, "Avaria no transporte", 0, 7171, 1},
                 {2, "Quebra de peso", 1, 7171, 1},
                 {3, "Produto fora da especificação do pedido", 0, 7172, 1},
                 {4, "Cliente desistiu da compra", 0, 7172, 0}};
  for (const auto& m : motivos)
    Sql(c, "INSERT INTO TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, "
           "CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO) VALUES (:c, :d, :q, 1, :s, :a)",
        {{"c", m.codigo}, {"d", std::string(m.descricao)}, {"q", m.quebra}, {"s", m.setor}, {"a", m.ativo}});

  // The instructions a return gives the order's open titles, by kind and scope.
  // The rebates and the integral settlement carry the returned value as their complement (a number the
  // integral check sums against the return's total); the others have no value of their own.
  const struct {
    int id, codigo;
    const char* descricao;
    bool valor;
  } instrucoes[] = {{861, 61, "ABATIMENTO POR DEVOLUÇÃO PARCIAL", true},
                    {862, 62, "ABATIMENTO POR DEVOLUÇÃO PARCIAL - DEPÓSITO", true},
                    {871, 71, "BAIXA POR DEVOLUÇÃO INTEGRAL", true},
                    {872, 72, "BAIXA POR DEVOLUÇÃO INTEGRAL - DEPÓSITO", true},
                    {881, 81, "DEVOLUÇÃO DE BONIFICAÇÃO", false}, {891, 91, "CLASSIFICAÇÃO SEM ENVIO", false},
                    {892, 92, "CLASSIFICAÇÃO COM ENVIO", false}, {895, 95, "DEVOLUÇÃO CONTRA OUTRA VENDA SEM ENVIO", false},
                    {896, 96, "DEVOLUÇÃO CONTRA OUTRA VENDA COM ENVIO", false}};
  for (const auto& i : instrucoes)
    Sql(c, "INSERT INTO TALVO_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
           "COMPLEMENTO, TIPO_COMPLEMENTO) VALUES (:i, :c, :d, :v, :t)",
        {{"i", i.id}, {"c", i.codigo}, {"d", std::string(i.descricao)}, {"v", i.valor ? 1 : 0},
         {"t", std::string(i.valor ? "N" : "V")}});
  Sql(c, "UPDATE TALVO_FIN.PARAMETROS SET CODIGO_INSTRUCAO_PARCIAL = 61, INSTRUCAO_PARCIAL_DEPOSITO = 62, "
         "CODIGO_INSTRUCAO_INTEGRAL = 71, INSTRUCAO_INTEGRAL_DEPOSITO = 72, CODIGO_BONIFICACAO = 81, "
         "CLASSIFICACAO_SEM_ENVIO = 91, CLASSIFICACAO_COM_ENVIO = 92, DEVOLUCAO_OUTRA_VENDA_S_ENVIO = 95, "
         "DEVOLUCAO_OUTRA_VENDA_C_ENVIO = 96 WHERE CODIGO_EMPRESA = 1");
  // A re-invoicing order of company 1 takes its key from the order sequence.
  Sql(c, "UPDATE TALVO_VEN.PARAMETROS SET SQ_PEDIDO = 'TALVO_VEN.SQ_PEDIDO' WHERE CODIGO_EMPRESA = 1");
}

}  // namespace database::demo
