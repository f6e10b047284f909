#pragma once
// The statements of the point-of-sale coupon functions, shared by the
// routines the embedded database runs and their server versions
// (TALVO_PDV_CUPOM.cpp).
#include <map>
#include <string>

namespace database::packages {

// TALVO_PDV.FORMAT_DATE_NFCE(:data, :fuso).
const char* SqlFormatDateNFCe();
// TALVO_PDV.RETORNA_FORMA_PGTO_NFCE(:cupom).
const char* SqlRetornaFormaPgtoNFCe();
// The coupon situation letters and their texts (TALVO_PDV.DESCRICAO_SITUACAO).
const std::map<std::string, std::string>& SituacoesCupom();

}  // namespace database::packages
