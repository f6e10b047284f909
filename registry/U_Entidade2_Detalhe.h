#pragma once
// TF_Entidade2_Detalhe: the dialog over one entity (company, person, party
// abroad): its data laid out by kind and the firm's country, the checks
// before it is written, the copy of its data into its role rows, its roles,
// document and postal-code checks, phones and e-mails, and activation. One
// transaction of the shared database is open while the dialog works; it is
// committed at close, by "&Novo" and after a role form.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"
#include "registry/ServicosRegistro.h"

// The roles, in the order of the dialog's role group.
enum TTipoEntidade { teAssessor, teCliente, teFornecedor, teFuncionario, tePecuarista, teRepresentante,
                     teTransportadora, teCooperado, teTerceiro, teQuantidade };
// CODIGO_TIPO_ENTIDADE of each role.
int CodigoTipoEntidade(TTipoEntidade tipo);
// The caption of each role's radio button.
std::string NomeTipoEntidade(TTipoEntidade tipo);

enum class TTipoConsulta { Cadastro, Consulta, Pesquisa, ConsultaParcial };

namespace registro {
// An entity's common data, as the role forms read it (PegaDadosEntidade).
struct TEntidade {
  int ID = 0;
  int CodigoEntidade = 0;
  std::string Aprovacao, TipoPessoa, CGC, IE, Nome;
  double DataNascimento = 0;
  std::string Fantasia, CEP, Endereco, Numero, Bairro, Cidade, UF, CaixaPostal, EMail, Fone, FAX, Obs, Celular;
  double DataValidade = 0;
};
}  // namespace registro

class TF_Entidade2_Detalhe : public TF_DetailGrid2 {
public:
  explicit TF_Entidade2_Detalhe(ui::Component* owner);
  ~TF_Entidade2_Detalhe() override;

  // --- the entity and its configuration --------------------------------------
  db::Query qryEntidade;
  db::UpdateSQL usqlEntidade;
  db::DataSource DS_Entidade{&qryEntidade};
  db::Query Q_ConfigTalvo;
  db::Query Q_Parametro_Setup;
  db::Query Q_Telefones;
  db::UpdateSQL Upd_Telefones;
  db::DataSource DS_Telefones{&Q_Telefones};
  db::Query Q_Email;
  db::UpdateSQL Upd_Email;
  db::DataSource Ds_emails{&Q_Email};
  // Clients with the entity's postal code, street and number (the same-address dialog).
  db::Query qryLocalizaEnderecoClientes;
  // The role queries: an entity has a role when its query has a row.
  std::array<std::unique_ptr<db::Query>, teQuantidade> qryTipos;
  db::Query& qryCliente() { return *qryTipos[teCliente]; }
  db::Query& qryFuncionario() { return *qryTipos[teFuncionario]; }
  db::Query& qryTerceiro() { return *qryTipos[teTerceiro]; }

