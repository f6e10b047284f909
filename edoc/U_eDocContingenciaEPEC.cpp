/*
 * Lists the invoices with FORMA_EMISSAO 4, lets the user tick them and has the ticked ones
 * processed by the manager window that opened this one, with or without regenerating them first.
 * The two action buttons share one routine: it puts the ticked ids in scratch lists 1 and 2,
 * reopens the manager's selection query, calls its resolver, copies its log here and reloads the
 * grid. List 2 also feeds the grid's own query, so the invoices handled stay in view when their
 * situation changes. The ticks live only in memory and are lost at each reload.
 */
#include "edoc/U_eDocContingenciaEPEC.h"

#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC = nullptr;

namespace {

// SEL is computed, so the rows in situation P, D or R arrive ticked. An invoice that moved from P
// to A fails the situation test but is still returned through list 2, with SEL 0. The left join
// keeps invoices whose recipient has no ENTIDADE row.
constexpr const char* kNotas = R"SQL(/*9038*/
SELECT CASE WHEN NF.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL, NVL(NF.MODELO_DOCUMENTO, '55') MODELO,
       NF.ESPECIE, NF.SERIE_DOCUMENTO SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.ID_ENTIDADE_DEST, NF.NOME_DEST,
       NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO,
       NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, NF.PESO_BRUTO, NF.ARQUIVO_NFE,
       SUBSTR(TALVO_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(TALVO_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,
       E.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST, E.NOME RAZAO,
       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO
  FROM TALVO_NFE.NOTA_FISCAL NF
  LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
 WHERE NF.FORMA_EMISSAO = 4
   AND (NF.SITUACAO IN ('P', 'R') OR NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 2))
 ORDER BY NF.NUMERO_DOCUMENTO
)SQL";

ui::SpeedButton* Botao(ui::Component* owner, const char* nome, const char* texto, const char* dica, QWidget* pai) {
  auto* b = new ui::SpeedButton(owner, nome, pai);
  b->SetCaption(texto);
  b->SetHint(dica);
  return b;
}

}  // namespace

