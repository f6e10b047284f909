/*
 * Runs the contractor ("Terceiro") screen for the entity held by F_Entidade2_Detalhe, plus the
 * small dialog that edits one reference. The constructor wires the queries, builds the controls
 * and loads the staff record; a new record is filled by NovoRegistro and checked by AntesDeGravar,
 * through the dataset's insert and post events. Saving goes through GravaTerceiro, which posts,
 * applies the cached changes, links the role and commits in one transaction. Company lines,
 * dependents, pictures and references hang on that record, so the handlers that add or change them
 * first call Assegura to have it stored. The detail screen must exist before this one is shown,
 * because its query supplies the entity's id, name and active flag.
 */
#include "registry/roles/U_Entidade2_Terceiro.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QFileInfo>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Imagens.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Funcionario.h"
#include "registry/roles/U_Entidade2_Funcionario_Dependente.h"
#include "registry/roles/U_Entidade2_Funcionario_Empresa.h"

namespace {

// One panel of the gallery: the picture kept whole and shown scaled to the panel with its proportions; a
// press of any button makes its picture current (a right click before the menu opens).
class QuadroFoto : public ui::Image {
public:
  QuadroFoto(ui::Component* owner, const std::string& name, QWidget* parent) : ui::Image(owner, name, parent) {}
  // Each resize scales again from this copy, so a panel that shrinks and then grows loses no
  // detail. A null pixmap stands for an empty panel.
  QPixmap Original;
  // May be empty, in which case a press only gets the base class handling. CriaTela binds it to
  // SelecionaFoto with the panel's position in the grid.
  std::function<void()> OnPress;
  // Must be called after each change of Original, as AbreFotoAtual does, or the panel keeps
  // showing the former picture. Example: a 400 x 300 picture in a 200 x 200 contents area is shown
  // at 200 x 150.
  void Ajusta() {
    SetPicture(Original.isNull() ? QPixmap()
                                 : Original.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }

protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The callback is dispatched ahead of the base handler, so the pressed picture is asked to
    // become current before the press gets its normal treatment.
    if (OnPress) ui::Dispatch(this, [this] { OnPress(); });
    ui::Image::mousePressEvent(e);
  }
  // Qt delivers this event once the widget has its new size, so Ajusta measures the new contents
  // area. It also gives the first fit when the layout sizes the panel.
  void resizeEvent(QResizeEvent* e) override {
    ui::Image::resizeEvent(e);
    Ajusta();
  }
};

}  // namespace

// Set at the start of the screen's constructor and cleared by its destructor. The reference dialog
// reads it to find the dataset it edits.
TF_Entidade2_Terceiro* F_Entidade2_Terceiro = nullptr;
// The dialog sets this in its own constructor. The screen creates one dialog, uses it for both
// adding and changing a reference, and frees it in its destructor.
TF_Entidade2_Funcionario_Referencias* F_Entidade2_Funcionario_Referencias = nullptr;

namespace {

// A plain SQL comment placed after the verb of many statements here; it changes nothing in what
// they read or write.
constexpr const char* kPRG = "/*PRG #4375*/";

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Null and blanks alone both count as empty: "  " is empty, while "0" is not. The save checks rely
// on this, so a field filled with spaces does not pass as informed.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
// The session of the same Database1 the datasets are bound to, which lets GravaTerceiro commit the
// role link together with the staff record.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// Dereferences the detail screen without a test, so that screen must be alive for every caller;
// the constructor checks the pointer before its own first use.
db::Query& Entidade() { return F_Entidade2_Detalhe->qryEntidade; }
// Turns an empty field into 0 instead of null, so that a lookup or bind gets a number in each
// case: null gives 0, a field holding 12 gives 12.
db::Value Numero(const db::Field& f) { return Vazio(f) ? db::Value(0) : db::Value(f.AsFloat()); }
// Decides whether the whole screen may be edited. FormShow and PageControl3Change turn it
// read-only when this is false, and the company menu handlers test it themselves.
bool EntidadeAtiva() { return Entidade().FieldByName("ATIVA").AsInteger() != 0; }

// The columns the screen writes (the photo and signature have their own statements; the
// registration number, admission, dismissal and payroll columns are never this screen's).
const char* const kColunas[] = {
    "CODIGO_FUNCIONARIO", "CODIGO_EMPRESA", "NOME", "ID_ENTIDADE", "CODIGO_BANCO", "ID_FPAS", "ID_NACIONALIDADE",
    "ID_GRAU_INSTRUCAO", "ID_ESTADO_CIVIL", "ID_TIPO_AVISO", "ID_VINCULO_EMPREGATICIO", "ID_NACIONALIDADE_PAI",
    "ID_NACIONALIDADE_MAE", "ID_TIPO_PAGAMENTO", "ID_COR_RACA", "ID_OCORRENCIA_SEFIP", "ID_CATEGORIA_TRABALHADOR",
    "ID_CAGED_DEMISSAO", "NUMERO_CARTEIRA_TRABALHO", "SERIE_CARTEIRA_TRABALHO", "DATA_EMISSAO_CARTEIRA",
    "UF_EMISSAO_CARTEIRA", "NOME_PAI", "NOME_MAE", "DATA_NASCIMENTO", "LOCAL_NASCIMENTO", "UF_NASCIMENTO",
    "NUMERO_CARTEIRA_RESERVISTA", "CATEGORIA_RESERVISTA", "TITULO_ELEITOR", "ZONA_TITULO_ELEITOR", "SECAO_TITULO_ELEITOR",
    "DATA_CHEGADA", "NATURALIZADO", "NOME_CONJUGE", "NUMERO_PIS", "CONTA_FGTS", "CODIGO_AGENCIA", "CONTA_BANCARIA",
    "ORGAO_EMISSOR_RG", "DATA_EMISSAO_RG", "UF_EMISSAO_RG", "CODIGO_BANCO_FGTS", "CODIGO_AGENCIA_FGTS", "DIGITO_AGENCIA",
    "DIGITO_CONTA_BANCARIA", "DIGITO_AGENCIA_FGTS", "DIGITO_CONTA_FGTS", "TIPO_DEFICIENCIA", "CNH", "GRUPO_SANGUINEO",
    "REFERENCIA_NUMERICA", "DATA_VALIDADE_CNH", "CODIGO_FUNCAO", "CODIGO_SEGURO", "ID_SEGURADORA", "DATA_VIGENCIA_SEGURO",
    "SITUACAO", "APROVACAO_MODO", "APROVACAO_ORCAMENTO", "TIPO", "LIBERACAO_MODO", "SEXO", "MODO_ALTERACAO_COMISSAO",
    "TIPO_CONTA", "MODO_EMISSAO_DOCUMENTO_EDOC", "DEFICIENTE_FISICO", "CASADO_BRASILEIRO", "CANCELAR_ORDEM_COMPRA_GADO",
    "ESTORNAR_PRODUCAO_LEITOR", "ESTORNAR_PRODUCAO_MANUAL", "PERMITE_ESTORNAR_PRODUCAO", "ALTERAR_DISTRIBUICAO",
    "PERMITE_EXCLUIR_DISTRIB_FIN", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "PESO_MANUAL", "SOLICITA_SENHA_ALTERA_LOTE",
    "PERMITE_ALTERAR_LOTE_IMP_EQTA"};
// Written only with a new record.
const char* const kSoInsercao[] = {"ID_FUNCIONARIO", "TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS",
                                   "APONTAMENTO_BIS", "MOTIVO_DEMISSAO", "PERMITE_INF_QTDE_GANCHOS_ROMAN",
                                   "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO"};

// The rights and switches a new contractor record starts without (every one of the employee's).
bool ComecaDesligada(const std::string& c) {
  // Searching backwards from position 0 tests only the start of the name, so these are prefixes.
  // "ALTERA" therefore also takes ALTERAR_FINANCEIRO_MATRICULA, and "LIBERA" takes LIBERACAO_MODO,
  // which is why callers treat some names apart. The comparison is case-sensitive and expects
  // upper case.
  for (const char* p : {"PERMITE_", "PERMITIR_", "VISUALIZA", "ALTERA", "LIBERA", "IMPRIM", "PESAGEM_", "CONTRIBUI",
                        "RECEBE_", "UTILIZA_", "ESTORNAR_", "CTE_PERMITIR_"})
    if (c.rfind(p, 0) == 0) return true;
  // These names must match in full: CANCELAR_PEDIDO is taken, while a longer name that merely
  // begins with it is not.
  for (const char* p : {"AJUSTAR_LIMITE_CLIENTE", "LIBERAR_VENDA", "PERMISSAO_ORDEM_COMPRA_GADO", "DESBLOQUEIO_TABELA_PRECO",
                        "APROVACAO_PAGAMENTO", "EXCLUIR_REQUISICAO", "CANCELAR_LIQUIDACAO", "PESO_MANUAL", "CANCELAR_PEDIDO",
                        "OBSERVACAO_SIGILOSA", "ENCERRAR_ORDEM_PRODUCAO", "ENCERRAR_ITEM_EXPEDICAO", "VERIFICA_ESTOQUE",
                        "CASADO_BRASILEIRO", "DEFICIENTE_FISICO", "SOLICITA_SENHA_ALTERA_LOTE", "CANCELAR_ORDEM_COMPRA_GADO",
                        "ALTERAR_TITULO", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "REQ_TODOS_PROD_ALMOXARIFADO"})
    if (c == p) return true;
  return false;
}

}  // namespace

// --- references dialog ----------------------------------------------------------------------------------

TF_Entidade2_Funcionario_Referencias::TF_Entidade2_Funcionario_Referencias(ui::Component* owner)
    : TF_DetailGrid5(owner, "F_Entidade2_Funcionario_Referencias") {
  SetCaption("Detalhes da Referência");
  SetClientSize(520, 300);
  // The dialog edits the screen's own cached dataset, not a copy, so what is typed here lands
  // directly in qryReferencias. This works because the screen sets its global before it creates
  // the dialog; otherwise the data source would stay without a dataset.
  if (F_Entidade2_Terceiro) dsReferencias.SetDataSet(&F_Entidade2_Terceiro->qryReferencias);
  auto* corpo = new ui::Panel(this, "pnlCorpo", this);
  corpo->SetAlign(ui::Align::Client);
  QWidget* p = corpo;
  using namespace cliente_tela;
  Rotulo(this, p, "lbCodigo", "Código", 8, 8);
  Texto(this, p, "lbCodigoValor", &dsReferencias, "ID_FUNCIONARIO_REFERENCIA", 8, 22, 100);
  Rotulo(this, p, "lbNome", "Nome", 8, 48);
  edtNome = Edit(this, p, "edtNome", &dsReferencias, "NOME", 8, 64, 320);
  edtNome->SetCharCase(ui::CharCase::Upper);
  rgReferencia = new ui::DBRadioGroup(this, "rgReferencia", p);
  rgReferencia->SetCaption("Tipo de Referência");
  rgReferencia->SetBounds(340, 44, 170, 62);
  rgReferencia->SetItems({"Pessoal", "Comercial"});
  // Paired with the items by position: "Pessoal" stores P and "Comercial" stores C. The same
  // letters are tested when the description is rebuilt before a post and when the screen closes,
  // so the two lists must keep their order.
  rgReferencia->Values = {"P", "C"};
  rgReferencia->SetField(ui::BindField(&dsReferencias, "REFERENCIA"));
  Rotulo(this, p, "lbFones", "Telefones", 8, 92);
  Edit(this, p, "edtFone1", &dsReferencias, "FONE1", 8, 108, 150)->SetCharCase(ui::CharCase::Upper);
  Edit(this, p, "edtFone2", &dsReferencias, "FONE2", 166, 108, 150)->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, p, "lbObservacao", "Observação", 8, 136);
  mmObservacao = new ui::DBMemo(this, "mmObservacao", p);
  mmObservacao->SetBounds(8, 152, 500, 100);
  mmObservacao->SetField(ui::BindField(&dsReferencias, "OBSERVACAO"));
  FirstTabField = edtNome;
  F_Entidade2_Funcionario_Referencias = this;
}

TF_Entidade2_Funcionario_Referencias::~TF_Entidade2_Funcionario_Referencias() {
  // Cleared only when it still points here, so that destroying an older dialog cannot wipe the
  // pointer to a newer one.
  if (F_Entidade2_Funcionario_Referencias == this) F_Entidade2_Funcionario_Referencias = nullptr;
}

// --- the screen -------------------------------------------------------------------------------------------

