// The item detail of an order on the demo company: an order gets items typed
// through it end to end; its opening locks; the product checks and the price it
// proposes; the item value and commission; the checks and price rules of the
// save; stock, shipped quantity and reservations; what follows a save; the
// review pictures.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPalette>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/PrecoTabelaItem.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheSql.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/U_DigitacaoPedidoDetalheReserva.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"
#include "orders/tests/LinhasSql.h"
#include "platform/db/tests/OutraMesa.h"

namespace {

using Tela = TF_DigitacaoPedidoDetalheProduto;
using Detalhe = TF_DigitacaoPedidoDetalhe;

class DigitacaoPedidoDetalheProduto : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    f = app->CreateForm<TF_DigitacaoPedido>();
    f->Show();
  }
  void TearDown() override {
    if (f) ui::Free(f);
    F_DigitacaoPedidoDetalhe = nullptr;
    DemoSessionTest::TearDown();
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  double Numero(const std::string& sql) {
    const db::Value v = session_->QueryValue(sql);
    return v.IsNull() ? 0 : v.AsFloat();
  }
  // The rows as "a:b:c" joined by blanks.
  std::string Linhas(const std::string& sql) {
    return pedido_teste::LinhasSql(*session_, sql);
  }
  void Localiza(int pedido) {
    f->ComboCampo->SetItemIndex(0);
    f->ComboOperador->SetText("=");
    f->Word_Search->SetText(std::to_string(pedido));
    f->B_Localiza->Click();
    ASSERT_FALSE(f->MainTable.IsEmpty()) << pedido;
  }
  static void Digita(ui::DBEdit* e, const std::string& texto) {
    e->SetText(texto);
    e->SetModified(true);  // as typed by the user
    e->DoExit();
  }
  // Opens order `pedido` in the detail and runs `acao` on it.
  void NoDetalhe(int pedido, const std::function<void(Detalhe&)>& acao) {
    Localiza(pedido);
    dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
      auto& d = static_cast<Detalhe&>(form);
      acao(d);
      if (d.MainTable->State() != db::DataSetState::Browse) d.MainTable->Cancel();
      return ui::mrCancel;
    });
    f->B_Altera->Click();
  }
  // Adds an item through the item detail: product code, quantity and unit price as typed.
  static void TypeItem(Tela& t, const std::string& produto, const std::string& quantidade,
                       const std::string& preco = "") {
    Digita(t.Codigo_Produto, produto);
    Digita(t.DBEdit2, quantidade);
    if (!preco.empty()) {
      t.DBEdit3->SetText(preco);
      t.DBEdit3->SetModified(true);
      t.DBEdit3->UpdateRecord();
    }
  }

  TF_DigitacaoPedido* f = nullptr;
};

}  // namespace

// A person adds three items to the demo's open order 5001: the grid, the order total and the
// weight agree with the rows written.
TEST_F(DigitacaoPedidoDetalheProduto, AnOrderGetsThreeItemsThatTheGridTotalAndWeightAgreeWith) {
  NoDetalhe(5001, [&](Detalhe& d) {
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      TypeItem(t, "50001", "12,5");
      EXPECT_EQ(t.Detalhe()->Q_Item_Pedido.FieldByName("NOME").AsString(), "Picanha bovina resfriada");
      EXPECT_DOUBLE_EQ(t.Detalhe()->Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), 38.5) << "the minimum price";
      EXPECT_TRUE(t.gbEstoqueVirtual->Visible());
      t.B_Novo->Click();
      TypeItem(t, "50003", "3");
      EXPECT_DOUBLE_EQ(t.Detalhe()->Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), 270);
      t.B_Novo->Click();
      TypeItem(t, "50002", "8");
      EXPECT_DOUBLE_EQ(t.Detalhe()->Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat(), 30) << "the released price";
      EXPECT_EQ(t.lb_descricao_preco->Caption(), "(*Preço Liberado*) - Valor Tabela: 30,0000");
      t.resize(780, 500);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&t, "TF_DigitacaoPedidoDetalheProduto").empty());
      // No contrafilé in stock: the part the stock cannot cover goes to the automatic cut.
      messages->ExpectDlg("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de "
                          "pedidos!",
                          ui::mtInformation, ui::mbOK);
      t.B_Grava->Click();
      return t.GetModalResult();
    });
    d.B_Adiciona->Click();
    messages->VerifyDone();
    EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 4);
    double soma = 0;
    for (d.Q_Item_Pedido.First(); !d.Q_Item_Pedido.Eof(); d.Q_Item_Pedido.Next())
      soma += d.Q_Item_Pedido.FieldByName("VALOR_TOTAL").AsFloat();
    EXPECT_NEAR(d.Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL_PEDIDO").AsFloat(), soma, 0.001);
    EXPECT_NEAR(d.Q_Peso.FieldByName("PESO_LIQUIDO").AsFloat(),
                Numero("SELECT SUM(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE * P.PESO_LIQUIDO "
                       "ELSE IP.QUANTIDADE END) FROM TALVO_VEN.ITEM_PEDIDO IP JOIN TALVO_VEN.PRODUTO P "
                       "ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO WHERE IP.SEQUENCIAL_PEDIDO = 5001"),
                0.001);
  });
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 4);
  EXPECT_EQ(Linhas("SELECT P.CODIGO_PRODUTO, IP.QUANTIDADE, IP.VALOR_UNITARIO, IP.TIPO_UNIDADE_MEDIDA, IP.MODO_EMBARQUE "
                   "FROM TALVO_VEN.ITEM_PEDIDO IP JOIN TALVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                   "WHERE IP.SEQUENCIAL_PEDIDO = 5001 AND IP.SEQUENCIAL_ITEM_PEDIDO <> 50001 "
                   "ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"),
            "50001:12.5:38.5:P:L 50003:3:270:U:L 50002:8:30:P:L");
}

// A change the item query still holds unwritten (its write did not happen) is
// dropped when a new item is added: saving the new item writes only that row.
TEST_F(DigitacaoPedidoDetalheProduto, AddingAnItemDropsChangesTheItemQueryHeldUnwritten) {
  const std::string antes =
      Linhas("SELECT QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001");
  NoDetalhe(5001, [&](Detalhe& d) {
    auto escreve = std::exchange(d.Q_Item_Pedido.AfterPost, nullptr);
    d.Q_Item_Pedido.First();
    d.Q_Item_Pedido.Edit();
    d.Q_Item_Pedido.FieldByName("QUANTIDADE").SetAsFloat(999);
    d.Q_Item_Pedido.Post();
    d.Q_Item_Pedido.AfterPost = std::move(escreve);
    ASSERT_TRUE(d.Q_Item_Pedido.UpdatesPending());
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      EXPECT_FALSE(t.Detalhe()->Q_Item_Pedido.UpdatesPending()) << "nothing pending when the item screen opens";
      TypeItem(t, "50003", "3");
      t.B_Grava->Click();
      return t.GetModalResult();
    });
    d.B_Adiciona->Click();
    messages->VerifyDone();
  });
  EXPECT_EQ(Linhas("SELECT QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"), antes)
      << "the held change is not written with the new item";
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 2);
}

