/*
 * Asks for an NF-e's access key or a CT-e's file or folder, obtains the XML and opens the import
 * screen that matches its root. ImportaXML must come first: it loads the company's parameters,
 * prepares the request kept in Requisicao and shows the form. B_ImportaClick then validates the
 * input and takes one of three paths (service, file, folder), which all end in AbreImportacao. The
 * folder path also leaves the file's name, folders and bytes in members, from which moverXML later
 * moves the file to the backup folder.
 */
#include "purchases/U_Dados_XML_Novo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/ManagerEdoc.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXmlRaiz.h"
#include "purchases/U_NotaEntradaChave.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchases/U_Nota_Entrada_NovoSql.h"
#include "purchases/U_ParametrosEdoc.h"

TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

std::function<TF_Dados_XML_Novo*(ui::Component* owner)>& CriaDadosXML() {
  // Starts as an empty function; the reference returned lets another unit assign the creator.
  // Being a local static, it exists by the first call, whatever the order in which units are
  // initialised.
  static std::function<TF_Dados_XML_Novo*(ui::Component*)> f;
  return f;
}

namespace {

constexpr const char* kTituloErroNFe = "Erro ao importar XML";
constexpr const char* kTituloErroCTe = "Erro ao Recuperar XML do Cte! ";
constexpr const char* kNaoEncontrada =
    "Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n1) Integridade do XML ( Pode estar "
    "corrompido).\r\n2) Está salvo em formato ANSI.\r\n\r\nCaso afirmativo siga os seguintes passos:\r\n1) Descarte o XML "
    "enviado pelo fornecedor.\r\n2) Efetue o download do XML no site da receita federal utilizando a chave de acesso da "
    "nota e o Certificado Digital.\r\n3) Salve em formato ANSI.\r\n4) Importe novamente na pasta do edoc.\r\n5) Tente "
    "novamente.";

std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
bool SoDigitos(const std::string& s) {
  // An empty text passes, so the callers test the length of 44 beside it.
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
std::string ComExtensao(const std::string& caminho) {
  // Only a name without any suffix gets one: "nota" becomes "nota.xml", while "nota.txt" stays as
  // it is.
  return QFileInfo(QString::fromStdString(caminho)).suffix().isEmpty() ? caminho + ".xml" : caminho;
}
std::string LeArquivo(const std::string& caminho) {
  QFile f(QString::fromStdString(caminho));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Não foi possível ler o arquivo " + caminho + ".");
  // The bytes are taken as they are, without text conversion, and copied by length, so a zero byte
  // does not cut the content.
  const QByteArray b = f.readAll();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// The preferences live per user, under the key path the desktop version kept in the registry.
std::unique_ptr<QSettings> Preferencias() {
  // The group stays open on the returned object, so callers name just the last part of the key.
  // Pending changes are written when the object is destroyed.
  auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Velmorra", "preferencias");
  s->beginGroup("NotaEntradaImportacaoXML");
  return s;
}

}  // namespace

std::string DocumentoDaResposta(const std::string& resposta) {
  // Cuts whatever surrounds the markup: "ok <a>1</a> fim" gives "<a>1</a>". A text without a "<"
  // followed later by a ">" comes back whole, only trimmed.
  const auto inicio = resposta.find('<');
  const auto fim = resposta.rfind('>');
  if (inicio == std::string::npos || fim == std::string::npos || fim < inicio) return Apara(resposta);
  return resposta.substr(inicio, fim - inicio + 1);
}

TF_Dados_XML_Novo::TF_Dados_XML_Novo(ui::Component* owner) : TF_Single_Form5(owner, "F_Dados_XML_Novo") {
  SetCaption("Dados XML");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(560, 260);
  SetKeyPreview(true);
  B_Importa = AddToolButton(*this, ToolBar1, "B_Importa", "&Importa", "Importar arquivo", true);
  PlaceBefore(B_Importa, B_Sair);
  Importar1 = new ui::MenuItem(this, "Importar1");
  Importar1->SetCaption("Importa");
  PopupMenu3->Add(Importar1);

  auto* painel = new ui::Panel(this, "pnlDados", this);
  painel->SetAlign(ui::Align::Client);
  RGPTIPO = new ui::RadioGroup(this, "RGPTIPO", painel);
  RGPTIPO->SetCaption("Tipo Documento");
  RGPTIPO->SetItems({"NFe", "CTe"});
  RGPTIPO->SetColumns(2);
  RGPTIPO->SetBounds(8, 8, 260, 58);
  RGTipoImportacao = new ui::RadioGroup(this, "RGTipoImportacao", painel);
  RGTipoImportacao->SetCaption("Tipo Importação");
  RGTipoImportacao->SetItems({"Arquivo", "Pasta"});
  RGTipoImportacao->SetColumns(2);
  RGTipoImportacao->SetBounds(280, 8, 260, 58);
  lblComando = new ui::Label(this, "lblComando", painel, "Chave de Acesso", QRect(8, 74, 300, 14));
  edt_ChaveAcesso = new ui::Edit(this, "edt_ChaveAcesso", painel);
  edt_ChaveAcesso->SetMaxLength(44);
  edt_ChaveAcesso->SetBounds(8, 90, 500, 22);
  b_arquivo = new ui::SpeedButton(this, "b_arquivo", painel);
  b_arquivo->SetCaption("...");
  b_arquivo->SetHint("Selecionar o arquivo XML (F3)");
  b_arquivo->SetBounds(512, 90, 28, 22);
  btnImportacaoPasta = new ui::SpeedButton(this, "btnImportacaoPasta", painel);
  btnImportacaoPasta->SetCaption("...");
  btnImportacaoPasta->SetHint("Selecionar a pasta");
  // Same place as b_arquivo: RGPTIPOClick shows one or the other, never both.
  btnImportacaoPasta->SetBounds(512, 90, 28, 22);
  lblChaveAcesso = new ui::Label(this, "lblChaveAcesso", painel, "Chave de Acesso", QRect(8, 120, 300, 14));
  edtChaveAcesso = new ui::Edit(this, "edtChaveAcesso", painel);
  edtChaveAcesso->SetMaxLength(44);
  edtChaveAcesso->SetBounds(8, 136, 500, 22);
  lblCaminhoBackup = new ui::Label(this, "lblCaminhoBackup", painel, "Mover para", QRect(8, 166, 300, 14));
  edtCaminhoBackup = new ui::Edit(this, "edtCaminhoBackup", painel);
  edtCaminhoBackup->SetBounds(8, 182, 500, 22);
  btnCaminhoBackup = new ui::SpeedButton(this, "btnCaminhoBackup", painel);
  btnCaminhoBackup->SetCaption("...");
  btnCaminhoBackup->SetHint("Selecionar a pasta de backup");
  btnCaminhoBackup->SetBounds(512, 182, 28, 22);
  OpenDialog1 = new ui::OpenDialog(this, "OpenDialog1");
  OpenDialog1->Filter = "xml|*.xml";
  FolderDialog1 = new ui::FolderDialog(this, "FolderDialog1");
  FolderDialog1->Title = "Selecione uma pasta";

  // The starting state is NF-e by key, so what belongs to the CT-e's file or folder is hidden.
  for (ui::Control* c : std::initializer_list<ui::Control*>{b_arquivo, btnImportacaoPasta, lblChaveAcesso, edtChaveAcesso,
                                                            lblCaminhoBackup, edtCaminhoBackup, btnCaminhoBackup})
    c->SetVisible(false);
  // Set before the handlers are attached below, so these first choices cannot run them. ImportaXML
  // calls RGPTIPOClick itself before showing the form.
  RGPTIPO->SetItemIndex(0);
  RGTipoImportacao->SetItemIndex(0);
  RGTipoImportacao->SetEnabled(false);

  db::Database* base = &DataModule_Library->Database1;
  Q_ParametrosEDoc.SetDatabase(base);
  Q_ParametrosEDoc.SQL().SetText(nota_entrada_sql::kParametrosEDoc);

  RGPTIPO->OnClick = ui::Handler(this, &TF_Dados_XML_Novo::RGPTIPOClick);
  RGTipoImportacao->OnClick = ui::Handler(this, &TF_Dados_XML_Novo::RGTipoImportacaoClick);
  b_arquivo->OnClick = ui::Handler(this, &TF_Dados_XML_Novo::b_arquivoClick);
  btnImportacaoPasta->OnClick = ui::Handler(this, &TF_Dados_XML_Novo::btnImportacaoPastaClick);
  btnCaminhoBackup->OnClick = ui::Handler(this, &TF_Dados_XML_Novo::btnCaminhoBackupClick);
  edt_ChaveAcesso->OnExit = ui::Handler(this, &TF_Dados_XML_Novo::edt_ChaveAcessoExit);
  // Shares the handler of the other edit, which reads edt_ChaveAcesso alone: leaving this edit
  // saves the path again, not the key typed here.
  edtChaveAcesso->OnExit = ui::Handler(this, &TF_Dados_XML_Novo::edt_ChaveAcessoExit);
  edtCaminhoBackup->OnExit = ui::Handler(this, &TF_Dados_XML_Novo::edtCaminhoBackupExit);
  B_Importa->OnClick = ui::Handler(this, &TF_Dados_XML_Novo::B_ImportaClick);
  Importar1->OnClick = ui::Handler(this, &TF_Dados_XML_Novo::B_ImportaClick);
  OnShow = ui::Handler(this, &TF_Dados_XML_Novo::FormShow);
  OnKeyDown = [this](ui::Component* s, int& key, int shift) { FormKeyDown(s, key, shift); };
  // Makes a key handler that stands in for a click on the given button. While the button is hidden
  // F3 is left untouched; otherwise the key is zeroed so that it is not handled a second time.
  const auto f3 = [this](ui::SpeedButton* botao) {
    return [botao](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && botao->Visible()) {
        key = 0;
        botao->Click();
      }
    };
  };
  edt_ChaveAcesso->OnKeyDown = f3(b_arquivo);
  edtChaveAcesso->OnKeyDown = f3(b_arquivo);
  edtCaminhoBackup->OnKeyDown = f3(btnCaminhoBackup);
}

// --- opening -----------------------------------------------------------------------------------------

std::string TF_Dados_XML_Novo::ParametroTexto(const char* campo) const {
  // A company without a parameter row reads as empty texts, just like a null column, so
  // ImportaXML's check of required settings covers both cases. The cast is there because
  // FieldByName is called on a const member.
  if (Q_ParametrosEDoc.IsEmpty()) return {};
  const db::Field& f = const_cast<db::Query&>(Q_ParametrosEDoc).FieldByName(campo);
  return f.IsNull() ? std::string() : Apara(f.AsString());
}

// Everything is checked before the window appears: a missing setting throws and the form is not
// shown. The query is reopened on each call, because the company may differ from the last one.
void TF_Dados_XML_Novo::ImportaXML(double CodigoEmpresa) {
  Q_ParametrosEDoc.Close();
  Q_ParametrosEDoc.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
  Q_ParametrosEDoc.Open();
  codEmpresa = CodigoEmpresa;
  const std::string host = ParametroTexto("XML_HOST");
  // The port is a number in the table and is turned into text to be joined to the host; an absent
  // row or a null column leaves it empty, which the check below refuses.
  const std::string porta = Q_ParametrosEDoc.IsEmpty() || Q_ParametrosEDoc.FieldByName("XML_PORTA").IsNull()
                                ? std::string()
                                : db::FloatToStr(Q_ParametrosEDoc.FieldByName("XML_PORTA").AsFloat());
  const std::string grupo = ParametroTexto("XML_GRUPO"), usuario = ParametroTexto("XML_USUARIO");
  // A password of blanks counts as missing, as an empty setting.
  std::string senha = compras::SenhaXml();
  // Only the test is trimmed: a password with other characters keeps its leading and trailing
  // blanks.
  if (Apara(senha).empty()) senha.clear();
  using C = net::ManagerEdocClient;
  // The order of this table decides which message comes out when several settings are missing,
  // since the first empty one throws. With no parameter row the host is already empty, so the code
  // after the loop can count on a row.
  const std::pair<const std::string*, const char*> exigidos[] = {
      {&host, C::kHostNaoConfigurado},   {&porta, C::kPortaNaoConfigurada}, {&grupo, C::kGrupoNaoConfigurado},
      {&usuario, C::kUsuarioNaoConfigurado}, {&senha, C::kSenhaNaoConfigurada}};
  for (const auto& [valor, mensagem] : exigidos)
    if (valor->empty()) throw std::runtime_error(mensagem);
  // Kept untrimmed, since verificaRetornoErro searches for it exactly and skips its full length; a
  // delimiter made only of blanks is refused.
  delimitador = Q_ParametrosEDoc.FieldByName("EDOC_DELIMITADOR").IsNull()
                    ? std::string()
                    : Q_ParametrosEDoc.FieldByName("EDOC_DELIMITADOR").AsString();
  if (Apara(delimitador).empty()) throw std::runtime_error(C::kDelimitadorNaoConfigurado);
  vAmbienteNFe = ParametroTexto("IDENTIFICACAO_AMBIENTE_NFE");
  // A host that names its scheme, in any letter case, is used as given.
  ServerURL = (QString::fromStdString(host).startsWith("http", Qt::CaseInsensitive) ? host : "http://" + host) + ":" +
              porta;
  grupo_ = grupo;
  cnpjEmpresa_ = ParametroTexto("CNPJ_EMPRESA");
  // Reset first, so nothing set for a previous company survives. The result is a template without
  // an address, which BuscaNFe copies and completes for each key.
  Requisicao = {};
  Requisicao.method = "GET";
  Requisicao.headers = {{"encode", "true"}, {"cnpj", cnpjEmpresa_}, {"grupo", grupo}};
  Requisicao.user = usuario;
  Requisicao.password = senha;
  Requisicao.connectTimeoutMs = 15000;
  Requisicao.totalTimeoutMs = 120000;
  // An HTTP error must come back as a response, not an exception: BuscaNFe looks for the service's
  // own message in the body before it judges the status.
  Requisicao.raiseOnHttpError = false;
  // With FNotaEntradaNovo set the form works for CT-e alone, and the choice is locked.
  RGPTIPO->SetItemIndex(FNotaEntradaNovo ? 1 : 0);
  RGPTIPO->SetEnabled(!FNotaEntradaNovo);
  // Called directly so that captions, visible controls, length limit and edit contents agree with
  // the type just set, even if the index did not change.
  RGPTIPOClick(RGPTIPO);
  ShowModal();
}

void TF_Dados_XML_Novo::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  // Developer mode does not outlast a showing of the form: each one starts with it off, with the
  // plain caption and, for an NF-e, the 44-character limit.
  vAtivaModoDesenvolvedor = false;
  SetCaption("Dados XML");
  edt_ChaveAcesso->SetMaxLength(RGPTIPO->ItemIndex() == 1 ? 0 : 44);
  if (edt_ChaveAcesso->Visible() && edt_ChaveAcesso->Enabled()) edt_ChaveAcesso->SetFocus();
}

