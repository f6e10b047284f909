#pragma once
// The working data of one supplier-XML import, without widgets: the values the opener sets, the
// received document (its bytes and the typed tree), the header and supplier values the load fills,
// the values the screen's controls carry and every working table. The two import screens
// (NF-e 4.00 / CT-e 3.00-4.00 and NF-e 3.10 / CT-e 2.00) are forms over one of these; unattended
// imports and the tests drive it directly. The generation given at construction decides the
// readers and which fields and tables exist (Politica()).
//
// The loads, the advances and the lookups live in their own files:
//   U_ImportacaoXmlCarga.cpp    CarregaDadosNotaFiscal, TotalAdiantamentos (NF-e 4.00, CT-e 3.00/4.00)
//   U_ImportacaoXmlCargaV2.cpp  CarregaDadosNotaFiscalV2 (NF-e 3.10, CT-e 2.00)
//   U_ImportacaoXmlPesquisa.cpp pesquisaCampo (lookup kinds 0 to 10)
// and the steps after the load:
//   U_ImportacaoXmlCategoria.cpp   the entry category, the automatic entry-tax switch, the order merge
//   U_ImportacaoXmlMapeamento.cpp  buscaDeParaCategoria: items mapped from learned pairs, CT-e
//                                  parameters or the automatic entry-tax rules
//   U_ImportacaoXmlImpostos.cpp    the readers of the items' tax groups
//   U_ImportacaoXmlSituacoes.cpp   the CFOP rule and the checks of CFOP and tax situations
//   U_ImportacaoXmlGrade.cpp       the item grid's column state and the storage-shipment invoice
//   U_ImportacaoXmlMaterial.cpp    material data, units and factor, warehouse, direct application
//   U_ImportacaoXmlOrdens.cpp      the purchase orders the invoice delivers
//   U_ImportacaoXmlTitulos.cpp     the payable titles
//   U_ImportacaoXmlDistribuicao.cpp the cost distribution of direct-application items
//   U_ImportacaoXmlVinculos.cpp    occurrence reports, cattle orders, expense contract, related documents
//   U_ImportacaoXmlComandos.cpp    CT-e parameters learned, the divergence report, the DANFE
//   U_ImportacaoXmlVerificacoes.cpp the save-time checks and after-save steps
//   U_ImportacaoXmlGravacao*.cpp    the save: steps, checks and header; items; learned pairs,
//                                   costs and orders; titles and links; what follows the commit
// The legacy screen (V1) has its own load, titles, orders, mapping and save in the *V1*.cpp files
// (see the block at the end of the class).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"
#include "platform/report/Relatorio.h"
#include "xmlbinding/XMLDoc.h"
#include "xmlbinding/procCTe_v104.h"
#include "xmlbinding/procCTe_v200.h"
#include "xmlbinding/procNFe_v200.h"
#include "xmlbinding/procNFe_v310.h"
#include "xmlbinding/procNFe_v400.h"

namespace db {
class Database;
}

namespace compras {

// True while an unattended CT-e import runs: checks of the import and of the purchase-invoice
// item screen that would ask the clerk raise an error instead.
bool ImportacaoAutomaticaMultiCTe();

// Sets ImportacaoAutomaticaMultiCTe for one unattended import; the flag goes back to what it was
// when the import ends, also when it fails, so later interactive work asks again.
class ContextoImportacaoAutomatica {
public:
  ContextoImportacaoAutomatica();
  ~ContextoImportacaoAutomatica();
  ContextoImportacaoAutomatica(const ContextoImportacaoAutomatica&) = delete;
  ContextoImportacaoAutomatica& operator=(const ContextoImportacaoAutomatica&) = delete;

private:
  bool anterior_;
};

// A message box of the import: the text under its title, the information icon and an OK button.
void Informacao(const std::string& texto, const std::string& titulo);

// Texts of a supplier's document as both loads read them.
// An XML date or date-time as dd/mm/yyyy (characters 9-10, 6-7 and 1-4); "//" when empty.
std::string DataXml(const std::string& iso);
// The supplier's establishment nature 0 to 4 and tax regime 0 to 2 named; nullptr for other codes.
const char* DescricaoNatureza(int codigo);
const char* DescricaoEnquadramento(int codigo);

class ImportacaoXml {
public:
  // V3: the NF-e 4.00 screen (NF-e 4.00, CT-e 3.00 and 4.00).
  // V2: the NF-e 3.10 screen (NF-e 3.10, CT-e 2.00).
  // V1: the legacy screen "Importação de XML" (NF-e 2.00, CT-e 1.04).
  enum class Geracao { V3, V2, V1 };

  // What differs between the two screens.
  struct PoliticaGeracao {
    const char* caption;
    bool nfe400;               // NF-e through the 4.00 reader (else the 3.10 one)
    bool adiantamentos;        // RxMTitulos' advance fields, Q_Titulo_Adiantamento
    bool icmsStRetido;         // the items' ICMS-ST retained band, NotaRemessa, QtdeCxPc, PctReducaoAliq
    bool gruposDireita;        // occurrence reports, purchase orders, cattle orders, expense contract
    bool situacaoDocRelacionado;  // NotaNaoEncontrada, sequencial_nota, tipo_doc, situacao
    bool legado;               // V1: the NF-e 2.00 and CT-e 1.04 readers, the legacy item table
  };
  static const PoliticaGeracao& PoliticaDe(Geracao g);

