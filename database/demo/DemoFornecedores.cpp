// The registry's suppliers as the supplier role form shows them: one of each payment form
// (deposit, bank slip, PIX), a raw-material supplier with its sanitary inspection, supplier
// types and purchase-order layouts, receiving models, a purchase-block history and notes.
#include "database/demo/DemoParts.h"
#include "platform/db/Connection.h"

namespace database::demo {

void SeedFornecedores(db::Connection& c, const std::string& user) {
  for (const char* t : {"1, 1, 'Embalagens e insumos'", "2, 2, 'Matéria-prima'", "3, 3, 'Serviços e manutenção'"})
    c.Execute(std::string("INSERT INTO TALVO_MAT.TIPO_FORNECEDOR (ID_TIPO_FORNECEDOR, CODIGO_TIPO_FORNECEDOR, DESCRICAO)"
                          " VALUES (") + t + ")");
  for (const char* l : {"1, 'Ordem de compra padrão'", "2, 'Ordem de compra com entrega programada'"})
    c.Execute(std::string("INSERT INTO TALVO_MAT.LAYOUT_ORDEM_COMPRA (ID_LAYOUT_ORDEM_COMPRA, DESCRICAO) VALUES (") + l + ")");
  c.Execute("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, ATIVO,"
            " FORMATO) VALUES (901, 'Recepção de embalagens (arquivo do fornecedor)', 0, 1, 1, 'P')");
  for (const char* e : {"1, 'Etiqueta GS1-128 do fornecedor', 2, 1", "2, 'Etiqueta antiga de caixa', 1, 0"})
    c.Execute(std::string("INSERT INTO TALVO_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS, DESCRICAO,"
                          " LEITURAS, ATIVO) VALUES (") + e + ")");
  // Every supplier pays by bank slip unless told otherwise, as a new one starts.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_LANCAMENTO = 'B', SITUACAO = 'A', TIPO_FORNECEDOR = 'M', TIPO_CONTA = 1,"
            " FORMA_ENVIO_COTACAO = 'W', FORMA_CALCULO_DIFAL = 'U', BALANCO_ATUAL = 'B', BALANCO_ULTIMO = 'B',"
            " BALANCO_PENULTIMO = 'B', PRECO_JUSTO = 0, QUALIDADE = 0, PONTUALIDADE = 0, ATENDIMENTO = 0,"
            " INDICE_DESEMPENHO = 0, NATUREZA_ESTABELECIMENTO = '0' WHERE FORMA_LANCAMENTO IS NULL");
  // Embalaplast (11): paid by deposit into its Banco do Brasil account, packaging received from its file.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_LANCAMENTO = 'D', CODIGO_BANCO = 1, CODIGO_AGENCIA = '3064',"
            " DIGITO_AGENCIA = '7', CONTA_CORRENTE_FORNECEDOR = '88123', DIGITO_CONTA_CORRENTE = '4', ID_TIPO_FORNECEDOR = 1,"
            " ID_LAYOUT_ORDEM_COMPRA = 1, NOME_VENDEDOR = 'MARCOS PEREIRA', FORMA_RECEPCAO_PROD_MAT = '0',"
            " ID_LAYOUT_ARQUIVO_EXP_REC = 901, PRECO_JUSTO = 8, QUALIDADE = 9, PONTUALIDADE = 7, ATENDIMENTO = 9,"
            " INDICE_DESEMPENHO = 33, NATUREZA_ESTABELECIMENTO = '2' WHERE ID_ENTIDADE = 11");
  // Sal Pantaneiro (12): paid by PIX to its CNPJ key.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET FORMA_LANCAMENTO = 'P', TIPO_CHAVE = '03', CHAVE_PIX = '12095028000139',"
            " ID_TIPO_FORNECEDOR = 1 WHERE ID_ENTIDADE = 12");
  // Frigotécnica (13): bank slip, maintenance services, its purchases blocked and unblocked once.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET ID_TIPO_FORNECEDOR = 3, FORMA_ENVIO_COTACAO = 'M' WHERE ID_ENTIDADE = 13");
  c.ExecuteWith("INSERT INTO TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, CODIGO_FORNECEDOR,"
                " DATA, MOTIVO, TIPO, USUARIO) VALUES (TALVO_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, 13,"
                " TRUNC(SYSDATE) - 60, 'Compressor entregue com defeito', 'B', UPPER(:u))",
                {{"u", user}});
  c.ExecuteWith("INSERT INTO TALVO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, CODIGO_FORNECEDOR,"
                " DATA, MOTIVO, TIPO, USUARIO) VALUES (TALVO_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, 13,"
                " TRUNC(SYSDATE) - 45, 'Peça trocada na garantia', 'D', UPPER(:u))",
                {{"u", user}});
  // Bom Tempero (36): a raw-material supplier under federal inspection, received by its own labels.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET TIPO_FORNECEDOR = 'P', SIF = '2941', ORGAO_SANITARIO = 'SIF',"
            " ID_TIPO_FORNECEDOR = 2, FORMA_RECEPCAO_PROD_MAT = '1', ID_LAYOUT_ETIQUETA_TERCEIROS = 1 WHERE ID_ENTIDADE = 36");
  c.ExecuteWith("INSERT INTO TALVO_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO,"
                " DATA_CRIACAO, USUARIO_LEITURA, DATA_LEITURA, HISTORICO) VALUES (TALVO_MAT.SQ_OCORRENCIA_FORNECEDOR.NEXTVAL,"
                " 36, UPPER(:u), TRUNC(SYSDATE) - 20, 'GERENTE', TRUNC(SYSDATE) - 19,"
                " 'Lote de condimentos entregue sem laudo; laudo enviado no dia seguinte.')",
                {{"u", user}});
  c.ExecuteWith("INSERT INTO TALVO_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, CODIGO_FORNECEDOR, USUARIO,"
                " DATA_CRIACAO, HISTORICO) VALUES (TALVO_MAT.SQ_OCORRENCIA_FORNECEDOR.NEXTVAL, 36, UPPER(:u),"
                " TRUNC(SYSDATE) - 3, 'Pedido de tabela de preços nova para o próximo trimestre.')",
                {{"u", user}});
}

}  // namespace database::demo