// `gerenciador` is kept as a plain pointer and used without a null test by the processing, so it
// must be given and must outlive this window.
TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(ui::Component* owner, TF_eDoc_Frame* gerenciador)
    : TF_DetailGrid5(owner, "F_eDocContingenciaEPEC"), gerenciador_(gerenciador) {
  SetCaption("Documentos em Contingência EPEC não Autorizados");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(980, 560);
  B_Novo->SetVisible(false);
  B_Novo->SetEnabled(false);
  Novo1->Visible = false;
  B_Sair->SetVisible(false);
  B_Sair->SetEnabled(false);
  // The inherited save button serves as the transmit button here; closing goes through
  // SpeedButton2, which sets the modal result to cancel.
  B_Grava->SetCaption("&Transmitir");
  B_Grava->SetHint("Transmitir NFe");
  b_Resolver = Botao(this, "b_Resolver", "&Resolver", "Resolver NFe", ToolBar1);
  b_localiza = Botao(this, "b_localiza", "&Localiza", "Localizar NFe", ToolBar1);
  SpeedButton1 = Botao(this, "SpeedButton1", "&Grava", "Transmitir NFe", ToolBar1);
  SpeedButton1->SetVisible(false);
  SpeedButton2 = Botao(this, "SpeedButton2", "&Sair", "Fechar a janela", ToolBar1);

  auto* contadores = new ui::Panel(this, "pnlContadores", this);
  contadores->SetAlign(ui::Align::Top);
  contadores->SetHeight(28);
  auto rotulo = [&](const char* nome, const char* texto, int x) {
    auto* l = new ui::Label(this, nome, contadores);
    l->SetCaption(texto);
    l->SetBounds(x, 6, 140, 16);
  };
  // Returns the label without a caption; AtualizaContadores writes the figure after each load.
  auto valor = [&](const char* nome, int x) {
    auto* l = new ui::Label(this, nome, contadores);
    l->SetBounds(x, 6, 80, 16);
    return l;
  };
  rotulo("lblTransm", "Documentos Enviados:", 8);
  lblTransmQTD = valor("lblTransmQTD", 150);
  rotulo("lblAutorizados", "Autorizados:", 250);
  lblAutorizadosQTD = valor("lblAutorizadosQTD", 340);
  rotulo("lblErros", "Com Erro:", 430);
  lblErrosQTD = valor("lblErrosQTD", 500);
  lblErrosQTD->SetFontColor(QColor(255, 0, 0));

  auto* baixo = new ui::Panel(this, "pnlProgresso", this);
  baixo->SetAlign(ui::Align::Bottom);
  baixo->SetHeight(190);
  b_SelecionarTodos = Botao(this, "b_SelecionarTodos", "Selecionar Todos", "", baixo);
  b_SelecionarTodos->SetBounds(8, 4, 120, 22);
  b_DesmarcarTodos = Botao(this, "b_DesmarcarTodos", "Desmarcar Todos", "", baixo);
  b_DesmarcarTodos->SetBounds(132, 4, 120, 22);
  b_InverterSelecao = Botao(this, "b_InverterSelecao", "Inverter Seleção", "", baixo);
  b_InverterSelecao->SetBounds(256, 4, 120, 22);
  auto* grupo = new ui::GroupBox(this, "GroupProgresso", baixo);
  grupo->SetCaption("Progresso");
  grupo->SetBounds(4, 30, 972, 156);
  RichProgresso = new ui::RichLog(this, "RichProgresso", grupo);
  RichProgresso->SetBounds(8, 18, 956, 130);

  Q_Nota.SetDatabase(&DataModule_Library->Database1);
  Q_Nota.Name = "Q_Nota";
  Q_Nota.SQL().SetText(kNotas);
  // The ticks stay in memory: an update object without statements (upd_Nota).
  Q_Nota.SetCachedUpdates(true);
  Q_Nota.SetUpdateObject(&upd_Nota);
  // Runs at each open, since the loaded columns may be marked as required: posting a tick must not
  // be refused because another column of the row is empty.
  Q_Nota.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  cxGridNFeTB = new ui::GridTableView(this, "cxGridNFeTB", this);
  cxGridNFeTB->SetAlign(ui::Align::Client);
  struct Col {
    const char* campo;
    const char* titulo;
    int largura;
  };
  for (const Col& c :
       {Col{"SEL", "", 24}, Col{"MODELO", "Mod.", 40}, Col{"ESPECIE", "Esp.", 40}, Col{"SERIE", "Serie ", 40},
        Col{"NUMERO_DOCUMENTO", "Documento", 75}, Col{"ID_NOTA_FISCAL", "Chave", 60}, Col{"MODO", "Modo ", 120},
        Col{"SITUACAO_NOTA", "Situação", 100}, Col{"CODIGO_ENTIDADE_DEST", "Destinatário", 80},
        Col{"NOME_DEST", "Razão Social", 160}, Col{"DATA_EMISSAO", "Emissão", 80},
        Col{"DATA_SAIDA_ENTRADA", "Saída/Entrada", 85}, Col{"VALOR_TOTAL", "Valor Total", 85},
        Col{"CATEGORIA", "Categoria ", 70}, Col{"CRIACAO", "Usuário Criação", 150},
        Col{"CHAVE_ACESSO", "Chave de Acesso", 300}}) {
    auto* col = new ui::GridColumn(this, std::string("cxGridNFeTB") + c.campo, cxGridNFeTB, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    // The tick is the one column the user can edit. A new column in the list above becomes
    // read-only by itself, and its component is named from the field, as in cxGridNFeTBMODELO.
    if (std::string(c.campo) == "SEL")
      col->SetKind(ui::ColumnKind::CheckBox);
    else
      col->SetReadOnly(true);
  }
  cxGridNFeTB->SetDataSource(&DS_Nota);

  // Emptied once per window, before FormShow first opens the query, and not again by the
  // processing: list 2 thus gathers the invoices of all runs made in this window.
  LimpaClausulaIn(2);
  OnShow = ui::Handler(this, &TF_eDocContingenciaEPEC::FormShow);
  B_Grava->OnClick = ui::Handler(this, &TF_eDocContingenciaEPEC::B_GravaClick);
  SpeedButton1->OnClick = ui::Handler(this, &TF_eDocContingenciaEPEC::B_GravaClick);
  b_Resolver->OnClick = ui::Handler(this, &TF_eDocContingenciaEPEC::b_ResolverClick);
  b_localiza->OnClick = ui::Handler(this, &TF_eDocContingenciaEPEC::b_localizaClick);
  SpeedButton2->OnClick = [this](ui::Component*) { SetModalResult(ui::mrCancel); };
  b_SelecionarTodos->OnClick = [this](ui::Component*) { MarcaNotas(1); };
  b_DesmarcarTodos->OnClick = [this](ui::Component*) { MarcaNotas(0); };
  b_InverterSelecao->OnClick = [this](ui::Component*) { MarcaNotas(2); };
}

// Closing first makes the query run again, so SEL returns to its computed value and ticks changed
// by hand are dropped.
void TF_eDocContingenciaEPEC::AbreNotas() {
  Q_Nota.Close();
  Q_Nota.Open();
  AtualizaContadores();
}

// Walks the whole open dataset and leaves it on the first row, so a caller can't count on its
// position. With five rows in situations A, A, R, P and D it shows 2 authorised and 2 with error;
// D counts in the total alone.
void TF_eDocContingenciaEPEC::AtualizaContadores() {
  total_ = autorizados_ = erros_ = 0;
  for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
    ++total_;
    const std::string s = Q_Nota.FieldByName("SITUACAO").AsString();
    if (s == "A") ++autorizados_;
    if (s == "R" || s == "P") ++erros_;
  }
  Q_Nota.First();
  // Sent over listed: after 3 ticked invoices were processed and 5 rows reloaded it reads "3 / 5".
  lblTransmQTD->SetCaption(std::to_string(qtdEnvio) + " / " + std::to_string(total_));
  lblAutorizadosQTD->SetCaption(std::to_string(autorizados_));
  lblErrosQTD->SetCaption(std::to_string(erros_));
}