  // base: the database the lists and lookups read (the library's Data_Base in the product).
  ImportacaoXml(Geracao geracao, db::Database& base);
  ~ImportacaoXml();
  ImportacaoXml(const ImportacaoXml&) = delete;
  ImportacaoXml& operator=(const ImportacaoXml&) = delete;

  Geracao GeracaoTela() const { return geracao_; }
  const PoliticaGeracao& Politica() const { return PoliticaDe(geracao_); }
  db::Database& Base() const { return *base_; }

  // --- the document ---------------------------------------------------------------------------
  // Keeps the received bytes and hands them to XMLDocument1 (deactivated and emptied first).
  void CarregaXML(const std::string& texto);
  // Parses XMLDocument1 and binds DocXML / DocXML310 ("NFE", case-sensitive) or DocXMLCTe
  // (anything else); sets CNPJEmitente and CNPJDestinatario. Malformed text raises the parser's error.
  void ExecutaWS(const std::string& especie);

  // The document exactly as received (file or service reply). What is stored is this, never the
  // tree serialised: the 3.10 and CT-e readers add the empty elements they read.
  std::string XmlRecebido;
  xmlbinding::IXMLDocumentPtr XMLDocument1;
  procNFe_v400::IXMLTNfeProcPtr DocXML;     // V3, "NFE"
  procNFe_v310::IXMLTNfeProcPtr DocXML310;  // V2, "NFE" (the DocXML of the NF-e 3.10 screen)
  procCTe_v200::IXMLCteProcPtr DocXMLCTe;   // V3 and V2, anything but "NFE"
  procNFe_v200::IXMLTNfeProcPtr DocXML200;     // V1, "NFE" (the legacy screen's DocXML)
  procCTe_v104::IXMLCteProcPtr DocXMLCTe104;   // V1, anything but "NFE" (its DocXMLCTe)

  // --- the loads (their own files) -----------------------------------------------------------
  void CarregaDadosNotaFiscal();    // V3 load
  double TotalAdiantamentos();      // V3: sum of the advances the load offers
  void CarregaDadosNotaFiscalV2();  // V2 load
  // Lookup kinds 0 to 10; the chosen key as text, empty on cancel or an unknown kind.
  std::string pesquisaCampo(int tipo);

  // The sum of Valor of the RxMTitulos rows with Adiantamento 1 (0 without any).
  double somaAdiantamentos();

  // --- entry values (set by the opener or by ExecutaWS) ---------------------------------------
  double CodigoEmpresa = 0;
  std::string UfEmpresa;
  std::string nChaveAcesso;
  std::string nEspecie;  // "NFE" or "CTE"
  double codigo_fornecedor = 0;
  std::string CNPJEmitente;
  std::string CNPJDestinatario;
  std::string UfDestinatario;  // V3
  double MultiCte_CONTA = 0;   // V3: the freight platform's account and cost object
  double MultiCte_OBJETO_CUSTO = 0;
  std::string MultiCte_DESCR_CONTA_CONTABIL_MC;
  std::string MultiCte_DESCR_OBJETO_CUSTO_MC;

  // "NFe" when nEspecie is "NFE", else "CTe"; set first by the load.
  std::string TipoDocumentoXML;
  // Validation switch: false from creation until the load ends.
  bool Confere = false;
  bool ExisteRegraNFE = false;
  std::string SQLRegraCFOPNFE;
  bool ExisteRegraCTE = false;
  std::string SQLRegraCFOPCTE;

  // --- header values the load fills (texts as the document holds them) -----------------------
  std::string ChaveAcessoNFe;
  std::string DataEmissao;  // dd/mm/yyyy
  std::string NumeroNota;
  std::string Serie;
  std::string Especie;
  std::string DespesasAcessorias;
  std::string ValorTotal;
  std::string Descontos;
  std::string TotalProdutos;
  std::string valorServico;
  std::string GValorIPI;
  std::string ValorIPINota;
  std::string ValorFrete;
  // The document's insurance (vSeg): the invoice has no column of its own for it, so the header's
  // and the items' accessory expenses carry it beside vOutro.
  std::string ValorSeguro;
  // The digits of the CNPJ (or CPF) of the NF-e's carrier (transp/transporta): the invoice's carrier.
  std::string DocumentoTransportadora;
  std::string SubstituicaoICMS;
  std::string PlacaTransporte;
  std::string UFTransportadora;
  std::string PesoBruto;
  std::string PesoLiquido;
  std::string EspVol;
  std::string DupValor;
  std::string DupDataVenc;
  std::string cMunicipioOrigem;
  std::string cMunicipioDestino;
  std::string nNF;
  std::string UFIni;  // V3
  std::string UFFim;  // V3
  double nValotTotalNF = 0;  // V3: ValorTotal as a number

  // --- supplier values ------------------------------------------------------------------------
  double codFornec = 0;
  double codFornecNf = 0;  // V3
  double IdEntidade = 0;
  std::string UF;
  std::string RazaoSocial;
  int NaturezaEstabelecimento = 0;
  int EnquadramentoFornecedor = 0;
  int EnquadramentoCliente = 0;
  int IdClassificacaoFiscal = 0;
  std::string NaturezaEstabelecimentoDescricao;
  std::string EnquadramentoFornecedorDescricao;
  std::string EnquadramentoClienteDescricao;