// A new order's client and agent are open until its first item is saved, and held after it.
TEST_F(DigitacaoPedidoDetalheProduto, TheFirstSavedItemHoldsTheClientAndTheAgentOfANewOrder) {
  f->B_Localiza->Click();
  dialogs->On("TF_DigitacaoPedidoDetalhe", [&](ui::Form& form) {
    auto& d = static_cast<Detalhe&>(form);
    auto partes = [&] {
      return std::vector<bool>{d.DBEdit1->Enabled(), d.b_representante->Enabled(), d.DBEdit4->Enabled(),
                               d.B_Cliente->Enabled()};
    };
    const auto abre = d.B_Adiciona->OnClick;
    d.B_Adiciona->OnClick = [](ui::Component*) {};  // the header is typed first
    Digita(d.DBEdit1, "390");
    Digita(d.DBEdit4, "1");
    Digita(d.DBEdit9, "1");
    d.DBEdit6->SetFocus();
    Digita(d.DBEdit6, "28");
    d.DBEdit11->SetFocus();
    Digita(d.DBEdit11, "501");
    EXPECT_EQ(partes(), std::vector<bool>(4, true));
    d.B_Adiciona->OnClick = abre;
    // The item detail closed without an item: nothing is held yet.
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form&) {
      d.Q_Item_Pedido.Cancel();
      return ui::mrCancel;
    });
    d.B_Adiciona->Click();
    EXPECT_EQ(partes(), std::vector<bool>(4, true));
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      TypeItem(t, "50001", "2");
      t.B_Grava->Click();
      return t.GetModalResult();
    });
    d.B_Adiciona->Click();
    messages->VerifyDone();
    EXPECT_EQ(d.Q_Item_Pedido.RecordCount(), 1);
    EXPECT_EQ(partes(), std::vector<bool>(4, false));
    EXPECT_EQ(d.realiza_consulta, 0);
    // Two boxes stay below the minimum of payment kind 501: leaving asks first, and the clerk leaves.
    messages->ExpectDlg("O Valor do pedido está abaixo do valor mínimo ( 200,00 ) para a Espécie Pagamento ( 501 )!\r"
                        "Deseja continuar digitando o pedido?",
                        ui::mtConfirmation, ui::mbOKCancel, ui::mrCancel);
    d.MainTable->Cancel();
    return ui::mrCancel;
  });
  f->B_Novo->Click();
  messages->VerifyDone();
}

// An order opened to be looked at only: the new, save and item entries are off while the flag is set;
// the detail keeps the company's segmented-quota parameter.
TEST_F(DigitacaoPedidoDetalheProduto, AnOrderOpenedToBeLookedAtOnly) {
  Sql("UPDATE TALVO_VEN.PARAMETROS SET COTA_ESTOQUE_SEGMENTAR = 'S' WHERE CODIGO_EMPRESA = 1");
  f->ReabreParametros();
  for (bool visualiza : {true, false}) {
    SCOPED_TRACE(visualiza);
    TF_DigitacaoPedido::visualizaPedido(visualiza);
    NoDetalhe(5001, [&](Detalhe& d) {
      EXPECT_EQ(d.Novo1->Enabled, !visualiza);
      EXPECT_EQ(d.Grava1->Enabled, !visualiza);
      EXPECT_EQ(d.Adiciona1->Enabled, !visualiza);
      EXPECT_EQ(d.Exclui1->Enabled, !visualiza);
      EXPECT_TRUE(d.B_Sair->Enabled());
      EXPECT_EQ(d.vCota_Estoque_Segmentar, "S");
    });
  }
  TF_DigitacaoPedido::visualizaPedido(false);
}

// After the credit figures open: the available credit in red when none is left, and for a client the
// credit-analysis service analyses, its logo in place of the refresh and request buttons.
TEST_F(DigitacaoPedidoDetalheProduto, TheCreditPanelAfterTheFiguresOpen) {
  // A one-pixel PNG as the service's logo.
  const QByteArray png = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
  Sql("DELETE FROM TALVO_FIN.TIPO_ANALISE_CREDITO WHERE ID_TIPO_ANALISE_CREDITO = 2");
  session_->ExecuteWith("INSERT INTO TALVO_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO, "
                        "SUPPLIER_LOGOTIPO) VALUES (2, 'SUPPLIER', :l)",
                        {{"l", db::Value(db::Blob(png.begin(), png.end()))}});
  Sql("DELETE FROM TALVO_VEN.PERMISSAO_ANALISE_CREDITO WHERE USUARIO = USER");
  Sql("INSERT INTO TALVO_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, SOLICITAR_CREDITO) SELECT USER, 1 FROM DUAL");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1");
  NoDetalhe(5001, [&](Detalhe& d) {
    const double cliente = d.MainTable->FieldByName("CODIGO_CLIENTE").AsFloat();
    auto cor = [](ui::Label* l) { return l->Widget()->palette().color(QPalette::WindowText); };
    struct Caso {
      int forma;
      bool logo;
    } casos[] = {{2, true}, {0, false}};
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.forma);
      session_->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = :f WHERE CODIGO_CLIENTE = :c",
                            {{"f", c.forma}, {"c", cliente}});
      d.atualizarCreditoCliente();
      ASSERT_TRUE(d.Q_Credito_Cliente.Active());
      EXPECT_EQ(d.pnlLogoAnaliseCredito->Visible(), c.logo);
      EXPECT_EQ(d.B_SolicitaCredito->Visible(), !c.logo);
      EXPECT_EQ(d.Q_LogoAnaliseCredito.Active(), c.logo);
      if (c.logo) {
        EXPECT_FALSE(d.btnAtualizaLimiteCredito->Visible());
        EXPECT_FALSE(d.dbObsAtualizacaoLimiteCredito->Visible());
        EXPECT_EQ(d.Q_LogoAnaliseCredito.FieldByName("ID_TIPO_ANALISE_CREDITO").AsInteger(), 2);
      }
      const bool semSaldo = d.Q_Credito_Cliente.FieldByName("VALOR_DISPONIVEL").AsFloat() <= 0;
      EXPECT_EQ(cor(d.dbSaldoC), semSaldo ? QColor(Qt::red) : QColor(0, 0, 128));
      EXPECT_EQ(cor(d.dbSaldoR), cor(d.dbSaldoC));
      EXPECT_EQ(cor(d.dbObsAtualizacaoLimiteCredito), QColor(Qt::black)) << "an up-to-date figure";
    }
  });
}

// On an order priced by one quantity for the whole order, the item entry needs the planned quantity.
TEST_F(DigitacaoPedidoDetalheProduto, AMixOrderAsksForItsPlannedQuantityBeforeAnItem) {
  NoDetalhe(5001, [&](Detalhe& d) {
    f->vExibirQtdeNegociadaMixProduto = true;
    int abertas = 0;
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form&) {
      ++abertas;
      d.Q_Item_Pedido.Cancel();
      return ui::mrCancel;
    });
    for (const char* prevista : {"0", "", "  0 "}) {
      d.edtQuantidadePrevista->SetText(prevista);
      messages->ExpectDlg("Por favor Informe a Quantidade Prevista, não pode ser 0", ui::mtInformation, ui::mbOK);
      d.B_Adiciona->Click();
      messages->VerifyDone();
      EXPECT_EQ(abertas, 0) << "'" << prevista << "'";
    }
    if (d.MainTable->State() == db::DataSetState::Browse) d.MainTable->Edit();
    d.MainTable->FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(40);
    d.edtQuantidadePrevista->SetText("40");
    d.B_Adiciona->Click();
    EXPECT_EQ(abertas, 1);
    // The group shows the planned quantity and what is left of it.
    EXPECT_EQ(d.gbQtdeNegociadaMixProduto->Caption(), "Quantidade Negociada Por Pedido (Mix de Produtos)");
    EXPECT_EQ(d.Find<ui::Label>("lbQuantidadePrevista")->Caption(), "Quantidade Prevista");
    EXPECT_EQ(d.Find<ui::Label>("lbRestante")->Caption(), "Restante");
    EXPECT_EQ(d.btnCalcular->Caption(), "&Calcular");
    if (d.MainTable->State() == db::DataSetState::Browse) d.MainTable->Edit();
    d.MainTable->FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(1000);
    d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista);
    const double itens = d.Q_Item_Pedido.FieldByName("TOTAL_QUANTIDADE_ITEM").AsFloat();
    EXPECT_EQ(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 1000 - std::nearbyint(itens));
    ASSERT_NE(d.Find<ui::DBEdit>("edtRestante")->Field(), nullptr);
    EXPECT_EQ(d.Find<ui::DBEdit>("edtRestante")->Field()->GetText(),
              db::FormatNumber(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat()));
    f->vExibirQtdeNegociadaMixProduto = false;
  });
}