  // --- controls ----------------------------------------------------------------
  ui::SpeedButton* B_Historico;
  ui::SpeedButton* B_Bloquear;
  ui::Panel* pnlInativa;  // "ENTIDADE INATIVADA"
  ui::Panel* pnlConsultaSefaz;  // in front while the taxpayer lookup runs
  ui::PageControl* PageControl1;
  ui::TabSheet* tsDados;
  ui::TabSheet* tsTelefones;
  ui::TabSheet* tsEmail;
  ui::DBEdit* dbeEntidade;
  ui::DBText* lbCadastro;
  ui::DBRadioGroup* dbrgFormaJuridica;
  ui::Label* lbCPF_CNPJ;
  ui::DBEdit* dbeCPF_CNPJ;
  ui::SpeedButton* sbPesquisaCPF_CNPJ;
  ui::DBCheckBox* CB_DocumentoTemporario;
  ui::Label* lbRG;
  ui::DBEdit* DBERG;
  ui::Label* lbRG_IE;
  ui::DBEdit* dbeRG_IE;
  ui::DBEdit* DBIE_MUNI;
  ui::Label* lbRazaoSocial;
  ui::DBEdit* dbeRazaoSocial;
  ui::DBEdit* dbeNomeFantasia;
  ui::DBEdit* dbeCEP;
  ui::SpeedButton* sbPesquisaCEP;
  ui::SpeedButton* sbCadastroCep;
  ui::DBEdit* dbeEndereco;
  ui::DBEdit* DBENUMERO;
  ui::Label* lbComplemento;
  ui::DBEdit* DBECOMPLEMENTOENDERECO;
  ui::DBEdit* dbeBairro;
  ui::DBEdit* dbeCidade;
  ui::DBEdit* dbeUF;
  ui::DBEdit* DBEPais;
  ui::SpeedButton* b_pais;
  ui::DBText* lbDescricaoPais;
  ui::DBEdit* dbeTelefone;
  ui::DBEdit* dbeFAX;
  ui::DBEdit* DBEdit1;  // mobile
  ui::Label* lbTelefone;
  ui::Label* lbFAX;
  ui::Label* lbCelular;
  ui::DBEdit* dbeEmail;
  ui::DBEdit* DBCodigoIntegracao;
  ui::DBMemo* DBContato;
  ui::DBMemo* dbeObservacao;
  ui::GroupBox* gbDadosAdicionais;
  ui::DBCheckBox* CkSimplesNacional;
  ui::SpeedButton* SpeedButton1;  // "Obter dados na SEFAZ e atualizar"
  ui::Label* lbNascimento;
  ui::DBDateEdit* DBDateEdit1;
  ui::DBCheckBox* CB_NaoContribuenteICMS;
  ui::DBCheckBox* chkParteRelacional;
  ui::Panel* pnlRegimeEspecial;
  ui::DBCheckBox* chkRegimeEspecial;
  ui::GroupBox* gbTipos;  // "Tipos da Entidade"
  std::array<ui::CheckBox*, teQuantidade> cbTipos{};
  ui::RadioGroup* rgTipos;  // one radio button per role (rbAssessorPecuario … rbTerceiro)
  ui::Button* bbEditTipoEntidade;
  ui::Button* bbDelTipoEntidade;
  ui::GridTableView* gridTelefones;
  ui::SpeedButton* B_Adiciona;
  ui::SpeedButton* B_Exclui;
  ui::GridTableView* gridEmails;
  ui::SpeedButton* SpeedButton24;  // "&Adiciona"
  ui::SpeedButton* SpeedButton25;  // "E&xclui"

  // --- what openers and role forms use ------------------------------------------
  std::string situacao;  // "N" new, "A" existing
  bool cadastraEnderecoCliente = false;
  bool ativandoDaTelaVeiculos = false;
  double codigoFuncionarioVeiculo = 0;

  void PreparaDetalhe(int IDEnt, bool Insere);
  bool GravaEntidade();
  void PegaDadosEntidade(registro::TEntidade& Entidade);
  bool Verifica_Permissao_Manutencao_Agente();
  void ConsultarDadosSefaz(const std::string& CNPJ, const std::string& UF, double codigoEmpresa, double codigoCliente,
                           TTipoConsulta tipo);
  // The radio button of a role.
  QRadioButton* rb(TTipoEntidade tipo) const;
  // The role selected in the role group (teQuantidade when none).
  TTipoEntidade TipoSelecionado() const;
  void SelecionaTipo(TTipoEntidade tipo);
  bool TemTipo(TTipoEntidade tipo) const { return cbTipos[tipo]->Checked(); }
  bool Permitido(TTipoEntidade tipo) const { return permitidos_.count(tipo) > 0; }
  // The user's taxpayer lookup (null when it is not in this version).
  IConsultaSefaz* F_SEFAZ() const { return sefaz_.get(); }