  // V3: ICMS-ST retained form, expense-contract instalment, occurrence reports' client.
  db::Value FormatoIcmsStRetido;
  std::string NumeroTitulo;
  double SeqTituloPagar = 0;
  double ClienteBOCodigo = 0;
  std::string ClienteBOCnpj;

  // --- entry category -------------------------------------------------------------------------
  db::Value FSeqCategoriaEntrada;  // SeqCategoriaEntrada; null until the category step
  double old_Categoria = 0;
  bool permiteAlterarAliqPISCOFINS = false;
  int vRealizaApontamentoRetornoNotaRemessa = 0;  // V3 category flags from here
  int vCategoriaServico = 0;
  int vIdModalidadeTransporte = 0;
  int vPermiteTrasporteInterestadual = 0;
  int solicita_boletim_ocorrencia = 0;
  int contrato_despesa = 0;
  int ordem_compra_animais = 0;
  bool vImpostoEntradaAutomatico = false;
  db::Value vDataImpostoEntradaAutomatico;

  // --- working values of the mapping search for one item (texts) ------------------------------
  std::string CstICMS, CstIPI, CstCOFINS, CstPIS;
  std::string ValorICMS, ValorICMSST, ValorIPI, ValorCOFINS, ValorPIS;
  std::string AliquotaICMS, AliquotaICMSST, AliquotaIPI, AliquotaCOFINS, AliquotaPIS;
  std::string BaseICMS, BaseICMSST, BaseIPI, BaseCOFINS, BasePIS;
  std::string AliquotaICMSReducao, AliquotaICMSReducaoST;  // V3

  // --- what the screen's controls carry --------------------------------------------------------
  std::string edt_Data;     // entry date, dd/mm/yyyy (empty until given)
  std::string edt_DataEmi;  // emission date as shown ("//" when the document has none)
  bool edt_DataEmi_Enabled = false;
  double edt_CategoriaEntrada = 0;
  std::string lblCategoria;
  std::string L_Documento;
  std::string L_Remetente;
  std::string L_Valor;
  bool lbPreenchimento_Visible = false;
  bool btnPreview_Visible = true;             // NF-e only
  bool grpDocReferenciados_Visible = false;   // CT-e only
  bool pTituloPagar_Visible = false;          // CT-e only
  bool pnlDocRefNaoEncontrado_Visible = false;
  bool pnlDocRefNaoEncontradoSaida_Visible = false;
  // NF-e 3.10 load and lookups (v2133): the order controls (NF-e only) and the title buttons,
  // disabled while the carrier's automatic freight instalments make the titles.
  bool B_OrdemCompra_Visible = true;
  bool sbInserirTitulo_Enabled = true;
  bool sbExcluirTitulo_Enabled = true;
  // One line per purchase order: year, "/", number (rewritten after every post and delete of
  // RxMemoryOrdemCompra on V3; typed by the clerk on V2).
  std::vector<std::string> Memo_OrdemCompra;

  // --- working tables ---------------------------------------------------------------------------
  db::MemTable RxMemoryData;              // items
  db::MemTable RxMemoryDataAux;           // the save's grouped items
  db::MemTable RxMTitulos;                // payable titles
  db::MemTable RxMDistribuicaoCusto;      // cost distribution
  db::MemTable RxMDistribuicaoCustoAux;   // the save's copy
  db::MemTable RxMemoryOrdemCompra;       // purchase orders
  db::MemTable RxMemoryDocRelacionados;   // related documents of a CT-e
  db::MemTable RxMemoryBO;                // V3: occurrence reports
  db::MemTable RxMemoryOcAnimais;         // V3: cattle purchase orders

  // --- database lists ---------------------------------------------------------------------------
  db::Query Q_Titulo_Adiantamento;  // V3: the supplier group's open advances
  db::DataSource DS_Titulo_Adiantamento{&Q_Titulo_Adiantamento};
  db::Query Q_FormatoST;            // the three ICMS-ST retained forms
  db::Query Q_ParametrosMateriais;  // the company's connection type and voltage group

