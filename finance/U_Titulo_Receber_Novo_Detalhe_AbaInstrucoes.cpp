// The "Instruções", "Observações" and "Comentários" tabs of the title detail:
// the collection instructions given for the title (edited in the instruction
// dialog, with the rights and order rules of their deletion), the
// cooperatives' observation lines typed in the grid, and the collection
// follow-up comments with their rights.
#include <QString>
#include <cmath>

#include "finance/InstrucaoCobranca.h"
#include "finance/U_Acompanhamento_Titulo_Receber.h"
#include "finance/U_GerarParcelasContasReceber.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "foundation/BaseFormParts.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"

namespace {

// A null field reads as an empty string, so the comparisons further down, such as the one on
// SITUACAO_APROVACAO, need no null test of their own.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Text made of blanks counts as empty too: a field holding three spaces gives true, the same as
// null.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
// True while a record is open for typing. The handlers use it to post or cancel that record before
// they move on to another one.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Insert || d.State() == db::DataSetState::Edit;
}

// The column aliases are a contract with the code below: ID_INSTRUCAO_TITULO comes out as
// SEQUENCIAL_INSTRUCAO_RECEBER, and the update statements, the grid columns and the event handlers
// use that alias. The left joins keep instructions that have no remittance or return yet; their
// columns then come out null, which HabilitaBotoesInstrucao reads as "may still be deleted". MAX
// in the subselects reduces several approval rows to a single value, so that an instruction stays
// one line.
const char* const kSqlInstrucao =
    "SELECT /*PRG #4050*/ IT.DATA, IT.DATA_CRIACAO, IC.CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO, IT.COMPLEMENTO,"
    "       IT.ID_INSTRUCAO_TITULO SEQUENCIAL_INSTRUCAO_RECEBER, IT.SEQUENCIAL_TITULO_RECEBER,"
    "       IT.USUARIO_CRIACAO USERNAME, IT.SITUACAO_APROVACAO, IT.ID_BOLETIM_OCORRENCIA_DEV, IT.OBSERVACAO,"
    "       SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, IT.ID_INSTRUCAO_COBRANCA, IC.DESCRICAO,"
    "       IC.NECESSITA_APROVACAO, IC.CAMPO_MODIFICACAO, IC.ATUALIZA_TITULO, IC.TIPO_COMPLEMENTO,"
    "       R.NUMERO_REMESSA, R.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, IT.SEQUENCIAL_RETORNO,"
    "       (SELECT MAX(A.USUARIO) FROM TALVO_FIN.TITULO_PAGAR_APROVACAO A"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.ID_INSTRUCAO_TITULO AND A.TIPO = 'V') USUARIO_VISTO,"
    "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM TALVO_FIN.TITULO_PAGAR_APROVACAO A"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.ID_INSTRUCAO_TITULO AND A.TIPO = 'V') DATA_VISTO,"
    "       (SELECT MAX(A.USUARIO) FROM TALVO_FIN.TITULO_PAGAR_APROVACAO A"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.ID_INSTRUCAO_TITULO AND A.TIPO = 'A') USUARIO_APROVACAO,"
    "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM TALVO_FIN.TITULO_PAGAR_APROVACAO A"
    "         WHERE A.SEQUENCIAL_INSTRUCAO_RECEBER = IT.ID_INSTRUCAO_TITULO AND A.TIPO = 'A') DATA_APROVACAO"
    "  FROM TALVO_FIN.INSTRUCAO_TITULO IT"
    "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
    "  LEFT JOIN TALVO_FIN.REMESSA R ON R.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA"
    "  LEFT JOIN TALVO_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO"
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL"
    " ORDER BY IT.DATA_CRIACAO, IT.ID_INSTRUCAO_TITULO";

void Informa(const std::string& texto) { ui::MessageDlg(texto, ui::mtInformation, ui::mbOK); }
void Erro(const std::string& texto) { ui::MessageDlg(texto, ui::mtError, ui::mbOK); }

}  // namespace