void TF_eDocContingenciaEPEC::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  AbreNotas();
}

void TF_eDocContingenciaEPEC::b_localizaClick(ui::Component*) { AbreNotas(); }

// `modo` 1 ticks, 0 unticks and 2 inverts. It acts on the rows the grid view holds, not on the
// dataset directly.
void TF_eDocContingenciaEPEC::MarcaNotas(int modo) {
  if (!Q_Nota.Active()) Q_Nota.Open();
  cxGridNFeTB->Flush();
  // The ids are gathered before any edit because Locate moves the dataset's current row; an id no
  // longer found is skipped.
  std::vector<db::Value> ids;
  for (int i = 0; i < cxGridNFeTB->ViewRecordCount(); ++i) ids.push_back(cxGridNFeTB->ViewRecord(i).Value("ID_NOTA_FISCAL"));
  Q_Nota.DisableControls();
  for (const db::Value& id : ids) {
    if (!Q_Nota.Locate("ID_NOTA_FISCAL", id)) continue;
    Q_Nota.Edit();
    auto& sel = Q_Nota.FieldByName("SEL");
    // In mode 2 a SEL of 1 becomes 0 and any other value becomes 1; modes 0 and 1 are written as
    // they are.
    sel.SetAsInteger(modo == 2 ? (sel.AsInteger() == 1 ? 0 : 1) : modo);
    Q_Nota.Post();
  }
  Q_Nota.EnableControls();
  Q_Nota.First();
}