  // --- the item grid's columns (U_ImportacaoXmlGrade.cpp) -----------------------------------------
  // What the steps below leave of the item grid's columns, by field name; the screen applies it
  // after each step. A field not listed keeps the grid's own setting.
  struct EstadoColuna {
    bool Visible = true;
    bool ReadOnly = false;
  };
  std::map<std::string, EstadoColuna> ColunasItens;
  std::string ColunaItensFocada;  // the field whose column takes the focus (empty: none asked)
  void ColunaVisivel(const std::string& campo, bool visivel);
  void ColunaSomenteLeitura(const std::string& campo, bool somenteLeitura);
  // The storage-shipment invoice check (RxMemoryDataNotaRemessaValidate) and the other handlers of
  // the grid's own fields; installed once by the constructor.
  void LigaEventosGrade();
  // Told after every change of ColunasItens (ColunaVisivel, ColunaSomenteLeitura) and of the
  // focused column (FocaColunaItens): the screen applies them to its grid at once, so a handler
  // that switches a column while the clerk edits a row is seen without waiting for MostraModelo.
  std::function<void()> OnColunasItensAlteradas;
  // Asks the grid to put the focus on the column of that field (ColunaItensFocada) and tells.
  void FocaColunaItens(const std::string& campo);
  // The lookup kind of the button of an item column (-1: the column has no lookup).
  int TipoPesquisaItem(const std::string& campo) const;
  // The item column's lookup, its result written to the current row as the column's button does
  // (CFOP and tax codes refused while the automatic rules apply); false for a column without one.
  bool PesquisaColunaItem(const std::string& campo);
  // The legacy screen's: pesquisaCodigo of that kind, the code set (a refused one aborts) and the
  // row posted, but for the material (its routine posts) and the warehouse (left in editing).
  void PesquisaColunaItemV1(const std::string& campo, int tipo);
  // The storage-shipment invoice check of NotaRemessa (SequencialNotaSaida follows it).
  void NotaRemessaValidate(db::Field& campo);

  // --- tax-group readers (U_ImportacaoXmlImpostos.cpp) -----------------------------------------
  // Each empties its outputs (the working values above), then fills them from the first group
  // present; a null or absent node leaves them empty. They never add to the document.
  void retornaICMSItem(const xmlbinding::IXMLNodePtr& icms);   // CstICMS and the ICMS working values
  void retornaICMSCTe(const xmlbinding::IXMLNodePtr& imp);     // the imp group of a CT-e's infCte
  void retornaIPIItem(const xmlbinding::IXMLNodePtr& ipi);     // CstIPI, AliquotaIPI, BaseIPI, ValorIPI
  void retornaPISItem(const xmlbinding::IXMLNodePtr& pis);     // CstPIS, AliquotaPIS, BasePIS, ValorPIS
  void retornaCOFINSItem(const xmlbinding::IXMLNodePtr& cofins);
  // The child element of that name when the document holds it, else null; never creates.
  static xmlbinding::IXMLNodePtr FilhoExistente(const xmlbinding::IXMLNodePtr& pai, const std::string& nome);

  // --- CFOP rule and tax situations (U_ImportacaoXmlSituacoes.cpp) -----------------------------
  // ExisteRegraNFE / SQLRegraCFOPNFE for the current item row.
  void montaRegraCFOP();
  // The checks and changes of CfopPara, IcmsPara, IpiPara and CofinsPara; installed once by the
  // constructor.
  void LigaEventosFiscais();
  // The "% Redução" column's check of the edited text (refuses by ui::Abort or an error).
  void ReducaoIcmsValidate(const std::string& texto);

  // --- material data (U_ImportacaoXmlMaterial.cpp) ---------------------------------------------
  int ordemCompraDireta = 0;    // 1 when the first listed order is a direct one
  void verificaOrdemCompraDireta();
  void rxmDataProdutoChange();  // the current row refreshed from its material
  void revalidaMateriais();     // every row with a material refreshed
  void AtualizaFatorConversao(const std::string& CodigoMaterial, const std::string& UnidadeDANFE);
  // Whether the unit is the material's own stock unit (letter case aside), which needs no conversion.
  bool UnidadeDoMaterial(const db::Value& material, const std::string& unidade);
  void geraRateioOrdemCompra(double codigoMaterial);
  void validaUnidadeMedida(const std::string& unidade_medida);
  double retornaQtd(double codigoMaterial, double produtoQtde, double qtdeConvertida, const std::string& unidade);
  // The material lookup's result written to the current row.
  void MaterialEscolhido(const std::string& codigo);
  // The material column's check of the typed text, before it reaches the row.
  void ProdutoParaPropertiesValidate(const std::string& texto);
  // A material the clerk gives a line (typed or chosen) whose unit is not the document line's and
  // does not convert it is said at once: the line would enter at a factor of 1.
  void AvisaUnidadeDoDocumento(const std::string& material);
  // After a scroll of the items: the distribution of a direct-application row shown.
  void RxMemoryDataAfterScroll();
  bool GBDistribuicao_Visible = false;
  db::Query Q_RateioCusto;
  // The handlers of ProdutoPara, FatorConversao and UnidadeMaterial; installed once by the constructor.
  void LigaEventosMaterial();
  // The material-unit lookup's result written to the current row, with that unit's factor.
  void UnidadeMaterialEscolhida(const std::string& unidade);
  // The cost distribution's filter on one material: while on, the distribution shows only the rows
  // whose ProdutoPara, read as a whole number (a text that is none counting as 0), is this material.
  bool FiltroDistribuicaoAtivo = false;
  double FiltroDistribuicaoMaterial = 0;
  bool PassaFiltroDistribuicao(const db::Value& produtoPara) const;
  // Called whenever GBDistribuicao_Visible or the distribution's filter changes (the screen follows).
  std::function<void()> DistribuicaoAlterada;

