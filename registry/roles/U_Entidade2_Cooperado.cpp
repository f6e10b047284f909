/*
 * Runs the member dialog over one cached query that joins the member row to its carrier, bank and
 * ledger account. The select, insert and update statements are built from a single column list, so
 * they stay in agreement. Unlike a dialog that edits at once, this one opens for reading and lets
 * the first change start the edit or the new row. The payment form decides whether the bank
 * controls are shown, and BeforePost turns the account number into its stored code. All saving
 * goes through GravaDados, which also links the entity to the member role.
 */
#include "registry/roles/U_Entidade2_Cooperado.h"

#include <QString>
#include <stdexcept>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/PerguntaGravar.h"

// Set as the last step of the constructor and cleared by the destructor of the dialog it points
// at.
TF_Entidade2_Cooperado* F_Entidade2_Cooperado = nullptr;

namespace {

// An SQL comment placed after the first keyword of the statements; it has no effect on their
// results.
const char* const kPRG = "/*PRG#4369*/";

// The stored columns; the key is written apart.
const char* const kColunas[] = {
    "CODIGO_COOPERADO", "ID_ENTIDADE",      "DATA_ADMISSAO",  "DATA_DESLIGAMENTO",         "CODIGO_ANTIGO",
    "FORNECEDOR_NAO_COOPERADO", "FORMA_PAGAMENTO", "CODIGO_BANCO", "CODIGO_AGENCIA",        "AGENCIA",
    "CONTA_CORRENTE",   "CODIGO_CONTA_CONTABIL", "FAVORECIDO", "NUMERO_MATRICULA",          "NUMERO_LIVRO",
    "NUMERO_FOLHA",     "VALOR_COTA_CAPITAL_SOCIAL", "OBSERVACAO", "TIPO_PESSOA",          "SEQUENCIAL_TRANSPORTADORA",
    "TIPO_CARRETO"};

// Null, empty and blank text all count as empty, so a field holding spaces leads to no lookup.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

// Reads the entity from the open detail screen and throws std::logic_error when there is none,
// since every use here needs its current row.
db::Query& Entidade() {
  if (!F_Entidade2_Detalhe) throw std::logic_error("TF_Entidade2_Cooperado: the entity detail is not open");
  return F_Entidade2_Detalhe->qryEntidade;
}

}  // namespace

