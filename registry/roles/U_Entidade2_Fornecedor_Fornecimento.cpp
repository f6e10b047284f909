// The "Fornecimento" tab of the supplier screen: the families and groups the
// supplier serves (upper grid) and, under the current line, the own materials
// it supplies (lower grid, several rows may be marked), with the buttons that
// open the line, material and bulk dialogs.
#include <string>
#include <tuple>
#include <vector>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Fornecedor_Grupo.h"
#include "registry/roles/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "registry/roles/U_Entidade2_Fornecedor_Material.h"

namespace {

// An SQL comment spliced into the statements of this tab; it has no effect on their result, but
// must stay closed or it would swallow the SQL after it.
const char* const kPRG = "/*PRG # 4371*/";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Frees a dialog when the scope ends, so it is also released when the dialog call leaves by an
// exception. It is declared straight after the creation for that reason.
struct Libera {
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// The search columns of the two boxes, in the order of their choosers.
const std::vector<std::string> kCamposGrupo = {"CODIGO_FAMILIA", "DESCRICAO_FAMILIA", "CODIGO_GRUPO", "DESCRICAO_GRUPO"};
// Index 0 is the code and index 1 the name, matching the captions "Código Material" and "Descrição
// Material" given to cbCampoMaterial. A new caption needs its column at the same place here.
const std::vector<std::string> kCamposMaterial = {"CODIGO_MATERIAL", "NOME_MATERIAL"};

// True only when the prefix stands at the very start: "CODIGO_GRUPO" passes, "DESCRICAO_GRUPO"
// does not. The search boxes use it to tell whether to accept digits only, so it rests on the
// column naming.
bool CampoDeCodigo(const std::string& campo) { return campo.rfind("CODIGO_", 0) == 0; }

}  // namespace

// Sets the SQL of both queries, then builds buttons, grids, menus and search boxes, and wires the
// events. The order counts: menus and search handlers copy the control pointers, so the controls
// must exist before them. Nothing is opened here; AbreFornecimento does that.
void TF_Entidade2_Fornecedor::CriaFornecimento() {
  // The outer joins keep a line in the grid even when its family or group has no name record. The
  // group is joined on family and group code together, as a group code alone may occur in several
  // families.
  qryGrupoFornecedor.SQL().SetLines({
      std::string("SELECT ") + kPRG + " GF.CODIGO_FORNECEDOR, GF.CODIGO_FAMILIA, FA.NOME DESCRICAO_FAMILIA,",
      "       GF.CODIGO_GRUPO, G.NOME DESCRICAO_GRUPO",
      "  FROM TALVO_MAT.GRUPO_FORNECEDOR GF",
      "  LEFT JOIN TALVO_MAT.FAMILIA FA ON FA.CODIGO_FAMILIA = GF.CODIGO_FAMILIA",
      "  LEFT JOIN TALVO_MAT.GRUPO G ON G.CODIGO_FAMILIA = GF.CODIGO_FAMILIA AND G.CODIGO_GRUPO = GF.CODIGO_GRUPO",
      " WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
      " ORDER BY GF.CODIGO_FAMILIA, GF.CODIGO_GRUPO"});
  // Takes its three parameters from the current line of the upper grid; AbreMateriais fills them
  // before each opening.
  qryFornecimento.SQL().SetLines({
      std::string("SELECT ") + kPRG + " V.SEQUENCIAL_MATERIAL_FORNECEDOR, V.CODIGO_FORNECEDOR, V.CODIGO_MATERIAL,",
      "       V.NOME_MATERIAL, V.CODIGO_MATERIAL_FORNECEDOR, V.DESCRICAO, V.CODIGO_UNIDADE_MEDIDA",
      "  FROM TALVO_MAT.V_MATERIAL_FORNECEDOR V",
      " WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND V.CODIGO_FAMILIA_MATERIAL = :CODIGO_FAMILIA",
      "   AND V.CODIGO_GRUPO_MATERIAL = :CODIGO_GRUPO",
      " ORDER BY V.CODIGO_MATERIAL"});
  // Makes the lower grid follow the upper one: moving to another line reloads the materials.
  qryGrupoFornecedor.AfterScroll = [this](db::DataSet&) { AbreMateriais(); };

  QWidget* p = tsFornecimento;
  auto* barra = new ui::Panel(this, "pnlFornecimentoBotoes", p);
  barra->SetAlign(ui::Align::Right);
  barra->SetWidth(130);
  auto botao = [&](const char* nome, const char* texto, int y) {
    auto* b = new ui::SpeedButton(this, nome, barra);
    b->SetCaption(texto);
    b->SetBounds(6, y, 118, 24);
    return b;
  };
  sbAdicionaGrupo = botao("sbAdicionaGrupo", "&Adiciona", 36);
  sbModificaGrupo = botao("sbModificaGrupo", "&Modifica", 64);
  sbExcluiGrupo = botao("sbExcluiGrupo", "&Exclui", 92);
  sbAdicionaTodos = botao("sbAdicionaTodos", "Adicionar &Todos", 120);
  sbAdicionaMaterial = botao("sbAdicionaMaterial", "Adiciona", 260);
  sbModificaMaterial = botao("sbModificaMaterial", "Modifica", 288);
  sbExcluiMaterial = botao("sbExcluiMaterial", "Exclui", 316);
  pbMateriais = new ui::ProgressBar(this, "pbMateriais", barra);
  pbMateriais->SetBounds(6, 348, 118, 16);
  // Hidden except while IncluiMateriaisDaLinha is running.
  pbMateriais->SetVisible(false);

  auto* corpo = new ui::Panel(this, "pnlFornecimento", p);
  corpo->SetAlign(ui::Align::Client);
  auto* cima = new ui::Panel(this, "pnlGrupoFornecedor", corpo);
  cima->SetAlign(ui::Align::Top);
  cima->SetHeight(220);
  // Builds one search strip and hands the two new controls back through the reference parameters,
  // which set the form's own members. The loop at the end of this method relies on those members
  // being filled.
  auto caixa = [&](QWidget* pai, const char* nomeCampo, const char* nomeTexto, std::vector<std::string> itens,
                   ui::ComboBox*& campo, ui::Edit*& texto) {
    auto* topo = new ui::Panel(this, std::string("pnl") + nomeTexto, pai);
    topo->SetAlign(ui::Align::Top);
    topo->SetHeight(30);
    new ui::Label(this, std::string("lb") + nomeTexto, topo, "Pesquisar por", {4, 8, 80, 14});
    campo = new ui::ComboBox(this, nomeCampo, topo);
    campo->SetStyle(ui::ComboStyle::DropDownList);
    campo->SetItems(itens);
    campo->SetBounds(86, 4, 150, 21);
    texto = new ui::Edit(this, nomeTexto, topo);
    texto->SetBounds(240, 4, 300, 21);
  };
  caixa(cima, "cbCampoGrupo", "edtPesquisaGrupo", {"Código Família", "Descrição Família", "Código Grupo", "Descrição Grupo"},
        cbCampoGrupo, edtPesquisaGrupo);
  auto coluna = [this](ui::GridView* g, const char* campo, const char* titulo, int largura) {
    // The grid's name is put before the column's so that component names stay distinct on the
    // form, as in "DBGrid5CODIGO_MATERIAL".
    auto* c = new ui::GridColumn(this, g->Name() + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  };
  dbgGrupoFornecedor = new ui::GridTableView(this, "dbgGrupoFornecedor", cima);
  dbgGrupoFornecedor->SetAlign(ui::Align::Client);
  dbgGrupoFornecedor->SetReadOnly(true);
  coluna(dbgGrupoFornecedor, "CODIGO_FAMILIA", "Família", 70);
  coluna(dbgGrupoFornecedor, "DESCRICAO_FAMILIA", "Nome", 220);
  coluna(dbgGrupoFornecedor, "CODIGO_GRUPO", "Grupo", 70);
  coluna(dbgGrupoFornecedor, "DESCRICAO_GRUPO", "Nome", 220);
  dbgGrupoFornecedor->SetDataSource(&dsGrupoFornecedor);

  caixa(corpo, "cbCampoMaterial", "edtPesquisaMaterial", {"Código Material", "Descrição Material"}, cbCampoMaterial,
        edtPesquisaMaterial);
  DBGrid5 = new ui::DBGrid(this, "DBGrid5", corpo);
  DBGrid5->SetAlign(ui::Align::Client);
  DBGrid5->SetReadOnly(true);
  // sbExcluiMaterialClick deletes the marked rows, not just the current one, and depends on this
  // setting.
  DBGrid5->SetMultiSelect(true);
  coluna(DBGrid5, "CODIGO_MATERIAL", "Material", 70);
  coluna(DBGrid5, "NOME_MATERIAL", "Descrição Material", 200);
  coluna(DBGrid5, "CODIGO_MATERIAL_FORNECEDOR", "Fabricante", 100);
  coluna(DBGrid5, "DESCRICAO", "Descrição Material Fornecedor", 200);
  coluna(DBGrid5, "CODIGO_UNIDADE_MEDIDA", "Und.", 40);
  DBGrid5->SetDataSource(&dsFornecimento);

  // Pop-up menus repeat the buttons.
  auto menu = [this](ui::GridView* g, const char* nome,
                     std::vector<std::tuple<const char*, const char*, const char*, ui::SpeedButton*>> itens) {
    auto* m = new ui::PopupMenu(this, nome);
    g->SetPopupMenu(m);
    for (auto [n, legenda, atalho, b] : itens) {
      auto* item = AddMenuItem(*this, m, n, legenda, atalho);
      ui::SpeedButton* alvo = b;
      // The item runs the button's own click and respects its enabled state, so the rules in
      // AtualizaBotoesFornecimento cover the menus too. The button pointer is captured by value
      // because the loop variable is gone by the time the item is chosen.
      item->OnClick = [alvo](ui::Component*) {
        if (alvo->Enabled()) alvo->Click();
      };
    }
  };
  menu(dbgGrupoFornecedor, "pmGrupoFornecedor",
       {{"AdicionaGrupo1", "Adiciona", "Ins", sbAdicionaGrupo},
        {"ModificaGrupo1", "Modifica", "Enter", sbModificaGrupo},
        {"ExcluiGrupo1", "Exclui", "Ctrl+Del", sbExcluiGrupo},
        {"AdicionaTodos1", "Adiciona Todos", "", sbAdicionaTodos}});
  menu(DBGrid5, "pmMaterialFornecedor",
       {{"AdicionaMaterial1", "Adiciona", "Ins", sbAdicionaMaterial},
        {"ModificaMaterial1", "Modifica", "Enter", sbModificaMaterial},
        {"ExcluiMaterial1", "Exclui", "Ctrl+Del", sbExcluiMaterial}});

  sbAdicionaGrupo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbAdicionaGrupoClick);
  sbModificaGrupo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbModificaGrupoClick);
  sbExcluiGrupo->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbExcluiGrupoClick);
  sbAdicionaTodos->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbAdicionaTodosClick);
  sbAdicionaMaterial->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbAdicionaMaterialClick);
  sbModificaMaterial->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbModificaMaterialClick);
  sbExcluiMaterial->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor::sbExcluiMaterialClick);
  // A double click is a shortcut for "Modifica" and does nothing while that button is disabled.
  dbgGrupoFornecedor->OnDblClick = [this](ui::Component*) {
    if (sbModificaGrupo->Enabled()) sbModificaGrupo->Click();
  };
  DBGrid5->OnDblClick = [this](ui::Component*) {
    if (sbModificaMaterial->Enabled()) sbModificaMaterial->Click();
  };
  for (ui::GridView* g : std::initializer_list<ui::GridView*>{dbgGrupoFornecedor, DBGrid5})
    g->OnTitleClick = [](ui::GridView* grade, ui::GridColumn* c) { OrdenaGradeConsulta(*grade, *c); };
  // Both data sources refresh the buttons, since the enabled state depends on whether either grid
  // has rows.
  dsGrupoFornecedor.OnDataChange = [this](db::DataSource&, db::Field*) { AtualizaBotoesFornecimento(); };
  dsFornecimento.OnDataChange = [this](db::DataSource&, db::Field*) { AtualizaBotoesFornecimento(); };

  // Search boxes: the chooser takes no typed text; a code column takes digits only.
  for (auto [campo, texto, q, colunas] :
       {std::tuple{cbCampoGrupo, edtPesquisaGrupo, &qryGrupoFornecedor, &kCamposGrupo},
        std::tuple{cbCampoMaterial, edtPesquisaMaterial, &qryFornecimento, &kCamposMaterial}}) {
    // The handlers below outlive this loop, so they capture copies of the pointers. The column
    // lists are constants of the whole file and the queries are members of the form, so what they
    // point to lasts as well.
    ui::ComboBox* c = campo;
    ui::Edit* t = texto;
    db::Query* consulta = q;
    const std::vector<std::string>* cols = colunas;
    // Selected before OnChange is assigned, so this first choice does not move the focus to the
    // text box.
    c->SetItemIndex(0);
    c->OnKeyPress = [](ui::Component*, char16_t& key) { key = 0; };
    // After a new column is chosen the clerk can go on typing at once. The grid is searched again
    // only when the text changes.
    c->OnChange = [this, t](ui::Component*) { Foca(t); };
    t->OnKeyPress = [c, cols](ui::Component*, char16_t& key) {
      // The chosen column is read at each key press, so the digit filter follows the chooser. With
      // "Código Grupo" an "a" is dropped while "7" and backspace pass; with "Descrição Grupo" all
      // keys pass.
      const int i = c->ItemIndex();
      if (i < 0 || i >= static_cast<int>(cols->size()) || !CampoDeCodigo((*cols)[i])) return;
      if (!(key >= u'0' && key <= u'9') && key != u'\b') key = 0;
    };
    t->OnChange = [this, c, t, consulta, cols](ui::Component*) { PesquisaNaGrade(c, t, *consulta, *cols); };
  }
}

