#pragma once
// TF_Inutilizacao_eDoc: voiding of an NF-e (or, in its service-invoice mode,
// NFS-e) number range of the current company at the tax authority, with the
// register of the ranges voided (TALVO_MAT.INUTILIZACAO_NFE). The NF-e goes
// through the native manager's engine or, for a company on the
// document-manager service ("M") and always for NFS-e, through the service.
// A range is stored only once the authority accepted it (code 102).
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

// The service's voiding reply checked: it passes without "EXCEPTION",
// without "REJEICAO" (any case) and with "|102|"; otherwise the text after
// its second comma is raised.
void ValidaRetornoServicoInutilizacao(const std::string& retorno);
// The accepted reply split: the protocol (before the first blank once "|"
// and ";" are blanks) and the rest, cut after the first comma (NF-e) or
// after the next blank (CT-e).
void DivideRetornoServicoInutilizacao(const std::string& retorno, bool cte, std::string& protocolo,
                                      std::string& resto);
// The voiding dialog's checks in their order (first and last number, series,
// emitter when asked, range order, justification of at least 15 characters):
// an error box (the range order a warning) and a silent stop.
void VerificaFaixaInutilizacao(const std::string& inicial, const std::string& final, const std::string& serie,
                               bool exigeEmitente, double emitente, const std::string& motivo);

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
public:
  explicit TF_Inutilizacao_eDoc(ui::Component* owner);

  void setarTipoInutilizacao(double pnota_servico_eletronica);
  void setarProtocolo(const std::string& p) { vProtocolo = p; }
  void setarRetorno(const std::string& r) { vRetorno = r; }

  ui::Edit* edtSerie;
  ui::Edit* edtFaixaInicial;
  ui::Edit* edtFaixaFinal;
  ui::Edit* edtMotivo;
  ui::ComboBox* cmbOperacao;
  ui::GridTableView* cxGridInutilizacoes;
  db::Query Q_Inutilizacoes;
  db::DataSource DS_Inutilizacoes{&Q_Inutilizacoes};

  std::string vProtocolo, vRetorno;
  int vTipoInutilizacao = 0;  // 1 NFS-e

  void FormShow(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void inutiliza();
  void validaRetornoInutilizacao(const std::string& retorno);
  void AbreInutilizacoes();

private:
  void Registra(const std::string& protocolo, const std::string& xml);
  void LimpaEntrada();
};
