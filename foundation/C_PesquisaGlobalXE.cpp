#include "foundation/C_PesquisaGlobalXE.h"

#include "foundation/BaseFormParts.h"
#include "foundation/TitleClickSort.h"

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(ui::Component* owner)
    : TF_PesquisaGlobalCriterio(owner, "F_PesquisaGlobalXE", OperadoresPesquisa5()) {
  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  B_Localiza->SetEnabled(false);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetDataSource(&DataSource1);
  SetActiveControl(Word_Search);

  OnShow = ui::Handler(this, &TF_PesquisaGlobalXE::FormShow);
  B_Localiza->OnClick = ui::Handler(this, &TF_PesquisaGlobalXE::B_LocalizaClick);
  Word_Search->OnChange = ui::Handler(this, &TF_PesquisaGlobalXE::Word_SearchChange);
  DBGrid1->OnDblClick = ui::Handler(this, &TF_PesquisaGlobalXE::DBGrid1DblClick);
  DBGrid1->OnTitleClick = [this](ui::GridView* g, ui::GridColumn* c) { DBGrid1TitleClick(g, c); };
  Query.AfterOpen = [this](db::DataSet& ds) { cdsMainAfterOpen(ds); };
}

void TF_PesquisaGlobalXE::BeforeDestruction() {
  if (F_PesquisaGlobalXE == this) F_PesquisaGlobalXE = nullptr;
  TF_PesquisaGlobalCriterio::BeforeDestruction();
}

db::Value TF_PesquisaGlobalXE::Open(const std::string& SQL, int resultField, int defaultField, int defaultOperator,
                                    pgStyle Style, const std::string& OrderField) {
  FechaConsulta fecha{Query};
  Query.Close();
  std::vector<std::string> linhas = {"SELECT * FROM (", SQL, ")", kClausulaWhere, kClausulaOrderBy};
  if (!Apara(OrderField).empty()) linhas.push_back("ORDER BY " + QuotedFieldName(Apara(OrderField)));
  Query.SQL().SetLines(std::move(linhas));
  AbreQuery();
  const bool palavra = Style == pgWordSearch;
  B_Localiza->SetVisible(palavra);
  Panel1->SetVisible(palavra);
  Pesquisar1->Enabled = palavra;
  if (palavra) {
    ComboBox1->SetItems(NomesCampos(Query));
    ComboBox1->SetItemIndex(defaultField - 1);
    const int escolhida = ComboBox1->currentIndex();
    RemoveColuna("ROWID");
    // The entry number stays what it was before the removal.
    if (escolhida >= 0) ComboBox1->SetItemIndex(escolhida);
    ComboBox2->SetItemIndex(defaultOperator - 1);
  }
  Tag = palavra ? 1 : 0;
  if (ShowModal() != ui::mrOk) return db::Value();
  return ValorAtual(resultField - 1);
}

void TF_PesquisaGlobalXE::FormShow(ui::Component*) {
  if (Tag == 1) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else if (DBGrid1->CanFocus()) {
    DBGrid1->SetFocus();
  }
}

void TF_PesquisaGlobalXE::B_LocalizaClick(ui::Component*) {
  AplicaPesquisa();
  int linhas = 0;
  for (Query.First(); !Query.Eof() && linhas < 2; Query.Next()) ++linhas;
  if (linhas >= 2) {
    Query.First();
    return;
  }
  if (linhas == 1) {
    Query.First();
    B_OK->Click();
  }
}

void TF_PesquisaGlobalXE::Word_SearchChange(ui::Component*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobalXE::DBGrid1DblClick(ui::Component*) { B_OK->Click(); }

void TF_PesquisaGlobalXE::DBGrid1TitleClick(ui::GridView*, ui::GridColumn* column) {
  if (!column) return;
  // Always ascending: a second click on the same title keeps the order.
  ResortQuery(Query, [&](db::SqlText& sql) { SortByMarkerLine(sql, column->FieldName()); });
}

void TF_PesquisaGlobalXE::cdsMainAfterOpen(db::DataSet&) {
  SincronizaColunas(*DBGrid1);
  DBGrid1->HideColumnsOfField("ROWID");
}