namespace {

// An item row of order 5001 typed straight into the detail's item query and posted: the save's
// checks and price rules without the item detail open (what reads its values sees none).
struct ItemDireto {
  const char* produto;
  double sequencial;
  double quantidade;
  double preco;
  const char* tipo = "P";
  double campanha = 0;
};

void Posta(Detalhe& d, const ItemDireto& i) {
  db::Query& q = d.Q_Item_Pedido;
  q.Append();
  q.FieldByName("CODIGO_PRODUTO").SetAsString(i.produto);
  q.FieldByName("NOME").SetAsString(i.produto);
  q.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(i.sequencial);
  q.FieldByName("QUANTIDADE").SetAsFloat(i.quantidade);
  q.FieldByName("VALOR_UNITARIO").SetAsFloat(i.preco);
  q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(i.tipo);
  q.FieldByName("MODO_EMBARQUE").SetAsString("B");
  q.FieldByName("ID_CAMPANHA_FIFO").SetAsFloat(i.campanha);
  q.FieldByName("VALOR_TOTAL").SetAsFloat(i.quantidade * i.preco);
  try {
    q.Post();
  } catch (const ui::EAbort&) {
  }
}

}  // namespace

// The save's stops in their order, each with its message, and the rows a stop leaves unwritten.
TEST_F(DigitacaoPedidoDetalheProduto, TheSaveStopsInItsOrder) {
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    ItemDireto item;
    std::string mensagem;  // "" : saved
    ui::MsgDlgType tipo = ui::mtWarning;
  } casos[] = {
      {"the item limit (4)", {"UPDATE TALVO.CONFIG_TALVO SET LIMITE_ITENS_PEDIDO = 1"}, {"50001", 5001, 2, 40},
       "Quantidade de itens maior que a quantidade permitida."},
      {"a quantity of 0 (7)", {"UPDATE TALVO.CONFIG_TALVO SET LIMITE_ITENS_PEDIDO = 0"}, {"50001", 5001, 0, 40},
       "Valor inválido para o campo quantidade.\nValor informado: 0"},
      {"a line not released to the agent (8)", {"DELETE FROM TALVO_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 390"},
       {"50001", 5001, 2, 40}, "Este produto pertence a uma linha que não está liberada para o agente.\n"
                               "Verifique as preferências do cadastro do agente."},
      {"no net weight (10)",
       {"INSERT INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA, "
        "COMISSAO) VALUES (390, 390, 511, 2)"},
       {"50005", 5005, 2, 40}, "Produto sem Peso Líquido Cadastrado!"},
      {"not released under the table (11)", {}, {"50004", 5004, 2, 40},
       "Este produto não está liberado na tabela de preço ! "},
      {"below the minimum (11)", {}, {"50001", 5001, 2, 38.4999}, "Valor unitário não pode ser menor que 38,5000 !"},
      {"over the maximum (11)", {}, {"50001", 5001, 2, 45.01}, "O valor máximo permitido é de R$ 45,0000"},
      {"an invoiced order (25)", {"UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 5001"},
       {"50001", 5001, 2, 40}, "Alteração não permitida! O Pedido já foi faturado!", ui::mtError},
      {"saved", {"UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 5001"}, {"50001", 5001, 2, 40},
       ""},
  };
  NoDetalhe(5001, [&](Detalhe& d) {
    for (const Caso& k : casos) {
      for (const std::string& s : k.ajuste) Sql(s);
      d.EsqueceLeiturasDoPedido();  // the settings changed as between two openings
      const double antes = Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
      const double total = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
      if (!k.mensagem.empty()) messages->ExpectDlg(k.mensagem, k.tipo, ui::mbOK);
      Posta(d, k.item);
      messages->VerifyDone();
      const bool gravou = k.mensagem.empty();
      EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), antes + gravou)
          << k.nome;
      // The running total rises only with a stored item.
      EXPECT_NEAR(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), total + (gravou ? 80 : 0), 0.001) << k.nome;
      if (d.Q_Item_Pedido.State() != db::DataSetState::Browse) d.Q_Item_Pedido.Cancel();
    }
  });
}

