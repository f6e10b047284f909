/*
 * Builds and runs the tabbed form for one rancher: the main row, plus lists of signature cards,
 * documents and suspension processes. The constructor prepares four cached queries, then creates
 * the controls, then attaches the handlers. FormShow opens the main row, puts it in insert or edit
 * and opens the three lists by its key. Changes are posted into the cache, pass the BeforePost
 * checks, and are written by ApplyUpdates and released by CommitUpdates. Adding a card, document
 * or process first saves the main row through GravaPendente, so the child has a stored parent.
 */
#include "registry/U_Entidade2_Pecuarista.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QString>
#include <tuple>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "platform/net/Http.h"
#include "platform/sys/PrivateFiles.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ServicosRegistro.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_EntidadePecuaristaDocumentos.h"
#include "registry/roles/PapelEntidade.h"
#include "registry/PerguntaGravar.h"

// The current instance of the form, set as the constructor's last step and cleared by the
// destructor; null while no form exists.
TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista = nullptr;

namespace {

// An SQL comment placed after the verb of several statements; it does not change what they select
// or write.
const char* const kPRG = "/*PRG#7348*/";

struct Libera {
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// A field counts as blank when it is null or holds nothing but white space, so "   " is refused
// just like an empty text.
bool Vazio(const db::Field& f) { return f.IsNull() || QString::fromStdString(f.AsString()).trimmed().isEmpty(); }

// Insert and Edit both count as editing, so a new row and a changed one follow the same save and
// close paths.
bool EmEdicao(const db::DataSet& q) {
  return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

// Writes the bytes to the user's temporary folder under the file's own name and opens it
// with the desktop's program for its type; never a program file of its own.
bool AbreArquivoTemporario(const std::string& nome, const QByteArray& bytes) {
  // The name comes from a database row, so it is passed through NomeArquivoSeguro before it
  // becomes part of a path; an empty result means there is no usable name and nothing is written.
  const std::string seguro = NomeArquivoSeguro(nome);
  if (seguro.empty()) return false;
  const std::string arquivo = sys::PrivateFolder() + "/" + seguro;
  try {
    sys::WriteFileSafely(arquivo, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  } catch (const sys::PrivateFileError&) {
    // A failed write is reported as false, so the caller shows one message for every way the
    // opening can fail.
    return false;
  }
  // AbreNoShell returns a callable that may be unset; it is tested before the call, and an unset
  // one gives false.
  return AbreNoShell() && AbreNoShell()(arquivo);
}

}  // namespace

// The order here matters: the queries and their events come first, then CriaTela makes the
// controls, and the handlers that use those controls come last.
TF_Entidade2_Pecuarista::TF_Entidade2_Pecuarista(ui::Component* owner) : TF_DetailGrid5(owner, "F_Entidade2_Pecuarista") {
  SetCaption("Entidade Pecuarista");
  SetClientSize(720, 502);
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Pecuarista, &Q_Assinatura, &Q_Documentos, &Q_Processos}) q->SetDatabase(base);

  // --- the rancher row ---
  const char* const colunas[] = {"ID_ENTIDADE",      "CPF_CNPJ",          "NOME",            "CNPJ",
                                 "POSSUI_CNPJ",      "UTILIZA_CNPJ_SEFAZ", "TIPO_PESSOA",     "PREVIDENCIA_CONTRIBUICAO",
                                 "DESTACA_FUNRURAL", "INCIDENCIA_FUNRURAL", "ALIQUOTA_FUNRURAL", "NR_LOTE_INICIAL",
                                 "NR_LOTE_FINAL"};
  // One column list feeds the three statements, so a new column is added in one place. For NOME,
  // cols gains ", NOME", vals gains ", :NOME" and sets gains ", NOME = :NOME". The first two keep
  // their leading comma because ID_PECUARISTA stands before them; sets starts its clause, so its
  // first entry has none.
  std::string cols, vals, sets;
  for (const char* c : colunas) {
    // A null contribution code is stored as '1', the same default that AfterInsert gives to a new
    // row.
    const std::string v = std::string(c) == "PREVIDENCIA_CONTRIBUICAO" ? "NVL(:PREVIDENCIA_CONTRIBUICAO, '1')"
                                                                       : std::string(":") + c;
    cols += std::string(", ") + c;
    vals += ", " + v;
    sets += std::string(sets.empty() ? "" : ", ") + c + " = " + v;
  }
  // With cached updates, Post changes the row in memory; the table is written at ApplyUpdates,
  // through the statements of the update object below.
  Q_Pecuarista.SetCachedUpdates(true);
  Q_Pecuarista.SetUpdateObject(&Upd_Pecuarista);
  Q_Pecuarista.SQL().SetText(std::string("SELECT ") + kPRG + " ID_PECUARISTA" + cols +
                             " FROM TALVO_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE");
  Upd_Pecuarista.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_PEC.PECUARISTA (ID_PECUARISTA" + cols +
                                   ") VALUES (:ID_PECUARISTA" + vals + ")");
  // The row is found by the key it had when read. ID_PECUARISTA is not in the SET list, so an
  // update cannot change the key.
  Upd_Pecuarista.ModifySQL.SetText(std::string("UPDATE ") + kPRG + " TALVO_PEC.PECUARISTA SET " + sets +
                                   " WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA");
  Upd_Pecuarista.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                   " FROM TALVO_PEC.PECUARISTA WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA");
  // The Required flags are cleared so that missing values are judged by Q_PecuaristaBeforePost
  // with its own messages. PreparaCampos needs existing fields, so it runs here, after each
  // opening.
  Q_Pecuarista.AfterOpen = [this](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    PreparaCampos();
  };
  Q_Pecuarista.AfterInsert = [this](db::DataSet& ds) {
    auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
    // The key is drawn as soon as the row is inserted, not when it is saved, so AbreFilhos and the
    // child rows can already use it.
    f("ID_PECUARISTA").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_PECUARISTA"));
    if (F_Entidade2_Detalhe) {
      db::Query& e = F_Entidade2_Detalhe->qryEntidade;
      // The rancher starts with the identity of the entity on which the detail form stands;
      // without that form these fields stay as the insert left them.
      f("ID_ENTIDADE").SetValue(e.FieldByName("ID_ENTIDADE").Value());
      f("CPF_CNPJ").SetValue(e.FieldByName("CPF_CNPJ").Value());
      f("NOME").SetValue(e.FieldByName("NOME").Value());
      const std::string tipo = e.FieldByName("TIPO_ENTIDADE").AsString();
      // F and J are taken over from the entity; another value, such as a blank, becomes F. The
      // group's A and C choices are left for the clerk to pick.
      f("TIPO_PESSOA").SetAsString(tipo == "F" || tipo == "J" ? tipo : "F");
    } else {
      f("TIPO_PESSOA").SetAsString("F");
    }
    // Flags, batch numbers and rate start at 0 instead of null. Where reserved batches are in use,
    // 0 is refused at Post, so the clerk has to fill in the range.
    for (const char* c : {"DESTACA_FUNRURAL", "POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ", "NR_LOTE_INICIAL", "NR_LOTE_FINAL",
                          "ALIQUOTA_FUNRURAL"})
      f(c).SetAsInteger(0);
    f("INCIDENCIA_FUNRURAL").SetAsString("R");
    f("PREVIDENCIA_CONTRIBUICAO").SetAsString("1");
  };
  Q_Pecuarista.BeforePost = [this](db::DataSet& ds) { Q_PecuaristaBeforePost(ds); };

