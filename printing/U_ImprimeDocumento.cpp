/*
 * Lets the user pick a document template, fill in its parameters and view or print the result.
 * Leaving the document field looks the template up and builds one input per parameter; the view
 * and print buttons, or a call without the screen, then go through Despacha. That creates the
 * template's queries, binds defaults and then the screen's values, and runs either a report or an
 * office merge. AntigoDocumento holds the current template, consultas_ lives for one run, and
 * temporarios_ lists the files still to be deleted. The modelodoc functions do the work that needs
 * no form and take all they use as arguments.
 */
#include "printing/U_ImprimeDocumento.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/FormatFloat.h"
#include "platform/office/Mesclagem.h"
#include "platform/office/Pdf.h"
#include "platform/office/Suite.h"
#include "platform/report/FonteDataSet.h"
#include "platform/report/Relatorio.h"
#include "platform/sys/Settings.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Messages.h"

namespace fs = std::filesystem;

// Points to the form created last; the destructor clears it only if it still points to the form
// being destroyed.
TF_ImprimeDocumento* F_ImprimeDocumento = nullptr;

namespace {

using F = TF_ImprimeDocumento;

constexpr const char* kAdvertencia = ".:: Advertência ::.";
constexpr const char* kAviso = ".:: Aviso ::.";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// The templates the session user may choose: his login compared exactly.
constexpr const char* kDeGrupoDoUsuario =
    " FROM TALVO.MODELO_DOCUMENTO MODELO"
    " JOIN TALVO.GRUPO_DOCUMENTO_PASTA PASTA ON PASTA.ID_GRUPO_DOCUMENTO_PASTA = MODELO.ID_GRUPO_DOCUMENTO_PASTA"
    " JOIN TALVO.GRUPO_DOCUMENTO_USUARIO GRUPO ON GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO"
    " WHERE GRUPO.USUARIO = TRIM(USER)";

// Upper case through QString, so that accented letters change too: "Numérico" becomes "NUMÉRICO",
// which a byte-wise conversion of UTF-8 text would miss.
std::string Caixa(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

bool Lista(const std::string& tipo) { return Caixa(tipo) == "LISTA DE VALORES"; }

// Splits at line feeds and drops carriage returns. Empty lines in between are kept, while a final
// line feed adds no item: "A\r\n\r\nB\n" gives "A", "" and "B".
std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> r;
  std::string atual;
  for (char c : texto) {
    if (c == '\r') continue;
    if (c == '\n') {
      r.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  if (!atual.empty()) r.push_back(atual);
  return r;
}

// The time the print waits for the printer's queue to empty between
// documents: the deployment setting esperaFilaImpressaoSegundos, 120 without one.
std::chrono::milliseconds LimiteFila() {
  const std::string v = sys::DeploymentSetting("esperaFilaImpressaoSegundos");
  int segundos = 120;
  // A setting with anything but digits, such as "2m" or "-5", is ignored and the 120 seconds
  // stand.
  if (!v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    segundos = std::stoi(v);
  return std::chrono::seconds(segundos);
}

}  // namespace

F::TF_ImprimeDocumento(ui::Component* owner)
    : TF_Print_Form(owner, "F_ImprimeDocumento"), qryParametros(&DataModule_Library->Database1),
      Q_Reports(&DataModule_Library->Database1) {
  SetCaption("Impressão de Documentos");
  SetClientSize(520, kTelaVazia);
  QWidget* p = this;
  auto* rotulo = new ui::Label(this, "Label1", p);
  rotulo->SetCaption("Documento");
  rotulo->SetBounds(8, 50, 90, 14);
  edtDocumento = new ui::Edit(this, "edtDocumento", p);
  edtDocumento->SetBounds(8, 66, 80, 21);
  btnDocumento = new ui::SpeedButton(this, "btnDocumento", p);
  btnDocumento->SetCaption("...");
  btnDocumento->SetBounds(90, 66, 23, 21);
  lblDocumento = new ui::Label(this, "lblDocumento", p);
  lblDocumento->SetCaption("<Nenhum>");
  lblDocumento->SetFontColor(QColor(0, 0, 128));
  lblDocumento->SetFontBold(true);
  lblDocumento->SetBounds(120, 69, 390, 14);
  gbParametros = new ui::GroupBox(this, "gbParametros", p);
  gbParametros->SetCaption("Parâmetros");
  gbParametros->SetBounds(0, kTelaVazia - kPainelVazio, 520, kPainelVazio);

  // Leaves out internal parameters, so these get no input on the screen. The order of ORDEM is the
  // order of the rows in the panel.
  qryParametros.SQL().SetText(
      "SELECT P.NOME, P.LABEL, P.TIPO, P.VALOR_DEFAULT, P.TAMANHO, P.ORDEM, NVL(P.PESQUISA_DESCRICAO, 0) PESQUISA_DESCRICAO,"
      " M.TIPO TIPO_MODELO FROM TALVO.MODELO_DOCUMENTO_PARAMETRO P"
      " JOIN TALVO.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO"
      " WHERE P.ID_MODELO_DOCUMENTO = :ID AND NVL(P.PARAMETRO_INTERNO, 0) = 0 ORDER BY P.ORDEM");
  Q_Reports.SQL().SetText(
      "SELECT ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO FROM TALVO.MODELO_DOCUMENTO"
      " WHERE ID_MODELO_DOCUMENTO = :ID");
  DiretorioTemp = DiretorioTemporario();
  // Without a screen AlturaTela is not set here; MontaParametros takes a value of zero or less as
  // no limit on the window's height.
  if (QScreen* tela = QGuiApplication::primaryScreen()) AlturaTela = tela->availableGeometry().height();

  B_Visualiza->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  // Both buttons share one handler, which tells viewing from printing by the sender.
  B_Imprime->OnClick = ui::Handler(this, &F::B_VisualizaClick);
  btnDocumento->OnClick = ui::Handler(this, &F::btnDocumentoClick);
  edtDocumento->OnExit = ui::Handler(this, &F::edtDocumentoExit);
  edtDocumento->OnEnter = [this](ui::Component*) { NovoDocumento.clear(); };
  OnClose = [this](ui::Component* s, ui::CloseAction&) { FormClose(s); };
  F_ImprimeDocumento = this;
}

// Deletes the temporary files here as well, for a form that is destroyed without having been
// closed.
F::~TF_ImprimeDocumento() {
  FechaOffice();
  if (F_ImprimeDocumento == this) F_ImprimeDocumento = nullptr;
}

// Reads AntigoDocumento and not the edit's text, so it is right only after edtDocumentoExit has
// taken the new text over. Empty text or anything with a non-digit gives 0.
int F::IdModelo() const {
  const std::string t = RetiraEspacos(AntigoDocumento);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  return std::stoi(t);
}

void F::FormClose(ui::Component*) {
  LiberaConsultas();
  FechaOffice();
}

// The error_code form of remove does not throw when a file is locked, and one already gone is no
// error. That matters because the destructor calls this too.
void F::FechaOffice() {
  std::error_code ec;
  for (const std::string& f : temporarios_) fs::remove(f, ec);
  temporarios_.clear();
}

void F::btnDocumentoClick(ui::Component*) {
  edtDocumento->SetFocus();
  // A null answer means nothing was chosen, and the current document and its parameters stay.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string("SELECT MODELO.ID_MODELO_DOCUMENTO \"Código\", MODELO.DESCRICAO \"Descrição\"") +
                                    kDeGrupoDoUsuario,
                                1, 1, 2, pgWordSearch, "");
  if (v.IsNull()) return;
  edtDocumento->SetText(v.AsString());
  // Setting the text does not leave the field, so the exit handler is run by hand. When the focus
  // really leaves later, the text is unchanged and the handler returns at once.
  edtDocumentoExit(edtDocumento);
}

void F::edtDocumentoExit(ui::Component*) {
  NovoDocumento = edtDocumento->Text();
  // The same text again changes nothing, which keeps the parameter values the user has already
  // typed.
  if (NovoDocumento == AntigoDocumento) return;
  LiberaConsultas();
  FechaOffice();
  // Must be set before the lookup and MontaParametros, since both get the template's number
  // through IdModelo.
  AntigoDocumento = NovoDocumento;
  LimpaParametros();
  lblDocumento->SetCaption("<Nenhum>");
  if (RetiraEspacos(NovoDocumento).empty()) return;
  // MAX makes the query return exactly one row: null when the template does not exist or lies
  // outside the user's groups, and a single description when several groups lead to it.
  const db::Value descricao = Sessao().QueryValue(
      std::string("SELECT MAX(MODELO.DESCRICAO)") + kDeGrupoDoUsuario + " AND MODELO.ID_MODELO_DOCUMENTO = :ID",
      {{"ID", static_cast<int64_t>(IdModelo())}});
  if (descricao.IsNull()) {
    AntigoDocumento.clear();  // nothing is chosen: the same number is looked up again next time
    ui::MessageDlg("Atenção! Documento não localizado. Por favor verifique.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  lblDocumento->SetCaption(descricao.AsString());
  MontaParametros();
}

// Frees the inputs and shrinks the window to its empty size. Each control must be held in one
// place only, as a parameter's controle or descricao or in rotulos_, or it would be freed twice.
void F::LimpaParametros() {
  for (Parametro& p : parametros_) {
    ui::Free(p.controle);
    ui::Free(p.descricao);
  }
  parametros_.clear();
  for (ui::Component* c : rotulos_) ui::Free(c);
  rotulos_.clear();
  gbParametros->SetHeight(kPainelVazio);
  SetClientSize(ClientWidth(), kTelaVazia);
  gbParametros->SetTop(kTelaVazia - kPainelVazio);
}

// Builds one row per parameter, with `linha` as the running vertical position. For a text, a list
// and another text the controls start at 17, 42 and 92: the list moves `linha` on by a further 25,
// because its memo is 50 high and ends exactly where the next row begins.
void F::MontaParametros() {
  qryParametros.Close();
  qryParametros.ParamByName("ID").SetAsInteger(IdModelo());
  qryParametros.Open();
  int linha = 0;
  // The panel grows with every row, but the window stops once it would come within 70 pixels of
  // the usable screen height: on a screen of 768 it grows no higher than 698.
  auto cresce = [this](int pixels) {
    gbParametros->SetHeight(gbParametros->Height() + pixels);
    const int nova = ClientHeight() + pixels;
    if (AlturaTela <= 0 || nova <= AlturaTela - 70) SetClientSize(ClientWidth(), nova);
  };
  QWidget* painel = gbParametros->Widget();
  for (qryParametros.First(); !qryParametros.Eof(); qryParametros.Next()) {
    Parametro p;
    p.nome = qryParametros.FieldByName("NOME").AsString();
    p.tipo = qryParametros.FieldByName("TIPO").AsString();
    p.valorDefault = qryParametros.FieldByName("VALOR_DEFAULT").AsString();
    p.ordem = static_cast<int>(qryParametros.FieldByName("ORDEM").AsInteger());
    p.pesquisa = qryParametros.FieldByName("PESQUISA_DESCRICAO").AsInteger() == 1;
    const int tamanho = static_cast<int>(qryParametros.FieldByName("TAMANHO").AsInteger());
    cresce(25);
    linha += 25;
    auto* rot = new ui::Label(gbParametros, "lbl" + p.nome, painel);
    rot->SetCaption(qryParametros.FieldByName("LABEL").AsString());
    rot->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rot->SetBounds(2, linha + 3 - 8, 100, 16);
    rotulos_.push_back(rot);
    const std::string tipo = Caixa(p.tipo);
    const int topo = linha - 8;
    // Types are compared in upper case. A type none of the branches knows gets its label but no
    // input.
    if (tipo == "CARACTER" || tipo == "NUMÉRICO") {
      auto* e = new ui::Edit(gbParametros, p.nome, painel);
      e->SetText(p.valorDefault);
      e->SetBounds(104, topo, tamanho, 21);
      e->Tag = p.ordem;
      p.controle = e;
    } else if (tipo == "DATA") {
      auto* d = new ui::DateEdit(gbParametros, p.nome, painel);
      // Starts at today's date, not at the stored default. The floor removes the time of day,
      // which is the fraction of the day number: 45000.75 becomes 45000.
      d->SetDate(std::floor(db::NowLocal()));
      d->SetBounds(104, topo, tamanho, 21);
      d->Tag = p.ordem;
      p.controle = d;
    } else if (Lista(p.tipo)) {
      auto* m = new ui::Memo(gbParametros, p.nome, painel);
      m->SetHint("Pressione Ctrl+ENTER para adicionar itens");
      m->SetBounds(104, topo, tamanho, 50);
      m->Tag = p.ordem;
      p.controle = m;
      linha += 25;
      cresce(28);
    }
    if (p.pesquisa) {
      auto* b = new ui::SpeedButton(gbParametros, "psq" + p.nome, painel);
      b->SetCaption("...");
      b->SetBounds(104 + tamanho + 2, topo, 23, 21);
      b->Tag = p.ordem;
      rotulos_.push_back(b);
      // The handlers capture a copy of the name and look the parameter up when they run. A
      // reference to `p` would dangle, because it is local to this pass of the loop.
      const std::string nome = p.nome;
      const bool lista = Lista(p.tipo);
      b->OnClick = [this, nome, lista](ui::Component*) { PesquisaParametro(nome, lista); };
      if (!lista) {
        p.descricao = new ui::Label(gbParametros, "lblPsq" + p.nome, painel);
        p.descricao->SetFontColor(QColor(0, 0, 128));
        p.descricao->SetFontBold(true);
        p.descricao->SetBounds(104 + tamanho + 27, linha + 3 - 8, 200, 16);
        p.descricao->Tag = p.ordem;
        // Only an edit shows a description when it is left, and F3 in it acts as a click on the
        // search button.
        if (auto* e = dynamic_cast<ui::Edit*>(p.controle)) {
          e->OnExit = [this, nome](ui::Component*) { ParametroExit(nome); };
          e->OnKeyDown = [b](ui::Component*, int& key, int) {
            if (key == Qt::Key_F3) b->Click();
          };
        }
      }
    }
    parametros_.push_back(p);
  }
  // Puts the panel back against the lower edge, as both heights have changed.
  gbParametros->SetTop(ClientHeight() - gbParametros->Height());
}

// Names are compared without regard to case; null when the template has no such parameter.
ui::Control* F::ControleParametro(const std::string& nome) const {
  for (const Parametro& p : parametros_)
    if (Caixa(p.nome) == Caixa(nome)) return p.controle;
  return nullptr;
}

std::string F::DescricaoParametro(const std::string& nome) const {
  for (const Parametro& p : parametros_)
    if (Caixa(p.nome) == Caixa(nome) && p.descricao) return p.descricao->Caption();
  return {};
}

// The statement of the lookup tied to this parameter of the current template, or empty text when
// there is none; callers take empty as no lookup.
std::string F::ComandoPesquisa(const std::string& nome) {
  const db::Value v = Sessao().QueryValue(
      "SELECT Q.COMANDO_SQL FROM TALVO.MODELO_DOCUMENTO_PARAMETRO P"
      " JOIN TALVO.MODELO_DOCUMENTO_QUERY Q ON Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY"
      " WHERE P.ID_MODELO_DOCUMENTO = :ID AND UPPER(P.NOME) = UPPER(:NOME)",
      {{"ID", static_cast<int64_t>(IdModelo())}, {"NOME", nome}});
  return v.IsNull() ? std::string() : v.AsString();
}

void F::ParametroExit(const std::string& nome) {
  Parametro* p = nullptr;
  for (Parametro& q : parametros_)
    if (q.nome == nome) p = &q;
  if (!p || !p->descricao) return;
  auto* e = dynamic_cast<ui::Edit*>(p->controle);
  const std::string texto = e ? e->Text() : std::string();
  // Cleared before anything is looked up, so an unknown or empty code does not keep the
  // description of the previous one.
  p->descricao->SetCaption("");
  const std::string sql = ComandoPesquisa(nome);
  if (texto.empty() || sql.empty()) return;
  // The lookup's first column names the code, its second the description;
  // the typed code is bound, never written into the statement.
  db::Query q(&DataModule_Library->Database1);
  // This first run serves to learn the names of the two leading columns, which the second
  // statement needs. A lookup with a single column has no description to show.
  q.SQL().SetText(sql);
  q.Open();
  if (q.FieldCount() < 2) return;
  const std::string coluna = q.Fields(0).FieldName();
  const std::string segunda = q.Fields(1).FieldName();
  q.Close();
  std::string escapada;
  for (char c : coluna)
    if (c != '"') escapada += c;
  db::Query d(&DataModule_Library->Database1);
  // Joining the column to '' turns it into text, so that a numeric code such as 15 is compared as
  // '15' with what was typed.
  d.SQL().SetText("SELECT P.\"" + segunda + "\" FROM (" + sql + ") P WHERE '' || P.\"" + escapada + "\" = :TEXTO");
  d.ParamByName("TEXTO").SetAsString(texto);
  d.Open();
  if (!d.IsEmpty()) p->descricao->SetCaption(d.Fields(0).AsString());
}

void F::PesquisaParametro(const std::string& nome, bool lista) {
  const std::string sql = ComandoPesquisa(nome);
  if (sql.empty()) return;
  // The other parameters the lookup names are bound with their current values; those it does
  // not name stay out (the lookup refuses a parameter its statement does not have).
  db::Query nomeados;
  // This query is never opened; it is given the statement so that its parameter names can be
  // searched.
  nomeados.SQL().SetText(sql);
  db::Params params;
  for (const Parametro& p : parametros_) {
    if (!nomeados.Params().FindParam(p.nome)) continue;
    if (auto* e = dynamic_cast<ui::Edit*>(p.controle)) params.push_back({p.nome, e->Text()});
    else if (auto* d = dynamic_cast<ui::DateEdit*>(p.controle)) params.push_back({p.nome, d->Date()});
    else if (auto* m = dynamic_cast<ui::Memo*>(p.controle)) {
      const std::vector<std::string> l = Linhas(m->Text());
      // A list passes its first line alone to the lookup, or empty text when it has no lines.
      params.push_back({p.nome, l.empty() ? std::string() : l.front()});
    }
  }
  // Between runs consultas_ is empty, so the effect of this call is to rewrite the stored items of
  // the list parameters before the lookup opens.
  if (lista) AtribuiParametros();
  const db::Value v = PesquisaGlobal5(GetApplication()).Open(sql, 1, lista ? 2 : 1, lista ? 3 : 2, pgWordSearch, "", params);
  if (v.IsNull()) return;
  ui::Control* c = ControleParametro(nome);
  if (auto* e = dynamic_cast<ui::Edit*>(c)) {
    e->SetText(v.AsString());
    // The text was set by code, so the description is refreshed by hand.
    ParametroExit(nome);
  } else if (auto* m = dynamic_cast<ui::Memo*>(c)) {
    const std::string t = m->Text();
    // A list collects choices one per line: "A" followed by the choice B becomes "A", line feed,
    // "B". No second line feed is added when the text already ends in one.
    m->SetText(t.empty() || t.back() == '\n' ? t + v.AsString() : t + "\n" + v.AsString());
  }
  if (c) c->SetFocus();
}

// Creates fresh queries and gives their parameters the stored defaults. AtribuiParametros has to
// follow, because it replaces these defaults with what the screen holds.
void F::CriaConsultas() {
  LiberaConsultas();
  consultas_ = modelodoc::ConsultasModelo(IdModelo());
  db::Query todos(&DataModule_Library->Database1);
  todos.SQL().SetText(
      "SELECT NOME, TIPO, VALOR_DEFAULT, NVL(PARAMETRO_INTERNO, 0) INTERNO FROM TALVO.MODELO_DOCUMENTO_PARAMETRO"
      " WHERE ID_MODELO_DOCUMENTO = :ID ORDER BY ORDEM");
  todos.ParamByName("ID").SetAsInteger(IdModelo());
  todos.Open();
  for (modelodoc::ConsultaModelo& c : consultas_) {
    for (todos.First(); !todos.Eof(); todos.Next()) {
      db::QueryParam* alvo = c.query->Params().FindParam(todos.FieldByName("NOME").AsString());
      // A query need not use every parameter of the template, and one parameter may be used by
      // several queries.
      if (!alvo) continue;
      const std::string tipo = todos.FieldByName("TIPO").AsString();
      const std::string padrao = todos.FieldByName("VALOR_DEFAULT").AsString();
      // Internal parameters are passed over: no default is bound for them here, and they have no
      // input on the screen either.
      if (todos.FieldByName("INTERNO").AsInteger() != 0) continue;
      if (tipo == "Numérico") {
        double v = 0;
        // A numeric default that does not parse as a number is not bound at all.
        if (db::TryStrToFloat(padrao, v)) alvo->SetAsFloat(v);
      } else {
        alvo->SetAsString(padrao);
      }
    }
  }
}

// Copies the screen's values into the run's queries and then rebuilds the item lists of the list
// parameters.
void F::AtribuiParametros() {
  for (modelodoc::ConsultaModelo& c : consultas_) {
    // Closed before binding, so that the next Open runs with the new values and does not go on
    // with old rows.
    c.query->Close();
    for (const Parametro& p : parametros_) {
      db::QueryParam* alvo = c.query->Params().FindParam(p.nome);
      if (!alvo) continue;
      if (auto* e = dynamic_cast<ui::Edit*>(p.controle)) {
        double v = 0;
        // A type beginning with NUM is bound as a number when the text parses, and as text
        // otherwise: "12" goes in as 12, "abc" as it was typed.
        if (Caixa(p.tipo).rfind("NUM", 0) == 0 && db::TryStrToFloat(e->Text(), v))
          alvo->SetAsFloat(v);
        else
          alvo->SetAsString(e->Text());
      } else if (auto* d = dynamic_cast<ui::DateEdit*>(p.controle)) {
        alvo->SetAsDateTime(d->Date());
      } else if (auto* m = dynamic_cast<ui::Memo*>(p.controle)) {
        alvo->SetAsString(m->Text());
      }
    }
  }
  for (const Parametro& p : parametros_) {
    auto* m = dynamic_cast<ui::Memo*>(p.controle);
    if (!m) continue;
    // The items are stored under the parameter's order number. They are cleared first, or those of
    // an earlier run would mix with the new ones.
    LimpaClausulaIn(p.ordem);
    for (const std::string& l : Linhas(m->Text())) InsereClausulaIn(p.ordem, TVariant::Str(l));
  }
}

// The list owns its queries through unique pointers, so emptying it destroys them.
void F::LiberaConsultas() { consultas_.clear(); }

void F::B_VisualizaClick(ui::Component* sender) { Despacha(sender, sender == B_Visualiza); }

// Both the buttons and the calls without a screen end here. It reads the template again on each
// run and then chooses the branch by its type.
void F::Despacha(ui::Component*, bool visualiza) {
  if (RetiraEspacos(edtDocumento->Text()).empty()) {
    Application->MessageBox("Informe um modelo antes !!!", kAdvertencia, ui::MB_ICONWARNING);
    return;
  }
  Q_Reports.Close();
  Q_Reports.ParamByName("ID").SetAsInteger(IdModelo());
  Q_Reports.Open();
  if (Q_Reports.IsEmpty()) {
    Application->MessageBox("Problemas ao buscar o modelo. Verifique o cadastro de modelos!", kAdvertencia,
                            ui::MB_ICONERROR);
    return;
  }
  // A local guard releases the queries on every way out of the function, including an exception in
  // either branch.
  struct Libera {
    F* f;
    ~Libera() { f->LiberaConsultas(); }
  } libera{this};
  // "R" marks a report; every other type is treated as an office document.
  if (Q_Reports.FieldByName("TIPO").AsString() == "R")
    Relatorio(visualiza);
  else
    Office(visualiza);
}

void F::Relatorio(bool visualiza) {
  const db::Field& modelo = Q_Reports.FieldByName("MODELO");
  CriaConsultas();
  AtribuiParametros();
  modelodoc::ExecutaRelatorio(modelo.IsNull() ? db::Blob() : modelo.AsBlob(), consultas_, visualiza);
}

// Runs in stages: write the template, merge one document per master record, ask for the printer,
// then send the documents out. An error in the first two stages ends the run before the print
// dialog appears.
void F::Office(bool visualiza) {
  // Viewing is let through without a suite because the documents are handed to the desktop;
  // printing first converts them to PDF.
  if (office::DetectaOffice() == "NENHUM" && !visualiza) {
    modelodoc::AvisaSemOffice();
    return;
  }
  // Removes what the previous run left before new files are written to the same folder.
  FechaOffice();
  std::vector<std::string> documentos;
  try {
    const std::string arquivo = modelodoc::GravaModelo(Q_Reports.FieldByName("MODELO").AsBlob(),
                                                       Q_Reports.FieldByName("NOME_ARQUIVO").AsString(), DiretorioTemp,
                                                       temporarios_);
    CriaConsultas();
    AtribuiParametros();
    std::vector<office::RegistroMescla> registros = modelodoc::RegistrosMestres(consultas_);
    // Tells two empty results apart. A master query without rows leaves the list empty, while a
    // template with no master query still gets one empty record.
    if (registros.empty() && std::none_of(consultas_.begin(), consultas_.end(),
                                          [](const modelodoc::ConsultaModelo& c) { return c.mestre; }))
      registros.push_back({});  // a template without a master query: once, unmerged
    documentos = office::MesclaDocumentos(arquivo, registros, DiretorioTemp);
    temporarios_.insert(temporarios_.end(), documentos.begin(), documentos.end());
  } catch (const office::ErroInicioOffice&) {
    modelodoc::AvisaOfficeNaoIniciado();
    return;
  } catch (const std::exception&) {
    modelodoc::AvisaModeloInacessivel();
    return;
  }
  std::string impressora;
  int copias = 1;
  if (!visualiza) {
    // Cancelling here leaves the merged files on the list, to be deleted by the next FechaOffice.
    if (!PrintDialog1->Execute()) return;
    impressora = PrintDialog1->PrinterName;
    copias = PrintDialog1->Copies;
  }
  std::vector<std::string> falhas;
  try {
    // False means the clerk has already been told why the run stopped, so the closing message is
    // skipped.
    if (!modelodoc::SaidaOffice(documentos, visualiza, impressora, copias, DiretorioTemp, temporarios_, falhas)) return;
  } catch (const office::ErroInicioOffice&) {
    modelodoc::AvisaOfficeNaoIniciado();
    return;
  }
  modelodoc::AvisaConclusao(falhas, documentos.size(), visualiza);
}

// Drives the form as a user would: enters the number, runs the exit handler to build the inputs,
// fills them and starts the run. The order matters, since the inputs do not exist before the exit
// handler has run.
void F::SemTela(double ID, const Parametros& Params, ui::Component* Sender, bool visualiza) {
  // The format without decimals turns 12.0 into "12"; IdModelo accepts digits only.
  edtDocumento->SetText(db::FormatFloat("0", ID));
  edtDocumentoExit(edtDocumento);
  for (const auto& [nome, valor] : Params) {
    ui::Control* c = ControleParametro(nome);
    // A name that matches no input is ignored, and an input the caller does not name keeps its
    // default. A null value empties a text and sets a date to day 0.
    if (auto* e = dynamic_cast<ui::Edit*>(c)) e->SetText(valor.IsNull() ? std::string() : valor.AsString());
    else if (auto* d = dynamic_cast<ui::DateEdit*>(c)) d->SetDate(valor.IsNull() ? 0 : valor.AsFloat());
    else if (auto* m = dynamic_cast<ui::Memo*>(c)) m->SetText(valor.IsNull() ? std::string() : valor.AsString());
  }
  Despacha(Sender, visualiza);
}

void F::ImprimeDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender) {
  SemTela(ID, Params, Sender, false);
}
void F::VisualizaDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender) {
  SemTela(ID, Params, Sender, true);
}

namespace modelodoc {

// Prepares the template's own queries without opening them; lookup statements are left out. Those
// without a master count as master 0 and so come ahead of the details.
std::vector<ConsultaModelo> ConsultasModelo(int idModelo) {
  std::vector<ConsultaModelo> r;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT Q.NOME, Q.COMANDO_SQL, NVL(Q.ID_QUERY_MASTER, 0) MASTER, M.NOME NOME_MASTER"
      "  FROM TALVO.MODELO_DOCUMENTO_QUERY Q"
      "  LEFT JOIN TALVO.MODELO_DOCUMENTO_QUERY M ON M.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER"
      " WHERE Q.ID_MODELO_DOCUMENTO = :ID AND NVL(Q.PESQUISA, 0) = 0"
      " ORDER BY NVL(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY");
  q.ParamByName("ID").SetAsInteger(idModelo);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    ConsultaModelo c;
    c.nome = q.FieldByName("NOME").AsString();
    c.mestre = q.FieldByName("MASTER").AsInteger() == 0;
    if (!c.mestre) c.nomeMestre = q.FieldByName("NOME_MASTER").AsString();
    c.query = std::make_unique<db::Query>(&DataModule_Library->Database1);
    c.query->SQL().SetText(q.FieldByName("COMANDO_SQL").AsString());
    r.push_back(std::move(c));
  }
  return r;
}

void LigaDetalhes(std::vector<ConsultaModelo>& consultas) {
  // All sources are made in a first pass, so that a detail can be tied to its master wherever that
  // stands in the list, and a detail can itself be the master of another.
  for (ConsultaModelo& c : consultas)
    if (!c.fonte) c.fonte = std::make_unique<db::DataSource>(c.query.get());
  for (ConsultaModelo& c : consultas) {
    if (c.mestre || c.nomeMestre.empty()) continue;
    for (ConsultaModelo& m : consultas)
      if (&m != &c && Caixa(m.nome) == Caixa(c.nomeMestre)) {
        c.query->SetDataSource(m.fonte.get());
        break;
      }
  }
}

std::string GravaModelo(const db::Blob& modelo, const std::string& nomeArquivo, const std::string& pasta,
                        std::vector<std::string>& temporarios) {
  // The template file under its own name only: a stored path never leaves the temporary folder.
  const std::string nome = fs::path(nomeArquivo).filename().string();
  // The name is empty when the stored path is empty or ends in a separator: "modelos/contrato.doc"
  // gives contrato.doc, "modelos/" is refused.
  if (nome.empty()) throw office::ErroArquivo("modelo sem nome de arquivo");
  std::string arquivo = (fs::path(pasta) / nome).string();
  {
    // The inner block closes the stream, so the whole file is on disk before a conversion reads
    // it.
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(modelo.data()), static_cast<std::streamsize>(modelo.size()));
    if (!out) throw office::ErroArquivo(arquivo + ": não gravado");
  }
  // Listed before the conversion, so that the file is deleted later even if the conversion fails.
  temporarios.push_back(arquivo);
  // Only the .doc extension, in either case, is converted. The caller then gets the path of the
  // new odt file, and both files are on the list.
  if (Caixa(fs::path(arquivo).extension().string()) == ".DOC") {
    arquivo = office::ConverteDocumento(arquivo, "odt", pasta);
    temporarios.push_back(arquivo);
  }
  return arquivo;
}

