#pragma once
// The electronic-document manager as other screens reach it: the interface
// both managers implement, the factory that gives a company its manager (the
// service manager for MENSAGEIRO "M", the native one otherwise), the company's
// e-document parameters and the set-up of the NF-e, CT-e and MDF-e engines
// from the settings files beside the host program. Also the tax authority's
// replies (status, batch submission, receipt query, situation query, events,
// voiding) read into the result records every document manager shares, and
// the one-letter situation of a document from the authority's status code.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"

namespace db {
class Query;
}
namespace fiscal {
class NFe;
class CTe;
class MDFe;
}  // namespace fiscal

// One NF-e (or NFS-e): what gerenciarNFe gives back after the screen closed
// (identifier and situation), and what a document-text build fills.
struct TNFe {
  int id_nota = 0;
  std::vector<std::string> NFe;  // the document text
  std::string chave_acesso;
  std::string descricaoFormaEmissao;
  std::string situacao;            // the situation letter
  std::string descricao_situacao;  // as the note query gives it (SITUACAO_NOTA)
};

// What every caller knows of a document manager. The manager belongs to the
// library: a caller drops its pointer and never frees it. The methods 2 to 8
// show the screen modally and return when the user closes it.
class IImplementsEdoc {
public:
  // 1. Billing-date control flag (1: each load-list note's date is checked
  //    against the date), the billing date as dd/mm/yyyy and the company.
  virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const std::string& pDataFaturamento,
                                                int pCodigoEmpresa) = 0;
  // 2. The load-list page for the load lists in TALVO.CLAUSULA_IN key 14 (cleared on return).
  virtual void gerenciarRomaneio() = 0;
  // 3. The CT-e page alone.
  virtual void gerenciarCTe() = 0;
  // 4. The MDF-e page for the manifests in key 16.
  virtual void gerenciarMDFe() = 0;
  // 5. The trip page alone.
  virtual void gerenciarViagem() = 0;
  // 6. The NFS-e page for one service invoice.
  virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
  // 7. The purchase-order page for the documents of one cattle purchase order.
  virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
  // 8. The NF-e page for one note; its identifier and situation after the
  //    screen closed (an empty record when there is no such note).
  virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
  // 9. Which screen opened the manager ("Ex_F_Nota_Entrada_Novo": imported invoices).
  virtual void fncSetIdentificador(const std::string& pIdentificador) = 0;
  // 10. The CT-e issuer (native manager: kept, read by no operation; service: nothing).
  virtual void fncSetEmitenteCTe(double pEmitente) = 0;
  // 11. The documents selected on the page shown into keys 1 and 10; the
  //     manager's selected-note query, reopened (owned by the manager).
  virtual db::Query* selecionarNFe() = 0;
  // 12. The ticked CT-e (CT-e page, else trip page) into key 1; the manager's
  //     selected-CT-e query, reopened (owned by the manager).
  virtual db::Query* selecionarCTe() = 0;

protected:
  ~IImplementsEdoc() = default;
};

// Gives the company's document manager (kind 0 load lists and NF-e, 2
// manifests; the kind does not change what is given): loads the company's
// parameters, then creates the service manager when MENSAGEIRO is "M"
// exactly, else the native manager with its three engines configured. Each
// call creates a new manager; database errors reach the caller and no
// manager is created then.
void CriaGerenciadorEdoc(std::uint8_t tipo, IImplementsEdoc*& gerenciador, double codigo_empresa);
IImplementsEdoc* CriaGerenciadorEdoc(std::uint8_t tipo, double codigo_empresa);

// Test seam: when set, it alone answers CriaGerenciadorEdoc (no parameters
// are read).
using FabricaGerenciadorEdoc = std::function<IImplementsEdoc*(std::uint8_t tipo, double codigoEmpresa)>;
FabricaGerenciadorEdoc& FabricaGerenciador();

// How the manager screens are created: each creation hook makes a new form
// owned by the library's application object and points its form variable
// (F_eDoc_Nativo, F_eDoc) at it. The native one hands over its engines for the
// factory to configure. Registered where the plug-in is put together; while a
// hook is missing the factory gives a manager whose pages say the function is
// not available.
struct TGerenciadorNativo {
  IImplementsEdoc* gerenciador = nullptr;
  fiscal::NFe* spdNFe = nullptr;
  fiscal::CTe* spdCTe = nullptr;
  fiscal::MDFe* spdMDFe = nullptr;
};
using CriacaoGerenciadorNativo = std::function<TGerenciadorNativo()>;
using CriacaoGerenciadorServico = std::function<IImplementsEdoc*()>;
CriacaoGerenciadorNativo& CriaFormGerenciadorNativo();
CriacaoGerenciadorServico& CriaFormGerenciadorServico();

// The e-document parameters of the company loaded last (one set for the
// library; each load replaces every value, empty ones too).
struct TParametrosEdocEmpresa {
  std::string MENSAGEIRO;
  std::string CNPJ;
  std::string UF;
  std::string CaminhoCertificado;
  std::string SenhaCertificado;
  std::string ArquivoLogo;
};
const TParametrosEdocEmpresa& ParametrosEdocEmpresa();
void LimpaParametrosEdocEmpresa();

