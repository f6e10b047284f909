#pragma once
// TF_Entidade2_Fornecedor ("Fornecedor"): the supplier role of one entity,
// its single TALVO_MAT.FORNECEDOR row, opened by the entity detail's role
// button; it reads the entity through the detail's global instance. Here:
// the supplier row (defaults of a new supplier, the ordered checks before it
// is written, its save with the entity's common data and the role row), the
// PIX key, the code lookups, the receiving rules, the purchase-block history
// and the occurrences. A child button first saves the supplier (creating it
// when the entity has none yet) and opens its dialog only when that worked.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"

class TF_Entidade2_Fornecedor : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Fornecedor(ui::Component* owner);
  ~TF_Entidade2_Fornecedor() override;

  // --- datasets --------------------------------------------------------------------------
  db::Query qryFornecedor;
  db::UpdateSQL usqlFornecedor;
  db::DataSource dsFornecedor{&qryFornecedor};
  db::Query qryBloqueio;
  db::DataSource dsBloqueio{&qryBloqueio};
  db::Query Q_Ocorrencia;
  db::UpdateSQL pd_Ocorrencia;
  db::DataSource DS_Ocorrencia{&Q_Ocorrencia};
  db::Query qryArmazem;
  db::UpdateSQL updtArmazem;
  db::DataSource dsArmazem{&qryArmazem};
  db::Query qryGrupoFornecedor;  // the supplier's family/group lines, with their names
  db::DataSource dsGrupoFornecedor{&qryGrupoFornecedor};
  db::Query qryFornecimento;  // the supplier's materials of the current line's family and group
  db::DataSource dsFornecimento{&qryFornecimento};
  db::Query Q_ParametroConta;  // the supplier's accounts per company, written at once
  db::UpdateSQL Upd_ParametroConta;
  db::DataSource DS_ParametroConta{&Q_ParametroConta};
  db::Query qryContaCategoria;  // the supplier's accounts per entry category, read only (the dialog writes them)
  db::DataSource dsContaCategoria{&qryContaCategoria};
  db::Query Q_ContaCorrenteEntidade;
  db::UpdateSQL UPD_ContaCorrenteEntidade;
  db::DataSource DS_ContaCorrenteEntidade{&Q_ContaCorrenteEntidade};

  // --- controls --------------------------------------------------------------------------
  ui::SpeedButton* b_bloquear;  // "&Bloquear Compra" / "Des&bloquear Compra"
  ui::PageControl* PageControl1;
  ui::TabSheet* tsInformacoes;
  ui::TabSheet* tbsRecebimento;
  ui::TabSheet* TabFiscal;
  ui::TabSheet* tsDesenpenho;
  ui::TabSheet* tsFornecimento;
  ui::TabSheet* tsContabilidade;
  ui::TabSheet* tsHistBloqueio;
  ui::TabSheet* tsOcorrencia;
  ui::TabSheet* tsArmazem;   // only for companies of the agribusiness branch
  ui::TabSheet* TabSheet1;   // "Contas Bancárias"
  // Informações
  ui::DBEdit* dbeVendedor;
  ui::DBEdit* dbeCNPJMatriz;
  ui::DBEdit* dbeBanco;
  ui::SpeedButton* sbPesquisaBanco;
  ui::DBText* lbDescricaoBanco;
  ui::DBEdit* dbeAgencia;
  ui::DBEdit* dbeDigitoAgencia;
  ui::DBEdit* dbeConta;
  ui::DBEdit* dbeDigitoConta;
  ui::DBEdit* DBEdit26;  // purchase-order layout
  ui::SpeedButton* b_layout;
  ui::DBText* lbLayout;
  ui::DBEdit* DBEdit31;  // supplier type code
  ui::SpeedButton* b_Tipo;
  ui::DBText* lbTipo;
  ui::DBRadioGroup* rgFormaEnvioCotacao;
  ui::DBRadioGroup* rgFormaLancamento;
  ui::DBRadioGroup* rdgTipoChavePix;
  ui::DBMemo* memChavePix;
  ui::Panel* pnlPessoaFisica;
  ui::DBEdit* dbeOrgaoEmissorRG;
  ui::DBEdit* dbeInscricaoINSS;
  ui::GroupBox* gbSEFIP;
  ui::DBEdit* dbeCBO;
  ui::DBRadioGroup* rgSituacao;
  ui::DBRadioGroup* rgTipoConta;
  ui::DBCheckBox* cbPrazoFixo;
  ui::DBRadioGroup* rgTipoFornecedor;
  // Recebimento
  ui::DBComboBox* cbOrgaoSanitario;
  ui::DBEdit* DBEditCodigoInspecao;
  ui::DBLookupComboBox* DBLkpCb_FormaRecepProdMat;
  ui::DBEdit* DBE_RecModeloArquivoFornecedor;
  ui::SpeedButton* Btn_RecModeloArquivo;
  ui::DBText* lbModeloArquivo;
  ui::DBEdit* DBE_RecModeloEtiquetaFornecedor;
  ui::SpeedButton* Btn_RecModeloEtiqueta;
  ui::DBText* lbModeloEtiqueta;
  // Fiscal
  ui::DBRadioGroup* rgFormaCalculoDifal;
  ui::DBCheckBox* cbRetencaoIVA;
  ui::DBCheckBox* cbLiminar;
  ui::DBCheckBox* cbPrevidencia;
  ui::DBLookupComboBox* cbNaturezaEstabelecimento;
  // Índices de desempenho
  ui::DBEdit* dbePrecoJusto;
  ui::DBEdit* dbeQualidade;
  ui::DBEdit* dbePontualidade;
  ui::DBEdit* dbeAtendimento;
  ui::DBEdit* dbeTotal;
  ui::DBCheckBox* cbChequeDevolvido;
  ui::DBCheckBox* cbChequeRoubado;
  ui::DBCheckBox* cbProtesto;
  ui::DBCheckBox* cbAcaoJudicial;
  ui::DBCheckBox* cbPontualidadePagamento;
  ui::DBRadioGroup* rgBalancoAtual;
  ui::DBRadioGroup* rgBalancoUltimo;
  ui::DBRadioGroup* rgBalancoPenultimo;
  // Fornecimento: the lines above, the materials of the current line below, each with a search box
  ui::ComboBox* cbCampoGrupo;
  ui::Edit* edtPesquisaGrupo;
  ui::GridTableView* dbgGrupoFornecedor;
  ui::ComboBox* cbCampoMaterial;
  ui::Edit* edtPesquisaMaterial;
  ui::DBGrid* DBGrid5;  // multi-select
  ui::SpeedButton* sbAdicionaGrupo;
  ui::SpeedButton* sbModificaGrupo;
  ui::SpeedButton* sbExcluiGrupo;
  ui::SpeedButton* sbAdicionaMaterial;
  ui::SpeedButton* sbModificaMaterial;
  ui::SpeedButton* sbExcluiMaterial;
  ui::SpeedButton* sbAdicionaTodos;  // "Adicionar &Todos"
  ui::ProgressBar* pbMateriais;      // shown while the materials of a line are added
  // Contabilidade: the general account and its entry history, or the accounts per company; the
  // accounts per entry category; the automatic analytic account when the company's group uses it
  ui::GridTableView* DBGrid3;
  ui::SpeedButton* sbAdicionaContaEmpresa;
  ui::SpeedButton* sbExcluiContaEmpresa;
  ui::GridTableView* dbeContabilidade;
  ui::SpeedButton* sbAdicionaContaCategoria;
  ui::SpeedButton* sbModificaContaCategoria;
  ui::SpeedButton* sbExcluiContaCategoria;
  ui::Panel* Pnl_ContaAnaliticaAutomatica;
  ui::Edit* Edt_ContaSintetica;
  ui::SpeedButton* SpB_ContaSintetica;
  ui::Label* Lbl_ContaAnalitica;
  ui::SpeedButton* SpB_ConfirmaContaAnalitica;
  ui::DBEdit* dbeContaContabil;
  ui::SpeedButton* sbPesquisaContaContabil;
  ui::DBText* lbDescricaoConta;
  ui::DBEdit* dbeHistorico;
  ui::SpeedButton* sbPesquisaHistorico;
  ui::DBText* lbDescricaoHistorico;
  // Histórico de bloqueio
  ui::GridTableView* grdBloqueio;
  // Ocorrência
  ui::GridTableView* DBGrid1;
  ui::SpeedButton* sbAdicionaOcorrencia;
  ui::SpeedButton* sbModificaOcorrencia;
  ui::SpeedButton* sbExcluiOcorrencia;
  // Armazém
  ui::GridTableView* DBGrid2;
  ui::SpeedButton* sbAdicionaArmazem;
  ui::SpeedButton* sbModificaArmazem;
  ui::SpeedButton* sbExcluiArmazem;
  // Contas Bancárias
  ui::GridTableView* DBGrid4;
  ui::SpeedButton* sbAdicionaConta;
  ui::SpeedButton* sbModificaConta;
  ui::SpeedButton* sbExcluiConta;

  // The material dialog reads it: opened to change an existing line.
  bool modifica = false;

  // Writes the supplier row (true), or stops with a silent abort after saying why.
  bool GravaFornecedor();
  // What a child button runs first: the supplier row exists and is saved (true) or it could not be.
  bool SalvaFornecedorPrimeiro();
  bool Editando() const;
  db::Field& F(const char* campo) { return qryFornecedor.FieldByName(campo); }

  // --- handlers ------------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravaClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void b_bloquearClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  void qryFornecedorNewRecord(db::DataSet& ds);
  void qryFornecedorAfterInsert(db::DataSet& ds);
  void qryFornecedorBeforePost(db::DataSet& ds);
  void rdgTipoChavePixClick(ui::Component* sender);
  void memChavePixKeyPress(ui::Component* sender, char16_t& key);
  void memChavePixExit(ui::Component* sender);
  void sbPesquisaBancoClick(ui::Component* sender);
  void dbeBancoExit(ui::Component* sender);
  void b_layoutClick(ui::Component* sender);
  void DBEdit26Exit(ui::Component* sender);
  void b_TipoClick(ui::Component* sender);
  void DBEdit31Exit(ui::Component* sender);
  void Btn_RecModeloArquivoClick(ui::Component* sender);
  void DBE_RecModeloArquivoFornecedorExit(ui::Component* sender);
  void Btn_RecModeloEtiquetaClick(ui::Component* sender);
  void DBE_RecModeloEtiquetaFornecedorExit(ui::Component* sender);
  void DBLkpCb_FormaRecepProdMatClick(ui::Component* sender);
  void LimpaModelosRecepcao();
  void HabilitaOrgaoSanitario();
  void sbPesquisaContaContabilClick(ui::Component* sender);
  void dbeContaContabilExit(ui::Component* sender);
  void sbPesquisaHistoricoClick(ui::Component* sender);
  void dbeHistoricoExit(ui::Component* sender);
  void sbAdicionaOcorrenciaClick(ui::Component* sender);
  void sbModificaOcorrenciaClick(ui::Component* sender);
  void sbExcluiOcorrenciaClick(ui::Component* sender);
  // The child buttons of the warehouses and the bank accounts: "Adiciona", "Modifica" or "Exclui" by the sender.
  void ArmazemClick(ui::Component* sender);
  void ContaClick(ui::Component* sender);
  // The dialogs' call-backs: re-read the lines or the materials and stand on the row named (the last when gone).
  void AtualizaGridFamiliaGrupo(const db::Value& CFornec, const db::Value& CFamilia, const db::Value& CGrupo);
  void AtualizaGridMaterial(const db::Value& CFornec, const db::Value& CMaterial);
  void AtualizaBotoesFornecimento();
  // Re-reads the lines of the supplier (and so the materials of the first).
  void AbreFornecimento();
  void AbreMateriais();
  void sbAdicionaGrupoClick(ui::Component* sender);
  void sbModificaGrupoClick(ui::Component* sender);
  void sbExcluiGrupoClick(ui::Component* sender);
  void sbAdicionaTodosClick(ui::Component* sender);
  void sbAdicionaMaterialClick(ui::Component* sender);
  void sbModificaMaterialClick(ui::Component* sender);
  void sbExcluiMaterialClick(ui::Component* sender);
  // Adds, each in a transaction of its own, every material of the line's family and group the
  // supplier has not got yet, under its own code; stops at the first refusal (those before stay).
  void IncluiMateriaisDaLinha(db::Query& materiais);
  // Accounts per company: "Adiciona" (refused while the general account is filled), "Exclui",
  // the column exits and F3 of the grid, the checks before a row is posted.
  void sbAdicionaContaEmpresaClick(ui::Component* sender);
  void sbExcluiContaEmpresaClick(ui::Component* sender);
  void DBGrid3ColExit(ui::GridColumn* coluna);
  void DBGrid3KeyDown(ui::GridColumn* coluna, int& key);
  void Q_ParametroContaBeforePost(db::DataSet& ds);
  void AbreContasPorEmpresa();
  // "Atenção: Usuário sem permissão ..." when the company (0: any) has no active last-level supplier account.
  void VerificaContasFornecedor(int64_t empresa);
  // Accounts per entry category: "Adiciona" saves the supplier first and opens the dialog for a new row,
  // "Modifica" for the current row, "Exclui" deletes it; the dialog's call-back re-reads the grid.
  void sbAdicionaContaCategoriaClick(ui::Component* sender);
  void sbModificaContaCategoriaClick(ui::Component* sender);
  void sbExcluiContaCategoriaClick(ui::Component* sender);
  void AtualizaGridContabilidade(const db::Value& CFornec);
  void AbreContasPorCategoria();
  // The automatic analytic account: shown on "Contabilidade" when the company's group uses it, locked
  // while the supplier has an account for the current company; "Confirma" has the database create it.
  void MostraContaAnaliticaAutomatica();
  void PreparaContaAnaliticaAutomatica();
  bool ExisteContaContabilFornecedor(int64_t empresa, const db::Value& fornecedor);
  bool ExisteContaVinculada(int64_t empresa, const db::Value& fornecedor);
  void InsereContaAnaliticaFornecedor(const std::string& contaSintetica, int64_t empresa, const db::Value& fornecedor);
  void CarregaContaContabilFornecedor(const db::Value& fornecedor);
  void SpB_ContaSinteticaClick(ui::Component* sender);
  void Edt_ContaSinteticaExit(ui::Component* sender);
  void SpB_ConfirmaContaAnaliticaClick(ui::Component* sender);
  // Re-reads the bank accounts of the supplier's entity.
  void AbreContas();
  // The purchase-block history's latest type ("B" blocked) and the button's caption from it.
  void LeUltimoBloqueio();

