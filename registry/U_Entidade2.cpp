/*
 * Lists the registered entities, filtered by role, by active state and by a search on one column,
 * and opens the detail form to create or change one. The list statement has two marker lines: a
 * search puts its condition after the first, and a click on a column title puts the order after
 * the second. DefineParametros turns the check boxes into parameter values and runs before the
 * filtered list is opened. The flag ajustando_ keeps the boxes' click handlers quiet while the
 * code itself changes them. The vehicle registration also enters here, to create or change a
 * third-party driver and get the employee code back in its own table.
 */
#include "registry/U_Entidade2.h"
#include "registry/U_ConsultaPreCadastroEntidade.h"

#include <QRadioButton>
#include <algorithm>

#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"

// Points to the last screen constructed. FormDestroy and the destructor clear it only while it
// still points to the instance that is going away.
TF_Entidade2* F_Entidade2 = nullptr;

namespace {

// SQL comments, so the server ignores them, while the code finds its places in the statement by
// them. Each must stand on a line of its own, this one above kMarcaOrder, since a search deletes
// the lines from here up to that marker.
const char* const kMarcaWhere = "/*CONTINUACAO DA CLAUSULA WHERE*/";
// A title click replaces this line and everything below it, so nothing but the order may follow.
const char* const kMarcaOrder = "/* Clausula ORDER BY */";

// The role boxes' captions and the Q_Tipo_Entidade columns of their ids, in parameter order.
struct Papel {
  const char* caixa;
  const char* legenda;
  // Names two columns of Q_Tipo_Entidade: the role's id under this name, and its status under
  // "SITUACAO_" plus this name.
  const char* coluna;
  int codigo;
};
// The position is the link: row i belongs to Caixa(i) and to the parameter "tipo" plus i + 1, so
// Cliente at index 1 is CheckBox2 and :tipo2. A new order here must be repeated in the
// constructor's array and in Caixa.
const Papel kPapeis[9] = {
    {"CheckBox1", "Assessor Pecuário", "ASSESSOR", 6}, {"CheckBox2", "Cliente", "CLIENTE", 1},
    {"CheckBox3", "Fornecedor", "FORNECEDOR", 3},      {"CheckBox4", "Funcionário", "FUNCIONARIO", 7},
    {"CheckBox5", "Pecuarista", "PECUARISTA", 5},      {"CheckBox6", "Agente", "REPRESENTANTE", 2},
    {"CheckBox7", "Transportadora", "TRANSPORTADORA", 4}, {"CheckBox8", "Cooperado", "COOPERADO", 9},
    {"cbxTerceiro", "Terceiro", "TERCEIRO", 10},
};

// Runs parallel to kTitulos by index. Index 1, nome, is the default search column, and
// ColunaDeTexto refers to positions 0, 17 and 19 by number, so a column put in the middle shifts
// its meaning.
const char* const kCampos[] = {"codigo_entidade", "nome",         "fantasia",    "endereco",   "bairro",
                               "cidade",          "cep",          "uf",          "e_mail",     "caixa_postal",
                               "fone",            "fax",          "tipo_entidade", "cpf_cnpj", "rg_inscricao",
                               "numero_rg",       "aprovacao",    "data_validade", "observacao", "id_entidade",
                               "codigo_antigo"};
// What the field list shows for each column above.
const char* const kTitulos[] = {"Código",           "Razão Social",    "Nome Fantasia", "Endereço",      "Bairro",
                                "Cidade",           "CEP",             "UF",            "E-mail",        "Caixa Postal",
                                "Telefone",         "Fax",             "Tipo de Entidade", "CPF / CNPJ", "Inscrição Estadual",
                                "Número do RG",     "Aprovação",       "Data de Validade", "Observação", "ID da Entidade",
                                "Código Antigo"};
// Catches a missing title or column, but not two entries in a different order.
static_assert(std::size(kTitulos) == std::size(kCampos));
// The columns that hold numbers or dates: compared as they are, never in a case.
bool ColunaDeTexto(int campo) { return campo != 0 && campo != 17 && campo != 19; }

// Converted as Unicode, so that "São" becomes "SÃO"; a byte-wise conversion would leave the "ã" as
// it is.
std::string Maiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
std::string Minusculas(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

// A LIKE pattern that finds the text literally: its wildcards are escaped.
std::string Literal(const std::string& s) {
  // "10%" becomes "10\%", which Predicado pairs with ESCAPE '\'. The backslash is escaped too, so
  // that one typed by the user counts as a plain character.
  std::string r;
  for (char c : s) {
    if (c == '\\' || c == '%' || c == '_') r.push_back('\\');
    r.push_back(c);
  }
  return r;
}

}  // namespace

// The roles are tested with EXISTS rather than a join, so an entity with several roles appears
// once. The brackets around the two role conditions make the active test, and a search line added
// later, apply to both. The employee code is that of an employee without a dismissal date, or
// null; entidadeTerceiroPeloCadastroVeiculo locates the driver by it.
std::vector<std::string> SqlListaEntidades() {
  return {
      "SELECT /*PRG#4370*/ e.id_entidade, e.codigo_entidade, e.id_setup_tipo_cadastro, e.nome, e.fantasia,",
      "       e.endereco, e.bairro, e.cidade, e.cep, e.uf, e.e_mail, e.caixa_postal, e.fone, e.fax,",
      "       e.tipo_entidade, e.cpf_cnpj, e.rg_inscricao, e.aprovacao, e.data_validade, e.observacao,",
      "       e.data_nascimento, e.codigo_antigo, e.celular, e.complemento_endereco, e.simples_nacional,",
      "       e.numero_rg, e.ativa,",
      "       (SELECT MAX(f.codigo_funcionario) FROM talvo_rh.funcionario f",
      "         WHERE f.id_entidade = e.id_entidade AND f.data_demissao IS NULL) codigo_funcionario",
      "  FROM talvo_ven.entidade e",
      " WHERE (EXISTS (SELECT 1 FROM talvo_ven.relacionamento_entidade r",
      "                 WHERE r.id_entidade = e.id_entidade",
      "                   AND r.id_tipo_entidade IN (:tipo1, :tipo2, :tipo3, :tipo4, :tipo5, :tipo6, :tipo7, :tipo8, :tipo9))",
      // An entity without any role only under "Todas": a role box lists the entities of that role.
      "        OR (:sem_papel = 1 AND NOT EXISTS (SELECT 1 FROM talvo_ven.relacionamento_entidade r",
      "                                            WHERE r.id_entidade = e.id_entidade)))",
      "   AND e.ativa = :ativa",
      kMarcaWhere,
      kMarcaOrder,
  };
}

// Builds the statements, the controls and their handlers. The role boxes get no position here,
// because FormShow places only the ones in use.
TF_Entidade2::TF_Entidade2(ui::Component* owner) : TF_EntryGrid2(owner, "F_Entidade2") {
  SetCaption("Cadastro de Entidades");
  SetClientSize(960, 560);
  for (db::Query* q : {&qryEntidades, &Q_Tipo_Entidade, &Q_PermissaoUsuario, &qryExcluiEntidade})
    q->SetDatabase(&DataModule_Library->Database1);
  qryEntidades.SetCachedUpdates(true);
  qryEntidades.SQL().SetLines(SqlListaEntidades());
  // Gives a single row with an id and a status for each role. MAX makes a role that is not
  // registered come out as null instead of making its subquery return no row. The client's pair is
  // written here and the other eight are added by the loop below.
  Q_Tipo_Entidade.SQL().SetLines({
      "SELECT /*PRG#4370*/",
      "  (SELECT MAX(ID_TIPO_ENTIDADE) FROM TALVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_CLIENTE) \"CLIENTE\",",
      "  (SELECT MAX(ATIVADO) FROM TALVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_CLIENTE) \"SITUACAO_CLIENTE\",",
  });
  const std::pair<const char*, const char*> colunas[] = {
      {"REPRESENTANTE", "CODIGO_TIPO_REPRESENTANTE"}, {"FORNECEDOR", "CODIGO_TIPO_FORNECEDOR"},
      {"FUNCIONARIO", "CODIGO_TIPO_FUNCIONARIO"},     {"ASSESSOR", "CODIGO_TIPO_ASSESSOR"},
      {"TRANSPORTADORA", "CODIGO_TIPO_TRANSPORTADORA"}, {"PECUARISTA", "CODIGO_TIPO_PECUARISTA"},
      {"COOPERADO", "CODIGO_TIPO_COOPERADO"},         {"TERCEIRO", "CODIGO_TIPO_TERCEIRO"}};
  for (size_t i = 0; i < std::size(colunas); ++i) {
    const std::string c = colunas[i].first, p = colunas[i].second;
    Q_Tipo_Entidade.SQL().Add("  (SELECT MAX(ID_TIPO_ENTIDADE) FROM TALVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :" + p +
                              ") \"" + c + "\",");
    // The last pair goes without a comma, as FROM follows it.
    Q_Tipo_Entidade.SQL().Add("  (SELECT MAX(ATIVADO) FROM TALVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :" + p +
                              ") \"SITUACAO_" + c + "\"" + (i + 1 < std::size(colunas) ? "," : ""));
  }
  Q_Tipo_Entidade.SQL().Add("  FROM DUAL");
  Q_PermissaoUsuario.SQL().SetText("SELECT * FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = USER");
  qryExcluiEntidade.SQL().SetText("DELETE /*PRG#4370*/ FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");

  B_Filtro->SetVisible(false);
  B_Filtro->SetEnabled(false);
  B_Print->SetEnabled(true);
  B_PreCadastro = AddToolButton(*this, ToolBar1, "B_PreCadastro", "&Pré Cadastros", "Consulta os Pré Cadastros Pendentes");
  SepPreCadastro = AddToolDivider(*this, ToolBar1, "SepPreCadastro");
  Pesquisar1 = AddMenuItem(*this, PopupMenu1, "Pesquisar1", "Pesquisar");
  PrCadastros1 = AddMenuItem(*this, PopupMenu1, "PrCadastros1", "Pré Cadastros");

  auto* topo = new ui::Panel(this, "pnlTopo", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(132);
  gbPesquisa = new ui::GroupBox(this, "gbPesquisa", topo);
  gbPesquisa->SetCaption("Pesquisa");
  gbPesquisa->SetBounds(6, 2, 560, 70);
  lbCampo = new ui::Label(this, "lbCampo", gbPesquisa);
  lbCampo->SetCaption("Campo");
  lbCampo->SetBounds(8, 16, 120, 14);
  ComboBox1 = new ui::ComboBox(this, "ComboBox1", gbPesquisa);
  ComboBox1->SetBounds(8, 32, 130, 22);
  std::vector<std::string> campos(std::begin(kTitulos), std::end(kTitulos));
  ComboBox1->SetItems(campos);
  lbOperador = new ui::Label(this, "lbOperador", gbPesquisa);
  lbOperador->SetCaption("Operador");
  lbOperador->SetBounds(144, 16, 90, 14);
  ComboBox2 = new ui::ComboBox(this, "ComboBox2", gbPesquisa);
  ComboBox2->SetBounds(144, 32, 90, 22);
  // "Contendo", "Iniciado" and "Finalizado" are recognised by name in Predicado; the others reach
  // the statement as operators, unchanged.
  ComboBox2->SetItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
  lbConteudo = new ui::Label(this, "lbConteudo", gbPesquisa);
  lbConteudo->SetCaption("Conteúdo");
  lbConteudo->SetBounds(240, 16, 200, 14);
  Word_Search = new ui::Edit(this, "Word_Search", gbPesquisa);
  Word_Search->SetBounds(240, 32, 210, 22);
  B_Pesquisa = new ui::Button(this, "B_Pesquisa", gbPesquisa);
  B_Pesquisa->SetCaption("&Pesquisar");
  B_Pesquisa->SetBounds(458, 30, 92, 26);
  rgCaixa = new ui::RadioGroup(this, "rgCaixa", topo);
  rgCaixa->SetItems({"&Maiúsculas", "Mi&núsculas", "&Idêntico"});
  rgCaixa->SetBounds(572, 2, 116, 70);
  // B_PesquisaClick goes by position: 0 upper case, 1 lower case, and 2 leaves text and column as
  // they are.
  rgCaixa->SetItemIndex(0);
  cxRGAtivas = new ui::RadioGroup(this, "cxRGAtivas", topo);
  cxRGAtivas->SetItems({"Ativas", "Inativas"});
  cxRGAtivas->SetBounds(694, 2, 96, 70);
  cxRGAtivas->SetItemIndex(0);
  gbTipos = new ui::GroupBox(this, "gbTipos", topo);
  gbTipos->SetCaption("Tipos de Entidade");
  gbTipos->SetBounds(6, 74, 948, 52);
  ckTodas = new ui::CheckBox(this, "ckTodas", gbTipos);
  ckTodas->SetCaption("Todas");
  ckTodas->SetBounds(8, 22, 60, 20);
  ckTodas->SetChecked(true);
  // Addresses of the members, so that one loop can create all nine boxes. The order must be that
  // of kPapeis, which supplies name and caption.
  ui::CheckBox** caixas[9] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5,
                              &CheckBox6, &CheckBox7, &CheckBox8, &cbxTerceiro};
  for (int i = 0; i < 9; ++i) {
    *caixas[i] = new ui::CheckBox(this, kPapeis[i].caixa, gbTipos);
    (*caixas[i])->SetCaption(kPapeis[i].legenda);
    (*caixas[i])->OnClick = ui::Handler(this, &TF_Entidade2::TipoClick);
  }

  ListaEntidades = new ui::DBGrid(this, "ListaEntidades", this);
  ListaEntidades->SetAlign(ui::Align::Client);
  ListaEntidades->SetReadOnly(true);
  const std::pair<const char*, const char*> colunasGrade[] = {{"CODIGO_ENTIDADE", "Entidade"},
                                                              {"NOME", "Razão Social"},
                                                              {"FANTASIA", "Nome Fantasia"},
                                                              {"CPF_CNPJ", "CPF / CNPJ"},
                                                              {"RG_INSCRICAO", "Inscrição Estadual"}};
  // Widths by position, one for each entry of colunasGrade.
  const int larguras[] = {70, 300, 200, 140, 130};
  int n = 0;
  for (const auto& [campo, titulo] : colunasGrade) {
    auto* c = new ui::GridColumn(this, std::string("ListaEntidades") + campo, ListaEntidades, campo);
    c->SetCaption(titulo);
    c->SetWidth(larguras[n++]);
  }
  ListaEntidades->SetDataSource(&DS_Entidades);
  Grid = ListaEntidades;
  // The inherited table pointer stays empty: the buttons of this screen work on qryEntidades
  // through handlers of its own.
  MainTable = nullptr;

  B_Pesquisa->OnClick = ui::Handler(this, &TF_Entidade2::B_PesquisaClick);
  Pesquisar1->OnClick = ui::Handler(this, &TF_Entidade2::B_PesquisaClick);
  // Enter starts the search as the button does; the zeroed key goes back through the reference as
  // used.
  Word_Search->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      key = 0;
      ui::Dispatch(this, [this] { B_PesquisaClick(this); });
    }
  };
  ckTodas->OnClick = ui::Handler(this, &TF_Entidade2::ckTodasClick);
  cxRGAtivas->OnClick = ui::Handler(this, &TF_Entidade2::TipoClick);
  ListaEntidades->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::Dispatch(this, [this, c] { ListaEntidadesTitleClick(c); });
  };
  ListaEntidades->OnDblClick = ui::Handler(this, &TF_Entidade2::B_AlteraClick);
  B_Novo->OnClick = ui::Handler(this, &TF_Entidade2::B_NovoClick);
  B_Altera->OnClick = ui::Handler(this, &TF_Entidade2::B_AlteraClick);
  B_Exclui->OnClick = ui::Handler(this, &TF_Entidade2::B_ExcluiClick);
  B_Print->OnClick = ui::Handler(this, &TF_Entidade2::B_PrintClick);
  B_PreCadastro->OnClick = ui::Handler(this, &TF_Entidade2::B_PreCadastroClick);
  PrCadastros1->OnClick = ui::Handler(this, &TF_Entidade2::B_PreCadastroClick);
  OnCreate = ui::Handler(this, &TF_Entidade2::FormCreate);
  OnShow = ui::Handler(this, &TF_Entidade2::FormShow);
  OnDestroy = ui::Handler(this, &TF_Entidade2::FormDestroy);
  F_Entidade2 = this;
}