void TF_Dados_XML_Novo::FormKeyDown(ui::Component*, int& key, int shift) {
  // The modifiers are compared for equality, so Ctrl+Shift+M toggles the mode but the same keys
  // with Alt do not.
  if (key != Qt::Key_M || shift != static_cast<int>(Qt::ControlModifier | Qt::ShiftModifier)) return;
  key = 0;
  vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
  SetCaption(vAtivaModoDesenvolvedor ? "Dados XML - Modo Desenvolvedor Ativado" : "Dados XML");
  // An NF-e key edit must also accept a path while the mode is on, because BuscaNFe then reads a
  // file instead of calling the service.
  edt_ChaveAcesso->SetMaxLength(RGPTIPO->ItemIndex() == 1 || vAtivaModoDesenvolvedor ? 0 : 44);
}

// --- choices -----------------------------------------------------------------------------------------

void TF_Dados_XML_Novo::RGPTIPOClick(ui::Component*) {
  // The one place that fits the form to both radio groups. The folder mode needs the CT-e test
  // too: RGTipoImportacao keeps its index when the type goes back to NF-e, and index 1 alone would
  // leave the folder controls visible.
  const bool cte = RGPTIPO->ItemIndex() == 1;
  const bool pasta = cte && RGTipoImportacao->ItemIndex() == 1;
  lblComando->SetCaption(!cte ? "Chave de Acesso" : pasta ? "Caminho" : "Arquivo XML");
  // 44 characters hold a key; a path may be longer.
  edt_ChaveAcesso->SetMaxLength(cte || vAtivaModoDesenvolvedor ? 0 : 44);
  RGTipoImportacao->SetEnabled(cte);
  b_arquivo->SetVisible(cte && !pasta);
  btnImportacaoPasta->SetVisible(pasta);
  for (ui::Control* c : std::initializer_list<ui::Control*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                            edtCaminhoBackup, btnCaminhoBackup})
    c->SetVisible(pasta);
  // The folder mode starts from the saved folders. In the other modes the main edit is emptied, so
  // a path is not left where a key is expected, or the reverse.
  if (pasta) {
    edt_ChaveAcesso->SetText(carregarRegistro("caminho"));
    edtCaminhoBackup->SetText(carregarRegistro("caminhoBackup"));
  } else {
    edt_ChaveAcesso->Clear();
  }
  edtChaveAcesso->Clear();
}

