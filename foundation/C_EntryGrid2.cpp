#include "foundation/C_EntryGrid2.h"

#include <QString>

#include "foundation/DireitosTela.h"
#include "foundation/ListagemGrid.h"
#include "foundation/TitleClickSort.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"

namespace {

db::Query* QueryOf(ui::GridColumn* column) {
  if (!column || !column->View()) return nullptr;
  return dynamic_cast<db::Query*>(column->View()->DataSet());
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(ui::Component* owner, std::string_view name) : Form(owner, name) {
  SetCaption(kCaptionPadrao);
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetPosition(ui::Position::ScreenCenter);
  SetKeyPreview(true);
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
  N3 = AddMenuItem(*this, PopupMenu1, "N3", "-");
  Permisses1 = AddMenuItem(*this, PopupMenu1, "Permisses1", "Permissões");
  SetPopupMenu(PopupMenu1);

  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  B_Novo = AddToolButton(*this, ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = AddToolButton(*this, ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
  B_Exclui = AddToolButton(*this, ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
  ToolButton5 = AddToolDivider(*this, ToolBar1, "ToolButton5");
  B_Filtro = AddToolButton(*this, ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
  B_Print = AddToolButton(*this, ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
  B_Print->SetEnabled(false);
  ToolButton6 = AddToolDivider(*this, ToolBar1, "ToolButton6");
  B_Sair = AddToolButton(*this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela");

  B_Altera->OnClick = ui::Handler(this, &TF_EntryGrid2::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_EntryGrid2::B_ExcluiClick);
  B_Filtro->OnClick = ui::Handler(this, &TF_EntryGrid2::B_FiltroClick);
  B_Print->OnClick = ui::Handler(this, &TF_EntryGrid2::B_PrintClick);
  B_Sair->OnClick = ui::Handler(this, &TF_EntryGrid2::B_SairClick);
  Novo1->OnClick = ui::Handler(this, &TF_EntryGrid2::Novo1Click);
  Altera1->OnClick = ui::Handler(this, &TF_EntryGrid2::Altera1Click);
  Exclui1->OnClick = ui::Handler(this, &TF_EntryGrid2::Exclui1Click);
  Filtro1->OnClick = ui::Handler(this, &TF_EntryGrid2::Filtro1Click);
  Imprime1->OnClick = ui::Handler(this, &TF_EntryGrid2::Imprime1Click);
  Sair1->OnClick = ui::Handler(this, &TF_EntryGrid2::Sair1Click);
  OnCreate = ui::Handler(this, &TF_EntryGrid2::FormCreate);
  OnShow = ui::Handler(this, &TF_EntryGrid2::FormShow);
  OnDestroy = ui::Handler(this, &TF_EntryGrid2::FormDestroy);
  OnKeyPress = ui::KeyHandler(this, &TF_EntryGrid2::FormKeyPress);
}

void TF_EntryGrid2::FormCreate(ui::Component*) { LogAuditoriaHabilitado = true; }

void TF_EntryGrid2::FormShow(ui::Component*) {
  if (!MainTableFiltro) MainTableFiltro = MainTable;
  if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
  ui::Application::ProcessMessages();
  const DireitosTela d = LeDireitosTela();
  NO_Insert = d.NO_Insert;
  NO_Update = d.NO_Update;
  NO_Delete = d.NO_Delete;
  B_Novo->SetEnabled(!NO_Insert);
  B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
  B_Exclui->SetEnabled(!NO_Delete);
  Novo1->Enabled = B_Novo->Enabled();
  Altera1->Enabled = B_Altera->Enabled();
  Exclui1->Enabled = B_Exclui->Enabled();
  if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(ui::Component*) {
  if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(ui::Component*, char16_t& key) { HandleEnterKey(*this, key, EnterRule::AlwaysAdvance); }

void TF_EntryGrid2::B_SairClick(ui::Component*) { Close(); }
void TF_EntryGrid2::Novo1Click(ui::Component*) { B_Novo->Click(); }
void TF_EntryGrid2::Altera1Click(ui::Component*) { B_Altera->Click(); }
void TF_EntryGrid2::Exclui1Click(ui::Component*) { B_Exclui->Click(); }
void TF_EntryGrid2::Filtro1Click(ui::Component*) { B_Filtro->Click(); }
// Runs the listing also while B_Print is disabled.
void TF_EntryGrid2::Imprime1Click(ui::Component* sender) { B_PrintClick(sender); }
void TF_EntryGrid2::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TF_EntryGrid2::B_AlteraClick(ui::Component*) {}
void TF_EntryGrid2::B_ExcluiClick(ui::Component*) {}

void TF_EntryGrid2::B_PrintClick(ui::Component*) {
  ui::ListingSource* fonte = Grid ? static_cast<ui::ListingSource*>(Grid)
                             : cxGridTV ? static_cast<ui::ListingSource*>(cxGridTV)
                                        : static_cast<ui::ListingSource*>(cxGridBandTV);
  if (!fonte) return;
  ImprimeListagem(*this, *fonte, "Listagem " + Caption());
}

void TF_EntryGrid2::SetMaintableFiltro(db::Query* query) { MainTableFiltro = query; }

void TF_EntryGrid2::B_FiltroClick(ui::Component*) { Filtra(false, nullptr); }

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) { Filtra(true, &Condicao); }

void TF_EntryGrid2::Filtra(bool oculto, const std::string* condicao) {
  if (!MainTableFiltro) return;
  const std::string atual = MainTableFiltro->SQL().Text();
  ui::Component* dono = GetApplication() ? static_cast<ui::Component*>(GetApplication()) : this;
  auto* dlg = ui::Form::Create<TF_FiltroGlobal>(dono);
  std::string comando, criterio, ordem, extra;
  std::vector<ParametroFiltro> parametros;
  db::ReadPolicy leitura;
  try {
    dlg->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dlg->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    dlg->CONDICAO_EXTRA = condicao ? *condicao : ULTIMA_CONDICAO_EXTRA;
    dlg->ListFieldOrderSelect->SetCommaText(ULTIMO_ORDER_BY_Filtro);
    comando = dlg->Filtro(*MainTableFiltro, oculto);
    parametros = dlg->ParametersValues;
    criterio = dlg->MemoWhere->Text();
    ordem = dlg->ListFieldOrderSelect->CommaText();
    extra = dlg->CONDICAO_EXTRA;
    leitura = dlg->LeituraPermitida;
  } catch (...) {
    ui::Free(dlg);
    throw;
  }
  ui::Free(dlg);

  if (QString::fromStdString(comando).compare(QString::fromStdString(atual), Qt::CaseInsensitive) == 0) return;
  const std::string criterioAnterior = ULTIMO_CRITERIO_Filtro, ordemAnterior = ULTIMO_ORDER_BY_Filtro,
                    extraAnterior = ULTIMA_CONDICAO_EXTRA;
  ULTIMO_CRITERIO_Filtro = criterio;
  ULTIMO_ORDER_BY_Filtro = ordem;
  if (condicao) ULTIMA_CONDICAO_EXTRA = extra;
  ui::WaitCursor espera;
  const db::SqlText anterior = MainTableFiltro->SQL();
  const db::ReadPolicy leituraAnterior = MainTableFiltro->GetReadPolicy();
  std::vector<ParametroFiltro> valoresAnteriores;
  for (int i = 0; i < MainTableFiltro->ParamCount(); ++i) {
    const db::QueryParam& p = MainTableFiltro->Params()[i];
    valoresAnteriores.push_back({p.Value(), p.Name(), p.DataType()});
  }
  const auto poeParametros = [this](const std::vector<ParametroFiltro>& valores) {
    for (const ParametroFiltro& p : valores)
      if (db::QueryParam* q = MainTableFiltro->Params().FindParam(p.Nome)) {
        q->SetDataType(p.Tipo);
        q->SetValue(p.Valor);
      }
  };
  MainTableFiltro->Close();
  // The command holds the typed criterion: it runs as the dialog checked it.
  MainTableFiltro->SetReadPolicy(leitura);
  MainTableFiltro->SQL().SetLines({comando});
  poeParametros(parametros);
  try {
    MainTableFiltro->Open();
  } catch (const db::DbError& e) {
    // The check ran over no row: a criterion that fails on a row fails here. The clerk reads
    // the check's words, the list comes back as it was.
    const std::string motivo = MotivoDoCriterioParaOUsuario(e);
    MainTableFiltro->Close();
    MainTableFiltro->SetReadPolicy(leituraAnterior);
    MainTableFiltro->SQL() = anterior;
    poeParametros(valoresAnteriores);
    try {
      MainTableFiltro->Open();
    } catch (const std::exception&) {
      MainTableFiltro->Close();
    }
    ULTIMO_CRITERIO_Filtro = criterioAnterior;
    ULTIMO_ORDER_BY_Filtro = ordemAnterior;
    if (condicao) ULTIMA_CONDICAO_EXTRA = extraAnterior;
    ui::MessageDlg(std::string(kErroNoFiltro) + motivo, ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

void TF_EntryGrid2::OnCliqueTitulo(ui::GridColumn* column) {
  db::Query* q = QueryOf(column);
  if (!q) return;
  const std::string campo = column->FieldName();
  if (q == MainTableFiltro) ULTIMO_ORDER_BY_Filtro = QuotedFieldName(campo);
  ResortQuery(*q, [&](db::SqlText& sql) { SortByMarkerTextToggle(sql, campo); });
}

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
  if (!MainTable) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetLines({"SELECT * FROM ( " + SQL_INICIAL_Filtro + " )",
                    " WHERE " + QuotedFieldName(pChaveUnica) + " = :pChaveUnica"});
  for (int i = 0; i < q.ParamCount(); ++i) {
    db::QueryParam& p = q.Params()[i];
    if (ui::SameText(p.Name(), "pChaveUnica")) {
      const db::Field& chave = MainTable->FieldByName(pChaveUnica);
      p.SetDataType(chave.DataType());
      p.SetValue(chave.Value());
    } else if (i < MainTable->ParamCount()) {
      p.SetDataType(MainTable->Params()[i].DataType());
      p.SetValue(MainTable->Params()[i].Value());
    }
  }
  q.Open();
  if (q.IsEmpty()) return;
  std::vector<db::Value> valores;
  for (int i = 0; i < q.FieldCount(); ++i) valores.push_back(q.Fields(i).Value());
  MainTable->RefreshRecord(valores);
}

void OrdenaTabelaPrincipal(ui::GridView*&, ui::GridColumn* column) {
  db::Query* q = QueryOf(column);
  if (!q) return;
  const std::string campo = column->FieldName();
  if (auto* tela = dynamic_cast<TF_EntryGrid2*>(ui::FormOf(column->View()->Widget())); tela && tela->MainTableFiltro == q)
    tela->ULTIMO_ORDER_BY_Filtro = QuotedFieldName(campo);
  ResortQuery(*q, [&](db::SqlText& sql) { SortByMarkerText(sql, campo); });
}