// The comparison protects a newer instance: if another screen has since put itself in F_Entidade2,
// its pointer survives.
TF_Entidade2::~TF_Entidade2() {
  if (F_Entidade2 == this) F_Entidade2 = nullptr;
}

// Takes 0 to 8 in the order of kPapeis; the index is not checked.
ui::CheckBox* TF_Entidade2::Caixa(int i) const {
  ui::CheckBox* const caixas[9] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
                                   CheckBox6, CheckBox7, CheckBox8, cbxTerceiro};
  return caixas[i];
}

void TF_Entidade2::FormCreate(ui::Component*) {
  ComboBox1->SetItemIndex(1);  // nome
  ComboBox2->SetItemIndex(0);  // Contendo
  // Taken before any search or sort has changed the text, as each search starts again from this
  // copy.
  SQLInicial = qryEntidades.SQL().Text();
}

// Binds the code of each role to its parameter and loads the ids and statuses. The codes run from
// 1 to 10 without an 8.
void TF_Entidade2::AbreTiposEntidade() {
  Q_Tipo_Entidade.Close();
  const std::pair<const char*, int> codigos[] = {
      {"CODIGO_TIPO_CLIENTE", 1},     {"CODIGO_TIPO_REPRESENTANTE", 2}, {"CODIGO_TIPO_FORNECEDOR", 3},
      {"CODIGO_TIPO_TRANSPORTADORA", 4}, {"CODIGO_TIPO_PECUARISTA", 5}, {"CODIGO_TIPO_ASSESSOR", 6},
      {"CODIGO_TIPO_FUNCIONARIO", 7}, {"CODIGO_TIPO_COOPERADO", 9},     {"CODIGO_TIPO_TERCEIRO", 10}};
  for (const auto& [p, v] : codigos) Q_Tipo_Entidade.ParamByName(p).SetAsInteger(v);
  Q_Tipo_Entidade.Open();
}

