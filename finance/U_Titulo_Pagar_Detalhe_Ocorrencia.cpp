/*
 * Edits one occurrence row through the data source that LigaDados stores; without it the handlers
 * skip all work on the row. A type code arrives at DBEdit1Exit by leaving the code box or through
 * the lookup, and there the type is read, its description filled in, a type the user may not use
 * refused and the complement box reshaped. That box is not data bound, so its change handler
 * copies the text into COMPLEMENTO. tipoAjustado_ ties the steps together, so the complement is
 * reset only when the code changes.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include <QString>
#include <cmath>

#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

namespace {

constexpr int kF3 = Qt::Key_F3;

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

void Foca(ui::Control* c) {
  if (c->CanFocus()) c->SetFocus();
}

bool EmEdicao(const db::DataSet& q) {
  return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

}  // namespace

// A null or blank code gives nullopt without a query, and an unknown code gives it after one, so
// callers cannot tell the two apart. The flags are true only for exactly 1. The type letters are
// upper-cased in the SQL, so a stored "d" still matches the "D" that DBEdit1Exit compares with.
std::optional<TipoOcorrenciaPagar> LeTipoOcorrenciaPagar(const db::Value& codigo) {
  if (codigo.IsNull() || Trim(codigo.AsString()).empty()) return std::nullopt;
  db::Statement s = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG #4044*/ DESCRICAO, NVL(COMPLEMENTO, 0), UPPER(TIPO_COMPLEMENTO), UPPER(CAMPO_MODIFICACAO),"
      " NVL(ATUALIZA_TITULO, 0), TALVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR)"
      " FROM TALVO_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :codigo");
  s.BindAll({{"codigo", codigo}});
  if (!s.Step()) return std::nullopt;
  TipoOcorrenciaPagar t;
  t.descricao = s.Column(0).IsNull() ? std::string() : s.Column(0).AsString();
  t.complemento = s.Column(1).AsInteger() == 1;
  t.tipo_complemento = s.Column(2).IsNull() ? std::string() : s.Column(2).AsString();
  t.campo_modificacao = s.Column(3).IsNull() ? std::string() : s.Column(3).AsString();
  t.atualiza_titulo = s.Column(4).AsInteger() == 1;
  t.permitido = !s.Column(5).IsNull() && s.Column(5).AsInteger() == 1;
  return t;
}

std::string TextoOcorrenciaNaoPermitida(const std::string& descricao) {
  return "Operação não permitida! Usuário: \"" + UsuarioAtual() +
         "\", não tem permissão na oocorrencia a pagar: \"" + descricao + "\".  Por favor, verifique!";
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Pagar_Detalhe_Ocorrencia") {
  SetCaption("Detalhes Ocorrências");
  SetClientSize(560, 300);
  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  corpo->SetBevelOuter(ui::BevelKind::None);
  auto rotulo = [this, corpo](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, corpo);
    l->SetCaption(texto);
    l->SetBounds(x, y, 100, 14);
    return l;
  };
  rotulo("Label1", "Data", 12, 12);
  DezeziDBDateTimeEdit1 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit1", corpo);
  DezeziDBDateTimeEdit1->SetBounds(12, 28, 110, 21);
  rotulo("Label2", "Ocorrência", 12, 58);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(12, 74, 70, 21);
  b_ocorrencia = new ui::SpeedButton(this, "b_ocorrencia", corpo);
  b_ocorrencia->SetCaption("...");
  b_ocorrencia->SetBounds(84, 74, 22, 21);
  DBText3 = new ui::DBText(this, "DBText3", corpo);
  DBText3->SetBounds(112, 77, 430, 15);
  rotulo("Label3", "Complemento", 12, 104);
  DezeziMaskEdit1 = new ui::Edit(this, "DezeziMaskEdit1", corpo);
  DezeziMaskEdit1->SetBounds(12, 120, 220, 21);
  rotulo("Label4", "Observação", 12, 150);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", corpo);
  DBMemo1->SetBounds(12, 166, 536, 100);
  DBMemo1->SetMaxLength(1024);

  OnShow = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow);
  B_Novo->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick);
  Novo1->OnClick = [this](ui::Component*) { B_Novo->Click(); };
  b_ocorrencia->OnClick = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick);
  DBEdit1->OnExit = ui::Handler(this, &TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit);
  DBEdit1->OnKeyDown = [this](ui::Component*, int& k, int) {
    if (k == kF3 && b_ocorrencia->Enabled()) b_ocorrencia->Click();
  };
  // The complement goes into the row as it is typed (a date without its slashes).
  DezeziMaskEdit1->OnChange = [this](ui::Component*) {
    // Text changes while the row is not being edited or inserted are not stored. An emptied box
    // stores null.
    db::DataSet* ds = fonte_ ? fonte_->GetDataSet() : nullptr;
    if (!ds || !EmEdicao(*ds)) return;
    const std::string texto = DezeziMaskEdit1->Text();
    if (texto.empty()) ds->FieldByName("COMPLEMENTO").Clear();
    else ds->FieldByName("COMPLEMENTO").SetAsString(texto);
  };
  F_Titulo_Pagar_Detalhe_Ocorrencia = this;
}

