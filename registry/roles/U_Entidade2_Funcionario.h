#pragma once
// TF_Entidade2_Funcionario ("Funcionário"): an entity's staff record of one
// company (a TALVO_RH.FUNCIONARIO row of TIPO PR), opened by the entity detail
// directly or through the per-company list. The row also holds the ERP rights
// of the database user it names (USERNAME), which every other screen reads;
// the "Permissões" tab shows only to an administrator (role TALVO_ADMIN or the
// user TALVO). Here: the record with its defaults and ordered checks, the save
// with the role row, the general, documents and industrial-maintenance tabs
// with their code lookups, photo and signature, the allowed companies,
// subordinates and permitted cost objects (stored row by row at once). The
// permission tabs are built in U_Entidade2_Funcionario_Permissoes.cpp, the
// payroll sub-tabs in U_Entidade2_Funcionario_Folha.cpp.
#include <functional>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

class TF_Entidade2_Funcionario : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Funcionario(ui::Component* owner);
  ~TF_Entidade2_Funcionario() override;

  db::Query qryFuncionario;
  db::UpdateSQL usqlFuncionario;
  db::DataSource dsFuncionario{&qryFuncionario};
  db::Query qryFuncEmpresa;
  db::DataSource dsFuncEmpresa{&qryFuncEmpresa};
  db::Query qryFuncSubordinado;
  db::DataSource dsFuncSubordinado{&qryFuncSubordinado};
  db::Query qryFuncDependente;
  db::DataSource dsFuncDependente{&qryFuncDependente};
  db::Query Q_Arquivo;  // the person's digital files (U_Entidade2_Funcionario_Arquivos.cpp)
  db::UpdateSQL Upd_Arquivo;
  db::DataSource dsArquivo{&Q_Arquivo};
  // The entity's other dismissed records (U_Entidade2_Funcionario_Demissao.cpp).
  db::Query Q_RegistroDemissoes;
  db::DataSource dsRegistroDemissoes{&Q_RegistroDemissoes};
  db::Query qryFuncObjCusto;  // every active cost object with PERMITIDO for this record (cache never applied)
  db::UpdateSQL usqlFuncObjCusto;
  db::DataSource dsFuncObjCusto{&qryFuncObjCusto};

  ui::PageControl* PageControl1;
  ui::TabSheet* tsGeral;
  ui::TabSheet* tsDocumentos;
  ui::TabSheet* tsEmpresaPermitida;
  ui::TabSheet* tsSubordinados;
  ui::TabSheet* tsObjCusto;
  ui::TabSheet* tbsPermissoes;
  ui::TabSheet* tbsFolhaPagamento;
  ui::TabSheet* tbsManutencaoInd;
  // "Geral"
  ui::DBEdit* dbeEmpresa;
  ui::SpeedButton* sbPesquisaEmpresa;
  ui::DBEdit* dbeObjCusto;
  ui::SpeedButton* sbPesquisaObjCusto;
  ui::DBEdit* dbeUserName;
  ui::SpeedButton* sbPesquisaUserName;
  ui::DBEdit* DBEdit2;  // account number
  ui::SpeedButton* b_conta_contabil;
  ui::DBEdit* DBEdit56;  // numeric reference
  ui::SpeedButton* SpeedButton2;
  ui::DBEdit* DBECodigoFuncao;
  ui::SpeedButton* sbPesquisaCodigoFuncao;
  ui::DBRadioGroup* dbrgSituacao;
  ui::Image* DBImage1;  // the signature
  // "Documentos"
  ui::DBEdit* DBEdit18;  // state of the identity card
  ui::SpeedButton* btnEstadoRG;
  ui::DBEdit* edtSeguradora;
  ui::SpeedButton* btnSeguradora;
  ui::DBEdit* dbePisPasep;
  ui::Image* Foto;
  // lists
  ui::GridTableView* dbgFuncEmpresa;
  ui::SpeedButton* sbAddEmpresa;
  ui::SpeedButton* sbExcEmpresa;
  ui::GridTableView* dbgSubordinado;
  ui::SpeedButton* sbAddSubordinado;
  ui::SpeedButton* sbExcSubordinado;
  ui::GridTableView* cxGrid1;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  // "Permissões": one page control of sub-tabs; every bound check box by its column
  ui::PageControl* PageControl2;
  struct CaixaPermissao {
    const char* nome;
    const char* coluna;
    ui::DBCheckBox* caixa;
  };
  std::vector<CaixaPermissao> caixasPermissao;
  ui::DBCheckBox* Caixa(const char* nome) const;
  ui::CheckBox* CheckBox1;  // "Pagamento Orçamento"
  ui::DBRadioGroup* cxDBRadioGroup3;      // commission mode
  ui::DBRadioGroup* DezeziDBRadioGroup1;  // approval mode of titles to pay
  ui::DBRadioGroup* DezeziDBRadioGroup4;  // release mode
  ui::DBRadioGroup* DezeziDBRadioGroup2;  // budget payment mode
  ui::DBRadioGroup* RB_Aprova_Pedido;
  ui::DBRadioGroup* RB_Aprova_Pedido_AGR;
  ui::Label* Label3;
  ui::Label* Label7;
  ui::Label* Label4;
  ui::Label* Label83;
  ui::Panel* pnlLeitorBalanca;
  ui::TabSheet* TabSheet9;  // the payroll permissions, always hidden
  // "Folha Pagamento" (U_Entidade2_Funcionario_Folha.cpp)
  ui::PageControl* PageControl3;
  ui::TabSheet* TabSheet8;  // "Identificação"
  ui::TabSheet* TabSheet2;  // "Admissão"
  ui::TabSheet* TabSheet5;  // "Dependentes"
  ui::TabSheet* TabSheet6;  // "Cálculo"
  ui::TabSheet* tsDemissao;
  ui::TabSheet* tsArquivosDigitais;
  // "Dependentes": the record's dependents, each opened in its dialog
  ui::GridTableView* DBGrid1;
  ui::SpeedButton* SpeedButton21;  // "&Adiciona"
  ui::SpeedButton* SpeedButton23;  // "&Modifica"
  ui::SpeedButton* SpeedButton22;  // "&Exclui"
  // "Copiar os dados do Funcionário": the payroll set-up of another record copied onto this one
  ui::Edit* edtFuncionario;
  ui::SpeedButton* btnFuncionario;
  ui::Label* lblFuncionario;
  ui::SpeedButton* btnExecutarCopia;
  void edtFuncionarioExit(ui::Component* sender);
  void btnExecutarCopiaClick(ui::Component* sender);
  // "Arquivos Digitais"
  ui::GridTableView* DBGrid2;
  ui::SpeedButton* B_AdicionaArquivo;
  ui::SpeedButton* B_ExcluiArquivo;
  // "Demissão": the record's dismissal, the entity's other dismissed records, the readmission
  ui::GridTableView* cxGrid2;
  ui::SpeedButton* SpeedButton1;  // "Exibir Detalhes"
  ui::SpeedButton* sbReadimitirFuncionario;
  ui::SpeedButton* B_Retornar;    // "&Retornar ao funcionário principal", shown on a dismissed record opened from the list
  void CriaDemissao();
  void AbreRegistroDemissoes();
  // A dismissed record of the list shown read-only (the current one saved first).
  void SpeedButton1Click(ui::Component* sender);
  void B_RetornarClick(ui::Component* sender);
  // A new record of the dismissed one's entity and company, with the new-record defaults.
  void sbReadimitirFuncionarioClick(ui::Component* sender);
  // "Exibir Detalhes" and "Readmitir Funcionário" after the general enabling.
  void HabilitaDemissao();
  bool MostrandoDemitido() const;
  // "Identificação": each code edit with its search button
  ui::DBEdit *DBEdit1, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit12, *DBEdit13,
      *DBEdit14, *DBEdit44, *DBEdit46, *DBEdit47, *DBEdit57;
  ui::SpeedButton *btnTipoFolha, *btnSindicato, *btnTipo, *btnCargo, *btnHorario, *btnGrauInstrucao, *btnTipoPagamento,
      *btnBanco, *btnVinculo, *btnJornada, *btnFPas, *btnPlanoSaude, *btnSEFIP, *btnCategoria, *b_funcao;
  ui::DBEdit* DBEdit15;  // admission CAGED (its id; searched by code)
  ui::SpeedButton* btnCagedA;
  ui::DBDateEdit* DateEdit1;  // admission date
  ui::DBEdit* DBEdit16;       // contractual salary
  ui::DBComboBox* cbPrimeiroPeriodo;
  ui::DBEdit* edtProrrogacao;
  ui::DBRadioGroup* rgPeriodicidadeExame;
  ui::DBDateEdit* dtUltimoExame;
  ui::DBCheckBox* ckbInsalubridade;
  ui::DBEdit* edtPercentualInsalubridade;
  ui::Label* lbPercentualInsalubridade;

  // Opens the entity's records (0 = any registration number or company).
  void AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa);
  void AtualizaParametros();
  void AtualizaComponente(bool editavel);
  // The save: checks, the record and its role row; true, or raises (EAbort after a message).
  bool GravaFuncionario();
  // A stored record for a child action: inserts one when there is none, saves pending edits;
  // false when the save was refused.
  bool GravaAntes(bool insereSeVazio);
  void AtualizaGridEmpresa(double sequencial);
  void AtualizaGridSubordinados(double sequencial);
  // The dependents read again, on the one saved (or the last).
  void AtualizaGridDependente(double idDependente);
  void SpeedButton21Click(ui::Component* sender);
  void SpeedButton23Click(ui::Component* sender);
  void SpeedButton22Click(ui::Component* sender);
  // The person's files read again (filed under the entity's code).
  void AbreArquivos();
  void B_AdicionaArquivoClick(ui::Component* sender);
  void B_ExcluiArquivoClick(ui::Component* sender);
  // The current file written to the temporary folder and handed to the desktop.
  void AbreArquivoDigital();
  bool Editando() const;
  void Edita();
  db::Field& F(const char* campo) { return qryFuncionario.FieldByName(campo); }

  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_GravaClick(ui::Component* sender);
  void PageControl1Change(ui::Component* sender);
  // general tab
  void dbeEmpresaExit(ui::Component* sender);
  void dbeObjCustoExit(ui::Component* sender);
  void dbeUserNameExit(ui::Component* sender);
  void DBEdit2Exit(ui::Component* sender);
  void SpeedButton2Click(ui::Component* sender);
  void dbePisPasepExit(ui::Component* sender);
  // photo and signature of a chosen file
  void CarregaFotoArquivo(const std::string& arquivo);
  void CarregaAssinaturaArquivo(const std::string& arquivo);
  void FotoDblClick(ui::Component* sender);
  void DBImage1DblClick(ui::Component* sender);
  void CarregaFoto();
  // lists
  void sbAddEmpresaClick(ui::Component* sender);
  void sbExcEmpresaClick(ui::Component* sender);
  void sbAddSubordinadoClick(ui::Component* sender);
  void sbExcSubordinadoClick(ui::Component* sender);
  // The PERMITIDO box of the current cost object changed to the value now in the row.
  void PermitidoAlterado();
  void b_SelecionarTodosClick(ui::Component* sender);
  void b_DesmarcarTodosClick(ui::Component* sender);
  void b_InverterSelecaoClick(ui::Component* sender);
  // payroll (U_Entidade2_Funcionario_Folha.cpp)
  void CriaFolha();
  void CriaArquivos();
  // Entering "Folha Pagamento": "Identificação" first, the company's FPAS for a record without one.
  void EntraFolha();
  // The FPAS code and description of the company's payroll parameter; false when it has none.
  bool FpasDaEmpresa(const db::Value& empresa, db::Value& codigo, db::Value& descricao);
  void PageControl3Change(ui::Component* sender);
  void DateEdit1Exit(ui::Component* sender);
  void cbPrimeiroPeriodoExit(ui::Component* sender);
  // The first period's dates from the admission, the extension's from the first period.
  void CalculaExperiencia();
  void CalculaProrrogacaoExperiencia();
  // Stops (after a message) when the first period is longer than the whole contract.
  void RecusaPrimeiroPeriodoLongo();
  void MostraPercentualInsalubridade(bool visivel);
  // permissions (U_Entidade2_Funcionario_Permissoes.cpp)
  void CriaPermissoes();
  void AplicaRegrasPermissoes(bool aoMostrar);
  void ModosSeguemCaixas();
  void AtualizaDescricaoRomaneioIntegrado();

  // The staff records of one entity (TIPO tipo; condicao adds to the conditions): the row with its
  // entity's address, the company and every code's description; those without dismissal first.
  static std::string SqlRegistro(const std::string& tipo, const std::string& condicao = "");
  // The statement of the database users a record may name (holders of TALVO_USER).
  static std::string SqlUsuarios(bool paraPesquisa);

