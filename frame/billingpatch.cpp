// Export table of billingpatch: its own form and print exports. DBSync, LibExit
// and the main block come from FrameExports.cpp.
#include "frame/Exports.h"
#include "frame/EntidadeExportada.h"
#include "frame/FaturamentoExportado.h"
#include "orders/EdicaoPedidoDigitacao.h"

// "&Editar Pedido" of the billing screen opens order entry's list and detail.
static const bool kEdicaoPedidoRegistrada = (CriaEdicaoPedidoExpedicao() = CriaEdicaoPedidoDigitacao, true);

// The billing screen; the first argument is not used.
TALVO_EXPORT void executa_faturamento(void* /*unused*/, bool modal) { frame::executa_faturamento(modal); }

// The entity registry ("Cadastro de entidades"); the first argument is not used.
TALVO_EXPORT void ex_entidade2(void* /*unused*/, bool modal) { frame::ex_entidade2(modal); }
