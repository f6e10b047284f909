// The carrier form's pages "Seguro" and "CND" of "Conhecimento de
// Transporte": cargo-insurance policies (changed only with the employee right
// PERMITE_ALTERAR_DADOS_SEGURO, and never overlapped by an earlier policy of
// the same insurer) and debt-clearance certificates, each row written as it
// is saved or deleted.
#include <cmath>
#include <tuple>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/roles/U_Entidade2_Transportadora_CND.h"
#include "registry/roles/U_Entidade2_Transportadora.h"
#include "registry/roles/U_Entidade2_Transportadora_Seguro.h"

using cliente_tela::Botao;
using cliente_tela::Coluna;
using cliente_tela::Edit;
using cliente_tela::EmBranco;
using cliente_tela::Item;
using cliente_tela::Rotulo;
using cliente_tela::Texto;
using cliente_tela::Apara;

namespace {

// Goes right after SELECT in the queries built here. To the database it is an ordinary SQL comment
// and does not affect the result.
const char* const kPRG = "/*PRG # 4372*/";

// Fetches the session anew at each call; DataModule_Library must have been created before the
// first one.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Shared by the button handler and BeforePost, so both refusals read the same.
const char* const kSemPermissao = "Atenção! Usuário sem permissão para editar dados do seguro!";

}  // namespace

void TF_Entidade2_Transportadora::CriaListas() {
  CriaListasFrete();
  CriaListasDocumentos();
  CriaListasSeguros();
}