TF_Titulo_Pagar_Detalhe_Ocorrencia::~TF_Titulo_Pagar_Detalhe_Ocorrencia() {
  if (F_Titulo_Pagar_Detalhe_Ocorrencia == this) F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::LigaDados(db::DataSource* ocorrencias) {
  fonte_ = ocorrencias;
  DezeziDBDateTimeEdit1->SetField(ui::BindField(ocorrencias, "DATA"));
  DBEdit1->SetField(ui::BindField(ocorrencias, "ID_OCORRENCIA_PAGAR"));
  DBText3->SetField(ui::BindField(ocorrencias, "DESCRICAO_OCORRENCIA"));
  DBMemo1->SetField(ui::BindField(ocorrencias, "OBSERVACAO"));
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(ui::Component* sender) {
  FirstTabField = DezeziDBDateTimeEdit1;
  TF_DetailGrid2::FormShow(sender);
  db::DataSet* ds = fonte_ ? fonte_->GetDataSet() : nullptr;
  // Rounding down drops the time: 45000.75 becomes 45000, the same day at midnight. A row that is
  // only browsed keeps its DATA.
  if (ds && EmEdicao(*ds)) ds->FieldByName("DATA").SetAsDateTime(std::floor(DataHoraServidor()));
  DezeziDBDateTimeEdit1->SetEnabled(false);
  DezeziMaskEdit1->SetEditMask("");
  DezeziMaskEdit1->SetText("");
  DezeziMaskEdit1->SetEnabled(true);
  // Forgetting the last code makes the next exit from the code box shape the complement, even when
  // the form was shown before with the same code.
  tipoAjustado_.clear();
  Foca(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(ui::Component* sender) {
  Foca(DBEdit1);
  TF_DetailGrid2::B_NovoClick(sender);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(ui::Component*) {
  db::DataSet* ds = fonte_ ? fonte_->GetDataSet() : nullptr;
  if (!ds) return;
  Foca(DBEdit1);
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
  // The destructor releases the dialog on every way out, including the early return on a null
  // result and an exception from DBEdit1Exit.
  struct Libera {
    TF_PesquisaGlobal* p;
    ~Libera() { ui::Free(p); }
  } libera{dlg};
  dlg->Query.SQL().SetText(
      "SELECT /*PRG #4044*/ DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\" FROM TALVO_FIN.OCORRENCIA_PAGAR"
      " WHERE UPPER(DESCRICAO) LIKE :WordSearch"
      "   AND TALVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1 ORDER BY DESCRICAO");
  // The code is the second column of the SELECT, after the description.
  dlg->ResultField = 2;
  dlg->WordSearch = true;
  const db::Value r = dlg->Open();
  if (r.IsNull()) return;
  if (!EmEdicao(*ds)) ds->Edit();
  ds->FieldByName("ID_OCORRENCIA_PAGAR").SetValue(r);
  // Setting the field does not leave the box, so the exit handler is called directly to fetch the
  // description and shape the complement as for a typed code.
  DBEdit1Exit(DBEdit1);
}

// The type shapes the complement: a date, the title's number or bank number
// to change, or none (".").
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(ui::Component*) {
  db::DataSet* ds = fonte_ ? fonte_->GetDataSet() : nullptr;
  if (!ds) return;
  // The typed text must be in the field before the code is read from it, or the previous code
  // would be looked up.
  DBEdit1->UpdateRecord();
  const std::optional<TipoOcorrenciaPagar> tipo = LeTipoOcorrenciaPagar(ds->FieldByName("ID_OCORRENCIA_PAGAR").Value());
  if (!EmEdicao(*ds)) ds->Edit();
  db::Field& descricao = ds->FieldByName("DESCRICAO_OCORRENCIA");
  if (!tipo) {
    tipoAjustado_.clear();
    descricao.Clear();
    return;
  }
  descricao.SetAsString(tipo->descricao);
  // Permission is checked ahead of the shortcut for an unchanged code, so each exit with a known
  // type repeats it.
  if (!tipo->permitido) {
    tipoAjustado_.clear();
    ui::MessageDlg(TextoOcorrenciaNaoPermitida(tipo->descricao), ui::mtError, ui::mbOK);
    Foca(DBEdit1);
    ui::Abort();
  }
  const std::string codigo = ds->FieldByName("ID_OCORRENCIA_PAGAR").AsString();
  // With code 7 already shaped, leaving the box again with 7 stops here and keeps the typed
  // complement; changing 7 to 8 goes on and reshapes it. A blank or refused code in between also
  // forces a reshape.
  if (codigo == tipoAjustado_) return;
  tipoAjustado_ = codigo;
  DezeziMaskEdit1->SetEditMask("");
  // The order matters: emptying the box can run its change handler, which clears COMPLEMENTO, so
  // the "." has to be written afterwards.
  auto semComplemento = [&] {
    DezeziMaskEdit1->SetText("");
    ds->FieldByName("COMPLEMENTO").SetAsString(".");
    DezeziMaskEdit1->SetEnabled(false);
  };
  if (!tipo->complemento) return semComplemento();
  DezeziMaskEdit1->SetEnabled(true);
  // Earlier text is removed before the date mask goes on. A typed 05/03/2024 then reaches
  // COMPLEMENTO as 05032024.
  if (tipo->tipo_complemento == "D") {
    DezeziMaskEdit1->SetText("");
    DezeziMaskEdit1->SetEditMask("!99/99/0000;0;");
  } else if (tipo->tipo_complemento == "C") {
    // The starting text comes from the title in the detail form's MainTable; without that form the
    // box keeps its text.
    db::Query* titulo = F_Titulo_Pagar_Detalhe ? F_Titulo_Pagar_Detalhe->MainTable : nullptr;
    if (tipo->campo_modificacao == "U" && titulo) DezeziMaskEdit1->SetText(titulo->FieldByName("NUMERO_TITULO").AsString());
    else if (tipo->campo_modificacao == "R" && titulo)
      DezeziMaskEdit1->SetText(titulo->FieldByName("NUMERO_TITULO_BANCO").AsString());
    else if (tipo->campo_modificacao == "G") semComplemento();
  } else if (tipo->tipo_complemento == "V") {
    semComplemento();
  }
}