// Prepares the screen for the current user: the permission for pre-registrations, the order of the
// tool bar, the role boxes in use and the stored choice of boxes. The list is loaded once with
// "Todas" and again after the preferences have been read.
void TF_Entidade2::FormShow(ui::Component*) {
  Q_PermissaoUsuario.Close();
  Q_PermissaoUsuario.Open();
  // A database user without an employee row is treated like one without the permission, and the
  // pre-registration entries stay hidden.
  const bool preCadastro = !Q_PermissaoUsuario.IsEmpty() &&
                           Q_PermissaoUsuario.FieldByName("PERMITE_EFETIVAR_PRE_CAD_ENTID").AsInteger() == 1;
  B_PreCadastro->SetEnabled(preCadastro);
  B_PreCadastro->SetVisible(preCadastro);
  SepPreCadastro->SetVisible(preCadastro);
  PrCadastros1->Visible = preCadastro;
  // Tool bar, left to right: Novo, Altera, Exclui, |, Pré Cadastros, |, Imprime, |, Sair.
  ui::Control* ordem[] = {B_Novo, B_Altera, B_Exclui, ToolButton5, B_PreCadastro, SepPreCadastro,
                          B_Print, ToolButton6, B_Sair, B_Filtro};
  // The position in the array becomes the Tag that the next call arranges by, so moving a control
  // means moving it in the array.
  for (int i = 0; i < static_cast<int>(std::size(ordem)); ++i) ordem[i]->Tag = i;
  OrganizaBotoesPorTag(ToolBar1);

  AbreTiposEntidade();
  // "Todas" ends at 68, at left 8 with width 60, so the first role box starts 8 further on. Each
  // visible box then moves x by its own width plus 4: after one 100 wide the next starts at 180.
  // Hidden boxes leave no gap.
  int x = 76;
  ajustando_ = true;
  for (int i = 0; i < 9; ++i) {
    ui::CheckBox* c = Caixa(i);
    const db::Field& situacao = Q_Tipo_Entidade.FieldByName(std::string("SITUACAO_") + kPapeis[i].coluna);
    // Only a status of 0 hides the role; an unregistered role, with a null status, keeps its box.
    const bool visivel = situacao.IsNull() || situacao.AsInteger() != 0;
    c->SetVisible(visivel);
    if (!visivel) c->SetChecked(false);
    if (visivel) {
      const int largura = c->Widget()->sizeHint().width();
      c->SetBounds(x, 22, largura, 20);
      x += largura + 4;
    }
  }
  ckTodas->SetChecked(true);
  for (int i = 0; i < 9; ++i) Caixa(i)->SetChecked(false);
  ajustando_ = false;
  Atualiza_Grid();
  try {
    LePreferenciasUsuario(Name(), gbTipos);
  } catch (...) {
    // a damaged preference only costs the user the stored choice
  }
  // The restored boxes decide the list (their click handlers run once, here).
  try {
    Atualiza_Grid();
  } catch (...) {
    throw;
  }
}

