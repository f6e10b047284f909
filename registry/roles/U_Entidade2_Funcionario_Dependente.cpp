/*
 * Shows, adds and changes one dependent, held as a single row in a cached query and edited through
 * data-bound controls. The caller starts with PreparaDetalhe for a new row or PreparaDetalheAltera
 * for a stored one; both keep the employee's code in funcionario_ before opening the query,
 * because the insert defaults read it. Nationality and civil state are typed as codes, which
 * BeforePost turns into the stored ids. GravaDependente posts, applies and commits, then has the
 * calling form refresh its grid. Closing discards whatever is still in the cache.
 */
#include "registry/roles/U_Entidade2_Funcionario_Dependente.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Funcionario.h"
#include "registry/roles/U_Entidade2_Terceiro.h"

// Points to the dialog built last and is null when that one is gone, so users must test it.
TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente = nullptr;

namespace {

// The lookup statements in the constructor carry the same mark written out, so a change here must
// be repeated there.
constexpr const char* kPRG = "/*PRG #7576*/";

// Both states mean a row with typing not yet posted, which Post must take before ApplyUpdates can
// send it.
bool EmEdicao(const db::DataSet& q) {
  return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

// The columns the update object writes, in order.
constexpr const char* kColunas[] = {"ID_DEPENDENTE",         "CODIGO_FUNCIONARIO",      "ID_NACIONALIDADE",
                                    "ID_ESTADO_CIVIL",       "NOME",                    "CPF",
                                    "DATA_NASCIMENTO",       "LOCAL_NASCIMENTO",        "DATA_ENTREGA_CERTIDAO",
                                    "GRAU_PARENTESCO",       "DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA",
                                    "DEPENDE_PLANO_SAUDE",   "CARTORIO",                "NUMERO_REGISTRO",
                                    "NUMERO_LIVRO",          "NUMERO_FOLHA",            "SEXO",
                                    "UF",                    "DATA_FREQUENCIA_ESCOLAR", "DATA_ULTIMA_VACINACAO"};

}  // namespace

// Builds the statements, controls and handlers once; no row is read until one of the Prepara
// methods opens the query.
TF_Entidade2_Funcionario_Dependente::TF_Entidade2_Funcionario_Dependente(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Funcionario_Dependente") {
  SetCaption("Detalhes do Dependente");
  SetClientSize(640, 410);
  qryFuncDependente.SetDatabase(&DataModule_Library->Database1);
  qryFuncDependente.SetCachedUpdates(true);
  qryFuncDependente.SetUpdateObject(&updtFuncDependente);
  // One column list feeds all the statements. For ID_DEPENDENTE and NOME alone, colunas becomes
  // "D.ID_DEPENDENTE, D.NOME", valores ":ID_DEPENDENTE, :NOME" and atribuicoes "NOME = :NOME".
  std::string colunas, valores, atribuicoes;
  for (const char* c : kColunas) {
    colunas += std::string(colunas.empty() ? "" : ", ") + "D." + c;
    valores += std::string(valores.empty() ? ":" : ", :") + c;
    // The key stays out of the SET list, as the UPDATE finds its row by it and must not change it.
    if (std::string(c) != "ID_DEPENDENTE") atribuicoes += std::string(atribuicoes.empty() ? "" : ", ") + c + " = :" + c;
  }
  // Outer joins: a dependent stored without nationality, civil state or state still opens.
  qryFuncDependente.SQL().SetText(std::string("SELECT ") + kPRG + " " + colunas +
                                  ", U.NOME NOME_ESTADO, N.CODIGO_NACIONALIDADE, N.DESCRICAO DESCRICAO_NACIONALIDADE,"
                                  " E.CODIGO_ESTADO_CIVIL, E.DESCRICAO DESCRICAO_ESTADO_CIVIL"
                                  " FROM TALVO_RH.DEPENDENTE D"
                                  " LEFT JOIN TALVO_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE"
                                  " LEFT JOIN TALVO_RH.ESTADO_CIVIL E ON E.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL"
                                  " LEFT JOIN TALVO_MAT.ESTADO U ON U.UF = D.UF"
                                  " WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND D.ID_DEPENDENTE = :ID_DEPENDENTE");
  // The same columns without the "D." alias, which an INSERT does not accept. Both lists walk
  // kColunas, so names and values keep the same order.
  std::string lista;
  for (const char* c : kColunas) lista += std::string(lista.empty() ? "" : ", ") + c;
  updtFuncDependente.InsertSQL.SetText(std::string("INSERT INTO ") + kPRG + " TALVO_RH.DEPENDENTE (" + lista + ") VALUES (" +
                                       valores + ")");
  // Joined fields such as NOME_ESTADO or DESCRICAO_NACIONALIDADE are not in kColunas: writing to
  // them changes the screen and nothing in the table.
  updtFuncDependente.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_RH.DEPENDENTE SET " + atribuicoes +
                                       " WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE");
  updtFuncDependente.DeleteSQL.SetText(std::string("DELETE FROM ") + kPRG +
                                       " TALVO_RH.DEPENDENTE WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE");
  qryFuncDependente.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    // Set on each open, so the mask follows the configuration value read at that moment.
    ds.FieldByName("CPF").EditMask = LeConfiguracao("mascara_cpf").AsString();
  };
  // Runs inside Insert, so funcionario_ must already hold the employee's code. The key is drawn
  // here and not at the save, so an abandoned insert leaves a gap in the numbers.
  qryFuncDependente.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_FUNCIONARIO").SetAsFloat(funcionario_);
    ds.FieldByName("ID_DEPENDENTE").SetAsFloat(ProximaSequencia("TALVO_RH.SQ_DEPENDENTE"));
    // Grade 1 is "Filho(a)" in the radio group below, the one grade for which the school and
    // vaccination dates can be filled.
    ds.FieldByName("GRAU_PARENTESCO").SetAsInteger(1);
    for (const char* c : {"DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE"})
      ds.FieldByName(c).SetAsString("0");
    ds.FieldByName("SEXO").SetAsString("F");
    AplicaGrauParentesco();
  };
  // The row carries both code and id, but the user edits only the code. The ids are looked up
  // again on each post, so the code on screen decides what is stored.
  qryFuncDependente.BeforePost = [](db::DataSet& ds) {
    auto id = [&ds](const char* tabela, const char* chave, const char* codigo) {
      const db::Field& c = ds.FieldByName(codigo);
      // An empty code is looked up as 0 and not as null.
      return BuscaCampo(tabela, chave, codigo, db::Value(c.IsNull() ? 0.0 : c.AsFloat()));
    };
    ds.FieldByName("ID_NACIONALIDADE").SetValue(id("TALVO_RH.NACIONALIDADE", "ID_NACIONALIDADE", "CODIGO_NACIONALIDADE"));
    ds.FieldByName("ID_ESTADO_CIVIL").SetValue(id("TALVO_RH.ESTADO_CIVIL", "ID_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL"));
  };

  auto* p = new ui::Panel(this, "pnlDependente", this);
  p->SetAlign(ui::Align::Client);
  auto rotulo = [this, p](const char* nome, const char* texto, int x, int y, int w = 140) {
    return new ui::Label(this, nome, p, texto, {x, y, w, 14});
  };
  auto edit = [this, p](const char* nome, const char* campo, int x, int y, int w, bool maiusculas = true) {
    auto* e = new ui::DBEdit(this, nome, p);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFuncDependente, campo));
    if (maiusculas) e->SetCharCase(ui::CharCase::Upper);
    return e;
  };
  // A display-only variant of edit: no upper-casing, no typing, no tab stop and the window's
  // colour. It captures by reference, which holds because it is called only while the constructor
  // runs.
  auto mostra = [&](const char* nome, const char* campo, int x, int y, int w) {
    auto* e = edit(nome, campo, x, y, w, false);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetColor(QApplication::palette().color(QPalette::Window));
    return e;
  };
  auto data = [this, p](const char* nome, const char* campo, int x, int y) {
    auto* e = new ui::DBDateEdit(this, nome, p);
    e->SetBounds(x, y, 100, 21);
    e->SetField(ui::BindField(&dsFuncDependente, campo));
    return e;
  };
  auto botao = [this, p](const char* nome, int x, int y) {
    auto* b = new ui::SpeedButton(this, nome, p);
    b->SetCaption("...");
    b->SetBounds(x, y, 23, 21);
    return b;
  };
  auto caixa = [this, p](const char* nome, const char* campo, const char* texto, int x, int y) {
    auto* c = new ui::DBCheckBox(this, nome, p);
    c->SetCaption(texto);
    c->SetBounds(x, y, 190, 18);
    c->SetField(ui::BindField(&dsFuncDependente, campo));
    return c;
  };

  rotulo("lbCodigo", "Código", 8, 8, 80);
  edtCodigo = mostra("edtCodigo", "ID_DEPENDENTE", 8, 24, 70);
  rotulo("lbNome", "Nome", 88, 8);
  edtNome = edit("edtNome", "NOME", 88, 24, 330);
  rotulo("lbCpf", "CPF", 428, 8);
  edtCpf = edit("edtCpf", "CPF", 428, 24, 130);
  rotulo("lbNascimento", "Nascimento", 8, 52);
  edtNascimento = data("edtNascimento", "DATA_NASCIMENTO", 8, 68);
  rotulo("lbLocalNascimento", "Local Nascimento", 118, 52);
  edtLocalNascimento = edit("edtLocalNascimento", "LOCAL_NASCIMENTO", 118, 68, 300);
  rotulo("lbEntregaCertidao", "Entrega Certidão", 428, 52);
  edtEntregaCertidao = data("edtEntregaCertidao", "DATA_ENTREGA_CERTIDAO", 428, 68);
  rotulo("lbNacionalidade", "Nacionalidade", 8, 96);
  DBEdit35 = edit("DBEdit35", "CODIGO_NACIONALIDADE", 8, 112, 60);
  btnNacionalidade = botao("btnNacionalidade", 70, 112);
  mostra("edtDescricaoNacionalidade", "DESCRICAO_NACIONALIDADE", 96, 112, 200);
  rotulo("lbEstadoCivil", "Estado Civil", 316, 96);
  DBEdit5 = edit("DBEdit5", "CODIGO_ESTADO_CIVIL", 316, 112, 60);
  btnEstadoCivil = botao("btnEstadoCivil", 378, 112);
  mostra("edtDescricaoEstadoCivil", "DESCRICAO_ESTADO_CIVIL", 404, 112, 220);
  rgGrauParentesco = new ui::DBRadioGroup(this, "rgGrauParentesco", p);
  rgGrauParentesco->SetCaption("Grau Parentesco");
  rgGrauParentesco->SetBounds(8, 142, 390, 86);
  rgGrauParentesco->SetItems({"Filho(a)", "Pais", "Irmã(o)", "Conjuge", "Avós", "Neto(a)", "Sobrinho(a)", "Sogro(a)", "Outros"});
  // Matched to the captions by position: "Conjuge" is fourth and is stored as "4". A caption added
  // in the middle would shift the meaning of stored rows unless its value is placed with it.
  rgGrauParentesco->Values = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  rgGrauParentesco->SetColumns(3);
  rgGrauParentesco->SetField(ui::BindField(&dsFuncDependente, "GRAU_PARENTESCO"));
  rgSexo = new ui::DBRadioGroup(this, "rgSexo", p);
  rgSexo->SetCaption("Sexo");
  rgSexo->SetBounds(408, 142, 216, 60);
  rgSexo->SetItems({"Feminino", "Masculino"});
  // Also by position, "Feminino" with F and "Masculino" with M.
  rgSexo->Values = {"F", "M"};
  rgSexo->SetColumns(2);
  rgSexo->SetField(ui::BindField(&dsFuncDependente, "SEXO"));
  ckbSalarioFamilia = caixa("ckbSalarioFamilia", "DEPENDE_SALARIO_FAMILIA", "Depende Salário Família", 8, 236);
  ckbImpostoRenda = caixa("ckbImpostoRenda", "DEPENDE_IMPOSTO_RENDA", "Depende Imposto Renda", 208, 236);
  ckbPlanoSaude = caixa("ckbPlanoSaude", "DEPENDE_PLANO_SAUDE", "Depende Plano Saúde", 408, 236);
  rotulo("lbCartorio", "Cartório", 8, 262);
  edtCartorio = edit("edtCartorio", "CARTORIO", 8, 278, 250);
  rotulo("lbNumeroRegistro", "Número Registro", 268, 262, 110);
  edtNumeroRegistro = edit("edtNumeroRegistro", "NUMERO_REGISTRO", 268, 278, 110);
  rotulo("lbNumeroLivro", "Número Livro", 388, 262, 110);
  edtNumeroLivro = edit("edtNumeroLivro", "NUMERO_LIVRO", 388, 278, 110);
  rotulo("lbNumeroFolha", "Número Folha", 508, 262, 110);
  edtNumeroFolha = edit("edtNumeroFolha", "NUMERO_FOLHA", 508, 278, 110);
  rotulo("lbUf", "UF", 8, 306, 40);
  DBEdit7 = edit("DBEdit7", "UF", 8, 322, 40);
  b_estado = botao("b_estado", 50, 322);
  mostra("edtNomeEstado", "NOME_ESTADO", 76, 322, 180);
  rotulo("lbFrequenciaEscolar", "Atestado Frequência Escolar em", 268, 306, 200);
  edtFrequenciaEscolar = data("edtFrequenciaEscolar", "DATA_FREQUENCIA_ESCOLAR", 268, 322);
  rotulo("lbUltimaVacinacao", "Última Vacinação", 478, 306);
  edtUltimaVacinacao = data("edtUltimaVacinacao", "DATA_ULTIMA_VACINACAO", 478, 322);
  FirstTabField = edtNome;

  // The code lookups: the button focuses its edit, a chosen row is written and the exit fills the text.
  struct Pesquisa {
    ui::DBEdit* edit;
    ui::SpeedButton* botao;
    // The dataset field that receives the chosen code.
    const char* campo;
    const char* sql;
    // Which column of the lookup's row is the code, counted from 1: the second for nationality and
    // civil state, the first for the state, whose statement selects uf before nome.
    int coluna;
    const char* tabela;
    // The column BuscaCampo reads as text; chave is the column it matches with the typed code.
    const char* texto;
    const char* chave;
    // The joined field that shows the text found.
    const char* descricao;
  };
  const Pesquisa pesquisas[] = {
      {DBEdit35, btnNacionalidade, "CODIGO_NACIONALIDADE",
       "SELECT /*PRG #7576*/ descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM TALVO_rh.nacionalidade"
       " WHERE descricao like :wordsearch",
       2, "TALVO_rh.nacionalidade", "Descricao", "codigo_nacionalidade", "DESCRICAO_NACIONALIDADE"},
      {DBEdit5, btnEstadoCivil, "CODIGO_ESTADO_CIVIL",
       "SELECT /*PRG #7576*/ descricao \"Descrição\", codigo_estado_civil \"Código\" FROM TALVO_rh.estado_civil"
       " WHERE descricao like :wordsearch",
       2, "TALVO_rh.estado_civil", "Descricao", "codigo_estado_civil", "DESCRICAO_ESTADO_CIVIL"},
      {DBEdit7, b_estado, "UF",
       "SELECT /*PRG #7576*/ uf \"UF\" , nome \"Nome\"FROM TALVO_mat.estado WHERE nome like :wordsearch", 1,
       "talvo_mat.estado", "nome", "uf", "NOME_ESTADO"},
  };
  for (const Pesquisa& ps : pesquisas) {
    // The entry is captured by value, since the handlers run long after the loop and its array are
    // gone.
    auto sai = [this, ps](ui::Component*) {
      // Leaving the field of a row that is only being viewed must not write to it.
      if (!EmEdicao(qryFuncDependente)) return;
      const db::Field& codigo = qryFuncDependente.FieldByName(ps.campo);
      // Without a code the old text is cleared, or it would go on describing a value no longer
      // there.
      if (codigo.IsNull() || codigo.AsString().empty()) {
        qryFuncDependente.FieldByName(ps.descricao).Clear();
        return;
      }
      qryFuncDependente.FieldByName(ps.descricao).SetValue(BuscaCampo(ps.tabela, ps.texto, ps.chave, codigo.Value()));
    };
    ps.edit->OnExit = sai;
    ps.botao->OnClick = [this, ps, sai](ui::Component*) {
      FocaControle(ps.edit);
      const db::Value v = registro::PesquisaPalavra(*this, ps.sql, ps.coluna);
      // Null means nothing was chosen; the code already typed stays.
      if (v.IsNull()) return;
      // The row must be in edit before the code is written, and sai would do nothing outside it.
      if (!EmEdicao(qryFuncDependente)) qryFuncDependente.Edit();
      qryFuncDependente.FieldByName(ps.campo).SetValue(v);
      // Called directly because a value set from code does not pass through the edit's exit, so
      // the text would stay old.
      sai(ps.edit);
    };
    ps.edit->OnKeyDown = [b = ps.botao](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3) b->Click();
    };
  }
  rgGrauParentesco->OnClick = [this](ui::Component*) { AplicaGrauParentesco(); };

  B_Grava->OnClick = [this](ui::Component*) {
    // A refused save throws out of this handler, so the dialog stays open without a result.
    if (!GravaDependente()) return;
    // Set before Close, because OnCloseQuery asks nothing once the result is mrOk.
    SetModalResult(ui::mrOk);
    if (isVisible()) Close();
  };
  B_Novo->OnClick = [this](ui::Component*) {
    // Pending typing is saved first, as PreparaDetalhe closes the query and would lose it.
    if (EmEdicao(qryFuncDependente) && !GravaDependente()) return;
    // The next row belongs to the same employee; the second argument is ignored.
    PreparaDetalhe(funcionario_, -1, true);
  };
  B_Sair->OnClick = [this](ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
  };
  // Saving is offered only while the row is in edit. GravaDependente puts a refused row back into
  // edit, which enables the button again.
  dsFuncDependente.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(EmEdicao(qryFuncDependente)); };
  OnCloseQuery = [this](ui::Component*, bool& pode) {
    if (GetModalResult() == ui::mrOk || !EmEdicao(qryFuncDependente)) return;
    const int r = GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    // "No" lets the dialog close, and OnClose then discards the typing.
    if (r == ui::IDNO) return;
    pode = false;  // a failed save keeps the dialog open
    // The refusal is set before this call because a save that throws skips the assignment;
    // "Cancel" leaves it as it is.
    if (r == ui::IDYES) pode = GravaDependente();
  };
  OnClose = [this](ui::Component*, ui::CloseAction&) {
    // Drops posted rows that were never applied, so they cannot survive into the next opening.
    qryFuncDependente.CancelUpdates();
    qryFuncDependente.Close();
  };
  // Assigning OnShow replaces the base form's handler, so it is kept and run first.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    // By now the row has been opened, so the two dates take the state its grade calls for.
    AplicaGrauParentesco();
  };
  F_Entidade2_Funcionario_Dependente = this;
}

