#pragma once
// TF_RelatorioExportar: the small dialog in which the user picks the format
// ("Excel" or "PDF") and the file of an export, then saves.
#include "foundation/C_Consult_Form5.h"
#include "platform/db/DataSet.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Dialogs.h"

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
public:
  explicit TF_RelatorioExportar(ui::Component* owner, std::string_view name = "F_RelatorioExportar");

  void FormCreate(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void b_arquivoClick(ui::Component* sender);
  // "&Salvar": exports to the path typed, in the format chosen.
  void B_LocalizaClick(ui::Component* sender);

  ui::Label* Label1;
  ui::ComboBox* cxComboFormaExportar;
  ui::Label* Label2;
  ui::Edit* caminho;
  ui::SpeedButton* b_arquivo;
  ui::SaveDialog* SaveDialog1;

  db::DataSet* Q_Registro = nullptr;
  report::Relatorio* ppRelatorio = nullptr;
  int NumeroTotalColunas = 0;  // not used by this dialog

  // The print form that does the exports, owned by the application.
  TF_Print_Form5* FormaImpressao() const { return printForm_; }

private:
  TF_Print_Form5* printForm_ = nullptr;
};
