/*
 * Builds a grid for editing the volume count of invoices. It has no query of its own: it is bound
 * to the DS_Nota_Fiscal of the invoice list, so moving or typing here acts on the list's current
 * row.
 */
#include "billing/U_Nota_Faturada_Volumes.h"

#include "billing/U_Nota_Faturada.h"

TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes = nullptr;

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Nota_Faturada_Volumes") {
  SetCaption("Alterar Volumes Nota Fiscal Saída");
  SetClientSize(560, 320);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"NUMERO_PEDIDO", "No. Pedido", 80},
                 {"NOTA_SAIDA", "No. Nota", 80},
                 {"RAZAO_SOCIAL", "Razão Social Cliente", 260},
                 {"QUANTIDADE_VOLUMES", "Volume", 80}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("DBGrid1") + c.campo, DBGrid1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    // The order, invoice and customer columns just identify the row being edited.
    col->SetReadOnly(std::string(c.campo) != "QUANTIDADE_VOLUMES");
  }
  // An owner of another type falls back on the global list form; with neither, the grid stays
  // unbound.
  if (auto* lista = dynamic_cast<TF_Nota_Faturada*>(owner)) DBGrid1->SetDataSource(&lista->DS_Nota_Fiscal);
  else if (F_Nota_Faturada) DBGrid1->SetDataSource(&F_Nota_Faturada->DS_Nota_Fiscal);
  OnShow = ui::Handler(this, &TF_Nota_Faturada_Volumes::FormShow);
}

TF_Nota_Faturada_Volumes::~TF_Nota_Faturada_Volumes() {
  if (F_Nota_Faturada_Volumes == this) F_Nota_Faturada_Volumes = nullptr;
}

void TF_Nota_Faturada_Volumes::FormShow(ui::Component* sender) {
  FirstTabField = DBGrid1;
  TF_DetailGrid2::FormShow(sender);
}
