// The item screen's import declaration: the kind, number and registration date of the DI, the
// exporter, where and when the goods were cleared ("Declaração de Importação"), and the import-tax
// base, customs expenses and IOF ("Valores").
#include <QColor>
#include <QString>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"

// Builds the declaration's inputs on two tabs: the DI's own data on TabSheet3, the values on
// TabSheet11. The controls have no column until LigaDeclaracaoImportacao binds them, and
// CriaImportacaoItem later moves some of them, so this runs before both. Each input sits 16 pixels
// below its label: "Número DI" at y 56, DBEdit62 at y 72.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaDeclaracaoImportacao() {
  const auto rotulo = [this](QWidget* pai, const char* texto, int x, int y, int w) {
    // The caption is also part of the component's name, spaces and accents included.
    // CriaImportacaoItem finds "lblLocal Desembaraço" by that name and skips the move when nothing
    // is found, so rewording that caption here leaves the label at its old place with no error.
    auto* l = new ui::Label(this, std::string("lbl") + texto, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
  };
  const auto edit = [this](QWidget* pai, const char* nome, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  const auto dataEdit = [this](QWidget* pai, const char* nome, int x, int y) {
    auto* e = new ui::DBDateEdit(this, nome, pai);
    e->SetBounds(x, y, 110, 21);
    return e;
  };
  QWidget* di = TabSheet3->Widget();
  cxDBRadioGroup2 = new ui::DBRadioGroup(this, "cxDBRadioGroup2", di);
  cxDBRadioGroup2->SetCaption("Tipo DI");
  cxDBRadioGroup2->SetBounds(8, 4, 548, 46);
  cxDBRadioGroup2->SetColumns(2);
  cxDBRadioGroup2->SetItems({"Declaração de Importação", "Declaração Simplificada de Importação"});
  // Pairs with the items by position: the first choice stands for "0" in TIPO_DI, the second for
  // "1". Reordering the captions without these values would change the meaning of stored items.
  cxDBRadioGroup2->Values = {"0", "1"};
  rotulo(di, "Número DI", 8, 56, 110);
  DBEdit62 = edit(di, "DBEdit62", 8, 72, 130);
  rotulo(di, "Data Registro DI", 146, 56, 110);
  cxDBDateEdit1 = dataEdit(di, "cxDBDateEdit1", 146, 72);
  rotulo(di, "Exportador", 264, 56, 110);
  DBEdtExportador = edit(di, "DBEdtExportador", 264, 72, 90);
  rotulo(di, "UF Desembaraço", 8, 100, 110);
  DBEdit66 = edit(di, "DBEdit66", 8, 116, 40);
  rotulo(di, "Local Desembaraço", 56, 100, 200);
  DBEdit67 = edit(di, "DBEdit67", 56, 116, 240);
  rotulo(di, "Data Desembaraço", 304, 100, 110);
  cxDBDateEdit2 = dataEdit(di, "cxDBDateEdit2", 304, 116);
  QWidget* valores = TabSheet11->Widget();
  rotulo(valores, "Base Cálculo Imposto", 8, 8, 120);
  DBEdit26 = edit(valores, "DBEdit26", 8, 24, 110);
  rotulo(valores, "Despesas Aduaneiras", 126, 8, 130);
  DBEdit36 = edit(valores, "DBEdit36", 126, 24, 110);
  rotulo(valores, "Valor IOF", 244, 8, 110);
  DBEdit64 = edit(valores, "DBEdit64", 244, 24, 110);
}

// Ties the inputs to the item's columns, so the controls must already exist. DBEdtExportador gets
// the entity's id here, but LigaImportacaoItem binds it again to the supplier code.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaDeclaracaoImportacao(db::DataSource* fonte) {
  cxDBRadioGroup2->SetField(ui::BindField(fonte, "TIPO_DI"));
  cxDBDateEdit1->SetField(ui::BindField(fonte, "DATA_REGISTRO_DI"));
  cxDBDateEdit2->SetField(ui::BindField(fonte, "DATA_DESEMBARACO"));
  const std::pair<ui::DBEdit*, const char*> edits[] = {
      {DBEdit62, "NUMERO_DI"},       {DBEdtExportador, "ID_ENTIDADE_EXPORTADOR"},
      {DBEdit66, "UF_DESEMBARACO"},  {DBEdit67, "LOCAL_DESEMBARACO"},
      {DBEdit26, "BASE_CALCULO_IMPORTACAO"}, {DBEdit36, "DESPESAS_ADUANEIRAS"},
      {DBEdit64, "IOF"}};
  for (const auto& [e, campo] : edits) e->SetField(ui::BindField(fonte, campo));
}

