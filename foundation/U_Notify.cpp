#include "foundation/U_Notify.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/PesquisaGlobalComum.h"
#include "foundation/U_TALVO.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace {

std::string TextoChave(double v) {
  const auto i = static_cast<int64_t>(v);
  return static_cast<double>(i) == v ? std::to_string(i) : db::Value(v).AsString();
}

std::vector<std::string> Divide(const std::string& texto, char sep) {
  std::vector<std::string> partes;
  size_t inicio = 0;
  for (size_t p; (p = texto.find(sep, inicio)) != std::string::npos; inicio = p + 1)
    partes.push_back(texto.substr(inicio, p - inicio));
  partes.push_back(texto.substr(inicio));
  return partes;
}

}  // namespace

// --- value classes ---------------------------------------------------------------

bool TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
  if (tag) ListaTags.push_back(std::move(tag));
  return false;
}

void TEntidade::adicionarTag(const std::string& variavel, const std::string& valor) {
  adicionarTag(std::make_unique<TTag>(variavel, valor));
}

TTag* TEntidade::Tag(const std::string& variavel) const {
  for (const auto& t : ListaTags)
    if (ui::SameText(t->variavel, variavel)) return t.get();
  return nullptr;
}

ListView::ListView(ui::Component* owner, std::string_view name, QWidget* parent)
    : WidgetControl<QTreeWidget>(owner, name, parent) {
  setColumnCount(2);
  setHeaderLabels({"Arquivo", "Tamanho"});
  setRootIsDecorated(false);
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (OnDblClick) ui::Dispatch(this, [this] { OnDblClick(this); });
  });
}

void ListView::AddLine(const std::string& arquivo, const std::string& tamanho) {
  addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(arquivo), QString::fromStdString(tamanho)}));
}

std::string ListView::Text(int linha, int coluna) const {
  const QTreeWidgetItem* i = topLevelItem(linha);
  return i ? i->text(coluna).toStdString() : std::string();
}

int ListView::Selected() const { return currentItem() ? indexOfTopLevelItem(currentItem()) : -1; }
void ListView::SetSelected(int linha) { setCurrentItem(topLevelItem(linha)); }
void ListView::DeleteLine(int linha) { delete takeTopLevelItem(linha); }

// --- the dialog ---------------------------------------------------------------------

