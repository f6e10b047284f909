// The cancellation dialogs of both managers (the native TF_eDocNFeCancelamento
// and the service TF_eDocCancelamento), each case run on both: the
// justification, the motive with its reception or destination order, the
// transfer of the shipped boxes and its undo, and the per-note grid.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "edoc/U_eDocCancelamento.h"
#include "edoc/U_eDocNFeCancelamento.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Each test writes its rows through the fixture's helpers, puts the notes in the manager's
// selection with Seleciona, builds the dialog with Abre and runs the clerk's actions inside
// Mostra. That order matters, because Abre opens the selection and parameter queries the dialog
// works on. The real box transfer is replaced by a recorder, so a test sets its answers and
// afterwards compares the list of calls. The result is read from the manager's DadosCancelamento
// and, with several notes, also from the fields of its selection. An expected message has to be
// announced before the action that raises it.
constexpr const char* kJustificativa = "Cliente desistiu da compra por atraso";
// Shown by the transfer button itself when Transfere answers false; the text after it belongs to
// the OK button.
constexpr const char* kRestaramItens =
    "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem transferidos para o "
    "Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\"";
// Shown by OK while the motive is a new billing and a destination is given but its transfer is not
// complete, for one note and for the grid alike.
constexpr const char* kTransferenciaIncompleta =
    "ATENÇÃO!\r\nNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
    "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição.";
constexpr const char* kRecepcaoNaoEncerrada =
    "Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por favor, verifique!";

// The box transfer as the dialogs see it: every call recorded, answers as set.
class TransferenciaGravada : public TTransferenciaExpedicao {
public:
  // Two answers leave here: caixasMovidas says whether boxes moved, the return value whether the
  // transfer is complete. With completa false and move true the dialog sees a partial transfer,
  // boxes moved but some left on the origin.
  bool Transfere(ui::Component*, double destino, double origem, bool& caixasMovidas) override {
    chamadas.push_back("transfere " + Num(destino) + " de " + Num(origem));
    caixasMovidas = move;
    return completa;
  }
  // The text keeps the order of Transfere, destination first: undoing 201 for origin 101 reads
  // "desfaz 201 de 101". A refused undo is recorded as well, so a retry shows up as a second
  // entry.
  bool Desfaz(ui::Component*, double destino, double origem) override {
    chamadas.push_back("desfaz " + Num(destino) + " de " + Num(origem));
    return desfazAceito;
  }
  // The order numbers arrive as double; without the cast std::to_string would give "201.000000"
  // instead of "201" and the expected lists would not match.
  static std::string Num(double v) { return std::to_string(static_cast<long long>(v)); }

  std::vector<std::string> chamadas;
  // The defaults make every call succeed, so a test sets only the answer it wants refused and sets
  // it back when the dialog has to go on.
  bool completa = true;
  bool move = true;
  bool desfazAceito = true;
};

enum class Gerenciador { Nativo, Servico };

