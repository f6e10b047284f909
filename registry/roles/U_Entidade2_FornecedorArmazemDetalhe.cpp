/*
 * Builds the form for one storage place of a supplier and fills its address and unit of measure
 * from lookups. It edits the current row of the supplier screen's warehouse query through its data
 * source, and no handler here posts or saves. A search button puts the chosen value in a field and
 * then calls the exit handler of the matching edit, so a picked value and a typed one go through
 * the same lookup. Field writes need the row in edit or insert state, which the search handlers
 * ensure and the exit handlers require.
 */
#include "registry/roles/U_Entidade2_FornecedorArmazemDetalhe.h"

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "registry/ServicosRegistro.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Unidade_Medida.h"

TF_Entidade2_FornecedorArmazemDetalhe::TF_Entidade2_FornecedorArmazemDetalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_FornecedorArmazemDetalhe") {
  SetCaption("Armazém Detalhe");
  SetClientSize(600, 400);
  // Without the supplier screen the data source has no dataset: FormShow and the search handlers
  // then return early and Editando answers false, so the exit handlers do nothing.
  if (F_Entidade2_Fornecedor) DS_Armazem.SetDataSet(&F_Entidade2_Fornecedor->qryArmazem);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [&](const char* nome, const char* texto, int x, int y, int w = 140) {
    return new ui::Label(this, nome, corpo, texto, {x, y, w, 14});
  };
  auto edit = [&](const char* nome, const char* campo, int x, int y, int w, bool maiusculas = false) {
    auto* e = new ui::DBEdit(this, nome, corpo);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Armazem, campo));
    if (maiusculas) e->SetCharCase(ui::CharCase::Upper);
    return e;
  };
  auto botao = [&](const char* nome, const char* texto, int x, int y, int w = 22) {
    auto* b = new ui::SpeedButton(this, nome, corpo);
    b->SetCaption(texto);
    b->SetBounds(x, y, w, 21);
    return b;
  };
  rotulo("lbFornecedor", "Código Fornecedor", 8, 8);
  dbeFornecedor = edit("dbeFornecedor", "CODIGO_FORNECEDOR", 8, 24, 80);
  sbPesquisaFornecedor = botao("sbPesquisaFornecedor", "...", 90, 24);
  lbRazaoSocial = rotulo("lbRazaoSocial", "", 118, 28, 460);
  rotulo("lbNome", "Nome Armazém", 8, 52);
  dbeNome = edit("dbeNome", "NOME", 8, 68, 400, true);
  rotulo("lbCep", "CEP", 8, 96);
  dbeCep = edit("dbeCep", "CEP", 8, 112, 90);
  sbPesquisaCep = botao("sbPesquisaCep", "...", 100, 112);
  sbCadastrarCep = botao("sbCadastrarCep", "Cadastrar Cep", 126, 112, 100);
  rotulo("lbEndereco", "Endereço", 8, 140);
  dbeEndereco = edit("dbeEndereco", "ENDERECO", 8, 156, 380, true);
  rotulo("lbBairro", "Bairro", 396, 140);
  dbeBairro = edit("dbeBairro", "BAIRRO", 396, 156, 196, true);
  rotulo("lbCidade", "Cidade", 8, 184);
  dbeCidade = edit("dbeCidade", "CIDADE", 8, 200, 300);
  rotulo("lbEstado", "UF", 316, 184, 30);
  dbeEstado = edit("dbeEstado", "ESTADO", 316, 200, 40);
  rotulo("lbFone", "Telefone", 364, 184);
  dbeFone = edit("dbeFone", "FONE", 364, 200, 130);
  rotulo("lbCapacidade", "Capacidade", 8, 228);
  dbeCapacidade = edit("dbeCapacidade", "CAPACIDADE_ARMAZENAMENTO", 8, 244, 140);
  rotulo("lbUnidade", "Unidade Medida", 156, 228);
  dbeUnidade = edit("dbeUnidade", "UNIDADE_MEDIDA", 156, 244, 70, true);
  sbPesquisaUnidade = botao("sbPesquisaUnidade", "...", 228, 244);
  sbCadastraUnidade = botao("sbCadastraUnidade", "+", 252, 244);
  sbCadastraUnidade->SetHint("Cadastrar Proprietário");
  rotulo("lbObservacao", "Observação", 8, 272);
  dbmObservacao = new ui::DBMemo(this, "dbmObservacao", corpo);
  dbmObservacao->SetBounds(8, 288, 584, 100);
  dbmObservacao->SetMaxLength(1000);
  dbmObservacao->SetField(ui::BindField(&DS_Armazem, "OBSERVACAO"));
  FirstTabField = dbeNome;
  // A show handler set by the base class is kept and run first; a plain assignment would drop it.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  sbPesquisaCep->OnClick = ui::Handler(this, &TF_Entidade2_FornecedorArmazemDetalhe::sbPesquisaCepClick);
  dbeCep->OnExit = ui::Handler(this, &TF_Entidade2_FornecedorArmazemDetalhe::dbeCepExit);
  sbCadastrarCep->OnClick = ui::Handler(this, &TF_Entidade2_FornecedorArmazemDetalhe::sbCadastrarCepClick);
  sbPesquisaUnidade->OnClick = ui::Handler(this, &TF_Entidade2_FornecedorArmazemDetalhe::sbPesquisaUnidadeClick);
  dbeUnidade->OnExit = ui::Handler(this, &TF_Entidade2_FornecedorArmazemDetalhe::dbeUnidadeExit);
  sbCadastraUnidade->OnClick = ui::Handler(this, &TF_Entidade2_FornecedorArmazemDetalhe::sbCadastraUnidadeClick);
  // F3 in either edit works as its search button, and a disabled button ignores the key. The
  // button is copied to a plain local because a lambda cannot capture a structured binding before
  // C++20.
  for (auto [e, b] : {std::pair{dbeCep, sbPesquisaCep}, std::pair{dbeUnidade, sbPesquisaUnidade}}) {
    ui::SpeedButton* botaoF3 = b;
    e->OnKeyDown = [botaoF3](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && botaoF3->Enabled()) botaoF3->Click();
    };
  }
}

