// Stand-alone invoices of the demo: invoices typed by hand (ORIGEM "M", their
// lines in TALVO_MAT.ITEM_NOTA_SERVICO), not yet printed, one of each firm
// whose pre-printed form prints them: the Vessaro firm (company 2) and its
// plants 4 and 5, Solamira (company 6), the Lindavar family (company 15) and
// its sister 3, which prints on the Velbrio form; and two more of company 2
// for the forms that continue on further pages: one of thirty lines (three
// Kalumbo pages) and one to a rural property.
#include <cmath>
#include <string>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasAvulsas(db::Connection& c, const std::string& user) {
  const struct {
    int codigo;
    const char *nome, *fantasia, *cidade, *sif;
  } empresas[] = {{3, "Velbrio Alimentos Ltda", "Velbrio", "Aquidauana", "3310"},
                  {15, "Frigorífico Lindavar Ltda", "Lindavar", "Nova Andradina", "1515"}};
  for (const auto& e : empresas) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, RAMO_ATIVIDADE,"
                  " CODIGO_PAIS, SIF) SELECT :e, :n, :f, :c, 'MS', 'FRIG', 55, :s FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e)",
                  {{"e", e.codigo}, {"n", std::string(e.nome)}, {"f", std::string(e.fantasia)},
                   {"c", std::string(e.cidade)}, {"s", std::string(e.sif)}});
    c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), :e FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = :e)",
                  {{"u", user}, {"e", e.codigo}});
  }
  // The plants' forms declare the goods produced under the plant's SIF.
  for (const auto& [empresa, sif] : {std::pair<int, const char*>{2, "2104"}, {4, "4120"}, {5, "4331"}, {6, "2877"}})
    c.ExecuteWith("UPDATE TALVO_FIS.EMPRESA SET SIF = :s WHERE CODIGO_EMPRESA = :e AND SIF IS NULL",
                  {{"e", empresa}, {"s", std::string(sif)}});
  for (const auto& [empresa, sequencia] : {std::pair<int, int>{2, 610}, {3, 3120}, {15, 1540}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT :e, :s FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e)",
                  {{"e", empresa}, {"s", sequencia}});
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT '5101',"
            " 'Venda de produção do estabelecimento' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '5101')");
  // A client the order and credit screens leave alone: these titles would
  // count against another client's credit.
  const db::Value cliente = 40;
  const db::Value transportadora = c.QueryValue("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM TALVO_VEN.TRANSPORTADORA");
  const db::Value categoria = c.QueryValue("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM TALVO_VEN.CATEGORIA_PEDIDO");
  const double hoje = Hoje(c);
  // The rural property a stand-alone invoice goes to.
  c.Execute("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, BAIRRO, CEP, CIDADE, UF,"
            " INSCRICAO_PRODUTOR) SELECT 87001, 'Fazenda Santa Rita', 'Rodovia MS-040 km 32', 'Zona Rural', '79100000',"
            " 'Campo Grande', 'MS', '283991245' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = 87001)");
  const struct {
    int chave, empresa, numero, parcelas;
    const char* observacao;
    int repeticoes = 1;  // how many times the two lines are typed
    bool propriedade = false;
  } notas[] = {
      {870001, 2, 611, 2, "Entregar na doca 3; conferir a temperatura na descarga."},
      {870002, 4, 1832, 0, nullptr},
      {870003, 5, 2652, 1, "Pedido do cliente 4471."},
      {870004, 6, 942, 0, nullptr},
      {870005, 15, 1541, 2, "Venda com pagamento em carteira."},
      {870006, 3, 3121, 0, nullptr},
      {870007, 2, 612, 1, "Carga completa de cortes para a filial de Campo Grande.", 15},
      {870008, 2, 613, 0, "Sal mineral entregue na fazenda.", 1, true},
  };
  const struct {
    const char *codigo, *descricao, *unidade;
    int quantidade;
    double peso, unitario;
  } linhas[] = {{"1001", "Carcaça bovina resfriada", "KG", 2, 236.4, 21.9},
                {"2001", "Picanha bovina congelada embalada a vácuo", "CX", 5, 100, 58.9}};
  int item = 870100;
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
    if (n.propriedade)
      c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 87001 WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                    {{"k", n.chave}});
    for (int r = 0; r < n.repeticoes; ++r)
      for (const auto& l : linhas)
        c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                      " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                      " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI)"
                      " VALUES (:i, :k, :c, :d, :u, :q, :p, :v, 0, '5101', '000', 12, 0)",
                      {{"i", ++item}, {"k", n.chave}, {"c", std::string(l.codigo)}, {"d", std::string(l.descricao)},
                       {"u", std::string(l.unidade)}, {"q", l.quantidade}, {"p", l.peso}, {"v", l.unitario}});
    // The totals as the invoice screen sums its lines, in the database's decimals.
    c.ExecuteWith("UPDATE TALVO_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = ROUND(PESO * VALOR_UNITARIO, 2)"
                  " WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM"
                  " TALVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :k) WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    c.ExecuteWith("UPDATE TALVO_MAT.NOTA_SAIDA SET VALOR_TOTAL = TOTAL_PRODUTOS, BASE_CALCULO_ICMS = TOTAL_PRODUTOS,"
                  " VALOR_ICMS = ROUND(TOTAL_PRODUTOS * 0.12, 2) WHERE SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", n.chave}});
    TributaIcmsNotaAvulsa(c, n.chave);
    TitulosNotaAvulsa(c, n.chave, n.parcelas, hoje, 28.0, "AV", user);
  }
}

