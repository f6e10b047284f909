#pragma once
// TF_Print_Form5: the parameter dialog of a report in the 5 family, with the
// guarded preview and print buttons and the exports of a query to a
// spreadsheet and of a report to PDF.
#include <string>

#include "foundation/C_Global_Form5.h"
#include "platform/db/DataSet.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Dialogs.h"

class TF_Print_Form5 : public TF_Global_Form5 {
public:
  explicit TF_Print_Form5(ui::Component* owner, std::string_view name = "F_Print_Form5");

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component*) {}
  void FormKeyPress(ui::Component* sender, char16_t& key);
  void B_VisualizaClick(ui::Component*) {}
  void B_ImprimeClick(ui::Component*) {}
  void B_ConfiguraClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void ToolButton6Click(ui::Component* sender);

  // The report preview on `Report`; the window is released also on failure.
  void Preview(ui::Component* sender, report::Relatorio& Report);
  // The export dialog for a query and a report.
  void exportar_relatorio(db::DataSet* Q_Registro, report::Relatorio* ppRelatorio, int NumeroTotalColunas);
  // A query to a spreadsheet file: the first `NumeroTotalColunas` fields (0:
  // all), after the question about replacing an existing file.
  void exportar_excel(db::DataSet& Q_Registro, const std::string& caminho, int NumeroTotalColunas);
  // A query to a spreadsheet file (sheet "Relatório"), then the offer to open it.
  void exportar_excel2(db::DataSet& Q_Registro, const std::string& caminho);
  // A report to a PDF file, after the question about replacing an existing file.
  void exportar_pdf(report::Relatorio& ppRelatorio, const std::string& caminho);

  ui::SpeedButton* B_Visualiza;
  ui::SpeedButton* B_Imprime;
  ui::SpeedButton* B_Exportar;
  ui::SpeedButton* B_Envia;
  ui::ToolSeparator* ToolButton1;
  ui::SpeedButton* B_Sair;
  ui::PrintDialog* PrintDialog1;

  // For descendants; the base does not read them.
  db::DataSet* MainTable = nullptr;
  report::Relatorio* ppRelatorio = nullptr;
  int QuantidadeColunas = 0;
  int forma_exportar = 0;
  std::string caminho;

  bool Ocupado() const { return BotaoClicado; }

private:
  bool BotaoClicado = false;
  ui::NotifyEvent EventoVisualizaFilho;
  ui::NotifyEvent EventoImprimeFilho;
};

// Opens a spreadsheet file on the desktop; when nothing can open it, the
// warning that no spreadsheet program could be started. The file stays.
void AbrePlanilha(const std::string& arquivo);