  // --- mapping search (U_ImportacaoXmlMapeamento.cpp) ------------------------------------------
  // Fills RxMemoryData from the document, once per screen, for the first category applied.
  void buscaDeParaCategoria();
  db::Query Q_MaterialFornecedor, Q_NatOperacao, Q_STIcmsPara, Q_IPIPara, Q_PISCofinsPara, Q_UltimoLancamento,
      Q_BuscaParametroImport;
  int calcula_qtd = 0;  // the category's INFORMAR_QTDE_AUX_MOV_ESTOQUE
  bool btnVisualizaRegrasImpostos_Visible = false;
  bool FechaTela = false;  // V2: a failed rule step asked the screen to close

  // --- entry category (U_ImportacaoXmlCategoria.cpp) -------------------------------------------
  db::Query q_CategoriaEntrada;  // the applied category's row; stays open for the later steps
  // Applies the category in edt_CategoriaEntrada (the screen's exit handler and unattended callers).
  void edt_CategoriaEntradaExit();
  void HabilitaDesabilitaImpostoEntradaAutomatico();
  void HabilitaDesabilitaColunasImpostoAuto();
  void ExibeColunaNotaRemessa();
  void LimpaVinculosCategoria();
  void ConfiguraPaineisCategoria();
  bool NovaDevolucaoFinanceiraAtiva();
  void MostraPreenchimento();  // the fill-in hint lbPreenchimento
  // The purchase orders' merge at the first category (scratch keys 98 and 99).
  void consolidaOrdensCompra();
  // The automatic payable titles of the category (a hook the payables fill).
  void geraTitulosAutomaticos();
  // The category lookup: the chosen code as text, empty on cancel.
  std::string PesquisaCategoria();
  bool gbBoletimOcorrencia_Visible = false, gbOrdemCompra_Visible = false, gbOrdemCompraAnimais_Visible = false,
       gbContratoDespesas_Visible = false, GRB_RegraFinanceira_Visible = false;
  bool FocoCategoria = false;  // the category edit takes the focus
  // The expense-contract group's edits and labels as the screen shows them (emptied with the links).
  std::string edtContrato, edtParcela, txtContrato, txtValor, edtDataVencimento;

  // --- purchase orders (U_ImportacaoXmlOrdens.cpp) ---------------------------------------------
  // The order lookup of both screens: the chosen order's NUMERO_ORDEM, empty on cancel.
  std::string PesquisaOrdemCompra();
  // b_add_ordem (V3): the chosen order appended to RxMemoryOrdemCompra with its account and payment
  // terms, then every item re-read; B_OrdemCompra (V2): the chosen text appended to Memo_OrdemCompra.
  void AdicionaOrdemCompra();
  // b_exclui_ordem (V3): the current order removed after the confirmation.
  void ExcluiOrdemCompra();
  // B_LimpaOC (V2): the order memo emptied.
  void LimpaOrdemCompra();
  // The NUMERO_ORDEM of the order named "yyyy/number"; empty when there is none.
  std::string buscaNumeroOrdem(const std::string& texto);
  bool categoriaExigeOrdemCompra(double categoria);
  // The 4.00 save's refusal when the order group is shown, the category demands an order and none
  // is listed (box ".:: Informação ::.", then ui::Abort); nothing on V2.
  void VerificaOrdemCompraObrigatoria();

  // --- payable titles (U_ImportacaoXmlTitulos.cpp; geraTitulosAutomaticos above is built there) -
  // The title events of the model (new row, the supplier's check); installed once by the constructor.
  void LigaEventosTitulos();
  void InsereTitulo();  // sbInserirTitulo and "&Adiciona": a manual row, CT-e only
  void ExcluiTitulo();  // sbExcluirTitulo and "&Exclui": the current row, CT-e only
  // The supplier column's lookup (button and F3) written to the current title.
  void PesquisaFornecedorTitulo();
  // False on an advance row: its editor does not open.
  bool TituloEditavel();
  // The 4.00 save's question when the current title's supplier is not the invoice's (No: refusal and
  // ui::Abort); nothing on V2.
  void VerificaFornecedorTitulos();
  // Both saves: the titles' sum against the document total, in cents (box and ui::Abort).
  void VerificaSomaTitulos();
  // The titles grid's insert, edit and delete permission: off while the carrier's automatic
  // instalments make the titles of a CT-e (the buttons follow sbInserirTitulo_Enabled).
  bool TitulosAlteraveis = true;
  // The related-document grid's mark of a RxMemoryDocRelacionados row being drawn (V3, CT-e), from its
  // NotaNaoEncontrada, tipo_doc and situacao: its text colour and the notice it shows
  // (pnlDocRefNaoEncontrado*_Visible, lbDocRefNaoEncontrado). A notice once shown stays; nothing on an
  // NF-e or on V2.
  enum class MarcaDocumento { Nenhuma, Vermelha, Azul };
  MarcaDocumento MarcaDocumentoRelacionado(int notaNaoEncontrada, const std::string& tipoDoc,
                                           const std::string& situacao);
  std::string lbDocRefNaoEncontrado =
      "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada";

