#pragma once
// TF_Entidade2_Representante ("Agente"): the sales-agent role of one entity,
// its TALVO_FIN.REPRESENTANTE row, opened by the entity detail's role button
// and, read-only, by the client form's agent list. Here: the agent row (code =
// the entity's code when free, defaults, save checks, the commission-type
// stamp), show, save, close with its checks, the preference fields and the
// wholesale/retail grouping, the commission tab with its payment criteria
// (per company they add up to 100). The clients tab is in
// U_Entidade2_Representante_Clientes.cpp, the team and substitutes in
// U_Entidade2_Representante_Equipe.cpp. The agent row waits in the entity
// detail's transaction; list rows are written at once.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Entidade2_Representante_Detalhe_Suplente;
class TF_Entidade2_Representante_Detalhe_Regiao;
class TF_Entidade2_Representante_Detalhe_Linha;
class TF_Entidade2_Representante_Detalhe_Especie_Cobranca;
class TF_Entidade2_RepresentanteCateg;

class TF_Entidade2_Representante : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Representante(ui::Component* owner);
  ~TF_Entidade2_Representante() override;

  // --- datasets ------------------------------------------------------------------------------
  db::Query qryRepresentante;
  db::UpdateSQL usqlRepresentante;
  db::DataSource dsRepresentante{&qryRepresentante};
  db::Query Q_Tipo_Comissao;
  db::DataSource DS_Tipo_Comissao{&Q_Tipo_Comissao};
  db::Query Q_Tipo_Comissao_Variavel;
  db::DataSource DS_Tipo_Comissao_Variavel{&Q_Tipo_Comissao_Variavel};
  db::Query Q_PagamentoComissao;
  db::UpdateSQL Upd_PagamentoComissao;
  db::DataSource DS_PagamentoComissao{&Q_PagamentoComissao};
  db::Query Q_Cliente_Representante;
  db::UpdateSQL Upd_Cliente_Representante;
  db::DataSource DS_Cliente_Representante{&Q_Cliente_Representante};
  db::Query Q_Bloqueio;
  db::DataSource DS_Bloqueio{&Q_Bloqueio};
  db::Query Q_Setor;  // the sectors of the agent's sales regions
  db::DataSource DS_Setor{&Q_Setor};
  db::Query Q_AgenteVendedor;
  db::UpdateSQL Upd_AgenteVendedor;
  db::DataSource DS_AgenteVendedor{&Q_AgenteVendedor};
  db::Query Q_Suplente;
  db::UpdateSQL Upd_Suplente;
  db::DataSource DS_Suplente{&Q_Suplente};

  // --- controls ------------------------------------------------------------------------------
  ui::PageControl* PageControl1;
  ui::TabSheet* tsComissoes;
  ui::TabSheet* TbsCliente;
  ui::TabSheet* TbsHistoricoBloqueio;
  ui::TabSheet* Preferencias;
  ui::TabSheet* TabSheet3;  // "Equipe Vendas"
  ui::TabSheet* TabSheet4;  // "Suplente"
  // commission
  ui::DBEdit* DBEdit1;  // commission type
  ui::SpeedButton* SpeedButton3;
  ui::DBEdit* dbeDescricaoTipoComissao;
  ui::DBEdit* DBEdit5;  // closing type
  ui::SpeedButton* SpeedButton4;
  ui::DBEdit* dbeDescricaoFechamento;
  ui::DBRadioGroup* dbrgTipoAgente;
  ui::DBCheckBox* cbBloqueioAutomatico;
  ui::DBCheckBox* cbVerificaLimite;
  ui::GroupBox* gbComissaoEquipe;
  ui::DBCheckBox* adrRecebe_comissao_equipe;
  ui::DBEdit* DBEdit7;  // team commission type
  ui::SpeedButton* btnTipoComissaoEquipe;
  ui::DBEdit* dbeDescricaoTipoEquipe;
  ui::Panel* Pn_BaseCalculo;
  ui::DBRadioGroup* rgBaseCalculo;
  ui::Panel* PnlBaseCalculo;
  ui::DBEdit* dbeDataAlteracaoTipo;
  ui::DBEdit* dbeUsuarioAlteracaoTipo;
  ui::DBEdit* dbeComissaoFixa;
  ui::DBEdit* dbeComissaoVariavel;
  ui::DBEdit* dbeFaturamento;
  ui::DBEdit* dbeLiquidacao;
  ui::PageControl* pcComissao;
  ui::TabSheet* tsComissaoVariavel;
  ui::TabSheet* tsCriterioPagamento;
  ui::GridTableView* grdComissaoVariavel;
  ui::GridTableView* DBGrid14;
  ui::Label* lblPercentualTotal;
  ui::SpeedButton* b_AdicionaCriterio;
  ui::SpeedButton* b_ModificaCriterio;
  ui::SpeedButton* b_ExcluiCriterio;
  // preferences
  ui::DBCheckBox* cbVendaBalcao;
  ui::DBCheckBox* cbVendaTelefone;
  ui::DBCheckBox* cbVendaVisita;
  ui::DBRadioGroup* rgVendaPadrao;
  ui::DBCheckBox* cbDescontoPromocional;
  ui::RadioGroup* rgTipoAgente;  // wholesale / retail grouping
  ui::GroupBox* gbAcrescimo;
  ui::DBEdit* dbePercentualLimite;
  ui::GroupBox* gbContabilidade;
  ui::DBEdit* DBEdit19;  // account number
  ui::SpeedButton* sbConta;
  ui::DBEdit* dbeDescricaoConta;
  ui::DBEdit* dbObjCusto;
  ui::SpeedButton* sbObjCusto;
  ui::DBEdit* dbeDescricaoObjCusto;
  ui::DBEdit* dbeSenhaPocket;
  ui::DBCheckBox* cbAbatimento;
  ui::DBRadioGroup* rgCobranca;
  ui::DBCheckBox* cbCampanha;
  // clients
  ui::GridTableView* DBGrid3;
  ui::GridColumn* colDocumento;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* btnInverterTodosImportar;
  ui::RadioButton* rbAtivo;
  ui::RadioButton* rbExcluido;
  ui::SpeedButton* b_add_cliente;
  ui::SpeedButton* b_del_cliente;
  ui::SpeedButton* b_Ativa;
  ui::GridTableView* grdBloqueio;
  // team and substitutes
  ui::DBEdit* dbdtCODIGO_GERENTE;
  ui::SpeedButton* B_gerente;
  ui::Label* lblGerente;
  ui::GridTableView* DBGrid8;
  ui::SpeedButton* b_AdicionaEquipe;
  ui::SpeedButton* b_ExcluiEquipe;
  ui::GridTableView* DBGrid1;
  ui::SpeedButton* b_AdicionaSuplente;
  ui::SpeedButton* b_ModificaSuplente;
  ui::SpeedButton* b_ExcluiSuplente;
  TF_Entidade2_Representante_Detalhe_Suplente* F_Suplente = nullptr;

  bool Excluiu_Regiao_Representante = false;
  db::Value tipoComissaoAnterior;
  // Set by the client form before showing: every control stays disabled but "&Sair".
  bool SomenteLeitura = false;

  // --- the agent row -------------------------------------------------------------------------
  bool Editando() const;
  // Saves the agent row and its role row (no transaction of its own); true, or raises.
  bool GravaRepresentante();
  // Pending edits saved, then the agent row in edit state.
  void Prepara();
  db::Field& R(const char* campo) { return qryRepresentante.FieldByName(campo); }
  db::Value CodigoAgente() const;
  bool EntidadeAtiva() const;
  void qryRepresentanteNewRecord(db::DataSet& ds);
  void qryRepresentanteAfterInsert(db::DataSet& ds);
  void qryRepresentanteBeforePost(db::DataSet& ds);

  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  // The closing checks; false keeps the screen open.
  bool VerificacoesFechamento(bool regrasDeVenda);
  void B_GravaClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  void HabilitaTela();

  // --- preferences ---------------------------------------------------------------------------
  void rgTipoAgenteClick(ui::Component* sender);
  void sbContaClick(ui::Component* sender);
  void DBEdit19Exit(ui::Component* sender);
  void sbObjCustoClick(ui::Component* sender);
  void dbObjCustoExit(ui::Component* sender);

  // --- commission ----------------------------------------------------------------------------
  void SpeedButton3Click(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void SpeedButton4Click(ui::Component* sender);
  void DBEdit5Exit(ui::Component* sender);
  void btnTipoComissaoEquipeClick(ui::Component* sender);
  void DBEdit7Exit(ui::Component* sender);
  void HabilitaComissaoEquipe(int flag);
  // The team-commission group follows the agent type; a change the team commission forbids goes back
  // (not when the row is loaded).
  void dbrgTipoAgenteChange(bool aoCarregar = false);
  void CriterioClick(ui::Component* sender);
  void AbreTipoComissao();
  void AbreCriterios();

  // --- clients (U_Entidade2_Representante_Clientes.cpp) ----------------------------------------
  void AbreClientes();
  void MarcaClientes(int modo);
  void rbAtivoClick(ui::Component* sender);
  void b_add_clienteClick(ui::Component* sender);
  void b_del_clienteClick(ui::Component* sender);
  void b_AtivaClick(ui::Component* sender);
  void BotoesClientes(bool peloRadio);

  // --- scope lists of "Preferências" (U_Entidade2_Representante_Preferencias.cpp) --------------
  db::Query Q_Categoria_Pedido;
  db::UpdateSQL Upd_Categoria_Pedido;
  db::DataSource DS_Categoria_Pedido{&Q_Categoria_Pedido};
  db::Query Q_Tabela_Preco;
  db::UpdateSQL Upd_Tabela_Preco;
  db::DataSource DS_Tabela_Preco{&Q_Tabela_Preco};
  db::Query Q_Condicao_Pagamento;
  db::UpdateSQL Upd_Condicao_Pagamento;
  db::DataSource DS_Condicao_Pagamento{&Q_Condicao_Pagamento};
  db::Query Q_Regiao_Venda;  // the agent's regions of the sector shown, through TALVO_VEN.V_REGIAO_REPRESENTANTE
  db::UpdateSQL Upd_Regiao_Venda;
  db::DataSource DS_Regiao_Venda{&Q_Regiao_Venda};
  TF_Entidade2_Representante_Detalhe_Regiao* F_Regiao = nullptr;
  ui::PageControl* PageControl2;
  ui::GridTableView* DBGrid6;  // categories
  ui::GridTableView* DBGrid9;  // price tables
  ui::SpeedButton* b_AdicionaCategoria;
  ui::SpeedButton* b_ExcluiCategoria;
  ui::SpeedButton* b_TodasCategorias;
  ui::SpeedButton* b_AdicionaTabela;
  ui::SpeedButton* b_ExcluiTabela;
  ui::SpeedButton* b_TodasTabelas;
  ui::GridTableView* DBGrid10;  // payment conditions
  ui::SpeedButton* b_AdicionaCondicao;
  ui::SpeedButton* b_ExcluiCondicao;
  ui::SpeedButton* b_TodasCondicoes;
  void AdicionaCondicaoClick(ui::Component* sender);
  void ExcluiCondicaoClick(ui::Component* sender);
  void TodasCondicoesClick(ui::Component* sender);
  ui::TabSheet* tsRegioes;
  ui::GridTableView* DBGrid12;  // sectors
  ui::GridTableView* DBGrid11;  // regions of the sector
  ui::SpeedButton* b_AdicionaRegiao;
  ui::SpeedButton* b_ExcluiRegiao;
  ui::SpeedButton* b_TodasRegioes;
  // Lines, with the agent's current budget for each.
  db::Query Q_Linha;
  db::UpdateSQL Upd_Linha;
  db::DataSource DS_Linha{&Q_Linha};
  TF_Entidade2_Representante_Detalhe_Linha* F_Linha = nullptr;
  ui::GridTableView* DBGrid7;
  ui::SpeedButton* b_AdicionaLinha;
  ui::SpeedButton* b_ModificaLinha;
  ui::SpeedButton* b_ExcluiLinha;
  ui::SpeedButton* b_TodasLinhas;
  void AdicionaLinhaClick(ui::Component* sender);
  void ModificaLinhaClick(ui::Component* sender);
  void ExcluiLinhaClick(ui::Component* sender);
  void TodasLinhasClick(ui::Component* sender);
  // Collection species, with the agent's minimum order for each.
  db::Query Q_Especie_Pagamento;
  db::UpdateSQL Upd_Especie_Pagamento;
  db::DataSource DS_Especie_Pagamento{&Q_Especie_Pagamento};
  TF_Entidade2_Representante_Detalhe_Especie_Cobranca* F_Especie = nullptr;
  ui::GridTableView* DBGrid13;
  ui::SpeedButton* b_AdicionaEspecie;
  ui::SpeedButton* b_ModificaEspecie;
  ui::SpeedButton* b_ExcluiEspecie;
  ui::SpeedButton* b_TodasEspecies;
  void AdicionaEspecieClick(ui::Component* sender);
  void ModificaEspecieClick(ui::Component* sender);
  void ExcluiEspecieClick(ui::Component* sender);
  void TodasEspeciesClick(ui::Component* sender);
  // Sales quotas; their page only where the company's activity branch is "OUTR".
  db::Query Q_Cota;
  db::UpdateSQL Upd_Cota;
  db::DataSource DS_Cota{&Q_Cota};
  ui::TabSheet* tsCotas;
  ui::GridTableView* DBGrid4;
  ui::SpeedButton* b_AdicionaCota;
  ui::SpeedButton* b_ExcluiCota;
  ui::SpeedButton* b_TodasCotas;
  void AdicionaCotaClick(ui::Component* sender);
  void ExcluiCotaClick(ui::Component* sender);
  void TodasCotasClick(ui::Component* sender);
  void AbreCotas();
  // The category dialog; its save and delete commit the session's transaction.
  TF_Entidade2_RepresentanteCateg* F_Categoria = nullptr;
  ui::SpeedButton* b_ModificaCategoria;
  void ModificaCategoriaClick(ui::Component* sender);
  // The numbering of the agent's orders (one row at most), edited in place.
  db::Query Q_Numeracao_Pedidos;
  db::UpdateSQL Upd_Numeracao_Pedidos;
  db::DataSource DS_Numeracao_Pedidos{&Q_Numeracao_Pedidos};
  ui::GroupBox* gbNumeracao;
  ui::DBEdit* dbeLote;
  ui::DBEdit* dbeValorLimite;
  ui::DBEdit* dbeUltimoPedido;
  ui::SpeedButton* b_AdicionaNumeracao;
  ui::SpeedButton* b_ExcluiNumeracao;
  void AdicionaNumeracaoClick(ui::Component* sender);
  void ExcluiNumeracaoClick(ui::Component* sender);
  // Posts a numbering row being typed (written at once).
  void GravaNumeracao();
  void AbreEscopo();
  // The sectors of the agent's regions, the first one current, and its regions.
  void AbreRegioes();
  void AdicionaRegiaoClick(ui::Component* sender);
  void ExcluiRegiaoClick(ui::Component* sender);
  void TodasRegioesClick(ui::Component* sender);
  void AdicionaCategoriaClick(ui::Component* sender);
  void ExcluiCategoriaClick(ui::Component* sender);
  void TodasCategoriasClick(ui::Component* sender);
  void AdicionaTabelaClick(ui::Component* sender);
  void ExcluiTabelaClick(ui::Component* sender);
  void TodasTabelasClick(ui::Component* sender);

  // --- team and substitutes (U_Entidade2_Representante_Equipe.cpp) ------------------------------
  void B_gerenteClick(ui::Component* sender);
  void dbdtCODIGO_GERENTEExit(ui::Component* sender);
  void b_AdicionaEquipeClick(ui::Component* sender);
  void b_ExcluiEquipeClick(ui::Component* sender);
  void b_AdicionaSuplenteClick(ui::Component* sender);
  void b_ModificaSuplenteClick(ui::Component* sender);
  void b_ExcluiSuplenteClick(ui::Component* sender);
  void AbreEquipe();

private:
  void CriaComissoes();
  void CriaPreferencias();
  void CriaClientes();
  void CriaEquipe();
  void CriaEscopo();
  void PreparaClientes();
  void PreparaEquipe();
  bool salvandoAoFechar_ = false;
};

extern TF_Entidade2_Representante* F_Entidade2_Representante;

namespace registro {
// The lookup dialog with criteria (TF_PesquisaGlobal2) over a statement: column `resultado` of the
// row chosen, null on cancel; word search on `campo` with the operator (1 "Contendo").
db::Value PesquisaAgente(const std::string& sql, int resultado, int campo, int operador = 1);
// The same with TF_PesquisaGlobal5 (operator 1 "Iniciado", 3 "Contendo"), the parameters bound.
db::Value PesquisaAgente5(const std::string& sql, int resultado, int campo, int operador, const db::Params& parametros = {});
}  // namespace registro
