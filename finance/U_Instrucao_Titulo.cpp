/*
 * Lets the user give a collection instruction to the titles of a sales return. AbreDevolucao loads
 * the titles and the return's values before the screen is shown; the edits choose the instruction
 * and, for a change of species, the company and bank account. Adding copies the chosen titles into
 * Q_Instrucao, a work list held in memory, with the detail dialog editing its current row through
 * the shared data source. Confirming writes the list to the database, links the rows to the return
 * and removes those titles from the upper grid. On closing, the instructed total may be compared
 * with the return, and a refusal withdraws what was confirmed here.
 */
#include "finance/U_Instrucao_Titulo.h"

#include "platform/db/Decimal.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/GridSort.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

// Set by the constructor and cleared by the destructor of the instance it points to; the dialog's
// pointer below works the same way.
TF_Instrucao_Titulo* F_Instrucao_Titulo = nullptr;
TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe = nullptr;

namespace {

const QColor kJanela(Qt::white);
const QColor kMenu(240, 240, 240);
const char* const kAtencao = ".:: Atenção ::.";
const char* const kNenhum = "< Nenhum >";

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Turns a NULL column into an empty string, so captions can be built without testing each value.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Only mtInformation gets the information icon; every other kind is shown as a warning.
void Aviso(ui::Component* c, const std::string& texto, ui::MsgDlgType tipo = ui::mtWarning) {
  c->GetApplication()->MessageBox(texto, kAtencao, tipo == ui::mtInformation ? ui::MB_ICONINFORMATION : ui::MB_ICONWARNING);
}

// The work list: one typed row over DUAL, deleted as the screen opens.
const char* const kLista =
    "SELECT 0 SEQUENCIAL_TITULO_RECEBER, RPAD(' ', 30) NUMERO_TITULO, RPAD(' ', 30) NUMERO_TITULO_BANCO,"
    " TRUNC(SYSDATE) DATA_VENCIMENTO, 0.01 VALOR, RPAD(' ', 40) FAVORECIDO, 0 CODIGO_INSTRUCAO_COBRANCA,"
    " 0 ID_INSTRUCAO_COBRANCA, TRUNC(SYSDATE) DATA, 0 USUARIO, RPAD(' ', 30) COMPLEMENTO, RPAD(' ', 40) DESCRICAO_INSTRUCAO,"
    " 0 ID_ESPECIE_COBRANCA, RPAD(' ', 1024) OBSERVACAO, 0 SEQUENCIAL_CONTA_CORRENTE FROM DUAL";

}  // namespace

// --- the bank account ------------------------------------------------------------

void TContaCorrente::carregaDados(double sequencial) {
  // The key is a number formatted without decimals, so it can stand in the statement itself. The
  // inner joins also drop an account whose agency or bank row is missing; that case is treated
  // like an unknown key.
  auto q = AbreConsulta(
      "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, A.CODIGO_BANCO, C.NOME, B.NOME NOME_BANCO, A.CODIGO_AGENCIA,"
      " A.NOME NOME_AGENCIA FROM TALVO_FIN.CONTA_CORRENTE C"
      "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      "  JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
      " WHERE C.SEQUENCIAL_CONTA_CORRENTE = " + db::FormatFloat("0", sequencial));
  // An account that is not found must not leave the fields of the previous one standing, so the
  // whole object is reset.
  if (q->IsEmpty()) return limpaDados();
  sequencialContaCorrente = q->Fields(0).AsFloat();
  numeroConta = NumeroOuPadrao(q->Fields(1).AsString(), 0);
  codigoBanco = q->Fields(2).AsFloat();
  descricaoConta = Texto(q->Fields(3).Value());
  nomeBanco = Texto(q->Fields(4).Value());
  codigoAgencia = Texto(q->Fields(5).Value());
  nomeAgencia = Texto(q->Fields(6).Value());
}

// Assigning a fresh object resets all fields together, including any added to the class later.
void TContaCorrente::limpaDados() { *this = TContaCorrente(); }

// --- the screen ----------------------------------------------------------------------

