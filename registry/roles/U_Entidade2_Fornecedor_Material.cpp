/*
 * Edits one material of a supplier: a single row of MATERIAL_FORNECEDOR bound to the fields of the
 * dialog. The caller first runs PreparaDetalhe, which keeps the supplier, family and group and
 * opens the query, and then Executa, which starts an insert or an edit on it. Changes stay in the
 * query's cache until Grava sends them and asks the supplier screen to refresh its grid.
 * MaterialExit is the shared step after any change of row or field: it shows the material's name
 * and fills in a missing supplier code.
 */
#include "registry/roles/U_Entidade2_Fornecedor_Material.h"

#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

TF_Entidade2_Fornecedor_Material* F_Entidade2_Fornecedor_Material = nullptr;

namespace {
// Blanks are not trimmed here, so a value of spaces counts as filled.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().empty(); }
// The one column list behind the INSERT and the UPDATE. A column added here must also be in the
// SELECT, because the parameters carry the names of its fields. The key is left out since it is
// never updated.
const char* const kCampos[] = {"CODIGO_FORNECEDOR", "CODIGO_MATERIAL", "CODIGO_UNIDADE_MEDIDA",
                               "CODIGO_MATERIAL_FORNECEDOR", "DESCRICAO", "CATEGORIA", "SUBCATEGORIA", "GRUPO",
                               "SUBGRUPO"};
}  // namespace