// Builds both pages and wires their queries, but opens neither query. The
// :SEQUENCIAL_TRANSPORTADORA parameter of each must be given the carrier's key before it is
// opened.
void TF_Entidade2_Transportadora::CriaListasSeguros() {
  // --- insurance ---
  QWidget* s = tsSeguro;
  pnlBotoesSeguro = new ui::Panel(this, "pnlBotoesSeguro", s);
  pnlBotoesSeguro->SetBounds(8, 4, 300, 30);
  btnIncluirSeguro = Botao(this, pnlBotoesSeguro, "btnIncluirSeguro", "Inclui", 0, 2, 90);
  btnAlteraSeguro = Botao(this, pnlBotoesSeguro, "btnAlteraSeguro", "Altera", 94, 2, 90);
  btnExcluiSeguro = Botao(this, pnlBotoesSeguro, "btnExcluiSeguro", "Exclui", 188, 2, 90);
  grdSeguro = new ui::GridTableView(this, "grdSeguro", s);
  grdSeguro->SetBounds(8, 38, 860, 330);
  for (auto [campo, titulo, largura] :
       {std::tuple{"ID_TRANSPORTADORA_SEGURO", "Código", 60}, std::tuple{"NOME_SEGURADORA", "Seguradora", 170},
        std::tuple{"DATA_CONTRATO", "Data Contrato", 90}, std::tuple{"DATA_VALIDADE", "Data Validade", 90},
        std::tuple{"NUMERO_APOLICE", "Nº Apólice", 100}, std::tuple{"VALOR_LIMITE_APOLICE", "Valor Garantia Apólice", 120},
        std::tuple{"VALOR_LIMITE_FRACIONADO", "Valor Garantia Fracionado", 130},
        std::tuple{"USUARIO_CRIACAO", "Usuário", 90}, std::tuple{"DATA_CRIACAO", "Data", 120}})
    Coluna(this, grdSeguro, campo, titulo, largura);
  grdSeguro->SetDataSource(&dsSeguro);
  // The grid only displays; changes go through the dialog, where the insurer lookup takes place.
  grdSeguro->SetReadOnly(true);
  {
    auto* m = cliente_tela::Menu(this, grdSeguro, "pmSeguro");
    // Each menu item is tied to its button, and the policy items are also kept in itensMenuSeguro
    // so that they can be reached after this method ends. The certificate items further down are
    // not kept.
    itensMenuSeguro.push_back(Item(*this, m, "MenuItem1", "&Adiciona", "Ins", btnIncluirSeguro));
    itensMenuSeguro.push_back(Item(*this, m, "MenuItem2", "&Modifica", "Alt+Enter", btnAlteraSeguro));
    itensMenuSeguro.push_back(Item(*this, m, "MenuItem3", "&Exclui", "Ctrl+Del", btnExcluiSeguro));
  }
  // One handler serves the three buttons and tells them apart by comparing the sender pointer, so
  // a caller must pass the very button whose action it wants.
  for (ui::SpeedButton* b : {btnIncluirSeguro, btnAlteraSeguro, btnExcluiSeguro})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnIncluirSeguroClick);
  grdSeguro->OnDblClick = [this](ui::Component*) {
    // Double-click counts as "Altera", so it needs that button and its panel enabled. It also
    // depends on pnlBotoesConfigEmpresa, a condition the certificate grid's double-click does not
    // have.
    if (btnAlteraSeguro->Enabled() && pnlBotoesSeguro->Enabled() && pnlBotoesConfigEmpresa->Enabled())
      btnIncluirSeguroClick(btnAlteraSeguro);
  };
  // With cached updates a post or delete stays in memory until it is applied with the statements
  // of updSeguro. The AfterPost and AfterDelete handlers below do that at once, row by row.
  qryTransportadora_Seguro.SetCachedUpdates(true);
  qryTransportadora_Seguro.SetUpdateObject(&updSeguro);
  qryTransportadora_Seguro.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " ID_TRANSPORTADORA_SEGURO, SEQUENCIAL_TRANSPORTADORA, ID_SEGURADORA, NOME_SEGURADORA, NUMERO_APOLICE,"
      " DATA_CONTRATO, DATA_VALIDADE, VALOR_LIMITE_APOLICE, VALOR_LIMITE_FRACIONADO, DATA_CRIACAO, USUARIO_CRIACAO"
      " FROM TALVO_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"
      " ORDER BY ID_TRANSPORTADORA_SEGURO");
  {
    // The one list of columns behind both INSERT and UPDATE. A new stored column goes here and in
    // the SELECT above, since the parameters take their values from fields of the same name. The
    // key is left out because it is never updated.
    const char* campos[] = {"SEQUENCIAL_TRANSPORTADORA", "ID_SEGURADORA",  "NOME_SEGURADORA",      "NUMERO_APOLICE",
                            "DATA_CONTRATO",             "DATA_VALIDADE",  "VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO",
                            "DATA_CRIACAO",              "USUARIO_CRIACAO"};
    std::string c, v, m;
    for (const char* n : campos) {
      // The column and parameter lists begin with a comma because they follow the key in the
      // INSERT. The SET list has no key before it, so its first entry goes without one: NUMERO
      // alone would give ", NUMERO", ", :NUMERO" and "NUMERO = :NUMERO".
      c += std::string(", ") + n;
      v += std::string(", :") + n;
      m += std::string(m.empty() ? "" : ", ") + n + " = :" + n;
    }
    updSeguro.InsertSQL.SetText("INSERT INTO TALVO_VEN.TRANSPORTADORA_SEGURO (ID_TRANSPORTADORA_SEGURO" + c +
                                ") VALUES (:ID_TRANSPORTADORA_SEGURO" + v + ")");
    // The OLD_ prefix asks for the key as it was when the row was read, so the statement finds the
    // stored row.
    updSeguro.ModifySQL.SetText("UPDATE TALVO_VEN.TRANSPORTADORA_SEGURO SET " + m +
                                " WHERE ID_TRANSPORTADORA_SEGURO = :OLD_ID_TRANSPORTADORA_SEGURO");
    updSeguro.DeleteSQL.SetText(
        "DELETE FROM TALVO_VEN.TRANSPORTADORA_SEGURO WHERE ID_TRANSPORTADORA_SEGURO = :OLD_ID_TRANSPORTADORA_SEGURO");
  }
  qryTransportadora_Seguro.AfterOpen = [](db::DataSet& ds) {
    // Turns off the dataset's generic required-field check, so that a blank field is reported by
    // BeforePost with its own message and focus.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    for (const char* c : {"VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO"}) ds.FieldByName(c).DisplayFormat = ",#0.00";
  };
  qryTransportadora_Seguro.AfterInsert = [this](db::DataSet& ds) {
    // The key is drawn when the row is started, not when it is saved, so the dialog can show it
    // straight away; an abandoned insert leaves a gap in the numbering.
    ds.FieldByName("ID_TRANSPORTADORA_SEGURO").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_TRANSPORTADORA_SEGURO"));
    ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(F("SEQUENCIAL_TRANSPORTADORA").Value());
    // Dates count days, with the time as the fraction, so floor keeps the day only: 45000.75
    // (18:00) becomes 45000. Both dates start as today, which passes the date-order check because
    // equal dates are allowed.
    const double hoje = std::floor(DataHoraServidor());
    ds.FieldByName("DATA_CONTRATO").SetAsDateTime(hoje);
    ds.FieldByName("DATA_VALIDADE").SetAsDateTime(hoje);
  };
  qryTransportadora_Seguro.BeforePost = [this](db::DataSet& ds) { qryTransportadora_SeguroBeforePost(ds); };
  // The cast relies on this handler being attached to a db::Query, which it is here.
  qryTransportadora_Seguro.AfterPost = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };
  qryTransportadora_Seguro.AfterDelete = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };

  // --- certificates ---
  QWidget* c = tsCND;
  pnlBotoesCND = new ui::Panel(this, "pnlBotoesCND", c);
  pnlBotoesCND->SetBounds(8, 4, 300, 30);
  btnIncluirCND = Botao(this, pnlBotoesCND, "btnIncluirCND", "Inclui", 0, 2, 90);
  btnAlterarCND = Botao(this, pnlBotoesCND, "btnAlterarCND", "Altera", 94, 2, 90);
  btnExcluiCND = Botao(this, pnlBotoesCND, "btnExcluiCND", "Exclui", 188, 2, 90);
  cxGridCND = new ui::GridTableView(this, "cxGridCND", c);
  cxGridCND->SetBounds(8, 38, 700, 330);
  Coluna(this, cxGridCND, "NUMERO", "Número", 250);
  Coluna(this, cxGridCND, "PROTOCOLO", "Protocolo", 250);
  Coluna(this, cxGridCND, "DATA_VALIDADE", "Validade", 110);
  cxGridCND->SetDataSource(&dsCND);
  cxGridCND->SetReadOnly(true);
  {
    auto* m = cliente_tela::Menu(this, cxGridCND, "pmCND");
    Item(*this, m, "MenuItem7", "&Adiciona", "Ins", btnIncluirCND);
    Item(*this, m, "MenuItem8", "&Modifica", "Alt+Enter", btnAlterarCND);
    Item(*this, m, "MenuItem9", "&Exclui", "Ctrl+Del", btnExcluiCND);
  }
  for (ui::SpeedButton* b : {btnIncluirCND, btnAlterarCND, btnExcluiCND})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnIncluirCNDClick);
  // Sends the edit button as sender, so the shared handler takes its edit branch.
  cxGridCND->OnDblClick = [this](ui::Component*) {
    if (btnAlterarCND->Enabled() && pnlBotoesCND->Enabled()) btnIncluirCNDClick(btnAlterarCND);
  };
  qryCND.SetCachedUpdates(true);
  qryCND.SetUpdateObject(&updCND);
  // The inner joins add no columns; they only limit the list to certificates whose carrier and
  // entity rows both exist. The latest validity comes first.
  qryCND.SQL().SetText(std::string("SELECT ") + kPRG +
                       " C.ID_TRANSPORTADORA_CND, C.SEQUENCIAL_TRANSPORTADORA, C.NUMERO, C.PROTOCOLO, C.DATA_VALIDADE"
                       " FROM TALVO_VEN.TRANSPORTADORA_CND C"
                       " JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA"
                       " JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE"
                       " WHERE C.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY C.DATA_VALIDADE DESC");
  updCND.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.TRANSPORTADORA_CND (ID_TRANSPORTADORA_CND, SEQUENCIAL_TRANSPORTADORA, NUMERO, PROTOCOLO,"
      " DATA_VALIDADE) VALUES (:ID_TRANSPORTADORA_CND, :SEQUENCIAL_TRANSPORTADORA, :NUMERO, :PROTOCOLO, :DATA_VALIDADE)");
  // The carrier key is not in the SET list, so an edit cannot move a certificate to another
  // carrier.
  updCND.ModifySQL.SetText("UPDATE TALVO_VEN.TRANSPORTADORA_CND SET NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO,"
                           " DATA_VALIDADE = :DATA_VALIDADE WHERE ID_TRANSPORTADORA_CND = :OLD_ID_TRANSPORTADORA_CND");
  updCND.DeleteSQL.SetText("DELETE FROM TALVO_VEN.TRANSPORTADORA_CND WHERE ID_TRANSPORTADORA_CND = :OLD_ID_TRANSPORTADORA_CND");
  qryCND.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  qryCND.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_TRANSPORTADORA_CND").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_TRANSPORTADORA_CND"));
    ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(F("SEQUENCIAL_TRANSPORTADORA").Value());
    // Proposes a validity of 30 days from the server's current day, at midnight: 45000.75 gives
    // 45030.
    ds.FieldByName("DATA_VALIDADE").SetAsDateTime(std::floor(DataHoraServidor()) + 30);
  };
  // The dialog pointer is read at each post, not captured here, so the dialog may be created after
  // this method has run.
  qryCND.BeforePost = [this](db::DataSet& ds) { registro::ValidaCND(ds, F_Entidade2_Transportadora_CND); };
  qryCND.AfterPost = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };
  qryCND.AfterDelete = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };
}