TF_Instrucao_Titulo::TF_Instrucao_Titulo(ui::Component* owner) : TF_Single_Form(owner, "F_Instrucao_Titulo") {
  SetCaption("Instruções");
  SetClientSize(900, 600);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Titulo, &Q_Instrucao, &Q_Parametro, &Q_Parametros_Financeiro, &Q_VerificaInstrucao})
    q->SetDatabase(base);
  Q_Instrucao.SQL().SetText(kLista);
  // With cached updates, the rows appended and deleted here stay in memory. The database sees them
  // through the explicit INSERT in b_confirmarClick.
  Q_Instrucao.SetCachedUpdates(true);
  Q_Instrucao.SetUpdateObject(&Upd_Instrucao);
  // Fields are formatted after opening, so the format is set again whenever the dataset is
  // reopened.
  Q_Instrucao.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* f = ds.FindField("VALOR")) f->DisplayFormat = ",0.00";
  };
  // The title query is replaced and reopened by sorting and confirming, and its columns come from
  // the caller's statement; hence the formats are set here and a missing column is skipped.
  Q_Titulo.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"Valor", "VALOR_ABERTO", "ABATIMENTO"})
      if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
  };
  // Gives the highest instruction code that the lookup in b_instrucaoClick offers.
  Q_Parametro.SQL().SetText(
      "SELECT CODIGO_INSTRUCAO_COBRANCA FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // Holds the codes PresetInstrucao chooses from; FormCloseQuery also takes the integral code from
  // here.
  Q_Parametros_Financeiro.SQL().SetText(
      "SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, INSTRUCAO_PARCIAL_DEPOSITO, INSTRUCAO_INTEGRAL_DEPOSITO,"
      " CLASSIFICACAO_SEM_ENVIO, CLASSIFICACAO_COM_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO"
      "  FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
  // Complements are numbers written with "." as the decimal point.
  Q_VerificaInstrucao.SQL().SetText(
      "SELECT NVL(SUM(TO_NUMBER(IT.COMPLEMENTO)), 0) TOTAL FROM TALVO_FIN.INSTRUCAO_TITULO IT"
      "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
      " WHERE IC.CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO"
      "   AND IT.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER"
      "         FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");

  auto* topo = new ui::Panel(this, "pnlInstrucao", this);
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(112);
  auto rotulo = [this](const char* nome, const std::string& texto, int x, int y, QWidget* pai, int w = 120) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto edit = [this](const char* nome, int x, int y, int w, QWidget* pai) {
    auto* e = new ui::Edit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  auto botao = [this](const char* nome, QWidget* pai, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption("...");
    b->SetBounds(x, y, 22, 21);
    return b;
  };
  auto* tituloInstrucao = rotulo("lblTituloInstrucao", "Ins&trução", 8, 6, topo);
  Edit_Instrucao = edit("Edit_Instrucao", 8, 22, 70, topo);
  tituloInstrucao->SetFocusControl(Edit_Instrucao);
  b_instrucao = botao("b_instrucao", topo, 80, 22);
  Lb_Instrucao = rotulo("Lb_Instrucao", kNenhum, 108, 26, topo, 300);
  auto* tituloEspecie = rotulo("lblTituloEspecie", "Espécie Co&brança", 8, 50, topo);
  Edit_Especie = edit("Edit_Especie", 8, 66, 70, topo);
  tituloEspecie->SetFocusControl(Edit_Especie);
  b_especie = botao("b_especie", topo, 80, 66);
  lblEspecie = rotulo("lblEspecie", kNenhum, 108, 70, topo, 300);
  // This panel's visibility doubles as state: while it is visible, adding requires a valid account
  // and the row stores its key.
  pnlContaCorrente = new ui::Panel(this, "pnlContaCorrente", topo);
  pnlContaCorrente->SetBounds(420, 2, 470, 106);
  rotulo("lblTituloLocal", "Local ", 8, 6, pnlContaCorrente, 50);
  EdtEmpresaLocal = edit("EdtEmpresaLocal", 8, 22, 60, pnlContaCorrente);
  b_empresa_local = botao("b_empresa_local", pnlContaCorrente, 70, 22);
  lblEmpresaLocal = rotulo("lblEmpresaLocal", "", 98, 26, pnlContaCorrente, 360);
  rotulo("lblTituloConta", "Conta Corrente ", 8, 50, pnlContaCorrente, 100);
  EdtContaCorrente = edit("EdtContaCorrente", 8, 66, 100, pnlContaCorrente);
  b_conta_corrente = botao("b_conta_corrente", pnlContaCorrente, 110, 66);
  lblConta = rotulo("lblConta", "", 138, 52, pnlContaCorrente, 320);
  lblBanco = rotulo("lblBanco", "", 138, 68, pnlContaCorrente, 320);
  lblAgencia = rotulo("lblAgencia", "", 138, 84, pnlContaCorrente, 320);

  auto* meio = new ui::Panel(this, "pnlTitulos", this);
  meio->SetAlign(ui::Align::Top);
  meio->SetHeight(230);
  DBGrid1 = new ui::DBGrid(this, "DBGrid1", meio);
  DBGrid1->SetBounds(4, 4, 780, 222);
  // Several titles may be marked; b_adicionaClick takes another path from two marks upwards.
  DBGrid1->SetMultiSelect(true);
  DBGrid1->SetDataSource(&DS_Titulo);
  DBGrid1->SetReadOnly(true);
  // The columns of the returns screen's statement.
  const std::tuple<const char*, int> titulos[] = {
      {"Chave", 60}, {"Numero", 100}, {"Codigo Empresa", 60}, {"Especie", 55}, {"Favorecido", 170},
      {"Vencimento", 80}, {"Valor", 85}, {"VALOR_ABERTO", 85}, {"NUMERO_TITULO_BANCO", 100}, {"Borderô", 60}};
  for (const auto& [campo, largura] : titulos) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + campo, DBGrid1, campo);
    c->SetWidth(largura);
    if (std::string(campo) == "VALOR_ABERTO") c->SetCaption("Em Aberto");
    else if (std::string(campo) == "NUMERO_TITULO_BANCO") c->SetCaption("No Título Banco");
    else c->SetCaption(campo);
  }
  b_seleciona = new ui::Button(this, "b_seleciona", meio);
  b_seleciona->SetCaption("Selecionar &Todos");
  b_seleciona->SetBounds(790, 4, 104, 25);
  b_adiciona = new ui::Button(this, "b_adiciona", meio);
  b_adiciona->SetCaption("&Adiciona");
  b_adiciona->SetBounds(790, 34, 104, 25);

  auto* baixo = new ui::Panel(this, "pnlLista", this);
  baixo->SetAlign(ui::Align::Client);
  DBGrid2 = new ui::DBGrid(this, "DBGrid2", baixo);
  DBGrid2->SetBounds(4, 4, 780, 180);
  DBGrid2->SetDataSource(&DS_Instrucao);
  DBGrid2->SetReadOnly(true);
  const std::tuple<const char*, const char*, int> colunas[] = {
      {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70}, {"NUMERO_TITULO", "Número", 110},
      {"NUMERO_TITULO_BANCO", "No Título Banco", 110}, {"DATA_VENCIMENTO", "Vencimento", 85},
      {"VALOR", "Valor", 90}, {"DESCRICAO_INSTRUCAO", "Instrução", 120}, {"COMPLEMENTO", "Complemento", 90},
      {"OBSERVACAO", "Observação", 200}};
  for (const auto& [campo, titulo, largura] : colunas) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid2") + campo, DBGrid2, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  lblTotal = rotulo("lblTotal", "Total 0,00", 600, 190, baixo, 180);
  lblTotal->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  b_remove = new ui::Button(this, "b_remove", baixo);
  b_remove->SetCaption("&Remove");
  b_remove->SetBounds(790, 4, 104, 25);
  b_confirmar = new ui::Button(this, "b_confirmar", baixo);
  b_confirmar->SetCaption("&Confirmar");
  b_confirmar->SetHint("Confirmar operação");
  b_confirmar->SetBounds(790, 34, 104, 25);

  OnShow = ui::Handler(this, &TF_Instrucao_Titulo::FormShow);
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  Edit_Instrucao->OnExit = ui::Handler(this, &TF_Instrucao_Titulo::Edit_InstrucaoExit);
  Edit_Especie->OnExit = ui::Handler(this, &TF_Instrucao_Titulo::Edit_EspecieExit);
  EdtEmpresaLocal->OnExit = ui::Handler(this, &TF_Instrucao_Titulo::EdtEmpresaLocalExit);
  // The method returns a bool that b_adicionaClick needs, so a lambda drops it for the event.
  EdtContaCorrente->OnExit = [this](ui::Component* s) { EdtContaCorrenteExit(s); };
  b_instrucao->OnClick = ui::Handler(this, &TF_Instrucao_Titulo::b_instrucaoClick);
  b_especie->OnClick = ui::Handler(this, &TF_Instrucao_Titulo::b_especieClick);
  b_empresa_local->OnClick = ui::Handler(this, &TF_Instrucao_Titulo::b_empresa_localClick);
  // Runs the same method as leaving the field. The sender tells it that this is a lookup, for
  // which the number may be empty.
  b_conta_corrente->OnClick = [this](ui::Component* s) { EdtContaCorrenteExit(s); };
  // F3 opens the field's lookup.
  const std::pair<ui::Edit*, ui::SpeedButton*> pesquisas[] = {{Edit_Instrucao, b_instrucao},
                                                              {Edit_Especie, b_especie},
                                                              {EdtEmpresaLocal, b_empresa_local},
                                                              {EdtContaCorrente, b_conta_corrente}};
  // The button is copied into a named capture because it comes from a structured binding and must
  // outlive the loop.
  for (const auto& [edit, botao] : pesquisas)
    edit->OnKeyDown = [b = botao](ui::Component*, int& k, int) {
      if (k == Qt::Key_F3 && b->Enabled()) b->Click();
    };
  PopupTitulos = new ui::PopupMenu(this, "PopupTitulos");
  Adiciona1 = AddMenuItem(*this, PopupTitulos, "Adiciona1", "&Adiciona", "Ins");
  DBGrid1->SetPopupMenu(PopupTitulos);
  // The menu goes through the button, so its shortcut does nothing while adding is disabled.
  Adiciona1->OnClick = [this](ui::Component*) {
    if (b_adiciona->Enabled()) b_adiciona->Click();
  };
  PopupInstrucoes = new ui::PopupMenu(this, "PopupInstrucoes");
  Remove1 = AddMenuItem(*this, PopupInstrucoes, "Remove1", "&Remove", "Ctrl+Del");
  DBGrid2->SetPopupMenu(PopupInstrucoes);
  Remove1->OnClick = [this](ui::Component*) {
    if (b_remove->Enabled()) b_remove->Click();
  };
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) { DBGrid1TitleClick(c); };
  b_seleciona->OnClick = ui::Handler(this, &TF_Instrucao_Titulo::b_selecionaClick);
  b_adiciona->OnClick = ui::Handler(this, &TF_Instrucao_Titulo::b_adicionaClick);
  b_remove->OnClick = ui::Handler(this, &TF_Instrucao_Titulo::b_removeClick);
  b_confirmar->OnClick = ui::Handler(this, &TF_Instrucao_Titulo::b_confirmarClick);
  // One dialog serves the whole life of the screen. It is bound to the work list's data source and
  // so edits whichever row is current there.
  detalhe_ = ui::Form::Create<TF_Instrucao_Titulo_Detalhe>(this);
  detalhe_->LigaDados(&DS_Instrucao);
  F_Instrucao_Titulo = this;
}

