/*
 * Keeps one shared factory object per neighbour, built on the accessor's first call and returned
 * by reference, so an assignment through an accessor changes what later callers get. Only the
 * manual-invoice dialog starts filled.
 */
#include "billing/ServicosFaturamento.h"

#include "billing/U_Gera_Nota_Saida.h"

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
  static DialogoGeraNotaSaida f = [](TF_Faturamento& tela) { MostraGeraNotaSaida(tela); };
  return f;
}

std::map<std::string, RotinaExportacaoPedido>& RotinasExportacaoPedido() {
  static std::map<std::string, RotinaExportacaoPedido> m;
  return m;
}
