/*
 * Moves boxes (rows of ITEM_PEDIDO_LOTE) between two orders, where each order may live in the
 * local database or behind the MASTER link. Leaving an order field finds the side the order is on,
 * leaving a product field opens the box list of that side, and the four arrow buttons all end in
 * MoveCaixas. So an order has to be accepted before its product, and both lists have to be open
 * before a move. The flags for cancellation, return and undo loosen the checks and let other
 * dialogs drive the form, even without showing it. Those dialogs get their answer from a flag set
 * on closing or from a boolean result.
 */
#include "edoc/U_ExportacaoProdutosExpedidos.h"

#include <cmath>
#include <set>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

namespace {

// The two side names also serve as the TIPO value of the box list. An empty string in their place
// means that no side was found. The search loops compare them as pointers, which works because the
// loops iterate over these same constants; a link held in a std::string is compared by its text.
const char* const LOCAL = "LOCAL";
const char* const REMOTO = "REMOTO";

// The box list of one side; "@L" stands for the link of the order tables
// (nothing for the local statement, "@MASTER" for the remote one). The SIF of
// a box always comes from the local production tables.
const char* const kSqlCaixas =
    "SELECT /*PRG #6174*/ '%TIPO%' TIPO, L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA,"
    "       L.SEQUENCIAL_PRODUTO, SUBSTR(LPAD(PL.CODIGO_PRODUTO, 8, '0') || ' - ' || PL.DESCRICAO, 1, 250) PRODUTO,"
    "       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE, I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO,"
    "       L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,"
    "       (SELECT MAX(NVL(T.SIF, E.CODIGO_SIF)) FROM TALVO_PCP.LOTE_ENTRADA E"
    "          LEFT JOIN TALVO_PCP.ITEM_TABELA_PCP T ON T.ID_ITEM_TABELA_PCP = E.ID_ITEM_TABELA_PCP"
    "         WHERE E.NUMERO_CAIXA = L.NUMERO_CAIXA) CODIGO_SIF"
    "  FROM TALVO_VEN.ITEM_PEDIDO_LOTE@L L"
    "  JOIN TALVO_VEN.ITEM_PEDIDO@L I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
    "  JOIN TALVO_VEN.PRODUTO@L P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.PRODUTO@L PL ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
    "   AND (:CODIGO_PRODUTO = '0' OR P.CODIGO_PRODUTO = :CODIGO_PRODUTO)"
    " ORDER BY L.NUMERO_CAIXA, L.ID_ITEM_PEDIDO_LOTE";

// The target order's items that take a box of the product: the product
// itself first, then a product made of it, then one made of one of its parents.
const char* const kSqlItemDestino =
    "SELECT /*PRG #6174*/ 1 ORDEM, I.SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO@L I"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO_EXPEDIDO"
    "   AND (:SEQUENCIAL_ITEM_PEDIDO = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"
    " UNION ALL "
    "SELECT 2 ORDEM, I.SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO@L I"
    "  JOIN TALVO_VEN.COMPOSICAO@L C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND C.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO"
    "   AND (:SEQUENCIAL_ITEM_PEDIDO = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"
    " UNION ALL "
    "SELECT 3 ORDEM, I.SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO@L I"
    "  JOIN TALVO_VEN.COMPOSICAO@L C1 ON C1.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  JOIN TALVO_VEN.COMPOSICAO@L C2 ON C2.SEQUENCIAL_PRODUTO = C1.SEQUENCIAL_PRODUTO_FILHO"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND C2.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO"
    "   AND (:SEQUENCIAL_ITEM_PEDIDO = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"
    " ORDER BY 1, 2";

// NVL and the LEFT JOIN make a product without a COMPOSICAO_VIRTUAL row count as 0, so a product
// that is not composed gives 0 in both columns.
const char* const kSqlVerificaComposto =
    "SELECT /*PRG #6174*/ NVL(P.ROMANEIO_COMPOSICAO, 0) ROMANEIO_COMPOSICAO,"
    "       NVL(CV.COMPOSICAO_VIRTUAL, 0) COMPOSICAO_VIRTUAL"
    "  FROM TALVO_VEN.ITEM_PEDIDO@L I"
    "  JOIN TALVO_VEN.PRODUTO@L P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "  LEFT JOIN TALVO_MAT.COMPOSICAO_VIRTUAL@L CV ON CV.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

// A product counts as similar from either end of a GRUPO_PRODUTO row, as the product that has a
// substitute group or as the one being substituted.
const char* const kSqlVerificaSimilar =
    "SELECT /*PRG #6174*/ I.SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO@L I"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
    "   AND EXISTS (SELECT 1 FROM TALVO_VEN.GRUPO_PRODUTO@L G"
    "                WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)";

// The lot as it is copied to the other database.
const char* const kSqlCopiaLote =
    "INSERT INTO /*PRG #6174*/ TALVO_VEN.ITEM_PEDIDO_LOTE@D (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
    "   SEQUENCIAL_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
    "   DATA_MOVIMENTACAO, PESO_EMBALAGEM, DISTRIBUIDO, ID_LOTE_VALIDADE, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO,"
    "   SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_SAIDA_PRODUTO,"
    "   CONTA_CORRENTE_CANCELADA, LIBERADO, USUARIO_CRIACAO)"
    " SELECT TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@D, :SEQ_ITEM_PEDIDO_DESTINO,"
    "   (SELECT D.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO@D D WHERE D.SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO),"
    "   L.ID_LOTE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE,"
    "   L.DATA_MOVIMENTACAO, L.PESO_EMBALAGEM, L.DISTRIBUIDO, L.ID_LOTE_VALIDADE, L.ID_ITEM_PRATELEIRA,"
    "   L.CODIGO_ALMOXARIFADO, NULL, NULL, NULL, NULL, NULL, 1, USER"
    "  FROM TALVO_VEN.ITEM_PEDIDO_LOTE@O L WHERE L.ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE";

// Puts the link of a side into a statement: "@L" (and "@D", "@O") become
// "@MASTER" for a remote side and vanish for a local one.
std::string ComLink(std::string sql, const std::string& marca, const std::string& link) {
  // The side is reduced to the text that replaces the marker. For a remote side "PEDIDO@L P"
  // becomes "PEDIDO@MASTER P", for a local one "PEDIDO P". Whatever is not REMOTO, an empty link
  // included, is treated as local.
  const std::string troca = link == REMOTO ? "@MASTER" : "";
  for (size_t p = sql.find(marca); p != std::string::npos; p = sql.find(marca, p + troca.size())) {
    const size_t fim = p + marca.size();
    // A marker followed by a letter, a digit or an underscore is the start of a longer name and
    // stays as it is, so "@L" would not be cut out of "@LOTE". Here p is set back by the length of
    // the replacement because the loop header adds that length again, which makes the next search
    // start right after the skipped marker.
    if (fim < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[fim])) || sql[fim] == '_')) {
      p = fim - troca.size();
      continue;
    }
    // The search resumes behind the inserted text, so the replacement itself is not scanned again.
    sql.replace(p, marca.size(), troca);
  }
  return sql;
}