// Prepares the three tabs once: statements and events of the queries first, then grids and
// buttons, then the dialogs. It must run before any of the Abre methods, because they set
// parameters of the statements given here, and because opening Q_Instrucao calls
// HabilitaBotoesInstrucao, which uses the buttons created here without testing them for null.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbasInstrucoes() {
  db::Database* base = &DataModule_Library->Database1;
  // All four queries share Database1, the connection on which the saving methods below open their
  // transactions, so their updates take part in those transactions.
  for (db::Query* q : {&Q_Instrucao, &Q_Observacao, &Q_Comentario, &QParametroVenda}) q->SetDatabase(base);

  // --- instructions
  Q_Instrucao.SQL().SetText(kSqlInstrucao);
  // Post keeps a change in memory and ApplyUpdates writes it through Upd_Instrucao. The query
  // joins several tables, so the statements that write back have to be spelled out by hand.
  Q_Instrucao.SetCachedUpdates(true);
  Q_Instrucao.SetUpdateObject(&Upd_Instrucao);
  // Just the columns of INSTRUCAO_TITULO itself are stored. DESCRICAO, NECESSITA_APROVACAO and the
  // other columns of INSTRUCAO_COBRANCA live in the record for display and for the rules, and are
  // not written.
  Upd_Instrucao.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, ID_INSTRUCAO_COBRANCA, SEQUENCIAL_TITULO_RECEBER,"
      " DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER,"
      " :ID_INSTRUCAO_COBRANCA, :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
  // A stored instruction can change nothing but its observation. An edit of any other field in the
  // record would be left out of the database, so a new editable field must be added here as well.
  Upd_Instrucao.ModifySQL.SetText(
      "UPDATE TALVO_FIN.INSTRUCAO_TITULO SET OBSERVACAO = :OBSERVACAO"
      " WHERE ID_INSTRUCAO_TITULO = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
  Upd_Instrucao.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :OLD_SEQUENCIAL_INSTRUCAO_RECEBER");
  // Opening settles the buttons too, so that an empty list leaves modify and delete disabled.
  Q_Instrucao.AfterOpen = [this](db::DataSet& ds) {
    for (const char* c : {"DATA", "DATA_CRIACAO"})
      if (db::Field* f = ds.FindField(c)) f->DisplayFormat = "DD/MM/YYYY HH:NN";
    HabilitaBotoesInstrucao();
  };
  // The right to modify or delete depends on the current line, so the buttons are worked out again
  // whenever the line changes.
  Q_Instrucao.AfterScroll = [this](db::DataSet&) { HabilitaBotoesInstrucao(); };
  Q_Instrucao.OnNewRecord = [this](db::DataSet& ds) {
    // The server time is read once and used for both dates, so DATA and DATA_CRIACAO start out
    // identical. DATA_CRIACAO later decides the order in which instructions may be deleted.
    const double agora = DataHoraServidor();
    // The key is drawn when the record is opened, not when it is saved; giving up the insert
    // leaves a gap in the sequence.
    ds.FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER").SetAsFloat(ProximaSequencia("talvo_fin.sq_instrucao_titulo"));
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(T().FieldByName("CHAVE").Value());
    ds.FieldByName("USUARIO").SetAsFloat(static_cast<double>(CodigoUsuarioAtual()));
    ds.FieldByName("USERNAME").SetAsString(UsuarioAtual());
    ds.FieldByName("DATA").SetAsDateTime(agora);
    ds.FieldByName("DATA_CRIACAO").SetAsDateTime(agora);
  };
  // Last gate before an instruction is accepted. Each failed check shows its message and calls
  // Abort, which stops the post and leaves the record open for correction. The checks run from the
  // general to the specific: the later ones rely on an instruction that was found and is
  // permitted.
  Q_Instrucao.BeforePost = [this](db::DataSet& ds) {
    // The dialog may be null, so each use tests it. Without it the focus is not moved and the
    // check for a missing complement is skipped, while the other rules still hold.
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* dlg = F_Titulo_Receber_Novo_Detalhe_Instrucao;
    if (Vazio(ds.FieldByName("CODIGO_INSTRUCAO_COBRANCA"))) {
      Erro("É necessário informar uma instrução de cobrança! Por Favor verifique! .");
      if (dlg && dlg->DBEdit1->CanFocus()) dlg->DBEdit1->SetFocus();
      ui::Abort();
    }
    // The instruction is read again from its code rather than taken from the record, so that the
    // permission and the flags copied below belong to the code being posted.
    const TInstrucaoCobranca ic = LeInstrucaoCobranca(ds.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value(), false);
    if (!ic.encontrada) {
      Erro("A instrução de cobrança informada não é válida.");
      ui::Abort();
    }
    if (!ic.permitida) {
      Informa(TextoInstrucaoNaoPermitida(ic.descricao));
      ui::Abort();
    }
    // Instructions that modify field "I" are turned away even for a user who has the permission;
    // the message sends the user to the program meant for them.
    if (ic.campo_modificacao == "I") {
      GetApplication()->MessageBox(
          "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa "
          "específico para inclusão de instruções -> \"Cadastro de Instruções\"",
          ".:: Atenção ::.", ui::MB_ICONINFORMATION);
      ui::Abort();
    }
    // This column is a SUBSTR computed by the query, so it would keep its old text until the next
    // open if it were not set by hand.
    ds.FieldByName("OBSERVACAO_MOSTRAR").SetValue(ds.FieldByName("OBSERVACAO").Value());
    // An instruction that came from a financial return is maintained in that program alone.
    // BeforeDelete applies the same rule.
    if (!ds.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").IsNull()) {
      Erro("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução "
           "Financeira) para efetuar a manutenção da instrução.");
      ui::Abort();
    }
    // The state of the dialog's field decides whether a complement is required: while DBEdit2 is
    // disabled or hidden, an empty complement is accepted.
    if (dlg && dlg->DBEdit2->Enabled() && dlg->DBEdit2->Visible() && Vazio(ds.FieldByName("COMPLEMENTO"))) {
      Erro("É necessário preencher o complemento para esta instrução! Por Favor verifique! .");
      ui::Abort();
    }
    // The rest concerns new instructions only. On a change the update statement writes just the
    // observation, so neither the instruction nor its complement needs checking or copying again.
    if (ds.State() == db::DataSetState::Insert) {
      // A date or a number the database reads when the instruction changes the title.
      const std::string aviso = VerificaComplemento(ic.tipo_complemento, Texto(ds.FieldByName("COMPLEMENTO")));
      // The format warning is ignored for an empty complement and for a single dot. So " . " is
      // trimmed to "." and passes whatever the type, while any other text with a warning is
      // refused.
      if (!aviso.empty() && !Vazio(ds.FieldByName("COMPLEMENTO")) && Trim(Texto(ds.FieldByName("COMPLEMENTO"))) != ".") {
        Erro(aviso);
        if (dlg && dlg->DBEdit2->CanFocus()) dlg->DBEdit2->SetFocus();
        ui::Abort();
      }
      // The insert statement stores this id, not the code the user typed. The fields that follow
      // are filled from the same lookup, so that the grid, the button rules and BeforeDelete work
      // on the new line without reading the query again.
      ds.FieldByName("ID_INSTRUCAO_COBRANCA").SetValue(ic.id);
      ds.FieldByName("DESCRICAO").SetAsString(ic.descricao);
      ds.FieldByName("CAMPO_MODIFICACAO").SetAsString(ic.campo_modificacao);
      // Flags are kept as 1 or 0, because BeforeDelete and HabilitaBotoesInstrucao compare them
      // with 1.
      ds.FieldByName("ATUALIZA_TITULO").SetAsFloat(ic.atualiza_titulo ? 1 : 0);
      ds.FieldByName("NECESSITA_APROVACAO").SetAsFloat(ic.necessita_aprovacao ? 1 : 0);
    }
  };
  // The currency labels are shown just for a title whose index differs from the one configured as
  // MOEDA_NACIONAL.
  Q_Instrucao.AfterPost = [this](db::DataSet&) {
    const bool estrangeira = T().FieldByName("CODIGO_INDICE").AsString() != Config("MOEDA_NACIONAL");
    DBTextMoeda1->SetVisible(estrangeira);
    DBTextMoeda2->SetVisible(estrangeira);
  };
  // Instructions that update the title must be undone in reverse order of creation; those with
  // ATUALIZA_TITULO other than 1 skip that check. The rule on financial returns applies to both
  // kinds. Abort here keeps the line.
  Q_Instrucao.BeforeDelete = [this](db::DataSet& ds) {
    if (ds.FieldByName("ATUALIZA_TITULO").AsFloat() == 1) {
      db::Query q(&DataModule_Library->Database1);
      // The newest creation date is asked of the database, not of the grid, so instructions stored
      // elsewhere since the list was opened count as well.
      q.SQL().SetText(
          "SELECT MAX(IT.DATA_CRIACAO) ULT_DATA_CRIACAO FROM TALVO_FIN.INSTRUCAO_TITULO IT"
          "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
          " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :titulo AND IC.ATUALIZA_TITULO = 1");
      q.ParamByName("titulo").SetValue(ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
      q.Open();
      const db::Field& ultima = q.FieldByName("ULT_DATA_CRIACAO");
      // Dates compare as days in floating point, so a tiny difference is allowed for rounding.
      // 1e-9 of a day is about 0.00009 seconds, while one second is about 0.0000116 of a day: an
      // instruction created a single second before the newest is already refused. Two created at
      // the same moment both pass, and a null maximum blocks nothing.
      if (!ultima.IsNull() && std::fabs(ultima.AsFloat() - ds.FieldByName("DATA_CRIACAO").AsFloat()) > 1e-9) {
        Erro("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
             "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
             "excluída.");
        ui::Abort();
      }
    }
    if (!ds.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").IsNull()) {
      Erro("Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução "
           "Financeira) para efetuar a manutenção da instrução.");
      ui::Abort();
    }
  };

  // The panel keeps a fixed strip of 110 at the right, and the grid aligned to the client area
  // takes what remains. The other two tabs are laid out the same way.
  auto* painel = new ui::Panel(this, "pnlInstrucaoBotao", TabSheet5);
  painel->SetAlign(ui::Align::Right);
  painel->SetWidth(110);
  painel->SetBevelOuter(ui::BevelKind::None);
  DBGrid2 = new ui::GridTableView(this, "DBGrid2", TabSheet5);
  DBGrid2->SetAlign(ui::Align::Client);
  // No typing in this grid: an instruction is added, changed or removed through the dialog, where
  // the buttons first save the title and check the rights.
  DBGrid2->SetReadOnly(true);
  DBGrid2->SetHint("Duplo clique para mostrar a observação");
  // The first item of each entry must be a column name of kSqlInstrucao, since it binds the grid
  // column to the field.
  const std::tuple<const char*, const char*, int> colunas[] = {
      {"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", 60}, {"DATA", "Data", 110}, {"USERNAME", "Usuário", 90},
      {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", 60}, {"DESCRICAO", "Descrição", 200},
      {"COMPLEMENTO", "Complemento", 90}, {"OBSERVACAO_MOSTRAR", "Observação", 200}, {"NUMERO_REMESSA", "Remessa", 60},
      {"SEQUENCIAL_RETORNO", "Retorno", 60}, {"DATA_REMESSA", "Data Remessa", 80}, {"DATA_RETORNO", "Data Retorno", 80},
      {"USUARIO_VISTO", "Usuário Visto", 90}, {"DATA_VISTO", "Data Visto", 120},
      {"USUARIO_APROVACAO", "Usuário Aprovação", 100}, {"DATA_APROVACAO", "Data Aprovação", 120},
      {"DATA_CRIACAO", "Data Criação", 110}};
  for (const auto& [campo, titulo, largura] : colunas) {
    // The component name joins the grid's name and the field's, for example "DBGrid2DATA", which
    // keeps it apart from the columns of the other grids under the same owner.
    auto* c = new ui::GridColumn(this, std::string("DBGrid2") + campo, DBGrid2, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid2->SetDataSource(&DS_Instrucao);
  int y = 8;
  // Places the buttons one below the other by moving y on after each: the three tops are 8, 42 and
  // 76. y is captured by reference, so the helper is usable only while this method runs.
  auto botao = [this, painel, &y](const char* nome, const char* titulo) {
    auto* b = new ui::Button(this, nome, painel);
    b->SetCaption(titulo);
    b->SetBounds(8, y, 94, 27);
    y += 34;
    return b;
  };
  b_add_instrucao = botao("b_add_instrucao", "Adiciona");
  b_mod_Instrucao = botao("b_mod_Instrucao", "Modifica");
  b_del_instrucao = botao("b_del_instrucao", "Exclui");
  PopupInstrucao = new ui::PopupMenu(this, "PopupInstrucao");
  AdicionaInstrucao1 = AddMenuItem(*this, PopupInstrucao, "AdicionaInstrucao1", "Adiciona", "Ins");
  ExcluiInstrucao1 = AddMenuItem(*this, PopupInstrucao, "ExcluiInstrucao1", "Exclui", "Ctrl+Del");
  DBGrid2->SetPopupMenu(PopupInstrucao);
  b_add_instrucao->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick);
  b_mod_Instrucao->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick);
  b_del_instrucao->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick);
  // The menu item goes through the button and tests its state, so the Ins shortcut cannot do what
  // the button itself would not allow at that moment.
  AdicionaInstrucao1->OnClick = [this](ui::Component*) {
    if (b_add_instrucao->Enabled()) b_add_instrucao->Click();
  };
  ExcluiInstrucao1->OnClick = [this](ui::Component*) {
    if (b_del_instrucao->Enabled()) b_del_instrucao->Click();
  };
  DBGrid2->OnDblClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick);
  DBGrid2->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::GridView* g = DBGrid2;
    OrdenaTabelaPrincipal(g, c);
  };

  // --- observations
  Q_Observacao.SQL().SetText(
      "SELECT /*PRG #4050*/ ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, DIA OBSERVACAO1,"
      " N_NOTA OBSERVACAO2, SERIE OBSERVACAO3, VALOR OBSERVACAO4 FROM TALVO_FIN.TITULO_RECEBER_OBSERVACAO"
      " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL ORDER BY ID_TITULO_RECEBER_OBSERVACAO");
  // Typed lines stay in memory until GravaObservacoes or the delete button applies them.
  Q_Observacao.SetCachedUpdates(true);
  Q_Observacao.SetUpdateObject(&Upd_Observacao);
  // The record speaks of OBSERVACAO1 to OBSERVACAO4 where the table has DIA, N_NOTA, SERIE and
  // VALOR. The same pairing must hold in the select, the insert and the update, or values would
  // land in the wrong column.
  Upd_Observacao.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, DIA,"
      " N_NOTA, SERIE, VALOR) VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :OBSERVACAO1,"
      " :OBSERVACAO2, :OBSERVACAO3, :OBSERVACAO4)");
  Upd_Observacao.ModifySQL.SetText(
      "UPDATE TALVO_FIN.TITULO_RECEBER_OBSERVACAO SET ID_TITULO_RECEBER_OBSERVACAO = :ID_TITULO_RECEBER_OBSERVACAO,"
      " SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, DIA = :OBSERVACAO1, N_NOTA = :OBSERVACAO2,"
      " SERIE = :OBSERVACAO3, VALOR = :OBSERVACAO4"
      " WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO");
  Upd_Observacao.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = "
      ":OLD_ID_TITULO_RECEBER_OBSERVACAO");
  Q_Observacao.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* f = ds.FindField("OBSERVACAO4")) f->DisplayFormat = "##,###,##0.00";
  };
  // Key and title are filled in at once, because the grid has no columns for them and the insert
  // statement needs both.
  Q_Observacao.OnNewRecord = [this](db::DataSet& ds) {
    ds.FieldByName("ID_TITULO_RECEBER_OBSERVACAO").SetAsFloat(ProximaSequencia("talvo_fin.sq_titulo_receber_observacao"));
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(T().FieldByName("CHAVE").Value());
  };
  // Runs after the line is posted and takes it out again when it is incomplete. A line with day 5
  // and no value goes, and so does one whose day is just blanks; a value of 0 is not null, so that
  // line stays. Note number and series may be left empty.
  Q_Observacao.AfterPost = [](db::DataSet& ds) {
    // A line without its day or value is no line.
    if (Vazio(ds.FieldByName("OBSERVACAO1")) || ds.FieldByName("OBSERVACAO4").IsNull()) ds.Delete();
  };
  auto* painelObs = new ui::Panel(this, "pnlObservacaoBotao", TabSheet3);
  painelObs->SetAlign(ui::Align::Right);
  painelObs->SetWidth(110);
  painelObs->SetBevelOuter(ui::BevelKind::None);
  DBGrid3 = new ui::GridTableView(this, "DBGrid3", TabSheet3);
  DBGrid3->SetAlign(ui::Align::Client);
  for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"OBSERVACAO1", "Dia", 80}, {"OBSERVACAO2", "Nota Nº", 100}, {"OBSERVACAO3", "Série", 60},
           {"OBSERVACAO4", "Valor", 110}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid3") + campo, DBGrid3, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid3->SetDataSource(&DS_Observacao);
  // Unlike the other two grids this one is typed in directly, with no dialog in between.
  DBGrid3->SetEditable(true);
  // The helpers of the tabs share this variable; starting again at 8 puts the first button at the
  // top of its own panel.
  y = 8;
  auto botaoObs = [this, painelObs, &y](const char* nome, const char* titulo) {
    auto* b = new ui::Button(this, nome, painelObs);
    b->SetCaption(titulo);
    b->SetBounds(8, y, 94, 27);
    y += 34;
    return b;
  };
  b_add_pagar = botaoObs("b_add_pagar", "Adiciona");
  b_modifica_pagar = botaoObs("b_modifica_pagar", "Modifica");
  b_exclui_pagar = botaoObs("b_exclui_pagar", "Exclui");
  b_add_pagar->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick);
  b_modifica_pagar->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick);
  b_exclui_pagar->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick);
  DBGrid3->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::GridView* g = DBGrid3;
    OrdenaTabelaPrincipal(g, c);
  };

  // --- comments
  Q_Comentario.SQL().SetText(
      "SELECT /*PRG #4050*/ DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO, ID_COMENTARIO_TITULO_RECEBER,"
      " SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE"
      " FROM TALVO_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"
      " ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC");
  Q_Comentario.SetCachedUpdates(true);
  Q_Comentario.SetUpdateObject(&Upd_Comentario);
  Upd_Comentario.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.COMENTARIO_TITULO_RECEBER (DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO,"
      " ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE)"
      " VALUES (:DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :COMENTARIO, :USUARIO, :ID_COMENTARIO_TITULO_RECEBER,"
      " :SEQUENCIAL_TITULO_RECEBER, :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)");
  // A changed comment rewrites all its columns except the key, which is used to find the row by
  // its old value.
  Upd_Comentario.ModifySQL.SetText(
      "UPDATE TALVO_FIN.COMENTARIO_TITULO_RECEBER SET DATA_OCORRENCIA = :DATA_OCORRENCIA,"
      " DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, COMENTARIO = :COMENTARIO, USUARIO = :USUARIO,"
      " SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,"
      " ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE"
      " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
  Upd_Comentario.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = "
      ":OLD_ID_COMENTARIO_TITULO_RECEBER");
  Q_Comentario.AfterOpen = [](db::DataSet& ds) {
    if (db::Field* f = ds.FindField("DATA_OCORRENCIA")) f->DisplayFormat = "DD/MM/YYYY HH:NN";
    if (db::Field* f = ds.FindField("DATA_PROX_OCORRENCIA")) f->DisplayFormat = "DD/MM/YYYY";
  };
  // The defaults make the record complete apart from the text and the next date. USUARIO matters
  // most: the modify and delete handlers compare it with the current user to tell whose comment it
  // is.
  Q_Comentario.OnNewRecord = [this](db::DataSet& ds) {
    ds.FieldByName("ID_COMENTARIO_TITULO_RECEBER").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
    ds.FieldByName("DATA_OCORRENCIA").SetAsDateTime(db::NowLocal());
    ds.FieldByName("USUARIO").SetAsString(UsuarioAtual());
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(T().FieldByName("CHAVE").Value());
  };
  // The left join returns the company's parameters even when the user is not on its collection
  // list; PU.USUARIO is then null, and b_Del_comentarioClick takes that as not listed. The user
  // name is matched without regard to case.
  QParametroVenda.SQL().SetText(
      "SELECT P.BO_PERMITE_USUARIO_EXCLUIR, P.BO_PERMITE_OUTROS_EXCLUIR, PU.USUARIO FROM TALVO_VEN.PARAMETROS P"
      "  LEFT JOIN TALVO_VEN.PARAMETROS_USUARIO_COBRANCA PU ON PU.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
      "   AND UPPER(PU.USUARIO) = UPPER(:USUARIO)"
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  auto* painelCom = new ui::Panel(this, "pnlComentarioBotao", TabSheet6);
  painelCom->SetAlign(ui::Align::Right);
  painelCom->SetWidth(110);
  painelCom->SetBevelOuter(ui::BevelKind::None);
  DBGrid4 = new ui::GridTableView(this, "DBGrid4", TabSheet6);
  DBGrid4->SetAlign(ui::Align::Client);
  DBGrid4->SetReadOnly(true);
  DBGrid4->SetHint("Duplo clique para visualizar o comentário");
  for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"DATA_OCORRENCIA", "Data", 110}, {"COMENTARIO", "Comentário", 520},
           {"DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", 130}, {"USUARIO", "Usuário", 100}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid4") + campo, DBGrid4, campo);
    c->SetCaption(titulo);
    c->SetWidth(largura);
  }
  DBGrid4->SetDataSource(&DS_Comentario);
  y = 8;
  auto botaoCom = [this, painelCom, &y](const char* nome, const char* titulo) {
    auto* b = new ui::Button(this, nome, painelCom);
    b->SetCaption(titulo);
    b->SetBounds(8, y, 94, 27);
    y += 34;
    return b;
  };
  b_add_adiciona = botaoCom("b_add_adiciona", "Adiciona");
  b_Mod_Comentario = botaoCom("b_Mod_Comentario", "Modifica");
  b_Mod_Comentario->SetHint("O comentário só poderá ser alterado pelo mesmo usuário que criou.");
  b_Del_comentario = botaoCom("b_Del_comentario", "Exclui");
  b_Del_comentario->SetHint("A exclusão só será possível caso os paramêtros de venda estejam configurados.");
  b_add_adiciona->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick);
  b_Mod_Comentario->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick);
  b_Del_comentario->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_Del_comentarioClick);
  // A double click runs the same handler as the Modifica button, so its check on the comment's
  // author applies here too.
  DBGrid4->OnDblClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick);

  // The dialogs the tabs and "G&erar Parcelas" open, owned by the detail.
  auto* instrucao = ui::Form::Create<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this);
  instrucao->LigaDados(&DS_Instrucao);
  // These callbacks ask for the title's state at the moment of the call. b_add_instrucaoClick
  // replaces the first for the length of one insert and then puts it back.
  instrucao->TituloInserindo = [this] { return Inserindo(); };
  instrucao->TituloEditando = [this] { return Editando(); };
  ui::Form::Create<TF_GerarParcelasContasReceber>(this);
}