  // --- cost distribution (U_ImportacaoXmlDistribuicao.cpp) --------------------------------------
  // The distribution's events (filters, account and cost-object checks, value check); installed once
  // by the constructor.
  void LigaEventosDistribuicao();
  void IncluiDistribuicao();  // BIncluirDistribuicao: a row for the current item
  void ExcluiDistribuicao();  // BExcluirDistribuicao: the current row
  // The account or cost-object lookup (kinds 8 and 9) written to the current distribution row.
  void PesquisaColunaDistribuicao(const std::string& campo);
  // Default rows of the saves (each attempt removes the rows an earlier attempt added first).
  void geraDistribuicaoOrdensCompra();
  void geraDistribuicaoMultiCte();
  void geraDistribuicaoFrete();
  void RemoveDistribuicaoPadrao();
  // The save's copy into RxMDistribuicaoCustoAux and its check of every direct-application
  // material's sum against its items, in cents on both screens.
  void CopiaDistribuicaoAux();
  void VerificaSomaDistribuicao();
  // The material the save's check totals: the auxiliary list's filter keeps the rows whose ProdutoPara,
  // read as a whole number (a text that is none counting as 0), is this code.
  double CodigoProdutoAux = 0;
  bool PassaFiltroDistribuicaoAux(const db::Value& produtoPara) const;
  // The share groups of a material over the listed orders into Q_RateioCusto (U_ImportacaoXmlMaterial.cpp):
  // direta, the cost lines of a direct order's items; otherwise the items with their purchase requests.
  // Columns CODIGO_MATERIAL, CODIGO_EMPENHO, DESCRICAO_EMPENHO, CODIGO_OBJETO_CUSTO,
  // DESCRICAO_OBJETO_CUSTO, VALOR_TOTAL.
  void AbreRateioCusto(double codigoMaterial, bool direta);
  // One distribution row per group of Q_RateioCusto for the current item, its share of the item's
  // value; padrao marks them as a save attempt's rows (RemoveDistribuicaoPadrao takes them away).
  void AcrescentaRateioCusto(bool padrao);

  // --- occurrence reports, cattle orders, contract, related documents (U_ImportacaoXmlVinculos.cpp)
  void AdicionaBoletim();        // btnAdicionaBO
  void ExcluiBoletim();          // btnExcluiBO
  void AdicionaOrdemAnimais();   // btnAdicionaOcAnimais
  void ExcluiOrdemAnimais();     // btnExcluiOcAnimais
  void PesquisaContrato();       // btnContrato
  void edtContratoExit();
  void PesquisaParcela();        // btnParcela
  void edtParcelaExit();
  void edtDataVencimentoExit();
  bool boletimPedidoCartao(double notaEntrada);
  void gravaDocumentosRelacionados(double notaEntrada);
  // The 4.00 save's refusals of the contract, its due date, the cattle orders and the reports
  // (boxes ".:: Informação ::.", then ui::Abort); nothing on V2.
  void VerificaVinculosCategoria();
  // The 4.00 save, once it has tied the reports: with the financial-rule group shown the choice is
  // enabled; a report of a card-paid order makes the invoice's rule 'R' ("Reembolso") and locks it.
  void AjustaRegraFinanceiraBoletim(double notaEntrada);
  std::string cxDB_RegraFinanceira;  // "R" Reembolso, "C" Compensação, empty: none chosen
  bool cxDB_RegraFinanceira_Enabled = true;
  // The box of the contract group that asks for the focus after a step ("edtContrato", "edtParcela",
  // "edtDataVencimento"; empty: none); the screen gives it and clears it.
  std::string FocoVinculos;

  // --- CT-e parameters, divergence report, DANFE (U_ImportacaoXmlComandos.cpp) -----------------
  // After the save's item insert of a CT-e: the item's mapping learned from that statement's values.
  void gravaParametrosCte(const db::Query& Q_InsereItemNota);
  bool ParametroCteGravado = false;  // one learned row per save; PreparaTentativaGravacao clears it
  // "&DANFE": the document's PDF fetched from the document manager into a new file; its path (the
  // caller opens it), empty when nothing arrived.
  std::string BaixaDanfe();
  // "&Imprimir Divergencias": the day's divergences of the company, previewed.
  void ImprimeDivergencias();
  // The day's divergences (TALVO_MAT.DIVERGENCIA_XML) with their descriptions, and the report over
  // them as the last ImprimeDivergencias laid it out (its pages stay readable afterwards).
  db::Query Q_Divergencia;
  report::Relatorio ppRDivergencia;

  // --- save-time checks and after-save steps (U_ImportacaoXmlVerificacoes.cpp) ------------------
  // The after-save steps reach the purchase-invoice forms through FormulariosNotaEntrada
  // (U_ImportacaoXmlFormularios.h) and commit nothing: the save owns its transaction.
  bool verificaAlmoxarifadoMaterial(double almoxarifado, double material);
  void validaCfopEntrada();  // the current item row
  void gravaArquivoXML(double notaEntrada);
  void atualizaDadosCustoMedioUnitario(double notaEntrada);
  void abreNotaImportada(double notaEntrada);  // V2
  bool geraCustoMedio = false;
  // What one save attempt starts from: the learned-parameter guard cleared, the default cost rows of
  // an earlier attempt removed.
  void PreparaTentativaGravacao();
  // "&Importar" up to the writing: every check of the save in its order; raises or aborts on the
  // first that refuses, writes nothing.
  void VerificaGravacao();