// Fills in the side name after the link. Only the first %TIPO% is replaced, and the marker has to
// be in the statement: without it find gives npos and replace throws std::out_of_range.
std::string Caixas(const std::string& link) {
  std::string sql = ComLink(kSqlCaixas, "@L", link);
  const std::string tipo = "%TIPO%";
  sql.replace(sql.find(tipo), tipo.size(), link == REMOTO ? REMOTO : LOCAL);
  return sql;
}

// Codes come from number fields as double, but the statements compare them as text, with '0'
// meaning no filter. Rounding to a whole number first gives "12" for 12.0, where std::to_string on
// the double would give "12.000000" and match neither a code nor '0'.
std::string CodigoTexto(double codigo) { return std::to_string(static_cast<long long>(std::llround(codigo))); }

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Callers put no return after this call and go on as if the check had passed, so they depend on
// ui::Abort leaving the method by exception.
void ErroBox(const std::string& texto) {
  ui::MessageDlg(texto, ui::mtError, ui::mbOK);
  ui::Abort();
}

bool Confirma(const std::string& texto) {
  return Application->MessageBox(texto, ".:: Confirmação ::.", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

// The remote side is reachable only when both conditions hold. The search loops ask this before
// they try REMOTO, so a statement with @MASTER is not prepared where the link does not exist.
bool MasterDisponivel() {
  db::Connection& c = Sessao();
  return c.Server() == nullptr && c.HasLink("MASTER");
}

// Replication mode switched on around direct writes of replicated rows, and
// off again however the writes end.
class ModoReplicacao {
public:
  ModoReplicacao(bool local, bool master) : local_(local), master_(master) {
    if (local_) Sessao().Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    if (master_) Sessao().Execute("BEGIN TALVO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;");
  }
  // Each switch-off has its own try, so a failure on the local side does not keep the remote one
  // from being tried. Nothing may escape a destructor: during the unwinding of a failed move a
  // second exception would end the program.
  ~ModoReplicacao() {
    try {
      if (local_) Sessao().Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    } catch (...) {
    }
    try {
      if (master_) Sessao().Execute("BEGIN TALVO.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER; END;");
    } catch (...) {
    }
  }

private:
  bool local_, master_;
};

}  // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(ui::Component* owner)
    : TF_Single_Form(owner, "F_ExportacaoProdutosExpedidos") {
  SetCaption("Exportação de Produtos Expedidos");
  SetClientSize(1320, 560);
  SetMaximized(true);

  // Builds one half of the form. The widget pointers come in as references to the form's members,
  // so one body creates both halves and leaves each member set for the handlers wired further
  // down.
  auto lado = [this](bool origem, ui::Panel*& pnl, ui::GroupBox*& gb, ui::Label*& lblPed, ui::NumberEdit*& ped,
                     ui::SpeedButton*& psqPed, ui::Label*& cliente, ui::Label*& lblItem, ui::NumberEdit*& item,
                     ui::SpeedButton*& psqItem, ui::Label*& produto, ui::DBGrid*& grid, db::DataSource* ds) {
    const std::string s = origem ? "Origem" : "Destino";
    pnl = new ui::Panel(this, "pnl" + s, this);
    pnl->SetCaption("");
    pnl->SetWidth(620);
    pnl->SetAlign(origem ? ui::Align::Left : ui::Align::Client);
    gb = new ui::GroupBox(this, "gb" + s, pnl);
    gb->SetCaption(" " + s + " ");
    gb->SetAlign(ui::Align::Client);
    auto* campos = new ui::Panel(this, "pnlCampos" + s, gb);
    campos->SetCaption("");
    campos->SetBevelOuter(ui::BevelKind::None);
    campos->SetHeight(84);
    campos->SetAlign(ui::Align::Top);
    lblPed = new ui::Label(this, "lblPed" + s, campos);
    lblPed->SetCaption("Pedido");
    lblPed->SetBounds(10, 24, 60, 18);
    ped = new ui::NumberEdit(this, origem ? "nedtPedOrigem" : "nedtPedDestino", campos);
    ped->SetThousands(false);
    ped->SetBounds(70, 20, 90, 24);
    psqPed = new ui::SpeedButton(this, origem ? "btnPsqPedOrigem" : "btnPsqPedDestino", campos);
    psqPed->SetCaption("...");
    psqPed->SetHint("Pesquisa assessores");
    psqPed->SetBounds(164, 20, 26, 24);
    cliente = new ui::Label(this, "lblCliente" + s, campos);
    cliente->SetCaption("-");
    cliente->SetBounds(198, 24, 290, 18);
    lblItem = new ui::Label(this, "lblItem" + s, campos);
    lblItem->SetCaption("Produto");
    lblItem->SetBounds(10, 54, 60, 18);
    item = new ui::NumberEdit(this, origem ? "Edt_ItemOrigem" : "Edt_ItemDestino", campos);
    item->SetThousands(false);
    item->SetBounds(70, 50, 90, 24);
    psqItem = new ui::SpeedButton(this, origem ? "b_item_origem" : "b_item_destino", campos);
    psqItem->SetCaption("...");
    psqItem->SetHint("Pesquisa assessores");
    psqItem->SetBounds(164, 50, 26, 24);
    produto = new ui::Label(this, "lblProduto" + s, campos);
    produto->SetCaption("<Todos>");
    produto->SetBounds(198, 54, 290, 18);
    grid = new ui::DBGrid(this, origem ? "cxGridOrigemDBTableView1" : "cxGridDestinoDBTableView1", gb);
    grid->SetAlign(ui::Align::Client);
    grid->SetReadOnly(true);
    grid->SetMultiSelect(true);
    const struct {
      const char* campo;
      const char* titulo;
      int largura;
    } colunas[] = {{"NUMERO_CAIXA", "Número Caixa", 90}, {"PRODUTO", "Produto", 170},
                   {"DATA_PRODUCAO", "Data Produção", 95}, {"PESO", "Peso", 60},
                   {"QUANTIDADE", "Qtde", 40},             {"CODIGO_SIF", "SIF", 45},
                   {"ID_ITEM_PEDIDO_LOTE", "Seq Item Lote", 95}};
    for (const auto& c : colunas) {
      auto* col = new ui::GridColumn(this, std::string(grid->Name()) + c.campo, grid, c.campo);
      col->SetCaption(c.titulo);
      col->SetWidth(c.largura);
    }
    grid->SetDataSource(ds);
    // The capture copies the button pointer, not the reference parameter, so the handler stays
    // valid after this lambda has returned. It also means that psqPed must already have been
    // created at this point.
    ped->OnKeyDown = [psqPed](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3) psqPed->Click();
    };
    item->OnKeyDown = [psqItem](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3) psqItem->Click();
    };
  };
  lado(true, pnlOrigem, gbOrigem, lblPedOrigem, nedtPedOrigem, btnPsqPedOrigem, lblClienteOrigem, lblItemOrigem,
       Edt_ItemOrigem, b_item_origem, lblProdutoOrigem, cxGridOrigemDBTableView1, &DS_Origem);

  pnlMeio = new ui::Panel(this, "pnlMeio", this);
  pnlMeio->SetCaption("");
  pnlMeio->SetWidth(60);
  pnlMeio->SetAlign(ui::Align::Left);
  auto botao = [this](const char* nome, const char* texto, const char* dica, int top) {
    auto* b = new ui::SpeedButton(this, nome, pnlMeio);
    b->SetCaption(texto);
    b->SetHint(dica);
    b->SetBounds(10, top, 40, 32);
    return b;
  };
  btnOrigemDestino = botao("btnOrigemDestino", ">", "Insere o registro selecionado", 150);
  btnOrigemDestinoTodos = botao("btnOrigemDestinoTodos", ">>", "Insere todos registros", 190);
  btnDestinoOrigem = botao("btnDestinoOrigem", "<", "Retorna o registro selecionado", 250);
  btnDestinoOrigemTodos = botao("btnDestinoOrigemTodos", "<<", "Retorna todos registros", 290);

  lado(false, pnlDestino, gbDestino, lblPedDestino, nedtPedDestino, btnPsqPedDestino, lblClienteDestino,
       lblItemDestino, Edt_ItemDestino, b_item_destino, lblProdutoDestino, cxGridDestinoDBTableView1, &DS_Destino);

  for (db::Query* q : {&Q_Origem, &Q_Destino}) {
    q->SetDatabase(&DataModule_Library->Database1);
    // Both lists refresh the arrow buttons when they open and when their row changes. The display
    // format is set here because it belongs to a field of the open query, so it has to be applied
    // again after each opening.
    q->AfterOpen = [this](db::DataSet& ds) {
      ds.FieldByName("PESO").DisplayFormat = "##,###,##0.0";
      AtualizaBotoes();
    };
    q->AfterScroll = [this](db::DataSet&) { AtualizaBotoes(); };
  }
  Q_Origem.Name = "Q_Origem";
  Q_Destino.Name = "Q_Destino";

  nedtPedOrigem->OnExit = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit);
  nedtPedDestino->OnExit = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit);
  Edt_ItemOrigem->OnExit = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit);
  Edt_ItemDestino->OnExit = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit);
  btnPsqPedOrigem->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick);
  btnPsqPedDestino->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick);
  b_item_origem->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::b_item_origemClick);
  b_item_destino->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::b_item_destinoClick);
  btnOrigemDestino->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick);
  btnOrigemDestinoTodos->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick);
  btnDestinoOrigem->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick);
  btnDestinoOrigemTodos->OnClick = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick);
  OnCreate = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::FormCreate);
  OnShow = ui::Handler(this, &TF_ExportacaoProdutosExpedidos::FormShow);
  OnClose = [this](ui::Component* sender, ui::CloseAction&) { FormClose(sender); };
  // Both queries are still closed here, so this call turns all four arrow buttons off.
  AtualizaBotoes();
}