// --- The lookups and exits of the clearance state, the exporter and the intermediary, the
// intermediation's choices and the declaration's additions.

namespace {

// True only while the record is being changed or inserted. A null dataset gives false, so the
// radio group handlers can pass MainTable without testing it first.
bool EmEdicaoImportacao(const db::DataSet* d) {
  return d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

ui::SpeedButton* BotaoBusca(ui::Component* dono, const char* nome, QWidget* pai, int x, int y) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption("...");
  b->SetBounds(x, y, 22, 21);
  return b;
}

// A grey input outside the tab order, for names that the exit handlers look up and the clerk
// doesn't type.
ui::DBEdit* Leitura(ui::Component* dono, const char* nome, QWidget* pai, int x, int y, int w) {
  auto* e = new ui::DBEdit(dono, nome, pai);
  e->SetBounds(x, y, w, 21);
  e->SetReadOnly(true);
  e->SetTabStop(false);
  e->SetColor(QColor(240, 240, 240));
  return e;
}

}  // namespace

// Completes the import tabs with lookups, names, handlers and the additions grid. It dereferences
// controls built elsewhere (DBEdit66, DBEdit67, DBEdtExportador, the intermediary's inputs and
// radio groups, TS_Adicao), so all of them must be created before it runs.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaImportacaoItem() {
  QWidget* di = TabSheet3->Widget();
  // The state's and the exporter's lookups beside their inputs, with the names they give.
  B_UF_Desembaracao = BotaoBusca(this, "B_UF_Desembaracao", di, 50, 116);
  DBEdit66->SetBounds(8, 116, 40, 21);
  // Makes room for the lookup button, which takes x 50 to 72. The input now starts at 110 instead
  // of 56 but keeps its right edge: 110 + 186 = 296, as 56 + 240 before.
  DBEdit67->SetBounds(110, 116, 186, 21);
  if (auto* local = Find<ui::Label>("lblLocal Desembaraço")) local->SetBounds(110, 100, 186, 14);
  DBText17 = Leitura(this, "DBText17", di, 8, 140, 288);
  // Narrowed from 90 to 70 so that input, button and name fit in one row: the input ends at 334,
  // the button runs from 336 to 358 and the name starts at 360.
  DBEdtExportador->SetBounds(264, 72, 70, 21);
  B_exportador = BotaoBusca(this, "B_exportador", di, 336, 72);
  DBTxtEsportador = Leitura(this, "DBTxtEsportador", di, 360, 72, 300);
  auto* l = new ui::Label(this, "lblAtoConcessorio", di);
  l->SetCaption("Ato Concessório Drawback");
  l->SetBounds(564, 4, 160, 14);
  DBEdit63 = new ui::DBEdit(this, "DBEdit63", di);
  DBEdit63->SetBounds(564, 20, 160, 21);
  QWidget* valores = TabSheet11->Widget();
  auto* l2 = new ui::Label(this, "lblValorImpostoImportacao", valores);
  l2->SetCaption("Valor Imposto Importação");
  l2->SetBounds(362, 8, 160, 14);
  DBEdit61 = new ui::DBEdit(this, "DBEdit61", valores);
  DBEdit61->SetBounds(362, 24, 110, 21);
  B_UF_Desembaracao->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick);
  B_exportador->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick);
  b_Intermediador->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick);
  // F3 in a code's input opens its lookup while the button is on.
  const std::pair<ui::DBEdit*, ui::SpeedButton*> buscas[] = {
      {DBEdit66, B_UF_Desembaracao}, {DBEdtExportador, B_exportador}, {DBIntermediador, b_Intermediador}};
  // Each handler keeps its own copy of the button's pointer, because the pairs are local and gone
  // by the time a key is pressed.
  for (const auto& [edit, botao] : buscas)
    edit->OnKeyDown = [b = botao](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };
  DBEdit66->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit);
  DBEdtExportador->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit);
  DBIntermediador->OnExit = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit);
  rgTipoIntermediador->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick);
  rgViaTransporteIntermediador->OnClick =
      ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick);

  // "Adição": the declaration's additions, each edited in its dialog.
  QWidget* ad = TS_Adicao->Widget();
  cxGrid2 = new ui::DBGrid(this, "cxGrid2", ad);
  cxGrid2->SetBounds(4, 4, 600, 150);
  const struct {
    const char* campo;
    const char* titulo;
  } colunas[] = {{"NUMERO_ADICAO", "Número Adição"}, {"CODIGO_FABRICANTE", "Código Fabricante"}, {"DESCONTO", "Desconto"}};
  // The columns are read-only: an addition is changed through its dialog, not in the grid.
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("cxGrid2") + c.campo, cxGrid2, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(160);
    col->SetReadOnly(true);
  }
  cxGrid2->SetDataSource(&DS_Adicao);
  // A double click runs the same handler as "Modifica", so that handler's own checks apply to both
  // ways in.
  cxGrid2->OnDblClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click);
  const struct {
    // The address of the form's member, so that one loop can both create the button and store it
    // where the click handlers read it. The loop places the three at y 4, 30 and 56.
    ui::SpeedButton** b;
    const char* nome;
    const char* texto;
    const char* dica;
    void (TF_Nota_Entrada_Detalhe_Item_Novo::*acao)(ui::Component*);
  } botoes[] = {{&SpeedButton12, "SpeedButton12", "Adiciona", "Adiciona um novo registro",
                 &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click},
                {&SpeedButton13, "SpeedButton13", "Modifica", "Edita o registro corrente",
                 &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click},
                {&SpeedButton14, "SpeedButton14", "Exclui   ", "Exclui o registro corrente",
                 &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click}};
  int y = 4;
  for (const auto& b : botoes) {
    *b.b = new ui::SpeedButton(this, b.nome, ad);
    (*b.b)->SetCaption(b.texto);
    (*b.b)->SetHint(b.dica);
    (*b.b)->SetBounds(612, y, 90, 22);
    (*b.b)->OnClick = ui::Handler(this, b.acao);
    y += 26;
  }
  // Every new addition gets its key from the sequence and the number of the item on screen, which
  // ties it to its parent. The item's number is read at this moment, which is why
  // SpeedButton12Click stores the item before inserting.
  Q_Adicao.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_ITEM_ENTRADA_ADICAO").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_ITEM_ENTRADA_ADICAO"));
    ds.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(campos_nota::Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  };
  Q_Adicao.BeforePost = [this](db::DataSet& ds) { Q_AdicaoBeforePost(ds); };
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaImportacaoItem(db::DataSource* fonte) {
  DBText17->SetField(ui::BindField(fonte, "UF_DESEMBARACO_DESCRICAO"));
  // Replaces the binding to ID_ENTIDADE_EXPORTADOR made by LigaDeclaracaoImportacao, so this must
  // run after it. The clerk types the supplier's code, and DBEdtExportadorExit reads that column
  // to fill in the entity's id.
  DBEdtExportador->SetField(ui::BindField(fonte, "CODIGO_FORNECEDOR_EXPORTADOR"));
  DBTxtEsportador->SetField(ui::BindField(fonte, "RAZAO_FORNECEDOR_EXPORTADOR"));
  DBEdit63->SetField(ui::BindField(fonte, "NUMERO_ACDRAW"));
  DBEdit61->SetField(ui::BindField(fonte, "VALOR_IMPOSTO_IMPORTACAO"));
}