TF_Entidade2_Cooperado::TF_Entidade2_Cooperado(ui::Component* owner) : TF_DetailGrid2(owner, "F_Entidade2_Cooperado") {
  SetCaption("Detalhes Cooperado");
  SetClientSize(640, 562);
  Q_Cooperado.SetDatabase(&DataModule_Library->Database1);
  std::string cols, vals, sets;
  // For CODIGO_ANTIGO this adds ", C.CODIGO_ANTIGO" to the select, ", :CODIGO_ANTIGO" to the
  // values and "CODIGO_ANTIGO = :CODIGO_ANTIGO" to the update. A column added to kColunas thus
  // reaches all the statements, but it must exist in the table.
  for (const char* c : kColunas) {
    cols += std::string(", C.") + c;
    vals += std::string(", :") + c;
    // The first pair gets no comma because it follows SET directly. The other lists begin with one
    // because the key stands before them.
    sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
  }
  // A separate list for the insert, whose column names cannot carry the alias C used by the
  // select.
  std::string colsInsert;
  for (const char* c : kColunas) colsInsert += std::string(", ") + c;
  // Changes wait in memory until ApplyUpdates sends them through Upd_Cooperado, whose statements
  // leave out the joined columns.
  Q_Cooperado.SetCachedUpdates(true);
  Q_Cooperado.SetUpdateObject(&Upd_Cooperado);
  // Outer joins, so a member without carrier, bank or account is still found. The joined names and
  // the account number are there for the screen and are not stored.
  Q_Cooperado.SQL().SetText(std::string("SELECT ") + kPRG + " C.ID_COOPERADO" + cols +
                            ", T.RAZAO_SOCIAL, B.NOME NOME_BANCO, CC.CONTA NUMERO_CONTA,"
                            " CC.DESCRICAO_CONTA DESCRICAO_CONTA_CONTABIL"
                            " FROM TALVO_COOP.COOPERADO C"
                            " LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA"
                            " LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO"
                            " LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL"
                            " WHERE C.ID_ENTIDADE = :ID_ENTIDADE");
  Upd_Cooperado.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_COOP.COOPERADO (ID_COOPERADO" + colsInsert +
                                  ") VALUES (:ID_COOPERADO" + vals + ")");
  // The key itself is not in the SET list; its OLD_ value locates the row.
  Upd_Cooperado.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_COOP.COOPERADO SET " + sets +
                                  " WHERE ID_COOPERADO = :OLD_ID_COOPERADO");
  Upd_Cooperado.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                  " FROM TALVO_COOP.COOPERADO WHERE ID_COOPERADO = :OLD_ID_COOPERADO");
  Q_Cooperado.AfterOpen = [](db::DataSet& ds) {
    // Lets a row with empty fields pass the data set's own required check at Post.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    // Changes the display alone: 1234.5 shows with grouping and two decimals, while the field
    // keeps its value.
    ds.FieldByName("VALOR_COTA_CAPITAL_SOCIAL").DisplayFormat = ",0.00";
  };
  // A new member row: made by the clerk's first change.
  Q_Cooperado.AfterInsert = [](db::DataSet& ds) {
    auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
    f("TIPO_CARRETO").SetAsString("C");
    f("FORNECEDOR_NAO_COOPERADO").SetAsInteger(0);
    // The key is drawn when the row is started, so it is already there when the insert statement
    // is applied.
    f("ID_COOPERADO").SetAsFloat(ProximaSequencia("TALVO_COOP.SQ_COOPERADO"));
    db::Query& e = Entidade();
    f("ID_ENTIDADE").SetValue(e.FieldByName("ID_ENTIDADE").Value());
    // The member code starts as the entity's own code.
    f("CODIGO_COOPERADO").SetValue(e.FieldByName("CODIGO_ENTIDADE").Value());
    // "C" is the cheque entry of rgFormaPagamento, so a new member starts without bank details.
    f("FORMA_PAGAMENTO").SetAsString("C");
    // Only "J" is carried over; any other entity type, empty included, gives "F". The values "A"
    // and "C" of the radio group come from the clerk's choice.
    f("TIPO_PESSOA").SetAsString(e.FieldByName("TIPO_ENTIDADE").AsString() == "J" ? "J" : "F");
  };
  // The ledger account: of the last level; an unknown number stores none.
  Q_Cooperado.BeforePost = [this](db::DataSet& ds) {
    // An empty number skips the query and leaves a default result, which the code below treats as
    // no account found.
    const registro::ContaPapel conta =
        Vazio(ds.FieldByName("NUMERO_CONTA"))
            ? registro::ContaPapel{}
            : registro::LeContaPapel(DataModule_Library->Database1.Session(), ds.FieldByName("NUMERO_CONTA").AsString());
    // An account that has accounts below it is refused here, before the row is posted. This also
    // covers a number typed by hand, which did not go through the filtered search.
    if (conta.achou && conta.possuiFilhos) {
      ui::MessageDlg("A conta contábil não é do último nível !", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // The table stores the account's code, while the screen edits its number. The code is set
    // again at each post, so clearing the number also clears the link.
    ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(conta.achou ? conta.codigo : db::Value());
  };
  // Creates the controls first; the handlers below are attached to them.
  CriaTela();

  B_Novo->SetVisible(false);
  // The base handler is saved and run before FormShow, whose settings must come last.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  // The query lives as long as the form but is closed along with it.
  OnClose = [this](ui::Component*, ui::CloseAction&) { Q_Cooperado.Close(); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Cooperado::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Cooperado::B_GravaClick);
  B_Sair->OnClick = [this](ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
  };
  // No guard flag is needed here, because FormShow does not start an edit: when the state becomes
  // editing, the row really is being changed.
  DS_Cooperado.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(Editando()); };
  DS_Cooperado.OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->SetEnabled(Editando()); };
  // Runs on a click and again on leaving the group, so the bank fields match the chosen form
  // before the clerk moves on.
  rgFormaPagamento->OnClick = [this](ui::Component*) { RegraFormaPagamento(); };
  rgFormaPagamento->OnExit = [this](ui::Component*) { RegraFormaPagamento(); };
  sbBanco->OnClick = ui::Handler(this, &TF_Entidade2_Cooperado::sbBancoClick);
  dbeBanco->OnExit = ui::Handler(this, &TF_Entidade2_Cooperado::dbeBancoExit);
  sbConta->OnClick = ui::Handler(this, &TF_Entidade2_Cooperado::sbContaClick);
  dbeNumeroConta->OnExit = ui::Handler(this, &TF_Entidade2_Cooperado::dbeNumeroContaExit);
  // The button is copied into each handler, as the loop's own names end with each turn.
  for (auto [e, b] : {std::pair{dbeBanco, sbBanco}, std::pair{dbeNumeroConta, sbConta}})
    e->OnKeyDown = [b = b](ui::Component*, int& key, int) {
      // Visibility is tested too, because RegraFormaPagamento hides sbBanco when the payment form
      // has no bank account.
      if (key == Qt::Key_F3 && b->Visible() && b->Enabled()) b->Click();
    };

  // The parameter must be filled before Open, as it limits the query to this entity's member row.
  Q_Cooperado.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  Q_Cooperado.Open();
  F_Entidade2_Cooperado = this;
}