TF_Notify::TF_Notify(ui::Component* owner) : TF_Single_Form5(owner, "F_Notify") {
  SetCaption("Notificação");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(720, 640);
  btnEnviar = AddToolButton(*this, ToolBar1, "btnEnviar", "&Enviar", "Enviar Notificação", true);
  PlaceBefore(btnEnviar, B_Sair);

  pnlRemetente = new ui::Panel(this, "pnlRemetente", this);
  pnlRemetente->SetAlign(ui::Align::Top);
  pnlRemetente->SetHeight(34);
  lblRemetente = new ui::Label(this, "lblRemetente", pnlRemetente);
  lblRemetente->SetCaption("Remetente");
  lblRemetente->SetBounds(8, 9, 70, 16);
  cmbRemetente = new ui::ComboBox(this, "cmbRemetente", pnlRemetente);
  cmbRemetente->SetStyle(ui::ComboStyle::DropDownList);
  cmbRemetente->SetBounds(84, 6, 360, 22);

  pnlAnexo = new ui::Panel(this, "pnlAnexo", this);
  pnlAnexo->SetAlign(ui::Align::Bottom);
  pnlAnexo->SetHeight(110);
  lblAnexo = new ui::Label(this, "lblAnexo", pnlAnexo);
  lblAnexo->SetCaption("Anexo");
  lblAnexo->SetBounds(4, 6, 40, 16);
  btnAnexarArquivo = new ui::SpeedButton(this, "btnAnexarArquivo", pnlAnexo);
  btnAnexarArquivo->SetHint("Anexar Arquivo");
  btnAnexarArquivo->SetCaption("+");
  btnAnexarArquivo->SetBounds(8, 28, 26, 26);
  btnRemoverAnexo = new ui::SpeedButton(this, "btnRemoverAnexo", pnlAnexo);
  btnRemoverAnexo->SetHint("Remover Anexo");
  btnRemoverAnexo->SetCaption("-");
  btnRemoverAnexo->SetBounds(8, 56, 26, 26);
  lvAnexos = new ListView(this, "lvAnexos", pnlAnexo);
  lvAnexos->SetBounds(48, 6, 662, 98);

  pnlDados = new ui::Panel(this, "pnlDados", this);
  pnlDados->SetAlign(ui::Align::Top);
  pnlDados->SetHeight(300);
  lblAssunto = new ui::Label(this, "lblAssunto", pnlDados);
  lblAssunto->SetCaption("Assunto");
  lblAssunto->SetBounds(8, 9, 70, 16);
  edtAssunto = new ui::Edit(this, "edtAssunto", pnlDados);
  edtAssunto->SetBounds(84, 6, 580, 22);
  btnLocalizarAssunto = new ui::SpeedButton(this, "btnLocalizarAssunto", pnlDados);
  btnLocalizarAssunto->SetHint("Selecionar o Assunto");
  btnLocalizarAssunto->SetCaption("...");
  btnLocalizarAssunto->SetBounds(668, 5, 26, 24);
  lblMensagem = new ui::Label(this, "lblMensagem", pnlDados);
  lblMensagem->SetCaption("Mensagem");
  lblMensagem->SetBounds(8, 36, 70, 16);
  meMensagens = new ui::Memo(this, "meMensagens", pnlDados);
  meMensagens->SetBounds(84, 34, 610, 248);

  grpDestinatarios = new ui::GroupBox(this, "grpDestinatarios", this);
  grpDestinatarios->SetCaption("Destinatários");
  grpDestinatarios->SetAlign(ui::Align::Client);
  auto* botoes = new ui::Panel(this, "pnlBotoesDestinatario", grpDestinatarios);
  botoes->SetAlign(ui::Align::Left);
  botoes->SetWidth(130);
  auto botao = [&](const char* nome, const char* texto, const char* dica, int y) {
    auto* b = new ui::SpeedButton(this, nome, botoes);
    b->SetCaption(texto);
    b->SetHint(dica);
    b->SetBounds(4, y - 16, 120, 24);
    return b;
  };
  btnEmailDestinatario = botao("btnEmailDestinatario", "E-mail", "Adicionar e-mail ao destinatário", 20);
  b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos", 48);
  b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", 76);
  b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção", "Inverter Seleção", 104);
  grdDestinatarioDBTableView1 = new ui::GridTableView(this, "grdDestinatarioDBTableView1", grpDestinatarios);
  grdDestinatarioDBTableView1->SetAlign(ui::Align::Client);
  auto coluna = [&](const char* campo, const char* titulo, int largura) {
    auto* c = new ui::GridColumn(this, std::string("grdDestinatario") + campo, grdDestinatarioDBTableView1, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
    return c;
  };
  grdDestinatarioSELECIONADO = coluna("SELECIONADO", "", 24);
  grdDestinatarioSELECIONADO->SetKind(ui::ColumnKind::CheckBox);
  grdDestinatarioCODIGO_CLIENTE = coluna("CODIGO_CLIENTE", "Código", 60);
  grdDestinatarioRAZAO_SOCIAL = coluna("RAZAO_SOCIAL", "Razão Social", 200);
  grdDestinatarioEMAIL = coluna("EMAIL", "e-mail", 260);

  qryDestinatario.Name = "qryDestinatario";
  qryDestinatario.AddFieldDef("SELECIONADO", db::FieldType::Integer);
  qryDestinatario.AddFieldDef("ID_ENTIDADE", db::FieldType::Float);
  qryDestinatario.AddFieldDef("CODIGO_CLIENTE", db::FieldType::Float);
  qryDestinatario.AddFieldDef("RAZAO_SOCIAL", db::FieldType::String);
  qryDestinatario.AddFieldDef("EMAIL", db::FieldType::String);
  grdDestinatarioDBTableView1->SetDataSource(&dsDestinatario);

  opdCaminhoDocumento = [this] {
    return QFileDialog::getOpenFileName(this, {}, {}, "*.*").toStdString();
  };

  OnCreate = ui::Handler(this, &TF_Notify::FormCreate);
  OnShow = ui::Handler(this, &TF_Notify::FormShow);
  OnDestroy = ui::Handler(this, &TF_Notify::FormDestroy);
  btnEnviar->OnClick = ui::Handler(this, &TF_Notify::btnEnviarClick);
  btnLocalizarAssunto->OnClick = ui::Handler(this, &TF_Notify::btnLocalizarAssuntoClick);
  btnEmailDestinatario->OnClick = ui::Handler(this, &TF_Notify::btnEmailDestinatarioClick);
  btnAnexarArquivo->OnClick = ui::Handler(this, &TF_Notify::btnAnexarArquivoClick);
  btnRemoverAnexo->OnClick = ui::Handler(this, &TF_Notify::btnRemoverAnexoClick);
  lvAnexos->OnDblClick = ui::Handler(this, &TF_Notify::lvAnexosDblClick);
  b_SelecionarTodos->OnClick = ui::Handler(this, &TF_Notify::b_SelecionarTodosClick);
  b_DesmarcarTodos->OnClick = ui::Handler(this, &TF_Notify::b_DesmarcarTodosClick);
  b_InverterSelecao->OnClick = ui::Handler(this, &TF_Notify::b_InverterSelecaoClick);
}

TF_Notify::~TF_Notify() = default;

void TF_Notify::FormCreate(ui::Component* sender) {
  TF_Single_Form5::FormCreate(sender);
  // The subject and address lookups need the shared criteria lookup.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(this);
}

void TF_Notify::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  lvAnexos->clear();
  for (const auto& a : listaAnexos) lvAnexos->AddLine(a->nomeArquivo, a->tamanhoArquivo);
}