private:
  struct Pesquisa {
    ui::DBEdit* edit;
    ui::SpeedButton* botao;
    std::function<void()> clique;
  };
  std::vector<Pesquisa> pesquisas_;
  void CriaTela();
  void CriaGeral();
  void CriaDocumentos();
  void CriaListas();
  void CriaPesquisas();
  void MontaAtualizacao();
  void NovoRegistro(db::DataSet& ds);
  void AntesDeGravar(db::DataSet& ds);
  std::string Config(const char* coluna) const;
  void Para(ui::TabSheet* aba, ui::Control* foco, const std::string& texto, bool informacao = true);
  void Foca(ui::Control* c);
  void ExcluiLinha(db::Query& q, const std::string& nome, const std::string& sql, const char* chave);
  void PercorreObjetos(int modo);
  std::vector<std::string> colunasTabela_;
  bool atualizacaoMontada_ = false;
  bool readmitindo_ = false;  // the readmission's row is written without the save's checks
  db::Value empresaLida_;     // the company of the stored record
  db::Value admissaoAntiga_;  // DATA_ADMISSAO when the record was read
  db::Value admissaoAoEntrar_;  // DATA_ADMISSAO when its edit was entered
};

extern TF_Entidade2_Funcionario* F_Entidade2_Funcionario;

class QPixmap;
// A staff record's photo (a file name of at most 30 characters, else refused with a message) and
// signature (a bitmap), each stored and committed by its own statement.
void GravaFotoFuncionario(const db::Value& codigoFuncionario, const std::string& arquivo);
// The stored photo (a bitmap when its file name says BMP, else JPEG); false without one.
bool LeFotoFuncionario(const db::Value& codigoFuncionario, QPixmap& foto);
// False (after the message) for a file whose extension is not bmp.
bool AssinaturaValida(const std::string& arquivo);
void GravaAssinaturaFuncionario(const db::Value& codigoFuncionario, const std::string& arquivo);

// The cost-object rows of an employee record, each stored (and committed) at once.
void IncluiObjetoCustoFuncionario(double funcionario, double objetoCusto);
void ExcluiObjetoCustoFuncionario(double funcionario, double objetoCusto);
