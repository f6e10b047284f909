#pragma once
// TF_Nota_Entrada_Detalhe_Novo: the header/detail form of one purchase
// invoice ("Detalhes Nota Entrada"). It edits the list's Q_Nota_Entrada as its
// MainTable and holds the state, controls and queries the header's save checks
// read (the tax authority's answer on the access key, the producer's NF-e, the
// unified chart of accounts, the expense contract, the close/reopen button, the
// key and party edits, the accounting, animal-order and numbering queries), the
// main tabs and the lower pages, the totals and weights at its foot, and the
// transport page (U_Nota_Entrada_Detalhe_NovoTotais.cpp).
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Timer.h"

namespace report {
class Relatorio;
class TabelaMemoria;
}  // namespace report

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
public:
  explicit TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner);
  ~TF_Nota_Entrada_Detalhe_Novo() override;

  // The situation the tax authority gave the access key ("CANCELADA", "NÃO LOCALIZADA" …).
  std::string ErroChaveAcessoSefaz;
  // The key text the key box had when it was last left.
  std::string v_ChaveAcessoNfe;
  // 1: the invoice is a rural producer's own NF-e.
  int vNFE_Produtor_Rural = 0;
  // 1: the unified chart of accounts (a commitment is a ledger account).
  int plano_contas_unificado = 0;
  // 1: the expense-contract fields are in use.
  int contrato_despesa = 0;
  bool valida_ordem_compra_animais = false;

  ui::Panel* pnlCabecalho;
  ui::Label* lblEmpresa;
  ui::DBEdit* DBEdit_Empresa;
  ui::SpeedButton* btnEmpresa;
  ui::Label* lblCategoria;
  ui::DBEdit* DBEdit_Categoria;
  ui::SpeedButton* btnCategoria;
  ui::Label* Label1;  // "Fornecedor" or "Cliente"
  ui::DBEdit* DBEdit1;
  ui::Label* lblEntrada;
  ui::DBDateEdit* DBDateEdit_Entrada;
  ui::Label* lblEmissao;
  ui::DBDateEdit* DBDateEdit_Emissao;
  ui::Label* lblModelo;
  ui::DBEdit* DBEdit_Modelo;
  ui::Label* lblSerie;
  ui::DBEdit* DBEdit_Serie;
  ui::Label* lblChave;
  ui::DBEdit* DBEdit_ChaveAcessoNFe;
  ui::Image* imgChaveValidaSefaz;
  ui::Button* b_conferir_nota;  // "&Fechar Nota", "&Reabrir Nota" while the invoice is closed
  ui::Button* btnProtocolo;  // "Protocolo"

  // The header's left side (identity of the invoice) and right side (the groups the category shows).
  ui::Panel* pnTopoEsquerdo;
  ui::Panel* pnTopoDireito;
  ui::DBEdit* DBEdtCNPJPessoa;   // the party's CNPJ
  ui::SpeedButton* b_fornecedor;
  ui::DBEdit* DBEdit_NomeParte;  // the party's name
  ui::DBEdit* DBEdit_NomeCategoria;
  ui::Label* lblMoeda;
  ui::DBEdit* DBEdit31;  // currency (CODIGO_INDICE)
  ui::SpeedButton* b_moeda;
  ui::Label* lblUFDestino;
  ui::DBLookupComboBox* DBLookupComboBox1;  // "UF Destino" of a freight bill
  ui::Label* lblEspecie;
  ui::DBEdit* DBEdit2;   // ESPECIE
  ui::Label* lblDocumento;
  ui::DBEdit* DBEdit4;   // NOTA_ENTRADA
  ui::DBEdit* DBEdit25;  // DOCUMENTO
  ui::Label* Label29;    // "a"
  ui::DBEdit* DBEdit30;  // NUMERO_COMPLEMENTO
  ui::Label* lblNFOrigem;
  ui::DBEdit* dbNFOrigem;  // NOTA_COMPLEMENTO
  ui::SpeedButton* b_NF_Origem;
  ui::Label* lblSerieOrigem;
  ui::DBEdit* dbSerieOrigem;  // SERIE_COMPLEMENTO
  ui::Panel* pnlConsultaSefaz;
  ui::SpeedButton* SBConsultaSEFAZ;
  ui::Label* LblResultadoSefaz;
  ui::Panel* PnRecepcao;                      // "Recepção Produto"
  ui::GroupBox* grbContratoDespesas;          // "Contrato Despesas"
  ui::Panel* PnlContaCorrente;                // "Fechamento Comissão Venda"
  ui::Panel* Pnl_FechamentoComissaEntidade;   // purchase commission or purchase freight closing
  ui::Label* Lb_ComissaoEntidade;
  ui::GroupBox* gbCartaFrete;                 // "Carta Frete"
  ui::GroupBox* GroupBox6;                    // "Boletim Ocorrência"
  ui::DBGrid* grd_BO;
  ui::SpeedButton* SpeedButton8;              // link an occurrence report
  ui::SpeedButton* SpeedButton9;              // unlink it
  ui::GroupBox* GRB_RegraFinanceira;          // "Regra Financeira"
  ui::DBRadioGroup* cxDB_RegraFinanceira;     // "Reembolso" (R) or "Compensação" (C)
  ui::GroupBox* groupOrdemCompraAnimais;      // "Ordem Compra Animais"
  ui::GroupBox* GroupBox1;                    // "Ordem Compra"
  ui::Panel* panel_Solicitante;               // "Solicitante"
  ui::GroupBox* gbOrdemAbastecimento;         // "Ordem Abastecimento"
  ui::GroupBox* GroupBox5;                    // "Situação"
  ui::DBEdit* DBEdit_Situacao;
  ui::DBEdit* DBEdit_Senha;
  // Tab contents the category shows or hides.
  ui::GroupBox* GrIcmsIpi;         // " ICMS/IPI/PIS/COFINS/ISS "
  ui::GroupBox* GrOutrosImpostos;  // " Outros Impostos "
  ui::Panel* pnlTabelaRateio;      // the freight bills' apportionment table ("Fin&anceiro")
  ui::GroupBox* grpRecepcaoFisica; // "Detalhes da Recepção Física" ("Conferência")
  ui::Panel* grpInformacoesFisco;  // " Informações Adicionais do Fisco "
  ui::Panel* PnlQuantVol;          // volumes on the transport page
  ui::Label* lblModalidadeFrete;
  ui::Label* lblModalidadeTransporte;
  ui::Label* lblTransportadora;
  // The energy page's connection type and voltage group.
  ui::DBLookupComboBox* cbTipoLigacao;
  ui::DBLookupComboBox* cbGrupoTensao;

  // The main tabs, in their order; the items tab is the one the form opens on.
  ui::PageControl* PageControl1;
  ui::TabSheet* TabSheetItens;
  ui::TabSheet* TabSheetImpostos;
  ui::TabSheet* TabSheetFrete;
  ui::TabSheet* TabSheetCusto;
  ui::TabSheet* TabSheetEquipamento;
  ui::TabSheet* TabInvoice;
  ui::TabSheet* tsDocumentosRelacionados;
  ui::TabSheet* tabAnexos;
  ui::TabSheet* TabSheetConferencia;

  // The lower header pages: transport, accounting and energy.
  ui::Panel* pnlPageControl2;
  ui::PageControl* PageControl2;
  ui::TabSheet* tbsTransporte;
  ui::TabSheet* tbsContabil;
  ui::TabSheet* tbsEnergia;
  ui::Panel* PnlTransporte;
  ui::DBLookupComboBox* DBLookupComboBox2;  // freight modality (TIPO_FRETE)
  ui::DBEdit* DBEdit17;                     // transport modality code
  ui::SpeedButton* b_modalidade;
  ui::DBEdit* DBEdit_DescModalidade;
  ui::DBEdit* DBEdit13;  // carrier
  ui::SpeedButton* b_transportadora;
  ui::DBEdit* DBEdit_Transportadora;
  ui::Label* lblPlaca;  // "Placa Veículo / UF"
  ui::DBEdit* DBEdit_Placa;
  ui::DBEdit* DBEdit_UFPlaca;
  ui::DBEdit* DBEdit_Volumes;
  ui::DBEdit* DBEdit_EspecieVolumes;
  ui::DBEdit* DBEdit19;  // freight origin city
  ui::SpeedButton* btnCidadeOrigem;
  ui::DBEdit* DBEdit_CidadeOrigem;
  ui::DBEdit* DBEdit22;  // freight destination city
  ui::SpeedButton* btnCidadeDestino;
  ui::DBEdit* DBEdit_CidadeDestino;

  // The foot: totals, weights and the two notes.
  ui::Panel* pnBottom;
  ui::Panel* Panel3;
  ui::DBEdit* DBEdit7;   // "Valor Produtos"
  ui::DBEdit* DBEdit6;   // "Frete"
  ui::DBEdit* DBEdit27;  // "IPI"
  ui::DBEdit* DBEdit29;  // "Valor Serviço"
  ui::DBEdit* DBEdit8;   // "Descontos"
  ui::DBEdit* DBEdit9;   // "Despesas Acessórias"
  ui::DBEdit* DBEdit26;  // "ICMS Substituição"
  ui::DBEdit* DBEdit10;  // "Valor Total"
  ui::Panel* PnlPeso;
  ui::DBEdit* DBEdit_PesoBruto;
  ui::DBEdit* DBEdit_PesoLiquido;
  ui::DBMemo* DBMemo_Observacoes;
  ui::DBMemo* DBMemo_InformacoesFisco;

  db::Query Q_ContaContabil;
  db::Query qryOrdCompAnimais;
  db::Query Q_NumeroNFe;
  db::Query Q_ModalidadeFrete;  // the freight modalities of the company's NF-e layout
  db::Query Q_BO;               // the occurrence reports linked to the invoice
  // The order items, shipped loose ('L'), of the products on the invoice's occurrence reports.
  db::Query Q_ItemPedidoBO;

  // State the show sets each time (the tabs' work reads it).
  int auxT = 0;  // 1: an invoice already stored, 0: a new one
  bool V_Carrega_CPF_CNPJ = false;
  int v_credito_icms_ativo_permanente = 0;
  int obriga_ordem_compra = 1;
  int vObrigatorioTituloPagar = 0;
  int vRealizaApontamentoRetornoNotaRemessa = 0;
  bool valida_comissao = false, valida_comissao_compra = false, valida_fechamento_frete_compra = false;
  double numero_antigo = 0;
  std::string v_codigo_modelo_documento_old;
  double v_sequencial_categoria_entrada_old = 0;
  // Set by an unattended close that found divergences: the form opens on "Conferência".
  bool encontrouDivergencia = false;

  // Each opening: the category's flags, the freight modalities, the buttons by situation, the
  // identity lock, the editing state and the analysis lock.
  void FormShowDetalhe(ui::Component* sender);
  // "Rateio de Frete": the invoices whose freight this freight bill carries.
  db::Query Q_Frete_Nota;
  db::UpdateSQL Upd_Frete_Nota;
  db::DataSource DS_Frete_Nota;
  ui::DBGrid* grd_FreteNota;
  ui::Button* B_Adiciona_Nota;
  ui::Button* B_Exclui_Nota;
  void AbreFreteNota();
  void B_Adiciona_NotaClick(ui::Component* sender);
  void B_Exclui_NotaClick(ui::Component* sender);

  // The tab change: the header is saved before items or costs are generated for it (not for a
  // closed invoice); the tax lines, items and freight costs an invoice lacks are generated.
  void PageControl1Change(ui::Component* sender);
  int GERAR_ITEM_ENTRADA = 0;
  db::Query Q_VerificaNotasReferenciadas;  // REFERENCIADA: 1 purchase, 2 outgoing invoices related
  // Editable (true) or read-only: the header, totals, weights and transport.
  void ativaDesativaTela(bool status);
  // An invoice with items or payable titles keeps its supplier, series and dates.
  void habilitaDesabilitaCampos();
  // The configuration's document and complement-number fields.
  void AplicaConfiguracaoDocumento();
  // An invoice left with divergences asks before it closes; a closed form shows the list the
  // invoice as stored.
  void FormCloseDetalhe(ui::Component* sender, ui::CloseAction& action);
  // Save and next: the invoice is closed first; one left with divergences stays on the form.
  void B_NovoClickDetalhe(ui::Component* sender);
  // The freight letter the invoice was made from ("Carta Frete"), hidden when it has none.
  db::Query Q_CartaFrete;
  db::DataSource DS_CartaFrete;
  void AbreCartaFrete();
  // An invoice under analysis ('O') is locked but for its items and conference.
  void habilitaEdicaoAnalise(bool habilitado);

  // Import under CAT 108/2013: the total is typed, never recomputed.
  bool v_nf_importacao_cat108 = false;
  // 1: the category asks for occurrence reports.
  int solicita_boletim_ocorrencia = 0;
  // The totals before and after the clerk typed them (the item-tax recalculation reads both).
  double old_total_produtos = 0, new_total_produtos = 0;
  double old_descontos = 0, new_descontos = 0;
  double old_despesas_acessorias = 0, new_despesas_acessorias = 0;

  // VALOR_TOTAL := products − discounts + freight + expenses + IPI + ICMS-ST + services (empty as 0).
  // A value that cannot be read is reported and the previous total kept.
  void Valor_Total(ui::Component* sender = nullptr);
  // Freight, ICMS-ST and import tax from the items, then the header is saved.
  void AtualizaValorNota();
  // Net and gross weight from the items' products and packaging.
  void PesoNota();
  // The ICMS credited on an invoice's tax lines (exempt ones left out); 0 for no invoice.
  double ValorNotaTransferenciaICMS(double sequencialNotaEntrada);
  // Loads the freight-modality list for the company's NF-e layout version ("3.10", "4.00").
  void CarregaModalidadesFrete(const std::string& versaoXml);
  void exibePlacaVeiculo(bool visivel);
  // The lower pages are shown when at least one of them is.
  void exibePageControlInferior();

  // The total edits (enter remembers, exit recomputes) and the transport exits.
  void DBEdit7Enter(ui::Component* sender);
  void DBEdit7Exit(ui::Component* sender);
  void DBEdit8Exit(ui::Component* sender);
  void DBEdit9Enter(ui::Component* sender);
  void DBEdit9Exit(ui::Component* sender);
  void DBEdit10Enter(ui::Component* sender);
  void TotalExit(ui::Component* sender);  // "Frete", "IPI", "Valor Serviço", "ICMS Substituição"
  void DBEdit17Exit(ui::Component* sender);
  void DBEdit13Exit(ui::Component* sender);
  void DBEdit19Exit(ui::Component* sender);
  void DBEdit22Exit(ui::Component* sender);
  // The lookups of the transport page (F3 in their codes): a pick is written and the code's exit runs.
  void b_modalidadeClick(ui::Component* sender);
  void b_transportadoraClick(ui::Component* sender);
  void btnCidadeOrigemClick(ui::Component* sender);
  void btnCidadeDestinoClick(ui::Component* sender);

  // The category of entry: its lookup (active categories the user may use), F3 in its field, and
  // the routine that shapes the form and the header by it when the field is left, after a pick and
  // at each opening.
  void b_categoriaClick(ui::Component* sender);
  void DBEdit28KeyDown(ui::Component* sender, int& key, int shift);
  void DBEdit28Exit(ui::Component* sender);
  // The category's default freight and transport modalities, applied once per change of category
  // or model; the transport page locked or free.
  void AplicaTransporteCategoria();
  void BloqueiaTransporte();
  void LiberaTransporte();
  // The energy page for the electricity and communication models, with the company's defaults.
  void ExibeAbaEnergia();
  // The tax authority's key check offered on a new NF-e.
  void ExibeConsultaSefaz();
  // True when the entry date falls in the time of the returns' financial rule.
  bool DevolucaoFinanceiraVigente();
  db::Query Q_Parametros;      // the company's sales and financial parameters
  db::Query Q_EspecieSerie;    // the model's default species and series
  db::Query Q_ModalidadeTransporte;  // the category's default freight and transport modalities
  db::Query Q_UF;              // states for "UF Destino"
  // State the category leaves (the tabs' work reads it).
  double NFE_transferenciaICMS = 0;
  double NFeEstorno = 0;
  bool v_atualiza_boletim = false;
  int utilizaQuantidadeCaixa = 0;
  int vInformarQtdeAuxMovEstoque = 0;
  int vNF_Frete = 0;
  double FsolicitarBoletimOcorrencia = 0;
  int Estoque = 0;
  int utiliza_workflow = 0;

  // Return reports: link (the first one fills client, issue date and totals and saves the header)
  // and unlink, written at once; a failure puts the header and the report back as they were.
  db::DataSource DS_BO;
  void SpeedButton8Click(ui::Component* sender);
  void SpeedButton9Click(ui::Component* sender);
  // Adds (true) or takes away the report's products total from the header.
  void PreencherDados(bool adiciona, double boletim);
  // True when a linked report returns an order paid by card (its refund is then the rule).
  bool PossuiBoletimPedidoCartao(double sequencialNotaEntrada);
  // The financial rule of the returns follows the reports (card-paid orders: "Reembolso", locked).
  void AjustaRegraFinanceira();

  // Attachments of the invoice (editable) with those of its titles to pay (read-only here).
  db::Query Q_NotaEntradaAnexos;
  db::UpdateSQL Upd_NotaEntradaAnexos;
  db::DataSource DS_NotaEntradaAnexos;
  ui::DBGrid* grd_Anexos;
  ui::Panel* Panel26;  // the attachment buttons
  ui::Button* B_AdicionaAnexos;
  ui::Button* B_ModificaAnexos;
  ui::Button* B_ExcluiAnexos;
  ui::Button* B_AbreAnexo;
  void AbreAnexos();
  void B_AdicionaAnexosClick(ui::Component* sender);
  void B_ModificaAnexosClick(ui::Component* sender);
  void B_ExcluiAnexosClick(ui::Component* sender);
  // Opens the current attachment: a document or picture with the desktop's program, from a private
  // folder under a name of its own; any other file is offered to be saved where the clerk chooses.
  void AbreAnexoClick(ui::Component* sender);
  // The folder attachments are opened from (the user's alone).
  static std::string PastaAnexos();

  // "Histórico do Bem": notes on the assets that received costs from the invoice.
  db::Query Q_HistoricoEquip;
  db::UpdateSQL Upd_HistoricoEquip;
  db::DataSource DS_HistoricoEquip;
  ui::DBGrid* grd_HistoricoEquip;
  ui::Panel* pnlHistoricoEquip;
  ui::Button* b_AdicionaHistorico;
  ui::Button* b_ModificaHist;
  ui::Button* b_ExcluiHistorico;
  void AbreHistoricoEquip();
  void b_AdicionaHistoricoClick(ui::Component* sender);
  void b_ModificaHistClick(ui::Component* sender);
  void b_ExcluiHistoricoClick(ui::Component* sender);

  // The parties of the invoice: who sent it (supplier, or client on a return), the company, the
  // producer's rural property, the currency, the requester, the commission or freight closing it
  // settles and the physical receipt (U_Nota_Entrada_Detalhe_NovoPartes.cpp). Each field is checked
  // when it is left and right after a pick in its lookup (F3).
  ui::Edit* edtCodTransparente;   // "Código" over the empty party code
  ui::Edit* edtCNPJTransparente;  // "CNPJ" over the empty party CNPJ
  ui::Panel* pnlPropriedade;      // "Propriedade Rural"
  ui::DBEdit* DBEdit32;           // ID_PROPRIEDADE_RURAL
  ui::SpeedButton* b_propriedade;
  ui::DBEdit* DBEdit_DescPropriedade;
  ui::DBEdit* DBEdit11;           // requester (CODIGO_FUNCIONARIO)
  ui::SpeedButton* b_solicitante;
  ui::DBEdit* DBEdit_NomeSolicitante;
  ui::DBEdit* DBContaCorrente;    // sales-commission closing (ID_CONTA_CORRENTE_AGENTE)
  ui::SpeedButton* SbtContaCorrente;
  ui::DBEdit* DBE_ComissaoEntidade;  // purchase commission or freight closing (ID_CONTA_CORRENTE_ENTIDADE)
  ui::SpeedButton* b_comissaoentidade;
  ui::DBEdit* DBEdit16;           // physical receipt (ID_RECEPCAO_PRODUTO)
  ui::SpeedButton* SpeedButton7;
  ui::SpeedButton* B_ModeloDocumento;
  // The supplier code when the party edit was entered (the check runs once per change).
  std::string vCGCFornecedorold;
  double codigo_fornecedor_pesquisa_lupa = 0;
  ui::Control* ctrl = nullptr;  // the party edit being left
  double v_codigo_cliente_old = 0, v_codigo_fornecedor_old = 0;
  void b_fornecedorClick(ui::Component* sender);
  void DBEdit1KeyDown(ui::Component* sender, int& key, int shift);
  void DBEdit1Enter(ui::Component* sender);
  void DBEdit1Change(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void DBEdtCNPJPessoaExit(ui::Component* sender);
  void ValidaFornecedor();
  void ValidaCliente();
  struct FornecedorEscolhido {
    db::Value codigo, uf, nome;
  };
  // The suppliers sharing the CNPJ, for the clerk to pick one (null code on cancel).
  FornecedorEscolhido EscolheFornecedorPorCNPJ(const std::string& cnpj);
  void HabilitaPropriedadeRural(bool exibe);
  void VerificaPropriedadeFornecedor();
  void VerificaPropriedadeCliente();
  void VerificaPropriedadeRural();
  void AjustaEditsTransparentes();
  // A CT-e's party that is a registered carrier is proposed as the invoice's carrier.
  void AtualizaTransportadoraCTe();
  void b_empresaClick(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void b_propriedadeClick(ui::Component* sender);
  void DBEdit32Exit(ui::Component* sender);
  void b_moedaClick(ui::Component* sender);
  void DBEdit31Exit(ui::Component* sender);
  void b_solicitanteClick(ui::Component* sender);
  void DBEdit11Exit(ui::Component* sender);
  void SbtContaCorrenteClick(ui::Component* sender);
  void DBContaCorrenteExit(ui::Component* sender);
  void b_comissaoentidadeClick(ui::Component* sender);
  void DBE_ComissaoEntidadeExit(ui::Component* sender);
  void SpeedButton7Click(ui::Component* sender);
  void DBEdit16Exit(ui::Component* sender);

  // The document's identity: the model (lookup and exit), the series formatted by the model, the
  // access-key box's rule and the origin invoice of a complement.
  void B_ModeloDocumentoClick(ui::Component* sender);
  void DBEdtModeloDocumentoExit(ui::Component* sender);
  void DBEdit3Exit(ui::Component* sender);
  void AplicaRegraChaveAcesso();
  void b_NF_OrigemClick(ui::Component* sender);
  // The issue and entry dates: locked on a printed invoice with linked occurrence reports; the
  // entry date decides whether the return's financial rule is offered.
  void DataEnter(ui::DBDateEdit* caixa, const std::string& nome);
  void DBDateEdit_EntradaExit(ui::Component* sender);

  // The access key checked with the tax authority (U_Nota_Entrada_Detalhe_NovoSefaz.cpp): the
  // XML store says which documents the authority addressed to the company; a key it does not
  // know asks the document manager once to fetch them ("/ManagerAPIWeb/nfe/envia").
  ui::SpeedButton* SBSinconizaSEFAZ;     // "Sincronizar com SEFAZ.": the consultation
  ui::Image* SBResultadoSefazOk;         // the key is authorised
  ui::Image* SBResultadoSefazErro;       // it is not, or could not be checked
  ui::Timer* TimerSefaz = nullptr;       // hides the result label
  // 1 once a synchronisation was asked for the current key.
  int SincronizaTecnoSpeed = 0;
  std::string ServerURL;
  net::ManagerEdocClient IdHTTP1;
  // The pause before each result is shown (0 in tests).
  int PausaResultadoMs = 300;
  void DBEdit_ChaveAcessoNFeExit(ui::Component* sender);
  void SBSinconizaSEFAZClick(ui::Component* sender);
  void SBConsultaSEFAZClick(ui::Component* sender);
  void TimerSefazTimer(ui::Component* sender);
  // Reads the company's document-manager settings into IdHTTP1; a missing one is named on the
  // label and stops with "Atenção! Host não configurado para CNPJ …".
  void ConfiguraConexaoSefaz();
  void ConsultaChaveSefaz();
  void SincronizaSefaz();
  void MostraResultadoSefaz(const std::string& texto, const QColor& cor);

  // Binds the header edits to the list's header dataset.
  void LigaCabecalho(db::DataSource* fonte);
  // Binds the party edit to the supplier (0) or to the client (1) and names it.
  void HabilitaFornecedorOuCliente(int devolucao);
  // The header column behind the party edit.
  const std::string& CampoParte() const { return campoParte_; }
  // True when the invoice's category asks that purchase orders be issued before the invoice.
  bool validar_emissao_compra();
  // The situation letter of the invoice's electronic document; "D" when it has none.
  std::string retornaSituacaoNfe(double sequencialNotaEntrada);
  // Reopens Q_ContaContabil for the account and the invoice's company.
  void verifica_conta_contabil(const db::Value& conta);
  // Whether the invoice is closed (the close/reopen button reads "&Reabrir Nota").
  bool NotaFechada() const;
  // Moves the focus to the control when the form is showing.
  void Foca(ui::Control* controle);

  // The invoice's items (U_Nota_Entrada_Detalhe_NovoItens.cpp): every column of the item row with
  // the descriptions and invoice figures the item screen reads, edited in the item screen.
  static const char* const kSqlItemEntrada;
  db::Query Q_Item_Entrada;
  db::UpdateSQL Upd_Item_Entrada;
  db::DataSource DS_Item_Entrada;
  ui::Panel* pnlItens;
  ui::GridBandedTableView* grd_Itens;
  ui::GridColumn* view_ItensEntradaNOTA_REMESSA = nullptr;  // the remittance the item returns
  ui::GridColumn* view_ItensEntradaVALOR_TOTAL = nullptr;   // "IVA" for a company of country 5860
  ui::Button* b_add_item;
  ui::Button* b_modifica_item;
  ui::Button* b_exclui_item;
  void AbreItens();
  // The item columns' display formats, as the items grid and the reports show them.
  void FormatosItemEntrada();
  // Saves the invoice and opens the item screen on a new item; an existing one keeps its material.
  void b_add_itemClick(ui::Component* sender);
  void b_modifica_itemClick(ui::Component* sender);
  void b_exclui_itemClick(ui::Component* sender);
  // The warehouse's name when it is the company's and the material's active stock; else its
  // message and an empty name.
  std::string ValidaAlmoxarifado(double material, double empresa, double almoxarifado);
  // The current item's cost lines add up to its value; else a warning and false (an item of no
  // value only warns).
  bool Verifica_RateioItem();

  // --- Purchase-order links (U_Nota_Entrada_Detalhe_NovoOrdens.cpp): the purchase orders the invoice
  // delivers (linked through TF_Nota_Entrada_Detalhe_Ordem_Novo, which may generate the items), the
  // order items of an invoice item (the items grid's detail level and "Histórico OC"), the cattle
  // orders and the fuel supply orders of freight trips; each link is written at once.
  static const char* const kSqlOrdemCompraEntregue;
  db::Query Q_Ordem_Compra_Entregue;
  db::UpdateSQL Upd_Ordem_Compra_Entregue;
  db::DataSource DS_Ordem_Compra_Entregue;
  ui::DBGrid* grd_OrdemCompra;
  ui::Button* b_add_ordem;
  ui::Button* b_exclui_ordem;
  db::Query Q_ItensOrdemCompra;  // the linked orders' items of one material
  ui::Button* b_Historico_OC;    // "Histórico OC"
  db::UpdateSQL updOrdCompAnimais;
  db::DataSource DS_OrdCompAnimais;
  ui::DBGrid* grd_OrdCompAnimais;
  ui::Button* btnAdicionaOc;
  ui::Button* btnExcluiOc;
  db::Query Q_OrdemAbastecimento;
  db::DataSource DS_OrdemAbastecimento;
  ui::DBGrid* grd_OrdemAbastecimento;
  ui::Button* btnAdicionaOrdemAbastecimento;
  ui::Button* btnExcluiOrdemAbastecimento;
  // The three link datasets of the invoice, as each opening shows them.
  void AbreOrdens();
  void AbreOrdemCompraEntregue();
  void AbreItensOrdemCompra(const db::Value& material);
  // The document the supplier's group is found by: the header's head-office CNPJ, else its own.
  std::string DocumentoGrupoFornecedor() const;
  // 0: the company's invoices take one purchase order each.
  int PermiteVariasOrdensCompra() const;
  void b_add_ordemClick(ui::Component* sender);
  void b_exclui_ordemClick(ui::Component* sender);
  void btnAdicionaOcClick(ui::Component* sender);
  void btnExcluiOcClick(ui::Component* sender);
  void btnAdicionaOrdemAbastecimentoClick(ui::Component* sender);
  void btnExcluiOrdemAbastecimentoClick(ui::Component* sender);
  // The other invoices that received the current item's order item.
  void b_Historico_OCClick(ui::Component* sender);

  // --- The tax lines of "Imp&ostos" (U_Nota_Entrada_Detalhe_NovoTributacao.cpp), the
  // export-invoice links of "Invoices" and the import-declaration check of an item
  // (U_Nota_Entrada_Detalhe_NovoImportacao.cpp).
  // The ICMS, IPI, PIS, COFINS and ISS lines (no ISS on a freight document): generated ('A') or
  // typed by hand ('M'), the latter in TF_Nota_Entrada_Detalhe_Tributacao_Novo.
  db::Query Q_Grid_Tributacao;
  db::UpdateSQL Upd_Grid_Tributacao;
  db::DataSource ds_grid_tributacao;
  ui::Panel* pnlTributacao;
  ui::Label* lblNatureza;
  ui::ComboBox* Edit1;        // the nature of operation ("Natureza Operação")
  ui::SpeedButton* SpeedButton1;
  ui::Label* Label32;         // the nature's name
  ui::Button* b_gera_tributacao;      // "Processar"
  ui::Button* b_adiciona_tributacao;
  ui::Button* b_exclui_tributacao;
  ui::DBGrid* view_Tributacao;
  // The nature typed is checked against the parties' states; a failure focuses it and stops.
  void Edit1Exit(ui::Component* sender);
  void Edit1KeyDown(ui::Component* sender, int& key, int shift);
  // The entry natures of the parties' states (all entry natures on a freight document).
  void SpeedButton1Click(ui::Component* sender);
  // The generated lines are made again from the items; lines typed by hand stay.
  void b_gera_tributacaoClick(ui::Component* sender);
  void b_adiciona_tributacaoClick(ui::Component* sender);
  void b_exclui_tributacaoClick(ui::Component* sender);
  void view_TributacaoCellClick(ui::Component* sender);
  void ds_grid_tributacaoDataChange();
  // The nature bar, its buttons and the lines follow the invoice's editing state: a closed,
  // cancelled or analysed invoice's lines are only looked at (no line generated, added or deleted).
  void AtivaTributacao(bool status);
  bool vTributacaoEditavel = true;
  void AbreTributacao();
  // The tab shown again: lines reopened, the nature of the first line checked.
  void AtualizaTributacao();
  // The tab change on "Imp&ostos": lines generated for an invoice without any, the natures listed.
  void MostraAbaTributacao();
  // The standard observation of a tax line; empty when none is configured.
  std::string Observacao_Imposto(double cfop, double tipoImposto, double tipoTributacao, double empresa);
  // The export invoices the invoice's expenses are apportioned to; each change stored at once.
  db::Query Q_NotaEntradaInvoice;
  db::UpdateSQL Upd_NotaEntradaInvoice;
  db::DataSource DS_NotaEntradaInvoice;
  db::Query Q_Invoice;
  ui::Panel* pnlInvoice;
  ui::SpeedButton* SpeedButton4;  // "Adiciona registro "
  ui::SpeedButton* SpeedButton6;  // "Exclui registro "
  ui::GridTableView* view_NotaEntradaInvoice;
  // The last sum of the links' values (null until the footer was first summed).
  db::Value valor_total_invoice;
  void AbreInvoices();
  void SpeedButton4Click(ui::Component* sender);
  void SpeedButton6Click(ui::Component* sender);
  // The export-invoice lookup of "Número Invoice" (F3).
  void BuscaInvoiceClick(ui::Component* sender);
  // Sums the links' values into valor_total_invoice; above the invoice's total it says so.
  void SomaInvoices();
  // An import invoice's item carries its whole import declaration; else the first missing value
  // is named, the item screen is brought to it and false is given.
  bool validaDadosImportacao();

  // --- "Documentos Relacionados" (U_Nota_Entrada_Detalhe_NovoDocumentosRelacionados.cpp): the
  // documents the invoice relates to, one kind per invoice (TIPO_DOCUMENTOS_RELACIONADOS), each row
  // edited in TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo and checked by the save step.
  enum TTipo_Nota { tn_Entrada, tn_Saida };
  db::Query q_DocumentosRelacionados;
  db::UpdateSQL UPD_DocumentosRelacionados;
  db::DataSource ds_DocumentosRelacionados;
  ui::Panel* pnlDocumentosRelacionados;
  ui::Label* lblTipoDocRelacionados;
  ui::DBLookupComboBox* dbcomboTipo;       // the kind, over the header's TIPO_DOCUMENTOS_RELACIONADOS
  ui::DBCheckBox* checkRateioManual;       // over RATEIO_MANUAL
  ui::Panel* pnlBotoesDocRelacionados;
  ui::SpeedButton* b_addDocumentosRelacionados;
  ui::SpeedButton* B_modificaRef;
  ui::SpeedButton* b_delDocumentosRelacionados;
  ui::GridTableView* view_DocRelacionados;
  ui::GridColumn* view_DocRelacionadosRateio;
  ui::GridColumn* view_DocRelacionadosFrete;
  // The company's sales parameter FECHAMENTO_FRETE_FATURAMENTO (1 shows the outgoing freight).
  int vFechamentoFreteFaturamento = 0;
  // The refresh: reopened for the invoice; with rows the kind and the manual flag are locked.
  void AbreDocumentosRelacionados();
  // The tab by the category's manual typing and the situation: nothing changes on a closed invoice.
  void HabilitaDocumentosRelacionados();
  void b_addDocumentosRelacionadosClick(ui::Component* sender);
  void B_modificaRefClick(ui::Component* sender);
  void b_delDocumentosRelacionadosClick(ui::Component* sender);
  void dbcomboTipoCloseUp(ui::Component* sender);
  void checkRateioManualClick(ui::Component* sender);
  void q_DocumentosRelacionadosAfterOpen(db::DataSet& ds);
  void q_DocumentosRelacionadosAfterInsert(db::DataSet& ds);
  void q_DocumentosRelacionadosBeforePost(db::DataSet& ds);
  // The invoice's stored total less its stored apportionments, never below 0.
  double retornaValorPendenteRel();
  // Abandons the post when the stored apportionments of the other rows plus this row's exceed the total.
  void validaValorRateioDocRel();
  // The key of the invoice the row's typed data names; -1 after telling the clerk why there is none.
  double sequencial_nota(TTipo_Nota tipo_nota);
  // False, after its message, when this invoice already relates that document.
  bool verificaNotaRelacionada(const db::Value& nota_relacionada);
  bool verificaRomaneioRelacionado(const db::Value& nota_relacionada, const db::Value& romaneio);

  // --- Items posted and deleted, what a saved item sets off, marking and searching them
  // (U_Nota_Entrada_Detalhe_NovoItens.cpp), and the recalculation of their shares and taxes after
  // the header's products, discount or expenses changed (U_Nota_Entrada_Detalhe_NovoRecalculo.cpp).
  // Set while only the marks change: those posts are not checked and set nothing off.
  bool vSelecao = false;
  // The return reason of the item's occurrence report is a weight loss (the box check then waives).
  int quebraPeso = 0;
  ui::Button* b_MarcarTodos;
  ui::Button* b_DesmarcarTodos;
  ui::ComboBox* cbCampoPesq;  // "Código", "Descrição"
  ui::Edit* edtPesq;
  ui::ProgressBar* pbRecalculo;
  // The derived columns of the current item (stock quantity, asset ids, ST, PIS/COFINS) and its
  // ICMS ST check; aborts after its message.
  void BeforePostItemEntrada();
  // The invoice's generated tax lines built again from its items, in the caller's transaction.
  void GeraTributacaoItens();
  // The DIFAL titles of the invoice, when the company generates them.
  void ExcluiTitulosDifal(double codigoEmpresa, double sequencialNotaEntrada);
  // Every item whose taxes make it a cost item gets its average unit cost again, through the whole
  // chain of a post.
  void atualizaDadosCustoMedioUnitario();
  void MarcaDesmarcaItens(int valor);
  void b_MarcarTodosClick(ui::Component* sender);
  void b_DesmarcarTodosClick(ui::Component* sender);
  int QuantidadeItensSelecionados();
  void cbCampoPesqClick(ui::Component* sender);
  void edtPesqChange(ui::Component* sender);
  // The order-history button: only for an item whose material a linked purchase order buys.
  void AtualizaBotaoHistoricoOC();
  bool existemItensCompostos();
  // After the header's products, discount or expenses were left: the items' shares, ICMS, cost
  // lines, rounding remainder, unit costs and tax lines again, all in one transaction.
  void RecalculaImpostoItens();
  void RecalculaImpostoItem();
  // The rounding remainder of the invoice's discount and expenses on its largest item (a tie: the
  // smallest key) and on that item's last cost line; the unit costs after a discount.
  void AjustaRateioDescontoDespesas(double descontoNota, double despesasNota, double sequencialNotaEntrada);
  static const char* const kSqlItemNota;
  db::Query Q_ItemNota;

  // --- "Fin&anceiro" (U_Nota_Entrada_Detalhe_NovoFinanceiro.cpp lays it out and shows it): the cost
  // apportionment on top (U_Nota_Entrada_Detalhe_NovoCusto.cpp), the invoice's payable titles below
  // (U_Nota_Entrada_Detalhe_NovoTitulos.cpp) and, when compensation is in use, the receivables
  // compensated on the invoice (U_Nota_Entrada_Detalhe_NovoAdiantamentos.cpp).
  ui::GroupBox* GrCusto;            // " Distribuição Financeira "
  ui::PageControl* pgcTitulos;
  ui::TabSheet* tbsTituloPagar;     // " Títulos a Pagar "
  ui::TabSheet* tbsTituloReceber;   // " Título a Receber Compensados "
  ui::GroupBox* GrTitulo;           // the payable titles
  ui::Panel* pnlBotoesTitulo;
  ui::DBGrid* grd_Titulo_Pagar;     // view_Titulo_Pagar
  ui::Button* b_add_vencimento;
  ui::Button* b_modifica_vencimento;
  ui::Button* b_exclui_vencimento;
  ui::MenuItem* Adiciona2;
  ui::MenuItem* Modifica2;
  ui::MenuItem* Exclui2;
  // The invoice's payable titles: its own, and those a VENCIMENTOS_NOTA row links to it.
  db::Query Q_Titulo_Pagar;
  db::UpdateSQL Upd_Titulo_Pagar;
  db::DataSource DS_Titulo_Pagar;
  void AbreTitulosPagar();
  // The tab chosen: the header saved (unless closed), the cost rows and the titles shown again.
  void MostraAbaFinanceiro();
  // The buttons of the payable titles by the category's rules.
  void controlaBotoesTitulosPagar();
  // The receivables compensated on the invoice ("Título a Receber Compensados").
  db::Query Q_Titulo_Compensacao;
  db::DataSource DS_Titulo_Compensacao;
  ui::DBGrid* view_TitulosCompensados;
  // Receivables were chosen in the compensation dialog during the add under way.
  bool InseriuCompensacao = false;
  void AbreTitulosCompensados();
  // Adding titles: the supplier's paid advances offered while the invoice is not covered, the
  // partner's open receivables offered for compensation, and the compensations tied to the new title.
  void OfereceAdiantamentos(double total);
  void OfereceCompensacao();
  void VinculaCompensacao(double sequencialTituloPagar);
  // The cost rows and their totals (" Distribuição Financeira ").
  void AbreDistribuicaoCusto();
  // The tab chosen: the freight bill's cost rows generated from the cost-system date on.
  void MostraDistribuicaoCusto();
  // The taxes withheld at source and other taxes (" Outros Impostos " on "Imp&ostos").
  void AbreOutrosImpostos();
  // The withheld-tax lines allow payable titles to be generated; else their message and false.
  bool Valida_GeracaoTitPagar_ImpostosRetidos(double sequencialNotaEntrada);
  // The expense contract and its instalment ("Contrato Despesas").
  void AbreContratoDespesa();
  // --- advances, compensation and expense contract (U_Nota_Entrada_Detalhe_NovoAdiantamentos.cpp,
  // U_Nota_Entrada_Detalhe_NovoContrato.cpp)
  // The company's financial parameters say it compensates receivables (UTILIZA_COMPENSACAO_FINANCEIRA 1).
  bool UtilizaCompensacaoFinanceira();
  ui::DBEdit* edtContrato;           // ID_CONTRATO, F3 looks it up
  ui::SpeedButton* btnContrato;
  ui::DBText* txtContrato;           // DESCRICAO_CONTRATO
  ui::DBEdit* edtParcela;            // NUMERO_TITULO of the instalment, F3 looks it up
  ui::SpeedButton* btnParcela;
  ui::DBText* txtValor;              // VALOR_TITULO
  ui::DBDateEdit* edtDataVencimento; // VENCIMENTO_PARCELA
  void btnContratoClick(ui::Component* sender);
  void edtContratoExit(ui::Component* sender);
  void btnParcelaClick(ui::Component* sender);
  void edtParcelaExit(ui::Component* sender);
  void edtDataVencimentoExit(ui::Component* sender);
  // The contract's edits and buttons: enabled while the invoice is open ('A' or 'D').
  void HabilitaContratoDespesa();
  // An automatic import of an expense-contract invoice takes the list's instalment number.
  void ContratoImportacaoAutomatica();

  // --- " Outros Impostos " of "Imp&ostos" (U_Nota_Entrada_Detalhe_NovoOutrosImpostos.cpp): the other
  // taxes and the taxes withheld at source typed on the invoice, one line each in
  // TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.
  db::Query Q_Outra_Tributacao;
  db::UpdateSQL Upd_Outra_Tributacao;
  db::DataSource DS_Outra_Tributacao;
  double CodigoPaisOutraTributacao = 0;  // the company's country, set when the lines open
  ui::Panel* Panel12;                 // the buttons
  ui::DBGrid* grd_OutrosImpostos;     // view_OutrosImpostos
  ui::Button* b_add_tributacao;
  ui::Button* b_modifica_tributacao;
  ui::Button* b_del_tributacao;
  ui::MenuItem* Adiciona5;
  ui::MenuItem* Modifica5;
  ui::MenuItem* Exclui5;
  void b_add_tributacaoClick(ui::Component* sender);
  void b_modifica_tributacaoClick(ui::Component* sender);
  void b_del_tributacaoClick(ui::Component* sender);
  // The tax types a line of this invoice may take: the save's rule (the company's country, usable
  // on purchases, allowed for the category, the freight rule) and the lookup's, which offers no
  // type the save refuses. Columns: code, description.
  std::string SqlTiposOutraTributacao(bool pesquisa) const;
  // The freight rule alone: the codes left out, empty when none.
  std::string TiposExcluidosOutraTributacao(bool pesquisa) const;
  db::Params ParamsTiposOutraTributacao() const;
  // The type is allowed for the invoice's category of entry.
  bool TipoImpostoPermitidoCategoria(double tipo) const;
  // The withheld amount the supplier's titles leave out: the lines withheld at source whose type
  // gives no title of its own, or gives one and counts in the financial value.
  double ValorImpostosRetidos(double sequencialNotaEntrada) const;
  // The area switched with the form's editing state.
  void AtivaOutrosImpostos(bool status);
  void AtualizaBotoesOutrosImpostos();
  // --- " Distribuição Financeira " (U_Nota_Entrada_Detalhe_NovoCusto.cpp): the cost rows, typed one
  // at a time in TF_Nota_Entrada_Detalhe_Custo_Novo; their totals, which gate the payable buttons from
  // the cost-system date on; the fill from an apportionment table; the header's commitment and cost
  // object on the "Contábil" page.
  db::Query Q_DistribuicaoCusto;
  db::UpdateSQL Upd_DistribuicaoCusto;
  db::DataSource DS_DistribuicaoCusto;
  db::Query Q_Total_Custo;  // VALOR_NOTA, VALOR_DISTRIBUIDO, A_DISTRIBUIR
  db::DataSource DS_Total_Custo;
  ui::Panel* pnDistribuicaoFinanceiraTopo;
  ui::Panel* pnlTotaisCusto;
  ui::Panel* Panel16;  // the row buttons
  ui::Button* b_AdicionaCusto;
  ui::Button* b_ModificaCusto;
  ui::Button* b_ExcluiCusto;
  ui::MenuItem* MenuItem2;
  ui::MenuItem* MenuItem4;
  ui::MenuItem* MenuItem5;
  ui::DBGrid* grd_DistribuicaoCusto;  // view_DistribuicaoCusto
  ui::Edit* Edit2;                    // apportionment table
  ui::SpeedButton* SpeedButton2;      // its lookup
  ui::SpeedButton* SpeedButton3;      // fill from it
  ui::Label* Label39;                 // its description
  ui::Panel* PnlOBjCustoEmpenho;
  ui::Label* L_Empenho;
  ui::DBEdit* DBEdit23;  // CODIGO_EMPENHO
  ui::SpeedButton* b_empenho;
  ui::DBEdit* DBEdit_DescricaoEmpenho;
  ui::DBEdit* DBEdit24;  // CODIGO_OBJETO_CUSTO
  ui::SpeedButton* b_objeto_custo;
  ui::DBEdit* DBEdit_DescricaoObjetoCusto;
  // Reopens the totals and gates the payable buttons by the balance.
  void AbreTotalCusto();
  // From the cost-system date on: the payable buttons and menu items disabled while the balance is
  // not exactly 0 (whoever enables them afterwards calls this again).
  void AplicaSaldoAosTitulos();
  // The cost-system date is in force for the invoice (its totals open); money is left to apportion.
  bool SaldoCustoEmVigor();
  bool SaldoCustoPendente();
  void b_AdicionaCustoClick(ui::Component* sender);
  void b_ModificaCustoClick(ui::Component* sender);
  void b_ExcluiCustoClick(ui::Component* sender);
  void Edit2Exit(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void DBEdit23Exit(ui::Component* sender);
  void DBEdit24Exit(ui::Component* sender);
  void b_empenhoClick(ui::Component* sender);
  void b_objeto_custoClick(ui::Component* sender);
  // The header's account data applied to its cost object (one linked object filled and locked, an
  // account with cost centre left open, one without cleared and locked).
  void AjustaObjetoCustoCabecalho(const db::Value& conta);
  // The cost areas editable or not with the screen; read-only still lets a row be viewed.
  void HabilitaDistribuicaoCusto(bool status);
  // The row save checks (before post of Q_DistribuicaoCusto).
  void Q_DistribuicaoCustoBeforePost(db::DataSet& d);
  // --- " Títulos a Pagar " (U_Nota_Entrada_Detalhe_NovoTitulos.cpp): adding, changing and removing
  // the invoice's payable titles. The payable detail reads flag ("Adiciona", "Modifica") and
  // InsereDataVencimentoTitulo ("S": the add suggested the due date) while it is open.
  std::string flag;
  std::string InsereDataVencimentoTitulo;
  // What the payable detail reads of the invoice while this form is shown.
  struct TNotaEntradaTitulos NotaTitulos();
  // The title being changed belongs to automatic freight instalments: its detail stays read-only.
  bool v_titulos_frete_automatico = false;
  // The carrier's instalment rules of the invoice (GERA_TITULO_FRETE_AUTO, NUMERO, PERCENTUAL …).
  db::Query Q_VerificaTransportadora;
  void b_add_vencimentoClick(ui::Component* sender);
  void b_modifica_vencimentoClick(ui::Component* sender);
  void b_exclui_vencimentoClick(ui::Component* sender);
  void Q_Titulo_PagarAfterScroll(db::DataSet& ds);
  // The suggested due date of a new title as text (empty: none); mode 0 from the orders of the
  // occurrence reports listed under key 70 of CLAUSULA_IN, mode 1 from the purchase orders.
  std::string SugereVencimentoTitulo(int modo);
  // False, after its message, when an item's cost lines do not add up to the item's value.
  bool verificaDivergenciaRateioItem();
  // The show: the title buttons by the invoice's origin; the editing state: the titles' areas.
  void AplicaOrigemTitulos();
  void HabilitaTitulos(bool status);
  // The instalments of a freight bill of a carrier with instalment rules, in one transaction.
  void GeraParcelasFrete(double aberto, double retido, const db::Value& credor, const db::Value& local);
  // One title through the payables list and its detail; the new title's key (0: none).
  double AdicionaTituloLista(double total, double aberto, double retido, const db::Value& credor,
                             const db::Value& local);

  // --- "Conferência" (U_Nota_Entrada_Detalhe_NovoConferencia.cpp): the invoice's divergences, the
  // physical-receipt comparison and, with the divergence console, the purchase divergences under
  // analysis and the resolved ones; clearing them (directly or through the approval workflow), the
  // re-validation and the workflow's lock on the form, the send to analysis and its undoing; the
  // payment protocol (U_Nota_Entrada_Detalhe_NovoProtocolo.cpp) and the reclassification posted in
  // the commit step of every save (U_Nota_Entrada_Detalhe_NovoReclassificacao.cpp).
  ui::Panel* pnlConferenciaBotoes;
  ui::Button* b_baixar;         // "&Baixar Divergências"
  ui::Button* b_reabrir;        // "Rea&brir Divergências"
  ui::Button* b_EnviarAnalise;  // "Enviar para Análise" / "Desfazer Envio"
  ui::MenuItem* BaixarDivergncias1;
  ui::MenuItem* ReabrirDivergncias1;
  ui::MenuItem* Protocolo1;
  ui::Panel* Panel36;      // the clearance: date, user and justification of the header
  ui::DBEdit* DBEdit_DataBaixa;
  ui::DBEdit* DBEdit_UsuarioBaixa;
  ui::DBMemo* DBMemo_JustificativaBaixa;
  ui::Panel* pnlWorkflow;  // the first clearance request of the workflow
  ui::DBEdit* edtWorkflowData;
  ui::DBEdit* edtWorkflowUsuario;
  ui::DBEdit* edtWorkflowSituacao;
  ui::DBMemo* memoWorkflowJustificativa;
  ui::PageControl* pgcConferencia;
  ui::TabSheet* tbsDivergenciaNota;      // "Divergências Nota"
  ui::TabSheet* tbsDivergenciaCompra;    // "Divergências Compra" (console)
  ui::TabSheet* tbsDivergenciaResolvida; // "Divergências Resolvidas" (console)
  ui::DBGrid* view_Conferencia;
  ui::DBGrid* view_DivergenciaCompra;
  ui::DBGrid* view_ItensOcorrencias;
  ui::GridBandedTableView* view_RecepcaoFisica;  // per product, in "Detalhes da Recepção Física"
  int v_larguracoluna = 193;             // the width of its product column
  // Its layout on a tab change: in the return-report flow on the conference tab the tolerance is
  // hidden (its width goes to the product) and so are the returns.
  void AjustaGradeRecepcaoFisica(bool conferencia);
  db::Query Q_Compra;              // the invoice's divergences (console: those in no occurrence yet)
  db::DataSource DS_Compra;
  db::Query Q_Divergencias;        // its physical-receipt divergences
  db::Query Q_DivergenciaCompra;   // divergences in an occurrence not yet resolved
  db::DataSource DS_DivergenciaCompra;
  db::Query Q_ItensOcorencias;     // occurrence items of resolved occurrences
  db::DataSource DS_ItensOcorencias;
  db::Query qryWorkflow;
  db::DataSource DS_Workflow;
  db::Query Q_DivergenciaRecepcaoFisica;
  db::DataSource DS_RecepcaoFisica;
  db::Query Q_DivergenciaRecepcaoFisicaDet;  // per component product, the grid's composition level
  db::Query Q_PermissaoBaixarDivergencias;
  db::Query Q_Protocolo;
  // EnviaWebHooks and Tipo_Operacao (the closing's, below) arm the reclassification post.
  // Q_Compra shows only the pending divergences ("Divergências Compra").
  bool filtroPendentes = false;
  void CriaConferencia();
  void CriaRecepcaoFisica();
  void AbreCompra();
  void AbreRecepcaoFisica();
  void ComponentesRecepcaoFisica(const ui::GridRecord& material, std::vector<ui::GridDetailRow>& rows);
  // 1: the company uses the divergence console.
  int UtilizaConsoleDivergencia() const;
  // 0: divergences are cleared directly; otherwise through the approval workflow.
  int FormaBaixarDivergencia() const;
  void b_baixarClick(ui::Component* sender);
  // The workflow route; the direct route's precondition (false: refused after its message).
  void verificaAdvertencia();
  bool verificaAdvertenciaObrigatoria();
  // The workflow panel and the form's lock by the first request's situation.
  void verificaWorkflow();
  void b_reabrirClick(ui::Component* sender);
  void b_EnviarAnaliseClick(ui::Component* sender);
  void TabSheetConferenciaShow(ui::Component* sender);
  void pgcConferenciaChange(ui::Component* sender);
  // VALIDAR_NOTA rewrites the invoice's divergences, at once.
  void ValidarNota();
  // The invoice's unresolved obligatory divergences, as the close verdict counts them.
  int DivergenciasObrigatoriasPendentes();
  // The payment protocol of the invoice's payable titles, to the preview.
  void btnProtocoloClick(ui::Component* sender);
  // Its layout and rows; false (after its warning) when the invoice has no title to print.
  bool PreparaProtocolo(report::Relatorio& relatorio, report::TabelaMemoria& linhas);
  // The commit step of every save: the invoice's reclassification to the webhook service.
  void EnviaReclassificacao(bool Excluding);
  // How long the post may hold the save's transaction.
  int TempoLimiteWebhookSegundos = 30;
  bool PossuiReclassificacao(double sequencialNotaEntrada);

private:
  void CriaOrdens();
  void CriaFinanceiro();
  void CriaDistribuicaoCusto();
  void CriaTitulosPagar();
  void CriaTitulosCompensados();
  void CriaOutrosImpostos();
  void CriaContratoDespesa();
  void CriaTributacao();
  void CriaDocumentosRelacionados();
  void InsereNotasRomaneioRef(db::DataSet& linha);
  void ValidaNotaProdutor(db::DataSet& linha);
  void CriaInvoices();
  void NovoItem(db::DataSet& item);
  void ChecaItemAntesGravar(db::DataSet& item);
  bool soMarca_ = false;  // the post being made changed only the mark
  void DepoisGravarItem(db::DataSet& item);
  bool ExcluiItemMarcado();
  void CriaItens();
  void CriaCabecalho();
  void CriaGruposAbas();
  void CriaAnexos();
  void CriaHistoricoEquip();
  void CriaTotais();
  void CriaTransporte();
  void CriaFrete();
  void CriaPartes();
  void CriaSefaz();
  bool Editando() const;
  std::string campoParte_ = "CODIGO_FORNECEDOR";
  db::DataSource* fonte_ = nullptr;

public:
  // --- closing and reopening (U_Nota_Entrada_Detalhe_NovoFechamento.cpp)
  // The operation the reclassification post of the next save reports: 'N' none, 'I' closed, 'D'
  // reopened; "S" in EnviaWebHooks arms that post.
  std::string Tipo_Operacao = "N";
  std::string EnviaWebHooks = "N";
  // The invoice the unattended XML import is closing.
  double SequenceNotaEntradaImportacao = 0;
  // The number-change audit row: the database user and its text.
  std::string Usuario, Log_Talvo;
  ui::MenuItem* FecharNota1 = nullptr;  // "Fechar Nota", as the button
  // The company's financial parameters the reopening's approved-titles check reads.
  db::Query Q_ParametrosFinanceiro;
  // "&Fechar Nota" closes the invoice into 'F', 'V' or 'D' after the database's validation; any
  // other caption reopens it ('A') when nothing depends on it yet. Its writes and the save are one
  // transaction; a refusal shows its message and leaves the stored invoice as it was.
  void b_conferir_notaClick(ui::Component* sender);
  // The closing verdict: the validation run and the invoice's situation from its open divergences.
  void Verifica_Divergencia();
  // True, after its message, when a finished inventory after the entry date refuses the action
  // ("Fechar" or "Reabrir").
  bool VerificaInventarioFinalizado(const std::string& acao);
  // True, after its message, when a closed tax apuration holds the invoice's entry date.
  bool VerificaApuracaoFechada(double sequencialNotaEntrada);
  // Refuses a return with occurrence reports whose financial rule is not chosen.
  void VerificaRegraFinanceira();
  // Refuses reopening an invoice whose payable titles were approved.
  void VerificaTitulosAprovados();
  // "&Grava": the verdict, the close of an invoice left open, the number-change audit row, the save.
  void B_GravaClickDetalhe(ui::Component* sender);
  // Where a divergence console would be told of the close; nothing further here.
  void ConsoleDivergencia() {}

private:
  void CriaFechamento();
  // The invoice being closed: the import's while it closes unattended, else the header's.
  double ChaveFechamento() const;
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
// While CT-e documents are imported unattended (compras::ImportacaoAutomaticaMultiCTe, the import's
// one flag) the item checks that would ask the clerk raise "Multi CTe importado com inconsistências."
// instead (U_Nota_Entrada_Detalhe_NovoItens.cpp).