// Notes and orders share one numbering: note 101 belongs to order 101, whose item is 1010, and
// order 201 has item 2010. The tests number notes from 101 and destination orders from 201, which
// keeps their items apart.
class Cancelamento : public ManagerScreenTest, public ::testing::WithParamInterface<Gerenciador> {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    // The recorder goes in before a dialog exists, and the one it replaces is kept for TearDown.
    anterior_ = DefineTransferenciaExpedicao(&transferencia);
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, ATIVA, TIPO_ENTIDADE) "
        "VALUES (7, 'Mercado Central Ltda', 'Mercado Central', 1, 'J')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '100', 'Picanha')");
    // Product 2 is a composition by its own flag; order 210 carries it to draw the warning about a
    // manual transfer.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) "
        "VALUES (2, '200', 'Kit Churrasco', 1)");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, '300', 'Costela')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) "
        "VALUES (4, '400', 'Costela Janela')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
        "VALUES (5, '500', 'Dianteiro Montado', 55)");
    // Ties products 3 and 4 as substitutes. Orders 208 and 209 carry one each, so the check has to
    // find the pair from either side.
    Sql("INSERT INTO TALVO_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (3, 4)");
    // Product 5 is a composition through its material 55, not through a flag of its own; order 211
    // uses it.
    Sql("INSERT INTO TALVO_MAT.COMPOSICAO_VIRTUAL (CODIGO_MATERIAL, COMPOSICAO_VIRTUAL) VALUES (55, 1)");
    Romaneio(10);
    // List 20 is still open and takes the valid destinations; 21 and 22 are already shipped. The
    // billed notes sit on list 10.
    CarregaLista(20, 0);
    CarregaLista(21, 1);
    CarregaLista(22, 1);
  }
  void TearDown() override {
    // The recorder is a member of the fixture and dies with it, so the previous transfer has to be
    // back before that, or the next user would reach a destroyed object.
    DefineTransferenciaExpedicao(anterior_);
    ManagerScreenTest::TearDown();
  }

  void CarregaLista(int seq, int expedido) {
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, EXPEDIDO) "
        "VALUES (:s, 1, 'A', :x)",
        {{"s", seq}, {"x", expedido}});
  }
  // A billed note of load list 10 whose order has an item shipped with the
  // box reader (or in bulk).
  void NotaLeitor(int id, int numero, bool leitor = true) {
    Nota(id, 10, numero, "A");
    // The item gets the id of the note times ten and hangs on the order with the same number as
    // the note. Mode 'L' is what makes the dialog ask for motive, reception or destination; with
    // 'B' it asks only for the justification.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "MODO_EMBARQUE) VALUES (:i, :p, 1, :m)",
        {{"i", id * 10}, {"p", id}, {"m", std::string(leitor ? "L" : "B")}});
  }
  // An order that may take the boxes: approved, on a load list, one item.
  void Pedido(int seq, const std::string& situacao = "A", db::Value romaneio = db::Value(20), int produto = 1,
              int empresa = 1) {
    // The load list is a db::Value so that a test can pass null for an order without one, as order
    // 203 does.
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, "
        "SITUACAO, DATA_EMISSAO) VALUES (:s, :e, 7, :r, :si, :d)",
        {{"s", seq}, {"e", empresa}, {"r", romaneio}, {"si", situacao}, {"d", 46000.0}});
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
        "VALUES (:i, :s, :p)",
        {{"i", seq * 10}, {"s", seq}, {"p", produto}});
  }
  void Caixa(int idLote, int pedido) {
    // The box goes on the single item Pedido gave the order: Caixa(1, 206) puts box CX1 on item
    // 2060.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
        "NUMERO_CAIXA, PESO, QUANTIDADE) VALUES (:l, :i, 1, :c, 20.5, 1)",
        {{"l", idLote}, {"i", pedido * 10}, {"c", "CX" + std::to_string(idLote)}});
  }
  void Recepcao(int id, int nota, bool encerrada = true, bool comItens = true) {
    // An open reception is one with a null DATA_ENCERRAMENTO. The link to the note is
    // SEQUENCIAL_NOTA_SAIDA, so the same reception cannot serve two notes.
    Sql("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, DATA_RECEPCAO, "
        "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (:id, 1, 'N', :d, :enc, :n)",
        {{"id", id}, {"d", 46001.0}, {"enc", encerrada ? db::Value(46002.0) : db::Value()}, {"n", nota}});
    // Without this row the reception is closed but empty, which the dialog refuses just like an
    // open one.
    if (comItens)
      Sql("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
          "NUMERO_CAIXA) VALUES (:id, :id, 'CX1')",
          {{"id", id}});
  }
  void Parametros(bool exigeRecepcao, bool recepcaoAutomatica = false) {
    // There is no WHERE, so every row of parameters changes. Call it before Abre, which opens the
    // query the dialog reads them from.
    Sql("UPDATE TALVO_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = :e, REALIZA_RECEPCAO_AUTO = :a",
        {{"e", exigeRecepcao ? 1 : 0}, {"a", recepcaoAutomatica ? 1 : 0}});
  }
  // The notes the manager has selected (scratch key 1).
  void Seleciona(const std::vector<int>& notas) {
    // Clearing the key first lets a test call this once per case; otherwise the notes of the
    // earlier case would stay selected.
    Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1");
    for (int n : notas) Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)", {{"n", n}});
  }

  // The dialog of the manager under test, created as the manager does, on
  // the manager's own selection and sales parameters.
  TF_eDocCancelamentoComum* Abre(bool paginaRomaneio = true) {
    TF_eDoc_Frame* tela = nullptr;
    if (GetParam() == Gerenciador::Nativo) {
      nativo = Nativo();
      tela = nativo;
    } else {
      servico = Servico();
      tela = servico;
    }
    // The dialog works on this very query, and Selecao reads the same one afterwards, so what the
    // dialog writes per note can be checked there.
    tela->Q_NFeSelecionada.Open();
    // The parameter has to be set before Open; company 1 is the one the fixture's rows belong to.
    tela->Q_ParametrosVendas.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    tela->Q_ParametrosVendas.Open();
    if (nativo) {
      // The local copy lets the lambda capture the manager itself instead of the fixture, so the
      // dialog keeps its own manager even if a later Abre replaces the member.
      TF_eDoc_Nativo* n = nativo;
      return ui::Form::Create<TF_eDocNFeCancelamento>(
          app.get(), [n](ui::Component* s) { n->InformacoesDoCancelamento(s); }, paginaRomaneio,
          &n->Q_ParametrosVendas, &n->Q_NFeSelecionada);
    }
    // The service dialog receives only the manager, so the load-list page is passed on through the
    // visibility of this tab, set before the dialog is created. The native one gets it as an
    // argument.
    servico->TabSheetRomaneio->SetTabVisible(paginaRomaneio);
    return ui::Form::Create<TF_eDocCancelamento>(app.get(), servico);
  }
  // Usable only after Abre: until then both pointers are null and this would go through a null
  // servico. The same holds for Respostas.
  db::Query& Selecao() { return nativo ? nativo->Q_NFeSelecionada : servico->Q_NFeSelecionada; }
  const TDadosCancelamento& Respostas() const { return nativo ? nativo->DadosCancelamento : servico->DadosCancelamento; }

  // Shows the dialog modally; the clerk's actions run while it is open (round
  // counts the times a close was refused and the clerk acted again).
  int Mostra(TF_eDocCancelamentoComum* d, const std::function<void(TF_eDocCancelamentoComum&, int round)>& acoes) {
    int round = 0;
    // The handler is found by class name, so a dialog opened from within the actions needs its own
    // handler. It refers to round and acoes of this call and therefore serves only the ShowModal
    // below.
    dialogs->On(d->ClassName(), [&](ui::Form&) {
      acoes(*d, round++);
      // With mrNone the handler decides nothing: the result comes from the button the actions
      // pressed, and a refused close brings the handler back with the next round.
      return ui::mrNone;
    });
    // The memo is emptied before each showing, so a test that means to confirm has to fill in the
    // justification itself.
    d->MemoJustificativaCancelamento->Clear();
    d->validaReimpressao("NFe");
    return d->ShowModal();
  }
  // The clerk leaves a field.
  static void Sai(ui::Control* c) {
    // Runs the exit event directly, so the check behind it happens without the field ever holding
    // the focus.
    ui::Fire(c, [c] { c->DoExit(); });
  }
  static void Digita(ui::Edit* e, const std::string& texto) {
    // The text goes in first, then the field is left, so that the exit check sees the new number.
    // A warning it raises must be announced before Digita is called.
    e->SetText(texto);
    Sai(e);
  }
  void EsperaAviso(const std::string& texto) { messages->ExpectDlg(texto, ui::mtWarning, ui::mbOK); }
  // Every expected message was shown by now.
  void Mostrou() { EXPECT_EQ(messages->Pending(), 0u); }

  // Lives as long as the test, so its calls add up over several dialogs; a test that loops over
  // cases clears them for each one.
  TransferenciaGravada transferencia;
  // Abre fills just one of these two, and the other stays null; Selecao and Respostas choose the
  // manager by that.
  TF_eDoc_Nativo* nativo = nullptr;
  TF_eDoc* servico = nullptr;