// Needs a dataset on the data source and does not check for it: callers test GetDataSet or
// Editando first.
db::Field& TF_Entidade2_FornecedorArmazemDetalhe::C(const char* campo) { return DS_Armazem.GetDataSet()->FieldByName(campo); }

bool TF_Entidade2_FornecedorArmazemDetalhe::Editando() const {
  const db::DataSet* q = DS_Armazem.GetDataSet();
  return q && (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert);
}

void TF_Entidade2_FornecedorArmazemDetalhe::FormShow(ui::Component*) {
  if (!DS_Armazem.GetDataSet()) return;
  lbRazaoSocial->SetCaption(
      BuscaCampo("TALVO_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", C("CODIGO_FORNECEDOR").AsString()).AsString());
  // A warehouse always belongs to the supplier of the screen.
  dbeFornecedor->SetEnabled(false);
  sbPesquisaFornecedor->SetEnabled(false);
}

// Cancelling gives null and leaves the row as it was. The exit handler is called by hand because
// setting the field from code does not leave the edit; without it city, street and state would
// still belong to the earlier postal code.
void TF_Entidade2_FornecedorArmazemDetalhe::sbPesquisaCepClick(ui::Component*) {
  if (!DS_Armazem.GetDataSet()) return;
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\""
      " FROM TALVO_FIN.CEP CEP JOIN TALVO_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE",
      1, 3, 1, pgWordSearch);
  if (v.IsNull()) return;
  if (!Editando()) DS_Armazem.GetDataSet()->Edit();
  C("CEP").SetValue(v);
  dbeCepExit(dbeCep);
}

// Replaces city, street and state whenever the edit is left while the row is being edited, so text
// typed into these three gives way to the registry's. The district is not in the query and stays
// as typed. A code found with "Campinas", "Rua A" and "SP" fills CIDADE, ENDERECO and ESTADO in
// that order.
void TF_Entidade2_FornecedorArmazemDetalhe::dbeCepExit(ui::Component*) {
  if (!Editando()) return;
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT C.DESCRICAO, CEP.LOGRADOURO, C.UF FROM TALVO_FIN.CEP CEP JOIN TALVO_FIN.CIDADE C"
      " ON CEP.CODIGO_CIDADE = C.ID_CIDADE WHERE CEP.CEP = :CEP");
  q.Bind("CEP", C("CEP").AsString());
  if (q.Step()) {
    C("CIDADE").SetValue(q.Column(0));
    C("ENDERECO").SetValue(q.Column(1));
    C("ESTADO").SetValue(q.Column(2));
  } else {
    // An unknown postal code is no error: what it would have filled is emptied.
    for (const char* c : {"CIDADE", "ENDERECO", "ESTADO"}) C(c).Clear();
  }
}

// AbrePesquisaCep gives a callable that may be empty, so it is tested before the call. Nothing is
// read back here: the row's CEP is not set by this button.
void TF_Entidade2_FornecedorArmazemDetalhe::sbCadastrarCepClick(ui::Component*) {
  if (AbrePesquisaCep())
    AbrePesquisaCep()(this);
  else
    FuncaoNaoDisponivel("Pesquisa CEP");
}

void TF_Entidade2_FornecedorArmazemDetalhe::sbPesquisaUnidadeClick(ui::Component*) {
  if (!DS_Armazem.GetDataSet()) return;
  dbeUnidade->SetFocus();
  if (!F_PesquisaGlobal) F_PesquisaGlobal = ui::Form::Create<TF_PesquisaGlobal>(GetApplication());
  // The search form is shared and kept between uses, so its statement, result column and search
  // mode are set again before each opening. ResultField 2 picks "Código", the second column of the
  // SELECT; swapping the columns means changing it too.
  F_PesquisaGlobal->Query.Close();
  F_PesquisaGlobal->Query.SQL().SetText(
      "SELECT Descricao \"Descrição\", Codigo_Unidade_Medida \"Código\" FROM TALVO_Mat.Unidade_Medida");
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const db::Value v = F_PesquisaGlobal->Open();
  if (v.IsNull()) return;
  if (!Editando()) DS_Armazem.GetDataSet()->Edit();
  C("UNIDADE_MEDIDA").SetValue(v);
  dbeUnidadeExit(dbeUnidade);
}

void TF_Entidade2_FornecedorArmazemDetalhe::dbeUnidadeExit(ui::Component*) {
  if (!Editando() || C("UNIDADE_MEDIDA").AsString().empty()) return;
  // The stored code of the unit typed (empty when there is none).
  C("UNIDADE_MEDIDA").SetValue(BuscaCampo("TALVO_MAT.UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA",
                                          C("UNIDADE_MEDIDA").AsString()));
}

void TF_Entidade2_FornecedorArmazemDetalhe::sbCadastraUnidadeClick(ui::Component*) {
  dbeUnidade->SetFocus();
  F_Unidade_Medida = ui::Form::Create<TF_Unidade_Medida>(GetApplication());
  // Frees the form at the end of the scope, also when ShowModal leaves by an exception.
  struct Libera {
    ui::Component* f;
    ~Libera() { ui::Free(f); }
  } libera{F_Unidade_Medida};
  F_Unidade_Medida->ShowModal();
}
