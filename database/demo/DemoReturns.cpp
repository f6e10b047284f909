// Customer returns of the demo: goods clients sent back, each booked as the
// plant's entry invoice, for the return-invoice forms: a return of company 1
// to a rural property, returns of the plants 4, 5 and 6, and one of company 1
// that gives goods back from seven outgoing invoices.
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Prepares what the rows lean on (companies, sequences, operation code 1.202, rural property 901),
// looks up one client, product and carrier already in the database, then writes the returns from a
// table. Each table row yields an entry invoice, its tax line and the return itself, followed by
// as many outgoing invoices as `notas` says, each with one item, its link to the return and the
// returned item. Clients, products and carriers must therefore be seeded first. Amounts on both
// sides come from the same 20 kg at 48.50, so the entry's total equals the sum of the sales it
// gives back.
void SeedReturns(db::Connection& c, const std::string& user) {
  const struct {
    int codigo;
    const char* nome;
    const char* fantasia;
    const char* cidade;
  } plantas[] = {{5, "Dunqui Carnes Ltda", "Dunqui", "Naviraí"}, {6, "Solamira Alimentos Ltda", "Solamira", "Coxim"}};
  for (const auto& p : plantas) EmpresaDemo(c, user, p.codigo, p.nome, p.fantasia, p.cidade);
  // Each figure is one below the first entry number its company uses further down: 4212 for
  // company 1, whose returns are numbered 4213 and 4214.
  for (const auto& [empresa, sequencia] : std::vector<std::pair<int, int>>{{1, 4212}, {4, 1830}, {5, 2650}, {6, 940}})
    SequenciaDemo(c, empresa, sequencia);
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '1.202',"
            " 'Devolução de venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1.202')");
  c.Execute("INSERT INTO TALVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF,"
            " INSCRICAO_ESTADUAL) VALUES (901, 'Sítio Boa Esperança', 'Estrada do Taquaral, km 9', 'Terenos', '79190000',"
            " 'MS', '283445566')");
  // MIN gives one row even when nothing matches, so a missing client shows up as a null in every
  // invoice here, not as a failed query.
  const db::Value cliente = c.QueryValue(
      "SELECT MIN(CL.CODIGO_CLIENTE) FROM TALVO_FIN.CLIENTE CL JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = CL.ID_ENTIDADE");
  const db::Value produto = c.QueryValue("SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO");
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  // `notas` is both the number of outgoing invoices and the multiplier of the entry's totals and
  // weights, so the two sides stay equal.
  const struct {
    int id, empresa, numero, notas;
    int propriedade;  // the entry invoice's rural property (0: none)
    const char* observacao;
  } devolucoes[] = {
      {1, 1, 4213, 1, 901, "Mercadoria devolvida por avaria no transporte; conferida na doca 2."},
      {2, 4, 1831, 1, 0, "Devolução parcial: caixas com temperatura acima do limite."},
      {3, 5, 2651, 1, 0, nullptr},
      {4, 6, 941, 1, 0, "Produto fora da especificação do pedido."},
      {5, 1, 4214, 7, 0, "Devolução das entregas da semana: pedido cancelado pelo cliente."},
  };
  // Declared outside the loop so the keys run on across returns: 880001 to 880004 for the first
  // four, 880005 to 880011 for the fifth.
  int saida = 880000;
  for (const auto& d : devolucoes) {
    const int entrada = 890000 + d.id;
    // Return 5 gets key 890005 and a total of 48.5 * 20 * 7 = 6790. Return 3 has no carrier and no
    // remark; the pointer is tested first because a std::string can't be built from a null one.
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
        " CODIGO_CLIENTE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE,"
        " SEQUENCIAL_TRANSPORTADORA, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES, ID_PROPRIEDADE_RURAL)"
        " VALUES (:k, :e, :n, '1', 'G', :c, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 1, :t, :t, 0, 'C', :tr, 'CAIXAS',"
        " :pb, :pl, :o, :p)",
        {{"k", entrada}, {"e", d.empresa}, {"n", d.numero}, {"c", cliente}, {"t", 48.5 * 20 * d.notas},
         {"tr", d.id == 3 ? db::Value() : transportadora}, {"pb", 20.8 * d.notas}, {"pl", 20.0 * d.notas},
         {"o", d.observacao ? db::Value(std::string(d.observacao)) : db::Value()},
         {"p", d.propriedade ? db::Value(d.propriedade) : db::Value()}});
    // Shares the entry's key; 12% of 970 credits 116.40.
    c.ExecuteWith("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,"
                  " CODIGO_TIPO_TRIBUTACAO) VALUES (:k, :k, 1, '1.202', :t, 12, :i, 1)",
                  {{"k", entrada}, {"t", 48.5 * 20 * d.notas}, {"i", 48.5 * 20 * d.notas * 0.12}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, DATA_DEVOLUCAO,"
                  " SITUACAO, OBSERVACAO) VALUES (:d, :k, TRUNC(SYSDATE) - 1, 'G', :o)",
                  {{"d", d.id}, {"k", entrada}, {"o", d.observacao ? db::Value(std::string(d.observacao)) : db::Value()}});
    for (int n = 1; n <= d.notas; ++n) {
      ++saida;
      // Issued ten days ago, before the entry's dates; key 880005 gives invoice number 3905.
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO,"
                    " CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL)"
                    " VALUES (:k, :e, :n, '1', 'I', :c, 1, TRUNC(SYSDATE) - 10, 970, 970)",
                    {{"k", saida}, {"e", d.empresa}, {"n", saida - 880000 + 3900}, {"c", cliente}});
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM) VALUES (:k, :k, :p, 1, 20, 48.5, 970)",
                    {{"k", saida}, {"p", produto}});
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE,"
                    " SEQUENCIAL_NOTA_SAIDA) VALUES (:k, :d, :k)",
                    {{"k", saida}, {"d", d.id}});
      // Repeats the sold item's quantity, weight and price, so the whole item comes back.
      c.ExecuteWith("INSERT INTO TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA,"
                    " SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:k, :k, :p, 1, 20, 48.5)",
                    {{"k", saida}, {"p", produto}});
    }
  }
}

}  // namespace database::demo