  // --- signature cards ---
  Q_Assinatura.SetCachedUpdates(true);
  Q_Assinatura.SetUpdateObject(&Upd_Assinatura);
  // The list leaves out the file content, so opening it does not load every card;
  // sbVisualizaCartaoClick reads the one file it needs.
  Q_Assinatura.SQL().SetText(std::string("SELECT ") + kPRG +
                             " ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, DATA_VIGENCIA,"
                             " CARTAO_ASSINATURA_NOME FROM TALVO_PEC.PECUARISTA_ASSINATURA"
                             " WHERE ID_PECUARISTA = :ID_PECUARISTA ORDER BY DATA_INCLUSAO, ID_PECUARISTA_ASSINATURA");
  Upd_Assinatura.InsertSQL.SetText(
      "INSERT INTO TALVO_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO,"
      " DATA_VIGENCIA, CARTAO_ASSINATURA_NOME) VALUES (:ID_PECUARISTA_ASSINATURA, :ID_PECUARISTA, :USUARIO,"
      " :DATA_INCLUSAO, :DATA_VIGENCIA, :CARTAO_ASSINATURA_NOME)");
  // Apart from the file name, only the end of validity can be changed through the list; owner,
  // user and inclusion date stay as inserted.
  Upd_Assinatura.ModifySQL.SetText(
      "UPDATE TALVO_PEC.PECUARISTA_ASSINATURA SET DATA_VIGENCIA = :DATA_VIGENCIA,"
      " CARTAO_ASSINATURA_NOME = :CARTAO_ASSINATURA_NOME WHERE ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA");
  Upd_Assinatura.DeleteSQL.SetText(
      "DELETE FROM TALVO_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA");
  Q_Assinatura.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  // --- documents: those not deleted whose type is known ---
  Q_Documentos.SetCachedUpdates(true);
  Q_Documentos.SetUpdateObject(&Upd_Documentos);
  // The type is shown as code and text, such as "1 - " followed by its description. The left join
  // keeps a document that has no result yet, with an empty result column.
  Q_Documentos.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " D.ID_PECUARISTA_DOCUMENTOS, D.ID_PECUARISTA, D.DESCRICAO, D.TIPO, D.DATA_VALIDADE, D.RESULTADO,"
      " D.DATA_EMISSAO_CERTIDAO, D.NOME_ARQUIVO, D.URL_RETORNO_NICEPLANET, D.ID_INTEGRACAO, D.EXCLUIDO,"
      " T.CODIGO || ' - ' || T.DESCRICAO DESCRICAO_TIPO, R.DESCRICAO DESCRICAO_RESULTADO"
      " FROM TALVO_PEC.PECUARISTA_DOCUMENTOS D"
      " JOIN TALVO_PEC.V_TIPO_DOC_PECUARISTA_SMGEO T ON T.CODIGO = D.TIPO"
      " LEFT JOIN TALVO_PEC.V_RESULT_DOC_PECUARISTA_SMGEO R ON R.CODIGO = D.RESULTADO"
      " WHERE D.ID_PECUARISTA = :ID_PECUARISTA AND NVL(D.EXCLUIDO, 0) = 0 ORDER BY D.ID_PECUARISTA_DOCUMENTOS");
  // NOME_ARQUIVO is read by the list but written by neither this statement nor the update below,
  // so a value set in that field here would not reach the table.
  Upd_Documentos.InsertSQL.SetText(
      "INSERT INTO TALVO_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO,"
      " DATA_VALIDADE, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, RESULTADO, DATA_EMISSAO_CERTIDAO, EXCLUIDO)"
      " VALUES (:ID_PECUARISTA_DOCUMENTOS, :ID_PECUARISTA, :DESCRICAO, :TIPO, :DATA_VALIDADE, :URL_RETORNO_NICEPLANET,"
      " NVL(:ID_INTEGRACAO, 0), :RESULTADO, :DATA_EMISSAO_CERTIDAO, NVL(:EXCLUIDO, 0))");
  // The owner, the return address and the integration number are left out, so editing a document
  // cannot overwrite them. EXCLUIDO is included because sbExcluiDocumentoClick marks a row through
  // this statement.
  Upd_Documentos.ModifySQL.SetText(
      "UPDATE TALVO_PEC.PECUARISTA_DOCUMENTOS SET DESCRICAO = :DESCRICAO, TIPO = :TIPO, DATA_VALIDADE = :DATA_VALIDADE,"
      " RESULTADO = :RESULTADO, DATA_EMISSAO_CERTIDAO = :DATA_EMISSAO_CERTIDAO, EXCLUIDO = :EXCLUIDO"
      " WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS");
  Upd_Documentos.DeleteSQL.SetText(
      "DELETE FROM TALVO_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS");
  Q_Documentos.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  Q_Documentos.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_PECUARISTA_DOCUMENTOS").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_PECUARISTA_DOCUMENTOS"));
    // The owner comes from the main query's current row, so Q_Pecuarista must be open on the
    // rancher before a document is inserted.
    ds.FieldByName("ID_PECUARISTA").SetValue(P("ID_PECUARISTA").Value());
    ds.FieldByName("EXCLUIDO").SetAsInteger(0);
    ds.FieldByName("ID_INTEGRACAO").SetAsInteger(0);
  };
  Q_Documentos.BeforePost = [this](db::DataSet& ds) { Q_DocumentosBeforePost(ds); };

  // --- processes ---
  Q_Processos.SetCachedUpdates(true);
  Q_Processos.SetUpdateObject(&Upd_Processos);
  // Only the link row L belongs to the rancher. Number, type and validity are read from the
  // process itself for display, and the statements below write nothing but the link.
  Q_Processos.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " L.ID_PECUARISTA_PROC_JUDICIAL, L.ID_PECUARISTA, L.ID_REINF_PROCESSO, P.NUMERO_PROCESSO,"
      " T.DESCRICAO DESCRICAO_TIPO_PROCESSO, P.INICIO_VALIDADE, P.FIM_VALIDADE"
      " FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL L"
      " JOIN TALVO_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = L.ID_REINF_PROCESSO"
      " LEFT JOIN TALVO_FIS.V_REINF_TIPO_PROCESSO T ON T.CODIGO = P.CODIGO_TIPO_PROCESSO"
      " WHERE L.ID_PECUARISTA = :ID_PECUARISTA ORDER BY P.INICIO_VALIDADE, L.ID_PECUARISTA_PROC_JUDICIAL");
  Upd_Processos.InsertSQL.SetText(
      "INSERT INTO TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL (ID_PECUARISTA_PROC_JUDICIAL, ID_PECUARISTA, ID_REINF_PROCESSO)"
      " VALUES (:ID_PECUARISTA_PROC_JUDICIAL, :ID_PECUARISTA, :ID_REINF_PROCESSO)");
  Upd_Processos.ModifySQL.SetText(
      "UPDATE TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL SET ID_REINF_PROCESSO = :ID_REINF_PROCESSO"
      " WHERE ID_PECUARISTA_PROC_JUDICIAL = :OLD_ID_PECUARISTA_PROC_JUDICIAL");
  Upd_Processos.DeleteSQL.SetText(
      "DELETE FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA_PROC_JUDICIAL = :OLD_ID_PECUARISTA_PROC_JUDICIAL");
  Q_Processos.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };

  // The handlers below use the buttons and fields directly, so the controls have to exist from
  // here on.
  CriaTela();
  F_Documentos = ui::Form::Create<TF_EntidadePecuaristaDocumentos>(this);
  F_Documentos->Liga(Q_Documentos);
  // The handler already in place is kept and called first, so FormShow adds to the inherited
  // showing instead of replacing it.
  auto mostraBase = OnShow;
  OnShow = [this, mostraBase](ui::Component* s) {
    if (mostraBase) mostraBase(s);
    FormShow(s);
  };
  OnCloseQuery = [this](ui::Component* s, bool& pode) { FormCloseQuery(s, pode); };
  B_Grava->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::B_GravaClick);
  Grava1->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::B_GravaClick);
  B_Sair->OnClick = [this](ui::Component*) {
    // The result is something other than mrOk, so FormCloseQuery still asks about a row in edit
    // before the form goes.
    SetModalResult(ui::mrCancel);
    Close();
  };
  DS_Pecuarista.OnStateChange = [this](db::DataSource&) { B_Grava->SetEnabled(Editando()); };
  // The row is in edit from the showing on: "Grava" lights up once it holds a change.
  DS_Pecuarista.OnDataChange = [this](db::DataSource&, db::Field* f) {
    // A notice without a field is ignored; the button reacts to a change in one field, and only
    // when the record really differs from what was read.
    if (f && Editando() && Q_Pecuarista.RecordChanged()) B_Grava->SetEnabled(true);
  };
  // The box and the group below run the same rule, since the rate depends on both: the box must be
  // ticked and the incidence must be F.
  cbDestacaFunrural->OnClick = [this](ui::Component*) { RegraFunrural(cbDestacaFunrural->Checked()); };
  rgIncidenciaFunrural->OnClick = [this](ui::Component*) { RegraFunrural(cbDestacaFunrural->Checked()); };
  sbIncluiCartao->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbIncluiCartaoClick);
  sbVisualizaCartao->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbVisualizaCartaoClick);
  sbExcluiCartao->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbExcluiCartaoClick);
  sbIncluiDocumento->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbIncluiDocumentoClick);
  sbAlteraDocumento->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbAlteraDocumentoClick);
  sbExcluiDocumento->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbExcluiDocumentoClick);
  sbArquivoRetorno->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbArquivoRetornoClick);
  // A double click goes through the button, so it meets the same checks as "Alterar".
  grdDocumentos->OnDblClick = [this](ui::Component*) { sbAlteraDocumento->Click(); };
  sbIncluiProcesso->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbIncluiProcessoClick);
  sbExcluiProcesso->OnClick = ui::Handler(this, &TF_Entidade2_Pecuarista::sbExcluiProcessoClick);
  F_Entidade2_Pecuarista = this;
}