TF_Entidade2_Terceiro::TF_Entidade2_Terceiro(ui::Component* owner) : TF_DetailGrid2(owner, "F_Entidade2_Terceiro") {
  SetCaption("Terceiro");
  SetClientSize(920, 660);
  // Set early because the reference dialog, created at the end of this constructor, reads it to
  // reach qryReferencias.
  F_Entidade2_Terceiro = this;
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&qryFuncionario, &qryFuncEmpresa, &qryFuncDependente, &qryReferencias, &Q_Historico, &Q_Arquivo})
    q->SetDatabase(base);

  // With cached updates a Post stays in the dataset; the table is touched only at ApplyUpdates,
  // with the statements that MontaAtualizacao puts in usqlFuncionario. That is what lets
  // GravaTerceiro check first and write later.
  qryFuncionario.SetCachedUpdates(true);
  qryFuncionario.SetUpdateObject(&usqlFuncionario);
  // Passes the record type TR and an extra condition: the entity must have a relationship whose
  // type code is 10. The condition refers to the staff table by the alias F, so the statement
  // built by SqlRegistro has to keep that alias.
  qryFuncionario.SQL().SetText(TF_Entidade2_Funcionario::SqlRegistro(
      "TR",
      " AND EXISTS (SELECT 1 FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE RE JOIN TALVO_VEN.TIPO_ENTIDADE TE"
      " ON TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE WHERE RE.ID_ENTIDADE = F.ID_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 10)"));
  // The dataset's own required-field test is switched off for each column, so that Post does not
  // refuse a blank one. What must be filled is decided in AntesDeGravar, with its own messages.
  qryFuncionario.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // NovoRegistro runs on each insert, including the one Edita starts on an empty query. The post
  // hook that follows can abort, which stops the record before it enters the cache.
  qryFuncionario.AfterInsert = [this](db::DataSet& ds) { NovoRegistro(ds); };
  qryFuncionario.BeforePost = [this](db::DataSet& ds) { AntesDeGravar(ds); };

  // The inner join brings each line's company name and CGC; a line whose company row does not
  // exist is not listed.
  qryFuncEmpresa.SQL().SetText(std::string("SELECT ") + kPRG +
                               " F.SEQUENCIAL_FUNCIONARIO_EMPRESA, F.CODIGO_EMPRESA, F.CODIGO_FUNCIONARIO, E.RAZAO_SOCIAL, E.CGC"
                               " FROM TALVO_RH.FUNCIONARIO_EMPRESA F JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
                               " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY F.CODIGO_EMPRESA");
  // Outer joins: a dependent stored without nationality or civil state is listed.
  qryFuncDependente.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.NOME, D.CPF, D.DATA_NASCIMENTO, D.GRAU_PARENTESCO, D.SEXO,"
      " N.DESCRICAO DESCRICAO_NACIONALIDADE, E.DESCRICAO DESCRICAO_ESTADO_CIVIL"
      " FROM TALVO_RH.DEPENDENTE D LEFT JOIN TALVO_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE"
      " LEFT JOIN TALVO_RH.ESTADO_CIVIL E ON E.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL"
      " WHERE D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY D.ID_DEPENDENTE");
  // The mask comes from the configuration and is put on the field after each open, when the
  // result's fields exist.
  qryFuncDependente.AfterOpen = [](db::DataSet& ds) {
    ds.FieldByName("CPF").EditMask = LeConfiguracao("mascara_cpf").AsString();
  };
  // The whole observation is read and written (not its first 200 characters).
  qryReferencias.SetCachedUpdates(true);
  qryReferencias.SetUpdateObject(&updReferencias);
  // DESCRICAO_REFERENCIA is calculated, so it appears in none of the write statements below. Any
  // value other than P reads as "Comercial", null included.
  qryReferencias.SQL().SetText(std::string("SELECT ") + kPRG +
                               " F.CODIGO_FUNCIONARIO, F.ID_FUNCIONARIO_REFERENCIA, F.REFERENCIA, F.NOME, F.FONE1, F.FONE2,"
                               " F.OBSERVACAO, CASE WHEN F.REFERENCIA = 'P' THEN 'Pessoal' ELSE 'Comercial' END"
                               " DESCRICAO_REFERENCIA FROM TALVO_RH.FUNCIONARIO_REFERENCIA F"
                               " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY F.ID_FUNCIONARIO_REFERENCIA");
  updReferencias.InsertSQL.SetText(
      "INSERT INTO TALVO_RH.FUNCIONARIO_REFERENCIA (CODIGO_FUNCIONARIO, ID_FUNCIONARIO_REFERENCIA, REFERENCIA, NOME, FONE1,"
      " FONE2, OBSERVACAO) VALUES (:CODIGO_FUNCIONARIO, :ID_FUNCIONARIO_REFERENCIA, :REFERENCIA, :NOME, :FONE1, :FONE2,"
      " :OBSERVACAO)");
  // The row is found by the key it had when it was read (the OLD_ parameter), and the key itself
  // is not among the columns set.
  updReferencias.ModifySQL.SetText(
      "UPDATE TALVO_RH.FUNCIONARIO_REFERENCIA SET CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO, REFERENCIA = :REFERENCIA,"
      " NOME = :NOME, FONE1 = :FONE1, FONE2 = :FONE2, OBSERVACAO = :OBSERVACAO"
      " WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA");
  updReferencias.DeleteSQL.SetText(
      "DELETE FROM TALVO_RH.FUNCIONARIO_REFERENCIA WHERE ID_FUNCIONARIO_REFERENCIA = :OLD_ID_FUNCIONARIO_REFERENCIA");
  qryReferencias.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // The key is drawn from the sequence when the row is started, so a cancelled reference leaves a
  // gap in the numbers. The owner is copied from the staff record on screen, which is why
  // sbAddReferenciaClick has that record saved first. A new reference starts as personal.
  qryReferencias.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_FUNCIONARIO_REFERENCIA").SetAsFloat(ProximaSequencia("TALVO_RH.SQ_FUNCIONARIO_REFERENCIA"));
    ds.FieldByName("CODIGO_FUNCIONARIO").SetValue(F("CODIGO_FUNCIONARIO").Value());
    ds.FieldByName("REFERENCIA").SetAsString("P");
  };
  // The grid shows the description, not the letter. The SELECT calculates it only when the query
  // is read, so it is rebuilt here for a row changed in the cache.
  qryReferencias.BeforePost = [](db::DataSet& ds) {
    ds.FieldByName("DESCRICAO_REFERENCIA").SetAsString(ds.FieldByName("REFERENCIA").AsString() == "P" ? "Pessoal" : "Comercial");
  };
  // The highest history key comes first. Only a situation of D reads as "Desbloqueado"; any other
  // value reads as "Bloqueado".
  Q_Historico.SQL().SetText(std::string("SELECT ") + kPRG +
                            " H.ID_HISTORICO_BLOQUEIO_TRANSP, H.DATA_HISTORICO_BLOQUEIO, H.DATA_CRIACAO, H.USUARIO_CRIACAO,"
                            " CASE WHEN H.SITUACAO = 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END DESCRICAO_SITUACAO, H.MOTIVO"
                            " FROM TALVO_FIS.HISTORICO_BLOQUEIO_TRANSPORTE H WHERE H.ID_ENTIDADE = :ID_ENTIDADE"
                            " ORDER BY H.ID_HISTORICO_BLOQUEIO_TRANSP DESC");
  // The person's pictures among the digital files, whatever the case of their extension.
  Q_Arquivo.SetCachedUpdates(true);
  Q_Arquivo.SetUpdateObject(&Upd_Arquivo);
  // The name is lowered before the match, so "FRENTE.JPG" is listed and "frente.png" is not. The
  // order by key fixes each picture's place in the gallery, which the page arithmetic depends on.
  Q_Arquivo.SQL().SetText(std::string("SELECT ") + kPRG +
                          " A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO, A.ARQUIVO, A.DATA_CRIACAO"
                          " FROM TALVO_RH.FUNCIONARIO_ARQUIVO A WHERE A.ID_FUNCIONARIO = :ID_FUNCIONARIO"
                          " AND (LOWER(A.DESCRICAO) LIKE '%.jpeg' OR LOWER(A.DESCRICAO) LIKE '%.jpg'"
                          " OR LOWER(A.DESCRICAO) LIKE '%.bmp') ORDER BY A.ID_FUNCIONARIO_ARQUIVO");
  // Pictures are added or deleted here, never changed in place, so there is an insert and a delete
  // statement and no update.
  Upd_Arquivo.InsertSQL.SetText("INSERT INTO TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO,"
                                " ARQUIVO, DATA_CRIACAO) VALUES (:ID_FUNCIONARIO_ARQUIVO, :ID_FUNCIONARIO, :DESCRICAO, :ARQUIVO,"
                                " :DATA_CRIACAO)");
  Upd_Arquivo.DeleteSQL.SetText(
      "DELETE FROM TALVO_RH.FUNCIONARIO_ARQUIVO WHERE ID_FUNCIONARIO_ARQUIVO = :OLD_ID_FUNCIONARIO_ARQUIVO");
  for (db::Query* q : {&Q_Arquivo, &Q_Historico, &qryFuncEmpresa})
    q->AfterOpen = [](db::DataSet& ds) {
      for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    };

  // The controls must exist before the lines below use them: the active page is set, and opening
  // the query raises data events that reach the controls.
  CriaTela();
  // The handler the base class installed is copied before it is replaced, then run ahead of
  // FormShow. Without the copy the assignment would lose it.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::B_GravaClick);
  // The result is set to cancel before closing, so FormCloseQuery does not take the exit for a
  // finished save and still asks about changes in progress.
  B_Sair->OnClick = [this](ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
  };
  // The base screen's "new" button has no use here: it gets a handler that does nothing, and
  // CriaTela hides it.
  B_Novo->OnClick = [](ui::Component*) {};
  // "Grava" is enabled exactly while the record is being edited or inserted. A record with a
  // dismissal date leaves the button as it was. The empty case is tested first, so that a query
  // with no record does not depend on reading that date.
  auto gravaSegue = [this] {
    if (qryFuncionario.Active() && (qryFuncionario.IsEmpty() || F("DATA_DEMISSAO").IsNull())) B_Grava->SetEnabled(Editando());
  };
  dsFuncionario.OnStateChange = [gravaSegue](db::DataSource&) { gravaSegue(); };
  // A null field means the whole row was refreshed, as on a move or reopening; only a change in a
  // single field updates the button here. Entering and leaving edit is covered by the state
  // handler above.
  dsFuncionario.OnDataChange = [gravaSegue](db::DataSource&, db::Field* f) {
    if (f) gravaSegue();
  };
  // Each move in the picture query repaints the gallery through this event, so the methods that
  // select a picture or turn a page only have to set the record number.
  dsArquivo.OnDataChange = [this](db::DataSource&, db::Field*) { AbreFotoAtual(); };
  PageControl3->SetActivePage(tsDadosPessoais);
  // Loads by entity alone, passing 0 for the other two keys. Without the detail screen there is no
  // entity to load and the staff query stays closed.
  if (F_Entidade2_Detalhe) AbreQuery(Entidade().FieldByName("ID_ENTIDADE").AsFloat(), 0, 0);
  // Created last because the dialog's constructor binds to this screen's qryReferencias. It is
  // created under the application object, and the destructor below frees it explicitly.
  ui::Form::Create<TF_Entidade2_Funcionario_Referencias>(GetApplication());
}

TF_Entidade2_Terceiro::~TF_Entidade2_Terceiro() {
  // The dialog goes first: its data source points at qryReferencias, a member that dies with this
  // screen. Its own destructor then clears its global.
  if (F_Entidade2_Funcionario_Referencias) ui::Free(F_Entidade2_Funcionario_Referencias);
  if (F_Entidade2_Terceiro == this) F_Entidade2_Terceiro = nullptr;
}