TF_Entidade2_Fornecedor_Material::TF_Entidade2_Fornecedor_Material(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Fornecedor_Material") {
  SetCaption("Material");
  SetClientSize(520, 290);
  qryMaterialFornecedor.SetDatabase(&DataModule_Library->Database1);
  qryMaterialFornecedor.SetCachedUpdates(true);
  qryMaterialFornecedor.SetUpdateObject(&updMaterialFornecedor);
  qryMaterialFornecedor.SQL().SetText(
      "SELECT /*PRG # 4371*/ SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
      " CODIGO_MATERIAL_FORNECEDOR, DESCRICAO, CATEGORIA, SUBCATEGORIA, GRUPO, SUBGRUPO"
      " FROM TALVO_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"
      " AND CODIGO_MATERIAL = :CODIGO_MATERIAL");
  {
    // c and v follow the key column, so each entry starts with a comma: ", CODIGO_FORNECEDOR,
    // CODIGO_MATERIAL". m stands right after SET, so its first entry has none: "CODIGO_FORNECEDOR
    // = :CODIGO_FORNECEDOR, CODIGO_MATERIAL = ...".
    std::string c, v, m;
    for (const char* n : kCampos) {
      c += std::string(", ") + n;
      v += std::string(", :") + n;
      m += std::string(m.empty() ? "" : ", ") + n + " = :" + n;
    }
    updMaterialFornecedor.InsertSQL.SetText("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR" + c +
                                            ") VALUES (:SEQUENCIAL_MATERIAL_FORNECEDOR" + v + ")");
    updMaterialFornecedor.ModifySQL.SetText("UPDATE TALVO_MAT.MATERIAL_FORNECEDOR SET " + m +
                                            " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR");
  }
  // With Required off, the dataset does not refuse an empty field itself; the table's own
  // constraints decide.
  qryMaterialFornecedor.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // The key is drawn when the insert begins, so a cancelled line leaves a gap in the sequence. The
  // supplier comes from fornecedor_, which PreparaDetalhe must have set by then.
  qryMaterialFornecedor.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_MATERIAL_FORNECEDOR")
        .SetValue(DataModule_Library->Database1.Session().QueryValue(
            "SELECT /*PRG # 4371*/ TALVO_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL FROM DUAL"));
    ds.FieldByName("CODIGO_FORNECEDOR").SetValue(fornecedor_);
  };

  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  // Places a label at y and its edit 16 below: y = 8 puts the material edit at 24, level with its
  // button. A max of 0 sets no length limit.
  auto edit = [&](const char* rotulo, const char* nome, const char* campo, int x, int y, int w, int max) {
    new ui::Label(this, std::string("lb") + nome, corpo, rotulo, {x, y, w, 14});
    auto* e = new ui::DBEdit(this, nome, corpo);
    e->SetBounds(x, y + 16, w, 21);
    e->SetField(ui::BindField(&dsMaterialFornecedor, campo));
    if (max > 0) e->SetMaxLength(max);
    return e;
  };
  dbeMaterial = edit("Material", "dbeMaterial", "CODIGO_MATERIAL", 8, 8, 80, 0);
  sbMaterial = new ui::SpeedButton(this, "sbMaterial", corpo);
  sbMaterial->SetCaption("...");
  sbMaterial->SetHint("Pesquisar (F3)");
  sbMaterial->SetBounds(90, 24, 23, 21);
  lbMaterial = new ui::Label(this, "lbNomeMaterial", corpo, "", {120, 28, 390, 14});
  dbeCodigoFornecedor =
      edit("Código Material no Fornecedor", "dbeCodigoFornecedor", "CODIGO_MATERIAL_FORNECEDOR", 8, 52, 200, 60);
  new ui::Label(this, "lbUnidade", corpo, "Unidade", {216, 52, 200, 14});
  cbUnidade = new ui::DBLookupComboBox(this, "cbUnidade", corpo);
  cbUnidade->SetBounds(216, 68, 200, 21);
  dbeDescricao = edit("Descrição", "dbeDescricao", "DESCRICAO", 8, 96, 408, 40);
  dbeCategoria = edit("Categoria", "dbeCategoria", "CATEGORIA", 8, 140, 200, 60);
  dbeSubcategoria = edit("Subcategoria", "dbeSubcategoria", "SUBCATEGORIA", 216, 140, 200, 60);
  dbeGrupo = edit("Grupo", "dbeGrupoFornecedor", "GRUPO", 8, 184, 200, 60);
  dbeSubgrupo = edit("Subgrupo", "dbeSubgrupo", "SUBGRUPO", 216, 184, 200, 60);
  FirstTabField = dbeMaterial;

  sbMaterial->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Material::sbMaterialClick);
  // F3 in any of these edits searches for the material, not for the edit's own value. The key is
  // set to 0 so that it is not handled again.
  for (ui::DBEdit* e : {dbeMaterial, dbeCodigoFornecedor, dbeDescricao, dbeCategoria, dbeSubcategoria, dbeGrupo, dbeSubgrupo}) {
    e->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Material::MaterialExit);
    e->OnKeyDown = [this](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3 || !sbMaterial->Enabled()) return;
      key = 0;
      sbMaterial->Click();
    };
  }
  // MaterialExit may write the supplier's code and so raise this event again; the second pass
  // finds the code filled and writes nothing.
  dsMaterialFornecedor.OnDataChange = [this](db::DataSource&, db::Field*) {
    MaterialExit(nullptr);
    B_Grava->SetEnabled(Editando());
  };
  dsMaterialFornecedor.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(Editando()); };
  // The base handler is kept and runs last, once the unit list, the locks and FirstTabField are in
  // place.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    // The unit list, and the material locked when an existing line is changed.
    std::vector<ui::DBLookupComboBox::Entry> unidades;
    auto q = DataModule_Library->Database1.Session().Prepare(
        "SELECT /*PRG # 4371*/ CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM talvo_mat.unidade_medida ORDER BY DESCRICAO");
    while (q.Step()) unidades.push_back({q.Column(0).AsString(), q.Column(1).IsNull() ? "" : q.Column(1).AsString()});
    cbUnidade->SetList(std::move(unidades));
    cbUnidade->SetField(ui::BindField(&dsMaterialFornecedor, "CODIGO_UNIDADE_MEDIDA"));
    // Whether the material is locked comes from the supplier screen's modifica, not from insere_;
    // without that screen the line counts as new.
    const bool modifica = F_Entidade2_Fornecedor && F_Entidade2_Fornecedor->modifica;
    dbeMaterial->SetReadOnly(modifica);
    dbeMaterial->SetEnabled(!modifica);
    sbMaterial->SetEnabled(!modifica);
    FirstTabField = modifica ? static_cast<ui::Control*>(dbeCodigoFornecedor) : dbeMaterial;
    if (mostraBase) mostraBase(s);
  };
  // The base handler may turn the close down with None; the query then stays open for the dialog
  // that remains.
  OnClose = [this, fechaBase = OnClose](ui::Component* s, ui::CloseAction& a) {
    if (fechaBase) fechaBase(s, a);
    if (a != ui::CloseAction::None) qryMaterialFornecedor.Close();
  };
  F_Entidade2_Fornecedor_Material = this;
}

