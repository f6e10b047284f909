// Customer returns of the Abrenta firm for its return forms, waiting to be
// printed (situation "G"): return 880500 of company 7, sixteen items of 20 kg
// over one outgoing invoice whose body observation runs to two rows (two pages on the
// Abrenta form, "Folha 01 / 02 - Continua..."), return 880501 of company 6
// (the Abrenta head hands it to the chemicals form) and return 880502 of
// company 7, three items, for the Abrentix form.
#include <string>
#include <utility>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Seeds three customer returns, each over a single outgoing invoice, for two companies. The first
// loop prepares the companies, the user's access and their invoice counters, adding only what is
// absent. Client, category, carrier and up to three products are then taken from rows already
// present and shared by the returns. The last loop writes each return from the outgoing invoice
// down to its items, so a row's key exists before another row refers to it. Those inserts use
// fixed keys and expect a database without them.
void SeedDevolucoesContinuadas(db::Connection& c, const std::string& user) {
  // The temporary vector lives until the loop ends, so the references bound to its pairs stay
  // valid throughout.
  for (const auto& [empresa, nome] : std::vector<std::pair<int, std::string>>{{6, "Solamira Alimentos Ltda"},
                                                                               {7, "Abrenta Alimentos Ltda"}}) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, RAMO_ATIVIDADE, CODIGO_PAIS)"
                  " SELECT :e, :n, 'Bataguassu', 'MS', 'FRIG', 55 FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e)",
                  {{"e", empresa}, {"n", nome}});
    c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), :e FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = :e)",
                  {{"u", user}, {"e", empresa}});
    // An existing counter keeps its value. A new one starts at 7100, above the outgoing invoice
    // numbers 7091, 7092 and 901 seeded below.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT :e, 7100 FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e)",
                  {{"e", empresa}});
  }
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '1.202',"
            " 'Devolução de venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1.202')");
  // The join passes over clients that have no ENTIDADE row; the lowest code left is used for all
  // three returns.
  const db::Value cliente = c.QueryValue(
      "SELECT MIN(CL.CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE CL JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  std::vector<db::Value> produtos;
  for (int k = 0; k < 3; ++k) {
    // The last key found is the lower bound of the next search, so no product comes twice; the
    // first search starts above 0.
    const db::Value p = c.QueryValue("SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > :p",
                                     {{"p", produtos.empty() ? db::Value(0) : produtos.back()}});
    // An aggregate over no rows yields NULL, so a table with fewer than three products gives a
    // shorter list, which the items then repeat more often.
    if (p.IsNull()) break;
    produtos.push_back(p);
  }
  const struct {
    int id, empresa, itens;
    const char* corpo;  // the outgoing invoice's body observation
    int numeroSaida;    // the number of the outgoing invoice the goods came back from
  } devolucoes[] = {
      {880500, 7, 16,
       "Mercadoria entregue no centro de distribuicao de Bataguassu em caminhao refrigerado, conferida pelo cliente na"
       " doca 3; devolvidas as caixas com embalagem violada e temperatura acima de 7 graus no recebimento.", 7091},
      {880501, 6, 3, nullptr, 901},
      {880502, 7, 3, "Devolucao parcial da entrega da semana.", 7092},
  };
  // Item keys run on through the three returns: 880520 to 880535, 880536 to 880538 and 880539 to
  // 880541. Adding items to a return shifts the keys of those after it.
  int item = 880520;
  for (const auto& d : devolucoes) {
    // The offset keeps the outgoing invoices at 880510 to 880512, clear of the return ids 880500
    // to 880502 and of the item keys. A fixed offset is enough because each return has one
    // invoice.
    const int saida = d.id + 10;
    const double total = d.itens * 20 * 48.5;  // 20 kg at 48,50 a kilogram each
    // The total is both product total and invoice value: 16 x 20 x 48.5 = 15520 for return 880500
    // and 2910 for the two with three items. A return without a body text binds a null value,
    // since a std::string must not be built from a null pointer.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL,"
                  " OBSERVACOES_CORPO) VALUES (:k, :e, :n, '1', 'NF', 'I', :c, :cat, TRUNC(SYSDATE) - 10, :t, :t, :o)",
                  {{"k", saida}, {"n", d.numeroSaida}, {"e", d.empresa}, {"c", cliente}, {"cat", categoria}, {"t", total},
                   {"o", d.corpo ? db::Value(std::string(d.corpo)) : db::Value()}});
    // Here the return's id is key and number at once, while the outgoing invoice above has a
    // number of its own. Gross weight adds 0.8 kg a box to the net 20 kg, so sixteen boxes give
    // 332.8 and 320.
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
        " CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE,"
        " SEQUENCIAL_TRANSPORTADORA, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO)"
        " VALUES (:k, :e, :k, '1', 'G', :c, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1, :t, :t, 0, 'C', :tr, 'CAIXAS',"
        " :pb, :pl)",
        {{"k", d.id}, {"e", d.empresa}, {"c", cliente}, {"t", total}, {"tr", transportadora},
         {"pb", 20.8 * d.itens}, {"pl", 20.0 * d.itens}});
    // The entry's tax row, as a real return has it: the nature of the return and its ICMS.
    c.ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,"
                  " CODIGO_TIPO_TRIBUTACAO) VALUES (:k, :k, 1, '1.202', :b, 12, ROUND(:b * 0.12, 2), 1)",
                  {{"k", d.id}, {"b", total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, DATA_DEVOLUCAO,"
                  " SITUACAO) VALUES (:d, :d, TRUNC(SYSDATE) - 1, 'G')",
                  {{"d", d.id}});
    // The link row reuses the invoice's key, so the items below can pass saida as their
    // returned-invoice id.
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
                  " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, :d, :k)",
                  {{"k", saida}, {"d", d.id}});
    // Products are dealt out in turn: with three found, the sixteen items of return 880500 fall 6,
    // 5 and 5. Each row is one box of 20 kg at 48.5 a kilogram, so the rows add up to the total
    // above; a change to weight or price has to be made in both places.
    for (int k = 0; k < d.itens; ++k)
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:i, :n, :p, 1, 20, 48.5)",
                    {{"i", item++}, {"n", saida}, {"p", produtos.at(static_cast<size_t>(k) % produtos.size())}});
  }
}

}  // namespace database::demo
