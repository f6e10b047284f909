#pragma once
// TF_Nota_Faturada_Volumes ("Alterar Volumes Nota Fiscal Saída"): the volume
// count of the issued-invoice list's rows, typed in a grid over the list's own
// data source; each row's post runs the list's save rules, the dialog's save
// stores the row. Created and released with the list.
#include "foundation/C_DetailGrid2.h"
#include "platform/ui/Grid.h"

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Faturada_Volumes(ui::Component* owner);
  ~TF_Nota_Faturada_Volumes() override;

  ui::DBGrid* DBGrid1;

  void FormShow(ui::Component* sender);
};

extern TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes;
