#pragma once
// TF_Entidade2_Transportadora_CND ("Certidão de Negatividade de Débitos"): one debt-clearance
// certificate of the carrier (TALVO_VEN.TRANSPORTADORA_CND), the carrier form's record dialog of
// its certificate list. The fields and checks are the client's certificate dialog's.
#include "registry/U_Entidade2_Cliente_CND.h"

class TF_Entidade2_Transportadora_CND : public TF_Entidade2_Cliente_CND {
public:
  explicit TF_Entidade2_Transportadora_CND(ui::Component* owner);
  // Binds the dialog to the carrier form's certificate list.
  void Liga(db::Query& q) { TF_Entidade2_Cliente_CND::Liga(q, "ID_TRANSPORTADORA_CND"); }
};
