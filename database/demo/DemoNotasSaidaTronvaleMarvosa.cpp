// The billed trucks of the Tronvale (company 72, load list 8830) and Marvosa
// (company 71, load list 8831) plants, for the issued-invoice form's forms of
// those firms: two invoices each, not yet printed, which print under the
// numbers they carry. The first is a short one with freight and two titles;
// the second runs over two pages with the carried total (22 rows on Tronvale,
// 12 on Marvosa) and has five or four titles. The second's order is the load
// list's first in loading order, so it carries the load list's seal. Marvosa
// prints on the port of billing type 3 (sales).
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// Writes, for one plant at a time, the rows behind a billed truck: company settings, carrier,
// products, client and load list, then per invoice its items, order, order item, header and
// titles. The two public functions only supply a Planta literal, and SeedCaminhao does the rest.
// Amounts are worked out here from the line counts, so items, header and titles rest on one set of
// sums. One code ties order to invoice and another ties load list, carrier and client together,
// which is why the inserts can refer to each other without queries.
struct Nota {
  // nota is the internal key, reused as the order's key and number; numero is the number the
  // invoice carries. itens and titulos must be at least 1, because both end up as divisors.
  int nota, numero, ordem, itens, titulos;
  double frete;
};

// Filled by position from a braced list, so moving a field means moving the values in both calls
// below. Each string must be non-null, since SeedCaminhao builds a std::string from it.
struct Planta {
  int empresa;
  const char *razao, *fantasia, *cidade;
  // One below the plant's first invoice number: 72000 here, 72001 on the invoice.
  int sequencia;
  const char* serie;
  bool portaVenda;  // the sales billing type's printer port
  int id;           // the load list's, its carrier's and its client's code
  const char *transportadora, *enderecoTransportadora, *cidadeTransportadora, *cnpjTransportadora,
      *ieTransportadora;
  // Six consecutive codes are taken from each of these, so the ranges of two plants must lie at
  // least six apart: 881281 to 881286 and 881291 to 881296 do not meet.
  int produto, codigoProduto;  // the first of its six products
  const char *cnpjCliente, *ieCliente, *cliente, *fantasiaCliente, *enderecoCliente, *numeroCliente, *cepCliente,
      *cidadeCliente, *foneCliente;
  const char *observacao, *placa, *lacre, *marca;
  // The loop visits both entries whatever they hold, so neither may be left out of the literal.
  Nota notas[2];
};

