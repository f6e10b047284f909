/*
 * Runs the return of goods as a wizard of twelve stacked pages, whose route depends on the kind,
 * scope and weight-loss box read from F_DevolucaoMercadoria. FormShow picks the first page,
 * AvancarClick and VoltarClick choose the next ones, and the action buttons open order, title and
 * shipping forms, then unlock the way forward. For kinds that enter a reason, the update on page 0
 * comes first, because it creates the return id that later steps attach their records to. Conclui
 * and CancelarClick report the outcome to the screen through DevolucaoConcluida.
 * RegistraAssistenteDevolucao must run beforehand, since the wizard and two of its sub-forms are
 * opened through hooks it fills.
 */
#include "orders/U_DevolucaoMercadoriaAssistente.h"

#include <QTabBar>
#include <cmath>

#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "finance/U_Instrucao_Titulo.h"
#include "finance/U_Recebimento_Titulo.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "orders/U_DevolucaoDigitacaoPedido.h"
#include "orders/U_DevolucaoExportacaoProdutosManual.h"
#include "orders/U_DevolucaoMercadoria.h"
#include "orders/U_MotivoDevolucao.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

// The captions double as state: AvancarClick compares the button's text with kConcluir to decide
// between moving on and finishing. Changing a caption anywhere therefore changes what the button
// does.
const char* const kAvancar = "&Avançar >";
const char* const kConcluir = "&Concluir";

