#include "foundation/C_FiltroGlobal.h"

#include <algorithm>
#include <stdexcept>

#include <QtGlobal>

#include "foundation/CriterioFiltro.h"
#include "foundation/FiltroValores.h"
#include "foundation/TitleClickSort.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DbError.h"

namespace {

const char* const kSelecioneCampo = "Selecione um campo disponível!";
const char* const kDataInvalida = "Data Inválida!\n\rEstilo válido : DD/MM/AAAA";
const char* const kNumeroInvalido = "Número Inválido!\n\rEstilo válido : 9999,99";
const std::string kDesc = " desc";

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool EndsWithDesc(const std::string& s) {
  return s.size() >= kDesc.size() && s.compare(s.size() - kDesc.size(), kDesc.size(), kDesc) == 0;
}

}  // namespace

const char* const kErroNoFiltro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

// The database's own text goes to the log only.
std::string MotivoDoCriterioParaOUsuario(const std::exception& e) {
  const auto* erro = dynamic_cast<const db::DbError*>(&e);
  if (!erro || erro->Code() == db::ora::InsufficientPrivileges || erro->Code() == db::ora::Cancelled) return e.what();
  qWarning("Filtro recusado pelo banco de dados: %s", e.what());
  return "o banco de dados não aceitou o critério; confira os campos, os operadores e os valores";
}