// Puts the state's code in capitals and fetches its name: "sp" becomes "SP" before the search in
// TALVO_MAT.ESTADO. An empty code empties the name as well. Outside an edit or insert it does
// nothing, so passing through the input changes no record.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit(ui::Component*) {
  if (!MainTable || !EmEdicaoImportacao(MainTable)) return;
  // Moves the typed text into the field first; the lines below read the field, not the input.
  DBEdit66->UpdateRecord();
  db::Field& uf = MainTable->FieldByName("UF_DESEMBARACO");
  if (!uf.IsNull()) uf.SetAsString(QString::fromStdString(uf.AsString()).toUpper().toStdString());
  MainTable->FieldByName("UF_DESEMBARACO_DESCRICAO")
      .SetValue(uf.IsNull() ? db::Value() : BuscaCampo("TALVO_MAT.ESTADO", "NOME", "UF", uf.Value(), "UF <> 'EX'"));
}

// Turns the typed supplier code into the exporter's name and entity id.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit(ui::Component*) {
  if (!MainTable || !EmEdicaoImportacao(MainTable)) return;
  DBEdtExportador->UpdateRecord();
  db::DataSet& item = *MainTable;
  // Both start empty and are written whatever the search gives. A blank, unknown or inactive code
  // therefore clears the name and the id instead of leaving those of the previous exporter, while
  // the typed code itself stays.
  db::Value razao, entidade;
  if (!item.FieldByName("CODIGO_FORNECEDOR_EXPORTADOR").IsNull()) {
    // Takes active suppliers only, the same condition as the list in B_exportadorClick; keep the
    // two alike, or a supplier picked there could come back without name and id.
    auto st = DataModule_Library->Database1.Handle()->Prepare(
        "SELECT /*PRG #1757*/ RAZAO_SOCIAL, ID_ENTIDADE FROM TALVO_MAT.FORNECEDOR"
        " WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'");
    st.BindAll({{"CODIGO", item.FieldByName("CODIGO_FORNECEDOR_EXPORTADOR").Value()}});
    if (st.Step()) {
      razao = st.Column(0);
      entidade = st.Column(1);
    }
  }
  item.FieldByName("RAZAO_FORNECEDOR_EXPORTADOR").SetValue(razao);
  item.FieldByName("ID_ENTIDADE_EXPORTADOR").SetValue(entidade);
}