// The price rules of a save: the floors of each mode and what they compare, the stored price,
// the FIFO floor, the maximum and its approval.
TEST_F(DigitacaoPedidoDetalheProduto, ThePriceRulesOfASave) {
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    ItemDireto item;
    std::string mensagem;   // "" : saved
    std::string gravado;    // the stored unit price (or "-" when nothing)
  } casos[] = {
      {"9.99996 against a minimum of 10.0000 (no base table): rounded, it passes",
       {"UPDATE TALVO_VEN.ITEM_PRECO SET PRECO = 10, PRECO_MINIMO = 10 WHERE SEQUENCIAL_PRODUTO = 5001"},
       {"50001", 5001, 1, 9.99996}, "", "9.9999"},
      {"9.99996 against a table price of 10.0000 below the base table: cut, it fails",
       {"UPDATE TALVO_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 502 WHERE SEQUENCIAL_TABELA_PRECO = 501",
        "UPDATE TALVO_VEN.ITEM_PRECO SET PRECO = 11 WHERE SEQUENCIAL_PRODUTO = 5001 AND SEQUENCIAL_TABELA_PRECO = 502"},
       {"50001", 5001, 1, 9.99996}, "Valor unitário não pode ser menor que 10,0000 !", "-"},
      {"a product missing from the base table is refused whatever its price",
       {"DELETE FROM TALVO_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 5002 AND SEQUENCIAL_TABELA_PRECO = 502"},
       {"50002", 5002, 1, 35}, "O Produto 50002 não está informado na Tabela Base 2 .Verifique!", "-"},
      {"12.34567 is stored as 12.3456",
       {"UPDATE TALVO_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = NULL WHERE SEQUENCIAL_TABELA_PRECO = 501",
        "UPDATE TALVO_VEN.ITEM_PRECO SET PRECO = 12, PRECO_MINIMO = 11, PRECO_MAXIMO = 20 WHERE SEQUENCIAL_PRODUTO = 5001"},
       {"50001", 5001, 1, 12.34567}, "", "12.3456"},
      {"a campaign item below its FIFO price: quantity and price cleared", {}, {"50003", 5003, 2, 249.99, "U", 501},
       "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 250,0000 ) !", "-"},
      {"a campaign item is exempt from the table's floors and saved at its price", {},
       {"50003", 5003, 2, 255, "U", 501}, "", "255"},
      {"a maximum of 0 puts every price over it",
       {"UPDATE TALVO_VEN.ITEM_PRECO SET PRECO_MAXIMO = 0 WHERE SEQUENCIAL_PRODUTO = 5001"},
       {"50001", 5001, 1, 12}, "O valor máximo permitido é de R$ 0,0000", "-"},
      {"over the maximum in a category that needs approval under METODO_O: saved after the warning",
       {"UPDATE TALVO.CONFIG_TALVO SET CALCULO_FATURAMENTO = 'METODO_O'"}, {"50001", 5001, 1, 12},
       "O valor máximo permitido é de R$ 0,0000. O Pedido será enviado para Aprovação!", "12"},
  };
  NoDetalhe(5001, [&](Detalhe& d) {
    for (const Caso& k : casos) {
      for (const std::string& s : k.ajuste) Sql(s);
      d.EsqueceLeiturasDoPedido();  // the settings changed as between two openings
      if (!k.mensagem.empty()) messages->ExpectDlg(k.mensagem, ui::mtWarning, ui::mbOK);
      Posta(d, k.item);
      messages->VerifyDone();
      const std::string gravado =
          Linhas("SELECT VALOR_UNITARIO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                 db::FormatNumber(d.Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat()));
      EXPECT_EQ(gravado.empty() ? "-" : gravado, k.gravado) << k.nome;
      if (std::string(k.nome).find("cleared") != std::string::npos) {
        EXPECT_TRUE(d.Q_Item_Pedido.FieldByName("QUANTIDADE").IsNull());
        EXPECT_TRUE(d.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").IsNull());
      }
      if (d.Q_Item_Pedido.State() != db::DataSetState::Browse) d.Q_Item_Pedido.Cancel();
    }
  });
}

// What the save asks of the price list besides the prices, each answer where
// the save acts on it: the product's rows in the order's table (checked after
// the credit), the agent's commission composition, the company's below-table
// parameter and the quantity factor of the table.
TEST_F(DigitacaoPedidoDetalheProduto, WhatTheSaveAsksOfThePriceListBesidesThePrices) {
  const std::string tabela = "SELECT VALOR_UNITARIO_TABELA || ':' || NVL(PESO_MINIMO_NEGOCIADO, 0) FROM "
                             "TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = ";
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    double preco;
    std::string mensagem;  // "" : saved
    std::string gravado;   // table price and negotiated minimum weight of the stored row, "-" when nothing
  } casos[] = {
      {"priced by the table's product row alone: released, but not in the table",
       {"INSERT INTO TALVO_VEN.ITEM_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
        "VALUES (501, 5001, 40)",
        "UPDATE TALVO_VEN.ITEM_PRECO SET SEQUENCIAL_TABELA_PRECO = 502 WHERE SEQUENCIAL_PRODUTO = 5001 "
        "AND SEQUENCIAL_TABELA_PRECO = 501"},
       40, "Este produto não pertence à esta tabela! ", "-"},
      {"a factor of 0.5 makes 2 kilos a negotiated minimum of 1",
       {"UPDATE TALVO_VEN.ITEM_PRECO SET SEQUENCIAL_TABELA_PRECO = 501 WHERE SEQUENCIAL_PRODUTO = 5001 "
        "AND SEQUENCIAL_TABELA_PRECO = 502",
        "UPDATE TALVO_VEN.ITEM_TABELA_PRECO SET PRECO = NULL, FATOR = 0.5 WHERE SEQUENCIAL_TABELA_PRECO = 501 "
        "AND SEQUENCIAL_PRODUTO = 5001"},
       40, "", "38.5:1"},
      {"an agent composing over the price keeps the table's minimum",
       {"INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (987601, 'SOBRE', 'O')",
        "UPDATE TALVO_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 987601 WHERE CODIGO_REPRESENTANTE = 390"},
       40, "", "38.5:1"},
      {"and with the site's table price (T) takes the table price",
       {"UPDATE TALVO.CONFIG_TALVO SET VALOR_UNITARIO_TABELA_PRECO = 'T'"}, 40, "", "39.9:1"},
      {"below the minimum is refused",
       {"UPDATE TALVO_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = NULL WHERE CODIGO_REPRESENTANTE = 390"}, 30,
       "Valor unitário não pode ser menor que 38,5000 !", "-"},
      {"unless the company sells below the table",
       {"UPDATE TALVO_VEN.PARAMETROS SET ITEM_PEDIDO_ABAIXO_TABELA = 1 WHERE CODIGO_EMPRESA = 1"}, 30, "", "38.5:0"},
  };
  NoDetalhe(5001, [&](Detalhe& d) {
    for (const Caso& k : casos) {
      for (const std::string& s : k.ajuste) Sql(s);
      d.EsqueceLeiturasDoPedido();  // the settings changed as between two openings
      if (!k.mensagem.empty()) messages->ExpectDlg(k.mensagem, ui::mtWarning, ui::mbOK);
      Posta(d, {"50001", 5001, 2, k.preco});
      messages->VerifyDone();
      const std::string gravado =
          Linhas(tabela + db::FormatNumber(d.Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat()));
      EXPECT_EQ(gravado.empty() ? "-" : gravado, k.gravado) << k.nome;
      if (d.Q_Item_Pedido.State() != db::DataSetState::Browse) d.Q_Item_Pedido.Cancel();
    }
  });
}

// The table floors and the ceiling hold only where the site prices by tables (UTILIZA_TABELA_PRECO 1):
// elsewhere an item below the minimum or above the maximum is saved as typed.
TEST_F(DigitacaoPedidoDetalheProduto, TheTableFloorsAndCeilingHoldOnlyWhereTheSitePricesByTables) {
  struct Caso {
    const char* usa;  // nullptr: not set
    bool aplica;
  } casos[] = {{"1", true}, {"0", false}, {"N", false}, {"", false}, {nullptr, false}, {"S", false}};
  NoDetalhe(5001, [&](Detalhe& d) {
    for (const Caso& k : casos) {
      session_->ExecuteWith("UPDATE TALVO.CONFIG_TALVO SET UTILIZA_TABELA_PRECO = :u",
                            {{"u", k.usa ? db::Value(k.usa) : db::Value()}});
      d.EsqueceLeiturasDoPedido();  // the setting changed as between two openings
      SCOPED_TRACE(k.usa ? std::string("'") + k.usa + "'" : std::string("null"));
      EXPECT_EQ(d.ValidaTabelaPreco(), k.aplica);
      for (const auto& [preco, mensagem] : {std::pair{38.4999, std::string("Valor unitário não pode ser menor que 38,5000 !")},
                                            std::pair{45.01, std::string("O valor máximo permitido é de R$ 45,0000")}}) {
        const double antes = Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
        if (k.aplica) messages->ExpectDlg(mensagem, ui::mtWarning, ui::mbOK);
        Posta(d, {"50001", 5001, 2, preco});
        messages->VerifyDone();
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), antes + !k.aplica)
            << preco;
        if (d.Q_Item_Pedido.State() != db::DataSetState::Browse) d.Q_Item_Pedido.Cancel();
      }
    }
  });
}

