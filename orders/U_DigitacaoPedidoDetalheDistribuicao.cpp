// The order detail's store-network distribution: the switch, the stores
// chosen in "Redes Lojas", one distribution row per item with the same
// stores, the grid with one quantity column per used store column (each
// cell checked against the item's quantity, each row written when posted),
// and the read-only commission tab.
#include <QString>
#include <cmath>
#include <map>
#include <tuple>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "orders/RotinasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/ui/Messages.h"
#include "foundation/NumeroDigitado.h"

namespace {

using pedido::Numero;
using pedido::Texto;

// Shared by the two checks that enforce the limit, the cell's OnValidate and
// Q_ItemDistribuicaoRedeBeforePost, so the user reads the same text whichever one refuses.
const char* const kExcesso =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.";

std::string N(int n) { return std::to_string(n); }

// The sum of the quantities of store columns de..ate, null as 0, as a balanced
// tree of additions (a chain of 50 would nest too deep for the SQL parser).
std::string SomaQuantidades(int de, int ate) {
  if (de == ate) return "NVL(D.QUANTIDADE_" + N(de) + ", 0)";
  const int meio = (de + ate) / 2;
  return "(" + SomaQuantidades(de, meio) + " + " + SomaQuantidades(meio + 1, ate) + ")";
}

// Builds the grid's query, one row per order item. The LEFT JOIN keeps an item that has no
// distribution row yet, with a null ID and null stores. Store names come from scalar subqueries,
// so an unused store column gives a null name instead of dropping the item.
std::string SqlItemDistribuicao() {
  std::string colunas, nomes;
  const std::string total = SomaQuantidades(1, 50);
  for (int n = 1; n <= 50; ++n) {
    // Each fragment ends in a comma, so the two lists can be joined in any number but must be
    // followed by another column, here the total.
    colunas += "  D.CODIGO_CLIENTE_" + N(n) + ", D.QUANTIDADE_" + N(n) + ",\n";
    nomes += "  (SELECT C.NOME_FANTAZIA FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE_" + N(n) +
             ") NOME_FANTASIA_" + N(n) + ",\n";
    // The company names only of the first fifteen stores.
    if (n <= 15)
      nomes += "  (SELECT C.RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE_" + N(n) +
               ") RAZAO_SOCIAL_" + N(n) + ",\n";
  }
  // PESO_ITEM and QUANTIDADE_ITEM convert between units and weight. An unshipped 'U' item of 10
  // with an average weight of 2.5 weighs 25. An unshipped weight item of 12 with an average of 5
  // counts as 2.4, while one of 3 would give 0.6 and is raised to 1. Shipped items use the shipped
  // figures, falling back to I.QUANTIDADE when those are null or 0. The distribution limit is
  // checked against plain I.QUANTIDADE, not against either of these.
  return "SELECT /*PRG#270*/ I.SEQUENCIAL_ITEM_PEDIDO, D.ID_PEDIDO_DISTRIBUICAO_REDE,\n" + colunas +
         nomes + "  " + total +
         " TOTAL_DISTRIBUIDO,\n"
         "  P.CODIGO_PRODUTO, P.DESCRICAO,\n"
         "  CASE WHEN I.EXPEDIDO = 1 THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN I.QUANTIDADE ELSE I.QUANTIDADE_PESO END\n"
         "       WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(P.PESO_LIQUIDO, 0))\n"
         "       ELSE I.QUANTIDADE END PESO_ITEM,\n"
         "  CASE WHEN I.EXPEDIDO = 1 THEN CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN I.QUANTIDADE\n"
         "                                    ELSE I.QUANTIDADE_EXPEDIDO END\n"
         "       WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 1)\n"
         // an item by weight without any average or net weight counts as one
         "       WHEN NVL(NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO), 0) = 0 THEN 1\n"
         "       WHEN I.QUANTIDADE / NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) >= 1\n"
         "       THEN I.QUANTIDADE / NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) ELSE 1 END QUANTIDADE_ITEM,\n"
         "  I.QUANTIDADE, CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN 'UN' ELSE 'KG' END TIPO_UNIDADE_MEDIDA\n"
         "  FROM TALVO_VEN.ITEM_PEDIDO I\n"
         "  JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
         "  LEFT JOIN TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D ON D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
         " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
         " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
}

// Writes the quantities and their total, never the store codes, which AtualizaDestinosDistribuicao
// maintains. The row is found by its ID alone, so an item whose distribution row was not inserted
// first matches nothing.
std::string SqlGravaDistribuicao() {
  std::string s = "UPDATE TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE SET ";
  for (int n = 1; n <= 50; ++n) s += "QUANTIDADE_" + N(n) + " = :QUANTIDADE_" + N(n) + ", ";
  return s + "TOTAL_DISTRIBUIDO = :TOTAL_DISTRIBUIDO WHERE ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE";
}

// A quantity typed in a cell, read as the cell's field then stores it ("1.234,567", "12,5",
// "1.500" = 1500, "1234.567"): "" is 0; text that is no number is 0 here and refused by the
// field, naming it.
double TextoQuantidade(const std::string& texto) {
  return NumeroOuPadrao(texto, 0, db::NumberGrouping::Either);
}

// At the grid's three decimal places.
long long Milesimos(double v) { return std::llround(v * 1000); }

template <typename F>
void EmTransacao(F&& passo) {
  db::Database& base = DataModule_Library->Database1;
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    passo(base.Session());
    // The second test covers a passo that has already ended the transaction itself.
    if (propria && base.InTransaction()) base.Commit();
  } catch (...) {
    // A failure rolls back a joined transaction too, taking the caller's earlier work with it. The
    // rethrow tells the caller, who must not carry on as if that transaction were still open.
    if (base.InTransaction()) base.Rollback();
    throw;
  }
}

}  // namespace

