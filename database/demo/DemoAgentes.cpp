// The sales agents' commercial data: order entry's Carlos Vendas (390) a seller with its commission
// type, closing type and payment criteria of two companies, managed by Marta (391, supervisor);
// the registry's agents 24 (manager, with the team) and 25 (substitute of 390); a client of 390's
// regions blocked, two more not linked yet, for the bulk add; 390's line budget and order numbering.
#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedAgentes(db::Connection& c, const std::string&) {
  c.Execute("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO, COMISSAO_FIXA, COMISSAO_VARIAVEL,"
            " FATURAMENTO, LIQUIDACAO) VALUES (601, 'Padrão atacado', 'S', 70, 30, 40, 60)");
  c.Execute("INSERT INTO TALVO_FIN.TIPO_COMISSAO_VARIAVEL (ID_TIPO_COMISSAO_VARIAVEL, ID_TIPO_COMISSAO, TIPO, DESCRICAO,"
            " FAIXA_INICIAL, FAIXA_FINAL, PREMIO) VALUES (601, 601, 'Meta', 'Até a meta do mês', 0, 100, 1)");
  c.Execute("INSERT INTO TALVO_FIN.TIPO_COMISSAO_VARIAVEL (ID_TIPO_COMISSAO_VARIAVEL, ID_TIPO_COMISSAO, TIPO, DESCRICAO,"
            " FAIXA_INICIAL, FAIXA_FINAL, PREMIO) VALUES (602, 601, 'Meta', 'Acima da meta', 100.01, 200, 2.5)");
  const struct {
    int codigo;
    const char* tipo;
  } tipos[] = {{390, "V"}, {391, "S"}, {24, "G"}, {25, "P"}};
  for (const auto& t : tipos)
    c.ExecuteWith("UPDATE TALVO_FIN.REPRESENTANTE SET TIPO_AGENTE = :t, VENDA_BALCAO = 1,"
                  " VENDA_VISITA = 1, BLOQUEIO_AUTOMATICO = 1, VERIFICA_LIMITE_CREDITO = 1, RECEBE_COMISSAO_EQUIPE = 0,"
                  " BASE_COMISSAO_SUPERVISOR = 'C', PERCENTUAL_LIMITE_PEDIDO = 20, ACESSAR_COBRANCA = 0,"
                  " ABATIMENTO_AUTOMATICO_TIT = 0, PARTICIPA_CAMPANHA_VENDA = 0 WHERE CODIGO_REPRESENTANTE = :c",
                  {{"t", t.tipo}, {"c", t.codigo}});
  // 390's own 2 % is its commission on an item before the product is typed (its type is not by line).
  c.Execute("UPDATE TALVO_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 601, ID_TIPO_FECHAMENTO_COMISSAO = 1, COMISSAO = 2,"
            " CODIGO_GERENTE = 391, DATA_ALTERACAO_TIPO_COMISSAO = TRUNC(SYSDATE) - 60, USUARIO_ALTERA_TIPO_COMISSAO = 'GERENTE'"
            " WHERE CODIGO_REPRESENTANTE = 390");
  c.Execute("UPDATE TALVO_FIN.REPRESENTANTE SET RECEBE_COMISSAO_EQUIPE = 1, ID_TIPO_COMISSAO_EQUIPE = 601"
            " WHERE CODIGO_REPRESENTANTE = 24");
  // The agents of order entry carry their role in the registry too.
  for (int e : {390, 391})
    c.ExecuteWith("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
                  " SELECT TALVO_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, :e, 2 FROM DUAL WHERE NOT EXISTS (SELECT 1"
                  " FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :e AND ID_TIPO_ENTIDADE = 2)",
                  {{"e", e}});
  c.Execute("INSERT INTO TALVO_VEN.AGRUPAMENTO_AGENTE (ID_AGRUPAMENTO_AGENTE, CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO)"
            " VALUES (TALVO_VEN.SQ_AGRUPAMENTO_AGENTE.NEXTVAL, 390, 0)");
  // The manager's team and 390's substitute in the coming weeks.
  for (int membro : {391, 390})
    c.ExecuteWith("INSERT INTO TALVO_FIN.AGENTE_VENDEDOR (ID_AGENTE_VENDEDOR, CODIGO_REPRESENTANTE, CODIGO_VENDEDOR)"
                  " VALUES (TALVO_FIN.SQ_AGENTE_VENDEDOR.NEXTVAL, 24, :m)",
                  {{"m", membro}});
  c.Execute("INSERT INTO TALVO_FIN.SUPLENTE (ID_SUPLENTE, CODIGO_REPRESENTANTE, CODIGO_SUPLENTE, DATA_INICIAL, DATA_FINAL)"
            " VALUES (TALVO_FIN.SQ_SUPLENTE.NEXTVAL, 390, 25, TRUNC(SYSDATE) + 10, TRUNC(SYSDATE) + 25)");
  // 390's commission paid in company 1 to two suppliers (60 and 40), in the next company to one.
  const db::Value especie = c.QueryValue("SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM TALVO_FIN.ESPECIE_TITULO");
  const db::Value outra = c.QueryValue("SELECT MIN(CODIGO_EMPRESA) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA > 1");
  auto q = c.Prepare("SELECT F.ID_ENTIDADE FROM TALVO_MAT.FORNECEDOR F JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
                     " ORDER BY F.ID_ENTIDADE");
  std::vector<db::Value> fornecedores;
  while (q.Step() && fornecedores.size() < 2) fornecedores.push_back(q.Column(0));
  if (fornecedores.size() == 2 && !especie.IsNull()) {
    const struct {
      db::Value empresa, entidade;
      int percentual;
    } criterios[] = {{db::Value(1), fornecedores[0], 60}, {db::Value(1), fornecedores[1], 40}, {outra, fornecedores[0], 100}};
    for (const auto& k : criterios) {
      if (k.empresa.IsNull()) continue;
      c.ExecuteWith("INSERT INTO TALVO_FIN.CRITERIO_PAGAMENTO_COMISSAO (ID_CRITERIO_PAGAMENTO_COMISSAO, CODIGO_REPRESENTANTE,"
                    " SEQUENCIAL_ESPECIE_TITULO, PERCENTUAL_PAGAMENTO, ID_ENTIDADE, CODIGO_EMPRESA)"
                    " VALUES (TALVO_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO.NEXTVAL, 390, :s, :p, :e, :m)",
                    {{"s", especie}, {"p", k.percentual}, {"e", k.entidade}, {"m", k.empresa}});
    }
  }
  // Three registry clients not yet 390's come into its region 502; the first is blocked, so the bulk
  // add by region links the other two.
  auto livres = c.Prepare("SELECT C.CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE C JOIN TALVO_VEN.ENTIDADE E"
                          " ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.SEQUENCIAL_REGIAO_VENDA IS NULL AND E.ATIVA = 1"
                          " AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR"
                          " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE) ORDER BY C.CODIGO_CLIENTE");
  std::vector<db::Value> clientes;
  while (livres.Step() && clientes.size() < 3) clientes.push_back(livres.Column(0));
  for (const db::Value& cliente : clientes)
    c.ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 502 WHERE CODIGO_CLIENTE = :c", {{"c", cliente}});
  if (!clientes.empty())
    c.ExecuteWith("INSERT INTO TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,"
                  " CODIGO_CLIENTE, USUARIO) VALUES (TALVO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, TRUNC(SYSDATE) - 5,"
                  " 'TÍTULOS EM ATRASO', 'B', :c, 'GERENTE')",
                  {{"c", clientes.front()}});
  // 390 is the main agent of its line, with this month's budget, and numbers its orders in batch 1.
  c.Execute("UPDATE TALVO_VEN.LINHA_REPRESENTANTE SET PRINCIPAL = 1, ACRESCIMO = 0 WHERE CODIGO_REPRESENTANTE = 390"
            " AND SEQUENCIAL_LINHA = 511");
  c.Execute("INSERT INTO TALVO_VEN.VERBA_LINHA (ID_VERBA_LINHA, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA, VALOR)"
            " VALUES (1, 390, 511, 12000)");
  c.Execute("INSERT INTO TALVO_VEN.PEDIDO_CONTROLE_NUMERO (ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE,"
            " SEQUENCIAL_GRUPO, VALOR_LIMITE, ULTIMO_PEDIDO) VALUES (TALVO_VEN.SQ_PEDIDO_CONTROLE_NUMERO.NEXTVAL, 390, 1,"
            " 50000, 0)");
  // The company's sales rules ask every agent for its region and grouping.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET REGIAO_VENDA_AGENTE = 1, AGRUPAMENTO_AGENTE = 1 WHERE CODIGO_EMPRESA = 1");
}

}  // namespace database::demo