void TF_ExportacaoProdutosExpedidos::FormCreate(ui::Component* sender) {
  TF_Single_Form::FormCreate(sender);
  executandoDevolucao = false;
  vFinalizadaTransferencia = false;
  executandoCancelamentoNFe = false;
  // True means that the boxes have to be moved product by product. SetarPedidoOrigemDestino works
  // out the real value for the order it is given.
  vSimilarComposicao = true;
  nTodos = 0;
}

// ---- reading the orders ----------------------------------------------------

std::string TF_ExportacaoProdutosExpedidos::LocalizaPedido(double pedido, bool origem, std::string& cliente) {
  // Returns the side on which the order was found, or an empty string when neither side has an
  // acceptable one; cliente is written only on success. A missing SITUACAO counts as 'A'. A
  // destination in state 'F' or 'C' is refused, while an origin is refused only for 'F', and not
  // even then during a cancellation or a return.
  std::string sql =
      "SELECT /*PRG #6174*/ C.RAZAO_SOCIAL, P.CODIGO_EMPRESA FROM TALVO_VEN.PEDIDO@L P"
      "  JOIN TALVO_FIN.CLIENTE@L C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
  if (!origem) sql += " AND NVL(P.SITUACAO, 'A') NOT IN ('F', 'C')";
  // A cancellation and a return move the boxes of a billed order.
  else if (!executandoCancelamentoNFe && !executandoDevolucao) sql += " AND NVL(P.SITUACAO, 'A') <> 'F'";
  // The local side is asked first, so an order number present in both databases is taken as local.
  for (const char* link : {LOCAL, REMOTO}) {
    if (link == REMOTO && !MasterDisponivel()) break;
    auto st = Sessao().Prepare(ComLink(sql, "@L", link));
    st.Bind("SEQUENCIAL_PEDIDO", db::Value(pedido));
    if (st.Step()) {
      cliente = st.Column(0).AsString();
      return link;
    }
  }
  return {};
}

std::string TF_ExportacaoProdutosExpedidos::OrigemCompostaOuSimilar(double pedido, const std::string& link) {
  {
    // The answer is the refusal text itself, and an empty string means that the order may be moved
    // as a whole. The inner block ends the first statement before the second one is prepared.
    auto st = Sessao().Prepare(ComLink(kSqlVerificaComposto, "@L", link));
    st.Bind("SEQUENCIAL_PEDIDO", db::Value(pedido));
    if (st.Step() && (st.Column(0).AsFloat() == 1 || st.Column(1).AsFloat() == 1))
      return "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!";
  }
  auto st = Sessao().Prepare(ComLink(kSqlVerificaSimilar, "@L", link));
  st.Bind("SEQUENCIAL_PEDIDO", db::Value(pedido));
  if (st.Step()) return "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!";
  return {};
}