// --- layout ------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::MontaDistribuicao() {
  Q_ItemDistribuicaoRede.SQL().SetText(SqlItemDistribuicao());
  // The query joins several tables, so edits are held in the cache and written through ModifySQL,
  // which names the one table to update.
  Q_ItemDistribuicaoRede.SetCachedUpdates(true);
  UpdQ_ItemDistribuicaoRede.ModifySQL.SetText(SqlGravaDistribuicao());
  Q_ItemDistribuicaoRede.SetUpdateObject(&UpdQ_ItemDistribuicaoRede);
  Q_ItemDistribuicaoRede.AfterOpen = [](db::DataSet& d) {
    d.FieldByName("TOTAL_DISTRIBUIDO").DisplayFormat = "###,###0.000";
    d.FieldByName("QUANTIDADE_ITEM").DisplayFormat = "###,##0.#";
    d.FieldByName("PESO_ITEM").DisplayFormat = "###,###0.000";
  };
  Q_ItemDistribuicaoRede.BeforePost = [this](db::DataSet&) { Q_ItemDistribuicaoRedeBeforePost(); };
  // Applying right after each post writes row by row. BeforePost has run by then, so the total it
  // sets goes into the same UPDATE.
  Q_ItemDistribuicaoRede.AfterPost = [this](db::DataSet&) { Q_ItemDistribuicaoRede.ApplyUpdates(); };

  pnlTopDistribuicaoRede = new ui::Panel(this, "pnlTopDistribuicaoRede", tabDistribuicaoRede);
  pnlTopDistribuicaoRede->SetAlign(ui::Align::Top);
  pnlTopDistribuicaoRede->SetHeight(32);
  pnlTopDistribuicaoRede->SetBevelOuter(ui::BevelKind::None);
  btnDestinos = new ui::SpeedButton(this, "btnDestinos", pnlTopDistribuicaoRede);
  btnDestinos->SetCaption("Destinos");
  btnDestinos->SetHint("Adicionar Clientes Distribuição");
  btnDestinos->SetBounds(4, 4, 100, 24);
  btnDestinos->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::btnDestinosClick);

  cxGridDistribuicaoRedeDBBTV = new ui::GridBandedTableView(this, "cxGridDistribuicaoRedeDBBTV", tabDistribuicaoRede);
  cxGridDistribuicaoRedeDBBTV->SetAlign(ui::Align::Client);
  cxGridDistribuicaoRedeDBBTV->SetEditable(true);
  cxGridDistribuicaoRedeDBBTV->SetBands({ui::GridBand{"", true, ui::BandFixed::Left}, ui::GridBand{"Distribuição", false}});
  for (auto [campo, caption, largura] :
       {std::tuple{"CODIGO_PRODUTO", "Produto", 61}, std::tuple{"DESCRICAO", "Descrição", 205},
        std::tuple{"QUANTIDADE_ITEM", "Qtde", 74}, std::tuple{"PESO_ITEM", "Peso", 78},
        std::tuple{"TIPO_UNIDADE_MEDIDA", "Und.", 29}, std::tuple{"TOTAL_DISTRIBUIDO", "Total   Distribuido", 84}}) {
    auto* c = new ui::GridColumn(this, std::string("cxGridDistribuicaoRedeDBBTV") + campo, cxGridDistribuicaoRedeDBBTV, campo);
    c->SetCaption(caption);
    c->SetWidth(largura);
    c->SetReadOnly(true);
    c->SetBand(0);
  }
  auto* id = new ui::GridColumn(this, "cxGridDistribuicaoRedeDBBTVID_PEDIDO_DISTRIBUICAO_REDE", cxGridDistribuicaoRedeDBBTV,
                                "ID_PEDIDO_DISTRIBUICAO_REDE");
  id->SetBand(1);
  id->SetVisible(false);
  // All fifty quantity columns are created once and start hidden. atualizarGradeDistribuicao later
  // finds them by name and shows those in use, so the name pattern must stay the same in both
  // places.
  for (int n = 1; n <= 50; ++n) {
    auto* c = new ui::GridColumn(this, "cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n), cxGridDistribuicaoRedeDBBTV, "QUANTIDADE_" + N(n));
    c->SetBand(1);
    c->SetWidth(100);
    c->SetAlignment(Qt::AlignCenter);
    c->SetVisible(false);
    // The typed text is not in the field yet, so it is passed along with its column number and
    // stands in for the stored value. With an item quantity of 20 and 15 in the other stores, "5"
    // is accepted and "5,001" is refused.
    c->OnValidate = [this, n](ui::GridColumn*, const std::string& texto, std::string& recusa) {
      if (!Q_ItemDistribuicaoRede.Active() || Q_ItemDistribuicaoRede.IsEmpty()) return;
      if (Milesimos(calculaTotalDistribuido(texto, n)) >
          Milesimos(Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE").Value())))
        recusa = kExcesso;
    };
  }
  // Tints the editable store band and leaves a selected cell its normal highlight.
  cxGridDistribuicaoRedeDBBTV->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& i) {
    if (i.Column && i.Column->Band() == 1 && !i.Selected) i.Background = QColor(0xFF, 0xFF, 0x80);
  };
  cxGridDistribuicaoRedeDBBTV->SetDataSource(&DS_ItemDistribuicaoRede);
  ckbDistribuicaoRede->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick);
}

