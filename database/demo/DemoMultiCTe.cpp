// The demo's exchange with the freight platform: company 1 has the
// integration on; load list 8860, billed in three authorised invoices whose
// XML is stored, goes on a truck with two registered trailers and a driver
// under the operation type "Venda" of the platform (talvo-fake-plataforma,
// started by scripts/demo on port 18097). It runs after the other seeds, as
// it gives company 1's load lists their operation type.
#include <cmath>
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedMultiCTe(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_INTEGRACAO_MULTI_CTE = 1 WHERE CODIGO_EMPRESA = 1");
  c.Execute("INSERT INTO TALVO_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, DESCRICAO, CODIGO_INTEGRACAO_MULTICTE) "
            "VALUES (8861, 'Venda', 'VENDA-FRIG')");
  // The truck and its two trailers, registered with their models.
  const struct {
    int codigo, tipo;
    const char *placa, *modelo, *rodado, *carroceria;
  } frota[] = {{8861, 8861, "MCT1A23", "Cavalo mecânico 6x2", "03", "01"},
               {8862, 8862, "MCT2B34", "Semirreboque frigorífico", "01", "02"},
               {8863, 8863, "MCT3C45", "Semirreboque frigorífico 3 eixos", "01", "02"}};
  for (const auto& v : frota) {
    c.ExecuteWith("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (:t, :d)",
                  {{"t", v.tipo}, {"d", v.modelo}});
    c.ExecuteWith("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, UF_PLACA, CODIGO_TIPO, "
                  "TIPO_RODADO, TIPO_CARROCERIA, RNTRC, CAPACIDADE_CARGA, RENAVAM) VALUES (:c, :p, 'MS', :t, :r, :b, "
                  "'45871236', 30000, '0012345678' || :c)",
                  {{"c", v.codigo}, {"p", v.placa}, {"t", v.tipo}, {"r", v.rodado}, {"b", v.carroceria}});
  }
  // The driver, with his registry entity.
  const int64_t entidade = c.NextVal("TALVO_VEN.SQ_ENTIDADE");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, ATIVA) "
                "VALUES (:e, 'ANTÔNIO MARCOS SOUZA', 'F', '52998224725', 'Campo Grande', 'MS', 1)",
                {{"e", entidade}});
  c.ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE) "
                "VALUES (8861, 'ANTÔNIO MARCOS SOUZA', :e)",
                {{"e", entidade}});
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, PLACA_VEICULO, "
                "PLACA_CARRETA, PLACA_CARRETA2, UF_PLACA, CODIGO_MOTORISTA, MOTORISTA_NOME, ID_TIPO_OPERACAO_TRANSP, "
                "TIPO_TRANSPORTE, KM_INICIAL, KM_FINAL, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (8860, 1, :d, :d, 'F', 'Faturado: carga para a plataforma de fretes', 1, 0, 'C', 'MCT-1A23', "
                "'MCT2B34', 'MCT3C45', 'MS', 8861, 'ANTÔNIO MARCOS SOUZA', 8861, 'TE', 125400, 125630, UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 9.0)}, {"u", user}});
  const struct {
    int cliente, nota, numero;
    double quantidade, preco;
  } notas[] = {{9751, 8861, 4361, 2100, 21.90}, {9752, 8862, 4362, 1850, 23.40}, {9753, 8863, 4363, 1230, 20.80}};
  int ordem = 0;
  for (const auto& n : notas) {
    const double total = std::round(n.quantidade * n.preco * 100) / 100;
    const int pedido = n.nota + 10;
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
                  "CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) VALUES (:s, 1, :s, :c, :d, :d + 1, 'F', 1, 8860, :o, 1, 1, "
                  "901, 0, :v)",
                  {{"s", pedido}, {"c", n.cliente}, {"d", hoje - 1}, {"o", ++ordem}, {"v", total}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, "
                  "VALOR_UNITARIO, VALOR_TOTAL_PRODUTO, EXPEDIDO) VALUES (:s, :s, 1001, :q, :q, :q, :q, :q, :v, :t, 1)",
                  {{"s", pedido}, {"q", n.quantidade}, {"v", n.preco}, {"t", total}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TRANSPORTADORA, "
                  "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, SITUACAO, ORIGEM, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, "
                  "PESO_BRUTO, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:s, 1, :n, '1', 'NFE', :d, :d, :c, "
                  "8860, :p, 1, 901, 1, '5101', 'C', 'I', 'A', :v, :v, :q, :b, :s, UPPER(:u), :d)",
                  {{"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"c", n.cliente}, {"p", pedido}, {"v", total},
                   {"q", n.quantidade}, {"b", n.quantidade + 40}, {"u", user}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, ESPECIE, "
                  "NOME_DEST, CNPJ_CPF_DEST, PESO_BRUTO, PESO_LIQUIDO, VALOR_TOTAL, ID_ENTIDADE_DEST) "
                  "SELECT :s, 1, :s, :n, '1', '55', 'A', 1, :d, 'NFE', CL.RAZAO_SOCIAL, CL.CGC, :b, :q, :v, "
                  "CL.ID_ENTIDADE FROM TALVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = :c",
                  {{"s", n.nota}, {"n", n.numero}, {"d", NaHora(c, hoje, 8.0)}, {"b", n.quantidade + 40}, {"q", n.quantidade},
                   {"v", total}, {"c", n.cliente}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, "
                  "CODIGO_PRODUTO, DESCRICAO, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO) "
                  "VALUES (:s, :s, 1, '1001', 'Carcaça bovina resfriada', '5101', 'KG', :q, :v)",
                  {{"s", n.nota}, {"q", n.quantidade}, {"v", n.preco}});
  }
  // Made as the tax authority accepts them (header, key), then authorised: the
  // stored XML names the key and keeps its accents, which the platform reads.
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA IN (8861, 8862, 8863)");
  for (const auto& n : notas) SeedXmlAutorizado(c, n.nota, "Frigorífico Serra Azul Ltda");
  // The recipients' entities show their code on the exchange's grid.
  c.Execute("UPDATE TALVO_VEN.ENTIDADE SET CODIGO_ENTIDADE = ID_ENTIDADE WHERE CODIGO_ENTIDADE IS NULL AND ID_ENTIDADE IN "
            "(SELECT ID_ENTIDADE FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE IN (9751, 9752, 9753))");
  // With the integration on, a load list is saved only with its operation type:
  // company 1's other load lists go as sales too.
  c.Execute("UPDATE TALVO_VEN.ROMANEIO SET ID_TIPO_OPERACAO_TRANSP = 8861 "
            "WHERE CODIGO_EMPRESA = 1 AND ID_TIPO_OPERACAO_TRANSP IS NULL");
}

}  // namespace database::demo
