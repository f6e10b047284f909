/*
 * Edits one row that ties a supplier's ledger account, and optionally a company and a history
 * text, to an entry category. The caller runs PreparaDetalhe, which loads the row, and then
 * Executa, which starts the insert or the change. The user works with the account number and the
 * history code, while the table stores internal keys; the check before posting turns one into the
 * other. The labels follow the row through the data source's change event. After a successful save
 * the supplier screen re-reads its grid.
 */
#include "registry/roles/U_Entidade2_Fornecedor_Conta_Categoria.h"

#include <string>
#include <utility>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria = nullptr;

namespace {

const char* const kPRG = "/*PRG # 4372*/";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Null, empty and spaces only all count as blank: "   " is blank, " 7" is not. A field holding
// just spaces is thus treated as not filled by the lookups and checks below.
bool Vazio(const db::Value& v) { return v.IsNull() || v.AsString().find_first_not_of(' ') == std::string::npos; }

// The active-or-not last-level test and the release for suppliers, on the account CC.
const char* const kDoFornecedor =
    "EXISTS (SELECT 1 FROM TALVO_FIS.CONTA_CONTABIL_FORNECEDOR CF WHERE CF.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)";

// A company and its branches (the companies whose head company it is), on :E.
const char* const kDaEmpresa =
    "(CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :E))";

// The supplier account with that number of the company or of one of its branches.
ContaFornecedor LeConta(const db::Value& numero, const db::Value& empresa) {
  // One number may match several accounts, in the company and in its branches. Only the first row
  // is read, so the ORDER BY decides: with codes 50 and 70 for the same number, 50 is taken.
  // Inactive and upper-level accounts are returned too, so that the check before posting can say
  // which rule is broken.
  auto q = Sessao().Prepare(std::string("SELECT ") + kPRG +
                            " CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO_CONTA, NVL(CC.ATIVA, 0),"
                            " TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL)"
                            " FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :C AND " +
                            kDoFornecedor + " AND " + kDaEmpresa + " ORDER BY CC.CODIGO_CONTA_CONTABIL");
  q.Bind("C", numero);
  q.Bind("E", empresa);
  return LeContaFornecedor(q);
}

}  // namespace

// Reads the columns by position, so a statement given to it must select code, description, active
// flag and has-children flag in that order. Without a row the default value is returned, and
// callers test achou before using the rest.
ContaFornecedor LeContaFornecedor(db::Statement& q) {
  ContaFornecedor c;
  if (!q.Step()) return c;
  c.achou = true;
  c.codigo = q.Column(0);
  c.descricao = q.Column(1);
  c.ativa = q.Column(2).AsInteger() != 0;
  c.filhos = q.Column(3).AsInteger() != 0;
  return c;
}

