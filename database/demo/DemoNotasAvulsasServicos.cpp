// Stand-alone invoices of goods and services, not yet printed: two of the
// Velbrio company (3): one of three products and three services, one of
// which withholds income tax, and one of twelve products and seven services
// that goes on to a second page in both blocks; and one of the Quendar
// company (19), printed as a printer file: three items, a discount and two
// titles.
#include <cmath>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// One invoice line. Unlike the products' unit, codigo may be null, as it is for services, and is
// then stored as a database null; the other texts must be set, since they become std::string
// unchecked.
struct Linha {
  const char* tipo;  // "P" product, "S" service
  const char *codigo, *descricao, *unidade;
  double quantidade, unitario, irrf;
};

}  // namespace

// Sets up the two companies and nature 5101, then writes each invoice in a fixed order: header,
// lines, discount, totals, taxes, titles. The totals are summed in the database from the lines
// just inserted, so moving them earlier would store nulls. Invoice and line keys are fixed, while
// discount and ISS rows take theirs from sequences.
void SeedNotasAvulsasServicos(db::Connection& c, const std::string& user) {
  // The invoice numbers below lie above these values: 3122 and 3123 over 3120, and 5101 over 5100.
  const struct {
    int codigo;
    const char *nome, *fantasia, *cidade;
    int sequencia;
  } empresas[] = {{3, "Velbrio Alimentos Ltda", "Velbrio", "Aquidauana", 3120},
                  {19, "Quendar Carnes e Serviços Ltda", "Quendar", "Corumbá", 5100}};
  for (const auto& e : empresas) {
    EmpresaDemo(c, user, e.codigo, e.nome, e.fantasia, e.cidade);
    SequenciaDemo(c, e.codigo, e.sequencia);
  }
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  const db::Value cliente = 40;
  // The lowest carrier and category keys present are used for all three invoices, so rows seeded
  // earlier decide which they are.
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  const double hoje = Hoje(c);

  // Products add up to 14867.16 and services to 3360.00, which makes 18227.16. The ICMS is 1784.06
  // and the ISS 168.00.
  const std::vector<Linha> mista = {
      {"P", "1001", "Carcaça bovina resfriada", "KG", 236.4, 21.9, 0},
      {"P", "2001", "Picanha bovina congelada embalada a vácuo", "KG", 100, 58.9, 0},
      {"P", "3001", "Couro bovino salgado", "UN", 40, 95, 0},
      {"S", nullptr, "Abate e desossa de 12 bovinos por conta de terceiros, com classificação das carcaças", "UN", 12,
       180, 1.5},
      {"S", nullptr, "Armazenagem em câmara fria por 10 dias", "UN", 10, 85, 0},
      {"S", nullptr, "Frete interno até o entreposto", "UN", 1, 350, 0},
  };
  // Twelve products of 11750.00 together and seven services of 100.00 to 700.00, 2800.00 in all.
  // Only the first service carries an IRRF rate.
  std::vector<Linha> longa;
  for (int i = 1; i <= 12; ++i)
    longa.push_back({"P", "1001", "Corte bovino resfriado", "KG", 20.0 + i, 30.0 + i, 0});
  for (int i = 1; i <= 7; ++i) longa.push_back({"S", nullptr, "Serviço de embalagem a vácuo", "UN", 1, 100.0 * i, i == 1 ? 1.5 : 0});
  // Products of 3942.00 + 3534.00 = 7476.00 and a service of 600.00 make 8076.00; the discount of
  // 150 brings the invoice down to 7926.00.
  const std::vector<Linha> quendar = {
      {"P", "1001", "Carcaça bovina resfriada", "KG", 180, 21.9, 0},
      {"P", "2001", "Picanha bovina congelada", "KG", 60, 58.9, 0},
      {"S", nullptr, "Desossa por conta de terceiros", "UN", 4, 150, 0},
  };
  // linhas points at the vectors above, which must outlive the loop. desconto is an amount in
  // money, with 0 for none.
  const struct {
    int chave, empresa, numero, parcelas;
    const char* observacao;
    const std::vector<Linha>* linhas;
    double desconto;
  } notas[] = {
      {870201, 3, 3122, 2, "Serviços prestados na unidade de Aquidauana.", &mista, 0},
      {870202, 3, 3123, 1, nullptr, &longa, 0},
      {870203, 19, 5101, 2, nullptr, &quendar, 150},
  };
  // Raised before each use and never reset, so the 28 lines of the three invoices get keys 870211
  // to 870238, clear of the invoices' own numbers.
  int item = 870210;
  for (const auto& n : notas) {
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,"
                  " CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_FRETE, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, OBSERVACOES_CORPO)"
                  " VALUES (:k, :e, :n, '1', 'NF', 'G', 'M', :c, :cat, :tr, 'C', '5101', :d, :d, 0, 336.4, 349.5, 20,"
                  " 'CAIXAS', :o)",
                  {{"k", n.chave}, {"e", n.empresa}, {"n", n.numero}, {"c", cliente}, {"cat", categoria},
                   {"tr", transportadora}, {"d", hoje},
                   {"o", n.observacao ? db::Value(std::string(n.observacao)) : db::Value()}});
    // The quantity doubles as the weight, and the line total is rounded as it is inserted. A
    // service is charged ISS at 5 and no ICMS, a product ICMS at 12 and no ISS; the nature follows
    // the same test on the first letter of tipo.
    for (const Linha& l : *n.linhas)
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IRRF, ISS)"
                    " VALUES (:i, :k, :t, :c, :d, :u, :q, :q, :v, ROUND(:q * :v, 2), :nat, '000', :icms, 0, :irrf, :iss)",
                    {{"i", ++item}, {"k", n.chave}, {"t", std::string(l.tipo)},
                     {"c", l.codigo ? db::Value(std::string(l.codigo)) : db::Value()}, {"d", std::string(l.descricao)},
                     {"u", std::string(l.unidade)}, {"q", l.quantidade}, {"v", l.unitario},
                     {"nat", std::string(*l.tipo == 'S' ? "5933" : "5101")}, {"icms", *l.tipo == 'S' ? 0 : 12},
                     {"irrf", l.irrf}, {"iss", *l.tipo == 'S' ? 5 : 0}});
    // A discount row is written only where there is an amount. The total below subtracts the same
    // field, not this row, so 0 simply leaves the sum as it is.
    if (n.desconto > 0)
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA,"
                    " TIPO_DESCONTO, PERCENTUAL, VALOR) VALUES (TALVO_MAT.SQ_NOTA_SAIDA_DESCONTO.NEXTVAL, :k, 'PR', 2, :v)",
                    {{"k", n.chave}, {"v", n.desconto}});
    // The totals as the invoice screen sums its lines: products and services,
    // less the discount; ICMS on the products, ISS on the services.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'P')"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // Needs TOTAL_PRODUTOS from the statement before, as an UPDATE does not see values it is
    // setting itself. The discount lowers the total but not the ICMS base: invoice 870203 is taxed
    // on the full 7476.00, giving 897.12.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k) - :desconto,"
                  " BASE_CALCULO_ICMS = TOTAL_PRODUTOS, VALOR_ICMS = ROUND(TOTAL_PRODUTOS * 0.12, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}, {"desconto", n.desconto}});
    // Called after the update that stores base and tax, since it is given nothing but the
    // invoice's key.
    TributaIcmsNotaAvulsa(c, n.chave);
    // One ISS row per invoice, on the sum of its services: 600.00 at 5 % gives 30.00 for 870203.
    // The sum yields a row even with no services, with null amounts, so each invoice in the table
    // needs at least one.
    c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
                  " IMPOSTO_DEBITADO, OBSERVACOES) SELECT :i, :k, 11, 1, '5933', SUM(I.VALOR_TOTAL), 5,"
                  " ROUND(SUM(I.VALOR_TOTAL) * 0.05, 2), 'ISS do municipio' FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
                  " WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'S'",
                  {{"i", c.NextVal("TALVO_FIS.SQ_TRIBUTACAO_SAIDA")}, {"k", n.chave}});
    // Runs once the discounted total is stored; the count of titles comes from the table and the
    // interval is 28 days.
    TitulosNotaAvulsa(c, n.chave, n.parcelas, hoje, 28.0, "AV", user);
  }
}

}  // namespace database::demo
