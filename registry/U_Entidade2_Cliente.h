#pragma once
// TF_Entidade2_Cliente: the client role of one entity, the single
// TALVO_FIN.CLIENTE row of a TALVO_VEN.ENTIDADE row, opened by the entity
// detail's role button. It reads the entity through the detail's global
// instance. Here: the client row (defaults of a new client, checks before it
// is written, its save with the role's relationship row, the taxpayer lookup
// of a new company and the billing postal-code check), the tabs "Dados
// pessoais" (classification, owners, attachments, limit panel), "Endereços"
// (billing and main address, delivery places, maps), "Crédito" (requests
// and documents), "Preferências" (codes, switches and the lists of species,
// instructions, labels, categories, price tables, product lines, CNAE codes,
// fixed due days and freight) and "Contabilidade" (the client's account, the
// automatic analytic account, accounts per company and per order category),
// and the commercial tabs of their own files: "Informações Comerciais" and
// "Agentes de Vendas" (_Comercial), "Ocorrências" and "Bloqueios"
// (_Ocorrencias), "Rede", "Dependentes", "Contatos" and "Propriedades Rurais"
// (_Relacoes), "Suframa", "ECF", "Observações", "Informações", "Seções" and
// "CND" (_Fornecedores). Child rows are stored by their dialogs or at once;
// the client row waits for "&Grava" or the close question, and so does the
// replacement of the price tables by a new client type's standard list.
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"

class TF_Entidade2_Cliente_Proprietario;
class TF_Entidade2_Cliente_Dependente;
class TF_Entidade2_Cliente_Solicitacao_Credito;
class TF_Entidade2_Cliente_Documento_Credito;
class TF_Entidade2ClienteContaCategoria;
class TF_Entidade2_Cliente_Agente;
class TF_Entidade2_Cliente_Informacao;
class TF_Entidade2_Cliente_CND;
class TF_PropriedadeRuralDetalhe;

