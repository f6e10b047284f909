// Stand-alone invoices of the Zapella company (73), not yet printed, on its
// goods-and-services form: 871101 with four products, three services and a
// promotional discount; 871102 with services only and a body note that
// repeats under the services of each page; 871103 with fourteen products
// that go on to a second page. The service ISS rows carry the nature's tax
// observation.
#include <cmath>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// Fills a demo company with three unprinted outgoing invoices, built from line tables held in
// memory. For each invoice the seeding function inserts the header, then its lines, then any
// discount, and only then derives the totals and the service tax by summing the stored lines in
// SQL. Each step finds its invoice by the same key, so the header must come first and the totals
// must follow the lines. The letter in tipo drives nature, tax rates and which sum a line enters.
struct LinhaZapella {
  const char* tipo;  // "P" product, "S" service
  // codigo may be null and is then stored as NULL, as for the services. descricao and unidade must
  // be set, because each is turned into a std::string unconditionally.
  const char *codigo, *descricao, *unidade;
  double quantidade, unitario;
};

}  // namespace

void SeedNotasAvulsasZapella(db::Connection& c, const std::string& user) {
  EmpresaDemo(c, user, 73, "Zapella Carnes Ltda", "Zapella", "Ponta Porã");
  SequenciaDemo(c, 73, 73000);
  // The existence test lets natures already in the table keep their name.
  for (const char* n : {"5101", "5933"})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT :n,"
                  " CASE WHEN :n = '5101' THEN 'Venda de produção do estabelecimento' ELSE 'Prestação de serviço' END"
                  " FROM DUAL WHERE NOT EXISTS"
                  " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :n)",
                  {{"n", std::string(n)}});
  c.Execute("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO,"
            " CODIGO_TIPO_IMPOSTO, OBSERVACAO) VALUES (871101, '5933', 11,"
            " 'ISS recolhido ao município de Ponta Porã conforme a Lei Complementar 116/2003, item 14.01')");
  const db::Value cliente = 40;
  // MIN gives one row even on an empty table, holding NULL.
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  // Read once, so that issue date, exit date and instalments of all three invoices share the same
  // day.
  const double hoje = Hoje(c);

  const std::vector<LinhaZapella> mista = {
      {"P", "1001", "Carcaça bovina resfriada", "KG", 242.6, 21.9},
      {"P", "2001", "Picanha bovina congelada embalada a vácuo em peças de 1,2 kg, caixa de 20 kg", "KG", 100, 58.9},
      {"P", "3001", "Couro bovino salgado", "UN", 40, 95},
      {"P", "1001", "Costela bovina resfriada", "KG", 80, 19.5},
      {"S", nullptr, "Desossa de 8 bovinos por conta de terceiros, com classificação das carcaças", "UN", 8, 180},
      {"S", nullptr, "Armazenagem em câmara fria por 5 dias", "UN", 5, 85},
      {"S", nullptr, "Frete interno até o entreposto", "UN", 1, 350},
  };
  std::vector<LinhaZapella> servicos;
  // Unit prices run from 41 to 55 at quantity 1, so the invoice adds up to 720.00.
  for (int i = 1; i <= 15; ++i) servicos.push_back({"S", nullptr, "Armazenagem em câmara fria, lote de clientes", "UN", 1, 40.0 + i});
  std::vector<LinhaZapella> longa;
  // Quantities 21 to 34 at prices 31 to 44 add up to 14665.00.
  for (int i = 1; i <= 14; ++i) longa.push_back({"P", "1001", "Corte bovino resfriado", "KG", 20.0 + i, 30.0 + i});
  const struct {
    int chave, numero, parcelas;
    const char* observacao;
    // Points at the vectors above, which must stay alive and in place until the loop ends.
    const std::vector<LinhaZapella>* linhas;
    double desconto;
  } notas[] = {
      {871101, 73001, 2, "Mercadoria e serviços conforme pedido 8812.", &mista, 120},
      {871102, 73002, 1, "Serviços de armazenagem da quinzena.", &servicos, 0},
      {871103, 73003, 3, nullptr, &longa, 0},
  };
  // Incremented before use and never reset between invoices, so line keys start at 871110 and stay
  // unique: 871110 to 871116, 871117 to 871131, 871132 to 871145.
  int item = 871109;
  for (const auto& n : notas) {
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,"
                  " CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, VALOR_FRETE, PESO_LIQUIDO, PESO_BRUTO,"
                  " QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, OBSERVACOES_CORPO, PLACA_VEICULO)"
                  " VALUES (:k, 73, :n, '1', 'NF', 'G', 'M', :c, :cat, :tr, 'F', '5101', :d, :d, 0, 412.6, 430, 24,"
                  " 'CAIXAS', :o, 'HTR4C21')",
                  {{"k", n.chave}, {"n", n.numero}, {"c", cliente}, {"cat", categoria}, {"tr", transportadora}, {"d", hoje},
                   {"o", n.observacao ? db::Value(std::string(n.observacao)) : db::Value()}});
    // A service gets nature 5933, ICMS 0 and ISS 5; any other type gets 5101, ICMS 12 and ISS 0.
    // The quantity also serves as the weight.
    for (const LinhaZapella& l : *n.linhas)
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IRRF, ISS)"
                    " VALUES (:i, :k, :t, :c, :d, :u, :q, :q, :v, ROUND(:q * :v, 2), :nat, '000', :icms, 0, 0, :iss)",
                    {{"i", ++item}, {"k", n.chave}, {"t", std::string(l.tipo)},
                     {"c", l.codigo ? db::Value(std::string(l.codigo)) : db::Value()}, {"d", std::string(l.descricao)},
                     {"u", std::string(l.unidade)}, {"q", l.quantidade}, {"v", l.unitario},
                     {"nat", std::string(*l.tipo == 'S' ? "5933" : "5101")}, {"icms", *l.tipo == 'S' ? 0 : 12},
                     {"iss", *l.tipo == 'S' ? 5 : 0}});
    // A zero discount leaves no row; only 871101 gets one.
    if (n.desconto > 0)
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA,"
                    " TIPO_DESCONTO, PERCENTUAL, VALOR) VALUES (TALVO_MAT.SQ_NOTA_SAIDA_DESCONTO.NEXTVAL, :k, 'PR', 1.5, :v)",
                    {{"k", n.chave}, {"v", n.desconto}});
    // The totals as the invoice screen sums its lines, less the discount;
    // ICMS on the products, ISS on the services.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = NVL((SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'P'), 0)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    // Kept apart from the update before it, because a SET expression reads the column's old value
    // and TOTAL_PRODUTOS must already be stored. For 871101, products of 16562.94 and services of
    // 2215.00 less 120 give 18657.94; the discount does not lower the ICMS base, so the tax is
    // 1987.55.
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k) - :desconto,"
                  " BASE_CALCULO_ICMS = TOTAL_PRODUTOS, VALOR_ICMS = ROUND(TOTAL_PRODUTOS * 0.12, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}, {"desconto", n.desconto}});
    // Without HAVING, the aggregate would return a row with a NULL base for 871103, which has no
    // services. 871101 gets 5% of 2215.00, which is 110.75, and 871102 gets 36.00. The rate
    // appears here as 5 and as 0.05, and on the lines as 5; change them together.
    c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                  " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
                  " IMPOSTO_DEBITADO, OBSERVACOES) SELECT :i, :k, 11, 1, '5933', SUM(I.VALOR_TOTAL), 5,"
                  " ROUND(SUM(I.VALOR_TOTAL) * 0.05, 2), 'ISS do municipio' FROM TALVO_MAT.ITEM_NOTA_SERVICO I"
                  " WHERE I.SEQUENCIAL_NOTA_SAIDA = :k AND I.TIPO = 'S' HAVING COUNT(*) > 0",
                  {{"i", c.NextVal("TALVO_FIS.SQ_TRIBUTACAO_SAIDA")}, {"k", n.chave}});
    // Receives the key and the number of instalments but no amount, so keep it after the updates
    // that store the totals.
    TitulosNotaAvulsa(c, n.chave, n.parcelas, hoje, 30.0, "ZP", user);
  }
}

}  // namespace database::demo
