#include "registry/roles/PapelEntidade.h"

namespace registro {

bool VinculaPapelEntidade(db::Connection& c, const db::Value& idEntidade, const db::Value& idTipoEntidade) {
  if (c.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :E AND ID_TIPO_ENTIDADE = :T",
                   {{"E", idEntidade}, {"T", idTipoEntidade}})
          .AsInteger() > 0)
    return false;
  c.ExecuteWith("INSERT INTO TALVO_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
                " VALUES (TALVO_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, :E, :T)",
                {{"E", idEntidade}, {"T", idTipoEntidade}});
  return true;
}

}  // namespace registro