// Makes one merge record per row of every master query: two masters with three and two rows give
// five records. Field names go in upper case and nulls become empty text. The queries must have
// their parameters bound, and those opened here stay open.
std::vector<office::RegistroMescla> RegistrosMestres(std::vector<ConsultaModelo>& consultas) {
  std::vector<office::RegistroMescla> registros;
  for (ConsultaModelo& c : consultas) {
    if (!c.mestre) continue;
    db::Query& q = *c.query;
    if (!q.Active()) q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      office::RegistroMescla r;
      for (int i = 0; i < q.FieldCount(); ++i)
        r.emplace_back(Caixa(q.Fields(i).FieldName()), q.Fields(i).IsNull() ? std::string() : q.Fields(i).Text());
      registros.push_back(std::move(r));
    }
  }
  return registros;
}

void ExecutaRelatorio(const db::Blob& modelo, std::vector<ConsultaModelo>& consultas, bool visualiza) {
  report::Relatorio r(report::Modelo::DeJson(std::string(modelo.begin(), modelo.end())));
  // Held by pointer so that a source the report refers to keeps its address while the vector
  // grows.
  std::vector<std::unique_ptr<report::FonteDataSet>> fontes;
  for (ConsultaModelo& c : consultas) {
    if (!c.query->Active()) c.query->Open();
    fontes.push_back(std::make_unique<report::FonteDataSet>(*c.query));
    // The report finds each table under the query's stored name, so renaming a query breaks the
    // templates that use it.
    r.dados.Tabela(c.nome, *fontes.back());
  }
  if (visualiza)
    r.Visualiza();
  else
    r.Imprime();
}