void TF_Notify::FormDestroy(ui::Component* sender) {
  TF_Single_Form5::FormDestroy(sender);
  listaAnexos.clear();
}

std::string TF_Notify::TipoEmailProcesso(double id) {
  if (id == 1) return "FI";
  if (id == 2) return "CP";
  return {};
}

std::string TF_Notify::TipoEmailGravacao(double id) {
  const std::string t = TipoEmailProcesso(id);
  return t.empty() ? "PE" : t;
}

std::string TF_Notify::DescricaoTipoEmail(const std::string& tipo) {
  if (tipo == "FI") return "Financeiro";
  if (tipo == "FA") return "Faturamento";
  if (tipo == "CO") return "Comercial";
  if (tipo == "EX") return "Exportação";
  if (tipo == "PE") return "Pessoal";
  if (tipo == "CP") return "Compras";
  return "Transferencia de Arquivos";
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela, TListaEntidades& ListaEntidade,
                                      double vCodigoEmpresa, bool vExibiListaAnexos) {
  idProcesso = idTipoProcesso;
  vTabela = tabela;
  codigoEmpresa = vCodigoEmpresa;
  pnlAnexo->SetVisible(vExibiListaAnexos);
  meMensagens->SetHeight(vExibiListaAnexos ? 248 : 378);
  pnlDados->SetHeight(meMensagens->Top() + meMensagens->Height() + 10);

  qryDestinatario.Close();
  qryDestinatario.Open();
  qryDestinatario.EmptyTable();

  db::Query qryRemetente(&BaseDadosBiblioteca());
  qryRemetente.SQL().SetLines({
      "SELECT REMETENTE_DEFAULT, 1 ORDEM",
      "  FROM TALVO.PROCESSO_NOTIFICACAO",
      " WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO",
      "   AND REMETENTE_DEFAULT IS NOT NULL",
      "UNION ALL",
      "SELECT EM.EMAIL REMETENTE_DEFAULT, 2 ORDEM",
      "  FROM TALVO_VEN.ENTIDADE_EMAIL EM",
      "  JOIN TALVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = EM.ID_ENTIDADE",
      " WHERE TRIM(F.USERNAME) = TRIM(:USUARIO)",
      " ORDER BY 2",
  });
  qryRemetente.ParamByName("ID_PROCESSO").SetAsFloat(idProcesso);
  qryRemetente.ParamByName("USUARIO").SetAsString(Apara(UsuarioAtual()));
  qryRemetente.Open();
  std::vector<std::string> remetentes;
  for (; !qryRemetente.Eof(); qryRemetente.Next()) remetentes.push_back(qryRemetente.Fields(0).AsString());
  cmbRemetente->SetItems(remetentes);
  cmbRemetente->SetItemIndex(remetentes.empty() ? -1 : 0);

  alimentarGridDestinatario(ListaEntidade);
  ListaEntidades = &ListaEntidade;
}