TF_Entidade2_Pecuarista::~TF_Entidade2_Pecuarista() {
  // The pointer is cleared only if it still names this form; a form created later may have taken
  // it over, and that one must stay reachable.
  if (F_Entidade2_Pecuarista == this) F_Entidade2_Pecuarista = nullptr;
}

// Creates the pages, the fields of the first page and the three list pages. The small lambdas keep
// owner, size and field binding alike, and the members they fill are used by the constructor and
// FormShow.
void TF_Entidade2_Pecuarista::CriaTela() {
  B_Novo->SetVisible(false);
  B_Novo->SetWidth(0);
  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl1);
    t->SetCaption(titulo);
    return t;
  };
  tsDados = aba("tsDados", "Dados");
  tsCartao = aba("tsCartao", "Cartão Assinatura");
  tsDocumentos = aba("tsDocumentos", "Documentos");
  tsProcessos = aba("tsProcessos", "Processos de Suspensão Contribuição");
  QWidget* d = tsDados;
  auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 140) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 14});
  };
  // Binds the box to a column of the main row, so typing changes Q_Pecuarista directly and nothing
  // has to be copied back at save time.
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&DS_Pecuarista, campo));
    return e;
  };
  auto caixa = [this](QWidget* pai, const char* nome, const char* texto, const char* campo, int x, int y, int w) {
    auto* c = new ui::DBCheckBox(this, nome, pai);
    c->SetCaption(texto);
    c->SetBounds(x, y, w, 18);
    c->SetField(ui::BindField(&DS_Pecuarista, campo));
    return c;
  };
  rotulo(d, "lbCodigo", "Código", 8, 8);
  dbeCodigo = edit(d, "dbeCodigo", "ID_PECUARISTA", 8, 24, 90);
  dbeCodigo->SetReadOnly(true);
  dbeCodigo->SetTabStop(false);
  lbCPF_CNPJ = rotulo(d, "lbCPF_CNPJ", "CPF/CNPJ", 106, 8);
  dbeCPF_CNPJ = edit(d, "dbeCPF_CNPJ", "CPF_CNPJ", 106, 24, 180);
  gbCNPJ = new ui::GroupBox(this, "gbCNPJ", d);
  gbCNPJ->SetCaption(" CNPJ ");
  gbCNPJ->SetBounds(8, 54, 700, 72);
  dbeCNPJ = edit(gbCNPJ, "dbeCNPJ", "CNPJ", 8, 20, 180);
  cbPossuiCNPJ = caixa(gbCNPJ, "cbPossuiCNPJ", "Utilizar na Emissão da Contra Nota ", "POSSUI_CNPJ", 200, 20, 300);
  cbUtilizaCNPJSefaz = caixa(gbCNPJ, "cbUtilizaCNPJSefaz",
                             "Utilizar na Validação de Chave de Acesso no Recebimento de Animais", "UTILIZA_CNPJ_SEFAZ", 200,
                             44, 490);
  rgTipoPessoa = new ui::DBRadioGroup(this, "rgTipoPessoa", d);
  rgTipoPessoa->SetCaption("Tipo Pessoa");
  rgTipoPessoa->SetItems({"Pessoa Jurídica Agropecuária", "Pessoa Jurídica Cooperativa", "Pessoa Física",
                          "Pessoa Jurídica em Geral"});
  // Values pair with the items by position: the third item, "Pessoa Física", stores F. Reordering
  // one list without the other would store the wrong type.
  rgTipoPessoa->Values = {"A", "C", "F", "J"};
  rgTipoPessoa->SetColumns(2);
  rgTipoPessoa->SetBounds(8, 132, 500, 64);
  rgTipoPessoa->SetField(ui::BindField(&DS_Pecuarista, "TIPO_PESSOA"));
  rotulo(d, "lbPrevidencia", "Previdência", 8, 204);
  cbPrevidencia = new ui::DBLookupComboBox(this, "cbPrevidencia", d);
  cbPrevidencia->SetBounds(8, 220, 500, 21);
  cbPrevidencia->SetField(ui::BindField(&DS_Pecuarista, "PREVIDENCIA_CONTRIBUICAO"));
  auto* gbFunrural = new ui::GroupBox(this, "gbFunrural", d);
  gbFunrural->SetCaption("Funrural");
  gbFunrural->SetBounds(8, 248, 700, 84);
  cbDestacaFunrural = caixa(gbFunrural, "cbDestacaFunrural", "Destaca Funrural", "DESTACA_FUNRURAL", 8, 22, 160);
  rgIncidenciaFunrural = new ui::DBRadioGroup(this, "rgIncidenciaFunrural", gbFunrural);
  rgIncidenciaFunrural->SetCaption("Incidência");
  rgIncidenciaFunrural->SetItems({"Incidência sobre Receita de Comercialização", "Incidência sobre Folha de Pagamento"});
  // Paired by position as well: R is commercialisation revenue and F is payroll. RegraFunrural
  // tests for this F, which has nothing to do with the F of the person type.
  rgIncidenciaFunrural->Values = {"R", "F"};
  rgIncidenciaFunrural->SetBounds(176, 12, 330, 66);
  rgIncidenciaFunrural->SetField(ui::BindField(&DS_Pecuarista, "INCIDENCIA_FUNRURAL"));
  rotulo(gbFunrural, "lbReter", "Reter na Fonte", 520, 30, 100);
  dbeAliquotaFunrural = edit(gbFunrural, "dbeAliquotaFunrural", "ALIQUOTA_FUNRURAL", 520, 46, 80);
  rotulo(gbFunrural, "lbPercentual", "%", 604, 50, 20);
  gbLotes = new ui::GroupBox(this, "gbLotes", d);
  gbLotes->SetCaption("Lotes Abates Reservados");
  gbLotes->SetBounds(8, 338, 400, 56);
  rotulo(gbLotes, "lbLoteDo", "Lotes do", 8, 26, 60);
  dbeLoteInicial = edit(gbLotes, "dbeLoteInicial", "NR_LOTE_INICIAL", 70, 22, 100);
  rotulo(gbLotes, "lbLoteAo", "ao", 178, 26, 20);
  dbeLoteFinal = edit(gbLotes, "dbeLoteFinal", "NR_LOTE_FINAL", 202, 22, 100);

  auto coluna = [this](ui::GridView* g, const char* campo, const char* titulo, int largura) {
    // The grid's name goes before the column's, giving for example grdCartoesUSUARIO, so two grids
    // may show a column of the same name.
    auto* c = new ui::GridColumn(this, g->Name() + campo, g, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  };
  // Builds one list page: a button strip on the right and a grid in the space left. It stores the
  // grid and the buttons in the form's members, so it must run before coluna is called for that
  // grid.
  auto pagina = [&](ui::TabSheet* t, const char* nomeGrade, ui::GridTableView*& grade, db::DataSource* ds,
                    std::vector<std::tuple<const char*, const char*, const char*, ui::SpeedButton**>> botoes) {
    auto* barra = new ui::Panel(this, std::string("pnl") + nomeGrade, t);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(110);
    int y = 8;
    for (auto& [nome, texto, dica, alvo] : botoes) {
      auto* b = new ui::SpeedButton(this, nome, barra);
      b->SetCaption(texto);
      b->SetHint(dica);
      b->SetBounds(6, y, 98, 24);
      *alvo = b;
      // Buttons stand 28 apart, so four of them start at 8, 36, 64 and 92.
      y += 28;
    }
    grade = new ui::GridTableView(this, nomeGrade, t);
    grade->SetAlign(ui::Align::Client);
    // Nothing is typed into the grid; the lists change through the buttons, whose handlers do the
    // checks and the saving.
    grade->SetReadOnly(true);
    grade->SetDataSource(ds);
  };
  pagina(tsCartao, "grdCartoes", grdCartoes, &DS_Assinatura,
         {{"sbIncluiCartao", "Incluir", "Inclui Cartão de Assinatura", &sbIncluiCartao},
          {"sbVisualizaCartao", "Visualizar", "Visualizar Cartão de Assinatura", &sbVisualizaCartao},
          {"sbExcluiCartao", "Excluir", "Exclui Cartão de Assinatura", &sbExcluiCartao}});
  coluna(grdCartoes, "DATA_INCLUSAO", "Data Inclusão", 130);
  coluna(grdCartoes, "DATA_VIGENCIA", "Data Vigência", 130);
  coluna(grdCartoes, "USUARIO", "Usuário", 110);
  coluna(grdCartoes, "CARTAO_ASSINATURA_NOME", "Nome do Arquivo", 200);
  pagina(tsDocumentos, "grdDocumentos", grdDocumentos, &DS_Documentos,
         {{"sbIncluiDocumento", "Incluir", "Incluir arquivo", &sbIncluiDocumento},
          {"sbAlteraDocumento", "Alterar", "Altera Item", &sbAlteraDocumento},
          {"sbExcluiDocumento", "Excluir", "Excluir Arquivo", &sbExcluiDocumento},
          {"sbArquivoRetorno", "Retorno", "Arquivo Retorno NicePlanet", &sbArquivoRetorno}});
  coluna(grdDocumentos, "DESCRICAO", "Descrição", 150);
  coluna(grdDocumentos, "NOME_ARQUIVO", "Nome Arquivo", 120);
  coluna(grdDocumentos, "DESCRICAO_TIPO", "Tipo", 150);
  coluna(grdDocumentos, "DATA_VALIDADE", "Data Validade", 80);
  coluna(grdDocumentos, "DESCRICAO_RESULTADO", "Resultado", 90);
  coluna(grdDocumentos, "DATA_EMISSAO_CERTIDAO", "Data Emissão Certidão", 110);
  coluna(grdDocumentos, "URL_RETORNO_NICEPLANET", "Arquivo Retorno NicePlanet", 160);
  pagina(tsProcessos, "grdProcessos", grdProcessos, &DS_Processos,
         {{"sbIncluiProcesso", "Incluir", "Inclui Processo", &sbIncluiProcesso},
          {"sbExcluiProcesso", "Excluir", "Exclui Processo", &sbExcluiProcesso}});
  coluna(grdProcessos, "NUMERO_PROCESSO", "Processo", 180);
  coluna(grdProcessos, "DESCRICAO_TIPO_PROCESSO", "Tipo", 120);
  coluna(grdProcessos, "INICIO_VALIDADE", "Inicio Validade", 100);
  coluna(grdProcessos, "FIM_VALIDADE", "Fim Validade", 100);
  FirstTabField = dbeCPF_CNPJ;
}