// Stores the role boxes for the next time. An error in doing so is dropped, so that it does not
// stop the screen from closing.
void TF_Entidade2::FormDestroy(ui::Component*) {
  try {
    GravaPreferenciasUsuario(Name(), gbTipos);
  } catch (...) {
  }
  if (F_Entidade2 == this) F_Entidade2 = nullptr;
}

// Sets every parameter of the list except the search value. With only Cliente checked and its id
// 12, :tipo2 is 12, the other eight are 0 and :sem_papel is 0. With no box checked all known ids
// are passed and :sem_papel is 1, which also lets in entities without a role.
void TF_Entidade2::DefineParametros() {
  bool algum = false;
  // A box that is checked but hidden does not count, as the user could neither see nor clear it.
  for (int i = 0; i < 9; ++i) algum = algum || (Caixa(i)->Visible() && Caixa(i)->Checked());
  ajustando_ = true;
  // "Todas" follows from the role boxes: it is on exactly when none is in use. Clearing it by hand
  // with no role checked therefore turns it on again.
  ckTodas->SetChecked(!algum);
  ajustando_ = false;
  if (!Q_Tipo_Entidade.Active()) AbreTiposEntidade();
  for (int i = 0; i < 9; ++i) {
    const bool usa = ckTodas->Checked() || (Caixa(i)->Visible() && Caixa(i)->Checked());
    const db::Field& id = Q_Tipo_Entidade.FieldByName(kPapeis[i].coluna);
    // The IN list has nine fixed places, so a role that is not wanted or not registered is filled
    // with 0.
    qryEntidades.ParamByName("tipo" + std::to_string(i + 1)).SetAsInteger(usa && !id.IsNull() ? id.AsInteger() : 0);
  }
  // Anything but "Inativas", even no selection, lists the active entities.
  qryEntidades.ParamByName("ativa").SetAsInteger(cxRGAtivas->ItemIndex() == 1 ? 0 : 1);
  qryEntidades.ParamByName("sem_papel").SetAsInteger(ckTodas->Checked() ? 1 : 0);
}