void TF_ExportacaoProdutosExpedidos::AbreLista(db::Query& q, const std::string& link, double pedido,
                                                double codigoProduto) {
  // The query is closed before its text and parameters change. A product code of 0 is bound as
  // '0', which switches the filter off and lists the whole order. Text and parameters stay in the
  // query, which is why ReabreListas can refresh it with just Close and Open.
  q.Close();
  q.SQL().SetText(Caixas(link));
  q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  q.ParamByName("CODIGO_PRODUTO").SetAsString(CodigoTexto(codigoProduto));
  q.Open();
}

void TF_ExportacaoProdutosExpedidos::AtualizaBotoes() {
  // A move needs rows on the side it takes from, but only an open list on the side it goes to,
  // which may be empty. With 5 boxes in the origin and an open destination without boxes, \">\"
  // and \">>\" are on while \"<\" and \"<<\" are off.
  const bool origemAberta = Q_Origem.Active(), destinoAberto = Q_Destino.Active();
  const bool origemComLinhas = origemAberta && !Q_Origem.IsEmpty();
  const bool destinoComLinhas = destinoAberto && !Q_Destino.IsEmpty();
  btnOrigemDestino->SetEnabled(origemComLinhas && destinoAberto);
  btnOrigemDestinoTodos->SetEnabled(origemComLinhas && destinoAberto);
  btnDestinoOrigem->SetEnabled(destinoComLinhas && origemAberta);
  btnDestinoOrigemTodos->SetEnabled(destinoComLinhas && origemAberta);
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(ui::Component*) {
  const double pedido = nedtPedOrigem->Value();
  // Emptying the field resets only the caption. The list and the link stay as they were, which is
  // why MoveCaixas checks the order numbers for 0 itself.
  if (pedido == 0) {
    lblClienteOrigem->SetCaption("-");
    return;
  }
  if (pedido != pedidoOrigemAntigo) {
    // List and link of the previous order are dropped before the search, so a failed search cannot
    // leave the old boxes on screen under the new number.
    Q_Origem.Close();
    link_PedidoOrigem.clear();
    std::string cliente;
    const std::string link = LocalizaPedido(pedido, true, cliente);
    if (link.empty()) {
      lblClienteOrigem->SetCaption("");
      ui::MessageDlg("Pedido Inexistente ou já Faturado!", ui::mtError, ui::mbOK);
      // These handlers also run while the form is not shown, as when a transfer is undone, so the
      // focus is moved only on a visible form.
      if (Visible()) nedtPedOrigem->SetFocus();
      ui::Abort();
    }
    lblClienteOrigem->SetCaption(cliente);
    link_PedidoOrigem = link;
  }
  // Reached only when the order was accepted, because Abort leaves earlier. A refused number is
  // therefore searched again the next time the field is left, while an accepted one costs no
  // second query.
  pedidoOrigemAntigo = pedido;
  AtualizaBotoes();
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(ui::Component*) {
  const double pedido = nedtPedDestino->Value();
  if (pedido == 0) {
    lblClienteDestino->SetCaption("-");
    return;
  }
  if (pedido != pedidoDestinoAntigo) {
    Q_Destino.Close();
    link_PedidoDestino.clear();
    std::string cliente;
    const std::string link = LocalizaPedido(pedido, false, cliente);
    if (link.empty()) {
      lblClienteDestino->SetCaption("");
      ui::MessageDlg("Pedido Inexistente, Cancelado ou já Faturado!", ui::mtError, ui::mbOK);
      if (Visible()) nedtPedDestino->SetFocus();
      ui::Abort();
    }
    lblClienteDestino->SetCaption(cliente);
    link_PedidoDestino = link;
  }
  // The test stands outside the block for changed numbers because the origin may have been changed
  // since. It comes before pedidoDestinoAntigo is stored, so a number refused here does not count
  // as accepted.
  if (pedido == nedtPedOrigem->Value()) ErroBox("Pedido de Origem e Destino iguais, verifique!");
  pedidoDestinoAntigo = pedido;
  AtualizaBotoes();
}

// Checks the product code of one side and opens its box list; a code of 0 stands for the whole
// order. Without an order number it does nothing. The side found here only serves this list, while
// the moves use link_PedidoOrigem and link_PedidoDestino, which the order handlers set. Refusals
// leave through Abort, so the list is not reopened for a refused code.
void TF_ExportacaoProdutosExpedidos::ValidaItem(bool origem) {
  ui::NumberEdit* edtPedido = origem ? nedtPedOrigem : nedtPedDestino;
  ui::NumberEdit* edtItem = origem ? Edt_ItemOrigem : Edt_ItemDestino;
  ui::Label* rotulo = origem ? lblProdutoOrigem : lblProdutoDestino;
  const double pedido = edtPedido->Value();
  if (pedido == 0) return;
  const double codigo = edtItem->Value();
  const std::string base =
      origem ? "SELECT /*PRG #6174*/ PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO@L I"
               "  JOIN TALVO_VEN.PRODUTO@L PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
               " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
               "   AND (:CODIGO_PRODUTO = '0' OR PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)"
               " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"
             : "SELECT /*PRG #6174*/ PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.PEDIDO@L P"
               "  %JUNCAO% TALVO_VEN.ITEM_PEDIDO@L I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
               "  %JUNCAO% TALVO_VEN.PRODUTO@L PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
               " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
               "   AND (:CODIGO_PRODUTO = '0' OR PR.CODIGO_PRODUTO = :CODIGO_PRODUTO)"
               " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
  // The loop ends because neither join text contains the marker; 8 is the length of %JUNCAO%. The
  // origin's statement has no marker and passes through unchanged.
  auto junta = [](std::string sql, const char* juncao) {
    for (size_t p; (p = sql.find("%JUNCAO%")) != std::string::npos;) sql.replace(p, 8, juncao);
    return sql;
  };
  std::string link;
  std::string descricao;
  double seqItem = 0;
  for (const char* l : {LOCAL, REMOTO}) {
    if (l == REMOTO && !MasterDisponivel()) break;
    // The destination may be an order without items yet (locally).
    const std::string sql = ComLink(junta(base, l == LOCAL ? "LEFT JOIN" : "JOIN"), "@L", l);
    auto st = Sessao().Prepare(sql);
    st.Bind("SEQUENCIAL_PEDIDO", db::Value(pedido));
    st.Bind("CODIGO_PRODUTO", db::Value(CodigoTexto(codigo)));
    // The rows come ordered by item number, so when a product appears in several items of the
    // order the lowest one is taken: of items 10 and 11 with the same product, 10. For an order
    // without items the LEFT JOIN still yields one row of nulls when the code is 0, which is
    // enough to accept the order; with any other code the filter removes that row.
    if (st.Step()) {
      link = l;
      descricao = st.Column(0).AsString();
      seqItem = st.Column(1).AsFloat();
      break;
    }
  }
  if (link.empty()) {
    rotulo->SetCaption("");
    ui::MessageDlg("Item Pedido inexistente!", ui::mtError, ui::mbOK);
    if (Visible()) edtItem->SetFocus();
    ui::Abort();
  }
  if (codigo != 0) {
    rotulo->SetCaption(descricao);
  } else {
    // Only the origin is tested for composed and similar products. With a product code given, the
    // user is already working item by item and the test is skipped.
    if (origem) {
      const std::string recusa = OrigemCompostaOuSimilar(pedido, link);
      if (!recusa.empty()) {
        rotulo->SetCaption("");
        ui::MessageDlg(recusa, ui::mtError, ui::mbOK);
        if (Visible()) edtItem->SetFocus();
        ui::Abort();
      }
    }
    rotulo->SetCaption("<Todos>");
    // In the item search of MoveCaixas, 0 means that any item of the order may take the box, so
    // the item number found above must not be kept when the whole order is chosen.
    seqItem = 0;
  }
  if (origem) {
    nSeqItemPedidoOrigem = seqItem;
    codigoProdutoOrigem_ = codigo;
    AbreLista(Q_Origem, link, pedido, codigo);
    // FormShow disables the destination field when another dialog has filled it in, and then the
    // focus stays where it is.
    if (Visible() && nedtPedDestino->Enabled()) nedtPedDestino->SetFocus();
  } else {
    nSeqItemPedidoDestino = seqItem;
    codigoProdutoDestino_ = codigo;
    AbreLista(Q_Destino, link, pedido, codigo);
  }
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(ui::Component*) { ValidaItem(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(ui::Component*) { ValidaItem(false); }

// ---- lookups ------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick(ui::Component*) {
  std::string sql =
      "SELECT /*PRG #6174*/ P.SEQUENCIAL_PEDIDO \"Pedido\", P.NUMERO_PEDIDO \"Nr. Pedido\","
      "       P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\""
      "  FROM TALVO_VEN.PEDIDO P JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE";
  // During a cancellation the billed orders are offered too, matching what LocalizaPedido accepts
  // for an origin in that mode. The list reads only the local tables, so an order on the remote
  // side has to be typed in.
  if (!executandoCancelamentoNFe) sql += " WHERE NVL(P.SITUACAO, 'A') <> 'F'";
  const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 1, 4, pgWordSearch);
  if (v.IsNull()) return;
  nedtPedOrigem->SetValue(v.AsFloat());
  // The handler is called directly so that a picked order goes through the same search and checks
  // as a typed one.
  nedtPedOrigemExit(nedtPedOrigem);
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick(ui::Component*) {
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #6174*/ P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\""
      "  FROM TALVO_VEN.PEDIDO P JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
      " WHERE NVL(P.SITUACAO, 'A') <> 'F'",
      1, 1, 4, pgWordSearch);
  if (v.IsNull()) return;
  nedtPedDestino->SetValue(v.AsFloat());
  // The list above hides only the state 'F'. A picked order in state 'C' is still refused here, by
  // LocalizaPedido.
  nedtPedDestinoExit(nedtPedDestino);
}

namespace {
// Offers the products of a local order. The first column is the product code and not the item
// number, because the code is what the product fields hold and ValidaItem looks up.
std::string SqlItens(double pedido) {
  // The order number is a whole number typed in a number field: no text of the user reaches the statement.
  return "SELECT /*PRG #6174*/ P.CODIGO_PRODUTO \"Produto\", P.DESCRICAO \"Descrição\""
         "  FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
         " WHERE I.SEQUENCIAL_PEDIDO = " +
         CodigoTexto(pedido);
}
}  // namespace

void TF_ExportacaoProdutosExpedidos::b_item_origemClick(ui::Component*) {
  const db::Value v = F_PesquisaGlobal2->Open(SqlItens(nedtPedOrigem->Value()), 1, 1, 4, pgWordSearch);
  if (v.IsNull()) return;
  Edt_ItemOrigem->SetValue(v.AsFloat());
  Edt_ItemOrigemExit(Edt_ItemOrigem);
}

void TF_ExportacaoProdutosExpedidos::b_item_destinoClick(ui::Component*) {
  const db::Value v = F_PesquisaGlobal2->Open(SqlItens(nedtPedDestino->Value()), 1, 1, 4, pgWordSearch);
  if (v.IsNull()) return;
  Edt_ItemDestino->SetValue(v.AsFloat());
  Edt_ItemDestinoExit(Edt_ItemDestino);
}

// ---- moving -----------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick(ui::Component*) {
  // nTodos records which kind of move was started last: 0 for selected boxes, 1 for all from
  // origin to destination, 2 for all the way back.
  nTodos = 0;
  if (!Confirma("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?"))
    return;
  // MoveCaixas takes the receiving side before the giving side in its links and order numbers, but
  // the giving grid first. All of them are strings or doubles, so the compiler does not notice a
  // swapped pair.
  MoveCaixas(cxGridOrigemDBTableView1, cxGridDestinoDBTableView1, false, link_PedidoDestino, link_PedidoOrigem,
             nSeqItemPedidoDestino, nedtPedDestino->Value(), nedtPedOrigem->Value());
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick(ui::Component*) {
  nTodos = 1;
  // No question is asked during a cancellation, because there FormShow presses this button itself.
  if (!executandoCancelamentoNFe &&
      !Confirma("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"))
    return;
  MoveCaixas(cxGridOrigemDBTableView1, cxGridDestinoDBTableView1, true, link_PedidoDestino, link_PedidoOrigem,
             nSeqItemPedidoDestino, nedtPedDestino->Value(), nedtPedOrigem->Value());
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick(ui::Component*) {
  nTodos = 0;
  if (!Confirma("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?"))
    return;
  // For the way back the roles are exchanged: the order in the origin field receives the boxes, so
  // its link, item and number go in the destination parameters.
  MoveCaixas(cxGridDestinoDBTableView1, cxGridOrigemDBTableView1, false, link_PedidoOrigem, link_PedidoDestino,
             nSeqItemPedidoOrigem, nedtPedOrigem->Value(), nedtPedDestino->Value());
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick(ui::Component*) {
  nTodos = 2;
  if (!executandoCancelamentoNFe &&
      !Confirma("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"))
    return;
  MoveCaixas(cxGridDestinoDBTableView1, cxGridOrigemDBTableView1, true, link_PedidoOrigem, link_PedidoDestino,
             nSeqItemPedidoOrigem, nedtPedOrigem->Value(), nedtPedDestino->Value());
}

// Does the same as the \">>\" button but never asks for confirmation, so the caller has to have
// settled that.
void TF_ExportacaoProdutosExpedidos::MoveTodasCaixas() {
  nTodos = 1;
  MoveCaixas(cxGridOrigemDBTableView1, cxGridDestinoDBTableView1, true, link_PedidoDestino, link_PedidoOrigem,
             nSeqItemPedidoDestino, nedtPedDestino->Value(), nedtPedOrigem->Value());
}

void TF_ExportacaoProdutosExpedidos::ReabreListas() {
  for (db::Query* q : {&Q_Origem, &Q_Destino}) {
    // A list that was not open has no valid order or product behind it yet and stays closed.
    if (!q->Active()) continue;
    q->Close();
    q->Open();
  }
  AtualizaBotoes();
}

void TF_ExportacaoProdutosExpedidos::MoveCaixas(ui::DBGrid* origem, ui::DBGrid* destino, bool todos,
                                                 const std::string& linkDestino, const std::string& linkOrigem,
                                                 double seqItemPedidoDestino, double pedidoDestino,
                                                 double pedidoOrigem) {
  static_cast<void>(destino);
  // The giving grid decides which query is read. In the rest of this method origin and destination
  // mean the giving and the receiving side of this move, not the left and right half of the form.
  db::Query& fonte = origem == cxGridOrigemDBTableView1 ? Q_Origem : Q_Destino;
  if (!fonte.Active() || fonte.IsEmpty()) {
    // When a transfer is being undone, having nothing to move back is a normal result and not an
    // error.
    if (vDesfazerTransferenciaPedido) return;
    ErroBox("Nenhum Registro encontrado para transferir !");
  }
  // With the origin narrowed to one product, the receiving item has to be chosen as well. The test
  // reads the two fields of the form and therefore applies in both directions.
  if (Edt_ItemOrigem->Value() != 0 && Edt_ItemDestino->Value() == 0) ErroBox("Selecione o item de destino!");
  // Selecting everything lets a move of all boxes run through the same code as a move of a
  // selection.
  if (todos) origem->SelectAll();
  if (origem->SelectedCount() == 0)
    ErroBox("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
  if (pedidoOrigem == 0) ErroBox("É necessário selecionar o pedido onde se encontram as etiquetas !");
  if (pedidoDestino == 0) ErroBox("É necessário selecionar o pedido para onde serão movidas as etiquetas !");
  // The state is read again at the moment of the move, since the order may have been billed after
  // its number was entered. A return or a cancellation works on billed orders and skips the check.
  if (!executandoDevolucao && !executandoCancelamentoNFe) {
    const db::Value situacao = Sessao().QueryValue(
        ComLink("SELECT SITUACAO FROM TALVO_VEN.PEDIDO@L WHERE SEQUENCIAL_PEDIDO = :P", "@L", linkOrigem),
        {{"P", db::Value(pedidoOrigem)}});
    if (situacao.AsString() == "F") ErroBox("Não é permitido exportar caixas de Pedidos já Faturados!");
  }

  // The selected boxes, read before anything changes.
  struct Caixa {
    // produtoExpedido is the product of the box itself, which can differ from the product of the
    // order item it hangs on. It is the one used to look for a receiving item.
    db::Value lote, itemOrigem, numero, produtoExpedido;
    std::string produto;
  };
  std::vector<Caixa> caixas;
  for (const db::Bookmark& b : origem->SelectedRows()) {
    if (!fonte.BookmarkValid(b)) continue;
    fonte.GotoBookmark(b);
    caixas.push_back({fonte.FieldByName("ID_ITEM_PEDIDO_LOTE").Value(), fonte.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value(),
                      fonte.FieldByName("NUMERO_CAIXA").Value(), fonte.FieldByName("PRODUTO_EXPEDIDO").Value(),
                      fonte.FieldByName("PRODUTO").AsString()});
  }

  db::Database& base = DataModule_Library->Database1;
  db::Connection& c = Sessao();
  // A transaction is opened, committed and rolled back here only if none was running. Inside a
  // caller's transaction this method just passes the exception on, and undoing the work is up to
  // the caller.
  const bool propria = !base.InTransaction();
  fonte.DisableControls();
  try {
    if (propria) base.StartTransaction();
    // The category is read on the side the source order lives.
    const bool geraConsistencia =
        c.QueryValue(ComLink("SELECT NVL(CP.GERA_CONSISTENCIA_ENTRADA, 0) FROM TALVO_VEN.PEDIDO@L P"
                             "  JOIN TALVO_VEN.CATEGORIA_PEDIDO@L CP"
                             "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
                             " WHERE P.SEQUENCIAL_PEDIDO = :P",
                             "@L", linkOrigem),
                     {{"P", db::Value(pedidoOrigem)}})
            .AsFloat() == 1;
    const std::string sqlItemDestino = ComLink(kSqlItemDestino, "@L", linkDestino);
    // As sets, these hold each item once however many boxes it had. 30 boxes going from item 10 to
    // item 20 lead to one recalculation of each item instead of 30.
    std::set<double> itensOrigem, itensDestino;
    std::vector<db::Value> movidas;
    std::string relatorio, ultimoFaltante;
    for (const Caixa& cx : caixas) {
      db::Value itemDestino;
      {
        auto st = c.Prepare(sqlItemDestino);
        st.Bind("SEQUENCIAL_PEDIDO", db::Value(pedidoDestino));
        st.Bind("SEQUENCIAL_PRODUTO_EXPEDIDO", cx.produtoExpedido);
        st.Bind("SEQUENCIAL_ITEM_PEDIDO", db::Value(seqItemPedidoDestino));
        // Only the first row counts, and the order by match kind and then item number makes it the
        // best one. If item 40 is a composition containing the product and item 41 is the product
        // itself, the rows are (1, 41) and (2, 40), and the box goes to 41.
        if (st.Step()) itemDestino = st.Column(1);
      }
      if (itemDestino.IsNull()) {
        // The box stays; its product is named once in the report.
        if (cx.produto != ultimoFaltante) {
          if (relatorio.empty())
            relatorio = "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.";
          relatorio += "\n" + cx.produto;
          ultimoFaltante = cx.produto;
        }
        // A box without a receiving item skips everything below: no totals, no label record. The
        // other boxes still move and are committed, and the user learns of the rest from the
        // report.
        continue;
      }
      db::Params p{{"ID_ITEM_PEDIDO_LOTE", cx.lote}, {"SEQ_ITEM_PEDIDO_DESTINO", itemDestino}};
      if (linkOrigem == LOCAL && linkDestino == LOCAL) {
        // The row keeps its own number and is only hung on the other item. The order number is
        // stored in the row too and is taken from the new item in the same statement, so the two
        // cannot disagree.
        c.Execute("UPDATE /*PRG #6174*/ TALVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO,"
                  " SEQUENCIAL_PEDIDO = (SELECT I.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO I"
                  "                       WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO)"
                  " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE",
                  p);
        c.Execute("BEGIN talvo_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao(:id_item_pedido_lote); END;", p);
      } else if (linkOrigem == REMOTO && linkDestino == REMOTO) {
        // The object lives to the end of this branch, so replication mode on the remote side
        // covers both the update and the procedure call and is switched off before the next box.
        ModoReplicacao rpl(false, true);
        c.Execute("UPDATE /*PRG #6174*/ TALVO_VEN.ITEM_PEDIDO_LOTE@MASTER SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO,"
                  " SEQUENCIAL_PEDIDO = (SELECT I.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO@MASTER I"
                  "                       WHERE I.SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO)"
                  " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE",
                  p);
        c.Execute("BEGIN talvo_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao@master(:id_item_pedido_lote); END;",
                  p);
      } else {
        // Between the databases: a copy on the target side under its own number, the source row deleted.
        ModoReplicacao rpl(true, true);
        // Each marker gets its own side. From remote to local, \"@D\" disappears and \"@O\"
        // becomes \"@MASTER\"; from local to remote it is the reverse.
        std::string copia = ComLink(ComLink(kSqlCopiaLote, "@D", linkDestino), "@O", linkOrigem);
        // The copy has to come before the delete because it reads the source row. The new row gets
        // a number from the target's sequence, so ID_ITEM_PEDIDO_LOTE changes and only the box
        // number still identifies the box. The account, return and reception columns start out
        // null.
        c.Execute(copia, p);
        c.Execute(ComLink("DELETE /*PRG #6174*/ FROM TALVO_VEN.ITEM_PEDIDO_LOTE@O WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE",
                          "@O", linkOrigem),
                  p);
      }
      itensOrigem.insert(cx.itemOrigem.AsFloat());
      itensDestino.insert(itemDestino.AsFloat());
      movidas.push_back(cx.numero);
      // Only a box that moved leaves the source order's consistency behind.
      if (geraConsistencia)
        c.ExecuteWith("DELETE /*PRG #6174*/ FROM TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO"
                      " WHERE NUMERO_CAIXA = :NUMERO_CAIXA AND SEQUENCIAL_PEDIDO = :PEDIDO",
                      {{"NUMERO_CAIXA", cx.numero}, {"PEDIDO", db::Value(pedidoOrigem)}});
    }
    if (!movidas.empty()) {
      // In a return or a cancellation the giving order may already be billed, and its items are
      // left as they are. A remote giving order is not recalculated here either.
      if (linkOrigem == LOCAL && !executandoDevolucao && !executandoCancelamentoNFe)
        for (double item : itensOrigem)
          c.ExecuteWith("BEGIN talvo_ven.pkg_item_pedido_lote.atualiza_item_pedido(:item); END;", {{"item", item}});
      // The link follows directly after the table or procedure name, so the same two statements
      // serve both sides.
      const std::string at = linkDestino == REMOTO ? "@MASTER" : "";
      for (double item : itensDestino) {
        c.ExecuteWith("UPDATE /*PRG #6174*/ TALVO_VEN.ITEM_PEDIDO" + at +
                          " SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :item",
                      {{"item", item}});
        c.ExecuteWith("BEGIN talvo_ven.pkg_item_pedido_lote.atualiza_item_pedido" + at + "(:item); END;",
                      {{"item", item}});
      }
    }
    // The label control: a move back erases the record of the move it reverses.
    for (const db::Value& numero : movidas) {
      bool apaga = false;
      db::Value id;
      {
        auto st = c.Prepare(
            "SELECT /*PRG #6174*/ ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO"
            "  FROM TALVO_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :NUMERO_CAIXA ORDER BY ID_CONTROLE_ETIQUETA");
        st.Bind("NUMERO_CAIXA", numero);
        if (st.Step()) {
          id = st.Column(0);
          // The oldest record of the box is compared with this move in both directions. A first
          // move from order 100 to 200 finds nothing and inserts (100, 200); the move back has
          // giver 200 and receiver 100, finds o = 100 and d = 200, and deletes that record.
          const double o = st.Column(1).AsFloat(), d = st.Column(2).AsFloat();
          apaga = (o == pedidoOrigem && d == pedidoDestino) || (o == pedidoDestino && d == pedidoOrigem);
        }
      }
      if (apaga) {
        c.ExecuteWith("DELETE /*PRG #6174*/ FROM TALVO_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID",
                      {{"ID", id}});
      } else {
        c.ExecuteWith(
            "INSERT INTO /*PRG #6174*/ TALVO_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA,"
            " SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)"
            " VALUES (TALVO_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL, :NUMERO_CAIXA, :ORIGEM, :DESTINO, SYSDATE, USER)",
            {{"NUMERO_CAIXA", numero}, {"ORIGEM", db::Value(pedidoOrigem)}, {"DESTINO", db::Value(pedidoDestino)}});
      }
    }
    if (propria) base.Commit();
    // Set only when at least one box really moved, so a run in which no box found a receiving item
    // does not count as a transfer.
    if (!movidas.empty()) vCaixasTransferidas = true;
    fonte.EnableControls();
    ReabreListas();
    // Shown last, so that a transaction opened here is already committed and holds no locks while
    // the message waits for the user.
    if (!relatorio.empty()) ui::MessageDlg(relatorio, ui::mtInformation, ui::mbOK);
  } catch (...) {
    // An error can also come after the commit, for instance from reopening the lists. Then no
    // transaction is open any more and there is nothing to roll back.
    if (propria && base.InTransaction()) base.Rollback();
    fonte.EnableControls();
    // A second error while refreshing the lists is swallowed so that the throw below passes on the
    // one that stopped the move.
    try {
      ReabreListas();
    } catch (...) {
    }
    throw;
  }
}

// ---- the cancellation dialogs' interface ---------------------------------------

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double pedidoDestino, double pedidoOrigem) {
  if (pedidoDestino == 0 || pedidoOrigem == 0) return;
  // Has to be set before LocalizaPedido runs below, otherwise a billed origin would not be found.
  executandoCancelamentoNFe = true;
  vSimilarComposicao = false;
  // Only the values are filled in here. The checks and the links follow in FormShow, which runs
  // the exit handlers for every order number that is not 0.
  nedtPedOrigem->SetValue(pedidoOrigem);
  nedtPedDestino->SetValue(pedidoDestino);
  Edt_ItemOrigem->SetValue(0);
  Edt_ItemDestino->SetValue(0);
  std::string cliente;
  std::string link = LocalizaPedido(pedidoOrigem, true, cliente);
  if (link.empty()) link = LOCAL;
  // Decides how the form will behave: false lets FormShow move everything at once, true leaves the
  // move to the user. When the order was not found on either side the test runs against the local
  // tables.
  vSimilarComposicao = !OrigemCompostaOuSimilar(pedidoOrigem, link).empty();
  if (!vDesfazerTransferenciaPedido) ShowModal();
}

void TF_ExportacaoProdutosExpedidos::FormShow(ui::Component* sender) {
  TF_Single_Form::FormShow(sender);
  for (ui::SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
    b->SetEnabled(false);
  if (nedtPedOrigem->Value() != 0) {
    // An order filled in by another dialog is checked as if it had been typed, and its field is
    // then locked so that it cannot be exchanged.
    nedtPedOrigemExit(nedtPedOrigem);
    nedtPedOrigem->SetEnabled(false);
  }
  if (nedtPedDestino->Value() != 0) {
    nedtPedDestinoExit(nedtPedDestino);
    nedtPedDestino->SetEnabled(false);
  }
  // Normal use ends here. An undo ends here as well, because it moves the boxes in the opposite
  // direction by itself and must not trigger the move below.
  if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;
  if (!vSimilarComposicao) {
    Edt_ItemOrigem->SetEnabled(true);
    Edt_ItemOrigem->SetValue(0);
    // The origin list has to be open before the button is pressed, and the destination list too. A
    // product value of 0 on both sides takes in the whole order.
    ValidaItem(true);
    Edt_ItemDestino->SetEnabled(true);
    Edt_ItemDestino->SetValue(0);
    ValidaItem(false);
    btnOrigemDestinoTodos->SetEnabled(true);
    // On an empty list the button would end in the error message of MoveCaixas, so it is pressed
    // only when there are boxes.
    if (Q_Origem.Active() && !Q_Origem.IsEmpty()) btnOrigemDestinoTodos->Click();
  }
  // After the automatic move everything is locked and the user can only look at the result. For
  // composed or similar products the fields are opened again, apart from the order search buttons,
  // which stay off in both cases.
  const bool manual = vSimilarComposicao;
  for (ui::Control* ctl : std::initializer_list<ui::Control*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem,
                                                              Edt_ItemDestino, pnlMeio, btnDestinoOrigemTodos,
                                                              btnDestinoOrigem, btnOrigemDestinoTodos, b_item_origem,
                                                              b_item_destino})
    ctl->SetEnabled(manual);
  btnPsqPedOrigem->SetEnabled(false);
  btnPsqPedDestino->SetEnabled(false);
  // The loop above switched arrow buttons on without looking at the lists, so their state is
  // worked out again from what is open.
  if (manual) AtualizaBotoes();
}

void TF_ExportacaoProdutosExpedidos::FormClose(ui::Component*) {
  // Reset first, so the flag is true after closing only if this cancellation left the origin order
  // empty. With one box of twelve still there the count is 1 and the flag stays false.
  vFinalizadaTransferencia = false;
  if (!executandoCancelamentoNFe || nedtPedOrigem->Value() == 0) return;
  const double pedido = nedtPedOrigem->Value();
  std::string cliente;
  std::string link = link_PedidoOrigem.empty() ? LocalizaPedido(pedido, true, cliente) : link_PedidoOrigem;
  if (link.empty()) link = LOCAL;
  // Done when no box is left on the origin order (for every product of it).
  const db::Value restam = Sessao().QueryValue(
      ComLink("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE@L L"
              "  JOIN TALVO_VEN.ITEM_PEDIDO@L I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
              " WHERE I.SEQUENCIAL_PEDIDO = :P",
              "@L", link),
      {{"P", db::Value(pedido)}});
  vFinalizadaTransferencia = restam.AsInteger() == 0;
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double pedidoDestino,
                                                                              double pedidoOrigem) {
  // True means that the cancellation may go on, which includes the case that there was no pair of
  // orders to undo.
  if (pedidoDestino == 0 || pedidoOrigem == 0) return true;
  // Must be set before the next calls: it keeps SetarPedidoOrigemDestino from showing the form,
  // and FormShow from moving the boxes forward again.
  vDesfazerTransferenciaPedido = true;
  executandoCancelamentoNFe = true;
  vSimilarComposicao = false;
  SetarPedidoOrigemDestino(pedidoDestino, pedidoOrigem);
  // An earlier showing may have left these fields locked. FormShow is then called directly,
  // without a window, to run the order checks and fill in both links; an order refused there ends
  // the method through Abort.
  for (ui::NumberEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino}) e->SetEnabled(true);
  FormShow(this);
  // Composed and similar products are not moved back automatically. The user has to have done it
  // by hand, so here it is only checked that the destination order holds no more boxes, and any
  // left over block the cancellation.
  if (vSimilarComposicao) {
    std::string cliente;
    std::string link = link_PedidoDestino.empty() ? LocalizaPedido(pedidoDestino, false, cliente) : link_PedidoDestino;
    if (link.empty()) link = LOCAL;
    const db::Value restam = Sessao().QueryValue(
        ComLink("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE@L L"
                "  JOIN TALVO_VEN.ITEM_PEDIDO@L I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
                " WHERE I.SEQUENCIAL_PEDIDO = :P",
                "@L", link),
        {{"P", db::Value(pedidoDestino)}});
    if (restam.AsInteger() != 0) {
      ui::MessageDlg("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                     "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                     "Expedição\" de todos os Pedidos de Destino",
                     ui::mtError, ui::mbOK);
      return false;
    }
    return true;
  }
  Edt_ItemOrigem->SetValue(0);
  ValidaItem(true);
  Edt_ItemDestino->SetValue(0);
  ValidaItem(false);
  btnDestinoOrigemTodos->SetEnabled(true);
  // The handler runs without asking, because the cancellation flag is set. If the move fails its
  // exception leaves this method, so the flag below is cleared only after a move that ran through.
  if (Q_Destino.Active() && !Q_Destino.IsEmpty()) btnDestinoOrigemTodosClick(btnDestinoOrigemTodos);
  vCaixasTransferidas = false;
  return true;
}