TF_FiltroGlobal::TF_FiltroGlobal(ui::Component* owner, std::string_view name)
    : Form(owner, name), Query1(DataModule_Library ? &DataModule_Library->Database1 : nullptr) {
  SetCaption("Filtro");
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::Position::ScreenCenter);
  ApplyClassicFont(*this);
  SetClientSize(540, 360);
  Query1.Name = "Query1";

  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  B_OK = AddToolButton(*this, ToolBar1, "B_OK", "&OK");
  B_Cancela = AddToolButton(*this, ToolBar1, "B_Cancela", "&Cancela");

  PageControl1 = new ui::PageControl(this, "PageControl1");
  PageControl1->SetAlign(ui::Align::Client);
  TabSheet1 = new ui::TabSheet(this, "TabSheet1", PageControl1);
  TabSheet1->SetCaption("Critério de Seleção");
  TabSheet2 = new ui::TabSheet(this, "TabSheet2", PageControl1);
  TabSheet2->SetCaption("Classificação");

  auto* l1 = new ui::Label(this, "Label1", TabSheet1);
  l1->SetCaption("Campos disponíveis");
  l1->SetBounds(8, 4, 150, 16);
  ListFieldWhere = new ui::ListBox(this, "ListFieldWhere", TabSheet1);
  ListFieldWhere->SetSorted(true);
  ListFieldWhere->SetBounds(8, 22, 150, 240);
  auto* l2 = new ui::Label(this, "Label2", TabSheet1);
  l2->SetCaption("Critério");
  l2->SetBounds(166, 4, 150, 16);
  MemoWhere = new ui::Memo(this, "MemoWhere", TabSheet1);
  MemoWhere->SetBounds(166, 22, 356, 110);
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", TabSheet1);
  SpeedButton1->SetCaption("&Limpar");
  SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", TabSheet1);
  SpeedButton2->SetCaption("&Restaurar");
  GroupBox1 = new ui::GroupBox(this, "GroupBox1", TabSheet1);
  GroupBox1->SetCaption("Operadores");
  GroupBox1->SetBounds(166, 160, 356, 128);
  SpeedButton1->SetBounds(166, 136, 70, 22);
  SpeedButton2->SetBounds(240, 136, 70, 22);

  struct Op {
    ui::SpeedButton** b;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const Op ops[] = {
      {&SpeedButton3, "SpeedButton3", "=", "Igual"},
      {&SpeedButton6, "SpeedButton6", "<>", "Diferente"},
      {&SpeedButton14, "SpeedButton14", "<", "Menor"},
      {&SpeedButton16, "SpeedButton16", ">", "Maior"},
      {&SpeedButton13, "SpeedButton13", "<=", "Menor ou Igual"},
      {&SpeedButton15, "SpeedButton15", ">=", "Maior ou Igual"},
      {&SpeedButton7, "SpeedButton7", "Iniciado por", ""},
      {&SpeedButton11, "SpeedButton11", "Contendo", ""},
      {&SpeedButton10, "SpeedButton10", "Finalizado por", ""},
      {&SpeedButton12, "SpeedButton12", "Período", ""},
      {&SpeedButton9, "SpeedButton9", "E", ""},
      {&SpeedButton8, "SpeedButton8", "OU", ""},
      {&SpeedButton4, "SpeedButton4", "(", "Abre Parênteses"},
      {&SpeedButton5, "SpeedButton5", ")", "Fecha Parênteses"},
  };
  int i = 0;
  for (const Op& op : ops) {
    *op.b = new ui::SpeedButton(this, op.name, GroupBox1);
    (*op.b)->SetCaption(op.caption);
    if (*op.hint) (*op.b)->SetHint(op.hint);
    (*op.b)->SetBounds(3 + (i % 4) * 88, 18 + (i / 4) * 26, 88, 24);
    ++i;
  }
  for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6,
                             SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton10, SpeedButton11, SpeedButton12,
                             SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton16})
    b->OnClick = ui::Handler(this, &TF_FiltroGlobal::SpeedButtonClick);

  auto* l3 = new ui::Label(this, "Label3", TabSheet2);
  l3->SetCaption("Campos disponíveis");
  l3->SetBounds(8, 4, 150, 16);
  ListFieldOrder = new ui::ListBox(this, "ListFieldOrder", TabSheet2);
  ListFieldOrder->SetSorted(true);
  ListFieldOrder->SetBounds(8, 22, 180, 240);
  auto* l4 = new ui::Label(this, "Label4", TabSheet2);
  l4->SetCaption("Classificar por");
  l4->SetBounds(300, 4, 150, 16);
  ListFieldOrderSelect = new ui::ListBox(this, "ListFieldOrderSelect", TabSheet2);
  ListFieldOrderSelect->SetBounds(300, 22, 200, 240);
  B_adiciona = new ui::Button(this, "B_adiciona", TabSheet2);
  B_adiciona->SetCaption("&Adiciona >>");
  B_adiciona->SetBounds(196, 60, 96, 25);
  B_Remove = new ui::Button(this, "B_Remove", TabSheet2);
  B_Remove->SetCaption("<< &Remove");
  B_Remove->SetBounds(196, 92, 96, 25);
  ckDesc = new ui::CheckBox(this, "ckDesc", TabSheet2);
  ckDesc->SetCaption("Decrescente");
  ckDesc->SetBounds(196, 130, 96, 20);

  B_OK->OnClick = ui::Handler(this, &TF_FiltroGlobal::B_OKClick);
  B_Cancela->OnClick = ui::Handler(this, &TF_FiltroGlobal::B_CancelaClick);
  B_adiciona->OnClick = ui::Handler(this, &TF_FiltroGlobal::B_adicionaClick);
  B_Remove->OnClick = ui::Handler(this, &TF_FiltroGlobal::B_RemoveClick);
  ListFieldOrder->OnDblClick = ui::Handler(this, &TF_FiltroGlobal::ListFieldOrderDblClick);
  ListFieldOrderSelect->OnDblClick = ui::Handler(this, &TF_FiltroGlobal::ListFieldOrderSelectDblClick);
  ListFieldWhere->OnDblClick = ui::Handler(this, &TF_FiltroGlobal::ListFieldWhereDblClick);
}

std::string TF_FiltroGlobal::Filtro(db::Query& MainTable, bool Oculto) {
  MTable = &MainTable;
  ParametersValues.clear();
  ParametersCount = MainTable.ParamCount();
  for (const db::QueryParam& p : MainTable.Params()) ParametersValues.push_back({p.Value(), p.Name(), p.DataType()});

  std::vector<std::string> campos;
  for (int i = 0; i < MainTable.FieldCount(); ++i) campos.push_back(MainTable.Fields(i).FieldName());
  ListFieldWhere->SetItems(campos);
  const std::vector<std::string> escolhidos = ListFieldOrderSelect->Items();
  std::vector<std::string> livres;
  for (const std::string& c : campos)
    if (std::find(escolhidos.begin(), escolhidos.end(), c) == escolhidos.end() &&
        std::find(escolhidos.begin(), escolhidos.end(), c + kDesc) == escolhidos.end())
      livres.push_back(c);
  ListFieldOrder->SetItems(livres);
  StrWhere = MemoWhere->Text();

  if (Oculto) {
    B_OKClick(this);
    return ResultCommand;
  }
  if (ShowModal() == ui::mrOk) return ResultCommand;
  return MainTable.SQL().Text();
}

