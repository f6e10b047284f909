#include "billing/ServicosFaturamento.h"

FabricaBoleto& FabricaBoletoFaturamento() {
  static FabricaBoleto f;
  return f;
}

FabricaEdocServico& FabricaEdocServicoFaturamento() {
  static FabricaEdocServico f;
  return f;
}

FabricaReclassificacao& FabricaReclassificacaoFaturamento() {
  static FabricaReclassificacao f;
  return f;
}

DialogoGeraNotaSaida& GeraNotaSaidaFaturamento() {
  static DialogoGeraNotaSaida f;
  return f;
}

std::map<std::string, RotinaExportacaoPedido>& RotinasExportacaoPedido() {
  static std::map<std::string, RotinaExportacaoPedido> m;
  return m;
}