// Covers just the two buttons that start a run; the selection, reload and close buttons stay as
// they are.
void TF_eDocContingenciaEPEC::HabilitaBotoes(bool habilita) {
  B_Grava->SetEnabled(habilita);
  b_Resolver->SetEnabled(habilita);
}

// `cor` holds red in its lowest byte, then green, then blue: 255 gives (255, 0, 0), and 0 gives
// black with the last argument false.
void TF_eDocContingenciaEPEC::AdicionaProgresso(const std::string& texto, int cor) {
  RichProgresso->AddLine(texto, QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF), cor != 0);
}

// Replaces this window's log, so lines meant to remain must be added after the call. Each line
// keeps its colour, and the last argument is true for the non-black ones, as in AdicionaProgresso.
void TF_eDocContingenciaEPEC::CopiaProgressoGerenciador() {
  RichProgresso->Clear();
  const auto linhas = gerenciador_->RichProgresso->Lines();
  for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
    const QColor cor = gerenciador_->RichProgresso->LineColor(i);
    RichProgresso->AddLine(linhas[static_cast<size_t>(i)], cor, cor != QColor(0, 0, 0));
  }
}

void TF_eDocContingenciaEPEC::B_GravaClick(ui::Component*) { ProcessaNotas(false); }

void TF_eDocContingenciaEPEC::b_ResolverClick(ui::Component*) { ProcessaNotas(true); }

// Rebuilds one invoice from its source document: header first, then each item, in one transaction.
// An id that is not found returns silently; an unknown origin or a database failure throws, which
// ends the caller's run.
void TF_eDocContingenciaEPEC::RegeraNFe(double id_nota_fiscal) {
  db::Connection& c = DataModule_Library->Database1.Session();
  // A null ORIGEM counts as F, and the source number falls back to SEQUENCIAL_NOTA_SAIDA when
  // SEQUENCIAL_NOTA is null.
  db::Statement nota = c.Prepare(
      "SELECT NVL(ORIGEM, 'F') ORIGEM, NVL(SEQUENCIAL_NOTA, SEQUENCIAL_NOTA_SAIDA) NOTA, NUMERO_DOCUMENTO"
      "  FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :p_id_nota_fiscal");
  nota.BindAll({{"p_id_nota_fiscal", db::Value(id_nota_fiscal)}});
  if (!nota.Step()) return;
  const std::string origem = nota.Column(0).AsString();
  const db::Value origemNota = nota.Column(1);
  const std::string numero = nota.Column(2).AsString();
  nota.Reset();
  // The items by origin: billing's invoices, typed invoices, purchase invoices and client returns are
  // regenerated here; the cattle purchases and the supplier returns, kept in tables of the ERP's own,
  // are refused before anything is written.
  std::string itensSql;
  if (origem == "F")
    itensSql = "SELECT ID_ITEM_SAIDA_PRODUTO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :nota"
               " ORDER BY ID_ITEM_SAIDA_PRODUTO";
  else if (origem == "A")
    itensSql = "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM TALVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :nota"
               " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO";
  else if (origem == "ES")
    itensSql = "SELECT SEQUENCIAL_ITEM_ENTRADA FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"
               " ORDER BY SEQUENCIAL_ITEM_ENTRADA";
  else if (origem == "DS")
    itensSql = "SELECT I.ID_DEVOLUCAO_CLIENTE_ITEM FROM TALVO_VEN.DEVOLUCAO_CLIENTE_ITEM I"
               "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA"
               "  JOIN TALVO_VEN.DEVOLUCAO_CLIENTE D ON D.ID_DEVOLUCAO_CLIENTE = DN.ID_DEVOLUCAO_CLIENTE"
               " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :nota ORDER BY I.ID_DEVOLUCAO_CLIENTE_ITEM";
  else
    throw std::runtime_error("A NF-e " + numero + " de origem " + origem + " não pode ser regerada nesta versão.");
  // All item ids are read before the first write. With no items, only the header is generated.
  std::vector<db::Value> itens;
  {
    db::Statement s = c.Prepare(itensSql);
    s.BindAll({{"nota", origemNota}});
    while (s.Step()) itens.push_back(s.Column(0));
    s.Reset();
  }
  db::Database& banco = DataModule_Library->Database1;
  try {
    // Switched on before the writes and off again on both ways out, after the commit or the
    // rollback; a new exit from this block must do the same.
    c.Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    // A transaction already open is joined, so the commit or rollback below ends that one too.
    if (!banco.InTransaction()) banco.StartTransaction();
    c.ExecuteWith("BEGIN TALVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(:nota, :origem, 1); END;",
                  {{"nota", origemNota}, {"origem", db::Value(origem)}});
    for (const db::Value& item : itens)
      c.ExecuteWith("BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(:item, :origem, 1); END;",
                    {{"item", item}, {"origem", db::Value(origem)}});
    banco.Commit();
    c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
  } catch (const std::exception& e) {
    const std::string mensagem = e.what();
    if (banco.InTransaction()) banco.Rollback();
    try {
      c.Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    } catch (const std::exception&) {
      // The regeneration's own failure is the one to report.
    }
    // Only the text is passed on: whatever was caught reaches the caller as a runtime_error, which
    // ProcessaNotas shows in its message box.
    throw std::runtime_error(mensagem);
  }
}