// Builds the seven tabs, once, from the constructor. The small lambdas at the top create a control
// of one kind, place it and bind it to a column of the staff record, so most of the rest is
// layout.
void TF_Entidade2_Terceiro::CriaTela() {
  B_Novo->SetVisible(false);
  B_Novo->SetWidth(0);
  using namespace cliente_tela;
  PageControl3 = new ui::PageControl(this, "PageControl3", this);
  PageControl3->SetAlign(ui::Align::Client);
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl3);
    t->SetCaption(titulo);
    return t;
  };
  tsDadosPessoais = aba("tsDadosPessoais", "Dados Pessoais");
  tsDocumentos = aba("tsDocumentos", "Documentos");
  tsIdentificacao = aba("tsIdentificacao", "Identificação");
  tsDependentes = aba("tsDependentes", "Dependentes");
  tsFotos = aba("tsFotos", "Fotos");
  tsReferencias = aba("tsReferencias", "Referências");
  tsHistorico = aba("tsHistorico", "Histórico Bloqueio");
  db::DataSource* ds = &dsFuncionario;
  auto edit = [this, ds](QWidget* p, const char* nome, const char* campo, int x, int y, int w, bool maiuscula = true) {
    ui::DBEdit* e = Edit(this, p, nome, ds, campo, x, y, w);
    if (maiuscula) e->SetCharCase(ui::CharCase::Upper);
    return e;
  };
  // For values that belong to the entity or to another table, such as the company's name:
  // read-only, skipped by the Tab key and painted in the window's colour so that it does not look
  // editable.
  auto mostra = [this, ds](QWidget* p, const char* nome, const char* campo, int x, int y, int w) {
    ui::DBEdit* e = Edit(this, p, nome, ds, campo, x, y, w);
    e->SetReadOnly(true);
    e->SetTabStop(false);
    e->SetColor(QApplication::palette().color(QPalette::Window));
    return e;
  };
  auto data = [this, ds](QWidget* p, const char* nome, const char* campo, int x, int y) {
    auto* e = new ui::DBDateEdit(this, nome, p);
    e->SetBounds(x, y, 100, 21);
    e->SetField(ui::BindField(ds, campo));
    return e;
  };
  // Captions and stored values are paired by position, so both lists must have the same length and
  // order. One column per item keeps the group on a single row: the three account types give three
  // columns.
  auto radio = [this, ds](QWidget* p, const char* nome, const char* titulo, std::vector<std::string> itens,
                          std::vector<std::string> valores, const char* campo, int x, int y, int w) {
    auto* r = new ui::DBRadioGroup(this, nome, p);
    r->SetCaption(titulo);
    r->SetBounds(x, y, w, 52);
    r->SetItems(itens);
    r->Values = valores;
    r->SetColumns(static_cast<int>(itens.size()));
    r->SetField(ui::BindField(ds, campo));
    return r;
  };

  // A code edit with its search button (F3 too) and, where named, its description filled on leaving it.
  struct Busca {
    const char* sql;        // the word search (:wordsearch)
    // Counted from 1 in the select list: the insurer search selects its id first and uses 1, while
    // the worker category search selects its key third and uses 3.
    int coluna;             // the column the edit takes
    const char* descricao;  // the record's description field, or nullptr
    // This table and the two columns below serve the lookup made when the edit is left; they stay
    // null for the state search, where the code has no description to show.
    const char* tabela;
    const char* colunaDescricao;
    const char* chave;
  };
  // Creates three linked controls: the edit, its "..." button and, when a description is named, a
  // read-only box beside it. Typing a code and picking one from the search end in the same exit
  // handler, so the description is filled in one place.
  auto codigo = [this, ds, edit](QWidget* pai, const char* nome, const char* campo, int x, int y, int w, int wDescricao,
                                 const Busca& b) {
    ui::DBEdit* e = edit(pai, nome, campo, x, y, w);
    auto* botao = cliente_tela::Botao(this, pai, std::string("btn") + nome, "...", x + w + 2, y);
    ui::DBEdit* d = nullptr;
    if (b.descricao) {
      d = cliente_tela::Edit(this, pai, std::string(nome) + "Descricao", ds, b.descricao, x + w + 28, y, wDescricao);
      d->SetReadOnly(true);
      d->SetTabStop(false);
      d->SetColor(QApplication::palette().color(QPalette::Window));
    }
    const std::string c = campo;
    // The column name and the search data are captured by copy, because the handler outlives
    // CriaTela and a reference to the caller's temporary would dangle. The pointers inside the
    // copy refer to string literals, which last for the whole program.
    e->OnExit = [this, c, b](ui::Component*) {
      // Passing through the field without an edit in progress must not write to the record, so
      // only an open edit with a code present looks the description up.
      if (!b.descricao || !Editando() || F(c.c_str()).IsNull()) return;
      F(b.descricao).SetValue(BuscaCampo(b.tabela, b.colunaDescricao, b.chave, Numero(F(c.c_str()))));
    };
    // A null result means nothing was chosen, and the record is left untouched. Otherwise the
    // record is put in edit before the value is stored, and the exit handler is called by hand,
    // since assigning the field does not make the user leave the control.
    botao->OnClick = [this, e, c, b](ui::Component*) {
      if (e->CanFocus()) e->SetFocus();
      const db::Value v = registro::PesquisaPalavra(*this, b.sql, b.coluna);
      if (v.IsNull()) return;
      Edita();
      F(c.c_str()).SetValue(v);
      if (e->OnExit) e->OnExit(e);
    };
    // F3 clicks the button instead of repeating the search, so both ways follow the same path.
    e->OnKeyDown = [botao](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3) botao->Click();
    };
    return e;
  };
  const Busca nacionalidade{"SELECT descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM TALVO_RH.NACIONALIDADE"
                            " WHERE descricao LIKE :wordsearch",
                            2, nullptr, "TALVO_RH.NACIONALIDADE", "DESCRICAO", "CODIGO_NACIONALIDADE"};
  // Takes the search by value and returns the altered copy. The shared nationality search can thus
  // serve the person, the mother and the father, each with its own description field.
  auto comDescricao = [](Busca b, const char* descricao) {
    b.descricao = descricao;
    return b;
  };
  // The search returns the state's abbreviation, which is itself the stored value, so there is no
  // description to look up.
  const Busca estado{"SELECT nome \"Nome\", uf \"U.F.\" FROM TALVO_MAT.ESTADO WHERE nome LIKE :wordsearch", 2,
                     nullptr, nullptr, nullptr, nullptr};
  const Busca banco{"SELECT nome \"Nome\", codigo_banco \"Código\" FROM TALVO_FIN.BANCO WHERE nome LIKE :wordsearch", 2,
                    nullptr, "TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO"};

  // "Dados Pessoais"
  QWidget* p = tsDadosPessoais;
  Rotulo(this, p, "lbEmpresa", "Empresa", 16, 8);
  dbeEmpresa = edit(p, "dbeEmpresa", "CODIGO_EMPRESA", 16, 24, 60);
  sbPesquisaEmpresa = Botao(this, p, "sbPesquisaEmpresa", "...", 78, 24);
  mostra(p, "dbeRazaoSocialEmpresa", "RAZAO_SOCIAL_EMPRESA", 104, 24, 330);
  Rotulo(this, p, "lbFuncao", "Código Função", 450, 8);
  codigo(p, "dbeCodigoFuncao", "CODIGO_FUNCAO", 450, 24, 60, 250,
         Busca{"SELECT descricao \"Descrição\", codigo_funcao \"Código\" FROM TALVO_RH.FUNCAO WHERE descricao LIKE :wordsearch",
               2, "DESCRICAO_FUNCAO", "TALVO_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO"});
  Rotulo(this, p, "lbLocalNascimento", "Local Nascimento", 16, 54);
  edit(p, "dbeLocalNascimento", "LOCAL_NASCIMENTO", 16, 70, 226);
  Rotulo(this, p, "lbUfNascimento", "UF Nascimento", 252, 54, 84);
  codigo(p, "dbeUfNascimento", "UF_NASCIMENTO", 252, 70, 30, 0, estado);
  radio(p, "rgSexo", "Sexo", {"Feminino", "Masculino"}, {"F", "M"}, "SEXO", 340, 50, 196);
  radio(p, "rgSituacao", "Situação", {"Ativo", "Desligado"}, {"A", "D"}, "SITUACAO", 540, 50, 194);
  Rotulo(this, p, "lbNomeMae", "Nome Mãe", 16, 112);
  dbeNomeMae = edit(p, "dbeNomeMae", "NOME_MAE", 16, 128, 330);
  Rotulo(this, p, "lbNomePai", "Nome Pai", 360, 112);
  edit(p, "dbeNomePai", "NOME_PAI", 360, 128, 330);
  Rotulo(this, p, "lbNomeConjuge", "Nome Conjuge", 16, 158);
  edit(p, "dbeNomeConjuge", "NOME_CONJUGE", 16, 174, 330);
  Rotulo(this, p, "lbGrupoSanguineo", "Grupo Sanguíneo", 360, 158);
  auto* grupo = new ui::DBComboBox(this, "cbGrupoSanguineo", p);
  grupo->SetBounds(360, 174, 70, 21);
  grupo->SetItems({"", "A", "A-", "A+", "AB", "AB-", "AB+", "B", "B-", "B+", "O", "O-", "O+"});
  grupo->SetField(ui::BindField(ds, "GRUPO_SANGUINEO"));
  Rotulo(this, p, "lbReferenciaNumerica", "Referência Numérica", 480, 158, 140);
  dbeReferenciaNumerica = edit(p, "dbeReferenciaNumerica", "REFERENCIA_NUMERICA", 480, 174, 70);
  dbeReferenciaNumerica->SetMaxLength(6);
  sbGeraReferencia = Botao(this, p, "sbGeraReferencia", "+", 552, 174);
  sbGeraReferencia->SetHint("Gerar próximo código  Referência Numérica");
  ckbDeficiente = new ui::DBCheckBox(this, "ckbDeficiente", p);
  ckbDeficiente->SetCaption("Possui Deficiência");
  ckbDeficiente->SetBounds(16, 208, 150, 18);
  ckbDeficiente->SetField(ui::BindField(ds, "DEFICIENTE_FISICO"));
  cbTipoDeficiencia = new ui::DBLookupComboBox(this, "cbTipoDeficiencia", p);
  cbTipoDeficiencia->SetBounds(170, 206, 160, 21);
  cbTipoDeficiencia->SetList({{"1", "Fisíca"}, {"2", "Auditiva"}, {"3", "Visual"}, {"4", "Mental"}, {"5", "Múltipla"},
                              {"6", "Reabilitado"}});
  cbTipoDeficiencia->SetField(ui::BindField(ds, "TIPO_DEFICIENCIA"));
  // The list of types is seen only with the box ticked. This covers clicks; AtualizaParametros
  // sets the same visibility when a record is shown. On saving, AntesDeGravar clears the type if
  // the box is off and demands one if it is on.
  ckbDeficiente->OnClick = [this](ui::Component*) { cbTipoDeficiencia->SetVisible(ckbDeficiente->Checked()); };
  auto* gbFoto = new ui::GroupBox(this, "gbFoto", p);
  gbFoto->SetCaption(" Foto ");
  gbFoto->SetBounds(16, 240, 180, 200);
  Foto = new ui::Image(this, "Foto", gbFoto);
  Foto->SetBounds(8, 20, 164, 172);
  Foto->SetStretch(true);
  Foto->SetHint("Duplo click para selecionar a foto");
  Foto->OnDblClick = ui::Handler(this, &TF_Entidade2_Terceiro::FotoDblClick);
  auto* gbAssinatura = new ui::GroupBox(this, "gbAssinatura", p);
  gbAssinatura->SetCaption("Assinatura");
  gbAssinatura->SetBounds(210, 240, 320, 120);
  Assinatura = new ui::Image(this, "Assinatura", gbAssinatura);
  Assinatura->SetBounds(8, 20, 304, 92);
  Assinatura->SetStretch(true);
  Assinatura->OnDblClick = ui::Handler(this, &TF_Entidade2_Terceiro::AssinaturaDblClick);
  // The person's nationality and family.
  {
    auto* g = new ui::GroupBox(this, "gbNacionalidade", p);
    g->SetCaption("Nacionalidade e Família");
    g->SetBounds(550, 240, 340, 300);
    QWidget* q = g;
    Rotulo(this, q, "lbNacionalidade", "Nacionalidade", 8, 18);
    codigo(q, "dbeNacionalidade", "CODIGO_NACIONALIDADE", 8, 34, 40, 200, comDescricao(nacionalidade, "DESCRICAO_NACIONALIDADE"));
    Rotulo(this, q, "lbNaturalizado", "Naturalizado", 8, 60);
    edit(q, "dbeNaturalizado", "NATURALIZADO", 8, 76, 60);
    Rotulo(this, q, "lbDataChegada", "Data Chegada", 90, 60);
    data(q, "dtDataChegada", "DATA_CHEGADA", 90, 76);
    Rotulo(this, q, "lbEstadoCivil", "Estado Civil", 8, 102);
    codigo(q, "dbeEstadoCivil", "CODIGO_ESTADO_CIVIL", 8, 118, 40, 200,
           Busca{"SELECT descricao \"Descrição\", codigo_estado_civil \"Código\" FROM TALVO_RH.ESTADO_CIVIL"
                 " WHERE descricao LIKE :wordsearch",
                 2, "DESCRICAO_ESTADO_CIVIL", "TALVO_RH.ESTADO_CIVIL", "DESCRICAO", "CODIGO_ESTADO_CIVIL"});
    auto* casado = new ui::DBCheckBox(this, "ckbCasadoBrasileiro", q);
    casado->SetCaption("Casado Brasileiro(a)");
    casado->SetBounds(8, 146, 200, 18);
    casado->SetField(ui::BindField(ds, "CASADO_BRASILEIRO"));
    Rotulo(this, q, "lbNacionalidadeMae", "Nacionalidade (mãe)", 8, 170, 160);
    codigo(q, "dbeNacionalidadeMae", "CODIGO_NACIONALIDADE_MAE", 8, 186, 40, 200,
           comDescricao(nacionalidade, "DESCRICAO_NACIONALIDADE_MAE"));
    Rotulo(this, q, "lbNacionalidadePai", "Nacionalidade (pai)", 8, 212, 160);
    codigo(q, "dbeNacionalidadePai", "CODIGO_NACIONALIDADE_PAI", 8, 228, 40, 200,
           comDescricao(nacionalidade, "DESCRICAO_NACIONALIDADE_PAI"));
    Rotulo(this, q, "lbRaca", "Raça", 8, 254);
    codigo(q, "dbeRaca", "CODIGO_COR_RACA", 8, 270, 40, 200,
           Busca{"SELECT descricao \"Descrição\", codigo_cor_raca \"Código\" FROM TALVO_RH.COR_RACA"
                 " WHERE descricao LIKE :wordsearch",
                 2, "DESCRICAO_COR_RACA", "TALVO_RH.COR_RACA", "DESCRICAO", "CODIGO_COR_RACA"});
  }
  sbPesquisaEmpresa->OnClick = [this](ui::Component*) {
    // Habilita disables the edit for a stored record or an inactive entity, so this test also
    // stops the search from changing a company that is already fixed.
    if (!dbeEmpresa->CanFocus()) return;
    const db::Value v = registro::PesquisaPalavra(
        *this, "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM TALVO_FIS.EMPRESA ORDER BY RAZAO_SOCIAL", 2,
        false);
    if (v.IsNull()) return;
    Edita();
    F("CODIGO_EMPRESA").SetAsInteger(v.AsInteger());
    // Called by hand because the value came from the search, not from leaving the edit; it fills
    // the company's name and, where payroll is used, its FPAS.
    dbeEmpresaExit(dbeEmpresa);
  };
  dbeEmpresa->OnExit = ui::Handler(this, &TF_Entidade2_Terceiro::dbeEmpresaExit);
  sbGeraReferencia->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::sbGeraReferenciaClick);

  // "Documentos"
  QWidget* d = tsDocumentos;
  Rotulo(this, d, "lbPis", "Pis/Pasep", 16, 8);
  dbePisPasep = edit(d, "dbePisPasep", "NUMERO_PIS", 16, 24, 140);
  Rotulo(this, d, "lbRg", "Carteira de Identidade", 180, 8, 160);
  mostra(d, "dbeRg", "RG_INSCRICAO", 180, 24, 140);
  Rotulo(this, d, "lbOrgaoRg", "Órgão Emissor", 330, 8);
  edit(d, "dbeOrgaoRg", "ORGAO_EMISSOR_RG", 330, 24, 90);
  Rotulo(this, d, "lbDataRg", "Data Emissão", 430, 8);
  data(d, "dtEmissaoRg", "DATA_EMISSAO_RG", 430, 24);
  Rotulo(this, d, "lbUfRg", "UF Emissão", 540, 8);
  codigo(d, "dbeUfRg", "UF_EMISSAO_RG", 540, 24, 30, 0, estado);
  Rotulo(this, d, "lbCarteira", "Carteira de Trabalho", 16, 54, 160);
  edit(d, "dbeCarteira", "NUMERO_CARTEIRA_TRABALHO", 16, 70, 140);
  Rotulo(this, d, "lbSerieCarteira", "Série", 180, 54);
  edit(d, "dbeSerieCarteira", "SERIE_CARTEIRA_TRABALHO", 180, 70, 80);
  Rotulo(this, d, "lbDataCarteira", "Data Emissão", 270, 54);
  data(d, "dtEmissaoCarteira", "DATA_EMISSAO_CARTEIRA", 270, 70);
  Rotulo(this, d, "lbUfCarteira", "UF Emissão", 380, 54);
  codigo(d, "dbeUfCarteira", "UF_EMISSAO_CARTEIRA", 380, 70, 30, 0, estado);
  Rotulo(this, d, "lbReservista", "Certificado Reservista", 450, 100, 160);
  edit(d, "dbeReservista", "NUMERO_CARTEIRA_RESERVISTA", 450, 116, 120);
  Rotulo(this, d, "lbCategoriaReservista", "Categoria", 580, 100);
  edit(d, "dbeCategoriaReservista", "CATEGORIA_RESERVISTA", 580, 116, 60);
  Rotulo(this, d, "lbTitulo", "Título de Eleitor", 16, 100, 160);
  edit(d, "dbeTitulo", "TITULO_ELEITOR", 16, 116, 140);
  Rotulo(this, d, "lbZona", "Zona", 180, 100);
  edit(d, "dbeZona", "ZONA_TITULO_ELEITOR", 180, 116, 60);
  Rotulo(this, d, "lbSecao", "Seção", 250, 100);
  edit(d, "dbeSecao", "SECAO_TITULO_ELEITOR", 250, 116, 60);
  Rotulo(this, d, "lbCnh", "CNH", 16, 146);
  edit(d, "dbeCnh", "CNH", 16, 162, 140);
  Rotulo(this, d, "lbValidadeCnh", "Data Validade", 180, 146);
  data(d, "dtValidadeCnh", "DATA_VALIDADE_CNH", 180, 162);
  Rotulo(this, d, "lbSeguradora", "Seguradora", 16, 192);
  codigo(d, "dbeSeguradora", "ID_SEGURADORA", 16, 208, 50, 250,
         Busca{"SELECT id_seguradora \"Código\", nome \"Nome\" FROM TALVO_FIS.SEGURADORA WHERE nome LIKE :wordsearch", 1,
               "NOME_SEGURADORA", "TALVO_FIS.SEGURADORA", "NOME", "ID_SEGURADORA"});
  auto* fgts = new ui::GroupBox(this, "gbFgts", d);
  fgts->SetCaption("FGTS");
  fgts->SetBounds(16, 240, 520, 70);
  Rotulo(this, fgts, "lbBancoFgts", "Banco", 8, 18);
  codigo(fgts, "dbeBancoFgts", "CODIGO_BANCO_FGTS", 8, 34, 40, 150, comDescricao(banco, "NOME_BANCO_FGTS"));
  Rotulo(this, fgts, "lbAgenciaFgts", "Agência", 250, 18);
  edit(fgts, "dbeAgenciaFgts", "CODIGO_AGENCIA_FGTS", 250, 34, 60);
  edit(fgts, "dbeDigitoAgenciaFgts", "DIGITO_AGENCIA_FGTS", 314, 34, 24);
  Rotulo(this, fgts, "lbContaFgts", "Conta", 346, 18);
  edit(fgts, "dbeContaFgts", "CONTA_FGTS", 346, 34, 110);
  edit(fgts, "dbeDigitoContaFgts", "DIGITO_CONTA_FGTS", 460, 34, 24);
  Rotulo(this, d, "lbCodigoSeguro", "Código ", 350, 192);
  edit(d, "dbeCodigoSeguro", "CODIGO_SEGURO", 350, 208, 120);
  Rotulo(this, d, "lbVigencia", "Vigência ", 480, 192);
  data(d, "dtVigenciaSeguro", "DATA_VIGENCIA_SEGURO", 480, 208);
  // A warning at the moment of typing: an empty number is accepted, and a result of 0 from the
  // database function shows the message and returns the focus. It does not undo the value; the
  // check that stops the save is in AntesDeGravar.
  dbePisPasep->OnExit = [this](ui::Component*) {
    const std::string pis = Trim(dbePisPasep->Text());
    if (!pis.empty() &&
        Sessao().QueryValue("SELECT TALVO.VALIDA_PIS(:PIS) \"RESULT\" FROM DUAL", {{"PIS", pis}}).AsInteger() == 0) {
      ui::MessageDlg("Número do PIS/PASEP Inválido!", ui::mtError, ui::mbOK);
      if (dbePisPasep->CanFocus()) dbePisPasep->SetFocus();
    }
  };

  // "Identificação"
  QWidget* i = tsIdentificacao;
  Rotulo(this, i, "lbBanco", "Banco", 16, 8);
  codigo(i, "dbeBanco", "CODIGO_BANCO", 16, 24, 50, 230, comDescricao(banco, "NOME_BANCO"));
  Rotulo(this, i, "lbGrauInstrucao", "Grau Instrução", 450, 8);
  codigo(i, "dbeGrauInstrucao", "CODIGO_GRAU_INSTRUCAO", 450, 24, 40, 250,
         Busca{"SELECT descricao \"Descrição\", codigo_grau_instrucao \"Código\" FROM TALVO_RH.GRAU_INSTRUCAO"
               " WHERE descricao LIKE :wordsearch",
               2, "DESCRICAO_GRAU_INSTRUCAO", "TALVO_RH.GRAU_INSTRUCAO", "DESCRICAO", "CODIGO_GRAU_INSTRUCAO"});
  Rotulo(this, i, "lbTipoPagamento", "Tipo Pagamento", 450, 54);
  codigo(i, "dbeTipoPagamento", "ID_TIPO_PAGAMENTO", 450, 70, 40, 250,
         Busca{"SELECT descricao \"Descrição\", id_tipo_pagamento \"Código\" FROM TALVO_RH.TIPO_PAGAMENTO"
               " WHERE descricao LIKE :wordsearch",
               2, "DESCRICAO_TIPO_PAGAMENTO", "TALVO_RH.TIPO_PAGAMENTO", "DESCRICAO", "ID_TIPO_PAGAMENTO"});
  Rotulo(this, i, "lbVinculo", "Vínculo", 450, 100);
  codigo(i, "dbeVinculo", "CODIGO_VINCULO_EMPREGATICIO", 450, 116, 40, 250,
         Busca{"SELECT descricao \"Nome\", codigo_vinculo_empregaticio \"Código\" FROM TALVO_RH.VINCULO_EMPREGATICIO"
               " WHERE descricao LIKE :wordsearch",
               2, "DESCRICAO_VINCULO_EMPREGATICIO", "TALVO_RH.VINCULO_EMPREGATICIO", "DESCRICAO",
               "CODIGO_VINCULO_EMPREGATICIO"});
  Rotulo(this, i, "lbCategoria", "Categoria Trabalhador", 450, 146, 160);
  // This field stores the category's id, not its visible code, so the search selects the id as a
  // third column and that column is the one taken.
  codigo(i, "dbeCategoria", "ID_CATEGORIA_TRABALHADOR", 450, 162, 40, 250,
         Busca{"SELECT descricao \"Descrição\", codigo_categoria_trabalhador \"Código\", id_categoria_trabalhador"
               " \"Chave\" FROM TALVO_RH.CATEGORIA_TRABALHADOR WHERE descricao LIKE :wordsearch",
               3, "DESCRICAO_CATEGORIA", "TALVO_RH.CATEGORIA_TRABALHADOR", "DESCRICAO", "ID_CATEGORIA_TRABALHADOR"});
  Rotulo(this, i, "lbAgencia", "Agência", 16, 54);
  edit(i, "dbeAgencia", "CODIGO_AGENCIA", 16, 70, 70);
  edit(i, "dbeDigitoAgencia", "DIGITO_AGENCIA", 90, 70, 30);
  Rotulo(this, i, "lbConta", "Conta Corrente", 130, 54);
  edit(i, "dbeConta", "CONTA_BANCARIA", 130, 70, 110);
  edit(i, "dbeDigitoConta", "DIGITO_CONTA_BANCARIA", 244, 70, 30);
  radio(i, "rgTipoConta", "Tipo Conta", {"Conta Corrente", "Conta Poupança", "Conta Salário"}, {"C", "P", "S"}, "TIPO_CONTA",
        16, 100, 380);
  Rotulo(this, i, "lbFpas", "FPAS", 16, 164);
  mostra(i, "dbeFpas", "CODIGO_FPAS", 16, 180, 60);
  mostra(i, "dbeDescricaoFpas", "DESCRICAO_FPAS", 80, 180, 250);

  // "Dependentes"
  {
    auto* barra = new ui::Panel(this, "pnlDependentes", tsDependentes);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(110);
    sbAddDependente = Botao(this, barra, "sbAddDependente", "&Adiciona", 6, 8, 98);
    sbExcDependente = Botao(this, barra, "sbExcDependente", "&Exclui", 6, 36, 98);
    sbAltDependente = Botao(this, barra, "sbAltDependente", "&Modifica", 6, 64, 98);
    DBGrid1 = new ui::GridTableView(this, "DBGrid1", tsDependentes);
    DBGrid1->SetAlign(ui::Align::Client);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&dsFuncDependente);
    Coluna(this, DBGrid1, "ID_DEPENDENTE", "Código", 80);
    Coluna(this, DBGrid1, "NOME", "Nome", 380);
    Coluna(this, DBGrid1, "CPF", "CPF", 140);
    auto* m = cliente_tela::Menu(this, DBGrid1, "pmDependentes");
    Item(*this, m, "miAdicionaDependente", "&Adiciona", "Ins", sbAddDependente);
    Item(*this, m, "miModificaDependente", "&Modifica", "Alt+Enter", sbAltDependente);
    Item(*this, m, "miExcluiDependente", "&Exclui", "Ctrl+Del", sbExcDependente);
    sbAddDependente->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::sbAddDependenteClick);
    sbAltDependente->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::sbAltDependenteClick);
    sbExcDependente->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::sbExcDependenteClick);
    // A double click is a shortcut for the button and obeys its state, so it does nothing once the
    // screen is read-only.
    DBGrid1->OnDblClick = [this](ui::Component*) {
      if (sbAltDependente->Enabled()) sbAltDependenteClick(sbAltDependente);
    };
  }

  // "Fotos": two rows of two picture panels, a page turned by the arrows
  {
    auto* barra = new ui::Panel(this, "pnlFotos", tsFotos);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(130);
    B_AdicionaArquivo = Botao(this, barra, "B_AdicionaArquivo", "Adiciona Arquivo", 6, 8, 118);
    B_ExcluiArquivo = Botao(this, barra, "B_ExcluiArquivo", "Exclui Arquivo", 6, 36, 118);
    sbFotosAnteriores = Botao(this, barra, "sbFotosAnteriores", "<", 6, 76, 56);
    sbFotosAnteriores->SetHint("Fotos anteriores");
    sbFotosSeguintes = Botao(this, barra, "sbFotosSeguintes", ">", 68, 76, 56);
    sbFotosSeguintes->SetHint("Próximas fotos");
    lbPaginaFotos = new ui::Label(this, "lbPaginaFotos", barra->Widget());
    lbPaginaFotos->SetBounds(6, 104, 118, 18);
    pnlGaleria = new ui::Panel(this, "pnlGaleria", tsFotos);
    pnlGaleria->SetAlign(ui::Align::Client);
    // The picture's menu: cut (copied, then deleted after the question), copy, paste (stored as a new
    // picture), delete and save to a file; a right click makes its panel's picture current first.
    auto* menuFoto = new ui::PopupMenu(this, "pmFoto");
    auto* grade = new QGridLayout(pnlGaleria->Widget());
    grade->setContentsMargins(4, 4, 4, 4);
    grade->setSpacing(4);
    for (int i = 0; i < kFotosPorPagina; ++i) {
      auto* quadro = new QuadroFoto(this, "imgFoto" + std::to_string(i + 1), pnlGaleria->Widget());
      quadro->setFrameShape(QFrame::Box);
      quadro->setFrameShadow(QFrame::Plain);
      quadro->setAlignment(Qt::AlignCenter);
      quadro->setMinimumSize(120, 90);
      // The layout ignores the size hint of the picture shown. Otherwise a large pixmap could push
      // its panel wider, and the panel would then fit the picture to that wider size. The minimum
      // set above keeps an empty panel visible.
      quadro->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
      quadro->SetHint("Duplo click para abrir a foto");
      quadro->SetPopupMenu(menuFoto);
      // The position is captured by value and is that of the panel on the page, not of the record;
      // SelecionaFoto adds the start of the current page.
      quadro->OnPress = [this, i] { SelecionaFoto(i); };
      // Two panels per row: position 0 goes to row 0, column 0, and position 3 to row 1, column 1.
      grade->addWidget(quadro, i / 2, i % 2);
      imgFotos[i] = quadro;
    }
    // The delete follows only a successful copy, so a picture that cannot be decoded stays stored.
    // The deletion still asks its usual question.
    AddMenuItem(*this, menuFoto, "miRecortarFoto", "Recortar", "Ctrl+X")->OnClick = [this](ui::Component*) {
      if (CopiaFoto()) B_ExcluiArquivoClick(B_ExcluiArquivo);
    };
    AddMenuItem(*this, menuFoto, "miCopiarFoto", "Copiar", "Ctrl+C")->OnClick = [this](ui::Component*) { CopiaFoto(); };
    AddMenuItem(*this, menuFoto, "miColarFoto", "Colar", "Ctrl+V")->OnClick = [this](ui::Component*) { ColaFoto(); };
    AddMenuItem(*this, menuFoto, "miExcluirFoto", "Excluir", "Del")->OnClick = [this](ui::Component*) {
      B_ExcluiArquivoClick(B_ExcluiArquivo);
    };
    AddMenuItem(*this, menuFoto, "miSalvarFoto", "Salvar", "Ctrl+S")->OnClick = [this](ui::Component*) { SalvaFoto(); };
    sbFotosAnteriores->OnClick = [this](ui::Component*) { ViraPaginaFotos(-1); };
    sbFotosSeguintes->OnClick = [this](ui::Component*) { ViraPaginaFotos(1); };
    B_AdicionaArquivo->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::B_AdicionaArquivoClick);
    B_ExcluiArquivo->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::B_ExcluiArquivoClick);
    // Shared by all the panels and always opens the current record. That works because a double
    // click begins with a press, and the press has already asked for the panel's picture to be
    // current. The stored bytes go to a temporary file first; an empty path means that writing
    // failed.
    auto abre = [this](ui::Component*) {
      if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) {
        ui::MessageDlg("Não há foto a ser exbida, cadastre ao menos uma!", ui::mtError, ui::mbOK);
        return;
      }
      const std::string caminho =
          GravaArquivoTemporario(Q_Arquivo.FieldByName("DESCRICAO").AsString(), Q_Arquivo.FieldByName("ARQUIVO").AsBlob());
      if (caminho.empty())
        throw std::runtime_error("Não foi possível gravar o arquivo " + Q_Arquivo.FieldByName("DESCRICAO").AsString() + ".");
      AbreArquivo(caminho);
    };
    for (ui::Image* quadro : imgFotos) quadro->OnDblClick = abre;
  }

  // "Referências"
  {
    auto* barra = new ui::Panel(this, "pnlReferencias", tsReferencias);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(110);
    sbAddReferencia = Botao(this, barra, "sbAddReferencia", "&Adiciona", 6, 8, 98);
    sbAddReferencia->SetHint("Adiciona Arquivo");
    sbExcReferencia = Botao(this, barra, "sbExcReferencia", "&Exclui", 6, 36, 98);
    sbExcReferencia->SetHint("Exclui Arquivo");
    sbAltReferencia = Botao(this, barra, "sbAltReferencia", "&Modifica", 6, 64, 98);
    sbAltReferencia->SetHint("Altera Pedido");
    dbgReferencias = new ui::GridTableView(this, "dbgReferencias", tsReferencias);
    dbgReferencias->SetAlign(ui::Align::Client);
    dbgReferencias->SetReadOnly(true);
    dbgReferencias->SetDataSource(&dsReferencias);
    Coluna(this, dbgReferencias, "NOME", "Nome", 220);
    Coluna(this, dbgReferencias, "DESCRICAO_REFERENCIA", "Referência", 90);
    Coluna(this, dbgReferencias, "FONE1", "Telefone 1", 110);
    Coluna(this, dbgReferencias, "FONE2", "Telefone 2", 110);
    Coluna(this, dbgReferencias, "OBSERVACAO", "Observação", 220);
    auto* m = cliente_tela::Menu(this, dbgReferencias, "pmReferencias");
    Item(*this, m, "miAdicionaReferencia", "&Adiciona", "Ins", sbAddReferencia);
    Item(*this, m, "miModificaReferencia", "&Modifica", "Alt+Enter", sbAltReferencia);
    Item(*this, m, "miExcluiReferencia", "&Exclui", "Ctrl+Del", sbExcReferencia);
    sbAddReferencia->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::sbAddReferenciaClick);
    sbAltReferencia->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::sbAltReferenciaClick);
    sbExcReferencia->OnClick = ui::Handler(this, &TF_Entidade2_Terceiro::sbExcReferenciaClick);
    dbgReferencias->OnDblClick = [this](ui::Component*) {
      if (sbAltReferencia->Enabled()) sbAltReferenciaClick(sbAltReferencia);
    };
  }

  // "Histórico Bloqueio"
  {
    auto* topo = new ui::Panel(this, "pnlSituacaoBloqueio", tsHistorico);
    topo->SetAlign(ui::Align::Top);
    topo->SetHeight(34);
    Rotulo(this, topo, "lbSituacaoAtual", "Situação Atual", 8, 10, 100);
    lbSituacaoBloqueio = Texto(this, topo, "lbSituacaoBloqueio", &dsFuncionario, "DESCRICAO_BLOQUEIO", 110, 6, 200);
    dbgHistorico = new ui::GridTableView(this, "dbgHistorico", tsHistorico);
    dbgHistorico->SetAlign(ui::Align::Client);
    dbgHistorico->SetReadOnly(true);
    dbgHistorico->SetDataSource(&dsHistorico);
    Coluna(this, dbgHistorico, "ID_HISTORICO_BLOQUEIO_TRANSP", "Chave Histórico", 100);
    Coluna(this, dbgHistorico, "DATA_HISTORICO_BLOQUEIO", "Data Histórico", 130);
    Coluna(this, dbgHistorico, "DATA_CRIACAO", "Data Criação", 130);
    Coluna(this, dbgHistorico, "USUARIO_CRIACAO", "Usuário Criação", 110);
    Coluna(this, dbgHistorico, "DESCRICAO_SITUACAO", "Situação", 100);
    Coluna(this, dbgHistorico, "MOTIVO", "Motivo", 300);
    // The record's company lines, from the grid's menu.
    auto* m = cliente_tela::Menu(this, dbgHistorico, "pmHistorico");
    AddMenuItem(*this, m, "miAdicionaEmpresa", "Adiciona", "Ins")->OnClick = [this](ui::Component*) { AdicionaEmpresa(); };
    // Kept disabled: a company line is added or removed here, and no handler is attached for
    // changing one.
    AddMenuItem(*this, m, "miModificaEmpresa", "Modifica", "Alt+Enter")->Enabled = false;
    AddMenuItem(*this, m, "miExcluiEmpresa", "Exclui", "Ctrl+Del")->OnClick = [this](ui::Component*) { ExcluiEmpresa(); };
  }
  // Attached after the tabs are built, so that a page change during construction cannot run a
  // handler that uses controls not yet created.
  PageControl3->OnChange = ui::Handler(this, &TF_Entidade2_Terceiro::PageControl3Change);
}