// Moves the grid's current row to the first match for the typed text; it does not filter the rows.
// In the upper grid that move also reloads the materials.
void TF_Entidade2_Fornecedor::PesquisaNaGrade(ui::ComboBox* campo, ui::Edit* texto, db::Query& q,
                                              const std::vector<std::string>& colunas) {
  const std::string procura = texto->Text();
  const int i = campo->ItemIndex();
  // An empty box leaves the row where it is. The index test guards against no choice (-1) and
  // against a chooser longer than the column list.
  if (procura.empty() || i < 0 || i >= static_cast<int>(colunas.size()) || !q.Active()) return;
  try {
    // Case is ignored and the start of the value is enough, so "para" finds "Parafuso".
    q.Locate(colunas[i], db::Value(procura), {.CaseInsensitive = true, .PartialKey = true});
  } catch (const std::exception&) {
    // a text the column cannot hold finds nothing
  }
}

// --- reading -------------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::AbreFornecimento() {
  qryGrupoFornecedor.Close();
  // With no supplier record loaded the code 0 is bound in its place, so the query can still be
  // opened.
  qryGrupoFornecedor.ParamByName("CODIGO_FORNECEDOR")
      .SetValue(qryFornecedor.Active() && !qryFornecedor.IsEmpty() ? F("CODIGO_FORNECEDOR").Value() : db::Value(0));
  qryGrupoFornecedor.Open();
  // Called directly so that the lower grid is renewed for an empty upper grid too, without relying
  // on a scroll event.
  AbreMateriais();
}

