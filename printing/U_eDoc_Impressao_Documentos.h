#pragma once
// TF_eDocImpressaoDocumentos ("Impressão de Documentos"): the accompanying
// documents of the CT-e the document managers put under scratch key 16 —
// the service contract with a subcontracted carrier and the payer's
// declarations (document templates, each run with key 17 holding its CT-e),
// and the freight letters and fuelling orders the manager prints itself.
#include <functional>
#include <string>
#include <vector>

#include "foundation/C_Print_Form.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"

class TF_eDocImpressaoDocumentos : public TF_Print_Form {
public:
  // What the manager that opened the screen prints itself (true: to the printer).
  struct Manager {
    std::function<void(bool p_imprimir)> imprimeCartaFrete;
    std::function<void(bool p_imprimir)> previewAbastecimentoViagem;
  };
  TF_eDocImpressaoDocumentos(ui::Component* owner, Manager manager);
  ~TF_eDocImpressaoDocumentos() override;

  void FormShow(ui::Component* sender);
  void B_VisualizaClick(ui::Component* sender);

  ui::CheckBox* chkContrato;
  ui::CheckBox* chkDeclaracao;
  ui::CheckBox* chkCartaFrete;
  ui::CheckBox* chkAbastecimento;
  db::Query ppQ_Reports;  // the documents of the CT-e of key 16
  std::string SuiteOffice;  // "OPENOFFICE" or "NENHUM", found when the screen shows
  std::string DiretorioTemp;
  int cont = 0;

  const std::vector<std::string>& ArquivosTemporarios() const { return temporarios_; }
  void FechaOffice();

  static const char* const kSqlDocumentos;

private:
  Manager manager_;
  std::vector<std::string> temporarios_;
};