// --- opening ---------------------------------------------------------------------------------------------

std::string TF_Entidade2_Pecuarista::Config(const char* coluna) const {
  // Settings come through the detail form while it is open, otherwise straight from
  // LeConfiguracao, so this form also works alone.
  return F_Entidade2_Detalhe ? F_Entidade2_Detalhe->ConfigTexto(coluna) : LeConfiguracao(coluna).AsString();
}

bool TF_Entidade2_Pecuarista::Editando() const { return EmEdicao(Q_Pecuarista); }

// Loads the row of one entity. The query is closed before its parameter changes, and Open runs
// AfterOpen, which also refreshes captions and masks. An entity without a rancher row leaves the
// query empty, which FormShow turns into an insert.
void TF_Entidade2_Pecuarista::Abre(double idEntidade) {
  Q_Pecuarista.Close();
  Q_Pecuarista.ParamByName("ID_ENTIDADE").SetAsFloat(idEntidade);
  Q_Pecuarista.Open();
}

// Fits caption and masks to the country and to the legal form chosen in the detail form. It reads
// fields of Q_Pecuarista, so the query must be open.
void TF_Entidade2_Pecuarista::PreparaCampos() {
  const std::string mascaraCnpj = LeConfiguracao("mascara_cnpj").AsString();
  const std::string mascaraCpf = LeConfiguracao("mascara_cpf").AsString();
  // Without the detail form the index is -1, which matches neither branch: the caption stays
  // "NºDocumento" and the mask empty.
  const int forma = F_Entidade2_Detalhe ? F_Entidade2_Detalhe->dbrgFormaJuridica->ItemIndex() : -1;
  const bool brasil = LeConfiguracao("CODIGO_PAIS_EMPRESA").AsInteger() == 55;
  std::string rotulo = "NºDocumento", mascara;
  if (forma == 0) {
    const std::string exterior = Config("NOMENCLATURA_REGISTRO_EXTERIOR");
    // Abroad the configured name wins: a setting of "RUC" gives the caption "RUC", while an empty
    // one falls back to "CNPJ". The mask still comes from the foreign setting in both cases.
    rotulo = brasil || exterior.empty() ? "CNPJ" : exterior;
    mascara = brasil ? mascaraCnpj : Config("EXTERIOR_MASCARA_PESSOA_JURID");
  } else if (forma == 1) {
    const std::string exterior = Config("EXTERIOR_NOMENCLATURA_FISICA");
    rotulo = brasil || exterior.empty() ? "CPF" : exterior;
    mascara = brasil ? mascaraCpf : Config("EXTERIOR_MASCARA_PESSOA_FISICA");
  }
  lbCPF_CNPJ->SetCaption(rotulo);
  P("CPF_CNPJ").EditMask = mascara;
  // The separate CNPJ field keeps the CNPJ mask whatever the country or legal form; only CPF_CNPJ
  // changes its mask.
  P("CNPJ").EditMask = mascaraCnpj;
  P("ALIQUOTA_FUNRURAL").DisplayFormat = "##0.00";
}