// The layout depends on both groups together, so either click recomputes all of it.
void TF_Dados_XML_Novo::RGTipoImportacaoClick(ui::Component* sender) { RGPTIPOClick(sender); }

void TF_Dados_XML_Novo::b_arquivoClick(ui::Component*) {
  // A cancelled dialog leaves the edit as it was.
  if (!OpenDialog1->Execute() || OpenDialog1->FileName.empty() || RGTipoImportacao->ItemIndex() == 1) return;
  edt_ChaveAcesso->SetText(ComExtensao(OpenDialog1->FileName));
}

void TF_Dados_XML_Novo::btnImportacaoPastaClick(ui::Component*) {
  // FolderDialog1 serves both folder buttons, so its starting directory is set before each use;
  // otherwise it would open at the other button's folder.
  FolderDialog1->Directory = carregarRegistro("caminho");
  if (!FolderDialog1->Execute()) return;
  edt_ChaveAcesso->SetText(FolderDialog1->Directory);
  // Saved here as well as on leaving the edit, so the choice is kept even if the edit never had
  // the focus.
  salvarRegistro(FolderDialog1->Directory, "caminho");
}

void TF_Dados_XML_Novo::btnCaminhoBackupClick(ui::Component*) {
  FolderDialog1->Directory = carregarRegistro("caminhoBackup");
  if (!FolderDialog1->Execute()) return;
  edtCaminhoBackup->SetText(FolderDialog1->Directory);
  salvarRegistro(FolderDialog1->Directory, "caminhoBackup");
}