void TF_Notify::alimentarGridDestinatario(TListaEntidades& ListaEntidade) {
  const std::string tipo = TipoEmailProcesso(idProcesso);
  db::Query qryEntidade(&BaseDadosBiblioteca());
  qryEntidade.SQL().SetLines({
      "SELECT E.CODIGO_ENTIDADE, E.NOME, EM.EMAIL, NVL(EM.TIPO_MAIL, 'PE') TIPO_MAIL",
      "  FROM TALVO_VEN.ENTIDADE E",
      "  LEFT JOIN TALVO_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = E.ID_ENTIDADE",
      " WHERE E.ID_ENTIDADE = :ID_ENTIDADE",
      " ORDER BY EM.ID_ENTIDADE_EMAIL",
  });
  qryDestinatario.DisableControls();
  try {
    for (const auto& entidade : ListaEntidade) {
      qryEntidade.Close();
      qryEntidade.ParamByName("ID_ENTIDADE").SetAsFloat(entidade->idEntidade);
      qryEntidade.Open();
      if (qryEntidade.IsEmpty()) continue;
      qryDestinatario.Append();
      qryDestinatario.FieldByName("SELECIONADO").SetAsInteger(1);
      qryDestinatario.FieldByName("ID_ENTIDADE").SetAsFloat(entidade->idEntidade);
      qryDestinatario.FieldByName("CODIGO_CLIENTE").SetValue(qryEntidade.FieldByName("CODIGO_ENTIDADE").Value());
      qryDestinatario.FieldByName("RAZAO_SOCIAL").SetAsString(qryEntidade.FieldByName("NOME").AsString());
      std::string email;
      for (; !qryEntidade.Eof(); qryEntidade.Next()) {
        const std::string endereco = qryEntidade.FieldByName("EMAIL").AsString();
        if (tipo.empty() || qryEntidade.FieldByName("TIPO_MAIL").AsString() != tipo || endereco.empty()) continue;
        email = email.empty() ? endereco : email + ";" + endereco;
      }
      qryDestinatario.FieldByName("EMAIL").SetAsString(email);
      qryDestinatario.Post();
    }
  } catch (...) {
    qryDestinatario.EnableControls();
    throw;
  }
  qryDestinatario.EnableControls();
  qryDestinatario.First();
}

TEntidade* TF_Notify::EntidadeDe(double id) const {
  if (ListaEntidades)
    for (const auto& e : *ListaEntidades)
      if (e->idEntidade == id) return e.get();
  return nullptr;
}

