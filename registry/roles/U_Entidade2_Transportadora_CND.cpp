/*
 * Builds the client's certificate dialog under the carrier dialog's own name.
 */
#include "registry/roles/U_Entidade2_Transportadora_CND.h"

TF_Entidade2_Transportadora_CND::TF_Entidade2_Transportadora_CND(ui::Component* owner)
    : TF_Entidade2_Cliente_CND(owner, "F_Entidade2_Transportadora_CND") {}
