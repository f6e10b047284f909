#pragma once
// The billing run's neighbours on the receivables side: the bank-slip run
// (TF_eDocImpressaoBoleto) behind billing's FabricaBoletoFaturamento, and the
// service document manager (TF_eDoc) behind FabricaEdocServicoFaturamento,
// created hidden through the application object and released with the run,
// whose processing log takes the slip run's notices while it exists.
#include <memory>

#include "finance/U_eDocImpressaoBoleto.h"

class TF_eDoc;

// Fills FabricaBoletoFaturamento and FabricaEdocServicoFaturamento. The
// plug-in calls it once.
void InstalaBoletoFaturamento();

// The slip run's view of a service manager screen: whether it shows, which
// page is active, and its log (red lines). Safe after the screen is gone.
std::unique_ptr<IEdocServicoBoleto> GerenciadorServicoBoleto(TF_eDoc* tela);

// While alive, the slip run writes its notices into `tela`'s log
// (F_eDocServico); the previous F_eDocServico comes back afterwards.
class LogBoletoNoGerenciador {
public:
  explicit LogBoletoNoGerenciador(TF_eDoc* tela);
  ~LogBoletoNoGerenciador();
  LogBoletoNoGerenciador(const LogBoletoNoGerenciador&) = delete;
  LogBoletoNoGerenciador& operator=(const LogBoletoNoGerenciador&) = delete;

private:
  std::unique_ptr<IEdocServicoBoleto> servico_;
  IEdocServicoBoleto* anterior_;
};
