#include "foundation/C_PesquisaGlobal5.h"

#include "foundation/BaseFormParts.h"
#include "foundation/TitleClickSort.h"
#include "platform/ui/Application.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5& PesquisaGlobal5(ui::Application* app) {
  if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = ui::Form::Create<TF_PesquisaGlobal5>(app);
  return *F_PesquisaGlobal5;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(ui::Component* owner)
    : TF_PesquisaGlobalCriterio(owner, "F_PesquisaGlobal5", OperadoresPesquisa5()) {
  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  B_Localiza->SetEnabled(false);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DataSource1);
  SetActiveControl(Word_Search);

  OnShow = ui::Handler(this, &TF_PesquisaGlobal5::FormShow);
  B_Localiza->OnClick = ui::Handler(this, &TF_PesquisaGlobal5::B_LocalizaClick);
  Word_Search->OnChange = ui::Handler(this, &TF_PesquisaGlobal5::Word_SearchChange);
  DBGrid1->OnDblClick = ui::Handler(this, &TF_PesquisaGlobal5::DBGrid1DblClick);
  DBGrid1->OnTitleClick = [this](ui::GridView* g, ui::GridColumn* c) { DBGrid1TitleClick(g, c); };
  Query.AfterOpen = [this](db::DataSet& ds) { QueryAfterOpen(ds); };
}

void TF_PesquisaGlobal5::BeforeDestruction() {
  if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
  TF_PesquisaGlobalCriterio::BeforeDestruction();
}

db::Value TF_PesquisaGlobal5::Open(const std::string& SQL, int resultField, int defaultField, int defaultOperator,
                                   pgStyle Style, const std::string& OrderField, const db::Params& Parametros) {
  FechaConsulta fecha{Query};
  Query.Close();
  std::vector<std::string> linhas = {"SELECT * FROM (", SQL, ")", kClausulaWhere, kClausulaOrderBy};
  if (!Apara(OrderField).empty()) linhas.push_back("ORDER BY " + QuotedFieldName(Apara(OrderField)));
  Query.SQL().SetLines(std::move(linhas));
  for (const db::Param& p : Parametros) {
    if (p.date) Query.ParamByName(p.name).SetAsDateTime(p.value.IsNull() ? 0 : p.value.AsFloat());
    else Query.ParamByName(p.name).SetValue(p.value);
  }
  AbreQuery();
  const bool palavra = Style == pgWordSearch;
  B_Localiza->SetVisible(palavra);
  Panel1->SetVisible(palavra);
  Pesquisar1->Enabled = palavra;
  if (palavra) {
    ComboBox1->SetItems(NomesCampos(Query));
    SelecionaPadroes(defaultField, defaultOperator);
    RemoveColuna("ROWID");
  }
  Tag = Style;
  if (ShowModal() != ui::mrOk) return db::Value();
  return ValorAtual(resultField - 1);
}

void TF_PesquisaGlobal5::FormShow(ui::Component*) {
  if (Tag == pgWordSearch) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else if (DBGrid1->CanFocus()) {
    DBGrid1->SetFocus();
  }
}

void TF_PesquisaGlobal5::B_LocalizaClick(ui::Component*) {
  AplicaPesquisa();
  if (Query.RecordCount() == 1) {
    B_OK->Click();
    return;
  }
  Query.First();
}

void TF_PesquisaGlobal5::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }

void TF_PesquisaGlobal5::DBGrid1TitleClick(ui::GridView*, ui::GridColumn* column) {
  if (!column) return;
  ResortQuery(Query, [&](db::SqlText& sql) { SortByMarkerLine(sql, column->FieldName()); });
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet&) {
  SincronizaColunas(*DBGrid1);
  DBGrid1->HideColumnsOfField("ROWID");
}