// --- switching and choosing stores ---------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(ui::Component*) {
  // A disabled box changes neither the order nor the tab.
  if (!ckbDistribuicaoRede->Enabled()) return;
  const bool marcado = ckbDistribuicaoRede->Checked();
  // The flag goes into the record only while it is being edited; the tab follows the box in either
  // case.
  if (Editando()) MainTable->FieldByName("DISTRIBUICAO_REDE").SetAsInteger(marcado ? 1 : 0);
  // Closed before the order parameter changes. When the box is cleared the query stays closed, and
  // this handler deletes no distribution rows.
  Q_ItemDistribuicaoRede.Close();
  tabDistribuicaoRede->SetTabVisible(marcado);
  if (!marcado) return;
  Q_ItemDistribuicaoRede.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  Q_ItemDistribuicaoRede.Open();
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(ui::Component*) {
  // Pending changes are saved before the store dialog opens, and Edit then puts the order back
  // into editing so the user can go on.
  if (Editando()) {
    Grava();
    MainTable->Edit();
  }
  auto* lojas = ui::Form::Create<TF_DigitacaoPedidoDetalhesRedeLojas>(this);
  // The global pointer is valid only while the dialog is open. Both exits clear it before freeing
  // the form, so it never points at a destroyed one.
  F_DigitacaoPedidoDetalhesRedeLojas = lojas;
  lojas->pedido = Numero(Campo("SEQUENCIAL_PEDIDO"));
  try {
    lojas->ShowModal();
  } catch (...) {
    F_DigitacaoPedidoDetalhesRedeLojas = nullptr;
    ui::Free(lojas);
    MontaGradeDistribuicao();
    throw;
  }
  F_DigitacaoPedidoDetalhesRedeLojas = nullptr;
  ui::Free(lojas);
  MontaGradeDistribuicao();
}

