// The order detail's commission tab: the agent's account rows of the order, the
// credits less the other operations in the footer, each order on its own.
#include "orders/tests/PedidoDetalheTestSupport.h"

namespace {

using namespace pedido_teste;

class ComissaoPedido : public PedidoDetalheTeste {
protected:
  // The row's kind of commission carries its operation; one kind per operation.
  void Conta(int id, int pedido, const char* operacao, double base, double aliquota, const db::Value& valor, int dia) {
    const int especie = operacao[0];
    session_->ExecuteWith(
        "INSERT INTO TALVO_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO, GERAR_TITULO) "
        "SELECT :e, 'VENDA', :o, 1 FROM DUAL WHERE NOT EXISTS "
        "(SELECT 1 FROM TALVO_FIN.ESPECIE_COMISSAO WHERE SEQUENCIAL_ESPECIE_COMISSAO = :e)",
        {{"e", db::Value(especie)}, {"o", db::Value(operacao)}});
    // The row's own operation column says otherwise: the tab reads the kind's.
    session_->ExecuteWith(
        "INSERT INTO TALVO_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, "
        "DATA_CRIACAO, SEQUENCIAL_ESPECIE_COMISSAO, OPERACAO, DOCUMENTO, VALOR_BASE, ALIQUOTA, VALOR_COMISSAO, "
        "SEQUENCIAL_PEDIDO) VALUES (:i, 1, 90, :d, :e, 'X', :doc, :b, :a, :v, :p)",
        {{"i", db::Value(id)}, {"d", db::Value(hoje_ - 10 + dia), true}, {"e", db::Value(especie)},
         {"doc", db::Value("NF " + std::to_string(id))}, {"b", db::Value(base)}, {"a", db::Value(aliquota)},
         {"v", valor}, {"p", db::Value(pedido)}});
  }
  // The tab's rows ("operation|base|rate|commission") and its footer under "Valor Comissão".
  std::pair<std::vector<std::string>, std::string> Aba(int pedido) {
    if (!f) Lista();
    Localiza(pedido);
    if (d_) {
      ui::Free(d_);
      d_ = nullptr;
    }
    Detalhe();
    d_->PageControl1->SetActivePage(d_->tabComissao);
    d_->PageControl1Change(d_->PageControl1);
    std::vector<std::string> linhas;
    ui::GridTableView* g = d_->cxGridComissao;
    EXPECT_NE(g, nullptr);
    if (!g) return {};
    for (int r = 0; r < g->ViewRowCount(); ++r) {
      const ui::GridRecord rec = g->RecordOfViewRow(r);
      std::string l;
      for (const char* c : {"OPERACAO", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        l += (l.empty() ? "" : "|") + g->ColumnByFieldName(c)->CellText(rec);
      linhas.push_back(l);
    }
    return {linhas, g->FooterTextOfColumn(d_->Find<ui::GridColumn>("cxGridComissaoVALOR_COMISSAO"))};
  }
};

}  // namespace

TEST_F(ComissaoPedido, TheFooterCreditsLessTheOtherOperationsOfThisOrderOnly) {
  for (int p : {5001, 5002, 5003, 5004}) Pedido(p);
  Conta(1, 5001, "C", 1000, 10, db::Value(100.0), 0);
  Conta(2, 5001, "D", 300, 10, db::Value(30.0), 1);
  Conta(3, 5001, "C", 200, 0, db::Value(), 2);  // a commission not worked out yet counts nothing
  Conta(4, 5001, "E", 52.5, 10, db::Value(5.25), 3);
  Conta(5, 5002, "C", 9990, 10, db::Value(999.0), 0);  // another order's
  Conta(6, 5003, "D", 500, 10, db::Value(50.0), 0);
  struct Caso {
    int pedido;
    std::vector<std::string> linhas;
    std::string rodape;
  } casos[] = {
      {5001, {"C|1.000,00|10,00|100,00", "D|300,00|10,00|30,00", "C|200,00|0,00|", "E|52,50|10,00|5,25"}, "64,75"},
      {5003, {"D|500,00|10,00|50,00"}, "-50,00"},
      {5004, {}, "0,00"},
      {5002, {"C|9.990,00|10,00|999,00"}, "999,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pedido);
    const auto [linhas, rodape] = Aba(c.pedido);
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(rodape, c.rodape);
  }
}