// --- helpers -------------------------------------------------------------------------------------------------

bool TF_Entidade2_Terceiro::Editando() const {
  // A new record counts as being edited, so callers need not tell the two states apart before
  // writing a field.
  return qryFuncionario.State() == db::DataSetState::Edit || qryFuncionario.State() == db::DataSetState::Insert;
}

// Call this before writing any field of the staff record. It is harmless when an edit is already
// open; on an empty query it starts an insert, which runs NovoRegistro and so draws the record's
// code.
void TF_Entidade2_Terceiro::Edita() {
  if (Editando()) return;
  if (qryFuncionario.IsEmpty())
    qryFuncionario.Insert();
  else
    qryFuncionario.Edit();
}

// Reports a failed check and does not return: it ends in ui::Abort, so the checks after the call
// are skipped and the post is abandoned. The focus moves only to a control that is visible and
// enabled on a visible screen, which is why callers switch the tab first.
void TF_Entidade2_Terceiro::Para(ui::Control* foco, const std::string& texto, bool informacao) {
  ui::MessageDlg(texto, informacao ? ui::mtInformation : ui::mtError, ui::mbOK);
  if (foco && foco->Visible() && foco->Enabled() && isVisible()) FocaControle(foco);
  ui::Abort();
}

// --- opening, showing, closing -----------------------------------------------------------------------------

