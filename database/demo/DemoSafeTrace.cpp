// Company 1 sends its traceable clients' load lists to the traceability
// service (the demo's fake on https://127.0.0.1:18099, started by
// scripts/demo). Clients 1 and 3 are in the programme: when "Envia" has
// authorised note 2002 (client 3) the manager sends load list 3, whose
// order 2107 (client 1) shipped boxes 947001 to 947003 out of deboning table
// 19101, which deboned a quarter of each of two animals slaughtered at the
// plant from the farm "Fazenda Rio Negro". A failed send queues its notice
// from the auto-text "Falha Safe Trace".
#include "database/demo/DemoParts.h"
#include "platform/db/Connection.h"

namespace database::demo {

void SeedSafeTrace(db::Connection& c, const std::string& /*user*/) {
  const double hoje = Hoje(c);
  c.Execute("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)"
            " VALUES (19106, 'Rastreabilidade Safe Trace', 'erp@frigorificopantanal.com.br')");
  c.Execute("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)"
            " VALUES (19106, 'Falha Safe Trace', 19106, 'Safe Trace: romaneio não enviado',"
            " 'O XML de rastreabilidade do romaneio <SEQUENCIAL_ROMANEIO> não foi aceito. Resposta: ')");
  // The service's password "demo-safetrace", scrambled as the installation stores it.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1,"
            " URL_SAFE_TRACE = 'https://127.0.0.1:18099/safetrace/LeitorCarnesWS', USUARIO_SAFE_TRACE = '1942',"
            " SENHA_SAFE_TRACE = '51FC2CCD78E20424C96EAD7FA155F3',"
            " DESTINATARIO_SAFE_TRACE = 'rastreabilidade@frigorificopantanal.com.br', ID_AUTO_TEXTO_SAFE_TRACE = 19106"
            " WHERE CODIGO_EMPRESA = 1");
  c.Execute("UPDATE TALVO_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE IN (1, 3)");

  // The farm (its own CNPJ) in Campo Grande, two animals of one slaughter lot, their hot sides.
  c.Execute("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, CIDADE, UF, CNPJ, NIRF, CAR)"
            " VALUES (19106, 'Fazenda Rio Negro', '79002-000', 'Campo Grande', 'MS', '33.444.555/0001-81',"
            " '7123456', 'MS-5002704-A1B2C3D4')");
  c.Execute("INSERT INTO TALVO_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (19106, 'BOVINO')");
  c.Execute("INSERT INTO TALVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (19106, 'MEDIANA')");
  c.Execute("INSERT INTO TALVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL) VALUES (19106, 19106)");
  c.Execute("INSERT INTO TALVO_PEC.RECEPCAO_GADO (ID_RECEPCAO_GADO, ID_ORDEM_COMPRA_GADO, NOTA_PRODUTOR, NUMERO_GTA,"
            " ID_GRUPO_ESPECIE) VALUES (19106, 19106, 3581, 702415, 19106)");
  c.ExecuteWith("INSERT INTO TALVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE) VALUES (19106, 1, :d)",
                {{"d", hoje - 5 + 6.0 / 24}});
  for (int k = 0; k < 2; ++k) {
    const int registro = 19106 + k;
    c.ExecuteWith("INSERT INTO TALVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIAL_ABATE_LOTE, SEXO,"
                  " QTDE_DENTES, ID_QUALIDADE_CARCACA, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, CODIGO_EMPRESA)"
                  " VALUES (:r, 19106, :s, :sexo, :d, 19106, 19106, 19106, 1)",
                  {{"r", registro}, {"s", 31 + k}, {"sexo", k == 0 ? "M" : "F"}, {"d", k == 0 ? 4 : 2}});
    c.ExecuteWith("INSERT INTO TALVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, PRIMEIRO_PESO,"
                  " SEGUNDO_PESO) VALUES (:r, :r, :p1, :p2)",
                  {{"r", registro}, {"p1", 142.5 - k * 9}, {"p2", 140.25 - k * 9}});
    // Its fore quarter (side 1) went into deboning.
    c.ExecuteWith("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF, DATA_PRODUCAO,"
                  " DATA_ABATE, CANCELADO) VALUES (:l, :cx, '1942', :d, :d, 0)",
                  {{"l", 1910600 + k}, {"cx", "Q" + std::to_string(registro)}, {"d", hoje - 5 + 6.0 / 24}});
    c.ExecuteWith("INSERT INTO TALVO_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA)"
                  " VALUES (:r, :l, :r, '1')",
                  {{"r", registro}, {"l", 1910600 + k}});
    c.ExecuteWith("INSERT INTO TALVO_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, ID_LOTE_ENTRADA,"
                  " DATA_PESAGEM) VALUES (:r, 19101, :l, :d)",
                  {{"r", registro}, {"l", 1910600 + k}, {"d", hoje - 4 + 7.0 / 24}});
  }
  c.Execute("INSERT INTO TALVO_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (19101, 'DIANTEIRO')");
  c.ExecuteWith("INSERT INTO TALVO_PCP.TABELA_PCP (ID_TABELA_PCP, ID_FAMILIA, DATA_PRODUCAO) VALUES (19101, 19101, :d)",
                {{"d", hoje - 4}});
  c.Execute("INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF, ID_TABELA_PCP) VALUES (19101, '1942', 19101)");
  // The EAN-13 company 1 labels the carcass product with; order 2107's shipped boxes, as the deboning labelled them.
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, CODIGO_EMPRESA, NATUREZA, CODIGO_PRODUTO, CODIGO_EAN,"
            " PADRAO_CODIGO_BARRA) VALUES (19106, 1, 'P', '1001', '7891942100100', '13')");
  db::Statement caixas = c.Prepare(
      "SELECT ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO FROM TALVO_VEN.ITEM_PEDIDO_LOTE"
      " WHERE SEQUENCIAL_PEDIDO = 2107 ORDER BY ID_ITEM_PEDIDO_LOTE");
  int k = 0;
  while (caixas.Step())
    c.ExecuteWith("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_ITEM_TABELA_PCP, CODIGO_SIF,"
                  " SEQUENCIAL_PRODUTO, DATA_PRODUCAO, DATA_ABATE, EXPEDIDO, CANCELADO, QUANTIDADE, PESO,"
                  " ID_ITEM_PEDIDO_LOTE) VALUES (:l, :cx, 19101, '1942', :p, :d, :a, 1, 0, 1, :w, :i)",
                  {{"l", 1910610 + k++}, {"cx", caixas.Column(1)}, {"p", caixas.Column(2)}, {"d", hoje - 4 + 9.0 / 24},
                   {"a", hoje - 5}, {"w", caixas.Column(3)}, {"i", caixas.Column(0)}});
}

}  // namespace database::demo