// --- rows and grid ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AtualizaDestinosDistribuicao() {
  const db::Value chave = Campo("SEQUENCIAL_PEDIDO");
  const db::Params p{{"SEQUENCIAL_PEDIDO", chave}};
  const bool cancelado = Texto(Campo("SITUACAO")) == "C";
  EmTransacao([&](db::Connection& s) {
    // NOT EXISTS makes this repeatable: items that already have a row are skipped and keep their
    // quantities. New rows get only their ID and keys here; the stores follow below.
    s.ExecuteWith(
        "INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO)\n"
        "SELECT TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO I\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NOT EXISTS (SELECT 1 FROM\n"
        "   TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)",
        p);
    // A cancelled order still gets its missing rows, and they are committed because this leaves
    // only the lambda, but its stores are not copied.
    if (cancelado) return;
    // Q_LocalizaColuna: each used store column with the store of its first row.
    std::string sql = "SELECT ";
    // MIN skips nulls, so a column counts as used when at least one row has a store in it: 812,
    // null, 812 gives 812. If rows differ, the lowest code is taken.
    for (int n = 1; n <= 50; ++n) sql += std::string(n > 1 ? ", " : "") + "MIN(D.CODIGO_CLIENTE_" + N(n) + ")";
    sql += " FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN TALVO_VEN.ITEM_PEDIDO I"
           " ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
    // The values are collected first and the statement's block is closed before the updates change
    // the same table.
    std::map<int, db::Value> colunas;
    {
      auto st = s.Prepare(sql);
      st.BindAll(p);
      // An aggregate without GROUP BY returns one row even when nothing matches. All its columns
      // are then null, the map stays empty and no update runs. Result columns count from 0 and
      // store columns from 1, hence n - 1.
      if (st.Step())
        for (int n = 1; n <= 50; ++n)
          if (!st.Column(n - 1).IsNull()) colunas[n] = st.Column(n - 1);
    }
    // Sets the store on all rows of the order, replacing what was there. Quantities are not
    // touched, and a column with no store in any row is left alone.
    for (const auto& [n, cliente] : colunas)
      s.ExecuteWith("UPDATE TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" + N(n) +
                        " = :CLIENTE\n WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM"
                        " TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)",
                    {{"CLIENTE", cliente}, {"SEQUENCIAL_PEDIDO", chave}});
  });
}

// The order matters: rows and stores must be in place before the query is reopened, because the
// grid takes its columns from the first row.
void TF_DigitacaoPedidoDetalhe::MontaGradeDistribuicao() {
  AtualizaDestinosDistribuicao();
  atualizarGradeDistribuicao();
}