private:
  TTransferenciaExpedicao* anterior_ = nullptr;
};

// The name becomes the end of the test's name, as in
// Dialogos/Cancelamento.DestinationOrderChecks/Native. gtest wants it unique among the parameters
// and made of letters, digits or underscores.
std::string NomeGerenciador(const ::testing::TestParamInfo<Gerenciador>& i) {
  return i.param == Gerenciador::Nativo ? "Native" : "Service";
}

TEST_P(Cancelamento, JustificationNeedsFifteenCharacters) {
  NotaLeitor(101, 5001, false);
  Seleciona({101});
  auto* d = Abre();
  // Characters, not bytes: the accented letter counts once either way.
  messages->ExpectDlg("A justificativa deve conter mais de 15 caracteres!", ui::mtError, ui::mbOK);
  const int r = Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    // In UTF-8 this is 15 bytes, because the accented letter takes two, so a check by length in
    // bytes would let it through.
    f.MemoJustificativaCancelamento->SetText("Desistência da");  // 14
    f.BotaoOK->Click();
    Mostrou();
    EXPECT_FALSE(f.vConfirma);
    // Exactly 15 characters are accepted, so the limit itself counts as enough.
    f.MemoJustificativaCancelamento->SetText("Cancelamento já");  // 15
    f.BotaoOK->Click();
  });
  EXPECT_EQ(r, ui::mrOk);
  EXPECT_TRUE(Respostas().cancelar);
  EXPECT_EQ(Respostas().justificativa, "Cancelamento já");
  // The note has no reader items, so no motive was asked for; "D" and the two zeros are what the
  // dialog hands over by default.
  EXPECT_EQ(Respostas().motivo, "D");
  EXPECT_EQ(Respostas().recepcaoFisica, 0);
  EXPECT_EQ(Respostas().pedidoDestino, 0);
  // The company bills through NF-e: no reprint after the cancellation.
  EXPECT_FALSE(Respostas().reimprime);
}

// Each case misses one of the two conditions, the load-list page or an item shipped with the
// reader. The reception is required by the parameters here, and still it must not be asked for.
TEST_P(Cancelamento, OnlyTheJustificationOutsideTheLoadListOrWithoutReaderItems) {
  NotaLeitor(101, 5001, true);
  NotaLeitor(102, 5002, false);
  Parametros(true);
  struct Caso {
    const char* nome;
    int nota;
    bool paginaRomaneio;
  } const casos[] = {
      {"reader items, another page", 101, false},
      {"load-list page, no reader items", 102, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Seleciona({c.nota});
    auto* d = Abre(c.paginaRomaneio);
    Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
      for (ui::Panel* p : {f.pnlMotivoCancelamento, f.pnlRecepcaoFisica, f.pnlPedidoDestino,
                           f.pnlDocumentosItensLeitor, f.pnlRealizouTransferencia})
        EXPECT_FALSE(p->Visible()) << p->Name();
      f.MemoJustificativaCancelamento->SetText(kJustificativa);
      f.BotaoOK->Click();
    });
    EXPECT_TRUE(Respostas().cancelar);
    EXPECT_EQ(Respostas().motivo, "D");
    EXPECT_EQ(Respostas().recepcaoFisica, 0);
    EXPECT_EQ(Respostas().pedidoDestino, 0);
    EXPECT_FALSE(Respostas().variosDocumentosComLeitor);
    EXPECT_TRUE(transferencia.chamadas.empty());
    // The next case builds another dialog, so this one is released instead of piling up under the
    // application.
    ui::Free(d);
  }
}