void TF_Entidade2_Terceiro::AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa) {
  // The write statements must be in place before the record can be saved; the call returns at once
  // when they have already been built.
  MontaAtualizacao();
  qryFuncionario.Close();
  qryFuncionario.ParamByName("ID_ENTIDADE").SetAsFloat(idEntidade);
  qryFuncionario.ParamByName("CODIGO_RE").SetAsFloat(codigoRe);
  qryFuncionario.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
  qryFuncionario.Open();
  // Without a staff record the two detail queries are opened with code 0, so their grids still
  // have an open dataset. References are opened by FormShow, and pictures on the first visit to
  // their tab.
  const db::Value codigo = qryFuncionario.IsEmpty() ? db::Value(0) : F("CODIGO_FUNCIONARIO").Value();
  for (db::Query* q : {&qryFuncEmpresa, &qryFuncDependente}) {
    q->Close();
    q->ParamByName("CODIGO_FUNCIONARIO").SetValue(codigo);
    q->Open();
  }
}

// Assembles the insert, update and delete texts from the column lists above plus the switches
// found in the table itself. It runs once per screen: a filled insert text means the work is done.
void TF_Entidade2_Terceiro::MontaAtualizacao() {
  if (!usqlFuncionario.InsertSQL.Text().empty()) return;
  // The rights and switches a new record starts without are inserted with the listed columns.
  std::vector<std::string> desligadas;
  {
    // The false condition returns no rows; the statement serves only to learn the table's column
    // names. A switch column whose name fits ComecaDesligada is therefore picked up without being
    // listed here.
    auto q = Sessao().Prepare("SELECT * FROM TALVO_RH.FUNCIONARIO WHERE 1 = 0");
    q.Step();
    for (int i = 0; i < q.ColumnCount(); ++i) {
      const std::string c = QString::fromStdString(q.ColumnName(i)).toUpper().toStdString();
      // ALTERAR_FINANCEIRO_MATRICULA fits the "ALTERA" prefix but is appended further down with a
      // literal 0. Without this exception the insert would name the column twice and fail.
      if (!ComecaDesligada(c) || c == "ALTERAR_FINANCEIRO_MATRICULA") continue;
      // The same care for columns that are already listed: PESO_MANUAL is in the first list and
      // PERMITE_REABRIR_REQ_PRODUTO in the second, so neither may be added again.
      bool listada = false;
      for (const char* k : kColunas) listada = listada || c == k;
      for (const char* k : kSoInsercao) listada = listada || c == k;
      if (!listada) desligadas.push_back(c);
    }
  }
  std::string cols, vals, sets;
  // Puts the separator before each item except the first: "" with A gives "A", then B gives "A,
  // B".
  auto junta = [](std::string& a, const std::string& b) { a += (a.empty() ? "" : ", ") + b; };
  for (const char* c : kColunas) {
    // The birth date is bound to the field NASCIMENTO_ENTIDADE, which NovoRegistro fills from the
    // entity; each other column is bound to the field of its own name.
    const std::string v = std::string(c) == "DATA_NASCIMENTO" ? ":NASCIMENTO_ENTIDADE" : ":" + std::string(c);
    junta(cols, c);
    junta(vals, v);
    // An update stores N when the release mode is null. The insert needs no such default, because
    // NovoRegistro already puts N in the field.
    junta(sets, std::string(c) + " = " + (std::string(c) == "LIBERACAO_MODO" ? "NVL(:LIBERACAO_MODO, 'N')" : v));
  }
  // The cause of dismissal takes part in the update only; a new record is inserted without it.
  junta(sets, "ID_CAUSA_DEMISSAO = :ID_CAUSA_DEMISSAO");
  // These columns go into the insert and not into the update, so saving an existing record leaves
  // the stored values as they are.
  for (const char* c : kSoInsercao) {
    junta(cols, c);
    junta(vals, ":" + std::string(c));
  }
  for (const std::string& c : desligadas) {
    junta(cols, c);
    junta(vals, ":" + c);
  }
  junta(cols, "ALTERAR_FINANCEIRO_MATRICULA");
  junta(vals, "0");
  usqlFuncionario.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_RH.FUNCIONARIO (" + cols + ") VALUES (" +
                                    vals + ")");
  usqlFuncionario.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_RH.FUNCIONARIO SET " + sets +
                                    " WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  usqlFuncionario.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                    " FROM TALVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
}

// Closes and reads again, so the grid shows what is stored. It runs on show and after each use of
// the reference dialog; without a staff record it opens with code 0.
void TF_Entidade2_Terceiro::AbreReferencias() {
  qryReferencias.Close();
  qryReferencias.ParamByName("CODIGO_FUNCIONARIO")
      .SetValue(qryFuncionario.IsEmpty() ? db::Value(0) : F("CODIGO_FUNCIONARIO").Value());
  qryReferencias.Open();
}

void TF_Entidade2_Terceiro::AbreFotos() {
  Q_Arquivo.Close();
  // Pictures are keyed by the entity's code. The two methods that add a picture write the same
  // value in ID_FUNCIONARIO, and a row stored under another value would not be listed here.
  Q_Arquivo.ParamByName("ID_FUNCIONARIO").SetValue(Entidade().FieldByName("CODIGO_ENTIDADE").Value());
  Q_Arquivo.Open();
  // Forgets which page is painted: after reopening, the same page number may hold other pictures,
  // and AbreFotoAtual would otherwise keep the old ones.
  paginaPintada_ = -1;
  AbreFotoAtual();
}

// Gives the position, counted from 0, of the first picture on the current page. The integer
// division drops the remainder: with 4 panels, record 6 gives (6 - 1) / 4 * 4 = 4. With no
// pictures it gives 0.
int TF_Entidade2_Terceiro::PrimeiraFotoDaPagina() const {
  if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) return 0;
  return (Q_Arquivo.RecNo() - 1) / kFotosPorPagina * kFotosPorPagina;
}

void TF_Entidade2_Terceiro::AbreFotoAtual() {
  // The data event that leads here may fire before the panels exist; then there is nothing to
  // paint.
  if (!imgFotos[0]) return;
  const bool ha = Q_Arquivo.Active() && !Q_Arquivo.IsEmpty();
  const int total = ha ? Q_Arquivo.RecordCount() : 0;
  const int primeira = PrimeiraFotoDaPagina();
  const int atual = ha ? Q_Arquivo.RecNo() - 1 : -1;
  // The pictures are decoded once per page: moving within it only moves the frame.
  const bool repinta = paginaPintada_ != primeira || !ha;
  const db::Field* arquivo = ha ? &Q_Arquivo.FieldByName("ARQUIVO") : nullptr;
  for (int i = 0; i < kFotosPorPagina; ++i) {
    // The cast holds because CriaTela fills this array with QuadroFoto objects only.
    auto* quadro = static_cast<QuadroFoto*>(imgFotos[i]);
    const int registro = primeira + i;
    if (repinta) {
      QPixmap p;
      if (registro < total) {
        // Rows are read by position through ui::GridRecord and not by moving the query with
        // SetRecNo, since each move raises the data event that calls this method again.
        const db::Value v = ui::GridRecord(&Q_Arquivo, registro).Value(*arquivo);
        if (!v.IsNull()) {
          const db::Blob b = v.AsBlob();
          // Bytes that Qt cannot decode leave the pixmap null, so the panel is shown empty and the
          // other pictures still appear.
          p.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<uint>(b.size()));
        }
      }
      quadro->Original = p;
      quadro->Ajusta();
    }
    // The current picture is marked by a thicker frame in the highlight colour. This runs for each
    // panel on each call, even when the pictures are not decoded again.
    quadro->setLineWidth(registro == atual ? 3 : 1);
    QPalette cores = quadro->palette();
    cores.setColor(QPalette::WindowText,
                   QApplication::palette().color(registro == atual ? QPalette::Highlight : QPalette::Mid));
    quadro->setPalette(cores);
  }
  // With no pictures the mark goes back to -1, so the first one added later is sure to be painted.
  paginaPintada_ = ha ? primeira : -1;
  // Positions are shown counted from 1, and the end is cut at the total: with 6 pictures, the
  // second page of 4 reads "5 a 6 de 6".
  lbPaginaFotos->SetCaption(ha ? std::to_string(primeira + 1) + " a " +
                                     std::to_string(std::min(primeira + kFotosPorPagina, total)) + " de " +
                                     std::to_string(total)
                               : "Nenhuma foto");
}