// The item detail's price proposal, value and commission on a new item of order 5001.
TEST_F(DigitacaoPedidoDetalheProduto, TheProposedPriceTheItemValueAndTheCommission) {
  NoDetalhe(5001, [&](Detalhe& d) {
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      db::Query& it = d.Q_Item_Pedido;
      Digita(t.Codigo_Produto, "50001");
      struct Caso {
        const char* nome;
        std::vector<std::string> ajuste;
        double preco;
        std::string rotulo;
      } casos[] = {
          {"table 12 with minimum 11",
           {"UPDATE TALVO_VEN.ITEM_PRECO SET PRECO = 12, PRECO_MINIMO = 11 WHERE SEQUENCIAL_PRODUTO = 5001"}, 11, ""},
          {"agreed 9 and promotional 8",
           {"INSERT INTO TALVO_VEN.ACORDO_PRECO (ID_ACORDO_PRECO, CODIGO_CLIENTE, SEQUENCIAL_PRODUTO, PRECO_ACORDO) "
            "VALUES (1, 1, 5001, 9)",
            "INSERT INTO TALVO_VEN.PROMOCAO_PRECO (ID_PROMOCAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
            "PRECO_PROMOCAO) VALUES (1, 501, 5001, 8)"},
           9, "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 11,0000"},
          {"released 10 over agreed 9 and promotional 8",
           {"INSERT INTO TALVO_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
            "PRECO_LIBERADO) VALUES (91, 501, 5001, 10)"},
           10, "(*Preço Liberado*) - Valor Tabela: 10,0000"},
          {"promotional 8 alone", {"DELETE FROM TALVO_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 91",
                                   "DELETE FROM TALVO_VEN.ACORDO_PRECO"},
           8, "(*Preço Promocional*) - Valor Tabela: 11,0000"},
      };
      for (const Caso& k : casos) {
        for (const std::string& s : k.ajuste) Sql(s);
        EXPECT_DOUBLE_EQ(t.BuscaPreco("50001"), k.preco) << k.nome;
        EXPECT_EQ(t.lb_descricao_preco->Caption(), k.rotulo) << k.nome;
      }
      // The item value at 2 places, halves to even; kept at 3 for a table in the foreign currency.
      it.FieldByName("QUANTIDADE").SetAsFloat(1);
      it.FieldByName("VALOR_UNITARIO").SetAsFloat(2.469);
      t.Valor_Total();
      EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_TOTAL").AsFloat(), 2.47);
      // The foreign currency is an index code, the one the price table names (the order list joins the index by it).
      Sql("UPDATE TALVO.CONFIG_TALVO SET CODIGO_PAIS_EMPRESA = 5860, MOEDA_ESTRANGEIRA1 = '2'");
      Sql("UPDATE TALVO_VEN.TABELA_PRECO SET CODIGO_INDICE = '2' WHERE SEQUENCIAL_TABELA_PRECO = 501");
      t.Valor_Total();
      EXPECT_DOUBLE_EQ(it.FieldByName("VALOR_TOTAL").AsFloat(), 2.469);
      // The commission the product check computed (the line's 2%) bounds the user's change.
      EXPECT_DOUBLE_EQ(it.FieldByName("COMISSAO").AsFloat(), 2);
      EXPECT_TRUE(t.DBEdit1->Visible());
      struct Modo {
        int modo;
        double nova;
        std::string mensagem;
      } modos[] = {{1, 3, "Usuário não possui permissão para aumentar o percentual de comissão!"},
                   {1, 1.5, ""},
                   {0, 1.5, "Usuário não possui permissão para reduzir o percentual de comissão!"},
                   {0, 3, ""}};
      for (const Modo& m : modos) {
        Sql("UPDATE TALVO_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = " + std::to_string(m.modo));
        t.Q_Parametro_Funcionario.Close();
        if (!m.mensagem.empty()) messages->ExpectDlg(m.mensagem, ui::mtInformation, ui::mbOK);
        EXPECT_EQ(t.ValidaPermissaoUsuario(m.nova), m.mensagem.empty()) << m.modo << " " << m.nova;
        messages->VerifyDone();
      }
      it.Cancel();
      return ui::mrCancel;
    });
    d.B_Adiciona->Click();
  });
}

// The price lookup reads the average label as the screen writes it, thousands
// dots and decimal comma ("1.234,5"), or as typed with a decimal point; only a
// label that gives no average above 0 is worked out again.
TEST_F(DigitacaoPedidoDetalheProduto, ThePriceLookupReadsTheAverageLabelAsTheScreenWritesIt) {
  NoDetalhe(5001, [&](Detalhe& d) {
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      Digita(t.Codigo_Produto, "50001");
      t.lbMedia->SetCaption("");
      t.CalculaMedia();
      const std::string calculada = t.lbMedia->Caption();
      struct Caso {
        const char* rotulo;
        bool mantido;
      } const casos[] = {{"1.234,5", true}, {"2.000.000,125", true}, {"12.5", true}, {"7", true},
                         {"0,000", false},  {"", false},              {"abc", false}};
      for (const Caso& k : casos) {
        EXPECT_NE(calculada, k.rotulo);
        t.lbMedia->SetCaption(k.rotulo);
        t.BuscaPreco("50001");
        EXPECT_EQ(t.lbMedia->Caption(), k.mantido ? std::string(k.rotulo) : calculada) << k.rotulo;
      }
      d.Q_Item_Pedido.Cancel();
      return ui::mrCancel;
    });
    d.B_Adiciona->Click();
  });
}

// The product checks of the item detail, in their order.
TEST_F(DigitacaoPedidoDetalheProduto, TheProductChecks) {
  NoDetalhe(5001, [&](Detalhe& d) {
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      db::Query& it = d.Q_Item_Pedido;
      // A product the working table does not price.
      messages->ExpectDlg("Este produto não pertence à tabela de preço selecionada ! ", ui::mtWarning, ui::mbOK);
      EXPECT_THROW(Digita(t.Codigo_Produto, "50099"), ui::EAbort);
      EXPECT_TRUE(it.FieldByName("CODIGO_PRODUTO").IsNull());
      // A product of a line not released to the agent: its code is emptied.
      Sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_LINHA = 901 WHERE SEQUENCIAL_PRODUTO = 5002");
      messages->ExpectDlg("Este produto pertence a uma linha que não está liberada para o agente.\n"
                          "Verifique as preferências do cadastro do agente.",
                          ui::mtWarning, ui::mbOK);
      Digita(t.Codigo_Produto, "50002");
      EXPECT_TRUE(it.FieldByName("CODIGO_PRODUTO").IsNull());
      // A blocked material, and the same material released again.
      Sql("INSERT INTO TALVO_MAT.HISTORICO_BLOQUEIO_MATERIAL (ID_HISTORICO_BLOQUEIO_MATERIAL, CODIGO_MATERIAL, DATA, TIPO) "
          "VALUES (1, 5001, SYSDATE - 2, 'B')");
      messages->ExpectBox("Não é possível realizar esta operação com um material bloqueado", "Material bloqueado");
      EXPECT_THROW(Digita(t.Codigo_Produto, "50001"), ui::EAbort);
      Sql("INSERT INTO TALVO_MAT.HISTORICO_BLOQUEIO_MATERIAL (ID_HISTORICO_BLOQUEIO_MATERIAL, CODIGO_MATERIAL, DATA, TIPO) "
          "VALUES (2, 5001, SYSDATE - 1, 'L')");
      Digita(t.Codigo_Produto, "50001");
      EXPECT_EQ(it.FieldByName("NOME").AsString(), "Picanha bovina resfriada");
      EXPECT_EQ(it.FieldByName("MODO_EMBARQUE").AsString(), "L");
      EXPECT_EQ(it.FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "P");
      EXPECT_EQ(d.sequencial_linha, 511);
      // A slaughter product shows its destination market; another product hides it and drops the market.
      Sql("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_LINHA = 511, TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 5002");
      Digita(t.Codigo_Produto, "50002");
      EXPECT_TRUE(t.pnlDestinoAbate->Visible());
      it.FieldByName("ID_DESTINO_ABATE").SetAsFloat(3);
      Digita(t.Codigo_Produto, "50001");
      EXPECT_FALSE(t.pnlDestinoAbate->Visible());
      EXPECT_TRUE(it.FieldByName("ID_DESTINO_ABATE").IsNull());
      messages->VerifyDone();
      it.Cancel();
      return ui::mrCancel;
    });
    d.B_Adiciona->Click();
  });
}

// What locks on opening: a closed order, an order with an origin, the re-billing of a return,
// a new against an existing item.
TEST_F(DigitacaoPedidoDetalheProduto, WhatTheOpeningLocks) {
  struct Caso {
    const char* nome;
    std::vector<std::string> ajuste;
    std::string origem;
    bool novo;
    std::string esperado;  // product, unit type, shipping mode, quantity, price: 1 enabled
  } casos[] = {
      {"an open order, new item", {}, "CA", true, "11111"},
      {"an open order, existing item", {}, "CA", false, "00011"},
      {"a closed order, existing item", {"UPDATE TALVO_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 5001"}, "CA",
       false, "00000"},
      {"a closed order, new item: product and unit type again by the item", {}, "CA", true, "11100"},
      {"an order with an origin",
       {"UPDATE TALVO_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_PEDIDO_ORIGEM = 5002 WHERE SEQUENCIAL_PEDIDO = 5001"}, "CA",
       false, "00000"},
      {"re-billing a return", {"UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = NULL WHERE SEQUENCIAL_PEDIDO = 5001"},
       "BO", false, "00011"},
      {"re-billing a return with the quantity locked",
       {"UPDATE TALVO_VEN.ITEM_PEDIDO SET TRAVA_QTDE_ITEM_REFATURADO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"}, "BO",
       false, "00001"},
  };
  for (const Caso& k : casos) {
    for (const std::string& s : k.ajuste) Sql(s);
    std::string visto;
    NoDetalhe(5001, [&](Detalhe& d) {
      dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
        auto& t = static_cast<Tela&>(form);
        for (ui::Control* c : std::initializer_list<ui::Control*>{t.Codigo_Produto, t.dbRgTipoUnidadeMedida,
                                                                  t.DezeziDBRadioGroup2, t.DBEdit2, t.DBEdit3})
          visto += c->Enabled() ? "1" : "0";
        d.Q_Item_Pedido.Cancel();
        return ui::mrCancel;
      });
      f->origem = k.origem;
      d.AbreDetalheItem(k.novo);
      f->origem = "CA";
    });
    EXPECT_EQ(visto, k.esperado) << k.nome;
  }
}