class TF_Entidade2_Cliente : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Cliente(ui::Component* owner);
  ~TF_Entidade2_Cliente() override;

  // --- datasets ----------------------------------------------------------------------
  db::Query qryCliente;
  db::UpdateSQL upd_Cliente;
  db::DataSource dsCliente{&qryCliente};
  db::Query qryLocalEntrega;
  db::UpdateSQL Upd_LocalEntrega;
  db::DataSource dsLocalEntrega{&qryLocalEntrega};
  db::Query Q_Limite;
  db::UpdateSQL Upd_Limite;
  db::DataSource DS_Limite{&Q_Limite};
  db::Query Q_Documentacao;
  db::UpdateSQL Upd_Documentacao;
  db::DataSource DS_Documentacao{&Q_Documentacao};
  db::Query Q_Entidade2_Proprietario;
  db::UpdateSQL Upd_Entidade2_Proprietario;
  db::DataSource DS_Entidade2_Proprietario{&Q_Entidade2_Proprietario};
  db::Query Q_Dependentes;
  db::UpdateSQL Upd_Dependentes;
  db::DataSource DS_Dependentes{&Q_Dependentes};
  // The client's agents (links without exclusion); their tab comes with the client's lists.
  db::Query Q_ClienteRepresentante;
  db::UpdateSQL Upd_ClienteRepresentante;
  db::Query Q_ValidaPanel;
  db::Query Q_ParametrosVenda;
  // The combinations of size, staff, level and tray use a service type allows.
  db::Query Q_ValidaTipoAtendimento;
  // Lists of later tabs whose dialogs live here: collection instructions,
  // billing species and occurrences (written by their dialogs at once).
  db::Query Q_Instrucao_Cliente;
  db::UpdateSQL UPD_Instrucao_Cliente;
  db::DataSource DS_Instrucao_Cliente{&Q_Instrucao_Cliente};
  db::Query Q_Especie_Cobranca;
  db::UpdateSQL Upd_Especie_Cobranca;
  db::DataSource DS_Especie_Cobranca{&Q_Especie_Cobranca};
  db::Query Q_Ocorrencia;
  db::UpdateSQL Upd_Ocorrencia;
  db::DataSource DS_Ocorrencia{&Q_Ocorrencia};
  // Preferências: order categories, price tables, label models, product
  // lines with their SIF restrictions, CNAE codes, freight modalities.
  db::Query Q_Categoria_Pedido_Cliente;
  db::UpdateSQL Upd_Categoria_Pedido_Cliente;
  db::DataSource DS_Categoria_Pedido_Cliente{&Q_Categoria_Pedido_Cliente};
  db::Query Q_TabelaPreco;
  db::UpdateSQL updTabelaPreco;
  db::DataSource DS_TabelaPreco{&Q_TabelaPreco};
  db::Query Q_Modelo_Etiqueta;
  db::UpdateSQL Upd_Modelo_Etiqueta;
  db::DataSource DS_Modelo_Etiqueta{&Q_Modelo_Etiqueta};
  db::Query Q_Cliente_Linha;
  db::UpdateSQL Upd_Cliente_Linha;
  db::DataSource DS_Cliente_Linha{&Q_Cliente_Linha};
  db::Query Q_RestricaoSIFCliente;
  db::UpdateSQL UPD_RestricaoSIFCliente;
  db::DataSource DS_RestricaoSIFCliente{&Q_RestricaoSIFCliente};
  db::Query Q_CNAECliente;
  db::UpdateSQL UPD_CNAECliente;
  db::DataSource DS_CNAECliente{&Q_CNAECliente};
  db::Query Q_ModalidadeFrete;
  // Contabilidade: accounts per company and per order category.
  db::Query Q_ParametroConta;
  db::UpdateSQL Upd_ParametroConta;
  db::DataSource DS_ParametroConta{&Q_ParametroConta};
  db::Query Q_CategoriaSaida;
  db::UpdateSQL Upd_CategoriaSaida;
  db::DataSource DS_CategoriaSaida{&Q_CategoriaSaida};

  // --- controls ----------------------------------------------------------------------
  ui::PageControl* PageControl1;
  ui::TabSheet* tsDadosPessoais;  // "Dados pessoais"
  ui::TabSheet* tsEnderecos;      // "Endereços"
  ui::TabSheet* tsCredito;        // "Crédito"
  // Dados pessoais
  ui::Label* lbCNPJCPF;
  ui::DBEdit* dbeCGC;
  ui::DBEdit* dbeInscricaoEstadual;
  ui::DBEdit* dbeCNPJMatriz;
  ui::DBEdit* dbeRegiaoVenda;
  ui::SpeedButton* sbPesquisaRegiao;
  ui::DBText* lbDescricaoRegiao;
  ui::DBEdit* dbeSuframa;
  ui::DBDateEdit* dbeValidadeSuframa;
  ui::Label* lbSituacao;
  ui::DBEdit* DBESITUACAO;
  ui::SpeedButton* sbPesquisaSituacao;
  ui::DBText* lbDescricaoSituacao;
  ui::DBEdit* DBEdit19;  // delivery sector
  ui::SpeedButton* b_Setor;
  ui::DBText* lbDescricaoSetor;
  ui::DBEdit* dbeSequenciaEntrega;
  ui::DBCheckBox* cbOrgaoPublico;
  ui::DBEdit* edtRota;
  ui::SpeedButton* btnRota;
  ui::DBText* lbDescricaoRota;
  ui::DBEdit* dbeCodigoEAN;
  ui::DBEdit* dbeContato;
  ui::DBEdit* dbeCargoContato;
  ui::DBEdit* DBEdit20;  // registration type
  ui::SpeedButton* b_tipo_cadastro;
  ui::DBText* lbDescricaoTipoCadastro;
  ui::Label* lbInscricaoMunicipal;
  ui::DBEdit* dbeInscricaoMunicipal;
  ui::Panel* panLimiteCredito;
  ui::DBEdit* DBE_LimiteCliente;
  ui::DBText* DBT_Situacao;
  ui::SpeedButton* B_SolicitarCredito;
  ui::GroupBox* gbProprietarios;
  ui::GridTableView* DBGrid10;
  ui::SpeedButton* B_ADICIONA2;
  ui::SpeedButton* B_MODIFICA2;
  ui::SpeedButton* B_EXCLUI2;
  ui::SpeedButton* SpeedButton20;  // "&Anexar Arquivo"
  // Endereços
  ui::GroupBox* gbCobranca;
  ui::DBEdit* dbeCEP;
  ui::SpeedButton* btnPesquisaCEPCobranca;
  ui::SpeedButton* sbPesquisaCEP;
  ui::DBEdit* dbeEndereco;
  ui::DBEdit* DBENUMERO;
  ui::DBEdit* dbeBairro;
  ui::DBEdit* dbeCidade;
  ui::DBEdit* dbeUF;
  ui::DBEdit* dbeCaixaPostalCobranca;
  ui::DBEdit* dbeFoneCobranca;
  ui::DBEdit* dbeFaxCobranca;
  ui::DBEdit* dbeEmailCobranca;
  ui::DBEdit* dbePontoReferenciaCobranca;
  ui::DBEdit* dbeCNPJCobranca;
  ui::DBEdit* dbeLatitudeCobranca;
  ui::DBEdit* dbeLongitudeCobranca;
  ui::SpeedButton* btnMapsCobranca;
  ui::GroupBox* gbPrincipal;
  ui::DBEdit* dbeEnderecoPrincipal;
  ui::DBEdit* dbeNumeroPrincipal;
  ui::DBEdit* dbeBairroPrincipal;
  ui::DBEdit* dbeCidadePrincipal;
  ui::DBEdit* dbeUFPrincipal;
  ui::DBEdit* dbeCEPPrincipal;
  ui::DBEdit* dbeEmailPrincipal;
  ui::DBEdit* dbeFonePrincipal;
  ui::DBEdit* dbeFaxPrincipal;
  ui::DBEdit* dbeCaixaPostalPrincipal;
  ui::DBEdit* dbePontoReferencia;
  ui::DBEdit* dbeLatitude;
  ui::DBEdit* dbeLongitude;
  ui::SpeedButton* btnMapsPrincipal;
  ui::GroupBox* gbLocalEntrega;
  ui::DBEdit* dbeHorarioEntrega;
  ui::GridTableView* grd_LocalEntrega;
  ui::SpeedButton* sbInsLocalEntrega;
  ui::SpeedButton* sbEditLocalEntrega;
  ui::SpeedButton* sbDelLocalEntrega;
  ui::SpeedButton* btnMapsLocalEntrega;  // "Visualizar Localização" of the current place
  // Crédito
  ui::DBText* DBT_LimiteVigencia;
  ui::GridTableView* grdLimite;
  ui::SpeedButton* b_adiciona_solicitacao;
  ui::SpeedButton* b_modifica_solicitacao;
  ui::SpeedButton* b_exclui_solicitacao;
  ui::GridTableView* grdDocumentacao;
  ui::SpeedButton* b_Adiciona_Documento;
  ui::SpeedButton* b_Exclui_Documento;
  ui::SpeedButton* b_Registrar;
  // Preferências
  ui::TabSheet* tsPreferencias;  // "Preferências"
  ui::DBEdit* DBETIPOTAB;
  ui::SpeedButton* b_tipo_tabela;
  ui::SpeedButton* b_cad_tipo_tabela;  // "Cadastrar Tipo de Tabela"
  ui::DBEdit* dbeTipoFaturamento;
  ui::SpeedButton* b_TipoFaturamento;
  ui::DBEdit* edtArquivoExportarFaturamento;
  ui::SpeedButton* btnArquivoExportarFaturamento;
  ui::DBEdit* DBE_LayoutEtiqueta;
  ui::SpeedButton* Btn_LayoutEtiqueta;
  ui::DBEdit* DBEditFormaAnaliseCredito;
  ui::SpeedButton* b_formaAnaliseCredito;
  ui::DBEdit* DBEdit_LayoutExpedicao;
  ui::SpeedButton* btn_LayoutExpedicao;
  ui::DBComboBox* cxDBCB_HorarioRecebimento;
  ui::DBCheckBox* DBCHK_TaxaAdicional;
  ui::DBCheckBox* DBCHK_DescontoEspecial;
  ui::DBCheckBox* DBCHK_RegimeRicms;
  ui::DBCheckBox* DBCHK_Telemarketing;
  ui::DBCheckBox* DBCHK_IsentaPeps;
  ui::DBCheckBox* DBCHK_ConsumidorFinal;
  ui::DBCheckBox* DBCHK_IsentoST;
  ui::DBCheckBox* DBCHK_ExigeInfPedidoCompra;
  ui::DBCheckBox* DBCHK_ExpedirVencido;
  ui::DBCheckBox* DBCkB_Calcula_Icmsst_Antecipado;
  ui::DBCheckBox* DBCHK_LiminarPisCofins;
  ui::DBCheckBox* DBCHK_enviaemail;
  ui::DBCheckBox* DBCHK_PesoPadraoDanfe;
  ui::DBRadioGroup* rgTituloExportacao;  // "Título a receber de exportação"
  ui::DBRadioGroup* RdG_MotivoAntecipacaoICMSST;
  ui::PageControl* PgCtrl_Preferencias;
  ui::TabSheet* tsEspecieCobranca;
  ui::TabSheet* tsInstrucaoCobranca;
  ui::TabSheet* tsModeloEtiqueta;
  ui::TabSheet* tsCategoriaPedido;
  ui::TabSheet* tsTabelaPreco;
  ui::TabSheet* tsLinhaProduto;
  ui::TabSheet* tsCNAE;
  ui::TabSheet* tsDiasFixos;
  ui::TabSheet* tsFrete;
  ui::SpeedButton* SpeedButton11;  // species "Adiciona"
  ui::SpeedButton* SpeedButton12;  // species "Modifica"
  ui::SpeedButton* SpeedButton13;  // species "Exclui"
  ui::GridTableView* DBGrid7;
  ui::SpeedButton* SpeedButton7;   // instructions "&Adiciona"
  ui::SpeedButton* SpeedButton9;   // "&Modifica"
  ui::SpeedButton* SpeedButton10;  // "&Exclui"
  ui::GridTableView* DBGrid6;
  ui::SpeedButton* B_AdicionaEtiqueta;
  ui::SpeedButton* B_ExcluiEtiqueta;
  ui::GridTableView* DBGrid_Etiqueta;
  ui::SpeedButton* B_AdicionaCategoria;
  ui::SpeedButton* B_ModificaCategoria;
  ui::SpeedButton* B_ExcluiCategoria;
  ui::GridTableView* DBGrid14;
  ui::SpeedButton* btnAdicionaTabelaPreco;
  ui::SpeedButton* btnExcluiTabelaPreco;
  ui::GridTableView* DBGrid_TabelaPreco;
  ui::SpeedButton* B_Adiciona_linha;
  ui::SpeedButton* b_modifica_linha;
  ui::SpeedButton* B_Exclui_Linha;
  ui::GridTableView* DBGrid_Linha;
  ui::SpeedButton* B_AddCNAE;
  ui::SpeedButton* B_ExcluiCNAE;
  ui::GridTableView* DBGrid_CNAE;
  // The grids' menus: each item presses its button while that button is enabled.
  ui::PopupMenu* PopupMenuEspecie;
  ui::MenuItem* MenuItem1;  // "Adiciona" (Ins)
  ui::MenuItem* MenuItem2;  // "Modifica" (Enter)
  ui::MenuItem* MenuItem3;  // "Exclui" (Ctrl+Del)
  ui::PopupMenu* PopupMenuInstrucao;
  ui::MenuItem* Adiciona3;
  ui::MenuItem* Modifica3;
  ui::MenuItem* Exclui3;
  ui::PopupMenu* PopupMenuCategoria;
  ui::MenuItem* MenuItem13;  // "Adiciona" (Ins)
  ui::MenuItem* MenuItem14;  // "Exclui" (Ctrl+Del)
  ui::PopupMenu* PopupMenuEtiqueta;
  ui::MenuItem* Adiciona7;
  ui::MenuItem* Exclui8;
  ui::PopupMenu* PopupMenuLinha;
  ui::MenuItem* Adiciona6;
  ui::MenuItem* Modifica10;
  ui::MenuItem* Exclui6;
  ui::DBCheckBox* chkDiasFixos;
  ui::GroupBox* grbDiasFixos;
  ui::DBRadioGroup* rdgTipoMes;
  ui::DBEdit* edtDiasPermitidos;
  ui::GroupBox* cgDiasSemana;
  ui::CheckBox* chkDiaSemana[7];  // "Dom" .. "Sab"
  ui::DBCheckBox* DBCHK_CobrarFrete;
  ui::DBLookupComboBox* cbModalidadeFrete;
  // Contabilidade
  ui::TabSheet* tsContabilidade;  // "Contabilidade"
  ui::DBEdit* DBEdit2;            // the client's account
  ui::SpeedButton* b_conta_contabil;
  ui::Panel* Pnl_ContaAnaliticaAutomatica;
  ui::Edit* Edt_ContaSintetica;
  ui::SpeedButton* SpB_ContaSintetica;
  ui::Label* Lbl_ContaAnalitica;
  ui::SpeedButton* SpB_ConfirmaContaAnalitica;
  ui::SpeedButton* SpeedButton21;  // per company "Adiciona"
  ui::SpeedButton* SpeedButton22;  // "Excluir"
  ui::GridTableView* DBGrid15;
  ui::SpeedButton* SpeedButton23;  // per category "Adiciona"
  ui::SpeedButton* SpeedButton19;  // "Modifica"
  ui::SpeedButton* Sb_ExcluiContaCategoria;
  ui::GridTableView* DBGrid18;

  // Informações Comerciais: the classifiers with their lookups; the sales
  // channel follows client type and service type.
  ui::TabSheet* tsInformacoesComerciais;
  ui::DBEdit* edtTipoCliente;
  ui::SpeedButton* btnTipoCliente;
  ui::DBEdit* edtTamanho;
  ui::SpeedButton* btnTamanho;
  ui::DBEdit* edtTipoAtendimento;
  ui::SpeedButton* btnTipoAtendimento;
  ui::DBEdit* edtMetragem;
  ui::SpeedButton* btnMetragem;
  ui::DBEdit* edtFuncionarios;
  ui::SpeedButton* btnFuncionarios;
  ui::DBRadioGroup* rdgBandejados;
  ui::DBEdit* edtPublico;
  ui::SpeedButton* btnPublico;
  ui::DBEdit* edtNivel;
  ui::SpeedButton* btnNivel;
  db::Query Q_BuscaCanalVendas;
  // Agentes de Vendas
  ui::TabSheet* tsAgentes;
  db::DataSource DS_ClienteRepresentante{&Q_ClienteRepresentante};
  ui::GridTableView* DBGrid1;
  ui::SpeedButton* SpeedButton1;   // "Adiciona"
  ui::SpeedButton* SpeedButton8;   // "Modifica"
  ui::SpeedButton* SpeedButton3;   // "Exclui"
  ui::SpeedButton* SpeedButton17;  // "Detalhes"
  ui::PopupMenu* PopupMenuAgente;
  ui::MenuItem* Adiciona2;
  ui::MenuItem* Modifica4;
  ui::MenuItem* Exclui2;
  TF_Entidade2_Cliente_Agente* F_Agente = nullptr;
  // Ocorrências and Bloqueios
  ui::TabSheet* tsOcorrencias;
  ui::TabSheet* tsBloqueios;
  ui::GridTableView* DBGrid8;
  ui::SpeedButton* SpeedButton14;  // "Adiciona"
  ui::SpeedButton* SpeedButton15;  // "Modifica"
  ui::SpeedButton* SpeedButton16;  // "Exclui"
  ui::SpeedButton* btnArquivo;     // "&Abrir Anexo"
  ui::PopupMenu* PopupMenuOcorrencia;
  ui::MenuItem* Adiciona5;
  ui::MenuItem* Modifica5;
  ui::MenuItem* Exclui5;
  db::Query Q_Bloqueio;
  db::DataSource DS_Bloqueio{&Q_Bloqueio};
  ui::GridTableView* DBGrid_Bloqueio;
  std::string ultimoAnexoOcorrencia;  // the file "&Abrir Anexo" last wrote
  // Rede, Dependentes, Contatos, Propriedades Rurais
  ui::TabSheet* tsRede;
  ui::TabSheet* tsDependentes;
  ui::TabSheet* tsContatos;
  ui::TabSheet* tsPropriedades;
  db::Query qryMatriz;
  db::DataSource dsMatriz{&qryMatriz};
  db::Query qryFilial;
  db::DataSource dsFilial{&qryFilial};
  ui::DBText* lbMatrizNome;
  ui::DBText* lbMatrizCNPJ;
  ui::GridTableView* grdFilial;
  ui::GridTableView* DBGrid9;
  ui::SpeedButton* b_adiciona_dependente;
  ui::SpeedButton* b_modifica_dependente;
  ui::SpeedButton* b_exclui_dependente;
  db::Query qryContatoCliente;
  db::UpdateSQL updtContatoCliente;
  db::DataSource dsContatoCliente{&qryContatoCliente};
  ui::GridTableView* DBGrid16;
  ui::SpeedButton* SpeedButton27;  // "Adiciona"
  ui::SpeedButton* SpeedButton28;  // "Modifica"
  ui::SpeedButton* SpeedButton29;  // "Exclui"
  db::Query Q_Propriedade;
  db::UpdateSQL UPD_Propriedade;
  db::DataSource DS_Propriedade{&Q_Propriedade};
  ui::GridTableView* DBGrid13;
  ui::SpeedButton* b_add_propriedade;
  ui::SpeedButton* b_mod_propriedade;
  ui::SpeedButton* b_exclui_propriedade;
  TF_PropriedadeRuralDetalhe* F_Propriedade = nullptr;
  // Suframa, ECF, Observações
  ui::TabSheet* tsSuframa;
  ui::TabSheet* tsECF;
  ui::TabSheet* tsObservacoes;
  ui::DBCheckBox* DBCheckBox7;  // "Benefício PIS / COFINS "
  ui::DBCheckBox* DBCheckBox8;  // "Exibir observações corpo nota"
  ui::DBEdit* edtAliquotaPis;
  ui::DBEdit* edtAliquotaCofins;
  ui::DBEdit* edtDescontoVendaECF;
  ui::DBCheckBox* cbExportarParaModuloPDV;
  ui::DBMemo* DBMemoObservacao;
  // Informações, Seções, CND
  ui::TabSheet* tsInformacoes;
  ui::TabSheet* tsSecoes;
  ui::TabSheet* tsCND;
  db::Query Q_Entidade2_Fornecedor;
  db::DataSource DS_Entidade2_Fornecedor{&Q_Entidade2_Fornecedor};
  db::Query Q_Entidade2_Informacao;
  db::UpdateSQL Upd_Entidade2_Informacao;
  db::DataSource DS_Entidade2_Informacao{&Q_Entidade2_Informacao};
  ui::GridTableView* DBGrid11;
  ui::GridTableView* DBGrid12;
  ui::SpeedButton* B_Adiciona_Info_Especificas;
  ui::SpeedButton* B_modifica_Info_Especificas;
  ui::SpeedButton* B_Exclui_Info_Especificas;
  db::Query Q_Secao;
  db::UpdateSQL Upd_Secao;
  db::DataSource DS_Secao{&Q_Secao};
  ui::GridTableView* DBGrid17;
  ui::SpeedButton* b_add_secao;
  ui::SpeedButton* b_del_secao;
  db::Query qryCND;
  db::UpdateSQL updCND;
  db::DataSource dsCND{&qryCND};
  ui::GridTableView* cxGridCND;
  ui::SpeedButton* btnIncluirCND;
  ui::SpeedButton* btnAlterarCND;
  ui::SpeedButton* btnExcluiCND;
  TF_Entidade2_Cliente_Informacao* F_Informacao = nullptr;
  TF_Entidade2_Cliente_CND* F_CND = nullptr;

  // --- state ---------------------------------------------------------------------------
  std::string MASK_CNPJ, MASK_CPF;
  bool inserindoNovo = false;
  bool FSolicitouAlteracaoCredito = false;
  std::string FGuardaValorCredito;
  double old_percentual = 0;
  // Service type, client type and its key at show time, compared by the
  // commercial-information and price-table handlers.
  double vIdTipoAtendimentoOld = 0, vCodigoTipoClienteOld = 0, V_SequencialTipoCliente_OLD = 0;
  // Dialogs kept for the form's lifetime.
  TF_Entidade2_Cliente_Proprietario* F_Proprietario = nullptr;
  TF_Entidade2_Cliente_Dependente* F_Dependente = nullptr;
  TF_Entidade2ClienteContaCategoria* F_ContaCategoria = nullptr;
  // The client's type keeps a standard price-table list (set at show).
  bool V_UtilizaTabelaPrecoPadrao = false;
  // The client type whose standard price tables replace the client's when the
  // client row is next saved (0: none pending).
  double TabelaPrecoTipoPendente = 0;
  // Guards the per-company dataset: 1 only between "Adiciona" and its insert.
  int Q_ParametroContaTag = 0;

  // --- what the sub-dialogs use --------------------------------------------------------
  bool GravaCliente();
  bool ValidaCEPCobranca(const std::string& cep);
  bool ValidaCNPJMatriz();
  void HabilitaEnderecoCobranca(bool habilitar);
  void InsereLimiteCredito(db::Query& AQuery);
  // Reactivates an excluded link of the client and agent while the agent
  // dialog is adding it again; true when it did.
  bool AtualizaDataExclusaoAgente(double codigoRepresentante, double codigoCliente);
  void PreparaDetalhe(const std::string& FormaJuridica, const std::string& CNPJ);
  // Point-of-sale export: the ECF discount follows the export switch; the
  // switch may go off only while no export of the client was integrated.
  void habilitaDesabilitaECF(bool habilitar);
  bool permiteDesabilitarECF();
  // Whether the point of sale has any company; the ECF tab follows it.
  bool ExibeECF = false;
  // The receiving times of all clients, for the receiving-time list.
  std::vector<std::string> HorariosRecebimento;
  bool BloqueiaSituacaoCliente(double idEntidade);
  // Applies a list's cached change now (in the open transaction, or in one of its own).
  void GravaJa(db::Query& q);
  void ReabreLista(db::Query& q, const char* parametro);
  // Preferências
  bool ValidaEspeciePadrao();
  void AtualizaTabelaPrecoCliente(double codigoCliente, double sequencialTipoCliente);
  void AtualizaConsumidorFinal();
  void HabilitaLayoutExpedicao(bool habilitar);
  void HabilitaMotivoIcmsSt(bool habilitar);
  // The week days ticked (0 "Dom" .. 6 "Sab") as stored: ascending, comma-separated.
  static std::string DiasSemanaTexto(const bool marcados[7]);
  static void DiasSemanaMarcados(const std::string& texto, bool marcados[7]);
  // The keys the days-of-month edit lets through.
  static bool TeclaDiasPermitidosAceita(char16_t key);
  // Informações Comerciais
  void btnTipoClienteClick(ui::Component* sender);
  void edtTipoClienteExit(ui::Component* sender);
  void btnTamanhoClick(ui::Component* sender);
  void edtTamanhoExit(ui::Component* sender);
  void btnTipoAtendimentoClick(ui::Component* sender);
  void edtTipoAtendimentoExit(ui::Component* sender);
  void btnMetragemClick(ui::Component* sender);
  void edtMetragemExit(ui::Component* sender);
  void btnFuncionariosClick(ui::Component* sender);
  void edtFuncionariosExit(ui::Component* sender);
  void btnPublicoClick(ui::Component* sender);
  void edtPublicoExit(ui::Component* sender);
  void btnNivelClick(ui::Component* sender);
  void edtNivelExit(ui::Component* sender);
  void ComercialKeyDown(ui::Component* sender, int& key, int shift);
  void BuscaCanalVendas();
  // Agentes de Vendas
  void SpeedButton1Click(ui::Component* sender);
  void SpeedButton8Click(ui::Component* sender);
  void SpeedButton3Click(ui::Component* sender);
  void SpeedButton17Click(ui::Component* sender);
  void Q_ClienteRepresentanteAfterInsert(db::DataSet& ds);
  void Q_ClienteRepresentanteBeforePost(db::DataSet& ds);
  // 1 "Domingo" .. 7 "Sábado"; 0 for any other text.
  static int NumeroDiaSemana(const std::string& nome);
  static std::string NomeDiaSemana(int dia);
  // Ocorrências
  void SpeedButton14Click(ui::Component* sender);
  void btnArquivoClick(ui::Component* sender);
  void Q_OcorrenciaBeforePost(db::DataSet& ds);
  // Rede, Dependentes, Contatos, Propriedades Rurais
  void AbreRede();
  void b_adiciona_dependenteClick(ui::Component* sender);
  void b_modifica_dependenteClick(ui::Component* sender);
  void b_exclui_dependenteClick(ui::Component* sender);
  void SpeedButton27Click(ui::Component* sender);
  void SpeedButton28Click(ui::Component* sender);
  void SpeedButton29Click(ui::Component* sender);
  void DBGrid16KeyDown(ui::GridColumn* coluna, int& key);
  void qryContatoClienteBeforePost(db::DataSet& ds);
  void b_add_propriedadeClick(ui::Component* sender);
  void b_mod_propriedadeClick(ui::Component* sender);
  void b_exclui_propriedadeClick(ui::Component* sender);
  void Q_PropriedadeAfterInsert(db::DataSet& ds);
  void Q_PropriedadeBeforePost(db::DataSet& ds);
  // Suframa and ECF
  void DBCheckBox7Click(ui::Component* sender);
  void cbExportarParaModuloPDVClick(ui::Component* sender);
  // Informações, Seções, CND
  void B_Adiciona_Info_EspecificasClick(ui::Component* sender);
  void B_modifica_Info_EspecificasClick(ui::Component* sender);
  void B_Exclui_Info_EspecificasClick(ui::Component* sender);
  void Q_Entidade2_InformacaoBeforePost(db::DataSet& ds);
  void ReabreFornecedores();
  void b_add_secaoClick(ui::Component* sender);
  void b_del_secaoClick(ui::Component* sender);
  void DBGrid17KeyDown(ui::GridColumn* coluna, int& key);
  void DBGrid17ColExit(ui::GridColumn* coluna);
  void Q_SecaoBeforeInsert(db::DataSet& ds);
  void Q_SecaoBeforePost(db::DataSet& ds);
  void btnIncluirCNDClick(ui::Component* sender);
  void qryCNDAfterInsert(db::DataSet& ds);
  void qryCNDBeforePost(db::DataSet& ds);
  // Contabilidade
  void VerificaContasAnaliticasCliente(int64_t empresa);
  bool ExisteContaContabilCliente(int64_t empresa, double cliente);
  bool ExisteContaVinculada(int64_t empresa, double cliente);
  void InsereContaAnaliticaCliente(const std::string& contaSintetica, int64_t empresa, double cliente);
  void CopiaContaContabilCliente(double cliente);
  void HabilitaContaSintetica();
  bool ValidaTipoContaSintetica(const std::string& tipo, int64_t empresa);
  bool UtilizaContaAnaliticaAutomatica(int64_t empresa);
  // The update-error rule of the per-category rows.
  void Q_CategoriaSaidaUpdateError(const std::string& mensagem);
  bool PermiteAlterarRegiao();
  bool ClienteEditando() const;
  // The entity's configuration through the detail (0 / empty without one).
  double Config(const std::string& coluna) const;
  std::string ConfigTexto(const std::string& coluna) const;
  std::string TipoEntidade() const;
  // The address of the web map for a latitude and longitude as typed.
  static std::string EnderecoMapa(const std::string& latitude, const std::string& longitude);
  // The coordinate key filter: whether the key passes given the text before it.
  static bool TeclaCoordenadaAceita(const std::string& texto, char16_t key);

  // --- handlers ------------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravaClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  void qryClienteAfterInsert(db::DataSet& ds);
  void qryClienteBeforePost(db::DataSet& ds);
  // The update-error rule: the message for a refused write and the tab it concerns.
  void qryClienteUpdateError(const std::string& mensagem);
  // Lookups and exits of "Dados pessoais".
  void sbPesquisaRegiaoClick(ui::Component* sender);
  void dbeRegiaoVendaExit(ui::Component* sender);
  void sbPesquisaSituacaoClick(ui::Component* sender);
  void DBESITUACAOExit(ui::Component* sender);
  void b_SetorClick(ui::Component* sender);
  void DBEdit19Exit(ui::Component* sender);
  void b_tipo_cadastroClick(ui::Component* sender);
  void DBEdit20Exit(ui::Component* sender);
  void btnRotaClick(ui::Component* sender);
  void edtRotaExit(ui::Component* sender);
  void CodigoKeyDown(ui::Component* sender, int& key, int shift);
  // Owners and attachments.
  void B_ADICIONA2Click(ui::Component* sender);
  void B_MODIFICA2Click(ui::Component* sender);
  void B_EXCLUI2Click(ui::Component* sender);
  void Q_Entidade2_ProprietarioBeforePost(db::DataSet& ds);
  void SpeedButton20Click(ui::Component* sender);
  // Addresses.
  void dbeCEPExit(ui::Component* sender);
  void sbPesquisaCEPClick(ui::Component* sender);
  void btnPesquisaCEPCobrancaClick(ui::Component* sender);
  void CoordenadaKeyPress(ui::Component* sender, char16_t& key);
  void btnMapsCobrancaClick(ui::Component* sender);
  void btnMapsPrincipalClick(ui::Component* sender);
  void btnMapsLocalEntregaClick(ui::Component* sender);
  void sbInsLocalEntregaClick(ui::Component* sender);
  void sbEditLocalEntregaClick(ui::Component* sender);
  void sbDelLocalEntregaClick(ui::Component* sender);
  // Credit.
  void B_SolicitarCreditoClick(ui::Component* sender);
  void b_adiciona_solicitacaoClick(ui::Component* sender);
  void b_modifica_solicitacaoClick(ui::Component* sender);
  void b_exclui_solicitacaoClick(ui::Component* sender);
  void b_Adiciona_DocumentoClick(ui::Component* sender);
  void b_Exclui_DocumentoClick(ui::Component* sender);
  void b_RegistrarClick(ui::Component* sender);
  void HabilitaBotoesCredito();
  // Preferências: lookups and exits of the codes.
  void b_tipo_tabelaClick(ui::Component* sender);
  void DBETIPOTABExit(ui::Component* sender);
  void b_cad_tipo_tabelaClick(ui::Component* sender);
  void b_TipoFaturamentoClick(ui::Component* sender);
  void dbeTipoFaturamentoExit(ui::Component* sender);
  void btnArquivoExportarFaturamentoClick(ui::Component* sender);
  void edtArquivoExportarFaturamentoExit(ui::Component* sender);
  void Btn_LayoutEtiquetaClick(ui::Component* sender);
  void DBE_LayoutEtiquetaExit(ui::Component* sender);
  void b_formaAnaliseCreditoClick(ui::Component* sender);
  void DBEditFormaAnaliseCreditoExit(ui::Component* sender);
  void btn_LayoutExpedicaoClick(ui::Component* sender);
  void DBEdit_LayoutExpedicaoExit(ui::Component* sender);
  void PreferenciaKeyDown(ui::Component* sender, int& key, int shift);
  void DBCHK_enviaemailClick(ui::Component* sender);
  void DBCkB_Calcula_Icmsst_AntecipadoClick(ui::Component* sender);
  void chkDiasFixosClick(ui::Component* sender);
  void rdgTipoMesClick(ui::Component* sender);
  void edtDiasPermitidosKeyPress(ui::Component* sender, char16_t& key);
  void DiaSemanaClick(ui::Component* sender);
  void MostraDiasSemana();
  // Species and instructions.
  void SpeedButto11Click(ui::Component* sender);
  void SpeedButton7Click(ui::Component* sender);
  void Q_Especie_CobrancaBeforePost(db::DataSet& ds);
  void Q_Especie_CobrancaAfterPost(db::DataSet& ds);
  // Order categories, price tables, labels.
  void B_AdicionaCategoriaClick(ui::Component* sender);
  void B_ModificaCategoriaClick(ui::Component* sender);
  void B_ExcluiCategoriaClick(ui::Component* sender);
  void Q_Categoria_Pedido_ClienteBeforePost(db::DataSet& ds);
  void btnAdicionaTabelaPrecoClick(ui::Component* sender);
  void btnExcluiTabelaPrecoClick(ui::Component* sender);
  void Q_TabelaPrecoBeforePost(db::DataSet& ds);
  void PgCtrl_PreferenciasChange(ui::Component* sender);
  void B_AdicionaEtiquetaClick(ui::Component* sender);
  void B_ExcluiEtiquetaClick(ui::Component* sender);
  // Product lines and CNAE.
  void B_Adiciona_linhaClick(ui::Component* sender);
  void b_modifica_linhaClick(ui::Component* sender);
  void B_Exclui_LinhaClick(ui::Component* sender);
  void Q_RestricaoSIFClienteBeforePost(db::DataSet& ds);
  void B_AddCNAEClick(ui::Component* sender);
  void B_ExcluiCNAEClick(ui::Component* sender);
  // Contabilidade.
  void b_conta_contabilClick(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void SpB_ContaSinteticaClick(ui::Component* sender);
  void Edt_ContaSinteticaExit(ui::Component* sender);
  void SpB_ConfirmaContaAnaliticaClick(ui::Component* sender);
  void SpeedButton21Click(ui::Component* sender);
  void SpeedButton22Click(ui::Component* sender);
  void DBGrid15ColExit(ui::GridColumn* coluna);
  void DBGrid15KeyDown(ui::GridColumn* coluna, int& key);
  void Q_ParametroContaBeforePost(db::DataSet& ds);
  void SpeedButton23Click(ui::Component* sender);
  void SpeedButton19Click(ui::Component* sender);
  void Sb_ExcluiContaCategoriaClick(ui::Component* sender);
  void Q_CategoriaSaidaBeforePost(db::DataSet& ds);

private:
  db::Field& C(const char* campo) const { return qryCliente.FieldByName(campo); }
  db::Query& Entidade() const;
  void AbreFilhos();
  void Para(ui::Control* foco, const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning);
  void Foca(ui::Control* controle);
  void EditaCliente();
  void AbreMapa(const std::string& latitude, const std::string& longitude);
  void AplicaCep(const TDadosCEP& dados);
  // Saves the client first when it is being edited; false when that failed.
  bool GravaAntesDoFilho();
  // The tabs of this file's later units: their datasets, controls and events.
  void CriaPreferencias();
  void CriaContabilidade();
  void CriaComercial();
  void CriaAgentes();
  void ReabreAgentes();
  void CriaOcorrencias();
  void CriaRelacoes();
  void CriaSuframaECF();
  void CriaFornecedores();
  // The lists of the later tabs, opened with the client's other lists.
  void AbreListasComerciais();
  // Which of the later tabs show, set when the form is shown.
  void MostraAbasComerciais();
  void AbrePreferencias(const db::Value& codigo);
  void MostraPreferencias();
  // Refuses when an export of the client was integrated; otherwise cancels
  // the client's pending exports.
  bool LiberaExportacaoPDV();
  std::unique_ptr<IConsultaCEP> cep_;
  TF_Entidade2_Cliente_Solicitacao_Credito* F_Solicitacao_ = nullptr;
  TF_Entidade2_Cliente_Documento_Credito* F_Documento_ = nullptr;
};

extern TF_Entidade2_Cliente* F_Entidade2_Cliente;
