#include "foundation/C_FiltroGlobal2.h"

#include "foundation/FiltroValores.h"
#include "foundation/TitleClickSort.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/FieldDataLink.h"

namespace {

const char* const kDataInvalida = "Data Inválida!\n\rFormato válido : DD/MM/AAAA";
const char* const kNumeroInvalido = "Número Inválido!\n\rFormato válido : 9999,99";

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string Texto(db::DataSet& ds, const char* campo) { return ds.FieldByName(campo).AsString(); }

void SetParamsByPosition(db::Query& q, const std::vector<db::QueryParam>& valores) {
  for (int i = 0; i < q.ParamCount() && i < static_cast<int>(valores.size()); ++i) {
    q.Params()[i].SetDataType(valores[static_cast<size_t>(i)].DataType());
    q.Params()[i].SetValue(valores[static_cast<size_t>(i)].Value());
  }
}

}  // namespace

void PreparaTabelaCriterios(db::MemTable& tabela) {
  tabela.Close();
  tabela.ClearFieldDefs();
  tabela.AddFieldDef("CONECTOR", db::FieldType::String, 2);
  tabela.AddFieldDef("CAMPO", db::FieldType::String, 30);
  tabela.AddFieldDef("OPERADOR", db::FieldType::String, 15);
  tabela.AddFieldDef("VALOR1", db::FieldType::String, 40);
  tabela.AddFieldDef("VALOR2", db::FieldType::String, 40);
  tabela.Open();
}

void CopiaCriterios(db::DataSet& origem, db::MemTable& destino) {
  PreparaTabelaCriterios(destino);
  if (!origem.Active()) return;
  for (origem.First(); !origem.Eof(); origem.Next()) {
    destino.Append();
    for (int i = 0; i < origem.FieldCount() && i < destino.FieldCount(); ++i)
      destino.Fields(i).SetValue(origem.Fields(i).Value());
    destino.Post();
  }
}

std::string LinhaCriterio(bool primeira, const std::string& conector, const std::string& campo,
                          const std::string& operador, const std::string& valor1, const std::string& valor2,
                          db::FieldType tipoCampo) {
  const ClasseCampoFiltro classe = ClasseDoCampo(tipoCampo);
  auto formata = [&](const std::string& v) {
    return LiteralFiltro(classe, Trim(v), kDataInvalida, kNumeroInvalido);
  };
  const std::string op = Trim(operador);
  std::string sqlOp, valor;
  if (op == "IGUAL") sqlOp = "=", valor = formata(valor1);
  else if (op == "DIFERENTE") sqlOp = "<>", valor = formata(valor1);
  else if (op == "MAIOR") sqlOp = ">", valor = formata(valor1);
  else if (op == "MAIOR IGUAL") sqlOp = ">=", valor = formata(valor1);
  else if (op == "MENOR") sqlOp = "<", valor = formata(valor1);
  else if (op == "MENOR IGUAL") sqlOp = "<=", valor = formata(valor1);
  else if (op == "INICIADO") sqlOp = "LIKE", valor = LiteralTexto(Trim(valor1) + "%");
  else if (op == "FINALIZADO") sqlOp = "LIKE", valor = LiteralTexto("%" + Trim(valor1));
  else if (op == "CONTENDO") sqlOp = "LIKE", valor = LiteralTexto("%" + Trim(valor1) + "%");
  else if (op == "ENTRE") sqlOp = "BETWEEN", valor = formata(valor1) + " AND " + formata(valor2);
  else if (op == "DENTRO") {
    // The user types the list; each item becomes a literal of the field's type.
    sqlOp = "IN";
    std::string itens;
    for (const std::string& item : ItensDaLista(valor1)) {
      if (!itens.empty()) itens += ",";
      itens += LiteralFiltro(classe, item, kDataInvalida, kNumeroInvalido);
    }
    if (itens.empty()) throw ValorFiltroInvalido("Informe os valores da lista separados por vírgula.");
    valor = "(" + itens + ")";
  } else if (op == "NULO") sqlOp = "IS NULL";
  else throw ValorFiltroInvalido("Operador inválido: " + op);

  std::string linha = primeira ? "" : (Trim(conector) == "OU" ? "OR" : "AND");
  return linha + "  " + QuotedFieldName(Trim(campo)) + " " + sqlOp + " " + valor;
}