// Changes only parameter values. The statement keeps its search line and order, so clicking a role
// narrows the last search instead of dropping it.
void TF_Entidade2::Atualiza_Grid() {
  qryEntidades.Close();
  DefineParametros();
  qryEntidades.Open();
}

void TF_Entidade2::TipoClick(ui::Component*) {
  // Without this test, each box changed by the code would load the list again.
  if (ajustando_) return;
  Atualiza_Grid();
}

// Checking "Todas" clears the role boxes under the flag, so the list is loaded once and not once
// for each box.
void TF_Entidade2::ckTodasClick(ui::Component*) {
  if (ajustando_) return;
  if (ckTodas->Checked()) {
    ajustando_ = true;
    for (int i = 0; i < 9; ++i) Caixa(i)->SetChecked(false);
    ajustando_ = false;
  }
  Atualiza_Grid();
}

// Returns the text that follows the column and leaves the value to bind in valorPesquisa_, which
// the caller must use before the next call. "Iniciado" with "50%" gives LIKE and the value
// "50\%%", where only the last sign is a wildcard. With "=" the trimmed text is bound as it is.
// Blanks alone under "Contendo" become "%%", which matches any column that is not null.
std::string TF_Entidade2::Predicado(const std::string& operador, const std::string& valor) {
  const QString v = QString::fromStdString(valor).trimmed();
  const std::string limpo = v.toStdString();
  if (operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado") {
    const std::string antes = operador == "Iniciado" ? "" : "%";
    const std::string depois = operador == "Finalizado" ? "" : "%";
    valorPesquisa_ = antes + Literal(limpo) + depois;
    return "LIKE :valor ESCAPE '\\'";
  }
  valorPesquisa_ = limpo;
  return operador + " :valor";
}