// Turns a null database value into 0, which the wizard uses throughout as "no number".
double Numero(const db::Value& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
// Direct statements run on the session of the same Database1 the wizard's queries are bound to, so
// they fall under the transaction held around the wizard.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Frees a sub-form when the step ends, also on a failure.
struct Libera {
  // May be null, in which case nothing is freed. In a function with several guards, the later ones
  // are destroyed first, so globals pointing at the form are reset before the form goes.
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// Indexed by page number: entry i is the text of Pagina[i]. The navigation switches use the same
// numbers, so inserting or reordering a text means renumbering the pages there too.
const char* const kTextos[12] = {
    "Clique em \"Atualiza Pedido Devolvido\" para lançar no pedido as quantidades devolvidas e os descontos.",
    "Clique em \"Instrução\" para conceder o abatimento nos títulos do pedido.",
    "Clique em \"Instrução\" para lançar a instrução de devolução integral nos títulos do pedido.",
    "Clique em \"Baixa Título\" para liquidar os títulos do cliente.",
    "Clique em \"Gerar Pedido\" para digitar o pedido de refaturamento dos produtos devolvidos.",
    "Clique em \"Instrução\" para lançar a instrução desejada nos títulos do pedido.",
    "Informe o motivo da Devolução:",
    "Clique em \"Título a Receber\" para lançar o título do valor da devolução.",
    "Transfira as caixas expedidas do pedido devolvido para o pedido gerado.",
    "Classificação: conceda o abatimento por instrução ou lance um título a pagar ao cliente.",
    "Informe o Pedido de Venda para Abatimento:",
    "Refaturamento: conceda a diferença por instrução ou lance um título a pagar ao cliente."};

}  // namespace

// Hook for the form that enters the re-invoicing order. It stays empty until
// RegistraAssistenteDevolucao fills it, and b_PedidoClick checks for that before calling.
std::function<void(TF_DevolucaoMercadoriaAssistente&)>& TF_DevolucaoMercadoriaAssistente::AbrePedidoDevolucao() {
  // A function-local static is built on first use, so the hook can be assigned from another unit
  // without depending on the order in which globals are initialised.
  static std::function<void(TF_DevolucaoMercadoriaAssistente&)> abre;
  return abre;
}

// Same kind of hook for typing shipped quantities by hand; b_ExpManualClick checks it before the
// call.
std::function<void(TF_DevolucaoMercadoriaAssistente&)>& TF_DevolucaoMercadoriaAssistente::AbreTransferenciaManual() {
  static std::function<void(TF_DevolucaoMercadoriaAssistente&)> abre;
  return abre;
}

// Wires the return screen, the wizard and the title detail together at run time. Assigning again
// replaces the earlier hook, so calling this twice does no harm.
void RegistraAssistenteDevolucao() {
  TF_DevolucaoMercadoria::AbreAssistente() = [](TF_DevolucaoMercadoria& tela) {
    // A new wizard is built for each opening and freed once ShowModal returns, so the reason, the
    // abatement order and the button states do not carry over to the next return.
    auto* assistente = ui::Form::Create<TF_DevolucaoMercadoriaAssistente>(&tela);
    Libera libera{assistente};
    assistente->ShowModal();
  };
  // "&Gerar Pedido": the return order form enters a new order on the wizard's order record.
  TF_DevolucaoMercadoriaAssistente::AbrePedidoDevolucao() = [](TF_DevolucaoMercadoriaAssistente& assistente) {
    auto* form = ui::Form::Create<TF_DevolucaoDigitacaoPedido>(&assistente);
    Libera libera{form};
    // Q_Pedido is passed already open on the returned order: b_PedidoClick loads it just before
    // calling this hook.
    form->NovoRegistro(assistente.Q_Pedido);
  };
  // "Exportação dos Produtos - Manual": the shipped quantities typed per product of the re-invoicing order.
  TF_DevolucaoMercadoriaAssistente::AbreTransferenciaManual() = [](TF_DevolucaoMercadoriaAssistente& assistente) {
    auto* form = ui::Form::Create<TF_DevolucaoExportacaoProdutosManual>(&assistente);
    Libera libera{form};
    form->ShowModal();
  };
  // The receivable title detail saves into the return's transaction while the running wizard asks for it.
  TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() = [] {
    // The wizard's destructor clears the pointer, so this answers false when no wizard exists, and
    // a title detail opened from elsewhere is not treated as part of a return.
    return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao;
  };
}

// Builds the static parts: queries, the statements for the order record, the twelve pages and
// their handlers. What depends on the chosen kind of return is left to FormShow, which runs when
// the wizard is shown.
TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(ui::Component* owner)
    : ui::Form(owner, "F_DevolucaoMercadoriaAssistente") {
  SetCaption("Assistente - Devolução Mercadoria");
  SetPosition(ui::Position::ScreenCenter);
  SetBorderIcons(ui::biMinimize);  // no close box: left only through its buttons
  SetClientSize(620, 340);
  // Published before the form is shown, because the title hook and the sub-forms reach the running
  // wizard through this pointer.
  F_DevolucaoMercadoriaAssistente = this;
  for (db::Query* q : {&Q_Pedido, &Q_PedidoAgrupado, &Q_Verifica_Categoria, &Q_ValidaPedido})
    q->SetDatabase(&DataModule_Library->Database1);
  // Creates the return header. The five input parameters are filled by B_GerarPedidoClick, and the
  // output one brings back the id under which the items and the payable title are recorded.
  StoredProc1.SetDatabase(&DataModule_Library->Database1);
  StoredProc1.StoredProcName = "TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO";
  StoredProc1.Params().CreateParam(db::FieldType::Float, "P_SEQUENCIAL_PEDIDO");
  StoredProc1.Params().CreateParam(db::FieldType::Float, "P_SEQUENCIAL_NOTA_SAIDA");
  StoredProc1.Params().CreateParam(db::FieldType::Float, "P_CODIGO_MOTIVO_DEVOLUCAO");
  StoredProc1.Params().CreateParam(db::FieldType::String, "P_TIPO_DEVOLUCAO");
  StoredProc1.Params().CreateParam(db::FieldType::Float, "P_SEQUENCIAL_PEDIDO_ABATIMENTO");
  StoredProc1.Params().CreateParam(db::FieldType::Float, "P_ID_DEVOLUCAO_PEDIDO", db::ParamDirection::Output);
  // With cached updates, edits to the order record stay in the dataset until they are applied, and
  // then go out through the three statements of UPD_Pedido. The joined query itself could not be
  // written back directly, since it mixes columns from many tables.
  Q_Pedido.SetCachedUpdates(true);
  Q_Pedido.SetUpdateObject(&UPD_Pedido);
  // The order record of the return order form: the order with the codes its header types.
  Q_Pedido.SQL().SetLines(
      {"SELECT /*PRG#5123*/ P.*, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA_PRECO, CP.CODIGO_CONDICAO_PAGAMENTO,",
       "       CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
       "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.FANTASIA NOME_FANTASIA_CLIENTE, TC.NUMERO_TABELA TABELA_CLIENTE,",
       "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.FANTASIA NOME_FANTASIA_REPRESENTANTE,",
       "       EQ.CODIGO_EQUIPE_VENDA, EQ.DESCRICAO DESCRICAO_EQUIPE_VENDA, RV.NOME REGIAO_VENDA,",
       "       CAT.DESCRICAO DESCRICAO_CATEGORIA, ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
       "       SC.DESCRICAO DESCRICAO_SECAO_COMERCIAL, EMP.RAZAO_SOCIAL",
       "  FROM TALVO_VEN.PEDIDO P",
       "  LEFT JOIN TALVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO",
       "  LEFT JOIN TALVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
       "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
       "  LEFT JOIN TALVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE",
       "  LEFT JOIN TALVO_VEN.TABELA_PRECO TC ON TC.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO",
       "  LEFT JOIN TALVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
       "  LEFT JOIN TALVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE",
       "  LEFT JOIN TALVO_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA",
       "  LEFT JOIN TALVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA",
       "  LEFT JOIN TALVO_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
       "  LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
       "  LEFT JOIN TALVO_VEN.SECAO_COMERCIAL SC ON SC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL",
       "  LEFT JOIN TALVO_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
       " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO > 0 AND NVL(P.SITUACAO, 'A') <> 'C'"});
  // The descriptions come through outer joins: a header without them is still a whole order.
  Q_Pedido.AfterOpen = [this](db::DataSet&) {
    for (const char* c : {"DESCRICAO_TABELA_PRECO", "DESCRICAO_CONDICAO_PAGAMENTO", "RAZAO_SOCIAL_CLIENTE",
                          "CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE", "TABELA_CLIENTE", "CODIGO_ENTIDADE_REPRESENTANTE",
                          "NOME_FANTASIA_REPRESENTANTE", "CODIGO_EQUIPE_VENDA", "DESCRICAO_EQUIPE_VENDA", "REGIAO_VENDA",
                          "DESCRICAO_CATEGORIA", "DESCRICAO_ESPECIE_COBRANCA", "DESCRICAO_SECAO_COMERCIAL", "RAZAO_SOCIAL",
                          "NUMERO_TABELA", "CODIGO_CONDICAO_PAGAMENTO"})
      Q_Pedido.FieldByName(c).Required = false;
  };
  // Column list of the insert. It must keep the same order and length as the value list below:
  // both hold 23 entries, and a shift by one would store values in the wrong columns.
  const char* const colunas =
      "DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
      " CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA,"
      " DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO,"
      " ID_ESPECIE_COBRANCA, MERCADO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, ID_SECAO_COMERCIAL,"
      " ID_EQUIPE_VENDA";
  // NVL fills what the header may leave empty: the four discounts become 0, the client's order
  // number becomes 'S/N' and the market becomes 'I'.
  const char* const valores =
      ":DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO,"
      " :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, :DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0),"
      " NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_DUPLICATA, 0), NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'),"
      " :OBSERVACAO, :OBSERVACAO_NOTA, :USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, NVL(:MERCADO, 'I'),"
      " :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA";
  // The key, number, company, situation and loading order are written here and not by the update
  // below, so they keep their first value when the order is edited later.
  UPD_Pedido.InsertSQL.SetText(std::string("INSERT /*PRG#5122*/ INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO,"
                                           " CODIGO_EMPRESA, SITUACAO, ORDEM_CARREGAMENTO, ") +
                               colunas + ") VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :SITUACAO," +
                               " :ORDEM_CARREGAMENTO, " + valores + ")");
  // Uses the same NVL defaults as the insert and also writes columns the insert leaves out, such
  // as COMISSAO, VALOR_FRETE and the two CODIGO_NATUREZA fields. The row is found by the OLD_ key,
  // the value it had when it was read.
  UPD_Pedido.ModifySQL.SetText(
      "UPDATE /*PRG#5122*/ TALVO_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO,"
      " SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE = :CODIGO_CLIENTE,"
      " SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,"
      " CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, DATA_CHEGADA = :DATA_CHEGADA,"
      " DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0), DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0),"
      " DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0), DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0),"
      " PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'), OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA,"
      " USUARIO_DIGITACAO = :USUARIO_DIGITACAO, FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,"
      " MERCADO = NVL(:MERCADO, 'I'), SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,"
      " DATA_CANCELAMENTO = :DATA_CANCELAMENTO, DATA_ENTREGA = :DATA_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,"
      " ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA, COMISSAO = NVL(:COMISSAO, 0), SEQUENCIAL_COTA = :SEQUENCIAL_COTA,"
      " SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO,"
      " VALOR_FRETE = :VALOR_FRETE, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,"
      " CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
  UPD_Pedido.DeleteSQL.SetText("DELETE /*PRG#5122*/ FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
  // Finds the distribution orders that include the returned order, with an invoice whose situation
  // is neither 'C' nor 'R' and with receivable titles linked to them. An empty situation counts as
  // 'G' and passes. The sort matters because PrimeiroPedidoAgrupado takes the first row: the
  // lowest order number, then its lowest invoice.
  Q_PedidoAgrupado.SQL().SetLines(
      {"SELECT /*PRG#5123*/ D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL",
       "  FROM TALVO_VEN.DISTRIBUICAO_PEDIDO D",
       "  JOIN TALVO_VEN.ITEM_DISTRIBUICAO_PEDIDO IP ON IP.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO",
       "  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO",
       " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')",
       "   AND EXISTS (SELECT 1 FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R",
       "                 JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
       "                WHERE R.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)",
       " ORDER BY D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA"});
  // Supplies the category's operation, which decides after page 0 whether a return of kind 4 ends
  // at once or goes on to the instruction.
  Q_Verifica_Categoria.SQL().SetLines(
      {"SELECT /*PRG#5123*/ C.DESCRICAO, C.OPERACAO OPERACAO_CATEGORIA FROM TALVO_VEN.PEDIDO P",
       "  JOIN TALVO_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
       " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
  // Serves two callers. CurrencyEdit2Exit passes one order number to check it; SpeedButton38Click
  // passes 0, which switches that filter off and lists the candidates. Either way an order
  // qualifies by having the same client and representative and at least one linked title without
  // DATA_BAIXA.
  Q_ValidaPedido.SQL().SetLines(
      {"SELECT /*PRG#5123*/ P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\",",
       "       P.SEQUENCIAL_ROMANEIO \"Romaneio\", P.DATA_EMISSAO \"Emissão\"",
       "  FROM TALVO_VEN.PEDIDO P",
       " WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE AND P.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
       "   AND (:SEQUENCIAL_PEDIDO = 0 OR P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)",
       "   AND EXISTS (SELECT 1 FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R",
       "                 JOIN TALVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
       "                WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL)",
       " ORDER BY P.SEQUENCIAL_PEDIDO"});

  Notebook1 = new ui::PageControl(this, "Notebook1", this);
  Notebook1->SetAlign(ui::Align::Client);
  // The pages share one layout and one set of three navigation buttons, held in arrays so that a
  // page number is enough to reach its buttons.
  for (int i = 0; i < 12; ++i) {
    const std::string n = std::to_string(i);
    Pagina[i] = new ui::TabSheet(this, "Pagina" + n, Notebook1);
    Pagina[i]->SetCaption("Pagina" + n);
    auto* lado = new ui::Panel(this, "pnlImagem" + n, Pagina[i]);
    lado->SetBounds(0, 0, 150, 340);
    lado->setStyleSheet("background-color: #2f5f8a;");
    auto* titulo = new ui::Label(this, "lblTitulo" + n, lado, "Devolução", QRect(12, 20, 130, 20));
    titulo->setStyleSheet("color: white; font-weight: bold;");
    Texto[i] = new ui::Label(this, "lblTexto" + n, Pagina[i], kTextos[i], QRect(166, 16, 440, 60));
    Texto[i]->SetWordWrap(true);
    B_Cancelar[i] = new ui::Button(this, "B_Cancelar" + n, Pagina[i]);
    B_Cancelar[i]->SetCaption("&Cancelar");
    B_Cancelar[i]->SetBounds(270, 296, 100, 28);
    B_Voltar[i] = new ui::Button(this, "B_Voltar" + n, Pagina[i]);
    B_Voltar[i]->SetCaption("< &Voltar");
    B_Voltar[i]->SetBounds(400, 296, 100, 28);
    B_Avancar[i] = new ui::Button(this, "B_Avancar" + n, Pagina[i]);
    B_Avancar[i]->SetCaption(kAvancar);
    B_Avancar[i]->SetBounds(506, 296, 100, 28);
    // The page index is captured by value: the handlers run long after the loop variable is gone.
    // The number tells the shared click methods which page was left.
    B_Cancelar[i]->OnClick = [this, i](ui::Component*) { ui::Dispatch(this, [this, i] { CancelarClick(i); }); };
    B_Voltar[i]->OnClick = [this, i](ui::Component*) { ui::Dispatch(this, [this, i] { VoltarClick(i); }); };
    B_Avancar[i]->OnClick = [this, i](ui::Component*) { ui::Dispatch(this, [this, i] { AvancarClick(i); }); };
  }
  // Hiding the tab bar keeps the clerk from jumping between pages, so the page changes through
  // MostraPagina and the route rules hold. The lookup gives null when there is no tab bar.
  if (auto* barra = Notebook1->findChild<QTabBar*>()) barra->hide();
  // Creates an action button at a common left edge and width. Pages with two actions, 8 and 9,
  // place the second one at 140, below the first at 100.
  auto acao = [this](int pagina, const char* nome, const char* texto, int y) {
    auto* b = new ui::Button(this, nome, Pagina[pagina]);
    b->SetCaption(texto);
    b->SetBounds(166, y, 260, 30);
    return b;
  };
  B_GerarPedido = acao(0, "B_GerarPedido", "&Atualiza Pedido Devolvido", 100);
  B_Instrucao = acao(1, "B_Instrucao", "&Instrução", 100);
  SpeedButton6 = acao(2, "SpeedButton6", "&Instrução", 100);
  B_BaixaTitulo = acao(3, "B_BaixaTitulo", "&Baixa Título", 100);
  b_Pedido = acao(4, "b_Pedido", "&Gerar Pedido", 100);
  SpeedButton4 = acao(5, "SpeedButton4", "&Instrução", 100);
  SpeedButton20 = acao(7, "SpeedButton20", "&Título a Receber", 100);
  SpeedButton22 = acao(8, "SpeedButton22", "Exportação dos Produtos Expedidos", 100);
  b_ExpManual = acao(8, "b_ExpManual", "Exportação dos Produtos - Manual", 140);
  SpeedButton33 = acao(9, "SpeedButton33", "&Instrução", 100);
  SpeedButton37 = acao(9, "SpeedButton37", "&Título Pagar", 140);
  B_GerarPedido->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick);
  // Pages 1, 5 and 9 share one handler for the ordinary instruction. Page 2 has its own, because
  // its instruction covers the returned order as a whole.
  for (ui::Button* b : {B_Instrucao, SpeedButton4, SpeedButton33})
    b->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::InstrucaoClick);
  SpeedButton6->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton6Click);
  B_BaixaTitulo->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick);
  b_Pedido->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::b_PedidoClick);
  SpeedButton20->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton20Click);
  SpeedButton22->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton22Click);
  b_ExpManual->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::b_ExpManualClick);
  SpeedButton37->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton37Click);

  new ui::Label(this, "lbMotivo", Pagina[6], "Motivo", QRect(166, 84, 100, 14));
  CurrencyEdit1 = new ui::NumberEdit(this, "CurrencyEdit1", Pagina[6]);
  CurrencyEdit1->SetBounds(166, 100, 80, 21);
  // The field holds a code and not an amount, hence no decimals and no thousands separator.
  CurrencyEdit1->SetDecimalPlaces(0);
  CurrencyEdit1->SetThousands(false);
  CurrencyEdit1->OnExit = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit);
  SpeedButton17 = new ui::SpeedButton(this, "SpeedButton17", Pagina[6]);
  SpeedButton17->SetCaption("...");
  SpeedButton17->SetHint("Pesquisa motivos");
  SpeedButton17->SetBounds(250, 100, 22, 21);
  SpeedButton17->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton17Click);
  SpeedButton21 = new ui::SpeedButton(this, "SpeedButton21", Pagina[6]);
  SpeedButton21->SetCaption("Motivos");
  SpeedButton21->SetHint("Cadastro de motivos de devolução");
  SpeedButton21->SetBounds(276, 100, 70, 21);
  SpeedButton21->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton21Click);
  Label16 = new ui::Label(this, "Label16", Pagina[6], "", QRect(166, 128, 440, 16));

  new ui::Label(this, "lbPedidoAbatimento", Pagina[10], "Pedido", QRect(166, 84, 100, 14));
  CurrencyEdit2 = new ui::NumberEdit(this, "CurrencyEdit2", Pagina[10]);
  CurrencyEdit2->SetBounds(166, 100, 100, 21);
  CurrencyEdit2->SetDecimalPlaces(0);
  CurrencyEdit2->SetThousands(false);
  // The order cannot be typed: it arrives through the lookup button or F3, which then run the same
  // check as leaving the field.
  CurrencyEdit2->SetReadOnly(true);
  CurrencyEdit2->OnExit = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit);
  SpeedButton38 = new ui::SpeedButton(this, "SpeedButton38", Pagina[10]);
  SpeedButton38->SetCaption("...");
  SpeedButton38->SetBounds(270, 100, 22, 21);
  SpeedButton38->OnClick = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::SpeedButton38Click);

  cxRadioGroup1 = new ui::RadioGroup(this, "cxRadioGroup1", Pagina[11]);
  cxRadioGroup1->SetBounds(166, 96, 260, 70);
  cxRadioGroup1->SetItems({"Instrução", "Título a Pagar"});
  // The instruction is preselected, so leaving page 11 without touching the choice leads to page
  // 1.
  cxRadioGroup1->SetItemIndex(0);

  // F3 in a coded field opens its lookup; Enter leaves the reason code.
  SetKeyPreview(true);
  OnKeyDown = [this](ui::Component*, int& key, int) {
    // The form previews keys, so the current page decides which lookup F3 opens; on the other
    // pages the key does nothing here.
    if (key == Qt::Key_F3 && PaginaAtual() == 6) ui::Dispatch(this, [this] { SpeedButton17Click(SpeedButton17); });
    if (key == Qt::Key_F3 && PaginaAtual() == 10) ui::Dispatch(this, [this] { SpeedButton38Click(SpeedButton38); });
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && PaginaAtual() == 6)
      ui::Dispatch(this, [this] { CurrencyEdit1Exit(CurrencyEdit1); });
  };
  OnShow = ui::Handler(this, &TF_DevolucaoMercadoriaAssistente::FormShow);
}