// Reloads the materials of the current family and group line. It runs on each scroll of the upper
// grid and after changes to the materials, and leaves the buttons up to date.
void TF_Entidade2_Fornecedor::AbreMateriais() {
  qryFornecimento.Close();
  const bool linha = qryGrupoFornecedor.Active() && !qryGrupoFornecedor.IsEmpty();
  // Without a current line all three keys become 0, which keeps the parameters bound and avoids
  // reading fields of an empty query.
  auto valor = [&](const char* c) { return linha ? qryGrupoFornecedor.FieldByName(c).Value() : db::Value(0); };
  qryFornecimento.ParamByName("CODIGO_FORNECEDOR").SetValue(valor("CODIGO_FORNECEDOR"));
  qryFornecimento.ParamByName("CODIGO_FAMILIA").SetValue(valor("CODIGO_FAMILIA"));
  qryFornecimento.ParamByName("CODIGO_GRUPO").SetValue(valor("CODIGO_GRUPO"));
  qryFornecimento.Open();
  // The marks are bookmarks into the result that was just closed, so they must not survive the
  // reload. The grid may not exist yet if the query is opened before the tab is built.
  if (DBGrid5) DBGrid5->ClearSelection();
  AtualizaBotoesFornecimento();
}

void TF_Entidade2_Fornecedor::AtualizaBotoesFornecimento() {
  // Data events can arrive before the tab is built; this first button stands for the whole set.
  if (!sbAdicionaGrupo) return;
  // An entity whose ATIVA is 0 locks all seven buttons. Without the detail screen there is nothing
  // to ask, and the entity counts as active.
  const bool ativa = !F_Entidade2_Detalhe || F_Entidade2_Detalhe->qryEntidade.FieldByName("ATIVA").AsInteger() != 0;
  const bool linhas = qryGrupoFornecedor.Active() && !qryGrupoFornecedor.IsEmpty();
  // Materials count only under an existing line, so an empty upper grid also disables modifying
  // and deleting below.
  const bool materiais = linhas && qryFornecimento.Active() && !qryFornecimento.IsEmpty();
  sbAdicionaGrupo->SetEnabled(ativa);
  sbAdicionaTodos->SetEnabled(ativa);
  sbModificaGrupo->SetEnabled(ativa && linhas);
  sbExcluiGrupo->SetEnabled(ativa && linhas);
  sbAdicionaMaterial->SetEnabled(ativa && linhas);
  sbModificaMaterial->SetEnabled(ativa && materiais);
  sbExcluiMaterial->SetEnabled(ativa && materiais);
}