// Shared or possibly existing rows are inserted only when absent; products, client, load list and
// invoice rows are plain inserts with fixed keys, so those codes must still be free.
void SeedCaminhao(db::Connection& c, const std::string& user, const Planta& pl) {
  EmpresaDemo(c, user, pl.empresa, pl.razao, pl.fantasia, pl.cidade);
  SequenciaDemo(c, pl.empresa, pl.sequencia);
  c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA) SELECT :e FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e)",
                {{"e", pl.empresa}});
  // An update that matches no row changes nothing and reports no error, hence the insert just
  // before it.
  c.ExecuteWith("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0, IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 0,"
                " SERIE = :s, CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = :e",
                {{"s", std::string(pl.serie)}, {"e", pl.empresa}});
  if (pl.portaVenda) {
    c.Execute("INSERT INTO TALVO_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO) SELECT 3, 'VENDA' FROM DUAL"
              " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 3)");
    // NVL keeps a port that is already set. The billing type has no company code here, so the row
    // is shared by whichever companies use it.
    c.Execute("UPDATE TALVO_VEN.TIPO_FATURAMENTO SET PORTA_IMPRESSORA = NVL(PORTA_IMPRESSORA, 'LPT1')"
              " WHERE ID_TIPO_FATURAMENTO = 3");
  }
  // Both plants use this operation code; whichever is seeded second finds the row and leaves it
  // alone.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  c.ExecuteWith("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, CIDADE, UF,"
                " CGC, INSCRICAO_ESTADUAL, TIPO_PESSOA, ALIQUOTA_FRETE) SELECT :id, :r, :en, :ci, 'MS', :cnpj, :ie,"
                " 'J', 12 FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :id)",
                {{"id", pl.id}, {"r", std::string(pl.transportadora)}, {"en", std::string(pl.enderecoTransportadora)},
                 {"ci", std::string(pl.cidadeTransportadora)}, {"cnpj", std::string(pl.cnpjTransportadora)},
                 {"ie", std::string(pl.ieTransportadora)}});

  const char* const descricoes[] = {"Alcatra bovina resfriada", "Fraldinha bovina resfriada", "Cupim bovino congelado",
                                    "Acém bovino congelado",    "Músculo bovino congelado",   "Patinho bovino resfriado"};
  // The bound 6 matches the list of descriptions and the two "% 6" in the item loop; a seventh
  // product means changing them together.
  for (int k = 0; k < 6; ++k)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                  " TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL) VALUES (:i, :c, :d, 'KG', 'P', 1, 1, 1)",
                  {{"i", pl.produto + k}, {"c", std::to_string(pl.codigoProduto + k)}, {"d", std::string(descricoes[k])}});
  c.ExecuteWith("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, RAZAO_SOCIAL,"
                " NOME_FANTAZIA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, UF, FONE) VALUES"
                " (:id, 'J', :cnpj, :ie, :r, :f, :en, :nu, 'Centro', :cep, :ci, 'MS', :fone)",
                {{"id", pl.id}, {"cnpj", std::string(pl.cnpjCliente)}, {"ie", std::string(pl.ieCliente)},
                 {"r", std::string(pl.cliente)}, {"f", std::string(pl.fantasiaCliente)},
                 {"en", std::string(pl.enderecoCliente)}, {"nu", std::string(pl.numeroCliente)},
                 {"cep", std::string(pl.cepCliente)}, {"ci", std::string(pl.cidadeCliente)},
                 {"fone", std::string(pl.foneCliente)}});

  // Read once, so that load list, orders, invoices and titles are dated from the same day.
  const double hoje = Hoje(c);
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO,"
                " OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, PLACA_VEICULO, UF_PLACA,"
                " NUMERO_LACRE, USUARIO_INCLUSAO, DATA_INCLUSAO)"
                " VALUES (:id, :e, :d, :d, 'F', :o, :id, 0, :pl, 'MS', :la, UPPER(:u), :d)",
                {{"id", pl.id}, {"e", pl.empresa}, {"d", NaHora(c, hoje, 5.0)}, {"o", std::string(pl.observacao)},
                 {"pl", std::string(pl.placa)}, {"la", std::string(pl.lacre)}, {"u", user}});

  for (const Nota& n : pl.notas) {
    double produtosNota = 0, icmsNota = 0;
    for (int k = 1; k <= n.itens; ++k) {
      const double peso = 40 + 5 * k;
      const double preco = 20 + (k % 6);
      const double valor = std::round(peso * preco * 100) / 100;
      const double icms = std::round(valor * 12) / 100;
      produtosNota += valor;
      icmsNota += icms;
      // The item key is the invoice key times 100 plus the line, 88120101 for the first. That
      // leaves room for 99 lines before running into the next invoice's keys.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA,"
                    " QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TOTAL_ITEM, BASE_CALCULO_ICMS, ALIQUOTA_ICMS,"
                    " VALOR_ICMS) VALUES (:i, :s, :p, '5101', '000', 'P', 2, :q, :pr, 0, :v, :v, 12, :icms)",
                    {{"i", n.nota * 100 + k}, {"s", n.nota}, {"p", pl.produto + (k - 1) % 6}, {"q", peso},
                     {"pr", preco}, {"v", valor}, {"icms", icms}});
    }
    // Summing doubles can leave tiny binary fractions; rounding again brings the sum back to whole
    // cents before it is stored and divided.
    produtosNota = std::round(produtosNota * 100) / 100;
    const double total = std::round((produtosNota + n.frete) * 100) / 100;
    // Issued two days ago and due two days later, which makes the delivery date today. The value
    // includes freight.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
                  " DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL)"
                  " VALUES (:s, :e, :s, :id, :d, :d + 2, 'F', 1, :id, :o, 1, 803, 0, :v)",
                  {{"s", n.nota}, {"e", pl.empresa}, {"id", pl.id}, {"d", hoje - 2}, {"o", n.ordem}, {"v", total}});
    // The order's goods as one item still to bill, as the billing screen's list counts them.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                  " QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,"
                  " VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, :p, :q, :q, :q, :q, :peso, :pr, :v, 1)",
                  {{"s", n.nota}, {"p", pl.produto}, {"q", 2 * n.itens}, {"peso", 50.0 * n.itens},
                   {"pr", produtosNota / (50.0 * n.itens)}, {"v", produtosNota}});
    // The ICMS base is the goods value without freight, equal to the sum of the items' bases.
    // Volumes are two per line, like each item's quantity: three lines give 6.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, CODIGO_NATUREZA_OPERACAO, TIPO_FRETE,"
                  " SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_FRETE, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, BASE_CALCULO_ICMS, VALOR_ICMS, USUARIO_CRIACAO,"
                  " DATA_CRIACAO)"
                  " VALUES (:s, :e, :n, NULL, 'NF', :d, :d, :id, :id, :s, 1, :id, '5101', 'C', 'G', 'A', :v, :f, :t,"
                  " :q, :q * 1.02, :vol, 'CX', :marca, :v, :icms, UPPER(:u), :d)",
                  {{"s", n.nota}, {"e", pl.empresa}, {"n", n.numero}, {"id", pl.id}, {"d", hoje}, {"v", produtosNota},
                   {"f", n.frete}, {"t", total}, {"q", 50.0 * n.itens}, {"vol", 2 * n.itens},
                   {"marca", std::string(pl.marca)}, {"icms", std::round(icmsNota * 100) / 100}, {"u", user}});
    // Titles in carteira (kind 803), a month apart, numbered after the invoice.
    const double parcela = std::round(total / n.titulos * 100) / 100;
    for (int t = 1; t <= n.titulos; ++t) {
      // The last title takes what the rounded instalments leave, so the titles add up to the
      // invoice total. A total of 100.00 in three would give 33.33, 33.33 and 33.34.
      const double valor = t < n.titulos ? parcela : std::round((total - parcela * (n.titulos - 1)) * 100) / 100;
      // Title 2 of invoice 72001 is numbered "72001-2" and falls due 60 days from today.
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                    " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, DATA_EMISSAO,"
                    " DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL,"
                    " USUARIO_CRIACAO, DATA_CRIACAO)"
                    " SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL, :e, :num, :id, :nota, :id, 803, :d, :d + 30 * :t,"
                    " :d + 30 * :t, :v, 0, 'F', 0, UPPER(:u), :d FROM DUAL",
                    {{"e", pl.empresa}, {"num", std::to_string(n.numero) + "-" + std::to_string(t)}, {"id", pl.id},
                     {"nota", n.nota}, {"d", hoje}, {"t", t}, {"v", valor}, {"u", user}});
      // CURRVAL is the key this session drew in the insert just above. Drawing another title
      // number between the two statements would link the wrong title.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                    " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT"
                    " TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, TALVO_FIN.SQ_TITULO_RECEBER.CURRVAL, :p, :nota"
                    " FROM DUAL",
                    {{"p", n.nota}, {"nota", n.nota}});
    }
  }
}

}  // namespace

