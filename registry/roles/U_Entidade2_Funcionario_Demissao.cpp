// The employee form's "Demissão": the dismissal of the shown record (recorded elsewhere, shown
// here only), the entity's other dismissed records with "Exibir Detalhes" (one of them shown
// read-only, then "&Retornar ao funcionário principal") and the readmission, which writes a new
// record of the dismissed one's entity and company under a new key. The readmitted record takes
// the new-record defaults (TIPO PR among them) but not the save's checks: the one-record-per-company
// check would refuse it.
#include <QApplication>
#include <QPalette>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace {
constexpr const char* kPRG = "/*PRG #4375*/";
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
db::Query& Entidade() { return F_Entidade2_Detalhe->qryEntidade; }
bool EntidadeAtiva() { return Entidade().FieldByName("ATIVA").AsInteger() != 0; }
}  // namespace

void TF_Entidade2_Funcionario::CriaDemissao() {
  Q_RegistroDemissoes.SetDatabase(&DataModule_Library->Database1);
  // Every other dismissed record of the entity: the shown one is left out by its key, so another
  // dismissal of the same day stays listed.
  Q_RegistroDemissoes.SQL().SetText(std::string("SELECT ") + kPRG +
                                    " F.CODIGO_RE, F.ID_ENTIDADE, F.DATA_ADMISSAO, F.DATA_DEMISSAO, F.CODIGO_EMPRESA,"
                                    " F.CODIGO_FUNCIONARIO FROM TALVO_RH.FUNCIONARIO F"
                                    " WHERE F.ID_ENTIDADE = :ID_ENTIDADE AND F.DATA_DEMISSAO IS NOT NULL"
                                    " AND F.CODIGO_FUNCIONARIO <> :CODIGO_FUNCIONARIO AND F.TIPO = 'PR'"
                                    " ORDER BY F.DATA_DEMISSAO DESC, F.CODIGO_FUNCIONARIO DESC");
  Q_RegistroDemissoes.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  QWidget* p = tsDemissao;
  auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 160) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 14});
  };
  auto mostra = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    e->SetReadOnly(true);
    e->SetTabStop(false);
    return e;
  };
  rotulo(p, "lbDataDemissao", "Data", 16, 12, 100);
  mostra(p, "dbeDataDemissao", "DATA_DEMISSAO", 16, 28, 100);
  rotulo(p, "lbCausaDemissao", "Causa", 130, 12, 300);
  mostra(p, "dbeCausaDemissao", "CAUSA_DEMISSAO", 130, 28, 360);
  rotulo(p, "lbDataAvisoPrevio", "Data Aviso Prévio", 16, 58, 120);
  mostra(p, "dbeDataAvisoPrevio", "DATA_AVISO_PREVIO", 16, 74, 100);
  rotulo(p, "lbTipoAviso", "Tipo Aviso", 130, 58, 200);
  mostra(p, "dbeTipoAviso", "DESCRICAO_TIPO_AVISO", 130, 74, 360);
  rotulo(p, "lbCagedDemissao", "Caged", 16, 104, 100);
  mostra(p, "dbeCagedDemissao", "DESCRICAO_CAGEDD", 16, 120, 474);

  auto* grupo = new ui::GroupBox(this, "gbRegistroDemissoes", p);
  grupo->SetCaption("Registro Demissões");
  grupo->SetBounds(16, 156, 600, 220);
  cxGrid2 = new ui::GridTableView(this, "cxGrid2", grupo);
  cxGrid2->SetBounds(10, 20, 440, 190);
  cxGrid2->SetReadOnly(true);
  cxGrid2->SetDataSource(&dsRegistroDemissoes);
  cliente_tela::Coluna(this, cxGrid2, "CODIGO_RE", "Número Registro", 120);
  cliente_tela::Coluna(this, cxGrid2, "DATA_ADMISSAO", "Data Admissão", 130);
  cliente_tela::Coluna(this, cxGrid2, "DATA_DEMISSAO", "Data Demissão", 130);
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", grupo);
  SpeedButton1->SetCaption("Exibir Detalhes");
  SpeedButton1->SetBounds(460, 20, 130, 26);
  SpeedButton1->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::SpeedButton1Click);

  sbReadimitirFuncionario = new ui::SpeedButton(this, "sbReadimitirFuncionario", p);
  sbReadimitirFuncionario->SetCaption("Readmitir Funcionário");
  sbReadimitirFuncionario->SetBounds(636, 176, 170, 28);
  sbReadimitirFuncionario->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::sbReadimitirFuncionarioClick);

  B_Retornar = AddToolButton(*this, ToolBar1, "B_Retornar", "&Retornar ao funcionário principal",
                             "Volta ao registro atual do funcionário");
  B_Retornar->SetVisible(false);
  B_Retornar->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::B_RetornarClick);
}