  // --- the save: "&Importar" and the unattended imports ------------------------------------------
  // U_ImportacaoXmlGravacao.cpp: the order of the steps, the checks before and inside the
  // transaction, the transaction, the party and the header row. GravaNota writes the whole invoice in
  // one transaction of its own, or under a savepoint of the caller's open one (whose commit and
  // rollback stay the caller's); a refusal writes nothing; an error leaves it worded as the
  // generation words it ("Erro ao importar nota ..." / "Importação não realizada!...").
  void GravaNota();
  // The checks before anything is written (dates, category, links, the title supplier's question,
  // a CT-e's related documents, a key the company already has as a purchase invoice); V1 all of its
  // checks (PARA codes, titles, party and active entity too).
  void VerificaAntesTransacao();
  // The checks inside the transaction before the header row: item lines, automatic cost rows, the
  // distribution and payables sums, the party (codFornec / CodigoCliente) and the active entity;
  // nothing on V1.
  void VerificaDentroTransacao();
  // True when the company already has a purchase invoice of this access key.
  bool NotaJaImportada();
  // The header row of the invoice under a new sequence (SequencialNotaEntrada), which it returns.
  double InsereCabecalho();
  double SequencialNotaEntrada = 0;  // the invoice of the last save (0 until its header row)
  double CodigoCliente = 0;          // the client of a return category

  // U_ImportacaoXmlGravacaoItens.cpp: item lines grouped into the invoice's items (RxMemoryDataAux),
  // then one item row each with its taxes and credits (and, for a CT-e, its learned parameters).
  void AgrupaItens();
  void InsereItens(double notaEntrada);
  // After the items: the freight the invoice takes from its items (its total is made from them)
  // equals the document's, else the save fails naming both figures.
  void VerificaTotaisItens();
  double UltimoAlmoxarifado = 0;  // the warehouse most recently taken while grouping
  // AgruparMaterial ("Agrupar Qtde*") read as the grid's check box: "True", "T", "S" or a number
  // other than 0; a marked line's quantity is the item's, not added to the others.
  static bool Marcado(const db::Field& campo);

  // U_ImportacaoXmlGravacaoAprendizado.cpp: supplier product codes, unit conversions and DE-PARA
  // pairs learned; cost distribution rows; purchase orders delivered.
  void AprendeMaterialFornecedor();
  void AprendeConversoesEPares();
  void InsereDistribuicaoCusto(double notaEntrada);
  void InsereOrdensEntregues(double notaEntrada);
  // The IPI situation as the learned pairs key it and the mapping looks it up: "." removed,
  // left-padded with "0" to three characters; "049" for an empty one.
  static std::string CodigoIpiDePara(const std::string& cst);

  // U_ImportacaoXmlGravacaoTitulos.cpp: cattle orders and occurrence reports linked, payable titles
  // (new ones by due date, advances linked, cost generation and approval), transfer-order boxes.
  void VinculaOrdensAnimais(double notaEntrada);
  void VinculaBoletins(double notaEntrada);
  void InsereTitulos(double notaEntrada);
  void AtualizaCaixasTransferencia(double notaEntrada);

  // U_ImportacaoXmlGravacaoConclusao.cpp: what follows the commit: the list on the new invoice, its
  // closing through the header's rules, the outcome and the review; V2 the file moved and the header
  // opened. Unattended: no dialog, a refused closing raises "Multi CTe importado com inconsistências".
  void ConcluiGravacao(double notaEntrada);
  bool ImportadaComInconsistencias = false;
  // The screen's "Aguarde, criando nota!" panel shown (true) and hidden (false); empty unattended.
  std::function<void(bool)> MostraAguarde;
  // The intake's moverXML (V2), run after the commit; empty when the import did not come from it.
  std::function<void()> MoveXmlImportado;

  // === the legacy screen (V1: NF-e 2.00, CT-e 1.04) =============================================
  // Each block below belongs to one file; the V1 paths of the shared steps above dispatch here
  // (GravaNota, buscaDeParaCategoria, edt_CategoriaEntradaExit, geraTitulosAutomaticos).

  // --- V1 load (U_ImportacaoXmlCargaV1.cpp), category (U_ImportacaoXmlCategoria.cpp), lookups
  // (U_ImportacaoXmlPesquisa.cpp) -------------------------------------------------------------
  // The show step's load: header values, the emitter entity ("Entidade não cadastrada" stops it),
  // the titles (CarregaTitulosV1), a CT-e's related documents; Confere on at the end.
  void CarregaDadosNotaFiscalV1();
  // The category exit of the legacy screen: description, the first category maps the items, the
  // titles are made again every time.
  void edt_CategoriaEntradaExitV1();
  // Lookup kinds 0 to 7 of the legacy screen; the chosen code as text, empty on cancel or another kind.
  std::string pesquisaCodigo(int indice);
  db::Query Q_BuscaNfe;  // an issued NF-e of the company by access key (related documents)

  // --- V1 payables (U_ImportacaoXmlTitulosV1.cpp) ---------------------------------------------
  // The load's titles: NF-e from dup, CT-e from fat or the carrier's instalment rule.
  void CarregaTitulosV1();
  // The category exit's titles of a CT-e (nothing for an NF-e).
  void geraTitulosAutomaticosV1();
  db::Query Q_VerificaTransportadora;  // the carrier's instalment rule for supplier and category

