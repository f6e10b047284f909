// TALVO_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(id_entidade_pre_cadastro)
// turns a pending client pre-registration into a registered entity: the entity
// takes the pre-registration's name, documents, address and contacts (Brazil as
// its country for a company or person), and the pre-registration records the new
// entity's id, situation "E", the date and the connected user. Only a pending
// ("P") pre-registration can be made effective; anything else is refused with
// ORA-20001 and nothing is written.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value EfetivarPreCadastroCliente(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value id = a.empty() ? db::Value() : a[0];
  if (id.IsNull()) db::RaiseApplicationError(20001, "Nenhum pré cadastro de cliente foi informado.");
  const db::Value situacao = c.QueryValue(
      "SELECT NVL(SITUACAO, ' ') FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO WHERE ID_ENTIDADE_PRE_CADASTRO = :id", {{"id", id}});
  const std::string numero = std::to_string(id.AsInteger());
  if (situacao.IsNull())
    db::RaiseApplicationError(20001, "Pré cadastro de cliente " + numero + " não encontrado.");
  if (situacao.AsString() != "P")
    db::RaiseApplicationError(20001, "O pré cadastro de cliente " + numero + " não está pendente.");

  const db::Value entidade = c.QueryValue("SELECT TALVO_VEN.SQ_ENTIDADE.NEXTVAL FROM DUAL");
  // The entity's code is its id, as the entity detail gives a new entity.
  c.ExecuteWith(
      "INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE, CPF_CNPJ,"
      " RG_INSCRICAO, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE, E_MAIL, ID_PAIS, ATIVA, DATA_CADASTRO, USUARIO)"
      " SELECT :entidade, :entidade, P.RAZAO_SOCIAL, P.FANTASIA, P.TIPO_ENTIDADE, P.CPF_CNPJ, P.RG_INSCRICAO,"
      "        P.CEP, P.ENDERECO, P.ENDERECO_NUMERO, P.ENDERECO_BAIRRO, P.CIDADE, P.UF, P.FONE, P.E_MAIL,"
      "        CASE WHEN P.TIPO_ENTIDADE IN ('J', 'F')"
      "             THEN (SELECT MIN(ID_PAIS) FROM TALVO_FIS.PAIS WHERE CODIGO_PAIS = 55) END,"
      "        1, SYSDATE, TRIM(USER)"
      "   FROM TALVO_VEN.ENTIDADE_PRE_CADASTRO P WHERE P.ID_ENTIDADE_PRE_CADASTRO = :id",
      {{"entidade", entidade}, {"id", id}});
  c.ExecuteWith(
      "UPDATE TALVO_VEN.ENTIDADE_PRE_CADASTRO SET ID_ENTIDADE = :entidade, SITUACAO = 'E', DATA_EFETIVACAO = SYSDATE,"
      " USUARIO_CRIACAO_EFETIVA = TRIM(USER) WHERE ID_ENTIDADE_PRE_CADASTRO = :id",
      {{"entidade", entidade}, {"id", id}});
  return db::Value();
}

// The check digit of a number by the published module-11 rule of the Paraguayan taxpayer
// number (RUC): the digits from the right weighted 2, 3 … up to 11 and again from 2; the
// remainder of the sum by 11 gives 11 - remainder, or 0 for a remainder of 0 or 1.
// Pa_Calcular_Dv_11_A(numero): numero holds the digits (anything else is left out).
db::Value CalcularDv11(const std::vector<db::Value>& a) {
  if (a.empty() || a[0].IsNull()) return db::Value();
  const std::string numero = a[0].AsString();
  int64_t soma = 0;
  int peso = 2;
  for (auto it = numero.rbegin(); it != numero.rend(); ++it) {
    if (*it < '0' || *it > '9') continue;
    soma += (*it - '0') * peso;
    peso = peso == 11 ? 2 : peso + 1;
  }
  const int64_t resto = soma % 11;
  return db::Value(resto > 1 ? 11 - resto : int64_t(0));
}

}  // namespace

void RegisterPkgEntidade() {
  db::RegisterRoutine("TALVO_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A", db::RoutineKind::Function,
                      [](db::Connection&, std::vector<db::Value>& a) { return CalcularDv11(a); });
  db::RegisterRoutine("TALVO_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) { return EfetivarPreCadastroCliente(c, a); });
}

}  // namespace database::packages