// The comparison keeps the destruction of one wizard from clearing the pointer of another that has
// registered itself since.
TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
  if (F_DevolucaoMercadoriaAssistente == this) F_DevolucaoMercadoriaAssistente = nullptr;
}

// Single access point to the return screen. It throws when the screen is gone, so callers can use
// the reference without checking it.
TF_DevolucaoMercadoria& TF_DevolucaoMercadoriaAssistente::Tela() const {
  if (!F_DevolucaoMercadoria) throw std::runtime_error("A tela de devolução de produtos não está aberta.");
  return *F_DevolucaoMercadoria;
}
int TF_DevolucaoMercadoriaAssistente::Tipo() const { return Tela().DezeziRadioGroup1->ItemIndex(); }
// Index 1 means the whole order is returned; another index, including no selection, counts as
// partial.
bool TF_DevolucaoMercadoriaAssistente::Integral() const { return Tela().DezeziRadioGroup2->ItemIndex() == 1; }
bool TF_DevolucaoMercadoriaAssistente::QuebraPeso() const { return Tela().CheckBox1->Checked(); }

int TF_DevolucaoMercadoriaAssistente::PaginaAtual() const { return Notebook1->ActivePageIndex(); }
// Changes the page and nothing else. Buttons keep the state they had when the page was last shown,
// so callers set them when that state no longer fits.
void TF_DevolucaoMercadoriaAssistente::MostraPagina(int pagina) { Notebook1->SetActivePageIndex(pagina); }