void TF_Notify::alimentarListaNotificacoes() {
  listaNotificacoes.clear();
  notificacoes = nullptr;
  qryDestinatario.DisableControls();
  const db::Bookmark volta = qryDestinatario.GetBookmark();
  try {
    for (qryDestinatario.First(); !qryDestinatario.Eof(); qryDestinatario.Next()) {
      if (qryDestinatario.FieldByName("SELECIONADO").AsInteger() != 1) continue;
      auto n = std::make_unique<TNotificacoes>();
      n->assunto = edtAssunto->Text();
      n->mensagem = meMensagens->Text();
      n->remetente = cmbRemetente->Text();
      n->destinatario = qryDestinatario.FieldByName("EMAIL").AsString();
      n->tabela = vTabela;
      n->chave = qryDestinatario.FieldByName("ID_ENTIDADE").AsFloat();
      n->nome = qryDestinatario.FieldByName("RAZAO_SOCIAL").AsString();
      n->idProcesso = idProcesso;
      n->codigoEmpresa = codigoEmpresa;
      for (const auto& a : listaAnexos) n->ListaAnexos.push_back(a.get());
      n->Entidade = EntidadeDe(n->chave);
      if (!n->Entidade) {
        entidadesVazias_.push_back(std::make_unique<TEntidade>(n->chave));
        n->Entidade = entidadesVazias_.back().get();
      }
      notificacoes = n.get();
      listaNotificacoes.push_back(std::move(n));
    }
  } catch (...) {
    qryDestinatario.EnableControls();
    throw;
  }
  if (qryDestinatario.BookmarkValid(volta)) qryDestinatario.GotoBookmark(volta);
  qryDestinatario.EnableControls();
}