// Reloads both grids and stands on the given line. If that key is not in the list, the last line
// becomes current.
void TF_Entidade2_Fornecedor::AtualizaGridFamiliaGrupo(const db::Value& CFornec, const db::Value& CFamilia,
                                                       const db::Value& CGrupo) {
  AbreFornecimento();
  if (!qryGrupoFornecedor.Locate("CODIGO_FORNECEDOR;CODIGO_FAMILIA;CODIGO_GRUPO", {CFornec, CFamilia, CGrupo}))
    qryGrupoFornecedor.Last();
}

// Reloads only the lower grid, using the line now current above. To show a material of another
// family or group, the upper grid must be moved there first.
void TF_Entidade2_Fornecedor::AtualizaGridMaterial(const db::Value& CFornec, const db::Value& CMaterial) {
  AbreMateriais();
  if (!qryFornecimento.Locate("CODIGO_FORNECEDOR;CODIGO_MATERIAL", {CFornec, CMaterial})) qryFornecimento.Last();
}

// --- family/group lines ---------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::sbAdicionaGrupoClick(ui::Component*) {
  // A line needs its supplier's code, so the supplier is saved first and a refusal ends the
  // action. The code is read from the record only after that.
  if (!SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Grupo>(this);
  Libera libera{d};
  // Family and group are -1 because the line does not exist yet; sbModificaGrupoClick passes the
  // real keys and false instead of true.
  d->PreparaDetalhe(F("CODIGO_FORNECEDOR").Value(), db::Value(-1), db::Value(-1), true);
  d->Executa();
}