// Maps the screen's choices to the one-letter type the database package receives. The weight-loss
// box wins over the kind: kind 8 gives "O", but with the box checked it gives "Q". Kinds 0, 2, 5,
// 6 and 7 share "D".
std::string TF_DevolucaoMercadoriaAssistente::TipoDevolucao() const {
  if (QuebraPeso()) return "Q";
  switch (Tipo()) {
    case 3:
    case 4:
      return "B";
    case 1:
      return "R";
    case 8:
      return "O";
    default:
      return "D";
  }
}

// Finds the distribution order, or its invoice, that billed the returned order. The argument also
// selects the result: the screen's NotaSaidaDevolucao asks for the invoice, another value for the
// order. With order 500, invoice 9001 and a first row of (800, 9001), passing 500 gives 800 and
// passing 9001 gives 9001. Without a row the argument comes back unchanged.
double TF_DevolucaoMercadoriaAssistente::PrimeiroPedidoAgrupado(double campo) const {
  // Reopening the query changes it, though the method is const to its callers. The cast confines
  // that to this cache-like member.
  auto& q = const_cast<db::Query&>(Q_PedidoAgrupado);
  q.Close();
  q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Tela().PedidoDevolucao);
  q.Open();
  if (q.IsEmpty()) return campo;
  return campo == Tela().NotaSaidaDevolucao ? Numero(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value())
                                            : Numero(q.FieldByName("SEQUENCIAL_PEDIDO").Value());
}

// Chooses the order whose titles receive the instruction. An abatement order picked on page 10
// comes first, but only for type "O"; next comes the distribution order, when the returned one was
// billed in a group; otherwise it is the returned order itself. It relies on tipo_devolucao, which
// B_GerarPedidoClick sets on page 0.
double TF_DevolucaoMercadoriaAssistente::PedidoInstrucao() const {
  if (tipo_devolucao == "O" && sequencial_pedido_abatimento != 0) return sequencial_pedido_abatimento;
  if (Tela().PedidoAgrupado == 1) return PrimeiroPedidoAgrupado(Tela().PedidoDevolucao);
  return Tela().PedidoDevolucao;
}

