#include "foundation/C_EntryGrid5.h"

#include "foundation/DireitosTela.h"
#include "foundation/ListagemGrid.h"
#include "foundation/TitleClickSort.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include <utility>

#include "platform/ui/Application.h"

TF_EntryGrid5::TF_EntryGrid5(ui::Component* owner, std::string_view name)
    : Form(owner, name), MainTable(DataModule_Library ? &DataModule_Library->Database1 : nullptr) {
  SetCaption(kCaptionPadrao);
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetPosition(ui::Position::ScreenCenter);
  ApplyClassicFont(*this);
  SetClientSize(640, 420);

  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  Novo1 = AddMenuItem(*this, PopupMenu1, "Novo1", "&Novo", "Ins");
  Altera1 = AddMenuItem(*this, PopupMenu1, "Altera1", "&Altera", "Alt+Enter");
  Exclui1 = AddMenuItem(*this, PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del");
  N1 = AddMenuItem(*this, PopupMenu1, "N1", "-");
  Filtro1 = AddMenuItem(*this, PopupMenu1, "Filtro1", "&Filtro", "Ctrl+F");
  Imprime1 = AddMenuItem(*this, PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P");
  N2 = AddMenuItem(*this, PopupMenu1, "N2", "-");
  Sair1 = AddMenuItem(*this, PopupMenu1, "Sair1", "&Sair", "Alt+F4");
  SetPopupMenu(PopupMenu1);

  MainTable.Name = "MainTable";
  UPD_MainTable.Name = "UPD_MainTable";
  MainTable.SetCachedUpdates(true);
  MainTable.SetUpdateObject(&UPD_MainTable);
  MainTable.AfterOpen = [this](db::DataSet& ds) { MainTableAfterOpen(ds); };
  MainTable.AfterPost = [this](db::DataSet& ds) { MainTableAfterPost(ds); };
  MainTable.AfterDelete = [this](db::DataSet& ds) { MainTableAfterDelete(ds); };
  Q_Criterio_Filtro2.Name = "Q_Criterio_Filtro2";
  PreparaTabelaCriterios(Q_Criterio_Filtro2);
  Q_Criterio_Filtro2.Close();

  Template_Panel1 = new ui::Panel(this, "Template_Panel1");
  Template_Panel1->SetBevelOuter(ui::BevelKind::None);
  Template_Panel1->SetHeight(38);
  Template_Panel1->SetAlign(ui::Align::Top);
  // The frame lives on Template_Panel1.
  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Panel_ToolBar->Widget()->setParent(Template_Panel1);
  Panel_ToolBar->Widget()->show();
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  Template_Separator1 = AddToolDivider(*this, ToolBar1, "Template_Separator1");
  B_Novo = AddToolButton(*this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro", true);
  B_Altera = AddToolButton(*this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente", true);
  B_Exclui = AddToolButton(*this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente", true);
  Template_Separator2 = AddToolDivider(*this, ToolBar1, "Template_Separator2");
  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro", true);
  B_Pesquisa_Principal = AddToolButton(*this, ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro", true);
  B_Pesquisa_Principal->SetVisible(false);
  B_Filtro = AddToolButton(*this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados", true);
  B_Print = AddToolButton(*this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência", true);
  Template_Separator3 = AddToolDivider(*this, ToolBar1, "Template_Separator3");
  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela", true);
  siLang_F_EntryGrid5 = new ui::LangStrings(this, "siLang_F_EntryGrid5");
  siLang_F_EntryGrid5->AddString("IDS_0", {"Listagem ", "Listado ", "Listing "});

  B_Altera->OnClick = ui::Handler(this, &TF_EntryGrid5::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_EntryGrid5::B_ExcluiClick);
  B_Localiza->OnClick = ui::Handler(this, &TF_EntryGrid5::B_LocalizaClick);
  B_Filtro->OnClick = ui::Handler(this, &TF_EntryGrid5::B_FiltroClick);
  B_Print->OnClick = ui::Handler(this, &TF_EntryGrid5::B_PrintClick);
  B_Sair->OnClick = ui::Handler(this, &TF_EntryGrid5::B_SairClick);
  Novo1->OnClick = ui::Handler(this, &TF_EntryGrid5::Novo1Click);
  Altera1->OnClick = ui::Handler(this, &TF_EntryGrid5::Altera1Click);
  Exclui1->OnClick = ui::Handler(this, &TF_EntryGrid5::Exclui1Click);
  Filtro1->OnClick = ui::Handler(this, &TF_EntryGrid5::Filtro1Click);
  Imprime1->OnClick = ui::Handler(this, &TF_EntryGrid5::Imprime1Click);
  Sair1->OnClick = ui::Handler(this, &TF_EntryGrid5::Sair1Click);
  OnCreate = ui::Handler(this, &TF_EntryGrid5::FormCreate);
  OnShow = ui::Handler(this, &TF_EntryGrid5::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  OnDestroy = ui::Handler(this, &TF_EntryGrid5::FormDestroy);
  OnKeyPress = ui::KeyHandler(this, &TF_EntryGrid5::FormKeyPress);
}

void TF_EntryGrid5::FormCreate(ui::Component*) { LogAuditoriaHabilitado = true; }

void TF_EntryGrid5::FormShow(ui::Component*) {
  PreparaTabelaCriterios(Q_Criterio_Filtro2);
  ui::Application::ProcessMessages();
  const DireitosTela d = LeDireitosTela();
  NO_Insert = d.NO_Insert;
  NO_Update = d.NO_Update;
  NO_Delete = d.NO_Delete;
  MainTable.Open();
  Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::Component*, ui::CloseAction&) { Q_Criterio_Filtro2.Close(); }

void TF_EntryGrid5::FormDestroy(ui::Component*) { MainTable.Close(); }

void TF_EntryGrid5::FormKeyPress(ui::Component*, char16_t& key) { HandleEnterKey(*this, key, EnterRule::MemoAdvances); }

void TF_EntryGrid5::B_SairClick(ui::Component*) { Close(); }
void TF_EntryGrid5::Novo1Click(ui::Component*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(ui::Component*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(ui::Component*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(ui::Component*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(ui::Component*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TF_EntryGrid5::B_LocalizaClick(ui::Component*) { SetActiveControl(nullptr); }
void TF_EntryGrid5::B_AlteraClick(ui::Component*) {}
void TF_EntryGrid5::B_ExcluiClick(ui::Component*) {}
void TF_EntryGrid5::MainTableAfterOpen(db::DataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::DataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::DataSet&) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
  auto ajusta = [](ui::SpeedButton* b, bool on) {
    if (b->Visible()) b->SetEnabled(on);
  };
  ajusta(B_Novo, !NO_Insert);
  const bool temRegistro = MainTable.Active() && !MainTable.IsEmpty();
  ajusta(B_Altera, temRegistro);
  ajusta(B_Print, temRegistro);
  ajusta(B_Exclui, temRegistro && !NO_Delete);
  Novo1->Enabled = B_Novo->Enabled();
  Altera1->Enabled = B_Altera->Enabled();
  Exclui1->Enabled = B_Exclui->Enabled();
  Imprime1->Enabled = B_Print->Enabled();
}

void TF_EntryGrid5::B_FiltroClick(ui::Component*) {
  F_FiltroGlobal2 = ui::Form::Create<TF_FiltroGlobal2>(this);
  try {
    CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
    F_FiltroGlobal2->Filtro(MainTable);
    if (F_FiltroGlobal2->OK) CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
  } catch (...) {
    ui::Free(std::exchange(F_FiltroGlobal2, nullptr));
    throw;
  }
  ui::Free(std::exchange(F_FiltroGlobal2, nullptr));
}

void TF_EntryGrid5::B_PrintClick(ui::Component*) {
  ui::ListingSource* fonte = Grid ? static_cast<ui::ListingSource*>(Grid)
                             : cxGridTV ? static_cast<ui::ListingSource*>(cxGridTV)
                                        : static_cast<ui::ListingSource*>(cxGridBandTV);
  if (!fonte) return;
  ImprimeListagem(*this, *fonte, siLang_F_EntryGrid5->GetText("IDS_0") + Caption());
}

void TF_EntryGrid5::CliqueTitulo(ui::GridColumn* column) {
  auto* q = column && column->View() ? dynamic_cast<db::Query*>(column->View()->DataSet()) : nullptr;
  if (!q) return;
  const std::string campo = column->FieldName();
  ResortQuery(*q, [&](db::SqlText& sql) { SortByMarkerLine(sql, campo, WhereMarker::WhenNothingCutAndMissing); });
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridView* view, ui::GridColumn* column) {
  auto* q = view ? dynamic_cast<db::Query*>(view->DataSet()) : nullptr;
  if (!q || !column) return;
  const std::string campo = column->FieldName();
  const std::string direcao = column->GetSortOrder() == ui::SortOrder::Ascending ? "ASC" : "DESC";
  ResortQuery(*q, [&](db::SqlText& sql) {
    SortByMarkerLine(sql, campo, WhereMarker::WhenNothingCutAndMissing, direcao);
  });
}