// Stock, shipped quantity and reservations of the demo's rib boxes (product 5003, pallets 5102 and
// 5103 of six boxes each) on a new item of order 5001, with the review pictures of both dialogs.
TEST_F(DigitacaoPedidoDetalheProduto, StockShippedQuantityAndReservations) {
  NoDetalhe(5001, [&](Detalhe& d) {
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      TypeItem(t, "50003", "10");
      EXPECT_EQ(t.lbEstoqueVolumes->Caption(), "12,000");
      t.B_Grava->Click();
      return t.GetModalResult();
    });
    d.B_Adiciona->Click();
    ASSERT_TRUE(d.Q_Item_Pedido.Locate("CODIGO_PRODUTO", db::Value("50003")));
    const std::string item = db::FormatNumber(d.Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat());
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      EXPECT_EQ(t.lbTotalItem->Caption(), "10");
      EXPECT_EQ(t.lbFaltam->Caption(), "10");
      // Pallets of 6 and 6 for 10 missing: 6 and 4 are reserved, and the reservation stops there.
      dialogs->On("TF_DigitacaoPedidoDetalheReservaPallet", [&](ui::Form& form) {
        auto& r = static_cast<TF_DigitacaoPedidoDetalheReservaPallet&>(form);
        EXPECT_EQ(r.Q_Selecao.RecordCount(), 2);
        r.resize(720, 440);
        ui::Application::ProcessMessages();
        EXPECT_FALSE(ui::SaveReviewShot(&r, "TF_DigitacaoPedidoDetalheReservaPallet").empty());
        r.MarcaSelecao(1);
        messages->ExpectDlg("Deseja incluir os Pallet's selecionados na reserva?", ui::mtConfirmation, ui::mbYesNo,
                            ui::mrYes);
        r.B_Grava->Click();
        return ui::mrOk;
      });
      t.btnReservaPallet->Click();
      EXPECT_EQ(t.lbFaltam->Caption(), "0");
      EXPECT_EQ(Linhas("SELECT QUANTIDADE_RESERVADA FROM TALVO_VEN.ITEM_RESERVA_PALLET WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                       item + " ORDER BY ID_ITEM_RESERVA_PALLET"),
                "6 4");
      // The pallet of 4 given back: its boxes are offered one by one again.
      t.Q_ReservaPallet.Last();
      messages->ExpectDlg("Deseja excluir o Pallet da reserva?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
      t.btnExcluiReservaPallet->Click();
      EXPECT_EQ(t.lbFaltam->Caption(), "04");
      // Boxes: the search finds what it is given literally; an empty one lists every box on sale.
      dialogs->On("TF_DigitacaoPedidoDetalheReservaCaixa", [&](ui::Form& form) {
        auto& r = static_cast<TF_DigitacaoPedidoDetalheReservaCaixa&>(form);
        EXPECT_EQ(r.Q_Selecao.RecordCount(), 6);
        const std::string uma = r.Q_Selecao.FieldByName("NUMERO_CAIXA").AsString();
        for (const auto& [texto, linhas] :
             {std::pair{uma, 1}, {std::string("'"), 0}, {std::string("%"), 0}, {uma.substr(0, 3) + "'", 0},
              {std::string(""), 6}}) {
          r.edtPesquisa->SetText(texto);
          r.Pesquisa();
          EXPECT_EQ(r.Q_Selecao.RecordCount(), linhas) << texto;
        }
        r.resize(720, 440);
        ui::Application::ProcessMessages();
        EXPECT_FALSE(ui::SaveReviewShot(&r, "TF_DigitacaoPedidoDetalheReservaCaixa").empty());
        // Five boxes marked: the number of boxes is not bounded by what is missing.
        r.MarcaSelecao(1);
        r.Q_Selecao.First();
        r.Q_Selecao.Edit();
        r.Q_Selecao.FieldByName("SELECIONADO").SetAsString("0");
        r.Q_Selecao.Post();
        messages->ExpectDlg("Deseja incluir as Caixas selecionados na reserva?", ui::mtConfirmation, ui::mbYesNo,
                            ui::mrYes);
        r.B_Grava->Click();
        return ui::mrOk;
      });
      t.btnReservaCaixa->Click();
      EXPECT_EQ(t.lbFaltam->Caption(), "0");
      EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = " + item), 5);
      // Deleting a box reservation leaves nothing missing still (6 + 4 of 10).
      t.Q_ReservaCaixa.First();
      messages->ExpectDlg("Deseja excluir a Caixa da reserva?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
      t.btnExcluiReservaCaixa->Click();
      EXPECT_EQ(t.lbFaltam->Caption(), "0");
      messages->VerifyDone();
      // The shipped quantity: equal passes, below it is refused, re-billing a return skips the check.
      Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = " + item);
      d.Q_Item_Pedido.FieldByName("QUANTIDADE").SetAsFloat(5);
      EXPECT_NO_THROW(t.VerificaExpedicao());
      d.Q_Item_Pedido.FieldByName("QUANTIDADE").SetAsFloat(4);
      try {
        t.VerificaExpedicao();
        ADD_FAILURE() << "a quantity below the shipped one passed";
      } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Este Item está Expedido. Somente quantidades maiores do que a expedida (5,000) serão "
                               "aceitas.");
      }
      f->origem = "BO";
      EXPECT_NO_THROW(t.VerificaExpedicao());
      f->origem = "CA";
      d.Q_Item_Pedido.Cancel();
      return ui::mrCancel;
    });
    d.B_Altera->Click();
  });
}

