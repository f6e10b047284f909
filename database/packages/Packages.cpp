/*
 * Makes the C++ routines that replace the database's stored packages known to the database layer,
 * by calling one registration function per package. The calls run once in a process, started by
 * the constructor of a namespace-scope object while the library is being loaded. An explicit call
 * to the same function shares one flag with that constructor, so whichever comes first does the
 * work and the other finds it done. A new package needs its declaration in Packages.h and a line
 * in this list; without the line its routines are not registered here.
 */
#include <mutex>

#include "database/Schema.h"
#include "database/packages/Packages.h"

namespace database {

// A second caller returns at once, and a caller on another thread waits for a run in progress, so
// nobody goes on with half of the list registered. If a registration throws, the flag stays unset,
// the exception reaches the caller, and the next call starts again from the first line.
void RegisterPackages() {
  static std::once_flag once;
  std::call_once(once, [] {
    packages::RegisterPkgTalvo();
    packages::RegisterTalvoSoNumero();
    packages::RegisterTalvoPermissaoEmpresa();
    packages::RegisterPkgNotaSaida();
    packages::RegisterTalvoNfeDescricoes();
    packages::RegisterTalvoFroDescricaoEquipamento();
    packages::RegisterTalvoPcpNumeroContrato();
    packages::RegisterPkgItemPedidoLote();
    packages::RegisterPkgErro();
    packages::RegisterPkgInconsistenciaContabil();
    packages::RegisterTalvoMatCnpj();
    packages::RegisterPkgTituloReceber();
    packages::RegisterTalvoFinValorIndice();
    packages::RegisterPkgFinanceiro();
    packages::RegisterPkgTituloPagar();
    packages::RegisterPkgTituloPagarRecibo();
    packages::RegisterPkgAdiantamentoFornecedor();
    packages::RegisterTalvoTexto();
    packages::RegisterTalvoFinCobranca();
    packages::RegisterTalvoFormata();
    packages::RegisterPkgItemPedido();
    packages::RegisterPkgItemPreco();
    packages::RegisterPkgCliente();
    packages::RegisterPkgEntidade();
    packages::RegisterTalvoAgrPkgCpr();
    packages::RegisterTalvoFisPkgContaContabil();
    packages::RegisterTalvoValidaPis();
    packages::RegisterPkgObjetoCustoFuncionario();
    packages::RegisterPkgFuncionario();
    packages::RegisterCustoTituloPagar();
    packages::RegisterImpostoTituloPagar();
    packages::RegisterComplementoTitulo();
    packages::RegisterPkgClienteCredito();
    packages::RegisterPkgCtePedido();
    packages::RegisterPkgCte();
    packages::RegisterPkgCteCartaFrete();
    packages::RegisterPkgCteDesfaturar();
    packages::RegisterPkgFreteCtrc();
    packages::RegisterTalvoVenPesoBrutoProduto();
    packages::RegisterTalvoVenCalculaPesoItensPedido();
    packages::RegisterPkgDevolucaoClienteItem();
    packages::RegisterPkgClienteSif();
    packages::RegisterPkgTipoCliente();
    packages::RegisterPkgParametroCliente();
    packages::RegisterPkgGrupoFornecedor();
    packages::RegisterPkgParametroFornecedor();
    packages::RegisterPkgRomaneio();
    packages::RegisterPkgFreteDestinoFaixaKm();
    packages::RegisterPkgPedido();
    packages::RegisterPkgPedidoSituacao();
    packages::RegisterPkgEspecieCobranca();
    packages::RegisterPkgTabelaPreco();
    packages::RegisterPkgSaldoEstoque();
    packages::RegisterPkgCondicaoDesconto();
    packages::RegisterPkgClienteLocalEntrega();
    packages::RegisterPkgInstrucaoCobranca();
    packages::RegisterPkgOcorrenciaPagar();
    packages::RegisterPkgTipoBaixa();
    packages::RegisterTalvoMatGerarNumeroNfe();
    packages::RegisterPkgNotaEntrada();
    packages::RegisterPkgNotaEntradaOrdens();
    packages::RegisterPkgNotaEntradaValidar();
    // Hands over the name TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM, its kind (a
    // procedure) and the C++ function to run; no connection is needed for that.
    packages::RegisterPkgTributacaoEntrada();
    packages::RegisterPkgItemEntradaDifal();
    packages::RegisterPkgOrdemCompra();
    packages::RegisterPkgItemEntradaCusto();
    packages::RegisterPkgItemEntradaBem();
    packages::RegisterPkgItemEntradaPrevidencia();
    packages::RegisterPkgNotaFiscal();
    packages::RegisterPkgRpl();
    packages::RegisterPkgNotaFiscalCancelamento();
    packages::RegisterPkgItemNota();
    packages::RegisterTalvoMatPkgNotaSaida();
    packages::RegisterPkgMde();
    packages::RegisterPkgMdfe();
    packages::RegisterPkgSupplierPay();
    packages::RegisterTalvoVenRomaneiosPesagem();
    packages::RegisterTalvoPecPkgAcerto();
    packages::RegisterTalvoVenQuantidadesRomaneio();
    packages::RegisterTalvoFisImpostosNota();
    packages::RegisterPkgSerasaPefinItem();
    packages::RegisterPkgDevolucaoPedido();
    packages::RegisterTalvoCodigoUfIbge();
    packages::RegisterTalvoFusoHorarioUf();
    packages::RegisterTalvoPdvDataVigenciaNotaTecnica();
    packages::RegisterTalvoNfeChaveAcessoContingencia();
    packages::RegisterTalvoPdvCupom();
    packages::RegisterPkgEmissaoReceituario();
  });
}

// The host process loads this library before any session opens; registering
// here makes the packages exist as they do on the server.
namespace {
// The constructor runs during static initialization, where an exception cannot be caught by anyone
// and ends the process, so a registration that fails stops the program at load.
struct AutoRegister {
  AutoRegister() { RegisterPackages(); }
} autoRegister;
}  // namespace

}  // namespace database