// Here the typed value is the entity's id itself, so the column searched is also the one written
// back.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(ui::Component*) {
  if (!MainTable || !EmEdicaoImportacao(MainTable)) return;
  DBIntermediador->UpdateRecord();
  db::DataSet& item = *MainTable;
  db::Value nome, entidade;
  if (!item.FieldByName("IMPORT_ID_ENTIDADE_INTER").IsNull()) {
    auto st = DataModule_Library->Database1.Handle()->Prepare(
        "SELECT /*PRG #1757*/ NOME, ID_ENTIDADE FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID");
    st.BindAll({{"ID", item.FieldByName("IMPORT_ID_ENTIDADE_INTER").Value()}});
    if (st.Step()) {
      nome = st.Column(0);
      entidade = st.Column(1);
    }
  }
  item.FieldByName("NOME_INTERMEDIADOR").SetValue(nome);
  // An id that isn't found is erased from the item along with the name. If 57 is typed and no such
  // entity exists, both columns end up null; a found id is written back unchanged.
  item.FieldByName("IMPORT_ID_ENTIDADE_INTER").SetValue(entidade);
}

namespace {

// A lookup whose chosen code goes to the item's column, then the input's exit runs.
void EscolheNaPesquisa(TF_Nota_Entrada_Detalhe_Item_Novo& t, ui::DBEdit* edit, const std::string& sql,
                       const char* coluna, void (TF_Nota_Entrada_Detalhe_Item_Novo::*saida)(ui::Component*)) {
  // Ending in the input's own exit handler gives a picked code the same treatment as a typed one,
  // so the name and id columns are filled in one place.
  if (!t.MainTable) return;
  if (edit->CanFocus()) edit->SetFocus();
  // The search form is created at first use and then shared by the three lookups.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(t.GetApplication());
  t.Escolhe(edit, coluna, F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch), false, saida);
}

}  // namespace

