// The Lindavar plant's billed truck (company 15, load list 30), for the
// issued-invoice form's pre-printed forms and for the expedition's sanitary
// certificates and transit guides: orders 2331 and 2333 of edible beef,
// 2332 of inedible tallow, each invoiced (880301 to 880303, not yet printed)
// with its title; the boxes came from the plant's own slaughter (SIF 1515)
// and, for part of order 2331's hindquarters, from the Velbrio plant
// (company 3, SIF 3310), whose batches a certificate of company 15 leaves as
// they are. The load list has its driver, truck, seal and departure time.
#include <cmath>
#include <cstdio>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Seeds one shipment from master rows down to receivable titles, all through the caller's
// connection. Companies, user access and parameters come first, then products, clients and the
// load list, and last a loop that writes each order with its invoice, items, boxes and title. The
// local tables drive everything: the ids in them tie the rows together, and the boxes' weights
// give the quantities and values. Carrier 1, driver 31, order category 1 and collection kind 803
// are referred to by number and not inserted here. The user name is stored in upper case wherever
// it is written.
void SeedCertificados(db::Connection& c, const std::string& user) {
  const struct {
    int codigo;
    const char *nome, *fantasia, *cidade, *sif;
  } empresas[] = {{3, "Velbrio Alimentos Ltda", "Velbrio", "Aquidauana", "3310"},
                  {15, "Frigorífico Lindavar Ltda", "Lindavar", "Nova Andradina", "1515"}};
  // Each insert in this loop is guarded by NOT EXISTS, so a company, access row or parameter row
  // that is already there keeps its own values and the ones in the table above are ignored for it.
  for (const auto& e : empresas) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, RAMO_ATIVIDADE,"
                  " CODIGO_PAIS, SIF) SELECT :e, :n, :f, :c, 'MS', 'FRIG', 55, :s FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e)",
                  {{"e", e.codigo}, {"n", std::string(e.nome)}, {"f", std::string(e.fantasia)},
                   {"c", std::string(e.cidade)}, {"s", std::string(e.sif)}});
    // The name is put in upper case both in the check and in the stored value; if only one side
    // did so, a lower-case user would never match the existing row and would be inserted again.
    c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), :e FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = :e)",
                  {{"u", user}, {"e", e.codigo}});
    // Its label parameters: its boxes' numbers end with its company code in three digits, which
    // tells the certificates the plant (and SIF) of each box.
    c.ExecuteWith("INSERT INTO TALVO_PCP.PARAMETRO_NUMERO_ETIQUETA (ID_PARAMETRO_NUMERO_ETIQUETA, CODIGO_EMPRESA)"
                  " SELECT :e, :e FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_PCP.PARAMETRO_NUMERO_ETIQUETA"
                  " WHERE CODIGO_EMPRESA = :e)",
                  {{"e", e.codigo}});
  }
  // A box's number: its lot, then the company code of the plant of that SIF.
  const auto NumeroCaixa = [&empresas](int lote, const char* sif) {
    // Stays 0 when no company in the table has this SIF, and the box number then ends in 000, so a
    // SIF used in the orders below must also be listed in empresas.
    int empresa = 0;
    for (const auto& e : empresas)
      if (std::string(e.sif) == sif) empresa = e.codigo;
    char codigo[8];
    // Pads to three digits: lot 880301 of SIF 1515 becomes 880301015, and lot 880302 of SIF 3310
    // becomes 880302003. The padding keeps the suffix at a fixed width, so the company can be read
    // from the last three digits.
    std::snprintf(codigo, sizeof codigo, "%03d", empresa);
    return std::to_string(lote) + codigo;
  };
  // The plant prints its invoices on its pre-printed forms (no NF-e of its own in the demo) and
  // its certificates with the company's town, name and SIF.
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 15 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 15)");
  // Kept apart from the guarded insert so that the two flags are set whether the row was just
  // created or was there before.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0, IMPRIME_DADOS_CERTIFICADO = 1 WHERE CODIGO_EMPRESA = 15");
  c.Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT 15, 1600 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 15)");
  // Operation 5101 is named by the invoices and by their lines below; an existing row keeps its
  // own name.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");

  // Two cuts of beef and the tallow of the rendering (inedible).
  const struct {
    // The orders below refer to products by this id, and 88033 is also compared by value when the
    // boxes' expiry is worked out, so renumbering the tallow means changing it there too.
    int id;
    const char *codigo, *descricao;
    int comestivel;
  } produtos[] = {{88031, "88031", "Traseiro bovino resfriado", 1},
                  {88032, "88032", "Dianteiro bovino congelado", 1},
                  {88033, "88033", "Sebo bovino industrial", 0}};
  // Unlike the company rows, the products, clients and everything after them are inserted without
  // a NOT EXISTS guard, so this is meant for a database that does not hold these ids yet.
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                  " TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL) VALUES (:i, :c, :d, 'KG', 'P', 1, 1, :k)",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)}, {"k", p.comestivel}});
  // Client 2390 takes orders 2331 and 2333, and client 2391 takes the tallow of 2332; the numbers
  // must agree with the cliente column of the orders table.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL,"
            " NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF) VALUES"
            " (2390, 'J', '07345678000155', '283456712', 'Casa de Carnes Ivinhema Ltda', 'Carnes Ivinhema',"
            " 'Av. Brasil', '1450', 'Centro', '79740000', 'IVINHEMA', 'MS'),"
            " (2391, 'J', '08456789000100', '283567823', 'Graxaria Vale do Ivinhema Ltda', 'Graxaria Vale',"
            " 'Rodovia MS-276 km 12', 'S/N', 'Zona Rural', '79740000', 'IVINHEMA', 'MS')");

  // Read once, so that the dates below all count from the same day. It is a day number in which 1
  // is a whole day: hoje - 4 is four days earlier, and 5.0 / 24 added to it is five hours.
  const double hoje = Hoje(c);
  // Loaded and billed this morning; the truck left at 06:40 with its driver (employee 31) and seal.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, VEICULO_DESCRICAO, PLACA_VEICULO,"
                " UF_PLACA, NUMERO_LACRE, HORARIO_LACRE, HORA_SAIDA, HORARIO_SAIDA, CODIGO_MOTORISTA, MOTORISTA_NOME,"
                " USUARIO_INCLUSAO, DATA_INCLUSAO)"
                " VALUES (30, 15, :d, :d, 'F', 'Carga Ivinhema: cortes e sebo', 1, 0, 'Scania R450 frigorífico',"
                " 'HTX4F21', 'MS', '001530', :h, :h, '06:40', 31, 'JOSÉ CARLOS PEREIRA', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 5.0)}, {"h", NaHora(c, hoje, 6 + 40 / 60.0)}, {"u", user}});

  // Order, its client, invoice and number; items with the boxes of each plant.
  struct Caixa {
    // Has to be one of the SIF numbers in empresas, because the box number takes its company code
    // from there.
    const char* sif;
    double peso;
    int diasProducao;  // days before today
  };
  struct Item {
    int produto;
    double preco;
    // Both boxes must be filled for an item in use: the weights are added as a pair, the box loop
    // writes both, and each invoice counts two volumes per item.
    Caixa caixas[2];
  };
  const struct {
    int pedido, cliente, nota, numero;
    const char* observacao;
    Item itens[2];
    // Tells how many entries of itens are real. The loops stop here, so the empty second item of
    // orders 2332 and 2333 is never read; its boxes have a null sif, from which no string may be
    // built.
    int qtdeItens;
  } pedidos[] = {
      {2331, 2390, 880301, 1601, "Manter entre 0 e 4 graus.",
       {{88031, 19.80, {{"1515", 412.5, 3}, {"3310", 398.0, 5}}}, {88032, 14.60, {{"1515", 520.0, 6}, {"1515", 505.5, 6}}}},
       2},
      {2332, 2391, 880302, 1602, "Produto não comestível: uso industrial.",
       {{88033, 3.10, {{"1515", 950.0, 2}, {"1515", 940.0, 2}}}, {}},
       1},
      {2333, 2390, 880303, 1603, nullptr, {{88031, 19.80, {{"1515", 402.0, 3}, {"1515", 396.5, 3}}}, {}}, 1},
  };
  // Both counters run on across the orders. ordem gives loading positions 1 to 3, while lote
  // numbers the boxes 880301 to 880308: four for order 2331, then two each for 2332 and 2333.
  int ordem = 0, lote = 880301;
  for (const auto& p : pedidos) {
    // Added up in a pass of their own because the order and invoice rows, which carry the totals,
    // are written before the items.
    double total = 0, peso = 0;
    for (int k = 0; k < p.qtdeItens; ++k) {
      const Item& it = p.itens[k];
      const double q = it.caixas[0].peso + it.caixas[1].peso;
      // Rounds each line to centavos before adding, as the item rows do, so the total agrees with
      // its lines. For order 2331, 810.5 kg at 19.80 gives 16047.90 and 1025.5 kg at 14.60 gives
      // 14972.30, together 31020.20.
      total += std::round(q * it.preco * 100) / 100;
      peso += q;
    }
    ++ordem;
    // The order's id doubles as its visible number. An order without a certificate remark, such as
    // 2333, stores a null there rather than an empty text.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL,"
                  " OBSERVACAO_CERTIFICADO)"
                  " VALUES (:s, 15, :s, :c, :d, :d + 2, 'F', 1, 30, :o, 1, 803, 0, :v, :obs)",
                  {{"s", p.pedido}, {"c", p.cliente}, {"d", hoje - 4}, {"o", ordem}, {"v", total},
                   {"obs", p.observacao ? db::Value(std::string(p.observacao)) : db::Value()}});
    // The gross weight is taken as 2% over the net: order 2331's 1836 kg become 1872.72 kg, in 4
    // volumes. ICMS is 12% of the total, rounded to centavos.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, TIPO_FRETE,"
                  " SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES,"
                  " ESPECIE_VOLUMES, MARCA, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " VALUES (:s, 15, :n, '1', 'NF', :d, :d, :c, 30, :p, 1, 1, '5101', 'C', 'G', 'A', :v, :v, :q,"
                  " :q * 1.02, :vol, 'CX', 'LINDAVAR', :v, ROUND(:v * 0.12, 2), UPPER(:u), :d)",
                  {{"s", p.nota}, {"n", p.numero}, {"d", hoje}, {"c", p.cliente}, {"p", p.pedido}, {"v", total},
                   {"q", peso}, {"vol", 2 * p.qtdeItens}, {"u", user}});
    for (int k = 0; k < p.qtdeItens; ++k) {
      const Item& it = p.itens[k];
      // Derived from the order, so 2331 has items 23311 and 23312. The single last digit leaves
      // room for nine items before the ids would run into those of the next order.
      const int item = p.pedido * 10 + k + 1;
      const double q = it.caixas[0].peso + it.caixas[1].peso;
      // Must stay the same formula as in the totals pass above, or the lines would no longer add
      // up to the order, the invoice and the title.
      const double valor = std::round(q * it.preco * 100) / 100;
      // Ordered, invoiced and shipped quantities are all the weight of the two boxes, so the item
      // stands as shipped in full.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                    " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                    " VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:i, :s, :p, :q, :q, :q, :q, :q, :v, :t, 1)",
                    {{"i", item}, {"s", p.pedido}, {"p", it.produto}, {"q", q}, {"v", it.preco}, {"t", valor}});
      // The same number serves as the invoice line's own id and as its link to the order item,
      // which keeps the two one to one.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
                    " TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS,"
                    " ALIQUOTA_ICMS, VALOR_ICMS) VALUES (:i, :s, :p, :it, '5101', '000', 'P', :q, :q, :pr, 0, :v, :v, 12,"
                    " ROUND(:v * 0.12, 2))",
                    {{"i", item}, {"s", p.nota}, {"p", it.produto}, {"it", item}, {"q", q}, {"pr", it.preco},
                     {"v", valor}});
      for (const Caixa& cx : it.caixas) {
        // Five in the morning of the production day; a box with diasProducao 3 was made three days
        // before today at 05:00.
        const double producao = hoje - cx.diasProducao + 5.0 / 24;
        // The lot text joins SIF and counter, as in 1515-880301, while the box number ends in the
        // company code instead.
        c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
                      " SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, ID_LOTE, NUMERO_CAIXA, QUANTIDADE, PESO, DATA_PRODUCAO)"
                      " VALUES (:l, :i, :s, :p, :lt, :cx, 1, :q, :dp)",
                      {{"l", lote}, {"i", item}, {"s", p.pedido}, {"p", it.produto},
                       {"lt", std::string(cx.sif) + "-" + std::to_string(lote)}, {"cx", NumeroCaixa(lote, cx.sif)},
                       {"q", cx.peso}, {"dp", producao}});
        // Takes the same lote as its own id and as the link to the row just written, and the same
        // box number. The expiry drops the hour of production and adds 180 days for the tallow or
        // 90 for beef: tallow made two days ago expires 178 days from today.
        c.ExecuteWith("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF, SEQUENCIAL_PRODUTO,"
                      " DATA_PRODUCAO, DATA_VALIDADE, EXPEDIDO, QUANTIDADE, PESO, ID_ITEM_PEDIDO_LOTE)"
                      " VALUES (:l, :cx, :sif, :p, :dp, :dv, 1, 1, :q, :l)",
                      {{"l", lote}, {"cx", NumeroCaixa(lote, cx.sif)}, {"sif", std::string(cx.sif)}, {"p", it.produto},
                       {"dp", producao}, {"dv", std::floor(producao) + (it.produto == 88033 ? 180 : 90)},
                       {"q", cx.peso}});
        // Advances only after both rows of the box are written, since they share the number.
        ++lote;
      }
    }
    // One title in carteira (kind 803: the plant has no bank for slips) a month
    // ahead, numbered after the invoice.
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                  " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                  " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                  " USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 15, :num, :c, :nota, 30, 803, :d, :d + 30, :d + 30, :v,"
                  " 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                  {{"num", std::to_string(p.numero) + "-1"}, {"c", p.cliente}, {"nota", p.nota}, {"d", hoje},
                   {"v", total}, {"u", user}});
    // CURRVAL gives the title number that NEXTVAL drew in the insert just before, on the same
    // connection. Another draw from that sequence between the two statements would tie the order
    // and invoice to the wrong title.
    c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                  " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                  " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                  " FROM DUAL",
                  {{"p", p.pedido}, {"nota", p.nota}});
  }
}

}  // namespace database::demo
