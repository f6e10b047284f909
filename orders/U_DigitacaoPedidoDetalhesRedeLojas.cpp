/*
 * Fills a grid with the network's stores, lets the user tick them and turns the ticks into store
 * columns of the order's distribution rows. The caller sets pedido before the form is shown;
 * FormShow then runs the query and takes over the count of stores already placed. Each tick goes
 * through MarcaLoja, which keeps qtdeAdicionada in step with the grid and changes the cached row
 * only. Confirming compares each row's present tick with the loaded one and writes just the
 * differences, so a store that stays ticked keeps its column and quantities.
 */
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include <QColor>
#include <map>
#include <stdexcept>
#include <tuple>

#include "foundation/BaseFormParts.h"
#include "foundation/U_Datamodule_Library.h"
#include "orders/RotinasPedido.h"
#include "platform/ui/Messages.h"

TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas = nullptr;

namespace {

using pedido::Numero;

// The store column (1 to 50) the client holds in the order's rows, or null.
std::string ColunaDaLoja() {
  // CASE gives the number of the column whose code equals the client's, and MIN folds the order's
  // rows into one value. A client held in column 3 gives 3; one held nowhere gives null.
  std::string s = "(SELECT MIN(CASE";
  for (int n = 1; n <= 50; ++n)
    s += " WHEN D.CODIGO_CLIENTE_" + std::to_string(n) + " = CL.CODIGO_CLIENTE THEN " + std::to_string(n);
  return s + " END) FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";
}

// A null COLUNA means not ticked. The window SUM repeats the total of placed stores on each row,
// so with 3 placed every row reads 3. SITUACAO_CLIENTE comes from the history entry of the latest
// date, the highest id deciding between several of that date; a client without history counts as
// 'D'. Placed stores are listed first in column order, the others after them by name, through the
// 9999.
const std::string kRedesLojas =
    "SELECT /*PRG#270*/ R.*, CASE WHEN R.COLUNA IS NULL THEN 0 ELSE 1 END SELECIONADO,\n"
    "  CASE WHEN R.COLUNA IS NULL THEN 0 ELSE 1 END OLD_SELECAO,\n"
    "  SUM(CASE WHEN R.COLUNA IS NULL THEN 0 ELSE 1 END) OVER () QTDE_ADICIONADA,\n"
    "  CASE WHEN R.SITUACAO_CLIENTE = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END DESCRICAO_SIT_CLIENTE\n"
    "FROM (\n"
    "SELECT CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL, " +
    ColunaDaLoja() +
    " COLUNA,\n"
    "  NVL((SELECT H.TIPO FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
    "        WHERE H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO)\n"
    "                FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
    "               WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
    "                 AND H2.DATA = (SELECT MAX(H3.DATA) FROM TALVO_FIN.HISTORICO_BLOQUEIO_CLIENTE H3\n"
    "                                 WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE))), 'D') SITUACAO_CLIENTE\n"
    "  FROM TALVO_FIN.CLIENTE CL\n"
    " WHERE CL.CGC_MATRIZ = (SELECT NVL(C.CGC_MATRIZ, C.CGC) FROM TALVO_VEN.PEDIDO P\n"
    "                          JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "                         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"
    ") R\n"
    "ORDER BY NVL(R.COLUNA, 9999), R.RAZAO_SOCIAL, R.CODIGO_CLIENTE";

}  // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(ui::Component* owner)
    : TF_Single_Form5(owner, "F_DigitacaoPedidoDetalhesRedeLojas"), Q_RedesLojas(&DataModule_Library->Database1) {
  SetCaption("Redes Lojas");
  SetPosition(ui::Position::ScreenCenter);
  SetClientSize(760, 420);
  B_Adicionar = AddToolButton(*this, ToolBar1, "B_Adicionar", "&Confirmar", "Adicionar Lojas Selecionadas", true);
  PlaceBefore(B_Adicionar, B_Sair);
  cxGridRedesLojas = new ui::GridTableView(this, "cxGridRedesLojas", this);
  cxGridRedesLojas->SetAlign(ui::Align::Client);
  cxGridRedesLojas->SetEditable(true);
  auto* marca = new ui::GridColumn(this, "cxGridRedesLojasSELECIONADO", cxGridRedesLojas, "SELECIONADO");
  marca->SetCaption("");
  marca->SetKind(ui::ColumnKind::CheckBox);
  marca->SetWidth(28);
  for (auto [campo, caption, largura] :
       {std::tuple{"CODIGO_CLIENTE", "Código", 70}, std::tuple{"CGC", "CNPJ", 130},
        std::tuple{"NOME_FANTAZIA", "Fantasia", 180}, std::tuple{"RAZAO_SOCIAL", "Razão Social", 240},
        std::tuple{"DESCRICAO_SIT_CLIENTE", "Situação", 90}}) {
    auto* c = new ui::GridColumn(this, std::string("cxGridRedesLojas") + campo, cxGridRedesLojas, campo);
    c->SetCaption(caption);
    c->SetWidth(largura);
    c->SetReadOnly(true);
  }
  cxGridRedesLojas->SetDataSource(&DS_RedesLojas);
  // The ticks live in the cache only; "&Confirmar" writes the distribution rows itself.
  Q_RedesLojas.SetCachedUpdates(true);
  Q_RedesLojas.SetUpdateObject(&UpdRedesLojas);
  Q_RedesLojas.SQL().SetText(kRedesLojas);
  // MarcaLoja is given the state found in the field, so the edited value must have reached the
  // data set by then.
  cxGridRedesLojas->OnEditValueChanged = [this](ui::GridView*, ui::GridColumn* c) {
    if (c && c->FieldName() == "SELECIONADO")
      MarcaLoja(Q_RedesLojas.FieldByName("SELECIONADO").AsInteger() == 1);
  };
  cxGridRedesLojas->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& i) {
    if (!i.Record.IsValid()) return;
    i.FontColor = i.Record.Value("SITUACAO_CLIENTE").AsString() == "B" ? QColor(0xFF, 0, 0) : QColor(Qt::black);
    // The selection colours are set last and override the red, so a blocked store shows red only
    // while its row is not selected.
    if (i.Selected) {
      i.FontColor = QColor(Qt::white);
      i.Background = QColor(0x0A, 0x24, 0x6A);
    }
  };
  OnShow = ui::Handler(this, &TF_DigitacaoPedidoDetalhesRedeLojas::FormShow);
  B_Adicionar->OnClick = ui::Handler(this, &TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(ui::Component*) {
  Q_RedesLojas.Close();
  Q_RedesLojas.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
  Q_RedesLojas.Open();
  // The total is the same on each row, so the first one is enough; an empty result has no row to
  // read.
  qtdeAdicionada = Q_RedesLojas.IsEmpty() ? 0 : static_cast<int>(Q_RedesLojas.FieldByName("QTDE_ADICIONADA").AsInteger());
}

void TF_DigitacaoPedidoDetalhesRedeLojas::MarcaLoja(bool marcado) {
  auto escreve = [this](int v) {
    // The grid's own edit may have put the row in edit state already, so Edit is called from
    // Browse only.
    if (Q_RedesLojas.State() == db::DataSetState::Browse) Q_RedesLojas.Edit();
    Q_RedesLojas.FieldByName("SELECIONADO").SetAsInteger(v);
    Q_RedesLojas.Post();
  };
  if (marcado) {
    const char* recusa = nullptr;
    // Both tests apply to ticking alone, so a blocked store placed earlier can still be taken out.
    // With 49 stores counted the 50th passes; with 50, 51 > 50 is refused.
    if (Q_RedesLojas.FieldByName("SITUACAO_CLIENTE").AsString() == "B")
      recusa = "ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.";
    else if (qtdeAdicionada + 1 > 50)
      recusa = "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.";
    if (recusa) {
      escreve(0);
      ui::MessageDlg(recusa, ui::mtError, ui::mbOK);
      // Abort must not return, or the lines below would write the tick and count it.
      ui::Abort();
    }
    escreve(1);
    ++qtdeAdicionada;
  } else {
    escreve(0);
    --qtdeAdicionada;
  }
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(ui::Component*) {
  gravarLojasSelecionadas();
  Close();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::gravarLojasSelecionadas() {
  std::vector<double> novas, retiradas;
  int marcadas = 0;
  for (Q_RedesLojas.First(); !Q_RedesLojas.Eof(); Q_RedesLojas.Next()) {
    const bool agora = Q_RedesLojas.FieldByName("SELECIONADO").AsInteger() == 1;
    // OLD_SELECAO keeps the state loaded from the database. A store whose two values agree enters
    // neither list and is not written.
    const bool antes = Q_RedesLojas.FieldByName("OLD_SELECAO").AsInteger() == 1;
    const double loja = Numero(Q_RedesLojas.FieldByName("CODIGO_CLIENTE").Value());
    if (agora) ++marcadas;
    if (agora && !antes) novas.push_back(loja);
    if (antes && !agora) retiradas.push_back(loja);
  }
  const db::Params p{{"SEQUENCIAL_PEDIDO", db::Value(pedido)}};
  db::Database& base = DataModule_Library->Database1;
  // Joins a transaction the caller has open and leaves the commit to it; otherwise opens and
  // commits its own.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    db::Connection& s = base.Session();
    if (marcadas == 0) {
      s.ExecuteWith(
          "DELETE FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN\n"
          "  (SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)",
          p);
    } else {
      // Items without a distribution row get one first, since the UPDATEs below change existing
      // rows only.
      s.ExecuteWith(
          "INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO)\n"
          "SELECT TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO I\n"
          " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NOT EXISTS (SELECT 1 FROM\n"
          "   TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)",
          p);
      // The store columns in use, as the rows of the order's items hold them.
      std::map<int, double> colunas;
      {
        std::string sql = "SELECT ";
        // MAX passes over nulls, so a column counts as used once the row of a single item holds a
        // store in it.
        for (int n = 1; n <= 50; ++n) sql += std::string(n > 1 ? ", " : "") + "MAX(D.CODIGO_CLIENTE_" + std::to_string(n) + ")";
        sql += " FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN TALVO_VEN.ITEM_PEDIDO I"
               " ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
        auto st = s.Prepare(sql);
        st.BindAll(p);
        if (st.Step())
          for (int n = 1; n <= 50; ++n)
            if (!st.Column(n - 1).IsNull()) colunas[n] = st.Column(n - 1).AsFloat();
      }
      auto escreveColuna = [&](int n, const db::Value& loja) {
        const std::string k = std::to_string(n);
        s.ExecuteWith("UPDATE TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" + k + " = :LOJA, QUANTIDADE_" + k +
                          " = NULL\n WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM"
                          " TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)",
                      {{"LOJA", loja}, {"SEQUENCIAL_PEDIDO", db::Value(pedido)}});
      };
      // A store taken out frees its column, its quantities with it (a store put there later starts empty).
      for (double loja : retiradas)
        for (auto i = colunas.begin(); i != colunas.end();)
          if (i->second == loja) {
            escreveColuna(i->first, db::Value());
            i = colunas.erase(i);
          } else {
            ++i;
          }
      // Each new store in the lowest free column.
      for (double loja : novas) {
        // With stores 10, 20 and 30 in columns 1 to 3, taking out 20 and adding 40 and 50 puts 40
        // in column 2 and 50 in column 4. The removals must run first for column 2 to be free.
        int n = 1;
        while (n <= 50 && colunas.count(n)) ++n;
        // The columns were read afresh from the database, so they may be fuller than the grid's
        // count; the throw undoes the removals too.
        if (n > 50)
          throw std::runtime_error(
              "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
        escreveColuna(n, db::Value(loja));
        colunas[n] = loja;
      }
    }
    if (propria && base.InTransaction()) base.Commit();
  } catch (...) {
    if (base.InTransaction()) base.Rollback();
    throw;
  }
}