// Starts from the original statement, so the previous search and any order from a title click are
// gone. With Cidade, "Iniciado", upper case and "são" the added line is AND UPPER(e.cidade) LIKE
// :valor ESCAPE '\', bound to "SÃO%". Without search text only the role and active filters apply.
void TF_Entidade2::B_PesquisaClick(ui::Component*) {
  ui::WaitCursor espera;
  qryEntidades.Close();
  qryEntidades.SQL().SetText(SQLInicial);
  if (!Word_Search->Text().empty()) {
    const int de = qryEntidades.SQL().IndexOfFirst(kMarcaWhere);
    const int ate = qryEntidades.SQL().IndexOfFirst(kMarcaOrder);
    // Deletes from the bottom up, so that the lines still to go keep their index. The WHERE marker
    // goes too and is put back below.
    for (int i = ate - 1; i >= de; --i) qryEntidades.SQL().Delete(i);
    std::string texto = Word_Search->Text();
    if (rgCaixa->ItemIndex() == 0)
      texto = Maiusculas(texto);
    else if (rgCaixa->ItemIndex() == 1)
      texto = Minusculas(texto);
    // The column comes only from the fixed list, chosen by its title.
    int campo = 1;  // nome
    // Accepts the title or the column's own name; a text that matches neither searches by nome.
    for (int i = 0; i < static_cast<int>(std::size(kCampos)); ++i)
      if (ComboBox1->Text() == kTitulos[i] || ComboBox1->Text() == kCampos[i]) campo = i;
    const std::string operador = ComboBox2->ItemIndex() < 0 ? "Contendo" : ComboBox2->Text();
    qryEntidades.SQL().Insert(de, kMarcaWhere);
    const std::string predicado = Predicado(operador, texto);
    // The case the clerk chose applies to both sides: the column's text too.
    std::string coluna = std::string("e.") + kCampos[campo];
    // Numeric and date columns are left without UPPER or LOWER, which would turn them into text.
    if (ColunaDeTexto(campo) && rgCaixa->ItemIndex() == 0) coluna = "UPPER(" + coluna + ")";
    else if (ColunaDeTexto(campo) && rgCaixa->ItemIndex() == 1) coluna = "LOWER(" + coluna + ")";
    qryEntidades.SQL().Insert(de + 1, "AND " + coluna + " " + predicado);
    // The parameter exists only once the line above is in the statement, hence the order.
    qryEntidades.ParamByName("valor").SetAsString(valorPesquisa_);
  }
  DefineParametros();
  qryEntidades.Open();
}