// Turns a panel position into a record: on the page that starts at 4, panel 1 is position 5, so
// record number 6. Presses on an empty panel or on the picture already current are ignored.
// Setting the record number raises the event that repaints.
void TF_Entidade2_Terceiro::SelecionaFoto(int painel) {
  if (!Q_Arquivo.Active() || painel < 0 || painel >= kFotosPorPagina) return;
  const int registro = PrimeiraFotoDaPagina() + painel;
  if (registro >= Q_Arquivo.RecordCount() || registro == Q_Arquivo.RecNo() - 1) return;
  Q_Arquivo.SetRecNo(registro + 1);
}

void TF_Entidade2_Terceiro::ViraPaginaFotos(int paginas) {
  if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) return;
  const int total = Q_Arquivo.RecordCount();
  // A short last page makes its last picture current.
  const int alvo = std::clamp(Q_Arquivo.RecNo() - 1 + paginas * kFotosPorPagina, 0, total - 1);
  if (alvo != Q_Arquivo.RecNo() - 1) Q_Arquivo.SetRecNo(alvo + 1);
}

// Before a staff record is stored the caption shows the entity's code and name; afterwards it
// shows the record's own, whose code can differ from the entity's.
void TF_Entidade2_Terceiro::AtualizaParametros() {
  PageControl3->SetActivePage(tsDadosPessoais);
  if (qryFuncionario.State() == db::DataSetState::Insert || qryFuncionario.IsEmpty())
    SetCaption("Terceiro: " + Entidade().FieldByName("CODIGO_ENTIDADE").AsString() + " - " +
               Entidade().FieldByName("NOME").AsString());
  else
    SetCaption("Terceiro: " + F("CODIGO_FUNCIONARIO").AsString() + " - " + F("NOME").AsString());
  // No click happens when a record is shown, so the list of deficiency types gets its visibility
  // here.
  cbTipoDeficiencia->SetVisible(!qryFuncionario.IsEmpty() && F("DEFICIENTE_FISICO").AsInteger() != 0);
}

// The company can be chosen only for a new record of an active entity. Run it after
// HabilitaControles, whose general switch covers the same two controls and would undo this
// narrower rule.
void TF_Entidade2_Terceiro::Habilita() {
  const bool novo = qryFuncionario.State() == db::DataSetState::Insert || qryFuncionario.IsEmpty();
  const bool ativa = EntidadeAtiva();
  dbeEmpresa->SetEnabled(novo && ativa);
  sbPesquisaEmpresa->SetEnabled(novo && ativa);
  dbeEmpresa->SetColor(QApplication::palette().color(novo ? QPalette::Base : QPalette::Button));
}

void TF_Entidade2_Terceiro::FormShow(ui::Component*) {
  PageControl3->SetActivePage(tsDadosPessoais);
  PageControl3Change(PageControl3);
  // Remembered after the tab handler has run, because reading the company's FPAS there may start
  // an edit that enables the button. The general enabling below would otherwise lose that state.
  const bool grava = B_Grava->Enabled();
  AtualizaParametros();
  AbreReferencias();
  Q_Historico.Close();
  Q_Historico.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
  Q_Historico.Open();
  if (EntidadeAtiva()) {
    HabilitaControles(this, true);
    // A record that took its company's FPAS on show has a change to save.
    B_Grava->SetEnabled(grava && Editando());
    Habilita();
  } else {
    SomenteLeitura();
  }
}

void TF_Entidade2_Terceiro::SomenteLeitura() {
  // Everything is switched off first, then the exit and the page arrows are given back. The order
  // matters: the reverse would leave the user with no way to leave. Habilita then only sets the
  // company's colour, since the entity is inactive.
  HabilitaControles(this, false);
  B_Sair->SetEnabled(true);
  // Turning the gallery's pages changes nothing.
  sbFotosAnteriores->SetEnabled(true);
  sbFotosSeguintes->SetEnabled(true);
  Habilita();
}

void TF_Entidade2_Terceiro::PageControl3Change(ui::Component*) {
  // Loads by need: the photo is read on each visit to the first tab, while the picture query is
  // opened only on the first visit to its own tab and then stays open.
  ui::TabSheet* aba = PageControl3->ActivePage();
  if (aba == tsDadosPessoais) {
    CarregaFoto();
    // Only a stored record with no FPAS code takes the company's, so one that already has a code
    // is neither overwritten nor put in edit just by being shown.
    if (qryFuncionario.Active() && !qryFuncionario.IsEmpty() && F("CODIGO_FPAS").IsNull()) LeFpasEmpresa();
  } else if (aba == tsFotos && !Q_Arquivo.Active()) {
    AbreFotos();
  }
  // What the tab did (the FPAS taken puts the record in edit, which enables "Grava") leaves an inactive
  // entity read-only all the same.
  if (!EntidadeAtiva()) SomenteLeitura();
}

// Takes the FPAS from the payroll parameters of the record's company. Only the code and
// description are put on screen; the id that gets saved is looked up from the code in
// AntesDeGravar.
void TF_Entidade2_Terceiro::LeFpasEmpresa() {
  auto q = Sessao().Prepare(std::string("select ") + kPRG +
                            " f.codigo_fpas, f.descricao from talvo_rh.fpas f, talvo_rh.parametro_folha p"
                            " where f.id_fpas = p.id_fpas and p.codigo_empresa = :codigo_empresa");
  q.Bind("codigo_empresa", Numero(F("CODIGO_EMPRESA")));
  if (q.Step()) {
    // Finding an FPAS starts an edit, so merely showing such a record can leave something to save.
    // When none is found, the fields are cleared only if an edit is already open, so looking at a
    // record does not change it.
    Edita();
    F("CODIGO_FPAS").SetValue(q.Column(0));
    F("DESCRICAO_FPAS").SetValue(q.Column(1));
  } else if (Editando()) {
    F("CODIGO_FPAS").Clear();
    F("DESCRICAO_FPAS").Clear();
  }
}

void TF_Entidade2_Terceiro::FormCloseQuery(ui::Component*, bool& canClose) {
  // No question when nothing is being edited, when the save button has just set the result to ok,
  // or when the record has a dismissal date.
  if (!Editando() || GetModalResult() == ui::mrOk || !F("DATA_DEMISSAO").IsNull()) return;
  const int r = GetApplication()->MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
  if (r == ui::IDYES) {
    // A check that fails has already shown its message and aborts; here that only keeps the screen
    // open. Other exceptions pass on. Answering no lets the screen close, and FormClose then drops
    // the edit.
    try {
      canClose = GravaTerceiro();
    } catch (const ui::EAbort&) {
      canClose = false;
    }
  } else if (r != ui::IDNO) {
    canClose = false;
  }
}

void TF_Entidade2_Terceiro::FormClose(ui::Component*, ui::CloseAction&) {
  // A vehicle owner is told which kind of reference is missing; the screen closes all the same.
  if (registro::ProprietarioComRegistro(Sessao(), Entidade().FieldByName("CPF_CNPJ").AsString())) {
    // One pass over the references notes whether each kind occurs. A query that is not open counts
    // as having neither, so both messages appear.
    bool pessoal = false, comercial = false;
    if (qryReferencias.Active())
      for (qryReferencias.First(); !qryReferencias.Eof(); qryReferencias.Next()) {
        pessoal = pessoal || qryReferencias.FieldByName("REFERENCIA").AsString() == "P";
        comercial = comercial || qryReferencias.FieldByName("REFERENCIA").AsString() == "C";
      }
    if (!pessoal)
      ui::MessageDlg("É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!", ui::mtError, ui::mbOK);
    if (!comercial)
      ui::MessageDlg("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!", ui::mtError, ui::mbOK);
  }
  PageControl3->SetActivePage(tsDadosPessoais);
  // Two steps, because changes can sit in two places: Cancel drops the row still being edited, and
  // CancelUpdates drops what was posted to the cache but not applied.
  if (Editando()) qryFuncionario.Cancel();
  qryFuncionario.CancelUpdates();
  qryFuncEmpresa.Close();
}

void TF_Entidade2_Terceiro::B_GravaClick(ui::Component*) {
  // A refused or failed save leaves GravaTerceiro by exception, so the lines below run only after
  // the commit. The ok result must be set before closing, or FormCloseQuery could ask about saving
  // again.
  if (!GravaTerceiro()) return;
  dbeEmpresa->SetEnabled(false);
  sbPesquisaEmpresa->SetEnabled(false);
  SetModalResult(ui::mrOk);
  if (isVisible()) Close();
}

// --- new record, checks, save --------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::NovoRegistro(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Query& e = Entidade();
  SetCaption("Terceiro: " + e.FieldByName("CODIGO_ENTIDADE").AsString() + " - " + e.FieldByName("NOME").AsString());
  f("ID_ENTIDADE").SetValue(e.FieldByName("ID_ENTIDADE").Value());
  f("NOME").SetValue(e.FieldByName("NOME").Value());
  // Each switch in the dataset is first set to 0; the specific starting values come after and win.
  // The order is needed because the loop also reaches LIBERACAO_MODO, which must end as N and not
  // as 0.
  for (int i = 0; i < ds.FieldCount(); ++i) {
    db::Field& c = ds.Fields(i);
    if (ComecaDesligada(c.FieldName())) c.SetAsInteger(0);
  }
  f("SITUACAO").SetAsString("A");
  f("APROVACAO_MODO").SetAsString("N");
  f("APROVACAO_ORCAMENTO").SetAsString("N");
  f("APROVACAO_PEDIDO").SetAsString("0");
  f("TIPO").SetAsString("TR");
  f("LIBERACAO_MODO").SetAsString("N");
  f("SEXO").SetAsString("F");
  f("MODO_ALTERACAO_COMISSAO").SetAsInteger(2);
  f("TIPO_CONTA").SetAsString("S");
  f("MODO_EMISSAO_DOCUMENTO_EDOC").SetAsString("I");
  // These three begin with PERMITE_ and were zeroed by the loop above, so they can be switched on
  // only after it.
  for (const char* c : {"PERMITE_INF_QTDE_GANCHOS_ROMAN", "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO"})
    f(c).SetAsInteger(1);
  f("TIPO_DEFICIENCIA").Clear();
  // Address and contact data are copied for display only: none of these columns is in the write
  // lists, so they stay with the entity.
  for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
    f(c).SetValue(e.FieldByName(c).Value());
  // This field, not DATA_NASCIMENTO, is what the insert and the update bind as the birth date.
  f("NASCIMENTO_ENTIDADE").SetValue(e.FieldByName("DATA_NASCIMENTO").Value());
  f("RG_INSCRICAO").SetValue(e.FieldByName("RG_INSCRICAO").Value());
  // The person's first staff row takes the entity's id; later ones the entity sequence.
  const bool temRegistro = !Sessao()
                                .QueryValue(std::string("SELECT ") + kPRG +
                                                " codigo_funcionario from TALVO_RH.FUNCIONARIO where id_entidade = :id_entidade",
                                            {{"id_entidade", e.FieldByName("ID_ENTIDADE").Value()}})
                                .IsNull();
  // An entity with id 500 and no staff row gets staff code 500. If it already has a row, 500 is
  // normally in use, so a fresh number is drawn from the sequence.
  const db::Value codigo =
      temRegistro ? db::Value(ProximaSequencia("TALVO_VEN.SQ_ENTIDADE")) : e.FieldByName("ID_ENTIDADE").Value();
  f("CODIGO_FUNCIONARIO").SetValue(codigo);
  if (ds.FindField("ID_FUNCIONARIO")) f("ID_FUNCIONARIO").SetValue(codigo);
}