void TF_Dados_XML_Novo::edt_ChaveAcessoExit(ui::Component*) {
  // An NF-e key is not a path and must not reach the preferences; an empty edit does not erase the
  // saved value either. In file mode the extension is completed before saving.
  if (Apara(edt_ChaveAcesso->Text()).empty() || RGPTIPO->ItemIndex() != 1) return;
  if (RGTipoImportacao->ItemIndex() == 0) edt_ChaveAcesso->SetText(ComExtensao(edt_ChaveAcesso->Text()));
  salvarRegistro(edt_ChaveAcesso->Text(), "caminho");
}

void TF_Dados_XML_Novo::edtCaminhoBackupExit(ui::Component*) {
  if (!Apara(edtCaminhoBackup->Text()).empty() && RGPTIPO->ItemIndex() == 1)
    salvarRegistro(edtCaminhoBackup->Text(), "caminhoBackup");
}

void TF_Dados_XML_Novo::salvarRegistro(const std::string& dir, const std::string& campo) {
  // The temporary settings object dies at the end of this statement, which writes the value out.
  Preferencias()->setValue(QString::fromStdString(campo), QString::fromStdString(dir));
}

std::string TF_Dados_XML_Novo::carregarRegistro(const std::string& campo) {
  try {
    // A key not saved yet gives an empty text. So does any exception, since a preference that
    // cannot be read should not stop the screen from being used.
    return Preferencias()->value(QString::fromStdString(campo)).toString().toStdString();
  } catch (...) {
    return {};
  }
}