// Looks up the instruction code configured for this return. A null value means there is no code to
// suggest: the parameters are closed or empty, or the kind has none, as with 2, 5 and 7.
db::Value TF_DevolucaoMercadoriaAssistente::CodigoInstrucao(bool integralSomente) const {
  db::Query& p = Tela().Q_Parametros;
  if (!p.Active() || p.IsEmpty()) return db::Value();
  const int tipo = Tipo();
  const auto campo = [&](const char* c) { return p.FieldByName(c).Value(); };
  // The integral step of page 2 accepts kinds 0 and 1 alone and ignores the weight-loss box.
  if (integralSomente) {
    if (tipo == 0 || tipo == 1) return campo(Integral() ? "CODIGO_INSTRUCAO_INTEGRAL" : "CODIGO_INSTRUCAO_PARCIAL");
    return db::Value();
  }
  // Tested before the general rule for kind 0, which would otherwise take the weight-loss case.
  // Kind 0 with the box checked gives CLASSIFICACAO_SEM_ENVIO, while kind 1 with the box checked
  // still gives the integral or partial code.
  if (tipo == 6 || (tipo == 0 && QuebraPeso())) return campo("CLASSIFICACAO_SEM_ENVIO");
  if (tipo == 0 || tipo == 1) return campo(Integral() ? "CODIGO_INSTRUCAO_INTEGRAL" : "CODIGO_INSTRUCAO_PARCIAL");
  if (tipo == 3 || tipo == 4) return campo("CODIGO_BONIFICACAO");
  if (tipo == 8) return campo("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
  return db::Value();
}

// Puts captions and buttons in their starting state, then picks the first page from the kind of
// return.
void TF_DevolucaoMercadoriaAssistente::FormShow(ui::Component*) {
  sequencial_pedido_abatimento = 0;
  atualiza_item = false;
  for (int i = 0; i < 12; ++i) {
    // Pages 3, 7 and 9 end the wizard: their last button is "&Concluir" from the start.
    B_Avancar[i]->SetCaption(i == 3 || i == 7 || i == 9 ? kConcluir : kAvancar);
    B_Avancar[i]->SetEnabled(true);
    B_Voltar[i]->SetEnabled(true);
    B_Cancelar[i]->SetEnabled(true);
  }
  B_GerarPedido->SetEnabled(true);
  // Kind 2 needs neither a reason nor an order update. It starts on the instruction page, which is
  // also its last, and the finish button waits until InstrucaoClick has run.
  if (Tipo() == 2) {
    MostraPagina(5);
    B_Voltar[5]->SetEnabled(false);
    B_Avancar[5]->SetCaption(kConcluir);
    B_Avancar[5]->SetEnabled(false);
  } else {
    // The other kinds start with the reason; moving on stays blocked until CurrencyEdit1Exit has
    // accepted a code.
    MostraPagina(6);
    B_Avancar[6]->SetEnabled(false);
  }
  B_Voltar[0]->SetEnabled(false);
  B_Voltar[6]->SetEnabled(false);
  Tela().AssistenteAberto = 1;
}

// --- page 6: the reason ------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit(ui::Component*) {
  const double codigo = CurrencyEdit1->Value();
  // An empty field reads as 0. The old description is cleared, so it cannot be taken for that of a
  // missing code, and the focus returns to the field when it can take it.
  if (codigo == 0) {
    B_Avancar[6]->SetEnabled(false);
    Label16->SetCaption("");
    ui::MessageDlg("É necessário informar o motivo da Devolução! ", ui::mtWarning, ui::mbOK);
    if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
    return;
  }
  const db::Value d = BuscaCampo("TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO", "CODIGO_MOTIVO_DEVOLUCAO_VENDA",
                                 db::Value(codigo));
  Label16->SetCaption(d.IsNull() ? std::string() : d.AsString());
  B_Avancar[6]->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton17Click(ui::Component*) {
  // The search form is shared and owned by the application, so it is created once and outlives the
  // wizard. For that reason no Libera guards it.
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value v = F_PesquisaGlobal2->Open(
      "SELECT /*PRG#5123*/ CODIGO_MOTIVO_DEVOLUCAO_VENDA \"Código\", DESCRICAO \"Descrição\""
      " FROM TALVO_VEN.MOTIVO_DEVOLUCAO_VENDA",
      1, 2, 0, pgWordSearch);
  // A null result means nothing was chosen, so the code already in the field stays.
  if (v.IsNull()) return;
  CurrencyEdit1->SetValue(v.AsFloat());
  // Called directly so that a reason picked from the list gets its description and unlocks the
  // page just like a typed one.
  CurrencyEdit1Exit(CurrencyEdit1);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click(ui::Component*) {
  auto* lista = ui::Form::Create<TF_MotivoDevolucao>(this);
  Libera libera{lista};
  lista->ShowModal();
}

// --- page 10: the order that takes the abatement ---------------------------------

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit(ui::Component*) {
  const double escolhido = CurrencyEdit2->Value();
  bool valido = false;
  if (escolhido > 0) {
    Q_ValidaPedido.Close();
    Q_ValidaPedido.ParamByName("CODIGO_CLIENTE").SetAsFloat(Tela().ClienteDevolucao);
    // The representative is read from the returned order, so the abatement stays with the same
    // client and the same representative.
    Q_ValidaPedido.ParamByName("CODIGO_REPRESENTANTE")
        .SetValue(BuscaCampo("TALVO_VEN.PEDIDO", "CODIGO_REPRESENTANTE", "SEQUENCIAL_PEDIDO",
                             db::Value(Tela().PedidoDevolucao)));
    Q_ValidaPedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(escolhido);
    Q_ValidaPedido.Open();
    valido = !Q_ValidaPedido.IsEmpty();
  }
  // The stored number feeds the update on page 0 and later PedidoInstrucao, so it is taken over
  // only after the check.
  if (valido) sequencial_pedido_abatimento = escolhido;
  B_Avancar[10]->SetEnabled(valido);
}

// Offers the orders that can take the abatement, reusing the text of Q_ValidaPedido so that the
// list and the check follow the same conditions.
void TF_DevolucaoMercadoriaAssistente::SpeedButton38Click(ui::Component*) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  // The search form is given finished SQL text without parameters, so the numbers are formatted
  // without decimals or separators. A missing representative becomes 0.
  const std::string representante =
      db::FormatFloat("0", Numero(BuscaCampo("TALVO_VEN.PEDIDO", "CODIGO_REPRESENTANTE", "SEQUENCIAL_PEDIDO",
                                             db::Value(Tela().PedidoDevolucao))));
  std::string sql = Q_ValidaPedido.SQL().Text();
  // The lookup lists every order of the selection: numbers of the return, never typed text.
  const auto troca = [&sql](const std::string& de, const std::string& para) {
    // The search resumes after the inserted text, so a replacement is not scanned again. The
    // leading colon in the name keeps columns such as P.CODIGO_CLIENTE untouched.
    for (size_t p = sql.find(de); p != std::string::npos; p = sql.find(de, p + para.size())) sql.replace(p, de.size(), para);
  };
  // For client 120 the condition becomes P.CODIGO_CLIENTE = 120.
  troca(":CODIGO_CLIENTE", db::FormatFloat("0", Tela().ClienteDevolucao));
  troca(":CODIGO_REPRESENTANTE", representante);
  // Both occurrences become 0, so the condition starts with 0 = 0 and no longer restricts the list
  // to one order.
  troca(":SEQUENCIAL_PEDIDO", "0");
  const db::Value v = F_PesquisaGlobal2->Open(sql, 1, 1, 3, pgSingle);
  if (v.IsNull()) return;
  CurrencyEdit2->SetValue(v.AsFloat());
  // Repeats the check on the chosen order, which stores it and unlocks the next button.
  CurrencyEdit2Exit(CurrencyEdit2);
}

// --- page 0: updating the returned order -------------------------------------------

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(ui::Component*) {
  if (ui::MessageDlg("Confirma atualização do pedido? ", ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes) return;
  TF_DevolucaoMercadoria& tela = Tela();
  // Kept in a member because PedidoInstrucao needs the same type on the later instruction pages.
  tipo_devolucao = TipoDevolucao();
  const double motivo = CurrencyEdit1->Value();
  // Without an abatement order a null is sent, not 0, so the package does not receive an order
  // number that does not exist.
  const db::Value abatimento = sequencial_pedido_abatimento != 0 ? db::Value(sequencial_pedido_abatimento) : db::Value();
  db::Connection& s = Sessao();
  // The whole update is one step: a failure undoes what it wrote, so trying again applies each item once.
  try {
    // The scope undoes the work unless it is released. An exception destroys it before the catch
    // block runs, so the database is already back in place while the error message waits for the
    // clerk.
    db::Connection::StatementScope passo(s);
    StoredProc1.ParamByName("P_SEQUENCIAL_PEDIDO").SetAsFloat(tela.PedidoDevolucao);
    // When the order was billed in a group, the invoice is that of the distribution order,
    // although the order parameter above still names the returned order itself.
    StoredProc1.ParamByName("P_SEQUENCIAL_NOTA_SAIDA")
        .SetAsFloat(tela.PedidoAgrupado == 1 ? PrimeiroPedidoAgrupado(tela.NotaSaidaDevolucao) : tela.NotaSaidaDevolucao);
    StoredProc1.ParamByName("P_CODIGO_MOTIVO_DEVOLUCAO").SetAsFloat(motivo);
    StoredProc1.ParamByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO").SetValue(abatimento);
    StoredProc1.ParamByName("P_TIPO_DEVOLUCAO").SetAsString(tipo_devolucao);
    StoredProc1.ExecProc();
    // Has to be read before the loop, as the id ties the item calls to the header just created.
    const double id = StoredProc1.ParamByName("P_ID_DEVOLUCAO_PEDIDO").AsFloat();
    db::MemTable& itens = tela.Q_WorkItemPedido;
    for (itens.First(); !itens.Eof(); itens.Next())
      s.ExecuteWith("BEGIN TALVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(:id, :pedido, :motivo, :produto, :tipo,"
                    " :desconto, :quantidade, :abatimento); END;",
                    {{"id", db::Value(id)},
                     {"pedido", db::Value(tela.PedidoDevolucao)},
                     {"motivo", db::Value(motivo)},
                     {"produto", itens.FieldByName("SEQUENCIAL_PRODUTO").Value()},
                     {"tipo", db::Value(tipo_devolucao)},
                     {"desconto", db::Value(itens.FieldByName("DESCONTO").AsFloat())},
                     {"quantidade", db::Value(itens.FieldByName("QUANTIDADE").AsFloat())},
                     {"abatimento", abatimento}});
    // Puts the cursor of the screen's item table back on the first row after the loop ran it to
    // the end.
    itens.First();
    // Reached when the header and the items have gone through; from here on the end of the scope
    // no longer undoes them. The wider transaction still decides whether they are committed.
    passo.Release();
    // Set after the release, so a failed attempt does not leave the screen with the id of a return
    // that was undone.
    tela.IdDevolucaoPedido = id;
  } catch (const ui::EAbort&) {
    // A deliberate abort travels on without the error box. This handler has to precede the general
    // one, which could otherwise catch it first.
    throw;
  } catch (const std::exception& e) {
    // Later steps need a recorded return, so moving on is blocked, while the update button stays
    // available for a retry.
    atualiza_item = false;
    B_Avancar[0]->SetEnabled(false);
    B_Voltar[0]->SetEnabled(true);
    B_GerarPedido->SetEnabled(true);
    ui::MessageDlg("Não foi possível atualizar o pedido devolvido:\n" + std::string(e.what()), ui::mtError, ui::mbOK);
    return;
  }
  ui::MessageDlg("Processamento Concluído!", ui::mtInformation, ui::mbOK);
  atualiza_item = true;
  B_Voltar[0]->SetEnabled(false);
  B_Avancar[0]->SetEnabled(true);
  B_GerarPedido->SetEnabled(!atualiza_item);
}

// --- the instruction steps ---------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Instrucao(bool integral) {
  TF_DevolucaoMercadoria& tela = Tela();
  TDevolucaoInstrucao d;
  // The context is copied into one structure, with the titles passed as the query's text, so the
  // form receives what it needs in a single call.
  d.sql_titulos = tela.Q_InstrucaoTitulo.SQL().Text();
  d.sequencial_pedido = integral ? tela.PedidoDevolucao : PedidoInstrucao();
  d.tipo = Tipo();
  d.abrangencia = Integral() ? 1 : 0;
  d.classificacao = QuebraPeso();
  d.id_devolucao = tela.IdDevolucaoPedido;
  d.total_desconto = tela.TotalDesconto();
  d.total_geral = tela.ValorDevolucao;
  auto* f = ui::Form::Create<TF_Instrucao_Titulo>(this);
  Libera libera{f};
  // The form is also reachable through its global while it is open. Esquece is declared after
  // Libera and so runs first, clearing the global before the form is freed, also after an
  // exception.
  F_Instrucao_Titulo = f;
  struct Esquece {
    ~Esquece() { F_Instrucao_Titulo = nullptr; }
  } esquece;
  f->AbreDevolucao(d, CodigoInstrucao(integral));
  // The return's titles are added one by one; the integral step may still take them all.
  if (!integral) f->b_seleciona->SetEnabled(false);
  f->ShowModal();
  f->devolucao = false;
}

// Handles the instruction of pages 1, 5 and 9. The guard changes the buttons even if the form
// fails, so the clerk can still go forward.
void TF_DevolucaoMercadoriaAssistente::InstrucaoClick(ui::Component*) {
  // On page 9 the amount is granted either by instruction or by a payable title. Opening one
  // blocks the other, so the same amount is not granted twice.
  SpeedButton37->SetEnabled(false);
  struct Depois {
    TF_DevolucaoMercadoriaAssistente* a;
    ~Depois() {
      a->B_Voltar[1]->SetEnabled(false);
      a->B_Voltar[9]->SetEnabled(false);
      // The handler does not know which of its three pages was clicked, so it unlocks them
      // together; AvancarClick sets the state again when it leads to one of them.
      for (int p : {1, 5, 9}) a->B_Avancar[p]->SetEnabled(true);
    }
  } depois{this};
  Instrucao(false);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton6Click(ui::Component*) {
  struct Depois {
    TF_DevolucaoMercadoriaAssistente* a;
    ~Depois() {
      // Once the form has been opened, instructions may have been entered, so the way back is
      // closed and the way forward opened.
      a->B_Voltar[2]->SetEnabled(false);
      a->B_Avancar[2]->SetEnabled(true);
    }
  } depois{this};
  Instrucao(true);
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick(ui::Component*) {
  struct Depois {
    TF_DevolucaoMercadoriaAssistente* a;
    ~Depois() {
      a->B_Voltar[3]->SetEnabled(false);
      a->B_Avancar[3]->SetEnabled(true);
    }
  } depois{this};
  auto* f = ui::Form::Create<TF_Recebimento_Titulo>(this);
  Libera libera{f};
  // The second argument is true for kinds 0 and 1 with full scope. Kind 0 with "Parcial" passes
  // false, and so does kind 3 with "Integral".
  f->PreparaDevolucao(Tela().ClienteDevolucao, (Tipo() == 0 || Tipo() == 1) && Integral());
  f->ShowModal();
  f->devolucao = false;
}

// Loads the returned order and hands it to the form that enters the re-invoicing order. The
// buttons change after the form returns, so an exception leaves page 4 as it was.
void TF_DevolucaoMercadoriaAssistente::b_PedidoClick(ui::Component*) {
  Q_Pedido.Close();
  Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Tela().PedidoDevolucao);
  Q_Pedido.Open();
  LimpaClausulaIn(0);
  if (!AbrePedidoDevolucao()) {
    ui::MessageDlg("A digitação do pedido de refaturamento não está disponível.", ui::mtWarning, ui::mbOK);
    // Aborting skips the lines below, so the wizard does not move past page 4 without an order
    // having been entered.
    ui::Abort();
  }
  AbrePedidoDevolucao()(*this);
  // The new order may exist by now; going back is closed so that the earlier steps are not
  // repeated on top of it.
  B_Voltar[4]->SetEnabled(false);
  B_Avancar[4]->SetEnabled(true);
}

// Moves the shipped boxes from the returned order to the generated one, whose number is in pedido.
// A full return of kind 1 moves them after one confirmation without showing the form; other cases
// open it with both orders filled in.
void TF_DevolucaoMercadoriaAssistente::SpeedButton22Click(ui::Component*) {
  const double origem = Tela().PedidoDevolucao;
  if (Tipo() == 1 && Integral()) {
    if (ui::MessageDlg("Deseja exportar todas as caixas do pedido origem (" + db::FormatFloat("0", origem) +
                           ") para o pedido destino (" + db::FormatFloat("0", pedido) + ") gerado?",
                       ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
      return;
    auto* f = ui::Form::Create<TF_ExportacaoProdutosExpedidos>(this);
    Libera libera{f};
    // Set before the exit handlers run, so the form already knows it works for a return when they
    // load the orders.
    f->executandoDevolucao = true;
    f->nedtPedOrigem->SetValue(origem);
    // The form is not shown here, so no field is really left and its exit handlers are called by
    // hand. The orders are loaded before the item fields, whose box lists depend on them.
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    f->nedtPedDestino->SetValue(pedido);
    f->nedtPedDestinoExit(f->nedtPedDestino);
    // the box lists of both orders, every product: what leaving the item fields opens on the screen
    f->Edt_ItemOrigem->SetValue(0);
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->Edt_ItemDestino->SetValue(0);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
    f->MoveTodasCaixas();
    return;
  }
  auto* f = ui::Form::Create<TF_ExportacaoProdutosExpedidos>(this);
  Libera libera{f};
  f->executandoDevolucao = true;
  f->nedtPedOrigem->SetValue(origem);
  f->nedtPedDestino->SetValue(pedido);
  f->ShowModal();
}

void TF_DevolucaoMercadoriaAssistente::b_ExpManualClick(ui::Component*) {
  if (!AbreTransferenciaManual()) {
    ui::MessageDlg("A exportação manual dos produtos não está disponível.", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  AbreTransferenciaManual()(*this);
}

// Opens the entry of a new receivable title through the list form, without showing the list as a
// step of its own. The company query is opened first because its code is a parameter of the title
// query.
void TF_DevolucaoMercadoriaAssistente::SpeedButton20Click(ui::Component*) {
  TF_Titulo_Receber_Novo* lista = CriaTitulosReceber(this);
  Libera libera{lista};
  lista->Q_Empresa.Close();
  lista->Q_Empresa.Open();
  lista->Q_Titulo_Receber.Close();
  lista->Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
  // Zero is passed as the key, since the list is opened to receive a new title and not to show a
  // given one.
  lista->Q_Titulo_Receber.ParamByName("CHAVE").SetAsFloat(0);
  for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) lista->Q_Titulo_Receber.ParamByName(p).SetAsString("S");
  lista->Q_Titulo_Receber.Open();
  // Has to be set before the click: the title detail asks for it through the TituloDevolucao hook
  // while it is open.
  titulo_devolucao = true;
  lista->B_Novo->Click();
  B_Avancar[7]->SetEnabled(true);
}

// Enters a payable title for the value of the return and links it to the return record. It gives
// true when a title was saved. The caller must have recorded the return first, because the link
// stores IdDevolucaoPedido.
bool TF_DevolucaoMercadoriaAssistente::TituloPagar() {
  TF_DevolucaoMercadoria& tela = Tela();
  auto* lista = ui::Form::Create<TF_Titulo_Pagar>(this);
  Libera libera{lista};
  // The list's code may use its global, so this temporary list takes its place for the duration.
  // Volta puts the earlier pointer back before Libera frees the form, also after an exception.
  TF_Titulo_Pagar* anterior = F_Titulo_Pagar;
  F_Titulo_Pagar = lista;
  struct Volta {
    TF_Titulo_Pagar* anterior;
    ~Volta() { F_Titulo_Pagar = anterior; }
  } volta{anterior};
  lista->Q_Empresa.Close();
  lista->Q_Empresa.Open();
  lista->Q_TituloPagar.Close();
  lista->Q_TituloPagar.ParamByName("EMPRESA").SetValue(lista->Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
  lista->Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(0);
  lista->Q_TituloPagar.Open();
  // The marker and the three values must be in place before the insert and the detail form, which
  // work from them.
  lista->utiliza_devolucao = 1;
  lista->v_EmpresaDevolucao = tela.Empresa();
  lista->v_ClienteDevolucao = tela.FornecedorDevolucao;
  lista->v_ValorDevolucao = tela.ValorDevolucao;
  lista->Detalhe->AtivaOuDesativa = true;
  lista->Detalhe->b_parcela->SetEnabled(false);
  lista->Q_TituloPagar.Insert();
  lista->Detalhe->MainTable = &lista->Q_TituloPagar;
  lista->Detalhe->ShowModal();
  const db::Field* chave = lista->Q_TituloPagar.FindField("SEQUENCIAL_TITULO_PAGAR");
  // The new title counts as saved when the dataset is back in browse state, has a row and holds no
  // pending updates. A detail closed while the insert is still open therefore does not count.
  const bool gravado = chave && lista->Q_TituloPagar.State() == db::DataSetState::Browse && !lista->Q_TituloPagar.IsEmpty() &&
                       !lista->Q_TituloPagar.UpdatesPending();
  // A saved title 7310 gives 7310, a link row and true; a cancelled one gives 0, no row and false.
  gerou_titulo = gravado ? Numero(chave->Value()) : 0;
  if (gerou_titulo != 0)
    Sessao().ExecuteWith(
        "INSERT /*PRG#5123*/ INTO TALVO_VEN.DEVOLUCAO_PEDIDO_PAGAR (ID_DEVOLUCAO_PEDIDO_PAGAR, ID_DEVOLUCAO_PEDIDO,"
        " SEQUENCIAL_TITULO_PAGAR) VALUES (TALVO_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR.NEXTVAL, :id, :titulo)",
        {{"id", db::Value(tela.IdDevolucaoPedido)}, {"titulo", db::Value(gerou_titulo)}});
  return gerou_titulo != 0;
}

// The payable alternative of page 9. A saved title closes the way back, so the return cannot get a
// second one from an earlier page.
void TF_DevolucaoMercadoriaAssistente::SpeedButton37Click(ui::Component*) {
  SpeedButton33->SetEnabled(false);
  const bool titulo = TituloPagar();
  B_Voltar[9]->SetEnabled(!titulo);
  B_Avancar[9]->SetEnabled(true);
  B_Cancelar[0]->SetEnabled(!titulo);
  B_GerarPedido->SetEnabled(!titulo);
  if (!titulo) B_Cancelar[9]->SetEnabled(true);
}

// --- navigation ----------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Conclui() {
  Tela().DevolucaoConcluida = true;
  SetModalResult(ui::mrOk);
  Close();
}

// Gives back the marked items by pressing the screen's own button, so its totals and lists go
// through the usual path. The loop ends because a click removes the current row; a handler that
// could leave the row in place would keep it running.
void TF_DevolucaoMercadoriaAssistente::DevolveItens() {
  TF_DevolucaoMercadoria& tela = Tela();
  tela.Q_WorkItemPedido.First();
  while (!tela.Q_WorkItemPedido.IsEmpty()) tela.SpeedButton4->Click();
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(int pagina) {
  // Page 6 comes before the steps that record the return, so cancelling there needs no warning. On
  // the other pages the clerk must confirm, and answering no leaves the wizard as it is.
  if (pagina != 6 &&
      ui::MessageDlg("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ", ui::mtWarning,
                     ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  DevolveItens();
  // Set explicitly, so the screen does not read an outcome left from an earlier run.
  Tela().DevolucaoConcluida = false;
  SetModalResult(ui::mrCancel);
  Close();
}

// Decides the next page from the current page and the kind. Kind 0 goes 6, 0, 1; kind 1 goes 6, 0,
// 4, 8, 11 and then 1 or a payable title; kind 8 goes 6, 10, 0, 5. A combination without a rule
// stays where it is.
void TF_DevolucaoMercadoriaAssistente::AvancarClick(int pagina) {
  const int tipo = Tipo();
  const bool concluir = B_Avancar[pagina]->Caption() == kConcluir;
  // Shows a page and sets its back and next buttons. Without a caption the button keeps its
  // present one, and with it the choice between moving on and finishing. Most steps pass false for
  // the next button, which the page's own action then enables.
  const auto vai = [this](int p, bool voltar, bool avancar, const char* legenda = nullptr) {
    MostraPagina(p);
    B_Voltar[p]->SetEnabled(voltar);
    if (legenda) B_Avancar[p]->SetCaption(legenda);
    B_Avancar[p]->SetEnabled(avancar);
  };
  switch (pagina) {
    case 6:
      // Kind 8 grants the amount on another order, so that order is chosen before the update on
      // page 0 sends it to the package.
      if (tipo == 8) {
        vai(10, true, false);
      } else if (tipo != 2 && tipo != 5) {
        vai(0, true, false);
      }
      return;
    case 10:
      vai(0, true, false);
      return;
    case 0:
      switch (tipo) {
        case 0:
        case 3:
          // For kinds 0 and 3 the instruction is the last step, so the same page 1 that leads kind
          // 4 onward finishes here.
          vai(1, true, false, kConcluir);
          return;
        case 1:
          vai(4, true, false, kAvancar);
          return;
        case 4: {
          Q_Verifica_Categoria.Close();
          Q_Verifica_Categoria.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Tela().PedidoDevolucao);
          Q_Verifica_Categoria.Open();
          // A category whose operation is "B" ends the return without touching titles. Another
          // operation, or an order without a category, continues with the instruction and then the
          // receivable title of page 7.
          if (!Q_Verifica_Categoria.IsEmpty() && Q_Verifica_Categoria.FieldByName("OPERACAO_CATEGORIA").AsString() == "B")
            return Conclui();
          vai(1, true, false, kAvancar);
          return;
        }
        case 6:
          // Both ways of granting are offered again on arrival, since using one of them disables
          // the other.
          MostraPagina(9);
          SpeedButton33->SetEnabled(true);
          SpeedButton37->SetEnabled(true);
          return;
        case 7: {
          // Kind 7 stays on page 0 and needs two clicks: the first enters the payable title, and
          // once it is saved the caption turns to "&Concluir", so the second click ends the
          // wizard.
          if (concluir) return Conclui();
          const bool titulo = TituloPagar();
          // Without a title the caption stays different from kConcluir, so another click opens the
          // title entry again instead of finishing.
          B_Avancar[0]->SetCaption(titulo ? kConcluir : "&Avançar");
          for (ui::Control* c : std::initializer_list<ui::Control*>{B_Avancar[0], B_Voltar[0], B_Cancelar[0], B_GerarPedido})
            c->SetEnabled(!titulo);
          // The loop above also disables this button when a title was saved, yet it is the one
          // that finishes, so it is enabled again.
          B_Avancar[0]->SetEnabled(true);
          return;
        }
        case 8:
          vai(5, true, false, kConcluir);
          return;
        default:
          return;  // 2, 5
      }
    case 1:
      if (concluir) return Conclui();
      vai(7, true, false, kConcluir);
      return;
    case 2:
      vai(3, true, false, kConcluir);
      return;
    case 3:
    case 7:
    case 9:
      return Conclui();
    case 4:
      // Manual export is offered only under the billing method "METODO_E". A missing setting hides
      // the button, and the null check keeps the value from being read as text.
      b_ExpManual->SetVisible(LeConfiguracao("CALCULO_FATURAMENTO").IsNull()
                                  ? false
                                  : LeConfiguracao("CALCULO_FATURAMENTO").AsString() == "METODO_E");
      // The next button is enabled at once: moving the boxes is not a condition for going on.
      vai(8, true, true);
      return;
    case 5:
      if (concluir) return Conclui();
      vai(4, true, false);
      return;
    case 8:
      if (tipo == 1) {
        // Page 11 has no action button; the choice is carried out by its next button, so it must
        // be enabled on arrival.
        MostraPagina(11);
        for (ui::Control* c : std::initializer_list<ui::Control*>{B_Cancelar[11], B_Voltar[11], B_Avancar[11]})
          c->SetEnabled(true);
      } else if (tipo == 0 && Integral()) {
        vai(2, true, false);
      } else if (tipo == 7) {
        vai(1, true, false, kConcluir);
      }
      return;
    case 11:
      if (concluir) {
        // Marks the wizard as closed on the screen before the outcome is set.
        Tela().AssistenteAberto = 0;
        return Conclui();
      }
      if (cxRadioGroup1->ItemIndex() == 0) {
        vai(1, true, false, kConcluir);
      } else if (TituloPagar()) {
        // A saved title turns the next button into the finish button and closes the way back. If
        // the entry was cancelled nothing changes, and the clerk can still choose the instruction.
        B_Avancar[11]->SetCaption(kConcluir);
        B_Avancar[11]->SetEnabled(true);
        B_Voltar[11]->SetEnabled(false);
        B_Cancelar[11]->SetEnabled(true);
      }
      return;
    default:
      return;
  }
}

// Leads back along the route of the kind. Pages without a rule ignore the click. Going back
// changes the page but does not undo what earlier steps wrote.
void TF_DevolucaoMercadoriaAssistente::VoltarClick(int pagina) {
  const int tipo = Tipo();
  switch (pagina) {
    case 1:
    case 5:
    case 9:
      if (tipo == 1)
        MostraPagina(11);
      else if (tipo == 0 || tipo == 3 || tipo == 4 || tipo == 6 || tipo == 7 || tipo == 8)
        MostraPagina(0);
      return;
    case 2:
      if (tipo == 1 && Integral())
        MostraPagina(4);
      else if (tipo == 0 && Integral())
        MostraPagina(0);
      return;
    case 3:
      MostraPagina(2);
      return;
    case 4:
      if (tipo == 1) MostraPagina(0);
      return;
    case 7:
      MostraPagina(1);
      // Page 1 was left with its back button disabled by the instruction. It is opened again, and
      // the instruction form has to be visited once more before moving on.
      B_Voltar[1]->SetEnabled(true);
      B_Avancar[1]->SetEnabled(false);
      return;
    case 8:
      MostraPagina(4);
      // The re-invoicing order was already entered when page 8 was reached, so page 4 allows going
      // forward again but not back to the update.
      B_Voltar[4]->SetEnabled(false);
      B_Avancar[4]->SetEnabled(true);
      return;
    case 10:
      MostraPagina(6);
      return;
    case 11:
      MostraPagina(8);
      return;
    default:
      return;
  }
}
