// The order detail's state on the screen: the items' minimum prices, the
// situation applied to the controls and its colour, the client's order
// number of a generated order, the observation groups and the discounts tab.
#include <QColor>
#include <QPalette>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/RotinasPedido.h"
#include "platform/db/Decimal.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Messages.h"

namespace {

using pedido::Numero;
using pedido::Texto;
using pedido::Apara;
using pedido::Escalar;
using pedido::Habilita;

}  // namespace

// --- minimum prices --------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbrePrecoTabela(const db::Value& tabela, const db::Value& produto,
                                                const db::Value& empresa, const db::Value& cliente,
                                                const db::Value& condicao, const db::Value& data,
                                                const db::Value& linha, const db::Value& regiao,
                                                const db::Value& representante, const db::Value& especie,
                                                const db::Value& secao, double peso, double quantidadePrevista,
                                                const db::Value& item, const db::Value& campanhaFifo) {
  // Names and values are matched by position: the fifteen entries here must stay in the same order
  // as the fifteen in valores below. A name inserted in one list alone would send later values to
  // the wrong parameters without any error from the compiler.
  static const char* const kEntradas[] = {"SEQ_TABELA_PRECO",        "SEQ_PRODUTO",          "CODIGO_EMPRESA",
                                          "CODIGO_CLIENTE",          "SEQ_CONDICAO_PAGAMENTO", "DATA",
                                          "SEQUENCIAL_LINHA",        "SEQUENCIAL_REGIAO_VENDA", "CODIGO_REPRESENTANTE",
                                          "SEQ_ESPECIE_COBRANCA",    "ID_SECAO_COMERCIAL",   "PESO",
                                          "QUANTIDADE_PREVISTA",     "SEQUENCIAL_ITEM_PEDIDO", "ID_CAMPANHA_FIFO"};
  // The parameters are created on the first call and kept, so later calls just replace the values.
  // DATA is the one DateTime input; the others are floats.
  if (Q_PPL_TABELA_PRECO.ParamCount() == 0) {
    for (const char* n : kEntradas)
      Q_PPL_TABELA_PRECO.Params().CreateParam(std::string(n) == "DATA" ? db::FieldType::DateTime : db::FieldType::Float,
                                              n);
    // The results come back through these three output parameters. The method returns nothing, so
    // a caller reads them from Q_PPL_TABELA_PRECO after the call, before the next call overwrites
    // them.
    for (const char* n : {"PRECO_MINIMO", "PRECO_MINIMO_TABELA", "PESO_MINIMO_NEGOCIADO"})
      Q_PPL_TABELA_PRECO.Params().CreateParam(db::FieldType::Float, n, db::ParamDirection::Output);
  }
  if (!Q_PPL_TABELA_PRECO.Prepared()) Q_PPL_TABELA_PRECO.Prepare();
  const db::Value valores[] = {tabela, produto, empresa,  cliente, condicao,           data,
                               linha,  regiao,  representante, especie, secao, db::Value(peso),
                               db::Value(quantidadePrevista), item, campanhaFifo};
  // The loop runs over the names, so valores must never hold fewer entries than kEntradas.
  for (size_t i = 0; i < std::size(kEntradas); ++i) Q_PPL_TABELA_PRECO.ParamByName(kEntradas[i]).SetValue(valores[i]);
  Q_PPL_TABELA_PRECO.ExecProc();
}

