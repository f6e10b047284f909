// billingpatch's 111 print exports. Each passes its argument or arguments,
// unchanged and in the same order, to the layout routine registered under
// the name beside it (foundation/LayoutsImpressao.h) and returns when that
// routine returns; a failure of the routine leaves the export to its caller.
// Until a layout is registered its export raises a plain error saying the
// layout is not available yet.
//
// The same table is registered with the library's own screens, which call an
// export by the name a configuration column holds, looked up by name and kind.
#include <iterator>

#include "frame/ImpressoesExportadas.h"

#include "frame/ListaImpressoes.h"

#include "frame/Exports.h"

#define TALVO_EXPORTA_UM(exportacao, tipo, rotina) \
  TALVO_EXPORT void exportacao(void* a) { ImprimeLayout(#rotina, TipoImpressao::tipo, a); }
#define TALVO_EXPORTA_DOIS(exportacao, tipo, rotina) \
  TALVO_EXPORT void exportacao(void* a, void* b) { ImprimeLayout(#rotina, TipoImpressao::tipo, a, b); }

TALVO_IMPRESSOES(TALVO_EXPORTA_UM, TALVO_EXPORTA_DOIS)

#define TALVO_LINHA_UM(exportacao, tipo, rotina) {#exportacao, TipoImpressao::tipo, #rotina, &exportacao, nullptr},
#define TALVO_LINHA_DOIS(exportacao, tipo, rotina) {#exportacao, TipoImpressao::tipo, #rotina, nullptr, &exportacao},

namespace {

const ExportacaoImpressao kImpressoes[] = {TALVO_IMPRESSOES(TALVO_LINHA_UM, TALVO_LINHA_DOIS)};

// The screens find the exports through this table from the moment the library is loaded.
[[maybe_unused]] const bool kImpressoesRegistradas = (RegistraExportacoesImpressao(kImpressoes, std::size(kImpressoes)), true);

}  // namespace

const ExportacaoImpressao* TabelaImpressoesExportadas(std::size_t& quantidade) {
  quantidade = std::size(kImpressoes);
  return kImpressoes;
}