void TF_eDocContingenciaEPEC::ProcessaNotas(bool regerar) {
  // Its destructor enables the buttons and clears the flag on every way out, including the
  // rethrown abort.
  struct Fim {
    TF_eDocContingenciaEPEC* f;
    ~Fim() {
      f->HabilitaBotoes(true);
      f->vEnviandoSefaz = false;
    }
  } fim{this};
  HabilitaBotoes(false);
  vEnviandoSefaz = true;
  try {
    if (!Q_Nota.Active()) Q_Nota.Open();
    // Emptied at each run, so ids left from an earlier one are not taken up again.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    int marcadas = 0;
    for (Q_Nota.First(); !Q_Nota.Eof(); Q_Nota.Next()) {
      if (Q_Nota.FieldByName("SEL").AsInteger() != 1) continue;
      const TVariant id = TVariant::Float(Q_Nota.FieldByName("ID_NOTA_FISCAL").AsFloat());
      // Done before the id is listed. A failure here leaves the loop, so the resolver is not
      // called, while the invoices regenerated earlier in the loop are already committed.
      if (regerar) RegeraNFe(Q_Nota.FieldByName("ID_NOTA_FISCAL").AsFloat());
      InsereClausulaIn(1, id);
      InsereClausulaIn(2, id);
      ++marcadas;
    }
    qtdEnvio = 0;
    RichProgresso->Clear();
    AdicionaProgresso("Aguarde o processamento em vermelho", 255);
    // Exactly the ticked invoices, through the manager that opened the list.
    db::Query& selecao = gerenciador_->Q_NFeSelecionada;
    // Reopened so that the query reads the list just filled.
    selecao.Close();
    selecao.Open();
    gerenciador_->resolverNFeFacade(selecao);
    // Set once the resolver has returned; if it throws, the count stays 0.
    qtdEnvio = marcadas;
    // Clears the waiting message too, which is why the closing line comes after it.
    CopiaProgressoGerenciador();
    AdicionaProgresso("Processo Concluído", 0);
    // Comes last, as the reload shows the new situations and writes the counters from `qtdEnvio`.
    AbreNotas();
  } catch (const ui::EAbort&) {
    // Caught ahead of the general handler, so an abort goes up to the caller without a message
    // box.
    throw;
  } catch (const std::exception& e) {
    ui::MessageDlg(e.what(), ui::mtError, ui::mbOK);
  }
}