TF_Instrucao_Titulo::~TF_Instrucao_Titulo() {
  if (F_Instrucao_Titulo == this) F_Instrucao_Titulo = nullptr;
}

// Must run before the screen is shown, since FormShow enables adding by the state of Q_Titulo. The
// statement in d needs a SEQUENCIAL_PEDIDO parameter and the column names that the grid and
// PreencheLinha read.
void TF_Instrucao_Titulo::AbreDevolucao(const TDevolucaoInstrucao& d, const db::Value& instrucaoInicial) {
  devolucao = true;
  Devolucao = d;
  Q_Titulo.Close();
  Q_Titulo.SQL().SetText(d.sql_titulos);
  Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(d.sequencial_pedido);
  Q_Titulo.Open();
  // Fills in the text and caption without the exit check, so the species field is not switched on
  // here. Whether the instruction is permitted is tested when the user leaves the field or adds a
  // title.
  if (!instrucaoInicial.IsNull()) {
    Edit_Instrucao->SetText(instrucaoInicial.AsString());
    const TInstrucaoCobranca i = LeInstrucaoCobranca(instrucaoInicial, false);
    if (i.encontrada) Lb_Instrucao->SetCaption(i.descricao);
  }
}

void TF_Instrucao_Titulo::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  pnlContaCorrente->SetVisible(false);
  LimpaClausulaIn(0);
  // List 5 collects the titles confirmed on this screen and is emptied, so an earlier showing
  // hides none of them.
  LimpaClausulaIn(5);
  lblEspecie->SetCaption(kNenhum);
  // The statement yields one made-up row that is there to give the columns their types. It is
  // deleted, the pending change discarded and the query reopened; the loop then empties it again,
  // leaving an open dataset with typed columns and no rows.
  Q_Instrucao.Close();
  Q_Instrucao.Open();
  Q_Instrucao.First();
  Q_Instrucao.Delete();
  Q_Instrucao.CancelUpdates();
  Q_Instrucao.Close();
  Q_Instrucao.Open();
  while (!Q_Instrucao.IsEmpty()) Q_Instrucao.Delete();
  valor_total = 0;
  AtualizaTotal();
  // The species stays locked until an instruction that changes it has been entered.
  Edit_Especie->SetEnabled(false);
  b_especie->SetEnabled(false);
  // Without a loaded title there is nothing to add, and PreencheLinha would have no row to read.
  b_adiciona->SetEnabled(Q_Titulo.Active() && !Q_Titulo.IsEmpty());
  // Reopened at each showing, so the parameters are those of the company current at that moment.
  for (db::Query* q : {&Q_Parametro, &Q_Parametros_Financeiro}) {
    q->Close();
    q->ParamByName("CODIGO_EMPRESA").SetAsInteger(EmpresaAtual());
    q->Open();
  }
}

// The enabled state of the species field is the flag for a species change; code that switches that
// field therefore also changes what is stored in a row.
bool TF_Instrucao_Titulo::Troca() const { return Edit_Especie->Enabled(); }