TF_Entidade2_Funcionario_Dependente::~TF_Entidade2_Funcionario_Dependente() {
  // A dialog built later may have taken the pointer over; it is cleared only if it still names
  // this one.
  if (F_Entidade2_Funcionario_Dependente == this) F_Entidade2_Funcionario_Dependente = nullptr;
}

// Opens the query empty for a new row. The null ID_DEPENDENTE matches nothing, as a comparison
// with null is never true in SQL; without insere the query stays open with no row.
void TF_Entidade2_Funcionario_Dependente::PreparaDetalhe(double codigoFuncionario, int, bool insere) {
  funcionario_ = codigoFuncionario;
  qryFuncDependente.Close();
  qryFuncDependente.ParamByName("CODIGO_FUNCIONARIO").SetAsFloat(codigoFuncionario);
  qryFuncDependente.ParamByName("ID_DEPENDENTE").Clear();
  qryFuncDependente.Open();
  if (insere) qryFuncDependente.Insert();
}

// Opens one stored dependent. Both keys must match, so a dependent of another employee gives an
// empty query.
void TF_Entidade2_Funcionario_Dependente::PreparaDetalheAltera(double codigoFuncionario, double idDependente, bool edita,
                                                                int) {
  funcionario_ = codigoFuncionario;
  qryFuncDependente.Close();
  qryFuncDependente.ParamByName("CODIGO_FUNCIONARIO").SetAsFloat(codigoFuncionario);
  qryFuncDependente.ParamByName("ID_DEPENDENTE").SetAsFloat(idDependente);
  qryFuncDependente.Open();
  // An empty result stays out of edit, so there is nothing to save.
  if (edita && !qryFuncDependente.IsEmpty()) qryFuncDependente.Edit();
}

