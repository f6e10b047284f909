// Stand-alone invoices of the demo for the Pastrilo family and the Ostreva
// form, not yet printed: Pastrilo's (company 11) of fourteen lines, one of
// them a herbicide stocked by lot and validity (two pages, the packaging
// declaration at the foot); Vorsina's (company 3) of two products and two
// loading services with ISS and a PIS/COFINS withholding; Grumeda's
// (company 7) of three lines; and Ostreva's (company 60) freight-service
// invoice, whose company prints the freight's ICMS block. The family's
// invoices take their numbers when printed; Ostreva's carries its own.
#include <cmath>
#include <string>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

// Prepares the companies and the few rows the invoices refer to, each inserted by this function
// only when missing, then builds the invoices one by one from a table. Within an invoice the order
// matters: lines go in with a zero total, the line totals are worked out in SQL, the header is
// summed from them, and only then come taxes and titles. The invoices themselves have fixed keys
// and no existence test.
void SeedNotasAvulsasPastrilo(db::Connection& c, const std::string& user) {
  // sequencia is handed to SequenciaDemo for the company. For company 60 it is 60300, one below
  // the number its invoice carries in the table further down.
  const struct {
    int codigo;
    const char *nome, *fantasia, *cidade;
    int sequencia;
  } empresas[] = {{3, "Velbrio Alimentos Ltda", "Velbrio", "Aquidauana", 3120},
                  {7, "Abrenta Alimentos Ltda", "Abrenta", "Bataguassu", 7100},
                  {11, "Pastrilo Insumos Agrícolas Ltda", "Pastrilo", "Castelmorina", 11400},
                  {60, "Ostreva Logística Ltda", "Ostreva", "Três Lagoas", 60300}};
  for (const auto& e : empresas) {
    EmpresaDemo(c, user, e.codigo, e.nome, e.fantasia, e.cidade);
    SequenciaDemo(c, e.codigo, e.sequencia);
  }
  // Ostreva's company bills freight services: 12 % of the freight is the
  // base of the ICMS the invoice's freight rate retains.
  c.Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE,"
            " IMPRIME_FRETE_NOTA) SELECT 60, 1, 0, 12, 1 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 60)");
  // The carrier of company 60's invoice alone; the others take the one with the lowest key. Its
  // freight rate of 12 is repeated as a literal in the invoice insert, so a change has to be made
  // in both places.
  c.Execute("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ENDERECO, NUMERO, CIDADE, UF,"
            " CGC, INSCRICAO_ESTADUAL, ALIQUOTA_FRETE) SELECT 870151, 'Transportes Rio Pardo Ltda', 'Rodovia BR-262',"
            " 'km 8', 'Três Lagoas', 'MS', '15882466000135', '283554129', 12 FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 870151)");
  // The herbicide: its material goes by lot and validity, its note names the lot.
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, UTILIZA_LOTE_VALIDADE)"
            " SELECT 870151, 'Herbicida glifosato 20 L', 'I', 'S' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = 870151)");
  // Points at the material inserted just above, which is why that comes first. The lot and
  // validity sit in the product's OBSERVACAO, and the invoice line finds the product by the code
  // '870151'.
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, CODIGO_MATERIAL,"
            " OBSERVACAO) SELECT 870151, '870151', 'Herbicida glifosato 20 L', 'GL', 870151,"
            " 'Lote 2026-118, validade 03/2028' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 870151)");
  // The withholding on the services is filed under this tax type, so it is made sure of before any
  // invoice is written.
  c.Execute("INSERT INTO TALVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) SELECT 5, 'PIS/COFINS' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = 5)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  const db::Value cliente = 40;
  // Carrier and category are the lowest keys present, so the invoices depend on what was seeded
  // earlier and may point at other rows in another database.
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  const double hoje = Hoje(c);
  // linhas counts product lines and servicos the service lines that follow them. A numero of 0
  // stands for an invoice not numbered yet, a null observacao is stored as a null, and a frete
  // above zero also sets the freight rate.
  const struct {
    int chave, empresa, numero, linhas, servicos, parcelas;
    const char* observacao;
    double frete;
  } notas[] = {
      {870151, 11, 0, 14, 0, 2, "Entrega na revenda de Castelmorina.", 0},
      {870152, 3, 0, 2, 2, 1, "Carregamento na plataforma 4.", 0},
      {870153, 7, 0, 3, 0, 0, nullptr, 0},
      {870154, 60, 60301, 2, 0, 1, "Frete por conta do destinatário.", 1000},
  };
  // peso is the weight of the whole line, not of one unit, and it is what the price multiplies:
  // 236.4 x 21.9 = 5177.16 for the first product.
  const struct {
    const char *codigo, *descricao, *unidade;
    double peso, unitario;
  } produtos[] = {{"1001", "Carcaça bovina resfriada", "KG", 236.4, 21.9},
                  {"2001", "Picanha bovina congelada embalada a vácuo", "CX", 100, 58.9},
                  {"2002", "Contrafilé bovino resfriado em peças", "KG", 80, 42.5}};
  for (const auto& n : notas) {
    // Leaves room for 99 lines per invoice before the next one's keys begin: 870151 gives 87015101
    // to 87015114 for its fourteen lines. The largest value is well within a 32-bit int.
    int item = n.chave * 100;  // the lines' keys under the invoice's
    // The freight rate is stored only where there is freight, and is 0 otherwise. Weights and
    // volumes are the same literals for each invoice and are not derived from its lines.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,"
                  " CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_FRETE, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, OBSERVACOES_CORPO, ALIQUOTA_FRETE)"
                  " VALUES (:k, :e, :n, '1', 'NF', 'G', 'M', :c, :cat, :tr, 'C', '5101', :d, :d, :f, 416.4, 431.5, 24,"
                  " 'CAIXAS', :o, :af)",
                  {{"k", n.chave}, {"e", n.empresa}, {"n", n.numero}, {"c", cliente}, {"cat", categoria},
                   {"tr", n.empresa == 60 ? db::Value(870151) : transportadora}, {"d", hoje}, {"f", n.frete},
                   {"af", n.frete > 0 ? 12 : 0},
                   {"o", n.observacao ? db::Value(std::string(n.observacao)) : db::Value()}});
    // Index 3 is the fourth line. The herbicide replaces the product that would have stood there
    // without shifting those after it, so the fourteen lines hold four of 1001, five of 2001, four
    // of 2002 and the herbicide.
    for (int l = 0; l < n.linhas; ++l) {
      // Pastrilo's fourth line is the herbicide.
      const bool herbicida = n.empresa == 11 && l == 3;
      // Goes round the three products, so an invoice may have more lines than the table has
      // entries.
      const auto& p = produtos[l % 3];
      // VALOR_TOTAL starts at 0 and is filled by the update after both line loops. That update
      // multiplies weight by price, not quantity by price: the herbicide is 120 x 31.5 = 3780.00,
      // though its quantity is 6.
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI)"
                    " VALUES (:i, :k, 'P', :c, :d, :u, :q, :p, :v, 0, '5101', '000', 12, 0)",
                    {{"i", ++item}, {"k", n.chave}, {"c", std::string(herbicida ? "870151" : p.codigo)},
                     {"d", std::string(herbicida ? "Herbicida glifosato 20 L" : p.descricao)},
                     {"u", std::string(herbicida ? "GL" : p.unidade)}, {"q", herbicida ? 6 : 2},
                     {"p", herbicida ? 120.0 : p.peso}, {"v", herbicida ? 31.5 : p.unitario}});
    }
    // Services go on with the same item counter, so their keys follow the products'. Their weight
    // is 1 because the line total comes from it: 1 x 150 = 150.00. The two of company 3 make a
    // base of 300.00, on which 9.25 % is 27.75; the withholding is skipped for invoices without
    // services, where the sum would be null.
    for (int s = 1; s <= n.servicos; ++s)
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
                    " DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ISS)"
                    " VALUES (:i, :k, 'S', :d, 1, 1, 150, 0, 5)",
                    {{"i", ++item}, {"k", n.chave},
                     {"d", std::string(s == 1 ? "Carregamento e paletização da carga" : "Estufagem do contêiner")}});
    // The totals as the invoice screen sums its lines, in the database's decimals.
    c.ExecuteWith("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = ROUND(PESO * VALOR_UNITARIO, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // Stored in a statement of its own because the next update reads TOTAL_PRODUTOS, and an UPDATE
    // sees the column values from before it began.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'P')"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // The total takes in products and services, the ICMS base only the products. Invoice 870152
    // has 11067.16 + 300.00 = 11367.16 and an ICMS of 1328.06. Freight stays in its own column:
    // the 1000 of invoice 870154 is not added to its total.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k),"
                  " BASE_CALCULO_ICMS = TOTAL_PRODUTOS, VALOR_ICMS = ROUND(TOTAL_PRODUTOS * 0.12, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // Receives just the connection and the invoice's key, so it is called once the base and tax
    // have been stored.
    TributaIcmsNotaAvulsa(c, n.chave);
    // Vorsina's services withhold PIS/COFINS at 9,25 %.
    if (n.servicos > 0)
      c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO)"
                    " SELECT :i, :k, 5, 1, SUM(I.VALOR_TOTAL), 9.25, ROUND(SUM(I.VALOR_TOTAL) * 0.0925, 2)"
                    " FROM TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'S'",
                    {{"i", c.NextVal("TALVO_FIS.SQ_TRIBUTACAO_SAIDA")}, {"k", n.chave}});
    // Comes last, after the total is in place, and is called for every invoice, with a count of 0
    // for 870153. The 28.0 is in days, like hoje.
    TitulosNotaAvulsa(c, n.chave, n.parcelas, hoje, 28.0, "AV", user);
  }
}

}  // namespace database::demo