// Prepares the form for each showing. The steps depend on their order: the row must be open and in
// edit before the rules run, and "Grava" is switched off after everything that could light it.
void TF_Entidade2_Pecuarista::FormShow(ui::Component*) {
  // A query that is already open is kept, so a caller may choose the entity with Abre before
  // showing the form.
  if (F_Entidade2_Detalhe && !Q_Pecuarista.Active())
    Abre(F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsFloat());
  // Inserting fires AfterInsert, which fills in key and defaults. Either way the row is in edit
  // from here on, as RegraFunrural and the close question expect.
  if (!Editando()) {
    if (Q_Pecuarista.IsEmpty())
      Q_Pecuarista.Insert();
    else
      Q_Pecuarista.Edit();
  }
  PageControl1->SetActivePage(tsDados);
  std::vector<ui::DBLookupComboBox::Entry> indicadores;
  // The choices are read again at each showing, so they follow the current content of the view.
  auto q = DataModule_Library->Database1.Session().Prepare(
      "SELECT CODIGO, DESCRICAO FROM TALVO_PEC.V_INDICADOR_AQUISICAO_PEC ORDER BY CODIGO");
  while (q.Step()) indicadores.push_back({q.Column(0).AsString(), q.Column(1).AsString()});
  cbPrevidencia->SetList(std::move(indicadores));
  const bool lotes = LeConfiguracao("LOTES_ABATE_MANUAL_RESERVADOS").AsInteger() == 1;
  gbLotes->SetVisible(lotes);
  // The batch group is the lowest one on the page; when it is hidden the form shrinks from 502 to
  // 413 in height.
  SetClientSize(width(), lotes ? 502 : 413);
  // An entity whose ATIVA is 0 is shown with its controls disabled; the exit button is then
  // enabled again so the clerk can leave. With no detail form the entity counts as active.
  const bool ativa = !F_Entidade2_Detalhe || F_Entidade2_Detalhe->qryEntidade.FieldByName("ATIVA").AsInteger() != 0;
  HabilitaControles(this, ativa);
  if (!ativa) B_Sair->SetEnabled(true);
  // Set again after HabilitaControles, so the key stays read-only whatever that call did to the
  // box.
  dbeCodigo->SetReadOnly(true);
  // A stored row is brought into line with the rule; a new one is left out, as AfterInsert has
  // just given it rate 0 and incidence R.
  if (Q_Pecuarista.State() != db::DataSetState::Insert) RegraFunrural(P("DESTACA_FUNRURAL").AsInteger() == 1);
  // Entering edit fires OnStateChange, which lights the button, and the rule may change fields;
  // switching it off has to come after both.
  B_Grava->SetEnabled(false);
  AbreFilhos();
}

// Reloads the three lists for the current rancher. A new rancher already has its drawn key, so the
// lists open empty; a null key is sent as 0.
void TF_Entidade2_Pecuarista::AbreFilhos() {
  const db::Value id = P("ID_PECUARISTA").Value();
  for (db::Query* q : {&Q_Assinatura, &Q_Documentos, &Q_Processos}) {
    q->Close();
    q->ParamByName("ID_PECUARISTA").SetValue(id.IsNull() ? db::Value(0) : id);
    q->Open();
  }
}

void TF_Entidade2_Pecuarista::FormCloseQuery(ui::Component*, bool& canClose) {
  // With nothing in edit, or after "Grava" has set mrOk, canClose is left as it came and no
  // question is asked.
  if (!Editando() || GetModalResult() == ui::mrOk) return;
  // The question gets two ways out: GravaDados to save, or DescartaAlteracoes to drop the cached
  // change. The outcome comes back in canClose.
  registro::PerguntaGravarAoFechar(
      *this, Q_Pecuarista, [this] { return GravaDados(); }, [this] { registro::DescartaAlteracoes(Q_Pecuarista); }, canClose);
}

// --- Funrural, checks, save ----------------------------------------------------------------------------------

