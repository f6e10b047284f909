#include "foundation/C_PesquisaGlobal.h"

#include <cctype>

#include "foundation/BaseFormParts.h"
#include "foundation/TitleClickSort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(ui::Component* owner) : Form(owner, "F_PesquisaGlobal") {
  SetCaption("Pesquisa ");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(560, 400);
  BuildLookupFrame(*this, "Pesquisar2", Pesquisar2);
  Word_Search = new ui::Edit(this, "Word_Search", Panel1);
  Word_Search->SetBounds(8, 8, 300, 22);
  Word_Search->SetText("%");
  B_Pesquisa = new ui::Button(this, "B_Pesquisa", Panel1);
  B_Pesquisa->SetCaption("&Pesquisar");
  B_Pesquisa->SetBounds(316, 7, 90, 24);
  Label1 = new ui::Label(this, "Label1", Panel1);
  Label1->SetCaption("Modo de Pesquisa:");
  Label1->SetBounds(8, 38, 100, 16);
  Label1->SetAutoSize(true);  // the whole caption, whatever the workstation's font
  RadioButton1 = new RadioButton(this, "RadioButton1", Panel1);
  RadioButton1->SetCaption("Conteúdo");
  RadioButton1->SetHint("Considera o conteúdo do campo para executar a pesquisa");
  RadioButton1->SetBounds(112, 36, 90, 20);
  RadioButton1->SetChecked(true);
  RadioButton2 = new RadioButton(this, "RadioButton2", Panel1);
  RadioButton2->SetCaption("Iniciado por");
  RadioButton2->SetHint("Considera o início do campo para executar a pesquisa");
  RadioButton2->SetBounds(206, 36, 100, 20);
  RadioButton3 = new RadioButton(this, "RadioButton3", Panel1);
  RadioButton3->SetCaption("Finalizado por");
  RadioButton3->SetHint("Considera o final do campo para executar a pesquisa");
  RadioButton3->SetBounds(310, 36, 110, 20);

  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DataSource1);

  Query.Name = "Query";

  OnShow = ui::Handler(this, &TF_PesquisaGlobal::FormShow);
  B_OK->OnClick = ui::Handler(this, &TF_PesquisaGlobal::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_PesquisaGlobal::B_CancelaClick);
  B_Pesquisa->OnClick = ui::Handler(this, &TF_PesquisaGlobal::B_PesquisaClick);
  DBGrid1->OnDblClick = ui::Handler(this, &TF_PesquisaGlobal::DBGrid1DblClick);
  DBGrid1->OnTitleClick = [this](ui::GridView* g, ui::GridColumn* c) { DBGrid1TitleClick(g, c); };
  Pesquisar1->OnClick = ui::Handler(this, &TF_PesquisaGlobal::Pesquisar1Click);
  Pesquisar2->OnClick = ui::Handler(this, &TF_PesquisaGlobal::Pesquisar2Click);
  OK1->OnClick = ui::Handler(this, &TF_PesquisaGlobal::OK1Click);
  Cancela1->OnClick = ui::Handler(this, &TF_PesquisaGlobal::Cancela1Click);
  Word_Search->OnKeyDown = [this](ui::Component* s, int& k, int sh) { Word_SearchKeyDown(s, k, sh); };
  Query.AfterOpen = [this](db::DataSet&) { SincronizaColunas(*DBGrid1); };
}

void TF_PesquisaGlobal::BeforeDestruction() {
  if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
  Form::BeforeDestruction();
}

void TF_PesquisaGlobal::DefineParametroPalavra() {
  std::string palavra = Apara(Maiusculas(Word_Search->Text()));
  if (RadioButton1->Checked()) palavra = "%" + palavra + "%";
  else if (RadioButton2->Checked()) palavra += "%";
  else if (RadioButton3->Checked()) palavra = "%" + palavra;
  Query.ParamByName("WordSearch").SetAsString(palavra);
}

void TF_PesquisaGlobal::Reabre() {
  Query.SetDatabase(&BaseDadosBiblioteca());
  Query.Close();
  Query.Open();
}