// --- the import --------------------------------------------------------------------------------------

void TF_Dados_XML_Novo::verificaRetornoErro(const std::string& texto) {
  // Returns only when the answer is not an error; every other path throws, so BuscaNFe goes on
  // with a usable body.
  if (!net::RespostaDeErro(texto)) return;
  // Compared in upper case, so the class name is recognised however the service writes it.
  if (QString::fromStdString(texto).toUpper().contains("ESPDMANNFEHANDLENOTFOUNDEXCEPTION")) {
    ui::MessageDlg(kNaoEncontrada, ui::mtWarning, ui::mbOK);
    throw std::runtime_error(kNaoEncontrada);
  }
  // "EXCEPTION|class|message": the message, delimiters inside it kept.
  std::string resto = texto;
  // Each pass drops the text up to and including the first delimiter. With "|",
  // "EXCEPTION|Classe|falha a|b" becomes "Classe|falha a|b", then "falha a|b". If a delimiter is
  // missing the pass changes nothing, so "EXCEPTION|falha" gives "falha". An empty delimiter skips
  // the loop, as it would match everywhere without removing anything.
  for (int i = 0; i < 2 && !delimitador.empty(); ++i)
    if (const auto p = resto.find(delimitador); p != std::string::npos) resto = resto.substr(p + delimitador.size());
  throw std::runtime_error(Apara(resto));
}

// Applies the replacement pairs one after the other to the whole text, then trims it. Order
// matters: "Ã§" first becomes "A§" through the pair for "Ã", and a later pair turns that into "C".
// Were the pair for "§" alone moved ahead of it, the result would be "A".
std::string TF_Dados_XML_Novo::retiraCaracteres(const std::string& retorno) {
  // In this order: a later pair sees what the earlier ones left.
  static const std::pair<const char*, const char*> trocas[] = {
      {"Á", "A"},  {"À", "A"},  {"Â", "A"},  {"Ä", "A"},  {"Ã", "A"},   {"á", "a"},  {"à", "a"},  {"â", "a"},
      {"ä", "a"},  {"ã", "a"},  {"É", "E"},  {"È", "E"},  {"Ê", "E"},   {"Ë", "E"},  {"é", "e"},  {"è", "e"},
      {"ê", "e"},  {"ë", "e"},  {"Í", "I"},  {"Ì", "I"},  {"Î", "I"},   {"Ï", "I"},  {"í", "i"},  {"ì", "i"},
      {"î", "i"},  {"ï", "i"},  {"Ó", "O"},  {"Ò", "O"},  {"Ô", "O"},   {"Ö", "O"},  {"Õ", "O"},  {"ó", "o"},
      {"ò", "o"},  {"ô", "o"},  {"ö", "o"},  {"õ", "o"},  {"Ú", "U"},   {"Ù", "U"},  {"Û", "U"},  {"Ü", "U"},
      {"ú", "u"},  {"ù", "u"},  {"û", "u"},  {"ü", "u"},  {"Ç", "C"},   {"ç", "c"},  {"ý", "y"},  {"Ý", "Y"},
      {"%", "e"},  {"$", "s"},  {"&", "e"},  {"#", "e"},  {"@", "a"},   {"°", ""},   {"º", ""},   {"ª", ""},
      {"^", ""},   {"~", ""},   {"´", ""},   {"`", ""},   {"Å", "A"},   {"Æ", "A"},  {"Ð", "D"},  {"Ø", "O"},
      {"Þ", "P"},  {"ß", "B"},  {"ð", "O"},  {"ø", "O"},  {"þ", "P"},   {"ÿ", "y"},  {"Ã‡Ãƒ", "CA"},
      {"*", ""},   {"A‡", "C"}, {"i»¿", ""}, {"¿", ""},   {"A§", "C"},  {"A£", "a"}, {"‡", ""},   {"A£o", "ao"},
      {"A©", "e"}, {"§", ""},   {"£", ""},   {"©", ""}};
  std::string texto = retorno;
  for (const auto& [de, para] : trocas) {
    const std::string d = de, p = para;
    // The search resumes after the inserted text, so a replacement is not scanned again by its own
    // pair. With an empty replacement it resumes at the same position, which now holds the next
    // character: "**" loses both asterisks.
    for (std::size_t i = texto.find(d); i != std::string::npos; i = texto.find(d, i + p.size()))
      texto.replace(i, d.size(), p);
  }
  return Apara(texto);
}