void TF_Entidade2_Pecuarista::RegraFunrural(bool destaca) {
  // Keeps rate and incidence consistent with the box. Box off gives R and 0; box on with R gives
  // 0; box on with F keeps the typed rate and opens its field. Values are written only while the
  // row is in edit, but the controls are set in any state.
  const bool editando = Editando();
  rgIncidenciaFunrural->SetEnabled(destaca);
  if (!destaca && editando) {
    P("ALIQUOTA_FUNRURAL").SetAsInteger(0);
    P("INCIDENCIA_FUNRURAL").SetAsString("R");
  }
  // A rate is typed only while Funrural is withheld on the payroll.
  const bool folha = destaca && P("INCIDENCIA_FUNRURAL").AsString() == "F";
  // The incidence was read after the reset above, so a cleared box also ends here. Example: a rate
  // of 1.5 under F returns to 0 when the clerk switches to R.
  if (!folha && editando) {
    P("ALIQUOTA_FUNRURAL").SetAsInteger(0);
    P("INCIDENCIA_FUNRURAL").SetAsString("R");
  }
  dbeAliquotaFunrural->SetEnabled(folha);
  // The grey button colour shows that the rate cannot be typed; white marks it as open.
  dbeAliquotaFunrural->SetColor(folha ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
}

// Last check before the main row enters the cache, so it covers "Grava", the close question and
// GravaPendente alike. Each failure shows its message and aborts, which stops the Post and leaves
// the row in edit. Each group depends on its own setting and may be skipped.
void TF_Entidade2_Pecuarista::Q_PecuaristaBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  db::Connection& s = DataModule_Library->Database1.Session();
  const bool brasil = LeConfiguracao("CODIGO_PAIS_EMPRESA").AsInteger() == 55;
  // 1: the check digit of a foreign taxpayer number (natural persons have none)
  if (!brasil && LeConfiguracao("valida_ruc_registro_exterior").AsInteger() == 1 && f("TIPO_PESSOA").AsString() != "F") {
    const std::string doc = QString::fromStdString(f("CPF_CNPJ").AsString()).trimmed().toStdString();
    // The last character is the check digit and the rest is the body: "1234-5" gives "1234-",
    // which SO_NUMERO receives before the calculation, and "5" to compare with.
    const std::string corpo = doc.empty() ? "" : doc.substr(0, doc.size() - 1);
    const db::Value dv = s.QueryValue(
        "SELECT TALVO_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A(TALVO.SO_NUMERO(:CORPO)) FROM DUAL", {{"CORPO", corpo}});
    // The empty test must stay first: with no text, size() - 1 would wrap around and substr would
    // throw. A null answer from the function is refused as well.
    if (doc.empty() || dv.IsNull() || std::to_string(dv.AsInteger()) != doc.substr(doc.size() - 1)) {
      ui::MessageDlg("Dígito Verificador do RUC inválido! ", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  }
  // 2: the counter-invoice's CNPJ
  if (brasil && f("POSSUI_CNPJ").AsInteger() == 1 && LeConfiguracao("validar_cnpj_cpf").AsInteger() == 1) {
    const db::Value valido = s.QueryValue("SELECT TALVO_MAT.CNPJ(:CNPJ) FROM DUAL", {{"CNPJ", f("CNPJ").AsString()}});
    if (valido.AsString() == "N" || f("CPF_CNPJ").AsString() == "99.999.999/9999-99") {
      GetApplication()->MessageBox("CNPJ Inválido!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
      // The focus moves only to a box that can take it; the box may be disabled or hidden at this
      // point.
      if (dbeCNPJ->Visible() && dbeCNPJ->Enabled()) FocaControle(dbeCNPJ);
      ui::Abort();
    }
  }
  // 3: the reserved slaughter batches
  if (LeConfiguracao("LOTES_ABATE_MANUAL_RESERVADOS").AsInteger() == 1) {
    // The two batch limits must be above 0 and in order: 1 to 10 passes, 10 to 10 passes as a
    // single batch, 10 to 9 is refused. FormShow shows the boxes under the same setting that turns
    // this check on.
    if (f("NR_LOTE_INICIAL").IsNull() || f("NR_LOTE_INICIAL").AsFloat() <= 0) {
      ui::MessageDlg("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
    if (f("NR_LOTE_FINAL").IsNull() || f("NR_LOTE_FINAL").AsFloat() <= 0) {
      ui::MessageDlg("Atenção! O campo Lote Final deve conter valor maior que Zero. ", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
    if (f("NR_LOTE_FINAL").AsFloat() < f("NR_LOTE_INICIAL").AsFloat()) {
      ui::MessageDlg("Atenção! O campo Lote Final não pode ser menor que o Lote Inicial. ", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  }
}

// Saves the main row and ties the rancher role to the entity. Success returns true; failure leaves
// as an exception, with the row back in edit so that the clerk can correct it and try again.
bool TF_Entidade2_Pecuarista::GravaDados() {
  try {
    // Post runs the checks of Q_PecuaristaBeforePost; if they abort, nothing below is carried out.
    if (Editando()) Q_Pecuarista.Post();
    Q_Pecuarista.ApplyUpdates();
    if (F_Entidade2_Detalhe)
      registro::VinculaPapelEntidade(DataModule_Library->Database1.Session(), P("ID_ENTIDADE").Value(),
                                     F_Entidade2_Detalhe->Q_Parametro_Setup.FieldByName("PECUARISTA").Value());
  } catch (const ui::EAbort&) {
    // An abort inside the checks leaves the row in edit already; after a later failure the row is
    // posted and has to be reopened, or the close question would be skipped.
    if (!Editando()) Q_Pecuarista.Edit();
    throw;
  } catch (...) {
    if (!Editando()) Q_Pecuarista.Edit();
    throw;
  }
  // The cache is released only after the row and the role have both gone through, so a failed save
  // keeps its change pending for the next attempt.
  Q_Pecuarista.CommitUpdates();
  return true;
}

void TF_Entidade2_Pecuarista::B_GravaClick(ui::Component*) {
  if (!GravaDados()) return;
  // Set before Close, so that FormCloseQuery sees mrOk and lets the form go without asking. A form
  // that is not visible gets the result but is not closed.
  SetModalResult(ui::mrOk);
  if (isVisible()) Close();
}

// Stores the main row before a child is added, because a new rancher's key is not in the table
// yet. If the checks abort, the exception also ends the calling click, so no child is created. The
// row returns to edit, and the role is not tied here but in GravaDados.
void TF_Entidade2_Pecuarista::GravaPendente() {
  if (!Editando()) return;
  Q_Pecuarista.Post();
  Q_Pecuarista.ApplyUpdates();
  Q_Pecuarista.CommitUpdates();
  Q_Pecuarista.Edit();
}

// --- signature cards ----------------------------------------------------------------------------------------

void TF_Entidade2_Pecuarista::sbIncluiCartaoClick(ui::Component*) {
  // Adds a card and ends the validity of the previous one in a single transaction. This save
  // stands outside the try block, so its refusal is not reported as a problem with the card.
  GravaPendente();
  // EscolheArquivo may be unset; that and a cancelled choice both give an empty path, and nothing
  // is changed.
  const std::string arquivo = EscolheArquivo() ? EscolheArquivo()("|*.txt||*.pdf||*.doc||*.xls") : std::string();
  if (arquivo.empty()) return;
  db::Database& b = DataModule_Library->Database1;
  try {
    QFile f(QString::fromStdString(arquivo));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Não foi possível ler o arquivo " + arquivo + ".");
    // The file is read whole before the transaction starts, so an unreadable file changes nothing
    // in the database.
    const QByteArray bytes = f.readAll();
    if (!b.InTransaction()) b.StartTransaction();
    db::Connection& s = b.Session();
    // A null DATA_VIGENCIA marks the card in force. The old ones are closed before the new row
    // goes in; in the other order this update would close the new card too.
    s.ExecuteWith("UPDATE TALVO_PEC.PECUARISTA_ASSINATURA SET DATA_VIGENCIA = SYSDATE WHERE ID_PECUARISTA = :P"
                  " AND DATA_VIGENCIA IS NULL",
                  {{"P", P("ID_PECUARISTA").Value()}});
    Q_Assinatura.Append();
    const double id = ProximaSequencia("TALVO_PEC.SQ_PECUARISTA_ASSINATURA");
    Q_Assinatura.FieldByName("ID_PECUARISTA_ASSINATURA").SetAsFloat(id);
    Q_Assinatura.FieldByName("ID_PECUARISTA").SetValue(P("ID_PECUARISTA").Value());
    Q_Assinatura.FieldByName("USUARIO").SetAsString(UsuarioAtual());
    // The inclusion time is taken from DataHoraServidor. DATA_VIGENCIA is not set, which makes
    // this the card in force.
    Q_Assinatura.FieldByName("DATA_INCLUSAO").SetAsDateTime(DataHoraServidor());
    // The name is kept without its folder: "/docs/cartao.pdf" is stored as "cartao.pdf".
    Q_Assinatura.FieldByName("CARTAO_ASSINATURA_NOME").SetAsString(QFileInfo(f).fileName().toStdString());
    Q_Assinatura.Post();
    Q_Assinatura.ApplyUpdates();
    // The content is not part of the query, so it is written by key after ApplyUpdates has created
    // the row. Both share the transaction, so a failure here also takes back the new row.
    s.ExecuteWith("UPDATE TALVO_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_ARQUIVO = :A"
                  " WHERE ID_PECUARISTA_ASSINATURA = :K",
                  {{"A", db::Value(db::Blob(bytes.begin(), bytes.end()))}, {"K", db::Value(id)}});
    if (b.InTransaction()) b.Commit();
    Q_Assinatura.CommitUpdates();
    // Reopening is needed because the end dates of the older cards were written by direct SQL,
    // which the loaded rows do not show.
    Q_Assinatura.Close();
    Q_Assinatura.Open();
  } catch (const std::exception& e) {
    // Undoes both sides: the rollback restores the table, while Cancel and CancelUpdates drop the
    // row from the cache. The list is then read again so it shows what is really stored.
    if (b.InTransaction()) b.Rollback();
    if (EmEdicao(Q_Assinatura)) Q_Assinatura.Cancel();
    Q_Assinatura.CancelUpdates();
    Q_Assinatura.Close();
    Q_Assinatura.Open();
    ui::MessageDlg(std::string("Problemas ao Incluir o Cartão de Assinatura \r") + e.what(), ui::mtError, ui::mbOK);
  }
}

// Fetches name and content of the selected card by key and opens a temporary copy.
void TF_Entidade2_Pecuarista::sbVisualizaCartaoClick(ui::Component*) {
  std::string nome;
  QByteArray bytes;
  if (!Q_Assinatura.IsEmpty()) {
    auto q = DataModule_Library->Database1.Session().Prepare(
        "SELECT CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO FROM TALVO_PEC.PECUARISTA_ASSINATURA"
        " WHERE ID_PECUARISTA_ASSINATURA = :K");
    q.Bind("K", Q_Assinatura.FieldByName("ID_PECUARISTA_ASSINATURA").Value());
    if (q.Step()) {
      nome = q.Column(0).AsString();
      const db::Blob blob = q.Column(1).AsBlob();
      bytes = QByteArray(reinterpret_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.size()));
    }
  }
  // One test covers three cases: an empty list, a card no longer in the table and a card without a
  // file name all leave nome blank.
  if (QString::fromStdString(nome).trimmed().isEmpty()) {
    ui::MessageDlg("Cartão de Assinatura não anexado! Verifique.", ui::mtInformation, ui::mbOK);
    return;
  }
  if (!AbreArquivoTemporario(nome, bytes)) throw std::runtime_error("Erro ao Abrir o Cartão de Assinatura!");
}

void TF_Entidade2_Pecuarista::sbExcluiCartaoClick(ui::Component*) {
  // With no card selected there is nothing to delete, so the click ends quietly.
  if (Q_Assinatura.IsEmpty()) return;
  MainTable = &Q_Assinatura;
  ExcluiRegistro(Q_Assinatura, true, 0);
  MainTable = nullptr;
}

// --- documents ----------------------------------------------------------------------------------------------

void TF_Entidade2_Pecuarista::Q_DocumentosBeforePost(db::DataSet& ds) {
  // Checks a document by its type. Types 2 and 4 need a validity date; type 1 needs an issue date,
  // a result and no other document of the same day; other types pass. The first missing item
  // aborts, so the clerk sees one message at a time.
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  // A row being marked deleted skips the checks, otherwise an incomplete document could not be
  // removed.
  if (f("EXCLUIDO").AsInteger() == 1) return;
  const int64_t tipo = f("TIPO").AsInteger();
  auto para = [](const std::string& texto) {
    ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
    ui::Abort();
  };
  if ((tipo == 2 || tipo == 4) && f("DATA_VALIDADE").IsNull()) para("Informe a Data de Validade! ");
  if (tipo != 1) return;
  if (f("DATA_EMISSAO_CERTIDAO").IsNull()) para("Informe a Data de Emissão Certidão! ");
  if (Vazio(f("RESULTADO"))) para("Informe o Resultado! ");
  // TRUNC drops the time, so 08:00 and 17:00 of one day collide. The document's own key is left
  // out so that it can be edited, and deleted ones do not count. The issue date was tested above
  // because a null would match no row.
  if (DataModule_Library->Database1.Session()
          .QueryValue("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA = :P AND TIPO = :T"
                      " AND NVL(EXCLUIDO, 0) = 0 AND ID_PECUARISTA_DOCUMENTOS <> :K"
                      " AND TRUNC(DATA_EMISSAO_CERTIDAO) = TRUNC(:D)",
                      {{"P", f("ID_PECUARISTA").Value()}, {"T", f("TIPO").Value()},
                       {"K", f("ID_PECUARISTA_DOCUMENTOS").Value()}, {"D", f("DATA_EMISSAO_CERTIDAO").Value()}})
          .AsInteger() > 0)
    para("Não é possível inserir este documento, pois já existe outro documento com a mesma data de emissão certidão! ");
}

void TF_Entidade2_Pecuarista::sbIncluiDocumentoClick(ui::Component*) {
  // The document takes its owner's key from the main row, so that row is stored first.
  GravaPendente();
  F_Documentos->NovoRegistro(Q_Documentos);
  // The type and result texts come from joined views, so the list is read again to show them for
  // the new document.
  Q_Documentos.Close();
  Q_Documentos.Open();
}

void TF_Entidade2_Pecuarista::sbAlteraDocumentoClick(ui::Component*) {
  if (Q_Documentos.IsEmpty()) return;
  // A nonzero integration number means the document has already been passed on, so it can no
  // longer be edited; this is tested before the main row is saved.
  if (Q_Documentos.FieldByName("ID_INTEGRACAO").AsInteger() != 0) {
    GetApplication()->MessageBox("Já foi integrado a NicePlanet", "Mensagem", ui::MB_OK | ui::MB_ICONINFORMATION);
    ui::Abort();
  }
  GravaPendente();
  F_Documentos->AlteraRegistro(Q_Documentos);
  Q_Documentos.Close();
  Q_Documentos.Open();
}

// Removes the selected document in one of two ways, depending on its integration number, and
// writes the change at once without waiting for "Grava".
void TF_Entidade2_Pecuarista::sbExcluiDocumentoClick(ui::Component*) {
  if (Q_Documentos.IsEmpty()) return;
  if (GetApplication()->MessageBox("Deseja excluir registro?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  if (Q_Documentos.FieldByName("ID_INTEGRACAO").AsInteger() != 0) {
    // An integrated document stays, marked deleted.
    Q_Documentos.Edit();
    // The value 1 makes Q_DocumentosBeforePost return at once, and the list's filter then drops
    // the row when it is reopened.
    Q_Documentos.FieldByName("EXCLUIDO").SetAsInteger(1);
    Q_Documentos.Post();
  } else {
    // A document that was not integrated is really deleted from the table, through the update
    // object's DeleteSQL.
    Q_Documentos.Delete();
  }
  Q_Documentos.ApplyUpdates();
  Q_Documentos.CommitUpdates();
  Q_Documentos.Close();
  Q_Documentos.Open();
}

// Downloads the return file of the selected document. Whether it is opened or just saved depends
// on its name, and that is decided before the download because the choice also sets the
// destination.
void TF_Entidade2_Pecuarista::sbArquivoRetornoClick(ui::Component*) {
  if (Q_Documentos.IsEmpty()) return;
  const std::string url = QString::fromStdString(Q_Documentos.FieldByName("URL_RETORNO_NICEPLANET").AsString())
                              .trimmed()
                              .toStdString();
  const std::string nome = NomeArquivoSeguro(Q_Documentos.FieldByName("NOME_ARQUIVO").AsString());
  // A document without a return address or a usable file name has nothing to fetch, and the click
  // ends without a message.
  if (url.empty() || nome.empty()) return;
  // A document or a picture opens with the desktop's program; anything else is only saved where the clerk chooses.
  const bool abre = AbreComPrograma(nome);
  std::string destino;
  if (abre) {
    destino = sys::PrivateFolder() + "/" + nome;
  } else {
    ui::SaveDialog salvar(this, "SaveDialogRetorno");
    // The stored name is only a suggestion; the path that counts is read back from the dialog, and
    // cancelling ends the click before anything is downloaded.
    salvar.FileName = nome;
    salvar.Title = "Salvar arquivo de retorno";
    if (!salvar.Execute() || salvar.FileName.empty()) return;
    destino = salvar.FileName;
  }
  try {
    net::DownloadFile(url, destino);
  } catch (const net::HttpError& e) {
    ui::MessageDlg(std::string("Não foi possível baixar o arquivo de retorno: ") + e.what(), ui::mtError, ui::mbOK);
    // After a failed download the handler ends here, so a missing or partial file is not opened.
    return;
  }
  if (abre && AbreNoShell()) AbreNoShell()(destino);
}

// --- processes -----------------------------------------------------------------------------------------------

void TF_Entidade2_Pecuarista::sbIncluiProcessoClick(ui::Component*) {
  // Ties an existing process to the rancher. The lookup hides those already tied, and the two
  // counts that follow check the choice again before the link is written.
  GravaPendente();
  const db::Value id = P("ID_PECUARISTA").Value();
  const db::Value escolhido =
      PesquisaGlobal5(GetApplication())
          .Open("SELECT P.ID_REINF_PROCESSO \"Chave Processo\", P.NUMERO_PROCESSO \"Número Processo\","
                " P.CODIGO_EMPRESA \"Empresa\", P.INICIO_VALIDADE \"Início Validade\", P.FIM_VALIDADE \"Fim Validade\""
                " FROM TALVO_FIS.REINF_PROCESSO P WHERE NOT EXISTS (SELECT 1 FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL L"
                " WHERE L.ID_REINF_PROCESSO = P.ID_REINF_PROCESSO AND L.ID_PECUARISTA = :ID_PECUARISTA)"
                " ORDER BY P.NUMERO_PROCESSO",
                1, 2, 3, pgWordSearch, "", {{"ID_PECUARISTA", id}});
  // No process was chosen, so nothing is written.
  if (escolhido.IsNull()) return;
  // The process tied meanwhile (another desk added it while the lookup was open).
  if (DataModule_Library->Database1.Session()
          .QueryValue("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL"
                      " WHERE ID_PECUARISTA = :P AND ID_REINF_PROCESSO = :NOVO",
                      {{"NOVO", escolhido}, {"P", id}})
          .AsInteger() > 0) {
    GetApplication()->MessageBox("Operação Não Permitida. Esse mesmo processo já foi adicionado!", "Atenção",
                                 ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  // Two processes of one rancher with the same validity would suspend the same period twice.
  if (DataModule_Library->Database1.Session()
          .QueryValue("SELECT COUNT(*) FROM TALVO_PEC.PECUARISTA_PROCESSO_JUDICIAL L"
                      " JOIN TALVO_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = L.ID_REINF_PROCESSO"
                      " JOIN TALVO_FIS.REINF_PROCESSO N ON N.ID_REINF_PROCESSO = :NOVO"
                      " WHERE L.ID_PECUARISTA = :P AND P.INICIO_VALIDADE = N.INICIO_VALIDADE"
                      " AND (P.FIM_VALIDADE = N.FIM_VALIDADE OR (P.FIM_VALIDADE IS NULL AND N.FIM_VALIDADE IS NULL))",
                      {{"NOVO", escolhido}, {"P", id}})
          .AsInteger() > 0) {
    // Equal means same start and same end, or same start and both open-ended. A process from 1
    // January to 30 June does not clash with one from 1 January without an end.
    GetApplication()->MessageBox("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!", "Atenção",
                                 ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  // Whatever is still pending in this query is written first, so the new link is applied on its
  // own.
  if (EmEdicao(Q_Processos)) Q_Processos.Post();
  Q_Processos.ApplyUpdates();
  Q_Processos.CommitUpdates();
  Q_Processos.Append();
  Q_Processos.FieldByName("ID_PECUARISTA_PROC_JUDICIAL").SetAsFloat(ProximaSequencia("TALVO_PEC.SQ_PECUARISTA_PROC_JUDICIAL"));
  Q_Processos.FieldByName("ID_PECUARISTA").SetValue(id);
  Q_Processos.FieldByName("ID_REINF_PROCESSO").SetValue(escolhido);
  Q_Processos.Post();
  Q_Processos.ApplyUpdates();
  Q_Processos.CommitUpdates();
  // The appended row holds only the three link columns; number, type and validity appear once the
  // joined query is read again.
  Q_Processos.Close();
  Q_Processos.Open();
}

void TF_Entidade2_Pecuarista::sbExcluiProcessoClick(ui::Component*) {
  if (Q_Processos.IsEmpty()) return;
  if (GetApplication()->MessageBox("Deseja excluir registro?", "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
    return;
  // Deletes the link alone; the process stays in REINF_PROCESSO and can be offered by the lookup
  // again.
  Q_Processos.Delete();
  Q_Processos.ApplyUpdates();
  Q_Processos.CommitUpdates();
}