// Receptions 302, 303 and 304 each fail in one point only: not closed, no items, another note. 301
// meets them all.
TEST_P(Cancelamento, GivingUpTheSaleNeedsAClosedReceptionOfTheNote) {
  NotaLeitor(101, 5001);
  NotaLeitor(102, 5002);
  Parametros(true);
  Recepcao(301, 101);
  Recepcao(302, 101, false);         // not closed
  Recepcao(303, 101, true, false);   // without items
  Recepcao(304, 102);                // of another note
  Seleciona({101});
  auto* d = Abre();
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    EXPECT_TRUE(f.pnlMotivoCancelamento->Visible());
    EXPECT_TRUE(f.pnlRecepcaoFisica->Visible());
    EXPECT_TRUE(f.edtRecepcaoFisica->Enabled());
    EXPECT_FALSE(f.edtPedidoDestino->Enabled());
    EXPECT_FALSE(f.pnlDocumentosItensLeitor->Visible());
    f.MemoJustificativaCancelamento->SetText(kJustificativa);
    // An empty field is reported by OK, with a text of its own; a wrong number is reported on
    // leaving the field.
    EsperaAviso(
        "ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física encerrada e a "
        "mesma se encontra sem preenchimento! Por favor, verifique!");
    f.BotaoOK->Click();
    Mostrou();
    for (const char* recusada : {"302", "303", "304"}) {
      SCOPED_TRACE(recusada);
      EsperaAviso(kRecepcaoNaoEncerrada);
      Digita(f.edtRecepcaoFisica, recusada);
      Mostrou();
    }
    Digita(f.edtRecepcaoFisica, "301");
    f.BotaoOK->Click();
  });
  EXPECT_TRUE(Respostas().cancelar);
  EXPECT_EQ(Respostas().motivo, "D");
  EXPECT_EQ(Respostas().recepcaoFisica, 301);
  EXPECT_EQ(Respostas().pedidoDestino, 0);
}

// Parametros is not called, so the reception is not required. The panel still shows, with its
// field disabled, and OK goes through without a number.
TEST_P(Cancelamento, WithoutTheRequirementGivingUpTheSaleNeedsNoReception) {
  NotaLeitor(101, 5001);
  Seleciona({101});
  auto* d = Abre();
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    EXPECT_TRUE(f.pnlRecepcaoFisica->Visible());
    EXPECT_FALSE(f.edtRecepcaoFisica->Enabled());
    f.MemoJustificativaCancelamento->SetText(kJustificativa);
    f.BotaoOK->Click();
  });
  EXPECT_TRUE(Respostas().cancelar);
  EXPECT_EQ(Respostas().recepcaoFisica, 0);
}

TEST_P(Cancelamento, DestinationOrderChecks) {
  NotaLeitor(101, 5001);
  // The note's own order, still approved on its load list, may be typed.
  Sql("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 101");
  // 201 is the one order to be accepted. 202 is not approved, 203 has no load list and 204 belongs
  // to company 2; all three get the same warning.
  Pedido(201);
  Pedido(202, "E");
  Pedido(203, "A", db::Value());
  Pedido(204, "A", db::Value(20), 1, 2);
  // Boxes and shipped lists are told apart: 205 is on a shipped list without boxes, 207 on a
  // shipped list with one, and 212 has a box while its list 20 is still open. Each gets its own
  // warning. 206 is like 207 and serves only the lookup check.
  Pedido(205, "A", db::Value(21));
  Pedido(206, "A", db::Value(21));
  Caixa(1, 206);
  Pedido(207, "A", db::Value(22));
  Caixa(2, 207);
  Pedido(208, "A", db::Value(20), 3);
  Pedido(209, "A", db::Value(20), 4);
  Pedido(210, "A", db::Value(20), 2);
  Pedido(211, "A", db::Value(20), 5);
  Pedido(212);
  Caixa(3, 212);
  Seleciona({101});
  const std::string invalido =
      "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não está na "
      "situação de Aprovado! Por favor, verifique!";
  // The bare text is expected for the compositions 210 and 211; for the substitutes 208 and 209 it
  // ends in one more blank, added in the cases.
  const std::string manual =
      "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a "
      "transferência de produtos Expedidos manualmente!";
  struct Caso {
    const char* pedido;
    std::string aviso;  // empty: accepted
    bool esvaziado;     // the field is emptied after the warning
  } const casos[] = {
      {"101", "O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ", false},
      {"202", invalido, false},
      {"203", invalido, false},
      {"204", invalido, false},
      {"205", "Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, "
              "verifique!",
       true},
      {"207", "Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, verifique!", true},
      {"208", manual + " ", false},
      {"209", manual + " ", false},
      {"210", manual, false},
      {"211", manual, false},
      {"212", "Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!",
       false},
      {"201", "", false},
  };
  auto* d = Abre();
  std::vector<std::string> listados;
  // The lookup works through this global form, so the test puts its own in place and returns the
  // earlier pointer at the end.
  auto* pesquisaAnterior = F_PesquisaGlobal5;
  F_PesquisaGlobal5 = app->CreateForm<TF_PesquisaGlobal5>();
  dialogs->On("TF_PesquisaGlobal5", [&](ui::Form& f) {
    db::Query& q = static_cast<TF_PesquisaGlobal5&>(f).Query;
    // The scan collects what the lookup offers and leaves the query at its end, so Locate has to
    // come after it to put the cursor on 201. If 201 is not offered the lookup is cancelled and
    // the field stays empty.
    for (q.First(); !q.Eof(); q.Next()) listados.push_back(q.Fields(0).AsString());
    return q.Locate(q.Fields(0).FieldName(), db::Value(201)) ? ui::mrOk : ui::mrCancel;
  });
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    // The destination field, the transfer button and the panel of the completed transfer belong to
    // this motive; with the default one the field is disabled.
    f.rdbNovoFaturamento->SetChecked(true);
    EXPECT_TRUE(f.edtPedidoDestino->Enabled());
    EXPECT_TRUE(f.btnTranferenciaExpedicao->Visible());
    EXPECT_TRUE(f.pnlRealizouTransferencia->Visible());
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.pedido);
      if (!c.aviso.empty()) EsperaAviso(c.aviso);
      Digita(f.edtPedidoDestino, c.pedido);
      Mostrou();
      EXPECT_EQ(f.edtPedidoDestino->Text(), c.esvaziado ? "" : c.pedido);
    }
    // 201 is the last case, so it is the accepted number the dialog remembers after all the
    // refused ones.
    EXPECT_EQ(f.oldPedido, 201);
    // The lookup offers only approved orders of a load list without boxes of their own.
    f.edtPedidoDestino->Clear();
    f.spBtnPesquisaPedidoDestino->Click();
    EXPECT_EQ(f.edtPedidoDestino->Text(), "201");
    f.SairClick(nullptr);
  });
  const std::set<std::string> oferecidos(listados.begin(), listados.end());
  EXPECT_TRUE(oferecidos.count("201"));
  for (const char* fora : {"202", "203", "204", "206", "207", "212"}) EXPECT_FALSE(oferecidos.count(fora)) << fora;
  // The form is freed before the old pointer returns; otherwise the global would go on naming a
  // destroyed form.
  ui::Free(F_PesquisaGlobal5);
  F_PesquisaGlobal5 = pesquisaAnterior;
}