// Sorts the list by the clicked column, ascending. The lines above the order marker stay, so a
// search remains in force, and the values read beforehand are bound again to the new text.
void TF_Entidade2::ListaEntidadesTitleClick(ui::GridColumn* column) {
  if (!column) return;
  ui::WaitCursor espera;
  const int de = qryEntidades.SQL().IndexOfFirst(kMarcaOrder);
  // Parameters survive the statement change only through their values: keep them.
  std::vector<std::pair<std::string, db::Value>> valores;
  // Must run before the lines are changed, since the loop reads the parameters of the old
  // statement.
  for (int i = 0; i < qryEntidades.ParamCount(); ++i)
    valores.emplace_back(qryEntidades.Params()[i].Name(), qryEntidades.Params()[i].Value());
  qryEntidades.Close();
  while (qryEntidades.SQL().Count() > de) qryEntidades.SQL().Delete(qryEntidades.SQL().Count() - 1);
  qryEntidades.SQL().Add(kMarcaOrder);
  // A quoted name is matched with its exact case, so the grid's field names have to be in capitals
  // like the columns of the result.
  qryEntidades.SQL().Add("ORDER BY \"" + column->FieldName() + "\"");
  for (const auto& [nome, valor] : valores) qryEntidades.ParamByName(nome).SetValue(valor);
  qryEntidades.Open();
}

// Shared by new and change: id 0 with insere true starts an empty entity, otherwise the given one
// is loaded. The local struct frees the form when the method ends, also after an exception.
void TF_Entidade2::AbreDetalhe(double id, bool insere, const std::string& situacao) {
  auto* d = ui::Form::Create<TF_Entidade2_Detalhe>(this);
  struct Libera {
    TF_Entidade2_Detalhe* d;
    ~Libera() { ui::Free(d); }
  } libera{d};
  d->PreparaDetalhe(static_cast<int>(id), insere);
  d->situacao = situacao;
  d->ShowModal();
}

void TF_Entidade2::B_NovoClick(ui::Component*) { AbreDetalhe(0, true, "N"); }

// Opens the selected entity for change, from the button or a double click on the grid; with no row
// it does nothing.
void TF_Entidade2::B_AlteraClick(ui::Component*) {
  if (!qryEntidades.Active() || qryEntidades.IsEmpty()) return;
  const db::Bookmark marca = qryEntidades.GetBookmark();
  // Goes back to the row once the detail is closed, even if it throws. The tests allow for a list
  // that was closed or reloaded meanwhile, where the bookmark may no longer hold.
  struct Volta {
    db::Query& q;
    db::Bookmark m;
    ~Volta() {
      if (q.Active() && q.BookmarkValid(m)) q.GotoBookmark(m);
    }
  } volta{qryEntidades, marca};
  AbreDetalhe(qryEntidades.FieldByName("ID_ENTIDADE").AsFloat(), false, "A");
}