TF_Entidade2_Cooperado::~TF_Entidade2_Cooperado() {
  // Leaves the pointer alone when a later instance has replaced it.
  if (F_Entidade2_Cooperado == this) F_Entidade2_Cooperado = nullptr;
}

// Creates the controls with the form as owner and binds the data controls to DS_Cooperado. Just
// the four heading edits have no field; FormShow fills them from the entity.
void TF_Entidade2_Cooperado::CriaTela() {
  QWidget* p = new ui::Panel(this, "pnlDados", this);
  static_cast<ui::Panel*>(p)->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 120, QWidget* pai = nullptr) {
    return new ui::Label(this, nome, pai ? pai : p, texto, {x, y, w, 14});
  };
  auto fixo = [&](const char* nome, int x, int y, int w) {
    auto* e = new ui::Edit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    return e;
  };
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w, QWidget* pai = nullptr) {
    auto* e = new ui::DBEdit(this, nome, pai ? pai : p);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Cooperado, campo));
    return e;
  };
  auto data = [&](const char* nome, const char* campo, int x, int y) {
    auto* e = new ui::DBDateEdit(this, nome, p);
    e->SetBounds(x, y, 110, 21);
    e->SetField(ui::BindField(&DS_Cooperado, campo));
    return e;
  };
  rotulo("lbNome", "Cooperado", 8, 8);
  edNome = fixo("edNome", 8, 24, 420);
  rotulo("lbCodigo", "Código", 436, 8);
  edCodigo = fixo("edCodigo", 436, 24, 90);
  rotulo("lbCPF", "CPF", 8, 50);
  edCPF = fixo("edCPF", 8, 66, 180);
  rotulo("lbIE", "Insc. Estadual", 196, 50);
  edIE = fixo("edIE", 196, 66, 180);

  rotulo("lbDataAdmissao", "Data Admissão", 8, 96);
  dbeDataAdmissao = data("dbeDataAdmissao", "DATA_ADMISSAO", 8, 112);
  rotulo("lbDataDesligamento", "Data Desligamento", 124, 96);
  dbeDataDesligamento = data("dbeDataDesligamento", "DATA_DESLIGAMENTO", 124, 112);
  rotulo("lbCodigoAntigo", "Código Antigo", 240, 96);
  dbeCodigoAntigo = edit("dbeCodigoAntigo", "CODIGO_ANTIGO", 240, 112, 110);
  dbeCodigoAntigo->SetCharCase(ui::CharCase::Upper);
  cbFornecedorNaoCooperado = new ui::DBCheckBox(this, "cbFornecedorNaoCooperado", p);
  cbFornecedorNaoCooperado->SetCaption("Fornecedor não Cooperado");
  cbFornecedorNaoCooperado->SetBounds(360, 114, 220, 18);
  cbFornecedorNaoCooperado->SetField(ui::BindField(&DS_Cooperado, "FORNECEDOR_NAO_COOPERADO"));

  rgFormaPagamento = new ui::DBRadioGroup(this, "rgFormaPagamento", p);
  rgFormaPagamento->SetCaption("Forma Pagamento");
  // Items and Values match by position: the first entry stores "B", the second "C". Changing the
  // order of one list without the other would store the wrong payment form.
  rgFormaPagamento->SetItems({"Depósito Bancário", "Cheque", "Dinheiro", "NPR"});
  rgFormaPagamento->Values = {"B", "C", "D", "N"};
  rgFormaPagamento->SetColumns(4);
  rgFormaPagamento->SetBounds(8, 140, 620, 56);
  rgFormaPagamento->SetField(ui::BindField(&DS_Cooperado, "FORMA_PAGAMENTO"));
  // The labels of the bank group are kept in members because RegraFormaPagamento hides them
  // together with their edits.
  lbBanco = rotulo("lbBanco", "Banco", 8, 202);
  dbeBanco = edit("dbeBanco", "CODIGO_BANCO", 8, 218, 60);
  sbBanco = new ui::SpeedButton(this, "sbBanco", p);
  sbBanco->SetCaption("...");
  sbBanco->SetBounds(70, 218, 22, 21);
  dbeNomeBanco = edit("dbeNomeBanco", "NOME_BANCO", 96, 218, 220);
  dbeNomeBanco->SetReadOnly(true);
  dbeNomeBanco->SetTabStop(false);
  lbCodigoAgencia = rotulo("lbCodigoAgencia", "Código", 324, 202, 60);
  dbeCodigoAgencia = edit("dbeCodigoAgencia", "CODIGO_AGENCIA", 324, 218, 60);
  lbAgencia = rotulo("lbAgencia", "Agência", 390, 202, 60);
  dbeAgencia = edit("dbeAgencia", "AGENCIA", 390, 218, 120);
  lbConta = rotulo("lbContaCorrente", "Conta Corrente", 516, 202, 110);
  dbeConta = edit("dbeContaCorrente", "CONTA_CORRENTE", 516, 218, 112);

  rotulo("lbContaContabil", "Conta Contábil", 8, 246);
  // Bound to the joined account number and not to the stored code, which BeforePost derives from
  // it.
  dbeNumeroConta = edit("dbeNumeroConta", "NUMERO_CONTA", 8, 262, 100);
  sbConta = new ui::SpeedButton(this, "sbConta", p);
  sbConta->SetCaption("...");
  sbConta->SetBounds(110, 262, 22, 21);
  dbeDescricaoConta = edit("dbeDescricaoConta", "DESCRICAO_CONTA_CONTABIL", 136, 262, 300);
  dbeDescricaoConta->SetReadOnly(true);
  dbeDescricaoConta->SetTabStop(false);
  rotulo("lbFavorecido", "Favorecido", 444, 246);
  dbeFavorecido = edit("dbeFavorecido", "FAVORECIDO", 444, 262, 184);

  rotulo("lbMatricula", "Matrícula", 8, 290);
  dbeMatricula = edit("dbeMatricula", "NUMERO_MATRICULA", 8, 306, 110);
  rotulo("lbLivro", "Livro", 126, 290);
  dbeLivro = edit("dbeLivro", "NUMERO_LIVRO", 126, 306, 90);
  rotulo("lbFolha", "Número Folha", 224, 290);
  dbeFolha = edit("dbeFolha", "NUMERO_FOLHA", 224, 306, 90);
  rotulo("lbCotaCapital", "Cota Capital Social", 322, 290, 140);
  dbeCotaCapital = edit("dbeCotaCapital", "VALOR_COTA_CAPITAL_SOCIAL", 322, 306, 130);

  rgTipoPessoa = new ui::DBRadioGroup(this, "rgTipoPessoa", p);
  rgTipoPessoa->SetCaption("Tipo Pessoa");
  rgTipoPessoa->SetItems({"Pessoa Jurídica Agropecuária", "Pessoa Jurídica Cooperativa", "Pessoa Física",
                          "Pessoa Jurídica em Geral"});
  // Paired by position with the captions above, so "Pessoa Física", the third one, stores "F".
  rgTipoPessoa->Values = {"A", "C", "F", "J"};
  rgTipoPessoa->SetColumns(2);
  rgTipoPessoa->SetBounds(8, 336, 620, 78);
  rgTipoPessoa->SetField(ui::BindField(&DS_Cooperado, "TIPO_PESSOA"));
  rotulo("lbObservacao", "Observação", 8, 422);
  mmObservacao = new ui::DBMemo(this, "mmObservacao", p);
  mmObservacao->SetBounds(8, 438, 620, 80);
  mmObservacao->SetField(ui::BindField(&DS_Cooperado, "OBSERVACAO"));
  FirstTabField = dbeDataAdmissao;
}

