/*
 * Builds two forms: the dialog for one collection instruction of a title and a small window
 * showing an instruction's observation. The constructors create the controls, but they show no row
 * until LigaDados binds them to a data source. In the dialog the code field drives the rest: a
 * typed code and one picked in the search both end in DBEdit1Exit, which looks the instruction up,
 * refuses unknown or forbidden ones and fills the dependent columns of the current row. Each form
 * also records itself in a global pointer for as long as it lives.
 */
#include "finance/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include <QPlainTextEdit>
#include <QString>
#include <cmath>
#include <memory>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;

namespace {
constexpr int kF3 = Qt::Key_F3;
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Receber_Novo_Detalhe_Instrucao") {
  SetCaption("Detalhes Instrução");
  SetClientSize(520, 300);
  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  auto rotulo = [this, corpo](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, corpo);
    l->SetCaption(texto);
    l->SetBounds(x, y, 90, 14);
    return l;
  };
  Label1 = rotulo("Label1", "Data", 12, 12);
  DezeziDBDateTimeEdit1 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit1", corpo);
  DezeziDBDateTimeEdit1->SetBounds(100, 8, 100, 21);
  Label2 = rotulo("Label2", "Instrução", 12, 42);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(100, 38, 60, 21);
  b_instrucao = new ui::SpeedButton(this, "b_instrucao", corpo);
  b_instrucao->SetCaption("...");
  b_instrucao->SetBounds(162, 38, 22, 21);
  DBText3 = new ui::DBText(this, "DBText3", corpo);
  DBText3->SetBounds(190, 41, 320, 15);
  Label3 = rotulo("Label3", "Complemento", 12, 72);
  DBEdit2 = new ui::DBEdit(this, "DBEdit2", corpo);
  DBEdit2->SetBounds(100, 68, 180, 21);
  DBEdit2->SetMaxLength(100);
  Label4 = rotulo("Label4", "Observação", 12, 100);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", corpo);
  DBMemo1->SetBounds(12, 116, 496, 120);
  DBMemo1->SetMaxLength(1024);

  OnShow = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow);
  B_Novo->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick);
  b_instrucao->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick);
  // The lookup runs on leaving the field, not on each keystroke, so Instrucao still describes the
  // previous code while a new one is being typed.
  DBEdit1->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit);
  DBEdit1->OnKeyDown = [this](ui::Component* s, int& k, int sh) { DBEdit1KeyDown(s, k, sh); };
  F_Titulo_Receber_Novo_Detalhe_Instrucao = this;
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::~TF_Titulo_Receber_Novo_Detalhe_Instrucao() {
  // A later instance may have taken the global over, so it is cleared only while it still points
  // here.
  if (F_Titulo_Receber_Novo_Detalhe_Instrucao == this) F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::LigaDados(db::DataSource* fonte) {
  DezeziDBDateTimeEdit1->SetField(ui::BindField(fonte, "DATA"));
  DBEdit1->SetField(ui::BindField(fonte, "CODIGO_INSTRUCAO_COBRANCA"));
  DBText3->SetField(ui::BindField(fonte, "DESCRICAO"));
  DBEdit2->SetField(ui::BindField(fonte, "COMPLEMENTO"));
  DBMemo1->SetField(ui::BindField(fonte, "OBSERVACAO"));
}

// The cast is unchecked: MainTable must already be set, and to a db::Query, before any handler
// runs.
db::Query& TF_Titulo_Receber_Novo_Detalhe_Instrucao::Linhas() const { return static_cast<db::Query&>(*MainTable); }

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() {
  // New instructions go to the end of the list, in the order they were given.
  Linhas().Append();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(ui::Component* sender) {
  FirstTabField = DezeziDBDateTimeEdit1;
  TF_DetailGrid2::FormShow(sender);
  db::Query& q = Linhas();
  const bool nova = q.State() == db::DataSetState::Insert;
  // The code, date and complement can be entered only on a row in Insert state. DBMemo1 is not in
  // the list, so this loop never locks the observation of an existing row.
  for (ui::Control* c : std::initializer_list<ui::Control*>{DezeziDBDateTimeEdit1, DBEdit1, DBEdit2, DBText3, b_instrucao})
    c->SetEnabled(nova);
  // Each callback is tested before it is called, because calling an empty std::function throws.
  // This block follows the loop on purpose: it locks the date again after the loop enabled it for
  // a new row.
  if (TituloInserindo && TituloInserindo()) {
    // The date is written only while the row accepts changes. The floor drops the time of day, so
    // 45000.75 is stored as 45000.
    if (q.State() == db::DataSetState::Insert || q.State() == db::DataSetState::Edit)
      q.FieldByName("DATA").SetAsDateTime(std::floor(DataHoraServidor()));
    DezeziDBDateTimeEdit1->SetEnabled(false);
  } else if (TituloEditando && TituloEditando()) {
    DezeziDBDateTimeEdit1->SetEnabled(false);
  }
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(ui::Component* sender) {
  // Focus moves before the inherited handler runs, so any other control that held it has been left
  // by then.
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1KeyDown(ui::Component*, int& key, int) {
  // Testing the button keeps F3 from opening the search on an existing row, where FormShow
  // disabled it.
  if (key == kF3 && b_instrucao->Enabled()) b_instrucao->Click();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(ui::Component*) {
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  TF_PesquisaGlobal* dlg = F_PesquisaGlobal;
  // Owns only a search form created here, and frees it on the early return too. The shared
  // F_PesquisaGlobal, when there is one, is borrowed and never freed.
  std::unique_ptr<TF_PesquisaGlobal, void (*)(TF_PesquisaGlobal*)> proprio(nullptr, [](TF_PesquisaGlobal* p) { ui::Free(p); });
  if (!dlg) {
    proprio.reset(ui::Form::Create<TF_PesquisaGlobal>(this));
    dlg = proprio.get();
  }
  dlg->Query.Close();
  dlg->Query.SQL().SetText(
      "SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\""
      " FROM TALVO_FIN.INSTRUCAO_COBRANCA WHERE UPPER(DESCRICAO) LIKE :wordsearch AND VISIVEL_TITULO_RECEBER = 1"
      " AND TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) = 1");
  // Column 2 of the SELECT is the code; column 1 is just the description the user searches by.
  dlg->ResultField = 2;
  dlg->WordSearch = true;
  const db::Value r = dlg->Open();
  // A null result leaves the row and its state untouched.
  if (r.IsNull()) return;
  db::Query& q = Linhas();
  if (q.State() == db::DataSetState::Browse) q.Edit();
  q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetValue(r);
  // A picked code takes the same path as a typed one, because the description, complement and
  // flags are filled only there.
  DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(ui::Component*) {
  db::Query& q = Linhas();
  if (q.State() != db::DataSetState::Insert && q.State() != db::DataSetState::Edit) return;
  db::Field& codigo = q.FieldByName("CODIGO_INSTRUCAO_COBRANCA");
  // A code made of blanks counts as no code.
  if (codigo.IsNull() || QString::fromStdString(codigo.AsString()).trimmed().isEmpty()) {
    Instrucao = TInstrucaoCobranca();
    // ReadOnly is lifted before Clear, so the complement can be emptied whatever the previous
    // instruction left it as.
    q.FieldByName("COMPLEMENTO").ReadOnly = false;
    q.FieldByName("COMPLEMENTO").Clear();
    return;
  }
  Instrucao = LeInstrucaoCobranca(codigo.Value(), true);
  if (!Instrucao.encontrada) {
    ui::MessageDlg("A instrução de cobrança informada não é válida.", ui::mtError, ui::mbOK);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    // Abort does not return, so a refused code never reaches the assignments below.
    ui::Abort();
  }
  if (!Instrucao.permitida) {
    ui::MessageDlg(TextoInstrucaoNaoPermitida(Instrucao.descricao), ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  PreparaComplemento(DBEdit2, q.FieldByName("COMPLEMENTO"), Instrucao);
  // DESCRICAO goes through FieldByName and is expected in the query; the columns below go through
  // FindField and are skipped when the query lacks them. The flags are stored as 1 or 0.
  q.FieldByName("DESCRICAO").SetAsString(Instrucao.descricao);
  // What the instruction list shows and saves besides the code.
  for (const auto& [campo, valor] :
       std::initializer_list<std::pair<const char*, db::Value>>{
           {"ID_INSTRUCAO_COBRANCA", Instrucao.id},
           {"CAMPO_MODIFICACAO", db::Value(Instrucao.campo_modificacao)},
           {"NECESSITA_APROVACAO", db::Value(Instrucao.necessita_aprovacao ? 1 : 0)},
           {"ATUALIZA_TITULO", db::Value(Instrucao.atualiza_titulo ? 1 : 0)},
           {"TIPO_COMPLEMENTO", db::Value(Instrucao.tipo_complemento)}})
    if (db::Field* f = q.FindField(campo)) f->SetValue(valor);
}

// --- observation viewer --------------------------------------------------------------

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(ui::Component* owner)
    : TFilter(owner, "F_Titulo_Receber_Novo_Observacao_Instrucao") {
  SetCaption("Observação Instrução");
  SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
  SetClientSize(480, 260);
  // The inherited OK button becomes the way out and Cancel is hidden, as there is nothing to
  // confirm.
  B_OK->SetCaption("&Sair");
  B_Cancela->SetVisible(false);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", this);
  DBMemo1->SetAlign(ui::Align::Client);
  DBMemo1->SetMaxLength(1024);
  OnShow = ui::Handler(this, &TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow);
  F_Titulo_Receber_Novo_Observacao_Instrucao = this;
}

TF_Titulo_Receber_Novo_Observacao_Instrucao::~TF_Titulo_Receber_Novo_Observacao_Instrucao() {
  if (F_Titulo_Receber_Novo_Observacao_Instrucao == this) F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::LigaDados(db::DataSource* fonte) {
  DBMemo1->SetField(ui::BindField(fonte, "OBSERVACAO"));
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(ui::Component*) {
  // A long observation scrolls; a short one shows whole.
  const bool longa = QString::fromStdString(DBMemo1->Text()).size() > 500;
  // The length counts QString characters, not UTF-8 bytes, so accents do not inflate it. Exactly
  // 500 still shows no bar.
  DBMemo1->setVerticalScrollBarPolicy(longa ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