void TF_Entidade2_Fornecedor::sbModificaGrupoClick(ui::Component*) {
  if (qryGrupoFornecedor.IsEmpty()) return;
  // The three keys are copied as values because the query is closed and reopened further down,
  // after which its current row may be another one.
  const db::Value fornecedor = qryGrupoFornecedor.FieldByName("CODIGO_FORNECEDOR").Value();
  const db::Value familia = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value();
  const db::Value grupo = qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").Value();
  {
    // The inner block ends the dialog's life before the grids are reloaded.
    auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Grupo>(this);
    Libera libera{d};
    d->PreparaDetalhe(fornecedor, familia, grupo, false);
    d->Executa();
  }
  // Back on the line the clerk stood on (a changed line was located by the dialog's save).
  const db::Value atual = qryGrupoFornecedor.IsEmpty() ? db::Value() : qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").Value();
  AbreFornecimento();
  if (!qryGrupoFornecedor.Locate("CODIGO_FORNECEDOR;CODIGO_FAMILIA;CODIGO_GRUPO", {fornecedor, familia, grupo}) &&
      !atual.IsNull())
    qryGrupoFornecedor.Last();
}

void TF_Entidade2_Fornecedor::sbExcluiGrupoClick(ui::Component*) {
  if (qryGrupoFornecedor.IsEmpty()) return;
  const db::Value fornecedor = qryGrupoFornecedor.FieldByName("CODIGO_FORNECEDOR").Value();
  const db::Value familia = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value();
  const db::Value grupo = qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").Value();
  const db::Params chave = {{"CODIGO_FORNECEDOR", fornecedor}, {"CODIGO_FAMILIA", familia}, {"CODIGO_GRUPO", grupo}};
  // A line may go only when the supplier has no materials left in that family and group. The
  // family and group come from the MATERIAL table through the join, as the supplier's rows are
  // matched by material code.
  if (Sessao()
          .QueryValue(std::string("SELECT ") + kPRG +
                          " COUNT(*) FROM TALVO_MAT.MATERIAL_FORNECEDOR MF JOIN TALVO_MAT.MATERIAL M"
                          " ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL WHERE MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
                          " AND M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO",
                      chave)
          .AsInteger() > 0) {
    ui::MessageDlg("É necessario excluir os materiais! ", ui::mtError, ui::mbOK);
    // Abort has to leave the handler, or the question and the delete below would still run.
    ui::Abort();
  }
  if (GetApplication()->MessageBox("Deseja excluir esta linha?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) !=
      ui::IDYES)
    return;
  // Declared after the question, so answering no reloads nothing. From here on the grids are
  // reloaded when the scope ends, whether the delete worked or threw.
  struct Reabre {
    TF_Entidade2_Fornecedor* f;
    ~Reabre() { f->AbreFornecimento(); }
  } reabre{this};
  Sessao().ExecuteWith(std::string("DELETE FROM ") + kPRG +
                           " TALVO_MAT.GRUPO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
                           " AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO",
                       chave);
}

void TF_Entidade2_Fornecedor::sbAdicionaTodosClick(ui::Component*) {
  // The bulk dialog also needs a saved supplier to attach its lines to.
  if (!SalvaFornecedorPrimeiro()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Grupo_Adiciona>(this);
  Libera libera{d};
  d->ShowModal();
}

// --- supplied materials ----------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::sbAdicionaMaterialClick(ui::Component*) {
  if (qryGrupoFornecedor.IsEmpty()) return;
  const db::Value fornecedor = qryGrupoFornecedor.FieldByName("CODIGO_FORNECEDOR").Value();
  const db::Value familia = qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value();
  const db::Value grupo = qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").Value();
  // One text for two messages: family "Parafusos" and group "Aço" give "Parafusos e grupo Aço",
  // which is why the messages themselves only mention the family.
  const std::string nomes = qryGrupoFornecedor.FieldByName("DESCRICAO_FAMILIA").AsString() + " e grupo " +
                            qryGrupoFornecedor.FieldByName("DESCRICAO_GRUPO").AsString();
  const db::Params linha = {{"CODIGO_FAMILIA", familia}, {"CODIGO_GRUPO", grupo}};
  // Tells an empty group apart from one already fully supplied. Both would leave the query below
  // without rows, but the clerk needs a different message for each.
  if (Sessao()
          .QueryValue(std::string("SELECT ") + kPRG +
                          " COUNT(*) FROM TALVO_MAT.MATERIAL WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA"
                          " AND CODIGO_GRUPO = :CODIGO_GRUPO",
                      linha)
          .AsInteger() == 0) {
    ui::MessageDlg("Não existe materiais cadastrados pertencentes a família " + nomes, ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // Q_ExisteMaterial: the materials of the family and group the supplier has not got yet.
  db::Query Q_ExisteMaterial;
  Q_ExisteMaterial.SetDatabase(&DataModule_Library->Database1);
  Q_ExisteMaterial.SQL().SetText(std::string("SELECT ") + kPRG +
                                 " M.NOME, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL M"
                                 " WHERE M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO"
                                 " AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL_FORNECEDOR MF"
                                 " WHERE MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL)"
                                 " ORDER BY M.CODIGO_MATERIAL");
  Q_ExisteMaterial.ParamByName("CODIGO_FAMILIA").SetValue(familia);
  Q_ExisteMaterial.ParamByName("CODIGO_GRUPO").SetValue(grupo);
  Q_ExisteMaterial.ParamByName("CODIGO_FORNECEDOR").SetValue(fornecedor);
  Q_ExisteMaterial.Open();
  // The group has materials, as checked above, so an empty result can only mean that the supplier
  // already has them all.
  if (Q_ExisteMaterial.IsEmpty()) {
    ui::MessageDlg("Todos os materiais desta família/grupo já foram adicionados", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (ui::MessageDlg("Deseja incluir todos os materiais pertencentes a família " + nomes + " ?", ui::mtInformation,
                     ui::mbYesNo) == ui::mrYes) {
    // The open query is passed by reference and read row by row, so it must stay alive until the
    // call returns.
    IncluiMateriaisDaLinha(Q_ExisteMaterial);
    return;
  }
  // Answering no leads to the dialog for a single material. The flag is set before the dialog is
  // created, and sbModificaMaterialClick sets it to true in the same place.
  modifica = false;
  auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Material>(this);
  Libera libera{d};
  // The material is -1 because none is chosen yet, and true marks a new record, as in the line
  // dialog.
  d->PreparaDetalhe(fornecedor, familia, grupo, db::Value(-1), true);
  d->Executa();
}

// Inserts one supplier row for each material in the query, each committed on its own. If one
// fails, the rows before it stay stored, the rest are not tried and the error goes on to the
// caller. The query must hold only materials the supplier lacks, since no check is made here.
void TF_Entidade2_Fornecedor::IncluiMateriaisDaLinha(db::Query& materiais) {
  db::Database& base = DataModule_Library->Database1;
  const db::Value fornecedor = qryGrupoFornecedor.FieldByName("CODIGO_FORNECEDOR").Value();
  // Hides the bar and reloads the lower grid on the way out, also after an error, so the rows
  // stored up to then are shown.
  struct Reabre {
    TF_Entidade2_Fornecedor* f;
    ~Reabre() {
      f->pbMateriais->SetVisible(false);
      f->AbreMateriais();
    }
  } reabre{this};
  ui::WaitCursor espera;
  const std::string insere = std::string("INSERT ") + kPRG +
                             " INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR,"
                             " CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) VALUES (:SEQUENCIAL,"
                             " :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR)";
  pbMateriais->SetMax(materiais.RecordCount());
  pbMateriais->SetVisible(true);
  for (materiais.First(); !materiais.Eof(); materiais.Next()) {
    const db::Value material = materiais.FieldByName("CODIGO_MATERIAL").Value();
    if (!base.InTransaction()) base.StartTransaction();
    try {
      // Each row gets a fresh sequence number. The supplier's own code for the material starts out
      // as our code in text form: material 1205 is stored with "1205".
      base.Session().ExecuteWith(
          insere, {{"SEQUENCIAL", db::Value(ProximaSequencia("talvo_mat.sq_material_fornecedor"))},
                   {"CODIGO_FORNECEDOR", fornecedor},
                   {"CODIGO_MATERIAL", material},
                   {"CODIGO_UNIDADE_MEDIDA", materiais.FieldByName("CODIGO_UNIDADE_MEDIDA").Value()},
                   {"CODIGO_MATERIAL_FORNECEDOR", db::Value(material.AsString())}});
      base.Commit();
    } catch (...) {
      // Undoes only the current row. The test covers a failure that has already ended the
      // transaction, where a rollback would have nothing to act on.
      if (base.InTransaction()) base.Rollback();
      throw;
    }
    // The bulk add shows how far it got.
    pbMateriais->StepIt();
    // The loop does not return to the event loop, so the bar is painted by hand, but only when its
    // position is a multiple of 100, to keep painting from slowing the inserts.
    if (pbMateriais->Position() % 100 == 0) pbMateriais->repaint();
  }
}

void TF_Entidade2_Fornecedor::sbModificaMaterialClick(ui::Component*) {
  if (qryFornecimento.IsEmpty()) return;
  // Copied before the dialog opens, because AbreMateriais closes this query and the row has to be
  // found again afterwards.
  const db::Value fornecedor = qryFornecimento.FieldByName("CODIGO_FORNECEDOR").Value();
  const db::Value material = qryFornecimento.FieldByName("CODIGO_MATERIAL").Value();
  // Stays true while the dialog is open and goes back to false after it closes.
  modifica = true;
  {
    auto* d = ui::Form::Create<TF_Entidade2_Fornecedor_Material>(this);
    Libera libera{d};
    d->PreparaDetalhe(fornecedor, qryGrupoFornecedor.FieldByName("CODIGO_FAMILIA").Value(),
                      qryGrupoFornecedor.FieldByName("CODIGO_GRUPO").Value(), material, false);
    d->Executa();
  }
  modifica = false;
  AbreMateriais();
  // Returns to the same material after the reload, which by itself would lose the clerk's place.
  qryFornecimento.Locate("CODIGO_FORNECEDOR;CODIGO_MATERIAL", {fornecedor, material});
}

void TF_Entidade2_Fornecedor::sbExcluiMaterialClick(ui::Component*) {
  if (qryFornecimento.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir o(s) registro(s)?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // The delete works on marked rows only. Stopping here also guarantees that the IN list below has
  // at least one entry, as an empty one would not be valid SQL.
  if (DBGrid5->SelectedCount() == 0) {
    ui::MessageDlg("ATENÇÃO: É necessário selecionar o(s) materiais(es) !", ui::mtInformation, ui::mbOK);
    Foca(DBGrid5);
    return;
  }
  // The marked rows' materials, each bound as a value of its own.
  std::string lista;
  db::Params p = {{"codigo_fornecedor", qryFornecimento.FieldByName("CODIGO_FORNECEDOR").Value()}};
  // Reading the marked rows moves the query's current row, so the place is kept here and restored
  // after the loop.
  const db::Bookmark atual = qryFornecimento.GetBookmark();
  for (const db::Bookmark& b : DBGrid5->SelectedRows()) {
    qryFornecimento.GotoBookmark(b);
    // The list already holds the supplier when the loop starts, so its size numbers the materials
    // from 1: two marked rows give "m1" and "m2", and lista becomes ":m1,:m2". Adding another
    // fixed parameter would shift the numbers but keep the names distinct.
    const std::string nome = "m" + std::to_string(p.size());
    lista += std::string(lista.empty() ? "" : ",") + ":" + nome;
    p.push_back({nome, qryFornecimento.FieldByName("CODIGO_MATERIAL").Value()});
  }
  qryFornecimento.GotoBookmark(atual);
  // Placed after the marks have been read, since the reload clears them. It renews the grid after
  // the delete, also when that fails.
  struct Reabre {
    TF_Entidade2_Fornecedor* f;
    ~Reabre() { f->AbreMateriais(); }
  } reabre{this};
  // The marked materials go in one statement, so a failure leaves none of them deleted. Only the
  // placeholder names are joined into the SQL text; the codes themselves travel in p.
  Sessao().ExecuteWith(std::string("DELETE FROM ") + kPRG + " TALVO_MAT.Material_Fornecedor " +
                           " WHERE codigo_fornecedor = :codigo_fornecedor " + "   AND codigo_material in (" + lista + ") ",
                       p);
}