// Leaves out 'EX' just as DBEdit66Exit does when it looks for the name, so the list offers no
// state that the exit would not search for.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick(ui::Component*) {
  EscolheNaPesquisa(*this, DBEdit66,
          "SELECT /*PRG #1757*/ UF \"UF\", NOME \"Descrição\" FROM TALVO_MAT.ESTADO WHERE UF <> 'EX' ORDER BY UF",
          "UF_DESEMBARACO", &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick(ui::Component*) {
  EscolheNaPesquisa(*this, DBEdtExportador,
          "SELECT /*PRG #1757*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", F.CGC \"CGC\","
          "       F.NOME_FANTASIA \"Fantasia\" FROM TALVO_MAT.FORNECEDOR F WHERE F.SITUACAO = 'A'"
          " ORDER BY F.RAZAO_SOCIAL",
          "CODIGO_FORNECEDOR_EXPORTADOR", &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick(ui::Component*) {
  EscolheNaPesquisa(*this, DBIntermediador,
          "SELECT /*PRG #1757*/ ID_ENTIDADE \"ID_ENTIDADE\", NOME \"NOME\" FROM TALVO_VEN.ENTIDADE ORDER BY NOME",
          "IMPORT_ID_ENTIDADE_INTER", &TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit);
}

// Choices 1 and 2 show the intermediary; choice 0, or none selected, hides it. When hidden during
// an edit, its name and id are also cleared, so that no value the clerk can't see is stored with
// the item. Outside an edit only the visibility changes.
void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick(ui::Component*) {
  // Only an import on another's behalf or by order names its intermediary.
  const bool intermediador = rgTipoIntermediador->ItemIndex() == 1 || rgTipoIntermediador->ItemIndex() == 2;
  for (ui::Control* c : std::initializer_list<ui::Control*>{lbIntermediador, DBIntermediador, b_Intermediador,
                                                            DBTxtIntermediador})
    c->SetVisible(intermediador);
  if (!intermediador && EmEdicaoImportacao(MainTable)) {
    MainTable->FieldByName("NOME_INTERMEDIADOR").Clear();
    MainTable->FieldByName("IMPORT_ID_ENTIDADE_INTER").Clear();
  }
}

// Choice 0 is the sea route. For another choice the surcharge is hidden and, during an edit, set
// to 0 rather than null.
void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick(ui::Component*) {
  // The merchant-marine renewal surcharge is of a sea route only.
  const bool maritima = rgViaTransporteIntermediador->ItemIndex() == 0;
  lblValorAdicionalRenovacao->SetVisible(maritima);
  DBEditValorAdicionalRenovacao->SetVisible(maritima);
  if (!maritima && EmEdicaoImportacao(MainTable)) MainTable->FieldByName("IMPORT_VALOR_ADICIONAL_RENOV").SetAsFloat(0);
}

namespace {

// The first call creates the dialog, owned by the screen, and links it to Q_Adicao; while it
// exists, later calls return the same one for inserting, changing and deleting.
TF_NotaEntradaDetalheItemAdicao_Novo& DialogoAdicao(TF_Nota_Entrada_Detalhe_Item_Novo* tela) {
  if (!F_NotaEntradaDetalheItemAdicao_Novo) {
    F_NotaEntradaDetalheItemAdicao_Novo = new TF_NotaEntradaDetalheItemAdicao_Novo(tela);
    F_NotaEntradaDetalheItemAdicao_Novo->Liga(&tela->Q_Adicao);
  }
  return *F_NotaEntradaDetalheItemAdicao_Novo;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click(ui::Component*) {
  // An addition belongs to a stored item.
  if (EmEdicaoImportacao(MainTable)) {
    // Saving can take the item out of editing, so the next line puts it back and the clerk can go
    // on changing it after the addition.
    Grava();
    if (!EmEdicaoImportacao(MainTable)) MainTable->Edit();
  }
  // Tested after the save, so the button's state as the save left it is the one that counts.
  if (!SpeedButton12->Enabled()) return;
  DialogoAdicao(this).NovoRegistro(Q_Adicao);
}

// The button's state is tested here too because the grid's double click arrives without passing
// through the button.
void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(ui::Component*) {
  if (!SpeedButton13->Enabled() || !Q_Adicao.Active() || Q_Adicao.IsEmpty()) return;
  DialogoAdicao(this).AlteraRegistro(Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(ui::Component*) {
  if (!SpeedButton14->Enabled() || !Q_Adicao.Active() || Q_Adicao.IsEmpty()) return;
  DialogoAdicao(this).ExcluiRegistro(Q_Adicao, true, 0);
}

// Holds back an addition without its number or its manufacturer's code. Q_Adicao calls it before
// each post, through the handler set in CriaImportacaoItem; the discount isn't checked and may
// stay blank.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoBeforePost(db::DataSet& ds) {
  const auto recusa = [](const char* texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    // After the message, brings the dialog back to the front so that the clerk can correct the
    // input; skipped when the dialog doesn't exist or isn't showing.
    if (F_NotaEntradaDetalheItemAdicao_Novo && F_NotaEntradaDetalheItemAdicao_Novo->Visible())
      F_NotaEntradaDetalheItemAdicao_Novo->activateWindow();
    // Stops the post, so the refused record isn't written.
    ui::Abort();
  };
  if (campos_nota::Texto(&ds, "NUMERO_ADICAO").empty()) recusa("O campo número adição deve ser informado!");
  if (campos_nota::Texto(&ds, "CODIGO_FABRICANTE").empty()) recusa("Código do Fabricante inválido ou não informado!");
}
