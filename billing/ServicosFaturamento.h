#pragma once
// The neighbours the billing run reaches by their contracts, each behind a
// factory: the bank-slip run (finance's TF_eDocImpressaoBoleto), the service
// document manager that collects the slip run's notices (TF_eDoc), the
// reclassification webhook (TReclassificacao), the manual-invoice dialog
// (TF_Gera_Nota_Saida) and the order-export routines named by COMANDO of
// TALVO_VEN.ARQUIVO_FATURAMENTO. An empty factory means the neighbour is not
// in this version: the run tells the user (FuncaoNaoDisponivel) and rolls the
// billing back. Tests put fakes in.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/db/Query.h"
#include "platform/db/Value.h"

class TF_Faturamento;

enum class OperacaoBoleto { Enviar, Reenviar, Visualizar };

// The bank slips of the invoices listed in TALVO.CLAUSULA_IN keys 7
// (ID_NOTA_FISCAL) and 9 (SEQUENCIAL_NOTA_SAIDA), on the host's session and
// inside the billing transaction: each title gets its nosso número and
// digitable line; the range of every account is checked through
// TF_Faturamento::AcabouFaixaNN. Failures raise.
class IBoletoFaturamento {
public:
  virtual ~IBoletoFaturamento() = default;
  int Faturamento = 0;   // 1: called by billing
  double Empresa = 0;    // the company of the billed invoices
  virtual bool GerenciarGeracaoBoleto(OperacaoBoleto operacao, bool Enviar, bool SomenteLinhaDigitavel) = 0;
};

// The service document manager, alive (never shown) while the slips are made
// so that the slip run writes its notices into the manager's log.
class IEdocServicoFaturamento {
public:
  virtual ~IEdocServicoFaturamento() = default;
};

// The reclassification webhook. Post_Reclassificacao answers "OK" when the
// reclassification was accepted (and when the integration has nothing to
// post), else the error or the service's reply. It runs inside the open
// billing transaction: it must give up after TempoLimiteSegundos and write
// its log row on the caller's session (the database has one writer).
class IReclassificacao {
public:
  virtual ~IReclassificacao() = default;
  int TempoLimiteSegundos = 30;
  virtual std::string Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                           const std::string& ATipoReclassificacao, const std::string& AJsonRetorno) = 0;
};

using FabricaBoleto = std::function<std::unique_ptr<IBoletoFaturamento>()>;
using FabricaEdocServico = std::function<std::unique_ptr<IEdocServicoFaturamento>()>;
using FabricaReclassificacao = std::function<std::unique_ptr<IReclassificacao>()>;
// The manual-invoice dialog shown modally inside the billing transaction
// ("Deseja distribuir?" Yes); TF_Gera_Nota_Saida unless a test puts a fake in.
using DialogoGeraNotaSaida = std::function<void(TF_Faturamento& tela)>;
// An order-export routine: writes the export files of the order the query
// stands on (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, DIRETORIO, SITUACAO_NOTA, GERA_LOG).
using RotinaExportacaoPedido = std::function<void(db::Query& q)>;

FabricaBoleto& FabricaBoletoFaturamento();
FabricaEdocServico& FabricaEdocServicoFaturamento();
FabricaReclassificacao& FabricaReclassificacaoFaturamento();
DialogoGeraNotaSaida& GeraNotaSaidaFaturamento();
// By name, upper case; none in this version.
std::map<std::string, RotinaExportacaoPedido>& RotinasExportacaoPedido();

// The time-out of the reclassification post inside the billing transaction.
constexpr int kTempoLimiteWebhookSegundos = 30;