// Runs inside Post for new and changed records alike. A failed check ends in Para, which aborts,
// so nothing enters the cache. Besides checking, it fills the ids that are really stored and
// settles rights that depend on one another, so those steps must stay before the write.
void TF_Entidade2_Terceiro::AntesDeGravar(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Connection& s = Sessao();
  // 1. Not for a company the person works for as an active employee.
  if (ds.State() == db::DataSetState::Insert &&
      !s.QueryValue("select t.codigo_funcionario from talvo_rh.funcionario t WHERE id_entidade = :id_entidade"
                    " AND codigo_empresa = :codigo_empresa AND tipo <> 'TR' AND situacao <> 'D'",
                    {{"id_entidade", Numero(f("ID_ENTIDADE"))}, {"codigo_empresa", Numero(f("CODIGO_EMPRESA"))}})
           .IsNull()) {
    // The tab is changed before the message because Para moves the focus only to a visible
    // control.
    PageControl3->SetActivePage(tsDadosPessoais);
    Para(dbeEmpresa, "O Funcionário: " + f("CODIGO_FUNCIONARIO").AsString() + " - " + f("NOME").AsString() +
                         " já cadastrado para empresa " + f("CODIGO_EMPRESA").AsString() + " - " +
                         f("RAZAO_SOCIAL_EMPRESA").AsString() + "!");
  }
  // 2. The numeric reference belongs to one entity.
  if (!Vazio(f("REFERENCIA_NUMERICA"))) {
    // Other rows of the same entity are left out, so a person with several staff rows may repeat
    // the reference among them. The comparison uses the trimmed text.
    auto q = s.Prepare("select t.codigo_funcionario, t.nome from talvo_rh.funcionario t WHERE t.referencia_numerica ="
                       " :referencia_numerica and t.id_entidade <> :id_entidade");
    q.Bind("referencia_numerica", Trim(f("REFERENCIA_NUMERICA").AsString()));
    q.Bind("id_entidade", Numero(f("ID_ENTIDADE")));
    if (q.Step()) {
      PageControl3->SetActivePage(tsDadosPessoais);
      Para(dbeEmpresa, "A Referência Numérica " + f("REFERENCIA_NUMERICA").AsString() +
                           " ,  já está cadastrada para o funcionário: " + q.Column(0).AsString() + " - " +
                           q.Column(1).AsString() + "!");
    }
  }
  // 3. A driver's data when the commercial parameter asks for it.
  const std::string motorista = Trim(LeConfiguracao("CODIGO_FUNCAO_MOTORISTA").AsString());
  // Applies only when a driver's function is configured, the record has exactly that function code
  // and the parameter of the current company is 1. The company is the one in use in the program,
  // not the one typed in the record.
  if (!motorista.empty() && motorista == f("CODIGO_FUNCAO").AsString() &&
      s.QueryValue("select t.obrigatorio_motorista_cte from talvo_ven.parametros t where t.codigo_empresa = :codigo_empresa",
                   {{"codigo_empresa", db::Value(EmpresaAtual())}})
              .AsInteger() == 1) {
    // The address is tested in the entity, where it is kept, and the licence number in the staff
    // record.
    if (Trim(Entidade().FieldByName("ENDERECO").AsString()).empty())
      Para(nullptr, "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!");
    if (Vazio(f("CNH")))
      Para(nullptr, "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!");
  }
  // 4. The SEFIP occurrence's id.
  f("ID_OCORRENCIA_SEFIP")
      .SetValue(Vazio(f("CODIGO_OCORRENCIA_SEFIP"))
                    ? db::Value()
                    : BuscaCampo("TALVO_RH.OCORRENCIA_SEFIP", "ID_OCORRENCIA_SEFIP", "CODIGO_OCORRENCIA_SEFIP",
                                 db::Value(Trim(f("CODIGO_OCORRENCIA_SEFIP").AsString()))));
  // 5. Dependent rights follow their masters.
  if (f("PERMITE_ESTORNAR_PRODUCAO").AsInteger() == 0) {
    // With the master right off, both detailed rights are put back to 0, so the stored record
    // cannot grant a part of something it denies. The same rule applies to the three pairs that
    // follow.
    f("ESTORNAR_PRODUCAO_LEITOR").SetAsInteger(0);
    f("ESTORNAR_PRODUCAO_MANUAL").SetAsInteger(0);
  }
  if (f("PERMITE_EXCLUIR_DISTRIB_FIN").AsInteger() == 0) f("ALTERAR_DISTRIBUICAO").SetAsInteger(0);
  if (f("PESO_MANUAL").AsInteger() == 0) f("OBRIGA_NUMERO_CAIXA_RECEPCAO").SetAsInteger(0);
  if (f("PERMITE_ALTERAR_LOTE_IMP_EQTA").AsInteger() == 0) f("SOLICITA_SENHA_ALTERA_LOTE").SetAsInteger(0);
  // 6. Ids from the codes typed (an unknown code leaves the id empty).
  struct Codigo {
    // The staff field that receives the id found; this is the column that gets saved.
    const char* id;
    const char* tabela;
    const char* chave;
    // The field holding the code shown on screen, which is only the way to the id and is not
    // itself written to the staff table.
    const char* codigo;
    const char* idTabela;
  };
  // Example: a code 10 typed for the father's nationality is searched in codigo_nacionalidade, and
  // the ID_NACIONALIDADE of that row goes to ID_NACIONALIDADE_PAI. An empty code is searched as 0.
  // Since all the ids are redone on each save, they follow the codes even when the edit's exit
  // handler did not run.
  for (const Codigo& c :
       {Codigo{"ID_FPAS", "talvo_rh.fpas", "codigo_fpas", "CODIGO_FPAS", "ID_FPAS"},
        Codigo{"ID_ESTADO_CIVIL", "TALVO_RH.ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL", "ID_ESTADO_CIVIL"},
        Codigo{"ID_NACIONALIDADE", "TALVO_RH.NACIONALIDADE", "codigo_nacionalidade", "CODIGO_NACIONALIDADE", "ID_NACIONALIDADE"},
        Codigo{"ID_NACIONALIDADE_PAI", "TALVO_RH.NACIONALIDADE", "codigo_nacionalidade", "CODIGO_NACIONALIDADE_PAI",
               "ID_NACIONALIDADE"},
        Codigo{"ID_NACIONALIDADE_MAE", "TALVO_RH.NACIONALIDADE", "codigo_nacionalidade", "CODIGO_NACIONALIDADE_MAE",
               "ID_NACIONALIDADE"},
        Codigo{"ID_COR_RACA", "TALVO_RH.COR_RACA", "CODIGO_COR_RACA", "CODIGO_COR_RACA", "ID_COR_RACA"},
        Codigo{"ID_VINCULO_EMPREGATICIO", "TALVO_RH.VINCULO_EMPREGATICIO", "CODIGO_VINCULO_EMPREGATICIO",
               "CODIGO_VINCULO_EMPREGATICIO", "ID_VINCULO_EMPREGATICIO"},
        Codigo{"ID_GRAU_INSTRUCAO", "TALVO_RH.GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO",
               "ID_GRAU_INSTRUCAO"}})
    f(c.id).SetValue(BuscaCampo(c.tabela, c.idTabela, c.chave, Numero(f(c.codigo))));
  // 7. The deficiency's type.
  if (f("DEFICIENTE_FISICO").AsInteger() == 0)
    f("TIPO_DEFICIENCIA").Clear();
  else if (Vazio(f("TIPO_DEFICIENCIA")))
    Para(cbTipoDeficiencia, "Informar o Tipo da Deficiência !");
  // 8. The PIS/PASEP.
  if (!Vazio(f("NUMERO_PIS")) &&
      s.QueryValue("SELECT TALVO.VALIDA_PIS(:PIS) \"RESULT\" FROM DUAL", {{"PIS", Trim(f("NUMERO_PIS").AsString())}})
              .AsInteger() == 0)
    Para(dbePisPasep, "Número do PIS/PASEP Inválido!", false);
  // 9.
  if (f("CANCELAR_ORDEM_COMPRA_GADO").IsNull()) f("CANCELAR_ORDEM_COMPRA_GADO").SetValue(Numero(f("CANCELAR_OC_GADO")));
  // 10. A vehicle owner who already has a staff row names his mother.
  if (registro::ProprietarioComRegistro(s, Entidade().FieldByName("CPF_CNPJ").AsString()) && Vazio(f("NOME_MAE")))
    Para(dbeNomeMae, "É Necessário Informar o Nome da Mãe!", false);
  // 11. The insurer exists.
  if (!Vazio(f("ID_SEGURADORA")) &&
      s.QueryValue("SELECT 1 FROM TALVO_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID_SEGURADORA",
                   {{"ID_SEGURADORA", Numero(f("ID_SEGURADORA"))}})
          .IsNull())
    Para(nullptr, "ATENÇÃO! Seguradora não localizada. Por favor verifique.", false);
}

// Returns true or leaves by exception; it never returns false. Failed checks and database errors
// both come out as ui::EAbort, with their message already shown.
bool TF_Entidade2_Terceiro::GravaTerceiro() {
  registro::TEntidade entidade;
  // The id and name are taken again from the detail screen, so a name changed there after this
  // record was opened is the one saved.
  F_Entidade2_Detalhe->PegaDadosEntidade(entidade);
  // Opens an edit even when nothing was changed, so the post and all its checks run on each save.
  Edita();
  F("ID_ENTIDADE").SetValue(db::Value(static_cast<int64_t>(entidade.ID)));
  F("NOME").SetValue(entidade.Nome.empty() ? db::Value() : db::Value(entidade.Nome));
  db::Database& base = DataModule_Library->Database1;
  try {
    // Posted before the transaction starts: a failed check then leaves the database untouched and
    // the record still in edit.
    qryFuncionario.Post();
    if (!base.InTransaction()) base.StartTransaction();
    try {
      qryFuncionario.ApplyUpdates();
    } catch (const db::DbError& erro) {
      ui::MessageDlg(std::string("Erro durante a gravação dos dados.\r") + erro.what(), ui::mtError, ui::mbOK);
      // The database error has been shown, so it is turned into a silent abort; callers then
      // handle it like a failed check and no second message appears.
      throw ui::EAbort();
    }
    // Inside the same transaction as the staff row, so the record and its role are stored together
    // or not at all.
    registro::VinculaPapelEntidade(Sessao(), db::Value(static_cast<int64_t>(entidade.ID)),
                                   F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("TERCEIRO").Value());
    base.Commit();
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    // When the failure comes after the post, the record has already left edit. Reopening it keeps
    // the typed values on screen, and the user can correct them and save again.
    if (!Editando()) qryFuncionario.Edit();
    throw;
  }
  // Only after the commit is the cache told that its changes are stored; doing it earlier would
  // lose them if the commit failed.
  qryFuncionario.CommitUpdates();
  return true;
}

// Makes sure that a stored staff record exists before anything is attached to it: a missing one is
// inserted and saved, an edit in progress is saved, and an unchanged one is left alone. False
// means the save was refused with its message shown, so the caller should simply stop.
bool TF_Entidade2_Terceiro::Assegura() {
  if (qryFuncionario.IsEmpty() && !Editando()) qryFuncionario.Insert();
  if (!Editando()) return true;
  try {
    GravaTerceiro();
  } catch (const ui::EAbort&) {
    return false;
  }
  return true;
}

void TF_Entidade2_Terceiro::dbeEmpresaExit(ui::Component*) {
  // Outside an edit the name already belongs to the stored company, so there is nothing to
  // refresh. The FPAS is read again only where the configuration says payroll is used.
  if (!Editando() || F("CODIGO_EMPRESA").IsNull()) return;
  F("RAZAO_SOCIAL_EMPRESA").SetValue(BuscaCampo("TALVO_FIS.Empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Numero(F("CODIGO_EMPRESA"))));
  if (LeConfiguracao("utiliza_folha_pagamento").AsInteger() == 1) LeFpasEmpresa();
}

int TF_Entidade2_Terceiro::ProximaReferenciaNumerica() {
  // The smallest number no staff row uses: a duplicate reference is one number in use, not two.
  std::set<long long> usadas;
  auto q = Sessao().Prepare(std::string("SELECT ") + kPRG +
                            " F.REFERENCIA_NUMERICA FROM TALVO_RH.FUNCIONARIO F WHERE F.REFERENCIA_NUMERICA IS NOT NULL");
  while (q.Step()) {
    bool ok = false;
    // Values that are not whole numbers are skipped, since they cannot clash with a generated one.
    // "007" counts as 7.
    const long long n = QString::fromStdString(q.Column(0).AsString()).trimmed().toLongLong(&ok);
    if (ok) usadas.insert(n);
  }
  // Walks up from 1 to the first gap: with 1, 2 and 4 in use it gives 3, and with none in use it
  // gives 1.
  int i = 1;
  while (usadas.count(i)) ++i;
  return i;
}

void TF_Entidade2_Terceiro::sbGeraReferenciaClick(ui::Component*) {
  if (!sbGeraReferencia->Enabled()) return;
  // The number is only proposed. It is not reserved until the record is saved, when AntesDeGravar
  // looks for another entity using it.
  const int proxima = ProximaReferenciaNumerica();
  Edita();
  F("REFERENCIA_NUMERICA").SetAsString(std::to_string(proxima));
  if (dbeReferenciaNumerica->CanFocus()) dbeReferenciaNumerica->SetFocus();
}

// --- photo and signature -------------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::CarregaFoto() {
  if (!qryFuncionario.Active() || qryFuncionario.IsEmpty()) return;
  QPixmap p;
  if (LeFotoFuncionario(F("CODIGO_FUNCIONARIO").Value(), p)) Foto->SetPicture(p);
}

void TF_Entidade2_Terceiro::FotoDblClick(ui::Component*) {
  // The photo is stored under the staff code by a separate routine, so pending changes are saved
  // first. With no record at all, and no edit open, the next line simply stops.
  if (Editando() && !Assegura()) return;
  if (qryFuncionario.IsEmpty()) return;
  // EscolheArquivo gives a callable that may be unset; that case is treated like a chooser closed
  // without a file.
  const std::string arquivo =
      EscolheArquivo() ? EscolheArquivo()("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*") : std::string();
  if (arquivo.empty()) return;
  GravaFotoFuncionario(F("CODIGO_FUNCIONARIO").Value(), arquivo);
  // The picture is read back from storage instead of from the chosen file, so the screen shows
  // what was kept.
  CarregaFoto();
}

void TF_Entidade2_Terceiro::AssinaturaDblClick(ui::Component*) {
  // Unlike the photo, the signature may be the first thing given to a new contractor: Assegura
  // inserts and saves the record when there is none.
  if (!Assegura()) return;
  const std::string arquivo = EscolheArquivo() ? EscolheArquivo()("Bitmaps (*.bmp)|*.bmp") : std::string();
  // The file must pass AssinaturaValida before anything is shown or stored; a refusal leaves the
  // former signature in place.
  if (arquivo.empty() || !AssinaturaValida(arquivo)) return;
  Edita();
  Assinatura->LoadFromFile(arquivo);
  GravaAssinaturaFuncionario(F("CODIGO_FUNCIONARIO").Value(), arquivo);
}

// --- dependents ----------------------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::AtualizaGridEmpresa(double sequencial) {
  qryFuncEmpresa.Close();
  qryFuncEmpresa.ParamByName("CODIGO_FUNCIONARIO").SetValue(F("CODIGO_FUNCIONARIO").Value());
  qryFuncEmpresa.Open();
  // Returns to the given line after reading again. When it is not found, as normally happens with
  // the 0 passed after a deletion, the last line becomes current.
  if (!qryFuncEmpresa.Locate("SEQUENCIAL_FUNCIONARIO_EMPRESA", db::Value(sequencial))) qryFuncEmpresa.Last();
}