std::string TF_FiltroGlobal::CampoSelecionado() const {
  const int i = ListFieldWhere->ItemIndex();
  return i < 0 ? std::string() : ListFieldWhere->Item(i);
}

std::string TF_FiltroGlobal::Formata(const std::string& campo, const std::string& valor) {
  db::Field* f = MTable ? MTable->FindField(campo) : nullptr;
  const ClasseCampoFiltro classe = f ? ClasseDoCampo(f->DataType()) : ClasseCampoFiltro::Texto;
  try {
    return LiteralFiltro(classe, valor, kDataInvalida, kNumeroInvalido);
  } catch (const ValorFiltroInvalido& e) {
    ui::MessageDlg(e.what(), ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

void TF_FiltroGlobal::Acrescenta(const std::string& termo) {
  if (!termo.empty()) MemoWhere->SetText(MemoWhere->Text() + termo);
}

std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
  const std::string valor = ui::InputBox(titulo, "", "");
  if (valor.empty()) return {};
  const std::string campo = CampoSelecionado();
  if (campo.empty()) {
    ui::MessageDlg(kSelecioneCampo, ui::mtError, ui::mbOK);
    return {};
  }
  return " " + QuotedFieldName(campo) + " " + Trim(operador) + " " + Formata(campo, valor);
}

std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
  const std::string campo = CampoSelecionado();
  if (campo.empty()) throw std::runtime_error("Nenhum campo foi selecionado !");
  static const char* const titulos[] = {"Iniciado por", "Contendo", "Finalizado por"};
  const std::string texto = Trim(ui::InputBox(titulos[std::clamp(opcao, 1, 3) - 1], "", ""));
  if (texto.empty()) return {};
  std::string padrao = opcao == 1 ? texto + "%" : opcao == 2 ? "%" + texto + "%" : "%" + texto;
  return " " + QuotedFieldName(campo) + " like " + LiteralTexto(padrao);
}

void TF_FiltroGlobal::SpeedButtonClick(ui::Component* sender) {
  if (sender == SpeedButton3) Acrescenta(Expressao("Valor igual a", "="));
  else if (sender == SpeedButton6) Acrescenta(Expressao("Diferente de", "<>"));
  else if (sender == SpeedButton14) Acrescenta(Expressao("Menor que", "<"));
  else if (sender == SpeedButton16) Acrescenta(Expressao("Maior que", ">"));
  else if (sender == SpeedButton13) Acrescenta(Expressao("Menor ou igual a", "<="));
  else if (sender == SpeedButton15) Acrescenta(Expressao("Maior ou igual a", ">="));
  else if (sender == SpeedButton7) Acrescenta(ExpressaoLike(1));
  else if (sender == SpeedButton11) Acrescenta(ExpressaoLike(2));
  else if (sender == SpeedButton10) Acrescenta(ExpressaoLike(3));
  else if (sender == SpeedButton9) Acrescenta(" AND ");
  else if (sender == SpeedButton8) Acrescenta(" OR ");
  else if (sender == SpeedButton4) Acrescenta(" ( ");
  else if (sender == SpeedButton5) Acrescenta(" ) ");
  else if (sender == SpeedButton1) MemoWhere->Clear();
  else if (sender == SpeedButton2) MemoWhere->SetText(StrWhere);
  else if (sender == SpeedButton12) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
      ui::MessageDlg(kSelecioneCampo, ui::mtError, ui::mbOK);
      return;
    }
    const std::string de = ui::InputBox("Valor Inicial", "", "");
    if (de.empty()) return;
    const std::string ate = ui::InputBox("Valor Final", "", "");
    if (ate.empty()) return;
    const std::string v1 = Formata(campo, de);
    const std::string v2 = Formata(campo, ate);
    Acrescenta(" " + QuotedFieldName(campo) + " BETWEEN " + v1 + " AND " + v2);
  }
}