// After a save: the stock-cut notice against the boxes available, and a network order's new item
// with the store columns of the order's other items.
TEST_F(DigitacaoPedidoDetalheProduto, AfterASaveTheStockCutNoticeAndTheDistributionRow) {
  const std::string aviso = "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!";
  NoDetalhe(5001, [&](Detalhe& d) {
    auto salva = [&](bool novo, const std::string& quantidade, bool avisa) {
      dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&, novo, quantidade, avisa](ui::Form& form) {
        auto& t = static_cast<Tela&>(form);
        if (novo) Digita(t.Codigo_Produto, "50003");
        Digita(t.DBEdit2, quantidade);
        if (avisa) messages->ExpectDlg(aviso, ui::mtInformation, ui::mbOK);
        t.B_Grava->Click();
        return t.GetModalResult();
      });
      if (novo) d.B_Adiciona->Click();
      else d.B_Altera->Click();
      messages->VerifyDone();
    };
    // Six of the twelve rib boxes shipped already: 10 against 6 shows the notice and saves 10.
    Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_PALLET = 5103");
    salva(true, "10", true);
    ASSERT_TRUE(d.Q_Item_Pedido.Locate("CODIGO_PRODUTO", db::Value("50003")));
    EXPECT_DOUBLE_EQ(d.Q_Item_Pedido.FieldByName("QUANTIDADE").AsFloat(), 10);
    // Three boxes left: 8 → 10 needs 10 of 3 + 8; 8 → 12 does not fit.
    Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA IN "
        "(SELECT ID_LOTE_ENTRADA FROM TALVO_PCP.LOTE_ENTRADA WHERE ID_PALLET = 5102 ORDER BY ID_LOTE_ENTRADA LIMIT 3)");
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 8 WHERE SEQUENCIAL_PEDIDO = 5001 AND SEQUENCIAL_ITEM_PEDIDO <> 50001");
    d.ReabreItens();
    d.Q_Item_Pedido.Locate("CODIGO_PRODUTO", db::Value("50003"));
    salva(false, "10", false);
    Sql("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE = 8 WHERE SEQUENCIAL_PEDIDO = 5001 AND SEQUENCIAL_ITEM_PEDIDO <> 50001");
    d.ReabreItens();
    d.Q_Item_Pedido.Locate("CODIGO_PRODUTO", db::Value("50003"));
    salva(false, "12", true);
    EXPECT_TRUE(d.Q_Credito_Cliente.Active()) << "the credit figures refreshed";
    // A network order: the first item without a distribution row gets an empty one, the next copies its stores.
    Sql("UPDATE TALVO_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 5001");
    if (d.MainTable->State() == db::DataSetState::Browse) d.MainTable->Edit();
    d.MainTable->FieldByName("DISTRIBUICAO_REDE").SetAsFloat(1);
    Sql("INSERT INTO TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE_1, "
        "CODIGO_CLIENTE_3) VALUES (TALVO_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, 50001, 5001, 6, 7)");
    Sql("UPDATE TALVO_PCP.LOTE_ENTRADA SET EXPEDIDO = 0");
    salva(true, "1", false);
  });
  EXPECT_EQ(Linhas("SELECT NVL(CODIGO_CLIENTE_1, 0), NVL(CODIGO_CLIENTE_2, 0), NVL(CODIGO_CLIENTE_3, 0) "
                   "FROM TALVO_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_PEDIDO = 5001 "
                   "ORDER BY SEQUENCIAL_ITEM_PEDIDO DESC"),
            "6:0:7 6:0:7");
}

// Editing a stored item counts only the change of its value: the order's running total moves by
// it, and it is what the client's order limit must still hold (the whole item would not fit).
TEST_F(DigitacaoPedidoDetalheProduto, EditingAnItemCountsOnlyTheChangeOfItsValue) {
  struct Caso {
    double quantidade;  // of item 50001 (25,5 kg at 42,90 as the demo has it)
    bool grava;
  } casos[] = {{26.5, true}, {28.5, false}};
  NoDetalhe(5001, [&](Detalhe& d) {
    db::Query& q = d.Q_Item_Pedido;
    for (const Caso& k : casos) {
      SCOPED_TRACE(k.quantidade);
      const double total = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
      // Room for one more kilogram (42,90), not for two, nor for the whole item.
      session_->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = :l, TIPO_LIMITE_PEDIDO = 'P' WHERE CODIGO_CLIENTE = "
                            "(SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)",
                            {{"l", total + 50}});
      ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(50001)));
      const double antes = q.FieldByName("QUANTIDADE").AsFloat();
      q.Edit();
      q.FieldByName("QUANTIDADE").SetAsFloat(k.quantidade);
      q.FieldByName("VALOR_TOTAL").SetAsFloat(k.quantidade * 42.9);
      if (!k.grava) messages->ExpectBox("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !", ".:: Advertência ::.");
      try {
        q.Post();
      } catch (const ui::EAbort&) {
      }
      messages->VerifyDone();
      EXPECT_EQ(Linhas("SELECT QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
                db::FormatNumber(k.grava ? k.quantidade : antes));
      EXPECT_NEAR(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), total + (k.grava ? 42.9 : 0), 0.001);
      if (q.State() != db::DataSetState::Browse) q.Cancel();
    }
  });
}

// Another desk changes the client's limits while the order is open: each save reads the client's
// row and credit figures as they stand then, so the second of two saves sees what the other
// desk stored in between (a stricter limit refuses it, a wider one lets it through).
TEST_F(DigitacaoPedidoDetalheProduto, EachSaveSeesTheClientsLimitsAnotherDeskChangedMeanwhile) {
  std::unique_ptr<db::Connection> outra;
  if (database::TestsOnServer()) {
    outra = db::testing::OutraSessaoNoServidor(*session_);
  } else {
    outra = db::Connection::OpenFile((dir_ / "demo.db").string());
    outra->Login("DEMO", "demo");
  }
  const char* const kPedido = "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !";
  const char* const kCredito = "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
  struct Caso {
    double folgaPedido;   // the order limit above the running total, as the other desk stores it
    double limiteCredito;  // the credit limit it stores
    const char* recusa;   // the warning of a refused save
  } casos[] = {
      {50, 100000000, nullptr},   // room for one kilogram (42,90)
      {20, 100000000, kPedido},   // no longer
      {500, 100000000, nullptr},  // room again
      {500, 1, kCredito},         // the credit limit cut
      {500, 100000000, nullptr},  // and restored
  };
  NoDetalhe(5001, [&](Detalhe& d) {
    db::Query& q = d.Q_Item_Pedido;
    for (const Caso& k : casos) {
      SCOPED_TRACE(std::to_string(k.folgaPedido) + " / " + std::to_string(k.limiteCredito));
      const double total = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
      outra->StartTransaction();
      outra->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = :l, TIPO_LIMITE_PEDIDO = 'P', LIMITE_CREDITO = :c"
                         " WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)",
                         {{"l", total + k.folgaPedido}, {"c", k.limiteCredito}});
      outra->Commit();
      ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(50001)));
      const double antes = q.FieldByName("QUANTIDADE").AsFloat();
      q.Edit();
      q.FieldByName("QUANTIDADE").SetAsFloat(antes + 1);
      q.FieldByName("VALOR_TOTAL").SetAsFloat((antes + 1) * 42.9);
      if (k.recusa) messages->ExpectBox(k.recusa, ".:: Advertência ::.");
      try {
        q.Post();
      } catch (const ui::EAbort&) {
      }
      messages->VerifyDone();
      EXPECT_EQ(Linhas("SELECT QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 50001"),
                db::FormatNumber(k.recusa ? antes : antes + 1));
      if (q.State() != db::DataSetState::Browse) q.Cancel();
    }
  });
}

// New items typed one after another: a new row shows the credit figures the previous save read
// after its write, yet every save checks against the figures as they stand then (another desk
// cuts the credit limit between two saves and the next new item is refused), and the figures
// shown after each save are those a fresh read gives.
TEST_F(DigitacaoPedidoDetalheProduto, NewItemsInARowCheckFreshCreditAndShowWhatAFreshReadGives) {
  std::unique_ptr<db::Connection> outra;
  if (database::TestsOnServer()) {
    outra = db::testing::OutraSessaoNoServidor(*session_);
  } else {
    outra = db::Connection::OpenFile((dir_ / "demo.db").string());
    outra->Login("DEMO", "demo");
  }
  const char* const kCredito = "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !";
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 0, LIMITE_CREDITO = 100000000, BLOQUEIO_LIMITE = 1 "
      "WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)");
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = "
      "(SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)");
  const double limites[] = {100000000, 100000000, 1, 100000000, 100000000};
  NoDetalhe(5001, [&](Detalhe& d) {
    auto mostrado = [&](const char* c) { return d.Q_Credito_Cliente.FieldByName(c).AsFloat(); };
    int gravados = 0;
    for (double limite : limites) {
      SCOPED_TRACE(limite);
      outra->StartTransaction();
      outra->ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET LIMITE_CREDITO = :c WHERE CODIGO_CLIENTE = "
                         "(SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)",
                         {{"c", db::Value(limite)}});
      outra->Commit();
      const bool recusa = limite < 100;
      if (recusa) messages->ExpectBox(kCredito, ".:: Advertência ::.");
      Posta(d, {"50001", 5001, 1, 40});
      messages->VerifyDone();
      if (d.Q_Item_Pedido.State() != db::DataSetState::Browse) d.Q_Item_Pedido.Cancel();
      if (!recusa) ++gravados;
      EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 1 + gravados);
      ASSERT_TRUE(d.Q_Credito_Cliente.Active());
      // The same statement over the same keys, read now.
      db::Query fresca(&DataModule_Library->Database1);
      fresca.SQL().SetText(d.Q_Credito_Cliente.SQL().Text());
      for (const char* p : {"CODIGO_CLIENTE", "sequencial_pedido", "vencimentos", "codigo_empresa",
                            "sequencial_categoria_pedido"})
        if (db::QueryParam* de = d.Q_Credito_Cliente.Params().FindParam(p)) fresca.ParamByName(p).SetValue(de->Value());
      fresca.Open();
      for (const char* c : {"VALOR_DISPONIVEL", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_CREDITO_TOTAL"})
        EXPECT_DOUBLE_EQ(mostrado(c), fresca.FieldByName(c).AsFloat()) << c;
    }
    EXPECT_EQ(gravados, 4);
  });
}