TF_Entidade2_Fornecedor_Material::~TF_Entidade2_Fornecedor_Material() {
  // Cleared only if it still points here, so that a dialog created later keeps its entry.
  if (F_Entidade2_Fornecedor_Material == this) F_Entidade2_Fornecedor_Material = nullptr;
}

bool TF_Entidade2_Fornecedor_Material::Editando() const {
  const auto s = qryMaterialFornecedor.State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_Fornecedor_Material::PreparaDetalhe(const db::Value& CFornec, const db::Value& CFamilia,
                                                      const db::Value& CGrupo, const db::Value& CMaterial, bool Insere) {
  fornecedor_ = CFornec;
  familia_ = CFamilia;
  grupo_ = CGrupo;
  insere_ = Insere;
  // Closed before the parameters change, so that Open runs the SELECT with the new supplier and
  // material.
  qryMaterialFornecedor.Close();
  qryMaterialFornecedor.ParamByName("CODIGO_FORNECEDOR").SetValue(CFornec);
  qryMaterialFornecedor.ParamByName("CODIGO_MATERIAL").SetValue(CMaterial);
  qryMaterialFornecedor.Open();
}

void TF_Entidade2_Fornecedor_Material::Executa() {
  if (insere_)
    NovoRegistro(qryMaterialFornecedor);
  else
    AlteraRegistro(qryMaterialFornecedor);
}

void TF_Entidade2_Fornecedor_Material::Grava() { GravaMaterialFornecedor(); }

// Returns true or throws. EAbort follows the message, so the caller stops and the dialog's refresh
// step below is not reached.
bool TF_Entidade2_Fornecedor_Material::GravaMaterialFornecedor() {
  try {
    GravaRegistro(true);
  } catch (const db::DbError& e) {
    GetApplication()->MessageBox(std::string(e.what()).find("TALVO_MAT.MAT0166_0001") != std::string::npos
                                     ? "Este material já está cadastrado."
                                     : "Erro durante a gravação dos dados.",
                                 "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    throw ui::EAbort();
  }
  if (F_Entidade2_Fornecedor)
    F_Entidade2_Fornecedor->AtualizaGridMaterial(qryMaterialFornecedor.FieldByName("CODIGO_FORNECEDOR").Value(),
                                                 qryMaterialFornecedor.FieldByName("CODIGO_MATERIAL").Value());
  return true;
}

void TF_Entidade2_Fornecedor_Material::sbMaterialClick(ui::Component*) {
  // An empty family or group becomes 0, and the cast leaves whole digits for the SQL text: family
  // 12 with no group searches CODIGO_FAMILIA = 12 AND CODIGO_GRUPO = 0.
  auto numero = [](const db::Value& v) { return std::to_string(Vazio(v) ? 0 : static_cast<int64_t>(v.AsFloat())); };
  const db::Value v = registro::PesquisaPalavra(
      *this,
      "SELECT /*PRG # 4371*/ NOME \"Nome\", CODIGO_MATERIAL \"Código\" FROM TALVO_MAT.MATERIAL"
      " WHERE CODIGO_FAMILIA = " + numero(familia_) + " AND CODIGO_GRUPO = " + numero(grupo_) +
          " AND (NOME LIKE :wordsearch) ORDER BY NOME",
      2);
  if (v.IsNull()) return;
  if (!Editando()) qryMaterialFornecedor.Edit();
  qryMaterialFornecedor.FieldByName("CODIGO_MATERIAL").SetValue(v);
  // Setting the field from code leaves no edit, so the exit step is called by hand.
  MaterialExit(dbeMaterial);
}

void TF_Entidade2_Fornecedor_Material::MaterialExit(ui::Component*) {
  if (!qryMaterialFornecedor.Active()) return;
  db::Field& material = qryMaterialFornecedor.FieldByName("CODIGO_MATERIAL");
  // An empty code skips the lookup, and an unknown one gives a null name; both clear the label.
  const db::Value nome =
      Vazio(material.Value()) ? db::Value() : BuscaCampo("TALVO_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", material.Value());
  lbMaterial->SetCaption(nome.IsNull() ? "" : nome.AsString());
  db::Field& codigo = qryMaterialFornecedor.FieldByName("CODIGO_MATERIAL_FORNECEDOR");
  // Only while editing: merely showing a stored line must not change it.
  if (Editando() && !Vazio(material.Value()) && Vazio(codigo.Value())) codigo.SetAsString(material.AsString());
}
