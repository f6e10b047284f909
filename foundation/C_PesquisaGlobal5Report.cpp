#include "foundation/C_PesquisaGlobal5Report.h"

#include <algorithm>

#include "foundation/BaseFormParts.h"
#include "foundation/TitleClickSort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr int kColunasDados = 9;
const char* const kSel = "SEL";

// The focused row's background (a dark blue).
const QColor kAzulFoco(10, 36, 106);

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(ui::Component* owner)
    : TF_PesquisaGlobalCriterio(owner, "F_PesquisaGlobal5Report", OperadoresPesquisa5()) {
  SetClientSize(760, 460);
  B_Localiza = AddToolButton(*this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  B_Localiza->SetEnabled(false);
  Panel3 = new ui::Panel(this, "Panel3", Panel1);
  Panel3->SetVisible(false);
  Panel4 = new ui::Panel(this, "Panel4", Panel1);
  Panel4->SetVisible(false);
  Panel5 = new ui::Panel(this, "Panel5", Panel1);
  Panel5->SetVisible(false);

  pnlAtivo = new ui::Panel(this, "pnlAtivo", this);
  pnlAtivo->SetAlign(ui::Align::Top);
  pnlAtivo->SetHeight(28);
  chkAtivos = new ui::CheckBox(this, "chkAtivos", pnlAtivo);
  chkAtivos->SetCaption("Ativos");
  chkAtivos->SetBounds(8, 4, 80, 20);
  chkAtivos->SetChecked(true);
  chkInativos = new ui::CheckBox(this, "chkInativos", pnlAtivo);
  chkInativos->SetCaption("Inativos");
  chkInativos->SetBounds(96, 4, 80, 20);

  pnlMultiplasSelecao = new ui::Panel(this, "pnlMultiplasSelecao", this);
  pnlMultiplasSelecao->SetAlign(ui::Align::Top);
  pnlMultiplasSelecao->SetHeight(30);
  auto botao = [&](const char* nome, const char* texto, const char* dica, int x) {
    auto* b = new ui::SpeedButton(this, nome, pnlMultiplasSelecao);
    b->SetCaption(texto);
    b->SetHint(dica);
    b->SetBounds(x, 3, 130, 24);
    return b;
  };
  b_SelecionarTodos = botao("b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos", 8);
  b_DesmarcarTodos = botao("b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", 142);
  b_InverterSelecao = botao("b_InverterSelecao", "Inverter Seleção", "Inverter Seleção", 276);

  cxGrid1 = new ui::Panel(this, "cxGrid1", this);
  cxGrid1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1 = new ui::GridTableView(this, "cxGrid1DBTableView1", cxGrid1);
  cxGrid1DBTableView1->SetAlign(ui::Align::Client);
  cxGrid1DBTableView1->SortOnTitleClick = true;
  grdColunSelecionado = new ui::GridColumn(this, "grdColunSelecionado", cxGrid1DBTableView1);
  grdColunSelecionado->SetKind(ui::ColumnKind::CheckBox);
  grdColunSelecionado->SetCaption("");
  grdColunSelecionado->SetWidth(24);
  for (int i = 2; i <= 10; ++i) {
    auto* c = new ui::GridColumn(this, "cxGrid1DBTableView1Column" + std::to_string(i), cxGrid1DBTableView1);
    c->SetReadOnly(true);
    ColunasDados.push_back(c);
  }
  grdAtivo = new ui::GridColumn(this, "grdAtivo", cxGrid1DBTableView1);
  grdAtivo->SetReadOnly(true);
  grdAtivo->SetVisible(false);
  cxGrid1DBTableView1->SetDataSource(&DataSource1);

  // The selection flag changes in the cache only; nothing is ever applied.
  UPD_Query.Name = "UPD_Query";
  Query.SetCachedUpdates(true);
  Query.SetUpdateObject(&UPD_Query);

  OnCreate = ui::Handler(this, &TF_PesquisaGlobal5Report::FormCreate);
  OnShow = ui::Handler(this, &TF_PesquisaGlobal5Report::FormShow);
  OnCloseQuery = [this](ui::Component* s, bool& can) { FormCloseQuery(s, can); };
  B_Localiza->OnClick = ui::Handler(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
  Word_Search->OnChange = ui::Handler(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
  chkAtivos->OnClick = ui::Handler(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
  chkInativos->OnClick = ui::Handler(this, &TF_PesquisaGlobal5Report::chkInativosClick);
  cxGrid1DBTableView1->OnDblClick = ui::Handler(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
  cxGrid1DBTableView1->OnCustomDrawCell = [this](ui::GridView* v, ui::CellDrawInfo& c) {
    cxGrid1DBTableView1CustomDrawCell(v, c);
  };
  b_SelecionarTodos->OnClick = ui::Handler(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
  b_DesmarcarTodos->OnClick = ui::Handler(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
  b_InverterSelecao->OnClick = ui::Handler(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
}

void TF_PesquisaGlobal5Report::BeforeDestruction() {
  if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
  TF_PesquisaGlobalCriterio::BeforeDestruction();
}

void TF_PesquisaGlobal5Report::FormCreate(ui::Component*) { parametrosPesquisa = TParametrosPesquisa{}; }

std::unique_ptr<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<std::vector<std::string>> lista;
  try {
    lista = Executa();
  } catch (...) {
    // The caller only learns that nothing was chosen.
    lista.reset();
  }
  { FechaConsulta fecha{Query}; }
  parametrosPesquisa = TParametrosPesquisa{};
  return lista;
}

void TF_PesquisaGlobal5Report::MontaSql() {
  Query.Close();
  Query.SQL().SetLines({"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ", kClausulaWhere, kClausulaOrderBy});
}

std::unique_ptr<std::vector<std::string>> TF_PesquisaGlobal5Report::Executa() {
  const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
  pnlMultiplasSelecao->SetVisible(multipla);
  grdColunSelecionado->SetVisible(multipla);

  MontaSql();
  AbreQuery();
  // The status filter only where the result really has the column.
  if (parametrosPesquisa.nomeCampoAtivo.empty() && Query.FindField("ATIVO"))
    parametrosPesquisa.nomeCampoAtivo = "ATIVO";
  const std::string& status = parametrosPesquisa.nomeCampoAtivo;
  pnlAtivo->SetVisible(!status.empty());
  grdAtivo->SetFieldName(status);

  const std::vector<std::string> campos = NomesCampos(Query);
  ComboBox1->SetItems(campos);
  std::vector<ui::GridColumn*> colunas;
  if (multipla) colunas.push_back(grdColunSelecionado);
  colunas.insert(colunas.end(), ColunasDados.begin(), ColunasDados.end());
  for (size_t i = 0; i < colunas.size(); ++i) {
    const bool temCampo = i < campos.size();
    colunas[i]->SetFieldName(temCampo ? campos[i] : std::string());
    colunas[i]->SetVisible(temCampo);
  }
  if (!multipla) grdColunSelecionado->SetFieldName({});
  grdColunSelecionado->SetCaption("");
  if (!status.empty()) RemoveColuna(status);
  if (multipla) RemoveColuna(kSel);
  if (ComboBox1->count() > 3) {
    cxGrid1DBTableView1->SetColumnAutoWidth(false);
    cxGrid1DBTableView1->ApplyBestFit();
  } else {
    cxGrid1DBTableView1->SetColumnAutoWidth(true);
  }

  SelecionaPadroes(parametrosPesquisa.DefaultField, parametrosPesquisa.DefaultOperator);
  if (ShowModal() != ui::mrOk) return nullptr;

  auto lista = std::make_unique<std::vector<std::string>>();
  const int resultado = parametrosPesquisa.ResultField;
  if (multipla) {
    if (Query.RecordCount() == 1) {
      lista->push_back(ValorAtual(resultado).AsString());
    } else {
      Query.CheckBrowseMode();
      const db::Bookmark volta = Query.GetBookmark();
      Query.DisableControls();
      try {
        for (Query.First(); !Query.Eof(); Query.Next())
          if (Query.FieldByName(kSel).AsInteger() == 1) lista->push_back(ValorAtual(resultado).AsString());
      } catch (...) {
        Query.EnableControls();
        throw;
      }
      if (Query.BookmarkValid(volta)) Query.GotoBookmark(volta);
      Query.EnableControls();
    }
  } else if (Query.Active() && !Query.IsEmpty()) {
    lista->push_back(ValorAtual(resultado - 1).AsString());
  }
  return lista;
}

void TF_PesquisaGlobal5Report::FormShow(ui::Component*) {
  if (Word_Search->CanFocus()) Word_Search->SetFocus();
  Word_Search->SelectAll();
  ajustandoSituacao_ = true;
  chkAtivos->SetChecked(true);
  chkInativos->SetChecked(false);
  ajustandoSituacao_ = false;
  Pesquisa();
}

void TF_PesquisaGlobal5Report::FormCloseQuery(ui::Component*, bool&) {
  if (Query.Active()) Query.CheckBrowseMode();
}

void TF_PesquisaGlobal5Report::Pesquisa() {
  const std::string& status = parametrosPesquisa.nomeCampoAtivo;
  const bool comSituacao = pnlAtivo->Visible() && !status.empty();
  if (comSituacao && !chkAtivos->Checked() && !chkInativos->Checked()) {
    ui::MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", ui::mtInformation, ui::mbOK);
    return;
  }
  ui::WaitCursor espera;
  MontaSql();
  AplicaCondicao(Query, MontaCondicao(Modo(), ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text()));
  if (comSituacao) {
    if (chkAtivos->Checked() && !chkInativos->Checked()) Query.SQL().Add(" AND " + status + " = 1 ");
    else if (chkInativos->Checked() && !chkAtivos->Checked()) Query.SQL().Add(" AND " + status + " = 0 ");
  }
  AbreQuery();
  if (Query.RecordCount() == 1) {
    B_OK->Click();
    return;
  }
  Query.First();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(ui::Component*) { Pesquisa(); }

void TF_PesquisaGlobal5Report::Word_SearchChange(ui::Component*) {
  B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick(ui::Component*) {
  if (!ajustandoSituacao_) Pesquisa();
}

void TF_PesquisaGlobal5Report::chkInativosClick(ui::Component*) {
  if (!ajustandoSituacao_) Pesquisa();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(ui::Component*) {
  if (parametrosPesquisa.utilizaMultiplasSelecao && Query.Active() && !Query.IsEmpty()) {
    Query.Edit();
    Query.FieldByName(kSel).SetAsInteger(1);
    Query.Post();
  }
  B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::GridView*, ui::CellDrawInfo& cell) {
  if (cell.Focused) {
    cell.FontColor = Qt::white;
    cell.Background = kAzulFoco;
    return;
  }
  const std::string& status = parametrosPesquisa.nomeCampoAtivo;
  if (pnlAtivo->Visible() && !status.empty())
    cell.FontColor = cell.Record.Value(status).AsString() != "1" ? QColor(Qt::red) : QColor(Qt::black);
  else
    cell.FontColor = Qt::black;
}

void TF_PesquisaGlobal5Report::MarcaTodos(int valor) {
  if (!Query.Active() || Query.IsEmpty()) return;
  Query.CheckBrowseMode();
  const db::Bookmark volta = Query.GetBookmark();
  ui::GridTableView& v = *cxGrid1DBTableView1;
  v.Flush();
  for (int i = 0; i < v.ViewRecordCount(); ++i) {
    Query.SetRecNo(v.ViewRecord(i).RecNo());
    db::Field& sel = Query.FieldByName(kSel);
    const int novo = valor >= 0 ? valor : (sel.AsInteger() == 1 ? 0 : 1);
    Query.Edit();
    sel.SetAsInteger(novo);
    Query.Post();
  }
  if (Query.BookmarkValid(volta)) Query.GotoBookmark(volta);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(ui::Component*) { MarcaTodos(1); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(ui::Component*) { MarcaTodos(0); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(ui::Component*) { MarcaTodos(-1); }
