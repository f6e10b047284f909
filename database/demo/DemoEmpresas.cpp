// The demo's companies as the seeds add them: each only when missing, since
// several seeds name the same firm, with the demo user allowed in it and,
// where a seed numbers invoices, the company's invoice sequence.
#include "database/demo/DemoParts.h"

namespace database::demo {

void EmpresaDemo(db::Connection& c, const std::string& user, int codigo, const std::string& nome,
                 const std::string& fantasia, const std::string& cidade) {
  c.ExecuteWith("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, RAMO_ATIVIDADE,"
                " CODIGO_PAIS) SELECT :e, :n, :f, :c, 'MS', 'FRIG', 55 FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e)",
                {{"e", codigo}, {"n", nome}, {"f", fantasia}, {"c", cidade}});
  c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), :e FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = :e)",
                {{"u", user}, {"e", codigo}});
}

void SequenciaDemo(db::Connection& c, int empresa, int sequencia) {
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT :e, :s FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :e)",
                {{"e", empresa}, {"s", sequencia}});
}

}  // namespace database::demo