private:
  void CriaInformacoes();
  void CriaRecebimento();
  void CriaFiscalDesempenho();
  void CriaContabilidade();
  void CriaContasPorEmpresa();
  void CriaContasPorCategoria();
  void CriaContaAnaliticaAutomatica();
  int Q_ParametroContaTag = 0;  // 1 while "Adiciona" appends: the grid inserts no row by itself
  void CriaHistoricos();
  void CriaArmazemContas();
  void CriaFornecimento();
  void PesquisaNaGrade(ui::ComboBox* campo, ui::Edit* texto, db::Query& q, const std::vector<std::string>& colunas);
  void AbreFilhos();
  void Para(ui::TabSheet* aba, ui::Control* foco, const std::string& texto);
  void Foca(ui::Control* controle);
  void Edita();
  void CodigoKeyDown(ui::Component* sender, int& key, int shift);
  std::string MASK_CNPJ;
  std::string ultimoBloqueio_;
};

extern TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor;

namespace registro {
// The word-search dialog over a statement (filtered by :wordsearch when busca): the chosen row's
// column, null when cancelled. The supplier screen and its dialogs share it.
db::Value PesquisaPalavra(ui::Component& dono, const std::string& sql, int coluna, bool busca = true,
                          const std::string& titulo = "");
}  // namespace registro