// Hands the documents over in order and collects in `falhas` the numbers, counted from 1, of those
// that failed. It returns false only when the printer's queue did not empty in time; single
// failures still give true and are left to AvisaConclusao.
bool SaidaOffice(const std::vector<std::string>& documentos, bool visualiza, const std::string& impressora, int copias,
                 const std::string& pasta, std::vector<std::string>& temporarios, std::vector<std::string>& falhas) {
  auto numero = [](size_t i) { return std::to_string(i + 1); };
  if (visualiza) {
    for (size_t i = 0; i < documentos.size(); ++i) {
      // A document that could not be opened stays on the temporary list and is deleted with the
      // rest.
      if (!sys::CurrentShell().Open(documentos[i])) {
        falhas.push_back(numero(i));
        continue;
      }
      // The desktop's program still reads a document it was handed: that one stays.
      temporarios.erase(std::remove(temporarios.begin(), temporarios.end(), documentos[i]), temporarios.end());
    }
    return true;
  }
  const std::chrono::milliseconds limite = LimiteFila();
  for (size_t i = 0; i < documentos.size(); ++i) {
    try {
      const std::string pdf = office::ConverteDocumento(documentos[i], "pdf", pasta);
      // Listed before printing, so that a failed print still leaves the PDF to be deleted.
      temporarios.push_back(pdf);
      office::ImprimePdf(pdf, impressora, copias);
    } catch (const office::ErroInicioOffice&) {
      throw;  // the suite will not start for the next documents either
    } catch (const office::ErroArquivo&) {
      // A file error costs this document alone; nothing was queued that would need waiting for, so
      // the loop goes on with the next.
      falhas.push_back(numero(i));
      continue;
    }
    // Waits after each document before sending the next. If the second of three does not clear in
    // time, the message names 2, the third is not sent and the run ends.
    if (!office::EsperaFilaVazia(impressora, limite)) {
      Application->MessageBox("A fila da impressora não esvaziou a tempo: os documentos seguintes ao " + numero(i) +
                                  " não foram impressos.",
                              kAdvertencia, ui::MB_ICONWARNING);
      return false;
    }
  }
  return true;
}