bool TF_Entidade2_Funcionario::MostrandoDemitido() const { return B_Retornar && B_Retornar->Visible(); }

void TF_Entidade2_Funcionario::AbreRegistroDemissoes() {
  Q_RegistroDemissoes.Close();
  const bool vazio = !qryFuncionario.Active() || qryFuncionario.IsEmpty();
  Q_RegistroDemissoes.ParamByName("ID_ENTIDADE")
      .SetValue(vazio ? Entidade().FieldByName("ID_ENTIDADE").Value() : F("ID_ENTIDADE").Value());
  Q_RegistroDemissoes.ParamByName("CODIGO_FUNCIONARIO").SetValue(vazio ? db::Value(0) : F("CODIGO_FUNCIONARIO").Value());
  Q_RegistroDemissoes.Open();
  if (SpeedButton1) SpeedButton1->SetEnabled(!Q_RegistroDemissoes.IsEmpty());
}

void TF_Entidade2_Funcionario::HabilitaDemissao() {
  if (!SpeedButton1) return;
  SpeedButton1->SetEnabled(Q_RegistroDemissoes.Active() && !Q_RegistroDemissoes.IsEmpty());
  const bool demitido = qryFuncionario.Active() && !qryFuncionario.IsEmpty() && !F("DATA_DEMISSAO").IsNull();
  sbReadimitirFuncionario->SetEnabled(demitido && EntidadeAtiva());
}

void TF_Entidade2_Funcionario::SpeedButton1Click(ui::Component*) {
  if (!SpeedButton1->Enabled() || !Q_RegistroDemissoes.Active() || Q_RegistroDemissoes.IsEmpty()) return;
  const double entidade = Q_RegistroDemissoes.FieldByName("ID_ENTIDADE").AsFloat();
  const double re = Q_RegistroDemissoes.FieldByName("CODIGO_RE").AsFloat();
  const double empresa = Q_RegistroDemissoes.FieldByName("CODIGO_EMPRESA").AsFloat();
  const db::Value codigo = Q_RegistroDemissoes.FieldByName("CODIGO_FUNCIONARIO").Value();
  if (Editando()) {
    // A dismissed record is history: only the current one is saved before it is left.
    if (!qryFuncionario.IsEmpty() && qryFuncionario.State() == db::DataSetState::Edit && !F("DATA_DEMISSAO").IsNull()) {
      qryFuncionario.Cancel();
    } else {
      try {
        GravaFuncionario();
      } catch (const ui::EAbort&) {
        return;  // the refused save keeps the record on screen
      }
    }
  }
  AbreQuery(entidade, re, empresa);
  if (!qryFuncionario.Locate("CODIGO_FUNCIONARIO", codigo)) qryFuncionario.First();
  AbreRegistroDemissoes();
  B_Retornar->SetVisible(true);
  AtualizaParametros();
  AtualizaComponente(false);
  B_Retornar->SetEnabled(true);
  B_Sair->SetEnabled(true);
  B_Grava->SetEnabled(false);
}

void TF_Entidade2_Funcionario::B_RetornarClick(ui::Component*) {
  const double entidade = Entidade().FieldByName("ID_ENTIDADE").AsFloat();
  TF_Entidade2_Detalhe_Funcionario_Empresa* lista = F_Entidade2_Detalhe_Funcionario_Empresa;
  if (Editando()) qryFuncionario.Cancel();
  if (lista && (lista->Modal() || lista->isVisible()) && lista->MainTable.Active() && !lista->MainTable.IsEmpty())
    AbreQuery(entidade, 0, lista->MainTable.FieldByName("CODIGO_EMPRESA").AsFloat());
  else
    AbreQuery(entidade, 0, 0);
  B_Retornar->SetVisible(false);
  AtualizaParametros();
  // The main record is shown for typing, as when the screen opens.
  if (!qryFuncionario.IsEmpty() && F("DATA_DEMISSAO").IsNull() && EntidadeAtiva()) {
    qryFuncionario.Edit();
    B_Grava->SetEnabled(false);
  }
}