void TF_Entidade2_Terceiro::AtualizaGridDependente(double idDependente) {
  qryFuncDependente.Close();
  qryFuncDependente.ParamByName("CODIGO_FUNCIONARIO").SetValue(F("CODIGO_FUNCIONARIO").Value());
  qryFuncDependente.Open();
  // The same rule as for the company lines: the dependent asked for, or the last one when it is
  // not in the list.
  if (!qryFuncDependente.Locate("ID_DEPENDENTE", db::Value(idDependente))) qryFuncDependente.Last();
}

void TF_Entidade2_Terceiro::AdicionaEmpresa() {
  // The active flag is tested here because this runs from a menu entry, which has no button whose
  // disabled state could stop it.
  if (!EntidadeAtiva() || !Assegura()) return;
  auto* d = ui::Form::Create<TF_Entidade2_Funcionario_Empresa>(this);
  cliente_tela::Libera libera{d};
  d->PreparaDetalhe(F("CODIGO_FUNCIONARIO").AsFloat(), -1, true);
  d->Entidade = "Terceiro";
  d->ShowModal();
}

void TF_Entidade2_Terceiro::ExcluiEmpresa() {
  if (!EntidadeAtiva() || !qryFuncEmpresa.Active() || qryFuncEmpresa.IsEmpty()) return;
  const std::string pergunta = "Deseja excluir esta linha (" + Trim(qryFuncEmpresa.FieldByName("RAZAO_SOCIAL").AsString()) + ")?";
  if (GetApplication()->MessageBox(pergunta, "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
  // Runs directly on the session and not through the dataset. Lines are matched by staff code and
  // company together, so each line with that pair is removed, and the grid is then read again.
  Sessao().ExecuteWith("DELETE FROM TALVO_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = :f AND CODIGO_EMPRESA = :e",
                       {{"f", qryFuncEmpresa.FieldByName("CODIGO_FUNCIONARIO").Value()},
                        {"e", qryFuncEmpresa.FieldByName("CODIGO_EMPRESA").Value()}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
  AtualizaGridEmpresa(0);
}

namespace {
// The common part of adding and changing a dependent. The caller's function receives the new
// dialog and calls the one preparation that differs, and the dialog runs modally before control
// returns.
template <typename Prepara>
void AbreDependente(TF_Entidade2_Terceiro& t, Prepara prepara) {
  auto* d = ui::Form::Create<TF_Entidade2_Funcionario_Dependente>(&t);
  cliente_tela::Libera libera{d};
  prepara(*d);
  d->Entidade = "Terceiro";
  d->ShowModal();
}
}  // namespace

void TF_Entidade2_Terceiro::sbAddDependenteClick(ui::Component*) {
  if (!sbAddDependente->Enabled() || !Assegura()) return;
  // Read after Assegura, because a contractor just being entered has no stored record to attach a
  // dependent to until then.
  const double codigo = F("CODIGO_FUNCIONARIO").AsFloat();
  AbreDependente(*this, [codigo](TF_Entidade2_Funcionario_Dependente& d) { d.PreparaDetalhe(codigo, -1, true); });
}

void TF_Entidade2_Terceiro::sbAltDependenteClick(ui::Component*) {
  if (!sbAltDependente->Enabled() || qryFuncDependente.IsEmpty()) return;
  // Taken before Assegura, while the row the user picked is surely current, so a save in between
  // cannot change which dependent is opened.
  const double dependente = qryFuncDependente.FieldByName("ID_DEPENDENTE").AsFloat();
  if (!Assegura()) return;
  const double codigo = F("CODIGO_FUNCIONARIO").AsFloat();
  AbreDependente(*this, [codigo, dependente](TF_Entidade2_Funcionario_Dependente& d) {
    d.PreparaDetalheAltera(codigo, dependente, true, -1);
  });
}

void TF_Entidade2_Terceiro::sbExcDependenteClick(ui::Component*) {
  // No call to Assegura: a listed dependent already belongs to a stored record, so pending changes
  // on the screen are left as they are.
  if (!sbExcDependente->Enabled() || qryFuncDependente.IsEmpty()) return;
  const std::string pergunta = "Deseja excluir esta linha (" + Trim(qryFuncDependente.FieldByName("NOME").AsString()) + ")?";
  if (GetApplication()->MessageBox(pergunta, "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
  Sessao().ExecuteWith("DELETE FROM TALVO_RH.DEPENDENTE WHERE CODIGO_FUNCIONARIO = :f AND ID_DEPENDENTE = :o",
                       {{"f", qryFuncDependente.FieldByName("CODIGO_FUNCIONARIO").Value()},
                        {"o", qryFuncDependente.FieldByName("ID_DEPENDENTE").Value()}});
  if (DataModule_Library->Database1.InTransaction()) DataModule_Library->Database1.Commit();
  AtualizaGridDependente(0);
}

// --- gallery -------------------------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::B_AdicionaArquivoClick(ui::Component*) {
  if (!B_AdicionaArquivo->Enabled() || !Assegura()) return;
  Edita();
  const std::string arquivo =
      EscolheArquivo() ? EscolheArquivo()("Imagens (*.jpg *.jpeg *.bmp)|*.jpg;*.jpeg;*.bmp|JPEG (*.jpg *.jpeg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp") : std::string();
  // Only the file name is kept as the description: "C:/fotos/frente.jpg" is stored as
  // "frente.jpg". Closing the chooser gives an empty path and therefore also ends in this message.
  const QString nome = QFileInfo(QString::fromStdString(arquivo)).fileName().trimmed();
  if (nome.isEmpty()) {
    ui::MessageDlg(" Arquivo inválido! ", ui::mtError, ui::mbOK);
    return;
  }
  db::Database& base = DataModule_Library->Database1;
  // The query has to be open before a row can be appended.
  if (!Q_Arquivo.Active()) AbreFotos();
  try {
    Q_Arquivo.Append();
    Q_Arquivo.FieldByName("ID_FUNCIONARIO_ARQUIVO").SetAsFloat(ProximaSequencia("TALVO_RH.SQ_FUNCIONARIO_ARQUIVO"));
    Q_Arquivo.FieldByName("DESCRICAO").SetAsString(nome.toStdString());
    // Must be the value AbreFotos filters by, or the new picture would be stored and not listed.
    Q_Arquivo.FieldByName("ID_FUNCIONARIO").SetValue(Entidade().FieldByName("CODIGO_ENTIDADE").Value());
    Q_Arquivo.FieldByName("DATA_CRIACAO").SetAsDateTime(DataHoraServidor());
    CarregaImagemCampo(Q_Arquivo, "ARQUIVO", arquivo);
    Q_Arquivo.Post();
    // The order is apply, commit, then clear the cache, so the change stays pending in the dataset
    // until the database has accepted it.
    Q_Arquivo.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
    Q_Arquivo.CommitUpdates();
  } catch (...) {
    // A failure before the post leaves a row being inserted, and one after it leaves a cached
    // change; the two calls cover both cases. The exception ends here and is replaced by the
    // message.
    if (Q_Arquivo.State() != db::DataSetState::Browse) Q_Arquivo.Cancel();
    Q_Arquivo.CancelUpdates();
    ui::MessageDlg("Erro ao Carregar Arquivo!", ui::mtError, ui::mbOK);
  }
  // Reached after success and failure alike, so the gallery shows the stored pictures again.
  AbreFotos();
}

void TF_Entidade2_Terceiro::B_ExcluiArquivoClick(ui::Component*) {
  if (!B_ExcluiArquivo->Enabled() || !Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir o arquivo?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  db::Database& base = DataModule_Library->Database1;
  try {
    Q_Arquivo.Delete();
    Q_Arquivo.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    // Dropping the cached deletion and reading again brings the picture back to the gallery. The
    // exception then goes on, so the caller learns that nothing was deleted.
    Q_Arquivo.CancelUpdates();
    AbreFotos();
    throw;
  }
  Q_Arquivo.CommitUpdates();
  AbreFotos();
}

// The result matters to "Recortar", which deletes only after true. An empty gallery or bytes that
// do not decode give false and leave the clipboard as it was.
bool TF_Entidade2_Terceiro::CopiaFoto() {
  if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) return false;
  const db::Blob b = Q_Arquivo.FieldByName("ARQUIVO").AsBlob();
  QImage imagem;
  if (!imagem.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<int>(b.size()))) return false;
  QGuiApplication::clipboard()->setImage(imagem);
  return true;
}

void TF_Entidade2_Terceiro::ColaFoto() {
  if (!B_AdicionaArquivo->Enabled()) return;
  // The clipboard is looked at before Assegura, so a paste with nothing to paste does not save the
  // record.
  const QImage imagem = QGuiApplication::clipboard()->image();
  if (imagem.isNull()) {
    ui::MessageDlg("Não há imagem copiada para colar!", ui::mtError, ui::mbOK);
    return;
  }
  if (!Assegura()) return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A pasted image has no file of its own, so it is encoded as JPEG to match the .jpg name given
  // below. That ending is also what makes the gallery query list it.
  imagem.save(&buffer, "JPG");
  if (!Q_Arquivo.Active()) AbreFotos();
  // Only gives a readable name: with 3 pictures the new one is "foto-colada-4.jpg". Names may
  // repeat after deletions, because rows are told apart by ID_FUNCIONARIO_ARQUIVO.
  const int numero = Q_Arquivo.RecordCount() + 1;
  db::Database& base = DataModule_Library->Database1;
  try {
    Q_Arquivo.Append();
    Q_Arquivo.FieldByName("ID_FUNCIONARIO_ARQUIVO").SetAsFloat(ProximaSequencia("TALVO_RH.SQ_FUNCIONARIO_ARQUIVO"));
    Q_Arquivo.FieldByName("DESCRICAO").SetAsString("foto-colada-" + std::to_string(numero) + ".jpg");
    Q_Arquivo.FieldByName("ID_FUNCIONARIO").SetValue(Entidade().FieldByName("CODIGO_ENTIDADE").Value());
    Q_Arquivo.FieldByName("DATA_CRIACAO").SetAsDateTime(DataHoraServidor());
    // From here the steps are those of adding a file: post, apply, commit, then clear the cache. A
    // failure drops the row and shows a message.
    Q_Arquivo.FieldByName("ARQUIVO").SetValue(db::Value(db::Blob(bytes.begin(), bytes.end())));
    Q_Arquivo.Post();
    Q_Arquivo.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
    Q_Arquivo.CommitUpdates();
  } catch (...) {
    if (Q_Arquivo.State() != db::DataSetState::Browse) Q_Arquivo.Cancel();
    Q_Arquivo.CancelUpdates();
    ui::MessageDlg("Erro ao Carregar Arquivo!", ui::mtError, ui::mbOK);
  }
  AbreFotos();
}

void TF_Entidade2_Terceiro::SalvaFoto() {
  if (!Q_Arquivo.Active() || Q_Arquivo.IsEmpty()) return;
  const std::string arquivo = EscolheArquivoGravacao()
                                  ? EscolheArquivoGravacao()("Imagens (*.jpg *.jpeg *.bmp)|*.jpg;*.jpeg;*.bmp")
                                  : std::string();
  if (arquivo.empty()) return;
  const db::Blob b = Q_Arquivo.FieldByName("ARQUIVO").AsBlob();
  QFile f(QString::fromStdString(arquivo));
  // The stored bytes are written unchanged, so the extension chosen does not convert the picture.
  // A partial write counts as a failure just like a file that cannot be opened.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size())) != static_cast<qint64>(b.size()))
    throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo + ".");
}

// --- references ----------------------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::sbAddReferenciaClick(ui::Component*) {
  if (!sbAddReferencia->Enabled() || !Assegura()) return;
  Edita();
  // The dialog works on this dataset, so it must be open before a reference can be inserted; the
  // insert event then gives the row its key, owner and default kind.
  if (!qryReferencias.Active()) AbreReferencias();
  F_Entidade2_Funcionario_Referencias->NovoRegistro(qryReferencias);
  // Reads the list again however the dialog ended, so an entry that was not stored does not stay
  // in the grid.
  AbreReferencias();
}

void TF_Entidade2_Terceiro::sbAltReferenciaClick(ui::Component*) {
  if (!sbAltReferencia->Enabled() || !qryReferencias.Active() || qryReferencias.IsEmpty()) return;
  // The owner record is saved before the reference is touched; if that is refused, the dialog does
  // not open.
  if (!Assegura()) return;
  Edita();
  F_Entidade2_Funcionario_Referencias->AlteraRegistro(qryReferencias);
  AbreReferencias();
}

void TF_Entidade2_Terceiro::sbExcReferenciaClick(ui::Component*) {
  if (!sbExcReferencia->Enabled() || !qryReferencias.Active()) return;
  // An insert or edit left open is dropped first, so the deletion acts on a listed row. That can
  // leave the list empty, which is why emptiness is tested only afterwards.
  if (qryReferencias.State() != db::DataSetState::Browse) qryReferencias.Cancel();
  if (qryReferencias.IsEmpty()) return;
  // Deleted at once, without a question.
  db::Database& base = DataModule_Library->Database1;
  try {
    qryReferencias.Delete();
    qryReferencias.ApplyUpdates();
    if (base.InTransaction()) base.Commit();
  } catch (...) {
    // On failure both sides are put back: the transaction is undone, the cached deletion is
    // dropped and the list is read again, so the reference reappears before the error goes on.
    if (base.InTransaction()) base.Rollback();
    qryReferencias.CancelUpdates();
    AbreReferencias();
    throw;
  }
  // After a successful commit the list is not read again: the deleted row has already left the
  // dataset, and only its cached change remains to be cleared.
  qryReferencias.CommitUpdates();
}