// The suite this system drives is LibreOffice, the OpenOffice family: the clerk's messages name it so.
void AvisaSemOffice() {
  Application->MessageBox(
      "Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do Microsoft Office "
      "ou OpenOffice",
      kAdvertencia, ui::MB_ICONERROR);
}

void AvisaModeloInacessivel() {
  Application->MessageBox(
      "Não foi possível acessar o modelo do OpenOffice.\rVerifique se existe layout do modelo cadastrado ou se o "
      "mesmo não está sendo visualizado!",
      kAdvertencia, ui::MB_ICONWARNING);
}

void AvisaOfficeNaoIniciado() {
  Application->MessageBox("Não foi possível iniciar o OpenOffice.\rVerifique se este software está instalado!",
                          kAdvertencia, ui::MB_ICONWARNING);
}

// Reports the outcome once for the whole run. With failures "2" and "5" out of 6 documents the
// message lists "2, 5 de 6", and the verb follows whether they were viewed or printed.
void AvisaConclusao(const std::vector<std::string>& falhas, size_t documentos, bool visualiza) {
  if (falhas.empty()) {
    Application->MessageBox("Processo Concluído!", kAviso, ui::MB_ICONINFORMATION);
    return;
  }
  std::string lista;
  for (const std::string& f : falhas) lista += (lista.empty() ? "" : ", ") + f;
  Application->MessageBox("Não foi possível " + std::string(visualiza ? "abrir" : "imprimir") + " o(s) documento(s) " +
                              lista + " de " + std::to_string(documentos) + ".",
                          kAdvertencia, ui::MB_ICONWARNING);
}

}  // namespace modelodoc