// OK is refused three times, each for a different state: no destination, a destination without
// transfer, and a transfer that left boxes behind. Only the fourth press, after the complete
// transfer, confirms.
TEST_P(Cancelamento, NewBillingIsConfirmedOnlyAfterACompleteTransfer) {
  NotaLeitor(101, 5001);
  Pedido(201);
  Seleciona({101});
  auto* d = Abre();
  // Set before Mostra, which then calls validaReimpressao; the answer must still come back without
  // a reprint.
  d->imprime = true;
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    f.MemoJustificativaCancelamento->SetText(kJustificativa);
    f.rdbNovoFaturamento->SetChecked(true);
    EsperaAviso(
        "ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e o mesmo se "
        "encontra sem preenchimento! Por favor, verifique!");
    f.BotaoOK->Click();
    Mostrou();
    Digita(f.edtPedidoDestino, "201");
    EsperaAviso(kTransferenciaIncompleta);
    f.BotaoOK->Click();
    Mostrou();
    // Boxes left on the origin: not complete.
    transferencia.completa = false;
    EsperaAviso(kRestaramItens);
    f.btnTranferenciaExpedicao->Click();
    Mostrou();
    EXPECT_FALSE(f.ckbRealizaTransferencia->Checked());
    EsperaAviso(kTransferenciaIncompleta);
    f.BotaoOK->Click();
    Mostrou();
    transferencia.completa = true;
    messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
    f.btnTranferenciaExpedicao->Click();
    Mostrou();
    EXPECT_TRUE(f.ckbRealizaTransferencia->Checked());
    f.BotaoOK->Click();
  });
  // No undo in the list: confirming leaves the boxes on the destination. The two calls for 201 and
  // 101 still make a single entry in the transfers handed back.
  EXPECT_EQ(transferencia.chamadas, (std::vector<std::string>{"transfere 201 de 101", "transfere 201 de 101"}));
  EXPECT_TRUE(Respostas().cancelar);
  EXPECT_EQ(Respostas().motivo, "N");
  EXPECT_EQ(Respostas().pedidoDestino, 201);
  EXPECT_EQ(Respostas().recepcaoFisica, 0);
  EXPECT_FALSE(Respostas().reimprime);
  // The transfer stays and is handed back, once.
  ASSERT_EQ(Respostas().transferencias.size(), 1u);
  EXPECT_EQ(Respostas().transferencias[0].pedidoDestino, 201);
  EXPECT_EQ(Respostas().transferencias[0].pedidoOrigem, 101);
}

TEST_P(Cancelamento, LeavingOrGivingUpTheSaleUndoesTheTransfer) {
  NotaLeitor(101, 5001);
  Pedido(201);
  Seleciona({101});
  struct Caso {
    const char* nome;
    std::function<void(TF_eDocCancelamentoComum&)> acao;
    bool confirmado;
  } const casos[] = {
      {"Sair", [](TF_eDocCancelamentoComum& f) { f.BotaoSair->Click(); }, false},
      {"closing the window", [](TF_eDocCancelamentoComum& f) { f.Close(); }, false},
      {"Desistência da Venda",
       [](TF_eDocCancelamentoComum& f) {
         // Going back to this motive undoes the transfer at once, before OK. The reception is not
         // required here, so OK then confirms without a number.
         f.rdbDesistenciaVenda->SetChecked(true);
         EXPECT_TRUE(f.TransferenciasRealizadas.empty());
         EXPECT_FALSE(f.ckbRealizaTransferencia->Checked());
         EXPECT_EQ(f.edtPedidoDestino->Text(), "");
         f.BotaoOK->Click();
       },
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    transferencia.chamadas.clear();
    auto* d = Abre();
    Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
      f.MemoJustificativaCancelamento->SetText(kJustificativa);
      f.rdbNovoFaturamento->SetChecked(true);
      Digita(f.edtPedidoDestino, "201");
      messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
      f.btnTranferenciaExpedicao->Click();
      Mostrou();
      c.acao(f);
    });
    // Exactly one undo in each case. For the change of motive this also shows that the
    // confirmation afterwards does not undo a second time.
    EXPECT_EQ(transferencia.chamadas, (std::vector<std::string>{"transfere 201 de 101", "desfaz 201 de 101"}));
    EXPECT_EQ(Respostas().cancelar, c.confirmado);
    EXPECT_TRUE(Respostas().transferencias.empty());
    ui::Free(d);
  }
}