// Ties the school and vaccination dates to grade 1. It runs after an insert, on showing the dialog
// and on each click in the grade group.
void TF_Entidade2_Funcionario_Dependente::AplicaGrauParentesco() {
  if (!qryFuncDependente.Active()) return;
  // With no row the dates are left enabled.
  const bool filho = qryFuncDependente.IsEmpty() || qryFuncDependente.FieldByName("GRAU_PARENTESCO").AsInteger() == 1;
  for (ui::DBDateEdit* e : {edtFrequenciaEscolar, edtUltimaVacinacao}) {
    e->SetEnabled(filho);
    e->SetColor(QApplication::palette().color(filho ? QPalette::Base : QPalette::Button));
  }
  // Only a row in edit loses its dates. Changing the grade from 1 to 4 clears both, and going back
  // to 1 does not bring them back; a row merely viewed keeps what is stored.
  if (filho || !EmEdicao(qryFuncDependente)) return;
  for (const char* c : {"DATA_FREQUENCIA_ESCOLAR", "DATA_ULTIMA_VACINACAO"})
    if (!qryFuncDependente.FieldByName(c).IsNull()) qryFuncDependente.FieldByName(c).Clear();
}

// Returns true or throws; there is no false result. The database is committed before the cache is
// cleared and the grids are told.
bool TF_Entidade2_Funcionario_Dependente::GravaDependente() {
  db::Database& base = DataModule_Library->Database1;
  const double id = qryFuncDependente.FieldByName("ID_DEPENDENTE").AsFloat();
  try {
    // Skipped when the row is already posted, so a change waiting in the cache can still be
    // applied.
    if (EmEdicao(qryFuncDependente)) qryFuncDependente.Post();
    qryFuncDependente.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    // If Post succeeded but the database refused, the row is no longer in edit; it is reopened so
    // the user can correct it and save again. If Post itself failed, it is still in edit.
    if (!qryFuncDependente.IsEmpty() && !EmEdicao(qryFuncDependente)) qryFuncDependente.Edit();
    throw;
  }
  qryFuncDependente.CommitUpdates();
  // Entidade names the kind of form to refresh. The form's pointer is tested too, and the id lets
  // its grid find the saved row.
  if (Entidade == "Funcionario" && F_Entidade2_Funcionario) F_Entidade2_Funcionario->AtualizaGridDependente(id);
  if (Entidade == "Terceiro" && F_Entidade2_Terceiro) F_Entidade2_Terceiro->AtualizaGridDependente(id);
  return true;
}