// The ICMS line of a stand-alone invoice typed in full: 12 % of its base, nature 5101.
void TributaIcmsNotaAvulsa(db::Connection& c, int chave) {
  c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,"
                " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
                " IMPOSTO_DEBITADO, OBSERVACOES) SELECT :i, N.SEQUENCIAL_NOTA_SAIDA, 1, 1, '5101', N.BASE_CALCULO_ICMS,"
                " 12, N.VALOR_ICMS, 'Tributada integralmente pelo ICMS' FROM TALVO_MAT.NOTA_SAIDA N"
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :k",
                {{"i", c.NextVal("TALVO_FIS.SQ_TRIBUTACAO_SAIDA")}, {"k", chave}});
}

// The titles typed with a stand-alone invoice, `dias` apart from `hoje`: each carries a provisional
// number the print replaces (the prefix, the key's last three digits, the instalment); the last one
// takes the cents the others leave.
void TitulosNotaAvulsa(db::Connection& c, int chave, int parcelas, double hoje, double dias, const std::string& prefixo,
                       const std::string& user) {
  for (int p = 1; p <= parcelas; ++p) {
    const db::Value titulo = c.NextVal("TALVO_FIN.SQ_TITULO_RECEBER");
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                  " CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL,"
                  " VALOR, TITULO_ADIANTAMENTO, ORIGEM, MANUAL, USUARIO_CRIACAO, DATA_CRIACAO, SEQUENCIAL_ESPECIE_TITULO)"
                  " SELECT :t, N.CODIGO_EMPRESA, :num, N.CODIGO_CLIENTE, N.SEQUENCIAL_NOTA_SAIDA, :d, :v1, :v1,"
                  " CASE WHEN :ultimo = 1 THEN N.VALOR_TOTAL - (:n - 1) * ROUND(N.VALOR_TOTAL / :n, 2)"
                  " ELSE ROUND(N.VALOR_TOTAL / :n, 2) END, 0, 'M', 1, UPPER(:u), :d, 1"
                  " FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"t", titulo}, {"num", prefixo + std::to_string(chave % 1000) + "-" + std::to_string(p)},
                   {"k", chave}, {"d", hoje}, {"v1", hoje + dias * p}, {"n", parcelas},
                   {"ultimo", p == parcelas ? 1 : 0}, {"u", user}});
    c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,"
                  " SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (:r, :t, :k)",
                  {{"r", c.NextVal("TALVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB")}, {"t", titulo}, {"k", chave}});
  }
}

}  // namespace database::demo