// The first round transfers and then tries to leave while the undo is refused. The close is
// refused with it, so the actions run again as round 1, where the undo is accepted and the dialog
// closes.
TEST_P(Cancelamento, ARefusedUndoKeepsTheDialogOpen) {
  NotaLeitor(101, 5001);
  Pedido(201);
  Seleciona({101});
  auto* d = Abre();
  bool continuaAberto = false;
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int round) {
    if (round == 0) {
      f.MemoJustificativaCancelamento->SetText(kJustificativa);
      f.rdbNovoFaturamento->SetChecked(true);
      Digita(f.edtPedidoDestino, "201");
      messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
      f.btnTranferenciaExpedicao->Click();
      transferencia.desfazAceito = false;
      f.BotaoSair->Click();
      return;
    }
    // Back in the dialog: the boxes still sit on the destination.
    continuaAberto = true;
    EXPECT_TRUE(f.vCaixasTransferidas());
    // The manager already knows of the transfer at this point, although the dialog is still open
    // and nothing has been confirmed.
    EXPECT_EQ(Respostas().transferencias.size(), 1u);
    transferencia.desfazAceito = true;
    f.BotaoSair->Click();
  });
  // Without this check the expectations of the second round would be skipped silently if the
  // dialog had closed at the first attempt.
  EXPECT_TRUE(continuaAberto);
  EXPECT_EQ(transferencia.chamadas,
            (std::vector<std::string>{"transfere 201 de 101", "desfaz 201 de 101", "desfaz 201 de 101"}));
  EXPECT_FALSE(Respostas().cancelar);
  EXPECT_TRUE(d->TransferenciasRealizadas.empty());
}

TEST_P(Cancelamento, SeveralNotesEachNeedTheirOwnReception) {
  NotaLeitor(101, 5001);
  NotaLeitor(102, 5002);
  NotaLeitor(103, 5003, false);
  Parametros(true);
  Recepcao(301, 101);
  Recepcao(302, 102);
  Seleciona({101, 102, 103});
  auto* d = Abre();
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    EXPECT_TRUE(f.pnlDocumentosItensLeitor->Visible());
    EXPECT_TRUE(f.vVariosDocumentosComLeitor);
    EXPECT_FALSE(f.pnlRecepcaoFisica->Visible());
    EXPECT_FALSE(f.pnlPedidoDestino->Visible());
    // Only the notes with reader items are listed.
    ui::GridTableView* g = f.cxGrid2Level1NotasFat;
    // The ASSERT ends only these actions, not the test, so the checks after Mostra still run. Note
    // 103 was shipped in bulk, which leaves two of the three notes in the grid.
    ASSERT_EQ(g->ViewRecordCount(), 2);
    EXPECT_TRUE(f.cxGrid2Level1NotasFatRecepcaoFisica->Visible());
    EXPECT_FALSE(f.cxGrid2Level1NotasFatPedidoDestino->Visible());
    f.MemoJustificativaCancelamento->SetText(kJustificativa);
    g->GotoViewRecord(0);
    g->SetCellText(f.cxGrid2Level1NotasFatRecepcaoFisica, "301");
    EsperaAviso("ATENÇÃO!\r\nPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                "encerrada para Documento Nº 5002,\r\n e a mesma se encontra sem preenchimento! Por favor, "
                "verifique!");
    f.BotaoOK->Click();
    Mostrou();
    // The first note's reception does not serve the second.
    g->GotoViewRecord(1);
    EsperaAviso("Documento Nº 5002, " + std::string("não será possível cancelar a Nota porque a Recepção Física "
                                                    "informada não foi Encerrado! Por favor, verifique!"));
    g->SetCellText(f.cxGrid2Level1NotasFatRecepcaoFisica, "301");
    Mostrou();
    EsperaAviso("Documento Nº 5002, " + std::string("não será possível cancelar a Nota porque a Recepção Física "
                                                    "informada não foi Encerrado! Por favor, verifique!"));
    // The refused 301 is still in the cell of the second note, and OK checks it again and gives
    // the same warning, so leaving the cell does not get round the rule.
    f.BotaoOK->Click();
    Mostrou();
    EXPECT_FALSE(f.vConfirma);
    g->GotoViewRecord(1);
    g->SetCellText(f.cxGrid2Level1NotasFatRecepcaoFisica, "302");
    f.BotaoOK->Click();
  });
  EXPECT_TRUE(Respostas().cancelar);
  EXPECT_TRUE(Respostas().variosDocumentosComLeitor);
  // Each note carries its own reception in the manager's selection.
  db::Query& s = Selecao();
  // Locate moves the cursor of the selection, so each note is sought before its fields are read.
  ASSERT_TRUE(s.Locate("ID_NOTA_FISCAL", db::Value(101)));
  EXPECT_EQ(s.FieldByName("ID_RECEPCAO_PRODUTO").AsInteger(), 301);
  ASSERT_TRUE(s.Locate("ID_NOTA_FISCAL", db::Value(102)));
  EXPECT_EQ(s.FieldByName("ID_RECEPCAO_PRODUTO").AsInteger(), 302);
  ASSERT_TRUE(s.Locate("ID_NOTA_FISCAL", db::Value(103)));
  // Note 103 was not in the grid, so it is cancelled with the others but carries no reception.
  EXPECT_TRUE(s.FieldByName("ID_RECEPCAO_PRODUTO").IsNull());
}

