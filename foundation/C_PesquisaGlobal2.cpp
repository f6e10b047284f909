#include "foundation/C_PesquisaGlobal2.h"

#include "foundation/TitleClickSort.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(ui::Component* owner)
    : TF_PesquisaGlobalCriterio(owner, "F_PesquisaGlobal2", OperadoresPesquisa2()) {
  SetKeyPreview(true);
  B_Pesquisa = new ui::Button(this, "B_Pesquisa", Panel1);
  B_Pesquisa->SetCaption("&Pesquisar");
  B_Pesquisa->SetBounds(516, 7, 90, 24);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DataSource1);

  OnShow = ui::Handler(this, &TF_PesquisaGlobal2::FormShow);
  B_Pesquisa->OnClick = ui::Handler(this, &TF_PesquisaGlobal2::B_PesquisaClick);
  DBGrid1->OnDblClick = ui::Handler(this, &TF_PesquisaGlobal2::DBGrid1DblClick);
  DBGrid1->OnTitleClick = [this](ui::GridView* g, ui::GridColumn* c) { DBGrid1TitleClick(g, c); };
  Query.AfterOpen = [this](db::DataSet&) { SincronizaColunas(*DBGrid1); };
}

void TF_PesquisaGlobal2::BeforeDestruction() {
  if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
  TF_PesquisaGlobalCriterio::BeforeDestruction();
}

db::Value TF_PesquisaGlobal2::Open(const std::string& SQL, int resultField, int defaultField, int defaultOperator,
                                   pgStyle Style, const db::Params& Parametros) {
  FechaConsulta fecha{Query};
  Query.Close();
  Query.SQL().SetLines({"SELECT * FROM (", SQL, ")", kClausulaWhere, kClausulaOrderBy});
  for (const db::Param& p : Parametros) {
    if (p.date) Query.ParamByName(p.name).SetAsDateTime(p.value.IsNull() ? 0 : p.value.AsFloat());
    else Query.ParamByName(p.name).SetValue(p.value);
  }
  AbreQuery();
  const bool palavra = Style == pgWordSearch;
  B_Pesquisa->SetVisible(palavra);
  Panel1->SetVisible(palavra);
  Pesquisar1->Enabled = palavra;
  if (palavra) {
    ComboBox1->SetItems(NomesCampos(Query));
    SelecionaPadroes(defaultField, defaultOperator);
  }
  if (ShowModal() != ui::mrOk) return db::Value();
  return ValorAtual(resultField - 1);
}

void TF_PesquisaGlobal2::FormShow(ui::Component*) {
  if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(ui::Component*) { AplicaPesquisa(); }

void TF_PesquisaGlobal2::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }

void TF_PesquisaGlobal2::DBGrid1TitleClick(ui::GridView*, ui::GridColumn* column) {
  if (!column) return;
  ResortQuery(Query, [&](db::SqlText& sql) { SortByMarkerLine(sql, column->FieldName()); });
}