bool TF_Entidade2_Cooperado::Editando() const {
  return Q_Cooperado.State() == db::DataSetState::Edit || Q_Cooperado.State() == db::DataSetState::Insert;
}

// The one way into editing for the handlers that store a picked value and for the save; a second
// call does nothing.
void TF_Entidade2_Cooperado::Edita() {
  if (!Editando()) Q_Cooperado.Edit();  // an empty row set inserts
}

// Fills the heading and sets the controls without touching the member row. Looking at an entity
// that is no member and closing again therefore creates nothing.
void TF_Entidade2_Cooperado::FormShow(ui::Component*) {
  db::Query& e = Entidade();
  edNome->SetText(e.FieldByName("NOME").AsString());
  edCodigo->SetText(e.FieldByName("CODIGO_ENTIDADE").AsString());
  edCPF->SetText(e.FieldByName("CPF_CNPJ").AsString());
  edIE->SetText(e.FieldByName("RG_INSCRICAO").AsString());
  // Needed here because the bank controls are created visible and no click has happened yet.
  RegraFormaPagamento();
  const bool ativa = e.FieldByName("ATIVA").AsInteger() != 0;
  HabilitaControles(this, ativa);
  // Set after HabilitaControles, so these four stay read-only for an active entity as well.
  for (ui::Edit* f : {edNome, edCodigo, edCPF, edIE}) f->SetReadOnly(true);
  if (ativa) {
    B_Grava->SetEnabled(false);
  } else {
    // An inactive entity is shown for reading, and the exit button is switched on again so the
    // clerk can leave.
    B_Sair->SetEnabled(true);
  }
  if (ativa && dbeDataAdmissao->CanFocus()) dbeDataAdmissao->SetFocus();
}