// Rebuilds precosMinimos_ for the items in Q_Item_Pedido in two passes. The first walks the rows,
// collects the facts that decide each price and reuses a price already read for the same facts;
// the second hands the remaining items to LePrecosMinimos, which reads them together.
// PrecoMinimoItem then answers from the map.
void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoItens() {
  // A closed order returns before the map is cleared, so prices already worked out stay as they
  // are.
  if (Numero(Campo("FECHADO")) > 0) return;
  precosMinimos_.clear();
  if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) {
    // The prices live in a map outside the dataset, so changing them does not by itself redraw the
    // grid. The repaint is asked for here and again at the end.
    cxGridItensDBTV->Table()->viewport()->update();
    return;
  }
  // With the mix option every item is priced by an order-wide quantity, the larger of the planned
  // quantity and the total of the items: planned 500 with a total of 320 gives 500, planned 500
  // with 600 gives 600. Without it, the item's own QUANTIDADE_ITEM_FATOR counts.
  const bool mix = lista_ && lista_->vExibirQtdeNegociadaMixProduto;
  const double prevista = Numero(Campo("QUANTIDADE_PREVISTA"));
  // The loop moves the dataset's cursor, so the current row's number is kept to put the user back
  // on it afterwards.
  const int atual = Q_Item_Pedido.RecNo();
  std::vector<ItemPrecoMinimo> aLer;
  for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
    auto item = [&](const char* c) { return Q_Item_Pedido.FieldByName(c).Value(); };
    const double totalItens = Numero(item("TOTAL_QUANTIDADE_ITEM"));
    const double quantidade =
        mix ? (prevista >= totalItens ? prevista : totalItens) : Numero(item("QUANTIDADE_ITEM_FATOR"));
    const db::Value tabelaItem = item("SEQUENCIAL_TABELA_PRECO");
    // The order of this list is a contract with LePrecosMinimos, which reads positions 2
    // (company), 3 (client), 4 (payment condition), 5 (date) and 8 (representative). Position 0 is
    // the item's own price table when it has one above zero, else the order's. The whole list also
    // serves as the key that tells whether a kept price still applies.
    std::vector<db::Value> a = {Numero(tabelaItem) > 0 ? tabelaItem : Campo("SEQUENCIAL_TABELA_PRECO"),
                                item("SEQUENCIAL_PRODUTO"),
                                Campo("CODIGO_EMPRESA"),
                                Campo("CODIGO_CLIENTE"),
                                Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                Campo("DATA_EMISSAO"),
                                item("SEQUENCIAL_LINHA"),
                                Campo("SEQUENCIAL_REGIAO_VENDA"),
                                Campo("CODIGO_REPRESENTANTE"),
                                Campo("ID_ESPECIE_COBRANCA"),
                                Campo("ID_SECAO_COMERCIAL"),
                                db::Value(quantidade),
                                item("SEQUENCIAL_ITEM_PEDIDO"),
                                item("ID_CAMPANHA_FIFO")};
    const double chave = Numero(item("SEQUENCIAL_ITEM_PEDIDO"));
    // A price kept from an earlier pass is reused only if every argument is equal. A changed
    // quantity, table or date makes the lists differ and sends the item to be read again.
    if (guardaPrecosDaMostra_) {
      auto lido = precosLidosNaMostra_.find(chave);
      if (lido != precosLidosNaMostra_.end() && lido->second.argumentos == a) {
        precosMinimos_[chave] = lido->second.texto;
        continue;
      }
    }
    aLer.push_back({chave, std::move(a)});
  }
  // After the loop the cursor stands at the end. A number of zero or less means there was no
  // current row to return to.
  if (atual > 0) Q_Item_Pedido.SetRecNo(atual);
  LePrecosMinimos(aLer);
  cxGridItensDBTV->Table()->viewport()->update();
}

