// Where the cost of supplier 13320's tape (material 13342, bought for direct application on the
// direct order 6350) is charged: the expense account 13360 "Material de expedição" (commitment and
// ledger account of company 1, the only consumption account of the tape's group 13360/1) and the
// cost object 13361 "Expedição", which the demonstration user may apportion to.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedImportacaoXmlDistribuicao(db::Connection& c, const std::string& user) {
  c.Execute("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (13360, 'Materiais de expedição')");
  c.Execute("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO, CODIGO_EMPENHO,"
            " PERMITE_TODAS_CONTAS_CONSUMO) VALUES (13360, 1, 'Fitas e lacres', 1, 13360, 0)");
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET CODIGO_FAMILIA = 13360, CODIGO_GRUPO = 1 WHERE CODIGO_MATERIAL = 13342");
  // Group 3 of the commitments is the expenses' (DemoFinance).
  c.Execute("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO,"
            " CODIGO_CONTA_CONTABIL) VALUES (13360, 'Material de expedição', 3, 1, 13360)");
  c.Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA,"
            " CODIGO_EMPRESA, CODIGO_GRUPO_EMPENHO, TIPO_CLASSIFICACAO) VALUES"
            " (13360, '13360', 'Material de expedição', 1, 1, 3, 'D')");
  c.Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (13361, 'Expedição', 1)");
  // The demonstration user's employee record (DemoBuilder) may apportion to it.
  c.ExecuteWith("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO,"
                " CODIGO_FUNCIONARIO) SELECT 13361, 13361, F.CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO F"
                " WHERE F.USERNAME = UPPER(:u)",
                {{"u", user}});
}

}  // namespace database::demo