void TF_Entidade2_Funcionario::sbReadimitirFuncionarioClick(ui::Component*) {
  if (!sbReadimitirFuncionario->Enabled() || !qryFuncionario.Active() || qryFuncionario.IsEmpty() ||
      F("DATA_DEMISSAO").IsNull())
    return;
  const db::Value entidade = F("ID_ENTIDADE").Value();
  const db::Value empresa = F("CODIGO_EMPRESA").Value();
  const db::Value razao = F("RAZAO_SOCIAL_EMPRESA").Value();
  const db::Value sexo = F("SEXO").Value();
  const db::Value nome = F("NOME").Value();
  if (Editando()) qryFuncionario.Cancel();
  db::Database& base = DataModule_Library->Database1;
  bool ok = true, ativo = false;
  try {
    readmitindo_ = true;
    struct Fim {
      bool& b;
      ~Fim() { b = false; }
    } fim{readmitindo_};
    if (!base.InTransaction()) base.StartTransaction();
    // One active record a person and company: a record of the company without dismissal (another
    // desk's readmission, or the one this record was shown beside) refuses a second.
    Sessao().Execute("LOCK TABLE TALVO_RH.FUNCIONARIO IN EXCLUSIVE MODE");
    ativo = Sessao()
                .QueryValue("SELECT COUNT(*) FROM TALVO_RH.FUNCIONARIO WHERE ID_ENTIDADE = :e AND CODIGO_EMPRESA = :c"
                            "   AND DATA_DEMISSAO IS NULL AND NVL(TIPO, 'PR') = 'PR'",
                            {{"e", entidade}, {"c", empresa}})
                .AsInteger() > 0;
    if (ativo) throw std::runtime_error("registro ativo");
    qryFuncionario.Insert();  // the new-record defaults and a new key from the entity sequence
    F("ID_ENTIDADE").SetValue(entidade);
    F("CODIGO_EMPRESA").SetValue(empresa);
    F("RAZAO_SOCIAL_EMPRESA").SetValue(razao);
    F("SEXO").SetValue(sexo);
    F("NOME").SetValue(nome);
    F("TIPO").SetAsString("PR");
    const std::string modo = Config("CODIGO_RE_FUNCIONARIO");
    if (modo == "R") {
      // The company's next number, read under the table's lock as the save reads it.
      Sessao().Execute("LOCK TABLE TALVO_RH.FUNCIONARIO IN EXCLUSIVE MODE");
      F("CODIGO_RE").SetValue(Sessao().QueryValue(
          "SELECT NVL(MAX(CODIGO_RE)+1,1) SEQUENCIA_CODIGO_RE FROM  TALVO_RH.FUNCIONARIO WHERE codigo_empresa = :codigo_empresa",
          {{"codigo_empresa", empresa}}));
    }
    qryFuncionario.Post();
    qryFuncionario.ApplyUpdates();
    base.Commit();
    qryFuncionario.CommitUpdates();
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    if (Editando()) qryFuncionario.Cancel();
    qryFuncionario.CancelUpdates();
    ok = false;
  }
  dbeEmpresa->SetEnabled(ok);
  sbPesquisaEmpresa->SetEnabled(ok);
  dbeEmpresa->SetColor(QApplication::palette().color(ok ? QPalette::Base : QPalette::Button));
  if (ativo)
    ui::MessageDlg("Não foi possível readimitir o funcionário: ele já possui um registro ativo nesta empresa!",
                   ui::mtError, ui::mbOK);
  else if (!ok)
    ui::MessageDlg("Não foi possível readimitir o funcionário!", ui::mtError, ui::mbOK);
  // The new record, without a dismissal date, comes first.
  AbreQuery(entidade.AsFloat(), 0, empresa.AsFloat());
  AtualizaParametros();
  AtualizaComponente(true);
  if (!qryFuncionario.IsEmpty() && F("DATA_DEMISSAO").IsNull()) qryFuncionario.Edit();
  dbeEmpresa->SetEnabled(ok);
  sbPesquisaEmpresa->SetEnabled(ok);
  sbReadimitirFuncionario->SetEnabled(false);
  B_Grava->SetEnabled(false);
}