void TF_PesquisaGlobal::FormShow(ui::Component*) {
  Pesquisar1->Enabled = WordSearch;
  Word_Search->SetText("");
  if (WordSearch) {
    Panel1->SetVisible(true);
    Word_Search->SetFocus();
    DefineParametroPalavra();
  } else {
    Panel1->SetVisible(false);
  }
  Reabre();
}

void TF_PesquisaGlobal::B_PesquisaClick(ui::Component*) {
  DefineParametroPalavra();
  Reabre();
}

db::Value PesquisaPorPalavra(ui::Application* app, const std::string& sql, int resultado,
                             const db::Params& parametros) {
  if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::Form::Create<TF_PesquisaGlobal>(app);
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(sql);
  for (const db::Param& p : parametros) F_PesquisaGlobal->Query.ParamByName(p.name).SetValue(p.value);
  F_PesquisaGlobal->ResultField = resultado;
  F_PesquisaGlobal->WordSearch = true;
  return F_PesquisaGlobal->Open();
}

db::Value TF_PesquisaGlobal::Open() {
  FechaConsulta fecha{Query};
  if (ShowModal() != ui::mrOk) return db::Value();
  if (!Query.Active() || Query.IsEmpty()) return db::Value();
  std::vector<db::Value> linha;
  for (int i = 0; i < Query.FieldCount(); ++i) linha.push_back(Query.Fields(i).Value());
  Results = std::move(linha);
  return GetResults(ResultField);
}

db::Value TF_PesquisaGlobal::GetResults(int index) const {
  if (index < 1 || index > static_cast<int>(Results.size())) return db::Value();
  return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal::Pesquisar1Click(ui::Component*) { B_Pesquisa->Click(); }
void TF_PesquisaGlobal::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal::Cancela1Click(ui::Component*) { B_Cancela->Click(); }

void TF_PesquisaGlobal::Pesquisar2Click(ui::Component*) {
  B_Pesquisa->Click();
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::Word_SearchKeyDown(ui::Component*, int& key, int) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) B_Pesquisa->Click();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridView* grid, ui::GridColumn* column) {
  if (grid && column) OrdenaGradeConsulta(*grid, *column);
}

// --- title-click sort ------------------------------------------------------------

std::string TextoOrdenadoConsulta(const std::string& textoOriginal, const std::string& campo) {
  std::string texto = textoOriginal;
  if (!texto.empty() && texto.back() == '\n') texto.pop_back();
  if (!texto.empty() && texto.back() == '\r') texto.pop_back();
  std::string minusculo = texto;
  for (auto& c : minusculo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t w = minusculo.find("where");
  const size_t o = minusculo.find("order by");

  std::string cabeca = texto.substr(0, w != std::string::npos ? w : o != std::string::npos ? o : texto.size());
  std::string condicao;
  if (w != std::string::npos) {
    const size_t inicio = std::min(w + 6, texto.size());
    const size_t fim = o != std::string::npos && o > w ? o : texto.size();
    if (fim > inicio) condicao = Apara(texto.substr(inicio, fim - inicio));
  }
  std::string ordem = o != std::string::npos ? texto.substr(std::min(o + 9, texto.size())) : std::string();

  std::string novo = cabeca;
  if (!condicao.empty()) novo += " where " + condicao;
  const std::string quoted = QuotedFieldName(campo);
  if (Apara(ordem) != quoted) {
    const bool crescente = texto.find(" order by " + quoted + " ASC /* ORDER ASC */") != std::string::npos;
    novo += " order by " + quoted + (crescente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");
  }
  return novo;
}

void OrdenaGradeConsulta(ui::GridView& grid, ui::GridColumn& column) {
  auto* q = dynamic_cast<db::Query*>(grid.DataSet());
  if (!q) return;
  ui::WaitCursor espera;
  const std::string antigo = q->SQL().Text();
  db::QueryParams parametros;
  parametros.Assign(q->Params());
  auto reabre = [&](const std::string& texto) {
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(texto);
    q->Params().AssignValues(parametros);
    q->Open();
  };
  try {
    reabre(TextoOrdenadoConsulta(antigo, column.FieldName()));
  } catch (const std::exception&) {
    ui::MessageDlg("Erro no filtro!", ui::mtError, ui::mbOK);
    q->Close();
    q->SQL().SetText(antigo);
    q->Params().AssignValues(parametros);
    q->Open();
    ui::Abort();
  }
}
