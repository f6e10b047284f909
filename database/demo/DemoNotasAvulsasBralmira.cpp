// Stand-alone invoices of the demo for the Bralmira forms (company 4) and the
// Ostrelia form (company 1): typed by hand (ORIGEM "M"), not yet printed, with
// the numbers the demo's form control prints (with it off, Bralmira draws the
// company's next number instead).
//   870011 company 4, sixteen lines: two pages on either Bralmira form;
//   870012 company 4, two lines, for a print to a member's rural property (client
//          40's farm, rural property 1);
//   870013 company 1, eighteen lines and a body note of two lines: two pages
//          on the Ostrelia form.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasAvulsasBralmira(db::Connection& c, const std::string& user) {
  for (const auto& [empresa, sequencia] : {std::pair<int, int>{1, 4212}, {4, 1830}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT :e, :s FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e)",
                  {{"e", empresa}, {"s", sequencia}});
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  const db::Value cliente = 40;
  // The client is a member of the cooperative: its farm (the demo's rural property 1) is the one
  // the stand-alone invoice screen offers for 870012.
  c.Execute("INSERT INTO TALVO_COOP.COOPERADO (ID_COOPERADO, ID_ENTIDADE, NUMERO_MATRICULA) SELECT 40, ID_ENTIDADE, 'COOP-40'"
            " FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 40"
            " AND NOT EXISTS (SELECT 1 FROM TALVO_COOP.COOPERADO WHERE ID_COOPERADO = 40)");
  c.Execute("UPDATE TALVO_COOP.PROPRIEDADE_RURAL SET ID_COOPERADO = 40 WHERE ID_PROPRIEDADE_RURAL = 1");
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  const double hoje = Hoje(c);
  const struct {
    int chave, empresa, numero, parcelas, linhas;
    const char* observacao;
  } notas[] = {
      {870011, 4, 1841, 2, 16, "Carga para a filial de Dourados; conferir os lacres na descarga."},
      {870012, 4, 1842, 1, 2, "Sal mineral entregue na propriedade do cooperado."},
      {870013, 1, 4290, 1, 18, "Entregar na doca 2.\r\nConferir a temperatura das caixas na recepção."},
  };
  const struct {
    const char *codigo, *descricao, *unidade;
    int quantidade;
    double peso, unitario, ipi;
  } produtos[] = {{"1001", "Carcaça bovina resfriada", "KG", 2, 236.4, 21.9, 0},
                  {"2001", "Picanha bovina congelada embalada a vácuo", "CX", 5, 100, 58.9, 5}};
  for (const auto& n : notas) {
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,"
                  " CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_FRETE, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, OBSERVACOES_CORPO)"
                  " VALUES (:k, :e, :n, '1', 'NF', 'G', 'M', :c, :cat, :tr, 'C', '5101', :d, :d, 0, :p, :b,"
                  " :v, 'CAIXAS', :o)",
                  {{"k", n.chave}, {"e", n.empresa}, {"n", n.numero}, {"c", cliente}, {"cat", categoria},
                   {"tr", transportadora}, {"d", hoje}, {"p", n.linhas / 2 * 336.4}, {"b", n.linhas / 2 * 349.5},
                   {"v", n.linhas * 2},
                   {"o", std::string(n.observacao)}});
    for (int l = 0; l < n.linhas; ++l) {
      const auto& p = produtos[l % 2];
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IPI_VALOR)"
                    " VALUES (:i, :k, :c, :d, :u, :q, :p, :v, 0, '5101', '000', 12, :ipi, 0)",
                    {{"i", n.chave * 100 + l + 1}, {"k", n.chave}, {"c", std::string(p.codigo)},
                     {"d", std::string(p.descricao)}, {"u", std::string(p.unidade)}, {"q", p.quantidade},
                     {"p", p.peso}, {"v", p.unitario}, {"ipi", p.ipi}});
    }
    // The totals as the invoice screen sums its lines, in the database's decimals.
    c.ExecuteWith("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = ROUND(PESO * VALOR_UNITARIO, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    c.ExecuteWith("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET IPI_VALOR = ROUND(VALOR_TOTAL * IPI / 100, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k), VALOR_IPI = (SELECT"
                  " SUM(I.IPI_VALOR) FROM TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = TOTAL_PRODUTOS + VALOR_IPI,"
                  " BASE_CALCULO_ICMS = TOTAL_PRODUTOS, VALOR_ICMS = ROUND(TOTAL_PRODUTOS * 0.12, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    TributaIcmsNotaAvulsa(c, n.chave);
    TitulosNotaAvulsa(c, n.chave, n.parcelas, hoje, 28.0, "AV", user);
  }
}

}  // namespace database::demo
