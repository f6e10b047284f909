// The demo company's truck for the Kalumbo, KalumboNorte and Dranvik
// certificate and guide forms (load list 2350): order 2350 of three frozen
// cuts for a butcher in Cuiabá, with a certificate observation, and order
// 2351 of two for a supermarket in Sinop, each invoiced (883350 and 883351,
// not yet printed) with its title. The products carry their certificate
// texts: one its own certificate description, one a certificate
// composition. The load list has its truck, seal and departure time.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Builds one loaded truck from the bottom up: products and clients first, then the load list, then
// for each order its header, invoice, item pairs, title and the link between them. Every insert is
// plain, with fixed keys apart from the two sequence-drawn ones, so the function expects those
// keys to be free and is meant for one run on a fresh demo. The load list, both orders, both
// invoices and both titles are tied together by the literal 2350. Category 1, carrier 1 and
// collection kind 803 are used here but not inserted, so they must already exist.
void SeedCertificadosKalumbo(db::Connection& c, const std::string& user) {
  const struct {
    int id;
    // A null certificado means the product has no certificate text of its own.
    const char *codigo, *descricao, *certificado;
  } produtos[] = {{88350, "88350", "Traseiro bovino congelado", "CARNE BOVINA CONGELADA COM OSSO"},
                  {88351, "88351", "Miúdos bovinos congelados", nullptr},
                  {88352, "88352", "Costela bovina congelada", nullptr}};
  // The null test comes before the std::string is built, because constructing one from a null
  // pointer is undefined; an empty db::Value is bound instead.
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO,"
                  " DESCRICAO_CERTIFICADO, UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ESPECIE_VOLUMES, ATIVO,"
                  " COMESTIVEL) VALUES (:i, :c, :d, :d, :k, 'KG', 'P', 1, 'CAIXAS', 1, 1)",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)},
                   {"k", p.certificado ? db::Value(std::string(p.certificado)) : db::Value()}});
  // Follows the product loop because it refers to 88351. With it the load holds three cases: 88350
  // has its own description, 88351 a composition, and 88352 neither.
  c.Execute("INSERT INTO TALVO_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO)"
            " VALUES (88351, 'FIGADO BOVINO CONGELADO')");
  // The client codes repeat the order numbers, and 2350 is also the load list, so check which
  // column a 2350 belongs to before changing one.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL,"
            " NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF) VALUES"
            " (2350, 'J', '09567890000192', '131234567', 'Açougue Boi Gordo Ltda', 'Boi Gordo',"
            " 'Av. Historiador Rubens de Mendonça', '2200', 'Bosque da Saúde', '78050000', 'CUIABA', 'MT'),"
            " (2351, 'J', '10678901000271', '132345678', 'Supermercado Norte Ltda', 'Super Norte',"
            " 'Av. das Itaúbas', '3100', 'Setor Comercial', '78550000', 'SINOP', 'MT')");

  // One reading of the day serves all the dates below, which keeps them in step: orders four days
  // back, delivery two days after that, invoices yesterday, departure today. The 7.25 given for
  // the departure is 7:15 in decimal hours and has to agree with the text '07:15' beside it.
  const double hoje = Hoje(c);
  // The truck left this morning at 07:15 with its seal.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, VEICULO_DESCRICAO, PLACA_VEICULO,"
                " UF_PLACA, NUMERO_LACRE, HORARIO_LACRE, HORA_SAIDA, HORARIO_SAIDA, USUARIO_INCLUSAO, DATA_INCLUSAO)"
                " VALUES (2350, 1, :d, :h, 'F', 'Carga Mato Grosso: congelados', 1, 0, 'Volvo FH 460 frigorífico',"
                " 'QBK7H35', 'MT', '002350', :h, :h, '07:15', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje - 1, 8)}, {"h", NaHora(c, hoje, 7.25)}, {"u", user}});

  // The price applies to the weight, not to the boxes: caixas feeds the quantity columns and the
  // volume count, while peso times preco gives the value.
  struct Item {
    int produto;
    double peso, preco;
    int caixas;
  };
  const struct {
    int pedido, cliente, nota;
    const char* observacao;
    Item itens[3];
    // Tells how many of the three slots are filled. Order 2351 uses two and its third is
    // zero-filled, so a loop over the whole array would insert an item of product 0.
    int qtdeItens;
  } pedidos[] = {
      {2350, 2350, 883350, "Manter congelado a -18 graus.",
       {{88350, 1250.0, 18.40, 50}, {88351, 320.5, 9.90, 16}, {88352, 780.0, 15.20, 30}}, 3},
      {2351, 2351, 883351, nullptr, {{88350, 960.0, 18.40, 40}, {88352, 415.5, 15.20, 17}}, 2},
  };
  int ordem = 0;
  for (const auto& p : pedidos) {
    // The totals are summed before any insert because the order and invoice headers, written ahead
    // of their items, already carry them.
    double total = 0, peso = 0;
    int volumes = 0;
    for (int k = 0; k < p.qtdeItens; ++k) {
      // Each line is rounded to cents before it is added, with the same expression as the item
      // value further down, so the header equals the sum of its lines. Order 2350 gives 23000.00 +
      // 3172.95 + 11856.00 = 38028.95, with 2350.5 kg in 96 boxes.
      total += std::round(p.itens[k].peso * p.itens[k].preco * 100) / 100;
      peso += p.itens[k].peso;
      volumes += p.itens[k].caixas;
    }
    // The loading position follows the order of the array: 2350 is first, 2351 second.
    ++ordem;
    // The order key serves as its number too. A missing observation is stored as NULL, as for
    // order 2351.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL,"
                  " OBSERVACAO_CERTIFICADO)"
                  " VALUES (:s, 1, :s, :c, :d, :d + 2, 'F', 1, 2350, :o, 1, 803, 0, :v, :obs)",
                  {{"s", p.pedido}, {"c", p.cliente}, {"d", hoje - 4}, {"o", ordem}, {"v", total},
                   {"obs", p.observacao ? db::Value(std::string(p.observacao)) : db::Value()}});
    // Gross weight is the net weight plus 2 percent, 2350.5 to 2397.51 for the first invoice. ICMS
    // is 12 percent of the total, 4563.47, which here equals the sum of the tax rounded per item.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, TIPO_FRETE,"
                  " SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES,"
                  " ESPECIE_VOLUMES, MARCA, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:s, 1, :s, '1', 'NF', :d, :d, :c, 2350, :p, 1, 1, '5101', 'C', 'G', 'A', :v, :v, :q,"
                  " :q * 1.02, :vol, 'CAIXAS', 'BOI GORDO', :v, ROUND(:v * 0.12, 2), UPPER(:u), :d)",
                  {{"s", p.nota}, {"d", hoje - 1}, {"c", p.cliente}, {"p", p.pedido}, {"v", total}, {"q", peso},
                   {"vol", volumes}, {"u", user}});
    for (int k = 0; k < p.qtdeItens; ++k) {
      const Item& it = p.itens[k];
      // Order 2350 yields 23501 to 23503 and order 2351 yields 23511 and 23512. More than ten
      // items in an order would run into the next order's numbers.
      const int item = p.pedido * 10 + k + 1;
      const double valor = std::round(it.peso * it.preco * 100) / 100;
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                    " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                    " VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:i, :s, :p, :q, :q, :q, :q, :w, :v, :t, 1)",
                    {{"i", item}, {"s", p.pedido}, {"p", it.produto}, {"q", it.caixas}, {"w", it.peso},
                     {"v", it.preco}, {"t", valor}});
      // The invoice item reuses the order item's number as its own key and also points to it, so
      // the order item is written first.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
                    " TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS,"
                    " ALIQUOTA_ICMS, VALOR_ICMS) VALUES (:i, :s, :p, :it, '5101', '000', 'P', :q, :w, :pr, 0, :v, :v, 12,"
                    " ROUND(:v * 0.12, 2))",
                    {{"i", item}, {"s", p.nota}, {"p", it.produto}, {"it", item}, {"q", it.caixas}, {"w", it.peso},
                     {"pr", it.preco}, {"v", valor}});
    }
    // One title in carteira (kind 803: this truck's titles take no slip) a month
    // ahead, numbered after the invoice.
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                  " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                  " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                  " USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 1, :num, :c, :nota, 2350, 803, :d, :d + 30, :d + 30, :v,"
                  " 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                  {{"num", std::to_string(p.nota) + "-1"}, {"c", p.cliente}, {"nota", p.nota}, {"d", hoje - 1},
                   {"v", total}, {"u", user}});
    // CURRVAL returns the number that the title insert just above drew in this session. Another
    // NEXTVAL on that sequence in between would link the order and invoice to the wrong title.
    c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                  " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                  " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                  " FROM DUAL",
                  {{"p", p.pedido}, {"nota", p.nota}});
  }
}

}  // namespace database::demo
