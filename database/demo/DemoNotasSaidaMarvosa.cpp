// The Marvosa plant's billed truck (company 71, load list 8831), for the
// issued-invoice form's Marvosa form: two invoices not yet printed, which
// print under the numbers they carry (71001 and 71002) on the port of billing
// type 3 (sales). 881211 is a short one with freight and two titles; 881212
// runs to 13 rows, so it goes over two pages with the carried total, and has
// four titles, the fourth on the second row. Its order is the load list's
// first in loading order, so it carries the load list's seal.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Builds a load whose invoices are generated rather than listed: a table gives the number of lines
// and titles, and loops derive weights, prices and due dates from the counters. The lines of an
// invoice are written first because their loop also adds up the goods value and the ICMS. Order,
// invoice and titles then take those sums, and the last title absorbs what rounding leaves over.
// The company, products, client and load list are put in place beforehand, and the literal 8831 or
// the invoice's nota ties the rows together.
void SeedNotasSaidaMarvosa(db::Connection& c, const std::string& user) {
  EmpresaDemo(c, user, 71, "Marvosa Alimentos Ltda", "Marvosa", "Campo Grande");
  // 71000 is one below the first of the numbers the two invoices already carry, 71001 and 71002.
  SequenciaDemo(c, 71, 71000);
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT 71 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 71)");
  // Kept apart from the insert so that the settings also reach a parameter row that was there
  // before.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0, IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 0,"
            " SERIE = '3', CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 71");
  // The sales billing type's printer port.
  c.Execute("INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO) SELECT 3, 'VENDA' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 3)");
  // NVL fills the port only where it is null, so a port someone has already set for this billing
  // type survives the seed.
  c.Execute("UPDATE TALVO_VEN.TIPO_FATURAMENTO SET PORTA_IMPRESSORA = NVL(PORTA_IMPRESSORA, 'LPT1')"
            " WHERE ID_TIPO_FATURAMENTO = 3");
  // The Gualtero seed tests for the same code 5101. The row is shared between the plants, and
  // whichever seed runs first writes it.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CIDADE, UF, CGC,"
            " INSCRICAO_ESTADUAL, TIPO_PESSOA, ALIQUOTA_FRETE) SELECT 8831, 'Transportes Pantanal Ltda',"
            " 'Rod. BR-262 km 8', 'CAMPO GRANDE', 'MS', '45678901000134', '283444555', 'J', 12 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 8831)");

  // id is the key the items refer to, and codigo is a separate text code: 881281 goes with 88171.
  // The loop over the lines counts on six entries here.
  const struct {
    int id;
    const char *codigo, *descricao;
  } produtos[] = {{881281, "88171", "Alcatra bovina resfriada"},  {881282, "88172", "Fraldinha bovina resfriada"},
                  {881283, "88173", "Cupim bovino congelado"},     {881284, "88174", "Acém bovino congelado"},
                  {881285, "88175", "Músculo bovino congelado"},   {881286, "88176", "Patinho bovino resfriado"}};
  for (const auto& p : produtos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                  " TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL) VALUES (:i, :c, :d, 'KG', 'P', 1, 1, 1)",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)}});
  // 8831 is at once the client, the carrier and the load list, each in its own table; in the
  // inserts below the column decides which is meant.
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL,"
            " NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, FONE) VALUES"
            " (8831, 'J', '11789012000155', '283890156', 'Empório Campo Grande Ltda', 'Empório CG',"
            " 'Rua 14 de Julho', '2210', 'Centro', '79002000', 'CAMPO GRANDE', 'MS', '6733214400')");

  // SysDate comes as a count of days with the time as its fraction, so floor leaves midnight.
  // Adding 5.0 / 24 below then gives five in the morning.
  const double hoje = std::floor(c.SysDate());
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA,"
                " NUMERO_LACRE, USUARIO_INCLUSAO, DATA_INCLUSAO)"
                " VALUES (8831, 71, :d, :d, 'F', 'Carga Campo Grande', 8831, 0, 'HMV7C32', 'MS', '661420', UPPER(:u), :d)",
                {{"d", hoje + 5.0 / 24}, {"u", user}});

  // ordem is given by hand and runs against the order of the rows: the second invoice is loaded
  // first. itens and titulos drive the inner loops, and titulos must be at least 1 because the
  // total is divided by it.
  const struct {
    int nota, numero, ordem, itens, titulos;
    double frete;
  } notas[] = {{881211, 71001, 2, 3, 2, 120}, {881212, 71002, 1, 12, 4, 0}};
  for (const auto& n : notas) {
    // Declared inside the loop so that each invoice starts its sums from zero.
    double produtosNota = 0, icmsNota = 0;
    for (int k = 1; k <= n.itens; ++k) {
      const auto& p = produtos[(k - 1) % 6];
      const double peso = 40 + 5 * k;
      const double preco = 20 + (k % 6);
      const double valor = std::round(peso * preco * 100) / 100;
      // ICMS is rounded line by line and then summed, so the invoice's figure equals the sum of
      // its items: 113.40 + 132.00 + 151.80 = 397.20 for 881211.
      const double icms = std::round(valor * 12) / 100;
      produtosNota += valor;
      icmsNota += icms;
      // The id is nota times 100 plus the line, such as 88121101 for the first line of 881211. Ids
      // of different invoices stay apart up to 99 lines.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA,"
                    " QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, ALIQUOTA_ICMS,"
                    " VALOR_ICMS) VALUES (:i, :s, :p, '5101', '000', 'P', 2, :q, :pr, 0, :v, :v, 12, :icms)",
                    {{"i", n.nota * 100 + k}, {"s", n.nota}, {"p", p.id}, {"q", peso}, {"pr", preco}, {"v", valor},
                     {"icms", icms}});
    }
    // Adding doubles can leave a tiny binary remainder, so the sum is brought back to whole cents
    // before it is used as an amount and as the dividend of the order item's unit price.
    produtosNota = std::round(produtosNota * 100) / 100;
    // 881211 has goods of 3310.00 and freight of 120, hence 3430.00; 881212 has 19600.00 and no
    // freight.
    const double total = std::round((produtosNota + n.frete) * 100) / 100;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL)"
                  " VALUES (:s, 71, :s, 8831, :d, :d + 2, 'F', 1, 8831, :o, 1, 803, 0, :v)",
                  {{"s", n.nota}, {"d", hoje - 2}, {"o", n.ordem}, {"v", total}});
    // The order's goods as one item still to bill, as the billing screen's list counts them.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                  " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                  " VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, 881281, :q, :q, :q, :q, :peso, :pr, :v, 1)",
                  {{"s", n.nota}, {"q", 2 * n.itens}, {"peso", 50.0 * n.itens}, {"pr", produtosNota / (50.0 * n.itens)},
                   {"v", produtosNota}});
    // Base and ICMS come from the goods alone; the freight enters only VALOR_FRETE and the total.
    // Volumes are two per line, matching the QUANTIDADE of 2 on the items, so three lines give 6.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, TIPO_FRETE,"
                  " SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO,"
                  " DATA_CRIACAO)"
                  " VALUES (:s, 71, :n, NULL, 'NF', :d, :d, 8831, 8831, :s, 1, 8831, '5101', 'C', 'G', 'A', :v, :f, :t,"
                  " :q, :q * 1.02, :vol, 'CX', 'MARVOSA', :v, :icms, UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", hoje}, {"v", produtosNota}, {"f", n.frete}, {"t", total},
                   {"q", 50.0 * n.itens}, {"vol", 2 * n.itens}, {"icms", std::round(icmsNota * 100) / 100},
                   {"u", user}});
    // Titles in carteira (kind 803), a month apart, numbered after the invoice.
    const double parcela = std::round(total / n.titulos * 100) / 100;
    for (int t = 1; t <= n.titulos; ++t) {
      // The last title takes the total less the ones before it, so the titles always add up to the
      // invoice. A total of 100.00 in three would give 33.33, 33.33 and 33.34; 881212 divides
      // evenly into four of 4900.00.
      const double valor = t < n.titulos ? parcela : std::round((total - parcela * (n.titulos - 1)) * 100) / 100;
      // Due dates count from the issue date in steps of 30 days, so the fourth title of 71002 is
      // numbered 71002-4 and falls due 120 days ahead.
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                    " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                    " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                    " USUARIO_CRIACAO, DATA_CRIACAO)"
                    " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, 71, :num, 8831, :nota, 8831, 803, :d, :d + 30 * :t,"
                    " :d + 30 * :t, :v, 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                    {{"num", std::to_string(n.numero) + "-" + std::to_string(t)}, {"nota", n.nota}, {"d", hoje},
                     {"t", t}, {"v", valor}, {"u", user}});
      // Stays inside the title loop, right after the insert, because CURRVAL knows only the latest
      // title the session drew. Moved after the loop, it would link the last title alone.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                    " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                    " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                    " FROM DUAL",
                    {{"p", n.nota}, {"nota", n.nota}});
    }
  }
}

}  // namespace database::demo