// Must run before the policy buttons are used, since the click handler and BeforePost both read
// the flag it sets. MAX returns exactly one row even when no employee has the user name, and when
// several do, the highest value decides. Only a result of 1 grants the right.
void TF_Entidade2_Transportadora::LePermissaoSeguro() {
  PermiteAlterarSeguro =
      Sessao()
          .QueryValue(std::string("SELECT ") + kPRG +
                          " MAX(PERMITE_ALTERAR_DADOS_SEGURO) FROM TALVO_RH.FUNCIONARIO WHERE USERNAME = :U",
                      {{"U", db::Value(Apara(UsuarioAtual()))}})
          .AsInteger() == 1;
}

// --- insurance ---------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::btnIncluirSeguroClick(ui::Component* sender) {
  // The right first: whatever the buttons show, a user without it changes nothing.
  if (!PermiteAlterarSeguro) {
    ui::MessageDlg(kSemPermissao, ui::mtWarning, ui::mbOK);
    return;
  }
  auto* botao = dynamic_cast<ui::SpeedButton*>(sender);
  // The sender may be a button passed on by another control, so its enabled state is checked again
  // here. A sender that is not a SpeedButton skips this test and ends in the insert branch.
  if (botao && !botao->Enabled()) return;
  // The carrier is posted first because a new policy copies its SEQUENCIAL_TRANSPORTADORA. If that
  // post is refused, no policy action starts.
  if (!PostaTransportadora()) return;
  auto* d = F_Entidade2_Transportadora_Seguro;
  try {
    if (sender == btnAlteraSeguro) {
      if (!qryTransportadora_Seguro.IsEmpty()) d->AlteraRegistro(qryTransportadora_Seguro);
    } else if (sender == btnExcluiSeguro) {
      // The question appears only when there is a row to delete. After a yes, AfterDelete sends
      // the deletion to the database.
      if (!qryTransportadora_Seguro.IsEmpty() &&
          GetApplication()->MessageBox("Deseja excluir o Seguro?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        qryTransportadora_Seguro.Delete();
    } else {
      d->NovoRegistro(qryTransportadora_Seguro);
    }
  } catch (const std::exception&) {
    // The dialog has shown its failure.
  }
}

// Runs before each post of a policy, for inserts and edits alike. The checks go from permission
// through the single fields to the date order and then the database query, and the first failure
// ends the post.
void TF_Entidade2_Transportadora::qryTransportadora_SeguroBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  auto* d = F_Entidade2_Transportadora_Seguro;
  // Shows the message, moves focus to the faulty control if there is one, and aborts by exception.
  // The checks below rely on that exception: they have no return of their own.
  auto recusa = [](const std::string& texto, ui::Control* foco) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    if (foco && foco->CanFocus() && !foco->Focused()) foco->SetFocus();
    ui::Abort();
  };
  // Checked again here because a post can reach the query without passing through the buttons'
  // handler.
  if (!PermiteAlterarSeguro) recusa(kSemPermissao, nullptr);
  if (f("ID_SEGURADORA").IsNull() || f("ID_SEGURADORA").AsFloat() == 0)
    recusa("ATENÇÃO! É necessário informar a Seguradora, por favor verifique.", d ? d->edtSeguradora : nullptr);
  if (EmBranco(f("NUMERO_APOLICE").AsString()))
    recusa("ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique.", d ? d->edtApolice : nullptr);
  if (f("DATA_CONTRATO").IsNull())
    recusa("ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique.", d ? d->edtDataContrato : nullptr);
  if (f("DATA_VALIDADE").IsNull())
    recusa("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.", d ? d->edtDataValidade : nullptr);
  // Only an earlier validity is refused; a policy that starts and ends on the same day is
  // accepted.
  if (f("DATA_VALIDADE").AsFloat() < f("DATA_CONTRATO").AsFloat())
    recusa("ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor verifique.",
           d ? d->edtDataContrato : nullptr);
  // Set on edits too, and the UPDATE writes both columns, so they show who last saved the policy
  // and when.
  f("DATA_CRIACAO").SetAsDateTime(DataHoraServidor());
  f("USUARIO_CRIACAO").SetAsString(UsuarioAtual());
  // A stored policy of the insurer ending on or after this one refuses it; the stored version of
  // the policy being edited counts too, so its validity is never moved to an earlier date.
  const bool novo = ds.State() == db::DataSetState::Insert;
  // An edit that leaves insurer and validity alone skips the query below. Without this, correcting
  // just the policy number would be refused, because the stored row itself satisfies DATA_VALIDADE
  // >= :V.
  const bool mudou = novo || f("ID_SEGURADORA").OldValue().AsString() != f("ID_SEGURADORA").AsString() ||
                     f("DATA_VALIDADE").OldValue().AsFloat() != f("DATA_VALIDADE").AsFloat();
  // With a stored policy valid to 31 December, a new one of the same insurer ending on 30 June or
  // on 31 December counts 1 and is refused, while one ending on 1 January passes. Extending a
  // policy's own validity also passes its stored row, whose date is then the earlier one. Other
  // insurers and other carriers do not count.
  if (mudou && Sessao()
                       .QueryValue(std::string("SELECT ") + kPRG +
                                       " COUNT(*) FROM TALVO_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = :T"
                                       " AND ID_SEGURADORA = :S AND DATA_VALIDADE >= :V",
                                   {{"T", f("SEQUENCIAL_TRANSPORTADORA").Value()},
                                    {"S", f("ID_SEGURADORA").Value()},
                                    {"V", f("DATA_VALIDADE").Value(), true}})
                       .AsInteger() > 0)
    recusa("Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! ", nullptr);
}

// --- certificates ------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::btnIncluirCNDClick(ui::Component* sender) {
  auto* botao = dynamic_cast<ui::SpeedButton*>(sender);
  if (botao && !botao->Enabled()) return;
  // As with policies, the carrier must be posted before a certificate can take its key.
  if (!PostaTransportadora()) return;
  auto* d = F_Entidade2_Transportadora_CND;
  // A refusal during the post arrives as an exception and ends here, leaving the form usable.
  try {
    if (sender == btnAlterarCND) {
      if (!qryCND.IsEmpty()) d->AlteraRegistro(qryCND);
    } else if (sender == btnExcluiCND) {
      if (!qryCND.IsEmpty() &&
          GetApplication()->MessageBox("Deseja excluir o CND?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        qryCND.Delete();
    } else {
      // Reached by the "Inclui" button and by any sender that is neither of the other two.
      d->NovoRegistro(qryCND);
    }
  } catch (const std::exception&) {
  }
}
