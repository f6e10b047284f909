// Stand-alone invoices of the demo for the Abrenta forms and the Calvestra
// form, not yet printed: company 7's invoice of fourteen product lines and a
// text line (two pages on the Abrenta form), company 6's invoice with two
// titles (the Abrenta head sends it to the chemicals form, which lists the
// due dates), company 7's invoice of eleven lines for the Abrentix form (two
// pages), and company 8's invoice with three titles for the Calvestra form.
#include <cmath>
#include <string>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Seeds four unprinted invoices in one pass, after the companies, their sequences and the
// operation nature those rows refer to. Each invoice is built in a fixed order: header, item
// lines, totals written back to the header, then the ICMS row and the titles. The last two steps
// read the header's stored totals instead of receiving amounts, so they must stay after both
// updates. The invoices share one client, carrier, order category and date.
void SeedNotasAvulsasAbrenta(db::Connection& c, const std::string& user) {
  // Each sequencia sits just below the company's first invoice number in notas, as with 940 and
  // 941 for company 6.
  const struct {
    int codigo;
    const char *nome, *fantasia, *cidade;
    int sequencia;
  } empresas[] = {{6, "Solamira Alimentos Ltda", "Solamira", "Coxim", 940},
                  {7, "Abrenta Alimentos Ltda", "Abrenta", "Bataguassu", 7100},
                  {8, "Calvestra Carnes Ltda", "Calvestra", "Maracaju", 8200}};
  for (const auto& e : empresas) {
    EmpresaDemo(c, user, e.codigo, e.nome, e.fantasia, e.cidade);
    SequenciaDemo(c, e.codigo, e.sequencia);
  }
  // The guard lets several seeders add nature 5101 in whichever order they run.
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  const db::Value cliente = 40;
  // MIN without GROUP BY returns one row even from an empty table, so the value is then null and
  // not a missing row.
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  const double hoje = Hoje(c);
  const struct {
    int chave, empresa, numero, linhas, parcelas;
    const char* observacao;
    bool texto;  // a line of unit '0' that carries text only
  } notas[] = {
      {870101, 7, 7101, 14, 0, "Carga para o centro de distribuição de Bataguassu.", true},
      {870102, 6, 941, 2, 2, "Pagamento em duas parcelas.", false},
      {870103, 7, 7102, 11, 1, nullptr, false},
      {870104, 8, 8201, 2, 3, "Entregar na doca 2 até as 10 horas.", false},
  };
  // The price multiplies peso, not the quantity, which is 1 on each product line: 236.4 * 21.9
  // gives 5177.16.
  const struct {
    const char *codigo, *descricao, *unidade;
    double peso, unitario;
  } produtos[] = {{"1001", "Carcaça bovina resfriada", "KG", 236.4, 21.9},
                  {"2001", "Picanha bovina congelada embalada a vácuo", "CX", 100, 58.9},
                  {"2002", "Contrafilé bovino resfriado em peças", "KG", 80, 42.5}};
  for (const auto& n : notas) {
    // Weights and volumes are literals shared by the four invoices, so changing linhas does not
    // alter them.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,"
                  " CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_FRETE, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, OBSERVACOES_CORPO)"
                  " VALUES (:k, :e, :n, '1', 'NF', 'G', 'M', :c, :cat, :tr, 'C', '5101', :d, :d, 0, 1200, 1236.5, 40,"
                  " 'CAIXAS', :o)",
                  {{"k", n.chave}, {"e", n.empresa}, {"n", n.numero}, {"c", cliente}, {"cat", categoria},
                   {"tr", transportadora}, {"d", hoje},
                   {"o", n.observacao ? db::Value(std::string(n.observacao)) : db::Value()}});
    // Item keys are the invoice key times 100 plus the line number, 87010101 for the first. The
    // text line takes suffix 99, so linhas must stay below 99.
    for (int i = 1; i <= n.linhas; ++i) {
      const auto& p = produtos[(i - 1) % 3];
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, TIPO)"
                    " VALUES (:i, :k, :c, :d, :u, 1, :p, :v, ROUND(:p * :v, 2), '5101', '000', 12, 0, 'P')",
                    {{"i", n.chave * 100 + i}, {"k", n.chave}, {"c", std::string(p.codigo)},
                     {"d", std::string(p.descricao)}, {"u", std::string(p.unidade)}, {"p", p.peso},
                     {"v", p.unitario}});
    }
    // Its zero amounts leave the invoice sum unchanged.
    if (n.texto)
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, TIPO)"
                    " VALUES (:i, :k, '9999', :d, '0', 0, 0, 0, 0, '5101', '000', 0, 0, 'P')",
                    {{"i", n.chave * 100 + 99}, {"k", n.chave},
                     {"d", std::string("Mercadoria transportada sob refrigeração entre 0 e 4 graus; "
                                       "conservar resfriada até o consumo.")}});
    // Needs the items in place, since SUM over no rows yields null.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k) WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // Kept apart from the previous update because SET expressions read the row's old values. For
    // 870102, 5177.16 + 5890.00 gives 11067.16 and an ICMS of 1328.06.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = TOTAL_PRODUTOS, BASE_CALCULO_ICMS = TOTAL_PRODUTOS,"
                  " VALOR_ICMS = ROUND(TOTAL_PRODUTOS * 0.12, 2) WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    TributaIcmsNotaAvulsa(c, n.chave);
    // Zero parcelas creates no title. Invoice 870104 splits 11067.16 into 3689.05, 3689.05 and
    // 3689.06, due after 30, 60 and 90 days.
    TitulosNotaAvulsa(c, n.chave, n.parcelas, hoje, 30.0, "AV", user);
  }
}

}  // namespace database::demo