// Whoever gets a result back may rely on the instruction being both found and permitted, since the
// other cases leave through Abort. Empty text is looked up as NULL.
TInstrucaoCobranca TF_Instrucao_Titulo::LeInstrucao() {
  const std::string codigo = Trim(Edit_Instrucao->Text());
  TInstrucaoCobranca i = LeInstrucaoCobranca(codigo.empty() ? db::Value() : db::Value(codigo), false);
  if (!i.encontrada) {
    ui::MessageDlg("Instrução cobrança inválida !", ui::mtError, ui::mbOK);
    if (Edit_Instrucao->CanFocus()) Edit_Instrucao->SetFocus();
    ui::Abort();
  }
  if (!i.permitida) {
    ui::MessageDlg(TextoInstrucaoNaoPermitida(i.descricao), ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  return i;
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit(ui::Component*) {
  // Reset first, so that a code rejected by LeInstrucao does not keep the description of the one
  // before it.
  Lb_Instrucao->SetCaption(kNenhum);
  if (Trim(Edit_Instrucao->Text()).empty()) return;
  const TInstrucaoCobranca i = LeInstrucao();
  Lb_Instrucao->SetCaption(i.descricao);
  // Kind "I" in campo_modificacao marks an instruction that changes the collection species.
  const bool especie = i.campo_modificacao == "I";
  // Has to come before the focus call below, because a disabled field cannot take the focus.
  Edit_Especie->SetEnabled(especie);
  b_especie->SetEnabled(especie);
  if (especie) {
    if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    return;
  }
  // Any other instruction needs neither species nor account. All of that input goes, or an account
  // chosen for an earlier species change could end up in the new rows.
  for (ui::Edit* e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente}) e->SetText("");
  lblEspecie->SetCaption(kNenhum);
  for (ui::Label* l : {lblEmpresaLocal, lblConta, lblBanco, lblAgencia}) l->SetCaption("");
  contaCorrenteSelecionada.limpaDados();
  pnlContaCorrente->SetVisible(false);
  if (DBGrid1->Enabled() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

// Decides two things from the species: whether a bank account is needed, and which group of return
// instructions is preset. An empty or unknown code ends in Abort, so neither is decided on a bad
// species.
void TF_Instrucao_Titulo::Edit_EspecieExit(ui::Component*) {
  if (Trim(Edit_Especie->Text()).empty()) {
    ui::MessageDlg("É necessário selecionar uma Espécie Cobrança!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  auto q = std::make_unique<db::Query>(&DataModule_Library->Database1);
  q->SQL().SetText("SELECT DESCRICAO, TIPO, COBRANCA_ELETRONICA FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e");
  q->ParamByName("e").SetAsString(Trim(Edit_Especie->Text()));
  q->Open();
  // Hidden before the result is examined, so an unknown species does not leave the account panel
  // of the previous one open.
  pnlContaCorrente->SetVisible(false);
  if (q->IsEmpty()) {
    // No instruction is given for a species that does not exist.
    lblEspecie->SetCaption(kNenhum);
    Aviso(this, "Espécie de Cobrança não cadastrada!");
    if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    ui::Abort();
  }
  // Species of type "CO" require a company and an account.
  pnlContaCorrente->SetVisible(Texto(q->FieldByName("TIPO").Value()) == "CO");
  lblEspecie->SetCaption(Texto(q->FieldByName("DESCRICAO").Value()));
  // Despite its name, this flag records whether the species uses electronic collection;
  // PresetInstrucao takes the codes from it.
  mudouEspecie_ = q->FieldByName("COBRANCA_ELETRONICA").AsFloat() == 1;
  PresetInstrucao();
}

// Picks the instruction configured for the kind of return. For tipo 1 and abrangencia 1, an
// electronic species gives CODIGO_INSTRUCAO_INTEGRAL and another one INSTRUCAO_INTEGRAL_DEPOSITO.
// Combinations without a rule, and parameters left NULL, keep the instruction already typed.
void TF_Instrucao_Titulo::PresetInstrucao() {
  if (!devolucao || Q_Parametros_Financeiro.IsEmpty()) return;
  const bool e = mudouEspecie_;
  auto P = [this](const char* c) { return Q_Parametros_Financeiro.FieldByName(c).Value(); };
  const TDevolucaoInstrucao& d = Devolucao;
  db::Value codigo;
  // This case must come first: tipo 0 also matches the next branch, and there a classification
  // would get the partial or integral code.
  if (d.tipo == 6 || (d.tipo == 0 && d.classificacao)) {
    codigo = P(e ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO");
  } else if (d.tipo == 0 || d.tipo == 1) {
    if (d.abrangencia == 0) codigo = P(e ? "CODIGO_INSTRUCAO_PARCIAL" : "INSTRUCAO_PARCIAL_DEPOSITO");
    else if (d.abrangencia == 1) codigo = P(e ? "CODIGO_INSTRUCAO_INTEGRAL" : "INSTRUCAO_INTEGRAL_DEPOSITO");
  }
  if (d.tipo == 8) codigo = P(e ? "DEVOLUCAO_OUTRA_VENDA_C_ENVIO" : "DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
  if (codigo.IsNull()) return;
  // Edit_InstrucaoExit is not run for the preset code, so the species field stays enabled and
  // Troca() keeps its answer.
  Edit_Instrucao->SetText(codigo.AsString());
  Lb_Instrucao->SetCaption(LeInstrucaoCobranca(codigo, false).descricao);
}

void TF_Instrucao_Titulo::EdtEmpresaLocalExit(ui::Component*) {
  // An empty company is accepted here; EdtContaCorrenteExit asks for it when an account is chosen.
  if (Trim(EdtEmpresaLocal->Text()).empty()) return;
  const db::Value nome =
      BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", db::Value(Trim(EdtEmpresaLocal->Text())));
  if (nome.IsNull()) {
    Aviso(this, "Empresa Local não cadastrada!");
    lblEmpresaLocal->SetCaption("");
    if (EdtEmpresaLocal->CanFocus()) EdtEmpresaLocal->SetFocus();
    // Returns without Abort: the user is warned and sent back to the field, but the calling action
    // is not broken off.
    return;
  }
  lblEmpresaLocal->SetCaption(nome.AsString());
}

// Finds the one account that fits the species' bank, the company and the typed number, and loads
// it into contaCorrenteSelecionada. It serves the field's exit, the lookup button and
// b_adicionaClick, and returns true only when an account has been loaded. Species, bank and
// company are checked in that order because the search below is limited by them.
bool TF_Instrucao_Titulo::EdtContaCorrenteExit(ui::Component* sender) {
  const std::string especie = Trim(Edit_Especie->Text());
  if (especie.empty()) {
    Aviso(this, "Informe a Epécie de Cobrança!");
    if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    return false;
  }
  auto e = std::make_unique<db::Query>(&DataModule_Library->Database1);
  e->SQL().SetText("SELECT CODIGO_BANCO FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e");
  e->ParamByName("e").SetAsString(especie);
  e->Open();
  if (e->IsEmpty()) {
    Aviso(this, "Espécie de Cobrança não cadastrada!");
    return false;
  }
  // The account must belong to the species' bank, so without one there is nothing to search by.
  if (e->Fields(0).IsNull()) {
    Aviso(this, "Banco não informado na Epécie de Cobrança!");
    return false;
  }
  if (Trim(EdtEmpresaLocal->Text()).empty()) {
    Aviso(this, "Informe a Empresa Local!", ui::mtInformation);
    return false;
  }
  const std::string numero = Trim(EdtContaCorrente->Text());
  // True only for the lookup button. Leaving the field and adding titles both need a typed number,
  // while the lookup may start from an empty one and list all fitting accounts.
  const bool pelaPesquisa = sender == b_adiciona ? false : sender != EdtContaCorrente;
  if (!pelaPesquisa && numero.empty()) {
    Aviso(this, "Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de alteração de Espécie de Cobrança.");
    return false;
  }
  db::Query q(&DataModule_Library->Database1);
  // Accepts accounts of the typed company and of companies that have it as a branch in FILIAL. The
  // condition on :NUMERO drops out when that parameter is NULL.
  q.SQL().SetText(
      "SELECT C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", B.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\","
      " A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\""
      "  FROM TALVO_FIN.CONTA_CORRENTE C"
      "  JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      "  JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
      " WHERE B.CODIGO_BANCO = :BANCO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN"
      "       (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"
      "   AND (:NUMERO IS NULL OR C.NUMERO_CONTA = :NUMERO)"
      " ORDER BY B.CODIGO_BANCO, C.NUMERO_CONTA");
  q.ParamByName("BANCO").SetValue(e->Fields(0).Value());
  q.ParamByName("EMPRESA").SetAsString(Trim(EdtEmpresaLocal->Text()));
  // NULL must be set explicitly here, since it is what switches the number filter off.
  if (numero.empty()) q.ParamByName("NUMERO").Clear();
  else q.ParamByName("NUMERO").SetAsString(numero);
  q.Open();
  double escolhida = 0;
  if (q.IsEmpty()) {
    for (ui::Label* l : {lblConta, lblBanco, lblAgencia}) l->SetCaption("");
    Aviso(this, "Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    if (EdtContaCorrente->CanFocus()) EdtContaCorrente->SetFocus();
    return false;
  }
  // A single match is taken without asking; the search dialog opens only when there is a choice to
  // make.
  if (q.RecordCount() == 1) {
    escolhida = q.FieldByName("Chave").AsFloat();
  } else {
    auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(this);
    // The dialog gets the same statement and parameters, so it lists exactly the rows just found.
    dlg->Query.SQL().SetText(q.SQL().Text());
    for (const char* p : {"BANCO", "EMPRESA", "NUMERO"}) dlg->Query.ParamByName(p).Assign(q.ParamByName(p));
    // Column 7 of that statement is "Chave", the account's key; the account number alone may not
    // be unique.
    dlg->ResultField = 7;
    const db::Value r = dlg->Open();
    ui::Free(dlg);
    // The user closed the search without choosing, so the account selected earlier is left as it
    // was.
    if (r.IsNull()) return false;
    escolhida = r.AsFloat();
  }
  contaCorrenteSelecionada.carregaDados(escolhida);
  // A key of 0 means that carregaDados did not find the account.
  if (contaCorrenteSelecionada.getSequencialContaCorrente() == 0) return false;
  const TContaCorrente& c = contaCorrenteSelecionada;
  lblConta->SetCaption(c.descricaoConta);
  lblBanco->SetCaption(db::FormatFloat("0", c.codigoBanco) + " - " + c.nomeBanco);
  lblAgencia->SetCaption(c.codigoAgencia + " - " + c.nomeAgencia);
  // Writes the stored number back, which fills the field after a lookup that began empty.
  EdtContaCorrente->SetText(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE",
                                       db::Value(c.sequencialContaCorrente))
                                .AsString());
  return true;
}

// The global word-search lookup; the chosen code goes into the edit and its
// exit check runs.
static void Pesquisa(ui::Form* dono, ui::Edit* edit, const std::string& sql, const db::Params& params, int coluna,
                     const std::function<void()>& saida) {
  if (edit->CanFocus()) edit->SetFocus();
  auto* dlg = ui::Form::Create<TF_PesquisaGlobal>(dono);
  dlg->Query.SQL().SetText(sql);
  for (const db::Param& p : params) dlg->Query.ParamByName(p.name).SetValue(p.value);
  // Columns are counted from 1: the instruction lookup returns its second column, the species and
  // company lookups their first.
  dlg->ResultField = coluna;
  dlg->WordSearch = true;
  db::Value r;
  try {
    r = dlg->Open();
  } catch (...) {
    // The dialog is freed on this path too, before the exception goes on.
    ui::Free(dlg);
    throw;
  }
  ui::Free(dlg);
  // A cancelled search changes nothing, and the exit check is not run.
  if (r.IsNull()) return;
  edit->SetText(r.AsString());
  // Putting the text in by code does not count as leaving the field, so the check that loads the
  // description and switches the other fields is called here.
  saida();
}

void TF_Instrucao_Titulo::b_instrucaoClick(ui::Component*) {
  std::string sql =
      "SELECT UPPER(IC.DESCRICAO) \"Descrição\", IC.CODIGO_INSTRUCAO_COBRANCA \"Código\""
      "  FROM TALVO_FIN.INSTRUCAO_COBRANCA IC"
      " WHERE UPPER(IC.DESCRICAO) LIKE :WORDSEARCH"
      "   AND TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(IC.CODIGO_INSTRUCAO_COBRANCA) = 1";
  db::Params p;
  // The parameter query may be closed or have no row for the company; the lookup is then not
  // limited.
  const db::Value limite = Q_Parametro.Active() && !Q_Parametro.IsEmpty()
                               ? Q_Parametro.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value()
                               : db::Value();
  // NULL and 0 both mean no limit. With a limit of 50, the list offers codes up to and including
  // 50.
  if (!limite.IsNull() && limite.AsFloat() != 0) {
    sql += " AND IC.CODIGO_INSTRUCAO_COBRANCA <= :LIMITE";
    p.push_back({"LIMITE", limite});
  }
  // Added last because the limit, when there is one, belongs to the WHERE clause before it.
  sql += " ORDER BY 2";
  Pesquisa(this, Edit_Instrucao, sql, p, 2, [this] { Edit_InstrucaoExit(Edit_Instrucao); });
}

void TF_Instrucao_Titulo::b_especieClick(ui::Component*) {
  Pesquisa(this, Edit_Especie,
           "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.ESPECIE_COBRANCA"
           " WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH ORDER BY 1",
           {}, 1, [this] { Edit_EspecieExit(Edit_Especie); });
}

void TF_Instrucao_Titulo::b_empresa_localClick(ui::Component*) {
  Pesquisa(this, EdtEmpresaLocal,
           "SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Nome\" FROM TALVO_FIS.EMPRESA"
           " WHERE UPPER(RAZAO_SOCIAL) LIKE :WORDSEARCH ORDER BY 1",
           {}, 1, [this] { EdtEmpresaLocalExit(EdtEmpresaLocal); });
}

// The database sorts: the statement is wrapped (a previous sort dropped) and
// reopened with its order parameter.
void TF_Instrucao_Titulo::DBGrid1TitleClick(ui::GridColumn* column) {
  if (!column || !Q_Titulo.Active()) return;
  // The parameter's value is saved before the statement is replaced and is set again afterwards;
  // without it, the reopened query would not know its order.
  const db::Value pedido = Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").Value();
  const std::vector<std::string> linhas = ui::TitleSortSql(Q_Titulo.SQL(), column->FieldName(), ui::TitleSort::Wrap);
  ui::WaitCursor espera;
  Q_Titulo.Close();
  Q_Titulo.SQL().SetLines(linhas);
  Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
  Q_Titulo.Open();
  // Remembered so that b_confirmarClick can apply the same sort to the statement it rebuilds.
  ordem_ = column->FieldName();
}

void TF_Instrucao_Titulo::b_selecionaClick(ui::Component*) {
  if (Q_Titulo.Active()) DBGrid1->SelectAll();
}

// Starts a row in the work list and sets up its complement. Q_Titulo must already stand on the
// title concerned, since the return's value is worked out from that row, and PreencheLinha or a
// Cancel must follow.
void TF_Instrucao_Titulo::PreparaLinha(const TInstrucaoCobranca& instrucao) {
  Q_Instrucao.Append();
  // Comes after Append because it works on the complement field of the current row, which must be
  // the new one.
  PreparaComplemento(detalhe_->DBEdit1, Q_Instrucao.FieldByName("COMPLEMENTO"), instrucao);
  // The return's value goes where the instruction takes a value of its own;
  // one without (kind "V", or no complement) keeps its ".".
  if (instrucao.complemento && instrucao.tipo_complemento != "V")
    Q_Instrucao.FieldByName("COMPLEMENTO").SetValue(db::Value(ComplementoDevolucao()));
}

// Chooses the amount to propose for the current title. composicao "O" is tested first and takes
// the overprice discount; otherwise indicador, abrangencia and tipo decide between the return's
// totals, some of them limited by what the title can still bear. Without a return the complement
// is empty.
std::string TF_Instrucao_Titulo::ComplementoDevolucao() const {
  if (!devolucao) return std::string();
  const TDevolucaoInstrucao& d = Devolucao;
  // A column missing from the caller's statement counts as 0.
  auto campo = [this](const char* c) -> double {
    const db::Field* f = Q_Titulo.FindField(c);
    return f ? f->AsFloat() : 0;
  };
  // Half up on the third decimal of the amount as written (1,005 is 1,01), not of its binary neighbour.
  if (d.composicao == "O")
    return ComplementoNumero(std::floor(db::RoundSignificant(d.desconto_sobrepreco * 100, 15) + 0.5) / 100);
  if (d.indicador != 1 && (d.abrangencia == 1 || d.tipo == 3 || d.tipo == 6)) {
    // The discount plus the ICMS-ST value, but no more than is still open on the title: for a sum
    // of 100, a title with 150 open gets 100 and one with 80 open gets 80.
    const double x = d.total_desconto_2 + d.total_valor_icms_st;
    const double aberto = campo("VALOR_ABERTO");
    return ComplementoNumero(aberto >= x ? x : aberto);
  }
  // The remaining returns with another indicador take the grand total, with no limit by title.
  if (d.indicador != 1) return ComplementoNumero(d.total_geral);
  // With indicador 1, the rebate already granted and the new discount together may not exceed the
  // title's value. For a value of 100 and a rebate of 30, a discount of 50 stays 50, while a
  // discount of 90 is cut to 70.
  const double abatimento = campo("ABATIMENTO");
  const double x = abatimento + d.total_desconto;
  const double valor = campo("Valor");
  return ComplementoNumero(valor < x ? valor - abatimento : d.total_desconto);
}

// Completes and posts the row begun by PreparaLinha with the data of the title Q_Titulo stands on.
// A NULL complemento or observacao leaves the field as it is; that is how values typed in the
// dialog survive when a single title is added.
void TF_Instrucao_Titulo::PreencheLinha(const TInstrucaoCobranca& instrucao, double data, const db::Value& complemento,
                                        const db::Value& observacao) {
  db::Query& w = Q_Instrucao;
  auto T = [this](const char* c) { return Q_Titulo.FieldByName(c).Value(); };
  w.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(T("Chave"));
  w.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetValue(instrucao.codigo);
  w.FieldByName("ID_INSTRUCAO_COBRANCA").SetValue(instrucao.id);
  w.FieldByName("DATA").SetAsDateTime(data);
  w.FieldByName("DESCRICAO_INSTRUCAO").SetAsString(Lb_Instrucao->Caption());
  // The species is stored only for a species change and cleared otherwise, so a code left in the
  // edit does not slip into the row.
  if (Troca()) w.FieldByName("ID_ESPECIE_COBRANCA").SetAsString(Trim(Edit_Especie->Text()));
  else w.FieldByName("ID_ESPECIE_COBRANCA").Clear();
  w.FieldByName("NUMERO_TITULO").SetValue(T("Numero"));
  w.FieldByName("NUMERO_TITULO_BANCO").SetValue(T("NUMERO_TITULO_BANCO"));
  w.FieldByName("DATA_VENCIMENTO").SetValue(T("Vencimento"));
  w.FieldByName("VALOR").SetValue(T("Valor"));
  w.FieldByName("FAVORECIDO").SetValue(T("Favorecido"));
  // The account counts only while its panel is visible; b_adicionaClick has then just checked it
  // again.
  if (pnlContaCorrente->Visible()) w.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(contaCorrenteSelecionada.getSequencialContaCorrente());
  else w.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
  // A read-only complement keeps what PreparaLinha left in it.
  if (!complemento.IsNull() && !w.FieldByName("COMPLEMENTO").ReadOnly) w.FieldByName("COMPLEMENTO").SetValue(complemento);
  if (!observacao.IsNull()) w.FieldByName("OBSERVACAO").SetValue(observacao);
  w.Post();
  // Adds the value stored in the row, the same field that b_removeClick subtracts, so the total
  // stays in step with the list.
  valor_total += w.FieldByName("VALOR").AsFloat();
}

// Adds the current title when fewer than two are marked, otherwise all marked ones. A species
// change skips the dialog, because its complement is the species code itself and the note is ".".
void TF_Instrucao_Titulo::b_adicionaClick(ui::Component* sender) {
  // The account is checked again here because company or species may have changed since it was
  // chosen.
  if (pnlContaCorrente->Visible() && !EdtContaCorrenteExit(sender)) return;
  const TInstrucaoCobranca instrucao = LeInstrucao();
  // The dialog needs the instruction to know how to check the complement.
  detalhe_->Instrucao = instrucao;
  const int marcados = DBGrid1->SelectedCount();
  detalhe_->Marcados = marcados;
  // Taken once, so all rows added by this click carry the same date, without the time.
  const double hoje = std::floor(db::NowLocal());
  if (marcados < 2) {
    PreparaLinha(instrucao);
    db::Value complemento, observacao;
    if (Troca()) {
      complemento = db::Value(Trim(Edit_Especie->Text()));
      observacao = db::Value(".");
    } else if (detalhe_->ShowModal() != ui::mrOk) {
      // Drops the row appended for the dialog; otherwise an unfinished line would remain in the
      // list.
      Q_Instrucao.Cancel();
      return;
    }
    PreencheLinha(instrucao, hoje, complemento, observacao);
  } else {
    // With several titles this first row is a draft: it gives the dialog fields to edit and is
    // thrown away below.
    PreparaLinha(instrucao);
    db::Value complemento, observacao;
    if (Troca()) {
      complemento = db::Value(Trim(Edit_Especie->Text()));
      observacao = db::Value(".");
    } else {
      if (detalhe_->ShowModal() != ui::mrOk) {
        Q_Instrucao.Cancel();
        return;
      }
      // Read before the Cancel, which discards the draft and its values with it.
      complemento = Q_Instrucao.FieldByName("COMPLEMENTO").Value();
      observacao = Q_Instrucao.FieldByName("OBSERVACAO").Value();
    }
    Q_Instrucao.Cancel();
    // Every marked title in the order of the title query.
    const std::vector<db::Bookmark> marcadas = DBGrid1->SelectedRows();
    std::vector<int> linhas;
    for (const db::Bookmark& b : marcadas) linhas.push_back(b.recNo);
    std::sort(linhas.begin(), linhas.end());
    for (int recNo : linhas) {
      // Q_Titulo has to stand on the title before the two calls below, since both read its current
      // row.
      for (const db::Bookmark& b : marcadas)
        if (b.recNo == recNo) Q_Titulo.GotoBookmark(b);
      PreparaLinha(instrucao);
      // The shared complement, when there is one, replaces the amount PreparaLinha worked out for
      // this title.
      PreencheLinha(instrucao, hoje, complemento, observacao);
    }
  }
  AtualizaTotal();
}

// Called after the changes to the list, so that the label and the two buttons follow its content;
// an empty list can be neither confirmed nor reduced.
void TF_Instrucao_Titulo::AtualizaTotal() {
  lblTotal->SetCaption("Total " + db::FormatFloat("0.00", valor_total));
  const bool linhas = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
  b_remove->SetEnabled(linhas);
  b_confirmar->SetEnabled(linhas);
}

void TF_Instrucao_Titulo::b_removeClick(ui::Component*) {
  if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
  // Subtracted before the delete, because afterwards the current row is another one or none.
  valor_total -= Q_Instrucao.FieldByName("VALOR").AsFloat();
  Q_Instrucao.Delete();
  AtualizaTotal();
}

// Writes the work list row by row, then empties it and rebuilds the title query without the titles
// just handled. The instruction typed in Edit_Instrucao stays for the next round, while species,
// company and account are cleared.
void TF_Instrucao_Titulo::b_confirmarClick(ui::Component*) {
  db::Connection& c = Sessao();
  for (Q_Instrucao.First(); !Q_Instrucao.Eof(); Q_Instrucao.Next()) {
    db::Query& w = Q_Instrucao;
    const double chave = ProximaSequencia("TALVO_FIN.SQ_INSTRUCAO_TITULO");
    // A row without an account reads as 0 here and is stored as NULL in SEQ_CONTA_CORRENTE.
    const double conta = w.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    c.ExecuteWith(
        "INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, ID_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER,"
        " DATA, USUARIO, COMPLEMENTO, OBSERVACAO, SEQ_CONTA_CORRENTE)"
        " VALUES (:CHAVE, :INSTRUCAO, :TITULO, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :CONTA)",
        {{"CHAVE", chave},
         {"INSTRUCAO", w.FieldByName("ID_INSTRUCAO_COBRANCA").Value()},
         {"TITULO", w.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()},
         {"DATA", w.FieldByName("DATA").Value(), true},
         {"USUARIO", db::Value(CodigoUsuarioAtual())},
         {"COMPLEMENTO", w.FieldByName("COMPLEMENTO").Value()},
         {"OBSERVACAO", w.FieldByName("OBSERVACAO").Value()},
         {"CONTA", conta != 0 ? db::Value(conta) : db::Value()}});
    // Links the new instruction to the return. FormCloseQuery removes this link again if the user
    // refuses the total.
    c.ExecuteWith(
        "BEGIN talvo_ven.pkg_devolucao_pedido.relaciona_instrucao(:id_devolucao_pedido, :sequencial_instrucao_receber); END;",
        {{"id_devolucao_pedido", Devolucao.id_devolucao}, {"sequencial_instrucao_receber", chave}});
    // Kept so that a refusal on closing deletes exactly these instructions.
    confirmadas_.push_back(chave);
    // Feeds list 5, which the rebuilt title query reads to leave these titles out.
    InsereClausulaIn(5, TVariant::Float(w.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()));
  }
  while (!Q_Instrucao.IsEmpty()) Q_Instrucao.Delete();
  valor_total = 0;
  for (ui::Edit* e : {Edit_Especie, EdtEmpresaLocal, EdtContaCorrente}) e->SetText("");
  lblEspecie->SetCaption(kNenhum);
  for (ui::Label* l : {lblEmpresaLocal, lblConta, lblBanco, lblAgencia}) l->SetCaption("");
  contaCorrenteSelecionada.limpaDados();
  pnlContaCorrente->SetVisible(false);
  AtualizaTotal();
  // The titles just instructed leave the list; a title-click sort is kept.
  std::string sql = Q_Titulo.SQL().Text();
  // The sort is cut off first so that the filter wraps the bare statement; it is put back further
  // down from ordem_.
  const size_t ordem = sql.find(ui::kOrderByMarker);
  if (ordem != std::string::npos) sql = sql.substr(0, ordem);
  // This SQL comment serves as a mark: if the statement already carries it, a second confirmation
  // does not wrap the filter again. List 5 has grown meanwhile, so reopening is enough.
  const std::string filtro = " /*INSTRUIDOS*/";
  if (sql.find(filtro) == std::string::npos)
    sql = "SELECT * FROM (" + sql + ") X WHERE X.\"Chave\" NOT IN (SELECT C.NUMERO FROM TALVO.CLAUSULA_IN C WHERE C.CHAVE = 5)" +
          filtro;
  db::SqlText texto;
  texto.SetText(sql);
  // Read before the text is replaced, for the same reason as in DBGrid1TitleClick.
  const db::Value pedido = Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").Value();
  Q_Titulo.Close();
  if (ordem_.empty()) Q_Titulo.SQL().SetText(sql);
  else Q_Titulo.SQL().SetLines(ui::TitleSortSql(texto, ordem_, ui::TitleSort::Wrap));
  Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
  Q_Titulo.Open();
  b_adiciona->SetEnabled(!Q_Titulo.IsEmpty());
  ui::MessageDlg("Operação confirmada !", ui::mtInformation, ui::mbOK);
}

// Compares the complements of the integral instruction with the return's discount before the
// screen closes. This applies only to returns of tipo 0 or 1 with abrangencia 1, indicador 0 and a
// composicao other than "O"; the others close without a question.
void TF_Instrucao_Titulo::FormCloseQuery(ui::Component*, bool& pode) {
  const TDevolucaoInstrucao& d = Devolucao;
  if (!devolucao || !(d.tipo == 0 || d.tipo == 1) || d.abrangencia != 1 || d.indicador != 0 || d.composicao == "O") return;
  if (Q_Parametros_Financeiro.IsEmpty()) return;
  // Closed and reopened so the sum includes what has just been confirmed. It covers all titles
  // related to the order, not only those handled in this session.
  Q_VerificaInstrucao.Close();
  Q_VerificaInstrucao.ParamByName("CODIGO_INSTRUCAO").SetValue(
      Q_Parametros_Financeiro.FieldByName("CODIGO_INSTRUCAO_INTEGRAL").Value());
  Q_VerificaInstrucao.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(d.sequencial_pedido);
  Q_VerificaInstrucao.Open();
  const double soma = Q_VerificaInstrucao.FieldByName("TOTAL").AsFloat();
  // The amounts are floating-point numbers, so differences under half a cent count as equal:
  // 100.004 against 100 passes, 100.01 asks.
  if (std::fabs(soma - d.total_desconto) < 0.005) return;
  const std::string texto = "Valor da Instrução (R$ " + db::FormatFloat("###,###,##0.00", soma) +
                            ") não confere com o Valor Total da Devolução (R$ " +
                            db::FormatFloat("###,###,##0.00", d.total_desconto) + "). Deseja Continuar!";
  // The user accepts the difference: the instructions stay and the screen may close.
  if (ui::MessageDlg(texto, ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) return;
  // Only what this screen confirmed goes, with its relation to the return;
  // instructions given before stay.
  for (double chave : confirmadas_) {
    // The link goes first, then the instruction it refers to.
    Sessao().ExecuteWith("DELETE FROM TALVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = :d"
                         " AND SEQUENCIAL_INSTRUCAO_RECEBER = :k",
                         {{"d", Devolucao.id_devolucao}, {"k", chave}});
    Sessao().ExecuteWith("DELETE FROM TALVO_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :k", {{"k", chave}});
  }
  // These keys no longer exist, so the next attempt to close must not take them up again.
  confirmadas_.clear();
  // Their titles may be instructed again: they come back to the list.
  LimpaClausulaIn(5);
  // The title query may still carry the filter on list 5; now that the list is empty, reopening
  // brings the titles back.
  if (Q_Titulo.Active()) {
    const db::Value pedido = Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").Value();
    Q_Titulo.Close();
    Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    Q_Titulo.Open();
    b_adiciona->SetEnabled(!Q_Titulo.IsEmpty());
  }
  // Keeps the screen open after the withdrawal so that the titles can be instructed again. The
  // other ways out leave the flag as it came.
  pode = false;
}

// --- the detail dialog ----------------------------------------------------------------

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(ui::Component* owner)
    : TFilter(owner, "F_Instrucao_Titulo_Detalhe") {
  SetCaption("Detalhes Instrução");
  SetClientSize(460, 230);
  auto* corpo = new ui::Panel(this, "Panel1", this);
  corpo->SetAlign(ui::Align::Client);
  auto rotulo = [this, corpo](const char* nome, const char* texto, int x, int y) {
    auto* l = new ui::Label(this, nome, corpo);
    l->SetCaption(texto);
    l->SetBounds(x, y, 100, 14);
  };
  rotulo("Label1", "Data", 8, 8);
  DezeziDBDateTimeEdit1 = new ui::DBDateEdit(this, "DezeziDBDateTimeEdit1", corpo);
  DezeziDBDateTimeEdit1->SetBounds(8, 24, 100, 21);
  rotulo("Label2", "Complemento", 120, 8);
  DBEdit1 = new ui::DBEdit(this, "DBEdit1", corpo);
  DBEdit1->SetBounds(120, 24, 160, 21);
  rotulo("Label3", "Observação", 8, 52);
  DBMemo1 = new ui::DBMemo(this, "DBMemo1", corpo);
  DBMemo1->SetBounds(8, 68, 440, 110);
  // Matches the 1024 characters that OBSERVACAO has in the work list.
  DBMemo1->SetMaxLength(1024);
  OnShow = ui::Handler(this, &TF_Instrucao_Titulo_Detalhe::FormShow);
  B_OK->OnClick = ui::Handler(this, &TF_Instrucao_Titulo_Detalhe::B_OKClick);
  PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  OK1 = AddMenuItem(*this, PopupMenu1, "OK1", "OK", "Ins");
  Cancela1 = AddMenuItem(*this, PopupMenu1, "Cancela1", "Cancela", "Esc");
  // The menu item and its shortcut press the button, so they pass through the same check of the
  // complement.
  OK1->OnClick = [this](ui::Component*) { B_OK->Click(); };
  // Closes without a check; the screen sees a result other than mrOk and cancels the row.
  Cancela1->OnClick = [this](ui::Component*) { SetModalResult(ui::mrCancel); };
  SetPopupMenu(PopupMenu1);
  F_Instrucao_Titulo_Detalhe = this;
}

TF_Instrucao_Titulo_Detalhe::~TF_Instrucao_Titulo_Detalhe() {
  if (F_Instrucao_Titulo_Detalhe == this) F_Instrucao_Titulo_Detalhe = nullptr;
}

// Must be called before the dialog is shown. The controls are bound to the work list's own fields,
// so what is typed lands in the current row and nothing has to be copied back.
void TF_Instrucao_Titulo_Detalhe::LigaDados(db::DataSource* fonte) {
  Linhas = fonte->GetDataSet();
  DBEdit1->SetField(ui::BindField(fonte, "COMPLEMENTO"));
  DBMemo1->SetField(ui::BindField(fonte, "OBSERVACAO"));
  DezeziDBDateTimeEdit1->SetField(ui::BindField(fonte, "DATA"));
}

void TF_Instrucao_Titulo_Detalhe::FormShow(ui::Component*) {
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  // Writes to the current row, so the screen must have appended one first. The date comes from the
  // database server's clock with the time cut off, and the control is disabled below so that the
  // user cannot change it.
  if (Linhas && Linhas->FindField("DATA")) Linhas->FieldByName("DATA").SetAsDateTime(std::floor(DataHoraServidor()));
  DezeziDBDateTimeEdit1->SetEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick(ui::Component*) {
  // Runs the field's exit handling by hand, since OK from the menu does not move the focus out of
  // the complement.
  DBEdit1->DoExit();
  const std::string texto = DBEdit1->Text();
  std::string tipo = Instrucao.tipo_complemento;
  // Only kinds "D" and "N" have a format to check; VerificaComplemento returns the error text, or
  // an empty string when the value is accepted.
  if (tipo == "D" || tipo == "N") {
    const std::string erro = VerificaComplemento(tipo, Trim(texto));
    if (!erro.empty()) {
      ui::MessageDlg(erro, ui::mtError, ui::mbOK);
      if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
      // Leaves before the modal result is set, so the dialog stays open for a correction.
      ui::Abort();
    }
  }
  SetModalResult(ui::mrOk);
}