// Reads the company's parameters (TALVO_NFE.PARAMETROS with the company's
// number and state) into the library's set; no row leaves every value empty.
void CarregaParametrosEdocEmpresa(double codigo_empresa);
// The company's MENSAGEIRO, read afresh; the library's set is not touched.
std::string LeMensageiroEmpresa(int codigo_empresa);

// A new NF-e engine set up for the company; the caller owns it.
std::unique_ptr<fiscal::NFe> CriaComponenteNFeEmpresa(int codigo_empresa);

// Apply "nfeConfig.ini" ("cteConfig.ini", "mdfeConfig.ini") and then the
// loaded company's number, state, certificate and, when named, logo. Without
// the settings file the engine is left as it was.
void ConfiguraComponenteNFe(fiscal::NFe& spdNFe);
void ConfiguraComponenteCTe(fiscal::CTe& spdCTe);
void ConfiguraComponenteMDFe(fiscal::MDFe& spdMDFe);

// Where the settings files are looked for: the folder a test sets, else the
// deployment setting pastaConfiguracaoEdoc, else the host program's folder.
std::string& PastaConfiguracaoEdoc();
std::string PastaArquivosConfiguracaoEdoc();

// The result of one reply of the tax authority or of the document-manager service.
struct TRetornoManager {
  double id_documento = 0;
  std::string recibo;
  std::string protocolo;
  std::string chaveAcesso;
  std::string digitoChaveAcesso;
  std::string formaEmissao;
  std::string modeloDocumento;
  std::string codigoRetorno;
  std::string descricaoRetorno;
  std::string situacao;
  std::string descricaoSituacao;
  std::string eMailEnviado;
  std::string destinatariosEmail;
  std::string descricaoFormaEmissao;
  std::string dataCancelamento;  // dd/mm/yyyy hh:mm:ss
  std::string dataAutorizacao;   // dd/mm/yyyy hh:mm:ss
  std::string numero_documento;
  std::string serie_documento;
  std::string protocoloCancelamento;
  std::string xmlDestinatario;
  std::string dataEncerramento;  // dd/mm/yyyy hh:mm:ss
  std::string protocoloEncerramento;
  std::string retorno_completo;
  bool EPEC = false;
  // The whole reply, one entry per line.
  std::vector<std::string> XML;

  // XML joined again with line breaks.
  std::string TextoXML() const;
};

using TArrayRetornoSefaz = std::vector<TRetornoManager>;

// The result of a receipt query: the batch and one entry per note protocol.
struct TRetornoRecibo {
  std::string nRec;
  std::string cStat;
  std::string xMotivo;
  std::string cUF;
  std::string dhRecbto;
  TArrayRetornoSefaz protNFe;
};

// Each reader starts from `atual` (the caller's record) and returns it filled
// from the reply. A reply without a document element returns `atual`
// unchanged; a reply that is not well-formed XML throws EXmlRetorno, and the
// callers then fall back to TextoEntreMarcadores on the raw text.
TRetornoManager LeRetornoStatus(const std::string& retorno, TRetornoManager atual = {});
TRetornoManager LeRetornoEnvio(const std::string& retorno, TRetornoManager atual = {});
TRetornoManager LeRetornoConsulta(const std::string& retorno, TRetornoManager atual = {});
// `quantidade` is the number of notes the caller sent: the result has at least
// that many entries, and one more for every further protocol in the reply.
TRetornoRecibo LeRetornoRecibo(const std::string& retorno, int quantidade, TRetornoRecibo atual = {});
TRetornoManager LeRetornoEvento(const std::string& retorno, TRetornoManager atual = {});
TRetornoManager LeRetornoInutilizacao(const std::string& retorno, TRetornoManager atual = {});

// The reply could not be read as XML; the message names the parser's reason and place.
class EXmlRetorno : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The document's situation letter for the authority's status code: A
// authorised, C cancelled, P in processing, G denied, E closed, X (656), D otherwise.
std::string SituacaoPorCStat(int cStat);

// "yyyy-mm-ddThh:mm:ss[zone]" as "dd/mm/yyyy hh:mm:ss", by position and
// without checks: a shorter text gives whatever those positions hold.
std::string FormataDataHoraRetorno(const std::string& dataHora);

// The time as "yyyy-mm-ddThh:mm:ss" followed by the suffix (the callers pass
// the time-zone offset, e.g. "-03:00").
std::string FormataDataHoraXml(const std::string& sufixo, db::TDateTime dataHora);

// The text between a tag's opening and closing markers, given without the
// closing bracket ("<cStat", "</cStat"); empty when the opening marker is
// missing, or the closing one is missing or comes first.
std::string TextoEntreMarcadores(const std::string& texto, const std::string& marcadorInicial,
                                 const std::string& marcadorFinal);