bool TF_Notify::ValidaEmail(const std::string& email) {
  static const QString proibidos = QString::fromUtf8(
      "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ"
      "*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
  const QString e = QString::fromStdString(email);
  if (e.size() < 8) return false;
  if (e.count('@') != 1) return false;
  if (!e.contains('.')) return false;
  auto ponta = [](QChar c) { return c == '.' || c == '@'; };
  if (ponta(e.front()) || ponta(e.back())) return false;
  const qsizetype arroba = e.indexOf('@');
  if (e.at(arroba - 1) == '.' || e.at(arroba + 1) == '.') return false;
  for (QChar c : e)
    if (proibidos.contains(c)) return false;
  return true;
}

bool TF_Notify::validarListaDeEmail(const std::vector<std::unique_ptr<TNotificacoes>>& lista) {
  for (const auto& n : lista) {
    const std::string quem = TextoChave(n->chave) + " - " + n->nome + "!";
    auto aviso = [&](const std::string& texto) {
      ui::MessageDlg(texto + quem, ui::mtWarning, ui::mbOK);
      return false;
    };
    if (Apara(n->mensagem).empty()) return aviso("É Necessário Informar uma Mensagem para a Entidade: ");
    if (n->remetente.empty()) return aviso("É Necessário Informar o Remetente para a Entidade: ");
    if (n->assunto.empty()) return aviso("É Necessário Informar o Assunto para a Entidade: ");
    if (Apara(n->destinatario).empty()) return aviso("É Necessário informar o Email para a Entidade: ");
    for (const std::string& endereco : Divide(n->destinatario, ';'))
      if (!ValidaEmail(endereco)) return aviso("Email Inválido para a Entidade: ");
  }
  return true;
}

void TF_Notify::GravaNovosEmails() {
  db::Connection& sessao = BaseDadosBiblioteca().Session();
  const std::string tipo = TipoEmailGravacao(idProcesso);
  for (const auto& n : listaNotificacoes) {
    std::string campo;
    for (char c : n->destinatario)
      if (c != '\r' && c != '\n') campo += c;
    for (const std::string& parte : Divide(campo, ';')) {
      const std::string endereco = Apara(parte);
      if (endereco.empty()) continue;
      try {
        const db::Value existe = sessao.QueryValue(
            "SELECT 1 FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO_MAIL"
            " AND LOWER(EMAIL) = LOWER(:EMAIL)",
            {{"ID_ENTIDADE", n->chave}, {"TIPO_MAIL", tipo}, {"EMAIL", endereco}});
        if (!existe.IsNull()) continue;
        sessao.ExecuteWith(
            "INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"
            " VALUES (TALVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)",
            {{"ID_ENTIDADE", n->chave}, {"TIPO_MAIL", tipo}, {"EMAIL", Minusculas(endereco)}});
      } catch (const std::exception&) {
        // An address that cannot be stored does not stop the notifications.
      }
    }
  }
}

std::string TF_Notify::SubstituiVariavelMensagem(const std::vector<std::unique_ptr<TTag>>& ListaTags,
                                                 const std::string& mensagemOriginal) {
  QString texto = QString::fromStdString(mensagemOriginal);
  for (const auto& t : ListaTags) {
    if (t->variavel.empty()) continue;
    texto.replace(QString::fromStdString(t->variavel), QString::fromStdString(t->valor), Qt::CaseInsensitive);
  }
  return texto.toStdString();
}

// The rows are written in the caller's transaction when it has one (they go
// or stay with its work, which is never committed here); alone, each
// statement commits by itself.
bool TF_Notify::notificar(const std::vector<std::unique_ptr<TNotificacoes>>& lista) {
  db::Connection& sessao = BaseDadosBiblioteca().Session();
  gravadas_.clear();
  bool todas = true;
  for (const auto& n : lista) {
    TEntidade* entidade = n->Entidade;
    std::vector<TAnexo*> anexos;
    for (TAnexo* a : n->ListaAnexos)
      if (a->idEntidade == 0 || (entidade && a->idEntidade == entidade->idEntidade)) anexos.push_back(a);
    if (entidade) {
      if (TTag* lista_anexo = entidade->Tag("<LISTA_ANEXO>")) {
        std::string nomes;
        for (TAnexo* a : anexos) nomes += (nomes.empty() ? "" : "; ") + a->nomeArquivo;
        lista_anexo->valor = nomes;
      }
    }
    static const std::vector<std::unique_ptr<TTag>> semTags;
    const auto& tags = entidade ? entidade->ListaTags : semTags;
    double id = 0;
    try {
      id = ProximaSequencia("TALVO.SQ_NOTIFICACAO");
      sessao.ExecuteWith(
          "INSERT INTO TALVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"
          " TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
          " VALUES (:ID, :PROCESSO, SYSDATE, TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0,"
          " :TABELA, :CHAVE, :EMPRESA)",
          {{"ID", id},
           {"PROCESSO", n->idProcesso},
           {"REMETENTE", n->remetente},
           {"DESTINATARIO", n->destinatario},
           {"ASSUNTO", SubstituiVariavelMensagem(tags, n->assunto)},
           {"MENSAGEM", SubstituiVariavelMensagem(tags, n->mensagem)},
           {"TABELA", n->tabela},
           {"CHAVE", TextoChave(n->chave)},
           {"EMPRESA", n->codigoEmpresa}});
    } catch (const std::exception& e) {
      ui::MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(), ui::mtError, ui::mbOK);
      todas = false;
      continue;
    }
    gravadas_.push_back(n->chave);
    for (TAnexo* a : anexos) {
      try {
        std::ifstream arquivo(a->caminhoArquivo, std::ios::binary);
        if (!arquivo) throw std::runtime_error("Não foi possível ler o arquivo " + a->caminhoArquivo);
        db::Blob bytes((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
        sessao.ExecuteWith(
            "INSERT INTO TALVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)"
            " VALUES (TALVO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)",
            {{"ID", id}, {"ANEXO", db::Value(std::move(bytes))}, {"NOME", a->nomeArquivo}});
      } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Erro ao gerar Anexo Notificação. Erro: ") + e.what(), ui::mtError, ui::mbOK);
        todas = false;
      }
    }
  }
  return todas;
}

void TF_Notify::btnEnviarClick(ui::Component*) {
  if (ui::MessageDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  qryDestinatario.CheckBrowseMode();
  bool algum = false;
  for (int i = 1; i <= qryDestinatario.RecordCount() && !algum; ++i) {
    qryDestinatario.SetRecNo(i);
    algum = qryDestinatario.FieldByName("SELECIONADO").AsInteger() == 1;
  }
  if (!algum) {
    ui::MessageDlg("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.", ui::mtWarning,
                   ui::mbOK);
    return;
  }
  bool fecha = false;
  try {
    alimentarListaNotificacoes();
    if (validarListaDeEmail(listaNotificacoes)) {
      GravaNovosEmails();
      const bool todas = notificar(listaNotificacoes);
      // What reached the queue is not sent twice when the user tries again.
      for (double chave : gravadas_)
        if (qryDestinatario.Locate("ID_ENTIDADE", db::Value(chave))) {
          qryDestinatario.Edit();
          qryDestinatario.FieldByName("SELECIONADO").SetAsInteger(0);
          qryDestinatario.Post();
        }
      if (todas) {
        ui::MessageDlg("Notificações Geradas com Sucesso!", ui::mtWarning, ui::mbOK);
        fecha = true;
      }
    }
  } catch (const std::exception& e) {
    notificacoes = nullptr;
    listaNotificacoes.clear();
    ui::MessageDlg(std::string("Erro: ") + e.what(), ui::mtWarning, ui::mbOK);
    return;
  }
  notificacoes = nullptr;
  listaNotificacoes.clear();
  if (fecha) B_Sair->Click();
}

void TF_Notify::btnLocalizarAssuntoClick(ui::Component*) {
  const std::string processo = TextoChave(idProcesso);
  const db::Value escolhido = F_PesquisaGlobal2->Open(
      "SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" FROM TALVO.AUTO_TEXTO"
      " WHERE ID_PROCESSO_NOTIFICACAO = " + processo,
      1, 2, 1, pgWordSearch);
  if (escolhido.IsNull()) return;
  const std::string condicao = "id_processo_notificacao = " + processo;
  edtAssunto->SetText(BuscaCampo("talvo.auto_texto", "assunto", "id_auto_texto", escolhido, condicao).AsString());
  meMensagens->AddLine(BuscaCampo("talvo.auto_texto", "mensagem", "id_auto_texto", escolhido, condicao).AsString());
}

void TF_Notify::btnEmailDestinatarioClick(ui::Component*) {
  qryDestinatario.CheckBrowseMode();
  if (qryDestinatario.IsEmpty()) return;
  const std::string tipo = TipoEmailProcesso(idProcesso);
  std::string sql =
      "SELECT EM.EMAIL, DECODE(EM.TIPO_MAIL, 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial',"
      " 'EX', 'Exportação', 'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') TIPO"
      " FROM TALVO_VEN.ENTIDADE_EMAIL EM JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE"
      " WHERE E.CODIGO_ENTIDADE = " + TextoChave(qryDestinatario.FieldByName("CODIGO_CLIENTE").AsFloat());
  if (!tipo.empty()) sql += " AND NVL(EM.TIPO_MAIL, ' ') <> '" + tipo + "'";
  const db::Value escolhido = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch);
  if (escolhido.IsNull()) return;
  qryDestinatario.Edit();
  db::Field& email = qryDestinatario.FieldByName("EMAIL");
  email.SetAsString(email.AsString().empty() ? escolhido.AsString() : email.AsString() + ";" + escolhido.AsString());
  qryDestinatario.Post();
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
  for (const auto& a : listaAnexos)
    if (a->nomeArquivo == anexo.nomeArquivo) {
      ui::MessageDlg("ATENÇÃO: O Arquivo \" " + anexo.nomeArquivo + "\" já foi anexado. Por favor verifique.",
                     ui::mtWarning, ui::mbOK);
      return false;
    }
  auto copia = std::make_unique<TAnexo>(anexo);
  copia->idEntidade = idEntidade;
  listaAnexos.push_back(std::move(copia));
  return true;
}

void TF_Notify::removerAnexo(const std::string& arquivo) {
  for (auto it = listaAnexos.begin(); it != listaAnexos.end(); ++it)
    if ((*it)->nomeArquivo == arquivo) {
      listaAnexos.erase(it);
      return;
    }
}

void TF_Notify::btnAnexarArquivoClick(ui::Component*) {
  const std::string caminho = opdCaminhoDocumento ? opdCaminhoDocumento() : std::string();
  if (caminho.empty() || !std::filesystem::is_regular_file(caminho)) return;
  TAnexo anexo;
  anexo.nomeArquivo = std::filesystem::path(caminho).filename().string();
  anexo.caminhoArquivo = caminho;
  anexo.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
  if (adicionarAnexo(anexo, 0)) lvAnexos->AddLine(anexo.nomeArquivo, anexo.tamanhoArquivo);
}

void TF_Notify::btnRemoverAnexoClick(ui::Component*) {
  const int linha = lvAnexos->Selected();
  if (linha < 0) return;
  const std::string nome = lvAnexos->Text(linha);
  lvAnexos->DeleteLine(linha);
  removerAnexo(nome);
}

void TF_Notify::lvAnexosDblClick(ui::Component*) {
  const int linha = lvAnexos->Selected();
  if (linha < 0) return;
  for (const auto& a : listaAnexos)
    if (a->nomeArquivo == lvAnexos->Text(linha))
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(a->caminhoArquivo)));
}