TF_Entidade2_Fornecedor_Conta_Categoria::TF_Entidade2_Fornecedor_Conta_Categoria(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Fornecedor_Conta_Categoria") {
  SetCaption("Conta Categoria");
  SetClientSize(520, 240);
  qryContaCategoria.SetDatabase(&DataModule_Library->Database1);
  qryContaCategoria.SetCachedUpdates(true);
  qryContaCategoria.SetUpdateObject(&updContaCategoria);
  // The outer joins let a row with no company or history still open. The names, the account number
  // and the history code they bring serve the screen; the INSERT and UPDATE below write only the
  // keys.
  qryContaCategoria.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " CC.SEQUENCIAL_CONTA_CATEGORIA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.CODIGO_FORNECEDOR, CC.CODIGO_CONTA_CONTABIL,"
      " CC.ID_HISTORICO, CC.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, C.CONTA NUMERO_CONTA,"
      " H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO FROM TALVO_MAT.CONTA_CATEGORIA CC"
      " LEFT JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CC.CODIGO_EMPRESA"
      " LEFT JOIN TALVO_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL"
      " LEFT JOIN TALVO_FIS.HISTORICO H ON H.ID_HISTORICO = CC.ID_HISTORICO"
      " WHERE CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND CC.SEQUENCIAL_CONTA_CATEGORIA = :SEQUENCIAL");
  updContaCategoria.InsertSQL.SetText(
      "INSERT INTO TALVO_MAT.CONTA_CATEGORIA (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR,"
      " CODIGO_CONTA_CONTABIL, ID_HISTORICO, CODIGO_EMPRESA) VALUES (:SEQUENCIAL_CONTA_CATEGORIA,"
      " :SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CONTA_CONTABIL, :ID_HISTORICO, :CODIGO_EMPRESA)");
  // The row is matched by the OLD_ value of its key, and the supplier is not among the columns
  // set, so a change never moves a row to another supplier.
  updContaCategoria.ModifySQL.SetText(
      "UPDATE TALVO_MAT.CONTA_CATEGORIA SET SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA,"
      " CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, ID_HISTORICO = :ID_HISTORICO, CODIGO_EMPRESA = :CODIGO_EMPRESA"
      " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA");
  // Mandatory values are checked in qryContaCategoriaBeforePost with messages of its own; the keys
  // it derives may still be blank until then.
  qryContaCategoria.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // The key comes from the sequence as soon as the insert starts, so a cancelled insert leaves a
  // gap in the numbers. The supplier is the one stored by PreparaDetalhe, which must have run
  // before.
  qryContaCategoria.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_CONTA_CATEGORIA")
        .SetValue(Sessao().QueryValue("SELECT TALVO_MAT.SQ_CONTA_CATEGORIA.NEXTVAL FROM DUAL"));
    ds.FieldByName("CODIGO_FORNECEDOR").SetValue(fornecedor_);
  };
  qryContaCategoria.BeforePost = [this](db::DataSet& ds) { qryContaCategoriaBeforePost(ds); };

  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  int y = 8;
  // Lays out one row and moves y down by 46, so the rows start at 8, 54, 100 and 146. The captions
  // beside the edits sit 20 below their row's start and have to move with it: 54 + 20 gives the 74
  // of lbCategoria.
  auto linha = [&](const char* rotulo, const char* nomeEdit, const char* campo, const char* nomeBotao, ui::DBEdit*& e,
                   ui::SpeedButton*& b) {
    new ui::Label(this, std::string("lb") + nomeEdit, corpo, rotulo, {8, y, 150, 14});
    e = new ui::DBEdit(this, nomeEdit, corpo);
    e->SetBounds(8, y + 16, 110, 21);
    e->SetField(ui::BindField(&dsContaCategoria, campo));
    b = new ui::SpeedButton(this, nomeBotao, corpo);
    b->SetCaption("...");
    b->SetHint("Pesquisar (F3)");
    b->SetBounds(120, y + 16, 23, 21);
    y += 46;
  };
  auto texto = [&](const char* nome, const char* campo, int yy) {
    auto* t = new ui::DBText(this, nome, corpo);
    t->SetBounds(150, yy + 20, 360, 14);
    t->SetField(ui::BindField(&dsContaCategoria, campo));
  };
  linha("Empresa", "dbeEmpresa", "CODIGO_EMPRESA", "sbEmpresa", dbeEmpresa, sbEmpresa);
  texto("lbRazaoSocialEmpresa", "RAZAO_SOCIAL_EMPRESA", 8);
  linha("Categoria Entrada", "dbeCategoria", "SEQUENCIAL_CATEGORIA_ENTRADA", "sbCategoria", dbeCategoria, sbCategoria);
  lbCategoria = new ui::Label(this, "lbCategoria", corpo, "", {150, 74, 360, 14});
  linha("Conta Contábil", "dbeConta", "NUMERO_CONTA", "sbConta", dbeConta, sbConta);
  lbConta = new ui::Label(this, "lbConta", corpo, "", {150, 120, 360, 14});
  linha("Histórico", "dbeHistorico", "CODIGO_HISTORICO", "sbHistorico", dbeHistorico, sbHistorico);
  texto("lbDescricaoHistorico", "DESCRICAO_HISTORICO", 146);
  FirstTabField = dbeEmpresa;

  sbEmpresa->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::sbEmpresaClick);
  sbCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::sbCategoriaClick);
  sbConta->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::sbContaClick);
  sbHistorico->OnClick = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::sbHistoricoClick);
  dbeEmpresa->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::dbeEmpresaExit);
  dbeCategoria->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::dbeCategoriaExit);
  dbeConta->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::dbeContaExit);
  dbeHistorico->OnExit = ui::Handler(this, &TF_Entidade2_Fornecedor_Conta_Categoria::dbeHistoricoExit);
  // F3 presses the button beside the edit. Zeroing key marks the keystroke as used before the
  // search opens.
  for (auto [e, b] : {std::pair{dbeEmpresa, sbEmpresa}, std::pair{dbeCategoria, sbCategoria}, std::pair{dbeConta, sbConta},
                      std::pair{dbeHistorico, sbHistorico}}) {
    ui::SpeedButton* botao = b;
    e->OnKeyDown = [botao](ui::Component*, int& key, int) {
      if (key != Qt::Key_F3 || !botao->Enabled()) return;
      key = 0;
      botao->Click();
    };
  }
  // The account is emptied before the labels are refreshed, so its description goes with it. The
  // refresh writes captions and no field, so it does not set off this event again.
  dsContaCategoria.OnDataChange = [this](db::DataSource&, db::Field* campo) {
    // Another category empties the account: it is chosen for the category.
    if (campo && campo->FieldName() == "SEQUENCIAL_CATEGORIA_ENTRADA" && Editando())
      qryContaCategoria.FieldByName("NUMERO_CONTA").Clear();
    AtualizaDescricoes();
    B_Grava->SetEnabled(Editando());
  };
  dsContaCategoria.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(Editando()); };
  // The earlier handler runs first and may refuse the close by setting None; the query then stays
  // open, since the form is still in use.
  OnClose = [this, fechaBase = OnClose](ui::Component* s, ui::CloseAction& a) {
    if (fechaBase) fechaBase(s, a);
    if (a != ui::CloseAction::None) qryContaCategoria.Close();
  };
  F_Entidade2_Fornecedor_Conta_Categoria = this;
}

