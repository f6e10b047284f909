// TALVO_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO(origem, destino): the payroll set-up of one staff
// record copied onto another (payroll type, union, kind, position, hours, working day, payment kind,
// health plan, worker category, trainee flag, FPAS, SEFIP occurrence, schooling, bond, function and
// the calculation flags with the hazard rate). The person's own data (registration number, bank
// account, admission and experience contract) stays. An origin that is not stored copies nothing.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {
constexpr const char* kColunas[] = {
    "ID_TIPO_FOLHA",         "ID_SINDICATO",           "ID_TIPO_FUNCIONARIO",          "ID_CARGO",
    "ID_HORARIO_TRABALHO",   "ID_JORNADA_TRABALHO",    "ID_TIPO_PAGAMENTO",            "ID_PLANO_SAUDE",
    "ID_CATEGORIA_TRABALHADOR", "ESTAGIARIO",          "ID_FPAS",                      "ID_OCORRENCIA_SEFIP",
    "ID_GRAU_INSTRUCAO",     "ID_VINCULO_EMPREGATICIO", "CODIGO_FUNCAO",               "POSSUI_ADICIONAL_PERICULOSIDAD",
    "POSSUI_ADICIONAL_INSALUBRIDADE", "PERCENTUAL_INSALUBRIDADE", "CONTRIBUI_PREVIDENCIA", "CONTRIBUI_MENSALIDADE",
    "CONTRIBUI_CONFEDERATIVA", "CONTRIBUI_SINDICAL",   "UTILIZA_VALE_TRANSPORTE",      "UTILIZA_VALE_REFEICAO",
    "RECEBE_CESTA_BASICA",   "RECEBE_ADIANTAMENTO_SALARIAL", "RECEBE_HORA_EXTRA",      "RECEBE_GRATIFICACAO_FUNCAO",
    "CARTAO_PONTO_AUTOMATICO"};
}  // namespace

void RegisterPkgFuncionario() {
  db::RegisterRoutine("TALVO_RH.PKG_FUNCIONARIO.COPIAR_DADOS_FUNCIONARIO", db::RoutineKind::Procedure,
                      [](db::Connection& c, std::vector<db::Value>& a) {
                        if (a.size() < 2 || a[0].IsNull() || a[1].IsNull()) return db::Value();
                        std::string sets;
                        for (const char* col : kColunas)
                          sets += std::string(sets.empty() ? "" : ", ") + col + " = (SELECT O." + col +
                                  " FROM TALVO_RH.FUNCIONARIO O WHERE O.CODIGO_FUNCIONARIO = :o)";
                        c.ExecuteWith("UPDATE TALVO_RH.FUNCIONARIO SET " + sets +
                                          " WHERE CODIGO_FUNCIONARIO = :d AND CODIGO_FUNCIONARIO <> :o AND EXISTS (SELECT 1"
                                          " FROM TALVO_RH.FUNCIONARIO O WHERE O.CODIGO_FUNCIONARIO = :o)",
                                      {{"o", a[0]}, {"d", a[1]}});
                        return db::Value();
                      });
}

}  // namespace database::packages