TF_FiltroGlobal2::TF_FiltroGlobal2(ui::Component* owner, std::string_view name)
    : Form(owner, name), QryTeste(DataModule_Library ? &DataModule_Library->Database1 : nullptr) {
  SetCaption("Filtro");
  SetBorderStyle(ui::BorderStyle::Single);
  SetPosition(ui::Position::ScreenCenter);
  ApplyClassicFont(*this);
  SetClientSize(600, 340);
  Q_Criterio.Name = "Q_Criterio";
  QryTeste.Name = "QryTeste";
  PreparaTabelaCriterios(Q_Criterio);
  Q_Criterio.AfterInsert = [this](db::DataSet& ds) { Q_CriterioAfterInsert(ds); };

  const ToolBarFrame frame = BuildToolBarFrame(*this);
  Panel_ToolBar = frame.Panel_ToolBar;
  Bevel_Panel = frame.Bevel_Panel;
  Panel_TopToolBar = frame.Panel_TopToolBar;
  ToolBar1 = frame.ToolBar1;
  B_OK = AddToolButton(*this, ToolBar1, "B_OK", "&OK");
  B_Cancela = AddToolButton(*this, ToolBar1, "B_Cancela", "&Cancela");

  Panel2 = new ui::Panel(this, "Panel2");
  Panel2->SetHeight(48);
  Panel2->SetAlign(ui::Align::Top);
  const char* rotulos[][2] = {{"Label1", "Critério de Seleção"}, {"Label2", "Campo"}, {"Label3", "Operador"},
                              {"Label4", "Valor"}};
  const int xs[] = {8, 60, 270, 390};
  for (int i = 0; i < 4; ++i) {
    auto* l = new ui::Label(this, rotulos[i][0], Panel2);
    l->SetCaption(rotulos[i][1]);
    l->SetBounds(xs[i], i == 0 ? 4 : 28, 150, 16);
  }
  DBNavigator1 = new ui::DBNavigator(this, "DBNavigator1", Panel2);
  DBNavigator1->SetBounds(480, 4, 100, 24);
  DBNavigator1->SetVisibleButtons({ui::NavigateBtn::Insert, ui::NavigateBtn::Delete});
  DBNavigator1->ConfirmDelete = false;
  DBNavigator1->SetDataSource(&DS_Criterio);

  Panel1 = new ui::Panel(this, "Panel1");
  Panel1->SetAlign(ui::Align::Client);
  DBCtrlGrid1 = new ui::DBCtrlGrid(this, "DBCtrlGrid1", Panel1);
  DBCtrlGrid1->SetAlign(ui::Align::Client);
  DBCtrlGrid1->SetRowCount(8);
  DBCtrlGrid1->SetPanelHeight(28);
  QWidget* painel = DBCtrlGrid1->Panel();
  DBComboBox3 = new ui::DBComboBox(this, "DBComboBox3", painel);
  DBComboBox3->SetStyle(ui::ComboStyle::DropDownList);
  DBComboBox3->SetItems({"E", "OU"});
  DBComboBox3->SetBounds(4, 3, 48, 21);
  DBComboBox1 = new ui::DBComboBox(this, "DBComboBox1", painel);
  DBComboBox1->SetStyle(ui::ComboStyle::DropDownList);
  DBComboBox1->SetBounds(56, 3, 208, 21);
  DBComboBox2 = new ui::DBComboBox(this, "DBComboBox2", painel);
  DBComboBox2->SetStyle(ui::ComboStyle::DropDownList);
  DBComboBox2->SetItems({"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                         "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"});
  DBComboBox2->SetBounds(268, 3, 116, 21);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", painel);
  DBEdit1->SetBounds(388, 3, 96, 21);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", painel);
  DBEdit2->SetBounds(488, 3, 96, 21);
  DBComboBox3->SetField(ui::BindField(&DS_Criterio, "CONECTOR"));
  DBComboBox1->SetField(ui::BindField(&DS_Criterio, "CAMPO"));
  DBComboBox2->SetField(ui::BindField(&DS_Criterio, "OPERADOR"));
  DBEdit1->SetField(ui::BindField(&DS_Criterio, "VALOR1"));
  DBEdit2->SetField(ui::BindField(&DS_Criterio, "VALOR2"));
  DBCtrlGrid1->SetDataSource(&DS_Criterio);

  B_OK->OnClick = ui::Handler(this, &TF_FiltroGlobal2::B_OK1Click);
  B_Cancela->OnClick = ui::Handler(this, &TF_FiltroGlobal2::B_Cancela1Click);
  DBEdit1->OnEnter = ui::Handler(this, &TF_FiltroGlobal2::DBEdit1Click);
  DBEdit2->OnEnter = ui::Handler(this, &TF_FiltroGlobal2::DBEdit2Click);
  DBComboBox2->OnChange = ui::Handler(this, &TF_FiltroGlobal2::DBComboBox2Change);
}

void TF_FiltroGlobal2::B_OK1Click(ui::Component*) {
  SetActiveControl(nullptr);  // the row being typed reaches its fields
  SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(ui::Component*) { SetModalResult(ui::mrCancel); }

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::DataSet& ds) {
  ds.FieldByName("CONECTOR").SetAsString("E");
  ds.FieldByName("OPERADOR").SetAsString("IGUAL");
  if (DBComboBox1->ItemIndex() < 0) ds.FieldByName("CAMPO").SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(ui::Component*) {
  if (!Q_Criterio.Active() || Q_Criterio.IsEmpty()) return;
  if (Q_Criterio.State() == db::DataSetState::Browse) Q_Criterio.Edit();
  const std::string op = Trim(DBComboBox2->Text());
  if (op == "NULO") Q_Criterio.FieldByName("VALOR1").Clear();
  if (op != "ENTRE") Q_Criterio.FieldByName("VALOR2").Clear();
}

void TF_FiltroGlobal2::DBEdit1Click(ui::Component*) {
  const bool nulo = Trim(DBComboBox2->Text()) == "NULO";
  DBEdit1->SetReadOnly(nulo);
  DBEdit1->SetCursor(nulo ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

void TF_FiltroGlobal2::DBEdit2Click(ui::Component*) {
  const bool entre = Trim(DBComboBox2->Text()) == "ENTRE";
  DBEdit2->SetReadOnly(!entre);
  DBEdit2->SetCursor(entre ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable) {
  std::vector<std::string> campos;
  for (int i = 0; i < MTable.FieldCount(); ++i) campos.push_back(MTable.Fields(i).FieldName());
  DBComboBox1->SetItems(campos);
  CampoDefault = campos.empty() ? std::string() : campos.front();
  ParametersValues.clear();
  for (const db::QueryParam& p : MTable.Params()) ParametersValues.push_back(p);

  std::vector<std::string> linhas = MTable.SQL().Lines();
  std::vector<std::string> ordem;
  if (Q_Criterio.Active()) Q_Criterio.First();
  OK = false;

  struct Limpa {
    std::vector<db::QueryParam>& p;
    ~Limpa() { p.clear(); }
  } limpa{ParametersValues};

  if (ShowModal() != ui::mrOk) return;
  if (Q_Criterio.State() != db::DataSetState::Browse) Q_Criterio.Post();

  auto ultimaCom = [&](const char* marcador) {
    for (int i = static_cast<int>(linhas.size()) - 1; i > 0; --i)
      if (linhas[static_cast<size_t>(i)].find(marcador) != std::string::npos) return i;
    return -1;
  };
  const int iOrdem = ultimaCom(kClausulaOrderBy);
  if (iOrdem > 0) {
    ordem.assign(linhas.begin() + iOrdem, linhas.end());
    linhas.resize(static_cast<size_t>(iOrdem));
  }
  const int iWhere = ultimaCom(kClausulaWhere);
  if (iWhere > 0) linhas.resize(static_cast<size_t>(iWhere));

  bool primeira = true;
  try {
    for (Q_Criterio.First(); !Q_Criterio.Eof(); Q_Criterio.Next()) {
      if (primeira) {
        linhas.push_back(kClausulaWhere);
        linhas.push_back("WHERE ");
      }
      const std::string campo = Trim(Texto(Q_Criterio, "CAMPO"));
      db::Field* f = MTable.FindField(campo);
      linhas.push_back(LinhaCriterio(primeira, Texto(Q_Criterio, "CONECTOR"), campo, Texto(Q_Criterio, "OPERADOR"),
                                     Texto(Q_Criterio, "VALOR1"), Texto(Q_Criterio, "VALOR2"),
                                     f ? f->DataType() : db::FieldType::String));
      primeira = false;
    }
  } catch (const ValorFiltroInvalido& e) {
    ui::MessageDlg(e.what(), ui::mtError, ui::mbOK);
    ui::Abort();
  }

  bool abriu = false;
  try {
    QryTeste.Close();
    std::vector<std::string> teste = linhas;
    teste.push_back(primeira ? "WHERE 1 = 0" : "AND 1 = 0");
    QryTeste.SQL().SetLines(teste);
    SetParamsByPosition(QryTeste, ParametersValues);
    QryTeste.Open();
    abriu = QryTeste.Active();
  } catch (...) {
    abriu = false;
  }
  QryTeste.Close();

  if (!abriu) {
    ui::MessageDlg("Erro no Critério de Seleção!", ui::mtError, ui::mbOK);
    return;
  }
  linhas.insert(linhas.end(), ordem.begin(), ordem.end());
  MTable.Close();
  MTable.SQL().SetLines(linhas);
  SetParamsByPosition(MTable, ParametersValues);
  MTable.Open();
  OK = true;
}