  // --- V1 purchase orders (U_ImportacaoXmlOrdensV1.cpp) ---------------------------------------
  // The scratch list's key 0 refilled from Memo_OrdemCompra, then qryItensCompra reopened.
  void carregaItensOrdemCompra();
  db::Query qryItensCompra;  // the "Itens Compra" tab: the chosen orders' items

  // --- V1 item mapping (U_ImportacaoXmlMapeamentoV1.cpp) --------------------------------------
  // Fills RxMemoryData from the NF-e 2.00 items or the CT-e 1.04 components (appends); a PARA code
  // its check refuses ends it at that item (ui::Abort).
  void buscaDeParaCategoriaV1();
  // The material routine of the current row (name, unit, warehouse, direct application, factor),
  // run by every change of ProdutoPara (U_ImportacaoXmlMaterial.cpp, beside the newer screens' one).
  void carregaDadosMaterial();

  // --- V1 save: steps, checks, header (U_ImportacaoXmlGravacaoV1.cpp), merged items and their
  // taxes (U_ImportacaoXmlGravacaoItensV1.cpp) ---------------------------------------------------
  // "&Grava" of the legacy screen; GravaNota runs it for V1. The checks (VerificaAntesTransacao)
  // write nothing; then the items sorted by ProdutoPara, and the header, items, learned pairs,
  // taxation, order links, titles, related documents and the received bytes in one transaction
  // (GravaEmTransacao); after the commit the outcome boxes (none unattended), FechaTelaGravacao,
  // then the average cost. A refusal shows its box and stops silently; database errors go on as
  // they are.
  void GravaNotaV1();
  // The header row: InsereCabecalho, whose V1 branch gives the legacy values.
  double InsereCabecalhoV1();
  // The item lines merged by material into RxMemoryDataAux (first row's codes, sums, the rates of
  // the last row of an NF-e or the first of a CT-e); a first row without quantity refuses.
  void AgrupaItensV1();
  // One item row per merged row with its IPI, ICMS, ICMS-ST and PIS/COFINS credits; a CT-e's
  // parameters learned, a direct-application item's cost split.
  void InsereItensV1(double notaEntrada);
  // The edit a refused check of the legacy save gives the focus ("edt_Data", "edt_DataEmi",
  // "edt_CategoriaEntrada"; empty: none); the screen gives it.
  std::string FocoGravacaoV1;
  // True when the last legacy save wrote an item of direct application (its notice follows the commit).
  bool AplicacaoDiretaGravadaV1 = false;
  // Called once the legacy save has committed and shown its outcome: the screen closes itself.
  std::function<void()> FechaTelaGravacao;

  // --- V1 save: learned pairs, costs, links, titles (U_ImportacaoXmlGravacaoV1Aprendizado.cpp)
  void AprendeMaterialFornecedorV1();
  void AprendeConversoesEParesV1();
  // While AprendeConversoesEParesV1 runs: per grid row, the COFINS code the mapping looked its
  // PIS/COFINS pair up by (the row's CofinsDe shows the PIS code); empty otherwise.
  std::vector<std::string> ChavesPisCofinsV1;
  // The cost split of the merged item being written (RxMemoryDataAux's current row).
  void InsereCustoItemV1(double notaEntrada);
  void InsereOrdensEntreguesV1(double notaEntrada);
  void InsereTitulosV1(double notaEntrada);
  // === end of the legacy screen ===================================================================

  // Empties every working table (they stay open) and the order memo.
  void EsvaziaTabelas();
  // The working tables of this generation (V2 has neither RxMemoryBO nor RxMemoryOcAnimais).
  std::vector<db::MemTable*> Tabelas();
  // Sets a text field, cut to the field's number of characters.
  static void PoeTexto(db::Field& campo, const std::string& texto);

private:
  void CriaTabelas();
  void EscreveMemoOrdemCompra();
  void FornecedorTituloAlterado(db::Field& f);
  // The title rows both screens build (U_ImportacaoXmlTitulos.cpp). One row: vencimento "dd/mm/yyyy"
  // (empty or "//": none) plus dias; a supplier that does not exist stops it, the rows before stay.
  void NovoTitulo(const db::Value& valor, const std::string& numero, const std::string& vencimento,
                        double dias, double fornecedor, const std::string& razao, const db::Value& sequencial,
                        const db::Value& aprovado);
  // A CT-e's own charge: "fat" of infCTeNorm/cobr and every element after it, due on the emission
  // date, numbered from sequencial; the advances (in cents) come off the charges first.
  void AcrescentaCobrancaCTe(const xmlbinding::IXMLNodePtr& infCte, double fornecedor, const std::string& razao,
                             int sequencial, long long adiantamentos);
  // The carrier's instalments over ValorTotal less the advances (in cents), numbered from sequencial.
  // carga: the legacy load's variant (the remainder and the approval only with criterion "S").
  void AcrescentaParcelasTransportadora(db::Query& parcelas, long long adiantamentos, double fornecedor,
                                        const std::string& razao, int sequencial, bool carga);
  // An NF-e's duplicates: every element from the first "dup" of infNFe/cobr on, numbered from 1.
  void AcrescentaDuplicatasNFe(const xmlbinding::IXMLNodePtr& infNFe, double fornecedor, const std::string& razao);

  Geracao geracao_;
  db::Database* base_;
};

}  // namespace compras