// Deletes after a confirmation. Name and id are copied first, because the question and the error
// message both need them.
void TF_Entidade2::B_ExcluiClick(ui::Component*) {
  if (!qryEntidades.Active() || qryEntidades.IsEmpty()) return;
  const std::string nome = qryEntidades.FieldByName("NOME").AsString();
  const std::string id = qryEntidades.FieldByName("ID_ENTIDADE").AsString();
  if (GetApplication()->MessageBox("Deseja excluir a entidade \"" + nome + "\" (código " + id + ")?", "Mensagem",
                              ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  try {
    qryExcluiEntidade.ParamByName("OLD_ID_ENTIDADE").SetAsString(id);
    qryExcluiEntidade.ExecSQL();
  } catch (const std::exception& e) {
    // A violated foreign key is recognised by its text and explained as an entity in use; any
    // other error is shown as received. Either way the method ends without reloading, since
    // nothing was deleted.
    const std::string erro = e.what();
    // A foreign key of the server ("Master has detail records") or of SQLite.
    const bool filhos = erro.find("Master has detail records") != std::string::npos ||
                        erro.find("ORA-02292") != std::string::npos ||
                        erro.find("FOREIGN KEY") != std::string::npos;
    GetApplication()->MessageBox(filhos ? "A entidade \"" + nome +
                                         "\" não pode ser excluída porque está relacionada a outras informações no sistema."
                                   : erro,
                            "Mensagem", ui::MB_OK | ui::MB_ICONERROR);
    return;
  }
  // The row was deleted by another query, so the list must be opened again to lose it. Statement
  // and parameters stay the same.
  qryEntidades.Close();
  qryEntidades.Open();
}

void TF_Entidade2::B_PrintClick(ui::Component* sender) {
  // Points the inherited printing at this list again, whatever Grid was set to in between.
  Grid = ListaEntidades;
  TF_EntryGrid2::B_PrintClick(sender);
}

void TF_Entidade2::B_PreCadastroClick(ui::Component*) {
  auto* f = ui::Form::Create<TF_ConsultaPreCadastroEntidade>(this);
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{f};
  f->ShowModal();
}

// Called for the driver of a vehicle: "INSERT" creates a third party, and any other operation
// changes the one whose employee code is in the table. The detail form hands the employee code
// back through codigoFuncionarioVeiculo, which is then written to the table. Posting the record is
// left to the caller.
void TF_Entidade2::entidadeTerceiroPeloCadastroVeiculo(const std::string& operacao, db::DataSet& table) {
  auto* d = ui::Form::Create<TF_Entidade2_Detalhe>(this);
  struct Libera {
    TF_Entidade2_Detalhe* d;
    ~Libera() { ui::Free(d); }
  } libera{d};
  // Both ways of starting another new entity are switched off, since the call is about a single
  // driver.
  d->B_Novo->SetEnabled(false);
  d->Novo1->Enabled = false;
  d->ativandoDaTelaVeiculos = true;
  d->codigoFuncionarioVeiculo = 0;
  d->Q_Parametro_Setup.Close();
  // Every role but the third party gets code 0, which is not among the codes AbreTiposEntidade
  // uses.
  for (const char* p : {"CODIGO_TIPO_CLIENTE", "CODIGO_TIPO_REPRESENTANTE", "CODIGO_TIPO_FORNECEDOR",
                        "CODIGO_TIPO_ASSESSOR", "CODIGO_TIPO_TRANSPORTADORA", "CODIGO_TIPO_PECUARISTA",
                        "CODIGO_TIPO_FUNCIONARIO", "CODIGO_TIPO_COOPERADO"})
    d->Q_Parametro_Setup.ParamByName(p).SetAsInteger(0);
  d->Q_Parametro_Setup.ParamByName("CODIGO_TIPO_TERCEIRO").SetAsInteger(10);
  d->Q_Parametro_Setup.Open();
  // Leaves the third party as the only type that can be chosen and selects it. Both branches call
  // it after PreparaDetalhe and before the form is shown.
  auto soTerceiro = [d] {
    for (int i = 0; i < teQuantidade; ++i) d->rb(static_cast<TTipoEntidade>(i))->setEnabled(i == teTerceiro);
    d->SelecionaTipo(teTerceiro);
  };
  if (operacao != "INSERT") {
    // The list may be closed at this point; an empty bookmark then stands in, and BookmarkValid is
    // asked before it is used.
    const db::Bookmark marca = qryEntidades.Active() ? qryEntidades.GetBookmark() : db::Bookmark();
    cbxTerceiro->SetChecked(true);
    AbreTiposEntidade();
    Atualiza_Grid();
    const db::Value funcionario = table.FieldByName("CODIGO_FUNCIONARIO").Value();
    // If the driver is not in the list, the method returns here and the caller's table stays as it
    // was.
    if (!qryEntidades.Locate("CODIGO_FUNCIONARIO", funcionario)) {
      ui::MessageDlg("Motorista não Encontrado no Cadastro de Entidades!", ui::mtWarning, ui::mbOK);
      if (qryEntidades.BookmarkValid(marca)) qryEntidades.GotoBookmark(marca);
      return;
    }
    d->PreparaDetalhe(static_cast<int>(qryEntidades.FieldByName("ID_ENTIDADE").AsInteger()), false);
    d->situacao = "A";
    // Starts with the code already known, so the same driver is written back unless the form puts
    // another value there.
    d->codigoFuncionarioVeiculo = qryEntidades.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
    soTerceiro();
    d->ShowModal();
    if (qryEntidades.BookmarkValid(marca)) qryEntidades.GotoBookmark(marca);
  } else {
    d->PreparaDetalhe(0, true);
    d->situacao = "N";
    soTerceiro();
    d->ShowModal();
  }
  // A table that is only browsing must be put into edit before a field can be set; one already in
  // insert or edit is left in that state.
  if (table.State() == db::DataSetState::Browse) table.Edit();
  // 0 means that no employee came back, and the field is then set to null rather than to a code of
  // 0.
  if (d->codigoFuncionarioVeiculo != 0)
    table.FieldByName("CODIGO_FUNCIONARIO").SetAsFloat(d->codigoFuncionarioVeiculo);
  else
    table.FieldByName("CODIGO_FUNCIONARIO").Clear();
}