int64_t TF_Notify::TamanhoArquivoBytes(const std::string& arquivo) {
  std::error_code erro;
  const auto tamanho = std::filesystem::file_size(arquivo, erro);
  return erro ? -1 : static_cast<int64_t>(tamanho);
}

std::string TF_Notify::getTamanhoArquivoFormatado(const std::string& Caminho) {
  // Sizes of 2 GiB and more are shown as they are, not wrapped to 32 bits.
  const double s = static_cast<double>(TamanhoArquivoBytes(Caminho));
  if (s > 1073741824.0) return db::FormatFloat("#.## Gb", s / 1073741824.0);
  if (s > 1048576.0) return db::FormatFloat("#.## Mb", s / 1048576.0);
  if (s < 1025.0) return db::FormatFloat("#.## bytes", s);
  return db::FormatFloat("#.## Kb", s / 1024.0);
}

void TF_Notify::MarcaTodos(int valor) {
  qryDestinatario.CheckBrowseMode();
  if (qryDestinatario.IsEmpty()) return;
  const db::Bookmark volta = qryDestinatario.GetBookmark();
  ui::GridTableView& v = *grdDestinatarioDBTableView1;
  v.Flush();
  for (int i = 0; i < v.ViewRecordCount(); ++i) {
    qryDestinatario.SetRecNo(v.ViewRecord(i).RecNo());
    db::Field& sel = qryDestinatario.FieldByName("SELECIONADO");
    const int atual = sel.AsInteger() == 1 ? 1 : 0;
    const int novo = valor >= 0 ? valor : 1 - atual;
    if (novo == atual) continue;
    qryDestinatario.Edit();
    sel.SetAsInteger(novo);
    qryDestinatario.Post();
  }
  if (qryDestinatario.BookmarkValid(volta)) qryDestinatario.GotoBookmark(volta);
}

void TF_Notify::b_SelecionarTodosClick(ui::Component*) { MarcaTodos(1); }
void TF_Notify::b_DesmarcarTodosClick(ui::Component*) { MarcaTodos(0); }
void TF_Notify::b_InverterSelecaoClick(ui::Component*) { MarcaTodos(-1); }