std::string TF_Dados_XML_Novo::BuscaNFe(const std::string& chave) {
  // In developer mode the edit holds a path and the service is not called.
  if (vAtivaModoDesenvolvedor) return LeArquivo(ComExtensao(chave));
  // Works on a copy, so the template prepared by ImportaXML serves the next key unchanged.
  net::HttpRequest r = Requisicao;
  r.url = ServerURL + "/ManagerAPIWeb/nfe/xml?ChaveNota=" + net::EncodeQueryValue(chave) +
          "&encode=true&grupo=" + net::EncodeQueryValue(grupo_) + "&cnpj=" + net::EncodeQueryValue(cnpjEmpresa_);
  const net::HttpResponse resposta = net::Send(r);
  // The body comes before the status: an error the service describes gives a more useful message
  // than its status line. An error status whose body is not recognised still throws just below,
  // with "Erro HTTP 500" for a 500 without a status line.
  verificaRetornoErro(resposta.body);
  if (resposta.status >= 400)
    throw net::HttpError(resposta.statusLine.empty() ? "Erro HTTP " + std::to_string(resposta.status)
                                                     : resposta.statusLine,
                         resposta.status, resposta.body);
  // Drops anything the service puts around the XML, so the import receives the document alone.
  return DocumentoDaResposta(resposta.body);
}