TEST_P(Cancelamento, SeveralNotesEachTransferToTheirOwnDestination) {
  NotaLeitor(101, 5001);
  NotaLeitor(102, 5002);
  Pedido(201);
  Pedido(202);
  Seleciona({101, 102});
  auto* d = Abre();
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    ui::GridTableView* g = f.cxGrid2Level1NotasFat;
    f.MemoJustificativaCancelamento->SetText(kJustificativa);
    f.rdbNovoFaturamento->SetChecked(true);
    EXPECT_TRUE(f.pnlDocumentosItensLeitor->Visible());
    // The motive chooses the grid's column: reception for giving up the sale, destination and
    // transfer button for a new billing. The single note's button stays hidden.
    EXPECT_FALSE(f.cxGrid2Level1NotasFatRecepcaoFisica->Visible());
    EXPECT_TRUE(f.cxGrid2Level1NotasFatPedidoDestino->Visible());
    EXPECT_TRUE(f.cxGrid2Level1NotasFatbotaoTranferenciaExpedicao->Visible());
    EXPECT_FALSE(f.btnTranferenciaExpedicao->Visible());
    g->GotoViewRecord(0);
    g->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "201");
    EsperaAviso("ATENÇÃO!\r\nPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de Destino para "
                "Documento Nº 5002,\r\n e o mesmo se encontra sem preenchimento! Por favor, verifique!");
    f.BotaoOK->Click();
    Mostrou();
    g->GotoViewRecord(1);
    g->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "202");
    EsperaAviso(kTransferenciaIncompleta);
    f.BotaoOK->Click();
    Mostrou();
    for (int i : {0, 1}) {
      // The button works on the focused row, so the row is chosen first; otherwise both presses
      // would go to the same note.
      g->GotoViewRecord(i);
      messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
      auto* botao = f.cxGrid2Level1NotasFatbotaoTranferenciaExpedicao;
      ui::Fire(&f, [botao] { botao->OnButtonClick(botao); });
      Mostrou();
    }
    // Changing the first note's destination with Enter takes its boxes back first.
    g->GotoViewRecord(0);
    // The number entered is the one the note already has. The calls listed after the dialog hold
    // two transfers and no undo, so Enter on an unchanged destination leaves the boxes where they
    // are.
    g->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "201");
    int enter = Qt::Key_Return;
    ui::Fire(&f, [&] { f.cxGrid2Level1NotasFatEditKeyDown(g, f.cxGrid2Level1NotasFatPedidoDestino, enter, 0); });
    // The key is passed by reference and the handler sets it to 0, which marks Enter as dealt
    // with.
    EXPECT_EQ(enter, 0);
    f.BotaoOK->Click();
  });
  EXPECT_EQ(transferencia.chamadas, (std::vector<std::string>{"transfere 201 de 101", "transfere 202 de 102"}));
  EXPECT_TRUE(Respostas().cancelar);
  EXPECT_EQ(Respostas().motivo, "N");
  EXPECT_EQ(Respostas().transferencias.size(), 2u);
  db::Query& s = Selecao();
  for (int nota : {101, 102}) {
    ASSERT_TRUE(s.Locate("ID_NOTA_FISCAL", db::Value(nota)));
    EXPECT_EQ(s.FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").AsInteger(), 1) << nota;
    // Destinations follow the notes by 100: note 101 went to 201, note 102 to 202.
    EXPECT_EQ(s.FieldByName("SEQUENCIAL_PEDIDO_DESTINO").AsInteger(), nota + 100) << nota;
  }
}

// No justification is entered, since this dialog is left with Sair and not confirmed. Two changes
// of destination are tried on note 101, the first with the undo accepted and the second with it
// refused.
TEST_P(Cancelamento, EnterOnANewDestinationUndoesTheEarlierOne) {
  NotaLeitor(101, 5001);
  NotaLeitor(102, 5002);
  Pedido(201);
  Pedido(202);
  Pedido(203);
  Seleciona({101, 102});
  auto* d = Abre();
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    ui::GridTableView* g = f.cxGrid2Level1NotasFat;
    f.rdbNovoFaturamento->SetChecked(true);
    g->GotoViewRecord(0);
    g->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "201");
    messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
    auto* botao = f.cxGrid2Level1NotasFatbotaoTranferenciaExpedicao;
    ui::Fire(&f, [botao] { botao->OnButtonClick(botao); });
    // Another destination: the boxes come back from 201, the note is no longer transferred.
    g->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "203");
    int enter = Qt::Key_Return;
    ui::Fire(&f, [&] { f.cxGrid2Level1NotasFatEditKeyDown(g, f.cxGrid2Level1NotasFatPedidoDestino, enter, 0); });
    EXPECT_TRUE(f.TransferenciasRealizadas.empty());
    ASSERT_TRUE(Selecao().Locate("ID_NOTA_FISCAL", db::Value(101)));
    // The flag is cleared but 203 stays as the destination, so the note needs a new transfer
    // before it could be confirmed.
    EXPECT_EQ(Selecao().FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO").AsInteger(), 0);
    EXPECT_EQ(Selecao().FieldByName("SEQUENCIAL_PEDIDO_DESTINO").AsInteger(), 203);
    // An undo refused: the earlier destination comes back.
    g->GotoViewRecord(0);
    messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
    ui::Fire(&f, [botao] { botao->OnButtonClick(botao); });
    transferencia.desfazAceito = false;
    g->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "202");
    // The handler set the key to 0 the first time, so it has to be Enter again for the second.
    enter = Qt::Key_Return;
    ui::Fire(&f, [&] { f.cxGrid2Level1NotasFatEditKeyDown(g, f.cxGrid2Level1NotasFatPedidoDestino, enter, 0); });
    ASSERT_TRUE(Selecao().Locate("ID_NOTA_FISCAL", db::Value(101)));
    // 202 was entered, but the boxes could not leave 203, so the note goes back to 203 and its
    // transfer stays listed.
    EXPECT_EQ(Selecao().FieldByName("SEQUENCIAL_PEDIDO_DESTINO").AsInteger(), 203);
    EXPECT_EQ(f.TransferenciasRealizadas.size(), 1u);
    transferencia.desfazAceito = true;
    f.BotaoSair->Click();
  });
  // 203 is undone twice in the list: the first call was refused on the change to 202, the second
  // was accepted on leaving.
  EXPECT_EQ(transferencia.chamadas,
            (std::vector<std::string>{"transfere 201 de 101", "desfaz 201 de 101", "transfere 203 de 101",
                                      "desfaz 203 de 101", "desfaz 203 de 101"}));
}