// Reads the instructions of the current title again. The query is closed first so that Open runs
// with the new key, and its AfterOpen then settles the buttons.
void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoes() {
  Q_Instrucao.Close();
  Q_Instrucao.ParamByName("SEQUENCIAL").SetValue(T().FieldByName("CHAVE").Value());
  Q_Instrucao.Open();
}

// Loads the lines of the current title. Nothing is saved here before closing, so lines that must
// be kept have to go through GravaObservacoes first.
void TF_Titulo_Receber_Novo_Detalhe::AbreObservacoes() {
  Q_Observacao.Close();
  Q_Observacao.ParamByName("SEQUENCIAL").SetValue(T().FieldByName("CHAVE").Value());
  Q_Observacao.Open();
}

// The parameter has a longer name here than in the other two queries. b_add_adicionaClick also
// calls this when the comments were not opened yet.
void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
  Q_Comentario.Close();
  Q_Comentario.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(T().FieldByName("CHAVE").Value());
  Q_Comentario.Open();
}

// Derives the state of the delete and modify controls from the current line. It runs on opening
// and scrolling, and again after the dialog has added or deleted a line.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesInstrucao() {
  // Must come first: it keeps the field reads below from touching a closed or empty query.
  const bool atual = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
  // Once sent to the bank or answered by it, an instruction stays.
  const bool exclui = atual && Q_Instrucao.FieldByName("SEQUENCIAL_RETORNO").IsNull() &&
                      Q_Instrucao.FieldByName("NUMERO_REMESSA").IsNull();
  b_del_instrucao->SetEnabled(exclui);
  ExcluiInstrucao1->Enabled = exclui;
  bool modifica = atual;
  const db::Value aprovacao = LeConfiguracao("APROVACAO_PAGAMENTO");
  // Approval locks a line only when APROVACAO_PAGAMENTO is set and not 0. Then an instruction with
  // NECESSITA_APROVACAO 1 and state "A" can no longer be modified, while one with state "N", or
  // one that needs no approval, still can.
  if (atual && !aprovacao.IsNull() && aprovacao.AsFloat() != 0)
    modifica = !(Q_Instrucao.FieldByName("NECESSITA_APROVACAO").AsFloat() == 1 &&
                 Texto(Q_Instrucao.FieldByName("SITUACAO_APROVACAO")) == "A");
  b_mod_Instrucao->SetEnabled(modifica);
}