void TF_Dados_XML_Novo::B_ImportaClick(ui::Component*) {
  // Decides among the three paths. Input refused here gets a message and a plain return, leaving
  // the form open for correction; a failure during the import is shown in a box and thrown again.
  const bool cte = RGPTIPO->ItemIndex() == 1;
  const bool pasta = cte && RGTipoImportacao->ItemIndex() == 1;
  const std::string comando = Apara(edt_ChaveAcesso->Text());
  if (comando.empty()) {
    ui::MessageDlg(!cte    ? "É necessário informar uma chave de acesso! Por favor Verifique!"
                   : pasta ? "É necessário informar o caminho! Por favor Verifique!"
                           : "É necessário informar um arquivo XML CTe válido! Por favor Verifique!",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  if (pasta) {
    // Shows the refusal and puts the focus on the edit to correct. It returns nothing, so "return
    // recusa(...)" also ends the click.
    const auto recusa = [](const char* texto, ui::Edit* e) {
      ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
      if (e->Visible()) e->SetFocus();
    };
    if (Apara(edtCaminhoBackup->Text()).empty())
      return recusa("É necessário informar o caminho de backup dos arquivos! Por favor Verifique!", edtCaminhoBackup);
    const std::string chave = Apara(edtChaveAcesso->Text());
    if (chave.empty()) return recusa("É necessário informar a chave a ser localizada! Por favor Verifique!", edtChaveAcesso);
    // The key is matched against file names, where a shorter text could pick up another document;
    // only 44 digits are accepted.
    if (chave.size() != 44 || !SoDigitos(chave))
      return recusa("Informe uma chave válida! Por favor Verifique!", edtChaveAcesso);
    try {
      ImportaPasta();
    } catch (const ui::EAbort&) {
      // Caught ahead of the general handler so that an abort goes on to the caller without an
      // error box.
      throw;
    } catch (const std::exception& e) {
      GetApplication()->MessageBox(e.what(), kTituloErroCTe, ui::MB_OK | ui::MB_ICONERROR);
      throw;
    }
    return;
  }
  if (cte) {
    const std::string arquivo = ComExtensao(comando);
    // The completed name goes back to the edit, so the clerk sees the very path tested on the next
    // line.
    edt_ChaveAcesso->SetText(arquivo);
    if (!QFileInfo::exists(QString::fromStdString(arquivo))) {
      ui::MessageDlg("Arquivo Inexistente !", ui::mtError, ui::mbOK);
      edt_ChaveAcesso->SetFocus();
      return;
    }
    try {
      // No key was typed in this mode, so an empty one is handed on; the false marks that the
      // document did not come from the NF-e path.
      AbreImportacao(LeArquivo(arquivo), std::string(), false);
    } catch (const ui::EAbort&) {
      throw;
    } catch (const std::exception& e) {
      GetApplication()->MessageBox(e.what(), kTituloErroCTe, ui::MB_OK | ui::MB_ICONERROR);
      throw;
    }
    return;
  }
  // The key goes into the address only as 44 digits (developer mode: a file's path).
  if (!vAtivaModoDesenvolvedor && (comando.size() != 44 || !SoDigitos(comando))) {
    ui::MessageDlg("Informe uma chave válida! Por favor Verifique!", ui::mtWarning, ui::mbOK);
    edt_ChaveAcesso->SetFocus();
    return;
  }
  try {
    // The document is fetched, and service errors thrown, before any import screen is created.
    AbreImportacao(BuscaNFe(comando), comando, true);
  } catch (const ui::EAbort&) {
    throw;
  } catch (const std::exception& e) {
    GetApplication()->MessageBox(e.what(), kTituloErroNFe, ui::MB_OK | ui::MB_ICONERROR);
    throw;
  }
}

bool TF_Dados_XML_Novo::ImportaPasta() {
  // Finds the one file of the folder whose name holds the key and hands it to the import. False
  // means none or several were found; true only says that a file was handed on, not that the clerk
  // completed the import.
  const QString origem = QString::fromStdString(Apara(edt_ChaveAcesso->Text()));
  const std::string chave = Apara(edtChaveAcesso->Text());
  std::vector<QString> achados;
  const QDir pasta(origem);
  // The key is looked for anywhere in the name, not in the content, and subfolders are not
  // searched. Sorting by name gives the list in the message below a steady order.
  for (const QFileInfo& i : pasta.entryInfoList({"*.xml"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    if (i.fileName().contains(QString::fromStdString(chave)) && i.exists()) achados.push_back(i.fileName());
  if (achados.empty()) {
    ui::MessageDlg("Arquivo xml não encontrado!", ui::mtWarning, ui::mbOK);
    return false;
  }
  // Several files holding the key: none is taken, the clerk decides which one is the document.
  if (achados.size() > 1) {
    std::string nomes;
    for (const QString& n : achados) nomes += (nomes.empty() ? "" : ", ") + n.toStdString();
    ui::MessageDlg("Mais de um arquivo xml contém a chave informada: " + nomes, ui::mtWarning, ui::mbOK);
    return false;
  }
  const std::string texto = LeArquivo(pasta.filePath(achados.front()).toStdString());
  const std::string backup = Apara(edtCaminhoBackup->Text());
  QDir().mkpath(QString::fromStdString(backup));
  // These four members are what moverXML works from. They are filled before AbreImportacao because
  // the import screen may call back to move the file while that call is still running.
  CaminhoChaveAcesso = origem.toStdString();
  CaminhoChaveAcessoBackup = backup;
  NomeArquivo = achados.front().toStdString();
  sXML = texto;
  AbreImportacao(texto, chave, false);
  return true;
}

void TF_Dados_XML_Novo::moverXML() {
  // Only a folder import moves its file: one chosen singly stays where it is. Without a file name
  // there has been no folder import yet.
  if (RGPTIPO->ItemIndex() != 1 || RGTipoImportacao->ItemIndex() != 1 || NomeArquivo.empty()) return;
  const QString fonte = QDir(QString::fromStdString(CaminhoChaveAcesso)).filePath(QString::fromStdString(NomeArquivo));
  // A source that is already gone, for instance after an earlier call, ends here without touching
  // the copy.
  if (!QFileInfo::exists(fonte)) return;
  const QString destino =
      QDir(QString::fromStdString(CaminhoChaveAcessoBackup)).filePath(QString::fromStdString(NomeArquivo));
  QFile saida(destino);
  // The source goes only once its copy is whole.
  if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      saida.write(sXML.data(), static_cast<qint64>(sXML.size())) != static_cast<qint64>(sXML.size()) || !saida.flush())
    throw std::runtime_error("Não foi possível gravar o arquivo " + destino.toStdString() + ".");
  // Reached only after all bytes were written and flushed; on failure the exception above leaves
  // the source in its folder. What is written is sXML, the bytes that were imported, not a second
  // reading of the file.
  saida.close();
  QFile::remove(fonte);
}

void TF_Dados_XML_Novo::AbreImportacao(const std::string& bytes, const std::string& chaveInformada, bool nfe) {
  // The root alone chooses the screen, not the type marked on the form. An unsupported version is
  // refused before any screen is created.
  const compras::RaizXml raiz = compras::LeRaizXml(bytes);
  const compras::TelaImportacao tela = compras::RotaImportacao(raiz);
  if (tela == compras::TelaImportacao::NaoSuportada) {
    ui::MessageDlg(compras::kVersaoNaoSuportada, ui::mtWarning, ui::mbOK);
    return;
  }
  // NF-e 2.00 and CT-e 1.04 go to the legacy screen; the NF-e's checks below are the same for all.
  CriacaoImportacaoXml& cria = tela == compras::TelaImportacao::V3     ? CriaImportacaoXmlV3()
                               : tela == compras::TelaImportacao::Antiga ? CriaImportacaoXmlV1()
                                                                         : CriaImportacaoXmlV2();
  // A creator nobody has assigned is an empty function, and calling it would throw; the clerk is
  // told that the feature is unavailable instead.
  if (!cria) {
    FuncaoNaoDisponivel(tela == compras::TelaImportacao::V3       ? "Importação de XML CTe 3.00 e NFe 4.00"
                        : tela == compras::TelaImportacao::Antiga ? "Importação de XML CTe 1.04 e NFe 2.00"
                                                                  : "Importação de XML CTe 2.00 e NFe 3.10");
    return;
  }
  // In developer mode the key edit holds a path: the document's own key is the one checked.
  const std::string chave = nfe && vAtivaModoDesenvolvedor ? raiz.chave : chaveInformada;
  // The pointer owns the screen, so the early return below and any exception release it too.
  std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> f = cria(this);
  // Company, key and species are set before CarregaXML and ExecutaWS, so the screen already has
  // them while it processes the document.
  f->CodigoEmpresa = codEmpresa;
  f->UfEmpresa = ParametroTexto("UF_EMPRESA");
  f->nChaveAcesso = chave;
  f->nEspecie = raiz.especie;
  // The callback captures this form, which stays alive for as long as the import screen does,
  // since the screen is a local of this call.
  f->MoveXmlImportado = [this] { moverXML(); };
  f->CarregaXML(bytes);
  f->ExecutaWS(raiz.especie);
  CNPJDestinatario = f->CNPJDestinatario;
  // Only an NF-e goes through these checks; a CT-e goes straight to the screen. They come after
  // loading because they need the recipient and issuer read from the document.
  if (raiz.especie == "NFE" && !ConfereNFe(*f, chave)) return;
  f->ShowModal();
  // The screen is destroyed before the focus returns to this form.
  f.reset();
  if (edt_ChaveAcesso->Visible() && edt_ChaveAcesso->Enabled()) edt_ChaveAcesso->SetFocus();
}

bool TF_Dados_XML_Novo::ConfereNFe(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, const std::string& chave) {
  // The save refuses the key as well (an unattended import does not pass here).
  const std::string jaCadastrada = compras::MensagemNotaJaCadastrada(DataModule_Library->Database1, codEmpresa, chave);
  // The three checks run in order and the first failure ends the import with its own message. An
  // empty text here means that the key is not registered yet.
  if (!jaCadastrada.empty()) {
    ui::MessageDlg(jaCadastrada, ui::mtError, ui::mbOK);
    return false;
  }
  // The recipient is compared only when the environment parameter is exactly "1"; with another
  // value, or none, the check is skipped.
  if (vAmbienteNFe == "1" && ParametroTexto("CNPJ_EMPRESA") != CNPJDestinatario) {
    GetApplication()->MessageBox("CNPJ do Destinatário da Nota não confere com a Empresa selecionada.", "Erro",
                                 ui::MB_OK | ui::MB_ICONERROR);
    return false;
  }
  // The entity's number is compared by its digits: the registry keeps it with or without punctuation.
  const db::Value fornecedor = DataModule_Library->Database1.Session().QueryValue(
      "SELECT /*PRG# 1754*/ MIN(F.CODIGO_FORNECEDOR) FROM TALVO_MAT.FORNECEDOR F"
      " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
      " WHERE TALVO.SO_NUMERO(E.CPF_CNPJ) = :cnpj",
      {{"cnpj", f.CNPJEmitente}});
  // MIN returns a row even when nothing matches, so an unknown supplier arrives as null. If
  // several suppliers share the number, the smallest code is taken. A document without an issuer
  // number is refused with the same message.
  if (fornecedor.IsNull() || f.CNPJEmitente.empty()) {
    GetApplication()->MessageBox("Fornecedor não cadastrado", "Importação XML", ui::MB_OK | ui::MB_ICONINFORMATION);
    return false;
  }
  // Stored before AbreImportacao shows the screen, so it opens with its supplier already
  // identified.
  f.codigo_fornecedor = fornecedor.AsFloat();
  return true;
}