// The short invoice has goods of 945 + 1100 + 1265 = 3310.00; with freight of 180 it totals
// 3490.00, in two titles of 1745.00. The long one comes to 48325.00, in five of 9665.00.
void SeedNotasSaidaTronvale(db::Connection& c, const std::string& user) {
  SeedCaminhao(c, user,
               {72, "Tronvale Frigorífico Ltda", "Tronvale", "Dourados", 72000, "2", false, 8830,
                "Transportes Dourados Ltda", "Rod. BR-463 km 12", "DOURADOS", "34567890000130", "283222333", 881291,
                88121, "10678901000190", "283789045", "Casa de Carnes Dourados Ltda", "Carnes Dourados",
                "Av. Marcelino Pires", "1530", "79800000", "DOURADOS", "6734215500", "Carga Dourados", "HTV4B21",
                "553210", "TRONVALE", {{881201, 72001, 2, 3, 2, 180}, {881202, 72002, 1, 22, 5, 0}}});
}

// The same three lines with freight of 120 total 3430.00, in two titles of 1715.00; the
// twelve-line invoice comes to 19600.00, in four of 4900.00.
void SeedNotasSaidaMarvosa(db::Connection& c, const std::string& user) {
  SeedCaminhao(c, user,
               {71, "Marvosa Alimentos Ltda", "Marvosa", "Campo Grande", 71000, "3", true, 8831,
                "Transportes Pantanal Ltda", "Rod. BR-262 km 8", "CAMPO GRANDE", "45678901000175", "283444555", 881281,
                88171, "11789012000163", "283890156", "Empório Campo Grande Ltda", "Empório CG", "Rua 14 de Julho",
                "2210", "79002000", "CAMPO GRANDE", "6733214400", "Carga Campo Grande", "HMV7C32", "661420", "MARVOSA",
                {{881211, 71001, 2, 3, 2, 120}, {881212, 71002, 1, 12, 4, 0}}});
}

}  // namespace database::demo
