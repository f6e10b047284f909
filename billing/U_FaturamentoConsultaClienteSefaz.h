#pragma once
// The taxpayer-registration check of a load list's clients ("Consulta Cliente
// Sefaz"): each client of the load list's orders is looked up at the state
// tax authority; clients not enabled are blocked in receivables, every result
// is recorded per client (occurrence) and per order (situation H, B or N),
// and a coloured log shows the run. The caller then reads `bloqueado`, `sMsg`
// and `qtdeNaoConsultado`, and may release unchecked orders with
// `validarPedidosSemConsulta` (a permitted user and a login).
//
// Two classes share this design: TF_FaturamentoConsultaClienteSefaz (before
// billing: the load list and its child load lists) and
// TF_ExpedicaoNovoConsultaClienteSefaz (U_ExpedicaoNovoConsultaClienteSefaz.h,
// when a load list is released for expedition).
//
//   auto* c = ui::Form::Create<TF_ExpedicaoNovoConsultaClienteSefaz>(this);
//   c->gerenciaConsultaClienteSefaz(romaneio);
//   if (c->bloqueado) ...; if (c->qtdeNaoConsultado > 0 && !c->validarPedidosSemConsulta()) ...;
//   ui::Free(c);
#include <QColor>
#include <functional>
#include <memory>
#include <string>

#include "foundation/C_Form5.h"
#include "platform/ui/Controls.h"

// The taxpayer lookup the check calls per client: TF_SEFAZ::ConsultaCNPJ and
// the reply text of its XMLCadastro. Results: 0 enabled, 1 not enabled, 2 state
// without web service, 9 not consulted, -1 exempt or no reply (empty XML).
class IConsultaCadastroContribuinte {
public:
  virtual ~IConsultaCadastroContribuinte() = default;
  virtual int ConsultaCNPJ(const std::string& cnpj, const std::string& uf, double codigoEmpresa) = 0;
  virtual std::string XMLRetorno() const = 0;
};

class TF_ConsultaClienteSefaz : public TF_Single_Form5 {
public:
  ~TF_ConsultaClienteSefaz() override;

  ui::Panel* pnlConsulta;
  ui::Label* lblConsulta;
  ui::ProgressBar* ProgressBar1;
  ui::RichLog* RichEdit1;

  // Read by the caller after the check.
  bool bloqueado = false;
  std::string sMsg;  // the blocked clients' codes, separated by a carriage return
  double qtdeNaoConsultado = 0;
  double romaneioConsulta = 0;

  // Stores the load list; shows the dialog (the check runs as it becomes
  // active) when any of its orders has a category that asks for the check.
  void gerenciaConsultaClienteSefaz(double romaneio);
  // The check of romaneioConsulta.
  void executaConsultaSefaz();
  // Release of a load list with unchecked clients: the session user's right,
  // then the expedition login; true when the login connected.
  bool validarPedidosSemConsulta();

  void FormActivate(ui::Component* sender);

  // The lookup the dialogs create (owner: the dialog). Default: TF_SEFAZ.
  static std::function<std::unique_ptr<IConsultaCadastroContribuinte>(ui::Component* dono)> CriaConsultaCadastro;

  static const QColor corVerde;
  static const QColor corVermelha;

  // The statement of the rows to check (program number 9001).
  std::string SqlConsulta() const;

protected:
  TF_ConsultaClienteSefaz(ui::Component* owner, std::string_view name);
  // The lookup (and the lookup form it owns among this dialog's components)
  // goes before the dialog frees its components, so the form is freed once.
  void BeforeDestruction() override;

  // Where the two classes differ.
  virtual std::string FiltroRomaneio() const = 0;        // which orders of the load list
  virtual std::string CondicaoRemessa() const = 0;       // categories whose remittance client is checked
  virtual std::string ColunaSituacaoCliente() const = 0; // order column of the client's result
  virtual std::string FimPessoaFisica() const = 0;       // line end of a client that is not a company
  virtual std::string FimResultadoDesconhecido() const = 0;

private:
  void Linha(const std::string& texto, const QColor& cor);
  std::string EstadoBloqueio(double cliente);
  void GravaOcorrencia(double cliente, const std::string& historico, const std::string& cnpj, const std::string& xml);
  void GravaBloqueio(double cliente);
  void GravaSituacao(double pedido, int tipo, const std::string& situacao);
  void AdicionaBloqueado(double cliente);

  std::unique_ptr<IConsultaCadastroContribuinte> consulta_;
  bool executou_ = false;
};

class TF_FaturamentoConsultaClienteSefaz : public TF_ConsultaClienteSefaz {
public:
  explicit TF_FaturamentoConsultaClienteSefaz(ui::Component* owner);

protected:
  std::string FiltroRomaneio() const override;
  std::string CondicaoRemessa() const override;
  std::string ColunaSituacaoCliente() const override { return "SITUACAO_SEFAZ_FATURAMENTO"; }
  std::string FimPessoaFisica() const override { return " HABILITADO      |     NAO    |"; }
  std::string FimResultadoDesconhecido() const override { return " NAO CONSULTADO |     NÃO     |"; }
};