// The native dialog on one note whose boxes went to a new order; the service
// dialog on several notes, each with its destination.
TEST_P(Cancelamento, ReviewPicture) {
  NotaLeitor(101, 5001);
  NotaLeitor(102, 5002);
  Pedido(201);
  Pedido(202);
  const bool umaNota = GetParam() == Gerenciador::Nativo;
  Seleciona(umaNota ? std::vector<int>{101} : std::vector<int>{101, 102});
  auto* d = Abre();
  Mostra(d, [&](TF_eDocCancelamentoComum& f, int) {
    f.MemoJustificativaCancelamento->SetText(kJustificativa);
    f.rdbNovoFaturamento->SetChecked(true);
    if (umaNota) {
      Digita(f.edtPedidoDestino, "201");
      messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
      f.btnTranferenciaExpedicao->Click();
      // With one note and no grid the dialog has to stay low; the limit is on its client height.
      EXPECT_LT(f.ClientHeight(), 450);
    } else {
      // The second row is filled first, so that the first one has the focus when the button is
      // pressed. Only note 101 is transferred, which is why the last call checked below is the
      // same for both managers.
      f.cxGrid2Level1NotasFat->GotoViewRecord(1);
      f.cxGrid2Level1NotasFat->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "202");
      f.cxGrid2Level1NotasFat->GotoViewRecord(0);
      f.cxGrid2Level1NotasFat->SetCellText(f.cxGrid2Level1NotasFatPedidoDestino, "201");
      messages->ExpectDlg("Transferência Concluída", ui::mtInformation, ui::mbOK);
      auto* botao = f.cxGrid2Level1NotasFatbotaoTranferenciaExpedicao;
      ui::Fire(&f, [botao] { botao->OnButtonClick(botao); });
    }
    EXPECT_FALSE(ui::SaveReviewShot(&f, f.ClassName()).empty());
    // Leaving takes the boxes back, so the last call recorded is an undo.
    f.BotaoSair->Click();
  });
  EXPECT_EQ(transferencia.chamadas.back(), "desfaz 201 de 101");
}

// The dialog both managers' cancellation dialogs are made of, as it builds itself: only the
// hand-over of the answers is the managers' own.
class CancelamentoComum : public TF_eDocCancelamentoComum {
public:
  explicit CancelamentoComum(ui::Component* owner) : TF_eDocCancelamentoComum(owner, "F_eDocCancelamentoComum") {}
  using TF_eDocCancelamentoComum::Liga;

protected:
  // Nothing is handed over, so the answers of the manager stay untouched.
  void EntregaRespostas(bool) override {}
};

TEST_P(Cancelamento, ReviewPictureOfTheSharedDialog) {
  NotaLeitor(101, 5001);
  Seleciona({101});
  // Called for what it sets up, the manager and its open queries; the dialog it returns is not
  // used.
  Abre();
  auto* d = ui::Form::Create<CancelamentoComum>(app.get());
  d->Liga(&Selecao(), nativo ? &nativo->Q_ParametrosVendas : &servico->Q_ParametrosVendas, true);
  d->MemoJustificativaCancelamento->SetText(kJustificativa);
  d->Show();
  // Show does not wait as ShowModal does, so the pending events are processed here to have the
  // dialog laid out and painted before the picture.
  ui::Application::ProcessMessages();
  EXPECT_EQ(d->Caption(), "Cancelamento");
  // One picture: the dialog is the same on either manager's selection.
  if (nativo) { EXPECT_FALSE(ui::SaveReviewShot(d, "TF_eDocCancelamentoComum").empty()); }
  ui::Free(d);
}

// A further manager would need a value here and in the enum, a name in NomeGerenciador, and its
// own branch in Abre, Selecao and Respostas, which choose between two.
INSTANTIATE_TEST_SUITE_P(Dialogos, Cancelamento, ::testing::Values(Gerenciador::Nativo, Gerenciador::Servico),
                         NomeGerenciador);

}  // namespace
}  // namespace edoc::test
