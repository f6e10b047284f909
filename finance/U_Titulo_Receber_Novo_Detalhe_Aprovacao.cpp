// Approval of manual titles in the title detail: the button that sends a
// manual title for approval (its state and the approval report stored
// together) or takes it back for editing, and the colours of the state.
#include <QString>
#include <cmath>
#include <vector>

#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/ui/Messages.h"

namespace {

// The captions also carry state: B_EnviarAprovacaoClick compares the button's caption with kEnviar
// to know which way to go. Both must be set from these constants.
const char* const kEnviar = "Enviar Aprovação";
const char* const kRetornar = "Retornar Edição";
const char* const kDicaEnviar = "Enviar Título para Aprovação";
const char* const kDicaRetornar = "Retornar Enviar Título Edição";

std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

}  // namespace

// Shows the button and the state panel just for titles that go through approval, and picks the
// caption that B_EnviarAprovacaoClick later reads.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaBotaoAprovacao() {
  if (!Exibindo) return;
  db::Query& t = T();
  // With the parameters closed or empty, approval counts as not required.
  const bool obriga = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                      Q_Parametros.FieldByName("OBRIG_APROV_RECEBER_MANUAIS").AsFloat() == 1;
  const int i = DezeziDBRadioGroup1->ItemIndex();
  const auto& valores = DezeziDBRadioGroup1->Values;
  // The index is tested on both sides before it is used: -1 stands for no choice, and with three
  // values the last valid index is 2.
  const bool diversos = i >= 0 && i < static_cast<int>(valores.size()) && valores[static_cast<size_t>(i)] == "D";
  const bool manual = t.FieldByName("MANUAL").AsFloat() == 1;
  // All three must hold; a manual title of another kind, for example, shows neither button nor
  // panel.
  if (!(obriga && manual && diversos)) {
    B_EnviarAprovacao->SetVisible(false);
    pnlSituacaoAprovacao->SetVisible(false);
    return;
  }
  B_EnviarAprovacao->SetVisible(true);
  pnlSituacaoAprovacao->SetVisible(true);
  PintaSituacaoAprovacao();
  const bool pendente = t.FieldByName("SITUACAO_APROVACAO").AsString() == "P";
  B_EnviarAprovacao->SetCaption(pendente ? kEnviar : kRetornar);
  B_EnviarAprovacao->SetHint(pendente ? kDicaEnviar : kDicaRetornar);
}

// Caption and colours are first set to the default, so nothing remains from the state painted
// before.
void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao() {
  Label36->SetCaption("Aprovação");
  DBText_DESCRICAO_SITUACAO->SetFontColor(Qt::white);
  std::string situacao = Texto(T().FieldByName("SITUACAO_APROVACAO").Value());
  // A title without a state is painted as pending.
  if (situacao.empty()) situacao = "P";
  // The blue serves "P" and any state not named below.
  QColor fundo(43, 120, 228);
  if (situacao == "N") {
    // Black replaces white here, which would be hard to read on yellow.
    DBText_DESCRICAO_SITUACAO->SetFontColor(Qt::black);
    fundo = QColor(Qt::yellow);
  } else if (situacao == "A") {
    fundo = QColor(0, 158, 15);
  } else if (situacao == "R") {
    Label36->SetCaption("Reprovação");
    fundo = QColor(Qt::red);
  }
  DBText_DESCRICAO_SITUACAO->SetColor(fundo);
  pnlSituacaoAprovacao->SetColor(fundo);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(ui::Component*) {
  db::Query& t = T();
  if (Editando()) {
    // Typed changes are saved now, because the record is cancelled further down and would lose
    // them.
    if (DadosAlterados(&t)) Grava();
    PoeEmEdicao();
  }
  if (!t.FieldByName("DATA_BAIXA").IsNull()) {
    ui::MessageDlg("Operação não permitida! O Título já foi baixado.", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  const std::string situacao = Texto(t.FieldByName("SITUACAO_APROVACAO").Value());
  // While the request is waiting, neither direction is open to the user.
  if (situacao == "N") {
    ui::MessageDlg(
        "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação "
        "para Reabrir e realizar novas alterações!.",
        ui::mtError, ui::mbOK);
    ui::Abort();
  }
  const bool enviar = B_EnviarAprovacao->Caption() == kEnviar;
  // An approved title gets its own question, since going on removes the approval.
  const std::string pergunta =
      situacao == "A" ? "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"
                      : std::string("Deseja ") + (enviar ? "Enviar para Aprovação" : "Retornar para Edição") +
                            " o Título à Receber?";
  if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  const double chave = t.FieldByName("CHAVE").AsFloat();
  db::Database& base = DataModule_Library->Database1;
  try {
    // The new state and the report stand together: a report that cannot be
    // made leaves the title as it was.
    if (!base.InTransaction()) base.StartTransaction();
    try {
      // Approver and date are cleared in both directions, so none remains from an earlier round.
      base.Session().ExecuteWith(
          "UPDATE /*PRG #4050*/ TALVO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO, DATA_APROVACAO = :DATA,"
          " USUARIO_APROVACAO = :USUARIO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
          {{"SITUACAO", std::string(enviar ? "N" : "P")}, {"DATA", db::Value()}, {"USUARIO", db::Value()}, {"CHAVE", chave}});
      // The report is kept in the same transaction, which it commits.
      if (enviar) Lista()->GeraRelatorio(true, std::floor(DataHoraServidor()), chave);
      // After sending, the report has already committed; this serves the return to editing.
      if (base.InTransaction()) base.Commit();
    } catch (...) {
      if (base.InTransaction()) base.Rollback();
      throw;
    }
    // Changed only once the database holds the new state, as the next click takes its direction
    // from here.
    B_EnviarAprovacao->SetCaption(enviar ? kRetornar : kEnviar);
    B_EnviarAprovacao->SetHint(enviar ? kDicaRetornar : kDicaEnviar);
    // The record takes the state just stored as read from the database: it holds nothing to save
    // (what was typed before was saved above), so leaving the title asks nothing.
    if (t.State() != db::DataSetState::Browse) t.Cancel();
    const std::string novo = enviar ? "N" : "P";
    std::vector<db::Value> lidos;
    for (int i = 0; i < t.FieldCount(); ++i) {
      const db::Field& f = t.Fields(i);
      // The list must hold one value per data field, in field order, so other kinds of field are
      // passed over and unchanged ones are copied as they are.
      if (f.Kind() != db::FieldKind::Data) continue;
      const std::string& n = f.FieldName();
      if (n == "SITUACAO_APROVACAO" || n == "SITUACAO_APROVA")
        lidos.push_back(db::Value(novo));
      else if (n == "DESCRICAO_SITUACAO_APROVACAO")
        lidos.push_back(db::Value(std::string(enviar ? "Aguardando Aprovação" : "Pendente")));
      else if (n == "USUARIO_APROVA" || n == "DATA_APROVA" || n == "USUARIO_APROVACAO" || n == "DATA_APROVACAO")
        lidos.push_back(db::Value());
      else
        lidos.push_back(f.Value());
    }
    t.RefreshRecord(lidos);
    PoeEmEdicao();
    PintaSituacaoAprovacao();
    // The header is locked once the title is sent and opened when it returns to editing.
    LiberaEdicaoCabecalho(!enviar);
  } catch (const ui::EAbort&) {
    // A deliberate abort passes on silently instead of being shown as a failure below.
    throw;
  } catch (const std::exception& e) {
    // By now the transaction has been rolled back if it was still open; the error is shown and
    // goes no further.
    ui::MessageDlg(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.what(), ui::mtError,
                   ui::mbOK);
  }
}
