#pragma once
// The notification dialog: one e-mail per chosen registry entity is written
// to the queue TALVO.NOTIFICACAO (attachments in TALVO.NOTIFICACAO_ANEXO),
// which a mailer outside the system sends. The calling screen hands over the
// entities with their text variables (tags) and may attach files; the user
// edits recipients, sender, subject and message. Addresses typed for an
// entity that it does not have yet join its e-mail list.
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Form5.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

// A placeholder of the message ("<CLIENTE_RAZAO_SOCIAL>") and its text.
class TTag {
public:
  TTag(std::string variavel = {}, std::string valor = {}) : variavel(std::move(variavel)), valor(std::move(valor)) {}
  std::string variavel;
  std::string valor;
};

// A file to attach; idEntidade 0 means every recipient.
class TAnexo {
public:
  std::string nomeArquivo;     // without folder
  std::string caminhoArquivo;  // full path
  std::string tamanhoArquivo;  // formatted size
  double idEntidade = 0;
};

// A recipient entity with its tags (owned).
class TEntidade {
public:
  explicit TEntidade(double idEntidade = 0) : idEntidade(idEntidade) {}
  double idEntidade;
  std::vector<std::unique_ptr<TTag>> ListaTags;
  // Adds the tag under its variable name; always false.
  bool adicionarTag(std::unique_ptr<TTag> tag);
  void adicionarTag(const std::string& variavel, const std::string& valor);
  TTag* Tag(const std::string& variavel) const;
};

// The caller's entities, in order; the caller owns them.
using TListaEntidades = std::vector<std::unique_ptr<TEntidade>>;

// One notification to one entity. Points at the dialog's attachments and the
// caller's entity; owns neither.
class TNotificacoes {
public:
  double chave = 0;  // the entity id
  std::string tabela;
  std::string remetente;
  std::string destinatario;  // addresses separated by ";"
  std::string assunto;
  std::string mensagem;
  std::string nome;
  double codigoEmpresa = 0;
  double idProcesso = 0;
  std::vector<TAnexo*> ListaAnexos;
  TEntidade* Entidade = nullptr;
};

// A two-column list of attached files.
class ListView : public ui::WidgetControl<QTreeWidget> {
public:
  ListView(ui::Component* owner, std::string_view name, QWidget* parent = nullptr);
  void AddLine(const std::string& arquivo, const std::string& tamanho);
  int Count() const { return topLevelItemCount(); }
  std::string Text(int linha, int coluna = 0) const;
  int Selected() const;
  void SetSelected(int linha);
  void DeleteLine(int linha);
  ui::NotifyEvent OnDblClick;
};

class TF_Notify : public TF_Single_Form5 {
public:
  explicit TF_Notify(ui::Component* owner);
  ~TF_Notify() override;

  ui::SpeedButton* btnEnviar;
  ui::Panel* pnlRemetente;
  ui::Label* lblRemetente;
  ui::ComboBox* cmbRemetente;
  ui::Panel* pnlDados;
  ui::Label* lblAssunto;
  ui::Edit* edtAssunto;
  ui::SpeedButton* btnLocalizarAssunto;
  ui::Label* lblMensagem;
  ui::Memo* meMensagens;
  ui::GroupBox* grpDestinatarios;
  ui::GridTableView* grdDestinatarioDBTableView1;
  ui::GridColumn* grdDestinatarioSELECIONADO;
  ui::GridColumn* grdDestinatarioCODIGO_CLIENTE;
  ui::GridColumn* grdDestinatarioRAZAO_SOCIAL;
  ui::GridColumn* grdDestinatarioEMAIL;
  ui::SpeedButton* btnEmailDestinatario;
  ui::SpeedButton* b_SelecionarTodos;
  ui::SpeedButton* b_DesmarcarTodos;
  ui::SpeedButton* b_InverterSelecao;
  ui::Panel* pnlAnexo;
  ui::Label* lblAnexo;
  ui::SpeedButton* btnAnexarArquivo;
  ui::SpeedButton* btnRemoverAnexo;
  ListView* lvAnexos;
  // The recipients, in memory only.
  db::MemTable qryDestinatario;
  db::DataSource dsDestinatario{&qryDestinatario};

  // The file chooser (opdCaminhoDocumento): the chosen path, empty on cancel.
  std::function<std::string()> opdCaminhoDocumento;

  // The notification last built.
  TNotificacoes* notificacoes = nullptr;

  void gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela, TListaEntidades& ListaEntidade,
                             double vCodigoEmpresa, bool vExibiListaAnexos);
  // Attaches a copy of the file for one entity (0: every one); false when the
  // file name is already attached.
  bool adicionarAnexo(const TAnexo& anexo, double idEntidade);
  void removerAnexo(const std::string& arquivo);
  const std::vector<std::unique_ptr<TAnexo>>& Anexos() const { return listaAnexos; }

  void alimentarGridDestinatario(TListaEntidades& ListaEntidade);
  void alimentarListaNotificacoes();
  bool validarListaDeEmail(const std::vector<std::unique_ptr<TNotificacoes>>& pListaNotificacoes);
  // Writes every notification; true only when all were written with their attachments.
  bool notificar(const std::vector<std::unique_ptr<TNotificacoes>>& pListaNotificacoes);

  static std::string getTamanhoArquivoFormatado(const std::string& Caminho);
  // -1 when the file is not found.
  static int64_t TamanhoArquivoBytes(const std::string& arquivo);
  static std::string SubstituiVariavelMensagem(const std::vector<std::unique_ptr<TTag>>& ListaTags,
                                               const std::string& mensagemOriginal);
  // The address check of the recipient field.
  static bool ValidaEmail(const std::string& email);
  // The e-mail type of a process when choosing ("" for unknown processes) and when storing.
  static std::string TipoEmailProcesso(double idProcesso);
  static std::string TipoEmailGravacao(double idProcesso);
  static std::string DescricaoTipoEmail(const std::string& tipo);

  void FormCreate(ui::Component* sender);
  void FormShow(ui::Component* sender);
  void FormDestroy(ui::Component* sender);
  void btnEnviarClick(ui::Component* sender);
  void btnLocalizarAssuntoClick(ui::Component* sender);
  void btnEmailDestinatarioClick(ui::Component* sender);
  void btnAnexarArquivoClick(ui::Component* sender);
  void btnRemoverAnexoClick(ui::Component* sender);
  void lvAnexosDblClick(ui::Component* sender);
  void b_SelecionarTodosClick(ui::Component* sender);
  void b_DesmarcarTodosClick(ui::Component* sender);
  void b_InverterSelecaoClick(ui::Component* sender);

private:
  void GravaNovosEmails();
  void MarcaTodos(int valor);
  TEntidade* EntidadeDe(double id) const;

  double idProcesso = 0;
  double codigoEmpresa = 0;
  std::string vTabela;
  std::vector<std::unique_ptr<TNotificacoes>> listaNotificacoes;
  std::vector<std::unique_ptr<TAnexo>> listaAnexos;
  TListaEntidades* ListaEntidades = nullptr;
  // Entities without a counterpart in the caller's list get an empty one.
  std::vector<std::unique_ptr<TEntidade>> entidadesVazias_;
  std::vector<double> gravadas_;
};
