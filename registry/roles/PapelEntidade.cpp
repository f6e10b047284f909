/*
 * Database helpers shared by the role forms, each running its SQL on the connection it is given.
 * None of them begins or commits a transaction, so an inserted role row belongs to whatever
 * transaction the caller has open.
 */
#include "registry/roles/PapelEntidade.h"

#include <QString>

namespace registro {

// The count comes first, so calling it again for the same entity and role inserts nothing and
// returns false.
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

ContaPapel LeContaPapel(db::Connection& c, const std::string& numero) {
  ContaPapel r;
  // A null ATIVA counts as inactive. If several accounts share the number, the ordering makes the
  // lowest code win.
  auto q = c.Prepare("SELECT CODIGO_CONTA_CONTABIL, NVL(ATIVA, 0),"
                     " TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL)"
                     " FROM TALVO_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA ORDER BY CODIGO_CONTA_CONTABIL");
  q.Bind("CONTA", QString::fromStdString(numero).trimmed().toStdString());
  // An unknown number returns the defaults, so achou must be tested before the other fields.
  if (!q.Step()) return r;
  r.achou = true;
  r.codigo = q.Column(0);
  r.ativa = q.Column(1).AsInteger() != 0;
  r.possuiFilhos = q.Column(2).AsInteger() > 0;
  return r;
}

bool ProprietarioComRegistro(db::Connection& c, const std::string& cpfCnpj) {
  // Both sides of each document comparison go through SO_NUMERO. The join may yield several rows
  // for one person; any count above zero is enough.
  return c.QueryValue("select count(*) from talvo_ven.entidade e, talvo_fro.proprietario p, talvo_rh.funcionario f"
                      " where e.tipo_entidade = 'F' and TALVO.SO_NUMERO(e.cpf_cnpj) = TALVO.SO_NUMERO(:doc)"
                      "   and TALVO.SO_NUMERO(p.cnpj_cpf) = TALVO.SO_NUMERO(:doc) and f.id_entidade = e.id_entidade",
                      {{"doc", cpfCnpj}})
             .AsInteger() > 0;
}

}  // namespace registro