void TF_FiltroGlobal::B_adicionaClick(ui::Component*) {
  const int i = ListFieldOrder->ItemIndex();
  if (i < 0) return;
  const std::string campo = ListFieldOrder->Item(i);
  ListFieldOrderSelect->AddItem(ckDesc->Checked() ? campo + kDesc : campo);
  ListFieldOrder->DeleteItem(i);
}

void TF_FiltroGlobal::B_RemoveClick(ui::Component*) {
  const int i = ListFieldOrderSelect->ItemIndex();
  if (i < 0) return;
  std::string campo = ListFieldOrderSelect->Item(i);
  if (EndsWithDesc(campo)) campo.erase(campo.size() - kDesc.size());
  ListFieldOrder->AddItem(campo);
  ListFieldOrderSelect->DeleteItem(i);
}

void TF_FiltroGlobal::ListFieldOrderDblClick(ui::Component*) { B_adiciona->Click(); }
void TF_FiltroGlobal::ListFieldOrderSelectDblClick(ui::Component*) { B_Remove->Click(); }
void TF_FiltroGlobal::ListFieldWhereDblClick(ui::Component*) {}

void TF_FiltroGlobal::B_OKClick(ui::Component*) {
  const std::string memo = Trim(MemoWhere->Text());
  const std::string extra = Trim(CONDICAO_EXTRA);
  std::string condicao;
  if (!extra.empty() && !memo.empty()) condicao = "(" + MemoWhere->Text() + ") AND (" + CONDICAO_EXTRA + ")";
  else if (!memo.empty()) condicao = "(" + MemoWhere->Text() + ")";
  else if (!extra.empty()) condicao = "(" + CONDICAO_EXTRA + ")";

  // Every sort entry is a field name, written as a quoted identifier.
  std::string ordem;
  for (const std::string& item : ListFieldOrderSelect->Items()) {
    const bool desc = EndsWithDesc(item);
    const std::string campo = desc ? item.substr(0, item.size() - kDesc.size()) : item;
    if (!ordem.empty()) ordem += ",";
    ordem += QuotedFieldName(campo) + (desc ? kDesc : "");
  }

  // The list's statement stays behind OFFSET 0 ROWS: the server may not take the typed
  // criterion into the list's scans, where it would meet rows the list's own bounds (its
  // companies among them) drop, and answer about them through its errors.
  // (On its own line: the list's last line may end in a comment.)
  const auto cercada = [](const std::string& lista) {
    return "SELECT * FROM ( " + lista + (!lista.empty() && lista.back() == '\n' ? "" : "\n") + " OFFSET 0 ROWS) X";
  };
  const std::string base = cercada(SQL_MAINTABLE);
  const std::string porOrdem = ordem.empty() ? "" : std::string(kClausulaOrderBy) + " order by " + ordem;
  // The check runs over the statement the list last ran, as its own opening prepared it (a
  // list that switches blocks of its text before each opening leaves some of the initial text
  // unreadable to the server until it does); the columns, and so the criterion, are the same.
  const std::string testada = MTable ? cercada(MTable->SQL().Text()) : base;
  const std::string teste = testada + (condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0") + porOrdem;
  ResultCommand = base + (condicao.empty() ? "" : " where " + condicao) + porOrdem;

  // Each part must be an expression over the list's own columns.
  const std::vector<std::string> campos = ListFieldWhere->Items();
  std::string problema = ProblemaNoCriterio(MemoWhere->Text(), campos);
  if (problema.empty()) problema = ProblemaNoCriterio(CONDICAO_EXTRA, campos);
  try {
    if (!problema.empty()) throw std::runtime_error(problema);
    Query1.Close();
    LeituraPermitida = Query1.ReadPolicyOf(SQL_MAINTABLE);
    Query1.SetReadPolicy(LeituraPermitida);
    Query1.SQL().SetLines({teste});
    for (const ParametroFiltro& p : ParametersValues) {
      if (db::QueryParam* q = Query1.Params().FindParam(p.Nome)) {
        q->SetDataType(p.Tipo);
        q->SetValue(p.Valor);
      }
    }
    Query1.Open();
    Query1.Close();
  } catch (const std::exception& e) {
    Query1.Close();
    ui::MessageDlg(std::string(kErroNoFiltro) + MotivoDoCriterioParaOUsuario(e),
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
