/*
 * Supplies the SQL conditions and names that narrow the inherited taxpayer check to one load list,
 * bound as SEQUENCIAL_ROMANEIO, and to remittance categories flagged 1.
 */
#include "billing/U_ExpedicaoNovoConsultaClienteSefaz.h"

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* owner)
    : TF_ConsultaClienteSefaz(owner, "F_ExpedicaoNovoConsultaClienteSefaz") {}

std::string TF_ExpedicaoNovoConsultaClienteSefaz::FiltroRomaneio() const {
  return "RO.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
         "AND (NVL(RO.LOCAL_EXPEDICAO, ' ') <> 'M' OR P.LOCAL_EXPEDICAO = 'L')";
}

std::string TF_ExpedicaoNovoConsultaClienteSefaz::CondicaoRemessa() const {
  return "NVL(CP.GERAR_NOTA_REMESSA, 0) = 1";
}