void TF_DigitacaoPedidoDetalhe::atualizarGradeDistribuicao() {
  Q_ItemDistribuicaoRede.Close();
  Q_ItemDistribuicaoRede.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  Q_ItemDistribuicaoRede.Open();
  // Everything is hidden first, so a store column that is no longer used does not stay visible
  // from the previous load.
  for (int n = 1; n <= 50; ++n) Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n))->SetVisible(false);
  cxGridDistribuicaoRedeDBBTV->Bands()[1].Visible = false;
  int mostradas = 0;
  if (!Q_ItemDistribuicaoRede.IsEmpty()) {
    // The first row can speak for the whole order because AtualizaDestinosDistribuicao gives the
    // rows of an order that is not cancelled the same stores.
    Q_ItemDistribuicaoRede.First();
    for (int n = 1; n <= 50; ++n) {
      const db::Value cliente = Q_ItemDistribuicaoRede.FieldByName("CODIGO_CLIENTE_" + N(n)).Value();
      if (cliente.IsNull()) continue;
      const QString fantasia = QString::fromStdString(Texto(Q_ItemDistribuicaoRede.FieldByName("NOME_FANTASIA_" + N(n)).Value()));
      auto* c = Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n));
      // The caption is the store code, a line break and the first eleven characters of the name:
      // 812 with "SUPERMERCADO CENTRAL" shows "812" over "SUPERMERCAD". Cutting the QString rather
      // than the std::string avoids splitting an accented letter's bytes.
      c->SetCaption(std::to_string(static_cast<long long>(std::llround(cliente.AsFloat()))) + "\r" +
                    fantasia.left(11).toStdString());
      c->SetVisible(true);
      ++mostradas;
    }
  }
  if (mostradas > 0) {
    cxGridDistribuicaoRedeDBBTV->Bands()[1].Visible = true;
    cxGridDistribuicaoRedeDBBTV->SetColumnAutoWidth(false);
    cxGridDistribuicaoRedeDBBTV->SetBandWidth(1, 80 * mostradas);
  }
  // The band's visibility was changed in place above; this hands the finished list back to the
  // view, also when no store is shown.
  cxGridDistribuicaoRedeDBBTV->SetBands(cxGridDistribuicaoRedeDBBTV->Bands());
  // A closed order's quantities are read-only (AplicaSituacaoPedido decides with the state).
  const bool editavel = Numero(Campo("FECHADO")) != 1 && Texto(Campo("CONDICAO_PEDIDO")) != "FATURADO" &&
                        Texto(Campo("CONDICAO_PEDIDO")) != "CANCELADO";
  // Applied to hidden columns too, and on every reload, so the setting follows the order's current
  // state.
  for (int n = 1; n <= 50; ++n) Find<ui::GridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + N(n))->SetReadOnly(!editavel);
}

// Adds the current row's fifty quantities, taking novoValor in place of the stored value of
// coluna. With 10 and 5 stored, typing "7" in column 2 gives 17, not 22. It changes no field.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const std::string& novoValor, int coluna) {
  if (!Q_ItemDistribuicaoRede.Active() || Q_ItemDistribuicaoRede.IsEmpty()) return 0;
  double total = 0;
  for (int n = 1; n <= 50; ++n)
    total += n == coluna ? TextoQuantidade(novoValor)
                         : Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_" + N(n)).Value());
  return total;
}

// Checks the whole row once more with the values actually stored in the fields, since OnValidate
// only judges one cell's text at a time. A sum equal to the item's quantity is accepted.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost() {
  double soma = 0;
  for (int n = 1; n <= 50; ++n) soma += Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE_" + N(n)).Value());
  if (Milesimos(Numero(Q_ItemDistribuicaoRede.FieldByName("QUANTIDADE").Value())) < Milesimos(soma)) {
    ui::MessageDlg(kExcesso, ui::mtError, ui::mbOK);
    // Stops the post, so an excess never reaches ApplyUpdates and TOTAL_DISTRIBUIDO keeps its
    // earlier value.
    ui::Abort();
  }
  Q_ItemDistribuicaoRede.FieldByName("TOTAL_DISTRIBUIDO").SetAsFloat(soma);
}

