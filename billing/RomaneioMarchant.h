#pragma once
// Whether a load list is billed with merchant invoices, as the issued-invoice
// list, its editor, its slip dialog, the cancellation and the delete rules ask
// it: the load list has merchant orders (orders whose sales agent is the
// client's own entity, with a commission type of composition "R", counted as
// the billing screen's MARCHANT) or its DISTRIBUIR is "C".
#include "platform/db/Database.h"

bool RomaneioComMarchant(db::Database& banco, double romaneio);

// The number of merchant orders of a load list, in SQL over the load list
// aliased R (the billing screen's load-list query counts the same way).
inline constexpr const char* kPedidosMarchantRomaneio =
    "(SELECT COUNT(*) FROM TALVO_VEN.PEDIDO P"
    "   JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    "  WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
    "    AND EXISTS (SELECT 1 FROM TALVO_FIN.REPRESENTANTE RP"
    "                  JOIN TALVO_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO"
    "                 WHERE RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
    "                   AND RP.ID_ENTIDADE = CL.ID_ENTIDADE AND TC.COMPOSICAO = 'R'))";