// The minimum prices of the order's items in one statement over its stored
// items (each with its own table, else the order's); an item without a
// price-list row shows 0.
void TF_DigitacaoPedidoDetalhe::LePrecosMinimos(std::vector<ItemPrecoMinimo>& itens) {
  // The order-wide arguments are taken from the first item further down, so an empty list has to
  // leave here.
  if (itens.empty()) return;
  // The statement answers for the whole order, not for the list received. This set filters its
  // rows, so that items priced from the kept values are not touched.
  std::map<double, bool> pedidos;  // the items asked for
  for (const ItemPrecoMinimo& i : itens) {
    pedidos[i.chave] = true;
    // Zero is entered first for each item asked for, and the rows read replace it later. An item
    // the statement does not return therefore keeps a zero text instead of having no entry.
    precosMinimos_[i.chave] = db::FormatFloat("###,##0.0000", 0);
  }
  // Company, client, condition, date and representative come from the order's header and are equal
  // in every item, so the first one speaks for them. The table is not taken from here, because
  // position 0 may hold that item's own table; the order's is bound instead.
  const std::vector<db::Value>& pedido = itens.front().argumentos;
  db::Statement st = DataModule_Library->Database1.Session().Prepare(
      "SELECT /*PRG#270*/ PM.ITEM, PM.PRECO_MINIMO\n"
      "  FROM TABLE(TALVO_VEN.PKG_TABELA_PRECO.PRECOS_MINIMOS_PEDIDO(:SEQUENCIAL_PEDIDO, :SEQ_TABELA_PRECO,\n"
      "    :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :CODIGO_REPRESENTANTE)) PM");
  st.BindAll({{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO")},
              {"SEQ_TABELA_PRECO", Campo("SEQUENCIAL_TABELA_PRECO")},
              {"CODIGO_EMPRESA", pedido[2]},
              {"CODIGO_CLIENTE", pedido[3]},
              {"SEQ_CONDICAO_PAGAMENTO", pedido[4]},
              {"DATA", pedido[5], true},
              {"CODIGO_REPRESENTANTE", pedido[8]}});
  // Rows are gathered apart from precosMinimos_, which already holds the zeros: there, a price
  // read could not be told from a default, and the first row of an item could not be made to win.
  std::map<double, std::string> lidos;
  while (st.Step()) {
    const double chave = Numero(st.Column(0));
    // An item read from its screen row only; a further row of an item would not change its first.
    if (pedidos.count(chave) && !lidos.count(chave))
      lidos[chave] = db::FormatFloat("###,##0.0000", Numero(st.Column(1)));
  }
  for (const auto& [chave, texto] : lidos) precosMinimos_[chave] = texto;
  // The texts are kept with their arguments, zeros included, so an item without a price is not
  // asked for again while its arguments stay the same.
  if (guardaPrecosDaMostra_)
    for (const ItemPrecoMinimo& i : itens) precosLidosNaMostra_[i.chave] = {i.argumentos, precosMinimos_[i.chave]};
}

// An empty text means the item has no entry in the map; an item that was asked for but has no
// price gives the zero text instead.
std::string TF_DigitacaoPedidoDetalhe::PrecoMinimoItem(double sequencialItemPedido) const {
  auto i = precosMinimos_.find(sequencialItemPedido);
  return i == precosMinimos_.end() ? std::string() : i->second;
}

// --- the order's state ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
  // The situation is compared as exact text, accents included. One that is not listed leaves the
  // label in the colour it had.
  static const std::pair<const char*, QColor> kCores[] = {
      {"Pendente", QColor(0x1E, 0x90, 0xFF)},  {"Incompleto", QColor(0xFF, 0x00, 0x00)},
      {"Em Expedição", QColor(0x3C, 0xB3, 0x71)}, {"Expedido", QColor(0x00, 0x80, 0x00)},
      {"Aprovado", QColor(0x00, 0x00, 0xFF)},  {"Cancelado", QColor(0x8C, 0x00, 0x8C)},
      {"Faturado", QColor(0x80, 0x80, 0x80)},  {"Reprovado", QColor(0xFF, 0x6F, 0x28)}};
  const std::string situacao = Texto(Campo("SITUACAO_PED"));
  for (const auto& [nome, cor] : kCores)
    if (situacao == nome) txtSituacaoPedido->SetFontColor(cor);
}

