#pragma once
// TF_Nota_Entrada_ExportarXml "Exportar XML": the suppliers' XML stored for the purchase invoices
// entered in a period, written one file per ticked invoice under the company's base path, in a
// folder per CNPJ and entry month (<base>/<cnpj>/<yyyy-mm>/NF<key>.xml). A file already there is
// left as it is and counted apart. Nothing is written to the database.
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
public:
  explicit TF_Nota_Entrada_ExportarXml(ui::Component* owner);

  // Both dates on `hoje`, the company the list shows, the rows read.
  void Abre(double empresa, double hoje);
  // Companies, the chosen one's path, the invoices of the period.
  void AtualizaDados();
  void AbreNotas();
  // 1 ticks, 0 unticks, -1 inverts every row.
  void Marca(int marca);
  void B_GravaClick(ui::Component* sender);

  ui::ComboBox* cbEmpresa;
  ui::Label* lblCaminho;
  ui::DateEdit* edtDataInicial;
  ui::DateEdit* edtDataFinal;
  ui::SpeedButton* btnSelecionarTodos;
  ui::SpeedButton* btnDesmarcarTodos;
  ui::SpeedButton* btnInverter;
  ui::GridTableView* grdNotas;
  db::Query Q_Empresa;
  db::Query Q_Nota_Entrada;
  db::DataSource DS_Nota_Entrada{&Q_Nota_Entrada};
  // Without statements: the ticks live in the rows' cache only.
  db::UpdateSQL UpdNotas;

private:
  struct Empresa {
    double codigo = 0;
    std::string caminho, cnpj;
  };
  std::vector<Empresa> empresas_;
  const Empresa& Escolhida() const;
};