// After an item's write the credit figures its checks read are kept when the order is not
// pending (its items count in none of them) and read again when it is (the pending orders' debt
// then holds the new item): either way they are what a fresh read gives.
TEST_F(DigitacaoPedidoDetalheProduto, TheFiguresAfterAnItemsWriteAreReadAgainOnlyForAPendingOrder) {
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 0, LIMITE_CREDITO = 100000000 "
      "WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)");
  struct Caso {
    const char* situacao;
    int leituras;  // of the credit figures by the second item's save
  };
  for (const Caso& k : {Caso{"E", 1}, Caso{"A", 2}}) {
    SCOPED_TRACE(k.situacao);
    Sql(std::string("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = '") + k.situacao + "' WHERE SEQUENCIAL_PEDIDO = 5001");
    NoDetalhe(5001, [&](Detalhe& d) {
      Posta(d, {"50001", 5001, 1, 40});
      const double antes = d.Q_Credito_Cliente.FieldByName("VALOR_DEBITO_PEDIDOS_PENDENTES").AsFloat();
      int leituras = 0;
      session_->Trace = [&](std::string_view sql) {
        leituras += sql.rfind(std::string_view(pedido_detalhe_sql::kCreditoCliente).substr(0, 60), 0) == 0;
      };
      Posta(d, {"50001", 5001, 2, 40});
      session_->Trace = nullptr;
      EXPECT_EQ(leituras, k.leituras);
      ASSERT_TRUE(d.Q_Credito_Cliente.Active());
      db::Query fresca(&DataModule_Library->Database1);
      fresca.SQL().SetText(d.Q_Credito_Cliente.SQL().Text());
      for (const char* p : {"CODIGO_CLIENTE", "sequencial_pedido", "vencimentos", "codigo_empresa",
                            "sequencial_categoria_pedido"})
        if (db::QueryParam* de = d.Q_Credito_Cliente.Params().FindParam(p)) fresca.ParamByName(p).SetValue(de->Value());
      fresca.Open();
      for (const char* c : {"VALOR_DISPONIVEL", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_CREDITO_TOTAL"})
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente.FieldByName(c).AsFloat(), fresca.FieldByName(c).AsFloat()) << c;
      // Two more kilos at 40 in the pending orders' debt of a pending order only.
      EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente.FieldByName("VALOR_DEBITO_PEDIDOS_PENDENTES").AsFloat(),
                       antes + (std::string(k.situacao) == "A" ? 80 : 0));
    });
  }
}

// A new item typed at 35 and refused for the client's credit: the save left the product code,
// which sets the product's price (the released 30,0000 of 50002), and the item's value follows
// it, then and whenever the code is left again: "Unitário" and "Total do Item" always agree.
TEST_F(DigitacaoPedidoDetalheProduto, AfterACreditRefusalThePriceAndTheItemsValueAgree) {
  Sql("UPDATE TALVO_FIN.CLIENTE SET LIMITE_PEDIDO = 0, LIMITE_CREDITO = 1, BLOQUEIO_LIMITE = 1 "
      "WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)");
  Sql("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = "
      "(SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001)");
  NoDetalhe(5001, [&](Detalhe& d) {
    dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
      auto& t = static_cast<Tela&>(form);
      db::DataSet& item = t.Detalhe()->Q_Item_Pedido;
      TypeItem(t, "50002", "8", "35");
      EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_UNITARIO").AsFloat(), 35);
      messages->ExpectBox("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", ".:: Advertência ::.");
      t.B_Novo->Click();  // the save, refused
      messages->VerifyDone();
      // The save left the code (its price set again) before the refusal; the code left once more.
      for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_UNITARIO").AsFloat(), 30);
        EXPECT_DOUBLE_EQ(item.FieldByName("VALOR_TOTAL").AsFloat(), 240) << "8 x 30, as the price shown";
        Digita(t.Codigo_Produto, "50002");
      }
      item.Cancel();
      return ui::mrCancel;
    });
    d.B_Adiciona->Click();
  });
  EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 1);
}

// A write that fails after every check passed leaves the order's running total where it was.
TEST_F(DigitacaoPedidoDetalheProduto, AFailedWriteLowersTheRunningTotalAgain) {
  NoDetalhe(5001, [&](Detalhe& d) {
    const double total = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
    d.UpdQ_Item_Pedido.InsertSQL.SetText("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO) VALUES (50001)");
    db::Query& q = d.Q_Item_Pedido;
    q.Append();
    q.FieldByName("CODIGO_PRODUTO").SetAsString("50001");
    q.FieldByName("NOME").SetAsString("Picanha");
    q.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(5001);
    q.FieldByName("QUANTIDADE").SetAsFloat(2);
    q.FieldByName("VALOR_UNITARIO").SetAsFloat(40);
    q.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
    q.FieldByName("MODO_EMBARQUE").SetAsString("B");
    q.FieldByName("VALOR_TOTAL").SetAsFloat(80);
    EXPECT_THROW(q.Post(), db::DbError);
    EXPECT_NEAR(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), total, 0.001);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), 1);
    d.UpdQ_Item_Pedido.InsertSQL.SetText(pedido_detalhe_sql::kInsereItem);
    if (q.State() != db::DataSetState::Browse) q.Cancel();
    q.CancelUpdates();
  });
}

// The default warehouse is a warehouse of the order's company: the one its own parameters name, else
// one another company's parameters name; none when no row names one.
TEST_F(DigitacaoPedidoDetalheProduto, TheDefaultWarehouseIsAWarehouseOfTheOrderCompany) {
  Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) "
      "VALUES (502, 'Outro', 'P', 1, 1)");
  Sql("UPDATE TALVO_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 502 WHERE CODIGO_EMPRESA = 2");
  for (const auto& [ajuste, esperado] :
       {std::pair<std::string, double>{"", 501},
        {"UPDATE TALVO_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = NULL WHERE CODIGO_EMPRESA = 1", 502},
        {"UPDATE TALVO_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 9999 WHERE CODIGO_EMPRESA = 2", 0}}) {
    if (!ajuste.empty()) Sql(ajuste);
    double visto = -1;
    NoDetalhe(5001, [&](Detalhe& d) {
      dialogs->On("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& form) {
        visto = static_cast<Tela&>(form).Codigo_Almoxarifado;
        d.Q_Item_Pedido.Cancel();
        return ui::mrCancel;
      });
      d.B_Adiciona->Click();
    });
    EXPECT_EQ(visto, esperado) << ajuste;
  }
}
