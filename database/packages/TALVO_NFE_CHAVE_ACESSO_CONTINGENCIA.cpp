// TALVO_NFE.CHAVE_ACESSO_CONTINGENCIA(id_nota_fiscal): the 36 digits that an NF-e printed on a
// security form (FS-DA) carries as its second bar code: the recipient's state code (99 abroad),
// the emission form, the recipient's CNPJ or CPF in 14 digits, the total in cents in 14 digits,
// whether own ICMS and whether ICMS-ST are charged (1 yes, 2 no), the day of issue and a
// modulo-11 check digit over the 35 before it. Null for an invoice that does not exist.
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/fiscal/AccessKey.h"

namespace database::packages {

namespace {

const char* const kSqlDadosContingencia =
    "SELECT LPAD(NVL(TO_CHAR(TALVO.CODIGO_UF_IBGE(NF.UF_DEST)), '99'), 2, '0') ||"
    "       TO_CHAR(NVL(NF.FORMA_EMISSAO, 1)) ||"
    "       LPAD(NVL(TALVO.SO_NUMERO(NF.CNPJ_CPF_DEST), '0'), 14, '0') ||"
    "       LPAD(TO_CHAR(ROUND(NVL(NF.VALOR_TOTAL, 0) * 100)), 14, '0') ||"
    "       CASE WHEN NVL(NF.VALOR_ICMS, 0) > 0 THEN '1' ELSE '2' END ||"
    "       CASE WHEN NVL(NF.VALOR_ICMS_ST, 0) > 0 THEN '1' ELSE '2' END ||"
    "       TO_CHAR(NF.DATA_EMISSAO, 'DD') DADOS"
    "  FROM TALVO_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal";

}  // namespace

void RegisterTalvoNfeChaveAcessoContingencia() {
  db::RegisterRoutine("TALVO_NFE.CHAVE_ACESSO_CONTINGENCIA", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        a.resize(1);
                        const db::Value dados = c.QueryValue(kSqlDadosContingencia, {{"id_nota_fiscal", a[0]}});
                        if (dados.IsNull()) return db::Value();
                        const std::string d = dados.AsString();
                        // The same modulo-11 digit as the access key's (weights 2 to 9 from the right).
                        return db::Value(d + std::to_string(fiscal::accessKeyCheckDigit(d)));
                      });
}

}  // namespace database::packages