// Sets the controls in layers, later ones overriding earlier ones: first the open or locked state,
// then the charge kind, and last the limits of an order generated from another. The sequence
// therefore matters. An exception ends the remaining layers quietly, and what was already applied
// stays.
void TF_DigitacaoPedidoDetalhe::AplicaSituacaoPedido() {
  // Nothing of it may keep the order from showing.
  try {
    const bool fechado = Numero(Campo("FECHADO")) == 1;
    const std::string condicao = Texto(Campo("CONDICAO_PEDIDO"));
    const bool gerado = !Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    const bool distribuicao = Numero(Campo("DISTRIBUICAO_REDE")) == 1;
    // An order that is not closed but is invoiced, cancelled or re-invoiced takes the other branch
    // too. There the form-wide lock applies to closed orders alone, while the rules for the close
    // button and the items apply to them all.
    if (!fechado && condicao != "FATURADO" && condicao != "CANCELADO" && Numero(Campo("PEDIDO_REFATURADO")) != 1) {
      B_FecharPedido->SetCaption("&Fechar");
      // A detail this routine locked before (a closed order reopened) comes back.
      if (!gerado && travadoPorSituacao_) HabilitaControles(this, true);
      // The flag records that the lock came from this routine. Without it, reopening could not
      // tell its own lock from controls disabled for another reason.
      travadoPorSituacao_ = false;
      // The network distribution box is off for a generated order. Otherwise it needs a client
      // with a CGC_MATRIZ, and while the client query is not open it is left on.
      if (gerado)
        ckbDistribuicaoRede->SetEnabled(false);
      else if (Q_Cliente.Active())
        ckbDistribuicaoRede->SetEnabled(!Q_Cliente.IsEmpty() && !Q_Cliente.FieldByName("CGC_MATRIZ").IsNull());
      else
        ckbDistribuicaoRede->SetEnabled(true);
      const bool inserindo = MainTable && MainTable->State() == db::DataSetState::Insert;
      Habilita(DBEdit9, inserindo);
      b_secao->SetEnabled(inserindo);
      const bool tabelaLivre = inserindo && Campo("TABELA_CLIENTE").IsNull();
      Habilita(DBEdit5, tabelaLivre);
      B_TabelaPreco->SetEnabled(tabelaLivre);
      HabilitaCondicaoPagamento();
      const bool semItens = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty();
      Habilita(DBEdit5, semItens);
      B_TabelaPreco->SetEnabled(semItens);
    } else {
      if (fechado) {
        B_FecharPedido->SetCaption("&Reabrir");
        // The whole form is locked first and the exceptions are enabled after it; the reverse
        // order would lock them again.
        HabilitaControles(this, false);
        travadoPorSituacao_ = true;
        cxGridItensDBTV->SetEnabled(true);
        btnSituacaoPagamento->SetEnabled(true);
      }
      B_Sair->SetEnabled(true);
      // Invoiced orders cannot be closed or reopened, nor can cancelled ones, except a cancelled
      // order with DISTRIBUICAO_REDE set to 1, which keeps the button.
      B_FecharPedido->SetEnabled(!((condicao == "CANCELADO" && !distribuicao) || condicao == "FATURADO"));
      exibeMensagem = false;
      // Q_Item_PedidoAfterScroll returns at once while mostrando_ is set, so the flag is lowered
      // for this call and then put back.
      const bool mostrando = std::exchange(mostrando_, false);
      // For a closed order this call disables the item grid, which is why the grid is enabled
      // again just after it.
      Q_Item_PedidoAfterScroll();
      mostrando_ = mostrando;
      // A closed order keeps its items browsable and its payment history at hand.
      if (fechado) {
        cxGridItensDBTV->SetEnabled(true);
        btnSituacaoPagamento->SetEnabled(true);
      }
      // A denied invoice lets the order's observation be corrected and saved.
      const db::Value negada = Escalar(
          "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_MAT.NOTA_SAIDA NS\n"
          "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA\n"
          " WHERE NS.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NF.SITUACAO = 'D'",
          {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO")}});
      if (Numero(negada) > 0) {
        // The panel and the group are enabled along with the memo, because a control inside a
        // disabled parent takes no input.
        for (ui::Control* c : std::initializer_list<ui::Control*>{pnlObservacoes, gbObservacaoPedido,
                                                                  mmObservacaoPedido, B_Grava})
          c->SetEnabled(true);
        exibeMensagem = true;
      }
    }
    if (!Campo("ID_ESPECIE_COBRANCA").IsNull() && Numero(Campo("FECHADO")) == 0) {
      const db::Value n = Escalar(
          "SELECT /*PRG#270*/ COUNT(DISTINCT E.ID_ESPECIE_COBRANCA) FROM TALVO_FIN.ESPECIE_COBRANCA E\n"
          "  JOIN TALVO_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA\n"
          " WHERE EC.CODIGO_CLIENTE = :CLIENTE\n"
          "   AND TALVO_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,\n"
          "         :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1",
          {{"CLIENTE", Campo("CODIGO_CLIENTE")}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")}});
      especie_pagamento_cliente = static_cast<int>(Numero(n));
      // The charge kind can be chosen when the client does not have exactly one permitted kind,
      // the order is not generated and the list form is present. Then the
      // BUSCA_ESPECIE_COBRANCA_VENDA parameter must be zero or absent; a closed or empty parameter
      // query counts as absent.
      bool livre = false;
      if (especie_pagamento_cliente != 1 && !gerado && lista_) {
        const db::Query& p = lista_->Q_Parametros;
        const db::Field* busca = p.Active() && !p.IsEmpty() ? p.FindField("BUSCA_ESPECIE_COBRANCA_VENDA") : nullptr;
        livre = !busca || Numero(busca->Value()) == 0;
      }
      Habilita(DBEdit11, livre);
      B_EspeciePagamento->SetEnabled(livre);
    }
    if (gerado) {
      // This comes after the branches above so that a generated order ends with the button off
      // whatever they decided.
      B_FecharPedido->SetEnabled(false);
      if (condicao != "FATURADO") {
        // The box mirrors whether a delivery date exists, and the date edit follows the box:
        // without a date it starts unchecked and the edit is disabled.
        CheckBox1->SetChecked(!Campo("DATA_ENTREGA").IsNull());
        CheckBox1->SetEnabled(true);
        TolvakDBDateTimeEdit1->SetEnabled(CheckBox1->Checked());
      }
    }
  } catch (const ui::EAbort&) {
  } catch (const std::exception&) {
  }
}

// --- client's order number of a generated order ------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::PermiteAlterarPedidoCliente() {
  // Only an order generated from another qualifies, and only while its outgoing invoice has no
  // matching document in situation 'A'. An order without an invoice number matches no row, so the
  // count is 0 and the change is allowed.
  if (Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
  const db::Value autorizadas = Escalar(
      "SELECT /*PRG#270*/ COUNT(*) FROM TALVO_NFE.NOTA_FISCAL\n"
      " WHERE SEQUENCIAL_NOTA = :NOTA_SAIDA AND TIPO_DOCUMENTO = 1 AND SITUACAO = 'A'",
      {{"NOTA_SAIDA", Campo("SEQUENCIAL_NOTA_SAIDA")}});
  return Numero(autorizadas) == 0;
}

// Stores the client's order number on leaving the field, for orders that
// PermiteAlterarPedidoCliente accepts. An empty number is not written here.
void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(ui::Component*) {
  if (!PermiteAlterarPedidoCliente() || Campo("PEDIDO_CLIENTE").IsNull()) return;
  // The number is text ("PO-12"); it is written at once and stays with the order's next save.
  DataModule_Library->Database1.Session().ExecuteWith(
      "update talvo_ven.pedido  \n"
      "   set PEDIDO_CLIENTE = :PEDIDO_CLIENTE \n"
      " where sequencial_pedido = :sequencial_pedido ",
      {{"PEDIDO_CLIENTE", db::Value(Texto(Campo("PEDIDO_CLIENTE")))},
       {"sequencial_pedido", Campo("SEQUENCIAL_PEDIDO")}});
}

// --- observations ------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ajustarObservacoes(int exibeCorpo, int exibeFaturamento) {
  // Both parameters are expected to be 0 or 1. The order and shipping groups always count, hence
  // the 2 in the divisor: a panel 1200 wide gives 300 to each group with both options on, 400 with
  // one and 600 with none.
  gbObservacaoCorpoNota->SetVisible(exibeCorpo == 1);
  gbObservacaoFaturamento->SetVisible(exibeFaturamento == 1);
  // Each group takes the panel's width divided by the number the two parameters make.
  const int largura = pnlObservacoes->Width() / (exibeCorpo + exibeFaturamento + 2);
  for (ui::GroupBox* g : {gbObservacaoPedido, gbObservacaoExpedicao, gbObservacaoCorpoNota, gbObservacaoFaturamento})
    g->SetWidth(largura);
}

// --- discounts ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
  // One query brings the representative's rights, the values the package grants, their upper
  // limits and the client's SUFRAMA data. From these the tab is hidden or shown, and each discount
  // field is set to hidden, editable or read-only with a granted value. It may put the order in
  // edit state, so it needs an open main table.
  if (!MainTable || !MainTable->Active()) return;
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG#270*/\n"
      "  NVL((SELECT R.DESCONTO_PROMOCIONAL FROM TALVO_FIN.REPRESENTANTE R\n"
      "        WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE), 0) DESCONTO_PROMOCIONAL,\n"
      "  NVL((SELECT R.DESCONTO_CONCEDIDO FROM TALVO_FIN.REPRESENTANTE R\n"
      "        WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE), 0) DESCONTO_CONCEDIDO,\n"
      "  NVL((SELECT R.DESCONTO_ESPECIAL FROM TALVO_FIN.REPRESENTANTE R\n"
      "        WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE), 0) DESCONTO_ESPECIAL,\n"
      "  NVL((SELECT C.PERMITIR_DESCONTO_ESPECIAL FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE), 0)\n"
      "    CLIENTE_PERMITE_ESPECIAL,\n"
      "  TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)\n"
      "    VALOR_DESCONTO_PROMOCIONAL,\n"
      "  TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE,\n"
      "    :CONDICAO) DESCONTO_PROMOCIONAL_ATE,\n"
      "  TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)\n"
      "    VALOR_DESCONTO_ESPECIAL,\n"
      "  TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE,\n"
      "    :CONDICAO) DESCONTO_ESPECIAL_ATE,\n"
      "  TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO)\n"
      "    DESCONTO_FINANCEIRO,\n"
      "  TALVO_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE,\n"
      "    :CONDICAO) DESCONTO_FINANCEIRO_ATE,\n"
      "  (SELECT C.SUFRAMA FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE) SUFRAMA,\n"
      "  (SELECT C.DATA_VALIDADE_SUFRAMA FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE)\n"
      "    DATA_VALIDADE_SUFRAMA,\n"
      "  (SELECT MAX(I.DESCONTO_SUFRAMA) FROM TALVO_VEN.ITEM_GRUPO_ICMS I\n"
      "     JOIN TALVO_MAT.ESTADO E ON E.CODIGO_REGIAO_UF = I.CODIGO_REGIAO_UF\n"
      "     JOIN TALVO_FIN.CLIENTE C ON C.UF = E.UF\n"
      "    WHERE I.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND C.CODIGO_CLIENTE = :CLIENTE) ALIQUOTA_SUFRAMA\n"
      "  FROM DUAL");
  q.ParamByName("EMPRESA").SetValue(Campo("CODIGO_EMPRESA"));
  q.ParamByName("REPRESENTANTE").SetValue(Campo("CODIGO_REPRESENTANTE"));
  q.ParamByName("CLIENTE").SetValue(Campo("CODIGO_CLIENTE"));
  q.ParamByName("ESPECIE").SetValue(Campo("ID_ESPECIE_COBRANCA"));
  q.ParamByName("CONDICAO").SetValue(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"));
  q.ParamByName("CATEGORIA").SetValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
  q.Open();
  auto v = [&](const char* c) { return Numero(q.FieldByName(c).Value()); };
  // The limits are stored in members before the early return below, so they are current even when
  // the tab is hidden.
  promocional_ate = v("DESCONTO_PROMOCIONAL_ATE");
  especial_ate = v("DESCONTO_ESPECIAL_ATE");
  financeiro_ate = v("DESCONTO_FINANCEIRO_ATE");
  // SUFRAMA counts when the client has a number and its validity reaches the issue date. The time
  // of day is dropped first: an issue at 45000.625 becomes 45000 and still meets a validity of
  // 45000, so the last day is included.
  const bool suframa = !q.FieldByName("SUFRAMA").IsNull() && Texto(q.FieldByName("SUFRAMA").Value()) != "" &&
                       !q.FieldByName("DATA_VALIDADE_SUFRAMA").IsNull() &&
                       std::floor(Numero(Campo("DATA_EMISSAO"))) <= v("DATA_VALIDADE_SUFRAMA");
  // The special discount needs both permissions, the client's and the representative's.
  const bool especialPermitido = v("CLIENTE_PERMITE_ESPECIAL") == 1 && v("DESCONTO_ESPECIAL") == 1;
  if (v("DESCONTO_PROMOCIONAL") != 1 && v("VALOR_DESCONTO_PROMOCIONAL") <= 0 && v("DESCONTO_CONCEDIDO") != 1 &&
      v("DESCONTO_FINANCEIRO") <= 0 && !suframa && !especialPermitido) {
    TabSheet1->SetTabVisible(false);
    return;
  }
  TabSheet1->SetTabVisible(true);
  // An invoiced order shows its discounts as they were stored.
  const bool faturado = Texto(Campo("SITUACAO")) == "F";
  auto grava = [&](const char* campo, double valor) {
    // An unchanged value leaves the row as it was (no "changed data" question on leaving).
    if (faturado || Numero(Campo(campo)) == valor) return;
    // The table enters edit state only here, once a value is known to differ, so merely showing
    // the tab does not modify an unchanged order.
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName(campo).SetAsFloat(valor);
  };
  // A discount field is its caption, its edit and its "%" sign.
  auto mostra = [&](const char* rotulo, ui::DBEdit* edit, bool visivel, bool somenteLeitura) {
    Find<ui::Label>(rotulo)->SetVisible(visivel);
    // A caption other than these three makes at() throw, so a new discount field needs its sign
    // added here.
    static const std::map<std::string, const char*> sinais = {{"Label14", "Label19"}, {"Label15", "Label21"},
                                                               {"Label16", "Label22"}};
    Find<ui::Label>(sinais.at(rotulo))->SetVisible(visivel);
    edit->SetVisible(visivel);
    edit->SetReadOnly(somenteLeitura);
    edit->SetColor(somenteLeitura ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
  };
  Find<ui::Label>("Label34")->SetVisible(false);
  if (suframa) {
    mostra("Label14", dbDescontoPromocional, true, true);
    Find<ui::Label>("Label34")->SetVisible(true);
    // The SUFRAMA rate takes the place of the promotional discount, and the field is read-only so
    // that the rate cannot be typed over.
    grava("DESCONTO_PROMOCIONAL", v("ALIQUOTA_SUFRAMA"));
  } else if (v("DESCONTO_PROMOCIONAL") != 1) {
    mostra("Label14", dbDescontoPromocional, false, false);
    // A discount the user may not give is hidden and also set to zero, so that no unseen value
    // stays on the order.
    grava("DESCONTO_PROMOCIONAL", 0);
  } else {
    mostra("Label14", dbDescontoPromocional, true, false);
  }
  // A value granted by the package wins over what was decided above, SUFRAMA included, because it
  // is written last. With no right and a granted value of 5, the field is first hidden with 0,
  // then shown read-only with 5. The two other discounts follow the same pattern.
  if (v("VALOR_DESCONTO_PROMOCIONAL") > 0) {
    grava("DESCONTO_PROMOCIONAL", v("VALOR_DESCONTO_PROMOCIONAL"));
    mostra("Label14", dbDescontoPromocional, true, true);
  }
  if (v("DESCONTO_CONCEDIDO") != 1) {
    mostra("Label16", dbDescontoDuplicata, false, false);
    grava("DESCONTO_DUPLICATA", 0);
  } else {
    mostra("Label16", dbDescontoDuplicata, true, false);
  }
  // The financial discount is stored in the DESCONTO_DUPLICATA field, the same one the
  // representative's own concession uses.
  if (v("DESCONTO_FINANCEIRO") > 0) {
    grava("DESCONTO_DUPLICATA", v("DESCONTO_FINANCEIRO"));
    mostra("Label16", dbDescontoDuplicata, true, true);
  }
  if (!especialPermitido) {
    mostra("Label15", dbDescontoEspecial, false, false);
    grava("DESCONTO_ESPECIAL", 0);
  } else {
    mostra("Label15", dbDescontoEspecial, true, false);
  }
  if (v("VALOR_DESCONTO_ESPECIAL") > 0) {
    grava("DESCONTO_ESPECIAL", v("VALOR_DESCONTO_ESPECIAL"));
    mostra("Label15", dbDescontoEspecial, true, true);
  }
}

// --- decimals --------------------------------------------------------------------------------------

double ArredondaCasas(int casas, double valor) {
  const double escala = std::pow(10.0, casas);
  // The product as the decimal it stands for (2.675 * 100 is 267.5, not 267.4999...).
  const double decimal = db::RoundSignificant(valor * escala, 15);
  // Exact halves go to the even neighbour: 2.675 with two places becomes 267.5, then 268, giving
  // 2.68, while 2.665 becomes 266.5, then 266, giving 2.66.
  const double r = std::nearbyint(decimal) / escala;  // the default rounding mode: halves to even
  // A small negative value can round to negative zero, as -0.001 does with two places; plain zero
  // is returned so that no minus sign reaches a text.
  return r == 0.0 ? 0.0 : r;
}

// Cuts toward zero, so 1.159 gives 1.15 and -1.159 gives -1.15. The product is rounded to 15
// significant digits first: 1.15 * 100 is held as 114.99999999999999, which would otherwise be cut
// to 1.14.
double TruncaCasas(int casas, double valor) {
  const double escala = std::pow(10.0, casas);
  const double r = std::trunc(db::RoundSignificant(valor * escala, 15)) / escala;
  return r == 0.0 ? 0.0 : r;
}

// --- items ------------------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::alterarPedido() {
  // Each test below is enough by itself to refuse the change; the order can be altered only when
  // none of them applies.
  if (!Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
  if (Numero(Campo("FECHADO")) == 1) return false;
  if (Texto(Campo("SITUACAO_PED")) == "Faturado") return false;
  if (Numero(Campo("PEDIDO_REFATURADO")) == 1) return false;
  const std::string condicao = Texto(Campo("CONDICAO_PEDIDO"));
  if (condicao == "FATURADO") return false;
  // A cancelled order can still be altered when the PossuiPedidosDistribuicao callback is set and
  // answers true. An unset callback counts as no.
  if (condicao == "CANCELADO" && !(PossuiPedidosDistribuicao && PossuiPedidosDistribuicao())) return false;
  if (!Apara(Texto(Campo("NUMERO_LACRE"))).empty()) return false;
  return true;
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll() {
  // A new row's configuration serves this scroll at most.
  struct FimDoPasso {
    // The destructor runs on every way out of this method, the early returns included, so the
    // step's configuration is ended without a call at each return.
    TF_DigitacaoPedidoDetalhe& f;
    ~FimDoPasso() { f.EncerraConfiguracaoDoPasso(); }
  } fimDoPasso{*this};
  // While the show runs, its own rules set the buttons.
  if (mostrando_) return;
  const bool expedido = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() &&
                        Numero(Q_Item_Pedido.FieldByName("EXPEDIDO").Value()) > 0;
  auto cortes = [&](bool on) {
    btnListaCortesProdutos->SetEnabled(on);
    btnCortarProdutoPedido->SetEnabled(on);
  };
  // The item panel's buttons (the cut buttons only where the company uses cuts).
  auto painel = [&](bool on) {
    for (ui::SpeedButton* b : {B_Adiciona, B_Altera, B_Exclui}) b->SetEnabled(on);
    cortes(on && btnListaCortesProdutos->Visible());
    cxGridItensDBTV->SetEnabled(on);
  };
  // A closed or generated order leaves B_Altera as the one item button enabled here, and is
  // settled before any item configuration is read.
  if (Numero(Campo("FECHADO")) == 1 || !Campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
    B_Adiciona->SetEnabled(false);
    B_Exclui->SetEnabled(false);
    cortes(false);
    B_Altera->SetEnabled(true);
    cxGridItensDBTV->SetEnabled(false);
    return;
  }
  // With this method the buttons stay as they were, and the rule for btnCalcular at the end is not
  // reached either.
  if (Texto(ConfiguracaoItem("CALCULO_FATURAMENTO")) == "METODO_C") return;
  const bool refaturado = Numero(Campo("PEDIDO_REFATURADO")) == 1;
  if (Texto(ConfiguracaoItem("FORMA_FATURAMENTO")) != "R") {
    if (Texto(Campo("CONDICAO_PEDIDO")) == "FATURADO" || refaturado) {
      B_Adiciona->SetEnabled(false);
      B_Exclui->SetEnabled(false);
      cortes(false);
      cxGridItensDBTV->SetEnabled(false);
    } else if (!expedido) {
      painel(true);
    } else {
      // An item already shipped can be altered but neither deleted nor cut. B_Adiciona and the
      // grid keep their current state.
      B_Altera->SetEnabled(true);
      B_Exclui->SetEnabled(false);
      cortes(false);
    }
  } else {
    // A seal number counts only while MODO_EMBARQUE is zero or less; with a mode of 1, a filled
    // seal does not make the order sealed here.
    const bool lacrado = !Apara(Texto(Campo("NUMERO_LACRE"))).empty() && Numero(Campo("MODO_EMBARQUE")) <= 0;
    if (lacrado || Texto(Campo("SITUACAO_PED")) == "Faturado" || refaturado) {
      B_Altera->SetEnabled(true);
      cortes(true);
    } else {
      B_Adiciona->SetEnabled(true);
      if (!expedido) {
        painel(true);
      } else {
        B_Altera->SetEnabled(true);
        B_Exclui->SetEnabled(false);
        cxGridItensDBTV->SetEnabled(false);
        cortes(false);
      }
    }
  }
  if (lista_ && lista_->vExibirQtdeNegociadaMixProduto)
    btnCalcular->SetEnabled(Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty());
}

// Checks a unit price against its ceiling and ends in one of three ways: a silent return when it
// is accepted, a warning and return when the order can go to approval, or a warning and an abort
// that stops the caller. necessitaAprovacao is refreshed in each case, even when the price is
// accepted.
void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double precoMaximo, double precoLiberado, double valorUnitario) {
  // The query is closed first so that it runs again for the order's present category instead of
  // keeping the rows of an earlier one.
  Q_Categoria.Close();
  Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(Campo("SEQUENCIAL_CATEGORIA_PEDIDO"));
  Q_Categoria.Open();
  necessitaAprovacao = !Q_Categoria.IsEmpty() && Texto(Q_Categoria.FieldByName("NECESSITA_APROVACAO").Value()) == "S";
  const bool campanha = Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty() &&
                        Numero(Q_Item_Pedido.FieldByName("ID_CAMPANHA_FIFO").Value()) != 0;
  // Both prices are compared at four decimals, so 10.00004 passes a maximum of 10. A zero price
  // and an item of a FIFO campaign are not checked.
  if (valorUnitario == 0 || ArredondaCasas(4, valorUnitario) <= ArredondaCasas(4, precoMaximo) || campanha) return;
  // A released price above zero replaces the maximum as the ceiling. With a maximum of 10 and a
  // release of 12, a price of 11 passes, and 12.50 is reported against 12.
  const double limite = precoLiberado <= 0 ? precoMaximo : precoLiberado;
  if (valorUnitario <= limite) return;
  const std::string teto = "O valor máximo permitido é de " + db::FormatFloat("R$ #,##0.0000", limite);
  // Going on with the high price takes both a category that requires approval and this calculation
  // method; otherwise the abort below applies.
  if (necessitaAprovacao && Texto(ConfiguracaoItem("CALCULO_FATURAMENTO")) == "METODO_O") {
    ui::MessageDlg(teto + ". O Pedido será enviado para Aprovação!", ui::mtWarning, ui::mbOK);
    return;
  }
  ui::MessageDlg(teto, ui::mtWarning, ui::mbOK);
  ui::Abort();
}