void TF_Titulo_Receber_Novo_Detalhe::PendenciasGravadas() {
  // A new title is saved before anything hangs on it; an edited one when it changed.
  if (Inserindo() || (Editando() && DadosAlterados(&T()))) {
    // The title goes straight back into editing after the save, so the user carries on where he
    // was.
    Grava();
    PoeEmEdicao();
  }
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick(ui::Component*) {
  // Must be read before PendenciasGravadas: that call saves a new title and puts it in editing,
  // after which Inserindo would no longer tell that it had just been created.
  const bool tituloNovo = Inserindo();
  PendenciasGravadas();
  TF_Titulo_Receber_Novo_Detalhe_Instrucao* dlg = F_Titulo_Receber_Novo_Detalhe_Instrucao;
  // The dialog gets the remembered value, captured by copy, in place of the live state for this
  // one insert.
  dlg->TituloInserindo = [tituloNovo] { return tituloNovo; };
  // An instruction may change the title itself, so the title is brought up to date when the dialog
  // commits.
  dlg->OnCommit = [this](bool) { AtualizaTituloReceber(); };
  dlg->NovoRegistro(Q_Instrucao);
  dlg->TituloInserindo = [this] { return Inserindo(); };
  // Checked after the dialog: an updated value of 0 means that nothing is left to collect on the
  // title.
  if (T().FieldByName("VALOR_ATUALIZADO").AsFloat() == 0) gerou_abatimento_integral = 1;
  // The company and discount rules come after the dialog, so that they work on the title as the
  // instruction left it. b_del_instrucaoClick repeats them for the same reason.
  RegraEmpresaLocal();
  RegraDesconto();
  PoeEmEdicao();
  HabilitaBotoesInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick(ui::Component*) {
  // A title being edited is saved whether or not its data changed, so the dialog works on top of
  // what is stored.
  if (Editando()) {
    Grava();
    PoeEmEdicao();
  }
  TF_Titulo_Receber_Novo_Detalhe_Instrucao* dlg = F_Titulo_Receber_Novo_Detalhe_Instrucao;
  dlg->OnCommit = [this](bool) { AtualizaTituloReceber(); };
  dlg->AlteraRegistro(Q_Instrucao);
  PoeEmEdicao();
}

// Deleting needs two rights: the general one in the employee's record and the one for this
// particular instruction, given by the database package. The order of deletion is not tested here;
// BeforeDelete does that once the dialog deletes the record.
void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick(ui::Component*) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT NVL(F.PERMITE_EXCLUIR_INSTRUCOES, 0) PERMITE_EXCLUIR_INSTRUCOES,"
      " TALVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO) PERMISSAO_USUARIO"
      " FROM TALVO_RH.FUNCIONARIO F WHERE F.USERNAME = :USUARIO");
  q.ParamByName("CODIGO").SetValue(Q_Instrucao.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
  q.ParamByName("USUARIO").SetAsString(Trim(UsuarioAtual()));
  q.Open();
  // A user without an employee row is refused, and so is one whose permission is null, since NVL
  // turns it into 0.
  if (q.IsEmpty() || q.FieldByName("PERMITE_EXCLUIR_INSTRUCOES").AsFloat() == 0) {
    Informa("Usuário não possui permissão para excluir a Instrução !");
    ui::Abort();
  }
  if (q.FieldByName("PERMISSAO_USUARIO").AsFloat() == 0) {
    Informa("Operação não permitida! Usuário: \"" + UsuarioAtual() +
            "\", não tem permissão na instrução de cobrança.  Por favor, verifique!");
    ui::Abort();
  }
  TF_Titulo_Receber_Novo_Detalhe_Instrucao* dlg = F_Titulo_Receber_Novo_Detalhe_Instrucao;
  dlg->OnCommit = [this](bool) { AtualizaTituloReceber(); };
  dlg->ExcluiRegistro(Q_Instrucao);
  RegraEmpresaLocal();
  RegraDesconto();
  PoeEmEdicao();
  HabilitaBotoesInstrucao();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick(ui::Component*) {
  // Without an observation there is nothing to show, so the double click ends silently.
  if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty() || Vazio(Q_Instrucao.FieldByName("OBSERVACAO"))) return;
  auto* dlg = ui::Form::Create<TF_Titulo_Receber_Novo_Observacao_Instrucao>(this);
  // The form is freed on every way out, even when ShowModal throws. The detail owns it as well,
  // but would keep one more form for each double click until it was closed itself.
  std::unique_ptr<TF_Titulo_Receber_Novo_Observacao_Instrucao, void (*)(TF_Titulo_Receber_Novo_Observacao_Instrucao*)>
      libera(dlg, [](TF_Titulo_Receber_Novo_Observacao_Instrucao* p) { ui::Free(p); });
  // The dialog reads the current record, so it can show the whole observation where the query
  // gives the grid the first 250 characters.
  dlg->LigaDados(&DS_Instrucao);
  dlg->DBMemo1->SetReadOnly(true);
  dlg->ShowModal();
}

// --- observations -------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick(ui::Component*) {
  // A new title has to be stored before the line is, because the line refers to it by key.
  if (Inserindo()) {
    Grava();
    PoeEmEdicao();
  }
  // Ends the line being typed before a new one is opened. If that line lacks its day or value,
  // AfterPost removes it at this point.
  if (EmEdicao(Q_Observacao)) Q_Observacao.Post();
  Q_Observacao.Insert();
  if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick(ui::Component*) {
  if (Q_Observacao.IsEmpty()) return;
  Q_Observacao.Edit();
  if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
}

// Unlike typed lines, which wait for GravaObservacoes, a deletion is written to the database at
// once.
void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick(ui::Component*) {
  if (!Q_Observacao.Active() || Q_Observacao.IsEmpty()) return;
  // Cancelling a line that was just being inserted removes it. If it was the sole line the list is
  // now empty, hence the second test before deleting.
  if (EmEdicao(Q_Observacao)) Q_Observacao.Cancel();
  if (Q_Observacao.IsEmpty()) return;
  db::Database& base = DataModule_Library->Database1;
  // Commit and rollback are left to whoever opened the transaction. When one is already running,
  // this method joins it and just passes any exception on.
  const bool proprio = !base.InTransaction();
  if (proprio) base.StartTransaction();
  try {
    Q_Observacao.Delete();
    // Applies whatever is pending in the query, so other lines typed but not yet saved are stored
    // along with the deletion.
    Q_Observacao.ApplyUpdates();
    if (proprio) base.Commit();
  } catch (...) {
    if (proprio && base.InTransaction()) base.Rollback();
    // Brings the deleted line back into the grid, as the database still has it; other unsaved
    // changes to the lines are dropped too.
    Q_Observacao.CancelUpdates();
    throw;
  }
  // Clears the pending changes from memory, and must come after the database accepted them;
  // otherwise a failure would leave nothing to undo or to try again.
  Q_Observacao.CommitUpdates();
}

// Stores the lines typed in the grid, in a transaction of its own or within the caller's. It can
// be called at any time: with the query closed or nothing pending it does nothing.
void TF_Titulo_Receber_Novo_Detalhe::GravaObservacoes() {
  if (!Q_Observacao.Active()) return;
  // The line still being typed would not count as pending, so it is posted before the test below.
  if (EmEdicao(Q_Observacao)) Q_Observacao.Post();
  if (!Q_Observacao.UpdatesPending()) return;
  db::Database& base = DataModule_Library->Database1;
  const bool proprio = !base.InTransaction();
  if (proprio) base.StartTransaction();
  try {
    Q_Observacao.ApplyUpdates();
    if (proprio) base.Commit();
  } catch (...) {
    if (proprio && base.InTransaction()) base.Rollback();
    // The changes are not cancelled here, unlike in the delete handler: the typed lines stay in
    // the grid and can be saved again.
    throw;
  }
  Q_Observacao.CommitUpdates();
}

// --- comments -------------------------------------------------------------------------

namespace {
// Gives the comment dialog of this detail, creating it on first use. It is found by component name
// among those the detail owns, so later calls reuse the same form and its data link is made once.
TF_Acompanhamento_Titulo_Receber* EditorComentario(TF_Titulo_Receber_Novo_Detalhe* d) {
  auto* e = dynamic_cast<TF_Acompanhamento_Titulo_Receber*>(d->FindComponent("F_Acompanhamento_Titulo_Receber"));
  if (!e) {
    e = ui::Form::Create<TF_Acompanhamento_Titulo_Receber>(d);
    e->LigaDados(&d->DS_Comentario);
  }
  return e;
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick(ui::Component*) {
  // A comment is stored at once: the title it hangs on is stored first.
  if (Inserindo()) {
    Grava();
    PoeEmEdicao();
  }
  // The dialog adds its record to this query, which must therefore be open.
  if (!Q_Comentario.Active()) AbreComentarios();
  EditorComentario(this)->NovoRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick(ui::Component*) {
  if (!Q_Comentario.Active() || Q_Comentario.IsEmpty()) return;
  // Only the author may change a comment. The stored name is trimmed but the case must match: "ANA
  // " is the user "ANA", while "ana" is not.
  if (Trim(Texto(Q_Comentario.FieldByName("USUARIO"))) != UsuarioAtual()) {
    GetApplication()->MessageBox(
        "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!", "Mensagem do Sistema",
        ui::MB_ICONINFORMATION);
    return;
  }
  EditorComentario(this)->AlteraRegistro(Q_Comentario);
}

// Decides from the company's sales parameters whether the comment may go. There are two
// independent ways to be allowed, and being the author is not enough by itself.
void TF_Titulo_Receber_Novo_Detalhe::b_Del_comentarioClick(ui::Component*) {
  if (!Q_Comentario.Active() || Q_Comentario.IsEmpty()) return;
  const std::string usuario = UsuarioAtual();
  // Read again on each click, so a change in the parameters counts without opening the title anew.
  QParametroVenda.Close();
  QParametroVenda.ParamByName("CODIGO_EMPRESA").SetValue(T().FieldByName("CODIGO_EMPRESA").Value());
  QParametroVenda.ParamByName("USUARIO").SetAsString(usuario);
  QParametroVenda.Open();
  // Refusal is the starting point: a company without a parameter row allows no deletion.
  bool permite = false;
  if (!QParametroVenda.IsEmpty()) {
    // First way: the company lets users delete their own comments, and this one is the user's.
    const bool proprio = QParametroVenda.FieldByName("BO_PERMITE_USUARIO_EXCLUIR").AsFloat() == 1 &&
                         Trim(Texto(Q_Comentario.FieldByName("USUARIO"))) == usuario;
    // Second way: the company lets others delete and the user is on its collection list. A user
    // "ana" listed as "ANA" passes whoever wrote the comment; an unlisted one gives an empty name
    // and fails.
    const bool outros = QParametroVenda.FieldByName("BO_PERMITE_OUTROS_EXCLUIR").AsFloat() == 1 &&
                        QString::fromStdString(Texto(QParametroVenda.FieldByName("USUARIO")))
                                .compare(QString::fromStdString(usuario), Qt::CaseInsensitive) == 0;
    permite = proprio || outros;
  }
  if (!permite) {
    GetApplication()->MessageBox(
        "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos "
        "Parâmetros de Vendas!",
        "Mensagem do Sistema", ui::MB_ICONINFORMATION);
    return;
  }
  EditorComentario(this)->ExcluiRegistro(Q_Comentario, true, 0);
}

// --- instalments ------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreGeracaoParcelas() {
  TF_GerarParcelasContasReceber* dlg = F_GerarParcelasContasReceber;
  db::Query& t = T();
  // The dialog is created once and reused, so its texts are set from the current title each time
  // before it is shown.
  dlg->Label3->SetCaption(db::FormatDateTime("dd/mm/yyyy", t.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime()));
  dlg->Label7->SetCaption(db::FormatFloat("##,###,##0.00", t.FieldByName("VALOR").AsFloat()));
  dlg->Edit1->SetText("1");
  for (ui::Control* c : std::initializer_list<ui::Control*>{dlg->Label5, dlg->Label8, dlg->Label6, dlg->DBText1})
    c->SetVisible(false);
  dlg->DezeziRadioGroup1->SetItemIndex(1);
  dlg->ShowModal();
  // A key left by the dialog wins over the current one. With v_new_sequencial 0 and CHAVE 1500 the
  // title 1500 is opened again; with 1620 it is the title 1620.
  const double chave = dlg->v_new_sequencial != 0 ? dlg->v_new_sequencial : t.FieldByName("CHAVE").AsFloat();
  AbreTituloReceber(*Lista(), chave);
  PoeEmEdicao();
  // The page must be active before the focus test below, as a field on a hidden page cannot take
  // the focus.
  PageControl1->SetActivePage(TabSheet1);
  if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
  gerou_parcela = 1;
}