// --- commission tab -------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreComissao() {
  // The query and grid are built on the first call only, with cxGridComissao as the mark that this
  // is done. Later calls just reload the data.
  if (!cxGridComissao) {
    Q_ItemComissao.SetDatabase(&DataModule_Library->Database1);
    // The window sum repeats the signed total on each row: a 'C' entry of 100 and another kind of
    // entry of 30 give 70 on both. A null commission counts as 0.
    Q_ItemComissao.SQL().SetText(
        "SELECT /*PRG#270*/ A.DATA_CRIACAO, A.DATA_LIBERACAO, E.NOME, E.OPERACAO,\n"
        "  A.DOCUMENTO, A.SEQUENCIAL_TITULO_RECEBER SEQUENCIAL_TITULO_LIBERACAO, A.VALOR_BASE,\n"
        "  A.ALIQUOTA ALIQUOTA_COMISSAO, A.VALOR_COMISSAO,\n"
        "  SUM(CASE WHEN E.OPERACAO = 'C' THEN NVL(A.VALOR_COMISSAO, 0) ELSE -NVL(A.VALOR_COMISSAO, 0) END) OVER ()\n"
        "    VALOR_COMISSAO_TOTAL\n"
        "  FROM TALVO_FIN.CONTA_CORRENTE_AGENTE A\n"
        "  JOIN TALVO_FIN.ESPECIE_COMISSAO E ON E.SEQUENCIAL_ESPECIE_COMISSAO = A.SEQUENCIAL_ESPECIE_COMISSAO\n"
        " WHERE A.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY A.DATA_CRIACAO, A.ID_CONTA_CORRENTE_AGENTE");
    Q_ItemComissao.AfterOpen = [](db::DataSet& d) {
      for (const char* c : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"}) d.FieldByName(c).DisplayFormat = "###,###0.00";
    };
    cxGridComissao = new ui::GridTableView(this, "cxGridComissao", tabComissao);
    cxGridComissao->SetAlign(ui::Align::Client);
    cxGridComissao->SetReadOnly(true);
    for (auto [campo, caption, largura] :
         {std::tuple{"DATA_CRIACAO", "Data Criação", 90}, std::tuple{"DATA_LIBERACAO", "Data Liberação", 90},
          std::tuple{"NOME", "Espécie", 180}, std::tuple{"OPERACAO", "Operação", 60},
          std::tuple{"DOCUMENTO", "Documento", 100}, std::tuple{"SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação", 100},
          std::tuple{"VALOR_BASE", "Valor Base", 100}, std::tuple{"ALIQUOTA_COMISSAO", "Aliquota (%)", 80},
          std::tuple{"VALOR_COMISSAO", "Valor Comissão", 100}}) {
      auto* c = new ui::GridColumn(this, std::string("cxGridComissao") + campo, cxGridComissao, campo);
      c->SetCaption(caption);
      c->SetWidth(largura);
    }
    cxGridComissao->SetShowFooter(true);
    // Max picks up that repeated total once, where a sum would multiply it by the number of rows.
    // It is shown under the commission column, which must already exist for Find to return it.
    cxGridComissao->FooterSummaries = {{"VALOR_COMISSAO_TOTAL", ui::SummaryKind::Max, "###,##0.00",
                                        Find<ui::GridColumn>("cxGridComissaoVALOR_COMISSAO")}};
    cxGridComissao->SummariesChanged();
    cxGridComissao->SetDataSource(&DS_ItemComissao);
  }
  // Reopened on each call, so the tab shows the current order's entries as they stand now.
  Q_ItemComissao.Close();
  Q_ItemComissao.ParamByName("SEQUENCIAL_PEDIDO").SetValue(Campo("SEQUENCIAL_PEDIDO"));
  Q_ItemComissao.Open();
}