// Shows the bank controls for "B" and "N" and hides them for any other value, the empty one
// included.
void TF_Entidade2_Cooperado::RegraFormaPagamento() {
  // Without a row and without an insert under way there is no value to read, so the form counts as
  // empty and the bank group is hidden.
  const std::string forma = Q_Cooperado.IsEmpty() && !Editando() ? std::string() : C("FORMA_PAGAMENTO").AsString();
  const bool banco = forma == "B" || forma == "N";
  // The list type is spelled out because labels, edits and a button are different classes and
  // share just the base pointer.
  for (ui::Control* c : std::initializer_list<ui::Control*>{lbBanco, dbeBanco, dbeNomeBanco, sbBanco, lbCodigoAgencia,
                                                            dbeCodigoAgencia, lbAgencia, dbeAgencia, lbConta, dbeConta})
    c->SetVisible(banco);
  // Clears the hidden bank data so it is not saved unseen: going from "B" to "D" empties bank,
  // agency and account. On a row that is merely being viewed nothing is written, and fields
  // already null are skipped to avoid needless change events.
  if (!banco && Editando())
    for (const char* c : {"CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_AGENCIA"})
      if (!C(c).IsNull()) C(c).Clear();
}

void TF_Entidade2_Cooperado::sbBancoClick(ui::Component*) {
  if (dbeBanco->CanFocus()) dbeBanco->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(std::string("SELECT ") + kPRG +
                                                  " CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TALVO_FIN.BANCO",
                                              1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  // Starts the edit, or the new member row, only after something was picked; a cancelled search
  // leaves the data set as it was.
  Edita();
  C("CODIGO_BANCO").SetValue(v);
  dbeBancoExit(dbeBanco);
}

// Refreshes the bank's name from its code, or clears it when the code is empty. Outside an edit
// the name read by the join still fits, so nothing is done.
void TF_Entidade2_Cooperado::dbeBancoExit(ui::Component*) {
  if (!Editando()) return;
  C("NOME_BANCO").SetValue(Vazio(C("CODIGO_BANCO"))
                               ? db::Value()
                               : BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", C("CODIGO_BANCO").AsString()));
}

void TF_Entidade2_Cooperado::sbContaClick(ui::Component*) {
  if (dbeNumeroConta->CanFocus()) dbeNumeroConta->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  // Lists just the accounts without children, the same rule BeforePost enforces, so a picked
  // account is not refused at the save for its level.
  const db::Value v = F_PesquisaGlobal2->Open(
      std::string("SELECT ") + kPRG +
          " CONTA \"Código\", DESCRICAO_CONTA \"Descrição\", CLASSIFICACAO \"Classificação\""
          " FROM TALVO_FIS.CONTA_CONTABIL WHERE TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) = 0"
          " ORDER BY CLASSIFICACAO",
      1, 2, 1, pgWordSearch);
  if (v.IsNull()) return;
  Edita();
  C("NUMERO_CONTA").SetValue(v);
  // Called directly because storing the number from code does not fire the edit's exit event.
  dbeNumeroContaExit(dbeNumeroConta);
}

// Looks the description up by the trimmed number, so " 1234 " finds account 1234. It changes the
// text on the screen; the stored code is settled at Post.
void TF_Entidade2_Cooperado::dbeNumeroContaExit(ui::Component*) {
  if (!Editando()) return;
  C("DESCRICAO_CONTA_CONTABIL")
      .SetValue(Vazio(C("NUMERO_CONTA"))
                    ? db::Value()
                    : BuscaCampo("TALVO_FIS.CONTA_CONTABIL", "DESCRICAO_CONTA", "CONTA",
                                 QString::fromStdString(C("NUMERO_CONTA").AsString()).trimmed().toStdString()));
}

// Writes the member row first and then the role link, and returns true when both succeeded;
// failures leave as exceptions.
bool TF_Entidade2_Cooperado::GravaDados() {
  db::Connection& s = DataModule_Library->Database1.Session();
  try {
    // Saving without an earlier change is allowed: this starts an edit, or an insert when the
    // entity has no member row.
    Edita();
    // Writes the link again from the entity detail's current row, so an existing member row also
    // ends up with that key.
    C("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
    // Runs BeforePost, so an account of a higher level stops the save here, before anything is
    // sent to the database.
    Q_Cooperado.Post();
    Q_Cooperado.ApplyUpdates();
    registro::VinculaPapelEntidade(s, Entidade().FieldByName("ID_ENTIDADE").Value(),
                                   F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("COOPERADO").Value());
  } catch (...) {
    // Brings the row back into editing, which keeps the save button enabled and the closing
    // question active, then passes the failure on.
    if (!Editando()) Q_Cooperado.Edit();
    throw;
  }
  // Comes after the role link on purpose: until then the cached changes still count as pending.
  Q_Cooperado.CommitUpdates();
  return true;
}

void TF_Entidade2_Cooperado::B_GravaClick(ui::Component*) {
  // Grava1 calls this handler too, and the menu item must not save while the button is disabled.
  if (!B_Grava->Enabled()) return;
  // Lets pending exit handlers fill names and apply the payment rule before the row is posted.
  ExecutaOnExit(*this, true);
  if (!GravaDados()) return;
  // Marks the dialog as saved before closing, so FormCloseQuery does not ask.
  SetModalResult(ui::mrOk);
  Close();
}

void TF_Entidade2_Cooperado::FormCloseQuery(ui::Component*, bool& canClose) {
  // With nothing being edited, or after a save, canClose keeps the value it came with.
  if (!Editando() || GetModalResult() == ui::mrOk) return;
  // The first callback saves through the same path as the button, the second drops the cached
  // changes; the shared question picks between them and sets canClose.
  registro::PerguntaGravarAoFechar(
      *this, [this] { return GravaDados(); }, [this] { registro::DescartaAlteracoes(Q_Cooperado); }, canClose);
}