  // --- handlers ------------------------------------------------------------------
  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormCloseQuery(ui::Component* sender, bool& canClose);
  void FormClose(ui::Component* sender, ui::CloseAction& action);
  void B_NovoClick(ui::Component* sender);
  void B_GravaClick(ui::Component* sender);
  void B_SairClick(ui::Component* sender);
  void B_BloquearClick(ui::Component* sender);
  void B_HistoricoClick(ui::Component* sender);
  void dbrgFormaJuridicaClick(ui::Component* sender);
  void dbrgFormaJuridicaExit(ui::Component* sender);
  void dbeCPF_CNPJExit(ui::Component* sender);
  bool ValidaCpfCnpj();
  void sbPesquisaCPF_CNPJClick(ui::Component* sender);
  void dbeRG_IEExit(ui::Component* sender);
  void dbeRG_IEKeyPress(ui::Component* sender, char16_t& key);
  void dbeCEPExit(ui::Component* sender);
  bool CepCadastrado(const std::string& cep);
  void sbPesquisaCEPClick(ui::Component* sender);
  void sbCadastroCepClick(ui::Component* sender);
  void b_paisClick(ui::Component* sender);
  void DBEPaisExit(ui::Component* sender);
  void SpeedButton1Click(ui::Component* sender);
  void dbeRazaoSocialExit(ui::Component* sender);
  void dbeTelefoneExit(ui::Component* sender);
  void dbeFAXExit(ui::Component* sender);
  void DBEdit1Exit(ui::Component* sender);
  void ValidaTelefone(int modo, const std::string& texto, const std::string& tipo);
  void rbTipoClick(ui::Component* sender);
  void bbEditTipoEntidadeClick(ui::Component* sender);
  void bbDelTipoEntidadeClick(ui::Component* sender);
  // Opens the client role form (after the same-address dialog, when configured).
  void AbreCliente();
  // Opens the carrier role form (none when the current company has no row).
  void AbreTransportadora();
  void B_AdicionaClick(ui::Component* sender);
  void B_ExcluiTelefoneClick(ui::Component* sender);
  void SpeedButton24Click(ui::Component* sender);
  void SpeedButton25Click(ui::Component* sender);
  void qryEntidadeBeforePost(db::DataSet& ds);
  void Q_TelefonesBeforePost(db::DataSet& ds);
  void Q_EmailBeforePost(db::DataSet& ds);
  void CarregaTiposEmail();
  // The billing e-mail rule: stops with its message when a client registered
  // from the configured date on has no billing e-mail.
  void ValidaEmailFaturamento();
  void VerificaCpfCnpjDuplicado();
  void AbreConsultasTipos(bool abre);
  void CarregaPermissoesTipos();
  void MarcaTiposEntidade();
  void HabilitaTiposEntidade();

  double Config(const std::string& coluna) const;
  std::string ConfigTexto(const std::string& coluna) const;
  int PaisEmpresa() const { return static_cast<int>(Config("CODIGO_PAIS_EMPRESA")); }
  std::string Tipo() const;
  bool EditandoEntidade() const;

private:
  void EscreveEntidade();
  void CopiaParaPapeis();
  void AplicaAtivacao();
  void GravaLinha(db::Query& q, db::UpdateSQL& u);
  void PostaEmail();
  bool ConfirmaTransacao();
  void RegistraOcorrenciaConsulta(const std::string& cnpj, double codigoCliente);
  void RegistraBloqueioSefaz(double codigoCliente);
  void EstadoMudou();
  void Foca(ui::Control* controle);
  void Para(ui::Control* foco, const std::string& texto, ui::MsgDlgType tipo = ui::mtError);
  std::string MASK_CPF, MASK_CNPJ;
  std::string cnpj;                  // last document accepted on leaving its field
  std::string documentoAoEditar_;    // the document when editing began
  std::set<int> permitidos_;
  std::unique_ptr<IConsultaSefaz> sefaz_;
  std::unique_ptr<IConsultaCEP> cep_;
  bool saindoDocumento_ = false;
  std::vector<std::pair<ui::Control*, int>> topos_;  // rows below the complement, as laid out for "E"
  db::DataSetState estadoAnterior_ = db::DataSetState::Inactive;
};

extern TF_Entidade2_Detalhe* F_Entidade2_Detalhe;