TF_Entidade2_Fornecedor_Conta_Categoria::~TF_Entidade2_Fornecedor_Conta_Categoria() {
  // A newer instance may have taken over the global pointer, so it is cleared only when it still
  // points here.
  if (F_Entidade2_Fornecedor_Conta_Categoria == this) F_Entidade2_Fornecedor_Conta_Categoria = nullptr;
}

bool TF_Entidade2_Fornecedor_Conta_Categoria::Editando() const {
  const auto s = qryContaCategoria.State();
  return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// A blank company means the current one, but only for finding accounts; the field itself stays
// blank.
db::Value TF_Entidade2_Fornecedor_Conta_Categoria::EmpresaDaLinha() const {
  const db::Value e = qryContaCategoria.FieldByName("CODIGO_EMPRESA").Value();
  return Vazio(e) ? db::Value(EmpresaAtual()) : e;
}

// The query is closed before its parameters change, so that Open reads the row asked for. When
// Insere is true the row read does not matter, as Executa starts a new one from the flag kept
// here.
void TF_Entidade2_Fornecedor_Conta_Categoria::PreparaDetalhe(const db::Value& CFornec, const db::Value& CSequencial,
                                                             bool Insere) {
  fornecedor_ = CFornec;
  insere_ = Insere;
  qryContaCategoria.Close();
  qryContaCategoria.ParamByName("CODIGO_FORNECEDOR").SetValue(CFornec);
  qryContaCategoria.ParamByName("SEQUENCIAL").SetValue(CSequencial);
  qryContaCategoria.Open();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::Executa() {
  if (insere_)
    NovoRegistro(qryContaCategoria);
  else
    AlteraRegistro(qryContaCategoria);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::Grava() { GravaContaCategoria(); }

// Turns a database error into a message and then a silent abort, so the caller does not go on as
// if the row were saved. The duplicate is recognised by the constraint name in the error text; any
// other database error gets the general message.
bool TF_Entidade2_Fornecedor_Conta_Categoria::GravaContaCategoria() {
  try {
    GravaRegistro(true);
  } catch (const db::DbError& e) {
    GetApplication()->MessageBox(std::string(e.what()).find("TALVO_MAT.MAT0135_0001") != std::string::npos
                                     ? "Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas."
                                     : "Erro durante a gravação dos dados.",
                                 "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
    throw ui::EAbort();
  }
  if (F_Entidade2_Fornecedor)
    F_Entidade2_Fornecedor->AtualizaGridContabilidade(qryContaCategoria.FieldByName("CODIGO_FORNECEDOR").Value());
  return true;
}

// --- lookups and exits ------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor_Conta_Categoria::sbEmpresaClick(ui::Component*) {
  // Offers only companies the user may use and that have at least one account; the check before
  // posting repeats both conditions for a typed code.
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string("SELECT ") + kPRG +
                                    " E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM TALVO_FIS.EMPRESA E"
                                    " WHERE TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM"
                                    " TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"
                                    " ORDER BY E.RAZAO_SOCIAL",
                                1, 2, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  if (!Editando()) qryContaCategoria.Edit();
  qryContaCategoria.FieldByName("CODIGO_EMPRESA").SetValue(v);
  dbeEmpresaExit(dbeEmpresa);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeEmpresaExit(ui::Component*) {
  if (!qryContaCategoria.Active()) return;
  const db::Value e = qryContaCategoria.FieldByName("CODIGO_EMPRESA").Value();
  const db::Value nome = Vazio(e) ? db::Value() : BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", e);
  // Comparing before touching the row keeps a mere pass through the edit from putting it in edit
  // state. Null and empty compare equal as text, so a blank company with no name returns here too.
  if (nome.AsString() == qryContaCategoria.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString()) return;
  if (!Editando()) qryContaCategoria.Edit();
  qryContaCategoria.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(nome);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbCategoriaClick(ui::Component*) {
  const db::Value v = registro::PesquisaPalavra(*this,
                                                std::string("SELECT ") + kPRG +
                                                    " DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA"
                                                    " \"Categoria Entrada\" FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
                                                    " WHERE ATIVA = 1 AND (DESCRICAO LIKE :wordsearch) ORDER BY DESCRICAO",
                                                2);
  if (v.IsNull()) return;
  if (!Editando()) qryContaCategoria.Edit();
  qryContaCategoria.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(v);
  dbeCategoriaExit(dbeCategoria);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCategoriaExit(ui::Component*) { AtualizaDescricoes(); }

// Only warns: sbContaClick opens the search all the same. The company filter applies when both the
// edit's text and the field hold a value; otherwise the accounts of all companies count. Unlike
// the search, it neither includes branches nor falls back to the current company.
void TF_Entidade2_Fornecedor_Conta_Categoria::VerificaContasParametrizadas() {
  const db::Value e = qryContaCategoria.Active() ? qryContaCategoria.FieldByName("CODIGO_EMPRESA").Value() : db::Value();
  db::Params p;
  std::string daEmpresa;
  if (!Vazio(db::Value(dbeEmpresa->Text())) && !Vazio(e)) {
    daEmpresa = " AND CC.CODIGO_EMPRESA = :E";
    p.push_back({"E", e});
  }
  const db::Value n = Sessao().QueryValue(
      std::string("SELECT ") + kPRG +
          " COUNT(1) QTD_CONTA FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1"
          " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND " +
          kDoFornecedor + daEmpresa,
      p);
  if (n.AsInteger() <= 0)
    ui::MessageDlg("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"", ui::mtInformation,
                   ui::mbOK);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbContaClick(ui::Component*) {
  if (!qryContaCategoria.Active()) return;
  VerificaContasParametrizadas();
  // The company goes into the statement as text, and the cast keeps it a whole number: 12 gives
  // "12", where to_string of the float would give "12.000000".
  const std::string e = std::to_string(static_cast<int64_t>(EmpresaDaLinha().AsFloat()));
  const db::Value v =
      PesquisaGlobal5(GetApplication())
          .Open(std::string("SELECT ") + kPRG +
                    " CC.CONTA \"Conta Contábil\", CC.DESCRICAO_CONTA \"Descrição\", CC.CLASSIFICACAO \"Classificação\""
                    " FROM TALVO_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1"
                    " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND " +
                    kDoFornecedor + " AND (CC.CODIGO_EMPRESA = " + e +
                    " OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE"
                    " F.CODIGO_EMPRESA_FILIAL = " + e + ")) ORDER BY CC.CLASSIFICACAO",
                1, 2, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  if (!Editando()) qryContaCategoria.Edit();
  qryContaCategoria.FieldByName("NUMERO_CONTA").SetValue(v);
  dbeContaExit(dbeConta);
}

// A blank account may be left for now and is refused at posting. An unknown number is stopped at
// once: the label is emptied, the focus returns to the edit and the abort ends the event. Inactive
// or upper-level accounts pass here and are caught at posting.
void TF_Entidade2_Fornecedor_Conta_Categoria::dbeContaExit(ui::Component*) {
  if (!qryContaCategoria.Active()) return;
  const db::Value numero = qryContaCategoria.FieldByName("NUMERO_CONTA").Value();
  if (Vazio(numero)) {
    lbConta->SetCaption("");
    return;
  }
  const ContaFornecedor c = LeConta(numero, EmpresaDaLinha());
  if (!c.achou) {
    ui::MessageDlg("Não foi localizado conta contábil para empresa, ou não existe no Velmorra!", ui::mtWarning, ui::mbOK);
    lbConta->SetCaption("");
    if (dbeConta->CanFocus()) dbeConta->SetFocus();
    ui::Abort();
  }
  lbConta->SetCaption(c.descricao.IsNull() ? "" : c.descricao.AsString());
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbHistoricoClick(ui::Component*) {
  const db::Value v = registro::PesquisaPalavra(*this,
                                                std::string("SELECT ") + kPRG +
                                                    " DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM"
                                                    " TALVO_FIS.HISTORICO WHERE (DESCRICAO LIKE :wordsearch)",
                                                2);
  if (v.IsNull()) return;
  if (!Editando()) qryContaCategoria.Edit();
  qryContaCategoria.FieldByName("CODIGO_HISTORICO").SetValue(v);
  dbeHistoricoExit(dbeHistorico);
}

// As with the company, an unchanged description leaves the row's state alone. Only the text is
// refreshed here; ID_HISTORICO is set at posting.
void TF_Entidade2_Fornecedor_Conta_Categoria::dbeHistoricoExit(ui::Component*) {
  if (!qryContaCategoria.Active()) return;
  const db::Value h = qryContaCategoria.FieldByName("CODIGO_HISTORICO").Value();
  const db::Value d = Vazio(h) ? db::Value() : BuscaCampo("TALVO_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", h);
  if (d.AsString() == qryContaCategoria.FieldByName("DESCRICAO_HISTORICO").AsString()) return;
  if (!Editando()) qryContaCategoria.Edit();
  qryContaCategoria.FieldByName("DESCRICAO_HISTORICO").SetValue(d);
}

// Runs on each data change and makes up to two lookups, skipping the one whose field is blank.
// Unlike dbeContaExit it gives no message for an unknown account and just empties the label, so it
// can run while a row is loading or half filled.
void TF_Entidade2_Fornecedor_Conta_Categoria::AtualizaDescricoes() {
  if (!qryContaCategoria.Active()) return;
  const db::Value categoria = qryContaCategoria.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
  const db::Value nome =
      Vazio(categoria)
          ? db::Value()
          : BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA", categoria);
  lbCategoria->SetCaption(nome.IsNull() ? "" : nome.AsString());
  const db::Value numero = qryContaCategoria.FieldByName("NUMERO_CONTA").Value();
  const ContaFornecedor c = Vazio(numero) ? ContaFornecedor() : LeConta(numero, EmpresaDaLinha());
  lbConta->SetCaption(c.achou && !c.descricao.IsNull() ? c.descricao.AsString() : "");
}

// --- checks before the row is written -----------------------------------------------------------------

void TF_Entidade2_Fornecedor_Conta_Categoria::qryContaCategoriaBeforePost(db::DataSet& ds) {
  // Does not return: the abort leaves the event and the post is dropped. The checks below rely on
  // that, for instance when they read c after the test that it was found.
  auto para = [](ui::Control* foco, const std::string& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    if (foco && foco->CanFocus()) foco->SetFocus();
    ui::Abort();
  };
  // Derived again on each post, so a history code changed or emptied by the user also changes the
  // stored id.
  const db::Value historico = ds.FieldByName("CODIGO_HISTORICO").Value();
  ds.FieldByName("ID_HISTORICO")
      .SetValue(Vazio(historico) ? db::Value()
                                 : BuscaCampo("TALVO_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", historico));
  const db::Value numero = ds.FieldByName("NUMERO_CONTA").Value();
  if (Vazio(numero)) para(dbeConta, "A conta contábil deve ser informada!");
  // With the company blank and 3 as the current one, the account must belong to company 3 or its
  // branches, while CODIGO_EMPRESA is still stored blank.
  const ContaFornecedor c = LeConta(numero, EmpresaDaLinha());
  if (!c.achou) para(dbeConta, "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!");
  if (!c.ativa) para(dbeConta, "Conta Contábil informada está desativada!!");
  if (c.filhos) para(dbeConta, "Conta Contábil informada não é de último nível!!");
  // The visible number becomes the stored key only after the account was found, active and of the
  // last level.
  ds.FieldByName("CODIGO_CONTA_CONTABIL").SetValue(c.codigo);
  const db::Value empresa = ds.FieldByName("CODIGO_EMPRESA").Value();
  if (!Vazio(empresa) &&
      Sessao()
              .QueryValue(std::string("SELECT ") + kPRG +
                              " COUNT(*) FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :E"
                              " AND TALVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM"
                              " TALVO_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
                          {{"E", empresa}})
              .AsInteger() == 0)
    para(dbeEmpresa,
         "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!");
  // A blank category is looked up as -1 instead of null. The test after it refuses a null answer
  // as well as any flag other than 1.
  const db::Value ativa = BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "ATIVA", "SEQUENCIAL_CATEGORIA_ENTRADA",
                                     Vazio(ds.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())
                                         ? db::Value(-1)
                                         : ds.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
  if (ativa.IsNull() || ativa.AsInteger() != 1) para(dbeCategoria, "A categoria informada não está ativa!");
}
