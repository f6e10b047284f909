// The Gualtero plant's billed truck (company 41, load list 8806), for the
// issued-invoice form's Gualtero form: three invoices not yet printed
// (880601 to 880603; orders of the same numbers), numbered at print time
// from the company's sequence (last number 100) when the form control is
// off, each with its title numbered after the provisional invoice number.
// The first goes with freight, 12% ICMS on it as the invoice states.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Fills the tables for one billed load in two stages, all through the connection it is given. The
// rows that invoices lean on come first: company, settings, carrier, products, client and load
// list. A loop over a small table then writes each invoice with its order, item, lot and title.
// The value in nota is the key of the order, the invoice, both item rows and the lot, so those
// rows find each other without a lookup. Amounts are worked out at the head of the loop and bound
// wherever a table repeats them, which keeps order, invoice and title in agreement.
void SeedNotasSaidaGualtero(db::Connection& c, const std::string& user) {
  // From here to the carrier, inserts test NOT EXISTS on the row's key. A row already there is
  // kept with its own values, so these statements can meet a database that holds them.
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, RAMO_ATIVIDADE,"
            " CODIGO_PAIS, SIF) SELECT 41, 'Frigorífico Gualtero Ltda', 'Gualtero', 'Rio Brilhante', 'MS', 'FRIG', 55,"
            " '4141' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 41)");
  // UPPER stands in both the insert and the test, so 'demo' and 'DEMO' lead to one link row. The
  // bind is named, and one entry fills both places.
  c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), 41 FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = 41)",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 41 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 41)");
  // Runs whether or not the insert above added a row, so these four settings hold even when
  // company 41 already had parameters of its own.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0, IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 0,"
            " UTILIZA_SELO_FISCAL = 0 WHERE CODIGO_EMPRESA = 41");
  // 100 goes in only when the company has no sequence row. A sequence that has moved on, say to
  // 103, is not set back, so numbers already given out do not come round again.
  c.Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT 41, 100 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 41)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, CGC,"
            " INSCRICAO_ESTADUAL, ALIQUOTA_FRETE) SELECT 8806, 'Transportes Brilhante Ltda', 'Rod. BR-163 km 310',"
            " 'RIO BRILHANTE', 'MS', '23456789000195', '283111222', 12 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 8806)");

  // The ids here are repeated in the produto column of notas; an invoice for another product needs
  // its row added here too.
  const struct {
    int id;
    const char *codigo, *descricao;
  } produtos[] = {{88061, "88061", "Contrafilé bovino resfriado"}, {88062, "88062", "Costela bovina congelada"}};
  // No NOT EXISTS from here on: products, client, load list and invoices are plain inserts that
  // expect their ids to be free.
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                  " TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL) VALUES (:i, :c, :d, 'KG', 'P', 1, 1, 1)",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)}});
  // 8806 is the client's code as well as the carrier's and the load list's. Below, the column
  // position tells which of the three a literal 8806 means, so changing one calls for care.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL,"
            " NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, FONE) VALUES"
            " (8806, 'J', '09567890000273', '283678934', 'Supermercado Brilhante Ltda', 'Super Brilhante',"
            " 'Rua Dom Aquino', '880', 'Centro', '79130000', 'RIO BRILHANTE', 'MS', '6734521100')");

  // Read once and reused, so the order, invoice and title dates are all counted from the same day.
  const double hoje = Hoje(c);
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA,"
                " USUARIO_INCLUSAO, DATA_INCLUSAO)"
                " VALUES (8806, 41, :d, :d, 'F', 'Carga Rio Brilhante', 8806, 0, 'HRB3G45', 'MS', UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 5.0)}, {"u", user}});

  // numero is the provisional number stored on the invoice, while nota is the row key. preco is
  // per unit of peso, and frete is an amount, not a rate.
  const struct {
    int nota, numero, produto;
    double peso, preco, frete;
  } notas[] = {{880601, 9001, 88061, 420.5, 32.90, 150}, {880602, 9002, 88062, 610.0, 18.40, 0},
               {880603, 9003, 88061, 205.0, 32.90, 0}};
  int ordem = 0;
  for (const auto& n : notas) {
    // Rounded to cents before anything is added: 420.5 x 32.90 gives 13834.45, and the tables get
    // that value and not a longer binary fraction.
    const double valor = std::round(n.peso * n.preco * 100) / 100;
    const double total = valor + n.frete;
    // Multiplying by 12 gives the 12% already in cents, so a single division by 100 is enough. For
    // 880601 the total is 13834.45 + 150 = 13984.45, times 12 is 167813.4, rounded to 167813,
    // hence 1678.13.
    const double icms = std::round(total * 12) / 100;
    ++ordem;
    // The order is dated two days back and delivery is that date plus two, so it falls on hoje.
    // VALOR_TOTAL includes the freight, as on the invoice.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL)"
                  " VALUES (:s, 41, :s, 8806, :d, :d + 2, 'F', 1, 8806, :o, 1, 803, 0, :v)",
                  {{"s", n.nota}, {"d", hoje - 2}, {"o", ordem}, {"v", total}});
    // The ICMS base is :t, goods plus freight, not :v. The gross weight is derived in the SQL as
    // 2% over the net.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, TIPO_FRETE,"
                  " SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, BASE_CALCULO_ICMS, VALOR_ICMS, ALIQUOTA_FRETE, USUARIO_CRIACAO,"
                  " DATA_CRIACAO)"
                  " VALUES (:s, 41, :n, '1', 'NF', :d, :d, 8806, 8806, :s, 1, 8806, '5101', 'C', 'G', 'A', :v, :f, :t,"
                  " :q, :q * 1.02, 4, 'CX', :t, :icms, 12, UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje}, {"v", valor}, {"f", n.frete}, {"t", total},
                   {"q", n.peso}, {"icms", icms}, {"u", user}});
    // The item reuses the invoice's key as its own id, which works because each order has a single
    // item; a second one would need another id.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                  " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                  " VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, :p, :q, :q, :q, :q, :q, :pr, :v, 1)",
                  {{"s", n.nota}, {"p", n.produto}, {"q", n.peso}, {"pr", n.preco}, {"v", valor}});
    // Being the invoice's sole item, it carries the full base, freight included, and the full
    // ICMS, so the item adds up to the invoice. TOTAL_ITEM stays at the goods value.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                  " SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
                  " TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS,"
                  " ALIQUOTA_ICMS, VALOR_ICMS) VALUES (:s, :s, :p, :s, '5101', '000', 'P', 4, :q, :pr, 0, :v, :t, 12,"
                  " :icms)",
                  {{"s", n.nota}, {"p", n.produto}, {"q", n.peso}, {"pr", n.preco}, {"v", valor}, {"t", total},
                   {"icms", icms}});
    // The item's boxes as one lot of its weight, which the form's item query reads.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
                  " ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO)"
                  " VALUES (:s, :s, :s, :s, :p, 4, :q)",
                  {{"s", n.nota}, {"p", n.produto}, {"q", n.peso}});
    // One title in carteira (kind 803: the plant has no bank for slips) a month ahead,
    // numbered after the provisional invoice number.
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                  " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                  " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                  " USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 41, :num, 8806, :nota, 8806, 803, :d, :d + 30, :d + 30,"
                  " :v, 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                  {{"num", std::to_string(n.numero) + "-1"}, {"nota", n.nota}, {"d", hoje}, {"v", total},
                   {"u", user}});
    // CURRVAL is the number the session's last NEXTVAL drew, here the title just inserted. This
    // must stay after that insert, on the same connection and with no other title between.
    c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                  " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                  " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                  " FROM DUAL",
                  {{"p", n.nota}, {"nota", n.nota}});
  }
}

}  // namespace database::demo
